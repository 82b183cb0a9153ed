// The indicator of a save that waits for another clerk's, driven as a session's wait drives it
// (the time waited is given): the wait cursor at once, the message after its delay, both gone at
// the end; input to the windows open when the wait began is dropped while the windows repaint;
// timers, socket notifiers and the calls queued with callLater wait for the end.
#include "platform/ui/lockwait.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <memory>

#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

namespace zempo::ui {
namespace {

using namespace std::chrono_literals;

class Pintada : public QWidget {
public:
    int pinturas = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++pinturas;
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

class IndicadorDeEspera : public test::UiTest {
protected:
    test::TestDatabase tdb;
    std::unique_ptr<db::Session> sessao = tdb.connect();
    LockWaitIndicator& indicador = lockWaitIndicator();

    void TearDown() override {
        // A failed case must not leave the next one inside a wait.
        while (indicador.showing()) indicador.waitEnded(*sessao);
        test::UiTest::TearDown();
    }
    static bool cursorDeEspera() {
        const QCursor* c = QGuiApplication::overrideCursor();
        return c && c->shape() == Qt::WaitCursor;
    }
    static void clica(QWidget* w) {
        const QPointF p(w->width() / 2.0, w->height() / 2.0);
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                w, new QMouseEvent(t, p, w->mapToGlobal(p), Qt::LeftButton,
                                   t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                   Qt::NoModifier));
    }
    static void tecla(QWidget* w, const QString& texto) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, texto);
        QApplication::sendEvent(w, &press);
    }
};

TEST_F(IndicadorDeEspera, TheCursorAtOnceTheMessageAfterItsDelayBothGoneAtTheEnd) {
    struct Caso {
        const char* nome;
        int largura;
    };
    for (const Caso c : {Caso{"a window of the usual width", 520}, Caso{"a narrow window", 180}}) {
        SCOPED_TRACE(c.nome);
        QWidget janela;
        janela.resize(c.largura, 240);
        test::showForm(janela);
        EXPECT_EQ(indicador.messageDelay(), 1000ms);

        indicador.waitStarted(*sessao);
        EXPECT_TRUE(indicador.showing());
        EXPECT_TRUE(cursorDeEspera());
        EXPECT_EQ(indicador.message(), nullptr);
        indicador.stillWaiting(*sessao, 999ms);
        EXPECT_EQ(indicador.message(), nullptr);
        indicador.stillWaiting(*sessao, 1000ms);
        auto* aviso = qobject_cast<QLabel*>(indicador.message());
        ASSERT_NE(aviso, nullptr);
        EXPECT_TRUE(aviso->isVisible());
        EXPECT_EQ(aviso->window(), &janela);
        EXPECT_EQ(aviso->text(), lockWaitText());
        EXPECT_TRUE(janela.rect().contains(aviso->geometry())) << c.largura;
        // The whole text fits the message.
        EXPECT_GE(aviso->height(), aviso->heightForWidth(aviso->width()));
        EXPECT_TRUE(test::writeScreenshot(
            janela,
            QString(ZEMPO_BINARY_DIR "/screenshots/platform_ui/espera_%1.png").arg(c.largura)));
        // Later pauses keep the one message.
        indicador.stillWaiting(*sessao, 1500ms);
        EXPECT_EQ(indicador.message(), aviso);

        indicador.waitEnded(*sessao);
        EXPECT_FALSE(indicador.showing());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(indicador.message(), nullptr);
        EXPECT_EQ(janela.findChild<QLabel*>(), nullptr);
    }
}

