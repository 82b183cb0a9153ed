// The form's key and focus machinery, the message and modal services and the failure guard.
#include "platform/ui/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/support/ui/uitest.h"

namespace zempo::ui {
namespace {

using test::clickButton;
using test::focusedName;
using test::focusOn;
using test::pressKey;
using test::showForm;
using test::typeText;

// A small form: three edits in tab order and a button, with Enter moving on as Tab does.
class SampleForm : public Form {
public:
    // The edits and the button are made in the order Tab visits them, since Qt chains widgets as
    // they are created. Several tests rely on Edit1, Edit2, Edit3, B_OK.
    SampleForm() : Form(nullptr, "F_Sample") {
        resize(300, 200);
        edit1 = new Edit(this, "Edit1");
        edit1->setGeometry(10, 10, 120, 22);
        edit2 = new Edit(this, "Edit2");
        edit2->setGeometry(10, 40, 120, 22);
        edit3 = new Edit(this, "Edit3");
        edit3->setGeometry(10, 70, 120, 22);
        ok = new Button(this, "B_OK", "&OK");
        ok->setGeometry(10, 100, 75, 25);
        // Lets the form see a key before the control that has the focus. Without it the handler
        // set next would not get the Enter typed in an edit.
        setKeyPreview(true);
        onKeyPress = [this](QObject*, QChar& key) {
            if (key == '\r') {
                // The null character swallows the key, so the edit does not get the Enter as well.
                // It is cleared before the focus moves, as moving may run exit and enter handlers.
                key = QChar();
                selectNext();
            }
        };
    }
    // Plain pointers: the controls are children of the form and go with it.
    Edit* edit1;
    Edit* edit2;
    Edit* edit3;
    Button* ok;
};

class FormTest : public test::UiTest {};

TEST_F(FormTest, EnterMovesToTheNextControlAndRunsExitAndEnterHandlers) {
    auto f = make<SampleForm>();
    QStringList log;
    f->edit1->onExit = [&](QObject*) { log << "exit1"; };
    f->edit2->onEnter = [&](QObject*) { log << "enter2"; };
    showForm(*f);
    ASSERT_TRUE(focusOn(f->edit1));
    // Showing the form and focusing the edit may already have run handlers; the log should hold
    // this one move only.
    log.clear();
    pressKey(Qt::Key_Return);
    EXPECT_EQ(focusedName(), "Edit2");
    EXPECT_EQ(log, QStringList({"exit1", "enter2"}));
    EXPECT_EQ(f->activeControl(), f->edit2);
}

TEST_F(FormTest, AnExitHandlerKeepsTheFocusByAbortOrByFocusingBack) {
    struct Case {
        const char* name;
        std::function<void(SampleForm&)> exit;
    };
    // The three ways out of an exit handler that keep the focus: a silent abort, a call that takes
    // the focus back, and an ordinary error, which also tells the user.
    const Case cases[] = {
        {"abort", [](SampleForm&) { silentAbort(); }},
        {"focus back", [](SampleForm& f) { f.edit1->setFocus(); }},
        {"error", [](SampleForm&) { throw std::runtime_error("Código inválido"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = make<SampleForm>();
        int entered2 = 0;
        f->edit2->onEnter = [&](QObject*) { ++entered2; };
        showForm(*f);
        ASSERT_TRUE(focusOn(f->edit1));
        // Attached only once Edit1 has the focus, so that nothing but the Enter below can run it.
        f->edit1->onExit = [&, form = f.get()](QObject*) { c.exit(*form); };
        pressKey(Qt::Key_Return);
        EXPECT_EQ(focusedName(), "Edit1");
        // A refused move must not reach the other side: Edit2's enter handler stays silent even
        // though the focus was on its way there.
        EXPECT_EQ(entered2, 0);
        // Detached, the handler no longer holds the focus.
        f->edit1->onExit = nullptr;
        pressKey(Qt::Key_Return);
        EXPECT_EQ(focusedName(), "Edit2");
        EXPECT_EQ(entered2, 1);
    }
    // Counted over all three rounds: the abort and the focus call leave no message, the error
    // leaves one.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, "Código inválido");
    EXPECT_EQ(messages.last().type, MessageType::Error);
}

// Qt has already moved the focus when an exit handler runs: a handler that lays out the
// entered control's container again (hides it, shows it) must not send the focus back.
TEST_F(FormTest, AControlWhoseContainerTheExitHandlerHidMeanwhileKeepsTheFocus) {
    // focused and entered are what is expected at the end: the control holding the focus and how
    // often Edit2's enter handler ran.
    struct Case {
        const char* name;
        bool showAgain;
        bool selectNext;  // the handler moves on by itself
        const char* focused;
        int entered;
    };
    const Case cases[] = {
        {"shown again", true, false, "Edit2", 1},
        // Hidden for good: the focus goes where Qt carried it, as before.
        {"left hidden", false, false, "Edit3", 0},
        // The handler's own move stands.
        {"handler moves on", true, true, "B_OK", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = make<SampleForm>();
        auto* painel = new Panel(f.get(), "Painel");
        painel->setGeometry(140, 10, 150, 60);
        // Moved to the panel before the form is shown, because setParent hides a widget that is
        // already visible. The position is set afterwards as it counts from the new parent's
        // corner.
        f->edit2->setParent(painel);
        f->edit2->setGeometry(5, 5, 120, 22);
        int entered2 = 0;
        f->edit2->onEnter = [&](QObject*) { ++entered2; };
        f->edit1->onExit = [&](QObject*) {
            // Hiding the panel takes the focus from Edit2, and Qt hands it to the next control in
            // the chain, Edit3. That is why a selectNext from there ends on B_OK in the last case.
            painel->hide();
            if (c.showAgain) painel->show();
            if (c.selectNext) f->selectNext();
        };
        showForm(*f);
        ASSERT_TRUE(focusOn(f->edit1));
        // Focused directly, as a mouse click would, so the form's handling of Enter plays no part.
        f->edit2->setFocus(Qt::MouseFocusReason);
        test::settle();
        EXPECT_EQ(focusedName(), c.focused);
        EXPECT_EQ(entered2, c.entered);
        // Whatever the handler does, it neither aborted nor asked for the focus, so the control
        // being left must not get it back.
        EXPECT_NE(f->activeControl(), f->edit1);
    }
}

TEST_F(FormTest, AButtonWhoseFocusWasRefusedIsNotClicked) {
    auto f = make<SampleForm>();
    int clicks = 0;
    f->ok->onClick = [&](QObject*) { ++clicks; };
    showForm(*f);
    ASSERT_TRUE(focusOn(f->edit3));
    // Set after the focus is on Edit3. A click focuses the button first, so refusing to leave the
    // edit stops the click before its handler.
    f->edit3->onExit = [](QObject*) { silentAbort(); };
    EXPECT_FALSE(clickButton(f.get(), "B_OK"));
    EXPECT_EQ(clicks, 0);
    f->edit3->onExit = nullptr;
    EXPECT_TRUE(clickButton(f.get(), "B_OK"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(FormTest, ClearingTheActiveControlRunsItsExit) {
    auto f = make<SampleForm>();
    int exits = 0;
    f->edit2->onExit = [&](QObject*) { ++exits; };
    showForm(*f);
    ASSERT_TRUE(focusOn(f->edit2));
    EXPECT_TRUE(f->clearActiveControl());
    // One leave, one run: clearing the control must not fire the handler a second time as the
    // focus goes.
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(f->activeControl(), nullptr);
    // Called once by hand, as a save does after detaching it.
    f->edit2->fire(f->edit2->onExit);
    // fire runs the handler without any change of focus, so it counts again although the edit no
    // longer has the focus.
    EXPECT_EQ(exits, 2);
}

TEST_F(FormTest, PopupShortcutsComeBeforeKeyPreviewAndControlHandlers) {
    auto f = make<SampleForm>();
    QStringList log;
    auto* formMenu = new PopupMenu(f.get(), "PopupMenu3");
    formMenu->addItem("Sair1", "&Sair", textToShortCut("Esc"), [&](QObject*) { log << "Sair1"; });
    f->setPopupMenu(formMenu);
    auto* editMenu = new PopupMenu(f.get(), "PopupMenu2");
    MenuItem* add = editMenu->addItem("Adiciona1", "Adiciona", textToShortCut("Ins"),
                                      [&](QObject*) { log << "Adiciona1"; });
    MenuItem* hidden =
        editMenu->addItem("VisualizarTudo1", "Visualizar Tudo", textToShortCut("Ctrl+Shift+F12"),
                          [&](QObject*) { log << "hidden"; });
    // Out of sight but still reachable by its shortcut: the expected log has its entry.
    hidden->setVisible(false);
    f->edit1->setPopupMenu(editMenu);
    // The key comes by reference and is left as it is here, so it goes on to the edit's handler
    // after the form's.
    f->onKeyDown = [&](QObject*, int& key, ShiftState) { log << QString("form %1").arg(key); };
    f->edit1->onKeyDown = [&](QObject*, int& key, ShiftState) {
        log << QString("edit %1").arg(key);
    };
    showForm(*f);
    ASSERT_TRUE(focusOn(f->edit1));

    pressKey(Qt::Key_Escape);
    pressKey(Qt::Key_Insert);
    pressKey(Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    add->setEnabled(false);
    pressKey(Qt::Key_Insert);  // a disabled item lets the key through
    pressKey(Qt::Key_F3);
    // The first three keys are taken by shortcuts and reach no key-down handler. Insert, its item
    // now disabled, and F3, which no item has, arrive as 45 and 114, at the form first because of
    // key preview and then at the edit.
    EXPECT_EQ(log, QStringList({"Sair1", "Adiciona1", "hidden", "form 45", "edit 45", "form 114",
                                "edit 114"}));
    // Another control does not see the edit's pop-up shortcuts.
    log.clear();
    ASSERT_TRUE(focusOn(f->edit2));
    // Without the form's handler only a shortcut could write to the log, and the item is enabled
    // again, so an empty log means the focus alone kept it from firing.
    f->onKeyDown = nullptr;
    add->setEnabled(true);
    pressKey(Qt::Key_Insert);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(FormTest, KeyPressHandlersCanChangeOrSwallowTheCharacter) {
    auto f = make<SampleForm>();
    // The handler edits the character in place. Typing ab1c gives A, B, nothing for the digit,
    // then C.
    f->edit1->onKeyPress = [](QObject*, QChar& key) {
        if (key.isLetter()) key = key.toUpper();
        if (key.isDigit()) key = QChar();
    };
    showForm(*f);
    ASSERT_TRUE(focusOn(f->edit1));
    typeText("ab1c");
    EXPECT_EQ(f->edit1->text(), "ABC");
}

TEST_F(FormTest, CloseQueryCanRefuseAndModalResultsCloseModalForms) {
    auto f = make<SampleForm>();
    bool allow = false;
    f->onCloseQuery = [&](QObject*, bool& can) { can = allow; };
    f->ok->setModalResult(mrOk);
    // The script is set up before showModal, which does not return until the form closes; what has
    // to happen while it is open must be waiting by then.
    modal.next([&](Form& form) {
        EXPECT_TRUE(form.isVisible());
        // True says that the click was delivered, not that the form closed: the query refuses this
        // first attempt.
        EXPECT_TRUE(clickButton(&form, "B_OK"));
        EXPECT_TRUE(form.isVisible()) << "the close query refused";
        allow = true;
        EXPECT_TRUE(clickButton(&form, "B_OK"));
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(showModal(*f), mrOk);
    EXPECT_EQ(modal.shown(), QStringList({"F_Sample"}));

    // A click handler may clear the result again to keep the form open.
    f->ok->onClick = [&](QObject*) { f->setModalResult(mrNone); };
    modal.next([&](Form& form) {
        EXPECT_TRUE(clickButton(&form, "B_OK"));
        EXPECT_TRUE(form.isVisible());
        form.closeForm();
    });
    // The handler wiped the button's result and the form was closed without one, which counts as a
    // cancel.
    EXPECT_EQ(showModal(*f), mrCancel);
}

// With a rank set, Tab goes by rank (the chain's order within a rank) through every control
// that takes the focus, made later ones included, and round from the last to the first;
// Backtab the other way.
TEST_F(FormTest, TabRankMakesOneRoundThroughEveryControl) {
    auto f = make<SampleForm>();
    // Made after the form's own controls, so the plain chain has it behind B_OK. Only the rank can
    // bring it forward.
    auto* late = new Edit(f.get(), "Late");
    late->setGeometry(140, 10, 60, 22);
    auto* off = new Edit(f.get(), "Off");
    off->setGeometry(140, 40, 60, 22);
    // A disabled control does not take the focus and must be missing from both rounds.
    off->setEnabled(false);
    // Edit3 and the late edit before the others: a block above them on the screen.
    f->tabRank = [&](const QWidget* w) { return w == f->edit3 || w == late ? 0 : 1; };
    auto* later = new Edit(f.get(), "MadeAfterTheRank");
    later->setGeometry(140, 70, 60, 22);
    showForm(*f);
    ASSERT_TRUE(focusOn(f->edit1));
    QStringList forward{test::focusedName()}, back{test::focusedName()};
    // Six controls can take the focus, so the sixth press has to be back where the round began.
    for (int i = 0; i < 6; ++i) {
        pressKey(Qt::Key_Tab);
        forward << test::focusedName();
    }
    for (int i = 0; i < 6; ++i) {
        // Qt reports Shift+Tab as Backtab with the Shift modifier still set, so both are sent.
        pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        back << test::focusedName();
    }
    // Rank 0 holds Edit3 and Late, rank 1 holds Edit1, Edit2, B_OK and MadeAfterTheRank. Starting
    // at Edit1 the round finishes rank 1, wraps to rank 0 and returns to Edit1.
    EXPECT_EQ(forward, QStringList({"Edit1", "Edit2", "B_OK", "MadeAfterTheRank", "Edit3", "Late",
                                    "Edit1"}));
    EXPECT_EQ(back, QStringList(
                        {"Edit1", "Late", "Edit3", "MadeAfterTheRank", "B_OK", "Edit2", "Edit1"}));
}

// Esc that no shortcut takes closes a modal form as its cancel does: its cancel control or
// the button with the cancel result (their handlers run), else the form's close; the close
// query may refuse.
TEST_F(FormTest, EscClosesAFormAsItsCancelDoes) {
    // The cancel kinds differ in who sets the result: the button carries mrCancel itself, while
    // the tool button is named to the form and its click handler sets the result.
    enum class Cancel { None, ResultButton, ToolButtonControl };
    const struct {
        const char* name;
        Cancel cancel;
        bool allowClose;
        bool closed;
        QStringList log;
    } cases[] = {
        {"no cancel button", Cancel::None, true, true, {"query"}},
        {"cancel button", Cancel::ResultButton, true, true, {"cancel", "query"}},
        {"cancel tool button", Cancel::ToolButtonControl, true, true, {"cancel", "query"}},
        {"close refused", Cancel::None, false, false, {"query"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = make<SampleForm>();
        QStringList log;
        f->onCloseQuery = [&](QObject*, bool& can) {
            log << "query";
            can = c.allowClose;
        };
        if (c.cancel == Cancel::ResultButton) {
            auto* cancel = new Button(f.get(), "B_Cancela", "Cancela");
            cancel->setGeometry(100, 100, 75, 25);
            cancel->setModalResult(mrCancel);
            cancel->onClick = [&](QObject*) { log << "cancel"; };
        } else if (c.cancel == Cancel::ToolButtonControl) {
            auto* cancel = new ToolButton(f.get(), "B_Cancela", "&Cancela");
            cancel->setGeometry(100, 100, 75, 25);
            cancel->onClick = [&](QObject*) {
                log << "cancel";
                f->setModalResult(mrCancel);
            };
            f->setCancelControl(cancel);
        }
        bool visibleAfter = !c.closed;
        modal.next([&](Form& form) {
            ASSERT_TRUE(focusOn(static_cast<SampleForm&>(form).edit2));
            pressKey(Qt::Key_Escape);
            visibleAfter = form.isVisible();
            if (visibleAfter) {
                // In the refused case the form is still open and showModal would not return. The
                // query is taken off first, so closing succeeds and adds no second entry to the
                // log.
                f->onCloseQuery = nullptr;
                form.closeForm();
            }
        });
        EXPECT_EQ(showModal(*f), mrCancel);
        EXPECT_EQ(visibleAfter, !c.closed);
        EXPECT_EQ(log, c.log);
    }
}

// The real box: Enter presses the default button, the first one unless the question names
// another ("Não" for a question that deletes).
TEST_F(FormTest, EnterOnTheMessageBoxPressesItsDefaultButton) {
    const struct {
        const char* name;
        std::function<MessageButton()> ask;
        MessageButton pressed;
    } cases[] = {
        {"plain question",
         [] { return dialogMessageService().confirm("Deseja gravar o registro?"); },
         MessageButton::Yes},
        {"destructive question",
         [] {
             // This call answers with a plain bool, turned into a button here so that both
             // questions can be compared in the same way.
             return dialogMessageService().askDestructive("Deseja excluir registro?")
                        ? MessageButton::Yes
                        : MessageButton::No;
         },
         MessageButton::No},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int tries = 0;
        // Held in a named std::function so that it can queue itself again. It is captured by
        // reference and has to live until the question is answered, which the blocking call below
        // sees to.
        std::function<void()> pressEnter = [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) {
                // The box is not up yet: look again on the next turn of its loop.
                if (++tries < 1000) QTimer::singleShot(0, pressEnter);
                return;
            }
            // The return character goes along as the key's text, as with a real key press.
            test::pressKeyOn(box, Qt::Key_Return, Qt::NoModifier, "\r");
        };
        // Queued before the question is asked: asking blocks in the box's own event loop, and that
        // loop is what runs the timer.
        QTimer::singleShot(0, pressEnter);
        EXPECT_EQ(c.ask(), c.pressed);
        // Fewer tries than the limit means that the box did come up and got the key. The limit
        // keeps a box that never appears from being looked for forever.
        EXPECT_LT(tries, 1000);
    }
}

TEST_F(FormTest, LifecycleHooksRunInOrder) {
    QStringList log;
    {
        // Built by hand so that the handlers are attached before create runs. The log stands
        // outside the block because the destroy handler still writes to it when the form goes.
        auto* raw = new SampleForm;
        raw->onCreate = [&](QObject*) { log << "create"; };
        raw->onShow = [&](QObject*) { log << "show"; };
        raw->onActivate = [&](QObject*) { log << "activate"; };
        raw->onClose = [&](QObject*, CloseAction&) { log << "close"; };
        raw->onDestroy = [&](QObject*) { log << "destroy"; };
        FormPtr<SampleForm> f(raw);
        f->create();
        // A second call must do nothing: the log has a single create.
        f->create();
        modal.next([](Form& form) { form.closeForm(); });
        showModal(*f);
    }
    EXPECT_EQ(log, QStringList({"create", "show", "activate", "close", "destroy"}));
}

TEST_F(FormTest, F3ClicksTheSearchButtonBesideACodeEdit) {
    auto f = make<SampleForm>();
    auto* search = new Button(f.get(), "B_PesquisaFornecedor", "...");
    search->setGeometry(135, 10, 22, 22);
    int searches = 0;
    search->onClick = [&](QObject*) { ++searches; };
    // Ties the button to the edit, so that F3 in the edit works as a click on it.
    f->edit1->setSearchButton(search);
    showForm(*f);
    ASSERT_TRUE(focusOn(f->edit1));
    pressKey(Qt::Key_F3);
    EXPECT_EQ(searches, 1);
    // The search is started from the keyboard and the user stays in the edit; the click must not
    // take the focus along.
    EXPECT_EQ(focusedName(), "Edit1");
    search->setEnabled(false);
    pressKey(Qt::Key_F3);
    EXPECT_EQ(searches, 1) << "a disabled button is not clicked";
    // The edit's own key-down handler sees F3 first and may take it.
    search->setEnabled(true);
    f->edit1->onKeyDown = [](QObject*, int& key, ShiftState) {
        // Setting the key to 0 marks it as used, and the search button is then left alone.
        if (key == vk::F3) key = 0;
    };
    pressKey(Qt::Key_F3);
    EXPECT_EQ(searches, 1);
}

// ---- messages and the guard

TEST_F(FormTest, PromptsAndFileDialogsAreScripted) {
    // Scripted answers are used up in order: the first prompt gets the text, the second is
    // cancelled.
    messages.answerInput("150").cancelInput();
    QString value = "10";
    EXPECT_TRUE(ui::messages().input("Valor igual a", "Valor:", value));
    EXPECT_EQ(value, "150");
    EXPECT_FALSE(ui::messages().input("Valor Final", "Valor:", value));
    // A cancelled prompt leaves the caller's value alone, so the 150 from the first one is still
    // there.
    EXPECT_EQ(value, "150");
    EXPECT_EQ(messages.shown()[0].title, "Valor igual a");

    // The empty answer plays the user closing the dialog without a choice; the caller gets an
    // empty name back.
    files.answer("/tmp/lista").answer("");
    // The name was given without an extension and comes back with the default one added.
    EXPECT_EQ(saveFileName("Exportar", "Planilha|*.xlsx", "xlsx"), "/tmp/lista.xlsx");
    EXPECT_EQ(openFileName("Importar", "*.*|*.*|*.txt|*.txt"), "");
    ASSERT_EQ(files.requests().size(), 2u);
    EXPECT_EQ(files.requests()[1].filter, "*.*|*.*|*.txt|*.txt");
    // The pipe-separated list is read in pairs of description and mask: each pair becomes
    // "description (mask)", and Qt wants two semicolons between them.
    EXPECT_EQ(qtFileFilter("*.*|*.*|*.txt|*.txt"), "*.* (*.*);;*.txt (*.txt)");
}

TEST_F(FormTest, MessagesAreRecordedAndAnsweredByTheResponder) {
    // An answer tied to a text goes before the general one. The first question has no "gravar" in
    // it and gets No, the second has it and gets Yes.
    messages.answer(MessageButton::No).answerWhen("gravar", MessageButton::Yes);
    EXPECT_EQ(messages.confirm("Deseja excluir registro?"), MessageButton::No);
    EXPECT_EQ(ui::messages().confirm("Dados alterados. Deseja gravar o registro?",
                                     buttons::yesNoCancel()),
              MessageButton::Yes);
    ui::messages().warning("Informe o lote!\r\nCampo obrigatório.");
    ui::messages().show(MessageType::Information, "Fim", buttons::ok(),
                        ".:: Processo Concluído ::.");
    // Four, although the first question was put to the test's own object and the others to the
    // application's service: both lead to the same record.
    ASSERT_EQ(messages.count(), 4);
    EXPECT_EQ(messages.shown()[1].buttons, buttons::yesNoCancel());
    EXPECT_EQ(messages.shown()[2].title, "Atenção");
    // The text is recorded with its line breaks as passed in. Making them uniform is a separate
    // step, in which a pair and a lone carriage return each become one line feed.
    EXPECT_EQ(messages.shown()[2].text, "Informe o lote!\r\nCampo obrigatório.");
    EXPECT_EQ(messages.shown()[3].title, ".:: Processo Concluído ::.");
    EXPECT_EQ(normalizeLineBreaks("a\r\nb\rc"), "a\nb\nc");
}

TEST_F(FormTest, TheGuardRoutesExceptionsToTheHandlerAndSwallowsAbort) {
    std::vector<std::string> seen;
    QObject* seenSender = nullptr;
    // The previous handler is kept because this one refers to local variables and must not stay
    // installed after the test.
    ExceptionHandler previous = setExceptionHandler([&](const std::exception& e, QObject* sender) {
        seen.push_back(e.what());
        seenSender = sender;
    });
    QObject sender;
    EXPECT_TRUE(guard([] {}));
    EXPECT_FALSE(guard([] { throw std::runtime_error("ORA-20001: falhou"); }, &sender));
    EXPECT_FALSE(guard([] { silentAbort(); }));
    // Something thrown that is not a std::exception has no text of its own; it still reaches the
    // handler, as "Unknown error".
    EXPECT_FALSE(guard([] { throw 42; }));
    // Put back before the last part, which needs the behaviour without this handler.
    setExceptionHandler(previous);
    // Three calls failed but only two are seen: the silent abort makes guard return false and is
    // not reported.
    EXPECT_EQ(seen, (std::vector<std::string>{"ORA-20001: falhou", "Unknown error"}));
    EXPECT_EQ(seenSender, nullptr);  // the last one had no sender
    // Without a handler installed the error becomes an error message.
    EXPECT_FALSE(guard([] { throw std::runtime_error("sem handler"); }));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, "sem handler");
    EXPECT_TRUE(messages.shown()[0].type == MessageType::Error);
}

TEST_F(FormTest, HandlersOfControlsRunInsideTheGuard) {
    auto f = make<SampleForm>();
    f->ok->onClick = [](QObject*) { throw std::runtime_error("falha no clique"); };
    showForm(*f);
    // The click counts as delivered although its handler threw. The exception ends in the guard
    // and does not travel up through Qt's event handling, which is not built to let one pass.
    EXPECT_TRUE(clickButton(f.get(), "B_OK"));
    EXPECT_EQ(messages.texts(), QStringList({"falha no clique"}));
}

}  // namespace
}  // namespace zempo::ui
