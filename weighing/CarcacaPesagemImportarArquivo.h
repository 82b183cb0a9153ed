#pragma once
// TF_CarcacaPesagemImportarArquivo ("Importar Pesagens de Abate"): loads into the lot chosen on
// the weighing screen the carcass weighings of a scale's file, by the company's import layout.
// The header shows the lot; the file is chosen through the file dialog service; the gauge and
// the waiting panel follow the import, which ImportacaoPesagem runs: it reads and checks the
// whole file first and then writes the lot's rows in one transaction. The weighing screen is
// refreshed afterwards; the dialog stays open.
#include "forms/base/Form5.h"

namespace zempo::ui {
class ButtonEdit;
class DBText;
class Label;
class Panel;
class ProgressBar;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_CarcacaPesagem;

class TF_CarcacaPesagemImportarArquivo : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_CarcacaPesagemImportarArquivo(
        TF_CarcacaPesagem& tela, QWidget* parent = nullptr,
        const QString& name = "F_CarcacaPesagemImportarArquivo");
    ~TF_CarcacaPesagemImportarArquivo() override;

    ui::ToolButton* bImportar;
    ui::Label* Label1;  // "Data Abate"
    ui::DBText* DBTextData;
    ui::Label* Label2;  // "Lote"
    ui::DBText* DBTextLote;
    ui::Label* Label3;  // "Pecuarista"
    ui::DBText* DBTextPecuarista;
    ui::Label* Label4;  // "Arquivo"
    ui::ButtonEdit* ed_Arquivo;
    ui::ProgressBar* Gauge1;
    ui::Panel* pnlImportandoArquivo;

    void FormShow(QObject* Sender) override;
    void cxbtneditSalvarPropertiesButtonClick(QObject* Sender);
    void bImportarClick(QObject* Sender);

private:
    TF_CarcacaPesagem& m_tela;
};

}  // namespace zempo
