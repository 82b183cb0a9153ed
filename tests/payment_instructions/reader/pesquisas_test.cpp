// The editor's code lookups: F3 per member condition (met or not), the searches (the typed text
// bound, quotes found literally, cancel changing nothing, the chosen code stored and its rule
// run), the five payee-bank rules with their messages and focus, the bank's default bar-code
// type kept while the bank stays and replaced for a new bank, the payment codes (both rules, 0
// as empty), the Citibank branch label, the GPS and document-type searches storing their
// columns, the two fixed lists and the "Cadastrar Bancos" buttons through their hook.
#include <gtest/gtest.h>

#include "forms/base/PesquisaGlobal.h"
#include "platform/ui/keys.h"
#include "tests/payment_instructions/reader/editor.h"

namespace zempo::modalidade_test {
namespace {

using db::Value;

// Each test opens the editor on a row, sets fields or types into an edit, runs the exit rule or
// the search and reads the columns back. Searches go through the global F_PesquisaGlobal dialog,
// which this fixture creates and whose next run is scripted by escolhe().
class Pesquisas : public EditorTest {
protected:
    Pesquisas() {
        pesquisa = ui::make<TF_PesquisaGlobal>();
        F_PesquisaGlobal = pesquisa.get();
        insere({.chave = 1});
        // The doubled quote is SQL's escape: the stored name is BANCO D'OESTE. Its twin without
        // the apostrophe shows whether a search for d'oeste takes the quote literally, since only
        // one of the two may match.
        executa("INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (998, 'BANCO D''OESTE')");
        executa("INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (997, 'BANCO DOESTE')");
        // Key and code differ on purpose, 51 against 2100, so a test can tell which of the two a
        // rule stored.
        for (const auto& [id, codigo, descricao] :
             std::initializer_list<std::tuple<int, int, const char*>>{
                 {51, 2100, "EMPRESAS EM GERAL CNPJ"}, {52, 2631, "RETENCAO NF PRESTADORA"}})
            executa(
                "INSERT INTO zempo_rh.parametro_pagamento_inss (id_parametro_pagamento_inss, "
                "codigo, descricao) VALUES (:i, :c, :d)",
                {{"i", id}, {"c", codigo}, {"d", descricao}});
        // The last number marks the bank's default. Bank 341 has default 7 and a second type 8,
        // bank 1 has default 9, and bank 237 has a type but no default, the case in which a new
        // bank must leave the type alone.
        for (const auto& [id, banco, padrao] : std::initializer_list<std::tuple<int, int, int>>{
                 {7, 341, 1}, {8, 341, 0}, {9, 1, 1}, {10, 237, 0}})
            executa(
                "INSERT INTO zempo_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao, "
                "codigo_barra_padrao) VALUES (:i, :b, 'TIPO ' || :i, :p)",
                {{"i", id}, {"b", banco}, {"p", padrao}});
    }
    // The destructor body runs before the members are destroyed, so the global pointer is reset
    // while the dialog still exists and never dangles.
    ~Pesquisas() override { F_PesquisaGlobal = nullptr; }

