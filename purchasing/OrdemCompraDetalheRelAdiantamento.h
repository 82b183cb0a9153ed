#pragma once
// TF_OrdemCompraDetalheRelAdiantamento ("Relatório de Acerto"): the settlement statement of an
// order sent to the rancher after slaughter, in the company's layout (LAYOUT_ACERTO 'A' or 'B'
// of ZEMPO_PEC.PARAMETROS; any other layout has no statement). "&Visualiza" previews it,
// "&Imprime" prints it, "Envia" queues it as an e-mail to the rancher: one row of the ERP's
// notification queue ZEMPO.NOTIFICACAO with the statement as a PDF and, on request, the weighing
// lists of the lots (the "LAYOUT_H" report as one PDF, or one text list per lot) in
// ZEMPO.NOTIFICACAO_ANEXO. The ERP's notification process sends the row; the module sends
// nothing itself.
//
// The row and all its attachments are written in one transaction: any failure rolls all of it
// back and shows "Erro ao gerar Notificação. Erro: " with the database's text, so no e-mail goes
// out with part of its attachments. The PDFs are rendered in memory and a text list goes
// through a file of its own in the user's private temporary folder, removed once read (also
// after a failure); no file is left behind.
//
// The opener sets vORDEM_COMPRA, vFILTRA_LOTE_ABATE (1: only the lots of key 1 of
// ZEMPO.CLAUSULA_IN) and vIMPRIME_RECIBO_UNICO (1: one statement for every lot in layout B)
// before showing it, with the lots in the scratch table. "Valor do Adiantamento" comes ticked
// with the advances of the settlements that the chosen lots' statement deducts (a settlement's
// advance falls on its first lot), so a settlement printed lot by lot deducts its advance once.
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "forms/base/Print_Form5.h"
#include "purchasing/FilaEmailAcerto.h"

namespace zempo::db {
class Query;
}
namespace zempo::print {
class Report;
class TextPrinter;
}  // namespace zempo::print
namespace zempo::ui {
class CheckBox;
}

namespace zempo {

class TNumEdit;

class TF_OrdemCompraDetalheRelAdiantamento : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheRelAdiantamento(
        QWidget* parent = nullptr, const QString& name = "F_OrdemCompraDetalheRelAdiantamento");
    ~TF_OrdemCompraDetalheRelAdiantamento() override;

    // ---- fields set by the opener and by the dialog
    double vORDEM_COMPRA = 0;
    int vFILTRA_LOTE_ABATE = 0;
    int vIMPRIME_RECIBO_UNICO = 0;
    int vINFORMA_ADTO = 0;
    double vVALOR_ADIANTAMENTO = 0;
    int vIMPRIME_GRAXARIA = 0;
    double vLote_Abate = 0;  // the order's first lot
    double VCOD_EMPRESA = 0;
    // The order's Funrural rate in force, as the order detail keeps it.
    double vALIQUOTA_FUNRURAL = 0;
    std::string nomeArquivoRomaneio;       // the "LAYOUT_H" PDF of the e-mail
    std::string nomeArquivoRomaneioLotes;  // the text list of the lot being attached

    // ---- controls
    ui::CheckBox* ckbInformaValorAdiantamento;  // "Valor do Adiantamento"
    TNumEdit* edtValorAdiantamento;             // "Informe o Valor do Adiantamento"
    ui::CheckBox* ckbEnviarRomaneio;            // "Enviar o Romaneio do Abate por e-mail"
    ui::CheckBox* ckbImprimirGraxaria;          // "Imprimir Graxaria"
    ui::CheckBox* ckbContasBancariasCabecalho;  // "Imprimir Contas Bancárias do Pecuarista no
                                                // Cabeçalho"

    // ---- data
    db::Query* Q_Parametros;
    db::Query* Q_Parametro_Compra;
    db::Query* Q_ParametrosEmail;
    db::Query* Q_RelatorioA;
    db::Query* Q_AcertoFormaPagamento;
    db::Query* Q_RelatorioB;
    db::Query* Q_ResumoQualidadeB;
    db::Query* Q_ResumoIdadeB;
    db::Query* Q_PesagemFeto;
    db::Query* Q_ContasBancariasEntidade;
    db::Query* Q_AllContasBancarias2;
    db::Query* Q_AcertoContasBancarias;
    print::Report& ppRelatorioA();
    print::Report& ppRelatorioB();

    // ---- handlers
    void FormShow(QObject* Sender) override;
    void ckbInformaValorAdiantamentoClick(QObject* Sender);
    void edtValorAdiantamentoChange(QObject* Sender);
    // "&Visualiza" (preview) and "&Imprime" (printer), by the sender.
    void B_VisualizaClick(QObject* Sender) override;
    void B_EnviaClick(QObject* Sender);
    // Asks, then queues the e-mail of the statement.
    void EnviarEmail();

    // Opens the report data of the company's layout; the report to show, or nullptr when the
    // layout is neither 'A' nor 'B'.
    print::Report* AbreRelatorioAcerto(int graxaria, int reciboUnico, int informaAdto,
                                       int filtraLote, double valorAdiantamento, double ordem);
    // The weighing lists of the lots for the e-mail, as attachments (name and bytes) in the
    // order they are sent.
    std::vector<acerto::Anexo> GeraArquivosRomaneio();

    // ---- report events
    void ppRelatorioABeforePrint();
    void ppSummaryBand1BeforePrint();
    void ppRelatorioBBeforePrint();
    void ppGroupFooterBand1BeforePrint();
    void ppSummaryBand4BeforePrint();

private:
    struct Dados;
    std::unique_ptr<Dados> d;
    // The typed advance and the rendering-plant box into the fields.
    void leCampos();
};

}  // namespace zempo
