// Every form of the module, opened headless on the demo database as a user reaches it, each of
// its pages visited: nothing a clerk reads may be cut (captions, buttons, check boxes, radios,
// group titles, tab captions, grid titles), and no control may lie outside its parent's
// visible area. One table of forms, one loop; each failure names its row, the form and the
// widget. A finding the platform cannot absorb yet is named, with its reason, in the table of
// exceptions below (it is printed, never silently skipped). Every statement a row's screens run
// is explained as well, and a full read of a table that grows with the plant's history fails
// the row (planos.h), so a new screen's scan is caught where the screen is first walked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QRegularExpression>
#include <cstdio>
#include <functional>
#include <vector>

#include "data/Datamodule_Library.h"
#include "forms/base/Consult_Form5.h"
#include "forms/base/DetailGrid2.h"
#include "forms/base/DetailGrid5.h"
#include "forms/base/EntryGrid2.h"
#include "forms/base/EntryGrid5.h"
#include "forms/base/Erro.h"
#include "forms/base/FiltroGlobal.h"
#include "forms/base/FiltroGlobal2.h"
#include "forms/base/Form.h"
#include "forms/base/Form5.h"
#include "forms/base/Global_Form.h"
#include "forms/base/Global_Form5.h"
#include "forms/base/InputQuery.h"
#include "forms/base/Pesquisa5.h"
#include "forms/base/PesquisaGlobal.h"
#include "forms/base/PesquisaGlobal2.h"
#include "forms/base/PesquisaGlobal5.h"
#include "forms/base/PesquisaGlobal5Report.h"
#include "forms/base/Preview.h"
#include "forms/base/Print_Form5.h"
#include "forms/base/ProcessarContabilizacaoInconsistencia.h"
#include "forms/base/RelatorioExportar.h"
#include "integration/CEP.h"
#include "integration/SEFAZ.h"
#include "payables/Banco.h"
#include "payables/BancoConfigBoleto.h"
#include "payables/BancoCopiaConfigBoleto.h"
#include "payables/BancoDetalhe.h"
#include "payables/BancoDetalheCheque.h"
#include "payables/BancoNomeProcedureBoleto.h"
#include "payables/GerarParcelasContasPagar.h"
#include "payables/TituloPagar.h"
#include "payables/TituloPagarAnexos.h"
#include "payables/TituloPagarDataPagamento.h"
#include "payables/TituloPagarDetalhe.h"
#include "payables/TituloPagarDetalheCusto.h"
#include "payables/TituloPagarOcorrencia.h"
#include "payables/TituloPagarVencimentosNota.h"
#include "payment_instructions/TituloPagarDetalheModalidade.h"
#include "platform/db/query.h"
#include "platform/ui/pages.h"
#include "platform/ui/planner.h"
#include "platform/ui/toolbar.h"
#include "purchasing/Acerto.h"
#include "purchasing/AcertoDetalhe.h"
#include "purchasing/AcertoDetalheItem.h"
#include "purchasing/AutenticaSenha.h"
#include "purchasing/JustificativaOrdemCompraGado.h"
#include "purchasing/LoginFaturamento.h"
#include "purchasing/LoginOrdemCompra.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraAdiantamento.h"
#include "purchasing/OrdemCompraAlteraEscalaAbate.h"
#include "purchasing/OrdemCompraContaFavorecido.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheInsereTabelaDesconto.h"
#include "purchasing/OrdemCompraDetalheJustificativa.h"
#include "purchasing/OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "purchasing/OrdemCompraDetalheRelAdiantamento.h"
#include "purchasing/OrdemCompraDetalheRomaneioAbate.h"
#include "purchasing/OrdemCompraFecharPrevisaoEscala.h"
#include "purchasing/OrdemCompraItens.h"
#include "purchasing/OrdemCompraJustificativaPreco.h"
#include "purchasing/OrdemCompraPesquisa.h"
#include "purchasing/OrdemCompraReprogramar.h"
#include "purchasing/Parametro.h"
#include "purchasing/ParametroDetalhe.h"
#include "purchasing/ReclassificacaoPesagens.h"
#include "purchasing/TabelaDescontoDetalhe.h"
#include "tests/forms/walk/aberturas.h"
#include "tests/forms/walk/passeio.h"
#include "tests/forms/walk/planos.h"
#include "tests/support/ui/uitest.h"
#include "weighing/CarcacaPesagem.h"
#include "weighing/CarcacaPesagemConfigurar.h"
#include "weighing/CarcacaPesagemDetalhe.h"
#include "weighing/CarcacaPesagemGerar.h"
#include "weighing/CarcacaPesagemImportarArquivo.h"
#include "weighing/GeraPesagemCarcaca.h"
#include "weighing/LoteAbateQuantidadeMortos.h"

