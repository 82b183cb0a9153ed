#include "platform/ui/dbspinedit.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/db/field.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/guard.h"

namespace zempo::ui {

DBSpinEdit::DBSpinEdit(QWidget* parent, const QString& name) : SpinEdit(parent, name) {
    connect(this, &QSpinBox::valueChanged, this, [this] {
        if (m_loading) return;
        setPending(true);
        guard([this] { writePending(); }, this);
    });
    fieldChanged();
}

void DBSpinEdit::fieldChanged() {
    setPending(false);
    db::Field* f = field();
    m_loading = true;
    setValue(f && !f->isNull() ? int(f->asInteger()) : 0);
    m_loading = false;
}

void DBSpinEdit::writePending() {
    if (!pending()) return;
    setPending(false);
    db::Field* f = field();
    if (!f || !editing()) return;
    // Text still being typed counts: the spin box reads it before the value is taken.
    interpretText();
    if (f->isNull() || f->asInteger() != value()) f->setAsInteger(value());
}

void DBSpinEdit::keyPressEvent(QKeyEvent* e) {
    // The arrows step through stepBy, which starts the edit itself.
    if (modifiesText(e) && !isReadOnly() && !beginEdit()) {
        beep();
        return;
    }
    SpinEdit::keyPressEvent(e);
}

void DBSpinEdit::stepBy(int steps) {
    if (isReadOnly() || !beginEdit()) {
        beep();
        return;
    }
    SpinEdit::stepBy(steps);
}

}  // namespace zempo::ui
