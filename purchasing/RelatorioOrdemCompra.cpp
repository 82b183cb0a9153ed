/*
 * Prepares the printed purchase order in two layouts, the plain report and the attachment with
 * table prices, over one pair of queries. The constructor sets the SQL, declares the masked
 * taxpayer fields and runs montaLayout once per layout; no data are open at that point. Abre then
 * binds the order number, opens both queries and writes the number into both titles, after which
 * either layout can print. What depends on the data, such as hiding empty parts, is decided in
 * beforePrint handlers. Those handlers refer to the queries and reports, which the
 * RelatorioOrdemCompra object owns.
 */
#include "purchasing/RelatorioOrdemCompra.h"

#include <QImage>
#include <QRectF>
#include <vector>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/Logotipo.h"
#include "platform/db/query.h"
#include "platform/print/report.h"
#include "purchasing/RelatorioBandas.h"

namespace zempo {

namespace {

// Returns one row per item, and the left join on the items still returns one row for an order that
// has none. The window sums repeat the order's totals on each row: items of 20 heads x 17.5 x 200
// and 10 heads x 15 x 180 are worth 70,000 and 27,000, so both rows carry 97,000 and 30 heads. A
// further join that matched several rows per item would inflate these totals. NVL stands around
// each distance call separately, so one null distance does not wipe out the other.
const char* const kSqlRelatorio = R"(SELECT /*PRG# 3356*/
       EM.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,
       TRIM(EM.ENDERECO || ' ' || EM.NUMERO) ENDERECO_EMPRESA,
       EM.BAIRRO BAIRRO_EMPRESA,
       CE.DESCRICAO CIDADE_EMPRESA,
       CE.UF UF_EMPRESA,
       EM.TELEFONE || CASE WHEN EM.FAX IS NOT NULL THEN ' / ' || EM.FAX END TELEFONE_FAX_EMPRESA,
       EM.SMTP HOST_SMTP,
       EM.SMTP HOST_POP3,
       EM.PORTA PORTA_SMTP,
       EM.POP3 PORTA_POP3,
       EM.PORTA_INTERNET,
       EM.POSSUI_CONEXAO_SEGURA_SSL,
       EM.E_MAIL_COMPRADOR,
       EM.UTILIZA_AUTENTICACAO_SERVIDOR,
       EM.GRAVAR_SENHA_AUTENTICACAO,
       EM.CGC CGC_EMPRESA,
       ZEMPO.FORMATA_RG_INSCRICAO(EM.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_EMPRESA,
       USER USUARIO,
       C.ID_ORDEM_COMPRA_GADO,
       C.DATA_COMPRA,
       C.DATA_EMISSAO,
       C.DATA_EMBARQUE,
       C.DATA_ABATE,
       C.DATA_VALIDADE,
       LPAD(TO_CHAR(A.CODIGO_ENTIDADE), 8, '0') CODIGO_ASSESSOR,
       A.NOME NOME_ASSESSOR,
       LPAD(TO_CHAR(E.CODIGO_ENTIDADE), 8, '0') CODIGO_PECUARISTA,
       E.NOME NOME_PECUARISTA,
       E.E_MAIL E_MAIL_PECUARISTA,
       E.TELEFONE TELEFONE_PECUARISTA,
       E.FAX FAX_PECUARISTA,
       PR.ID_PROPRIEDADE_RURAL CODIGO_PROPRIEDADE,
       PR.DESCRICAO PROPRIEDADE,
       NVL(PR.CNPJ_PROPRIEDADE, E.CPF_CNPJ) CPF_CNPJ_PROPRIEDADE,
       PR.INSCRICAO_PRODUTOR,
       TRIM(PR.ENDERECO || ' ' || PR.NUMERO) ENDERECO_PROPRIEDADE,
       PR.CEP CEP_PROPRIEDADE,
       CI.DESCRICAO CIDADE_PROPRIEDADE,
       CI.UF UF_PROPRIEDADE,
       NVL(ZEMPO_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(C.ID_PROPRIEDADE_RURAL, C.CODIGO_EMPRESA, 'T'), 0) +
       NVL(ZEMPO_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(C.ID_PROPRIEDADE_RURAL, C.CODIGO_EMPRESA, 'A'), 0) DISTANCIA_FRETE,
       CASE WHEN C.PESO_MORTO = 1 THEN 'Morto' ELSE 'Vivo' END TIPO_PESO,
       C.OBSERVACAO,
       C.QUANTIDADE_CAMINHAO,
       T.RAZAO_SOCIAL TRANSPORTADORA,
       CASE WHEN C.TIPO_FRETE = 'C' THEN 'A Cargo do Comprador' ELSE 'A Cargo do Produtor' END FRETE_A_CARGO,
       C.JUSTIFICATIVA_ACIMA_TABELA,
       IT.ID_ESPECIE_GADO,
       EG.DESCRICAO ESPECIE,
       IT.QUANTIDADE,
       IT.PESO_MEDIO,
       IT.VALOR_PAUTA,
       IT.VALOR_ARROBA,
       IT.PESO_MEDIO * IT.VALOR_ARROBA * IT.QUANTIDADE VALOR_ITEM,
       ROUND(SUM(IT.PESO_MEDIO * IT.VALOR_ARROBA * IT.QUANTIDADE) OVER (), 2) VALOR_TOTAL_ORDEM,
       SUM(IT.QUANTIDADE) OVER () TOTAL_CABECAS,
       PA.APROVACAO_ORDEM_COMPRA,
       POI.VALOR_BASE VALOR_BASE_TABELA,
       POI.VALOR_MARGEM_NEGOCIACAO TOLERANCIA_TABELA,
       POG.TERMO_DE_ACEITE
  FROM ZEMPO_PEC.ORDEM_COMPRA_GADO C
  JOIN ZEMPO_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = C.CODIGO_EMPRESA
  LEFT JOIN ZEMPO_FIN.CIDADE CE ON CE.ID_CIDADE = EM.CODIGO_CIDADE
  LEFT JOIN ZEMPO_VEN.ENTIDADE A ON A.ID_ENTIDADE = C.ID_ENTIDADE_ACESSOR
  LEFT JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO
  LEFT JOIN ZEMPO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL
  LEFT JOIN ZEMPO_FIN.CEP CP ON CP.CEP = PR.CEP
  LEFT JOIN ZEMPO_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE
  LEFT JOIN ZEMPO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = C.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN ZEMPO_PEC.ITEM_ORDEM_COMPRA_GADO IT ON IT.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO
  LEFT JOIN ZEMPO_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = IT.ID_ESPECIE_GADO
  LEFT JOIN ZEMPO_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = C.CODIGO_EMPRESA
  LEFT JOIN ZEMPO_PEC.PRECO_ORIGINACAO_ITEM POI ON POI.ID_PRECO_ORIGINACAO = C.ID_PRECO_ORIGINACAO
                                               AND POI.ID_ESPECIE_GADO = IT.ID_ESPECIE_GADO
  LEFT JOIN ZEMPO_PEC.PARAMETRO_ORDEM_COMPRA_GADO POG ON POG.CODIGO_EMPRESA = C.CODIGO_EMPRESA
 WHERE C.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado
 ORDER BY IT.ID_ITEM_ORDEM_COMPRA_GADO)";

// The advances have a query of their own because joining them to the items would repeat the items
// and swell the order's totals. The quoted aliases are the field names the advance columns of
// montaLayout ask for, with their accents, capitals and spaces, so both places have to change
// together. A check digit is appended only when there is one: 1234 and 5 print as 1234-5, and 1234
// alone stays 1234.
const char* const kSqlAdiantamento = R"(SELECT /*PRG# 3362*/
       AD.DATA_PAGAMENTO "Data Pagamento",
       AD.TIPO "Tipo",
       AD.FAVORECIDO "Favorecido",
       AD.CODIGO_BANCO "Banco",
       B.NOME "Nome Banco",
       AD.AGENCIA || CASE WHEN AD.DIGITO_AGENCIA IS NOT NULL THEN '-' || AD.DIGITO_AGENCIA END "Agência",
       AD.CONTA_CORRENTE || CASE WHEN AD.DIGITO_CONTA_CORRENTE IS NOT NULL THEN '-' || AD.DIGITO_CONTA_CORRENTE END "Conta",
       AD.VALOR "Valor",
       CASE WHEN AD.DEDUZ_ACERTO_FINAL = 1 THEN 'Sim' ELSE 'Não' END "Deduzir"
  FROM ZEMPO_PEC.ADIANTAMENTO_COMPRA_GADO AD
  LEFT JOIN ZEMPO_FIN.BANCO B ON B.CODIGO_BANCO = AD.CODIGO_BANCO
 WHERE AD.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado
 ORDER BY AD.DATA_PAGAMENTO)";

constexpr const char* kMoeda = "##,###,##0.00";
constexpr const char* kData = "dd/mm/yyyy";
// Width of the rules, the centred title and the item lines. The last item column takes whatever
// the others leave of it, so their widths must add up to less than this.
constexpr double kLargura = 197;

// This layout has its own fonts, caption helper and column helper at 8 points; from the shared
// report pieces it takes campoCpfCnpj alone.
print::Font rotulo() {
    return print::Font(8, true);
}
print::Font texto() {
    return print::Font(8);
}

// A caption and the field beside it on one line of the order's header.
void campo(print::Band& b, const std::string& nome, double x, double y, double largura,
           const std::string& legenda, double larguraLegenda, const std::string& dado,
           const std::string& formato = {}) {
    b.addLabel("ppRotulo" + nome, {x, y, larguraLegenda, 4}, legenda).setFont(rotulo());
    auto& t = b.addDBText("pp" + nome, {x + larguraLegenda, y, largura - larguraLegenda, 4}, dado);
    t.setFont(texto());
    if (!formato.empty()) t.setDisplayFormat(formato);
}

// Holds bare pointers, and the columns built in montaLayout point to string literals and constants
// that live as long as the program. A null formato means the field gets no display format.
struct Coluna {
    const char* nome;
    const char* titulo;
    const char* dado;
    double largura;
    const char* formato;
    bool direita;
};

// The header band is one unit higher than the fields to make room for the rule under the titles:
// with altura 5 the titles take 0 to 5, the rule lies at 5 and the band ends at 6.
void colunas(print::Report& r, const std::vector<Coluna>& cols, double altura) {
    r.columnHeader().setHeight(altura + 1);
    r.detail().setHeight(altura);
    double x = 0;
    for (const Coluna& c : cols) {
        const print::HAlign a = c.direita ? print::HAlign::Right : print::HAlign::Left;
        // A column keeps 1.5 mm free on its right, so neighbours never touch.
        const QRectF caixa(x, 0, c.largura - 1.5, altura);
        r.columnHeader()
            .addLabel(std::string("ppTitulo") + c.nome, caixa, c.titulo)
            .setFont(rotulo())
            .setAlignment(a);
        auto& t = r.detail().addDBText(std::string("pp") + c.nome, caixa, c.dado);
        t.setFont(texto()).setAlignment(a);
        if (c.formato) t.setDisplayFormat(c.formato);
        x += c.largura;
    }
    r.columnHeader().addLine("ppLinhaColunas", {0, altura, kLargura, 0});
}

// The layout of both reports; the attachment adds the price-table columns and the
// justification block.
void montaLayout(print::Report& r, db::Query& ordem, db::Query& adiantamentos, bool anexo) {
    r.setDataPipeline(&ordem);

    // ---- page header: the company and the title
    print::Band& cab = r.pageHeader();
    cab.setHeight(32);
    print::Image& logo = cab.addImage("ppLogo", {0, 0, 36, 18});
    // This reference is used after the function has returned: the report's beforePrint handler
    // loads the picture through it.
    logo.setStretch(false);
    cab.addDBText("ppEmpresa", {40, 0, 110, 6}, "RAZAO_SOCIAL_EMPRESA").setFont({11, true});
    cab.addDBText("ppEnderecoEmpresa", {40, 6, 110, 4}, "ENDERECO_EMPRESA").setFont(texto());
    cab.addDBText("ppBairroEmpresa", {40, 10, 60, 4}, "BAIRRO_EMPRESA").setFont(texto());
    cab.addDBText("ppCidadeEmpresa", {100, 10, 40, 4}, "CIDADE_EMPRESA").setFont(texto());
    cab.addDBText("ppUFEmpresa", {140, 10, 10, 4}, "UF_EMPRESA").setFont(texto());
    cab.addDBText("ppFoneEmpresa", {40, 14, 110, 4}, "TELEFONE_FAX_EMPRESA").setFont(texto());
    // The field is no column of the SQL. The constructor declares it as a calculated field through
    // campoCpfCnpj, as it does for the property's number further down.
    campo(cab, "CNPJEmpresa", 152, 0, 45, "CNPJ:", 10, "CNPJ_EMPRESA_FORMATADO");
    campo(cab, "IEEmpresa", 152, 4, 45, "I.E.:", 10, "INSCRICAO_ESTADUAL_EMPRESA");
    // The text is a placeholder until Abre finds the label by its name and adds the order number.
    cab.addLabel("ppTitulo", {0, 21, kLargura, 8}, "Ordem de Compra ")
        .setFont({14, true})
        .setAlignment(print::HAlign::Center);
    cab.addLine("ppLinhaCabecalho", {0, 30, kLargura, 0});

    // ---- the order's header, once; the captions of the first column are as wide as the
    // widest ("Transportadora:") and a gap, so every value starts at one place after them.
    constexpr double kLegenda = 28;
    print::Band& ord = r.title();
    // The fields of this band read the order's own columns, which hold the same values on every
    // item row.
    ord.setHeight(62);
    campo(ord, "DataCompra", 0, 0, 48, "Data:", kLegenda, "DATA_COMPRA", kData);
    campo(ord, "DataEmissao", 50, 0, 48, "Emissão:", 16, "DATA_EMISSAO", kData);
    campo(ord, "DataEmbarque", 100, 0, 48, "Embarque:", 18, "DATA_EMBARQUE", kData);
    campo(ord, "DataAbate", 150, 0, 47, "Abate:", 14, "DATA_ABATE", kData);
    campo(ord, "Usuario", 0, 5, 98, "Comprador:", kLegenda, "USUARIO");
    campo(ord, "CodigoAssessor", 0, 10, 44, "Assessor:", kLegenda, "CODIGO_ASSESSOR");
    ord.addDBText("ppNomeAssessor", {46, 10, 151, 4}, "NOME_ASSESSOR").setFont(texto());
    campo(ord, "CodigoPecuarista", 0, 15, 44, "Pecuarista:", kLegenda, "CODIGO_PECUARISTA");
    ord.addDBText("ppNomePecuarista", {46, 15, 84, 4}, "NOME_PECUARISTA").setFont(texto());
    ord.addDBText("ppEmailPecuarista", {130, 15, 67, 4}, "E_MAIL_PECUARISTA").setFont(texto());
    campo(ord, "FonePecuarista", 0, 20, 64, "Telefone:", kLegenda, "TELEFONE_PECUARISTA");
    campo(ord, "FaxPecuarista", 66, 20, 50, "Fax:", 10, "FAX_PECUARISTA");
    campo(ord, "CodigoPropriedade", 0, 25, 44, "Propriedade:", kLegenda, "CODIGO_PROPRIEDADE");
    ord.addDBText("ppPropriedade", {46, 25, 84, 4}, "PROPRIEDADE").setFont(texto());
    campo(ord, "CPFCNPJ", 130, 25, 67, "CPF/CNPJ:", 18, "CPF_CNPJ_PROPRIEDADE_FORMATADO");
    campo(ord, "InscricaoProdutor", 0, 30, 70, "Insc. Produtor:", kLegenda, "INSCRICAO_PRODUTOR");
    campo(ord, "EnderecoPropriedade", 70, 30, 127, "Endereço:", 18, "ENDERECO_PROPRIEDADE");
    campo(ord, "CEPPropriedade", 0, 35, 44, "CEP:", kLegenda, "CEP_PROPRIEDADE");
    campo(ord, "CidadePropriedade", 46, 35, 84, "Cidade:", 14, "CIDADE_PROPRIEDADE");
    campo(ord, "UFPropriedade", 130, 35, 30, "UF:", 8, "UF_PROPRIEDADE");
    campo(ord, "Distancia", 0, 40, 50, "Distância:", kLegenda, "DISTANCIA_FRETE", kMoeda);
    campo(ord, "TipoPeso", 56, 40, 40, "Peso:", 10, "TIPO_PESO");
    campo(ord, "Caminhoes", 100, 40, 40, "Caminhões:", 20, "QUANTIDADE_CAMINHAO");
    campo(ord, "Transportadora", 0, 45, 110, "Transportadora:", kLegenda, "TRANSPORTADORA");
    campo(ord, "Frete", 110, 45, 87, "Frete:", 12, "FRETE_A_CARGO");
    ord.addLabel("ppRotuloObservacao", {0, 50, kLegenda, 4}, "Observação:").setFont(rotulo());
    ord.addDBMemo("ppObservacao", {kLegenda, 50, kLargura - kLegenda, 4}, "OBSERVACAO")
        .setFont(texto());
    ord.addLine("ppLinhaOrdem", {0, 56, kLargura, 0});

    // ---- one line per item
    std::vector<Coluna> cols = {
        {"Especie", "Espécie", "ESPECIE", anexo ? 34.0 : 57.0, nullptr, false},
        {"Quantidade", "Quantidade", "QUANTIDADE", anexo ? 18.0 : 22.0, "##,###,##0", true},
        {"PesoMedio", "Peso Médio", "PESO_MEDIO", anexo ? 22.0 : 24.0, "##,###,##0.000", true},
        {"ValorPauta", "Valor Pauta", "VALOR_PAUTA", anexo ? 24.0 : 28.0, kMoeda, true},
        {"ValorArroba", "Valor @", "VALOR_ARROBA", anexo ? 24.0 : 28.0, kMoeda, true},
    };
    // Table price and tolerance come from a left join on both the order's price table and the
    // item's species, so an item whose species is not in that table leaves both null and still
    // prints.
    if (anexo) {
        cols.push_back({"ValorTabela", "Valor Tabela", "VALOR_BASE_TABELA", 24, kMoeda, true});
        cols.push_back({"Tolerancia", "Tolerância", "TOLERANCIA_TABELA", 20, kMoeda, true});
    }
    // Adds up the fixed columns so that the item value can take the rest. The order report uses
    // 159 and leaves 197 - 159 = 38; the attachment uses 166 and leaves 31. The total below starts
    // at this same x, so a changed width moves both.
    double usada = 0;
    for (const Coluna& c : cols) usada += c.largura;
    cols.push_back({"ValorItem", "Valor Item", "VALOR_ITEM", kLargura - usada, kMoeda, true});
    colunas(r, cols, 5);
    // An order without items prints its header and totals only.
    r.detail().beforePrint = [&ordem](print::Band& b) {
        // The single row of an order without items has a null species, which is what tells it
        // apart from a real item.
        const db::Field* especie = ordem.findField("ID_ESPECIE_GADO");
        b.setVisible(especie && !especie->isNull());
    };

    // ---- totals, advances and, on the attachment, the justification
    print::Band& fim = r.summary();
    // The attachment needs the extra height for the justification region, which starts at 13.5 and
    // is 16 high, ending at 29.5.
    fim.setHeight(anexo ? 30.5 : 12.5);
    fim.addLine("ppLinhaTotal", {0, 0, kLargura, 0});
    campo(fim, "TotalCabecas", 0, 1, 60, "Total Cabeças:", kLegenda, "TOTAL_CABECAS", "##,###,##0");
    // The order's value stands in the column it totals, its caption over it, both in the box
    // of "Valor Item" so the total's digits end where the items' do.
    const QRectF colunaValor(usada, 1, kLargura - usada - 1.5, 4);
    // The box runs from 159 to 195.5 on the order report and from 166 to 195.5 on the attachment.
    // The amount uses the same box moved down by 4.5.
    fim.addLabel("ppRotuloValorTotal", colunaValor, "Valor Total:")
        .setFont(rotulo())
        .setAlignment(print::HAlign::Right);
    fim.addDBText("ppValorTotal", colunaValor.translated(0, 4.5), "VALOR_TOTAL_ORDEM")
        .setDisplayFormat(kMoeda)
        .setFont(texto())
        .setAlignment(print::HAlign::Right);
    print::SubReport& sub = fim.addSubReport("ppAdiantamentos", {0, 10.5, kLargura, 1});
    print::Report& ra = sub.report();
    // The nested report reads the advances, while the band around it stays on the order's data;
    // without its own pipeline the quoted field names would not be found.
    ra.setDataPipeline(&adiantamentos);
    ra.title().setHeight(5);
    ra.title().addLabel("ppTituloAdiantamentos", {0, 0, 80, 5}, "Adiantamentos").setFont({9, true});
    // These widths add up to exactly 197, the full width, so widening one column means narrowing
    // another.
    colunas(ra,
            {{"AdtData", "Data", "Data Pagamento", 20, kData, false},
             {"AdtTipo", "Tipo", "Tipo", 20, nullptr, false},
             {"AdtFavorecido", "Favorecido", "Favorecido", 45, nullptr, false},
             {"AdtBanco", "Banco", "Banco", 12, nullptr, true},
             {"AdtNomeBanco", "Nome Banco", "Nome Banco", 32, nullptr, false},
             {"AdtAgencia", "Agência", "Agência", 16, nullptr, false},
             {"AdtConta", "Conta", "Conta", 20, nullptr, false},
             {"AdtValor", "Valor", "Valor", 20, kMoeda, true},
             {"AdtDeduzir", "Deduzir", "Deduzir", 12, nullptr, false}},
            4);
    if (anexo) {
        // The region groups caption and memo so that the handler below can hide both with one
        // call.
        print::Region& just = fim.addRegion("ppRegiaoJustificativa", {0, 13.5, kLargura, 16});
        just.addLabel("ppRotuloJustificativa", {0, 0, kLargura, 5},
                      "Justificativa Negociação Acima da Tolerância da Tabela de Preços")
            .setFont({9, true});
        just.addDBMemo("ppJustificativa", {0, 6, kLargura, 8}, "JUSTIFICATIVA_ACIMA_TABELA")
            .setFont(texto());
    }
    // Runs at print time because the layout is built before any data are open. Both visibilities
    // are set in either direction on each run, so an order with advances printed after one without
    // them shows its list again.
    fim.beforePrint = [&r, &ordem, &adiantamentos, anexo](print::Band&) {
        r.component("ppAdiantamentos")
            .setVisible(adiantamentos.active() && !adiantamentos.isEmpty());
        // The plain report has no justification region, so it has to leave before the lookup by
        // name.
        if (!anexo) return;
        const db::Field* j = ordem.findField("JUSTIFICATIVA_ACIMA_TABELA");
        r.component("ppRegiaoJustificativa").setVisible(j && !j->asString().empty());
    };

    print::Band& rod = r.pageFooter();
    rod.setHeight(6);
    rod.addLine("ppLinhaRodape", {0, 0, kLargura, 0});
    rod.addLabel("ppRotuloEmissao", {0, 1, 16, 4}, "Emissão:").setFont(rotulo());
    rod.addSystemVariable("ppEmissao", {16, 1, 40, 4}, print::SystemVariable::PrintDateTime)
        .setFont(texto());
    rod.addSystemVariable("ppPagina", {150, 1, 47, 4}, print::SystemVariable::PageNofM)
        .setFont(texto())
        .setAlignment(print::HAlign::Right);

    // The logo is read once per report; a failure leaves the picture empty.
    r.beforePrint = [&logo](print::Report&) { CarregaLogotipoEmpresa(logo); };
}

}  // namespace

