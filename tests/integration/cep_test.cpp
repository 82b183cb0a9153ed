// The postal-code lookup (TF_CEP) against a loopback postal-code SOAP service: the look-up and the
// city and postal-code registers, the failures, the session text and the search form.
#include "integration/CEP.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QString>
#include <functional>

#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/menu.h"
#include "platform/ui/widgets.h"
#include "tests/integration/fixture_cadastro.h"

namespace zempo {
namespace {

using contracts::ws_cep::CepStruct;
using test::respostaCep;

// The scripted addresses and faults hold accented text such as "ARAGUAÍNA", so the type names
// UTF-8 explicitly; the tests compare the decoded text byte for byte with UTF-8 literals.
const char* const kXml = "text/xml; charset=utf-8";

// The values stand in the order of CepStruct's members: municipality code, postal code, street,
// state, city, district. The postal code is eight bare digits, as the service sends it; TF_CEP
// shows and stores it with a dash.
CepStruct barretos() {
    return {"3505500", "14780120", "AVENIDA 15", "SP", "BARRETOS", "CENTRO"};
}
// The second address serves two ends: its accents show that text survives the way through SOAP and
// the database, and its place after barretos() in a list shows which row was used.
CepStruct araguaina() {
    return {"1702109", "77804010", "AVENIDA CÔNEGO JOÃO LIMA", "TO", "ARAGUAÍNA", "CENTRO"};
}

// Every test gets a fresh form and a scripted service that already answers with one address. The
// helpers read the two registers straight from the database, so a test compares what was stored
// with what the form holds in Dados.
class CepTest : public test::CadastroTest {
protected:
    // A test that does not call responde() itself therefore gets barretos() for whatever it asks,
    // a look-up by postal code as well as a search.
    CepTest() : cep(ui::make<TF_CEP>()) { responde({barretos()}); }

    // The service answers every call with these addresses.
    void responde(std::vector<CepStruct> enderecos) {
        // The reply is built for the operation named in the request, so one handler serves both
        // ConsultaCep and ConsultaEndereco. The list is captured by value because the handler runs
        // long after the argument of responde() is gone.
        servCep.setHandler([enderecos](const test::RecordedRequest& r) {
            const std::string op = test::parametrosSoap(r.body)["#operacao"];
            return test::ScriptedReply(200, respostaCep(op, enderecos), kXml);
        });
    }
    // Only the most recent request is decoded. The operation's name is under "#operacao" beside
    // the parameters, and callers use at(), so a parameter that was not sent throws and fails the
    // test instead of reading as empty.
    std::map<std::string, std::string> ultimaChamada() {
        return test::parametrosSoap(servCep.lastRequest().body);
    }
    // The id goes into both id_cidade and codigo, as Consulta does for a city it registers itself.
    // The municipality code is 3505500 whatever the name: cidade(7, "COLINA", "SP") reads back as
    // "7|7|COLINA|SP|3505500".
    void cidade(int id, const std::string& nome, const std::string& uf) {
        session->execute(
            "INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf, "
            "codigo_municipio_ibge) VALUES (:id, :id, :nome, :uf, 3505500)",
            {{"id", db::Value(id)}, {"nome", db::Value(nome)}, {"uf", db::Value(uf)}});
    }
    // Each row becomes one string, ordered by key, so a single comparison checks the contents and
    // the number of rows together.
    std::vector<std::string> cidades() {
        return coluna(
            "SELECT id_cidade || '|' || codigo || '|' || descricao || '|' || uf || '|' || "
            "codigo_municipio_ibge FROM zempo_fin.cidade ORDER BY id_cidade");
    }
    std::vector<std::string> ceps() {
        return coluna(
            "SELECT cep || '|' || logradouro || '|' || codigo_cidade || '|' || bairro "
            "FROM zempo_fin.cep ORDER BY cep");
    }

