// The payment-type selectors of the instruction editor, driven as a user picks from the lists:
// every entry of every fixed list (code, stored caption, new-row defaults), the prologues and
// epilogues, the Santander payee bank and messages, the PIX entries, the Bradesco Pagfor and
// HSBC pages, the lookups of the banks with database lists, and those banks' view and column
// rules (clearing-house codes, previous-group rule, Safra's radios, tax pages).
#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/payment_instructions/support/fixture.h"

namespace zempo::modalidade_test {
namespace {

using db::Value;
using test::clickButton;
using test::typeInto;
using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

// The literals here hold accents as UTF-8 bytes, and the conversion is explicit so that they
// compare correctly with captions and message texts.
QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// Adds to the shared fixture what a pick needs: the database lists, one payable, and helpers that
// open the editor, choose an entry and read the row. Unlike in the Tela tests, novo and existente
// close the editor themselves after the action, so an action may simply end with its last check.
class Tipos : public ModalidadeTest {
protected:
    using Acao = std::function<void(Editor&)>;
    // Runs before each test, as gtest builds a new fixture object for every one. These rows come
    // on top of those the base fixture already has: Sicoob's list, for example, gets three here
    // and is later expected to show five.
    Tipos() {
        // The database lists of the four banks that use them.
        for (const auto& [banco, codigo, nome] :
             std::initializer_list<std::tuple<int, const char*, const char*>>{
                 {41, "03", "DOC BANRISUL"},       {41, "05", "POUPANCA BANRISUL"},
                 {41, "10", "OP BANRISUL"},        {41, "41", "TED OUTRA BANRISUL"},
                 {41, "43", "TED MESMA BANRISUL"}, {41, "30", "TITULO BANRISUL"},
                 {41, "11", "CONTAS BANRISUL"},    {41, "16", "DARF BANRISUL"},
                 {41, "17", "GPS BANRISUL"},       {422, "TED", "TED SAFRA"},
                 {422, "DOC", "DOC SAFRA"},        {422, "CHQ", "CHEQUE SAFRA"},
                 {422, "CAB", "COBRANCA SAFRA"},   {637, "03", "DOC SOFISA"},
                 {637, "41", "TED SOFISA"},        {637, "47", "PIX QR SOFISA"},
                 {637, "45", "PIX SOFISA"},        {637, "17", "GPS SOFISA"},
                 {637, "16", "DARF SOFISA"},       {756, "03", "DOC SICOOB"},
                 {756, "17", "GPS SICOOB"},        {756, "16", "DARF SICOOB"}})
            executa(
                "INSERT INTO zempo_fin.modalidade_pagamento_banco (codigo_banco, "
                "modalidade_pagamento, descricao) VALUES (:b, :c, :n)",
                {{"b", banco}, {"c", codigo}, {"n", nome}});
        // The payable that novo and existente open. Its 1000 leaves room for a new instruction, so
        // the add button stays usable.
        insere({.chave = 1, .valor = 1000});
    }
    // The editor on a new row of payable 1 for the paying bank typed in the header.
    void novo(int bancoPagador, const Acao& acao) {
        // The bank is typed and left before the action starts, so the action finds the bank's tab
        // and defaults in place. The row is cancelled on exit unless the action saves it; a test
        // that saves must delete the row itself before it relies on an empty tab.
        comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
            modal.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form& f) {
                auto& e = static_cast<Editor&>(f);
                EXPECT_TRUE(typeInto(e.DBEdit2, QString::number(bancoPagador)));
                test::pressKey(Qt::Key_Return);
                acao(e);
                fecha(e);
            });
            d.ReabreModalidades();
            d.SpeedButton1Click(d.SpeedButton1);
        });
    }
    // The editor on the stored instruction (the payable's only one).
    void existente(const Acao& acao) {
        // Works on the tab's current row, so a test should have just one instruction stored when
        // it calls this. No bank is typed: the row brings its own, and what the action sees is the
        // state after opening.
        comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
            modal.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form& f) {
                auto& e = static_cast<Editor&>(f);
                acao(e);
                fecha(e);
            });
            d.ReabreModalidades();
            d.SpeedButton2Click(d.SpeedButton2);
        });
    }
    // Closes the editor unless a save already closed it.
    static void fecha(Editor& e) {
        // An action that clicked B_Grava has already closed the form, and there is no button left
        // to press. Otherwise the row is cancelled first, so that the exit does not ask about
        // changed data.
        if (!e.isVisible()) return;
        if (e.MainTable && e.MainTable->isEditing()) e.MainTable->cancel();
        EXPECT_TRUE(clickButton(&e, "B_Sair"));
    }
    // Picks an item from the list as a user does: the list opens, the item is chosen.
    static void escolhe(Editor& e, const QString& seletor, int item) {
        // An ASSERT returns from the function it stands in, and gtest requires that function to
        // return void. A wrong selector name or position therefore fails here, but the calling
        // test carries on with its next line.
        auto* cb = e.findChild<ui::ComboBox*>(seletor);
        ASSERT_TRUE(cb) << seletor.toStdString();
        ASSERT_LT(item, cb->count()) << seletor.toStdString();
        cb->showPopup();
        cb->setCurrentIndex(item);
        // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the
        // signal is sent by hand. Without it the list would show the entry but the code that
        // reacts to a pick would not run.
        emit cb->activated(item);
        cb->hidePopup();
        test::settle();
    }
    static void escolhe(Editor& e, const QString& seletor, const QString& texto) {
        auto* cb = e.findChild<ui::ComboBox*>(seletor);
        ASSERT_TRUE(cb) << seletor.toStdString();
        // The text must match the whole entry, accents and blanks included. A missing entry gives
        // -1, which is stopped here before the overload by position is called with it.
        const int i = cb->findText(texto, Qt::MatchExactly);
        ASSERT_GE(i, 0) << texto.toStdString();
        escolhe(e, seletor, i);
    }
    // Tests compare a cleared column with "" through this, so it does not tell a null from an
    // empty text.
    static std::string col(Editor& e, const char* c) {
        return e.MainTable->fieldByName(c).asString();
    }
    // Writes the column directly, past the widgets, to put the row in a known state before a pick
    // without choosing anything.
    static void poe(Editor& e, const char* c, const char* v) {
        e.MainTable->fieldByName(c).setAsString(v);
    }
    static bool habilitado(Editor& e, const char* nome) {
        // A missing widget is reported as a failure of its own. Returning false alone would let an
        // EXPECT_FALSE pass on a misspelled name.
        QWidget* w = e.controle(nome);
        EXPECT_TRUE(w) << nome;
        return w && w->isEnabled();
    }
};

// ---------------------------------------------------------------- every entry of the lists

struct Lista {
    int banco;
    const char* leiaute;
    const char* seletor;
    std::vector<const char*> codigos;  // in the order of the list's entries
};

