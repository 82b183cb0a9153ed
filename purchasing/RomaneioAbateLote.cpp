/*
 * Builds and fills two slaughter reports: one covers a lot or the lots of an order, the other a
 * single lot with its prices and condemned carcasses. Each class keeps its queries and its report
 * in Dados and lays out the bands in its constructor, before any data are open. AbreLote or
 * AbreOrdem then opens the main query, whose afterOpen handler hands its parameters to dependent
 * queries and opens them. In the second report the species header reopens three summaries as it
 * prints, and AbreTotalGeral has to follow AbreLote because it reads the first and last head from
 * the open data.
 */
#include "purchasing/RomaneioAbateLote.h"

#include <string>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/Logotipo.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/print/report.h"
#include "purchasing/RateioCentavos.h"
#include "purchasing/RelatorioBandas.h"

namespace zempo {

namespace {

// Kilos print with two decimals, arrobas with the three that ZEMPO_ARROBA rounds to. An average in
// kilos that its query rounds to three decimals uses the arroba format as well.
constexpr const char* kPesoRL = "##,###,##0.00";
constexpr const char* kArrobaRL = "##,###,##0.000";
// Head counts as the lot's header prints them: whole heads; a half carcass's half shows only
// when a count holds one (the summaries that count each half as half a head).
constexpr const char* kCabecasRL = "##,###,##0.#";
// Width that the rules, the title and the footer are measured against. Column lists have to stay
// within it: the carcass lines add up to 196 in the first report and 181 in the second, and the
// three species summaries placed side by side end exactly at 197.
constexpr double kLarguraRL = 197;

// A destination that condemns the carcass with a discount.
#define ZEMPO_SEQUESTRADA "(NVL(T.CONDENACAO, 0) = 1 AND NVL(T.DESCONTO, 0) > 0)"

// The species order of the slaughter reports: the four categories first, others after them.
#define ZEMPO_ORDEM_ESPECIE                                                                \
    "CASE E.DESCRICAO WHEN 'NOVILLOS' THEN 1 WHEN 'TOROS' THEN 2 WHEN 'VAQUILLAS' THEN 3 " \
    "WHEN 'VACAS' THEN 4 ELSE 5 END"

// A class whose upper bound is open prints 0.
#define ZEMPO_PESO_FINAL "CASE WHEN CL.PESO_FINAL > 999.98 THEN 0 ELSE CL.PESO_FINAL END"

// The lots of "LAYOUT_H": the one given, or with no lot the order's lots, every one or only
// those of key 1 of the scratch table.
#define ZEMPO_LOTES_H                                                                         \
    "(L.ID_LOTE_ABATE = :ID_LOTE_ABATE OR (:ID_LOTE_ABATE IS NULL"                            \
    " AND L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND (NVL(:FILTRA_LOTE_ABATE, 0) = 0" \
    " OR L.ID_LOTE_ABATE IN (SELECT K.NUMERO FROM ZEMPO.CLAUSULA_IN K WHERE K.CHAVE = 1))))"

// One row per carcass weighing, numbered within its lot. The lot's own texts are read once per
// lot (the DISTINCT keeps them out of the carcass rows). The distance is the road distance of
// the order's property to the order's plant, as the order list and detail read it.
const char* const kSqlRomaneioAbate =
    R"(SELECT /*PRG# 3362*/ Y.*,
       2 * Y.NUMERO_CARCACA - 1 SEQBANDA1,
       2 * Y.NUMERO_CARCACA SEQBANDA2,
       SUM(Y."PESO") OVER (PARTITION BY Y.ID_LOTE_ABATE) PESO_TOTAL1,
       SUM(Y."PESO2") OVER (PARTITION BY Y.ID_LOTE_ABATE) PESO_TOTAL2,
       SUM(Y.TOTAL) OVER (PARTITION BY Y.ID_LOTE_ABATE) TOTAL_GERAL,
       MAX(Y.NUMERO_CARCACA) OVER (PARTITION BY Y.ID_LOTE_ABATE) QUANTIDADE_CABECA
  FROM (SELECT X.*,
               ROW_NUMBER() OVER (PARTITION BY X.ID_LOTE_ABATE
                                  ORDER BY X.ID_CARCACA_PESAGEM, X.CARCACA1) NUMERO_CARCACA
          FROM (SELECT LT.*,
                       RPAD(E.DESCRICAO || CASE WHEN )" ZEMPO_SEQUESTRADA
    R"( THEN ' ' || T.DESCRICAO END, 20) "ESPÉCIE",
                       C.PESO1 "PESO",
                       C.PESO2 "PESO2",
                       NVL(C.PESO1, 0) + NVL(C.PESO2, 0) TOTAL,
                       E.DESCRICAO DESCRICAO_ESPECIE,
                       T.SIGLA,
                       T.DESCRICAO "TIPIFICAÇÃO",
                       Q.DESCRICAO "QUALIDADE",
                       CL.DESCRICAO "CLASSIFICAÇÃO",
                       CL.PESO_INICIAL,
                       )" ZEMPO_PESO_FINAL R"( PESO_FINAL,
                       E.PESAGEM PESAGEM_UNICA,
                       C.ID_CARCACA_PESAGEM,
                       C.CARCACA1,
                       C.CARCACA2,
                       C.ID_ESPECIE_GADO,
                       C.ID_CLASSIFICACAO_PESAGEM,
                       C.ID_TIPIFICACAO_GADO,
                       C.ID_QUALIDADE_CARCACA,
                       )" ZEMPO_ORDEM_ESPECIE R"( ORDEM,
                       CASE WHEN NOT )" ZEMPO_SEQUESTRADA R"(
                            THEN CASE Q.DESCRICAO WHEN 'NORMAL' THEN 0 WHEN 'REGULAR' THEN 1
                                                  WHEN 'FRACO' THEN 2 ELSE 5 END
                            WHEN T.DESCRICAO = 'TF' THEN 3
                            WHEN T.DESCRICAO = 'CONSERVA' THEN 4
                            ELSE 5 END ORDENACAO
                  FROM (SELECT DISTINCT
                               L.ID_LOTE_ABATE,
                               CASE O.CODIGO_EMPRESA WHEN 50 THEN 'CENTRAL' WHEN 54 THEN 'PLANTA 4'
                                    WHEN 55 THEN 'PLANTA 5' WHEN 56 THEN 'PLANTA 35' END ESTABELECIMENTO,
                               PRO.NOME,
                               USER USUARIO,
                               TRUNC(SYSDATE) DATA_IMPRESSA,
                               SUBSTR(COALESCE(ZEMPO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE),
                                               CASE WHEN O.ID_ENTIDADE_PROPRIETARIO IS NULL THEN ASS.NOME END,
                                               ZEMPO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA(O.ID_ORDEM_COMPRA_GADO),
                                               PRO.NOME), 1, 100) PECUARISTA,
                               PR.DESCRICAO PROPRIEDADE,
                               TRIM(PR.ENDERECO || ' ' || PR.NUMERO) ENDERECO,
                               CI.DESCRICAO CIDADE,
                               L.DATA DATA_ABATE,
                               TO_CHAR(L.DATA_FIM, 'HH24:MI') HORA_FIM,
                               O.DATA_COMPRA,
                               O.ID_ORDEM_COMPRA_GADO,
                               IND.DESCRICAO MOEDA,
                               TO_CHAR(NVL(ZEMPO_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(O.ID_PROPRIEDADE_RURAL, O.CODIGO_EMPRESA, 'A'), 0)
                                       + NVL(ZEMPO_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(O.ID_PROPRIEDADE_RURAL, O.CODIGO_EMPRESA, 'T'), 0)) || ' Km' DISTANCIA,
                               L.NUMERO_LOTE,
                               L.SEQUENCIA SEQUENCIA_LOTE,
                               ZEMPO_PEC.PKG_LOTE_ABATE.CURRAIS(L.ID_LOTE_ABATE, 1) CURRAL
                          FROM ZEMPO_PEC.LOTE_ABATE L
                          JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
                          LEFT JOIN ZEMPO_VEN.ENTIDADE PRO ON PRO.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO
                          LEFT JOIN ZEMPO_VEN.ENTIDADE ASS ON ASS.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR
                          LEFT JOIN ZEMPO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL
                          LEFT JOIN ZEMPO_FIN.CEP CP ON CP.CEP = PR.CEP
                          LEFT JOIN ZEMPO_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE
                          LEFT JOIN ZEMPO_FIN.INDICE IND ON IND.CODIGO_INDICE = O.CODIGO_INDICE
                         WHERE )" ZEMPO_LOTES_H R"() LT
                  JOIN ZEMPO_PEC.CARCACA_PESAGEM C ON C.ID_LOTE_ABATE = LT.ID_LOTE_ABATE
                  JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO
                  LEFT JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CL
                    ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM
                  LEFT JOIN ZEMPO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA
                  LEFT JOIN ZEMPO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO) X) Y
 ORDER BY Y.SEQUENCIA_LOTE, Y.ID_LOTE_ABATE, Y.NUMERO_CARCACA)";

