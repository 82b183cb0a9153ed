// The save rules of a parameter row: the active entry category, the blocked-property notice
// and the futures acceptance, each refusal with its message (the record stays in edit and
// nothing is stored), and the rows that pass.
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "tests/purchasing/parametro_fixture.h"

namespace zempo::parametro_test {
namespace {

using test::clickButton;
using Ajuste = std::function<void(db::Query& registro, TF_ParametroDetalhe& detalhe)>;

// Builds an adjustment that writes one field of the record directly, without going through its
// control. The returned function keeps the pointer to the name and not a copy of the text, so pass
// a literal. An empty value sets the field to Null.
Ajuste campo(const char* nome, db::Value valor) {
    return
        [nome, valor](db::Query& q, TF_ParametroDetalhe&) { q.fieldByName(nome).setValue(valor); };
}

// One refused save: the change that breaks a rule, and the text and type of the message expected
// for it. nome just labels the case in a failure report.
struct Recusa {
    const char* nome;
    Ajuste ajuste;
    const char* mensagem;
    ui::MessageType tipo;
};

// Each case starts from the stored row of company 1, which meets the rules, and breaks one of
// them. As no case may store anything, the row needs no repair in between, and one list serves the
// whole table.
TEST_F(ParametroTest, EachSaveRuleRefusesWithItsMessage) {
    const char* const kAutoTexto = "Atenção! Auto Texto não localizado. Por favor verifique.";
    // Auto text 2 is refused for the blocked-property notice and auto text 1 for the futures
    // acceptance, although both exist: the text must belong to the right process. In the address
    // cases the message quotes the part between semicolons with its spaces, so "
    // vendas@boidouradocom" keeps the blank in front.
    const Recusa casos[] = {
        {"categoria inativa",
         [](db::Query&, TF_ParametroDetalhe& d) { d.cbCategoriaEntrada->setKeyValue(3); },
         "Categoria de Entrada não está ativa!", ui::MessageType::Error},
        {"sem categoria",
         [](db::Query&, TF_ParametroDetalhe& d) { d.cbCategoriaEntrada->setKeyValue({}); },
         "Categoria de Entrada não está ativa!", ui::MessageType::Error},
        {"notificação sem auto texto", campo("ID_AUTO_TEXTO_PROPRIEDADE", {}),
         "Por favor informe o Auto Texto referênte a Notificação Propriedade Bloqueada",
         ui::MessageType::Error},
        {"notificação com auto texto de outro processo", campo("ID_AUTO_TEXTO_PROPRIEDADE", 2),
         kAutoTexto, ui::MessageType::Warning},
        {"notificação com auto texto inexistente", campo("ID_AUTO_TEXTO_PROPRIEDADE", 99),
         kAutoTexto, ui::MessageType::Warning},
        {"notificação sem destinatários", campo("EMAIL_DEST_BLOQ_PROPRIEDADE", {}),
         "Por favor informe o(s) Destinatário(s) referênte a Notificação Propriedade Bloqueada",
         ui::MessageType::Error},
        {"domínio sem ponto, citado como digitado",
         campo("EMAIL_DEST_BLOQ_PROPRIEDADE", "compras@boidourado.com.br; vendas@boidouradocom"),
         "O E-mail ( vendas@boidouradocom) está com formato incorreto. Por favor verifique",
         ui::MessageType::Error},
        {"espaço dentro do endereço", campo("EMAIL_DEST_BLOQ_PROPRIEDADE", "compras @boi.com.br"),
         "O E-mail (compras @boi.com.br) está com formato incorreto. Por favor verifique",
         ui::MessageType::Error},
        {"aceite sem URL de criptografia", campo("URL_CRIPTOGRAFIA_ACEITE_OC", {}),
         "Por favor informe a URL Criptografia referênte a Notificação Mercado Futuro",
         ui::MessageType::Error},
        {"aceite sem URL da aplicação", campo("URL_PROCESSO_WEB_ACEITE_OC", {}),
         "Por favor informe a URL Aplicação WEB referênte a Notificação Mercado Futuro",
         ui::MessageType::Error},
        {"aceite sem auto texto", campo("ID_AUTO_TEXTO_ACEITE_OC", {}),
         "Por favor informe o Auto Texto referênte a Notificação Mercado Futuro",
         ui::MessageType::Error},
        {"aceite com auto texto de outro processo", campo("ID_AUTO_TEXTO_ACEITE_OC", 1), kAutoTexto,
         ui::MessageType::Warning},
    };
    auto lista = abreLista();
    for (const Recusa& c : casos) {
        SCOPED_TRACE(c.nome);
        messages.clear();
        // The refused save leaves the record in edit, so closing the detail asks about the changed
        // data. Answering No throws the changes away and gives the next case the stored values
        // again.
        messages.answerWhen("Dados alterados", ui::MessageButton::No);
        naDetalhe(*lista, "B_Altera", [&](TF_ParametroDetalhe& d) {
            db::Query& mt = *lista->MainTable;
            // A change that would be stored with the record.
            mt.fieldByName("EXIBICAO_ASSESSOR_RECEBIMENTO").setAsString("F");
            c.ajuste(mt, d);
            EXPECT_TRUE(clickButton(&d, "B_Grava"));
            EXPECT_TRUE(d.isVisible()) << "the detail stays open";
            EXPECT_EQ(mt.state(), db::DataSetState::Edit);
        });
        // Stops the test here if no message came, because the next lines read the first one by
        // index.
        ASSERT_GE(messages.count(), 1);
        EXPECT_EQ(messages.shown()[0].text, c.mensagem);
        EXPECT_EQ(messages.shown()[0].type, c.tipo);
        EXPECT_EQ(messages.texts().size(), 2) << "one refusal, then the close question";
        // The row started with "R" and the edit set "F". Reading "R" shows that the refusal held
        // back the valid change along with the faulty one.
        EXPECT_EQ(gravado(1, "exibicao_assessor_recebimento"), db::Value("R"));
    }
}

// One accepted save: the change made to the record and the columns to check afterwards. An empty
// message list is expected for each case, so there is no field for a text.
struct Aceita {
    const char* nome;
    Ajuste ajuste;
    // Stored columns and their values afterwards (Null: none).
    std::vector<std::pair<const char*, db::Value>> gravados;
};

// The counterpart of the refusals, where each case really changes the stored row. An empty part
// between two semicolons is tolerated and stored as typed. Switching the notice or the acceptance
// off clears the columns that belong to it, even though the record still held values for them.
TEST_F(ParametroTest, RowsThatPassTheRulesAreStored) {
    const Aceita casos[] = {
        {"parte vazia entre dois destinatários válidos",
         campo("EMAIL_DEST_BLOQ_PROPRIEDADE", "a@boidourado.com.br;;b@boidourado.com.br"),
         {{"email_dest_bloq_propriedade", "a@boidourado.com.br;;b@boidourado.com.br"},
          {"id_auto_texto_propriedade", 1}}},
        {"sem notificação o auto texto e os destinatários não são gravados",
         campo("UTILIZA_NOTIFICACAO_PROP_BLOQ", 0),
         {{"email_dest_bloq_propriedade", {}}, {"id_auto_texto_propriedade", {}}}},
        {"sem aceite os cinco campos do aceite são limpos",
         campo("ACEITE_NEGOCIACAO_FUTURA", 0),
         {{"url_criptografia_aceite_oc", {}},
          {"url_processo_web_aceite_oc", {}},
          {"id_auto_texto_aceite_oc", {}},
          {"termo_de_aceite", {}},
          {"aceite_negociacao_futura", 0}}},
        {"o termo de aceite não é exigido",
         campo("TERMO_DE_ACEITE", {}),
         {{"termo_de_aceite", {}}, {"url_processo_web_aceite_oc", "https://aceite.example.test"}}},
    };
    for (const Aceita& c : casos) {
        SCOPED_TRACE(c.nome);
        // The list is opened anew in each pass so that it reads the row as the update at the end
        // of the loop left it. A list kept open would still hold the values of the case before.
        auto lista = abreLista();
        naDetalhe(*lista, "B_Altera", [&](TF_ParametroDetalhe& d) {
            c.ajuste(*lista->MainTable, d);
            EXPECT_TRUE(clickButton(&d, "B_Grava"));
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(messages.texts(), QStringList());
        // Both sides are compared as text, so a value written here as 1 matches whatever numeric
        // type the column is read back as.
        for (const auto& [coluna, valor] : c.gravados)
            EXPECT_EQ(gravado(1, coluna).asString(), valor.asString()) << coluna;
        // Puts back the auto texts, the recipients and the acceptance columns, which an accepted
        // case may have emptied. Without them a later case would be refused for a field it doesn't
        // touch.
        session->execute(
            "UPDATE zempo_pec.parametro_ordem_compra_gado SET id_auto_texto_propriedade = 1, "
            "email_dest_bloq_propriedade = 'compras@boidourado.com.br', "
            "aceite_negociacao_futura = 1, url_criptografia_aceite_oc = "
            "'https://aceite.example.test/cripto', url_processo_web_aceite_oc = "
            "'https://aceite.example.test', id_auto_texto_aceite_oc = 2, termo_de_aceite = "
            "'Aceito a negociação.' WHERE codigo_empresa = 1");
    }
}

}  // namespace
}  // namespace zempo::parametro_test
