// The print of the payment history: the payable's payments with the summary lines the screen
// shows (a foreign "Liquidado" line only when the screen has it, "Em Aberto" moving up into its
// place otherwise), previewed.
#include "data/ZEMPO.h"
#include "forms/base/Logotipo.h"
#include "forms/base/Preview.h"
#include "payables/TituloPagar.h"
#include "payables/TituloPagarDetalhe.h"
#include "platform/db/abort.h"
#include "platform/db/query.h"
#include "platform/print/report.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {
// The section after the semicolon formats negative amounts, so they keep two decimals and carry a
// leading minus.
constexpr const char* kValor = "#,0.00;-#,0.00";
}

// Builds a new report on each call and hands ownership to the caller. The screen must already be
// filled, because the summary copies the visibility and captions of its labels. The report's
// callback captures this form, so the report must not outlive it.
std::unique_ptr<print::Report> TF_Titulo_Pagar_Detalhe::RB_Relatorio() {
    auto r = std::make_unique<print::Report>("RB_Relatorio");
    r->setDocumentTitle("Histórico Pagamento");
    // Q_Baixa drives the detail band, one printed line per payment. Header fields read the payable
    // and summary values name their own pipeline, since neither comes from the payment rows alone.
    r->setDataPipeline(Q_Baixa);
    print::DataPipeline titulo(MainTable);
    print::DataPipeline resumo(Q_Resumo);

    print::Band& cab = r->pageHeader();
    cab.setHeight(42);
    cab.addImage("ppImage1", {155, 0, 42, 20}).setStretch(false);
    cab.addLabel("ppTitulo", {60, 2, 80, 8}, "Histórico Pagamento").setFont({14, true});
    // Rows stand 5 mm apart; the last starts at 32 and ends at 37, exactly where the column titles
    // begin. A further row means moving those titles and raising the band height of 42.
    const struct {
        const char* rotulo;
        const char* campo;
        double y;
    } dados[] = {{"Empresa:", "RAZAO_SOCIAL_EMPRESA", 12},
                 {"Fornecedor:", "RAZAO_SOCIAL_FORNECEDOR", 17},
                 {"Vencimento:", "DATA_VENCIMENTO", 22},
                 {"N° Título:", "NUMERO_TITULO", 27},
                 {"Valor:", "VALOR", 32}};
    int n = 0;
    for (const auto& d : dados) {
        cab.addLabel("ppRotulo" + std::to_string(++n), {0, d.y, 25, 5}, d.rotulo);
        cab.addDBText("ppDado" + std::to_string(n), {26, d.y, 120, 5}, d.campo)
            .setDataPipeline(titulo);
    }
    // Each column starts where the one before it ends (0+9=9, 9+18=27 and so on) and the last ends
    // at 197, the right edge of the logo and the page number too. Widening one column means
    // shifting those after it.
    const struct {
        const char* titulo;
        const char* campo;
        double x, w;
        bool valor;
    } colunas[] = {
        {"Conc.", "CONCILIADO", 0, 9, false},        {"Data", "DATA", 9, 18, false},
        {"Tipo", "CODIGO_TIPO_BAIXA", 27, 9, false}, {"Moeda", "CIFRA", 36, 10, false},
        {"Bruto", "VALOR_BRUTO", 46, 18, true},      {"Acréscimos", "ACRESCIMOS", 64, 17, true},
        {"Descontos", "DESCONTOS", 81, 17, true},    {"Líquido", "VALOR_LIQUIDO", 98, 18, true},
        {"Banco", "CODIGO_BANCO", 116, 10, false},   {"Agência", "CODIGO_AGENCIA", 126, 12, false},
        {"Conta", "NUMERO_CONTA", 138, 15, false},   {"Documento", "DOCUMENTO", 153, 26, false},
        {"Usuário", "USUARIO", 179, 18, false}};
    print::Band& det = r->detail();
    det.setHeight(5);
    n = 0;
    for (const auto& c : colunas) {
        ++n;
        // Amounts stand right-aligned under their titles; a text column keeps a gap from the
        // amount before it.
        const double x = c.valor ? c.x : c.x + 1.5, w = c.valor ? c.w : c.w - 1.5;
        // Inside this loop titulo is the column's label and hides the pipeline of the same name.
        // With the gap applied, "Banco" starts at 117.5 with width 8.5 and still ends at 126.
        auto& titulo = cab.addLabel("ppColuna" + std::to_string(n), {x, 37, w, 5}, c.titulo);
        titulo.setFont({7, true});
        auto& t = det.addDBText("ppDetalhe" + std::to_string(n), {x, 0, w, 5}, c.campo);
        t.setFont({7, false});
        if (c.valor) {
            titulo.setAlignment(print::HAlign::Right);
            t.setDisplayFormat(kValor).setAlignment(print::HAlign::Right);
        }
    }

    // The summary: one line each, 5 mm apart.
    print::Band& sum = r->summary();
    sum.setHeight(28);
    // The lines mix three sources, so each carries its own pipeline. The first member is the
    // suffix of both component names, by which the code below finds the line again.
    const struct {
        const char* nome;
        const char* rotulo;
        const char* campo;
        print::DataPipeline fonte;
    } linhas[] = {{"Original", "Original", "VALOR", titulo},
                  {"Atualizado", "Atualizado", "VALOR_LIQUIDO", titulo},
                  {"LiquidadoN", "Liquidado", "VALOR_LIQUIDADO_N", resumo},
                  {"LiquidadoE", "Liquidado", "VALOR_LIQUIDADO1_E", resumo},
                  {"EmAberto", "Em Aberto", "VALOR_ABERTO", print::DataPipeline(Q_Baixa)}};
    // The tops come out as 2, 7, 12, 17 and 22; "Em Aberto" therefore ends at 27, just inside the
    // band's 28.
    double y = 2;
    for (const auto& l : linhas) {
        sum.addLabel(std::string("ppRotulo") + l.nome, {120, y, 30, 5}, l.rotulo);
        sum.addDBText(std::string("ppValor") + l.nome, {150, y, 40, 5}, l.campo)
            .setDataPipeline(l.fonte)
            .setDisplayFormat(kValor)
            .setAlignment(print::HAlign::Right);
        y += 5;
    }
    auto& rotuloN = r->component<print::Label>("ppRotuloLiquidadoN");
    auto& rotuloE = r->component<print::Label>("ppRotuloLiquidadoE");
    // Caption and value are separate components and must move together to stay on one line.
    auto move = [&](const char* linha, double top) {
        r->component(std::string("ppRotulo") + linha).setTop(top);
        r->component(std::string("ppValor") + linha).setTop(top);
    };
    auto esconde = [&](const char* linha) {
        r->component(std::string("ppRotulo") + linha).setVisible(false);
        r->component(std::string("ppValor") + linha).setVisible(false);
    };
    // Both tops are read before anything moves: in the second case below LiquidadoE leaves its
    // place and EmAberto then needs the old one.
    const double topoN = r->component("ppRotuloLiquidadoN").rect().top();
    const double topoE = r->component("ppRotuloLiquidadoE").rect().top();
    // Without a foreign line, EmAberto rises from 22 to 17 and the national caption is copied from
    // the screen. With only a foreign line, LiquidadoE takes 12 and EmAberto 17. With both, all
    // five lines keep their places and captions.
    if (!LbEstrangeira1->visibleFlag() || !valorResumo(4, 0)->visibleFlag()) {
        esconde("LiquidadoE");
        move("EmAberto", topoE);
        rotuloN.setText(LbNacional->caption().toStdString());
    } else if (!LbNacional->visibleFlag()) {
        esconde("LiquidadoN");
        move("LiquidadoE", topoN);
        move("EmAberto", topoE);
        rotuloE.setText(LbEstrangeira1->caption().toStdString());
    }

    print::Band& rod = r->pageFooter();
    rod.setHeight(6);
    rod.addLabel("ppProduto", {0, 0, 80, 5}, "ZEMPO - Gestão de Frigoríficos").setFont({7, false});
    rod.addLabel("ppEmissao", {90, 0, 16, 5}, "Emissão :").setFont({7, false});
    rod.addSystemVariable("ppDataHora", {106, 0, 40, 5}, print::SystemVariable::PrintDateTime)
        .setFont({7, false});
    rod.addSystemVariable("ppPagina", {160, 0, 37, 5}, print::SystemVariable::PageNofM)
        .setFont({7, false})
        .setAlignment(print::HAlign::Right);
    // The logo is loaded when printing starts, through the name "ppImage1"; renaming the image
    // means changing the handler as well.
    r->beforePrint = [this](print::Report& rep) { RB_RelatorioBeforePrint(rep); };
    return r;
}

void TF_Titulo_Pagar_Detalhe::RB_RelatorioBeforePrint(print::Report& r) {
    CarregaLogotipoEmpresa(r.component<print::Image>("ppImage1"));
}

void TF_Titulo_Pagar_Detalhe::b_imprimirClick(QObject*) {
    // The active test comes first, so a closed query is not asked whether it is empty. The code
    // below does not check again and relies on silentAbort to leave the handler.
    if (!Q_Baixa->active() || Q_Baixa->isEmpty()) {
        ui::messages().information("Não há Dados para Imprimir! ");
        db::silentAbort();
    }
    // The report is declared before the preview, so it is destroyed after it and the reference
    // given to Execute stays valid for the preview's whole life.
    std::unique_ptr<print::Report> r = RB_Relatorio();
    ui::FormPtr<TF_Preview> preview = ui::make<TF_Preview>(this);
    preview->Execute(*r);
}

}  // namespace zempo
