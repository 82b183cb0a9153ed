/*
 * Translates an edit mask in the module's notation into a Qt input mask and uses the result to
 * read the text a field displays. parseEditMask builds an EditMask whose literalMap has one
 * character per displayed position: '1' for a fixed character, '0' for one the clerk fills. The
 * other functions index the displayed text by that map, so a branch that emits a position must
 * extend both strings.
 */
#include "platform/ui/mask.h"

#include <QStringList>

#include "platform/ui/format.h"

namespace zempo::ui {

EditMask parseEditMask(const QString& mask) {
    EditMask m;
    if (mask.isEmpty()) return m;
    // Split off ";keep;blank" from the end (a '\;' is a literal semicolon).
    QString body = mask;
    QStringList tail;
    // Takes at most two fields off the right, prepending each so that tail[0] is the keep flag:
    // "!99/99/0000;1;_" leaves the body "!99/99/0000" and the tail "1", "_".
    for (int k = 0; k < 2; ++k) {
        const int p = body.lastIndexOf(';');
        if (p < 0 || (p > 0 && body[p - 1] == '\\')) break;
        tail.prepend(body.mid(p + 1));
        body = body.left(p);
    }
    if (!tail.isEmpty()) {
        m.saveLiterals = tail[0].trimmed() != "0";
        if (tail.size() > 1 && !tail[1].isEmpty()) m.blank = tail[1][0];
    }
    QString out;
    // An escaped character takes two places in the Qt mask but one on screen, hence a single '1'
    // in the map.
    auto literal = [&](QChar c) {
        static const QString special = "AaNnXx90DdHhBb#><!\\;[]{}";
        if (special.contains(c)) out += '\\';
        out += c;
        m.literalMap += '1';
    };
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        switch (c.unicode()) {
            case '!':
                break;
            case '>':
                if (i + 1 < body.size() && body[i + 1] == '<') {
                    out += '!';
                    ++i;
                } else {
                    out += '>';
                }
                break;
            case '<':
                out += '<';
                break;
            case '\\':
                if (i + 1 < body.size()) literal(body[++i]);
                break;
            // Qt's '9' demands a digit and its '0' allows a gap, so the two swap: "!99/99/0000"
            // becomes "00/00/9999" with the map "0010010000".
            case '0':
                out += '9';
                m.literalMap += '0';
                break;
            case '9':
                out += '0';
                m.literalMap += '0';
                break;
            case '#':
                out += '#';
                m.literalMap += '0';
                break;
            case 'L':
                out += 'A';
                m.literalMap += '0';
                break;
            case 'l':
                out += 'a';
                m.literalMap += '0';
                break;
            case 'A':
                out += 'N';
                m.literalMap += '0';
                break;
            case 'a':
                out += 'n';
                m.literalMap += '0';
                break;
            case 'C':
                out += 'X';
                m.literalMap += '0';
                break;
            case 'c':
                out += 'x';
                m.literalMap += '0';
                break;
            // The separator is fixed at parse time; a later change of the display settings needs a
            // new parse.
            case '/':
                literal(QChar(displaySettings().dateSeparator));
                break;
            case ':':
                literal(QChar(displaySettings().timeSeparator));
                break;
            default:
                literal(c);
                break;
        }
    }
    m.qtMask = out + ';' + m.blank;
    return m;
}

QString maskedValue(const EditMask& m, const QString& displayed) {
    if (m.qtMask.isEmpty()) return displayed;
    QString out;
    for (int i = 0; i < displayed.size(); ++i) {
        // Positions past the map count as typed. With literals dropped, "12/03/2024" gives
        // "12032024".
        const bool lit = i < m.literalMap.size() && m.literalMap[i] == '1';
        const QChar c = displayed[i];
        if (lit) {
            if (m.saveLiterals) out += c;
        } else if (c != m.blank) {
            out += c;
        }
    }
    // A mask with nothing typed gives an empty text.
    return maskEmpty(m, displayed) ? QString() : out.trimmed();
}

// Spaces count as blank whatever the mask's blank is. Without this test maskedValue would return
// "//" for an untouched date whose literals are kept.
bool maskEmpty(const EditMask& m, const QString& displayed) {
    for (int i = 0; i < displayed.size(); ++i)
        if (!(i < m.literalMap.size() && m.literalMap[i] == '1') && displayed[i] != m.blank &&
            displayed[i] != ' ')
            return false;
    return true;
}

// "(00) 0000" has the map "100110000" and gives 1; a map without entry positions gives 0.
int firstEntryPosition(const EditMask& m) {
    const int i = int(m.literalMap.indexOf('0'));
    return i < 0 ? 0 : i;
}

}  // namespace zempo::ui
