/*
 * Supplies the queries of a cattle purchase order's settlement statement and builds the two
 * printed layouts that show their results. Both main queries start with one shared WITH chain,
 * which leads from the chosen lots and the order's terms, through the settlements divided among
 * lots, to the priced lines and the figures per lot. Layout A adds everything up into one
 * statement, while layout B prints a receipt per lot sequence or a single one for all. The layouts
 * find their data by column name, so an alias renamed in a query must be renamed in the builder
 * too. When lots are filtered, their ids must stand in ZEMPO.CLAUSULA_IN under CHAVE 1 before a
 * query is opened.
 */
#include "purchasing/RelatorioAcerto.h"

#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/print/report.h"
#include "purchasing/RateioCentavos.h"
#include "purchasing/RelatorioBandas.h"

namespace zempo::acerto {

namespace {

using relatorio::Coluna;
using relatorio::rotulo;
using relatorio::texto;

// Default picture of total(): two decimals and grouped thousands.
constexpr const char* kValor = "##,###,##0.00";
// The same picture as kValor under another name, so the weights can change format without touching
// the amounts.
constexpr const char* kPeso = "##,###,##0.00";
// Usable page width in the report's units. The column widths of layout A, of layout B and of
// kContas each add up to exactly 197, so widening one column means narrowing another.
constexpr double kLargura = 197;

// The lots of a statement.
#define ZEMPO_LOTES_ACERTO                                                               \
    "L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND (NVL(:FILTRA_LOTE_ABATE, 0) = 0" \
    " OR L.ID_LOTE_ABATE IN (SELECT K.NUMERO FROM ZEMPO.CLAUSULA_IN K WHERE K.CHAVE = 1))"

// A settlement's amount shared among its lots: the first lot takes the rounding remainder.
#define ZEMPO_PARTE(x)                                                           \
    "SUM(CASE WHEN AL.ID_LOTE_ABATE = A.PRIMEIRO_LOTE THEN A." x " - ROUND(A." x \
    " / A.LOTES, 2) * (A.LOTES - 1) ELSE ROUND(A." x " / A.LOTES, 2) END) " x

// The lot whose statement deducts a settlement's advance: the settlement's first lot (the one
// that takes the shares' remainders), or for a settlement without lots the order's first lot.
// The advance is deducted once however the settlement's lots are printed, lot by lot or
// together.
#define ZEMPO_LOTE_ADIANTAMENTO(a)                                                         \
    "NVL((SELECT MIN(X.ID_LOTE_ABATE) FROM ZEMPO_PEC.ACERTO_LOTE X WHERE X.ID_ACERTO = " a \
    ".ID_ACERTO), (SELECT MIN(X.ID_LOTE_ABATE) FROM ZEMPO_PEC.LOTE_ABATE X"                \
    " WHERE X.ID_ORDEM_COMPRA_GADO = " a ".ID_ORDEM_COMPRA_GADO))"

// An entry invoice's taxes of a kind.
#define ZEMPO_IMPOSTO(tipo)                                                      \
    "NVL((SELECT SUM(TE.IMPOSTO_CREDITADO) FROM ZEMPO_MAT.TRIBUTACAO_ENTRADA TE" \
    " WHERE TE.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA"              \
    " AND TE.CODIGO_TIPO_TRIBUTACAO = 1 AND TE.CODIGO_TIPO_IMPOSTO = " tipo "), 0)"

// The statements' common part: the lots, the order's terms, its live settlements shared among
// the lots, the bonuses, the priced lines with their totals, Funrural, bonuses and reference
// Fundepec and Fundeinfra, the figures per lot and the header. The header reads the further
// e-mail addresses of the order's rancher only, not those of every entity.
const char* const kCtes = R"(WITH LOTES AS (
  SELECT L.ID_LOTE_ABATE, L.NUMERO_LOTE, L.SEQUENCIA, L.DATA_INICIO, L.OBSERVACOES_ACERTO
    FROM ZEMPO_PEC.LOTE_ABATE L
   WHERE )" ZEMPO_LOTES_ACERTO R"(),
ORDEM AS (
  SELECT O.ID_ORDEM_COMPRA_GADO,
         NVL(O.FUNRURAL_LIVRE, 0) FUNRURAL_LIVRE,
         NVL(O.PARTICIPA_PROGRAMA_BONUS, 0) PARTICIPA_PROGRAMA_BONUS,
         CASE WHEN O.PESO_MORTO = 1 THEN 'M' ELSE 'V' END TIPO_PESO,
         CASE WHEN NVL(ZEMPO_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(O.CODIGO_EMPRESA), 'A')
                   IN ('A', '@') THEN 15 ELSE 1 END DIVISOR,
         NVL(PC.PROGRAMA_BONUS, 0) PROGRAMA_BONUS,
         NVL(PA.IMPRIME_INSS, 0) IMPRIME_INSS,
         NVL(PA.IMPR_FRETE_COMISS_DESPESA_GTA, 0) IMPRIME_GTA,
         NVL(PA.ALIQUOTA_FUNDEPEC, 0) ALIQUOTA_FUNDEPEC,
         NVL(PA.ALIQUOTA_FUNDEINFRA, 0) ALIQUOTA_FUNDEINFRA,
         NVL(PR.HABILITADO_UE, 0) PROPRIEDADE_UE,
         CI.UF UF_PROPRIEDADE,
         NVL(O.VALOR_COMISSAO, 0) VALOR_COMISSAO,
         NVL(O.VALOR_TOTAL_FRETE, 0) VALOR_FRETE
    FROM ZEMPO_PEC.ORDEM_COMPRA_GADO O
    LEFT JOIN ZEMPO_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = O.CODIGO_EMPRESA
    LEFT JOIN ZEMPO_PEC.PARAMETRO_ORDEM_COMPRA_GADO PC ON PC.CODIGO_EMPRESA = O.CODIGO_EMPRESA
    LEFT JOIN ZEMPO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL
    LEFT JOIN ZEMPO_FIN.CEP CP ON CP.CEP = PR.CEP
    LEFT JOIN ZEMPO_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE
   WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO),
ACERTOS AS (
  SELECT A.ID_ACERTO,
         NVL(A.VALOR_FUNRURAL, 0) FUNRURAL,
         NVL(A.VALOR_DESPESAS, 0) DESPESAS,
         NVL(A.VALOR_GTA, 0) GTA,
         NVL(A.VALOR_FUNDESA_CABECA, 0) FUNDESA_CABECA,
         NVL(NE.DESCONTO_TFSA, 0) TFSA,
         )" ZEMPO_IMPOSTO("5") R"( IRRF,
         )" ZEMPO_IMPOSTO("11") R"( CSLL,
         NVL((SELECT SUM(IT.VALOR_FUNDEPEC) FROM ZEMPO_MAT.ITEM_NOTA_ENTRADA IT
               WHERE IT.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA), 0) FUNDEPEC,
         NVL((SELECT SUM(IT.VALOR_FUNDEINFRA) FROM ZEMPO_MAT.ITEM_NOTA_ENTRADA IT
               WHERE IT.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA), 0) FUNDEINFRA,
         (SELECT COUNT(*) FROM ZEMPO_PEC.ACERTO_LOTE X WHERE X.ID_ACERTO = A.ID_ACERTO) LOTES,
         (SELECT MIN(X.ID_LOTE_ABATE) FROM ZEMPO_PEC.ACERTO_LOTE X WHERE X.ID_ACERTO = A.ID_ACERTO) PRIMEIRO_LOTE,
         NVL(A.VALOR_ADIANTAMENTO, 0) ADIANTAMENTO,
         )" ZEMPO_LOTE_ADIANTAMENTO("A") R"( LOTE_ADIANTAMENTO
    FROM ZEMPO_PEC.ACERTO A
    LEFT JOIN ZEMPO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA
   WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
     AND NVL(A.CANCELADO, 0) = 0),
POR_LOTE AS (
  SELECT AL.ID_LOTE_ABATE,
         COUNT(*) ACERTOS,
         MAX(A.FUNDESA_CABECA) FUNDESA_CABECA,
         )" ZEMPO_PARTE("FUNRURAL") R"(,
         )" ZEMPO_PARTE("DESPESAS") R"(,
         )" ZEMPO_PARTE("GTA") R"(,
         )" ZEMPO_PARTE("TFSA") R"(,
         )" ZEMPO_PARTE("IRRF") R"(,
         )" ZEMPO_PARTE("CSLL") R"(,
         )" ZEMPO_PARTE("FUNDEPEC") R"(,
         )" ZEMPO_PARTE("FUNDEINFRA") R"(
    FROM ACERTOS A
    JOIN ZEMPO_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = A.ID_ACERTO
   WHERE AL.ID_LOTE_ABATE IN (SELECT ID_LOTE_ABATE FROM LOTES)
   GROUP BY AL.ID_LOTE_ABATE),
ADIANTAMENTO_LOTE AS (
  SELECT A.LOTE_ADIANTAMENTO ID_LOTE_ABATE,
         SUM(A.ADIANTAMENTO) ADIANTAMENTO
    FROM ACERTOS A
   WHERE A.LOTE_ADIANTAMENTO IN (SELECT ID_LOTE_ABATE FROM LOTES)
   GROUP BY A.LOTE_ADIANTAMENTO),
BONUS AS (
  SELECT BL.ID_LOTE_ABATE,
         SUM(NVL(BP.BONUS_FIDELIDADE, 0)) FIDELIDADE,
         SUM(NVL(BP.BONUS_UE, 0)) UE,
         SUM(NVL(BP.BONUS_PESO, 0) + NVL(BP.BONUS_ACABAMENTO, 0) + NVL(BP.BONUS_IDADE, 0)) QUALIDADE
    FROM ZEMPO_PEC.BONUS_PECUARISTA BP
    JOIN ZEMPO_PEC.BONUS_PECUARISTA_LOTE BL ON BL.ID_BONUS_PECUARISTA = BP.ID_BONUS_PECUARISTA
   WHERE BL.ID_LOTE_ABATE IN (SELECT ID_LOTE_ABATE FROM LOTES)
   GROUP BY BL.ID_LOTE_ABATE),
LINHAS0 AS (
  SELECT P.ID_LOTE_ABATE,
         P.ID_LOTE_ABATE_PRECO,
         L.SEQUENCIA,
         L.NUMERO_LOTE,
         NVL(P.ID_ESPECIE_GADO_NOTA, CL.ID_ESPECIE_GADO) ID_ESPECIE_GADO,
         E.DESCRICAO ESPECIE,
         CL.DESCRICAO CLASSIFICACAO,
         CL.PESO_INICIAL,
         T.SIGLA,
         T.DESCRICAO TIPIFICACAO,
         Q.DESCRICAO QUALIDADE,
         I.DESCRICAO IDADE,
         NVL(P.QUANTIDADE_ACERTO, P.QUANTIDADE) QUANTIDADE,
         NVL(P.PESO, 0) PESO,
         NVL(P.PESO_LIQUIDO, 0) PESO_LIQUIDO,
         NVL(P.VALOR_UNITARIO, 0) VALOR_UNITARIO,
         NVL(P.PESO_LIQUIDO, 0) * NVL(P.VALOR_UNITARIO, 0) / O.DIVISOR TOTAL,
         O.FUNRURAL_LIVRE,
         O.IMPRIME_INSS,
         CASE WHEN O.PROGRAMA_BONUS = 1 AND O.PARTICIPA_PROGRAMA_BONUS = 1
              THEN NVL(B.FIDELIDADE, 0) ELSE 0 END PERC_FIDELIDADE,
         CASE WHEN O.PROGRAMA_BONUS = 1 AND O.PARTICIPA_PROGRAMA_BONUS = 1 AND O.PROPRIEDADE_UE = 1
              THEN NVL(B.UE, 0) ELSE 0 END PERC_UE,
         CASE WHEN O.PROGRAMA_BONUS = 1 AND O.PARTICIPA_PROGRAMA_BONUS = 1
              THEN NVL(B.QUALIDADE, 0) ELSE 0 END PERC_QUALIDADE,
         NVL((SELECT MAX(PC.VALOR) FROM ZEMPO_PEC.PAUTA_COMPRA_GADO PC
               WHERE PC.UF = O.UF_PROPRIEDADE
                 AND PC.ID_ESPECIE_GADO = NVL(P.ID_ESPECIE_GADO_NOTA, CL.ID_ESPECIE_GADO)), 0) PAUTA,
         O.ALIQUOTA_FUNDEPEC,
         O.ALIQUOTA_FUNDEINFRA
    FROM ZEMPO_PEC.LOTE_ABATE_PRECO P
    JOIN LOTES L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE
    CROSS JOIN ORDEM O
    LEFT JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CL ON CL.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM
    LEFT JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = NVL(P.ID_ESPECIE_GADO_NOTA, CL.ID_ESPECIE_GADO)
    LEFT JOIN ZEMPO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO
    LEFT JOIN ZEMPO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = P.ID_QUALIDADE_CARCACA
    LEFT JOIN ZEMPO_PEC.IDADE I ON I.ID_IDADE = P.ID_IDADE
    LEFT JOIN BONUS B ON B.ID_LOTE_ABATE = P.ID_LOTE_ABATE
   WHERE P.TIPO_PESO = O.TIPO_PESO
     AND NVL(P.QUANTIDADE, 0) > 0
     AND (NVL(T.GRAXARIA, 0) = 0 OR NVL(:GRAXARIA, 0) = 1)),
LINHAS1 AS (
  SELECT X.*,
         ROUND(X.TOTAL, 4) TOTAL4,
         CASE WHEN X.FUNRURAL_LIVRE = 1 THEN 0
              ELSE ROUND(X.TOTAL * NVL(:ALIQUOTA_FUNRURAL, 0) / 100, 2) END FUNRURAL,
         ROUND(X.QUANTIDADE * X.PAUTA * X.ALIQUOTA_FUNDEPEC / 100, 2) FUNDEPEC_PAUTA,
         ROUND(X.QUANTIDADE * X.PAUTA * X.ALIQUOTA_FUNDEINFRA / 100, 2) FUNDEINFRA_PAUTA
    FROM LINHAS0 X),
LINHAS AS (
  SELECT X.*,
         ROUND((X.TOTAL - CASE WHEN X.IMPRIME_INSS = 1 THEN X.FUNRURAL ELSE 0 END)
               * X.PERC_FIDELIDADE / 100, 2) BONUS_FIDELIDADE,
         ROUND((X.TOTAL - CASE WHEN X.IMPRIME_INSS = 1 THEN X.FUNRURAL ELSE 0 END)
               * X.PERC_UE / 100, 2) BONUS_UE,
         ROUND((X.TOTAL - CASE WHEN X.IMPRIME_INSS = 1 THEN X.FUNRURAL ELSE 0 END)
               * X.PERC_QUALIDADE / 100, 2) BONUS_QUALIDADE
    FROM LINHAS1 X),
FIG_LOTE AS (
  SELECT X.ID_LOTE_ABATE,
         X.SEQUENCIA,
         X.CABECAS,
         X.TOTAL_GERAL,
         X.PESO_LIQUIDO,
         X.BONUS_FIDELIDADE,
         X.BONUS_UE,
         X.BONUS_QUALIDADE,
         CASE WHEN NVL(A.ACERTOS, 0) > 0 THEN A.FUNRURAL ELSE X.FUNRURAL END FUNRURAL,
         X.CABECAS * NVL(A.FUNDESA_CABECA, 0) FUNDESA,
         CASE WHEN X.CABECAS * NVL(A.FUNDESA_CABECA, 0) > 0 THEN 0
              WHEN NVL(A.ACERTOS, 0) > 0 THEN A.FUNDEPEC ELSE X.FUNDEPEC END FUNDEPEC,
         CASE WHEN NVL(A.ACERTOS, 0) > 0 THEN A.FUNDEINFRA ELSE X.FUNDEINFRA END FUNDEINFRA,
         NVL(A.DESPESAS, 0) DESPESAS,
         NVL(A.GTA, 0) GTA,
         NVL(A.TFSA, 0) TFSA,
         NVL(A.IRRF, 0) IRRF,
         NVL(A.CSLL, 0) CSLL,
         NVL(AD.ADIANTAMENTO, 0) ADIANTAMENTO,
         CASE WHEN AD.ID_LOTE_ABATE IS NULL THEN 0 ELSE 1 END LOTE_ADIANTAMENTO
    FROM (SELECT ID_LOTE_ABATE, SEQUENCIA,
                 SUM(QUANTIDADE) CABECAS,
                 SUM(TOTAL4) TOTAL_GERAL,
                 SUM(PESO_LIQUIDO) PESO_LIQUIDO,
                 SUM(FUNRURAL) FUNRURAL,
                 SUM(FUNDEPEC_PAUTA) FUNDEPEC,
                 SUM(FUNDEINFRA_PAUTA) FUNDEINFRA,
                 SUM(BONUS_FIDELIDADE) BONUS_FIDELIDADE,
                 SUM(BONUS_UE) BONUS_UE,
                 SUM(BONUS_QUALIDADE) BONUS_QUALIDADE
            FROM LINHAS
           GROUP BY ID_LOTE_ABATE, SEQUENCIA) X
    LEFT JOIN POR_LOTE A ON A.ID_LOTE_ABATE = X.ID_LOTE_ABATE
    LEFT JOIN ADIANTAMENTO_LOTE AD ON AD.ID_LOTE_ABATE = X.ID_LOTE_ABATE),
CABECALHO AS (
  SELECT ASS.NOME ASSESSOR,
         PRO.NOME PECUARISTA,
         O.ID_ENTIDADE_PROPRIETARIO ID_PECUARISTA,
         PR.DESCRICAO PROPRIEDADE_RURAL,
         CI.DESCRICAO CIDADE,
         NVL(UF.DESCRICAO, CI.UF) NOMEUF,
         (SELECT TO_CHAR(MIN(L.DATA_INICIO), 'DD/MM/YYYY HH24:MI:SS') FROM LOTES L) DATA_INICIO,
         (SELECT LISTAGG(TO_CHAR(L.NUMERO_LOTE), ', ') WITHIN GROUP (ORDER BY L.SEQUENCIA, L.NUMERO_LOTE)
            FROM LOTES L) NUMERO_LOTE,
         IND.DESCRICAO DESCRICAO_MOEDA,
         O.DATA_ABATE,
         (SELECT LISTAGG(L.OBSERVACOES_ACERTO, ' ') WITHIN GROUP (ORDER BY L.SEQUENCIA, L.NUMERO_LOTE)
            FROM LOTES L) OBSERVACOES_ACERTO,
         EM.E_MAIL_COMPRADOR,
         REPLACE(CASE WHEN PRO.E_MAIL IS NOT NULL AND EE.LISTA IS NOT NULL
                      THEN PRO.E_MAIL || ';' || EE.LISTA
                      ELSE NVL(PRO.E_MAIL, EE.LISTA) END, ',', ';') E_MAIL_PECUARISTA,
         EM.NOME_FANTASIA NOME_FANTASIA_EMPRESA,
         CE.DESCRICAO CIDADE_EMPRESA,
         CE.UF UF_EMPRESA,
         O.CODIGO_EMPRESA
    FROM ZEMPO_PEC.ORDEM_COMPRA_GADO O
    LEFT JOIN ZEMPO_VEN.ENTIDADE ASS ON ASS.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR
    LEFT JOIN ZEMPO_VEN.ENTIDADE PRO ON PRO.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO
    LEFT JOIN (SELECT LISTAGG(EE.E_MAIL, ';') WITHIN GROUP (ORDER BY EE.ID_ENTIDADE_EMAIL) LISTA
                 FROM ZEMPO_PEC.ORDEM_COMPRA_GADO OE
                 JOIN ZEMPO_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = OE.ID_ENTIDADE_PROPRIETARIO
                WHERE OE.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
                  AND EE.TIPO = 'PE') EE ON 1 = 1
    LEFT JOIN ZEMPO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL
    LEFT JOIN ZEMPO_FIN.CEP CP ON CP.CEP = PR.CEP
    LEFT JOIN ZEMPO_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE
    LEFT JOIN ZEMPO_MAT.ESTADO UF ON UF.UF = CI.UF
    LEFT JOIN ZEMPO_FIN.INDICE IND ON IND.CODIGO_INDICE = O.CODIGO_INDICE
    LEFT JOIN ZEMPO_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = O.CODIGO_EMPRESA
    LEFT JOIN ZEMPO_FIN.CIDADE CE ON CE.ID_CIDADE = EM.CODIGO_CIDADE
   WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)
)";

