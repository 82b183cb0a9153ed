/*
 * Prints the weighing list of one slaughter lot and shows it in the preview. The constructor
 * creates four queries that share the parameter ID_LOTE_ABATE and lays out the whole report once,
 * without opening any data. AbreDados then points the queries at a lot and opens them, which has
 * to happen before the report is printed; visualizarRomaneio does both steps itself. QRelatorio
 * drives the detail band with one line per slaughter record, and the lot's heading and totals
 * repeat in each of its rows, so header, title and weights block read them from there. The other
 * three queries feed the sub-lists of the summary band. Logo, user and negotiation captions are
 * filled in by print events, because they are not known when the layout is built.
 */
#include "purchasing/OrdemCompraDetalheRomaneioAbate.h"

#include <string>
#include <vector>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/Logotipo.h"
#include "forms/base/Preview.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/print/report.h"
#include "platform/ui/modal.h"
#include "platform/ui/translation.h"
#include "purchasing/RelatorioBandas.h"

namespace zempo {

namespace {

// Shared by weights and money amounts. The yields and the loss percentage do not use it, since the
// query already returns them as text.
constexpr const char* kPesoN = "##,###,##0.00";
// Width that every band is laid out against. The ten columns of the main list add up to exactly
// 197 (8+14+11+25+23+20+21+14+22+39), and so do the eleven of the negotiation, so widening one
// column means narrowing another.
constexpr double kLarguraN = 197;

// A percentage as the list prints it: two decimals and " %".
#define ZEMPO_PERCENTUAL(valor, base)                             \
    "CASE WHEN " base " > 0 THEN TO_CHAR(ROUND(" valor " / " base \
    " * 100, 2), 'FM999990D00') || ' %' END"

// One row per slaughter record of the lot with the lot's weights: farm and plant scale (gross,
// and net of the lot's kilo discount), the loss, the carcass and rendering weights, the yields
// and the means per head. The scale weight and kilo discount are read from the view for the
// lot alone: joined whole, the view would be built for every lot of the plant.
const char* const kSqlRelatorioN =
    R"(SELECT /*PRG# 3362*/ W.*,
       )" ZEMPO_PERCENTUAL("(W.PESO_CARCACA_LOTE - W.PESO_GRAXARIA)",
                           "W.PESO_BALANCA_LIQUIDO") R"( RENDIMENTO_FRIGORIFICO,
       )" ZEMPO_PERCENTUAL("W.PESO_CARCACA_LOTE",
                           "W.PESO_FAZENDA_LIQUIDO") R"( RENDIMENTO_PROPRIEDADE,
       ROUND(W.PESO_FAZENDA_LIQUIDO / W.CABECAS, 2) MEDIA_PROPRIEDADE,
       ROUND(W.PESO_BALANCA_LIQUIDO / W.CABECAS, 2) MEDIA_FRIGORIFICO,
       ROUND(W.PESO_CARCACA_LOTE / W.CABECAS, 2) MEDIA_ABATE,
       ROUND(W.QUEBRA / W.CABECAS, 2) QUEBRA_MEDIA,
       )" ZEMPO_PERCENTUAL("W.QUEBRA", "NVL(W.PESO_FAZENDA, 0)") R"( QUEBRA_PERCENTUAL
  FROM (SELECT Y.*,
               NVL(Y.PESO_FAZENDA, 0) - NVL(Y.DESCONTO_QUILOS, 0) PESO_FAZENDA_LIQUIDO,
               NVL(Y.PESO_BALANCA, 0) - NVL(Y.DESCONTO_QUILOS, 0) PESO_BALANCA_LIQUIDO,
               CASE WHEN NVL(Y.PESO_FAZENDA, 0) > 0 THEN Y.PESO_FAZENDA - NVL(Y.PESO_BALANCA, 0)
                    ELSE 0 END QUEBRA
          FROM (SELECT X.*,
                       SUM(X.PESO_CARCACA) OVER () PESO_CARCACA_LOTE,
                       COUNT(*) OVER () CABECAS,
                       SUM(CASE WHEN X.GRAXARIA = 1 THEN X.PESO_CARCACA ELSE 0 END) OVER () PESO_GRAXARIA
                  FROM (SELECT LT.*,
                               R.SEQUENCIA_ABATE,
                               CASE WHEN E.SEXO = 'F' THEN 'FÊMEA' ELSE 'MACHO' END SEXO,
                               CASE WHEN I.ID_IDADE IS NOT NULL
                                    THEN I.CODIGO_IDADE || ' - ' || I.DESCRICAO END IDADE,
                               TC.DESCRICAO TIPIFICACAO_CARCACA,
                               CASE WHEN Q.ID_QUALIDADE_CARCACA IS NOT NULL
                                    THEN TO_CHAR(Q.ID_QUALIDADE_CARCACA) || ' - ' || Q.DESCRICAO END QUALIDADE,
                               CL.DESCRICAO CLASSIFICACAO,
                               T.DESCRICAO DESTINO,
                               CASE WHEN EXISTS (SELECT 1 FROM ZEMPO_PEC.REGISTRO_ABATE_OCORRENCIA RO
                                                  WHERE RO.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM)
                                    THEN 'Sim' ELSE 'Não' END OCORRENCIA,
                               CASE WHEN CA.ID_CAMARA IS NOT NULL
                                    THEN TO_CHAR(CA.ID_CAMARA) || ' - ' || CA.DESCRICAO END CAMARA,
                               NVL(C.PESO1, 0) + NVL(C.PESO2, 0) PESO_CARCACA,
                               NVL(T.GRAXARIA, 0) GRAXARIA,
                               E.DESCRICAO ESPECIE,
                               C.ID_CARCACA_PESAGEM
                          FROM (SELECT DISTINCT
                                       L.ID_LOTE_ABATE,
                                       O.ID_ORDEM_COMPRA_GADO,
                                       L.DATA DATA_ABATE,
                                       L.SEQUENCIA,
                                       L.NUMERO_LOTE,
                                       TO_CHAR(P.CODIGO_ENTIDADE, 'FM00000000') || ' - ' || P.NOME FORNECEDOR,
                                       CASE WHEN A.ID_ENTIDADE IS NOT NULL
                                            THEN TO_CHAR(A.CODIGO_ENTIDADE, 'FM00000000') || ' - ' || A.NOME END ASSESSOR,
                                       ZEMPO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(L.ID_LOTE_ABATE) PROPRIEDADE,
                                       CI.DESCRICAO MUNICIPIO,
                                       ZEMPO_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS(L.ID_LOTE_ABATE) NOTAS_FISCAIS,
                                       ZEMPO_PEC.PKG_REGISTRO_ABATE.GTA_LOTE_ABATE(O.ID_ORDEM_COMPRA_GADO,
                                                                                   L.ID_LOTE_ABATE, 0) GTA,
                                       L.PESO_FAZENDA,
                                       V.DESCONTO_QUILOS,
                                       V.PESO_BALANCAO PESO_BALANCA
                                  FROM ZEMPO_PEC.LOTE_ABATE L
                                  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
                                  LEFT JOIN ZEMPO_VEN.ENTIDADE P ON P.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO
                                  LEFT JOIN ZEMPO_VEN.ENTIDADE A ON A.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR
                                  LEFT JOIN ZEMPO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL
                                  LEFT JOIN ZEMPO_FIN.CEP CP ON CP.CEP = PR.CEP
                                  LEFT JOIN ZEMPO_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE
                                  LEFT JOIN (SELECT VB.ID_LOTE_ABATE, VB.DESCONTO_QUILOS, VB.PESO_BALANCAO
                                               FROM ZEMPO_PEC.V_CARCACA_PESAGEM_BALANCAO VB
                                              WHERE VB.ID_LOTE_ABATE = :ID_LOTE_ABATE) V
                                         ON V.ID_LOTE_ABATE = L.ID_LOTE_ABATE
                                 WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE) LT
                          JOIN ZEMPO_PEC.REGISTRO_ABATE R ON R.ID_LOTE_ABATE = LT.ID_LOTE_ABATE
                          JOIN ZEMPO_PEC.CARCACA_PESAGEM C ON C.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM
                          LEFT JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO
                          LEFT JOIN ZEMPO_PEC.IDADE I ON I.ID_IDADE = C.ID_IDADE
                          LEFT JOIN ZEMPO_PEC.TIPIFICACAO_CARCACA TC ON TC.ID_TIPIFICACAO_CARCACA = C.ID_TIPIFICACAO_CARCACA
                          LEFT JOIN ZEMPO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA
                          LEFT JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CL ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM
                          LEFT JOIN ZEMPO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO
                          LEFT JOIN ZEMPO_MAT.ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = C.ID_ENDERECO_ALMOXARIFADO
                          LEFT JOIN ZEMPO_MAT.CAMARA CA ON CA.ID_CAMARA = EA.ID_CAMARA) X) Y) W
 ORDER BY W.SEQUENCIA_ABATE, W.ID_CARCACA_PESAGEM)";

