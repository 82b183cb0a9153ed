#include "payables/BancoCopiaConfigBoleto.h"

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/NumEdit.h"
#include "forms/base/PesquisaGlobal5.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

// The layout rows of the bank :CODIGO_BANCO of the type :TIPO (99: every type).
#define ZEMPO_CONFIG_DO_BANCO                                                                    \
    " FROM ZEMPO_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = :CODIGO_BANCO AND TIPO = DECODE(:TIPO, " \
    "99, TIPO, :TIPO)"

const char* const kSqlConta = "SELECT COUNT(*)" ZEMPO_CONFIG_DO_BANCO;
const char* const kSqlApaga = "DELETE" ZEMPO_CONFIG_DO_BANCO;
const char* const kSqlOrigem =
    "SELECT ORDEM, NOME_CAMPO, POSICAO, TAMANHO, DESCRICAO, TIPO" ZEMPO_CONFIG_DO_BANCO
    " ORDER BY TIPO, ORDEM";

#undef ZEMPO_CONFIG_DO_BANCO

db::Session& conexaoBancos() {
    return DatabaseByName("Data_Base").session();
}

int64_t contaLinhasBoleto(double banco, int tipo) {
    return conexaoBancos()
        .selectValue(kSqlConta, {{"CODIGO_BANCO", banco}, {"TIPO", tipo}})
        .asInteger();
}

}  // namespace

void CopiaConfigBoleto(db::Session& session, double origem, double destino, int tipo) {
    db::Transaction tx(session);
    session.execute(kSqlApaga, {{"CODIGO_BANCO", destino}, {"TIPO", tipo}});
    db::Query Q_Config(session, "Q_Config");
    Q_Config.sql().add(kSqlOrigem);
    Q_Config.paramByName("CODIGO_BANCO").setAsFloat(origem);
    Q_Config.paramByName("TIPO").setAsInteger(tipo);
    Q_Config.open();
    for (Q_Config.first(); !Q_Config.eof(); Q_Config.next()) {
        db::Binds valores{{"CODIGO_BANCO", destino}};
        for (const char* c : {"ORDEM", "NOME_CAMPO", "POSICAO", "TAMANHO", "DESCRICAO", "TIPO"})
            valores.emplace_back(c, Q_Config.fieldByName(c).value());
        session.execute(
            "INSERT INTO ZEMPO_FIN.CONFIG_BOLETO (CODIGO_BANCO, ORDEM, NOME_CAMPO, POSICAO, "
            "TAMANHO, DESCRICAO, TIPO) VALUES (:CODIGO_BANCO, :ORDEM, :NOME_CAMPO, :POSICAO, "
            ":TAMANHO, :DESCRICAO, :TIPO)",
            valores);
    }
    tx.commit();
}

TF_BancoCopiaConfigBoleto::TF_BancoCopiaConfigBoleto(QWidget* parent)
    : ui::Form(parent, "F_BancoCopiaConfigBoleto") {
    setCaption("Copiar Configuração do Boleto de um Banco para Outro");
    setBorderStyle(ui::BorderStyle::Dialog);
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(460, 230);

    GroupBox1 = new ui::GroupBox(this, "GroupBox1", "Banco Origem");
    GroupBox1->setGeometry(8, 8, 444, 48);
    L_BancoOrigem = new ui::Label(GroupBox1, "L_BancoOrigem");
    L_BancoOrigem->setGeometry(12, 22, 60, 16);
    L_BancoOrigem->setBold(true);
    L_NomeBancoOrigem = new ui::Label(GroupBox1, "L_NomeBancoOrigem");
    L_NomeBancoOrigem->setGeometry(80, 22, 356, 16);

    GroupBox2 = new ui::GroupBox(this, "GroupBox2", "Tipo Origem");
    GroupBox2->setGeometry(8, 62, 444, 48);
    CheckBox1 = new ui::CheckBox(GroupBox2, "CheckBox1", "Código de Barras");
    CheckBox1->setGeometry(12, 20, 160, 20);
    CheckBox2 = new ui::CheckBox(GroupBox2, "CheckBox2", "Linha Digitável");
    CheckBox2->setGeometry(200, 20, 160, 20);

    GroupBox3 = new ui::GroupBox(this, "GroupBox3", "Banco Destino");
    GroupBox3->setGeometry(8, 116, 444, 52);
    NumEdit1 = new TNumEdit(GroupBox3, "NumEdit1");
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(false);
    NumEdit1->setGeometry(12, 20, 70, 22);
    b_banco = new ui::ToolButton(GroupBox3, "b_banco", "...");
    b_banco->setGeometry(84, 20, 22, 22);
    NumEdit1->setSearchButton(b_banco);
    Label36 = new ui::Label(GroupBox3, "Label36");
    Label36->setGeometry(114, 23, 322, 16);

    B_Ok = new ui::Button(this, "B_Ok", "&Ok");
    B_Ok->setGeometry(276, 186, 84, 28);
    B_Cancel = new ui::Button(this, "B_Cancel", "&Cancela");
    B_Cancel->setGeometry(368, 186, 84, 28);

    onShow = [this](QObject* s) { FormShow(s); };
    B_Ok->onClick = [this](QObject* s) { B_OkClick(s); };
    B_Cancel->onClick = [this](QObject* s) { B_CancelClick(s); };
    b_banco->onClick = [this](QObject* s) { b_bancoClick(s); };
    NumEdit1->onExit = [this](QObject* s) { NumEdit1Exit(s); };
}

