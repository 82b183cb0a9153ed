/*
 * Builds the database the payables tests run on and gives them short ways to add to it. The
 * constructor opens the session, inserts the fixed rows and reads the database's day into hoje, so
 * the other methods can count on all three. Tests then add payables with insere, may add a payment
 * with pagaPelaContaDaEmpresa, and look at the result through valor. Everything goes through the
 * one session, so a read sees what was written before it.
 */
#include "tests/payables/rules/support/mundo.h"

namespace zempo::titulos_test {

using db::Value;

MundoTitulos::MundoTitulos() {
    test::isolateSettings();
    session = database.connect("USUARIO1", "senha1");
    // Tests rely on these keys, and the defaults of Titulo point at them: company 1, supplier 101,
    // species 1, currency 1. Dates count from the database's day, so the dollar's only quotation,
    // 5.25, is 30 days old whenever the tests run. The real gets no quotation row. Changing a row
    // here changes the start of every test built on this world.
    for (const char* sql : {
             "INSERT INTO zempo.config_zempo (id_config_zempo, ativa_log_auditoria, "
             "moeda_nacional, "
             "moeda_estrangeira1, mascara_cnpj, mascara_cpf) VALUES (1, 1, 1, 2, "
             "'99.999.999/9999-99;0;_', '999.999.999-99;0;_')",
             "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social, codigo_indice) VALUES "
             "(1, 'FRIGORIFICO BARRETOS LTDA', 1)",
             "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social, codigo_indice) VALUES "
             "(2, 'FRIGORIFICO ARAGUAINA LTDA', 1)",
             "INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('USUARIO1', 1)",
             "INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('USUARIO1', 2)",
             "INSERT INTO zempo.direito_usuario (usuario, no_insert, no_update, no_delete) VALUES "
             "('USUARIO1', 0, 0, 0)",
             "INSERT INTO zempo_fin.indice (codigo_indice, descricao, cifra, mascara) VALUES (1, "
             "'REAL', 'R$', ',0.00')",
             "INSERT INTO zempo_fin.indice (codigo_indice, descricao, cifra, mascara) VALUES (2, "
             "'DOLAR', 'US$', ',0.00')",
             "INSERT INTO zempo_fin.cotacao_indice (codigo_indice, data, valor) VALUES (2, "
             "TRUNC(SYSDATE) - 30, 5.25)",
             "INSERT INTO zempo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, "
             "descricao) VALUES (1, 'DUP', 'DUPLICATA')",
             "INSERT INTO zempo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, "
             "descricao) VALUES (2, 'TIT', 'TITULO')",
             "INSERT INTO zempo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, "
             "descricao) VALUES (3, 'ADT', 'ADIANTAMENTO')",
             "INSERT INTO zempo_fin.especie_titulo_usuario (id_especie_titulo, usuario) VALUES (1, "
             "'USUARIO1')",
             "INSERT INTO zempo_fin.especie_titulo_usuario (id_especie_titulo, usuario) VALUES (2, "
             "'USUARIO1')",
             "INSERT INTO zempo_fin.especie_titulo_usuario (id_especie_titulo, usuario) VALUES (3, "
             "'USUARIO1')",
             "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES "
             "(101, 101, 'JOSE CARLOS MENEZES', 1)",
             "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES "
             "(103, 103, 'AGROPECUARIA TRES RIOS', 1)",
             "INSERT INTO zempo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc, "
             "situacao, tipo_pessoa) VALUES (101, 101, 'JOSE CARLOS MENEZES', '31415926590', 'A', "
             "'F')",
             "INSERT INTO zempo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc, "
             "situacao, tipo_pessoa, nome_fantasia) VALUES (103, 103, 'AGROPECUARIA TRES RIOS', "
             "'09331827000152', 'A', 'J', 'TRES RIOS')",
             "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
             "visualizar_titulo_pagar) VALUES (1, 'ANA PAULA', 'USUARIO1', 1)",
             "INSERT INTO zempo_fin.parametros (id_parametro, codigo_empresa, "
             "codigo_empresa_local_tit_pagar, altera_titulo_pagar) VALUES (1, 1, 1, 0)",
             "INSERT INTO zempo_fin.parametros (id_parametro, codigo_empresa, "
             "codigo_empresa_local_tit_pagar, altera_titulo_pagar) VALUES (2, 2, 1, 1)",
         })
        session->execute(sql);
    // Taken from the database, not from the program's clock, so that it agrees with the
    // TRUNC(SYSDATE) of the inserts. It is read once and needs the session opened above.
    hoje = session->selectValue("SELECT TRUNC(SYSDATE) FROM DUAL").asFloat();
}

void MundoTitulos::executa(const std::string& sql, const db::Binds& binds) {
    session->execute(sql, binds);
}

// Inserts the whole chain a payment hangs on: branch, account, bank movement, then the payment
// that joins the movement to the payable. Each of the four rows has the fixed key 1, so a second
// call in the same world would repeat them. The payable's own row is not touched: its data_baixa
// and valor_pago stay as insere wrote them.
void MundoTitulos::pagaPelaContaDaEmpresa(int chave, std::optional<double> valorBruto) {
    executa(
        "INSERT INTO zempo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) "
        "VALUES (1, 237, '3391')");
    executa(
        "INSERT INTO zempo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, "
        "numero_conta, nome) VALUES (1, 1, '55012-7', 'MOVIMENTO')");
    executa(
        "INSERT INTO zempo_fin.movimento_bancario (sequencial_movimento_bancario, "
        "sequencial_conta_corrente, especie, documento, situacao, data) "
        "VALUES (1, 1, 'TED', '88123', 'C', TRUNC(SYSDATE) - 1)");
    // Dated yesterday like its movement. Without valorBruto the column gets an empty value rather
    // than 0, so a test can tell "not given" from a gross value of zero.
    executa(
        "INSERT INTO zempo_fin.pagamento_titulo (sequencial_pagamento_titulo, "
        "sequencial_titulo_pagar, data, sequencial_movimento_bancario, valor_bruto) "
        "VALUES (1, :titulo, TRUNC(SYSDATE) - 1, 1, :valor)",
        {{"titulo", db::Value(chave)},
         {"valor", valorBruto ? db::Value(*valorBruto) : db::Value()}});
}

Value MundoTitulos::valor(const std::string& sql, const db::Binds& binds) {
    return session->selectValue(sql, binds);
}

// Day offsets are added to the database's day: with the defaults, -1 and 10, the payable was
// issued yesterday and falls due in ten days, and a negative diasVencimento makes it overdue. The
// original and the current due date start equal, both from :venc. The local company is 1 whatever
// t.empresa is, and the discount, interest and charge columns are 0. With liquidado, the row is
// settled yesterday for its full valor, 1000 by default; otherwise the settlement date is empty
// and the paid value 0. No payment row is made in either case.
void MundoTitulos::insere(const Titulo& t) {
    executa(
        "INSERT INTO zempo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, "
        "codigo_empresa_local, usuario_criacao, origem, codigo_fornecedor, numero_titulo, "
        "numero_titulo_banco, sequencial_especie_titulo, data_emissao, data_vencimento_original, "
        "data_vencimento, valor, desconto, multa, mora_diaria, abatimento, despesas, "
        "desconto_diario, juros_multa, juros_mora, valor_juros, valor_carteira, taxa_boleto, "
        "valor_fechamento_cambio, tipo_desconto, codigo_indice, modalidade_pagamento, "
        "situacao_aprovacao, data_baixa, valor_pago) VALUES (:chave, :empresa, 1, :usuario, "
        ":origem, :fornecedor, :numero, '.', :especie, TRUNC(SYSDATE) + :emissao, TRUNC(SYSDATE) "
        "+ :venc, TRUNC(SYSDATE) + :venc, :valor, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'P', "
        ":indice, '00', :situacao, :baixa, :pago)",
        {{"chave", t.chave},
         {"empresa", t.empresa},
         {"usuario", t.usuario},
         {"origem", t.origem},
         {"fornecedor", t.fornecedor},
         {"numero", t.numero},
         {"especie", t.especie},
         {"emissao", t.diasEmissao},
         {"venc", t.diasVencimento},
         {"valor", t.valor},
         {"indice", t.indice},
         {"situacao", t.situacaoAprovacao},
         {"baixa", t.liquidado ? Value::date(hoje - 1) : Value()},
         {"pago", t.liquidado ? Value(t.valor) : Value(0)}});
}

}  // namespace zempo::titulos_test
