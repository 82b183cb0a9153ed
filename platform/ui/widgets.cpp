/*
 * Wraps Qt widgets as controls that share one set of events and properties. The classes derive
 * from a Qt widget and from Control, and their constructors turn Qt signals into handlers such as
 * onClick and onChange through fire(). Typed keys pass the keyPressEvent overrides first, which
 * may change their case or refuse them before Qt sees them. Memo and ComboBox also hold flags, so
 * that a handler runs once the text or the choice is settled.
 */
#include "platform/ui/widgets.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTextBlock>

#include "platform/db/datetime.h"
#include "platform/ui/align.h"
#include "platform/ui/application.h"
#include "platform/ui/colors.h"
#include "platform/ui/fit.h"
#include "platform/ui/focusmark.h"
#include "platform/ui/form.h"
#include "platform/ui/format.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/lockwait.h"
#include "platform/ui/messages.h"

namespace zempo::ui {

// A single & is dropped and a doubled one becomes a plain &: "R&&D &List" gives "R&D List". A lone
// & at the end disappears too.
QString stripAccelerator(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

namespace {
void setFontBold(QWidget* w, bool b) {
    QFont f = w->font();
    f.setBold(b);
    w->setFont(f);
}
void setTextColor(QWidget* w, const QColor& c, QPalette::ColorRole role) {
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}
}  // namespace

// ---- Label

Label::Label(QWidget* parent, const QString& name, const QString& caption)
    : QLabel(parent), Control(this, Kind::Label) {
    setObjectName(name);
    // Plain text keeps a caption that looks like markup from being rendered as such.
    setTextFormat(Qt::PlainText);
    setCaption(caption);
}

void Label::setCaption(const QString& c) {
    m_caption = c;
    refresh();
    fitChangedCaption(this);
}

void Label::setFocusControl(QWidget* w) {
    setBuddy(w);
    refresh();
}

// QLabel reads & as an accelerator mark only when it has a buddy and would otherwise draw it. So
// "&Name" is passed on whole with a buddy and as "Name" without one, always from m_caption, which
// keeps the marks. Whatever changes the buddy or the text's width has to come back here, as
// setFocusControl and setBold do.
void Label::refresh() {
    setText(buddy() ? m_caption : stripAccelerator(m_caption));
    if (m_autoSize) adjustSize();
}

void Label::setFontColor(const QColor& c) {
    setTextColor(this, c, QPalette::WindowText);
}
void Label::setBold(bool b) {
    setFontBold(this, b);
    refresh();
}
void Label::setAutoSize(bool a) {
    m_autoSize = a;
    refresh();
}
void Label::setTextAlign(TextAlign a) {
    setAlignment(qtAlign(a));
}

void Label::mouseDoubleClickEvent(QMouseEvent* e) {
    fire(onDblClick);
    QLabel::mouseDoubleClickEvent(e);
}
void Label::mouseReleaseEvent(QMouseEvent* e) {
    // A press that is dragged off the label and released outside it is no click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) fire(onClick);
    QLabel::mouseReleaseEvent(e);
}

// ---- Panel

Panel::Panel(QWidget* parent, const QString& name) : QFrame(parent), Control(this, Kind::Panel) {
    setObjectName(name);
    setBevelOuter(BevelStyle::Raised);
}

void Panel::setCaption(const QString& c) {
    m_caption = c;
    update();
}

void Panel::setBevelOuter(BevelStyle b) {
    switch (b) {
        case BevelStyle::None:
            setFrameStyle(QFrame::NoFrame);
            break;
        case BevelStyle::Raised:
            setFrameStyle(QFrame::Panel | QFrame::Raised);
            break;
        case BevelStyle::Lowered:
            setFrameStyle(QFrame::Panel | QFrame::Sunken);
            break;
    }
    setLineWidth(1);
}

void Panel::setFontColor(const QColor& c) {
    setTextColor(this, c, QPalette::WindowText);
}

void Panel::paintEvent(QPaintEvent* e) {
    // The frame is drawn first and the caption on top of it, centred in the area inside the frame.
    QFrame::paintEvent(e);
    if (m_caption.isEmpty()) return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), Qt::AlignCenter, stripAccelerator(m_caption));
}

