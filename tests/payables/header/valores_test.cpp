// The amounts of the payable detail's "Documento" tab as the user leaves each edit: the fine
// from its percentage, interest amount and daily interest excluding each other, the one-off
// and the daily discount excluding each other, the discount limit date against the due date,
// the due-date default and the empty due date, the currency's daily quotation, and the value of
// a new payable in the national and a foreign currency.
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/format.h"
#include "tests/payables/header/fixture.h"

namespace zempo::titulos_test {
namespace {

using db::Value;

class ValoresTitulo : public CabecalhoTest {
protected:
    double campo(TF_Titulo_Pagar_Detalhe& d, const char* nome) {
        return d.MainTable->fieldByName(nome).asFloat();
    }
    void define(TF_Titulo_Pagar_Detalhe& d, const char* nome, const Value& v) {
        d.MainTable->fieldByName(nome).setValue(v);
    }
};

TEST_F(ValoresTitulo, FineFromItsPercentage) {
    const struct {
        double valor, percentual, multaDigitada, multa;
    } casos[] = {{250, 10, 0, 25}, {250, 0, 7.5, 7.5}, {1000, 2.5, 99, 25}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.percentual);
        abre(Via::Novo, 0, [&](TF_Titulo_Pagar_Detalhe& d) {
            define(d, "VALOR", c.valor);
            define(d, "MULTA", c.multaDigitada);
            EXPECT_TRUE(digitaESai(d.dbMultaPerc, ui::floatToStr(c.percentual), d.DBEdit9));
            EXPECT_DOUBLE_EQ(campo(d, "MULTA"), c.multa);
        });
    }
}

TEST_F(ValoresTitulo, InterestAmountAndDailyInterestExcludeEachOther) {
    abre(Via::Novo, 0, [&](TF_Titulo_Pagar_Detalhe& d) {
        define(d, "VALOR", 2000.0);
        // An amount, then a daily percentage: the amount goes.
        EXPECT_TRUE(digitaESai(d.DBEdit12, "30", d.DBEdit14));
        EXPECT_TRUE(digitaESai(d.dbMoraPerc, "0,5", d.DBEdit14));
        EXPECT_DOUBLE_EQ(campo(d, "MORA_DIARIA"), 10);
        EXPECT_DOUBLE_EQ(campo(d, "VALOR_JUROS"), 0);
        // An amount again: the daily interest and its percentage go.
        EXPECT_TRUE(digitaESai(d.DBEdit12, "40", d.DBEdit14));
        EXPECT_DOUBLE_EQ(campo(d, "VALOR_JUROS"), 40);
        EXPECT_DOUBLE_EQ(campo(d, "MORA_DIARIA"), 0);
        EXPECT_DOUBLE_EQ(campo(d, "JUROS_MORA"), 0);
    });
}

TEST_F(ValoresTitulo, TheDiscountPair) {
    abre(Via::Novo, 0, [&](TF_Titulo_Pagar_Detalhe& d) {
        define(d, "VALOR", 1000.0);
        define(d, "DATA_VENCIMENTO", Value::date(hoje + 20));
        // A daily discount, then a one-off one: the daily one goes, the type and the date open
        // and the focus goes to the type, then to the date.
        EXPECT_TRUE(digitaESai(d.DBEdit16, "2", d.DBEdit14));
        EXPECT_FALSE(digitaESai(d.AdrockDBCalcEdit4, "50", d.DBEdit14));
        EXPECT_EQ(test::focusedName(), "DBComboBox1");
        EXPECT_DOUBLE_EQ(campo(d, "DESCONTO_DIARIO"), 0);
        EXPECT_TRUE(d.DBDateEdit4->isEnabled());
        EXPECT_TRUE(d.DBComboBox1->isEnabled());
        EXPECT_FALSE(test::focusOn(d.DBEdit14));
        EXPECT_EQ(test::focusedName(), "DBDateEdit4");
        EXPECT_TRUE(digitaESai(d.DBDateEdit4, ui::dateToStr(hoje + 5), d.DBEdit14));
        // A daily discount again: the one-off one and its date go.
        EXPECT_TRUE(digitaESai(d.DBEdit16, "3", d.DBEdit14));
        EXPECT_DOUBLE_EQ(campo(d, "DESCONTO"), 0);
        EXPECT_TRUE(d.MainTable->fieldByName("DATA_DESCONTO").isNull());
        // A discount of 0 closes and clears the date, the focus going to the daily discount.
        define(d, "DATA_DESCONTO", Value::date(hoje + 5));
        EXPECT_FALSE(digitaESai(d.AdrockDBCalcEdit4, "0", d.DBEdit14));
        EXPECT_EQ(test::focusedName(), "DBEdit16");
        EXPECT_TRUE(d.MainTable->fieldByName("DATA_DESCONTO").isNull());
        EXPECT_FALSE(d.DBDateEdit4->isEnabled());
        EXPECT_FALSE(d.DBComboBox1->isEnabled());
    });
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ValoresTitulo, ADiscountDateAfterTheDueDateIsDropped) {
    const QString aviso =
        "ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do "
        "Título!";
    abre(Via::Novo, 0, [&](TF_Titulo_Pagar_Detalhe& d) {
        define(d, "DESCONTO", 10.0);
        define(d, "DATA_VENCIMENTO", Value::date(hoje + 10));
        // Leaving the discount date: cleared, the focus kept for another date.
        EXPECT_FALSE(digitaESai(d.DBDateEdit4, ui::dateToStr(hoje + 12), d.DBEdit14));
        EXPECT_EQ(test::focusedName(), "DBDateEdit4");
        EXPECT_TRUE(d.MainTable->fieldByName("DATA_DESCONTO").isNull());
        EXPECT_TRUE(digitaESai(d.DBDateEdit4, ui::dateToStr(hoje + 10), d.DBEdit14));
        EXPECT_FALSE(d.MainTable->fieldByName("DATA_DESCONTO").isNull());
        // Leaving the due date.
        EXPECT_FALSE(digitaESai(d.DBDateEdit3, ui::dateToStr(hoje + 4), d.DBEdit14));
        EXPECT_EQ(test::focusedName(), "DBDateEdit4");
        EXPECT_TRUE(d.MainTable->fieldByName("DATA_DESCONTO").isNull());
    });
    EXPECT_EQ(messages.texts(), (QStringList{aviso, aviso}));
}

TEST_F(ValoresTitulo, DueDates) {
    abre(Via::Novo, 0, [&](TF_Titulo_Pagar_Detalhe& d) {
        db::Query& t = *d.MainTable;
        // The original due date fills an empty due date.
        EXPECT_TRUE(digitaESai(d.DBDateEdit2, ui::dateToStr(hoje + 20), d.DBEdit14));
        EXPECT_DOUBLE_EQ(t.fieldByName("DATA_VENCIMENTO").asDateTime(), hoje + 20);
        // ... and leaves a due date already there.
        EXPECT_TRUE(digitaESai(d.DBDateEdit2, ui::dateToStr(hoje + 30), d.DBEdit14));
        EXPECT_DOUBLE_EQ(t.fieldByName("DATA_VENCIMENTO").asDateTime(), hoje + 20);
        // An empty due date keeps the focus.
        t.fieldByName("DATA_VENCIMENTO").clear();
        EXPECT_TRUE(test::focusOn(d.DBDateEdit3));
        EXPECT_FALSE(test::focusOn(d.DBEdit14));
        EXPECT_EQ(test::focusedName(), "DBDateEdit3");
        define(d, "DATA_VENCIMENTO", Value::date(hoje + 20));
    });
    EXPECT_EQ(messages.texts(), QStringList{"Atenção! Informe a data de vencimento! "});
}

TEST_F(ValoresTitulo, TheDailyQuotationByCurrency) {
    const struct {
        const char* moeda;
        bool cotacao;
        const char* descricao;
    } casos[] = {{"1", false, "REAL"}, {"2", false, "DOLAR"}, {"3", true, "EURO"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.moeda);
        abre(Via::Novo, 0, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_TRUE(digitaESai(d.DBEdit4, c.moeda, d.DBEdit7));
            EXPECT_EQ(d.MainTable->fieldByName("DESCRICAO_INDICE").asString(), c.descricao);
            EXPECT_EQ(d.Label45->isVisibleTo(&d), c.cotacao);
            EXPECT_EQ(d.pnlFechamentoCambio->isVisibleTo(&d), std::string(c.moeda) != "1");
            if (c.cotacao) {
                EXPECT_EQ(d.MainTable->fieldByName("COTACAO_DIA").asString(),
                          ui::dateToStr(hoje).toStdString() + " - 6,125");
            }
        });
    }
    EXPECT_TRUE(messages.texts().isEmpty());
    abre(Via::Novo, 0, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_FALSE(digitaESai(d.DBEdit4, "", d.DBEdit7));
        EXPECT_EQ(test::focusedName(), "DBEdit4");
    });
    EXPECT_EQ(messages.texts(), QStringList{"Moeda Inválida"});
}

TEST_F(ValoresTitulo, TheValueOfANewPayable) {
    const struct {
        const char* moeda;
        double titulo, total, atualizado;
    } casos[] = {{"1", 400, 400, 400}, {"3", 400 * 6.125, 400, 400 * 6.125}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.moeda);
        abre(Via::Novo, 0, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_TRUE(digitaESai(d.DBEdit4, c.moeda, d.DBEdit7));
            EXPECT_TRUE(digitaESai(d.DBEdit7, "400", d.DBEdit14));
            EXPECT_DOUBLE_EQ(campo(d, "VALOR_TITULO"), c.titulo);
            EXPECT_DOUBLE_EQ(campo(d, "VALOR_TOTAL"), c.total);
            EXPECT_DOUBLE_EQ(campo(d, "VALOR_ATUALIZADO"), c.atualizado);
            EXPECT_DOUBLE_EQ(campo(d, "VALOR_ABERTO"), 400);
        });
    }
}

}  // namespace
}  // namespace zempo::titulos_test
