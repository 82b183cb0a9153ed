/*
 * Shows the current user's accounting posting errors in a read-only grid and prints the same rows
 * as a report. The constructor builds the parts in order of dependency: query, data source, grid,
 * then the report in montaRelatorio. FormCreate works out the heading texts and opens the query,
 * so there are no rows before it. RelatorioBeforePrint puts those texts into the report when it is
 * printed. Grid and report read one query object, so a change to its SQL affects both.
 */
#include "forms/base/ProcessarContabilizacaoInconsistencia.h"

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "platform/db/datasource.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/print/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/toolbar.h"

namespace zempo {

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(
    QWidget* parent, const QString& name)
    : TF_Single_Form5(parent, name) {
    setCaption("Inconsistências Contábeis");
    setBorderIcons(true, true, true);
    resize(760, 420);

    B_Imprime = new ui::ToolButton(ToolBar1, "B_Imprime", "&Imprime");
    B_Imprime->setHint("Imprimir o relatório");
    ToolBar1->addControl(B_Imprime);
    // "&Sair" stays the last button of the bar.
    B_Imprime->move(B_Sair->x() - 1, B_Imprime->y());
    B_Imprime->onClick = [this](QObject* s) { B_ImprimeClick(s); };

    // The unique_ptr members own the objects, and the raw pointers beside them only refer to them.
    // Members are destroyed in reverse order of declaration: the report, then the data source,
    // then the query, so each goes before what it refers to.
    m_query = std::make_unique<db::Query>(nullptr, "Q_Inconsistencia");
    Q_Inconsistencia = m_query.get();
    setDatabaseName(*Q_Inconsistencia, "Data_Base");
    // i.* keeps the full DESCRICAO_ERRO for the report's memo, while the alias DESCRICAO cuts it
    // to 250 characters for the grid column. USER is the database login of the session, which
    // limits the list to that login's rows.
    Q_Inconsistencia->sql().add(
        "select i.*, substr(i.descricao_erro, 1, 250) descricao "
        "from zempo_fis.inconsistencia_contabilizacao i "
        "where i.usuario = user "
        "order by i.data, i.especie");
    m_dataSource = std::make_unique<db::DataSource>(Q_Inconsistencia, "DS_Inconsistencia");
    DS_Inconsistencia = m_dataSource.get();

    cxGrid1 = new ui::DataGrid(this, "cxGrid1", ui::Kind::LibGrid);
    cxGrid1->setDataSource(DS_Inconsistencia);
    cxGrid1->setReadOnly(true);
    cxGrid1->setAlign(ui::Align::Client);
    cxGrid1->addColumn("CODIGO_EMPRESA", "Empresa", 96)
        ->setSummary(ui::SummaryKind::Count, "'Total: '#,##0");
    cxGrid1->addColumn("DATA", "Data", 80);
    cxGrid1->addColumn("CHAVE", "Chave", 110);
    cxGrid1->addColumn("ESPECIE", "Espécie", 100);
    cxGrid1->addColumn("DOCUMENTO", "Documento", 90);
    cxGrid1->addColumn("DESCRICAO", "Descrição", 280);
    cxGrid1->setShowFooter(true);

    // Comes after the query is made, because the report takes Q_Inconsistencia as its data
    // pipeline.
    montaRelatorio();
}

// The grid is a child of the form and outlives the unique_ptr members, so it has to let go of the
// data source before that is freed.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    cxGrid1->setDataSource(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::montaRelatorio() {
    m_relatorio = std::make_unique<print::Report>("Relatorio");
    Relatorio = m_relatorio.get();
    Relatorio->setDocumentTitle("Relação Inconsistências Contabilização");
    Relatorio->setDataPipeline(Q_Inconsistencia);
    const double largura = Relatorio->printableWidth();