void Panel::mouseDoubleClickEvent(QMouseEvent* e) {
    fire(onDblClick);
    QFrame::mouseDoubleClickEvent(e);
}

// ---- GroupBox

GroupBox::GroupBox(QWidget* parent, const QString& name, const QString& caption)
    : QGroupBox(caption, parent), Control(this, Kind::GroupBox) {
    setObjectName(name);
}

// ---- Bevel

Bevel::Bevel(QWidget* parent, const QString& name, BevelShape shape)
    : QFrame(parent), Control(this, Kind::Bevel), m_shape(shape) {
    setObjectName(name);
    // Clicks go to whatever lies under the bevel, so one drawn around or over controls does not
    // block them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::setShape(BevelShape s) {
    m_shape = s;
    update();
}

// A groove is a dark line with a light one right after it, below or to the right. The bottom and
// right shapes start one pixel early to leave room for the light line: in a height of 10, bottom()
// is 9, so dark is drawn at 8 and light at 9.
void Bevel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor dark = colors::buttonShadow();
    const QColor light = Qt::white;
    const QRect r = rect();
    auto hline = [&](int y) {
        p.setPen(dark);
        p.drawLine(r.left(), y, r.right(), y);
        p.setPen(light);
        p.drawLine(r.left(), y + 1, r.right(), y + 1);
    };
    auto vline = [&](int x) {
        p.setPen(dark);
        p.drawLine(x, r.top(), x, r.bottom());
        p.setPen(light);
        p.drawLine(x + 1, r.top(), x + 1, r.bottom());
    };
    switch (m_shape) {
        case BevelShape::TopLine:
            hline(r.top());
            break;
        case BevelShape::BottomLine:
            hline(r.bottom() - 1);
            break;
        case BevelShape::LeftLine:
            vline(r.left());
            break;
        case BevelShape::RightLine:
            vline(r.right() - 1);
            break;
        case BevelShape::Box:
        case BevelShape::Frame:
            p.setPen(dark);
            // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
            // height. For 10 by 10 the dark frame is reduced to 8 and covers 0 to 8; the light
            // one, shifted by one, covers 1 to 9, so both stay inside the widget.
            p.drawRect(r.adjusted(0, 0, -2, -2));
            p.setPen(light);
            p.drawRect(r.adjusted(1, 1, -1, -1));
            break;
    }
}

// ---- Image

Image::Image(QWidget* parent, const QString& name) : QLabel(parent), Control(this, Kind::Image) {
    setObjectName(name);
}

void Image::setPicture(const QImage& img) {
    m_image = img;
    update();
}

bool Image::loadFromData(const QByteArray& bytes) {
    QImage img;
    // Empty or undecodable bytes clear the picture and return false, so an earlier picture never
    // stays on show for data that failed.
    const bool ok = !bytes.isEmpty() && img.loadFromData(bytes);
    setPicture(ok ? img : QImage());
    return ok;
}

void Image::setStretch(bool s) {
    m_stretch = s;
    update();
}
void Image::setCenter(bool c) {
    m_center = c;
    update();
}

// Stretching wins over centring and fills the whole area without keeping the proportions. A
// centred picture larger than the control gets a negative offset and is cropped evenly: 140 pixels
// in a width of 100 start at -20.
void Image::paintEvent(QPaintEvent*) {
    if (m_image.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_stretch) {
        p.drawImage(rect(), m_image);
    } else if (m_center) {
        p.drawImage(QPoint((width() - m_image.width()) / 2, (height() - m_image.height()) / 2),
                    m_image);
    } else {
        p.drawImage(QPoint(0, 0), m_image);
    }
}

void Image::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) fire(onClick);
    QLabel::mouseReleaseEvent(e);
}
void Image::mouseDoubleClickEvent(QMouseEvent* e) {
    fire(onDblClick);
    QLabel::mouseDoubleClickEvent(e);
}

// ---- Edit

