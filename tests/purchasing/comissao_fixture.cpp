/*
 * Prepares commission and rancher data directly in the tables and drives an advisor change on an
 * open order. The constructor adds the shared entities; a test then creates a commission type
 * before giving it to an advisor or adding species rates, since both refer to its id. These
 * settings have to be stored before the commission rules run. trocaAssessor works on the open
 * dataset instead, while aliquotaGravada reads what has reached the database.
 */
#include "tests/purchasing/comissao_fixture.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

namespace zempo::lista_oc_test {

ComissaoTest::ComissaoTest() {
    insereEspecieVaca();
    // The statements run in the order listed, each entity before the relation and rancher rows
    // that refer to it. Rancher 101 already exists, so it is updated to a person ('F') to contrast
    // with company 102 ('J').
    for (const char* sql : {
             "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, "
             "tipo_entidade) VALUES (202, 202, 'MARCOS VINICIUS PRADO', 1, 'F')",
             "INSERT INTO zempo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) "
             "VALUES (202, 6)",
             "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, ativa, "
             "tipo_entidade) VALUES (102, 102, 'AGROPECUARIA BOA VISTA LTDA', '12345678000190', "
             "1, 'J')",
             "INSERT INTO zempo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) "
             "VALUES (102, 5)",
             "INSERT INTO zempo_pec.pecuarista (id_pecuarista, id_entidade, tipo_pessoa) "
             "VALUES (102, 102, 'J')",
             "UPDATE zempo_pec.pecuarista SET tipo_pessoa = 'F' WHERE id_entidade = 101",
             "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, "
             "tipo_entidade) VALUES (103, 103, 'ANTONIO RIBEIRO', 1, 'F')",
             "INSERT INTO zempo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) "
             "VALUES (103, 5)",
         })
        executa(sql);
}

void ComissaoTest::tipoComissao(int tipo, const char* metodo, const char* tipoValor,
                                int alteraAliquota) {
    // The description is built from the id, so type 3 becomes 'TIPO 3'.
    executa(
        "INSERT INTO zempo_pec.tipo_comissao (id_tipo_comissao, descricao, metodo_calculo, "
        "tipo_valor_percentual, alterar_aliquota_negociacao) VALUES (:t, 'TIPO ' || :t, :m, :v, "
        ":a)",
        {{"t", tipo}, {"m", metodo}, {"v", tipoValor}, {"a", alteraAliquota}});
}

void ComissaoTest::assessor(int entidade, int tipo) {
    executa(
        "INSERT INTO zempo_pec.assessor_pecuario (id_entidade, id_tipo_comissao) VALUES (:e, :t)",
        {{"e", entidade}, {"t", tipo}});
}

void ComissaoTest::aliquotaEspecie(int tipo, int especie, double aliquota) {
    executa(
        "INSERT INTO zempo_pec.tipo_comissao_especie (id_tipo_comissao, id_especie_gado, "
        "aliquota_comissao) VALUES (:t, :e, :a)",
        {{"t", tipo}, {"e", especie}, {"a", aliquota}});
}

void ComissaoTest::emModificacao(int ordem) {
    executa(
        "UPDATE zempo_pec.ordem_compra_gado SET situacao = 'FE', id_modifica_oc = 1 "
        "WHERE id_ordem_compra_gado = :o",
        {{"o", ordem}});
}

db::Value ComissaoTest::aliquotaGravada(int item) {
    return valor(
        "SELECT aliquota_comissao FROM zempo_pec.item_ordem_compra_gado "
        "WHERE id_item_ordem_compra_gado = :i",
        {{"i", item}});
}

void ComissaoTest::trocaAssessor(TF_OrdemCompraDetalhe& d, const db::Value& codigo) {
    db::Query& ordem = *d.MainTable;
    // Leaving the edit with the code it shows changes nothing in the record.
    if (ordem.fieldByName("Código Assessor").asString() != codigo.asString()) {
        ordem.fieldByName("Código Assessor").setValue(codigo);
        ordem.fieldByName("ID_ENTIDADE_ACESSOR").setValue(codigo);
    }
    // The rules run even when the code is unchanged, as they would on leaving the edit.
    ui::guard([&] { d.AtualizaComissaoItens(); });
}

void ComissaoTest::descartaAoFechar() {
    // Call this before the detail closes, because the answer must be waiting when the question
    // appears.
    messages.answerWhen("Dados alterados", ui::MessageButton::No);
}

}  // namespace zempo::lista_oc_test