TEST_F(Tipos, EveryEntryWritesItsCodeAndStoresItsCaption) {
    // One case per selector. Bradesco appears twice because its layout decides which selector is
    // in use: DBCBFormaLancamentoBradesco with "CNAB 240", DBComboBox1 with "PAGFOR". A code's
    // position in its row is the position of the entry in the list, so inserting an entry shifts
    // all that follow.
    const Lista listas[] = {
        {356,
         "CNAB 240",
         "dbFormaLancamentoReal",
         {"01", "02", "03", "10", "11", "16", "17", "18", "20", "22", "23", "24", "25", "26", "27",
          "30", "31", "41", "43"}},
        {409,
         "CNAB 240",
         "dbFormaLancamentoUnb",
         {"01", "02", "03", "04", "30", "31", "05", "06", "07"}},
        {745, "CNAB 240", "dbFormaLancamentoCtb", {"071", "072", "073", "081", "083"}},
        {341, "CNAB 240", "dbFormaLancamentoItau", {"01", "02", "03", "05", "06", "07", "10", "13",
                                                    "16", "17", "18", "19", "22", "25", "27", "28",
                                                    "30", "31", "41", "43", "60", "45", "47"}},
        {33,
         "CNAB 240",
         "dbFormaLancamentoSantander",
         {"01", "03", "05", "10", "11", "16", "17", "18", "20", "22", "23", "24", "25", "26", "27",
          "30", "31", "35"}},
        {237, "CNAB 240", "DBCBFormaLancamentoBradesco", {"99", "04", "02", "01", "05", "50", "71",
                                                          "72", "03", "40", "73", "70", "30", "10",
                                                          "20", "11", "31", "47", "45", "43", "41",
                                                          "44", "16", "18", "21", "27", "23", "22",
                                                          "24", "17", "19", "25", "26"}},
        {237, "PAGFOR", "DBComboBox1", {"01", "02", "03", "05", "07", "08", "31", "30"}},
        {399, "CNAB 240", "DBComboBox2", {"01", "02", "03", "05", "07", "34", "30", "31"}},
        {1,
         "CNAB 240",
         "dbFormaLancamento",
         {"01", "02", "03", "04", "05", "10", "30", "31", "11", "16", "17", "18", "21", "22", "23",
          "24"}},
    };
    for (const Lista& l : listas) {
        SCOPED_TRACE(l.seletor);
        // The layout has to be in the bank's record before novo types the bank, because it is read
        // at that moment.
        executa("UPDATE zempo_fin.banco SET leiaute_pagfor = :l WHERE codigo_banco = :b",
                {{"l", l.leiaute}, {"b", l.banco}});
        novo(l.banco, [&](Editor& e) {
            auto* cb = e.findChild<ui::ComboBox*>(l.seletor);
            ASSERT_TRUE(cb);
            // HSBC's list has one entry more than it has codes: the blank one at position 8, which
            // writes nothing and has a test of its own.
            ASSERT_EQ(size_t(cb->count()), l.codigos.size() + (l.banco == 399 ? 1 : 0));
            for (size_t i = 0; i < l.codigos.size(); ++i) {
                SCOPED_TRACE(i);
                // All entries are picked in one row, one after another, so each must also replace
                // the code and caption left by the one before.
                escolhe(e, l.seletor, int(i));
                EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"), l.codigos[i]);
                // Compared with the list's own text. The exact characters of the special captions
                // are pinned down by CaptionsCarryTheirOwnBytes.
                EXPECT_EQ(col(e, "DESCRICAO_MODALIDADE"), cb->itemText(int(i)).toStdString());
            }
        });
    }
}

// Captions with quotes, accents, a trailing blank or a trailing tab are stored as they are in the
// list. Nothing may trim or normalise them: a stored row finds its entry again by comparing
// captions, so a changed character would leave the list without a selection.
TEST_F(Tipos, CaptionsCarryTheirOwnBytes) {
    const struct {
        int banco;
        const char* seletor;
        int item;
        const char* legenda;
    } casos[] = {
        {341, "dbFormaLancamentoItau", 2, "DOC \"C\""},
        {341, "dbFormaLancamentoItau", 5, "DOC \"D\""},
        {33, "dbFormaLancamentoSantander", 8, "Caixa \"Autenticação\""},
        {237, "DBCBFormaLancamentoBradesco", 0, "Cadastro de favorecidos \t"},
        {237, "DBCBFormaLancamentoBradesco", 3, "Crédito em Conta Corrente\t"},
        {237, "DBCBFormaLancamentoBradesco", 12, "Liquidação de Títulos do Próprio Banco"},
        {237, "DBCBFormaLancamentoBradesco", 18, "Pix Transferência"},
        {237, "DBCBFormaLancamentoBradesco", 19, "TED - Mesma Titularidade \t"},
        {237, "DBCBFormaLancamentoBradesco", 20, "TED - Outra Titularidade \t"},
        {237, "DBCBFormaLancamentoBradesco", 31, "Tributo - IPVA\t"},
        {745, "dbFormaLancamentoCtb", 1,
         "Transf. de fundos de uma conta Citibank para outra conta Citibank"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.legenda);
        // Each case saves its row, so the one from the previous case goes first; the query below
        // reads a table with a single row.
        executa("DELETE FROM zempo_fin.titulo_pagar_modalidade");
        novo(c.banco, [&](Editor& e) {
            escolhe(e, c.seletor, c.item);
            EXPECT_EQ(col(e, "DESCRICAO_MODALIDADE"), c.legenda);
            // Given an amount and saved for real, because the bytes have to survive the trip to
            // the database as well as the row in memory.
            poe(e, "VALOR", "10");
            EXPECT_TRUE(clickButton(&e, "B_Grava"));
        });
        // Stored as chosen, trailing tab and blank included.
        EXPECT_EQ(
            valor("SELECT descricao_modalidade FROM zempo_fin.titulo_pagar_modalidade").asString(),
            c.legenda);
    }
}

// ---------------------------------------------------------------- defaults and epilogues

struct Padrao {
    // One entry of one selector, with the columns it should leave behind in two situations: picked
    // on a new row, and picked on a stored row that already holds other values.
    int banco;
    const char* seletor;
    int item;
    std::vector<std::pair<const char*, const char*>> novo;       // columns of a new row
    std::vector<std::pair<const char*, const char*>> existente;  // of an existing row
};

