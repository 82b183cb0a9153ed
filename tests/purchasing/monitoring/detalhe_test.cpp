// The origin monitoring on the order detail, headless, with the real client against the
// loopback service: which button refreshes and which asks for a new request, the priority
// dialog, the rows written, the TAC numbers the answers give the order, and the captions.
#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <string>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/form.h"
#include "platform/ui/pages.h"
#include "platform/ui/planner.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "tests/purchasing/monitoring/monitoramento_fixture.h"

namespace zempo::monitoramento_test {

namespace {

using db::Value;
using Dialogo = TF_OrdemCompraDetalhePrioridadeMonitoramento;

// The reply to a new request. insert_id 88 is stored as the request's id, and status_solicitacao
// "0", sent as text, becomes the situation shown as "Em Aberto".
const char* const kSolicitacaoAceita =
    "{\"error\":false,\"status_solicitacao\":\"0\",\"insert_id\":88,\"status\":\"recebida\"}";
// The reply to a query about a request, with situation 2, answered. Its "parecer" differs on
// purpose from the one in kMonitoramento, so a test can tell which of the two replies was stored.
const char* const kRespondida =
    "[{\"status\":\"concluida\",\"status_solicitacao\":\"2\",\"parecer\":\"ok\","
    "\"data_conclusao\":\"2026-12-03 08:00:00\"}]";
// The result behind an answered request. Its id, MON-77, is the number the order receives as its
// TAC, and the escaped slashes of the PDF address must be stored as plain ones.
const char* const kMonitoramento =
    "[{\"situacao\":1,\"id\":\"MON-77\",\"biomas\":\"Cerrado\",\"latitude\":\"-20.5\","
    "\"longitude\":\"-48.6\",\"parecer\":\"Sem restrições\",\"status\":\"Liberado\","
    "\"PDF\":\"https:\\\\/\\\\/nice.example\\\\/77.pdf\"}]";

// Drives the real forms through modal handlers. A test inserts orders and request rows, scripts
// the replies, registers the dialog's answer with respondeDialogo where one is needed, and calls
// altera, which opens the detail and runs the test's steps inside it. The effects are then checked
// outside: the rows, the requests received and the messages shown. The dialog's answer must be
// registered before altera, because the dialog opens while altera is still running.
class DetalheTest : public MonitoramentoTest {
protected:
    using Acao = std::function<void(TF_OrdemCompraDetalhe&)>;

    // Opens the list, selects the order, presses "&Altera" and runs acao on the detail shown;
    // the detail is then closed without saving what acao left unsaved.
    void altera(int ordem, const Acao& acao) {
        // Held in the fixture and not in a local, so the list lives on after altera returns; the
        // next call replaces it with a new one that reads the orders again.
        lista = ui::make<TF_OrdemCompra>();
        test::showForm(*lista);
        const ui::PlannerItem* item = nullptr;
        for (const ui::PlannerItem& it : lista->DBPlanner2->items())
            if (it.key.asInteger() == ordem) item = &it;
        // A failed ASSERT returns from altera alone, not from the test that called it. The checks
        // after the call still run and may fail as a consequence, so this message is the one to
        // read first.
        ASSERT_NE(item, nullptr) << "order " << ordem << " is not listed";
        lista->DBPlanner2->selectItem(item);
        // Proves that the handler ran. Without it, a detail that did not open would skip every
        // check inside acao and the test could pass without testing anything.
        bool mostrado = false;
        // Registered before the click, because the modal detail is shown and closed within it. For
        // the same reason acao and mostrado can be captured by reference. This handler takes the
        // next form whatever its name, while the priority dialog is matched by name.
        modal.next([&](ui::Form& f) {
            mostrado = true;
            auto* d = dynamic_cast<TF_OrdemCompraDetalhe*>(&f);
            ASSERT_NE(d, nullptr);
            acao(*d);
            // What the buttons posted to the list's cache and did not save is dropped, so the
            // detail closes without asking.
            if (d->MainTable->isEditing()) d->MainTable->cancel();
            // Comes after the cancel of the open edit: first the record being edited is given up,
            // then the changes already posted to the cache.
            if (d->MainTable->updatesPending()) d->MainTable->cancelUpdates();
        });
        EXPECT_TRUE(test::clickButton(lista.get(), "B_Altera"));
        EXPECT_TRUE(mostrado);
    }

