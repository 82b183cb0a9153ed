#pragma once
// How every screen shows a rule's decision (data/core/Verificacao.h): through the message
// service, in a box of the decision's kind with that kind's title, so that a rule below the
// screens reads the same whichever form ran it.
#include <functional>
#include <string>

#include "data/core/Verificacao.h"

namespace zempo {

// Shows a refusal's message (warning "Atenção", error or information, an OK box); a check that
// passed, and a refusal without a message (the user declined a rule's question), show nothing.
// Returns whether it passed.
bool MostraVerificacao(const Verificacao& v);

// Shows a refusal, then gives the focus to the control of its field (through foca, when the
// decision names one and foca is given; a control that cannot take it is ignored) and stops
// the operation in progress (db::Abort). A check that passed returns at once.
void ExigeVerificacao(const Verificacao& v,
                      const std::function<void(const std::string& campo)>& foca = {});

}  // namespace zempo
