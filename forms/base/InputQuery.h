#pragma once
// The one-value prompt: a small modal dialog with a caption, a prompt, an edit and "OK" /
// "Cancelar" (Enter and Esc press them). Runs through the modal service, so tests answer it as
// any other modal form (object name "F_InputQuery", edit "Edit1", buttons "B_OK",
// "B_Cancela").
#include <QString>

#include "platform/ui/form.h"

namespace zempo::ui {
class Button;
class Edit;
class Label;
class PopupMenu;
}  // namespace zempo::ui

namespace zempo {

class TF_InputQuery : public ui::Form {
    Q_OBJECT
public:
    explicit TF_InputQuery(QWidget* parent = nullptr, const QString& name = "F_InputQuery");

    ui::Label* Label1;
    ui::Edit* Edit1;
    ui::Button* B_OK;
    ui::Button* B_Cancela;
    ui::PopupMenu* PopupMenu1;
};

// Asks for one value; true when confirmed with OK (value holds the text typed, which may be
// empty), false when cancelled (value unchanged).
bool InputQuery(const QString& caption, const QString& prompt, QString& value);

}  // namespace zempo
