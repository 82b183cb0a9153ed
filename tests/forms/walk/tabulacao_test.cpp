// Tab moves through a detail in the order a clerk reads it: the header's fields from the
// first, then the open page, then the blocks below it, and on round to the first again through
// every control that takes the focus. Walked with the Tab key on the demo's order and payable
// details.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "payables/TituloPagarDetalhe.h"
#include "platform/db/query.h"
#include "platform/ui/control.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "tests/forms/walk/aberturas.h"
#include "tests/forms/walk/passeio.h"
#include "tests/support/ui/uitest.h"

namespace zempo::forms_walk {
namespace {

// A stop of the focus: the control's name and the block of the screen it belongs to.
struct Parada {
    QString nome;
    int bloco;  // index into the blocks; -1 outside them all
    QPointer<QWidget> w;
    // The control's picture differs with the focus and once Tab took it on: the clerk sees
    // where the focus is.
    bool marca = false;
};

// A stop the clerk can see: a control that draws the focus (an edit, a list, a button, a check
// box or radio, a grid, a tab strip), not a page, panel or box that holds them.
bool mostraFoco(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// Every stop is a control that draws the focus, and its picture shows it.
void confereMarcas(const std::vector<Parada>& paradas, const std::string& todas) {
    for (const Parada& p : paradas) {
        ASSERT_TRUE(p.w) << p.nome.toStdString() << " is gone";
        const char* classe = p.w->metaObject()->className();
        EXPECT_TRUE(mostraFoco(p.w) && p.w->isVisible())
            << p.nome.toStdString() << " (" << classe << ") takes the focus but is no control "
            << "that draws it: " << todas;
        EXPECT_TRUE(p.marca) << p.nome.toStdString() << " (" << classe
                             << ") looks the same with the focus and without it: " << todas;
    }
}

// Presses Tab from the focused control until the focus comes to a control it stopped at
// before (at most limite presses) and names each control the focus stops at, the first
// included. volta: the control it came back to (the first one when the chain is one cycle).
std::vector<Parada> tabula(const std::vector<QWidget*>& blocos, QWidget** volta = nullptr,
                           int limite = 200) {
    std::vector<Parada> paradas;
    std::vector<QWidget*> vistos;
    if (volta) *volta = nullptr;
    for (int i = 0; i < limite; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f || std::find(vistos.begin(), vistos.end(), f) != vistos.end()) {
            if (volta) *volta = f;
            break;
        }
        vistos.push_back(f);
        int bloco = -1;
        for (size_t b = 0; b < blocos.size(); ++b)
            if (blocos[b] == f || blocos[b]->isAncestorOf(f)) bloco = int(b);
        const QImage comFoco = f->grab().toImage();
        const QString nome = test::focusedName();
        test::pressKey(Qt::Key_Tab);
        const bool marca = QApplication::focusWidget() != f && f->grab().toImage() != comFoco;
        paradas.push_back({nome, bloco, f, marca});
    }
    return paradas;
}

std::string mostra(const std::vector<Parada>& paradas) {
    std::string s;
    for (const Parada& p : paradas)
        s += (s.empty() ? "" : " ") + p.nome.toStdString() + "(" + std::to_string(p.bloco) +
             (p.w ? std::string(":") + p.w->metaObject()->className() : std::string()) + ")";
    return s;
}

// The stops from the first of the header, once round: the blocks come in their order (each
// block's stops together) and the header's named fields in the order given.
void confereOrdem(std::vector<Parada> paradas, const QStringList& cabecalho) {
    ASSERT_FALSE(paradas.empty()) << "nothing took the focus";
    const std::string todas = mostra(paradas);
    size_t primeiro = 0;
    while (primeiro < paradas.size() && paradas[primeiro].nome != cabecalho.front()) ++primeiro;
    ASSERT_LT(primeiro, paradas.size())
        << cabecalho.front().toStdString() << " is never reached: " << todas;
    std::rotate(paradas.begin(), paradas.begin() + long(primeiro), paradas.end());
    int bloco = 0;
    for (const Parada& p : paradas) {
        if (p.bloco < 0) continue;
        if (p.bloco < bloco) {
            ADD_FAILURE() << p.nome.toStdString() << " comes after a later block: " << todas;
            break;
        }
        bloco = p.bloco;
    }
    QStringList vistos;
    for (const Parada& p : paradas)
        if (cabecalho.contains(p.nome)) vistos << p.nome;
    EXPECT_EQ(vistos, cabecalho) << todas;
}

// Tab from the first stop comes back to it after every control that takes the focus on the
// screen as it stands (enabled, shown, on the open pages): one cycle, nothing left out.
void confereCiclo(QWidget& janela, const std::vector<Parada>& paradas, QWidget* primeiro,
                  QWidget* volta) {
    const std::string todas = mostra(paradas);
    EXPECT_EQ(volta, primeiro) << "Tab comes back to "
                               << (volta ? volta->objectName().toStdString() : "nothing")
                               << ", not to the first stop: " << todas;
    QStringList fora;
    for (QWidget* w : janela.findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
            w->focusProxy() || w->window() != &janela)
            continue;
        const ui::Control* c = ui::controlOf(w);
        const QString nome = c ? c->name() : w->objectName();
        if (std::none_of(paradas.begin(), paradas.end(),
                         [&](const Parada& p) { return p.nome == nome; }))
            fora << (nome.isEmpty() ? QString(w->metaObject()->className()) : nome);
    }
    EXPECT_TRUE(fora.isEmpty()) << "Tab never reaches " << fora.join(" ").toStdString() << ": "
                                << todas;
}

TEST(Tabulacao, OrderDetailHeaderThenOpenPageThenBottomBlocks) {
    test::uiApplication();
    test::isolateSettings();
    Passeio passeio;
    bool visto = false;
    detalheOC(17, [&](Passeio&, TF_OrdemCompraDetalhe& d) {
        visto = true;
        d.PageControl2->setActivePage(d.TabSheet2);
        d.PageControl1->setActivePage(d.TabGeral);
        test::settle();
        // The company asks for the buyer: the show puts the focus on the buyer's edit.
        EXPECT_EQ(test::focusedName(), "DBEdit7");
        // The header's fields an altered order leaves open, in the screen's order.
        QStringList cabecalho;
        for (QWidget* w : std::initializer_list<QWidget*>{d.DBEdit1, d.DBEdit2, d.DBEdit3,
                                                          d.DBEDT_ResponsavelAbate, d.DBEdit7})
            if (w->isEnabled() && w->isVisible()) cabecalho << w->objectName();
        ASSERT_GE(cabecalho.size(), 2) << cabecalho.join(" ").toStdString();
        ASSERT_TRUE(test::focusOn(d.findChild<QWidget*>(cabecalho.front())));
        const std::vector<QWidget*> blocos = {d.Panel25, d.Panel5, d.PageControl1,
                                              d.findChild<QWidget*>("pnlFormaPagamentoTransporte"),
                                              d.findChild<QWidget*>("pnlTotais")};
        for (QWidget* b : blocos) ASSERT_NE(b, nullptr);
        QWidget* primeiro = QApplication::focusWidget();
        QWidget* volta = nullptr;
        const std::vector<Parada> paradas = tabula(blocos, &volta);
        std::printf("order detail Tab stops: %s\n", mostra(paradas).c_str());
        confereOrdem(paradas, cabecalho);
        confereCiclo(d, paradas, primeiro, volta);
        // Every stop shows the clerk where the focus is.
        confereMarcas(paradas, mostra(paradas));
        // From the last header field Tab goes (past the page's tab strip) to the open page's
        // fields, and the bottom blocks follow them.
        auto depois = std::find_if(paradas.begin(), paradas.end(),
                                   [](const Parada& p) { return p.nome == "DBEdit7"; });
        ASSERT_NE(depois, paradas.end());
        while (++depois != paradas.end() && depois->bloco < 0) {
        }
        ASSERT_NE(depois, paradas.end()) << mostra(paradas);
        EXPECT_EQ(depois->bloco, 2) << "after the buyer comes " << depois->nome.toStdString();
        for (const char* nome : {"AdrockDBRadioGroup1", "DBEdit6", "DBGrid14"})
            EXPECT_TRUE(std::any_of(paradas.begin(), paradas.end(),
                                    [&](const Parada& p) { return p.nome == nome; }))
                << nome << " is never reached: " << mostra(paradas);
    })(passeio);
    EXPECT_TRUE(visto);
}

// The "Embarque" and "Abate" dates of the order detail show the focus as the edits beside them
// do: reached by Tab, by Shift+Tab or by Enter, the whole date is selected, as the currency
// code's text is.
TEST(Tabulacao, OrderDetailDatesShowTheFocusAsItsEditsDo) {
    test::uiApplication();
    test::isolateSettings();
    Passeio passeio;
    bool visto = false;
    detalheOC(17, [&](Passeio&, TF_OrdemCompraDetalhe& d) {
        visto = true;
        d.PageControl2->setActivePage(d.TabSheet2);
        d.PageControl1->setActivePage(d.TabGeral);
        test::settle();
        QLineEdit* embarque = d.AdrockDBDateTimeEdit1;
        QLineEdit* abate = d.AdrockDBDateTimeEdit2;
        QLineEdit* moeda = d.DBEdit4;
        const struct {
            const char* caso;
            QLineEdit* de;
            QLineEdit* para;
            int tecla;
            Qt::KeyboardModifiers mods;
        } casos[] = {
            {"Tab to Abate", embarque, abate, Qt::Key_Tab, Qt::NoModifier},
            {"Tab to Moeda", abate, moeda, Qt::Key_Tab, Qt::NoModifier},
            {"Shift+Tab to Abate", moeda, abate, Qt::Key_Tab, Qt::ShiftModifier},
            {"Shift+Tab to Embarque", abate, embarque, Qt::Key_Tab, Qt::ShiftModifier},
            {"Enter to Abate", embarque, abate, Qt::Key_Return, Qt::NoModifier},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.caso);
            ASSERT_TRUE(test::focusOn(c.de));
            test::pressKey(c.tecla, c.mods);
            ASSERT_EQ(QApplication::focusWidget(), c.para) << test::focusedName().toStdString();
            EXPECT_FALSE(c.para->displayText().trimmed().isEmpty());
            EXPECT_EQ(c.para->selectedText(), c.para->displayText());
        }
        ASSERT_TRUE(test::focusOn(embarque));
        test::pressKey(Qt::Key_Tab);
        const QString pasta = QStringLiteral(ZEMPO_BINARY_DIR "/screenshots/forms_walk");
        QDir().mkpath(pasta);
        EXPECT_TRUE(test::writeScreenshot(d, pasta + "/detalhe_oc_foco_abate.png"));
    })(passeio);
    EXPECT_TRUE(visto);
}

