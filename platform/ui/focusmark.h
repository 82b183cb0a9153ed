#pragma once
// The focus mark of a control whose style draws none while it has the focus: a memo (read-only,
// it shows no caret either) and a grid with no current cell (no rows). Such a control stays a
// stop of the Tab key (a memo's text is scrolled with the keys, an empty grid takes the key of
// its pop-up that adds the first row), so it shows where the focus is as an edit does: a frame
// in the highlight colour along the inside of its viewport.
class QWidget;

namespace zempo::ui {

// Paints the frame on viewport (call from the viewport's paint event).
void paintFocusMark(QWidget& viewport);

}  // namespace zempo::ui
