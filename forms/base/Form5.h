#pragma once
// The base of the module's plain dialogs and small screens: the tool-bar frame with "&Sair",
// Esc pressing "&Sair" (through the pop-up item Sair1), and Enter moving to the next control
// (in a data-bound grid to the next column; in a memo Enter makes a new line).
//
// The handlers are virtual: an heir that declares one calls the base handler first and then
// does its own work. Sair1Click clicks B_Sair, so Esc runs whatever handler the heir has
// bound to B_Sair.
//
// BaseSingleForm holds what this base shares with the older TF_Single_Form (Form.h) over each
// one's frame.
#include "forms/base/Global_Form.h"
#include "forms/base/Global_Form5.h"

namespace zempo::ui {
class MenuItem;
class PopupMenu;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

// The single-form part over a frame (TF_Global_Form5 or TF_Global_Form): sizeable border,
// system menu and minimise button, key preview, B_Sair on the frame's tool bar, PopupMenu3
// with Sair1 (Esc) as the form's pop-up menu, and the handlers bound by name.
template <class Moldura>
class BaseSingleForm : public Moldura {
public:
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
    // line) where the base keeps Enter in memos; elsewhere the key is swallowed and the focus
    // moves to the next control.
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    // Closes the form.
    virtual void B_SairClick(QObject* Sender);
    // Clicks B_Sair.
    virtual void Sair1Click(QObject* Sender);

protected:
    // dicaSair: the hint of B_Sair; legendaSair1: the caption of Sair1; memoFicaComEnter:
    // Enter in a memo makes a new line instead of moving on.
    BaseSingleForm(QWidget* parent, const QString& name, const char* dicaSair,
                   const char* legendaSair1, bool memoFicaComEnter);

private:
    bool m_memoFicaComEnter;
};

extern template class BaseSingleForm<TF_Global_Form5>;
extern template class BaseSingleForm<TF_Global_Form>;

class TF_Single_Form5 : public BaseSingleForm<TF_Global_Form5> {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr, const QString& name = "F_Single_Form5");
};

// The Enter rule of the base forms. memoKeepsEnter: Enter in a memo makes a new line instead
// of moving on. Returns with key set to 0 when the key was used.
void enterAsTab(ui::Form& form, QChar& key, bool memoKeepsEnter);

}  // namespace zempo
