/*
 * Gives the payable history tests their occurrence types and a way to run checks inside the real
 * detail form. The constructor seeds the types, ocorrencia writes history rows that refer to them,
 * and altera opens the form from the list, hands it to the test's callback and closes it. Rows
 * must be in the database before altera is called, since the form is opened within that call.
 */
#include "tests/payables/history/historico_fixture.h"

#include "platform/db/query.h"

namespace zempo::titulos_test {

// Ids 1 to 8 are taken here, so a derived fixture has to number its own types from 9. The rows
// differ on purpose in complement type, modified field and atualiza_titulo; type 5 also has a user
// row, for 'OUTRO', while ocorrencia writes as 'USUARIO1'.
HistoricoTest::HistoricoTest() {
    for (const char* sql : {
             "UPDATE zempo_rh.funcionario SET permite_excluir_ocorrencia = 1",
             "INSERT INTO zempo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, "
             "tipo_complemento, campo_modificacao, tipo_modificacao, atualiza_titulo) VALUES "
             "(1, 'ALTERA NUMERO', 1, 'C', 'U', NULL, 1)",
             "INSERT INTO zempo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, "
             "tipo_complemento, campo_modificacao, tipo_modificacao, atualiza_titulo) VALUES "
             "(2, 'ABATIMENTO', 1, 'N', 'A', 'A', 1)",
             "INSERT INTO zempo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, "
             "tipo_complemento, campo_modificacao, atualiza_titulo) VALUES (3, 'OBSERVACAO', 0, "
             "'U', NULL, 0)",
             "INSERT INTO zempo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, "
             "tipo_complemento, campo_modificacao, atualiza_titulo) VALUES (4, 'PRORROGACAO', 1, "
             "'D', NULL, 0)",
             "INSERT INTO zempo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, "
             "tipo_complemento, campo_modificacao, atualiza_titulo) VALUES (5, 'RESTRITA', 0, "
             "'U', NULL, 0)",
             "INSERT INTO zempo_fin.ocorrencia_pagar_usuario (id_ocorrencia_pagar, usuario) VALUES "
             "(5, 'OUTRO')",
             "INSERT INTO zempo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, "
             "tipo_complemento, campo_modificacao, atualiza_titulo) VALUES (6, 'NUMERO BANCO', 1, "
             "'C', 'R', 1)",
             "INSERT INTO zempo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, "
             "tipo_complemento, campo_modificacao, atualiza_titulo) VALUES (7, 'FIXO', 1, 'V', "
             "NULL, 0)",
             "INSERT INTO zempo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, "
             "tipo_complemento, campo_modificacao, atualiza_titulo) VALUES (8, 'GERAL', 1, 'C', "
             "'G', 0)",
         })
        executa(sql);
}

// A destructor body runs before members and bases are torn down, so the list goes while the rest
// of the fixture still stands.
HistoricoTest::~HistoricoTest() {
    lista.reset();
}

void HistoricoTest::altera(int chave, const Acao& acao) {
    lista = abreLista();
    abreNaChave(*lista, chave);
    // acao is captured by value, so the stored handler does not depend on the caller's reference.
    modal.on("F_Titulo_Pagar_Detalhe", [acao](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        acao(d);
        // The callback may have closed the form itself, and then nothing is left to undo.
        if (!d.isVisible()) return;
        if (d.MainTable) {
            // The open edit is dropped before the cached updates, so the form closes with neither
            // pending.
            if (d.MainTable->isEditing()) d.MainTable->cancel();
            if (d.MainTable->updatesPending()) d.MainTable->cancelUpdates();
        }
        d.close();
    });
    EXPECT_TRUE(test::clickButton(lista.get(), "B_Altera"));
}

// The creation time is today's midnight plus minutos, as a day has 1440 minutes: 90 gives 90 /
// 1440 = 0.0625 of a day, or 01:30. Different values therefore put rows of the same date in a
// known order.
void HistoricoTest::ocorrencia(int id, int titulo, int tipo, const std::string& complemento,
                               int minutos, const std::string& observacao) {
    executa(
        "INSERT INTO zempo_fin.historico_ocorrencia (id_historico_ocorrencia, "
        "sequencial_titulo_pagar, id_ocorrencia_pagar, complemento, observacao, data, usuario, "
        "data_criacao) VALUES (:id, :titulo, :tipo, :complemento, :obs, TRUNC(SYSDATE), "
        "'USUARIO1', TRUNC(SYSDATE) + :minutos / 1440)",
        {{"id", id},
         {"titulo", titulo},
         {"tipo", tipo},
         {"complemento", complemento},
         {"obs", observacao},
         {"minutos", minutos}});
}

}  // namespace zempo::titulos_test