// Only occurrences that took kilos off are listed, one row each, so an animal with two discounts
// appears twice. An occurrence without a discount still prints "Sim" in the main list's Ocorrência
// column but has no row here.
const char* const kSqlOcorrenciasN = R"(SELECT R.SEQUENCIA_ABATE,
       E.DESCRICAO ESPECIE,
       RO.ID_OCORRENCIA_ABATE OCORRENCIA,
       OA.DESCRICAO,
       RO.DESCONTO_QUILOS
  FROM ZEMPO_PEC.REGISTRO_ABATE R
  JOIN ZEMPO_PEC.REGISTRO_ABATE_OCORRENCIA RO ON RO.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM
  JOIN ZEMPO_PEC.CARCACA_PESAGEM C ON C.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM
  LEFT JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO
  LEFT JOIN ZEMPO_PEC.OCORRENCIA_ABATE OA ON OA.ID_OCORRENCIA_ABATE = RO.ID_OCORRENCIA_ABATE
 WHERE R.ID_LOTE_ABATE = :ID_LOTE_ABATE
   AND NVL(RO.DESCONTO_QUILOS, 0) > 0
 ORDER BY R.SEQUENCIA_ABATE, RO.ID_REGISTRO_ABATE_OCORRENCIA)";

// Reads the lot's price rows of carcass weight ('M') one by one, without summing them. An order
// negotiated on live weight is therefore still summarised here by carcass, while its negotiation
// takes the 'V' rows. The species on the invoice wins; the one of the weight classification is
// used only when the row has none.
const char* const kSqlResumoAbateN = R"(SELECT E.DESCRICAO ESPECIE,
       I.DESCRICAO IDADE,
       Q.DESCRICAO QUALIDADE,
       CL.DESCRICAO CLASSIFICACAO,
       T.DESCRICAO DESTINO,
       P.QUANTIDADE,
       P.PESO_LIQUIDO
  FROM ZEMPO_PEC.LOTE_ABATE_PRECO P
  LEFT JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CL ON CL.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM
  LEFT JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = NVL(P.ID_ESPECIE_GADO_NOTA, CL.ID_ESPECIE_GADO)
  LEFT JOIN ZEMPO_PEC.IDADE I ON I.ID_IDADE = P.ID_IDADE
  LEFT JOIN ZEMPO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = P.ID_QUALIDADE_CARCACA
  LEFT JOIN ZEMPO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO
 WHERE P.ID_LOTE_ABATE = :ID_LOTE_ABATE
   AND P.TIPO_PESO = 'M'
 ORDER BY E.DESCRICAO, T.DESCRICAO, CL.PESO_INICIAL, Q.DESCRICAO)";

