#pragma once
// The older frame of two payables dialogs: the same tool-bar layout as the current frame
// (without the separator), and a close handler.
#include "forms/base/Global_Form5.h"

namespace zempo {

class TF_Global_Form : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget* parent = nullptr, const QString& name = "F_Global_Form");

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;

    // Closes the form.
    virtual void B_SairClick(QObject* Sender);
};

}  // namespace zempo
