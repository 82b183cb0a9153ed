/*
 * Previews, prints or e-mails the settlement statement of one cattle order. The dialog's choices
 * are copied into v fields, AbreRelatorioAcerto opens the queries and picks layout A or B by the
 * order's parameters, and the report's beforePrint handlers open the remaining queries while it
 * runs. Those handlers read the v fields and not the arguments of AbreRelatorioAcerto, so both
 * must describe the same order. vORDEM_COMPRA and vFILTRA_LOTE_ABATE have to be set before the
 * dialog is shown, because FormShow already uses them. The e-mail path renders the same report to
 * PDF, adds the slaughter lists on request and puts everything in the notification queue.
 */
#include "purchasing/OrdemCompraDetalheRelAdiantamento.h"

#include <QDir>
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/Global_Form5.h"
#include "forms/base/Logotipo.h"
#include "forms/base/NumEdit.h"
#include "forms/base/Preview.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/print/report.h"
#include "platform/print/textprinter.h"
#include "platform/ui/colors.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translation.h"
#include "platform/ui/widgets.h"
#include "purchasing/FilaEmailAcerto.h"
#include "purchasing/RelatorioAcerto.h"
#include "purchasing/RelatorioBandas.h"
#include "purchasing/RomaneioAbateLote.h"
#include "weighing/RomaneioAbate.h"
#include "weighing/RomaneioPesagem.h"

