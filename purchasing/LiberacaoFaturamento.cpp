/*
 * Decides whether a slaughter lot may be released for invoicing, running its checks one after
 * another and stopping at the first refusal. VerificaLiberacaoFaturamento reads the company's
 * switches once, and they decide whether the discount table and quota checks apply. Some checks
 * let SQL find or count the faulty lines, while others walk the lot's price lines through
 * LinhasLote. The quota check comes last because it is the one that writes: it sets the price
 * status of the order's items, whereas the checks before it only read.
 */
#include "purchasing/LiberacaoFaturamento.h"

#include <QString>
#include <cmath>
#include <string>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "purchasing/LoteAbatePreco.h"
#include "purchasing/VerificaCotaItem.h"

namespace zempo {

namespace {

using db::Value;

// Ends the refusals of the checks that come before the quota; the quota check's own messages go
// out without it.
constexpr const char* kInterrompido = "\rProcesso Interrompido";

// The first price line of the order's lots whose class, typification and quality have no
// discount table linked to the order.
constexpr const char* kSqlVerificaTabelaDesconto = R"(SELECT /*PRG# 3362*/ E.DESCRICAO ESPECIE,
       C.DESCRICAO CLASSIFICACAO,
       T.DESCRICAO TIPIFICACAO,
       Q.DESCRICAO QUALIDADE
  FROM ZEMPO_PEC.LOTE_ABATE_PRECO P
  JOIN ZEMPO_PEC.LOTE_ABATE A ON A.ID_LOTE_ABATE = P.ID_LOTE_ABATE
  LEFT JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM
  LEFT JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO
  LEFT JOIN ZEMPO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO
  LEFT JOIN ZEMPO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = P.ID_QUALIDADE_CARCACA
 WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
   AND NOT EXISTS (SELECT 1
                     FROM ZEMPO_PEC.ORDEM_COMPRA_TABELA_DESCONTO OT
                     JOIN ZEMPO_PEC.TABELA_DESCONTO TD ON TD.ID_TABELA_DESCONTO = OT.ID_TABELA_DESCONTO
                    WHERE OT.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO
                      AND TD.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM
                      AND TD.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO
                      AND TD.ID_QUALIDADE_CARCACA = P.ID_QUALIDADE_CARCACA)
 ORDER BY E.DESCRICAO, C.DESCRICAO, T.DESCRICAO, Q.DESCRICAO)";

// Counts of the lot's lines with heads of a weight type, rendering typifications left out, that
// lack each figure the invoice needs.
constexpr const char* kSqlVerificaPrecos = R"(SELECT /*PRG# 3362*/
       NVL(SUM(CASE WHEN P.VALOR_UNITARIO IS NULL OR ROUND(P.VALOR_UNITARIO, 2) <= 0 THEN 1 ELSE 0 END), 0) SEM_UNITARIO,
       NVL(SUM(CASE WHEN P.ID_ESPECIE_GADO_NOTA IS NULL THEN 1 ELSE 0 END), 0) SEM_ESPECIE_NOTA,
       NVL(SUM(CASE WHEN P.ESPECIE_PAUTA IS NULL THEN 1 ELSE 0 END), 0) SEM_ESPECIE_PAUTA,
       NVL(SUM(CASE WHEN P.DESCONTO IS NULL THEN 1 ELSE 0 END), 0) SEM_DESCONTO,
       NVL(SUM(CASE WHEN P.PESO_LIQUIDO IS NULL OR TRUNC(P.PESO_LIQUIDO) <= 0 THEN 1 ELSE 0 END), 0) SEM_PESO_LIQUIDO
  FROM ZEMPO_PEC.LOTE_ABATE_PRECO P
  LEFT JOIN ZEMPO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO
 WHERE P.ID_LOTE_ABATE = :ID_LOTE_ABATE
   AND P.TIPO_PESO = :TIPO_PESO
   AND P.QUANTIDADE > 0
   AND NVL(T.GRAXARIA, 0) <> 1)";

