// A save of the parameter detail while another clerk's write holds the database file: the
// window shows at once that it waits (the wait cursor) and, after the message's delay, that
// another user is saving; it repaints and takes no input meanwhile; once the other write ends
// the save goes through and the signs are gone.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <functional>

#include "platform/ui/dbcontrols.h"
#include "platform/ui/lockwait.h"
#include "tests/purchasing/parametro_fixture.h"

namespace zempo::parametro_test {
namespace {

// Passes the session's wait on to the screens' indicator, as DBSync installs it, and lets the
// test act inside the wait after each pause. From the second pause on the indicator is told
// that the wait has lasted the message's delay, so that nothing waits on the clock.
struct EsperaEspiada : db::LockWaitNotice {
    ui::LockWaitIndicator& indicador = ui::lockWaitIndicator();
    std::function<void(int pausa)> naPausa;
    int pausas = 0;
    void waitStarted(db::Session& s) override { indicador.waitStarted(s); }
    void stillWaiting(db::Session& s, std::chrono::milliseconds esperou) override {
        ++pausas;
        indicador.stillWaiting(s,
                               pausas < 2 ? esperou : std::max(esperou, indicador.messageDelay()));
        if (naPausa) naPausa(pausas);
    }
    void waitEnded(db::Session& s) override { indicador.waitEnded(s); }
};

bool cursorDeEspera() {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

// A click as the desktop delivers it: queued, handled when the program next looks at events.
void clicaDepois(QWidget* w) {
    const QPointF p(8, w->height() / 2.0);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            w, new QMouseEvent(t, p, w->mapToGlobal(p), Qt::LeftButton,
                               t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                               Qt::NoModifier));
}

TEST_F(ParametroTest, ASaveThatWaitsForAnotherClerksWriteShowsItAndTakesNoInput) {
    EsperaEspiada espera;
    session->setLockWaitNotice(&espera);
    auto outra = database.connect();
    auto lista = abreLista();
    naDetalhe(*lista, "B_Altera", [&](TF_ParametroDetalhe& d) {
        EXPECT_TRUE(clica(d.chkInformarGuiaRecolhimento));
        const bool previsao = d.chkUtilizaFechamentoPrevisao->isChecked();
        // Another clerk's write holds the file when "Grava" is pressed.
        outra->startTransaction();
        bool viuCursor = false, viuAviso = false;
        espera.naPausa = [&](int pausa) {
            if (pausa == 1) {
                viuCursor = cursorDeEspera();
                EXPECT_EQ(espera.indicador.message(), nullptr) << "shown before its delay";
                // The clerk clicks another box in the middle of the save.
                clicaDepois(d.chkUtilizaFechamentoPrevisao);
                return;
            }
            if (pausa != 2) return;
            auto* aviso = qobject_cast<QLabel*>(espera.indicador.message());
            viuAviso = aviso && aviso->isVisible() && aviso->window() == &d &&
                       aviso->text() == ui::lockWaitText();
            EXPECT_TRUE(test::writeScreenshot(
                d, ZEMPO_BINARY_DIR "/screenshots/purchasing/parametro_grava_esperando.png"));
            // The other clerk's write ends.
            outra->commit();
        };
        EXPECT_TRUE(test::clickButton(&d, "B_Grava"));
        espera.naPausa = {};

        EXPECT_TRUE(viuCursor);
        EXPECT_TRUE(viuAviso);
        EXPECT_GE(espera.pausas, 2);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(espera.indicador.message(), nullptr);
        EXPECT_EQ(d.findChild<QLabel*>("lockWaitMessage"), nullptr);
        // The click in the middle of the save was not taken, then or later.
        test::settle();
        EXPECT_EQ(d.chkUtilizaFechamentoPrevisao->isChecked(), previsao);
    });
    session->setLockWaitNotice(nullptr);
    EXPECT_FALSE(outra->inTransaction());
    EXPECT_EQ(gravado(1, "informar_guia_recolhimento"), db::Value(1));
}

}  // namespace
}  // namespace zempo::parametro_test
