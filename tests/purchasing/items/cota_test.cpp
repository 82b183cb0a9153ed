// The price checks of an item as plain routines: the quota check of both methods at, below and
// above the quota price and the released values, and the price-table classification.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/db/session.h"
#include "purchasing/VerificaCotaItem.h"
#include "tests/support/testdb.h"

namespace zempo {
namespace {

using db::Value;

// Checks the price routines directly on a database session, with no form involved. The base
// fixture stores quotas for today, item() builds the input the routines take and liberacao() adds
// releases, so a test varies only price, payment form, state or day. Results come back either as a
// refusal text or as a one-letter status. PrecoOriginacaoTest adds a price table on top of the
// same data for the classification by base and margin. GoogleTest builds a new fixture object for
// each test.
class CotaTest : public ::testing::Test {
protected:
    CotaTest() {
        test::isolateSettings();
        session = database.connect();
        // Today is read from the database because the quota rows below are dated with its
        // TRUNC(SYSDATE); a differing clock on the test machine could otherwise make the lookup
        // miss them.
        hoje = session->selectValue("SELECT TRUNC(SYSDATE) FROM DUAL").asFloat();
        // Quotas 1 and 2 share company and day, so only the higher id tells them apart. If the
        // older one were used, the SP limit would be 900 and a price of 300.01 would pass instead
        // of being refused.
        for (const char* sql : {
                 // An older quota of the same day, which the newer one replaces.
                 "INSERT INTO zempo_pec.cota_compra_gado (id_cota_compra_gado, data, "
                 "codigo_empresa) VALUES (1, TRUNC(SYSDATE), 1)",
                 "INSERT INTO zempo_pec.item_cota_compra_gado (id_item_cota_compra_gado, "
                 "id_cota_compra_gado, id_especie_gado, uf, preco_avista, preco_aprazo) VALUES "
                 "(1, 1, 1, 'SP', 900, 900)",
                 "INSERT INTO zempo_pec.cota_compra_gado (id_cota_compra_gado, data, "
                 "codigo_empresa) VALUES (2, TRUNC(SYSDATE), 1)",
                 "INSERT INTO zempo_pec.item_cota_compra_gado (id_item_cota_compra_gado, "
                 "id_cota_compra_gado, id_especie_gado, uf, preco_avista, preco_aprazo) VALUES "
                 "(2, 2, 1, 'SP', 300, 320)",
                 // Another state and another company have their own quotas.
                 "INSERT INTO zempo_pec.item_cota_compra_gado (id_item_cota_compra_gado, "
                 "id_cota_compra_gado, id_especie_gado, uf, preco_avista, preco_aprazo) VALUES "
                 "(3, 2, 1, 'MG', 1234.5, 1234.5)",
             })
            session->execute(sql);
    }

    // Stores a release for company 1 and species 1. The defaults, order 1 and today, match what
    // item() asks for; another ordem or a nonzero dias, counted in days from today, makes a row
    // that such an item must not pick up.
    void liberacao(int id, const char* forma, double valor, int ordem = 1, double dias = 0) {
        session->execute(
            "INSERT INTO zempo_pec.liberacao_cota (id_liberacao_cota, codigo_empresa, "
            "id_ordem_compra_gado, id_especie_gado, forma_pagamento, data_vencimento, "
            "valor_arroba_liberado) VALUES (:id, 1, :o, 1, :f, TRUNC(SYSDATE) + :d, :v)",
            {{"id", id}, {"o", ordem}, {"f", forma}, {"d", dias}, {"v", valor}});
    }

    // Builds an item that matches the stored quota of species 1. The lot price line stays unset,
    // so a test that wants the line's own release has to fill idLoteAbatePreco itself.
    DadosCotaItem item(const char* forma, double valor, const char* uf = "SP") const {
        DadosCotaItem d;
        d.empresa = Value(1);
        d.ordem = Value(1);
        d.dataCota = Value::date(hoje);
        d.uf = Value(uf);
        d.especie = Value(1);
        d.formaPagamento = forma;
        d.valorUnitario = valor;
        return d;
    }

