// The receiving of an order on its detail: the receipts and their cattle on the tab
// "Recebimento", the link to a receiving order through the order package (its search, a
// refused link, the lock once a lot is released), and the receiving rancher and property of
// the page "Propriedade Recebimento" with their checks and searches.
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/purchasing/receiving/recebimento_fixture.h"
#include "tests/purchasing/support/pesquisa_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;
using Detalhe = TF_OrdemCompraDetalhe;

// The one button b_vincularOrdemRecebimento both links and unlinks, and its caption tells which
// comes next. The tests therefore read kVincular as "no link" and kDesfazer as "linked".
const QString kVincular = "Vincular Recebimento";
const QString kDesfazer = "Desfazer Vínculo";

// Order 1 starts without a link and order 2 starts linked to 53. gtest builds the fixture anew for
// each test, so the constructor's rows are inserted again before each body runs.
class VinculoRecebimentoTest : public RecebimentoTest {
protected:
    VinculoRecebimentoTest() {
        insere({1});
        insere({2});
        // The three receiving orders differ in their origin: 51 and 53 carry it as text in
        // procedencia, while 52 has only an owner, entity 101. The update runs last because it
        // points order 2 at 53, inserted just before it.
        for (const char* sql : {
                 // Receiving orders: 51 and 52 free, 53 linked by order 2.
                 "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, tipo_registro, "
                 "situacao, codigo_empresa, procedencia, tipo_procedencia) VALUES (51, 'R', 'RE', "
                 "1, 'LEILAO GUAIRA - LOTE 12', 'L')",
                 "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, tipo_registro, "
                 "situacao, codigo_empresa, id_entidade_proprietario, tipo_procedencia) VALUES "
                 "(52, 'R', 'RE', 1, 101, 'C')",
                 "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, tipo_registro, "
                 "situacao, codigo_empresa, procedencia) VALUES (53, 'R', 'RE', 1, 'FEIRA')",
                 "UPDATE zempo_pec.ordem_compra_gado SET id_ordem_recebimento = 53 WHERE "
                 "id_ordem_compra_gado = 2",
             })
            executa(sql);
        // Receipt 5 belongs to order 1 with 10 and 4 heads, which the tab shows as 14 in total and
        // as two cattle lines. Receipt 6 belongs to receiving order 51, so order 1 lists it only
        // while it is linked to 51.
        recebimento(5, 1, 10, 4);
        recebimento(6, 51, 7);
    }
    // Reads the stored column instead of the field on the screen, so a test sees what the button
    // wrote while the detail is still open. It is null when the order has no link.
    Value vinculo(int ordem) {
        return valor(
            "SELECT id_ordem_recebimento FROM zempo_pec.ordem_compra_gado WHERE "
            "id_ordem_compra_gado = :o",
            {{"o", ordem}});
    }
    // The receipt numbers the tab lists.
    static std::vector<int> recebimentos(Detalhe& d) {
        std::vector<int> r;
        // The rows are read by index instead of with next(), because the cattle grid follows the
        // current receipt and the tests go on reading that receipt after this call.
        db::Query& q = *d.Q_Recebimento;
        for (int i = 0; i < q.rowCount(); ++i)
            r.push_back(int(q.valueAt(i, q.fieldByName("Número")).asInteger()));
        return r;
    }
    // Types a receiving order and leaves the edit.
    static void digitaOrdemRecebimento(Detalhe& d, const QString& texto) {
        // A failed ASSERT_TRUE returns from this helper only. The calling test goes on, so its
        // later checks may fail as well.
        ASSERT_TRUE(test::typeInto(d.DBEditOrdemRecebimento, texto));
        // An empty text gives nothing to type, so the Backspace is what clears the edit.
        if (texto.isEmpty()) test::pressKey(Qt::Key_Backspace);
        // Moving the focus to the grid makes the edit lose it, as when a user tabs out. The tests
        // look at the origin text or press the button only after this.
        EXPECT_TRUE(test::focusOn(d.DBGridRecebimento));
    }
};

