#pragma once
// Edit masks in the module's notation ("!99/99/0000;1;_", "00.000.000/0000-00;0;_") and their
// Qt input-mask equivalents. The notation: '0' a required digit, '9' an optional digit, '#' an
// optional digit or sign, 'L'/'l' a required/optional letter, 'A'/'a' a required/optional
// letter or digit, 'C'/'c' a required/optional character, '>' '<' '<>' case conversion, '\'
// the next character literal, '!' (leading blanks trimmed; no effect here), '/' and ':' the
// date and time separators; then ";1" or ";0" (literal characters kept in the text or not)
// and ";c" the blank character.
#include <QString>

namespace zempo::ui {

struct EditMask {
    QString qtMask;  // for QLineEdit::setInputMask (empty: no mask)
    bool saveLiterals = true;
    QChar blank = QChar('_');
    QString literalMap;  // per position of the text: 1 where the position is a literal
};

EditMask parseEditMask(const QString& mask);
// The text as the mask's owner stores it: the displayed text without the literal characters
// when the mask says not to keep them, and without blanks.
QString maskedValue(const EditMask& m, const QString& displayed);
// Nothing typed yet: every position of the displayed text that the mask leaves to the clerk is
// blank ("  /  /    ").
bool maskEmpty(const EditMask& m, const QString& displayed);
// The first position the clerk types into (past the literals the mask starts with).
int firstEntryPosition(const EditMask& m);

}  // namespace zempo::ui
