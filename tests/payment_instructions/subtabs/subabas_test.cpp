// The payment-type pages of the banks with fixed sub-tabs, through the real editor: for each
// bank a table of payment types run through the dispatch on one reused editor (the sub-tabs
// left visible and the active one, the panels, exercise labels, enabled controls and radio
// items, the columns written), the defaults written only on a new row, the state an earlier
// type leaves where a rule says "unchanged", Santander's captions and payee-bank lock, the
// Banco do Brasil selector entries as the row's code and defaults, and screenshots of a credit,
// slip, tax and PIX page of several banks.
#include <gtest/gtest.h>

#include <QFont>
#include <QStringList>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "payment_instructions/ModalidadeSubAbas.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/payment_instructions/support/fixture.h"

namespace zempo::modalidade_test {
namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;
using Colunas = std::vector<std::pair<const char*, const char*>>;

// Captions and descriptions in this source hold accented UTF-8 text such as "Exercício", so they
// are decoded explicitly before being compared with a QString. Control names go through here as
// well, for example in the active-page check.
QString tx(const char* s) {
    return QString::fromUtf8(s);
}

// The expected state of one radio item. grupo is the control name that confere looks up, and
// indice counts from 0, so {"rgTipoServicoItau", 8, true} says that the ninth item must be
// enabled.
struct Item {
    const char* grupo;
    int indice;
    bool habilitado;
};

// One payment type of a bank: the columns set before the dispatch ("" clears), then what the
// screen and the row must show. Empty lists check nothing.
struct Caso {
    // Written to MODALIDADE_PAGAMENTO as text, so leading zeros count: Citibank uses three digits
    // such as "071". An empty string is a real case too and appears at the end of the Unibanco
    // table.
    const char* codigo;
    // Compared as a whole list, so an extra visible sub-tab fails the case just as a missing one
    // does. With two pages, the one with the lower page index must come first, as in
    // {"TabCreditoCCItau", "tbPIX"}.
    QStringList abas;  // visible sub-tabs of the bank's page control, in page order
    // nullptr skips the check. The tables often leave it so when the previous case already proved
    // that this page becomes active.
    const char* ativa = nullptr;
    // Control names in these four lists are resolved on the editor at run time, so renaming a
    // control there means changing the string here. A name that cannot be found fails the case.
    QStringList mostrados = {};
    QStringList escondidos = {};
    QStringList habilitados = {};
    QStringList desabilitados = {};
    // Pairs of control name and expected caption. Sub-tabs can be named here as well as labels,
    // because a page's caption is its tab text: Pagfor type 05 expects "Crédito em Conta Corrente
    // Real Time" on TabSheet_cc.
    std::vector<std::pair<const char*, const char*>> legendas = {};
    std::vector<Item> itens = {};
    // Written to the row that all cases of the table share, so a value stays for the later cases
    // unless the dispatch changes it. PAGAMENTO_FGTS set to "1" by one Banco do Brasil case is not
    // reset by the cases after it.
    Colunas antes = {};
    // Read back from the same open row after the dispatch. Where a case expects a default to be
    // written, antes first stores a different value: with "77" before and "20" after, the "20" can
    // come only from the dispatch.
    Colunas depois = {};
};

// Walks the pages by index, so the result is in page order whichever page is active. It asks for
// the visibility of the tab, not of the page's content, which lets it list several pages at once.
QStringList abasVisiveis(ui::PageControl* pc) {
    QStringList v;
    for (int i = 0; i < pc->pageCount(); ++i)
        if (pc->page(i)->tabVisible()) v << pc->page(i)->objectName();
    return v;
}

// Sets the columns one by one in list order, so a column named twice ends with its last value. It
// changes only the fields of the current row and does not post it.
void poe(db::Query& q, const Colunas& colunas) {
    for (const auto& [c, v] : colunas) {
        // An empty string means null here, not empty text, which is how a case asks for a column
        // with no value. The value pointer itself must not be null, because std::string is built
        // from it.
        if (std::string(v).empty())
            q.fieldByName(c).clear();
        else
            q.fieldByName(c).setAsString(v);
    }
}

// Runs the dispatch for the case's code and checks it, each failure naming bank and code.
void confere(Editor& e, const char* paginas, const Caso& c, const std::string& banco) {
    // Many cases run inside one test and a code may appear more than once in a table. The trace is
    // added to every failure raised until this function returns, including those of the dispatch
    // call.
    SCOPED_TRACE("bank " + banco + " code '" + c.codigo + "'");
    db::Query& q = *e.MainTable;
    // The other columns go in first, then the code, then the dispatch runs, because its outcome
    // may depend on them: Pagfor type 30 shows or hides Panel14 according to the payee bank set
    // here.
    poe(q, c.antes);
    // The code does not pass through poe, so an empty code is stored with setAsString("") instead
    // of clearing the field.
    q.fieldByName("MODALIDADE_PAGAMENTO").setAsString(c.codigo);
    // The handler is called directly, with the page control as its sender. All checks below see
    // the result of this call on top of whatever the earlier cases left on the screen.
    e.PageControl1Change(e.PageControl1);
    // The cast is unchecked, so paginas must name a ui::PageControl; the assertion that follows
    // catches a null result only. A failed ASSERT leaves confere but not the loop in tabela, so
    // the remaining cases of the bank still run.
    auto* pc = static_cast<ui::PageControl*>(e.controle(paginas));
    ASSERT_TRUE(pc) << paginas;
    if (!c.abas.isEmpty()) {
        EXPECT_EQ(abasVisiveis(pc), c.abas);
    }
    // The active page is tested for null first, since a page control may have none, and its name
    // is read only after that.
    if (c.ativa) {
        ASSERT_TRUE(pc->activePage());
        EXPECT_EQ(pc->activePage()->objectName(), tx(c.ativa));
    }
    for (const QString& n : c.mostrados) {
        ASSERT_TRUE(e.controle(n)) << n.toStdString();
        EXPECT_TRUE(e.Mostrado(n)) << "shown: " << n.toStdString();
    }
    // The lookup is asserted before visibility is asked, so a misspelt name fails here and cannot
    // pass as a hidden control.
    for (const QString& n : c.escondidos) {
        ASSERT_TRUE(e.controle(n)) << n.toStdString();
        EXPECT_FALSE(e.Mostrado(n)) << "hidden: " << n.toStdString();
    }
    // Qt reports a widget as enabled only if its parents are enabled too, so this also fails when
    // a surrounding panel has been disabled.
    for (const QString& n : c.habilitados) {
        ASSERT_TRUE(e.controle(n)) << n.toStdString();
        EXPECT_TRUE(e.controle(n)->isEnabled()) << "enabled: " << n.toStdString();
    }
    // For the same reason this passes whether the control itself or a container around it was
    // disabled.
    for (const QString& n : c.desabilitados) {
        ASSERT_TRUE(e.controle(n)) << n.toStdString();
        EXPECT_FALSE(e.controle(n)->isEnabled()) << "disabled: " << n.toStdString();
    }
    // Pages and labels are different widget classes, so the caption is read through ui::asControl,
    // which serves both. Its result is asserted because a name may not lead to such a control.
    for (const auto& [n, texto] : c.legendas) {
        auto* ctl = ui::asControl(e.controle(tx(n)));
        ASSERT_TRUE(ctl) << n;
        EXPECT_EQ(ctl->caption(), tx(texto)) << n;
    }
    // qobject_cast gives null both for a missing control and for one of another class, so one
    // assertion covers a wrong name and a wrong kind of control.
    for (const Item& i : c.itens) {
        auto* g = qobject_cast<ui::RadioGroup*>(e.controle(tx(i.grupo)));
        ASSERT_TRUE(g) << i.grupo;
        EXPECT_EQ(g->itemEnabled(i.indice), i.habilitado) << i.grupo << " item " << i.indice;
    }
    for (const auto& [col, v] : c.depois) EXPECT_EQ(q.fieldByName(col).asString(), v) << col;
}

// Adds the table runner to the shared fixture. The tests that do not fit a table, such as those on
// new rows or on the detail form, call the fixture's helpers directly.
class SubAbas : public ModalidadeTest {
protected:
    // The order of the cases is part of the test. They run one after another on a single editor,
    // so inserting, removing or moving a case can change what the next ones find. The list must
    // not be empty, because its first code is used to open the row.
    void tabela(int banco, const char* paginas, const std::vector<Caso>& casos) {
        // The row is opened with the first case's code already in it; confere writes that code
        // again and runs the dispatch itself, so the first case is checked in the same way as the
        // others.
        existente(banco, casos.front().codigo, [&](Editor& e) {
            for (const Caso& c : casos) confere(e, paginas, c, std::to_string(banco));
        });
    }
};

// The edits and their labels stand in one list, so both must change together: 01 and 06 expect all
// eight enabled, 02 and 10 expect all eight disabled.
const QStringList kContaItau = {"dbAgFornItau",     "dbDigAgFornItau",    "dbCcFornItau",
                                "dbDigCcFornItau",  "lblAgFornItau",      "lblDigAgFornItau",
                                "lblContaFornItau", "lblDigContaFornItau"};
// The Bradesco counterpart, used by the CNAB 240 table: enabled for type 01, disabled for 02 and
// 10.
const QStringList kContaBradesco = {
    "dbAgFornBradesco",  "dbDigAgFornBradesco",  "dbCcFornBradesco",     "dbDigCcFornBradesco",
    "lblAgFornBradesco", "lblDigAgFornBradesco", "lblContaFornBradesco", "lblDigContaFornBradesco"};

// The cases alternate so that a rule working in one direction only would be noticed. Item 0 of
// rgTipoServicoItau must be off after 06, on again after 02 and off after 60; the account fields
// are on for 06 and off for 02.
TEST_F(SubAbas, Itau) {
    insere({.chave = 1});
    const QStringList credito = {"TabCreditoCCItau"};
    // Credit types and slip types 30 and 13 show both panels. The IPVA type 25 and tax type 16
    // keep the first and hide the second, which is why the two names also appear separately below.
    const QStringList favorecidos = {"pnlFavorecidoItau", "pnlDadosFavorecidoItau"};
    // The tax cases 16, 22, 18 and 17 expect the exercise label to switch between DDMMAAAA and
    // MMAAAA each time, so a label left over from the case before would fail. The PIX cases 45 and
    // 47 swap the enabled controls: key type and key for 45, the QR code memo for 47.
    tabela(
        341, "pgFormaLancItau",
        {
            {"01", credito, "TabCreditoCCItau", favorecidos, {}, kContaItau},
            {"06",
             credito,
             "TabCreditoCCItau",
             favorecidos,
             {},
             kContaItau,
             {},
             {},
             {{"rgTipoServicoItau", 8, true},
              {"rgTipoServicoItau", 0, false},
              {"rgTipoServicoItau", 2, true}}},
            {"02",
             credito,
             "TabCreditoCCItau",
             favorecidos,
             {},
             {},
             kContaItau,
             {},
             {{"rgTipoServicoItau", 0, true}, {"rgTipoServicoItau", 4, true}}},
            {"10", credito, nullptr, {}, {}, {}, kContaItau},
            {"60",
             credito,
             nullptr,
             {},
             {},
             {},
             {},
             {},
             {{"rgTipoServicoItau", 4, true}, {"rgTipoServicoItau", 0, false}}},
            {"30",
             {"TabDupBancariaItau"},
             "TabDupBancariaItau",
             {"pnlPagadorItau", "pnlFavorecidoItau", "pnlDadosFavorecidoItau"},
             {},
             {},
             {},
             {},
             {{"rgTipoServicoDupItau", 0, true}, {"rgTipoServicoDupItau", 2, false}}},
            {"13",
             {"TabDupBancariaItau"},
             "TabDupBancariaItau",
             favorecidos,
             {"pnlPagadorItau"},
             {},
             {},
             {},
             {{"rgTipoServicoDupItau", 0, true},
              {"rgTipoServicoDupItau", 1, true},
              {"rgTipoServicoItau", 2, true},
              {"rgTipoServicoItau", 3, false}}},
            {"28",
             {"TabDupBancariaItau"},
             nullptr,
             {},
             {"pnlPagadorItau"},
             {},
             {},
             {},
             {{"rgTipoServicoDupItau", 2, true},
              {"rgTipoServicoDupItau", 0, false},
              {"rgTipoServicoItau", 3, true}}},
            {"25",
             {"TabIpvaItau"},
             "TabIpvaItau",
             {"pnlFavorecidoItau"},
             {"pnlDadosFavorecidoItau"}},
            // The credit sub-tab is left as the last type left it (hidden after 25).
            {"16",
             {"TabTributoItau"},
             "TabTributoItau",
             {"pnlFavorecidoItau", "pnlCodigoPagamento", "pnlNumReferenciaItau",
              "pnlValorOutrasEntidadesItau", "pnlTipoServicoTributoItau", "pnlDataExercicioItau"},
             {"pnlDadosFavorecidoItau", "pnlParcelaTributoItau", "pnlReceitaTributoItau",
              "pnlIeTributoItau", "pnlDividaAtivaTributoItau", "pnlHonorarioItau"},
             {},
             {},
             {{"lblExercicioItau", "Exercício (DDMMAAAA)"}}},
            {"22",
             {"TabTributoItau"},
             "TabTributoItau",
             {"pnlDataExercicioItau", "pnlParcelaTributoItau", "pnlIeTributoItau",
              "pnlDividaAtivaTributoItau", "pnlHonorarioItau", "pnlTipoServicoTributoItau"},
             {"pnlCodigoPagamento", "pnlNumReferenciaItau", "pnlReceitaTributoItau",
              "pnlValorOutrasEntidadesItau"},
             {},
             {},
             {{"lblExercicioItau", "Exercício (MMAAAA)"}}},
            {"18",
             {"TabTributoItau"},
             nullptr,
             {"pnlReceitaTributoItau", "pnlValorOutrasEntidadesItau"},
             {"pnlParcelaTributoItau", "pnlCodigoPagamento"},
             {},
             {},
             {{"lblExercicioItau", "Exercício (DDMMAAAA)"}}},
            {"17",
             {"TabTributoItau"},
             nullptr,
             {"pnlValorOutrasEntidadesItau"},
             {"pnlReceitaTributoItau", "pnlNumReferenciaItau"},
             {},
             {},
             {{"lblExercicioItau", "Exercício (MMAAAA)"}}},
            {"01", credito, "TabCreditoCCItau"},
            // After a credit type the tax type keeps the credit sub-tab beside it.
            {"17", {"TabCreditoCCItau", "TabTributoItau"}, "TabTributoItau"},
            {"45",
             {"TabCreditoCCItau", "tbPIX"},
             nullptr,
             {},
             {},
             {"cxTipoChave", "memoChave"},
             {"memoQRCode"},
             {},
             {},
             {{"FINALIDADE_DOC", "77"}},
             {{"FINALIDADE_DOC", "20"}}},
            {"47",
             {"TabCreditoCCItau", "tbPIX"},
             nullptr,
             {},
             {},
             {"memoQRCode"},
             {"cxTipoChave", "memoChave"},
             {},
             {},
             {{"FINALIDADE_DOC", "77"}},
             {{"FINALIDADE_DOC", "20"}}},
            // A type outside every group changes no sub-tab.
            {"99", {"TabCreditoCCItau", "tbPIX"}},
        });
}

// Bank 237 is tested on two page controls. This test sets no layout and reads pgFormaLancBradesco;
// BradescoPagfor stores PAGFOR in the bank's row first and reads PageControl2.
TEST_F(SubAbas, BradescoCnab240) {
    insere({.chave = 1});
    const QStringList fav = {"pnlFavorecidoBradesco", "pnlDadosFavorecidoBradesco"};
    // Neighbouring cases undo each other. 04 turns item 0 of rgTipoServicoBradesco off and 02 must
    // turn it on again; 19 does the same to item 0 of the slip group and 31 brings it back. Both
    // PIX types replace purpose "77" with "01", where Itau expects "20", although the row is not
    // new.
    tabela(
        237, "pgFormaLancBradesco",
        {
            {"01", {"TabCreditoCCBradesco"}, "TabCreditoCCBradesco", fav, {}, kContaBradesco},
            {"04",
             {"TabCreditoCCBradesco"},
             nullptr,
             {},
             {},
             {},
             {},
             {},
             {{"rgTipoServicoBradesco", 4, true}, {"rgTipoServicoBradesco", 0, false}}},
            // 02 and 10 disable the account but keep service-type item 0.
            {"02",
             {"TabCreditoCCBradesco"},
             nullptr,
             {},
             {},
             {},
             kContaBradesco,
             {},
             {{"rgTipoServicoBradesco", 0, true}}},
            {"10",
             {"TabCreditoCCBradesco"},
             nullptr,
             {},
             {},
             {},
             kContaBradesco,
             {},
             {{"rgTipoServicoBradesco", 0, true}, {"rgTipoServicoBradesco", 8, true}}},
            {"11", {"TabContasTributosComCodigoBarras"}, "TabContasTributosComCodigoBarras", fav},
            {"19",
             {"TabDupBancariaBradesco"},
             "TabDupBancariaBradesco",
             fav,
             {},
             {},
             {},
             {},
             {{"rgTipoServicoDupBradesco", 2, true},
              {"rgTipoServicoDupBradesco", 0, false},
              {"rgTipoServicoBradesco", 3, true}}},
            {"31",
             {"TabDupBancariaBradesco"},
             nullptr,
             {},
             {},
             {},
             {},
             {},
             {{"rgTipoServicoDupBradesco", 0, true}, {"rgTipoServicoBradesco", 8, true}}},
            {"16",
             {"TabTributoBradesco"},
             "TabTributoBradesco",
             {"pnlFavorecidoBradesco", "pnlCodigoPagamentoBradesco", "pnlNumReferenciaBradesco",
              "pnlValorOutrasEntidadesBradesco", "pnlTipoServicoTributoBradesco",
              "pnlDataExercicioBradesco"},
             {"pnlDadosFavorecidoBradesco", "pnlParcelaTributoBradesco", "pnlHonorarioBradesco"},
             {},
             {},
             {{"lblExercicioBradesco", "Exercício (DDMMAAAA)"}}},
            {"22",
             {"TabTributoBradesco"},
             nullptr,
             {"pnlParcelaTributoBradesco", "pnlIeTributoBradesco", "pnlDividaAtivaTributoBradesco",
              "pnlHonorarioBradesco"},
             {"pnlCodigoPagamentoBradesco", "pnlNumReferenciaBradesco", "pnlReceitaTributoBradesco",
              "pnlValorOutrasEntidadesBradesco"},
             {},
             {},
             {{"lblExercicioBradesco", "Exercício (MMAAAA)"}}},
            {"27",
             {"TabIpvaBradeco"},
             "TabIpvaBradeco",
             {"pnlFavorecidoBradesco"},
             {"pnlDadosFavorecidoBradesco"}},
            {"45",
             {"TabPix"},
             "TabPix",
             {},
             {},
             {"cxDBRG_tipo_chave_pix", "DBM_chave_pix"},
             {"DBM_pix_qrcode"},
             {},
             {},
             {{"FINALIDADE_DOC", "77"}},
             {{"FINALIDADE_DOC", "01"}}},
            {"47",
             {"TabPix"},
             "TabPix",
             {},
             {},
             {"DBM_pix_qrcode"},
             {"cxDBRG_tipo_chave_pix", "DBM_chave_pix"},
             {},
             {},
             {{"FINALIDADE_DOC", "77"}},
             {{"FINALIDADE_DOC", "01"}}},
            // The dispatch hides the PIX sub-tab for any other type; 99 shows none.
            {"99", {}},
        });
}

TEST_F(SubAbas, BradescoPagfor) {
    insere({.chave = 1});
    // Must run before the editor is opened: a Pagfor row opened after this update already has the
    // value in the editor's leiaute_pagfor, as DefaultsWrittenOnlyWhileInserting checks.
    executa("UPDATE zempo_fin.banco SET leiaute_pagfor = 'PAGFOR' WHERE codigo_banco = 237");
    // Type 30 comes three times with only the payee bank changed: Panel14 is shown for 341 and
    // hidden for 237, the paying bank itself, and for no bank at all. The 01 between the two 31
    // cases clears the DDA page, so the second 31 shows its own page alone.
    tabela(
        237, "PageControl2",
        {
            {"01",
             {"TabSheet_cc"},
             "TabSheet_cc",
             {},
             {},
             {},
             {},
             {{"TabSheet_cc", "Crédito em Conta Corrente"}}},
            {"05",
             {"TabSheet_cc"},
             "TabSheet_cc",
             {"PageControl2"},
             {},
             {},
             {},
             {{"TabSheet_cc", "Crédito em Conta Corrente Real Time"}}},
            {"02", {"TabSheet_ChequeOp"}, "TabSheet_ChequeOp", {"PageControl2"}},
            {"03",
             {"TabSheet_doc"},
             "TabSheet_doc",
             {},
             {},
             {},
             {},
             {{"TabSheet_doc", "DOC - Documento de Ordem de Crédito"}}},
            {"07", {"TabSheet_doc"}, "TabSheet_doc", {}, {}, {}, {}, {{"TabSheet_doc", "TED CIP"}}},
            {"08", {"TabSheet_doc"}, "TabSheet_doc", {}, {}, {}, {}, {{"TabSheet_doc", "TED STR"}}},
            {"30",
             {"TabDDA"},
             "TabDDA",
             {"Panel14"},
             {},
             {},
             {},
             {{"TabDDA", "Rastreamento de Titulos (DDA)"}},
             {},
             {{"CODIGO_BANCO_FORNECEDOR", "341"}}},
            {"30",
             {"TabDDA"},
             "TabDDA",
             {},
             {"Panel14"},
             {},
             {},
             {},
             {},
             {{"CODIGO_BANCO_FORNECEDOR", "237"}}},
            {"30",
             {"TabDDA"},
             "TabDDA",
             {},
             {"Panel14"},
             {},
             {},
             {},
             {},
             {{"CODIGO_BANCO_FORNECEDOR", ""}}},
            // 31 leaves the DDA page as the 30 row left it.
            {"31", {"TabSheet_terceiro", "TabDDA"}},
            {"01", {"TabSheet_cc"}},
            {"31", {"TabSheet_terceiro"}, "TabSheet_terceiro"},
            // Existing rows get no insert-only defaults.
            {"07",
             {"TabSheet_doc"},
             nullptr,
             {},
             {},
             {},
             {},
             {},
             {},
             {{"CAMPO_LIVRE", "X"}},
             {{"CAMPO_LIVRE", "X"}}},
            {"01",
             {"TabSheet_cc"},
             nullptr,
             {},
             {},
             {},
             {},
             {},
             {},
             {{"TIPO_DOCUMENTO", "01"}},
             {{"TIPO_DOCUMENTO", "01"}}},
        });
}

// Three things are followed through this table besides the sub-tabs: captions built from the
// stored description, the lock on the payee bank, and the observation panel, which is shown for
// types such as 01, 10 and 20 and hidden for 35, 11 and 16.
TEST_F(SubAbas, Santander) {
    insere({.chave = 1});
    const QStringList fav = {"pnlFavorecidoSantander", "pnlDadosFavorecidoSantander"};
    // The payee bank edit and its search control are expected to change together. They are
    // disabled for 01 and enabled for 03, 10, 35, 31 and 99 when the payable has no named payee,
    // as here.
    const QStringList banco = {"dbeCodBancoFornSantander", "psqBancoSantander1"};
    // Only the first case stores this description. It stays in the row, and the later captions of
    // the slip, tax, IPVA and bar code sub-tabs are expected to show it too.
    const Colunas desc = {{"DESCRICAO_MODALIDADE", "Tipo do Banco"}};
    // The tax and IPVA sub-tabs put a fixed text before the description, while the credit, slip
    // and bar code sub-tabs show the description by itself.
    const char* sem = "Tributos e Impostos SEM código de barras - Tipo do Banco";
    // The quotation marks around DDMMAAAA and MMAAAA belong to Santander's captions, unlike those
    // of Itau and Bradesco, so they are escaped here and must stay. Type 11 changes purpose "20"
    // to "98" on an existing row, and 16 and 17 switch the reference edit on and off.
    tabela(
        33, "pgFormaLancSantander",
        {
            {"01",
             {"TabCreditoCCSantander"},
             "TabCreditoCCSantander",
             fav + QStringList{"pnlTipoServicoSantander", "pnlObservacao"},
             {"pnlFGTSSantander", "pnlTipoContaSantander", "pnlCamaraCompensacaoSantander"},
             {},
             banco,
             {{"TabCreditoCCSantander", "Tipo do Banco"}},
             {},
             desc},
            {"03",
             {"TabCreditoCCSantander"},
             nullptr,
             {"pnlTipoContaSantander", "pnlCamaraCompensacaoSantander", "pnlTipoServicoSantander",
              "pnlObservacao"},
             {"pnlFGTSSantander"},
             banco},
            {"10",
             {"TabCreditoCCSantander"},
             nullptr,
             {"pnlObservacao"},
             {"pnlTipoContaSantander"},
             banco},
            {"35",
             {"TabCreditoCCSantander"},
             nullptr,
             {"pnlTipoServicoSantander"},
             {"pnlObservacao", "pnlTipoContaSantander", "pnlCamaraCompensacaoSantander"},
             banco},
            {"20", {"TabCreditoCCSantander"}, nullptr, {"pnlObservacao"}},
            {"11",
             {"TabContasTributosComCodigoBarrasSantander"},
             "TabContasTributosComCodigoBarrasSantander",
             fav,
             {"pnlObservacao"},
             {},
             {},
             {{"TabContasTributosComCodigoBarrasSantander", "Tipo do Banco"}},
             {},
             {{"FINALIDADE_DOC", "20"}},
             {{"FINALIDADE_DOC", "98"}}},
            {"16",
             {"TabTributoSantander"},
             "TabTributoSantander",
             {"pnlDataExercicioSantander", "pnlValorOutrasEntidadesSantander",
              "pnlTipoServicoTributoSantander"},
             fav + QStringList{"pnlFGTSSantander", "pnlParcelaTributoSantander",
                               "pnlReceitaTributoSantander", "pnlIeTributoSantander",
                               "pnlDividaAtivaTributoSantander", "pnlObservacao"},
             {"lblReferenciaTributoSantander", "dbeReferenciaTributoSantander"},
             {},
             {{"TabTributoSantander", sem}, {"lblExercicioSantander", "Exercício (\"DDMMAAAA\")"}}},
            {"17",
             {"TabTributoSantander"},
             nullptr,
             {"pnlValorOutrasEntidadesSantander"},
             {"pnlReceitaTributoSantander"},
             {},
             {"lblReferenciaTributoSantander", "dbeReferenciaTributoSantander"},
             {{"lblExercicioSantander", "Exercício (\"MMAAAA\")"}}},
            {"18",
             {"TabTributoSantander"},
             nullptr,
             {"pnlReceitaTributoSantander", "pnlValorOutrasEntidadesSantander"},
             {"pnlParcelaTributoSantander", "pnlIeTributoSantander"},
             {},
             {},
             {{"lblExercicioSantander", "Exercício (\"DDMMAAAA\")"}}},
            {"23",
             {"TabTributoSantander"},
             nullptr,
             {"pnlParcelaTributoSantander", "pnlIeTributoSantander",
              "pnlDividaAtivaTributoSantander", "pnlTipoServicoTributoSantander"},
             {"pnlReceitaTributoSantander", "pnlValorOutrasEntidadesSantander"},
             {},
             {},
             {{"lblExercicioSantander", "Exercício (\"MMAAAA\")"}}},
            {"26",
             {"TabIpvaSantander"},
             "TabIpvaSantander",
             {},
             fav,
             {},
             {},
             {{"TabIpvaSantander", sem}}},
            {"31",
             {"TabDupBancariaSantander"},
             "TabDupBancariaSantander",
             fav,
             {"pnlObservacao"},
             banco,
             {},
             {{"TabDupBancariaSantander", "Tipo do Banco"}}},
            // The payee bank is fixed for a credit in a Santander account.
            {"01", {"TabCreditoCCSantander"}, nullptr, {}, {}, {}, banco},
            // An unknown type keeps the sub-tab and hides the observation panel.
            {"99", {"TabCreditoCCSantander"}, nullptr, {}, {"pnlObservacao"}, banco},
        });
}

TEST_F(SubAbas, SantanderWithTheSelectorEmptyAndWithANamedPayee) {
    // The payee is what differs from the table above: there insere gets only a key, here it also
    // gets favorecido 103, and the payee bank must stay locked for types that left it open there.
    insere({.chave = 1, .favorecido = 103});
    // Opens on type 03, whose page is the credit sub-tab, so that is the caption to read after the
    // description is changed.
    existente(33, "03", [&](Editor& e) {
        // The stored description names the sub-tab whatever the selector shows for it.
        e.MainTable->fieldByName("DESCRICAO_MODALIDADE").setAsString("Descrição gravada");
        // Changing the description alone is not relied on to refresh the caption; the dispatch is
        // run again and the result read after it.
        e.PageControl1Change(e.PageControl1);
        EXPECT_EQ(ui::asControl(e.controle("TabCreditoCCSantander"))->caption(),
                  tx("Descrição gravada"));
        // The outer page control must still be on Santander's own tab. The other checks look
        // inside that tab and would not reveal a jump to another bank.
        EXPECT_EQ(e.PageControl1->activePage(), e.TabSantander);
        // These are two credit types and one slip type, all of which expect the payee bank enabled
        // in the Santander table, so the payee is the only reason left for it to be disabled.
        for (const char* c : {"03", "10", "31"}) {
            SCOPED_TRACE(c);
            e.MainTable->fieldByName("MODALIDADE_PAGAMENTO").setAsString(c);
            e.PageControl1Change(e.PageControl1);
            EXPECT_FALSE(e.controle("dbeCodBancoFornSantander")->isEnabled());
            EXPECT_FALSE(e.controle("psqBancoSantander1")->isEnabled());
        }
    });
}

// The account edits and the payee bank edit follow separate rules, which the first cases keep
// apart: 01 enables both, 02 disables the account but keeps the bank, and 10 disables both.
TEST_F(SubAbas, BancoDoBrasil) {
    insere({.chave = 1});
    const QStringList fav = {"pnlFavorecidoBB", "pnlDadosFavorecidoBB"};
    // The four account edits without their labels, unlike the Itau and Bradesco lists; the state
    // of the labels is not checked for this bank.
    const QStringList conta = {"dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"};
    // The two type 11 cases differ only in PAGAMENTO_FGTS: with "0" the purpose goes from "20" to
    // "98", with "1" it stays "20". That "1" is still set when 16 runs, yet the FGTS panel must be
    // hidden. Type 21 names the instalment in the exercise label, so the separate instalment panel
    // is expected to be hidden.
    tabela(
        1, "pgFormaLancBB",
        {
            {"01",
             {"TabCreditoCCBB"},
             "TabCreditoCCBB",
             fav + QStringList{"pnlTipoServPagBB"},
             {"ckPagFGTSBB"},
             conta + QStringList{"dbeCodBancoForn", "rgTipoServicoDupBB"},
             {},
             {},
             {{"rgTipoServicoBB", 0, true}}},
            {"05",
             {"TabCreditoCCBB"},
             nullptr,
             {},
             {},
             conta,
             {},
             {},
             {{"rgTipoServicoBB", 0, false}}},
            {"02", {"TabCreditoCCBB"}, nullptr, {}, {}, {"dbeCodBancoForn"}, conta},
            {"10", {"TabCreditoCCBB"}, nullptr, {}, {}, {}, conta + QStringList{"dbeCodBancoForn"}},
            {"04", {"TabCreditoCCBB"}, nullptr, {}, {"pnlTipoServPagBB"}},
            {"30", {"TabDupBancariaBB"}, "TabDupBancariaBB", fav, {}, {}, {"rgTipoServicoDupBB"}},
            {"11",
             {"TabDupBancariaBB"},
             "TabDupBancariaBB",
             {"pnlFavorecidoBB", "ckPagFGTSBB"},
             {"pnlDadosFavorecidoBB", "pnlFGTSBB"},
             {},
             {},
             {},
             {},
             {{"PAGAMENTO_FGTS", "0"}, {"FINALIDADE_DOC", "20"}},
             {{"FINALIDADE_DOC", "98"}}},
            // With "Pagamento de FGTS" the tax page joins the slip page with only its FGTS
            // panel, and the purpose is left alone.
            {"11",
             {"TabDupBancariaBB", "TabTributoBB"},
             "TabDupBancariaBB",
             {"pnlFGTSBB"},
             {"pnlDataExercicioBB", "pnlParcelaTributoBB", "pnlReceitaTributoBB",
              "pnlValorOutrasEntidadesBB", "pnlIeTributoBB", "pnlDividaAtivaTributoBB",
              "pnlTipoServicoTributoBB"},
             {},
             {},
             {},
             {},
             {{"PAGAMENTO_FGTS", "1"}, {"FINALIDADE_DOC", "20"}},
             {{"FINALIDADE_DOC", "20"}}},
            {"16",
             {"TabTributoBB"},
             "TabTributoBB",
             {"pnlDataExercicioBB", "pnlValorOutrasEntidadesBB"},
             fav + QStringList{"pnlFGTSBB", "pnlTipoServicoTributoBB", "pnlParcelaTributoBB",
                               "pnlReceitaTributoBB", "pnlIeTributoBB", "pnlDividaAtivaTributoBB",
                               "ckPagFGTSBB"},
             {},
             {},
             {{"lblExercicioBB", "Exercício (DDMMAAAA)"}}},
            {"18",
             {"TabTributoBB"},
             nullptr,
             {"pnlReceitaTributoBB", "pnlValorOutrasEntidadesBB"},
             {"pnlIeTributoBB"},
             {},
             {},
             {{"lblExercicioBB", "Exercício (MMAAAA)"}}},
            {"21",
             {"TabTributoBB"},
             nullptr,
             {"pnlIeTributoBB", "pnlDataExercicioBB"},
             {"pnlValorOutrasEntidadesBB", "pnlParcelaTributoBB"},
             {},
             {},
             {{"lblExercicioBB", "Exercício (MMAAAA) / N° Parcela"}}},
            {"24",
             {"TabTributoBB"},
             nullptr,
             {"pnlParcelaTributoBB", "pnlValorOutrasEntidadesBB", "pnlIeTributoBB",
              "pnlDividaAtivaTributoBB"},
             {"pnlReceitaTributoBB"},
             {},
             {},
             {{"lblExercicioBB", "Exercício (MMAAAA)"}}},
        });
}

TEST_F(SubAbas, BancoReal) {
    insere({.chave = 1});
    const QStringList fav = {"pnlFavorecidoReal", "pnlDadosFavorecidoReal"};
    // Label and edit of the tax reference, expected to change together: enabled for 16, disabled
    // for 17 and still disabled for 18 and 19.
    const QStringList ref = {"lblReferenciaTributo", "dbeReferenciaTributo"};
    // Here the first type 11 case clears PAGAMENTO_FGTS, where the Banco do Brasil table stores
    // "0", so null must count as no FGTS payment: purpose "22" becomes "98". With "1" it remains
    // "22". For IPVA the order 27, 25 checks the instalment panel first hidden, then shown.
    tabela(356, "pgFormaLancReal",
           {
               {"01",
                {"TabCreditoCCReal"},
                "TabCreditoCCReal",
                fav,
                {"pnlDataExercicio", "pnlFGTSReal", "ckPagFGTSReal"},
                {"dbCcFornReal", "dbDigCcFornReal", "rgTipoServicoDupReal"},
                {"dbeCodBancoFornReal", "psqBancoReal1"}},
               {"10",
                {"TabCreditoCCReal"},
                nullptr,
                {},
                {},
                {"dbeCodBancoFornReal"},
                {"dbCcFornReal", "dbDigCcFornReal"}},
               {"43", {"TabCreditoCCReal"}, nullptr, fav, {}, {"dbCcFornReal"}},
               {"16",
                {"TabTributoReal"},
                "TabTributoReal",
                {"pnlDataExercicio", "pnlValorOutrasEntidadesReal", "pnlTipoServicoTributoReal"},
                fav + QStringList{"pnlFGTSReal", "pnlParcelaTributoReal", "pnlReceitaTributoReal",
                                  "pnlIeTributoReal", "pnlDividaAtivaTributoReal"},
                ref,
                {},
                {{"lblExercicio", "Exercício (\"DDMMAAAA\")"}}},
               {"17",
                {"TabTributoReal"},
                nullptr,
                {},
                {},
                {},
                ref,
                {{"lblExercicio", "Exercício (\"MMAAAA\")"}}},
               // 18 and 19 leave the reference as 17 left it; 19 keeps the label too.
               {"18",
                {"TabTributoReal"},
                nullptr,
                {"pnlReceitaTributoReal"},
                {},
                {},
                ref,
                {{"lblExercicio", "Exercício (\"DDMMAAAA\")"}}},
               {"19",
                {"TabTributoReal"},
                nullptr,
                {"pnlTipoServicoTributoReal"},
                {"pnlDataExercicio", "pnlParcelaTributoReal", "pnlReceitaTributoReal",
                 "pnlValorOutrasEntidadesReal", "pnlIeTributoReal", "pnlDividaAtivaTributoReal"},
                {},
                ref,
                {{"lblExercicio", "Exercício (\"DDMMAAAA\")"}}},
               {"22",
                {"TabTributoReal"},
                nullptr,
                {"pnlDataExercicio", "pnlParcelaTributoReal", "pnlIeTributoReal",
                 "pnlDividaAtivaTributoReal"},
                {"pnlReceitaTributoReal", "pnlValorOutrasEntidadesReal"},
                {},
                {},
                {{"lblExercicio", "Exercício (\"MMAAAA\")"}}},
               {"27", {"TabIpvaReal"}, "TabIpvaReal", {}, fav + QStringList{"pnlParcelaIpvaReal"}},
               {"25", {"TabIpvaReal"}, nullptr, {"pnlParcelaIpvaReal"}},
               {"31",
                {"TabDupBancariaReal"},
                "TabDupBancariaReal",
                fav,
                {},
                {},
                {"rgTipoServicoDupReal"}},
               {"11",
                {"TabDupBancariaReal"},
                "TabDupBancariaReal",
                {"pnlFavorecidoReal", "ckPagFGTSReal"},
                {"pnlDadosFavorecidoReal", "pnlFGTSReal"},
                {},
                {},
                {},
                {},
                {{"PAGAMENTO_FGTS", ""}, {"FINALIDADE_DOC", "22"}},
                {{"FINALIDADE_DOC", "98"}}},
               {"11",
                {"TabDupBancariaReal", "TabTributoReal"},
                "TabDupBancariaReal",
                {"pnlFGTSReal"},
                {"pnlDataExercicio", "pnlParcelaTributoReal", "pnlValorOutrasEntidadesReal",
                 "pnlTipoServicoTributoReal"},
                {},
                {},
                {},
                {},
                {{"PAGAMENTO_FGTS", "1"}, {"FINALIDADE_DOC", "22"}},
                {{"FINALIDADE_DOC", "22"}}},
           });
}

// The expected radio states overlap from one credit type to the next, so they are built by a small
// helper before the table instead of being written out in each case.
TEST_F(SubAbas, Unibanco) {
    insere({.chave = 1});
    const QStringList fav = {"pnlFavorecidoUnb", "pnlDadosFavorecidoUnb"};
    const QStringList ref = {"lblReferenciaTributoUnb", "dbeReferenciaTributoUnb"};
    // Shown for all three tax types 05, 06 and 07. The receipt, document type and search controls
    // differ between these types and are added per case.
    const QStringList tributo = {"pnlDataExercicioUnb", "pnlValorOutrasEntidadesUnb",
                                 "pnlTipoServicoTributoUnb", "pnlFavorecidoUnb"};
    // Hidden for all three tax types. The payee data panel is in this list while the payee panel
    // is in the one above: a tax payment keeps the first part of the payee and drops the second.
    const QStringList semTributo = {"pnlFGTSUnb", "pnlParcelaTributoUnb", "pnlIeTributoUnb",
                                    "pnlDividaAtivaTributoUnb", "pnlDadosFavorecidoUnb"};
    // Makes expectations for the six items of rgTipoServicoUnb in two blocks: a for items 0 to 3
    // and b for items 4 and 5. So servico(true, false) expects 0, 1, 2 and 3 enabled and 4 and 5
    // disabled.
    const auto servico = [](bool a, bool b) {
        std::vector<Item> v;
        for (int i = 0; i < 4; ++i) v.push_back({"rgTipoServicoUnb", i, a});
        for (int i = 4; i < 6; ++i) v.push_back({"rgTipoServicoUnb", i, b});
        return v;
    };
    // Types 01 and 02 expect the same service items and differ in item 2 of the clearing group,
    // which 01 enables and 02 disables.
    auto itens01 = servico(true, false);
    itens01.push_back({"rgCamaraCompensacaoUnb", 2, true});
    auto itens02 = servico(true, false);
    itens02.push_back({"rgCamaraCompensacaoUnb", 2, false});
    // Type 04 is the reverse of 01 and 02 in the service group: the first four items off, the last
    // two on.
    auto itens04 = servico(false, true);
    // The service items match those of type 04, with one more check that item 2 of the clearing
    // group is off.
    auto itensVazio = servico(false, true);
    itensVazio.push_back({"rgCamaraCompensacaoUnb", 2, false});
    // 05 shows the receipt panel and disables the reference; 06 and 07 hide the panel and enable
    // it again. 07 alone shows the document type and the search control, and its label asks for
    // AAAAMM where 05 and 06 ask for AAAAMMDD. The empty code follows 07, so the search control
    // has to disappear.
    tabela(409, "pgFormaLancUnb",
           {
               {"01",
                {"TabCreditoCCUnb"},
                "TabCreditoCCUnb",
                fav,
                {"pnlReceitaTributoUnb"},
                {},
                {},
                {},
                itens01},
               {"02", {"TabCreditoCCUnb"}, nullptr, {}, {}, {}, {}, {}, itens02},
               {"04", {"TabCreditoCCUnb"}, nullptr, {}, {}, {}, {}, {}, itens04},
               {"30",
                {"TabDupBancariaUnb"},
                "TabDupBancariaUnb",
                fav,
                {},
                {},
                {},
                {},
                servico(false, false)},
               {"05",
                {"TabTributoUnb"},
                "TabTributoUnb",
                tributo + QStringList{"pnlReceitaTributoUnb"},
                semTributo + QStringList{"pnlTipoDocumentoTribUnb", "psqCodPagGPSUnb"},
                {},
                ref,
                {{"lblExercicioUnb", "Exercício (AAAAMMDD)"}}},
               {"06",
                {"TabTributoUnb"},
                nullptr,
                tributo,
                semTributo + QStringList{"pnlReceitaTributoUnb", "pnlTipoDocumentoTribUnb"},
                ref,
                {},
                {{"lblExercicioUnb", "Exercício (AAAAMMDD)"}}},
               {"07",
                {"TabTributoUnb"},
                nullptr,
                tributo + QStringList{"pnlTipoDocumentoTribUnb", "psqCodPagGPSUnb"},
                semTributo + QStringList{"pnlReceitaTributoUnb"},
                ref,
                {},
                {{"lblExercicioUnb", "Exercício (AAAAMM)"}}},
               // An empty code changes no sub-tab and enables only the last two items.
               {"", {"TabTributoUnb"}, nullptr, {}, {"psqCodPagGPSUnb"}, {}, {}, {}, itensVazio},
           });
}

// Codes 071, 073 and 083 share the credit sub-tab, and the branch panel tells them apart: it is
// shown for 073 and hidden for 071 and 083. The slip type 081 stands between them, so 083 has to
// bring the credit sub-tab back.
TEST_F(SubAbas, Citibank) {
    insere({.chave = 1});
    const QStringList fav = {"pnlFavorecidoCtb", "pnlDadosFavorecidoCtb"};
    tabela(745, "pgFormaLancCtb",
           {
               {"071", {"TabCreditoCCCtb"}, "TabCreditoCCCtb", fav, {"pnlFilialCCCtb"}},
               {"073", {"TabCreditoCCCtb"}, "TabCreditoCCCtb", {"pnlFilialCCCtb"}},
               {"081", {"TabDupBancariaCtb"}, "TabDupBancariaCtb", fav, {"pnlFilialCCCtb"}},
               {"083", {"TabCreditoCCCtb"}, "TabCreditoCCCtb", {}, {"pnlFilialCCCtb"}},
               {"01", {"TabCreditoCCCtb"}},
           });
}

// The editor is reused: a later instruction of the payable starts from what the earlier one
// left where its rules say "unchanged" (a Pagfor 31 row after a 30 row offers both pages).
TEST_F(SubAbas, ALaterInstructionStartsFromTheEarliersState) {
    // The other tests change the code inside one open editor. This one opens and closes the editor
    // from the detail form for each instruction, so it checks what survives from one opening to
    // the next.
    insere({.chave = 1});
    executa("UPDATE zempo_fin.banco SET leiaute_pagfor = 'PAGFOR' WHERE codigo_banco = 237");
    // The returned keys are kept because abre finds each instruction by key; the two are then
    // opened in an order that differs from the order of insertion.
    const int dda = instrucao(1, 237, "30", 100);
    const int terceiro = instrucao(1, 237, "31", 200);
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.ReabreModalidades();
        // Opens one instruction and checks the sub-tabs offered. An ASSERT that fails inside the
        // lambda leaves the lambda only, so the later openings are still tried.
        const auto abre = [&](int chave, const QStringList& abas) {
            ASSERT_TRUE(d.Q_Titulo_Modalidade->locate("ID_TITULO_PAGAR_MODALIDADE", chave));
            // The checks sit in a handler that runs only if the form opens. Without this flag, a
            // click that opened nothing would pass without having checked anything.
            bool rodou = false;
            // Registered before the click because the editor opens modally: the handler has to be
            // in place to inspect the form and close it while the click is still being processed.
            modal.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form& f) {
                rodou = true;
                auto& e = static_cast<Editor&>(f);
                // No dispatch is called here, unlike in confere, so the sub-tabs seen are those
                // that opening the row produced by itself.
                EXPECT_EQ(abasVisiveis(e.PageControl2), abas) << chave;
                fecha(e);
            });
            d.SpeedButton2Click(d.SpeedButton2);
            EXPECT_TRUE(rodou);
        };
        // The 31 row is opened on both sides of the 30 row and must offer the same two pages each
        // time, while the 30 row in the middle offers its own page alone.
        abre(terceiro, {"TabSheet_terceiro", "TabDDA"});
        abre(dda, {"TabDDA"});
        abre(terceiro, {"TabSheet_terceiro", "TabDDA"});
    });
}

