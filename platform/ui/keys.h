#pragma once
// Keys as the module's handlers see them: a key-down handler gets a virtual-key code (13
// Enter, 27 Esc, 114 F3, ...) and the shift state, and may set the code to 0 to swallow the
// key; a key-press handler gets the character (Enter is '\r', Esc 0x1B, Backspace '\b') and
// may change it or set it to 0. Shortcuts are key sequences, also parsed from their names
// ("Ctrl+Shift+F12", "Ins", "Alt+Enter").
#include <QKeySequence>
#include <Qt>

class QKeyEvent;
class QString;

namespace zempo::ui {

namespace vk {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27,
              Space = 32, Prior = 33, Next = 34, End = 35, Home = 36, Left = 37, Up = 38,
              Right = 39, Down = 40, Insert = 45, Delete = 46, F1 = 112, F2 = 113, F3 = 114,
              F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119, F9 = 120, F10 = 121, F11 = 122,
              F12 = 123;
}  // namespace vk

using ShiftState = Qt::KeyboardModifiers;

// The virtual-key code of a key event (0 when it has none: a plain modifier press, an
// accented character).
int virtualKey(const QKeyEvent& e);
int virtualKey(int qtKey);
// The character a key press types: '\r' for Enter, 0x1B Esc, '\b' Backspace, the text of a
// printable key, 0 when the key types nothing.
QChar keyChar(const QKeyEvent& e);
// The Qt key of a virtual-key code (0 when unknown).
int qtKeyOf(int virtualKey);

// The key sequence a key event makes (keypad Enter as Return).
QKeySequence keySequence(const QKeyEvent& e);
// A shortcut from its name: "Ctrl+Shift+F12", "Ins", "Del", "Esc", "Enter", "Alt+Enter",
// "Ctrl+Del", "F3". An empty or unknown text gives an empty sequence (no shortcut).
QKeySequence textToShortCut(const QString& text);
QString shortCutToText(const QKeySequence& s);

}  // namespace zempo::ui
