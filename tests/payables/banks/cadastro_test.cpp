// The bank register: the list and its detail, the layout rows (their order over every bank, the
// bank saved before its first row, the field-name check and the "Campo" search), the default
// account, the cheque layout and the slip-printing procedure's name, and screenshots.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

#include "payables/BancoConfigBoleto.h"
#include "payables/BancoDetalheCheque.h"
#include "payables/BancoNomeProcedureBoleto.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbspinedit.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/payables/banks/bancos_fixture.h"

namespace zempo::titulos_test {
namespace {

using db::Value;
using test::clickButton;
using test::typeInto;
using ui::MessageButton;

// Adds a helper that enters a layout row as a user would and one that reads a bank's column from
// the database, so that a test can tell what was stored from what a form merely shows.
class Cadastro : public BancosTest {
protected:
    // The layout row dialog through "Adiciona" of the bank's detail: the column, caption,
    // position and length typed, "&Grava".
    void adicionaLinha(TF_BancoDetalhe& d, const QString& campo, const QString& descricao,
                       const QString& posicao, const QString& tamanho) {
        // The dialog lives only during the click on SpeedButton2 below, so its handler has to be
        // in place first. It expects the focus to start on the column name.
        modal.on("F_BancoConfigBoleto", [&](ui::Form& f) {
            auto& c = static_cast<TF_BancoConfigBoleto&>(f);
            EXPECT_EQ(test::focusedName(), "DBEdit2");
            typeInto(c.DBEdit2, campo);
            typeInto(c.DBEdit3, descricao);
            typeInto(c.DBEdit4, posicao);
            typeInto(c.DBEdit5, tamanho);
            EXPECT_TRUE(clickButton(&c, "B_Grava"));
        });
        EXPECT_TRUE(clickButton(&d, "SpeedButton2"));
    }
    // The column name is joined into the SQL because a bind parameter cannot stand for a column;
    // the bank code is bound.
    Value banco(int codigo, const std::string& coluna) {
        return valor("SELECT " + coluna + " FROM zempo_fin.banco WHERE codigo_banco = :b",
                     {{"b", codigo}});
    }
};

TEST_F(Cadastro, TheListShowsEveryBankByCode) {
    cadastro([&](TF_Banco& lista) {
        EXPECT_EQ(lista.caption(), "Banco");
        EXPECT_FALSE(lista.B_Filtro->isVisible());
        std::vector<int> codigos;
        const db::Field& f = lista.MainTable->fieldByName("CODIGO_BANCO");
        for (int r = 0; r < lista.MainTable->rowCount(); ++r)
            codigos.push_back(int(lista.MainTable->valueAt(r, f).asInteger()));
        EXPECT_EQ(codigos, (std::vector<int>{1, 237, 341}));
        ASSERT_TRUE(lista.MainTable->locate("CODIGO_BANCO", Value(341)));
        // The bank row stores only the account's key, 10; the number and name in the list come
        // from the conta_corrente row behind it.
        EXPECT_EQ(lista.MainTable->fieldByName("NUMERO_CONTA").asString(), "12345-6");
        EXPECT_EQ(lista.MainTable->fieldByName("NOME_CONTA_CORRENTE").asString(),
                  "CONTA MOVIMENTO");
    });
}

// A new row takes the highest ORDEM of every bank's rows plus one; 0 in an empty table.
TEST_F(Cadastro, ANewRowTakesTheHighestOrderOfAllBanksPlusOne) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<int, int>> existentes;  // bank, order
        int ordem;
    };
    // In the second case the highest order is 7, from bank 1, so the new row gets 8. Counting only
    // bank 341's own rows, whose highest is 3, would give 4, which is how the case tells the two
    // rules apart.
    const Caso casos[] = {
        {"empty table", {}, 0},
        {"rows of other banks", {{1, 7}, {237, 2}, {341, 3}}, 8},
    };
    for (const Caso& c : casos) {
        // Each case starts from an empty table; a row left by the case before would change the
        // highest order.
        executa("DELETE FROM zempo_fin.config_boleto");
        for (const auto& [b, o] : c.existentes) layout(b, 0, o, "MOEDA", 4, 1);
        altera(341, [&](TF_BancoDetalhe& d) {
            adicionaLinha(d, "nosso_numero", "nosso numero", "20", "8");
            // The grid shows the rows read again.
            EXPECT_TRUE(d.Q_Config_Boleto->locate("NOME_CAMPO", Value("nosso_numero"))) << c.nome;
        });
        const Value seq = valor(
            "SELECT sequencial_config_boleto FROM zempo_fin.config_boleto WHERE nome_campo = "
            "'nosso_numero'");
        EXPECT_GE(seq.asInteger(), 1000) << c.nome;
        // linhas sorts by type and then order, and the new row has type 0 and the highest order,
        // so it comes last: "0 8 nosso_numero 20 8 NOSSO NUMERO" in the second case. The column
        // name keeps the case it was typed in, while the description is stored in capitals.
        EXPECT_EQ(linhas(341).back(),
                  "0 " + std::to_string(c.ordem) + " nosso_numero 20 8 NOSSO NUMERO")
            << c.nome;
    }
}

