#pragma once
// TF_CarcacaPesagemConfigurar ("Carcaça Pesagem - Configurar"): edits the carcass import layout
// of the company chosen on the weighing screen. The layout row is the weighing screen's
// Q_ImportacaoCarcaca (data source DsImportarCarcaca), saved by "&Grava" of the detail base;
// its field rows (which named fields are read and where they lie) are written one by one as
// soon as each is posted, whether or not the layout is saved. Rows are edited only: the
// layout and its fields are created outside the module.
#include <memory>
#include <string>

#include "forms/base/DetailGrid5.h"
#include "platform/db/session.h"

namespace zempo::db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace zempo::db
namespace zempo::ui {
class DataGrid;
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
class DBText;
class GroupBox;
class Label;
class PageControl;
class TabSheet;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_CarcacaPesagem;

class TF_CarcacaPesagemConfigurar : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_CarcacaPesagemConfigurar(TF_CarcacaPesagem& tela, QWidget* parent = nullptr,
                                         const QString& name = "F_CarcacaPesagemConfigurar");
    ~TF_CarcacaPesagemConfigurar() override;

    ui::PageControl* PageControl1;
    ui::TabSheet* tsValoresPadrao;
    ui::TabSheet* tsCampos;
    ui::TabSheet* tsReclassificacao;
    // ---- "Valores Padrão"
    ui::DBRadioGroup* cxDBRadioGroup1;
    ui::DBCheckBox* cbValidarQuantidade;
    ui::DBEdit* DBEditGenero;
    ui::ToolButton* bGenero;
    ui::DBEdit* DBEditDestino;
    ui::ToolButton* bdestino;
    ui::DBEdit* DBEditTipificacao;
    ui::ToolButton* btipificacao;
    ui::DBEdit* DBEditQualidade;
    ui::ToolButton* bqualidade;
    ui::DBEdit* DBEditIdade;
    ui::ToolButton* bidade;
    ui::DBEdit* DBEditEndereco;
    ui::ToolButton* bendereco;
    ui::DBEdit* DBEditFornecedor;
    ui::ToolButton* bfornecedor;
    // ---- "Campos"
    ui::DataGrid* cxGrid1;
    // ---- "Reclassificação"
    ui::DBEdit* DBEditIdadeMeses;
    ui::DBEdit* DBEditIdadeRebaixa;
    ui::ToolButton* bIdadeRebaixa;
    ui::GroupBox* gbFemea;
    ui::DBEdit* DBEditFemeaMeses;
    ui::DBEdit* DBEdit2;
    ui::ToolButton* SpeedButton2;
    ui::DBEdit* DBEditEspecieFemeaRebaixa;
    ui::ToolButton* bEspecieFemeaRebaixa;
    ui::GroupBox* gbMacho;
    ui::DBEdit* DBEditMachoMeses;
    ui::DBEdit* DBEdit4;
    ui::ToolButton* SpeedButton3;
    ui::DBEdit* DBEditEspecieMachoRebaixa;
    ui::ToolButton* bEspecieMachoRebaixa;

    db::Query* Q_ImportacaoCarcacaCampos;
    db::DataSource* DsImportacaoCarcacaCampos;
    db::UpdateSql* UPD_ImportacaoCarcacaCampos;

    void FormShow(QObject* Sender) override;
    void cxDBRadioGroup1Click(QObject* Sender);
    void AjustaCamposImportacao();
    void Q_ImportacaoCarcacaCamposAfterPost(db::Query& DataSet);
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    // The exit steps.
    void DBEditGeneroExit(QObject* Sender);
    void DBEditIdadeExit(QObject* Sender);
    void DBEditIdadeRebaixaExit(QObject* Sender);
    void DBEditEnderecoExit(QObject* Sender);
    void DBEditTipificacaoExit(QObject* Sender);
    // The layout's address search (validar false: the statement in resultado; true: the
    // address's description, empty when the search does not offer it).
    bool ValidaEnderecoPadrao(bool validar, std::string& resultado, double endereco = 0);

private:
    db::Query& layout() const;
    db::Session& sessao() const;
    double valor(const char* campo) const;
    void poe(const char* campo, const db::Value& v);
    ui::DBEdit* linha(QWidget* pai, int y, const char* legenda, const char* nomeEdit,
                      const char* campo, ui::ToolButton** botao, const char* nomeBotao,
                      const char* campoDescricao);
    void pesquisa(ui::DBEdit* edit, const char* campo, const std::string& sql,
                  const db::Binds& parametros = {});
    // A description looked up for the id in the column, or cleared for 0.
    void descreve(const char* campoId, const char* campoDescricao, const char* tabela,
                  const char* chave, const char* coluna = "DESCRICAO");
    // The species exit steps of the rules: found and active, or refused.
    void especieRegra(ui::DBEdit* edit, const char* campoId, const char* campoDescricao);
    void idadePorCodigo(ui::DBEdit* edit, const char* campoCodigo, const char* campoDescricao,
                        const char* campoId);

    TF_CarcacaPesagem& m_tela;
    std::unique_ptr<db::Query> m_campos;
    std::unique_ptr<db::DataSource> m_dsCampos;
    std::unique_ptr<db::UpdateSql> m_updCampos;
    int m_bandaPosicao = -1;
};

}  // namespace zempo
