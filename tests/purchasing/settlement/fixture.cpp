/*
 * Adds the rows that settlement and payee-account tests share to the order-detail fixture, then
 * drives the screens through their buttons. A handler is queued with modal.next first, and the
 * click that opens the dialog comes second, because the click returns only once the dialog has
 * closed. Helpers nest the same way: inside the handler of one dialog a test queues the next
 * handler and clicks again. The global search form and the order detail are reached through global
 * pointers, so both must be set while a test uses them.
 */
#include "tests/purchasing/settlement/fixture.h"

#include <sqlite3.h>

#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/pages.h"
#include "tests/support/ui/uitest.h"

namespace zempo::acerto_test {

using db::Value;
using test::clickButton;

// The base constructors have already connected the session and written company 1 and entity 101.
// That is why the two parameter rows are changed with UPDATE: they exist by now, and the new
// columns are filled in on them. Without the base rows these updates would match nothing and
// report no error.
AcertoTest::AcertoTest() {
    for (const char* sql : {
             "INSERT INTO zempo.config_zempo (id_config_zempo, ativa_log_auditoria, "
             "mascara_cnpj, mascara_cpf, empenho_a_vista, empenho_a_prazo, grupo_empenho) "
             "VALUES (1, 1, '99.999.999/9999-99;0;_', '999.999.999-99;0;_', 4111, 4112, 1)",
             "UPDATE zempo_pec.parametros SET empenho_transferencia = 4113 WHERE codigo_empresa "
             "= 1",
             "UPDATE zempo_pec.parametro_ordem_compra_gado SET conta_bancaria_favorecido = 1 "
             "WHERE codigo_empresa = 1",
             "INSERT INTO zempo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) "
             "VALUES (4111, 'COMPRA À VISTA', 1)",
             "INSERT INTO zempo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) "
             "VALUES (4112, 'COMPRA A PRAZO', 1)",
             "INSERT INTO zempo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) "
             "VALUES (4113, 'TRANSFERÊNCIA', 1)",
             "INSERT INTO zempo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, "
             "ativo) VALUES (4114, 'DESATIVADO', 1, 0)",
             "INSERT INTO zempo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, "
             "tipo_empenho_financeiro) VALUES (4115, 'NÃO FINANCEIRO', 1, 0)",
             "INSERT INTO zempo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) "
             "VALUES (4201, 'OUTRO GRUPO', 2)",
             "INSERT INTO zempo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) "
             "VALUES (1, 'À VISTA', 0)",
             "INSERT INTO zempo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) "
             "VALUES (2, '10 DIAS', 10)",
             "INSERT INTO zempo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) "
             "VALUES (3, '11 DIAS', 11)",
             "INSERT INTO zempo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) "
             "VALUES (4, 'SEM DIAS', NULL)",
             "INSERT INTO zempo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) "
             "VALUES (99, 'DATA INFORMADA', 0)",
             "INSERT INTO zempo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, "
             "descricao) VALUES (1, 'DUP', 'DUPLICATA')",
             "INSERT INTO zempo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, "
             "descricao) VALUES (3, 'ADT', 'ADIANTAMENTO')",
             "INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (1, 'BANCO DO BRASIL S.A.')",
             "INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (237, 'BANCO BRADESCO S.A.')",
             "INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (341, 'ITAÚ UNIBANCO S.A.')",
             "INSERT INTO zempo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc, "
             "situacao, tipo_pessoa, codigo_banco, codigo_agencia, digito_agencia, "
             "conta_corrente_fornecedor, digito_conta_corrente, tipo_conta) VALUES (101, 101, "
             "'JOSE CARLOS MENEZES', '31415926590', 'A', 'F', 1, '0295', '6', '12345', '9', 1)",
         })
        executa(sql);
    // The fixture owns the form, and the global is only a plain pointer to it.
    pesquisa5 = ui::make<TF_PesquisaGlobal5>();
    F_PesquisaGlobal5 = pesquisa5.get();
}

AcertoTest::~AcertoTest() {
    // The body of a destructor runs before members are destroyed, so the global is cleared while
    // pesquisa5 still exists. The base destructor, which detaches the data module, runs after the
    // form is gone.
    F_PesquisaGlobal5 = nullptr;
}

// Only the bound columns vary; the funrural amount is always 150 at a rate of 1.5. The defaults
// agree with that: 1.5% of 10000 is 150, and 10000 - 150 gives the net 9850. Nothing is
// recalculated, so a test that passes another bruto must pass a matching liquido too.
void AcertoTest::insereAcertoCalculado(const Acerto& a) {
    executa(
        "INSERT INTO zempo_pec.acerto (id_acerto, id_ordem_compra_gado, data, usuario, "
        "id_propriedade_rural, sequencial_nota_entrada, valor_bruto, icms_origem, "
        "aliquota_funrural, valor_adiantamento, valor_funrural, valor_liquido, valor_despesas, "
        "encerrado, situacao_acerto, cancelado) VALUES (:id, :ordem, TRUNC(SYSDATE), 'USUARIO1', "
        "301, :nota, :bruto, 1200, 1.5, 0, 150, :liquido, 0, 0, :situacao, 0)",
        {{"id", a.id},
         {"ordem", a.ordem},
         {"nota", a.nota},
         {"bruto", a.bruto},
         {"liquido", a.liquido},
         {"situacao", a.situacao}});
    // The lot is linked through its own table, so a Null lote writes no link row, whereas a Null
    // nota is stored as Null in the settlement itself.
    if (!a.lote.isNull())
        executa("INSERT INTO zempo_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (:a, :l)",
                {{"a", a.id}, {"l", a.lote}});
}

// The check digits are fixed at 1 and 2, so the defaults give agency 1234-1 and account 56789-2 at
// bank 237. digitaConta types 3 and 4 instead, which keeps a typed account distinct from a
// registered one even with equal numbers.
void AcertoTest::insereConta(const Conta& c) {
    executa(
        "INSERT INTO zempo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, "
        "codigo_banco, agencia, digito_agencia, conta, digito_conta, nome, ativa, tipo, "
        "tipo_conta, tipo_pessoa_favorecido, cnpj_cpf_favorecido) VALUES (:id, :entidade, "
        ":banco, :agencia, '1', :conta, '2', :nome, :ativa, 'COMPRA', 1, :pessoa, :cnpj)",
        {{"id", c.id},
         {"entidade", c.entidade},
         {"banco", c.banco},
         {"agencia", c.agencia},
         {"conta", c.conta},
         {"nome", c.nome},
         {"ativa", c.ativa},
         {"pessoa", c.pessoa},
         {"cnpj", c.cnpj}});
}

// Reads the single value the query selects, not the number of rows it returns, so the SQL has to
// be a COUNT or another integer expression.
int64_t AcertoTest::linhas(const std::string& sql, const db::Binds& binds) {
    return valor(sql, binds).asInteger();
}

// ---------------------------------------------------------------- settlement screens

ui::FormPtr<TF_Acerto> AcertoTest::abreAcertos(int ordem) {
    auto f = ui::make<TF_Acerto>();
    // Set before the form is shown, so that whatever runs on showing already sees the order.
    f->FIdOrdemCompraGado = ordem;
    test::showForm(*f);
    return f;
}

void AcertoTest::noDetalhe(TF_Acerto& lista, int acerto,
                           const std::function<void(TF_AcertoDetalhe&)>& acao) {
    // A failed ASSERT leaves only this helper, and the test goes on. Stopping here keeps B_Altera
    // from opening whichever settlement the cursor happened to be on.
    ASSERT_TRUE(lista.MainTable->locate("ID_ACERTO", Value(acerto))) << acerto;
    bool mostrado = false;
    // The captures by reference hold because the handler runs during the click on B_Altera below,
    // while this call's locals are still alive.
    modal.next([&](ui::Form& f) {
        auto* d = dynamic_cast<TF_AcertoDetalhe*>(&f);
        ASSERT_NE(d, nullptr) << f.objectName().toStdString();
        mostrado = true;
        acao(*d);
        // The action may have closed the detail itself, and then there is no button left to press.
        if (d->isVisible()) {
            // What the action left unsaved is dropped without the question.
            if (d->MainTable->isEditing()) d->MainTable->cancel();
            EXPECT_TRUE(clickButton(d, "B_Sair"));
        }
    });
    EXPECT_TRUE(clickButton(&lista, "B_Altera"));
    EXPECT_TRUE(mostrado) << "the settlement detail was not shown";
}

// Only queues the handler and returns before any dialog exists, hence the copy of acao. Variables
// that acao itself captures by reference must still be alive when the dialog opens.
void AcertoTest::noItem(const std::function<void(TF_AcertoDetalheItem&, db::Query&)>& acao) {
    modal.next([acao](ui::Form& f) {
        auto* item = dynamic_cast<TF_AcertoDetalheItem*>(&f);
        ASSERT_NE(item, nullptr) << f.objectName().toStdString();
        ASSERT_NE(item->MainTable, nullptr);
        acao(*item, *item->MainTable);
    });
}

void AcertoTest::novoItem(TF_AcertoDetalhe& d,
                          const std::function<void(TF_AcertoDetalheItem&, db::Query&)>& acao) {
    noItem([&](TF_AcertoDetalheItem& f, db::Query& q) {
        acao(f, q);
        if (f.isVisible()) {
            // A row still being edited is cancelled before leaving, so the new payment form is not
            // kept.
            if (q.isEditing()) q.cancel();
            EXPECT_TRUE(clickButton(&f, "B_Sair"));
        }
    });
    EXPECT_TRUE(clickButton(&d, "SpeedButton1"));
}

// ---------------------------------------------------------------- payee accounts

void AcertoTest::naAbaContas(int ordem, const std::function<void(TF_OrdemCompraDetalhe&)>& acao) {
    altera(ordem, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setActivePage(d.tabContaBancaria);
        // The change handler is called directly, so the tab's preparation has run before acao
        // whether or not setActivePage triggers it.
        d.PageControl2Change(d.PageControl2);
        acao(d);
    });
}

