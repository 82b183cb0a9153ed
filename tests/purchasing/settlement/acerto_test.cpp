// The settlement screens: the list of the order's calculated settlements with its joined and
// computed columns, the ICMS statement the detail stores, the payment-form dialog (due date,
// commitment, value by percentage, the commitment checks), the payment forms stored, and the
// road from the lot tab's "Acerto".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/purchasing/settlement/fixture.h"
#include "tests/support/ui/uitest.h"

namespace zempo::acerto_test {
namespace {

using db::Value;
using test::clickButton;
using test::focusOn;
using test::typeInto;
using ui::MessageButton;
using ui::MessageType;

// Drives the settlement screens as a user would and checks both what they show and what reaches
// the tables. The tests seed an order and its settlements with SQL, open the list with
// abreAcertos, the detail through noDetalhe and the payment-form dialog through novoItem or
// noItem, and put their checks in the callbacks those helpers take. Rows have to be in place
// before the list is opened. Results are then read back with plain queries, so that a value left
// only in a dataset does not pass as stored.
class Acertos : public AcertoTest {
protected:
    // Order 1, calculated, with settlement 10 (net value liquido).
    void ordemCalculada(double liquido = 9850, int transferencia = 0) {
        insere({.id = 1, .situacao = "AC"});
        // The update has no WHERE and so marks the orders present at that moment. The tests that
        // use this helper hold order 1 alone; an order inserted later would keep its own flag.
        executa("UPDATE zempo_pec.ordem_compra_gado SET compra_transferencia = :t",
                {{"t", transferencia}});
        insereAcertoCalculado({.id = 10, .liquido = liquido});
    }
    // The expected date comes from the database's SYSDATE, truncated to the day, and not from the
    // clock of the machine running the test. The text has the form the DATA field gives, so the
    // two compare as strings.
    std::string textoData(int dias) {
        return valor("SELECT TO_CHAR(TRUNC(SYSDATE) + :d, 'DD/MM/YYYY') FROM DUAL", {{"d", dias}})
            .asString();
    }
    // Counts the rows of every settlement, without a filter, so 0 means that nothing at all was
    // stored.
    int64_t formasGravadas() {
        return linhas("SELECT COUNT(*) FROM zempo_pec.acerto_forma_pagamento");
    }
};

TEST_F(Acertos, TheListHoldsTheOrdersCalculatedSettlements) {
    insere({.id = 1, .situacao = "AC"});
    insere({.id = 2, .situacao = "AC"});
    insereLote(1, 1);
    insereLote(2, 1, 2);
    insereLote(3, 2);
    // Seven producer invoices of ten digits: their numbers joined run past 70 characters.
    std::string nfp;
    for (int i = 1; i <= 7; ++i) {
        const std::string numero = std::to_string(1000000000 + i);
        executa(
            "INSERT INTO zempo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, "
            "id_ordem_compra_gado, numero_nota) VALUES (:id, 1, :n)",
            {{"id", i}, {"n", numero}});
        // The separator goes before each number but the first. Seven numbers of ten digits and six
        // separators of two make 82 characters; the cut at 70 falls right after the sixth number,
        // since 5 x 12 + 10 = 70, so the expected text ends without a separator.
        nfp += (i > 1 ? ", " : "") + numero;
    }
    // The settlement refers to this invoice by its sequence, 501, while the list has to show its
    // number, 7001. The two differ so that one cannot stand in for the other.
    executa(
        "INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, "
        "nota_entrada, situacao) VALUES (501, 1, 7001, 'N')");
    // The first two rows differ only in the kind of tax: 5 must come out as VALOR_IRRF (15.5) and
    // 11 as VALOR_CSLL (10.25). The third repeats tax 5 under another taxation, so a sum that
    // ignored the taxation would read 114.5.
    for (const char* sql : {
             "INSERT INTO zempo_mat.tributacao_entrada (sequencial_tributacao_entrada, "
             "sequencial_nota_entrada, codigo_tipo_tributacao, codigo_tipo_imposto, "
             "imposto_creditado) VALUES (1, 501, 1, 5, 15.5)",
             "INSERT INTO zempo_mat.tributacao_entrada (sequencial_tributacao_entrada, "
             "sequencial_nota_entrada, codigo_tipo_tributacao, codigo_tipo_imposto, "
             "imposto_creditado) VALUES (2, 501, 1, 11, 10.25)",
             // Another kind of taxation counts for neither.
             "INSERT INTO zempo_mat.tributacao_entrada (sequencial_tributacao_entrada, "
             "sequencial_nota_entrada, codigo_tipo_tributacao, codigo_tipo_imposto, "
             "imposto_creditado) VALUES (3, 501, 2, 5, 99)",
         })
        executa(sql);
    // Of the four settlements only 10 and 12 belong in the list of order 1: 11 has situation X and
    // 13 belongs to order 2. Settlement 12 has neither lot nor invoice, which gives the return and
    // the absent taxes checked further down.
    insereAcertoCalculado({.id = 10, .lote = Value(1), .nota = Value(501)});
    insereAcertoCalculado({.id = 11, .situacao = "X", .lote = Value(2)});
    insereAcertoCalculado({.id = 12, .liquido = 1234.5});
    insereAcertoCalculado({.id = 13, .ordem = 2, .lote = Value(3)});

    auto lista = abreAcertos(1);
    db::Query& q = *lista->MainTable;
    std::vector<int64_t> ids;
    // The ids are gathered in the order the query gives them, so the comparison checks the
    // sequence of the rows as well as which rows are there.
    for (q.first(); !q.eof(); q.next()) ids.push_back(q.fieldByName("ID_ACERTO").asInteger());
    EXPECT_EQ(ids, (std::vector<int64_t>{10, 12}));

    ASSERT_TRUE(q.locate("ID_ACERTO", Value(10)));
    EXPECT_EQ(q.fieldByName("DEVOLUCAO").asInteger(), 0);
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_IRRF").asFloat(), 15.5);
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_CSLL").asFloat(), 10.25);
    EXPECT_EQ(q.fieldByName("NOTA_ENTRADA").asInteger(), 7001);
    EXPECT_EQ(q.fieldByName("NFP").asString(), nfp.substr(0, 70));
    EXPECT_EQ(q.fieldByName("UF").asString(), "SP");
    EXPECT_EQ(q.fieldByName("Empresa").asInteger(), 1);
    EXPECT_EQ(q.fieldByName("CODIGO_ENTIDADE").asInteger(), 101);
    EXPECT_EQ(q.fieldByName("PROPRIETARIO").asString(), "JOSE CARLOS MENEZES");
    EXPECT_EQ(q.fieldByName("DESCRICAO").asString(), "FAZENDA SANTA HELENA");
    EXPECT_DOUBLE_EQ(q.fieldByName("Valor Total").asFloat(), 9850);
    // The display text is checked apart from the number: money shows two decimals and the rate
    // four, with a comma for the decimals and a point for the thousands.
    EXPECT_EQ(q.fieldByName("VALOR_LIQUIDO").displayText(), "9.850,00");
    EXPECT_EQ(q.fieldByName("ALIQUOTA_FUNRURAL").displayText(), "1,5000");

    // A settlement without lots is a return; absent taxes read 0.
    ASSERT_TRUE(q.locate("ID_ACERTO", Value(12)));
    EXPECT_EQ(q.fieldByName("DEVOLUCAO").asInteger(), 1);
    // Null is ruled out before the value is compared, so a null that merely reads as 0 would not
    // pass for a computed zero.
    EXPECT_FALSE(q.fieldByName("VALOR_IRRF").isNull());
    EXPECT_EQ(q.fieldByName("VALOR_IRRF").asFloat(), 0);
    EXPECT_EQ(q.fieldByName("VALOR_CSLL").asFloat(), 0);
    EXPECT_EQ(q.fieldByName("VALOR_IRRF").displayText(), "0,00");

    // Settlements are neither created nor deleted here; the company's parameters are read.
    EXPECT_FALSE(lista->B_Novo->isVisible());
    EXPECT_FALSE(lista->B_Exclui->isVisible());
    EXPECT_TRUE(lista->B_Altera->isEnabled());
    EXPECT_EQ(lista->caption(), "Acerto");
    // 4113 is the commitment that a transfer purchase must receive in the payment-form test below.
    EXPECT_EQ(lista->Q_Parametros->fieldByName("EMPENHO_TRANSFERENCIA").asInteger(), 4113);
    QStringList titulos;
    for (int i = 0; i < lista->DBGrid1->columnCount(); ++i)
        titulos << lista->DBGrid1->column(i)->caption();
    // Two columns share the title "Nome", so the whole sequence is compared: a title by itself
    // does not tell which column it heads.
    EXPECT_EQ(titulos, (QStringList{"Data", "Pecuarista", "Nome", "Propriedade Rural", "Nome"}));
}

TEST_F(Acertos, TheIcmsStatementIsStoredAndALongerDocumentKept) {
    ordemCalculada();
    std::string longo;
    // Each piece has 11 characters, so the loop stops after 46 pieces, at 506, and the resize
    // trims the text to exactly 500. That is 100 more than the list shows, and the running numbers
    // make the pieces differ from one another.
    for (int i = 0; longo.size() < 500; ++i) longo += "GUIA " + std::to_string(1000 + i) + "; ";
    longo.resize(500);
    executa("UPDATE zempo_pec.acerto SET documento_icms = :d WHERE id_acerto = 10", {{"d", longo}});
    auto lista = abreAcertos();
    EXPECT_EQ(lista->MainTable->fieldByName("DOCUMENTO_ICMS").asString(), longo.substr(0, 400));
    noDetalhe(*lista, 10, [&](TF_AcertoDetalhe& d) {
        EXPECT_EQ(d.caption(), "Detalhe Acerto");
        EXPECT_FALSE(d.B_Novo->isVisible());
        EXPECT_FALSE(d.SpeedButtonPecuarista->isEnabled());
        EXPECT_FALSE(d.SpeedButtonPropriedade->isEnabled());
        EXPECT_EQ(d.DBEditLiquido->text(), "9.850,00");
        EXPECT_TRUE(d.DBEditLiquido->readOnly());
        // Shown cut, the longer document cannot be edited into a shorter one by accident.
        EXPECT_TRUE(d.DBMemoDocumentoIcms->readOnly());
        // Typed in small letters here and expected in capitals in the table, so the check after
        // saving also covers the change of case.
        EXPECT_TRUE(typeInto(d.DBEditCidadeIcms, "barretos"));
        EXPECT_TRUE(typeInto(d.DBEditEspecieIcms, "nfp"));
        EXPECT_TRUE(typeInto(d.DBEditSerieIcms, "1"));
        d.MainTable->fieldByName("DATA_ICMS").setValue(Value::date(hoje - 1));
        // The figures are the calculation's: a change of them in the cache is not written.
        d.MainTable->fieldByName("VALOR_LIQUIDO").setAsFloat(1);
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
        EXPECT_FALSE(d.isVisible());
    });
    // One string carries city, species, series, the date as days from today and the net value.
    // Yesterday gives -1, and 9850 shows that the 1 put into the cached net value was not written.
    EXPECT_EQ(valor("SELECT cidade_icms || '/' || especie_icms || '/' || serie_icms || '/' || "
                    "(data_icms - TRUNC(SYSDATE)) || '/' || valor_liquido FROM zempo_pec.acerto "
                    "WHERE id_acerto = 10")
                  .asString(),
              "BARRETOS/NFP/1/-1/9850");
    // The dataset held only the first 400 characters while the other fields were saved. Finding
    // all 500 in the table shows that saving did not write the cut text back.
    EXPECT_EQ(valor("SELECT documento_icms FROM zempo_pec.acerto WHERE id_acerto = 10").asString(),
              longo);

    // A document of 400 characters or fewer is edited in the screen and stored as typed.
    executa("UPDATE zempo_pec.acerto SET documento_icms = 'GUIA 1' WHERE id_acerto = 10");
    // The list has been open since before this update, so the memo can only be editable if the
    // new, short document is read again on the way to the detail.
    noDetalhe(*lista, 10, [&](TF_AcertoDetalhe& d) {
        EXPECT_FALSE(d.DBMemoDocumentoIcms->readOnly());
        d.MainTable->fieldByName("DOCUMENTO_ICMS").setValue(Value("GUIA 2026.000.1"));
        EXPECT_TRUE(clickButton(&d, "B_Grava"));
    });
    EXPECT_EQ(valor("SELECT documento_icms FROM zempo_pec.acerto WHERE id_acerto = 10").asString(),
              "GUIA 2026.000.1");
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
}

// Leaving the payment form: the due date from the server, locked unless the form is 99, and
// the commitment by the days of the form or the transfer purchase.
TEST_F(Acertos, LeavingThePaymentFormSetsTheDueDateAndTheCommitment) {
    // The second and third cases hold the limit between cash and term: 10 days still give 4111, 11
    // days give 4112. The transfer flag goes before the days: form 3 moves from 4112 to 4113 and
    // form 1 from 4111 to 4113. Forms 4 and 99 both end without a date, but only 99 leaves the
    // date open for typing.
    const struct {
        const char* nome;
        int forma;
        int transferencia;
        int dias;  // -1: no date
        bool dataLivre;
        int empenho;
        const char* descricao;
    } casos[] = {
        {"cash", 1, 0, 0, false, 4111, "À VISTA"},
        {"10 days are cash", 2, 0, 10, false, 4111, "10 DIAS"},
        {"11 days are term", 3, 0, 11, false, 4112, "11 DIAS"},
        {"no days are cash", 4, 0, -1, false, 4111, "SEM DIAS"},
        {"form 99: the date is typed", 99, 0, -1, true, 4111, "DATA INFORMADA"},
        {"a transfer purchase", 3, 1, 11, false, 4113, "11 DIAS"},
        {"a transfer purchase in cash", 1, 1, 0, false, 4113, "À VISTA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The settlement is deleted before the order it belongs to, and both must be gone before
        // ordemCalculada inserts ids 10 and 1 again for the next case.
        executa("DELETE FROM zempo_pec.acerto");
        executa("DELETE FROM zempo_pec.ordem_compra_gado");
        ordemCalculada(9850, c.transferencia);
        auto lista = abreAcertos();
        noDetalhe(*lista, 10, [&](TF_AcertoDetalhe& d) {
            novoItem(d, [&](TF_AcertoDetalheItem& f, db::Query& q) {
                EXPECT_EQ(q.state(), db::DataSetState::Insert);
                // The date starts out enabled, so finding it disabled later is the effect of
                // leaving the payment form and not the dialog's initial state.
                EXPECT_TRUE(f.DBEdit4->isEnabled());
                EXPECT_TRUE(typeInto(f.DBEdit1, QString::number(c.forma)));
                // The result is not checked, because the focus does not stay here in the cases
                // that compute or lock the date; the next check names the control where it must
                // end.
                focusOn(f.DBEdit5);
                // A date computed sends the focus on to the species.
                EXPECT_EQ(test::focusedName(), c.dataLivre ? "DBEdit5" : "DBLookupComboBox1");
                EXPECT_EQ(q.fieldByName("Forma Pagamento").asString(), c.descricao);
                EXPECT_EQ(q.fieldByName("DATA").asString(), c.dias < 0 ? "" : textoData(c.dias));
                EXPECT_EQ(f.DBEdit4->isEnabled(), c.dataLivre);
                EXPECT_EQ(f.DBEdit4->readOnly(), !c.dataLivre);
                // Besides the code, the description that goes with it must be filled, whatever the
                // case.
                EXPECT_EQ(q.fieldByName("CODIGO_EMPENHO").asInteger(), c.empenho);
                EXPECT_FALSE(q.fieldByName("Empenho").asString().empty());
            });
        });
    }
    // The dialogs were filled in but B_Grava was not clicked, so filling alone must not store a
    // row.
    EXPECT_EQ(formasGravadas(), 0);
}

// Leaving the percentage: an empty or zero value takes that share of the net value, rounded
// to cents with halves to the even cent; a value typed stays.
TEST_F(Acertos, LeavingThePercentageFillsAnEmptyValue) {
    // Half of 0.25 is 0.125, which goes down to 0.12, where rounding halves up would give 0.13.
    // Half of 0.75 is 0.375, which goes up to 0.38, where cutting would give 0.37. The empty and
    // the zero value are separate cases since both count as not typed; 12,5 % of 1000, typed with
    // a comma, gives 125.
    const struct {
        const char* nome;
        double liquido;
        Value digitado;
        const char* porcentagem;
        double esperado;
    } casos[] = {
        {"50 % of 0.25 rounds to the even cent", 0.25, Value(), "50", 0.12},
        {"50 % of 0.75", 0.75, Value(), "50", 0.38},
        {"a typed value stays", 1000, Value(7), "50", 7},
        {"a zero value is computed", 1000, Value(0), "12,5", 125},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_pec.acerto");
        executa("DELETE FROM zempo_pec.ordem_compra_gado");
        ordemCalculada(c.liquido);
        auto lista = abreAcertos();
        noDetalhe(*lista, 10, [&](TF_AcertoDetalhe& d) {
            novoItem(d, [&](TF_AcertoDetalheItem& f, db::Query& q) {
                // The value is set before the percentage is typed, because leaving the percentage
                // is what decides whether to keep it or compute it.
                q.fieldByName("VALOR").setValue(c.digitado);
                EXPECT_TRUE(typeInto(f.DBEdit3, c.porcentagem));
                EXPECT_TRUE(focusOn(f.DBEdit2));
                EXPECT_DOUBLE_EQ(q.fieldByName("VALOR").asFloat(), c.esperado);
            });
        });
    }
}

// The rounding keeps as many decimals as asked, halves to the even neighbour.
TEST(Redonda, RoundsToTheDecimalsAskedWithHalvesToEven) {
    // The inputs are fractions a double holds exactly, such as 1/8 and 1/16, so they are true
    // halves and not numbers slightly above or below. With two places 0.125 scales to 12.5 and
    // goes to 12, and 0.375 to 37.5 and goes to 38; the negative case mirrors the first.
    const struct {
        int casas;
        double valor, esperado;
    } casos[] = {
        {2, 0.125, 0.12},   {2, 0.375, 0.38}, {1, 0.25, 0.2},
        {3, 0.0625, 0.062}, {0, 2.5, 2},      {2, -0.125, -0.12},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(TF_AcertoDetalheItem::Redonda(c.casas, c.valor), c.esperado)
            << c.casas << " " << c.valor;
}

TEST_F(Acertos, InactiveAndNonFinancialCommitmentsKeepTheFocus) {
    const struct {
        int empenho;
        const char* aviso;  // nullptr: accepted
    } casos[] = {
        {4114, "Empenho Desativado!!"},
        {4115, "Empenho não ativado para Financeiro!!"},
        {4112, nullptr},
    };
    ordemCalculada();
    auto lista = abreAcertos();
    noDetalhe(*lista, 10, [&](TF_AcertoDetalhe& d) {
        novoItem(d, [&](TF_AcertoDetalheItem& f, db::Query& q) {
            // The cases share one dialog. A refused code keeps the focus on DBEdit2, where the
            // next one is typed over it, and the accepted code comes last because it lets the
            // focus go.
            for (const auto& c : casos) {
                SCOPED_TRACE(c.empenho);
                messages.clear();
                EXPECT_TRUE(typeInto(f.DBEdit2, QString::number(c.empenho)));
                // focusOn returns whether the focus arrived, so it must be false exactly when a
                // warning is expected.
                EXPECT_EQ(focusOn(f.DBEdit3), c.aviso == nullptr);
                EXPECT_FALSE(q.fieldByName("Empenho").asString().empty());
                if (c.aviso) {
                    EXPECT_EQ(test::focusedName(), "DBEdit2");
                    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.aviso)});
                    EXPECT_EQ(messages.last().type, MessageType::Warning);
                } else {
                    EXPECT_EQ(messages.count(), 0);
                }
            }
        });
    });
}

TEST_F(Acertos, TheCommitmentSearchOffersTheGroupsFinancialCommitments) {
    ordemCalculada();
    for (const char* sql : {
             "INSERT INTO zempo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, "
             "conta, descricao) VALUES (1, 1, 4112, 'COMPRA A PRAZO')",
             "INSERT INTO zempo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, "
             "conta, descricao) VALUES (2, 2, 4113, 'OUTRA EMPRESA')",
         })
        executa(sql);
    // Without the unified chart the search offers commitments; with it, the accounts of the
    // company. Account 4113 belongs to company 2 and must be missing from the second run, which
    // leaves 4112 alone.
    for (int plano : {0, 1}) {
        SCOPED_TRACE(plano);
        executa("UPDATE zempo.config_zempo SET plano_contas_unificado = :p", {{"p", plano}});
        auto lista = abreAcertos();
        std::vector<std::string> oferecidos;
        noDetalhe(*lista, 10, [&](TF_AcertoDetalhe& d) {
            novoItem(d, [&](TF_AcertoDetalheItem& f, db::Query& q) {
                EXPECT_EQ(f.LabelEmpenho->caption(), plano ? "Conta Contábil" : "Empenho");
                // The choice is arranged before the click, because the search opens and closes
                // within it. The codes offered are collected for the comparison after the dialog
                // closes.
                escolheNaPesquisa("Código", Value(4112), &oferecidos);
                EXPECT_TRUE(clickButton(&f, "SpeedButton1"));
                EXPECT_EQ(q.fieldByName("CODIGO_EMPENHO").asInteger(), 4112);
                EXPECT_EQ(q.fieldByName("Empenho").asString(), "COMPRA A PRAZO");
            });
        });
        const std::vector<std::string> esperados =
            plano ? std::vector<std::string>{"4112"}
                  : std::vector<std::string>{"4111", "4112", "4113"};
        EXPECT_EQ(oferecidos, esperados);
    }
}

TEST_F(Acertos, APaymentFormIsStoredChangedAndDeleted) {
    ordemCalculada(1000);
    auto lista = abreAcertos();
    noDetalhe(*lista, 10, [&](TF_AcertoDetalhe& d) {
        EXPECT_EQ(d.Q_FormaPagamento->recordCount(), 0);
        novoItem(d, [&](TF_AcertoDetalheItem& f, db::Query& q) {
            // Form 3 has 11 days, so leaving it gives the date 11 days ahead and commitment 4112.
            // Leaving the 40 % then fills the value with 400, from the net value of 1000. The
            // stored row is checked against these figures.
            EXPECT_TRUE(typeInto(f.DBEdit1, "3"));
            focusOn(f.DBEdit3);
            EXPECT_TRUE(typeInto(f.DBEdit3, "40"));
            EXPECT_TRUE(focusOn(f.DBEdit5));
            q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").setValue(Value(3));
            EXPECT_TRUE(clickButton(&f, "B_Grava"));
            EXPECT_FALSE(f.isVisible());
        });
        // The grid lists it; the settlement is in edit again.
        EXPECT_EQ(d.Q_FormaPagamento->recordCount(), 1);
        EXPECT_EQ(d.Q_FormaPagamento->fieldByName("Descrição Espécie Titulo").asString(),
                  "ADIANTAMENTO");
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
    });
    // The row is read as one string, so a wrong column shows together with its neighbours. The
    // date is compared as days from today, which keeps the expected text free of the calendar.
    EXPECT_EQ(valor("SELECT id_acerto || '/' || codigo_forma_pagamento || '/' || "
                    "sequencial_especie_titulo || '/' || (data - TRUNC(SYSDATE)) || '/' || "
                    "percentagem || '/' || valor || '/' || codigo_empenho || '/' || "
                    "situacao_pagamento FROM zempo_pec.acerto_forma_pagamento")
                  .asString(),
              "10/3/3/11/40/400/4112/C");
    EXPECT_GE(
        valor("SELECT id_acerto_forma_pagamento FROM zempo_pec.acerto_forma_pagamento").asInteger(),
        1000);

    noDetalhe(*lista, 10, [&](TF_AcertoDetalhe& d) {
        // Modifying a row of a form other than 99 keeps its date locked.
        noItem([&](TF_AcertoDetalheItem& f, db::Query& q) {
            EXPECT_EQ(q.state(), db::DataSetState::Edit);
            EXPECT_FALSE(f.DBEdit4->isEnabled());
            // The dialog shows the short form of species 3, while the grid above shows its
            // description, ADIANTAMENTO.
            EXPECT_EQ(f.DBLookupComboBox1->currentText(), "ADT");
            // Leaving the payment form sends the focus on to the species.
            focusOn(f.DBEdit5);
            EXPECT_TRUE(typeInto(f.DBEdit5, "450"));
            EXPECT_TRUE(clickButton(&f, "B_Grava"));
        });
        EXPECT_TRUE(clickButton(&d, "SpeedButton5"));
        EXPECT_DOUBLE_EQ(d.Q_FormaPagamento->fieldByName("VALOR").asFloat(), 450);
        // The answer is registered before the click, since the question comes up while the click
        // is still running.
        messages.answerWhen("Deseja excluir", MessageButton::Yes);
        EXPECT_TRUE(clickButton(&d, "SpeedButton2"));
        EXPECT_EQ(d.Q_FormaPagamento->recordCount(), 0);
    });
    EXPECT_EQ(formasGravadas(), 0);
}

TEST_F(Acertos, TheUnifiedChartRefusesACommitmentThatIsNoAccountOfTheCompany) {
    ordemCalculada();
    for (const char* sql : {
             "UPDATE zempo.config_zempo SET plano_contas_unificado = 1",
             "INSERT INTO zempo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, "
             "conta, descricao) VALUES (1, 1, 4111, 'COMPRA À VISTA')",
             "INSERT INTO zempo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, "
             "conta, descricao) VALUES (2, 2, 4112, 'OUTRA EMPRESA')",
         })
        executa(sql);
    // Compared character by character, including the space at the end.
    const QString recusa = QString::fromUtf8(
        "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
        "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ");
    // The refused commitment goes first: its check expects an empty table, which would fail once
    // the accepted one had stored its row.
    for (int empenho : {4112, 4111}) {
        SCOPED_TRACE(empenho);
        messages.clear();
        auto lista = abreAcertos();
        noDetalhe(*lista, 10, [&](TF_AcertoDetalhe& d) {
            novoItem(d, [&](TF_AcertoDetalheItem& f, db::Query& q) {
                EXPECT_TRUE(typeInto(f.DBEdit1, "1"));
                // Leaving the payment form sets a commitment of its own, 4111 for cash. The case's
                // code must therefore be written after this step, or it would be replaced.
                focusOn(f.DBEdit2);
                q.fieldByName("CODIGO_EMPENHO").setValue(Value(empenho));
                EXPECT_TRUE(clickButton(&f, "B_Grava"));
                EXPECT_EQ(f.isVisible(), empenho == 4112);
            });
        });
        if (empenho == 4112) {
            // An assertion that stops the test, because front() on an empty list is undefined.
            ASSERT_GE(messages.count(), 1);
            EXPECT_EQ(messages.shown().front().text, recusa);
            EXPECT_EQ(messages.shown().front().type, MessageType::Error);
            EXPECT_EQ(formasGravadas(), 0);
        } else {
            EXPECT_EQ(formasGravadas(), 1);
        }
    }
}

// "Acerto" on the lot tab writes what is being typed on the lots, then shows the order's
// settlements; the list is released when it closes.
TEST_F(Acertos, TheLotTabsButtonOpensTheOrdersSettlements) {
    insere({.id = 1, .situacao = "AC"});
    insereLote(1, 1);
    inserePreco({.id = 1,
                 .lote = 1,
                 .peso = 300,
                 .pesoLiquido = 300,
                 .desconto = Value(0),
                 .aproveitamento = Value()});
    executa(
        "UPDATE zempo_pec.lote_abate_preco SET valor_unitario = 310, id_especie_gado_nota = 1, "
        "especie_pauta = 1");
    insereAcertoCalculado({.id = 10, .lote = Value(1), .nota = Value(501)});
    executa("UPDATE zempo_pec.acerto SET encerrado = 1");
    executa(
        "INSERT INTO zempo_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, "
        "tipo_nota) VALUES (10, 501, 'E')");
    executa("UPDATE zempo.config_zempo SET gera_faturamento_ordem_compra = 1");
    // Set inside the modal callback. If the list did not open, the checks in the callback would
    // not run and could not fail, so this flag is what reveals it.
    bool mostrada = false;
    altera(1, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setActivePage(d.TabSheet12);
        d.PageControl2Change(d.PageControl2);
        ASSERT_TRUE(d.btnAcerto->isEnabled());
        EXPECT_EQ(d.btnAcerto->hint(), "Acerto");
        // The remark is left in edit without a post here, so that it can reach the table only
        // through the button.
        db::Query& lotes = *d.Q_LoteAbate;
        lotes.edit();
        lotes.fieldByName("OBSERVACOES_ACERTO").setValue(Value("PAGAR NA SEXTA"));
        // Registered before the click, which does not return until the list is closed; the
        // callback closes it with B_Sair.
        modal.next([&](ui::Form& f) {
            auto* acertos = dynamic_cast<TF_Acerto*>(&f);
            ASSERT_NE(acertos, nullptr) << f.objectName().toStdString();
            mostrada = true;
            EXPECT_EQ(acertos, F_Acerto);
            EXPECT_EQ(acertos->FIdOrdemCompraGado, 1);
            EXPECT_EQ(acertos->MainTable->recordCount(), 1);
            // The remark reached the database before the list was shown.
            EXPECT_EQ(valor("SELECT observacoes_acerto FROM zempo_pec.lote_abate").asString(),
                      "PAGAR NA SEXTA");
            EXPECT_TRUE(clickButton(acertos, "B_Sair"));
        });
        EXPECT_TRUE(clickButton(&d, "btnAcerto"));
        // The global pointed to the list while it was shown, and must be null again once the click
        // returns.
        EXPECT_EQ(F_Acerto, nullptr);
    });
    EXPECT_TRUE(mostrada);
}

}  // namespace
}  // namespace zempo::acerto_test