// Each page of the order detail open (each sub-page of the first): Tab from the first header
// field round to it stops only where the clerk sees the focus. The orders differ in what is
// filled (a route beside the property, an empty discount table or reception) and in what their
// state leaves open; the screens are the two a clerk's desk has.
struct PaginasDaOrdem {
    const char* nome;
    int ordem;
    QSize tela;
};

class TabulacaoPaginas : public ::testing::TestWithParam<PaginasDaOrdem> {};

TEST_P(TabulacaoPaginas, EveryStopOfEveryPageShowsTheFocus) {
    const PaginasDaOrdem& c = GetParam();
    if (!test::onScreen(c.tela)) return;
    test::isolateSettings();
    Passeio passeio;
    QStringList vistas;
    detalheOC(c.ordem, [&](Passeio&, TF_OrdemCompraDetalhe& d) {
        for (int i = 0; i < d.PageControl2->pageCount(); ++i) {
            ui::TabSheet* pagina = d.PageControl2->page(i);
            if (!pagina->tabVisible()) continue;
            d.PageControl2->setActivePage(pagina);
            std::vector<ui::TabSheet*> subs = {nullptr};
            if (pagina == d.TabSheet2) {
                subs.clear();
                for (int j = 0; j < d.PageControl1->pageCount(); ++j)
                    if (d.PageControl1->page(j)->tabVisible())
                        subs.push_back(d.PageControl1->page(j));
            }
            for (ui::TabSheet* sub : subs) {
                if (sub) d.PageControl1->setActivePage(sub);
                test::settle();
                const QString onde =
                    pagina->caption() +
                    (sub ? " / " + ui::stripAccelerator(sub->caption()) : QString());
                SCOPED_TRACE(onde.toStdString());
                ASSERT_TRUE(test::focusOn(d.DBEdit1->isEnabled() ? static_cast<QWidget*>(d.DBEdit1)
                                                                 : d.DBEdit7));
                const std::vector<Parada> paradas = tabula({});
                confereMarcas(paradas, mostra(paradas));
                vistas << onde;
            }
        }
    })(passeio);
    std::printf("order %d pages walked: %s\n", c.ordem, vistas.join(", ").toStdString().c_str());
    EXPECT_TRUE(vistas.contains("Negociação / Tabela de Descontos"))
        << vistas.join(", ").toStdString();
    EXPECT_TRUE(vistas.contains("Recebimento")) << vistas.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ordens, TabulacaoPaginas,
                         ::testing::Values(PaginasDaOrdem{"o17_1024x768", 17, {1024, 768}},
                                           PaginasDaOrdem{"o1_1366x768", 1, {1366, 768}},
                                           PaginasDaOrdem{"o12_1024x768", 12, {1024, 768}}),
                         [](const auto& i) { return std::string(i.param.nome); });