// An item past the table keeps whatever state it had.
TEST_F(SubAbas, ItemsPastTheTablesKeepTheirState) {
    // Index 8 is the highest that the Itau cases check in this group. Items 9 and 10 stand for
    // those that no rule mentions.
    insere({.chave = 1});
    existente(341, "01", [&](Editor& e) {
        auto* g = qobject_cast<ui::RadioGroup*>(e.controle("rgTipoServicoItau"));
        ASSERT_TRUE(g);
        // The two items get opposite states on purpose. A dispatch that enabled all items would
        // break the first and one that disabled all would break the second.
        g->setItemEnabled(9, false);
        g->setItemEnabled(10, true);
        // One credit, one tax and one PIX type, so the items are checked after three different
        // branches of the dispatch and not just after the credit type that owns the group.
        for (const char* c : {"06", "16", "45"}) {
            SCOPED_TRACE(c);
            e.MainTable->fieldByName("MODALIDADE_PAGAMENTO").setAsString(c);
            e.PageControl1Change(e.PageControl1);
            EXPECT_FALSE(g->itemEnabled(9));
            EXPECT_TRUE(g->itemEnabled(10));
        }
    });
}

// ---------------------------------------------------------------- new rows

TEST_F(SubAbas, DefaultsWrittenOnlyWhileInserting) {
    // The counterpart of the last two cases of BradescoPagfor, where an existing row keeps "01"
    // and "X" in these columns. On a new row the same types must write "05" and "C".
    insere({.chave = 1});
    executa("UPDATE zempo_fin.banco SET leiaute_pagfor = 'PAGFOR' WHERE codigo_banco = 237");
    const struct {
        const char* codigo;
        const char* coluna;
        const char* valor;
    } casos[] = {{"01", "TIPO_DOCUMENTO", "05"}, {"07", "CAMPO_LIVRE", "C"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        nova("237", [&](Editor& e) {
            // Checked first because these defaults are expected under the Pagfor layout; if the
            // layout were not loaded, the failure below would point at the wrong cause.
            EXPECT_EQ(e.leiaute_pagfor, "PAGFOR");
            // The column is emptied after the editor opens, so a value found there afterwards must
            // come from the dispatch call and not from the opening of the new row.
            e.MainTable->fieldByName(c.coluna).clear();
            e.MainTable->fieldByName("MODALIDADE_PAGAMENTO").setAsString(c.codigo);
            e.PageControl1Change(e.PageControl1);
            EXPECT_EQ(e.MainTable->fieldByName(c.coluna).asString(), c.valor);
        });
    }
}

// The Banco do Brasil entries: the code and defaults on an existing row and on a new one.
TEST_F(SubAbas, BancoDoBrasilEntries) {
    // Works on DefineModalidadeBB, which turns the description chosen in the selector into a code
    // and column values. The sub-tabs do not matter here, so the dispatch is not called.
    insere({.chave = 1});
    // Starting values for each run. None is empty, so a cleared column shows, and the purpose "77"
    // differs from the values "20", "30" and "98" that entries may write, so a kept purpose can be
    // told from a written one.
    const Colunas conta = {{"CODIGO_BANCO_FORNECEDOR", "237"},
                           {"BANCO_CREDITO", "BRADESCO"},
                           {"CODIGO_AGENCIA_FORNECEDOR", "123"},
                           {"DIGITO_AGENCIA_FORNECEDOR", "4"},
                           {"CONTA_CORRENTE_FORNECEDOR", "5678"},
                           {"DIGITO_CONTA_FORNECEDOR", "9"},
                           {"TIPO_CONTRIBUINTE", "2"},
                           {"ID_CONTRIBUINTE", "777"},
                           {"FINALIDADE_DOC", "77"},
                           {"CODIGO_PARAMETRO_PAG_INSS", "2100"},
                           {"ID_PARAMETRO_PAGAMENTO_INSS", "5"},
                           {"CODIGO_RECEITA_TRIBUTO", "1234"},
                           {"VALOR_RECEITA_BRUTA_ACUMULADA", "50"},
                           {"TIPO_PESSOA_FAVORECIDO", "J"}};
    const Colunas semInss = {{"CODIGO_PARAMETRO_PAG_INSS", ""},
                             {"ID_PARAMETRO_PAGAMENTO_INSS", ""}};
    // The entries that drop the tax contributor clear the type and the key together. Items 4 and 5
    // do not use this list: on an existing row they expect the contributor type "2" to remain.
    const Colunas semContribuinte = {{"TIPO_CONTRIBUINTE", ""}, {"ID_CONTRIBUINTE", ""}};
    struct Entrada {
        // Position of the entry in FormasLancamentoBB(), whose caption is used as the description,
        // so this table has to follow the order of that list.
        int item;
        const char* codigo;
        Colunas existente;  // besides the INSS pair, cleared always
        Colunas novo;       // on a new row (person type "F" and purpose "20" come first)
    };
    // Takes the first list by value and appends to that copy, so shared lists such as
    // semContribuinte stay unchanged. When both lists name the same column, both expectations are
    // kept and both are checked.
    const auto mais = [](Colunas a, const Colunas& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Most entries write less on an existing row. Items 6 to 15 keep purpose "77" there and write
    // "98" on a new row; item 11 also replaces receipt "1234" with "6106" and gross revenue "50"
    // with "0" only when new. Item 3 writes "30" in both, and item 0 sets the payee bank from
    // "237" to "1" in both.
    const std::vector<Entrada> entradas = {
        {0, "01",
         mais({{"CODIGO_BANCO_FORNECEDOR", "1"}, {"FINALIDADE_DOC", "77"}}, semContribuinte),
         mais({{"CODIGO_BANCO_FORNECEDOR", "1"}, {"FINALIDADE_DOC", "20"}}, semContribuinte)},
        {1,
         "02",
         mais({{"CONTA_CORRENTE_FORNECEDOR", ""},
               {"DIGITO_CONTA_FORNECEDOR", ""},
               {"CODIGO_AGENCIA_FORNECEDOR", "123"}},
              semContribuinte),
         {{"CONTA_CORRENTE_FORNECEDOR", ""}}},
        {2, "03", mais({{"CODIGO_BANCO_FORNECEDOR", "237"}}, semContribuinte), semContribuinte},
        {3, "04", mais({{"FINALIDADE_DOC", "30"}}, semContribuinte), {{"FINALIDADE_DOC", "30"}}},
        {4,
         "05",
         {{"FINALIDADE_DOC", "77"}, {"TIPO_CONTRIBUINTE", "2"}},
         {{"FINALIDADE_DOC", "20"}}},
        {5,
         "10",
         {{"CODIGO_BANCO_FORNECEDOR", ""},
          {"BANCO_CREDITO", ""},
          {"CODIGO_AGENCIA_FORNECEDOR", ""},
          {"DIGITO_AGENCIA_FORNECEDOR", ""},
          {"CONTA_CORRENTE_FORNECEDOR", ""},
          {"DIGITO_CONTA_FORNECEDOR", ""},
          {"TIPO_CONTRIBUINTE", "2"}},
         {{"CODIGO_BANCO_FORNECEDOR", ""}}},
        {6, "30", {{"FINALIDADE_DOC", "77"}}, {{"FINALIDADE_DOC", "98"}}},
        {7, "31", {{"FINALIDADE_DOC", "77"}}, {{"FINALIDADE_DOC", "98"}}},
        {8, "11", {{"FINALIDADE_DOC", "77"}}, {{"FINALIDADE_DOC", "98"}}},
        {9, "16", {{"FINALIDADE_DOC", "77"}}, {{"FINALIDADE_DOC", "98"}}},
        {10, "17", {{"FINALIDADE_DOC", "77"}}, {{"FINALIDADE_DOC", "98"}}},
        {11,
         "18",
         {{"FINALIDADE_DOC", "77"},
          {"CODIGO_RECEITA_TRIBUTO", "1234"},
          {"VALOR_RECEITA_BRUTA_ACUMULADA", "50"}},
         {{"FINALIDADE_DOC", "98"},
          {"CODIGO_RECEITA_TRIBUTO", "6106"},
          {"VALOR_RECEITA_BRUTA_ACUMULADA", "0"}}},
        {12, "21", {{"FINALIDADE_DOC", "77"}}, {{"FINALIDADE_DOC", "98"}}},
        {13, "22", {{"FINALIDADE_DOC", "77"}}, {{"FINALIDADE_DOC", "98"}}},
        {14, "23", {{"FINALIDADE_DOC", "77"}}, {{"FINALIDADE_DOC", "98"}}},
        {15, "24", {{"FINALIDADE_DOC", "77"}}, {{"FINALIDADE_DOC", "98"}}},
    };
    // An entry added to the selector without a row here stops the test, so a new payment type
    // cannot go unchecked. It also keeps the index used below within the list.
    ASSERT_EQ(FormasLancamentoBB().size(), entradas.size());
    // One run for one entry. The same function serves both kinds of row; novo chooses the
    // expectations and must agree with how the editor was opened.
    const auto roda = [&](Editor& e, const Entrada& en, bool novo) {
        SCOPED_TRACE(std::string(novo ? "new row, item " : "existing row, item ") +
                     std::to_string(en.item));
        db::Query& q = *e.MainTable;
        // The row is filled again for each entry, so no entry sees what the one before it wrote.
        // This is the opposite of tabela, where the carried state is part of the check.
        poe(q, conta);
        // "99" is not the code of any entry here, so the expected code can be there only if
        // DefineModalidadeBB wrote it.
        q.fieldByName("MODALIDADE_PAGAMENTO").setAsString("99");
        // The entry is selected by its text alone. The caption is taken from the list itself, so
        // rewording an entry does not break this test.
        q.fieldByName("DESCRICAO_MODALIDADE")
            .setAsString(FormasLancamentoBB()[size_t(en.item)].legenda);
        e.DefineModalidadeBB();
        EXPECT_EQ(q.fieldByName("MODALIDADE_PAGAMENTO").asString(), en.codigo);
        // The INSS pair is added to the expectations of both kinds of row, which is why the
        // entries above do not list it.
        for (const auto& [col, v] : mais(semInss, novo ? en.novo : en.existente))
            EXPECT_EQ(q.fieldByName(col).asString(), v) << col;
        // The starting value is "J". A new row is set to "F" whatever the entry, and an existing
        // row keeps what it had.
        EXPECT_EQ(q.fieldByName("TIPO_PESSOA_FAVORECIDO").asString(), novo ? "F" : "J");
    };
    // Opened once for all sixteen entries; the row keeps its existing status between runs because
    // nothing here posts or inserts.
    existente(1, "01", [&](Editor& e) {
        for (const Entrada& en : entradas) roda(e, en, false);
        // A description that matches no entry: only the INSS pair is cleared.
        db::Query& q = *e.MainTable;
        poe(q, conta);
        q.fieldByName("MODALIDADE_PAGAMENTO").setAsString("99");
        // Close to a real selector text but not equal to one, so it shows that an unmatched
        // description leaves the code "99" and the purpose "77" as they were.
        q.fieldByName("DESCRICAO_MODALIDADE").setAsString("Crédito em conta corrente");
        e.DefineModalidadeBB();
        EXPECT_EQ(q.fieldByName("MODALIDADE_PAGAMENTO").asString(), "99");
        // Tested with isNull and not as text, because the column must really be null; reading it
        // as text in the loop above cannot tell null from empty text.
        EXPECT_TRUE(q.fieldByName("CODIGO_PARAMETRO_PAG_INSS").isNull());
        EXPECT_EQ(q.fieldByName("FINALIDADE_DOC").asString(), "77");
    });
    nova("1", [&](Editor& e) {
        for (const Entrada& en : entradas) roda(e, en, true);
        // No description: the INSS pair cleared and a new row's defaults written, nothing more.
        db::Query& q = *e.MainTable;
        poe(q, conta);
        q.fieldByName("MODALIDADE_PAGAMENTO").setAsString("99");
        q.fieldByName("DESCRICAO_MODALIDADE").clear();
        e.DefineModalidadeBB();
        EXPECT_EQ(q.fieldByName("MODALIDADE_PAGAMENTO").asString(), "99");
        // "20" is the purpose a new row gets before any entry applies. The entries that expect
        // "98" or "30" replace it afterwards, so the general defaults have to be written first.
        EXPECT_EQ(q.fieldByName("FINALIDADE_DOC").asString(), "20");
        EXPECT_EQ(q.fieldByName("TIPO_PESSOA_FAVORECIDO").asString(), "F");
        // The payee bank remains as filled, which shows that the new-row defaults do not reach
        // into the payee's account data.
        EXPECT_EQ(q.fieldByName("CODIGO_BANCO_FORNECEDOR").asString(), "237");
    });
    // Other banks are left alone.
    existente(341, "01", [&](Editor& e) {
        db::Query& q = *e.MainTable;
        poe(q, conta);
        // Entry 5 is used because at Banco do Brasil it clears the payee bank and the whole
        // account. If the bank were not tested first, the damage to this Itaú row would show at
        // once.
        q.fieldByName("DESCRICAO_MODALIDADE").setAsString(FormasLancamentoBB()[5].legenda);
        e.DefineModalidadeBB();
        EXPECT_EQ(q.fieldByName("MODALIDADE_PAGAMENTO").asString(), "01");
        EXPECT_EQ(q.fieldByName("CODIGO_BANCO_FORNECEDOR").asString(), "237");
        // The INSS code survives too, so for another bank the method stops before the clearing
        // that it does at Banco do Brasil even without a matching entry.
        EXPECT_EQ(q.fieldByName("CODIGO_PARAMETRO_PAG_INSS").asString(), "2100");
    });
}

// A new tax row gets the tax page, its panels and label, and the DARF Simples defaults; the
// hidden payee panels leave it without a payee.
TEST_F(SubAbas, ANewDarfSimplesRowAtBancoDoBrasil) {
    insere({.chave = 1});
    nova("1", [&](Editor& e) {
        db::Query& q = *e.MainTable;
        q.fieldByName("DESCRICAO_MODALIDADE").setAsString("Tributo - DARF Simples");
        // The order matters: this call turns the description into code "18", and the dispatch on
        // the next line chooses the page from that code. In the other order the page would be
        // chosen from the code the row had before.
        e.DefineModalidadeBB();
        e.PageControl1Change(e.PageControl1);
        EXPECT_EQ(q.fieldByName("MODALIDADE_PAGAMENTO").asString(), "18");
        EXPECT_EQ(q.fieldByName("FINALIDADE_DOC").asString(), "98");
        EXPECT_EQ(q.fieldByName("CODIGO_RECEITA_TRIBUTO").asString(), "6106");
        EXPECT_EQ(q.fieldByName("VALOR_RECEITA_BRUTA_ACUMULADA").asString(), "0");
        auto* pc = static_cast<ui::PageControl*>(e.controle("pgFormaLancBB"));
        // Compared as a complete list, so a credit or slip page left visible beside the tax page
        // would fail the test.
        EXPECT_EQ(abasVisiveis(pc), QStringList{"TabTributoBB"});
        for (const char* p :
             {"pnlDataExercicioBB", "pnlReceitaTributoBB", "pnlValorOutrasEntidadesBB"})
            EXPECT_TRUE(e.Mostrado(p)) << p;
        EXPECT_EQ(ui::asControl(e.controle("lblExercicioBB"))->caption(), tx("Exercício (MMAAAA)"));
        // The editor was opened without any payee being entered, and neither of the two calls may
        // fill one in.
        EXPECT_TRUE(q.fieldByName("RAZAO_SOCIAL_FAVORECIDO").isNull());
        EXPECT_TRUE(q.fieldByName("CNPJ_CPF_FAVORECIDO").isNull());
    });
}

// Opening an existing "OP à disposição" row runs its entry again: the payee account goes and
// the payee bank edit is disabled.
TEST_F(SubAbas, OpeningABancoDoBrasilRowRunsItsEntryAgain) {
    insere({.chave = 1});
    // With the table emptied first, the instruction created next is the only one, so the click
    // below needs no locate to reach it.
    executa("DELETE FROM zempo_fin.titulo_pagar_modalidade");
    const int k = instrucao(1, 1, "10", 100);
    // Fills just the columns that the entry is expected to clear, straight in the database, so the
    // editor meets them as stored values. The description has to be the exact selector text,
    // because that is how the entry is found.
    executa(
        "UPDATE zempo_fin.titulo_pagar_modalidade SET descricao_modalidade = :d, "
        "codigo_banco_fornecedor = 1, codigo_agencia_fornecedor = 295, "
        "conta_corrente_fornecedor = 12345, id_parametro_pagamento_inss = 5 WHERE "
        "id_titulo_pagar_modalidade = :k",
        {{"d", "OP à disposição"}, {"k", k}});
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.ReabreModalidades();
        // The checks run as soon as the form is open, with no call to DefineModalidadeBB or to the
        // dispatch here, so what they see was done by the opening itself.
        modal.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form& f) {
            auto& e = static_cast<Editor&>(f);
            db::Query& q = *e.MainTable;
            for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR",
                                  "CONTA_CORRENTE_FORNECEDOR", "ID_PARAMETRO_PAGAMENTO_INSS"})
                EXPECT_TRUE(q.fieldByName(c).isNull()) << c;
            // Clearing the account is not enough: the edits have to be locked too, so that no
            // payee bank or account can be typed in for this type of payment.
            EXPECT_FALSE(e.controle("dbeCodBancoForn")->isEnabled());
            EXPECT_FALSE(e.controle("dbCcFornBB")->isEnabled());
            fecha(e);
        });
        d.SpeedButton2Click(d.SpeedButton2);
    });
}

