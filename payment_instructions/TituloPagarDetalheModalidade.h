#pragma once
// TF_Titulo_Pagar_Detalhe_Modalidade: the modal editor of one payment instruction of a payable.
// It owns no row: its MainTable is the payable detail's Q_Titulo_Modalidade and its controls
// are bound to the detail's DS_Titulo_Modalidade, both handed in through
// DadosTituloModalidade (the payable detail lives in a library that uses this one). One
// instance is made by the payable detail and reused for every instruction, so the controls keep
// what the last use left until a rule sets them again.
//
// One tab per paying bank, each with its page control of payment-type pages; MostraTabBanco
// shows the paying bank's tab only and MostraTabModalidade the payment type's page, panels and
// defaults, then fills the payee and payer columns from the payable. The per-bank rules of the
// payment types are seams here, called where the screen calls them; the bank-slip field grid
// and the bar-code entry, the code lookups, the PIX keys, the bar-code reader, the supplier
// write-back and the tabs' field rules are in their own files (blocks at the end).
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/base/DetailGrid2.h"
#include "payment_instructions/CodigoBarras.h"
#include "payment_instructions/ModalidadePesquisas.h"

namespace zempo::db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace zempo::db
namespace zempo::serial {
class DataPacket;
class SerialPort;
}  // namespace zempo::serial
namespace zempo::ui {
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class DBNumberEdit;
class DBRadioGroup;
class DBText;
class Edit;
class PageControl;
class Panel;
class RadioGroup;
class TabSheet;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

// What the editor reads of the payable detail (bound again at every show of the detail, when
// the payable's query is known).
struct DadosTituloModalidade {
    db::Query* Titulo = nullptr;             // the payable (the list's Q_TituloPagar)
    db::Query* Titulo_Modalidade = nullptr;  // Q_Titulo_Modalidade, the edited rows
    db::DataSource* DS_Titulo_Modalidade = nullptr;
    db::Query* Total_Modalidade = nullptr;  // Q_Total_Modalidade
};

// One step of a screen table: a control (by object name) or a column of the row, and what is
// done to it. "Unchanged" cells of the tables have no step.
struct PassoTela {
    enum Acao {
        Mostra,
        Esconde,
        Habilita,
        Desabilita,
        Legenda,
        Ativa,
        Editavel,
        SomenteLeitura,
        Valor,
        ValorNovo,
        Limpa
    };
    const char* alvo;
    Acao acao;
    const char* texto = nullptr;  // caption or value
};

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Modalidade(
        QWidget* parent = nullptr, const QString& name = "F_Titulo_Pagar_Detalhe_Modalidade");
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

    // Binds the editor to the payable detail's queries (once, after creation).
    void Liga(const DadosTituloModalidade& dados);
    const DadosTituloModalidade& dados() const { return m_dados; }

    // ---- header and tool bar
    ui::Panel* Panel1;
    ui::DBEdit* DBEdit2;  // CODIGO_BANCO_MODALIDADE
    ui::ToolButton* SpeedButton6;
    ui::ToolButton* SpeedButton7;
    ui::DBText* DBText2;  // BANCO_MODALIDADE
    ui::ToolButton* B_AtualizaCadForn;
    ui::ToolButton* B_Leitor;
    ui::PageControl* PageControl1;

    // ---- the bank tabs
    ui::TabSheet* TabBradesco;
    ui::TabSheet* TabHSBC;
    ui::TabSheet* TabBrasil;
    ui::TabSheet* TabReal;
    ui::TabSheet* TabUnibanco;
    ui::TabSheet* TabCitibank;
    ui::TabSheet* TabItau;
    ui::TabSheet* TabSantander;
    ui::TabSheet* TabBradescoCNAB240;
    ui::TabSheet* TbSSicoob;
    ui::TabSheet* tabSofisa;
    ui::TabSheet* tabBanrisul;
    ui::TabSheet* tabSafra;