// The string is built on the first call and lives to the end of the program, so callers may keep
// the reference.
const std::string& SqlRelatorioOrdemCompra() {
    static const std::string sql = kSqlRelatorio;
    return sql;
}

const std::string& SqlRelatorioAdiantamento() {
    static const std::string sql = kSqlAdiantamento;
    return sql;
}

// The public pointers only point to objects the unique_ptr members own, so nobody else may delete
// them. The reports can be laid out here because they need the queries as objects, not their rows.
RelatorioOrdemCompra::RelatorioOrdemCompra()
    : m_relatorio(std::make_unique<db::Query>(nullptr, "Q_Relatorio")),
      m_adiantamento(std::make_unique<db::Query>(nullptr, "Q_RelatorioAdiantamento")),
      m_ordem(std::make_unique<print::Report>("ppReport1")),
      m_anexo(std::make_unique<print::Report>("ppReportAnexo")) {
    Q_Relatorio = m_relatorio.get();
    Q_RelatorioAdiantamento = m_adiantamento.get();
    ppReport1 = m_ordem.get();
    ppReportAnexo = m_anexo.get();
    setDatabaseName(*Q_Relatorio, "Data_Base");
    setDatabaseName(*Q_RelatorioAdiantamento, "Data_Base");
    Q_Relatorio->sql().setText(SqlRelatorioOrdemCompra());
    Q_RelatorioAdiantamento->sql().setText(SqlRelatorioAdiantamento());
    // The taxpayer numbers print masked, whatever form the register keeps them in.
    relatorio::campoCpfCnpj(*Q_Relatorio, "CGC_EMPRESA", "CNPJ_EMPRESA_FORMATADO");
    // Both calls have to come before the first open, as they add fields to the query. The second
    // keeps the handler the first one installed, so the two numbers are filled together.
    relatorio::campoCpfCnpj(*Q_Relatorio, "CPF_CNPJ_PROPRIEDADE", "CPF_CNPJ_PROPRIEDADE_FORMATADO");
    // Both layouts share the same two queries, so one Abre serves either of them.
    montaLayout(*ppReport1, *Q_Relatorio, *Q_RelatorioAdiantamento, false);
    montaLayout(*ppReportAnexo, *Q_Relatorio, *Q_RelatorioAdiantamento, true);
}