// A new bank has no rows; adding its first row stores the bank first, so the row has its code.
TEST_F(Cadastro, TheFirstRowOfANewBankStoresTheBankFirst) {
    cadastro([&](TF_Banco& lista) {
        // The handler comes before the click on B_Novo, which opens an empty detail; altera cannot
        // serve here because it needs a bank that already exists.
        modal.on("F_BancoDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_BancoDetalhe&>(f);
            EXPECT_EQ(d.PageControl1->activePage(), d.TabSheet1);
            EXPECT_TRUE(d.Q_Config_Boleto->isEmpty());
            typeInto(d.DBEdit1, "756");
            typeInto(d.DBEdit2, "sicoob");
            // Bank 756 is not in the database yet when this row is added. Afterwards the grid
            // holds one row and the bank is still being edited.
            adicionaLinha(d, "CODIGO_BANCO", "banco", "1", "3");
            EXPECT_EQ(d.Q_Config_Boleto->recordCount(), 1);
            EXPECT_TRUE(d.MainTable->isEditing());
            // The detail is never saved by its own button, and what is still pending is dropped
            // here. The bank and the row found below must therefore have been written while the
            // row was being added.
            descarta(d);
        });
        EXPECT_TRUE(clickButton(&lista, "B_Novo"));
    });
    EXPECT_EQ(banco(756, "nome").asString(), "SICOOB");
    // The cheque columns no screen set start at 0, one cheque per sheet.
    EXPECT_EQ(banco(756, "linha_valor").asInteger(), 0);
    EXPECT_EQ(banco(756, "coluna_ano_cheque3").asInteger(), 0);
    EXPECT_EQ(banco(756, "quantidade_cheques").asInteger(), 1);
    // Type 0 and order 0, the latter because config_boleto was empty before this row.
    EXPECT_EQ(linhas(756), (std::vector<std::string>{"0 0 CODIGO_BANCO 1 3 BANCO"}));
}

// Only the instruction row's slip columns pass, in any case; the check warns and keeps the
// focus, and the row can still be saved.
TEST_F(Cadastro, TheFieldNameCheck) {
    // These go straight to the check, without a form. The last name contains quotes and an OR and
    // has to be refused as plain text, just as XYZ is.
    const struct {
        const char* nome;
        bool valido;
    } casos[] = {
        {"NOSSO_NUMERO", true},
        {"campo_livre", true},
        {"CODIGO_EMPRESA_LOCAL", true},
        {"VALOR_DOCUMENTO", true},
        {"SEQUENCIAL_TITULO_PAGAR", false},  // a column of the row, but no slip piece
        {"VALOR", false},                    // a column of the payable only
        {"XYZ", false},
        {"", false},
        {"NOSSO_NUMERO' OR 'A' = 'A", false},
    };
    for (const auto& c : casos) EXPECT_EQ(NomeCampoBoletoValido(c.nome), c.valido) << c.nome;

    altera(341, [&](TF_BancoDetalhe& d) {
        modal.on("F_BancoConfigBoleto", [&](ui::Form& f) {
            auto& c = static_cast<TF_BancoConfigBoleto&>(f);
            // A column of the payable but not of the slip, so moving on to DBEdit3 fails and the
            // error shows.
            typeInto(c.DBEdit2, "VALOR");
            // The check puts the focus back.
            EXPECT_FALSE(test::focusOn(c.DBEdit3));
            EXPECT_EQ(messages.texts(), QStringList{"Nome de Campo Inválido!"});
            EXPECT_EQ(messages.last().type, ui::MessageType::Error);
            EXPECT_EQ(test::focusedName(), "DBEdit2");
            // The list of messages is emptied so that the valid name MOEDA can be seen to add
            // none, and so that the single message expected after saving can only come from the
            // save.
            messages.clear();
            typeInto(c.DBEdit2, "MOEDA");
            EXPECT_TRUE(test::focusOn(c.DBEdit3));
            EXPECT_TRUE(messages.texts().isEmpty());
            typeInto(c.DBEdit2, "VALOR");
            // Saving runs the check once more and still saves.
            EXPECT_TRUE(clickButton(&c, "B_Grava"));
            EXPECT_EQ(messages.texts(), QStringList{"Nome de Campo Inválido!"});
        });
        EXPECT_TRUE(clickButton(&d, "SpeedButton2"));
    });
    // The query has no condition because the table starts empty and the row saved with the refused
    // name is the only one.
    EXPECT_EQ(valor("SELECT nome_campo FROM zempo_fin.config_boleto").asString(), "VALOR");
}