    // ---- controls the frame's rules name (the others are found by object name)
    ui::PageControl* PageControl2;  // Bradesco Pagfor pages
    ui::PageControl* PageControl3;  // HSBC pages
    ui::DBNumberEdit* DBEdit1;      // Bradesco Pagfor value
    ui::DBComboBox* DBComboBox1;    // Bradesco Pagfor payment type
    ui::DBEdit* DBEdit19;           // Bradesco Pagfor credit page: payee bank
    ui::TabSheet* TabPix;           // Bradesco CNAB 240 PIX page
    ui::Panel* pnlPagadorItau;
    ui::Panel* pnlObservacao;
    ui::DBRadioGroup* rgpBanrisulCamaraCompensacao;
    ui::DBRadioGroup* ckb_Banrisul_tipo_chave_pix;
    ui::DBEdit* edt_Banrisul_chave_pix;

    // ---- queries of the editor (alias "Data_Base")
    db::Query* Q_ModalidadePagFor;
    db::Query* Q_FinalidadeDocPagto;
    db::Query* Q_CompTipoServicoPagto;
    db::Query* Q_FinalidadeTedPagto;
    db::Query* Q_EmpresaLocal;
    db::DataSource* DS_ModalidadePagFor;
    db::DataSource* DS_FinalidadeDocPagto;
    db::DataSource* DS_CompTipoServicoPagto;
    db::DataSource* DS_FinalidadeTedPagto;

    // ---- fields
    std::string SQL_TipoDocUnb, SQL_FilialCitiBank, SQL_Boleto;
    std::string V_ModalidadePagamento;
    std::string leiaute_pagfor;
    double NovoCodBanco = 0;

