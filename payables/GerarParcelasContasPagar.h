#pragma once
// TF_GerarParcelasContasPagar ("Gerar Parcelas Contas Pagar"): from the payable detail's current
// payable, makes N further payables (its instalments), each a copy of the stored payable with
// its own key, number, due date and value and a copy of the payable's cost rows that totals the
// instalment's value. Every instalment is numbered and checked before the first is written;
// then the payable's pending changes, all instalments and their cost rows are written in one
// transaction: a run refused or failing half way leaves the payables as they were.
#include <string>

#include "forms/base/Form.h"

namespace zempo::db {
class Session;
}
namespace zempo::ui {
class DateEdit;
class Edit;
class Label;
class Panel;
class RadioGroup;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_Titulo_Pagar_Detalhe;

class TF_GerarParcelasContasPagar : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasPagar(QWidget* parent = nullptr,
                                         const QString& name = "F_GerarParcelasContasPagar");

    void Liga(TF_Titulo_Pagar_Detalhe* detalhe) { Detalhe = detalhe; }
    TF_Titulo_Pagar_Detalhe* Detalhe = nullptr;

    // ---- fields
    std::string v_numero_titulo;
    double v_new_sequencial = 0;

    // ---- controls
    ui::Label* Label1;  // "Parcelas"
    ui::Edit* Edit1;
    ui::Label* Label4;  // "Valor Parcela"
    ui::Label* Label7;
    ui::RadioGroup* AdrockRadioGroup1;  // "Prazo"
    ui::DateEdit* cxDateEdit1;
    ui::Edit* edtDiaFixo;
    ui::Edit* Edit2;                // days
    ui::RadioGroup* cxRadioGroup1;  // "Origem"
    ui::Panel* Panel2;
    ui::Edit* EditEmpresaLocal;
    ui::ToolButton* B_Local;
    ui::Label* Label10;
    ui::DateEdit* cxDateEdit2;
    ui::ToolButton* B_OK;

    // ---- handlers
    void FormShow(QObject* Sender) override;
    void Edit1Exit(QObject* Sender);
    void AdrockRadioGroup1Click(QObject* Sender);
    void cxRadioGroup1Click(QObject* Sender);
    void B_LocalClick(QObject* Sender);
    void EditEmpresaLocalExit(QObject* Sender);
    void B_OKClick(QObject* Sender);

private:
    db::Session& sessao() const;
};

}  // namespace zempo
