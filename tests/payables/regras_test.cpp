// The payable row's rules as the list's query runs them (the rules themselves on rows a test
// builds: tests/payables/rules): a new row takes the defaults and the company chosen in the
// list, a valid row is stored, a refused post shows the refusal, stays inserting and writes
// nothing (the cost rows the detail holds count), an accepted row inside the emission-date
// window locks the detail's emission date, the payee of an approved payable, the approval and
// due date read again on entering edit, a write the database refuses, and the delete checks.
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/abort.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/format.h"
#include "tests/payables/support/fixture.h"

namespace zempo::titulos_test {
namespace {

using db::Value;

class RegrasTitulo : public TitulosTest {
public:
    using TitulosTest::executa;
    using TitulosTest::hoje;

protected:
    // A new row of the list (created, not shown), filled so that it passes every check.
    db::Query& novo() {
        lista = criaLista();
        abreNaChave(*lista, -1);
        db::Query& q = *lista->Q_TituloPagar;
        q.insert();
        q.fieldByName("CODIGO_FORNECEDOR").setAsFloat(101);
        q.fieldByName("RAZAO_SOCIAL_FORNECEDOR").setAsString("JOSE CARLOS MENEZES");
        q.fieldByName("NUMERO_TITULO").setAsString("NF-77");
        q.fieldByName("DATA_VENCIMENTO_ORIGINAL").setValue(Value::date(hoje + 10));
        q.fieldByName("DATA_VENCIMENTO").setValue(Value::date(hoje + 10));
        q.fieldByName("VALOR").setAsFloat(1500);
        return q;
    }
    // Posts and writes the row as the detail's save does; the refusal's exception reaches the
    // caller and the cache keeps the row.
    void grava(db::Query& q) {
        q.post();
        q.applyUpdates();
        q.commitUpdates();
    }
    int64_t titulos() { return valor("SELECT COUNT(*) FROM zempo_fin.titulo_pagar").asInteger(); }