    // The dialog's answer: what it showed, then the priority and observation chosen and the
    // property (by its id) picked; confirma false cancels.
    struct Visto {
        // Adds up over all the showings, so a test with several cases compares it with the count
        // taken before each one.
        int execucoes = 0;
        bool painelVisivel = false;
        std::vector<int64_t> propriedades;
        Value selecionada;
        // -1 until the dialog has been shown, which keeps "not shown" apart from the first choice,
        // index 0.
        int prioridadeInicial = -1;
    };
    // The handler stays registered and answers each later showing in the same way, so a loop needs
    // one call. visto is captured by reference and must outlive the forms; the other arguments are
    // copied. The defaults choose priority 0, no observation and the property the dialog itself
    // selected.
    void respondeDialogo(Visto& visto, bool confirma, int prioridade = 0,
                         const QString& observacao = {}, int propriedade = 0,
                         const QString& screenshot = {}) {
        modal.on("F_OrdemCompraDetalhePrioridadeMonitoramento", [=, &visto](ui::Form& f) {
            auto& d = dynamic_cast<Dialogo&>(f);
            ++visto.execucoes;
            visto.painelVisivel = d.pnlPropriedade->isVisible();
            // Emptied at each showing, so the list describes the latest dialog and does not add up
            // like execucoes.
            visto.propriedades.clear();
            for (int r = 0; r < d.Q_Propriedade->rowCount(); ++r)
                visto.propriedades.push_back(
                    d.Q_Propriedade
                        ->valueAt(r, d.Q_Propriedade->fieldByName("ID_PROPRIEDADE_RURAL"))
                        .asInteger());
            visto.selecionada = d.cmbPropriedade->keyValue();
            visto.prioridadeInicial = d.rdgPrioridade->itemIndex();
            // What the dialog showed has been recorded by now, so a cancelled dialog can be
            // checked just like a confirmed one.
            if (!confirma) {
                EXPECT_TRUE(test::clickButton(&d, "B_Sair"));
                return;
            }
            d.rdgPrioridade->setItemIndex(prioridade);
            d.edtObservacao->setText(observacao);
            // 0 means keep the dialog's own selection. Otherwise both the current row of the query
            // and the key of the combo are moved, so they name the same property whichever of them
            // the form reads.
            if (propriedade != 0) {
                ASSERT_TRUE(d.Q_Propriedade->locate("ID_PROPRIEDADE_RURAL", Value(propriedade)));
                d.cmbPropriedade->setKeyValue(Value(propriedade));
            }
            // Taken after the choices are set and before the button that confirms the dialog, so
            // the picture shows them.
            if (!screenshot.isEmpty()) {
                EXPECT_TRUE(test::writeScreenshot(d, screenshot));
            }
            EXPECT_TRUE(test::clickButton(&d, "btnSolicitar"));
        });
    }

    // Counts the request rows of all orders, which also reveals a row written for the wrong one.
    int64_t linhas() {
        return valor("SELECT COUNT(*) FROM zempo_pec.ordem_compra_monitoramento").asInteger();
    }
    // The column name is joined into the SQL because a parameter can stand for a value but not for
    // a name. NULL is returned as an empty string, so "" in a check means either of them.
    std::string coluna(const std::string& nome, int ordem = 500) {
        const Value v = valor(
            "SELECT " + nome + " FROM zempo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = :o",
            {{"o", ordem}});
        return v.isNull() ? std::string() : v.asString();
    }
    // Reads one column of the request row by the row's own id, as text: a situation of 2 is
    // compared with "2", and NULL gives "".
    std::string daLinha(const std::string& nome, int id) {
        const Value v = valor("SELECT " + nome +
                                  " FROM zempo_pec.ordem_compra_monitoramento WHERE "
                                  "id_ordem_compra_monitoramento = :i",
                              {{"i", id}});
        return v.isNull() ? std::string() : v.asString();
    }

