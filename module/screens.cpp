#include "module/screens.h"

#include "purchasing/OrdemCompra.h"
#include "purchasing/Parametro.h"
#include "weighing/CarcacaPesagem.h"

namespace zempo {

namespace {
// Makes the screen with the reference pointing at it while it exists; a failure leaves the
// reference empty.
template <typename T, typename Create>
ui::FormPtr<ui::Form> cria(T*& referencia, Create create) {
    referencia = nullptr;
    auto tela = create();
    referencia = tela.get();
    return ui::FormPtr<ui::Form>(tela.release());
}
}  // namespace

ui::FormPtr<ui::Form> CriaF_OrdemCompra() {
    return cria(F_OrdemCompra, [] { return ui::make<TF_OrdemCompra>(); });
}

ui::FormPtr<ui::Form> CriaF_CarcacaPesagem() {
    return cria(F_CarcacaPesagem, [] { return ui::make<TF_CarcacaPesagem>(); });
}

ui::FormPtr<ui::Form> CriaF_Parametro() {
    return cria(F_Parametro, [] { return ui::make<TF_Parametro>(); });
}

void EsqueceTela(ui::Form* tela) {
    if (tela == F_OrdemCompra) F_OrdemCompra = nullptr;
    if (tela == F_Parametro) F_Parametro = nullptr;
    if (tela == F_CarcacaPesagem) F_CarcacaPesagem = nullptr;
}

}  // namespace zempo