// A new order opens as a clerk starts one: the focus on a field that shows it, the default
// currency with its name, and Tab from there stops only where the focus shows.
TEST(Tabulacao, ANewOrderOpensWithItsFocusShownAndItsCurrencyNamed) {
    test::uiApplication();
    test::isolateSettings();
    Passeio passeio;
    bool visto = false;
    listaOC(passeio, [&](Passeio& p, TF_OrdemCompra& lista) {
        p.depois("TF_OrdemCompraDetalhe", [&](ui::Form& f) {
            visto = true;
            auto& d = dynamic_cast<TF_OrdemCompraDetalhe&>(f);
            test::settle();
            EXPECT_EQ(d.MainTable->state(), db::DataSetState::Insert);
            QWidget* foco = QApplication::focusWidget();
            ASSERT_NE(foco, nullptr) << "nothing has the focus";
            EXPECT_EQ(foco->window(), &d) << test::focusedName().toStdString();
            EXPECT_EQ(d.DBEdit4->text(), "1");
            EXPECT_EQ(d.DBTextMoeda->caption(), "REAL");
            // The walk starts at the field the show focused: its mark is checked first.
            const std::vector<Parada> paradas = tabula({}, nullptr, 60);
            std::printf("new order Tab stops: %s\n", mostra(paradas).c_str());
            ASSERT_FALSE(paradas.empty());
            EXPECT_EQ(paradas.front().w, foco);
            confereMarcas(paradas, mostra(paradas));
            const QString pasta = QString(ZEMPO_BINARY_DIR) + "/screenshots/forms_walk";
            EXPECT_TRUE(test::writeScreenshot(d, pasta + "/order_detail_new.png"));
            d.MainTable->cancel();
        });
        EXPECT_TRUE(test::clickButton(&lista, "B_Novo"));
    });
    EXPECT_TRUE(visto);
}

