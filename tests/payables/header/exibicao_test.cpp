// Money on the payable detail as the clerk reads it: two decimals and the thousands separator
// in every amount of the "Documento" tab, for a new payable typed on an empty list and for a
// stored one opened from the list or as a view.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "tests/payables/header/fixture.h"

namespace zempo::titulos_test {
namespace {

// The text a control shows.
QString textoDe(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* e = w->findChild<QLineEdit*>()) return e->text();
    return {};
}

TEST_F(CabecalhoTest, MoneyShowsWithThousandsAndTwoDecimals) {
    // A new payable on a list without payables: its net value comes from the value typed.
    abre(Via::Novo, 0, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(digitaESai(d.DBEdit7, "2500,75", d.DBEdit8));
        EXPECT_EQ(textoDe(d.DBEdit7), "2.500,75");
        EXPECT_EQ(textoDe(d.DBText7), "2.500,75");
        foto(d, "TituloPagarDetalheValores");
    });
    // A stored payable with every amount above a thousand.
    insere({.chave = 5, .diasVencimento = 30, .valor = 2500.75});
    executa(
        "UPDATE zempo_fin.titulo_pagar SET multa = 1234.5, despesas = 1500, valor_juros = "
        "1000.1, desconto = 1100, desconto_diario = 1000, taxa_boleto = 2000");
    const struct {
        const char* controle;
        const char* texto;
    } campos[] = {{"DBEdit7", "2.500,75"},           {"DBEdit8", "1.234,50"},
                  {"DBEdit12", "1.000,10"},          {"dbEdtTaxaBoleto", "2.000,00"},
                  {"AdrockDBCalcEdit4", "1.100,00"}, {"DBEdit16", "1.000,00"},
                  {"DBEdit14", "1.500,00"}};
    for (Via via : {Via::Lista, Via::Visao}) {
        SCOPED_TRACE(int(via));
        abre(via, 5, [&](TF_Titulo_Pagar_Detalhe& d) {
            for (const auto& c : campos)
                EXPECT_EQ(textoDe(controle(d, c.controle)), QString(c.texto)) << c.controle;
            // The net value: the value less the daily discount's days, plus interest and fee.
            const QString liquido = textoDe(d.DBText7);
            EXPECT_TRUE(liquido.contains(QRegularExpression("^\\d{1,3}(\\.\\d{3})*,\\d{2}$")))
                << liquido.toStdString();
            if (via == Via::Lista) foto(d, "TituloPagarDetalheValoresGravado");
        });
    }
}

}  // namespace
}  // namespace zempo::titulos_test
