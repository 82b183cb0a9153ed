/*
 * Ties input and display widgets to a field of a dataset, in both directions. A change of the
 * field arrives in fieldChanged, which loads the widget; where the widget's own signals could
 * mistake that load for user input, m_loading is set around it. Typed text is only marked pending
 * and reaches the field later through writePending, while check boxes, radio buttons and list
 * choices write at once through writeField. Where beginEdit is asked, a refusal ends in a beep and
 * the change is dropped. A reload also clears the pending mark, so typed text has to be written
 * before the field is read again.
 */
#include "platform/ui/dbcontrols.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/format.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"

namespace zempo::ui {

// Tells keys that would change the text from those that only move or copy, so that moving the
// caret does not put the dataset into edit mode. Return gives the character 0x0D, which is below
// 0x20 and so does not count; DBMemo adds it itself.
bool modifiesText(const QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)) return true;
    // Tested before the modifiers because Ctrl+Backspace and Ctrl+Delete remove text too, and
    // before the character because these two keys carry control characters or none.
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) return true;
    // Shift is left out on purpose: a capital letter is typed text. Ctrl+C ends here and counts as
    // no change.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QString t = e->text();
    return !t.isEmpty() && t[0].unicode() >= 0x20 && t[0].unicode() != 0x7F;
}

namespace {

// Without a field the result is the left alignment, so callers need not test for null.
Qt::Alignment alignmentOf(const db::Field* f) {
    if (!f) return Qt::AlignLeft | Qt::AlignVCenter;
    switch (f->alignment()) {
        case db::Alignment::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case db::Alignment::Center:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case db::Alignment::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Writes and, when asked, posts at once (a failed post goes to the guard).
void writeField(db::Field* f, const std::function<void(db::Field&)>& write, bool post,
                QObject* sender) {
    if (!f) return;
    // An exception from the write or the post stays inside the guard, so the caller is not told of
    // a failure. A caller that depends on the outcome must read the field back, as DBCheckBox
    // does.
    guard(
        [&] {
            write(*f);
            // A dataset that is no longer in edit mode after the write has nothing to post.
            if (post && f->dataSet().isEditing()) f->dataSet().post();
        },
        sender);
}

}  // namespace

// ---- DBEdit

DBEdit::DBEdit(QWidget* parent, const QString& name) : Edit(parent, name, Kind::DBEdit) {
    // Qt emits textEdited for changes by the user and not for setText, so loading a field does not
    // mark the text pending.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_loading) setPending(true);
    });
    fieldChanged();
}

// Loads the field in one of two forms: its edit text while the control has the focus, its display
// text otherwise. The parsed mask is kept in m_mask because writePending and the mouse handler
// need the same one.
void DBEdit::show(bool editText) {
    db::Field* f = field();
    m_loading = true;
    if (!f) {
        setInputMask(QString());
        setText(QString());
    } else {
        m_mask = parseEditMask(qs(f->editMask()));
        if (inputMask() != m_mask.qtMask) setInputMask(m_mask.qtMask);
        if (f->dataType() == db::DataType::String && f->size() > 0) setMaxLength(f->size());
        setAlignment(alignmentOf(f));
        // The text goes in last: Qt fits it to the input mask and cuts it to the maximum length in
        // force at that moment. With a field size of 10, a longer text is cut to 10 characters.
        setText(qs(editText ? f->text() : f->displayText()));
    }
    m_loading = false;
    setModified(false);
}

// Typed text not yet written is given up here, and the field's value takes its place.
void DBEdit::fieldChanged() {
    setPending(false);
    show(hasFocus());
}

void DBEdit::writePending() {
    if (!pending()) return;
    db::Field* f = field();
    if (!f) {
        setPending(false);
        return;
    }
    // With an input mask, QLineEdit::text() leaves out the blank positions, so the value is built
    // from displayText(), where every character still stands at its place in the mask.
    const QString value =
        m_mask.qtMask.isEmpty() ? QLineEdit::text() : maskedValue(m_mask, displayText());
    // If this throws, the pending mark stays set, so the typed text is kept and a later call tries
    // again.
    f->setText(ss(value));
    setPending(false);
}

