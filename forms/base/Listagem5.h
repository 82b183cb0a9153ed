#pragma once
// The listing the list forms print from their grid: an A4 report (portrait until the columns
// need more room) with the title and the company logo in the page header, the system's name,
// the printing date and time and the page number in the page footer, and one column per grid
// column: its caption in the column header band, its field in the detail band, at the same
// left edge and width (the grid's width in screen pixels).
//
// Columns are laid side by side from the left. A column that does not fit turns a portrait
// page to landscape, moving the footer's "Emissão:", date, "Página:" and page-number items
// right by the width gained (328 screen pixels); a column that still does not fit is left
// out, and the next ones are tried in the room left.
//
// RelatorioListagem holds the frame and the one builder; TF_Listagem5 (the current listing)
// and TF_Listagem (the older one, Listagem.h) differ only in which columns print and how
// they align.
#include <memory>

namespace zempo::print {
class Band;
class Image;
class Label;
class Report;
class SystemVariable;
}  // namespace zempo::print
namespace zempo::ui {
class DataGrid;
}

namespace zempo {

// Which kind of grid a listing is built from.
enum class OrigemGrade {
    Grade,        // a data-bound grid
    VisaoTabela,  // a grid-library table view
    VisaoBandas,  // a grid-library banded view
};

class RelatorioListagem {
public:
    virtual ~RelatorioListagem();
    RelatorioListagem(const RelatorioListagem&) = delete;
    RelatorioListagem& operator=(const RelatorioListagem&) = delete;

    print::Report& report() { return *m_report; }

    // ---- the frame
    print::Band* PageHeaderBand1;
    print::Label* QRLabel1;  // the title: 14 point, right-aligned
    print::Image* QRImage1;  // the company logo, loaded once before the first page
    print::Band* ColumnHeaderBand1;
    print::Band* DetailBand1;
    print::Band* PageFooterBand1;
    print::Label* QRLabelSistema;
    print::Label* QRLabelEmissao;  // "Emissão:"
    print::SystemVariable* QRSysDataHora;
    print::Label* QRLabelPagina;  // "Página:"
    print::SystemVariable* QRSysPagina;

    // Shows the report in the module's preview, maximised and fitted to the page.
    void Preview();

    // The move of the footer's right-hand items when the page turns to landscape, in screen
    // pixels (the width landscape A4 gains).
    static constexpr int kDeslocamentoPaisagem = 328;

protected:
    enum class Geracao { Atual, Antiga };
    explicit RelatorioListagem(Geracao geracao);
    // The one builder of both listings.
    void montaColunas(ui::DataGrid& grid, OrigemGrade origem);

private:
    void viraPaisagem();
    Geracao m_geracao;
    std::unique_ptr<print::Report> m_report;
};

class TF_Listagem5 : public RelatorioListagem {
public:
    TF_Listagem5();
    // Every column of a data-bound grid or a table view, the visible columns of a banded view.
    // Numeric columns are right-aligned (small, large and plain integers, floats, currency,
    // BCD; for the grid-library views also text and date-time columns), the others left. A
    // grid without a data set adds nothing.
    void CriaRelatorio(ui::DataGrid& grid, OrigemGrade origem);
};

}  // namespace zempo
