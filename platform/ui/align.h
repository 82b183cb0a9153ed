#pragma once
// Small enumerations shared by the controls: alignment of a control in its parent, of text
// in a control, and the character case of typed text.
#include <Qt>

namespace zempo::ui {

enum class Align { None, Top, Bottom, Left, Right, Client };
enum class TextAlign { Left, Right, Center };
enum class CharCase { Normal, Upper, Lower };

// Text alignment as Qt draws it: on the given side, centred vertically.
inline Qt::Alignment qtAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Left:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case TextAlign::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case TextAlign::Center:
            return Qt::AlignHCenter | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace zempo::ui
