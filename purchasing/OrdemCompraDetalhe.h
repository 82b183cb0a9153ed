#pragma once
// TF_OrdemCompraDetalhe: the detail of one cattle purchase order. It owns no copy of the order:
// MainTable is the list's main query (F_OrdemCompra->MainTable) and every data-aware control of
// the order's own fields is bound to the list's DS_MainTable, so posting the record runs the
// list's save rules. Around the record the screen shows the order's items, payment forms,
// advances, slaughter lots and lot prices, receiving, payee accounts, origin monitoring and ICMS
// guides on tabs (three levels of page controls).
//
// The list opens it for "&Novo", "&Altera" and "&Exclui" through the detail base's entry
// operations, and also creates it unshown to run a state action on its queries.
//
// While it is shown the session's package flag ZEMPO_PEC.PKG_LOTE_ABATE_PRECO.g_gerar_registros
// is 1; closing sets it back to 0.
//
// Layout: OrdemCompraDetalheLayout.cpp. Show, save and close: OrdemCompraDetalhe.cpp. Enabling
// by state and rights: OrdemCompraDetalheHabilita.cpp.
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "forms/base/DetailGrid5.h"
#include "platform/db/value.h"

namespace zempo::db {
class DataSource;
class Session;
class Query;
class UpdateSql;
}  // namespace zempo::db
namespace zempo::print {
class TextPrinter;
}
namespace zempo::ui {
class GridColumn;
class CheckBox;
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBNumberEdit;
class DBRadioGroup;
class DBText;
class DataGrid;
class GroupBox;
class Label;
class MenuItem;
class PageControl;
class Panel;
class TabSheet;
class ToolBar;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_OrdemCompraAdiantamento;
class TF_OrdemCompraDetalhePrioridadeMonitoramento;
struct OrdemLiberacaoFaturamento;

class TF_OrdemCompraDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalhe(QWidget* parent = nullptr,
                                   const QString& name = "F_OrdemCompraDetalhe");
    ~TF_OrdemCompraDetalhe() override;

    // ================================================================ controls
    // ---- header Panel64: read-only texts
    ui::Panel* Panel64;
    ui::Label* LabelNumero;        // "Número"
    ui::DBText* DBTextNumero;      // "Número Ordem Compra"
    ui::Label* LabelAbertura;      // "Abertura"
    ui::DBText* DBTextAbertura;    // "Data"
    ui::Label* LabelFechamento;    // "Fechamento"
    ui::DBText* DBTextFechamento;  // DATA_FECHAMENTO
    ui::Label* LabelSituacao;      // "Situação"
    ui::DBText* DBTextSituacao;    // "Descrição Situação"
    ui::Label* LabelAprovacao;     // "Aprovação"
    ui::DBText* DBTextAprovacao;   // DATA_APROVACAO
    ui::Label* LabelValidade;      // "Validade"
    ui::DBText* DBTextValidade;    // DATA_VALIDADE

    // ---- Panel25: advisor, supplier, property, slaughter responsible
    ui::Panel* Panel25;
    ui::Label* Label1;    // "Assessor Pecuário"
    ui::DBEdit* DBEdit1;  // "Código Assessor"
    ui::ToolButton* SpeedButton12;
    ui::DBText* DBTextAssessor;  // "Assessor Pecuário"
    ui::Label* Label2;           // "Pecuarista"
    ui::DBEdit* DBEdit2;         // "Código Pecuarista"
    ui::ToolButton* SpeedButton9;
    ui::DBText* DBText_Pecuarista;  // "Pecuarista"
    ui::Label* Label3;              // "Propriedade Rural"
    ui::DBEdit* DBEdit3;            // ID_PROPRIEDADE_RURAL
    ui::ToolButton* SpeedButton10;
    ui::DBText* DBText_Propriedade;  // "Propriedade Rural" (does not size itself)
    ui::Label* LabelCidade;
    ui::DBText* DBTextCidade;  // "Cidade"
    ui::Label* LabelUF;
    ui::DBText* DBTextUF;  // UF
    ui::Label* LabelDistanciaTerra;
    ui::DBText* DBTextDistanciaTerra;  // "Distância Terra"
    ui::Label* LabelDistanciaAsfalto;
    ui::DBText* DBTextDistanciaAsfalto;  // "Distância Asfalto"
    ui::Label* LabelDistanciaTotal;
    ui::DBText* DBTextDistanciaTotal;  // "Distância Total"
    ui::Label* LabelCAR;               // "CAR"
    ui::DBText* DBTextCAR;             // NUMERO_CAR
    ui::Label* LabelLatitude;
    ui::DBText* DBTextLatitude;  // LATITUDE
    ui::Label* LabelLongitude;
    ui::DBText* DBTextLongitude;         // LONGITUDE
    ui::Label* LabelRoteiro;             // "Roteiro"
    ui::DBMemo* cxDBRoteiro;             // ROTEIRO of Q_PropriedadeRural, read-only
    ui::Label* LabelResponsavelAbate;    // "Responsável Abate"
    ui::DBEdit* DBEDT_ResponsavelAbate;  // CODIGO_RESPONSAVEL_ABATE
    ui::ToolButton* BTN_ResponsavelAbate;
    ui::DBText* DBTextResponsavelAbate;  // RESPONSAVEL_ABATE
    ui::Panel* PNL_ResponsavelAbate;     // the four above; shown for TIPO_ABATE 'T'
    ui::Panel* pnlCartaoAssinatura;      // signature card of the supplier
    ui::Label* lblCartaoAssinatura;

    // ---- Panel5: buyer (shown when INFORMAR_COMPRADOR_OC = 1)
    ui::Panel* Panel5;
    ui::Label* LabelComprador;  // "Comprador"
    ui::DBEdit* DBEdit7;        // "Código Funcionário"
    ui::ToolButton* SpeedButton14;
    ui::DBText* DBTextComprador;  // "Comprador Ordem Compra"

    // ---- tool bars
    ui::ToolButton* bVisualizarCartaoAssinatura;  // "&Cartão Assinatura" (main tool bar, hidden)
    ui::ToolBar* ToolBar2;                        // state buttons, all disabled at design
    ui::ToolButton* SpeedButton25;                // "&Fechar"
    ui::ToolButton* SpeedButton28;                // "&Cancelar"
    ui::ToolButton* SpeedButton38;                // "A&provar"
    ui::ToolButton* btnModificar;                 // "&Modificar"

    // ---- main tabs
    ui::PageControl* PageControl2;
    ui::TabSheet* TabSheet2;                 // "Negociação"
    ui::TabSheet* TabSheet5;                 // "Adiantamentos"
    ui::TabSheet* TabSheet12;                // "Lotes Abate"
    ui::TabSheet* TabSheet9;                 // "Recebimento"
    ui::TabSheet* tabContaBancaria;          // "Contas Bancárias"
    ui::TabSheet* tabApiIntegracao;          // "API Integração"
    ui::TabSheet* TabSheet3;                 // "Observação"
    ui::TabSheet* tabMonitoramento;          // "Monitoramento"
    ui::TabSheet* TbS_GuiaRecolhimentoICMS;  // "Guia Recolhimento ICMS"

    // ---- "Negociação": inner tabs
    ui::PageControl* PageControl1;
    ui::TabSheet* TabGeral;                  // "Geral"
    ui::TabSheet* TabPesoVivo;               // "Peso Vivo" (of the order)
    ui::TabSheet* tbPropriedadeRecebimento;  // "Propriedade Recebimento"
    ui::TabSheet* TabPesoVivoLote;           // "Peso Vivo" (per lot)
    ui::TabSheet* tabItens;                  // "&Itens"
    ui::TabSheet* tabTabelaDesconto;         // "&Tabela de Descontos"

