/*
 * Builds the frame of small OK/Cancel dialogs: the base constructor creates the tool bar and both
 * buttons under the names passed in, then the heir looks them up by those names and binds their
 * clicks. Key presses travel through onKeyPress to the heir's FormKeyPress.
 */
#include "forms/base/Filter5.h"

#include "forms/base/Form5.h"
#include "forms/base/Global_Form5.h"
#include "platform/ui/toolbar.h"

namespace zempo {

BaseOkCancela::BaseOkCancela(QWidget* parent, const QString& name, const QString& caption,
                             const char* nomeOk, const char* nomeCancela)
    : ui::Form(parent, name) {
    setCaption(caption);
    setBorderStyle(ui::BorderStyle::Single);
    setPosition(ui::FormPosition::ScreenCenter);
    setKeyPreview(true);
    resize(420, 260);
    const ToolBarFrame frame = buildToolBarFrame(*this, false);
    Panel_ToolBar = frame.panel;
    ToolBar1 = frame.bar;
    ToolBar1->addButton(nomeOk, "&OK");
    setCancelControl(ToolBar1->addButton(nomeCancela, "&Cancela"));
    // FormKeyPress is pure virtual here; the lambda puts the call off until a key arrives, when
    // the heir is fully constructed.
    onKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
}

ui::ToolButton* BaseOkCancela::botao(const char* nome) const {
    return ToolBar1->findChild<ui::ToolButton*>(nome);
}

TFilter5::TFilter5(QWidget* parent, const QString& name)
    : BaseOkCancela(parent, name, "Filter5", "SpeedButton2", "SpeedButton1"),
      SpeedButton2(botao("SpeedButton2")),
      SpeedButton1(botao("SpeedButton1")) {
    SpeedButton2->onClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton1->onClick = [this](QObject* s) { SpeedButton1Click(s); };
}

void TFilter5::SpeedButton2Click(QObject*) {
    // A refused exit of the field being typed keeps the dialog open.
    if (!clearActiveControl()) return;
    setModalResult(ui::mrOk);
}

void TFilter5::SpeedButton1Click(QObject*) {
    // The answer is ignored, unlike in SpeedButton2Click: Cancel closes even when the field
    // refuses its exit.
    clearActiveControl();
    setModalResult(ui::mrCancel);
}

void TFilter5::FormKeyPress(QObject*, QChar& Key) {
    if (Key != QChar('\r') || !activeControl()) return;
    enterAsTab(*this, Key, false);
}

}  // namespace zempo
