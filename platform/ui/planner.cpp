/*
 * Draws a dataset's rows as cards on a grid of day columns and numbered slots, and keeps the
 * selected card and the dataset's cursor in step. Data events lead to rebuild, which turns rows
 * into items, or just to syncSelection, which finds the cursor's item again by bookmark. A click
 * goes the other way: it moves the cursor first and then reads the selection back. Card text
 * passes through a small markup converter to Qt rich text, and painting and the fit test share one
 * layout routine. Rebuilding discards the item vector, so item pointers don't outlive it.
 */
#include "platform/ui/planner.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

#include "platform/db/datasource.h"
#include "platform/db/datetime.h"
#include "platform/db/field.h"
#include "platform/ui/colors.h"
#include "platform/ui/format.h"
#include "platform/ui/guard.h"

namespace zempo::ui {

// ---- markup

namespace {

// Escapes ampersands and '>' but leaves '<' to the caller. An ampersand that already starts an
// entity of at most 12 characters stays as it is, so "A & B &lt; C" changes only at its first
// ampersand.
QString escapeText(const QString& t) {
    QString out;
    out.reserve(t.size());
    static const QRegularExpression entity("^&(#\\d+|#x[0-9a-fA-F]+|[a-zA-Z]+);");
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == '&' && !entity.match(t.mid(i, 12)).hasMatch())
            out += "&amp;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// An unknown colour gives an empty string, which callers take as "leave this style out".
QString htmlColor(const QString& name) {
    const QColor c = colorFromName(name);
    return c.isValid() ? c.name() : QString();
}

struct Tag {
    bool closing = false;
    QString name;  // lower case
    std::vector<std::pair<QString, QString>> attrs;
    // Names are compared in lower case, as parseTag stores them; when an attribute is repeated the
    // first one counts.
    QString attr(const char* n) const {
        for (auto& [k, v] : attrs)
            if (k == QLatin1String(n)) return v;
        return {};
    }
};

// Splits the text between the angle brackets into name and attributes. For FONT color="clGreen"
// the name is "font" and the one attribute is color with value clGreen; names are lowered, values
// keep their case. Values may be in double quotes, single quotes or none, and an unquoted one runs
// to the next space.
Tag parseTag(const QString& body) {
    Tag t;
    int i = 0;
    const int n = body.size();
    while (i < n && body[i].isSpace()) ++i;
    if (i < n && body[i] == '/') {
        t.closing = true;
        ++i;
    }
    const int s = i;
    while (i < n && (body[i].isLetterOrNumber())) ++i;
    t.name = body.mid(s, i - s).toLower();
    while (i < n) {
        while (i < n && (body[i].isSpace() || body[i] == '/')) ++i;
        const int ks = i;
        while (i < n && body[i] != '=' && !body[i].isSpace()) ++i;
        QString key = body.mid(ks, i - ks).toLower();
        while (i < n && body[i].isSpace()) ++i;
        QString value;
        if (i < n && body[i] == '=') {
            ++i;
            while (i < n && body[i].isSpace()) ++i;
            if (i < n && (body[i] == '"' || body[i] == '\'')) {
                const QChar q = body[i++];
                const int vs = i;
                while (i < n && body[i] != q) ++i;
                value = body.mid(vs, i - vs);
                if (i < n) ++i;
            } else {
                const int vs = i;
                while (i < n && !body[i].isSpace()) ++i;
                value = body.mid(vs, i - vs);
            }
        }
        // A stray '=' yields an empty key; it is dropped, but the scan has moved past it, so the
        // loop still ends.
        if (!key.isEmpty()) t.attrs.emplace_back(key, value);
    }
    return t;
}

}  // namespace

// Text without any tag becomes one paragraph; otherwise the scan alternates between a run of text
// and the tag after it. inParagraph and fontStack remember what is still open, so that it can be
// closed at the end of the markup.
QString plannerMarkupToHtml(const QString& markup) {
    static const QRegularExpression anyTag("<\\s*/?\\s*[A-Za-z][^>]*>");
    if (!anyTag.match(markup).hasMatch()) {
        QString t = escapeText(markup);
        // Must come after escapeText and before the line breaks are turned into tags, or the
        // brackets of those tags would be escaped too.
        t.replace("<", "&lt;");
        // CR LF is folded first; replacing single CRs before it would make two breaks out of one.
        t.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "<br>");
        return "<p style=\"margin:0\">" + t + "</p>";
    }
    QString out;
    int i = 0;
    bool inParagraph = false;
    std::vector<QString> fontStack;
    while (i < markup.size()) {
        const int lt = markup.indexOf('<', i);
        const QString text = markup.mid(i, lt < 0 ? -1 : lt - i);
        if (!text.isEmpty()) {
            QString t = text;
            const bool blank = t.trimmed().isEmpty();
            // White space between paragraphs is layout of the markup; passing it on could produce
            // an extra block in the card.
            if (!(blank && !inParagraph)) {
                t = escapeText(t);
                t.replace("\r\n", "\n").replace('\r', '\n');
                // Line breaks right inside a paragraph's edges are the markup's own layout.
                if (inParagraph)
                    t.replace("\n", "<br>");
                else
                    t.replace("\n", "");
                out += t;
            }
        }
        if (lt < 0) break;
        const int gt = markup.indexOf('>', lt);
        if (gt < 0) {
            // A '<' that is never closed is shown as text, together with all that follows it.
            out += escapeText(markup.mid(lt)).replace("<", "&lt;");
            break;
        }
        const Tag tag = parseTag(markup.mid(lt + 1, gt - lt - 1));
        i = gt + 1;
        if (tag.name == "p") {
            if (tag.closing) {
                if (inParagraph) out += "</p>";
                inParagraph = false;
            } else {
                // An opening P ends the paragraph before it, so markup may leave out the closing
                // tags.
                if (inParagraph) out += "</p>";
                QString style = "margin:0;";
                const QString bg = htmlColor(tag.attr("bgcolor"));
                if (!bg.isEmpty()) style += "background-color:" + bg + ";";
                QString align = tag.attr("align").toLower();
                // A missing or unknown alignment falls back to left.
                if (align != "left" && align != "right" && align != "center") align = "left";
                out += "<p align=\"" + align + "\" style=\"" + style + "\">";
                inParagraph = true;
            }
        } else if (tag.name == "b" || tag.name == "i" || tag.name == "u" || tag.name == "s") {
            out += QString(tag.closing ? "</%1>" : "<%1>").arg(tag.name);
        } else if (tag.name == "br") {
            out += "<br>";
        } else if (tag.name == "font") {
            if (tag.closing) {
                // A closing FONT with no open one is ignored.
                if (!fontStack.empty()) {
                    out += fontStack.back();
                    fontStack.pop_back();
                }
            } else {
                QString open = "<span style=\"";
                const QString fg = htmlColor(tag.attr("color"));
                const QString bg = htmlColor(tag.attr("bgcolor"));
                if (!fg.isEmpty()) open += "color:" + fg + ";";
                if (!bg.isEmpty()) open += "background-color:" + bg + ";";
                const QString face = tag.attr("face");
                // The name lands inside a double-quoted style attribute, which an unescaped double
                // quote would cut short.
                if (!face.isEmpty()) open += "font-family:'" + face.toHtmlEscaped() + "';";
                open += "\">";
                out += open;
                // Pushed even when the tag set no style, so that each closing FONT still pairs
                // with its own opening.
                fontStack.push_back("</span>");
            }
        }
        // Other tags are dropped.
    }
    // FONT tags left open are closed before the paragraph, innermost first.
    while (!fontStack.empty()) {
        out += fontStack.back();
        fontStack.pop_back();
    }
    if (inParagraph) out += "</p>";
    return out;
}