    // ---- handlers
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void B_GravaClick(QObject* Sender) override;
    void Grava() override;
    void PageControl1Change(QObject* Sender);
    void DBEdit2Exit(QObject* Sender);
    void DBEdit2KeyDown(QObject* Sender, int& Key);
    void SpeedButton6Click(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void TabBrasilShow(QObject* Sender);
    void TabRealShow(QObject* Sender);
    void TabCreditoCCBBShow(QObject* Sender);

    // ---- the dispatch
    void MostraTabBanco();
    // Focuses a control of the editor by its object name when it can.
    void Foca(const char* nome);

    // ---- called where the screen calls them (the reader, the Banco do Brasil types, the PIX
    // key check, a payee bank's leaving rule)
    void ConfiguraLeitorCodBar();
    void DefineModalidadeBB();
    void ChecaChavePix();
    void SaidaBancoFornecedor(QObject* Edit) {
        if (Edit) m_pesquisas->CodigoExit(Edit);
    }

    // Runs a table of steps on the form's controls and the row's columns.
    void AplicaPassos(const std::vector<PassoTela>& passos);
    // The own visibility flag of a control of the form, by object name (a tab: its tab flag).
    bool Mostrado(const QString& nome) const;
    QWidget* controle(const QString& nome) const;

private:
    void criaLayout();
    void criaConsultas();
    // Connects TabBrasilShow, TabRealShow and TabCreditoCCBBShow to their pages' show.
    void ligaExibicaoAbas();
    void MostraTabModalidade();
    void AbreListasModalidadeBanco();
    void PadroesFavorecidoPagador();
    void PaginasPagfor();
    void PaginasHSBC();
    void TravaFavorecido();
    void PreencheContaFornecedor();
    db::Query& linha() const;
    bool inserindo() const;
    bool editando() const;

    DadosTituloModalidade m_dados;
    std::unique_ptr<db::Query> m_modalidades, m_finalidadeDoc, m_compTipoServico, m_finalidadeTed,
        m_empresaLocal;
    std::unique_ptr<db::DataSource> m_dsModalidades, m_dsFinalidadeDoc, m_dsCompTipoServico,
        m_dsFinalidadeTed;
    std::vector<ui::RadioGroup*> m_layoutsRedefinidos;

    // ---- payment-type selectors of every bank tab (ModalidadeSeletores.cpp) and the rules of
    // the banks whose payment types come from the database list (ModalidadeRegrasBancos.cpp)
public:
    // Run by the selectors when the user picks an entry, never from code.
    void DBComboBox1Change(QObject* Sender);
    void DBComboBox2Change(QObject* Sender);
    void dbFormaLancamentoChange(QObject* Sender);
    void dbFormaLancamentoRealChange(QObject* Sender);
    void dbFormaLancamentoUnbChange(QObject* Sender);
    void dbFormaLancamentoCtbChange(QObject* Sender);
    void dbFormaLancamentoItauChange(QObject* Sender);
    void dbFormaLancamentoSantanderChange(QObject* Sender);
    void DBCBFormaLancamentoBradescoChange(QObject* Sender);
    void cmbBanrisulModalidadeChange(QObject* Sender);
    void cmbSafraModalidadeChange(QObject* Sender);
    void cmbSofisaModalidadeChange(QObject* Sender);
    void DBLkC_ModalidadeSicoobChange(QObject* Sender);
    void DBComboBox1KeyDown(QObject* Sender, int& Key);
    void DBComboBox1KeyPress(QObject* Sender, QChar& Key);
    void DBComboBox2KeyDown(QObject* Sender, int& Key);
    void DBComboBox2KeyPress(QObject* Sender, QChar& Key);
    // Built with the PIX keys and the field rules (ModalidadePix.cpp, ModalidadeCampos.cpp).
    void ckb_Banrisul_tipo_chave_pixClick(QObject* Sender);
    void AdrockRadioGroup2Click(QObject* Sender);

private:
    void criaSeletores();
    void criaControlesBancosLista();
    // The rules of banks 41, 422, 637 and 756 in the dispatch; false for any other bank.
    bool MostraTabModalidadeLista();
    void MostraTabModalidadeBanrisul();
    void AjustaCamposModalidadeBanrisul();
    void MostraTabModalidadeSafra();
    void AjustaCamposModalidadeSafra();
    void MostraTabModalidadeSofisa();
    void AjustaCamposModalidadeSofisa();
    void MostraTabModalidadeSicoob();
    void AjustaCamposModalidadeSicoob();
    void escolheEntrada(const char* seletor, QObject* Sender);
    void escolheModalidadeLista(QObject* Sender);
    void atualizaBancoSantander();
    void chavePixFornecedor();
    // The HSBC caption the row held when the list was opened (its blank entry restores it).
    std::string m_legendaAntesHSBC;

    // ---- payment-type pages of the banks with fixed sub-tabs (ModalidadeSubAbas.*)
public:
    // Shows the name of the Citibank branch in CODIGO_FILIAL (the lookups).
    void dbeFilialCitiBankExit(QObject* Sender) { m_pesquisas->dbeFilialCitiBankExit(Sender); }

    // ---- bank-slip and collection bar codes (ModalidadeCodigoBarras*.cpp): the slip pages'
    // code edits, layout radios, bar-code types and field grids, and the bills-and-taxes pages'
    // code, typed-line blocks, due date and value
public:
    // The field grid of the slip pages (cached; its update object writes nothing).
    db::Query* Q_Grid = nullptr;
    db::DataSource* DS_Grid = nullptr;
    // Cuts the text of the paying bank's code edit into the row by the layout of the row's
    // bar-code type and of the page's layout radio, then rebuilds the field grid.
    void SetarCodBarraBoleto();
    // Rebuilds the field grid from the row's columns named by the layout.
    void MontaGridCamposBoleto();
    // Copies the grid's values into the row: every grid row, or only the current one.
    void SetaValorCampoBoleto(bool todosCampos = false);
    // The bar-code type marked as the bank's default; 0 when it has none.
    double TipoCodBarPadraoBanco(double banco);
    // Slip code edits: exit checks, Enter (checks, then the cut), the layout radios and the
    // clear buttons, each member told apart by its object name.
    void CodBarBoletoExit(QObject* Sender);
    void CodBarBoletoKeyDown(QObject* Sender, int& Key);
    void LayoutCodBarBoletoClick(QObject* Sender);
    void LimpaCodBarBoletoClick(QObject* Sender);
    // Bar-code type edits: the search button, the check on leaving, F3.
    void TipoCodBarClick(QObject* Sender);
    void TipoCodBarExit(QObject* Sender);
    void TipoCodBarKeyDown(QObject* Sender, int& Key);
    // Bills and taxes: the decomposition of a collection code (a message and a silent abort
    // when it is too long or its check digit disagrees), its usable due date, the entry mode
    // ("B" bar code, "L" typed line) of the paying bank's page, and the page's handlers.
    TCodBarFEBRABAN DecompoeCodBarArrecadacao(const std::string& codigo);
    bool VencimentoValidoCodBarra(const std::string& codigo);
    void AlternaEntradaCodBarra(const std::string& Modo);
    void CodBarArrecadacaoExit(QObject* Sender);
    void LinhaDigitavelArrecadacaoExit(QObject* Sender);
    void LayoutCodBarArrecadacaoClick(QObject* Sender);
    void LimpaLinhaDigitavelClick(QObject* Sender);

private:
    void criaCodigoBarras();
    double dataEmissaoTitulo() const;
    std::unique_ptr<db::Query> m_grid;
    std::unique_ptr<db::UpdateSql> m_updGrid;
    std::unique_ptr<db::DataSource> m_dsGrid;
    bool m_montandoGrid = false;

    // ---- the bar-code reader (ModalidadeLeitor.cpp), the PIX keys (ModalidadePix.cpp), the
    // code lookups (ModalidadePesquisas.h), the supplier write-back and the field rules
    // (ModalidadeCampos.cpp)
public:
    serial::SerialPort* ComPortLeitor = nullptr;
    serial::DataPacket* ComDataPacketLeitor = nullptr;
    db::Query* Q_ParametroPerifericos = nullptr;
    // The code scanned, trimmed, into the code edit of the row's paying bank.
    void ComDataPacketLeitorPacket(QObject* Sender, const QString& Str);
    void B_LeitorClick(QObject* Sender);
    // The change event of every status light: its label says whether the reader is on.
    void ComLedChange(QObject* Sender, bool Ligado);

    // The four PIX key editors: key type, key and their checks.
    void TipoChavePixChange(QObject* Sender);
    void ChavePixKeyPress(QObject* Sender, QChar& Key);
    void ChavePixExit(QObject* Sender);
    void cxTipoChaveClick(QObject* Sender);
    void DBM_chave_pixExit(QObject* Sender);

    // The code lookups (ModalidadePesquisas.h), which the editor makes and hands what they
    // need; these members pass on to them.
    PesquisasModalidade* pesquisas() const { return m_pesquisas; }
    void CodigoKeyDown(QObject* Sender, int& Key) { m_pesquisas->CodigoKeyDown(Sender, Key); }
    void PesquisaClick(QObject* Sender) { m_pesquisas->PesquisaClick(Sender); }
    void CodigoExit(QObject* Sender) { m_pesquisas->CodigoExit(Sender); }
    void MostraNomesBancoBoleto() { m_pesquisas->MostraNomesBancoBoleto(); }
    void CadastraBancosClick(QObject* Sender) { m_pesquisas->CadastraBancosClick(Sender); }

    // The supplier write-back and the small field rules of the tabs.
    void B_AtualizaCadFornClick(QObject* Sender);
    void AtualizaContaFornecedor();
    void DBEdit32Exit(QObject* Sender);
    void DBEdit4Exit(QObject* Sender);
    void AdrockDBDateTimeEdit4Exit(QObject* Sender);
    void AdrockRadioGroup2Exit(QObject* Sender);
    void AdrockRadioGroup3Exit(QObject* Sender);
    void AdrockDBRadioGroup6Exit(QObject* Sender);
    void DBEdit5Exit(QObject* Sender);
    void cxDBRadioGroup10Exit(QObject* Sender);
    void CkBPgtoFGTSSicoobPropertiesChange(QObject* Sender);
    void rgpBanrisulCamaraCompensacaoClick(QObject* Sender);
    void LimpaCodigoClick(QObject* Sender);

private:
    void criaLeitor();
    void criaPix();
    void criaPesquisas();
    void criaCampos();
    PesquisasModalidade* m_pesquisas = nullptr;
    std::unique_ptr<db::Query> m_parametroPerifericos;
};

}  // namespace zempo
