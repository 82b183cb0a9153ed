// The derived columns the payable list delivers with every row, over payables that exercise
// them: national and foreign currencies (with an exchange contract), payments through one or
// several bank movements or none, none, one or several visas and approvals (at one time,
// without a date or a user), none, one or several payment instructions, electronic payment
// items, a customer's payable. Each value as the statement gives it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/value.h"
#include "platform/ui/widgets.h"
#include "tests/payables/support/fixture.h"

namespace zempo::titulos_test {
namespace {

using db::Value;

class ColunasTitulos : public TitulosTest {
protected:
    ColunasTitulos() {
        const char* const sql[] = {
            "INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (1, 'BANCO DO BRASIL')",
            "INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (237, 'BRADESCO')",
            "INSERT INTO zempo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) "
            "VALUES (1, 237, '3391')",
            "INSERT INTO zempo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) "
            "VALUES (2, 1, '0295')",
            "INSERT INTO zempo_fin.conta_corrente (sequencial_conta_corrente, "
            "sequencial_agencia, numero_conta) VALUES (1, 1, '55012-7')",
            "INSERT INTO zempo_fin.conta_corrente (sequencial_conta_corrente, "
            "sequencial_agencia, numero_conta) VALUES (2, 2, '45012')",
            "INSERT INTO zempo_fin.movimento_bancario (sequencial_movimento_bancario, "
            "sequencial_conta_corrente, especie, documento) VALUES (1, 1, 'TED', '88123')",
            "INSERT INTO zempo_fin.movimento_bancario (sequencial_movimento_bancario, "
            "sequencial_conta_corrente, especie, documento) VALUES (2, 2, 'CH', '120')",
            "INSERT INTO zempo_fin.modalidade_pagamento_banco (codigo_banco, "
            "modalidade_pagamento, descricao) VALUES (237, '01', 'CREDITO EM CONTA')",
            "INSERT INTO zempo_fin.modalidade_pagamento_banco (codigo_banco, "
            "modalidade_pagamento, descricao) VALUES (1, '01', 'CREDITO EM CONTA')",
            "INSERT INTO zempo_fin.modalidade_pagamento_banco (codigo_banco, "
            "modalidade_pagamento, descricao) VALUES (237, '31', 'TITULOS DE TERCEIROS')",
            "INSERT INTO zempo_fin.cliente (codigo_cliente, nome, cgc, tipo_pessoa) VALUES (77, "
            "'MERCADO BOM PRECO', '11222333000181', 'J')",
        };
        for (const char* q : sql) executa(q);
        // 1: national, open; two visas and an approval; one payment instruction; an item
        // awaiting the bank's return.
        insere({.chave = 1, .diasVencimento = 10, .valor = 1000, .numero = "NF-1"});
        aprovacao(1, 1, "V", "ANA", Value::date(hoje - 3 + 10.0 / 24));
        aprovacao(2, 1, "V", "BRUNO", Value::date(hoje - 2 + 9.0 / 24));
        aprovacao(3, 1, "A", "CARLA", Value::date(hoje - 1 + 15.5 / 24));
        modalidade(1, 1, 237, "01");
        item(1, 1, nullptr);
        // 2: dollars, partly paid from two accounts; two instructions of different types.
        insere({.chave = 2, .diasVencimento = 5, .valor = 100, .numero = "NF-2", .indice = 2});
        pagamento(1, 2, 1, 40);
        pagamento(2, 2, 2, 10);
        modalidade(2, 2, 237, "01");
        modalidade(3, 2, 237, "31");
        item(2, 2, "S");
        // 3: dollars of an exchange contract, two contracts of the payable; two visas at the
        // same time, an approval without a date.
        executa(
            "INSERT INTO zempo_fin.contrato_cambio (id_contrato_cambio, sequencial_titulo_pagar, "
            "valor_cambio) VALUES (7, 3, 5.1)");
        executa(
            "INSERT INTO zempo_fin.contrato_cambio (id_contrato_cambio, sequencial_titulo_pagar, "
            "valor_cambio) VALUES (8, 3, 5.3)");
        insere({.chave = 3,
                .diasVencimento = 20,
                .valor = 200,
                .origem = "T",
                .numero = "NF-3",
                .indice = 2});
        executa(
            "UPDATE zempo_fin.titulo_pagar SET id_contrato_cambio = 7, tipo_desconto = 'V' "
            "WHERE sequencial_titulo_pagar = 3");
        aprovacao(4, 3, "V", "ELISA", Value::date(hoje - 4 + 8.0 / 24));
        aprovacao(5, 3, "V", "FABIO", Value::date(hoje - 4 + 8.0 / 24));
        aprovacao(6, 3, "A", "DIEGO", Value());
        // 4: a customer's, settled through one account; its item still pending; a visa
        // without a user.
        insere({.chave = 4,
                .diasVencimento = -10,
                .valor = 730.1,
                .numero = "NF-4",
                .liquidado = true});
        executa(
            "UPDATE zempo_fin.titulo_pagar SET codigo_cliente = 77 WHERE sequencial_titulo_pagar = "
            "4");
        pagamento(3, 4, 1, 730.1);
        item(3, 4, nullptr);
        aprovacao(7, 4, "V", nullptr, Value::date(hoje - 12));
        // 5: settled by a compensation (no bank movement); two instructions of one type.
        insere({.chave = 5,
                .diasVencimento = -3,
                .valor = 80,
                .numero = "NF-5",
                .situacaoAprovacao = "R",
                .liquidado = true});
        pagamento(4, 5, 0, 80);
        modalidade(4, 5, 237, "01");
        modalidade(5, 5, 1, "01");
        // 6: partly paid twice through one movement; three visas, three instructions of one
        // type.
        insere({.chave = 6, .diasVencimento = 30, .valor = 500, .numero = "NF-6"});
        pagamento(5, 6, 1, 100);
        pagamento(6, 6, 1, 150);
        aprovacao(8, 6, "V", "GUSTAVO", Value::date(hoje - 5));
        aprovacao(9, 6, "V", "HELENA", Value::date(hoje - 1 + 11.0 / 24));
        aprovacao(10, 6, "V", "IVO", Value::date(hoje - 3));
        for (int id : {6, 7, 8}) modalidade(id, 6, 237, "01");
    }

