#pragma once
// The older base of small OK/Cancel dialogs: a white tool bar with "&OK" and "&Cancela", key
// preview, and Enter moving to the next control (in a data-bound grid to the next column; a
// memo keeps Enter). Both buttons close the dialog with the result Cancel; heirs bind their
// own OK handler.
#include "platform/ui/form.h"

namespace zempo::ui {
class Panel;
class ToolBar;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TFilter : public ui::Form {
    Q_OBJECT
public:
    explicit TFilter(QWidget* parent = nullptr, const QString& name = "Filter");

    ui::Panel* Panel_ToolBar;
    ui::ToolBar* ToolBar1;
    ui::ToolButton* B_OK;       // "&OK"
    ui::ToolButton* B_Cancela;  // "&Cancela"

    virtual void B_OKClick(QObject* Sender);
    virtual void B_CancelaClick(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
};

}  // namespace zempo