    // The search dialog's next run: the words typed (none: no search), then the row whose
    // column holds the value accepted, or the dialog cancelled (nullptr).
    void escolhe(const char* palavras, const char* coluna, const char* valor) {
        // The handler runs later, when the dialog opens, after escolhe() has returned. The
        // arguments are therefore captured by value, and only the results go through this.
        modal.next([=, this](ui::Form& f) {
            auto& d = static_cast<TF_PesquisaGlobal&>(f);
            // Taken before any typing, so it is the statement the dialog was opened with, its
            // :WordSearch parameter still visible in the text.
            sql = d.Query->sql().text();
            if (palavras) {
                EXPECT_TRUE(test::typeInto(d.Word_Search, txt(palavras)));
                EXPECT_TRUE(test::clickButton(&d, "B_Pesquisa"));
            }
            // Counted after the search and before the choice, so a cancelled run reports its rows
            // too.
            linhas = d.Query->recordCount();
            if (!valor) {
                EXPECT_TRUE(test::clickButton(&d, "B_Cancela"));
                return;
            }
            d.Query->first();
            // Values are compared as text, so a numeric code is given as a string such as "998".
            // Running off the end means the expected row was not listed.
            while (!d.Query->eof() && d.Query->fieldByName(coluna).asString() != valor)
                d.Query->next();
            ASSERT_FALSE(d.Query->eof()) << valor;
            EXPECT_TRUE(test::clickButton(&d, "B_OK"));
        });
    }
    // Calls the key handler directly, without focus, so edits on pages that are not in front can
    // be tried too. The key goes in by reference, which is how a handler could consume it by
    // changing it.
    static void f3(Editor& e, const char* edit) {
        int k = ui::vk::F3;
        e.CodigoKeyDown(e.controle(edit), k);
        EXPECT_EQ(k, ui::vk::F3) << "the key is not consumed";
    }
    static std::string col(Editor& e, const char* c) {
        return e.MainTable->fieldByName(c).asString();
    }
    // Writes the column only. No exit rule runs until the test calls CodigoExit, so a column can
    // be prepared without side effects.
    static void poe(Editor& e, const char* c, const Value& v) {
        e.MainTable->fieldByName(c).setValue(v);
    }
    static QString legenda(Editor& e, const char* rotulo) {
        auto* l = qobject_cast<ui::Label*>(e.controle(rotulo));
        EXPECT_TRUE(l) << rotulo;
        return l ? l->caption() : QString();
    }

    ui::FormPtr<TF_PesquisaGlobal> pesquisa;
    // The text and the row count of the last scripted search. They are filled while the dialog
    // runs, so they are read only after the click that opens it.
    std::string sql;
    int linhas = 0;
};

TEST_F(Pesquisas, F3PressesTheSearchButtonUnderItsCondition) {
    existente(341, "30", [&](Editor& e) {
        // A row without a target has its condition met and must open the search. The Itaú payment
        // code shows all three states: button hidden, nothing opens; button disabled, nothing
        // opens; button untouched, the dialog opens.
        const struct {
            const char* edit;
            const char* alvo;  // the control the case disables or hides
            bool esconde;
            bool abre;
        } casos[] = {
            {"DBEdit19", nullptr, false, true},
            {"dbeCodBancoFornReal", "psqBancoReal1", false, false},
            {"dbeCodBancoFornReal", nullptr, false, true},
            {"dbtCodBancoFornBB", "dbtCodBancoFornBB", false, false},
            {"dbtCodBancoFornBB", nullptr, false, true},
            {"dbtCodigoPagamentoItau", "psqCodigoPagamentoItau", true, false},
            {"dbtCodigoPagamentoItau", "psqCodigoPagamentoItau", false, false},
            {"dbtCodigoPagamentoItau", nullptr, false, true},
            {"dbeCodReceitaUnb", "psqCodPagGPSUnb", true, false},
            {"dbeCodReceitaUnb", nullptr, false, true},
            {"dbeTipoDocUnb", "psqTipoDocUnb", true, false},
            {"dbeFilialCitiBank", nullptr, false, true},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.edit) + (c.alvo ? std::string(" without ") + c.alvo : ""));
            // All rows share one editor, so the control that the previous row hid or disabled must
            // be restored first, or it would block the next case as well.
            for (const char* n : {"psqBancoReal1", "dbtCodBancoFornBB", "psqCodigoPagamentoItau",
                                  "psqCodPagGPSUnb", "psqTipoDocUnb"}) {
                e.controle(n)->setEnabled(true);
                e.controle(n)->show();
            }
            if (c.alvo) {
                if (c.esconde)
                    e.controle(c.alvo)->hide();
                else
                    e.controle(c.alvo)->setEnabled(false);
            }
            const int antes = int(modal.shown().size());
            // An answer is queued only where a dialog is due. An F3 that wrongly does nothing
            // leaves it pending, which the check after the call catches.
            if (c.abre) escolhe(nullptr, "", nullptr);
            f3(e, c.edit);
            // The list of shown forms grows over the whole test, so only the difference made by
            // this key press counts.
            EXPECT_EQ(int(modal.shown().size()) - antes, c.abre ? 1 : 0);
            EXPECT_EQ(modal.pending(), 0);
        }
    });
}