    // ---- "Geral"
    ui::Label* LabelEmbarque;               // "Embarque"
    ui::DBDateEdit* AdrockDBDateTimeEdit1;  // "Data Embarque"
    ui::Label* LabelAbate;                  // "Abate"
    ui::DBDateEdit* AdrockDBDateTimeEdit2;  // "Data Abate"
    ui::Label* LabelMoeda;                  // "Moeda"
    ui::DBEdit* DBEdit4;                    // "Código Moeda"
    ui::ToolButton* b_moeda;
    ui::DBText* DBTextMoeda;                     // "Descrição Moeda"
    ui::Panel* pnlTipoAbate;                     // slaughter type
    ui::DBRadioGroup* cxDBRadioGroup1;           // TIPO_ABATE 'P' / 'T'
    ui::DBRadioGroup* cxDBRadioGroupNegociacao;  // "Peso Morto" '1' / '0'
    ui::DBCheckBox* DBCheckBox2;                 // "Pesar no Balanção" ("Pesar Balança")
    ui::DBCheckBox* DBCheckBox4;                 // "Funrural Livre" ("Funrural"), hidden
    ui::DBCheckBox* DBCheckBox1;                 // "Compra/Transferência"
    ui::DBCheckBox* DBCheckBox5;                 // "Participa Programa Bônus Fidelidade/Qualidade"
    ui::DBCheckBox* DBCheckBoxDesconsideraDespesa;  // "Desconsidera Despesas Acessórias"
    ui::Label* LabelProcedencia;                    // "Procedência"
    ui::DBEdit* DBEdt_Procedencia;                  // SIGLA
    ui::ToolButton* b_destino_abate;
    ui::DBText* DBTextProcedencia;  // DESCRICAO_DESTINO_ABATE
    ui::Panel* pnlNumeroMonitoramentoTac;
    ui::Label* LabelNumeroMonitoramentoTac;         // "Nº Monitoramento TAC"
    ui::DBEdit* DBEditNumeroMonitoramentoTac;       // NUMERO_MONITORAMENTO_TAC
    ui::ToolButton* btnIntegracaoNicePlanet;        // "Solicitar" / "Consultar Monitoramento"
    ui::GroupBox* gbNegociacaoMercadoFuturo;        // futures box (ACEITE_NEGOCIACAO_FUTURA = 1)
    ui::DBCheckBox* ckbNegociacaoMercadoFuturo;     // NEGOCIACAO_MERCADO_FUTURO
    ui::DBText* txtDescricaoSituacaoMercadoFuturo;  // DESCR_SIT_NEGOCIACAO_M_FUTURO

    // ---- "Peso Vivo" of the order
    ui::DBNumberEdit* edtPesoOrigem;           // PESO_ORIGEM
    ui::DBNumberEdit* edtRendimentoNegociado;  // RENDIMENTO_NEGOCIADO
    ui::DBNumberEdit* edtLucroLote;            // PREJUIZO_LUCRO_LOTE
    ui::DBNumberEdit* edtReducaoCusto;         // AUMENTO_DIMINUICAO_CUSTO

    // ---- "Propriedade Recebimento"
    ui::DBText* DBTextPropriedadeRecebimento;  // DESC_PROPRIEDADE_RECEBIMENTO
    ui::DBEdit* DBEditNumeroMonitTacReceb;     // NUMERO_MONIT_TAC_RECEB

    // ---- "Peso Vivo" per lot
    ui::DataGrid* cxGrid6DBBandedTableView1;  // on Q_LoteAbateNegociacao

    // ---- "&Itens"
    ui::DataGrid* DBGrid13;         // on Q_Item_Ordem_Compra_Gado, read-only
    ui::ToolButton* SpeedButton6;   // add
    ui::ToolButton* SpeedButton11;  // alter
    ui::ToolButton* SpeedButton13;  // delete

    // ---- "&Tabela de Descontos"
    ui::DataGrid* DBGridTabelaDesconto;  // on Q_TabelaDesconto
    ui::ToolButton* btnIncluirTabelaDesconto;
    ui::ToolButton* btnAlterarTabelaDesconto;

    // ---- "Negociação": payment forms, transport, totals
    ui::GroupBox* GroupBox15;       // "Forma de &Pagamento"
    ui::DataGrid* DBGrid14;         // on Q_Forma_Pagamento; title click sorts
    ui::ToolButton* SpeedButton15;  // "Inclui Forma de Pagamento"
    ui::ToolButton* SpeedButton16;  // "Exclui Forma de Pagamento"
    ui::GroupBox* GroupTransporte;  // "Transporte"
    ui::DBEdit* DBEdit6;            // "Código Transportadora"
    ui::ToolButton* b_transportadora;
    ui::DBText* DBTextTransportadora;       // "Razão Social Transportadora"
    ui::DBRadioGroup* AdrockDBRadioGroup1;  // "Frete a Cargo": "Tipo Frete" 'C' / 'P'
    ui::Panel* pnlTotais;
    ui::Label* LabelValorTotal;    // "Valor Total" / "Valor Bruto"
    ui::DBText* DBTextValorTotal;  // "Valor Total"
    ui::Label* LabelValorLiquido;  // "Valor Líquido"
    ui::Label* ValorLiquido;
    ui::Label* Label27;                  // DESCRICAO_FUNRURAL of the company
    ui::Label* LabelPercentualFunrural;  // "%"
    ui::DBText* DBTextValorFunrural;     // VALOR_FUNRURAL
    ui::Label* lblFunrural;              // the rate in force

    // ---- "Adiantamentos"
    ui::Panel* Panel40;  // advances, enabled as a whole

    // ---- "Lotes Abate"
    ui::DataGrid* cxGrid2DBTableView1;  // lots, on Q_LoteAbate
    ui::PageControl* PageControlPrecosLote;
    ui::TabSheet* tabCarcacasAbatidas;          // "Carcaças Abatidas"
    ui::TabSheet* tabPrecosPesoVivo;            // "Peso Vivo"
    ui::DataGrid* cxGrid1DBBandedTableView1;    // lot prices, on Q_LoteAbatePreco
    ui::ToolButton* btnAcerto;                  // "Acerto" (disabled at design)
    ui::ToolButton* btnImprimeListaPesagem;     // weighing-list print
    ui::Label* LabelValorComissao;              // "Valor Comissão"
    ui::DBNumberEdit* edtValorComissao;         // VALOR_COMISSAO
    ui::Panel* pnlBonusQualidade;               // quality bonus
    ui::Label* LabelBonusFidelidade;            // "Bônus Fidelidade"
    ui::Label* LabelPercentualBonusFidelidade;  // "%"
    ui::Label* ValorBonusFidelidade;
    ui::Label* LabelBonusUE;            // "Bônus U.E."
    ui::Label* LabelPercentualBonusUE;  // "%"
    ui::Label* ValorBonusUE;

    // ---- "Recebimento"
    ui::Panel* pnlOrdemRecebimento;  // link to a receiving order
    ui::DataGrid* DBGridRecebimento;

    // ---- "Contas Bancárias"
    ui::DataGrid* DBGridContaBancaria;        // on Q_AcertoContasBancarias, read-only
    ui::ToolButton* btn_NovoContaBancaria;    // "Inclui Conta Bancária na Ordem de Compra"
    ui::ToolButton* btn_ExcluiContaBancaria;  // "Exclui Conta Bancária da Ordem de Compra"

