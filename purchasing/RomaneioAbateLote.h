#pragma once
// The slaughter reports of a lot that the configuration value LAYOUT_ROMANEIO_ORDEM_COMPRA
// chooses besides the fixed-width weighing lists:
//
// - "LAYOUT_H" (RelatorioRomaneioAbate, report rbRelatorioRomaneioAbate): one line per carcass
//   weighing with its two halves numbered 2n - 1 and 2n, the lot's totals, a summary by species,
//   class, typification and quality and one by species. Opened for one lot (the lot tab), or for
//   the lots of an order, every one or those of key 1 of ZEMPO.CLAUSULA_IN (the settlement
//   e-mail); its summaries cover the lots of its main data. With the company parameter
//   UTILIZA_DESCLASSIFICACAO_BANDA = 1 the first summary counts each half carcass as half a head
//   under its own typification and quality.
//
// - "LAYOUT_M" (RelatorioLayoutM, report ppLayout_M): the carcasses of the lot grouped by
//   species in kilos and arrobas, each group with its summaries by weight class (the lot's price
//   lines), typification and quality, the general total per species, the value per species and
//   the condemned carcasses ("0" and "0,0" when there are none).
//
// Arrobas are kilos / 15 cut to 4 decimals and rounded to 3. Every report shows the company
// logo in its header and the session user in its footer.
#include <memory>

namespace zempo::db {
class Query;
}
namespace zempo::print {
class Report;
}

namespace zempo {

class RelatorioRomaneioAbate {
public:
    RelatorioRomaneioAbate();
    ~RelatorioRomaneioAbate();
    RelatorioRomaneioAbate(const RelatorioRomaneioAbate&) = delete;
    RelatorioRomaneioAbate& operator=(const RelatorioRomaneioAbate&) = delete;

    // Q_RomaneioAbate (cached) with its two summaries, reopened with it.
    db::Query* Q_RomaneioAbate;
    db::Query* Q_ResumoRomaneioAbate;
    db::Query* Q_ResumoRomaneioAbate2;
    print::Report& rbRelatorioRomaneioAbate();

    // Open the main data (and the summaries); false when it has no row.
    bool AbreLote(double idLoteAbate);
    bool AbreOrdem(double idOrdemCompraGado, int filtraLoteAbate);

    // Reopens both summaries over the lots of the main data.
    void Q_RomaneioAbateAfterOpen(db::Query& DataSet);

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

class RelatorioLayoutM {
public:
    RelatorioLayoutM();
    ~RelatorioLayoutM();
    RelatorioLayoutM(const RelatorioLayoutM&) = delete;
    RelatorioLayoutM& operator=(const RelatorioLayoutM&) = delete;

    db::Query* Q_LayoutM;
    db::Query* Q_TotalGeral_Classi;
    db::Query* Q_Animais_Detalhe;
    db::Query* Q_Condenados;
    db::Query* Q_TotalGeral;
    db::Query* Q_Classificacao;
    db::Query* Q_Tipificacao;
    db::Query* Q_Qualidade;
    print::Report& ppLayout_M();

    // Q_LayoutM for the lot (its after-open reopens the three lot summaries); false when it has
    // no row.
    bool AbreLote(double idLoteAbate);
    // Q_TotalGeral for the lot between the first and the last head of Q_LayoutM.
    void AbreTotalGeral();

    void Q_LayoutMAfterOpen(db::Query& DataSet);
    // Before each species group: the class, typification and quality summaries of the species.
    void ppGroupHeaderBand2BeforePrint();
    // The condemned totals, or "0" and "0,0" without the separator when there are none.
    void Q_CondenadosAfterOpen(db::Query& DataSet);

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

}  // namespace zempo
