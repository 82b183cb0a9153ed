#pragma once
// TF_Titulo_Pagar_Detalhe: the detail of one supplier payable. It owns no row: its MainTable is
// the list's Q_TituloPagar and its header and first-tab controls are bound to the list's
// DS_TituloPagar, so every save runs the row's rules (RegrasTituloPagar.h). Twelve tabs; the
// show handler runs one fixed sequence of steps (FormShow), and the close asks about unsaved
// changes, checks the minimum term and restores what the show locked.
// The read-only history tabs, the occurrences and the attachments are in
// TituloPagarDetalheHistorico.cpp, TituloPagarOcorrencia.cpp and TituloPagarAnexos.cpp.
#include <QString>
#include <memory>
#include <string>

#include "forms/base/DetailGrid2.h"
#include "platform/db/value.h"

namespace zempo::db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace zempo::db
namespace zempo::print {
class Report;
}  // namespace zempo::print
namespace zempo::text {
class CheckCgc;
class CheckCpf;
}  // namespace zempo::text
namespace zempo::ui {
class DBComboBox;
class Edit;
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBNumberEdit;
class DBRadioGroup;
class DBText;
class DataGrid;
class GroupBox;
class Label;
class PageControl;
class Panel;
class PopupMenu;
class TabSheet;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_Titulo_Pagar;

// The values the net amount of an unsettled payable is computed from (the row's).
struct DadosValorLiquido {
    bool baixado = false;  // data_baixa set
    double valor = 0, abatimento = 0, multa = 0, moraDiaria = 0, valorJuros = 0, desconto = 0,
           descontoDiario = 0, taxaBoleto = 0;
    bool descontoPercentual = false;  // desc_tipo_desconto "%"
    double vencimentoOriginal = 0;    // day number; 0: none
    double dataDesconto = 0;          // day number; 0: none
};
// The net amount as of hoje (a day number): value less rebate, plus fine and daily interest
// when late (a due date on the weekend before a Monday is not late on that Monday), plus the
// interest amount, less the discount or the daily discount, plus the slip fee; 0 when settled.
double ValorLiquidoAtual(const DadosValorLiquido& d, double hoje);

// The sub-forms of the detail (cost row, payment instruction, instalments, occurrence and
// attachment dialogs), made and released with it.
class TF_Titulo_Pagar_Detalhe_Custo;
class TF_Titulo_Pagar_Detalhe_Modalidade;
class TF_GerarParcelasContasPagar;
class TF_Titulo_Pagar_Detalhe_Ocorrencia;
class TF_Titulo_Pagar_Detalhe_Anexos;

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe(QWidget* parent = nullptr,
                                     const QString& name = "F_Titulo_Pagar_Detalhe");
    ~TF_Titulo_Pagar_Detalhe() override;

    // The list whose query the detail edits (set by the list at its creation).
    TF_Titulo_Pagar* Lista = nullptr;

    // ---- tool bar (besides the base's)
    QWidget* ToolButton1;       // divider (the base bar's)
    ui::ToolButton* b_parcela;  // "G&erar Parcelas"

    // ---- header
    ui::Panel* Panel1;
    ui::DBRadioGroup* RG_Origem;
    ui::DBText* DBText1;  // key
    ui::DBEdit* DBEdit20;
    ui::ToolButton* b_Empresa;
    ui::DBText* DBText2;  // company name
    ui::DBEdit* DBEdit13;
    ui::ToolButton* B_Local;
    ui::DBText* DBText3;  // local company name
    ui::DBEdit* DBEdit15;
    ui::ToolButton* B_Especie;
    ui::DBText* DBText4;  // species description
    ui::DBEdit* DBEdit1;
    ui::DBEdit* DBEdit2;
    ui::ToolButton* b_Fornecedor;
    ui::DBText* DBText5;  // supplier name
    ui::DBEdit* DBEdit18;
    ui::ToolButton* B_Contrato;
    ui::DBEdit* dbdtDocumento;
    ui::ToolButton* b_Matricula;
    ui::Label* Label32;