namespace zempo {

namespace {

using db::Value;

// Held as UTF-8 bytes, so it goes through QString::fromUtf8 before a message is joined to it.
constexpr const char* kErroNotificacao = "Erro ao gerar Notificação. Erro: ";

// Reads the current row and gives 0 for an unknown field, a null or an empty query. A flag that
// isn't configured therefore counts as off, and callers can't tell a null from a real zero.
double valorOuZero(const db::Query& q, const char* campo) {
    const db::Field* f = q.findField(campo);
    return !f || f->isNull() || q.isEmpty() ? 0 : f->asFloat();
}

// The text counterpart of valorOuZero, with an empty string for the same three cases. This lets
// the header labels be filled even when the statement has no rows.
std::string textoCampo(const db::Query& q, const char* campo) {
    const db::Field* f = q.findField(campo);
    return !f || f->isNull() || q.isEmpty() ? std::string() : f->asString();
}

// ACERTO_POR_IDADE_ANIMAL of the session company's order parameters is 1.
bool AcertoPorIdadeAnimal() {
    // The flag is read for EmpresaAtual(), while the other parameters of the statement follow the
    // company of the order.
    const Value v =
        DatabaseByName("Data_Base")
            .session()
            .selectValue(
                "SELECT ACERTO_POR_IDADE_ANIMAL FROM ZEMPO_PEC.PARAMETRO_ORDEM_COMPRA_GADO "
                "WHERE CODIGO_EMPRESA = :EMPRESA",
                {{"EMPRESA", Value(static_cast<double>(EmpresaAtual()))}});
    // A company without a parameter row, or with a null flag, gets no age column.
    return !v.isNull() && v.asFloat() == 1;
}

// What both layouts do before they print: the age column by the company's flag, the logo once,
// the user in the footer, the currency outside Brazil (country 55).
void preparaImpressao(print::Report& r, const char* tituloIdade, const char* idade) {
    // The title and the value of the age column are switched together. Their names are passed in
    // because each layout has its own; the other components touched here have the same names in
    // both layouts.
    const bool porIdade = AcertoPorIdadeAnimal();
    r.component(tituloIdade).setVisible(porIdade);
    r.component(idade).setVisible(porIdade);
    CarregaLogotipoEmpresa(r.component<print::Image>("ppLogo"));
    r.component<print::Label>("ppUsuario").setText(UsuarioBanco());
    const Value pais = ValorConfig("CODIGO_PAIS_EMPRESA");
    // A missing country counts as outside Brazil, so the currency is hidden only when the setting
    // is exactly 55.
    const bool moeda = pais.isNull() || pais.asFloat() != 55;
    r.component("ppRotuloMoeda").setVisible(moeda);
    r.component("ppMoeda").setVisible(moeda);
}

// Closes the query, binds the values and reads it again. A name the query doesn't have is skipped,
// which lets one list of values serve several queries. The other side of this is that a misspelt
// name raises no error and leaves the real parameter as it was.
void reabreCom(db::Query& q, const db::Binds& params) {
    q.close();
    for (const auto& [nome, valor] : params)
        if (db::Param* p = q.findParam(nome)) p->setValue(valor);
    q.open();
}

}  // namespace

// Owns what the form's Q_ pointers refer to. Members are destroyed in reverse order, so the
// reports, declared after the queries, go before the data they point to. Keep that order when
// adding members.
struct TF_OrdemCompraDetalheRelAdiantamento::Dados {
    std::unique_ptr<db::Query> parametros, parametroCompra, parametrosEmail, relatorioA,
        formaPagamento, relatorioB, qualidadeB, idadeB, feto, contasEntidade, todasContas,
        contasAcerto;
    print::Report relatorioA_{"ppRelatorioA"};
    print::Report relatorioB_{"ppRelatorioB"};
    // One text printer serves the slaughter lists of all the lots, used one after the other.
    print::TextPrinter rdprint;
};

// Sets up the controls first, then the translations, the queries and the two layouts. No query is
// opened here, since the order is not needed until the dialog is shown.
TF_OrdemCompraDetalheRelAdiantamento::TF_OrdemCompraDetalheRelAdiantamento(QWidget* parent,
                                                                           const QString& name)
    : TF_Print_Form5(parent, name), d(std::make_unique<Dados>()) {
    setCaption(QStringLiteral("Relatório de Acerto"));
    setClientSize(440, 176);
    // Both buttons run the same handler; the sender tells preview from printer.
    B_Imprime->onClick = [this](QObject* s) { B_VisualizaClick(s); };
    B_Envia->setCaption(QStringLiteral("Envia"));
    B_Envia->setHint(QStringLiteral("Envia o acerto para o e-mail do pecuarista"));
    B_Envia->show();
    B_Envia->onClick = [this](QObject* s) { B_EnviaClick(s); };
    // Comes after B_Envia is shown, so that the toolbar is laid out with that button in it.
    ToolBar1->arrange();

    // The options are stacked below the toolbar panel. The last one ends at y + 104 (82 + 22), and
    // the client height set above has to leave room for it.
    const int y = TF_Global_Form5::kToolBarPanelHeight + 12;
    ckbInformaValorAdiantamento =
        new ui::CheckBox(this, "ckbInformaValorAdiantamento", "Valor do Adiantamento");
    ckbInformaValorAdiantamento->setGeometry(14, y, 160, 22);
    edtValorAdiantamento = new TNumEdit(this, "edtValorAdiantamento");
    edtValorAdiantamento->setDecimals(2);
    edtValorAdiantamento->setShowSeparator(true);
    edtValorAdiantamento->setHint(QStringLiteral("Informe o Valor do Adiantamento"));
    edtValorAdiantamento->setGeometry(180, y, 130, 22);
    ckbEnviarRomaneio =
        new ui::CheckBox(this, "ckbEnviarRomaneio", "Enviar o Romaneio do Abate por e-mail");
    ckbEnviarRomaneio->setGeometry(14, y + 30, 400, 22);
    ckbImprimirGraxaria = new ui::CheckBox(this, "ckbImprimirGraxaria", "Imprimir Graxaria");
    ckbImprimirGraxaria->setGeometry(14, y + 56, 400, 22);
    ckbContasBancariasCabecalho =
        new ui::CheckBox(this, "ckbContasBancariasCabecalho",
                         "Imprimir Contas Bancárias do Pecuarista no Cabeçalho");
    ckbContasBancariasCabecalho->setGeometry(14, y + 82, 410, 22);
    ckbInformaValorAdiantamento->onClick = [this](QObject* s) {
        ckbInformaValorAdiantamentoClick(s);
    };
    edtValorAdiantamento->onChange = [this](QObject* s) { edtValorAdiantamentoChange(s); };

    auto* lang = new ui::Translations(this);
    lang->setObjectName(QStringLiteral("siLang_F_OrdemCompraDetalheRelAdiantamento"));
    lang->caption(this, "Relatório de Acerto", "Informe de Liquidación", "Settlement Report");
    lang->caption(B_Envia, "Envia", "Envía", "Send");
    lang->caption(ckbInformaValorAdiantamento, "Valor do Adiantamento", "Valor del Anticipo",
                  "Advance Amount");
    lang->hint(edtValorAdiantamento, "Informe o Valor do Adiantamento",
               "Informe el Valor del Anticipo", "Type the advance amount");
    lang->caption(ckbEnviarRomaneio, "Enviar o Romaneio do Abate por e-mail",
                  "Enviar el Romaneo de Faena por e-mail", "Send the slaughter list by e-mail");
    lang->caption(ckbImprimirGraxaria, "Imprimir Graxaria", "Imprimir Grasería", "Print Rendering");
    lang->caption(ckbContasBancariasCabecalho,
                  "Imprimir Contas Bancárias do Pecuarista no Cabeçalho",
                  "Imprimir Cuentas Bancarias del Ganadero en el Encabezado",
                  "Print the Rancher's Bank Accounts in the Header");
    // Comes last, after all the texts have been registered.
    lang->apply();

    Q_Parametros = CriaConsulta(d->parametros, "Q_Parametros", acerto::SqlParametros());
    Q_Parametro_Compra =
        CriaConsulta(d->parametroCompra, "Q_Parametro_Compra", acerto::SqlParametroCompra());
    Q_ParametrosEmail =
        CriaConsulta(d->parametrosEmail, "Q_ParametrosEmail", acerto::SqlParametrosEmail());
    Q_RelatorioA = CriaConsulta(d->relatorioA, "Q_RelatorioA", acerto::SqlRelatorioA());
    Q_AcertoFormaPagamento = CriaConsulta(d->formaPagamento, "Q_AcertoFormaPagamento",
                                          acerto::SqlAcertoFormaPagamento());
    Q_RelatorioB = CriaConsulta(d->relatorioB, "Q_RelatorioB", acerto::SqlRelatorioB());
    Q_ResumoQualidadeB =
        CriaConsulta(d->qualidadeB, "Q_ResumoQualidadeB", acerto::SqlResumoQualidadeB());
    Q_ResumoIdadeB = CriaConsulta(d->idadeB, "Q_ResumoIdadeB", acerto::SqlResumoIdadeB());
    Q_PesagemFeto = CriaConsulta(d->feto, "Q_PesagemFeto", acerto::SqlPesagemFeto());
    // This query and Q_AllContasBancarias2 share the same SQL but feed different regions of layout
    // A: this one the header, the other the fallback list used when the order has no accounts of
    // its own.
    Q_ContasBancariasEntidade = CriaConsulta(d->contasEntidade, "Q_ContasBancariasEntidade",
                                             acerto::SqlContasBancariasEntidade());
    Q_AllContasBancarias2 =
        CriaConsulta(d->todasContas, "Q_AllContasBancarias2", acerto::SqlContasBancariasEntidade());
    Q_AcertoContasBancarias = CriaConsulta(d->contasAcerto, "Q_AcertoContasBancarias",
                                           acerto::SqlAcertoContasBancarias());

    // The members are filled by position, so the order matters. The two nulls are the quality and
    // age summaries, which only layout B uses.
    const acerto::DadosRelatorio dadosA{Q_RelatorioA,
                                        Q_AcertoFormaPagamento,
                                        Q_PesagemFeto,
                                        Q_ContasBancariasEntidade,
                                        Q_AcertoContasBancarias,
                                        Q_AllContasBancarias2,
                                        nullptr,
                                        nullptr};
    // The layout is built before its handlers are attached, as the report starts out with nothing
    // but a name.
    acerto::MontaRelatorioA(d->relatorioA_, dadosA);
    d->relatorioA_.beforePrint = [this](print::Report&) { ppRelatorioABeforePrint(); };
    d->relatorioA_.summary().beforePrint = [this](print::Band&) { ppSummaryBand1BeforePrint(); };
    const acerto::DadosRelatorio dadosB{Q_RelatorioB, nullptr, Q_PesagemFeto,      nullptr,
                                        nullptr,      nullptr, Q_ResumoQualidadeB, Q_ResumoIdadeB};
    acerto::MontaRelatorioB(d->relatorioB_, dadosB);
    d->relatorioB_.beforePrint = [this](print::Report&) { ppRelatorioBBeforePrint(); };
    // The group belongs to the layout that MontaRelatorioB builds, so this line can't move above
    // that call.
    d->relatorioB_.group(0).footer().beforePrint = [this](print::Band&) {
        ppGroupFooterBand1BeforePrint();
    };
    d->relatorioB_.summary().beforePrint = [this](print::Band&) { ppSummaryBand4BeforePrint(); };
}

// Defined here because the unique_ptr can destroy Dados only where the struct is complete.
TF_OrdemCompraDetalheRelAdiantamento::~TF_OrdemCompraDetalheRelAdiantamento() = default;

// The reference points into Dados and is valid only as long as the form lives.
print::Report& TF_OrdemCompraDetalheRelAdiantamento::ppRelatorioA() {
    return d->relatorioA_;
}

print::Report& TF_OrdemCompraDetalheRelAdiantamento::ppRelatorioB() {
    return d->relatorioB_;
}

// ---------------------------------------------------------------- the dialog

void TF_OrdemCompraDetalheRelAdiantamento::FormShow(QObject* Sender) {
    // Sets the dialog to its starting state each time it is shown: advance informed, rendering
    // off, and the amount proposed from the database.
    TF_Print_Form5::FormShow(Sender);
    ckbInformaValorAdiantamento->setChecked(true);
    // Called directly so that vINFORMA_ADTO, the read-only state and the colour match the box
    // without relying on setChecked to fire the click.
    ckbInformaValorAdiantamentoClick(ckbInformaValorAdiantamento);
    ckbImprimirGraxaria->setChecked(false);
    const Value adiantamento = DatabaseByName("Data_Base")
                                   .session()
                                   .selectValue(acerto::SqlAdiantamentoAcertos(),
                                                {{"ID_ORDEM_COMPRA_GADO", Value(vORDEM_COMPRA)},
                                                 {"FILTRA_LOTE_ABATE", Value(vFILTRA_LOTE_ABATE)}});
    // An order without an advance proposes 0. The user can still type another amount, because the
    // box was ticked above.
    edtValorAdiantamento->setValue(adiantamento.isNull() ? 0 : adiantamento.asFloat());
    // Clears the file names that an earlier run may have left.
    nomeArquivoRomaneio.clear();
    nomeArquivoRomaneioLotes.clear();
}

void TF_OrdemCompraDetalheRelAdiantamento::ckbInformaValorAdiantamentoClick(QObject*) {
    // Keeps the amount, its editing state and vINFORMA_ADTO in step. Unticking with 1500 typed
    // sets the amount to 0 and the flag to 0; ticking again makes the field editable but doesn't
    // bring the 1500 back.
    if (ckbInformaValorAdiantamento->isChecked()) {
        edtValorAdiantamento->setReadOnly(false);
        edtValorAdiantamento->setColor(ui::colors::window());
        vINFORMA_ADTO = 1;
    } else {
        edtValorAdiantamento->setValue(0);
        edtValorAdiantamento->setReadOnly(true);
        edtValorAdiantamento->setColor(ui::colors::buttonFace());
        vINFORMA_ADTO = 0;
    }
}

void TF_OrdemCompraDetalheRelAdiantamento::edtValorAdiantamentoChange(QObject*) {
    vVALOR_ADIANTAMENTO = edtValorAdiantamento->Value();
}

void TF_OrdemCompraDetalheRelAdiantamento::leCampos() {
    // Called right before each run started by a button. The amount is read again so that the run
    // doesn't depend on the last change event, and the rendering box has no handler of its own, so
    // its flag is taken here.
    vVALOR_ADIANTAMENTO = edtValorAdiantamento->Value();
    vIMPRIME_GRAXARIA = ckbImprimirGraxaria->isChecked() ? 1 : 0;
}

// ---------------------------------------------------------------- the report data

print::Report* TF_OrdemCompraDetalheRelAdiantamento::AbreRelatorioAcerto(
    int graxaria, int reciboUnico, int informaAdto, int filtraLote, double valorAdiantamento,
    double ordem) {
    // Accounts read for an earlier statement must not stay open under the new one. They are opened
    // again by ppRelatorioABeforePrint, and only those the chosen region needs.
    for (db::Query* q : {Q_ContasBancariasEntidade, Q_AllContasBancarias2, Q_AcertoContasBancarias})
        q->close();
    // The reads form a chain: the order gives its parameters, these give the company, and the
    // company gives the purchase parameters. An order without a parameter row leaves the company
    // at 0 and the layout empty.
    reabreCom(*Q_Parametros, {{"ID_ORDEM_COMPRA_GADO", Value(ordem)}});
    // Kept in a field because GeraArquivosRomaneio passes it to the weighing list, so this method
    // has to run before that one.
    VCOD_EMPRESA = valorOuZero(*Q_Parametros, "CODIGO_EMPRESA");
    reabreCom(*Q_Parametro_Compra, {{"CODIGO_EMPRESA", Value(VCOD_EMPRESA)}});
    // One list for the statement and payment queries; reabreCom skips the names a query doesn't
    // have. The FUNRURAL rate is the one value taken from a field of the form, so it must be set
    // before the call.
    const db::Binds params{{"ID_ORDEM_COMPRA_GADO", Value(ordem)},
                           {"FILTRA_LOTE_ABATE", Value(filtraLote)},
                           {"INFORMA_ADTO", Value(informaAdto)},
                           {"ADIANTAMENTO", Value(valorAdiantamento)},
                           {"ALIQUOTA_FUNRURAL", Value(vALIQUOTA_FUNRURAL)},
                           {"GRAXARIA", Value(graxaria)},
                           {"IMPRIME_RECIBO_UNICO", Value(reciboUnico)}};
    const std::string layout = textoCampo(*Q_Parametros, "LAYOUT_ACERTO");
    print::Report* r = nullptr;
    db::Query* dados = nullptr;
    // The comparison is exact: only a capital A or B selects a layout. Any other text, or none,
    // ends in nullptr, which callers must test before using the report.
    if (layout == "A") {
        reabreCom(*Q_RelatorioA, params);
        r = &d->relatorioA_;
        dados = Q_RelatorioA;
        // The format of the grand total depends on the currency of the first row, so it can be set
        // only after the query is open.
        const std::string moeda = textoCampo(*Q_RelatorioA, "DESCRICAO_MOEDA");
        r->component<print::DBText>("ppValorTotalGeral")
            .setDisplayFormat(acerto::FormatoMoeda(moeda));
        // The payment methods are read for layout A only, as layout B was built without that data.
        reabreCom(*Q_AcertoFormaPagamento, params);
    } else if (layout == "B") {
        reabreCom(*Q_RelatorioB, params);
        r = &d->relatorioB_;
        dados = Q_RelatorioB;
    } else {
        return nullptr;
    }
    // The header's labels from the first row.
    auto rotulo = [&](const char* nome, const std::string& valor) {
        r->component<print::Label>(nome).setText(valor);
    };
    // The start is cut by position: in a text of 19 characters, 0 to 9 are the date and 11 to 18
    // the time. A text of 10 characters gives the date and an empty time.
    const std::string inicio = textoCampo(*dados, "DATA_INICIO");
    rotulo("ppOrdem", db::formatFloat("0", ordem));
    rotulo("ppAssessor", textoCampo(*dados, "ASSESSOR"));
    rotulo("ppPecuarista", textoCampo(*dados, "PECUARISTA"));
    rotulo("ppPropriedade", textoCampo(*dados, "PROPRIEDADE_RURAL"));
    rotulo("ppCidade", textoCampo(*dados, "CIDADE"));
    rotulo("ppUF", textoCampo(*dados, "NOMEUF"));
    rotulo("ppLotes", textoCampo(*dados, "NUMERO_LOTE"));
    rotulo("ppData", inicio.substr(0, std::min<size_t>(10, inicio.size())));
    // The length test protects the substr, which throws when it starts beyond the end of the text.
    // At 11 characters the start equals the length, which is allowed and gives an empty time.
    rotulo("ppHora", inicio.size() > 10 ? inicio.substr(11, 8) : std::string());
    rotulo("ppMoeda", textoCampo(*dados, "DESCRICAO_MOEDA"));
    return r;
}

// Serves both preview and printing. The dialog's values are copied before the data is opened,
// since they are passed on as arguments.
void TF_OrdemCompraDetalheRelAdiantamento::B_VisualizaClick(QObject* Sender) {
    TF_Print_Form5::B_VisualizaClick(Sender);
    leCampos();
    print::Report* r = AbreRelatorioAcerto(vIMPRIME_GRAXARIA, vIMPRIME_RECIBO_UNICO, vINFORMA_ADTO,
                                           vFILTRA_LOTE_ABATE, vVALOR_ADIANTAMENTO, vORDEM_COMPRA);
    // No layout means no report, and the click ends without output.
    if (!r) return;
    // The device is set on both paths because the report object is kept between runs and would
    // otherwise hold on to the last choice.
    if (Sender == B_Imprime) {
        r->setDeviceType(print::Report::Device::Printer);
        r->setShowPrintDialog(true);
        r->print();
        return;
    }
    r->setDeviceType(print::Report::Device::Screen);
    auto preview = ui::make<TF_Preview>(this);
    preview->Execute(*r);
}

// ---------------------------------------------------------------- layout A

void TF_OrdemCompraDetalheRelAdiantamento::ppRelatorioABeforePrint() {
    // Runs as the report starts, whether for screen, printer or PDF, and decides which list of
    // bank accounts is shown. At most one of the three regions becomes visible.
    print::Report& r = d->relatorioA_;
    preparaImpressao(r, "ppTituloIdade", "ppIdade");

    // The report object is reused, so a region shown in an earlier run has to be hidden before the
    // choice is made again.
    for (const char* regiao :
         {"ppRegiaoContasCabecalho", "ppRegiaoContasAcerto", "ppRegiaoTodasContas"})
        r.component(regiao).setVisible(false);
    r.title().setVisible(false);
    // A statement without rows has no rancher, and the account queries then get a null id.
    const Value pecuarista =
        Q_RelatorioA->isEmpty() ? Value() : Q_RelatorioA->fieldByName("ID_PECUARISTA").value();
    // The user's tick wins over the company's setting. The accounts then go in the title band,
    // which is otherwise hidden.
    if (ckbContasBancariasCabecalho->isChecked()) {
        reabreCom(*Q_ContasBancariasEntidade, {{"ID_ENTIDADE", pecuarista}});
        r.component("ppRegiaoContasCabecalho").setVisible(true);
        r.title().setVisible(true);
    } else if (valorOuZero(*Q_Parametro_Compra, "CONTA_BANCARIA_FAVORECIDO") == 1) {
        // With CONTA_BANCARIA_FAVORECIDO at 1 the accounts recorded for this order come first. All
        // the rancher's accounts are read only when the order has none. Without the tick and the
        // setting no region is shown.
        reabreCom(*Q_AcertoContasBancarias, {{"ID_ORDEM_COMPRA_GADO", Value(vORDEM_COMPRA)}});
        if (!Q_AcertoContasBancarias->isEmpty()) {
            r.component("ppRegiaoContasAcerto").setVisible(true);
        } else {
            reabreCom(*Q_AllContasBancarias2, {{"ID_ENTIDADE", pecuarista}});
            r.component("ppRegiaoTodasContas").setVisible(true);
        }
    }
}

// Fills in the closing band just before it prints: opens the weighing data for the whole statement
// and sets the labels and optional lines by the parameters.
void TF_OrdemCompraDetalheRelAdiantamento::ppSummaryBand1BeforePrint() {
    print::Report& r = d->relatorioA_;
    // No single lot is bound, since this band closes the whole statement; the order and the lot
    // filter set the range.
    reabreCom(*Q_PesagemFeto, {{"ID_LOTE_ABATE", Value()},
                               {"ID_ORDEM_COMPRA_GADO", Value(vORDEM_COMPRA)},
                               {"FILTRA_LOTE_ABATE", Value(vFILTRA_LOTE_ABATE)}});
    auto rotulo = [&](const char* nome, const std::string& t) {
        r.component<print::Label>(nome).setText(t);
    };
    rotulo("ppRotuloDespesas", valorOuZero(*Q_Parametros, "DIGITA_FUNRURAL_ORDEM_COMPRA") == 1
                                   ? "Descontos"
                                   : "Despesas");
    rotulo("ppRotuloFunrural", textoCampo(*Q_Parametros, "DESCRICAO_FUNRURAL"));
    // An amount above 0 in VALOR_FUNDESA changes the label to Fundesa; otherwise the configured
    // name is used.
    rotulo("ppRotuloFundepec", valorOuZero(*Q_RelatorioA, "VALOR_FUNDESA") > 0
                                   ? "Fundesa"
                                   : textoCampo(*Q_Parametros, "DESCRICAO_CAMPO_FUNDEPEC"));
    rotulo("ppRotuloFundeinfra", textoCampo(*Q_Parametros, "DESCRICAO_CAMPO_FUNDEINFRA"));
    const bool bonus = valorOuZero(*Q_Parametro_Compra, "PROGRAMA_BONUS") == 1;
    r.component("ppRegiaoBonus").setVisible(bonus);
    const bool inss = valorOuZero(*Q_Parametros, "IMPRIME_INSS") == 1;
    r.component("ppRotuloFunrural").setVisible(inss);
    r.component("ppFunrural").setVisible(inss);
    // The two deductions are not printed together. With IMPRIME_INSS at 1 a TFSA discount of 30
    // stays hidden and FUNRURAL is shown; with the flag at 0 the 30 is shown; with the flag at 0
    // and no discount neither line appears.
    const bool tfsa = !inss && valorOuZero(*Q_RelatorioA, "DESCONTO_TFSA") != 0;
    r.component("ppRotuloTFSA").setVisible(tfsa);
    r.component("ppTFSA").setVisible(tfsa);
    r.component("ppRegiaoGTA")
        .setVisible(valorOuZero(*Q_Parametros, "IMPR_FRETE_COMISS_DESPESA_GTA") == 1);
}

// ---------------------------------------------------------------- layout B

void TF_OrdemCompraDetalheRelAdiantamento::ppRelatorioBBeforePrint() {
    // Layout B has no account regions to choose, so the common preparation is enough. Its
    // summaries are opened by the band handlers below.
    preparaImpressao(d->relatorioB_, "ppTituloIdadeB", "ppIdadeB");
}

// Runs for the footer of a receipt group and reopens the quality and weighing queries for that
// group. It reads the statement's current row, so the row must still belong to the group being
// closed.
void TF_OrdemCompraDetalheRelAdiantamento::ppGroupFooterBand1BeforePrint() {
    print::Report& r = d->relatorioB_;
    const db::Query& q = *Q_RelatorioB;
    const db::Binds recibo{{"ID_ORDEM_COMPRA_GADO", Value(vORDEM_COMPRA)},
                           {"SEQUENCIA", q.fieldByName("SEQUENCIA").value()},
                           {"IMPRIME_RECIBO_UNICO", Value(vIMPRIME_RECIBO_UNICO)},
                           {"FILTRA_LOTE_ABATE", Value(vFILTRA_LOTE_ABATE)}};
    // Has to be read again for each group, because SEQUENCIA changes with it; otherwise the footer
    // would repeat the summary of the group before.
    reabreCom(*Q_ResumoQualidadeB, recibo);
    // The group's lot; a single receipt covers every lot of the statement.
    reabreCom(*Q_PesagemFeto,
              {{"ID_LOTE_ABATE",
                vIMPRIME_RECIBO_UNICO == 1 ? Value() : q.fieldByName("ID_LOTE_ABATE").value()},
               {"ID_ORDEM_COMPRA_GADO", Value(vORDEM_COMPRA)},
               {"FILTRA_LOTE_ABATE", Value(vFILTRA_LOTE_ABATE)}});
    r.component<print::Label>("ppRotuloFundepecB")
        .setText(valorOuZero(q, "FUNDESA") > 0
                     ? "Fundesa"
                     : textoCampo(*Q_Parametros, "DESCRICAO_CAMPO_FUNDEPEC"));
    r.component<print::Label>("ppRotuloFunruralB")
        .setText(textoCampo(*Q_Parametros, "DESCRICAO_FUNRURAL"));
    r.component<print::Label>("ppRotuloFundeinfraB")
        .setText(textoCampo(*Q_Parametros, "DESCRICAO_CAMPO_FUNDEINFRA"));
}

// Opens the age summary when the closing band prints, using the sequence of the row the statement
// is on at that moment. An empty statement binds null, as there is no row to read.
void TF_OrdemCompraDetalheRelAdiantamento::ppSummaryBand4BeforePrint() {
    const db::Query& q = *Q_RelatorioB;
    reabreCom(*Q_ResumoIdadeB,
              {{"ID_ORDEM_COMPRA_GADO", Value(vORDEM_COMPRA)},
               {"SEQUENCIA", q.isEmpty() ? Value() : q.fieldByName("SEQUENCIA").value()},
               {"IMPRIME_RECIBO_UNICO", Value(vIMPRIME_RECIBO_UNICO)},
               {"FILTRA_LOTE_ABATE", Value(vFILTRA_LOTE_ABATE)}});
}

// ---------------------------------------------------------------- the e-mail

void TF_OrdemCompraDetalheRelAdiantamento::B_EnviaClick(QObject*) {
    // EnviarEmail takes its options from the v fields, so the dialog has to be read first.
    leCampos();
    EnviarEmail();
}

// Asks for confirmation, opens the statement, composes the subject and text, checks the addresses
// and then queues the message. Each failed check ends the method before the notification is
// written.
void TF_OrdemCompraDetalheRelAdiantamento::EnviarEmail() {
    if (ui::messages().show(ui::MessageType::Warning,
                            "Deseja enviar o acerto para o email do Pecuarista?",
                            ui::buttons::yesNo(), "Atenção") != ui::MessageButton::Yes)
        return;
    // Has no values to bind; reopening it picks up the current text and sender for each message.
    reabreCom(*Q_ParametrosEmail, {});
    print::Report* r = AbreRelatorioAcerto(vIMPRIME_GRAXARIA, vIMPRIME_RECIBO_UNICO, vINFORMA_ADTO,
                                           vFILTRA_LOTE_ABATE, vVALOR_ADIANTAMENTO, vORDEM_COMPRA);
    // A layout other than 'A' or 'B' has no statement to send.
    if (!r) return;
    // The data set of whichever layout was chosen, so the fields read below must exist in both
    // statement queries.
    db::Query& dados = *r->dataSet();
    if (dados.isEmpty()) {
        ui::messages().information("Não há dados para impressão do relatório!");
        return;
    }
    // The message fields are taken from the first row, and an earlier reading may have left the
    // query elsewhere.
    dados.first();
    const db::Field& dataAbate = dados.fieldByName("DATA_ABATE");
    // A null slaughter date becomes an empty text, so its marker disappears from the message.
    const std::string data = dataAbate.isNull() ? std::string() : dataAbate.displayText();
    const std::string fantasia = textoCampo(dados, "NOME_FANTASIA_EMPRESA");
    const std::string cidade = textoCampo(dados, "CIDADE_EMPRESA");
    const std::string uf = textoCampo(dados, "UF_EMPRESA");
    const std::string pecuarista = textoCampo(dados, "PECUARISTA");
    const std::string comprador = textoCampo(dados, "E_MAIL_COMPRADOR");
    const std::string destinatario = textoCampo(dados, "E_MAIL_PECUARISTA");

    std::string assunto = textoCampo(*Q_ParametrosEmail, "ASSUNTO");
    // The markers are replaced one after the other, each pass working on the result of the last.
    // The list holds pointers to the texts above, which outlive the loop.
    for (const auto& [marca, valor] :
         {std::pair<const char*, const std::string*>{"<DATA_ABATE>", &data},
          {"<NOME_FANTASIA_EMPRESA>", &fantasia},
          {"<CIDADE_EMPRESA>", &cidade},
          {"<UF_EMPRESA>", &uf}})
        assunto = SubstituiTexto(assunto, marca, *valor);
    // The body also knows <NOME_PECUARISTA>, which the subject doesn't: placed in the subject,
    // that marker stays there as typed.
    std::string mensagem = textoCampo(*Q_ParametrosEmail, "MENSAGEM");
    for (const auto& [marca, valor] :
         {std::pair<const char*, const std::string*>{"<NOME_PECUARISTA>", &pecuarista},
          {"<DATA_ABATE>", &data},
          {"<NOME_FANTASIA_EMPRESA>", &fantasia},
          {"<CIDADE_EMPRESA>", &cidade},
          {"<UF_EMPRESA>", &uf}})
        mensagem = SubstituiTexto(mensagem, marca, *valor);

    // The configured sender comes first, then the buyer's address from the statement. With
    // neither, nothing is queued.
    std::string remetente = textoCampo(*Q_ParametrosEmail, "EMAIL_REMETENTE");
    if (remetente.empty()) remetente = comprador;
    if (remetente.empty()) {
        ui::messages().error(
            "É necessário configurar o e-mail do Setor de Compras. (Cadastro Empresa -> "
            "Parâmetros Internet ->  E-Mail Setor Compras)");
        return;
    }
    if (destinatario.empty()) {
        ui::messages().error(
            "Não existe e-mail cadastrado no cadastro do pecuarista! Verifique o e-mail "
            "configurado\r\nnos Dados Gerais da Entidade ou então e-mail do tipo \"Pessoal\" na "
            "relação de e-mails\r\ncadastrados.");
        return;
    }
    // Checked after the addresses, so without a configured process this message appears only when
    // the buyer and the rancher both have an address. Otherwise one of the earlier messages is
    // shown.
    if (Q_ParametrosEmail->isEmpty()) {
        ui::messages().error(QString::fromUtf8(kErroNotificacao) +
                             "o processo de notificação 8 (acerto) não está cadastrado.");
        return;
    }

    // Everything is composed before anything is written; the row and its attachments then go
    // in one transaction.
    try {
        acerto::Notificacao n;
        n.idNotificacao = ProximoSequencial("ZEMPO.SQ_NOTIFICACAO");
        n.idProcessoNotificacao = valorOuZero(*Q_ParametrosEmail, "ID_PROCESSO_NOTIFICACAO");
        n.remetente = remetente;
        n.destinatario = destinatario;
        // A blank configured subject is replaced by a default one; for order 1234 it reads "Acerto
        // da Ordem de Compra 1234".
        n.assunto = assunto.empty()
                        ? "Acerto da Ordem de Compra " + db::formatFloat("0", vORDEM_COMPRA)
                        : assunto;
        n.mensagem = mensagem;
        n.codigoEmpresa = valorOuZero(*Q_Parametros, "CODIGO_EMPRESA");
        std::vector<acerto::Anexo> anexos;
        // Rendering the PDF runs the report's beforePrint handlers, which read the v fields, so
        // these must not change between opening the data and this line. Order 1234 gives
        // ACERTO_OC1234.PDF.
        anexos.push_back(
            {"ACERTO_OC" + db::formatFloat("0", vORDEM_COMPRA) + ".PDF", r->pdfBytes()});
        if (ckbEnviarRomaneio->isChecked()) {
            // The slaughter lists follow the statement in the list of attachments. If one of them
            // fails, the exception skips the queueing below, so the statement isn't queued alone.
            nomeArquivoRomaneio.clear();
            for (acerto::Anexo& a : GeraArquivosRomaneio()) anexos.push_back(std::move(a));
        }
        acerto::EnfileiraNotificacao(DatabaseByName("Data_Base").session(), n, anexos);
    } catch (const std::exception& e) {
        // The return keeps the success message below from following an error.
        ui::messages().error(QString::fromUtf8(kErroNotificacao) + QString::fromUtf8(e.what()));
        return;
    }
    // At this point the message is in the queue; this method does not send it itself.
    ui::messages().information("E-mail do acerto incluído na fila de envio.");
}

// Builds the slaughter lists as attachments, in one of two ways by the configured layout: a single
// PDF for the order, or one file for each lot. AbreRelatorioAcerto must have run before, since the
// weighing list uses VCOD_EMPRESA.
std::vector<acerto::Anexo> TF_OrdemCompraDetalheRelAdiantamento::GeraArquivosRomaneio() {
    db::Session& s = DatabaseByName("Data_Base").session();
    const Value primeiro = s.selectValue(
        "SELECT MIN(ID_LOTE_ABATE) FROM ZEMPO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :ORDEM",
        {{"ORDEM", Value(vORDEM_COMPRA)}});
    // Holds the order's lowest lot id, or 0 when the order has no lots.
    vLote_Abate = primeiro.isNull() ? 0 : primeiro.asFloat();
    const std::string ordem = db::formatFloat("0", vORDEM_COMPRA);
    std::vector<acerto::Anexo> anexos;
    // The layout's name is matched in any case.
    const ArquivoRomaneio arquivo =
        LayoutRomaneioDe(ValorConfig("LAYOUT_ROMANEIO_ORDEM_COMPRA")).email;
    // This layout covers the order in one report and returns at once, so the list of lots below
    // isn't read.
    if (arquivo == ArquivoRomaneio::PdfRelatorioAbate) {
        RelatorioRomaneioAbate rel;
        rel.AbreOrdem(vORDEM_COMPRA, vFILTRA_LOTE_ABATE);
        nomeArquivoRomaneio = "ROMANEIO_DE_ABATE_ACERTO_OC" + ordem + ".PDF";
        anexos.push_back({nomeArquivoRomaneio, rel.rbRelatorioRomaneioAbate().pdfBytes()});
        return anexos;
    }
    // The lots come from the rows under key 1 of CLAUSULA_IN, which have to be in place before
    // this call. With no rows the result is empty and the e-mail carries the statement alone.
    auto lotes = s.prepare(
        "SELECT NUMERO FROM ZEMPO.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO IS NOT NULL "
        "ORDER BY NUMERO");
    std::vector<double> ids;
    // The ids are read out in full before any list is made, because the printing functions work on
    // the same session.
    for (lotes->execute(); lotes->hasRow(); lotes->next()) ids.push_back(lotes->value(0).asFloat());
    for (double lote : ids) {
        nomeArquivoRomaneioLotes = NomeArquivoRomaneio(vORDEM_COMPRA, lote);
        // The callback writes the list to the path it is given, and the bytes of the file come
        // back for the attachment. It captures by reference, so it must be run within this call.
        QByteArray bytes =
            acerto::ArquivoTemporario(nomeArquivoRomaneioLotes, [&](const std::string& caminho) {
                print::TextPrinter& doc = d->rdprint;
                switch (arquivo) {
                    case ArquivoRomaneio::Abate:
                        return ImprimeRomaneioAbate(doc, s, false, caminho, lote, nullptr);
                    case ArquivoRomaneio::AbateDesconto:
                        return ImprimeRomaneioAbateDesconto(doc, s, false, caminho, lote);
                    case ArquivoRomaneio::DuasColunasArquivo:
                        return ImprimeRomaneioDuasColunasArquivo(doc, s, false, caminho, lote);
                    // Takes every remaining value of the setting, so a new kind of file needs its
                    // own case above or it comes out as the weighing list.
                    default:
                        return ImprimeRomaneioPesagemArquivo(doc, s, false, caminho, lote,
                                                             VCOD_EMPRESA);
                }
            });
        // The bytes are moved to avoid a copy, and the attachments keep the ascending order of the
        // lot numbers.
        anexos.push_back({nomeArquivoRomaneioLotes, std::move(bytes)});
    }
    return anexos;
}

}  // namespace zempo
