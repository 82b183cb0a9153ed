// The advance's receipt (two copies on one page, the amount in words in upper case, the
// company's block) and the dialog's report of the values as typed; both written as PDF and PNG
// under the build folder for a look.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/print/fonts.h"
#include "platform/print/pagemodel.h"
#include "platform/print/render.h"
#include "platform/print/report.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/toolbar.h"
#include "purchasing/RAdiantamentoRecibo.h"
#include "tests/purchasing/advances/fixture.h"

namespace zempo::adiantamento_test {
namespace {

using db::Value;
using test::clickButton;

// Returns the output folder without a trailing slash and creates it, parents included, when
// needed; an existing folder is no error. Callers can therefore save into it directly.
QString pasta() {
    const QString p = QString(ZEMPO_BINARY_DIR) + "/screenshots/purchasing_advances";
    QDir().mkpath(p);
    return p;
}

// The texts a component printed, in order, joined by blanks (a memo's lines).
std::string textoDe(const print::Page& p, const std::string& componente) {
    // A component that printed nothing gives an empty string, which therefore also equals an
    // expected empty text. The blank goes in only between two pieces, so text that wrapped over
    // several lines can be compared as one sentence.
    std::string out;
    for (const print::PageItem* i : p.textsOf(componente)) {
        if (!out.empty()) out += " ";
        out += i->text;
    }
    return out;
}

// The texts that are wider than their box (they would run into their neighbours).
std::vector<std::string> textosQueNaoCabem(const print::Page& p) {
    // Each entry holds the component's name and its text, so a failed comparison with the empty
    // list shows which box is too narrow. The width is measured in the item's own font, with 0.01
    // allowed for rounding; heights are not looked at.
    std::vector<std::string> out;
    for (const print::PageItem* i : p.texts())
        if (print::measureFor(i->font).width(i->text) > i->rect.width() + 0.01)
            out.push_back(i->name + ": " + i->text);
    return out;
}

// The receipt of the order's first advance, with the company block of company 1 as the
// database holds it now.
print::Document reciboDaEmpresa(TF_OrdemCompraDetalhe& d) {
    // Closing first matters: the tests change the company's row between receipts, and a query left
    // open would go on showing the old one. The receipt works on references to the detail's three
    // datasets and lives only in this function, so it is rendered here and just the finished
    // document is returned.
    d.Q_Empresa->close();
    d.Q_Empresa->paramByName("CODIGO_EMPRESA").setAsInteger(1);
    d.Q_Empresa->open();
    TF_RAdiantamentoRecibo recibo(*d.Q_Adiantamento, *d.Q_Empresa, *d.MainTable);
    return recibo.report().render();
}

// Runs before each test and adds what the receipt prints beyond the shared fixture: the company's
// registration and address, the rancher's registration, and advance 1 of order 1 over 1500.
class Impressao : public AdiantamentosTest {
protected:
    Impressao() {
        executa(
            "UPDATE zempo_fis.empresa SET inscricao_estadual = '204118335119', endereco = "
            "'RODOVIA SP-326, KM 421', numero = 'S/N', cep = '14780-000' WHERE codigo_empresa = 1");
        executa(
            "UPDATE zempo_ven.entidade SET rg_inscricao = '587.112.904.117' WHERE id_entidade = "
            "101");
        insereAdiantamento({.id = 1, .valor = 1500});
    }
};

// Builds the receipt itself instead of calling reciboDaEmpresa, because the same report object is
// needed again at the end to write the PDF.
TEST_F(Impressao, TheReceiptHasTwoCopiesWithTheAmountInWords) {
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        d.Q_Empresa->paramByName("CODIGO_EMPRESA").setAsInteger(1);
        d.Q_Empresa->open();
        TF_RAdiantamentoRecibo recibo(*d.Q_Adiantamento, *d.Q_Empresa, *d.MainTable);
        const print::Document doc = recibo.report().render();
        // Asserted before the page is fetched, since pages are counted from 1 and a missing one
        // must not be read. An ASSERT leaves only this lambda, not the whole test.
        ASSERT_EQ(doc.pageCount(), 1);
        const print::Page& p = doc.page(1);
        EXPECT_EQ(textoDe(p, "qrVia1"), "1ª Via");
        EXPECT_EQ(textoDe(p, "qrVia2"), "2ª Via");
        EXPECT_EQ(textoDe(p, "qrCopia2"), "Cópia");
        // Only the second copy is marked "Cópia"; the first must have no such text at all.
        EXPECT_TRUE(p.textsOf("qrCopia1").empty());
        // The parts of both copies share their names except for the closing digit, so one set of
        // expectations runs twice: "qrValor" becomes qrValor1 and qrValor2.
        for (const char* via : {"1", "2"}) {
            SCOPED_TRACE(via);
            const std::string n(via);
            EXPECT_EQ(textoDe(p, "qrRecibo" + n), "Recibo");
            EXPECT_EQ(textoDe(p, "qrValor" + n), "1.500,00");
            EXPECT_EQ(textoDe(p, "qrExtenso" + n), "(MIL E QUINHENTOS REAIS)");
            EXPECT_EQ(textoDe(p, "qrEmpresa" + n), "FRIGORIFICO BARRETOS LTDA");
            EXPECT_EQ(textoDe(p, "qrInscricao" + n), "204.118.335.119");
            EXPECT_EQ(textoDe(p, "qrFilial" + n), "RODOVIA SP-326, KM 421 S/N");
            EXPECT_EQ(textoDe(p, "qrEndereco" + n), "BARRETOS-14780-000");
            EXPECT_EQ(textoDe(p, "qrDeclaracao" + n),
                      "DECLARO, para os devidos fins de direito, ter recebido da firma "
                      "FRIGORIFICO BARRETOS LTDA, a importância líquida de R$ 1.500,00");
            EXPECT_EQ(textoDe(p, "qrNome" + n), "JOSE CARLOS MENEZES");
            EXPECT_EQ(textoDe(p, "qrCidade" + n), "GUAÍRA");
            // The number and the date are compared with the order's own fields, which proves only
            // that they are passed through. Their exact masks and wording are fixed by the next
            // test.
            EXPECT_EQ(textoDe(p, "qrCpfCnpj" + n), d.MainTable->fieldByName("CPF_CNPJ").asString());
            EXPECT_EQ(textoDe(p, "qrCidadeData" + n),
                      "BARRETOS, " + d.MainTable->fieldByName("Emissão").asString());
        }
        EXPECT_EQ(textosQueNaoCabem(p), std::vector<std::string>{});
        // The second copy lies below the first on the same page.
        ASSERT_FALSE(p.textsOf("qrRecibo2").empty());
        // Compares the heading of the second copy with the rancher's number on the first, so
        // copies printed over each other would fail. The assertion above keeps front() off an
        // empty list.
        EXPECT_GT(p.textsOf("qrRecibo2").front()->rect.top(),
                  p.textsOf("qrCpfCnpj1").front()->rect.bottom());
        recibo.report().writePdf((pasta() + "/recibo.pdf").toStdString());
        const QImage png = print::pageImage(p, 6);
        EXPECT_TRUE(png.save(pasta() + "/recibo.png"));
    });
}