// "Campo" (and F3) offers the slip columns of the instruction row.
TEST_F(Cadastro, TheFieldSearchOffersTheSlipColumns) {
    altera(341, [&](TF_BancoDetalhe& d) {
        modal.on("F_BancoConfigBoleto", [&](ui::Form& f) {
            auto& c = static_cast<TF_BancoConfigBoleto&>(f);
            QStringList oferecidos;
            // modal.next takes the search dialog that F3 opens from within the row dialog. It
            // first walks the whole result to collect the names, then moves back to one row, since
            // B_OK takes the row the cursor is on.
            modal.next([&](ui::Form& p) {
                auto& pesquisa = static_cast<TF_PesquisaGlobal5&>(p);
                db::Query& q = *pesquisa.Query;
                for (q.first(); !q.eof(); q.next())
                    oferecidos << QString::fromStdString(q.fieldByName("Nome do Campo").asString());
                ASSERT_TRUE(q.locate("Nome do Campo", Value("CAMPO_LIVRE")));
                pesquisa.B_OK->click();
            });
            ASSERT_TRUE(test::focusOn(c.DBEdit2));
            test::pressKey(Qt::Key_F3);
            test::settle();
            // Sorted so that the comparison covers which columns are offered, not the order in
            // which the search lists them.
            oferecidos.sort();
            EXPECT_EQ(oferecidos, (QStringList{"CAMPO_LIVRE", "CARTEIRA", "CODIGO_BANCO",
                                               "CODIGO_EMPRESA_LOCAL", "DIGITO_CODIGO_BARRA",
                                               "FATOR_VENCIMENTO", "MOEDA", "NOSSO_NUMERO",
                                               "VALOR_DOCUMENTO"}));
            EXPECT_EQ(c.MainTable->fieldByName("NOME_CAMPO").asString(), "CAMPO_LIVRE");
            // The chosen name has reached the new row by now; cancelling drops that row, so the
            // dialog closes with nothing to save.
            c.MainTable->cancel();
            c.close();
        });
        EXPECT_TRUE(clickButton(&d, "SpeedButton2"));
    });
}

TEST_F(Cadastro, ModifyAndDeleteALayoutRow) {
    // MOEDA has the lower order but type 1, CARTEIRA the higher order but type 0. The grid must
    // start on CARTEIRA, which shows that type sorts before order.
    layout(341, 1, 1, "MOEDA", 4, 1, "MOEDA");
    layout(341, 0, 2, "CARTEIRA", 20, 3, "CARTEIRA");
    altera(341, [&](TF_BancoDetalhe& d) {
        // Bar code rows first, then typed line rows.
        EXPECT_EQ(d.Q_Config_Boleto->fieldByName("NOME_CAMPO").asString(), "CARTEIRA");
        modal.on("F_BancoConfigBoleto", [&](ui::Form& f) {
            auto& c = static_cast<TF_BancoConfigBoleto&>(f);
            // Position 20 becomes 23, and item 1 of the radio group turns the type from 0 into 1.
            typeInto(c.DBEdit4, "23");
            c.RadioGroup1->setItemIndex(1);
            EXPECT_TRUE(clickButton(&c, "B_Grava"));
        });
        EXPECT_TRUE(clickButton(&d, "SpeedButton3"));
        messages.answerWhen("excluir", MessageButton::Yes);
        // The delete button acts on the current row, so the cursor is first moved from CARTEIRA to
        // MOEDA.
        ASSERT_TRUE(d.Q_Config_Boleto->locate("NOME_CAMPO", Value("MOEDA")));
        EXPECT_TRUE(clickButton(&d, "SpeedButton4"));
    });
    // The remaining row keeps order 2: deleting the row of order 1 does not renumber the others.
    EXPECT_EQ(linhas(341), (std::vector<std::string>{"1 2 CARTEIRA 23 3 CARTEIRA"}));
}