// The negotiation by invoice species, unit price and destination, for companies that group the
// items by unit price.
const char* const kSqlNegociacaoN = R"(SELECT X.*,
       ROUND(X.VALOR_BRUTO * X.ALIQUOTA_FUNRURAL / 100, 2) FUNRURAL,
       X.CABECAS * X.VALOR_FUNDESA_CABECA FUNDESA,
       'R$ ' || TO_CHAR(X.VALOR_FUNDESA_CABECA, 'FM90D00') FUNDESA_CABECA,
       TO_CHAR(X.ALIQUOTA_FUNRURAL, 'FM90D00') || '%' FUNRURAL_ALIQUOTA,
       X.VALOR_BRUTO - ROUND(X.VALOR_BRUTO * X.ALIQUOTA_FUNRURAL / 100, 2)
         - X.CABECAS * X.VALOR_FUNDESA_CABECA VALOR_LIQUIDO
  FROM (SELECT 'Negociação ' || CASE WHEN O.PESO_MORTO = 1 THEN 'Peso de Carcaça (Morto)'
                                     ELSE 'Peso Vivo' END DESCRICAO_NEGOCIACAO,
               CASE WHEN NVL(ZEMPO_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(O.CODIGO_EMPRESA), 'A')
                         IN ('A', '@') THEN '@' ELSE 'Kg' END UNIDADE_COMPRA,
               NVL(P.ID_ESPECIE_GADO_NOTA, CL.ID_ESPECIE_GADO) ID_ESPECIE_GADO,
               E.DESCRICAO ESPECIE,
               T.DESCRICAO DESTINO,
               P.VALOR_UNITARIO,
               SUM(NVL(P.QUANTIDADE, 0)) CABECAS,
               SUM(NVL(P.PESO, 0)) PESO_BRUTO,
               SUM(NVL(P.PESO, 0) - NVL(P.PESO_LIQUIDO, 0)) DESCONTO_PESO,
               SUM(NVL(P.PESO_LIQUIDO, 0)) PESO_LIQUIDO,
               ROUND(SUM(NVL(P.PESO_LIQUIDO, 0)) * NVL(P.VALOR_UNITARIO, 0) /
                     CASE WHEN NVL(ZEMPO_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(O.CODIGO_EMPRESA), 'A')
                               = 'KG' THEN 1 ELSE 15 END, 2) VALOR_BRUTO,
               NVL(ZEMPO_PEC.PKG_PARAMETROS.ALIQUTA_FUNRURAL_PECUARISTA(O.ID_ORDEM_COMPRA_GADO), 0) ALIQUOTA_FUNRURAL,
               NVL(ZEMPO_PEC.PKG_PARAMETROS.VALOR_FUNDESA_CABECA(O.ID_ORDEM_COMPRA_GADO,
                       NVL(P.ID_ESPECIE_GADO_NOTA, CL.ID_ESPECIE_GADO)), 0) VALOR_FUNDESA_CABECA
          FROM ZEMPO_PEC.LOTE_ABATE_PRECO P
          JOIN ZEMPO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE
          JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
          JOIN ZEMPO_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = O.CODIGO_EMPRESA
          LEFT JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CL ON CL.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM
          LEFT JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = NVL(P.ID_ESPECIE_GADO_NOTA, CL.ID_ESPECIE_GADO)
          LEFT JOIN ZEMPO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO
         WHERE P.ID_LOTE_ABATE = :ID_LOTE_ABATE
           AND P.TIPO_PESO = CASE WHEN O.PESO_MORTO = 1 THEN 'M' ELSE 'V' END
           AND NVL(P.PESO, 0) > 0
           AND NVL(PA.AGRUPAR_ITENS_VALOR_UNITARIO, 0) = 1
         GROUP BY NVL(P.ID_ESPECIE_GADO_NOTA, CL.ID_ESPECIE_GADO), E.DESCRICAO, P.VALOR_UNITARIO,
                  P.ID_TIPIFICACAO_GADO, T.DESCRICAO, O.PESO_MORTO, O.CODIGO_EMPRESA,
                  O.ID_ORDEM_COMPRA_GADO) X
 ORDER BY X.ESPECIE, X.VALOR_UNITARIO, X.DESTINO)";