// Live and carcass heads (carcass lines with a weight) of each invoice species of the lot.
constexpr const char* kSqlCabecasEspecie = R"(SELECT /*PRG# 3362*/ E.DESCRICAO,
       SUM(CASE WHEN P.TIPO_PESO = 'V' THEN NVL(P.QUANTIDADE, 0) ELSE 0 END) VIVO,
       SUM(CASE WHEN P.TIPO_PESO = 'M' AND P.PESO > 0 THEN NVL(P.QUANTIDADE, 0) ELSE 0 END) MORTO
  FROM ZEMPO_PEC.LOTE_ABATE_PRECO P
  JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO_NOTA
 WHERE P.ID_LOTE_ABATE = :ID_LOTE_ABATE
 GROUP BY E.ID_ESPECIE_GADO, E.DESCRICAO
 ORDER BY E.DESCRICAO)";

// The company's switches the checks read.
struct ParametrosLiberacao {
    // 1 turns on the discount table check.
    int64_t controleDesconto = 0;
    // 1 holds each line's negotiated price to the quota, and a line without a quota is then
    // refused.
    int64_t validarCota = 0;
    std::string metodoCota;
    // 1 is enough to run the quota check, whatever validarCota and metodoCota say.
    int64_t utilizaLiberacaoPreco = 0;
    // 1 looks the quota up by the order's date, any other value by its slaughter date.
    int64_t cotaDataDigitacao = 0;
};

// A company without a parameter row gets the defaults, all zero, which switch off both the
// discount table and the quota checks. The values are read by position, so the SELECT list and the
// reads below must keep the same order.
ParametrosLiberacao leParametros(db::Session& s, const Value& empresa) {
    auto st = s.prepare(R"(SELECT NVL(CONTROLE_DESCONTO, 0), NVL(VALIDAR_COTA_OC, 0),
       VALIDAR_COTA_METODO, NVL(UTILIZA_LIBERACAO_PRECO, 0), NVL(COTA_ABATE_DATA_DIGITACAO, 0)
  FROM ZEMPO_PEC.PARAMETRO_ORDEM_COMPRA_GADO
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)");
    st->bind("CODIGO_EMPRESA", empresa);
    st->execute();
    ParametrosLiberacao p;
    if (!st->hasRow()) return p;
    p.controleDesconto = st->value(0).asInteger();
    p.validarCota = st->value(1).asInteger();
    p.metodoCota = st->value(2).asString();
    p.utilizaLiberacaoPreco = st->value(3).asInteger();
    p.cotaDataDigitacao = st->value(4).asInteger();
    return p;
}

// The lot's lines of the order's weight type, open on the first.
class LinhasLote {
public:
    // The weight type comes from the order, \"M\" for carcass and \"V\" for live, so the lines
    // walked don't depend on what the screen shows. The purchase unit is the order's own company,
    // not the one chosen in the list.
    LinhasLote(db::Session& s, const OrdemLiberacaoFaturamento& o) : m_q(s, "Q_LinhasLiberacao") {
        m_q.sql().setText(lote_preco::SqlLoteAbatePreco());
        m_q.paramByName("ID_LOTE_ABATE").setValue(o.lote);
        m_q.paramByName("ID_ORDEM_COMPRA").setValue(o.ordem);
        m_q.paramByName("CODIGO_EMPRESA").setValue(o.empresaOrdem);
        m_q.paramByName("TIPO_PESO").setAsString(o.pesoMorto ? "M" : "V");
        m_q.paramByName("ADIANTAMENTO").setValue(Value());
        m_q.open();
    }
    // The reference belongs to this object, so the LinhasLote must outlive every use of the query.
    db::Query& operator*() { return m_q; }
    db::Query* operator->() { return &m_q; }

private:
    db::Query m_q;
};

// A null counts as 0. An empty calculated price therefore makes a positive unit price look
// adjusted, and an empty negotiated price is compared with the quota as 0.
double numeroDe(const db::Query& q, const char* campo) {
    const db::Field& f = q.fieldByName(campo);
    return f.isNull() ? 0 : f.asFloat();
}

