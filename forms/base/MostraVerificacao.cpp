/*
 * Turns a rule's decision into a message box and, for callers that demand it, into an abort.
 * ExigeVerificacao leaves the box to MostraVerificacao and adds the focus and the abort.
 */
#include "forms/base/MostraVerificacao.h"

#include <QString>
#include <exception>

#include "platform/db/abort.h"
#include "platform/ui/messages.h"

namespace zempo {

namespace {
ui::MessageType tipoDaCaixa(TipoMensagem tipo) {
    switch (tipo) {
        case TipoMensagem::Erro:
            return ui::MessageType::Error;
        case TipoMensagem::Informacao:
            return ui::MessageType::Information;
        case TipoMensagem::Aviso:
            break;
    }
    // Aviso lands here, and so would a value outside the enum.
    return ui::MessageType::Warning;
}
}  // namespace

bool MostraVerificacao(const Verificacao& v) {
    if (!v && !v.mensagem.empty())
        ui::messages().show(tipoDaCaixa(v.tipo), QString::fromStdString(v.mensagem),
                            ui::buttons::ok());
    return static_cast<bool>(v);
}

void ExigeVerificacao(const Verificacao& v,
                      const std::function<void(const std::string& campo)>& foca) {
    if (MostraVerificacao(v)) return;
    if (foca && !v.foco.empty()) {
        try {
            foca(v.foco);
        } catch (const std::exception&) {
            // A control that cannot take the focus keeps the refusal as it is.
        }
    }
    // Reached by refusals without a message too; silent, because any message was already shown.
    db::silentAbort();
}

}  // namespace zempo