// Adds one titled sub-list to the summary band, full width, with its top at y. The name must be
// unique in the report, since the title label's name is built from it and events find components
// by name.
print::Report& subRelatorioN(print::Band& banda, const char* nome, double y, db::Query* dados,
                             const std::vector<relatorio::Coluna>& cols, const char* titulo) {
    // The 10 is the height the list takes in the layout; the positions given to the summary's
    // blocks count on it.
    print::Report& r = relatorio::subLista(banda, nome, {0, y, kLarguraN, 10}, dados, cols, 4.5);
    r.title().setHeight(6);
    // The label ends at 120, which leaves the rest of the title free for the negotiation's rates
    // from 125 on. For the list ppNegociacao it is called ppNegociacaoTitulo, the name
    // ppTitleBand2BeforePrint looks up.
    r.title().addLabel(std::string(nome) + "Titulo", {0, 0.5, 120, 5}, titulo).setFont({9, true});
    // A summary without rows prints nothing, not even its titles.
    relatorio::escondeSemLinhas(r, dados);
    // Returned so that the caller can go on changing the list; only the negotiation does, to add
    // its rates and its own title event.
    return r;
}

}  // namespace

// Holds the queries and the report for the form. Members are destroyed in reverse order, so the
// report, declared last, goes before the queries it reads from; keep it last.
struct TF_OrdemCompraDetalheRomaneioAbate::Dados {
    std::unique_ptr<db::Query> relatorio, ocorrencias, resumo, negociacao;
    print::Report report{"ppReport"};
};

