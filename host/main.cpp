// zempo-host: stands in for the ERP application. It opens (or creates and fills) the ERP
// database file, connects as the configured user, writes the session handover rows, loads the
// module, hands it the session (DBSync), offers its three screens and calls LibExit on quit.
//
// Without a display it runs offscreen: --screenshot FILE captures the launcher; with
// --screen NAME the screen is opened modally through its entry point, captured once shown and
// closed. The exit status is 0 when everything went well.
#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "host/database.h"
#include "host/launcher.h"
#include "host/plugin.h"
#include "host/settings.h"
#include "platform/ui/application.h"

namespace zempo::host {
namespace {

constexpr const char* kDefaultUser = "COMPRADOR";

struct Options {
    std::string db;
    std::optional<std::string> user;
    std::optional<std::string> password;
    bool passwordFromStdin = false;
    int company = 1;
    int language = 1;
    std::optional<Screen> screen;
    std::string screenshot;
};

void usage(std::ostream& out) {
    out << "usage: zempo-host [--db FILE] [--user NAME] [--password-stdin] [--company N]\n"
           "                  [--language N] [--screen NAME] [--screenshot FILE]\n"
           "  --db FILE         the ERP database file (created with demo data when missing\n"
           "                    in a folder that exists); default: server_name of the\n"
           "                    settings, else "
        << "$XDG_DATA_HOME/zempo/zempo.db (its folders made as needed)\n"
           "  --user NAME       the database user; default: user_name of the settings file\n"
           "                    ("
        << settingsFilePath()
        << ") or ZEMPO_USER_NAME\n"
           "  --password-stdin  read the user's password from standard input (one line);\n"
           "                    default: password of the settings file or ZEMPO_PASSWORD;\n"
           "                    a new demo database gets a generated password stored there\n"
           "  --password TEXT   still taken, but every local user sees it (ps): avoid it\n"
           "  --company N       the session company (default 1)\n"
           "  --language N      1 Portuguese, 2 Spanish, 3 English (default 1)\n"
           "  --screen NAME     OrdemCompra, CarcacaPesagem or Parametro: open that screen "
           "modally\n"
           "  --screenshot FILE write a PNG of the screen (with --screen) or of the launcher, then "
           "quit\n";
}

bool parseInt(const std::string& text, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// Returns false (after a message) on a usage error.
bool parseOptions(const QStringList& args, Options& o) {
    for (int i = 1; i < args.size(); ++i) {
        const std::string a = args[i].toStdString();
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                std::cerr << "zempo-host: " << a << " needs a value\n";
                return false;
            }
            out = args[++i].toStdString();
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            usage(std::cout);
            std::exit(0);
        } else if (a == "--db") {
            if (!value(o.db)) return false;
        } else if (a == "--user") {
            if (!value(v)) return false;
            o.user = v;
        } else if (a == "--password") {
            if (!value(v)) return false;
            o.password = v;
            std::cerr << "zempo-host: warning: a password on the command line is visible to "
                         "every local user while the host runs; use --password-stdin, "
                         "ZEMPO_PASSWORD or password= in "
                      << settingsFilePath() << "\n";
        } else if (a == "--password-stdin") {
            o.passwordFromStdin = true;
        } else if (a == "--company") {
            if (!value(v) || !parseInt(v, o.company)) {
                std::cerr << "zempo-host: --company takes a company code\n";
                return false;
            }
        } else if (a == "--language") {
            if (!value(v) || !parseInt(v, o.language) || o.language < 1 || o.language > 3) {
                std::cerr << "zempo-host: --language takes 1, 2 or 3\n";
                usage(std::cerr);
                return false;
            }
        } else if (a == "--screen") {
            if (!value(v)) return false;
            Screen s;
            if (!screenFromName(v, s)) {
                std::cerr << "zempo-host: unknown screen " << v
                          << " (OrdemCompra, CarcacaPesagem, Parametro)\n";
                return false;
            }
            o.screen = s;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else {
            std::cerr << "zempo-host: unknown option " << a << "\n";
            usage(std::cerr);
            return false;
        }
    }
    return true;
}

// The password as one line of standard input (its line end dropped); from a terminal, asked
// for on standard error and not echoed.
std::string readPassword(const std::string& user) {
    constexpr size_t kLongest = 4096;
    termios saved{};
    // Only a terminal whose settings could be read has them put back afterwards.
    const bool quiet = ::isatty(STDIN_FILENO) == 1 && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (quiet) {
        termios noEcho = saved;
        noEcho.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &noEcho);
        std::cerr << "Password for " << user << ": " << std::flush;
    }
    std::string line;
    char c = 0;
    bool tooLong = false;
    while (::read(STDIN_FILENO, &c, 1) == 1 && c != '\n') {
        if (line.size() < kLongest)
            line += c;
        else
            tooLong = true;
    }
    if (quiet) {
        // TCSANOW: what was typed after the line stays for whoever reads next.
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::cerr << "\n";
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (tooLong) throw std::runtime_error("the password on standard input is too long");
    if (line.empty()) throw std::runtime_error("no password on standard input");
    return line;
}

// Database user names ignore case.
bool sameUser(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// A database file that is not there is made with the demo data only where the user meant one:
// the default file (its folders are made as needed), or a file that --db or server_name names in
// a folder that exists. A folder that does not exist is a typing error (a shortcut's path) far
// more often than a wish, and a demo database made there would have the clerk work on demo
// data: it is refused, before anything (a generated password included) is written.
void refuseUnmeantDatabase(const std::string& file, const std::string& namedBy) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(file).parent_path();
    std::error_code ec;
    if (folder.empty() || fs::is_directory(folder, ec)) return;
    const bool there = fs::exists(folder, ec);
    throw std::runtime_error("the database file " + file + " (" + namedBy +
                             ") does not exist, and its folder " + folder.string() +
                             (there ? " is not a folder" : " does not exist either") +
                             "; nothing was created: check the path");
}

// Resolves the login from the options and the settings; creates the demo database when the
// file does not exist (see refuseUnmeantDatabase).
Login resolveLogin(const Options& o) {
    const HostSettings s = loadSettings();
    Login login;
    login.file = !o.db.empty()           ? o.db
                 : !s.serverName.empty() ? s.serverName
                                         : defaultDatabaseFile();
    login.user = o.user ? *o.user : !s.userName.empty() ? s.userName : kDefaultUser;
    login.company = o.company;
    login.language = o.language;
    const bool exists = std::filesystem::exists(login.file);
    if (!exists && !o.db.empty())
        refuseUnmeantDatabase(login.file, "given by --db");
    else if (!exists && !s.serverName.empty())
        refuseUnmeantDatabase(login.file, "server_name of the settings or ZEMPO_SERVER_NAME");
    if (o.passwordFromStdin) {
        login.password = readPassword(login.user);
    } else if (o.password) {
        login.password = *o.password;
    } else if (!s.password.empty() &&
               (!o.user || sameUser(*o.user, s.userName) || s.userName.empty())) {
        login.password = s.password;
    } else if (exists) {
        throw std::runtime_error("no password for " + login.user +
                                 ": give --password-stdin, set "
                                 "ZEMPO_PASSWORD or password= in " +
                                 settingsFilePath());
    }
    if (!exists) {
        const bool generated = login.password.empty();
        // A generated password is stored before the database is made: a settings file that
        // cannot take it leaves no database whose password nobody knows.
        if (generated) {
            login.password = generatePassword();
            storeLogin(login.user, login.password);
        }
        createDemoDatabase(login);
        std::cout << "zempo-host: created the demo database " << login.file << " (user "
                  << login.user << ")\n";
        if (generated)
            std::cout << "zempo-host: the user's generated password is stored in "
                      << settingsFilePath() << "\n";
    }
    return login;
}

bool savePng(QWidget* w, const std::string& file) {
    const QPixmap shot = w->grab();
    if (shot.isNull() || !shot.save(QString::fromStdString(file), "PNG")) {
        std::cerr << "zempo-host: cannot write the screenshot " << file << "\n";
        return false;
    }
    std::cout << "zempo-host: screenshot of " << w->objectName().toStdString() << " written to "
              << file << "\n";
    return true;
}

// Runs an action once, on the event-loop turn after the first paint of a window (or of one of
// its controls): by then the window is laid out and drawn, whatever the machine's speed.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* window, std::function<void()> action)
        : m_window(window), m_action(std::move(action)) {
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (m_done || ev->type() != QEvent::Paint || !obj->isWidgetType() || !m_window)
            return false;
        auto* w = static_cast<QWidget*>(obj);
        if (w != m_window && !m_window->isAncestorOf(w)) return false;
        m_done = true;
        QMetaObject::invokeMethod(this, m_action, Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QWidget> m_window;
    std::function<void()> m_action;
    bool m_done = false;
};

// Watches the windows that appear while a screen is opened headless: the screen of the
// expected class is captured once shown and closed; any other window (a message) is recorded
// and closed, so that nothing waits for a user.
class ScreenCatcher : public QObject {
public:
    ScreenCatcher(QString formName, std::string file)
        : m_formName(std::move(formName)), m_file(std::move(file)) {
        qApp->installEventFilter(this);
    }
    ~ScreenCatcher() override { qApp->removeEventFilter(this); }

    bool captured() const { return m_captured; }
    bool failed() const { return m_failed; }
    const std::string& messages() const { return m_messages; }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() != QEvent::Show || !obj->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(obj);
        if (!w->isWindow()) return false;
        QPointer<QWidget> target(w);
        if (w->objectName() == m_formName && !m_captured && !m_painting) {
            m_painting = std::make_unique<FirstPaint>(w, [this, target] {
                if (!target) return;
                m_captured = true;
                if (!savePng(target, m_file)) m_failed = true;
                closeWindow(target);
            });
        } else if (w->objectName() != m_formName) {
            if (auto* box = qobject_cast<QMessageBox*>(w))
                m_messages += box->text().toStdString() + "\n";
            else
                m_messages += "window " + w->objectName().toStdString() + "\n";
            QTimer::singleShot(0, this, [target] { closeWindow(target); });
        }
        return false;
    }

private:
    static void closeWindow(QWidget* w) {
        if (!w) return;
        if (auto* d = qobject_cast<QDialog*>(w))
            d->done(QDialog::Rejected);
        else
            w->close();
    }

    QString m_formName;
    std::string m_file;
    bool m_captured = false;
    bool m_failed = false;
    std::string m_messages;
    std::unique_ptr<FirstPaint> m_painting;
};

class LauncherWindow : public Launcher {
public:
    using Launcher::Launcher;

protected:
    void closeEvent(QCloseEvent* e) override {
        Launcher::closeEvent(e);
        if (e->isAccepted()) qApp->quit();
    }
};

std::string companyCaption(db::Session& s, int company) {
    const db::Value name =
        s.selectValue("SELECT razao_social FROM zempo_fis.empresa WHERE codigo_empresa = :empresa",
                      {{"empresa", db::Value(company)}});
    return std::to_string(company) + (name.isNull() ? "" : " - " + name.asString());
}

int run(QApplication& app, const Options& o) {
    const Login login = resolveLogin(o);
    std::unique_ptr<db::Session> session = openSession(login);
    writeHandoverRows(*session, login);

    int status = 0;
    {
        Plugin plugin(defaultModulePath());
        plugin.dbSync(session.get());

        if (o.screen) {
            std::unique_ptr<ScreenCatcher> catcher;
            if (!o.screenshot.empty())
                catcher = std::make_unique<ScreenCatcher>(
                    QString::fromStdString(screenFormName(*o.screen)), o.screenshot);
            plugin.openScreen(*o.screen, true);
            if (catcher && (!catcher->captured() || catcher->failed())) {
                std::cerr << "zempo-host: the screen " << screenFormName(*o.screen)
                          << " was not captured\n"
                          << catcher->messages();
                status = 1;
            }
        } else {
            app.setQuitOnLastWindowClosed(false);
            LauncherWindow launcher(
                {std::filesystem::absolute(login.file).string(), session->user(),
                 companyCaption(*session, login.company)},
                [&plugin](Screen s, bool modal) { plugin.openScreen(s, modal); });
            std::unique_ptr<FirstPaint> painting;
            if (!o.screenshot.empty()) {
                painting = std::make_unique<FirstPaint>(&launcher, [&] {
                    if (!savePng(&launcher, o.screenshot)) status = 1;
                    launcher.close();
                });
            }
            launcher.show();
            app.exec();
        }
        plugin.libExit();
    }
    return status;
}

// Qt's offscreen platform has no window manager to hand a window's size limits to, and says so
// on every window whose layout sets them; that line is no fault of the program, so headless
// runs drop it. Every other message goes where it always went.
QtMessageHandler g_previousHandler = nullptr;

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg &&
        text == QLatin1String("This plugin does not support propagateSizeHints()") &&
        QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    if (g_previousHandler) g_previousHandler(type, context, text);
}

}  // namespace
}  // namespace zempo::host

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("zempo-host");
    zempo::host::g_previousHandler = qInstallMessageHandler(zempo::host::messageHandler);
    zempo::ui::applyApplicationFont();
    zempo::host::Options options;
    if (!zempo::host::parseOptions(app.arguments(), options)) return 2;
    try {
        return zempo::host::run(app, options);
    } catch (const std::exception& e) {
        std::cerr << "zempo-host: " << e.what() << "\n";
        return 1;
    }
}
