#pragma once
// The error form: once the module is synchronised with the host, every exception that a
// screen's handler lets through ends here (Translate is the installed exception handler). It
// shows the database's user-facing wording of the message (zempo.pkg_erro.mensagem_erro) and
// keeps the raw message for support, which the memo's menu copies to the clipboard.
//
// A message that marks a failed accounting posting (it contains "CTB_ONLINE") takes another
// road: the posting's inconsistencies are recorded through ZEMPO_FIS.PKG_INCONSISTENCIA_CONTABIL,
// listed (and printable) in TF_ProcessarContabilizacaoInconsistencia when there are any, and
// cleared again; the session sees and clears only its own user's rows.
//
// Translate never raises: when the wording cannot be read the raw message is shown, and when
// the form is already on screen the message goes to a plain error box.
#include <exception>
#include <string>

#include "platform/ui/form.h"

namespace zempo::ui {
class Image;
class Memo;
class MenuItem;
class PopupMenu;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_Erro : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr, const QString& name = "F_Erro");

    // ---- components
    ui::Image* Image1;  // the background picture
    ui::Image* Image2;  // the small icon
    ui::Memo* Memo1;    // the user-facing text
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Copiarinformaestcnicas1;  // "Copiar informações técnicas"
    ui::MenuItem* Fechar1;                  // "Fechar" (Enter)
    ui::ToolButton* SpeedButton1;           // "&OK"

    // The raw message of the exception shown last.
    std::string sMensagemTecnica;

    // The application's exception handler.
    void Translate(QObject* Sender, const std::exception& E) noexcept;

    // ---- handlers
    // Closes the form with the result OK.
    void SpeedButton1Click(QObject* Sender);
    // Puts "****** Mensagem Exibida ******", the memo's text, an empty line,
    // "****** Mensagem Técnica ******" and the raw message on the clipboard, one per line.
    void Copiarinformaestcnicas1Click(QObject* Sender);

    // The clipboard text of Copiarinformaestcnicas1Click.
    QString informacoesTecnicas() const;

private:
    // Fills the memo with the wording of the message and shows the form; technical is what
    // support gets (the raw message, with a later failure when there was one).
    void mostra(const std::string& mensagem, const std::string& tecnica);
    void trataInconsistencias(const std::string& mensagem);
};

// The wording the database gives for a message; the message itself when it cannot be read.
std::string MensagemErroBanco(const std::string& mensagem) noexcept;

// The instance created at load and freed by LibExit; nullptr outside that time.
extern TF_Erro* F_Erro;

}  // namespace zempo
