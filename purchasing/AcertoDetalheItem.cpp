/*
 * Edits one payment form of a settlement, directly on the row that is current in the detail's
 * query. Leaving a field derives others: the payment form's code gives its name, days, due date
 * and commitment, and the percentage gives the amount. The two searches write the chosen code into
 * the row and then call the same exit handler that typing would, so both ways share one set of
 * rules. FormShow has to run before the commitment search, because it loads the chart of accounts
 * setting that the search and the query's check before a post rely on.
 */
#include "purchasing/AcertoDetalheItem.h"

#include <cmath>
#include <string>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "forms/base/EntryGrid5.h"
#include "forms/base/PesquisaGlobal5.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/colors.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translation.h"
#include "platform/ui/widgets.h"
#include "purchasing/Acerto.h"
#include "purchasing/AcertoDetalhe.h"
#include "purchasing/ContaFavorecido.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "purchasing/rules/OrdemCompraRegistro.h"

namespace zempo {

// Set by the constructor and cleared by the destructor. The detail's check before a post tests it
// to learn whether a dialog is open and can lend its plano_contas_unificado.
TF_AcertoDetalheItem* F_AcertoDetalheItem = nullptr;

namespace {

using db::Value;

// The payment form whose due date the user types.
constexpr int kFormaVencimentoDigitado = 99;
// More days than these make a term purchase.
constexpr double kDiasAVista = 10;

}  // namespace

// Creates the controls first and binds them afterwards in one loop, all to the detail's data
// source. The dialog has no dataset of its own for the payment form.
TF_AcertoDetalheItem::TF_AcertoDetalheItem(TF_AcertoDetalhe* detalhe, const QString& name)
    : TF_DetailGrid5(detalhe, name), m_detalhe(detalhe) {
    setCaption("Itens do Acerto Forma de Pagamento");
    setClientSize(560, 250);
    F_AcertoDetalheItem = this;

    // Only created here; FormShow opens it, so the list is read when the dialog is shown.
    Q_EspecieTitulo = CriaConsulta(m_especieTitulo, "Q_EspecieTitulo",
                                   "SELECT SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO "
                                   "FROM ZEMPO_FIN.ESPECIE_TITULO ORDER BY CODIGO_ESPECIE");
    m_dsEspecieTitulo = std::make_unique<db::DataSource>(Q_EspecieTitulo, "DS_EspecieTitulo");
    DS_EspecieTitulo = m_dsEspecieTitulo.get();

    using construcao::edit;
    using construcao::pesquisa;
    using construcao::rotulo;
    // Rows are 30 apart, from 45 to 195. The last field ends at 217, inside the client height of
    // 250.
    const int topo = 45;
    const int x = 120;
    auto texto = [](QWidget* pai, const char* nome, const char* campo, const QRect& r) {
        return construcao::vinculado(new ui::DBText(pai, nome), campo, r);
    };
    Label1 = rotulo(this, "Label1", "Forma Pagamento", 8, topo);
    DBEdit1 = edit(this, "DBEdit1", "CODIGO_FORMA_PAGAMENTO", {x, topo, 70, 22});
    SpeedButton12 = pesquisa(DBEdit1, "SpeedButton12");
    DBText1 = texto(this, "DBText1", "Forma Pagamento", {x + 100, topo + 3, 330, 18});
    Label2 = rotulo(this, "Label2", "Espécie Título", 8, topo + 30);
    DBLookupComboBox1 = construcao::vinculado(new ui::DBLookupComboBox(this, "DBLookupComboBox1"),
                                              "SEQUENCIAL_ESPECIE_TITULO", {x, topo + 30, 120, 22});
    // The row stores the SEQUENCIAL_ESPECIE_TITULO while the user sees and picks by
    // CODIGO_ESPECIE. The list has its own source, separate from the one that holds the edited
    // row.
    DBLookupComboBox1->setKeyField("SEQUENCIAL_ESPECIE_TITULO");
    DBLookupComboBox1->setListField("CODIGO_ESPECIE");
    DBLookupComboBox1->setListSource(DS_EspecieTitulo);
    Label3 = rotulo(this, "Label3", "Vencimento", 8, topo + 60);
    DBEdit4 = edit(this, "DBEdit4", "DATA", {x, topo + 60, 100, 22});
    Label4 = rotulo(this, "Label4", "Porcentagem", 8, topo + 90);
    DBEdit3 = edit(this, "DBEdit3", "PERCENTAGEM", {x, topo + 90, 80, 22});
    Label5 = rotulo(this, "Label5", "%", x + 84, topo + 90);
    Label6 = rotulo(this, "Label6", "Valor", 8, topo + 120);
    DBEdit5 = edit(this, "DBEdit5", "VALOR", {x, topo + 120, 120, 22});
    for (ui::DBEdit* e : {DBEdit3, DBEdit5}) e->setTextAlign(ui::TextAlign::Right);
    LabelEmpenho = rotulo(this, "LabelEmpenho", "Empenho", 8, topo + 150);
    DBEdit2 = edit(this, "DBEdit2", "CODIGO_EMPENHO", {x, topo + 150, 80, 22});
    SpeedButton1 = pesquisa(DBEdit2, "SpeedButton1");
    DBText2 = texto(this, "DBText2", "Empenho", {x + 110, topo + 153, 320, 18});

    // Every data control edits the detail's current payment form.
    for (QWidget* w : findChildren<QWidget*>()) {
        // Only controls that name a data field are bound, and the list source of the combo box is
        // not touched.
        auto* b = dynamic_cast<ui::DataBinding*>(w);
        if (b && !b->dataField().isEmpty()) b->setDataSource(detalhe->DS_FormaPagamento);
    }

    SpeedButton12->onClick = [this](QObject* s) { SpeedButton12Click(s); };
    DBEdit1->onExit = [this](QObject* s) { DBEdit1Exit(s); };
    DBEdit3->onExit = [this](QObject* s) { DBEdit3Exit(s); };
    SpeedButton1->onClick = [this](QObject* s) { SpeedButton1Click(s); };
    DBEdit2->onExit = [this](QObject* s) { DBEdit2Exit(s); };
    FirstTabField = DBEdit1;

    siLang_F_DetailGrid5->caption(this, "Itens do Acerto Forma de Pagamento",
                                  "Ítems de la Liquidación Forma de Pago",
                                  "Settlement Payment Form Items");
    siLang_F_DetailGrid5->caption(Label1, "Forma Pagamento", "Forma de Pago", "Payment Form");
    siLang_F_DetailGrid5->caption(Label2, "Espécie Título", "Especie Título", "Document Type");
    siLang_F_DetailGrid5->caption(Label3, "Vencimento", "Vencimiento", "Due Date");
    siLang_F_DetailGrid5->caption(Label4, "Porcentagem", "Porcentaje", "Percentage");
    siLang_F_DetailGrid5->caption(Label6, "Valor", "Valor", "Amount");
    siLang_F_DetailGrid5->apply();
}

TF_AcertoDetalheItem::~TF_AcertoDetalheItem() {
    if (F_AcertoDetalheItem == this) F_AcertoDetalheItem = nullptr;
    // The detail's data source outlives this dialog, so the controls are taken off it here.
    DesligaControles(this, m_detalhe->DS_FormaPagamento);
    // The list source belongs to this dialog and is destroyed before the child controls are, so
    // the combo box must let go of it first.
    DBLookupComboBox1->setListSource(nullptr);
}

db::Query& TF_AcertoDetalheItem::forma() const {
    return *m_detalhe->Q_FormaPagamento;
}

// The dialog's direct selects use the connection of the payment forms' query, so both work in the
// same database session.
db::Session& TF_AcertoDetalheItem::sessao() const {
    return ConexaoDe(*m_detalhe->Q_FormaPagamento);
}

double TF_AcertoDetalheItem::Redonda(int casas, double valor) {
    const double escala = std::pow(10.0, casas);
    // In the default rounding mode a tie goes to the even neighbour: with two places, 0.125
    // becomes 12.5, then 12, and gives 0.12, while 0.375 becomes 37.5, then 38, and gives 0.38.
    return std::nearbyint(valor * escala) / escala;
}

// Read-only, enabled and colour change together, so the look of the field always agrees with
// whether it accepts a date.
void TF_AcertoDetalheItem::liberaVencimento(bool libera) {
    DBEdit4->setReadOnly(!libera);
    DBEdit4->setEnabled(libera);
    DBEdit4->setColor(libera ? ui::colors::window() : ui::colors::buttonFace());
}

// ---------------------------------------------------------------- show

void TF_AcertoDetalheItem::FormShow(QObject* Sender) {
    // The base runs first, and then the parts that depend on the current row are set. A row in
    // edit with code 99 has its due date open and one with another code has it locked; a row in
    // any other state has it open.
    TF_DetailGrid5::FormShow(Sender);
    db::Query& q = forma();
    // The payable species, and the one the form holds.
    Q_EspecieTitulo->close();
    // Opened again at each show, so species added meanwhile appear. The key is set after the
    // opening, when there are rows to match it against.
    Q_EspecieTitulo->open();
    DBLookupComboBox1->setKeyValue(q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").value());
    // The due date is typed only on a new form or under the form whose due date is typed.
    liberaVencimento(q.state() != db::DataSetState::Edit ||
                     q.fieldByName("CODIGO_FORMA_PAGAMENTO").asInteger() ==
                         kFormaVencimentoDigitado);
    // The commitment's caption follows the chart of accounts in use.
    plano_contas_unificado = static_cast<int>(ValorConfig("PLANO_CONTAS_UNIFICADO").asInteger());
    LabelEmpenho->setCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
}

// ---------------------------------------------------------------- payment form

void TF_AcertoDetalheItem::SpeedButton12Click(QObject*) {
    // A null result means that nothing was chosen, and the row stays as it was. The local name
    // hides the method forma, hence the explicit this-> below.
    const Value forma = detalhe_oc::pesquisa(
        R"(SELECT /*PRG# 7347*/ CODIGO_FORMA_PAGAMENTO "Código",DESCRICAO "Descrição" FROM ZEMPO_MAT.FORMA_PAGAMENTO)");
    if (forma.isNull()) return;
    db::Query& q = this->forma();
    if (!q.isEditing()) q.edit();
    q.fieldByName("CODIGO_FORMA_PAGAMENTO").setValue(forma);
    // A value set by code does not make the control lose focus, so the exit handler is called by
    // hand to fill the fields that depend on the code.
    DBEdit1Exit(DBEdit1);
}

void TF_AcertoDetalheItem::DBEdit1Exit(QObject*) {
    db::Query& q = forma();
    // Focus can also leave the field while the row is only being browsed, and writing to a field
    // is allowed only in edit or insert.
    if (!q.active() || !q.isEditing()) return;
    const db::Field& codigo = q.fieldByName("CODIGO_FORMA_PAGAMENTO");
    if (!detalhe_oc::preenchido(codigo)) return;
    // The payment form's name and days.
    q.fieldByName("Forma Pagamento")
        .setValue(BuscaValor("ZEMPO_MAT.FORMA_PAGAMENTO", "DESCRICAO", "CODIGO_FORMA_PAGAMENTO", "",
                             codigo.value()));
    // Kept for the choice of commitment further down, where a null number of days must be told
    // apart from a real one.
    const Value dias = BuscaValor("ZEMPO_MAT.FORMA_PAGAMENTO", "DIAS", "CODIGO_FORMA_PAGAMENTO", "",
                                  codigo.value());
    q.fieldByName("DIAS").setValue(dias);
    // A form with fixed days dates itself from today; the one of a typed date opens the date.
    if (codigo.asInteger() != kFormaVencimentoDigitado) {
        // The database adds the days to its own date, so the clock of the workstation has no part
        // in it. A form of 30 days chosen on 1 June falls due on 1 July. The mask is the one that
        // the insert and the update expect for DATA.
        const auto vencimento = detalhe_oc::primeiraLinha(
            sessao(),
            "SELECT /*PRG# 7347*/ To_char((sysdate + dias), 'DD/MM/YYYY') FROM "
            "ZEMPO_MAT.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = :CODIGO_FORMA_PAGAMENTO",
            {{"CODIGO_FORMA_PAGAMENTO", codigo.value()}});
        // With no row for the code, the date and its lock stay as they were.
        if (!vencimento.empty()) {
            q.fieldByName("DATA").setValue(vencimento[0]);
            liberaVencimento(false);
            // The date is now locked, so the focus goes on to the species.
            DBLookupComboBox1->setFocusIfCan();
        }
    } else {
        liberaVencimento(true);
    }
    // The commitment: a transfer's, a term one beyond the cash days, else the cash one.
    Value empenho;
    // The order of the tests is the priority: a transfer wins whatever the days are. Otherwise 11
    // days take the term commitment, and 10 days, fewer, or none recorded take the cash one.
    if (InteiroDoCampo(m_detalhe->lista()->MainTable, "COMPRA_TRANSFERENCIA") != 0)
        empenho = ValorDoCampo(m_detalhe->lista()->Q_Parametros, "EMPENHO_TRANSFERENCIA");
    else if (!dias.isNull() && dias.asFloat() > kDiasAVista)
        empenho = ValorConfig("EMPENHO_A_PRAZO");
    else
        empenho = ValorConfig("EMPENHO_A_VISTA");
    // A setting without a value empties both the code and the name, so no description of an
    // earlier commitment is left behind.
    q.fieldByName("CODIGO_EMPENHO").setValue(empenho);
    q.fieldByName("Empenho").setValue(
        empenho.isNull()
            ? Value()
            : BuscaValor("ZEMPO_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "", empenho));
}

void TF_AcertoDetalheItem::DBEdit3Exit(QObject*) {
    db::Query& q = forma();
    if (!q.active() || !q.isEditing()) return;
    // Null and zero both count as not typed. To have the amount worked out again from a new
    // percentage, the user clears it first.
    db::Field& valor = q.fieldByName("VALOR");
    // A value already typed is not recomputed.
    if (!valor.isNull() && valor.asFloat() != 0) return;
    const double liquido = detalhe_oc::numero(m_detalhe->MainTable->findField("VALOR_LIQUIDO"));
    // The percentage applies to the settlement's net value: 2.5 of 12345.67 gives 308.64175, which
    // is kept as 308.64.
    valor.setAsFloat(Redonda(2, liquido * q.fieldByName("PERCENTAGEM").asFloat() / 100));
}

// ---------------------------------------------------------------- commitment

std::string TF_AcertoDetalheItem::SqlPesquisaEmpenho(bool planoUnificado) {
    std::string sql = R"(SELECT /*PRG# 7347*/ P.CODIGO_EMPENHO "Código",
       P.DESCRICAO "Descrição"
  FROM ZEMPO_GER.EMPENHO P
 WHERE P.ATIVO = 1
   AND P.TIPO_EMPENHO_FINANCEIRO = 1
   AND P.CODIGO_GRUPO_EMPENHO = :GRUPO_EMPENHO)";
    // The chart of accounts condition is joined into a subquery whose table has the alias C, so
    // that alias must stay in step with the text of CondicaoContaContabil.
    if (planoUnificado)
        sql += R"(
   AND EXISTS (SELECT 1
                 FROM ZEMPO_FIS.CONTA_CONTABIL C
                WHERE C.CONTA = P.CODIGO_EMPENHO
                  AND )" +
               CondicaoContaContabil() + ")";
    return sql;
}

void TF_AcertoDetalheItem::SpeedButton1Click(QObject*) {
    if (!F_PesquisaGlobal5) return;
    const bool planoUnificado = plano_contas_unificado == 1;
    db::Binds parametros{{"GRUPO_EMPENHO", ValorConfig("GRUPO_EMPENHO")}};
    // The company is bound only when the statement has the EXISTS clause. This test and the
    // argument of SqlPesquisaEmpenho must use the same flag, or the binds and the text no longer
    // match.
    if (planoUnificado)
        parametros.push_back(
            {"CODIGO_EMPRESA", ValorDoCampo(m_detalhe->lista()->MainTable, "Empresa")});
    const Value empenho = F_PesquisaGlobal5->Open(SqlPesquisaEmpenho(planoUnificado), 1, 2, 3,
                                                  pgWordSearch, {}, parametros);
    if (empenho.isNull()) return;
    db::Query& q = forma();
    // The row may still be in browse state when the search is used, and it has to be in edit
    // before the code is written.
    if (!q.isEditing()) q.edit();
    q.fieldByName("CODIGO_EMPENHO").setValue(empenho);
    // Fills in the name. The search lists only active commitments for finance, so the refusals in
    // the handler are meant for codes typed by hand.
    DBEdit2Exit(DBEdit2);
}

// First brings the name, then checks the commitment. Nothing is written or checked unless the row
// is being edited.
void TF_AcertoDetalheItem::DBEdit2Exit(QObject*) {
    db::Query& q = forma();
    if (!q.active() || !q.isEditing()) return;
    const db::Field& codigo = q.fieldByName("CODIGO_EMPENHO");
    // The commitment's name.
    if (detalhe_oc::preenchido(codigo))
        q.fieldByName("Empenho").setValue(
            BuscaValor("ZEMPO_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "", codigo.value()));
    // A commitment switched off, or not for finance, is refused.
    if (DBEdit2->text().trimmed().isEmpty()) return;
    const auto empenho = detalhe_oc::primeiraLinha(
        sessao(),
        "SELECT ATIVO, TIPO_EMPENHO_FINANCEIRO FROM ZEMPO_GER.EMPENHO WHERE CODIGO_EMPENHO = "
        ":CODIGO_EMPENHO",
        {{"CODIGO_EMPENHO", codigo.value()}});
    // There are no flags to test when the code has no row.
    if (empenho.empty()) return;
    QString aviso;
    // Only an explicit 0 refuses, so a null flag passes. The active flag is tested first, and a
    // commitment that fails both tests gives just the first message.
    if (!empenho[0].isNull() && empenho[0].asInteger() == 0)
        aviso = "Empenho Desativado!!";
    else if (!empenho[1].isNull() && empenho[1].asInteger() == 0)
        aviso = "Empenho não ativado para Financeiro!!";
    if (aviso.isEmpty()) return;
    ui::messages().warning(aviso);
    // The focus returns to the field before the abort, because nothing after silentAbort is
    // reached.
    DBEdit2->setFocusIfCan();
    db::silentAbort();
}

}  // namespace zempo
