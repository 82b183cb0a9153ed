#include "forms/base/ControlGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dataaware.h"
#include "platform/ui/guard.h"

namespace zempo {

ControlGrid::ControlGrid(QWidget* parent, const QString& name)
    : QFrame(parent), ui::Control(this, ui::Kind::ControlGrid) {
    setObjectName(name);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_panel = new QWidget(this);
    m_panel->setObjectName(name + "_Painel");
    m_panel->setAutoFillBackground(true);
    QPalette p = m_panel->palette();
    p.setColor(QPalette::Window, QColor(236, 242, 250));
    m_panel->setPalette(p);
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setRange(0, 0);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int v) {
        if (m_scrolling) return;
        ui::guard(
            [&] {
                db::Query* q = dataSet();
                if (!q || !q->active()) return;
                m_top = v;
                const int cur = q->currentRow();
                // The current record stays among those shown.
                if (cur < m_top)
                    q->setRecNo(m_top + 1);
                else if (cur >= m_top + m_rows)
                    q->setRecNo(m_top + m_rows);
                relayout();
            },
            this);
    });
    relayout();
}

ControlGrid::~ControlGrid() = default;

void ControlGrid::setDataSource(db::DataSource* source) {
    m_link.reset();
    m_source = source;
    if (source) m_link = source->subscribe([this](db::DataEvent, db::Field*) { relayout(); });
    relayout();
}

db::Query* ControlGrid::dataSet() const {
    return m_source ? m_source->dataSet() : nullptr;
}

void ControlGrid::setRowCount(int rows) {
    m_rows = std::max(1, rows);
    relayout();
}

void ControlGrid::setPanelHeight(int height) {
    m_panelHeight = std::max(8, height);
    relayout();
}

int ControlGrid::currentPanel() const {
    db::Query* q = dataSet();
    const int cur = q && q->active() ? q->currentRow() : -1;
    return cur < 0 ? 0 : cur - m_top;
}

void ControlGrid::selectPanel(int index) {
    db::Query* q = dataSet();
    if (!q || !q->active()) return;
    const int row = m_top + index;
    if (index < 0 || index >= m_rows || row >= q->rowCount() || row == q->currentRow()) return;
    q->setRecNo(row + 1);
}

void ControlGrid::relayout() {
    db::Query* q = dataSet();
    const int total = q && q->active() ? q->rowCount() : 0;
    const int cur = q && q->active() ? q->currentRow() : -1;
    if (cur >= 0) {
        if (cur < m_top) m_top = cur;
        if (cur >= m_top + m_rows) m_top = cur - m_rows + 1;
    }
    m_top = std::max(0, std::min(m_top, std::max(0, total - m_rows)));
    if (cur >= 0 && cur < m_top) m_top = cur;

    const QRect area = contentsRect();
    const int barra = m_scroll->sizeHint().width();
    m_scroll->setGeometry(area.right() - barra + 1, area.top(), barra, area.height());
    m_scrolling = true;
    m_scroll->setRange(0, std::max(0, total - m_rows));
    m_scroll->setPageStep(m_rows);
    m_scroll->setValue(m_top);
    m_scrolling = false;
    const int slot = cur < 0 ? 0 : cur - m_top;
    m_panel->setGeometry(area.left(), area.top() + slot * m_panelHeight, area.width() - barra,
                         m_panelHeight);
    // Without an open data set there is no record to show or edit.
    m_panel->setVisible(q && q->active());
    update();
}

void ControlGrid::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    relayout();
}

void ControlGrid::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    const QRect area = contentsRect();
    const int largura = area.width() - m_scroll->width();
    db::Query* q = dataSet();
    const int total = q && q->active() ? q->rowCount() : 0;
    const int cur = q && q->active() ? q->currentRow() : -1;
    for (int s = 0; s < m_rows; ++s) {
        const QRect painel(area.left(), area.top() + s * m_panelHeight, largura, m_panelHeight);
        p.setPen(QColor(200, 206, 214));
        p.drawLine(painel.bottomLeft(), painel.bottomRight());
        const int row = m_top + s;
        if (row >= total || row == cur) continue;
        // The other records: the live controls' look (enabled), with this record's texts.
        for (QObject* o : m_panel->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            auto* b = dynamic_cast<ui::DataBinding*>(o);
            if (!w || !b || !w->isVisibleTo(m_panel)) continue;
            const db::Field* f = q->findField(b->dataField().toStdString());
            const QString texto = f ? QString::fromStdString(f->displayTextAt(row)) : QString();
            const QRect r = w->geometry().translated(painel.topLeft());
            QRect areaTexto = r.adjusted(4, 0, -4, 0);
            if (auto* rotulo = qobject_cast<QLabel*>(w)) {
                // A caption draws as a caption: its text in its font, no frame.
                p.setPen(palette().color(QPalette::WindowText));
                p.setFont(rotulo->font());
                p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, texto);
                p.setFont(font());
                continue;
            }
            if (auto* combo = qobject_cast<QComboBox*>(w)) {
                QStyleOptionComboBox opt;
                opt.initFrom(combo);
                opt.rect = r;
                opt.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
                opt.state |= QStyle::State_Enabled;
                opt.editable = false;
                opt.frame = true;
                style()->drawComplexControl(QStyle::CC_ComboBox, &opt, &p, combo);
                areaTexto = style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                    QStyle::SC_ComboBoxEditField, combo);
            } else {
                QStyleOptionFrame opt;
                opt.initFrom(w);
                opt.rect = r;
                opt.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
                opt.lineWidth = 1;
                opt.state |= QStyle::State_Enabled;
                p.fillRect(r, palette().base());
                style()->drawPrimitive(QStyle::PE_FrameLineEdit, &opt, &p, w);
            }
            p.setPen(palette().color(QPalette::Text));
            p.drawText(areaTexto.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, texto);
        }
    }
}

void ControlGrid::mousePressEvent(QMouseEvent* e) {
    const int s = (e->position().toPoint().y() - contentsRect().top()) / m_panelHeight;
    ui::guard([&] { selectPanel(s); }, this);
    QFrame::mousePressEvent(e);
}

void ControlGrid::wheelEvent(QWheelEvent* e) {
    const int passos = e->angleDelta().y() / 120;
    if (passos) m_scroll->setValue(m_scroll->value() - passos);
    e->accept();
}

}  // namespace zempo
