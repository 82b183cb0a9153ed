/*
 * Lets the user look over one settlement, record its ICMS statement and maintain its payment
 * forms. The settlement's own fields stay in the list's dataset, so this form and the list share
 * one current row, while the payment forms sit in a query owned here with cached updates. Showing
 * the form loads them by ID_ACERTO. Adding, changing and deleting all pass through
 * SpeedButton1Click, which opens a TF_AcertoDetalheItem over that same query and reads it again
 * afterwards. The query's own events fill the key fields of a new row and check its commitment
 * before a post.
 */
#include "purchasing/AcertoDetalhe.h"

#include <utility>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "forms/base/EntryGrid5.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/colors.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translation.h"
#include "platform/ui/widgets.h"
#include "purchasing/Acerto.h"
#include "purchasing/AcertoDetalheItem.h"
#include "purchasing/ContaFavorecido.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "purchasing/rules/OrdemCompraRegistro.h"

namespace zempo {

TF_AcertoDetalhe* F_AcertoDetalhe = nullptr;

namespace {

using db::Value;

// The species and commitment of a row are outer-joined: a stored row without them stays listed,
// so it can still be corrected or deleted.
const char* const kSqlFormaPagamento =
    R"(SELECT /*PRG# 7346*/ AF.ID_ACERTO_FORMA_PAGAMENTO,
       AF.ID_ACERTO,
       AF.CODIGO_FORMA_PAGAMENTO,
       F.DESCRICAO "Forma Pagamento",
       F.DIAS,
       AF.SEQUENCIAL_ESPECIE_TITULO,
       E.CODIGO_ESPECIE "Especie Titulo",
       E.DESCRICAO "Descrição Espécie Titulo",
       TO_CHAR(AF.DATA, 'DD/MM/YYYY') DATA,
       AF.PERCENTAGEM,
       AF.VALOR,
       AF.SEQUENCIAL_TITULO_PAGAR,
       AF.CODIGO_EMPENHO,
       EM.DESCRICAO "Empenho",
       AF.SITUACAO_PAGAMENTO
  FROM ZEMPO_PEC.ACERTO_FORMA_PAGAMENTO AF
  LEFT JOIN ZEMPO_MAT.FORMA_PAGAMENTO F ON F.CODIGO_FORMA_PAGAMENTO = AF.CODIGO_FORMA_PAGAMENTO
  LEFT JOIN ZEMPO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = AF.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN ZEMPO_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = AF.CODIGO_EMPENHO
 WHERE AF.ID_ACERTO = :ID_ACERTO
   AND AF.SITUACAO_PAGAMENTO = 'C'
 ORDER BY AF.ID_ACERTO_FORMA_PAGAMENTO)";

// DATA travels as text: the select formats it as DD/MM/YYYY and TO_DATE reads it back with the
// same mask. A change of mask has to be made in the select, the insert and the update together.
const char* const kSqlInsereFormaPagamento =
    R"(INSERT /*PRG# 7346*/ INTO ZEMPO_PEC.ACERTO_FORMA_PAGAMENTO
  (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, CODIGO_FORMA_PAGAMENTO, SEQUENCIAL_ESPECIE_TITULO, DATA,
   PERCENTAGEM, VALOR, CODIGO_EMPENHO, SITUACAO_PAGAMENTO)
VALUES
  (:ID_ACERTO_FORMA_PAGAMENTO, :ID_ACERTO, :CODIGO_FORMA_PAGAMENTO, :SEQUENCIAL_ESPECIE_TITULO,
   TO_DATE(:DATA, 'DD/MM/YYYY'), :PERCENTAGEM, :VALOR, :CODIGO_EMPENHO, :SITUACAO_PAGAMENTO))";

// The row is found by the key it had when it was read. ID_ACERTO and SITUACAO_PAGAMENTO are left
// out of the SET list, so a change cannot move a form to another settlement or out of the state
// the grid lists.
const char* const kSqlModificaFormaPagamento =
    R"(UPDATE /*PRG# 7346*/ ZEMPO_PEC.ACERTO_FORMA_PAGAMENTO
   SET CODIGO_FORMA_PAGAMENTO = :CODIGO_FORMA_PAGAMENTO,
       SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO,
       DATA = TO_DATE(:DATA, 'DD/MM/YYYY'),
       PERCENTAGEM = :PERCENTAGEM,
       VALOR = :VALOR,
       CODIGO_EMPENHO = :CODIGO_EMPENHO
 WHERE ID_ACERTO_FORMA_PAGAMENTO = :OLD_ID_ACERTO_FORMA_PAGAMENTO)";

