#pragma once
// The list of the companies' purchase-order parameters (ZEMPO_PEC.PARAMETRO_ORDEM_COMPRA_GADO):
// one row per company, read through the list's main query and edited on the detail form
// TF_ParametroDetalhe, whose controls are bound to this list's DS_MainTable. Only companies
// the session user may work for (ZEMPO.PERMISSAO_EMPRESA) are listed.
//
// Fields of MainTable. Every column of the table under its own name, except CODIGO_EMPRESA
// ("Código"), UNIDADE_COMPRA ("Unidade Compra", "A" read back as "@") and
// VISUALIZA_COMPRA_TRANSFERENCIA ("Visualiza Compra/Transferência"); and the joined or
// computed "Empresa" (company name), "Natureza Operacao" (the nature's name),
// NICEPLANET_NOME_API, DESCRICAO_AUTO_TEXTO_PROP, NOME_AUTO_TEXTO_ACEITE_OC and
// UTILIZA_NOTIFICACAO_PROP_BLOQ (1 when ID_AUTO_TEXTO_PROPRIEDADE is set; edited, not stored).
//
// The save rules run before every post of MainTable (MainTableBeforePost): they take the
// company, title species and entry category from the open detail form's lookups, then check the
// category, the blocked-property notice and the futures acceptance; a failing rule shows its
// message and aborts the post (the record stays in edit).
#include <QString>
#include <string>

#include "forms/base/EntryGrid5.h"
#include "platform/db/value.h"
#include "platform/ui/messages.h"

namespace zempo::db {
class Query;
}
namespace zempo::ui {
class DataGrid;
class GridColumn;
}  // namespace zempo::ui

namespace zempo {

class TF_Parametro : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Parametro(QWidget* parent = nullptr);
    ~TF_Parametro() override;

    // Read-only grid with the columns "Código" and "Empresa".
    ui::DataGrid* DBGrid1;

    // ---- handlers
    // Each creates the detail form (held in F_ParametroDetalhe while it lives), runs the
    // base's NovoRegistro, AlteraRegistro or ExcluiRegistro (with its question) on MainTable,
    // and releases the form, also on failure.
    void B_NovoClick(QObject* Sender) override;
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    // The base's search, then the list query is read again.
    void B_LocalizaClick(QObject* Sender) override;
    // "&Altera" while it is enabled.
    void DBGrid1DblClick(QObject* Sender);
    void DBGrid1TitleClick(ui::GridColumn& Column);

    // A new row: its key from ZEMPO_PEC.SQ_PARAMETRO_ORDEM_COMPRA_GADO and the defaults (0 for
    // the flags, "R", "@", "G").
    void MainTableAfterInsert(db::Query& DataSet);
    // The save rules (above).
    void MainTableBeforePost(db::Query& DataSet);
};

// The list while it exists (set by its constructor, cleared by its destructor).
extern TF_Parametro* F_Parametro;

// The checks of a parameter record before it is stored, in this order: the entry category is
// active; with UTILIZA_NOTIFICACAO_PROP_BLOQ = 1 the notice's auto text (process 8) and its
// recipients are given and valid, otherwise both are cleared; with ACEITE_NEGOCIACAO_FUTURA = 1
// the two URLs and the acceptance auto text (process 2) are given and valid, otherwise the five
// acceptance fields are cleared. A failure shows its message and aborts (db::Abort).
void AplicaRegrasGravacaoParametro(db::Query& parametro);

// Splits the recipients at ";" and checks each part, trimmed, with EmailValido (an empty part
// passes); the first invalid one shows "O E-mail (" + the part as typed + ") está com formato
// incorreto. Por favor verifique" and aborts.
void ValidaEmailsDestinatarios(const std::string& destinatarios);

// ---- shared by the list and its detail

// Shows the message and aborts the operation (db::Abort).
[[noreturn]] void RecusaParametro(const QString& texto,
                                  ui::MessageType tipo = ui::MessageType::Error);

// The name of the auto text of that notification process (8 the blocked-property notice, 2
// the futures acceptance); when there is none, shows "Atenção! Auto Texto não localizado. Por
// favor verifique." and aborts.
db::Value NomeAutoTextoOuRecusa(const db::Value& idAutoTexto, int processoNotificacao);

}  // namespace zempo