// The advance typed in the dialog, which replaces the settlements' on the statement printed.
#define ZEMPO_INFORMA_ADTO "NVL(:INFORMA_ADTO, 0) = 1"

// Layout A: G holds the lines, equal ones of several lots merged; H and F are one row each, so
// every line repeats the header and the totals. The net amount is worked out here. For example, a
// total of 10,000.00 less expenses 100.00, advance 2,000.00 and Funrural 150.00 (IMPRIME_INSS 1)
// plus bonuses 50.00 gives 7,800.00; Fundepec 30.00 and Fundeinfra 20.00 then leave 7,750.00.
const char* const kSqlRelatorioA = R"(SELECT /*PRG# 3362*/ G.*, H.*, F.*,
       F.VALOR_FUNDEPEC + F.VALOR_FUNDESA VALOR_FUNDEPEC_FUNDESA,
       F.TOTAL_GERAL + F.BONUS_FIDELIDADE + F.BONUS_UE + F.BONUS_QUALIDADE TOTAL_COM_BONUS,
       ROUND(F.TOTAL_GERAL - F.DESPESAS - F.VALOR_ADIANTAMENTO
             - CASE WHEN F.IMPRIME_INSS = 1 THEN F.FUNRURAL_BASE ELSE 0 END
             - F.VALOR_IRRF - F.VALOR_CSLL
             + F.BONUS_FIDELIDADE + F.BONUS_UE + F.BONUS_QUALIDADE
             + F.VALOR_COMISSAO + F.VALOR_FRETE + F.VALOR_GTA - F.DESCONTO_TFSA, 2)
         - F.VALOR_FUNDEPEC - F.VALOR_FUNDESA - F.VALOR_FUNDEINFRA VALOR_TOTAL_GERAL
  FROM ()" ZEMPO_CENTAVOS_RATEADOS(
    R"(SELECT ESPECIE, ID_ESPECIE_GADO, CLASSIFICACAO, PESO_INICIAL, SIGLA, TIPIFICACAO,
                  QUALIDADE, IDADE, VALOR_UNITARIO,
                  SUM(QUANTIDADE) QUANTIDADE,
                  SUM(PESO) PESO,
                  SUM(PESO_LIQUIDO) PESO_LIQUIDO,
                  ROUND(SUM(PESO_LIQUIDO) / 15, 2) ARROBAS,
                  SUM(TOTAL4) TOTAL,
                  SUM(FUNRURAL) FUNRURAL_LINHA
             FROM LINHAS
            GROUP BY ESPECIE, ID_ESPECIE_GADO, CLASSIFICACAO, PESO_INICIAL, SIGLA, TIPIFICACAO,
                     QUALIDADE, IDADE, VALOR_UNITARIO)",
    "TOTAL", "TOTAL_LINHA", "",
    "R1.SIGLA DESC, R1.TIPIFICACAO DESC, R1.ESPECIE DESC, R1.CLASSIFICACAO, R1.QUALIDADE, "
    "R1.PESO_INICIAL, R1.IDADE, R1.VALOR_UNITARIO") R"() G
 CROSS JOIN CABECALHO H
 CROSS JOIN (SELECT SUM(X.TOTAL_GERAL) TOTAL_GERAL,
                    SUM(X.CABECAS) TOTAL_CABECAS,
                    SUM(X.PESO_LIQUIDO) TOTAL_PESO_LIQUIDO,
                    SUM(X.FUNRURAL) FUNRURAL_BASE,
                    SUM(X.FUNRURAL) + SUM(X.TFSA) VALOR_FUNRURAL,
                    SUM(X.TFSA) DESCONTO_TFSA,
                    SUM(X.FUNDESA) VALOR_FUNDESA,
                    CASE WHEN SUM(X.FUNDESA) > 0 THEN 0 ELSE SUM(X.FUNDEPEC) END VALOR_FUNDEPEC,
                    SUM(X.FUNDEINFRA) VALOR_FUNDEINFRA,
                    SUM(X.DESPESAS) DESPESAS,
                    SUM(X.IRRF) VALOR_IRRF,
                    SUM(X.CSLL) VALOR_CSLL,
                    SUM(X.BONUS_FIDELIDADE) BONUS_FIDELIDADE,
                    SUM(X.BONUS_UE) BONUS_UE,
                    SUM(X.BONUS_QUALIDADE) BONUS_QUALIDADE,
                    (SELECT MAX(PERC_FIDELIDADE) FROM LINHAS) PERC_BONUS_FIDELIDADE,
                    (SELECT MAX(PERC_UE) FROM LINHAS) PERC_BONUS_UE,
                    (SELECT MAX(PERC_QUALIDADE) FROM LINHAS) PERC_BONUS_QUALIDADE,
                    MAX(O.IMPRIME_INSS) IMPRIME_INSS,
                    CASE WHEN MAX(O.IMPRIME_GTA) = 1 THEN MAX(O.VALOR_COMISSAO) ELSE 0 END VALOR_COMISSAO,
                    CASE WHEN MAX(O.IMPRIME_GTA) = 1 THEN MAX(O.VALOR_FRETE) ELSE 0 END VALOR_FRETE,
                    CASE WHEN MAX(O.IMPRIME_GTA) = 1 THEN SUM(X.GTA) ELSE 0 END VALOR_GTA,
                    CASE WHEN )" ZEMPO_INFORMA_ADTO R"( THEN NVL(:ADIANTAMENTO, 0)
                         ELSE (SELECT NVL(SUM(AD.ADIANTAMENTO), 0) FROM ADIANTAMENTO_LOTE AD)
                    END VALOR_ADIANTAMENTO,
                    CASE WHEN SUM(X.PESO_LIQUIDO) > 0
                         THEN ROUND(SUM(X.TOTAL_GERAL) / SUM(X.PESO_LIQUIDO) * MAX(O.DIVISOR), 4)
                         END VALOR_UNITARIO_MEDIO
               FROM FIG_LOTE X
              CROSS JOIN ORDEM O) F
 ORDER BY G.SIGLA DESC, G.TIPIFICACAO DESC, G.ESPECIE DESC, G.CLASSIFICACAO, G.QUALIDADE)";