// The stored key alone picks the row, so edits to its other columns do not affect which row is
// deleted.
const char* const kSqlExcluiFormaPagamento =
    R"(DELETE /*PRG# 7346*/ FROM ZEMPO_PEC.ACERTO_FORMA_PAGAMENTO
 WHERE ID_ACERTO_FORMA_PAGAMENTO = :OLD_ID_ACERTO_FORMA_PAGAMENTO)";

}  // namespace

// The order of the steps matters. The query and its data source come first because the grid is
// attached to them, the controls next, then the loop that binds them, which sees only controls
// that already exist, and the translations last, on the finished controls.
TF_AcertoDetalhe::TF_AcertoDetalhe(TF_Acerto* lista, const QString& name)
    : TF_DetailGrid5(lista, name), m_lista(lista) {
    setCaption("Detalhe Acerto");
    setClientSize(660, 610);
    F_AcertoDetalhe = this;
    // Settlements come from the order's calculation: no command makes one.
    B_Novo->hide();
    // The button and the menu item are two ways to the same command, so both are hidden and both
    // are disabled.
    B_Novo->setEnabled(false);
    Novo1->setVisible(false);
    Novo1->setEnabled(false);
    ToolBar1->arrange();

    // The unique_ptr members own these objects and the public pointers only give access to them.
    // The members are declared as update object, query, data source, so they are destroyed in the
    // reverse order and nothing outlives what it refers to.
    m_updFormaPagamento = std::make_unique<db::UpdateSql>("Upd_FormaPagamento");
    Upd_FormaPagamento = m_updFormaPagamento.get();
    Upd_FormaPagamento->insertSql().setText(kSqlInsereFormaPagamento);
    Upd_FormaPagamento->modifySql().setText(kSqlModificaFormaPagamento);
    Upd_FormaPagamento->deleteSql().setText(kSqlExcluiFormaPagamento);
    Q_FormaPagamento = CriaConsulta(m_formaPagamento, "Q_FormaPagamento", kSqlFormaPagamento);
    // Posted rows wait in the query's cache until they are applied, and the update object supplies
    // the statements for that. A query that joins four tables needs them, since only
    // ACERTO_FORMA_PAGAMENTO is to be written.
    Q_FormaPagamento->setCachedUpdates(true);
    Q_FormaPagamento->setUpdateObject(Upd_FormaPagamento);
    m_dsFormaPagamento = std::make_unique<db::DataSource>(Q_FormaPagamento, "DS_FormaPagamento");
    DS_FormaPagamento = m_dsFormaPagamento.get();
    // The rules hang on the query and not on the dialog, so they hold for whatever code opens,
    // inserts into or posts this dataset.
    Q_FormaPagamento->afterOpen = [this](db::Query& q) { Q_FormaPagamentoAfterOpen(q); };
    Q_FormaPagamento->afterInsert = [this](db::Query& q) { Q_FormaPagamentoAfterInsert(q); };
    Q_FormaPagamento->beforePost = [this](db::Query& q) { Q_FormaPagamentoBeforePost(q); };

    using construcao::rotulo;
    // A figure of the settlement: shown, never typed.
    auto figura = [](QWidget* pai, const char* nome, const char* campo, const QRect& r) {
        // Read-only, off the tab order and in the button colour, so the keyboard goes past the
        // figures to the fields that can be edited.
        ui::DBEdit* e = construcao::edit(pai, nome, campo, r);
        e->setReadOnly(true);
        e->setTabStop(false);
        e->setColor(ui::colors::buttonFace());
        e->setTextAlign(ui::TextAlign::Right);
        return e;
    };
    // Same locked control as figura, with only the alignment turned back to the left for dates,
    // codes and names. The capture by reference is sound because both lambdas are used only inside
    // this constructor.
    auto texto = [&figura](QWidget* pai, const char* nome, const char* campo, const QRect& r) {
        ui::DBEdit* e = figura(pai, nome, campo, r);
        e->setTextAlign(ui::TextAlign::Left);
        return e;
    };
    // Everything below is placed from this origin. The header rows are 28 apart (45, 73, 101), and
    // the group boxes start at 131, 303 and 459. The last one ends at 459 + 146 = 605, just inside
    // the client height of 610, so a taller box needs a taller window.
    const int topo = 45;
    Label1 = rotulo(this, "Label1", "Data", 8, topo);
    DBEditData = texto(this, "DBEditData", "DATA", {120, topo, 90, 22});
    Label2 = rotulo(this, "Label2", "Pecuarista", 8, topo + 28);
    DBEditPecuarista = texto(this, "DBEditPecuarista", "CODIGO_ENTIDADE", {120, topo + 28, 70, 22});
    SpeedButtonPecuarista =
        construcao::botao(this, "SpeedButtonPecuarista", "...", {192, topo + 28, 22, 22});
    DBEditNomePecuarista =
        texto(this, "DBEditNomePecuarista", "PROPRIETARIO", {218, topo + 28, 434, 22});
    Label3 = rotulo(this, "Label3", "Propriedade Rural", 8, topo + 56);
    DBEditPropriedade =
        texto(this, "DBEditPropriedade", "ID_PROPRIEDADE_RURAL", {120, topo + 56, 70, 22});
    SpeedButtonPropriedade =
        construcao::botao(this, "SpeedButtonPropriedade", "...", {192, topo + 56, 22, 22});
    DBEditNomePropriedade =
        texto(this, "DBEditNomePropriedade", "DESCRICAO", {218, topo + 56, 434, 22});
    // The searches beside the rancher and the property have no action.
    SpeedButtonPecuarista->setEnabled(false);
    SpeedButtonPropriedade->setEnabled(false);

    // ---- "Faturamento": the calculation's figures in two columns
    GroupBoxFaturamento = new ui::GroupBox(this, "GroupBoxFaturamento", "Faturamento");
    GroupBoxFaturamento->setGeometry(8, topo + 86, 644, 166);
    QWidget* f = GroupBoxFaturamento;
    // Left edges of the two columns of fields inside the box. The labels of the second column
    // start 60 to the left of x2, and its widest field ends at 430 + 206 = 636 in a box 644 wide.
    const int x1 = 100, x2 = 430;
    rotulo(f, "LabelValorBruto", "Valor Bruto", 8, 20);
    DBEditValorBruto = figura(f, "DBEditValorBruto", "VALOR_BRUTO", {x1, 20, 120, 22});
    rotulo(f, "LabelIcmsOrigem", "ICMS Origem", 8, 48);
    DBEditIcmsOrigem = figura(f, "DBEditIcmsOrigem", "ICMS_ORIGEM", {x1, 48, 120, 22});
    rotulo(f, "LabelDesconto", "Desconto", 8, 76);
    DBEditDesconto = figura(f, "DBEditDesconto", "VALOR_FUNRURAL", {x1, 76, 120, 22});
    // The rate stands on the same row as the amount: it starts at 226, ends at 296, and the
    // percent sign follows at 300.
    DBEditAliquotaFunrural =
        figura(f, "DBEditAliquotaFunrural", "ALIQUOTA_FUNRURAL", {x1 + 126, 76, 70, 22});
    rotulo(f, "LabelPercentualFunrural", "%", x1 + 200, 76);
    rotulo(f, "LabelAdiantamentos", "Adiantamentos", 8, 104);
    DBEditAdiantamentos =
        figura(f, "DBEditAdiantamentos", "VALOR_ADIANTAMENTO", {x1, 104, 120, 22});
    rotulo(f, "LabelLiquido", "Líquido", 8, 132);
    DBEditLiquido = figura(f, "DBEditLiquido", "VALOR_LIQUIDO", {x1, 132, 120, 22});
    DBEditLiquido->setBold(true);
    rotulo(f, "LabelNFP", "NFP", x2 - 60, 20);
    DBEditNFP = texto(f, "DBEditNFP", "NFP", {x2, 20, 206, 22});
    rotulo(f, "LabelIrrf", "IRRF", x2 - 60, 48);
    DBEditIrrf = figura(f, "DBEditIrrf", "VALOR_IRRF", {x2, 48, 120, 22});
    rotulo(f, "LabelCsll", "CSLL", x2 - 60, 76);
    DBEditCsll = figura(f, "DBEditCsll", "VALOR_CSLL", {x2, 76, 120, 22});

    // ---- "Pagamento": the grid with its buttons on the right
    GroupBoxPagamento = new ui::GroupBox(this, "GroupBoxPagamento", "Pagamento");
    GroupBoxPagamento->setGeometry(8, topo + 258, 644, 150);
    DBGrid1 = new ui::DataGrid(GroupBoxPagamento, "DBGrid1", ui::Kind::DBGrid);
    DBGrid1->setGeometry(8, 20, 590, 122);
    // The first argument must match a column name or alias of kSqlFormaPagamento exactly, accents
    // and spaces included. Renaming an alias there means changing it here, and in the item dialog
    // where it sets the same fields.
    DBGrid1->addColumn("Forma Pagamento", "Forma", 160);
    DBGrid1->addColumn("Descrição Espécie Titulo", "Espécie", 150);
    DBGrid1->addColumn("PERCENTAGEM", "Porcentagem", 80);
    DBGrid1->addColumn("DATA", "Vencimento", 80);
    DBGrid1->addColumn("VALOR", "Valor", 100);
    // Rows are only chosen in the grid. Every change goes through the dialog, so its checks on
    // leaving a field are not passed over.
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataSource(DS_FormaPagamento);
    DBGrid1->setPopupMenu(PopupMenu2);
    // The buttons stand at 606, to the right of the grid, which ends at 8 + 590 = 598.
    auto botao = [this](const char* nome, const QString& legenda, const QString& dica, int y) {
        auto* b = construcao::botao(GroupBoxPagamento, nome, legenda, {606, y, 30, 26});
        b->setHint(dica);
        return b;
    };
    SpeedButton1 = botao("SpeedButton1", "+", "Inclui Forma Pagamento", 20);
    SpeedButton5 = botao("SpeedButton5", "...", "Altera Forma Pagamento", 50);
    SpeedButton2 = botao("SpeedButton2", "-", "Exclui Forma Pagamento", 80);
    // One handler serves the buttons, the menu items and the double click, and tells them apart by
    // the sender. A new control that shares it is taken as an addition unless SpeedButton1Click
    // learns to recognise it.
    auto clique = [this](QObject* s) { SpeedButton1Click(s); };
    for (ui::ToolButton* b : {SpeedButton1, SpeedButton5, SpeedButton2}) b->onClick = clique;
    for (ui::MenuItem* m : {Adiciona1, Modifica1, Exclui1}) m->onClick = clique;
    DBGrid1->onDblClick = clique;

    // ---- "Demonstrativo de ICMS"
    GroupBoxIcms = new ui::GroupBox(this, "GroupBoxIcms", "Demonstrativo de ICMS");
    GroupBoxIcms->setGeometry(8, topo + 414, 644, 146);
    QWidget* g = GroupBoxIcms;
    rotulo(g, "LabelDataIcms", "Data", 8, 20);
    DBDateEditIcms = construcao::vinculado(new ui::DBDateEdit(g, "DBDateEditIcms"), "DATA_ICMS",
                                           {70, 20, 100, 22});
    rotulo(g, "LabelCidadeIcms", "Cidade", 190, 20);
    DBEditCidadeIcms = construcao::edit(g, "DBEditCidadeIcms", "CIDADE_ICMS", {240, 20, 396, 22});
    rotulo(g, "LabelEspecieIcms", "Espécie", 8, 48);
    DBEditEspecieIcms = construcao::edit(g, "DBEditEspecieIcms", "ESPECIE_ICMS", {70, 48, 100, 22});
    rotulo(g, "LabelSerieIcms", "Série", 190, 48);
    DBEditSerieIcms = construcao::edit(g, "DBEditSerieIcms", "SERIE_ICMS", {240, 48, 60, 22});
    rotulo(g, "LabelDocumentoIcms", "Documentos", 8, 76);
    DBMemoDocumentoIcms = new ui::DBMemo(g, "DBMemoDocumentoIcms");
    DBMemoDocumentoIcms->setDataField("DOCUMENTO_ICMS");
    DBMemoDocumentoIcms->setGeometry(8, 96, 628, 44);
    // These texts are stored in upper case, whatever way they are typed.
    for (ui::DBEdit* e : {DBEditCidadeIcms, DBEditEspecieIcms, DBEditSerieIcms})
        e->setCharCase(ui::CharCase::Upper);
    DBMemoDocumentoIcms->setCharCase(ui::CharCase::Upper);

    // Every data control but the grid shows the list's current settlement.
    for (QWidget* w : findChildren<QWidget*>()) {
        // The cast finds the data controls among all children; labels, boxes and buttons give null
        // or have no data field. The grid is left out because it already reads DS_FormaPagamento.
        // A control created after this loop would stay without a data source.
        auto* b = dynamic_cast<ui::DataBinding*>(w);
        if (b && w != DBGrid1 && !b->dataField().isEmpty()) b->setDataSource(lista->DS_MainTable);
    }
    FirstTabField = DBDateEditIcms;

    siLang_F_DetailGrid5->caption(this, "Detalhe Acerto", "Detalle de la Liquidación",
                                  "Settlement Detail");
    siLang_F_DetailGrid5->caption(GroupBoxFaturamento, "Faturamento", "Facturación", "Billing");
    siLang_F_DetailGrid5->caption(GroupBoxPagamento, "Pagamento", "Pago", "Payment");
    siLang_F_DetailGrid5->caption(GroupBoxIcms, "Demonstrativo de ICMS", "Demostrativo de ICMS",
                                  "ICMS Statement");
    siLang_F_DetailGrid5->hint(SpeedButton1, "Inclui Forma Pagamento", "Incluye Forma de Pago",
                               "Add Payment Form");
    siLang_F_DetailGrid5->hint(SpeedButton5, "Altera Forma Pagamento", "Modifica Forma de Pago",
                               "Modify Payment Form");
    siLang_F_DetailGrid5->hint(SpeedButton2, "Exclui Forma Pagamento", "Borra Forma de Pago",
                               "Delete Payment Form");
    siLang_F_DetailGrid5->apply();
}

