/*
 * Runs a test's action against the real list and detail forms on a demo database. Each call of
 * abreLista builds the database, session, data module and list as locals and drops them when the
 * action returns, so nothing carries over to the next call. abreDetalhe nests the detail inside
 * that scope.
 */
#include "tests/purchasing/support/demo_fixture.h"

#include <QDir>
#include <memory>

#include "data/Datamodule_Library.h"
#include "platform/db/session.h"
#include "platform/ui/planner.h"
#include "platform/ui/translation.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "tests/support/testdb.h"

namespace zempo::demo_oc_test {

namespace {

// The module's data module on the test's session while it lives, also when a check stops the
// test halfway.
class ModuloDeDados {
public:
    // The global points at this object's own member, so the object must stay where it is; that is
    // why copying is deleted below.
    explicit ModuloDeDados(db::Session& s) {
        DataModule_Library = &m_modulo;
        m_modulo.Database1.attach(&s);
    }
    ~ModuloDeDados() {
        m_modulo.Database1.close();
        DataModule_Library = nullptr;
    }
    ModuloDeDados(const ModuloDeDados&) = delete;
    ModuloDeDados& operator=(const ModuloDeDados&) = delete;

private:
    TDataModule_Library m_modulo;
};

}  // namespace

void DemoOrdemCompraTest::abreLista(const AcaoLista& acao) {
    test::isolateSettings();
    test::TestDatabase database(true);
    std::unique_ptr<db::Session> s = database.connect();
    // Declared after the session and before the list, so on leaving the list goes first, then the
    // module closes its database, and the session goes after both.
    ModuloDeDados modulo(*s);
    ui::translator().setLanguage(ui::Portuguese);

    auto lista = ui::make<TF_OrdemCompra>();
    test::showForm(*lista);
    acao(*lista);
}

void DemoOrdemCompraTest::abreDetalhe(int ordem, const Acao& acao) {
    abreLista([&](TF_OrdemCompra& l) { abreDetalheNaLista(l, ordem, acao); });
}

void DemoOrdemCompraTest::abreDetalheNaLista(TF_OrdemCompra& l, int ordem, const Acao& acao) {
    TF_OrdemCompra* lista = &l;
    const ui::PlannerItem* item = nullptr;
    // Compares the order number with each planner item's key; item stays null when the order is
    // not shown.
    for (const ui::PlannerItem& it : lista->DBPlanner2->items())
        if (it.key.asInteger() == ordem) item = &it;
    ASSERT_NE(item, nullptr) << "order " << ordem << " is not on the demo's planner";
    lista->DBPlanner2->selectItem(item);
    bool mostrado = false;
    // The handler does not close the detail after the action, unlike the settlement fixture's
    // noDetalhe.
    modal.next([&](ui::Form& f) {
        auto* detalhe = dynamic_cast<TF_OrdemCompraDetalhe*>(&f);
        ASSERT_NE(detalhe, nullptr) << f.objectName().toStdString();
        mostrado = true;
        acao(*detalhe);
    });
    EXPECT_TRUE(test::clickButton(lista, "B_Altera"));
    EXPECT_TRUE(mostrado) << "the detail was not shown";
}

QString DemoOrdemCompraTest::foto(QWidget& w, const QString& pasta, const QString& nome) {
    const QString dir = QString(ZEMPO_BINARY_DIR) + "/screenshots/" + pasta;
    // Creates missing parent folders too, and succeeds when the folder already exists.
    QDir().mkpath(dir);
    const QString arquivo = dir + "/" + nome + ".png";
    EXPECT_TRUE(test::writeScreenshot(w, arquivo)) << arquivo.toStdString();
    return arquivo;
}

}  // namespace zempo::demo_oc_test
