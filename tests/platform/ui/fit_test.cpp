// Captions on the application font: a text that needs more room than its control has grows
// and pushes its row, parents grow for their children, grid columns take their titles' width,
// and everything that fits stays where the screen put it.
#include "platform/ui/fit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTabBar>
#include <QTableView>
#include <functional>

#include "platform/ui/application.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/form.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translation.h"
#include "platform/ui/widgets.h"
#include "tests/support/ui/uidata.h"
#include "tests/support/ui/uitest.h"

namespace zempo::ui {
namespace {

using test::showForm;

// Runs after a case's own checks and adds to them: the checks name a few controls, this one takes
// the whole tree under the given root.
void expectReadable(QWidget& root) {
    test::expectNothingCut(root);
}

// A long caption for the narrow boxes of the cases.
const QString kLong = QStringLiteral("Negociação Mercado Futuro com Frete a Cargo");

// One row of the table. build puts controls on a form that is not shown yet, check reads them once
// it is; both get the same form. The name also becomes part of the test's name, so it has to be
// unique and made of letters, digits and underscores.
struct Case {
    const char* name;
    std::function<void(Form&)> build;
    std::function<void(Form&)> check;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Looks a control up by object name through the whole tree, so one on a panel or a tab page is
// found from the form too. The checks mostly ask for a plain QWidget and cast down where they need
// more.
template <typename T>
T* get(Form& f, const char* name) {
    T* w = f.findChild<T*>(QString::fromLatin1(name));
    // ADD_FAILURE records the failure and goes on, so the missing name is in the log before the
    // caller gets the null pointer.
    if (!w) ADD_FAILURE() << name << " is missing";
    return w;
}

// Positions are pixels in the parent's own coordinates. The boxes are laid out so that each check
// can be worked out by hand from the numbers in its build.
const Case kCases[] = {
    {"CaptionThatFitsStays",
     [](Form& f) {
         auto* l = new Label(&f, "Label1", "Data");
         // With autosize off the label keeps the box it is given next, so there is a drawn size
         // for the fit to respect or outgrow.
         l->setAutoSize(false);
         // The box ends at 8 + 80 = 88 and the edit starts at 92, so the gap of 4 is there
         // already. The check box below ends at 128 with its edit at 132, the same gap.
         l->setGeometry(8, 10, 80, 16);
         (new Edit(&f, "Edit1"))->setGeometry(92, 8, 100, 22);
         auto* c = new CheckBox(&f, "Check1", "Ativo");
         c->setGeometry(8, 40, 120, 20);
         (new Edit(&f, "Edit2"))->setGeometry(132, 40, 100, 22);
     },
     [](Form& f) {
         // Whole rectangles are compared, so a shift of one pixel or a change of height fails as
         // well as a growth in width.
         EXPECT_EQ(get<QWidget>(f, "Label1")->geometry(), QRect(8, 10, 80, 16));
         EXPECT_EQ(get<QWidget>(f, "Edit1")->geometry(), QRect(92, 8, 100, 22));
         EXPECT_EQ(get<QWidget>(f, "Check1")->geometry(), QRect(8, 40, 120, 20));
         EXPECT_EQ(get<QWidget>(f, "Edit2")->geometry(), QRect(132, 40, 100, 22));
         // 400 by 300 is what the test body gave the form before build; with nothing growing
         // inside, nothing may widen it.
         EXPECT_EQ(f.size(), QSize(400, 300));
     }},
    {"LabelGrowsAndPushesItsRow",
     [](Form& f) {
         auto* l = new Label(&f, "Label1", kLong);
         l->setAutoSize(false);
         // The box ends at 48 and Edit1 starts at 52; Edit1 ends at 112 and Edit2 starts at 116.
         // Both gaps are 4, and the check expects both again after the push.
         l->setGeometry(8, 10, 40, 16);
         (new Edit(&f, "Edit1"))->setGeometry(52, 8, 60, 22);
         (new Edit(&f, "Edit2"))->setGeometry(116, 8, 60, 22);
         (new Edit(&f, "Below"))->setGeometry(52, 40, 60, 22);
     },
     [](Form& f) {
         // QRect::right() is x + width - 1, the last pixel inside. The checks add 1 to it to get
         // the first free pixel, and then the gap.
         auto* l = get<QWidget>(f, "Label1");
         auto* e1 = get<QWidget>(f, "Edit1");
         auto* e2 = get<QWidget>(f, "Edit2");
         EXPECT_EQ(l->x(), 8);
         // An exact match, not a lower bound: the label takes the room its text needs and no more.
         EXPECT_EQ(l->width(), textRoom(l).width());
         // The next control keeps its gap after the text, and the one after it its own gap.
         EXPECT_EQ(e1->x(), l->geometry().right() + 1 + 4);
         EXPECT_EQ(e2->x(), e1->geometry().right() + 1 + 4);
         // A pushed control is moved, not squeezed: the edit keeps its 60 pixels.
         EXPECT_EQ(e1->width(), 60);
         // Another row does not move.
         EXPECT_EQ(get<QWidget>(f, "Below")->geometry(), QRect(52, 40, 60, 22));
     }},
    {"CheckBoxGrowsAndFreeRoomAbsorbsIt",
     [](Form& f) {
         auto* c = new CheckBox(&f, "Check1", "Negociação Mercado Futuro");
         // The box ends at 48 and the next control starts at 300, so 252 pixels are free and the
         // growth has no one to push.
         c->setGeometry(8, 8, 40, 20);
         // Right to left puts the tick box on the right of its text. The left edge must hold all
         // the same, which is why the check pins x at 8.
         c->setLayoutDirection(Qt::RightToLeft);
         // Far enough to leave room for the whole text.
         (new Edit(&f, "Far"))->setGeometry(300, 8, 60, 22);
     },
     [](Form& f) {
         auto* c = get<QWidget>(f, "Check1");
         EXPECT_EQ(c->x(), 8);
         EXPECT_GE(c->width(), c->sizeHint().width());
         EXPECT_EQ(get<QWidget>(f, "Far")->geometry(), QRect(300, 8, 60, 22));
     }},
    {"CaptionTouchingItsEditGetsAGap",
     [](Form& f) {
         auto* l = new Label(&f, "Label1", "Data Base");
         // Moved but not sized: the edit's place is worked out from the width the label has at
         // this moment, so the caption has to be set before.
         l->move(8, 10);
         // Where the text ends (autosized), minus one pixel.
         (new Edit(&f, "Edit1"))->setGeometry(8 + l->width() - 1, 6, 80, 22);
     },
     [](Form& f) {
         auto* l = get<QWidget>(f, "Label1");
         // With a label of width w that stays at 8, the edit starts out at w + 7, one pixel inside
         // the label, and has to end at w + 12: five pixels further on.
         EXPECT_EQ(get<QWidget>(f, "Edit1")->x(), l->geometry().right() + 1 + 4);
     }},
    {"RightAlignedLabelGrowsToTheLeft",
     [](Form& f) {
         auto* l = new Label(&f, "Label1", "Peso Líquido (Kg)");
         l->setAutoSize(false);
         // The alignment decides which edge is held. Here the text ends beside the edit, so the
         // left edge is the one that gives way.
         l->setTextAlign(TextAlign::Right);
         l->setGeometry(120, 10, 40, 16);
         (new Edit(&f, "Edit1"))->setGeometry(164, 8, 60, 22);
     },
     [](Form& f) {
         auto* l = get<QWidget>(f, "Label1");
         // The right edge as drawn: 120 + 40 - 1 = 159. Since it holds, the edit at 164 has no
         // reason to move.
         EXPECT_EQ(l->geometry().right(), 159);
         EXPECT_EQ(get<QWidget>(f, "Edit1")->geometry(), QRect(164, 8, 60, 22));
     }},
    {"ButtonGrowsToItsCaption",
     [](Form& f) {
         auto* b = new Button(&f, "Button1", "Solicitar Monitoramento Agora");
         // Ends at 68 with the second button at 72, so the gap to keep is again 4.
         b->setGeometry(8, 8, 60, 25);
         (new Button(&f, "Button2", "&OK"))->setGeometry(72, 8, 40, 25);
     },
     [](Form& f) {
         auto* b1 = get<QWidget>(f, "Button1");
         auto* b2 = get<QWidget>(f, "Button2");
         // Only the width follows the caption; the height stays as drawn.
         EXPECT_EQ(b1->height(), 25);
         EXPECT_EQ(b2->x(), b1->geometry().right() + 1 + 4);
         // A short caption in a small button is not widened to the style's usual width.
         EXPECT_EQ(b2->width(), 40);
     }},
    {"GroupTitleWidensTheGroupAndItsParent",
     [](Form& f) {
         auto* panel = new Panel(&f, "Panel1");
         panel->setGeometry(8, 8, 120, 80);
         // The group lies inside the panel with room to spare, 4 + 100 = 104 of 120, until its
         // title widens it. The panel then has to follow, so a child's final width must be known
         // before its parent's.
         auto* g = new GroupBox(panel, "Group1", kLong);
         g->setGeometry(4, 4, 100, 60);
         (new Edit(g, "Inside"))->setGeometry(8, 24, 60, 22);
     },
     [](Form& f) {
         auto* g = get<QWidget>(f, "Group1");
         EXPECT_GE(g->width(), g->minimumSizeHint().width());
         // Positions count from the parent's corner, so widening the group leaves what stands
         // inside it alone.
         EXPECT_EQ(get<QWidget>(f, "Inside")->geometry(), QRect(8, 24, 60, 22));
         EXPECT_GE(get<QWidget>(f, "Panel1")->width(), g->geometry().right() + 1);
     }},
    {"RadioGroupGrowsToItsItems",
     [](Form& f) {
         auto* r = new RadioGroup(&f, "Radio1", "Frete");
         r->setItems({"Frete a Cargo do Fornecedor", "Frete a Cargo do Frigorífico"});
         // Two columns share a box of 120 pixels, at most 60 for each item, which is too little
         // for these texts.
         r->setColumns(2);
         r->setGeometry(8, 8, 120, 44);
         (new Edit(&f, "After"))->setGeometry(132, 16, 60, 22);
     },
     [](Form& f) {
         // The cast is unchecked, so the name has to be that of a RadioGroup. The lookup itself
         // would accept a widget of another kind.
         auto* r = static_cast<RadioGroup*>(get<QWidget>(f, "Radio1"));
         EXPECT_GE(r->width(), r->minimumSizeHint().width());
         for (int i = 0; i < r->count(); ++i)
             EXPECT_GE(r->button(i)->width(), r->button(i)->sizeHint().width()) << i;
         // The edit began at 132, 4 past the group's end at 128, and keeps that distance from the
         // new edge.
         EXPECT_EQ(get<QWidget>(f, "After")->x(), r->geometry().right() + 1 + 4);
     }},
    {"RadioGroupDrawnForItsItemsKeepsItsSize",
     [](Form& f) {
         auto* r = new RadioGroup(&f, "Radio1", "Tipo Abate");
         r->setItems({"Próprio", "Terceiros"});
         r->setGeometry(8, 8, 200, 60);
         auto* s = new RadioGroup(&f, "Radio2");
         s->setItems({"Física", "Jurídica"});
         s->setColumns(2);
         // No title, and two items in two columns make a single row, so 29 pixels are enough. A
         // fit that reserved room for a title here would change the height.
         s->setGeometry(8, 80, 200, 29);
     },
     [](Form& f) {
         EXPECT_EQ(get<QWidget>(f, "Radio1")->geometry(), QRect(8, 8, 200, 60));
         EXPECT_EQ(get<QWidget>(f, "Radio2")->geometry(), QRect(8, 80, 200, 29));
     }},
    {"TabCaptionsFitWithoutScrollArrows",
     [](Form& f) {
         auto* pc = new PageControl(&f, "Pages");
         pc->setGeometry(8, 8, 200, 120);
         new TabSheet(pc, "Tab1", "Dados Gerais do Título");
         new TabSheet(pc, "Tab2", "Hist. Cancelamento");
         new TabSheet(pc, "Tab3", "Título com nota / contrato / adiantamento");
     },
     [](Form& f) {
         auto* pc = static_cast<QTabWidget*>(get<QWidget>(f, "Pages"));
         // QTabBar brings up its scroll buttons when the strip is narrower than the tabs ask for,
         // so a width of at least the size hint means there are none.
         EXPECT_GE(pc->tabBar()->width(), pc->tabBar()->sizeHint().width());
         EXPECT_LE(pc->geometry().right() + 1, f.width());
     }},
    {"PageContentGrowsThePageControlAndTheForm",
     [](Form& f) {
         // Replaces the 400 by 300 set by the test body; the check on the form's width counts from
         // this 300.
         f.resize(300, 200);
         auto* pc = new PageControl(&f, "Pages");
         pc->setAlign(Align::Client);
         auto* tab = new TabSheet(pc, "Tab1", "Geral");
         auto* other = new TabSheet(pc, "Tab2", "Outra");
         auto* c = new CheckBox(tab, "Check1", kLong);
         // The box itself ends at 250, inside the form. Only the room its caption needs goes past
         // the edge, so growth has to travel from the check box through the page and the page
         // control to the form.
         c->setGeometry(150, 8, 100, 20);
         // On the page that is not open: below the page's bottom once the tab bar is drawn.
         (new Edit(other, "Low"))->setGeometry(8, 160, 60, 22);
     },
     [](Form& f) {
         auto* c = get<QWidget>(f, "Check1");
         auto* low = get<QWidget>(f, "Low");
         auto* pc = static_cast<QTabWidget*>(get<QWidget>(f, "Pages"));
         EXPECT_GT(f.width(), 300);
         // A page gets its final size when it is opened, so each one is made current and the
         // events are let through before its sizes are read.
         pc->setCurrentIndex(0);
         test::settle();
         EXPECT_LE(c->geometry().right() + 1, c->parentWidget()->width());
         pc->setCurrentIndex(1);
         test::settle();
         // The edit ends at 160 + 22 = 182. The page has to become at least that high; the next
         // line makes sure it was not the edit that moved up.
         EXPECT_LE(low->geometry().bottom() + 1, low->parentWidget()->height());
         EXPECT_EQ(low->geometry(), QRect(8, 160, 60, 22));
     }},
    {"BlocksOnAPageNotOpenYetTakeThePagesWidth",
     [](Form& f) {
         auto* pc = new PageControl(&f, "Pages");
         pc->setAlign(Align::Client);
         new TabSheet(pc, "Tab1", "Geral");
         auto* later = new TabSheet(pc, "Tab2", "Compensação");
         // Made at the size a new panel has, aligned across the page: the page gives them its
         // width, so what stands on them fits without the form growing.
         auto* top = new Panel(later, "Top");
         top->setAlign(Align::Top);
         (new Label(top, "Total", "Total Compensado"))->move(200, 8);
         auto* bottom = new Panel(later, "Bottom");
         bottom->setAlign(Align::Bottom);
         (new Label(bottom, "Saldo", "Saldo"))->move(300, 8);
         // Hidden while the form is first fitted and shown only in the check, so its width has to
         // be right without it having been visible.
         bottom->hide();
     },
     [](Form& f) {
         EXPECT_EQ(f.size(), QSize(400, 300));
         auto* pc = static_cast<QTabWidget*>(get<QWidget>(f, "Pages"));
         // The page is opened first, then the panel on it is shown, and only then are the sizes
         // read: both steps can set off a new layout.
         pc->setCurrentIndex(1);
         get<QWidget>(f, "Bottom")->show();
         test::settle();
         for (const char* name : {"Total", "Saldo"}) {
             QWidget* l = get<QWidget>(f, name);
             EXPECT_LE(l->geometry().right() + 1, l->parentWidget()->width()) << name;
         }
     }},
    {"HiddenCaptionGrowsWithoutMovingItsRow",
     [](Form& f) {
         auto* l = new Label(&f, "Hidden", kLong);
         l->setAutoSize(false);
         // Drawn from 8 to 48 with the edit at 52, the same start as the visible label that pushes
         // its row. Being hidden is the difference.
         l->setGeometry(8, 10, 40, 16);
         l->hide();
         (new Edit(&f, "Edit1"))->setGeometry(52, 8, 60, 22);
     },
     [](Form& f) {
         auto* l = get<QWidget>(f, "Hidden");
         // The width is there for the moment the label is shown, while the row keeps its places
         // because a hidden label takes no room on it.
         EXPECT_GE(l->width(), textRoom(l).width());
         EXPECT_EQ(get<QWidget>(f, "Edit1")->geometry(), QRect(52, 8, 60, 22));
     }},
};

class FitTest : public test::UiTest, public ::testing::WithParamInterface<Case> {};

// The form is sized before build so that a case can choose another size, and shown after it so
// that the fit sees every caption and box in place.
TEST_P(FitTest, CaptionsFitAndWhatFitsStays) {
    const Case& c = GetParam();
    auto f = make<Form>(nullptr, "F_Fit");
    f->resize(400, 300);
    c.build(*f);
    showForm(*f);
    c.check(*f);
    expectReadable(*f);
    // Once fitted, a second pass moves nothing.
    std::vector<QRect> before;
    // Listed after the check, since a check may open pages or show controls. The list holds inner
    // widgets such as tab bars too, and its order ties each widget to its entry in before.
    const QList<QWidget*> all = f->findChildren<QWidget*>();
    for (QWidget* w : all) before.push_back(w->geometry());
    // Called directly, without another show, so any gap added twice or width rounded up again
    // shows as a changed rectangle.
    fitTexts(*f);
    for (qsizetype i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i]->geometry(), before[size_t(i)]) << all[i]->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, FitTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             // The suffix of the test's name; without this the cases would be
                             // numbered and a failure would not say which one it was.
                             return std::string(i.param.name);
                         });

class FitFormTest : public test::UiTest {};

TEST_F(FitFormTest, TheApplicationFontIsTheChosenOne) {
    const QFont f = QApplication::font();
    // QFontInfo tells which font is really in use. QFont::family() would only repeat the name
    // asked for, even where the system had put another font in its place.
    EXPECT_EQ(QFontInfo(f).family(), "Liberation Sans");
    EXPECT_EQ(f.pointSize(), 8);
    // Called again (a second UI in the same process) it keeps the same font.
    EXPECT_EQ(applyApplicationFont(), "Liberation Sans");
    EXPECT_EQ(QApplication::font(), f);
}

TEST_F(FitFormTest, ATranslationWithLongerTextsFitsOnAShownForm) {
    auto f = make<Form>(nullptr, "F_Fit");
    f->resize(400, 120);
    auto* c = new CheckBox(f.get(), "Check1", "Ativo");
    // Ends at 88, 4 before the edit. The short caption fits, so the first check after the show
    // finds the box as drawn and the later growth can only come from the translation.
    c->setGeometry(8, 8, 80, 20);
    auto* e = new Edit(f.get(), "Edit1");
    e->setGeometry(92, 8, 60, 22);
    auto* t = new Translations(f.get());
    t->caption(c, "Ativo", "Activo", "Active supplier of the slaughter plant");
    showForm(*f);
    EXPECT_EQ(c->geometry(), QRect(8, 8, 80, 20));
    // The form is not shown again after this, so changing the language has to bring the new fit
    // with it.
    t->apply(English);
    EXPECT_GE(c->width(), c->sizeHint().width());
    EXPECT_EQ(e->x(), c->x() + textRoom(c).width() + 4);
    t->apply(Portuguese);
}

TEST_F(FitFormTest, AFixedSizeDialogGrowsToItsContentUpToTheScreen) {
    auto f = make<Form>(nullptr, "F_Fit");
    f->setBorderStyle(BorderStyle::Dialog);
    f->resize(100, 60);
    auto* l = new Label(f.get(), "Label1", kLong);
    l->move(8, 8);
    (new Edit(f.get(), "Edit1"))->setGeometry(8, 30, 60, 22);
    showForm(*f);
    // Equal minimum and maximum mean the user still cannot resize it: the dialog grew and was then
    // fixed at the new size.
    EXPECT_EQ(f->minimumSize(), f->maximumSize());
    EXPECT_GE(f->width(), l->geometry().right() + 1);
    expectReadable(*f);

    auto huge = make<Form>(nullptr, "F_Huge");
    huge->resize(200, 100);
    // 400 wide letters need far more room than a usual screen has, so the growth must run into its
    // limit. The text cannot be whole then, and this form gets no readability check.
    auto* wide = new Label(huge.get(), "Wide", QString(400, QLatin1Char('W')));
    wide->setAutoSize(false);
    wide->setGeometry(8, 8, 100, 16);
    showForm(*huge);
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // The drawn width of 200 is the floor: on a screen narrower than that the form may keep its
    // own size.
    EXPECT_LE(huge->width(), std::max(200, screen.width()));
}

TEST_F(FitFormTest, AWindowThatGrowsPastTheScreensEdgeMovesBackOntoIt) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    auto f = make<Form>(nullptr, "F_Fit");
    f->resize(200, 100);
    // At 200 by 100 the window leaves about 50 pixels free on its right and below, so it starts on
    // the screen and only growth can carry it over the edge.
    f->move(area.right() - 250, area.bottom() - 150);
    auto* l = new Label(f.get(), "Label1", kLong + " " + kLong);
    l->setAutoSize(false);
    l->setGeometry(8, 8, 100, 16);
    showForm(*f);
    // With its left edge 250 before the screen's last pixel, a window wider than 251 crosses it.
    // Past 300 that is certain, so the next check cannot pass for want of growth.
    ASSERT_GT(f->width(), 300);
    EXPECT_TRUE(area.contains(f->frameGeometry()))
        << f->frameGeometry().x() << "," << f->frameGeometry().y() << " "
        << f->frameGeometry().width() << "x" << f->frameGeometry().height();
    expectReadable(*f);
}