    print::Band& cabecalho = Relatorio->pageHeader();
    cabecalho.setHeight(30);
    cabecalho.addLabel("ppTitulo", {0, 2, largura, 8}, "Relação Inconsistências Contabilização")
        .setFont({14, true})
        .setAlignment(print::HAlign::Center);
    cabecalho.addLabel("ppLabelEmpresa", {0, 12, 20, 5}, "Empresa:").setFont({9, true});
    pplbEmpresa = &cabecalho.addLabel("pplbEmpresa", {21, 12, 120, 5});
    pplbEmpresa->setFont({9});
    cabecalho.addLabel("ppLabelPeriodo", {0, 17, 20, 5}, "Período:").setFont({9, true});
    pplbPeriodo = &cabecalho.addLabel("pplbPeriodo", {21, 17, 120, 5});
    pplbPeriodo->setFont({9});
    // Column titles over the detail's fields.
    struct Coluna {
        const char* nome;
        const char* titulo;
        double esquerda, largura;
    };
    // Left edge and width, with 1 unit between columns: Data starts at 17 and is 20 wide, so Chave
    // starts at 38. The last column takes what remains of the printable width from 117 on. The
    // detail fields below repeat these numbers, so a change here must be made there too.
    const Coluna colunas[] = {{"ppTituloEmpresa", "Empresa", 0, 16},
                              {"ppTituloData", "Data", 17, 20},
                              {"ppTituloChave", "Chave", 38, 28},
                              {"ppTituloEspecie", "Espécie", 67, 26},
                              {"ppTituloDocumento", "Documento", 94, 22},
                              {"ppTituloDescricao", "Descrição", 117, largura - 117}};
    for (const Coluna& c : colunas)
        cabecalho.addLabel(c.nome, {c.esquerda, 24, c.largura, 5}, c.titulo).setFont({8, true});
    cabecalho.addLine("ppLinhaCabecalho", {0, 29.5, largura, 0});

    print::Band& detalhe = Relatorio->detail();
    detalhe.setHeight(5);
    // Placement comes from the coordinates, not from the order of the calls: ESPECIE is added
    // second but prints fourth.
    detalhe.addDBText("ppCodigoEmpresa", {0, 0.5, 16, 4}, "CODIGO_EMPRESA").setFont({8});
    detalhe.addDBText("ppEspecie", {67, 0.5, 26, 4}, "ESPECIE").setFont({8});
    detalhe.addDBText("ppData", {17, 0.5, 20, 4}, "DATA").setFont({8});
    detalhe.addDBText("ppChave", {38, 0.5, 28, 4}, "CHAVE").setFont({8});
    detalhe.addDBText("ppDocumento", {94, 0.5, 22, 4}, "DOCUMENTO").setFont({8});
    // Prints the whole error text, not the shortened one of the grid, and may stretch because the
    // band is only 5 high.
    detalhe.addDBMemo("ppDescricaoErro", {117, 0.5, largura - 117, 4}, "DESCRICAO_ERRO")
        .setStretch(true)
        .setFont({8});

    print::Band& rodape = Relatorio->pageFooter();
    rodape.setHeight(8);
    rodape.addLine("ppLinhaRodape", {0, 0.5, largura, 0});
    rodape.addLabel("ppSistema", {0, 2, 60, 4}, "ZEMPO").setFont({7});
    rodape.addLabel("ppEmissao", {90, 2, 16, 4}, "Emissão:").setFont({7});
    rodape.addSystemVariable("ppDataHora", {106, 2, 40, 4}, print::SystemVariable::PrintDateTime)
        .setFont({7});
    // Label and number meet at largura - 13: the label starts at largura - 22 and is 9 wide.
    rodape.addLabel("ppPag", {largura - 22, 2, 9, 4}, "Pag.:").setFont({7});
    rodape
        .addSystemVariable("ppPagina", {largura - 13, 2, 13, 4}, print::SystemVariable::PageNumber)
        .setFont({7});

    // The labels are filled at print time, since the company and period texts are still empty
    // while the constructor runs.
    Relatorio->beforePrint = [this](print::Report&) { RelatorioBeforePrint(); };
}

// The period begins and ends on the server's date. The query is opened last and only here, so rows
// written afterwards need a reopening to appear.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = NomeEmpresa(static_cast<double>(EmpresaAtual()));
    const std::string hoje = db::dateToStr(DataServidor());
    sPeriodoContabil = hoje + " a " + hoje;
    Q_Inconsistencia->open();
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
}

// Names the printer on each click, so a device set on the public Relatorio in between does not
// stick.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) {
    Relatorio->setDeviceType(print::Report::Device::Printer);
    Relatorio->print();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
    pplbEmpresa->setText(sEmpresaContabil);
    pplbPeriodo->setText(sPeriodoContabil);
}

}  // namespace zempo
