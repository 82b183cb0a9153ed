#pragma once
// The control grid (Kind::ControlGrid): a data set's records one under the other in panels of
// the same layout. The controls of the current record are live (the data-aware controls placed
// on panel()); the other records' panels show the same controls' texts as drawn copies, and a
// click on one of them makes that record current. A scroll bar moves through the records when
// there are more than the rows shown. Without an open data set the live panel is hidden.
#include <QFrame>
#include <memory>

#include "platform/ui/control.h"

class QScrollBar;

namespace zempo::db {
class DataLink;
class DataSource;
class Query;
}  // namespace zempo::db

namespace zempo {

class ControlGrid : public QFrame, public ui::Control {
    Q_OBJECT
public:
    explicit ControlGrid(QWidget* parent, const QString& name = {});
    ~ControlGrid() override;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return m_source; }
    db::Query* dataSet() const;

    // Panels shown at a time, and each panel's height.
    void setRowCount(int rows);
    int rowCount() const { return m_rows; }
    void setPanelHeight(int height);
    int panelHeight() const { return m_panelHeight; }

    // The panel the record's controls are placed on (at their positions within a panel).
    QWidget* panel() const { return m_panel; }
    // The first record shown (0-based).
    int topRow() const { return m_top; }
    // The panel (0-based) of the current record.
    int currentPanel() const;
    // Makes the record shown in that panel current, as a click on it does.
    void selectPanel(int index);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void relayout();
    db::DataSource* m_source = nullptr;
    std::unique_ptr<db::DataLink> m_link;
    QWidget* m_panel;
    QScrollBar* m_scroll;
    int m_rows = 8;
    int m_panelHeight = 30;
    int m_top = 0;
    bool m_scrolling = false;
};

}  // namespace zempo