TEST_F(VinculoRecebimentoTest, TheReceiptsOfTheOrderAndTheCattleOfEach) {
    // A second receipt of order 1 with a single count, so that scrolling goes from two cattle
    // lines to one.
    recebimento(7, 1, 3);
    altera(1, [&](Detalhe& d) {
        abaRecebimento(d);
        // Receipt 6 is absent, since it hangs on receiving order 51 and order 1 has no link here.
        ASSERT_EQ(recebimentos(d), (std::vector<int>{5, 7}));
        db::Query& r = *d.Q_Recebimento;
        // The cattle query follows the current receipt, so the test stands on receipt 5 before it
        // reads either dataset.
        r.first();
        // The receipt's quantity is the sum of its cattle lines: 10 BOI and 4 VACA make 14.
        EXPECT_EQ(r.fieldByName("QUANTIDADE").asInteger(), 14);
        EXPECT_EQ(r.fieldByName("PROCEDENCIA").asString(),
                  "JOSE CARLOS MENEZES-FAZENDA SANTA HELENA");
        EXPECT_EQ(r.fieldByName("RAZAO_SOCIAL").asString(), "TRANSPORTES RAPIDO LTDA");
        EXPECT_EQ(r.fieldByName("Conferente").asString(), "JOAO CONFERENTE");
        db::Query& g = *d.Q_GadoRecebido;
        ASSERT_EQ(g.rowCount(), 2);
        EXPECT_EQ(g.valueAt(0, g.fieldByName("Espécie Gado")).asString(), "BOI");
        EXPECT_EQ(g.valueAt(0, g.fieldByName("Quantidade")).asInteger(), 10);
        EXPECT_EQ(g.valueAt(1, g.fieldByName("Espécie Gado")).asString(), "VACA");
        EXPECT_EQ(g.valueAt(1, g.fieldByName("Quantidade")).asInteger(), 4);
        // Scrolling to the next receipt reads its cattle.
        r.next();
        ASSERT_EQ(g.rowCount(), 1);
        EXPECT_EQ(g.fieldByName("Quantidade").asInteger(), 3);
        EXPECT_TRUE(d.Adiciona4->isEnabled());
    });
    // Without a receipt the grid's add, modify and delete items are off.
    altera(2, [&](Detalhe& d) {
        abaRecebimento(d);
        // Order 2 is linked to 53, but neither of them has a receipt, so the link alone brings no
        // line to the tab.
        EXPECT_TRUE(d.Q_Recebimento->isEmpty());
        EXPECT_TRUE(d.Q_GadoRecebido->isEmpty());
        for (ui::MenuItem* m : {d.Adiciona4, d.Modifica4, d.Exclui4}) EXPECT_FALSE(m->isEnabled());
    });
}

