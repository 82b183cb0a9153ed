/*
 * Measures the widgets of a shown form and records where text does not fit. examina() checks what
 * is visible, then makes the reachable pages of the tab widgets current one by one and checks
 * again. checkVisible() passes the visible descendants to checkWidget(), which compares their
 * sizes with the needs worked out from font and style, and hands horizontal grid headers on to
 * checkCells(). Findings go through add(), which drops repeats, since widgets outside the changing
 * page are measured many times. The form has to be shown first, because hidden widgets are
 * skipped.
 */
#include "tests/support/ui/vistoria.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

#include "platform/ui/datagrid.h"
#include "tests/support/ui/uitest.h"

namespace zempo::test {

namespace {

QString plain(QString text) {
    // The accelerator marker takes no room ("&&" shows one ampersand).
    text.replace("&&", QString(QChar(0xE000)));
    // "&&" is parked as a private-use character first; otherwise this removal would take both of
    // its ampersands. "A && &B" becomes "A & B".
    text.remove('&');
    text.replace(QChar(0xE000), '&');
    return text;
}

QString size(const QSize& s) {
    return QString("%1x%2").arg(s.width()).arg(s.height());
}

// Widgets a scroll area moves about: their place in the parent is no cut.
bool insideScrollArea(const QWidget& w) {
    // Climbs towards the window looking for an ancestor that is the viewport of its scroll area. A
    // header or scroll bar sits beside the viewport, not in it, so it does not count as inside
    // that area.
    for (const QWidget* p = w.parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* a = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
            if (a->viewport() == p) return true;
    return false;
}

// The form's own controls carry names; Qt's inner parts are unnamed or "qt_...".
bool named(const QWidget& w) {
    const QString n = w.objectName();
    return !n.isEmpty() && !n.startsWith("qt_");
}

// The width a push button needs to show its text and icon within the style's margins.
QSize pushButtonNeed(const QPushButton& b) {
    QStyleOptionButton opt;
    opt.initFrom(&b);
    opt.text = b.text();
    opt.icon = b.icon();
    opt.iconSize = b.iconSize();
    const QFontMetrics fm = b.fontMetrics();
    // Measured with the mnemonic flag, so that an accelerator's ampersand takes no width. A text
    // 50 pixels wide with a 16-pixel icon and a frame of 2 needs 50 + 16 + 4 + 2 * 2 = 74.
    QSize content = fm.size(Qt::TextShowMnemonic, b.text());
    if (!b.icon().isNull()) {
        content.rwidth() += b.iconSize().width() + 4;
        content.setHeight(std::max(content.height(), b.iconSize().height()));
    }
    const int frame = b.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &b);
    // The text must show inside the frame; the style's padding and its minimum button width
    // are no cut.
    return QSize(content.width() + 2 * frame, fm.height());
}

// The room a tool button needs to show its text (under, beside or without its icon) inside
// its frame.
QSize toolButtonNeed(const QToolButton& b) {
    const QFontMetrics fm = b.fontMetrics();
    const QSize text = fm.size(Qt::TextShowMnemonic, b.text());
    const QSize icon = b.icon().isNull() ? QSize() : b.iconSize();
    QSize content = text;
    // For a text of 40x16 and an icon of 16x16 the result is 42x32 with the text under the icon,
    // 62x16 with it beside, and 42x16 for other styles.
    switch (b.toolButtonStyle()) {
        case Qt::ToolButtonTextUnderIcon:
            content = QSize(std::max(text.width(), icon.width()), text.height() + icon.height());
            break;
        case Qt::ToolButtonTextBesideIcon:
            content = QSize(text.width() + icon.width() + (icon.isEmpty() ? 0 : 4),
                            std::max(text.height(), icon.height()));
            break;
        default:
            break;
    }
    return QSize(content.width() + 2, content.height());
}

// The room a group box's title needs.
QSize groupTitleNeed(const QGroupBox& g) {
    QStyleOptionGroupBox opt;
    opt.initFrom(&g);
    opt.text = g.title();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g.isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g.isFlat()) opt.features |= QStyleOptionFrame::Flat;
    const QFontMetrics fm = g.fontMetrics();
    int width = fm.horizontalAdvance(plain(g.title()) + QLatin1Char(' '));
    if (g.isCheckable())
        width += g.style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, &g) +
                 g.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, &g);
    return g.style()->sizeFromContents(QStyle::CT_GroupBox, &opt, QSize(width, fm.height()), &g);
}

