// The header fields of the payable detail: the title-number clean-up, the species, supplier,
// contract, company and payee checks on leaving their edits, the collection place of an
// entry-invoice payable, the origin radio unlinking entry invoices (Yes and No), and the
// apportionment shortcut refusing a table id that is no number.
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "tests/payables/header/fixture.h"

namespace zempo::titulos_test {
namespace {

using db::Value;
using ui::MessageButton;

// Adds nothing to CabecalhoTest. GoogleTest names a suite after its fixture class and wants one
// class per suite, so the empty subclass gives these tests a suite of their own while set-up and
// helpers stay with the base.
class CabecalhoTitulo : public CabecalhoTest {};

// A plain TEST, not TEST_F: LimpaNumeroTitulo is called as a free function from text to text, with
// no form or fixture behind it. The next test covers the same rule through the screen.
TEST(NumeroTitulo, CleanUp) {
    // Each character yields exactly one. Accented vowels lose the accent, symbols and ordinal
    // marks become a dot, and Ç and Ñ stay. In "Ação 5º" the ç is kept, ã turns into a and º into
    // a dot. The second row counts characters, not bytes: its eight symbols take eleven bytes in
    // UTF-8 and must still give eight dots.
    const struct {
        const char* digitado;
        const char* gravado;
    } casos[] = {
        {"Ação 5º", "Açao 5."},
        {"$@^`~ª´º", "........"},
        {"ÀÁÂÃÄ-ÈÉÊË-ÌÍÎÏ-ÒÓÔÕÖ-ÙÚÛÜ", "AAAAA-EEEE-IIII-OOOOO-UUUU"},
        {"àáâãä-èéêë-ìíîï-òóôõö-ùúûü", "aaaaa-eeee-iiii-ooooo-uuuu"},
        {"ÇçÑñ", "ÇçÑñ"},
        {"NF-123/2024", "NF-123/2024"},
        {"", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        EXPECT_EQ(LimpaNumeroTitulo(c.digitado), c.gravado);
    }
}

// Checks the record's field rather than the edit's text: moving on to DBEdit2 is enough to put the
// cleaned number there, with no save in between.
TEST_F(CabecalhoTitulo, TheNumberIsCleanedWhenLeft) {
    abre(Via::Novo, 0, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(digitaESai(d.DBEdit1, "Ação 5º", d.DBEdit2));
        EXPECT_EQ(d.MainTable->fieldByName("NUMERO_TITULO").asString(), "Açao 5.");
    });
}

TEST_F(CabecalhoTitulo, SpeciesRefusals) {
    // The species goes in with nothing that grants it to the user. NEG therefore exists and XYZ
    // does not, yet both must be refused with the same message.
    executa(
        "INSERT INTO zempo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, "
        "descricao) VALUES (4, 'NEG', 'NEGADA')");
    const struct {
        const char* codigo;
        // Also what digitaESai has to return: true when the focus may move on to the next edit,
        // false when it is held back.
        bool aceita;
        const char* descricao;
    } casos[] = {
        {"TIT", true, "TITULO"},
        {"NEG", false, ""},  // exists, not the user's
        {"XYZ", false, ""},  // unknown
        {"", false, ""},     // left empty
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        // One message list serves the whole loop and is compared in full below, so it is emptied
        // per case. Otherwise XYZ would also find the text NEG left behind.
        messages.clear();
        abre(Via::Novo, 0, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(digitaESai(d.DBEdit15, c.codigo, d.DBEdit1), c.aceita);
            db::Query& t = *d.MainTable;
            EXPECT_EQ(t.fieldByName("DESCRICAO_ESPECIE_TITULO").asString(), c.descricao);
            if (!c.aceita) {
                // A refusal keeps the focus in the species edit, empties the code in the record
                // and shows exactly one message. The empty entry is held to the same three, so the
                // field cannot be skipped by leaving it blank.
                EXPECT_EQ(test::focusedName(), "DBEdit15");
                EXPECT_TRUE(t.fieldByName("CODIGO_ESPECIE").isNull());
                EXPECT_EQ(messages.texts(),
                          QStringList{"Espécie de título não permitida para o usuário! Por "
                                      "favor, verifique!"});
            } else {
                EXPECT_TRUE(messages.texts().isEmpty());
            }
        });
    }
}

TEST_F(CabecalhoTitulo, SupplierChecks) {
    // Each supplier differs from a good one in a single respect. 104 is itself active ('A') but
    // its entity is not, 105 carries the block flag and 106 has situation 'I'. The last two hang
    // on entity 103, so the entity is not what sets them apart.
    for (const char* sql : {
             "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES "
             "(104, 104, 'INATIVA', 0)",
             "INSERT INTO zempo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, "
             "situacao, tipo_pessoa) VALUES (104, 104, 'FORNECEDOR INATIVADO', 'A', 'J')",
             "INSERT INTO zempo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, "
             "situacao, tipo_pessoa, bloqueado) VALUES (105, 103, 'FORNECEDOR BLOQUEADO', 'A', "
             "'J', 1)",
             "INSERT INTO zempo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, "
             "situacao, tipo_pessoa) VALUES (106, 103, 'FORNECEDOR INATIVO', 'I', 'J')",
         })
        executa(sql);
    const struct {
        const char* codigo;
        // Whether the focus may leave the edit, which is not the same as the supplier being found:
        // 106 lets the user go on with an empty name.
        bool sai;
        const char* razao;
        // Null where no message may appear; titulo is then not read either.
        const char* mensagem;
        const char* titulo;
    } casos[] = {
        {"103", true, "AGROPECUARIA TRES RIOS", nullptr, nullptr},
        {"104", false, "FORNECEDOR INATIVADO",
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
         "Entidades! ",
         "Erro"},
        {"105", false, "FORNECEDOR BLOQUEADO",
         "Não é possível realizar esta operação com um fornecedor bloqueado",
         "Fornecedor bloqueado"},
        {"106", true, "", nullptr, nullptr},  // not active: not found, no message
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        messages.clear();
        abre(Via::Novo, 0, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(digitaESai(d.DBEdit2, c.codigo, d.DBEdit1), c.sai);
            // Holds for refused suppliers too: 104 and 105 keep the focus in the edit, yet their
            // names are already filled in.
            EXPECT_EQ(d.MainTable->fieldByName("RAZAO_SOCIAL_FORNECEDOR").asString(), c.razao);
            if (c.mensagem) {
                // ASSERT returns from the lambda alone, so last() is not read from an empty list
                // and the loop still goes on to the next supplier.
                ASSERT_EQ(messages.count(), 1);
                EXPECT_EQ(messages.last().text, QString::fromUtf8(c.mensagem));
                EXPECT_EQ(messages.last().title, QString::fromUtf8(c.titulo));
                EXPECT_EQ(test::focusedName(), "DBEdit2");
            } else {
                EXPECT_TRUE(messages.texts().isEmpty());
            }
        });
    }
}

