/*
 * Offers a caller's SELECT in a grid with a search button inside the search panel. Open hands the
 * statement to abrePesquisa, which runs the dialog; the button and the search commands end in
 * Pesquisa, which rebuilds the condition on the query's current lines and leaves acceptance to the
 * user.
 */
#include "forms/base/PesquisaGlobal2.h"

#include "forms/base/PesquisaSql.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/menu.h"
#include "platform/ui/widgets.h"

namespace zempo {

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

// DefaultOperator counts in this list, so 1 means "Contendo" here but "Iniciado" in
// TF_PesquisaGlobal5.
TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent, const QString& name)
    : TF_PesquisaGlobalBase(parent, name,
                            {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"},
                            false) {
    B_Pesquisa = new ui::Button(Panel1, "B_Pesquisa", "&Pesquisar");
    B_Pesquisa->setGeometry(540, 7, 90, 25);
    B_Pesquisa->setHint("Pesquisa os registros");
    B_Pesquisa->onClick = [this](QObject* s) { B_PesquisaClick(s); };
    Pesquisar1->setCaption("&Pesquisar");
    Localizar1->setCaption("&Localizar");
    // Enter anywhere on the search panel searches.
    Word_Search->setPopupMenu(nullptr);
    Panel1->setPopupMenu(PopupMenu2);
}

db::Value TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField,
                                   int DefaultOperator, int Style, const db::Binds& Parametros) {
    // The empty order adds no ORDER BY line, and the final false keeps ROWID among the searchable
    // columns.
    return abrePesquisa(SQL, {}, Parametros, ResultField, DefaultField, DefaultOperator, Style,
                        false);
}

void TF_PesquisaGlobal2::Pesquisa(QObject*) {
    ui::WaitCursor espera;
    reabreComPesquisa(Query->sql());
}

void TF_PesquisaGlobal2::FormShow(QObject* Sender) {
    TF_PesquisaGlobalBase::FormShow(Sender);
    // The search text when it can take the focus, else the grid.
    if (!Word_Search->setFocusIfCan()) DBGrid1->setFocusIfCan();
}

}  // namespace zempo
