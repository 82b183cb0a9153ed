/*
 * Builds the dialog that picks where a text document goes and turns its controls into a
 * TextOutput. The index of the output group steers the rest: updateControls enables the fields
 * that matter for it, the OK handler checks the file name, and choice maps it to a kind.
 * runTextSetupDialog shows the form modally and reads choice after OK.
 */
#include "platform/print/textsetup.h"

#include <QPrinterInfo>

#include "platform/ui/dialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/widgets.h"

namespace zempo::print {

TextSetupDialog::TextSetupDialog(QWidget* parent)
    : ui::Form(parent, QStringLiteral("F_ConfiguraImpressao")) {
    setCaption(QStringLiteral("Configurar Impressão"));
    setBorderStyle(ui::BorderStyle::Dialog);
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(420, 250);

    m_output = new ui::RadioGroup(this, QStringLiteral("RG_Saida"), QStringLiteral("Saída"));
    // The order is a contract: 0 printer, 1 preview, 2 PDF, 3 text file. The handlers below,
    // updateControls and choice test these numbers, so a new or moved item means changing them
    // all.
    m_output->setItems({QStringLiteral("Impressora"), QStringLiteral("Visualizar"),
                        QStringLiteral("Arquivo PDF"), QStringLiteral("Arquivo Texto")});
    m_output->setColumns(2);
    m_output->setGeometry(10, 8, 400, 70);

    auto* lp = new ui::Label(this, QStringLiteral("L_Impressora"), QStringLiteral("Impressora:"));
    lp->setGeometry(10, 90, 80, 22);
    m_printer = new ui::ComboBox(this, QStringLiteral("CB_Impressora"));
    m_printer->setStyle(ui::ComboStyle::DropDownList);
    m_printer->setGeometry(95, 88, 315, 24);
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    m_printer->setItems(printers);
    const QString def = QPrinterInfo::defaultPrinterName();
    // Without a default printer no selection is made here.
    if (!def.isEmpty()) m_printer->setItemIndex(int(printers.indexOf(def)));

    auto* lc = new ui::Label(this, QStringLiteral("L_Copias"), QStringLiteral("Cópias:"));
    lc->setGeometry(10, 122, 80, 22);
    m_copies = new ui::SpinEdit(this, QStringLiteral("SE_Copias"));
    m_copies->setRange(1, 99);
    m_copies->setValue(1);
    m_copies->setGeometry(95, 120, 70, 24);

    auto* lf = new ui::Label(this, QStringLiteral("L_Arquivo"), QStringLiteral("Arquivo:"));
    lf->setGeometry(10, 154, 80, 22);
    m_file = new ui::ButtonEdit(this, QStringLiteral("E_Arquivo"));
    m_file->setGeometry(95, 152, 315, 24);
    // The file filter and default extension follow the output selected at the time of the click.
    // An empty result leaves the name already typed untouched.
    m_file->onButtonClick = [this](QObject*) {
        const bool pdf = m_output->itemIndex() == 2;
        const QString f =
            ui::saveFileName(QStringLiteral("Salvar como"),
                             pdf ? QStringLiteral("PDF|*.pdf") : QStringLiteral("Texto|*.txt"),
                             pdf ? QStringLiteral("pdf") : QStringLiteral("txt"), m_file->text());
        if (!f.isEmpty()) m_file->setText(f);
    };

    m_ok = new ui::Button(this, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    m_ok->setModalResult(ui::mrOk);
    m_ok->setGeometry(230, 205, 85, 30);
    m_ok->onClick = [this](QObject*) {
        const int k = m_output->itemIndex();
        if ((k == 2 || k == 3) && m_file->text().trimmed().isEmpty()) {
            // Takes back the button's mrOk so that the dialog stays open until a file name is
            // given. A name of blanks alone counts as empty, matching the trimming in choice.
            setModalResult(ui::mrNone);
            ui::messages().information(QStringLiteral("Informe o nome do arquivo."));
            m_file->setFocusIfCan();
        }
    };
    m_cancel = new ui::Button(this, QStringLiteral("B_Cancela"), QStringLiteral("&Cancelar"));
    m_cancel->setModalResult(ui::mrCancel);
    m_cancel->setGeometry(325, 205, 85, 30);

    m_output->onChange = [this](QObject*) { updateControls(); };
    m_output->setItemIndex(0);
    // Called directly as well, so the enabled states are right even if selecting index 0 raised no
    // change.
    updateControls();
}

void TextSetupDialog::updateControls() {
    const int k = m_output->itemIndex();
    m_printer->setEnabled(k == 0);
    m_copies->setEnabled(k == 0);
    m_file->setEnabled(k == 2 || k == 3);
}

TextOutput TextSetupDialog::choice() const {
    TextOutput o;
    switch (m_output->itemIndex()) {
        case 1:
            o.kind = TextOutput::Preview;
            break;
        case 2:
            o.kind = TextOutput::PdfFile;
            break;
        case 3:
            o.kind = TextOutput::TextFile;
            break;
        // Covers index 0 and also a group with nothing selected.
        default:
            o.kind = TextOutput::Printer;
            break;
    }
    // The printer, copies and file name are filled in for every kind, even from disabled controls;
    // the receiver goes by kind to know which ones count.
    o.printerName = m_printer->text().toStdString();
    o.copies = m_copies->value();
    o.fileName = m_file->text().trimmed().toStdString();
    return o;
}

std::optional<TextOutput> runTextSetupDialog(TextPrinter& printer) {
    auto dlg = ui::make<TextSetupDialog>();
    if (!printer.titulo().empty())
        dlg->setCaption(QStringLiteral("Configurar Impressão - ") +
                        QString::fromStdString(printer.titulo()));
    // Any result other than mrOk counts as a cancel, and the caller gets no value rather than a
    // default one.
    if (ui::showModal(*dlg) != ui::mrOk) return std::nullopt;
    return dlg->choice();
}

}  // namespace zempo::print