TEST_F(VinculoRecebimentoTest, LinkAndUnlinkThroughTheOrderPackage) {
    altera(1, [&](Detalhe& d) {
        abaRecebimento(d);
        ASSERT_TRUE(d.pnlOrdemRecebimento->isVisible());
        EXPECT_EQ(d.b_vincularOrdemRecebimento->caption(), kVincular);
        // 51 is free and has a text origin, so the text beside the edit can be checked before the
        // link is made.
        digitaOrdemRecebimento(d, "51");
        EXPECT_EQ(d.DBTextProcedenciaRecebimento->text(), "LEILAO GUAIRA - LOTE 12");
        EXPECT_TRUE(test::clickButton(&d, "b_vincularOrdemRecebimento"));
        EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
        // B_Grava has not been pressed: the link is stored by the button itself, not by saving the
        // order.
        EXPECT_EQ(vinculo(1).asInteger(), 51);
        EXPECT_EQ(d.b_vincularOrdemRecebimento->caption(), kDesfazer);
        // The receiving order's receipts join the order's.
        EXPECT_EQ(recebimentos(d), (std::vector<int>{5, 6}));
        EXPECT_EQ(d.Q_Recebimento->fieldByName("PROCEDENCIA").asString(),
                  "JOSE CARLOS MENEZES-FAZENDA SANTA HELENA");
        d.Q_Recebimento->next();
        EXPECT_EQ(d.Q_Recebimento->fieldByName("PROCEDENCIA").asString(),
                  "LEILAO GUAIRA - LOTE 12");

        // The caption is now the undo one, so the same button takes the link away.
        EXPECT_TRUE(test::clickButton(&d, "b_vincularOrdemRecebimento"));
        EXPECT_TRUE(vinculo(1).isNull());
        EXPECT_EQ(d.b_vincularOrdemRecebimento->caption(), kVincular);
        // The open record must follow the database. A value left in these fields would show a link
        // that is no longer stored.
        EXPECT_TRUE(d.MainTable->fieldByName("ID_ORDEM_RECEBIMENTO").isNull());
        EXPECT_TRUE(d.MainTable->fieldByName("PROCEDENCIA_ORDEM_RECEBIMENTO").isNull());
        EXPECT_EQ(recebimentos(d), (std::vector<int>{5}));
        // The link and its undo were written by the button, so cancelling here only drops the edit
        // of the record.
        d.MainTable->cancel();
    });
    // The detail shows a stored link with its undo caption.
    executa(
        "UPDATE zempo_pec.ordem_compra_gado SET id_ordem_recebimento = 51 WHERE "
        "id_ordem_compra_gado = 1");
    // This second opening touches neither the edit nor the button, so the caption and the origin
    // can come only from the stored link.
    altera(1, [&](Detalhe& d) {
        EXPECT_EQ(d.b_vincularOrdemRecebimento->caption(), kDesfazer);
        EXPECT_EQ(d.MainTable->fieldByName("PROCEDENCIA_ORDEM_RECEBIMENTO").asString(),
                  "LEILAO GUAIRA - LOTE 12");
    });
}

TEST_F(VinculoRecebimentoTest, ALinkWithoutAReceivingOrderAsksForOne) {
    altera(1, [&](Detalhe& d) {
        abaRecebimento(d);
        // The edit is left empty on purpose. The press must stop at the question, put the focus
        // where the number is missing and keep the link caption.
        EXPECT_TRUE(test::clickButton(&d, "b_vincularOrdemRecebimento"));
        EXPECT_EQ(messages.texts(), QStringList{"Informe a Ordem de Recebimento!"});
        EXPECT_EQ(test::focusedName(), "DBEditOrdemRecebimento");
        EXPECT_EQ(d.b_vincularOrdemRecebimento->caption(), kVincular);
    });
}

TEST_F(VinculoRecebimentoTest, ARefusedLinkPutsTheCaptionBack) {
    struct Caso {
        const char* nome;
        const char* ordem;
        const char* erro;
    };
    // 53 exists and is a receiving order, but order 2 holds it. Order 2 exists too but is not of
    // the receiving kind, so it is reported as not found. Each case names only a fragment of the
    // expected error.
    const Caso casos[] = {
        {"linked by another order", "53", "já vinculada"},
        {"not a receiving order", "2", "não encontrada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        altera(1, [&](Detalhe& d) {
            abaRecebimento(d);
            digitaOrdemRecebimento(d, c.ordem);
            // Clears what typing and leaving the edit may have reported, so the count below
            // belongs to the button press alone.
            messages.clear();
            EXPECT_TRUE(test::clickButton(&d, "b_vincularOrdemRecebimento"));
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().type, ui::MessageType::Error);
            // Only the fragment is compared, because the error may carry other text around it.
            EXPECT_TRUE(messages.last().text.contains(c.erro))
                << messages.last().text.toStdString();
            // The order still has no link, so the caption must again offer to make one. The undo
            // caption would make the next press try to remove a link that does not exist.
            EXPECT_EQ(d.b_vincularOrdemRecebimento->caption(), kVincular);
            d.MainTable->cancel();
        });
        EXPECT_TRUE(vinculo(1).isNull());
        // The order that already held 53 must keep it. A refused link neither takes it over nor
        // clears it.
        EXPECT_EQ(vinculo(2).asInteger(), 53);
    }
}

