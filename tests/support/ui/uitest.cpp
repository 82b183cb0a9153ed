/*
 * Runs screens headless and drives them as a user would. uiApplication() starts the one
 * application; ScriptedMessages, ScriptedFileDialogs and ModalHandler install themselves as the
 * message, file dialog and modal services, answer from what the test scripted, and put the
 * previous service back on destruction. UiTest holds the three, and its TearDown fails the test
 * when queued answers remain. The free functions find widgets, move the focus and send key events,
 * calling settle() so that queued events take effect before the test looks at the result.
 */
#include "tests/support/ui/uitest.h"

#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSize>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/ui/application.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "tests/support/ui/vistoria.h"

namespace zempo::test {

QApplication& uiApplication() {
    // The static initialiser runs this once. The environment must be set before QApplication is
    // constructed, since the platform plugin is chosen there. The application is not deleted, so
    // it lives to the end of the process.
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            // A private runtime folder, so the toolkit does not warn about a missing one.
            const QByteArray dir = QDir::tempPath().toUtf8() + "/zempo-runtime-" +
                                   QByteArray::number(qulonglong(::getuid()));
            QDir().mkpath(QString::fromUtf8(dir));
            QFile::setPermissions(QString::fromUtf8(dir), QFileDevice::ReadOwner |
                                                              QFileDevice::WriteOwner |
                                                              QFileDevice::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", dir);
        }
        // QApplication keeps references to argc and argv, so both must outlive this lambda; hence
        // static.
        static int argc = 1;
        static char name[] = "zempo-test";
        static char* argv[] = {name, nullptr};
        auto* a = new QApplication(argc, argv);
        if (QStyle* s = QStyleFactory::create("Fusion")) QApplication::setStyle(s);
        // The font the host gives the screens, so that what a test sees is what a user sees.
        ui::applyApplicationFont();
        return a;
    }();
    return *app;
}

bool onScreen(const QSize& size) {
    uiApplication();
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() == 1 && screens.front()->geometry().size() == size) return true;
    const QString wanted = QString::number(size.width()) + "x" + QString::number(size.height());
    if (qEnvironmentVariableIsSet("ZEMPO_TEST_SCREEN")) {
        // Already the second run: the platform did not take the screen it was given.
        ADD_FAILURE() << "the offscreen platform has no single " << wanted.toStdString()
                      << " screen";
        return false;
    }
    QTemporaryDir dir(QDir::tempPath() + "/zempo-screen-XXXXXX");
    if (!dir.isValid()) {
        ADD_FAILURE() << "no folder for the screen's description";
        return false;
    }
    const QString config = dir.filePath("screens.json");
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(QStringLiteral("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, "
                               "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                               "\"logicalBaseDpi\": 96, \"dpr\": 1}]}\n")
                    .arg(size.width())
                    .arg(size.height())
                    .toUtf8()) < 0) {
        ADD_FAILURE() << "cannot write " << config.toStdString();
        return false;
    }
    f.close();
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
    // The marker stops the child from starting a further run when its screen still does not match.
    env.insert("ZEMPO_TEST_SCREEN", wanted);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromUtf8(t->test_suite_name()), QString::fromUtf8(t->name()))});
    // Neither wait has a time limit: a child that hangs holds up this test too.
    if (!child.waitForStarted(-1) || !child.waitForFinished(-1)) {
        ADD_FAILURE() << "the run on the " << wanted.toStdString() << " screen did not start";
        return false;
    }
    EXPECT_TRUE(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
        << "the run on the " << wanted.toStdString() << " screen failed";
    // False even when the child passed: the case has already run there, so the caller must return
    // instead of running it here.
    return false;
}

// ---- ScriptedMessages

ScriptedMessages::ScriptedMessages() {
    // The services nest: the last one installed has to be destroyed first for the right one to be
    // restored.
    m_previous = ui::setMessageService(this);
}

ScriptedMessages::~ScriptedMessages() {
    ui::setMessageService(m_previous);
}

