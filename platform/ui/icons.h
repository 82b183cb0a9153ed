#pragma once
// Small pictures drawn by the form layer itself (no image files): the button of a button
// edit, the calendar button of a date edit, the grid's and planner's glyphs.
#include <QIcon>

namespace zempo::ui::icons {

QIcon ellipsis();
QIcon calendar();
QIcon dropDown();

}  // namespace zempo::ui::icons