TEST_F(Tipos, DefaultsOfNewRowsAreNotReappliedOnExistingOnes) {
    // A column with the same value in both lists is written whatever the row's state; one that
    // differs is a default for new rows. The first entry of Itau gives purpose "20" to a new row
    // but leaves the stored "77" alone, whereas entry 13 of Real writes "22" over it as well.
    const Padrao casos[] = {
        {341,
         "dbFormaLancamentoItau",
         0,
         {{"TIPO_CONTRIBUINTE", "2"}, {"FINALIDADE_DOC", "20"}, {"TIPO_PESSOA_FAVORECIDO", "F"}},
         {{"TIPO_CONTRIBUINTE", "9"}, {"FINALIDADE_DOC", "77"}}},
        {356,
         "dbFormaLancamentoReal",
         7,
         {{"FINALIDADE_DOC", "22"},
          {"CODIGO_RECEITA_TRIBUTO", "6106"},
          {"VALOR_RECEITA_BRUTA_ACUMULADA", "0"}},
         {{"FINALIDADE_DOC", "77"}, {"CODIGO_RECEITA_TRIBUTO", "1111"}}},
        {356, "dbFormaLancamentoReal", 13, {{"FINALIDADE_DOC", "22"}}, {{"FINALIDADE_DOC", "22"}}},
        {356,
         "dbFormaLancamentoReal",
         14,
         {{"FINALIDADE_DOC", "22"}, {"NUMERO_PARCELA_NOTIFICACAO", "5"}},
         {{"FINALIDADE_DOC", "22"}, {"NUMERO_PARCELA_NOTIFICACAO", "5"}}},
        {356,
         "dbFormaLancamentoReal",
         0,
         {{"CODIGO_BANCO_FORNECEDOR", "356"}, {"TIPO_CONTRIBUINTE", ""}},
         {{"CODIGO_BANCO_FORNECEDOR", "356"}, {"TIPO_CONTRIBUINTE", ""}, {"ID_CONTRIBUINTE", ""}}},
        {409,
         "dbFormaLancamentoUnb",
         1,
         {{"FINALIDADE_DOC", "2"}, {"CODIGO_COMPENSACAO", "5"}, {"CODIGO_BANCO_FORNECEDOR", "409"}},
         {{"FINALIDADE_DOC", "77"},
          {"CODIGO_COMPENSACAO", "9"},
          {"CODIGO_BANCO_FORNECEDOR", "409"}}},
        {409,
         "dbFormaLancamentoUnb",
         6,
         {{"TIPO_CONTRIBUINTE", "1"}, {"FINALIDADE_DOC", "6"}, {"CODIGO_RECEITA_TRIBUTO", "6106"}},
         {{"TIPO_CONTRIBUINTE", "1"}, {"FINALIDADE_DOC", "6"}, {"CODIGO_RECEITA_TRIBUTO", "1111"}}},
        {745,
         "dbFormaLancamentoCtb",
         0,
         {{"CODIGO_FILIAL", ""}, {"FINALIDADE_DOC", ""}},
         {{"CODIGO_FILIAL", ""}, {"CODIGO_COMPENSACAO", ""}}},
        {745, "dbFormaLancamentoCtb", 2, {{"CODIGO_FILIAL", "002"}}, {{"CODIGO_FILIAL", "002"}}},
        {237,
         "DBCBFormaLancamentoBradesco",
         3,
         {{"FINALIDADE_DOC", "01"}},
         {{"FINALIDADE_DOC", "77"}}},
        {33,
         "dbFormaLancamentoSantander",
         1,
         {{"FINALIDADE_DOC", "20"}, {"CODIGO_COMPENSACAO", "700"}},
         {{"FINALIDADE_DOC", "77"}, {"CODIGO_COMPENSACAO", "700"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.seletor) + " " + std::to_string(c.item));
        executa("DELETE FROM zempo_fin.titulo_pagar_modalidade");
        novo(c.banco, [&](Editor& e) {
            // The branch code is planted in new rows too, as it is in the stored one, so that
            // Citibank's entries can be told apart: entry 0 empties it, entry 2 leaves "002".
            poe(e, "CODIGO_FILIAL", "002");
            escolhe(e, c.seletor, c.item);
            for (const auto& [coluna, v] : c.novo) EXPECT_EQ(col(e, coluna), v) << coluna;
        });
        const int k = instrucao(1, c.banco, "99", 100);
        // Values that the entries under test do not write themselves, so that finding one
        // afterwards proves the default was not applied again, and finding another value proves it
        // was.
        executa(
            "UPDATE zempo_fin.titulo_pagar_modalidade SET tipo_contribuinte = '9', "
            "id_contribuinte = '123', finalidade_doc = '77', codigo_receita_tributo = '1111', "
            "codigo_compensacao = '9', codigo_filial = '002' WHERE id_titulo_pagar_modalidade = :k",
            {{"k", k}});
        // Nothing from the new row was saved, since novo cancels it, so the instruction stored
        // just above is the one that opens.
        existente([&](Editor& e) {
            escolhe(e, c.seletor, c.item);
            for (const auto& [coluna, v] : c.existente) EXPECT_EQ(col(e, coluna), v) << coluna;
        });
    }
}

// Goes through all nineteen entries of Real on a stored row. Positions 5 to 14 are the codes 16 to
// 27, and those empty the payee's name and person type. Position 4, code 11, lies just outside and
// keeps them, as do the credits before it and the slips and transfers after it.
TEST_F(Tipos, RealTaxEntriesEmptyThePayeeAndTheOthersKeepIt) {
    instrucao(1, 356, "01", 100);
    executa(
        "UPDATE zempo_fin.titulo_pagar_modalidade SET razao_social_favorecido = 'FULANO', "
        "tipo_pessoa_favorecido = 'J'");
    existente([&](Editor& e) {
        for (int item = 0; item <= 18; ++item) {
            SCOPED_TRACE(item);
            // Filled in again at each round, because the previous pick may have emptied them and
            // the check would then prove nothing.
            poe(e, "RAZAO_SOCIAL_FAVORECIDO", "FULANO");
            poe(e, "TIPO_PESSOA_FAVORECIDO", "J");
            escolhe(e, "dbFormaLancamentoReal", item);
            const bool esvazia = item >= 5 && item <= 14;
            EXPECT_EQ(col(e, "RAZAO_SOCIAL_FAVORECIDO"), esvazia ? "" : "FULANO");
            EXPECT_EQ(col(e, "TIPO_PESSOA_FAVORECIDO"), esvazia ? "" : "J");
        }
    });
}

// Entry 4 is code 11. The purpose is "22" just when the payable instruction carries the FGTS flag
// "1"; "0" and an empty flag both give "98". The flag is set before the pick because it is read at
// that moment.
TEST_F(Tipos, RealBillsWithBarCodeTakeTheirPurposeFromTheFgtsFlag) {
    for (const auto& [fgts, finalidade] :
         std::initializer_list<std::pair<const char*, const char*>>{
             {"0", "98"}, {"", "98"}, {"1", "22"}}) {
        SCOPED_TRACE(fgts);
        novo(356, [&](Editor& e) {
            poe(e, "PAGAMENTO_FGTS", fgts);
            escolhe(e, "dbFormaLancamentoReal", 4);
            EXPECT_EQ(col(e, "FINALIDADE_DOC"), finalidade);
        });
    }
}

TEST_F(Tipos, TheInssPairIsClearedUnlessTheTypeIsDarf) {
    // Positions, not codes. For Itau, 8 is code 16 and keeps the value while 9 is 17 and clears
    // it; Bradesco's 22 and 29 are the same two codes. Real's entry 5 is also code 16, but there
    // the value is cleared, so the exception does not extend to all banks.
    const struct {
        int banco;
        const char* seletor;
        int item;
        bool limpa;
    } casos[] = {
        {341, "dbFormaLancamentoItau", 8, false},  // 16
        {341, "dbFormaLancamentoItau", 9, true},
        {237, "DBCBFormaLancamentoBradesco", 22, false},  // 16
        {237, "DBCBFormaLancamentoBradesco", 29, true},
        {33, "dbFormaLancamentoSantander", 5, false},  // 16: cleared first, kept after
        {356, "dbFormaLancamentoReal", 5, true},
        {409, "dbFormaLancamentoUnb", 7, true},
        {745, "dbFormaLancamentoCtb", 3, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.seletor) + " " + std::to_string(c.item));
        novo(c.banco, [&](Editor& e) {
            // A marker planted before the pick: still "7" afterwards means the entry left it
            // alone, empty means it was cleared.
            poe(e, "ID_PARAMETRO_PAGAMENTO_INSS", "7");
            escolhe(e, c.seletor, c.item);
            // Santander clears the pair in its prologue whatever the type.
            const bool limpa = c.limpa || c.banco == 33;
            EXPECT_EQ(col(e, "ID_PARAMETRO_PAGAMENTO_INSS"), limpa ? "" : "7");
        });
    }
}

// ---------------------------------------------------------------- Santander

