// Switching a form's controls between editable and read-only, by their kind tags.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <map>

#include "data/ZEMPO.h"
#include "platform/ui/colors.h"
#include "platform/ui/control.h"

namespace zempo::test {
namespace {

using ui::Kind;

// A widget carrying a kind tag, as the form layer's controls do.
template <class W>
class Tagged : public W, public ui::Control {
public:
    Tagged(QWidget* parent, Kind kind, const QString& name) : W(parent), ui::Control(this, kind) {
        this->setObjectName(name);
        this->setFocusPolicy(Qt::StrongFocus);
    }
};

// A small form body: a panel with controls of many kinds, a nested panel, a holder widget
// without a kind (looked through) and a panel with a single control.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::make_unique<Tagged<QWidget>>(nullptr, Kind::Panel, "Panel");
        for (auto [name, kind] : std::initializer_list<std::pair<const char*, Kind>>{
                 {"Edit", Kind::Edit},
                 {"DBEdit", Kind::DBEdit},
                 {"Memo", Kind::Memo},
                 {"DBMemo", Kind::DBMemo},
                 {"MaskEdit", Kind::MaskEdit},
                 {"NumEdit", Kind::NumEdit},
                 {"LibDBMemo", Kind::LibDBMemo},
                 {"LibDBRadioGroup", Kind::LibDBRadioGroup},
                 {"DBComboBox", Kind::DBComboBox},
                 {"DBLookupComboBox", Kind::DBLookupComboBox},
                 {"LibDBCalcEdit", Kind::LibDBCalcEdit},
                 {"Label", Kind::Label},
                 {"DBGrid", Kind::DBGrid},
                 {"LibGrid", Kind::LibGrid}})
            add(root.get(), name, kind);
        addButton(root.get(), "Button", Kind::Button);
        addButton(root.get(), "ToolButton", Kind::ToolButton);
        addButton(root.get(), "CheckBox", Kind::CheckBox);

        auto* nested = new Tagged<QWidget>(root.get(), Kind::Panel, "Nested");
        add(nested, "NestedEdit", Kind::Edit);
        addButton(nested, "NestedButton", Kind::Button);

        auto* holder = new QWidget(root.get());  // no kind: the toolkit's own part
        addButton(holder, "HeldButton", Kind::Button);
        add(holder, "HeldEdit", Kind::DBEdit);

        auto* single = new Tagged<QWidget>(root.get(), Kind::GroupBox, "Single");
        add(single, "SingleEdit", Kind::Edit);
    }

    Tagged<QLineEdit>* add(QWidget* parent, const QString& name, Kind kind) {
        auto* w = new Tagged<QLineEdit>(parent, kind, name);
        controls[name] = w;
        return w;
    }
    void addButton(QWidget* parent, const QString& name, Kind kind) {
        controls[name] = new Tagged<QPushButton>(parent, kind, name);
    }
    QWidget* w(const QString& name) { return controls.at(name); }
    ui::Control* c(const QString& name) { return ui::asControl(controls.at(name)); }

    std::unique_ptr<QWidget> root;
    std::map<QString, QWidget*> controls;
};

TEST_F(ControlsTest, HabilitaControles) {
    HabilitaControles(root.get(), false);
    struct Case {
        const char* name;
        bool enabled;
        bool readOnly;
    } cases[] = {
        {"Edit", true, true},
        {"DBEdit", true, true},
        {"Memo", false, false},
        {"MaskEdit", false, false},
        {"NumEdit", false, false},
        {"Button", false, false},
        {"ToolButton", false, false},
        {"CheckBox", false, false},
        {"LibGrid", false, false},
        {"DBLookupComboBox", false, false},
        // not among the kinds it names
        {"Label", true, false},
        {"DBGrid", true, false},
        {"DBComboBox", true, false},
        {"LibDBCalcEdit", true, false},
        // walked
        {"NestedEdit", true, true},
        {"NestedButton", false, false},
        {"HeldButton", false, false},
        {"HeldEdit", true, true},
        {"SingleEdit", true, true},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(w(k.name)->isEnabled(), k.enabled) << k.name;
        EXPECT_EQ(c(k.name)->readOnly(), k.readOnly) << k.name;
    }
    HabilitaControles(root.get(), true);
    for (const Case& k : cases) {
        EXPECT_TRUE(w(k.name)->isEnabled()) << k.name;
        EXPECT_FALSE(c(k.name)->readOnly()) << k.name;
    }
}

