// The bank-slip pages of the instruction editor: their controls (code edit, layout radio, clear
// button, bar-code type with its search and description, the field grid), the cut of a slip's
// code into the row by the layout of its bar-code type (zempo_fin.v_config_boleto), the field
// grid built from the row and copied back into it, and the bar-code type lookup.
#include "payment_instructions/ModalidadeCodigoBarras.h"

#include <QRect>
#include <QScopedValueRollback>
#include <algorithm>

#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "forms/base/ControlGrid.h"
#include "forms/base/DetailGrid5.h"
#include "forms/base/PesquisaGlobal.h"
#include "payment_instructions/LayoutBoleto.h"
#include "payment_instructions/ModalidadeRegrasBancos.h"
#include "payment_instructions/TituloPagarDetalheModalidade.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo::codbar {

// The table is a function-local static, built at the first call and never changed, so the row
// pointers that boletoDoBanco and boletoPor hand out stay valid for the rest of the run. Bank 237
// has two rows, told apart by their layout: the Pagfor page and the CNAB 240 page. A second row
// for another bank would need a layout of its own too, because boletoDoBanco stops at the first
// row that fits.
const std::vector<PaginaBoleto>& paginasBoleto() {
    using L = Leiaute;
    using R = RadioBoleto;
    using F = F3Tipo;
    // The values are matched to the struct's fields by position. Most neighbours are plain
    // strings, so two swapped names would still compile and the lookups by name would then miss
    // their controls. A null name means that the page has no such control; the CNAB 240 page of
    // bank 237, for instance, has no caption to rename.
    static const std::vector<PaginaBoleto> t = {
        {237,
         L::Pagfor,
         "TabSheet_terceiro",
         "ed_Codigo_Barra",
         "rg_Linha_Barra",
         "lb_Linha_Barra",
         "31",
         false,
         nullptr,
         "SpeedButton1",
         false,
         false,
         R::Pagfor,
         "dbeCampoBoletoBrd",
         "dbtTipoCodBar",
         "psqTipoCodBar",
         "lblTipoCodBar",
         "edBanco",
         1,
         F::BotaoHabilitado},
        {399,
         L::Qualquer,
         "TabSheet2",
         "edtCodBarHSBC",
         "rgTipoLayoutHSBC",
         "Label20",
         "31",
         false,
         nullptr,
         "SpeedButton12",
         false,
         false,
         R::Comum,
         "dbeCampoBoletoHSBC",
         "dbtTipoCodBarHSBC",
         "psqTipoCodBarHSBC",
         "lblTipoCodBarHSBC",
         "DBEdit13",
         1,
         F::BotaoHabilitado},
        {1,
         L::Qualquer,
         "TabDupBancariaBB",
         "edtCodBarBB",
         "rgTipoLayoutBB",
         "lblCodBarBB",
         "30, 31",
         false,
         nullptr,
         "btnApagaCodBarBB",
         false,
         false,
         R::Comum,
         "dbeCampoBoletoBB",
         "dbtTipoCodBarBB",
         "psqTipoCodBarBB",
         "lblTipoCodBarBB",
         "dbtCodBancoFornBB",
         1,
         F::EditHabilitado},
        {356,
         L::Qualquer,
         "TabDupBancariaReal",
         "edtCodBarReal",
         "rgTipoLayoutReal",
         "lblCodBarReal",
         "30, 31",
         false,
         nullptr,
         "SpeedButton16",
         false,
         false,
         R::Comum,
         "dbeCampoBoletoReal",
         "dbtTipoCodBarReal",
         "psqTipoCodBarReal",
         "lblTipoCodBarReal",
         "dbtCodBancoFornReal",
         1,
         F::BotaoHabilitado},
        {409,
         L::Qualquer,
         "TabDupBancariaUnb",
         "edtCodBarUnb",
         "rgTipoLayoutUnb",
         "lblCodBarUnb",
         "30, 31",
         false,
         nullptr,
         "SpeedButton18",
         false,
         false,
         R::Comum,
         "dbeCampoBoletoUnb",
         "dbtTipoCodBarUnb",
         "psqTipoCodBarUnb",
         "lblTipoCodBarUnb",
         "dbtCodBancoFornUnb",
         1,
         F::BotaoHabilitado},
        {745,
         L::Qualquer,
         "TabDupBancariaCtb",
         "edtCodBarCtb",
         "rgTipoLayoutCtb",
         "lblCodBarCtb",
         "081",
         false,
         nullptr,
         "SpeedButton20",
         true,
         false,
         R::Comum,
         "dbeCampoBoletouCtb",
         "dbtTipoCodBarCtb",
         "psqTipoCodBarCtb",
         "lblTipoCodBarCtb",
         "dbtCodBancoFornCtb",
         1,
         F::BotaoHabilitado},
        {341,
         L::Qualquer,
         "TabDupBancariaItau",
         "edtCodBarItau",
         "rgTipoLayoutItau",
         "lblCodBarItau",
         "13, 19, 28, 30, 31",
         false,
         nullptr,
         "SpeedButton22",
         false,
         false,
         R::Comum,
         "dbeCampoBoletoItau",
         "dbtTipoCodBarItau",
         "psqTipoCodBarItau",
         "lblTipoCodBarItau",
         "dbtCodBancoFornItau",
         1,
         F::BotaoHabilitado},
        {33,
         L::Qualquer,
         "TabDupBancariaSantander",
         "edtCodBarSantander",
         "rgTipoLayoutSantander",
         "lblCodBarSantander",
         "11, 30, 31",
         false,
         nullptr,
         "SpeedButton23",
         false,
         true,
         R::Comum,
         "dbeCampoBoletoSantander",
         "dbtTipoCodBarSantander",
         "psqTipoCodBarSantander",
         "lblTipoCodBarSantander",
         "dbtCodBancoFornSantander",
         1,
         F::BotaoHabilitado},
        {237,
         L::Cnab240,
         "TabDupBancariaBradesco",
         "edtCodBarBradesco",
         "rgTipoLayoutBradesco",
         nullptr,
         "19, 30, 31",
         false,
         nullptr,
         "SpeedButton26",
         false,
         false,
         R::Cnab240,
         "DBEdit157",
         "dbtTipoCodBarBradesco",
         "psqTipoCodBarbradesco",
         "lblTipoCodBarBradesco",
         "dbtCodBancoFornBradesco",
         1,
         F::BotaoHabilitado},
        {756,
         L::Qualquer,
         "TbSDupBancariaSicoob",
         "EdtCodBarraSicoob",
         "RdGTipoLayoutSicoob",
         "Label296",
         "30, 31",
         true,
         "DBEdtCodBancoFornSicoob",
         "SpBCodigoBarraSicoob",
         false,
         false,
         R::Comum,
         "DBEdit184",
         "DBEdTipoCodBarSicoob",
         "SpBTipoCodigoBarraSicoob",
         "LblTipoCodigoBarraSicoob",
         "DBEdtCodBancoFornSicoob",
         2,
         F::Nenhum},
        {41,
         L::Qualquer,
         "tabBanrisulTT",
         "edtBanrisulCodBarraTT",
         "rgpBanrisulTipoLayout",
         "lblBanrisulCodBarras",
         "30, 31",
         true,
         "edtBanrisulBancoFornecedorTT",
         "btnBanrisulCodBarraLimpa",
         false,
         false,
         R::Comum,
         "edtBanrisulCampoCodBarraTT",
         "edtBanrisulTipoCodBarraTT",
         "btnBanrisulTipoCodigoBarra",
         "LblTipoCodigoBarraBanrisul",
         "edtBanrisulBancoFornecedorTT",
         2,
         F::BotaoVisivel},
        {422,
         L::Qualquer,
         "tabSafraTitulo",
         "edtSafraCodBarraTT",
         "rgpSafraTipoLayout",
         "lblSafraCodBarras",
         "CAB, COB",
         true,
         "edtSafraBancoFornecedorTT",
         "btnSafraCodBarraLimpa",
         false,
         false,
         R::Comum,
         "edtSafraCampoCodBarraTT",
         "edtSafraTipoCodBarraTT",
         "btnSafraTipoCodigoBarra",
         "LblTipoCodigoBarraSafra",
         "edtSafraBancoFornecedorTT",
         2,
         F::BotaoVisivel},
        {637,
         L::Qualquer,
         "tabSofisaTT",
         "edtSofisaCodBarraTT",
         "rgpSofisaTipoLayout",
         "lblSofisaCodBarras",
         "30, 31",
         true,
         "edtSofisaBancoFornecedorTT",
         "btnSofisaCodBarraLimpa",
         false,
         false,
         R::Comum,
         "edtSofisaCampoCodBarraTT",
         "edtSofisaTipoCodBarraTT",
         "btnSofisaTipoCodigoBarra",
         "LblTipoCodigoBarraSofisa",
         "edtSofisaBancoFornecedorTT",
         2,
         F::BotaoVisivel},
    };
    return t;
}

