#pragma once
// The base of the module's plain dialogs and small screens: the tool-bar frame with "&Sair",
// Esc pressing "&Sair" (through the pop-up item Sair1), and Enter moving to the next control
// (in a data-bound grid to the next column; in a memo Enter makes a new line).
//
// The handlers are virtual: an heir that declares one calls the base handler first and then
// does its own work. Sair1Click clicks B_Sair, so Esc runs whatever handler the heir has
// bound to B_Sair.
#include "forms/base/Global_Form5.h"

namespace zempo::ui {
class MenuItem;
class PopupMenu;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr, const QString& name = "F_Single_Form5");

    ui::ToolButton* B_Sair;
    ui::PopupMenu* PopupMenu3;
    ui::MenuItem* Sair1;

    // Lets the application process its pending events, so the calling screen repaints before
    // the heir's create work.
    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormDestroy(QObject* Sender);
    // Enter: in a data-bound grid the selected column moves one to the right (from the last
    // back to the first) and the key stays with the grid; in a memo nothing happens (a new
    // line); elsewhere the key is swallowed and the focus moves to the next control.
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    // Closes the form.
    virtual void B_SairClick(QObject* Sender);
    // Clicks B_Sair.
    virtual void Sair1Click(QObject* Sender);
};

// The Enter rule of the base forms. memoKeepsEnter: Enter in a memo makes a new line instead
// of moving on. Returns with key set to 0 when the key was used.
void enterAsTab(ui::Form& form, QChar& key, bool memoKeepsEnter);

}  // namespace zempo
