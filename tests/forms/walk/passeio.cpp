/*
 * Walks screens without a user by acting as the modal, message and file dialog services. A form
 * run modally goes through run to olha, whose action may click a button that opens a further form,
 * so both can nest. Messages and dialogs met on the way are answered at once and logged in one
 * list.
 */
#include "tests/forms/walk/passeio.h"

#include <QApplication>
#include <QPointer>

#include "platform/ui/translation.h"
#include "tests/support/ui/uitest.h"

namespace zempo::forms_walk {

Passeio::Passeio()
    : m_database(true),
      m_session(m_database.connect()),
      m_modalAnterior(ui::setModalService(this)),
      m_mensagemAnterior(ui::setMessageService(this)),
      m_arquivoAnterior(ui::setFileDialogService(this)) {
    // The schema owner sees every payable of the demo and the orders' slaughter lots.
    m_session->execute(
        "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
        "visualizar_titulo_pagar, permissao_ordem_compra_gado) "
        "VALUES (99, 'ADMINISTRADOR', 'ZEMPO', 1, 1)");
    m_dataModule.liga(*m_session);
    ui::translator().setLanguage(ui::Portuguese);
}

// Puts the earlier services back before the members go, so the services no longer point at this
// object.
Passeio::~Passeio() {
    ui::setFileDialogService(m_arquivoAnterior);
    ui::setMessageService(m_mensagemAnterior);
    ui::setModalService(m_modalAnterior);
}

void Passeio::olha(ui::Form& form) {
    // Turns null if a callback frees the form, hence the checks between the steps.
    QPointer<ui::Form> f(&form);
    QWidget* anterior = QApplication::activeWindow();
    test::showForm(form);
    if (m_aCadaTela) m_aCadaTela(form);
    if (!f) return;
    m_vistoria.examina(form);
    if (!f) return;
    auto acao = m_acoes.find(Vistoria::formClass(form));
    if (acao != m_acoes.end()) {
        Acao a = acao->second;
        // Erased before it runs, so it acts once and may register a follow-up for the same class.
        m_acoes.erase(acao);
        a(form);
    }
    test::settle();
    if (!f) return;
    // A form the action already closed keeps its own result.
    if (f->isVisible()) f->done(ui::mrCancel);
    if (f->isVisible()) f->hide();
    if (anterior && anterior->isVisible()) QApplication::setActiveWindow(anterior);
    test::settle();
}

int Passeio::run(ui::Form& form) {
    QPointer<ui::Form> f(&form);
    form.create();
    form.setRunningModal(true);
    olha(form);
    if (!f) return ui::mrNone;
    f->setRunningModal(false);
    // A form closed without a result counts as cancelled.
    return f->modalResult() == ui::mrNone ? ui::mrCancel : f->modalResult();
}

// The outer loop ranks the answers: No and Cancel offered together give Cancel, whatever their
// order.
ui::MessageButton Passeio::show(const ui::Message& m) {
    m_mensagens << m.text;
    // The escape answer: Cancel, else No, else the only (or first) button.
    for (ui::MessageButton b : {ui::MessageButton::Cancel, ui::MessageButton::No})
        for (ui::MessageButton offered : m.buttons)
            if (offered == b) return b;
    return m.buttons.empty() ? ui::MessageButton::Ok : m.buttons.front();
}

bool Passeio::input(const QString& caption, const QString& prompt, QString&) {
    m_mensagens << caption + ": " + prompt;
    return false;
}

QString Passeio::run(const ui::FileDialogRequest& request) {
    m_mensagens << "file dialog: " + request.title;
    return {};
}

}  // namespace zempo::forms_walk