TEST_F(Tipos, SantanderCurrentAccountNeedsASantanderPayee) {
    // The first Santander entry pays into a Santander account. A payee at bank 33 passes silently
    // with branch 1234 and account 5678 kept. Another bank, or none, is replaced by 33; branch and
    // account are emptied because they belonged to the other bank, and the user is told.
    const QString titulo = u8(".:: Somente Transferência Bancária ::.");
    for (const char* banco : {"33", "237", ""}) {
        SCOPED_TRACE(banco);
        messages.clear();
        novo(33, [&](Editor& e) {
            poe(e, "CODIGO_BANCO_FORNECEDOR", banco);
            poe(e, "CODIGO_AGENCIA_FORNECEDOR", "1234");
            poe(e, "CONTA_CORRENTE_FORNECEDOR", "5678");
            escolhe(e, "dbFormaLancamentoSantander", 0);
            EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "33");
            EXPECT_EQ(col(e, "CODIGO_COMPENSACAO"), "000");
            // Wrapped in std::string so that the texts are compared; two char pointers would
            // compare their addresses.
            const bool avisa = std::string(banco) != "33";
            EXPECT_EQ(col(e, "CODIGO_AGENCIA_FORNECEDOR"), avisa ? "" : "1234");
            EXPECT_EQ(col(e, "CONTA_CORRENTE_FORNECEDOR"), avisa ? "" : "5678");
        });
        const bool avisa = std::string(banco) != "33";
        // The counter was cleared at the start of the round, so this also proves that the warning
        // comes once and that the Santander payee gets no message at all.
        ASSERT_EQ(messages.count(), avisa ? 1 : 0);
        if (avisa) {
            EXPECT_EQ(messages.last().title, titulo);
            EXPECT_EQ(messages.last().type, ui::MessageType::Information);
            EXPECT_EQ(messages.last().text,
                      u8("Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no "
                         "Banco Santander para efetuar o pagamento!!"));
        }
    }
}

// Two conditions must meet: the payable has an electronic payment observation and the entry is one
// that does not allow sending. Entries 4, 16 and 17, codes 11, 31 and 35, warn; 2 and 8 do not,
// and entry 4 is silent when the observation is empty.
TEST_F(Tipos, SantanderObservationWarning) {
    const QString aviso =
        u8("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada "
           "não permite o envio.\r\nPor Favor verificar.");
    const struct {
        const char* observacao;
        int item;
        bool avisa;
    } casos[] = {
        {"PAGAR COM URGENCIA", 4, true},  {"PAGAR COM URGENCIA", 16, true},
        {"PAGAR COM URGENCIA", 17, true}, {"PAGAR COM URGENCIA", 2, false},
        {"PAGAR COM URGENCIA", 8, false}, {"", 4, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.item) + " " + c.observacao);
        // Written before the detail opens, since the observation belongs to the payable and not to
        // the instruction being edited.
        executa("UPDATE zempo_fin.titulo_pagar SET observacao_pagfor = :o", {{"o", c.observacao}});
        messages.clear();
        novo(33, [&](Editor& e) {
            escolhe(e, "dbFormaLancamentoSantander", c.item);
            // The choice stays.
            EXPECT_FALSE(col(e, "MODALIDADE_PAGAMENTO").empty());
        });
        // Compares the whole list, so a second copy of the warning or some other message would
        // fail as well.
        EXPECT_EQ(messages.texts(), c.avisa ? QStringList{aviso} : QStringList{});
        if (c.avisa) {
            EXPECT_EQ(messages.last().type, ui::MessageType::Warning);
        }
    }
}

// The payee's bank is looked for in three places in turn: the stored instruction, the supplier's
// record, the first active account of the supplier's entity. Each part removes the source used
// before it, so that the next one has to answer.
TEST_F(Tipos, SantanderRefreshesThePayeeBankFromEachLevel) {
    // (a) the stored instruction's bank
    const int k = instrucao(1, 33, "01", 100);
    executa("UPDATE zempo_fin.titulo_pagar_modalidade SET codigo_banco_fornecedor = 341");
    existente([&](Editor& e) {
        // 756 is put in the open row but not saved. Getting 341 back shows that the pick reads the
        // stored instruction and overrides what the row holds.
        poe(e, "CODIGO_BANCO_FORNECEDOR", "756");
        escolhe(e, "dbFormaLancamentoSantander", 2);
        EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "341");
        EXPECT_EQ(col(e, "BANCO_CREDITO"), "ITAU");
        // The first entry does not refresh.
        poe(e, "CODIGO_BANCO_FORNECEDOR", "33");
        // With a refresh the bank would go back to the stored 341. It stays 33, the value the
        // first entry requires.
        escolhe(e, "dbFormaLancamentoSantander", 0);
        EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "33");
    });
    // Without a stored instruction the first source is gone, and the new rows below fall through
    // to the supplier.
    executa("DELETE FROM zempo_fin.titulo_pagar_modalidade WHERE id_titulo_pagar_modalidade = :k",
            {{"k", k}});
    // (b) the supplier's bank (supplier 101 banks at 1)
    novo(33, [&](Editor& e) {
        // 756 is again a value that no source would give, so the bank found after the pick must
        // have come from the lookup.
        poe(e, "CODIGO_BANCO_FORNECEDOR", "756");
        escolhe(e, "dbFormaLancamentoSantander", 3);
        EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "1");
        EXPECT_EQ(col(e, "BANCO_CREDITO"), "BANCO DO BRASIL");
    });
    // (c) the first active account of supplier 103's entity (key 8, Bradesco)
    executa("UPDATE zempo_fin.titulo_pagar SET codigo_fornecedor = 103");
    // Supplier 103 replaces 101 on the payable, and the answer now comes from the account level:
    // 237, together with its name. Code and name are checked as a pair because the row stores
    // both.
    novo(33, [&](Editor& e) {
        poe(e, "CODIGO_BANCO_FORNECEDOR", "756");
        escolhe(e, "dbFormaLancamentoSantander", 1);
        EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "237");
        EXPECT_EQ(col(e, "BANCO_CREDITO"), "BRADESCO");
    });
}

// ---------------------------------------------------------------- PIX entries

TEST_F(Tipos, PixEntriesKeepAKeyOrTakeTheSuppliers) {
    // The two numbers are list positions and they are not in the same order in both lists: the
    // transfer (45) and the QR code (47) are 21 and 22 for Itau, but 18 and 17 for Bradesco.
    const struct {
        int banco;
        const char* seletor;
        int transferencia, qrcode;
        const char* pagina;
    } bancos[] = {{341, "dbFormaLancamentoItau", 21, 22, "tbPIX"},
                  {237, "DBCBFormaLancamentoBradesco", 18, 17, "TabPix"}};
    for (const auto& b : bancos) {
        SCOPED_TRACE(b.seletor);
        novo(b.banco, [&](Editor& e) {
            // Key and type start empty so that the supplier's are taken, here the key 31415926590
            // with type "03". The QR code and the branch are filled in so that their removal can
            // be seen.
            poe(e, "CHAVE_PIX", "");
            poe(e, "TIPO_CHAVE", "");
            poe(e, "PIX_QRCODE", "0002010102");
            poe(e, "CODIGO_AGENCIA_FORNECEDOR", "1234");
            escolhe(e, b.seletor, b.transferencia);
            EXPECT_EQ(col(e, "CHAVE_PIX"), "31415926590");
            EXPECT_EQ(col(e, "TIPO_CHAVE"), "03");
            for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO",
                                  "CODIGO_AGENCIA_FORNECEDOR", "PIX_QRCODE"})
                EXPECT_EQ(col(e, c), "") << c;
            auto* pg = qobject_cast<ui::TabSheet*>(e.controle(b.pagina));
            // The cast gives null when the name belongs to another kind of control, and the page
            // is dereferenced on the next line. Asking the page for its own page control avoids
            // naming the control of each bank.
            ASSERT_TRUE(pg);
            EXPECT_EQ(pg->pageControl()->activePage(), pg);
            // A key already there stays, with its type.
            poe(e, "CHAVE_PIX", "joao@exemplo.com");
            poe(e, "TIPO_CHAVE", "02");
            // The same entry picked again: a key the user already entered is not replaced by the
            // supplier's, and its type "02" is kept with it.
            escolhe(e, b.seletor, b.transferencia);
            EXPECT_EQ(col(e, "CHAVE_PIX"), "joao@exemplo.com");
            EXPECT_EQ(col(e, "TIPO_CHAVE"), "02");
            // The QR code clears key and type.
            escolhe(e, b.seletor, b.qrcode);
            EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"), "47");
            EXPECT_EQ(col(e, "CHAVE_PIX"), "");
            EXPECT_EQ(col(e, "TIPO_CHAVE"), "");
        });
    }
}