TEST_F(CabecalhoTitulo, ContractOfTheSupplier) {
    for (const char* sql : {
             "INSERT INTO zempo_fin.tipo_contrato (id_tipo_contrato, descricao, tipo) VALUES (1, "
             "'FORNECIMENTO', 'FO')",
             "INSERT INTO zempo_fin.tipo_contrato (id_tipo_contrato, descricao, tipo) VALUES (2, "
             "'VENDA', 'VE')",
             "INSERT INTO zempo_fin.contrato (id_contrato, id_tipo_contrato, codigo_empresa, "
             "codigo_fornecedor, valor) VALUES (7, 1, 1, 103, 500)",
             "INSERT INTO zempo_fin.contrato (id_contrato, id_tipo_contrato, codigo_empresa, "
             "valor) VALUES (8, 1, 1, 900)",
             "INSERT INTO zempo_fin.contrato (id_contrato, id_tipo_contrato, codigo_empresa, "
             "valor) VALUES (9, 2, 1, 900)",
         })
        executa(sql);
    // Contract 8 names no supplier and is accepted, so a contract need not name one. 7 has the
    // same type 'FO' but names supplier 103; 9 differs from 8 just in its type, 'VE'. Both are
    // refused with the same text, even though 9 names no supplier at all.
    const struct {
        const char* contrato;
        bool aceito;
    } casos[] = {{"7", false}, {"8", true}, {"9", false}};
    insere({.chave = 5, .origem = "T"});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.contrato);
        messages.clear();
        abre(Via::SemLista, 5, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_TRUE(d.DBEdit18->isVisibleTo(&d));
            EXPECT_EQ(digitaESai(d.DBEdit18, c.contrato, d.DBEdit1), c.aceito);
            EXPECT_EQ(messages.texts(),
                      c.aceito ? QStringList{}
                               : QStringList{"Este contrato não pertence a este fornecedor !"});
        });
    }
}

TEST_F(CabecalhoTitulo, ACompanyNotPermitted) {
    executa(
        "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social, codigo_indice) VALUES (3, "
        "'FRIGORIFICO SEM PERMISSAO', 1)");
    // Both companies are typed in the same open form, so the second entry also shows that a
    // refusal does not block a correct one after it.
    abre(Via::Novo, 0, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_FALSE(digitaESai(d.DBEdit20, "3", d.DBEdit1));
        // Looks for the sentence within the joined texts instead of comparing the whole list, so
        // other messages beside it do not fail the test.
        EXPECT_TRUE(messages.texts().join("|").contains("Empresa não permitida!"))
            << messages.texts().join("|").toStdString();
        EXPECT_TRUE(digitaESai(d.DBEdit20, "2", d.DBEdit1));
        EXPECT_EQ(d.MainTable->fieldByName("RAZAO_SOCIAL_EMPRESA").asString(),
                  "FRIGORIFICO ARAGUAINA LTDA");
    });
}

