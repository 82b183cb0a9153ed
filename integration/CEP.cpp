/*
 * Looks up addresses at the postal-code service and records them in the city and postal-code
 * registers. Consulta is the core: it asks for one code, checks the first address returned, copies
 * it into Dados and lets SincronizaTabelas write from there. Pesquisa runs the form modally, where
 * B_LocalizaClick fills the in-memory dataset CDS behind the grid, and then hands the current
 * row's code to Consulta. Consulta reports failures by return code and MotivoFalha, whereas the
 * search handler lets exceptions pass to its caller.
 */
#include "integration/CEP.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "contracts/WS_CEP.h"
#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/Global_Form5.h"
#include "integration/Textos.h"
#include "platform/db/datasource.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/db/updatesql.h"
#include "platform/text/utf8.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace ws = contracts::ws_cep;

namespace {

// The session behind "Data_Base" is the one the rest of the program uses, so the register writes
// join a transaction that is already open on it.
db::Session& sessaoCompartilhada() {
    return DatabaseByName("Data_Base").session();
}

// The sizes, in characters, of the register columns an address fills: ZEMPO_FIN.CEP logradouro
// and bairro, ZEMPO_FIN.CIDADE descricao.
constexpr size_t kTamanhoLogradouro = 100;
constexpr size_t kTamanhoBairro = 100;
constexpr size_t kTamanhoMunicipio = 60;

}  // namespace

std::string InsereHifenCEP(const std::string& cep) {
    if (cep.empty()) return cep;
    // Limited to the length because substr throws for a start beyond the end, while a start
    // exactly at the end gives an empty text. So "147" becomes "147-".
    const size_t at = cep.size() < 5 ? cep.size() : 5;
    return cep.substr(0, at) + "-" + cep.substr(at);
}

// ---- the form

