// The checks of the order list that need no form, on small sets of rows.
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "purchasing/rules/OrdemCompraRegistro.h"
#include "tests/purchasing/fixture.h"

using namespace zempo;
using db::Value;

namespace {

using Verificacoes = test::ComprasTest;

// An approved order is refused unless the include button is enabled or a modification request is
// set. A calculated order is let through by a request, but not by the button. A received order is
// refused only when the receiving is to be validated and the button is disabled. Pending and
// closed orders pass.
TEST_F(Verificacoes, VerificaSituacaoByStateRequestAndRights) {
    struct Caso {
        const char* situacao;  // nullptr: the order is not stored
        int modificacao;       // ID_MODIFICA_OC
        bool validarRecebimento;
        bool habilitaBotaoInclui;
        const char* recusa;  // nullptr: passes
    } casos[] = {
        {"PE", 0, true, false, nullptr},
        {"FE", 0, true, false, nullptr},
        {"AP", 0, false, false,
         "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Aprovada!"},
        {"AP", 0, false, true, nullptr},
        {"AP", 7, false, false, nullptr},
        {"CA", 0, false, true,
         "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Cancelada!"},
        {"AC", 0, false, true,
         "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Calculada!"},
        {"AC", 3, false, false, nullptr},
        {"RE", 0, false, false, nullptr},
        {"RE", 0, true, true, nullptr},
        {"RE", 0, true, false,
         "ATENÇÃO! Operação não permitida! Esta Ordem de Compra não pode ser alterada pois já foi "
         "recebida!"},
        {nullptr, 0, true, false, nullptr},
    };
    // Each case uses its own order number, so the stored orders do not affect one another. The
    // number also advances for the case without an order: it checks number 12, which was never
    // inserted.
    int id = 0;
    for (const Caso& c : casos) {
        ++id;
        SCOPED_TRACE(std::to_string(id));
        if (c.situacao) {
            insereOrdem(id, c.situacao);
            // A request of 0 in the table is stored as null, meaning that the order has no
            // modification request.
            s->execute(
                "UPDATE zempo_pec.ordem_compra_gado SET id_modifica_oc = :m WHERE "
                "id_ordem_compra_gado = :id",
                {{"m", c.modificacao ? Value(c.modificacao) : Value()}, {"id", id}});
        }
        const Verificacao v = VerificaSituacao(*s, id, c.validarRecebimento, c.habilitaBotaoInclui);
        EXPECT_EQ(static_cast<bool>(v), c.recusa == nullptr);
        // A check that passes must carry an empty message, so both the truth value and the text
        // are compared.
        EXPECT_EQ(v.mensagem, c.recusa ? c.recusa : "");
    }
}

// The property must be registered to the given entity: 10 belongs to 101, so it passes for 101 and
// is refused for 102.
TEST_F(Verificacoes, ValidaPropriedadeOfTheSupplier) {
    s->execute(
        "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao) "
        "VALUES (10, 101, 'A')");
    EXPECT_TRUE(ValidaPropriedade(*s, 10, 101));
    const Verificacao v = ValidaPropriedade(*s, 10, 102);
    EXPECT_FALSE(v);
    EXPECT_EQ(v.mensagem, "ATENÇÃO! A proriedade rural informada não pertence a este produtor.");
    // Property 11 is not stored at all, and is refused just like one of another supplier.
    EXPECT_FALSE(ValidaPropriedade(*s, 11, 101));
}

// Slaughter type "T" requires a stock of the third-party kind (terceiros 2) that is related to the
// supplier and has at least one address. Each supplier meets these conditions to a different
// degree, so 510 fails for the address and 520 for the kind of stock.
TEST_F(Verificacoes, ThirdPartySlaughterNeedsTheSuppliersStockWithAnAddress) {
    s->execute(
        "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (50, 500, "
        "'A')");
    s->execute(
        "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (51, 510, "
        "'B')");
    s->execute(
        "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (52, 520, "
        "'C')");
    // 500 has a third-party stock with an address; 510 one without address; 520 an own stock.
    s->execute(
        "INSERT INTO zempo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, "
        "terceiros, "
        "id_entidade_relacionada) VALUES (1, 1, 'T', 2, 50)");
    s->execute(
        "INSERT INTO zempo_mat.endereco_almoxarifado (id_endereco_almoxarifado, "
        "codigo_almoxarifado, descricao) VALUES (1, 1, 'T1')");
    s->execute(
        "INSERT INTO zempo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, "
        "terceiros, "
        "id_entidade_relacionada) VALUES (2, 1, 'T', 2, 51)");
    s->execute(
        "INSERT INTO zempo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, "
        "terceiros, "
        "id_entidade_relacionada) VALUES (3, 1, 'P', 0, 52)");
    s->execute(
        "INSERT INTO zempo_mat.endereco_almoxarifado (id_endereco_almoxarifado, "
        "codigo_almoxarifado, descricao) VALUES (3, 3, 'P1')");
    struct Caso {
        const char* tipoAbate;
        // This is the entity's code, not its id, while the stock refers to the id: code 500 leads
        // to entity 50, whose stock 1 has an address.
        double codigo;
        bool valido;
    } casos[] = {{"T", 500, true}, {"T", 510, false}, {"T", 520, false},
                 {"T", 0, true},   {"P", 520, true},  {"", 510, true}};
    // Type "T" with code 0 passes, as there is no supplier to look up. Other types pass whatever
    // stock the supplier has: 520 fails with "T" but passes with "P".
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipoAbate) + std::to_string(static_cast<int>(c.codigo)));
        EXPECT_EQ(validarOCTerceiro(*s, c.tipoAbate, c.codigo), c.valido);
    }
}