TEST_F(VinculoRecebimentoTest, TheSearchOffersOnlyReceivingOrdersNoOrderLinks) {
    altera(1, [&](Detalhe& d) {
        abaRecebimento(d);
        std::vector<std::string> oferecidos;
        // Prepared before the click, because the search opens as a modal form during it. The
        // helper picks 52 and puts the keys on offer into oferecidos.
        test::EscolheNaPesquisa5(modal, Value(52), &oferecidos);
        EXPECT_TRUE(test::clickButton(&d, "bPesquisaOrdemRecebimento"));
        // Sorted because the test is about which orders are offered, not about their sequence.
        std::sort(oferecidos.begin(), oferecidos.end());
        // 53 is missing because order 2 links it, and the ordinary orders 1 and 2 are not offered
        // either.
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"51", "52"}));
        EXPECT_EQ(d.MainTable->fieldByName("ID_ORDEM_RECEBIMENTO").asInteger(), 52);
        // An owner's origin is no text of the receiving order.
        EXPECT_TRUE(d.MainTable->fieldByName("PROCEDENCIA_ORDEM_RECEBIMENTO").isNull());
        d.MainTable->cancel();
    });
}

TEST_F(VinculoRecebimentoTest, AReleasedLotLocksTheLink) {
    // The lock comes from a lot of the order: lot 11 belongs to order 1, and its release for
    // billing is what disables the three controls.
    insereLote(11, 1);
    liberaFaturamento(11);
    altera(1, [&](Detalhe& d) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{d.DBEditOrdemRecebimento, d.bPesquisaOrdemRecebimento,
                                             d.b_vincularOrdemRecebimento})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(messages.count(), 0) << "the show refreshes without the warning";
    });
    // Released at another workstation after the screen was shown: pressing warns and changes
    // nothing.
    executa("UPDATE zempo_pec.lote_abate SET data_liberacao_fat = NULL");
    // The detail is opened while the lot is not released, so the controls start enabled and 51 can
    // be typed.
    altera(1, [&](Detalhe& d) {
        abaRecebimento(d);
        digitaOrdemRecebimento(d, "51");
        // The release happens behind the open screen, whose button is still enabled. The warning
        // shows that the press checks the release again instead of relying on the state read at
        // opening.
        liberaFaturamento(11);
        EXPECT_TRUE(test::clickButton(&d, "b_vincularOrdemRecebimento"));
        EXPECT_EQ(
            messages.texts(),
            QStringList{"Operação não permitida! Ordem de Compra Liberada para Faturamento!"});
        // The refused press also brings the screen up to date: the button is now disabled as if
        // the detail had been opened after the release.
        EXPECT_FALSE(d.b_vincularOrdemRecebimento->isEnabled());
        EXPECT_EQ(d.b_vincularOrdemRecebimento->caption(), kVincular);
        d.MainTable->cancel();
    });
    // 51 was typed but never linked, and the cancel dropped it.
    EXPECT_TRUE(vinculo(1).isNull());
}

// ---------------------------------------------------------------- receiving rancher and property

