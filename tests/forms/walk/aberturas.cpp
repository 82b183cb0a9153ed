/*
 * Opens the module's screens for a Passeio and hands each to a callback. All but listaOC and
 * alargada return a closure, and nothing is made or shown until it is called. A detail screen is
 * reached by registering an action with depois and then clicking B_Altera on the list; the
 * Passeio, as modal service, shows and examines the form and then runs the action.
 */
#include "tests/forms/walk/aberturas.h"

#include <gtest/gtest.h>

#include <QSize>
#include <QWidget>
#include <algorithm>

#include "forms/base/NumEdit.h"
#include "payables/Banco.h"
#include "payables/TituloPagar.h"
#include "payables/TituloPagarDetalhe.h"
#include "platform/db/query.h"
#include "platform/ui/planner.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "tests/support/ui/uitest.h"
#include "weighing/CarcacaPesagem.h"

namespace zempo::forms_walk {

using test::clickButton;

// Runs at once, and the list exists only during the call, so acao must not keep the reference.
void listaOC(Passeio& p, const std::function<void(Passeio&, TF_OrdemCompra&)>& acao) {
    ui::FormPtr<TF_OrdemCompra> lista = ui::make<TF_OrdemCompra>();
    test::showForm(*lista);
    acao(p, *lista);
    lista->hide();
}

Abre detalheOC(int ordem, std::function<void(Passeio&, TF_OrdemCompraDetalhe&)> acao) {
    return [ordem, acao](Passeio& p) {
        listaOC(p, [&](Passeio& p, TF_OrdemCompra& lista) {
            const ui::PlannerItem* item = nullptr;
            // The loop does not stop at a match: if several items had the same key, the last would
            // be selected.
            for (const ui::PlannerItem& it : lista.DBPlanner2->items())
                if (it.key.asInteger() == ordem) item = &it;
            // A failed ASSERT returns from this lambda alone; listaOC still hides the list.
            ASSERT_NE(item, nullptr) << "order " << ordem << " is not on the demo's planner";
            lista.DBPlanner2->selectItem(item);
            // Registered before the click, because the modal form is shown, examined and closed
            // inside it.
            p.depois("TF_OrdemCompraDetalhe", [&p, acao](ui::Form& f) {
                auto& d = dynamic_cast<TF_OrdemCompraDetalhe&>(f);
                if (acao) acao(p, d);
                // Drops an edit that acao left open, before olha closes the form.
                if (d.MainTable->state() != db::DataSetState::Browse) d.MainTable->cancel();
            });
            EXPECT_TRUE(clickButton(&lista, "B_Altera"));
        });
    };
}

Abre pesagem(std::function<void(Passeio&, TF_CarcacaPesagem&)> acao, int lote) {
    return [acao, lote](Passeio& p) {
        ui::FormPtr<TF_CarcacaPesagem> tela = ui::make<TF_CarcacaPesagem>();
        test::showForm(*tela);
        if (lote > 0) {
            EXPECT_TRUE(test::typeInto(tela->NumEdit1, QString::number(lote)));
            // Leaving the field ends the entry of the lot; the rows are looked at only after the
            // events have settled.
            test::focusOn(tela->AdrockDateTimeEdit2);
            test::settle();
            EXPECT_FALSE(tela->MainTable->isEmpty()) << "lot " << lote << " has no weighings";
        }
        acao(p, *tela);
        tela->hide();
    };
}

Abre titulos(std::function<void(Passeio&, TF_Titulo_Pagar&)> acao) {
    return [acao](Passeio& p) {
        ui::FormPtr<TF_Titulo_Pagar> lista = ui::make<TF_Titulo_Pagar>();
        test::showForm(*lista);
        for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3})
            c->setChecked(true);
        // Called after the boxes are set, so the search runs with all three ticked.
        lista->B_PesquisaClick(lista->B_Pesquisa);
        acao(p, *lista);
        lista->hide();
    };
}

Abre detalheTitulo(std::function<void(Passeio&, TF_Titulo_Pagar_Detalhe&)> acao, int chave) {
    return titulos([acao, chave](Passeio& p, TF_Titulo_Pagar& lista) {
        ASSERT_FALSE(lista.Q_TituloPagar->isEmpty()) << "the demo has no payable to open";
        if (chave > 0) {
            ASSERT_TRUE(lista.Q_TituloPagar->locate("SEQUENCIAL_TITULO_PAGAR", db::Value(chave)))
                << "payable " << chave << " is not on the list";
        } else {
            // A payable with a payment instruction, so that every tab has rows to show.
            const db::Value comInstrucao = p.session().selectValue(
                "SELECT MIN(sequencial_titulo_pagar) FROM zempo_fin.titulo_pagar_modalidade");
            // MIN over an empty table gives NULL, which is tested first; a key the list lacks also
            // falls back to the first row.
            if (comInstrucao.isNull() ||
                !lista.Q_TituloPagar->locate("SEQUENCIAL_TITULO_PAGAR", comInstrucao))
                lista.Q_TituloPagar->first();
        }
        p.depois("TF_Titulo_Pagar_Detalhe", [&p, acao](ui::Form& f) {
            if (acao) acao(p, dynamic_cast<TF_Titulo_Pagar_Detalhe&>(f));
        });
        EXPECT_TRUE(clickButton(&lista, "B_Altera"));
    });
}

Abre bancos(std::function<void(Passeio&, TF_Banco&)> acao) {
    return [acao](Passeio& p) {
        ui::FormPtr<TF_Banco> lista = ui::make<TF_Banco>();
        test::showForm(*lista);
        acao(p, *lista);
        lista->hide();
    };
}

void alargada(Passeio& p, QWidget& form, const QString& foto, const std::function<void()>& pagina) {
    const QSize antes = form.size(), minimo = form.minimumSize(), maximo = form.maximumSize();
    // A window of a fixed size too: a window grown by the screen's fit rule is this wide.
    form.setMinimumSize(0, 0);
    // Lifted before the resize, since Qt holds a widget's size within its minimum and maximum.
    form.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // A form 500 high grows to 700; one 900 high keeps its height.
    form.resize(1920, std::max(antes.height(), 700));
    test::settle();
    EXPECT_EQ(form.width(), 1920);
    p.vistoria().examina(form);
    // Runs after the examination, so the page it picks is the one in the picture.
    if (pagina) {
        pagina();
        test::settle();
    }
    EXPECT_TRUE(test::writeScreenshot(
        form, QString(ZEMPO_BINARY_DIR) + "/screenshots/forms_walk/" + foto + ".png"));
    form.resize(antes);
    form.setMinimumSize(minimo);
    form.setMaximumSize(maximo);
    test::settle();
}

}  // namespace zempo::forms_walk