TEST_F(CabecalhoTitulo, TheCollectionPlaceOfAnEntryInvoicePayable) {
    // The user's place for company 1 is company 2. The stored payable has place 1, so the two
    // values tell a kept place from one taken from this row.
    executa(
        "INSERT INTO zempo_fin.parametro_local_cobranca (codigo_empresa, usuario, "
        "codigo_empresa_local) VALUES (1, 'usuario1', 2)");
    // A stored payable keeps its place; the place is locked.
    insere({.chave = 5, .origem = "M"});
    abre(Via::SemLista, 5, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.MainTable->fieldByName("CODIGO_EMPRESA_LOCAL").asInteger(), 1);
        EXPECT_FALSE(d.DBEdit13->isEnabled());
        EXPECT_FALSE(d.B_Local->isEnabled());
    });
    // A new one takes the user's place once the company is left.
    abre(Via::Novo, 0, [&](TF_Titulo_Pagar_Detalhe& d) {
        db::Query& t = *d.MainTable;
        // Set before the company is left, because the place is filled in on leaving that edit and
        // this case is about origin "M".
        t.fieldByName("ORIGEM").setAsString("M");
        EXPECT_TRUE(digitaESai(d.DBEdit20, "1", d.DBEdit1));
        EXPECT_EQ(t.fieldByName("CODIGO_EMPRESA_LOCAL").asInteger(), 2);
        EXPECT_EQ(t.fieldByName("RAZAO_SOCIAL_LOCAL").asString(), "FRIGORIFICO ARAGUAINA LTDA");
        EXPECT_FALSE(d.DBEdit13->isEnabled());
    });
}

TEST_F(CabecalhoTitulo, PayeeOfTheSuppliersAccounts) {
    // The account belongs to entity 103 and names 101 as its payee. Typing 101 is therefore
    // accepted, while 103, the account's own holder, is not.
    executa(
        "INSERT INTO zempo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, "
        "id_entidade_favorecido, codigo_banco, agencia, digito_agencia, conta, digito_conta, "
        "tipo_pessoa_favorecido) VALUES (1, 103, 101, 1, '3344', '5', '998877', '1', 'F')");
    insere({.chave = 5, .fornecedor = 103});
    const struct {
        const char* favorecido;
        bool aceito;
    } casos[] = {{"101", true}, {"103", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.favorecido);
        messages.clear();
        abre(Via::SemLista, 5, [&](TF_Titulo_Pagar_Detalhe& d) {
            // The payee edit sits on this page, and a control on a hidden page cannot take the
            // focus.
            d.PageControl1->setActivePage(d.tbFavorecido);
            EXPECT_EQ(digitaESai(d.edtFavorecido, c.favorecido, d.DBEdit41), c.aceito);
            db::Query& t = *d.MainTable;
            if (c.aceito) {
                EXPECT_TRUE(messages.texts().isEmpty());
                EXPECT_EQ(t.fieldByName("RAZAO_FAVORECIDO").asString(), "JOSE CARLOS MENEZES");
                // Code and name, or number and check digit, are joined with a hyphen: branch
                // '3344' with digit '5' reads "3344-5". The payee's person type 'F' gives the
                // "CPF" caption below.
                EXPECT_EQ(t.fieldByName("BANCO_FAV").asString(), "1-BANCO DO BRASIL");
                EXPECT_EQ(t.fieldByName("CODIGO_AGENCIA_FAV").asString(), "3344-5");
                EXPECT_EQ(t.fieldByName("CONTA_CORRENTE_FAV").asString(), "998877-1");
                EXPECT_EQ(d.lblCNPJ->caption(), "CPF");
            } else {
                EXPECT_EQ(messages.texts(),
                          QStringList{"Favorecido inválido, ou não ativo no Sistema!"});
                EXPECT_TRUE(t.fieldByName("BANCO_FAV").isNull());
            }
        });
    }
}