// The carcasses of the lots as the first summary counts them: one head of both halves, or with
// UTILIZA_DESCLASSIFICACAO_BANDA = 1 each half as half a head under its own typification and
// quality.
#define ZEMPO_METADES_H                                                                           \
    "SELECT C.ID_ESPECIE_GADO, C.ID_CLASSIFICACAO_PESAGEM, C.ID_TIPIFICACAO_GADO ID_TIPIFICACAO," \
    " C.ID_QUALIDADE_CARCACA ID_QUALIDADE,"                                                       \
    " CASE WHEN NVL(P.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1 THEN 0.5 ELSE 1 END QUANTIDADE,"     \
    " CASE WHEN NVL(P.UTILIZA_DESCLASSIFICACAO_BANDA, 0) = 1 THEN NVL(C.PESO1, 0)"                \
    " ELSE NVL(C.PESO1, 0) + NVL(C.PESO2, 0) END PESO"                                            \
    " FROM ZEMPO_PEC.LOTE_ABATE L"                                                                \
    " JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"      \
    " LEFT JOIN ZEMPO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA"                    \
    " JOIN ZEMPO_PEC.CARCACA_PESAGEM C ON C.ID_LOTE_ABATE = L.ID_LOTE_ABATE"                      \
    " WHERE " ZEMPO_LOTES_H                                                                       \
    " UNION ALL "                                                                                 \
    "SELECT C.ID_ESPECIE_GADO, C.ID_CLASSIFICACAO_PESAGEM,"                                       \
    " NVL(C.ID_TIPIFICACAO_GADO_B, C.ID_TIPIFICACAO_GADO),"                                       \
    " NVL(C.ID_QUALIDADE_CARCACA_B, C.ID_QUALIDADE_CARCACA), 0.5, NVL(C.PESO2, 0)"                \
    " FROM ZEMPO_PEC.LOTE_ABATE L"                                                                \
    " JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"      \
    " JOIN ZEMPO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA"                         \
    " JOIN ZEMPO_PEC.CARCACA_PESAGEM C ON C.ID_LOTE_ABATE = L.ID_LOTE_ABATE"                      \
    " WHERE P.UTILIZA_DESCLASSIFICACAO_BANDA = 1 AND " ZEMPO_LOTES_H

// Groups the rows of ZEMPO_METADES_H by species, class, typification and quality, then repeats
// species and grand totals on every row, where the footers read them. With the half-carcass
// parameter on, halves of 120 and 118 kg with different qualities give two lines of 0.5 head
// averaging 240 and 236, while the carcass as a whole adds 1 head and 238 kg to its species. A
// group holds at least half a head, so no average divides by zero. A company without a PARAMETROS
// row counts whole carcasses, as the second branch then returns nothing.
const char* const kSqlResumoRomaneioAbate =
    R"(SELECT Z.*,
       SUM(Z.QUANTIDADE) OVER (PARTITION BY Z.ID_ESPECIE_GADO) QUANTIDADE_ESPECIE,
       SUM(Z.PESO) OVER (PARTITION BY Z.ID_ESPECIE_GADO) PESO_ESPECIE,
       ROUND(SUM(Z.PESO) OVER (PARTITION BY Z.ID_ESPECIE_GADO) /
             SUM(Z.QUANTIDADE) OVER (PARTITION BY Z.ID_ESPECIE_GADO), 2) MEDIA_ESPECIE,
       SUM(Z.QUANTIDADE) OVER () QUANTIDADE_TOTAL,
       SUM(Z.PESO) OVER () PESO_TOTAL,
       ROUND(SUM(Z.PESO) OVER () / SUM(Z.QUANTIDADE) OVER (), 2) MEDIA_TOTAL
  FROM (SELECT B.ID_ESPECIE_GADO,
               E.DESCRICAO ESPECIE,
               )" ZEMPO_ORDEM_ESPECIE R"( ORDEM,
               B.ID_CLASSIFICACAO_PESAGEM,
               CL.DESCRICAO CLASSIFICACAO,
               CL.PESO_INICIAL,
               )" ZEMPO_PESO_FINAL R"( PESO_FINAL,
               T.SIGLA,
               T.DESCRICAO TIPIFICACAO,
               Q.DESCRICAO QUALIDADE,
               SUM(B.QUANTIDADE) QUANTIDADE,
               SUM(B.PESO) PESO,
               ROUND(SUM(B.PESO) / SUM(B.QUANTIDADE), 2) MEDIA
          FROM ()" ZEMPO_METADES_H R"() B
          JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = B.ID_ESPECIE_GADO
          LEFT JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CL
            ON CL.ID_CLASSIFICACAO_PESAGEM = B.ID_CLASSIFICACAO_PESAGEM
          LEFT JOIN ZEMPO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = B.ID_TIPIFICACAO
          LEFT JOIN ZEMPO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = B.ID_QUALIDADE
         GROUP BY B.ID_ESPECIE_GADO, E.DESCRICAO, B.ID_CLASSIFICACAO_PESAGEM, CL.DESCRICAO,
                  CL.PESO_INICIAL, CL.PESO_FINAL, B.ID_TIPIFICACAO, T.SIGLA, T.DESCRICAO,
                  B.ID_QUALIDADE, Q.DESCRICAO) Z
 ORDER BY Z.ORDEM, Z.ESPECIE, Z.ID_ESPECIE_GADO, Z.SIGLA, Z.PESO_INICIAL DESC, Z.QUALIDADE)";

// Counts by species alone, one head per carcass whatever the half-carcass parameter says. The
// totals still agree with the first summary, where a split carcass adds 0.5 + 0.5 head and both
// weights. A null weight counts as 0 kilos while its head still counts, which lowers the average.
const char* const kSqlResumoRomaneioAbate2 =
    R"(SELECT Z.*,
       SUM(Z.QUANTIDADE) OVER () QUANTIDADE_TOTAL,
       SUM(Z.PESO) OVER () PESO_TOTAL,
       ROUND(SUM(Z.PESO) OVER () / SUM(Z.QUANTIDADE) OVER (), 2) MEDIA_TOTAL
  FROM (SELECT C.ID_ESPECIE_GADO,
               E.DESCRICAO ESPECIE,
               )" ZEMPO_ORDEM_ESPECIE R"( ORDEM,
               COUNT(*) QUANTIDADE,
               SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) PESO,
               ROUND(SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) / COUNT(*), 2) MEDIA
          FROM ZEMPO_PEC.LOTE_ABATE L
          JOIN ZEMPO_PEC.CARCACA_PESAGEM C ON C.ID_LOTE_ABATE = L.ID_LOTE_ABATE
          JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO
         WHERE )" ZEMPO_LOTES_H R"(
         GROUP BY C.ID_ESPECIE_GADO, E.DESCRICAO) Z
 ORDER BY Z.ORDEM, Z.ESPECIE, Z.ID_ESPECIE_GADO)";

// ---------------------------------------------------------------- "LAYOUT_M"

// Kilos to arrobas as the report shows them.
#define ZEMPO_ARROBA(kg) "ROUND(TRUNC((" kg ") / 15, 4), 3)"