// Layout B: one row per priced line, grouped by receipt; each receipt's figures are those of
// its lots, the settlements' advances on the receipt of the lot that carries each, a typed
// advance on the first receipt that carries one (else on the first receipt).
const char* const kSqlRelatorioB = R"(SELECT /*PRG# 3362*/ Z.*,
       Z.TOTAL_VALOR - Z.FUNRURAL - Z.FUNDEPEC - Z.FUNDESA - Z.ADIANTAMENTO - Z.FUNDEINFRA VALOR_LIQUIDO
  FROM (SELECT R.*, H.*,
               GF.FUNRURAL, GF.FUNDEPEC, GF.FUNDESA, GF.FUNDEINFRA,
               GF.FUNDEPEC + GF.FUNDESA FUNDEPEC_FUNDESA,
               CASE WHEN )" ZEMPO_INFORMA_ADTO R"(
                    THEN CASE WHEN R.SEQUENCIA = (SELECT NVL(MIN(CASE WHEN X.LOTE_ADIANTAMENTO = 1
                                                                      THEN X.RECIBO END), MIN(X.RECIBO))
                                                    FROM (SELECT F.LOTE_ADIANTAMENTO,
                                                                 CASE WHEN NVL(:IMPRIME_RECIBO_UNICO, 0) = 1
                                                                      THEN 0 ELSE F.SEQUENCIA END RECIBO
                                                            FROM FIG_LOTE F) X)
                              THEN NVL(:ADIANTAMENTO, 0) ELSE 0 END
                    ELSE GF.ADIANTAMENTO END ADIANTAMENTO,
               SUM(R.VALOR_TOTAL) OVER (PARTITION BY R.SEQUENCIA) TOTAL_VALOR,
               SUM(R.QUANTIDADE) OVER (PARTITION BY R.SEQUENCIA) TOTAL_QUANTIDADE,
               SUM(R.PESO_LIQUIDO) OVER (PARTITION BY R.SEQUENCIA) TOTAL_PESO_LIQUIDO,
               ROUND(SUM(R.PESO_LIQUIDO) OVER (PARTITION BY R.SEQUENCIA)
                     / SUM(R.QUANTIDADE) OVER (PARTITION BY R.SEQUENCIA) / 15, 2) TOTAL_ARROBA,
               ROUND(SUM(R.VALOR_TOTAL) OVER (PARTITION BY R.SEQUENCIA)
                     / (SUM(R.PESO_LIQUIDO) OVER (PARTITION BY R.SEQUENCIA) / 15), 4) MEDIA_VALOR_UNITARIO
          FROM ()" ZEMPO_CENTAVOS_RATEADOS(
    R"(SELECT CASE WHEN NVL(:IMPRIME_RECIBO_UNICO, 0) = 1 THEN 0 ELSE LN.SEQUENCIA END SEQUENCIA,
                       CASE WHEN NVL(:IMPRIME_RECIBO_UNICO, 0) = 1 THEN TO_CHAR(LN.NUMERO_LOTE)
                            ELSE TO_CHAR(LN.NUMERO_LOTE) || ' / ' || TO_CHAR(LN.SEQUENCIA) END LOTE,
                       LN.ID_LOTE_ABATE,
                       LN.ID_LOTE_ABATE_PRECO,
                       LN.ESPECIE,
                       LN.CLASSIFICACAO,
                       LN.PESO_INICIAL,
                       LN.TIPIFICACAO,
                       LN.QUALIDADE,
                       LN.QUANTIDADE,
                       LN.IDADE,
                       LN.PESO_LIQUIDO,
                       ROUND(LN.PESO_LIQUIDO / 15, 2) ARROBA,
                       ROUND(LN.PESO_LIQUIDO / 15 / LN.QUANTIDADE, 2) ARROBA_MEDIA,
                       LN.VALOR_UNITARIO,
                       ROUND(LN.PESO_LIQUIDO / 15 * LN.VALOR_UNITARIO, 4) VALOR_TOTAL
                  FROM LINHAS LN)",
    "VALOR_TOTAL", "VALOR_TOTAL_LINHA", "PARTITION BY R1.SEQUENCIA",
    "R1.ID_LOTE_ABATE, R1.ESPECIE, R1.PESO_INICIAL, R1.TIPIFICACAO, R1.QUALIDADE, "
    "R1.ID_LOTE_ABATE_PRECO") R"() R
          JOIN (SELECT CASE WHEN NVL(:IMPRIME_RECIBO_UNICO, 0) = 1 THEN 0 ELSE X.SEQUENCIA END SEQUENCIA,
                       SUM(X.FUNRURAL) FUNRURAL,
                       CASE WHEN SUM(X.FUNDESA) > 0 THEN 0 ELSE SUM(X.FUNDEPEC) END FUNDEPEC,
                       SUM(X.FUNDESA) FUNDESA,
                       SUM(X.FUNDEINFRA) FUNDEINFRA,
                       SUM(X.ADIANTAMENTO) ADIANTAMENTO
                  FROM FIG_LOTE X
                 GROUP BY CASE WHEN NVL(:IMPRIME_RECIBO_UNICO, 0) = 1 THEN 0 ELSE X.SEQUENCIA END) GF
            ON GF.SEQUENCIA = R.SEQUENCIA
         CROSS JOIN CABECALHO H) Z
 ORDER BY Z.SEQUENCIA, Z.ID_LOTE_ABATE, Z.ESPECIE, Z.PESO_INICIAL, Z.TIPIFICACAO, Z.QUALIDADE)";

