/*
 * Keeps a number as the text of a line edit and works the value out from that text at each
 * reading, so digits cut from the text are gone. Typed keys pass from keyPressEvent to filter,
 * which lets the base edit insert them, refuses them or changes the text itself. setValue and
 * entered rewrite the text with the fixed count of decimals, while paintEvent draws the formatted
 * number without touching the text.
 */
#include "forms/base/NumEdit.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>

#include "platform/db/format.h"
#include "platform/ui/align.h"
#include "platform/ui/application.h"
#include "platform/ui/colors.h"
#include "platform/ui/format.h"
#include "platform/ui/guard.h"

namespace zempo {

namespace {
QString zeros(int n) {
    return QString(n, '0');
}
}  // namespace

TNumEdit::TNumEdit(QWidget* parent, const QString& name)
    : QLineEdit(parent), ui::Control(this, ui::Kind::NumEdit) {
    setObjectName(name);
    QLineEdit::setAlignment(ui::qtAlign(m_alignment));
    // Runs before the connection below, so the starting zero does not raise onChange.
    setValue(0);
    connect(this, &QLineEdit::textChanged, this, [this] { fire(onChange); });
}

void TNumEdit::setAlignment(ui::TextAlign a) {
    m_alignment = a;
    QLineEdit::setAlignment(ui::qtAlign(a));
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::setDecimals(int d) {
    // The number is read and written back to fit the new count: going from 2 to 3 decimals, 1.5
    // gains a third digit, and going down shortens the text.
    const double v = Value();
    m_decimals = std::max(0, d);
    setValue(v);
}

void TNumEdit::setShowSeparator(bool s) {
    m_showSeparator = s;
    update();
}

QString TNumEdit::fixedText(double v) const {
    const QString picture = m_decimals > 0 ? "0." + zeros(m_decimals) : QString("0");
    return ui::formatFloat(picture, v);
}

double TNumEdit::Value() const {
    const QString t = text();
    // Text equal to the control's own name counts as 0; otherwise the digit in a name such as
    // "NumEdit1" would read as 1.
    if (!objectName().isEmpty() && t == objectName()) return 0;
    const QChar sep = ui::decimalSeparator();
    // The leading 0 makes empty text read as 0. With a comma as separator, "-1.234,56" collects
    // "01234,56", the point being skipped, and the sign is put back below.
    QString number = "0";
    bool sepSeen = false;
    for (QChar c : t) {
        if (c.isDigit() && c.unicode() < 128)
            number += c;
        else if (c == sep && !sepSeen) {
            number += sep;
            sepSeen = true;
        }
    }
    double v = 0;
    if (!db::tryStrToFloat(number.toStdString(), v)) v = 0;
    // The test for 0 keeps "-0" from becoming a negative zero.
    if (v != 0 && t.startsWith('-')) v = -v;
    return v;
}

void TNumEdit::setValue(double v) {
    setText(fixedText(v));
    if (hasFocus()) selectAll();
    update();
}

QString TNumEdit::paintedText() const {
    // A cleared edit holds no number (its value reads 0): it paints nothing.
    if (text().trimmed().isEmpty()) return {};
    const double v = Value();
    if (!m_showSeparator) return fixedText(v);
    const QString picture = m_decimals > 0 ? "#,##0." + zeros(m_decimals) : QString("#,##0");
    return ui::formatFloat(picture, v);
}

bool TNumEdit::inRange() const {
    if (m_min == 0 && m_max == 0) return true;
    const double v = Value();
    // The bounds themselves are accepted. With only MaxValue set to 100, the minimum stays 0 and
    // the range is 0 to 100.
    return !(v > m_max || v < m_min);
}

bool TNumEdit::exitCheck() {
    if (inRange()) return true;
    if (OnOutOfRange)
        fire(OnOutOfRange);
    else
        ui::beep();
    // Selected, so that the next digits typed replace the refused number.
    selectAll();
    return false;
}

void TNumEdit::entered() {
    // A cleared edit holds no number: it stays empty, or a 0 would stand before what is typed.
    if (!text().trimmed().isEmpty()) setText(fixedText(Value()));
    selectAll();
}

void TNumEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // The focused and unfocused texts differ, so a change of focus needs a repaint.
    update();
}

void TNumEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    update();
}