// ---- header and gutter

class Planner::Header : public QWidget {
public:
    explicit Header(Planner* p) : QWidget(p), m_p(p) {}

protected:
    // Draws the date in the upper half and the day's name in the lower half of each column in
    // view, and records the same texts in m_paintedDays.
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.fillRect(rect(), colors::buttonFace());
        // The header is outside the viewport, so it applies the horizontal scroll itself. With
        // 120-pixel days and the bar at 240, day 2 starts at x 0 and day 1 ends at -1, which
        // leaves it out.
        const int x0 = -m_p->horizontalScrollBar()->value();
        const int h = height();
        QFont bold = font();
        bold.setBold(true);
        m_p->m_paintedDays.clear();
        for (int d = 0; d < m_p->dayCount(); ++d) {
            const QRect r(x0 + d * m_p->dayWidth(), 0, m_p->dayWidth(), h);
            if (r.right() < 0 || r.left() > width()) continue;
            m_p->m_paintedDays << m_p->dayCaption(d) + ' ' + m_p->dayName(d);
            g.setPen(colors::buttonShadow());
            g.drawLine(r.topRight(), r.bottomRight());
            g.setPen(Qt::white);
            g.drawLine(r.topLeft(), r.bottomLeft());
            g.setPen(colors::windowText());
            g.setFont(bold);
            g.drawText(r.adjusted(2, 2, -2, -h / 2), Qt::AlignCenter, m_p->dayCaption(d));
            g.setFont(font());
            g.drawText(r.adjusted(2, h / 2, -2, -2), Qt::AlignCenter, m_p->dayName(d));
        }
        g.setPen(colors::buttonShadow());
        g.drawLine(0, h - 1, width(), h - 1);
    }

