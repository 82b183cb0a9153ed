/*
 * Joins the payables world to the screens: the constructor ties the data module to the world's
 * session, and tests then make or show the list and read its keys back from its query.
 */
#include "tests/payables/support/fixture.h"

#include <QDir>

#include "platform/db/query.h"
#include "platform/ui/translation.h"

namespace zempo::titulos_test {

TitulosTest::TitulosTest() {
    // The base classes are built first, so the session is already open here; dataModule is also
    // destroyed before it.
    dataModule.liga(*session);
    ui::translator().setLanguage(ui::Portuguese);
}

TitulosTest::~TitulosTest() = default;

ui::FormPtr<TF_Titulo_Pagar> TitulosTest::criaLista() {
    return ui::make<TF_Titulo_Pagar>();
}

ui::FormPtr<TF_Titulo_Pagar> TitulosTest::abreLista() {
    auto f = ui::make<TF_Titulo_Pagar>();
    test::showForm(*f);
    return f;
}

std::vector<int> TitulosTest::chaves(TF_Titulo_Pagar& lista) {
    std::vector<int> out;
    db::Query& q = *lista.Q_TituloPagar;
    // A list whose query is not open gives no keys, the same answer as an open one without rows.
    if (!q.active()) return out;
    const db::Field& f = q.fieldByName("SEQUENCIAL_TITULO_PAGAR");
    for (int r = 0; r < q.rowCount(); ++r) out.push_back(int(q.valueAt(r, f).asInteger()));
    return out;
}

QString TitulosTest::foto(QWidget& w, const QString& nome) {
    const QString pasta = QString(ZEMPO_BINARY_DIR) + "/screenshots/payables";
    QDir().mkpath(pasta);
    const QString arquivo = pasta + "/" + nome + ".png";
    EXPECT_TRUE(test::writeScreenshot(w, arquivo)) << arquivo.toStdString();
    return arquivo;
}

}  // namespace zempo::titulos_test

namespace zempo::titulos_test {
void abreNaChave(TF_Titulo_Pagar& lista, double chave) {
    db::Query& q = *lista.Q_TituloPagar;
    // Closed first so that open runs the query again with the parameters set below.
    q.close();
    q.paramByName("CHAVE").setAsFloat(chave);
    q.paramByName("EMPRESA").setAsFloat(0);
    q.paramByName("USUARIO").setAsString("USUARIO1");
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.paramByName(p).setAsString("S");
    q.open();
}
}  // namespace zempo::titulos_test