// Returns one row per carcass of one lot. NUMERO follows the weighing ids over the whole lot while
// the rows are sorted by species, so a species block may show 0001, 0003, 0004. PRIMEIRA_CABECA
// and ULTIMA_CABECA, the lowest and highest weighing ids, stand on every row for the queries that
// take them as parameters. Arrobas are converted from kilos at each level: 250 kg / 15 is cut to
// 16.6666 and rounded to 16.667. A total converted from summed kilos can therefore differ from the
// sum of the rounded lines.
const char* const kSqlLayoutM =
    R"(SELECT /*PRG# 3362*/ Y.*,
       MIN(Y.ID_CARCACA_PESAGEM) OVER () PRIMEIRA_CABECA,
       MAX(Y.ID_CARCACA_PESAGEM) OVER () ULTIMA_CABECA,
       SUM(Y.TOTAL) OVER () TOTAL_GERAL,
       )" ZEMPO_ARROBA("SUM(Y.TOTAL) OVER ()") R"( TOTAL_GERAL_ARROBA,
       )" ZEMPO_ARROBA("SUM(Y.TOTAL) OVER () / COUNT(*) OVER ()") R"( TOTAL_MEDIA_ARROBA,
       ROUND(TRUNC(SUM(Y.TOTAL) OVER () / COUNT(*) OVER (), 4), 3) TOTAL_GERAL_MEDIA,
       COUNT(*) OVER () QUANTIDADE_CABECA,
       COUNT(*) OVER (PARTITION BY Y.ID_ESPECIE_GADO) QTD_ANIMAL_ESP,
       SUM(Y.TOTAL) OVER (PARTITION BY Y.ID_ESPECIE_GADO) PESO_KG_ESP,
       ROUND(SUM(Y.TOTAL) OVER (PARTITION BY Y.ID_ESPECIE_GADO) /
             COUNT(*) OVER (PARTITION BY Y.ID_ESPECIE_GADO), 3) MEDIA_KG_ESP,
       )" ZEMPO_ARROBA("SUM(Y.TOTAL) OVER (PARTITION BY Y.ID_ESPECIE_GADO)") R"( PESO_ARROBA_ESP,
       )" ZEMPO_ARROBA(
        "SUM(Y.TOTAL) OVER (PARTITION BY Y.ID_ESPECIE_GADO) / COUNT(*) OVER (PARTITION BY "
        "Y.ID_ESPECIE_GADO)") R"( MEDIA_ARROBA_ESP
  FROM (SELECT LT.*,
               ROW_NUMBER() OVER (ORDER BY C.ID_CARCACA_PESAGEM) NUMERO,
               C.ID_CARCACA_PESAGEM,
               C.ID_ESPECIE_GADO,
               E.DESCRICAO DESCRICAO_ESPECIE,
               E.DESCRICAO || ' ' || CL.DESCRICAO PRODUTO,
               NVL(C.PESO1, 0) PESO,
               NVL(C.PESO2, 0) PESO2,
               NVL(C.PESO1, 0) + NVL(C.PESO2, 0) TOTAL,
               )" ZEMPO_ARROBA("NVL(C.PESO1, 0)") R"( PESO_ARROBA,
               )" ZEMPO_ARROBA("NVL(C.PESO2, 0)") R"( PESO_ARROBA2,
               )" ZEMPO_ARROBA("NVL(C.PESO1, 0) + NVL(C.PESO2, 0)") R"( TOTAL_ARROBA
          FROM (SELECT DISTINCT
                       L.ID_LOTE_ABATE,
                       L.NUMERO_LOTE,
                       L.OBSERVACOES,
                       CASE WHEN D.ID_DESTINO_ABATE IS NOT NULL THEN D.SIGLA || ' - ' || D.DESCRICAO END DESTINO,
                       SUBSTR(COALESCE(ZEMPO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE),
                                       ZEMPO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA(O.ID_ORDEM_COMPRA_GADO),
                                       PRO.NOME), 1, 100) PECUARISTA,
                       PR.DESCRICAO PROPRIEDADE,
                       TRIM(PR.ENDERECO || ' ' || PR.NUMERO) ENDERECO,
                       CI.DESCRICAO CIDADE,
                       CI.UF,
                       TO_CHAR(L.DATA_INICIO, 'DD/MM/YYYY') DATA_INICIO,
                       TO_CHAR(L.DATA_INICIO, 'HH24:MI') HORA_INICIO,
                       O.ID_ORDEM_COMPRA_GADO,
                       SUBSTR(ZEMPO_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(O.ID_ORDEM_COMPRA_GADO,
                                                                       O.ID_PROPRIEDADE_RURAL,
                                                                       L.ID_LOTE_ABATE), 1, 200) ESPECIES
                  FROM ZEMPO_PEC.LOTE_ABATE L
                  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
                  LEFT JOIN ZEMPO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE
                  LEFT JOIN ZEMPO_VEN.ENTIDADE PRO ON PRO.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO
                  LEFT JOIN ZEMPO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL
                  LEFT JOIN ZEMPO_FIN.CEP CP ON CP.CEP = PR.CEP
                  LEFT JOIN ZEMPO_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE
                 WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE) LT
          JOIN ZEMPO_PEC.CARCACA_PESAGEM C ON C.ID_LOTE_ABATE = LT.ID_LOTE_ABATE
          JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO
          LEFT JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CL
            ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM) Y
 ORDER BY Y.DESCRICAO_ESPECIE, Y.ID_ESPECIE_GADO, Y.ID_CARCACA_PESAGEM)";

// The lot's price lines of the order's weight type.
#define ZEMPO_PRECOS_M                                                                         \
    " FROM ZEMPO_PEC.LOTE_ABATE_PRECO P"                                                       \
    " JOIN ZEMPO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE"                        \
    " JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"   \
    " LEFT JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CL"                                            \
    "   ON CL.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM"                           \
    " LEFT JOIN ZEMPO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO" \
    " WHERE P.ID_LOTE_ABATE = :ID_LOTE_ABATE"                                                  \
    "   AND P.TIPO_PESO = CASE WHEN O.PESO_MORTO = 1 THEN 'M' ELSE 'V' END"

// An aggregate without GROUP BY returns one row in every case; for a lot without matching price
// lines its sums are null. The arrobas come from the summed kilos, not from rounded lines. Lines
// of the other weight type are left out, so a lot priced both dead and live is not counted twice.
const char* const kSqlTotalGeralClassi =
    "SELECT SUM(NVL(P.QUANTIDADE, 0)) QUANTIDADE, SUM(NVL(P.PESO, 0)) PESO, " ZEMPO_ARROBA(
        "SUM(NVL(P.PESO, 0))") " ARROBAS" ZEMPO_PRECOS_M;

// The value per species and price and the lot's total in money, what the settlement keeps: the
// lines in cents (VALOR_LINHA) add up to it.
const char* const kSqlAnimaisDetalhe =
    R"(SELECT Z.ID_ESPECIE_GADO, Z.VALOR_UNITARIO, Z.VALOR, Z.VALOR_LINHA, E.DESCRICAO ANIMAL,
       ROUND(SUM(Z.VALOR_EXATO) OVER (), 2) TOTAL_ROMANEIO
  FROM ()" ZEMPO_CENTAVOS_RATEADOS(
        R"(SELECT NVL(P.ID_ESPECIE_GADO_NOTA, CL.ID_ESPECIE_GADO) ID_ESPECIE_GADO,
                  P.VALOR_UNITARIO,
                  ROUND(SUM(NVL(P.PESO_LIQUIDO, 0) / 15 * NVL(P.VALOR_UNITARIO, 0)), 3) VALOR,
                  SUM(NVL(P.PESO_LIQUIDO, 0) / 15 * NVL(P.VALOR_UNITARIO, 0)) VALOR_EXATO
            )" ZEMPO_PRECOS_M R"(
              AND NVL(P.QUANTIDADE, 0) > 0
            GROUP BY NVL(P.ID_ESPECIE_GADO_NOTA, CL.ID_ESPECIE_GADO), P.VALOR_UNITARIO)",
        "VALOR_EXATO", "VALOR_LINHA", "", "R1.ID_ESPECIE_GADO, R1.VALOR_UNITARIO") R"() Z
  LEFT JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = Z.ID_ESPECIE_GADO
 ORDER BY E.DESCRICAO, Z.VALOR_UNITARIO)";

// Weighings whose typification goes to rendering, by weight class and species.
const char* const kSqlCondenados =
    R"(SELECT Z.*,
       SUM(Z.CABECAS) OVER () TOTAL_CABECAS,
       SUM(Z.PESO) OVER () TOTAL_PESO,
       )" ZEMPO_ARROBA("SUM(Z.PESO) OVER () / SUM(Z.CABECAS) OVER ()") R"( TOTAL_MEDIA_ARROBA
  FROM (SELECT E.DESCRICAO ESPECIE,
               CL.DESCRICAO CLASSIFICACAO,
               CL.PESO_INICIAL,
               COUNT(*) CABECAS,
               SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) PESO,
               )" ZEMPO_ARROBA("SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) / COUNT(*)") R"( MEDIA_ARROBA
          FROM ZEMPO_PEC.CARCACA_PESAGEM C
          JOIN ZEMPO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO
          JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO
          LEFT JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CL
            ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM
         WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE
           AND NVL(T.GRAXARIA, 0) = 1
         GROUP BY C.ID_CLASSIFICACAO_PESAGEM, CL.DESCRICAO, CL.PESO_INICIAL, C.ID_ESPECIE_GADO,
                  E.DESCRICAO) Z
 ORDER BY Z.PESO_INICIAL, Z.ESPECIE)";

