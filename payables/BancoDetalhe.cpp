#include "payables/BancoDetalhe.h"

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "forms/base/EntryGrid5.h"
#include "forms/base/PesquisaGlobal5.h"
#include "payables/Banco.h"
#include "payables/BancoConfigBoleto.h"
#include "payables/BancoCopiaConfigBoleto.h"
#include "payables/BancoDetalheCheque.h"
#include "payables/BancoNomeProcedureBoleto.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translation.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

const char* const kSqlConfigBoleto =
    "SELECT SEQUENCIAL_CONFIG_BOLETO, CODIGO_BANCO, ORDEM, NOME_CAMPO, POSICAO, TAMANHO,\n"
    "       DESCRICAO, TIPO, ID_TIPO_CODBAR\n"
    "  FROM ZEMPO_FIN.V_CONFIG_BOLETO\n"
    " WHERE CODIGO_BANCO = :CODIGO_BANCO\n"
    "/* Clausula ORDER BY */\n"
    "ORDER BY TIPO, ORDEM";

const char* const kColunasConfig =
    "SEQUENCIAL_CONFIG_BOLETO, CODIGO_BANCO, ORDEM, NOME_CAMPO, POSICAO, TAMANHO, DESCRICAO, "
    "TIPO";

// The current accounts of the bank's branches.
const char* const kSqlContas =
    "SELECT CC.NOME \"Conta Corrente\", CC.NUMERO_CONTA \"Número Conta\"\n"
    "  FROM ZEMPO_FIN.CONTA_CORRENTE CC\n"
    " INNER JOIN ZEMPO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
    " WHERE A.CODIGO_BANCO = :CODIGO_BANCO";

}  // namespace

