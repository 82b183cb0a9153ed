/*
 * Binds the frame's two buttons to virtual handlers that just close the form, and hands each key
 * press to enterAsTab. The lambdas call through this, so an heir's override runs.
 */
#include "forms/base/Filter.h"

#include "forms/base/Form5.h"
#include "platform/ui/toolbar.h"

namespace zempo {

TFilter::TFilter(QWidget* parent, const QString& name)
    : BaseOkCancela(parent, name, "Filter", "B_OK", "B_Cancela"),
      B_OK(botao("B_OK")),
      B_Cancela(botao("B_Cancela")) {
    B_OK->onClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->onClick = [this](QObject* s) { B_CancelaClick(s); };
}

void TFilter::B_OKClick(QObject*) {
    closeForm();
}
void TFilter::B_CancelaClick(QObject*) {
    closeForm();
}
void TFilter::FormKeyPress(QObject*, QChar& Key) {
    enterAsTab(*this, Key, true);
}

}  // namespace zempo
