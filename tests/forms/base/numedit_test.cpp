// The numeric edit: decimals, key filter, sign toggle, painting and the range check.
#include "forms/base/NumEdit.h"

#include <gtest/gtest.h>

#include "forms/base/Form5.h"
#include "platform/ui/application.h"
#include "platform/ui/widgets.h"
#include "tests/support/ui/uitest.h"

namespace zempo {
namespace {

using test::focusedName;
using test::focusOn;
using test::pressKey;
using test::showForm;
using test::typeText;

class NumEditTest : public test::UiTest {
protected:
    void SetUp() override {
        form = ui::make<TF_Single_Form5>();
        edit = new TNumEdit(form.get(), "edtPeso");
        edit->setGeometry(10, 50, 120, 22);
        next = new ui::Edit(form.get(), "Edit2");
        next->setGeometry(10, 80, 120, 22);
        showForm(*form);
    }
    // Focuses the edit with the caret at pos and nothing selected.
    void caretAt(int pos) {
        ASSERT_TRUE(focusOn(edit));
        edit->deselect();
        edit->setCursorPosition(pos);
    }
    ui::FormPtr<TF_Single_Form5> form;
    TNumEdit* edit = nullptr;
    ui::Edit* next = nullptr;
};

TEST_F(NumEditTest, FocusedPlainUnfocusedWithSeparators) {
    edit->setValue(1234.5);
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->paintedText(), "1.234,50");
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->paintedText(), "1234,50");
    edit->setShowSeparator(true);
    ASSERT_TRUE(focusOn(edit));
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->selectedText(), "1234,50");
    edit->setDecimals(0);
    EXPECT_EQ(edit->text(), "1235");
    edit->setValue(-1234567.891);
    EXPECT_EQ(edit->paintedText(), "-1.234.568");
    // A cleared edit (a criterion left open) shows nothing, not a 0.
    edit->clear();
    EXPECT_EQ(edit->Value(), 0);
    EXPECT_EQ(edit->paintedText(), "");
    // Entered again it stays empty: what is typed is the whole number.
    ASSERT_TRUE(focusOn(next));
    ASSERT_TRUE(focusOn(edit));
    EXPECT_EQ(edit->text(), "");
    typeText("7");
    EXPECT_EQ(edit->text(), "7");
}

TEST_F(NumEditTest, ValueReadsDigitsAndTheFirstSeparatorOnly) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"1,2,3", 1.23}, {"-15,00", -15}, {"", 0},     {"-", 0},
                 {"0,5", 0.5},    {"12a3", 123},   {"-0,00", 0}};
    for (const auto& c : cases) {
        edit->setText(c.text);
        EXPECT_DOUBLE_EQ(edit->Value(), c.value) << c.text;
    }
    edit->setText("edtPeso");
    EXPECT_DOUBLE_EQ(edit->Value(), 0) << "the placeholder text reads as 0";
}

TEST_F(NumEditTest, CommaAndDotTypeTheDecimalSeparator) {
    for (const char* sep : {",", "."}) {
        SCOPED_TRACE(sep);
        edit->setText("");
        caretAt(0);
        typeText(QString("12") + sep + "5");
        EXPECT_EQ(edit->text(), "12,5");
    }
    // With a separator in the text, typing one jumps behind it.
    edit->setText("12,50");
    caretAt(1);
    typeText(".");
    EXPECT_EQ(edit->text(), "12,50");
    EXPECT_EQ(edit->cursorPosition(), 3);
    // A new separator keeps at most Decimals digits behind it.
    edit->setText("12345");
    caretAt(2);
    typeText(",");
    EXPECT_EQ(edit->text(), "12,34");
}

TEST_F(NumEditTest, NoDecimalsRefusesTheSeparator) {
    edit->setDecimals(0);
    edit->setText("12");
    caretAt(2);
    const int beeps = ui::beepCount();
    typeText(",.");
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(ui::beepCount(), beeps + 2);
}

TEST_F(NumEditTest, AThirdDecimalIsRefusedAtTheEnd) {
    edit->setText("1,25");
    caretAt(4);
    const int beeps = ui::beepCount();
    typeText("7");
    EXPECT_EQ(edit->text(), "1,25");
    EXPECT_EQ(ui::beepCount(), beeps + 1);
    // Inside a full decimal part the typed digit pushes the last one out.
    caretAt(2);
    typeText("9");
    EXPECT_EQ(edit->text(), "1,92");
    // Backspace still works at the end.
    caretAt(4);
    pressKey(Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "1,9");
}

TEST_F(NumEditTest, OtherKeysAreRefused) {
    edit->setText("10");
    caretAt(2);
    const int beeps = ui::beepCount();
    typeText("a +");
    EXPECT_EQ(edit->text(), "10");
    EXPECT_EQ(ui::beepCount(), beeps + 3);
}

TEST_F(NumEditTest, MinusTogglesTheSign) {
    edit->setValue(15);
    caretAt(2);
    typeText("-");
    EXPECT_EQ(edit->text(), "-15,00");
    EXPECT_EQ(edit->cursorPosition(), 3) << "the caret keeps its place among the digits";
    typeText("-");
    EXPECT_EQ(edit->text(), "15,00");
    EXPECT_EQ(edit->cursorPosition(), 2);
    edit->setValue(0);
    caretAt(0);
    typeText("-");
    EXPECT_EQ(edit->text(), "0,00") << "zero keeps no sign";
    // Nothing but the sign goes before the minus.
    edit->setValue(-3);
    caretAt(0);
    typeText("7");
    EXPECT_EQ(edit->text(), "-3,00");
    // With the whole text selected the minus is typed over it.
    ASSERT_TRUE(focusOn(next));
    ASSERT_TRUE(focusOn(edit));
    edit->selectAll();
    typeText("-");
    EXPECT_EQ(edit->text(), "-");
}

TEST_F(NumEditTest, LeavingOutOfRangeKeepsTheFocus) {
    edit->setMinValue(1);
    edit->setMaxValue(10);
    int raised = 0;
    edit->OnOutOfRange = [&](QObject*) { ++raised; };
    edit->setText("");
    caretAt(0);
    typeText("11");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(focusedName(), "edtPeso");
    EXPECT_EQ(edit->selectedText(), "11");
    // Without a handler it beeps.
    edit->OnOutOfRange = nullptr;
    const int beeps = ui::beepCount();
    pressKey(Qt::Key_Return);
    EXPECT_EQ(ui::beepCount(), beeps + 1);
    EXPECT_EQ(focusedName(), "edtPeso");
    // In range it leaves.
    edit->selectAll();
    typeText("7");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(focusedName(), "Edit2");
    // Both bounds 0: any value leaves.
    edit->setMinValue(0);
    edit->setMaxValue(0);
    ASSERT_TRUE(focusOn(edit));
    edit->selectAll();
    typeText("99999");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(focusedName(), "Edit2");
}

}  // namespace
}  // namespace zempo