// Defined here, where the query and report types are complete, because the header only declares
// them and the unique_ptr members need the full types to delete them. Members go in reverse order,
// so the reports are destroyed before the queries they refer to.
RelatorioOrdemCompra::~RelatorioOrdemCompra() = default;

// Starts by closing, so it can be called for one order after another on the same object. Each
// query has its own parameter of the same name and both need the number; leaving one out would mix
// the advances of one order with the items of another.
void RelatorioOrdemCompra::Abre(double idOrdemCompra) {
    Fecha();
    Q_Relatorio->paramByName("id_ordem_compra_gado").setAsFloat(idOrdemCompra);
    Q_Relatorio->open();
    Q_RelatorioAdiantamento->paramByName("id_ordem_compra_gado").setAsFloat(idOrdemCompra);
    Q_RelatorioAdiantamento->open();
    const std::string titulo = "Ordem de Compra " + db::Value(idOrdemCompra).asString();
    // Both titles are set because the caller may print either layout. This comes after both opens,
    // so if one of them throws, the titles keep their earlier text.
    for (print::Report* r : {ppReport1, ppReportAnexo})
        r->component<print::Label>("ppTitulo").setText(titulo);
}

// Abre calls this even on a new object, so it also runs on queries that were never opened.
void RelatorioOrdemCompra::Fecha() {
    Q_Relatorio->close();
    Q_RelatorioAdiantamento->close();
}

}  // namespace zempo