// The weighings between the first and the last head and the lot's sanitary slaughters (one head
// each of the average weight).
#define ZEMPO_PESAGENS_M(especie)                                                   \
    "SELECT C.ID_ESPECIE_GADO, NVL(C.PESO1, 0) + NVL(C.PESO2, 0) PESO"              \
    " FROM ZEMPO_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE"      \
    " AND C.ID_CARCACA_PESAGEM BETWEEN :PRIMEIRA_CABECA AND :ULTIMA_CABECA" especie \
    " UNION ALL SELECT S.ID_ESPECIE_GADO, NVL(S.PESO_MEDIO, 0)"                     \
    " FROM ZEMPO_PEC.ABATE_SANITARIO S WHERE S.ID_LOTE_ABATE = :ID_LOTE_ABATE"

// Adds the sanitary slaughters to the weighings before grouping by species. UNION ALL is needed
// because UNION would merge two carcasses of the same species and weight into one. Ten weighings
// of 2,400 kg in all and one sanitary head of 240 kg give 11 heads, 2,640 kg, an average of 240 kg
// or 16 arrobas, and 176 arrobas in total. The first and last head limit the weighings alone; the
// sanitary heads of the lot all count.
const char* const kSqlTotalGeral =
    R"(SELECT X.ID_ESPECIE_GADO,
       E.DESCRICAO ESPECIE,
       SUM(X.PESO) TOTAL_ESPECIE,
       COUNT(*) CABECAS,
       ROUND(TRUNC(SUM(X.PESO) / COUNT(*), 4), 3) MEDIA,
       )" ZEMPO_ARROBA("SUM(X.PESO) / COUNT(*)") R"( MEDIA_ARROBA,
       )" ZEMPO_ARROBA("SUM(X.PESO)") R"( ARROBAS
  FROM ()" ZEMPO_PESAGENS_M("") R"() X
  JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = X.ID_ESPECIE_GADO
 GROUP BY X.ID_ESPECIE_GADO, E.DESCRICAO
 ORDER BY E.DESCRICAO)";

// "Total@" is the class's value in money; the class lines of all the lot's species add up to the
// lot's total, so the cents are shared over the whole lot before one species is taken.
const char* const kSqlClassificacao =
    R"(SELECT C."Classificação", C."Qtd", C."Peso", C."Média", C."Média@", C."Valor@", C."Total@"
  FROM ()" ZEMPO_CENTAVOS_RATEADOS(
        R"(SELECT CL.ID_ESPECIE_GADO,
                  P.ID_CLASSIFICACAO_PESAGEM,
                  CL.PESO_INICIAL,
                  CL.DESCRICAO "Classificação",
                  SUM(NVL(P.QUANTIDADE, 0)) "Qtd",
                  SUM(NVL(P.PESO, 0)) "Peso",
                  ROUND(SUM(NVL(P.PESO, 0)) / SUM(P.QUANTIDADE), 3) "Média",
                  )" ZEMPO_ARROBA("SUM(NVL(P.PESO, 0)) / SUM(P.QUANTIDADE)") R"( "Média@",
                  P.VALOR_UNITARIO "Valor@",
                  SUM(NVL(P.PESO_LIQUIDO, 0)) / 15 * NVL(P.VALOR_UNITARIO, 0) VALOR_EXATO
            )" ZEMPO_PRECOS_M R"(
              AND NVL(T.GRAXARIA, 0) = 0
              AND NVL(P.QUANTIDADE, 0) > 0
            GROUP BY CL.ID_ESPECIE_GADO, P.ID_CLASSIFICACAO_PESAGEM, CL.DESCRICAO, CL.PESO_INICIAL,
                     P.VALOR_UNITARIO)",
        "VALOR_EXATO", "\"Total@\"", "",
        "R1.ID_ESPECIE_GADO, R1.PESO_INICIAL, R1.ID_CLASSIFICACAO_PESAGEM, R1.\"Valor@\"") R"() C
 WHERE C.ID_ESPECIE_GADO = :ID_ESPECIE_GADO
 ORDER BY C.PESO_INICIAL, C."Valor@")";

// Half carcasses of the species between the first and the last head, half a head each under
// its own typification (or quality), and its sanitary slaughters, one head each.
#define ZEMPO_METADES_M(a, b, s)                                                       \
    "SELECT " a                                                                        \
    " CHAVE, 0.5 QUANTIDADE, NVL(C.PESO1, 0) PESO FROM ZEMPO_PEC.CARCACA_PESAGEM C"    \
    " WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE AND C.ID_ESPECIE_GADO = :ID_ESPECIE_GADO" \
    " AND C.ID_CARCACA_PESAGEM BETWEEN :PRIMEIRA_CABECA AND :ULTIMA_CABECA"            \
    " UNION ALL SELECT NVL(" b ", " a                                                  \
    "), 0.5, NVL(C.PESO2, 0) FROM ZEMPO_PEC.CARCACA_PESAGEM C"                         \
    " WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE AND C.ID_ESPECIE_GADO = :ID_ESPECIE_GADO" \
    " AND C.ID_CARCACA_PESAGEM BETWEEN :PRIMEIRA_CABECA AND :ULTIMA_CABECA"            \
    " UNION ALL SELECT " s                                                             \
    ", 1, NVL(S.PESO_MEDIO, 0) FROM ZEMPO_PEC.ABATE_SANITARIO S"                       \
    " WHERE S.ID_LOTE_ABATE = :ID_LOTE_ABATE AND S.ID_ESPECIE_GADO = :ID_ESPECIE_GADO"

// Splits every carcass into halves, regardless of the company parameter that governs the other
// report's summary. The second half goes under its own typification, or under the first half's
// when it has none, so an ordinary carcass adds 0.5 + 0.5 = 1 head to one line. Halves of 120 and
// 118 kg typified differently give 0.5 head and 120 kg on one line, 0.5 head and 118 kg on the
// other. Heads without a typification share one line with a null description, which the left join
// keeps.
const char* const kSqlTipificacao =
    R"(SELECT T.DESCRICAO "Tipificação", SUM(X.QUANTIDADE) "Qtd", SUM(X.PESO) "Peso"
  FROM ()" ZEMPO_METADES_M("C.ID_TIPIFICACAO_GADO", "C.ID_TIPIFICACAO_GADO_B",
                           "S.ID_TIPIFICACAO_GADO") R"() X
  LEFT JOIN ZEMPO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = X.CHAVE
 GROUP BY X.CHAVE, T.DESCRICAO
 ORDER BY T.DESCRICAO)";

// Counts halves the same way by quality and adds an average per whole head: a single half of 120
// kg is 120 / 0.5 = 240. The three key expressions handed to the macro have to name the same
// attribute for first half, second half and sanitary head, or one line would mix different kinds
// of key.
const char* const kSqlQualidade =
    R"(SELECT Q.DESCRICAO "Qualidade", SUM(X.QUANTIDADE) "Qtd", SUM(X.PESO) "Peso",
       ROUND(TRUNC(SUM(X.PESO), 4) / SUM(X.QUANTIDADE), 3) "Média"
  FROM ()" ZEMPO_METADES_M("C.ID_QUALIDADE_CARCACA", "C.ID_QUALIDADE_CARCACA_B",
                           "S.ID_QUALIDADE_CARCACA") R"() X
  LEFT JOIN ZEMPO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = X.CHAVE
 GROUP BY X.CHAVE, Q.DESCRICAO
 ORDER BY Q.DESCRICAO)";

// The header of every slaughter report: the logo and the title.
print::Image& cabecalhoRomaneio(print::Report& r, const std::string& titulo, double altura) {
    // The title box runs from 35 to 162, which centres it on 98.5, the middle of the 197 width,
    // with room for the logo on its left. The rule lies at 15, so altura has to be larger than
    // that.
    print::Band& cab = r.pageHeader();
    cab.setHeight(altura);
    print::Image& logo = cab.addImage("ppLogo", {0, 0, 30, 14});
    logo.setStretch(false);
    cab.addLabel("ppTitulo", {35, 3, kLarguraRL - 70, 8}, titulo)
        .setFont({13, true})
        .setAlignment(print::HAlign::Center);
    cab.addLine("ppLinhaCabecalho", {0, 15, kLarguraRL, 0});
    // The picture is still empty here. The caller keeps the reference and loads the logo in the
    // report's beforePrint.
    return logo;
}

}  // namespace

// ================================================================ "LAYOUT_H"

struct RelatorioRomaneioAbate::Dados {
    // The queries are declared before the report so that the report, which refers to them, is
    // destroyed first.
    std::unique_ptr<db::Query> romaneio, resumo, resumo2;
    print::Report relatorio{"rbRelatorioRomaneioAbate"};
};

