// The payable row's rules on a row the test builds: the defaults of a new row, every save check
// with its exact message and kind (the first failure wins, nothing is written), the values the
// passing checks write, the emission-date window at its limits, the payee of an approved
// payable, the stored approval and due date an edit takes, the errors of an unknown species and
// a non-integer enrolment, the delete checks and the audit texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "payables/rules/RegrasTituloPagar.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "platform/db/statement.h"
#include "tests/payables/rules/support/linha.h"
#include "tests/payables/rules/support/mundo.h"
#include "tests/support/rules/conexao.h"

namespace zempo::titulos_test {
namespace {

using db::Value;
using Estado = LinhaTituloPagar::Estado;
using T = TipoMensagem;

// MundoTitulos is inherited publicly because the case lambdas reach executa and hoje through a
// RegrasTitulo reference. The helpers here build a row in memory, read a stored one, or run the
// save checks on either; none of them stores a payable, so a test that needs one stored calls
// insere first.
class RegrasTitulo : public ::testing::Test, public MundoTitulos {
public:
    RegrasTitulo() { conexao.liga(*session); }

    // A new row as the list's insert makes it, filled in so that it passes every check.
    LinhaTeste novo() {
        LinhaTeste t(*session);
        // Company 0 stands for no choice in the list, so the row takes the session's company. The
        // defaults are read from the database at this call, so a test that changes parameters or
        // permissions to influence them must do it before novo().
        PreencheNovoTituloPagar(t, 0);
        // What the list's query has of a new row besides the defaults: Null.
        for (const char* c : {"DOCUMENTO", "CONTRATO_CAMBIO", "ID_CONTRATO_CAMBIO", "ID_CONTRATO",
                              "DATA_DESCONTO", "CODIGO_FAVORECIDO", "ID_CONTA_CORRENTE_ENTIDADE",
                              "FAVORECIDO", "DATA_BAIXA", "SITUACAO_APROVACAO", "SITUACAO"})
            t.define(c, Value());
        t.define("CODIGO_FORNECEDOR", Value(101));
        // The name is set along with the code because the supplier check goes by the name: a row
        // with code 101 and a Null name is refused as having no party.
        t.define("RAZAO_SOCIAL_FORNECEDOR", Value("JOSE CARLOS MENEZES"));
        t.define("NUMERO_TITULO", Value("NF-77"));
        // Ten days ahead stays inside the limit of 30 days that some cases set, so the due date
        // does not get in the way of the check under test.
        t.define("DATA_VENCIMENTO_ORIGINAL", Value::date(hoje + 10));
        t.define("DATA_VENCIMENTO", Value::date(hoje + 10));
        t.define("VALOR", Value(1500));
        return t;
    }
    // A stored payable as the list reads it: its columns, the supplier's name, the species'
    // code and the discount type's sign.
    LinhaTeste lido(int chave, Estado estado = Estado::Lida) {
        LinhaTeste t(*session, estado);
        // The outer joins keep a payable that has no supplier or species; with inner joins it
        // would look as if it were not stored.
        auto st = session->prepare(
            "SELECT T.*, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, E.CODIGO_ESPECIE, "
            "DECODE(T.TIPO_DESCONTO, 'P', '%', '$') DESC_TIPO_DESCONTO FROM "
            "ZEMPO_FIN.TITULO_PAGAR T LEFT JOIN ZEMPO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = "
            "T.CODIGO_FORNECEDOR LEFT JOIN ZEMPO_FIN.ESPECIE_TITULO E ON "
            "E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO WHERE "
            "T.SEQUENCIAL_TITULO_PAGAR = :C");
        st->bind("C", Value(chave));
        st->execute();
        // An ASSERT macro needs a function returning void, so the missing row is reported here and
        // the next line returns the row unread.
        EXPECT_TRUE(st->hasRow()) << "payable " << chave;
        if (!st->hasRow()) return t;
        // The columns are passed on under their names in the result, aliases included, so the row
        // gets the joined values under the names the rules ask for.
        std::vector<std::pair<std::string, Value>> valores;
        for (int i = 0; i < st->columnCount(); ++i)
            valores.emplace_back(st->column(i).name, st->value(i));
        t.releu(valores);
        return t;
    }
    // The save checks, as the list's post runs them.
    Verificacao grava(LinhaTeste& t, bool possuiCustos = false,
                      std::function<void()> bloqueiaDataEmissao = {}) {
        ContextoGravacaoTituloPagar ctx;
        ctx.titulo = &t;
        ctx.hoje = hoje;
        ctx.possuiCustos = possuiCustos;
        ctx.bloqueiaDataEmissao = std::move(bloqueiaDataEmissao);
        return AplicaRegrasGravacaoTituloPagar(ctx);
    }
    int64_t titulos() { return valor("SELECT COUNT(*) FROM zempo_fin.titulo_pagar").asInteger(); }

