#pragma once
// The bank register ("Banco"): the list of ZEMPO_FIN.BANCO with its default current account
// (outer-joined from ZEMPO_FIN.CONTA_CORRENTE as NUMERO_CONTA and NOME_CONTA_CORRENTE). The
// list's MainTable holds every bank; its record is edited on the detail TF_BancoDetalhe, on the
// procedure-name dialog and on the cheque layout editor, all bound to DS_MainTable, and written
// by the detail's saves through UPD_MainTable (the cheque columns no screen edits are written
// back as read; on insert a Null cheque column becomes 0 and QUANTIDADE_CHEQUES 1).
//
// The detail F_BancoDetalhe lives as long as the list. Callers show the register with
// MostraCadastroBancos.
#include <memory>

#include "forms/base/EntryGrid5.h"

namespace zempo::db {
class Query;
}
namespace zempo::ui {
class DataGrid;
class GridColumn;
}  // namespace zempo::ui

namespace zempo {

class TF_BancoDetalhe;

class TF_Banco : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Banco(QWidget* parent = nullptr);
    ~TF_Banco() override;

    // Read-only grid: "Código", "Nome", "Home Page".
    ui::DataGrid* DBGrid1;
    // The detail, owned by the list (made by FormCreate, released by FormDestroy).
    TF_BancoDetalhe* F_BancoDetalhe = nullptr;

    // ---- handlers
    void FormCreate(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    // "&Novo": a new bank on the detail.
    void B_NovoClick(QObject* Sender) override;
    // "&Altera" (and the double click): the current bank on the detail.
    void B_AlteraClick(QObject* Sender) override;
    // "&Exclui": the current bank deleted after the base question.
    void B_ExcluiClick(QObject* Sender) override;
    // The base's search, then the banks are read again.
    void B_LocalizaClick(QObject* Sender) override;
    void DBGrid1DblClick(QObject* Sender);
    void DBGrid1TitleClick(ui::GridColumn& Column);
    // The default account rule (AplicaContaCorrenteDefault).
    void MainTableBeforePost(db::Query& DataSet);

private:
    ui::FormPtr<TF_BancoDetalhe> m_detalhe;
};

// The list while it exists (set by its constructor, cleared by its destructor).
extern TF_Banco* F_Banco;

// Creates the register as F_Banco, shows it modally and releases it; the modal result.
int MostraCadastroBancos(QWidget* parent = nullptr);

// Before a bank row is posted: the current account whose NUMERO_CONTA is the row's
// NUMERO_CONTA (the first one found) becomes its SEQUENCIAL_CONTA_CORRENTE; when there is none
// the row keeps the account it had, so clearing the number never clears the default account.
void AplicaContaCorrenteDefault(db::Query& banco);

}  // namespace zempo
