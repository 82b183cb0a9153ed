/*
 * Translates keys between Qt's codes, virtual-key codes, typed characters and shortcut texts. The
 * functions keep no state, and a key they do not know gives 0, a null character or an empty
 * sequence instead of an error. Keypad Enter and Backtab are folded into Return and Tab
 * throughout, so callers meet one form of each. Sequences built from an event and from a text use
 * the same key codes and modifier flags, which is what lets the two be compared.
 */
#include "platform/ui/keys.h"

#include <QKeyEvent>
#include <QString>
#include <QStringList>

namespace zempo::ui {

int virtualKey(int k) {
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    // The function keys are consecutive in both numberings, so an offset is enough: F3 gives 112 +
    // 2 = 114.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vk::F1 + (k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Backspace:
            return vk::Back;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as Backtab; both give Tab here, and the direction is left to the
        // shift state.
        case Qt::Key_Backtab:
            return vk::Tab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vk::Return;
        case Qt::Key_Shift:
            return vk::Shift;
        case Qt::Key_Control:
            return vk::Control;
        case Qt::Key_Alt:
            return vk::Menu;
        case Qt::Key_Escape:
            return vk::Escape;
        case Qt::Key_Space:
            return vk::Space;
        case Qt::Key_PageUp:
            return vk::Prior;
        case Qt::Key_PageDown:
            return vk::Next;
        case Qt::Key_End:
            return vk::End;
        case Qt::Key_Home:
            return vk::Home;
        case Qt::Key_Left:
            return vk::Left;
        case Qt::Key_Up:
            return vk::Up;
        case Qt::Key_Right:
            return vk::Right;
        case Qt::Key_Down:
            return vk::Down;
        case Qt::Key_Insert:
            return vk::Insert;
        case Qt::Key_Delete:
            return vk::Delete;
        case Qt::Key_Minus:
            return 189;
        case Qt::Key_Comma:
            return 188;
        case Qt::Key_Period:
            return 190;
        default:
            return 0;
    }
}

int virtualKey(const QKeyEvent& e) {
    return virtualKey(e.key());
}

// Covers less than virtualKey does: the modifier keys, the punctuation codes and F13 to F24 come
// back as 0. Return gives the main Enter key, not the keypad's.
int qtKeyOf(int v) {
    if (v >= '0' && v <= '9') return Qt::Key_0 + (v - '0');
    if (v >= 'A' && v <= 'Z') return Qt::Key_A + (v - 'A');
    if (v >= vk::F1 && v <= vk::F12) return Qt::Key_F1 + (v - vk::F1);
    switch (v) {
        case vk::Back:
            return Qt::Key_Backspace;
        case vk::Tab:
            return Qt::Key_Tab;
        case vk::Return:
            return Qt::Key_Return;
        case vk::Escape:
            return Qt::Key_Escape;
        case vk::Space:
            return Qt::Key_Space;
        case vk::Prior:
            return Qt::Key_PageUp;
        case vk::Next:
            return Qt::Key_PageDown;
        case vk::End:
            return Qt::Key_End;
        case vk::Home:
            return Qt::Key_Home;
        case vk::Left:
            return Qt::Key_Left;
        case vk::Up:
            return Qt::Key_Up;
        case vk::Right:
            return Qt::Key_Right;
        case vk::Down:
            return Qt::Key_Down;
        case vk::Insert:
            return Qt::Key_Insert;
        case vk::Delete:
            return Qt::Key_Delete;
        default:
            return 0;
    }
}

QChar keyChar(const QKeyEvent& e) {
    // Decided by key before the event's text is looked at, so these keys give the same character
    // whatever text the event carries. Tab and Backtab type nothing.
    switch (e.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QChar('\r');
        case Qt::Key_Escape:
            return QChar(0x1B);
        case Qt::Key_Backspace:
            return QChar('\b');
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return QChar();
        default:
            break;
    }
    const QString t = e.text();
    // Must come before at(0), which needs a non-empty string.
    if (t.isEmpty()) return QChar();
    const QChar c = t.at(0);
    // Control characters of Ctrl+C / Ctrl+V / Ctrl+X are typed characters as well.
    if (c.unicode() < 0x20 && c != QChar(3) && c != QChar(22) && c != QChar(24)) return QChar();
    // One UTF-16 unit is returned; anything after it in the text is dropped.
    return c;
}