// Two separate facts are read from an order's lots. Slaughter exists when a carcass weighing of
// one of its lots is released for entry; the schedule exists when a lot has a closing date. Order
// 1 starts with neither and order 2 with both.
TEST_F(Verificacoes, SlaughterAndScheduleOfTheOrdersLots) {
    insereOrdem(1, "AP");
    insereOrdem(2, "AP");
    s->execute(
        "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado) VALUES (10, 1)");
    s->execute(
        "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data_fechamento) "
        "VALUES (20, 2, SYSDATE)");
    s->execute(
        "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, "
        "liberado_entrada) VALUES (1, 10, 0)");
    s->execute(
        "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, "
        "liberado_entrada) VALUES (2, 20, 1)");
    EXPECT_FALSE(VerificaExisteAbate(*s, 1));
    EXPECT_TRUE(VerificaExisteAbate(*s, 2));
    // Order 3 has no lots, and is not even stored; the answer is simply no.
    EXPECT_FALSE(VerificaExisteAbate(*s, 3));
    EXPECT_FALSE(VerificaExisteEscalaAbate(*s, 1));
    EXPECT_TRUE(VerificaExisteEscalaAbate(*s, 2));
    // Releasing the weighing that already exists is enough to turn the answer for order 1; no new
    // row is needed.
    s->execute(
        "UPDATE zempo_pec.carcaca_pesagem SET liberado_entrada = 1 WHERE id_carcaca_pesagem = 1");
    EXPECT_TRUE(VerificaExisteAbate(*s, 1));
}

// First the checks are read on rows that still carry the old supplier and property, then the
// update moves them, and the same checks confirm the result. The steps build on one another, so
// their order matters.
TEST_F(Verificacoes, ReceivingsAndInvoicesFollowANewSupplierAndProperty) {
    insereOrdem(1, "AP");
    s->execute(
        "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
        "id_propriedade_rural, "
        "id_entidade_proprietario) VALUES (1, 1, 10, 101)");
    s->execute(
        "INSERT INTO zempo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, "
        "id_ordem_compra_gado, "
        "id_propriedade_rural, id_entidade) VALUES (1, 1, 10, 101)");
    // True here means that the receiving carries exactly the given property and owner. With
    // property 11 instead of 10 the answer is false although the owner still matches.
    EXPECT_TRUE(ValidaNecessidadeAtualizaRecebimento(*s, 1, 10, 101));
    EXPECT_FALSE(ValidaNecessidadeAtualizaRecebimento(*s, 1, 11, 101));
    // The producer's invoice stored above does not count for this check; it turns true only once
    // an entry invoice of the order exists.
    EXPECT_FALSE(ValidaNecessidadeAtualizaNotaFiscal(*s, 1));
    s->execute(
        "INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, "
        "id_ordem_compra_gado) "
        "VALUES (1, 1, 1)");
    EXPECT_TRUE(ValidaNecessidadeAtualizaNotaFiscal(*s, 1));

    EXPECT_FALSE(ValidaSeExistenciaAcerto(*s, 1));
    s->execute(
        "INSERT INTO zempo_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado) VALUES (1, 1, "
        "1)");
    // A cancelled settlement does not count as one. The next row leaves cancelado out and does
    // count.
    EXPECT_FALSE(ValidaSeExistenciaAcerto(*s, 1));
    s->execute("INSERT INTO zempo_pec.acerto (id_acerto, id_ordem_compra_gado) VALUES (2, 1)");
    EXPECT_TRUE(ValidaSeExistenciaAcerto(*s, 1));

    // Moves both kinds of document at once: the receiving and the producer's invoice of order 1 go
    // from property 10 and entity 101 to property 12 and entity 102.
    AtualizaPecuaristaPropriedadeRecebimentos(*s, 1, 12, 102);
    EXPECT_FALSE(ValidaNecessidadeAtualizaRecebimento(*s, 1, 10, 101));
    EXPECT_TRUE(ValidaNecessidadeAtualizaRecebimento(*s, 1, 12, 102));
    // Joins both columns into one value, so a single comparison proves that the invoice changed
    // property and entity together. The table holds just this one row.
    EXPECT_EQ(s->selectValue("SELECT id_propriedade_rural || '/' || id_entidade FROM "
                             "zempo_pec.nota_fiscal_produtor")
                  .asString(),
              "12/102");
}