Edit::Edit(QWidget* parent, const QString& name, Kind kind)
    : QLineEdit(parent), Control(this, kind) {
    setObjectName(name);
    // textChanged also comes for texts set by code, so onChange runs for those as well as for
    // typing.
    connect(this, &QLineEdit::textChanged, this, [this] { fire(onChange); });
}

void Edit::setTextAlign(TextAlign a) {
    setAlignment(qtAlign(a));
}
// Without a selection selectionStart() gives -1, so the caret position stands in for it.
int Edit::selStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}
void Edit::setSelStart(int p) {
    setCursorPosition(p);
}
// The selection begins at selStart(), so the start has to be set first: setSelStart(3) and then
// setSelLength(4) select the characters 3 to 6.
void Edit::setSelLength(int n) {
    setSelection(selStart(), n);
}
void Edit::setFontColor(const QColor& c) {
    setTextColor(this, c, QPalette::Text);
}
void Edit::setBold(bool b) {
    setFontBold(this, b);
}

QString Edit::applyCase(const QString& t) const {
    switch (m_charCase) {
        case CharCase::Upper:
            return t.toUpper();
        case CharCase::Lower:
            return t.toLower();
        case CharCase::Normal:
            return t;
    }
    return t;
}

void Edit::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    // The key is replaced by a copy that carries the converted text, so the line edit inserts it
    // as if typed that way, at the caret and over a selection. Ctrl and Alt combinations pass
    // unchanged and keep working as shortcuts.
    if (m_charCase != CharCase::Normal && !t.isEmpty() && applyCase(t) != t &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QKeyEvent changed(e->type(), e->key(), e->modifiers(), applyCase(t));
        QLineEdit::keyPressEvent(&changed);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void Edit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // Focus set by code selects the whole text, as focus by Tab does.
    if (e->reason() == Qt::OtherFocusReason) selectAll();
}

void Edit::mouseDoubleClickEvent(QMouseEvent* e) {
    QLineEdit::mouseDoubleClickEvent(e);
    fire(onDblClick);
}

// ---- MaskEdit

void caretToEmptyMaskStart(QLineEdit& edit, const EditMask& mask) {
    // The caret moves only in a mask with nothing entered and nothing selected. Once something is
    // entered, the place the user clicked is respected.
    if (mask.qtMask.isEmpty() || edit.hasSelectedText() || !maskEmpty(mask, edit.displayText()))
        return;
    edit.setCursorPosition(firstEntryPosition(mask));
}

MaskEdit::MaskEdit(QWidget* parent, const QString& name) : Edit(parent, name, Kind::MaskEdit) {}

void MaskEdit::setEditMask(const QString& mask) {
    m_mask = mask;
    m_parsed = parseEditMask(mask);
    setInputMask(m_parsed.qtMask);
}

void MaskEdit::mousePressEvent(QMouseEvent* e) {
    // The base class puts the caret where the click fell, so the correction has to come after it.
    Edit::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) caretToEmptyMaskStart(*this, m_parsed);
}

// With a mask the value is worked out from displayText(), which still holds the separators and
// blanks at their positions; text() leaves the blanks out.
QString MaskEdit::value() const {
    return m_mask.isEmpty() ? QLineEdit::text() : maskedValue(m_parsed, displayText());
}

// ---- ButtonEdit

ButtonEdit::ButtonEdit(QWidget* parent, const QString& name)
    : Edit(parent, name, Kind::ButtonEdit) {
    m_button = addAction(icons::ellipsis(), QLineEdit::TrailingPosition);
    connect(m_button, &QAction::triggered, this, [this] { clickButton(); });
}

void ButtonEdit::clickButton() {
    if (onButtonClick) guard([&] { onButtonClick(this); }, this);
}

// ---- Memo

Memo::Memo(QWidget* parent, const QString& name, Kind kind)
    : QPlainTextEdit(parent), Control(this, kind) {
    setObjectName(name);
    // Tab moves on to the next control instead of entering a tab character.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // The text is cut to its limit before onChange runs, so the handler never reads the
        // overlong text. While setText is loading, onChange is held back, because setText fires it
        // itself.
        enforceMaxLength();
        if (!m_loading) fire(onChange);
    });
}

