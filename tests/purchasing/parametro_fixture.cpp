/*
 * Builds a seeded purchasing database and the global objects the parameter screens rely on, then
 * drives those screens from test code. The constructor fills the database through one session,
 * attaches the data module to it and publishes the module and the search dialog through global
 * pointers; the destructor undoes this in reverse. Tests open the list, reach the detail form
 * through a callback registered before the action that shows it, and then read the stored rows
 * back with plain SQL. Those reads use the same session as the screens, so they don't by
 * themselves prove that a save was committed.
 */
#include "tests/purchasing/parametro_fixture.h"

#include <QAbstractButton>
#include <cstdlib>

#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/translation.h"
#include "tests/purchasing/support/pesquisa_fixture.h"

namespace zempo::parametro_test {

namespace {
// Run in order, with companies, title species, payment forms and the other looked-up rows placed
// before the parameter rows that name their ids. Inserts without a column list depend on the
// table's column order and count, so a schema change there must be matched here. Company 2's
// parameter row names only a few columns; the rest take their defaults.
const char* const kDados[] = {
    "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'FRIGORIFICO BOI "
    "DOURADO LTDA')",
    "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'FRIGORIFICO "
    "BARRETOS LTDA')",
    "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'ARAGUAINA CARNES "
    "S.A.')",
    "INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('USUARIO1', 1)",
    "INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('USUARIO1', 3)",
    "INSERT INTO zempo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) "
    "VALUES (1, 'DUP', 'DUPLICATA')",
    "INSERT INTO zempo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) "
    "VALUES (2, 'NFP', 'NOTA FISCAL DE PRODUTOR')",
    "INSERT INTO zempo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) VALUES (1, "
    "'A VISTA', 0)",
    "INSERT INTO zempo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) VALUES (2, "
    "'30 DIAS', 30)",
    "INSERT INTO zempo_mat.natureza_operacao VALUES (1101, 'COMPRA PARA INDUSTRIALIZACAO')",
    "INSERT INTO zempo_mat.natureza_operacao VALUES (1352, 'AQUISICAO DE SERVICO DE TRANSPORTE')",
    "INSERT INTO zempo_mat.categoria_nota_entrada VALUES (1, 'CONHECIMENTO DE FRETE', 1)",
    "INSERT INTO zempo_mat.categoria_nota_entrada VALUES (3, 'FRETE ANTIGO', 0)",
    "INSERT INTO zempo.auto_texto (id_auto_texto, nome, id_processo_notificacao) VALUES (1, "
    "'AVISO DE PROPRIEDADE BLOQUEADA', 8)",
    "INSERT INTO zempo.auto_texto (id_auto_texto, nome, id_processo_notificacao) VALUES (2, "
    "'ACEITE DE MERCADO FUTURO', 2)",
    "INSERT INTO zempo_mat.integracao_api (id_integracao_api, nome, url) VALUES (1, 'NICE "
    "PLANET', 'https://api.example.test')",
    "INSERT INTO zempo_mat.integracao_api (id_integracao_api, nome, url) VALUES (2, "
    "'MONITORAMENTO RESERVA', NULL)",
    "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, ativo, "
    "manter_preco_negociado) VALUES (1, 'BOI', 1, 0)",
    "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, ativo, "
    "manter_preco_negociado) VALUES (2, 'VACA', 1, 0)",
    "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, ativo, "
    "manter_preco_negociado) VALUES (5, 'TOURO', 1, 1)",
    "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, ativo, "
    "manter_preco_negociado) VALUES (6, 'BUFALO', 0, 0)",
    "INSERT INTO zempo_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, "
    "codigo_empresa, sequencial_especie_titulo, natureza_operacao_ct, categoria_entrada_ct, "
    "unidade_compra, visualiza_compra_transferencia, utiliza_liberacao_preco, programa_bonus, "
    "valida_cadast_ambiental_rural, informar_comprador_oc, controle_desconto, "
    "conta_bancaria_favorecido, utiliza_fechamento_previsao, visualiza_negociacao_peso_vivo, "
    "segmentar_acerto_vivo_destino, negociacao_peso_vivo_lote, acerto_por_idade_animal, "
    "workflow_tabela_preco, informar_guia_recolhimento, validar_cota_oc, "
    "cota_abate_data_digitacao, validar_cota_metodo, aprovacao_preco_acima_wf, "
    "preco_tabela_especie_dif_oc, utiliza_integracao_niceplanet, niceplanet_id_api, "
    "niceplanet_codigo_unidade, id_auto_texto_propriedade, email_dest_bloq_propriedade, "
    "exibicao_assessor_recebimento, aceite_negociacao_futura, url_criptografia_aceite_oc, "
    "url_processo_web_aceite_oc, id_auto_texto_aceite_oc, termo_de_aceite) VALUES (1, 1, 1, "
    "1352, 1, 'A', 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, NULL, 2, 0, 'G', 1, 1, 1, 1, 'U-77', "
    "1, 'compras@boidourado.com.br', 'R', 1, 'https://aceite.example.test/cripto', "
    "'https://aceite.example.test', 2, 'Aceito a negociação.')",
    "INSERT INTO zempo_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, "
    "codigo_empresa, sequencial_especie_titulo, categoria_entrada_ct, unidade_compra) VALUES (2, "
    "2, 1, 1, 'KG')",
    "INSERT INTO zempo_pec.parametro_forma_pagamento VALUES (1, 1, 1, 60, 1)",
    "INSERT INTO zempo_pec.parametro_forma_pagamento VALUES (2, 1, 2, 40, 1)",
};
}  // namespace

ParametroTest::ParametroTest() {
    // Comes first, so that the session, data module and dialog are all created after the settings
    // are isolated.
    test::isolateSettings();
    session = database.connect("USUARIO1", "senha1");
    for (const char* l : kDados) session->execute(l);
    session->setRights(0, 0, 0);
    session->setCompany(3);
    dataModule = std::make_unique<TDataModule_Library>();
    // The global is a plain pointer that owns nothing; the fixture's dataModule member keeps the
    // object alive. It is set before the search dialog is made, so code that runs during the
    // dialog's creation already finds the module.
    DataModule_Library = dataModule.get();
    dataModule->Database1.attach(session.get());
    ui::translator().setLanguage(ui::Portuguese);
    pesquisa = ui::make<TF_PesquisaGlobal5>();
    F_PesquisaGlobal5 = pesquisa.get();
}

ParametroTest::~ParametroTest() {
    // Each global is cleared before its object is destroyed, so nothing can reach a dead form or
    // module through it. The dialog goes before the module, and the module lets go of the session
    // before the session member itself is destroyed after this body.
    F_PesquisaGlobal5 = nullptr;
    pesquisa.reset();
    dataModule->Database1.close();
    DataModule_Library = nullptr;
    dataModule.reset();
}

ui::FormPtr<TF_Parametro> ParametroTest::abreLista() {
    auto lista = ui::make<TF_Parametro>();
    test::showForm(*lista);
    return lista;
}

void ParametroTest::naDetalhe(TF_Parametro& lista, const QString& botao,
                              const std::function<void(TF_ParametroDetalhe&)>& fn) {
    // A failed click doesn't stop the test here: it is reported with the button's name, and the
    // other overload then also reports that no detail form was shown.
    naDetalhe([&] { EXPECT_TRUE(test::clickButton(&lista, botao)) << botao.toStdString(); }, fn);
}

void ParametroTest::naDetalhe(const std::function<void()>& acao,
                              const std::function<void(TF_ParametroDetalhe&)>& fn) {
    bool mostrado = false;
    // Registered before acao runs, because a modal form holds up the action that opened it and fn
    // has to act during that time.
    modal.next([&](ui::Form& f) {
        // Set before the type check, so a wrong form is reported as such and not as a form that
        // never appeared.
        mostrado = true;
        auto* detalhe = dynamic_cast<TF_ParametroDetalhe*>(&f);
        // The assertion leaves only this callback: fn is skipped, but acao and the checks after it
        // still run.
        ASSERT_NE(detalhe, nullptr) << f.objectName().toStdString();
        EXPECT_EQ(detalhe, F_ParametroDetalhe);
        fn(*detalhe);
    });
    acao();
    EXPECT_TRUE(mostrado) << "the detail form was not shown";
    // The global must be null again once the action returns, so fn must not keep pointers to the
    // form or its controls for later use.
    EXPECT_EQ(F_ParametroDetalhe, nullptr) << "the detail form outlived its action";
}

void ParametroTest::posiciona(TF_Parametro& lista, int empresa) {
    // A fatal failure here returns from this helper only; the calling test goes on with the cursor
    // not on the wanted row.
    ASSERT_TRUE(lista.MainTable->locate("Código", db::Value(empresa)));
}

void ParametroTest::escolheNaPesquisa(const db::Value& valor,
                                      std::vector<std::string>* oferecidos) {
    // Call this before the action that opens the search. A vector passed as oferecidos must stay
    // alive until that dialog has closed.
    test::EscolheNaPesquisa5(modal, valor, oferecidos);
}

db::Value ParametroTest::gravado(int empresa, const std::string& coluna) {
    // The column is joined into the statement because a column name can't be a bound parameter;
    // the company is bound. For example, company 1 with "niceplanet_codigo_unidade" reads "U-77"
    // from the seeded data.
    return session->selectValue("SELECT " + coluna +
                                    " FROM zempo_pec.parametro_ordem_compra_gado WHERE "
                                    "codigo_empresa = :empresa",
                                {{"empresa", empresa}});
}

std::vector<std::string> ParametroTest::modelo(double idParametro) {
    db::Query q(*session);
    // Ordering by the row's own key keeps the result stable for comparison with a whole vector.
    // The seeded parameter 1 gives two entries, form 1 with 60 and then form 2 with 40; a
    // parameter without template rows gives an empty vector.
    q.sql().setText(
        "SELECT codigo_forma_pagamento || ':' || porcentagem FROM "
        "zempo_pec.parametro_forma_pagamento WHERE id_parametro_ordem_compra_gado = :id ORDER BY "
        "id_parametro_forma_pagamento");
    q.paramByName("id").setValue(db::Value(idParametro));
    q.open();
    std::vector<std::string> out;
    for (q.first(); !q.eof(); q.next()) out.push_back(q.field(0).asString());
    return out;
}

std::vector<std::string> ParametroTest::especiesExcecao() {
    db::Query q(*session);
    // Inactive species are not filtered out. The seeded data gives the single entry "5".
    q.sql().setText(
        "SELECT id_especie_gado FROM zempo_pec.especie_gado WHERE manter_preco_negociado = 1 "
        "ORDER BY id_especie_gado");
    q.open();
    std::vector<std::string> out;
    for (q.first(); !q.eof(); q.next()) out.push_back(q.field(0).asString());
    return out;
}

bool ParametroTest::clica(QAbstractButton* b) {
    // The checks run left to right, so focus moves only to a button that is visible and enabled.
    // Taking the focus first matters because click() alone would not move it, and the control
    // being left would not see its focus-out event.
    if (!b->isVisible() || !b->isEnabled() || !test::focusOn(b)) return false;
    b->click();
    test::settle();
    // True means the click was delivered, not that the checked state changed; a handler may have
    // put it back.
    return true;
}

bool ParametroTest::executa(const std::function<void()>& fn) {
    return ui::guard(fn);
}

}  // namespace zempo::parametro_test
