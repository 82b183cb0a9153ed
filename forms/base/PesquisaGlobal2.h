#pragma once
// The search dialog of the older screens: as TF_PesquisaGlobal5 without the first sort column,
// with the search button "&Pesquisar" in the search panel (always enabled), "Contendo" first
// among the operators, a ROWID column shown like any other, no automatic acceptance of a
// single row, and Enter in the grid accepting the current row.
#include <string>

#include "forms/base/PesquisaBase.h"

namespace zempo::ui {
class Button;
}

namespace zempo {

class TF_PesquisaGlobal2 : public TF_PesquisaGlobalBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr,
                                const QString& name = "F_PesquisaGlobal2");

    ui::Button* B_Pesquisa;  // "&Pesquisar", in the search panel

    // As TF_PesquisaGlobal5::Open without OrderField; the operators are "Contendo",
    // "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>".
    db::Value Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                   int Style, const db::Binds& Parametros = {});

    // B_PesquisaClick: rebuilds the WHERE part and reopens.
    void Pesquisa(QObject* Sender) override;
    void B_PesquisaClick(QObject* Sender) { Pesquisa(Sender); }
    void FormShow(QObject* Sender) override;
};

// The instance created at load and freed by LibExit; nullptr outside that time.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

}  // namespace zempo