    test::ConexaoNaSessao conexao;
};

// The two changes come before novo() because they must shape the defaults. Without permission for
// species 1 the user falls back to species 2, and the parameter of company 1, the session's, names
// company 2 as the local one.
TEST_F(RegrasTitulo, DefaultsOfANewRow) {
    executa("DELETE FROM zempo_fin.especie_titulo_usuario WHERE id_especie_titulo = 1");
    executa(
        "UPDATE zempo_fin.parametros SET codigo_empresa_local_tit_pagar = 2 WHERE codigo_empresa = "
        "1");
    LinhaTeste t = novo();
    // Keys given to new rows start at 1000, clear of the small ones the tests choose for stored
    // payables.
    EXPECT_GE(t.numero("SEQUENCIAL_TITULO_PAGAR"), 1000);
    EXPECT_EQ(t.numero("CODIGO_EMPRESA"), 1);  // the session's: no company chosen in the list
    EXPECT_EQ(t.texto("RAZAO_SOCIAL_EMPRESA"), "FRIGORIFICO BARRETOS LTDA");
    EXPECT_EQ(t.numero("CODIGO_EMPRESA_LOCAL"), 2);
    EXPECT_EQ(t.texto("RAZAO_SOCIAL_LOCAL"), "FRIGORIFICO ARAGUAINA LTDA");
    EXPECT_EQ(t.texto("USUARIO_CRIACAO"), "USUARIO1");
    EXPECT_EQ(t.texto("ORIGEM"), "D");
    EXPECT_EQ(t.texto("MODALIDADE_PAGAMENTO"), "00");
    EXPECT_EQ(t.texto("TIPO_DESCONTO"), "P");
    EXPECT_EQ(t.texto("DESC_TIPO_DESCONTO"), "%");
    // Not allowed "DUP", the user gets "TIT".
    EXPECT_EQ(t.texto("CODIGO_ESPECIE"), "TIT");
    EXPECT_EQ(t.numero("SEQUENCIAL_ESPECIE_TITULO"), 2);
    EXPECT_EQ(t.numero("CODIGO_INDICE"), 1);
    EXPECT_EQ(t.texto("DESCRICAO_INDICE"), "REAL");
    EXPECT_EQ(t.data("DATA_EMISSAO"), hoje);
    for (const char* zero : {"MULTA", "VALOR_PAGO", "ABATIMENTO", "TAXA_BOLETO"}) {
        EXPECT_EQ(t.valor(zero), Value(0.0)) << zero;
    }
    // A company chosen in the list; the local company still comes from the session company's
    // parameters.
    LinhaTeste outra(*session);
    // Company 2 is chosen here while the session stays on company 1, which tells the chosen
    // company apart from the session's.
    PreencheNovoTituloPagar(outra, 2);
    EXPECT_EQ(outra.numero("CODIGO_EMPRESA"), 2);
    EXPECT_EQ(outra.texto("RAZAO_SOCIAL_EMPRESA"), "FRIGORIFICO ARAGUAINA LTDA");
    EXPECT_EQ(outra.numero("CODIGO_EMPRESA_LOCAL"), 2);
    EXPECT_EQ(titulos(), 0);
}

// Each save check on a row that passes every other one: its message and kind (and the field
// it focuses), nothing written.
TEST_F(RegrasTitulo, EachSaveCheckRefusesWithItsMessage) {
    // Company 3 exists but is not among those the user may use, so both company cases fail on
    // permission.
    executa("INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'OUTRA')");
    executa("INSERT INTO zempo_ger.empenho (codigo_empenho, descricao) VALUES (1, 'GADO')");
    executa("INSERT INTO zempo_fin.tipo_contrato (id_tipo_contrato, tipo) VALUES (1, 'FO')");
    // Contract 7 belongs to supplier 103 while the rows of novo() carry 101, which is the mismatch
    // the contract case needs.
    executa(
        "INSERT INTO zempo_fin.contrato (id_contrato, id_tipo_contrato, codigo_fornecedor) "
        "VALUES (7, 1, 103)");
    // The two defaults let a case name a focus field or cost rows only when it needs them. A case
    // without a focus expects the refusal to leave it empty.
    const struct Caso {
        const char* nome;
        std::function<void(LinhaTeste&, RegrasTitulo&)> prepara;
        const char* mensagem;
        T tipo;
        const char* foco = "";
        bool possuiCustos = false;
    } casos[] = {
        {"no party",
         [](LinhaTeste& t, RegrasTitulo&) { t.define("RAZAO_SOCIAL_FORNECEDOR", Value()); },
         "Fornecedor inexistente ou inativo!", T::Erro},
        {"enrolment of another company",
         [](LinhaTeste& t, RegrasTitulo&) {
             // With origin C the document is read as an enrolment number, which must belong to the
             // payable's company.
             t.define("ORIGEM", Value("C"));
             t.define("DOCUMENTO", Value("77"));
         },
         "A matrícula informada não pertence a mesma empresa do título!", T::Erro},
        {"due too far ahead with cost rows",
         [](LinhaTeste& t, RegrasTitulo& r) {
             // The limit is in days from today: with 30, a due date 31 days ahead is the first one
             // refused.
             r.executa(
                 "UPDATE zempo_fin.parametros SET dias_vencimento_futuro_pagar = 30 WHERE "
                 "codigo_empresa = 1");
             t.define("DATA_VENCIMENTO", Value::date(r.hoje + 31));
         },
         "Data vencimento maior que 30 dias!", T::Informacao, "", true},
        {"inactive supplier",
         [](LinhaTeste&, RegrasTitulo& r) {
             r.executa(
                 "UPDATE zempo_mat.fornecedor SET situacao = 'I' WHERE codigo_fornecedor = 101");
         },
         "ATENÇÃO: Este fornecedor está inativo !", T::Erro},
        {"inactive entity",
         [](LinhaTeste&, RegrasTitulo& r) {
             // The entity is a register apart from the supplier, with its own active flag. The
             // supplier stays active here, so the refusal comes from the entity alone.
             r.executa("UPDATE zempo_ven.entidade SET ativa = 0 WHERE id_entidade = 101");
         },
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
         "Entidades! ",
         T::Erro},
        {"contract missing", [](LinhaTeste& t, RegrasTitulo&) { t.define("ORIGEM", Value("T")); },
         "É necessário informar o contrato !", T::Aviso},
        {"contract of another supplier",
         [](LinhaTeste& t, RegrasTitulo&) {
             // Origin T is what makes a contract compulsory; the case before this one sets the
             // origin alone and is refused for the missing contract.
             t.define("ORIGEM", Value("T"));
             t.define("ID_CONTRATO", Value(7));
         },
         "Este contrato não pertence a este fornecedor !", T::Aviso},
        {"company not permitted",
         [](LinhaTeste& t, RegrasTitulo&) { t.define("CODIGO_EMPRESA", Value(3)); },
         "Empresa não permitida para este usuário! ", T::Erro},
        {"collection place not permitted",
         [](LinhaTeste& t, RegrasTitulo&) { t.define("CODIGO_EMPRESA_LOCAL", Value(3)); },
         "Local de Cobrança não permitido para este usuário! ", T::Erro},
        {"discount without its date",
         [](LinhaTeste& t, RegrasTitulo&) { t.define("DESCONTO", Value(5)); },
         "Foi informado Desconto para este Título mas não foi informado a Data Limite do "
         "Desconto. Por favor, verifique!",
         T::Erro, "DATA_DESCONTO"},
        {"species of another user",
         [](LinhaTeste&, RegrasTitulo& r) {
             // The permission goes away after the row was built with "DUP". Had it gone earlier,
             // the defaults would have picked "TIT" and the row would pass.
             r.executa("DELETE FROM zempo_fin.especie_titulo_usuario WHERE id_especie_titulo = 1");
         },
         "Espécie de título não permitida para o usuário! Por favor, verifique!", T::Erro,
         "CODIGO_ESPECIE"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LinhaTeste t = novo();
        // The preparation follows novo(), so it breaks one thing in a row that is otherwise valid,
        // and the message can only come from the check under test.
        c.prepara(t, *this);
        const Verificacao v = grava(t, c.possuiCustos);
        EXPECT_FALSE(v.aprovada);
        EXPECT_EQ(v.mensagem, c.mensagem);
        EXPECT_EQ(v.tipo, c.tipo);
        EXPECT_EQ(v.foco, c.foco);
        EXPECT_EQ(titulos(), 0);
        // Back to the valid registers for the next case.
        executa("UPDATE zempo_mat.fornecedor SET situacao = 'A'");
        executa("UPDATE zempo_ven.entidade SET ativa = 1");
        // The limit has to be cleared, or it would carry over into the cases that follow.
        executa("UPDATE zempo_fin.parametros SET dias_vencimento_futuro_pagar = NULL");
        // Only the species case deletes this permission, so the insert is guarded to add nothing
        // when the row is still there.
        executa(
            "INSERT INTO zempo_fin.especie_titulo_usuario (id_especie_titulo, usuario) "
            "SELECT 1, 'USUARIO1' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
            "zempo_fin.especie_titulo_usuario WHERE id_especie_titulo = 1)");
    }
    // Without cost rows the due date is not checked.
    executa(
        "UPDATE zempo_fin.parametros SET dias_vencimento_futuro_pagar = 30 WHERE codigo_empresa = "
        "1");
    // The same date 31 days ahead was refused in the table; the only difference is that grava() is
    // told there are no cost rows.
    LinhaTeste t = novo();
    t.define("DATA_VENCIMENTO", Value::date(hoje + 31));
    EXPECT_TRUE(grava(t).aprovada);
}

// Three checks would fail on this row: the inactive supplier, the company not permitted and the
// discount without its date. Only the supplier's message comes back, so that check runs before the
// other two, and a change in their order shows up here.
TEST_F(RegrasTitulo, TheFirstFailingCheckWins) {
    LinhaTeste t = novo();
    executa("UPDATE zempo_mat.fornecedor SET situacao = 'I' WHERE codigo_fornecedor = 101");
    t.define("DESCONTO", Value(5));
    t.define("CODIGO_EMPRESA", Value(3));
    EXPECT_EQ(grava(t).mensagem, "ATENÇÃO: Este fornecedor está inativo !");
}

TEST_F(RegrasTitulo, PassingChecksWriteTheirDerivedValues) {
    executa(
        "INSERT INTO zempo_fin.ocorrencia_pagar (id_ocorrencia_pagar, tipo_complemento, "
        "campo_modificacao, tipo_modificacao, atualiza_titulo) VALUES (1, 'N', 'A', 'A', 1)");
    LinhaTeste t = novo();
    // The history row needs the key of the new payable, so it is inserted after novo(). Its
    // complement is text, and '12.5' must come back as the number 12.5.
    executa(
        "INSERT INTO zempo_fin.historico_ocorrencia (id_historico_ocorrencia, "
        "sequencial_titulo_pagar, id_ocorrencia_pagar, complemento) VALUES (1, :c, 1, '12.5')",
        {{"c", t.valor("SEQUENCIAL_TITULO_PAGAR")}});
    // Each value is set to something the checks have to replace: the empty modality becomes "00",
    // the sign "$" becomes type "V", the rebate of 99 gives way to the 12.5 of the occurrence, and
    // the species key is found again from the code.
    t.define("MODALIDADE_PAGAMENTO", Value());
    t.define("DESC_TIPO_DESCONTO", Value("$"));
    t.define("ABATIMENTO", Value(99));
    t.define("SEQUENCIAL_ESPECIE_TITULO", Value());
    // A refusal ends the test here, because the values below are only meaningful once all the
    // checks have passed.
    ASSERT_TRUE(grava(t).aprovada);
    EXPECT_EQ(t.numero("ABATIMENTO"), 12.5);
    EXPECT_EQ(t.texto("TIPO_DESCONTO"), "V");
    EXPECT_EQ(t.texto("MODALIDADE_PAGAMENTO"), "00");
    EXPECT_EQ(t.numero("SEQUENCIAL_ESPECIE_TITULO"), 1);  // of "DUP"
    EXPECT_TRUE(t.valor("FAVORECIDO").isNull());  // the payable is not stored before the save
    EXPECT_TRUE(t.valor("ID_CONTA_CORRENTE_ENTIDADE").isNull());  // no payee
    EXPECT_EQ(titulos(), 0);

    // A hand-typed rebate without rebating occurrences goes back to zero.
    LinhaTeste sem = novo();
    sem.define("ABATIMENTO", Value(40));
    ASSERT_TRUE(grava(sem).aprovada);
    EXPECT_EQ(sem.valor("ABATIMENTO"), Value(0.0));
}

// "p$dias_emissao_titulo_avulso" = 5: six days back is refused, five accepted (and the
// emission-date edit locked); an advance is never checked, nor a row being edited.
TEST_F(RegrasTitulo, TheEmissionWindowAtItsLimits) {
    // Without the parameter the window is 0. The second call returns 5 in the same process, so the
    // value is read again and not kept from the first call.
    EXPECT_EQ(DiasEmissaoTituloAvulso(), 0);
    executa(
        "INSERT INTO zempo_fis.parametro_contabil (nome, valor_n) VALUES "
        "('p$dias_emissao_titulo_avulso', 5)");
    EXPECT_EQ(DiasEmissaoTituloAvulso(), 5);
    const struct {
        const char* origem;
        int dias;
        bool aceita;
        Estado estado = Estado::Inserindo;
    } casos[] = {{"D", -6, false}, {"D", -5, true},  {"D", 0, true},
                 {"D", 1, false},  {"A", -40, true}, {"D", -40, true, Estado::Editando}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.origem) + " " + std::to_string(c.dias));
        LinhaTeste t = novo();
        t.define("ORIGEM", Value(c.origem));
        t.define("DATA_EMISSAO", Value::date(hoje + c.dias));
        t.poeEstado(c.estado);
        // The window applies only to a new row of origin D. This flag also tells whether an
        // accepted save must lock the date.
        const bool janela = std::string(c.origem) == "D" && c.estado == Estado::Inserindo;
        EXPECT_EQ(HabilitaDataEmissao(t, 5), janela);
        // A limit of 0 turns the window off, whatever the origin or the state.
        EXPECT_FALSE(HabilitaDataEmissao(t, 0));
        // The callback must run exactly once when a row under the window is accepted, and not at
        // all when the row is refused or the window does not apply.
        int bloqueios = 0;
        const Verificacao v = grava(t, false, [&] { ++bloqueios; });
        EXPECT_EQ(v.aprovada, c.aceita);
        // The date check called on its own must agree with the whole save, since the date is the
        // only thing that can fail on these rows.
        EXPECT_EQ(v.aprovada, bool(ValidaDataEmissao(t, 5, hoje)));
        if (c.aceita) {
            EXPECT_EQ(bloqueios, janela ? 1 : 0);
        } else {
            EXPECT_EQ(bloqueios, 0);
            // The message names both limits, worked out from today, and holds a carriage return
            // after the exclamation mark that must stay for the texts to match.
            EXPECT_EQ(v.mensagem, "Data de Emissão não permitida!\r Informe uma data entre " +
                                      db::dateToStr(hoje - 5) + " e " + db::dateToStr(hoje));
            EXPECT_EQ(v.tipo, T::Aviso);
        }
    }
}

TEST_F(RegrasTitulo, ThePayeeOfAnApprovedPayableStays) {
    // The approval and the payee have to be in the database, because the edited row already holds
    // the new payee: the row says 103 while 101 stays stored.
    insere({.chave = 5, .situacaoAprovacao = "A"});
    executa(
        "UPDATE zempo_fin.titulo_pagar SET codigo_favorecido = 101 WHERE sequencial_titulo_pagar = "
        "5");
    LinhaTeste t = lido(5, Estado::Editando);
    t.define("CODIGO_FAVORECIDO", Value(103));
    const Verificacao v = grava(t);
    EXPECT_EQ(v.mensagem,
              "Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário "
              "desfaça o processo de aprovação!");
    EXPECT_EQ(v.tipo, T::Erro);
    // The same payee is kept; clearing it is accepted and clears the payee's account.
    t.define("CODIGO_FAVORECIDO", Value(101));
    EXPECT_TRUE(grava(t).aprovada);
    t.define("CODIGO_FAVORECIDO", Value());
    // An account is put in so that the Null expected below proves it was cleared and not merely
    // absent from the start.
    t.define("ID_CONTA_CORRENTE_ENTIDADE", Value(9));
    EXPECT_TRUE(grava(t).aprovada);
    EXPECT_TRUE(t.valor("ID_CONTA_CORRENTE_ENTIDADE").isNull());
    // A new payable takes any payee.
    LinhaTeste novoTitulo = novo();
    novoTitulo.define("CODIGO_FAVORECIDO", Value(103));
    EXPECT_TRUE(grava(novoTitulo).aprovada);
}

// The row is read first and the payable is then approved and its due date moved behind its back,
// as another user could do. Entering edit must bring in both stored values, and the situation text
// must follow the approval code, "A" giving "Aprovado".
TEST_F(RegrasTitulo, EnteringEditReadsTheStoredApprovalAndDueDate) {
    insere({.chave = 5, .diasVencimento = 10});
    LinhaTeste t = lido(5, Estado::Editando);
    executa(
        "UPDATE zempo_fin.titulo_pagar SET situacao_aprovacao = 'A', data_vencimento = "
        "TRUNC(SYSDATE) + 20 WHERE sequencial_titulo_pagar = 5");
    t.define("VALOR", Value(1001));
    AtualizaTituloPagarAoEditar(t);
    EXPECT_EQ(t.texto("SITUACAO_APROVACAO"), "A");
    EXPECT_EQ(t.texto("SITUACAO"), "Aprovado");
    EXPECT_EQ(t.data("DATA_VENCIMENTO"), hoje + 20);
    EXPECT_FALSE(t.alterada()) << "read again, not changed";
    // A payable no longer stored keeps what it holds.
    executa("DELETE FROM zempo_fin.titulo_pagar");
    t.define("SITUACAO", Value("Pendente"));
    AtualizaTituloPagarAoEditar(t);
    EXPECT_EQ(t.texto("SITUACAO"), "Pendente");
}

// These two inputs do not come back as a refusal with a message: grava() throws db::Error.
// Reaching the line after the call therefore means that the input was accepted.
TEST_F(RegrasTitulo, BadInputFailsWithAClearErrorAndWritesNothing) {
    {
        LinhaTeste t = novo();
        // The row still has the species key from its defaults, so the error shows that the code is
        // looked up even when a key is present.
        t.define("CODIGO_ESPECIE", Value("XYZ"));
        try {
            grava(t);
            ADD_FAILURE() << "an unknown species was accepted";
        } catch (const db::Error& e) {
            EXPECT_NE(e.message().find("XYZ"), std::string::npos) << e.message();
        }
    }
    {
        LinhaTeste t = novo();
        t.define("ORIGEM", Value("C"));
        t.define("DOCUMENTO", Value("12A"));
        try {
            grava(t);
            ADD_FAILURE() << "a non-integer enrolment was accepted";
        } catch (const db::Error& e) {
            // Only a part of the text is compared, so the rest of the message may change without
            // breaking the test.
            EXPECT_NE(e.message().find("não é um número inteiro"), std::string::npos)
                << e.message();
        }
    }
    EXPECT_EQ(titulos(), 0);
}

// Payable 1 tests the origin alone and has no approval rows; 2, 3 and 6 have one row each, of type
// V, R and A, and each type has its own message. Payable 4 has neither obstacle and can be
// deleted.
TEST_F(RegrasTitulo, DeleteChecks) {
    insere({.chave = 1, .origem = "M"});
    insere({.chave = 2});
    insere({.chave = 3});
    insere({.chave = 4});
    insere({.chave = 6});
    executa(
        "INSERT INTO zempo_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, "
        "sequencial_titulo_pagar, tipo) VALUES (1, 2, 'V')");
    executa(
        "INSERT INTO zempo_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, "
        "sequencial_titulo_pagar, tipo) VALUES (2, 3, 'R')");
    executa(
        "INSERT INTO zempo_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, "
        "sequencial_titulo_pagar, tipo) VALUES (3, 6, 'A')");
    const char* const origem =
        "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, "
        "Adiantamentos e Conversão por suas respectivas Telas!";
    // Payable 1 passes once the origin is not checked, and payable 6 passes once approval is
    // switched off in the configuration, although its row of type A is still there.
    const struct {
        int chave;
        bool aprovacao;       // aprovacao_pagamento = 1
        bool verificaOrigem;  // the list has been shown
        const char* mensagem;
    } casos[] = {
        {1, true, true, origem},
        {1, true, false, ""},
        {2, true, true, "Atenção! Não é permitido excluir um título já vistado!"},
        {3, true, true, "Atenção! Não é permitido excluir um título reprovado!"},
        {6, true, true, "Atenção! Não é permitido excluir um título já aprovado!"},
        {6, false, true, ""},
        {4, true, true, ""},
    };
    for (const auto& c : casos) {
        // The flags are part of the trace because payables 1 and 6 appear twice and the key alone
        // would not tell which case failed.
        SCOPED_TRACE(std::to_string(c.chave) + (c.aprovacao ? " aprovação" : "") +
                     (c.verificaOrigem ? " origem" : ""));
        // The switch is written for every case, so none depends on what the one before it left.
        executa("UPDATE zempo.config_zempo SET aprovacao_pagamento = :a",
                {{"a", Value(c.aprovacao ? 1 : 0)}});
        const Verificacao v = AplicaRegrasExclusaoTituloPagar(lido(c.chave), c.verificaOrigem);
        EXPECT_EQ(v.aprovada, std::string(c.mensagem).empty());
        EXPECT_EQ(v.mensagem, c.mensagem);
        if (!v.aprovada) {
            EXPECT_EQ(v.tipo, T::Informacao);
        }
    }
    // All five payables are still stored, also those whose deletion was accepted: the rule only
    // decides and leaves the deleting to its caller.
    EXPECT_EQ(titulos(), 5);
}

TEST_F(RegrasTitulo, AuditTexts) {
    insere({.chave = 7, .valor = 1234.5, .numero = "NF-9"});
    const LinhaTeste t = lido(7);
    // insere() is given neither date here, so the texts show its defaults: issued yesterday and
    // due in ten days.
    const std::string emissao = db::dateToStr(hoje - 1);
    const std::string venc = db::dateToStr(hoje + 10);
    // The texts are compared whole, so labels, order and spacing all count. Amounts have a point
    // for thousands and a comma before two decimals, 1234.5 giving "1.234,50", and a missing date
    // leaves nothing after its label. The text of a change starts with the key and ends with the
    // collection place; that of a deletion starts with the number and has no place.
    EXPECT_EQ(LogAlteracaoTituloPagar(t),
              "Chave: 7; Emissao: " + emissao + "; Vencimento: " + venc +
                  "; Valor: 1.234,50; Baixa: ; Valor Pago: 0,00; Local de cobrança: 1");
    EXPECT_EQ(LogExclusaoTituloPagar(t), "Número: NF-9; Emissao: " + emissao + "; Vencimento: " +
                                             venc + "; Valor: 1.234,50; Baixa: ; Valor Pago: 0,00");
}

}  // namespace
}  // namespace zempo::titulos_test