TEST(Tabulacao, PayableDetailHeaderThenOpenPage) {
    test::uiApplication();
    test::isolateSettings();
    Passeio passeio;
    bool visto = false;
    detalheTitulo([&](Passeio&, TF_Titulo_Pagar_Detalhe& d) {
        visto = true;
        d.PageControl1->setActivePage(d.TabSheet1);
        test::settle();
        // Start at the first header field that takes the focus.
        QStringList cabecalho;
        for (QWidget* w :
             std::initializer_list<QWidget*>{d.DBEdit20, d.DBEdit13, d.DBEdit15, d.DBEdit1,
                                             d.DBEdit2, d.DBEdit18, d.dbdtDocumento})
            if (w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus)
                cabecalho << w->objectName();
        ASSERT_FALSE(cabecalho.isEmpty()) << "no header field takes the focus";
        ASSERT_TRUE(test::focusOn(d.findChild<QWidget*>(cabecalho.front())));
        const std::vector<QWidget*> blocos = {d.Panel1, d.TabSheet1};
        QWidget* primeiro = QApplication::focusWidget();
        QWidget* volta = nullptr;
        const std::vector<Parada> paradas = tabula(blocos, &volta);
        std::printf("payable detail Tab stops: %s\n", mostra(paradas).c_str());
        confereOrdem(paradas, cabecalho);
        confereCiclo(d, paradas, primeiro, volta);
    })(passeio);
    EXPECT_TRUE(visto);
}

}  // namespace
}  // namespace zempo::forms_walk