// Builds queries and layout only. No lot is known yet, so whatever depends on data is bound by
// field name or left to a print event.
TF_OrdemCompraDetalheRomaneioAbate::TF_OrdemCompraDetalheRomaneioAbate(QWidget* parent,
                                                                       const QString& name)
    : TF_Print_Form5(parent, name), d(std::make_unique<Dados>()) {
    setCaption(QStringLiteral("Romaneio Abate"));
    auto* lang = new ui::Translations(this);
    lang->setObjectName(QStringLiteral("siLang_F_OrdemCompraDetalheRomaneioAbate"));
    // The three texts are the Portuguese, Spanish and English captions, in that order.
    lang->caption(this, QStringLiteral("Romaneio Abate"), QStringLiteral("Romaneo de Faena"),
                  QStringLiteral("Slaughter List"));
    lang->apply();

    // The innermost level reduces the lot to distinct rows before the animals are joined, because
    // a repeated lot row would count each head and weight again. Window sums then put the lot's
    // totals on every animal's row, so the totals can be printed from whichever row is current,
    // without a second query.
    QRelatorio = CriaConsulta(d->relatorio, "QRelatorio", kSqlRelatorioN);
    Q_Ocorrencias = CriaConsulta(d->ocorrencias, "Q_Ocorrencias", kSqlOcorrenciasN);
    Q_ResumoAbate = CriaConsulta(d->resumo, "Q_ResumoAbate", kSqlResumoAbateN);
    // The unit price is per 15 kg unless the company buys by 'KG'. For example 6,000 kg at 300.00
    // gives 6,000 / 15 * 300 = 120,000.00 gross; Funrural at 1.5 % takes 1,800.00 and Fundesa at
    // 2.00 for 24 head takes 48.00, leaving 118,152.00 net. The statement returns nothing unless
    // the company's AGRUPAR_ITENS_VALOR_UNITARIO is 1.
    Q_Negociacao = CriaConsulta(d->negociacao, "Q_Negociacao", kSqlNegociacaoN);

    print::Report& r = d->report;
    r.setDocumentTitle("Romaneio Abate");
    // Makes the detail band repeat for each row of QRelatorio, in slaughter sequence. The
    // sub-lists have queries of their own and do not move this one.
    r.setDataPipeline(QRelatorio);

    // ---- page header: logo, title, the lot
    print::Band& cab = r.pageHeader();
    cab.setHeight(22);
    // Left without a picture here; the report's beforePrint loads the company's logo into it.
    print::Image& logo = cab.addImage("ppLogo", {0, 0, 30, 14});
    logo.setStretch(false);
    cab.addLabel("ppTitulo", {35, 1, 105, 7}, "Romaneio Abate")
        .setFont({13, true})
        .setAlignment(print::HAlign::Center);
    // These four fields start at 140 and are 57 wide, so they end at the right edge, 197, clear of
    // the centred title that stops at 140.
    relatorio::campo(cab, "DataAbate", 140, 0, 57, "Data Abate", 30, "DATA_ABATE", "dd/mm/yyyy");
    relatorio::campo(cab, "Lote", 140, 4.5, 57, "Lote", 30, "NUMERO_LOTE");
    relatorio::campo(cab, "OrdemCompra", 140, 9, 57, "Ordem de Compra", 30, "ID_ORDEM_COMPRA_GADO");
    relatorio::campo(cab, "SequenciaLote", 140, 13.5, 57, "Sequência", 30, "SEQUENCIA");
    cab.addLine("ppLinhaCabecalho", {0, 19, kLarguraN, 0});

    // ---- title: supplier, agent, city, invoices and GTAs
    print::Band& t = r.title();
    // The height has to hold the supplier fields, the column headings at 18.5 and the rule at 23.
    t.setHeight(24);
    relatorio::campo(t, "Fornecedor", 0, 0, 120, "Fornecedor", 30, "FORNECEDOR");
    relatorio::campo(t, "Assessor", 0, 4.5, 120, "Assessor Pecuário", 30, "ASSESSOR");
    relatorio::campo(t, "Propriedade", 0, 9, 120, "Propriedade", 30, "PROPRIEDADE");
    relatorio::campo(t, "Municipio", 122, 0, 75, "Município", 18, "MUNICIPIO");
    relatorio::campo(t, "NFProdutor", 122, 4.5, 75, "NF Produtor", 18, "NOTAS_FISCAIS");
    relatorio::campo(t, "GTA", 122, 9, 75, "GTA", 18, "GTA");
    const std::vector<relatorio::Coluna> cols = {
        {"Seq", "Seq.", "SEQUENCIA_ABATE", 8, "000", true},
        {"Peso", "Peso", "PESO_CARCACA", 14, kPesoN, true},
        {"Sexo", "Sexo", "SEXO", 11, {}},
        {"Idade", "Idade", "IDADE", 25, {}},
        {"Tipificacao", "Tipificação", "TIPIFICACAO_CARCACA", 23, {}},
        {"Qualidade", "Qualidade", "QUALIDADE", 20, {}},
        {"Classificacao", "Classificação", "CLASSIFICACAO", 21, {}},
        {"Ocorrencia", "Ocorrência", "OCORRENCIA", 14, {}},
        {"Destino", "Destino", "DESTINO", 22, {}},
        {"Camara", "Câmara", "CAMARA", 39, {}},
    };
    r.detail().setHeight(3.5);
    // One column list serves both bands: the headings go into the title and the fields into the
    // detail, so the two cannot drift apart when a column changes.
    relatorio::colunas(t, 18.5, r.detail(), cols, 3.5, 0, 6);
    t.addLine("ppLinhaTitulos", {0, 23, kLarguraN, 0});

    // ---- summary: the lot's summaries
    print::Band& s = r.summary();
    // The blocks start at 2, 14, 42 and 56. With 10 for a list and 26 for the weights block they
    // end at 12, 40, 52 and 66, so none overlaps the next; moving or enlarging one means checking
    // the others.
    s.setHeight(86);
    subRelatorioN(s, "ppResumoAbate", 2, Q_ResumoAbate,
                  {{"RaDestino", "Destino", "DESTINO", 30, {}},
                   {"RaClassificacao", "Classificação", "CLASSIFICACAO", 32, {}},
                   {"RaQualidade", "Qualidade", "QUALIDADE", 28, {}},
                   {"RaIdade", "Idade", "IDADE", 28, {}},
                   {"RaPeso", "Peso", "PESO_LIQUIDO", 24, kPesoN, true},
                   {"RaEspecie", "Espécie", "ESPECIE", 32, {}},
                   {"RaCabecas", "Cabeças", "QUANTIDADE", 18, "0", true}},
                  "Resumo do Abate");

    // The weights of the lot: the farm (property) and the plant, with yields and the loss.
    print::Region& res = s.addRegion("ppRegiaoResumo", {0, 14, kLarguraN, 26});
    res.addLabel("ppTituloResumo", {0, 0, 60, 5}, "Resumo").setFont({9, true});
    // Left edges of the four figure columns, each 30 wide. The last one ends at 160, just before
    // the carcass totals that start at 163, and the row captions use the space up to 28.
    const double xs[] = {30, 62, 94, 130};
    // Must stay in step with xs and with the field order in the linha calls below, since a field's
    // position in its list decides the column it falls under.
    const char* titulos[] = {"Peso Balança", "Peso Liquido", "Média Peso Liquido",
                             "Rendimento/Quebra"};
    for (int i = 0; i < 4; ++i)
        res.addLabel(std::string("ppTituloResumo") + std::to_string(i), {xs[i], 6, 30, 4},
                     titulos[i])
            .setFont(relatorio::rotulo())
            .setAlignment(print::HAlign::Right);
    // Adds one row of the weights block: a caption and up to four pairs of field and display
    // format, the first pair under the first column. More than four pairs would read past the end
    // of xs.
    auto linha = [&](const char* nome, double y, const char* legenda,
                     std::vector<std::pair<const char*, const char*>> campos) {
        res.addLabel(std::string("ppRotulo") + nome, {0, y, 28, 4}, legenda)
            .setFont(relatorio::rotulo());
        for (size_t i = 0; i < campos.size(); ++i) {
            // A null field leaves its column empty but still uses up the index. The loss row
            // relies on this: it has no net weight, and its mean still lands under "Média Peso
            // Liquido".
            if (!campos[i].first) continue;
            print::DBText& f = res.addDBText(std::string("pp") + nome + std::to_string(i),
                                             {xs[i], y, 30, 4}, campos[i].first);
            f.setFont(relatorio::texto()).setAlignment(print::HAlign::Right);
            // A null format prints the field as it comes, which the percentages need because they
            // are already text ending in " %".
            if (campos[i].second) f.setDisplayFormat(campos[i].second);
        }
    };
    // The farm yield sets the whole carcass weight, rendering included, against the net farm
    // weight. With 10,000 kg at the farm, 50 kg of discount and 5,000 kg of carcass it is 5,000 /
    // 9,950 = 50.25 %. When the net weight is zero or less the query returns null instead of
    // dividing.
    linha("Propriedade", 11, "Propriedade",
          {{"PESO_FAZENDA", kPesoN},
           {"PESO_FAZENDA_LIQUIDO", kPesoN},
           {"MEDIA_PROPRIEDADE", kPesoN},
           {"RENDIMENTO_PROPRIEDADE", nullptr}});
    // Unlike the farm's, this yield leaves the rendering weight out. With 9,700 kg on the plant's
    // scale, the same 50 kg discount and 100 kg sent to rendering it is (5,000 - 100) / 9,650 =
    // 50.78 %.
    linha("Frigorifico", 15.5, "Frigorífico",
          {{"PESO_BALANCA", kPesoN},
           {"PESO_BALANCA_LIQUIDO", kPesoN},
           {"MEDIA_FRIGORIFICO", kPesoN},
           {"RENDIMENTO_FRIGORIFICO", nullptr}});
    // The loss compares the gross weights, before the kilo discount: 10,000 at the farm less 9,700
    // at the plant is 300 kg, 3.00 % of the farm weight, or 7.50 a head for 40 head. Without a
    // farm weight the loss is 0 and the percentage is null.
    linha("Abate", 20, "Quebra",
          {{"QUEBRA", kPesoN},
           {nullptr, nullptr},
           {"QUEBRA_MEDIA", kPesoN},
           {"QUEBRA_PERCENTUAL", nullptr}});
    // Right-aligned: the long caption leaves little room beside the yields.
    relatorio::campo(res, "PesoCarcaca", 163, 6, 34, "Peso Carcaça", 20, "PESO_CARCACA_LOTE",
                     kPesoN)
        .setAlignment(print::HAlign::Right);
    // Counts the slaughter records in the list, not a quantity typed on the lot, so it agrees with
    // the number of detail lines. The means per head divide by this count.
    relatorio::campo(res, "Cabecas", 163, 11, 34, "Cabeças", 20, "CABECAS", "0")
        .setAlignment(print::HAlign::Right);
    // Carcass weight per head with rendering included, for example 5,000 / 40 = 125.00.
    relatorio::campo(res, "MediaAbate", 163, 15.5, 34, "Média", 20, "MEDIA_ABATE", kPesoN)
        .setAlignment(print::HAlign::Right);

    print::Report& neg =
        subRelatorioN(s, "ppNegociacao", 42, Q_Negociacao,
                      {{"NgEspecie", "Espécie", "ESPECIE", 22, {}},
                       {"NgDestino", "Destino", "DESTINO", 20, {}},
                       {"NgCabecas", "Cabeças", "CABECAS", 12, "0", true},
                       {"NgPesoBruto", "Peso Bruto", "PESO_BRUTO", 18, kPesoN, true},
                       {"NgOcorrencias", "Ocorrências (Kg)", "DESCONTO_PESO", 20, kPesoN, true},
                       {"NgPesoLiquido", "Peso Líquido", "PESO_LIQUIDO", 18, kPesoN, true},
                       {"NgValorUnitario", "Valor (Kg)", "VALOR_UNITARIO", 15, "#,##0.00", true},
                       {"NgTotalBruto", "Total Bruto", "VALOR_BRUTO", 19, kPesoN, true},
                       {"NgFunrural", "Funrural", "FUNRURAL", 16, kPesoN, true},
                       {"NgFundesa", "Fundesa", "FUNDESA", 15, kPesoN, true},
                       {"NgValorLiquido", "Valor Líquido", "VALOR_LIQUIDO", 22, kPesoN, true}},
                      "Negociação");
    // Assigning the event replaces a handler set on this title before, so the test for rows is
    // made here as well. The captions are set at this point because they depend on the order being
    // printed.
    neg.title().beforePrint = [this](print::Band& b) {
        // There are no rows when the company does not group items by unit price, or when the lot
        // has no price row with weight of the kind negotiated, carcass or live.
        b.setVisible(Q_Negociacao->active() && !Q_Negociacao->isEmpty());
        ppTitleBand2BeforePrint();
    };
    // The rates under the negotiation's title.
    relatorio::campo(neg.title(), "FunruralAliquota", 125, 0.5, 35, "Funrural:", 14,
                     "FUNRURAL_ALIQUOTA");
    // The two rates share the title line with the label: Funrural runs from 125 to 160 and Fundesa
    // from 160 to 197. The query delivers both as finished text with their "%" and "R$" signs, so
    // they take no format.
    relatorio::campo(neg.title(), "FundesaCabeca", 160, 0.5, 37, "Fundesa:", 14, "FUNDESA_CABECA");

    // The discounts are listed per occurrence and go with the "Sim" marks of the main list; the
    // sequence number, printed in the same "000" format, links the two.
    subRelatorioN(s, "ppOcorrencias", 56, Q_Ocorrencias,
                  {{"OcSeq", "Seq.", "SEQUENCIA_ABATE", 14, "000", true},
                   {"OcEspecie", "Espécie", "ESPECIE", 40, {}},
                   {"OcOcorrencia", "Ocorrência", "OCORRENCIA", 22, "0", true},
                   {"OcDescricao", "Descrição", "DESCRICAO", 70, {}},
                   {"OcDesconto", "Desconto (Kg)", "DESCONTO_QUILOS", 26, kPesoN, true}},
                  "Ocorrências Abate");

    // The footer brings the ppUsuario label that the print event below looks up by name, so it has
    // to be in place before the report is printed.
    relatorio::rodapeRomaneio(r, kLarguraN);

    // Capturing logo by reference stays valid after the constructor returns: it refers to the
    // image added to the page header, not to a local variable. Running at print time, the event
    // takes the logo and user in force then, not those at the form's creation.
    r.beforePrint = [&logo](print::Report& rep) {
        // ppReportBeforePrint.
        CarregaLogotipoEmpresa(logo);
        rep.component<print::Label>("ppUsuario").setText(UsuarioBanco());
    };
}