namespace zempo::forms_walk {
namespace {

using test::clickButton;

// The settlements of the demo's calculated order 2 ("Acerto" on its lot tab, offered once the
// plant invoices from its orders); then, for each form named in passos, the button that opens
// the next one: the settlement's "&Altera", the settlement line's alter button.
Abre acerto(QStringList passos) {
    // passos is captured by value because the returned Abre runs later, when walk calls it, long
    // after acerto and its argument are gone. Building a row of the table therefore opens nothing.
    return detalheOC(2, [passos](Passeio& p, TF_OrdemCompraDetalhe& d) {
        // The order is already open when the setting changes, so it is changed in two places: the
        // row in the database, through the connection of the form's own main table, and the form's
        // member below. AtivaBotoes has to come after both, since the buttons are worked out anew
        // there.
        ConexaoDe(*d.MainTable)
            .execute("UPDATE zempo.config_zempo SET gera_faturamento_ordem_compra = 1");
        d.gera_faturamento_ordem_compra = 1;
        d.AtivaBotoes(*d.MainTable);
        d.PageControl2->setActivePage(d.TabSheet12);
        test::settle();
        // The callbacks are registered before the click that ends this function, because that
        // click starts the whole chain. With an empty passos neither is set and the settlement
        // list is the last form reached; with "TF_Acerto" alone its B_Altera leads on to
        // TF_AcertoDetalhe.
        if (passos.contains("TF_Acerto"))
            p.depois("TF_Acerto", [](ui::Form& f) { EXPECT_TRUE(clickButton(&f, "B_Altera")); });
        // This step depends on the one before it: TF_AcertoDetalhe opens only through TF_Acerto's
        // button, so a row that names it must name "TF_Acerto" too, as the TF_AcertoDetalheItem
        // row does.
        if (passos.contains("TF_AcertoDetalhe"))
            p.depois("TF_AcertoDetalhe", [](ui::Form& f) {
                EXPECT_TRUE(clickButton(&f, "SpeedButton5"));
                // The cast is unchecked and holds because the callback is registered under this
                // very class name. The cancel follows the click, so the button acts on the record
                // as the form opened it, and the walk then abandons the pending change instead of
                // leaving it open.
                static_cast<TF_AcertoDetalhe&>(f).MainTable->cancel();
            });
        EXPECT_TRUE(clickButton(&d, "btnAcerto"));
    });
}

// ---- the table

struct Tela {
    // Must be spelled exactly as a string that one of the tests passes to walk: "Base", "Compras",
    // "Pesagem" or "Titulos". EveryFormHasItsRow compares the form alone, so it does not notice a
    // row whose area no test walks.
    const char* area;  // the test that walks it
    // Compared as text with the forms the inspection reports, with the class names found in the
    // headers and with kFotos, so it has to be the exact class name, underscores included.
    const char* form;  // the class
    // Gets a Passeio made for this row alone and must bring the named form before its inspection.
    // It may open other forms on the way; their findings count against the row as well.
    Abre abre;
};

// Built once, at the first call, and shared by walk and EveryFormHasItsRow. The entries hold
// callables only, so going through the table to compare names opens no form and touches no
// database. Rows of an area are walked in the order they stand here.
const std::vector<Tela>& telas() {
    static const std::vector<Tela> t = {
        // Base forms and shared dialogs.
        {"Base", "TF_Single_Form", [](Passeio& p) { p.abre<TF_Single_Form>(); }},
        {"Base", "TF_Single_Form5", [](Passeio& p) { p.abre<TF_Single_Form5>(); }},
        {"Base", "TF_Global_Form", [](Passeio& p) { p.abre<TF_Global_Form>(); }},
        {"Base", "TF_Global_Form5", [](Passeio& p) { p.abre<TF_Global_Form5>(); }},
        {"Base", "TF_DetailGrid2", [](Passeio& p) { p.abre<TF_DetailGrid2>(); }},
        {"Base", "TF_DetailGrid5", [](Passeio& p) { p.abre<TF_DetailGrid5>(); }},
        {"Base", "TF_EntryGrid2", [](Passeio& p) { p.abre<TF_EntryGrid2>(); }},
        {"Base", "TF_EntryGrid5", [](Passeio& p) { p.abre<TF_EntryGrid5>(); }},
        {"Base", "TF_Consult_Form5", [](Passeio& p) { p.abre<TF_Consult_Form5>(); }},
        {"Base", "TF_Print_Form5", [](Passeio& p) { p.abre<TF_Print_Form5>(); }},
        {"Base", "TF_RelatorioExportar", [](Passeio& p) { p.abre<TF_RelatorioExportar>(); }},
        {"Base", "TF_Preview", [](Passeio& p) { p.abre<TF_Preview>(); }},
        {"Base", "TF_Erro", [](Passeio& p) { p.abre<TF_Erro>(); }},
        {"Base", "TF_ProcessarContabilizacaoInconsistencia",
         [](Passeio& p) { p.abre<TF_ProcessarContabilizacaoInconsistencia>(); }},
        {"Base", "TF_InputQuery", [](Passeio& p) { p.abre<TF_InputQuery>(); }},
        {"Base", "TF_FiltroGlobal", [](Passeio& p) { p.abre<TF_FiltroGlobal>(); }},
        {"Base", "TF_FiltroGlobal2", [](Passeio& p) { p.abre<TF_FiltroGlobal2>(); }},
        {"Base", "TF_Pesquisa5", [](Passeio& p) { p.abre<TF_Pesquisa5>(); }},
        {"Base", "TF_PesquisaGlobal", [](Passeio& p) { p.abre<TF_PesquisaGlobal>(); }},
        {"Base", "TF_PesquisaGlobal2", [](Passeio& p) { p.abre<TF_PesquisaGlobal2>(); }},
        {"Base", "TF_PesquisaGlobal5", [](Passeio& p) { p.abre<TF_PesquisaGlobal5>(); }},
        {"Base", "TF_PesquisaGlobal5Report",
         [](Passeio& p) { p.abre<TF_PesquisaGlobal5Report>(); }},
        {"Base", "TF_CEP", [](Passeio& p) { p.abre<TF_CEP>(); }},
        {"Base", "TF_SEFAZ", [](Passeio& p) { p.abre<TF_SEFAZ>(); }},

        // Purchase orders.
        {"Compras", "TF_OrdemCompra",
         [](Passeio& p) {
             // The list itself is what this row is about, so the callback hands it to the
             // inspection. Without its name among the examined forms walk fails the row as not
             // reached.
             listaOC(p, [](Passeio& p, TF_OrdemCompra& l) { p.vistoria().examina(l); });
         }},
        // An open order, then one with slaughter lots (its lot tab shows), then one whose lot
        // has classified prices, widened (its price grid has room beside its columns).
        {"Compras", "TF_OrdemCompraDetalhe",
         [](Passeio& p) {
             // detalheOC(17) only makes the Abre; the second pair of parentheses runs it. The
             // three orders share one Passeio, so whatever is found on any of them is reported
             // under this single row.
             detalheOC(17)(p);
             detalheOC(15)(p);
             detalheOC(10, [](Passeio& p, TF_OrdemCompraDetalhe& d) {
                 d.PageControl2->setActivePage(d.TabSheet12);
                 test::settle();
                 // A guard on the demo data: with no prices the grid would be empty, and the
                 // widened look at its columns would pass without having shown a single filled
                 // row.
                 EXPECT_FALSE(d.Q_LoteAbatePreco->isEmpty()) << "order 10's lot has no prices";
                 // The callback selects the lot tab again, so that the widened form can be put
                 // back on the page this case is about. It refers to d, which lives until the
                 // enclosing callback returns.
                 alargada(p, d, "TF_OrdemCompraDetalhe-lote-1920",
                          [&d] { d.PageControl2->setActivePage(d.TabSheet12); });
             })(p);
         }},
        {"Compras", "TF_OrdemCompraPesquisa",
         [](Passeio& p) {
             // Opened inside the list's callback, while the list passed to it still exists. The
             // rows below that need an open order or payable are nested in the same way.
             listaOC(p, [](Passeio& p, TF_OrdemCompra& l) { p.abre<TF_OrdemCompraPesquisa>(&l); });
         }},
        {"Compras", "TF_OrdemCompraFecharPrevisaoEscala",
         [](Passeio& p) {
             listaOC(p, [](Passeio& p, TF_OrdemCompra& l) {
                 p.abre<TF_OrdemCompraFecharPrevisaoEscala>(&l);
             });
         }},
        {"Compras", "TF_OrdemCompraReprogramar",
         [](Passeio& p) {
             listaOC(p, [](Passeio& p, TF_OrdemCompra& l) {
                 p.abre<TF_OrdemCompraReprogramar>(&l, 17.0);
             });
         }},
        {"Compras", "TF_OrdemCompraJustificativaPreco",
         [](Passeio& p) { p.abre<TF_OrdemCompraJustificativaPreco>(); }},
        {"Compras", "TF_JustificativaOrdemCompraGado",
         detalheOC(17,
                   [](Passeio& p, TF_OrdemCompraDetalhe& d) {
                       // Goes through the global F_OrdemCompra, not through d, so an order list
                       // has to exist while the detail is open. This form cannot be walked from a
                       // detail opened without its list.
                       p.abre<TF_JustificativaOrdemCompraGado>(*F_OrdemCompra->DS_MainTable, &d);
                   })},
        {"Compras", "TF_LoginOrdemCompra", [](Passeio& p) { p.abre<TF_LoginOrdemCompra>(); }},
        {"Compras", "TF_AutenticaSenha", [](Passeio& p) { p.abre<TF_AutenticaSenha>(); }},
        {"Compras", "TF_Parametro", [](Passeio& p) { p.abre<TF_Parametro>(); }},
        {"Compras", "TF_ParametroDetalhe",
         [](Passeio& p) {
             // Here the detail is opened by the list's own button and not through p, yet walk
             // still expects it among the forms p has examined. The list belongs to the FormPtr,
             // so it lives until the end of this lambda and is hidden before it is released.
             ui::FormPtr<TF_Parametro> lista = ui::make<TF_Parametro>();
             test::showForm(*lista);
             EXPECT_TRUE(clickButton(lista.get(), "B_Altera"));
             lista->hide();
         }},
        {"Compras", "TF_OrdemCompraItens",
         detalheOC(17,
                   [](Passeio& p, TF_OrdemCompraDetalhe& d) {
                       // The tab is made the active one before the dialog opens, so that the order
                       // stands on the page the dialog belongs to, as it would for a clerk.
                       d.PageControl1->setActivePage(d.tabItens);
                       p.abre<TF_OrdemCompraItens>(&d);
                   })},
        {"Compras", "TF_OrdemCompraAdiantamento",
         detalheOC(17,
                   [](Passeio& p, TF_OrdemCompraDetalhe& d) {
                       d.PageControl2->setActivePage(d.TabSheet5);
                       p.abre<TF_OrdemCompraAdiantamento>(&d);
                   })},
        {"Compras", "TF_OrdemCompraContaFavorecido",
         detalheOC(14,
                   [](Passeio& p, TF_OrdemCompraDetalhe& d) {
                       d.PageControl2->setActivePage(d.tabContaBancaria);
                       p.abre<TF_OrdemCompraContaFavorecido>(&d);
                   })},
        {"Compras", "TF_OrdemCompraDetalhePrioridadeMonitoramento",
         detalheOC(17,
                   [](Passeio& p, TF_OrdemCompraDetalhe& d) {
                       p.abre<TF_OrdemCompraDetalhePrioridadeMonitoramento>(&d);
                   })},
        {"Compras", "TF_OrdemCompraDetalheInsereTabelaDesconto",
         detalheOC(17,
                   [](Passeio& p, TF_OrdemCompraDetalhe& d) {
                       // The order number is written out again and has to match the 17 given to
                       // detalheOC above; change both together. The company is read from the open
                       // record instead, so it follows the order.
                       p.abre<TF_OrdemCompraDetalheInsereTabelaDesconto>(
                           17.0, d.MainTable->fieldByName("Empresa").asFloat(), &d);
                   })},
        {"Compras", "TF_TabelaDescontoDetalhe",
         detalheOC(17, [](Passeio& p,
                          TF_OrdemCompraDetalhe& d) { p.abre<TF_TabelaDescontoDetalhe>(&d); })},
        {"Compras", "TF_OrdemCompraDetalheJustificativa",
         detalheOC(15,
                   [](Passeio& p, TF_OrdemCompraDetalhe& d) {
                       d.PageControl2->setActivePage(d.TabSheet12);
                       test::settle();
                       // The dialog is given the price query of the lot tab by reference. The tab
                       // is therefore opened and its events settled first, and the query stays
                       // alive because the detail outlives the dialog.
                       p.abre<TF_OrdemCompraDetalheJustificativa>(*d.Q_LoteAbatePreco, &d);
                   })},
        {"Compras", "TF_OrdemCompraAlteraEscalaAbate",
         detalheOC(15,
                   [](Passeio& p, TF_OrdemCompraDetalhe& d) {
                       d.PageControl2->setActivePage(d.TabSheet12);
                       test::settle();
                       p.abre<TF_OrdemCompraAlteraEscalaAbate>(&d);
                   })},
        {"Compras", "TF_OrdemCompraDetalheRomaneioAbate",
         detalheOC(15,
                   [](Passeio& p, TF_OrdemCompraDetalhe& d) {
                       d.PageControl2->setActivePage(d.TabSheet12);
                       test::settle();
                       p.abre<TF_OrdemCompraDetalheRomaneioAbate>(&d);
                   })},
        {"Compras", "TF_OrdemCompraDetalheRelAdiantamento",
         detalheOC(15,
                   [](Passeio& p, TF_OrdemCompraDetalhe& d) {
                       p.abre<TF_OrdemCompraDetalheRelAdiantamento>(&d);
                   })},
        {"Compras", "TF_LoginFaturamento",
         detalheOC(15,
                   [](Passeio& p, TF_OrdemCompraDetalhe& d) { p.abre<TF_LoginFaturamento>(&d); })},
        {"Compras", "TF_ReclassificacaoPesagens",
         detalheOC(15,
                   [](Passeio&, TF_OrdemCompraDetalhe& d) {
                       d.PageControl2->setActivePage(d.TabSheet12);
                       test::settle();
                       // Puts the query on lot 915 so that the button below acts on that lot and
                       // not on whichever comes first. ASSERT_TRUE leaves only this lambda when
                       // the lot is missing; walk goes on and reports the form as not reached too.
                       ASSERT_TRUE(d.Q_LoteAbate->locate("ID_LOTE_ABATE", db::Value(915)));
                       // A disabled widget takes no clicks, so the button is enabled by hand. The
                       // row thus checks how the form behind it looks, not whether the order's
                       // state would offer the button.
                       d.SpeedButton4->setEnabled(true);
                       EXPECT_TRUE(clickButton(&d, "SpeedButton4"));
                   })},
        {"Compras", "TF_GeraPesagemCarcaca",
         detalheOC(15,
                   [](Passeio& p, TF_OrdemCompraDetalhe& d) {
                       d.PageControl2->setActivePage(d.TabSheet12);
                       test::settle();
                       LoteGeraPesagem lote;
                       // The lot number comes from the query's current record, which no locate has
                       // chosen here. The head count, order and date beside it are fixed values
                       // for the form to show; the order's text has to agree with the 15 opened
                       // above.
                       lote.lote = d.Q_LoteAbate->fieldByName("ID_LOTE_ABATE").asFloat();
                       lote.quantidadePrevista = 12;
                       lote.ordemCompra = "15";
                       lote.dataAbate = "17/12/2026";
                       p.abre<TF_GeraPesagemCarcaca>(lote, &d);
                   })},
        {"Compras", "TF_Acerto", acerto({})},
        {"Compras", "TF_AcertoDetalhe", acerto({"TF_Acerto"})},
        {"Compras", "TF_AcertoDetalheItem", acerto({"TF_Acerto", "TF_AcertoDetalhe"})},

        // Carcass weighing.
        // Empty, then on lot 915 (its weighings: one head dead in transport), also widened.
        {"Pesagem", "TF_CarcacaPesagem",
         [](Passeio& p) {
             pesagem([](Passeio& p, TF_CarcacaPesagem& t) { p.vistoria().examina(t); })(p);
             pesagem(
                 [](Passeio& p, TF_CarcacaPesagem& t) {
                     p.vistoria().examina(t);
                     // The lot is examined at its normal size first and widened only afterwards,
                     // so findings at the usual width are not hidden by the extra room.
                     alargada(p, t, "TF_CarcacaPesagem-915-1920");
                 },
                 915)(p);
         }},
        {"Pesagem", "TF_CarcacaPesagemDetalhe",
         pesagem([](Passeio& p, TF_CarcacaPesagem& t) { p.abre<TF_CarcacaPesagemDetalhe>(&t); })},
        {"Pesagem", "TF_CarcacaPesagemGerar",
         pesagem([](Passeio& p, TF_CarcacaPesagem& t) { p.abre<TF_CarcacaPesagemGerar>(t); })},
        {"Pesagem", "TF_CarcacaPesagemConfigurar",
         pesagem([](Passeio& p, TF_CarcacaPesagem& t) { p.abre<TF_CarcacaPesagemConfigurar>(t); })},
        {"Pesagem", "TF_CarcacaPesagemImportarArquivo",
         pesagem([](Passeio& p, TF_CarcacaPesagem& t) {
             p.abre<TF_CarcacaPesagemImportarArquivo>(t);
         })},
        {"Pesagem", "TF_LoteAbateQuantidadeMortos",
         [](Passeio& p) { p.abre<TF_LoteAbateQuantidadeMortos>(); }},

        // Payables and banks.
        {"Titulos", "TF_Titulo_Pagar",
         titulos([](Passeio& p, TF_Titulo_Pagar& l) { p.vistoria().examina(l); })},
        // A payable with a payment instruction, then the order's advance (payable 8) once it
        // has paid part of payable 1: its compensation tab lists that payment.
        {"Titulos", "TF_Titulo_Pagar_Detalhe",
         [](Passeio& p) {
             detalheTitulo()(p);
             // The row links two payables: payment 1 takes 5000 of the advance, payable 8, to pay
             // payable 1 of supplier 101. It is inserted after the first detail has been walked
             // and before payable 8 is opened, so that the query behind the compensation tab finds
             // it.
             p.session().execute(
                 "INSERT INTO zempo_fin.pagamento_tit_com_adiantamento "
                 "(id_pagamento_tit_com_adiant, sequencial_titulo_adiantamento, "
                 "sequencial_titulo_pagar, codigo_fornecedor, valor_pago) "
                 "VALUES (1, 8, 1, 101, 5000)");
             detalheTitulo(
                 [](Passeio& p, TF_Titulo_Pagar_Detalhe& d) {
                     d.PageControl1->setActivePage(d.TabSheet6);
                     test::settle();
                     // Fails when the row inserted above does not show up in the tab, for instance
                     // because a key no longer matches the demo data. An empty grid would
                     // otherwise be measured and pass.
                     EXPECT_FALSE(d.Q_TipoBaixa->isEmpty()) << "the advance paid no payable";
                     alargada(p, d, "TF_Titulo_Pagar_Detalhe-compensacao-1920",
                              [&d] { d.PageControl1->setActivePage(d.TabSheet6); });
                 },
                 8)(p);
         }},
        {"Titulos", "TF_Titulo_Pagar_DataPagamento", titulos([](Passeio& p, TF_Titulo_Pagar& l) {
             p.abre<TF_Titulo_Pagar_DataPagamento>(&l);
         })},
        {"Titulos", "TF_Titulo_Pagar_Detalhe_Custo",
         detalheTitulo([](Passeio& p, TF_Titulo_Pagar_Detalhe& d) {
             p.abre<TF_Titulo_Pagar_Detalhe_Custo>(&d);
         })},
        {"Titulos", "TF_Titulo_Pagar_Detalhe_Modalidade",
         detalheTitulo([](Passeio&, TF_Titulo_Pagar_Detalhe& d) {
             // The payable's instruction (to Bradesco, CNAB 240) in the editor.
             d.PageControl1->setActivePage(d.TabSheet4);
             // The page change is settled before the click, so that the button is on a page that
             // is already shown.
             test::settle();
             EXPECT_TRUE(clickButton(&d, "SpeedButton2"));
         })},
        {"Titulos", "TF_Titulo_Pagar_Detalhe_Ocorrencia",
         detalheTitulo([](Passeio& p, TF_Titulo_Pagar_Detalhe& d) {
             p.abre<TF_Titulo_Pagar_Detalhe_Ocorrencia>(&d);
         })},
        {"Titulos", "TF_Titulo_Pagar_Ocorrencia",
         [](Passeio& p) { p.abre<TF_Titulo_Pagar_Ocorrencia>(); }},
        {"Titulos", "TF_Titulo_Pagar_Detalhe_Anexos",
         detalheTitulo([](Passeio& p, TF_Titulo_Pagar_Detalhe& d) {
             p.abre<TF_Titulo_Pagar_Detalhe_Anexos>(&d);
         })},
        {"Titulos", "TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada",
         [](Passeio& p) { p.abre<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(); }},
        {"Titulos", "TF_Titulo_Pagar_Vencimentos_Notas_Entrada",
         [](Passeio& p) { p.abre<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(); }},
        {"Titulos", "TF_GerarParcelasContasPagar",
         detalheTitulo([](Passeio& p, TF_Titulo_Pagar_Detalhe& d) {
             p.abre<TF_GerarParcelasContasPagar>(&d);
         })},
        {"Titulos", "TF_Banco", bancos([](Passeio& p, TF_Banco& b) { p.vistoria().examina(b); })},
        {"Titulos", "TF_BancoDetalhe",
         bancos([](Passeio&, TF_Banco& b) { EXPECT_TRUE(clickButton(&b, "B_Altera")); })},
        {"Titulos", "TF_BancoConfigBoleto", bancos([](Passeio& p, TF_Banco& b) {
             // "Adiciona" of the bank's slip layout rows.
             p.depois("TF_BancoDetalhe",
                      [](ui::Form& f) { EXPECT_TRUE(clickButton(&f, "SpeedButton2")); });
             // Opens TF_BancoDetalhe, and the callback registered above then clicks inside it to
             // open TF_BancoConfigBoleto. Registered after this click, the callback would come too
             // late for the form it waits for.
             EXPECT_TRUE(clickButton(&b, "B_Altera"));
         })},
        {"Titulos", "TF_BancoCopiaConfigBoleto",
         [](Passeio& p) { p.abre<TF_BancoCopiaConfigBoleto>(); }},
        {"Titulos", "TF_BancoNomeProcedureBoleto",
         bancos([](Passeio& p, TF_Banco& b) { p.abre<TF_BancoNomeProcedureBoleto>(b); })},
        {"Titulos", "TF_BancoDetalheCheque",
         bancos([](Passeio& p, TF_Banco& b) { p.abre<TF_BancoDetalheCheque>(b); })},
        {"Titulos", "TF_BancoDetalheChequeAno",
         bancos([](Passeio& p, TF_Banco& b) { p.abre<TF_BancoDetalheChequeAno>(b); })},
        {"Titulos", "TF_BancoDetalheChequeData",
         bancos([](Passeio& p, TF_Banco& b) { p.abre<TF_BancoDetalheChequeData>(b); })},
        {"Titulos", "TF_BancoDetalheChequeExtenso1",
         bancos([](Passeio& p, TF_Banco& b) { p.abre<TF_BancoDetalheChequeExtenso1>(b); })},
        {"Titulos", "TF_BancoDetalheChequeExtenso2",
         bancos([](Passeio& p, TF_Banco& b) { p.abre<TF_BancoDetalheChequeExtenso2>(b); })},
        {"Titulos", "TF_BancoDetalheChequeNominal",
         bancos([](Passeio& p, TF_Banco& b) { p.abre<TF_BancoDetalheChequeNominal>(b); })},
        {"Titulos", "TF_BancoDetalheChequeValores",
         bancos([](Passeio& p, TF_Banco& b) { p.abre<TF_BancoDetalheChequeValores>(b); })},
    };
    return t;
}

// Classes named "TF_" that are no screen of their own, and why.
struct SemTela {
    // The exact class name, as in the table of forms. Only EveryFormHasItsRow reads it; walk never
    // does.
    const char* form;
    const char* reason;
};
// An entry here satisfies EveryFormHasItsRow without anything being opened, so it is only for
// classes that have no window of their own or are seen through their subclasses. A real screen
// belongs in telas().
const SemTela kSemTela[] = {
    {"TF_DetailGridBase", "the common base of TF_DetailGrid2 and TF_DetailGrid5, walked as them"},
    {"TF_PesquisaGlobalBase",
     "the common base of the search dialogs TF_PesquisaGlobal*, walked as them"},
    {"TF_Listagem", "a printed list of a grid's rows (a report, no widget); shown in TF_Preview"},
    {"TF_Listagem5", "a printed list of a grid's rows (a report, no widget); shown in TF_Preview"},
    {"TF_RAdiantamentoRecibo", "the printed receipt of an advance (a report, no widget)"},
};

// Findings the platform and the forms cannot absorb yet, each with its reason; printed on
// every run, never skipped silently. None remain.
struct Excecao {
    // Must equal the finding's form in full, whereas the widget below is matched by its beginning
    // only.
    const char* form;
    // A prefix can cover more than one widget: "DBEdit1" would also excuse findings on DBEdit10
    // and DBEdit13. Give enough of the description to single out the one that is meant.
    const char* widget;  // the start of the finding's widget description
    const char* reason;
};
// While this is empty excused answers false for every finding, so each one fails its row.
const std::vector<Excecao> kExcecoes = {};

// The first entry that matches wins, and its reason is handed back through the pointer. On false
// *reason is left untouched, which is why the caller sets it to nullptr beforehand. The text
// belongs to the table and is not copied.
bool excused(const Achado& a, const char** reason) {
    for (const Excecao& e : kExcecoes) {
        if (a.form == e.form && a.widget.startsWith(QString::fromUtf8(e.widget))) {
            *reason = e.reason;
            return true;
        }
    }
    return false;
}

// Each name must be the form of a row in the table, since walk looks up tela.form here. Pictures
// are taken only in that form's own row, not in other rows that pass through it.
const QStringList kFotos = {"TF_OrdemCompra", "TF_OrdemCompraDetalhe", "TF_Titulo_Pagar_Detalhe",
                            "TF_Titulo_Pagar_Detalhe_Modalidade", "TF_CarcacaPesagem"};

// Walks the rows of one area, each on a fresh Passeio, and judges a row on three counts: no
// statement reads a whole table, the named form was examined, and no finding is left unexcused.
// The checks are EXPECTs, so one bad row does not keep the later ones from being walked.
void walk(const char* area) {
    test::uiApplication();
    test::isolateSettings();
    // QFontInfo tells the font really in use, not the one asked for. Whether a text is cut depends
    // on it, so it is printed with the totals to explain results that differ between machines.
    const QFontInfo font(QApplication::font());
    int forms = 0, widgets = 0, rows = 0, statements = 0;
    for (const Tela& tela : telas()) {
        // One side is made a QString so that the texts are compared; two plain char pointers would
        // be compared by address.
        if (QString(tela.area) != area) continue;
        ++rows;
        SCOPED_TRACE(tela.form);
        // Made anew for each row, so the forms, findings and messages read from it below belong to
        // this row only.
        Passeio p;
        // The screens a clerk meets first are also written as screenshots, one per page.
        if (kFotos.contains(tela.form))
            p.vistoria().photograph({tela.form},
                                    QString(ZEMPO_BINARY_DIR) + "/screenshots/forms_walk");
        // Has to exist before the row opens anything, since it is there to see the statements the
        // screens run on this session. Declared after p, it is also destroyed before the session
        // it refers to.
        Planos planos(p.session());
        tela.abre(p);
        // Asked only once abre has returned, when the row's screens have run their statements. The
        // number explained is read after it.
        const QStringList leituras = planos.leiturasCompletas();
        statements += planos.explicados();
        EXPECT_TRUE(leituras.isEmpty()) << "row " << tela.form << " reads whole tables:\n"
                                        << leituras.join("\n\n").toStdString();
        // The totals add up row by row, so a form examined in two rows counts twice. They describe
        // the amount of work done, not the number of distinct classes.
        forms += int(p.vistoria().forms().size());
        widgets += p.vistoria().widgetCount();
        // Catches a row that opened something else or nothing at all, which would otherwise pass
        // for want of findings. The messages shown on the way are printed because a refusal by the
        // form often explains why it never came up.
        EXPECT_TRUE(p.vistoria().forms().contains(tela.form))
            << tela.form
            << " was not reached; forms examined: " << p.vistoria().forms().join(", ").toStdString()
            << "; messages: " << p.mensagens().join(" | ").toStdString();
        // Collects the row's findings so that they are reported together in one failure, one per
        // line, instead of stopping at the first.
        QStringList falhas;
        for (const Achado& a : p.vistoria().achados()) {
            const char* reason = nullptr;
            const QString line = a.form + " " + a.widget + ": " + a.what;
            if (excused(a, &reason))
                std::printf("known: %s (%s)\n", qPrintable(line), reason);
            else
                falhas << line;
        }
        EXPECT_TRUE(falhas.isEmpty())
            << "row " << tela.form << ":\n  " << falhas.join("\n  ").toStdString();
    }
    // An area that matches no row would walk nothing and pass; this makes a mistyped or emptied
    // area fail.
    EXPECT_GT(rows, 0) << "no form in the area " << area;
    std::printf(
        "walked %s: %d rows, %d forms, %d widgets checked, %d statements explained (font %s %d "
        "pt)\n",
        area, rows, forms, widgets, statements, qPrintable(font.family()), font.pointSize());
}

// The text is the key into the table's area column. Each area has a test of its own, so one can be
// run or fail apart from the others.
TEST(PasseioTelas, BaseFormsAndSharedDialogs) {
    walk("Base");
}

TEST(PasseioTelas, PurchaseOrders) {
    walk("Compras");
}

TEST(PasseioTelas, CarcassWeighing) {
    walk("Pesagem");
}

TEST(PasseioTelas, PayablesAndBanks) {
    walk("Titulos");
}

// Every form class of the module has its row or is named as no screen.
TEST(PasseioTelas, EveryFormHasItsRow) {
    for (const SemTela& s : kSemTela) std::printf("not a screen: %s (%s)\n", s.form, s.reason);
    // The classes as the sources declare them, so a new form cannot be left out.
    QStringList classes;
    // Applied to one line at a time, so ^ and $ are that line's ends. "class TF_Banco : public X
    // {" gives TF_Banco, while the forward declaration "class TF_Banco;" does not match because no
    // semicolon may follow the name. The name has to stand right after "class" on the same line to
    // be seen.
    const QRegularExpression declaracao(R"(^\s*class\s+(TF_\w+)\b[^;]*$)");
    // Only these directories are searched. When the module gains another one with forms in it, it
    // must be added here, or its classes are not asked for a row.
    for (const char* pasta :
         {"forms", "integration", "payables", "payment_instructions", "purchasing", "weighing"}) {
        // Reads the headers from the source tree at run time, subdirectories included. A form
        // class declared in a .cpp file is not found this way.
        QDirIterator it(QString(ZEMPO_SOURCE_DIR) + "/" + pasta, {"*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            // An unreadable header ends the test, since the list of classes would be incomplete
            // and a missing row could go unnoticed.
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            for (const QString& linha : QString::fromUtf8(f.readAll()).split('\n')) {
                const QRegularExpressionMatch m = declaracao.match(linha);
                // Keeps each name once, so a class matched on more than one line is reported a
                // single time.
                if (m.hasMatch() && !classes.contains(m.captured(1))) classes << m.captured(1);
            }
        }
    }
    // If the source path were wrong, no header would be found and the loop below would have
    // nothing to complain about; this check fails instead.
    EXPECT_FALSE(classes.isEmpty());
    QStringList semLinha;
    for (const QString& c : classes) {
        bool found = false;
        // One row is enough, whatever its area. The reverse is not looked at here: a row naming a
        // class that never opens fails in walk.
        for (const Tela& t : telas()) found = found || c == t.form;
        for (const SemTela& s : kSemTela) found = found || c == s.form;
        if (!found) semLinha << c;
    }
    // Names every class without a row at once. The remedy is a row in telas(), or an entry in
    // kSemTela when the class has no screen of its own.
    EXPECT_TRUE(semLinha.isEmpty()) << "forms without a row: " << semLinha.join(", ").toStdString();
}

}  // namespace
}  // namespace zempo::forms_walk
