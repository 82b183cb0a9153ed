#pragma once
// Colours as the module's screens name them: the standard colour names ("clSilver", "clGreen",
// ...), the system colours of controls (window, button face, menu, highlight), "#RRGGBB"
// texts, and integer colours stored in blue-green-red order (6956042 is RGB(10, 36, 106)).
#include <QColor>

class QString;
class QWidget;

namespace zempo::ui {

namespace colors {
QColor window();          // edit background ("clWindow")
QColor windowText();      // ("clWindowText")
QColor buttonFace();      // form and panel background ("clBtnFace")
QColor menu();            // background of read-only edits ("clMenu")
QColor highlight();       // selection background ("clHighlight")
QColor highlightText();   // ("clHighlightText")
QColor grayText();        // disabled text ("clGrayText")
QColor infoBackground();  // hints ("clInfoBk")
QColor buttonShadow();    // ("clBtnShadow")
QColor navy();            // tool-bar captions
}  // namespace colors

// "clSilver", "clBtnFace", "#9EBD79", "silver", "red": an invalid QColor when unknown. Names are
// matched without regard to case.
QColor colorFromName(const QString& name);
// An integer colour in blue-green-red order (low byte red). Negative values name system
// colours (0x8000000F is the button face) and are mapped to them.
QColor colorFromInt(long long bgr);
int colorToInt(const QColor& c);

// The background of a control: the base colour of edits and views, the window colour of
// panels and forms. Setting it marks the widget as painting its background.
QColor controlColor(const QWidget* w);
void setControlColor(QWidget* w, const QColor& c);

}  // namespace zempo::ui
