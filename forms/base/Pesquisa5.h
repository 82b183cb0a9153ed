#pragma once
// The base of the module's search windows: a tool window that stays on top of the others,
// centred on the screen, with the search button SpeedButton1 ("&Localizar", hint "Localizar
// informações - Use F9") on its tool bar and the pop-up item "&Localizar" (F9) that clicks it.
// Enter moves to the next control, as in the other base forms. The heir does its search in
// SpeedButton1Click (empty here).
#include "forms/base/Global_Form5.h"

namespace zempo::ui {
class MenuItem;
class PopupMenu;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_Pesquisa5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Pesquisa5(QWidget* parent = nullptr, const QString& name = "F_Pesquisa5");

    ui::ToolButton* SpeedButton1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Localizar1;

    virtual void SpeedButton1Click(QObject* Sender);
    // Clicks SpeedButton1 while it is enabled.
    void Localizar1Click(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
};

}  // namespace zempo