// The outer joins of the discount query can return null descriptions; they become empty text so
// that the message keeps its labels.
std::string texto(const Value& v) {
    return v.isNull() ? std::string() : v.asString();
}

// Every line's species, class, typification and quality has a negotiated discount.
Verificacao verificaTabelasDesconto(db::Session& s, const OrdemLiberacaoFaturamento& o) {
    // Each row is a price line without a matching table, so no row means the check passed, and
    // only the first row is reported. A line whose class, typification or quality is null equals
    // no table in SQL and is refused too.
    auto st = s.prepare(kSqlVerificaTabelaDesconto);
    st->bind("ID_ORDEM_COMPRA_GADO", o.ordem);
    st->execute();
    if (!st->hasRow()) return Verificacao::Passou();
    return Verificacao::Recusou(
        "Operação não permitida! Não existe negociação de desconto cadastrada para a \rEspécie: " +
        texto(st->value(0)) + "\rClassificação: " + texto(st->value(1)) + "\rTipificação: " +
        texto(st->value(2)) + "\rQualidade: " + texto(st->value(3)) + kInterrompido);
}

// Every line has its unit price, species, discount and net weight.
Verificacao verificaPrecos(db::Session& s, const OrdemLiberacaoFaturamento& o) {
    // The query only aggregates, so it returns one row even for a lot without lines, and NVL makes
    // its counts 0, which passes. Rounding decides at the edge: a unit price of 0.004 becomes 0.00
    // and is counted as missing, 0.005 becomes 0.01 and is accepted; a net weight of 0.9 truncates
    // to 0 and is refused.
    auto st = s.prepare(kSqlVerificaPrecos);
    st->bind("ID_LOTE_ABATE", o.lote);
    st->bind("TIPO_PESO", Value(o.pesoMorto ? "M" : "V"));
    st->execute();
    // The invoice species is demanded only of lots in situation \"C\"; a null situation reads as
    // empty text and so does not demand it.
    const bool loteC = texto(s.selectValue("SELECT SITUACAO_LOTE FROM ZEMPO_PEC.LOTE_ABATE "
                                           "WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE",
                                           {{"ID_LOTE_ABATE", o.lote}})) == "C";
    // coluna is the position of the count in kSqlVerificaPrecos, so a change to its SELECT list
    // must be repeated here. The order of the entries decides which message is shown when several
    // figures are missing.
    const struct {
        int coluna;
        bool aplica;
        const char* mensagem;
    } faltas[] = {
        {0, true,
         "Existe Classificação sem Valor Unitário Preenchido ou Valor Unitário menor ou igual a "
         "zero."},
        {1, loteC, "Existe Classificação sem Espécie Nota Preenchida."},
        {2, true, "Existe Classificação sem Espécie Pauta Preenchida."},
        {3, true, "Existe Classificação sem Desconto Preenchido."},
        {4, true,
         "Existe Classificação sem Peso Líquido Preenchido ou Peso Líquido menor ou igual a "
         "zero."},
    };
    for (const auto& f : faltas)
        if (f.aplica && st->value(f.coluna).asInteger() > 0)
            return Verificacao::Recusou(std::string(f.mensagem) + kInterrompido);
    return Verificacao::Passou();
}

// Every weighing's tariff species is the one slaughtered, and its typification is given.
Verificacao verificaEspeciesTipificacao(db::Session& s, const OrdemLiberacaoFaturamento& o) {
    LinhasLote linhas(s, o);
    db::Query& q = *linhas;
    for (q.first(); !q.eof(); q.next()) {
        // A null on either side is refused before the numbers are compared. A line that also lacks
        // its typification reports the species first.
        const db::Field& pauta = q.fieldByName("ESPECIE_PAUTA");
        const db::Field& especie = q.fieldByName("ID_ESPECIE_GADO");
        if (pauta.isNull() || especie.isNull() || pauta.asFloat() != especie.asFloat())
            return Verificacao::Recusou(
                std::string("Existe Espécie Pauta diferente da Espécie Abatida.") + kInterrompido);
        if (q.fieldByName("TIPIFICACAO").isNull())
            return Verificacao::Recusou(std::string("Tipificação das Pesagens não informada.") +
                                        kInterrompido);
    }
    return Verificacao::Passou();
}