// The person-type choices come back to the normal face whenever their bank's tab or a credit
// page is shown, whatever face a rule left them in.
TEST_F(SubAbas, ShowingABankTabOrACreditPageSetsTheChoicesFaceBack) {
    insere({.chave = 1});
    // Puts a group in a face that differs from normal in both weight and slant, so a rule that set
    // back only one of the two would still fail.
    const auto realca = [](QWidget* w) {
        ASSERT_TRUE(w);
        QFont f = w->font();
        f.setBold(true);
        f.setItalic(true);
        w->setFont(f);
    };
    // A missing widget gives false, so a wrong control name fails the expectation instead of
    // crashing or passing.
    const auto normal = [](QWidget* w) { return w && !w->font().bold() && !w->font().italic(); };
    // A credit page shown again after the slip page of the same bank.
    for (const auto& [banco, grupo] :
         {std::pair{1, "rgTipoPessoaBB"}, std::pair{356, "rgTipoPessoaReal"}}) {
        SCOPED_TRACE(grupo);
        existente(banco, "11", [&](Editor& e) {
            realca(e.controle(grupo));
            // The other bank's group is marked as well: showing the credit page of one of these
            // two banks must set both groups back.
            realca(e.controle(banco == 1 ? "rgTipoPessoaReal" : "rgTipoPessoaBB"));
            // The row was opened with 11, whose page is a slip page at both banks, so changing to
            // 01 makes the credit page appear anew.
            e.MainTable->fieldByName("MODALIDADE_PAGAMENTO").setAsString("01");
            e.PageControl1Change(e.PageControl1);
            EXPECT_TRUE(normal(e.controle("rgTipoPessoaBB")));
            EXPECT_TRUE(normal(e.controle("rgTipoPessoaReal")));
        });
    }
    // The bank's tab shown when the clerk types its code in the header.
    for (const auto& [antes, depois, grupo] :
         {std::tuple{341, "1", "rgTipoPessoaBB"}, std::tuple{341, "356", "rgTipoPessoaReal"}}) {
        SCOPED_TRACE(grupo);
        // Starts at Itaú, so the tab of the other bank is not on show yet and has to be brought up
        // by the code typed below.
        existente(antes, "30", [&](Editor& e) {
            realca(e.controle(grupo));
            // The bank is typed through the real edit and confirmed with Return instead of being
            // set on the field, so the header's own handling of a changed bank is what shows the
            // tab.
            EXPECT_TRUE(test::typeInto(e.DBEdit2, depois));
            test::pressKey(Qt::Key_Return);
            EXPECT_TRUE(normal(e.controle(grupo)));
        });
    }
}

