#pragma once
// The standard controls of the module's forms: labels, panels, group boxes, bevels, images,
// edits (plain, masked, with a button), memos, spin edits, check boxes, radio buttons and
// radio groups, combo and list boxes, buttons, progress bars and date edits. Each is a Qt
// widget with its control side (kind, handlers, uniform properties; see control.h) and takes
// its object name from the screen.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <optional>

#include "platform/ui/control.h"
#include "platform/ui/mask.h"

class QButtonGroup;
class QGridLayout;

namespace zempo::ui {

// Captions use '&' for the accelerator ("&Sair"); "&&" is a literal ampersand.
QString stripAccelerator(const QString& caption);

class Label : public QLabel, public Control {
    Q_OBJECT
public:
    explicit Label(QWidget* parent, const QString& name = {}, const QString& caption = {});
    QString caption() const override { return m_caption; }
    void setCaption(const QString& c) override;
    // The control the accelerator focuses.
    void setFocusControl(QWidget* w);
    void setFontColor(const QColor& c);
    void setBold(bool b);
    void setAutoSize(bool a);
    void setTextAlign(TextAlign a);

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void refresh();
    QString m_caption;
    bool m_autoSize = true;
};

enum class BevelStyle { None, Raised, Lowered };

class Panel : public QFrame, public Control {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent, const QString& name = {});
    QString caption() const override { return m_caption; }
    void setCaption(const QString& c) override;
    void setBevelOuter(BevelStyle b);
    void setFontColor(const QColor& c);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QString m_caption;
};

class GroupBox : public QGroupBox, public Control {
    Q_OBJECT
public:
    explicit GroupBox(QWidget* parent, const QString& name = {}, const QString& caption = {});
};

enum class BevelShape { Box, Frame, TopLine, BottomLine, LeftLine, RightLine };

class Bevel : public QFrame, public Control {
    Q_OBJECT
public:
    explicit Bevel(QWidget* parent, const QString& name = {}, BevelShape shape = BevelShape::Box);
    void setShape(BevelShape s);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    BevelShape m_shape;
};

class Image : public QLabel, public Control {
    Q_OBJECT
public:
    explicit Image(QWidget* parent, const QString& name = {});
    void setPicture(const QImage& img);
    QImage picture() const { return m_image; }
    // Bitmap, JPEG or PNG bytes; false when they are no picture (the image is cleared).
    bool loadFromData(const QByteArray& bytes);
    void setStretch(bool s);
    void setCenter(bool c);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QImage m_image;
    bool m_stretch = false;
    bool m_center = false;
};

// ---- edits

class Edit : public QLineEdit, public Control {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent, const QString& name = {}, Kind kind = Kind::Edit);
    bool readOnly() const override { return isReadOnly(); }
    void setReadOnly(bool r) override { QLineEdit::setReadOnly(r); }
    void setCharCase(CharCase c) { m_charCase = c; }
    CharCase charCase() const { return m_charCase; }
    // 0 for no limit.
    void setMaxLength(int n) { QLineEdit::setMaxLength(n > 0 ? n : 32767); }
    // A password character ('*'); QChar() shows the text.
    void setPasswordChar(QChar c) { setEchoMode(c.isNull() ? Normal : Password); }
    void setTextAlign(TextAlign a);
    int selStart() const;
    void setSelStart(int p);
    int selLength() const { return selectedText().size(); }
    void setSelLength(int n);
    void setFontColor(const QColor& c);
    void setBold(bool b);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    QString applyCase(const QString& t) const;

private:
    CharCase m_charCase = CharCase::Normal;
};

// After a click into a masked edit that holds nothing typed: the caret at the mask's first
// entry position, so that what is typed fills the mask from its start (a click elsewhere in
// an empty "  /  /    " would fill it from there).
void caretToEmptyMaskStart(QLineEdit& edit, const EditMask& mask);

class MaskEdit : public Edit {
    Q_OBJECT
public:
    explicit MaskEdit(QWidget* parent, const QString& name = {});
    // The mask in the module's notation (see mask.h); empty removes it.
    void setEditMask(const QString& mask);
    QString editMask() const { return m_mask; }
    // The text as stored (literals dropped when the mask says so); editText() as shown.
    QString value() const;
    QString editText() const { return displayText(); }

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    QString m_mask;
    EditMask m_parsed;
};

class ButtonEdit : public Edit {
    Q_OBJECT
public:
    explicit ButtonEdit(QWidget* parent, const QString& name = {});
    NotifyEvent onButtonClick;
    void clickButton();

private:
    QAction* m_button;
};

class Memo : public QPlainTextEdit, public Control {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent, const QString& name = {}, Kind kind = Kind::Memo);
    QString text() const { return toPlainText(); }
    void setText(const QString& t);
    QStringList lines() const;
    void setLines(const QStringList& l);
    void addLine(const QString& l);
    bool readOnly() const override { return isReadOnly(); }
    void setReadOnly(bool r) override { QPlainTextEdit::setReadOnly(r); }
    void setMaxLength(int n);  // 0 for no limit
    int maxLength() const { return m_maxLength; }
    void setWordWrap(bool w);
    void setCharCase(CharCase c) { m_charCase = c; }
    int selStart() const;
    void setSelStart(int p);
    void selectAll() { QPlainTextEdit::selectAll(); }

protected:
    void enforceMaxLength();
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* e) override;
    // With the focus the memo shows the focus mark (focusmark.h).
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool m_loading = false;

private:
    int m_maxLength = 0;
    CharCase m_charCase = CharCase::Normal;
};