// Works like paginasBoleto for the pages of bills and taxes with a bar code: built once, with rows
// that stay at a fixed address. The bank alone identifies a row here, so a bank may appear once.
const std::vector<PaginaContas>& paginasContas() {
    using F = FocoBloco;
    // Positions matter here as well. The four names in inner braces are the blocks of the typed
    // line from left to right, and blocoDe returns their index, so their order is the order of the
    // digits. The last name is null on pages without a button that clears the typed line.
    static const std::vector<PaginaContas> t = {
        {33,
         "TabContasTributosComCodigoBarrasSantander",
         "edtCodBarraSantanderCtaTriComCodigoBarra",
         {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
          "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"},
         "edtDataVencimentoSantanderCtaTriComCodigoBarra",
         "edtDataPagamentoSantanderCtaTriComCodigoBarra",
         "edtValorSantanderCtaTriComCodigoBarra",
         "rgTipoLayoutSantanderCtaTriComCodigoBarra",
         true,
         F::BlocoDeixado,
         F::BlocoDeixado,
         nullptr},
        {237,
         "TabContasTributosComCodigoBarras",
         "edtCodBarraBradescoCtaTriComCodigoBarra",
         {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
          "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
         "edtDataVencimentoCtaTriComCodigoBarra",
         "edtDataPagamentoCtaTriComCodigoBarra",
         "edtValorCtaTriComCodigoBarra",
         "rgTipoLayoutBradescoCtaTriComCodigoBarra",
         false,
         F::BlocoDeixado,
         F::BlocoDeixado,
         nullptr},
        {756,
         "TbSContasTributosComCodigoBarrasSicoob",
         "EdtCodBarraSicoobCtaTriComCodigoBarra",
         {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
          "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra"},
         "EdtDataVencimentoSicoobCtaTriComCodigoBarra",
         "EdtDataPagamentoSicoobCtaTriComCodigoBarra",
         "edtValorSicoobCtaTriComCodigoBarra",
         "RdGTipoLayoutTributosSicoob",
         false,
         F::BlocoDeixado,
         F::BlocoDeixado,
         nullptr},
        {637,
         "tabSofisaContasTributosComCodigoBarras",
         "EdtCodBarraSofisaCtaTriComCodigoBarra",
         {"EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra",
          "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra"},
         "EdtDataVencimentoSofisaCtaTriComCodigoBarra",
         "EdtDataPagamentoSofisaCtaTriComCodigoBarra",
         "edtValorSofisaCtaTriComCodigoBarra",
         "RdGTipoLayoutTributosSofisa",
         false,
         F::CodigoDaPagina,
         F::Bloco1,
         "btnSofisaCodBrrasLimpaLinhaDigitavel"},
        {41,
         "tabBanrisulContasTributosComCodigoBarras",
         "EdtCodBarraBanrisulCtaTriComCodigoBarra",
         {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
          "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra"},
         "edtDataVencimentoBanrisulCtaTriComCodigoBarra",
         "edtDataPagamentoBanrisulCtaTriComCodigoBarra",
         "edtValorBanrisulCtaTriComCodigoBarra",
         "RdGTipoLayoutTributosBanrisul",
         false,
         F::CodigoDaPagina,
         F::Bloco1,
         "btnBanrisulCodBrrasLimpaLinhaDigitavel"},
    };
    return t;
}

// Returns the first row of the bank that fits the layout, or null for a bank without a slip page.
// For bank 237, "CNAB 240" skips the Pagfor row and reaches the second one, while any other text,
// an empty one included, gives the Pagfor row. The other banks ignore the layout text.
const PaginaBoleto* boletoDoBanco(double banco, const std::string& leiaute) {
    // The comparison is exact: a different spacing or case counts as not being CNAB 240.
    const bool cnab = leiaute == "CNAB 240";
    for (const PaginaBoleto& p : paginasBoleto()) {
        if (p.banco != banco) continue;
        if (p.leiaute == Leiaute::Pagfor && cnab) continue;
        if (p.leiaute == Leiaute::Cnab240 && !cnab) continue;
        return &p;
    }
    return nullptr;
}

// Finds the page that a control belongs to by the control's object name. The member pointer says
// which column of the table to compare, so one function serves the handlers of the type edit and
// of the search button. Null comes back for a null object, an unnamed one or a name that is not in
// that column.
const PaginaBoleto* boletoPor(const QObject* o, const char* PaginaBoleto::*parte) {
    const QString n = o ? o->objectName() : QString();
    // Without this test an unnamed control would be compared with the table as if its empty name
    // meant something.
    if (n.isEmpty()) return nullptr;
    for (const PaginaBoleto& p : paginasBoleto())
        if (p.*parte && n == texto(p.*parte)) return &p;
    return nullptr;
}

const PaginaContas* contasDoBanco(double banco) {
    for (const PaginaContas& p : paginasContas())
        if (p.banco == banco) return &p;
    return nullptr;
}

// Accepts the page's code edit, its layout radio, its clear button or one of its four blocks, so
// handlers shared by these controls can all find their row from the sender.
const PaginaContas* contasPor(const QObject* o) {
    const QString n = o ? o->objectName() : QString();
    if (n.isEmpty()) return nullptr;
    for (const PaginaContas& p : paginasContas()) {
        if (n == texto(p.edit) || n == texto(p.radio) || (p.limpaLinha && n == texto(p.limpaLinha)))
            return &p;
        // The blocks go through blocoDe so that the rule for recognising a block is kept in one
        // place.
        if (blocoDe(p, o) >= 0) return &p;
    }
    return nullptr;
}

// Gives the position of the block in the typed line, 0 to 3, or -1 when the object is not a block
// of this page. A null object is treated as one without a name.
int blocoDe(const PaginaContas& p, const QObject* o) {
    const QString n = o ? o->objectName() : QString();
    for (int i = 0; i < 4; ++i)
        if (n == texto(p.blocos[i])) return i;
    return -1;
}

// Tells whether the modality is among the codes of the page. Rows with the dentro flag leave the
// decision to ModalidadeNoGrupo; the others compare whole items of the list, so that in "13, 19,
// 28, 30, 31" the modality "30" is found and "3" is not.
bool codigoConferido(const PaginaBoleto& p, const std::string& modalidade) {
    if (p.dentro) return ModalidadeNoGrupo(p.codigos, modalidade);
    const std::string lista = p.codigos;
    size_t i = 0;
    // Items must be separated by exactly a comma and one blank. For "30, 31" the first pass
    // compares positions 0 to 1, the next starts at 4 and compares "31", and i then becomes 8,
    // past the length of 6, which ends the loop.
    while (i <= lista.size()) {
        size_t fim = lista.find(", ", i);
        if (fim == std::string::npos) fim = lista.size();
        // An empty modality is refused explicitly, since it would otherwise equal the empty item
        // that an empty list yields.
        if (lista.compare(i, fim - i, modalidade) == 0 && !modalidade.empty()) return true;
        i = fim + 2;
    }
    return false;
}

}  // namespace zempo::codbar

