/*
 * Builds the world the purchase-order list needs: a connected session, base rows for two
 * companies, and the data module attached through its global. The constructor works in that order
 * because the forms opened later read through the data module, and the destructor takes the module
 * down again. Tests then add orders with insere, open the list and act on it through the planner
 * and the line combo box.
 */
#include "tests/purchasing/support/lista_fixture.h"

#include <cstdlib>

#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/planner.h"
#include "platform/ui/translation.h"

namespace zempo::lista_oc_test {

using db::Value;

ListaOrdemCompraTest::ListaOrdemCompraTest() {
    // Comes first, so that the steps after it already run with isolated settings.
    test::isolateSettings();
    session = database.connect("USUARIO1", "senha1");
    for (const char* sql : {
             "INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (1, 1, "
             "'BARRETOS', 'SP')",
             "INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (101, 101, "
             "'GUAÍRA', 'SP')",
             "INSERT INTO zempo_fin.cep (cep, codigo_cidade) VALUES ('14790-000', 101)",
             "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social, cgc, codigo_cidade, "
             "endereco, telefone, fax) VALUES (1, 'FRIGORIFICO BARRETOS LTDA', '48276153000192', "
             "1, 'RODOVIA SP-326, KM 421', '(17) 3322-4100', '(17) 3322-4101')",
             "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social) VALUES (2, "
             "'FRIGORIFICO ARAGUAINA LTDA')",
             "INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('USUARIO1', "
             "1)",
             "INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('USUARIO1', "
             "2)",
             "INSERT INTO zempo.direito_usuario (usuario, no_insert, no_update, no_delete) "
             "VALUES ('USUARIO1', 0, 0, 0)",
             "INSERT INTO zempo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, "
             "tipo_processo, ativa) VALUES (1, 1, 'ABATE BARRETOS', 'M', 1)",
             "INSERT INTO zempo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, "
             "tipo_processo, ativa) VALUES (2, 1, 'DESOSSA BARRETOS', 'D', 1)",
             "INSERT INTO zempo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, "
             "tipo_processo, ativa) VALUES (3, 2, 'ABATE ARAGUAINA', 'M', 1)",
             "INSERT INTO zempo_fin.indice (codigo_indice, descricao) VALUES (1, 'REAL')",
             "INSERT INTO zempo_pec.parametros (codigo_empresa, aprovacao_ordem_compra, "
             "dias_limite_abate) VALUES (1, 1, 30)",
             "INSERT INTO zempo_pec.parametros (codigo_empresa, aprovacao_ordem_compra, "
             "dias_limite_abate) VALUES (2, 1, 30)",
             "INSERT INTO zempo_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, "
             "codigo_empresa, utiliza_fechamento_previsao) VALUES (1, 1, 1)",
             "INSERT INTO zempo_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, "
             "codigo_empresa, utiliza_fechamento_previsao) VALUES (2, 2, 0)",
             "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, ativa, "
             "tipo_entidade, uf) VALUES (101, 101, 'JOSE CARLOS MENEZES', '31415926590', 1, 'F', "
             "'SP')",
             "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, "
             "tipo_entidade) VALUES (201, 201, 'PAULO HENRIQUE ASSIS', 1, 'F')",
             "INSERT INTO zempo_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade, "
             "descricao) VALUES (5, 5, 'PECUARISTA')",
             "INSERT INTO zempo_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade, "
             "descricao) VALUES (6, 6, 'ASSESSOR PECUARIO')",
             "INSERT INTO zempo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) "
             "VALUES (101, 5)",
             "INSERT INTO zempo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) "
             "VALUES (201, 6)",
             "INSERT INTO zempo_pec.pecuarista (id_pecuarista, id_entidade) VALUES (101, 101)",
             "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, "
             "descricao, cep) VALUES (301, 101, 'FAZENDA SANTA HELENA', '14790-000')",
             "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao) VALUES (1, 'BOI')",
         })
        session->execute(sql);
    // Taken from the database rather than the local clock, so it agrees with the TRUNC(SYSDATE)
    // used by the insert helpers. It counts in days, so adding 10 gives the date ten days ahead.
    hoje = session->selectValue("SELECT TRUNC(SYSDATE) FROM DUAL").asFloat();
    dataModule = std::make_unique<TDataModule_Library>();
    // The global has to be set before a form is made, since the forms find the data module through
    // it.
    DataModule_Library = dataModule.get();
    dataModule->Database1.attach(session.get());
    ui::translator().setLanguage(ui::Portuguese);
}

ListaOrdemCompraTest::~ListaOrdemCompraTest() {
    // Forms held by derived fixtures are already destroyed here. The database is closed while the
    // session still exists, and the global is cleared before the module it points to is freed.
    dataModule->Database1.close();
    DataModule_Library = nullptr;
    dataModule.reset();
}

// The property, adviser, index and head count are fixed to rows of the constructor, so an order
// for another fornecedor still has property 301. The slaughter date is relative to today:
// diasAbate 5 means five days from now, and a negative value a day already past.
void ListaOrdemCompraTest::insere(const Ordem& o) {
    session->execute(
        "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, tipo_registro, "
        "situacao, codigo_empresa, id_linha_producao, data_compra, data_emissao, data_abate, "
        "id_entidade_proprietario, id_propriedade_rural, id_entidade_acessor, codigo_indice, "
        "cabeca) VALUES (:id, 'C', :situacao, :empresa, :linha, TRUNC(SYSDATE), TRUNC(SYSDATE), "
        "TRUNC(SYSDATE) + :dias, :fornecedor, 301, 201, 1, 10)",
        {{"id", o.id},
         {"situacao", o.situacao},
         {"empresa", o.empresa},
         {"linha", o.linha},
         {"dias", o.diasAbate},
         {"fornecedor", o.fornecedor}});
}

// The caller owns the form and must keep the pointer for as long as the list is used.
ui::FormPtr<TF_OrdemCompra> ListaOrdemCompraTest::abreLista() {
    auto f = ui::make<TF_OrdemCompra>();
    test::showForm(*f);
    return f;
}

// Returns null when the planner does not show the order, which lets a test check that an order is
// absent; seleciona turns the same result into a failure.
const ui::PlannerItem* ListaOrdemCompraTest::item(TF_OrdemCompra& f, int ordem) {
    for (const ui::PlannerItem& it : f.DBPlanner2->items())
        if (it.key.asInteger() == ordem) return &it;
    return nullptr;
}

void ListaOrdemCompraTest::seleciona(TF_OrdemCompra& f, int ordem) {
    const ui::PlannerItem* it = item(f, ordem);
    ASSERT_NE(it, nullptr) << "order " << ordem << " is not in the planner";
    f.DBPlanner2->selectItem(it);
}

void ListaOrdemCompraTest::escolheLinha(TF_OrdemCompra& f, int linha) {
    db::Query& linhas = *f.Q_Empresa;
    int indice = -1;
    for (int r = 0; r < linhas.rowCount(); ++r)
        if (linhas.valueAt(r, linhas.fieldByName("ID_LINHA_PRODUCAO")).asInteger() == linha)
            indice = r;
    ASSERT_GE(indice, 0) << "line " << linha << " is not offered";
    f.DBLookupComboBox1->showPopup();
    f.DBLookupComboBox1->hidePopup();
    // Qt sends activated only for a choice made by the user, so the signal is emitted by hand to
    // run the handlers connected to it.
    emit f.DBLookupComboBox1->activated(indice);
    test::settle();
}

// Like linhas of the settlement fixture, it reads one selected value and not a row count, but it
// takes no binds.
int64_t ListaOrdemCompraTest::conta(const std::string& sql) {
    return session->selectValue(sql).asInteger();
}

}  // namespace zempo::lista_oc_test
