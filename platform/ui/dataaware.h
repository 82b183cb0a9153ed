#pragma once
// The data side of data-aware controls: the binding to a data source and a field, kept in
// step with the data source's events. A bound control shows its field of the current record,
// puts the dataset into edit mode when the user starts typing (when the data source allows
// automatic editing), and writes its text into the field when it is left and before every
// post. A control whose dataset is inactive, whose field is missing or read-only, or whose
// own read-only flag is set refuses typing.
#include <QString>
#include <memory>

namespace zempo::db {
class DataSource;
class Field;
class Query;
}  // namespace zempo::db

namespace zempo::ui {

class DataBinding {
public:
    DataBinding();
    virtual ~DataBinding();
    DataBinding(const DataBinding&) = delete;
    DataBinding& operator=(const DataBinding&) = delete;

    db::DataSource* dataSource() const;
    void setDataSource(db::DataSource* s);
    QString dataField() const { return m_field; }
    void setDataField(const QString& name);
    // The bound field of the open dataset (nullptr when inactive or missing).
    db::Field* field() const;
    db::Query* dataSet() const;
    bool active() const;
    // The dataset is in edit or insert mode.
    bool editing() const;
    // The user may change the value: active, the field exists and is writable, and the
    // dataset is editing or can be put into edit mode.
    bool canModify() const;
    // Puts the dataset into edit mode (through the data source) when it is browsing; true
    // when it is editing afterwards. A failure goes to the guard.
    bool beginEdit();

    // Whether the control holds text not yet written into the field.
    bool pending() const { return m_pending; }
    void setPending(bool p) { m_pending = p; }

protected:
    // The field's value changed, the record moved or the dataset opened or closed.
    virtual void fieldChanged() = 0;
    // A post is about to run: write pending text (may throw, refusing the post).
    virtual void writePending() {}
    // The control's own read-only flag.
    virtual bool controlReadOnly() const { return false; }

private:
    class Link;
    friend class Link;
    std::unique_ptr<Link> m_link;
    QString m_field;
    bool m_pending = false;
    bool m_beginning = false;  // putting the dataset into edit mode for the user's typing
};

}  // namespace zempo::ui