    // Declared before the session, because members are destroyed in reverse order: the session
    // goes first, while its database still exists.
    test::TestDatabase database;
    std::unique_ptr<db::Session> session;
    double hoje = 0;
};

// No release: the quota prices are the limits; a price equal to a limit passes.
TEST_F(CotaTest, QuotaPricesWithoutRelease) {
    // Each case fills exactly one of situacao and recusa. At one cent over the limit the methods
    // part ways: for 300.01 in cash "G" refuses with the limit in the text, while "F" accepts the
    // item with status "A". The term price of 310 lies above the cash quota of 300 but below the
    // term quota of 320, so it passes only if each form is held to its own price.
    const struct {
        const char* nome;
        const char* forma;
        double valor;
        const char* metodo;
        const char* situacao;  // when accepted
        const char* recusa;    // else
    } casos[] = {
        {"G cash below", "VI", 299.99, "G", "O", nullptr},
        {"G cash at quota", "VI", 300, "G", "O", nullptr},
        {"G cash above", "VI", 300.01, "G", nullptr,
         "Valor ultrapassa a Cota! O Valor à Vista permitido é 300,00"},
        {"G term at quota", "PR", 320, "G", "O", nullptr},
        {"G term above", "PR", 320.01, "G", nullptr,
         "Valor ultrapassa a Cota! O Valor à Prazo permitido é 320,00"},
        {"G term between the cash and the term price", "PR", 310, "G", "O", nullptr},
        {"F cash at quota", "VI", 300, "F", "O", nullptr},
        {"F cash above", "VI", 300.01, "F", "A", nullptr},
        {"F term at quota", "PR", 320, "F", "O", nullptr},
        {"F term above", "PR", 321, "F", "A", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const ResultadoPreco r = VerificaCotaItem(*session, item(c.forma, c.valor), c.metodo);
        if (c.recusa) {
            // ASSERT leaves the test here when there is no refusal, so the optional is not
            // dereferenced empty on the next line.
            ASSERT_TRUE(r.recusa.has_value());
            EXPECT_EQ(*r.recusa, QString::fromUtf8(c.recusa));
        } else {
            // The streamed text is evaluated only when the expectation fails, which is when recusa
            // holds a value; dereferencing it is therefore valid.
            EXPECT_FALSE(r.recusa.has_value()) << r.recusa->toStdString();
            EXPECT_EQ(r.situacao, c.situacao);
        }
    }
}

// A release raises the limit of its own payment form only, and only for its order and day; a
// price within it is "L" (released), above it refused ("G") or waiting ("F").
TEST_F(CotaTest, ReleasesRaiseTheLimitOfTheirForm) {
    // A price up to the quota stays "O" even when a release exists, as with 300 in cash. "L" is
    // kept for the band between quota and release, here above 300 and up to 310, and a refusal
    // then names the raised limit, 310,00.
    const struct {
        const char* nome;
        const char* liberadas;  // "V": a cash release of 310, "P": a term release of 330
        const char* forma;
        double valor;
        const char* metodo;
        const char* situacao;
        const char* recusa;
    } casos[] = {
        {"G cash within the release", "V", "VI", 305, "G", "L", nullptr},
        {"G cash at the release", "V", "VI", 310, "G", "L", nullptr},
        {"G cash above the release", "V", "VI", 310.01, "G", nullptr,
         "Valor ultrapassa a Cota! O Valor à Vista permitido é 310,00"},
        {"G cash at quota with a release", "V", "VI", 300, "G", "O", nullptr},
        {"G term not raised by a cash release", "V", "PR", 325, "G", nullptr,
         "Valor ultrapassa a Cota! O Valor à Prazo permitido é 320,00"},
        {"G cash not raised by a term release", "P", "VI", 305, "G", nullptr,
         "Valor ultrapassa a Cota! O Valor à Vista permitido é 300,00"},
        {"G term within the release", "P", "PR", 330, "G", "L", nullptr},
        {"F cash within the release", "V", "VI", 305, "F", "L", nullptr},
        {"F cash above the release", "V", "VI", 311, "F", "A", nullptr},
        {"F term not raised by a cash release", "V", "PR", 325, "F", "A", nullptr},
        {"F term within the release", "PV", "PR", 325, "F", "L", nullptr},
        {"F term above the release", "P", "PR", 330.5, "F", "A", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts without releases; rows left from the case before would raise the wrong
        // limit and clash with the fixed ids 10 and 11.
        session->execute("DELETE FROM zempo_pec.liberacao_cota");
        const std::string l = c.liberadas;
        if (l.find('V') != std::string::npos) liberacao(10, "VI", 310);
        if (l.find('P') != std::string::npos) liberacao(11, "PR", 330);
        const ResultadoPreco r = VerificaCotaItem(*session, item(c.forma, c.valor), c.metodo);
        if (c.recusa) {
            ASSERT_TRUE(r.recusa.has_value());
            EXPECT_EQ(*r.recusa, QString::fromUtf8(c.recusa));
        } else {
            EXPECT_FALSE(r.recusa.has_value()) << r.recusa->toStdString();
            EXPECT_EQ(r.situacao, c.situacao);
        }
    }
}

// The highest id wins, not the highest value: 12 with 305 beats 10 with 310. Rows 13 and 14 have
// still higher ids and a value of 500, so either would show up in the limit if the order or the
// day were not filtered.
TEST_F(CotaTest, OnlyTheNewestReleaseOfTheOrderAndDayCounts) {
    liberacao(10, "VI", 310);
    liberacao(12, "VI", 305);        // newer: the limit
    liberacao(13, "VI", 500, 2);     // another order
    liberacao(14, "VI", 500, 1, 1);  // another day
    // The item is a cash one, yet both forms' limits are checked below: they are read together
    // whatever the form.
    const LimitesCota l = LeLimitesCota(*session, item("VI", 0));
    EXPECT_TRUE(l.existeCota);
    EXPECT_EQ(l.precoVista, 300);
    EXPECT_EQ(l.precoPrazo, 320);
    // The release moves limiteVista only; precoVista keeps the quota price of 300, so released
    // prices can still be told from those within the quota.
    EXPECT_EQ(l.limiteVista, 305);
    EXPECT_EQ(l.limitePrazo, 320);
}

// The release of a lot binds its price line: the line's own release comes before the quota
// releases (here it raises the term limit, its form being no cash form).
TEST_F(CotaTest, ThePriceLinesOwnReleaseComesFirst) {
    liberacao(20, "PR", 330);
    session->execute(
        "INSERT INTO zempo_pec.lote_abate_preco_liberado (id_lote_abate_preco_liberado, "
        "id_lote_abate_preco, preco_liberado) VALUES (5, 77, 340)");
    // 335 lies between the quota release of 330 and the line's own release of 340, so the final
    // "L" is reached only through the line's release.
    DadosCotaItem d = item("PR", 335);
    EXPECT_EQ(LeLimitesCota(*session, d).limitePrazo, 330);
    d.idLoteAbatePreco = Value(77);
    EXPECT_EQ(LeLimitesCota(*session, d).limitePrazo, 340);
    EXPECT_EQ(VerificaCotaItem(*session, d, "F").situacao, "L");
}

TEST_F(CotaTest, NoQuotaForTheDay) {
    for (const char* forma : {"VI", "PR"}) {
        SCOPED_TRACE(forma);
        DadosCotaItem d = item(forma, 1);
        // The quotas are dated today, so asking for tomorrow finds none.
        d.dataCota = Value::date(hoje + 1);
        // Same form and same day as the item, with 400 far above its price of 1: the refusal can
        // only come from the missing quota.
        liberacao(30, forma, 400, 1, 1);  // a release alone is no quota
        const ResultadoPreco g = VerificaCotaItem(*session, d, "G");
        ASSERT_TRUE(g.recusa.has_value());
        EXPECT_EQ(*g.recusa, "Não existe Cota para esta data! ");
        const ResultadoPreco f = VerificaCotaItem(*session, d, "F");
        EXPECT_FALSE(f.recusa.has_value());
        EXPECT_EQ(f.situacao, "A");
        // The next payment form inserts its release under the same id 30.
        session->execute("DELETE FROM zempo_pec.liberacao_cota");
    }
}

TEST_F(CotaTest, TheLimitIsShownWithThousandsAndTwoDecimals) {
    // The MG price of 1234.5 is the limit here, so the text also shows that the quota is chosen by
    // state: with SP's row it would read 300,00.
    const ResultadoPreco r = VerificaCotaItem(*session, item("VI", 1300, "MG"), "G");
    ASSERT_TRUE(r.recusa.has_value());
    EXPECT_EQ(*r.recusa, "Valor ultrapassa a Cota! O Valor à Vista permitido é 1.234,50");
}

class PrecoOriginacaoTest : public CotaTest {
protected:
    PrecoOriginacaoTest() {
        // The base constructor has already run, so the session is open. The validity reaches ten
        // days either side of today, which keeps table 7 in force during the test.
        session->execute(
            "INSERT INTO zempo_pec.preco_originacao (id_preco_originacao, codigo_empresa, "
            "descricao, vigencia_inicial, vigencia_final) VALUES (7, 1, 'TABELA DEZEMBRO', "
            "TRUNC(SYSDATE) - 10, TRUNC(SYSDATE) + 10)");
        // Only species 1 gets a price line; the refusal test relies on species 2 having none.
        session->execute(
            "INSERT INTO zempo_pec.preco_originacao_item (id_preco_originacao, id_especie_gado, "
            "valor_base, valor_margem_negociacao) VALUES (7, 1, 280, 20.1)");
    }
};

// Base 280 and margin 20,10: at most the base is "PO", at most base plus margin "DM", above
// it "AM".
TEST_F(PrecoOriginacaoTest, ClassifiesAroundBaseAndMargin) {
    // The values sit on both edges: 280 is still "PO", and 300.1, which is 280 plus 20.1, is still
    // "DM", while one cent more moves each to the next status.
    const struct {
        double valor;
        const char* situacao;
    } casos[] = {{279.99, "PO"}, {280, "PO"},    {280.01, "DM"},
                 {300.1, "DM"},  {300.11, "AM"}, {450, "AM"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        const ResultadoPreco r =
            VerificaPrecoOriginacaoItem(*session, Value(7), Value(1), "BOI", c.valor);
        EXPECT_FALSE(r.recusa.has_value());
        EXPECT_EQ(r.situacao, c.situacao);
    }
    EXPECT_EQ(DescricaoSituacaoPrecoItem("PO"), "Preço Ok");
    EXPECT_EQ(DescricaoSituacaoPrecoItem("DM"), "Preço Dentro da Margem");
    EXPECT_EQ(DescricaoSituacaoPrecoItem("AM"), "Preço Acima da Margem");
}

TEST_F(PrecoOriginacaoTest, ASpeciesOutsideTheTableIsRefused) {
    // At 100 the price is below the base in the table, so the refusal is about the species alone.
    // The name VACA in the text is the one passed in here.
    const ResultadoPreco r = VerificaPrecoOriginacaoItem(*session, Value(7), Value(2), "VACA", 100);
    ASSERT_TRUE(r.recusa.has_value());
    EXPECT_EQ(*r.recusa,
              "Atenção! Espécie 2-VACA não localizada na Tabela de Preço Originação 7 - TABELA "
              "DEZEMBRO");
}

}  // namespace
}  // namespace zempo