class PropriedadeRecebimentoTest : public RecebimentoTest {
protected:
    // The parameter is switched on before a detail is opened, and pagina() then requires the tab
    // of the receiving property to be visible.
    PropriedadeRecebimentoTest() {
        executa(
            "UPDATE zempo_pec.parametro_ordem_compra_gado SET utiliza_integracao_niceplanet = 1");
        // Entity 102 is inactive, 103 is active but lacks type 5, and 104 is a complete rancher
        // with four properties. Of these, 311 has no block record, 312 has an unapproved block,
        // 313 has a block with approval 'A', and 314 has a block nine days old followed by a 'D'
        // record two days old. The dates count back from SYSDATE, so their order holds on whatever
        // day the test runs.
        for (const char* sql : {
                 "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) "
                 "VALUES (102, 102, 'MARIA INATIVA', 0)",
                 "INSERT INTO zempo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) "
                 "VALUES (102, 5)",
                 "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) "
                 "VALUES (103, 103, 'JOAO SEM VINCULO', 1)",
                 "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) "
                 "VALUES (104, 104, 'FAZENDAS REUNIDAS SA', 1)",
                 "INSERT INTO zempo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) "
                 "VALUES (104, 5)",
                 "INSERT INTO zempo_pec.pecuarista (id_pecuarista, id_entidade) VALUES (104, 104)",
                 "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, "
                 "descricao) VALUES (311, 104, 'FAZENDA REUNIDA I')",
                 "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, "
                 "descricao) VALUES (312, 104, 'FAZENDA EMBARGADA')",
                 "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, "
                 "descricao) VALUES (313, 104, 'FAZENDA LIBERADA')",
                 "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, "
                 "descricao) VALUES (314, 104, 'FAZENDA REABERTA')",
                 "INSERT INTO zempo_pec.historico_bloqueio_propriedade "
                 "(id_historico_bloqueio_propried, id_propriedade_rural, data, tipo, motivo) "
                 "VALUES (1, 312, TRUNC(SYSDATE) - 1, 'B', 'EMBARGO AMBIENTAL')",
                 "INSERT INTO zempo_pec.historico_bloqueio_propriedade "
                 "(id_historico_bloqueio_propried, id_propriedade_rural, data, tipo, "
                 "situacao_aprovacao, motivo) VALUES (2, 313, TRUNC(SYSDATE) - 1, 'B', 'A', "
                 "'EMBARGO SUSPENSO')",
                 "INSERT INTO zempo_pec.historico_bloqueio_propriedade "
                 "(id_historico_bloqueio_propried, id_propriedade_rural, data, tipo, motivo) "
                 "VALUES (3, 314, TRUNC(SYSDATE) - 9, 'B', 'CADASTRO VENCIDO')",
                 "INSERT INTO zempo_pec.historico_bloqueio_propriedade "
                 "(id_historico_bloqueio_propried, id_propriedade_rural, data, tipo, motivo) "
                 "VALUES (4, 314, TRUNC(SYSDATE) - 2, 'D', 'CADASTRO RENOVADO')",
             })
            executa(sql);
        insere({1});
    }
    static void pagina(Detalhe& d) {
        // The assertion leaves this helper only, before the page is activated. The test that
        // called it continues.
        ASSERT_TRUE(d.tbPropriedadeRecebimento->tabVisible());
        d.PageControl1->setActivePage(d.tbPropriedadeRecebimento);
    }
    // Types into the edit and leaves it for the TAC number; false when the edit kept the focus.
    static bool digitaESai(Detalhe& d, ui::DBEdit* edit, const QString& texto) {
        // A text that could not be typed also gives false, just like a refused exit. The tests
        // that expect a refusal therefore check the message and the focused edit as well.
        if (!test::typeInto(edit, texto)) return false;
        if (texto.isEmpty()) test::pressKey(Qt::Key_Backspace);
        // The exit check of the edit runs during this change of focus. When it refuses the value
        // the focus goes back, and the result is false.
        return test::focusOn(d.DBEditNumeroMonitTacReceb);
    }
    static std::string campo(Detalhe& d, const char* nome) {
        // A null is given a text of its own so that a cleared field is not mistaken for one
        // holding an empty string.
        const db::Field& f = d.MainTable->fieldByName(nome);
        return f.isNull() ? "<null>" : f.asString();
    }
};

