// The walk's check of small screens of plain widgets (no form rule grows them): each cut
// it must find is found and names its widget, and the same screen with room enough is clean.
#include "tests/support/ui/vistoria.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <memory>

#include "tests/support/ui/uitest.h"

namespace zempo::forms_walk {
namespace {

using test::Achado;
using test::Vistoria;

// Builds a screen on the root; cut says whether to leave the text short of room.
using Monta = std::function<void(QWidget& root, bool cut)>;

struct Caso {
    const char* nome;
    const char* widget;  // the widget the finding names
    const char* what;    // the start of what it says
    Monta monta;
};

const Caso kCasos[] = {
    {"LabelNarrowerThanItsCaption", "Rotulo \"Espécie Pauta\"", "text cut",
     [](QWidget& r, bool cut) {
         auto* l = new QLabel("Espécie Pauta", &r);
         l->setObjectName("Rotulo");
         l->setGeometry(10, 10, cut ? 40 : l->sizeHint().width(), l->sizeHint().height());
     }},
    {"CheckBoxNarrowerThanItsText", "Caixa \"Negociação Mercado Futuro\"", "text cut",
     [](QWidget& r, bool cut) {
         auto* c = new QCheckBox("Negociação Mercado Futuro", &r);
         c->setObjectName("Caixa");
         c->setGeometry(10, 10, cut ? 90 : c->sizeHint().width(), c->sizeHint().height());
     }},
    {"RadioNarrowerThanItsText", "Radio \"Produtor\"", "text cut",
     [](QWidget& r, bool cut) {
         auto* b = new QRadioButton("Produtor", &r);
         b->setObjectName("Radio");
         b->setGeometry(10, 10, cut ? 30 : b->sizeHint().width(), b->sizeHint().height());
     }},
    {"ButtonNarrowerThanItsCaption", "Botao \"Configurar Importação\"", "text cut",
     [](QWidget& r, bool cut) {
         auto* b = new QPushButton("Configurar &Importação", &r);
         b->setObjectName("Botao");
         b->setGeometry(10, 10, cut ? 60 : b->sizeHint().width(), 26);
     }},
    {"GroupNarrowerThanItsTitle", "Grupo \"Guia Recolhimento ICMS\"", "text cut",
     [](QWidget& r, bool cut) {
         auto* g = new QGroupBox("Guia Recolhimento ICMS", &r);
         g->setObjectName("Grupo");
         g->setGeometry(10, 10, cut ? 50 : 260, 60);
     }},
    {"TabsThatDoNotAllShow", "PageControl/QTabBar", "tab captions cut",
     [](QWidget& r, bool cut) {
         auto* t = new QTabWidget(&r);
         t->setObjectName("PageControl");
         for (const char* c : {"Documento", "Distribuição Financeira", "Favorecido",
                               "Modalidade Pagamento", "Hist. Cancelamento Baixa"})
             t->addTab(new QWidget, c);
         t->setGeometry(0, 0, cut ? 300 : 780, 120);
     }},
    {"ControlBelowItsPagesBottom", "Grupo \"Mercado Futuro\"", "lies outside Pagina",
     [](QWidget& r, bool cut) {
         auto* p = new QWidget(&r);
         p->setObjectName("Pagina");
         p->setGeometry(0, 0, 300, 100);
         auto* g = new QGroupBox("Mercado Futuro", p);
         g->setObjectName("Grupo");
         g->setGeometry(10, cut ? 70 : 10, 200, 60);
     }},
    {"ColumnNarrowerThanItsTitle", "Grade/QHeaderView", "column \"Peso Líq.(Kg)\"",
     [](QWidget& r, bool cut) {
         auto* v = new QTableView(&r);
         v->setObjectName("Grade");
         auto* m = new QStandardItemModel(1, 2, v);
         m->setHorizontalHeaderLabels({"Espécie", "Peso Líq.(Kg)"});
         v->setModel(m);
         v->setGeometry(0, 0, 380, 120);
         v->horizontalHeader()->resizeSection(0, 150);
         v->horizontalHeader()->resizeSection(1, cut ? 40 : 150);
     }},
    {"CaptionUnderTheEditBesideIt", "Rotulo \"Data Base\"", "text lies under Edit",
     [](QWidget& r, bool cut) {
         auto* l = new QLabel("Data Base", &r);
         l->setObjectName("Rotulo");
         l->setGeometry(10, 10, l->sizeHint().width(), l->sizeHint().height());
         auto* e = new QLineEdit(&r);
         e->setObjectName("Edit");
         e->setGeometry(l->geometry().right() + (cut ? -8 : 6), 8, 100, 22);
     }},
    {"CellCutWhileTheGridHasRoom", "Grade/QHeaderView", "column \"Descrição\": \"Crédito",
     [](QWidget& r, bool cut) {
         auto* v = new QTableView(&r);
         v->setObjectName("Grade");
         auto* m = new QStandardItemModel(1, 2, v);
         m->setHorizontalHeaderLabels({"Banco", "Descrição"});
         m->setItem(0, 0, new QStandardItem("237"));
         m->setItem(0, 1, new QStandardItem("Crédito Conta Corrente"));
         v->setModel(m);
         v->setGeometry(0, 0, 500, 120);
         v->horizontalHeader()->resizeSection(0, 90);
         v->horizontalHeader()->resizeSection(1, cut ? 90 : 210);
     }},
};

class VistoriaCasos : public ::testing::TestWithParam<Caso> {};

TEST_P(VistoriaCasos, FindsTheCutAndNamesTheWidget) {
    test::uiApplication();
    const Caso& caso = GetParam();
    for (const bool cut : {true, false}) {
        SCOPED_TRACE(cut ? "cut" : "with room");
        auto root = std::make_unique<QWidget>();
        root->resize(800, 300);
        caso.monta(*root, cut);
        root->show();
        test::settle();
        Vistoria vistoria;
        vistoria.examina(*root);
        QStringList achados;
        bool achou = false;
        for (const Achado& a : vistoria.achados()) {
            achados << a.widget + ": " + a.what;
            achou = achou || (a.widget == QString::fromUtf8(caso.widget) &&
                              a.what.startsWith(QString::fromUtf8(caso.what)));
        }
        EXPECT_EQ(achou, cut) << achados.join(" | ").toStdString();
        if (!cut) {
            EXPECT_TRUE(achados.isEmpty()) << achados.join(" | ").toStdString();
        }
        EXPECT_GT(vistoria.widgetCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Telas, VistoriaCasos, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return i.param.nome; });

// What a scroll area moves about is no cut; what stands in its viewport's visible part is
// still checked for cut text.
TEST(Vistoria, ScrolledContentIsNotOutsideItsParent) {
    test::uiApplication();
    QWidget root;
    root.resize(300, 200);
    auto* area = new QScrollArea(&root);
    area->setGeometry(0, 0, 300, 200);
    auto* conteudo = new QWidget;
    conteudo->resize(280, 600);
    auto* baixo = new QLineEdit(conteudo);
    baixo->setObjectName("LaEmbaixo");
    baixo->setGeometry(10, 560, 100, 22);
    area->setWidget(conteudo);
    root.show();
    test::settle();
    Vistoria vistoria;
    vistoria.examina(root);
    for (const Achado& a : vistoria.achados())
        ADD_FAILURE() << a.widget.toStdString() << ": " << a.what.toStdString();
}

}  // namespace
}  // namespace zempo::forms_walk