namespace zempo {

using codbar::PaginaBoleto;
using codbar::PaginaContas;
using codbar::texto;
using db::Value;

namespace codbar {
namespace {

// The control of that name on the page, renamed from the generic name the page layout gave it
// when it is not there yet.
QWidget* nomeia(QWidget* raiz, const QString& antigo, const char* novo) {
    if (QWidget* w = raiz->findChild<QWidget*>(texto(novo))) return w;
    QWidget* w = raiz->findChild<QWidget*>(antigo);
    if (w) w->setObjectName(texto(novo));
    return w;
}

// With a positive width the label keeps a fixed size of that width by 18, so a caption set later
// cannot stretch it over its neighbours. A width of 0 leaves the label to size itself to its text.
ui::Label* rotuloFixo(QWidget* pai, const char* nome, const char* legenda, int x, int y, int w) {
    auto* l = construcao::rotulo(pai, nome, texto(legenda), x, y);
    if (w > 0) {
        l->setAutoSize(false);
        l->resize(w, 18);
    }
    return l;
}

// Whether a control of the page lies in the band (in the page's left part).
bool ocupado(QWidget* pg, const QRect& faixa, const QWidget* exceto) {
    // Looking at direct children alone keeps the geometries comparable: they are all in the page's
    // own coordinates, as the band is. Controls nested in a group are covered by the group's
    // rectangle.
    for (QWidget* w : pg->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != exceto && !w->isHidden() && w->geometry().intersects(faixa)) return true;
    return false;
}

}  // namespace
}  // namespace codbar

// Completes the pages in two passes, first the slip pages and then the bills and taxes pages.
// Controls are looked up by their final name and created or renamed when missing, and the handlers
// are attached afterwards. The grid's query and data source come first because the grids built in
// the first pass are bound to them. A page that is not on the form is skipped.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaCodigoBarras() {
    using namespace codbar;
    // The field grid: one row per caption and column of the layout, edited in the grid only;
    // its update object has no statements, so the grid itself never writes anything.
    m_grid = std::make_unique<db::Query>(nullptr, "Q_Grid");
    m_updGrid = std::make_unique<db::UpdateSql>("Upd_Grid");
    m_grid->setCachedUpdates(true);
    m_grid->setUpdateObject(m_updGrid.get());
    m_dsGrid = std::make_unique<db::DataSource>(m_grid.get(), "DS_Grid");
    // Q_Grid and DS_Grid are plain pointers to objects owned by the unique_ptr members, so they
    // must not be deleted and are valid as long as those members are.
    Q_Grid = m_grid.get();
    DS_Grid = m_dsGrid.get();
    // The set of rows is decided by MontaGridCamposBoleto, so an insert started from the grid is
    // aborted without a message.
    Q_Grid->beforeInsert = [](db::Query&) { db::silentAbort(); };
    // A grid edit reaches the row when the grid's current row is about to change or has changed.
    Q_Grid->beforeScroll = [this](db::Query&) {
        // The flag is up while MontaGridCamposBoleto rebuilds the grid and while
        // SetaValorCampoBoleto walks through it. Without this test the cursor moves made by that
        // code would start copies of their own, in the middle of a rebuild or once more for a row
        // already copied.
        if (!m_montandoGrid) SetaValorCampoBoleto(false);
    };
    Q_Grid->afterScroll = [this](db::Query&) {
        if (!m_montandoGrid) SetaValorCampoBoleto(false);
    };

