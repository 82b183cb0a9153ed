#pragma once
// Texts that fit their room. The screens place their controls at fixed pixel positions made
// for a small 8-point face; the application font is chosen to come close to it, and this rule
// absorbs what is left over, so that no caption is cut:
//
// - a label, button, check box or radio button whose text needs more room than it has grows
//   to the size its text needs (a right-aligned label grows to the left, keeping its right
//   edge), and a group box or radio group grows until its title and items fit;
// - what stands after a grown control on the same row (to its right, overlapping the grown
//   span) moves right, keeping its gap to the control (at least a few pixels after a
//   caption); further controls of the row move only as far as they must;
// - a page control grows until its tabs fit without scroll arrows;
// - a container whose children no longer fit grows (and so on up to the form, which grows
//   up to the screen's size and stays on it), pushing its own neighbours as above. Blocks
//   aligned to an edge or filling their parent are measured at the size the parent gives
//   them, also on pages not shown yet.
//
// Everything that fits stays where the screen put it. The rule only ever grows: running it
// again changes nothing unless a text changed since. Forms run it before they are first
// shown and again after a translation changed their texts.
#include <QSize>

class QScreen;
class QWidget;

namespace zempo::ui {

// Room kept after a caption before the control that follows it.
constexpr int kCaptionGap = 4;

// A control whose caption stands in one line (a text label, a button, check box or radio with
// a text): it grows to its text and pushes its row.
bool isCaption(const QWidget* w);

// The size a control needs so that its text (caption, title, items, tabs) is not cut; an
// invalid size for a control that carries no such text.
QSize textRoom(const QWidget* w);

// Applies the rule to root and everything on it; root grows when its children no longer fit
// (a window up to its screen's available size, frame included, keeping a fixed size fixed;
// a grown window then moves back onto its screen where it stood past an edge).
void fitTexts(QWidget& root);

// Moves the window so that its frame lies on the screen's available area (its top left
// corner on it when it is larger).
void keepOnScreen(QWidget& window, const QScreen& screen);

// A window made larger than its screen's available area (frame included) shrinks to it, unless
// its size is fixed, and then lies on the screen; what fills it (a grid, a planner, a scroll
// area) scrolls within the smaller window. It never shrinks below what its controls at fixed
// places need.
void fitOnScreen(QWidget& window);

// A caption changed after its window was shown: when its text no longer fits its room, the rule
// runs again on the window, as it did before the show.
void fitChangedCaption(QWidget* w);

}  // namespace zempo::ui
