#pragma once
// The module's three screens as the entry points create them: one factory per entry point,
// each making its screen (its create step runs) and storing it in the screen's global
// reference, through which the other screens reach the open one.
#include "platform/ui/form.h"

namespace zempo {

// The screen references (F_OrdemCompra, F_CarcacaPesagem and F_Parametro) are declared with
// their screens; each is nullptr while no such screen exists.

// Each creates its screen (TF_OrdemCompra, TF_CarcacaPesagem, TF_Parametro) and points the
// reference at it; a failure leaves the reference empty.
ui::FormPtr<ui::Form> CriaF_OrdemCompra();
ui::FormPtr<ui::Form> CriaF_CarcacaPesagem();
ui::FormPtr<ui::Form> CriaF_Parametro();

// Clears the reference that points at this screen, when one does.
void EsqueceTela(ui::Form* tela);

}  // namespace zempo
