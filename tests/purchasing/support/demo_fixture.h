#pragma once
// The order detail on the demo database: a fresh database filled with the demo plant, the data
// module attached to it in Portuguese, the purchase-order list shown, and one order's detail
// opened through the list's "&Altera", as a user would. Screenshots go under the build folder
// for a look.
#include <QString>
#include <functional>

#include "tests/support/ui/uitest.h"

class QWidget;

namespace zempo {
class TF_OrdemCompra;
class TF_OrdemCompraDetalhe;
}  // namespace zempo

namespace zempo::demo_oc_test {

class DemoOrdemCompraTest : public test::UiTest {
protected:
    using Acao = std::function<void(TF_OrdemCompraDetalhe&)>;
    using AcaoLista = std::function<void(TF_OrdemCompra&)>;

    // The demo database, the data module and the purchase-order list shown; acao runs on the
    // list while they last.
    void abreLista(const AcaoLista& acao);
    // On a list that abreLista shows: as abreDetalhe.
    void abreDetalheNaLista(TF_OrdemCompra& lista, int ordem, const Acao& acao);

    // Selects the order on the list's planner and presses "&Altera"; acao runs on the shown
    // detail (what it leaves open the modal handler closes). The database, the data module and
    // the list last until the detail has closed.
    void abreDetalhe(int ordem, const Acao& acao);
    // Writes w as <build folder>/screenshots/<pasta>/<nome>.png and returns the file's path.
    static QString foto(QWidget& w, const QString& pasta, const QString& nome);
};

}  // namespace zempo::demo_oc_test
