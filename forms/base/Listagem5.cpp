/*
 * Builds a banded report from a grid and shows it in the preview. The constructor lays out the
 * fixed header and footer and hooks the logo to the start of printing; montaColunas then binds the
 * report to the grid's query and adds a title and a field for each column it accepts. montaColunas
 * starts at the left edge and removes nothing, so a report object is built once, before Preview.
 * The two listing classes pass only a generation and an origin, and the column rules depend on
 * those.
 */
#include "forms/base/Listagem5.h"

#include <QImage>
#include <QRectF>
#include <QTableView>
#include <algorithm>

#include "data/ZEMPO.h"
#include "forms/base/Preview.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/print/report.h"
#include "platform/print/viewer.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

constexpr double kAlturaCabecalho = 22;
constexpr double kAlturaLinha = 5;
constexpr double kAlturaRodape = 6;
constexpr double kFolgaColuna = 0.8;  // mm between a column's text and its neighbours

print::HAlign alinhamento(ui::TextAlign a) {
    switch (a) {
        case ui::TextAlign::Right:
            return print::HAlign::Right;
        case ui::TextAlign::Center:
            return print::HAlign::Center;
        default:
            return print::HAlign::Left;
    }
}

// The types a listing right-aligns.
bool alinhaADireita(db::DataType t, OrigemGrade origem) {
    switch (t) {
        case db::DataType::SmallInt:
        case db::DataType::Integer:
        case db::DataType::LargeInt:
        case db::DataType::Float:
        case db::DataType::Currency:
        case db::DataType::Bcd:
            return true;
        case db::DataType::String:
        case db::DataType::Date:
        case db::DataType::DateTime:
            // Text and dates depend on the origin: the same text column prints left from Grade and
            // right from VisaoTabela.
            return origem != OrigemGrade::Grade;
        default:
            return false;
    }
}

// The column's width on screen: its own, else the one the grid gives it.
int larguraPixels(ui::DataGrid& grid, ui::GridColumn& c) {
    if (c.width() > 0) return c.width();
    // Without a table view the width is 0 and the column takes no room on the page.
    return grid.tableView() ? grid.tableView()->columnWidth(c.index()) : 0;
}

}  // namespace

RelatorioListagem::RelatorioListagem(Geracao geracao)
    : m_geracao(geracao), m_report(std::make_unique<print::Report>("Listagem")) {
    print::Report& r = *m_report;
    r.setDocumentTitle("Visualização");
    // Measured before a column can turn the page, so the footer items counted back from the right
    // edge start at their portrait places; viraPaisagem shifts them later.
    const double largura = r.printableWidth();

    PageHeaderBand1 = &r.pageHeader();
    PageHeaderBand1->setHeight(kAlturaCabecalho);
    QRImage1 = &PageHeaderBand1->addImage("QRImage1", {0, 0, 40, 18});
    QRImage1->setStretch(true);
    QRLabel1 =
        &PageHeaderBand1->addLabel("QRLabel1", {45, 5, largura - 45, 8}, "Título do Relatório");
    QRLabel1->setFont({14}).setAlignment(print::HAlign::Right);

    ColumnHeaderBand1 = &r.columnHeader();
    ColumnHeaderBand1->setHeight(kAlturaLinha);
    DetailBand1 = &r.detail();
    DetailBand1->setHeight(kAlturaLinha);

    PageFooterBand1 = &r.pageFooter();
    PageFooterBand1->setHeight(kAlturaRodape);
    const print::Font rodape(7);
    QRLabelSistema = &PageFooterBand1->addLabel("QRLabelSistema", {0, 1, 60, 4}, "ZEMPO");
    QRLabelSistema->setFont(rodape);
    QRLabelEmissao =
        &PageFooterBand1->addLabel("QRLabelEmissao", {largura - 97, 1, 14, 4}, "Emissão:");
    QRLabelEmissao->setFont(rodape);
    QRSysDataHora = &PageFooterBand1->addSystemVariable("QRSysDataHora", {largura - 83, 1, 40, 4},
                                                        print::SystemVariable::PrintDateTime);
    QRSysDataHora->setFont(rodape);
    QRLabelPagina =
        &PageFooterBand1->addLabel("QRLabelPagina", {largura - 30, 1, 14, 4}, "Página:");
    QRLabelPagina->setFont(rodape);
    QRSysPagina = &PageFooterBand1->addSystemVariable("QRSysPagina", {largura - 16, 1, 16, 4},
                                                      print::SystemVariable::PageNumber);
    QRSysPagina->setFont(rodape);

    // The logo is read once per report, whatever the number of times it is laid out.
    r.beforePrint = [this](print::Report&) {
        // The mark is set before the read, so a company without a logo is not asked again at the
        // next layout.
        if (QRImage1->tag() != 0) return;
        QRImage1->setTag(1);
        const QImage logo = LogotipoEmpresa();
        if (!logo.isNull()) QRImage1->setImage(logo);
    };
}