// The width a header section needs to show its title (and its sort indicator).
int headerNeed(const QHeaderView& h, int logical, const QString& title) {
    QStyleOptionHeader opt;
    opt.initFrom(&h);
    opt.section = logical;
    opt.text = title;
    opt.orientation = Qt::Horizontal;
    // The model may give a column its own title font, for example bold, which needs more room than
    // the header's font.
    QVariant font = h.model()->headerData(logical, Qt::Horizontal, Qt::FontRole);
    opt.fontMetrics = font.isValid() ? QFontMetrics(font.value<QFont>()) : h.fontMetrics();
    if (h.isSortIndicatorShown() && h.sortIndicatorSection() == logical)
        opt.sortIndicator = QStyleOptionHeader::SortDown;
    return h.style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), &h).width();
}

// The pages that must be current for w to show, outermost first.
std::vector<std::pair<QTabWidget*, QWidget*>> pagesAbove(QWidget* w, QWidget* root) {
    std::vector<std::pair<QTabWidget*, QWidget*>> path;
    // Climbs from w and notes a page whenever the parent is the stack inside a tab widget; a
    // stacked widget used on its own is passed over. For a tab widget on page B of an outer one,
    // the result is that outer widget with B.
    for (QWidget* p = w; p && p != root; p = p->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
        if (!stack) continue;
        if (auto* tw = qobject_cast<QTabWidget*>(stack->parentWidget())) path.emplace_back(tw, p);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

QString Vistoria::formClass(const QWidget& form) {
    QString c = QString::fromLatin1(form.metaObject()->className());
    const int colons = c.lastIndexOf("::");
    return colons >= 0 ? c.mid(colons + 2) : c;
}

QString Vistoria::describe(const QWidget& w) {
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(&w))
        text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(&w))
        text = b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(&w))
        text = g->title();
    text = plain(text);
    // A label lblPeso with the text "&Peso" reads lblPeso "Peso"; an unnamed tab bar inside
    // pgcDados reads pgcDados/QTabBar. Without a named ancestor the class name stands alone.
    QString name = named(w) ? w.objectName() : QString::fromLatin1(w.metaObject()->className());
    // An unnamed widget is told by its named parent.
    if (!named(w))
        for (const QWidget* p = w.parentWidget(); p; p = p->parentWidget())
            if (named(*p)) {
                name = p->objectName() + "/" + name;
                break;
            }
    return text.isEmpty() ? name : name + " \"" + text + "\"";
}

void Vistoria::add(const QString& form, const QWidget& w, const QString& what) {
    Achado a{form, describe(w), what};
    // examina() does not clear m_seen, so a repeat is also dropped when the same object examines
    // the same form again.
    if (m_seen.contains(a.key())) return;
    m_seen.insert(a.key());
    m_achados.push_back(a);
}

void Vistoria::examina(QWidget& form) {
    const QString name = formClass(form);
    m_forms << name;
    // Holds widget addresses, which a later form may reuse, so it starts empty for this form. The
    // total in m_widgets is not reset here and adds up over several calls.
    m_counted.clear();
    settle();
    checkVisible(form, name);
    photo(form, name, "inicio");
    // Every page of every page control, each made current with the pages above it.
    const QList<QTabWidget*> tabs = form.findChildren<QTabWidget*>();
    // Changing a page can run the form's own handlers, which may destroy a tab widget; guard is
    // tested again after the steps that let them run.
    for (QTabWidget* tw : tabs) {
        QPointer<QTabWidget> guard(tw);
        // A page the user cannot open (its tab hidden or disabled) is not visited.
        bool reachable = true;
        for (auto& [outer, page] : pagesAbove(tw, &form)) {
            const int i = outer->indexOf(page);
            reachable = reachable && i >= 0 && outer->isTabVisible(i) && outer->isTabEnabled(i);
        }
        if (!reachable) continue;
        // The outer pages are made current first; otherwise tw would stay hidden and its pages
        // could not be measured.
        for (auto& [outer, page] : pagesAbove(tw, &form))
            if (outer->currentWidget() != page) outer->setCurrentWidget(page);
        settle();
        if (!guard || !tw->isVisible()) continue;
        const int before = tw->currentIndex();
        for (int i = 0; i < tw->count(); ++i) {
            if (!guard) break;
            if (!tw->isTabVisible(i) || !tw->isTabEnabled(i)) continue;
            tw->setCurrentIndex(i);
            settle();
            // A handler may refuse the change or switch to another page, so the page is checked
            // when it really became the current one.
            if (guard && tw->currentIndex() == i) {
                checkVisible(form, name);
                photo(form, name, tw->objectName() + "." + tw->widget(i)->objectName());
            }
        }
        if (guard && before >= 0) tw->setCurrentIndex(before);
        settle();
    }
}

void Vistoria::photo(QWidget& form, const QString& formName, const QString& page) {
    if (!m_photoForms.contains(formName)) return;
    QDir().mkpath(m_photoFolder);
    const QString file = m_photoFolder + "/" + formName + "-" + page + ".png";
    EXPECT_TRUE(writeScreenshot(form, file)) << file.toStdString();
}