    ui::FormPtr<TF_Titulo_Pagar> lista;
};

TEST_F(RegrasTitulo, ANewRowTakesTheCompanyChosenInTheCombo) {
    lista = criaLista();
    lista->Q_Empresa->open();
    lista->Combo_Empresa->setKeyValue(Value(2));
    abreNaChave(*lista, -1);
    db::Query& q = *lista->Q_TituloPagar;
    q.insert();
    EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA").asInteger(), 2);
    // The local company still comes from the session company's parameters.
    EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA_LOCAL").asInteger(), 1);
    EXPECT_EQ(q.fieldByName("ORIGEM").asString(), "D");
    EXPECT_GE(q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger(), 1000);
    // The amounts the clerk types show as the value does.
    for (const char* f : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
        EXPECT_EQ(q.fieldByName(f).displayFormat(), q.fieldByName("VALOR").displayFormat()) << f;
}

TEST_F(RegrasTitulo, AValidRowIsStored) {
    db::Query& q = novo();
    const double chave = q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
    grava(q);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(valor("SELECT numero_titulo || '/' || valor || '/' || origem || '/' || "
                    "numero_titulo_banco FROM zempo_fin.titulo_pagar WHERE "
                    "sequencial_titulo_pagar = :c",
                    {{"c", chave}})
                  .asString(),
              "NF-77/1500/D/.");
}

// A refusal of the list's post: its message shown, nothing written, the row still inserting.
// The cost rows the detail holds make the due-date check apply.
TEST_F(RegrasTitulo, ARefusedPostShowsItsMessageAndWritesNothing) {
    executa("INSERT INTO zempo_ger.empenho (codigo_empenho, descricao) VALUES (1, 'GADO')");
    const struct Caso {
        const char* nome;
        std::function<void(db::Query&, RegrasTitulo&)> prepara;
        QString mensagem;
    } casos[] = {
        {"no party",
         [](db::Query& q, RegrasTitulo&) { q.fieldByName("RAZAO_SOCIAL_FORNECEDOR").clear(); },
         "Fornecedor inexistente ou inativo!"},
        {"due too far ahead with cost rows",
         [](db::Query& q, RegrasTitulo& t) {
             t.executa(
                 "UPDATE zempo_fin.parametros SET dias_vencimento_futuro_pagar = 30 WHERE "
                 "codigo_empresa = 1");
             q.fieldByName("DATA_VENCIMENTO").setValue(Value::date(t.hoje + 31));
             t.executa(
                 "INSERT INTO zempo_fin.custo_titulo_pagar (id_custo_titulo_pagar, "
                 "sequencial_titulo_pagar, codigo_empenho, valor) VALUES (1, :c, 1, 10)",
                 {{"c", q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}});
             db::Query& custo = *F_Titulo_Pagar->F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar;
             custo.paramByName("SEQUENCIAL_TITULO_PAGAR")
                 .setValue(q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
             custo.open();
         },
         "Data vencimento maior que 30 dias!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db::Query& q = novo();
        c.prepara(q, *this);
        messages.clear();
        EXPECT_THROW(grava(q), db::Abort);
        EXPECT_EQ(messages.texts(), QStringList{c.mensagem});
        EXPECT_EQ(q.state(), db::DataSetState::Insert);
        EXPECT_EQ(titulos(), 0);
        lista.reset();
    }
}

// "p$dias_emissao_titulo_avulso" = 5: an accepted stand-alone payable locks the detail's
// emission-date edit, an advance leaves it; a refusal is the warning with the limits.
TEST_F(RegrasTitulo, TheEmissionWindowLocksTheDetailsEdit) {
    executa(
        "INSERT INTO zempo_fis.parametro_contabil (nome, valor_n) VALUES "
        "('p$dias_emissao_titulo_avulso', 5)");
    const struct {
        const char* origem;
        int dias;
        bool aceita;
    } casos[] = {{"D", -6, false}, {"D", -5, true}, {"A", -40, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.origem) + " " + std::to_string(c.dias));
        messages.clear();
        db::Query& q = novo();
        q.fieldByName("ORIGEM").setAsString(c.origem);
        q.fieldByName("DATA_EMISSAO").setValue(Value::date(hoje + c.dias));
        ui::DBDateEdit* edicao = lista->F_Titulo_Pagar_Detalhe->DBDateEdit1;
        edicao->setEnabled(true);
        if (c.aceita) {
            EXPECT_NO_THROW(grava(q));
            EXPECT_TRUE(messages.texts().isEmpty());
            EXPECT_EQ(edicao->isEnabled(), std::string(c.origem) != "D");
        } else {
            EXPECT_THROW(grava(q), db::Abort);
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().text,
                      "Data de Emissão não permitida!\r Informe uma data entre " +
                          ui::dateToStr(hoje - 5) + " e " + ui::dateToStr(hoje));
            EXPECT_EQ(messages.last().title, "Atenção");
        }
        lista.reset();
        executa("DELETE FROM zempo_fin.titulo_pagar");
    }
}

TEST_F(RegrasTitulo, ThePayeeOfAnApprovedPayableStays) {
    insere({.chave = 5, .situacaoAprovacao = "A"});
    executa(
        "UPDATE zempo_fin.titulo_pagar SET codigo_favorecido = 101 WHERE sequencial_titulo_pagar = "
        "5");
    lista = criaLista();
    abreNaChave(*lista, 5);
    db::Query& q = *lista->Q_TituloPagar;
    q.edit();
    q.fieldByName("CODIGO_FAVORECIDO").setAsFloat(103);
    EXPECT_THROW(grava(q), db::Abort);
    EXPECT_EQ(messages.texts(),
              QStringList{"Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso "
                          "necessário desfaça o processo de aprovação!"});
    EXPECT_EQ(q.state(), db::DataSetState::Edit);
    // Clearing the payee is accepted and clears the payee's account.
    messages.clear();
    q.fieldByName("CODIGO_FAVORECIDO").clear();
    q.fieldByName("ID_CONTA_CORRENTE_ENTIDADE").setAsFloat(9);
    EXPECT_NO_THROW(grava(q));
    EXPECT_TRUE(valor("SELECT codigo_favorecido FROM zempo_fin.titulo_pagar").isNull());
    EXPECT_TRUE(valor("SELECT id_conta_corrente_entidade FROM zempo_fin.titulo_pagar").isNull());
}

TEST_F(RegrasTitulo, EnteringEditReadsTheStoredApprovalAndDueDate) {
    insere({.chave = 5, .diasVencimento = 10});
    lista = criaLista();
    abreNaChave(*lista, 5);
    executa(
        "UPDATE zempo_fin.titulo_pagar SET situacao_aprovacao = 'A', data_vencimento = "
        "TRUNC(SYSDATE) + 20 WHERE sequencial_titulo_pagar = 5");
    db::Query& q = *lista->Q_TituloPagar;
    q.edit();
    EXPECT_EQ(q.fieldByName("SITUACAO_APROVACAO").asString(), "A");
    EXPECT_EQ(q.fieldByName("SITUACAO").asString(), "Aprovado");
    EXPECT_EQ(q.fieldByName("DATA_VENCIMENTO").asDateTime(), hoje + 20);
    EXPECT_FALSE(q.modified());
}

TEST_F(RegrasTitulo, AWriteTheDatabaseRefusesKeepsTheRowInTheCache) {
    // The database refuses the write (no company): the cache keeps the row.
    db::Query& q = novo();
    lista->UpdateSQL1->insertSql().setText(
        "INSERT INTO ZEMPO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA) VALUES "
        "(:SEQUENCIAL_TITULO_PAGAR, NULL)");
    q.post();
    EXPECT_THROW(q.applyUpdates(), db::Error);
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(titulos(), 0);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(RegrasTitulo, DeleteChecks) {
    executa("UPDATE zempo.config_zempo SET aprovacao_pagamento = 1");
    insere({.chave = 1, .origem = "M"});
    insere({.chave = 2});
    insere({.chave = 3});
    insere({.chave = 4});
    executa(
        "INSERT INTO zempo_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, "
        "sequencial_titulo_pagar, tipo) VALUES (1, 2, 'V')");
    executa(
        "INSERT INTO zempo_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, "
        "sequencial_titulo_pagar, tipo) VALUES (2, 3, 'R')");
    const struct {
        int chave;
        QString mensagem;
    } casos[] = {
        {1,
         "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, "
         "Adiantamentos e Conversão por suas respectivas Telas!"},
        {2, "Atenção! Não é permitido excluir um título já vistado!"},
        {3, "Atenção! Não é permitido excluir um título reprovado!"},
        {4, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        messages.clear();
        lista = criaLista();
        lista->v_origem = "T";
        abreNaChave(*lista, c.chave);
        db::Query& q = *lista->Q_TituloPagar;
        if (c.mensagem.isEmpty()) {
            q.deleteRecord();
            q.applyUpdates();
            EXPECT_TRUE(
                valor("SELECT 1 FROM zempo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 4")
                    .isNull());
        } else {
            EXPECT_THROW(q.deleteRecord(), db::Abort);
            EXPECT_EQ(messages.texts(), QStringList{c.mensagem});
        }
        lista.reset();
    }
}

}  // namespace
}  // namespace zempo::titulos_test
