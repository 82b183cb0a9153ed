// The payables functions of the stand-in ERP, called from SELECT as the payable list and the
// detail call them: a currency's rate on a day, and a payable's amounts on a day (settled so
// far, still open, updated with fine, interest and discounts).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/session.h"
#include "platform/erp/erp.h"
#include "tests/support/testdb.h"

using namespace zempo;
using db::Value;

namespace {

// Stores payables and their payments through SQL and compares what the payables functions answer
// with amounts worked out by hand. Dates in the tables are offsets in days from one fixed day, so
// the expected amounts do not depend on the clock. The fixture writes the rows and reads the open,
// updated and settled amounts back in one statement. The later tests change rows between reads, or
// even in the middle of a statement, to show that no amount outlives the rows it came from; the
// last one checks the rate lookup by itself.
constexpr double kDia = 46000;  // the day asked about

// The amount is positive for a reversal too; the kind decides its direction. Payments of 400 and
// 200 with a reversal of 100 leave 400 + 200 - 100 = 500 settled.
struct Pagamento {
    enum Tipo { Titulo, Fatura, Estorno } tipo;
    double dias;  // the payment's date: the day plus this (fractions: a time of day)
    double valor;
};

// One payable and the amounts expected for it. The defaults describe 1000 due ten days later with
// no charges, discounts or payments, so a case names only what it changes. The cases use
// designated initializers, which must follow the order of declaration: moving a field here can
// stop them from compiling.
struct Caso {
    const char* nome;
    double valor = 1000;
    double vencimento = 10;  // due date: the day plus this
    double baixa = 0;        // settlement date, the day plus this; 0: open
    // Decides whether a settlement date is stored at all. With true, baixa = 0 means settled on
    // the day itself; with false, baixa is ignored and the column is NULL.
    bool liquidado = false;
    double abatimento = 0, multa = 0, mora = 0, juros = 0, taxa = 0;
    double descontoDiario = 0, desconto = 0;
    const char* tipoDesconto = "V";
    double dataDesconto = 0;  // the day plus this, where desconto is set
    std::vector<Pagamento> pagamentos = {};
    // Never stored: insere leaves these out, and only the table-driven test compares them.
    double aberto = 0, atualizado = 0, liquidadoAte = 0;  // expected on the day
};

class PkgTituloPagar : public ::testing::Test {
protected:
    // Declared before the session, so the database exists when the session connects and outlives
    // it on destruction.
    test::TestDatabase tdb;
    std::unique_ptr<db::Session> s = tdb.connect();
    // Last payment number given out. It is shared by the three kinds of payment and does not go
    // back on a rollback, so no number is used twice within a test.
    int pagamentos = 0;

    // Writes the payable first and then its payments. Both due date columns get the same date. The
    // discount date is NULL unless there is a discount, so dataDesconto = 0 means the day itself
    // only where desconto is set.
    void insere(int chave, const Caso& c) {
        s->execute(
            "INSERT INTO zempo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, "
            "codigo_empresa_local, valor, abatimento, multa, mora_diaria, valor_juros, "
            "taxa_boleto, desconto_diario, desconto, tipo_desconto, data_desconto, "
            "data_vencimento_original, data_vencimento, data_baixa, codigo_indice) VALUES (:k, 1, "
            "1, :valor, :abat, :multa, :mora, :juros, :taxa, :dd, :desc, :tipo, :ddesc, :venc, "
            ":venc, :baixa, 1)",
            {{"k", chave},
             {"valor", c.valor},
             {"abat", c.abatimento},
             {"multa", c.multa},
             {"mora", c.mora},
             {"juros", c.juros},
             {"taxa", c.taxa},
             {"dd", c.descontoDiario},
             {"desc", c.desconto},
             {"tipo", c.tipoDesconto},
             {"ddesc", c.desconto ? Value::date(kDia + c.dataDesconto) : Value()},
             {"venc", Value::date(kDia + c.vencimento)},
             {"baixa", c.liquidado ? Value::date(kDia + c.baixa) : Value()}});
        for (const Pagamento& p : c.pagamentos) paga(chave, p);
    }

