/*
 * Builds and runs the read-only queries on a lot's carcass weighings that several writers share.
 * Each reader prepares its SQL on the caller's session, binds the lot or the species, company and
 * weight, and copies the first row into a plain struct, reading nulls as 0. The weight class
 * lookup comes in two forms, the mandatory one wrapping the optional one and turning an empty
 * result into an exception. Nothing is cached or written here, so two calls can differ when
 * weighings are saved in between.
 */
#include "weighing/rules/CarcacaPesagemRegistro.h"

#include <stdexcept>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"

namespace zempo {

namespace {
using db::Value;

double numero(const Value& v) {
    return v.isNull() ? 0 : v.asFloat();
}

// The lot's weighings C with the destination of the parameter column counted, and their weight.
std::string mortosPorDestino(const char* destino, const char* quantidade, const char* peso) {
    // The CASE has no ELSE, so a weighing of another destination yields null, which COUNT skips
    // and SUM ignores. With no match at all SUM is null, hence the outer NVL to 0.
    const std::string e = std::string("CASE WHEN C.ID_TIPIFICACAO_GADO = P.") + destino + " THEN ";
    return "COUNT(" + e + "1 END) " + quantidade + ",\n       ROUND(NVL(SUM(" + e +
           "NVL(C.PESO1, 0) + NVL(C.PESO2, 0) END), 0), 2) " + peso;
}
}  // namespace

// ---------------------------------------------------------------- weight class

const std::string& SqlClassificacaoPesagem() {
    // Ranges may touch: with classes 150 to 180 and 180 to 210, a weight of 180 matches both. The
    // ORDER BY makes the lower key come first, and the reader takes just that row.
    static const std::string sql = R"(SELECT ID_CLASSIFICACAO_PESAGEM,
       DESCRICAO
  FROM ZEMPO_PEC.CLASSIFICACAO_PESAGEM
 WHERE ID_ESPECIE_GADO = :ID_ESPECIE_GADO
   AND :PESO BETWEEN PESO_INICIAL AND PESO_FINAL
   AND ATIVO = 1
   AND CODIGO_EMPRESA = :CODIGO_EMPRESA
 ORDER BY ID_CLASSIFICACAO_PESAGEM)";
    return sql;
}

std::optional<ClassificacaoPesagem> BuscaClassificacaoPesagem(db::Session& s, double especie,
                                                              double empresa, double peso) {
    auto st = s.prepare(SqlClassificacaoPesagem());
    st->bind("ID_ESPECIE_GADO", Value(especie));
    st->bind("PESO", Value(peso));
    st->bind("CODIGO_EMPRESA", Value(empresa));
    st->execute();
    if (!st->hasRow()) return std::nullopt;
    return ClassificacaoPesagem{numero(st->value(0)), st->value(1).asString()};
}

ClassificacaoPesagem ClassificacaoPesagemObrigatoria(db::Session& s, double especie, double empresa,
                                                     double peso) {
    auto c = BuscaClassificacaoPesagem(s, especie, empresa, peso);
    if (!c) throw std::runtime_error(kClassificacaoNaoCadastrada);
    return *c;
}

// ---------------------------------------------------------------- heads

CabecasLote LeCabecasLote(db::Session& s, double lote) {
    // The outer joins in PESADAS keep weighings whose class or species is absent, so they still
    // count as weighed heads and take up room in the lot.
    auto st = s.prepare(R"(SELECT L.ID_LOTE_ABATE,
       L.ID_ORDEM_COMPRA_GADO,
       NVL((SELECT SUM(NVL(LC.QUANTIDADE, 0))
              FROM ZEMPO_PEC.RECEBIMENTO_GADO R
              JOIN ZEMPO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO
              JOIN ZEMPO_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO
             WHERE R.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
               AND LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE), 0) CABECAS,
       (SELECT COUNT(C.ID_CARCACA_PESAGEM)
          FROM ZEMPO_PEC.CARCACA_PESAGEM C
          LEFT JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM
          LEFT JOIN ZEMPO_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO
         WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE) PESADAS
  FROM ZEMPO_PEC.LOTE_ABATE L
 WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE)");
    st->bind("ID_LOTE_ABATE", Value(lote));
    st->execute();
    if (!st->hasRow()) return {};
    return {numero(st->value(2)), numero(st->value(3))};
}