// Looks for an answer in a fixed order: by text, then queued functions, then queued buttons,
// whatever order the test scripted them in. After answer(Yes) and onNext(f), the first message
// runs f and the second gets Yes. A message with a single button also takes a queued answer if
// there is one; with nothing scripted for it, it gets its own button.
ui::MessageButton ScriptedMessages::show(const ui::Message& m) {
    m_shown.push_back(m);
    auto has = [&](ui::MessageButton b) {
        return std::find(m.buttons.begin(), m.buttons.end(), b) != m.buttons.end();
    };
    for (auto it = m_byText.begin(); it != m_byText.end(); ++it) {
        if (m.text.contains(it->first)) {
            const ui::MessageButton b = it->second;
            m_byText.erase(it);
            return b;
        }
    }
    if (!m_fns.empty()) {
        // Taken off the queue before the call, so that a message shown from inside fn gets the
        // next entry and not this one again.
        auto fn = std::move(m_fns.front());
        m_fns.pop_front();
        return fn(m);
    }
    if (!m_answers.empty()) {
        const ui::MessageButton b = m_answers.front();
        m_answers.pop_front();
        if (!has(b))
            ADD_FAILURE() << "scripted answer " << ui::buttonName(b) << " is not a button of \""
                          << m.text.toStdString() << "\"";
        return b;
    }
    if (m.buttons.size() == 1) return m.buttons.front();
    ADD_FAILURE() << "unexpected question: \"" << m.text.toStdString() << "\"";
    // After the failure the caller still needs an answer: Cancel if offered, else No, else the
    // last button. A Yes/No question gets No.
    for (ui::MessageButton b : {ui::MessageButton::Cancel, ui::MessageButton::No})
        if (has(b)) return b;
    return m.buttons.empty() ? ui::MessageButton::Ok : m.buttons.back();
}

bool ScriptedMessages::input(const QString& caption, const QString& prompt, QString& value) {
    ui::Message m;
    m.type = ui::MessageType::Custom;
    m.title = caption;
    m.text = prompt;
    m.buttons = ui::buttons::okCancel();
    m_shown.push_back(m);
    if (m_inputs.empty()) {
        ADD_FAILURE() << "unexpected prompt: \"" << prompt.toStdString() << "\"";
        return false;
    }
    const QString answer = m_inputs.front();
    m_inputs.pop_front();
    // A null string cancels and leaves value as it was; an empty string that is not null is
    // accepted as the input.
    if (answer.isNull()) return false;
    value = answer;
    return true;
}

ScriptedMessages& ScriptedMessages::answerInput(const QString& value) {
    m_inputs.push_back(value);
    return *this;
}

ScriptedMessages& ScriptedMessages::answer(ui::MessageButton b) {
    m_answers.push_back(b);
    return *this;
}

ScriptedMessages& ScriptedMessages::answerWhen(const QString& part, ui::MessageButton b) {
    m_byText.emplace_back(part, b);
    return *this;
}

ScriptedMessages& ScriptedMessages::onNext(
    std::function<ui::MessageButton(const ui::Message&)> fn) {
    m_fns.push_back(std::move(fn));
    return *this;
}

QStringList ScriptedMessages::texts() const {
    QStringList out;
    for (const ui::Message& m : m_shown) out << m.text;
    return out;
}

const ui::Message& ScriptedMessages::last() const {
    static const ui::Message none;
    if (m_shown.empty()) {
        ADD_FAILURE() << "no message was shown";
        return none;
    }
    // Refers into m_shown, so the reference may not survive another recorded message or clear().
    return m_shown.back();
}

// ---- ScriptedFileDialogs

ScriptedFileDialogs::ScriptedFileDialogs() {
    m_previous = ui::setFileDialogService(this);
}
ScriptedFileDialogs::~ScriptedFileDialogs() {
    ui::setFileDialogService(m_previous);
}

QString ScriptedFileDialogs::run(const ui::FileDialogRequest& r) {
    m_requests.push_back(r);
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected file dialog: \"" << r.title.toStdString() << "\"";
        return {};
    }
    const QString path = m_answers.front();
    m_answers.pop_front();
    return path;
}

ScriptedFileDialogs& ScriptedFileDialogs::answer(const QString& path) {
    m_answers.push_back(path);
    return *this;
}

// ---- ModalHandler

ModalHandler::ModalHandler() {
    m_previous = ui::setModalService(this);
}

ModalHandler::~ModalHandler() {
    ui::setModalService(m_previous);
}