TEST_F(FitFormTest, ATabThatAppearsOnAShownFormFitsOnTheStrip) {
    auto f = make<Form>(nullptr, "F_Fit");
    f->resize(260, 120);
    auto* pc = new PageControl(f.get(), "Pages");
    pc->setAlign(Align::Client);
    new TabSheet(pc, "Tab1", "Documento");
    new TabSheet(pc, "Tab2", "Ocorrências");
    auto* late = new TabSheet(pc, "Tab3", "Histórico Cancelamento PagFor");
    // Hidden before the show, so the first fit counts two tabs only. The width still being 260
    // after it proves that these two needed no more.
    late->setTabVisible(false);
    showForm(*f);
    EXPECT_EQ(f->width(), 260);
    late->setTabVisible(true);
    test::settle();
    EXPECT_GE(pc->tabBar()->width(), pc->tabBar()->sizeHint().width());
    expectReadable(*f);
}

// A window made for a screen larger than the one showing it fits that screen, what fills it
// following; a fixed-size window keeps its size. Both lie on the screen.
TEST_F(FitFormTest, AWindowLargerThanItsScreenFitsIt) {
    // The available area leaves out task bars and the like, so its corner need not be at 0, 0.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Caso {
        const char* nome;
        bool fixa;
    } casos[] = {{"resizable", false}, {"fixed", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto f = make<Form>(nullptr, "F_Larga");
        const QSize designed(area.width() + 300, area.height() + 100);
        f->resize(designed);
        if (c.fixa) f->setFixedSize(designed);
        auto* p = new Panel(f.get(), "Client");
        p->setAlign(Align::Client);
        showForm(*f);
        if (c.fixa) {
            // A fixed size is a promise kept even past the screen's edge. What is left to ask is
            // that the window starts at the area's corner, and the loop skips the containment
            // check it could not meet.
            EXPECT_EQ(f->size(), designed);
            EXPECT_EQ(f->frameGeometry().topLeft(), area.topLeft());
            continue;
        }
        EXPECT_TRUE(area.contains(f->frameGeometry()))
            << f->frameGeometry().width() << "x" << f->frameGeometry().height() << " on "
            << area.width() << "x" << area.height();
        // The panel fills the form, so it has to follow the form down to the smaller size and not
        // keep the one it was given first.
        EXPECT_EQ(p->size(), f->size());
    }
}