void AcertoTest::noDialogoConta(
    const std::function<void(TF_OrdemCompraContaFavorecido&, db::Query&)>& acao) {
    modal.next([acao](ui::Form& f) {
        auto* dialogo = dynamic_cast<TF_OrdemCompraContaFavorecido*>(&f);
        ASSERT_NE(dialogo, nullptr) << f.objectName().toStdString();
        // The link row belongs to a query of the order detail, not to the dialog, so the detail
        // must be open behind it.
        ASSERT_NE(F_OrdemCompraDetalhe, nullptr);
        acao(*dialogo, *F_OrdemCompraDetalhe->Q_AcertoContasBancarias);
    });
}

// Fills the fields without posting the row; saving is left to the caller, as adicionaConta does
// with B_Grava.
void AcertoTest::digitaConta(db::Query& c, int banco, const std::string& agencia,
                             const std::string& conta, const std::string& nome) {
    c.fieldByName("CODIGO_BANCO").setValue(Value(banco));
    c.fieldByName("AGENCIA").setValue(Value(agencia));
    c.fieldByName("DIGITO_AGENCIA").setValue(Value("3"));
    c.fieldByName("CONTA").setValue(Value(conta));
    c.fieldByName("DIGITO_CONTA").setValue(Value("4"));
    c.fieldByName("FAVORECIDO").setValue(Value(nome));
}