// The global is cleared only if it still points to this object, so the end of an older form does
// not wipe out the registration of a newer one.
TF_AcertoDetalhe::~TF_AcertoDetalhe() {
    if (F_AcertoDetalhe == this) F_AcertoDetalhe = nullptr;
    // The controls are child widgets that the base class deletes after the members of this class
    // are gone. They are detached now so that none is left holding DS_FormaPagamento once it has
    // been destroyed, nor stays tied to the list's source, which lives on.
    for (db::DataSource* ds : {m_lista->DS_MainTable, DS_FormaPagamento})
        DesligaControles(this, ds);
}

void TF_AcertoDetalhe::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // The list reads the document cut to 400 characters; a longer stored text would lose its
    // tail once edited and saved, so it is shown but not edited here.
    const db::Value tamanho = BuscaValor("ZEMPO_PEC.ACERTO", "LENGTH(DOCUMENTO_ICMS)", "ID_ACERTO",
                                         "", ValorDoCampo(MainTable, "ID_ACERTO"));
    // A text of exactly 400 characters still fits and stays editable, while 401 locks the field.
    // An empty document has a null length and is not locked. The test of readOnly makes the flag
    // record only a lock set here, so one that was already in place is not lifted on closing.
    if (!tamanho.isNull() && tamanho.asFloat() > 400 && !DBMemoDocumentoIcms->readOnly()) {
        DBMemoDocumentoIcms->setReadOnly(true);
        m_documentoTravado = true;
    }
    AbreFormaPagamento();
}

