// "&Modificar" on the order detail: the refusals before the login (a receiving, a live
// settlement), the login and the right to alter the negotiated value, and the modification
// itself: an approved order back to closed with the undo in its approval history, a received
// one keeping its state, and a failure that writes nothing.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/guard.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/LoginOrdemCompra.h"
#include "tests/purchasing/support/detalhe_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;

constexpr const char* kRecebimento =
    "Operação não permitida. A ordem de compra já possui recebimento, exclua o recebimento para "
    "modificar!";
constexpr const char* kAcerto =
    "Operação não permitida! Já existe(m) acerto(s) relacionado(s) a esta Ordem de Compra!";
constexpr const char* kSemDireito =
    "Usuário sem permissão para alterar o Valor e Prazo Negociado! Verifique as permissões no "
    "cadastro de funcionário.";
constexpr const char* kFalha =
    "Operação Cancelada! Falha ao habilitar Ordem de Compra para modificação.";

// USUARIO1 works as an employee who may alter negotiated values.
class ModificacaoTest : public DetalheOrdemCompraTest {
protected:
    ModificacaoTest() {
        executa(
            "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
            "permissao_ordem_compra_gado, alterar_valor_negociado) VALUES (1, 'MARIA APARECIDA "
            "SOUZA', 'USUARIO1', 1, 1)");
    }

    // An order of line 1, approved the day before when it is "AP".
    void insereOrdem(int id, const std::string& situacao) {
        insere({id, situacao});
        executa(
            "UPDATE zempo_pec.ordem_compra_gado SET data_fechamento = TRUNC(SYSDATE) - 2, "
            "usuario_fechamento = 'OUTRO', data_aprovacao = CASE WHEN situacao = 'AP' THEN "
            "TRUNC(SYSDATE) - 1 END, usuario_aprovacao = CASE WHEN situacao = 'AP' THEN 'OUTRO' "
            "END WHERE id_ordem_compra_gado = :id",
            {{"id", id}});
    }
    // The next modal form is the login: the password typed and confirmed (and the dialog
    // cancelled when it stays open).
    void login(const char* senha) {
        modal.next([this, senha](ui::Form& f) {
            auto* dlg = dynamic_cast<TF_LoginOrdemCompra*>(&f);
            ASSERT_NE(dlg, nullptr) << f.objectName().toStdString();
            ++logins;
            test::typeInto(dlg->Edit2, senha);
            test::clickButton(&f, "B_Ok");
            if (f.isVisible()) test::clickButton(&f, "B_Cancel");
        });
    }
    // Presses "&Modificar" as its handler runs, inside the guard.
    static void modifica(TF_OrdemCompraDetalhe& d) {
        ui::guard([&] { d.btnModificarClick(d.btnModificar); }, d.btnModificar);
    }
    static Value campo(TF_OrdemCompraDetalhe& d, const char* nome) {
        return d.MainTable->fieldByName(nome).value();
    }
    Value coluna(int ordem, const std::string& nome) {
        return valor(
            "SELECT " + nome + " FROM zempo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = :id",
            {{"id", ordem}});
    }
    int64_t pedidos() { return conta("SELECT COUNT(*) FROM zempo_pec.modifica_oc"); }
    int64_t historicos() {
        return conta("SELECT COUNT(*) FROM zempo_pec.historico_aprovacao_compra");
    }
    // The stored order as it was before the button.
    void nadaEscrito(int ordem, const char* situacao) {
        EXPECT_EQ(coluna(ordem, "situacao").asString(), situacao);
        EXPECT_TRUE(coluna(ordem, "id_modifica_oc").isNull());
        EXPECT_EQ(coluna(ordem, "usuario_fechamento").asString(), "OUTRO");
        EXPECT_EQ(pedidos(), 0);
        EXPECT_EQ(historicos(), 0);
    }

    int logins = 0;
};

TEST_F(ModificacaoTest, ReceivingOrLiveSettlementRefusesBeforeAnyLogin) {
    const struct {
        const char* nome;
        const char* sql;  // %1: the order
        ui::MessageType tipo;
        const char* mensagem;
        bool tituloDaTela;  // the box is titled with the detail's caption
    } casos[] = {
        {"receiving",
         "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) "
         "VALUES (%1, %1)",
         ui::MessageType::Error, kRecebimento, true},
        {"live settlement",
         "INSERT INTO zempo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) "
         "VALUES (%1, %1, 0, 0)",
         ui::MessageType::Warning, kAcerto, false},
    };
    int ordem = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        insereOrdem(++ordem, "AP");
        executa(QString(c.sql).arg(ordem).toStdString());
        messages.clear();
        altera(ordem, [&](TF_OrdemCompraDetalhe& d) {
            modifica(d);
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().type, c.tipo);
            EXPECT_EQ(messages.last().text, QString(c.mensagem));
            if (c.tituloDaTela) {
                EXPECT_EQ(messages.last().title, d.caption());
            }
            EXPECT_EQ(campo(d, "Situação").asString(), "AP");
        });
        EXPECT_EQ(logins, 0);
        nadaEscrito(ordem, "AP");
    }
}