    ui::FormPtr<TF_OrdemCompra> lista;
};

// ---------------------------------------------------------------- which path a button takes

TEST_F(DetalheTest, RequestButtonRefreshesAPendingRequestOrAsksForANewOne) {
    // refresca is the rule under test: true when the press must query the request already there,
    // false when it must open the dialog for a new one.
    struct Caso {
        const char* nome;
        Value situacao;
        std::string solicitacao;
        std::string monitoramento;
        bool refresca;
    };
    // A request counts as pending while its situation is 0, 1 or empty, and then the button
    // queries it. Situations 2 and 3 are final, so the button offers a new request, also for the
    // recorded failure that has no request id.
    const Caso casos[] = {
        {"open", Value(0), "41", "", true},
        {"under analysis", Value(1), "41", "", true},
        {"situation empty counts as open", Value(), "41", "", true},
        {"answered", Value(2), "41", "MON-1", false},
        {"insufficient data", Value(3), "41", "", false},
        {"recorded failure without id", Value(3), "", "", false},
    };
    // The dialog is cancelled each time, so the cases that ask for a new request stop there and
    // send none.
    Visto visto;
    respondeDialogo(visto, false);
    int ordem = 600;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++ordem;
        insereOrdem(ordem);
        // The row's own id is derived from the order, 6010 for order 601, so the cases never
        // collide and earlier rows can stay. The values that follow are order, property, request
        // id, situation and monitoring id.
        insereLinha({ordem * 10, ordem, 301, c.solicitacao, c.situacao, c.monitoramento});
        servidor.clearRequests();
        // The query answers "under analysis" and the result list is empty, so a refresh finds
        // nothing final to write.
        respondeJson("/smgeo/solicitacao_consulta/",
                     "[{\"status\":\"x\",\"status_solicitacao\":\"1\",\"parecer\":\"\"}]");
        respondeJson("/smgeo/monitoramento/", "[]");
        // execucoes adds up over the cases; the difference after the press is what this case
        // caused.
        const int antes = visto.execucoes;
        altera(ordem, [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_TRUE(d.tabMonitoramento->tabVisible());
            // The caption announces what a press will do, so it is checked before the click
            // changes anything.
            EXPECT_EQ(d.btnIntegracaoNicePlanet->caption(),
                      QString(c.refresca ? "Consultar Monitoramento" : "Solicitar Monitoramento"));
            EXPECT_TRUE(test::clickButton(&d, "btnIntegracaoNicePlanet"));
        });
        EXPECT_EQ(visto.execucoes - antes, c.refresca ? 0 : 1);
        const auto consultas = pedidos("/smgeo/solicitacao_consulta/");
        EXPECT_EQ(consultas.size(), c.refresca ? 1u : 0u);
        // The EXPECT on the size does not stop the test, so an empty list has to be excluded again
        // before its first element is read.
        if (c.refresca && !consultas.empty()) {
            EXPECT_EQ(consultas[0].path, "/smgeo/solicitacao_consulta/41");
        }
        // pedidos matches by the start of the path, so "/smgeo/solicitacao" also returns the
        // queries to "/smgeo/solicitacao_consulta/41". Comparing the whole path leaves the new
        // requests alone.
        int novos = 0;
        for (const auto& r : pedidos("/smgeo/solicitacao"))
            if (r.path == "/smgeo/solicitacao") ++novos;
        EXPECT_EQ(novos, 0);
        // The messages are not what this test is about; they are dropped so they do not pile up
        // over the cases.
        messages.clear();
    }
}

// ---------------------------------------------------------------- new requests

TEST_F(DetalheTest, NewRequestFromTheTabWithTwoProperties) {
    // The last argument gives the order a receiving property, 302, beside its main one, 301. That
    // makes two properties to choose from.
    insereOrdem(500, "PE", 302);
    respondeJson("/smgeo/solicitacao", kSolicitacaoAceita);
    Visto visto;
    // Picks 302 although the dialog starts on 301, so the row and the captions show whether the
    // choice was followed.
    respondeDialogo(visto, true, 1, "Carga urgente", 302,
                    QString(ZEMPO_BINARY_DIR) +
                        "/screenshots/purchasing_monitoring/monitoramento-prioridade.png");
    altera(500, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setActivePage(d.tabMonitoramento);
        EXPECT_EQ(d.bNovaSolicitacao->hint(), "Inserir Solicitação de Monitoramento");
        EXPECT_EQ(d.btnAtualizaSolicitacao->hint(), "Consultar Solicitação de Monitoramento");
        EXPECT_TRUE(test::clickButton(&d, "bNovaSolicitacao"));
        // Read while the detail is open, because altera afterwards discards whatever the order
        // still holds unsaved.
        EXPECT_EQ(d.MainTable->fieldByName("PRIORIDADE_SOLICITACAO").asInteger(), 1);
        // The new row is visible at once, without closing and opening the detail.
        ASSERT_EQ(d.Q_OrdemCompraMonitoramento->recordCount(), 1);
        EXPECT_EQ(d.Q_OrdemCompraMonitoramento->fieldByName("DESCRICAO_SOLICITACAO").asString(),
                  "Em Aberto");
        EXPECT_EQ(d.Q_OrdemCompraMonitoramento->fieldByName("PROPRIEDADE_RURAL").asString(),
                  "FAZENDA BOA VISTA");
        // The pending request belongs to 302, the receiving property, so that page's button turns
        // to querying. The main property 301 has no request, and its button goes on offering one.
        EXPECT_EQ(d.btnSolicitacaoReceb->caption(), "Consultar Monitoramento");
        EXPECT_EQ(d.btnIntegracaoNicePlanet->caption(), "Solicitar Monitoramento");
    });
    EXPECT_EQ(visto.execucoes, 1);
    // With two properties to choose from, the panel that holds the list is shown.
    EXPECT_TRUE(visto.painelVisivel);
    EXPECT_EQ(visto.propriedades, (std::vector<int64_t>{302, 301}));  // by description
    // The main property is preselected although 302 comes first in the list.
    EXPECT_EQ(visto.selecionada.asInteger(), 301);
    EXPECT_EQ(visto.prioridadeInicial, 0);
    const auto p = pedidos("/smgeo/solicitacao");
    // As the path is matched by its start, one entry also proves that no query followed the
    // request.
    ASSERT_EQ(p.size(), 1u);
    // Compares the end of the body alone: the priority goes out as the text "1", and the
    // observation as it was typed.
    EXPECT_NE(p[0].body.find("\"unidade_origem\":\"UN01\",\"prioridade\":\"1\","
                             "\"observacoes\":\"Carga urgente\"}"),
              std::string::npos)
        << p[0].body;
    EXPECT_EQ(linhas(), 1);
    // The test does not know the id given to the new row. As the count above is 1, the highest id
    // is that row's.
    const int id = static_cast<int>(
        valor("SELECT MAX(id_ordem_compra_monitoramento) FROM zempo_pec.ordem_compra_monitoramento")
            .asInteger());
    EXPECT_EQ(daLinha("id_ordem_compra_gado", id), "500");
    EXPECT_EQ(daLinha("id_solicitacao", id), "88");
    EXPECT_EQ(daLinha("situacao_solicitacao", id), "0");
    EXPECT_EQ(daLinha("id_propriedade_rural", id), "302");
    EXPECT_EQ(daLinha("usuario_solicitacao", id), "USUARIO1");
    // The request has just been made, so the columns that belong to its answer are still empty.
    EXPECT_EQ(daLinha("id_monitoramento", id), "");
    EXPECT_EQ(daLinha("situacao_monitoramento", id), "");
    EXPECT_EQ(daLinha("data_conclusao", id), "");
    EXPECT_FALSE(daLinha("data_solicitacao", id).empty());
    // Compares the whole list, so a second message would fail the check as much as a different
    // one.
    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8("Operação realizada com sucesso!")});
}

