#include "module/screens.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zempo {

ui::Form* F_OrdemCompra = nullptr;
ui::Form* F_CarcacaPesagem = nullptr;
ui::Form* F_Parametro = nullptr;

namespace {
// An empty form of the screen's class name, shown until the screen itself is built.
class TelaVazia : public ui::Form {
public:
    TelaVazia(const QString& className, const QString& caption) : ui::Form(nullptr, className) {
        setCaption(caption);
        auto* layout = new QVBoxLayout(this);
        auto* text = new QLabel(caption + "\n(" + className + ")", this);
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
        resize(480, 240);
    }
};

template <typename Create>
ui::FormPtr<ui::Form> cria(ui::Form*& referencia, Create create) {
    referencia = nullptr;
    ui::FormPtr<ui::Form> tela = create();
    referencia = tela.get();
    return tela;
}
}  // namespace

ui::FormPtr<ui::Form> CriaF_OrdemCompra() {
    return cria(F_OrdemCompra,
                [] { return ui::make<TelaVazia>("TF_OrdemCompra", "Ordens de Compra de Gado"); });
}

ui::FormPtr<ui::Form> CriaF_CarcacaPesagem() {
    return cria(F_CarcacaPesagem,
                [] { return ui::make<TelaVazia>("TF_CarcacaPesagem", "Pesagem de Carcaças"); });
}

ui::FormPtr<ui::Form> CriaF_Parametro() {
    return cria(F_Parametro,
                [] { return ui::make<TelaVazia>("TF_Parametro", "Parâmetros de Compra de Gado"); });
}

}  // namespace zempo
