/*
 * Judges the unit price of a cattle item against the price its company allows. LeLimitesCota reads
 * the day's quota and a possible release, and VerificaCotaItem compares the price with both to
 * choose a status or a refusal text. VerificaPrecoOriginacaoItem does the same against a base
 * price plus a negotiation margin. The comparisons go through AcimaDoLimiteCota, and the results
 * are handed back in a ResultadoPreco; nothing is written to the database.
 */
#include "purchasing/VerificaCotaItem.h"

#include <cmath>

#include "platform/db/format.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"

namespace zempo {

namespace {

using db::Value;

// Q_ValorCota: PRECO_AVISTA and PRECO_APRAZO of the newest quota first, for :DATA,
// :CODIGO_EMPRESA, :ID_ESPECIE_GADO and :UF.
constexpr const char* kSqlValorCota = R"(SELECT /*PRG# 3362*/ I.PRECO_AVISTA,
       I.PRECO_APRAZO
  FROM ZEMPO_PEC.COTA_COMPRA_GADO C
  JOIN ZEMPO_PEC.ITEM_COTA_COMPRA_GADO I ON I.ID_COTA_COMPRA_GADO = C.ID_COTA_COMPRA_GADO
 WHERE C.DATA = :DATA
   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND I.ID_ESPECIE_GADO = :ID_ESPECIE_GADO
   AND I.UF = :UF
 ORDER BY C.ID_COTA_COMPRA_GADO DESC)";

// Q_LiberacaoCota: the price release of :ID_LOTE_ABATE_PRECO (form "V") before the quota
// releases of :CODIGO_EMPRESA, :ID_ORDEM_COMPRA_GADO, :ID_ESPECIE_GADO, :FORMA_PAGAMENTO and
// :DATA_VENCIMENTO, each newest key first; columns ID, VALOR, FORMA_PAGAMENTO.
constexpr const char* kSqlLiberacaoCota = R"(SELECT /*PRG# 3362*/ X.ID,
       X.VALOR,
       X.FORMA_PAGAMENTO
  FROM (SELECT 1 ORIGEM,
               P.ID_LOTE_ABATE_PRECO_LIBERADO ID,
               P.PRECO_LIBERADO VALOR,
               'V' FORMA_PAGAMENTO
          FROM ZEMPO_PEC.LOTE_ABATE_PRECO_LIBERADO P
         WHERE P.ID_LOTE_ABATE_PRECO = :ID_LOTE_ABATE_PRECO
        UNION ALL
        SELECT 2 ORIGEM,
               L.ID_LIBERACAO_COTA,
               L.VALOR_ARROBA_LIBERADO,
               L.FORMA_PAGAMENTO
          FROM ZEMPO_PEC.LIBERACAO_COTA L
         WHERE L.CODIGO_EMPRESA = :CODIGO_EMPRESA
           AND L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
           AND L.ID_ESPECIE_GADO = :ID_ESPECIE_GADO
           AND L.FORMA_PAGAMENTO = :FORMA_PAGAMENTO
           AND L.DATA_VENCIMENTO = :DATA_VENCIMENTO) X
 ORDER BY X.ORIGEM, X.ID DESC)";

// QPrecoOriginacaoItem: id_preco_originacao, id_especie_gado, valor_base and
// valor_margem_negociacao for :ID_PRECO_ORIGINACAO and :ID_ESPECIE_GADO.
constexpr const char* kSqlPrecoOriginacaoItem = R"(SELECT /*PRG# 3362*/ P.ID_PRECO_ORIGINACAO,
       I.ID_ESPECIE_GADO,
       I.VALOR_BASE,
       I.VALOR_MARGEM_NEGOCIACAO
  FROM ZEMPO_PEC.PRECO_ORIGINACAO P
  JOIN ZEMPO_PEC.PRECO_ORIGINACAO_ITEM I ON I.ID_PRECO_ORIGINACAO = P.ID_PRECO_ORIGINACAO
 WHERE P.ID_PRECO_ORIGINACAO = :ID_PRECO_ORIGINACAO
   AND I.ID_ESPECIE_GADO = :ID_ESPECIE_GADO)";