// Two handlers are nested here: the outer one runs on the detail, queues the inner one for the
// payee dialog and only then presses the button that opens it.
void AcertoTest::adicionaConta(int ordem, const std::function<void(db::Query&)>& preenche) {
    naAbaContas(ordem, [&](TF_OrdemCompraDetalhe& d) {
        noDialogoConta([&](TF_OrdemCompraContaFavorecido& f, db::Query& c) {
            preenche(c);
            EXPECT_TRUE(clickButton(&f, "B_Grava"));
            if (f.isVisible()) {
                EXPECT_TRUE(clickButton(&f, "B_Sair"));
            }
        });
        EXPECT_TRUE(clickButton(&d, "btn_NovoContaBancaria"));
    });
}

// ---------------------------------------------------------------- searches and the database

void AcertoTest::escolheNaPesquisa(const std::string& coluna, const Value& valor,
                                   std::vector<std::string>* oferecidos) {
    // Column and value are copied because the dialog opens after this call has returned. The
    // vector is held by pointer, so the caller must keep it alive until then.
    modal.next([coluna, valor, oferecidos](ui::Form& f) {
        auto* d = dynamic_cast<TF_PesquisaGlobal5*>(&f);
        ASSERT_NE(d, nullptr) << f.objectName().toStdString();
        db::Query& q = *d->Query;
        // The values are gathered before a choice is made, so a Null valor can list what is
        // offered and still cancel. They are appended, so a vector reused for a second search
        // holds both lists.
        if (oferecidos)
            for (int r = 0; r < q.rowCount(); ++r)
                oferecidos->push_back(q.valueAt(r, q.fieldByName(coluna)).asString());
        if (valor.isNull()) {
            EXPECT_TRUE(clickButton(d, "B_Cancela"));
            return;
        }
        ASSERT_TRUE(q.locate(coluna, valor)) << valor.asString();
        EXPECT_TRUE(clickButton(d, "B_OK"));
    });
}

// Goes straight to the SQLite handle instead of through session->execute, so the text must be in
// SQLite's own syntax.
void AcertoTest::sqlite(const std::string& sql) {
    char* erro = nullptr;
    ASSERT_EQ(sqlite3_exec(session->handle(), sql.c_str(), nullptr, nullptr, &erro), SQLITE_OK)
        << (erro ? erro : "");
}

}  // namespace zempo::acerto_test