// The lots of one receipt of layout B.
#define ZEMPO_LOTES_RECIBO \
    ZEMPO_LOTES_ACERTO " AND (NVL(:IMPRIME_RECIBO_UNICO, 0) = 1 OR L.SEQUENCIA = :SEQUENCIA)"

}  // namespace

// Reaches the parameters through the order, so the caller needs only the order's id. The flags
// come back as 0 when null, but LAYOUT_ACERTO and the description texts can be null, and a company
// without a parameter row gives no row at all.
std::string SqlParametros() {
    return R"(SELECT P.CODIGO_EMPRESA,
       P.LAYOUT_ACERTO,
       NVL(P.DIGITA_FUNRURAL_ORDEM_COMPRA, 0) DIGITA_FUNRURAL_ORDEM_COMPRA,
       P.DESCRICAO_FUNRURAL,
       P.DESCRICAO_CAMPO_FUNDEPEC,
       P.DESCRICAO_CAMPO_FUNDEINFRA,
       NVL(P.IMPRIME_INSS, 0) IMPRIME_INSS,
       NVL(P.IMPR_FRETE_COMISS_DESPESA_GTA, 0) IMPR_FRETE_COMISS_DESPESA_GTA
  FROM ZEMPO_PEC.PARAMETROS P
  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.CODIGO_EMPRESA = P.CODIGO_EMPRESA
 WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)";
}

// The NVL calls cover null columns only. A company without a row in the table gives an empty
// result, which the caller has to treat as a case of its own.
std::string SqlParametroCompra() {
    return R"(SELECT CODIGO_EMPRESA,
       NVL(CONTA_BANCARIA_FAVORECIDO, 0) CONTA_BANCARIA_FAVORECIDO,
       NVL(PROGRAMA_BONUS, 0) PROGRAMA_BONUS
  FROM ZEMPO_PEC.PARAMETRO_ORDEM_COMPRA_GADO
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)";
}

// The first row is the text to use. With texts 3 (no subject), 7 and 9 (both with one) the order
// is 7, 9, 3. A process without any text gives no row, because the join is an inner one.
std::string SqlParametrosEmail() {
    // Notification process 8 is the settlement e-mail; of its texts, one with a subject first.
    return R"(SELECT P.REMETENTE_DEFAULT EMAIL_REMETENTE,
       A.ASSUNTO,
       A.NOME,
       A.MENSAGEM,
       P.ID_PROCESSO_NOTIFICACAO
  FROM ZEMPO.PROCESSO_NOTIFICACAO P
  JOIN ZEMPO.AUTO_TEXTO A ON A.ID_PROCESSO_NOTIFICACAO = P.ID_PROCESSO_NOTIFICACAO
 WHERE P.ID_PROCESSO_NOTIFICACAO = 8
 ORDER BY CASE WHEN A.ASSUNTO IS NULL THEN 1 ELSE 0 END, A.ID_AUTO_TEXTO)";
}

