/*
 * Tags objects with a Kind and answers questions about the tag. The tag is stored on the object
 * itself as an integer property, written by setKind and read by kindOf, so any QObject can carry
 * one without sharing a base class. hasKind goes through kindOf, while the naming and grouping
 * functions take the Kind value and never touch an object. A new kind has to be entered by hand in
 * kindName and in each group it belongs to.
 */
#include "platform/ui/kinds.h"

#include <QObject>
#include <QVariant>

namespace zempo::ui {

namespace {
// Shared by kindOf and setKind, which have to agree on the name; a tag stored under another name
// would read as Kind::None.
constexpr const char* kKindProperty = "zempoKind";
}

Kind kindOf(const QObject* object) {
    if (!object) return Kind::None;
    // An object that was never tagged yields an invalid variant, which becomes Kind::None. A null
    // object gives the same answer, so callers cannot tell the two apart.
    const QVariant v = object->property(kKindProperty);
    return v.isValid() ? static_cast<Kind>(v.toInt()) : Kind::None;
}

// A later call replaces the earlier tag, so an object has one kind at a time; a null object is
// ignored.
void setKind(QObject* object, Kind kind) {
    if (object) object->setProperty(kKindProperty, static_cast<int>(kind));
}

bool hasKind(const QObject* object, Kind kind) {
    // Compares for equality, with no notion of related kinds: an object tagged DBEdit does not
    // match Edit. Asking for Kind::None is true for null and untagged objects.
    return kindOf(object) == kind;
}

const char* kindName(Kind kind) {
    // There is no default label, so compilers that check switches over enums can warn when a new
    // kind lacks a name.
    switch (kind) {
        case Kind::None:
            return "None";
        case Kind::Form:
            return "Form";
        case Kind::Panel:
            return "Panel";
        case Kind::GroupBox:
            return "GroupBox";
        case Kind::ScrollBox:
            return "ScrollBox";
        case Kind::Bevel:
            return "Bevel";
        case Kind::Label:
            return "Label";
        case Kind::Image:
            return "Image";
        case Kind::PageControl:
            return "PageControl";
        case Kind::TabSheet:
            return "TabSheet";
        case Kind::ToolBar:
            return "ToolBar";
        case Kind::ProgressBar:
            return "ProgressBar";
        case Kind::Edit:
            return "Edit";
        case Kind::MaskEdit:
            return "MaskEdit";
        case Kind::ButtonEdit:
            return "ButtonEdit";
        case Kind::Memo:
            return "Memo";
        case Kind::SpinEdit:
            return "SpinEdit";
        case Kind::NumEdit:
            return "NumEdit";
        case Kind::DateEdit:
            return "DateEdit";
        case Kind::LibDateEdit:
            return "LibDateEdit";
        case Kind::ComboBox:
            return "ComboBox";
        case Kind::ListBox:
            return "ListBox";
        case Kind::CheckBox:
            return "CheckBox";
        case Kind::RadioButton:
            return "RadioButton";
        case Kind::RadioGroup:
            return "RadioGroup";
        case Kind::LibRadioGroup:
            return "LibRadioGroup";
        case Kind::Button:
            return "Button";
        case Kind::ToolButton:
            return "ToolButton";
        case Kind::DBEdit:
            return "DBEdit";
        case Kind::DBMemo:
            return "DBMemo";
        case Kind::LibDBMemo:
            return "LibDBMemo";
        case Kind::DBCheckBox:
            return "DBCheckBox";
        case Kind::LibDBCheckBox:
            return "LibDBCheckBox";
        case Kind::DBRadioGroup:
            return "DBRadioGroup";
        case Kind::LibDBRadioGroup:
            return "LibDBRadioGroup";
        case Kind::DBComboBox:
            return "DBComboBox";
        case Kind::DBLookupComboBox:
            return "DBLookupComboBox";
        case Kind::DBDateEdit:
            return "DBDateEdit";
        case Kind::LibDBDateEdit:
            return "LibDBDateEdit";
        case Kind::LibDBCalcEdit:
            return "LibDBCalcEdit";
        case Kind::DBNumEdit:
            return "DBNumEdit";
        case Kind::DBText:
            return "DBText";
        case Kind::DBImage:
            return "DBImage";
        case Kind::DBGrid:
            return "DBGrid";
        case Kind::LibGrid:
            return "LibGrid";
        case Kind::Planner:
            return "Planner";
        case Kind::ControlGrid:
            return "ControlGrid";
        case Kind::PopupMenu:
            return "PopupMenu";
        case Kind::MenuItem:
            return "MenuItem";
    }
    // Reached only by a value outside the enumeration, such as a bad integer cast to Kind.
    return "?";
}

bool isEditFamily(Kind kind) {
    // Kinds not listed fall to the default and count as outside the family, with no warning when a
    // new one is added. ComboBox is outside, and so are LibDateEdit and LibDBMemo, although their
    // plain counterparts DateEdit and DBMemo are inside.
    switch (kind) {
        case Kind::Edit:
        case Kind::MaskEdit:
        case Kind::ButtonEdit:
        case Kind::Memo:
        case Kind::SpinEdit:
        case Kind::NumEdit:
        case Kind::DateEdit:
        case Kind::DBEdit:
        case Kind::DBMemo:
        case Kind::DBDateEdit:
        case Kind::DBNumEdit:
            return true;
        default:
            return false;
    }
}

bool isDataAware(Kind kind) {
    // Overlaps with isEditFamily: DBEdit, DBMemo, DBDateEdit and DBNumEdit are in both, so code
    // that branches on the two has to mind the order of its tests. The name prefix does not decide
    // membership, as LibGrid, Planner and ControlGrid are listed too.
    switch (kind) {
        case Kind::DBEdit:
        case Kind::DBMemo:
        case Kind::LibDBMemo:
        case Kind::DBCheckBox:
        case Kind::LibDBCheckBox:
        case Kind::DBRadioGroup:
        case Kind::LibDBRadioGroup:
        case Kind::DBComboBox:
        case Kind::DBLookupComboBox:
        case Kind::DBDateEdit:
        case Kind::LibDBDateEdit:
        case Kind::LibDBCalcEdit:
        case Kind::DBNumEdit:
        case Kind::DBText:
        case Kind::DBImage:
        case Kind::DBGrid:
        case Kind::LibGrid:
        case Kind::Planner:
        case Kind::ControlGrid:
            return true;
        default:
            return false;
    }
}

}  // namespace zempo::ui