void TF_BancoCopiaConfigBoleto::FormShow(QObject*) {
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(true);
    setActiveControl(CheckBox1);
}

void TF_BancoCopiaConfigBoleto::B_CancelClick(QObject*) {
    closeForm();
}

void TF_BancoCopiaConfigBoleto::b_bancoClick(QObject*) {
    const db::Value codigo = F_PesquisaGlobal5->Open(
        "SELECT Nome \"Nome\", codigo_banco \"CÓDIGO\" FROM ZEMPO_FIN.BANCO", 2, 1, 1,
        pgWordSearch);
    if (codigo.isNull()) return;
    NumEdit1->setValue(codigo.asFloat());
    NumEdit1Exit(NumEdit1);
}

void TF_BancoCopiaConfigBoleto::NumEdit1Exit(QObject*) {
    if (NumEdit1->Value() == 0) {
        Label36->setCaption({});
        return;
    }
    const db::Value nome =
        BuscaValor("ZEMPO_FIN.Banco", "Nome", "codigo_banco", "", db::Value(NumEdit1->Value()));
    Label36->setCaption(QString::fromStdString(nome.asString()));
}

void TF_BancoCopiaConfigBoleto::B_OkClick(QObject*) {
    const double origem = L_BancoOrigem->caption().trimmed().toDouble();
    const double destino = NumEdit1->Value();
    // The same bank, compared as the texts show them.
    if (L_BancoOrigem->caption().trimmed() == NumEdit1->fixedText(destino)) {
        ui::messages().error("Não é permitido fazer a copia para o mesmo banco!");
        NumEdit1->setFocusIfCan();
        return;
    }
    // A type the origin has no rows of is dropped after the user's consent.
    const struct {
        ui::CheckBox* caixa;
        int tipo;
        const char* pergunta;
    } tipos[] = {
        {CheckBox1, 0,
         "O Banco Origem não possui configurações para Código de Barras! Deseja continuar mesmo "
         "assim?"},
        {CheckBox2, 1,
         "O Banco Origem não possui configurações para Linha Digitável! Deseja continuar mesmo "
         "assim?"},
    };
    for (const auto& t : tipos) {
        if (!t.caixa->isChecked() || contaLinhasBoleto(origem, t.tipo) > 0) continue;
        if (ui::messages().confirm(t.pergunta) != ui::MessageButton::Yes) return;
        t.caixa->setChecked(false);
    }
    const bool barras = CheckBox1->isChecked(), linha = CheckBox2->isChecked();
    // Nothing to copy: the destination keeps every row it has.
    if (!barras && !linha) {
        ui::messages().warning("Nenhum tipo de configuração a copiar!");
        return;
    }
    const int tipo = barras && linha ? kTodosTiposBoleto : (barras ? 0 : 1);
    // The destination's rows of those types are replaced only when the user agrees.
    if (contaLinhasBoleto(destino, tipo) > 0 &&
        !ui::messages().askDestructive(
            "O Banco Destino já possui configurações! Deseja regravá-las?"))
        return;
    try {
        CopiaConfigBoleto(conexaoBancos(), origem, destino, tipo);
    } catch (const db::Error& e) {
        if (e.code() != db::ora::IntegrityParent) throw;
        ui::messages().error("O Banco Destino " + NumEdit1->fixedText(destino) +
                             " não está cadastrado! Nenhuma configuração foi copiada.");
        NumEdit1->setFocusIfCan();
        return;
    }
    ui::messages().information("Copia Efetuada!");
}

}  // namespace zempo