// ---------------------------------------------------------------- Pagfor and HSBC pages

TEST_F(Tipos, BradescoPagforEntriesSwitchTheirPage) {
    executa("UPDATE zempo_fin.banco SET leiaute_pagfor = 'PAGFOR' WHERE codigo_banco = 237");
    const struct {
        int item;
        const char* pagina;
        const char* legenda;  // nullptr: as it was
        bool valorSomenteLeitura;
    } casos[] = {
        {0, "TabSheet_cc", "Crédito em Conta Corrente", false},
        {1, "TabSheet_ChequeOp", nullptr, true},
        {2, "TabSheet_doc", "DOC - Documento de Ordem de Crédito", false},
        {3, "TabSheet_cc", "Crédito em Conta Corrente Real Time", false},
        {4, "TabSheet_doc", "TED CIP", true},
        {5, "TabSheet_doc", "TED STR", false},
        {6, "TabSheet_terceiro", nullptr, true},
        {7, "TabDDA", "Rastreamento de Titulos (DDA)", false},
    };
    // All eight entries are picked in one open row, in order, so every pick must hide the previous
    // page as well as show its own. The columns checked after the loop depend on this single row
    // too.
    novo(237, [&](Editor& e) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.item);
            // The lock starts as the opposite of what is expected, so the check can pass just if
            // the pick itself changed it.
            e.DBEdit1->setReadOnly(!c.valorSomenteLeitura);
            escolhe(e, "DBComboBox1", c.item);
            QStringList visiveis;
            for (int i = 0; i < e.PageControl2->pageCount(); ++i)
                if (e.PageControl2->page(i)->tabVisible())
                    visiveis << e.PageControl2->page(i)->objectName();
            // The full list of visible pages is compared, which catches a page left over from the
            // previous entry as well as a missing one.
            EXPECT_EQ(visiveis, QStringList{c.pagina});
            EXPECT_EQ(e.PageControl2->activePage()->objectName(), c.pagina);
            if (c.legenda) {
                EXPECT_EQ(e.PageControl2->activePage()->caption(), u8(c.legenda));
            }
            // Entry 7 is left out of this check, so its value in the table's last column is not
            // tested.
            if (c.item != 7) {
                EXPECT_EQ(e.DBEdit1->readOnly(), c.valorSomenteLeitura);
            }
        }
        // TED CIP on a new row: the free field "C"; the first entry: document type "05".
        EXPECT_EQ(col(e, "CAMPO_LIVRE"), "C");
        EXPECT_EQ(col(e, "TIPO_DOCUMENTO"), "05");
    });
}

TEST_F(Tipos, HsbcEntriesSwitchTheirPageAndTheBlankOneChangesNothing) {
    // Each case starts a row of its own. The payee's bank becomes 399 for entries that stay within
    // HSBC and ends up empty for 2 and 7, which pay to other banks. The account type and the
    // purpose are given just by the entries that need them.
    const struct {
        int item;
        const char* pagina;
        const char* legenda;
        bool inss;  // the INSS payment-code controls shown
        const char* banco;
        const char* tipoConta;
        const char* finalidade;
    } casos[] = {
        {0, "TabSheet1", "Crédito em Conta Corrente", false, "399", "1", ""},
        {1, "TabSheet1", "Crédito Administrativo", false, "399", "", ""},
        {2, "TabSheet1", "DOC - Documento de Ordem de Crédito", false, "", "", ""},
        {3, "TabSheet1", "Crédito em Conta Poupança", false, "399", "2", ""},
        {4, "TabSheet1", "Emissão de Cheque Salário", false, "399", "", ""},
        {5, "TabSheet1", "Arrecadação de Tributos Federeais", true, "399", "", "95"},
        {6, "TabSheet2", "Liquidação de Títulos em Carteira de Cobrança no HSBC", false, "399", "1",
         "1"},
        {7, "TabSheet2", "Liquidação de Títulos em Carteira de Cobrança em outros Bancos", false,
         "", "1", "1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        novo(399, [&](Editor& e) {
            // New rows may already hold defaults in these columns. Emptying them makes sure that a
            // value found later was written by the pick.
            for (const char* k : {"CODIGO_BANCO_FORNECEDOR", "TIPO_CONTA", "FINALIDADE_DOC"})
                poe(e, k, "");
            // Item 7 clears the payee bank when it is HSBC itself.
            if (c.item == 7) poe(e, "CODIGO_BANCO_FORNECEDOR", "399");
            poe(e, "ID_PARAMETRO_PAGAMENTO_INSS", "3");
            escolhe(e, "DBComboBox2", c.item);
            QStringList visiveis;
            for (int i = 0; i < e.PageControl3->pageCount(); ++i)
                if (e.PageControl3->page(i)->tabVisible())
                    visiveis << e.PageControl3->page(i)->objectName();
            EXPECT_EQ(visiveis, QStringList{c.pagina});
            EXPECT_EQ(e.PageControl3->activePage()->caption(), u8(c.legenda));
            // Entries 0 to 5 share TabSheet1, where the INSS controls are. Entries 6 and 7 use
            // TabSheet2, so these controls are not checked for them.
            if (c.item <= 5) {
                EXPECT_EQ(e.Mostrado("DBEdit11"), c.inss);
                // The planted "3" survives for the tax entry alone, where the code can be seen and
                // edited; for the other five it would be a hidden leftover and is cleared.
                EXPECT_EQ(col(e, "ID_PARAMETRO_PAGAMENTO_INSS"), c.inss ? "3" : "");
            }
            EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), c.banco);
            EXPECT_EQ(col(e, "TIPO_CONTA"), c.tipoConta);
            EXPECT_EQ(col(e, "FINALIDADE_DOC"), c.finalidade);
            const std::string legenda = col(e, "DESCRICAO_MODALIDADE");
            // Position 8 is the blank entry. Picking it after a real one must keep the earlier
            // caption and code instead of emptying them.
            escolhe(e, "DBComboBox2", 8);
            EXPECT_EQ(col(e, "DESCRICAO_MODALIDADE"), legenda);
            // Each code takes two characters and a blank, so an entry's code starts at three times
            // its position: entry 5 starts at 15 and gives "34".
            EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"),
                      std::string("01 02 03 05 07 34 30 31").substr(size_t(c.item) * 3, 2));
        });
    }
}

TEST_F(Tipos, TypingIntoTheEditableListsDoesNothing) {
    executa("UPDATE zempo_fin.banco SET leiaute_pagfor = 'PAGFOR' WHERE codigo_banco = 237");
    for (const auto& [banco, seletor] : std::initializer_list<std::pair<int, const char*>>{
             {237, "DBComboBox1"}, {399, "DBComboBox2"}}) {
        SCOPED_TRACE(seletor);
        novo(banco, [&](Editor& e) {
            // A proper pick first, so that there is a known code and caption to compare with after
            // the typing.
            escolhe(e, seletor, 1);
            const std::string codigo = col(e, "MODALIDADE_PAGAMENTO");
            const std::string legenda = col(e, "DESCRICAO_MODALIDADE");
            auto* cb = e.findChild<ui::ComboBox*>(seletor);
            // Typing, an arrow key and Return are the three ways the keyboard could change the
            // entry. None may, because text and code would then no longer belong together: the
            // code is written by a pick and not by the text.
            EXPECT_TRUE(typeInto(cb, "TED STR"));
            test::pressKey(Qt::Key_Down);
            test::pressKey(Qt::Key_Return);
            EXPECT_EQ(cb->currentText().toStdString(), legenda);
            EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"), codigo);
            EXPECT_EQ(col(e, "DESCRICAO_MODALIDADE"), legenda);
        });
    }
}

