#include "tests/purchasing/advances/fixture.h"

#include "platform/db/query.h"
#include "platform/ui/pages.h"

namespace zempo::adiantamento_test {

using db::Value;

AdiantamentosTest::AdiantamentosTest() {
    for (const char* sql : {
             "INSERT INTO zempo.config_zempo (id_config_zempo, ativa_log_auditoria, "
             "moeda_nacional, mascara_cnpj, mascara_cpf) VALUES (1, 1, 1, "
             "'99.999.999/9999-99;0;_', '999.999.999-99;0;_')",
             "INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (1, 'BANCO DO BRASIL S.A.')",
             "INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (237, 'BANCO BRADESCO S.A.')",
             "INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (341, 'ITAÚ UNIBANCO S.A.')",
             "INSERT INTO zempo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, "
             "descricao) VALUES (1, 'DUP', 'DUPLICATA')",
             "INSERT INTO zempo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, "
             "descricao) VALUES (3, 'ADT', 'ADIANTAMENTO')",
             "INSERT INTO zempo_fin.especie_titulo_usuario (id_especie_titulo, usuario) VALUES (3, "
             "'USUARIO1')",
             "INSERT INTO zempo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc, "
             "situacao, tipo_pessoa, codigo_banco, codigo_agencia, digito_agencia, "
             "conta_corrente_fornecedor, digito_conta_corrente, tipo_conta) VALUES (101, 101, "
             "'JOSE CARLOS MENEZES', '31415926590', 'A', 'F', 1, '0295', '6', '12345', '9', 1)",
             "INSERT INTO zempo_mat.estado (uf, aliquota_icms_gado) VALUES ('SP', 12)",
             "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
             "visualizar_titulo_pagar) VALUES (1, 'ANA PAULA', 'USUARIO1', 1)",
             "INSERT INTO zempo_fin.parametros (id_parametro, codigo_empresa, "
             "codigo_empresa_local_tit_pagar, altera_titulo_pagar) VALUES (1, 1, 1, 0)",
         })
        executa(sql);
    insere({.id = 1});
}

void AdiantamentosTest::insereAdiantamento(const Adiantamento& a) {
    executa(
        "INSERT INTO zempo_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, "
        "id_ordem_compra_gado, data_pagamento, valor, tipo, favorecido, cnpj_cpf_favorecido, "
        "tipo_pessoa_favorecido, codigo_banco, agencia, digito_agencia, conta_corrente, "
        "digito_conta_corrente, tipo_conta, deduz_acerto_final, sequencial_especie_titulo, "
        "codigo_empresa_local, sequencial_titulo_pagar) VALUES (:id, :ordem, TRUNC(SYSDATE) + "
        ":dias, :valor, :tipo, :favorecido, '31415926590', 'F', :banco, :agencia, '6', :conta, "
        "'9', 1, :deduz, :especie, 1, :titulo)",
        {{"id", a.id},
         {"ordem", a.ordem},
         {"dias", a.dias},
         {"valor", a.valor},
         {"tipo", a.tipo},
         {"favorecido", a.favorecido},
         {"banco", a.banco},
         {"agencia", a.agencia},
         {"conta", a.conta},
         {"deduz", a.deduz},
         {"especie", a.especie},
         {"titulo", a.titulo}});
}

void AdiantamentosTest::insereConta(const Conta& c) {
    executa(
        "INSERT INTO zempo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, "
        "codigo_banco, agencia, digito_agencia, conta, digito_conta, nome, ativa, tipo, "
        "tipo_conta, tipo_pessoa_favorecido) VALUES (:id, :entidade, :banco, :agencia, '6', "
        ":conta, '9', :nome, :ativa, :tipo, 1, :pessoa)",
        {{"id", c.id},
         {"entidade", c.entidade},
         {"banco", c.banco},
         {"agencia", c.agencia},
         {"conta", c.conta},
         {"nome", c.nome},
         {"ativa", c.ativa},
         {"tipo", c.tipo},
         {"pessoa", c.pessoa}});
}

void AdiantamentosTest::insereTitulo(int chave, bool baixado) {
    executa(
        "INSERT INTO zempo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, "
        "codigo_empresa_local, usuario_criacao, origem, codigo_fornecedor, numero_titulo, "
        "numero_titulo_banco, sequencial_especie_titulo, data_emissao, data_vencimento_original, "
        "data_vencimento, valor, codigo_indice, situacao_aprovacao, data_baixa) VALUES (:c, 1, 1, "
        "'USUARIO1', 'A', 101, '1', '.', 3, TRUNC(SYSDATE), TRUNC(SYSDATE) + 2, TRUNC(SYSDATE) + "
        "2, 1500, 1, 'N', :baixa)",
        {{"c", chave}, {"baixa", baixado ? Value::date(hoje) : Value()}});
}

void AdiantamentosTest::naAba(int ordem, const AcaoDetalhe& acao) {
    altera(ordem, [&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setActivePage(d.TabSheet5);
        d.PageControl2Change(d.PageControl2);
        acao(d);
    });
}

void AdiantamentosTest::noDialogo(const AcaoDialogo& acao) {
    modal.next([acao](ui::Form& f) {
        auto* dialogo = dynamic_cast<TF_OrdemCompraAdiantamento*>(&f);
        ASSERT_NE(dialogo, nullptr) << f.objectName().toStdString();
        ASSERT_NE(dialogo->MainTable, nullptr);
        acao(*dialogo, *dialogo->MainTable);
    });
}

int64_t AdiantamentosTest::linhas(const std::string& sql, const db::Binds& binds) {
    return valor(sql, binds).asInteger();
}

}  // namespace zempo::adiantamento_test