    // Dados and MotivoFalha belong to this object and outlast a call, so a test that looks up
    // twice also sees whether the second call cleared what the first one left.
    ui::FormPtr<TF_CEP> cep;
};

// Used where a look-up must leave nothing behind. It covers every field, since one left over from
// an earlier address would be shown as part of the next. The checks are EXPECT, so a caller's loop
// goes on after a mismatch.
void esperaDadosVazios(const TDadosCEP& d) {
    EXPECT_EQ(d.IDCidade, 0);
    EXPECT_EQ(d.CodigoMunicipio, "");
    EXPECT_EQ(d.CEP, "");
    EXPECT_EQ(d.Endereco, "");
    EXPECT_EQ(d.UF, "");
    EXPECT_EQ(d.Municipio, "");
    EXPECT_EQ(d.Bairro, "");
}

// ---- Consulta

TEST_F(CepTest, FoundAddressGoesIntoBothRegisters) {
    responde({barretos(), araguaina()});
    // The dash is taken off for the service and put back for the form and the register:
    // "14780-120" goes out as "14780120" and is stored as "14780-120".
    ASSERT_EQ(cep->Consulta("14780-120"), 0);

    const auto chamada = ultimaChamada();
    EXPECT_EQ(chamada.at("#operacao"), "ConsultaCep");
    EXPECT_EQ(chamada.at("pHashAut"), test::kTokenCep);
    EXPECT_EQ(chamada.at("cep"), "14780120");
    EXPECT_EQ(chamada.at("pInfo"), TF_CEP::InformacaoSessao());

    const TDadosCEP& d = cep->Dados;
    EXPECT_EQ(d.CodigoMunicipio, "3505500");
    EXPECT_EQ(d.CEP, "14780-120");
    EXPECT_EQ(d.Endereco, "AVENIDA 15");
    EXPECT_EQ(d.UF, "SP");
    EXPECT_EQ(d.Municipio, "BARRETOS");
    EXPECT_EQ(d.Bairro, "CENTRO");
    // The key comes from the sequence and is also the city's code; the second address is not
    // used.
    const std::string id = std::to_string(static_cast<int64_t>(d.IDCidade));
    // Keys from the sequence start no lower than 1000, so they cannot meet the 7 that other tests
    // insert by hand.
    EXPECT_GE(d.IDCidade, 1000);
    EXPECT_EQ(cidades(), (std::vector<std::string>{id + "|" + id + "|BARRETOS|SP|3505500"}));
    EXPECT_EQ(ceps(), (std::vector<std::string>{"14780-120|AVENIDA 15|" + id + "|CENTRO"}));
}

// The municipality code plays no part in the match: cidade() writes 3505500 for every row, and
// "Barretos" in SP with that very code still leads to a second city, because the comparison
// respects case and accents.
TEST_F(CepTest, CityIsReusedOnlyForTheSameStateAndExactlyTheSameName) {
    struct Caso {
        const char* nome;
        const char* existente;
        const char* uf;
        CepStruct endereco;
        // When true, Consulta must take key 7 and leave one city in the register; when false, it
        // must add a second one under a key of its own.
        bool reusa;
    } casos[] = {
        {"mesmo nome", "BARRETOS", "SP", barretos(), true},
        {"outra caixa", "Barretos", "SP", barretos(), false},
        {"outro estado", "BARRETOS", "MG", barretos(), false},
        {"sem acento", "ARAGUAINA", "TO", araguaina(), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Postal codes go first because they point to a city. They have to go at all because a
        // registered postal code is never rewritten: the 14780-120 of the previous case would keep
        // its old codigo_cidade and fail the last check.
        session->execute("DELETE FROM zempo_fin.cep");
        session->execute("DELETE FROM zempo_fin.cidade");
        cidade(7, c.existente, c.uf);
        responde({c.endereco});
        ASSERT_EQ(cep->Consulta(InsereHifenCEP(c.endereco.cep)), 0);
        EXPECT_EQ(cep->Dados.IDCidade == 7, c.reusa);
        EXPECT_EQ(conta("zempo_fin.cidade"), c.reusa ? 1 : 2);
        EXPECT_EQ(
            coluna("SELECT codigo_cidade FROM zempo_fin.cep"),
            (std::vector<std::string>{std::to_string(static_cast<int64_t>(cep->Dados.IDCidade))}));
    }
}

// The form shows the service's street while the register keeps its own, so corrections made by
// hand in the register survive later look-ups.
TEST_F(CepTest, RegisteredPostalCodeIsNeitherInsertedAgainNorChanged) {
    cidade(7, "BARRETOS", "SP");
    session->execute(
        "INSERT INTO zempo_fin.cep (cep, logradouro, codigo_cidade, bairro) "
        "VALUES ('14780-120', 'AV. QUINZE', 7, 'CENTRO VELHO')");
    ASSERT_EQ(cep->Consulta("14780-120"), 0);
    EXPECT_EQ(cep->Dados.Endereco, "AVENIDA 15");
    EXPECT_EQ(ceps(), (std::vector<std::string>{"14780-120|AV. QUINZE|7|CENTRO VELHO"}));
}

TEST_F(CepTest, NoAddressLeavesDataEmptyAndTheRegistersAlone) {
    // This first look-up fills Dados and both registers. Without it the checks below would pass
    // even if an empty answer cleared nothing.
    ASSERT_EQ(cep->Consulta("14780-120"), 0);
    responde({});
    EXPECT_EQ(cep->Consulta("99999-999"), -1);
    esperaDadosVazios(cep->Dados);
    EXPECT_EQ(conta("zempo_fin.cidade"), 1);
    EXPECT_EQ(conta("zempo_fin.cep"), 1);
}

TEST_F(CepTest, MunicipalityCodeThatIsNoNumberFailsAfterDataWasRead) {
    CepStruct e = barretos();
    // The zeros are letters O. The code is converted only after Dados has been filled, so the
    // caller gets 9 with the address still readable, unlike the refusals that leave Dados empty.
    e.cod_munic = "35O55OO";
    responde({e});
    EXPECT_EQ(cep->Consulta("14780-120"), 9);
    EXPECT_EQ(cep->Dados.CEP, "14780-120");
    EXPECT_EQ(cep->Dados.Municipio, "BARRETOS");
    EXPECT_EQ(cep->Dados.CodigoMunicipio, "35O55OO");
    EXPECT_TRUE(cidades().empty());
    EXPECT_TRUE(ceps().empty());
}

TEST_F(CepTest, FailedPostalCodeWriteTakesTheNewCityBack) {
    // No postal-code register: the city goes in, the postal code cannot.
    session->execute("DROP TABLE zempo_fin.cep");

    EXPECT_EQ(cep->Consulta("14780-120"), 9);
    EXPECT_TRUE(cidades().empty());

    // Inside the caller's transaction only the look-up's own writes go.
    session->startTransaction();
    // This row is still uncommitted when the look-up fails. The look-up has to undo its own
    // BARRETOS without rolling back or committing the caller's transaction, so that COLINA alone
    // is there after the commit.
    cidade(7, "COLINA", "SP");
    EXPECT_EQ(cep->Consulta("14780-120"), 9);
    ASSERT_TRUE(session->inTransaction());
    session->commit();
    EXPECT_EQ(cidades(), (std::vector<std::string>{"7|7|COLINA|SP|3505500"}));
}

// What the service answers is written only as the registers' columns hold it: a postal code
// that is not eight digits, a state that is not two letters or a city name longer than the
// city register's refuse the address with its reason and write nothing; a street or district
// longer than the postal-code register's is cut to its length in characters.
TEST_F(CepTest, AnAddressTheRegistersCannotHoldIsRefusedOrCut) {
    // The statement is prepared but not executed; the column's declared size is enough. The cases
    // below follow the schema's widths that way, though the expected refusal text still names 60
    // characters for the city.
    auto tamanho = [&](const char* tabela, const char* coluna) {
        auto st = session->prepare(std::string("SELECT ") + coluna + " FROM " + tabela);
        return static_cast<size_t>(st->column(0).size);
    };
    const size_t tamanhoCep = tamanho("zempo_fin.cep", "cep");
    const size_t tamanhoLogradouro = tamanho("zempo_fin.cep", "logradouro");
    const size_t tamanhoBairro = tamanho("zempo_fin.cep", "bairro");
    const size_t tamanhoMunicipio = tamanho("zempo_fin.cidade", "descricao");
    const size_t tamanhoUf = tamanho("zempo_fin.cidade", "uf");
    ASSERT_GT(tamanhoLogradouro, 0u);
    ASSERT_GT(tamanhoMunicipio, 0u);

    // Each case differs from a good address in one field only, so the result can be put down to
    // that field.
    auto com = [](std::function<void(CepStruct&)> muda) {
        CepStruct e = barretos();
        muda(e);
        return e;
    };
    // "ÁGUA " is 5 characters in 6 bytes. For a width of 60 the loop stops at 180 bytes, which is
    // 150 characters: long enough to need a cut, and a cut counted in bytes could split an "Á".
    std::string acentos;
    while (acentos.size() < 3 * tamanhoBairro) acentos += "ÁGUA ";
    const std::string municipioCheio(tamanhoMunicipio, 'M');
    struct Caso {
        const char* nome;
        CepStruct endereco;
        int resultado;
        const char* motivo;  // the start of MotivoFalha when refused
    } casos[] = {
        {"postal code of 21 digits", com([](CepStruct& e) { e.cep = "147801201478012014780"; }), 9,
         "O serviço de CEP devolveu um CEP inválido: \"147801201478012014780\""},
        {"postal code with a letter", com([](CepStruct& e) { e.cep = "1478O120"; }), 9,
         "O serviço de CEP devolveu um CEP inválido"},
        {"postal code with its dash", com([](CepStruct& e) { e.cep = "14780-120"; }), 9,
         "O serviço de CEP devolveu um CEP inválido"},
        {"empty postal code", com([](CepStruct& e) { e.cep = ""; }), 9,
         "O serviço de CEP devolveu um CEP inválido"},
        {"state of three letters", com([](CepStruct& e) { e.uf = "SPX"; }), 9,
         "O serviço de CEP devolveu uma UF inválida: \"SPX\""},
        {"state with a digit", com([](CepStruct& e) { e.uf = "S1"; }), 9,
         "O serviço de CEP devolveu uma UF inválida"},
        {"city name one too long", com([&](CepStruct& e) { e.nome_munic = municipioCheio + "S"; }),
         9, "O serviço de CEP devolveu um município com mais de 60 caracteres"},
        {"city name of a megabyte",
         com([](CepStruct& e) { e.nome_munic = std::string(1 << 20, 'M'); }), 9,
         "O serviço de CEP devolveu um município com mais de 60 caracteres"},
        {"street of a megabyte", com([](CepStruct& e) { e.endereco = std::string(1 << 20, 'R'); }),
         0, ""},
        {"district of accented words", com([&](CepStruct& e) { e.bairro = acentos; }), 0, ""},
        {"city name as long as the register's",
         com([&](CepStruct& e) { e.nome_munic = municipioCheio; }), 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        session->execute("DELETE FROM zempo_fin.cep");
        session->execute("DELETE FROM zempo_fin.cidade");
        responde({c.endereco});
        EXPECT_EQ(cep->Consulta("14780-120"), c.resultado);
        if (c.resultado == 9) {
            // rfind with position 0 matches only at the start, so this tests a prefix. The size
            // limit below keeps a megabyte of city name from being quoted back in the reason.
            EXPECT_EQ(cep->MotivoFalha.rfind(c.motivo, 0), 0u) << cep->MotivoFalha;
            EXPECT_LT(cep->MotivoFalha.size(), 200u);
            esperaDadosVazios(cep->Dados);
            EXPECT_TRUE(cidades().empty());
            EXPECT_TRUE(ceps().empty());
            continue;
        }
        EXPECT_EQ(cep->MotivoFalha, "");
        const auto linhas = coluna("SELECT cep FROM zempo_fin.cep");
        ASSERT_EQ(linhas.size(), 1u);
        auto texto = [&](const char* sql) { return session->selectValue(sql).asString(); };
        // Counts code points, not bytes: "ÁGUA" is 4 here while size() gives 5. The register's
        // widths are in characters, so byte counts would report accented text as too long.
        auto caracteres = [](const std::string& t) {
            return static_cast<size_t>(QString::fromStdString(t).toUcs4().size());
        };
        const std::string logradouro = texto("SELECT logradouro FROM zempo_fin.cep");
        const std::string bairro = texto("SELECT bairro FROM zempo_fin.cep");
        const std::string municipio = texto("SELECT descricao FROM zempo_fin.cidade");
        EXPECT_LE(caracteres(linhas[0]), tamanhoCep);
        EXPECT_LE(caracteres(logradouro), tamanhoLogradouro);
        EXPECT_LE(caracteres(bairro), tamanhoBairro);
        EXPECT_LE(caracteres(municipio), tamanhoMunicipio);
        EXPECT_LE(caracteres(texto("SELECT uf FROM zempo_fin.cidade")), tamanhoUf);
        // Cut on a character, from the start of what came; what is shown is what is stored.
        EXPECT_EQ(c.endereco.endereco.rfind(logradouro, 0), 0u);
        EXPECT_EQ(c.endereco.bairro.rfind(bairro, 0), 0u);
        EXPECT_EQ(cep->Dados.Endereco, logradouro);
        EXPECT_EQ(cep->Dados.Bairro, bairro);
        // The city name is never cut, because it is what cities are matched by. At exactly the
        // column's width it must be stored whole; one character more is refused.
        EXPECT_EQ(municipio, c.endereco.nome_munic);
    }
}

TEST_F(CepTest, ServiceFailuresGiveNine) {
    test::ClosedPort fechada;
    struct Caso {
        const char* nome;
        std::string host;
        test::ScriptedReply resposta;
    } casos[] = {
        {"conexão recusada", fechada.url(), {}},
        {"falha SOAP", servCep.url(), {500, test::falhaSoap("CEP inválido"), kXml}},
        {"status sem envelope", servCep.url(), {503, "<html>manutenção</html>", "text/html"}},
        {"resposta que não é SOAP", servCep.url(), {200, "ok", "text/plain"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The host is set anew for each case, so the cases after the refused connection talk to
        // the loopback server again.
        contracts::ws_cep::DefineConfiguracaoCep(c.host, test::kTokenCep);
        // Takes out the handler installed by the constructor, so that the fixed reply set next is
        // what the server gives.
        servCep.setHandler({});
        servCep.setReply(c.resposta);
        EXPECT_EQ(cep->Consulta("14780-120"), 9);
        esperaDadosVazios(cep->Dados);
    }
    EXPECT_TRUE(cidades().empty());
}

TEST_F(CepTest, SessionTextDescribesTheDatabaseSession) {
    char maquina[256] = {};
    // The last byte stays zero because gethostname need not terminate a name that it had to
    // truncate.
    gethostname(maquina, sizeof maquina - 1);
    const passwd* pw = getpwuid(geteuid());
    // The DB part is the file's name without directory and last extension: "/tmp/a/base.db" gives
    // "base". SR and CL both carry this machine's name, U is the operating system's user and UC
    // the database user.
    std::string banco = database.file().substr(database.file().find_last_of('/') + 1);
    banco = banco.substr(0, banco.rfind('.'));
    EXPECT_EQ(TF_CEP::InformacaoSessao(), std::string("SR:") + maquina + " CL:" + maquina + " DB:" +
                                              banco + " U:" + pw->pw_name + " UC:USUARIO1");
}

// ---- the search

TEST_F(CepTest, SearchListsEveryAddressAndSendsTheTypedFilters) {
    responde({barretos(), araguaina()});
    test::showForm(*cep);
    // The filters are typed in lower case and must arrive in capitals: "sp" goes out as "SP".
    test::typeInto(cep->edtUf, "sp");
    test::typeInto(cep->edtMunic, "barretos");
    test::typeInto(cep->edtEnd, "avenida");
    test::typeInto(cep->edtBairro, "centro");
    cep->spnLimite->setValue(5);
    ASSERT_TRUE(test::clickButton(cep.get(), "B_Localiza"));

    const auto chamada = ultimaChamada();
    EXPECT_EQ(chamada.at("#operacao"), "ConsultaEndereco");
    EXPECT_EQ(chamada.at("pHashAut"), test::kTokenCep);
    EXPECT_EQ(chamada.at("uf"), "SP");
    EXPECT_EQ(chamada.at("nome_munic"), "BARRETOS");
    EXPECT_EQ(chamada.at("endereco"), "AVENIDA");
    EXPECT_EQ(chamada.at("bairro"), "CENTRO");
    EXPECT_EQ(chamada.at("limit"), "5");

    // The reference is used again after the second search, which must refill this same dataset:
    // the count falls from 2 to 1 instead of growing to 3.
    db::Query& cds = *cep->CDS;
    ASSERT_EQ(cds.recordCount(), 2);
    cds.first();
    EXPECT_EQ(cds.fieldByName("Cep").asString(), "14780-120");
    EXPECT_EQ(cds.fieldByName("Municipio").asString(), "BARRETOS");
    cds.next();
    EXPECT_EQ(cds.fieldByName("Cep").asString(), "77804-010");
    EXPECT_EQ(cds.fieldByName("Endereco").asString(), "AVENIDA CÔNEGO JOÃO LIMA");
    EXPECT_EQ(cds.fieldByName("Bairro").asString(), "CENTRO");
    EXPECT_EQ(cds.fieldByName("Municipio").asString(), "ARAGUAÍNA");
    EXPECT_EQ(cds.fieldByName("Uf").asString(), "TO");
    EXPECT_EQ(test::focusedName(), "cxGrid1");
    EXPECT_EQ(cep->cxGrid1->columnByField("Cep")->caption(), "CEP");
    EXPECT_EQ(cep->cxGrid1->columnByField("Uf")->caption(), "UF");

    // A new search replaces the rows; empty filters still ask, with the default limit.
    responde({araguaina()});
    for (ui::Edit* e : {cep->edtUf, cep->edtMunic, cep->edtEnd, cep->edtBairro}) e->clear();
    cep->spnLimite->setValue(30);
    // The menu item has to run the same search as the B_Localiza button used above.
    cep->Pesquisar1->click();
    const auto vazia = ultimaChamada();
    for (const char* p : {"uf", "nome_munic", "endereco", "bairro"}) EXPECT_EQ(vazia.at(p), "");
    EXPECT_EQ(vazia.at("limit"), "30");
    EXPECT_EQ(cds.recordCount(), 1);
    cep->closeForm();
}

TEST_F(CepTest, SearchFailureIsReportedAndTheSearchStaysOpen) {
    // With the handler removed, the SOAP fault is the answer to the search. Its text must reach
    // the user in exactly one message, and the form must stay open for another try.
    servCep.setHandler({});
    servCep.setReply({500, test::falhaSoap("serviço indisponível"), kXml});
    test::showForm(*cep);
    test::clickButton(cep.get(), "B_Localiza");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_NE(messages.last().text.indexOf(QString::fromUtf8("serviço indisponível")), -1);
    EXPECT_TRUE(cep->isVisible());
    cep->closeForm();
}

TEST_F(CepTest, ChosenRowIsLookedUp) {
    responde({barretos(), araguaina()});
    // The actions are registered beforehand because Pesquisa shows the form modally and returns
    // only when it has closed.
    modal.on("F_CEP", [this](ui::Form& f) {
        auto& form = static_cast<TF_CEP&>(f);
        ASSERT_TRUE(test::clickButton(&f, "B_Localiza"));
        // The last row is araguaina(). Consulta uses only the first address of an answer, so the
        // service is narrowed to that one before Enter; with both still scripted, the look-up
        // would bring back BARRETOS.
        form.CDS->last();
        // What the service answers for the chosen postal code.
        responde({araguaina()});
        ASSERT_TRUE(test::focusOn(form.cxGrid1));
        test::pressKey(Qt::Key_Return);
    });
    EXPECT_EQ(cep->Pesquisa(), 0);
    EXPECT_EQ(ultimaChamada().at("cep"), "77804010");
    EXPECT_EQ(cep->Dados.CEP, "77804-010");
    EXPECT_EQ(cep->Dados.Municipio, "ARAGUAÍNA");
}

TEST_F(CepTest, SearchLeftWithoutChoosing) {
    struct Caso {
        const char* nome;
        std::function<void(TF_CEP&)> acao;
        // -2 means that the form was left without a choice, and the search then remains the
        // service's last call. -1 comes from a look-up that was made and found no address.
        int resultado;
        const char* operacao;  // the service's last operation
    } casos[] = {
        {"&Cancela", [](TF_CEP& f) { test::clickButton(&f, "B_Cancela"); }, -2, "ConsultaEndereco"},
        {"Esc",
         [](TF_CEP& f) {
             test::focusOn(f.cxGrid1);
             test::pressKey(Qt::Key_Escape);
         },
         -2, "ConsultaEndereco"},
        {"fechar a janela", [](TF_CEP& f) { f.closeForm(); }, -2, "ConsultaEndereco"},
        {"&OK na grade vazia",
         [](TF_CEP& f) {
             // Closing and reopening the dataset empties the grid. OK then looks up an empty
             // postal code, which the service, now scripted without addresses, answers with none.
             f.CDS->close();
             f.CDS->open();
             test::clickButton(&f, "B_OK");
         },
         -1, "ConsultaCep"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        responde({barretos()});
        modal.next([&](ui::Form& f) {
            ASSERT_TRUE(test::clickButton(&f, "B_Localiza"));
            if (std::string(c.operacao) == "ConsultaCep") responde({});
            c.acao(static_cast<TF_CEP&>(f));
        });
        EXPECT_EQ(cep->Pesquisa(), c.resultado);
        const auto chamada = ultimaChamada();
        EXPECT_EQ(chamada.at("#operacao"), c.operacao);
        if (c.resultado == -1) {
            EXPECT_EQ(chamada.at("cep"), "");
        }
    }
}

}  // namespace
}  // namespace zempo