// Defined here, where Dados is complete, because the unique_ptr needs the full type to delete it.
TF_OrdemCompraDetalheRomaneioAbate::~TF_OrdemCompraDetalheRomaneioAbate() = default;

// Hands out the form's own report, for callers that print or render it themselves. They have to
// call AbreDados first, and the reference is good only while the form exists.
print::Report& TF_OrdemCompraDetalheRomaneioAbate::ppReport() {
    return d->report;
}

// Loads one lot into all four queries and can be called again for another lot on the same form.
// Returns false when the lot has no slaughter records; the state of the three summary queries does
// not affect the result.
bool TF_OrdemCompraDetalheRomaneioAbate::AbreDados(double idLoteAbate) {
    for (db::Query* q : {QRelatorio, Q_Ocorrencias, Q_ResumoAbate, Q_Negociacao}) {
        // Closed first, so that rows of the lot shown before are not kept and the new parameter
        // takes effect on opening.
        q->close();
        // The main statement uses this parameter twice, for the lot itself and inside the scale
        // view's subquery, and both have to receive the same lot.
        q->paramByName("ID_LOTE_ABATE").setAsFloat(idLoteAbate);
        q->open();
    }
    // The main query joins the slaughter records with an inner join, so a lot that exists but has
    // no weighed animals counts as empty too.
    return !QRelatorio->isEmpty();
}

