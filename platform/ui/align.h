#pragma once
// Small enumerations shared by the controls: alignment of a control in its parent, of text
// in a control, and the character case of typed text.
namespace zempo::ui {

enum class Align { None, Top, Bottom, Left, Right, Client };
enum class TextAlign { Left, Right, Center };
enum class CharCase { Normal, Upper, Lower };

}  // namespace zempo::ui
