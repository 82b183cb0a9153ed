// The payment receipts of the payable list, read on the report's page model: one receipt per
// supplier and settled-or-open state with its own paid total and payables (spelt in words),
// the payment lines of layout F with reversals and rebates, the wording and line limits of
// layouts C and D for the prompted date, layout A's additions and deductions, the messages of
// no selection, no payment and a prompt date outside its window, a selection failing halfway,
// and each layout's PDF with the company logo.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <optional>

#include "forms/base/Preview.h"
#include "payables/TituloPagarDataPagamento.h"
#include "platform/db/datetime.h"
#include "platform/db/query.h"
#include "platform/print/pagemodel.h"
#include "platform/print/render.h"
#include "platform/print/viewer.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/format.h"
#include "platform/ui/widgets.h"
#include "tests/payables/support/fixture.h"

namespace zempo::titulos_test {
namespace {

using db::Value;
using ui::ss;

// The texts a component printed on the page, one per line.
std::string texto(const print::Page& p, const std::string& componente) {
    std::string out;
    for (const print::PageItem* i : p.textsOf(componente)) {
        if (!out.empty()) out += "\n";
        out += i->text;
    }
    return out;
}

// Prepares what a receipt prints (company, cities, bank, suppliers, settlement types) and wraps
// the path the tests share. A test sets the layout and inserts payables and payments, then calls
// seleciona, which opens a new list, and last imprime, which clicks the receipt button and hands
// back the previewed document. Texts are read from that document by component name, where a final
// 1 or 2 tells the copy.
class Recibos : public TitulosTest {
protected:
    Recibos() {
        // Rows come after those they refer to: cities before company and suppliers, bank before
        // branch before account. Settlement types 1 and 29 have pagar 1 and count as payments;
        // type 40 has pagar 0 and is left off a receipt. Occurrence 2 is the rebate used with
        // layout F.
        for (const char* sql : {
                 "UPDATE zempo.config_zempo SET recibo_titulo_pagar = 1",
                 "INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (1, 1, "
                 "'BARRETOS', 'SP')",
                 "INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (2, 2, "
                 "'ARAGUAINA', 'TO')",
                 "UPDATE zempo_fis.empresa SET endereco = 'RODOVIA BR 364', numero = 'KM 12', cep "
                 "= '14780-000', codigo_cidade = 1, telefone = '(17) 3322-1000', cgc = "
                 "'12345678000195', inscricao_estadual = '123456789012', tipo_pessoa = 'J' WHERE "
                 "codigo_empresa = 1",
                 "INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (1, 'BANCO DO BRASIL')",
                 "INSERT INTO zempo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) "
                 "VALUES (1, 1, '0123')",
                 "INSERT INTO zempo_fin.conta_corrente (sequencial_conta_corrente, "
                 "sequencial_agencia, numero_conta) VALUES (1, 1, '45678')",
                 "UPDATE zempo_mat.fornecedor SET endereco = 'FAZENDA SANTA RITA', numero = 'S/N', "
                 "codigo_cidade = 2, telefone = '(63) 9999-0000', codigo_banco = 1, codigo_agencia "
                 "= '0456', digito_agencia = '7', conta_corrente_fornecedor = '98765', "
                 "digito_conta_corrente = '0' WHERE codigo_fornecedor = 101",
                 "UPDATE zempo_mat.fornecedor SET endereco = 'RUA DAS PALMEIRAS', numero = '45', "
                 "codigo_cidade = 1 WHERE codigo_fornecedor = 103",
                 "INSERT INTO zempo_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, tipo) "
                 "VALUES (1, 'PAGAMENTO', 1, 'B')",
                 "INSERT INTO zempo_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, tipo) "
                 "VALUES (29, 'COMPENSACAO', 1, 'C')",
                 "INSERT INTO zempo_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, tipo) "
                 "VALUES (40, 'AJUSTE', 0, 'B')",
                 "INSERT INTO zempo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, "
                 "complemento, tipo_complemento, campo_modificacao, tipo_modificacao, "
                 "atualiza_titulo) VALUES (2, 'ABATIMENTO', 1, 'N', 'A', 'A', 1)",
             })
            executa(sql);
        pasta = QString(ZEMPO_BINARY_DIR) + "/screenshots/payables";
        QDir().mkpath(pasta);
    }
    // Frees the list while the session and the database of the base class still exist, since the
    // base is destroyed after this body has run.
    ~Recibos() override { lista.reset(); }