TEST_F(PropriedadeRecebimentoTest, TheReceivingRancher) {
    struct Caso {
        const char* nome;
        const char* codigo;
        QString mensagem;
        ui::MessageType tipo;
        std::string nomeEntidade, idEntidade;
        bool sai;  // the focus left the edit
    };
    // The refusals leave different traces. For 102 the id is already the new one while the name
    // still belongs to 104; for 103 the id stays and the name is emptied. Clearing the edit
    // empties both. The message type given in the cases without a message is not compared.
    const Caso casos[] = {
        {"a rancher", "104", "", ui::MessageType::Information, "FAZENDAS REUNIDAS SA", "104", true},
        // The check stops there: the name shown is still the one before.
        {"inactive", "102",
         "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de "
         "Entidades! ",
         ui::MessageType::Error, "FAZENDAS REUNIDAS SA", "102", false},
        {"not a rancher", "103", "O Código selecionado não é um pecuarista válido! ",
         ui::MessageType::Information, "<null>", "103", false},
        {"cleared", "", "", ui::MessageType::Information, "<null>", "<null>", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        altera(1, [&](Detalhe& d) {
            pagina(d);
            // Start from the rancher, so that clearing has something to clear.
            ASSERT_TRUE(digitaESai(d, d.edtPecuaristaReceb, "104"));
            // Only the messages of the second value count, not those of the starting rancher.
            messages.clear();
            // The result is compared with the case, since a refused code must hold the focus in
            // the edit.
            EXPECT_EQ(digitaESai(d, d.edtPecuaristaReceb, c.codigo), c.sai);
            if (c.mensagem.isEmpty()) {
                EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
            } else {
                ASSERT_EQ(messages.count(), 1);
                EXPECT_EQ(messages.last().text, c.mensagem);
                EXPECT_EQ(messages.last().type, c.tipo);
                EXPECT_EQ(test::focusedName(), "edtPecuaristaReceb");
            }
            EXPECT_EQ(campo(d, "NOME_ENTIDADE_RECEB"), c.nomeEntidade);
            EXPECT_EQ(campo(d, "ID_ENTIDADE_PROPRIETARIO_RECEB"), c.idEntidade);
            // A refused edit still has the focus, so leaving it when the screen closes would run
            // the check again. Removing the handler keeps the clean-up from raising the message a
            // second time.
            d.edtPecuaristaReceb->onExit = nullptr;
            d.MainTable->cancel();
        });
    }
}

TEST_F(PropriedadeRecebimentoTest, TheReceivingProperty) {
    struct Caso {
        const char* nome;
        const char* propriedade;
        QString mensagem;
        std::string descricao;
    };
    // Property 301 belongs to a rancher other than 104. The blocks of 312 and 313 differ in the
    // approval: the 'A' lets 313 through, while 312 is refused with the motivo of its block record
    // in the message.
    const Caso casos[] = {
        {"the rancher's", "311", "", "FAZENDA REUNIDA I"},
        {"an approved block", "313", "", "FAZENDA LIBERADA"},
        {"of another rancher", "301",
         "ATENÇÃO! A proriedade rural informada não pertence a este produtor.", "<null>"},
        {"blocked, not approved", "312",
         "Atenção! Propriedade Rural Bloqueada!\rMotivo: EMBARGO AMBIENTAL", "<null>"},
        {"cleared", "", "", "<null>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        altera(1, [&](Detalhe& d) {
            pagina(d);
            // The property is checked against the rancher, so 104 has to be in the record before a
            // property is typed.
            ASSERT_TRUE(digitaESai(d, d.edtPecuaristaReceb, "104"));
            messages.clear();
            // A case with a message expects the edit to keep the focus, and a case without one
            // expects it to be left. One column thus states both results.
            EXPECT_EQ(digitaESai(d, d.edtPropriedadeReceb, c.propriedade), c.mensagem.isEmpty());
            if (c.mensagem.isEmpty()) {
                EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
            } else {
                ASSERT_EQ(messages.count(), 1);
                EXPECT_EQ(messages.last().text, c.mensagem);
                EXPECT_EQ(messages.last().type, ui::MessageType::Warning);
                EXPECT_EQ(test::focusedName(), "edtPropriedadeReceb");
            }
            // No property was chosen earlier in the case, so a refusal must leave the description
            // null.
            EXPECT_EQ(campo(d, "DESC_PROPRIEDADE_RECEBIMENTO"), c.descricao);
            // As with the rancher, the exit check must not run again when a refused edit loses the
            // focus during the clean-up.
            d.edtPropriedadeReceb->onExit = nullptr;
            d.MainTable->cancel();
        });
    }
}