    // ---- "API Integração"
    ui::Label* LabelOrdemCompraOrigem;    // "Ordem Compra Origem"
    ui::DBEdit* DBEditOrdemCompraOrigem;  // ID_ORDEM_COMPRA_INTEGRACAO

    // ---- "Observação"
    ui::GroupBox* GroupObservacaoRecebimento;  // "Recebimento"
    ui::DBMemo* DBMemoRecebimento;             // "Observação Recebimento"
    ui::GroupBox* GroupObservacaoGeral;        // "Geral"
    ui::DBMemo* DBMemoGeral;                   // "Observação"
    ui::GroupBox* GroupObservacaoTransporte;   // "Transporte"
    ui::DBMemo* DBMemoTransporte;              // OBSERVACAO_TRANSPORTE

    // ---- "Monitoramento"
    ui::DataGrid* DBGridMonitoramento;
    ui::DataGrid* DBGridMonitoramentoHistorico;
    ui::ToolButton* bNovaSolicitacao;        // "Inserir Solicitação de Monitoramento"
    ui::ToolButton* btnAtualizaSolicitacao;  // "Consultar Solicitação de Monitoramento"

    // ---- "Guia Recolhimento ICMS"
    ui::DataGrid* DBGridGuiaRecolhimento;

    // ---- pop-up menus of the child grids (besides the base's Adiciona1, Modifica1, Exclui1)
    ui::MenuItem* Detalhe1;
    ui::MenuItem* Detalhe2;
    ui::MenuItem* MenuItem7;
    ui::MenuItem* Detalhes1;
    ui::MenuItem* Adiciona2;
    ui::MenuItem* Adiciona4;
    ui::MenuItem* Adiciona5;
    ui::MenuItem* Modifica2;
    ui::MenuItem* Modifica4;
    ui::MenuItem* MenuItem12;
    ui::MenuItem* Exclui2;
    ui::MenuItem* Exclui4;
    ui::MenuItem* Exclui5;
    // Hidden; its shortcut comes from FUNCAO of Q_Parametros.
    ui::MenuItem* VisualizarTudo1;  // "Visualizar Tudo"

    // ================================================================ queries (alias "Data_Base")
    db::Query* Q_Parametros;        // ZEMPO_PEC.PARAMETROS of the order's company
    db::Query* Q_Funcionario;       // rights of the database user
    db::Query* Q_Tipo_Entidade;     // entity-type ids of advisor (6) and supplier (5)
    db::Query* Q_Entidade;          // an entity by code (AtivaEntidade)
    db::Query* Q_PropriedadeRural;  // ROTEIRO of the order's property
    db::DataSource* DS_PropriedadeRural;
    db::Query* Q_Consulta_Acerto;         // a closed, not cancelled settlement of a lot
    db::Query* Q_Atualiza_Pesos;          // net-weight correction of the lots' price lines
    db::Query* Q_EspecieGado;             // species of the order's producer invoices
    db::Query* Q_EspecieGadoPauta;        // species of the weight classes of the order's lot prices
    db::Query* Q_Item_Ordem_Compra_Gado;  // items of the order
    db::DataSource* DS_Item_Ordem_Compra_Gado;
    db::Query* Q_Forma_Pagamento;  // payment forms of the order (cached updates)
    db::UpdateSql* UpdForma_Pagamento;
    db::DataSource* DS_Forma_Pagamento;
    db::Query* Q_LoteAbate;  // slaughter lots of the order
    db::DataSource* DS_LoteAbate;
    db::Query* Q_LoteAbatePreco;  // price lines of the current lot (cached updates)
    db::DataSource* DS_LoteAbatePreco;
    db::Query* Q_LoteAbateNegociacao;  // live-weight negotiation per lot
    db::DataSource* DS_LoteAbateNegociacao;

    // ================================================================ state
    int vAssessorAnterior = 0;
    // ID_MODIFICA_OC of the order when the screen appeared (0 for a new order).
    double v_id_modifica_oc = 0;
    double quantidade_inicial = 0;
    double quantidade_anterior = 0;
    double v_aliquota_funrural = 0;
    int digita_funrural_ordem_compra = 0;
    // The system setting gera_faturamento_ordem_compra, read at every show.
    int gera_faturamento_ordem_compra = 0;
    bool forma_pagamento = false;
    bool digita_comissao = false;
    bool vLiberandoFaturamento = false;
    bool login_alteracao_LoteAbatePreco = false;
    bool permite_alterar_precos_lote = false;
    QString GuardaEntradaUF;
    QString GuardaSaidaUF;

