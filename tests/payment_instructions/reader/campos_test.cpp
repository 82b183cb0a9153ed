// "&Atualizar Fornecedor" (the account and the PIX cases write exactly their columns, read
// back, a branch and an account keeping their leading zeros; an empty field refused before the
// question; a bad key or a database failure showing
// only the failure warning; No and a missing update right writing nothing) and the editor's
// field rules as a table: the payee's person type, the DOC page's walk, the HSBC and DDA
// defaults, the FGTS boxes, the Banrisul and Safra clearing-house radios and the clear buttons;
// the question shows the registered data beside the new, and each change leaves an audit row
// written with the supplier's row or not at all, inside a caller's transaction too.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

#include "data/ZEMPO.h"
#include "platform/db/session.h"
#include "platform/ui/dbcontrols.h"
#include "tests/payment_instructions/reader/editor.h"

namespace zempo::modalidade_test {
namespace {

using db::Value;
using ui::MessageButton;

// The question's fixed opening, carriage return included. The tests compare the shown text whole,
// so this must match the editor's wording to the letter; answers are registered on the shorter
// fragment "Confirma a atualização".
const char* const kConfirma =
    "Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no cadastro "
    "do fornecedor?";
// Compared whole with the shown warning, so it has to stay spelled exactly as the editor shows it.
const char* const kFalha = "Não foi possível atualizar os dados no cad. do forncedor!";
// The registered account as the question words it: branch 295 with digit 6 reads 295-6, account
// 12345 with digit 9 reads 12345-9. These are the values of original below and must change
// together with them.
const char* const kContaAtual = "Banco 1, Agência 295-6, Conta 12345-9";
const char* const kChaveAtual = "Chave CPF/CNPJ 31415926590";

// The question with the registered data beside the new.
QString pergunta(const char* novos, const char* atual = kContaAtual) {
    // Two carriage returns leave a blank line between the question and the registered data, one
    // separates that from the new data. Account tests take the default for the registered side;
    // key tests pass kChaveAtual.
    return QString::fromUtf8(kConfirma) + QString::fromUtf8("\r\rCadastro atual: ") +
           QString::fromUtf8(atual) + QString::fromUtf8("\rNovos dados: ") +
           QString::fromUtf8(novos);
}

// Tests here change columns in the open editor, click or call a handler, then compare the messages
// and the stored row. fornecedor() reads the supplier through the session rather than from the
// editor, so it shows what was really written.
class Campos : public EditorTest {
protected:
    // GoogleTest builds a new fixture for each test, so each starts with this payable. The rows of
    // one test's table share it, and must put back whatever they change in the database.
    Campos() { insere({.chave = 1}); }

