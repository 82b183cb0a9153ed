#pragma once
// The older base of two payables dialogs: like TF_Single_Form5, with "&Salir" on the Esc item,
// the hint "Cerra la pantalla", no memo exception to the Enter rule, and a close handler that
// closes through the frame's handler and then once more.
#include "forms/base/Global_Form.h"

namespace zempo::ui {
class MenuItem;
class PopupMenu;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget* parent = nullptr, const QString& name = "F_Single_Form");

    ui::ToolButton* B_Sair;
    ui::PopupMenu* PopupMenu3;
    ui::MenuItem* Sair1;

    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormDestroy(QObject* Sender);
    // Enter: in a data-bound grid to the next column; elsewhere (memos too) to the next
    // control.
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    void B_SairClick(QObject* Sender) override;
    virtual void Sair1Click(QObject* Sender);
};

}  // namespace zempo