// m_loading silences the signals of the replacement, and the single onChange follows at the end.
// It runs even when the new text equals the old one.
void Memo::setText(const QString& t) {
    m_loading = true;
    setPlainText(normalizeLineBreaks(t));
    m_loading = false;
    fire(onChange);
}

QStringList Memo::lines() const {
    const QString t = toPlainText();
    // Splitting an empty text would give one empty line, so an empty memo is handled apart and has
    // none. A text that ends in a line break does count an empty last line.
    return t.isEmpty() ? QStringList() : t.split('\n');
}

void Memo::setLines(const QStringList& l) {
    setText(l.join('\n'));
}
void Memo::addLine(const QString& l) {
    appendPlainText(l);
}

void Memo::setMaxLength(int n) {
    // Zero or a negative number means no limit. A text already in the memo is cut to the new limit
    // at once.
    m_maxLength = n > 0 ? n : 0;
    enforceMaxLength();
}

void Memo::setWordWrap(bool w) {
    setLineWrapMode(w ? WidgetWidth : NoWrap);
}

int Memo::selStart() const {
    return textCursor().selectionStart();
}

void Memo::setSelStart(int p) {
    QTextCursor c = textCursor();
    // QTextCursor does not move to a position outside the text, so the value is brought into 0 to
    // the text's size first.
    c.setPosition(qBound(0, p, toPlainText().size()));
    setTextCursor(c);
}

// Keeps the first m_maxLength characters. setPlainText sends the caret to the start, so its
// position is saved and put back within the limit: with a limit of 5, "abcdefg" and the caret at 7
// become "abcde" with the caret at 5. The blocked signals keep the cut from calling this method
// again through textChanged. m_loading returns to its earlier value, since setText may have set it
// already.
void Memo::enforceMaxLength() {
    if (m_maxLength <= 0) return;
    const QString t = toPlainText();
    if (t.size() <= m_maxLength) return;
    const int pos = textCursor().position();
    const bool was = m_loading;
    m_loading = true;
    QSignalBlocker block(this);
    setPlainText(t.left(m_maxLength));
    setSelStart(qMin(pos, m_maxLength));
    m_loading = was;
}

void Memo::insertFromMimeData(const QMimeData* source) {
    QPlainTextEdit::insertFromMimeData(source);
    enforceMaxLength();
}

void Memo::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    // A printable character is refused with a beep when the memo is full. With a selection it is
    // let through, as it replaces text. Characters below 0x20, such as that of Enter, pass too; a
    // line break that exceeds the limit is then cut by enforceMaxLength through textChanged.
    if (m_maxLength > 0 && !t.isEmpty() && t[0].unicode() >= 0x20 && !textCursor().hasSelection() &&
        toPlainText().size() >= m_maxLength) {
        beep();
        return;
    }
    if (m_charCase != CharCase::Normal && !t.isEmpty()) {
        const QString c = m_charCase == CharCase::Upper ? t.toUpper() : t.toLower();
        if (c != t) {
            // As in Edit, a copy of the key with the converted text takes its place, so that Qt
            // inserts it in the normal way.
            QKeyEvent changed(e->type(), e->key(), e->modifiers(), c);
            QPlainTextEdit::keyPressEvent(&changed);
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(e);
}

void Memo::paintEvent(QPaintEvent* e) {
    QPlainTextEdit::paintEvent(e);
    // Drawn after the text so that it lies on top. It depends on the focus, which is why both
    // focus handlers repaint the viewport.
    if (hasFocus()) paintFocusMark(*viewport());
}

void Memo::focusInEvent(QFocusEvent* e) {
    QPlainTextEdit::focusInEvent(e);
    viewport()->update();
}

void Memo::focusOutEvent(QFocusEvent* e) {
    QPlainTextEdit::focusOutEvent(e);
    viewport()->update();
}

// ---- SpinEdit

SpinEdit::SpinEdit(QWidget* parent, const QString& name)
    : QSpinBox(parent), Control(this, Kind::SpinEdit) {
    setObjectName(name);
    setRange(0, 0);
    connect(this, &QSpinBox::valueChanged, this, [this] { fire(onChange); });
}

// A range of 0 to 0 means no limits and opens the whole int range. The constructor relies on this
// to replace the default range of QSpinBox.
void SpinEdit::setRange(int minValue, int maxValue) {
    if (minValue == 0 && maxValue == 0)
        QSpinBox::setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    else
        QSpinBox::setRange(minValue, maxValue);
}

// ---- CheckBox

CheckBox::CheckBox(QWidget* parent, const QString& name, const QString& caption, Kind kind)
    : QCheckBox(caption, parent), Control(this, kind) {
    setObjectName(name);
    // The signal comes for each change of state, by the user or by code, so both handlers run in
    // either case, onClick first.
    connect(this, &QCheckBox::stateChanged, this, [this] {
        fire(onClick);
        fire(onChange);
    });
}

void CheckBox::nextCheckState() {
    // Qt asks for the next state when the box is clicked. Stopping here makes it read-only without
    // greying it, while setChecked from code still works.
    if (m_ro) return;
    QCheckBox::nextCheckState();
}

// ---- RadioButton

RadioButton::RadioButton(QWidget* parent, const QString& name, const QString& caption)
    : QRadioButton(caption, parent), Control(this, Kind::RadioButton) {
    setObjectName(name);
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        // toggled comes for the button switched on and for the one switched off. onClick runs only
        // for the first, onChange for both.
        if (on) fire(onClick);
        fire(onChange);
    });
}