// Opens the lot and previews it in one call. The result of AbreDados is not used, so a lot without
// records also reaches the preview.
void TF_OrdemCompraDetalheRomaneioAbate::visualizarRomaneio(double idLoteAbate) {
    AbreDados(idLoteAbate);
    // Set on each call because the report object is shared through ppReport, and another user of
    // it may have chosen a different device.
    d->report.setDeviceType(print::Report::Device::Screen);
    auto preview = ui::make<TF_Preview>(this);
    preview->Execute(d->report);
}

// Runs from the negotiation title's event, with Q_Negociacao open. Both texts depend only on the
// order and its company, so they are the same in every row and it does not matter which one is
// current.
void TF_OrdemCompraDetalheRomaneioAbate::ppTitleBand2BeforePrint() {
    const db::Query& q = *Q_Negociacao;
    // Replaces the "Negociação" of the layout with the kind of deal, "Negociação Peso de Carcaça
    // (Morto)" or "Negociação Peso Vivo".
    d->report.component<print::Label>("ppNegociacaoTitulo")
        .setText(q.fieldByName("DESCRICAO_NEGOCIACAO").asString());
    // The heading is laid out as "Valor (Kg)" and becomes "Valor (@)" for companies that buy by
    // the arroba. The name looked up ends in the column's own name, NgValorUnitario, so the two
    // have to be renamed together.
    d->report.component<print::Label>("ppTituloNgValorUnitario")
        .setText("Valor (" + q.fieldByName("UNIDADE_COMPRA").asString() + ")");
}

#undef ZEMPO_PERCENTUAL

}  // namespace zempo