TEST_F(ControlsTest, HabilitaEdicaoReadOnly) {
    HabilitaEdicao(root.get(), 0);
    const QColor menu = ui::colors::menu();
    struct Case {
        const char* name;
        bool enabled;
        bool readOnly;
        bool tabStop;
    } cases[] = {
        {"Edit", true, true, false},
        {"DBEdit", true, true, false},
        {"Memo", true, true, true},  // memos stay tab stops
        {"DBMemo", true, true, true},
        {"LibDBMemo", true, false, true},  // not among the kinds it routes
        {"DBComboBox", true, true, false},
        {"DBLookupComboBox", true, true, false},
        {"LibDBCalcEdit", true, true, false},
        {"LibDBRadioGroup", true, true, true},
        {"Button", false, false, true},
        {"CheckBox", false, false, true},
        {"NestedEdit", true, true, false},  // a panel of two controls is walked
        {"HeldEdit", true, true, false},
        {"SingleEdit", true, false, true},  // a container of one control is not
        {"LibGrid", true, false, true},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(w(k.name)->isEnabled(), k.enabled) << k.name;
        EXPECT_EQ(c(k.name)->readOnly(), k.readOnly) << k.name;
        EXPECT_EQ(c(k.name)->tabStop(), k.tabStop) << k.name;
    }
    EXPECT_EQ(c("Edit")->color(), menu);
}

TEST_F(ControlsTest, HabilitaEdicaoEnablesButtonsOnlyForExactlyOne) {
    HabilitaEdicao(root.get(), 0);
    HabilitaEdicao(root.get(), 2);
    EXPECT_FALSE(w("Button")->isEnabled());  // 2 is editable, but not exactly 1
    EXPECT_FALSE(c("Edit")->readOnly());
    HabilitaEdicao(root.get(), 1);
    EXPECT_TRUE(w("Button")->isEnabled());
    EXPECT_TRUE(c("Edit")->tabStop());
    EXPECT_EQ(c("Edit")->color(), QColor(Qt::white));
}

TEST_F(ControlsTest, DefineEditavel) {
    QWidget* edit = w("Edit");
    edit->setEnabled(false);
    DefineEditavel(edit, 1);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(c("Edit")->readOnly());
    EXPECT_TRUE(c("Edit")->tabStop());
    EXPECT_EQ(c("Edit")->color(), QColor(Qt::white));

    // Read-only leaves the enabled state alone.
    edit->setEnabled(false);
    DefineEditavel(edit, 0);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(c("Edit")->readOnly());

    // The grid library's memo: only read-only and colour.
    QWidget* memo = w("LibDBMemo");
    memo->setEnabled(false);
    DefineEditavel(memo, 1);
    EXPECT_FALSE(memo->isEnabled());
    EXPECT_FALSE(c("LibDBMemo")->readOnly());
    const bool tabStop = c("LibDBMemo")->tabStop();
    DefineEditavel(memo, 0);
    EXPECT_TRUE(c("LibDBMemo")->readOnly());
    EXPECT_EQ(c("LibDBMemo")->tabStop(), tabStop);  // keeps it as it was
    EXPECT_EQ(c("LibDBMemo")->color(), ui::colors::menu());

    // Kinds outside the list are left alone.
    DefineEditavel(w("NumEdit"), 0);
    EXPECT_FALSE(c("NumEdit")->readOnly());
    DefineEditavel(w("MaskEdit"), 0);
    EXPECT_FALSE(c("MaskEdit")->readOnly());

    // Only the low seven bits of the flag count.
    DefineEditavelControle(w("DBEdit"), 128);
    EXPECT_TRUE(c("DBEdit")->readOnly());
    DefineEditavelControle(w("DBEdit"), 129);
    EXPECT_FALSE(c("DBEdit")->readOnly());
}

TEST(OrganizaToolBar, LaysOutVisibleControlsByTag) {
    Tagged<QWidget> bar(nullptr, Kind::ToolBar, "ToolBar");
    auto button = [&](const char* name, int tag, int width) {
        auto* b = new Tagged<QPushButton>(&bar, Kind::ToolButton, name);
        b->setTag(tag);
        b->setGeometry(500, 3, width, 26);
        return b;
    };
    // In the bar's order: tags 2, 0, 1 (hidden), 0 again, 9.
    auto* b2 = button("B2", 2, 60);
    auto* b0 = button("B0", 0, 70);
    auto* b1 = button("B1", 1, 80);
    auto* b0b = button("B0b", 0, 50);
    auto* b9 = button("B9", 9, 40);
    b1->hide();
    OrganizaToolBar(&bar);
    EXPECT_EQ(b0->x(), 0);
    EXPECT_EQ(b2->x(), 70);  // right after tag 0: the hidden tag 1 takes no room
    EXPECT_EQ(b1->x(), 500);
    EXPECT_EQ(b0b->x(), 500);  // a later control of a tag already placed
    EXPECT_EQ(b9->x(), 500);   // a tag beyond the number of controls
    EXPECT_EQ(b0->y(), 3);
}

}  // namespace
}  // namespace zempo::test