    // The banks with database lists: the payee bank's name beside its edit.
    for (const char* n :
         {"LblBancoFornBanrisul", "LblBancoFornSafra", "LblBancoFornSofisa", "LblBancoFornSicoob"})
        if (QWidget* w = controle(texto(n))) w->move(214, 55);
    for (const PaginaBoleto& p : paginasBoleto()) {
        QWidget* pg = controle(texto(p.pagina));
        if (!pg) continue;
        const QString s = texto(p.pagina);
        auto* edit = qobject_cast<ui::Edit*>(controle(texto(p.edit)));
        if (edit) {
            // The longer form of a slip's code, the typed line, has 47 digits; the bar code itself
            // has 44 and fits too.
            edit->setMaxLength(47);
            edit->onExit = [this](QObject* o) { CodBarBoletoExit(o); };
            edit->onKeyDown = [this](QObject* o, int& k, ui::ShiftState) {
                CodBarBoletoKeyDown(o, k);
            };
        }
        // The layout radio (its generic name on the pages of the banks with database lists).
        auto* radio = qobject_cast<ui::RadioGroup*>(nomeia(this, "rgTipoLayout" + s, p.radio));
        if (radio) {
            // Tall enough for the caption above the items.
            radio->setGeometry(524, 2, 260, 44);
            radio->onClick = [this](QObject* o) { LayoutCodBarBoletoClick(o); };
        }
        // The caption beside the edit says which of the two it holds.
        const QString generico = p.banco == 237 && p.leiaute == Leiaute::Pagfor ? "Label6"
                                 : p.banco == 399                               ? "lblCodBarHSBC"
                                                                                : "lblCodBar" + s;
        if (p.legenda)
            if (auto* l = qobject_cast<ui::Label*>(nomeia(this, generico, p.legenda)))
                l->setCaption(texto("Código de Barra"));
        // The button goes 4 pixels to the right of the edit and takes its height, so it needs the
        // edit to exist.
        if (edit && !controle(texto(p.limpa))) {
            auto* b = construcao::botao(
                pg, p.limpa, "X", {edit->x() + edit->width() + 4, edit->y(), 22, edit->height()});
            // Without a focus policy a click on the button does not pull the focus out of the
            // edit, so the edit's exit handler does not run on the code that is about to be
            // cleared.
            b->setFocusPolicy(Qt::NoFocus);
        }
        if (std::string(p.limpa) != "SpeedButton1")
            if (auto* b = ui::asControl(controle(texto(p.limpa))))
                b->onClick = [this](QObject* o) { LimpaCodBarBoletoClick(o); };

        // The bar-code type: below the account where the page leaves room, else further down.
        const int y = ocupado(pg, {0, 136, 550, 30}, controle(texto(p.lblTipo))) ? 196 : 140;
        if (!controle(texto(p.tipo))) {
            rotuloFixo(pg, (std::string("lblRotuloTipo") + p.tipo).c_str(), "Tipo Código Barra", 8,
                       y, 0);
            // The edit is bound to ID_TIPO_CODBAR, the column that both the cut and the field grid
            // use to choose the layout.
            construcao::edit(pg, p.tipo, "ID_TIPO_CODBAR", {130, y, 60, 22});
            auto* b = construcao::botao(pg, p.psqTipo, "...", {192, y, 22, 22});
            b->setHint("Pesquisa Banco");
        }
        if (auto* l = qobject_cast<ui::Label*>(controle(texto(p.lblTipo)))) {
            // Qt hides a widget when its parent changes, which is why show() has to follow.
            l->setParent(pg);
            l->setGeometry(224, y + 3, 320, 18);
            l->show();
        } else {
            // The label starts empty; TipoCodBarExit fills it with the description of the type.
            rotuloFixo(pg, p.lblTipo, "", 224, y, 320);
        }
        if (auto* c = ui::asControl(controle(texto(p.tipo)))) {
            c->onExit = [this](QObject* o) { TipoCodBarExit(o); };
            c->onKeyDown = [this](QObject* o, int& k, ui::ShiftState) { TipoCodBarKeyDown(o, k); };
        }
        if (auto* c = ui::asControl(controle(texto(p.psqTipo))))
            c->onClick = [this](QObject* o) { TipoCodBarClick(o); };
        // The field grid, right of the code and the account.
        if (!controle(texto(p.grade))) {
            auto* grade = new ControlGrid(pg, "cgCamposBoleto" + s);
            grade->setRowCount(5);
            grade->setPanelHeight(24);
            // Five panels of 24 plus 4 pixels make 124, so the grid ends at y 174.
            grade->setGeometry(560, 50, 312, 5 * 24 + 4);
            grade->setDataSource(DS_Grid);
            auto* descricao = new ui::DBText(grade->panel(), "dbtDescricaoCampo" + s);
            descricao->setDataSource(DS_Grid);
            descricao->setDataField("DESCRICAO_CAMPO");
            descricao->setAutoSize(false);
            descricao->setGeometry(4, 3, 136, 18);
            auto* valor = new ui::DBEdit(grade->panel(), texto(p.grade));
            valor->setDataSource(DS_Grid);
            valor->setDataField("VALOR_CAMPO");
            valor->setGeometry(142, 1, 150, 22);
        }
        // Leaving the edit does not move the grid's cursor, so the scroll events alone would miss
        // a value typed in the last row visited. This copies the current row when the focus goes
        // elsewhere.
        if (auto* c = ui::asControl(controle(texto(p.grade))))
            c->onExit = [this](QObject*) { SetaValorCampoBoleto(false); };
    }
    // The FGTS boxes and the service types of the slip pages give the grid its place.
    for (const char* n : {"ckPagFGTSBB", "ckPagFGTSReal"})
        if (QWidget* w = controle(texto(n))) w->move(560, 196);
    // A width of 544 keeps these boxes clear of the grid's left edge at 560 as long as they start
    // no further right than x 16.
    for (const char* n : {"rgTipoServicoDupBB", "rgTipoServicoDupReal", "rgTipoServicoDupItau",
                          "rgTipoServicoDupBradesco"})
        if (QWidget* w = controle(texto(n))) w->resize(544, w->height());

