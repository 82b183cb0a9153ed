// Saving an order holds the database file only while the save writes: while a rule's box or
// question waits for the clerk, and while the taxpayer registry answers, another clerk's
// session writes at once. What another clerk changed meanwhile is checked again as the save
// writes, and refused with the rule's own message.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "tests/purchasing/support/detalhe_fixture.h"
#include "tests/support/httpserver.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;
using test::clickButton;
using ui::MessageButton;

const char* const kPergunta =
    "Será necessário atualizar o Pecuarista e/ou Propriedade em todos os Recebimentos e Notas "
    "Fiscais desta Ordem de Compra. Deseja continuar?";

class EsperaDetalhe : public DetalheOrdemCompraTest {
protected:
    EsperaDetalhe() {
        outra = database.connect("USUARIO2", "senha2");
        // A refused write is told at once, not after the default wait.
        outra->setWriteLockTimeoutMs(0);
        // A second property of rancher 101, and a receiving of order 1 on the first.
        executa(
            "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, "
            "descricao, cep) VALUES (302, 101, 'FAZENDA BOA VISTA', '14790-000')");
        insere({1, "PE", 0});
        executa(
            "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
            "id_propriedade_rural, id_entidade_proprietario, pecuarista_principal) "
            "VALUES (1, 1, 301, 101, 0)");
    }

    // Another clerk's write on its own session: "" when it went through at once, else the
    // refusal. Safe to call from the loopback server's thread.
    std::string escreveOutra(const std::string& sql) {
        try {
            outra->startTransaction();
            outra->execute(sql);
            outra->commit();
            return {};
        } catch (const db::Error& e) {
            outra->rollback();
            return e.what();
        }
    }

    // "&Altera" on order 1, the property changed to 302 as its lookup leaves it, "&Grava";
    // whether the screen stayed open afterwards (it is then left without saving).
    bool gravaNovaPropriedade(int propriedade = 302) {
        bool aberta = false;
        altera(1, [&](TF_OrdemCompraDetalhe& d) {
            d.MainTable->fieldByName("ID_PROPRIEDADE_RURAL").setValue(Value(propriedade));
            EXPECT_TRUE(clickButton(&d, "B_Grava"));
            aberta = d.isVisible();
            if (!aberta) return;
            EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
            EXPECT_EQ(d.MainTable->fieldByName("ID_PROPRIEDADE_RURAL").asInteger(), propriedade);
            messages.answerWhen("Dados alterados", MessageButton::No);
            EXPECT_TRUE(clickButton(&d, "B_Sair"));
        });
        return aberta;
    }

    int64_t propriedadeGravada() {
        return valor(
                   "SELECT id_propriedade_rural FROM zempo_pec.ordem_compra_gado "
                   "WHERE id_ordem_compra_gado = 1")
            .asInteger();
    }
    int64_t propriedadeDoRecebimento() {
        return valor("SELECT id_propriedade_rural FROM zempo_pec.recebimento_gado").asInteger();
    }

    std::unique_ptr<db::Session> outra;
};

// While the question about the receivings waits, the file is free; the answer then moves the
// receivings with the order in the save's one transaction.
TEST_F(EsperaDetalhe, TheReceivingsQuestionWaitsWithTheFileFree) {
    std::string escreveu = "not asked";
    bool emTransacao = true;
    messages.onNext([&](const ui::Message& m) {
        EXPECT_EQ(m.text, QString::fromUtf8(kPergunta));
        emTransacao = session->inTransaction();
        escreveu = escreveOutra(
            "UPDATE zempo_pec.parametros SET dias_limite_abate = 31 "
            "WHERE codigo_empresa = 2");
        return MessageButton::Yes;
    });
    EXPECT_FALSE(gravaNovaPropriedade());
    EXPECT_FALSE(emTransacao);
    EXPECT_EQ(escreveu, "");
    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(kPergunta)});
    EXPECT_EQ(propriedadeGravada(), 302);
    EXPECT_EQ(propriedadeDoRecebimento(), 302);
}

// A rule's refusal box waits with the file free too.
TEST_F(EsperaDetalhe, ARefusalBoxWaitsWithTheFileFree) {
    std::string escreveu = "not shown";
    messages.onNext([&](const ui::Message&) {
        escreveu = escreveOutra(
            "UPDATE zempo_pec.parametros SET dias_limite_abate = 31 "
            "WHERE codigo_empresa = 2");
        return MessageButton::Ok;
    });
    // No receiving to ask about; a property of another rancher.
    executa("DELETE FROM zempo_pec.recebimento_gado");
    executa(
        "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) "
        "VALUES (303, 201, 'SITIO DO ASSESSOR')");
    EXPECT_TRUE(gravaNovaPropriedade(303));
    EXPECT_EQ(escreveu, "");
    EXPECT_EQ(messages.texts().mid(0, 1),
              QStringList{"ATENÇÃO! A proriedade rural informada não pertence a este produtor."});
    EXPECT_EQ(propriedadeGravada(), 301);
}

