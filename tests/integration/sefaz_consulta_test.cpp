// The silent taxpayer-registration check (TF_SEFAZ::ConsultaCNPJ) against a loopback NF-e
// manager: the request as the manager receives it, the reading of the replies, the one-day
// cache and the failures.
#include <gtest/gtest.h>

#include <chrono>

#include "integration/RespostaEDoc.h"
#include "integration/SEFAZ.h"
#include "platform/db/format.h"
#include "platform/text/utf8.h"
#include "platform/ui/widgets.h"
#include "tests/integration/fixture_cadastro.h"

namespace zempo {
namespace {

using namespace std::chrono_literals;
using test::Registro;
using test::respostaCadastro;

const char* const kCnpj = "09331827000152";
const char* const kXml = "text/xml; charset=utf-8";
const char* const kUmaOcorrencia = "Consulta cadastro com uma ocorrência";
const char* const kVarias = "Consulta cadastro com mais de uma ocorrência";

// The reply padded to exactly n characters with "ã" (two bytes each) after its end.
std::string comCaracteres(std::string xml, size_t n) {
    while (text::codePoints(xml) < n) xml += "ã";
    return xml;
}

// A registration block of that state, number and name.
Registro bloco(const char* cSit, const char* ie, const char* nome) {
    Registro r;
    r.cSit = cSit;
    r.IE = ie;
    r.xNome = nome;
    return r;
}

class SefazTest : public test::CadastroTest {
protected:
    SefazTest() {
        defineParametros("127.0.0.1", std::to_string(edoc.port()));
        edoc.setReply({200, respostaCadastro("111", kUmaOcorrencia, {Registro{}}), kXml});
        form = ui::make<TF_SEFAZ>();
        form->TempoLimiteConexao = 2s;
        form->TempoLimiteLeitura = 3s;
    }

    int consulta(const std::string& cnpj = kCnpj, const std::string& uf = "SP") {
        return form->ConsultaCNPJ(1, cnpj, uf);
    }
    std::string progresso() const { return form->LProgresso->text().toStdString(); }
    std::vector<std::string> cache() {
        return coluna("SELECT cnpj || '/' || uf FROM zempo.cache_cadastro ORDER BY cnpj, uf");
    }
    void moveRelogio(double horas) { session->setClockOffsetSeconds(horas * 3600); }