// A null value becomes an empty text, so a refusal message can be put together even when an id or
// description is absent.
QString textoValorCota(const Value& v) {
    return v.isNull() ? QString() : QString::fromStdString(v.asString());
}

}  // namespace

// Money compared as stored: to the millionth, so that a sum such as base plus margin equals
// the price typed from the same figures.
bool AcimaDoLimiteCota(double valor, double limite) {
    // A value equal to the limit is not above it. For example 0.1 + 0.2 and 0.3 differ as doubles
    // but both round to 300000, while 250.000001 against 250 gives 250000001 > 250000000. The
    // scaled figure must fit a long long, so amounts have to stay below about 9.2e12.
    return std::llround(valor * 1e6) > std::llround(limite * 1e6);
}

// For messages only: it shows two decimals whereas the comparison uses six, so a limit and a price
// may look alike on screen and still differ.
QString FormataLimiteCota(double valor) {
    return QString::fromStdString(db::formatFloat("###,###0.00", valor));
}

QString DescricaoSituacaoPrecoItem(const QString& situacao) {
    if (situacao == SituacaoPrecoItem::Ok) return QStringLiteral("Ok");
    if (situacao == SituacaoPrecoItem::Liberado) return QStringLiteral("Liberado");
    if (situacao == SituacaoPrecoItem::AgLiberacao) return QStringLiteral("Ag. Liberação");
    if (situacao == SituacaoPrecoItem::PrecoOk) return QStringLiteral("Preço Ok");
    if (situacao == SituacaoPrecoItem::DentroMargem)
        return QStringLiteral("Preço Dentro da Margem");
    if (situacao == SituacaoPrecoItem::AcimaMargem) return QStringLiteral("Preço Acima da Margem");
    // An unknown or empty status gives an empty text, so a new status needs its own line above.
    return {};
}

// Both queries are sorted so that the row that counts comes first, and no further row is read.
LimitesCota LeLimitesCota(db::Session& s, const DadosCotaItem& item) {
    LimitesCota l;
    auto cota = s.prepare(kSqlValorCota);
    cota->bind("DATA", item.dataCota);
    cota->bind("CODIGO_EMPRESA", item.empresa);
    cota->bind("ID_ESPECIE_GADO", item.especie);
    cota->bind("UF", item.uf);
    cota->execute();
    if (cota->hasRow()) {
        // existeCota tells a missing quota from one whose price is zero, which the prices alone
        // could not show.
        l.existeCota = true;
        l.precoVista = cota->value(0).asFloat();
        l.precoPrazo = cota->value(1).asFloat();
    }
    // The limits start as the quota prices and a release may replace one of them. The prices
    // themselves stay untouched, so the caller can still see that an item exceeds the quota and
    // passes thanks to a release.
    l.limiteVista = l.precoVista;
    l.limitePrazo = l.precoPrazo;

    auto liberacao = s.prepare(kSqlLiberacaoCota);
    liberacao->bind("ID_LOTE_ABATE_PRECO", item.idLoteAbatePreco);
    liberacao->bind("CODIGO_EMPRESA", item.empresa);
    liberacao->bind("ID_ORDEM_COMPRA_GADO", item.ordem);
    liberacao->bind("ID_ESPECIE_GADO", item.especie);
    liberacao->bind("FORMA_PAGAMENTO", Value(item.formaPagamento.toStdString()));
    // The release is matched on the same date that selects the quota.
    liberacao->bind("DATA_VENCIMENTO", item.dataCota);
    liberacao->execute();
    // A price release of the lot sorts before a quota release of the order, so it wins even when
    // the other has a newer key. The value replaces the limit without being compared with it.
    if (liberacao->hasRow()) {
        const double valor = liberacao->value(1).asFloat();
        l.primeiraLiberacao = valor;
        if (liberacao->value(2).asString() == "VI")
            l.limiteVista = valor;
        else
            l.limitePrazo = valor;
    }
    return l;
}