// The schedule another clerk closed while the question waited is found as the save writes: the
// save is refused with the rule's message and neither the order nor its receivings change.
TEST_F(EsperaDetalhe, AScheduleClosedMeanwhileRefusesTheSave) {
    insereLote(10, 1);
    std::string escreveu = "not asked";
    messages.onNext([&](const ui::Message&) {
        escreveu = escreveOutra(
            "UPDATE zempo_pec.lote_abate SET data_fechamento = TRUNC(SYSDATE) "
            "WHERE id_lote_abate = 10");
        return MessageButton::Yes;
    });
    EXPECT_TRUE(gravaNovaPropriedade());
    EXPECT_EQ(escreveu, "");
    EXPECT_EQ(messages.texts().mid(0, 2),
              (QStringList{QString::fromUtf8(kPergunta),
                           "ATENÇÃO! Operação não Permitida!. Escala de Abate já fechada para essa "
                           "Ordem de Compra, não será possivel alterar Pecuarista e Propriedade "
                           "Rural."}));
    EXPECT_EQ(propriedadeGravada(), 301);
    EXPECT_EQ(propriedadeDoRecebimento(), 301);
}

// The registry's answer of a company rancher is awaited with the file free: another clerk
// writes while the loopback registry answers, and the save goes on with the answer.
TEST_F(EsperaDetalhe, TheTaxpayerRegistryIsAskedWithTheFileFree) {
    test::HttpServer edoc;
    executa(
        "INSERT INTO zempo_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, "
        "edoc_usuario, edoc_senha) VALUES (1, '127.0.0.1', :porta, 'GRUPO01', 'usuario', 'senha')",
        {{"porta", Value(std::to_string(edoc.port()))}});
    // Rancher 102 is a company, with two properties; order 1 is his, on the first.
    for (const char* sql : {
             "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, "
             "ativa, tipo_entidade, uf) VALUES (102, 102, 'AGROPECUARIA TRES RIOS LTDA', "
             "'09331827000152', 1, 'J', 'SP')",
             "INSERT INTO zempo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) "
             "VALUES (102, 5)",
             "INSERT INTO zempo_pec.pecuarista (id_pecuarista, id_entidade) VALUES (102, 102)",
             "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, "
             "descricao, cep) VALUES (311, 102, 'FAZENDA TRES RIOS', '14790-000')",
             "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, "
             "descricao, cep) VALUES (312, 102, 'FAZENDA RIO PARDO', '14790-000')",
             "DELETE FROM zempo_pec.recebimento_gado",
             "UPDATE zempo_pec.ordem_compra_gado SET id_entidade_proprietario = 102, "
             "id_propriedade_rural = 311",
         })
        executa(sql);
    std::atomic<bool> respondeu{false};
    std::string escreveu = "not asked";
    edoc.setHandler([&](const test::RecordedRequest&) {
        escreveu = escreveOutra(
            "UPDATE zempo_pec.parametros SET dias_limite_abate = 31 "
            "WHERE codigo_empresa = 2");
        respondeu = true;
        return test::ScriptedReply(
            200,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsCad versao=\"2.00\" "
            "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infCons><verAplic>SP</verAplic>"
            "<cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrência</xMotivo>"
            "<UF>SP</UF><CNPJ>09331827000152</CNPJ><dhCons>2024-03-01T10:00:00-03:00</dhCons>"
            "<infCad><IE>123456789110</IE><CNPJ>09331827000152</CNPJ><UF>SP</UF>"
            "<cSit>1</cSit><indCredNFe>1</indCredNFe><xNome>AGROPECUARIA TRES RIOS LTDA</xNome>"
            "</infCad></infCons></retConsCad>",
            "text/xml; charset=utf-8");
    });
    EXPECT_FALSE(gravaNovaPropriedade(312));
    EXPECT_TRUE(respondeu);
    EXPECT_EQ(escreveu, "");
    EXPECT_EQ(edoc.requestCount(), 1u);
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(propriedadeGravada(), 312);
    // The list (and its registry client) goes before the registry.
    lista.reset();
}

}  // namespace
}  // namespace zempo::lista_oc_test
