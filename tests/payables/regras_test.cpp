// The payable row's rules as the list's query runs them: the defaults of a new row, every save
// check with its exact message (the first failure wins, nothing is written), the emission-date
// window at its limits, the payee of an approved payable, the delete checks, and the errors of
// an unknown species, a non-integer enrolment and a write the database refuses.
#include <gtest/gtest.h>

#include <functional>

#include "payables/rules/RegrasTituloPagar.h"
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

TEST_F(RegrasTitulo, DefaultsOfANewRow) {
    executa("DELETE FROM zempo_fin.especie_titulo_usuario WHERE id_especie_titulo = 1");
    executa(
        "UPDATE zempo_fin.parametros SET codigo_empresa_local_tit_pagar = 2 WHERE codigo_empresa = "
        "1");
    db::Query& q = novo();
    EXPECT_GE(q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger(), 1000);
    EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA").asInteger(), 1);  // the session's: no combo row
    EXPECT_EQ(q.fieldByName("RAZAO_SOCIAL_EMPRESA").asString(), "FRIGORIFICO BARRETOS LTDA");
    EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA_LOCAL").asInteger(), 2);
    EXPECT_EQ(q.fieldByName("RAZAO_SOCIAL_LOCAL").asString(), "FRIGORIFICO ARAGUAINA LTDA");
    EXPECT_EQ(q.fieldByName("USUARIO_CRIACAO").asString(), "USUARIO1");
    EXPECT_EQ(q.fieldByName("ORIGEM").asString(), "D");
    EXPECT_EQ(q.fieldByName("MODALIDADE_PAGAMENTO").asString(), "00");
    EXPECT_EQ(q.fieldByName("TIPO_DESCONTO").asString(), "P");
    EXPECT_EQ(q.fieldByName("DESC_TIPO_DESCONTO").asString(), "%");
    // Not allowed "DUP", the user gets "TIT".
    EXPECT_EQ(q.fieldByName("CODIGO_ESPECIE").asString(), "TIT");
    EXPECT_EQ(q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").asInteger(), 2);
    EXPECT_EQ(q.fieldByName("CODIGO_INDICE").asInteger(), 1);
    EXPECT_EQ(q.fieldByName("DESCRICAO_INDICE").asString(), "REAL");
    EXPECT_EQ(q.fieldByName("DATA_EMISSAO").asDateTime(), hoje);
    EXPECT_EQ(q.fieldByName("MULTA").asFloat(), 0);
}

TEST_F(RegrasTitulo, ANewRowTakesTheCompanyChosenInTheCombo) {
    lista = criaLista();
    lista->Q_Empresa->open();
    lista->Combo_Empresa->setKeyValue(Value(2));
    abreNaChave(*lista, -1);
    lista->Q_TituloPagar->insert();
    EXPECT_EQ(lista->Q_TituloPagar->fieldByName("CODIGO_EMPRESA").asInteger(), 2);
    // The local company still comes from the session company's parameters.
    EXPECT_EQ(lista->Q_TituloPagar->fieldByName("CODIGO_EMPRESA_LOCAL").asInteger(), 1);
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

// Each save check on a row that passes every other one: its message, nothing written, the
// row still inserting.
TEST_F(RegrasTitulo, EachSaveCheckRefusesWithItsMessage) {
    executa("INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'OUTRA')");
    executa("INSERT INTO zempo_ger.empenho (codigo_empenho, descricao) VALUES (1, 'GADO')");
    executa("INSERT INTO zempo_fin.tipo_contrato (id_tipo_contrato, tipo) VALUES (1, 'FO')");
    executa(
        "INSERT INTO zempo_fin.contrato (id_contrato, id_tipo_contrato, codigo_fornecedor) "
        "VALUES (7, 1, 103)");
    const struct Caso {
        const char* nome;
        std::function<void(db::Query&, RegrasTitulo&)> prepara;
        QString mensagem;
    } casos[] = {
        {"no party",
         [](db::Query& q, RegrasTitulo&) { q.fieldByName("RAZAO_SOCIAL_FORNECEDOR").clear(); },
         "Fornecedor inexistente ou inativo!"},
        {"enrolment of another company",
         [](db::Query& q, RegrasTitulo&) {
             q.fieldByName("ORIGEM").setAsString("C");
             q.fieldByName("DOCUMENTO").setAsString("77");
         },
         "A matrícula informada não pertence a mesma empresa do título!"},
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
        {"inactive supplier",
         [](db::Query&, RegrasTitulo& t) {
             t.executa(
                 "UPDATE zempo_mat.fornecedor SET situacao = 'I' WHERE codigo_fornecedor = 101");
         },
         "ATENÇÃO: Este fornecedor está inativo !"},
        {"inactive entity",
         [](db::Query&, RegrasTitulo& t) {
             t.executa("UPDATE zempo_ven.entidade SET ativa = 0 WHERE id_entidade = 101");
         },
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
         "Entidades! "},
        {"contract missing",
         [](db::Query& q, RegrasTitulo&) { q.fieldByName("ORIGEM").setAsString("T"); },
         "É necessário informar o contrato !"},
        {"contract of another supplier",
         [](db::Query& q, RegrasTitulo&) {
             q.fieldByName("ORIGEM").setAsString("T");
             q.fieldByName("ID_CONTRATO").setAsFloat(7);
         },
         "Este contrato não pertence a este fornecedor !"},
        {"company not permitted",
         [](db::Query& q, RegrasTitulo&) { q.fieldByName("CODIGO_EMPRESA").setAsFloat(3); },
         "Empresa não permitida para este usuário! "},
        {"collection place not permitted",
         [](db::Query& q, RegrasTitulo&) { q.fieldByName("CODIGO_EMPRESA_LOCAL").setAsFloat(3); },
         "Local de Cobrança não permitido para este usuário! "},
        {"discount without its date",
         [](db::Query& q, RegrasTitulo&) { q.fieldByName("DESCONTO").setAsFloat(5); },
         "Foi informado Desconto para este Título mas não foi informado a Data Limite do "
         "Desconto. Por favor, verifique!"},
        {"species of another user",
         [](db::Query&, RegrasTitulo& t) {
             t.executa("DELETE FROM zempo_fin.especie_titulo_usuario WHERE id_especie_titulo = 1");
         },
         "Espécie de título não permitida para o usuário! Por favor, verifique!"},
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
        // Back to the valid registers for the next case.
        executa("UPDATE zempo_mat.fornecedor SET situacao = 'A'");
        executa("UPDATE zempo_ven.entidade SET ativa = 1");
        executa("UPDATE zempo_fin.parametros SET dias_vencimento_futuro_pagar = NULL");
        executa("DELETE FROM zempo_fin.custo_titulo_pagar");
        executa(
            "INSERT INTO zempo_fin.especie_titulo_usuario (id_especie_titulo, usuario) "
            "SELECT 1, 'USUARIO1' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
            "zempo_fin.especie_titulo_usuario WHERE id_especie_titulo = 1)");
        lista.reset();
    }
}

TEST_F(RegrasTitulo, TheFirstFailingCheckWins) {
    db::Query& q = novo();
    executa("UPDATE zempo_mat.fornecedor SET situacao = 'I' WHERE codigo_fornecedor = 101");
    q.fieldByName("DESCONTO").setAsFloat(5);
    q.fieldByName("CODIGO_EMPRESA").setAsFloat(3);
    EXPECT_THROW(grava(q), db::Abort);
    EXPECT_EQ(messages.texts(), QStringList{"ATENÇÃO: Este fornecedor está inativo !"});
}

TEST_F(RegrasTitulo, PassingChecksWriteTheirDerivedValues) {
    executa(
        "INSERT INTO zempo_fin.ocorrencia_pagar (id_ocorrencia_pagar, tipo_complemento, "
        "campo_modificacao, tipo_modificacao, atualiza_titulo) VALUES (1, 'N', 'A', 'A', 1)");
    db::Query& q = novo();
    executa(
        "INSERT INTO zempo_fin.historico_ocorrencia (id_historico_ocorrencia, "
        "sequencial_titulo_pagar, id_ocorrencia_pagar, complemento) VALUES (1, :c, 1, '12.5')",
        {{"c", q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}});
    q.fieldByName("MODALIDADE_PAGAMENTO").clear();
    q.fieldByName("DESC_TIPO_DESCONTO").setAsString("$");
    q.fieldByName("ABATIMENTO").setAsFloat(99);
    grava(q);
    EXPECT_EQ(q.fieldByName("ABATIMENTO").asFloat(), 12.5);
    EXPECT_EQ(q.fieldByName("TIPO_DESCONTO").asString(), "V");
    EXPECT_EQ(q.fieldByName("MODALIDADE_PAGAMENTO").asString(), "00");
    EXPECT_TRUE(q.fieldByName("FAVORECIDO").isNull());  // not stored before the save
}

TEST_F(RegrasTitulo, AHandTypedRebateWithoutOccurrencesGoesBackToZero) {
    db::Query& q = novo();
    q.fieldByName("ABATIMENTO").setAsFloat(40);
    grava(q);
    EXPECT_EQ(valor("SELECT abatimento FROM zempo_fin.titulo_pagar").asFloat(), 0);
}

// "p$dias_emissao_titulo_avulso" = 5: six days back is refused, five accepted (and the
// emission-date edit locked); an advance is never checked.
TEST_F(RegrasTitulo, TheEmissionWindowAtItsLimits) {
    executa(
        "INSERT INTO zempo_fis.parametro_contabil (nome, valor_n) VALUES "
        "('p$dias_emissao_titulo_avulso', 5)");
    const struct {
        const char* origem;
        int dias;
        bool aceita;
    } casos[] = {
        {"D", -6, false}, {"D", -5, true}, {"D", 0, true}, {"D", 1, false}, {"A", -40, true}};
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

TEST_F(RegrasTitulo, BadInputFailsWithAClearErrorAndWritesNothing) {
    {
        db::Query& q = novo();
        q.fieldByName("CODIGO_ESPECIE").setAsString("XYZ");
        try {
            grava(q);
            ADD_FAILURE() << "an unknown species was saved";
        } catch (const db::Error& e) {
            EXPECT_NE(e.message().find("XYZ"), std::string::npos) << e.message();
        }
        EXPECT_EQ(q.state(), db::DataSetState::Insert);
        lista.reset();
    }
    {
        db::Query& q = novo();
        q.fieldByName("ORIGEM").setAsString("C");
        q.fieldByName("DOCUMENTO").setAsString("12A");
        try {
            grava(q);
            ADD_FAILURE() << "a non-integer enrolment was saved";
        } catch (const db::Error& e) {
            EXPECT_NE(e.message().find("não é um número inteiro"), std::string::npos)
                << e.message();
        }
        lista.reset();
    }
    {
        // The database refuses the write (no company): the cache keeps the row.
        db::Query& q = novo();
        lista->UpdateSQL1->insertSql().setText(
            "INSERT INTO ZEMPO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA) VALUES "
            "(:SEQUENCIAL_TITULO_PAGAR, NULL)");
        q.post();
        EXPECT_THROW(q.applyUpdates(), db::Error);
        EXPECT_TRUE(q.updatesPending());
    }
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

TEST_F(RegrasTitulo, AuditTexts) {
    insere({.chave = 7, .valor = 1234.5, .numero = "NF-9"});
    lista = criaLista();
    abreNaChave(*lista, 7);
    const std::string emissao = ui::dateToStr(hoje - 1).toStdString();
    const std::string venc = ui::dateToStr(hoje + 10).toStdString();
    EXPECT_EQ(zempo::LogAlteracaoTituloPagar(*lista->Q_TituloPagar),
              "Chave: 7; Emissao: " + emissao + "; Vencimento: " + venc +
                  "; Valor: 1.234,50; Baixa: ; Valor Pago: 0,00; Local de cobrança: 1");
    EXPECT_EQ(zempo::LogExclusaoTituloPagar(*lista->Q_TituloPagar),
              "Número: NF-9; Emissao: " + emissao + "; Vencimento: " + venc +
                  "; Valor: 1.234,50; Baixa: ; Valor Pago: 0,00");
}

}  // namespace
}  // namespace zempo::titulos_test
