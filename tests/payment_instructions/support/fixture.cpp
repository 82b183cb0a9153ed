/*
 * Builds the database state and drives the forms for tests of payment instructions. The
 * constructor connects, seeds the reference rows and attaches the data module; payables are left
 * to each test, which adds them with insere before opening a form. The form helpers nest:
 * existente and nova call comDetalhe, which clicks the list's alter button, and the editor then
 * opens from inside the detail's modal handler. Each handler is registered before the click that
 * needs it. The SQL helpers and the data module share one session.
 */
#include "tests/payment_instructions/support/fixture.h"

#include <QDir>

#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translation.h"

namespace zempo::modalidade_test {

using db::Value;

ModalidadeTest::ModalidadeTest() {
    test::isolateSettings();
    session = database.connect("USUARIO1", "senha1");
    // Supplier 103's accounts are inserted as 7, 9, 8, so insertion order differs from key order,
    // and account 7 is the inactive one. Supplier 101 carries its account and PIX key on its own
    // row instead. Bank 104 gets neither a layout nor the remittance flag, unlike the banks
    // inserted by the next loop.
    for (const char* sql : {
             "INSERT INTO zempo.config_zempo (id_config_zempo, ativa_log_auditoria, "
             "moeda_nacional, "
             "moeda_estrangeira1, validar_cnpj_cpf) VALUES (1, 1, 1, 2, 1)",
             "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social, codigo_indice, cgc, "
             "tipo_pessoa) VALUES (1, 'FRIGORIFICO BARRETOS LTDA', 1, '11222333000181', 'J')",
             "INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('USUARIO1', 1)",
             "INSERT INTO zempo.direito_usuario (usuario, no_insert, no_update, no_delete) VALUES "
             "('USUARIO1', 0, 0, 0)",
             "INSERT INTO zempo_fin.indice (codigo_indice, descricao, cifra, mascara) VALUES (1, "
             "'REAL', 'R$', ',0.00')",
             "INSERT INTO zempo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, "
             "descricao) VALUES (1, 'DUP', 'DUPLICATA')",
             "INSERT INTO zempo_fin.especie_titulo_usuario (id_especie_titulo, usuario) VALUES (1, "
             "'USUARIO1')",
             "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES "
             "(101, 101, 'JOSE CARLOS MENEZES', 1)",
             "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES "
             "(103, 103, 'AGROPECUARIA TRES RIOS', 1)",
             "INSERT INTO zempo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc, "
             "situacao, tipo_pessoa, codigo_banco, codigo_agencia, digito_agencia, "
             "conta_corrente_fornecedor, digito_conta_corrente, tipo_conta, tipo_chave, chave_pix) "
             "VALUES (101, 101, 'JOSE CARLOS MENEZES', '31415926590', 'A', 'F', 1, '295', '6', "
             "'12345', '9', 2, '03', '31415926590')",
             "INSERT INTO zempo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc, "
             "situacao, tipo_pessoa) VALUES (103, 103, 'AGROPECUARIA TRES RIOS', '09331827000152', "
             "'A', 'J')",
             "INSERT INTO zempo_fin.conta_corrente_entidade (id_conta_corrente_entidade, "
             "id_entidade, codigo_banco, agencia, digito_agencia, conta, digito_conta, ativa) "
             "VALUES "
             "(7, 103, 341, '1500', '2', '99001', '4', 0)",
             "INSERT INTO zempo_fin.conta_corrente_entidade (id_conta_corrente_entidade, "
             "id_entidade, codigo_banco, agencia, digito_agencia, conta, digito_conta, ativa) "
             "VALUES "
             "(9, 103, 756, '3012', '1', '88410', '3', 1)",
             "INSERT INTO zempo_fin.conta_corrente_entidade (id_conta_corrente_entidade, "
             "id_entidade, codigo_banco, agencia, digito_agencia, conta, digito_conta, ativa) "
             "VALUES "
             "(8, 103, 237, '3391', '0', '40021', '7', 1)",
             "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
             "visualizar_titulo_pagar) VALUES (1, 'ANA PAULA', 'USUARIO1', 1)",
             "INSERT INTO zempo_fin.parametros (id_parametro, codigo_empresa, "
             "codigo_empresa_local_tit_pagar, altera_titulo_pagar) VALUES (1, 1, 1, 1)",
             "INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (104, 'CAIXA')",
         })
        session->execute(sql);
    for (const auto& [banco, nome, leiaute] :
         std::initializer_list<std::tuple<int, const char*, const char*>>{
             {1, "BANCO DO BRASIL", "CNAB 240"},
             {33, "SANTANDER", "CNAB 240"},
             {41, "BANRISUL", "CNAB 240"},
             {237, "BRADESCO", "CNAB 240"},
             {341, "ITAU", "CNAB 240"},
             {356, "BANCO REAL", "CNAB 240"},
             {399, "HSBC", "CNAB 240"},
             {409, "UNIBANCO", "CNAB 240"},
             {422, "SAFRA", "CNAB 240"},
             {637, "SOFISA", "CNAB 240"},
             {745, "CITIBANK", "CNAB 240"},
             {756, "SICOOB", "CNAB 240"}})
        session->execute(
            "INSERT INTO zempo_fin.banco (codigo_banco, nome, leiaute_pagfor, "
            "remessa_pagamento_eletronico) VALUES (:b, :n, :l, 'SIM')",
            {{"b", banco}, {"n", nome}, {"l", leiaute}});
    // Codes belong to a bank: "01" exists for 41, 637 and 756 with different descriptions, so a
    // lookup needs both bank and code. Banks absent from this list, such as 237, have no rows of
    // their own here.
    for (const auto& [banco, codigo, nome] :
         std::initializer_list<std::tuple<int, const char*, const char*>>{
             {41, "01", "CREDITO BANRISUL"},
             {41, "45", "PIX BANRISUL"},
             {422, "CC", "CONTA SAFRA"},
             {637, "01", "CREDITO SOFISA"},
             {756, "01", "CREDITO SICOOB"},
             {756, "41", "TED SICOOB"}})
        session->execute(
            "INSERT INTO zempo_fin.modalidade_pagamento_banco (codigo_banco, modalidade_pagamento, "
            "descricao) VALUES (:b, :c, :n)",
            {{"b", banco}, {"c", codigo}, {"n", nome}});
    // Today comes from the database clock, without a time part, so it agrees with the
    // TRUNC(SYSDATE) dates that insere writes in SQL.
    hoje = session->selectValue("SELECT TRUNC(SYSDATE) FROM DUAL").asFloat();
    dataModule.liga(*session);
    ui::translator().setLanguage(ui::Portuguese);
}

ModalidadeTest::~ModalidadeTest() {
    // The list goes before any member is destroyed, while the data module, session and database it
    // was used with still exist. The explicit reset keeps this true even if the members are
    // reordered.
    lista.reset();
}

void ModalidadeTest::executa(const std::string& sql, const db::Binds& binds) {
    session->execute(sql, binds);
}

// Reads through the same session as executa, so it sees rows written there even before a commit.
Value ModalidadeTest::valor(const std::string& sql, const db::Binds& binds) {
    return session->selectValue(sql, binds);
}

// The key also forms the document number, so key 1 gives 'NF-1'. Each payable is issued yesterday
// and due in ten days. A settled one of 1000 gets yesterday as its settlement date and 1000 paid;
// an open one gets a null date and 0 paid. Keys are chosen by the caller, so a test with several
// payables must give each its own.
void ModalidadeTest::insere(const Titulo& t) {
    executa(
        "INSERT INTO zempo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, "
        "codigo_empresa_local, usuario_criacao, origem, codigo_fornecedor, numero_titulo, "
        "numero_titulo_banco, sequencial_especie_titulo, data_emissao, data_vencimento_original, "
        "data_vencimento, valor, desconto, multa, mora_diaria, abatimento, despesas, "
        "desconto_diario, juros_multa, juros_mora, valor_juros, valor_carteira, taxa_boleto, "
        "valor_fechamento_cambio, tipo_desconto, codigo_indice, modalidade_pagamento, "
        "situacao_aprovacao, data_baixa, valor_pago, codigo_favorecido) VALUES (:chave, 1, 1, "
        "'USUARIO1', 'D', :fornecedor, 'NF-' || :chave, '.', 1, TRUNC(SYSDATE) - 1, "
        "TRUNC(SYSDATE) + 10, TRUNC(SYSDATE) + 10, :valor, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
        "'P', 1, '00', 'N', :baixa, :pago, :favorecido)",
        {{"chave", t.chave},
         {"fornecedor", t.fornecedor},
         {"valor", t.valor},
         {"baixa", t.liquidado ? Value::date(hoje - 1) : Value()},
         {"pago", t.liquidado ? Value(t.valor) : Value(0)},
         {"favorecido", t.favorecido}});
}

// The new key is the highest stored one plus one; NVL turns the null maximum of an empty table
// into 0, so the first key is 1. The type code stays text, which keeps the leading zero of "01".
int ModalidadeTest::instrucao(int titulo, int banco, const std::string& modalidade, double v) {
    const int chave = int(valor("SELECT NVL(MAX(id_titulo_pagar_modalidade), 0) + 1 FROM "
                                "zempo_fin.titulo_pagar_modalidade")
                              .asInteger());
    executa(
        "INSERT INTO zempo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, "
        "sequencial_titulo_pagar, valor, modalidade_pagamento, codigo_banco_modalidade, "
        "codigo_indice, pagamento_fgts) VALUES (:k, :t, :v, :m, :b, 1, 0)",
        {{"k", chave}, {"t", titulo}, {"v", v}, {"m", modalidade}, {"b", banco}});
    return chave;
}

void ModalidadeTest::comDetalhe(int chave, const Passos& passos) {
    lista = ui::make<TF_Titulo_Pagar>();
    test::showForm(*lista);
    db::Query& q = *lista->Q_TituloPagar;
    // The query is closed while its parameters change and then reopened, so the list holds the
    // requested payable.
    q.close();
    q.paramByName("CHAVE").setAsFloat(chave);
    q.paramByName("EMPRESA").setAsFloat(0);
    q.paramByName("USUARIO").setAsString("USUARIO1");
    // All three status flags are on so that a settled payable can be opened as well as an open
    // one.
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.paramByName(p).setAsString("S");
    q.open();
    // The payable must have been inserted beforehand. On failure this leaves only comDetalhe: the
    // steps do not run, but the calling test goes on.
    ASSERT_FALSE(q.isEmpty());
    bool rodou = false;
    // The handler holds references to rodou and passos, so it is valid only during this call. The
    // flag is checked after the click because expectations inside the steps would otherwise be
    // skipped unnoticed if the detail never appeared.
    modal.on("F_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
        rodou = true;
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        passos(d);
        // Pending changes are cancelled before closing, so the form does not close with the
        // payable still in edit.
        if (d.MainTable && d.MainTable->isEditing()) d.MainTable->cancel();
        d.close();
    });
    EXPECT_TRUE(test::clickButton(lista.get(), "B_Altera"));
    EXPECT_TRUE(rodou);
}

