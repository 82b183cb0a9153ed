#pragma once
// TF_GerarParcelasContasPagar ("Gerar Parcelas Contas Pagar"): from the payable detail's current
// payable, makes N further payables (its instalments), each a copy of the stored payable with
// its own key, number, due date and value and a copy of the payable's cost rows that totals the
// instalment's value. Every instalment is numbered and checked before the first is written;
// then the payable's pending changes, all instalments and their cost rows are written in one
// transaction: a run refused or failing half way leaves the payables as they were.
#include <cstdint>
#include <string>

#include "forms/base/Form.h"
#include "platform/db/value.h"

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

// The payable's number split for its instalments: instalment i (from 1) is numbered
// prefixo + "-" + (k + i - 1), then "/" + sufixo when there is one. "123-1" gives "123-2",
// "123/1/2024" gives "123-2/2024", "555" gives "-556", "NF" gives "-1".
struct NumeroParcelas {
    std::string prefixo, sufixo;
    int64_t k = 1;
    std::string numero(int i) const;
};
NumeroParcelas DivideNumeroTitulo(const std::string& numero);

// The checks a payable's instalments pass before the first is written: the company and the
// local company are permitted to the user, the supplier and its entity are active, the species
// is the user's. Each refusal shows its message and aborts silently.
void VerificaParcelasPermitidas(db::Session& s, const db::Value& empresa, const db::Value& local,
                                const db::Value& fornecedor, const db::Value& especie);

// One instalment: the stored payable's row copied under a new key with these values, and its
// cost rows (CopiaCustosParcela), in one transaction (or within the caller's).
struct Parcela {
    double titulo = 0;       // the payable copied
    double chave = 0;        // the new key
    std::string numero;      // NUMERO_TITULO
    std::string vencimento;  // due date, dd/mm/yyyy
    double valor = 0;
    std::string origem;
    bool previsao = false;  // local company and emission date below, not the payable's
    db::Value empresaLocal;
    db::Value emissao;  // a date
};
void GravaParcela(db::Session& s, const Parcela& p);
// When the instalment has no cost rows yet: the payable's rows under new keys (without their
// remark), the one with the highest key taking what makes them total the instalment's value.
void CopiaCustosParcela(db::Session& s, double parcela, double titulo, double valor);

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