// The receipt prints the company's CNPJ and the rancher's CPF or CNPJ (or his property's CNPJ,
// the alphanumeric one too) masked, and the day written out as the payable receipts write it.
TEST_F(Impressao, TheReceiptMasksTaxpayerNumbersAndWritesTheDateOut) {
    // A number on the property takes the place of the rancher's own: with 11222333000181 there,
    // 31415926590 is not printed. Fourteen characters are split 2.3.3/4-2, so 12ABC34501DE35 gives
    // 12.ABC.345/01DE-35, letters included; eleven digits are split 3.3.3-2, giving
    // 314.159.265-90.
    const struct {
        const char* nome;
        const char* cgcEmpresa;
        const char* cpfCnpjPecuarista;
        const char* cnpjPropriedade;  // nullptr: the rancher's own number shows
        const char *empresa, *pecuarista;
    } casos[] = {
        {"a person", "45987654000150", "31415926590", nullptr, "45.987.654/0001-50",
         "314.159.265-90"},
        {"a company's property", "45987654000150", "31415926590", "11222333000181",
         "45.987.654/0001-50", "11.222.333/0001-81"},
        {"alphanumeric", "12ABC34501DE35", "31415926590", "12ABC34501DE35", "12.ABC.345/01DE-35",
         "12.ABC.345/01DE-35"},
        {"a company rancher", "45987654000150", "11222333000181", nullptr, "45.987.654/0001-50",
         "11.222.333/0001-81"},
        {"an alphanumeric rancher", "45987654000150", "12ABC34501DE35", nullptr,
         "45.987.654/0001-50", "12.ABC.345/01DE-35"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // All three numbers are written in each pass, so no case inherits one from the case
        // before.
        executa("UPDATE zempo_fis.empresa SET cgc = :c WHERE codigo_empresa = 1",
                {{"c", std::string(c.cgcEmpresa)}});
        executa("UPDATE zempo_ven.entidade SET cpf_cnpj = :c WHERE id_entidade = 101",
                {{"c", std::string(c.cpfCnpjPecuarista)}});
        // Null is bound explicitly when the case has no property number. Skipping the update would
        // leave the number of the previous case in place, and it would be printed instead of the
        // rancher's.
        executa(
            "UPDATE zempo_pec.propriedade_rural SET cnpj_propriedade = :c "
            "WHERE id_propriedade_rural = 301",
            {{"c", c.cnpjPropriedade ? Value(c.cnpjPropriedade) : Value()}});
        naAba(1, [&](TF_OrdemCompraDetalhe& d) {
            const print::Document doc = reciboDaEmpresa(d);
            ASSERT_EQ(doc.pageCount(), 1);
            const print::Page& p = doc.page(1);
            // The expected day comes from the database's clock, not the test machine's, and TRUNC
            // removes the time. The quoted 'de' in the format is literal text between day, month
            // name and year.
            const double hoje = valor("SELECT TRUNC(SYSDATE) FROM DUAL").asFloat();
            const std::string data = db::formatDateTime("d 'de' mmmm 'de' yyyy", hoje);
            for (const char* via : {"1", "2"}) {
                SCOPED_TRACE(via);
                const std::string n(via);
                EXPECT_EQ(textoDe(p, "qrCNPJ" + n), c.empresa);
                EXPECT_EQ(textoDe(p, "qrCpfCnpj" + n), c.pecuarista);
                EXPECT_EQ(textoDe(p, "qrCidadeData" + n), "BARRETOS, " + data);
            }
        });
    }
}

// The company's state registration prints formatted, as the rancher's does beside it; what is
// no registration of 9 or 12 digits prints as it stands.
TEST_F(Impressao, TheReceiptFormatsTheCompanysStateRegistration) {
    const struct {
        const char* gravada;
        const char* impressa;
    } casos[] = {
        {"204118335119", "204.118.335.119"},
        {"204.118.335.119", "204.118.335.119"},
        {"294106830", "29.410.683-0"},
        {"ISENTO", "ISENTO"},
        {"", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.gravada);
        executa("UPDATE zempo_fis.empresa SET inscricao_estadual = :i WHERE codigo_empresa = 1",
                {{"i", std::string(c.gravada)}});
        naAba(1, [&](TF_OrdemCompraDetalhe& d) {
            const print::Document doc = reciboDaEmpresa(d);
            ASSERT_EQ(doc.pageCount(), 1);
            for (const char* via : {"1", "2"})
                EXPECT_EQ(textoDe(doc.page(1), std::string("qrInscricao") + via), c.impressa)
                    << via;
        });
    }
}

// Each copy prints inside its own frame, also with the longest names and an amount whose
// words wrap, and both copies stay on one page.
TEST_F(Impressao, EachCopyOfTheReceiptStaysInsideItsFrame) {
    // A null name leaves the database as it is, so the fixture case has to come first: nothing
    // puts the short names back after the long ones are written.
    const struct {
        const char* nome;
        const char* empresa;  // nullptr: the fixture's
        const char* pecuarista;
        double valor;
    } casos[] = {
        {"fixture", nullptr, nullptr, 1500},
        {"longest names", "FRIGORIFICO E ABATEDOURO DE BOVINOS DO NOROESTE PAULISTA LTD",
         "JOSE CARLOS MENEZES DE ALBUQUERQUE CAVALCANTI FILHO NETO SOB", 1777777.77},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.empresa)
            executa("UPDATE zempo_fis.empresa SET razao_social = :n WHERE codigo_empresa = 1",
                    {{"n", c.empresa}});
        if (c.pecuarista)
            executa("UPDATE zempo_ven.entidade SET nome = :n WHERE id_entidade = 101",
                    {{"n", c.pecuarista}});
        // Needs no WHERE, as the constructor stored the only advance.
        executa("UPDATE zempo_pec.adiantamento_compra_gado SET valor = :v", {{"v", c.valor}});
        naAba(1, [&](TF_OrdemCompraDetalhe& d) {
            const print::Document doc = reciboDaEmpresa(d);
            ASSERT_EQ(doc.pageCount(), 1);
            const print::Page& p = doc.page(1);
            // The frames are collected in a pass of their own, because an item can be checked only
            // once its frame is known, whatever the order on the page.
            QRectF molduras[2];
            for (const print::PageItem& i : p.items)
                for (int via = 1; via <= 2; ++via)
                    if (i.name == "qrMoldura" + std::to_string(via)) molduras[via - 1] = i.rect;
            // A rectangle never assigned is null. Stopping here tells a missing frame apart from
            // items that lie outside one.
            ASSERT_FALSE(molduras[0].isNull());
            ASSERT_FALSE(molduras[1].isNull());
            // The frames may not touch or overlap, and the lower one must end on the page. With
            // the containment check below, this keeps the content of the two copies apart.
            EXPECT_GT(molduras[1].top(), molduras[0].bottom());
            EXPECT_LE(molduras[1].bottom(), p.size.height());
            EXPECT_EQ(textosQueNaoCabem(p), std::vector<std::string>{});
            for (const print::PageItem& i : p.items) {
                // The frames themselves are not measured against a frame, and an item without a
                // name cannot be assigned to a copy; back() on an empty name would also be
                // undefined.
                if (i.name.rfind("qrMoldura", 0) == 0 || i.name.empty()) continue;
                // The last character of the name gives the copy: "qrValor2" yields 2 and so
                // molduras[1]. The assertion guards that index, and it also fails for a new
                // component whose name does not end in 1 or 2.
                const int via = i.name.back() - '0';
                ASSERT_TRUE(via == 1 || via == 2) << i.name;
                // Edges compared one by one: a line's box has no height.
                const QRectF& m = molduras[via - 1];
                EXPECT_TRUE(i.rect.left() >= m.left() && i.rect.right() <= m.right() &&
                            i.rect.top() >= m.top() && i.rect.bottom() <= m.bottom())
                    << i.name << " " << i.text;
            }
        });
    }
}