    // The supplier's payee columns: bank, branch, its digit, account, its digit, key type, key.
    std::vector<std::string> fornecedor() {
        // Only the branch digit goes through NVL: it is the column a test expects to be stored as
        // null, and the marker '<null>' tells that apart from an empty text.
        auto st = session->prepare(
            "SELECT codigo_banco, codigo_agencia, NVL(digito_agencia, '<null>'), "
            "conta_corrente_fornecedor, digito_conta_corrente, tipo_chave, chave_pix FROM "
            "zempo_mat.fornecedor WHERE codigo_fornecedor = 101");
        // After execute() the statement already stands on the first row, so the values are read
        // without a next().
        st->execute();
        std::vector<std::string> r;
        for (int i = 0; i < st->columnCount(); ++i) r.push_back(st->value(i).asString());
        return r;
    }
    // Fills the payee's account columns in the order bank, branch, branch digit, account, account
    // digit. A shorter list leaves the remaining columns as they are; a list longer than five
    // would run past the array of names.
    static void conta(Editor& e, const std::vector<Value>& v) {
        const char* colunas[] = {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR",
                                 "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                                 "DIGITO_CONTA_FORNECEDOR"};
        for (size_t i = 0; i < v.size(); ++i) e.MainTable->fieldByName(colunas[i]).setValue(v[i]);
    }
    // Writes straight to the editor's dataset, not through a control, so a test can set a column
    // whatever page is showing.
    static void col(Editor& e, const char* c, const Value& v) {
        e.MainTable->fieldByName(c).setValue(v);
    }
    // Reads the column as text; a null column comes back as an empty string, which is how the
    // tests below check that something was cleared.
    static std::string col(Editor& e, const char* c) {
        return e.MainTable->fieldByName(c).asString();
    }
    // The supplier's row before any change, in the column order of fornecedor(). Tests that expect
    // nothing to be written compare with it.
    const std::vector<std::string> original = {"1", "295", "6", "12345", "9", "03", "31415926590"};
};

// Type 01 makes the button take the account. The key columns are read back too and must still hold
// 03 and 31415926590.
TEST_F(Campos, TheAccountCaseWritesTheAccountOnly) {
    existente(756, "01", [&](Editor& e) {
        // The empty branch digit is the edge case: the question then shows the branch as 3012 with
        // no hyphen, while account 88410 with digit 3 shows as 88410-3, and the digit is stored as
        // null.
        conta(e, {756, 3012, Value(""), 88410, "3"});
        // The answer has to be registered before the click, because the question is asked and
        // answered while the click is being handled.
        messages.answerWhen("Confirma a atualização", MessageButton::Yes);
        EXPECT_TRUE(test::clickButton(&e, "B_AtualizaCadForn"));
        ASSERT_EQ(messages.count(), 2);
        EXPECT_EQ(messages.shown()[0].text, pergunta("Banco 756, Agência 3012, Conta 88410-3"));
        EXPECT_EQ(messages.shown()[0].type, ui::MessageType::Information);
        EXPECT_EQ(messages.shown()[1].text, "Dados atualizados!");
        EXPECT_EQ(messages.shown()[1].type, ui::MessageType::Warning);
        // At once, whatever happens to the instruction.
        EXPECT_EQ(fornecedor(), (std::vector<std::string>{"756", "3012", "<null>", "88410", "3",
                                                          "03", "31415926590"}));
    });
}

// A branch and an account shown with their leading zeros reach the register as they read.
TEST_F(Campos, TheAccountKeepsItsLeadingZeros) {
    existente(756, "01", [&](Editor& e) {
        // Branch and account are given as text on purpose: as the numbers 295 and 12345 they would
        // have no leading zero left to keep.
        conta(e, {1, Value("0295"), "6", Value("012345"), "9"});
        messages.answerWhen("Confirma a atualização", MessageButton::Yes);
        EXPECT_TRUE(test::clickButton(&e, "B_AtualizaCadForn"));
        // value(0) yields an empty string when no message was shown, so a missing question fails
        // the comparison instead of reading out of range.
        EXPECT_EQ(messages.texts().value(0), pergunta("Banco 1, Agência 0295-6, Conta 012345-9"));
        EXPECT_EQ(fornecedor(),
                  (std::vector<std::string>{"1", "0295", "6", "012345", "9", "03", "31415926590"}));
    });
}

// Type 45 makes the same button take the key. The five account columns are read back unchanged,
// and only the key type and the key differ from the original row.
TEST_F(Campos, ThePixCaseWritesTheKeyOnly) {
    existente(237, "45", [&](Editor& e) {
        // The key type is stored as a code and shown as words: 02 appears in the question as
        // E-mail, and the registered 03 as CPF/CNPJ.
        col(e, "TIPO_CHAVE", "02");
        col(e, "CHAVE_PIX", "ana@frigo.com.br");
        messages.answerWhen("Confirma a atualização", MessageButton::Yes);
        EXPECT_TRUE(test::clickButton(&e, "B_AtualizaCadForn"));
        // The list is compared whole: a key that was written shows the question and nothing after
        // it, unlike the account, which is followed by "Dados atualizados!".
        EXPECT_EQ(messages.texts(),
                  QStringList{pergunta("Chave E-mail ana@frigo.com.br", kChaveAtual)});
        EXPECT_EQ(fornecedor(), (std::vector<std::string>{"1", "295", "6", "12345", "9", "02",
                                                          "ana@frigo.com.br"}));
    });
}

// A supplier no longer registered has no data to show beside the new: the failure comes
// without the question.
TEST_F(Campos, RefusalsAndFailuresWriteNothing) {
    // What the question shows for rows that change only the bank: the loop first fills 341,
    // 1500-2, 99001-4, then the row's 756 replaces 341.
    const char* const kNovaConta = "Banco 756, Agência 1500-2, Conta 99001-4";
    // Each row gives the instruction to open, the columns to change, the answer if the question is
    // due, and the complete list of messages in order. The three flags at the end arrange a
    // failure from outside the editor.
    const struct {
        const char* nome;
        int banco;
        const char* codigo;
        std::vector<std::pair<const char*, Value>> colunas;
        std::optional<MessageButton> resposta;  // to the question, when it is asked
        // The complete list in order, so an extra message fails a row just as a missing one does.
        QStringList mensagens;
        // Makes a trigger refuse the supplier's update, so the failure comes after the answer Yes.
        bool falhaNoBanco = false;
        // Sets the editor's NO_Update for the click; the refusal then comes before the question.
        bool semDireito = false;
        bool semFornecedor = false;  // the payable's supplier row is gone
    } casos[] = {
        {"no",
         756,
         "01",
         {{"CODIGO_BANCO_FORNECEDOR", 756}},
         MessageButton::No,
         {pergunta(kNovaConta)}},
        {"empty branch",
         756,
         "01",
         {{"CODIGO_BANCO_FORNECEDOR", 756}, {"CODIGO_AGENCIA_FORNECEDOR", Value()}},
         std::nullopt,
         {txt("O campo \"Agência\" está vazio: o cadastro do fornecedor não foi atualizado.")}},
        {"empty bank",
         756,
         "01",
         {{"CODIGO_BANCO_FORNECEDOR", Value()}},
         std::nullopt,
         {txt("O campo \"Banco do Fornecedor\" está vazio: o cadastro do fornecedor não foi "
              "atualizado.")}},
        {"empty key",
         237,
         "45",
         {{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", Value()}},
         std::nullopt,
         {txt("O campo \"Chave PIX\" está vazio: o cadastro do fornecedor não foi atualizado.")}},
        {"bad key",
         341,
         "45",
         {{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "sem-arroba"}},
         MessageButton::Yes,
         {pergunta("Chave E-mail sem-arroba", kChaveAtual),
          txt("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."), txt(kFalha)}},
        {"database failure",
         756,
         "01",
         {{"CODIGO_BANCO_FORNECEDOR", 756}},
         MessageButton::Yes,
         {pergunta(kNovaConta), txt(kFalha)},
         true},
        {"no update right",
         756,
         "01",
         {},
         std::nullopt,
         {txt("Usuário sem permissão para alterar registros.")},
         false,
         true},
        {"account of a supplier no longer registered",
         756,
         "01",
         {{"CODIGO_BANCO_FORNECEDOR", 756}},
         std::nullopt,
         {txt(kFalha)},
         false,
         false,
         true},
        {"key of a supplier no longer registered",
         237,
         "45",
         {{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "ana@frigo.com.br"}},
         std::nullopt,
         {txt(kFalha)},
         false,
         false,
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        messages.clear();
        if (c.falhaNoBanco) {
            // A temporary trigger belongs to one connection, so it is created on the session's own
            // handle. RAISE(ABORT) fails the update and undoes that statement. The quotes are
            // needed because the dot is part of the table's name.
            ASSERT_EQ(sqlite3_exec(session->handle(),
                                   "CREATE TEMP TRIGGER falha_fornecedor BEFORE UPDATE ON "
                                   "\"zempo_mat.fornecedor\" BEGIN SELECT RAISE(ABORT, 'falhou'); "
                                   "END",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
        existente(c.banco, c.codigo, [&](Editor& e) {
            // The row is renumbered from 101 to 9101 rather than deleted, so it can be put back
            // whole. This happens with the editor already open, as if the supplier went away while
            // the user was working.
            if (c.semFornecedor)
                executa(
                    "UPDATE zempo_mat.fornecedor SET codigo_fornecedor = 9101 "
                    "WHERE codigo_fornecedor = 101");
            // The same base account for each row, different from the registered one in every
            // column; the row's own columns are laid over it, so this must come first.
            conta(e, {341, 1500, "2", 99001, "4"});
            for (const auto& [coluna, v] : c.colunas) col(e, coluna, v);
            // An answer is registered only where the question is expected.
            if (c.resposta) messages.answerWhen("Confirma a atualização", *c.resposta);
            // The right is taken away just for the click and given back before the editor closes.
            e.NO_Update = c.semDireito;
            EXPECT_TRUE(test::clickButton(&e, "B_AtualizaCadForn"));
            e.NO_Update = false;
            // The number has to be back before fornecedor() looks up supplier 101 after the editor
            // closes, and before the next row runs.
            if (c.semFornecedor)
                executa(
                    "UPDATE zempo_mat.fornecedor SET codigo_fornecedor = 101 "
                    "WHERE codigo_fornecedor = 9101");
            // The order matters. With the key sem-arroba the question comes first, then the format
            // warning, then the failure: the key's format is checked only after Yes.
            EXPECT_EQ(messages.texts(), c.mensagens);
            EXPECT_FALSE(messages.texts().contains("Dados atualizados!"));
            // An answer left over would mean the question was never asked, and could be taken by a
            // later row.
            EXPECT_EQ(messages.pending(), 0);
        });
        // Without this the next row's supplier update would be refused as well, and creating the
        // trigger again would fail because the name is taken.
        if (c.falhaNoBanco)
            sqlite3_exec(session->handle(), "DROP TRIGGER falha_fornecedor", nullptr, nullptr,
                         nullptr);
        // Read after the editor has closed, so this also covers anything that closing it might
        // write.
        EXPECT_EQ(fornecedor(), original);
    }
}

// Every change of a registered account or key leaves an audit row (who, when, the data before
// and after); an answer of No or a failed write leaves none, and a failed write leaves the
// supplier as it was: the supplier's row and its audit row go together.
TEST_F(Campos, EachChangeLeavesAnAuditRow) {
    executa("UPDATE zempo.config_zempo SET ativa_log_auditoria = 0");
    LogAuditoriaAtivo = true;
    // The supplier's update refused; the audit row refused in a way that takes the transaction
    // with it, after the supplier's row is written.
    const char* const kFalhaFornecedor =
        "CREATE TEMP TRIGGER falha BEFORE UPDATE ON \"zempo_mat.fornecedor\" BEGIN SELECT "
        "RAISE(ABORT, 'falhou'); END";
    // Unlike ABORT, RAISE(ROLLBACK) makes SQLite end the whole transaction, so the code under test
    // meets a failure with no transaction left to roll back. Both triggers are named falha, so one
    // DROP serves either.
    const char* const kFalhaAuditoria =
        "CREATE TEMP TRIGGER falha BEFORE INSERT ON \"zempo.log_zempo\" BEGIN SELECT "
        "RAISE(ROLLBACK, 'falhou'); END";
    // A row with observacao expects exactly one audit row with that text. A row without it expects
    // no audit row and the supplier unchanged, whether the cause is No, a refused update or a
    // refused audit insert.
    const struct {
        const char* nome;
        int banco;
        const char* codigo;
        std::vector<std::pair<const char*, Value>> colunas;
        MessageButton resposta;
        const char* falha;       // the trigger that makes the write fail; nullptr: none
        const char* observacao;  // nullptr: no audit row
    } casos[] = {
        {"account",
         756,
         "01",
         {{"CODIGO_BANCO_FORNECEDOR", 756}},
         MessageButton::Yes,
         nullptr,
         "Fornecedor 101 - conta corrente alterada de Banco 1, Agência 295-6, Conta 12345-9 para "
         "Banco 756, Agência 1500-2, Conta 99001-4"},
        {"key",
         237,
         "45",
         {{"TIPO_CHAVE", "04"}, {"CHAVE_PIX", "6F1C2A9E-7B4D-4E8A-9C3B-2D5E8F0A1B7C"}},
         MessageButton::Yes,
         nullptr,
         "Fornecedor 101 - chave PIX alterada de Chave CPF/CNPJ 31415926590 para Chave Aleatória "
         "6f1c2a9e-7b4d-4e8a-9c3b-2d5e8f0a1b7c"},
        {"no", 756, "01", {{"CODIGO_BANCO_FORNECEDOR", 756}}, MessageButton::No, nullptr, nullptr},
        {"database failure",
         756,
         "01",
         {{"CODIGO_BANCO_FORNECEDOR", 756}},
         MessageButton::Yes,
         kFalhaFornecedor,
         nullptr},
        {"audit failure, account",
         756,
         "01",
         {{"CODIGO_BANCO_FORNECEDOR", 756}},
         MessageButton::Yes,
         kFalhaAuditoria,
         nullptr},
        {"audit failure, key",
         237,
         "45",
         {{"TIPO_CHAVE", "04"}, {"CHAVE_PIX", "6F1C2A9E-7B4D-4E8A-9C3B-2D5E8F0A1B7C"}},
         MessageButton::Yes,
         kFalhaAuditoria,
         nullptr},
    };
    // The first two rows really change the supplier, so each pass starts by emptying the log and
    // writing the original values back.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        messages.clear();
        executa("DELETE FROM zempo.log_zempo");
        // These values are those of original. The update has to run before the trigger is created,
        // since the supplier trigger would refuse it too.
        executa(
            "UPDATE zempo_mat.fornecedor SET codigo_banco = 1, codigo_agencia = '295', "
            "digito_agencia = '6', conta_corrente_fornecedor = '12345', digito_conta_corrente = "
            "'9', tipo_chave = '03', chave_pix = '31415926590' WHERE codigo_fornecedor = 101");
        if (c.falha) {
            ASSERT_EQ(sqlite3_exec(session->handle(), c.falha, nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
        existente(c.banco, c.codigo, [&](Editor& e) {
            conta(e, {341, 1500, "2", 99001, "4"});
            for (const auto& [coluna, v] : c.colunas) col(e, coluna, v);
            messages.answerWhen("Confirma a atualização", c.resposta);
            EXPECT_TRUE(test::clickButton(&e, "B_AtualizaCadForn"));
        });
        if (c.falha) {
            // Dropped before the next pass, whose reset of the supplier would otherwise be
            // refused.
            sqlite3_exec(session->handle(), "DROP TRIGGER falha", nullptr, nullptr, nullptr);
            EXPECT_FALSE(messages.texts().contains("Dados atualizados!"));
            // The failure must be the last thing shown. With no messages the index is -1, and
            // value() gives an empty string, which fails the comparison.
            EXPECT_EQ(messages.texts().value(messages.count() - 1), txt(kFalha));
        }
        if (!c.observacao) {
            // For the two audit failures this is the main check: the supplier's row was already
            // written when the audit insert failed, and must have been taken back.
            EXPECT_EQ(fornecedor(), original);
        }
        // Both dates are cut to the day, so the difference is 0 for a row dated today, whatever
        // the hour.
        auto st = session->prepare(
            "SELECT usuario, TRUNC(data) - TRUNC(SYSDATE), form, action, observacao FROM "
            "zempo.log_zempo");
        st->execute();
        // Nothing more to compare for these rows; the checks below need a row to read.
        if (!c.observacao) {
            EXPECT_FALSE(st->hasRow());
            continue;
        }
        ASSERT_TRUE(st->hasRow());
        EXPECT_EQ(st->value(0).asString(), "USUARIO1");
        EXPECT_EQ(st->value(1).asInteger(), 0);
        EXPECT_EQ(st->value(2).asString(), "F_Titulo_Pagar_Detalhe_Modalidade");
        EXPECT_EQ(st->value(3).asString(), "update");
        // The whole sentence is compared, old data and new. The random key typed with capitals,
        // 6F1C2A9E and so on, is expected here in small letters.
        EXPECT_EQ(st->value(4).asString(), c.observacao);
        // Moving on must find nothing: one click leaves one audit row, not two.
        st->next();
        EXPECT_FALSE(st->hasRow());
    }
}

// Inside a transaction the caller holds, the supplier's row and its audit row join the
// caller's work (the caller's rollback takes them back), and a failed write takes back only
// itself: the caller's earlier work and its transaction stay.
TEST_F(Campos, InsideTheCallersTransactionAFailureKeepsTheCallersWork) {
    executa("UPDATE zempo.config_zempo SET ativa_log_auditoria = 0");
    // The flag's value is kept here and put back after the loop, so the test leaves it as it was.
    const bool auditoria = LogAuditoriaAtivo;
    LogAuditoriaAtivo = true;
    const struct {
        const char* nome;
        bool falha;  // the supplier's update refused
    } casos[] = {{"written", false}, {"database failure", true}};
    const char* const kNovaConta = "Banco 756, Agência 1500-2, Conta 99001-4";
    const std::vector<std::string> novos = {"756", "1500", "2", "99001", "4", "03", "31415926590"};
    // Counts audit rows by form, which tells the caller's own row, marked chamador, from the one
    // the editor writes under its form name.
    auto linhas = [&](const char* form) {
        return session
            ->selectValue("SELECT COUNT(*) FROM zempo.log_zempo WHERE form = :f", {{"f", form}})
            .asInteger();
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        messages.clear();
        executa("DELETE FROM zempo.log_zempo");
        if (c.falha) {
            // ABORT is needed here: it fails only the update and leaves the transaction open.
            // ROLLBACK would end the caller's transaction, the very thing that has to survive.
            ASSERT_EQ(sqlite3_exec(session->handle(),
                                   "CREATE TEMP TRIGGER falha BEFORE UPDATE ON "
                                   "\"zempo_mat.fornecedor\" BEGIN SELECT RAISE(ABORT, "
                                   "'falhou'); END",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
        existente(756, "01", [&](Editor& e) {
            conta(e, {341, 1500, "2", 99001, "4"});
            col(e, "CODIGO_BANCO_FORNECEDOR", 756);
            messages.answerWhen("Confirma a atualização", MessageButton::Yes);
            // Opened after the fields are set and just before the click, so the button finds a
            // transaction it did not start.
            session->startTransaction();
            // Stands for the caller's earlier work; counting this row later shows whether the
            // click kept it.
            executa(
                "INSERT INTO zempo.log_zempo (usuario, form, action) VALUES (USER, 'chamador', "
                "'insert')");
            EXPECT_TRUE(test::clickButton(&e, "B_AtualizaCadForn"));
            // Checked for both rows: written or failed, the click may neither commit nor roll back
            // what the caller holds.
            EXPECT_TRUE(session->inTransaction());
            EXPECT_EQ(linhas("chamador"), 1);
            if (c.falha) {
                EXPECT_EQ(messages.texts(), (QStringList{pergunta(kNovaConta), txt(kFalha)}));
                EXPECT_EQ(fornecedor(), original);
                EXPECT_EQ(linhas("F_Titulo_Pagar_Detalhe_Modalidade"), 0);
                // Committing and then finding the row again shows that the transaction was still
                // usable after the failure, not merely reported as open.
                session->commit();
                EXPECT_EQ(linhas("chamador"), 1);
            } else {
                EXPECT_EQ(messages.texts(),
                          (QStringList{pergunta(kNovaConta), txt("Dados atualizados!")}));
                // The same session sees its own uncommitted changes, so the new account can be
                // read before the transaction ends.
                EXPECT_EQ(fornecedor(), novos);
                EXPECT_EQ(linhas("F_Titulo_Pagar_Detalhe_Modalidade"), 1);
                // If the click had committed by itself, the rows would outlive this rollback. Both
                // counts must fall to 0, and the supplier must be back to its original row after
                // the editor closes.
                session->rollback();
                EXPECT_EQ(linhas("chamador"), 0);
                EXPECT_EQ(linhas("F_Titulo_Pagar_Detalhe_Modalidade"), 0);
            }
        });
        // Dropped so that nothing done to the supplier afterwards is refused.
        if (c.falha)
            sqlite3_exec(session->handle(), "DROP TRIGGER falha", nullptr, nullptr, nullptr);
        EXPECT_EQ(fornecedor(), original);
    }
    LogAuditoriaAtivo = auditoria;
}

TEST_F(Campos, TheFieldRulesAsATable) {
    // Set before any editor is opened, since the rows for bank 237 work on the pages of this
    // layout.
    executa("UPDATE zempo_fin.banco SET leiaute_pagfor = 'PAGFOR' WHERE codigo_banco = 237");
    using Colunas = std::vector<std::pair<const char*, Value>>;
    // Each row sets columns, performs one action and reads columns back. Rows come in pairs where
    // a rule has a limit: the case that changes the value and the neighbouring one that must leave
    // it alone, such as account type 2 becoming 01 while 02 stays.
    const struct {
        const char* nome;
        int banco;
        const char* codigo;
        Colunas antes;
        // Some rows call an exit handler directly, others move a radio so that its own reaction
        // runs. For the Banrisul radio, item 0 stores 700 and item 2 stores 009.
        std::function<void(Editor&)> acao;
        std::vector<std::pair<const char*, const char*>> depois;
        const char* foco = nullptr;  // the control focused afterwards (nullptr: not checked)
        // Names of controls that must be shown, and below of those that must be hidden, once the
        // action has run.
        QStringList mostrados = {};
        QStringList escondidos = {};
    } casos[] = {
        {"payee name sets a natural person",
         237,
         "03",
         {{"RAZAO_SOCIAL_FAVORECIDO", "JOSE"}, {"TIPO_PESSOA_FAVORECIDO", "J"}},
         [](Editor& e) { e.DBEdit32Exit(e.controle("DBEdit32")); },
         {{"TIPO_PESSOA_FAVORECIDO", "F"}}},
        {"an empty payee name changes nothing",
         237,
         "03",
         {{"RAZAO_SOCIAL_FAVORECIDO", Value()}, {"TIPO_PESSOA_FAVORECIDO", "J"}},
         [](Editor& e) { e.DBEdit32Exit(e.controle("DBEdit32")); },
         {{"TIPO_PESSOA_FAVORECIDO", "J"}}},
        {"HSBC payee name",
         399,
         "01",
         {{"RAZAO_SOCIAL_FAVORECIDO", "JOSE"}, {"TIPO_PESSOA_FAVORECIDO", "J"}},
         [](Editor& e) { e.DBEdit4Exit(e.controle("DBEdit4")); },
         {{"TIPO_PESSOA_FAVORECIDO", "F"}}},
        {"balance time: a foreign ownership becomes C",
         237,
         "03",
         {{"CAMPO_LIVRE", "X"}},
         [](Editor& e) { e.AdrockDBDateTimeEdit4Exit(nullptr); },
         {{"CAMPO_LIVRE", "C"}},
         "AdrockRadioGroup2"},
        {"balance time keeps D",
         237,
         "03",
         {{"CAMPO_LIVRE", "D"}},
         [](Editor& e) { e.AdrockDBDateTimeEdit4Exit(nullptr); },
         {{"CAMPO_LIVRE", "D"}}},
        {"same ownership shows the short purpose list",
         237,
         "03",
         {},
         [](Editor& e) { e.findChild<ui::DBRadioGroup*>("AdrockRadioGroup2")->setItemIndex(1); },
         {{"CAMPO_LIVRE", "D"}},
         nullptr,
         {"AdrockRadioGroup4"},
         {"AdrockRadioGroup3"}},
        {"leaving the DOC type with no purpose stores 1 and focuses the list shown",
         237,
         "03",
         {{"FINALIDADE_DOC", Value()}},
         [](Editor& e) {
             // Item 1 stands for the same ownership and brings up the short list. It must be
             // chosen before the exit handler runs, because that handler gives the focus to
             // whichever list is shown.
             e.findChild<ui::DBRadioGroup*>("AdrockRadioGroup2")->setItemIndex(1);
             e.AdrockRadioGroup2Exit(nullptr);
         },
         {{"FINALIDADE_DOC", "1"}},
         "AdrockRadioGroup4"},
        {"other ownership: the long list",
         237,
         "03",
         {{"FINALIDADE_DOC", Value()}},
         [](Editor& e) {
             // Item 0, another ownership, brings up the long list instead. The default purpose is
             // 1 in both cases; only the list that gets the focus differs.
             e.findChild<ui::DBRadioGroup*>("AdrockRadioGroup2")->setItemIndex(0);
             e.AdrockRadioGroup2Exit(nullptr);
         },
         {{"FINALIDADE_DOC", "1"}},
         "AdrockRadioGroup3",
         {"AdrockRadioGroup3"},
         {"AdrockRadioGroup4"}},
        {"a purpose already set stays",
         237,
         "03",
         {{"FINALIDADE_DOC", "3"}},
         [](Editor& e) { e.AdrockRadioGroup2Exit(nullptr); },
         {{"FINALIDADE_DOC", "3"}}},
        {"the credit page's account type 2 becomes 01",
         237,
         "03",
         {{"TIPO_CONTA", "2"}},
         [](Editor& e) { e.AdrockRadioGroup3Exit(nullptr); },
         {{"TIPO_CONTA", "01"}},
         "AdrockDBRadioGroup1"},
        {"account type 02 stays",
         237,
         "03",
         {{"TIPO_CONTA", "02"}},
         [](Editor& e) { e.AdrockRadioGroup3Exit(nullptr); },
         {{"TIPO_CONTA", "02"}}},
        {"HSBC account type defaults the purpose",
         399,
         "01",
         {{"FINALIDADE_DOC", Value()}},
         [](Editor& e) { e.AdrockDBRadioGroup6Exit(nullptr); },
         {{"FINALIDADE_DOC", "20"}}},
        {"HSBC payee number keeps a purpose",
         399,
         "01",
         {{"FINALIDADE_DOC", "22"}},
         [](Editor& e) { e.DBEdit5Exit(nullptr); },
         {{"FINALIDADE_DOC", "22"}}},
        {"DDA account type defaults the document type",
         237,
         "31",
         {{"TIPO_DOCUMENTO", Value()}},
         [](Editor& e) {
             // Shown by force, since the default of 01 is given only while the document type is
             // visible; the next row hides it and expects the column to stay empty.
             e.controle("cxDBRadioGroup18")->show();
             e.cxDBRadioGroup10Exit(nullptr);
         },
         {{"TIPO_DOCUMENTO", "01"}}},
        {"a hidden document type is left alone",
         237,
         "31",
         {{"TIPO_DOCUMENTO", Value()}},
         [](Editor& e) {
             e.controle("cxDBRadioGroup18")->hide();
             e.cxDBRadioGroup10Exit(nullptr);
         },
         {{"TIPO_DOCUMENTO", ""}}},
        {"the Safra radio clears the key of any Safra type",
         422,
         "CC",
         {{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "A@B"}},
         [](Editor& e) {
             // The Banrisul radio's handler serves Safra as well and goes by the sender, so the
             // Safra radio is passed in. The type here is CC, and the key is cleared all the same.
             e.rgpBanrisulCamaraCompensacaoClick(e.controle("rgpSafraCamaraCompensacao"));
         },
         {{"TIPO_CHAVE", ""}, {"CHAVE_PIX", ""}}},
        {"Banrisul PIX for a PIX payment keeps the key",
         41,
         "45",
         {{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "A@B"}},
         [](Editor& e) { e.rgpBanrisulCamaraCompensacao->setItemIndex(2); },
         {{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "A@B"}, {"CODIGO_COMPENSACAO", "009"}}},
        {"Banrisul DOC for a TED clears the key",
         41,
         "41",
         {{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "A@B"}},
         [](Editor& e) { e.rgpBanrisulCamaraCompensacao->setItemIndex(0); },
         {{"TIPO_CHAVE", ""}, {"CHAVE_PIX", ""}, {"CODIGO_COMPENSACAO", "700"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        messages.clear();
        existente(c.banco, c.codigo, [&](Editor& e) {
            for (const auto& [coluna, v] : c.antes) col(e, coluna, v);
            if (c.foco) {
                // Out of the header's bank edit first, as the user on the page is.
                if (e.controle("DBEdit32")->isVisible()) {
                    // Checked, because a focus still in the header could make its exit rules run
                    // in the middle of the action.
                    EXPECT_TRUE(foca(e, "DBEdit32"));
                }
                // Brings up the page that holds the control; a control on a hidden page cannot
                // take the focus.
                mostraPagina(e, c.foco);
            }
            c.acao(e);
            for (const auto& [coluna, v] : c.depois) EXPECT_EQ(col(e, coluna), v) << coluna;
            if (c.foco) {
                // Rows that name no control skip this, as their focus depends on how the editor
                // opened.
                EXPECT_EQ(test::focusedName(), c.foco);
            }
            for (const QString& n : c.mostrados) EXPECT_TRUE(e.Mostrado(n)) << n.toStdString();
            for (const QString& n : c.escondidos) EXPECT_FALSE(e.Mostrado(n)) << n.toStdString();
        });
        // These rules work silently. The check comes after the editor has closed, so a message
        // shown on closing would fail the row too.
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    }
}

TEST_F(Campos, BanrisulPixOutsideAPixPaymentIsRefused) {
    existente(41, "41", [&](Editor& e) {
        col(e, "TIPO_CHAVE", "02");
        col(e, "CHAVE_PIX", "A@B");
        // Enabled by hand, so that the choice can be made whatever state the editor gives the
        // radio for type 41.
        e.rgpBanrisulCamaraCompensacao->setEnabled(true);
        // Item 2 is PIX. The refusal is shown during this call, so the message can be checked on
        // the very next line.
        e.rgpBanrisulCamaraCompensacao->setItemIndex(2);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, txt("Atenção: Somente é permitido PIX para Forma de "
                                            "Lançamento = \"Transferências via PIX\""));
        EXPECT_EQ(messages.last().title, txt(".:: Opção Não Disponível ::."));
        EXPECT_EQ(messages.last().type, ui::MessageType::Information);
        // The refusal also empties the key and its type, set to A@B and 02 above, so no key stays
        // behind on a payment that is not PIX.
        EXPECT_EQ(col(e, "CHAVE_PIX"), "");
        EXPECT_EQ(col(e, "TIPO_CHAVE"), "");
        // The PIX controls follow the radio.
        EXPECT_TRUE(e.controle("pnlBanrisulPix")->isEnabled());
        // Moving to another clearing house closes the PIX controls again: the panel is disabled
        // and the key's edit becomes read-only.
        e.rgpBanrisulCamaraCompensacao->setItemIndex(1);
        EXPECT_FALSE(e.controle("pnlBanrisulPix")->isEnabled());
        EXPECT_TRUE(e.edt_Banrisul_chave_pix->isReadOnly());
    });
}

TEST_F(Campos, TheFgtsBoxes) {
    // A new Sicoob bill: ticking sets the contributor type; on a stored one it stays.
    nova("756", [&](Editor& e) {
        tipo(e, "11");
        // Emptied first, so that the 2 found after the click can only come from ticking the box.
        col(e, "TIPO_CONTRIBUINTE", Value());
        auto* f = e.findChild<ui::DBCheckBox*>("CkBPgtoFGTSSicoob");
        ASSERT_TRUE(f);
        f->click();
        EXPECT_EQ(col(e, "PAGAMENTO_FGTS"), "1");
        EXPECT_EQ(col(e, "TIPO_CONTRIBUINTE"), "2");
    });
    existente(756, "11", [&](Editor& e) {
        // A value other than the 2 that ticking gives to a new bill, so an overwrite on the stored
        // one would be noticed.
        col(e, "TIPO_CONTRIBUINTE", "1");
        auto* f = e.findChild<ui::DBCheckBox*>("CkBPgtoFGTSSicoob");
        f->click();
        EXPECT_EQ(col(e, "PAGAMENTO_FGTS"), "1");
        EXPECT_EQ(col(e, "TIPO_CONTRIBUINTE"), "1");
        // The other FGTS boxes are only looked up by name, to show that the editor has them; they
        // are not clicked.
        for (const char* n : {"cxDBCheckBox1", "cxDBCheckBox2", "ckPagFGTSReal", "ckPagFGTSBB"})
            EXPECT_TRUE(e.controle(n)) << n;
    });
}

TEST_F(Campos, TheClearButtonsOfTheBillsPages) {
    existente(33, "11", [&](Editor& e) {
        // The bar code: edit and column emptied, the focus in the edit.
        ASSERT_TRUE(foca(e, "edtCodBarraSantanderCtaTriComCodigoBarra"));
        col(e, "CODIGO_BARRA_BOLETO", "81650000001234500012025031512345678901234567");
        // The sender tells the shared handler what to clear: this button the bar code,
        // SpeedButton28 below the typed line.
        e.LimpaCodigoClick(e.controle("SpeedButton24"));
        EXPECT_EQ(col(e, "CODIGO_BARRA_BOLETO"), "");
        // The edit is checked apart from the column, since it holds its own text and could still
        // show the old code.
        EXPECT_EQ(qobject_cast<QLineEdit*>(e.controle("edtCodBarraSantanderCtaTriComCodigoBarra"))
                      ->text(),
                  "");
        EXPECT_EQ(test::focusedName(), "edtCodBarraSantanderCtaTriComCodigoBarra");
        // The typed line: its four blocks and the column emptied, the focus where it was.
        if (e.controle("edtLinDig1SantanderCtaTriComCodigoBarra")) {
            for (const char* b : {"LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                                  "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4"})
                col(e, b, "816500000012");
            col(e, "LINHA_DIGITAVEL_BOLETO", "816500000012234500012021");
            e.LimpaCodigoClick(e.controle("SpeedButton28"));
            // The first and last blocks stand for the four, beside the column that holds the whole
            // line.
            for (const char* b :
                 {"LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO4", "LINHA_DIGITAVEL_BOLETO"})
                EXPECT_EQ(col(e, b), "") << b;
            // The focus is still in the bar code's edit from the step before: clearing the typed
            // line does not move it.
            EXPECT_EQ(test::focusedName(), "edtCodBarraSantanderCtaTriComCodigoBarra");
        }
    });
    // On an instruction of another bank, the clear buttons must still be found by name, whatever
    // page is showing.
    existente(1, "01", [&](Editor& e) {
        for (const char* b :
             {"SpeedButton27", "SpeedButton13", "SpeedButton24", "SpeedButton28", "SpeedButton30",
              "SpeedButton32", "btnCodBarraSofisaCtaTriComCodigoBarra", "SpeedButton39"})
            EXPECT_TRUE(e.controle(b)) << b;
    });
}

TEST_F(Campos, ScreenshotsOfThePagesTheRulesAddTo) {
    executa("UPDATE zempo_fin.banco SET leiaute_pagfor = 'PAGFOR' WHERE codigo_banco = 237");
    // Bank, instruction type, page and picture name. The bank and type have to go together with
    // the page, since the editor is opened on that instruction before the page is brought up.
    for (const auto& [banco, codigo, pagina, nome] :
         std::initializer_list<std::tuple<int, const char*, const char*, const char*>>{
             {237, "03", "TabSheet_doc", "Pagfor_DOC"},
             {237, "31", "TabDDA", "Pagfor_DDA"},
             {399, "01", "TabSheet1", "HSBC_Credito"},
             {409, "07", "TabTributoUnb", "Unibanco_Tributo"},
             {756, "11", "TbSContasTributosComCodigoBarrasSicoob", "Sicoob_Contas"}}) {
        existente(banco, codigo, [&](Editor& e) {
            mostraPagina(e, pagina);
            // The prefix sets these pictures apart from those of other tests; the first is named
            // Campos_Pagfor_DOC.
            foto(e, QString("Campos_") + nome);
        });
    }
}

}  // namespace
}  // namespace zempo::modalidade_test