TF_CEP::TF_CEP(QWidget* parent, const QString& name) : ui::Form(parent, name) {
    setCaption("Pesquisa CEP");
    setBorderStyle(ui::BorderStyle::Single);
    setBorderIcons(true, false, false);
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(822, 476);

    const ToolBarFrame frame = buildToolBarFrame(*this, false);
    Panel_ToolBar = frame.panel;
    ToolBar1 = frame.bar;
    B_OK = ToolBar1->addButton("B_OK", "&OK");
    B_Cancela = ToolBar1->addButton("B_Cancela", "&Cancela");
    B_Localiza = ToolBar1->addButton("B_Localiza", "&Localizar");
    B_OK->onClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->onClick = [this](QObject* s) { B_CancelaClick(s); };
    B_Localiza->onClick = [this](QObject* s) { B_LocalizaClick(s); };

    Panel1 = new ui::Panel(this, "Panel1");
    Panel1->setBevelOuter(ui::BevelStyle::None);
    Panel1->resize(width(), 56);
    Panel1->setAlign(ui::Align::Top);
    // Makes one filter field with its label above it and ties the two together, so that the label
    // can pass the focus to the field. The typed text is turned to upper case.
    auto filtro = [this](const char* nome, const char* rotulo, int x, int largura) {
        auto* l = new ui::Label(Panel1, {}, QString::fromUtf8(rotulo));
        l->move(x, 6);
        auto* e = new ui::Edit(Panel1, nome);
        e->setCharCase(ui::CharCase::Upper);
        e->setGeometry(x, 24, largura, 23);
        l->setFocusControl(e);
        return e;
    };
    // Each field starts 8 pixels after the end of the one before: 8 + 40 + 8 = 56, 56 + 200 + 8 =
    // 264, and so on to 680 for the limit.
    edtUf = filtro("edtUf", "UF", 8, 40);
    edtMunic = filtro("edtMunic", "Município", 56, 200);
    edtEnd = filtro("edtEnd", "Endereço", 264, 250);
    edtBairro = filtro("edtBairro", "Bairro", 522, 150);
    auto* limite = new ui::Label(Panel1, {}, QString::fromUtf8("Limitar ao máximo"));
    limite->move(680, 6);
    spnLimite = new ui::SpinEdit(Panel1, "spnLimite");
    spnLimite->setRange(0, 0);
    spnLimite->setValue(30);
    spnLimite->setGeometry(680, 24, 60, 23);
    auto* resultados = new ui::Label(Panel1, {}, "Resultados");
    resultados->move(746, 28);

    m_updCds = std::make_unique<db::UpdateSql>("Upd_CDS");
    // Only an SQL comment: the rows that B_LocalizaClick appends are for display and belong to no
    // table.
    m_updCds->insertSql().add("/* linhas apenas em memória */");
    m_cds = std::make_unique<db::Query>(nullptr, "CDS");
    CDS = m_cds.get();
    setDatabaseName(*CDS, "Data_Base");
    // The query gives CDS its columns and widths but no row, as 1 = 0 is never true. Nine
    // characters hold a code with its hyphen, such as "14780-120".
    CDS->sql().add(
        "SELECT RPAD(' ', 9) Cep, RPAD(' ', 100) Endereco, RPAD(' ', 100) Bairro, "
        "RPAD(' ', 100) Municipio, RPAD(' ', 2) Uf FROM dual WHERE 1 = 0");
    // Posted rows stay in the dataset's cache. Nothing in this form applies them to the database.
    CDS->setCachedUpdates(true);
    CDS->setUpdateObject(m_updCds.get());
    m_dsCds = std::make_unique<db::DataSource>(CDS, "DS_CDS");
    DS_CDS = m_dsCds.get();

    cxGrid1 = new ui::DataGrid(this, "cxGrid1", ui::Kind::LibGrid);
    cxGrid1->setDataSource(DS_CDS);
    cxGrid1->setReadOnly(true);
    cxGrid1->setRowSelect(true);
    cxGrid1->setAlign(ui::Align::Client);
    cxGrid1->addColumn("Cep", "CEP", 80);
    cxGrid1->addColumn("Endereco", "Endereco", 300);
    cxGrid1->addColumn("Bairro", "Bairro", 170);
    cxGrid1->addColumn("Municipio", "Municipio", 170);
    cxGrid1->addColumn("Uf", "UF", 40);
    cxGrid1->onDblClick = [this](QObject* s) { cxGrid1DBTableView1DblClick(s); };

    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Pesquisar1 = PopupMenu1->addItem("Pesquisar1", "&Localizar", ui::textToShortCut("F3"),
                                     [this](QObject* s) { Pesquisar1Click(s); });
    OK1 = PopupMenu1->addItem("OK1", "OK", ui::textToShortCut("Enter"),
                              [this](QObject* s) { OK1Click(s); });
    Cancela1 = PopupMenu1->addItem("Cancela1", "Cancela", ui::textToShortCut("Esc"),
                                   [this](QObject* s) { Cancela1Click(s); });
    cxGrid1->setPopupMenu(PopupMenu1);
}

// The dataset and data source are members, destroyed as soon as this body ends, while the child
// widgets go later with the base class.
TF_CEP::~TF_CEP() {
    // The grid (a child widget, deleted after this) lets go of the data source first.
    cxGrid1->setDataSource(nullptr);
}

// ---- look-up

void TF_CEP::Inicializa() {
    Dados = TDadosCEP{};
    // Cleared together with Dados, so that a result of 0 or -1 does not carry the reason of an
    // earlier failure.
    MotivoFalha.clear();
}

// Runs before Consulta copies anything, so a refused address leaves Dados as empty as Inicializa
// made it.
void TF_CEP::ConfereEndereco(const contracts::ws_cep::CepStruct& e) {
    // The postal code is eight digits and the state two letters: anything else is no address
    // the registers can hold, and nothing of it is taken.
    const bool cepValido = e.cep.size() == 8 && std::all_of(e.cep.begin(), e.cep.end(), [](char c) {
                               // Compared as a range because isdigit is undefined for a negative
                               // char, which a byte of a non-ASCII character can be.
                               return c >= '0' && c <= '9';
                           });
    if (!cepValido)
        throw std::runtime_error("O serviço de CEP devolveu um CEP inválido: \"" +
                                 text::quote(e.cep) + "\"");
    const auto letra = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (e.uf.size() != 2 || !letra(e.uf[0]) || !letra(e.uf[1]))
        throw std::runtime_error("O serviço de CEP devolveu uma UF inválida: \"" +
                                 text::quote(e.uf) + "\"");
    // A city is found by its exact name: a cut name would be another city.
    if (text::codePoints(e.nome_munic) > kTamanhoMunicipio)
        throw std::runtime_error("O serviço de CEP devolveu um município com mais de " +
                                 std::to_string(kTamanhoMunicipio) + " caracteres: \"" +
                                 text::quote(e.nome_munic) + "\"");
}

