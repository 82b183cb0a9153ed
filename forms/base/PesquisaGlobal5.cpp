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
    B_Localiza = new ui::ToolButton(ToolBar1, "B_Localiza", "&Localizar");
    B_Localiza->setHint("Localiza um registro");
    ToolBar1->addControl(B_Localiza);
    B_Localiza->setEnabled(false);
    B_Localiza->onClick = [this](QObject* s) { B_LocalizaClick(s); };
    Pesquisar1->setCaption("&Localizar");
    Localizar1->setCaption("Localizar");
    Word_Search->onChange = [this](QObject*) {
        B_Localiza->setEnabled(!Word_Search->text().isEmpty());
    };
    setEscondeRowid(true);
}

void TF_PesquisaGlobal5::mostraBotaoPesquisa(bool mostra) {
    B_Localiza->setVisible(mostra);
}

db::Value TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField,
                                   int DefaultOperator, int Style, const std::string& OrderField,
                                   const db::Binds& Parametros) {
    std::vector<std::string> linhas{"SELECT * FROM (", SQL, ")", pesquisa::kMarcadorWhere,
                                    pesquisa::kMarcadorOrderBy};
    const QString ordem = QString::fromStdString(OrderField).trimmed();
    if (!ordem.isEmpty())
        linhas.push_back("ORDER BY " + pesquisa::nomeEntreAspas(ordem.toStdString()));
    try {
        preparaConsulta(linhas, Parametros);
        Query->open();
        preparaPainel(Style, DefaultField, DefaultOperator, true);
        B_Localiza->setEnabled(!Word_Search->text().isEmpty());
    } catch (...) {
        Query->close();
        throw;
    }
    return executa(ResultField);
}

void TF_PesquisaGlobal5::Pesquisa(QObject*) {
    ui::WaitCursor espera;
    reabreComPesquisa(Query->sql());
    if (!Query->active()) return;
    if (Query->recordCount() == 1) {
        B_OK->click();
    } else if (Query->recordCount() > 1) {
        Query->first();
    }
}

}  // namespace zempo