private:
    Planner* m_p;
};

class Planner::Gutter : public QWidget {
public:
    explicit Gutter(Planner* p) : QWidget(p), m_p(p) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.fillRect(rect(), colors::buttonFace());
        // Follows the vertical bar in the same way as the header follows the horizontal one.
        const int y0 = -m_p->verticalScrollBar()->value();
        g.setPen(colors::buttonShadow());
        for (int s = 0; s < m_p->slotCount(); ++s) {
            const QRect r(0, y0 + s * m_p->slotHeight(), width(), m_p->slotHeight());
            if (r.bottom() < 0 || r.top() > height()) continue;
            g.setPen(colors::buttonShadow());
            g.drawLine(r.bottomLeft(), r.bottomRight());
            g.setPen(colors::windowText());
            // Slots are shown from 1, while PlannerItem::slot counts from 0.
            g.drawText(r, Qt::AlignCenter, QString::number(s + 1));
        }
        g.setPen(colors::buttonShadow());
        g.drawLine(width() - 1, 0, width() - 1, height());
    }

private:
    Planner* m_p;
};

// ---- planner

Planner::Planner(QWidget* parent, const QString& name)
    : QAbstractScrollArea(parent), Control(this, Kind::Planner) {
    setObjectName(name);
    // Sunday first: dayName indexes this list with dayOfWeek minus one.
    m_dayNames = {"Domingo",      "Segunda-feira", "Terça-feira", "Quarta-feira",
                  "Quinta-feira", "Sexta-feira",   "Sábado"};
    // Both strips are children of the planner, not of the viewport, and must exist before anything
    // can scroll or resize, since scrollContentsBy and resizeEvent use them without a check.
    m_header = new Header(this);
    m_gutter = new Gutter(this);
    setFocusPolicy(Qt::ClickFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    viewport()->setAutoFillBackground(true);
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, colors::window());
    viewport()->setPalette(p);
    // Reserves the top and left margins in which resizeEvent places the two strips.
    setViewportMargins(gutterWidth(), headerHeight(), 0, 0);
    updateScrollBars();
}

Planner::~Planner() {
    // m_link is declared ahead of the items and field names, so by itself it would be destroyed
    // after them. Dropping it here releases the link while everything its callback uses still
    // exists.
    m_link.reset();
}