ModalHandler& ModalHandler::on(const QString& formName, Handler h) {
    m_byName.emplace_back(formName, std::move(h));
    return *this;
}

ModalHandler& ModalHandler::next(Handler h) {
    m_next.push_back(std::move(h));
    return *this;
}

// Takes the place of a modal loop: shows the form, runs the handler to its end, closes the form if
// it is still visible and returns its modal result. Without a handler the test fails, but the form
// is still shown and cancelled, so the caller gets a result.
int ModalHandler::run(ui::Form& form) {
    m_shown << form.objectName();
    Handler h;
    if (!m_next.empty()) {
        h = std::move(m_next.front());
        m_next.pop_front();
    } else {
        // The loop does not stop at a match, so with two handlers for one name the later one wins.
        // The handler is copied and stays available, unlike one from m_next, which is used up.
        for (auto& [name, fn] : m_byName)
            if (name == form.objectName()) h = fn;
    }
    // The handler may destroy the form, which turns f null; form must not be touched after that.
    QPointer<ui::Form> f(&form);
    QWidget* previousActive = QApplication::activeWindow();
    form.create();
    form.setRunningModal(true);
    showForm(form);
    if (!h) {
        ADD_FAILURE() << "no handler for the modal form " << form.objectName().toStdString();
    } else {
        try {
            h(form);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the handler of " << form.objectName().toStdString()
                          << " threw: " << e.what();
        }
    }
    if (!f) return ui::mrNone;
    settle();
    if (f->isVisible()) f->done(ui::mrCancel);
    if (f->isVisible()) {
        // The form refused to close: take it down so the test can go on.
        ADD_FAILURE() << "the modal form " << f->objectName().toStdString() << " stayed open";
        f->hide();
    }
    f->setRunningModal(false);
    if (previousActive && previousActive->isVisible())
        QApplication::setActiveWindow(previousActive);
    settle();
    return f->modalResult();
}

void UiTest::TearDown() {
    // These checks run before the fixture's members are destroyed. Handlers registered with on()
    // are not counted as pending, so they need not have run.
    EXPECT_EQ(messages.pending(), 0) << "scripted message answers left unused";
    EXPECT_EQ(modal.pending(), 0) << "modal handlers left unused";
    EXPECT_EQ(files.pending(), 0) << "scripted file names left unused";
}

// ---- acting as a user

void settle() {
    // Further passes give events posted by earlier handlers a chance to run. Timers that are not
    // due yet are not waited for.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void showForm(QWidget& form) {
    form.show();
    QApplication::setActiveWindow(&form);
    form.activateWindow();
    settle();
}

QWidget* findWidget(QWidget* root, const QString& name) {
    if (!root) {
        ADD_FAILURE() << "no root widget to find " << name.toStdString() << " in";
        return nullptr;
    }
    if (root->objectName() == name) return root;
    QWidget* w = root->findChild<QWidget*>(name);
    if (!w) ADD_FAILURE() << "no widget named " << name.toStdString();
    return w;
}

QWidget* focused() {
    return QApplication::focusWidget();
}

QString focusedName() {
    QWidget* f = QApplication::focusWidget();
    if (!f) return {};
    if (ui::Control* c = ui::controlOf(f)) return c->name();
    return f->objectName();
}

bool focusOn(QWidget* w) {
    if (!w) return false;
    QWidget* win = w->window();
    if (QApplication::activeWindow() != win) {
        QApplication::setActiveWindow(win);
        settle();
    }
    ui::Control* c = ui::controlOf(w);
    QWidget* target = c ? c->focusTarget() : w;
    target->setFocus(Qt::MouseFocusReason);
    settle();
    QWidget* f = QApplication::focusWidget();
    // The focus may settle on a part of the target or on something that contains it; both count as
    // reached. It is read after settle(), since an exit handler may have moved it back.
    return f && (f == target || target->isAncestorOf(f) || f->isAncestorOf(target));
}

