#pragma once
// The walk's context: a fresh demo database with the data module attached to a session of
// the schema owner (who may see every payable), and services that let every screen run
// headless: messages are recorded and answered with their escape button, file dialogs are
// cancelled, and every form run modally is shown, examined and closed (after an action a
// row asked for, to reach the forms it opens).
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/db/session.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/datamodule.h"
#include "tests/support/ui/vistoria.h"

namespace zempo::forms_walk {

using test::Achado;
using test::Vistoria;

class Passeio : public ui::ModalService, public ui::MessageService, public ui::FileDialogService {
public:
    using Acao = std::function<void(ui::Form&)>;

    Passeio();
    ~Passeio() override;
    Passeio(const Passeio&) = delete;
    Passeio& operator=(const Passeio&) = delete;

    db::Session& session() { return *m_session; }
    Vistoria& vistoria() { return m_vistoria; }
    // What the screens said, in order.
    const QStringList& mensagens() const { return m_mensagens; }

    // Shows the form, checks every page, runs the action asked for its class, hides it.
    void olha(ui::Form& form);
    // Makes the form, looks at it and frees it.
    template <typename T, typename... Args>
    void abre(Args&&... args) {
        ui::FormPtr<T> f = ui::make<T>(std::forward<Args>(args)...);
        olha(*f);
    }
    // Once the form of that class (without namespace) is examined, acao acts on it (to open
    // what it opens) before it closes.
    void depois(const QString& formClass, Acao acao) { m_acoes[formClass] = std::move(acao); }
    // Every form looked at is handed to acao as well, once shown (before it is examined).
    void aCadaTela(Acao acao) { m_aCadaTela = std::move(acao); }

    // ---- services
    int run(ui::Form& form) override;
    using ui::MessageService::show;
    ui::MessageButton show(const ui::Message& m) override;
    bool input(const QString& caption, const QString& prompt, QString& value) override;
    QString run(const ui::FileDialogRequest& request) override;

private:
    test::TestDatabase m_database;
    std::unique_ptr<db::Session> m_session;
    test::DataModuleNaSessao m_dataModule;
    Vistoria m_vistoria;
    std::map<QString, Acao> m_acoes;
    Acao m_aCadaTela;
    QStringList m_mensagens;
    ui::ModalService* m_modalAnterior;
    ui::MessageService* m_mensagemAnterior;
    ui::FileDialogService* m_arquivoAnterior;
};

}  // namespace zempo::forms_walk
