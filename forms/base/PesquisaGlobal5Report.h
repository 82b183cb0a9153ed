#pragma once
// A search dialog with multiple selection and an active/inactive filter, offered to screens
// that let the user pick several rows: the caller fills parametrosPesquisa and calls Open,
// which returns the chosen rows' values of the result column as a new list of texts.
//
// With multiple selection the SELECT's first column is the selection flag "SEL" ("1" ticked,
// "0" not), shown as a check-box column. When the SELECT has an active-flag column (named in
// nomeCampoAtivo, or "ATIVO" when the SELECT mentions it) the boxes "Ativos" and "Inativos"
// narrow the rows by it, and inactive rows show red.
#include <memory>
#include <string>
#include <vector>

#include "forms/base/PesquisaBase.h"

namespace zempo::db {
class UpdateSql;
}
namespace zempo::ui {
class CheckBox;
class GridColumn;
class Button;
}  // namespace zempo::ui

namespace zempo {

struct TParametrosPesquisa {
    std::string Sql;
    db::Value ResultField = 1;      // 1-based; counted after "SEL" with multiple selection
    db::Value DefaultField = 2;     // 1-based entry of the column list preselected
    db::Value DefaultOperator = 3;  // 1-based entry of the operators ("Contendo")
    std::string nomeCampoAtivo;     // the active-flag column (1 active, 0 inactive)
    int Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public TF_PesquisaGlobalBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr,
                                      const QString& name = "F_PesquisaGlobal5Report");
    ~TF_PesquisaGlobal5Report() override;

    ui::ToolButton* B_Localiza;
    ui::Panel* pnlAtivo;
    ui::CheckBox* chkAtivos;
    ui::CheckBox* chkInativos;
    ui::Panel* pnlMultiplasSelecao;
    ui::Button* b_SelecionarTodos;
    ui::Button* b_DesmarcarTodos;
    ui::Button* b_InverterSelecao;
    ui::GridColumn* grdColunSelecionado;
    std::vector<ui::GridColumn*> grdColunas;  // the nine data columns
    ui::GridColumn* grdAtivo;                 // hidden: the active flag

    TParametrosPesquisa parametrosPesquisa;

    // The values (as text) of the ticked rows, or of the current row without multiple
    // selection; none when the user cancels. The parameters are reset afterwards in every case.
    std::unique_ptr<std::vector<std::string>> Open();
    void LimparParametros();

    // ---- handlers
    void Pesquisa(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) { Pesquisa(Sender); }
    void FormShow(QObject* Sender) override;
    void chkAtivosClick(QObject* Sender);
    void b_SelecionarTodosClick(QObject* Sender);
    void b_DesmarcarTodosClick(QObject* Sender);
    void b_InverterSelecaoClick(QObject* Sender);
    void DBGrid1DblClick(QObject* Sender);

private:
    std::vector<std::string> linhasBase() const;
    void ligaColunas(bool multipla);
    // Sets "SEL" on every row: 1, 0, or the opposite of what it holds (-1).
    void marcaTodos(int valor);
    std::vector<std::string> selecionados();
    // Lets the selection flag be ticked in the cache; nothing is written back.
    std::unique_ptr<db::UpdateSql> m_marcacao;
    bool m_ativoVisivel = false;
    bool m_multipla = false;
    bool m_carregando = false;
};

// The instance created at load and freed by LibExit; nullptr outside that time.
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

}  // namespace zempo
