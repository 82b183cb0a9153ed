#pragma once
// TF_OrdemCompraDetalheRomaneioAbate ("Romaneio Abate"): the slaughter list of a lot that
// LAYOUT_ROMANEIO_ORDEM_COMPRA = "LAYOUT_N" prints from the lot tab. One line per slaughter
// record (sex, age, typification, quality, class, occurrences, destination, chamber, carcass
// weight), the lot's summary of its carcass price lines, its weights at the farm, at the plant's
// scale and at slaughter with the yields and the loss, the negotiation grouped by species, unit
// price and destination (with the company parameter agrupar_itens_valor_unitario = 1) and the
// occurrences that discount kilos.
#include <memory>

#include "forms/base/Print_Form5.h"

namespace zempo::db {
class Query;
}
namespace zempo::print {
class Report;
}

namespace zempo {

class TF_OrdemCompraDetalheRomaneioAbate : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheRomaneioAbate(
        QWidget* parent = nullptr, const QString& name = "F_OrdemCompraDetalheRomaneioAbate");
    ~TF_OrdemCompraDetalheRomaneioAbate() override;

    db::Query* QRelatorio;
    db::Query* Q_Ocorrencias;
    db::Query* Q_ResumoAbate;
    db::Query* Q_Negociacao;
    print::Report& ppReport();

    // Reopens the four data sets for the lot (false when the lot has no slaughter record).
    bool AbreDados(double idLoteAbate);
    // AbreDados, then the report on the screen in the preview, released in any case.
    void visualizarRomaneio(double idLoteAbate);

    // The negotiation's title and its unit-price column ("Valor (" + unit + ")").
    void ppTitleBand2BeforePrint();

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

}  // namespace zempo
