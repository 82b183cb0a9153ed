/*
 * Lets the user pick a row of the caller's SELECT and takes a search's single hit without a
 * further click. Open turns the sort column into an ORDER BY line and leaves the rest to
 * abrePesquisa; Pesquisa then narrows the query's current lines and looks at the number of rows.
 */
#include "forms/base/PesquisaGlobal5.h"

#include "forms/base/PesquisaSql.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent, const QString& name)
    : TF_PesquisaGlobalBase(parent, name,
                            {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"},
                            false) {
    B_Localiza = criaBotaoLocaliza();
    B_Localiza->setEnabled(false);
    Pesquisar1->setCaption("&Localizar");
    Localizar1->setCaption("Localizar");
    Word_Search->onChange = [this](QObject*) {
        B_Localiza->setEnabled(!Word_Search->text().isEmpty());
    };
    setEscondeRowid(true);
}

void TF_PesquisaGlobal5::mostraBotaoPesquisa(bool mostra) {
    TF_PesquisaGlobalBase::mostraBotaoPesquisa(mostra);
    // onChange reports only changes, so the button is also set here from the text already in the
    // box.
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

db::Value TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField,
                                   int DefaultOperator, int Style, const std::string& OrderField,
                                   const db::Binds& Parametros) {
    const std::string ordem = QString::fromStdString(OrderField).trimmed().toStdString();
    // The name is trimmed and quoted as an identifier; a blank one gives no line at all.
    const std::string linhaOrdem =
        ordem.empty() ? std::string() : "ORDER BY " + pesquisa::nomeEntreAspas(ordem);
    return abrePesquisa(SQL, linhaOrdem, Parametros, ResultField, DefaultField, DefaultOperator,
                        Style, true);
}

void TF_PesquisaGlobal5::Pesquisa(QObject*) {
    ui::WaitCursor espera;
    reabreComPesquisa(Query->sql());
    if (!Query->active()) return;
    // With no row found neither branch runs, and the dialog stays open for another text.
    if (Query->recordCount() == 1) {
        B_OK->click();
    } else if (Query->recordCount() > 1) {
        Query->first();
    }
}

}  // namespace zempo
