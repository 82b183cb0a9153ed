#pragma once
// The detail of one company's purchase-order parameters. Its data-bound controls edit the
// current record of the list's MainTable (through the list's DS_MainTable); the company, the
// title species and the entry category are unbound lookups whose choices the list's save rules
// copy into the record. Saving is the base's "&Grava"; closing runs the base's close and then
// reads the list again.
//
// Beside the record the form keeps two things that are written at once:
// - the payment-form template of the parameter row (ZEMPO_PEC.PARAMETRO_FORMA_PAGAMENTO,
//   Q_Pagamento): every posted template row is stored immediately, and its percentages add up
//   to at most 100. A new parameter row is stored first (the template always has a stored
//   parent);
// - the species exempted, for every company, from pricing a slaughtered species other than the
//   negotiated one by the table (manter_preco_negociado of ZEMPO_PEC.ESPECIE_GADO).
//
// Editing a stored row locks the company, the title species, the freight group, the general
// check boxes and the payment template; "Utiliza Integração Nice Planet", "Utilizar
// Fechamento de Previsão Abate na Ordem de Compra", "Informar Guia de Recolhimento do ICMS" and
// the tabs stay editable.
#include <initializer_list>
#include <memory>
#include <string>

#include "forms/base/DetailGrid5.h"
#include "platform/db/value.h"

namespace zempo::db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace zempo::db
namespace zempo::ui {
class CheckBox;
class ComboBox;
class DataGrid;
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class DBText;
class GridColumn;
class GroupBox;
class Label;
class PageControl;
class Panel;
class TabSheet;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_Parametro;

class TF_ParametroDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // The controls are bound to the list's DS_MainTable.
    explicit TF_ParametroDetalhe(TF_Parametro& lista, QWidget* parent = nullptr);
    ~TF_ParametroDetalhe() override;

    // ---- general panel
    ui::Panel* Panel_Geral;
    ui::DBLookupComboBox* cbEmpresa;           // permitted companies: "(01) NAME"
    ui::DBLookupComboBox* cbEspecieTitulo;     // title species, showing CODIGO_ESPECIE
    ui::DBComboBox* cbUnidadeCompra;           // "@" or "KG"
    ui::GroupBox* GroupBox_NotasFrete;         // "Notas de Frete"
    ui::DBLookupComboBox* cbCategoriaEntrada;  // active entry categories
    ui::DBEdit* edtNaturezaOperacao;           // NATUREZA_OPERACAO_CT
    ui::ToolButton* btnNaturezaOperacao;
    ui::DBText* txtNaturezaOperacao;  // "Natureza Operacao"
    ui::DBCheckBox* chkVisualizaCompraTransferencia;
    ui::DBCheckBox* chkUtilizaLiberacaoPreco;
    ui::DBCheckBox* chkProgramaBonus;
    ui::DBCheckBox* chkValidaCadastAmbientalRural;
    ui::DBCheckBox* chkInformarCompradorOC;
    ui::DBCheckBox* chkControleDesconto;
    ui::DBCheckBox* chkContaBancariaFavorecido;
    ui::DBCheckBox* chkUtilizaFechamentoPrevisao;
    ui::DBCheckBox* chkVisualizaNegociacaoPesoVivo;
    ui::DBCheckBox* chkSegmentarAcertoVivoDestino;
    ui::DBCheckBox* chkNegociacaoPesoVivoLote;
    ui::DBCheckBox* chkAcertoPorIdadeAnimal;
    ui::DBCheckBox* chkWorkflowTabelaPreco;
    ui::DBCheckBox* chkInformarGuiaRecolhimento;
    ui::GroupBox* GroupBox_NicePlanet;
    ui::DBCheckBox* chkUtilizaIntegracaoNicePlanet;
    ui::DBEdit* edtNicePlanetApi;  // NICEPLANET_ID_API
    ui::ToolButton* btnNicePlanetApi;
    ui::DBText* txtNicePlanetApi;  // NICEPLANET_NOME_API

    // ---- payment-form template
    ui::Panel* Panel_FormaPagamento;
    ui::Panel* Panel_BotoesPagamento;
    ui::ToolButton* btnIncluiFormaPagamento;  // "Inclui Forma de Pagamento"
    ui::ToolButton* btnExcluiFormaPagamento;  // "Exclui Forma de Pagamento"
    // "Código", "Forma de Pagamento", "Espécie", "Quantidade Dias", "Porcentagem".
    ui::DataGrid* DBGrid_Pagamento;