TEST_F(DetalheTest, OnePropertyHidesTheListAndCancelDoesNothing) {
    insereOrdem(500);
    Visto visto;
    respondeDialogo(visto, false);
    // Set beforehand to show that the dialog starts from the priority saved on the order, index 1,
    // and not from the first choice.
    executa("UPDATE zempo_pec.ordem_compra_gado SET prioridade_solicitacao = 1");
    altera(500, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setActivePage(d.tabMonitoramento);
        EXPECT_TRUE(test::clickButton(&d, "bNovaSolicitacao"));
    });
    EXPECT_EQ(visto.execucoes, 1);
    // With one property there is nothing to choose, so the panel is hidden, yet the query behind
    // it still lists that property.
    EXPECT_FALSE(visto.painelVisivel);
    EXPECT_EQ(visto.propriedades, (std::vector<int64_t>{301}));
    EXPECT_EQ(visto.prioridadeInicial, 1);
    // Zero requests of any kind: even the login waits until the dialog is confirmed.
    EXPECT_EQ(servidor.requests().size(), 0u);
    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(DetalheTest, NewRequestRefusalsAndWhatIsRecorded) {
    // linhas is the total after the press, counting what the case's own SQL inserted. An empty
    // situacao means that the newest row is not looked at.
    struct Caso {
        const char* nome;
        std::vector<std::string> sql;
        std::string resposta;  // of "solicitacao"
        QString mensagem;
        int64_t linhas;        // rows after the press
        std::string situacao;  // of the new row
    };
    // The pending request blocks because it has an id and situation 1, so its own row is all that
    // remains. The recorded failure has situation 3 and no id: it does not block, and the new row
    // makes two. A refusal by the service still leaves a row, with situation 3, while an insert_id
    // of 0 gives the success message and no row.
    const Caso casos[] = {
        {"no CAR",
         {"UPDATE zempo_pec.propriedade_rural SET numero_car = NULL"},
         kSolicitacaoAceita,
         QString::fromUtf8(
             "É Necessário informar o número do car, verifique o cadastro da propriedade rural!"),
         0,
         ""},
        {"a pending request with an id",
         {"INSERT INTO zempo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, "
          "id_ordem_compra_gado, id_solicitacao, situacao_solicitacao, id_propriedade_rural) "
          "VALUES (1, 500, '41', 1, 301)"},
         kSolicitacaoAceita,
         QString::fromUtf8("Operação não permitida! Já existe uma Solicitação Pendente"),
         1,
         ""},
        {"a recorded failure does not block",
         {"INSERT INTO zempo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, "
          "id_ordem_compra_gado, situacao_solicitacao, mensagem, id_propriedade_rural) VALUES "
          "(1, 500, 3, 'falhou', 301)"},
         kSolicitacaoAceita,
         QString::fromUtf8("Operação realizada com sucesso!"),
         2,
         "0"},
        {"a failed request is recorded with situation 3",
         {},
         "{\"error\":true,\"message\":\"Propriedade embargada\"}",
         "Propriedade embargada",
         1,
         "3"},
        {"request id 0 records nothing",
         {},
         "{\"status_solicitacao\":\"1\",\"insert_id\":0}",
         QString::fromUtf8("Operação realizada com sucesso!"),
         0,
         ""},
    };
    Visto visto;
    respondeDialogo(visto, true);
    int ordem = 500;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The request rows are removed before the orders they refer to.
        executa("DELETE FROM zempo_pec.ordem_compra_monitoramento");
        executa("DELETE FROM zempo_pec.ordem_compra_gado");
        // Gives every property a CAR number again, 'SP-301' for 301, because the first case clears
        // them and the later ones need one to get past that check.
        executa(
            "UPDATE zempo_pec.propriedade_rural SET numero_car = 'SP-' || id_propriedade_rural");
        insereOrdem(ordem);
        for (const std::string& sql : c.sql) executa(sql);
        respondeJson("/smgeo/solicitacao", c.resposta);
        // Each case compares the whole list of messages, so those of the case before must be gone.
        messages.clear();
        altera(ordem, [&](TF_OrdemCompraDetalhe& d) {
            d.PageControl2->setActivePage(d.tabMonitoramento);
            EXPECT_TRUE(test::clickButton(&d, "bNovaSolicitacao"));
        });
        EXPECT_EQ(messages.texts(), QStringList{c.mensagem});
        EXPECT_EQ(linhas(), c.linhas);
        // Looks at the row with the highest id: where the case inserted row 1 itself, the row from
        // the press is the one after it.
        if (!c.situacao.empty()) {
            EXPECT_EQ(valor("SELECT situacao_solicitacao FROM zempo_pec.ordem_compra_monitoramento "
                            "WHERE id_ordem_compra_monitoramento = (SELECT "
                            "MAX(id_ordem_compra_monitoramento) FROM "
                            "zempo_pec.ordem_compra_monitoramento)")
                          .asString(),
                      c.situacao);
        }
    }
}

