#pragma once
// The base of small OK/Cancel dialogs (the justification dialogs): a white tool bar with
// "&OK" and "&Cancela", key preview, and Enter moving to the next control (in a data-bound
// grid to the next column, from the last back to the first; out of memos too; nothing when no
// control is active). Both buttons first clear the active control, so that the field being
// typed runs its exit handler, then close with OK or Cancel.
//
// BaseOkCancela holds what this base shares with the older TFilter (Filter.h).
#include "platform/ui/form.h"

namespace zempo::ui {
class Panel;
class ToolBar;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

// The frame both OK/Cancel dialog bases share: the caption, single border, centred, key
// preview, the white tool bar holding the OK ("&OK") and the Cancel ("&Cancela") button under
// the object names each base gives them, and the Enter rule of each base bound to its
// FormKeyPress.
class BaseOkCancela : public ui::Form {
    Q_OBJECT
public:
    ui::Panel* Panel_ToolBar;
    ui::ToolBar* ToolBar1;

    virtual void FormKeyPress(QObject* Sender, QChar& Key) = 0;

protected:
    BaseOkCancela(QWidget* parent, const QString& name, const QString& caption, const char* nomeOk,
                  const char* nomeCancela);
    // The tool bar's button of that object name.
    ui::ToolButton* botao(const char* nome) const;
};

class TFilter5 : public BaseOkCancela {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* parent = nullptr, const QString& name = "Filter5");

    ui::ToolButton* SpeedButton2;  // "&OK"
    ui::ToolButton* SpeedButton1;  // "&Cancela"

    virtual void SpeedButton2Click(QObject* Sender);
    virtual void SpeedButton1Click(QObject* Sender);
    void FormKeyPress(QObject* Sender, QChar& Key) override;
};

}  // namespace zempo