    // Takes the text as it is stored. A value that names no layout, or an empty one, prints layout
    // A.
    void layout(const char* valor) {
        executa("UPDATE zempo.config_zempo SET imprime_recibo_pagar = :v", {{"v", valor}});
    }
    // A title payment (with its bank movement, document "D<id>") dias days from today.
    void pagamento(int id, int titulo, double valor, int dias, int tipo = 1,
                   const std::string& observacao = "") {
        // The movement and the payment share one id, so an id can be used once per test. Payment 1
        // gets the document "D1", which the layouts print.
        executa(
            "INSERT INTO zempo_fin.movimento_bancario (sequencial_movimento_bancario, "
            "sequencial_conta_corrente, especie, documento, data) VALUES (:id, 1, 'CHQ', 'D' || "
            ":id, TRUNC(SYSDATE) + :d)",
            {{"id", id}, {"d", dias}});
        // data_criacao adds id/100000 of a day, about 0.86 seconds per id, so payments of one day
        // are created in the order of their ids. Net and gross are the same amount, and so the
        // payment itself carries no interest or discount.
        executa(
            "INSERT INTO zempo_fin.pagamento_titulo (sequencial_pagamento_titulo, "
            "sequencial_titulo_pagar, data, usuario, data_criacao, sequencial_movimento_bancario, "
            "codigo_tipo_baixa, valor_liquido, valor_bruto, moeda_pagamento, observacao) VALUES "
            "(:id, :t, TRUNC(SYSDATE) + :d, 'USUARIO1', TRUNC(SYSDATE) + :d + :id / 100000, :id, "
            ":tipo, :v, :v, 1, :obs)",
            {{"id", id},
             {"t", titulo},
             {"d", dias},
             {"tipo", tipo},
             {"v", valor},
             {"obs", observacao}});
    }
    // Sets the settlement date and nothing else. Payments do not settle a payable here, so a test
    // can have one that is paid in part or in full and still open.
    void liquida(int titulo, int dias) {
        executa(
            "UPDATE zempo_fin.titulo_pagar SET data_baixa = TRUNC(SYSDATE) + :d WHERE "
            "sequencial_titulo_pagar = :t",
            {{"d", dias}, {"t", titulo}});
    }
    // The list shown with open and settled payables, the given payables selected and the cursor
    // on atual.
    void seleciona(const std::vector<int>& titulos, int atual) {
        // A new list replaces the one before it, so nothing selected earlier in the test carries
        // over.
        lista = abreLista();
        // The first show lists only open payables that are not overdue. These two boxes bring in
        // the settled and the overdue ones the tests select.
        lista->CheckBox2->setChecked(true);
        lista->CheckBox3->setChecked(true);
        lista->B_PesquisaClick(nullptr);
        // The keys come in the order of the grid, so the position of a key in this vector is its
        // row number.
        const std::vector<int> todas = chaves(*lista);
        for (int t : titulos) {
            const auto it = std::find(todas.begin(), todas.end(), t);
            // An ASSERT leaves this helper but not the test, so a payable that is not listed shows
            // up as a failure here and perhaps as others further on.
            ASSERT_NE(it, todas.end()) << t;
            lista->DBGrid1->selectRow(int(it - todas.begin()), true);
        }
        // The cursor is set apart from the selection. The receipt needs the current payable to be
        // one of the selected ones, and one test puts it elsewhere to see the refusal.
        ASSERT_TRUE(lista->Q_TituloPagar->locate("SEQUENCIAL_TITULO_PAGAR", Value(atual)));
    }
    // "&Recibo" with the prompt answered by prompt (when the layout asks); the previewed
    // document (empty when nothing was previewed).
    using Prompt = std::function<void(TF_Titulo_Pagar_DataPagamento&)>;
    // The handlers are registered before the click because both forms open during it. The prompt
    // is answered first, then the preview hands over its document, and doc is complete when the
    // click returns.
    print::Document imprime(const Prompt& prompt = nullptr) {
        print::Document doc;
        if (prompt)
            modal.on("F_Titulo_Pagar_DataPagamento",
                     [&](ui::Form& f) { prompt(static_cast<TF_Titulo_Pagar_DataPagamento&>(f)); });
        modal.on("F_Preview",
                 [&](ui::Form& f) { doc = static_cast<TF_Preview&>(f).ppViewer1->document(); });
        // Cleared here, so that a test reading the messages afterwards sees those of this print
        // and not of an earlier one.
        messages.clear();
        EXPECT_TRUE(test::clickButton(lista.get(), "B_Recibo"));
        return doc;
    }
    // The prompt confirmed on its proposed date, or on another.
    static Prompt confirma(std::optional<double> outra = std::nullopt) {
        // outra is captured by value, since the function returned runs later, when the prompt
        // opens and confirma has long ended. Without a date the proposed one stays.
        return [outra](TF_Titulo_Pagar_DataPagamento& d) {
            if (outra) d.data_pagamento->setDate(outra);
            test::clickButton(&d, "B_OK");
        };
    }
    // Writes the document as one PDF and a PNG per page. The first page has no suffix: three pages
    // of "recibo_layout_b" give recibo_layout_b.png, recibo_layout_b_2.png and
    // recibo_layout_b_3.png. The path of the PDF is returned.
    QString salva(const print::Document& doc, const QString& nome) {
        const QString pdf = pasta + "/" + nome + ".pdf";
        print::writePdf(doc, pdf.toStdString());
        for (int p = 1; p <= doc.pageCount(); ++p)
            print::pageImage(doc.page(p), 4)
                .save(pasta + "/" + nome + (p == 1 ? QString() : "_" + QString::number(p)) +
                      ".png");
        return pdf;
    }