// The receiving page asks about the receiving property: the service gets that property's own
// id, never the main property's; a receiving property the service does not know is said so and
// nothing goes out.
TEST_F(DetalheTest, ARequestFromTheReceivingPageIsAboutTheReceivingProperty) {
    // enviada tells whether a request must reach the service; when it is false the message alone
    // explains the refusal.
    struct Caso {
        const char* nome;
        const char* sql;
        bool enviada;
        QString mensagem;
    };
    // The second case clears the code of 302 and nothing in the loop puts it back, so it has to
    // stay last. The main property 301 keeps its own code, which must not be sent in its place.
    const Caso casos[] = {
        {"its own id", "", true, QString::fromUtf8("Operação realizada com sucesso!")},
        {"no id of its own",
         "UPDATE zempo_pec.propriedade_rural SET codigo_fazenda_integracao = NULL WHERE "
         "id_propriedade_rural = 302",
         false, QString::fromUtf8("Propriedade Rural não encontrado para este domínio!")},
    };
    Visto visto;
    respondeDialogo(visto, true);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_pec.ordem_compra_monitoramento");
        executa("DELETE FROM zempo_pec.ordem_compra_gado");
        insereOrdem(500, "PE", 302);
        // Runs after the order is inserted and before the detail opens, so the form reads the
        // changed property.
        if (*c.sql) executa(c.sql);
        respondeJson("/smgeo/solicitacao", kSolicitacaoAceita);
        servidor.clearRequests();
        messages.clear();
        altera(500, [&](TF_OrdemCompraDetalhe& d) {
            // The receiving page is on PageControl1, not on the control that holds the monitoring
            // tab, and has its own button.
            d.PageControl1->setActivePage(d.tbPropriedadeRecebimento);
            EXPECT_TRUE(test::clickButton(&d, "btnSolicitacaoReceb"));
        });
        // The dialog offered the receiving property alone.
        EXPECT_EQ(visto.propriedades, (std::vector<int64_t>{302}));
        EXPECT_EQ(messages.texts(), QStringList{c.mensagem});
        // Keeps the bodies of new requests alone, since the same path prefix also matches queries.
        std::vector<std::string> corpos;
        for (const auto& r : pedidos("/smgeo/solicitacao"))
            if (r.path == "/smgeo/solicitacao") corpos.push_back(r.body);
        if (c.enviada) {
            ASSERT_EQ(corpos.size(), 1u);
            // The whole body is compared. FAZ-302 is the receiving property's own code, and the
            // priority "0" and the empty observation are the defaults of respondeDialogo.
            EXPECT_EQ(corpos[0],
                      "{\"pecuarista\":\"PEC-9\",\"propriedade\":\"FAZ-302\",\"unidade_origem\":"
                      "\"UN01\",\"prioridade\":\"0\",\"observacoes\":\"\"}");
            // The stored row must name the same property as the request, because later refreshes
            // use it to decide which TAC column to fill.
            EXPECT_EQ(valor("SELECT id_propriedade_rural FROM "
                            "zempo_pec.ordem_compra_monitoramento")
                          .asInteger(),
                      302);
        } else {
            EXPECT_TRUE(corpos.empty());
        }
    }
}

