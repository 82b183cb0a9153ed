/*
 * Asks for a path and a format and writes the file through the export methods of a TF_Print_Form5.
 * The opener sets the data pointers before the form is shown; FormCreate makes the helper form,
 * B_SalvarClick uses it and FormDestroy releases it. B_SalvarClick does not close the dialog, so
 * several files can be written in one visit.
 */
#include "forms/base/RelatorioExportar.h"

#include <QFileInfo>

#include "forms/base/Print_Form5.h"
#include "platform/print/printerror.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent, const QString& name)
    : TF_Consult_Form5(parent, name) {
    setCaption(QStringLiteral("Exportar"));
    setClientSize(460, 150);
    B_Salvar = ToolBar1->addButton(QStringLiteral("B_Salvar"), QStringLiteral("&Salvar"));
    B_Salvar->setHint(QStringLiteral("Salvar"));
    ToolBar1->arrange();
    // The first arrange() settles B_Salvar, whose position and width give B_Sair a place just to
    // its right; the second lines up the bar again.
    B_Sair->move(B_Salvar->x() + B_Salvar->width() + 1, B_Sair->y());
    ToolBar1->arrange();

    const int top = kToolBarPanelHeight + 12;
    L_Caminho = new ui::Label(this, QStringLiteral("L_Caminho"), QStringLiteral("Caminho"));
    L_Caminho->setGeometry(10, top, 60, 20);
    caminho = new ui::ButtonEdit(this, QStringLiteral("caminho"));
    caminho->setGeometry(75, top, 375, 24);
    L_Formato = new ui::Label(this, QStringLiteral("L_Formato"), QStringLiteral("Formato"));
    L_Formato->setGeometry(10, top + 34, 60, 20);
    cxComboFormaExportar = new ui::ComboBox(this, QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->setStyle(ui::ComboStyle::DropDownList);
    // B_SalvarClick compares with the text "PDF" and FormShow selects index 0, so renaming or
    // reordering these items affects both.
    cxComboFormaExportar->setItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    cxComboFormaExportar->setGeometry(75, top + 32, 120, 24);

    caminho->onButtonClick = [this](QObject* s) { caminhoButtonClick(s); };
    B_Salvar->onClick = [this](QObject* s) { B_SalvarClick(s); };
}

void TF_RelatorioExportar::FormCreate(QObject* sender) {
    TF_Consult_Form5::FormCreate(sender);
    m_print = ui::make<TF_Print_Form5>(this);
}

void TF_RelatorioExportar::FormShow(QObject* sender) {
    TF_Consult_Form5::FormShow(sender);
    cxComboFormaExportar->setItemIndex(0);
}

void TF_RelatorioExportar::FormDestroy(QObject* sender) {
    m_print.reset();
    TF_Consult_Form5::FormDestroy(sender);
}

void TF_RelatorioExportar::caminhoButtonClick(QObject*) {
    const QString f =
        ui::saveFileName(QStringLiteral("Salvar como"), QStringLiteral("Planilha|*.xlsx|PDF|*.pdf"),
                         QStringLiteral("xlsx"), caminho->text());
    // Empty means no file was chosen; the path entered before stays.
    if (f.isEmpty()) return;
    caminho->setText(f);
}

// Cuts the suffix after the last dot and keeps the dot: "rel.xlsx" has 8 characters and a suffix
// of 4, which leaves "rel." plus "pdf". "a.b.xlsx" gives "a.b.pdf", and "rel" gets ".pdf" added.
QString TF_RelatorioExportar::pdfPath(const QString& path) {
    const QFileInfo fi(path);
    if (fi.suffix().isEmpty()) return path + QStringLiteral(".pdf");
    return path.left(path.size() - fi.suffix().size()) + QStringLiteral("pdf");
}

void TF_RelatorioExportar::B_SalvarClick(QObject*) {
    clearActiveControl();
    const QString path = caminho->text().trimmed();
    if (path.isEmpty()) {
        ui::messages().information(QStringLiteral(
            "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        caminho->setFocusIfCan();
        return;
    }
    // The combo decides the format, not the extension entered. Each branch checks just the pointer
    // it uses, and only the PDF branch adjusts the path.
    if (cxComboFormaExportar->text() == QStringLiteral("PDF")) {
        if (!ppRelatorio) throw print::PrintError("Nenhum relatório para exportar");
        m_print->exportar_pdf(*ppRelatorio, pdfPath(path));
    } else {
        if (!Q_Registro) throw print::PrintError("Nenhuma consulta para exportar");
        m_print->exportar_excel2(*Q_Registro, path, Grade);
    }
}

}  // namespace zempo
