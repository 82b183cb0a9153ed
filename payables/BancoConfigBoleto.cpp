#include "payables/BancoConfigBoleto.h"

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "forms/base/PesquisaGlobal5.h"
#include "payables/Banco.h"
#include "payables/BancoDetalhe.h"
#include "payment_instructions/LayoutBoleto.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"
#include "platform/ui/translation.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

// The slip columns of the instruction row, each bound as :C1, :C2, ...
std::string listaCampos(db::Binds& parametros) {
    std::string lista;
    int n = 0;
    for (const std::string& c : CamposLayoutBoleto()) {
        const std::string nome = "C" + std::to_string(++n);
        lista += (lista.empty() ? ":" : ", :") + nome;
        parametros.emplace_back(nome, db::Value(c));
    }
    return lista;
}

const char* const kColunasInstrucao =
    " FROM ALL_TAB_COLUMNS WHERE OWNER = 'ZEMPO_FIN' AND TABLE_NAME = "
    "'TITULO_PAGAR_MODALIDADE' AND COLUMN_NAME IN (";

}  // namespace

std::string SqlCamposBoleto(db::Binds& parametros) {
    return std::string("SELECT COLUMN_NAME \"Nome do Campo\"") + kColunasInstrucao +
           listaCampos(parametros) + ")";
}

bool NomeCampoBoletoValido(const std::string& nomeCampo) {
    if (nomeCampo.empty()) return false;
    try {
        db::Binds parametros;
        const std::string sql = std::string("SELECT COUNT(*) QTDE") + kColunasInstrucao +
                                listaCampos(parametros) + ") AND COLUMN_NAME = UPPER(:NOME_CAMPO)";
        parametros.emplace_back("NOME_CAMPO", db::Value(nomeCampo));
        return DatabaseByName("Data_Base").session().selectValue(sql, parametros).asInteger() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

TF_BancoConfigBoleto::TF_BancoConfigBoleto(TF_BancoDetalhe& detalhe, QWidget* parent)
    : TF_DetailGrid5(parent, "F_BancoConfigBoleto"), m_detalhe(detalhe) {
    setCaption("Detalhes Pagamento Eletrônico");
    setClientSize(470, 232);
    using namespace construcao;
    auto* p = new ui::Panel(this, "Panel1");
    p->setBevelOuter(ui::BevelStyle::None);
    p->setAlign(ui::Align::Client);
    rotulo(p, "Label1", "Ordem", 8, 10);
    DBEdit1 = edit(p, "DBEdit1", "ORDEM", {90, 10, 70, 22});
    rotulo(p, "Label2", "Campo", 8, 38);
    DBEdit2 = edit(p, "DBEdit2", "NOME_CAMPO", {90, 38, 220, 22});
    B_Campo = pesquisa(DBEdit2, "B_Campo");
    rotulo(p, "Label3", "Descrição", 8, 66);
    DBEdit3 = edit(p, "DBEdit3", "DESCRICAO", {90, 66, 370, 22});
    DBEdit3->setCharCase(ui::CharCase::Upper);
    rotulo(p, "Label4", "Posição", 8, 94);
    DBEdit4 = edit(p, "DBEdit4", "POSICAO", {90, 94, 70, 22});
    rotulo(p, "Label5", "Tamanho", 180, 94);
    DBEdit5 = edit(p, "DBEdit5", "TAMANHO", {250, 94, 70, 22});
    RadioGroup1 = new ui::DBRadioGroup(p, "RadioGroup1", " Tipo ");
    RadioGroup1->setGeometry(8, 124, 452, 48);
    RadioGroup1->setItems({"Código Barra", "Linha Digitável"});
    RadioGroup1->setValues({"0", "1"});
    RadioGroup1->setColumns(2);
    RadioGroup1->setDataField("TIPO");
    for (ui::DataBinding* c : std::initializer_list<ui::DataBinding*>{
             DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, RadioGroup1})
        c->setDataSource(detalhe.DS_Config_Boleto);
    DBEdit2->onExit = [this](QObject* s) { DBEdit2Exit(s); };
    B_Campo->onClick = [this](QObject* s) { B_CampoClick(s); };
    detalhe.Q_Config_Boleto->afterInsert = [this](db::Query& q) { Q_Config_BoletoAfterInsert(q); };

    siLang_F_DetailGrid5->caption(this, "Detalhes Pagamento Eletrônico",
                                  "Detalles Pago Electrónico", "Electronic Payment Details");
    siLang_F_DetailGrid5->apply();
}

TF_BancoConfigBoleto::~TF_BancoConfigBoleto() {
    m_detalhe.Q_Config_Boleto->afterInsert = nullptr;
    DesligaControles(this, m_detalhe.DS_Config_Boleto);
}

void TF_BancoConfigBoleto::FormShow(QObject* Sender) {
    FirstTabField = DBEdit2;
    TF_DetailGrid5::FormShow(Sender);
}

void TF_BancoConfigBoleto::FormClose(QObject* Sender, ui::CloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
    if (Action == ui::CloseAction::None) return;
    m_detalhe.AbreConfigBoleto();
}

void TF_BancoConfigBoleto::Q_Config_BoletoAfterInsert(db::Query& q) {
    q.fieldByName("SEQUENCIAL_CONFIG_BOLETO")
        .setAsFloat(ProximoSequencial("ZEMPO_FIN.SQ_CONFIG_BOLETO"));
    q.fieldByName("TIPO").setAsInteger(0);
    q.fieldByName("CODIGO_BANCO")
        .setValue(m_detalhe.Lista().MainTable->fieldByName("CODIGO_BANCO").value());
    // Over every bank's rows, not only this bank's.
    q.fieldByName("ORDEM").setValue(ConexaoDe(q).selectValue(
        "SELECT NVL(MAX(ORDEM) + 1, 0) ORDEM FROM ZEMPO_FIN.CONFIG_BOLETO"));
}

void TF_BancoConfigBoleto::B_CampoClick(QObject*) {
    db::Binds parametros;
    const std::string sql = SqlCamposBoleto(parametros);
    const db::Value escolha = F_PesquisaGlobal5->Open(sql, 1, 1, 1, pgSingle, {}, parametros);
    if (escolha.isNull() || !MainTable) return;
    if (!MainTable->isEditing()) MainTable->edit();
    MainTable->fieldByName("NOME_CAMPO").setValue(escolha);
}

void TF_BancoConfigBoleto::DBEdit2Exit(QObject*) {
    if (!MainTable || !MainTable->active()) return;
    if (NomeCampoBoletoValido(MainTable->fieldByName("NOME_CAMPO").asString())) return;
    ui::messages().error("Nome de Campo Inválido!");
    DBEdit2->setFocusIfCan();
}

}  // namespace zempo
