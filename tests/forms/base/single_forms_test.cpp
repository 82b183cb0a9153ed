// The base single forms: their frame, Esc pressing "&Sair", Enter moving on with the grid and
// memo rules of each base.
#include <gtest/gtest.h>

#include <QTableView>

#include "forms/base/Form.h"
#include "forms/base/Form5.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/support/ui/uidata.h"

namespace zempo {
namespace {

using test::focusedName;
using test::focusOn;
using test::pressKey;
using test::showForm;

// An heir of either base with an edit, a memo, a second edit and a grid, in that tab order.
template <typename Base>
class Heir : public Base {
public:
    // The order of creation gives the tab order the tests walk through, so a control added in
    // between changes where Enter leads. The base depends on the template parameter, which is why
    // its members are reached through this->. With a null source the grid stays unbound and has no
    // columns.
    explicit Heir(db::DataSource* source) : Base(nullptr, "F_Heir") {
        this->resize(500, 360);
        Edit1 = new ui::Edit(this, "Edit1");
        Edit1->setGeometry(10, 50, 120, 22);
        Memo1 = new ui::Memo(this, "Memo1");
        Memo1->setGeometry(10, 80, 200, 60);
        Edit2 = new ui::Edit(this, "Edit2");
        Edit2->setGeometry(10, 150, 120, 22);
        DBGrid1 = new ui::DataGrid(this, "DBGrid1", ui::Kind::DBGrid);
        DBGrid1->setGeometry(10, 180, 480, 150);
        if (source) {
            DBGrid1->setDataSource(source);
            DBGrid1->addColumn("ID", "Id", 40);
            DBGrid1->addColumn("NOME", "Nome", 160);
            DBGrid1->addColumn("PESO", "Peso", 80);
        }
    }
    // Logged before the base handler runs, so the entry shows that the exit reached the override.
    // The base call must stay, since it is what closes the form.
    void B_SairClick(QObject* Sender) override {
        log << "heir B_SairClick";
        Base::B_SairClick(Sender);
    }
    // A virtual call made in the base constructor would not reach this override. The entry in the
    // log therefore shows that FormCreate runs once the heir is fully built.
    void FormCreate(QObject* Sender) override {
        Base::FormCreate(Sender);
        log << "heir FormCreate";
    }
    QStringList log;
    ui::Edit* Edit1;
    ui::Memo* Memo1;
    ui::Edit* Edit2;
    ui::DataGrid* DBGrid1;
};

class SingleFormsTest : public test::UiDataTest {};

TEST_F(SingleFormsTest, FrameOfTheCurrentBase) {
    auto f = ui::make<TF_Single_Form5>();
    EXPECT_EQ(f->caption(), "<Inserir um Título>");
    EXPECT_EQ(f->Panel_ToolBar->height(), 37);
    EXPECT_EQ(f->Panel_TopToolBar->height(), 5);
    EXPECT_EQ(f->ToolBar1->height(), 30);
    EXPECT_EQ(f->Bevel_Panel->height(), 3);
    EXPECT_EQ(f->B_Sair->caption(), "&Sair");
    EXPECT_EQ(f->B_Sair->hint(), "Fechar a tela");
    EXPECT_EQ(f->Sair1->caption(), "&Sair");
    EXPECT_EQ(f->Sair1->shortCut(), QKeySequence(Qt::Key_Escape));
    EXPECT_TRUE(f->keyPreview());
    EXPECT_EQ(f->position(), ui::FormPosition::ScreenCenter);
    EXPECT_EQ(f->borderStyle(), ui::BorderStyle::Sizeable);
    // The separator is the bar's first item, the exit button follows it.
    ASSERT_EQ(f->ToolBar1->controls().size(), 2u);
    EXPECT_EQ(f->ToolBar1->controls()[0], f->Panel_Separator_1);
    // The positions are compared after the form is shown, when the alignment and the bar's layout
    // have been applied.
    showForm(*f);
    EXPECT_EQ(f->B_Sair->geometry(), QRect(1, 2, 70, 26));
    EXPECT_EQ(f->Panel_ToolBar->geometry(), QRect(0, 0, f->width(), 37));

    auto old = ui::make<TF_Single_Form>();
    EXPECT_EQ(old->B_Sair->hint(), "Cerra la pantalla");
    EXPECT_EQ(old->Sair1->caption(), "&Salir");
    // Looked up by object name: the older base has no separator, and findChild gives null for a
    // name it does not find.
    EXPECT_EQ(old->findChild<QWidget*>("Panel_Separator_1"), nullptr);
}

TEST_F(SingleFormsTest, EscRunsTheHeirsExitHandlerAndCloses) {
    auto f = ui::make<Heir<TF_Single_Form5>>(nullptr);
    EXPECT_EQ(f->log, QStringList({"heir FormCreate"}));
    // The step is queued first because showModal returns only when the form has closed. The key is
    // pressed from inside the modal run, and the form is already hidden when pressKey returns.
    modal.next([](ui::Form& form) {
        ASSERT_TRUE(focusOn(form.findChild<QWidget*>("Edit1")));
        pressKey(Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(ui::showModal(*f), ui::mrCancel);
    EXPECT_EQ(f->log, QStringList({"heir FormCreate", "heir B_SairClick"}));

    auto old = ui::make<Heir<TF_Single_Form>>(nullptr);
    // No control is focused here beforehand, so Esc has to work from whatever focus the form opens
    // with.
    modal.next([](ui::Form&) { pressKey(Qt::Key_Escape); });
    EXPECT_EQ(ui::showModal(*old), ui::mrCancel);
    EXPECT_EQ(old->log, QStringList({"heir FormCreate", "heir B_SairClick"}));
}

TEST_F(SingleFormsTest, EnterMovesOnAndTheMemoRuleDiffersPerBase) {
    struct Case {
        const char* name;
        bool older;
        QString afterMemo;  // focus after Enter in the memo
        QString memoText;   // memo text after Enter
    };
    // In the current base Enter goes into the memo as a line break and the focus stays. In the
    // older base the text remains "ab" and the focus goes on to Edit2.
    const Case cases[] = {
        {"current base keeps Enter in a memo", false, "Memo1", "ab\n"},
        {"older base moves on out of a memo", true, "Edit2", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two heirs share no closer type than ui::Form, so the pointer is of that type and
        // takes over ownership through release() and reset(). The controls are then found by name
        // instead of through the heir's fields.
        ui::FormPtr<ui::Form> f;
        if (c.older)
            f.reset(ui::make<Heir<TF_Single_Form>>(nullptr).release());
        else
            f.reset(ui::make<Heir<TF_Single_Form5>>(nullptr).release());
        showForm(*f);
        ASSERT_TRUE(focusOn(f->findChild<QWidget*>("Edit1")));
        pressKey(Qt::Key_Return);
        EXPECT_EQ(focusedName(), "Memo1");
        // The text lands in Memo1 because the Enter before it moved the focus there.
        test::typeText("ab");
        pressKey(Qt::Key_Return);
        EXPECT_EQ(focusedName(), c.afterMemo);
        EXPECT_EQ(f->findChild<ui::Memo*>("Memo1")->text(), c.memoText);
    }
}

TEST_F(SingleFormsTest, EnterInADataBoundGridMovesToTheNextColumnAndWraps) {
    items();
    auto f = ui::make<Heir<TF_Single_Form5>>(&itemsSource());
    showForm(*f);
    ASSERT_TRUE(focusOn(f->DBGrid1));
    // The columns are ID 0, NOME 1 and PESO 2. Starting at 1, the first Enter gives 2 and the
    // second wraps to 0, which covers both the plain step and the wrap.
    f->DBGrid1->setSelectedIndex(1);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(f->DBGrid1->selectedIndex(), 2);
    EXPECT_EQ(focusedName(), "DBGrid1") << "the key stays with the grid";
    pressKey(Qt::Key_Return);
    EXPECT_EQ(f->DBGrid1->selectedIndex(), 0) << "from the last column back to the first";
    EXPECT_EQ(items().recNo(), 1) << "the row does not change";

    // The grid library's grid has no such rule in the base: Enter moves to the next control.
    auto g = ui::make<Heir<TF_Single_Form5>>(&itemsSource());
    // The same heir and source are used with another kind of grid, so the kind alone makes the
    // difference. Edit3 is created after the grid and thus follows it in the tab order, which
    // gives Enter a control to land on.
    g->DBGrid1->setKind(ui::Kind::LibGrid);
    auto* after = new ui::Edit(g.get(), "Edit3");
    after->setGeometry(10, 335, 100, 20);
    showForm(*g);
    ASSERT_TRUE(focusOn(g->DBGrid1));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(focusedName(), "Edit3");
}

TEST_F(SingleFormsTest, EditedCellIsWrittenWhenEnterMovesTheColumn) {
    items();
    auto f = ui::make<Heir<TF_Single_Form5>>(&itemsSource());
    showForm(*f);
    ASSERT_TRUE(focusOn(f->DBGrid1));
    f->DBGrid1->setSelectedIndex(1);
    // Typing on the selected cell starts the edit, with no separate step to open an editor.
    test::typeText("NOVO NOME");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(f->DBGrid1->selectedIndex(), 2);
    // The value is read from the dataset, not from the grid, so it shows that the text reached the
    // record. This works because Enter changes the column and leaves the current row as it was.
    EXPECT_EQ(items().fieldByName("NOME").asString(), "NOVO NOME");
}

}  // namespace
}  // namespace zempo