RelatorioListagem::~RelatorioListagem() = default;

// Each call adds the shift again, so it may run once per report; montaColunas ensures that by
// calling it only while the page is still portrait.
void RelatorioListagem::viraPaisagem() {
    m_report->setOrientation(print::Orientation::Landscape);
    const double deslocamento = print::pixelsToMm(kDeslocamentoPaisagem);
    for (print::Component* c : std::initializer_list<print::Component*>{
             QRLabelEmissao, QRSysDataHora, QRLabelPagina, QRSysPagina})
        c->setLeft(c->left() + deslocamento);
}

void RelatorioListagem::montaColunas(ui::DataGrid& grid, OrigemGrade origem) {
    db::Query* dados = grid.dataSet();
    if (!dados) return;
    m_report->setDataPipeline(dados);
    const bool antiga = m_geracao == Geracao::Antiga;
    // In the Atual generation, hidden columns of Grade and VisaoTabela print too.
    const bool soVisiveis = antiga || origem == OrigemGrade::VisaoBandas;

    double esquerda = 0;
    for (int i = 0; i < grid.columnCount(); ++i) {
        ui::GridColumn& coluna = *grid.column(i);
        if (soVisiveis && !coluna.visible()) continue;
        const double largura = print::pixelsToMm(larguraPixels(grid, coluna));
        // Say 190 mm are printable in portrait and 180 are used: a 25 mm column needs 205, so the
        // page turns and the wider limit is asked for again. If it still does not fit, esquerda
        // stays at 180 for the next column.
        if (esquerda + largura > m_report->printableWidth()) {
            if (m_report->orientation() == print::Orientation::Portrait) viraPaisagem();
            if (esquerda + largura > m_report->printableWidth()) continue;
        }

        print::HAlign titulo = print::HAlign::Left, campo = print::HAlign::Left;
        if (antiga) {
            // The grid's titles are left-aligned; the data follow the column.
            campo = alinhamento(coluna.alignment());
        } else {
            // A column whose name matches no field of the query keeps both alignments left.
            const db::Field* f = dados->findField(coluna.fieldName().toStdString());
            if (f && alinhaADireita(f->dataType(), origem)) titulo = campo = print::HAlign::Right;
        }
        // Numbered by grid position, not by printed position: if column 1 is skipped, the names
        // end in 0 and 2.
        const std::string n = std::to_string(i);
        // Title and field share the column's box, less a small gap on each side.
        const double folga = std::min(kFolgaColuna, largura / 4);
        // A 20 mm column loses 0.8 on each side and keeps 18.4 for text. A 2 mm column loses only
        // a quarter, 0.5, on each side and keeps 1, so the box cannot get a negative width.
        const QRectF caixa(esquerda + folga, 0.5, largura - 2 * folga, 4);
        ColumnHeaderBand1->addLabel("QRLabelColuna" + n, caixa, coluna.caption().toStdString())
            .setFont({8, true})
            .setAlignment(titulo);
        DetailBand1->addDBText("QRDBText" + n, caixa, coluna.fieldName().toStdString())
            .setFont({8})
            .setAlignment(campo);
        esquerda += largura;
    }
}

void RelatorioListagem::Preview() {
    auto preview = ui::make<TF_Preview>();
    // The form's own handler is kept and run first; replacing it outright would drop what it does
    // on showing, and running it last could undo the zoom chosen here.
    const auto mostra = preview->onShow;
    TF_Preview* p = preview.get();
    preview->onShow = [p, mostra](QObject* s) {
        if (mostra) mostra(s);
        p->AdrockComboBox1->setItemIndex(1);  // "Página Inteira"
        p->ppViewer1->setZoomMode(print::Viewer::ZoomMode::WholePage);
    };
    preview->Execute(*m_report);
}

TF_Listagem5::TF_Listagem5() : RelatorioListagem(Geracao::Atual) {}

void TF_Listagem5::CriaRelatorio(ui::DataGrid& grid, OrigemGrade origem) {
    montaColunas(grid, origem);
}

}  // namespace zempo
