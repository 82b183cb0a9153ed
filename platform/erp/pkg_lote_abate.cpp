// Package ZEMPO_PEC.PKG_LOTE_ABATE of the stand-in ERP: closing and reopening the weighing of a
// slaughter lot, its release for invoicing and the undo, and the texts and counts the lot screens
// show (rancher, property, rendering heads); with
// ZEMPO_PEC.PKG_CARCACA_PESAGEM.ATUALIZA_BONUS_TIPIFICACAO, run before a close. Nothing commits
// here: the callers' blocks commit. Each write may run again on a lot already in that state and
// ends the same, so a caller that failed halfway can simply repeat it.
#include "platform/erp/pkg_lote_abate.h"

#include <string>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/functions.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/erp/packages.h"

namespace zempo::erp {

namespace {
using db::Session;
using db::Value;

double numero(const Value& v) {
    return v.isNull() ? 0 : v.asFloat();
}

double arredonda3(double v) {
    return db::roundDecimal(v, 3);
}

// The first column of every row, distinct values joined with " / "; Null when there is none.
Value junta(Session& s, const std::string& sql, const db::Binds& binds) {
    auto st = s.prepare(sql);
    for (const auto& [nome, valor] : binds)
        if (st->paramIndex(nome) >= 0) st->bind(nome, valor);
    std::string out;
    bool algum = false;
    for (st->execute(); st->hasRow(); st->next()) {
        if (st->value(0).isNull()) continue;
        if (algum) out += " / ";
        out += st->value(0).asString();
        algum = true;
    }
    return algum ? Value(out) : Value();
}

struct Lote {
    Value ordem;
    bool liberadoFaturamento = false;
};

// The lot's order and invoicing release; raises when there is no such lot.
Lote exigeLote(Session& s, const Value& lote) {
    auto st = s.prepare(
        "SELECT id_ordem_compra_gado, NVL(data_liberacao_fat, data_liberacao_fat_wf) "
        "FROM zempo_pec.lote_abate WHERE id_lote_abate = :l");
    st->bind("l", lote);
    st->execute();
    if (lote.isNull() || !st->hasRow())
        db::raiseApplicationError(20701, "Lote Abate " + lote.asString() + " não encontrado.");
    return {st->value(0), !st->value(1).isNull()};
}

// Sets the assignments (the package's own text) on the lot; raises when there is no such lot.
void atualizaLote(Session& s, const Value& lote, const std::string& atribuicoes) {
    exigeLote(s, lote);
    s.execute("UPDATE zempo_pec.lote_abate SET " + atribuicoes + " WHERE id_lote_abate = :l",
              {{"l", lote}});
}

void apagaLinhas(Session& s, const Value& lote) {
    const db::Binds b{{"l", lote}};
    s.execute(
        "DELETE FROM zempo_pec.lote_abate_preco_liberado WHERE id_lote_abate_preco IN "
        "(SELECT id_lote_abate_preco FROM zempo_pec.lote_abate_preco WHERE id_lote_abate = :l)",
        b);
    s.execute("DELETE FROM zempo_pec.lote_abate_preco WHERE id_lote_abate = :l", b);
}

struct Grupo {
    Value classe, tipificacao, qualidade, idade, especie;
    double cabecas = 0, peso = 0, desconto = 0;
};
}  // namespace

void GeraLinhasPrecoLote(Session& s, const Value& lote) {
    const Lote l = exigeLote(s, lote);
    apagaLinhas(s, lote);

    auto st = s.prepare(R"(SELECT C.ID_CLASSIFICACAO_PESAGEM, C.ID_TIPIFICACAO_GADO,
       C.ID_QUALIDADE_CARCACA, C.ID_IDADE, NVL(CP.ID_ESPECIE_GADO, C.ID_ESPECIE_GADO),
       COUNT(*), SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)), NVL(MAX(T.DESCONTO), 0)
  FROM ZEMPO_PEC.CARCACA_PESAGEM C
  LEFT JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CP
    ON CP.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM
  LEFT JOIN ZEMPO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO
 WHERE C.ID_LOTE_ABATE = :l
 GROUP BY C.ID_CLASSIFICACAO_PESAGEM, C.ID_TIPIFICACAO_GADO, C.ID_QUALIDADE_CARCACA, C.ID_IDADE,
          NVL(CP.ID_ESPECIE_GADO, C.ID_ESPECIE_GADO)
 ORDER BY 5, 1, 2, 3, 4)");
    st->bind("l", lote);
    std::vector<Grupo> grupos;
    double pesoLote = 0;
    for (st->execute(); st->hasRow(); st->next()) {
        Grupo g{st->value(0), st->value(1), st->value(2), st->value(3), st->value(4)};
        g.cabecas = numero(st->value(5));
        g.peso = numero(st->value(6));
        g.desconto = numero(st->value(7));
        pesoLote += g.peso;
        grupos.push_back(g);
    }
    st.reset();
    if (grupos.empty()) return;

    auto linhaOrdem = s.prepare(
        "SELECT NVL(O.PESO_MORTO, 1), NVL(L.PESO_FAZENDA, 0), O.RASTREADO "
        "FROM ZEMPO_PEC.LOTE_ABATE L JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O "
        "ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO WHERE L.ID_LOTE_ABATE = :l");
    linhaOrdem->bind("l", lote);
    linhaOrdem->execute();
    const double pesoMorto = linhaOrdem->hasRow() ? numero(linhaOrdem->value(0)) : 1;
    const double pesoFazenda = linhaOrdem->hasRow() ? numero(linhaOrdem->value(1)) : 0;
    const double rastreado = linhaOrdem->hasRow() ? numero(linhaOrdem->value(2)) : 0;
    linhaOrdem.reset();

    const char* insere = R"(INSERT INTO ZEMPO_PEC.LOTE_ABATE_PRECO
  (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, TIPO_PESO, ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO,
   ID_QUALIDADE_CARCACA, ID_IDADE, QUANTIDADE, QUANTIDADE_ACERTO, PESO, PESO_LIQUIDO,
   DESCONTO_PESO, PERCENTUAL_APROVEITAMENTO, VALOR_UNITARIO_ORIGINAL, VALOR_UNITARIO,
   ID_ESPECIE_GADO_NOTA, ESPECIE_PAUTA, RASTREADO)