// The whole body is inside the try, so the caller learns of a failure from the code 9 and not from
// an exception.
int TF_CEP::Consulta(const std::string& pCEP) {
    try {
        Inicializa();
        std::string cep = pCEP;
        // Takes out the sixth character whatever it is, so the text must have its hyphen there:
        // "14780-120" becomes "14780120". The codes in the grid meet this, having gone through
        // InsereHifenCEP. Texts of five characters or fewer go to the service unchanged.
        if (cep.size() >= 6) cep.erase(5, 1);
        const std::unique_ptr<ws::ISDMCep> servico = ws::GetISDMCep();
        const ws::CepStructArray enderecos =
            servico->ConsultaCep(ws::TokenServicoCep(), cep, InformacaoSessao());
        // No address is an answer and not a failure, hence its own code. When there are several,
        // only the first is used.
        if (enderecos.empty()) return -1;
        const ws::CepStruct& e = enderecos.front();
        ConfereEndereco(e);
        Dados.CodigoMunicipio = e.cod_munic;
        // Stored with the hyphen, because this same text is the key that SincronizaTabelas
        // searches for and inserts in ZEMPO_FIN.CEP.
        Dados.CEP = InsereHifenCEP(e.cep);
        // Longer than the register's columns: cut, as the search grid shows them.
        Dados.Endereco = text::cut(e.endereco, kTamanhoLogradouro);
        Dados.UF = e.uf;
        Dados.Municipio = e.nome_munic;
        Dados.Bairro = text::cut(e.bairro, kTamanhoBairro);
        // Comes last because it works from Dados alone. If it fails, the address stays in Dados
        // although the registers do not have it.
        SincronizaTabelas();
        return 0;
    } catch (const std::exception& x) {
        MotivoFalha = x.what();
        return 9;
    } catch (...) {
        MotivoFalha = "Falha desconhecida na consulta do CEP.";
        return 9;
    }
}

void TF_CEP::SincronizaTabelas() {
    db::Session& s = sessaoCompartilhada();
    // The writes of one synchronisation go in together: a failure undoes them and leaves the
    // caller's transaction (or, outside one, the database) as it was.
    db::Transaction ponto(s);

    // The state and the exact name together identify the city, so the same name in two states
    // gives two rows.
    const db::Value cidade =
        BuscaValor("ZEMPO_FIN.CIDADE", "id_cidade", "uf", "descricao = :descricao",
                   db::Value(Dados.UF), {{"descricao", db::Value(Dados.Municipio)}});
    if (!cidade.isNull()) {
        Dados.IDCidade = cidade.asFloat();
    } else {
        // The service's municipality code is needed only for a new city. For one already
        // registered, the code in the register is neither compared nor changed.
        const double codigoIbge = db::strToFloat(Dados.CodigoMunicipio);
        const double id = ProximoSequencial("ZEMPO_FIN.SQ_CIDADE");
        // The one sequence number serves as both id_cidade and codigo.
        s.execute(
            "INSERT INTO ZEMPO_FIN.CIDADE (id_cidade, codigo, descricao, uf, "
            "codigo_municipio_ibge) VALUES (:id_cidade, :codigo, :descricao, :uf, "
            ":codigo_municipio_ibge)",
            {{"id_cidade", db::Value(id)},
             {"codigo", db::Value(id)},
             {"descricao", db::Value(Dados.Municipio)},
             {"uf", db::Value(Dados.UF)},
             {"codigo_municipio_ibge", db::Value(codigoIbge)}});
        // Set here because the postal-code row below refers to the city by this id. It stays in
        // Dados even if a later step fails and the inserted city is undone.
        Dados.IDCidade = id;
    }

    // A code already registered keeps its row as it is, even when the service now gives another
    // street, district or city.
    const db::Value existente = BuscaValor("ZEMPO_FIN.CEP", "cep", "cep", "", db::Value(Dados.CEP));
    if (existente.isNull())
        s.execute(
            "INSERT INTO ZEMPO_FIN.CEP (cep, logradouro, codigo_cidade, bairro) "
            "VALUES (:cep, :logradouro, :codigo_cidade, :bairro)",
            {{"cep", db::Value(Dados.CEP)},
             {"logradouro", db::Value(Dados.Endereco)},
             {"codigo_cidade", db::Value(Dados.IDCidade)},
             {"bairro", db::Value(Dados.Bairro)}});
    // Must stay the last step: leaving earlier through an exception undoes a city inserted above
    // along with the rest.
    ponto.commit();
}

