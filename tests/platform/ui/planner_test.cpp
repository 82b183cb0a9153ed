// The planner: items placed by day and slot, its markup, colours and the cursor.
#include "platform/ui/planner.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTextDocument>

#include "platform/db/datetime.h"
#include "platform/db/field.h"
#include "platform/ui/colors.h"
#include "platform/ui/form.h"
#include "tests/support/ui/uidata.h"

namespace zempo::ui {
namespace {

TEST(PlannerMarkup, TranslatesTagsAndColourNames) {
    struct Case {
        const char* name;
        const char* markup;
        QStringList contains;
    };
    const Case cases[] = {
        {"state line",
         "<P align=\"center\" bgcolor=\"clSilver\"><B><FONT "
         "color=\"clGreen\">Liberado</FONT></B></P>",
         {"<p align=\"center\"", "background-color:#c0c0c0", "<b>", "color:#008000", "Liberado"}},
        {"hex background",
         "<P align=\"center\" bgcolor=\"#9EBD79\"><B>Mercado Futuro</B></P>",
         {"background-color:#9ebd79", "Mercado Futuro"}},
        {"unquoted and other names",
         "<P align=left><FONT color=clRed>x</FONT><FONT color=\"clFuchsia\">y</FONT></P>",
         {"align=\"left\"", "color:#ff0000", "color:#ff00ff"}},
        {"line breaks inside a paragraph", "<P>a\r\nb</P>", {"a<br>b"}},
        {"plain text", "O.C: Nº 7\r\nPec: A & B", {"O.C: Nº 7<br>Pec: A &amp; B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString html = plannerMarkupToHtml(QString::fromUtf8(c.markup));
        for (const QString& part : c.contains)
            EXPECT_TRUE(html.contains(part)) << html.toStdString();
    }
    // Paragraphs separated by CR LF render as lines of their own, with no empty line between.
    QTextDocument doc;
    doc.setHtml(
        plannerMarkupToHtml("<P align=\"left\" >O.C: Nº 1</P>\r\n<P align=\"left\" >Pec: X</P>"));
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("O.C: Nº 1\nPec: X"));
    // Unknown tags are dropped, their text kept.
    doc.setHtml(plannerMarkupToHtml("<P><IMG src=\"x\">ok<BLINK>!</BLINK></P>"));
    EXPECT_EQ(doc.toPlainText(), "ok!");
}

class PlannerTest : public test::UiDataTest {
protected:
    FormPtr<Form> makeForm() {
        auto f = make<Form>(nullptr, "F_Planner");
        f->resize(640, 400);
        planner = new Planner(f.get(), "DBPlanner2");
        planner->setGeometry(8, 8, 620, 380);
        planner->setItemFields("DATA_ABATE", "DATA_ABATE", "ID", "SLOT", "TEXTO");
        planner->setSlotCount(100);
        planner->setDayWidth(90);
        planner->setPeriod(db::toDayNumber(2024, 3, 3), db::toDayNumber(2024, 3, 9));
        planner->setDataSource(&itemsSource());
        return f;
    }
    Planner* planner = nullptr;
};

TEST_F(PlannerTest, PlacesItemsByDayAndSlot) {
    items();
    auto f = makeForm();
    ASSERT_EQ(planner->items().size(), 3u);
    EXPECT_EQ(planner->dayCount(), 7);
    EXPECT_EQ(planner->dayCaption(1), "04/03/2024");
    EXPECT_EQ(planner->dayName(0), "Domingo");
    EXPECT_EQ(planner->dayName(6), QString::fromUtf8("Sábado"));
    const PlannerItem* a = planner->itemAt(1, 0);
    const PlannerItem* b = planner->itemAt(1, 1);
    const PlannerItem* c = planner->itemAt(3, 0);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->key.asInteger(), 1);
    EXPECT_EQ(b->key.asInteger(), 2);
    EXPECT_EQ(c->key.asInteger(), 3);
    EXPECT_EQ(planner->itemAt(2, 0), nullptr);
    // An order outside the period is not shown.
    planner->setPeriod(db::toDayNumber(2024, 3, 5), db::toDayNumber(2024, 3, 9));
    ASSERT_EQ(planner->items().size(), 1u);
    EXPECT_EQ(planner->items()[0].day, 1);
}

TEST_F(PlannerTest, FieldsToItemSetsStateColoursAndSelectionFollowsTheCursor) {
    items();
    auto f = makeForm();
    planner->onFieldsToItem = [](Planner& p, PlannerItem& it) {
        const db::Field& nome = p.dataSource()->dataSet()->fieldByName("ATIVO");
        it.textColor = nome.valueAt(it.row).asString() == "1" ? colorFromName("clBlue")
                                                              : colorFromName("clRed");
        if (it.key.asInteger() == 3) it.color = colors::buttonFace();
    };
    planner->rebuild();
    EXPECT_EQ(planner->itemAt(1, 0)->textColor, QColor(0, 0, 255));
    EXPECT_EQ(planner->itemAt(1, 1)->textColor, QColor(255, 0, 0));
    EXPECT_EQ(planner->itemAt(3, 0)->color, colors::buttonFace());

    ASSERT_NE(planner->selectedItem(), nullptr);
    EXPECT_EQ(planner->selectedItem()->key.asInteger(), 1);
    items().last();
    EXPECT_EQ(planner->selectedItem()->key.asInteger(), 3);

    // Selecting an item moves the cursor; double-click reports the item.
    int scrolls = 0;
    items().afterScroll = [&](db::Query&) { ++scrolls; };
    int dbl = 0;
    planner->onItemDblClick = [&](Planner&, const PlannerItem& it) {
        dbl = int(it.key.asInteger());
    };
    test::showForm(*f);
    planner->selectItem(planner->itemAt(1, 1));
    EXPECT_EQ(items().fieldByName("ID").asInteger(), 2);
    EXPECT_EQ(scrolls, 1);
    const QRect r = planner->itemRect(*planner->itemAt(1, 0));
    QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(r.center()), QPointF(r.center()),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(planner->viewport(), &press);
    EXPECT_EQ(dbl, 1);
    EXPECT_EQ(items().fieldByName("ID").asInteger(), 1);
}

TEST_F(PlannerTest, RebuildsWhenARecordIsPosted) {
    items();
    auto f = makeForm();
    items().first();
    items().edit();
    items().fieldByName("TEXTO").setAsString("O.C: Nº 101 (alterada)");
    items().fieldByName("SLOT").setAsInteger(5);
    items().post();
    const PlannerItem* it = planner->itemAt(1, 5);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->text, QString::fromUtf8("O.C: Nº 101 (alterada)"));
    EXPECT_EQ(planner->itemAt(1, 0), nullptr);
}

// A new period repaints the header with its own days, also when the bar stays at the first
// column: what the header draws is read after the events have run.
TEST_F(PlannerTest, HeaderPaintsTheDaysOfANewPeriod) {
    items();
    auto f = makeForm();
    test::showForm(*f);
    ASSERT_FALSE(planner->paintedDays().isEmpty());
    EXPECT_EQ(planner->paintedDays().front(), "03/03/2024 Domingo");
    planner->setPeriod(db::toDayNumber(2024, 2, 28), db::toDayNumber(2024, 3, 5));
    planner->setFirstVisibleDay(0);
    test::settle();
    ASSERT_FALSE(planner->paintedDays().isEmpty());
    EXPECT_EQ(planner->paintedDays().front(), QString::fromUtf8("28/02/2024 Quarta-feira"));
    EXPECT_EQ(planner->paintedDays().value(2), QString::fromUtf8("01/03/2024 Sexta-feira"));
}

TEST_F(PlannerTest, FirstVisibleDayScrolls) {
    items();
    auto f = makeForm();
    planner->setPeriod(db::toDayNumber(2024, 2, 19), db::toDayNumber(2024, 3, 18));
    test::showForm(*f);
    planner->setFirstVisibleDay(14);
    EXPECT_EQ(planner->firstVisibleDay(), 14);
}

}  // namespace
}  // namespace zempo::ui
