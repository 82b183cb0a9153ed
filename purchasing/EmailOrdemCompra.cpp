/*
 * Mails a purchase order to its supplier as a PDF attachment. After the user agrees, the report is
 * opened on the order, and its query supplies the addresses, the server settings and the
 * authentication flags. The password comes from the settings file or from the dialog, then the
 * report is rendered and sent. The stored password is changed last, and just after a successful
 * send, so a cancelled or failed attempt leaves it as it was.
 */
#include "purchasing/EmailOrdemCompra.h"

#include <cmath>
#include <stdexcept>

#include "data/ZEMPO.h"
#include "data/settings.h"
#include "platform/db/query.h"
#include "platform/mail/credentials.h"
#include "platform/mail/mail.h"
#include "platform/print/report.h"
#include "platform/ui/form.h"
#include "platform/ui/format.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/widgets.h"
#include "purchasing/AutenticaSenha.h"
#include "purchasing/RelatorioOrdemCompra.h"

namespace zempo {

// Own namespace: the folder is built in batches of files, whose file-local names would clash.
namespace email_oc {

std::string texto(db::Query& q, const char* campo) {
    return q.fieldByName(campo).asString();
}

// An address that may go into the message: present, on one line, accepted by EmailValido.
bool enderecoUtil(const std::string& e) {
    // A line break is refused because the address goes into the message headers, where it would
    // end the header line.
    return e.find_first_not_of(" \t") != std::string::npos &&
           e.find_first_of("\r\n") == std::string::npos && EmailValido(e);
}

}  // namespace email_oc

std::string AssuntoEmailOrdemCompra(int64_t numero) {
    return "Referente à Ordem de Compra " + std::to_string(numero);
}

std::string CorpoEmailOrdemCompra(int64_t numero) {
    // The file name in this text has to agree with the attachment name that EnviaEmailOrdemCompra
    // gives.
    return "Prezado Fornecedor \r\n\r\nSegue e-mail com o arquivo ORDEM_COMPRA.PDF anexado "
           "referente a Ordem de Compra " +
           std::to_string(numero);
}

void EnviaEmailOrdemCompra(RelatorioOrdemCompra& relatorio, double idOrdemCompra, int64_t empresa,
                           QWidget* dono) {
    // Rounded to an integer for the texts: std::to_string on the double 1234 would print
    // "1234.000000" in the question and the subject.
    const int64_t numero = std::llround(idOrdemCompra);
    if (ui::messages().show(ui::MessageType::Warning,
                            ui::qs("Deseja enviar a Ordem de Compra " + std::to_string(numero) +
                                   " por e-mail ao Fornecedor?"),
                            ui::buttons::yesNo(), "Atenção") != ui::MessageButton::Yes)
        return;

    // A named object, so that it lasts until the function returns; the fields read through q and
    // the rendering of the PDF both depend on the opened order.
    const RelatorioOrdemCompra::Aberto aberto(relatorio, idOrdemCompra);
    db::Query& q = *relatorio.Q_Relatorio;
    const std::string comprador = email_oc::texto(q, "E_MAIL_COMPRADOR");
    if (!email_oc::enderecoUtil(comprador)) {
        ui::messages().error("É necessário configurar o mail do comprador.");
        return;
    }

    const std::string arquivo = settingsFilePath();
    std::string senha = mail::storedPassword(arquivo, empresa);
    // The remembered password is offered whenever there is one, so that the next send finds
    // what "Lembrar Senha" kept.
    bool lembrar = q.fieldByName("GRAVAR_SENHA_AUTENTICACAO").asInteger() == 1 || !senha.empty();
    // Value 1 alone brings up the password dialog, but the number itself is passed on to the mail
    // library.
    const int autentica = q.fieldByName("UTILIZA_AUTENTICACAO_SERVIDOR").asInteger();
    const bool pediuSenha = autentica == 1;
    if (pediuSenha) {
        ui::FormPtr<TF_AutenticaSenha> dialogo = ui::make<TF_AutenticaSenha>(dono);
        dialogo->edtEmail->setText(ui::qs(comprador));
        dialogo->cbGravaSenha->setChecked(lembrar);
        if (lembrar) dialogo->edtSenha->setText(ui::qs(senha));
        ui::showModal(*dialogo);
        // Cancelling the dialog gives up the whole send without a further message.
        if (!dialogo->Autenticou) return;
        lembrar = dialogo->cbGravaSenha->isChecked();
        senha = dialogo->edtSenha->text().toStdString();
    } else {
        lembrar = false;
    }

    const std::string fornecedor = email_oc::texto(q, "E_MAIL_PECUARISTA");
    if (!email_oc::enderecoUtil(fornecedor)) {
        ui::messages().error(ui::qs("É necessário configurar o mail do fornecedor " +
                                    email_oc::texto(q, "RAZAO_SOCIAL_EMPRESA") + "."));
        return;
    }

    // The same layout as printing, rendered in memory: no file is left behind.
    const QByteArray pdf = relatorio.ppReport1->pdfBytes();
    mail::Options opcoes;
    opcoes.caFile = settingValue("mail", "ca_file");
    std::string causa;
    int enviado = 0;
    try {
        // The PDF is copied with its explicit size because it may contain zero bytes, at which a
        // plain character pointer would stop. The buyer's address serves as login on both servers
        // and as sender.
        enviado = mail::Enviar(
            email_oc::texto(q, "HOST_POP3"),
            static_cast<int>(q.fieldByName("PORTA_POP3").asInteger()), comprador, senha,
            email_oc::texto(q, "HOST_SMTP"),
            static_cast<int>(q.fieldByName("PORTA_SMTP").asInteger()), comprador, senha, comprador,
            "", fornecedor, AssuntoEmailOrdemCompra(numero),
            mail::Attachment{"ORDEM_COMPRA.PDF", std::string(pdf.constData(), size_t(pdf.size())),
                             "application/pdf"},
            CorpoEmailOrdemCompra(numero), autentica,
            static_cast<int>(q.fieldByName("POSSUI_CONEXAO_SEGURA_SSL").asInteger()), "text/plain",
            0, 1, opcoes, &causa);
    } catch (const std::exception& e) {
        // An exception is brought to the same form as a failed return, so both reach the user
        // through the block below.
        enviado = 0;
        causa = e.what();
    }
    if (enviado != 1) {
        // The clerk reads that the order did not go and why; the mail library's own words, in
        // English, follow the cause in parentheses.
        const std::string naoEnviada = "A Ordem de Compra " + std::to_string(numero) +
                                       " não foi enviada" + (causa.empty() ? "." : ": " + causa);
        ui::messages().error(ui::qs("Problemas no envio do e-mail...\r\n\r\n" + naoEnviada));
        ui::messages().error("Problemas no envio do e-mail do fornecedor ...");
        return;
    }

    // Without the dialog the user made no choice about remembering, so the stored password stays
    // untouched.
    if (!pediuSenha) return;
    // Has its own try because the message has already gone: a failure to write the settings must
    // not read as a failed send, which could lead the clerk to send the order twice. An unticked
    // box removes a password kept earlier.
    try {
        if (lembrar)
            mail::rememberPassword(arquivo, empresa, senha);
        else
            mail::forgetPassword(arquivo, empresa);
    } catch (const std::exception& e) {
        ui::messages().error(ui::qs(std::string("O e-mail foi enviado, mas a senha não pôde ser "
                                                "lembrada: ") +
                                    e.what()));
    }
}

}  // namespace zempo
