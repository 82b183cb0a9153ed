// The order and payable details on screens of the sizes clerks use: the window grows only as
// far as its controls need and lies wholly on the screen that shows it; on the smallest, every
// screen the host opens does. Each size runs in a
// program of its own (the offscreen platform takes its screen when it starts), and each
// writes a picture of both details under build/screenshots/forms_walk/.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "payables/TituloPagarDetalhe.h"
#include "platform/ui/align.h"
#include "platform/ui/alignlayout.h"
#include "platform/ui/control.h"
#include "platform/ui/fit.h"
#include "platform/ui/form.h"
#include "platform/ui/pages.h"
#include "platform/ui/planner.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraFecharPrevisaoEscala.h"
#include "purchasing/OrdemCompraPesquisa.h"
#include "purchasing/OrdemCompraReprogramar.h"
#include "purchasing/Parametro.h"
#include "tests/forms/walk/aberturas.h"
#include "tests/forms/walk/passeio.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"
#include "tests/support/ui/vistoria.h"
#include "weighing/CarcacaPesagem.h"

namespace zempo::forms_walk {
namespace {

// Room the test grants beyond what the controls need (frames, the fit rule's edge margins).
constexpr int kFolga = 40;

// The right edge (in the window's coordinates) of what the controls need: every visible
// control of the screen with a place of its own (not stretched across its parent by an
// alignment) and its text's room. Controls in a block aligned to the right move with the
// window's width, so they do not count.
int larguraPedida(QWidget& janela) {
    int direita = 0;
    for (QWidget* w : janela.findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(&janela) || !ui::asControl(w)) continue;
        const ui::Align a = ui::alignOf(w);
        if (a == ui::Align::Top || a == ui::Align::Bottom || a == ui::Align::Client ||
            a == ui::Align::Right || qobject_cast<QStackedWidget*>(w->parentWidget()))
            continue;
        bool aDireita = false;
        for (QWidget* p = w->parentWidget(); p && p != &janela; p = p->parentWidget())
            if (ui::alignOf(p) == ui::Align::Right) aDireita = true;
        if (aDireita) continue;
        const int x = w->parentWidget()->mapTo(&janela, w->geometry().topLeft()).x();
        int largura = w->width();
        if (const QSize t = ui::textRoom(w); t.isValid()) largura = std::max(largura, t.width());
        direita = std::max(direita, x + largura);
    }
    return direita;
}

struct Monitor {
    const char* nome;
    QSize tamanho;
};

void PrintTo(const Monitor& m, std::ostream* os) {
    *os << m.nome;
}

class TamanhoDeTela : public ::testing::TestWithParam<Monitor> {};

// desenhada: the width the screen is made with, which it keeps when its controls need less.
void confere(QWidget& janela, const char* qual, int desenhada) {
    const Monitor& tela = TamanhoDeTela::GetParam();
    QScreen* s = janela.screen();
    ASSERT_NE(s, nullptr);
    const QRect area = s->availableGeometry();
    const QRect moldura = janela.frameGeometry();
    const int pedida = larguraPedida(janela);
    std::printf("%s on %s: frame %d,%d %dx%d, controls need %d\n", qual, tela.nome, moldura.x(),
                moldura.y(), moldura.width(), moldura.height(), pedida);
    EXPECT_TRUE(area.contains(moldura))
        << qual << " at " << moldura.x() << "," << moldura.y() << " " << moldura.width() << "x"
        << moldura.height() << " is not within the screen's " << area.width() << "x"
        << area.height();
    EXPECT_LE(janela.width(), std::max(pedida, desenhada) + kFolga)
        << qual << " is " << janela.width() << " px wide; its controls need " << pedida;
    const QString pasta = QString(ZEMPO_BINARY_DIR) + "/screenshots/forms_walk";
    QDir().mkpath(pasta);
    EXPECT_TRUE(test::writeScreenshot(janela, pasta + "/" + qual + "_" + tela.nome + ".png"));
}

TEST_P(TamanhoDeTela, DetailsFitTheirControlsAndTheScreen) {
    if (!test::onScreen(GetParam().tamanho)) return;
    test::isolateSettings();
    Passeio passeio;
    bool oc = false, titulo = false;
    detalheOC(17, [&](Passeio&, TF_OrdemCompraDetalhe& d) {
        oc = true;
        d.PageControl2->setActivePage(d.TabSheet2);
        test::settle();
        confere(d, "order_detail", 1000);
    })(passeio);
    detalheTitulo([&](Passeio&, TF_Titulo_Pagar_Detalhe& d) {
        titulo = true;
        d.PageControl1->setActivePage(d.TabSheet1);
        test::settle();
        confere(d, "payable_detail", 980);
        // The payment history's grid is the widest page.
        d.PageControl1->setActivePage(d.TabSheet3);
        test::settle();
        confere(d, "payable_detail_history", 980);
    })(passeio);
    EXPECT_TRUE(oc);
    EXPECT_TRUE(titulo);
}

// Every screen the host opens, and what the order list opens, on a screen of that size: each
// window lies wholly on the screen, and what fills the order list (the planner with its scroll
// bars) lies within it. Pictures named by the size, to be looked at.
void cadaTelaCabe(const QSize& tamanho) {
    if (!test::onScreen(tamanho)) return;
    test::isolateSettings();
    const QString sufixo = QString("_%1x%2.png").arg(tamanho.width()).arg(tamanho.height());
    const QString pasta = QString(ZEMPO_BINARY_DIR) + "/screenshots/forms_walk";
    QDir().mkpath(pasta);
    QStringList vistas;
    auto naTela = [&](QWidget& janela, const QString& qual) {
        vistas << qual;
        const QRect area = janela.screen()->availableGeometry();
        const QRect moldura = janela.frameGeometry();
        EXPECT_TRUE(area.contains(moldura))
            << qual.toStdString() << " at " << moldura.x() << "," << moldura.y() << " "
            << moldura.width() << "x" << moldura.height() << " is not within the screen's "
            << area.width() << "x" << area.height();
        EXPECT_TRUE(test::writeScreenshot(janela, pasta + "/" + qual + sufixo));
    };
    Passeio passeio;
    passeio.aCadaTela([&](ui::Form& f) { naTela(f, test::Vistoria::formClass(f)); });
    listaOC(passeio, [&](Passeio& p, TF_OrdemCompra& l) {
        test::settle();
        naTela(l, "TF_OrdemCompra");
        // The planner and its scroll bars within the window, and so on the screen.
        const QRect planner(l.DBPlanner2->mapTo(&l, QPoint(0, 0)), l.DBPlanner2->size());
        EXPECT_TRUE(l.rect().contains(planner))
            << "the planner ends at " << planner.right() << " in a window " << l.width() << " wide";
        p.abre<TF_OrdemCompraPesquisa>(&l);
        p.abre<TF_OrdemCompraFecharPrevisaoEscala>(&l);
        p.abre<TF_OrdemCompraReprogramar>(&l, 17.0);
    });
    detalheOC(17)(passeio);
    pesagem([&](Passeio&, TF_CarcacaPesagem& t) { naTela(t, "TF_CarcacaPesagem"); }, 915)(passeio);
    passeio.abre<TF_Parametro>();
    for (const char* tela : {"TF_OrdemCompra", "TF_OrdemCompraPesquisa",
                             "TF_OrdemCompraFecharPrevisaoEscala", "TF_OrdemCompraReprogramar",
                             "TF_OrdemCompraDetalhe", "TF_CarcacaPesagem", "TF_Parametro"})
        EXPECT_TRUE(vistas.contains(tela))
            << tela << " was not looked at: " << vistas.join(" ").toStdString();
}

// The smallest screen clerks use.
TEST(TelaPequena, EveryScreenTheHostOpensFitsA1024x768Screen) {
    cadaTelaCabe({1024, 768});
}

// The common laptop screen: as wide as most desks have, no taller than the smallest.
TEST(TelaPequena, EveryScreenTheHostOpensFitsA1366x768Screen) {
    cadaTelaCabe({1366, 768});
}

INSTANTIATE_TEST_SUITE_P(Monitores, TamanhoDeTela,
                         ::testing::Values(Monitor{"1024x768", {1024, 768}},
                                           Monitor{"1366x768", {1366, 768}},
                                           Monitor{"1920x1200", {1920, 1200}},
                                           Monitor{"2800x1300", {2800, 1300}}),
                         [](const auto& i) { return std::string("s") + i.param.nome; });

}  // namespace
}  // namespace zempo::forms_walk
