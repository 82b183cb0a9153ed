#pragma once
// Walks a shown form as a reader of the screen does: every tab page in turn (nested pages
// too), and on each page every visible caption, button, check box, radio, group title, tab
// strip and grid header. A finding names the form, the widget and what is cut:
// - a text smaller than it needs (its minimum size hint; for push buttons the text and the
//   button's margins, since the style's minimum button width is no cut text);
// - a tab strip whose captions do not all show (scroll arrows or elided captions);
// - a caption whose text lies under a control beside it;
// - a named control lying outside its parent's visible area (not inside a scroll area);
// - a grid column narrower than its title;
// - a grid cell whose text is cut while the grid leaves enough room unused beside its columns.
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

class QHeaderView;
class QWidget;

namespace zempo::ui {
class DataGrid;
}

namespace zempo::test {

struct Achado {
    QString form;    // the form's class
    QString widget;  // the widget's object name (its class and text when unnamed)
    QString what;    // what is cut, with the sizes
    QString key() const { return form + "|" + widget + "|" + what; }
};

class Vistoria {
public:
    // Visits every page of the shown form and records what it finds.
    void examina(QWidget& form);
    // The forms (by class) of which every page visited is written as a screenshot, named
    // <form>-<page>.png, into the folder.
    void photograph(const QStringList& forms, const QString& folder) {
        m_photoForms = forms;
        m_photoFolder = folder;
    }

    const std::vector<Achado>& achados() const { return m_achados; }
    // The forms (by class) examined, in order.
    const QStringList& forms() const { return m_forms; }
    int widgetCount() const { return m_widgets; }

    // The form's class name without the namespace.
    static QString formClass(const QWidget& form);
    // How a widget is named in a finding.
    static QString describe(const QWidget& w);

private:
    void checkVisible(QWidget& form, const QString& formName);
    void photo(QWidget& form, const QString& formName, const QString& page);
    void checkWidget(QWidget& w, const QString& formName);
    void checkCells(QHeaderView& header, ui::DataGrid* grid, const QString& formName);
    void add(const QString& form, const QWidget& w, const QString& what);

    std::vector<Achado> m_achados;
    QSet<QString> m_seen;            // findings already recorded
    QSet<const QWidget*> m_counted;  // widgets counted for the current form
    QStringList m_forms;
    int m_widgets = 0;
    QStringList m_photoForms;
    QString m_photoFolder;
};

}  // namespace zempo::test