RelatorioRomaneioAbate::RelatorioRomaneioAbate() : d(std::make_unique<Dados>()) {
    // The main data number the carcasses from 1 within each lot and derive the two half numbers
    // from that: carcass 3 shows halves 5 and 6. Lot totals are repeated on each row of the lot.
    // Carcasses are joined with an inner join, so a lot without weighings contributes no row at
    // all.
    Q_RomaneioAbate = CriaConsulta(d->romaneio, "Q_RomaneioAbate", kSqlRomaneioAbate);
    Q_RomaneioAbate->setCachedUpdates(true);
    Q_ResumoRomaneioAbate =
        CriaConsulta(d->resumo, "Q_ResumoRomaneioAbate", kSqlResumoRomaneioAbate);
    Q_ResumoRomaneioAbate2 =
        CriaConsulta(d->resumo2, "Q_ResumoRomaneioAbate2", kSqlResumoRomaneioAbate2);
    // Ties the summaries to the main query: whoever opens it gets both summaries opened for the
    // same lots, without a call of their own.
    Q_RomaneioAbate->afterOpen = [this](db::Query& q) { Q_RomaneioAbateAfterOpen(q); };

    print::Report& r = d->relatorio;
    r.setDocumentTitle("Romaneio de Abate");
    r.setDataPipeline(Q_RomaneioAbate);
    print::Image& logo = cabecalhoRomaneio(r, "Romaneio de Abate", 17);

    // ---- the lot's header, a page of its own for each lot
    print::Group& g = r.addGroup("ID_LOTE_ABATE");
    // The group breaks when the lot id changes from one row to the next, which works because the
    // query sorts by lot sequence and lot id before the carcass number. An order that loses this
    // sort would split a lot over several headers.
    g.setNewPage(true);
    print::Band& lote = g.header();
    lote.setHeight(36);
    relatorio::campo(lote, "Pecuarista", 0, 0, 130, "Pecuarista:", 24, "PECUARISTA");
    relatorio::campo(lote, "Propriedade", 0, 4.5, 130, "Propriedade:", 24, "PROPRIEDADE");
    relatorio::campo(lote, "Endereco", 0, 9, 130, "Endereço:", 24, "ENDERECO");
    relatorio::campo(lote, "Cidade", 0, 13.5, 90, "Cidade:", 24, "CIDADE");
    relatorio::campo(lote, "Distancia", 90, 13.5, 40, "Distância:", 16, "DISTANCIA");
    relatorio::campo(lote, "Moeda", 0, 18, 130, "Moeda:", 24, "MOEDA");
    relatorio::campo(lote, "Estabelecimento", 0, 22.5, 130, "Estabelecimento:", 24,
                     "ESTABELECIMENTO");
    relatorio::campo(lote, "Lote", 135, 0, 62, "Lote:", 24, "NUMERO_LOTE");
    relatorio::campo(lote, "OC", 135, 4.5, 62, "OC:", 24, "ID_ORDEM_COMPRA_GADO");
    relatorio::campo(lote, "DataAbate", 135, 9, 62, "Data de Abate:", 24, "DATA_ABATE",
                     "dd/mm/yyyy");
    // The count is the highest carcass number of the lot. As the numbering has no gaps, it equals
    // the number of carcass rows.
    relatorio::campo(lote, "Quantidade", 135, 13.5, 62, "Quantidade:", 24, "QUANTIDADE_CABECA");
    relatorio::campo(lote, "Curral", 135, 18, 62, "Curral:", 24, "CURRAL");
    relatorio::campo(lote, "HoraFim", 135, 22.5, 62, "Término:", 24, "HORA_FIM");
    // The column titles of the carcass lines.
    const std::vector<relatorio::Coluna> cols = {
        {"Categoria", "Categoria", "ESPÉCIE", 42, {}},
        {"CG", "CG", "SIGLA", 14, {}},
        {"Banda1", "Banda Um", "SEQBANDA1", 18, "0000", true},
        {"Peso1", "Kilos", "PESO", 22, kPesoRL, true},
        {"Banda2", "Banda Dois", "SEQBANDA2", 20, "0000", true},
        {"Peso2", "Kilos", "PESO2", 22, kPesoRL, true},
        {"Total", "Total", "TOTAL", 22, kPesoRL, true},
        {"Desde", "Desde", "PESO_INICIAL", 18, "##0.00", true},
        {"Ate", "Até", "PESO_FINAL", 18, "##0.00", true},
    };
    r.detail().setHeight(4);
    // The titles go into the lot's group header, at 30 below the lot's fields, and the matching
    // data fields into the detail band. One column list drives both, so titles and figures cannot
    // drift apart; the rule at 35 clears the titles, which end at 34.
    relatorio::colunas(lote, 30, r.detail(), cols);
    lote.addLine("ppLinhaTitulos", {0, 35, kLarguraRL, 0});

    // ---- the lot's totals
    print::Band& total = g.footer();
    // The footer adds nothing up itself. It prints the window sums that the query partitions by
    // lot, so the last row of a lot already holds the right totals.
    total.setHeight(8);
    total.addLine("ppLinhaTotal", {0, 1, kLarguraRL, 0});
    total.addLabel("ppRotuloTotal", {0, 2, 40, 4}, "TOTAL").setFont(relatorio::rotulo());
    auto soma = [&](const char* nome, double x, const char* campo) {
        total.addDBText(nome, {x, 2, 20.5, 4}, campo)
            .setDisplayFormat(kPesoRL)
            .setFont(relatorio::rotulo())
            .setAlignment(print::HAlign::Right);
    };
    // The x values are the left edges of the weight columns above: 42 + 14 + 18 = 74, then 74 + 22
    // + 20 = 116, then 116 + 22 = 138. The box width of 20.5 is the column's 22 less its 1.5 gap,
    // which lets the digits line up. A changed column width has to be carried over to these
    // numbers.
    soma("ppTotalPeso1", 74, "PESO_TOTAL1");
    soma("ppTotalPeso2", 116, "PESO_TOTAL2");
    soma("ppTotalGeral", 138, "TOTAL_GERAL");

    // ---- the summaries over every lot of the report
    print::Band& sum = r.summary();
    // The two summary queries group over the whole selection and not by lot, so an order with
    // three lots prints three lot sections and one summary.
    sum.setHeight(24);
    const std::vector<relatorio::Coluna> cols1 = {
        {"ResumoEspecie", "Espécie", "ESPECIE", 40, {}},
        {"ResumoClassificacao", "Classificação Kg", "CLASSIFICACAO", 40, {}},
        {"ResumoCG", "CG", "SIGLA", 14, {}},
        {"ResumoQualidade", "Qualidade", "QUALIDADE", 26, {}},
        {"ResumoQuantidade", "Quantidade", "QUANTIDADE", 24, kCabecasRL, true},
        {"ResumoPeso", "Peso", "PESO", 26, kPesoRL, true},
        {"ResumoMedia", "Média", "MEDIA", 24, kPesoRL, true},
    };
    print::Report& r1 =
        relatorio::subLista(sum, "ppResumo", {0, 2, kLarguraRL, 10}, Q_ResumoRomaneioAbate, cols1);
    r1.title().setHeight(6);
    r1.title().addLabel("ppTituloResumo", {0, 0, 120, 5}, "Resumo").setFont({9, true});
    // The summary query sorts by species order, name and id before anything else, which keeps the
    // rows of a species together. Sorting by weight class first would print several footers for
    // one species, each showing the full species total.
    print::Group& ge = r1.addGroup("ID_ESPECIE_GADO");
    print::Band& pe = ge.footer();
    pe.setHeight(5);
    pe.addLabel("ppRotuloTotalEspecie", {0, 0.5, 60, 4}, "Total").setFont(relatorio::rotulo());
    auto somaEspecie = [&](const char* nome, double x, double w, const char* campo,
                           const char* formato) {
        // Positions and widths repeat the Quantidade, Peso and Média columns: the columns before
        // them add up to 40 + 40 + 14 + 26 = 120, the next start at 144 and 170, and each box is
        // its column less 1.5. The grand total below uses the same numbers, so a resized column
        // has to be changed in three places.
        pe.addDBText(nome, {x, 0.5, w, 4}, campo)
            .setDisplayFormat(formato)
            .setFont(relatorio::rotulo())
            .setAlignment(print::HAlign::Right);
    };
    somaEspecie("ppQuantidadeEspecie", 120, 22.5, "QUANTIDADE_ESPECIE", kCabecasRL);
    somaEspecie("ppPesoEspecie", 144, 24.5, "PESO_ESPECIE", kPesoRL);
    somaEspecie("ppMediaEspecie", 170, 22.5, "MEDIA_ESPECIE", kPesoRL);
    print::Band& ts = r1.summary();
    ts.setHeight(12);
    ts.addLine("ppLinhaTotalGeral", {0, 0.5, kLarguraRL, 0});
    ts.addLabel("ppRotuloTotalGeral", {0, 1, 60, 4}, "Total Geral").setFont(relatorio::rotulo());
    // The grand totals are window sums without a partition, equal on every row, so this band can
    // read them from whichever row is current when it prints.
    ts.addDBText("ppQuantidadeTotal", {120, 1, 22.5, 4}, "QUANTIDADE_TOTAL")
        .setDisplayFormat(kCabecasRL)
        .setFont(relatorio::rotulo())
        .setAlignment(print::HAlign::Right);
    ts.addDBText("ppPesoTotal", {144, 1, 24.5, 4}, "PESO_TOTAL")
        .setDisplayFormat(kPesoRL)
        .setFont(relatorio::rotulo())
        .setAlignment(print::HAlign::Right);
    ts.addDBText("ppMediaTotal", {170, 1, 22.5, 4}, "MEDIA_TOTAL")
        .setDisplayFormat(kPesoRL)
        .setFont(relatorio::rotulo())
        .setAlignment(print::HAlign::Right);
    relatorio::campo(ts, "ResumoAnimais", 0, 6.5, 50, "Animais:", 16, "QUANTIDADE_TOTAL",
                     kCabecasRL);
    relatorio::campo(ts, "ResumoTotalKg", 55, 6.5, 55, "Total Kg:", 16, "PESO_TOTAL", kPesoRL);
    relatorio::campo(ts, "ResumoMediaKg", 115, 6.5, 55, "Média Kg:", 16, "MEDIA_TOTAL", kPesoRL);

    // Whole heads are printed with "0" here, since this query counts carcasses and never halves.
    relatorio::subLista(sum, "ppResumoEspecie", {0, 14, 120, 10}, Q_ResumoRomaneioAbate2,
                        {{"Especie2", "Espécie", "ESPECIE", 45, {}},
                         {"Quantidade2", "Quantidade", "QUANTIDADE", 22, "0", true},
                         {"Peso2Resumo", "Peso", "PESO", 28, kPesoRL, true},
                         {"Media2", "Média", "MEDIA", 25, kPesoRL, true}});

    relatorio::rodapeRomaneio(r, kLarguraRL, "Usuário: ");
    // The data and the session are read when the report prints, not when it is laid out. The
    // captured logo is a component of this same report, so the reference holds as long as the
    // handler does.
    r.beforePrint = [&logo](print::Report& rep) {
        // rbRelatorioRomaneioAbateBeforePrint and the header's logo.
        rep.component<print::Label>("ppUsuario").setText("Usuário: " + UsuarioBanco());
        CarregaLogotipoEmpresa(logo);
    };
}

