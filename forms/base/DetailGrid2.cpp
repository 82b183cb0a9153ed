#include "forms/base/DetailGrid2.h"

#include "platform/ui/form.h"

namespace zempo {

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent, const QString& name)
    : TF_DetailGridBase(parent, name,
                        {"F_DetailGrid2", "siLang_F_DetailGrid2", "Grava e insere um novo registro",
                         "Grava e fecha a tela", "Fechar a tela", true}),
      siLang_F_DetailGrid2(m_traducoes) {}

void TF_DetailGrid2::ExcluiRegistro(db::Query& MTable) {
    excluiRegistroCore(MTable, true, ui::mrNo);
}

void TF_DetailGrid2::Novo() {
    novoCore();
}
void TF_DetailGrid2::Grava() {
    ExecutaOnExit();
    gravaCore();
}
void TF_DetailGrid2::ExecutaOnExit() {
    executaOnExitCore(false);
}
void TF_DetailGrid2::passoNovo() {
    Novo();
}
void TF_DetailGrid2::passoGrava() {
    Grava();
}

}  // namespace zempo