int Planner::headerHeight() const {
    // Two lines of text, for date and day name, plus 10 pixels of padding.
    return 2 * fontMetrics().height() + 10;
}
int Planner::gutterWidth() const {
    // Wide enough for three digits, so slot numbers up to 999 fit.
    return fontMetrics().horizontalAdvance("000") + 10;
}

db::DataSource* Planner::dataSource() const {
    return m_link ? m_link->dataSource() : nullptr;
}

db::Query* Planner::dataSet() const {
    db::DataSource* s = dataSource();
    return s ? s->dataSet() : nullptr;
}

// Replaces the link and rebuilds; passing nullptr unbinds the planner and leaves it empty.
void Planner::setDataSource(db::DataSource* s) {
    m_link.reset();
    if (s)
        m_link = s->subscribe([this](db::DataEvent e, db::Field*) {
            switch (e) {
                // A cursor move changes no item, so finding the selection again is enough;
                // building every item anew would also run onFieldsToItem for each row.
                case db::DataEvent::DataSetScroll:
                    syncSelection();
                    break;
                case db::DataEvent::UpdateRecord:
                    break;
                default:
                    rebuild();
                    break;
            }
        });
    rebuild();
}

// Names are looked up again on each rebuild. Without a start field there are no items; an empty
// name for another field leaves that property at its default.
void Planner::setItemFields(const QString& startField, const QString& endField,
                            const QString& keyField, const QString& slotField,
                            const QString& textField) {
    m_startField = startField;
    m_endField = endField;
    m_keyField = keyField;
    m_slotField = slotField;
    m_textField = textField;
    rebuild();
}

void Planner::setPeriod(double startDay, double endDay) {
    m_start = std::floor(startDay);
    // Both end days count: 100.75 to 106.2 gives days 100 to 106, seven columns. An end before the
    // start still gives one column.
    m_days = std::max(1, int(std::floor(endDay) - m_start) + 1);
    updateScrollBars();
    // The header's dates follow the period also when the bar stays where it stood (no scroll
    // repaints it then).
    m_header->update();
    rebuild();
}

void Planner::setSlotCount(int n) {
    m_slots = std::max(1, n);
    updateScrollBars();
    rebuild();
}

void Planner::setDayWidth(int w) {
    // The lower limit also keeps firstVisibleDay from dividing by zero.
    m_dayWidth = std::max(20, w);
    updateScrollBars();
    viewport()->update();
    m_header->update();
}

void Planner::setSlotHeight(int h) {
    m_slotHeight = std::max(12, h);
    updateScrollBars();
    viewport()->update();
    m_gutter->update();
}

void Planner::setFirstVisibleDay(int day) {
    // The bar's range limits this further, so a late day may not reach the left edge. With 30 days
    // of 120 pixels in an 840-pixel viewport the bar stops at 2760, and asking for day 29 leaves
    // day 23 first. Set the period and the day width before calling this, as they determine the
    // range.
    horizontalScrollBar()->setValue(std::clamp(day, 0, m_days - 1) * m_dayWidth);
}

int Planner::firstVisibleDay() const {
    return horizontalScrollBar()->value() / m_dayWidth;
}

void Planner::setDateFormat(const QString& f) {
    // Lowered so that "DD/MM/YYYY" and "dd/mm/yyyy" give the same header.
    m_dateFormat = f.toLower();
    m_header->update();
}

void Planner::setDayNames(const QStringList& names) {
    // A list of any other length is ignored and the present names stay.
    if (names.size() == 7) m_dayNames = names;
    m_header->update();
}

QString Planner::dayCaption(int day) const {
    return formatDateTime(m_dateFormat, m_start + day);
}

QString Planner::dayName(int day) const {
    return m_dayNames.value(db::dayOfWeek(m_start + day) - 1);
}

