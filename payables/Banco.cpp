#include "payables/Banco.h"

#include <string>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "payables/BancoDetalhe.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translation.h"

namespace zempo {

TF_Banco* F_Banco = nullptr;

namespace {

// The columns a save writes, in the statements' order, and what an insert gives a Null (the
// cheque layout starts at 0, one cheque per sheet).
struct ColunaBanco {
    const char* nome;
    const char* padraoInsercao;  // nullptr: the value as it is
};
const ColunaBanco kColunasBanco[] = {
    {"CODIGO_BANCO", nullptr},
    {"NOME", nullptr},
    {"HOME_PAGE", nullptr},
    {"SEQUENCIAL_CONTA_CORRENTE", nullptr},
    {"PROCEDURE_IMPRIME_BOLETO", nullptr},
    {"QUANTIDADE_LINHAS", "0"},
    {"LARGURA", "0"},
    {"LINHA_VALOR", "0"},
    {"COLUNA_VALOR", "0"},
    {"LINHA_EXTENSO1", "0"},
    {"COLUNA_EXTENSO1", "0"},
    {"LINHA_EXTENSO2", "0"},
    {"COLUNA_EXTENSO2", "0"},
    {"LINHA_NOMINAL", "0"},
    {"COLUNA_NOMINAL", "0"},
    {"LINHA_DATA", "0"},
    {"COLUNA_DATA", "0"},
    {"LINHA_ANO", "0"},
    {"COLUNA_ANO", "0"},
    {"COLUNA_VALOR_CHEQUE2", "0"},
    {"COLUNA_EXTENSO1_CHEQUE2", "0"},
    {"COLUNA_EXTENSO2_CHEQUE2", "0"},
    {"COLUNA_NOMINAL_CHEQUE2", "0"},
    {"COLUNA_DATA_CHEQUE2", "0"},
    {"COLUNA_ANO_CHEQUE2", "0"},
    {"COLUNA_VALOR_CHEQUE3", "0"},
    {"COLUNA_EXTENSO1_CHEQUE3", "0"},
    {"COLUNA_EXTENSO2_CHEQUE3", "0"},
    {"COLUNA_NOMINAL_CHEQUE3", "0"},
    {"COLUNA_DATA_CHEQUE3", "0"},
    {"COLUNA_ANO_CHEQUE3", "0"},
    {"IMPRESSAO_OITAVOS", "0"},
    {"QUANTIDADE_CHEQUES", "1"},
};

// Read and shown, never written.
const char* const kSomenteLeitura[] = {"TAXA",
                                       "ENDERECO",
                                       "CIDADE",
                                       "CEP",
                                       "SEQUENCIAL_CONTA_GARANTIDA",
                                       "INCIDE_FLUXO",
                                       "SEQUENCIAL_CONTA_COBRANCA"};

std::string sqlListaBancos() {
    std::string sql = "SELECT * FROM (\nSELECT ";
    for (const ColunaBanco& c : kColunasBanco) sql += std::string("B.") + c.nome + ", ";
    for (const char* c : kSomenteLeitura) sql += std::string("B.") + c + ", ";
    sql +=
        "CC.NUMERO_CONTA, CC.NOME NOME_CONTA_CORRENTE\n"
        "  FROM ZEMPO_FIN.BANCO B\n"
        "  LEFT JOIN ZEMPO_FIN.CONTA_CORRENTE CC\n"
        "    ON CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE\n"
        ")\n"
        "/* Clausula WHERE */\n"
        "/* Clausula ORDER BY */\n"
        "ORDER BY CODIGO_BANCO";
    return sql;
}

std::string sqlModificaBanco() {
    std::string sql = "UPDATE ZEMPO_FIN.BANCO SET ";
    bool primeira = true;
    for (const ColunaBanco& c : kColunasBanco) {
        if (!primeira) sql += ", ";
        primeira = false;
        sql += std::string(c.nome) + " = :" + c.nome;
    }
    return sql + " WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO";
}

std::string sqlInsereBanco() {
    std::string colunas, valores;
    for (const ColunaBanco& c : kColunasBanco) {
        if (!colunas.empty()) {
            colunas += ", ";
            valores += ", ";
        }
        colunas += c.nome;
        valores += c.padraoInsercao ? std::string("NVL(:") + c.nome + ", " + c.padraoInsercao + ")"
                                    : std::string(":") + c.nome;
    }
    return "INSERT INTO ZEMPO_FIN.BANCO (" + colunas + ") VALUES (" + valores + ")";
}

}  // namespace

void AplicaContaCorrenteDefault(db::Query& banco) {
    const db::Value conta =
        BuscaValor("ZEMPO_FIN.CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "",
                   banco.fieldByName("NUMERO_CONTA").value());
    if (!conta.isNull()) banco.fieldByName("SEQUENCIAL_CONTA_CORRENTE").setValue(conta);
}

int MostraCadastroBancos(QWidget* parent) {
    auto lista = ui::make<TF_Banco>(parent);
    return ui::showModal(*lista);
}

// ---------------------------------------------------------------- TF_Banco

TF_Banco::TF_Banco(QWidget* parent) : TF_EntryGrid5(parent, "F_Banco") {
    setCaption("Banco");
    resize(600, 420);
    F_Banco = this;

    MainTable->sql().setText(sqlListaBancos());
    UPD_MainTable->modifySql().add(sqlModificaBanco());
    UPD_MainTable->insertSql().add(sqlInsereBanco());
    UPD_MainTable->deleteSql().add(
        "DELETE FROM ZEMPO_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
    MainTable->beforePost = [this](db::Query& q) { MainTableBeforePost(q); };

    B_Filtro->setVisible(false);
    Filtro1->setVisible(false);

    DBGrid1 = new ui::DataGrid(this, "DBGrid1");
    DBGrid1->setGeometry(8, 48, 584, 364);
    DBGrid1->setDataSource(DS_MainTable);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->addColumn("CODIGO_BANCO", "Código", 60);
    DBGrid1->addColumn("NOME", "Nome", 300);
    DBGrid1->addColumn("HOME_PAGE", "Home Page", 200);
    DBGrid1->onDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    DBGrid1->onTitleClick = [this](ui::DataGrid&, ui::GridColumn& c) { DBGrid1TitleClick(c); };
    Grid = DBGrid1;

    siLang_F_EntryGrid5->caption(this, "Banco", "Banco", "Bank");
    siLang_F_EntryGrid5->apply();
}

TF_Banco::~TF_Banco() {
    m_detalhe.reset();
    if (F_Banco == this) F_Banco = nullptr;
}

void TF_Banco::FormCreate(QObject* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    m_detalhe = ui::make<TF_BancoDetalhe>(*this, this);
    F_BancoDetalhe = m_detalhe.get();
}

void TF_Banco::FormDestroy(QObject* Sender) {
    m_detalhe.reset();
    F_BancoDetalhe = nullptr;
    TF_EntryGrid5::FormDestroy(Sender);
}

void TF_Banco::B_NovoClick(QObject* Sender) {
    TF_EntryGrid5::B_NovoClick(Sender);
    F_BancoDetalhe->NovoRegistro(*MainTable);
}

void TF_Banco::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    F_BancoDetalhe->AlteraRegistro(*MainTable);
}

void TF_Banco::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid5::B_ExcluiClick(Sender);
    F_BancoDetalhe->ExcluiRegistro(*MainTable, true, ui::mrNo);
}

void TF_Banco::B_LocalizaClick(QObject* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    MainTable->close();
    MainTable->open();
}

void TF_Banco::DBGrid1DblClick(QObject*) {
    if (B_Altera->isEnabled()) B_Altera->click();
}

void TF_Banco::DBGrid1TitleClick(ui::GridColumn& Column) {
    CliqueTitulo(Column);
}

void TF_Banco::MainTableBeforePost(db::Query& DataSet) {
    AplicaContaCorrenteDefault(DataSet);
}

}  // namespace zempo