// ---------------------------------------------------------------- refreshing

TEST_F(DetalheTest, AnsweredRefreshFromTheReceivingPageWritesItsTac) {
    insereOrdem(500, "PE", 302);
    // The main property already has a TAC, so an answer written to the wrong column would
    // overwrite it and be noticed.
    executa("UPDATE zempo_pec.ordem_compra_gado SET numero_monitoramento_tac = 'TAC-ANTIGO'");
    insereLinha({1, 500, 302, "88", Value(1), ""});
    // Two exchanges make up one refresh: the query says that the request is answered, and the
    // second reply then supplies the result.
    respondeJson("/smgeo/solicitacao_consulta/", kRespondida);
    respondeJson("/smgeo/monitoramento/", kMonitoramento);
    altera(500, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl1->setActivePage(d.tbPropriedadeRecebimento);
        EXPECT_EQ(d.btnSolicitacaoReceb->caption(), "Consultar Monitoramento");
        EXPECT_TRUE(test::clickButton(&d, "btnSolicitacaoReceb"));
        // The answer has made situation 1 into 2, so the request is no longer pending and the
        // caption goes back to offering a new one.
        EXPECT_EQ(d.btnSolicitacaoReceb->caption(), "Solicitar Monitoramento");
        // The result grid follows the request.
        EXPECT_EQ(d.Q_Monitoramento->recordCount(), 1);
        EXPECT_EQ(d.Q_Monitoramento->fieldByName("DESCRICAO_MONITORAMENTO").asString(), "Liberado");
    });
    // The request was about 302, the receiving property, so MON-77 goes to the receiving column
    // and the main one keeps its old value.
    EXPECT_EQ(coluna("numero_monit_tac_receb"), "MON-77");
    EXPECT_EQ(coluna("numero_monitoramento_tac"), "TAC-ANTIGO");
    EXPECT_EQ(daLinha("situacao_solicitacao", 1), "2");
    EXPECT_EQ(daLinha("id_monitoramento", 1), "MON-77");
    EXPECT_EQ(daLinha("situacao_monitoramento", 1), "1");
    EXPECT_EQ(daLinha("bioma", 1), "Cerrado");
    // This is the text of the result; the "ok" that came with the query must not take its place.
    EXPECT_EQ(daLinha("parecer", 1), "Sem restrições");
    EXPECT_EQ(daLinha("link_pdf_resultado", 1), "https://nice.example/77.pdf");
    // The test asks for a date here but not for a particular one.
    EXPECT_FALSE(daLinha("data_conclusao", 1).empty());
    ASSERT_EQ(pedidos("/smgeo/solicitacao_consulta/").size(), 1u);
    EXPECT_EQ(pedidos("/smgeo/solicitacao_consulta/")[0].path, "/smgeo/solicitacao_consulta/88");
}