    // Adds one payment or reversal to a payable that is already stored. It writes in whatever
    // transaction the session has open, which the rollback tests rely on.
    void paga(int chave, const Pagamento& p) {
        const int n = ++pagamentos;
        // The reversal branch picks these binds by position (0 number, 1 payable, 2 date, 3
        // amount), so their order matters.
        const db::Binds b{
            {"n", n}, {"k", chave}, {"d", Value::date(kDia + p.dias)}, {"v", p.valor}};
        switch (p.tipo) {
            case Pagamento::Titulo:
                s->execute(
                    "INSERT INTO zempo_fin.pagamento_titulo (sequencial_pagamento_titulo, "
                    "sequencial_titulo_pagar, data, valor_bruto) VALUES (:n, :k, :d, :v)",
                    b);
                break;
            case Pagamento::Fatura:
                s->execute(
                    "INSERT INTO zempo_fin.pagamento_fatura (id_pagamento_fatura, "
                    "sequencial_titulo_pagar, data, valor_bruto) VALUES (:n, :k, :d, :v)",
                    b);
                break;
            // A reversal takes two rows under the same number: one carries the date, the other the
            // payable and the amount. Each statement is given just the binds it names.
            case Pagamento::Estorno:
                s->execute(
                    "INSERT INTO zempo_fin.estorno_pagamento (id_estorno_pagamento, data) VALUES "
                    "(:n, :d)",
                    {b[0], b[2]});
                s->execute(
                    "INSERT INTO zempo_fin.estorno_pagamento_titulo (id_estorno_pagamento, "
                    "sequencial_titulo_pagar, valor_bruto) VALUES (:n, :k, :v)",
                    {b[0], b[1], b[3]});
                break;
        }
    }