void Vistoria::checkVisible(QWidget& form, const QString& formName) {
    const QList<QWidget*> all = form.findChildren<QWidget*>();
    for (QWidget* w : all) {
        // Child windows are skipped along with hidden widgets. m_counted keeps a widget seen on
        // several passes from being counted twice, but it is still measured on each pass, as its
        // size may have changed.
        if (!w->isVisible() || w->isWindow()) continue;
        if (!m_counted.contains(w)) {
            m_counted.insert(w);
            ++m_widgets;
        }
        checkWidget(*w, formName);
    }
}

void Vistoria::checkWidget(QWidget& w, const QString& formName) {
    // Outside the parent's visible area.
    QWidget* parent = w.parentWidget();
    // geometry() is in the parent's coordinates and so comparable with rect(). In a 200x100
    // parent, a 60x20 control at 150,10 reaches past the right edge and is reported. Controls
    // placed directly on a window are left out.
    if (parent && !parent->isWindow() && named(w) && !insideScrollArea(w) &&
        !parent->rect().contains(w.geometry())) {
        const QRect g = w.geometry();
        add(formName, w,
            QString("lies outside %1 (%2,%3 %4 in %5)")
                .arg(named(*parent) ? parent->objectName()
                                    : QString::fromLatin1(parent->metaObject()->className()))
                .arg(g.x())
                .arg(g.y())
                .arg(size(g.size()))
                .arg(size(parent->size())));
    }

    // Texts smaller than they need.
    QSize need;
    // need starts invalid and stays so when no branch sets it, which turns the size test below
    // off.
    if (auto* l = qobject_cast<QLabel*>(&w)) {
        // One pixel of a descender is no cut text (the screens' 13-pixel rows were drawn so).
        if (!l->text().isEmpty() && !l->wordWrap()) need = l->minimumSizeHint() - QSize(0, 1);
        // A wrapping label can be of any width; what counts is the height its text takes at the
        // width it has.
        if (!l->text().isEmpty() && l->wordWrap()) need = QSize(0, l->heightForWidth(l->width()));
    } else if (auto* b = qobject_cast<QPushButton*>(&w)) {
        if (!b->text().isEmpty()) need = pushButtonNeed(*b);
    } else if (qobject_cast<QCheckBox*>(&w) || qobject_cast<QRadioButton*>(&w)) {
        if (!static_cast<QAbstractButton&>(w).text().isEmpty()) need = w.minimumSizeHint();
    } else if (auto* t = qobject_cast<QToolButton*>(&w)) {
        if (!t->text().isEmpty() && t->toolButtonStyle() != Qt::ToolButtonIconOnly &&
            t->parentWidget() && !qobject_cast<QTabBar*>(t->parentWidget()))
            need = toolButtonNeed(*t);
    } else if (auto* g = qobject_cast<QGroupBox*>(&w)) {
        if (!g->title().isEmpty()) need = QSize(groupTitleNeed(*g).width(), 0);
    }
    if (need.isValid() && (w.width() < need.width() || w.height() < need.height()))
        add(formName, w, QString("text cut: %1, needs %2").arg(size(w.size()), size(need)));

    // A caption's text under a control beside it.
    if (auto* l = qobject_cast<QLabel*>(&w);
        l && parent && named(w) && !l->text().isEmpty() && !l->wordWrap()) {
        // The area the text covers, not the label's whole box: a left-aligned 40-pixel text in a
        // 100-pixel label at x 10 covers 10 to 49, so a field at x 60 over the label's empty part
        // is no finding. Centred text keeps the whole box.
        QRect texto = l->contentsRect();
        const int largura = l->fontMetrics().horizontalAdvance(plain(l->text()));
        // Right-aligned text grows to the left, even past the label's own left edge when it is
        // wider.
        if (l->alignment() & Qt::AlignRight)
            texto.setLeft(texto.right() - largura);
        else if (!(l->alignment() & Qt::AlignHCenter))
            texto.setWidth(std::min(texto.width(), largura));
        texto.translate(l->pos());
        for (QObject* o : parent->children()) {
            auto* s = qobject_cast<QWidget*>(o);
            if (!s || s == &w || !s->isVisible() || !named(*s)) continue;
            // Labels count as well, so two captions over each other are found. Which widget is
            // drawn on top is not looked at.
            const bool controle = qobject_cast<QLineEdit*>(s) || qobject_cast<QComboBox*>(s) ||
                                  qobject_cast<QAbstractButton*>(s) || qobject_cast<QLabel*>(s) ||
                                  qobject_cast<QAbstractSpinBox*>(s);
            if (controle && s->geometry().intersects(texto))
                add(formName, w, QString("text lies under %1").arg(s->objectName()));
        }
    }

    // Tab captions that do not all show.
    if (auto* bar = qobject_cast<QTabBar*>(&w)) {
        const bool horizontal =
            bar->shape() == QTabBar::RoundedNorth || bar->shape() == QTabBar::RoundedSouth ||
            bar->shape() == QTabBar::TriangularNorth || bar->shape() == QTabBar::TriangularSouth;
        // Measured along the direction the tabs run: width for tabs above or below the page,
        // height for tabs at a side.
        const int room = horizontal ? bar->width() : bar->height();
        const int wanted = horizontal ? bar->sizeHint().width() : bar->sizeHint().height();
        if (wanted > room) {
            QStringList hidden;
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i) && !bar->rect().contains(bar->tabRect(i)))
                    hidden << plain(bar->tabText(i));
            add(formName, w,
                QString("tab captions cut (%1 px for %2 px)%3")
                    .arg(room)
                    .arg(wanted)
                    .arg(hidden.isEmpty() ? QString() : ": " + hidden.join(", ")));
        }
    }

    // Grid columns narrower than their titles.
    if (auto* h = qobject_cast<QHeaderView*>(&w)) {
        // Vertical headers and headers without a model leave the function here, so a check placed
        // further down would not run for them.
        if (h->orientation() != Qt::Horizontal || !h->model()) return;
        ui::DataGrid* grid = nullptr;
        for (QWidget* p = h->parentWidget(); p && !grid; p = p->parentWidget())
            grid = qobject_cast<ui::DataGrid*>(p);
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i) || h->sectionSize(i) <= 0) continue;
            const QString title = h->model()->headerData(i, Qt::Horizontal).toString();
            if (title.trimmed().isEmpty()) continue;
            // A button's width is taken from row 0, so a grid without rows is measured by the
            // title alone.
            int needWidth = headerNeed(*h, i, title);
            // A cell button takes its share of the column.
            if (grid && grid->column(i) && grid->column(i)->onButtonClick && grid->tableView() &&
                grid->tableView()->model() && grid->tableView()->model()->rowCount() > 0)
                needWidth += grid->cellButtonRect(0, i).width();
            if (h->sectionSize(i) < needWidth)
                add(formName, w,
                    QString("column \"%1\" %2 px, its title needs %3")
                        .arg(title)
                        .arg(h->sectionSize(i))
                        .arg(needWidth));
        }
        checkCells(*h, grid, formName);
    }
}

