#pragma once
// Data-aware controls: each is the plain control plus a binding to a data source and a field
// (see dataaware.h). They show the field of the current record, start editing when the user
// changes them, and write the field when they are left, before every post, or (check boxes,
// radio groups, combo choices) at once.
#include <string>

#include "platform/db/value.h"
#include "platform/ui/dataaware.h"
#include "platform/ui/widgets.h"

namespace zempo::db {
class DataLink;
}

namespace zempo::ui {

// Keys that change an edit's text (typing, deleting, cutting, pasting).
bool modifiesText(const QKeyEvent* e);

class DBEdit : public Edit, public DataBinding {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent, const QString& name = {});
    void commitPending() override { writePending(); }
    void entered() override;
    void exited() override;

protected:
    void fieldChanged() override;
    void writePending() override;
    bool controlReadOnly() const override { return isReadOnly(); }
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void show(bool editText);
    EditMask m_mask;
    bool m_loading = false;
};

class DBMemo : public Memo, public DataBinding {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent, const QString& name = {}, Kind kind = Kind::DBMemo);
    void commitPending() override { writePending(); }

protected:
    void fieldChanged() override;
    void writePending() override;
    bool controlReadOnly() const override { return isReadOnly(); }
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
};

class DBCheckBox : public CheckBox, public DataBinding {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent, const QString& name = {}, const QString& caption = {},
                        Kind kind = Kind::DBCheckBox);
    // The field's texts for checked and unchecked ("True"/"False" unless set).
    void setValues(const QString& checked, const QString& unchecked);
    QString valueChecked() const { return m_checked; }
    QString valueUnchecked() const { return m_unchecked; }
    // Post the record as soon as the box changes.
    void setImmediatePost(bool p) { m_immediatePost = p; }

protected:
    void fieldChanged() override;
    bool controlReadOnly() const override { return m_ro; }
    void nextCheckState() override;

private:
    QString m_checked = "True";
    QString m_unchecked = "False";
    bool m_immediatePost = false;
    bool m_loading = false;
};

// Items carry values (the captions when no values are given); the selected item follows the
// field (-1 when the value matches no item). A user's choice puts the dataset into edit mode
// and writes the value at once; an item selected by code writes it when the dataset is
// editing. onChange also runs when the field's value changes.
class DBRadioGroup : public RadioGroup, public DataBinding {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent, const QString& name = {}, const QString& caption = {},
                          Kind kind = Kind::DBRadioGroup);
    void setValues(const QStringList& values);
    QStringList values() const { return m_values; }
    // The value of the selected item ("" when none).
    QString value() const;
    void setItemIndex(int i) override;
    void setImmediatePost(bool p) { m_immediatePost = p; }

protected:
    void fieldChanged() override;
    bool controlReadOnly() const override { return m_ro; }
    bool userSelects(int i) override;

private:
    QString valueOf(int i) const;
    void write(int i);
    QStringList m_values;
    QString m_value;
    bool m_immediatePost = false;
};

// The field holds the chosen item's caption exactly (trailing blanks and tabs included).
class DBComboBox : public ComboBox, public DataBinding {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent, const QString& name = {});
    void commitPending() override { writePending(); }
    void setItems(const QStringList& items) override;

protected:
    void fieldChanged() override;
    void writePending() override;
    bool controlReadOnly() const override { return m_ro; }
    void userChose(int i) override;

private:
    bool m_loading = false;
};

// Shows the list field of the list dataset's row whose key field equals the bound field (or
// keyValue when unbound). A choice writes the key into the bound field and moves the list
// dataset to the chosen row.
class DBLookupComboBox : public ComboBox, public DataBinding {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent, const QString& name = {});
    ~DBLookupComboBox() override;
    void setListSource(db::DataSource* s);
    // The list's data source; nullptr once it is gone.
    db::DataSource* listSource() const;
    void setKeyField(const QString& f);
    void setListField(const QString& f);
    db::Value keyValue() const { return m_key; }
    void setKeyValue(const db::Value& v);
    // Rebuilds the list from the list dataset (runs by itself on its changes).
    void refreshList();

protected:
    void fieldChanged() override;
    bool controlReadOnly() const override { return m_ro; }
    void userChose(int i) override;

private:
    void showKey();
    std::unique_ptr<db::DataLink> m_listLink;
    QString m_keyField, m_listField;
    std::vector<db::Value> m_keys;
    db::Value m_key;
    bool m_loading = false;
};

class DBDateEdit : public DateEdit, public DataBinding {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget* parent, const QString& name = {}, Kind kind = Kind::DBDateEdit,
                        bool withTime = false);
    void commitPending() override;

protected:
    void fieldChanged() override;
    void writePending() override;
    bool controlReadOnly() const override { return isReadOnly(); }
    bool beginTyping() override { return beginEdit(); }

private:
    bool m_loading = false;
};

// A number bound to a field: the plain number while focused, the field's display text (its
// display format) otherwise; digits, a sign and the decimal separator ("," or ".") only.
class DBNumberEdit : public Edit, public DataBinding {
    Q_OBJECT
public:
    explicit DBNumberEdit(QWidget* parent, const QString& name = {},
                          Kind kind = Kind::LibDBCalcEdit);
    void commitPending() override { writePending(); }
    void entered() override;
    void exited() override;

protected:
    void fieldChanged() override;
    void writePending() override;
    bool controlReadOnly() const override { return isReadOnly(); }
    void keyPressEvent(QKeyEvent* e) override;

private:
    void show(bool editText);
    bool m_loading = false;
};

class DBText : public Label, public DataBinding {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent, const QString& name = {});
    // A picture of its own for a number (empty: the field's display text), where one field
    // reads differently beside other figures than in its list.
    void setDisplayFormat(const std::string& picture);

protected:
    void fieldChanged() override;

private:
    std::string m_picture;
};

class DBImage : public Image, public DataBinding {
    Q_OBJECT
public:
    explicit DBImage(QWidget* parent, const QString& name = {});

protected:
    void fieldChanged() override;
};

// A picture from a BLOB's bytes (bitmap, JPEG, PNG); a null image when they are none.
QImage imageFromBlob(const db::Blob& bytes);

}  // namespace zempo::ui