    // ---- tabs
    ui::PageControl* PageControl1;
    ui::TabSheet* TabSheet_ValidacaoPreco;
    ui::DBRadioGroup*
        rgValidarCotaOC;  // 0 "Desativada", 1 "Cota Compra Gado", 2 "Tabela de Preços"
    ui::DBRadioGroup* rgCotaAbateDataDigitacao;  // "Data para validação": 0, 1
    ui::DBRadioGroup* rgValidarCotaMetodo;       // "Método": "G", "F"
    ui::Label* lblFechamentoOrdemCompra;         // "No fechamento da Ordem de Compra"
    ui::DBCheckBox* chkAprovacaoPrecoAcimaWF;
    ui::TabSheet* TabSheet_EspecieNegociada;  // "Espécie Negociada x Espécie Abatida"
    ui::DBCheckBox* chkPrecoTabelaEspecieDifOC;
    ui::GroupBox* GroupBox_EspeciesExcecao;  // "Exceto para as seguintes Espécies"
    ui::ToolButton* btnIncluiEspecie;        // "Inclui Espécie"
    ui::ToolButton* btnExcluiEspecie;        // "Exclui Espécie"
    ui::DataGrid* DBGrid_EspecieExcecao;
    ui::TabSheet* TabSheet_Notificacao;
    ui::DBCheckBox* chkUtilizaNotificacaoPropBloq;  // UTILIZA_NOTIFICACAO_PROP_BLOQ
    ui::DBEdit* edtAutoTextoPropriedade;            // ID_AUTO_TEXTO_PROPRIEDADE
    ui::ToolButton* btnAutoTextoPropriedade;
    ui::DBText* txtAutoTextoPropriedade;  // DESCRICAO_AUTO_TEXTO_PROP
    ui::DBMemo* memDestinatarios;         // EMAIL_DEST_BLOQ_PROPRIEDADE
    ui::TabSheet* TabSheet_MercadoFuturo;
    ui::DBCheckBox* chkAceiteNegociacaoFutura;
    ui::DBEdit* edtUrlCriptografia;  // URL_CRIPTOGRAFIA_ACEITE_OC
    ui::DBEdit* edtUrlProcessoWeb;   // URL_PROCESSO_WEB_ACEITE_OC
    ui::DBEdit* edtAutoTextoAceite;  // ID_AUTO_TEXTO_ACEITE_OC
    ui::ToolButton* btnAutoTextoAceite;
    ui::DBText* txtAutoTextoAceite;        // NOME_AUTO_TEXTO_ACEITE_OC
    ui::DBMemo* memTermoAceite;            // TERMO_DE_ACEITE
    ui::TabSheet* TabSheet_Recebimento;    // "Recebimento Gado"
    ui::DBRadioGroup* rgExibicaoAssessor;  // "Assessor Pecuário": "R", "F"

    // ---- data (on the alias "Data_Base")
    db::Query* Q_Empresa;
    db::Query* Q_EspecieTitulo;
    db::Query* Q_Categoria_Entrada;
    db::Query* Q_Pagamento;  // the template rows of the parameter row (cached, written at once)
    db::UpdateSql* UPD_Pagamento;
    db::Query* Q_Porcentagem;     // the stored total of the template's percentages
    db::Query* Q_EspecieExcecao;  // the exempted species
    db::DataSource* DS_Pagamento;
    db::DataSource* DS_EspecieExcecao;

    // ---- handlers
    void FormShow(QObject* Sender) override;
    // The base's close, then the list is read again (unless the close was refused).
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;

    // Switches (each also runs when its box or radio group is clicked).
    void HabilitaCamposNicePlanet(bool habilita);
    void LiberaCamposNotificacaoPropriedade(bool libera);
    void LiberaCamposAceiteFornecedor(bool libera);
    void AjustaValidacaoPreco();
    void AjustaAbaEspecieNegociada();
    void HabilitaEspeciesExcecao();
    void chkVisualizaNegociacaoPesoVivoClick(QObject* Sender);

    // Lookups (button or F3) and the exits of their edits.
    void btnNaturezaOperacaoClick(QObject* Sender);
    void edtNaturezaOperacaoExit(QObject* Sender);
    void btnNicePlanetApiClick(QObject* Sender);
    void edtNicePlanetApiExit(QObject* Sender);
    void btnAutoTextoPropriedadeClick(QObject* Sender);
    void edtAutoTextoPropriedadeExit(QObject* Sender);
    void btnAutoTextoAceiteClick(QObject* Sender);
    void edtAutoTextoAceiteExit(QObject* Sender);

    // Payment-form template.
    void btnIncluiFormaPagamentoClick(QObject* Sender);
    void btnExcluiFormaPagamentoClick(QObject* Sender);
    void Adiciona1Click(QObject* Sender);
    void DBGrid_PagamentoEnter(QObject* Sender);
    void DBGrid_PagamentoKeyDown(QObject* Sender, int& Key, ui::ShiftState Shift);
    void DBGrid_PagamentoColExit(ui::GridColumn& Column);
    void Q_PagamentoNewRecord(db::Query& DataSet);
    void Q_PagamentoBeforePost(db::Query& DataSet);
    void Q_PagamentoAfterPost(db::Query& DataSet);

    // Exception species.
    void btnIncluiEspecieClick(QObject* Sender);
    void btnExcluiEspecieClick(QObject* Sender);

private:
    void montaGeral();
    void montaFormaPagamento();
    void montaAbas();
    void montaTraducoes();
    // A search of the global search dialog (a word search unless told); the first column of
    // the chosen row, Null when cancelled.
    db::Value pesquisa(const std::string& sql, const std::string& ordem = {}, int estilo = 1);
    // The exit of an auto-text edit: the name of the text of that notification process.
    void saidaAutoTexto(ui::DBEdit* edit, int processo, const char* campoNome);
    // Edits, memos and the search button of one switch, editable or read-only.
    void liberaCampos(std::initializer_list<QWidget*> campos, ui::ToolButton* pesquisa,
                      bool libera);
    // The parameter row is stored (it may be new) and put back into edit.
    void gravaParametro();
    void abreEspeciesExcecao();
    bool editandoParametro() const;

    TF_Parametro& m_lista;
    std::unique_ptr<db::UpdateSql> m_updPagamento;
    std::unique_ptr<db::Query> m_empresa, m_especieTitulo, m_categoria, m_pagamento, m_porcentagem,
        m_especieExcecao;
    std::unique_ptr<db::DataSource> m_dsEmpresa, m_dsEspecieTitulo, m_dsCategoria, m_dsPagamento,
        m_dsEspecieExcecao;
};

// The detail while it exists (set by its constructor, cleared by its destructor).
extern TF_ParametroDetalhe* F_ParametroDetalhe;

}  // namespace zempo