    ui::FormPtr<TF_SEFAZ> form;
};

// ---- texts

TEST(SefazTextos, BaseAddressOfTheManager) {
    struct Caso {
        const char* host;
        const char* porta;
        const char* base;
    } casos[] = {
        {"nfe.frigorifico.local", "8080", "http://nfe.frigorifico.local:8080"},
        {"https://nfe.frigorifico.local", "443", "https://nfe.frigorifico.local:443"},
        {"http://10.0.0.5", "80", "http://10.0.0.5:80"},
        // The test of the scheme is case-sensitive.
        {"HTTP://nfe.frigorifico.local", "8080", "http://HTTP://nfe.frigorifico.local:8080"},
        // Trimmed for the test only; the host is used as stored.
        {" https://nfe.frigorifico.local", "443", " https://nfe.frigorifico.local:443"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TF_SEFAZ::EnderecoBaseEDoc(c.host, c.porta), c.base) << c.host;
}

TEST(SefazTextos, TagsAreMatchedLiterally) {
    struct Caso {
        const char* tag;
        const char* xml;
        const char* valor;
    } casos[] = {
        {"cStat", "<a><cStat>111</cStat><cStat>112</cStat></a>", "111"},
        {"cStat", "<cStat versao=\"1\">111</cStat>", ""},
        {"cStat", "<nfe:cStat>111</nfe:cStat>", ""},
        {"cStat", "<cStat>111", ""},
        {"cStat", "111</cStat>", ""},
        {"xNome", "<xNome></xNome>", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(TF_SEFAZ::GetValueTag(c.tag, c.xml), c.valor) << c.xml;
    EXPECT_TRUE(TF_SEFAZ::FindString("EXCEPTION", "a EXCEPTION b"));
    EXPECT_FALSE(TF_SEFAZ::FindString("EXCEPTION", "an Exception"));
}

TEST(SefazTextos, HtmlCharacterReferences) {
    struct Caso {
        const char* texto;
        const char* decodificado;
    } casos[] = {
        {"BOI &amp; CIA", "BOI & CIA"},
        {"&lt;&gt;&quot;", "<>\""},
        {"TR&#202;S &#65;", "TRÊS A"},
        {"&#128046;", "\xF0\x9F\x90\xAE"},
        {"São José", "São José"},
        // The five entities of XML and its hexadecimal references: a reply that holds them is
        // well-formed XML.
        {"D&apos;AVILA", "D'AVILA"},
        {"A &#x41;&#x10FFFF;", "A A\xF4\x8F\xBF\xBF"},
        {"&#xe9;&#xC9;", "éÉ"},
    };
    for (const Caso& c : casos) EXPECT_EQ(HTMLDecode(c.texto), c.decodificado) << c.texto;

    struct Erro {
        const char* texto;
        const char* mensagem;
    } erros[] = {
        {"Ação &nbsp;", "Invalid HTML encoded character (&n) at position 5"},
        {"&amp", "Invalid HTML encoded character (&a) at position 0"},
        {"A &#xZZ;", "Invalid HTML encoded character (&#) at position 2"},
        {"fim &", "Invalid HTML encoded character (&) at position 4"},
        {"&#x110000;", "Invalid HTML encoded character (&#) at position 0"},
        {"&#xD800;", "Invalid HTML encoded character (&#) at position 0"},
        {"&#0;", "Invalid HTML encoded character (&#) at position 0"},
        {"&#00000065;", "Invalid HTML encoded character (&#) at position 0"},
        {"&aposentado;", "Invalid HTML encoded character (&a) at position 0"},
        {"é&#XE9;", "Invalid HTML encoded character (&#) at position 1"},
    };
    for (const Erro& e : erros) {
        try {
            HTMLDecode(e.texto);
            ADD_FAILURE() << e.texto << " decoded";
        } catch (const db::ConvertError& x) {
            EXPECT_EQ(std::string(x.what()), e.mensagem) << e.texto;
        }
    }
}

// ---- the request

TEST_F(SefazTest, RequestCarriesTheHeadersTheCredentialsAndEncodedQueryValues) {
    defineParametros("127.0.0.1", std::to_string(edoc.port()), "GRUPO A&B=1");
    ASSERT_EQ(consulta("09.331.827/0001-52", "SP"), 0);

    const test::RecordedRequest r = edoc.lastRequest();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, "/DedaverARADez/nfe/conscad");
    EXPECT_EQ(r.target,
              "/DedaverARADez/nfe/conscad?grupo=GRUPO%20A%26B%3D1&cnpj=48276153000192"
              "&CNPJConsCad=09.331.827%2F0001-52&UF=SP");
    EXPECT_EQ(r.header("encode"), "true");
    EXPECT_EQ(r.header("cnpj"), test::kCnpjEmpresa);
    EXPECT_EQ(r.header("grupo"), "GRUPO A&B=1");
    EXPECT_EQ(r.header("Accept"),
              "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    EXPECT_EQ(r.header("Authorization"), "Basic ZWRvYy11c3VhcmlvOnMzbmhALUVkb2Mh");
}

TEST_F(SefazTest, HttpsBaseIsVerifiedAndCapitalSchemeIsNoScheme) {
    test::HttpServer seguro({.tls = true});
    seguro.setReply({200, respostaCadastro("111", kUmaOcorrencia, {Registro{}}), kXml});
    defineParametros("https://127.0.0.1", std::to_string(seguro.port()));

    // A certificate the client does not trust is refused.
    EXPECT_EQ(consulta(), -1);
    EXPECT_NE(form->XMLCadastro.MotivoRetorno.find("TLS"), std::string::npos)
        << form->XMLCadastro.MotivoRetorno;
    EXPECT_EQ(seguro.requestCount(), 0u);

    form->ArquivoCertificados = seguro.caFile();
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(seguro.requestCount(), 1u);

    // "HTTP://..." gets "http://" in front: no address a request can go to.
    defineParametros("HTTP://127.0.0.1", std::to_string(edoc.port()));
    EXPECT_EQ(consulta("11222333000181"), -1);
    EXPECT_EQ(edoc.requestCount(), 0u);
}

// ---- the replies

TEST_F(SefazTest, SingleRegistrationIsReadIntoTheRecordAndTheLabels) {
    Registro r;
    r.xNome = "BOI &amp; CIA AGROPECUARIA";
    r.xFant = "TR&#202;S RIOS";
    r.xLgr = "RODOVIA BR 364 &amp; BR 050";
    r.xCpl = "FAZENDA S&#195;O JO&#195;O";
    edoc.setReply({200, respostaCadastro("111", kUmaOcorrencia, {r}), kXml});

    ASSERT_EQ(consulta(), 0);
    const TXMLCadastro& c = form->XMLCadastro;
    EXPECT_EQ(c.SituacaoRetorno, "111");
    EXPECT_EQ(c.MotivoRetorno, kUmaOcorrencia);
    EXPECT_EQ(c.SituacaoCadastro, "1");
    EXPECT_EQ(c.Nome, "BOI & CIA AGROPECUARIA");
    EXPECT_EQ(c.Fantasia, "TRÊS RIOS");
    EXPECT_EQ(c.CNPJ, "09331827000152");
    EXPECT_EQ(c.IE, "123456789110");
    EXPECT_EQ(c.Endereco, "RODOVIA BR 364 & BR 050, FAZENDA SÃO JOÃO");
    EXPECT_EQ(c.Numero, "KM 12");
    EXPECT_EQ(c.Bairro, "ZONA RURAL");
    EXPECT_EQ(c.Cidade, "BARRETOS");
    EXPECT_EQ(c.CEP, "14780-120");
    EXPECT_EQ(c.UF, "SP");
    EXPECT_EQ(c.RegimeApuracao, "NORMAL - REGIME PERIÓDICO DE APURAÇÃO");
    EXPECT_EQ(c.CNAE, "151201");
    EXPECT_EQ(c.XML, respostaCadastro("111", kUmaOcorrencia, {r}));
    EXPECT_EQ(form->L_nome->text(), QString::fromUtf8("BOI & CIA AGROPECUARIA"));
    EXPECT_EQ(ui::stripAccelerator(form->R_endereco1->text()),
              QString::fromUtf8(
                  "RODOVIA BR 364 & BR 050, FAZENDA SÃO JOÃO KM 12 ZONA RURAL BARRETOS-SP"));
    EXPECT_EQ(form->L_cep->text(), "14780-120");
    EXPECT_EQ(progresso(), std::string("Retorno: 111 - ") + kUmaOcorrencia);
}

// A runaway name or street is read whole into the record, and the labels show its start with
// an ellipsis: what a label must lay out stays small, whatever the reply holds.
TEST_F(SefazTest, LabelsShowTheStartOfARunawayText) {
    Registro r;
    r.xNome = std::string(100000, 'N');
    r.xLgr = std::string(100000, 'L');
    edoc.setReply({200, respostaCadastro("111", kUmaOcorrencia, {r}), kXml});
    ASSERT_EQ(consulta(), 0);
    EXPECT_EQ(form->XMLCadastro.Nome, r.xNome);
    EXPECT_EQ(form->XMLCadastro.Endereco, r.xLgr);
    EXPECT_EQ(form->L_nome->text(), QString(255, 'N') + QString::fromUtf8("…"));
    EXPECT_EQ(ui::stripAccelerator(form->R_endereco1->text()),
              QString(255, 'L') + QString::fromUtf8("…"));
    // Up to that length a text is shown whole.
    r.xNome = std::string(255, 'N');
    edoc.setReply({200, respostaCadastro("111", kUmaOcorrencia, {r}), kXml});
    ASSERT_EQ(consulta("11222333000181"), 0);
    EXPECT_EQ(form->L_nome->text(), QString(255, 'N'));
}

TEST_F(SefazTest, ResultOfEachKindOfReply) {
    Registro inativo;
    inativo.cSit = "0";
    Registro outraCaixa;
    outraCaixa.xFant = "Exception Beef";
    Registro nomeado;
    nomeado.xNome = "D&nbsp;AVILA";
    Registro apostrofo;
    apostrofo.xNome = "D&apos;AVILA AGRO";
    struct Caso {
        const char* nome;
        test::ScriptedReply resposta;
        int resultado;
        const char* situacao;
        std::string motivo;
    } casos[] = {
        {"ativo",
         {200, respostaCadastro("111", kUmaOcorrencia, {Registro{}}), kXml},
         0,
         "111",
         kUmaOcorrencia},
        {"inativo",
         {200, respostaCadastro("111", kUmaOcorrencia, {inativo}), kXml},
         1,
         "111",
         kUmaOcorrencia},
        {"desconhecido",
         {200, respostaCadastro("259", "Rejeicao: CNPJ da consulta nao cadastrado", {}), kXml},
         -1,
         "259",
         "Rejeicao: CNPJ da consulta nao cadastrado"},
        {"sem status", {200, "<html>manutenção</html>", "text/html"}, -1, "", ""},
        {"status http",
         {500, "falhou", "text/plain"},
         -1,
         "",
         "HTTP/1.1 500 Internal Server Error"},
        {"erro do gerenciador",
         {200, "EspdManNFeException|Rejeicao;Timeout", "text/plain"},
         -1,
         "",
         "RejeicaoTimeout"},
        {"marcas em qualquer caixa",
         {200, "ESPDMANNFEEXCEPTION: EXCEPTION na sefaz|exception interna;", "text/plain"},
         -1,
         "",
         ":  na sefaz interna"},
        {"Exception em outra caixa",
         {200, respostaCadastro("111", kUmaOcorrencia, {outraCaixa}), kXml},
         0,
         "111",
         kUmaOcorrencia},
        {"referência nomeada",
         {200, respostaCadastro("111", kUmaOcorrencia, {nomeado}), kXml},
         -1,
         "",
         "Invalid HTML encoded character (&n) at position 1"},
        {"apóstrofo",
         {200, respostaCadastro("111", kUmaOcorrencia, {apostrofo}), kXml},
         0,
         "111",
         kUmaOcorrencia},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        edoc.setReply(c.resposta);
        // A CNPJ of its own per case, so that no case reads another's cached reply.
        const std::string cnpj = "1122233300" + std::to_string(1000 + n++);
        EXPECT_EQ(consulta(cnpj), c.resultado);
        EXPECT_EQ(form->XMLCadastro.SituacaoRetorno, c.situacao);
        EXPECT_EQ(form->XMLCadastro.MotivoRetorno, c.motivo);
        EXPECT_EQ(form->XMLCadastro.XML, c.resposta.status == 200 ? c.resposta.body : "");
    }
}

// A supplier whose name or address holds the manager's error words is still read as the
// registration it is: the words count only outside the registration blocks.
TEST_F(SefazTest, ErrorWordsInsideTheTaxpayersDataAreNoErrorReply) {
    Registro exception = bloco("1", "123456789110", "EXCEPTION ALIMENTOS LTDA");
    Registro exceptional = bloco("1", "123456789110", "AGRO EXCEPTIONAL BOVINOS");
    exceptional.xFant = "EXCEPTIONAL";
    Registro endereco = bloco("1", "123456789110", "AGROPECUARIA TRES RIOS LTDA");
    endereco.xLgr = "RUA EspdManNFeException";
    Registro inativo = bloco("0", "111111111111", "EXCEPTION CARNES LTDA");
    const std::string umBloco = respostaCadastro("111", kUmaOcorrencia, {exception});
    struct Caso {
        const char* nome;
        std::string resposta;
        int resultado;
        std::string nomeLido;
        std::string motivo;
    } casos[] = {
        {"EXCEPTION ALIMENTOS LTDA", umBloco, 0, "EXCEPTION ALIMENTOS LTDA", kUmaOcorrencia},
        {"AGRO EXCEPTIONAL BOVINOS", respostaCadastro("111", kUmaOcorrencia, {exceptional}), 0,
         "AGRO EXCEPTIONAL BOVINOS", kUmaOcorrencia},
        {"the manager's marker in the street", respostaCadastro("111", kUmaOcorrencia, {endereco}),
         0, "AGROPECUARIA TRES RIOS LTDA", kUmaOcorrencia},
        {"several registrations", respostaCadastro("112", kVarias, {inativo, exceptional}), 0,
         "AGRO EXCEPTIONAL BOVINOS", kVarias},
        {"the manager's error after a block", umBloco + "EXCEPTION|Timeout;", -1, "",
         MotivoDoErroEDoc(umBloco + "EXCEPTION|Timeout;")},
        {"the manager's error before a block", "EspdManNFeException|Rejeicao;" + umBloco, -1, "",
         MotivoDoErroEDoc("EspdManNFeException|Rejeicao;" + umBloco)},
        {"a block that never closes", "<cStat>111</cStat><infCad><xNome>EXCEPTION", -1, "",
         "<cStat>111</cStat><infCad><xNome>"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        edoc.setReply({200, c.resposta, kXml});
        const std::string cnpj = "5566677700" + std::to_string(1000 + n++);
        EXPECT_EQ(consulta(cnpj), c.resultado);
        EXPECT_EQ(form->XMLCadastro.Nome, c.nomeLido);
        EXPECT_EQ(form->XMLCadastro.MotivoRetorno, c.motivo);
        // A good reply is kept for the day, and the next check is answered from it alike.
        const auto guardado = coluna("SELECT xml FROM zempo.cache_cadastro WHERE cnpj = :c",
                                     {{"c", db::Value(cnpj)}});
        EXPECT_EQ(guardado.size(), c.resultado == 0 ? 1u : 0u);
        if (c.resultado == 0) {
            edoc.setReply({500, "falhou", "text/plain"});
            EXPECT_EQ(consulta(cnpj), 0);
            EXPECT_EQ(form->XMLCadastro.Nome, c.nomeLido);
        }
    }
}

TEST(SefazTextos, ErrorMarkersCountOnlyOutsideTheRegistrationBlocks) {
    struct Caso {
        const char* xml;
        bool erro;
    } casos[] = {
        {"", false},
        {"EXCEPTION", true},
        {"Exception", false},
        {"EspdManNFeException", true},
        {"<infCad>EXCEPTION</infCad>", false},
        {"<infCad>EspdManNFeException</infCad><infCad>EXCEPTION</infCad>", false},
        {"<infCad>a</infCad>EXCEPTION<infCad>b</infCad>", true},
        {"<infCad><infCad>EXCEPTION</infCad>", false},
        {"<infCad>a</infCad>EXCEPTION</infCad>", true},
        {"</infCad>EXCEPTION<infCad>", true},
        {"<infCad>EXCEPTION", true},
        {"EXCEPT<infCad>x</infCad>ION", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(RespostaDeErroEDoc(c.xml), c.erro) << c.xml;
}

TEST_F(SefazTest, CityComesFromTheRegisterWhenTheReplyHasNone) {
    session->execute(
        "INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) "
        "VALUES (7, 7, 'BARRETOS', 'SP', 3505500)");
    session->execute(
        "INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) "
        "VALUES (8, 8, 'UBERABA', 'MG', 3170107)");
    struct Caso {
        const char* nome;
        std::optional<std::string> xMun;
        std::optional<std::string> cMun;
        const char* cidade;
    } casos[] = {
        {"hífen com código", "-", "3505500", "BARRETOS"},
        {"sem xMun", std::nullopt, "3505500", "BARRETOS"},
        {"código de outro estado", "-", "3170107", ""},
        {"código desconhecido", "-", "9999999", ""},
        {"hífen sem código", "-", std::nullopt, "-"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Registro r;
        r.xMun = c.xMun;
        r.cMun = c.cMun;
        edoc.setReply({200, respostaCadastro("111", kUmaOcorrencia, {r}), kXml});
        ASSERT_EQ(consulta("2233344400" + std::to_string(1000 + n++)), 0);
        EXPECT_EQ(form->XMLCadastro.Cidade, c.cidade);
    }
}

TEST_F(SefazTest, NoParametersForTheSessionCompanyMeansNoRequest) {
    session->execute("DELETE FROM zempo_nfe.parametros");
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(form->XMLCadastro.MotivoRetorno, "Parametros NFE não configurado para a empresa");

    // The other company's parameters are not the session company's.
    defineParametros("127.0.0.1", std::to_string(edoc.port()), "GRUPO02", 2);
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(form->XMLCadastro.MotivoRetorno, "Parametros NFE não configurado para a empresa");
    EXPECT_EQ(edoc.requestCount(), 0u);
}

TEST_F(SefazTest, DatabaseFailureBeforeTheRequestIsAFailedConnection) {
    session->execute("DROP TABLE zempo.cache_cadastro");
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(progresso(), "Conexão com eDoc falhou");
    EXPECT_EQ(form->XMLCadastro.SituacaoRetorno, "");
    EXPECT_EQ(edoc.requestCount(), 0u);
}

TEST_F(SefazTest, TransportFailuresGiveNoAnswerAndNeverTheCredentials) {
    test::ClosedPort fechada;
    struct Caso {
        const char* nome;
        std::string porta;
        std::chrono::milliseconds delay;
        const char* motivo;
    } casos[] = {
        {"recusada", std::to_string(fechada.port()), 0ms, "Conexão recusada"},
        {"tempo esgotado", std::to_string(edoc.port()), 2000ms, "Tempo de espera esgotado"},
    };
    form->TempoLimiteLeitura = 200ms;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        defineParametros("127.0.0.1", c.porta);
        edoc.setReply(
            {200, respostaCadastro("111", kUmaOcorrencia, {Registro{}}), kXml, {}, c.delay});
        EXPECT_EQ(consulta(), -1);
        const TXMLCadastro& x = form->XMLCadastro;
        EXPECT_EQ(x.MotivoRetorno.rfind(c.motivo, 0), 0u) << x.MotivoRetorno;
        EXPECT_EQ(x.SituacaoRetorno, "");
        EXPECT_EQ(x.MotivoRetorno.find(test::kSenhaEdoc), std::string::npos);
        EXPECT_EQ(progresso().find(test::kSenhaEdoc), std::string::npos);
        EXPECT_TRUE(cache().empty());
    }
}

// ---- several registrations

TEST_F(SefazTest, SeveralRegistrationsStopAtTheFirstEnabledOne) {
    // Without a customer row no number matches, not even an empty one.
    Registro primeiro = bloco("0", "", "PRIMEIRA FAZENDA");
    primeiro.xLgr = "RUA A";
    Registro segundo = bloco("1", "222222222222", "SEGUNDA FAZENDA");
    segundo.xLgr = "RUA B";
    segundo.CEP = "14781230";
    const Registro terceiro = bloco("1", "333333333333", "TERCEIRA FAZENDA");
    edoc.setReply({200, respostaCadastro("112", kVarias, {primeiro, segundo, terceiro}), kXml});

    EXPECT_EQ(consulta(), 0);
    const TXMLCadastro& c = form->XMLCadastro;
    EXPECT_EQ(c.SituacaoRetorno, "112");
    EXPECT_EQ(c.IE, "222222222222");
    EXPECT_EQ(c.Nome, "SEGUNDA FAZENDA");
    EXPECT_EQ(c.Endereco, "RUA B");
    EXPECT_EQ(c.CEP, "14781-230");
    EXPECT_EQ(form->L_nome->text(), "SEGUNDA FAZENDA");
    EXPECT_EQ(form->L_cep->text(), "14781-230");
}

TEST_F(SefazTest, SeveralRegistrationsStopAtTheCustomerRegistersNumber) {
    session->execute(
        "INSERT INTO zempo_fin.cliente (codigo_cliente, nome, cgc, inscricao_estadual) "
        "VALUES (1, 'Três Rios', '09.331.827/0001-52', '111.111.111.111')");
    const Registro primeiro = bloco("0", "111111111111", "PRIMEIRA FAZENDA");
    const Registro segundo = bloco("1", "222222222222", "SEGUNDA FAZENDA");
    edoc.setReply({200, respostaCadastro("112", kVarias, {primeiro, segundo}), kXml});

    EXPECT_EQ(consulta("09331827000152"), 1);
    EXPECT_EQ(form->XMLCadastro.IE, "111111111111");
    EXPECT_EQ(form->XMLCadastro.Nome, "PRIMEIRA FAZENDA");
}

TEST_F(SefazTest, SeveralRegistrationsWithoutAMatchEndAtTheLastBlock) {
    Registro primeiro = bloco("0", "111111111111", "PRIMEIRA FAZENDA");
    primeiro.xLgr = "RUA A";
    // No address of its own: the first block's address stays.
    Registro segundo = bloco("2", "", "SEGUNDA FAZENDA");
    segundo.ender = false;
    edoc.setReply({200, respostaCadastro("112", kVarias, {primeiro, segundo}), kXml});

    EXPECT_EQ(consulta(), 1);
    const TXMLCadastro& c = form->XMLCadastro;
    EXPECT_EQ(c.SituacaoCadastro, "2");
    EXPECT_EQ(c.Nome, "SEGUNDA FAZENDA");
    EXPECT_EQ(c.IE, "");
    EXPECT_EQ(c.Endereco, "RUA A");
    EXPECT_EQ(c.CEP, "14780-120");
    // The labels show the last block with an address, its name with it.
    EXPECT_EQ(form->L_nome->text(), "PRIMEIRA FAZENDA");
    EXPECT_EQ(ui::stripAccelerator(form->R_endereco1->text()),
              "RUA A KM 12 ZONA RURAL BARRETOS-SP");

    // No complete block at all: no answer, and nothing kept for the day.
    edoc.setReply({200,
                   "<retConsCad><infCons><cStat>112</cStat><infCad><IE>1</IE><cSit>1</cSit>"
                   "</infCons></retConsCad>",
                   kXml});
    EXPECT_EQ(consulta("11222333000181"), -1);
    EXPECT_EQ(cache(), (std::vector<std::string>{std::string(kCnpj) + "/SP"}));
}

// The text of one registration block, "<infCad>" to "</infCad>".
std::string textoBloco(const Registro& r) {
    const std::string xml = respostaCadastro("112", kVarias, {r});
    const size_t de = xml.find("<infCad>");
    return xml.substr(de, xml.find("</infCad>") + 9 - de);
}

TEST_F(SefazTest, SeveralRegistrationsReadWhateverStandsAroundTheBlocks) {
    const std::string ativoA = textoBloco(bloco("1", "111111111111", "A"));
    const std::string inativoA = textoBloco(bloco("0", "111111111111", "A"));
    const std::string ativoB = textoBloco(bloco("1", "222222222222", "B"));
    struct Caso {
        const char* nome;
        std::string blocos;
        int resultado;
        const char* nomeLido;
    } casos[] = {
        {"closings before the blocks", "</infCad></infCad>" + ativoA, 0, "A"},
        {"a closing between the blocks", inativoA + "</infCad>" + ativoB, 0, "B"},
        {"an opening before a block", "<infCad>" + ativoA, 0, "A"},
        {"an opening that never closes", inativoA + "<infCad><cSit>1</cSit>", 1, "A"},
        {"an empty block first", "<infCad></infCad>" + ativoB, 0, "B"},
        {"a closing before its opening", "</infCad><infCad>" + inativoA, 1, "A"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        edoc.setReply({200, "<retConsCad><cStat>112</cStat>" + c.blocos + "</retConsCad>", kXml});
        EXPECT_EQ(consulta("7788899900" + std::to_string(1000 + n++)), c.resultado);
        EXPECT_EQ(form->XMLCadastro.Nome, c.nomeLido);
    }
}

// A reply that holds a character reference it cannot hold is not read at all, wherever the
// reference stands: no answer with the decoder's reason, and nothing kept, so the next check
// asks again.
TEST_F(SefazTest, AnUnreadableReplyIsAFailedQueryThatIsNotKept) {
    const Registro primeiro = bloco("0", "111111111111", "PRIMEIRA FAZENDA");
    const Registro nome = bloco("1", "222222222222", "D&nbsp;AVILA AGRO");
    Registro bairro = bloco("1", "222222222222", "SEGUNDA FAZENDA");
    bairro.xBairro = "CENTRO &copy;";
    Registro cidade = bloco("1", "222222222222", "SEGUNDA FAZENDA");
    cidade.xMun = "S&atilde;O PAULO";
    struct Caso {
        const char* nome;
        std::string resposta;
        const char* motivo;
    } casos[] = {
        {"one registration", respostaCadastro("111", kUmaOcorrencia, {nome}),
         "Invalid HTML encoded character (&n) at position 1"},
        {"the name of a later block", respostaCadastro("112", kVarias, {primeiro, nome}),
         "Invalid HTML encoded character (&n) at position 1"},
        {"the district of a later block", respostaCadastro("112", kVarias, {primeiro, bairro}),
         "Invalid HTML encoded character (&c) at position 7"},
        {"the city of a later block", respostaCadastro("112", kVarias, {primeiro, cidade}),
         "Invalid HTML encoded character (&a) at position 1"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        edoc.setReply({200, c.resposta, kXml});
        const std::string cnpj = "9988877700" + std::to_string(1000 + n++);
        const size_t pedidos = edoc.requestCount();
        int resultado = 99;
        EXPECT_NO_THROW(resultado = consulta(cnpj));
        EXPECT_EQ(resultado, -1);
        const TXMLCadastro& r = form->XMLCadastro;
        EXPECT_EQ(r.SituacaoRetorno, "");
        EXPECT_EQ(r.MotivoRetorno, c.motivo);
        EXPECT_EQ(r.Nome, "");
        EXPECT_EQ(r.XML, c.resposta);
        EXPECT_EQ(progresso(), std::string("Retorno:  - ") + c.motivo);
        EXPECT_TRUE(
            coluna("SELECT xml FROM zempo.cache_cadastro WHERE cnpj = :c", {{"c", db::Value(cnpj)}})
                .empty());
        EXPECT_EQ(consulta(cnpj), -1);
        EXPECT_EQ(edoc.requestCount(), pedidos + 2);
    }
}

// ---- the cache

TEST_F(SefazTest, CachedReplyAnswersForOneDay) {
    ASSERT_EQ(consulta(), 0);
    EXPECT_EQ(cache(), (std::vector<std::string>{std::string(kCnpj) + "/SP"}));

    moveRelogio(23);
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(edoc.requestCount(), 1u);
    EXPECT_EQ(form->XMLCadastro.Nome, "AGROPECUARIA TRES RIOS LTDA");

    // Another state is another question.
    EXPECT_EQ(consulta(kCnpj, "MT"), 0);
    EXPECT_EQ(edoc.requestCount(), 2u);

    moveRelogio(25);
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(edoc.requestCount(), 3u);
    // The new reply replaced the old row.
    EXPECT_EQ(cache(),
              (std::vector<std::string>{std::string(kCnpj) + "/MT", std::string(kCnpj) + "/SP"}));
}

TEST_F(SefazTest, CacheRowIsDatedByTheSessionClock) {
    moveRelogio(-25);
    ASSERT_EQ(consulta(), 0);
    const double gravado = session->selectValue("SELECT data FROM zempo.cache_cadastro").asFloat();
    EXPECT_NEAR(gravado, session->sysdate(), 1.0 / 1440);

    moveRelogio(0);
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(edoc.requestCount(), 2u);
}

TEST_F(SefazTest, OnlyUsableRepliesOfAtMost4000CharactersAreCached) {
    const std::string base = respostaCadastro("111", kUmaOcorrencia, {Registro{}});
    struct Caso {
        const char* nome;
        std::string resposta;
        bool guardada;
    } casos[] = {
        {"4000 caracteres", comCaracteres(base, 4000), true},
        {"4001 caracteres", comCaracteres(base, 4001), false},
        {"sem cStat", "<retConsCad><infCons><xMotivo>ok</xMotivo></infCons></retConsCad>", false},
        {"resposta de erro", "<cStat>999</cStat>EspdManNFeException|falha", false},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        edoc.setReply({200, c.resposta, kXml});
        const std::string cnpj = "3344455500" + std::to_string(1000 + n++);
        consulta(cnpj);
        const auto guardado = coluna("SELECT xml FROM zempo.cache_cadastro WHERE cnpj = :c",
                                     {{"c", db::Value(cnpj)}});
        EXPECT_EQ(guardado.size(), c.guardada ? 1u : 0u);
        if (c.guardada && !guardado.empty()) {
            EXPECT_EQ(guardado[0], c.resposta);
        }
    }
}

TEST_F(SefazTest, CachedTextWithoutStatusLeadsToANewRequest) {
    session->execute(
        "INSERT INTO zempo.cache_cadastro (cnpj, uf, xml) VALUES (:c, 'SP', '<retConsCad/>')",
        {{"c", db::Value(kCnpj)}});
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(edoc.requestCount(), 1u);
}

TEST_F(SefazTest, StoringRemovesRowsOfTwoDaysAgoAndBefore) {
    const char* inserir =
        "INSERT INTO zempo.cache_cadastro (cnpj, uf, xml, data) VALUES (:c, 'SP', "
        "'<cStat>111</cStat>', TRUNC(SYSDATE) - :dias)";
    session->execute(inserir, {{"c", db::Value("A-antes")}, {"dias", db::Value(2.5)}});
    session->execute(inserir, {{"c", db::Value("B-meia-noite")}, {"dias", db::Value(2)}});
    session->execute(inserir, {{"c", db::Value("C-depois")}, {"dias", db::Value(2.0 - 1.0 / 24)}});

    ASSERT_EQ(consulta(), 0);
    EXPECT_EQ(cache(), (std::vector<std::string>{std::string(kCnpj) + "/SP", "C-depois/SP"}));
}

}  // namespace
}  // namespace zempo