// Reads the rows in dataset order without navigating, so the cursor stays put. Pointers from
// itemAt, itemAtPoint and selectedItem are invalid afterwards.
void Planner::rebuild() {
    db::Bookmark keep;
    if (m_selected >= 0 && size_t(m_selected) < m_items.size())
        keep = m_items[size_t(m_selected)].bookmark;
    m_items.clear();
    m_selected = -1;
    db::Query* q = dataSet();
    if (q && q->active() && !m_startField.isEmpty()) {
        const db::Field* start = q->findField(m_startField.toStdString());
        const db::Field* end =
            m_endField.isEmpty() ? nullptr : q->findField(m_endField.toStdString());
        const db::Field* key =
            m_keyField.isEmpty() ? nullptr : q->findField(m_keyField.toStdString());
        const db::Field* slot =
            m_slotField.isEmpty() ? nullptr : q->findField(m_slotField.toStdString());
        const db::Field* text =
            m_textField.isEmpty() ? nullptr : q->findField(m_textField.toStdString());
        // Taken once, before the loop: a handler that moved the cursor during the rebuild would
        // make value() below answer for another row.
        const int current = q->currentRow();
        auto value = [&](const db::Field* f, int r) {
            return r == current ? f->value() : f->valueAt(r);
        };
        for (int r = 0; start && r < q->rowCount(); ++r) {
            const db::Value s = value(start, r);
            // A record without a start date has no column to go in.
            if (s.isNull()) continue;
            PlannerItem it;
            it.row = r;
            it.bookmark = q->bookmarkAt(r);
            it.key = key ? value(key, r) : db::Value();
            it.day = int(std::floor(s.asDateTime().days) - m_start);
            const db::Value e = end ? value(end, r) : db::Value();
            // Whole days, both ends included: a start at 105.6 and an end at 107.2 span three
            // columns. A null end, or one before the start, gives one.
            it.daySpan = e.isNull() ? 1
                                    : std::max(1, int(std::floor(e.asDateTime().days) -
                                                      std::floor(s.asDateTime().days)) +
                                                      1);
            it.slot = slot ? int(value(slot, r).asInteger()) : 0;
            it.text = text ? qs(value(text, r).asString()) : QString();
            // Runs before the range test, so the handler may also change the day or slot and still
            // have the result checked.
            if (onFieldsToItem) guard([&] { onFieldsToItem(*this, it); }, this);
            // Only the first day and the slot are tested; a span may run past the last column.
            if (it.day < 0 || it.day >= m_days || it.slot < 0 || it.slot >= m_slots) continue;
            m_items.push_back(std::move(it));
        }
    }
    syncSelection();
    viewport()->update();
}

// Derives the selection from the cursor's bookmark. No item is selected when the dataset is
// closed, the bookmark is null, or the cursor's record has no item on the calendar.
void Planner::syncSelection() {
    db::Query* q = dataSet();
    m_selected = -1;
    if (q && q->active()) {
        const db::Bookmark b = q->bookmark();
        for (size_t i = 0; i < m_items.size(); ++i)
            if (!b.isNull() && m_items[i].bookmark == b) m_selected = int(i);
    }
    viewport()->update();
}

// An item covers the days from its first up to, but not including, day plus daySpan: day 5 with a
// span of 3 answers for 5, 6 and 7. Where items overlap, the first in dataset order is returned.
const PlannerItem* Planner::itemAt(int day, int slot) const {
    for (const PlannerItem& it : m_items)
        if (it.slot == slot && day >= it.day && day < it.day + it.daySpan) return &it;
    return nullptr;
}

const PlannerItem* Planner::selectedItem() const {
    return m_selected >= 0 && size_t(m_selected) < m_items.size() ? &m_items[size_t(m_selected)]
                                                                  : nullptr;
}

void Planner::selectItem(const PlannerItem* item) {
    if (!item) return;
    db::Query* q = dataSet();
    if (!q) return;
    // Moving the cursor can raise a data event that rebuilds m_items, which would leave item
    // dangling.
    const PlannerItem copy = *item;
    const bool ok = guard(
        [&] {
            // No move when the cursor is already there, so a repeated click does not scroll the
            // dataset again.
            if (q->bookmark() != copy.bookmark) q->gotoBookmark(copy.bookmark);
        },
        this);
    // Called directly because a skipped or failed move may raise no event.
    syncSelection();
    if (ok && onItemSelect)
        if (const PlannerItem* sel = selectedItem()) {
            // The handler gets a copy for the same reason: it may change the dataset and so cause
            // a rebuild.
            const PlannerItem c = *sel;
            guard([&] { onItemSelect(*this, c); }, this);
        }
}