// Defined in this file because Dados is complete only here, and the unique_ptr needs the full type
// to delete it.
RelatorioRomaneioAbate::~RelatorioRomaneioAbate() = default;

print::Report& RelatorioRomaneioAbate::rbRelatorioRomaneioAbate() {
    return d->relatorio;
}

// Prints one lot by its id. Returns false when the lot has no weighings; the queries stay open
// either way, as the afterOpen handler runs for an empty result too.
bool RelatorioRomaneioAbate::AbreLote(double idLoteAbate) {
    db::Query& q = *Q_RomaneioAbate;
    q.close();
    q.paramByName("ID_LOTE_ABATE").setAsFloat(idLoteAbate);
    // With a lot given, the first arm of ZEMPO_LOTES_H decides alone, so order and filter have no
    // effect. They are still set so that nothing remains from an earlier AbreOrdem, since the
    // summaries copy all three parameters.
    q.paramByName("ID_ORDEM_COMPRA_GADO").setValue(db::Value());
    q.paramByName("FILTRA_LOTE_ABATE").setAsFloat(0);
    q.open();
    return !q.isEmpty();
}

// Prints the lots of an order. With filtraLoteAbate 0 it takes them all; any other value keeps
// those listed under key 1 of ZEMPO.CLAUSULA_IN, so the caller has to fill that table first, and
// an empty list gives no rows and false.
bool RelatorioRomaneioAbate::AbreOrdem(double idOrdemCompraGado, int filtraLoteAbate) {
    db::Query& q = *Q_RomaneioAbate;
    q.close();
    // The lot must be null, not 0: the order arm of the selection applies only when :ID_LOTE_ABATE
    // IS NULL. A lot left over from an earlier AbreLote would print that lot instead of the order.
    q.paramByName("ID_LOTE_ABATE").setValue(db::Value());
    q.paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdemCompraGado);
    q.paramByName("FILTRA_LOTE_ABATE").setAsFloat(filtraLoteAbate);
    q.open();
    return !q.isEmpty();
}

// Runs on each open of the main query, so summaries of an earlier lot or order cannot appear under
// new data. It takes the parameters from the query itself and therefore serves AbreLote and
// AbreOrdem alike.
void RelatorioRomaneioAbate::Q_RomaneioAbateAfterOpen(db::Query& DataSet) {
    // The summaries take the main data's own lot selection.
    for (db::Query* q : {Q_ResumoRomaneioAbate, Q_ResumoRomaneioAbate2}) {
        q->close();
        // Copies the values as they are, nulls included, because a null lot is what selects by
        // order. A parameter added to ZEMPO_LOTES_H has to be added to this list too.
        for (const char* p : {"ID_LOTE_ABATE", "ID_ORDEM_COMPRA_GADO", "FILTRA_LOTE_ABATE"})
            q->paramByName(p).setValue(DataSet.paramByName(p).value());
        q->open();
    }
}

// ================================================================ "LAYOUT_M"

struct RelatorioLayoutM::Dados {
    // Eight queries feed one report. As in the other report, they come before it so that it is
    // destroyed while they still exist.
    std::unique_ptr<db::Query> layoutM, totalGeralClassi, animais, condenados, totalGeral,
        classificacao, tipificacao, qualidade;
    print::Report relatorio{"ppLayout_M"};
};

