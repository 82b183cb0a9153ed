#pragma once
// Builders the detail screens' layouts share: a label, a control bound to a field at its
// place, and a code edit's search button beside it.
#include <QRect>
#include <QString>

#include "platform/ui/dbcontrols.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo::construcao {

inline ui::Label* rotulo(QWidget* pai, const char* nome, const QString& texto, int x, int y) {
    auto* l = new ui::Label(pai, nome, texto);
    l->move(x, y + 3);
    return l;
}

template <class C>
C* vinculado(C* c, const char* campo, const QRect& r) {
    c->setDataField(campo);
    c->setGeometry(r);
    return c;
}

inline ui::DBEdit* edit(QWidget* pai, const char* nome, const char* campo, const QRect& r) {
    return vinculado(new ui::DBEdit(pai, nome), campo, r);
}

inline ui::ToolButton* botao(QWidget* pai, const char* nome, const QString& legenda,
                             const QRect& r) {
    auto* b = new ui::ToolButton(pai, nome, legenda);
    b->setGeometry(r);
    return b;
}

// The "..." button right of a code edit, pressed by F3 in the edit.
inline ui::ToolButton* pesquisa(ui::DBEdit* e, const char* nome) {
    const QRect r = e->geometry();
    auto* b = botao(e->parentWidget(), nome, "...", {r.right() + 2, r.y(), 22, r.height()});
    e->setSearchButton(b);
    return b;
}

}  // namespace zempo::construcao
