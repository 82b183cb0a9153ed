#pragma once
// The base of the report dialogs: a tool bar with "&Visualiza", "&Imprime" (both guarded
// against a second click while the first runs), the hidden "E&xportar" and "&Envia", and
// "&Sair"; and the export services (spreadsheet, PDF) and the preview that report dialogs use.
//
// Heirs override FormCreate, FormShow, B_VisualizaClick and B_ImprimeClick (each calling the
// base first) or bind their own handlers to the buttons in their constructor; FormCreate
// keeps whatever handler the buttons hold then (EventoVisualizaFilho, EventoImprimeFilho) and
// puts the guard in its place.
#include <QString>

#include "platform/ui/form.h"

namespace zempo::db {
class Query;
}
namespace zempo::print {
class Report;
}
namespace zempo::ui {
class DataGrid;
class ToolBar;
class ToolButton;
class Translations;
}  // namespace zempo::ui

namespace zempo {

class TF_Print_Form5 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr, const QString& name = {});
    ~TF_Print_Form5() override;

    // ---- components
    ui::ToolBar* ToolBar1;
    ui::ToolButton* B_Visualiza;
    ui::ToolButton* B_Imprime;
    ui::ToolButton* B_Exportar;
    ui::ToolButton* B_Envia;
    ui::ToolButton* B_Sair;
    ui::Translations* siLang_F_Print_Form5;

    // ---- fields
    ui::NotifyEvent EventoVisualizaFilho;
    ui::NotifyEvent EventoImprimeFilho;
    bool BotaoClicado = false;

    // ---- handlers
    virtual void FormCreate(QObject* sender);
    virtual void FormShow(QObject* sender);
    virtual void B_VisualizaClick(QObject* sender);
    virtual void B_ImprimeClick(QObject* sender);
    virtual void B_SairClick(QObject* sender);
    virtual void FormKeyPress(QObject* sender, QChar& key);

    // ---- services
    // Shows the report in a new preview, released also on failure.
    void Preview(QObject* sender, print::Report& report);
    // The export dialog over the query and the report. grade: the grid that shows the query,
    // whose columns the spreadsheet holds (none: every field under its display name).
    void exportar_relatorio(db::Query* Q_Registro, print::Report* ppRelatorio,
                            int NumeroTotalColunas, const ui::DataGrid* grade = nullptr);
    // The query as a spreadsheet file (typed cells, money with two decimals, columns as wide
    // as their contents); with grade, the grid that shows it, what the grid shows: its columns
    // under their captions, each cell as the grid shows it. Offers to open the file.
    void exportar_excel2(db::Query& Q_Registro, const QString& caminho,
                         const ui::DataGrid* grade = nullptr);
    // The report as a PDF file.
    void exportar_pdf(print::Report& ppRelatorio, const QString& caminho);
    // The query as a spreadsheet file (cells read from their texts, widened columns).
    void exportar_excel(db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas);
    // Opens the file with the desktop's spreadsheet program.
    void AbrePlanilha(const QString& arquivo);

private:
    void guardedClick(QObject* sender, const ui::NotifyEvent& handler);
    // Asks before overwriting an existing file; false when the answer is No.
    bool confirmOverwrite(const QString& caminho);
};

}  // namespace zempo