// An advance follows a single lot and is not divided. If a settlement covers lots 11 and 12 with
// an advance of 500.00, choosing lot 11 counts the whole 500.00 and choosing only lot 12 counts
// nothing.
std::string SqlAdiantamentoAcertos() {
    // The advances the statement of the chosen lots deducts: those of the settlements whose
    // advance falls on one of them (all of the order's without the lot filter).
    return R"(SELECT NVL(SUM(A.VALOR_ADIANTAMENTO), 0) ADIANTAMENTO
  FROM ZEMPO_PEC.ACERTO A
 WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
   AND A.CANCELADO = 0
   AND (NVL(:FILTRA_LOTE_ABATE, 0) = 0
        OR )" ZEMPO_LOTE_ADIANTAMENTO("A") R"( IN (SELECT K.NUMERO FROM ZEMPO.CLAUSULA_IN K
                                                      WHERE K.CHAVE = 1)))";
}

// Needs values for :ID_ORDEM_COMPRA_GADO, :FILTRA_LOTE_ABATE, :GRAXARIA, :ALIQUOTA_FUNRURAL,
// :INFORMA_ADTO and :ADIANTAMENTO. Apart from the order, a null counts as 0: no lot filter, no
// GRAXARIA typifications, no Funrural computed on the lines and no typed advance.
std::string SqlRelatorioA() {
    // In the shared part a settlement's amounts are divided by all its lots, printed or not, so a
    // lot shows the same share in any selection. For example, 100.00 over three lots gives 33.33
    // to each of the later two and 100.00 - 2 x 33.33 = 33.34 to the first, and the shares add up
    // to the settlement again.
    std::string s(kCtes);
    // Each line's value is net weight times unit price over DIVISOR, which is 15 when the company
    // buys by 'A' or '@' (also the default) and 1 otherwise. For example, 4,500.00 at 300.00 gives
    // 4,500 x 300 / 15 = 90,000.00. The lines are summed with four decimals.
    s += kSqlRelatorioA;
    return s;
}

// Takes the values of SqlRelatorioA plus :IMPRIME_RECIBO_UNICO. When that is 1 every line gets
// SEQUENCIA 0 and all lots fall into one receipt; otherwise the lot's own sequence separates them.
// Lines and figures are joined on this number, so both sides must derive it in the same way.
std::string SqlRelatorioB() {
    // A lot with at least one live settlement shows the Funrural, Fundepec and Fundeinfra of its
    // settlements. Without one they are estimated from the lines: the Funrural rate on the line's
    // value (1.5 on 90,000.00 gives 1,350.00), and the two funds on head count times the state's
    // reference price. An order with FUNRURAL_LIVRE 1 has no estimated Funrural.
    std::string s(kCtes);
    // A typed advance goes on one receipt only. With receipts 1, 2 and 3, where the lot that
    // carries a settlement's advance is in 2, a typed 1,000.00 is deducted on receipt 2 and the
    // others show 0; with no such lot it goes on receipt 1.
    s += kSqlRelatorioB;
    return s;
}

// Lots with the same due text are grouped, so the text prints once, placed by the lowest lot id
// that has it. If lots 5 and 7 share one text and lot 6 has another, the list has two entries,
// that of lot 5 first. Being an aggregate without grouping outside, it returns one row even
// without lots, then with a null VENCIMENTO.
std::string SqlAcertoFormaPagamento() {
    return R"(SELECT SUBSTR(LISTAGG(V.VENCIMENTO, ', ') WITHIN GROUP (ORDER BY V.PRIMEIRO), 1, 1000) VENCIMENTO
  FROM (SELECT ZEMPO_PEC.PKG_LOTE_ABATE.VENCIMENTO_ACERTO(L.ID_LOTE_ABATE) VENCIMENTO,
               MIN(L.ID_LOTE_ABATE) PRIMEIRO
          FROM ZEMPO_PEC.LOTE_ABATE L
         WHERE )" ZEMPO_LOTES_ACERTO R"(
         GROUP BY ZEMPO_PEC.PKG_LOTE_ABATE.VENCIMENTO_ACERTO(L.ID_LOTE_ABATE)) V
 WHERE V.VENCIMENTO IS NOT NULL)";
}

// One row per quality for a receipt; :SEQUENCIA is ignored when :IMPRIME_RECIBO_UNICO is 1. For
// example, 30 of 40 head with 9,000.00 net give 75 percent, a mean of 300.00 and 9,000 / 15 / 30 =
// 20.00 arrobas. Percentages are rounded to whole numbers one by one, so three equal qualities
// print 33 each and add up to 99. GRAXARIA typifications are left out here whatever :GRAXARIA
// says.
std::string SqlResumoQualidadeB() {
    return R"(SELECT Z.*,
       ROUND(Z.QUANTIDADE / SUM(Z.QUANTIDADE) OVER () * 100) PERCENTUAL,
       ROUND(Z.PESO_LIQUIDO / Z.QUANTIDADE, 2) MEDIA_PESO,
       ROUND(Z.PESO_LIQUIDO / 15 / Z.QUANTIDADE, 2) MEDIA_ARROBA
  FROM (SELECT Q.DESCRICAO QUALIDADE,
               SUM(NVL(P.QUANTIDADE_ACERTO, P.QUANTIDADE)) QUANTIDADE,
               SUM(NVL(P.PESO_LIQUIDO, 0)) PESO_LIQUIDO
          FROM ZEMPO_PEC.LOTE_ABATE_PRECO P
          JOIN ZEMPO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE
          JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
          LEFT JOIN ZEMPO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = P.ID_QUALIDADE_CARCACA
          LEFT JOIN ZEMPO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO
         WHERE )" ZEMPO_LOTES_RECIBO R"(
           AND P.TIPO_PESO = CASE WHEN O.PESO_MORTO = 1 THEN 'M' ELSE 'V' END
           AND NVL(P.QUANTIDADE, 0) > 0
           AND NVL(T.GRAXARIA, 0) = 0
         GROUP BY P.ID_QUALIDADE_CARCACA, Q.DESCRICAO) Z
 ORDER BY Z.QUALIDADE)";
}

// Counts weighings that have a slaughter registration. The inner joins leave out ages without any,
// so the count that divides is at least 1. A missing half weighs 0: carcasses of 140 + 142 and of
// 150 with no second half make 432, a mean of 216.00 and 432 / 15 / 2 = 14.40 arrobas.
std::string SqlResumoIdadeB() {
    return R"(SELECT I.DESCRICAO IDADE,
       I.MESES_INICIO,
       COUNT(R.ID_CARCACA_PESAGEM) QUANTIDADE,
       SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) PESO,
       ROUND(SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) / COUNT(R.ID_CARCACA_PESAGEM), 2) MEDIA_PESO,
       ROUND(SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) / 15 / COUNT(R.ID_CARCACA_PESAGEM), 2) MEDIA_ARROBA
  FROM ZEMPO_PEC.IDADE I
  JOIN ZEMPO_PEC.CARCACA_PESAGEM C ON C.ID_IDADE = I.ID_IDADE
  JOIN ZEMPO_PEC.REGISTRO_ABATE R ON R.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM
  JOIN ZEMPO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE
 WHERE )" ZEMPO_LOTES_RECIBO R"(
 GROUP BY I.ID_IDADE, I.DESCRICAO, I.MESES_INICIO
 ORDER BY I.MESES_INICIO, I.ID_IDADE)";
}

std::string SqlPesagemFeto() {
    // One lot, or with no lot the lots of the statement.
    return R"(SELECT F.PESO,
       F.TARA,
       NVL(F.PESO, 0) + NVL(F.TARA, 0) PESO_BRUTO,
       R.SEQUENCIA_ABATE,
       L.NUMERO_LOTE,
       E.CODIGO_ENTIDADE,
       R.DATA_ABATE
  FROM ZEMPO_PEC.PESAGEM_FETO F
  JOIN ZEMPO_PEC.REGISTRO_ABATE R ON R.ID_CARCACA_PESAGEM = F.ID_CARCACA_PESAGEM
  JOIN ZEMPO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE
  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
  LEFT JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO
 WHERE F.DATA_ESTORNO IS NULL
   AND (L.ID_LOTE_ABATE = :ID_LOTE_ABATE OR (:ID_LOTE_ABATE IS NULL AND )" ZEMPO_LOTES_ACERTO R"())
 ORDER BY L.SEQUENCIA, R.SEQUENCIA_ABATE, F.ID_PESAGEM_FETO)";
}

