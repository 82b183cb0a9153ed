#pragma once
// The oldest search dialog: the caller fills the dialog's query with a complete SELECT (which
// may compare a column with the parameter :WordSearch), sets ResultField and WordSearch, and
// calls Open. With WordSearch a search panel offers the match modes "Conteúdo", "Iniciado por"
// and "Finalizado por"; the typed text reaches the query only as the bound :WordSearch.
#include <string>
#include <vector>

#include "forms/base/PesquisaBase.h"
#include "platform/db/value.h"

namespace zempo::ui {
class Button;
class Label;
class RadioButton;
}  // namespace zempo::ui

namespace zempo {

class TF_PesquisaGlobal : public MolduraPesquisa {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr, const QString& name = "F_PesquisaGlobal");

    // ---- components (and those of MolduraPesquisa; the query is filled by the caller)
    ui::Button* B_Pesquisa;
    ui::Label* Label1;              // "Modo de Pesquisa:"
    ui::RadioButton* RadioButton1;  // "Conteúdo"
    ui::RadioButton* RadioButton2;  // "Iniciado por"
    ui::RadioButton* RadioButton3;  // "Finalizado por"

    // ---- set by the caller before Open
    int ResultField = 1;      // 1-based column returned
    bool WordSearch = false;  // show the search panel
    // Every column of the accepted row.
    std::vector<db::Value> Results;

    // Shows the dialog modally: the value of column ResultField of the accepted row (every
    // column copied into Results), or Null on cancel. The query is closed afterwards.
    db::Value Open();
    // A column of the accepted row (1-based); Null when there is none.
    db::Value GetResults(int Index) const;

    // ---- handlers
    void FormShow(QObject* Sender) override;
    // Binds :WordSearch to the trimmed, upper-cased text with "%" by the match mode, and
    // reopens.
    virtual void B_PesquisaClick(QObject* Sender);
    // Sorts by the column: toggles ascending and descending on repeated clicks, keeping the
    // condition and the parameters. A statement that no longer opens is put back.
    void OrdenaGridPorColuna(ui::DataGrid& Grid, const QString& fieldName);

private:
    void ligaPalavra();
};

// The instance created at load and freed by LibExit; nullptr outside that time.
extern TF_PesquisaGlobal* F_PesquisaGlobal;

}  // namespace zempo
