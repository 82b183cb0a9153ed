#pragma once
// TF_CEP: the postal-code lookup. It asks the postal-code service (contract ISDMCep) for the
// address of a postal code and keeps the ERP's city register ZEMPO_FIN.CIDADE and postal-code
// register ZEMPO_FIN.CEP in step with every address it finds. Consulta looks up one postal code;
// Pesquisa is a modal search by state, city, street and district whose chosen row is then looked
// up as by Consulta.
//
// Every call of the service carries the installation's token and the text of InformacaoSessao.
// The registers are written on the shared connection "Data_Base", inside whatever transaction the
// caller has open there; the writes of one look-up go in together or not at all.
#include <memory>
#include <string>

#include "platform/ui/form.h"

namespace zempo::contracts::ws_cep {
struct CepStruct;
}

namespace zempo::db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace zempo::db

namespace zempo::ui {
class DataGrid;
class Edit;
class Label;
class MenuItem;
class Panel;
class PopupMenu;
class SpinEdit;
class ToolBar;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

// The address found by the last Consulta.
struct TDadosCEP {
    double IDCidade = 0;          // id_cidade of the city in ZEMPO_FIN.CIDADE
    std::string CodigoMunicipio;  // IBGE municipality code
    std::string CEP;              // five digits, "-", three digits
    std::string Endereco;
    std::string UF;
    std::string Municipio;
    std::string Bairro;
};

// A postal code shown with "-" before its sixth character ("14780120" -> "14780-120"); a shorter
// text gets the "-" at its end, an empty one stays empty.
std::string InsereHifenCEP(const std::string& cep);

class TF_CEP : public ui::Form {
    Q_OBJECT
public:
    explicit TF_CEP(QWidget* parent = nullptr, const QString& name = "F_CEP");
    ~TF_CEP() override;

    TDadosCEP Dados;
    // Why the last Consulta gave 9 (a failure of the call, an address the registers cannot
    // hold, a failure of the registers); empty otherwise.
    std::string MotivoFalha;

    // Looks up a postal code given as five digits, "-", three digits: 0 found (Dados holds the
    // address and the registers have it), -1 the service knows no address (Dados empty), 9 any
    // failure of the call or of the registers (Dados keeps what was read before the failure;
    // MotivoFalha says why). An address whose postal code is not eight digits, whose state is
    // not two letters or whose city name is longer than the city register holds is refused
    // (9, Dados empty, nothing written); a street or district longer than the postal-code
    // register holds is cut to its length.
    int Consulta(const std::string& pCEP);
    // The search, modally: Consulta of the chosen row's postal code on "&OK", -2 otherwise.
    int Pesquisa();
    // Empties Dados.
    void Inicializa();
    // Brings the registers up to date with Dados: the city by state and exact name (a new one
    // when missing), then the postal code when it is not registered yet. Raises on failure,
    // having written nothing.
    void SincronizaTabelas();
    // "SR:<server host> CL:<client host> DB:<database> U:<OS user> UC:<session user>", read from
    // the session's context on "Data_Base"; empty when the query gives no row.
    static std::string InformacaoSessao();

    // ---- the search form
    ui::Panel* Panel_ToolBar;
    ui::ToolBar* ToolBar1;
    ui::ToolButton* B_OK;
    ui::ToolButton* B_Cancela;
    ui::ToolButton* B_Localiza;
    ui::Panel* Panel1;  // the filter panel
    ui::Edit* edtUf;
    ui::Edit* edtMunic;
    ui::Edit* edtEnd;
    ui::Edit* edtBairro;
    ui::SpinEdit* spnLimite;
    ui::DataGrid* cxGrid1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Pesquisar1;  // "&Localizar" (F3)
    ui::MenuItem* OK1;         // Enter
    ui::MenuItem* Cancela1;    // Esc
    db::Query* CDS;            // in memory: Cep, Endereco, Bairro, Municipio, Uf
    db::DataSource* DS_CDS;

    // ---- handlers
    void B_LocalizaClick(QObject* Sender);
    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void cxGrid1DBTableView1DblClick(QObject* Sender);
    void OK1Click(QObject* Sender);
    void Pesquisar1Click(QObject* Sender);
    void Cancela1Click(QObject* Sender);

private:
    // Raises when the address cannot go into the registers as it is.
    static void ConfereEndereco(const contracts::ws_cep::CepStruct& e);
    void esvaziaCDS();

    std::unique_ptr<db::Query> m_cds;
    std::unique_ptr<db::UpdateSql> m_updCds;
    std::unique_ptr<db::DataSource> m_dsCds;
};

}  // namespace zempo
