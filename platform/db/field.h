#pragma once
// A field of a query: one column of the result (or a calculated or extra field declared by
// code), with its metadata, display properties, events, and accessors that read and write the
// query's current record.
//
// Names map to the original's API: FieldName -> fieldName(), DisplayLabel -> displayLabel(),
// DisplayName -> displayName(), DataType -> dataType(), Size -> size(), Value -> value() /
// setValue(), OldValue -> oldValue(), NewValue -> newValue(), IsNull -> isNull(),
// AsString/AsFloat/AsInteger/AsDateTime/AsBoolean -> asXxx() / setAsXxx(), DisplayText ->
// displayText(), Text -> text() / setText(), Clear -> clear(), DisplayFormat, EditMask,
// Alignment, ReadOnly, Required, Visible -> property() / setProperty(), OnChange -> onChange,
// OnValidate -> onValidate, LoadFromFile / SaveToFile -> loadFromFile() / saveToFile(),
// Modified (of a blob field) -> isModified().
//
// Writes follow the original: the query must be in edit or insert state (a calculated field
// only inside onCalcFields), a read-only field refuses ("Field 'X' cannot be modified"), then
// onValidate runs (it may throw, e.g. Abort, and the value is not stored), the value is stored
// and onChange runs. Data sources hear a field change.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace zempo::db {

class Query;

enum class FieldKind {
    Data,        // a column of the result
    Calculated,  // filled by the query's onCalcFields, not stored with the row
    Extra,       // declared by code, kept with each row of the cache, never written back
};

enum class Alignment { Left, Right, Center };

class Field {
public:
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    Query& dataSet() const { return *m_query; }
    FieldKind kind() const { return m_kind; }
    // Position in the query's field list (0-based).
    int index() const { return m_index; }

    // ---- metadata
    // As the result names it (Oracle rules: unquoted aliases upper case, quoted ones as
    // written). A repeated column name gets a suffix "_1", "_2", ... (the first keeps it).
    const std::string& fieldName() const { return m_name; }
    const std::string& displayLabel() const { return m_label.empty() ? m_name : m_label; }
    void setDisplayLabel(std::string label);
    const std::string& displayName() const { return displayLabel(); }
    DataType dataType() const { return m_type; }
    int size() const { return m_size; }  // characters of a text column; 0 when unknown
    int precision() const { return m_precision; }
    int scale() const { return m_scale; }  // -1 when unknown
    bool isBlob() const { return m_type == DataType::Blob || m_type == DataType::Memo; }
    bool isNumeric() const { return isNumericType(m_type); }

    // ---- properties (kept across reopen while the result has a column of this name). A
    // change of format, mask or alignment tells data sources DataSetChange; of label,
    // visibility or read-only flag LayoutChange.
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool v);
    bool required() const { return m_required; }  // checked by post: "Field 'X' must have a value"
    void setRequired(bool v) { m_required = v; }
    bool visible() const { return m_visible; }
    void setVisible(bool v);
    const std::string& displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(std::string f);
    // Edit mask in the original's mask syntax ("!99/99/0000;0;_"); applied by edit controls.
    const std::string& editMask() const { return m_editMask; }
    void setEditMask(std::string m);
    Alignment alignment() const;  // numeric fields default to Right
    void setAlignment(Alignment a);

    // ---- value of the current record (the edit buffer while editing or inserting)
    Value value() const;
    void setValue(const Value& v);
    // The value as read from the database before any pending cached change of the record
    // (Null for a record inserted in the cache); while nothing is pending, the value.
    Value oldValue() const;
    // The value being written (while editing: the edit buffer).
    Value newValue() const;
    bool isNull() const;
    void clear() { setValue(Value()); }

    // Text: numbers as floatToStr (the module-wide decimal separator), integers plainly,
    // dates as dateTimeToStr (dateToStr for Date fields), Null as "". Setting converts to the
    // field's type with the module-wide settings ("" is Null; a bad number or date throws
    // ConvertError).
    std::string asString() const;
    void setAsString(std::string_view text);
    double asFloat() const;  // Null gives 0
    void setAsFloat(double v);
    int64_t asInteger() const;  // Null gives 0; a float rounds to nearest, halves to even
    void setAsInteger(int64_t v);
    double asDateTime() const;  // day number; Null gives 0
    void setAsDateTime(double days);
    bool asBoolean() const;
    void setAsBoolean(bool v);
    Blob asBlob() const;  // text columns give their bytes
    void setAsBlob(Blob bytes);
    void loadFromFile(const std::string& path);      // throws DatasetError when unreadable
    void saveToFile(const std::string& path) const;  // Null writes an empty file

    // Formatted for display: the display format through formatFloat / formatDateTime, else
    // as asString. Null shows "".
    std::string displayText() const;
    // Edit text (what an edit control shows and writes back): as asString.
    std::string text() const { return asString(); }
    void setText(std::string_view t) { setAsString(t); }

    // Set while editing or inserting when this field was written since the edit began.
    bool isModified() const;

    // Values of another row without moving the cursor (grids, reports): 0-based row of the
    // query's rows (see Query::rowCount). Calculated fields run onCalcFields for that row.
    Value valueAt(int row) const;
    std::string displayTextAt(int row) const;

    // ---- events
    std::function<void(Field&)> onValidate;  // before the value is stored; may throw
    std::function<void(Field&)> onChange;    // after the value is stored

private:
    friend class Query;
    Field(Query& q, FieldKind kind, std::string name);
    std::string formatForDisplay(const Value& v) const;

    Query* m_query;
    FieldKind m_kind;
    std::string m_name;
    std::string m_label;
    DataType m_type = DataType::Unknown;
    int m_size = 0;
    int m_precision = 0;
    int m_scale = -1;
    int m_index = -1;   // position in the field list, -1 while not part of the result
    int m_column = -1;  // storage slot: row column for Data/Extra, calc slot for Calculated
    bool m_readOnly = false;
    bool m_required = false;
    bool m_visible = true;
    bool m_alignmentSet = false;
    Alignment m_alignment = Alignment::Left;
    std::string m_displayFormat;
    std::string m_editMask;
};

}  // namespace zempo::db