TEST_F(ModificacaoTest, FailedLoginAbortsSilentlyAndMissingRightIsRefused) {
    const struct {
        const char* nome;
        const char* senha;
        const char* funcionario;  // SQL run before the button ("" none)
        QStringList mensagens;
    } casos[] = {
        {"wrong password", "errada", "", {"Senha e usuário não combinam !"}},
        {"employee without the right",
         "senha1",
         "UPDATE zempo_rh.funcionario SET alterar_valor_negociado = 0",
         {kSemDireito}},
        {"no employee row", "senha1", "DELETE FROM zempo_rh.funcionario", {kSemDireito}},
        // A user name that would match the employee only as a pattern lends no right.
        {"right only by pattern",
         "senha1",
         "UPDATE zempo_rh.funcionario SET username = 'USUARIO_'",
         {kSemDireito}},
    };
    int ordem = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        insereOrdem(++ordem, "AP");
        if (*c.funcionario) executa(c.funcionario);
        messages.clear();
        logins = 0;
        altera(ordem, [&](TF_OrdemCompraDetalhe& d) {
            login(c.senha);
            modifica(d);
            EXPECT_EQ(messages.texts(), c.mensagens);
            EXPECT_EQ(campo(d, "Situação").asString(), "AP");
            EXPECT_TRUE(campo(d, "ID_MODIFICA_OC").isNull());
        });
        EXPECT_EQ(logins, 1);
        nadaEscrito(ordem, "AP");
    }
}

TEST_F(ModificacaoTest, ModificationOfAnApprovedOrReceivedOrder) {
    const struct {
        const char* de;
        const char* para;
        const char* descricao;
        bool historico;  // the approval's undo is recorded
        bool modificarLigado;
    } casos[] = {
        {"AP", "FE", "Fechada", true, false},
        {"RE", "RE", "Recebida", false, true},
    };
    int ordem = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.de);
        insereOrdem(++ordem, c.de);
        // A cancelled settlement does not stand in the way.
        executa(
            "INSERT INTO zempo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) "
            "VALUES (:o, :o, 1, 1)",
            {{"o", ordem}});
        messages.clear();
        altera(ordem, [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_TRUE(d.btnModificar->isEnabled());
            login("senha1");
            modifica(d);
            EXPECT_EQ(messages.texts(), QStringList());

            const Value modificacao = coluna(ordem, "id_modifica_oc");
            ASSERT_FALSE(modificacao.isNull());
            EXPECT_EQ(valor("SELECT id_ordem_compra_gado || '/' || usuario || '/' || situacao "
                            "FROM zempo_pec.modifica_oc WHERE id_modifica_oc = :m",
                            {{"m", modificacao}})
                          .asString(),
                      std::to_string(ordem) + "/USUARIO1/P");
            EXPECT_EQ(coluna(ordem, "situacao").asString(), c.para);
            EXPECT_EQ(valor("SELECT COUNT(*) FROM zempo_pec.historico_aprovacao_compra "
                            "WHERE id_ordem_compra_gado = :o AND tipo = 'CA'",
                            {{"o", ordem}})
                          .asInteger(),
                      c.historico ? 1 : 0);
            EXPECT_EQ(historicos(), c.historico ? 1 : 0);
            if (c.historico) {
                EXPECT_EQ(coluna(ordem, "data_fechamento").asFloat(), hoje);
                EXPECT_EQ(coluna(ordem, "usuario_fechamento").asString(), "USUARIO1");
                EXPECT_TRUE(coluna(ordem, "data_aprovacao").isNull());
            }
            // Nothing is left pending on the connection.
            EXPECT_FALSE(session->inTransaction());

            // The screen shows the order as stored and enables by its new state.
            EXPECT_EQ(campo(d, "Situação").asString(), c.para);
            EXPECT_EQ(campo(d, "Descrição Situação").asString(), c.descricao);
            EXPECT_EQ(campo(d, "ID_MODIFICA_OC").asFloat(), modificacao.asFloat());
            EXPECT_EQ(d.btnModificar->isEnabled(), c.modificarLigado);
            EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
            if (d.MainTable->isEditing()) d.MainTable->cancel();
        });
        // Closing the detail asks for the approval of the new modification.
        EXPECT_EQ(valor("SELECT situacao FROM zempo_pec.modifica_oc WHERE id_ordem_compra_gado "
                        "= :o",
                        {{"o", ordem}})
                      .asString(),
                  "A");
        executa("DELETE FROM zempo_pec.historico_aprovacao_compra");
    }
}

TEST_F(ModificacaoTest, FailureShowsItsMessageAndWritesNothing) {
    const struct {
        const char* nome;
        std::function<void(db::Session&, int)> antes;  // with the order, before the button
        const char* armazenada;                        // the stored state the test leaves
    } casos[] = {
        // Another user undid the approval while the screen showed it: the package refuses.
        {"state changed behind the screen",
         [](db::Session& s, int ordem) {
             s.execute(
                 "UPDATE zempo_pec.ordem_compra_gado SET situacao = 'FE' "
                 "WHERE id_ordem_compra_gado = :id",
                 {{"id", ordem}});
         },
         "FE"},
        // Work of somebody else pending on the connection is never committed with it.
        {"transaction already open", [](db::Session& s, int) { s.startTransaction(); }, "AP"},
    };
    int ordem = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        insereOrdem(++ordem, "AP");
        messages.clear();
        altera(ordem, [&](TF_OrdemCompraDetalhe& d) {
            login("senha1");
            c.antes(*session, ordem);
            modifica(d);
            if (session->inTransaction()) session->rollback();
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().type, ui::MessageType::Error);
            EXPECT_EQ(messages.last().text, QString(kFalha));
            EXPECT_EQ(campo(d, "Situação").asString(), "AP");
            EXPECT_TRUE(campo(d, "ID_MODIFICA_OC").isNull());
            if (d.MainTable->isEditing()) d.MainTable->cancel();
        });
        nadaEscrito(ordem, c.armazenada);
    }
}

}  // namespace
}  // namespace zempo::lista_oc_test
