// Screenshots of every dialog as the user sees it, written under the build folder
// (screenshots/dialogs/*.png) so that their layout can be looked at.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "forms/base/Erro.h"
#include "forms/base/Filter.h"
#include "forms/base/Filter5.h"
#include "forms/base/FiltroGlobal.h"
#include "forms/base/FiltroGlobal2.h"
#include "forms/base/InputQuery.h"
#include "forms/base/PesquisaGlobal.h"
#include "forms/base/PesquisaGlobal2.h"
#include "forms/base/PesquisaGlobal5.h"
#include "forms/base/PesquisaGlobal5Report.h"
#include "forms/base/ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/print/render.h"
#include "platform/print/report.h"
#include "platform/ui/pages.h"
#include "platform/ui/widgets.h"
#include "tests/forms/dialogs/fixture.h"

namespace zempo {
namespace {

// A picture can only be taken while its dialog is open, and the opening call holds the test until
// the dialog closes. So the tests hand modal.next a callback first and make the opening call after
// it; the callback may use the test's locals by reference because they outlive that call.
class TelasTest : public test::DialogsTest {
protected:
    // nome is the file name without its extension, so two calls with the same name would leave one
    // picture. Both checks are EXPECT, so a failed picture does not stop the ones after it.
    void foto(QWidget& w, const QString& nome) {
        const QString arquivo = pastaImagens() + "/" + nome + ".png";
        EXPECT_TRUE(test::writeScreenshot(w, arquivo)) << arquivo.toStdString();
        EXPECT_TRUE(QFileInfo::exists(arquivo));
    }
    // The quoted aliases keep their accents and mixed case, which unquoted names would lose.
    static constexpr const char* kSql =
        "select codigo \"Código\", nome \"Nome\", cidade \"Cidade\", limite \"Limite\" from "
        "zempo.teste_fornecedor order by codigo";
};

TEST_F(TelasTest, SearchDialogs) {
    auto d5 = ui::make<TF_PesquisaGlobal5>();
    modal.next([&](ui::Form& f) {
        // Typed before the picture, so that the screenshot shows a search in progress and not an
        // empty box.
        test::typeInto(d5->Word_Search, "a");
        foto(f, "PesquisaGlobal5");
    });
    d5->Open(kSql, 1, 2, 3, pgWordSearch);

    auto d2 = ui::make<TF_PesquisaGlobal2>();
    modal.next([&](ui::Form& f) { foto(f, "PesquisaGlobal2"); });
    d2->Open(kSql, 1, 2, 1, pgWordSearch);

    auto d = ui::make<TF_PesquisaGlobal>();
    d->Query->sql().setText(
        "select nome \"Nome\", codigo \"Código\" from zempo.teste_fornecedor where nome like "
        ":WordSearch");
    // Set before Open, together with a statement that carries the :WordSearch parameter.
    d->WordSearch = true;
    modal.next([&](ui::Form& f) { foto(f, "PesquisaGlobal"); });
    d->Open();

    auto r = ui::make<TF_PesquisaGlobal5Report>();
    r->parametrosPesquisa.Sql =
        "select '0' sel, codigo \"Código\", nome \"Nome\", cidade \"Cidade\", ativo from "
        "zempo.teste_fornecedor order by codigo";
    r->parametrosPesquisa.utilizaMultiplasSelecao = true;
    modal.next([&](ui::Form& f) {
        r->chkInativos->setChecked(true);
        // The record is chosen after the box is ticked, so the picture is taken with the second
        // row current.
        r->Query->setRecNo(2);
        foto(f, "PesquisaGlobal5Report");
    });
    r->Open();
}

TEST_F(TelasTest, ErrorForms) {
    auto e = ui::make<TF_Erro>();
    modal.next([&](ui::Form& f) { foto(f, "Erro"); });
    // The error's number decides which form opens: 20001 is pictured here as the plain error form,
    // while 20900 below brings up the accounting inconsistencies.
    e->Translate(nullptr, db::Error(20001,
                                    "O lote 12 já foi liberado para faturamento e não pode "
                                    "ser alterado."));

    sessao().setPackageVariable("zempo_fis.pkg_inconsistencia_contabil.g_quantidade", db::Value(4));
    modal.next([&](ui::Form& f) {
        foto(f, "ProcessarContabilizacaoInconsistencia");
        // An unchecked cast: it holds only as long as error 20900 leads to this form.
        auto& form = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(f);
        const QString arquivo = pastaImagens() + "/Relatorio_Inconsistencias.png";
        const print::Document relatorio = form.Relatorio->render();
        EXPECT_TRUE(print::pageImage(relatorio.page(1), 4).save(arquivo));
        // The header names the session's company and the day.
        const auto empresa = relatorio.page(1).textsOf("pplbEmpresa");
        // Guards the index below. Inside the callback ASSERT leaves only the callback, and
        // Translate then goes on to its end.
        ASSERT_EQ(empresa.size(), 1u);
        EXPECT_EQ(empresa[0]->text, "FRIGORÍFICO BOI DOURADO LTDA");
        const auto periodo = relatorio.page(1).textsOf("pplbPeriodo");
        ASSERT_EQ(periodo.size(), 1u);
        // The text changes with the day of the run, so only its presence can be checked.
        EXPECT_FALSE(periodo[0]->text.empty());
    });
    e->Translate(nullptr, db::Error(20900, "CTB_ONLINE"));
}

TEST_F(TelasTest, FilterDialogs) {
    auto q = consulta("select codigo, nome, cidade, cadastro, limite from zempo.teste_fornecedor");
    auto d2 = ui::make<TF_FiltroGlobal2>();
    for (const char* c : {"CIDADE", "NOME", "CADASTRO"}) {
        d2->Q_Criterio->append();
        d2->Q_Criterio->fieldByName("CAMPO").setAsString(c);
        d2->Q_Criterio->post();
    }
    // The last post leaves the cursor on the third row, so this edit completes CADASTRO and leaves
    // CIDADE and NOME with a field name only.
    d2->Q_Criterio->edit();
    d2->Q_Criterio->fieldByName("OPERADOR").setAsString("ENTRE");
    d2->Q_Criterio->fieldByName("VALOR1").setAsString("01/01/2024");
    d2->Q_Criterio->post();
    modal.next([&](ui::Form& f) {
        // Moves from CADASTRO to the second row, NOME, before the picture.
        d2->Q_Criterio->setRecNo(2);
        foto(f, "FiltroGlobal2");
    });
    d2->Filtro(*q);

    auto d = ui::make<TF_FiltroGlobal>();
    d->SQL_MAINTABLE = "select codigo, nome, cidade, cadastro, limite from zempo.teste_fornecedor";
    d->MemoWhere->setText(" \"NOME\" like '%BOA%' AND  \"LIMITE\" >= 1000");
    d->ListFieldOrderSelect->setItems({"NOME desc"});
    modal.next([&](ui::Form& f) {
        foto(f, "FiltroGlobal");
        // The same open dialog is photographed twice, once for each page, so the page must change
        // between the two calls.
        d->PageControl1->setActivePage(d->TabClassificacao);
        foto(f, "FiltroGlobal_Classificacao");
    });
    d->Filtro(*q, false);

    auto i = ui::make<TF_InputQuery>();
    i->setCaption("Valor igual a");
    i->Label1->setCaption("LIMITE");
    modal.next([&](ui::Form& f) { foto(f, "InputQuery"); });
    // The caller supplies the title and the label, and the form is shown directly, with no query
    // behind it.
    ui::showModal(*i);

    auto f5 = ui::make<TFilter5>();
    modal.next([&](ui::Form& f) { foto(f, "Filter5"); });
    ui::showModal(*f5);
    auto f = ui::make<TFilter>();
    modal.next([&](ui::Form& form) { foto(form, "Filter"); });
    ui::showModal(*f);
}

}  // namespace
}  // namespace zempo
