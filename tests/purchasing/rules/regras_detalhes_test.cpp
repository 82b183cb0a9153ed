// The save rules that do more than refuse: the slaughter-date window at its edges, the
// taxpayer-registration check of a company supplier, the question that moves the receivings
// to a new supplier or property, the invoiced-order, validity and blocking checks in their
// passing forms, the planner position and text, and the price table a new order takes.
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/format.h"
#include "platform/db/statement.h"
#include "tests/purchasing/rules/regras_fixture.h"

using namespace zempo;
using namespace zempo::test::plantel;
using db::Value;

namespace {

using Regras = test::RegrasTest;

// Gives the day in the form the refusal messages use, so that the expected texts can be compared
// whole.
std::string data(double dia) {
    return db::formatDateTime("dd/mm/yyyy", dia);
}

// ---- the slaughter-date window (today ± dias_limite_abate, both ends included)

TEST_F(Regras, SlaughterDateWindowAtItsEdges) {
    // The day comes from the database, as do the dates of the stored order, so both sides count
    // from the same midnight.
    const double d = hoje();
    const std::string fora30 =
        "A Data do Abate deve estar entre: " + data(d - 30) + " A " + data(d + 30);
    // With 30 days the window runs from today - 30 to today + 30, so -30 and 30 pass while -31 and
    // 31 are refused. With 0 days only today passes. Without a limit both ends are empty, so even
    // today is refused and the message has blanks where the dates go.
    struct {
        Value dias;
        int deslocamento;    // slaughter date minus today
        std::string recusa;  // empty: accepted
    } casos[] = {
        {30, -30, ""},
        {30, 30, ""},
        {30, -31, fora30},
        {30, 31, fora30},
        {0, 0, ""},
        {0, 1, "A Data do Abate deve estar entre: " + data(d) + " A " + data(d)},
        {Value(), 0, "A Data do Abate deve estar entre:  A "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dias.asString() + " / " + std::to_string(c.deslocamento));
        // The limit is changed in the table while the order stays open, so the rule has to pick up
        // the new value at the post.
        parametros("dias_limite_abate", c.dias);
        editaOrdem();
        define("Data Abate", Value::date(d + c.deslocamento));
        // An empty recusa doubles as the expected outcome: no message means that the post went
        // through.
        EXPECT_EQ(grava(), c.recusa.empty());
        if (c.recusa.empty()) {
            EXPECT_TRUE(textos().empty());
        } else {
            EXPECT_EQ(textos(), std::vector<std::string>{c.recusa});
            EXPECT_EQ(focos, std::vector<std::string>{"Data Abate"});
        }
        // After a refusal the record is still in edit, and after a success its change waits in the
        // cache. The two calls clear both cases, so every round starts from the stored order.
        ordem().cancel();
        ordem().cancelUpdates();
        limpa();
        // limpa empties the texts and refusals but not the focus list, which has to be emptied
        // separately.
        focos.clear();
    }
}

TEST_F(Regras, AStateMirrorOutsideTheWindowIsRefusedToo) {
    executa("UPDATE zempo_pec.ordem_compra_gado SET data_abate = TRUNC(SYSDATE) - 40");
    // The record was read before the table was changed, so it must be read again to carry the date
    // 40 days back, outside the 30-day window.
    abreOrdem();
    editaOrdem();
    // Only the state is touched, not the date. The window is checked all the same, so mirroring a
    // state can be refused for an old slaughter date.
    define("Situação", "AP");
    EXPECT_FALSE(grava());
    ASSERT_EQ(textos().size(), 1u);
    EXPECT_EQ(textos().back().rfind("A Data do Abate deve estar entre: ", 0), 0u)
        << textos().back();
}

// ---- taxpayer registration of a company supplier

class Cnpj : public Regras {
public:
    // A new order of the company supplier on its property (postal code in GO).
    void novaOrdemJuridica() {
        novaOrdem();
        // novaOrdem has already filled in a natural person and his property. Both are replaced
        // here, since the check needs a company and the property that belongs to it.
        definePecuarista(kPecuaristaJuridico);
        define("ID_PROPRIEDADE_RURAL", kPropriedadeJuridico);
    }
};

TEST_F(Cnpj, TheAnswerDecides) {
    // Answers 0 and 2 let the order be saved. 1 refuses it and puts the focus on the supplier; -1
    // refuses it as well, but with no field to focus, because the supplier's data isn't what
    // failed.
    struct {
        int resposta;
        const char* recusa;  // nullptr: saved
        std::vector<std::string> foco;
    } casos[] = {
        {0, nullptr, {}},
        {2, nullptr, {}},
        {1,
         "ATENÇÃO! O CNPJ do Pecuarista não está ativo. Por favor, verifique e tente novamente.",
         {"Código Pecuarista"}},
        {-1,
         "ATENÇÃO! Não foi possível verificar o status do CNPJ. Algum problema de conexão "
         "ocorreu. Por favor, tente novamente mais tarde.",
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        respostaCNPJ = c.resposta;
        novaOrdemJuridica();
        EXPECT_EQ(grava(), c.recusa == nullptr);
        // One save must ask exactly once, whatever the answer is.
        ASSERT_EQ(consultas.size(), 1u);
        EXPECT_EQ(consultas[0].empresa, 1);
        // The property has no number of its own here, so the supplier's is sent.
        EXPECT_EQ(consultas[0].cnpj, "09331827000152");
        EXPECT_EQ(consultas[0].uf, "GO");  // the property's city, not the entity's state
        EXPECT_EQ(textos(),
                  c.recusa ? std::vector<std::string>{c.recusa} : std::vector<std::string>{});
        EXPECT_EQ(focos, c.foco);
        ordem().cancel();
        ordem().cancelUpdates();
        limpa();
        focos.clear();
        // The count of queries is checked in every round, so those of the last one must not carry
        // over.
        consultas.clear();
    }
}

TEST_F(Cnpj, ThePropertysNumberAndTheSuppliersStateStandIn) {
    // With a number of its own the property goes before the supplier. Without a postal code no
    // city can be found, so the state falls back to the supplier's, SP instead of GO.
    executa(
        "UPDATE zempo_pec.propriedade_rural SET cnpj_propriedade = '11222333000181', cep = NULL "
        "WHERE id_propriedade_rural = 12");
    novaOrdemJuridica();
    EXPECT_TRUE(grava());
    ASSERT_EQ(consultas.size(), 1u);
    EXPECT_EQ(consultas[0].cnpj, "11222333000181");
    EXPECT_EQ(consultas[0].uf, "SP");
}

TEST_F(Cnpj, AskedOnlyForANewOrderOrAChangedPropertyOfACompany) {
    novaOrdem();  // a natural person
    EXPECT_TRUE(grava());
    EXPECT_TRUE(consultas.empty());

    // Order 1000 now belongs to the company, so from here on the kind of supplier no longer
    // explains why nothing is asked.
    executa(
        "UPDATE zempo_pec.ordem_compra_gado SET id_entidade_proprietario = 51, "
        "id_propriedade_rural = 12");
    executa(
        "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, "
        "numero_car) VALUES (13, 51, 'RETIRO DOS RIOS', 'GO-5218805-2')");
    abreOrdem();  // as the list reads it: ID_PECUARISTA is the rancher row, not the entity
    // The query gives the rancher row 2 for entity 51, while definePecuarista writes the entity
    // number into this field. The check must work with both, so it can't take this field for the
    // entity.
    ASSERT_EQ(ordem().fieldByName("ID_PECUARISTA").asInteger(), 2);
    editaOrdem();
    define("CABECA", 20);  // the property stays
    EXPECT_TRUE(grava());
    EXPECT_TRUE(consultas.empty());

    editaOrdem();
    // The supplier stays the same; the changed property alone is enough to ask again.
    define("ID_PROPRIEDADE_RURAL", 13);
    EXPECT_TRUE(grava());
    ASSERT_EQ(consultas.size(), 1u);
    EXPECT_EQ(consultas[0].uf, "SP");  // property 13 has no postal code
}

// ---- receivings and invoices following a new supplier or property

class AtualizaRecebimentos : public Regras {
public:
    // Every receiving belongs to order 1000. The property and owner are free, so a case can start
    // with values that differ from the order's.
    void recebimento(int id, int propriedade, int entidade, int principal = 0) {
        executa(
            "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
            "id_propriedade_rural, id_entidade_proprietario, pecuarista_principal) "
            "VALUES (:id, 1000, :p, :e, :principal)",
            {{"id", id}, {"p", propriedade}, {"e", entidade}, {"principal", principal}});
    }
    // The invoice starts on property 10 and owner 50, the values the stored order has.
    void notaProdutor() {
        executa(
            "INSERT INTO zempo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, "
            "id_ordem_compra_gado, id_propriedade_rural, id_entidade) VALUES (1, 1000, 10, 50)");
    }
    // An entry invoice is stored with no property or owner. It can bring up the question, but onde
    // has nothing to show for it.
    void notaEntrada() {
        executa(
            "INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, "
            "id_ordem_compra_gado) VALUES (1, 1, 1000)");
    }
    // "property/owner" of every receiving, then "|" and that of the producer invoice.
    std::string onde() {
        // Two moved receivings and a moved invoice read "12/51 12/51 | 12/51".
        std::string r;
        auto q = sessao().prepare(
            "SELECT id_propriedade_rural || '/' || id_entidade_proprietario "
            "FROM zempo_pec.recebimento_gado ORDER BY id_recebimento_gado");
        q->execute();
        // execute already stands on the first row, if there is one, so the loop tests hasRow first
        // and calls next only afterwards.
        for (bool tem = q->hasRow(); tem; tem = q->next()) r += q->value(0).asString() + " ";
        // MAX returns one row even from an empty table, so without a producer invoice the text
        // simply ends after the bar and space.
        return r + "| " +
               valor(
                   "SELECT MAX(id_propriedade_rural || '/' || id_entidade) "
                   "FROM zempo_pec.nota_fiscal_produtor")
                   .asString();
    }
};

// The answer to the question; Nenhuma: no question is asked.
enum class Resposta { Nenhuma, Sim, Nao };

// The texts are compared whole, so this must match the rule's question to the letter.
const char* const kPerguntaRecebimentos =
    "Será necessário atualizar o Pecuarista e/ou Propriedade em todos os Recebimentos e Notas "
    "Fiscais desta Ordem de Compra. Deseja continuar?";

TEST_F(AtualizaRecebimentos, AskedWhenAReceivingOrEntryInvoiceStillCarriesTheOldValues) {
    // The cases receive the fixture as a parameter, so each can prepare its own rows and edits.
    // onde is what the database must hold after the post, whether it was saved or refused.
    struct Caso {
        const char* nome;
        std::function<void(AtualizaRecebimentos&)> prepara;
        Resposta resposta;
        bool grava;
        const char* onde;
        const char* recusa = nullptr;  // a later rule's message
    } casos[] = {
        {"supplier and property, Yes",
         [](AtualizaRecebimentos& t) {
             // The two receivings start on different properties, 10 and 11. After a Yes both must
             // stand on 12/51, including the one that never carried the order's old property.
             t.recebimento(1, 10, 50);
             t.recebimento(2, 11, 50);
             t.notaProdutor();
             t.editaOrdem();
             t.definePecuarista(kPecuaristaJuridico);
             t.define("ID_PROPRIEDADE_RURAL", kPropriedadeJuridico);
         },
         Resposta::Sim, true, "12/51 12/51 | 12/51"},
        {"property, No",
         [](AtualizaRecebimentos& t) {
             // A No stops the save. No text beyond the question appears, and the receiving and the
             // invoice keep 10/50.
             t.recebimento(1, 10, 50);
             t.notaProdutor();
             t.editaOrdem();
             t.define("ID_PROPRIEDADE_RURAL", kOutraPropriedade);
         },
         Resposta::Nao, false, "10/50 | 10/50"},
        {"Yes, then a later rule refuses",
         [](AtualizaRecebimentos& t) {
             // The environmental registration is now required and the order has none, so a later
             // rule refuses after the Yes. The receiving and the invoice must still read 10/50: a
             // refused save may leave no move behind.
             t.parametroCompra("valida_cadast_ambiental_rural", 1);
             t.recebimento(1, 10, 50);
             t.notaProdutor();
             t.editaOrdem();
             t.define("ID_PROPRIEDADE_RURAL", kOutraPropriedade);
             t.define("NUMERO_CAR", Value());
         },
         Resposta::Sim, false, "10/50 | 10/50",
         "Não é possivel efetuar a compra para este pecuarista! \r\nA propriedade rural não "
         "possui o Cadastro Ambiental."},
        {"an entry invoice only, Yes",
         [](AtualizaRecebimentos& t) {
             // There is no receiving at all. The entry invoice is enough for the question, and the
             // producer invoice moves to 11/50.
             t.notaEntrada();
             t.notaProdutor();
             t.editaOrdem();
             t.define("ID_PROPRIEDADE_RURAL", kOutraPropriedade);
         },
         Resposta::Sim, true, "| 11/50"},
        {"a settlement stands",
         [](AtualizaRecebimentos& t) {
             // The receiving still has the old property, but with a settlement the order is saved
             // without a question and the receiving stays on 10/50.
             t.recebimento(1, 10, 50);
             t.executa(
                 "INSERT INTO zempo_pec.acerto (id_acerto, id_ordem_compra_gado) VALUES (1, "
                 "1000)");
             t.editaOrdem();
             t.define("ID_PROPRIEDADE_RURAL", kOutraPropriedade);
         },
         Resposta::Nenhuma, true, "10/50 | "},
        {"the receiving is elsewhere already",
         [](AtualizaRecebimentos& t) {
             // The receiving already has the values the order is changing to, so there is nothing
             // to ask or move.
             t.recebimento(1, 11, 50);
             t.editaOrdem();
             t.define("ID_PROPRIEDADE_RURAL", kOutraPropriedade);
         },
         Resposta::Nenhuma, true, "11/50 | "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // All cases share one database, so the rows and the parameter left by the case before are
        // reset first.
        executa("DELETE FROM zempo_pec.acerto");
        executa("DELETE FROM zempo_pec.recebimento_gado");
        executa("DELETE FROM zempo_pec.nota_fiscal_produtor");
        executa("DELETE FROM zempo_mat.nota_entrada");
        parametroCompra("valida_cadast_ambiental_rural", 0);
        c.prepara(*this);
        // The answer must be queued before the post, because the question is asked while the rules
        // run.
        if (c.resposta != Resposta::Nenhuma) respostas.push_back(c.resposta == Resposta::Sim);
        EXPECT_EQ(grava(), c.grava);
        std::vector<std::string> esperado;
        if (c.resposta != Resposta::Nenhuma) esperado.push_back(kPerguntaRecebimentos);
        if (c.recusa) esperado.push_back(c.recusa);
        EXPECT_EQ(textos(), esperado);
        // An answer left over means that no question came. The opposite, a question without an
        // answer, is reported by the fixture itself.
        EXPECT_TRUE(respostas.empty()) << "the question was not asked";
        // A leftover answer would otherwise be given to the question of the next case.
        respostas.clear();
        EXPECT_EQ(onde(), c.onde);
        ordem().cancel();
        ordem().cancelUpdates();
        limpa();
        consultas.clear();
    }
}

// ---- the checks in their passing forms

TEST_F(Regras, AnOrderIsInvoicedWhenItsFirstLotByTheFlagIs) {
    struct {
        const char* nome;
        std::function<void(Regras&)> prepara;
        bool grava;
    } casos[] = {
        {"no lots", [](Regras&) {}, true},
        {"released under a standing settlement",
         [](Regras& t) {
             // The refusal needs three things together: a lot with a release date, a settlement
             // not cancelled, and the row that links the two.
             t.executa(
                 "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, "
                 "data_liberacao_fat) VALUES (1, 1000, SYSDATE)");
             t.executa(
                 "INSERT INTO zempo_pec.acerto (id_acerto, id_ordem_compra_gado) VALUES "
                 "(1, 1000)");
             t.executa(
                 "INSERT INTO zempo_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (1, 1)");
         },
         false},
        {"and a lot not released",
         [](Regras& t) {
             // Lot 1 is still released and settled, but the unreleased lot 2 now decides, and the
             // order may be saved again.
             t.executa(
                 "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado) VALUES "
                 "(2, 1000)");
         },
         true},
        {"released lots only, the settlement cancelled",
         [](Regras& t) {
             // Lot 2 goes, so only the released lot is left. This time the order passes because
             // its settlement is cancelled.
             t.executa("DELETE FROM zempo_pec.lote_abate WHERE id_lote_abate = 2");
             t.executa("UPDATE zempo_pec.acerto SET cancelado = 1");
         },
         true},
        {"a settlement not cancelled again",
         [](Regras& t) { t.executa("UPDATE zempo_pec.acerto SET cancelado = NULL"); }, false},
        {"without a release date",
         [](Regras& t) { t.executa("UPDATE zempo_pec.lote_abate SET data_liberacao_fat = NULL"); },
         true},
    };
    for (const auto& c : casos) {  // each case builds on the one before
        SCOPED_TRACE(c.nome);
        c.prepara(*this);
        editaOrdem();
        EXPECT_EQ(grava(), c.grava);
        // Only the edit is undone. The rows a case wrote must stay, since the next case needs
        // them.
        ordem().cancel();
        ordem().cancelUpdates();
        limpa();
    }
}

TEST_F(Regras, ValidityIsCheckedOnlyOnAnEditedOrderInTheDetail) {
    // The validity is compared with the slaughter date, which is today in both kinds of order. So
    // -1 is a day too early and 0 is just in time. The early date is refused only when an existing
    // order is edited with the detail showing.
    struct {
        const char* nome;
        bool nova, detalhe;
        Value validade;  // days from today
        bool grava;
    } casos[] = {
        {"edited in the detail", false, true, -1, false},
        {"validity on the slaughter day", false, true, 0, true},
        {"no validity", false, true, Value(), true},
        {"detail not showing", false, false, -1, true},
        {"new order", true, true, -1, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        contexto.detalheVisivel = c.detalhe;
        c.nova ? novaOrdem() : editaOrdem();
        define("UTILIZA_VALIDADE_OC", 1);
        // The null is passed on as a null, so that the case without a validity doesn't turn into a
        // date counted from today.
        define("DATA_VALIDADE",
               c.validade.isNull() ? Value() : Value::date(hoje() + c.validade.asFloat()));
        EXPECT_EQ(grava(), c.grava);
        ordem().cancel();
        ordem().cancelUpdates();
        limpa();
    }
}

TEST_F(Regras, TheLatestBlockingRowOfThePropertyDecides) {
    // Writes one row of the property's blocking history, dated whole days back. The order under
    // test is on property 10.
    auto bloqueio = [&](int id, int diasAtras, const char* tipo, const Value& aprovacao) {
        executa(
            "INSERT INTO zempo_pec.historico_bloqueio_propriedade "
            "(id_historico_bloqueio_propried, id_propriedade_rural, data, tipo, "
            "situacao_aprovacao, motivo) VALUES (:id, 10, TRUNC(SYSDATE) - :dias, :tipo, "
            ":aprovacao, 'M')",
            {{"id", id}, {"dias", diasAtras}, {"tipo", tipo}, {"aprovacao", aprovacao}});
    };
    // The rows build up in time: B five days ago, D three days ago, then B again one day ago. At
    // each save only the latest counts, so the old B no longer matters once the D exists.
    bloqueio(1, 5, "B", Value());
    bloqueio(2, 3, "D", Value());  // released later
    editaOrdem();
    EXPECT_TRUE(grava());
    bloqueio(3, 1, "B", "A");  // blocked again, and the block lifted by approval
    editaOrdem();
    EXPECT_TRUE(grava());
    // The same latest row, with R in place of A, is no longer lifted and stops the save.
    executa(
        "UPDATE zempo_pec.historico_bloqueio_propriedade SET situacao_aprovacao = 'R' "
        "WHERE id_historico_bloqueio_propried = 3");
    editaOrdem();
    EXPECT_FALSE(grava());
    EXPECT_EQ(textos(),
              std::vector<std::string>{"Atenção! Propriedade Rural Bloqueada!\rMotivo: M"});
}

// ---- what the rules write on the record

TEST_F(Regras, PlannerPositionAndText) {
    const double d = hoje();
    // Together with order 1000 this makes two orders today, one of them of another company. Order
    // 1002 stands alone on the next day.
    executa(
        "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, "
        "data_abate) VALUES (1001, 2, TRUNC(SYSDATE))");
    executa(
        "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, "
        "data_abate) VALUES (1002, 1, TRUNC(SYSDATE) + 1)");

    // A new order comes after the two orders of its day, of any company.
    novaOrdem();
    ASSERT_TRUE(grava());
    // Positions count from 0, so two orders before it give position 2.
    EXPECT_EQ(ordem().fieldByName("campo_resource").asInteger(), 2);
    EXPECT_EQ(ordem().fieldByName("NUMERO_DESCRICAO_OC").asString(),
              "O.C: Nº 2000\r\nPec: JOÃO BATISTA DE OLIVEIRA NETO\r\nAss: ASSESSORIA PECUÁRIA DO "
              "VALE\r\n"
              "Cabeças: 12");
    // The new order was posted to the cache but never applied. Dropping it leaves order 1000 as
    // the record for the next edit.
    ordem().cancelUpdates();

    // An edit that keeps the slaughter date keeps the position.
    editaOrdem();
    // Counting could not give 7 here, so finding it after the save shows that the position was not
    // worked out again.
    define("campo_resource", 7);
    define("ID_ENTIDADE_ACESSOR", Value());
    define("Código Assessor", Value());
    define("CABECA", Value());
    ASSERT_TRUE(grava());
    EXPECT_EQ(ordem().fieldByName("campo_resource").asInteger(), 7);
    // Cleared values leave their labels in the text with nothing after them.
    EXPECT_EQ(ordem().fieldByName("NUMERO_DESCRICAO_OC").asString(),
              "O.C: Nº 1000\r\nPec: JOÃO BATISTA DE OLIVEIRA NETO\r\nAss: \r\nCabeças: ");

    // Moved to the next day, it counts the orders there but itself.
    editaOrdem();
    define("Data Abate", Value::date(d + 1));
    define("Código Pecuarista", 0);  // no name for a code 0 (and rule 2 refuses it)
    EXPECT_FALSE(grava());
    define("Código Pecuarista", kCodigoPecuarista);
    // The refused post left the record in edit, so the corrected code can be posted at once. The
    // rules then run a second time on the same record and must still arrive at position 1,
    // counting order 1002 alone.
    ASSERT_TRUE(grava());
    EXPECT_EQ(ordem().fieldByName("campo_resource").asInteger(), 1);
}

TEST_F(Regras, ANewOrderTakesThePriceTableInForce) {
    const double d = hoje();
    // Adds a price table of company 1 with its dates, state and closed flag, and one item for
    // species 1.
    auto tabela = [&](int id, double inicio, double fim, const char* situacao, int encerrada) {
        executa(
            "INSERT INTO zempo_pec.preco_originacao (id_preco_originacao, codigo_empresa, "
            "situacao, encerrada, vigencia_inicial, vigencia_final) VALUES (:id, 1, :s, :e, "
            ":i, :f)",
            {{"id", id},
             {"s", situacao},
             {"e", encerrada},
             {"i", Value::date(inicio)},
             {"f", Value::date(fim)}});
        executa(
            "INSERT INTO zempo_pec.preco_originacao_item (id_preco_originacao, id_especie_gado, "
            "valor_base) VALUES (:id, 1, 300)",
            {{"id", id}});
    };
    // With this value a new order without a price table is refused. The expected message names the
    // slaughter date, five days ahead.
    parametroCompra("validar_cota_oc", 2);
    const std::string semTabela = "Atenção! Não existe tabela de Preço vigente na data " +
                                  data(d + 5) + ". Por favor verifique!";

    // Slaughtered in five days: no table in force then (one ends before, one is closed, one
    // is not active).
    tabela(1, d - 10, d + 4, "A", 0);
    tabela(2, d, d + 10, "A", 1);
    tabela(3, d, d + 10, "I", 0);
    novaOrdem();
    define("Data Abate", Value::date(d + 5));
    EXPECT_FALSE(grava());
    EXPECT_EQ(textos(), std::vector<std::string>{semTabela});
    // The refusal also carries its kind, which the texts alone don't show.
    ASSERT_EQ(recusas.size(), 1u);
    EXPECT_EQ(recusas.back().tipo, TipoMensagem::Erro);
    // The record is not cancelled: the same order, still in edit, is posted again below under the
    // other parameter.
    limpa();

    // Counted by the purchase date (today), table 1 is in force.
    parametroCompra("cota_abate_data_digitacao", 1);
    EXPECT_TRUE(grava());
    // Today lies between d - 10 and d + 4, so table 1 fits. Tables 2 and 3 cover today as well but
    // stay out, one closed and the other not active.
    EXPECT_EQ(ordem().fieldByName("ID_PRECO_ORIGINACAO").asInteger(), 1);
    ordem().cancelUpdates();

    // By the slaughter date again, with two tables in force the first is taken.
    parametroCompra("cota_abate_data_digitacao", 0);
    // Table 5 is valid on one day only, the slaughter day itself. Table 4 covers that day too and
    // is inserted after it, so getting 4 shows that the choice doesn't follow the order of
    // insertion.
    tabela(5, d + 5, d + 5, "A", 0);
    tabela(4, d + 1, d + 30, "A", 0);
    novaOrdem();
    define("Data Abate", Value::date(d + 5));
    EXPECT_TRUE(grava());
    EXPECT_EQ(ordem().fieldByName("ID_PRECO_ORIGINACAO").asInteger(), 4);
    ordem().cancelUpdates();

    // An edited order is not checked and keeps what it has.
    executa("DELETE FROM zempo_pec.preco_originacao_item");
    // With no price items left, the check would have nothing to find for a new order. The edited
    // one is saved without a message, and its table number stays null.
    editaOrdem();
    EXPECT_TRUE(grava());
    EXPECT_TRUE(ordem().fieldByName("ID_PRECO_ORIGINACAO").isNull());
    EXPECT_TRUE(textos().empty());
}

}  // namespace