// ---- RadioGroup

RadioGroup::RadioGroup(QWidget* parent, const QString& name, const QString& caption, Kind kind)
    : QGroupBox(caption, parent), Control(this, kind) {
    setObjectName(name);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    m_grid = new QGridLayout(this);
    // The items share the group's height evenly, as the screens drew them: no margins above
    // and below them, so that a group drawn for its items holds them at their own height.
    m_grid->setContentsMargins(8, 0, 8, 0);
    m_grid->setVerticalSpacing(0);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (m_applying) return;
        // Qt has already checked the clicked button by now. When the choice is refused, the
        // buttons are set back to m_index without firing any handler.
        if (!userSelects(id)) applyIndex(m_index, false);
    });
}

void RadioGroup::setItems(const QStringList& items) {
    m_items = items;
    rebuild();
    if (m_index >= count()) applyIndex(-1, true);
}

void RadioGroup::setColumns(int c) {
    // rebuild() divides by the number of columns, so it is never less than 1.
    m_columns = qMax(1, c);
    rebuild();
}

// Makes the buttons anew for the current items and columns. Enabled states are carried over by
// position, not by text, and items beyond the old count start enabled.
void RadioGroup::rebuild() {
    std::vector<bool> enabled;
    for (QRadioButton* b : m_buttons) enabled.push_back(b->isEnabled());
    for (QRadioButton* b : m_buttons) {
        m_group->removeButton(b);
        delete b;
    }
    m_buttons.clear();
    const int n = count();
    // Rounded up, because the items run down each column before the next begins. Five items in 2
    // columns give (5 + 2 - 1) / 2 = 3 rows, so item 4 lands in row 4 % 3 = 1 of column 4 / 3 = 1.
    const int rows = (n + m_columns - 1) / m_columns;
    for (int i = 0; i < n; ++i) {
        auto* b = new QRadioButton(stripAccelerator(m_items[i]), this);
        b->setFocusPolicy(Qt::TabFocus);
        // The button's id is its item index, which idClicked hands to userSelects.
        m_group->addButton(b, i);
        m_grid->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
        if (size_t(i) < enabled.size()) b->setEnabled(enabled[size_t(i)]);
        m_buttons.push_back(b);
    }
    applyIndex(m_index < n ? m_index : -1, false);
}

void RadioGroup::setItemIndex(int i) {
    // An index outside the list selects nothing, as -1 does.
    applyIndex(i < -1 || i >= count() ? -1 : i, true);
}

bool RadioGroup::userSelects(int i) {
    if (m_ro) return false;
    applyIndex(i, true);
    return true;
}