// ---------------------------------------------------------------- screenshots

TEST_F(SubAbas, Screenshots) {
    // This test makes no comparison of its own. It saves pictures for a person to look at, and
    // fails only if opening a row or taking a picture fails.
    insere({.chave = 1});
    // nome becomes part of the picture's name, so it has to be different for each line, or one
    // picture could take the place of another.
    const struct {
        int banco;
        const char* codigo;
        const char* nome;
    } casos[] = {
        {341, "01", "Itau_Credito"},      {341, "30", "Itau_Boleto"},
        {341, "16", "Itau_Tributo"},      {341, "45", "Itau_Pix"},
        {237, "45", "Bradesco240_Pix"},   {237, "22", "Bradesco240_Tributo"},
        {1, "01", "BB_Credito"},          {1, "11", "BB_Boleto"},
        {33, "16", "Santander_Tributo"},  {33, "01", "Santander_Credito"},
        {356, "22", "Real_Tributo"},      {409, "07", "Unibanco_Tributo"},
        {745, "073", "Citibank_Credito"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each picture goes through its own call of existente, unlike the tables, which keep one
        // editor open for all the types of a bank.
        existente(c.banco, c.codigo, [&](Editor& e) { foto(e, QString("SubAba_") + c.nome); });
    }
}

}  // namespace
}  // namespace zempo::modalidade_test