TEST_F(Tipos, OpeningARowRunsNoHandler) {
    // A stored caption of the first entry with another code, and one matching no entry.
    const int k = instrucao(1, 356, "99", 100);
    // The row is inconsistent on purpose: the caption is that of entry 0, whose code is "01", but
    // the stored code is "99" and the payee's bank 237. If opening ran the entry's code, they
    // would become "01" and 356.
    executa(
        "UPDATE zempo_fin.titulo_pagar_modalidade SET descricao_modalidade = :d, "
        "codigo_banco_fornecedor = 237 WHERE id_titulo_pagar_modalidade = :k",
        {{"d", "Crédito em Conta Corrente"}, {"k", k}});
    existente([&](Editor& e) {
        EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"), "99");
        EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "237");
        // The list finds its position from the stored caption and not from the code, so it shows
        // entry 0 although the code is "99".
        EXPECT_EQ(e.findChild<ui::ComboBox*>("dbFormaLancamentoReal")->currentIndex(), 0);
    });
    executa("UPDATE zempo_fin.titulo_pagar_modalidade SET descricao_modalidade = 'OUTRA COISA'");
    existente([&](Editor& e) {
        EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"), "99");
        // A caption that matches no entry leaves the list without a selection, and the stored code
        // still survives.
        EXPECT_EQ(e.findChild<ui::ComboBox*>("dbFormaLancamentoReal")->currentIndex(), -1);
    });
}

// ---------------------------------------------------------------- the database lists

TEST_F(Tipos, LookupsListTheBanksOwnCodesAndWriteTheDescription) {
    // The items are the bank's own descriptions in alphabetical order, whatever the order they
    // were stored in. The row receives both the code behind the chosen item and its text. Codes
    // need not be numbers: Safra's are "DOC" or "TED".
    const struct {
        int banco;
        const char* seletor;
        QStringList itens;
        const char* escolha;
        const char* codigo;
    } casos[] = {
        {756,
         "DBLkC_ModalidadeSicoob",
         {"CREDITO SICOOB", "DARF SICOOB", "DOC SICOOB", "GPS SICOOB", "TED SICOOB"},
         "TED SICOOB",
         "41"},
        {422,
         "cmbSafraModalidade",
         {"CHEQUE SAFRA", "COBRANCA SAFRA", "CONTA SAFRA", "DOC SAFRA", "TED SAFRA"},
         "DOC SAFRA",
         "DOC"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.seletor);
        novo(c.banco, [&](Editor& e) {
            auto* cb = e.findChild<ui::DBLookupComboBox*>(c.seletor);
            ASSERT_TRUE(cb);
            // Comparing the complete list also proves that no entry of another bank slips in,
            // since the constructor stores rows for four banks in the same table.
            EXPECT_EQ(cb->items(), c.itens);
            escolhe(e, c.seletor, u8(c.escolha));
            EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"), c.codigo);
            EXPECT_EQ(col(e, "DESCRICAO_MODALIDADE"), c.escolha);
        });
    }
    // Out of editing the description is not written; the dispatch still runs.
    instrucao(1, 41, "01", 100);
    existente([&](Editor& e) {
        // Takes the row out of edit, after which no column may be written. The handler is called
        // directly because a pick through the list would itself try to change the row. The page
        // for code 01 must still be shown, so choosing the page does not depend on edit state.
        e.MainTable->cancel();
        e.cmbBanrisulModalidadeChange(e.controle("cmbBanrisulModalidade"));
        EXPECT_EQ(col(e, "DESCRICAO_MODALIDADE"), "");
        EXPECT_TRUE(e.Mostrado("tabBanrisulContaCorrente"));
    });
}

TEST_F(Tipos, BanrisulNewRowClearingHouseCode) {
    // Expected clearing-house code and radio state for a new row. DOC (03) and savings (05) give
    // "700"; codes 10, 41 and 43 give "018"; all five lock the radio, because the code is fixed. A
    // plain credit leaves the code empty for the user to choose, so its radio is enabled.
    const struct {
        const char* descricao;
        const char* camara;
        bool radioHabilitado;
    } casos[] = {
        {"CREDITO BANRISUL", "", true},
        {"DOC BANRISUL", "700", false},
        {"POUPANCA BANRISUL", "700", false},
        {"OP BANRISUL", "018", false},
        {"TED OUTRA BANRISUL", "018", false},
        {"TED MESMA BANRISUL", "018", false},
        // The adjuster enables the radio for every credit code and disables it for the four
        // with a fixed code only.
        {"PIX BANRISUL", "009", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descricao);
        // A fresh row per case keeps the previous pick out of the result: with one shared row, the
        // code of the last entry could be mistaken for that of the current one.
        novo(41, [&](Editor& e) {
            escolhe(e, "cmbBanrisulModalidade", u8(c.descricao));
            EXPECT_EQ(col(e, "CODIGO_COMPENSACAO"), c.camara);
            EXPECT_EQ(habilitado(e, "rgpBanrisulCamaraCompensacao"), c.radioHabilitado);
            EXPECT_TRUE(e.Mostrado("tabBanrisulContaCorrente"));
        });
    }
}

TEST_F(Tipos, BanrisulNewRowDefaultsByGroup) {
    // 05 stops after the head: no defaults, nothing cleared.
    novo(41, [&](Editor& e) {
        // Marks to follow through the pick: the bar code is one of the columns a full credit entry
        // clears, and the two purposes are among those it fills. Code 05 must leave all three as
        // they are, while the contributor type and the person type are already written.
        poe(e, "CODIGO_BARRA_BOLETO", "123");
        poe(e, "FINALIDADE_DOC", "");
        poe(e, "FINALIDADE_TED", "");
        escolhe(e, "cmbBanrisulModalidade", "POUPANCA BANRISUL");
        EXPECT_EQ(col(e, "CODIGO_BARRA_BOLETO"), "123");
        EXPECT_EQ(col(e, "FINALIDADE_DOC"), "");
        EXPECT_EQ(col(e, "FINALIDADE_TED"), "");
        EXPECT_EQ(col(e, "TIPO_CONTRIBUINTE"), "2");
        EXPECT_EQ(col(e, "TIPO_PESSOA_FAVORECIDO"), "F");
        // 01: list A cleared and the credit defaults written where empty.
        poe(e, "FINALIDADE_DOC", "");
        // Planted to show that the defaults go just into empty columns: "07" stays, while the
        // empty purpose becomes "20".
        poe(e, "COMP_TIPO_SERVICO", "07");
        escolhe(e, "cmbBanrisulModalidade", "CREDITO BANRISUL");
        EXPECT_EQ(col(e, "CODIGO_BARRA_BOLETO"), "");
        EXPECT_EQ(col(e, "FINALIDADE_TED"), "5");
        EXPECT_EQ(col(e, "FINALIDADE_DOC"), "20");
        EXPECT_EQ(col(e, "COMP_TIPO_SERVICO"), "07");
        EXPECT_EQ(col(e, "INDICATIVO_FORMA_PAGAMENTO"), "01");
        // A slip: list B and purpose "3".
        escolhe(e, "cmbBanrisulModalidade", "TITULO BANRISUL");
        // The purpose changes from "20" to "3" and the credit's own columns are emptied, so
        // nothing of the previous type goes out with the slip. This depends on the credit having
        // been picked just before in the same row.
        EXPECT_EQ(col(e, "FINALIDADE_DOC"), "3");
        EXPECT_EQ(col(e, "FINALIDADE_TED"), "");
        EXPECT_EQ(col(e, "INDICATIVO_FORMA_PAGAMENTO"), "");
        EXPECT_TRUE(e.Mostrado("tabBanrisulTT"));
        EXPECT_FALSE(e.Mostrado("tabBanrisulContaCorrente"));
        // A tax other than 16: the reference and the payment code go too.
        poe(e, "NUMERO_REFERENCIA_TRIBUTO", "R1");
        poe(e, "VALOR_DOCUMENTO", "12");
        // GPS is code 17, one of the taxes that have no reference number, so both planted values
        // go.
        escolhe(e, "cmbBanrisulModalidade", "GPS BANRISUL");
        EXPECT_EQ(col(e, "NUMERO_REFERENCIA_TRIBUTO"), "");
        EXPECT_EQ(col(e, "VALOR_DOCUMENTO"), "");
        // Planted again because the GPS pick has just removed it. DARF, code 16, uses the
        // reference and must keep it.
        poe(e, "NUMERO_REFERENCIA_TRIBUTO", "R1");
        escolhe(e, "cmbBanrisulModalidade", "DARF BANRISUL");
        EXPECT_EQ(col(e, "NUMERO_REFERENCIA_TRIBUTO"), "R1");
        EXPECT_EQ(col(e, "FINALIDADE_DOC"), "3");
    });
}