// Leaves a gap of 2 pixels on each side of the cell. With the default sizes and no scrolling, day
// 2 in slot 1 has its cell at 240, 96 and its card at 242, 98, measuring 116 by 92.
QRect Planner::itemRect(const PlannerItem& it) const {
    const int x = it.day * m_dayWidth - horizontalScrollBar()->value();
    const int y = it.slot * m_slotHeight - verticalScrollBar()->value();
    return QRect(x + 2, y + 2, it.daySpan * m_dayWidth - 4, m_slotHeight - 4);
}

// No inner margin: a card is a few words wide and a slot a few lines high, and the border
// already sets the text off; the two pixels each way are what a last line needs to show.
void Planner::layOutText(QTextDocument& doc, const PlannerItem& it, const QRect& card) const {
    doc.setDocumentMargin(0);
    // The document belongs to no widget, so it would not pick up the planner's font by itself.
    doc.setDefaultFont(font());
    // The item's text colour is the default; the markup's own colours win over it.
    doc.setHtml(QString("<div style=\"color:%1\">%2</div>")
                    .arg((it.textColor.isValid() ? it.textColor : colors::windowText()).name(),
                         plannerMarkupToHtml(it.text)));
    // One pixel is left for the border on each side, the same width as the clip in paintEvent.
    doc.setTextWidth(card.width() - 2);
    // Lines at the font's own spacing (the rich-text layout adds a pixel of leading per line,
    // which costs a nine-line card its last line).
    QTextCursor all(&doc);
    // Has to follow setHtml, which replaces the whole content along with its block formats.
    all.select(QTextCursor::Document);
    QTextBlockFormat spacing;
    spacing.setLineHeight(QFontMetrics(font()).lineSpacing(), QTextBlockFormat::FixedHeight);
    // Merging touches the line height alone; setting the format would lose the paragraphs'
    // alignment and background.
    all.mergeBlockFormat(spacing);
}

bool Planner::itemTextFits(const PlannerItem& it) const {
    QTextDocument doc;
    const QRect r = itemRect(it);
    layOutText(doc, it, r);
    // A 116 by 92 card leaves 114 by 90 for text. The height catches too many lines; the ideal
    // width catches a word too long to wrap, which sticks out without adding a line.
    return doc.size().height() <= r.height() - 2 && doc.idealWidth() <= r.width() - 2;
}

// Points in the gaps between cards belong to no item.
const PlannerItem* Planner::itemAtPoint(const QPoint& pos) const {
    for (const PlannerItem& it : m_items)
        if (itemRect(it).contains(pos)) return &it;
    return nullptr;
}

// Must run after any change of period, slot count, cell size or viewport size, because the ranges
// are derived from them. When the whole grid fits, the range is 0 and there is nothing to scroll.
void Planner::updateScrollBars() {
    const QSize vs = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, m_days * m_dayWidth - vs.width()));
    horizontalScrollBar()->setPageStep(vs.width());
    horizontalScrollBar()->setSingleStep(m_dayWidth);
    verticalScrollBar()->setRange(0, std::max(0, m_slots * m_slotHeight - vs.height()));
    verticalScrollBar()->setPageStep(vs.height());
    verticalScrollBar()->setSingleStep(m_slotHeight);
}

void Planner::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // The viewport's geometry is in the planner's coordinates, as are those of the two strips, so
    // they line up with it directly.
    const QRect vr = viewport()->geometry();
    m_header->setGeometry(vr.left(), vr.top() - headerHeight(), vr.width(), headerHeight());
    m_gutter->setGeometry(vr.left() - gutterWidth(), vr.top(), gutterWidth(), vr.height());
    updateScrollBars();
}

