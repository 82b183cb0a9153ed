#pragma once
// The filter dialog of the second-generation list forms: the user composes a condition over
// the list's columns (operator buttons, or typed by hand) and a sort list; the result is the
// list's base statement wrapped as "SELECT * FROM ( base ) X" with " where " + the condition
// and " order by " + the sort list.
//
// The condition is checked before it is used (see CriterioFiltro.h): only the list's columns,
// the comparison operators, AND / OR / NOT, parentheses and literals are allowed, and every
// literal reaches the database as a bound parameter. ParametersValues then holds the list
// query's own parameters followed by those of the condition; the caller binds them by name
// on the statement returned. The extra condition (CONDICAO_EXTRA) is the caller's constant
// and goes in as given.
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "forms/base/CriterioFiltro.h"
#include "platform/ui/form.h"

namespace zempo::db {
class Query;
}
namespace zempo::ui {
class Button;
class CheckBox;
class GroupBox;
class Label;
class ListBox;
class Memo;
class PageControl;
class Panel;
class TabSheet;
class ToolBar;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_FiltroGlobal : public ui::Form {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget* parent = nullptr, const QString& name = "F_FiltroGlobal");
    ~TF_FiltroGlobal() override;

    // ---- components
    ui::ToolBar* ToolBar1;
    ui::ToolButton* B_OK;
    ui::ToolButton* B_Cancela;
    ui::PageControl* PageControl1;
    ui::TabSheet* TabCriterio;       // "Critério de Seleção"
    ui::TabSheet* TabClassificacao;  // "Classificação"
    ui::ListBox* ListFieldWhere;
    ui::Memo* MemoWhere;
    ui::Button* B_Limpar;
    ui::Button* B_Restaurar;
    ui::GroupBox* GroupOperadores;
    ui::Button *B_Igual, *B_AbreParenteses, *B_FechaParenteses, *B_Diferente, *B_IniciadoPor, *B_Ou,
        *B_E, *B_FinalizadoPor, *B_Contendo, *B_Periodo, *B_MenorIgual, *B_Menor, *B_MaiorIgual,
        *B_Maior;
    ui::ListBox* ListFieldOrder;
    ui::ListBox* ListFieldOrderSelect;  // items "COLUNA" or "COLUNA desc"
    ui::Button* B_Adiciona;
    ui::Button* B_Remove;
    ui::CheckBox* ckDesc;
    db::Query* Query1;  // tries the result

    // ---- fields
    db::Query* MTable = nullptr;
    std::string SQL_MAINTABLE;  // the list's base statement
    std::string CONDICAO_EXTRA;
    std::string StrWhere;       // the condition at opening ("&Restaurar")
    std::string ResultCommand;  // the statement built by the last OK
    std::vector<ParametroFiltro> ParametersValues;
    int ParametersCount = 0;

    // Fills the dialog from the query, then shows it, or with Oculto builds the result at once
    // (a failure then reaches the caller after its message). Returns the statement built, or
    // the query's current statement when the user cancels.
    std::string Filtro(db::Query& MainTable, bool Oculto);

    // ---- handlers
    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void B_AdicionaClick(QObject* Sender);
    void B_RemoveClick(QObject* Sender);

private:
    // Builds ResultCommand and tries it; throws (after showing why) when it does not open.
    void constroi();
    void acrescenta(const std::string& texto);
    // The chosen available column; empty when none.
    QString colunaEscolhida() const;
    // A value as a literal of the column's kind; false (after a message) when it is none.
    bool literal(const QString& coluna, const QString& valor, std::string& saida);
    void comparacao(const QString& titulo, const std::string& operador);
    void semelhanca(const QString& titulo, bool inicio, bool fim);
    void periodo();
    std::unique_ptr<db::Query> m_query1;
};

// A string list as comma-separated text and back, as list controls keep them: an item with a
// blank, a comma or a quote is written in double quotes (a quote inside doubled).
QString TextoComVirgulas(const QStringList& itens);
QStringList ListaDeVirgulas(const QString& texto);

}  // namespace zempo