void TF_AcertoDetalhe::FormClose(QObject* Sender, ui::CloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
    // The flag is read and cleared in one step, so the lock is taken off once and the next
    // settlement shown starts from a clean state.
    if (std::exchange(m_documentoTravado, false)) DBMemoDocumentoIcms->setReadOnly(false);
}

// The key is read again at each call, because the list may have moved to another row since the
// last opening. The query is closed first so that the new parameter value is used when it opens.
void TF_AcertoDetalhe::AbreFormaPagamento() {
    Q_FormaPagamento->close();
    Q_FormaPagamento->paramByName("ID_ACERTO").setValue(ValorDoCampo(MainTable, "ID_ACERTO"));
    Q_FormaPagamento->open();
}

void TF_AcertoDetalhe::SpeedButton1Click(QObject* Sender) {
    // Nothing while the payment-form buttons are disabled.
    if (!MainTable || !SpeedButton1->isEnabled()) return;
    // A new settlement is saved first, so its forms have a key to hang on.
    if (MainTable->state() == db::DataSetState::Insert) {
        // Saving ends the insert, and Altera puts the settlement back in edit. If the save throws,
        // the method is left before reabre exists, so no dialog opens and the payment forms are
        // not read again.
        Grava();
        Altera();
    }
    // The sender decides the action, and whatever is not listed here, such as SpeedButton1 or
    // Adiciona1, means a new form.
    const bool altera = Sender == SpeedButton5 || Sender == Modifica1 || Sender == DBGrid1;
    const bool exclui = Sender == SpeedButton2 || Sender == Exclui1;
    // Changing or deleting needs a current row, so a double click on an empty grid does nothing.
    if ((altera || exclui) && Q_FormaPagamento->isEmpty()) return;
    // The forms read again and the settlement back in edit, also after a failure.
    struct Reabre {
        // The destructor does the work, so it runs on a normal return and on an exception alike.
        // It is declared before item and therefore acts only when item is already out of scope.
        TF_AcertoDetalhe* d;
        ~Reabre() {
            // A destructor that lets an exception out ends the program, so a failure to reopen is
            // swallowed here. The original exception, if there is one, goes on to the caller.
            try {
                d->AbreFormaPagamento();
                if (!d->MainTable->isEditing()) d->Altera();
            } catch (...) {
            }
        }
    } reabre{this};
    // The payment form's dialog: a change, a deletion or a new form.
    auto item = ui::make<TF_AcertoDetalheItem>(this);
    // The dialog receives this form's own query, not a copy, and works on the row the grid has
    // selected.
    if (altera)
        item->AlteraRegistro(*Q_FormaPagamento);
    else if (exclui)
        item->ExcluiRegistro(*Q_FormaPagamento, true, 0);
    else
        item->NovoRegistro(*Q_FormaPagamento);
}