VALUES
  (:id, :l, :tipo, :classe, :tipificacao, :qualidade, :idade, :cabecas, :cabecas, :peso,
   :liquido, 0, 100, :preco, :preco, :especie, :especie, :rastreado))";
    for (const Grupo& g : grupos) {
        const Value preco = s.selectValue(
            "SELECT MAX(VALOR_ARROBA) FROM ZEMPO_PEC.ITEM_ORDEM_COMPRA_GADO "
            "WHERE ID_ORDEM_COMPRA_GADO = :o AND ID_ESPECIE_GADO = :e",
            {{"o", l.ordem}, {"e", g.especie}});
        auto linha = [&](const char* tipo, double peso, double liquido) {
            s.execute(
                insere,
                {{"id", Value(static_cast<long long>(s.nextVal("zempo_pec.sq_lote_abate_preco")))},
                 {"l", lote},
                 {"tipo", Value(tipo)},
                 {"classe", g.classe},
                 {"tipificacao", g.tipificacao},
                 {"qualidade", g.qualidade},
                 {"idade", g.idade},
                 {"cabecas", Value(g.cabecas)},
                 {"peso", Value(arredonda3(peso))},
                 {"liquido", Value(arredonda3(liquido))},
                 {"preco", preco.isNull() ? Value(0) : preco},
                 {"especie", g.especie},
                 {"rastreado", Value(rastreado)}});
        };
        linha("M", g.peso, g.peso - g.peso * g.desconto / 100);
        if (pesoMorto == 0 && pesoFazenda > 0 && pesoLote > 0) {
            const double vivo = pesoFazenda * g.peso / pesoLote;
            linha("V", vivo, vivo);
        }
    }
}