// The scroll offset is applied while painting, so scrolling means drawing again; the header and
// gutter lie outside the viewport and need their own update.
void Planner::scrollContentsBy(int, int) {
    viewport()->update();
    m_header->update();
    m_gutter->update();
}

bool Planner::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::Resize) updateScrollBars();
    return QAbstractScrollArea::viewportEvent(e);
}

// Paints from back to front: weekend shading and column lines, slot lines, then the cards on top.
void Planner::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const int sx = horizontalScrollBar()->value();
    const int sy = verticalScrollBar()->value();
    const QRect area = viewport()->rect();
    // Day columns (weekends shaded) and slot lines.
    for (int d = 0; d < m_days; ++d) {
        const QRect col(d * m_dayWidth - sx, 0, m_dayWidth, area.height());
        if (col.right() < 0 || col.left() > area.width()) continue;
        const int dow = db::dayOfWeek(m_start + d);
        // dayOfWeek counts from Sunday as 1 to Saturday as 7.
        if (dow == 1 || dow == 7) p.fillRect(col, QColor(0xF7, 0xF7, 0xF7));
        p.setPen(QColor(0xD0, 0xD0, 0xD0));
        p.drawLine(col.right(), 0, col.right(), area.height());
    }
    p.setPen(QColor(0xE6, 0xE6, 0xE6));
    for (int s = 1; s <= m_slots; ++s) {
        // The last pixel row of the slot, which meets the line the gutter draws: 95 for the first
        // slot at the default height of 96.
        const int y = s * m_slotHeight - sy - 1;
        if (y < 0 || y > area.height()) continue;
        // Stops at the last day's edge when the period is narrower than the viewport.
        p.drawLine(0, y, std::min(area.width(), m_days * m_dayWidth - sx), y);
    }
    // Items.
    QTextDocument doc;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const PlannerItem& it = m_items[i];
        const QRect r = itemRect(it);
        if (!r.intersects(area)) continue;
        const bool selected = int(i) == m_selected;
        p.setPen(QPen(selected ? colors::navy() : colors::buttonShadow(), selected ? 2 : 1));
        p.setBrush(it.color.isValid() ? it.color : colors::window());
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's size, hence the
        // smaller rectangle.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        layOutText(doc, it, r);
        // The shift and clip apply to this card alone; without the restore below they would carry
        // over to the next.
        p.save();
        // The document draws from its own origin, so the painter is moved to just inside the
        // border.
        p.translate(r.topLeft() + QPoint(1, 1));
        const QRect clip(0, 0, r.width() - 2, r.height() - 2);
        p.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = clip;
        ctx.palette.setColor(QPalette::Text,
                             it.textColor.isValid() ? it.textColor : colors::windowText());
        doc.documentLayout()->draw(&p, ctx);
        p.restore();
    }
}

void Planner::mousePressEvent(QMouseEvent* e) {
    // Other buttons leave the selection alone and go straight to the base class.
    if (e->button() == Qt::LeftButton)
        if (const PlannerItem* it = itemAtPoint(e->position().toPoint())) selectItem(it);
    QAbstractScrollArea::mousePressEvent(e);
}

void Planner::mouseDoubleClickEvent(QMouseEvent* e) {
    if (const PlannerItem* it = itemAtPoint(e->position().toPoint())) {
        selectItem(it);
        // Fetched again because selectItem may have rebuilt the items, after which the pointer
        // from itemAtPoint can't be used.
        if (const PlannerItem* sel = selectedItem(); sel && onItemDblClick) {
            const PlannerItem c = *sel;
            guard([&] { onItemDblClick(*this, c); }, this);
        }
        // Runs after the item's own handler, and just for double-clicks that land on a card.
        fire(onDblClick);
    }
    QAbstractScrollArea::mouseDoubleClickEvent(e);
}

}  // namespace zempo::ui