    for (const PaginaContas& p : paginasContas()) {
        QWidget* pg = controle(texto(p.pagina));
        if (!pg) continue;
        const QString s = texto(p.pagina);
        // The generic name is built from the page's name, as on the slip pages, and is replaced by
        // the one in the table so that contasPor can recognise the sender later.
        QWidget* cod = nomeia(this, "edtCodBarContas" + s, p.edit);
        if (auto* c = qobject_cast<ui::Edit*>(cod)) {
            c->onExit = [this](QObject* o) { CodBarArrecadacaoExit(o); };
        }
        if (QWidget* l = controle("lblCodBarContas" + s)) l->move(8, 13);
        // The code, the dates below it, the typed line under the reader's light, the value.
        construcao::rotulo(pg, (std::string("lblLinhaDigitavel") + p.pagina).c_str(),
                           texto("Linha Digitável"), 8, 76);
        // The blocks stand at x 130, 234, 338 and 442, each 100 wide with a gap of 4. An existing
        // block is kept and a missing one is created on its own LINHA_DIGITAVEL column; both then
        // get the same limit and handler.
        for (int i = 0; i < 4; ++i) {
            auto* b = qobject_cast<ui::DBEdit*>(controle(texto(p.blocos[i])));
            static const char* const colunas[4] = {
                "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                "LINHA_DIGITAVEL_BLOCO4"};
            if (!b) b = construcao::edit(pg, p.blocos[i], colunas[i], {130 + 104 * i, 76, 100, 22});
            // Four blocks of 12 digits hold the 48 digits of the typed line of a bill or tax.
            b->setMaxLength(12);
            b->onExit = [this](QObject* o) { LinhaDigitavelArrecadacaoExit(o); };
        }
        // The due date stands for the pair: when it is missing, both date edits are created
        // together with their labels.
        if (!controle(texto(p.vencimento))) {
            construcao::rotulo(pg, (std::string("lblVencimento") + p.pagina).c_str(),
                               texto("Vencimento"), 8, 38);
            auto* v = new ui::DBDateEdit(pg, texto(p.vencimento));
            v->setDataField("DATA_VENCIMENTO_BOLETO");
            v->setGeometry(130, 38, 100, 22);
            construcao::rotulo(pg, (std::string("lblPagamento") + p.pagina).c_str(),
                               texto("Pagamento"), 250, 38);
            auto* d = new ui::DBDateEdit(pg, texto(p.pagamento));
            d->setDataField("DATA_PAGAMENTO_BOLETO");
            d->setGeometry(330, 38, 100, 22);
        }
        if (QWidget* v = nomeia(this, "edtValor" + s, p.valor)) v->move(130, 104);
        if (QWidget* l = controle("lblValor" + s)) l->move(8, 107);
        auto* radio = qobject_cast<ui::RadioGroup*>(controle(texto(p.radio)));
        if (radio) {
            radio->setGeometry(524, 2, 260, 44);
            radio->onClick = [this](QObject* o) { LayoutCodBarArrecadacaoClick(o); };
        }
        // The button takes the place of a fifth block, at x 130 + 4 * 104 = 546. Like the slip
        // pages' button it takes no focus, so a click does not trigger the exit handler of the
        // block being typed.
        if (p.limpaLinha && !controle(texto(p.limpaLinha))) {
            auto* b = construcao::botao(pg, p.limpaLinha, "X", {130 + 104 * 4, 76, 22, 22});
            b->setFocusPolicy(Qt::NoFocus);
            b->setHint(texto("Limpa a linha digitável"));
            b->onClick = [this](QObject* o) { LimpaLinhaDigitavelClick(o); };
        }
    }
}

// ---------------------------------------------------------------- the cut

void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto() {
    db::Query& q = linha();
    const PaginaBoleto* p =
        codbar::boletoDoBanco(q.fieldByName("CODIGO_BANCO_MODALIDADE").asFloat(), leiaute_pagfor);
    if (!p) return;
    auto* edit = qobject_cast<QLineEdit*>(controle(texto(p->edit)));
    auto* radio = qobject_cast<ui::RadioGroup*>(controle(texto(p->radio)));
    if (!edit || !radio) return;
    const std::string codigo = edit->text().toStdString();
    // An empty edit or a lone "!" counts as no code: neither the row nor the grid is touched.
    if (codigo.empty() || codigo == "!") return;
    try {
        std::vector<CampoLayoutBoleto> layout;
        int maxima = 0;
        {
            // The inner block ends the query's life before the cut starts, as the layout is by
            // then fully copied into the vector.
            db::Query c(&ConexaoDe(q), "Q_CodBarra");
            // The window function repeats on each record the last position that the layout needs:
            // a field at position 34 with size 11 ends at 34 + 11 - 1 = 44. Ordem decides the
            // sequence in which the cut receives the fields.
            c.sql().add(
                "SELECT /*PRG #6018 */ C.*, MAX(C.posicao + C.tamanho - 1) OVER () "
                "posicao_maxima FROM zempo_fin.V_Config_Boleto C WHERE C.Id_Tipo_CodBar = "
                ":id_tipo_codbar AND C.Tipo = :tipo ORDER BY C.Ordem");
            c.paramByName("id_tipo_codbar").setValue(q.fieldByName("ID_TIPO_CODBAR").value());
            c.paramByName("tipo").setAsInteger(radio->itemIndex());
            c.open();
            for (; !c.eof(); c.next()) {
                layout.push_back({c.fieldByName("NOME_CAMPO").asString(),
                                  c.fieldByName("DESCRICAO").asString(),
                                  int(c.fieldByName("POSICAO").asInteger()),
                                  int(c.fieldByName("TAMANHO").asInteger())});
                // The value is the same on all records, so overwriting it is harmless. With no
                // configuration at all it stays 0 and the layout stays empty.
                maxima = int(c.fieldByName("POSICAO_MAXIMA").asInteger());
            }
        }
        CortaCodigoBoleto(layout, maxima, codigo, q);
    } catch (const CodigoCurtoBoleto& e) {
        // The exception carries both numbers for the message, for instance a layout reaching
        // position 47 against a code of 44 digits.
        ui::messages().error(
            texto("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a "
                  "parametrização desse banco!\rExistem campos parametrizados que vão até a "
                  "posição ") +
            QString::number(e.posicaoMaxima) +
            texto(" e o código de barras informado possui apenas ") +
            QString::number(e.tamanhoCodigo) + texto(" posições."));
        // The grid must be rebuilt before silentAbort, which leaves the method at once. The abort
        // also stops the action that asked for the cut, without a second message to the user.
        MontaGridCamposBoleto();
        db::silentAbort();
    } catch (const CampoProibidoBoleto& e) {
        ui::messages().error(texto("Atenção! O campo ") + QString::fromStdString(e.nomeCampo) +
                             texto(" da parametrização desse banco não pode ser preenchido pelo "
                                   "código de barras. Verifique o cadastro do banco!"));
        MontaGridCamposBoleto();
        db::silentAbort();
    } catch (...) {
        // Other failures, database errors among them, go on to the caller unchanged after the grid
        // is brought up to date.
        MontaGridCamposBoleto();
        throw;
    }
    MontaGridCamposBoleto();
}

// ---------------------------------------------------------------- the field grid

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGridCamposBoleto() {
    db::Query& q = linha();
    const PaginaBoleto* p =
        codbar::boletoDoBanco(q.fieldByName("CODIGO_BANCO_MODALIDADE").asFloat(), leiaute_pagfor);
    if (!p) return;
    auto* radio = qobject_cast<ui::RadioGroup*>(controle(texto(p->radio)));
    if (!radio) return;
    db::Field& tipo = q.fieldByName("ID_TIPO_CODBAR");
    if (tipo.asString().empty()) return;
    std::vector<std::pair<std::string, std::string>> pares;
    {
        db::Query c(&ConexaoDe(q), "Q_CamposBoleto");
        // NVL lets type 0 select the fields configured without a type. DISTINCT shows a column
        // once when the layout lists it several times under the same caption.
        c.sql().add(
            "SELECT /*PRG #6018 */ DISTINCT C.DESCRICAO, C.NOME_CAMPO FROM "
            "zempo_fin.V_Config_Boleto C WHERE NVL(C.Id_Tipo_CodBar, 0) = :id_tipo_codbar AND "
            "C.Tipo = :tipo");
        c.paramByName("id_tipo_codbar").setValue(tipo.value());
        c.paramByName("tipo").setAsInteger(radio->itemIndex());
        c.open();
        for (; !c.eof(); c.next())
            pares.emplace_back(c.fieldByName("DESCRICAO").asString(),
                               c.fieldByName("NOME_CAMPO").asString());
    }
    // The flag has to be up before the grid closes, or its scroll events could write old grid
    // values into the row. The rollback object restores the earlier value on every way out,
    // including the early return below and an exception from the query.
    const QScopedValueRollback montando(m_montandoGrid, true);
    Q_Grid->close();
    // A column the layout may not fill is neither shown nor copied back.
    std::erase_if(pares, [](const auto& par) { return !CampoLayoutBoletoPermitido(par.second); });
    // The grid is already closed at this point, so it shows nothing of the former layout and
    // SetaValorCampoBoleto finds nothing to copy.
    if (pares.empty()) return;
    // One row per pair from the template, every caption and value a bound parameter.
    std::string sql;
    for (size_t i = 0; i < pares.size(); ++i) {
        // A template in SQL_Boleto must keep the three quoted markers, since the parameters set
        // further down take their names from them.
        std::string linhaSql =
            SQL_Boleto.empty() ? " SELECT /*PRG #6018 */ '/*DESCRICAO_CAMPO*/' DESCRICAO_CAMPO, "
                                 "'/*VALOR_CAMPO*/' VALOR_CAMPO, '/*NOME_CAMPO*/' NOME_CAMPO "
                                 "  FROM DUAL "
                               : SQL_Boleto;
        const std::string n = std::to_string(i);
        linhaSql = SubstituiTexto(linhaSql, "'/*DESCRICAO_CAMPO*/'", ":DESCRICAO_CAMPO_" + n);
        linhaSql = SubstituiTexto(linhaSql, "'/*VALOR_CAMPO*/'", ":VALOR_CAMPO_" + n);
        linhaSql = SubstituiTexto(linhaSql, "'/*NOME_CAMPO*/'", ":NOME_CAMPO_" + n);
        sql += (i ? " UNION ALL " : "") + linhaSql;
    }
    Q_Grid->setSession(&ConexaoDe(q));
    Q_Grid->sql().clear();
    Q_Grid->sql().add(sql);
    for (size_t i = 0; i < pares.size(); ++i) {
        const std::string n = std::to_string(i);
        std::string valor = TextoCampoBoleto(q.fieldByName(pares[i].second));
        // Oracle treats an empty string as null, so a blank stands for the empty value in the
        // grid. SetaValorCampoBoleto turns it back into an empty column.
        if (valor.empty()) valor = " ";
        Q_Grid->paramByName("DESCRICAO_CAMPO_" + n).setAsString(pares[i].first);
        Q_Grid->paramByName("VALOR_CAMPO_" + n).setAsString(valor);
        Q_Grid->paramByName("NOME_CAMPO_" + n).setAsString(pares[i].second);
    }
    Q_Grid->open();
}

// Copies grid values back into the payment row, using NOME_CAMPO to find the target column. With
// false it copies the grid's current row, as the scroll and exit handlers need; with true it goes
// through the whole grid and leaves the cursor at its end.
void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos) {
    db::Query& q = linha();
    // Nothing is copied unless the payment row is already being edited, so merely moving through
    // the grid never puts it into edit mode.
    if (!q.isEditing() || !Q_Grid->active() || Q_Grid->isEmpty()) return;
    const auto copia = [&] {
        const std::string nome = Q_Grid->fieldByName("NOME_CAMPO").asString();
        // The column name comes from configuration data, so it is checked again before it is used
        // to write to the row.
        if (nome.empty() || !CampoLayoutBoletoPermitido(nome)) return;
        const std::string valor = Q_Grid->fieldByName("VALOR_CAMPO").asString();
        // The blank that shows an empty value in the grid leaves the column empty.
        if (QString::fromStdString(valor).trimmed().isEmpty())
            q.fieldByName(nome).clear();
        else
            q.fieldByName(nome).setAsString(valor);
    };
    if (!todosCampos) {
        copia();
        return;
    }
    // Moving through the grid fires the scroll events, which would copy rows again while this loop
    // is copying them.
    const QScopedValueRollback montando(m_montandoGrid, true);
    for (Q_Grid->first(); !Q_Grid->eof(); Q_Grid->next()) copia();
}