void installPackageLoteAbate(db::RoutineRegistry& r) {
    // Closes the lot's weighing at slaughter and builds its price lines from the weighings.
    r.addProcedure("zempo_pec.pkg_lote_abate.encerrar_pesagem", 2,
                   [](Session& s, std::vector<Value>& a) {
                       atualizaLote(s, a[0],
                                    "data_encerramento = SYSDATE, usuario_encerramento = USER");
                       GeraLinhasPrecoLote(s, a[0]);
                   },
                   {"p_id_lote_abate", "p_codigo_empresa"});

    // Reopens the lot's weighing and removes its price lines; a lot released for invoicing
    // keeps both.
    r.addProcedure("zempo_pec.pkg_lote_abate.liberar_pesagem", 2,
                   [](Session& s, std::vector<Value>& a) {
                       if (exigeLote(s, a[0]).liberadoFaturamento)
                           db::raiseApplicationError(20702,
                                                     "Lote Abate " + a[0].asString() +
                                                         " liberado para o faturamento: a pesagem "
                                                         "não pode ser liberada.");
                       s.execute(
                           "UPDATE zempo_pec.lote_abate SET data_encerramento = NULL, "
                           "usuario_encerramento = NULL WHERE id_lote_abate = :l",
                           {{"l", a[0]}});
                       apagaLinhas(s, a[0]);
                   },
                   {"p_id_lote_abate", "p_codigo_empresa"});

    // Releases the lot for invoicing; a lot already released keeps the date of its release.
    r.addProcedure("zempo_pec.pkg_lote_abate.liberar_faturamento", 1,
                   [](Session& s, std::vector<Value>& a) {
                       atualizaLote(s, a[0],
                                    "data_liberacao_fat = NVL(data_liberacao_fat, SYSDATE)");
                   },
                   {"p_id_lote_abate"});

    // Undoes the release, directly or through the approval workflow, unless a settlement that
    // is not cancelled holds the lot.
    r.addProcedure(
        "zempo_pec.pkg_lote_abate.desfazer_liberacao_faturamento", 1,
        [](Session& s, std::vector<Value>& a) {
            const bool acerto = s.selectValue(
                                     "SELECT COUNT(*) FROM zempo_pec.acerto_lote al "
                                     "JOIN zempo_pec.acerto ac ON ac.id_acerto = al.id_acerto "
                                     "WHERE al.id_lote_abate = :l AND NVL(ac.cancelado, 0) = 0",
                                     {{"l", a[0]}})
                                    .asInteger() > 0;
            if (acerto)
                db::raiseApplicationError(20703, "Lote Abate " + a[0].asString() +
                                                     " pertence a um acerto: a liberação para o "
                                                     "faturamento não pode ser desfeita.");
            atualizaLote(s, a[0], "data_liberacao_fat = NULL, data_liberacao_fat_wf = NULL");
        },
        {"p_id_lote_abate"});

    // The typification bonus of a lot's weighings: the stand-in keeps no bonus by
    // typification, so there is nothing to update; an unknown lot is refused.
    r.addProcedure("zempo_pec.pkg_carcaca_pesagem.atualiza_bonus_tipificacao", 2,
                   [](Session& s, std::vector<Value>& a) { exigeLote(s, a[0]); },
                   {"p_id_lote_abate", "p_codigo_empresa"});

    // The owners of the receivings whose heads are in the lot's pens.
    r.addFunction("zempo_pec.pkg_lote_abate.nome_pecuarista_lote", 1,
                  [](Session& s, const std::vector<Value>& a) {
                      return junta(s, R"(SELECT DISTINCT E.NOME
  FROM ZEMPO_PEC.LOTE_ABATE_CURRAL LC
  JOIN ZEMPO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO
  JOIN ZEMPO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO
  JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO
 WHERE LC.ID_LOTE_ABATE = :l
 ORDER BY E.NOME)",
                                   {{"l", a[0]}});
                  },
                  {"p_id_lote_abate"});
    // The owners of the order's receivings.
    r.addFunction("zempo_pec.pkg_lote_abate.nome_pecuarista", 1,
                  [](Session& s, const std::vector<Value>& a) {
                      return junta(s, R"(SELECT DISTINCT E.NOME
  FROM ZEMPO_PEC.RECEBIMENTO_GADO R
  JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO
 WHERE R.ID_ORDEM_COMPRA_GADO = :o
 ORDER BY E.NOME)",
                                   {{"o", a[0]}});
                  },
                  {"p_id_ordem_compra_gado"});
    // The properties of the receivings whose heads are in the lot's pens.
    r.addFunction("zempo_pec.pkg_lote_abate.propriedade_rural_lote", 1,
                  [](Session& s, const std::vector<Value>& a) {
                      return junta(s, R"(SELECT DISTINCT P.DESCRICAO
  FROM ZEMPO_PEC.LOTE_ABATE_CURRAL LC
  JOIN ZEMPO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO
  JOIN ZEMPO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO
  JOIN ZEMPO_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = R.ID_PROPRIEDADE_RURAL
 WHERE LC.ID_LOTE_ABATE = :l
 ORDER BY P.DESCRICAO)",
                                   {{"l", a[0]}});
                  },
                  {"p_id_lote_abate"});
    // The order's own property.
    r.addFunction("zempo_pec.pkg_lote_abate.propriedade_rural", 1,
                  [](Session& s, const std::vector<Value>& a) {
                      return junta(s, R"(SELECT P.DESCRICAO
  FROM ZEMPO_PEC.ORDEM_COMPRA_GADO O
  JOIN ZEMPO_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL
 WHERE O.ID_ORDEM_COMPRA_GADO = :o)",
                                   {{"o", a[0]}});
                  },
                  {"p_id_ordem_compra_gado"});
    // Heads of the lot sent to rendering: weighings whose destination is a condemnation.
    r.addFunction("zempo_pec.pkg_lote_abate.quantidade_graxaria", 1,
                  [](Session& s, const std::vector<Value>& a) {
                      return s.selectValue(R"(SELECT COUNT(*)
  FROM ZEMPO_PEC.CARCACA_PESAGEM C
  JOIN ZEMPO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO
 WHERE C.ID_LOTE_ABATE = :l
   AND NVL(T.CONDENACAO, 0) = 1)",
                                           {{"l", a[0]}});
                  },
                  {"p_id_lote_abate"});
}

}  // namespace zempo::erp