namespace {
// The text a key event carries when the caller gave none. The editing keys are handled before the
// modifiers, so Ctrl+Return still gives a carriage return while Ctrl+A gives an empty text. Shift
// affects letters alone: Key_A gives "a", or "A" with Shift, but Key_5 gives "5" either way.
QString textOf(int key, Qt::KeyboardModifiers mods) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return "\r";
        case Qt::Key_Escape:
            return QString(QChar(0x1B));
        case Qt::Key_Backspace:
            return "\b";
        case Qt::Key_Tab:
            return "\t";
        case Qt::Key_Delete:
            return QString(QChar(0x7F));
        default:
            break;
    }
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) return {};
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const QChar c('a' + (key - Qt::Key_A));
        return (mods & Qt::ShiftModifier) ? QString(c.toUpper()) : QString(c);
    }
    if (key >= 0x20 && key < 0x7F) return QString(QChar(key));
    return {};
}

int keyOf(QChar c) {
    switch (c.unicode()) {
        case '\r':
        case '\n':
            return Qt::Key_Return;
        case '\b':
            return Qt::Key_Backspace;
        case '\t':
            return Qt::Key_Tab;
        default:
            break;
    }
    // Qt's codes for printable ASCII keys equal the upper-case character, so 'a' becomes Key_A. A
    // character such as 'ç' gives Key_unknown, and typeText() still passes it on as the event's
    // text.
    const QChar u = c.toUpper();
    if (u.unicode() >= 0x20 && u.unicode() < 0x7F) return u.unicode();
    return Qt::Key_unknown;
}
}  // namespace

void pressKeyOn(QWidget* target, int qtKey, Qt::KeyboardModifiers mods, const QString& text) {
    if (!target) {
        ADD_FAILURE() << "no widget to press a key on";
        return;
    }
    const QString t = text.isEmpty() ? textOf(qtKey, mods) : text;
    // The press is handled synchronously and may delete the target; the release is sent if it
    // still exists.
    QPointer<QWidget> w(target);
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, t);
    QApplication::sendEvent(target, &press);
    if (w) {
        QKeyEvent release(QEvent::KeyRelease, qtKey, mods, t);
        QApplication::sendEvent(w, &release);
    }
    settle();
}

void pressKey(int qtKey, Qt::KeyboardModifiers mods, const QString& text) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    pressKeyOn(target, qtKey, mods, text);
}

void typeText(const QString& text) {
    // pressKey() looks up the focus again for each character, so when a tab moves it the rest goes
    // to the next widget. Upper-case letters are sent with Shift; symbols are not.
    for (QChar c : text) {
        const Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        pressKey(keyOf(c), mods, QString(c));
    }
}

bool typeInto(QWidget* w, const QString& text) {
    if (!focusOn(w)) return false;
    QWidget* f = QApplication::focusWidget();
    // With the old text selected, the first character typed replaces it. An empty text types
    // nothing, so the old content stays, selected.
    if (auto* le = qobject_cast<QLineEdit*>(f))
        le->selectAll();
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(f))
        pe->selectAll();
    typeText(text);
    return true;
}

bool clickButton(QWidget* root, const QString& name) {
    if (!root) return false;
    if (auto* item = root->findChild<ui::MenuItem*>(name)) {
        if (!item->isEnabled()) return false;
        item->click();
        settle();
        return true;
    }
    QWidget* w = root->objectName() == name ? root : root->findChild<QWidget*>(name);
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (!b) {
        ADD_FAILURE() << "no button named " << name.toStdString();
        return false;
    }
    // A hidden or disabled button returns false without failing the test, unlike a missing one, so
    // a test can assert on it.
    if (!b->isVisible() || !b->isEnabled()) return false;
    // click() does not move the focus by itself. If the control being left keeps the focus, the
    // button is not clicked.
    if (b->focusPolicy() & Qt::ClickFocus) {
        if (!focusOn(b)) return false;
    }
    b->click();
    settle();
    return true;
}

bool writeScreenshot(QWidget& w, const QString& path) {
    return ui::saveScreenshot(w, path);
}

int expectNothingCut(QWidget& root) {
    // A new checker for each call, so findings of an earlier call do not suppress the same ones
    // here.
    Vistoria vistoria;
    vistoria.examina(root);
    QStringList found;
    for (const Achado& a : vistoria.achados()) found << a.form + " " + a.widget + ": " + a.what;
    EXPECT_TRUE(found.isEmpty()) << "cut on " << Vistoria::formClass(root).toStdString() << ":\n  "
                                 << found.join("\n  ").toStdString();
    return vistoria.widgetCount();
}

}  // namespace zempo::test