TEST_F(Pesquisas, F3TypedInAVisibleEdit) {
    existente(1, "01", [&](Editor& e) {
        // Unlike f3(), this sends a real key press, which reaches the handler through the focused
        // control. The page must be in front and the edit focused.
        ASSERT_TRUE(foca(e, "dbeCodBancoForn"));
        escolhe(nullptr, "", nullptr);
        test::pressKey(Qt::Key_F3);
        EXPECT_EQ(modal.shown().filter("F_PesquisaGlobal").size(), 1);
        EXPECT_EQ(modal.pending(), 0);
    });
}

TEST_F(Pesquisas, TheBankSearchBindsTheWordsAndStoresTheChoice) {
    existente(1, "01", [&](Editor& e) {
        poe(e, "CODIGO_BANCO_FORNECEDOR", 341);
        // The lower-case words must match the upper-case name, and only the one with the
        // apostrophe: one row, code 998.
        escolhe("d'oeste", "Código", "998");
        EXPECT_TRUE(test::clickButton(&e, "psqBancoBB1"));
        EXPECT_EQ(linhas, 1);
        EXPECT_NE(sql.find("NOME LIKE :WordSearch"), std::string::npos);
        EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "998");
        // The dialog's choice stores the code. The new name shows that the bank's exit rule ran
        // afterwards.
        EXPECT_EQ(col(e, "BANCO_CREDITO"), "BANCO D'OESTE");
        // Cancel changes nothing.
        escolhe(nullptr, "", nullptr);
        EXPECT_TRUE(test::clickButton(&e, "psqBancoBB1"));
        EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "998");
        // The paying-bank search lists only the banks enabled for remittances.
        escolhe("oeste", "Código", nullptr);
        e.SpeedButton6Click(e.SpeedButton6);
        // Both inserted banks contain OESTE, so zero rows comes from the remittance filter and not
        // from the words.
        EXPECT_EQ(linhas, 0);
    });
}

TEST_F(Pesquisas, ThePayeeBankRules) {
    // The earlier name is chosen so that clearing and keeping look different. An emptied code
    // turns ITAU into an empty name in the Bradesco and Real edits, but leaves ITAU in DBEdit156
    // and dbeCodBancoForn. The unknown bank 990 clears the name in the three edits where it is
    // tried, and only two of them report it and hold the focus.
    const struct {
        int banco;
        const char* codigo;
        const char* edit;
        Value valor;
        const char* nomeAntes;
        const char* nome;  // BANCO_CREDITO afterwards
        const char* mensagem;
        bool ficaNaEdit;
    } casos[] = {
        {237, "01", "dbeCodBancoFornBradesco", 341, "", "ITAU", nullptr, false},
        {237, "01", "dbeCodBancoFornBradesco", 990, "", "", "Banco não encontrado. Verifique!",
         true},
        {237, "01", "dbeCodBancoFornBradesco", Value(), "ITAU", "", nullptr, false},
        {756, "01", "DBEdit156", 237, "", "BRADESCO", nullptr, false},
        {756, "01", "DBEdit156", 990, "ITAU", "",
         "Banco do Fornecedor não Localizado! Por favor, verifique!", true},
        {756, "01", "DBEdit156", Value(), "ITAU", "ITAU", nullptr, false},
        {1, "01", "dbeCodBancoForn", Value(), "ITAU", "ITAU", nullptr, false},
        {1, "01", "dbeCodBancoForn", 990, "ITAU", "", nullptr, false},
        {356, "10", "dbeCodBancoFornReal", Value(), "ITAU", "", nullptr, false},
        {356, "10", "dbeCodBancoFornReal", 33, "", "SANTANDER", nullptr, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.valor.asString());
        // A new editor per case, because the paying bank and the payment type decide which page,
        // and so which edit, is in use.
        existente(c.banco, c.codigo, [&](Editor& e) {
            messages.clear();
            ASSERT_TRUE(foca(e, c.edit));
            // Set once the focus is already in the edit, so that a rule run by the focus change
            // cannot overwrite the starting name.
            poe(e, "BANCO_CREDITO", Value(std::string(c.nomeAntes)));
            auto* edit = qobject_cast<QLineEdit*>(e.controle(c.edit));
            // With the old text selected, typing replaces it and Delete empties it. Otherwise the
            // digits would be added to the code already there.
            edit->selectAll();
            if (c.valor.isNull())
                test::pressKey(Qt::Key_Delete);
            else
                test::typeText(QString::fromStdString(c.valor.asString()));
            // Moving the focus away runs the exit rule as it does for a user. The result is kept
            // because a refusing rule may stop the move.
            const bool saiu = test::focusOn(e.controle("DBEdit2"));
            EXPECT_EQ(col(e, "BANCO_CREDITO"), c.nome);
            EXPECT_EQ(messages.texts(), c.mensagem ? QStringList{txt(c.mensagem)} : QStringList{});
            // Staying in the edit shows in either of two ways: the move is reported as failed, or
            // the focus is back on the edit afterwards.
            EXPECT_EQ(!saiu || test::focusedName() == c.edit, c.ficaNaEdit);
        });
    }
}