TF_BancoDetalhe::TF_BancoDetalhe(TF_Banco& lista, QWidget* parent)
    : TF_DetailGrid5(parent, "F_BancoDetalhe"), m_lista(lista) {
    setCaption("Banco Detalhe");
    setClientSize(640, 430);

    // ---- the layout rows
    m_updConfig = std::make_unique<db::UpdateSql>("Upd_Config_Boleto");
    Upd_Config_Boleto = m_updConfig.get();
    Upd_Config_Boleto->modifySql().add(
        "UPDATE ZEMPO_FIN.CONFIG_BOLETO SET SEQUENCIAL_CONFIG_BOLETO = "
        ":SEQUENCIAL_CONFIG_BOLETO, CODIGO_BANCO = :CODIGO_BANCO, ORDEM = :ORDEM, NOME_CAMPO = "
        ":NOME_CAMPO, POSICAO = :POSICAO, TAMANHO = :TAMANHO, DESCRICAO = :DESCRICAO, TIPO = "
        ":TIPO WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO");
    Upd_Config_Boleto->insertSql().add(
        std::string("INSERT INTO ZEMPO_FIN.CONFIG_BOLETO (") + kColunasConfig +
        ") VALUES (:SEQUENCIAL_CONFIG_BOLETO, :CODIGO_BANCO, :ORDEM, :NOME_CAMPO, :POSICAO, "
        ":TAMANHO, :DESCRICAO, :TIPO)");
    Upd_Config_Boleto->deleteSql().add(
        "DELETE FROM ZEMPO_FIN.CONFIG_BOLETO WHERE SEQUENCIAL_CONFIG_BOLETO = "
        ":OLD_SEQUENCIAL_CONFIG_BOLETO");
    Q_Config_Boleto = CriaConsulta(m_config, "Q_Config_Boleto", kSqlConfigBoleto);
    Q_Config_Boleto->setCachedUpdates(true);
    Q_Config_Boleto->setUpdateObject(Upd_Config_Boleto);
    m_dsConfig = std::make_unique<db::DataSource>(Q_Config_Boleto, "DS_Config_Boleto");
    DS_Config_Boleto = m_dsConfig.get();

    // ---- header
    using namespace construcao;
    auto* topo = new ui::Panel(this, "Panel1");
    topo->setBevelOuter(ui::BevelStyle::None);
    topo->setGeometry(0, 0, 640, 92);
    topo->setAlign(ui::Align::Top);
    rotulo(topo, "Label1", "Banco", 8, 8);
    DBEdit1 = edit(topo, "DBEdit1", "CODIGO_BANCO", {140, 8, 60, 22});
    rotulo(topo, "Label2", "Nome", 210, 8);
    DBEdit2 = edit(topo, "DBEdit2", "NOME", {250, 8, 380, 22});
    DBEdit2->setCharCase(ui::CharCase::Upper);
    rotulo(topo, "Label3", "Página Web", 8, 36);
    DBEdit3 = edit(topo, "DBEdit3", "HOME_PAGE", {140, 36, 490, 22});
    rotulo(topo, "Label4", "Conta Corrente Default", 8, 64);
    DBEdit4 = edit(topo, "DBEdit4", "NUMERO_CONTA", {140, 64, 110, 22});
    b_conta = pesquisa(DBEdit4, "b_conta");
    DBText1 = new ui::DBText(topo, "DBText1");
    DBText1->setAutoSize(false);
    DBText1->setGeometry(282, 67, 348, 16);
    DBText1->setDataField("NOME_CONTA_CORRENTE");
    for (ui::DataBinding* c :
         std::initializer_list<ui::DataBinding*>{DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBText1})
        c->setDataSource(m_lista.DS_MainTable);
    DBEdit4->onExit = [this](QObject* s) { DBEdit4Exit(s); };
    b_conta->onClick = [this](QObject* s) { b_contaClick(s); };

    // ---- tabs
    PageControl1 = new ui::PageControl(this, "PageControl1");
    PageControl1->setAlign(ui::Align::Client);
    TabSheet1 = new ui::TabSheet(PageControl1, "TabSheet1", "Pagamento Eletrônico");
    DBGrid1 = new ui::DataGrid(TabSheet1, "DBGrid1");
    DBGrid1->setGeometry(4, 4, 560, 252);
    DBGrid1->setDataSource(DS_Config_Boleto);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->addColumn("ORDEM", "Ordem", 50);
    DBGrid1->addColumn("DESCRICAO", "Descrição", 180);
    DBGrid1->addColumn("NOME_CAMPO", "Campo", 140);
    DBGrid1->addColumn("POSICAO", "Posição", 55);
    DBGrid1->addColumn("TAMANHO", "Tamanho", 55);
    DBGrid1->addColumn("TIPO", "Tipo", 35);
    DBGrid1->setPopupMenu(PopupMenu2);
    DBGrid1->onDblClick = [this](QObject*) { SpeedButton3->click(); };
    DBGrid1->onTitleClick = [this](ui::DataGrid&, ui::GridColumn& c) { DBGrid1TitleClick(c); };
    SpeedButton2 = botao(TabSheet1, "SpeedButton2", "+", {570, 4, 52, 26});
    SpeedButton2->setHint("Adiciona Pagamento Eletrônico");
    SpeedButton3 = botao(TabSheet1, "SpeedButton3", "...", {570, 34, 52, 26});
    SpeedButton3->setHint("Modifica Pagamento Eletrônico");
    SpeedButton4 = botao(TabSheet1, "SpeedButton4", "-", {570, 64, 52, 26});
    SpeedButton4->setHint("Exclui Pagamento Eletrônico");
    SpeedButton6 = botao(TabSheet1, "SpeedButton6", "Cópia", {570, 104, 52, 26});
    SpeedButton6->setHint("Cópia");
    SpeedButton2->onClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton3->onClick = [this](QObject* s) { SpeedButton3Click(s); };
    SpeedButton4->onClick = [this](QObject* s) { SpeedButton4Click(s); };
    SpeedButton6->onClick = [this](QObject* s) { SpeedButton6Click(s); };
    Adiciona1->onClick = [this](QObject*) { SpeedButton2->click(); };
    Modifica1->onClick = [this](QObject*) { SpeedButton3->click(); };
    Exclui1->onClick = [this](QObject*) { SpeedButton4->click(); };

    TabSheet2 = new ui::TabSheet(PageControl1, "TabSheet2", "Modelos");
    B_Cheque = botao(TabSheet2, "B_Cheque", "C&heque", {16, 16, 100, 28});
    B_Boleto = botao(TabSheet2, "B_Boleto", "&Boleto", {128, 16, 100, 28});
    B_Cheque->onClick = [this](QObject* s) { B_GravaClick(s); };
    B_Boleto->onClick = [this](QObject* s) { B_BoletoClick(s); };

    siLang_F_DetailGrid5->caption(this, "Banco Detalhe", "Banco Detalle", "Bank Detail");
    siLang_F_DetailGrid5->apply();
}

