// Data-aware controls: showing the field, writing it when left, refusing typing, and the
// controls that write at once.
#include "platform/ui/dbcontrols.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <functional>

#include "platform/db/field.h"
#include "platform/ui/form.h"
#include "tests/support/ui/uidata.h"

namespace zempo::ui {
namespace {

using test::focusedName;
using test::focusOn;
using test::pressKey;
using test::showForm;
using test::typeInto;
using test::typeText;

// Each test places its controls on one form over the shared items dataset, then shows the form and
// drives it with keys, clicks or direct changes to the fields.
class DBControlsTest : public test::UiDataTest {
protected:
    void SetUp() override {
        items();
        form = make<Form>(nullptr, "F_Dados");
        form->resize(400, 300);
        // Key preview goes with the form-level handler below, which turns Enter into a move to the
        // next control. Leaving a control is what makes an edit write its field, so many tests
        // press Return just to commit.
        form->setKeyPreview(true);
        // Enter moves on, as the module's base forms do.
        form->onKeyPress = [this](QObject*, QChar& k) {
            if (k == '\r') {
                // The character comes by reference, and nulling it tells the caller that the key
                // has been used up.
                k = QChar();
                form->selectNext();
            }
        };
    }
    // Builds a control as a child of the form and binds it to a field of the items dataset. The
    // trailing arguments go to the constructor after the parent, so each kind of control can take
    // its own name, caption or tag.
    template <typename T, typename... A>
    T* add(const QString& field, int y, A&&... args) {
        T* c = new T(form.get(), std::forward<A>(args)...);
        c->setGeometry(10, y, 200, 24);
        c->setDataSource(&itemsSource());
        c->setDataField(field);
        return c;
    }
    // Being a member of the derived fixture, it is destroyed before the base fixture's own
    // members.
    FormPtr<Form> form;
};

TEST_F(DBControlsTest, EditShowsTheFieldAndWritesItWhenLeftThenRunsItsExit) {
    auto* nome = add<DBEdit>("NOME", 10, "edtNome");
    auto* peso = add<DBEdit>("PESO", 40, "edtPeso");
    items().fieldByName("PESO").setDisplayFormat("#,##0.00");
    QStringList log;
    // The handler logs the field and not the control's text, so the log can hold the new name only
    // if the write came before the exit.
    nome->onExit = [&](QObject*) {
        log << QString::fromStdString(items().fieldByName("NOME").asString());
    };
    showForm(*form);
    EXPECT_EQ(nome->text(), "FAZENDA BOA VISTA");
    EXPECT_EQ(peso->text(), "1.250,50") << "unfocused: the display text";
    ASSERT_TRUE(typeInto(nome, "FAZENDA NOVA"));
    EXPECT_EQ(items().state(), db::DataSetState::Edit) << "typing puts the dataset in edit";
    // Typing changes the dataset's state but not yet the value; the field keeps the old name until
    // the focus leaves.
    EXPECT_EQ(items().fieldByName("NOME").asString(), "FAZENDA BOA VISTA");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(focusedName(), "edtPeso");
    EXPECT_EQ(log, QStringList({"FAZENDA NOVA"})) << "the field is written before the exit";
    EXPECT_EQ(peso->text(), "1250,5") << "focused: the edit text";
    // Another record shows its values.
    items().next();
    // The control was not focused or touched again: the move to another record is enough to
    // refresh it.
    EXPECT_EQ(nome->text(), "SITIO SANTA RITA");
}

TEST_F(DBControlsTest, ABadValueKeepsTheFocusAndAPostWritesPendingText) {
    auto* peso = add<DBEdit>("PESO", 10, "edtPeso");
    auto* nome = add<DBEdit>("NOME", 40, "edtNome");
    showForm(*form);
    // "12x" is no number, so the write on leaving fails: the focus stays and one message quotes
    // the text.
    ASSERT_TRUE(typeInto(peso, "12x"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(focusedName(), "edtPeso");
    // An assertion that stops the test, because last() below needs a message to exist.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains("12x"));
    // Text still being typed reaches the field when the record is posted.
    ASSERT_TRUE(typeInto(peso, "99,5"));
    // The focus is still in the weight, so no exit has written it; the post itself must collect
    // the text, and "99,5" arrives as 99.5.
    items().post();
    EXPECT_DOUBLE_EQ(items().fieldByName("PESO").asFloat(), 99.5);
    (void)nome;
}

TEST_F(DBControlsTest, TypingIsRefusedWhenTheFieldCannotChange) {
    auto* nome = add<DBEdit>("NOME", 10, "edtNome");
    showForm(*form);
    struct Case {
        const char* name;
        // Each case undoes its own obstacle, so the next one tests a single reason for refusal and
        // not a leftover of the one before.
        std::function<void()> setUp, tearDown;
    };
    const Case cases[] = {
        {"read-only field", [&] { items().fieldByName("NOME").setReadOnly(true); },
         [&] { items().fieldByName("NOME").setReadOnly(false); }},
        {"no automatic edit", [&] { itemsSource().setAutoEdit(false); },
         [&] { itemsSource().setAutoEdit(true); }},
        {"read-only control", [&] { nome->setReadOnly(true); }, [&] { nome->setReadOnly(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        // A true result says only that the keys were sent; here the control drops them and the
        // result is still true.
        ASSERT_TRUE(typeInto(nome, "X"));
        EXPECT_EQ(nome->text(), "FAZENDA BOA VISTA");
        // Refused typing must not even start an edit, or the record would be left in edit with
        // nothing changed.
        EXPECT_EQ(items().state(), db::DataSetState::Browse);
        c.tearDown();
    }
}

TEST_F(DBControlsTest, CheckBoxAndRadioGroupWriteTheirValuesAtOnce) {
    auto* ativo = add<DBCheckBox>("ATIVO", 10, "chkAtivo", "Ativo");
    // The checked value comes first, so the click that unchecks the box writes "0".
    ativo->setValues("1", "0");
    auto* especie = add<DBRadioGroup>("ESPECIE", 40, "RG_Especie", "Espécie");
    especie->setGeometry(10, 40, 200, 80);
    especie->setItems({"Bovino", "Bubalino", "Outros"});
    // Values pair with items by position: choosing index 1 writes 2, while the last item stands
    // for 9, not 3.
    especie->setValues({"1", "2", "9"});
    int changes = 0;
    especie->onChange = [&](QObject*) { ++changes; };
    showForm(*form);
    EXPECT_TRUE(ativo->isChecked());
    EXPECT_EQ(especie->itemIndex(), 0);

    ativo->click();
    // Read straight after the click, with no change of focus: unlike an edit, the box does not
    // wait to be left.
    EXPECT_EQ(items().fieldByName("ATIVO").asString(), "0");
    EXPECT_EQ(items().state(), db::DataSetState::Edit);

    especie->button(1)->click();
    EXPECT_EQ(items().fieldByName("ESPECIE").asInteger(), 2);
    // A disabled item cannot be chosen.
    especie->setItemEnabled(2, false);
    especie->button(2)->click();
    EXPECT_EQ(especie->itemIndex(), 1);
    // A value that matches no item selects none; the field's change is a change.
    changes = 0;
    // 5 is not among 1, 2 and 9, so the index becomes -1. The group's onChange runs for a change
    // that came from the data, which the combo's does not.
    items().fieldByName("ESPECIE").setAsInteger(5);
    EXPECT_EQ(especie->itemIndex(), -1);
    EXPECT_EQ(changes, 1);
    // An item chosen by code writes the field while the record is being edited.
    especie->setItemIndex(0);
    EXPECT_EQ(items().fieldByName("ESPECIE").asInteger(), 1);
    // Cancelling brings back the stored record, and both controls follow it: the box, unchecked by
    // the click above, is checked again.
    items().cancel();
    EXPECT_EQ(especie->itemIndex(), 0);
    EXPECT_TRUE(ativo->isChecked());
}

TEST_F(DBControlsTest, ComboStoresTheCaptionExactly) {
    auto* combo = add<DBComboBox>("NOME", 10, "DBComboBox1");
    combo->setStyle(ComboStyle::DropDownList);
    // The second caption ends in a tab and a space, so any trimming on the way to the field would
    // show in the comparison.
    combo->setItems({"FAZENDA BOA VISTA", "CAPTION\t ", "OUTRA"});
    int changes = 0;
    combo->onChange = [&](QObject*) { ++changes; };
    showForm(*form);
    EXPECT_EQ(combo->itemIndex(), 0);
    items().next();
    EXPECT_EQ(combo->itemIndex(), -1) << "no exact match: no item";
    EXPECT_EQ(changes, 0) << "data changes are not the user's choice";
    // Stands in for the user's pick. Emitting Qt's signal does not itself move the combo's current
    // index; the row comes as the argument.
    emit combo->activated(1);
    EXPECT_EQ(items().fieldByName("NOME").asString(), "CAPTION\t ");
    EXPECT_EQ(changes, 1);
}

TEST_F(DBControlsTest, LookupComboWritesTheKeyAndMovesTheListBeforeCloseUp) {
    species();
    auto* lookup = add<DBLookupComboBox>("ESPECIE", 10, "DBLookupComboBox1");
    lookup->setListSource(&speciesSource());
    lookup->setKeyField("ID");
    lookup->setListField("DESCRICAO");
    QStringList seen;
    // Logs the key and the list dataset's current description together, so the entry "2 BUBALINO"
    // proves that both had moved by the time the handler ran.
    lookup->onCloseUp = [&](QObject*) {
        seen << QString::fromStdString(lookup->keyValue().asString()) + " " +
                    QString::fromStdString(species().fieldByName("DESCRICAO").asString());
    };
    showForm(*form);
    EXPECT_EQ(lookup->currentText(), "BOVINO");
    // The popup closes before the choice is signalled. A handler run inside this call would still
    // see BOVINO, so the log is checked only after settle() and must hold a single entry with the
    // new key.
    lookup->hidePopup();
    emit lookup->activated(1);
    test::settle();
    EXPECT_EQ(seen, QStringList({"2 BUBALINO"}));
    EXPECT_EQ(items().fieldByName("ESPECIE").asInteger(), 2);
}

TEST_F(DBControlsTest, DateEditShowsBlanksForNullAndKeepsTheFocusOnABadDate) {
    auto* data = add<DBDateEdit>("DATA_ABATE", 10, "edtData");
    add<DBEdit>("NOME", 40, "edtNome");
    showForm(*form);
    EXPECT_EQ(data->text(), "04/03/2024");
    items().edit();
    items().fieldByName("DATA_ABATE").clear();
    EXPECT_EQ(data->text(), "  /  /    ");
    ASSERT_TRUE(focusOn(data));
    data->setCursorPosition(0);
    // Only digits are typed, as the separators belong to the pattern. They give 31/02/2024, a day
    // that does not exist, so Return cannot leave the control.
    typeText("31022024");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(focusedName(), "edtData");
    EXPECT_EQ(messages.count(), 1);
    // Back to the start, so the new digits overwrite the rejected ones; 2024 is a leap year and
    // 29/02 is accepted.
    data->setCursorPosition(0);
    typeText("29022024");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(focusedName(), "edtNome");
    EXPECT_EQ(items().fieldByName("DATA_ABATE").asString(), "29/02/2024");
}

// A date edit shows the focus as an edit does: the focus by Tab, Shift+Tab, Enter or code
// selects the whole date, and what is typed then replaces it from its start.
TEST_F(DBControlsTest, DateEditSelectsItsDateWhenTheFocusComesByKeyOrCode) {
    auto* nome = add<DBEdit>("NOME", 10, "edtNome");
    auto* data = add<DBDateEdit>("DATA_ABATE", 40, "edtData");
    // A second edit on the same field, placed after the date so that Shift+Tab has somewhere to
    // come from.
    auto* obs = add<DBEdit>("NOME", 70, "edtObs");
    showForm(*form);
    const struct {
        const char* caso;
        QWidget* de;
        std::function<void()> chega;
    } casos[] = {
        {"Tab", nome, [] { pressKey(Qt::Key_Tab); }},
        {"Shift+Tab", obs, [] { pressKey(Qt::Key_Tab, Qt::ShiftModifier); }},
        {"Enter", nome, [] { pressKey(Qt::Key_Return); }},
        {"code", nome, [&] { data->setFocus(Qt::OtherFocusReason); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Moves the focus off the date before each arrival; otherwise the selection of the
        // previous case could pass for this one's.
        ASSERT_TRUE(focusOn(c.de));
        c.chega();
        ASSERT_EQ(focusedName(), "edtData");
        EXPECT_EQ(data->selectedText(), "04/03/2024");
    }
    // The last arrival left the whole date selected, so these digits replace it without the caret
    // being placed first.
    typeText("15042024");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(items().fieldByName("DATA_ABATE").asString(), "15/04/2024");
    // Empty, the whole pattern is selected all the same: the clerk sees where the focus is.
    items().fieldByName("DATA_ABATE").clear();
    ASSERT_TRUE(focusOn(nome));
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(data->selectedText(), "  /  /    ");
}

// A click into an empty date puts the caret at its start wherever it lands: the digits typed
// fill the date from the day on. Into a date already typed the caret stays where clicked.
TEST_F(DBControlsTest, AClickIntoAnEmptyDateTypesFromItsStart) {
    auto* nome = add<DBEdit>("NOME", 10, "edtNome");
    auto* data = add<DBDateEdit>("DATA_ABATE", 40, "edtData");
    // This control and the CNPJ one have no data source: the caret rule is checked for unbound
    // controls as well.
    auto* hora = new DateEdit(form.get(), "edtHora", Kind::DateEdit, true);
    hora->setGeometry(10, 70, 200, 24);
    auto* cnpj = new MaskEdit(form.get(), "edtCnpj");
    cnpj->setGeometry(10, 100, 200, 24);
    cnpj->setEditMask("00.000.000/0000-00;0;_");
    showForm(*form);
    items().edit();
    items().fieldByName("DATA_ABATE").clear();
    // A click in the middle of the control, as a clerk clicks into it.
    auto clica = [&](QLineEdit* e) {
        // Leaving first makes each click a fresh arrival, including the second one on the same
        // date.
        ASSERT_TRUE(focusOn(nome));
        const QPointF p(e->width() / 2.0, e->height() / 2.0);
        e->setFocus(Qt::MouseFocusReason);
        for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The last button argument is the state after the event: the left button is held on
            // the press and no longer on the release.
            QMouseEvent ev(tipo, p, e->mapToGlobal(p), Qt::LeftButton,
                           tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                           Qt::NoModifier);
            QApplication::sendEvent(e, &ev);
        }
    };
    clica(data);
    EXPECT_EQ(data->cursorPosition(), 0);
    typeText("24122026");
    EXPECT_EQ(data->text(), "24/12/2026");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(messages.count(), 0) << messages.texts().join(" | ").toStdString();
    EXPECT_EQ(items().fieldByName("DATA_ABATE").asString(), "24/12/2026");
    clica(data);
    EXPECT_GT(data->cursorPosition(), 0) << "a typed date keeps the caret where clicked";
    clica(hora);
    EXPECT_EQ(hora->cursorPosition(), 0);
    clica(cnpj);
    EXPECT_EQ(cnpj->cursorPosition(), 0);
    typeText("12");
    // The mask's own dot follows the two digits, which shows that they landed in the first group
    // and not where the click fell.
    EXPECT_EQ(cnpj->displayText().left(3), "12.");
}

TEST_F(DBControlsTest, NumberEditTakesCommaOrDotAndShowsTheDisplayFormat) {
    auto* peso = add<DBNumberEdit>("PESO", 10, "AdrockDBCalcEdit4");
    auto* nome = add<DBEdit>("NOME", 40, "edtNome");
    items().fieldByName("PESO").setDisplayFormat("#,##0.00");
    showForm(*form);
    ASSERT_TRUE(focusOn(nome));
    EXPECT_EQ(peso->text(), "1.250,50");
    // The dot becomes the decimal comma and the letter is dropped, leaving "7,5". The display
    // format pads it to "7,50" only once the control is left.
    ASSERT_TRUE(typeInto(peso, "7.5a"));
    EXPECT_EQ(peso->text(), "7,5");
    pressKey(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(items().fieldByName("PESO").asFloat(), 7.5);
    EXPECT_EQ(peso->text(), "7,50");
}

// The tag is not the C++ class: a DBNumberEdit is LibDBCalcEdit unless its constructor is given
// another kind. Code that branches on the kind must treat the two apart, as LibDBCalcEdit is
// outside the edit family.
TEST_F(DBControlsTest, KindsAreExactTags) {
    auto* dbEdit = add<DBEdit>("NOME", 10, "e1");
    auto* plain = new Edit(form.get(), "e2");
    auto* calc = add<DBNumberEdit>("PESO", 40, "e3");
    auto* num = new DBNumberEdit(form.get(), "e4", Kind::DBNumEdit);
    EXPECT_EQ(kindOf(dbEdit), Kind::DBEdit);
    EXPECT_EQ(kindOf(plain), Kind::Edit);
    EXPECT_EQ(kindOf(calc), Kind::LibDBCalcEdit);
    EXPECT_EQ(kindOf(num), Kind::DBNumEdit);
    EXPECT_TRUE(isEditFamily(Kind::DBEdit));
    EXPECT_FALSE(isEditFamily(Kind::LibDBCalcEdit));
    EXPECT_TRUE(isDataAware(Kind::DBNumEdit));
}

}  // namespace
}  // namespace zempo::ui