RelatorioLayoutM::RelatorioLayoutM() : d(std::make_unique<Dados>()) {
    Q_LayoutM = CriaConsulta(d->layoutM, "Q_LayoutM", kSqlLayoutM);
    Q_TotalGeral_Classi =
        CriaConsulta(d->totalGeralClassi, "Q_TotalGeral_Classi", kSqlTotalGeralClassi);
    // Values each species and price as net kilos / 15 x price: 3,000 kg at 210 give 42,000.
    // Sharing the cents matters because rounding line by line can miss the total: two lines of
    // 10.004 round to 10.00 each, while their sum of 20.008 rounds to 20.01. The species named on
    // the price line for the invoice comes before the species of the weight class.
    Q_Animais_Detalhe = CriaConsulta(d->animais, "Q_Animais_Detalhe", kSqlAnimaisDetalhe);
    // Takes the weighings whose typification has GRAXARIA = 1, judged by the carcass's first
    // typification, and counts each as a whole head. Its totals stand on each row, so an empty
    // result has no totals to read; Q_CondenadosAfterOpen covers that case.
    Q_Condenados = CriaConsulta(d->condenados, "Q_Condenados", kSqlCondenados);
    Q_TotalGeral = CriaConsulta(d->totalGeral, "Q_TotalGeral", kSqlTotalGeral);
    // Weights and averages here use PESO, while the money uses PESO_LIQUIDO. With 12 heads, 3,000
    // kg, 2,940 kg net and a price of 210 the line shows an average of 250 kg or 16.667 arrobas,
    // but a total of 2,940 / 15 x 210 = 41,160. Lines without heads are filtered out, which also
    // keeps the averages from dividing by zero, and lines that go to rendering are left out.
    Q_Classificacao = CriaConsulta(d->classificacao, "Q_Classificacao", kSqlClassificacao);
    Q_Tipificacao = CriaConsulta(d->tipificacao, "Q_Tipificacao", kSqlTipificacao);
    Q_Qualidade = CriaConsulta(d->qualidade, "Q_Qualidade", kSqlQualidade);
    // Opening the main query opens the lot's price totals, animal values and condemned weighings
    // through this handler.
    Q_LayoutM->afterOpen = [this](db::Query& q) { Q_LayoutMAfterOpen(q); };
    // Q_Condenados is opened by the handler above, so the two run one inside the other. This one
    // writes to labels created further down, which is in order because nothing opens before the
    // constructor has finished.
    Q_Condenados->afterOpen = [this](db::Query& q) { Q_CondenadosAfterOpen(q); };

    print::Report& r = d->relatorio;
    r.setDocumentTitle("Romaneio de Abate");
    r.setDataPipeline(Q_LayoutM);
    print::Image& logo = cabecalhoRomaneio(r, "Romaneio de Abate", 17);

    // ---- title: the lot
    print::Band& t = r.title();
    // The lot's columns and the head count are the same on every row of the main query, so the
    // title needs no query of its own.
    t.setHeight(32);
    relatorio::campo(t, "Pecuarista", 0, 0, 130, "Pecuarista:", 22, "PECUARISTA");
    relatorio::campo(t, "Propriedade", 0, 4.5, 130, "Propriedade:", 22, "PROPRIEDADE");
    relatorio::campo(t, "Cidade", 0, 9, 100, "Cidade:", 22, "CIDADE");
    // The lot's head count, a whole number.
    relatorio::campo(t, "Quantidade", 0, 13.5, 100, "Quantidade:", 22, "QUANTIDADE_CABECA", "0");
    relatorio::campo(t, "Especie", 0, 18, 130, "Espécie:", 22, "ESPECIES");
    relatorio::campo(t, "Destino", 0, 22.5, 130, "Destino:", 22, "DESTINO");
    relatorio::campo(t, "Observacoes", 0, 27, 197, "OBS:", 22, "OBSERVACOES");
    relatorio::campo(t, "Lote", 140, 0, 57, "Lote:", 14, "NUMERO_LOTE");
    relatorio::campo(t, "OC", 140, 4.5, 57, "OC:", 14, "ID_ORDEM_COMPRA_GADO");
    relatorio::campo(t, "UF", 140, 9, 57, "UF:", 14, "UF");
    relatorio::campo(t, "Data", 140, 13.5, 57, "Data:", 14, "DATA_INICIO");
    relatorio::campo(t, "Hora", 140, 18, 57, "Hora:", 14, "HORA_INICIO");

    // ---- per species: the carcass lines, the species' figures and its three summaries
    print::Group& g = r.addGroup("ID_ESPECIE_GADO");
    // The main query sorts by species name and id, so each species forms one block with one header
    // and one footer.
    print::Band& gh = g.header();
    gh.setHeight(11);
    gh.addDBText("ppGrupoEspecie", {0, 1, 120, 5}, "DESCRICAO_ESPECIE").setFont({9, true});
    const std::vector<relatorio::Coluna> cols = {
        {"Seq", "Seq", "NUMERO", 16, "0000"},
        {"Produto", "Produto", "PRODUTO", 62, {}},
        {"PesoA", "Peso A", "PESO", 25, kPesoRL, true},
        {"PesoB", "Peso B", "PESO2", 25, kPesoRL, true},
        {"PesoLiquido", "Peso Liquído", "TOTAL", 28, kPesoRL, true},
        {"PesoArroba", "Peso @", "TOTAL_ARROBA", 25, kArrobaRL, true},
    };
    r.detail().setHeight(4);
    // Titles go into the species header at 6.5, under the species name, and are repeated for each
    // species. The rule at 10.5 fits just inside the band's height of 11.
    relatorio::colunas(gh, 6.5, r.detail(), cols);
    gh.addLine("ppLinhaGrupo", {0, 10.5, kLarguraRL, 0});
    // The header prints ahead of the footer of its group, so the three summaries in the footer are
    // already open for the right species when their turn comes.
    gh.beforePrint = [this](print::Band&) { ppGroupHeaderBand2BeforePrint(); };

    print::Band& gf = g.footer();
    gf.setHeight(40);
    gf.addLine("ppLinhaEspecie", {0, 0.5, kLarguraRL, 0});
    // The species figures in this footer are window values partitioned by species and cover the
    // carcass lines above; the summaries below them run their own queries.
    relatorio::campo(gf, "QtdAnimais", 0, 1.5, 48, "Qtd. de Animais:", 26, "QTD_ANIMAL_ESP",
                     "0000");
    relatorio::campo(gf, "TotalKg", 50, 1.5, 46, "Total Kg:", 16, "PESO_KG_ESP", kPesoRL);
    relatorio::campo(gf, "TotalArroba", 98, 1.5, 44, "Total @:", 14, "PESO_ARROBA_ESP", kArrobaRL);
    relatorio::campo(gf, "MediaArroba", 0, 6, 60, "Média por cabeça @:", 32, "MEDIA_ARROBA_ESP",
                     kArrobaRL);
    // This average is in kilos, but the query rounds it to three decimals, hence the arroba
    // format.
    relatorio::campo(gf, "MediaKg", 62, 6, 50, "Média Kg:", 16, "MEDIA_KG_ESP", kArrobaRL);
    // The three lists share one row at y 12: 0 to 110, 112 to 157 and 158 to 197. The width given
    // to each equals the sum of its columns, 22 + 10 + 17 + 14 + 14 + 14 + 19 = 110 for the first,
    // so a wider column would run into its neighbour.
    auto resumo = [&](const char* nome, double x, double largura, db::Query* q,
                      const std::vector<relatorio::Coluna>& c) {
        relatorio::subLista(gf, nome, {x, 12, largura, 10}, q, c);
    };
    // The field names are the quoted aliases of the SQL, accents and "@" included, and have to
    // match letter for letter. Heads are whole here because they come from price lines and not
    // from halves.
    resumo("ppClassificacao", 0, 110, Q_Classificacao,
           {{"ClClassificacao", "Classificação", "Classificação", 22, {}},
            {"ClQtd", "Qtd", "Qtd", 10, "0", true},
            {"ClPeso", "Peso", "Peso", 17, kPesoRL, true},
            {"ClMedia", "Média", "Média", 14, "##0.000", true},
            {"ClMediaArroba", "Média@", "Média@", 14, "#0.000", true},
            {"ClValorArroba", "Valor@", "Valor@", 14, "#,##0.00", true},
            {"ClTotalArroba", "Total@", "Total@", 19, kPesoRL, true}});
    // Heads can be halves in this list and in the quality list, so both use the format that shows
    // a decimal when there is one.
    resumo("ppTipificacao", 112, 45, Q_Tipificacao,
           {{"TpDescricao", "Tipificação", "Tipificação", 20, {}},
            {"TpQtd", "Qtd", "Qtd", 10, kCabecasRL, true},
            {"TpPeso", "Peso", "Peso", 15, kPesoRL, true}});
    resumo("ppQualidade", 158, 39, Q_Qualidade,
           {{"QlDescricao", "Qualidade", "Qualidade", 14, {}},
            {"QlQtd", "Qtd", "Qtd", 9, kCabecasRL, true},
            {"QlMedia", "Média", "Média", 16, "##0.000", true}});

    // ---- the whole lot
    print::Band& sum = r.summary();
    sum.setHeight(60);
    // This list depends on Q_TotalGeral, which the afterOpen handler leaves alone; AbreTotalGeral
    // has to run before printing to fill it.
    print::Report& rtg =
        relatorio::subLista(sum, "ppTotalGeral", {0, 2, 130, 10}, Q_TotalGeral,
                            {{"TgEspecie", "Espécie", "ESPECIE", 30, {}},
                             {"TgCabecas", "Cabeças", "CABECAS", 16, kCabecasRL, true},
                             {"TgTotal", "Total Kg", "TOTAL_ESPECIE", 24, kPesoRL, true},
                             {"TgMedia", "Média", "MEDIA", 18, "##0.000", true},
                             {"TgMediaArroba", "Média@", "MEDIA_ARROBA", 18, "#0.000", true},
                             {"TgArrobas", "Total @", "ARROBAS", 24, kArrobaRL, true}});
    rtg.title().setHeight(5);
    rtg.title()
        .addLabel("ppRotuloTotalGeral", {0, 0, 40, 4}, "Total Geral:")
        .setFont(relatorio::rotulo());
    rtg.summary().setHeight(5);
    // TOTAL_GERAL and TOTAL_GERAL_ARROBA are columns of the main query, while the nested report
    // reads Q_TotalGeral. Each of the two fields is therefore pointed back to Q_LayoutM.
    relatorio::campo(rtg.summary(), "TotalGeralKg", 0, 0.5, 60, "Total Kg:", 16, "TOTAL_GERAL",
                     kPesoRL)
        .setDataPipeline(Q_LayoutM);
    relatorio::campo(rtg.summary(), "TotalGeralArroba", 62, 0.5, 60, "Total @:", 14,
                     "TOTAL_GERAL_ARROBA", kArrobaRL)
        .setDataPipeline(Q_LayoutM);

    print::Report& ran =
        relatorio::subLista(sum, "ppAnimais", {0, 16, 110, 10}, Q_Animais_Detalhe,
                            {{"AnAnimal", "Animal", "ANIMAL", 40, {}},
                             {"AnValorUnitario", "Valor@", "VALOR_UNITARIO", 24, "#,##0.00", true},
                             {"AnValor", "Valor T.", "VALOR_LINHA", 30, "#,##0.00", true}});
    // The three columns above add up to 40 + 24 + 30 = 94, less the 1.5 gap gives the 92.5 at
    // which the total field ends.
    ran.summary().setHeight(5);
    // The total ends where the lines' figures do.
    relatorio::campo(ran.summary(), "TotalRomaneio", 0, 0.5, 92.5, "Total Romaneio", 40,
                     "TOTAL_ROMANEIO", "#,##0.00")
        .setAlignment(print::HAlign::Right);

    print::Report& rcd =
        relatorio::subLista(sum, "ppCondenados", {0, 30, 130, 10}, Q_Condenados,
                            {{"CdClassificacao", "Classificação", "CLASSIFICACAO", 30, {}},
                             {"CdEspecie", "Espécie", "ESPECIE", 30, {}},
                             {"CdCabecas", "Cabeças", "CABECAS", 16, kCabecasRL, true},
                             {"CdPeso", "Peso", "PESO", 24, kPesoRL, true},
                             {"CdMediaArroba", "Média@", "MEDIA_ARROBA", 18, "#0.000", true}});
    rcd.title().setHeight(5);
    rcd.title()
        .addLabel("ppRotuloCondenados", {0, 0, 40, 4}, "Condenados")
        .setFont(relatorio::rotulo());
    // Hides the column titles alone when nothing was condemned. The "Condenados" title stays and
    // stands over the zero totals below.
    rcd.columnHeader().beforePrint = [this](print::Band& b) {
        b.setVisible(!Q_Condenados->isEmpty());
    };
    // The condemned totals: the data's, or "0" and "0,0" when there is none.
    print::Band& tc = sum;
    // Q_CondenadosAfterOpen finds this rule and the two total labels by name, so renaming one here
    // means changing it there.
    tc.addLine("ppLinhaCondenados", {0, 44, 130, 0});
    tc.addLabel("ppRotuloTotalCondenados", {0, 45, 34, 4}, "Total Condenados:")
        .setFont(relatorio::rotulo());
    // Plain labels and not data fields, because without condemned weighings there is no row to
    // read a total from. The texts given here are the ones that case shows.
    tc.addLabel("ppCondenadosCabecas", {76, 45, 14.5, 4}, "0")
        .setFont(relatorio::rotulo())
        .setAlignment(print::HAlign::Right);
    tc.addLabel("ppCondenadosPeso", {92, 45, 22.5, 4}, "0,0")
        .setFont(relatorio::rotulo())
        .setAlignment(print::HAlign::Right);

    relatorio::rodapeRomaneio(r, kLarguraRL, "Nome Usuário:");
    // The user's name replaces the footer's starting text at each print, so it is that of the
    // session that prints.
    r.beforePrint = [&logo](print::Report& rep) {
        // ppLayout_MBeforePrint.
        CarregaLogotipoEmpresa(logo);
        rep.component<print::Label>("ppUsuario").setText("Nome Usuário: " + UsuarioBanco());
    };
}