// ---------------------------------------------------------------- the bar-code type

double TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarPadraoBanco(double banco) {
    auto st = ConexaoDe(linha()).prepare(
        "SELECT /*PRG #6018 */ ID_TIPO_CODBAR FROM ZEMPO_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = "
        ":codigo_banco AND CODIGO_BARRA_PADRAO = 1 ORDER BY ID_TIPO_CODBAR");
    st->bind("codigo_banco", Value(banco));
    st->execute();
    return st->hasRow() && !st->value(0).isNull() ? st->value(0).asFloat() : 0;
}

// Moves the focus to another control and ends the handler that called it; it does not return
// normally. FocoDesviado tells the caller that the focus was moved and it can simply stop.
void codbar::focaEncerra(TF_Titulo_Pagar_Detalhe_Modalidade& e, const char* alvo,
                         QObject* proprio) {
    QWidget* w = e.controle(texto(alvo));
    // With no target, or when the target is the very control being left, there is nowhere to send
    // the focus, so the whole action is aborted instead.
    if (!w || w == proprio) db::silentAbort();
    if (auto* c = ui::asControl(w)) c->setFocusIfCan();
    throw FocoDesviado{};
}

// Lets the user pick a bar-code type among those of the payee's bank, writes it to the row and
// then runs the same steps as leaving the type edit. Closing the search without a choice leaves
// the row as it was.
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarClick(QObject* Sender) {
    const PaginaBoleto* p = codbar::boletoPor(Sender, &PaginaBoleto::psqTipo);
    if (!p) return;
    db::Query& q = linha();
    const Value banco = q.fieldByName("CODIGO_BANCO_FORNECEDOR").value();
    // Banco do Brasil's search without a payee bank only takes the user to the bank (passing
    // through the type edit would only warn of the same).
    if (p->banco == 1 && banco.isNull()) {
        Foca(p->bancoEdit);
        return;
    }
    if (auto* c = ui::asControl(controle(texto(p->tipo)))) c->setFocusIfCan();
    if (!F_PesquisaGlobal) throw std::logic_error("F_PesquisaGlobal não criado");
    TF_PesquisaGlobal& d = *F_PesquisaGlobal;
    // The search form is shared, so its query is closed and its text replaced before use. Pages
    // other than Banco do Brasil's get here even without a payee bank; the null parameter then
    // matches no record.
    d.Query->close();
    d.Query->sql().clear();
    d.Query->sql().add(
        "SELECT /*PRG #6018 */ descricao \"Descrição\", id_tipo_codbar \"Código\" FROM "
        "Zempo_Fin.tipo_codbar WHERE Codigo_Banco = :codigo_banco AND descricao LIKE "
        ":wordsearch");
    d.Query->paramByName("codigo_banco").setValue(banco);
    // Column 2 of the SELECT is id_tipo_codbar, the value stored in the row; the description in
    // column 1 is there for the user to read.
    d.ResultField = 2;
    d.WordSearch = true;
    const Value escolha = d.Open();
    if (escolha.isNull()) return;
    // The row must be in edit mode before the field can be set, and the search may be used while
    // it is only being viewed.
    if (!q.isEditing()) q.edit();
    q.fieldByName("ID_TIPO_CODBAR").setAsFloat(escolha.asFloat());
    // Setting the field does not by itself run the exit handler, so it is called here to refresh
    // the description and rebuild the grid for the new layout.
    TipoCodBarExit(controle(texto(p->tipo)));
}