class SpinEdit : public QSpinBox, public Control {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent, const QString& name = {});
    // Both bounds 0: no bounds.
    void setRange(int minValue, int maxValue);
    bool readOnly() const override { return isReadOnly(); }
    void setReadOnly(bool r) override { QSpinBox::setReadOnly(r); }
};

class CheckBox : public QCheckBox, public Control {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent, const QString& name = {}, const QString& caption = {},
                      Kind kind = Kind::CheckBox);
    // onClick runs whenever the state changes, by the user or by code.
    bool readOnly() const override { return m_ro; }
    void setReadOnly(bool r) override { m_ro = r; }

protected:
    void nextCheckState() override;
    bool m_ro = false;
};

class RadioButton : public QRadioButton, public Control {
    Q_OBJECT
public:
    explicit RadioButton(QWidget* parent, const QString& name = {}, const QString& caption = {});
    // onClick runs when the button becomes checked.
};

// A group of radio buttons with one selected item (itemIndex -1: none). onClick and onChange
// run when the selected item changes, by the user or by code.
class RadioGroup : public QGroupBox, public Control {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent, const QString& name = {}, const QString& caption = {},
                        Kind kind = Kind::RadioGroup);
    void setItems(const QStringList& items);
    QStringList items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    int itemIndex() const { return m_index; }
    virtual void setItemIndex(int i);
    void setColumns(int c);
    int columns() const { return m_columns; }
    // Enabling of one item.
    void setItemEnabled(int i, bool e);
    bool itemEnabled(int i) const;
    QRadioButton* button(int i) const;
    bool readOnly() const override { return m_ro; }
    void setReadOnly(bool r) override { m_ro = r; }

protected:
    // A user's click on an item (returns false to refuse it).
    virtual bool userSelects(int i);
    void applyIndex(int i, bool notify);
    void rebuild();

    QStringList m_items;
    std::vector<QRadioButton*> m_buttons;
    QButtonGroup* m_group;
    QGridLayout* m_grid;
    int m_index = -1;
    int m_columns = 1;
    bool m_ro = false;
    bool m_applying = false;
};

enum class ComboStyle { DropDown, DropDownList };

class ComboBox : public QComboBox, public Control {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent, const QString& name = {}, Kind kind = Kind::ComboBox);
    void setStyle(ComboStyle s);
    ComboStyle style() const { return m_style; }
    virtual void setItems(const QStringList& items);
    QStringList items() const;
    int itemIndex() const { return currentIndex(); }
    void setItemIndex(int i) { setCurrentIndex(i); }
    QString text() const;
    void setText(const QString& t);
    void setSorted(bool s);
    void setCharCase(CharCase c) { m_charCase = c; }
    bool readOnly() const override { return m_ro; }
    void setReadOnly(bool r) override;
    // onChange: the user chose an item or typed. onCloseUp: the list closed.
    NotifyEvent onSelect, onCloseUp, onDropDown;

    void showPopup() override;
    void hidePopup() override;

protected:
    // The user chose item i (from the list or by the keyboard).
    virtual void userChose(int i);
    void closeUpDone();
    bool m_closeUpPending = false;
    ComboStyle m_style = ComboStyle::DropDown;
    CharCase m_charCase = CharCase::Normal;
    bool m_sorted = false;
    bool m_ro = false;
};

class ListBox : public QListWidget, public Control {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent, const QString& name = {});
    void setItems(const QStringList& items);
    QStringList items() const;
    int itemIndex() const { return currentRow(); }
    void setItemIndex(int i) { setCurrentRow(i); }
    void setMultiSelect(bool m);
    bool selected(int i) const;
    void setSelected(int i, bool s);
    void setSorted(bool s) { setSortingEnabled(s); }
};

class Button : public QPushButton, public Control {
    Q_OBJECT
public:
    explicit Button(QWidget* parent, const QString& name = {}, const QString& caption = {});
    // The form's modal result this button sets when clicked (mrNone: none).
    void setModalResult(int r) { m_modalResult = r; }
    int modalResult() const { return m_modalResult; }
    // Runs the click (sets the form's modal result, runs onClick), as the screen's code does.
    void click();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int m_modalResult = 0;
    bool m_refused = false;
};

class ProgressBar : public QProgressBar, public Control {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent, const QString& name = {});
    int position() const { return value(); }
    void setPosition(int p) { setValue(p); }
};

// A date (or date and time) edit: "dd/mm/yyyy" typed into a fixed pattern, empty as
// "  /  /    ", with a calendar button. The value is a day number, or none when empty. A text
// that is no date fails when the edit is left (the focus stays). The focus by the keyboard or
// by code selects the whole date, as it selects an edit's text (what is typed replaces it); a
// click into an empty date puts the caret at its start.
class DateEdit : public QLineEdit, public Control {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent, const QString& name = {}, Kind kind = Kind::DateEdit,
                      bool withTime = false);
    bool withTime() const { return m_withTime; }
    void setWithTime(bool t);
    std::optional<double> date() const;
    bool isEmpty() const { return !date().has_value(); }
    void setDate(std::optional<double> days);
    void clear();
    // The text as shown ("  /  /    " when empty).
    QString text() const { return displayText(); }
    bool readOnly() const override { return isReadOnly(); }
    void setReadOnly(bool r) override;
    void commitPending() override;
    NotifyEvent onDateChanged;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    virtual bool beginTyping() { return true; }
    void openCalendar();
    // Parses the text; throws db::ConvertError when it is no date.
    std::optional<double> parse() const;

    bool m_withTime;
    EditMask m_mask;
    QAction* m_calendar;
};

}  // namespace zempo::ui