TEST_F(PropriedadeRecebimentoTest, TheSearchesOfRancherAndProperty) {
    altera(1, [&](Detalhe& d) {
        pagina(d);
        // Without a rancher there is no property to search.
        EXPECT_TRUE(test::clickButton(&d, "btnPropriedadeReceb"));
        EXPECT_EQ(messages.texts(), QStringList{"Informe o pecuarista!!"});
        messages.clear();

        std::vector<std::string> pecuaristas;
        // Armed only now, because the press before it must end at the message without opening a
        // search.
        test::EscolheNaPesquisa5(modal, Value(104), &pecuaristas);
        EXPECT_TRUE(test::clickButton(&d, "btnPecuaristaReceb"));
        std::sort(pecuaristas.begin(), pecuaristas.end());
        // 101 comes from the base data. 102, which is inactive, and 103, which lacks type 5, are
        // not offered.
        EXPECT_EQ(pecuaristas, (std::vector<std::string>{"101", "104"}))
            << "ranchers related to the supplier kind";
        EXPECT_EQ(campo(d, "NOME_ENTIDADE_RECEB"), "FAZENDAS REUNIDAS SA");

        // Properties whose latest record is a block are not offered, approved or not. F3 in
        // the edit searches as its button does.
        std::vector<std::string> propriedades;
        // 314 is chosen because it has a block in its history that a later 'D' record ended, so
        // the choice also shows that an old block does not count.
        test::EscolheNaPesquisa5(modal, Value(314), &propriedades);
        ASSERT_TRUE(test::focusOn(d.edtPropriedadeReceb));
        test::pressKeyOn(d.edtPropriedadeReceb, Qt::Key_F3);
        std::sort(propriedades.begin(), propriedades.end());
        // 313 is left out here although its approved block lets it be typed into the edit: the
        // search is stricter than the exit check.
        EXPECT_EQ(propriedades, (std::vector<std::string>{"311", "314"}));
        EXPECT_EQ(campo(d, "ID_PROPRIEDADE_RURAL_RECEB"), "314");
        EXPECT_EQ(campo(d, "DESC_PROPRIEDADE_RECEBIMENTO"), "FAZENDA REABERTA");
        EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
        const QString pasta = QString(ZEMPO_BINARY_DIR) + "/screenshots/purchasing_receiving";
        // The folder and any missing parent are created first, since writing the picture needs an
        // existing folder.
        QDir().mkpath(pasta);
        EXPECT_TRUE(test::writeScreenshot(d, pasta + "/propriedade_recebimento.png"));
        // Unlike the other tests of this page, this one saves instead of cancelling, so that the
        // stored ids can be read after the detail closes.
        EXPECT_TRUE(test::clickButton(&d, "B_Grava"));
    });
    // The receiving rancher and property are saved with the order.
    EXPECT_EQ(valor("SELECT id_entidade_proprietario_receb || '/' || id_propriedade_rural_receb "
                    "FROM zempo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 1")
                  .asString(),
              "104/314");
}

}  // namespace
}  // namespace zempo::lista_oc_test