TEST_F(IndicadorDeEspera, AWaitBegunDuringAnotherIsShownByTheFirst) {
    QWidget janela;
    janela.resize(400, 200);
    test::showForm(janela);
    indicador.waitStarted(*sessao);
    indicador.waitStarted(*sessao);
    indicador.stillWaiting(*sessao, 2000ms);
    EXPECT_EQ(indicador.message(), nullptr);
    indicador.waitEnded(*sessao);
    EXPECT_TRUE(indicador.showing());
    EXPECT_TRUE(cursorDeEspera());
    indicador.waitEnded(*sessao);
    EXPECT_FALSE(indicador.showing());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(IndicadorDeEspera, InputToTheWaitingWindowsIsDroppedAndAWindowOpenedMeanwhileGetsIt) {
    QWidget janela;
    janela.resize(300, 120);
    auto* campo = new QLineEdit(&janela);
    campo->setGeometry(10, 10, 200, 24);
    auto* botao = new QPushButton("Sair", &janela);
    botao->setGeometry(10, 50, 80, 24);
    int cliques = 0;
    QObject::connect(botao, &QPushButton::clicked, [&] { ++cliques; });
    test::showForm(janela);
    QLineEdit caixa;  // made before the wait, shown during it (a box telling of a failure)

    indicador.waitStarted(*sessao);
    tecla(campo, "a");
    clica(botao);
    indicador.stillWaiting(*sessao, 100ms);
    EXPECT_EQ(campo->text(), "");
    EXPECT_EQ(cliques, 0);
    // A window shown during the wait takes its input.
    test::showForm(caixa);
    tecla(&caixa, "b");
    EXPECT_EQ(caixa.text(), "b");
    indicador.waitEnded(*sessao);

    // What was dropped does not come later; input after the wait goes through.
    test::settle();
    EXPECT_EQ(cliques, 0);
    EXPECT_EQ(campo->text(), "");
    tecla(campo, "c");
    EXPECT_EQ(campo->text(), "c");
}

TEST_F(IndicadorDeEspera, TheWindowsRepaintWhileTimersSocketsAndLaterCallsWaitForTheEnd) {
    Pintada janela;
    janela.resize(200, 100);
    test::showForm(janela);

    int disparos = 0, leituras = 0, depois = 0;
    QTimer relogio;
    relogio.setInterval(0);
    QObject::connect(&relogio, &QTimer::timeout, [&] { ++disparos; });
    int canal[2];
    ASSERT_EQ(::pipe(canal), 0);
    ASSERT_EQ(::write(canal[1], "x", 1), 1);
    QSocketNotifier aviso(canal[0], QSocketNotifier::Read);
    aviso.setEnabled(false);
    QObject::connect(&aviso, &QSocketNotifier::activated, [&] {
        char c;
        if (::read(canal[0], &c, 1) == 1) ++leituras;
    });

    indicador.waitStarted(*sessao);
    relogio.start();
    aviso.setEnabled(true);
    callLater(&janela, [&] { ++depois; });
    const int antes = janela.pinturas;
    janela.update();
    for (auto t : {10ms, 20ms, 30ms}) indicador.stillWaiting(*sessao, t);
    EXPECT_GT(janela.pinturas, antes);
    EXPECT_EQ(disparos, 0);
    EXPECT_EQ(leituras, 0);
    EXPECT_EQ(depois, 0);
    indicador.waitEnded(*sessao);

    test::settle();
    EXPECT_GT(disparos, 0);
    EXPECT_EQ(leituras, 1);
    EXPECT_EQ(depois, 1);
    relogio.stop();
    aviso.setEnabled(false);
    ::close(canal[0]);
    ::close(canal[1]);
}

TEST_F(IndicadorDeEspera, ShowingTheWaitsOfASessionAndStoppingIt) {
    EXPECT_EQ(sessao->lockWaitNotice(), nullptr);
    showLockWaits(sessao.get());
    EXPECT_EQ(sessao->lockWaitNotice(), &indicador);
    EXPECT_EQ(tdb.connect()->lockWaitNotice(), &indicador);
    stopShowingLockWaits(sessao.get());
    EXPECT_EQ(sessao->lockWaitNotice(), nullptr);
    EXPECT_EQ(db::Session::defaultLockWaitNotice(), nullptr);
    EXPECT_EQ(tdb.connect()->lockWaitNotice(), nullptr);
}

}  // namespace
}  // namespace zempo::ui