QKeySequence keySequence(const QKeyEvent& e) {
    int key = e.key();
    if (key == Qt::Key_Enter) key = Qt::Key_Return;
    if (key == Qt::Key_Backtab) key = Qt::Key_Tab;
    // Leaves out the keypad flag; with it a keypad key would never equal a shortcut parsed from
    // text.
    const Qt::KeyboardModifiers mods = e.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                        Qt::AltModifier | Qt::MetaModifier);
    return QKeySequence(QKeyCombination(mods, Qt::Key(key)));
}

QKeySequence textToShortCut(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    QStringList parts = t.split('+');
    // "Ctrl++" names the plus key.
    if (t.endsWith("++")) {
        // "Ctrl++" splits into "Ctrl" and two empty parts; dropping one and renaming the other
        // leaves "Ctrl" and "+".
        parts.removeLast();
        parts.last() = "+";
    }
    Qt::KeyboardModifiers mods;
    int key = 0;
    for (int i = 0; i < parts.size(); ++i) {
        const QString p = parts[i].trimmed();
        const QString l = p.toLower();
        const bool last = i == parts.size() - 1;
        // Every part before the last has to be a modifier; an unknown one voids the whole text, so
        // a misspelt modifier cannot leave a shorter shortcut active.
        if (!last) {
            if (l == "ctrl")
                mods |= Qt::ControlModifier;
            else if (l == "shift")
                mods |= Qt::ShiftModifier;
            else if (l == "alt")
                mods |= Qt::AltModifier;
            else
                return {};
            continue;
        }
        static const struct {
            const char* name;
            int key;
        } names[] = {{"enter", Qt::Key_Return},   {"return", Qt::Key_Return},
                     {"ins", Qt::Key_Insert},     {"insert", Qt::Key_Insert},
                     {"del", Qt::Key_Delete},     {"delete", Qt::Key_Delete},
                     {"esc", Qt::Key_Escape},     {"escape", Qt::Key_Escape},
                     {"bksp", Qt::Key_Backspace}, {"backspace", Qt::Key_Backspace},
                     {"tab", Qt::Key_Tab},        {"space", Qt::Key_Space},
                     {"pgup", Qt::Key_PageUp},    {"pgdn", Qt::Key_PageDown},
                     {"pageup", Qt::Key_PageUp},  {"pagedown", Qt::Key_PageDown},
                     {"home", Qt::Key_Home},      {"end", Qt::Key_End},
                     {"left", Qt::Key_Left},      {"right", Qt::Key_Right},
                     {"up", Qt::Key_Up},          {"down", Qt::Key_Down}};
        for (const auto& n : names)
            if (l == n.name) key = n.key;
        // Needs two characters, so a lone "F" falls through to the letter case. "F12" parses 12
        // and gives Key_F1 + 11; "F25" sets no key and ends as an empty sequence.
        if (!key && l.size() >= 2 && l[0] == 'f') {
            bool ok = false;
            const int f = l.mid(1).toInt(&ok);
            if (ok && f >= 1 && f <= 24) key = Qt::Key_F1 + f - 1;
        }
        if (!key && p.size() == 1) {
            // Qt's codes for letters are those of the ASCII capitals, so "Ctrl+s" and "Ctrl+S"
            // give the same sequence.
            const QChar c = p[0].toUpper();
            if (c.isLetterOrNumber() && c.unicode() < 128)
                key = c.unicode();
            else if (c.unicode() >= 0x20 && c.unicode() < 128)
                key = c.unicode();
        }
    }
    // Also reached by "Ctrl+", whose last part is empty: modifiers alone make no shortcut.
    if (!key) return {};
    return QKeySequence(QKeyCombination(mods, Qt::Key(key)));
}

QString shortCutToText(const QKeySequence& s) {
    if (s.isEmpty()) return {};
    // Portable text does not change with the language of the interface, so textToShortCut can read
    // it back.
    QString t = s.toString(QKeySequence::PortableText);
    // Qt writes the main Enter key as "Return"; textToShortCut accepts both names and maps them to
    // the same key.
    t.replace("Return", "Enter");
    return t;
}

}  // namespace zempo::ui