// Order 7 with two destinations to choose from: 1, which accepts any receiving, and 2, which
// demands that the signature was checked. Tests add receivings with recebimento and then ask
// whether a destination is allowed.
class DocumentacaoAssinatura : public test::ComprasTest {
protected:
    DocumentacaoAssinatura() {
        s->execute(
            "INSERT INTO zempo_pec.destino_abate (id_destino_abate, sigla, "
            "exige_conferencia_assinatura) "
            "VALUES (1, 'MI', 0)");
        s->execute(
            "INSERT INTO zempo_pec.destino_abate (id_destino_abate, sigla, "
            "exige_conferencia_assinatura) "
            "VALUES (2, 'UE', 1)");
        insereOrdem(7, "PE");
    }
    // Adds a receiving of order 7. A null aceita leaves it without a signature check; 0 or 1 first
    // stores a check with the refused or accepted documentation, under the same id as the
    // receiving, so that the receiving can refer to it.
    void recebimento(int id, const Value& aceita) {
        if (!aceita.isNull())
            s->execute(
                "INSERT INTO zempo_pec.recebimento_gado_assinatura "
                "(id_recebimento_gado_assinatura, "
                "documentacao_aceita) VALUES (:id, :a)",
                {{"id", id}, {"a", aceita}});
        s->execute(
            "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
            "id_recebimento_gado_assinatura) VALUES (:id, 7, :assinatura)",
            {{"id", id}, {"assinatura", aceita.isNull() ? Value() : Value(id)}});
    }
};

// The receivings accumulate through the test, so each expectation covers all rows added so far.
// The last argument says whether the destination was changed; when it was not, even a receiving
// without a check is tolerated.
TEST_F(DocumentacaoAssinatura, DestinationsThatDemandTheSignatureCheck) {
    const char* recusa =
        "Atenção! Não é permitido informar a Procedência UE pois a Ordem de Compra 7 possui "
        "Recebimento sem "
        "Conferência de Assinatura ou com a Documentação Recusada.";
    EXPECT_TRUE(ValidaDocumentacaoAssinatura(*s, 7, 2, true));  // no receiving yet
    recebimento(1, Value());                                    // a receiving without a check
    EXPECT_EQ(ValidaDocumentacaoAssinatura(*s, 7, 2, true).mensagem, recusa);
    EXPECT_TRUE(ValidaDocumentacaoAssinatura(*s, 7, 2, false));  // destination unchanged
    EXPECT_TRUE(ValidaDocumentacaoAssinatura(*s, 7, 1, true));   // no check demanded
    recebimento(2, Value(0));
    // A refused documentation does not help: with receivings 1 (no check) and 2 (refused) there is
    // still none accepted.
    EXPECT_FALSE(ValidaDocumentacaoAssinatura(*s, 7, 2, true));
    recebimento(3, Value(1));  // one accepted documentation is enough
    EXPECT_TRUE(ValidaDocumentacaoAssinatura(*s, 7, 2, true));
}

// The same check, taking order, destination and whether it changed from the record itself. The
// only receiving has its documentation refused, so the outcome depends on the destination and on
// the change.
TEST_F(DocumentacaoAssinatura, OnTheRecordBeingPosted) {
    recebimento(1, Value(0));
    db::Query q(*s);
    db::UpdateSql upd;
    // The alias gives the order number the field name that the appended record below fills in.
    q.sql().setText(
        "SELECT ID_ORDEM_COMPRA_GADO \"Número Ordem Compra\", ID_DESTINO_ABATE FROM "
        "ZEMPO_PEC.ORDEM_COMPRA_GADO");
    // With cached updates the edits stay in the query, and the order stored in the database keeps
    // its destination.
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    q.open();
    q.edit();
    EXPECT_TRUE(ValidaDocumentacaoAssinatura(*s, q));  // unchanged
    q.fieldByName("ID_DESTINO_ABATE").setAsInteger(2);
    EXPECT_FALSE(ValidaDocumentacaoAssinatura(*s, q));
    // Drops the changed destination, so the appended record is judged on its own values.
    q.cancel();
    q.append();
    // Reuses number 7 so that the refused receiving is found for the new record too.
    q.fieldByName("Número Ordem Compra").setAsInteger(7);
    q.fieldByName("ID_DESTINO_ABATE").setAsInteger(2);
    EXPECT_FALSE(ValidaDocumentacaoAssinatura(*s, q));  // a new record counts as changed
}

}  // namespace