void DBEdit::entered() {
    // Pending text is left alone on entry and on exit; switching between edit and display form
    // would overwrite it with the field's old value.
    if (!pending()) show(true);
    selectAll();
}

void DBEdit::exited() {
    if (!pending()) show(false);
}

void DBEdit::mousePressEvent(QMouseEvent* e) {
    Edit::mousePressEvent(e);
    // Must follow the base handler, which places the caret where the click fell and would undo a
    // position set earlier.
    if (e->button() == Qt::LeftButton) caretToEmptyMaskStart(*this, m_mask);
}

void DBEdit::keyPressEvent(QKeyEvent* e) {
    // Asked before Edit sees the key, so a refusal leaves the text untouched. A read-only control
    // passes the key on without starting an edit.
    if (modifiesText(e) && !isReadOnly()) {
        if (!beginEdit()) {
            beep();
            return;
        }
    }
    Edit::keyPressEvent(e);
}

// ---- DBMemo

DBMemo::DBMemo(QWidget* parent, const QString& name, Kind kind) : Memo(parent, name, kind) {
    // Unlike textEdited of a line edit, textChanged is also emitted by setPlainText. Without the
    // m_loading test each load from the field would mark the memo pending.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading) setPending(true);
    });
    fieldChanged();
}

void DBMemo::fieldChanged() {
    setPending(false);
    db::Field* f = field();
    m_loading = true;
    setPlainText(f ? normalizeLineBreaks(qs(f->asString())) : QString());
    m_loading = false;
}

void DBMemo::writePending() {
    if (!pending()) return;
    if (db::Field* f = field()) f->setAsString(ss(toPlainText()));
    setPending(false);
}

void DBMemo::keyPressEvent(QKeyEvent* e) {
    const bool newline = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if ((modifiesText(e) || newline) && !isReadOnly() && !beginEdit()) {
        beep();
        return;
    }
    Memo::keyPressEvent(e);
}

// Pasting from the context menu and dropping text do not pass through keyPressEvent, so the
// dataset has to be put into edit mode here as well.
void DBMemo::insertFromMimeData(const QMimeData* source) {
    if (!beginEdit()) {
        beep();
        return;
    }
    Memo::insertFromMimeData(source);
}

// ---- DBCheckBox

DBCheckBox::DBCheckBox(QWidget* parent, const QString& name, const QString& caption, Kind kind)
    : CheckBox(parent, name, caption, kind) {
    // Changes that come from the field are not clicks.
    disconnect(this, &QCheckBox::stateChanged, nullptr, nullptr);
    // Serves the unbound box, whose state the base class changes. In a bound box the state is set
    // under m_loading, and nextCheckState fires the handlers itself.
    connect(this, &QCheckBox::stateChanged, this, [this] {
        if (m_loading) return;
        fire(onClick);
        fire(onChange);
    });
    fieldChanged();
}

void DBCheckBox::setValues(const QString& checked, const QString& unchecked) {
    m_checked = checked;
    m_unchecked = unchecked;
    fieldChanged();
}

void DBCheckBox::fieldChanged() {
    db::Field* f = field();
    m_loading = true;
    // Only an exact match with the checked value ticks the box; null and anything else show as
    // unchecked. With "Y" and "N", a stored "y" is unchecked.
    const bool on = f && !f->isNull() && qs(f->asString()) == m_checked;
    setChecked(on);
    m_loading = false;
}

void DBCheckBox::nextCheckState() {
    if (m_ro) return;
    if (dataSource() || !dataField().isEmpty()) {
        if (!beginEdit()) {
            beep();
            return;
        }
        const bool on = !isChecked();
        writeField(
            field(), [&](db::Field& f) { f.setAsString(ss(on ? m_checked : m_unchecked)); },
            m_immediatePost, this);
        // The field's change has shown the new state; a refused write leaves it as it was.
        db::Field* f = field();
        // The state is taken from the field and not from what was asked for, since the guard may
        // have swallowed a failed write.
        const bool now = f && qs(f->asString()) == m_checked;
        if (now != isChecked()) {
            m_loading = true;
            setChecked(now);
            m_loading = false;
        }
        // The handlers run only when the field really holds the new value, so a refused click goes
        // unreported.
        if (now == on) {
            fire(onClick);
            fire(onChange);
        }
        return;
    }
    CheckBox::nextCheckState();
}