TEST_F(Pesquisas, QuietRulesTheBBClearingChamberAndTheDdaPanel) {
    // Set before the editor is opened, so that bank 237 is shown with the PAGFOR layout here. The
    // layout is changed again before the next editor.
    executa("UPDATE zempo_fin.banco SET leiaute_pagfor = 'PAGFOR' WHERE codigo_banco = 237");
    existente(237, "31", [&](Editor& e) {
        // The panel follows the code, not the name found: 341 shows it, 237 hides it as the paying
        // bank's own code, 990 shows it although no bank has that code, and an empty code hides
        // it.
        for (const auto& [valor, nome, painel] :
             std::initializer_list<std::tuple<Value, const char*, bool>>{{341, "ITAU", true},
                                                                         {237, "BRADESCO", false},
                                                                         {990, "", true},
                                                                         {Value(), "", false}}) {
            poe(e, "CODIGO_BANCO_FORNECEDOR", valor);
            e.CodigoExit(e.controle("DBEdit115"));
            EXPECT_EQ(col(e, "BANCO_CREDITO"), nome);
            EXPECT_EQ(e.Mostrado("Panel14"), painel);
            // The same code goes through a second edit with a quiet rule, which must arrive at the
            // same name.
            e.CodigoExit(e.controle("DBEdit19"));
            EXPECT_EQ(col(e, "BANCO_CREDITO"), nome);
        }
        // After a search on the DOC page the credit page's name follows.
        poe(e, "CODIGO_BANCO_FORNECEDOR", 1);
        e.DBEdit19->setText("1");
        escolhe(nullptr, "Código", "33");
        e.PesquisaClick(e.controle("SpeedButton3"));
        EXPECT_EQ(col(e, "BANCO_CREDITO"), "SANTANDER");
        EXPECT_TRUE(messages.texts().isEmpty());
    });
    executa("UPDATE zempo_fin.banco SET leiaute_pagfor = 'CNAB 240' WHERE codigo_banco = 237");
    existente(399, "01", [&](Editor& e) {
        poe(e, "BANCO_CREDITO", Value("ITAU"));
        // Zero counts as no code here, so ITAU stays. Code 1 then replaces it, which proves that
        // the rule does run for this edit.
        poe(e, "CODIGO_BANCO_FORNECEDOR", 0);
        e.CodigoExit(e.controle("DBEdit6"));
        EXPECT_EQ(col(e, "BANCO_CREDITO"), "ITAU");
        poe(e, "CODIGO_BANCO_FORNECEDOR", 1);
        e.CodigoExit(e.controle("DBEdit6"));
        EXPECT_EQ(col(e, "BANCO_CREDITO"), "BANCO DO BRASIL");
    });
    existente(1, "01", [&](Editor& e) {
        // Bank 341 leaves the clearing chamber 018 in place. Bank 1, the paying bank itself,
        // empties it.
        poe(e, "CODIGO_COMPENSACAO", Value("018"));
        poe(e, "CODIGO_BANCO_FORNECEDOR", 341);
        e.CodigoExit(e.controle("dbeCodBancoForn"));
        EXPECT_EQ(col(e, "CODIGO_COMPENSACAO"), "018");
        poe(e, "CODIGO_BANCO_FORNECEDOR", 1);
        e.CodigoExit(e.controle("dbeCodBancoForn"));
        EXPECT_EQ(col(e, "CODIGO_COMPENSACAO"), "");
    });
}