TEST_F(CabecalhoTitulo, OtherExpensesUnlinkTheEntryInvoicesOnYes) {
    for (MessageButton resposta : {MessageButton::No, MessageButton::Yes}) {
        SCOPED_TRACE(ui::buttonName(resposta));
        // Both rounds insert the same keys in one test, so the second must start from emptied
        // tables. It also needs the links that the first round left in place to be built afresh.
        executa("DELETE FROM zempo_fin.titulo_pagar");
        executa("DELETE FROM zempo_mat.nota_entrada");
        executa("DELETE FROM zempo_mat.vencimentos_nota");
        insere({.chave = 5, .origem = "M"});
        insere({.chave = 6, .numero = "NF-6"});
        // Payable 5 is linked in two ways: to invoice 900 by its own column and to 901 by a
        // due-date row. Invoice 902 belongs to payable 6 and must survive. The form therefore
        // lists two invoices, not three.
        for (const char* sql : {
                 "INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, "
                 "nota_entrada, serie, valor_total) VALUES (900, 1, 4411, '1', 1000)",
                 "INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, "
                 "nota_entrada, serie, valor_total) VALUES (901, 1, 4412, '1', 600)",
                 "INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, "
                 "nota_entrada, serie, valor_total) VALUES (902, 1, 4413, '1', 300)",
                 "UPDATE zempo_fin.titulo_pagar SET sequencial_nota_entrada = 900 WHERE "
                 "sequencial_titulo_pagar = 5",
                 "INSERT INTO zempo_mat.vencimentos_nota (sequencial_nota_entrada, "
                 "sequencial_titulo_pagar, valor_pago) VALUES (901, 5, 200)",
                 "INSERT INTO zempo_mat.vencimentos_nota (sequencial_nota_entrada, "
                 "sequencial_titulo_pagar, valor_pago) VALUES (902, 6, 0)",
             })
            executa(sql);
        messages.clear();
        // Registered before the form opens, since the click on the radio raises the question and
        // needs its answer at that moment.
        messages.answerWhen("As notas relacionadas", resposta);
        abre(Via::SemLista, 5, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(d.Q_NotaEntrada->rowCount(), 2);
            d.RG_Origem->button(3)->click();
            const bool sim = resposta == MessageButton::Yes;
            // The click has already moved the radio when the question comes, so No has to bring it
            // back to index 0 and leave the origin at "M".
            EXPECT_EQ(d.RG_Origem->itemIndex(), sim ? 3 : 0);
            EXPECT_EQ(d.MainTable->fieldByName("ORIGEM").asString(), sim ? "D" : "M");
            EXPECT_EQ(d.Q_NotaEntrada->isEmpty(), sim);
        });
        EXPECT_EQ(messages.texts(),
                  QStringList{"As notas relacionadas ao título serão excluidas!\rConfirma a "
                              "exclusão?"});
        // The unlink is written at once, also though the screen was left without saving.
        EXPECT_EQ(valor("SELECT sequencial_nota_entrada FROM zempo_fin.titulo_pagar WHERE "
                        "sequencial_titulo_pagar = 5")
                      .isNull(),
                  resposta == MessageButton::Yes);
        // Two rows were inserted. Yes removes the one of payable 5 and leaves that of payable 6,
        // hence 1; No leaves both.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM zempo_mat.vencimentos_nota").asInteger(),
                  resposta == MessageButton::Yes ? 1 : 2)
            << "only the payable's own due-date rows go";
    }
}

TEST_F(CabecalhoTitulo, AnApportionmentTableIdThatIsNoNumber) {
    executa("UPDATE zempo.config_zempo SET plano_contas_unificado = 1");
    executa(
        "INSERT INTO zempo_ger.tabela_rateio (id_tabela_rateio, descricao) VALUES (12, 'RATEIO "
        "ADMINISTRATIVO')");
    insere({.chave = 5});
    abre(Via::SemLista, 5, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet2);
        EXPECT_TRUE(d.Panel12->isVisibleTo(&d));
        // A valid id goes first so that the label holds a description; the empty caption after the
        // next entry then proves it was cleared.
        EXPECT_TRUE(digitaESai(d.Edit2, "12", d.DBGrid2));
        EXPECT_EQ(d.Label44->caption(), "RATEIO ADMINISTRATIVO");
        // "12a" begins with the id of an existing table, so a conversion that stopped at the first
        // non-digit would still find table 12. Leaving the edit is allowed here; the refusal comes
        // with the button.
        EXPECT_TRUE(digitaESai(d.Edit2, "12a", d.DBGrid2));
        EXPECT_EQ(d.Label44->caption(), "");
        EXPECT_TRUE(test::clickButton(&d, "SpeedButton5"));
        EXPECT_EQ(messages.texts(),
                  QStringList{"Tabela de rateio inválida: informe o número da tabela!"});
    });
    // Counted over the whole table: the refused shortcut must not have written any apportionment
    // row, not even for table 12, which was valid a moment earlier.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM zempo_fin.custo_titulo_pagar").asInteger(), 0);
}

}  // namespace
}  // namespace zempo::titulos_test