// Checks that the payee's bank is filled in, shows the description of the type and rebuilds the
// field grid. The bank is required because the description is looked up by type and bank together.
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarExit(QObject* Sender) {
    const PaginaBoleto* p = codbar::boletoPor(Sender, &PaginaBoleto::tipo);
    if (!p) return;
    db::Query& q = linha();
    const Value banco = q.fieldByName("CODIGO_BANCO_FORNECEDOR").value();
    try {
        if (banco.isNull()) {
            ui::messages().warning(texto("Informe o banco do fornecedor/pagamento para continuar!"),
                                   texto(".:: Advertência ::."));
            // When the focus goes to the bank edit, the exception is caught just below and the
            // handler ends without touching label or grid. An abort is not caught there and goes
            // on to the caller.
            codbar::focaEncerra(*this, p->bancoEdit, Sender);
        }
    } catch (const codbar::FocoDesviado&) {
        return;
    }
    auto* rotulo = qobject_cast<ui::Label*>(controle(texto(p->lblTipo)));
    const auto descreve = [&] {
        const db::Field& tipo = q.fieldByName("ID_TIPO_CODBAR");
        // An empty type is looked up as 0, the same value that NVL gives to a missing type in
        // MontaGridCamposBoleto.
        const Value id = tipo.asString().empty() ? Value(0) : tipo.value();
        const Value d = BuscaValor("Zempo_Fin.Tipo_CodBar", "descricao", "Id_Tipo_CodBar",
                                   "Codigo_Banco = :codigo_banco", id, {{"codigo_banco", banco}});
        if (rotulo) rotulo->setCaption(QString::fromStdString(d.asString()));
    };
    // On style 2 pages (banks 756, 41, 422 and 637) a failed lookup goes on to the caller, and the
    // grid is not rebuilt. On the others the failure is swallowed, the old caption stays and the
    // grid is still rebuilt.
    if (p->estilo == 2) {
        descreve();
    } else {
        try {
            descreve();
        } catch (const db::Abort&) {
            // An abort is passed on before the general handler can swallow it, since it means that
            // the action must stop.
            throw;
        } catch (const std::exception&) {
            // The label stays as it was.
        }
    }
    MontaGridCamposBoleto();
}

// F3 in the type edit presses the page's search button, so the search follows the same path as a
// click. The table says which condition must hold first; other keys are left alone.
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarKeyDown(QObject* Sender, int& Key) {
    if (Key != ui::vk::F3) return;
    const PaginaBoleto* p = codbar::boletoPor(Sender, &PaginaBoleto::tipo);
    if (!p) return;
    QWidget* b = controle(texto(p->psqTipo));
    QWidget* e = controle(texto(p->tipo));
    if (!b || !e) return;
    bool clica = false;
    switch (p->f3) {
        case codbar::F3Tipo::EditHabilitado:
            // Here the state of the type edit decides, not that of the button; Banco do Brasil's
            // page is the one that uses this rule.
            clica = e->isEnabled();
            break;
        case codbar::F3Tipo::BotaoHabilitado:
            clica = b->isEnabled();
            break;
        case codbar::F3Tipo::BotaoVisivel:
            clica = ui::visibleFlag(b);
            break;
        // On this page, Sicoob's, F3 does nothing and the search is reached by the button.
        case codbar::F3Tipo::Nenhum:
            break;
    }
    if (clica)
        if (auto* t = qobject_cast<ui::ToolButton*>(b)) t->click();
}

}  // namespace zempo