    // Kept between the calls, because imprime works on the rows that seleciona selected.
    ui::FormPtr<TF_Titulo_Pagar> lista;
    QString pasta;
};

// Supplier 101 has payables 5 and 6, and supplier 103 has 7. As 5 is open and 6 is settled, two
// suppliers give three pages.
TEST_F(Recibos, LayoutBGivesEachSupplierAndStateItsOwnReceipt) {
    layout("LAYOUT_B");
    insere({.chave = 5, .numero = "NF-5"});
    insere({.chave = 6, .numero = "NF-6", .diasEmissao = -3});
    insere({.chave = 7, .fornecedor = 103, .numero = "NF-7"});
    insere({.chave = 8, .numero = "NF-8"});
    pagamento(1, 5, 300, -4);
    pagamento(2, 5, 200, -2);
    pagamento(3, 6, 100, -1);
    pagamento(4, 7, 450, -1);
    // This date alone splits the receipts of supplier 101. Payable 5 is paid 500,00 but stays
    // open.
    liquida(6, -1);
    // Another session's selection is its own.
    auto outra = database.connect("USUARIO1", "senha1");
    // Payable 8 stands under the same key 0 but in another session. If it were read here, NF-8
    // would appear among the payables of supplier 101.
    outra->execute("INSERT INTO zempo.clausula_in (chave, numero) VALUES (0, 8)");
    seleciona({5, 6, 7}, 5);
    const print::Document doc = imprime();
    ASSERT_EQ(doc.pageCount(), 3);
    // By supplier name; the settled payables of a supplier first.
    struct Esperado {
        const char* fornecedor;
        const char* valor;
        const char* extenso;
        const char* titulos;
    } esperados[] = {
        {"AGROPECUARIA TRES RIOS", "450,00", "(quatrocentos e cinquenta reais)", "NF-7"},
        {"JOSE CARLOS MENEZES", "600,00", "(seiscentos reais)", "NF-5, NF-6"},
        {"JOSE CARLOS MENEZES", "600,00", "(seiscentos reais)", "NF-5, NF-6"},
    };
    // Both receipts of supplier 101 carry the supplier's whole total, 300 + 200 + 100 = 600, and
    // both name NF-5 and NF-6. The split by state gives a page of its own but does not divide the
    // amount.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const print::Page& p = doc.page(i + 1);
        for (const char* via : {"1", "2"}) {
            const std::string n = via;
            EXPECT_EQ(texto(p, "ppNome" + n), esperados[i].fornecedor);
            EXPECT_EQ(texto(p, "ppValorRecebido" + n), esperados[i].valor);
            EXPECT_EQ(texto(p, "ppValorLiquido" + n), esperados[i].valor);
            EXPECT_EQ(texto(p, "ppExtenso" + n), esperados[i].extenso);
            EXPECT_EQ(texto(p, "ppTitulos" + n), esperados[i].titulos);
            EXPECT_EQ(texto(p, "ppFirma" + n), "FRIGORIFICO BARRETOS LTDA");
        }
        EXPECT_EQ(texto(p, "ppNumeroVia1"), "1ª Via");
        EXPECT_EQ(texto(p, "ppNumeroVia2"), "2ª Via");
        EXPECT_NE(p.findTextContaining("nada mais tendo a receber"), nullptr);
        EXPECT_EQ(texto(p, "ppCnpj1"), "12.345.678/0001-95");
        EXPECT_EQ(texto(p, "ppCidadeEmpresa1"), "BARRETOS-14780-000");
    }
    EXPECT_EQ(texto(doc.page(2), "ppCpfCnpj1"), "314.159.265-90");
    EXPECT_EQ(texto(doc.page(1), "ppCpfCnpj1"), "09.331.827/0001-52");
    // The issue dates follow the order of the numbers: NF-5 was issued yesterday, the default, and
    // NF-6 three days ago.
    EXPECT_EQ(texto(doc.page(2), "ppEmissoes1"),
              ss(ui::formatDateTime("dd/mm/yyyy", hoje - 1)) + ", " +
                  ss(ui::formatDateTime("dd/mm/yyyy", hoje - 3)));
    EXPECT_TRUE(texto(doc.page(1), "ppPraca1").starts_with("BARRETOS, "))
        << texto(doc.page(1), "ppPraca1");
    // The selection stays under key 0 for the session.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM zempo.clausula_in WHERE chave = 0").asInteger(), 3);
    salva(doc, "recibo_layout_b");
}

// The receipt totals what remains after the reversal: 300 + 120 - 120 + 50 + 25 = 375. The lines
// come by date, from the payment six days ago to the invoice payment two days ago.
TEST_F(Recibos, LayoutFListsEveryPaymentRowAndClosesAnOpenPayablePartially) {
    layout("LAYOUT_F");
    insere({.chave = 5, .numero = "NF-5"});
    pagamento(1, 5, 300, -6);
    // A reversed payment: the reversed movement and the reversal, which takes it back.
    executa(
        "INSERT INTO zempo_fin.movimento_bancario (sequencial_movimento_bancario, especie, "
        "documento, data) VALUES (10, 'CHQ', '77', TRUNC(SYSDATE) - 5)");
    executa(
        "INSERT INTO zempo_fin.movimento_bancario (sequencial_movimento_bancario, especie, "
        "documento, data) VALUES (11, 'EST', '78', TRUNC(SYSDATE) - 4)");
    // Ties the reversed movement 10 to the movement 11 that takes it back. The row below gives the
    // share of payable 5 in it, 120,00, which prints once as positive and once as negative.
    executa(
        "INSERT INTO zempo_fin.estorno_pagamento (id_estorno_pagamento, id_movimento_estornado, "
        "id_movimento_gerado, data) VALUES (1, 10, 11, TRUNC(SYSDATE) - 4)");
    executa(
        "INSERT INTO zempo_fin.estorno_pagamento_titulo (id_estorno_pagamento, "
        "sequencial_titulo_pagar, codigo_tipo_baixa, valor_liquido, valor_bruto) VALUES (1, 5, "
        "1, 120, 120)");
    // A rebate of 50,00 and an invoice payment of 25,00.
    executa(
        "INSERT INTO zempo_fin.historico_ocorrencia (id_historico_ocorrencia, "
        "sequencial_titulo_pagar, id_ocorrencia_pagar, complemento, data, usuario) VALUES (1, 5, "
        "2, '50', TRUNC(SYSDATE) - 3, 'USUARIO1')");
    executa(
        "INSERT INTO zempo_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, "
        "data, codigo_tipo_baixa, valor_liquido, valor_bruto) VALUES (1, 5, TRUNC(SYSDATE) - 2, "
        "1, 25, 25)");
    executa(
        "UPDATE zempo_fin.titulo_pagar SET observacao = 'GADO DE CORTE' WHERE "
        "sequencial_titulo_pagar = 5");
    seleciona({5}, 5);
    const print::Document doc = imprime();
    salva(doc, "recibo_layout_f");
    ASSERT_EQ(doc.pageCount(), 1);
    const print::Page& p = doc.page(1);
    EXPECT_EQ(texto(p, "ppValorRecebido1"), "375,00");
    EXPECT_EQ(texto(p, "ppExtenso2"), "(trezentos e setenta e cinco reais)");
    EXPECT_EQ(texto(p, "ppQuitacao1"), "Por ser verdade, firmo o presente recibo. ");
    EXPECT_EQ(texto(p, "ppQuitacao2"), "Por ser verdade, firmo o presente recibo. ");
    EXPECT_EQ(texto(p, "ppObservacao1"), "GADO DE CORTE");
    // Both halves of the reversal are listed, although they cancel each other in the total.
    const std::string valores = texto(p, "ppFormaVALOR1");
    EXPECT_EQ(valores,
              "Valor : 300,00\nValor : 120,00\nValor : -120,00\nValor : 50,00\nValor : 25,00");
    const std::string documentos = texto(p, "ppFormaDOCUMENTO1");
    // The document names its source: the movement's kind and number for a payment, "(OCOR.)" for
    // the rebate and "(DUP)" with the payable's number for the invoice payment.
    EXPECT_NE(documentos.find("Documento: (CHQ) D1"), std::string::npos) << documentos;
    EXPECT_NE(documentos.find("(OCOR.)"), std::string::npos) << documentos;
    EXPECT_NE(documentos.find("(DUP) NF-5"), std::string::npos) << documentos;
    EXPECT_EQ(texto(p, "ppFormaDATA1").substr(0, 6), "Data: ");
    EXPECT_NE(texto(p, "ppPraca1").find("BARRETOS - SP, "), std::string::npos);
    // Settled, it closes with the full discharge.
    liquida(5, -2);
    // Printed from the same list without a new search, so the wording has to come from the
    // settlement date as it now stands in the database.
    const print::Document quitado = imprime();
    ASSERT_EQ(quitado.pageCount(), 1);
    EXPECT_NE(texto(quitado.page(1), "ppQuitacao1").find("irrevogável quitação"),
              std::string::npos);
}

// The wording depends on the day chosen: "final" for the payment that settles after earlier ones,
// "parcial" for an earlier part, "total" when a single payment settles the payable.
TEST_F(Recibos, LayoutCWordsThePaymentOfThePromptedDate) {
    layout("LAYOUT_C");
    insere({.chave = 5, .numero = "NF-5"});
    // 400 and 600 together make the full value of 1000, so the later payment is the one that
    // closes the payable.
    pagamento(1, 5, 400, -10);
    pagamento(2, 5, 600, -2);
    liquida(5, -2);
    insere({.chave = 6, .numero = "NF-6"});
    // Payable 6 is settled with 250 of its 1000 and still reads "total": the settlement decides
    // the wording, not the amount.
    pagamento(3, 6, 250, -3);
    liquida(6, -3);
    seleciona({5}, 5);
    std::optional<double> proposta;
    const print::Document ultimo = imprime([&](TF_Titulo_Pagar_DataPagamento& d) {
        // Read before the confirmation, while the prompt still shows the date it proposed.
        proposta = d.data_pagamento->date();
        test::clickButton(&d, "B_OK");
    });
    ASSERT_TRUE(proposta.has_value());
    EXPECT_EQ(*proposta, hoje - 2);  // the later payment
    ASSERT_EQ(ultimo.pageCount(), 1);
    EXPECT_EQ(texto(ultimo.page(1), "ppReferente1"), "referente ao pagamento final do(s):");
    EXPECT_EQ(texto(ultimo.page(1), "ppReferente2"), "referente ao pagamento final do(s):");
    EXPECT_EQ(texto(ultimo.page(1), "ppValorRecebido1"), "600,00");
    EXPECT_EQ(texto(ultimo.page(1), "ppValorLiquido2"), "600,00");
    EXPECT_EQ(texto(ultimo.page(1), "ppExtenso1"), "(seiscentos reais)");
    // A payment line is made of the description of the settlement type, the number of the document
    // and the bank of the movement's account.
    EXPECT_NE(
        texto(ultimo.page(1), "ppFormas1").find("PAGAMENTO Nº D2 do Banco 1 - BANCO DO BRASIL"),
        std::string::npos)
        << texto(ultimo.page(1), "ppFormas1");
    EXPECT_EQ(texto(ultimo.page(1), "ppLblFormas2"), "Através das formas de pagamento:");
    salva(ultimo, "recibo_layout_c");
    // The earlier part, and a payable settled by its only payment.
    struct Caso {
        int titulo;
        double dia;
        const char* referente;
        const char* valor;
    } casos[] = {{5, hoje - 10, "referente ao pagamento parcial do(s):", "400,00"},
                 {6, hoje - 3, "referente ao pagamento total do(s):", "250,00"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        // A selection per case, so that the receipt speaks of one payable and the dates of the
        // other cannot change its wording.
        seleciona({c.titulo}, c.titulo);
        const print::Document doc = imprime(confirma(c.dia));
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(texto(doc.page(1), "ppReferente1"), c.referente);
        EXPECT_EQ(texto(doc.page(1), "ppValorRecebido2"), c.valor);
    }
}

TEST_F(Recibos, LayoutCKeepsFourLinesAndLayoutDPrintsThemAll) {
    insere({.chave = 5, .numero = "NF-5"});
    insere({.chave = 6, .numero = "NF-6"});
    // Six payments on one day, the first five with an observation: 5 has four, 6 has two.
    const char* observacoes[] = {"OBS A", "OBS B", "", "OBS C", "OBS D", "OBS E"};
    // The first four payments go to payable 5 and the last two to payable 6, with amounts from 100
    // to 105, which add up to 615. The sixth is a compensation, type 29.
    for (int i = 0; i < 6; ++i)
        pagamento(i + 1, i < 4 ? 5 : 6, 100 + i, -1, i == 5 ? 29 : 1, observacoes[i]);
    // A settlement that does not pay is not listed.
    pagamento(7, 5, 999, -1, 40);
    // The layout is changed between the two prints on the same rows, so the difference in the
    // number of lines comes from the layout alone.
    layout("LAYOUT_C");
    seleciona({5, 6}, 5);
    const print::Document c = imprime(confirma());
    ASSERT_EQ(c.pageCount(), 1);
    const print::Page& p = c.page(1);
    const std::string formas = texto(p, "ppFormas1");
    // Three line breaks make four lines, although six payments were made that day.
    EXPECT_EQ(std::count(formas.begin(), formas.end(), '\n'), 3) << formas;
    EXPECT_EQ(formas, texto(p, "ppFormas2"));
    // A payable with more than one payment on the day names each amount.
    EXPECT_NE(formas.find("PAGAMENTO Nº D1 do Banco 1 - BANCO DO BRASIL no valor de R$100,00"),
              std::string::npos)
        << formas;
    // The observations stop at four as well. The empty one of the third payment takes no line, and
    // "OBS E" no longer fits.
    EXPECT_EQ(texto(p, "ppObservacoes1"), "OBS A\nOBS B\nOBS C\nOBS D");
    // The payable's number beside its first observation only, on that observation's line.
    std::vector<const print::PageItem*> titulos;
    // The component prints other items too, so those that name a payable are picked out.
    for (const print::PageItem* i : p.textsOf("ppTitulosObs1"))
        if (i->text.find("Título") != std::string::npos) titulos.push_back(i);
    ASSERT_EQ(titulos.size(), 2u);
    EXPECT_NE(titulos[0]->text.find("Título No. NF-5:"), std::string::npos);
    EXPECT_NE(titulos[1]->text.find("Título No. NF-6:"), std::string::npos);
    const auto obs = p.textsOf("ppObservacoes1");
    ASSERT_EQ(obs.size(), 4u);
    // The tops are compared because the two columns are separate components. NF-5 stands level
    // with "OBS A", and NF-6 level with "OBS D", the fourth line and the first observation of
    // payable 6.
    EXPECT_NEAR(titulos[0]->rect.top(), obs[0]->rect.top(), 0.5);
    EXPECT_NEAR(titulos[1]->rect.top(), obs[3]->rect.top(), 0.5);
    // The total covers the six payments, including the two that found no line. The 999,00 of type
    // 40 is not in it.
    EXPECT_EQ(texto(p, "ppValorRecebido1"), "615,00");
    EXPECT_EQ(texto(p, "ppExtenso1"), "(seiscentos e quinze reais)");
    salva(c, "recibo_layout_c_observacoes");

    layout("LAYOUT_D");
    seleciona({5, 6}, 5);
    const print::Document d = imprime(confirma());
    ASSERT_EQ(d.pageCount(), 1);
    const std::string todas = texto(d.page(1), "ppFormas1");
    // Five line breaks make six lines: layout D leaves no payment out.
    EXPECT_EQ(std::count(todas.begin(), todas.end(), '\n'), 5) << todas;
    // Type 29 names no document.
    EXPECT_NE(todas.find("COMPENSACAO do Banco 1 - BANCO DO BRASIL"), std::string::npos) << todas;
    EXPECT_EQ(texto(d.page(1), "ppValorRecebido1"), "615,00");
    EXPECT_EQ(texto(d.page(1), "ppNumeroVia1"), "1ª Via");
    // Layout D prints a single copy, so the components of a second one are absent.
    EXPECT_TRUE(d.page(1).textsOf("ppNumeroVia2").empty());
    // Neither payable is settled, which makes the payment a partial one.
    EXPECT_EQ(texto(d.page(1), "ppReferente1"), "referente ao pagamento parcial do(s):");
    salva(d, "recibo_layout_d");
}

TEST_F(Recibos, LayoutASumsTheAdditionsAndDeductionsOfEachPayable) {
    layout("LAYOUT_X");  // not a layout: A, with no paid-total check
    // Payable 5 is ten days late and payable 6 is due in five days, so one earns additions and the
    // other deductions.
    insere({.chave = 5, .diasVencimento = -10, .numero = "NF-5"});
    insere({.chave = 6, .diasVencimento = 5, .numero = "NF-6"});
    // Repeats the number NF-5 under another supplier. Receipts grouped by number alone would merge
    // it with payable 5.
    insere({.chave = 7, .fornecedor = 103, .numero = "NF-5"});
    executa(
        "UPDATE zempo_fin.titulo_pagar SET mora_diaria = 2, valor_juros = 5, abatimento = 30 "
        "WHERE sequencial_titulo_pagar = 5");
    executa(
        "UPDATE zempo_fin.titulo_pagar SET desconto_diario = 3 WHERE sequencial_titulo_pagar = "
        "6");
    seleciona({5, 6, 7}, 6);
    const print::Document doc = imprime();
    // Three receipts, two to a page; two payables of one number keep one each.
    ASSERT_EQ(doc.pageCount(), 2);
    struct Linha {
        const char* valor;
        const char* acrescimos;
        const char* descontos;
        const char* liquido;
        const char* nome;
    };
    std::vector<Linha> lidas;
    std::vector<std::string> numeros, extensos;
    // The receipts run over two pages, so the texts are gathered page by page. The item at
    // position i of each component belongs to the receipt at position i on that page.
    for (int pg = 1; pg <= doc.pageCount(); ++pg) {
        const print::Page& p = doc.page(pg);
        const auto valores = p.textsOf("ppValor1");
        for (size_t i = 0; i < valores.size(); ++i) {
            numeros.push_back(p.textsOf("ppNumeroTitulo1")[i]->text);
            extensos.push_back(p.textsOf("ppExtenso1")[i]->text);
        }
    }
    EXPECT_EQ(numeros, (std::vector<std::string>{"NF-5", "NF-5", "NF-6"}));
    // The words give the face value of 1000, not the net value after additions and deductions.
    EXPECT_EQ(extensos, (std::vector<std::string>{"(mil reais)", "(mil reais)", "(mil reais)"}));
    const print::Page& p1 = doc.page(1);
    // 5: 10 days late at 2,00 a day plus 5,00 of interest; the rebate of 30,00.
    EXPECT_EQ(p1.textsOf("ppAcrescimos1")[0]->text, "25,00");
    EXPECT_EQ(p1.textsOf("ppDescontos1")[0]->text, "30,00");
    // 1000 + 25 - 30 = 995. Position 0 is the first receipt of the page, that of payable 5.
    EXPECT_EQ(p1.textsOf("ppLiquido1")[0]->text, "995,00");
    EXPECT_EQ(p1.textsOf("ppValor1")[0]->text, "1.000,00");
    EXPECT_EQ(p1.textsOf("ppRecebemosDe1")[0]->text, "Recebemos de FRIGORIFICO BARRETOS LTDA");
    EXPECT_EQ(p1.textsOf("ppBanco1")[0]->text, "BANCO DO BRASIL");
    EXPECT_EQ(p1.textsOf("ppAgencia1")[0]->text, "0456-7");
    EXPECT_EQ(p1.textsOf("ppConta1")[0]->text, "98765-0");
    // The date moves with the day of the run, so the check is limited to the city in front and a "
    // de " within the date.
    const std::string vencimento = p1.textsOf("ppDataVencimentoDesc1")[0]->text;
    EXPECT_TRUE(vencimento.starts_with("BARRETOS, ")) << vencimento;
    EXPECT_NE(vencimento.find(" de "), std::string::npos) << vencimento;
    // 6: five days early at 3,00 a day.
    const print::Page& p2 = doc.page(2);
    EXPECT_EQ(p2.textsOf("ppDescontos1")[0]->text, "15,00");
    EXPECT_EQ(p2.textsOf("ppAcrescimos1")[0]->text, "0,00");
    // 1000 - 15 = 985, with nothing added because the payable is not late.
    EXPECT_EQ(p2.textsOf("ppLiquido1")[0]->text, "985,00");
    salva(doc, "recibo_layout_a");
}

TEST_F(Recibos, MessagesWhenThereIsNothingToPrint) {
    insere({.chave = 5, .numero = "NF-5"});
    insere({.chave = 6, .numero = "NF-6"});
    // Only payable 6 has a payment. Payable 5 has none, which the last two cases need.
    pagamento(1, 6, 100, -1);
    const QString semSelecao =
        QString::fromUtf8("ATENÇÃO: É necessário selecionar o(s) Título(s) !");
    layout("LAYOUT_B");
    // The messages depend on the selection, the current row and the layout. For the same unpaid
    // payable, layout B names its number, while layout C speaks of the date because it finds none
    // to propose.
    struct Caso {
        const char* nome;
        std::vector<int> selecionados;
        int atual;
        const char* layout;
        QString mensagem;
    } casos[] = {
        {"no selection", {}, 5, "LAYOUT_B", semSelecao},
        {"the current row not selected", {6}, 5, "LAYOUT_B", semSelecao},
        {"no payment",
         {5},
         5,
         "LAYOUT_B",
         QString::fromUtf8("Não existe pagamento para o título NF-5!")},
        {"no paying settlement to propose",
         {5},
         5,
         "LAYOUT_C",
         QString::fromUtf8("Não existe Pagamento nesta data!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        layout(c.layout);
        seleciona(c.selecionados, c.atual);
        // Called without an answer for the prompt: in these cases the print ends with a message
        // before a date is asked for.
        const print::Document doc = imprime();
        EXPECT_EQ(doc.pageCount(), 0);
        // The whole list is compared, so a second message after the right one would fail too.
        EXPECT_EQ(messages.texts(), QStringList{c.mensagem});
    }
}

TEST_F(Recibos, ASelectionFailingHalfwayKeepsTheLastOne) {
    layout("LAYOUT_B");
    for (int t : {5, 6, 7}) insere({.chave = t, .numero = "NF-" + std::to_string(t)});
    pagamento(1, 5, 100, -1);
    seleciona({5}, 5);
    // This first print leaves payable 5 as the stored selection, the state that the failed one
    // must give back.
    ASSERT_EQ(imprime().pageCount(), 1);
    // The quotes make "zempo.clausula_in" one table name that contains a dot. The trigger is
    // temporary, so it belongs to this connection and ends with it. It refuses number 7 and lets 5
    // and 6 pass.
    ASSERT_EQ(sqlite3_exec(session->handle(),
                           "CREATE TEMP TRIGGER falha_selecao BEFORE INSERT ON "
                           "\"zempo.clausula_in\" WHEN NEW.numero = 7 BEGIN "
                           "SELECT RAISE(ABORT, 'linha bloqueada'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    seleciona({5, 6, 7}, 5);
    // The failing row is one of three. SQLite's ABORT undoes only the statement that failed, so
    // the rest of the change has to be rolled back by the code that writes the selection.
    EXPECT_EQ(imprime().pageCount(), 0);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("linha bloqueada")) << ss(messages.texts()[0]);
    // A transaction left open would hold up the next change made in this session.
    EXPECT_FALSE(session->inTransaction());
    // One row with number 5 is the earlier selection. Rows 5 and 6 of the failed one, or an
    // emptied list, would give another count.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM zempo.clausula_in WHERE chave = 0").asInteger(), 1);
    EXPECT_EQ(valor("SELECT MAX(numero) FROM zempo.clausula_in WHERE chave = 0").asInteger(), 5);
}

// The selection is the session's own list: writing it takes no lock of the database file, so
// another clerk's save in progress does not hold the receipts back.
TEST_F(Recibos, AnotherClerksSaveDoesNotHoldTheSelectionBack) {
    layout("LAYOUT_B");
    insere({.chave = 5, .numero = "NF-5"});
    pagamento(1, 5, 100, -1);
    seleciona({5}, 5);
    const auto outra = database.connect("USUARIO2", "senha2");
    outra->startTransaction();
    // Sets the name to itself: no data changes, but the open transaction holds the write lock of
    // the file until the rollback.
    outra->execute("UPDATE zempo_fis.empresa SET razao_social = razao_social");
    // A write of the file would be refused at once.
    session->setWriteLockTimeoutMs(0);
    EXPECT_EQ(imprime().pageCount(), 1);
    EXPECT_EQ(messages.texts(), QStringList());
    // The lock is kept until the print and its checks are over; released earlier, it would prove
    // nothing.
    outra->rollback();
    EXPECT_EQ(valor("SELECT MAX(numero) FROM zempo.clausula_in WHERE chave = 0").asInteger(), 5);
}

TEST_F(Recibos, APromptDateOutsideItsWindowIsRefusedWithTheWindow) {
    layout("LAYOUT_D");
    insere({.chave = 5, .numero = "NF-5"});
    pagamento(1, 5, 100, -1);
    // One day before the first date allowed, 01/01/1970. The other case, 3651 days ahead, is one
    // day past the last.
    const double antes1970 = db::toDayNumber(1969, 12, 31);
    const QString recusa =
        QString::fromUtf8("Informe uma data válida ! A data deve estar entre 01/01/1970 e ") +
        ui::formatDateTime("dd/mm/yyyy", hoje + 3650) + ".";
    struct Caso {
        const char* nome;
        double dia;
    } casos[] = {{"before 1970", antes1970}, {"more than ten years ahead", hoje + 3651}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        seleciona({5}, 5);
        bool aberto = false;
        // Starts with a value that is not null, so the check for null below also proves that the
        // handler ran and replaced it.
        Value ligada(1);
        QStringList lidas;
        const print::Document doc = imprime([&](TF_Titulo_Pagar_DataPagamento& d) {
            d.data_pagamento->setDate(c.dia);
            test::clickButton(&d, "B_OK");
            // Read right after the refused confirmation, because the prompt must stay open for
            // another try.
            aberto = d.isVisible();
            lidas = messages.texts();
            // Held after a cancel, the date would be bound as none.
            ligada = d.DataRecibo();
            // The prompt has to be closed for the print to come to its end. Cancelling does so
            // without a receipt.
            test::clickButton(&d, "B_Cancela");
        });
        EXPECT_TRUE(aberto);
        EXPECT_EQ(lidas, QStringList{recusa});
        EXPECT_TRUE(ligada.isNull());
        EXPECT_EQ(doc.pageCount(), 0);
    }
    // An empty date is refused and the prompt stays; cancelling prints nothing, silently.
    seleciona({5}, 5);
    bool aberto = false;
    const print::Document doc = imprime([&](TF_Titulo_Pagar_DataPagamento& d) {
        // No date at all gives the shorter message, without the window.
        d.data_pagamento->setDate(std::nullopt);
        test::clickButton(&d, "B_OK");
        aberto = d.isVisible();
        test::clickButton(&d, "B_Cancela");
    });
    EXPECT_TRUE(aberto);
    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8("Informe uma data válida !")});
    EXPECT_EQ(doc.pageCount(), 0);
    // The date on the window's last day still prints.
    pagamento(2, 5, 50, 3650);
    seleciona({5}, 5);
    // The payment just added is the latest, so its day, 3650 days ahead, is the one proposed and
    // confirmed. The end of the window is therefore inside it.
    EXPECT_EQ(imprime(confirma()).pageCount(), 1);
}

TEST_F(Recibos, EveryLayoutWritesAPdfWithTheCompanyLogo) {
    insere({.chave = 5, .numero = "NF-5"});
    pagamento(1, 5, 1234.56, -1);
    // A plain coloured picture is enough, since the test counts the logos and does not look at
    // what they show.
    QImage logo(120, 50, QImage::Format_RGB32);
    logo.fill(QColor(0, 90, 40));
    QByteArray png;
    QBuffer buf(&png);
    // The buffer writes into png, whose bytes are then stored in the company's row as a PNG file
    // would be.
    buf.open(QIODevice::WriteOnly);
    logo.save(&buf, "PNG");
    executa("UPDATE zempo_fis.empresa SET logotipo = :l WHERE codigo_empresa = 1",
            {{"l", Value(db::Blob(png.begin(), png.end()))}});
    // The empty text at the end stands for layout A, which is also the name its files get.
    for (const char* l : {"LAYOUT_B", "LAYOUT_C", "LAYOUT_D", "LAYOUT_E", "LAYOUT_F", ""}) {
        SCOPED_TRACE(l);
        layout(l);
        seleciona({5}, 5);
        const std::string n(l);
        // Layouts C and D ask for a date. The others get an empty Prompt, and imprime then
        // registers no answer for that form.
        const bool data = n == "LAYOUT_C" || n == "LAYOUT_D";
        const print::Document doc = imprime(data ? confirma() : Prompt());
        ASSERT_EQ(doc.pageCount(), 1);
        const QString pdf = salva(doc, "recibo_pdf_" + QString::fromStdString(n.empty() ? "A" : n));
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // A PDF starts with this signature and closes with the end marker; trimmed drops a line
        // break that may follow it.
        EXPECT_TRUE(bytes.startsWith("%PDF-"));
        EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
        EXPECT_GT(bytes.size(), 2000);
        // Every copy carries the logo, but layout A has none.
        int logos = 0;
        // An image item without a picture does not count, so a logo box left empty would show up
        // as one missing.
        for (const print::PageItem& i : doc.page(1).items)
            if (i.kind == print::PageItem::Kind::Image && i.name.starts_with("ppLogo") &&
                !i.image.isNull())
                ++logos;
        // The number follows the copies: two in most layouts, one in layout D with its single
        // copy, none in layout A.
        EXPECT_EQ(logos, n.empty() ? 0 : n == "LAYOUT_D" ? 1 : 2);
        if (n == "LAYOUT_E") {
            // The payable was inserted with the default due date, ten days from today.
            EXPECT_EQ(texto(doc.page(1), "ppVencimentos1"),
                      ss(ui::formatDateTime("dd/mm/yyyy", hoje + 10)));
        }
        // Layout A puts the face value of 1000 into words and not the payment, so it is left out
        // here.
        if (!n.empty() && n != "LAYOUT_C" && n != "LAYOUT_D") {
            EXPECT_EQ(texto(doc.page(1), "ppExtenso1"),
                      "(mil, duzentos e trinta e quatro reais e cinquenta e seis centavos)");
        }
    }
}

TEST_F(Recibos, TheCompanyAndThePayeePrintTheirNumbersMasked) {
    // Supplier 103 holds an alphanumeric CNPJ; supplier 101 a CPF under a company's type (the
    // ERP's own formatting reads its type, not its length).
    executa("UPDATE zempo_mat.fornecedor SET cgc = '12ABC34501DE35' WHERE codigo_fornecedor = 103");
    executa("UPDATE zempo_mat.fornecedor SET tipo_pessoa = 'J' WHERE codigo_fornecedor = 101");
    insere({.chave = 5, .numero = "NF-5"});
    insere({.chave = 7, .fornecedor = 103, .numero = "NF-7"});
    pagamento(1, 5, 300, -1);
    pagamento(2, 7, 450, -1);
    struct Caso {
        const char* layout;
        const char* empresa;  // the company's CNPJ component, "" when the layout has none
        const char* inscricao;
        // Layout A names this component differently and has none for the company, which is why the
        // names are kept per layout.
        const char* favorecido;  // the payee's CPF/CNPJ component
    };
    const Caso casos[] = {
        {"LAYOUT_B", "ppCnpj1", "ppInscricao1", "ppCpfCnpj1"},
        {"LAYOUT_C", "ppCnpj1", "ppInscricao1", "ppCpfCnpj1"},
        {"LAYOUT_E", "ppCnpj1", "ppInscricao1", "ppCpfCnpj1"},
        {"LAYOUT_F", "ppCnpj1", "ppInscricao1", "ppCpfCnpj1"},
        {"", "", "", "ppCnpjCpf1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.layout);
        layout(c.layout);
        seleciona({5, 7}, 5);
        const std::string n(c.layout);
        // Layout C asks for a date and gets yesterday, the day on which both payments were made.
        const print::Document doc = imprime(n == "LAYOUT_C" ? confirma(hoje - 1) : Prompt());
        ASSERT_GE(doc.pageCount(), 1);
        // One receipt per payee: every copy with the payee's number and the company's.
        std::vector<std::string> favorecidos;
        for (int pagina = 1; pagina <= doc.pageCount(); ++pagina) {
            const print::Page& p = doc.page(pagina);
            // The texts of a page come joined by line breaks, one per receipt. The loop takes the
            // part before each break and erases it together with the break; what remains is the
            // last one, added after the loop.
            std::string linhas = texto(p, c.favorecido);
            for (size_t i; (i = linhas.find('\n')) != std::string::npos; linhas.erase(0, i + 1))
                favorecidos.push_back(linhas.substr(0, i));
            favorecidos.push_back(linhas);
            // An empty name means that the layout prints no company number, so there is nothing to
            // compare.
            if (*c.empresa) {
                EXPECT_EQ(texto(p, c.empresa), "12.345.678/0001-95") << pagina;
                EXPECT_EQ(texto(p, c.inscricao), "123.456.789.012") << pagina;
            }
        }
        // The receipts do not come in the order of these numbers, so they are sorted first. The
        // comparison then also shows that there is one receipt per payee. The CPF keeps its own
        // mask, although the supplier's type is 'J'.
        std::sort(favorecidos.begin(), favorecidos.end());
        EXPECT_EQ(favorecidos, (std::vector<std::string>{"12.ABC.345/01DE-35", "314.159.265-90"}));
        if (n == "LAYOUT_C" || n == "LAYOUT_E") salva(doc, QString("recibo_mascara_") + c.layout);
    }
}

TEST_F(Recibos, StoredRoutinesOfTheReceipts) {
    // Nine digits and twelve digits each have a mask. A number already formatted, a word and a
    // number of another length come back unchanged.
    struct Caso {
        const char* entrada;
        const char* formatada;
    } casos[] = {{"123456789", "12.345.678-9"},
                 {"123456789012", "123.456.789.012"},
                 {"123.456.789.012", "123.456.789.012"},
                 {"ISENTO", "ISENTO"},
                 {"12345", "12345"}};
    for (const Caso& c : casos)
        EXPECT_EQ(
            valor("SELECT ZEMPO.FORMATA_RG_INSCRICAO(:v) FROM DUAL", {{"v", c.entrada}}).asString(),
            c.formatada)
            << c.entrada;
    // Null stays null and does not turn into an empty text.
    EXPECT_TRUE(valor("SELECT ZEMPO.FORMATA_RG_INSCRICAO(NULL) FROM DUAL").isNull());
    // The lists read the session's key 0 and, with a date, the payables paid that day.
    insere({.chave = 5, .numero = "NF-5"});
    insere({.chave = 6, .numero = "NF-6"});
    insere({.chave = 7, .numero = "NF-7"});
    // Payable 6 alone has a payment, so it is the one left when a date is given. It is paid 10 of
    // 1000, and its net value below is 10 + 990 = 1000.
    pagamento(1, 6, 10, -1);
    for (int t : {5, 6})
        executa("INSERT INTO zempo.clausula_in (chave, numero) VALUES (0, :t)", {{"t", t}});
    // Written under key 1, so NF-7 must not be listed, although its supplier is the same.
    executa("INSERT INTO zempo.clausula_in (chave, numero) VALUES (1, 7)");
    // With a null date the payments do not matter: 5 has none and is listed beside 6.
    EXPECT_EQ(valor("SELECT ZEMPO_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(101, NULL) FROM "
                    "DUAL")
                  .asString(),
              "NF-5, NF-6");
    EXPECT_EQ(valor("SELECT ZEMPO_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(101, :d) FROM DUAL",
                    {{"d", Value::date(hoje - 1)}})
                  .asString(),
              "NF-6");
    // The net value: what was paid plus what is still owed today.
    EXPECT_EQ(valor("SELECT ZEMPO_FIN.VALOR_LIQUIDO_PAGAR(6) FROM DUAL").asFloat(), 1000);
}

}  // namespace
}  // namespace zempo::titulos_test
