/*
 * Fills the database with the parties, properties, price lists and other rows that the order
 * header's lookups read, and makes the two search dialogs available through their global pointers.
 * A test first arms a choice with one of the escolhe methods, then triggers the search, since the
 * choice is made while the dialog is open. It then compares the record on screen with what is
 * stored and leaves through descarta, which drops the changes before closing.
 */
#include "tests/purchasing/fornecedor_fixture.h"

#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "tests/purchasing/support/pesquisa_fixture.h"
#include "tests/support/ui/uitest.h"

namespace zempo::lista_oc_test {

namespace {
// Run from top to bottom, one statement at a time, so a row stands after the rows it refers to:
// city, then postal code, then property; entity, then rancher or employee. Block dates count back
// from today, so property 302 is blocked 10 days ago and released 2 days ago whenever the tests
// run.
const char* const kDados[] = {
    "INSERT INTO zempo.config_zempo (id_config_zempo, moeda_nacional, moeda_estrangeira1) "
    "VALUES (1, 1, 2)",
    "INSERT INTO zempo_fin.indice (codigo_indice, descricao) VALUES (2, 'DOLAR')",
    "INSERT INTO zempo_fin.indice (codigo_indice, descricao) VALUES (3, 'EURO')",
    "INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (201, 201, "
    "'ARAGUAÍNA', 'TO')",
    "INSERT INTO zempo_fin.cep (cep, codigo_cidade) VALUES ('77800-000', 201)",
    // Ranchers and advisors besides the list's.
    "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, tipo_entidade) "
    "VALUES (102, 102, 'MARIA APARECIDA LIMA', 0, 'F')",
    "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, tipo_entidade) "
    "VALUES (103, 103, 'JOAO BATISTA ROCHA', 1, 'F')",
    "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, tipo_entidade) "
    "VALUES (104, 104, 'FAZENDAS REUNIDAS SA', 1, 'J')",
    "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, tipo_entidade) "
    "VALUES (202, 202, 'ROBERTO DIAS', 0, 'F')",
    "INSERT INTO zempo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) VALUES (102, "
    "5)",
    "INSERT INTO zempo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) VALUES (104, "
    "5)",
    "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, tipo_entidade) "
    "VALUES (203, 203, 'MARCOS ANTONIO SILVA', 1, 'F')",
    "INSERT INTO zempo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) VALUES (202, "
    "6)",
    "INSERT INTO zempo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) VALUES (203, "
    "6)",
    "INSERT INTO zempo_pec.pecuarista (id_pecuarista, id_entidade, previdencia_contribuicao) "
    "VALUES (102, 102, 'S')",
    "INSERT INTO zempo_pec.pecuarista (id_pecuarista, id_entidade, previdencia_contribuicao) "
    "VALUES (104, 104, 'I')",
    // Properties.
    "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep, "
    "numero_car, latitude, longitude, roteiro) VALUES (302, 101, 'FAZENDA BOA VISTA', "
    "'77800-000', 'TO-1702109-AB12', '-7.19', '-48.20', 'BR-153 KM 112, ENTRADA A DIREITA')",
    "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep) "
    "VALUES (303, 101, 'FAZENDA CERCADA', '14790-000')",
    "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep) "
    "VALUES (304, 101, 'FAZENDA LIBERADA', '14790-000')",
    "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep) "
    "VALUES (305, 102, 'SITIO DA MARIA', '14790-000')",
    "INSERT INTO zempo_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, "
    "distancia_terra, distancia_asfalto) VALUES (302, 1, 42, 310)",
    "INSERT INTO zempo_pec.historico_bloqueio_propriedade (id_historico_bloqueio_propried, "
    "id_propriedade_rural, data, tipo, motivo) VALUES (1, 302, TRUNC(SYSDATE) - 10, 'B', "
    "'CADASTRO VENCIDO')",
    "INSERT INTO zempo_pec.historico_bloqueio_propriedade (id_historico_bloqueio_propried, "
    "id_propriedade_rural, data, tipo, motivo) VALUES (2, 302, TRUNC(SYSDATE) - 2, 'D', "
    "'CADASTRO RENOVADO')",
    "INSERT INTO zempo_pec.historico_bloqueio_propriedade (id_historico_bloqueio_propried, "
    "id_propriedade_rural, data, tipo, motivo) VALUES (3, 303, TRUNC(SYSDATE) - 1, 'B', "
    "'EMBARGO AMBIENTAL')",
    "INSERT INTO zempo_pec.historico_bloqueio_propriedade (id_historico_bloqueio_propried, "
    "id_propriedade_rural, data, tipo, situacao_aprovacao, motivo) VALUES (4, 304, "
    "TRUNC(SYSDATE) - 1, 'B', 'A', 'EMBARGO SUSPENSO')",
    // The state price lists.
    "INSERT INTO zempo_pec.pauta_compra_gado (id_pauta_compra_gado, uf, id_especie_gado, valor) "
    "VALUES (1, 'SP', 1, 300)",
    "INSERT INTO zempo_pec.pauta_compra_gado (id_pauta_compra_gado, uf, id_especie_gado, valor) "
    "VALUES (2, 'SP', 2, 280)",
    "INSERT INTO zempo_pec.pauta_compra_gado (id_pauta_compra_gado, uf, id_especie_gado, valor) "
    "VALUES (3, 'TO', 1, 250)",
    // Origins, carrier, employees.
    "INSERT INTO zempo_pec.destino_abate (id_destino_abate, sigla, descricao, rastreado, "
    "exige_conferencia_assinatura, tipo_destino, ativo) VALUES (1, 'RAS', 'RASTREADO SISBOV', 1, "
    "1, 'P', 1)",
    "INSERT INTO zempo_pec.destino_abate (id_destino_abate, sigla, descricao, rastreado, "
    "exige_conferencia_assinatura, tipo_destino, ativo) VALUES (2, 'INA', 'DESATIVADO', 0, 0, "
    "'P', 0)",
    "INSERT INTO zempo_pec.destino_abate (id_destino_abate, sigla, descricao, rastreado, "
    "exige_conferencia_assinatura, tipo_destino, ativo) VALUES (3, 'LIV', 'LIVRE', 0, 0, 'P', 1)",
    "INSERT INTO zempo_ven.transportadora (sequencial_transportadora, razao_social) VALUES (1, "
    "'TRANSPORTES RAPIDO LTDA')",
    "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES (7, "
    "'CARLOS EDUARDO PRADO', 103)",
    "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES (8, "
    "'MARIA APARECIDA LIMA', 102)",
    "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, id_entidade, data_demissao) "
    "VALUES (9, 'CARLOS DEMITIDO', 103, TRUNC(SYSDATE) - 30)",
};
}  // namespace

FornecedorTest::FornecedorTest() {
    // Species 2 comes first because the second price-list row in kDados refers to it.
    insereEspecieVaca();
    for (const char* sql : kDados) executa(sql);
    pesquisa5 = ui::make<TF_PesquisaGlobal5>();
    // The globals only borrow the dialogs; the fixture's members own them.
    F_PesquisaGlobal5 = pesquisa5.get();
    pesquisaAntiga = ui::make<TF_PesquisaGlobal>();
    F_PesquisaGlobal = pesquisaAntiga.get();
}

// Ends a test that has left the header half filled. The steps depend on their order: handlers,
// edit, pending updates, then the button.
void FornecedorTest::descarta(TF_OrdemCompraDetalhe& d) {
    // Closing or cancelling can move the focus, and an exit handler still attached would then
    // check a field the test has left incomplete.
    for (ui::DBEdit* e : {d.DBEdit1, d.DBEdit2, d.DBEdit3, d.DBEdit7, d.DBEdit4, d.DBEdit6,
                          d.DBEDT_ResponsavelAbate, d.DBEdt_Procedencia})
        e->onExit = nullptr;
    // Cancelling the edit comes before dropping the updates already posted to the cache; each is
    // done only when there is something to drop.
    if (d.MainTable->isEditing()) d.MainTable->cancel();
    if (d.MainTable->updatesPending()) d.MainTable->cancelUpdates();
    EXPECT_TRUE(test::clickButton(&d, "B_Sair"));
}

// The body runs before the members are destroyed, so the globals are cleared while the dialogs
// still exist and never point to freed forms.
FornecedorTest::~FornecedorTest() {
    F_PesquisaGlobal5 = nullptr;
    F_PesquisaGlobal = nullptr;
}

// The exit handler runs through a real change of focus. False can also mean that the typing itself
// failed, not only that the field held the focus.
bool FornecedorTest::digitaESai(TF_OrdemCompraDetalhe& d, ui::DBEdit* edit, const QString& texto) {
    if (!test::typeInto(edit, texto)) return false;
    // Empty text has no character to type, so a Backspace does the clearing.
    if (texto.isEmpty()) test::pressKey(Qt::Key_Backspace);
    return test::focusOn(d.AdrockDBDateTimeEdit1);
}

// Call it before the action that opens the search; oferecidos is filled when the dialog is shown,
// so it must live until then.
void FornecedorTest::escolheNaPesquisa(const db::Value& valor,
                                       std::vector<std::string>* oferecidos) {
    test::EscolheNaPesquisa5(modal, valor, oferecidos);
}

// coluna counts from 1, while the query's fields count from 0: column 1 is field(0). The value has
// to be among the listed rows, or the assertion ends the handler before B_OK is pressed.
void FornecedorTest::escolheNaPesquisaAntiga(const db::Value& valor, int coluna) {
    // Both arguments are copied, since the handler runs after this method has returned.
    modal.next([valor, coluna](ui::Form& f) {
        auto* d = dynamic_cast<TF_PesquisaGlobal*>(&f);
        ASSERT_NE(d, nullptr) << f.objectName().toStdString();
        db::Query& q = *d->Query;
        ASSERT_TRUE(q.locate(q.field(coluna - 1).fieldName(), valor)) << valor.asString();
        EXPECT_TRUE(test::clickButton(d, "B_OK"));
    });
}

// Reads the record and not the edit control, so it shows what a lookup has written into the order,
// saved or not.
std::string FornecedorTest::texto(TF_OrdemCompraDetalhe& d, const char* nome) {
    return d.MainTable->fieldByName(nome).asString();
}

// Reads the stored item by SQL, past the screen's own data; compare it with pautaNaTela to tell a
// saved value from one only displayed.
db::Value FornecedorTest::pautaGravada(int item) {
    return valor(
        "SELECT valor_pauta FROM zempo_pec.item_ordem_compra_gado "
        "WHERE id_item_ordem_compra_gado = :item",
        {{"item", item}});
}

// Looks in the rows the items query already holds and does not run it again. The column is found
// by its alias, "Valor Pauta", with the space.
db::Value FornecedorTest::pautaNaTela(TF_OrdemCompraDetalhe& d, int item) {
    db::Query& itens = *d.Q_Item_Ordem_Compra_Gado;
    return itens.lookup("ID_ITEM_ORDEM_COMPRA_GADO", {db::Value(item)}, "Valor Pauta");
}

}  // namespace zempo::lista_oc_test
