#pragma once
// Control kinds: every control of a form carries an explicit kind tag, so that routines that
// walk a form's controls by kind (read-only mode, enabling of containers) match exactly the
// kinds they name and never a derived class by accident. One widget class may serve several
// kinds (a date edit of either family); the tag, not the C++ type, is what those routines see.
//
// "Lib" kinds are the grid component library's own family of editors and grids, which the
// routines tell apart from the standard ones.
class QObject;
class QString;

namespace zempo::ui {

enum class Kind {
    None,
    Form,
    // containers and decoration
    Panel,
    GroupBox,
    ScrollBox,
    Bevel,
    Label,
    Image,
    PageControl,
    TabSheet,
    ToolBar,
    ProgressBar,
    // plain input controls
    Edit,        // plain single-line edit
    MaskEdit,    // edit with an edit mask
    ButtonEdit,  // edit with an embedded button
    Memo,
    SpinEdit,
    NumEdit,      // the module's numeric edit
    DateEdit,     // plain date (or date-time) edit
    LibDateEdit,  // the grid library's date edit
    ComboBox,
    ListBox,
    CheckBox,
    RadioButton,
    RadioGroup,
    LibRadioGroup,
    Button,
    ToolButton,  // flat tool ("speed") button
    // data-aware controls
    DBEdit,
    DBMemo,
    LibDBMemo,
    DBCheckBox,
    LibDBCheckBox,
    DBRadioGroup,
    LibDBRadioGroup,
    DBComboBox,
    DBLookupComboBox,
    DBDateEdit,     // data-bound date edit
    LibDBDateEdit,  // the grid library's data-bound date edit
    LibDBCalcEdit,  // the grid library's data-bound calculator (number) edit
    DBNumEdit,      // data-bound numeric edit
    DBText,
    DBImage,
    // grids and views
    DBGrid,   // data-bound grid
    LibGrid,  // the grid library's grid (table or banded view)
    Planner,
    ControlGrid,
    // menus
    PopupMenu,
    MenuItem,
};

// The kind tag of an object (Kind::None when it carries none).
Kind kindOf(const QObject* object);
void setKind(QObject* object, Kind kind);
bool hasKind(const QObject* object, Kind kind);
// "DBEdit", "LibGrid", ...
const char* kindName(Kind kind);

// Kinds of the standard single- and multi-line edit family (plain, data-bound, masked, memo,
// numeric, spin and the standard date edits); the grid library's editors are not among them.
bool isEditFamily(Kind kind);
// Kinds bound to a data source and a field.
bool isDataAware(Kind kind);

}  // namespace zempo::ui