void TF_AcertoDetalhe::Q_FormaPagamentoAfterOpen(db::Query& DataSet) {
    // Set on every opening, since AbreFormaPagamento closes and opens the query again and again.
    DataSet.fieldByName("PERCENTAGEM").setDisplayFormat(detalhe_oc::kFormatoValor);
    DataSet.fieldByName("VALOR").setDisplayFormat(detalhe_oc::kFormatoValor);
}

void TF_AcertoDetalhe::Q_FormaPagamentoAfterInsert(db::Query& DataSet) {
    // The key is taken as soon as the row is inserted, before the user has typed anything. The
    // insert statement can then bind it like any other field.
    DataSet.fieldByName("ID_ACERTO_FORMA_PAGAMENTO")
        .setValue(Value(ProximoSequencial("ZEMPO_PEC.SQ_ACERTO_FORMA_PAGAMENTO")));
    // This needs a settlement that is already stored, which is why SpeedButton1Click saves a new
    // one before it opens the dialog.
    DataSet.fieldByName("ID_ACERTO").setValue(ValorDoCampo(MainTable, "ID_ACERTO"));
    // The select filters on this value. A row saved without it would vanish from the grid at the
    // next reading.
    DataSet.fieldByName("SITUACAO_PAGAMENTO").setValue(Value("C"));
}

void TF_AcertoDetalhe::Q_FormaPagamentoBeforePost(db::Query& DataSet) {
    // An open dialog has already read the setting when it was shown, and its copy is used. Without
    // a dialog the setting is read here.
    const bool planoUnificado = F_AcertoDetalheItem
                                    ? F_AcertoDetalheItem->plano_contas_unificado == 1
                                    : ValorConfig("PLANO_CONTAS_UNIFICADO").asInteger() == 1;
    const db::Field& empenho = DataSet.fieldByName("CODIGO_EMPENHO");
    // Two cases pass unchecked: the unified chart is not in use, or the form has no commitment.
    if (!planoUnificado || empenho.isNull() || empenho.asString().empty()) return;
    // The company comes from the settlement and not from the payment form, which has no company
    // column.
    if (ContaContabilValida(ConexaoDe(DataSet), empenho.value(),
                            static_cast<double>(InteiroDoCampo(MainTable, "Empresa")),
                            "/*PRG# 7346*/"))
        return;
    // The user reads the reason first, and then the abort stops the post, so the row stays in the
    // dialog to be corrected.
    ui::messages().error(MensagemContaContabilInvalida());
    db::silentAbort();
}

}  // namespace zempo