void Vistoria::checkCells(QHeaderView& h, ui::DataGrid* grid, const QString& formName) {
    // A cell's text cut while the grid leaves room unused beside its columns: the column could
    // have shown it.
    auto* view = qobject_cast<QTableView*>(h.parentWidget());
    if (!view || !view->model() || !view->viewport()) return;
    // The room to the right of the last column. It is zero or less when the columns fill the view
    // or need scrolling, and then a cut cell is not reported, since widening one column would not
    // be free.
    const int unused = view->viewport()->width() - h.length();
    if (unused <= 0) return;
    QAbstractItemModel& m = *view->model();
    QFont bold = view->font();
    bold.setBold(true);
    // Here plain is the metrics of the normal font and hides the function of that name: cell texts
    // are measured with their ampersands.
    const QFontMetrics plain = view->fontMetrics(), strong(bold);
    // The text's margins, and the grid line the cell leaves to its right.
    const int margin =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) +
        (view->showGrid() ? 1 : 0);
    // Limits the work on long tables: a cut text after the first 50 rows is not looked for.
    const int rows = std::min(m.rowCount(), 50);
    for (int c = 0; c < m.columnCount(); ++c) {
        if (h.isSectionHidden(c) || h.sectionSize(c) <= 0) continue;
        int room = h.sectionSize(c) - margin;
        if (grid && grid->column(c) && grid->column(c)->onButtonClick && rows > 0)
            room -= grid->cellButtonRect(0, c).width();
        // A bold column's cells are drawn bold.
        const QFontMetrics& fm =
            grid && grid->column(c) && grid->column(c)->bold() ? strong : plain;
        for (int r = 0; r < rows; ++r) {
            const QString text = m.data(m.index(r, c), Qt::DisplayRole).toString();
            // Cut as the grid draws it: elided to the room.
            const int need = fm.horizontalAdvance(text);
            // Two conditions: the text is elided in its room, and the shortage fits the unused
            // space. With a room of 73, a text of 90 is 17 short: reported when 30 pixels are
            // unused, not when 10 are.
            if (fm.elidedText(text, Qt::ElideRight, room) != text && need - room <= unused) {
                add(formName, h,
                    QString("column \"%1\": \"%2\" cut (%3 px for %4) while %5 px of the grid "
                            "stay unused")
                        .arg(m.headerData(c, Qt::Horizontal).toString(), text)
                        .arg(room)
                        .arg(need)
                        .arg(unused));
                break;
            }
        }
    }
}

}  // namespace zempo::test
