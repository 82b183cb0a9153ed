#pragma once
// The planner: a dataset's records as items on a calendar of days, one column per day of a
// period, a fixed number of slots (rows) within each day. Each record becomes an item at the
// day of its start field and the slot of its slot field (records outside the period or the
// slots are not shown); its text is the planner's small markup (see plannerMarkupToHtml) or
// plain text. A screen's onFieldsToItem handler sets each item's text and background
// colours by the record's state. The selected item follows the dataset's cursor; clicking an
// item moves the cursor to its record; double-clicking runs onItemDblClick. Items are
// read-only: they cannot be moved or resized, and the planner takes no keys.
#include <QAbstractScrollArea>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/query.h"
#include "platform/ui/control.h"

class QTextDocument;

namespace zempo::db {
class DataLink;
class DataSource;
}  // namespace zempo::db

namespace zempo::ui {

struct PlannerItem {
    int row = -1;  // dataset row
    db::Bookmark bookmark;
    db::Value key;
    int day = 0;   // column (0 = the period's first day)
    int slot = 0;  // row within the day (0-based)
    int daySpan = 1;
    QString text;      // planner markup or plain text
    QColor textColor;  // default text colour (invalid: black)
    QColor color;      // background (invalid: white)
    bool readOnly = true;
};

class Planner : public QAbstractScrollArea, public Control {
    Q_OBJECT
public:
    explicit Planner(QWidget* parent, const QString& name = {});
    ~Planner() override;

    void setDataSource(db::DataSource* s);
    // The bound data source, nullptr once it is gone.
    db::DataSource* dataSource() const;
    db::Query* dataSet() const;
    // The fields that place and describe an item.
    void setItemFields(const QString& startField, const QString& endField, const QString& keyField,
                       const QString& slotField, const QString& textField);

    // The period: day numbers (the time of day is ignored).
    void setPeriod(double startDay, double endDay);
    double periodStart() const { return m_start; }
    double periodEnd() const { return m_start + m_days - 1; }
    int dayCount() const { return m_days; }
    void setSlotCount(int n);
    int slotCount() const { return m_slots; }
    void setDayWidth(int w);
    int dayWidth() const { return m_dayWidth; }
    void setSlotHeight(int h);
    int slotHeight() const { return m_slotHeight; }
    // Scrolls so that this day is the first column in view.
    void setFirstVisibleDay(int day);
    int firstVisibleDay() const;
    // The header's date format ("DD/MM/YYYY") and day names, Sunday first.
    void setDateFormat(const QString& f);
    void setDayNames(const QStringList& names);
    QString dayCaption(int day) const;  // the date of a column
    QString dayName(int day) const;
    // What the header drew the last time it was painted: the date and the day's name of each
    // column it showed, left to right ("18/12/2026 Sexta-feira").
    const QStringList& paintedDays() const { return m_paintedDays; }

    const std::vector<PlannerItem>& items() const { return m_items; }
    const PlannerItem* itemAt(int day, int slot) const;
    const PlannerItem* selectedItem() const;
    // Selects the item and moves the dataset's cursor to its record.
    void selectItem(const PlannerItem* item);
    // The item's rectangle in the viewport's coordinates.
    QRect itemRect(const PlannerItem& item) const;
    // Whether the item's text, laid out as it is drawn, shows whole inside its card.
    bool itemTextFits(const PlannerItem& item) const;
    const PlannerItem* itemAtPoint(const QPoint& viewportPos) const;

    // Sets an item's text and colours from its record (row and fields of the dataset).
    std::function<void(Planner& planner, PlannerItem& item)> onFieldsToItem;
    std::function<void(Planner& planner, const PlannerItem& item)> onItemDblClick;
    std::function<void(Planner& planner, const PlannerItem& item)> onItemSelect;

    // Builds the items again from the dataset (runs by itself on the dataset's changes).
    void rebuild();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* e) override;

private:
    void layOutText(QTextDocument& doc, const PlannerItem& item, const QRect& card) const;
    class Header;
    class Gutter;
    void updateScrollBars();
    void syncSelection();
    int headerHeight() const;
    int gutterWidth() const;

    std::unique_ptr<db::DataLink> m_link;
    QString m_startField, m_endField, m_keyField, m_slotField, m_textField;
    double m_start = 0;
    int m_days = 1;
    int m_slots = 100;
    int m_dayWidth = 120;
    int m_slotHeight = 96;
    QString m_dateFormat = "dd/mm/yyyy";
    QStringList m_dayNames;
    std::vector<PlannerItem> m_items;
    QStringList m_paintedDays;
    int m_selected = -1;
    Header* m_header;
    Gutter* m_gutter;
};

// The planner's markup as Qt rich text: <P align=... bgcolor=...>, <B>, <I>, <U>, <S>,
// <FONT color=... bgcolor=...>, <BR>; colour names as the screens write them ("clSilver",
// "clGreen", "#9EBD79"); CR LF line breaks inside a paragraph; other tags dropped. A text
// without tags is plain text.
QString plannerMarkupToHtml(const QString& markup);

}  // namespace zempo::ui
