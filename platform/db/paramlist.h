#pragma once
// Parameters of a query (the original's TParam / TParams): a name, a data type, an in/out
// kind and a variant value. A query's list is parsed from its SQL (see params.h); a free list
// is what a helper hands back with the columns of a row.
//
// Names map to the original's API: ParamByName -> paramByName, Params[i] -> params()[i],
// AsString -> asString()/setAsString(), Value -> value()/setValue(), DataType -> dataType(),
// Clear -> clear(), Bound -> bound(), LoadFromFile -> loadFromFile().
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace zempo::db {

class Field;

enum class ParamType { Unknown, Input, Output, InputOutput, Result };

class Param {
public:
    explicit Param(std::string name = {}, DataType type = DataType::Unknown,
                   ParamType paramType = ParamType::Input);

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    DataType dataType() const { return m_type; }
    void setDataType(DataType t) { m_type = t; }
    ParamType paramType() const { return m_paramType; }
    void setParamType(ParamType t) { m_paramType = t; }

    // The value as set; "" is Null (Oracle parity). Setting a value marks the parameter bound
    // (a master data source then leaves it alone).
    const Value& value() const { return m_value; }
    void setValue(Value v);
    bool isNull() const { return m_value.isNull(); }
    void clear();  // Null, still bound
    bool bound() const { return m_bound; }
    void setBound(bool b) { m_bound = b; }

    // Typed setters also set the data type (as the original's AsXxx setters do).
    std::string asString() const;  // numbers and dates as the module-wide formatter writes them
    void setAsString(std::string_view text);  // String
    double asFloat() const;
    void setAsFloat(double v);  // Float
    int64_t asInteger() const;
    void setAsInteger(int64_t v);     // Integer
    double asDateTime() const;        // day number
    void setAsDateTime(double days);  // DateTime
    void setAsDate(double days);      // Date (the time part is kept as given)
    bool asBoolean() const;
    void setAsBoolean(bool v);  // Boolean (bound as 1 / 0)
    Blob asBlob() const;
    void setAsBlob(Blob bytes);  // Blob
    // Reads a whole file into the value (Blob, or the given type). Throws DatasetError when
    // the file cannot be read.
    void loadFromFile(const std::string& path, DataType type = DataType::Blob);

    // Value and data type of a field's current value.
    void assignField(const Field& field);
    // Everything but the name.
    void assignValue(const Param& other);

    // What reaches the statement: text in a numeric or date parameter converted with the
    // module-wide settings (a text that does not convert throws ConvertError).
    Value bindValue() const;

private:
    std::string m_name;
    DataType m_type = DataType::Unknown;
    ParamType m_paramType = ParamType::Input;
    Value m_value;
    bool m_bound = false;
};

class Params {
public:
    int count() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    Param& operator[](int i) { return m_items.at(static_cast<size_t>(i)); }
    const Param& operator[](int i) const { return m_items.at(static_cast<size_t>(i)); }

    // Case-insensitive; nullptr when absent.
    Param* findParam(std::string_view name);
    const Param* findParam(std::string_view name) const;
    // Throws DatasetError("Parameter 'name' not found") when absent.
    Param& paramByName(std::string_view name);
    const Param& paramByName(std::string_view name) const;

    // Appends (references to existing parameters stay valid).
    Param& add(std::string name, DataType type = DataType::Unknown,
               ParamType paramType = ParamType::Input);
    void clear() { m_items.clear(); }
    // For each parameter here, the value, type and bound flag of the same-named one of other.
    void assignValues(const Params& other);

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::deque<Param> m_items;
};

}  // namespace zempo::db