// ---- DBRadioGroup

DBRadioGroup::DBRadioGroup(QWidget* parent, const QString& name, const QString& caption, Kind kind)
    : RadioGroup(parent, name, caption, kind) {
    fieldChanged();
}

void DBRadioGroup::setValues(const QStringList& values) {
    m_values = values;
    fieldChanged();
}

// Values may be fewer than items; an item without a value stands for its own caption. With values
// A, B and items One, Two, Three, index 1 gives B, index 2 gives Three and index 3 an empty
// string.
QString DBRadioGroup::valueOf(int i) const {
    if (i < 0) return {};
    if (i < m_values.size()) return m_values[i];
    return i < m_items.size() ? m_items[i] : QString();
}

QString DBRadioGroup::value() const {
    return valueOf(m_index);
}

void DBRadioGroup::write(int i) {
    if (i < 0) return;
    const QString v = valueOf(i);
    // Set before the write, so that a fieldChanged caused by it finds the value already known and
    // does not fire onChange for it.
    m_value = v;
    writeField(
        field(), [&](db::Field& f) { f.setAsString(ss(v)); }, m_immediatePost, this);
}

bool DBRadioGroup::userSelects(int i) {
    if (m_ro) return false;
    if (dataSource() && !beginEdit()) {
        beep();
        return false;
    }
    applyIndex(i, true);
    // Without a dataset in edit mode the choice stays in the control and is not written.
    if (editing()) write(i);
    return true;
}

void DBRadioGroup::setItemIndex(int i) {
    RadioGroup::setItemIndex(i);
    // A selection made by code never starts an edit. It is written only if one is already open,
    // and only when the value differs from the field's.
    if (editing() && m_index >= 0 && valueOf(m_index) != qs(field() ? field()->asString() : ""))
        write(m_index);
}

void DBRadioGroup::fieldChanged() {
    db::Field* f = field();
    const QString v = f ? qs(f->asString()) : QString();
    int index = -1;
    for (int i = 0; i < count(); ++i)
        if (valueOf(i) == v) {
            // When several items share a value, the first one is selected.
            index = i;
            break;
        }
    // No field, or a value that matches no item, leaves no button selected.
    applyIndex(f ? index : -1, false);
    // Compares values and not indexes: a change between two values that match no item still fires
    // onChange, while reloading the same value does not.
    if (v != m_value) {
        m_value = v;
        fire(onChange);
    }
}

// ---- DBComboBox

DBComboBox::DBComboBox(QWidget* parent, const QString& name)
    : ComboBox(parent, name, Kind::DBComboBox) {
    auto watchEdits = [this] {
        if (QLineEdit* le = lineEdit())
            connect(le, &QLineEdit::textEdited, this, [this] {
                if (m_loading) return;
                // The signal comes after the text has changed, so a refusal has to restore the
                // field's text instead of merely holding back the key.
                if (!beginEdit()) {
                    beep();
                    fieldChanged();
                    return;
                }
                setPending(true);
            });
    };
    watchEdits();
    fieldChanged();
}

void DBComboBox::setItems(const QStringList& items) {
    // Filling the list can change the shown text; the flag keeps that from counting as typing, and
    // fieldChanged then puts the field's text back.
    m_loading = true;
    ComboBox::setItems(items);
    m_loading = false;
    fieldChanged();
}

void DBComboBox::fieldChanged() {
    setPending(false);
    db::Field* f = field();
    m_loading = true;
    setText(f ? qs(f->asString()) : QString());
    m_loading = false;
}

void DBComboBox::writePending() {
    if (!pending()) return;
    if (db::Field* f = field()) f->setAsString(ss(text()));
    setPending(false);
}

void DBComboBox::userChose(int i) {
    if (m_ro || (dataSource() && !beginEdit())) {
        beep();
        fieldChanged();
        return;
    }
    const QString t = itemText(i);
    writeField(
        field(), [&](db::Field& f) { f.setAsString(ss(t)); }, false, this);
    // The choice replaces whatever was typed before, which must not be written over it later.
    setPending(false);
    ComboBox::userChose(i);
}