TEST_F(Pesquisas, TheSlipBankLabelAndItsDefaultBarCodeType) {
    existente(341, "30", [&](Editor& e) {
        // Leaves the slip edit by hand: the text and the column are set to the same code before
        // the rule runs, since no typing has brought them into step.
        const auto sai = [&](const Value& banco) {
            auto* edit = qobject_cast<QLineEdit*>(e.controle("dbtCodBancoFornItau"));
            edit->setText(QString::fromStdString(banco.asString()));
            poe(e, "CODIGO_BANCO_FORNECEDOR", banco);
            e.CodigoExit(edit);
        };
        // Starting from an empty type, bank 341 must propose its default 7 and be remembered in
        // NovoCodBanco.
        poe(e, "ID_TIPO_CODBAR", Value());
        sai(341);
        EXPECT_EQ(legenda(e, "lblBancoFornItau"), "ITAU");
        EXPECT_EQ(col(e, "ID_TIPO_CODBAR"), "7");
        EXPECT_EQ(e.NovoCodBanco, 341);
        // The user's type survives while the bank stays.
        poe(e, "ID_TIPO_CODBAR", 8);
        // Type 8 also belongs to bank 341 but is not its default. It survives because the bank is
        // still the remembered one.
        sai(341);
        EXPECT_EQ(col(e, "ID_TIPO_CODBAR"), "8");
        // A new bank brings its default; one without a default keeps the type.
        sai(1);
        EXPECT_EQ(legenda(e, "lblBancoFornItau"), "BANCO DO BRASIL");
        EXPECT_EQ(col(e, "ID_TIPO_CODBAR"), "9");
        // Bank 237 has no default type, so the 9 from bank 1 stays, yet the remembered bank still
        // moves on to 237.
        sai(237);
        EXPECT_EQ(col(e, "ID_TIPO_CODBAR"), "9");
        EXPECT_EQ(e.NovoCodBanco, 237);
        // On this page an unknown bank only empties the label, with no message, unlike the
        // Bradesco page below.
        sai(990);
        EXPECT_EQ(legenda(e, "lblBancoFornItau"), "");
        EXPECT_TRUE(messages.texts().isEmpty());
    });
    // Bradesco CNAB 240: an unknown bank is reported and the edit keeps the focus.
    existente(237, "31", [&](Editor& e) {
        ASSERT_TRUE(foca(e, "dbtCodBancoFornBradesco"));
        test::typeText("990");
        test::focusOn(e.controle("DBEdit2"));
        EXPECT_EQ(messages.texts(), QStringList{txt("Banco não encontrado. Verifique!")});
        EXPECT_EQ(test::focusedName(), "dbtCodBancoFornBradesco");
        // The refusal does not undo the typing: 990 is already in the row when the rule reports
        // it, and the user corrects it from there.
        EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "990");
    });
}

TEST_F(Pesquisas, ARowShownForViewingTakesNoLookup) {
    existente(341, "30", [&](Editor& e) {
        // The slip page's label starts with the name the row was read with.
        EXPECT_EQ(legenda(e, "lblBancoFornItau"), "BANCO DO BRASIL");
        ASSERT_TRUE(foca(e, "dbtCodBancoFornItau"));
        // Cancelling takes the row out of edit state, the state of a row that is only viewed. The
        // name is read after this, so that it is the value the rules must leave alone.
        e.MainTable->cancel();
        const std::string credito = col(e, "BANCO_CREDITO");
        // A strict rule, a slip rule and a payment code: nothing written, nothing thrown; the
        // slip label still follows the code.
        for (const char* edit : {"dbtCodBancoFornItau", "DBEdit156", "dbtCodigoPagamentoItau"}) {
            SCOPED_TRACE(edit);
            e.CodigoExit(e.controle(edit));
            EXPECT_EQ(col(e, "BANCO_CREDITO"), credito);
            EXPECT_EQ(e.MainTable->state(), db::DataSetState::Browse);
        }
        EXPECT_EQ(legenda(e, "lblBancoFornItau"), "BANCO DO BRASIL");
        // The search does not open: its choice would have nowhere to go.
        bool abriu = false;
        // A safety net rather than an expected run: if the search did open, it would be recorded
        // and cancelled instead of waiting for an answer.
        modal.on("F_PesquisaGlobal", [&](ui::Form& f) {
            abriu = true;
            EXPECT_TRUE(test::clickButton(&f, "B_Cancela"));
        });
        e.PesquisaClick(e.controle("psqBancoItau"));
        EXPECT_FALSE(abriu);
        EXPECT_EQ(e.MainTable->state(), db::DataSetState::Browse);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    });
}

