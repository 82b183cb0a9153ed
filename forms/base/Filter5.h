#pragma once
// The base of small OK/Cancel dialogs (the justification dialogs): a white tool bar with
// "&OK" and "&Cancela", key preview, and Enter moving to the next control (in a data-bound
// grid to the next column, from the last back to the first; out of memos too; nothing when no
// control is active). Both buttons first clear the active control, so that the field being
// typed runs its exit handler, then close with OK or Cancel.
#include "platform/ui/form.h"

namespace zempo::ui {
class Panel;
class ToolBar;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TFilter5 : public ui::Form {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* parent = nullptr, const QString& name = "Filter5");

    ui::Panel* Panel_ToolBar;
    ui::ToolBar* ToolBar1;
    ui::ToolButton* SpeedButton2;  // "&OK"
    ui::ToolButton* SpeedButton1;  // "&Cancela"

    virtual void SpeedButton2Click(QObject* Sender);
    virtual void SpeedButton1Click(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
};

}  // namespace zempo
