#pragma once
// The printing layer's own preview window (the fixed-width printer's "preview" output): the
// document in a viewer with page buttons, print and close. Shown through the modal service.
#include <string>

#include "platform/print/pagemodel.h"
#include "platform/ui/form.h"

namespace zempo::ui {
class ToolButton;
class Label;
}  // namespace zempo::ui

namespace zempo::print {

class Viewer;

class PreviewDialog : public ui::Form {
    Q_OBJECT
public:
    explicit PreviewDialog(QWidget* parent = nullptr);
    void setDocument(Document doc, const std::string& title);
    Viewer* viewer() const { return m_viewer; }

    // B_Imprime, B_Primeira, B_Anterior, B_Proxima, B_Ultima, B_Sair; L_Status.
    ui::ToolButton* button(const QString& name) const;

private:
    Viewer* m_viewer;
    ui::Label* m_status;
};

// Shows the document modally in a PreviewDialog.
void showPreview(Document doc, const std::string& title);

}  // namespace zempo::print