// A caption changed on a shown form fits as it would have before the show: a label, a button
// and a tool-bar button with a longer text grow, and what follows them on the row moves.
TEST_F(FitFormTest, ACaptionSetOnAShownFormFits) {
    auto f = make<Form>(nullptr, "F_Fit");
    f->resize(500, 120);
    auto* bar = new ToolBar(f.get(), "ToolBar1");
    bar->setGeometry(0, 0, 500, 30);
    ToolButton* importa = bar->addButton("bImportar", "&Importar");
    ToolButton* depois = bar->addButton("bSair", "&Sair");
    auto* l = new Label(f.get(), "Label1", "Lote");
    l->setAutoSize(false);
    l->setGeometry(8, 50, 40, 16);
    auto* e = new Edit(f.get(), "Edit1");
    e->setGeometry(52, 48, 60, 22);
    auto* b = new Button(f.get(), "Button1", "OK");
    b->setGeometry(8, 80, 40, 24);
    showForm(*f);
    const QRect antes = l->geometry();
    // The captions change while the form is up and the sizes are read straight after, with no turn
    // of the event loop between: the fit has to be done by then.
    importa->setCaption("&Desfazer Importação");
    l->setCaption("Lote de Abate Principal");
    b->setCaption("Confirmar Lançamento");
    // Measured without the ampersand, which marks the shortcut letter and is not drawn.
    EXPECT_GE(importa->width(),
              importa->fontMetrics().horizontalAdvance(QStringLiteral("Desfazer Importação")) + 12);
    EXPECT_GE(depois->x(), importa->geometry().right() + 1);
    EXPECT_EQ(l->pos(), antes.topLeft());
    EXPECT_GE(l->width(), textRoom(l).width());
    // Counted from the room the text needs, so the edit has to clear the text and the usual gap
    // whatever width the label ended up with.
    EXPECT_GE(e->x(), l->x() + textRoom(l).width() + kCaptionGap);
    EXPECT_GE(b->width(), textRoom(b).width());
    expectReadable(*f);
}