// Method "G" answers with a refusal text when the price may not be used; the other methods let it
// through as awaiting release. With a cash quota of 250 and a cash release of 260, a price of 250
// is Ok and 255 is Liberado; 270 is refused under "G" and is AgLiberacao otherwise.
ResultadoPreco VerificaCotaItem(db::Session& s, const DadosCotaItem& item, const QString& metodo) {
    const LimitesCota l = LeLimitesCota(s, item);
    const double v = item.valorUnitario;
    const bool vista = item.formaPagamento == "VI";
    const bool prazo = item.formaPagamento == "PR";
    const bool acimaVista = vista && AcimaDoLimiteCota(v, l.limiteVista);
    const bool acimaPrazo = prazo && AcimaDoLimiteCota(v, l.limitePrazo);
    // Measured against the quota price, not the limit, since this is what separates Liberado from
    // Ok further down.
    const bool acimaDaCota = AcimaDoLimiteCota(v, vista ? l.precoVista : l.precoPrazo);
    ResultadoPreco r;
    if (metodo == "G") {
        // Tested before the limits, because without a quota there is no price to quote in the
        // message. A refusal returns with no status set.
        if (!l.existeCota) {
            r.recusa = QStringLiteral("Não existe Cota para esta data! ");
            return r;
        }
        if (acimaVista) {
            r.recusa = QStringLiteral("Valor ultrapassa a Cota! O Valor à Vista permitido é ") +
                       FormataLimiteCota(l.limiteVista);
            return r;
        }
        if (acimaPrazo) {
            r.recusa = QStringLiteral("Valor ultrapassa a Cota! O Valor à Prazo permitido é ") +
                       FormataLimiteCota(l.limitePrazo);
            return r;
        }
        r.situacao = acimaDaCota ? SituacaoPrecoItem::Liberado : SituacaoPrecoItem::Ok;
        return r;
    }
    // A missing quota does not stop the item here; it waits for a release just like a price above
    // the limit.
    if (!l.existeCota || acimaVista || acimaPrazo)
        r.situacao = SituacaoPrecoItem::AgLiberacao;
    else
        r.situacao = acimaDaCota ? SituacaoPrecoItem::Liberado : SituacaoPrecoItem::Ok;
    return r;
}

ResultadoPreco VerificaPrecoOriginacaoItem(db::Session& s, const db::Value& idPrecoOriginacao,
                                           const db::Value& especie,
                                           const QString& descricaoEspecie, double valorUnitario) {
    auto q = s.prepare(kSqlPrecoOriginacaoItem);
    q->bind("ID_PRECO_ORIGINACAO", idPrecoOriginacao);
    q->bind("ID_ESPECIE_GADO", especie);
    q->execute();
    ResultadoPreco r;
    if (!q->hasRow()) {
        // A null table id skips the lookup and leaves its code and description blank in the
        // message.
        const Value descricao = idPrecoOriginacao.isNull()
                                    ? Value()
                                    : s.selectValue(
                                          "SELECT DESCRICAO FROM ZEMPO_PEC.PRECO_ORIGINACAO "
                                          "WHERE ID_PRECO_ORIGINACAO = :ID_PRECO_ORIGINACAO",
                                          {{"ID_PRECO_ORIGINACAO", idPrecoOriginacao}});
        r.recusa = QStringLiteral("Atenção! Espécie ") + textoValorCota(especie) + "-" +
                   descricaoEspecie +
                   QStringLiteral(" não localizada na Tabela de Preço Originação ") +
                   textoValorCota(idPrecoOriginacao) + " - " + textoValorCota(descricao);
        return r;
    }
    // The columns are read by position counted from 0, so 2 is VALOR_BASE and 3 is
    // VALOR_MARGEM_NEGOCIACAO; the SELECT list must keep that order.
    const double base = q->value(2).asFloat();
    const double margem = q->value(3).asFloat();
    // The bands are tested from the lowest up and each includes its upper bound. With base 250 and
    // margin 5, 250 is PrecoOk, 255 is DentroMargem and 255.01 is AcimaMargem. A price above the
    // margin yields a status, not a refusal, so acting on it is left to the caller.
    if (!AcimaDoLimiteCota(valorUnitario, base))
        r.situacao = SituacaoPrecoItem::PrecoOk;
    else if (!AcimaDoLimiteCota(valorUnitario, base + margem))
        r.situacao = SituacaoPrecoItem::DentroMargem;
    else
        r.situacao = SituacaoPrecoItem::AcimaMargem;
    return r;
}

}  // namespace zempo