// Placed here for the same reason as in the other report: Dados has its full definition in this
// file alone.
RelatorioLayoutM::~RelatorioLayoutM() = default;

print::Report& RelatorioLayoutM::ppLayout_M() {
    return d->relatorio;
}

// Opens the lot and, through the handlers, its three dependent queries. Returns false when the lot
// has no weighings. The species summaries follow while printing, and the overall totals wait for
// AbreTotalGeral.
bool RelatorioLayoutM::AbreLote(double idLoteAbate) {
    Q_LayoutM->close();
    Q_LayoutM->paramByName("ID_LOTE_ABATE").setAsFloat(idLoteAbate);
    Q_LayoutM->open();
    return !Q_LayoutM->isEmpty();
}

// Needs Q_LayoutM open and on a row, since it takes the lot from its parameter and the head range
// from its fields. It has to be called again after each AbreLote; otherwise the list would still
// show the totals of the lot before.
void RelatorioLayoutM::AbreTotalGeral() {
    db::Query& q = *Q_TotalGeral;
    q.close();
    q.paramByName("ID_LOTE_ABATE").setValue(Q_LayoutM->paramByName("ID_LOTE_ABATE").value());
    // Lowest and highest weighing id of the lot, equal on every row, so the position of the main
    // query does not matter.
    q.paramByName("PRIMEIRA_CABECA").setValue(Q_LayoutM->fieldByName("PRIMEIRA_CABECA").value());
    q.paramByName("ULTIMA_CABECA").setValue(Q_LayoutM->fieldByName("ULTIMA_CABECA").value());
    q.open();
}

void RelatorioLayoutM::Q_LayoutMAfterOpen(db::Query& DataSet) {
    // Read from the parameter and not from a field, so it is also right when the lot returned no
    // rows.
    const db::Value lote = DataSet.paramByName("ID_LOTE_ABATE").value();
    // These three need nothing but the lot. Q_TotalGeral is not in the list because it also takes
    // the head range.
    for (db::Query* q : {Q_TotalGeral_Classi, Q_Animais_Detalhe, Q_Condenados}) {
        q->close();
        q->paramByName("ID_LOTE_ABATE").setValue(lote);
        q->open();
    }
}

// Runs once for each species header, so a lot with three species reopens the three summaries three
// times. Each run replaces the data of the species before, whose footer has been printed by then.
void RelatorioLayoutM::ppGroupHeaderBand2BeforePrint() {
    const db::Value lote = Q_LayoutM->paramByName("ID_LOTE_ABATE").value();
    // At this moment the main query stands on a row of the species whose header is printing, which
    // is where the summaries get their species from.
    const db::Value especie = Q_LayoutM->fieldByName("ID_ESPECIE_GADO").value();
    for (db::Query* q : {Q_Classificacao, Q_Tipificacao, Q_Qualidade}) {
        q->close();
        q->paramByName("ID_LOTE_ABATE").setValue(lote);
        q->paramByName("ID_ESPECIE_GADO").setValue(especie);
        // Q_Classificacao works on price lines and has no head range, so findParam finds nothing
        // there and the assignment is skipped. The other two queries take both limits.
        if (db::Param* p = q->findParam("PRIMEIRA_CABECA"))
            p->setValue(Q_LayoutM->fieldByName("PRIMEIRA_CABECA").value());
        if (db::Param* p = q->findParam("ULTIMA_CABECA"))
            p->setValue(Q_LayoutM->fieldByName("ULTIMA_CABECA").value());
        q->open();
    }
}

// Fills the condemned totals as soon as the data are open, so they are in place before the report
// prints.
void RelatorioLayoutM::Q_CondenadosAfterOpen(db::Query& DataSet) {
    print::Report& r = d->relatorio;
    const bool ha = !DataSet.isEmpty();
    auto& cabecas = r.component<print::Label>("ppCondenadosCabecas");
    auto& peso = r.component<print::Label>("ppCondenadosPeso");
    if (ha) {
        // The totals are repeated on every row, so the first row, where the query stands after
        // opening, is enough. A label has no display format of its own, so the number is turned
        // into text here with the formats of the list above it.
        cabecas.setText(
            db::formatFloat(kCabecasRL, DataSet.fieldByName("TOTAL_CABECAS").asFloat()));
        peso.setText(db::formatFloat(kPesoRL, DataSet.fieldByName("TOTAL_PESO").asFloat()));
    } else {
        // The zeros have to be written back, because the same report object can be opened for
        // another lot and would otherwise keep the figures of the last lot that had condemned
        // heads.
        cabecas.setText("0");
        peso.setText("0,0");
    }
    // The rule is switched on as well as off for the same reason: a lot without condemned heads
    // must not hide it for the next one.
    r.component("ppLinhaCondenados").setVisible(ha);
}

#undef ZEMPO_SEQUESTRADA
#undef ZEMPO_ORDEM_ESPECIE
#undef ZEMPO_PESO_FINAL
#undef ZEMPO_LOTES_H
#undef ZEMPO_METADES_H
#undef ZEMPO_ARROBA
#undef ZEMPO_PRECOS_M
#undef ZEMPO_PESAGENS_M
#undef ZEMPO_METADES_M

}  // namespace zempo