// ---- DBLookupComboBox

DBLookupComboBox::DBLookupComboBox(QWidget* parent, const QString& name)
    : ComboBox(parent, name, Kind::DBLookupComboBox) {
    setStyle(ComboStyle::DropDownList);
}

DBLookupComboBox::~DBLookupComboBox() = default;

db::DataSource* DBLookupComboBox::listSource() const {
    return m_listLink ? m_listLink->dataSource() : nullptr;
}

void DBLookupComboBox::setListSource(db::DataSource* s) {
    // The old link goes first, so the previous list can no longer trigger a refresh, also when the
    // new source is null.
    m_listLink.reset();
    if (s)
        m_listLink = s->subscribe([this](db::DataEvent e, db::Field*) {
            // Other events, such as those of a mere cursor move, do not rebuild the list.
            if (e == db::DataEvent::DataSetChange || e == db::DataEvent::StateChange ||
                e == db::DataEvent::LayoutChange)
                refreshList();
        });
    refreshList();
}

void DBLookupComboBox::setKeyField(const QString& f) {
    m_keyField = f;
    refreshList();
}

void DBLookupComboBox::setListField(const QString& f) {
    m_listField = f;
    refreshList();
}

// Rebuilds the items and m_keys together: item i belongs to m_keys[i], and userChose relies on
// that. A closed list or a missing field leaves both empty.
void DBLookupComboBox::refreshList() {
    m_loading = true;
    clear();
    m_keys.clear();
    db::Query* q = listSource() ? listSource()->dataSet() : nullptr;
    if (q && q->active() && !m_keyField.isEmpty()) {
        const db::Field* key = q->findField(m_keyField.toStdString());
        // Only the first of several list fields is shown: "Name;City" gives "Name". Without a list
        // field the key itself is shown.
        const QString listName = m_listField.section(';', 0, 0);
        const db::Field* shown = listName.isEmpty() ? key : q->findField(listName.toStdString());
        if (key && shown) {
            for (int r = 0; r < q->rowCount(); ++r) {
                m_keys.push_back(key->valueAt(r));
                addItem(qs(shown->displayTextAt(r)));
            }
        }
    }
    m_loading = false;
    showKey();
}

// Keys are compared as text and the first match wins; a null key selects nothing. m_key is kept
// when no row matches, so a list that opens later can still show it through refreshList.
void DBLookupComboBox::showKey() {
    int index = -1;
    if (!m_key.isNull())
        for (size_t i = 0; i < m_keys.size(); ++i)
            if (m_keys[i].asString() == m_key.asString()) {
                index = int(i);
                break;
            }
    m_loading = true;
    setCurrentIndex(index);
    m_loading = false;
}

void DBLookupComboBox::setKeyValue(const db::Value& v) {
    m_key = v;
    showKey();
}

void DBLookupComboBox::fieldChanged() {
    // An unbound control keeps the key given to setKeyValue.
    if (!dataSource() && dataField().isEmpty()) return;
    db::Field* f = field();
    m_key = f ? f->value() : db::Value();
    showKey();
}

void DBLookupComboBox::userChose(int i) {
    if (i < 0 || size_t(i) >= m_keys.size()) return;
    if (m_ro) {
        showKey();
        return;
    }
    // A copy, because the write and the locate below may refresh the list, which empties m_keys.
    const db::Value key = m_keys[size_t(i)];
    if (dataSource() || !dataField().isEmpty()) {
        if (!beginEdit()) {
            beep();
            showKey();
            return;
        }
        writeField(
            field(), [&](db::Field& f) { f.setValue(key); }, false, this);
    }
    m_key = key;
    if (db::Query* q = listSource() ? listSource()->dataSet() : nullptr)
        guard([&] { q->locate(m_keyField.toStdString(), key); }, this);
    showKey();
    ComboBox::userChose(i);
}

// ---- DBDateEdit

DBDateEdit::DBDateEdit(QWidget* parent, const QString& name, Kind kind, bool withTime)
    : DateEdit(parent, name, kind, withTime) {
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_loading) setPending(true);
    });
    fieldChanged();
}