// Brings m_index and the buttons into line. An exclusive group does not let its checked button be
// unchecked, so exclusiveness is lifted meanwhile; otherwise -1 could not clear the selection. The
// handlers run last, when index and buttons agree, and only if the index really changed.
void RadioGroup::applyIndex(int i, bool notify) {
    const bool changed = i != m_index;
    m_index = i;
    m_applying = true;
    m_group->setExclusive(false);
    for (int k = 0; k < int(m_buttons.size()); ++k) m_buttons[size_t(k)]->setChecked(k == i);
    m_group->setExclusive(true);
    m_applying = false;
    if (notify && changed) {
        fire(onClick);
        fire(onChange);
    }
}

void RadioGroup::setItemEnabled(int i, bool e) {
    if (QRadioButton* b = button(i)) {
        b->setEnabled(e);
        b->update();
    }
}

bool RadioGroup::itemEnabled(int i) const {
    QRadioButton* b = button(i);
    return b && b->isEnabled();
}

QRadioButton* RadioGroup::button(int i) const {
    return i >= 0 && i < int(m_buttons.size()) ? m_buttons[size_t(i)] : nullptr;
}

// ---- ComboBox

ComboBox::ComboBox(QWidget* parent, const QString& name, Kind kind)
    : QComboBox(parent), Control(this, kind) {
    setObjectName(name);
    setStyle(ComboStyle::DropDown);
    // Pressing Enter on a typed text does not add it to the list.
    setInsertPolicy(QComboBox::NoInsert);
    // activated comes only for a choice by the user, even of the item already current. The
    // close-up handler follows it directly, so it finds the choice applied.
    connect(this, &QComboBox::activated, this, [this](int i) {
        userChose(i);
        closeUpDone();
    });
}

void ComboBox::userChose(int) {
    fire(onSelect);
    fire(onChange);
}

// Two paths lead here when a list closes: the choice itself and the later call queued by
// hidePopup. The first to arrive clears the flag, so onCloseUp runs once for each closing.
void ComboBox::closeUpDone() {
    if (!m_closeUpPending) return;
    m_closeUpPending = false;
    fire(onCloseUp);
}

void ComboBox::setStyle(ComboStyle s) {
    m_style = s;
    setEditable(s == ComboStyle::DropDown);
    if (QLineEdit* le = lineEdit()) {
        // The line edit exists only while the combo is editable, so one created by setEditable has
        // to be given the read-only state here.
        le->setReadOnly(m_ro);
        connect(le, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (m_charCase != CharCase::Normal) {
                const QString c = m_charCase == CharCase::Upper ? t.toUpper() : t.toLower();
                if (c != t) {
                    // setText moves the caret to the end, so a letter typed in the middle would
                    // throw it there; the position is put back. setText sends no textEdited, so
                    // this handler does not call itself.
                    const int pos = lineEdit()->cursorPosition();
                    lineEdit()->setText(c);
                    lineEdit()->setCursorPosition(pos);
                }
            }
            fire(onChange);
        });
    }
}

void ComboBox::setItems(const QStringList& items) {
    // clear() also drops the current text, and filling an empty list that is not editable selects
    // its first item. Setting the kept text again undoes both. If it is missing from the new list,
    // an editable combo still shows it and another one ends with nothing selected.
    const QString keep = text();
    clear();
    QStringList list = items;
    if (m_sorted) list.sort(Qt::CaseInsensitive);
    addItems(list);
    setText(keep);
}

QStringList ComboBox::items() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << itemText(i);
    return out;
}

QString ComboBox::text() const {
    if (isEditable()) return currentText();
    return currentIndex() >= 0 ? itemText(currentIndex()) : QString();
}

void ComboBox::setText(const QString& t) {
    const int i = findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (isEditable()) {
        if (i >= 0)
            setCurrentIndex(i);
        else {
            // Dropping the index also empties the edit field, so the text is written after it. The
            // search above minds case: "abc" does not select an item "ABC".
            setCurrentIndex(-1);
            setEditText(t);
        }
    } else {
        setCurrentIndex(i);
    }
}

void ComboBox::setSorted(bool s) {
    m_sorted = s;
    // Reading the items and setting them again sorts the list in place. Switching sorting off
    // keeps the present order.
    if (s) setItems(items());
}