void TNumEdit::mousePressEvent(QMouseEvent* e) {
    const bool hadFocus = hasFocus();
    QLineEdit::mousePressEvent(e);
    if (!hadFocus && hasFocus()) selectAll();
}

bool TNumEdit::filter(QChar c) {
    const QChar sep = ui::decimalSeparator();
    if (c == ',' || c == '.') c = sep;
    // Backspace and the codes keyPressEvent gives to copy, paste and cut pass through to the base
    // edit.
    const bool control = c == '\b' || c == QChar(3) || c == QChar(22) || c == QChar(24);
    const QString t = text();
    const bool allSelected = !t.isEmpty() && selectedText() == t;
    const bool anySelected = hasSelectedText();
    const int caret = cursorPosition();

    if (!(c.isDigit() && c.unicode() < 128) && c != '-' && c != sep && !control) {
        ui::beep();
        return false;
    }
    if (c == sep && m_decimals == 0) {
        ui::beep();
        return false;
    }
    // Nothing may be typed before the minus sign.
    if (t.startsWith('-') && caret == 0 && !anySelected && c != '-') {
        ui::beep();
        return false;
    }
    if (c == '-') {
        if (allSelected) {
            insert("-");
            return false;
        }
        // Unless the whole text is selected, "-" flips the sign wherever the caret stands. In "12"
        // with the caret at 1 it gives "-12" and caret 2; pressed again, it gives "12" and caret
        // 1.
        const double v = Value();
        if (v > 0) {
            setText("-" + t);
            setCursorPosition(caret + 1);
        } else if (v < 0 && t.startsWith('-')) {
            setText(t.mid(1));
            setCursorPosition(std::max(0, caret - 1));
        }
        return false;
    }
    if (c == sep) {
        const int existing = t.indexOf(sep);
        // A number has one separator, so typing it again only moves the caret just past the one
        // there.
        if (existing >= 0 && !allSelected) {
            deselect();
            setCursorPosition(existing + 1);
            return false;
        }
        // Cuts the text so that no more than m_decimals digits follow the new separator: in
        // "12345" with the caret at 2 and 2 decimals, "1234" is left and becomes "12,34".
        if (!anySelected && caret + m_decimals < t.size()) {
            setText(t.left(caret + m_decimals));
            setCursorPosition(caret);
        }
        // Inserted here and not by the base edit, because the key pressed may be the other one of
        // "," and ".".
        insert(QString(sep));
        return false;
    }
    // A digit in a full decimal part: the last digit makes room, or at the end it is refused.
    const int sepAt = t.indexOf(sep);
    // In "1,25" with 2 decimals and the caret at 2, typing 7 first drops the 5, and the base edit
    // then makes "1,72".
    if (c.isDigit() && sepAt >= 0 && caret > sepAt && !anySelected &&
        t.size() - sepAt - 1 >= m_decimals) {
        if (caret < t.size()) {
            setText(t.left(t.size() - 1));
            setCursorPosition(caret);
        } else {
            ui::beep();
            return false;
        }
    }
    return true;
}

void TNumEdit::keyPressEvent(QKeyEvent* e) {
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    QChar c = ui::keyChar(*e);
    // Shortcuts are recognised by their meaning and turned into the control codes that filter
    // accepts.
    if (e->matches(QKeySequence::Copy)) c = QChar(3);
    if (e->matches(QKeySequence::Paste)) c = QChar(22);
    if (e->matches(QKeySequence::Cut)) c = QChar(24);
    // Keys that type nothing (arrows, Home, Delete, Enter...) are the edit's own.
    if (c.isNull() || c == QChar('\r') || c == QChar(0x1B)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (!filter(c)) return;
    QLineEdit::keyPressEvent(e);
}

void TNumEdit::paintEvent(QPaintEvent* e) {
    // While focused the base edit paints, since it draws the caret and the selection.
    if (hasFocus()) {
        QLineEdit::paintEvent(e);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    const QRect r =
        style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).adjusted(2, 0, -3, 0);
    p.setPen(isEnabled() ? palette().color(QPalette::Text) : ui::colors::grayText());
    p.setFont(font());
    p.drawText(r, int(ui::qtAlign(m_alignment)), paintedText());
}

}  // namespace zempo
