/*
 * A re-authentication window that makes a single login attempt and then closes whatever the
 * result, leaving conectou for its caller to read.
 */
#include "purchasing/LoginFaturamento.h"

#include <QRegion>

#include "platform/ui/messages.h"

namespace zempo {

TF_LoginFaturamento::TF_LoginFaturamento(QWidget* parent, const QString& name)
    : TCF_Login(parent, name) {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    onShow = [this](QObject* s) { FormShow(s); };
}

void TF_LoginFaturamento::FormShow(QObject*) {
    // QRect counts both corners as inside, so 200 by 19 pixels stay visible.
    setMask(QRegion(QRect(QPoint(200, 182), QPoint(399, 200))));
}

void TF_LoginFaturamento::B_OkClick(QObject*) {
    if (conecta() == Resultado::OutroUsuario) ui::messages().error(kOutroUsuario);
    closeForm();
}

}  // namespace zempo