TEST_F(DetalheTest, OrphanRequestIsListedAndAdoptedOnRefresh) {
    insereOrdem(500);
    // Order 0 stands for a request row that belongs to no order. Its property is 301, the order's
    // main one, and the order's detail still lists it.
    insereLinha({1, 0, 301, "88", Value(0), ""});
    respondeJson("/smgeo/solicitacao_consulta/",
                 "[{\"status\":\"x\",\"status_solicitacao\":\"1\",\"parecer\":\"\"}]");
    // An empty list means that there is no result yet. It is not an error of the exchange: the
    // situation is still updated, and the message below is both stored and shown.
    respondeJson("/smgeo/monitoramento/", "[]");
    altera(500, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_EQ(d.Q_OrdemCompraMonitoramento->recordCount(), 1);
        EXPECT_EQ(d.Q_OrdemCompraMonitoramento->fieldByName("PECUARISTA").asString(),
                  "JOSE CARLOS MENEZES");
        EXPECT_TRUE(test::clickButton(&d, "btnIntegracaoNicePlanet"));
    });
    // The refresh writes the order into the row even though the request is still under analysis,
    // so adoption does not wait for an answer.
    EXPECT_EQ(daLinha("id_ordem_compra_gado", 1), "500");
    EXPECT_EQ(daLinha("situacao_solicitacao", 1), "1");
    EXPECT_EQ(daLinha("mensagem", 1), "Monitoramento não localizado!");
    EXPECT_EQ(coluna("numero_monitoramento_tac"), "");
    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8("Monitoramento não localizado!")});
}