    // ---- pages
    ui::PageControl* PageControl1;
    ui::TabSheet* TabSheet1;  // "Documento"
    ui::TabSheet* TabSheet2;  // "Distribuição Financeira"
    ui::TabSheet* tbFavorecido;
    ui::TabSheet* TabSheet4;  // "Modalidade Pagamento"
    ui::TabSheet* TabSheet3;  // "Histórico Pagamento"
    ui::TabSheet* TabSheet5;  // "Ocorrências"
    ui::TabSheet* tabAnexos;
    ui::TabSheet* TabSheet6;  // "Nota Entrada" / "Compensação"
    ui::TabSheet* TabSheet7;  // "Histórico Cancelamento PagFor"
    ui::TabSheet* tbs_Conversao;
    ui::TabSheet* tabTitulosAdiantamento;
    ui::TabSheet* tbHistoricoCancelamentoBaixa;

    // ---- "Documento"
    ui::Label* Label6;  // emission
    ui::DBDateEdit* DBDateEdit1;
    ui::DBDateEdit* DBDateEdit2;
    ui::DBDateEdit* DBDateEdit3;
    ui::DBEdit* DBEdit4;
    ui::ToolButton* b_indice;
    ui::DBText* DBText6;  // currency description
    ui::DBNumberEdit* DBEdit7;
    ui::DBNumberEdit* dbMultaPerc;
    ui::DBNumberEdit* DBEdit8;
    ui::DBNumberEdit* dbMoraPerc;
    ui::DBNumberEdit* DBEdit9;
    ui::DBNumberEdit* DBEdit12;
    ui::DBNumberEdit* dbEdtTaxaBoleto;
    ui::DBNumberEdit* AdrockDBCalcEdit4;
    ui::DBComboBox* DBComboBox1;
    ui::DBDateEdit* DBDateEdit4;
    ui::DBNumberEdit* DBEdit16;
    ui::DBEdit* DBEdit10;
    ui::ToolButton* b_Banco;
    ui::DBEdit* DBEdit11;
    ui::DBNumberEdit* DBEdit14;
    ui::DBText* DBText7;  // net value
    ui::Label* Label45;
    ui::DBText* DBText28;
    ui::Panel* pnlFechamentoCambio;
    ui::DBDateEdit* DBDateEdit5;
    ui::DBNumberEdit* DBEdit30;
    ui::Panel* pnlUsuarios;
    ui::PageControl* pgcObservacao;
    ui::TabSheet* tsObservacao;
    ui::TabSheet* tsObservacaoPagEletronico;
    ui::DBMemo* edmObservacao;
    ui::DBMemo* edmObservacaoPagEletronico;

    // ---- "Distribuição Financeira"
    ui::DataGrid* DBGrid2;
    ui::ToolButton* b_adiciona;
    ui::ToolButton* b_modifica;
    ui::ToolButton* b_exclui;
    ui::Panel* Panel12;

    // ---- "Favorecido"
    ui::DBEdit* DBEdit40;  // payee code
    ui::Label* lblCNPJ;
    ui::DBEdit* DBEdit41;  // CGC_FAVORECIDO

    // ---- "Modalidade Pagamento": the payment instructions and the buttons that open the
    // instruction editor
    ui::DBNumberEdit* DBEdit42;  // VALOR_CARTEIRA
    ui::DataGrid* DBGrid3;
    ui::ToolButton* SpeedButton1;
    ui::ToolButton* SpeedButton2;
    ui::ToolButton* SpeedButton3;

    // ---- "Histórico Pagamento"
    ui::DataGrid* DBGrid1;
    ui::ToolButton* b_imprimir;
    ui::Panel* pLegenda;
    ui::Panel* pMoedaNacional;
    ui::Panel* pCotacao;
    ui::Panel* pMoedaEstrangeira;
    ui::Label* lbMoedaNacional;
    ui::Label* lbMoedaEstrangeira;
    ui::Label* LbNacional;
    ui::Label* LbEstrangeira1;
    ui::Label* LbEstrangeira2;

    // ---- "Ocorrências", "Anexos"
    ui::DataGrid* DBGrid4;
    ui::ToolButton* b_add_ocorrencia;
    ui::ToolButton* b_del_ocorrencia;
    ui::DataGrid* cxGridAnexos;

    // ---- queries (alias "Data_Base")
    db::Query* Q_Baixa;
    db::DataSource* DS_Baixa;
    db::Query* Q_Cotacao;
    db::Query* Q_ValorAtualizado;
    db::Query* Q_Custo_Titulo_Pagar;
    db::DataSource* DS_Custo_Titulo_Pagar;
    db::UpdateSql* Upd_Custo_Titulo_Pagar;
    db::Query* Q_Titulo_Modalidade;
    db::DataSource* DS_Titulo_Modalidade;
    db::Query* Q_Total_Modalidade;
    db::Query* Q_Total;
    db::Query* Q_Aux;
    db::Query* Q_Conversao;