// The report takes its data from the open dialog, not from the stored row: the advance is stored
// with 1500, but 2345.6 is typed and never posted. SpeedButton19 opens the existing advance for
// editing, where SpeedButton18 would start a new one.
TEST_F(Impressao, TheDialogsReportShowsTheTypedValues) {
    executa(
        "INSERT INTO zempo_ger.empenho (codigo_empenho, descricao) VALUES (4101, 'COMPRA DE "
        "GADO')");
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        noDialogo([&](TF_OrdemCompraAdiantamento& f, db::Query& a) {
            // Code and description are both set, as the report prints them together as "4101 -
            // COMPRA DE GADO".
            a.fieldByName("CODIGO_EMPENHO").setValue(Value(4101));
            a.fieldByName("DESCRICAO_EMPENHO").setValue(Value("COMPRA DE GADO"));
            a.fieldByName("Valor").setValue(Value(2345.6));
            // The account type is picked on the radio group, whose index 1 must come out as "Conta
            // Poupança".
            f.rdgTipoConta->setItemIndex(1);
            RelatorioAdiantamento relatorio(f.DadosDoRelatorio());
            const print::Document doc = relatorio.report().render();
            ASSERT_EQ(doc.pageCount(), 1);
            const print::Page& p = doc.page(1);
            EXPECT_EQ(textoDe(p, "ppTitulo"), "Adiantamento Ordem Compra Matéria-Prima");
            EXPECT_EQ(textoDe(p, "ppDataPagamentoRotulo"), "Data Pagamentoto:");
            // Date and value are compared with the text the dialog's own edits show, so the
            // printed format has to follow the screen. The taxpayer number is expected masked,
            // although the database keeps bare digits.
            const std::pair<const char*, std::string> esperados[] = {
                {"ppOrdem", "1"},
                {"ppAssessor", "201 - PAULO HENRIQUE ASSIS"},
                {"ppPecuarista", "101 - JOSE CARLOS MENEZES"},
                {"ppPropriedade", "301 - FAZENDA SANTA HELENA"},
                {"ppDataPagamento", f.DBDateEdit1->text().toStdString()},
                {"ppLocal", "1 - FRIGORIFICO BARRETOS LTDA"},
                {"ppTipo", "COMPRA"},
                {"ppValor", f.DBEdit1->text().toStdString()},
                {"ppEspecie", "ADIANTAMENTO"},
                {"ppContaContabil", "4101 - COMPRA DE GADO"},
                {"ppNome", "JOSE CARLOS MENEZES"},
                {"ppBanco", "1 - BANCO DO BRASIL S.A."},
                {"ppAgencia", "0295"},
                {"ppDigitoAgencia", "6"},
                {"ppConta", "12345"},
                {"ppDigitoConta", "9"},
                {"ppTipoConta", "Conta Poupança"},
                {"ppCnpjCpf", "314.159.265-90"},
                {"ppUsuario", "USUARIO1"},
            };
            for (const auto& [componente, texto] : esperados)
                EXPECT_EQ(textoDe(p, componente), texto) << componente;
            // The expected date was taken from this edit, so without this check an empty edit and
            // an empty print would agree and pass.
            EXPECT_FALSE(f.DBDateEdit1->text().isEmpty());
            EXPECT_EQ(textoDe(p, "ppFavorecido"), "Favorecido");
            EXPECT_EQ(textosQueNaoCabem(p), std::vector<std::string>{});
            relatorio.report().writePdf((pasta() + "/relatorio_adiantamento.pdf").toStdString());
            EXPECT_TRUE(print::pageImage(p, 6).save(pasta() + "/relatorio_adiantamento.png"));
            // Drops the typed values so that leaving asks nothing and the stored advance stays as
            // it was.
            a.cancel();
            EXPECT_TRUE(clickButton(&f, "B_Sair"));
        });
        EXPECT_TRUE(clickButton(&d, "SpeedButton19"));
    });
}

