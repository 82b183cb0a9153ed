/*
 * Reads and writes the fields of a query's record, converting between the stored values and the
 * type a caller asks for. The readers get a ValueRef from the query's readRef() and convert it on
 * the spot. The writers build a Value and pass it to setValue(), which converts it to the field's
 * type, places it in the edit buffer, lets onValidate refuse it, and only then marks the change,
 * recalculates and notifies. A field holds settings but no record data: state, buffers and events
 * belong to the Query it points to, which must outlive it.
 */
#include "platform/db/field.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/db/dataset_impl.h"
#include "platform/db/dataseterror.h"
#include "platform/db/datetime.h"
#include "platform/db/format.h"

namespace zempo::db {

using detail::parseNumber;
using detail::refText;
using detail::ValueRef;

namespace detail {

bool parseNumber(std::string_view t, double& out) {
    // The default settings come first and a decimal point second, so "12.5" is still read where
    // the decimal separator is a comma. Text that both would accept gets the first reading.
    if (tryStrToFloat(t, out)) return true;
    DisplaySettings canonical;
    canonical.decimalSeparator = '.';
    return tryStrToFloat(t, out, canonical);
}

std::string refText(const ValueRef& r, DataType type) {
    switch (r.kind) {
        case Value::Kind::Null:
            return {};
        case Value::Kind::Integer:
            return std::to_string(r.i);
        case Value::Kind::Float:
            return floatToStr(r.f);
        case Value::Kind::Date:
            // The value holds only a number of days, so the field's type decides whether the time
            // is shown as well.
            return type == DataType::Date ? dateToStr(r.f) : dateTimeToStr(r.f);
        case Value::Kind::Text:
        case Value::Kind::Blob:
            return std::string(r.bytes);
    }
    return {};
}

}  // namespace detail

namespace {

bool isIntegerType(DataType t) {
    return t == DataType::SmallInt || t == DataType::Integer || t == DataType::LargeInt;
}

[[noreturn]] void notNumber(const ValueRef& r) {
    throw ConvertError::notNumber(r.bytes);
}

// Null counts as 0, so callers that must tell them apart need isNull(). Dates give their number of
// days; text has to parse as a number, and a blob always throws.
double refFloat(const ValueRef& r) {
    switch (r.kind) {
        case Value::Kind::Null:
            return 0;
        case Value::Kind::Integer:
            return static_cast<double>(r.i);
        case Value::Kind::Float:
        case Value::Kind::Date:
            return r.f;
        case Value::Kind::Text: {
            double d = 0;
            if (!parseNumber(r.bytes, d)) notNumber(r);
            return d;
        }
        case Value::Kind::Blob:
            notNumber(r);
    }
    return 0;
}

}  // namespace

Field::Field(Query& q, FieldKind kind, std::string name)
    : m_query(&q), m_kind(kind), m_name(std::move(name)) {}

// ---- properties

void Field::setDisplayLabel(std::string label) {
    m_label = std::move(label);
    // Only an active query is notified; before that the setting is just stored.
    if (m_query->active()) m_query->d->dataEvent(DataEvent::LayoutChange);
}

void Field::setReadOnly(bool v) {
    // Setting the same value again returns early and causes no layout event.
    if (m_readOnly == v) return;
    m_readOnly = v;
    if (m_query->active()) m_query->d->dataEvent(DataEvent::LayoutChange);
}

void Field::setVisible(bool v) {
    if (m_visible == v) return;
    m_visible = v;
    if (m_query->active()) m_query->d->dataEvent(DataEvent::LayoutChange);
}

void Field::setDisplayFormat(std::string f) {
    m_displayFormat = std::move(f);
    // A format changes the text shown and not the layout, so it is announced as DataSetChange,
    // unlike the label, read-only and visible settings.
    if (m_query->active()) m_query->d->dataEvent(DataEvent::DataSetChange);
}

void Field::setEditMask(std::string m) {
    m_editMask = std::move(m);
    if (m_query->active()) m_query->d->dataEvent(DataEvent::DataSetChange);
}

Alignment Field::alignment() const {
    // The flag keeps an explicit Left on a numeric field from being taken for the default, which
    // would be Right.
    if (m_alignmentSet) return m_alignment;
    return isNumericType(m_type) ? Alignment::Right : Alignment::Left;
}

void Field::setAlignment(Alignment a) {
    m_alignment = a;
    m_alignmentSet = true;
    if (m_query->active()) m_query->d->dataEvent(DataEvent::DataSetChange);
}

// ---- reading

Value Field::value() const {
    return m_query->d->readRef(*this).toValue();
}
Value Field::newValue() const {
    return value();
}

Value Field::oldValue() const {
    const Query::Impl& d = *m_query->d;
    // A calculated field has no original in the record, so its present value is returned, as for
    // an inactive dataset.
    if (m_kind == FieldKind::Calculated || d.state == DataSetState::Inactive) return value();
    // A row being peeked at takes precedence over the current one. Without a row, a column or an
    // original copy of the record, the result is an empty Value.
    const int row = d.peekRow >= 0 ? d.peekRow : d.cur;
    if (row < 0 || m_column < 0) return Value();
    const detail::Record& r = d.records[static_cast<size_t>(row)];
    const char* orig = d.origOf(r);
    if (!orig) return Value();
    return d.rowRef(orig, static_cast<size_t>(m_column)).toValue();
}

bool Field::isNull() const {
    return m_query->d->readRef(*this).isNull();
}

std::string Field::asString() const {
    return refText(m_query->d->readRef(*this), m_type);
}

double Field::asFloat() const {
    return refFloat(m_query->d->readRef(*this));
}

int64_t Field::asInteger() const {
    const ValueRef r = m_query->d->readRef(*this);
    switch (r.kind) {
        case Value::Kind::Null:
            return 0;
        case Value::Kind::Integer:
            return r.i;
        case Value::Kind::Float:
            // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5
            // gives 4.
            return static_cast<int64_t>(std::nearbyint(r.f));
        case Value::Kind::Date:
            // Rounds down to drop the time of day: 45000.75 gives 45000, where rounding to the
            // nearest would give the next day.
            return static_cast<int64_t>(std::floor(r.f));
        case Value::Kind::Text: {
            try {
                // Whole numbers are tried first so that they do not pass through a double, which
                // is exact only up to 2^53. Text such as "12.7" then falls back to a number and is
                // rounded to 13.
                return strToInt(r.bytes);
            } catch (const ConvertError&) {
                double d = 0;
                if (!parseNumber(r.bytes, d)) throw ConvertError::notInteger(r.bytes);
                return static_cast<int64_t>(std::nearbyint(d));
            }
        }
        case Value::Kind::Blob:
            throw ConvertError::notInteger(r.bytes);
    }
    return 0;
}

double Field::asDateTime() const {
    const ValueRef r = m_query->d->readRef(*this);
    if (r.kind == Value::Kind::Text) {
        double d = 0;
        // Display format first, canonical form second, the same order coerce() uses when writing.
        // Values that are not text go through refFloat(), so a null gives 0.
        if (tryStrToDateTime(r.bytes, d)) return d;
        if (auto c = parseDateCanonical(std::string(r.bytes))) return *c;
        throw ConvertError::notDateTime(r.bytes);
    }
    return refFloat(r);
}

bool Field::asBoolean() const {
    const ValueRef r = m_query->d->readRef(*this);
    switch (r.kind) {
        case Value::Kind::Null:
            return false;
        case Value::Kind::Text:
        case Value::Kind::Blob: {
            // Only the first character counts, and empty text is false. This matches
            // setAsBoolean(), which writes "True" or "False" into text fields.
            const char c = r.bytes.empty() ? 'F' : r.bytes[0];
            return c == 'T' || c == 't' || c == 'Y' || c == 'y' || c == 'S' || c == 's' || c == '1';
        }
        default:
            return refFloat(r) != 0;
    }
}

Blob Field::asBlob() const {
    const ValueRef r = m_query->d->readRef(*this);
    if (r.kind == Value::Kind::Text || r.kind == Value::Kind::Blob)
        return Blob(reinterpret_cast<const unsigned char*>(r.bytes.data()),
                    reinterpret_cast<const unsigned char*>(r.bytes.data()) + r.bytes.size());
    // Numbers and dates give the bytes of their text, not of their binary form: the integer 42
    // becomes the two bytes "42". A null gives an empty blob.
    const std::string t = refText(r, m_type);
    return Blob(t.begin(), t.end());
}

std::string Field::formatForDisplay(const Value& v) const {
    const ValueRef r = ValueRef::of(v);
    if (r.isNull()) return {};
    if (m_type == DataType::Blob) return "(BLOB)";
    if (!m_displayFormat.empty()) {
        // Dates are tested before numbers. A display format has no effect on other fields, whose
        // values fall through to refText().
        if (isDateType(m_type) || r.kind == Value::Kind::Date)
            return formatDateTime(m_displayFormat, r.f);
        if (isNumericType(m_type) || r.kind == Value::Kind::Integer ||
            r.kind == Value::Kind::Float) {
            double d = 0;
            if (r.kind == Value::Kind::Text) {
                // Text that is no number is shown as it is, so that displaying a row does not
                // throw because of one bad value.
                if (!parseNumber(r.bytes, d)) return std::string(r.bytes);
            } else {
                d = refFloat(r);
            }
            return formatFloat(m_displayFormat, d);
        }
    }
    return refText(r, m_type);
}

std::string Field::displayText() const {
    return formatForDisplay(value());
}

bool Field::isModified() const {
    const Query::Impl& d = *m_query->d;
    if (m_kind == FieldKind::Calculated || m_column < 0 || !d.editingState()) return false;
    const auto c = static_cast<size_t>(m_column);
    // The flags are set by setValue() once validation has passed, even if the new value equals the
    // old one. A column beyond the end of the flags counts as not modified.
    return c < d.bufModified.size() && d.bufModified[c] != 0;
}

Value Field::valueAt(int row) const {
    return m_query->valueAt(row, *this);
}
std::string Field::displayTextAt(int row) const {
    return formatForDisplay(valueAt(row));
}

// ---- writing

namespace {

// The value as the field stores it: converted to the field's type.
Value coerce(const Field& f, const Value& v) {
    // Null is valid for every type and stays null.
    if (v.isNull()) return v;
    const DataType t = f.dataType();
    const Value::Kind k = v.kind();
    if (isIntegerType(t)) {
        if (k == Value::Kind::Float)
            return Value(static_cast<long long>(std::nearbyint(v.asFloat())));
        if (k == Value::Kind::Text) {
            double d = 0;
            if (!parseNumber(*v.textPtr(), d)) throw ConvertError::notInteger(*v.textPtr());
            // Text in an integer field goes through a double and is rounded, so "12.6" is stored
            // as 13.
            return Value(static_cast<long long>(std::nearbyint(d)));
        }
        if (k == Value::Kind::Date)
            return Value(static_cast<long long>(std::floor(v.asDateTime().days)));
        return v;
    }
    if (isNumericType(t)) {
        if (k == Value::Kind::Text) {
            double d = 0;
            if (!parseNumber(*v.textPtr(), d)) throw ConvertError::notNumber(*v.textPtr());
            return Value(d);
        }
        if (k == Value::Kind::Date) return Value(v.asDateTime().days);
        // Any integer other than zero becomes 1 in a Boolean field, so 5 is stored as 1.
        if (t == DataType::Boolean && k == Value::Kind::Integer)
            return Value(v.asInteger() != 0 ? 1 : 0);
        return v;
    }
    if (isDateType(t)) {
        if (k == Value::Kind::Text) {
            double d = 0;
            if (tryStrToDateTime(*v.textPtr(), d)) return Value::date(d);
            if (auto c = parseDateCanonical(*v.textPtr())) return Value::date(*c);
            throw ConvertError::notDateTime(*v.textPtr());
        }
        // A plain number is taken as a count of days, the same unit asFloat() returns for a date.
        if (k == Value::Kind::Integer || k == Value::Kind::Float) return Value::date(v.asFloat());
        return v;
    }
    if (isTextType(t)) {
        switch (k) {
            case Value::Kind::Integer:
                return Value(std::to_string(v.asInteger()));
            case Value::Kind::Float:
                return Value(floatToStr(v.asFloat()));
            case Value::Kind::Date:
                return Value(dateTimeToStr(v.asDateTime().days));
            case Value::Kind::Blob: {
                const Blob& b = v.asBlob();
                return Value(std::string(b.begin(), b.end()));
            }
            default:
                return v;
        }
    }
    if (t == DataType::Blob && k == Value::Kind::Text) {
        const std::string& s = *v.textPtr();
        return Value(Blob(s.begin(), s.end()));
    }
    // Reached by values without a conversion rule, which are stored as given; a Blob field, for
    // example, converts only text.
    return v;
}

}  // namespace

namespace detail {
Value coerceFieldValue(const Field& f, const Value& v) {
    return coerce(f, v);
}
}  // namespace detail

void Field::setValue(const Value& v) {
    Query::Impl& d = *m_query->d;
    if (m_column < 0) d.fail("Field '" + m_name + "' is not part of the dataset");
    const auto col = static_cast<size_t>(m_column);
    // While calculated fields are being computed, only they may be set. The value goes to the
    // peeked row's set or the current row's, and the method returns without events, validation or
    // a modified flag.
    if (d.state == DataSetState::CalcFields) {
        if (m_kind != FieldKind::Calculated) d.fail("Dataset not in edit or insert mode");
        std::vector<Value>& target = d.peekRow >= 0 ? d.peekCalc : d.calc;
        if (col < target.size()) target[col] = coerce(*this, v);
        return;
    }
    if (!d.isEditing()) d.fail("Dataset not in edit or insert mode");
    // Outside that state a calculated field can still be set during an edit. It is notified, but
    // it does not mark the record as modified and skips the read-only check and onValidate.
    if (m_kind == FieldKind::Calculated) {
        if (col < d.calc.size()) d.calc[col] = coerce(*this, v);
        if (onChange) onChange(*this);
        d.dataEvent(DataEvent::FieldChange, this);
        return;
    }
    if (m_readOnly) throw DatasetError("Field '" + displayName() + "' cannot be modified");
    // Converted before the buffer is touched, so a conversion error leaves the old value in place.
    Value stored = coerce(*this, v);
    // onValidate reads the new value through the field; a refusal puts the old one back.
    Value previous = std::move(d.buf[col]);
    d.buf[col] = std::move(stored);
    if (onValidate) {
        try {
            onValidate(*this);
        } catch (...) {
            d.buf[col] = std::move(previous);
            throw;
        }
    }
    // Marked only after validation, so a refused value leaves no trace of a change. The
    // recalculation follows the store and comes before onChange, so that the handler runs after
    // it.
    d.bufModified[col] = 1;
    d.modified = true;
    d.calculate();
    if (onChange) onChange(*this);
    d.dataEvent(DataEvent::FieldChange, this);
}

void Field::setAsString(std::string_view text) {
    // Empty text clears the field whatever its type, text fields included.
    if (text.empty()) {
        setValue(Value());
        return;
    }
    if (isIntegerType(m_type)) {
        // Parsed by strToInt() here, so the rounding that coerce() applies to text is not used for
        // typed input. Likewise, numeric fields use strToFloat() without the second try of
        // parseNumber().
        setValue(Value(static_cast<long long>(strToInt(text))));
    } else if (isNumericType(m_type)) {
        setValue(Value(strToFloat(text)));
    } else if (m_type == DataType::Date) {
        double d = 0;
        if (!tryStrToDateTime(text, d)) throw ConvertError::notDate(text);
        setValue(Value::date(d));
    } else if (m_type == DataType::DateTime) {
        setValue(Value::date(strToDateTime(text)));
    } else if (m_type == DataType::Blob) {
        setValue(Value(Blob(text.begin(), text.end())));
    } else {
        setValue(Value(text));
    }
}

void Field::setAsFloat(double v) {
    setValue(Value(v));
}
void Field::setAsInteger(int64_t v) {
    setValue(Value(static_cast<long long>(v)));
}
void Field::setAsDateTime(double days) {
    setValue(Value::date(days));
}
void Field::setAsBoolean(bool v) {
    if (isTextType(m_type))
        setValue(Value(v ? "True" : "False"));
    else
        setValue(Value(v ? 1 : 0));
}

void Field::setAsBlob(Blob bytes) {
    // An empty blob is passed on as an empty Value, so loading an empty file clears the field.
    if (bytes.empty())
        setValue(Value());
    else if (isTextType(m_type))
        setValue(Value(std::string(bytes.begin(), bytes.end())));
    else
        setValue(Value(std::move(bytes)));
}

void Field::loadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DatasetError("Cannot open file \"" + path + "\"");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    Blob bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw DatasetError("Cannot read file \"" + path + "\"");
    setAsBlob(std::move(bytes));
}

void Field::saveToFile(const std::string& path) const {
    // Read before the file is opened, because opening truncates it: if the read throws, an
    // existing file keeps its contents.
    const Blob bytes = asBlob();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw DatasetError("Cannot create file \"" + path + "\"");
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closed explicitly so that buffered bytes are written before the check below; the destructor
    // would hide a failure at that point.
    out.close();
    if (!out) throw DatasetError("Cannot write file \"" + path + "\"");
}

}  // namespace zempo::db