// The columns of a bank account as the statement lists it.
#define ZEMPO_CONTA                                                                         \
    "SELECT C.ID_CONTA_CORRENTE_ENTIDADE, C.CODIGO_BANCO, B.NOME DESCRICAO,"                \
    " TO_CHAR(C.CODIGO_BANCO) || ' - ' || B.NOME BANCO,"                                    \
    " C.AGENCIA || CASE WHEN C.DIGITO_AGENCIA IS NOT NULL THEN '-' || C.DIGITO_AGENCIA END" \
    " AGENCIA_DIGITO,"                                                                      \
    " C.CONTA || CASE WHEN C.DIGITO_CONTA IS NOT NULL THEN '-' || C.DIGITO_CONTA END"       \
    " CONTA_DIGITO,"                                                                        \
    " C.AGENCIA, C.DIGITO_AGENCIA, C.CONTA, C.DIGITO_CONTA,"                                \
    " CASE WHEN C.TIPO_CONTA = 1 THEN 'Corrente' ELSE 'Poupança' END TIPO_CONTA,"          \
    " NVL(C.NOME, E.NOME) FAVORECIDO, C.CNPJ_CPF_FAVORECIDO"

// All accounts of one entity. The outer joins keep an account whose bank or entity row is absent.
// Branch 1234 with digit 5 reads 1234-5, and without a digit just 1234, since Oracle adds nothing
// for a null. TIPO_CONTA 1 is 'Corrente' and anything else, null included, is 'Poupança'. The
// payee is the account's own name or, failing that, the entity's.
std::string SqlContasBancariasEntidade() {
    return ZEMPO_CONTA R"(
  FROM ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE C
  LEFT JOIN ZEMPO_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO
  LEFT JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE
 WHERE C.ID_ENTIDADE = :ID_ENTIDADE
 ORDER BY C.ID_CONTA_CORRENTE_ENTIDADE)";
}

// The accounts attached to the order, in the order of their link rows. It selects the same columns
// as SqlContasBancariasEntidade, so kContas can list the result of either; a column added for one
// belongs in the shared macro.
std::string SqlAcertoContasBancarias() {
    return ZEMPO_CONTA R"(
  FROM ZEMPO_PEC.ACERTO_CONTA_BANCARIA A
  JOIN ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE C ON C.ID_CONTA_CORRENTE_ENTIDADE = A.ID_CONTA_CORRENTE_ENTIDADE
  LEFT JOIN ZEMPO_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO
  LEFT JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE
 WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 ORDER BY A.ID_ACERTO_CONTA_BANCARIA)";
}

// The comparison is exact, so another spelling or case falls through to the last picture, which
// has no prefix and shows two to four decimals: 1234.5 prints with 50 after the separator,
// 1234.5678 in full. The prefixes are quoted so that their letters are printed and not read as
// format characters.
std::string FormatoMoeda(const std::string& descricaoMoeda) {
    if (descricaoMoeda == "DOLAR") return "\"USD \",#0.00##";
    // No decimals: the guarani is used without cents, so the amount is shown as a whole number.
    if (descricaoMoeda == "GUARANI") return "\"GS \",#0";
    return ",#0.00##";
}

// ================================================================ layouts

namespace {

// The header both layouts share: logo, title, the order and the rancher.
print::Image& cabecalho(print::Report& r) {
    // The labels beside the captions get neither text nor field here. Each is named "pp" plus its
    // key, such as ppOrdem or ppPecuarista, and stays blank until it is filled through that name.
    print::Band& cab = r.pageHeader();
    cab.setHeight(40);
    print::Image& logo = cab.addImage("ppLogo", {0, 0, 30, 14});
    logo.setStretch(false);
    cab.addLabel("ppTitulo", {35, 2, 127, 8}, "Relatório de Acerto")
        .setFont({13, true})
        .setAlignment(print::HAlign::Center);
    // Here w is the width of caption and value together and wl that of the caption alone. The
    // order number starts at 165 with a caption of 12, so its value starts at 177, is 20 wide and
    // ends at the page width of 197.
    auto rotuloTexto = [&](const std::string& nome, double x, double y, double w, double wl,
                           const std::string& legenda) {
        cab.addLabel("ppRotulo" + nome, {x, y, wl, 4}, legenda).setFont(rotulo());
        cab.addLabel("pp" + nome, {x + wl, y, w - wl, 4}).setFont(texto());
    };
    rotuloTexto("Ordem", 165, 2, 32, 12, "OC:");
    rotuloTexto("Assessor", 0, 16, 120, 22, "Assessor:");
    rotuloTexto("Pecuarista", 0, 20.5, 120, 22, "Pecuarista:");
    rotuloTexto("Propriedade", 0, 25, 120, 22, "Propriedade:");
    rotuloTexto("Cidade", 0, 29.5, 80, 22, "Cidade:");
    rotuloTexto("UF", 82, 29.5, 50, 8, "UF:");
    rotuloTexto("Lotes", 0, 34, 120, 22, "Lote(s):");
    rotuloTexto("Data", 135, 16, 62, 18, "Data:");
    rotuloTexto("Hora", 135, 20.5, 62, 18, "Hora:");
    rotuloTexto("Moeda", 135, 25, 62, 18, "Moneda:");
    cab.addLine("ppLinhaCabecalho", {0, 39, kLargura, 0});
    return logo;
}

void rodape(print::Report& r) {
    // The print time and the page count are system variables, worked out while printing. ppUsuario
    // is left without text, like the values in the header.
    print::Band& rod = r.pageFooter();
    rod.setHeight(6);
    rod.addLine("ppLinhaRodape", {0, 0, kLargura, 0});
    rod.addLabel("ppUsuario", {0, 1, 90, 4}).setFont(texto(7));
    rod.addLabel("ppRotuloEmissao", {100, 1, 14, 4}, "Emissão:").setFont(rotulo(7));
    rod.addSystemVariable("ppEmissao", {114, 1, 40, 4}, print::SystemVariable::PrintDateTime)
        .setFont(texto(7));
    rod.addSystemVariable("ppPagina", {160, 1, 37, 4}, print::SystemVariable::PageNofM)
        .setFont(texto(7))
        .setAlignment(print::HAlign::Right);
}

// A list of a sub-report: a title over its columns.
print::Report& lista(print::ComponentContainer& c, const std::string& nome, double y, double w,
                     db::Query* dados, const std::string& titulo, const std::vector<Coluna>& cols) {
    // An empty column list is allowed: the caller then places the fields on the returned
    // sub-report, as MontaRelatorioA does for the accounts in the header.
    print::Report& r = relatorio::subLista(c, nome, {0, y, w, 8}, dados, cols, 4.5);
    if (!titulo.empty()) {
        // The heading belongs to the sub-report's own title band, so it disappears together with
        // the list when there are no rows.
        r.title().setHeight(5);
        r.title().addLabel(nome + "Titulo", {0, 0.5, w, 4}, titulo).setFont(rotulo(8));
    }
    relatorio::escondeSemLinhas(r, dados);
    return r;
}

// A caption with its value on the right, one line of the statement's totals.
void total(print::ComponentContainer& c, const std::string& nome, double x, double y,
           const std::string& legenda, const std::string& dado,
           const std::string& formato = kValor) {
    // Caption and value take 40 and 30, so a line is 70 wide and whatever holds it needs at least
    // that. The two components are named "ppRotulo" and "pp" plus nome; nome must therefore be
    // unique within a report.
    c.addLabel("ppRotulo" + nome, {x, y, 40, 4}, legenda).setFont(rotulo());
    c.addDBText("pp" + nome, {x + 40, y, 30, 4}, dado)
        .setDisplayFormat(formato)
        .setFont(texto())
        .setAlignment(print::HAlign::Right);
}

// The fetus weighings of the statement's lots.
void fetos(print::ComponentContainer& c, const std::string& nome, const std::string& prefixo,
           double y, db::Query* dados) {
    // The prefix keeps the column components of the two layouts apart, "Ft" in A and "Fb" in B.
    // The fields are those of SqlPesagemFeto, and the columns take 104 of the 120 given to the
    // list.
    lista(c, nome, y, 120, dados, "Pesagem de Fetos",
          {{prefixo + "Seq", "Seq.", "SEQUENCIA_ABATE", 16, "000", true},
           {prefixo + "Lote", "Lote", "NUMERO_LOTE", 16, "0", true},
           {prefixo + "Peso", "Peso", "PESO", 24, kPeso, true},
           {prefixo + "Tara", "Tara", "TARA", 24, kPeso, true},
           {prefixo + "PesoBruto", "Peso Bruto", "PESO_BRUTO", 24, kPeso, true}});
}

// Columns of both account lists of layout A. CNPJ_CPF_FAVORECIDO_FORMATADO is not selected by the
// account queries; MontaRelatorioA adds it to them with campoCpfCnpj before building the lists,
// and that order has to stay.
const std::vector<Coluna> kContas = {
    {"CtBanco", "Banco", "BANCO", 50, {}},
    {"CtAgencia", "Agência", "AGENCIA", 16, {}},
    {"CtDVAgencia", "DV", "DIGITO_AGENCIA", 8, {}},
    {"CtConta", "Conta", "CONTA", 22, {}},
    {"CtDVConta", "DV", "DIGITO_CONTA", 8, {}},
    {"CtTipo", "Tipo", "TIPO_CONTA", 18, {}},
    {"CtFavorecido", "Favorecido", "FAVORECIDO", 45, {}},
    {"CtCnpjCpf", "CNPJ/CPF", "CNPJ_CPF_FAVORECIDO_FORMATADO", 30, {}},
};

}  // namespace