// ---------------------------------------------------------------- dead animals

const std::string& SqlMortosLote() {
    // The weighings are outer joined, so an existing lot without any still gives counts and
    // weights of 0. Deaths in the pens come from a scalar subquery, because joining the pens would
    // repeat every weighing once per pen.
    static const std::string sql =
        "SELECT " +
        mortosPorDestino("TIPIFICACAO_MORTOS", "QUANTIDADE_MORTOS_VIAGEM", "PESO_MORTOS_VIAGEM") +
        ",\n       " +
        mortosPorDestino("TIPIFICACAO_SEQUESTRO", "QUANTIDADE_MORTOS_SEQUESTRO",
                         "PESO_MORTOS_SEQUESTRO") +
        R"(,
       NVL((SELECT SUM(LCM.QUANTIDADE_MORTO)
              FROM ZEMPO_PEC.LOTE_ABATE_CURRAL LCM
             WHERE LCM.ID_LOTE_ABATE = :ID_LOTE_ABATE), 0) quantidade_morto
  FROM ZEMPO_PEC.LOTE_ABATE L
  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
  LEFT JOIN ZEMPO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA
  LEFT JOIN ZEMPO_PEC.CARCACA_PESAGEM C ON C.ID_LOTE_ABATE = L.ID_LOTE_ABATE
 WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE)";
    return sql;
}

MortosLote LeMortosLote(db::Session& s, double lote) {
    auto st = s.prepare(SqlMortosLote());
    st->bind("ID_LOTE_ABATE", Value(lote));
    st->execute();
    if (!st->hasRow()) return {};
    return {numero(st->value(0)), numero(st->value(1)), numero(st->value(2)), numero(st->value(3)),
            numero(st->value(4))};
}

// ---------------------------------------------------------------- totals

const std::string& SqlTotalLote() {
    // The inner NVL makes a weighing without weights enter the average as 0 instead of being left
    // out. Aggregates without GROUP BY return one row even for an unknown lot, and the outer NVL
    // turns its nulls into 0.
    static const std::string sql =
        R"(SELECT ROUND(NVL(SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)), 0), 2) PESO_TOTAL,
       COUNT(C.ID_CARCACA_PESAGEM) TOTAL_CABECAS,
       NVL(ROUND(AVG(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)), 0), 0) MEDIA_PESO
  FROM ZEMPO_PEC.CARCACA_PESAGEM C
 WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE)";
    return sql;
}

TotaisLote LeTotaisLote(db::Session& s, double lote) {
    auto st = s.prepare(SqlTotalLote());
    st->bind("ID_LOTE_ABATE", Value(lote));
    st->execute();
    if (!st->hasRow()) return {};
    return {numero(st->value(0)), numero(st->value(1)), numero(st->value(2))};
}

// ---------------------------------------------------------------- numbering

NumerosCarcaca ProximasCarcacas(db::Session& s, double lote) {
    // Takes the larger of both columns' maxima, each null on an empty lot and read as 0. With 7
    // and 8 as the highest numbers the result is 9 and 10; an empty lot starts at 1 and 2. Nothing
    // is reserved, so a writer has to hold the lot's lock between this read and its insert.
    const double maior = numero(s.selectValue(
        "SELECT CASE WHEN NVL(MAX(CARCACA1), 0) > NVL(MAX(CARCACA2), 0) THEN NVL(MAX(CARCACA1), 0) "
        "ELSE NVL(MAX(CARCACA2), 0) END FROM ZEMPO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :lote",
        {{"lote", Value(lote)}}));
    return {maior + 1, maior + 2};
}

}  // namespace zempo