void DBDateEdit::fieldChanged() {
    setPending(false);
    db::Field* f = field();
    m_loading = true;
    setDate(f && !f->isNull() ? std::optional<double>(f->asDateTime()) : std::nullopt);
    m_loading = false;
}

void DBDateEdit::writePending() {
    if (!pending()) return;
    db::Field* f = field();
    if (f) {
        // Text that does not parse as a date, empty text included, clears the field.
        const std::optional<double> d = parse();
        if (d)
            f->setAsDateTime(*d);
        else
            f->clear();
    }
    setPending(false);
}

void DBDateEdit::commitPending() {
    writePending();
    // Fires even when nothing was pending, but not when writePending throws.
    fire(onDateChanged);
}

// ---- DBNumberEdit

DBNumberEdit::DBNumberEdit(QWidget* parent, const QString& name, Kind kind)
    : Edit(parent, name, kind) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_loading) setPending(true);
    });
    fieldChanged();
}

void DBNumberEdit::show(bool editText) {
    db::Field* f = field();
    m_loading = true;
    setText(f ? qs(editText ? f->text() : f->displayText()) : QString());
    m_loading = false;
}

void DBNumberEdit::fieldChanged() {
    setPending(false);
    show(hasFocus());
}

void DBNumberEdit::writePending() {
    if (!pending()) return;
    if (db::Field* f = field()) {
        const QString t = QLineEdit::text().trimmed();
        // A lone minus sign is an unfinished number and counts as empty, so the field becomes null
        // and not 0.
        if (t.isEmpty() || t == "-")
            f->clear();
        else
            f->setAsFloat(db::strToFloat(ss(t)));
    }
    setPending(false);
}

void DBNumberEdit::entered() {
    if (!pending()) show(true);
    selectAll();
}

void DBNumberEdit::exited() {
    if (!pending()) show(false);
}

void DBNumberEdit::keyPressEvent(QKeyEvent* e) {
    if (modifiesText(e) && !isReadOnly()) {
        const QString t = e->text();
        const QChar dec = decimalSeparator();
        // Backspace and Delete may carry a control character as text, which the digit test would
        // turn down, so they go to the other branch.
        if (!t.isEmpty() && e->key() != Qt::Key_Backspace && e->key() != Qt::Key_Delete) {
            QChar c = t[0];
            // Comma and point both stand for the decimal separator in use, so the point of the
            // numeric keypad works with either.
            if (c == ',' || c == '.') c = dec;
            if (!c.isDigit() && c != '-' && c != dec) {
                beep();
                return;
            }
            if (!beginEdit()) {
                beep();
                return;
            }
            if (c != t[0]) {
                // The key is replaced by one carrying the separator: with a comma as separator, a
                // typed "." reaches Edit as ",".
                QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(c));
                Edit::keyPressEvent(&changed);
                return;
            }
        } else if (!beginEdit()) {
            beep();
            return;
        }
    }
    Edit::keyPressEvent(e);
}

// ---- DBText, DBImage

DBText::DBText(QWidget* parent, const QString& name) : Label(parent, name) {
    setKind(Kind::DBText);
    fieldChanged();
}

void DBText::setDisplayFormat(const std::string& picture) {
    m_picture = picture;
    fieldChanged();
}

void DBText::fieldChanged() {
    db::Field* f = field();
    // The picture applies only to numeric fields holding a value; a null or a text field falls
    // back to its own display text.
    if (f && !m_picture.empty() && f->isNumeric() && !f->isNull())
        setCaption(qs(db::formatFloat(m_picture, f->asFloat())));
    else
        setCaption(f ? qs(f->displayText()) : QString());
}

DBImage::DBImage(QWidget* parent, const QString& name) : Image(parent, name) {
    setKind(Kind::DBImage);
}

// An empty blob or bytes in no format Qt can read give a null image, not an error.
QImage imageFromBlob(const db::Blob& bytes) {
    QImage img;
    if (!bytes.empty())
        img.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()));
    return img;
}

void DBImage::fieldChanged() {
    db::Field* f = field();
    setPicture(f && !f->isNull() ? imageFromBlob(f->asBlob()) : QImage());
}

}  // namespace zempo::ui