void MontaRelatorioA(print::Report& r, const DadosRelatorio& d) {
    r.setDocumentTitle("Relatório de Acerto");
    // Fields without a pipeline of their own read from this query; ppVencimento and the sub-lists
    // name theirs.
    r.setDataPipeline(d.relatorio);
    cabecalho(r);

    // The rancher's accounts in the header.
    print::Band& t = r.title();
    t.setHeight(10);
    print::Region& contasCab = t.addRegion("ppRegiaoContasCabecalho", {0, 0, kLargura, 9});
    // No columns are given because each account prints as one row of captioned fields, placed
    // below.
    print::Report& cc = lista(contasCab, "ppContasCabecalho", 0, kLargura, d.contasCabecalho,
                              "CONTAS BANCÁRIAS", {});
    // With the captions beside the values there are no column titles, so their band is closed up.
    cc.columnHeader().setHeight(0);
    cc.detail().setHeight(4);
    // The three fields share one row of the page width: 0 to 80, 82 to 122 and 124 to 197.
    relatorio::campo(cc.detail(), "CcBanco", 0, 0, 80, "Banco:", 14, "BANCO");
    relatorio::campo(cc.detail(), "CcAgencia", 82, 0, 40, "Agência:", 16, "AGENCIA_DIGITO");
    relatorio::campo(cc.detail(), "CcConta", 124, 0, 73, "Conta Corrente:", 26, "CONTA_DIGITO");

    // The priced lines.
    r.columnHeader().setHeight(5);
    r.detail().setHeight(4);
    // Titles and values are laid out from the same list, which keeps them in line. ARROBAS is the
    // net weight over 15 rounded to two decimals, so 305.50 shows 20.37, and it is rounded after
    // equal lines of different lots have been added together.
    relatorio::colunas(r.columnHeader(), 0, r.detail(),
                       {{"Especie", "Espécie", "ESPECIE", 22, {}},
                        {"Classificacao", "Classificação", "CLASSIFICACAO", 24, {}},
                        {"Tipificacao", "Tipificação", "TIPIFICACAO", 20, {}},
                        {"Qualidade", "Qualidade", "QUALIDADE", 18, {}},
                        {"Idade", "Idade", "IDADE", 17, {}},
                        {"Quantidade", "Cab.", "QUANTIDADE", 10, "0", true},
                        {"Peso", "Peso", "PESO", 18, kPeso, true},
                        {"PesoLiquido", "Peso Líq.", "PESO_LIQUIDO", 18, kPeso, true},
                        {"Arrobas", "@", "ARROBAS", 14, "#,##0.00", true},
                        {"ValorUnitario", "Valor Unit.", "VALOR_UNITARIO", 18, "#,##0.00", true},
                        // The lines in cents that add up to the statement's total.
                        {"Total", "Total", "TOTAL_LINHA", 18, kValor, true}});
    r.columnHeader().addLine("ppLinhaTitulos", {0, 4.8, kLargura, 0});

    // The statement's figures.
    print::Band& s = r.summary();
    // Must cover the account regions at the bottom, which start at 70 and are 10 high.
    s.setHeight(81);
    s.addLine("ppLinhaTotais", {0, 0.5, kLargura, 0});
    // Sum of the lines before any bonus or deduction.
    total(s, "TotalGeral", 0, 1.5, "Total", "TOTAL_GERAL");
    total(s, "Despesas", 0, 6, "Despesas", "DESPESAS");
    // Shows the Funrural plus the TFSA discount, so 150.00 and 10.00 print as 160.00. In the net
    // amount the two are handled apart: the TFSA always comes off, the Funrural only when
    // IMPRIME_INSS is 1.
    total(s, "Funrural", 0, 10.5, "Funrural", "VALOR_FUNRURAL");
    // Where the Funrural is not deducted its line is hidden, but the invoice's TFSA discount,
    // which the Funrural line carries, still is: it then prints on a line of its own there.
    total(s, "TFSA", 0, 10.5, "TFSA", "DESCONTO_TFSA");
    // One field for two charges that exclude each other. If the settlement has a Fundesa value per
    // head, for example 20 head at 1.50 = 30.00, that amount prints and Fundepec is set to 0;
    // otherwise the Fundepec prints.
    total(s, "Fundepec", 0, 15, "Fundepec", "VALOR_FUNDEPEC_FUNDESA");
    total(s, "Fundeinfra", 0, 19.5, "Fundeinfra", "VALOR_FUNDEINFRA");
    // With :INFORMA_ADTO 1 the typed amount replaces the settlements' advances altogether, and a
    // null typed amount counts as 0.
    total(s, "Adiantamento", 0, 24, "Adiantamentos", "VALOR_ADIANTAMENTO");
    total(s, "IRRF", 0, 28.5, "IRRF", "VALOR_IRRF");
    total(s, "CSLL", 0, 33, "CSLL", "VALOR_CSLL");
    // Total over net weight, times DIVISOR, with four decimals: 90,000.00 / 4,500.00 x 15 =
    // 300.0000. It is null, and so blank, when there is no net weight.
    relatorio::campo(s, "ValorUnitarioMedio", 0, 37.5, 70, "Valor Médio:", 40,
                     "VALOR_UNITARIO_MEDIO", "#,##0.0000")
        .setAlignment(print::HAlign::Right);
    // These three are added to the net amount, and the query gives 0 for each unless the company's
    // parameter prints them. GTA is the sum of the chosen lots' shares, whereas commission and
    // freight are the values held on the order and are not divided among lots.
    print::Region& gta = s.addRegion("ppRegiaoGTA", {76, 1.5, 70, 14});
    total(gta, "GTA", 0, 0, "Valor GTA", "VALOR_GTA");
    total(gta, "Comissao", 0, 4.5, "Valor Comissão", "VALOR_COMISSAO");
    total(gta, "Frete", 0, 9, "Valor Frete", "VALOR_FRETE");
    print::Region& bonus = s.addRegion("ppRegiaoBonus", {76, 16, 121, 20});
    // The percentage is the highest found on the lines, while the amount adds up bonuses rounded
    // line by line. Lots with different rates thus show one rate beside their joint amount, and
    // multiplying by the printed rate need not give it. The base is the line's value, less its
    // Funrural when IMPRIME_INSS is 1: 2 percent of 10,000.00 - 150.00 is 197.00.
    auto linhaBonus = [&](const std::string& nome, double y, const std::string& legenda,
                          const std::string& perc, const std::string& valor) {
        bonus.addLabel("ppRotulo" + nome, {0, y, 30, 4}, legenda).setFont(rotulo());
        bonus.addDBText("ppPerc" + nome, {30, y, 12, 4}, perc)
            .setDisplayFormat("#0.00")
            .setFont(texto())
            .setAlignment(print::HAlign::Right);
        bonus.addLabel("ppPct" + nome, {42.5, y, 4, 4}, "%").setFont(texto());
        bonus.addDBText("pp" + nome, {48, y, 22, 4}, valor)
            .setDisplayFormat(kValor)
            .setFont(texto())
            .setAlignment(print::HAlign::Right);
    };
    // All three bonuses need the company's program switched on and the order taking part in it.
    // This one also needs the rural property to be enabled for it (HABILITADO_UE 1); otherwise its
    // rate is 0.
    linhaBonus("BonusUE", 0, "Bônus U.E.", "PERC_BONUS_UE", "BONUS_UE");
    linhaBonus("BonusQualidade", 4.5, "Bônus Qualidade", "PERC_BONUS_QUALIDADE", "BONUS_QUALIDADE");
    linhaBonus("BonusFidelidade", 9, "Bônus Fidelidade", "PERC_BONUS_FIDELIDADE",
               "BONUS_FIDELIDADE");
    bonus.addLine("ppLinhaBonus", {0, 13.8, 70, 0});
    bonus.addLabel("ppRotuloTotalBonus", {0, 14.5, 40, 4}, "Total Geral").setFont(rotulo());
    // The total with the three bonuses and before any deduction, so it is not the amount payable,
    // which stands below as the net value.
    bonus.addDBText("ppTotalBonus", {40, 14.5, 30, 4}, "TOTAL_COM_BONUS")
        .setDisplayFormat(kValor)
        .setFont(texto())
        .setAlignment(print::HAlign::Right);
    s.addLine("ppLinhaLiquido", {0, 42.5, 146, 0});
    s.addLabel("ppRotuloValorTotalGeral", {0, 43.5, 40, 5}, "Valor Líquido").setFont(rotulo(9));
    // The query rounds to cents before it subtracts Fundepec, Fundesa and Fundeinfra. The picture
    // shows up to four decimals, so a third or fourth one coming from those charges would be
    // visible.
    s.addDBText("ppValorTotalGeral", {40, 43.5, 30, 5}, "VALOR_TOTAL_GERAL")
        .setDisplayFormat(",#0.00##")
        .setFont(rotulo(9))
        .setAlignment(print::HAlign::Right);
    s.addLabel("ppRotuloVencimento", {0, 49.5, 26, 4}, "Vencimento(s):").setFont(rotulo());
    // The due texts come from a separate query of one row, hence a pipeline other than the
    // report's.
    s.addDBText("ppVencimento", {26, 49.5, 171, 4}, "VENCIMENTO")
        .setDataPipeline(d.vencimentos)
        .setFont(texto());
    s.addLabel("ppRotuloObservacoes", {0, 54, 26, 4}, "Observações:").setFont(rotulo());
    // The remarks of the chosen lots joined with a blank, in the order of sequence and lot number.
    s.addDBMemo("ppObservacoes", {26, 54, 171, 4}, "OBSERVACOES_ACERTO").setFont(texto());
    fetos(s, "ppPesagemFeto", "Ft", 60, d.feto);
    // The payees' taxpayer numbers print masked.
    for (db::Query* contas : {d.contasAcerto, d.todasContas})
        if (contas)
            relatorio::campoCpfCnpj(*contas, "CNPJ_CPF_FAVORECIDO",
                                    "CNPJ_CPF_FAVORECIDO_FORMATADO");
    // This region and the next take the same rectangle, so with both visible the two lists would
    // print over each other.
    print::Region& ca = s.addRegion("ppRegiaoContasAcerto", {0, 70, kLargura, 10});
    lista(ca, "ppContasAcerto", 0, kLargura, d.contasAcerto, "Contas Bancárias:", kContas);
    // Only one of the two lists shows, in the same place.
    print::Region& ct = s.addRegion("ppRegiaoTodasContas", {0, 70, kLargura, 10});
    lista(ct, "ppTodasContas", 0, kLargura, d.todasContas, "Contas Bancárias:", kContas);
    rodape(r);
}