TF_BancoDetalhe::~TF_BancoDetalhe() {
    m_configBoleto.reset();
    for (db::DataSource* ds : {m_lista.DS_MainTable, DS_Config_Boleto}) DesligaControles(this, ds);
}

void TF_BancoDetalhe::FormCreate(QObject* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    m_configBoleto = ui::make<TF_BancoConfigBoleto>(*this, this);
    F_BancoConfigBoleto = m_configBoleto.get();
}

void TF_BancoDetalhe::FormShow(QObject* Sender) {
    FirstTabField = DBEdit1;
    TF_DetailGrid5::FormShow(Sender);
    AbreConfigBoleto();
    PageControl1->setActivePage(TabSheet1);
}

void TF_BancoDetalhe::AbreConfigBoleto() {
    Q_Config_Boleto->close();
    Q_Config_Boleto->paramByName("CODIGO_BANCO")
        .setValue(m_lista.MainTable->fieldByName("CODIGO_BANCO").value());
    Q_Config_Boleto->open();
}

void TF_BancoDetalhe::GravaSeEditando() {
    if (!MainTable || !MainTable->isEditing()) return;
    Grava();
    Altera();
}

void TF_BancoDetalhe::B_GravaClick(QObject*) {
    // The base save; the close it asks for waits for the cheque layout editor.
    ExecutaOnExit();
    Grava();
    GravaSeEditando();
    {
        auto cheque = ui::make<TF_BancoDetalheCheque>(m_lista, this);
        ui::showModal(*cheque);
    }
    closeForm();
}

void TF_BancoDetalhe::b_contaClick(QObject*) {
    DBEdit4->setFocusIfCan();
    // The bank code as typed, bound as a number; a text that is none finds no account.
    bool ok = false;
    const qlonglong banco = DBEdit1->text().trimmed().toLongLong(&ok);
    const db::Value escolha =
        F_PesquisaGlobal5->Open(kSqlContas, 2, 1, 1, pgWordSearch, {},
                                {{"CODIGO_BANCO", ok ? db::Value(double(banco)) : db::Value()}});
    if (escolha.isNull()) return;
    db::Query& q = *m_lista.MainTable;
    if (!q.isEditing()) q.edit();
    q.fieldByName("NUMERO_CONTA").setValue(escolha);
    DBEdit4Exit(DBEdit4);
}

void TF_BancoDetalhe::DBEdit4Exit(QObject*) {
    db::Query& q = *m_lista.MainTable;
    if (!q.isEditing()) return;
    const db::Value nome = BuscaValor("ZEMPO_FIN.CONTA_CORRENTE", "NOME", "NUMERO_CONTA", "",
                                      q.fieldByName("NUMERO_CONTA").value());
    q.fieldByName("NOME_CONTA_CORRENTE").setValue(nome);
}

void TF_BancoDetalhe::SpeedButton2Click(QObject*) {
    GravaSeEditando();
    F_BancoConfigBoleto->NovoRegistro(*Q_Config_Boleto);
}

void TF_BancoDetalhe::SpeedButton3Click(QObject*) {
    GravaSeEditando();
    if (Q_Config_Boleto->isEmpty()) return;
    F_BancoConfigBoleto->AlteraRegistro(*Q_Config_Boleto);
}

void TF_BancoDetalhe::SpeedButton4Click(QObject*) {
    GravaSeEditando();
    if (Q_Config_Boleto->isEmpty()) return;
    F_BancoConfigBoleto->ExcluiRegistro(*Q_Config_Boleto, true, ui::mrNo);
}

void TF_BancoDetalhe::SpeedButton6Click(QObject*) {
    auto copia = ui::make<TF_BancoCopiaConfigBoleto>(this);
    const db::Query& banco = *m_lista.MainTable;
    copia->L_BancoOrigem->setCaption(
        QString::fromStdString(banco.fieldByName("CODIGO_BANCO").asString()));
    copia->L_NomeBancoOrigem->setCaption(
        QString::fromStdString(banco.fieldByName("NOME").asString()));
    ui::showModal(*copia);
}

void TF_BancoDetalhe::B_BoletoClick(QObject*) {
    GravaSeEditando();
    auto procedimento = ui::make<TF_BancoNomeProcedureBoleto>(m_lista, this);
    ui::showModal(*procedimento);
}

void TF_BancoDetalhe::DBGrid1TitleClick(ui::GridColumn& Column) {
    CliqueTitulo(Column);
}

}  // namespace zempo