    // ================================================================ handlers
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    void B_GravaClick(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    void B_SairClick(QObject* Sender) override;
    void PageControl2Change(QObject* Sender);
    void PageControl1Change(QObject* Sender);

    // ================================================================ routines for other screens
    // Reopens the items of the order.
    void AtivaQuery();
    // Q_Entidade for an entity code.
    void AtivaEntidade(const db::Value& codigo);

    // ---- enabling by state and rights (OrdemCompraDetalheHabilita.cpp)
    // The state rule for the current order of M_Table, then the approved-order part, the
    // discount buttons of a released lot and the settlement button.
    void AtivaBotoes(db::Query& M_Table);
    // Whether items may still be added to an approved or received order.
    bool habilitaBotaoInclui();
    // What an approved order keeps open: items only as habilitaBotaoInclui says, no item
    // change, no header change, no date, the payment grid read-only; travaPagamento also
    // locks adding and deleting payment forms.
    void BloqueiaAlteracoesOrdemAprovada(bool travaPagamento);
    // Enables (true) or locks (false) the negotiation data.
    void liberaDadosNegociacao(bool libera);
    // The advisor, supplier and property edits with their searches and the slaughter
    // responsible, when orders are approved in the company.
    void HabilitaCamposFornecedor(bool habilita);
    // The TAC panel, the TAC edits and the monitoring tab.
    void ConfiguraMonitoramentoTAC();
    // The locks the show applies.
    // Consultation: every control off but "&Sair".
    void BloqueioConsulta();
    // Schedule: the supplier, property and slaughter responsible off when a lot's slaughter
    // schedule is closed.
    void BloqueioEscala();
    // Settled lot: the consultation lock when the current lot has a closed settlement.
    void BloqueioAcerto();
    // Approved order: the header and the negotiation locked by the company's rules.
    void BloqueioOrdemAprovada();

    // ---- payment forms of the order (OrdemCompraDetalhePagamento.cpp)
    db::Query* Q_Porcentagem = nullptr;  // stored percentage total of the order
    db::Query* Q_Totais = nullptr;       // value, heads and taxes of the order's items
    void SpeedButton15Click(QObject* Sender);
    void SpeedButton16Click(QObject* Sender);
    void Q_Forma_PagamentoBeforeInsert(db::Query& DataSet);
    void Q_Forma_PagamentoAfterInsert(db::Query& DataSet);
    void Q_Forma_PagamentoBeforePost(db::Query& DataSet);
    void Q_Forma_PagamentoAfterPost(db::Query& DataSet);
    void Q_Forma_PagamentoAfterOpen(db::Query& DataSet);
    void DBGrid14Enter(QObject* Sender);
    void DBGrid14ColEnter(ui::DataGrid& Sender, ui::GridColumn& Column);
    void DBGrid14ColExit(ui::DataGrid& Sender, ui::GridColumn& Column);
    // F3 on "Código" and "Espécie" searches; typed letters in upper case.
    void DBGrid14KeyDown(QObject* Sender, int& Key, ui::ShiftState Shift);
    void DBGrid14KeyPress(QObject* Sender, QChar& Key);
    // The order's value, head count and tax totals from its items.
    void CalculaTotais();

private:
    // The pop-up menu of the payment grid: "&Adiciona" (Adiciona5) and "&Exclui" (Exclui5).
    ui::PopupMenu* PopupMenuFormaPagamento = nullptr;
    std::unique_ptr<db::Query> m_porcentagem, m_totais;
    // A column exit or a post of a payment row is running: the column changes they make
    // themselves (and the grid's moves while a row posts) are no exit of the user's.
    bool m_processandoFormaPagamento = false;
    // Refuses the payment row being posted or the column being left with a warning, then
    // selects the grid column given (none for -1).
    [[noreturn]] void recusaFormaPagamento(const QString& mensagem, int coluna = -1);
    // Saves the order's record and puts it in edit again (rows of the order's children need
    // the order stored).
    void gravaEEditaOrdem();
    // The minimum term of the row's accounting commitment (last check before a row is stored).
    void verificaPrazoMinimo(db::Query& DataSet);

public:
    // ---- advisor, supplier, property, buyer (OrdemCompraDetalheFornecedor.cpp)
    void SpeedButton12Click(QObject* Sender);
    void DBEdit1Enter(QObject* Sender);
    void DBEdit1Exit(QObject* Sender);
    void SpeedButton9Click(QObject* Sender);
    void DBEdit2Exit(QObject* Sender);
    void SpeedButton10Click(QObject* Sender);
    void DBEdit3Enter(QObject* Sender);
    void DBEdit3Exit(QObject* Sender);
    void SpeedButton14Click(QObject* Sender);
    void DBEdit7Exit(QObject* Sender);
    // The signature-card panel and tool button for the supplier and the origin.
    void VerificaCartaoAssinatura();

private:
    // The items' price-list values a change of property wrote: held in the items' cache (and
    // put back into it when the items are read again) until the order's save stores them, so
    // discarding the order's change discards them too.
    struct PautaItens;
    std::shared_ptr<PautaItens> m_pautaItens;
    // Rewrites every item's price-list value for the order's UF, in the items' cache.
    void reescrevePautaItens();
    // Stores the rewritten price-list values (inside the order's save transaction).
    void gravaPautaItens();
    // The supplier of Q_Entidade: its name when it is related to the supplier kind, else the
    // refusal "O Código selecionado não é um pecuarista válido! ", the focus on its edit and no
    // name.
    void confirmaPecuarista();
    // The entity of Q_Entidade is related to the kind of that column of Q_Tipo_Entidade
    // ("Assessor" or "Proprietario").
    bool entidadeRelacionada(const char* tipo);
    // Q_Entidade for an entity code (AtivaEntidade) and its ID_ENTIDADE; Null when no entity
    // has the code.
    db::Value idEntidade(const db::Value& codigo);
    // The id of that kind's column of Q_Tipo_Entidade, opened first when it is not.
    db::Value idTipoEntidade(const char* tipo);
    // Puts the order in edit when it is neither being edited nor inserted.
    void editaOrdem();
    // A header search: focuses the edit, opens the search (with one bound parameter when
    // parametro is given), writes the chosen value into the order's field and runs the edit's
    // exit handler. No choice changes nothing.
    void escolheCodigo(ui::DBEdit* edit, const char* campo, const std::string& sql,
                       const char* parametro = nullptr, const db::Value& valor = {});

public:
    // ---- negotiation terms (OrdemCompraDetalheNegociacao.cpp)
    void DBEdit4Exit(QObject* Sender);
    void b_moedaClick(QObject* Sender);
    void cxDBRadioGroup1Click(QObject* Sender);
    // The slaughter-responsible panel for a slaughter type ('T': done by others).
    void ConfiguraResponsavelAbate(const QString& tipoAbate);
    void DBEDT_ResponsavelAbateExit(QObject* Sender);
    void BTN_ResponsavelAbateClick(QObject* Sender);
    void DBEdt_ProcedenciaExit(QObject* Sender);
    void b_destino_abateClick(QObject* Sender);
    void cxDBRadioGroupNegociacaoClick(QObject* Sender);
    // The freight type: the carrier only for freight paid by the buyer.
    void AdrockDBRadioGroup1Click(QObject* Sender);
    void DBEdit6Exit(QObject* Sender);
    void b_transportadoraClick(QObject* Sender);

    // ---- commission and Funrural (OrdemCompraDetalheComissao.cpp)
    struct TComissaoEspecie {
        int idEspecieComissao = 0;  // the commission type
        int utiliza = 0;            // 1: rates per species
        int permite_alterar_aliquota = 0;
    };
    void ComissaoEspecie(const QString& codigoAssessor, TComissaoEspecie& comissao);
    // The species rate of a commission type; raises when the type has none for the species.
    double aliquotaComissaoEspecie(double idTipoComissao, double idEspecieGado);
    void AtualizaComissaoItens();
    // Whether the advisor entity's commission method is a value typed on the order ('F').
    bool ComissaoDigitada(const db::Value& idEntidadeAssessor);
    void DigitaValorComissao();
    void HabilitaValorComissao(bool habilita);
    // The Funrural labels when the screen is shown (IMPRIME_INSS = 1).
    void ExibeFunrural();
    void atualizaAliquotaFunrural();
    // "Funrural Livre" and Funrural for the supplier entity chosen.
    void FunruralDoFornecedor(const db::Value& idEntidade);

    // ---- state transitions run by the list's and the detail's state buttons
    // (OrdemCompraDetalheTransicoes.cpp). Each asks, runs the package procedure of the
    // transition (or of its undo, by the order's "Situação"), reads the order's state back
    // from the database into M_Table and answers true; false when the user declined. Checks
    // that refuse show their message and abort.
    db::Query* Q_ValidaFormaPagamento = nullptr;  // payment forms with SOMA_PORCENTAGEM
    bool Fechar(db::Query& M_Table);
    bool Cancelar(db::Query& M_Table);
    bool Aprovar(db::Query& M_Table);
    // With UTILIZA_INTEGRACAO_NICEPLANET = 1 the order needs its TAC monitoring number.
    bool ValidaNumeroMonitoramentoTAC(db::Query& M_Table);

    // ---- the detail's state buttons (OrdemCompraDetalheTransicoes.cpp; "&Modificar" and the
    // negotiated-value gate in OrdemCompraDetalheModificacao.cpp)
    void SpeedButton25Click(QObject* Sender);  // "&Fechar"
    void SpeedButton28Click(QObject* Sender);  // "&Cancelar"
    void SpeedButton38Click(QObject* Sender);  // "A&provar"
    void btnModificarClick(QObject* Sender);   // "&Modificar"
    // True, or aborts after its message: no live settlement, a login, the right to alter the
    // negotiated value and term.
    bool PermiteAlterarValorNegociado();

    // ---- futures-market negotiation (OrdemCompraDetalheMercadoFuturo.cpp)
    ui::DBMemo* edtJustificativaMercadoFuturo = nullptr;  // JUSTIFICA_RECUSA_NEGOCIACAO
    void HabilitaNegociacaoMercadoFuturo(bool AHabilitar);
    void ckbNegociacaoMercadoFuturoClick(QObject* Sender);

    // Whether the current lot of Q_LoteAbate has a closed, not cancelled settlement.
    bool LoteComAcertoEncerrado();
    // "Desconsidera Despesas Acessórias" enabled only while the order has no live settlement.
    void HabilitaDesconsideraDespesa();

private:
    // "Rastreado" of the slaughter destination (read-only, filled by the origin's lookup).
    ui::DBCheckBox* DBCheckBoxRastreado = nullptr;

    void criaConsultas();
    void criaLayout();
    // Tab follows the screen: the header from its first field, then the open page, then the
    // blocks below the negotiation page's inner tabs, then the state buttons. Run once every
    // control exists (controls made after the layout join the focus chain at its end).
    void ordenaTabulacao();
    // Queries and handler bindings of the payment forms, the header lookups and the
    // negotiation terms, run after the layout.
    void criaPagamento();
    void criaFornecedor();
    void criaNegociacao();
    // Q_ValidaFormaPagamento and the state buttons' handlers; the futures check box's handler.
    void criaTransicoes();
    void criaMercadoFuturo();
    // Binds the order's controls that have no source of their own to the list's DS_MainTable.
    void liga();
    // Runs the block that sets ZEMPO_PEC.PKG_LOTE_ABATE_PRECO.g_gerar_registros.
    void defineGerarRegistros(int valor);

    db::Session& sessao() const;
    // The order's id ("Número Ordem Compra").
    double ordem() const;
    // "Lotes Abate" visible by the user's PERMISSAO_ORDEM_COMPRA_GADO; without an employee
    // row it keeps its visibility.
    void aplicaPermissaoLotes();
    // Reopens q with the order's id as its parameter.
    void abreComOrdem(db::Query& q, const char* parametro);
    // Q_Parametros and the list's Q_Parametro_Compra for the order's company.
    void abreParametros();
    // Q_Tipo_Entidade for the advisor (6) and supplier (5) kinds.
    void abreTipoEntidade();
    // Writes a field of the order while it is being edited, only when the value changes.
    void defineCampo(const char* campo, const db::Value& valor);
    // Close step: one question for every lot of the order whose price lines disagree with
    // their computed net weight, listing each such line with its heads and net weight now and
    // after "Sim"; Yes rewrites the line's net weight from its gross weight and settles all its
    // weighed heads.
    void corrigePesosDivergentes();

    std::unique_ptr<db::Query> m_parametros, m_funcionario, m_tipoEntidade, m_entidade,
        m_propriedadeRural, m_consultaAcerto, m_atualizaPesos, m_especieGado, m_especieGadoPauta,
        m_itens, m_formaPagamento, m_loteAbate, m_loteAbatePreco, m_loteAbateNegociacao;
    std::unique_ptr<db::UpdateSql> m_updFormaPagamento;
    std::unique_ptr<db::Query> m_validaFormaPagamento;
    std::unique_ptr<db::DataSource> m_dsPropriedadeRural, m_dsItens, m_dsFormaPagamento,
        m_dsLoteAbate, m_dsLoteAbatePreco, m_dsLoteAbateNegociacao;

    // ================================================================ advances of the order
    // (tab "Adiantamentos", OrdemCompraDetalheAdiantamento.cpp)
public:
    db::Query* Q_Adiantamento = nullptr;  // the order's advances (cached updates)
    db::UpdateSql* UpdAdiantamento = nullptr;
    db::DataSource* DS_Adiantamento = nullptr;
    db::Query* Q_Total_Adiantamento = nullptr;  // "Valor Total" and "TOTAL SIM"
    db::DataSource* DS_Total_Adiantamento = nullptr;
    db::Query* Q_Empresa = nullptr;            // the order's company, for the receipt
    ui::DataGrid* DBGrid15 = nullptr;          // the advances, read-only, title click sorts
    ui::ToolButton* SpeedButton18 = nullptr;   // "Inclui Adiantamento na Ordem de Compra"
    ui::ToolButton* SpeedButton19 = nullptr;   // "Altera Adiantamento da Ordem de Compra"
    ui::ToolButton* SpeedButton20 = nullptr;   // "Exclui Adiantamento da Ordem de Compra"
    ui::ToolButton* SpeedButton7 = nullptr;    // "Gera Título" / "Modifica Título"
    ui::ToolButton* SpeedButton8 = nullptr;    // "Imprimir Recibo"
    ui::Label* LabelTotalAdiantado = nullptr;  // "Total do Valor Adiantado:"
    ui::DBText* DBTextTotalAdiantado = nullptr;
    ui::Label* LabelTotalDeduzir = nullptr;  // "Total a Deduzir do Acerto Final:"
    ui::DBText* DBTextTotalDeduzir = nullptr;
    // The advance dialog, made by FormCreate and owned by the detail.
    TF_OrdemCompraAdiantamento* F_OrdemCompraAdiantamento = nullptr;

    // Reopens the advances and their totals for the order and enables the tab's buttons.
    void Ativa_Adiantamento();
    // Add, modify or delete by the sender (buttons, menu items, the grid's double click).
    void SpeedButton18Click(QObject* Sender);
    void SpeedButton7Click(QObject* Sender);
    void SpeedButton8Click(QObject* Sender);
    void Q_AdiantamentoAfterOpen(db::Query& DataSet);
    void Q_AdiantamentoAfterInsert(db::Query& DataSet);
    void Q_AdiantamentoBeforePost(db::Query& DataSet);
    void Q_AdiantamentoAfterPost(db::Query& DataSet);
    void Q_AdiantamentoBeforeDelete(db::Query& DataSet);
    void Q_AdiantamentoAfterScroll(db::Query& DataSet);
    void Q_Total_AdiantamentoAfterOpen(db::Query& DataSet);
    void DBGrid15TitleClick(ui::DataGrid& Grid, ui::GridColumn& Column);

private:
    void criaAdiantamento();
    // Whether add, modify and delete are open for the order's state.
    bool adiantamentoEditavel();
    std::unique_ptr<db::Query> m_adiantamento, m_totalAdiantamento, m_empresaRecibo;
    std::unique_ptr<db::UpdateSql> m_updAdiantamento;
    std::unique_ptr<db::DataSource> m_dsAdiantamento, m_dsTotalAdiantamento;
    // Last: goes before the advance source its controls are bound to.
    ui::FormPtr<TF_OrdemCompraAdiantamento> m_dialogoAdiantamento;

    // ================================================================ settlement and payee
    // accounts ("Acerto" of the lot group, OrdemCompraDetalheAcerto.cpp; tab "Contas Bancárias",
    // OrdemCompraDetalheContaBancaria.cpp, with the dialog in OrdemCompraContaFavorecido.h)
public:
    // The register accounts the order's settlement is paid into (cached; each add and delete
    // written at once).
    db::Query* Q_AcertoContasBancarias = nullptr;
    db::UpdateSql* UpdAcertoContasBancarias = nullptr;
    db::DataSource* DS_AcertoContasBancarias = nullptr;

    // Posts and writes the lots and lot prices being edited, then shows the order's
    // settlements (TF_Acerto) modally.
    void btnAcertoClick(QObject* Sender);
    // Show step of the tab: visible by CONTA_BANCARIA_FAVORECIDO, the accounts read for the
    // order, both buttons on unless the consultation lock (also the settled-lot lock) applied.
    void AtivaContasBancarias();
    // Each does nothing while its button is disabled.
    void btn_NovoContaBancariaClick(QObject* Sender);
    void btn_ExcluiContaBancariaClick(QObject* Sender);
    void Q_AcertoContasBancariasAfterInsert(db::Query& DataSet);
    void Q_AcertoContasBancariasBeforePost(db::Query& DataSet);

private:
    void criaAcerto();
    void criaContaBancaria();
    std::unique_ptr<db::UpdateSql> m_updAcertoContasBancarias;
    std::unique_ptr<db::Query> m_acertoContasBancarias;
    std::unique_ptr<db::DataSource> m_dsAcertoContasBancarias;
    // Set by the consultation lock, cleared at every show: the bank buttons stay off.
    bool m_bloqueioConsulta = false;

    // ================================================================ discount tables, sales
    // contracts, ICMS guides and the signature card
public:
    // ---- "&Tabela de Descontos" (OrdemCompraDetalheTabelaDesconto.cpp): the order's copies
    // of the company's discount tables (cached; only the percentage is written back)
    db::Query* Q_TabelaDesconto = nullptr;
    db::UpdateSql* UpdTabelaDesconto = nullptr;
    db::DataSource* DS_TabelaDesconto = nullptr;
    // Each does nothing while its button is disabled.
    void btnIncluirTabelaDescontoClick(QObject* Sender);
    void btnAlterarTabelaDescontoClick(QObject* Sender);
    // A double click in the grid presses the alter button.
    void tbvTabelaDescontoDblClick(QObject* Sender);
    void Q_TabelaDescontoAfterOpen(db::Query& DataSet);

    // ---- sales contracts and ICMS guides (OrdemCompraDetalheContratoGuia.cpp)
    db::Query* Q_ContratoVenda = nullptr;  // read with the order; no control shows it
    db::UpdateSql* UpdContratoVenda = nullptr;
    db::Query* Qr_OrdemComprasGuia = nullptr;  // "Guia Recolhimento ICMS"
    db::DataSource* DS_OrdemComprasGuia = nullptr;
    // VALOR displayed through the current row's MASCARA_MOEDA.
    void Q_ContratoVendaAfterOpen(db::Query& DataSet);
    void Qr_OrdemComprasGuiaAfterOpen(db::Query& DataSet);

    // ---- signature card (OrdemCompraDetalheCartaoAssinatura.cpp): the supplier's latest card
    // as VerificaCartaoAssinatura read it (closed when none applies)
    db::Query* Q_PecuaristaCartaoAssinatura = nullptr;
    void bVisualizarCartaoAssinaturaClick(QObject* Sender);
    // Writes the card to the user's private temporary folder and opens it with the desktop's
    // viewer; "Cartão de Assinatura não Anexado! Verifique." when there is none.
    void AbreCartaoAssinatura();

private:
    void criaTabelaDesconto();
    void criaContratoGuia();
    std::unique_ptr<db::Query> m_tabelaDesconto, m_contratoVenda, m_guias, m_cartaoAssinatura;
    std::unique_ptr<db::UpdateSql> m_updTabelaDesconto, m_updContratoVenda;
    std::unique_ptr<db::DataSource> m_dsTabelaDesconto, m_dsGuias;

    // ================================================================ origin monitoring
    // (tab "Monitoramento", the TAC buttons; OrdemCompraDetalheMonitoramento.cpp)
public:
    ui::ToolButton* btnSolicitacaoReceb = nullptr;  // on "Propriedade Recebimento"
    ui::GroupBox* gbSolicitacao = nullptr;          // "Solicitação"
    ui::GroupBox* gbMonitoramento = nullptr;        // "Monitoramento"
    // The requests of the order and the orphan requests of its properties (scratch key 25),
    // newest first; cached, each posted row written at once.
    db::Query* Q_OrdemCompraMonitoramento = nullptr;
    db::UpdateSql* UpdOrdemCompraMonitoramento = nullptr;
    db::DataSource* DS_OrdemCompraMonitoramento = nullptr;
    // The rows of the selected request's monitoring number.
    db::Query* Q_Monitoramento = nullptr;
    db::DataSource* DS_Monitoramento = nullptr;

    // The three request buttons: a pending request of the button's property is consulted;
    // otherwise the priority dialog asks for a new one.
    void btnIntegracaoNicePlanetClick(QObject* Sender);
    // Consults the selected request.
    void btnAtualizaSolicitacaoClick(QObject* Sender);
    // The captions of the two TAC buttons by the current request row.
    void AtualizaBotoesMonitoramento();
    // Reopens the request query for the order (scratch key 25 filled by the caller).
    void AbreMonitoramento();
    void Q_OrdemCompraMonitoramentoAfterInsert(db::Query& DataSet);
    void Q_OrdemCompraMonitoramentoAfterPost(db::Query& DataSet);
    void Q_OrdemCompraMonitoramentoAfterScroll(db::Query& DataSet);

    // ---- weighing list of the focused lot (OrdemCompraDetalheRomaneio.cpp): the lot header
    // record and the weighing rows, both taking the lot of the current row of Q_LoteAbate.
    db::Query* Q_PesagemCarcaca = nullptr;
    db::Query* Q_Principal = nullptr;

private:
    void criaRomaneio();
    std::unique_ptr<db::Query> m_pesagemCarcaca, m_principal;

    // ================================================================ the lot's weighing
    // generator, weighing list, slaughter reports and settlement print
    // (OrdemCompraDetalheRomaneioLote.cpp)
public:
    // The detail's fixed-width print document.
    print::TextPrinter* RDprint1 = nullptr;
    // The items whose tolerance heads still move between weight classes, and the focused lot's
    // weighings of the current one's species and class, heaviest first.
    db::Query* Q_ConsultaTolerancia = nullptr;
    db::Query* Q_SelecionaPesagem = nullptr;
    // The lots of the live settlements that hold a lot, by lot number.
    db::Query* Q_AcertoLote = nullptr;
    // Set before a weighing list prints: the order's slaughter date and the last weighing.
    double data_abate = 0;
    double ultima_cabeca = 0;

    // "Gera Pesagem das Carcaças": the generator for the focused lot.
    void SpeedButton2Click(QObject* Sender);
    // "Imprime Romaneio de Abate": the configured weighing list or slaughter report of the
    // focused lot; the reports show in the preview only when the button itself was clicked.
    void SpeedButton3Click(QObject* Sender);
    // "Imprimir Acerto": the settlement report of the focused, selected or settled-together
    // lots.
    void SpeedButton5Click(QObject* Sender);
    // The hidden "Visualizar Tudo": after the silent login, shows or hides the generator button
    // for a user holding the generator right.
    void Visualizar1Click(QObject* Sender);
    // Moves the tolerance heads of the current row of Q_ConsultaTolerancia to its target class.
    void AtualizaCarcaca_Pesagem();

private:
    void criaRomaneioLote();
    // The reports of "LAYOUT_H", "LAYOUT_M" and "LAYOUT_N" for the focused lot.
    void imprimeRelatorioLote(int membro, QObject* Sender);
    std::shared_ptr<print::TextPrinter> m_rdprint1;
    std::unique_ptr<db::Query> m_consultaTolerancia, m_selecionaPesagem, m_acertoLote;

    // ================================================================ slaughter lots of the
    // order (tab "Lotes Abate", OrdemCompraDetalheLoteAbate.cpp) and their live-weight
    // negotiation (tab "Peso Vivo" per lot, OrdemCompraDetalheLoteAbateNegociacao.cpp)
public:
    // The lot group's buttons, switched by the focused lot. SpeedButton3 (the weighing list)
    // is btnImprimeListaPesagem.
    ui::ToolButton* SpeedButton1 = nullptr;  // "Altera Preços do Lote"
    ui::ToolButton* SpeedButton2 = nullptr;  // "Gerar Pesagens"
    ui::ToolButton* SpeedButton3 = nullptr;  // weighing list
    ui::ToolButton* SpeedButton4 = nullptr;  // "Alterar Classificação"
    ui::ToolButton* SpeedButton5 = nullptr;  // settlement print
    ui::CheckBox* cbReciboUnico = nullptr;   // "Impimir recibo único"
    ui::ToolButton* b_LiberaFaturamento = nullptr;
    ui::ToolButton* SpeedButton39 = nullptr;            // "Cadastrar Escala de Abate"
    ui::ToolButton* bNegociacaoPesoVivoLote = nullptr;  // "Alterar Negociação Peso Vivo"
    ui::GroupBox* GroupObservacaoAcerto = nullptr;      // "Observação para o Acerto"
    ui::DBMemo* DBMemoObservacaoAcerto = nullptr;       // OBSERVACOES_ACERTO of the lot
    db::UpdateSql* UpdLoteAbate = nullptr;
    db::UpdateSql* UpdLoteAbateNegociacao = nullptr;
    db::Query* Q_AdiantamentoLote = nullptr;     // advances of the lot's live settlements
    db::Query* Q_TotalLoteAbatePreco = nullptr;  // heads and weight of the lot's price lines
    db::Query* Q_TotalLAPreco = nullptr;         // the lot's totals with bonuses
    db::DataSource* DS_TotalLAPreco = nullptr;
    db::Query* Q_RetornaPesagens = nullptr;  // the lot's reclassified weighings

    // True when b_LiberaFaturamento releases the focused lot, false when it undoes the release.
    bool liberado_faturamento = false;
    // The lot last clicked in the grid (with one row selected).
    db::Value id_lote_abate;
    double peso_inicial = 0;

    // Whether the schedule dialog may launch a new lot for the order (after its warning when
    // not).
    bool LancarLoteAbatePreco(double idOrdemCompra);
    // Whether the lot is closed at slaughter (after its warning when not).
    bool VerificaLoteEncerrado(double idLoteAbate);
    // True (after listing them) when received pens of the order, slaughtered that day by the
    // company, are in no lot.
    bool VerificaCurralNaoAlocado(double idOrdemCompra, double codigoEmpresa, double dataAbate);
    // The focused lot's records and the lot group's buttons.
    void cxGrid2DBTableView1FocusedRecordChanged();
    void cxGrid2DBTableView1CellClick(ui::DataGrid& Grid, ui::GridColumn& Column, int Row);
    void SpeedButton39Click(QObject* Sender);
    void bNegociacaoPesoVivoLoteClick(QObject* Sender);
    void Q_LoteAbateAfterInsert(db::Query& DataSet);
    void Q_LoteAbateAfterPost(db::Query& DataSet);
    void Q_LoteAbateNegociacaoAfterOpen(db::Query& DataSet);
    void Q_LoteAbateNegociacaoBeforePost(db::Query& DataSet);
    void Q_LoteAbateNegociacaoAfterPost(db::Query& DataSet);
    // Q_TotalLAPreco for the focused lot.
    void AbreTotalLAPreco();

private:
    void criaLoteAbate();
    void criaLoteAbateNegociacao();
    // The matrix of the lot group's buttons for the focused lot.
    void habilitaBotoesLote();
    std::unique_ptr<db::UpdateSql> m_updLoteAbate, m_updLoteAbateNegociacao;
    std::unique_ptr<db::Query> m_adiantamentoLote, m_totalLoteAbatePreco, m_totalLAPreco,
        m_retornaPesagens;
    std::unique_ptr<db::DataSource> m_dsTotalLAPreco;
    // The negotiation row being posted keeps its farm weight: its change is dropped after the
    // post instead of written.
    bool m_descartaNegociacao = false;

public:
private:
    void criaMonitoramento();
    std::unique_ptr<db::Query> m_ordemCompraMonitoramento, m_monitoramento;
    std::unique_ptr<db::UpdateSql> m_updOrdemCompraMonitoramento;
    std::unique_ptr<db::DataSource> m_dsOrdemCompraMonitoramento, m_dsMonitoramento;
    // Last: made by FormCreate with the detail, freed before the detail's queries.
    ui::FormPtr<TF_OrdemCompraDetalhePrioridadeMonitoramento> m_dialogoPrioridade;

    // ================================================================ lot prices (group
    // "Preços do Lote" on "Lotes Abate", OrdemCompraDetalheLoteAbatePreco.cpp; the arithmetic
    // and the editing rules in LoteAbatePreco.h)
public:
    db::UpdateSql* UpdLoteAbatePreco = nullptr;
    db::Query* Q_ValorNegociado = nullptr;            // VALOR_ARROBA of an item by species
    db::Query* Q_AtualizaItem = nullptr;              // every item of the order to "A"
    db::Query* Q_TotaisNegociacaoPesoVivo = nullptr;  // weighed kg and heads of the order
    // The totals panel under the price grid (Q_TotalLAPreco of the focused lot).
    ui::Panel* pnlTotalLAPreco = nullptr;
    ui::DBText* DBTextValorBrutoLote = nullptr;       // "Valor Bruto"
    ui::DBText* DBTextCabecasLote = nullptr;          // "Cabeças"
    ui::DBText* DBTextDescontoLote = nullptr;         // "Desconto"
    ui::DBText* DBTextBonusFidelidadeLote = nullptr;  // "Bônus Fidelidade"
    ui::DBText* DBTextBonusUELote = nullptr;          // "Bônus U.E."
    ui::DBText* DBTextValorLiquidoLote = nullptr;     // "Valor Líquido"

    void PageControlPrecosLoteChange(QObject* Sender);
    void Q_LoteAbatePrecoBeforeOpen(db::Query& DataSet);
    void Q_LoteAbatePrecoAfterOpen(db::Query& DataSet);
    void Q_LoteAbatePrecoBeforeInsert(db::Query& DataSet);
    void Q_LoteAbatePrecoBeforePost(db::Query& DataSet);
    void Q_LoteAbatePrecoAfterPost(db::Query& DataSet);
    void Q_LoteAbatePrecoAfterScroll(db::Query& DataSet);
    void SpeedButton1Click(QObject* Sender);  // "Altera Preços do Lote"
    void cxGrid1DBBandedTableView1CellClick(ui::DataGrid& Grid, ui::GridColumn& Column, int Row);
    // The search buttons of the "Clas.", "Tipif." and "Qualid" cells.
    void PesquisaClassificacao();
    void PesquisaTipificacao();
    void PesquisaQualidade();
    // The net weight of the current line. On an order priced by carcass weight a line in edit
    // settles no more heads than the weighings found for it (after a warning).
    void AtualizaPesoLiquido();
    // The Funrural of the current line.
    double CalculaFunruralLinha();
    // The order's live-weight figures from the weighings of its lots, into the order record.
    void AtualizaNegociacaoPesoVivo();
    // ACERTO_POR_IDADE_ANIMAL of the company chosen in the order list is 1.
    bool AgruparPorIdade();
    // The editing rules for the current line.
    void AplicaRegrasEdicaoPreco();

private:
    void criaLoteAbatePreco();
    void criaLayoutLoteAbatePreco();
    // Recomputes "Total" and "Vlr.Funrural" of the line being edited.
    void recalculaTotalLinha();
    // Re-reads Q_TotalLoteAbatePreco of the focused lot.
    void reabreTotalLoteAbatePreco();
    // Reopens the lines of the focused lot for the active tab.
    void reabreLoteAbatePreco();
    std::unique_ptr<db::UpdateSql> m_updLoteAbatePreco;
    std::unique_ptr<db::Query> m_valorNegociado, m_atualizaItem, m_totaisNegociacaoPesoVivo;
    std::unique_ptr<db::DataSource> m_dsEspecieGadoPautaLote, m_dsEspecieGadoNotaLote;

    // ================================================================ items of the order
    // (tab "&Itens", OrdemCompraDetalheItens.cpp; the item dialog in OrdemCompraItens.h)
public:
    db::UpdateSql* UpdItem_Ordem_Compra_Gado = nullptr;
    // The company's discount tables of a species not yet linked to the order (TIPO "I"), or
    // those the order links that another item of the species still uses (TIPO "D").
    db::Query* Q_ConsultaTabelaDesconto = nullptr;

    // Add, modify and delete (the tab's buttons and the items' pop-up menu items).
    void SpeedButton6Click(QObject* Sender);
    void SpeedButton11Click(QObject* Sender);
    void SpeedButton13Click(QObject* Sender);
    // False, after its warning, when species are checked against the negotiation and a lot of
    // the order is already closed.
    bool validarLoteEncerradoComNegociacaoOC();
    // Link the company's discount tables of a species to the order, or unlink them when no
    // other item keeps the species; then Q_TabelaDesconto is read again. Neither commits.
    void IncluiTabelaDescontoEspecie(double ordem, double especie, double empresa);
    void ExcluiTabelaDescontoEspecie(double item, double ordem, double especie, double empresa);
    // The links the last accepted post or delete of an item asks for, run inside the item's
    // save or delete transaction (the item dialog's OnCommit); dropped otherwise.
    void AplicaVinculosDescontoPendentes();
    void DescartaVinculosDescontoPendentes();

    void Q_Item_Ordem_Compra_GadoAfterOpen(db::Query& DataSet);
    void Q_Item_Ordem_Compra_GadoAfterInsert(db::Query& DataSet);
    void Q_Item_Ordem_Compra_GadoBeforePost(db::Query& DataSet);
    void Q_Item_Ordem_Compra_GadoBeforeDelete(db::Query& DataSet);
    void Q_Item_Ordem_Compra_GadoAfterPost(db::Query& DataSet);
    void Q_Item_Ordem_Compra_GadoAfterDelete(db::Query& DataSet);
    void DBGrid13TitleClick(ui::DataGrid& Grid, ui::GridColumn& Column);

private:
    void criaItens();
    // Puts back the price-list values a property change left unsaved (the items were read
    // again).
    void restauraPautaItens(db::Query& itens);
    // Saves the order and puts it back into edit when it is being edited or inserted, then
    // reads its payment forms again.
    void gravaOrdemAntesDoItem();
    // Runs one of the item operations with the dialog made for it, then the advances and
    // totals.
    void operacaoItem(int operacao);
    struct VinculoDesconto {
        bool exclui;
        double item, ordem, especie, empresa;
    };
    std::vector<VinculoDesconto> m_vinculosPendentes;
    std::unique_ptr<db::UpdateSql> m_updItens;
    std::unique_ptr<db::Query> m_consultaTabelaDesconto;

    // ================================================================ receiving (tab
    // "Recebimento": the order's receipts and its link to a receiving order; page "Propriedade
    // Recebimento": the rancher and property the cattle come from;
    // OrdemCompraDetalheRecebimento.cpp) and the release of a lot for invoicing (the lot group's
    // b_LiberaFaturamento, OrdemCompraDetalheLiberacao.cpp; the checks in
    // LiberacaoFaturamento.h)
public:
    ui::GroupBox* GroupRecebimentoProcedencia = nullptr;  // "Recebimento / Procedência"
    ui::DBEdit* DBEditOrdemRecebimento = nullptr;         // ID_ORDEM_RECEBIMENTO
    ui::ToolButton* bPesquisaOrdemRecebimento = nullptr;  // "Pesquisa Ordem Recebimento"
    ui::DBText* DBTextProcedenciaRecebimento = nullptr;   // PROCEDENCIA_ORDEM_RECEBIMENTO
    // "Vincular Recebimento" or "Desfazer Vínculo".
    ui::ToolButton* b_vincularOrdemRecebimento = nullptr;
    ui::DataGrid* DBGridGadoRecebido = nullptr;     // on Q_GadoRecebido
    ui::DBEdit* edtPecuaristaReceb = nullptr;       // CODIGO_ENTIDADE_RECEB
    ui::ToolButton* btnPecuaristaReceb = nullptr;   // "Pesquisa Proprietários"
    ui::DBText* DBTextPecuaristaReceb = nullptr;    // NOME_ENTIDADE_RECEB
    ui::DBEdit* edtPropriedadeReceb = nullptr;      // ID_PROPRIEDADE_RURAL_RECEB
    ui::ToolButton* btnPropriedadeReceb = nullptr;  // "Pesquisa Propriedades Rurais"
    // The receipts of the order (and of the receiving order it links), with their heads.
    db::Query* Q_Recebimento = nullptr;
    db::DataSource* DS_Recebimento = nullptr;
    // The heads of each species of the current receipt.
    db::Query* Q_GadoRecebido = nullptr;
    db::DataSource* DS_GadoRecebido = nullptr;

    // The receipts and the cattle of the first; without a receipt the receiving grid's add,
    // modify and delete menu items are off.
    void AbreRecebimento();
    void Q_RecebimentoAfterScroll(db::Query& DataSet);
    // The link controls, only while the link panel is shown: enabled, captioned by the link
    // stored for the order, and disabled (after the warning when mostrarMensagem) while a lot
    // of the order is released for invoicing; true in that last case.
    bool AtivaVinculoRecebimento(bool mostrarMensagem);
    // Links the order to the receiving order through the order package, or undoes its link
    // when ordemRecebimento is Null.
    void VinculaOrdemRecebimento(const db::Value& ordem, const db::Value& ordemRecebimento);
    void DBEditOrdemRecebimentoExit(QObject* Sender);
    void bPesquisaOrdemRecebimentoClick(QObject* Sender);
    void b_vincularOrdemRecebimentoClick(QObject* Sender);
    void btnPecuaristaRecebClick(QObject* Sender);
    void edtPecuaristaRecebExit(QObject* Sender);
    void btnPropriedadeRecebClick(QObject* Sender);
    void edtPropriedadeRecebExit(QObject* Sender);

    // Releases the focused lot after the fixed chain of checks, or undoes its release.
    void b_LiberaFaturamentoClick(QObject* Sender);
    // Every column of the lot-price grid neither editable nor focusable.
    void BloqueiaGradePrecosLote();
    // b_LiberaFaturamento releases (true: the "advance" glyph) or undoes the release (false:
    // the "return" glyph); its hint and liberado_faturamento follow.
    void ModoLiberaFaturamento(bool liberar);

private:
    void criaRecebimento();
    void criaLiberacao();
    // What the release checks need of the order record and of the screen for the lot.
    OrdemLiberacaoFaturamento dadosLiberacao(const db::Value& lote);
    // The property belongs to the owner entity and no block in force (not approved) holds it;
    // otherwise its warning and false.
    bool aceitaPropriedade(const db::Value& propriedade, const db::Value& proprietario);
    // The searches of a rancher (entities of the supplier kind that are ranchers) and of a
    // rancher's properties without a block in force, into the order's field campo of edit.
    void escolhePecuarista(ui::DBEdit* edit, const char* campo);
    void escolhePropriedade(ui::DBEdit* edit, const char* campo, const db::Value& proprietario);
    // The rancher of Q_Entidade into campoNome when related to the supplier kind; else the
    // refusal, the focus on edit and no name.
    void confirmaPecuarista(ui::DBEdit* edit, const char* campoNome);
    std::unique_ptr<db::Query> m_recebimento, m_gadoRecebido;
    std::unique_ptr<db::DataSource> m_dsRecebimento, m_dsGadoRecebido;
};

// The detail while the list has one open; nullptr otherwise.
extern TF_OrdemCompraDetalhe* F_OrdemCompraDetalhe;

}  // namespace zempo