void MontaRelatorioB(print::Report& r, const DadosRelatorio& d) {
    r.setDocumentTitle("Relatório de Acerto");
    // The rows must arrive sorted by SEQUENCIA, as SqlRelatorioB leaves them. The group below
    // breaks whenever that value changes, so unsorted rows would split a receipt into several.
    r.setDataPipeline(d.relatorio);
    cabecalho(r);

    print::Group& g = r.addGroup("SEQUENCIA");
    // Each receipt starts on its own page. For a single receipt all rows carry SEQUENCIA 0 and
    // there is one group.
    g.setNewPage(true);
    print::Band& gh = g.header();
    gh.setHeight(12);
    // Lot 120 with sequence 2 reads "120 / 2"; on a single receipt the field holds the lot number
    // alone.
    relatorio::campo(gh, "LoteB", 0, 0.5, 80, "Lote:", 12, "LOTE");
    r.detail().setHeight(4);
    // The titles go in the group header, at height 6 below the lot, so each receipt repeats them.
    // ARROBA_MEDIA is arrobas per head: 4,500.00 net for 15 head gives 4,500 / 15 / 15 = 20.00.
    relatorio::colunas(gh, 6, r.detail(),
                       {{"EspecieB", "Espécie", "ESPECIE", 20, {}},
                        {"ClassificacaoB", "Classificação", "CLASSIFICACAO", 22, {}},
                        {"TipificacaoB", "Tipificação", "TIPIFICACAO", 19, {}},
                        {"QualidadeB", "Qualidade", "QUALIDADE", 17, {}},
                        {"QuantidadeB", "Cab.", "QUANTIDADE", 9, "0", true},
                        {"IdadeB", "Idade", "IDADE", 17, {}},
                        {"PesoLiquidoB", "Peso Líquido", "PESO_LIQUIDO", 20, kPeso, true},
                        {"ArrobaB", "@", "ARROBA", 14, "#,##0.00", true},
                        {"ArrobaMediaB", "@ Média", "ARROBA_MEDIA", 15, "#,##0.00", true},
                        {"ValorUnitarioB", "Valor Unit.", "VALOR_UNITARIO", 18, "#,##0.00", true},
                        {"ValorTotalB", "Valor Total", "VALOR_TOTAL_LINHA", 26, kValor, true}});
    gh.addLine("ppLinhaTitulosB", {0, 10.8, kLargura, 0});

    // The query computes these figures per SEQUENCIA and repeats them on each of the receipt's
    // rows, so the footer can read them from the row at hand.
    print::Band& gf = g.footer();
    gf.setHeight(58);
    gf.addLine("ppLinhaTotaisB", {0, 0.5, kLargura, 0});
    total(gf, "TotalValorB", 0, 1.5, "Total", "TOTAL_VALOR");
    total(gf, "FunruralB", 0, 6, "Funrural", "FUNRURAL");
    // The choice between Fundepec and Fundesa is made for the receipt as a whole: if one of its
    // lots has a Fundesa amount, the Fundepec of the others is not charged either.
    total(gf, "FundepecB", 0, 10.5, "Fundepec", "FUNDEPEC_FUNDESA");
    total(gf, "FundeinfraB", 0, 15, "Fundeinfra", "FUNDEINFRA");
    total(gf, "AdiantamentoB", 0, 19.5, "Adiantamento", "ADIANTAMENTO");
    // For example, a total of 90,000.00 less Funrural 1,350.00, Fundesa 300.00 and an advance of
    // 5,000.00 leaves 83,350.00. Unlike layout A, this one does not work bonuses, expenses,
    // commission or freight into the net value.
    total(gf, "ValorLiquidoB", 0, 24, "Valor Líquido", "VALOR_LIQUIDO");
    // Head counts take the picture "0" in place of the default with two decimals.
    total(gf, "QuantidadeTotalB", 100, 1.5, "Cabeças", "TOTAL_QUANTIDADE", "0");
    total(gf, "PesoTotalB", 100, 6, "Peso Líquido", "TOTAL_PESO_LIQUIDO", kPeso);
    // Despite its name the field is an average, the receipt's arrobas per head, as the caption
    // says.
    total(gf, "TotalArrobaB", 100, 10.5, "@ Média", "TOTAL_ARROBA", "#,##0.00");
    // Value per arroba over the whole receipt: 90,000.00 / (4,500.00 / 15) = 300.0000.
    total(gf, "MediaValorB", 100, 15, "Valor Médio", "MEDIA_VALOR_UNITARIO", "#,##0.0000");
    // Printed once per receipt, while SqlResumoQualidadeB picks the receipt through :SEQUENCIA.
    // Its query therefore has to be open for the sequence of the footer being printed, except on a
    // single receipt, where the value is ignored.
    lista(gf, "ppResumoQualidade", 30, 120, d.qualidade, "Resumo por Qualidade",
          {{"RqQualidade", "Qualidade", "QUALIDADE", 34, {}},
           {"RqQuantidade", "Cab.", "QUANTIDADE", 14, "0", true},
           {"RqPercentual", "%", "PERCENTUAL", 12, "0", true},
           {"RqPeso", "Peso", "PESO_LIQUIDO", 22, kPeso, true},
           {"RqMediaPeso", "Média Kg", "MEDIA_PESO", 18, "#,##0.00", true},
           {"RqMediaArroba", "Média @", "MEDIA_ARROBA", 18, "#,##0.00", true}});
    // Placed below the quality list, which starts at 30. Both hide when they have no rows, but
    // each keeps its own position in the footer.
    fetos(gf, "ppPesagemFetoB", "Fb", 44, d.feto);

    // The summary prints once after the last receipt, whereas the quality list is repeated in each
    // group footer.
    print::Band& s = r.summary();
    s.setHeight(14);
    lista(s, "ppResumoIdade", 2, 140, d.idade, "Resumo por Idade",
          {{"RiIdade", "Idade", "IDADE", 40, {}},
           {"RiQuantidade", "Cab.", "QUANTIDADE", 16, "0", true},
           {"RiPeso", "Peso", "PESO", 28, kPeso, true},
           {"RiMediaPeso", "Média Kg", "MEDIA_PESO", 26, "#,##0.00", true},
           {"RiMediaArroba", "Média @", "MEDIA_ARROBA", 26, "#,##0.00", true}});
    rodape(r);
}

#undef ZEMPO_LOTES_ACERTO
#undef ZEMPO_PARTE
#undef ZEMPO_IMPOSTO
#undef ZEMPO_INFORMA_ADTO
#undef ZEMPO_LOTE_ADIANTAMENTO
#undef ZEMPO_LOTES_RECIBO
#undef ZEMPO_CONTA

}  // namespace zempo::acerto
