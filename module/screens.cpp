#include "module/screens.h"

#include <QLabel>
#include <QVBoxLayout>

#include "purchasing/OrdemCompra.h"
#include "purchasing/Parametro.h"

namespace zempo {

ui::Form* F_CarcacaPesagem = nullptr;

namespace {
// An empty form under the screen's form name, shown until the screen itself is built.
class TelaVazia : public ui::Form {
public:
    TelaVazia(const QString& formName, const QString& caption) : ui::Form(nullptr, formName) {
        setCaption(caption);
        auto* layout = new QVBoxLayout(this);
        auto* text = new QLabel(caption + "\n(" + formName + ")", this);
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
        resize(480, 240);
    }
};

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
    return cria(F_CarcacaPesagem,
                [] { return ui::make<TelaVazia>("F_CarcacaPesagem", "Pesagem de Carcaças"); });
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
