#pragma once
// Helpers of the reader, PIX, lookup and field-rule tests on the instruction editor (shown by the
// fixture's existente and nova): the payment type's page, a page brought forward, a control
// focused as a click does.
#include <functional>
#include <string>

#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/payment_instructions/support/fixture.h"

namespace zempo::modalidade_test {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

class EditorTest : public ModalidadeTest {
protected:
    // Shows the instruction's page for its payment type (the dispatch, as a change of tab
    // does).
    static void tipo(Editor& e, const char* codigo) {
        e.MainTable->fieldByName("MODALIDADE_PAGAMENTO").setAsString(codigo);
        e.PageControl1Change(e.PageControl1);
    }
    static QString txt(const char* s) { return QString::fromUtf8(s); }
    // Brings the pages that hold the control to the front, as the user's clicks on their tabs.
    static void mostraPagina(Editor& e, const char* nome) {
        for (QWidget* w = e.controle(nome); w && w != &e; w = w->parentWidget())
            if (auto* pg = qobject_cast<ui::TabSheet*>(w)) {
                pg->setTabVisible(true);
                pg->pageControl()->setActivePage(pg);
            }
    }
    // The page brought forward and the control focused, as a click on it. The header's bank
    // edit, focused at show, lays the tabs out again when it is left, which takes the focus
    // away from a control on the pages: it is left here without that rule (not under test).
    static bool foca(Editor& e, const char* nome) {
        mostraPagina(e, nome);
        auto* banco = ui::asControl(e.DBEdit2);
        const ui::NotifyEvent saida = banco->onExit;
        if (test::focusedName() == "DBEdit2") banco->onExit = nullptr;
        const bool ok = test::focusOn(e.controle(nome));
        banco->onExit = saida;
        return ok;
    }
};

}  // namespace zempo::modalidade_test