// "&Imprimir" previews the report and leaves the advance in edit.
TEST_F(Impressao, PrintingFromTheDialogKeepsTheAdvanceInEdit) {
    naAba(1, [&](TF_OrdemCompraDetalhe& d) {
        noDialogo([&](TF_OrdemCompraAdiantamento& f, db::Query& a) {
            // Armed before the click, because the preview is shown while the click is still
            // running.
            modal.next([](ui::Form& p) { EXPECT_EQ(p.objectName(), "F_Preview"); });
            EXPECT_TRUE(clickButton(&f, "B_Imprimir"));
            // Printing must neither post nor cancel: the user goes on editing where he was.
            EXPECT_EQ(a.state(), db::DataSetState::Edit);
            a.cancel();
            EXPECT_TRUE(clickButton(&f, "B_Sair"));
        });
        EXPECT_TRUE(clickButton(&d, "SpeedButton19"));
        // Each armed script serves one showing, so the preview opened from the detail by
        // SpeedButton8 needs one of its own.
        modal.next([](ui::Form& p) { EXPECT_EQ(p.objectName(), "F_Preview"); });
        EXPECT_TRUE(clickButton(&d, "SpeedButton8"));
    });
    // One preview from the dialog and one from the detail. The count also catches a button that
    // opened nothing, in which case the name checks above would never have run.
    EXPECT_EQ(modal.shown().count("F_Preview"), 2);
}

}  // namespace
}  // namespace zempo::adiantamento_test