    void aprovacao(int id, int chave, const char* tipo, const char* usuario, const Value& data) {
        executa(
            "INSERT INTO zempo_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, "
            "sequencial_titulo_pagar, tipo, usuario, data) VALUES (:i, :k, :t, :u, :d)",
            {{"i", id},
             {"k", chave},
             {"t", tipo},
             {"u", usuario ? Value(usuario) : Value()},
             {"d", data}});
    }
    void modalidade(int id, int chave, int banco, const char* tipo) {
        executa(
            "INSERT INTO zempo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, "
            "sequencial_titulo_pagar, modalidade_pagamento, codigo_banco_modalidade) VALUES (:i, "
            ":k, :m, :b)",
            {{"i", id}, {"k", chave}, {"m", tipo}, {"b", banco}});
    }
    void item(int id, int chave, const char* retorno) {
        executa(
            "INSERT INTO zempo_fin.item_pagamento_eletronico (id_item_pagamento_eletronico, "
            "sequencial_titulo_pagar, retorno) VALUES (:i, :k, :r)",
            {{"i", id}, {"k", chave}, {"r", retorno ? Value(retorno) : Value()}});
    }
    // movimento 0: none (a compensation).
    void pagamento(int id, int chave, int movimento, double valor) {
        executa(
            "INSERT INTO zempo_fin.pagamento_titulo (sequencial_pagamento_titulo, "
            "sequencial_titulo_pagar, data, sequencial_movimento_bancario, valor_bruto) VALUES "
            "(:i, :k, TRUNC(SYSDATE) - 1, :m, :v)",
            {{"i", id}, {"k", chave}, {"m", movimento ? Value(movimento) : Value()}, {"v", valor}});
    }
};

// An expected value: nothing (NULL), a number or a text.
using Esperado = std::variant<std::monostate, double, std::string>;

TEST_F(ColunasTitulos, EveryDerivedColumnOfEveryRow) {
    auto l = abreLista();
    for (ui::CheckBox* c : {l->CheckBox1, l->CheckBox2, l->CheckBox3}) c->setChecked(true);
    l->B_PesquisaClick(l->B_Pesquisa);
    db::Query& q = *l->Q_TituloPagar;
    ASSERT_EQ(q.rowCount(), 6);
    const auto momento = [&](double dias, double horas) {
        return db::formatDateTime("dd/mm/yyyy hh:nn:ss", hoje + dias + horas / 24);
    };
    const std::string dia = db::formatDateTime("dd/mm/yyyy", hoje);
    const std::monostate nulo;
    struct Caso {
        int chave;
        const char* coluna;
        Esperado valor;
    } casos[] = {
        // Amounts and rates: national without a rate of its own, dollars at 5.25, the
        // contract's rate on a payable of origin T.
        {1, "VALOR_TITULO", 1000.0},
        {1, "VALOR_CAMBIO", nulo},
        {1, "COTACAO_HOJE", nulo},
        {1, "COTACAO_DIA", dia + " - "},
        {1, "VALOR_LIQUIDO", 1000.0},
        {1, "VALOR_ATUALIZADO", 1000.0},
        {1, "VALOR_ATUALIZADO_DOLAR", nulo},
        {1, "VALOR_LIQUIDO_DOLAR", 0.0},
        {1, "VALOR_ABERTO", 1000.0},
        {1, "VALOR_TOTAL", 1000.0},
        {2, "VALOR_TITULO", 525.0},
        {2, "VALOR_CAMBIO", 5.25},
        {2, "COTACAO_HOJE", 5.25},
        {2, "COTACAO_DIA", dia + " - 5,250"},
        {2, "VALOR_ATUALIZADO_N", 50.0},
        {2, "VALOR_LIQUIDADO_N", 50.0},
        {2, "VALOR_LIQUIDO", 50.0},
        {2, "VALOR_ATUALIZADO", 262.5},
        {2, "VALOR_ATUALIZADO_DOLAR", 50.0},
        {2, "VALOR_LIQUIDO_DOLAR", 50.0},
        {2, "VALOR_ABERTO", 50.0},
        {3, "VALOR_TITULO", 1020.0},
        {3, "VALOR_CAMBIO", 5.1},
        {3, "COTACAO_HOJE", 5.25},
        {3, "VALOR_ATUALIZADO", 1050.0},
        {3, "VALOR_ATUALIZADO_DOLAR", 200.0},
        {3, "CONTRATO_CAMBIO", 2.0},
        {4, "VALOR_ABERTO", 0.0},
        {4, "VALOR_ATUALIZADO", 0.0},
        {4, "VALOR_LIQUIDADO_N", 730.1},
        {4, "VALOR_LIQUIDO_DOLAR", 730.1},
        {5, "CONTRATO_CAMBIO", 0.0},
        // Visas and approvals: the latest one's user and time, and how many.
        {1, "USUARIO_VISTO", std::string("BRUNO")},
        {1, "DATA_VISTO", momento(-2, 9)},
        {1, "USUARIO_APROVACAO", std::string("CARLA")},
        {1, "DATA_APROVACAO", momento(-1, 15.5)},
        {1, "EXISTE_VISTO", 2.0},
        {1, "EXISTE_APROVACAO", 1.0},
        {2, "USUARIO_VISTO", nulo},
        {2, "DATA_VISTO", nulo},
        {2, "EXISTE_VISTO", 0.0},
        {2, "EXISTE_APROVACAO", 0.0},
        // Of two at the same time the greatest user; a row without a date has no latest.
        {3, "USUARIO_VISTO", std::string("FABIO")},
        {3, "DATA_VISTO", momento(-4, 8)},
        {3, "EXISTE_VISTO", 2.0},
        {3, "USUARIO_APROVACAO", nulo},
        {3, "DATA_APROVACAO", nulo},
        {3, "EXISTE_APROVACAO", 1.0},
        {4, "USUARIO_VISTO", nulo},
        {4, "DATA_VISTO", momento(-12, 0)},
        {4, "EXISTE_VISTO", 1.0},
        {6, "USUARIO_VISTO", std::string("HELENA")},
        {6, "DATA_VISTO", momento(-1, 11)},
        {6, "EXISTE_VISTO", 3.0},
        {6, "EXISTE_APROVACAO", 0.0},
        {1, "SITUACAO", std::string("Pendente")},
        {5, "SITUACAO", std::string("Não Aprovado")},
        // Items awaiting the bank's return, while the payable is open.
        {1, "RETORNO", 1.0},
        {2, "RETORNO", 0.0},
        {4, "RETORNO", 0.0},
        {3, "RETORNO", 0.0},
        {1, "DESC_TIPO_DESCONTO", std::string("%")},
        {3, "DESC_TIPO_DESCONTO", std::string("$")},
        // Payment instructions: one type, two of one type, two types.
        {1, "DESCRICAO_MODALIDADE_PAGAMENTO", std::string("CREDITO EM CONTA")},
        {5, "DESCRICAO_MODALIDADE_PAGAMENTO", std::string("CREDITO EM CONTA")},
        {2, "DESCRICAO_MODALIDADE_PAGAMENTO", std::string("DIVERSAS")},
        {3, "DESCRICAO_MODALIDADE_PAGAMENTO", nulo},
        {6, "DESCRICAO_MODALIDADE_PAGAMENTO", std::string("CREDITO EM CONTA")},
        // Payments: none, through one account, through two, without a bank movement.
        {1, "CODIGO_BANCO_PAGAMENTO", std::string("0")},
        {1, "CODIGO_AGENCIA_PAGAMENTO", std::string("0")},
        {1, "NUMERO_CONTA_PAGAMENTO", std::string("0")},
        {1, "DOCUMENTO_PAGAMENTO", std::string("(0) 0")},
        {4, "CODIGO_BANCO_PAGAMENTO", std::string("237")},
        {4, "CODIGO_AGENCIA_PAGAMENTO", std::string("3391")},
        {4, "NUMERO_CONTA_PAGAMENTO", std::string("55012-7")},
        {4, "DOCUMENTO_PAGAMENTO", std::string("(TED) 88123")},
        {2, "CODIGO_BANCO_PAGAMENTO", std::string("DIVERSOS")},
        {2, "CODIGO_AGENCIA_PAGAMENTO", std::string("DIVERSAS")},
        {2, "NUMERO_CONTA_PAGAMENTO", std::string("DIVERSAS")},
        {2, "DOCUMENTO_PAGAMENTO", std::string("DIVERSOS")},
        {5, "CODIGO_BANCO_PAGAMENTO", std::string("0")},
        {5, "DOCUMENTO_PAGAMENTO", std::string("(0) 0")},
        // Two payments through one movement: its values, not DIVERSOS.
        {6, "CODIGO_BANCO_PAGAMENTO", std::string("237")},
        {6, "CODIGO_AGENCIA_PAGAMENTO", std::string("3391")},
        {6, "NUMERO_CONTA_PAGAMENTO", std::string("55012-7")},
        {6, "DOCUMENTO_PAGAMENTO", std::string("(TED) 88123")},
        {6, "VALOR_ABERTO", 250.0},
        // The party: the customer where the payable has one, else the supplier.
        {4, "CGC_FORNECEDOR", std::string("11222333000181")},
        {4, "RAZAO_SOCIAL_FORNECEDOR", std::string("MERCADO BOM PRECO")},
        {4, "CODIGO_CLIENTE_FORNECEDOR", 77.0},
        {1, "CGC_FORNECEDOR", std::string("31415926590")},
        {1, "RAZAO_SOCIAL_FORNECEDOR", std::string("JOSE CARLOS MENEZES")},
        {1, "CODIGO_CLIENTE_FORNECEDOR", 101.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.chave) + " " + c.coluna);
        ASSERT_TRUE(q.locate("SEQUENCIAL_TITULO_PAGAR", Value(c.chave)));
        const Value v = q.fieldByName(c.coluna).value();
        if (std::holds_alternative<std::monostate>(c.valor)) {
            EXPECT_TRUE(v.isNull()) << v.asString();
        } else if (const double* n = std::get_if<double>(&c.valor)) {
            ASSERT_FALSE(v.isNull());
            EXPECT_NEAR(v.asFloat(), *n, 1e-9);
        } else {
            EXPECT_EQ(v.asString(), std::get<std::string>(c.valor));
        }
    }
}

// An amount keeps its cents in the list whatever the first listed row holds: a whole first
// amount does not make the column one of whole numbers.
TEST_F(ColunasTitulos, AmountsKeepTheirCentsAfterAWholeFirstAmount) {
    executa("DELETE FROM zempo_fin.titulo_pagar");
    insere({.chave = 11, .diasVencimento = 1, .valor = 18450, .numero = "NF-4201"});
    insere({.chave = 12, .diasVencimento = 2, .valor = 1234567.5, .numero = "NF-4202"});
    auto l = abreLista();
    db::Query& q = *l->Q_TituloPagar;
    ASSERT_EQ(q.rowCount(), 2);
    ASSERT_TRUE(q.locate("SEQUENCIAL_TITULO_PAGAR", Value(12)));
    for (const char* coluna : {"VALOR", "VALOR_TITULO", "VALOR_TOTAL", "VALOR_ATUALIZADO"}) {
        SCOPED_TRACE(coluna);
        EXPECT_DOUBLE_EQ(q.fieldByName(coluna).asFloat(), 1234567.5);
        EXPECT_EQ(q.fieldByName(coluna).displayText(), "1.234.567,50");
    }
}

}  // namespace
}  // namespace zempo::titulos_test