void ComboBox::setReadOnly(bool r) {
    m_ro = r;
    if (QLineEdit* le = lineEdit()) le->setReadOnly(r);
}

void ComboBox::showPopup() {
    if (m_ro) return;
    // Runs before the list opens, so the handler can still fill it. A read-only combo does not
    // open and does not call the handler.
    fire(onDropDown);
    QComboBox::showPopup();
}

void ComboBox::hidePopup() {
    QComboBox::hidePopup();
    // The close-up handler sees the chosen item: it runs after the choice is applied, or at
    // once when the list closed without one.
    m_closeUpPending = true;
    callLater(this, [this] { closeUpDone(); });
}

// ---- ListBox

ListBox::ListBox(QWidget* parent, const QString& name)
    : QListWidget(parent), Control(this, Kind::ListBox) {
    setObjectName(name);
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { fire(onDblClick); });
    connect(this, &QListWidget::itemClicked, this, [this] { fire(onClick); });
}

void ListBox::setItems(const QStringList& items) {
    clear();
    addItems(items);
}

QStringList ListBox::items() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << item(i)->text();
    return out;
}

void ListBox::setMultiSelect(bool m) {
    setSelectionMode(m ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool ListBox::selected(int i) const {
    const QListWidgetItem* it = item(i);
    // item() gives null for an index outside the list, which counts as not selected.
    return it && it->isSelected();
}

void ListBox::setSelected(int i, bool s) {
    if (QListWidgetItem* it = item(i)) it->setSelected(s);
}

// ---- Button

Button::Button(QWidget* parent, const QString& name, const QString& caption)
    : QPushButton(caption, parent), Control(this, Kind::Button) {
    setObjectName(name);
    // Keeps Enter in a dialog from pressing whichever button Qt would pick by itself.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { click(); });
}

void Button::click() {
    Form* f = form();
    // Made before the modal result is set and kept until the method returns, so its scope covers
    // the handler as well. The result is set before onClick runs, which lets the handler change
    // it; mrNone leaves the form's result untouched.
    Form::DeferClose defer(f);
    if (f && m_modalResult != mrNone) f->setModalResult(m_modalResult);
    fire(onClick);
}

void Button::mousePressEvent(QMouseEvent* e) {
    m_refused = false;
    QPushButton::mousePressEvent(e);
    // The focus could not leave the control before: the press does not count.
    if ((focusPolicy() & Qt::ClickFocus) && window()->isActiveWindow() && !hasFocus()) {
        m_refused = true;
        // Undoes the pressed look the base class has just given the button; m_refused then
        // swallows the matching release. The test asks for an active window because hasFocus() is
        // false for every control of an inactive one.
        setDown(false);
    }
}

void Button::mouseReleaseEvent(QMouseEvent* e) {
    if (m_refused) {
        m_refused = false;
        e->accept();
        return;
    }
    QPushButton::mouseReleaseEvent(e);
}

// ---- ProgressBar

ProgressBar::ProgressBar(QWidget* parent, const QString& name)
    : QProgressBar(parent), Control(this, Kind::ProgressBar) {
    setObjectName(name);
    setRange(0, 100);
    // A new QProgressBar stands below its minimum, where it has no value to show; 0 makes it a
    // real 0 percent.
    setValue(0);
}

// ---- DateEdit

DateEdit::DateEdit(QWidget* parent, const QString& name, Kind kind, bool withTime)
    : QLineEdit(parent), Control(this, kind), m_withTime(withTime) {
    setObjectName(name);
    // The mask is installed before textChanged is connected, so building the control fires no
    // onChange.
    setWithTime(withTime);
    m_calendar = addAction(icons::calendar(), QLineEdit::TrailingPosition);
    connect(m_calendar, &QAction::triggered, this, [this] { openCalendar(); });
    connect(this, &QLineEdit::textChanged, this, [this] { fire(onChange); });
}

void DateEdit::setWithTime(bool t) {
    m_withTime = t;
    // Every digit required, the separators the settings', blanks shown as spaces.
    m_mask = parseEditMask(t ? "00/00/0000 00:00:00;1; " : "00/00/0000;1; ");
    setInputMask(m_mask.qtMask);
}

// A field without digits holds only separators and blanks and gives no date rather than an error.
// Text that cannot be converted leaves as an exception, which commitPending passes on and date()
// turns into an empty result.
std::optional<double> DateEdit::parse() const {
    const QString shown = displayText();
    bool any = false;
    for (QChar c : shown)
        if (c.isDigit()) any = true;
    if (!any) return std::nullopt;
    std::string t = shown.trimmed().toStdString();
    if (m_withTime) {
        // A date without its time reads as midnight.
        const QString time = shown.mid(11).trimmed();
        bool timeDigits = false;
        for (QChar c : time)
            if (c.isDigit()) timeDigits = true;
        if (!timeDigits) return db::strToDate(shown.left(10).toStdString());
        return db::strToDateTime(t);
    }
    return db::strToDate(t);
}

// An empty result stands for a blank field as well as for an invalid one; a caller that must tell
// them apart needs the exception of parse().
std::optional<double> DateEdit::date() const {
    try {
        return parse();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void DateEdit::setDate(std::optional<double> days) {
    if (!days) {
        clear();
        return;
    }
    // The order and width of the parts must match the mask in setWithTime, or the digits would
    // land in the wrong places.
    const std::string f = m_withTime ? "dd/mm/yyyy hh:nn:ss" : "dd/mm/yyyy";
    setText(QString::fromStdString(db::formatDateTime(f, *days)));
}

void DateEdit::clear() {
    setText(QString());
}

void DateEdit::setReadOnly(bool r) {
    QLineEdit::setReadOnly(r);
    m_calendar->setEnabled(!r);
}

// Parses only to let an invalid text raise its error before onDateChanged can run. A blank field
// passes and does fire the handler.
void DateEdit::commitPending() {
    (void)parse();
    fire(onDateChanged);
}

void DateEdit::keyPressEvent(QKeyEvent* e) {
    const bool modifies =
        !e->text().isEmpty() || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete;
    // beginTyping() comes last in the test, so it is asked only for a key that would alter a field
    // open to changes. When it refuses, the key is dropped with a beep.
    if (modifies && !isReadOnly() && !(e->modifiers() & Qt::ControlModifier) && !beginTyping()) {
        beep();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void DateEdit::focusInEvent(QFocusEvent* e) {
    // The line edit puts the caret of a mask at its first blank; an edit's text is selected.
    QLineEdit::focusInEvent(e);
    // The exit handler of the control left may have sent the focus elsewhere meanwhile.
    if (!hasFocus()) return;
    // Focus by mouse is left out, so the caret stays where the click puts it, or goes to the first
    // entry of an empty mask in mousePressEvent.
    switch (e->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            selectAll();
            break;
        default:
            break;
    }
}

void DateEdit::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) caretToEmptyMaskStart(*this, m_mask);
}

void DateEdit::openCalendar() {
    // Choosing a day changes the text, so it needs the same consent as typing.
    if (isReadOnly() || !beginTyping()) return;
    auto* cal = new QCalendarWidget(this);
    cal->setWindowFlags(Qt::Popup);
    // Each opening makes a new calendar, which deletes itself on closing; otherwise they would
    // pile up as children of the field.
    cal->setAttribute(Qt::WA_DeleteOnClose);
    cal->setGridVisible(true);
    // With a blank or invalid date the calendar opens on its own default, the current day.
    if (auto d = date()) {
        const db::CivilTime t = db::toCivil(*d);
        cal->setSelectedDate(QDate(t.year, t.month, t.day));
    }
    connect(cal, &QCalendarWidget::clicked, this, [this, cal](const QDate& qd) {
        setDate(db::toDayNumber(qd.year(), qd.month(), qd.day()));
        // setText resets the modified flag and sends no textEdited. Both are supplied by hand so
        // that listeners take a picked day for an entry by the user.
        setModified(true);
        emit textEdited(text());
        cal->close();
    });
    cal->move(mapToGlobal(QPoint(0, height())));
    cal->show();
}

}  // namespace zempo::ui
