#pragma once
// The modal preview of every print action: the report's pages in a viewer (page width at
// start), page buttons, the page field (Enter or leaving it goes to the page typed; Page Up /
// Page Down scroll and cross page edges), the zoom list, print and close. The documents the
// printing layer composes itself (the fixed-width weighing and slaughter lists) show in it too.
#include <QString>
#include <string>

#include "platform/print/pagemodel.h"
#include "platform/ui/form.h"

namespace zempo::print {
class Report;
class Viewer;
}  // namespace zempo::print
namespace zempo::ui {
class ComboBox;
class Label;
class MenuItem;
class PopupMenu;
class ToolBar;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TNumEdit;

class TF_Preview : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr, const QString& name = "F_Preview");

    // ---- components
    ui::ToolBar* ToolBar1;
    ui::ToolButton* B_Sair;
    ui::ToolButton* B_Imprime;
    ui::ToolButton* B_Primeira;
    ui::ToolButton* B_Anterior;
    ui::ToolButton* B_Proxima;
    ui::ToolButton* B_Ultima;
    ui::Label* L_Paginacao;
    TNumEdit* NumEdit1;
    ui::Label* L_Zoom;
    ui::ComboBox* AdrockComboBox1;
    print::Viewer* ppViewer1;
    ui::Label* L_Status;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Imprime1;
    ui::MenuItem* IrPagina1;
    ui::MenuItem* Zoom1;
    ui::MenuItem* Sair1;

    // Set once the report has produced all its pages (first entry into the page field).
    bool Executed = false;

    // Binds the viewer to the report and shows the preview modally.
    void Execute(print::Report& report);
    // Shows a document already composed modally (its title after the caption).
    void Execute(print::Document doc, const std::string& title = {});

    // ---- handlers
    virtual void FormShow(QObject* sender);
    void AdrockComboBox1Change(QObject* sender);
    void B_PrimeiraClick(QObject* sender);
    void B_AnteriorClick(QObject* sender);
    void B_ProximaClick(QObject* sender);
    void B_UltimaClick(QObject* sender);
    void B_ImprimeClick(QObject* sender);
    void B_SairClick(QObject* sender);
    void NumEdit1Enter(QObject* sender);
    void NumEdit1Exit(QObject* sender);
    void NumEdit1KeyDown(QObject* sender, int& key, ui::ShiftState shift);
    void ppViewer1PageChange(int page);
    void ppViewer1StatusChange(const QString& status);

private:
    void gotoTypedPage();
};

// Makes TF_Preview the printing layer's preview of the documents it composes (a new preview
// for each, released when it closes); RemoveVisualizacaoDocumentos undoes it.
void InstalaVisualizacaoDocumentos();
void RemoveVisualizacaoDocumentos();

}  // namespace zempo
