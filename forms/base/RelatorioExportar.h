#pragma once
// The export dialog: a path, a format ("Excel" or "PDF") and "&Salvar", which writes the
// opener's query as a spreadsheet or its report as PDF through the print dialog's services.
#include "forms/base/Consult_Form5.h"
#include "platform/ui/form.h"

namespace zempo::db {
class Query;
}
namespace zempo::print {
class Report;
}
namespace zempo::ui {
class ButtonEdit;
class DataGrid;
class ComboBox;
class Label;
}  // namespace zempo::ui

namespace zempo {

class TF_Print_Form5;

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr,
                                  const QString& name = "F_RelatorioExportar");

    ui::Label* L_Caminho;
    ui::ButtonEdit* caminho;
    ui::Label* L_Formato;
    ui::ComboBox* cxComboFormaExportar;
    ui::ToolButton* B_Salvar;

    // Set by the opener.
    db::Query* Q_Registro = nullptr;
    print::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;
    // The grid showing Q_Registro: its captions head the spreadsheet's columns.
    const ui::DataGrid* Grade = nullptr;

    // The export services (made at create, released at destroy).
    TF_Print_Form5* printForm() const { return m_print.get(); }

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormDestroy(QObject* sender) override;
    void caminhoButtonClick(QObject* sender);
    void B_SalvarClick(QObject* sender);

    // The path with its extension (if any) replaced by ".pdf".
    static QString pdfPath(const QString& path);

private:
    ui::FormPtr<TF_Print_Form5> m_print;
};

}  // namespace zempo