class FitGridTest : public test::UiDataTest {};

TEST_F(FitGridTest, AColumnIsAtLeastAsWideAsItsTitle) {
    items();
    auto f = make<Form>(nullptr, "F_Grid");
    f->resize(520, 200);
    auto* grid = new DataGrid(f.get(), "Grid", Kind::LibGrid);
    grid->setGeometry(8, 8, 500, 180);
    grid->setDataSource(&itemsSource());
    GridColumn* nome = grid->addColumn("NOME", "Fornecedor", 180);
    // 20 pixels are too few for this title and the next one, while the 180 of the first column are
    // plenty: the grid has to widen two columns and leave one.
    GridColumn* peso = grid->addColumn("PESO", "Peso Líq.(Kg)", 20);
    GridColumn* ativo = grid->addColumn("ATIVO", "Qualidade", 20);
    ativo->setButton(true);
    showForm(*f);
    QHeaderView* header = grid->tableView()->horizontalHeader();
    const QFontMetrics fm = header->fontMetrics();
    // The design width stays the column's own; the view shows the title whole.
    EXPECT_EQ(peso->width(), 20);
    // Equal, not at least: a column already wide enough for its title is shown at its own width.
    EXPECT_EQ(header->sectionSize(nome->index()), 180);
    EXPECT_GE(header->sectionSize(peso->index()), fm.horizontalAdvance(peso->caption()) + 8);
    // Beside its cell button a column keeps the title's width for its text.
    EXPECT_GE(header->sectionSize(ativo->index()), fm.horizontalAdvance(ativo->caption()) + 8 + 16);
}

}  // namespace
}  // namespace zempo::ui