    // The payee's CPF and CNPJ checks (read by the instruction editor's rules).
    text::CheckCpf* CheckCPF1;
    text::CheckCgc* CheckCGC1;

    // ---- public fields
    bool AtivaOuDesativa = true;
    bool AdiantamentoFornecedorDetalhe = false;
    int gerou_parcela = 0;
    int plano_contas_unificado = 0;
    bool altera_distribuicao = false;
    std::string numero;
    bool v_nota_entrada_fechado = false;

    // The sub-forms (made at creation, freed at destruction). The payment-instruction editor,
    // the heaviest screen of the detail, is built the first time it is needed (EditorModalidade):
    // nullptr until then.
    TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo = nullptr;
    TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade = nullptr;
    TF_GerarParcelasContasPagar* F_GerarParcelasContasPagar = nullptr;
    TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;
    TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos = nullptr;

    // The payment-instruction editor, built and bound to this detail's instruction rows the
    // first time it is asked for.
    TF_Titulo_Pagar_Detalhe_Modalidade& EditorModalidade();

    // ---- handlers
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, ui::CloseAction& Action) override;
    void FormDestroy(QObject* Sender);
    void B_GravaClick(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    void b_parcelaClick(QObject* Sender);
    void PageControl1Change(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void DBGrid3DblClick(QObject* Sender);

    // ---- operations other screens call
    void AtivaDesativaControle();
    // Re-reads the updated value; while the row is edited writes the updated and net values.
    void Calcula_Valor_Liquido();
    // Posts the query, applies and commits its cached updates and puts it back in edit (no
    // transaction of its own); on failure the query is back in edit and the failure raised.
    void Gravar(db::Query& Query);
    void GeraCustoTituloPagar();
    // Whether the cost distribution the species makes compulsory matches the value; false
    // after its message (the row is then put in edit).
    bool Verifica_Rateio();
    void desabilita_origem_avulso();
    void habilita_origem_previsao();

    // ---- computations
    double ValorLiquidoAtual();
    // Paid outside payment instructions: the payment history filtered to ordinary payments
    // without an instruction (reversals subtracted). Leaves Q_Baixa on the filtered text.
    double ValorBaixadoSemModalidade();
    // Brings the cached row up to date from the database without writing the payable.
    void RecarregaTituloAposOcorrencia();
    std::string CifraMoeda(const db::Value& Codigo);
    double CotacaoIndiceHoje(const db::Value& Codigo);
    void AjustaFechamentoCambio();
    void AjustaDataEmissao();
    void MostraPaineisMoeda(bool Estrangeira);

    // ---- payment instructions ("Modalidade Pagamento", TituloPagarDetalheModalidade.cpp)
    db::UpdateSql* Upd_Titulo_Modalidade = nullptr;
    ui::PopupMenu* PopupMenu3 = nullptr;
    void SpeedButton1Click(QObject* Sender);
    // The rules of the instruction query: after every open, the defaults of a new row and the
    // save checks before every post.
    void Q_Titulo_ModalidadeAfterOpen(db::Query& DataSet);
    void Q_Titulo_ModalidadeAfterInsert(db::Query& DataSet);
    void Q_Titulo_ModalidadeBeforePost(db::Query& DataSet);
    // Closes and reopens the instruction and total queries for the payable.
    void ReabreModalidades();

private:
    void criaConsultasModalidade();
    void criaLayoutModalidade();
    std::unique_ptr<db::UpdateSql> m_updModalidade;
    double m_proximaModalidade = 0;

private:
    void criaLayout();
    void criaConsultas();
    void ligaControles();
    // The show sequence, one step at a time.
    void passoExibicao(int passo);
    void reabreBaixa();
    db::Query& linha() const;
    bool editando() const;
    bool inserindo() const;
    // The origin's items (7 or 8, "Acadêmico" when the academic switch is on).
    bool academico() const { return m_academico; }

    std::string sql_baixa;
    bool m_academico = false;
    std::unique_ptr<db::Query> m_baixa, m_cotacao, m_valorAtualizado, m_custo, m_modalidade,
        m_totalModalidade, m_total, m_aux, m_conversao;
    std::unique_ptr<db::UpdateSql> m_updCusto;
    std::unique_ptr<db::DataSource> m_dsBaixa, m_dsCusto, m_dsModalidade;
    std::unique_ptr<text::CheckCpf> m_cpf;
    std::unique_ptr<text::CheckCgc> m_cgc;
    ui::FormPtr<TF_Titulo_Pagar_Detalhe_Custo> m_custoForm;
    // Binds the editor, where it is built, to the payable row and its instruction rows.
    void ligaEditorModalidade();
    ui::FormPtr<TF_Titulo_Pagar_Detalhe_Modalidade> m_modalidadeForm;
    ui::FormPtr<TF_GerarParcelasContasPagar> m_parcelasForm;
    ui::FormPtr<TF_Titulo_Pagar_Detalhe_Ocorrencia> m_ocorrenciaForm;
    ui::FormPtr<TF_Titulo_Pagar_Detalhe_Anexos> m_anexosForm;

    // ---- control states, header fields and amounts (TituloPagarDetalheEstados.cpp,
    // TituloPagarDetalheCabecalho.cpp, TituloPagarDetalheValores.cpp)
public:
    ui::Label* Label40 = nullptr;         // "Contrato"
    ui::Label* lblDocumento = nullptr;    // "Documento"
    ui::DBEdit* edtFavorecido = nullptr;  // the payee code (DBEdit40)
    ui::ToolButton* btnFavorecido = nullptr;
    ui::Edit* Edit2 = nullptr;               // apportionment table id
    ui::ToolButton* SpeedButton4 = nullptr;  // its search
    ui::ToolButton* SpeedButton5 = nullptr;  // "the table's distribution"
    ui::Label* Label44 = nullptr;            // its description
    ui::DataGrid* DBGrid5 = nullptr;         // the entry notes
    db::Query* Q_NotaEntrada = nullptr;
    db::DataSource* DS_NotaEntrada = nullptr;
    // The origin item when the radio last took the focus.
    int oldOrigem = 0;

    // The lookups' buttons, the exit checks and the origin radio.
    void b_EmpresaClick(QObject* Sender);
    void B_LocalClick(QObject* Sender);
    void B_EspecieClick(QObject* Sender);
    void b_FornecedorClick(QObject* Sender);
    void B_ContratoClick(QObject* Sender);
    void b_MatriculaClick(QObject* Sender);
    void b_indiceClick(QObject* Sender);
    void b_BancoClick(QObject* Sender);
    void btnFavorecidoClick(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton5Click(QObject* Sender);
    void DBEdit20Exit(QObject* Sender);
    void DBEdit15Exit(QObject* Sender);
    void DBEdit2Exit(QObject* Sender);
    void DBEdit13Exit(QObject* Sender);
    void DBEdit18Exit(QObject* Sender);
    void DBEdit10Exit(QObject* Sender);
    void DBEdit1Exit(QObject* Sender);
    void edtFavorecidoExit(QObject* Sender);
    void Edit2Exit(QObject* Sender);
    void RG_OrigemEnter(QObject* Sender);
    void RG_OrigemExit(QObject* Sender);
    void RG_OrigemChange(QObject* Sender);
    void RG_OrigemClick(QObject* Sender);
    // The amounts, currency and due dates of "Documento".
    void DBEdit4Exit(QObject* Sender);
    void DBEdit7Exit(QObject* Sender);
    void dbMultaPercExit(QObject* Sender);
    void DBEdit8Exit(QObject* Sender);
    void dbMoraPercExit(QObject* Sender);
    void DBEdit12Exit(QObject* Sender);
    void DBEdit9Exit(QObject* Sender);
    void AdrockDBCalcEdit4Exit(QObject* Sender);
    void DBComboBox1Exit(QObject* Sender);
    void DBEdit16Exit(QObject* Sender);
    void dbEdtTaxaBoletoExit(QObject* Sender);
    void DBDateEdit2Exit(QObject* Sender);
    void DBDateEdit3Exit(QObject* Sender);
    void DBDateEdit4Exit(QObject* Sender);
    // Raises "Empresa não permitida!" (focus on quem) when the company is not permitted.
    void ValidaEmpresaPermitida(const db::Value& Codigo, QWidget* quem);
    // The collection place of an entry-invoice payable from the user's parameter.
    void DefineLocalCobranca();

    // The origin radio of the header (made by the layout).
    ui::DBRadioGroup* criaRadioOrigem(QWidget* pai);

private:
    // Asks before an origin without entry invoices drops the payable's notes (false: No).
    bool confirmaOrigem(int item);
    void criaLayoutCabecalho();
    void criaConsultaNotaEntrada();
    void ligaEventosCabecalho();
    // The show steps of the control states.
    void passoEstado(int passo);
    void regraEmpresa();            // rule R
    void regraNotaEntrada();        // rule N
    void blocoInsercao();           // I
    void blocoAprovacaoPendente();  // E
    void blocoAprovado();           // H
    void blocoLocalCobranca();      // K
    void blocoFolha();              // L
    void blocoLista();              // S
    void blocoTributacao();         // T
    // The radio's item of an origin ("" when none), by the items built at creation.
    int itemOrigem(const char* origem) const;
    void reabreNotaEntrada();
    void recalculaMultaMora();
    void verificaDataDesconto();
    std::unique_ptr<db::Query> m_notaEntrada;
    std::unique_ptr<db::DataSource> m_dsNotaEntrada;

    // ---- cost tab (TituloPagarDetalheCustoAba.cpp) and instalments (GerarParcelasContasPagar.cpp)
public:
    // The totals of the payable's stored cost rows (no row when it has none).
    db::Query* Q_Total_Custo = nullptr;
    db::DataSource* DS_Total_Custo = nullptr;
    ui::Label* lblValorTitulo = nullptr;  // "Valor Título"
    ui::Label* lblDistribuido = nullptr;  // "Distribuído"
    ui::Label* lblADistribuir = nullptr;  // "A Distribuir"
    void b_adicionaClick(QObject* Sender);
    void b_modificaClick(QObject* Sender);
    void b_excluiClick(QObject* Sender);
    // Kind 0 add, 1 alter, 2 delete: the user may change the distribution (and that of an
    // approved or visaed payable); otherwise its message and a silent abort.
    void VerificaPermissaoDistribuicao(int Tipo);
    // Reopens Q_Total_Custo for the payable and shows its totals.
    void ReabreTotalCusto();
    void Q_Custo_Titulo_PagarAfterInsert(db::Query& DataSet);
    void Q_Custo_Titulo_PagarBeforePost(db::Query& DataSet);
    void Q_Custo_Titulo_PagarBeforeDelete(db::Query& DataSet);

private:
    void criaAbaCusto();
    void ligaSubformulariosCusto();
    void mostraTotaisCusto();
    // Runs the entry invoice's cost rows once the payable being saved is written.
    void geraCustoPendente();
    std::unique_ptr<db::Query> m_totalCusto;
    std::unique_ptr<db::DataSource> m_dsTotalCusto;
    bool m_gerandoCusto = false;
    bool m_custoPendente = false;
    bool m_rodandoPendente = false;

    // ---- history tabs, occurrences, attachments and the entry notes' dialogs
    // (TituloPagarDetalheHistorico.cpp, TituloPagarOcorrencia.cpp, TituloPagarAnexos.cpp,
    // TituloPagarVencimentosNota.cpp)
public:
    db::Query* Q_HistoricoOcorrencia = nullptr;
    db::DataSource* DS_HistoricoOcorrencia = nullptr;
    db::UpdateSql* Upd_HistoricoOcorrencia = nullptr;
    ui::PopupMenu* PopupMenu4 = nullptr;
    db::Query* Q_TituloPagarAnexos = nullptr;
    db::DataSource* DS_TituloPagarAnexos = nullptr;
    db::UpdateSql* UPD_TituloPagarAnexos = nullptr;
    ui::ToolButton* B_AdicionaAnexos = nullptr;
    ui::ToolButton* B_ModificaAnexos = nullptr;
    ui::ToolButton* B_ExcluiAnexos = nullptr;
    ui::PopupMenu* PopupMenu7 = nullptr;
    ui::ToolButton* SpeedButton6 = nullptr;         // "&Vencimentos" of the entry notes
    ui::ToolButton* B_AnexosNotaEntrada = nullptr;  // " &Anexos" of the entry notes
    db::Query* Q_ConfigZempo = nullptr;
    db::Query* Q_Resumo = nullptr;
    db::DataSource* DS_Resumo = nullptr;
    db::Query* Q_TipoBaixa = nullptr;
    db::Query* Q_TitulosAdiantamento = nullptr;
    db::Query* Q_ConversaoOrigem = nullptr;
    db::Query* Q_ConversaoDestino = nullptr;
    db::Query* Q_HistoricoCancelamentoPagFor = nullptr;
    db::Query* Q_HistoricoCancelamento = nullptr;
    ui::DataGrid* DBGrid6 = nullptr;
    ui::DataGrid* DBGrid7 = nullptr;
    ui::DataGrid* dbg_Origem = nullptr;
    ui::DataGrid* dbg_Destino = nullptr;
    ui::DataGrid* DBGrid8 = nullptr;  // cancelled settlements
    ui::Label* lbTotalPago = nullptr;
    // The entry-note tab: the notes' group, and for an advance its compensation totals and the
    // payables it paid ("Tipo Baixa").
    ui::GroupBox* gbNotaEntrada = nullptr;
    ui::Panel* p_Total = nullptr;
    ui::GroupBox* gbTipoBaixa = nullptr;
    ui::DataGrid* cxGridTipoBaixa = nullptr;  // over Q_TipoBaixa, a footer sum of "Valor Pago"
    db::DataSource* DS_Total = nullptr;
    // At every show: the tab as the origin wants it ("Compensação" with the totals for an
    // advance, "Nota Entrada" alone otherwise).
    void LayoutNotaEntrada(bool Adiantamento);
    void Q_TotalAfterOpen(db::Query& DataSet);
    // The summary block's value texts, line by line (1 to 6) and panel (national, quotation,
    // foreign); nullptr where a line has no value in a panel.
    ui::Label* valorResumo(int linha, int painel) const;
    ui::Panel* pResumo = nullptr;
    int linhaEmAberto = 6;  // the line "Em Aberto" stands on (6, or 4 when moved up)

    void b_add_ocorrenciaClick(QObject* Sender);
    void b_del_ocorrenciaClick(QObject* Sender);
    void DBGrid4CellClick(int coluna, int linha);
    void Q_HistoricoOcorrenciaAfterInsert(db::Query& DataSet);
    void Q_HistoricoOcorrenciaBeforePost(db::Query& DataSet);
    void Q_HistoricoOcorrenciaAfterPost(db::Query& DataSet);
    void Q_HistoricoOcorrenciaBeforeDelete(db::Query& DataSet);

    void B_AdicionaAnexosClick(QObject* Sender);
    void B_ModificaAnexosClick(QObject* Sender);
    void B_ExcluiAnexosClick(QObject* Sender);
    // Opens the current attachment of the tab with the desktop's viewer.
    void AbreAnexoTitulo();
    void B_AnexosNotaEntradaClick(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    void b_imprimirClick(QObject* Sender);
    // The payment-history report (RB_Relatorio) over Q_Baixa, the list's row and Q_Resumo,
    // its summary lines laid out by the screen's summary block.
    std::unique_ptr<print::Report> RB_Relatorio();
    // The company logo into the report's header, once per report.
    void RB_RelatorioBeforePrint(print::Report& Report);
    // The summary captions of the payment history (show step 10).
    void LegendasResumo();

private:
    void criaAbasHistorico();
    void criaConsultasOcorrencia();
    void criaAbaAnexos();
    void ligaSubformulariosHistorico();
    // The show steps of the history tabs (10, 13, 14, 38, 39, 44).
    void passoHistorico(int passo);
    void reabreChave(db::Query& q, const char* parametro);
    void botoesAnexos();
    void mostraResumo();
    std::unique_ptr<db::Query> m_historicoOcorrencia, m_anexos, m_configZempo, m_resumo,
        m_tipoBaixa, m_titulosAdiantamento, m_conversaoOrigem, m_conversaoDestino,
        m_cancelamentoPagFor, m_cancelamento;
    std::unique_ptr<db::UpdateSql> m_updOcorrencia, m_updAnexos;
    std::unique_ptr<db::DataSource> m_dsOcorrencia, m_dsAnexos, m_dsResumo, m_dsTipoBaixa,
        m_dsTitulosAdiantamento, m_dsConversaoOrigem, m_dsConversaoDestino, m_dsCancelamentoPagFor,
        m_dsCancelamento, m_dsTotal;
    ui::Label* m_valoresResumo[6][3] = {};
};

// The title number with the listed signs turned into "." and the accents of the vowels
// dropped; every other character ("ç", "ñ" included) kept.
std::string LimpaNumeroTitulo(const std::string& numero);

// Q_Total of an advance (:CHAVE): per advance value, what was compensated (due-date splits,
// the compensating occurrence, the one entry note, the payables paid with the advance), what
// was refunded, and the balance.
std::string SqlCompensacaoAdiantamento();

}  // namespace zempo
