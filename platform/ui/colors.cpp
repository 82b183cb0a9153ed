/*
 * Supplies the fixed colours of the screens, turns names and integers into QColor, and reads or
 * sets a control's background. Names are looked up in one shared table, whose system entries come
 * from the functions in colors, as do those of colorFromInt, so both give the same shade.
 * controlColor and setControlColor both ask paintsBase which palette role holds the background, so
 * one reads what the other wrote.
 */
#include "platform/ui/colors.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "platform/ui/kinds.h"

namespace zempo::ui {

namespace colors {
// These are constants, not read from the application palette, so they do not follow the desktop
// theme.
QColor window() {
    return QColor(0xFF, 0xFF, 0xFF);
}
QColor windowText() {
    return QColor(0, 0, 0);
}
QColor buttonFace() {
    return QColor(0xF0, 0xF0, 0xF0);
}
QColor menu() {
    return QColor(0xF0, 0xF0, 0xF0);
}
QColor highlight() {
    return QColor(0x00, 0x78, 0xD7);
}
QColor highlightText() {
    return QColor(0xFF, 0xFF, 0xFF);
}
QColor grayText() {
    return QColor(0x6D, 0x6D, 0x6D);
}
QColor infoBackground() {
    return QColor(0xFF, 0xFF, 0xE1);
}
QColor buttonShadow() {
    return QColor(0xA0, 0xA0, 0xA0);
}
QColor navy() {
    return QColor(0x00, 0x00, 0x80);
}
}  // namespace colors

namespace {

const QHash<QString, QColor>& namedColors() {
    // Built once, on the first call, and kept for the life of the process, so iterators into it
    // stay valid. Keys must be lower case, because colorFromName lowers the name before looking it
    // up.
    static const QHash<QString, QColor> table = [] {
        QHash<QString, QColor> t;
        t.insert("clblack", QColor(0x00, 0x00, 0x00));
        t.insert("clmaroon", QColor(0x80, 0x00, 0x00));
        t.insert("clgreen", QColor(0x00, 0x80, 0x00));
        t.insert("clolive", QColor(0x80, 0x80, 0x00));
        t.insert("clnavy", QColor(0x00, 0x00, 0x80));
        t.insert("clpurple", QColor(0x80, 0x00, 0x80));
        t.insert("clteal", QColor(0x00, 0x80, 0x80));
        t.insert("clgray", QColor(0x80, 0x80, 0x80));
        t.insert("clgrey", QColor(0x80, 0x80, 0x80));
        t.insert("clsilver", QColor(0xC0, 0xC0, 0xC0));
        t.insert("clred", QColor(0xFF, 0x00, 0x00));
        t.insert("cllime", QColor(0x00, 0xFF, 0x00));
        t.insert("clyellow", QColor(0xFF, 0xFF, 0x00));
        t.insert("clblue", QColor(0x00, 0x00, 0xFF));
        t.insert("clfuchsia", QColor(0xFF, 0x00, 0xFF));
        t.insert("claqua", QColor(0x00, 0xFF, 0xFF));
        t.insert("clwhite", QColor(0xFF, 0xFF, 0xFF));
        t.insert("clmoneygreen", QColor(0xC0, 0xDC, 0xC0));
        t.insert("clskyblue", QColor(0xA6, 0xCA, 0xF0));
        t.insert("clcream", QColor(0xFF, 0xFB, 0xF0));
        t.insert("clmedgray", QColor(0xA0, 0xA0, 0xA4));
        t.insert("clltgray", QColor(0xC0, 0xC0, 0xC0));
        t.insert("cldkgray", QColor(0x80, 0x80, 0x80));
        t.insert("clwindow", colors::window());
        t.insert("clwindowtext", colors::windowText());
        t.insert("clbtnface", colors::buttonFace());
        t.insert("clmenu", colors::menu());
        t.insert("clhighlight", colors::highlight());
        t.insert("clhighlighttext", colors::highlightText());
        t.insert("clgraytext", colors::grayText());
        t.insert("clinfobk", colors::infoBackground());
        t.insert("clbtnshadow", colors::buttonShadow());
        t.insert("clbtntext", colors::windowText());
        t.insert("clmenutext", colors::windowText());
        return t;
    }();
    return table;
}

}  // namespace

QColor colorFromName(const QString& name) {
    const QString n = name.trimmed();
    // An empty name gives an invalid QColor, as does one that no later step knows; setControlColor
    // ignores such a colour, leaving the control as it was.
    if (n.isEmpty()) return {};
    if (n.startsWith('#')) {
        QColor c = QColor::fromString(n);
        return c;
    }
    // The table comes before Qt's own names, and that matters where they differ: "skyblue" is
    // found as "clskyblue" and gives A6CAF0, not Qt's 87CEEB.
    const auto it = namedColors().constFind(n.toLower());
    if (it != namedColors().constEnd()) return *it;
    // Plain names ("silver", "red") as the rich-text engines accept them.
    const auto cl = namedColors().constFind("cl" + n.toLower());
    if (cl != namedColors().constEnd()) return *cl;
    return QColor::fromString(n);
}

QColor colorFromInt(long long bgr) {
    // A system colour arrives either as 0x80000005 or, when the same 32 bits were read as signed,
    // as -2147483643. The low byte is 5 both ways, so both give window().
    if (bgr < 0 || (bgr & 0xFF000000LL) == 0x80000000LL) {
        switch (bgr & 0xFF) {
            case 5:
                return colors::window();
            case 8:
                return colors::windowText();
            case 4:
                return colors::menu();
            case 13:
                return colors::highlight();
            case 14:
                return colors::highlightText();
            case 16:
                return colors::buttonShadow();
            case 17:
                return colors::grayText();
            case 24:
                return colors::infoBackground();
            default:
                // An index not listed above gives the button face; so does -1, whose low byte is
                // 255.
                return colors::buttonFace();
        }
    }
    // Red sits in the lowest byte, the reverse of "#RRGGBB": 0x0000FF is red and 0x800000 is navy.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

int colorToInt(const QColor& c) {
    // Alpha is dropped and a system colour does not come back as its index: 0x80000005 becomes
    // white, then 0xFFFFFF.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

namespace {
bool paintsBase(const QWidget* w) {
    // These controls fill their background with the Base role, others with Window. qobject_cast
    // accepts derived classes too.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w);
}
}  // namespace

QColor controlColor(const QWidget* w) {
    if (!w) return {};
    return w->palette().color(paintsBase(w) ? QPalette::Base : QPalette::Window);
}

void setControlColor(QWidget* w, const QColor& c) {
    if (!w || !c.isValid()) return;
    QPalette p = w->palette();
    if (paintsBase(w)) {
        p.setColor(QPalette::Base, c);
        // Composite edits paint their inner editor with the same colour.
        for (QLineEdit* inner : w->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
            // Only direct children are touched, so an edit placed deeper, such as inside a scroll
            // area's viewport, keeps its colour.
            QPalette ip = inner->palette();
            ip.setColor(QPalette::Base, c);
            inner->setPalette(ip);
        }
    } else {
        p.setColor(QPalette::Window, c);
        // A child widget does not fill its own background by default, so without this the new
        // colour could stay unseen.
        const_cast<QWidget*>(w)->setAutoFillBackground(true);
    }
    // p is a copy, so nothing changes on w until it is set here.
    w->setPalette(p);
}

}  // namespace zempo::ui