// Works on payable 1, which must already exist. The DELETE has no condition, so instructions of
// other payables go too; the one inserted next therefore gets key 1, with a value of 100, and is
// the only one the detail can offer for editing.
void ModalidadeTest::existente(int banco, const char* codigo, const AcaoEditor& acao) {
    executa("DELETE FROM zempo_fin.titulo_pagar_modalidade");
    instrucao(1, banco, codigo, 100);
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.ReabreModalidades();
        modal.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form& f) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
            EXPECT_EQ(e.MainTable->state(), db::DataSetState::Edit);
            acao(e);
            fecha(e);
        });
        d.SpeedButton2Click(d.SpeedButton2);
    });
}

// Works on payable 1 and, unlike existente, keeps the instructions already stored, so a test can
// add a second one. The bank is text because it is typed into the field as a user would; the row
// must still be in insert after Return, before the test's steps begin.
void ModalidadeTest::nova(const char* banco, const AcaoEditor& acao) {
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        modal.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form& f) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
            EXPECT_TRUE(test::typeInto(e.DBEdit2, banco));
            test::pressKey(Qt::Key_Return);
            EXPECT_EQ(e.MainTable->state(), db::DataSetState::Insert);
            acao(e);
            fecha(e);
        });
        d.ReabreModalidades();
        d.SpeedButton1Click(d.SpeedButton1);
    });
}

void ModalidadeTest::fecha(TF_Titulo_Pagar_Detalhe_Modalidade& e) {
    // Cancelling discards a new row or restores an edited one before the exit button is clicked.
    // If the steps already posted the row, the table is no longer editing and the stored data
    // stays.
    if (e.MainTable && e.MainTable->isEditing()) e.MainTable->cancel();
    EXPECT_TRUE(test::clickButton(&e, "B_Sair"));
}

// The name comes without its extension: "editor" becomes editor.png. mkpath creates missing parent
// folders and also succeeds when the folder exists, so repeated runs work; a failed write reports
// the full path.
void ModalidadeTest::foto(QWidget& w, const QString& nome) {
    const QString pasta = QString(ZEMPO_BINARY_DIR) + "/screenshots/payment_instructions";
    QDir().mkpath(pasta);
    const QString arquivo = pasta + "/" + nome + ".png";
    EXPECT_TRUE(test::writeScreenshot(w, arquivo)) << arquivo.toStdString();
}

}  // namespace zempo::modalidade_test