    // The three amounts of a key on a day, in one statement as the list asks them.
    std::vector<Value> valores(const Value& chave, double dia) {
        auto st = s->prepare(
            "SELECT ZEMPO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(:k, :d), "
            "ZEMPO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(:k, :d), "
            "ZEMPO_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(:k, :d, 1) FROM DUAL");
        // Each name occurs three times in the statement and is bound once.
        st->bind("k", chave);
        st->bind("d", Value::date(dia));
        st->execute();
        return {st->value(0), st->value(1), st->value(2)};
    }
};

TEST_F(PkgTituloPagar, AmountsOfAPayableOnADay) {
    using P = Pagamento;
    // The updated amount starts from the open one. Late by 5 days: 1000 + 20 + 5 * 1.5 = 1027.5.
    // Late by 2 days with 600 paid: 400 + 10 + 2 * 0.25 = 410.5. Four days early: 1000 - 4 * 2 =
    // 992. A discount of 5 percent gives 1000 - 50 = 950. A rebate lowers the open amount without
    // counting as settled: 1000 - 100 - 100 = 800. A settlement date up to the day makes the open
    // amount 0 even when only 900 was paid.
    const Caso casos[] = {
        {.nome = "nothing paid, due later", .aberto = 1000, .atualizado = 1000, .liquidadoAte = 0},
        {.nome = "partly paid",
         .pagamentos = {{P::Titulo, -2, 300}},
         .aberto = 700,
         .atualizado = 700,
         .liquidadoAte = 300},
        {.nome = "a payment after the day does not count",
         .pagamentos = {{P::Titulo, 1, 300}},
         .aberto = 1000,
         .atualizado = 1000,
         .liquidadoAte = 0},
        {.nome = "a payment later on the day counts",
         .pagamentos = {{P::Titulo, 0.75, 250.5}},
         .aberto = 749.5,
         .atualizado = 749.5,
         .liquidadoAte = 250.5},
        {.nome = "payments, invoice payments, less reversals",
         .pagamentos = {{P::Titulo, -3, 400}, {P::Fatura, -2, 200}, {P::Estorno, -1, 100}},
         .aberto = 500,
         .atualizado = 500,
         .liquidadoAte = 500},
        {.nome = "a reversal after the day does not count",
         .pagamentos = {{P::Titulo, -3, 400}, {P::Estorno, 2, 400}},
         .aberto = 600,
         .atualizado = 600,
         .liquidadoAte = 400},
        {.nome = "settled on the day: nothing open",
         .baixa = 0,
         .liquidado = true,
         .pagamentos = {{P::Titulo, 0, 1000}},
         .aberto = 0,
         .atualizado = 0,
         .liquidadoAte = 1000},
        {.nome = "settled before the day, paid less",
         .baixa = -4,
         .liquidado = true,
         .pagamentos = {{P::Titulo, -4, 900}},
         .aberto = 0,
         .atualizado = 0,
         .liquidadoAte = 900},
        {.nome = "settled after the day: open on the day",
         .baixa = 2,
         .liquidado = true,
         .pagamentos = {{P::Titulo, 2, 1000}},
         .aberto = 1000,
         .atualizado = 1000,
         .liquidadoAte = 0},
        {.nome = "late: the fine and the daily interest",
         .vencimento = -5,
         .multa = 20,
         .mora = 1.5,
         .aberto = 1000,
         .atualizado = 1027.5,
         .liquidadoAte = 0},
        {.nome = "late and partly paid",
         .vencimento = -2,
         .multa = 10,
         .mora = 0.25,
         .pagamentos = {{P::Titulo, -1, 600}},
         .aberto = 400,
         .atualizado = 410.5,
         .liquidadoAte = 600},
        {.nome = "due today: neither interest nor daily discount",
         .vencimento = 0,
         .multa = 20,
         .descontoDiario = 2,
         .aberto = 1000,
         .atualizado = 1000,
         .liquidadoAte = 0},
        {.nome = "before the due date: the daily discount",
         .vencimento = 4,
         .descontoDiario = 2,
         .aberto = 1000,
         .atualizado = 992,
         .liquidadoAte = 0},
        {.nome = "up to the discount date: a percentage",
         .desconto = 5,
         .tipoDesconto = "P",
         .dataDesconto = 1,
         .aberto = 1000,
         .atualizado = 950,
         .liquidadoAte = 0},
        {.nome = "on the discount date: an amount",
         .desconto = 30,
         .dataDesconto = 0,
         .aberto = 1000,
         .atualizado = 970,
         .liquidadoAte = 0},
        {.nome = "after the discount date: none",
         .desconto = 30,
         .dataDesconto = -1,
         .aberto = 1000,
         .atualizado = 1000,
         .liquidadoAte = 0},
        {.nome = "the interest amount and the slip fee",
         .juros = 12.34,
         .taxa = 3.5,
         .aberto = 1000,
         .atualizado = 1015.84,
         .liquidadoAte = 0},
        {.nome = "a rebate",
         .abatimento = 100,
         .pagamentos = {{P::Titulo, -1, 100}},
         .aberto = 800,
         .atualizado = 800,
         .liquidadoAte = 100},
        {.nome = "paid beyond its value: nothing open",
         .pagamentos = {{P::Titulo, -1, 1200}},
         .aberto = 0,
         .atualizado = 0,
         .liquidadoAte = 1200},
        {.nome = "to the cent",
         .valor = 100.1,
         .pagamentos = {{P::Titulo, -1, 33.37}, {P::Titulo, -1, 33.36}},
         .aberto = 33.37,
         .atualizado = 33.37,
         .liquidadoAte = 66.73},
    };
    int chave = 0;
    // All payables are stored before the first is asked about, so an amount that mixed in another
    // payable's payments would show. Both loops number the cases from 1 in the same order.
    for (const Caso& c : casos) insere(++chave, c);
    chave = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::vector<Value> v = valores(Value(++chave), kDia);
        EXPECT_DOUBLE_EQ(v[0].asFloat(), c.aberto);
        EXPECT_DOUBLE_EQ(v[1].asFloat(), c.atualizado);
        EXPECT_DOUBLE_EQ(v[2].asFloat(), c.liquidadoAte);
        // A time of day on the day asked about changes nothing.
        const std::vector<Value> w = valores(Value(chave), kDia + 0.9);
        // The payment at +0.75 counts for both questions, and the one at +1 for neither, since
        // +0.9 is still the same day.
        for (size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(w[i].asFloat(), v[i].asFloat()) << i;
    }
}

TEST_F(PkgTituloPagar, KeysThatAreNoPayable) {
    // Its value stays at the default 1000, which the call without a day at the end expects back.
    insere(1, Caso{.nome = "stored", .aberto = 0, .atualizado = 0, .liquidadoAte = 0});
    // A key not stored: nothing open or updated, nothing settled.
    std::vector<Value> v = valores(Value(99), kDia);
    EXPECT_TRUE(v[0].isNull());
    EXPECT_TRUE(v[1].isNull());
    EXPECT_DOUBLE_EQ(v[2].asFloat(), 0);
    // Tells a real zero from NULL: an unknown key has settled 0, while a NULL key has no amount.
    EXPECT_FALSE(v[2].isNull());
    // No key: nothing at all.
    v = valores(Value(), kDia);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(v[i].isNull()) << i;
    // Without a day, the open amount as of the server's date.
    EXPECT_DOUBLE_EQ(
        s->selectValue("SELECT ZEMPO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(1) FROM DUAL").asFloat(),
        1000);
}

// Asked again after a payment, after a settlement and after a rollback, in one session: the
// amounts follow the rows as they stand.
TEST_F(PkgTituloPagar, AmountsFollowTheRowsAsTheyChange) {
    insere(1, Caso{.nome = "open", .aberto = 0, .atualizado = 0, .liquidadoAte = 0});
    // Prepares and runs a new statement on each call, always in the same session.
    auto aberto = [&] { return valores(Value(1), kDia)[0].asFloat(); };
    EXPECT_DOUBLE_EQ(aberto(), 1000);
    // Paid before the transaction starts, so the rollback below takes back only the 200: 500
    // returns to 700, not to 1000.
    paga(1, {Pagamento::Titulo, -1, 300});
    EXPECT_DOUBLE_EQ(aberto(), 700);
    s->startTransaction();
    paga(1, {Pagamento::Titulo, -1, 200});
    EXPECT_DOUBLE_EQ(aberto(), 500);
    s->rollback();
    EXPECT_DOUBLE_EQ(aberto(), 700);
    s->startTransaction();
    s->savepoint("antes");
    // Settled the day before, the payable has nothing open although 700 was never paid. Going back
    // to the savepoint clears the date, and the 700 is open again.
    s->execute(
        "UPDATE zempo_fin.titulo_pagar SET data_baixa = :d WHERE sequencial_titulo_pagar = 1",
        {{"d", Value::date(kDia - 1)}});
    EXPECT_DOUBLE_EQ(aberto(), 0);
    s->rollbackToSavepoint("antes");
    EXPECT_DOUBLE_EQ(aberto(), 700);
    // Ends the transaction before the second payable is stored, so that row is not part of it.
    s->rollback();
    // Each row of one statement its own payable.
    insere(2, Caso{.nome = "second", .valor = 50, .aberto = 0, .atualizado = 0, .liquidadoAte = 0});
    auto st = s->prepare(
        "SELECT T.SEQUENCIAL_TITULO_PAGAR, ZEMPO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO("
        "T.SEQUENCIAL_TITULO_PAGAR, :d) FROM ZEMPO_FIN.TITULO_PAGAR T ORDER BY 1");
    st->bind("d", Value::date(kDia));
    st->execute();
    std::vector<double> lidos;
    // The statement stands on its first row after execute, and next tells whether there is
    // another. Column 0 is the key, which only fixes the order.
    for (bool mais = st->hasRow(); mais; mais = st->next()) lidos.push_back(st->value(1).asFloat());
    EXPECT_EQ(lidos, (std::vector<double>{700, 50}));
}

// One statement reads a payable's amount, has a routine change the payable's rows, and reads
// the amount again: the second read sees the change, whether the routine writes or undoes
// writes (a rollback to a savepoint).
TEST_F(PkgTituloPagar, AStatementSeesWhatARoutineItCallsChanged) {
    insere(1, Caso{.nome = "open", .aberto = 0, .atualizado = 0, .liquidadoAte = 0});
    // Runs while the SELECT is being evaluated and writes through the fixture's session, the one
    // that runs the SELECT.
    s->routines().addFunction("teste.paga", 1, [this](db::Session&, const std::vector<Value>& a) {
        paga(int(a[0].asInteger()), {Pagamento::Titulo, -1, 300});
        return Value(0);
    });
    // Needs the savepoint "antes", which each round of the loop sets before it runs the statement.
    s->routines().addFunction("teste.desfaz", 1, [](db::Session& ss, const std::vector<Value>&) {
        ss.rollbackToSavepoint("antes");
        return Value(0);
    });
    // TESTE.PAGA pays 300 between the two reads: 1000, then 700. For TESTE.DESFAZ the 300 is paid
    // beforehand but after the savepoint, so the first read gives 700 and the undo brings back
    // 1000.
    struct Mudanca {
        const char* rotina;
        bool pagoNoSavepoint;  // a payment made after the savepoint "antes"
        double antes, depois;
    } mudancas[] = {{"TESTE.PAGA", false, 1000, 700}, {"TESTE.DESFAZ", true, 700, 1000}};
    for (const Mudanca& m : mudancas) {
        SCOPED_TRACE(m.rotina);
        s->startTransaction();
        s->savepoint("antes");
        if (m.pagoNoSavepoint) paga(1, {Pagamento::Titulo, -1, 300});
        // The two reads are the same call with the same arguments, so a result kept from the first
        // would fail the second check. The routine has to stay between them in the select list.
        auto st =
            s->prepare(std::string("SELECT ZEMPO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(1, :d), ") +
                       m.rotina + "(1), ZEMPO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(1, :d) FROM DUAL");
        st->bind("d", Value::date(kDia));
        st->execute();
        EXPECT_DOUBLE_EQ(st->value(0).asFloat(), m.antes);
        EXPECT_DOUBLE_EQ(st->value(2).asFloat(), m.depois);
        // Lets go of the statement before the transaction it ran in is rolled back.
        st.reset();
        // Leaves the payable unpaid again, so the next round also starts from 1000.
        s->rollback();
    }
}

TEST_F(PkgTituloPagar, RateOfACurrencyOnADay) {
    s->execute(
        "INSERT INTO zempo_fin.indice (codigo_indice, descricao, cifra) VALUES (2, 'DOLAR', "
        "'US$')");
    // The rate at +2 lies after all the days asked about and must not be picked. Day -1 falls
    // between -3 and 0 and takes 5.25; day -11 is before the first rate and gets NULL.
    for (const auto& [dias, valor] :
         std::vector<std::pair<double, double>>{{-10, 5.1}, {-3, 5.25}, {0, 5.3125}, {2, 5.5}})
        s->execute(
            "INSERT INTO zempo_fin.cotacao_indice (codigo_indice, data, valor) VALUES (2, :d, :v)",
            {{"d", Value::date(kDia + dias)}, {"v", valor}});
    struct Taxa {
        const char* nome;
        Value indice;
        double dias;
        double taxa;  // 0: NULL
    } taxas[] = {
        {"the day's rate", Value(2), 0, 5.3125},
        {"a time of day on the day", Value(2), 0.8, 5.3125},
        {"the latest before the day", Value(2), -1, 5.25},
        {"none yet", Value(2), -11, 0},
        {"a currency without rates", Value(3), 0, 0},
        {"no currency", Value(), 0, 0},
    };
    for (const Taxa& t : taxas) {
        SCOPED_TRACE(t.nome);
        const Value v = s->selectValue("SELECT ZEMPO_FIN.VALOR_INDICE(:i, :d) FROM DUAL",
                                       {{"i", t.indice}, {"d", Value::date(kDia + t.dias)}});
        // Zero can stand for NULL because no stored rate is zero.
        if (t.taxa == 0)
            EXPECT_TRUE(v.isNull());
        else
            EXPECT_DOUBLE_EQ(v.asFloat(), t.taxa);
    }
    EXPECT_TRUE(s->selectValue("SELECT ZEMPO_FIN.VALOR_INDICE(2, NULL) FROM DUAL").isNull());
}

}  // namespace