// Before a bank is posted, the account of the typed number becomes its default account; a
// number that is none (or none at all) keeps the account the bank had.
TEST_F(Cadastro, TheDefaultAccountIsKept) {
    // Only the first number belongs to an account, 11. The empty and the unknown number both show
    // no account name, yet the bank must keep account 10.
    const struct {
        const char* numero;
        int conta;
        const char* nome;
    } casos[] = {
        {"98765-4", 11, "CONTA COBRANCA"},
        {"", 10, ""},
        {"00000-0", 10, ""},
    };
    for (const auto& c : casos) {
        // Puts account 10 back before each case, because the first case leaves the bank with 11.
        executa(
            "UPDATE zempo_fin.banco SET sequencial_conta_corrente = 10 WHERE codigo_banco = 341");
        altera(341, [&](TF_BancoDetalhe& d) {
            typeInto(d.DBEdit4, c.numero);
            // An empty string has no characters to type, so the Delete key is pressed to clear the
            // old number.
            if (!*c.numero) test::pressKey(Qt::Key_Delete);
            // The account name is checked only after the focus has left the number field.
            EXPECT_TRUE(test::focusOn(d.DBEdit3));
            EXPECT_EQ(d.DBText1->caption(), c.nome) << c.numero;
            // Should the save bring up the cheque form, it is closed at once so that the save can
            // finish.
            modal.on("F_BancoDetalheCheque", [](ui::Form& f) { f.close(); });
            EXPECT_TRUE(clickButton(&d, "B_Grava"));
            // The detail closes itself after saving, so the clean-up in altera finds it hidden and
            // does nothing.
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(banco(341, "sequencial_conta_corrente").asInteger(), c.conta) << c.numero;
    }
}

// The account search offers the accounts of the typed bank's branches only.
TEST_F(Cadastro, TheAccountSearchOffersTheBanksAccounts) {
    altera(341, [&](TF_BancoDetalhe& d) {
        QStringList oferecidas;
        modal.next([&](ui::Form& p) {
            auto& pesquisa = static_cast<TF_PesquisaGlobal5&>(p);
            db::Query& q = *pesquisa.Query;
            for (q.first(); !q.eof(); q.next())
                oferecidas << QString::fromStdString(q.fieldByName("Número Conta").asString());
            // The cursor is put on the second account before B_OK, so the number and caption
            // checked below must come from the choice and not from the bank's default, 12345-6.
            ASSERT_TRUE(q.locate("Número Conta", Value("98765-4")));
            pesquisa.B_OK->click();
        });
        ASSERT_TRUE(test::focusOn(d.DBEdit4));
        test::pressKey(Qt::Key_F3);
        test::settle();
        oferecidas.sort();
        // Accounts 10 and 11 belong to the branch of bank 341. Account 12 belongs to the branch of
        // bank 1 and must not appear.
        EXPECT_EQ(oferecidas, (QStringList{"12345-6", "98765-4"}));
        EXPECT_EQ(d.MainTable->fieldByName("NUMERO_CONTA").asString(), "98765-4");
        EXPECT_EQ(d.DBText1->caption(), "CONTA COBRANCA");
    });
}

// The cheque editor's dialogs write into the bank row whichever button closes them; the width
// still being typed reaches the row on "&Sair"; the detail then asks and saves.
TEST_F(Cadastro, ChequeValuesAreSaved) {
    auto linhaColuna = [&](const QString& nome, int linha, int coluna, const char* botao) {
        // The handler runs long after linhaColuna has returned, so it copies the name, the numbers
        // and the button; references to these parameters would dangle. One cast serves all six
        // dialogs, which therefore have to share this base form.
        modal.on(nome, [=](ui::Form& f) {
            auto& v = static_cast<TCF_BancoDetalheChequeValores&>(f);
            EXPECT_EQ(test::focusedName(), "SpinEdit1") << nome.toStdString();
            for (auto [spin, n] : {std::pair{v.SpinEdit1, linha}, std::pair{v.SpinEdit2, coluna}}) {
                ASSERT_TRUE(test::focusOn(spin));
                // The old number is selected so that the typed one replaces it instead of being
                // added to it.
                spin->selectAll();
                test::typeText(QString::number(n));
            }
            EXPECT_TRUE(clickButton(&v, botao));
            EXPECT_FALSE(v.isVisible());
        });
    };
    linhaColuna("F_BancoDetalheChequeValores", 2, 60, "B_Ok");
    // The one dialog left by B_Cancel. Its 4 and 12 are still expected in the database at the end,
    // because the values go into the bank row as they are typed.
    linhaColuna("F_BancoDetalheChequeExtenso1", 4, 12, "B_Cancel");
    linhaColuna("F_BancoDetalheChequeExtenso2", 5, 3, "B_Ok");
    linhaColuna("F_BancoDetalheChequeNominal", 7, 10, "B_Ok");
    linhaColuna("F_BancoDetalheChequeData", 9, 35, "B_Ok");
    linhaColuna("F_BancoDetalheChequeAno", 9, 70, "B_Ok");
    bool perguntou = false;
    // Answers Yes to the next message and notes whether it was the question about saving; the flag
    // starts false, so the test also fails if nothing was asked.
    messages.onNext([&](const ui::Message& m) {
        perguntou = m.text.contains("gravar");
        return MessageButton::Yes;
    });
    altera(341, [&](TF_BancoDetalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet2);
        modal.on("F_BancoDetalheCheque", [&](ui::Form& f) {
            auto& c = static_cast<TF_BancoDetalheCheque&>(f);
            // Each button opens one of the six dialogs registered above, all within this handler,
            // so their values gather in the same bank row before anything is saved.
            for (const char* b : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                                  "SpeedButton5", "Button1"})
                EXPECT_TRUE(clickButton(&c, b)) << b;
            typeInto(c.DBEdit1, "12");
            typeInto(c.DBEdit2, "80");
            EXPECT_TRUE(clickButton(&c, "B_Sair"));
        });
        EXPECT_TRUE(clickButton(&d, "B_Cheque"));
        // Leaving the cheque form also ends the detail, so altera has nothing left to discard.
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(perguntou);
    const char* const colunas[] = {"linha_valor",       "coluna_valor",   "linha_extenso1",
                                   "coluna_extenso1",   "linha_extenso2", "coluna_extenso2",
                                   "linha_nominal",     "coluna_nominal", "linha_data",
                                   "coluna_data",       "linha_ano",      "coluna_ano",
                                   "quantidade_linhas", "largura"};
    const int esperados[] = {2, 60, 4, 12, 5, 3, 7, 10, 9, 35, 9, 70, 12, 80};
    for (size_t i = 0; i < std::size(colunas); ++i)
        EXPECT_EQ(banco(341, colunas[i]).asInteger(), esperados[i]) << colunas[i];
}

// A value pasted into a line-and-column spin edit puts the bank row into edit and reaches it,
// as a typed one does.
TEST_F(Cadastro, APastedChequeValueReachesTheBankRow) {
    cadastro([&](TF_Banco& lista) {
        ASSERT_TRUE(lista.MainTable->locate("CODIGO_BANCO", Value(341)));
        // The bank must not be in edit yet, or the later check could not show that the paste is
        // what started the edit.
        ASSERT_FALSE(lista.MainTable->isEditing());
        // The dialog is made directly on the list, without the detail or the cheque form, so it
        // works on the list's own current bank row.
        auto v = ui::make<TF_BancoDetalheChequeValores>(lista);
        test::showForm(*v);
        ASSERT_TRUE(test::focusOn(v->SpinEdit1));
        v->SpinEdit1->selectAll();
        QGuiApplication::clipboard()->setText("7");
        test::pressKey(Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(lista.MainTable->isEditing());
        EXPECT_EQ(lista.MainTable->fieldByName("LINHA_VALOR").asInteger(), 7);
        v->close();
        // Drops the pasted 7, so the list closes without a pending edit.
        lista.MainTable->cancel();
    });
}

// "&Boleto" keeps the procedure's name in the bank row; the detail's save writes it.
TEST_F(Cadastro, TheSlipProcedureNameIsKeptWithTheBank) {
    // Answers the question that closeForm raises below; without a Yes the name would not reach the
    // database.
    messages.answerWhen("gravar", MessageButton::Yes);
    altera(341, [&](TF_BancoDetalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet2);
        modal.on("F_BancoNomeProcedureBoleto", [&](ui::Form& f) {
            auto& p = static_cast<TF_BancoNomeProcedureBoleto&>(f);
            typeInto(p.DBEdit1, "ZEMPO_FIN.IMPRIME_BOLETO_ITAU");
            EXPECT_TRUE(clickButton(&p, "B_Ok"));
        });
        EXPECT_TRUE(clickButton(&d, "B_Boleto"));
        // B_Ok leaves the name pending in the bank row. The query that follows reads the table
        // itself and must still find null.
        EXPECT_TRUE(d.MainTable->isEditing());
        EXPECT_TRUE(d.MainTable->updatesPending());
        // Not written yet.
        EXPECT_TRUE(banco(341, "procedure_imprime_boleto").isNull());
        d.closeForm();
    });
    EXPECT_EQ(banco(341, "procedure_imprime_boleto").asString(), "ZEMPO_FIN.IMPRIME_BOLETO_ITAU");
}

TEST_F(Cadastro, Screenshots) {
    // The type 0 rows follow one another without a gap: 3 characters from position 1 lead to 4, 1
    // more to 5, and so on up to 8 characters from 23, which end at 30. The type 1 row starts
    // again at position 1, while its order, 8, continues the count.
    layout(341, 0, 1, "CODIGO_BANCO", 1, 3, "BANCO");
    layout(341, 0, 2, "MOEDA", 4, 1, "MOEDA");
    layout(341, 0, 3, "DIGITO_CODIGO_BARRA", 5, 1, "DIGITO VERIFICADOR");
    layout(341, 0, 4, "FATOR_VENCIMENTO", 6, 4, "FATOR DE VENCIMENTO");
    layout(341, 0, 5, "VALOR_DOCUMENTO", 10, 10, "VALOR DO DOCUMENTO");
    layout(341, 0, 6, "CARTEIRA", 20, 3, "CARTEIRA");
    layout(341, 0, 7, "NOSSO_NUMERO", 23, 8, "NOSSO NUMERO");
    layout(341, 1, 8, "CODIGO_BANCO", 1, 3, "BANCO");
    executa("UPDATE zempo_fin.banco SET home_page = 'www.itau.com.br' WHERE codigo_banco = 341");
    cadastro([&](TF_Banco& lista) {
        foto(lista, "bancos_lista");
        ASSERT_TRUE(lista.MainTable->locate("CODIGO_BANCO", Value(341)));
        modal.on("F_BancoDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_BancoDetalhe&>(f);
            foto(d, "bancos_detalhe");
            // Each handler is registered just before the click that opens its dialog, and the
            // dialog is closed inside it, so the detail is free again for the next picture.
            modal.on("F_BancoConfigBoleto", [&](ui::Form& c) {
                foto(c, "bancos_config_boleto");
                static_cast<TF_BancoConfigBoleto&>(c).closeForm();
            });
            EXPECT_TRUE(clickButton(&d, "SpeedButton3"));
            modal.on("F_BancoCopiaConfigBoleto", [&](ui::Form& c) {
                foto(c, "bancos_copia_config_boleto");
                c.close();
            });
            EXPECT_TRUE(clickButton(&d, "SpeedButton6"));
            // The second page is made active before its picture is taken and before the B_Boleto
            // and B_Cheque buttons are used.
            d.PageControl1->setActivePage(d.TabSheet2);
            foto(d, "bancos_detalhe_modelos");
            modal.on("F_BancoDetalheCheque", [&](ui::Form& c) {
                foto(c, "bancos_cheque");
                // Registered from inside the cheque form's handler, because SpeedButton1 of that
                // form opens this dialog while the cheque form is still showing.
                modal.on("F_BancoDetalheChequeValores", [&](ui::Form& v) {
                    foto(v, "bancos_cheque_valores");
                    v.close();
                });
                EXPECT_TRUE(clickButton(&c, "SpeedButton1"));
                c.close();
            });
            modal.on("F_BancoNomeProcedureBoleto", [&](ui::Form& p) {
                foto(p, "bancos_procedimento_boleto");
                p.close();
            });
            // B_Boleto has to come before B_Cheque, since the detail is gone after the latter and
            // none of its buttons could be clicked any more.
            EXPECT_TRUE(clickButton(&d, "B_Boleto"));
            // "C&heque" saves the bank, shows the cheque layout and closes the detail.
            EXPECT_TRUE(clickButton(&d, "B_Cheque"));
        });
        EXPECT_TRUE(clickButton(&lista, "B_Altera"));
    });
}

}  // namespace
}  // namespace zempo::titulos_test
