#pragma once
// Test support for screens: the headless application, the scripted message responder, the
// modal-form handler, and helpers that act as a user does (focus a control, type, press a
// key, click a button by object name) and take screenshots.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "platform/ui/dialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"

class QApplication;
class QSize;
class QWidget;

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace zempo::ui {
class Form;
}

namespace zempo::test {

// The tests' QApplication (offscreen, created once, Fusion style, the application font).
QApplication& uiApplication();

// A case that needs the screen of a given size (the offscreen platform's own is 800×600)
// calls this first. When the application already has that one screen it returns true and the
// case goes on. Otherwise the test program runs again for this case alone, with the offscreen
// platform told the screen's size, and its outcome becomes this case's; false: the case is
// done here. Screens are chosen before the application starts, hence the second run.
bool onScreen(const QSize& size);

// Records every message a screen shows and answers it. Answers are scripted in order (or for
// a text); a message with only an OK button needs no script. A question without a scripted
// answer fails the test and gets the box's escape answer. Installed for its lifetime.
class ScriptedMessages : public ui::MessageService {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    using ui::MessageService::show;
    ui::MessageButton show(const ui::Message& m) override;
    // Prompt boxes: answered in order by inputs (a null QString cancels); recorded as
    // messages of type Custom with the prompt as text and the caption as title.
    bool input(const QString& caption, const QString& prompt, QString& value) override;
    ScriptedMessages& answerInput(const QString& value);
    ScriptedMessages& cancelInput() { return answerInput(QString()); }

    // The answer to the next message that has no answer by text.
    ScriptedMessages& answer(ui::MessageButton b);
    // The answer to the next message whose text contains part.
    ScriptedMessages& answerWhen(const QString& part, ui::MessageButton b);
    // Runs fn while the message is shown (it sees the screen as the user would), then answers.
    ScriptedMessages& onNext(std::function<ui::MessageButton(const ui::Message&)> fn);

    const std::vector<ui::Message>& shown() const { return m_shown; }
    QStringList texts() const;
    int count() const { return int(m_shown.size()); }
    const ui::Message& last() const;
    void clear() { m_shown.clear(); }
    // Scripted answers not used yet.
    int pending() const {
        return int(m_answers.size() + m_byText.size() + m_fns.size() + m_inputs.size());
    }

private:
    std::vector<ui::Message> m_shown;
    std::deque<ui::MessageButton> m_answers;
    std::deque<std::pair<QString, ui::MessageButton>> m_byText;
    std::deque<std::function<ui::MessageButton(const ui::Message&)>> m_fns;
    std::deque<QString> m_inputs;
    ui::MessageService* m_previous;
};

// Answers file dialogs with scripted paths (an empty path cancels) and records the requests.
// A request without a scripted answer fails the test. Installed for its lifetime.
class ScriptedFileDialogs : public ui::FileDialogService {
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs() override;
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;
    QString run(const ui::FileDialogRequest& r) override;
    ScriptedFileDialogs& answer(const QString& path);
    const std::vector<ui::FileDialogRequest>& requests() const { return m_requests; }
    int pending() const { return int(m_answers.size()); }

private:
    std::deque<QString> m_answers;
    std::vector<ui::FileDialogRequest> m_requests;
    ui::FileDialogService* m_previous;
};

// Runs modal forms headless: the form is shown (not modally) and activated, the handler
// scripted for it acts on it and closes it (by a button, a modal result or a close); a form
// the handler leaves open is closed with mrCancel. A form without a handler fails the test.
// Installed for its lifetime.
class ModalHandler : public ui::ModalService {
public:
    using Handler = std::function<void(ui::Form&)>;
    ModalHandler();
    ~ModalHandler() override;
    ModalHandler(const ModalHandler&) = delete;
    ModalHandler& operator=(const ModalHandler&) = delete;

    int run(ui::Form& form) override;

    // Every modal run of the form of this object name.
    ModalHandler& on(const QString& formName, Handler h);
    // The next modal run, whatever form it is (before handlers by name).
    ModalHandler& next(Handler h);
    // Object names of the forms run, in order.
    const QStringList& shown() const { return m_shown; }
    int pending() const { return int(m_next.size()); }

private:
    std::vector<std::pair<QString, Handler>> m_byName;
    std::deque<Handler> m_next;
    QStringList m_shown;
    ui::ModalService* m_previous;
};

// A fixture with the application, a message responder and a modal handler.
class UiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { uiApplication(); }
    void TearDown() override;
    ScriptedMessages messages;
    ModalHandler modal;
    ScriptedFileDialogs files;
};

// ---- acting as a user

// Shows a form (not modally), activates it and lets events run.
void showForm(QWidget& form);
// Lets pending events run.
void settle();

// The child of that object name (the root itself when it has the name); fails the test when
// there is none.
QWidget* findWidget(QWidget* root, const QString& name);
template <typename T>
T* findControl(QWidget* root, const QString& name) {
    QWidget* w = findWidget(root, name);
    T* t = dynamic_cast<T*>(w);
    if (w && !t) ADD_FAILURE() << name.toStdString() << " is not of the expected class";
    return t;
}

// Moves the focus to the widget as a click would; false when the focus did not get there (an
// exit handler kept it elsewhere).
bool focusOn(QWidget* w);
// The widget that has the focus.
QWidget* focused();
// The object name of the control that has the focus ("" when none).
QString focusedName();

// Presses a key on the widget with the focus (or on target): key down, key press, key up.
void pressKey(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {});
void pressKeyOn(QWidget* target, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier,
                const QString& text = {});
// Types each character of text into the widget with the focus.
void typeText(const QString& text);
// Focuses w, selects its whole text and types text.
bool typeInto(QWidget* w, const QString& text);

// Clicks the button, tool button or menu item of that object name as a user does (a button
// that takes the focus gets it first, running the exit of the control being left). False
// when it is missing, hidden or disabled, or when the focus could not get to it.
bool clickButton(QWidget* root, const QString& name);

// Writes a screenshot of the widget as PNG (for a look at the screen); false on failure.
bool writeScreenshot(QWidget& w, const QString& path);

// Fails, listing each finding, where the screen checker (Vistoria, vistoria.h) finds text cut
// on any page of the shown root: a caption, button, title or tab strip short of room, a caption
// under the control beside it, a control outside its parent's area, a grid column narrower
// than its title. Every page of root's page controls is made current in turn, and the pages
// current before are current again afterwards. Returns how many widgets it checked.
int expectNothingCut(QWidget& root);

}  // namespace zempo::test
