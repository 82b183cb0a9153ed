// The order report: its data (no credential among them), the header with the order's number,
// the advances only when the order has some, the attachment's justification block only when
// it is filled, and the preview from the list's "&Imprime".
#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/print/fonts.h"
#include "platform/print/report.h"
#include "purchasing/RelatorioOrdemCompra.h"
#include "tests/purchasing/support/lista_fixture.h"

namespace zempo::lista_oc_test {
namespace {

// Gathers the texts of one component over all pages in page order, one entry for each time it is
// printed. A component that was not printed gives an empty vector, which the tests use to prove
// absence.
std::vector<std::string> textos(const print::Document& d, const std::string& componente) {
    std::vector<std::string> out;
    for (const print::Page& p : d.pages)
        for (const print::PageItem* it : p.textsOf(componente)) out.push_back(it->text);
    return out;
}

// The shared order 1 has two items: 10 head x 18 x 300 = 54,000 and 5 head x 15 x 280.5 =
// 21,037.50. Together they make 75,037.50, the total several tests look for in the data and in
// print. The species of the second item is inserted before the item that refers to it.
class RelatorioOrdem : public ListaOrdemCompraTest {
protected:
    RelatorioOrdem() {
        insere({1, "FE", 0});
        for (const char* sql : {
                 "INSERT INTO zempo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, "
                 "id_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, valor_arroba) "
                 "VALUES (1, 1, 1, 10, 18, 300)",
                 "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao) VALUES (2, "
                 "'VACA')",
                 "INSERT INTO zempo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, "
                 "id_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, valor_arroba) "
                 "VALUES (2, 1, 2, 5, 15, 280.5)",
                 // The company keeps its buyer's mail password.
                 "UPDATE zempo_fis.empresa SET smtp = 'smtp.frigorifico.com.br', porta = 587, "
                 "e_mail_comprador = 'compras@frigorifico.com.br', utiliza_autenticacao_servidor "
                 "= 1, gravar_senha_autenticacao = 1, senha_autenticacao = 'Segredo#Smtp1' WHERE "
                 "codigo_empresa = 1",
             })
            session->execute(sql);
    }
    // Left out of the constructor because some tests need an order without advances. It writes a
    // fixed id, so it is meant to be called once in a test. The 0 in the last column is what
    // prints as "Não".
    void adiantamento() {
        session->execute(
            "INSERT INTO zempo_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, "
            "id_ordem_compra_gado, data_pagamento, valor, tipo, favorecido, deduz_acerto_final) "
            "VALUES (1, 1, TRUNC(SYSDATE), 1500, 'PIX', 'JOSE CARLOS MENEZES', 0)");
    }
};

TEST_F(RelatorioOrdem, DataCarryTheOrderButNoCredential) {
    RelatorioOrdemCompra r;
    r.Abre(1);
    db::Query& q = *r.Q_Relatorio;
    // One row for each item of the order.
    ASSERT_EQ(q.recordCount(), 2);
    for (const std::string& nome : q.fieldNames()) {
        SCOPED_TRACE(nome);
        // The search goes through the values of every field in every row, not through field names,
        // so the password is found even under an alias.
        for (int row = 0; row < q.rowCount(); ++row)
            EXPECT_EQ(q.valueAt(row, q.fieldByName(nome)).asString().find("Segredo"),
                      std::string::npos);
    }
    // What the e-mail of the order reads is there.
    EXPECT_EQ(q.fieldByName("HOST_SMTP").asString(), "smtp.frigorifico.com.br");
    EXPECT_EQ(q.fieldByName("E_MAIL_COMPRADOR").asString(), "compras@frigorifico.com.br");
    // The supplier's code 101 comes padded with zeros to eight digits.
    EXPECT_EQ(q.fieldByName("CODIGO_PECUARISTA").asString(), "00000101");
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TOTAL_ORDEM").asFloat(), 10 * 18 * 300 + 5 * 15 * 280.5);
    // The head of both items: 10 + 5.
    EXPECT_EQ(q.fieldByName("TOTAL_CABECAS").asInteger(), 15);
    // The report's query has to be closed by Fecha(), not only when the object goes away.
    r.Fecha();
    EXPECT_FALSE(q.active());
}

// The company's CNPJ and the supplier's CPF or the property's CNPJ print masked, also the
// alphanumeric CNPJ; a number that is neither prints as it stands.
TEST_F(RelatorioOrdem, TaxpayerNumbersPrintMasked) {
    // The alphanumeric row is cut at the same places as the digits, 2, 3, 3, 4 and 2 characters:
    // 12ABC34501DE35 becomes 12.ABC.345/01DE-35. The last row has seven digits, which fits neither
    // number, and stays as it is.
    const struct {
        const char* nome;
        const char* cgcEmpresa;
        const char* cnpjPropriedade;  // nullptr: the supplier's CPF shows
        const char *empresa, *propriedade;
    } casos[] = {
        {"digits", "45987654000150", nullptr, "45.987.654/0001-50", "314.159.265-90"},
        {"property of a company", "45987654000150", "11222333000181", "45.987.654/0001-50",
         "11.222.333/0001-81"},
        {"alphanumeric", "12ABC34501DE35", "12ABC34501DE35", "12.ABC.345/01DE-35",
         "12.ABC.345/01DE-35"},
        {"neither", "4598765", nullptr, "4598765", "314.159.265-90"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        session->execute("UPDATE zempo_fis.empresa SET cgc = :c WHERE codigo_empresa = 1",
                         {{"c", std::string(c.cgcEmpresa)}});
        // Written in every case, with null where there is none, so that the CNPJ of the case
        // before is cleared and the supplier's CPF shows again.
        session->execute(
            "UPDATE zempo_pec.propriedade_rural SET cnpj_propriedade = :c "
            "WHERE id_propriedade_rural = 301",
            {{"c", c.cnpjPropriedade ? db::Value(c.cnpjPropriedade) : db::Value()}});
        // A new report for each case, opened after both updates, so that it reads the numbers just
        // written.
        RelatorioOrdemCompra r;
        r.Abre(1);
        for (print::Report* rel : {r.ppReport1, r.ppReportAnexo}) {
            const print::Document d = rel->render();
            // The expected vector has one entry, so the number must also be printed exactly once
            // in the whole document.
            EXPECT_EQ(textos(d, "ppCNPJEmpresa"), std::vector<std::string>{c.empresa});
            EXPECT_EQ(textos(d, "ppCPFCNPJ"), std::vector<std::string>{c.propriedade});
        }
    }
}

// The company's state registration prints formatted in the page header, as the property's
// producer registration does; what is no registration of 9 or 12 digits prints as it stands.
TEST_F(RelatorioOrdem, TheCompanysStateRegistrationPrintsFormatted) {
    const struct {
        const char* gravada;
        const char* impressa;
    } casos[] = {
        {"188123456110", "188.123.456.110"},
        {"188.123.456.110", "188.123.456.110"},
        {"294561230", "29.456.123-0"},
        {"ISENTO", "ISENTO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.gravada);
        session->execute(
            "UPDATE zempo_fis.empresa SET inscricao_estadual = :i WHERE codigo_empresa = 1",
            {{"i", std::string(c.gravada)}});
        RelatorioOrdemCompra r;
        r.Abre(1);
        for (print::Report* rel : {r.ppReport1, r.ppReportAnexo}) {
            const print::Document d = rel->render();
            // How often the registration is printed is left open, so each text found is checked.
            // The assertion comes first because a loop over nothing would pass.
            const std::vector<std::string> ie = textos(d, "ppIEEmpresa");
            ASSERT_FALSE(ie.empty());
            for (const std::string& t : ie) EXPECT_EQ(t, c.impressa);
        }
    }
    // The header as the clerk reads it, written under the build folder for a look.
    session->execute(
        "UPDATE zempo_fis.empresa SET inscricao_estadual = '188123456110' WHERE codigo_empresa = "
        "1");
    // Opened after the update above, since the last case left "ISENTO" in the company's row.
    RelatorioOrdemCompra r;
    r.Abre(1);
    const QString pasta = QString(ZEMPO_BINARY_DIR) + "/screenshots/purchasing";
    QDir().mkpath(pasta);
    r.ppReport1->writePdf((pasta + "/relatorio_ordem_compra.pdf").toStdString());
}

TEST_F(RelatorioOrdem, AdvancesAndJustificationPrintOnlyWhenThereAreAny) {
    // The case without an advance must come first: adiantamento() adds a row that nothing removes
    // before the test ends.
    const struct {
        bool adiantamento;
        const char* justificativa;
    } casos[] = {{false, nullptr}, {true, "Preço de mercado acima da tabela."}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.adiantamento ? "with advance and justification" : "without");
        if (c.adiantamento) adiantamento();
        // The null of the first case is written too, so that the result does not depend on what
        // the order held before.
        session->execute(
            "UPDATE zempo_pec.ordem_compra_gado SET justificativa_acima_tabela = :j WHERE "
            "id_ordem_compra_gado = 1",
            {{"j", c.justificativa ? db::Value(c.justificativa) : db::Value()}});
        RelatorioOrdemCompra r;
        r.Abre(1);
        // Both layouts are rendered from the same opened data, so a difference between them comes
        // from the layout and not from the queries.
        const print::Document ordem = r.ppReport1->render();
        const print::Document anexo = r.ppReportAnexo->render();
        for (const print::Document* d : {&ordem, &anexo}) {
            EXPECT_EQ(textos(*d, "ppTitulo"), std::vector<std::string>{"Ordem de Compra 1"});
            // The parentheses are needed: the macro would take the comma between the two names as
            // the start of another argument. The lists with a single name do without them.
            EXPECT_EQ(textos(*d, "ppEspecie"), (std::vector<std::string>{"BOI", "VACA"}));
            // The fixture's 54,000 and 21,037.50 added up, printed with a point for thousands and
            // a comma for decimals.
            EXPECT_EQ(textos(*d, "ppValorTotal"), std::vector<std::string>{"75.037,50"});
            EXPECT_EQ(textos(*d, "ppAdtFavorecido"),
                      c.adiantamento ? std::vector<std::string>{"JOSE CARLOS MENEZES"}
                                     : std::vector<std::string>{});
            EXPECT_EQ(textos(*d, "ppAdtDeduzir"), c.adiantamento ? std::vector<std::string>{"Não"}
                                                                 : std::vector<std::string>{});
        }
        // The order's own layout must not carry the caption even in the second case, where the
        // justification is filled; only the attachment prints it.
        EXPECT_TRUE(textos(ordem, "ppRotuloJustificativa").empty());
        EXPECT_EQ(textos(anexo, "ppRotuloJustificativa").size(), c.justificativa ? 1u : 0u);
        // Part of the sentence is searched for on the first page, so the check covers the
        // justification's words and not only its caption.
        EXPECT_EQ(anexo.pages.front().findTextContaining("Preço de mercado") != nullptr,
                  c.justificativa != nullptr);
    }
}

// Where a text is drawn on its line: its box narrowed to the text's width by its alignment.
struct Tinta {
    // Horizontal positions on the page, in the same unit as the items' boxes.
    double esquerda, direita;
};
// The width is measured in the item's own font. In a box from 100 to 200, a text 30 wide gives 170
// to 200 when right aligned, 135 to 165 when centred and 100 to 130 otherwise.
Tinta tinta(const print::PageItem& it) {
    const double w = print::measureFor(it.font).width(it.text);
    switch (it.align) {
        case print::HAlign::Right:
            return {it.rect.right() - w, it.rect.right()};
        case print::HAlign::Center:
            return {it.rect.center().x() - w / 2, it.rect.center().x() + w / 2};
        default:
            return {it.rect.left(), it.rect.left() + w};
    }
}

// Gives null when the page has no such component, so a caller has to check the result before using
// it.
const print::PageItem* primeiro(const print::Page& p, const std::string& nome) {
    const std::vector<const print::PageItem*> its = p.textsOf(nome);
    return its.empty() ? nullptr : its.front();
}

// The printout as the clerk reads it, with a carrier's and an address's full length.
class RelatorioOrdemLayout : public RelatorioOrdem {
protected:
    // The base constructor has already run at this point, so the order these updates change
    // exists. The long names are what bring captions and values close to each other.
    RelatorioOrdemLayout() {
        for (const char* sql : {
                 "INSERT INTO zempo_ven.transportadora (sequencial_transportadora, "
                 "razao_social) VALUES (7, 'TRANSPORTADORA RODOBOI DO BRASIL CENTRAL LTDA')",
                 "UPDATE zempo_pec.ordem_compra_gado SET sequencial_transportadora = 7, "
                 "tipo_frete = 'C', quantidade_caminhao = 2 WHERE id_ordem_compra_gado = 1",
                 "UPDATE zempo_pec.propriedade_rural SET endereco = 'RODOVIA BR-153 KM 245 "
                 "ESTRADA VICINAL DA FAZENDA SANTA ROSA', numero = 'S/N' WHERE "
                 "id_propriedade_rural = 301",
             })
            session->execute(sql);
    }
};

// The order's total stands in the column it totals: caption and figure in the box of
// "Valor Item", the figure's digits under the items' digits.
TEST_F(RelatorioOrdemLayout, TheTotalStandsUnderTheItemValueColumn) {
    RelatorioOrdemCompra r;
    r.Abre(1);
    for (print::Report* rel : {r.ppReport1, r.ppReportAnexo}) {
        SCOPED_TRACE(rel->name());
        const print::Document d = rel->render();
        const print::Page& p = d.page(1);
        // Two references are taken: the column's title for the edges of the box, and the first
        // item's value for the place of the digits.
        const print::PageItem* titulo = primeiro(p, "ppTituloValorItem");
        const print::PageItem* itemValor = primeiro(p, "ppValorItem");
        ASSERT_NE(titulo, nullptr);
        ASSERT_NE(itemValor, nullptr);
        for (const char* nome : {"ppRotuloValorTotal", "ppValorTotal"}) {
            SCOPED_TRACE(nome);
            const print::PageItem* t = primeiro(p, nome);
            ASSERT_NE(t, nullptr);
            // Both edges are compared, so the total's caption and figure must have the width of
            // the column as well as its position.
            EXPECT_DOUBLE_EQ(t->rect.left(), titulo->rect.left());
            EXPECT_DOUBLE_EQ(t->rect.right(), titulo->rect.right());
            // The right edge of the drawn text and not only of the box, because that is where the
            // last digits have to line up.
            EXPECT_DOUBLE_EQ(tinta(*t).direita, tinta(*itemValor).direita);
            EXPECT_EQ(t->align, print::HAlign::Right);
        }
        EXPECT_EQ(primeiro(p, "ppRotuloValorTotal")->text, "Valor Total:");
        EXPECT_EQ(primeiro(p, "ppValorTotal")->text, "75.037,50");
        // The caption over its figure, not beside the advances.
        EXPECT_LT(primeiro(p, "ppRotuloValorTotal")->rect.bottom(),
                  primeiro(p, "ppValorTotal")->rect.top() + 0.01);
    }
}

// No text runs into another on its line: every caption keeps a gap before its value, and no
// value reaches the next caption, on both layouts.
TEST_F(RelatorioOrdemLayout, CaptionsAndValuesDoNotRunIntoEachOther) {
    // Adds the advance's captions and values to the texts compared; without it that part of the
    // page would go unchecked.
    adiantamento();
    RelatorioOrdemCompra r;
    r.Abre(1);
    const QString dir = QString(ZEMPO_BINARY_DIR) + "/screenshots/purchasing";
    QDir().mkpath(dir);
    for (print::Report* rel : {r.ppReport1, r.ppReportAnexo}) {
        SCOPED_TRACE(rel->name());
        // Written before the checks, so the PDF is there to look at when one fails. The report's
        // name in the file name keeps the two layouts apart.
        rel->writePdf(
            (dir + "/relatorio_" + QString::fromStdString(rel->name()) + ".pdf").toStdString());
        const print::Document d = rel->render();
        for (const print::Page& p : d.pages) {
            // Inside this loop the name hides the function textos() above; here it is every text
            // of the page, whatever its component.
            const std::vector<const print::PageItem*> textos = p.texts();
            // Each text is compared with every other one on the page, so a component added to a
            // layout is covered without changing the test.
            for (const print::PageItem* a : textos)
                for (const print::PageItem* b : textos) {
                    // A text is not compared with itself, and an empty one draws nothing that
                    // could touch its neighbour.
                    if (a == b || a->text.empty() || b->text.empty()) continue;
                    // On one line: their boxes share most of their height.
                    const double comum = std::min(a->rect.bottom(), b->rect.bottom()) -
                                         std::max(a->rect.top(), b->rect.top());
                    // With two boxes 4 high, a shared height of 1.5 is below the limit of 2 and
                    // counts as different lines. Boxes that do not meet give a negative value and
                    // are passed over as well.
                    if (comum < 0.5 * std::min(a->rect.height(), b->rect.height())) continue;
                    const Tinta ta = tinta(*a), tb = tinta(*b);
                    // Each pair comes up in both orders and is judged when a begins further left.
                    // Two texts that begin at the same place are judged both times and fail, since
                    // one lies over the other.
                    if (ta.esquerda > tb.esquerda) continue;
                    // At least 1.0 must stay free: a text ending at 50 before one that begins at
                    // 50.5 fails, because 51 is more than 50.5.
                    EXPECT_LE(ta.direita + 1.0, tb.esquerda)
                        << a->name << " \"" << a->text << "\" runs into " << b->name << " \""
                        << b->text << "\"";
                }
        }
    }
}

TEST_F(RelatorioOrdem, PrintPreviewsTheCurrentOrder) {
    // A second order gives the preview a wrong one to pick, so that finding id 1 means it followed
    // the selection.
    insere({2, "PE", 1});
    auto f = abreLista();
    seleciona(*f, 1);
    bool aberto = false;
    // The report's query is examined while the preview is up, because the list closes it again
    // afterwards, as the last two checks require.
    modal.on("F_Preview", [&](ui::Form&) {
        aberto = f->Q_Relatorio->active() &&
                 f->Q_Relatorio->fieldByName("ID_ORDEM_COMPRA_GADO").asInteger() == 1;
    });
    // Returns only after the preview has been closed, so the handler's result can be read right
    // after it.
    ASSERT_TRUE(test::clickButton(f.get(), "B_Print"));
    EXPECT_EQ(modal.shown(), QStringList{"F_Preview"});
    EXPECT_TRUE(aberto);
    EXPECT_FALSE(f->Q_Relatorio->active());
    EXPECT_FALSE(f->Q_RelatorioAdiantamento->active());
}

}  // namespace
}  // namespace zempo::lista_oc_test
