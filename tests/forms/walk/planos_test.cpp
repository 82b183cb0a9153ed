// The plans of what the module's main screens run beyond the screens walk (telas_test.cpp,
// whose every statement is explained too): the lot tab's weighing lists in every layout and its
// settlement statement previewed, the weighing screen's grid walked row by row and its refresh.
// A statement that reads the whole of a table growing with the plant's history fails, naming
// the statement, the table and the plan (planos.h).
#include "tests/forms/walk/planos.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/value.h"
#include "platform/print/textprinter.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "tests/forms/walk/aberturas.h"
#include "tests/forms/walk/passeio.h"
#include "tests/support/ui/uitest.h"
#include "weighing/CarcacaPesagem.h"

namespace zempo::forms_walk {
namespace {

using test::clickButton;

// Each lot tab's weighing list layout, then its settlement statement previewed.
void listasEExtrato(Passeio& p, TF_OrdemCompraDetalhe& d) {
    d.PageControl2->setActivePage(d.TabSheet12);
    test::settle();
    for (const char* layout : {"", "LAYOUT_G", "LAYOUT_H", "LAYOUT_I", "LAYOUT_J", "LAYOUT_K",
                               "LAYOUT_L", "LAYOUT_M", "LAYOUT_N"}) {
        p.session().execute("UPDATE zempo.config_zempo SET layout_romaneio_ordem_compra = :l",
                            {{"l", db::Value(std::string(layout))}});
        if (d.SpeedButton3->isEnabled()) clickButton(&d, "SpeedButton3");
    }
    p.depois("TF_OrdemCompraDetalheRelAdiantamento",
             [](ui::Form& f) { EXPECT_TRUE(clickButton(&f, "B_Visualiza")); });
    if (d.SpeedButton5->isEnabled()) clickButton(&d, "SpeedButton5");
}

TEST(PlanosConsultas, NoScreenReadsAWholeTableThatGrowsWithThePlantsHistory) {
    test::uiApplication();
    test::isolateSettings();
    Passeio p;
    // Printed lists go nowhere.
    print::TextPrinter::setSetupHandler(
        [](print::TextPrinter&) { return std::optional<print::TextOutput>(); });
    Planos planos(p.session());

    listaOC(p, [](Passeio&, TF_OrdemCompra&) {});
    for (int ordem : {17, 15, 10, 2}) detalheOC(ordem, listasEExtrato)(p);
    pesagem(
        [](Passeio&, TF_CarcacaPesagem& t) {
            for (t.MainTable->first(); !t.MainTable->eof(); t.MainTable->next()) {
            }
            t.B_LocalizaClick(t.B_Localiza);
        },
        915)(p);
    detalheTitulo()(p);
    detalheTitulo({}, 8)(p);

    print::TextPrinter::setSetupHandler({});

    const QStringList falhas = planos.leiturasCompletas();
    for (const QString& t : Planos::tabelasFixas())
        std::printf("may be read whole: %s\n", qPrintable(t));
    std::printf("explained %d statements of the screens\n", planos.explicados());
    EXPECT_GT(planos.explicados(), 0);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join("\n\n").toStdString();
}

}  // namespace
}  // namespace zempo::forms_walk
