#pragma once
// One bank-slip field layout row ("Detalhes Pagamento Eletrônico"), edited on the detail's
// Q_Config_Boleto (through its DS_Config_Boleto): the order, the payment-instruction column
// that takes the piece ("Campo", with a search over the columns a layout may fill), the
// caption, the first position and the length of the piece, and whether the positions are the
// bar code's (0) or the typed line's (1).
//
// A new row takes the next SQ_CONFIG_BOLETO, type 0, the bank's code and the highest ORDEM of
// all banks' rows plus one (0 for the first row of an empty table). The column name is checked
// when "Campo" is left; the check only warns, so the row can still be saved. Closing the dialog
// reads the bank's rows again.
#include <string>

#include "forms/base/DetailGrid5.h"
#include "platform/db/session.h"

namespace zempo::db {
class Query;
}
namespace zempo::ui {
class DBEdit;
class DBRadioGroup;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_BancoDetalhe;

class TF_BancoConfigBoleto : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // Binds its controls to the detail's DS_Config_Boleto and its insert defaults to the
    // detail's Q_Config_Boleto.
    explicit TF_BancoConfigBoleto(TF_BancoDetalhe& detalhe, QWidget* parent = nullptr);
    ~TF_BancoConfigBoleto() override;

    ui::DBEdit* DBEdit1;  // "Ordem"
    ui::DBEdit* DBEdit2;  // "Campo": NOME_CAMPO
    ui::ToolButton* B_Campo;
    ui::DBEdit* DBEdit3;            // "Descrição", upper case
    ui::DBEdit* DBEdit4;            // "Posição"
    ui::DBEdit* DBEdit5;            // "Tamanho"
    ui::DBRadioGroup* RadioGroup1;  // " Tipo ": "Código Barra" 0, "Linha Digitável" 1

    void FormShow(QObject* Sender) override;
    // The base close, then the detail's rows read again.
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    void B_CampoClick(QObject* Sender);
    // The field-name check: "Nome de Campo Inválido!" and the focus back in "Campo".
    void DBEdit2Exit(QObject* Sender);
    void Q_Config_BoletoAfterInsert(db::Query& DataSet);

private:
    TF_BancoDetalhe& m_detalhe;
};

// Whether a layout may name the column: a column of ZEMPO_FIN.TITULO_PAGAR_MODALIDADE (as
// ALL_TAB_COLUMNS lists it, the name compared in upper case) among the slip columns a layout
// fills (CamposLayoutBoleto). An empty name, or a failed lookup, is not valid.
bool NomeCampoBoletoValido(const std::string& nomeCampo);

// The SELECT of those columns' names ("Nome do Campo") from ALL_TAB_COLUMNS and its bound
// values, for the "Campo" search.
std::string SqlCamposBoleto(db::Binds& parametros);

}  // namespace zempo