TEST_F(DetalheTest, RefreshButtonConsultsTheSelectedRowsOwnProperty) {
    insereOrdem(500, "PE", 302);
    // Without a CAR number a new request would be refused, as NewRequestRefusalsAndWhatIsRecorded
    // shows. Clearing it on the main property reveals whether the refresh wrongly looks at that
    // one.
    executa(
        "UPDATE zempo_pec.propriedade_rural SET numero_car = NULL WHERE id_propriedade_rural = "
        "301");
    // The row is about 302, which still has its CAR number and is not the order's main property.
    insereLinha({1, 500, 302, "88", Value(1), ""});
    respondeJson("/smgeo/solicitacao_consulta/", kRespondida);
    respondeJson("/smgeo/monitoramento/", kMonitoramento);
    altera(500, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setActivePage(d.tabMonitoramento);
        EXPECT_TRUE(test::clickButton(&d, "btnAtualizaSolicitacao"));
        // The refreshed row must still be the current one afterwards, so the screenshot and the
        // user's next press refer to the same request.
        EXPECT_EQ(
            d.Q_OrdemCompraMonitoramento->fieldByName("ID_ORDEM_COMPRA_MONITORAMENTO").asInteger(),
            1);
        test::writeScreenshot(d, QString(ZEMPO_BINARY_DIR) +
                                     "/screenshots/purchasing_monitoring/monitoramento-aba.png");
    });
    // The main property has no CAR: the request was still consulted, for its own property.
    EXPECT_EQ(pedidos("/smgeo/solicitacao_consulta/").size(), 1u);
    EXPECT_EQ(daLinha("situacao_solicitacao", 1), "2");
    EXPECT_EQ(daLinha("id_monitoramento", 1), "MON-77");
    // Although the button is on the common tab, the column follows the row's property: 302 is the
    // receiving one, so the main TAC stays empty.
    EXPECT_EQ(coluna("numero_monit_tac_receb"), "MON-77");
    EXPECT_EQ(coluna("numero_monitoramento_tac"), "");
}

TEST_F(DetalheTest, FailedExchangeLeavesTheTacUntouched) {
    insereOrdem(500);
    executa("UPDATE zempo_pec.ordem_compra_gado SET numero_monitoramento_tac = 'TAC-1'");
    insereLinha({1, 500, 301, "88", Value(1), ""});
    // The reply is not JSON, so the exchange fails at the query and no result can be read from it.
    respondeJson("/smgeo/solicitacao_consulta/", "<html>erro</html>");
    altera(500, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_TRUE(test::clickButton(&d, "btnIntegracaoNicePlanet"));
    });
    EXPECT_EQ(coluna("numero_monitoramento_tac"), "TAC-1");
    // The situation stays at 1, so the request still counts as pending and can be queried again
    // later.
    EXPECT_EQ(daLinha("situacao_solicitacao", 1), "1");
    // The failure is shown to the user but not written to the row, unlike "Monitoramento não
    // localizado!", which is stored.
    EXPECT_EQ(daLinha("mensagem", 1), "");
    EXPECT_EQ(messages.texts(),
              QStringList{QString::fromUtf8("Resposta inválida do serviço SMGEO.")});
}

// ---------------------------------------------------------------- captions

TEST_F(DetalheTest, CaptionsStayWithoutRequests) {
    // With a receiving property as well, both buttons have a property to ask about, so an
    // unchanged caption cannot be put down to a missing one.
    insereOrdem(500, "PE", 302);
    altera(500, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_EQ(d.Q_OrdemCompraMonitoramento->recordCount(), 0);
        // With no request row nothing is pending, so both buttons offer a new request and neither
        // offers a query.
        EXPECT_EQ(d.btnIntegracaoNicePlanet->caption(), "Solicitar Monitoramento");
        EXPECT_EQ(d.btnSolicitacaoReceb->caption(), "Solicitar Monitoramento");
    });
}

}  // namespace

}  // namespace zempo::monitoramento_test
