#pragma once
// The fixed-width printer's set-up dialog: the output (printer, preview, PDF file, text file),
// the printer and copies, the file name. Shown through the modal service, so tests choose the
// output by setting its controls and pressing B_OK.
#include <optional>

#include "platform/print/textprinter.h"
#include "platform/ui/form.h"

namespace zempo::ui {
class RadioGroup;
class ComboBox;
class SpinEdit;
class ButtonEdit;
class Button;
}  // namespace zempo::ui

namespace zempo::print {

class TextSetupDialog : public ui::Form {
    Q_OBJECT
public:
    explicit TextSetupDialog(QWidget* parent = nullptr);

    // Controls: RG_Saida ("Impressora", "Visualizar", "Arquivo PDF", "Arquivo Texto"),
    // CB_Impressora, SE_Copias, E_Arquivo, B_OK, B_Cancela.
    ui::RadioGroup* saida() const { return m_output; }
    ui::ComboBox* impressora() const { return m_printer; }
    ui::SpinEdit* copias() const { return m_copies; }
    ui::ButtonEdit* arquivo() const { return m_file; }
    ui::Button* ok() const { return m_ok; }
    ui::Button* cancela() const { return m_cancel; }

    // The choice as the controls hold it.
    TextOutput choice() const;

private:
    void updateControls();
    ui::RadioGroup* m_output;
    ui::ComboBox* m_printer;
    ui::SpinEdit* m_copies;
    ui::ButtonEdit* m_file;
    ui::Button* m_ok;
    ui::Button* m_cancel;
};

// Runs the dialog; the choice, or nothing when cancelled.
std::optional<TextOutput> runTextSetupDialog(TextPrinter& printer);

}  // namespace zempo::print