// Live weight: no species has more heads weighed dead than bought alive.
Verificacao verificaCabecas(db::Session& s, const OrdemLiberacaoFaturamento& o) {
    // Orders priced by carcass weight have no live count to compare with.
    if (o.pesoMorto) return Verificacao::Passou();
    auto st = s.prepare(kSqlCabecasEspecie);
    st->bind("ID_LOTE_ABATE", o.lote);
    // Column 1 holds the live heads and column 2 the carcass heads. With 20 live, 21 carcasses are
    // refused, while 20 or 19 pass. Lines without an invoice species drop out in the query's inner
    // join.
    for (st->execute(); st->hasRow(); st->next())
        if (st->value(2).asFloat() > st->value(1).asFloat())
            return Verificacao::Recusou(
                "Quantidades divergentes entre peso vivo e peso morto da "
                "Espécie " +
                texto(st->value(0)) + "." + kInterrompido);
    return Verificacao::Passou();
}

// Puts the order's items back to awaiting release before refusing. The refusal for a missing
// payment form does not pass through here, so it leaves their status as it was.
Verificacao recusaCota(db::Session& s, const OrdemLiberacaoFaturamento& o,
                       const QString& mensagem) {
    AtualizaSituacaoItens(s, o.ordem, SituacaoPrecoItem::AgLiberacao);
    return Verificacao::Recusou(mensagem.toStdString());
}

}  // namespace

// The key is the order, not the lot, so the result for one lot sets the status of all the order's
// items. No transaction is opened here; commit and rollback are left to the caller.
void AtualizaSituacaoItens(db::Session& s, const Value& ordem, const char* situacao) {
    s.execute(
        "UPDATE ZEMPO_PEC.ITEM_ORDEM_COMPRA_GADO SET SITUACAO = :SITUACAO "
        "WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
        {{"SITUACAO", Value(situacao)}, {"ID_ORDEM_COMPRA_GADO", ordem}});
}