// What a pick clears can depend on the type that was there before. Going from a slip to a credit
// changes the group, so the bar code type and its label are emptied. Going from DOC to a credit
// stays within the credits, and both remain.
TEST_F(Tipos, BanrisulPreviousGroupRule) {
    const struct {
        const char* anterior;
        bool limpa;
    } casos[] = {{"TITULO BANRISUL", true}, {"DOC BANRISUL", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.anterior);
        novo(41, [&](Editor& e) {
            // This first pick sets the previous group. The bar code type and label are planted
            // after it, so that the pick itself cannot clear them.
            escolhe(e, "cmbBanrisulModalidade", c.anterior);
            poe(e, "ID_TIPO_CODBAR", "5");
            auto* rotulo = e.findChild<ui::Label*>("LblTipoCodigoBarraBanrisul");
            ASSERT_TRUE(rotulo);
            rotulo->setCaption("TIPO 5");
            escolhe(e, "cmbBanrisulModalidade", "CREDITO BANRISUL");
            // Column and label are checked together: the label is plain text, not bound to the
            // column, and would otherwise go on showing the old type.
            EXPECT_EQ(col(e, "ID_TIPO_CODBAR"), c.limpa ? "" : "5");
            EXPECT_EQ(rotulo->caption(), c.limpa ? "" : "TIPO 5");
        });
    }
}

TEST_F(Tipos, BanrisulPix) {
    // A new row: the account and key cleared, then the supplier's key and type taken.
    novo(41, [&](Editor& e) {
        // Unlike the Itau and Bradesco entries, which keep a key already in the row, this one
        // replaces it: the planted address gives way to the supplier's key and type.
        poe(e, "CODIGO_AGENCIA_FORNECEDOR", "1234");
        poe(e, "CHAVE_PIX", "antiga@exemplo.com");
        escolhe(e, "cmbBanrisulModalidade", "PIX BANRISUL");
        EXPECT_EQ(col(e, "CODIGO_COMPENSACAO"), "009");
        EXPECT_EQ(col(e, "CODIGO_AGENCIA_FORNECEDOR"), "");
        EXPECT_EQ(col(e, "CHAVE_PIX"), "31415926590");
        EXPECT_EQ(col(e, "TIPO_CHAVE"), "03");
        for (const char* n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix",
                              "ckb_Banrisul_tipo_conta_pix", "edt_Banrisul_chave_pix"})
            EXPECT_TRUE(habilitado(e, n)) << n;
    });
    // An existing row edited to 45: "009", the account stays.
    instrucao(1, 41, "01", 100);
    // Gives the stored row a branch, to show the difference from a new one: there the PIX entry
    // empties the account, here it stays and just the clearing-house code changes to "009".
    executa("UPDATE zempo_fin.titulo_pagar_modalidade SET codigo_agencia_fornecedor = 1234");
    existente([&](Editor& e) {
        escolhe(e, "cmbBanrisulModalidade", "PIX BANRISUL");
        EXPECT_EQ(col(e, "CODIGO_COMPENSACAO"), "009");
        EXPECT_EQ(col(e, "CODIGO_AGENCIA_FORNECEDOR"), "1234");
        // On a stored row the radio is locked for PIX, whereas BanrisulNewRowClearingHouseCode
        // expects it enabled on a new one. The two situations follow different rules and have to
        // be tested apart.
        EXPECT_FALSE(habilitado(e, "rgpBanrisulCamaraCompensacao"));
        EXPECT_FALSE(e.findChild<ui::DBEdit*>("edt_Banrisul_chave_pix")->readOnly());
    });
}

TEST_F(Tipos, TaxPagesOfTheListBanks) {
    // Three banks with the same rule under different control names. The field dia separates DARF
    // from GPS: DARF takes a full date, so the label says DDMMAAAA, the edit accepts 8 characters
    // and the reference is shown; GPS takes month and year, 6 characters, and hides the reference.
    const struct {
        int banco;
        const char* descricao;
        const char* pagina;
        const char* rotulo;
        const char* edit;
        const char* referencia;
        const char* favorecido;
        bool dia;
    } casos[] = {
        {41, "GPS BANRISUL", "tabBanrisulTributo", "LblExercicioBanrisul", "edtExercicioBanrisul",
         "edtBanrisulTributoNumeroReferencia", "PnlBanrisulFavorecido", false},
        {41, "DARF BANRISUL", "tabBanrisulTributo", "LblExercicioBanrisul", "edtExercicioBanrisul",
         "edtBanrisulTributoNumeroReferencia", "PnlBanrisulFavorecido", true},
        {637, "GPS SOFISA", "tabSofisaTributo", "LblExercicioSofisa", "edtExercicioSofisa",
         "edtSofisaTributoNumeroReferencia", "pnlSofisaFavorecido", false},
        {637, "DARF SOFISA", "tabSofisaTributo", "LblExercicioSofisa", "edtExercicioSofisa",
         "edtSofisaTributoNumeroReferencia", "pnlSofisaFavorecido", true},
        {756, "GPS SICOOB", "TbSTributoSicoob", "LblExercicioSicoob", "DBEditExercicioSicoob",
         "DBEdit189", "PnlFavorecidoCPF_CNPJSicoob", false},
        {756, "DARF SICOOB", "TbSTributoSicoob", "LblExercicioSicoob", "DBEditExercicioSicoob",
         "DBEdit189", "PnlFavorecidoCPF_CNPJSicoob", true},
    };
    const char* seletores[] = {"cmbBanrisulModalidade", "cmbSofisaModalidade",
                               "DBLkC_ModalidadeSicoob"};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descricao);
        novo(c.banco, [&](Editor& e) {
            // The selectors stand in the order 41, 637, 756, which is what the nested choice
            // relies on: a bank that is neither of the first two gets the Sicoob list.
            const char* sel = seletores[c.banco == 41 ? 0 : c.banco == 637 ? 1 : 2];
            escolhe(e, sel, u8(c.descricao));
            EXPECT_TRUE(e.Mostrado(c.pagina));
            EXPECT_EQ(ui::asControl(e.controle(c.rotulo))->caption(),
                      c.dia ? u8("Exercício (DDMMAAAA)") : u8("Exercício (MMAAAA)"));
            // The length limit must change along with the label: 8 characters left over from DARF
            // would let a day be typed where GPS expects just month and year.
            EXPECT_EQ(e.findChild<QLineEdit*>(c.edit)->maxLength(), c.dia ? 8 : 6);
            EXPECT_EQ(e.Mostrado(c.referencia), c.dia);
            // The payee panel is hidden for both kinds of tax, so this check does not depend on
            // the case.
            EXPECT_FALSE(e.Mostrado(c.favorecido));
        });
    }
}