TEST_F(Pesquisas, PaymentCodes) {
    existente(341, "16", [&](Editor& e) {
        // The order matters, because only the code is rewritten between cases. 2100 stores key 51,
        // then 0 and an empty code count as nothing entered and leave that key and description,
        // and 7777 clears both with a message.
        const struct {
            Value codigo;
            const char* id;
            const char* descricao;
            const char* mensagem;
        } casos[] = {
            {2100, "51", "EMPRESAS EM GERAL CNPJ", nullptr},
            {0, "51", "EMPRESAS EM GERAL CNPJ", nullptr},
            {Value(), "51", "EMPRESAS EM GERAL CNPJ", nullptr},
            {7777, "", "", "Atenção! \rCódigo de Pagamento não localizado!"},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.codigo.asString());
            messages.clear();
            poe(e, "CODIGO_PARAMETRO_PAG_INSS", c.codigo);
            e.CodigoExit(e.controle("dbtCodigoPagamentoItau"));
            EXPECT_EQ(col(e, "ID_PARAMETRO_PAGAMENTO_INSS"), c.id);
            EXPECT_EQ(col(e, "DESCRICAO_PARAMETRO_PAG_INSS"), c.descricao);
            EXPECT_EQ(messages.texts(), c.mensagem ? QStringList{txt(c.mensagem)} : QStringList{});
        }
        // The search stores the code and runs the rule.
        escolhe("prestadora", "Código", "2631");
        e.PesquisaClick(e.controle("psqCodigoPagamentoItau"));
        EXPECT_NE(sql.find("descricao LIKE :WordSearch"), std::string::npos);
        EXPECT_EQ(col(e, "CODIGO_PARAMETRO_PAG_INSS"), "2631");
        EXPECT_EQ(col(e, "ID_PARAMETRO_PAGAMENTO_INSS"), "52");
    });
    // The HSBC rule is quiet; a code without a row leaves no key behind.
    messages.clear();
    existente(399, "34", [&](Editor& e) {
        // Same order dependence as above: 0 keeps the key that 2100 stored, and 7777 then clears
        // it, this time without a message.
        for (const auto& [codigo, id, descricao] :
             std::initializer_list<std::tuple<Value, const char*, const char*>>{
                 {2100, "51", "EMPRESAS EM GERAL CNPJ"},
                 {0, "51", "EMPRESAS EM GERAL CNPJ"},
                 {7777, "", ""}}) {
            poe(e, "CODIGO_PARAMETRO_PAG_INSS", codigo);
            e.CodigoExit(e.controle("DBEdit11"));
            EXPECT_EQ(col(e, "ID_PARAMETRO_PAGAMENTO_INSS"), id);
            EXPECT_EQ(col(e, "DESCRICAO_PARAMETRO_PAG_INSS"), descricao);
        }
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    });
}