std::string TF_CEP::InformacaoSessao() {
    auto st = sessaoCompartilhada().prepare(
        "SELECT 'SR:' || SYS_CONTEXT('USERENV', 'SERVER_HOST') || ' CL:' || "
        "SYS_CONTEXT('USERENV', 'HOST') || ' DB:' || SYS_CONTEXT('USERENV', 'DB_NAME') || "
        "' U:' || SYS_CONTEXT('USERENV', 'OS_USER') || ' UC:' || "
        "SYS_CONTEXT('USERENV', 'SESSION_USER') informacao FROM dual");
    st->execute();
    return st->hasRow() ? st->value(0).asString() : std::string();
}

// ---- the search

int TF_CEP::Pesquisa() {
    // The modal result comes from B_OKClick or B_CancelaClick, which the menu items and the double
    // click also reach.
    if (ui::showModal(*this) != ui::mrOk) return -2;
    std::string cep;
    // CDS is first opened by a search, so it can still be closed here. Without a row the empty
    // text goes to Consulta all the same.
    if (CDS->active() && !CDS->isEmpty()) cep = CDS->fieldByName("Cep").asString();
    return Consulta(cep);
}

// Reopening runs the query again, which returns no rows, so the results of the previous search are
// gone and the columns are ready for new ones.
void TF_CEP::esvaziaCDS() {
    CDS->close();
    CDS->open();
}

void TF_CEP::B_LocalizaClick(QObject*) {
    // The service is asked before the grid is emptied, so a failed call leaves the previous
    // results on view.
    const std::unique_ptr<ws::ISDMCep> servico = ws::GetISDMCep();
    const ws::CepStructArray enderecos = servico->ConsultaEndereco(
        ws::TokenServicoCep(), edtEnd->text().toStdString(), edtBairro->text().toStdString(),
        edtMunic->text().toStdString(), edtUf->text().toStdString(), spnLimite->value(),
        InformacaoSessao());
    esvaziaCDS();
    // Keeps the grid from following each appended row. Both ways out must enable the controls
    // again, or the grid would stay frozen.
    CDS->disableControls();
    try {
        for (const ws::CepStruct& e : enderecos) {
            CDS->append();
            CDS->fieldByName("Cep").setAsString(InsereHifenCEP(e.cep));
            CDS->fieldByName("Endereco").setAsString(e.endereco);
            CDS->fieldByName("Bairro").setAsString(e.bairro);
            CDS->fieldByName("Municipio").setAsString(e.nome_munic);
            CDS->fieldByName("Uf").setAsString(e.uf);
            CDS->post();
        }
    } catch (...) {
        CDS->enableControls();
        throw;
    }
    CDS->enableControls();
    // Appending leaves the last row current. Going back to the first makes it the one Pesquisa
    // takes if the user confirms without choosing another.
    CDS->first();
    cxGrid1->setFocusIfCan();
}

void TF_CEP::B_OKClick(QObject*) {
    setModalResult(ui::mrOk);
}
void TF_CEP::B_CancelaClick(QObject*) {
    setModalResult(ui::mrCancel);
}
void TF_CEP::cxGrid1DBTableView1DblClick(QObject* Sender) {
    B_OKClick(Sender);
}
void TF_CEP::OK1Click(QObject* Sender) {
    B_OKClick(Sender);
}
void TF_CEP::Pesquisar1Click(QObject* Sender) {
    B_LocalizaClick(Sender);
}
void TF_CEP::Cancela1Click(QObject* Sender) {
    B_CancelaClick(Sender);
}

}  // namespace zempo