TEST_F(Tipos, SofisaClearingHouseAndPix) {
    // A new row with 41: "018" from the adjuster; an existing one: "018" from the view.
    novo(637, [&](Editor& e) {
        // The steps share one row and build on each other: the transfer sets "018" and locks the
        // radio, and the credit after it must undo both, or the old code would stay in the row.
        escolhe(e, "cmbSofisaModalidade", "TED SOFISA");
        EXPECT_EQ(col(e, "CODIGO_COMPENSACAO"), "018");
        EXPECT_FALSE(habilitado(e, "rgpSofisaCamaraCompensacao"));
        // 01: cleared, the radio enabled.
        escolhe(e, "cmbSofisaModalidade", "CREDITO SOFISA");
        EXPECT_EQ(col(e, "CODIGO_COMPENSACAO"), "");
        EXPECT_TRUE(habilitado(e, "rgpSofisaCamaraCompensacao"));
        // 47: QR code enabled, key and type disabled, purpose "01" through the radio.
        poe(e, "FINALIDADE_DOC", "20");
        escolhe(e, "cmbSofisaModalidade", "PIX QR SOFISA");
        EXPECT_TRUE(e.Mostrado("tabSofisaPIX"));
        EXPECT_TRUE(habilitado(e, "edt_sofisa_pix_qrcode"));
        EXPECT_FALSE(habilitado(e, "edt_Sofisa_chave_pix"));
        EXPECT_FALSE(habilitado(e, "ckb_Sofisa_tipo_chave_pix"));
        EXPECT_EQ(col(e, "FINALIDADE_DOC"), "01");
        // The reverse of the previous pick: a transfer by key needs the key field and not the QR
        // code, so the enabled states must swap in the same open editor.
        escolhe(e, "cmbSofisaModalidade", "PIX SOFISA");
        EXPECT_FALSE(habilitado(e, "edt_sofisa_pix_qrcode"));
        EXPECT_TRUE(habilitado(e, "edt_Sofisa_chave_pix"));
    });
    // The same codes on a stored row, where they are set by another step than on a new one.
    // Picking DOC after TED must move from "018" to "700", so a code already present is
    // overwritten.
    instrucao(1, 637, "01", 100);
    existente([&](Editor& e) {
        escolhe(e, "cmbSofisaModalidade", "TED SOFISA");
        EXPECT_EQ(col(e, "CODIGO_COMPENSACAO"), "018");
        escolhe(e, "cmbSofisaModalidade", "DOC SOFISA");
        EXPECT_EQ(col(e, "CODIGO_COMPENSACAO"), "700");
    });
}

TEST_F(Tipos, SafraRadiosAndPages) {
    novo(422, [&](Editor& e) {
        // A cheque needs no clearing house, so its panel is hidden and the shared account page is
        // renamed. The picks that follow must bring the panel back and change the caption again.
        escolhe(e, "cmbSafraModalidade", "CHEQUE SAFRA");
        EXPECT_FALSE(e.Mostrado("pnlSafraCamaraCompensacao"));
        EXPECT_EQ(ui::asControl(e.controle("tabSafraContaCorrente"))->caption(),
                  u8("Cheque Administrativo"));
        EXPECT_EQ(col(e, "TIPO_DOCUMENTO"), "OUT");
        EXPECT_EQ(col(e, "INDICATIVO_FORMA_PAGAMENTO"), "01");
        escolhe(e, "cmbSafraModalidade", "TED SAFRA");
        EXPECT_TRUE(e.Mostrado("pnlSafraCamaraCompensacao"));
        EXPECT_EQ(ui::asControl(e.controle("tabSafraContaCorrente"))->caption(),
                  u8("DOC / TED / Crédito em Conta"));
        // Safra has clearing-house codes of its own: "02" for TED and "01" for DOC, where Banrisul
        // and Sofisa use "018" and "700". The radio is locked, as the code follows from the type.
        EXPECT_EQ(col(e, "CODIGO_COMPENSACAO"), "02");
        EXPECT_FALSE(habilitado(e, "rgpSafraCamaraCompensacao"));
        escolhe(e, "cmbSafraModalidade", "DOC SAFRA");
        EXPECT_EQ(col(e, "CODIGO_COMPENSACAO"), "01");
        // Collection leaves the account page altogether: its own page appears, the other is hidden
        // and the purpose is emptied, while the document type remains "OUT".
        escolhe(e, "cmbSafraModalidade", "COBRANCA SAFRA");
        EXPECT_TRUE(e.Mostrado("tabSafraTitulo"));
        EXPECT_FALSE(e.Mostrado("tabSafraContaCorrente"));
        EXPECT_EQ(ui::asControl(e.controle("tabSafraTitulo"))->caption(),
                  u8("Liquidação de cobrança"));
        EXPECT_EQ(col(e, "FINALIDADE_DOC"), "");
        EXPECT_EQ(col(e, "TIPO_DOCUMENTO"), "OUT");
    });
}

TEST_F(Tipos, AnEmptyModalityShowsNoSubTab) {
    for (const auto& [banco, pagina] :
         std::initializer_list<std::pair<int, const char*>>{{41, "pgcBanrisulTipoDocumentos"},
                                                            {637, "pgcSofisaTipoDocumentos"},
                                                            {756, "PgCSicoob"},
                                                            {422, "pgcSafraTipoDocumentos"}}) {
        SCOPED_TRACE(banco);
        novo(banco, [&](Editor& e) {
            // Simulates a row without a payment type, which no entry of these lists can produce.
            // The bank's default type is already in the row, so it has to be emptied first.
            poe(e, "MODALIDADE_PAGAMENTO", "");
            // Called directly, because the column was changed without a widget and nothing else
            // would make the form choose its pages again.
            e.PageControl1Change(e.PageControl1);
            auto* pc = e.findChild<ui::PageControl*>(pagina);
            ASSERT_TRUE(pc);
            // With no type there is no page to choose, so all must be hidden; one left visible
            // would offer fields for a type that is not set.
            EXPECT_EQ(pc->visibleTabCount(), 0);
        });
    }
}

// ---------------------------------------------------------------- screenshots

TEST_F(Tipos, Screenshots) {
    // One picture for a typical page of each kind. There is no comparison with a stored image
    // here; what can fail is the pick itself, since the texts must equal list entries exactly.
    const struct {
        int banco;
        const char* seletor;
        const char* escolha;
        const char* nome;
    } casos[] = {
        {41, "cmbBanrisulModalidade", "CREDITO BANRISUL", "Banrisul_Credito"},
        {41, "cmbBanrisulModalidade", "TITULO BANRISUL", "Banrisul_Boleto"},
        {637, "cmbSofisaModalidade", "DARF SOFISA", "Sofisa_Tributo"},
        {637, "cmbSofisaModalidade", "PIX SOFISA", "Sofisa_Pix"},
        {756, "DBLkC_ModalidadeSicoob", "GPS SICOOB", "Sicoob_Tributo"},
        {422, "cmbSafraModalidade", "TED SAFRA", "Safra_Credito"},
        {341, "dbFormaLancamentoItau", "PIX TRANSFERÊNCIA", "Itau_Pix"},
        {399, "DBComboBox2", "Arrecadação de Tributos Federais", "HSBC_Tributo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        novo(c.banco, [&](Editor& e) {
            // The overload by text is used, so these cases do not break when an entry changes its
            // position, but they do when its caption changes.
            escolhe(e, c.seletor, u8(c.escolha));
            foto(e, QString("Tipo_") + c.nome);
        });
    }
}

}  // namespace
}  // namespace zempo::modalidade_test