TEST_F(Pesquisas, TheFixedListsTheBranchLabelAndTheGpsSearches) {
    // The fixed list is itself a SELECT, so it can be wrapped and counted. Equal totals for all
    // rows and for distinct codes mean that no code appears twice.
    auto gps = session->prepare("SELECT COUNT(*), COUNT(DISTINCT \"Código\") FROM (" +
                                SqlListaGPS() + ")");
    gps->execute();
    EXPECT_EQ(gps->value(0).asInteger(), 76);
    EXPECT_EQ(gps->value(1).asInteger(), 76);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM (" + SqlListaFiliaisCitiBank() + ")").asInteger(), 11);
    EXPECT_EQ(
        valor("SELECT \"Tipo documento\" FROM (" + SqlListaGPS() + ") WHERE \"Código\" = '1201'")
            .asString(),
        "1");
    existente(745, "01", [&](Editor& e) {
        // An unknown branch and an empty one both have to clear the label. 999 follows RIBEIRÃO
        // PRETO, so a label left over from the previous code would show.
        for (const auto& [codigo, filial] : std::initializer_list<std::pair<Value, const char*>>{
                 {"010", "CURITUBA"}, {"016", "RIBEIRÃO PRETO"}, {"999", ""}, {Value(), ""}}) {
            poe(e, "CODIGO_FILIAL", codigo);
            e.CodigoExit(e.controle("dbeFilialCitiBank"));
            EXPECT_EQ(legenda(e, "lblFilialCitiBank"), txt(filial));
        }
        escolhe(nullptr, "Código", "004");
        e.PesquisaClick(e.controle("psqFilialCitiBank"));
        // Opened without words, the dialog lists the whole fixed list, the same 11 rows as counted
        // above.
        EXPECT_EQ(linhas, 11);
        EXPECT_EQ(col(e, "CODIGO_FILIAL"), "004");
    });
    existente(409, "07", [&](Editor& e) {
        escolhe(nullptr, "Código", "2100");
        e.PesquisaClick(e.controle("psqCodPagGPSUnb"));
        EXPECT_EQ(linhas, 76);
        EXPECT_EQ(col(e, "CODIGO_RECEITA_TRIBUTO"), "2100");
        // The same code is chosen again, but this button stores another column of the row: the
        // document type, 3 for code 2100.
        escolhe(nullptr, "Código", "2100");
        e.PesquisaClick(e.controle("psqTipoDocUnb"));
        EXPECT_EQ(col(e, "TIPO_DOCUMENTO"), "3");
        // A cancelled search leaves the row as it was.
        escolhe(nullptr, "Código", nullptr);
        e.PesquisaClick(e.controle("psqTipoDocUnb"));
        EXPECT_EQ(col(e, "TIPO_DOCUMENTO"), "3");
        EXPECT_EQ(col(e, "CODIGO_RECEITA_TRIBUTO"), "2100");
    });
}

TEST_F(Pesquisas, TheBankRegisterButtonsOpenTheBankRegister) {
    QStringList abertos;
    existente(1, "01", [&](Editor& e) {
        // The payable detail has registered the bank register.
        modal.next([&](ui::Form& f) { EXPECT_TRUE(test::clickButton(&f, "B_Sair")); });
        // The first click uses the hook already in place, so the real register opens and is closed
        // by the queued answer.
        EXPECT_TRUE(test::clickButton(&e, "SpeedButton7"));
        EXPECT_EQ(modal.shown().filter("F_Banco").size(), 1);
        EXPECT_TRUE(e.isVisible());
        // Every button opens it.
        RegistraCadastroBancos([&](QWidget* pai) { abertos << pai->objectName(); });
        for (const char* n :
             {"SpeedButton7", "SpeedButton5", "SpeedButton11", "cadBanco", "SpeedButton15",
              "SpeedButton17", "SpeedButton19", "SpeedButton21", "SpeedButton14", "SpeedButton25",
              "SpeedButton31", "SpeedButton35", "SpeedButton36", "btnCadastraBancoSafra"}) {
            auto* b = qobject_cast<QAbstractButton*>(e.controle(n));
            ASSERT_TRUE(b) << n;
            // Qt's click() also works on a button that is not visible, so the pages holding these
            // buttons need not be brought forward.
            b->click();
        }
    });
    // The hook outlives the editor and refers to a local list, so it is removed before the test
    // returns.
    RegistraCadastroBancos(nullptr);
    // One entry per button, each with the editor itself as the parent. The click made before the
    // hook was replaced is not in the list.
    EXPECT_EQ(abertos, QStringList(QVector<QString>(14, "F_Titulo_Pagar_Detalhe_Modalidade")));
}

}  // namespace
}  // namespace zempo::modalidade_test