// The quota check over the switches already read.
static Verificacao validaCota(db::Session& s, const OrdemLiberacaoFaturamento& o,
                              const ParametrosLiberacao& p) {
    // Checked only under price release, or where the quota is validated by method "F".
    if (p.utilizaLiberacaoPreco != 1 && !(p.validarCota == 1 && p.metodoCota == "F"))
        return Verificacao::Passou();

    // A lot paid both ways is held to the cash quota.
    auto formas = s.prepare(
        "SELECT NVL(MAX(CASE WHEN FORMA_PAGAMENTO = 'VI' THEN 1 ELSE 0 END), 0), "
        "NVL(MAX(CASE WHEN FORMA_PAGAMENTO = 'PR' THEN 1 ELSE 0 END), 0) "
        "FROM ZEMPO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_ORDEM_COMPRA_GADO = :ORDEM");
    formas->bind("ORDEM", o.ordem);
    formas->execute();
    // MAX without grouping gives one row of zeros for an order with no payment form, which leads
    // to the refusal below. When the switches skip the quota check, this point is not reached and
    // the items keep their status.
    const bool avista = formas->value(0).asInteger() == 1;
    const bool aprazo = formas->value(1).asInteger() == 1;
    formas.reset();
    if (!avista && !aprazo)
        return Verificacao::Recusou(
            "É necessário cadastrar a(s) forma(s) de pagamento(s) para a Ordem de Compra!");

    // Each line's unit price against the quota of its species, date, state and payment form.
    DadosCotaItem dados;
    // Quotas and releases belong to the company chosen in the list, while LinhasLote reads the
    // lines with the order's own company.
    dados.empresa = o.empresaLista;
    dados.ordem = o.ordem;
    const Value& data = p.cotaDataDigitacao == 1 ? o.data : o.dataAbate;
    // Drops the time of day so that the lookup gets a whole date: 45000.75 becomes 45000. A null
    // date stays null.
    dados.dataCota = data.isNull() ? Value() : Value::date(std::floor(data.asFloat()));
    dados.uf = o.uf;
    dados.formaPagamento = avista ? "VI" : "PR";
    LinhasLote linhas(s, o);
    db::Query& q = *linhas;
    for (q.first(); !q.eof(); q.next()) {
        // The species and the price line change on each pass, so the limits are read again for
        // every line; the other fields of dados stay as set above.
        dados.especie = q.fieldByName("ID_ESPECIE_GADO").value();
        dados.idLoteAbatePreco = q.fieldByName("ID_LOTE_ABATE_PRECO").value();
        const LimitesCota l = LeLimitesCota(s, dados);
        // The price as negotiated stays within the quota.
        double cota = 0;
        // Without quota validation cota stays 0, so below, an adjusted price that has no price
        // release is compared with 0.
        if (p.validarCota == 1) {
            if (!l.existeCota)
                return recusaCota(s, o, "Não Existe Cota Cadastrada para esta Data!");
            cota = avista ? l.precoVista : l.precoPrazo;
            if (AcimaDoLimiteCota(numeroDe(q, "VALOR_UNITARIO_ORIGINAL"), cota))
                return recusaCota(s, o,
                                  "O Valor Negociado Ultrapassa o valor da cota " +
                                      FormataLimiteCota(cota) + " !");
        }
        // A price adjusted above the calculated one stays within its price release or the quota.
        const double u = numeroDe(q, "VALOR_UNITARIO");
        // A price counts as adjusted only when it is above the calculated one; a price at or below
        // it skips both tests that follow.
        const double c = numeroDe(q, "UNITARIO_CALCULADO");
        const bool ajustado = AcimaDoLimiteCota(u, c);
        // value_or gives 0 both for no release and for a release of 0, so the next test asks
        // whether a release exists. A release of 0 is still a limit.
        double limite = l.primeiraLiberacao.value_or(0);
        if (!l.primeiraLiberacao && ajustado) {
            if (AcimaDoLimiteCota(u, cota))
                return recusaCota(s, o, "É Necessário Fazer a Liberação de Preço para este Lote!");
            // With no release the quota becomes the limit. For a calculated price of 10, an
            // adjusted 12 and a quota of 15, the line passes without a release, but a release of
            // 11 refuses it, because an existing release takes the place of the quota.
            limite = cota;
        }
        if (ajustado && AcimaDoLimiteCota(u, limite))
            return recusaCota(s, o,
                              QString(avista ? "Valor ultrapassa a Liberação de Preço! O Valor à "
                                               "Vista permitido é "
                                             : "Valor ultrapassa a Liberação de Preço! O Valor à "
                                               "Prazo permitido é ") +
                                  FormataLimiteCota(limite));
    }
    // Every check passed: the items are released.
    AtualizaSituacaoItens(s, o.ordem, SituacaoPrecoItem::Liberado);
    return Verificacao::Passou();
}

// Each check returns its own Verificacao, and the first that tests false is handed back unchanged,
// so the order of the calls decides which message the user sees.
Verificacao VerificaLiberacaoFaturamento(db::Session& s, const OrdemLiberacaoFaturamento& o) {
    const ParametrosLiberacao p = leParametros(s, o.empresaLista);
    if (p.controleDesconto == 1)
        if (Verificacao v = verificaTabelasDesconto(s, o); !v) return v;
    // The list needs functions of one signature; a check that also depends on the company's
    // switches has to be called apart, as the discount tables and the quota are.
    for (auto verifica : {verificaPrecos, verificaEspeciesTipificacao, verificaCabecas})
        if (Verificacao v = verifica(s, o); !v) return v;
    if (o.faltaValorComissao)
        return Verificacao::Recusou(
            std::string("É necessário informar o Valor da Comissão para poder liberar a Ordem de "
                        "Compra para Faturamento!") +
            kInterrompido);
    // Stays last: a refusal by an earlier check must leave the items' price status untouched.
    return validaCota(s, o, p);
}

}  // namespace zempo
