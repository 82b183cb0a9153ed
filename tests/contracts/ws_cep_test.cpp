// The postal-code contract: its registration at load, and the proxy against a loopback service
// the test starts (requests, replies, faults, transport failures, the WSDL road).
#include "contracts/WS_CEP.h"

#include <gtest/gtest.h>

#include "contracts/Contratos.h"
#include "contracts/invoke.h"
#include "contracts/registry.h"
#include "tests/contracts/support/xmltree.h"
#include "tests/support/httpserver.h"

namespace zempo {
namespace {

using namespace contracts;
using namespace contracts::ws_cep;
namespace soap = net::soap;
using test::HttpServer;
using test::ScriptedReply;

// SetUp hands over a base address that ends in a slash and this path begins with one, yet the
// request is expected at exactly this path, so the two must be joined with a single slash.
constexpr const char* kSoapPath = "/WS/ConsultaCepWS.dll/soap/ISDMCep";
constexpr const char* kWsdlPath = "/WS/ConsultaCepWS.dll/wsdl/ISDMCep";
constexpr const char* kToken = "t0k3n-s3cr3t0";
constexpr const char* kInfo = "SR:srv CL:pc DB:zempo U:ana UC:ZEMPO";

// A reply as the service writes it: the array's items refer to structs after it.
std::string cepReply(const std::vector<CepStruct>& enderecos,
                     const std::string& operation = "ConsultaCep") {
    // Both strings grow in step: items collects the references and structs the bodies they point
    // to. For two addresses the array holds href "#1" and "#2", and the structs with id "1" and
    // "2" follow after it, so the reader must resolve references that point forward.
    std::string items, structs;
    for (size_t i = 0; i < enderecos.size(); ++i) {
        const CepStruct& e = enderecos[i];
        const std::string id = std::to_string(i + 1);
        items += R"(<item href="#)" + id + R"("/>)";
        structs += R"(<NS2:CepStruct id=")" + id + R"(" xsi:type="NS2:CepStruct">)";
        // The values go into the XML as they are, without escaping, so test data must not contain
        // "<" or "&".
        const std::pair<const char*, std::string> fields[] = {
            {"cod_munic", e.cod_munic},   {"cep", e.cep},
            {"endereco", e.endereco},     {"uf", e.uf},
            {"nome_munic", e.nome_munic}, {"bairro", e.bairro}};
        for (const auto& [name, value] : fields)
            structs +=
                std::string("<") + name + R"( xsi:type="xsd:string">)" + value + "</" + name + ">";
        structs += "</NS2:CepStruct>";
    }
    // The operation names both the opening and the closing Response element, so it has to match
    // the operation the test calls. An empty vector gives arrayType "CepStruct[0]" and a return
    // element without items.
    return R"(<?xml version="1.0"?>
<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"
  xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
  xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/">
<SOAP-ENV:Body SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">
<NS1:)" + operation +
           R"(Response xmlns:NS1="urn:U_SDM-ISDMCep" xmlns:NS2="urn:ActionWebService">
<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS2:CepStruct[)" +
           std::to_string(enderecos.size()) + "]\">" + items + "</return>" + structs +
           "</NS1:" + operation + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// Builds the body only; the caller picks the HTTP status, which lets the same kind of fault be
// served with 500 and with 200.
std::string faultReply(const std::string& text) {
    return R"(<?xml version="1.0"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"><SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>)" +
           text + "</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// The service name can be changed to publish a WSDL that lacks the service the proxy looks for,
// while the port name stays the same. The location is the address the call should then go to.
std::string wsdl(const std::string& location, const std::string& service = "ISDMCepservice") {
    return R"(<?xml version="1.0"?>
<definitions xmlns="http://schemas.xmlsoap.org/wsdl/" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/"
    name="ISDMCepservice" targetNamespace="http://tempuri.org/">
  <service name=")" +
           service + R"(">
    <port name="ISDMCepPort" binding="ISDMCepbinding"><soap:address location=")" +
           location +
           R"("/></port>
  </service>
</definitions>)";
}

ScriptedReply xmlReply(int status, std::string body) {
    return {status, std::move(body), "text/xml; charset=utf-8"};
}

// The accented letters make the comparisons cover the decoding of UTF-8 text as well as the field
// mapping.
const CepStruct kSe{"3550308", "01001000", "PRAÇA DA SÉ", "SP", "SÃO PAULO", "SÉ"};
const CepStruct kCentro{"3304557", "20010000",       "RUA PRIMEIRO DE MARÇO",
                        "RJ",      "RIO DE JANEIRO", "CENTRO"};

// Compares the six fields cepReply writes. A field added to the struct has to be added in both
// places, or its loss would go unnoticed.
bool sameAddress(const CepStruct& a, const CepStruct& b) {
    return a.cod_munic == b.cod_munic && a.cep == b.cep && a.endereco == b.endereco &&
           a.uf == b.uf && a.nome_munic == b.nome_munic && a.bairro == b.bairro;
}

TEST(ContractRegistration, RunsOncePerLoadAndLeavesTheRegistriesAsTheyWereWhenRunAgain) {
    RegistraContratos();
    // The sizes are taken after a first registration, so the checks below see only what repeated
    // registering and releasing changes.
    const size_t interfaces = InvRegistry().size();
    const size_t types = RemTypeRegistry().size();
    RegistraContratos();
    LiberaContratos();
    // This reader echoes its arguments, so the answer "contracts/host" further down shows that the
    // function passed here is the one consulted.
    RegistraContratos(
        [](const std::string& section, const std::string& key) { return section + "/" + key; });
    EXPECT_EQ(InvRegistry().size(), interfaces);
    EXPECT_EQ(RemTypeRegistry().size(), types);
    EXPECT_EQ(ConfiguracaoContratos("contracts", "host"), "contracts/host");
    LiberaContratos();
    // Releasing drops the reader too: the same lookup now gives an empty string.
    EXPECT_EQ(ConfiguracaoContratos("contracts", "host"), "");
    // The release above is followed by a new registration, so the lookups below run in the
    // registered state.
    RegistraContratos();

    const ContractUnit& unit = UnidadeWS_CEP();
    const InterfaceDef& cep = unit.interfaceDef("ISDMCep");
    const std::optional<InterfaceEntry> entry = InvRegistry().find(cep);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->ns, "urn:U_SDM-ISDMCep");
    EXPECT_EQ(entry->encoding, "utf-8");
    EXPECT_FALSE(entry->document);
    EXPECT_TRUE(entry->methods.empty());
    // The action is the namespace, a "#" and the operation name; no action is listed per method.
    EXPECT_EQ(entry->soapAction("ConsultaEndereco"), "urn:U_SDM-ISDMCep#ConsultaEndereco");
    std::vector<std::string> operations;
    for (const OperationDef& o : cep.operations) operations.push_back(o.name);
    // The vectors compare in order, so this fixes the sequence as well as the names: the AS_
    // operations come ahead of the contract's own two.
    EXPECT_EQ(operations,
              (std::vector<std::string>{"AS_ApplyUpdates", "AS_GetRecords", "AS_DataRequest",
                                        "AS_GetProviderNames", "AS_GetParams", "AS_RowRequest",
                                        "AS_Execute", "ConsultaCep", "ConsultaEndereco"}));
    EXPECT_FALSE(cep.operation("AS_Execute")->result);
    EXPECT_EQ(cep.operation("AS_GetRecords")->param("RecsOut")->direction, Direction::Out);

    const std::optional<TypeEntry> cls = RemTypeRegistry().entryOf(unit.classDef("CepStruct"));
    ASSERT_TRUE(cls);
    EXPECT_EQ(cls->ns, "urn:ActionWebService");
    EXPECT_EQ(cls->xmlName(), "CepStruct");
    // Compares addresses: the registry must refer to the unit's own definition, not to an equal
    // copy.
    EXPECT_EQ(RemTypeRegistry().find("urn:ActionWebService", "CepStructArray")->type,
              &unit.arrayDef("CepStructArray"));
}

// The server is a member, so it is already listening when SetUp asks for its address. The
// configuration outlives each test object, hence the reset in TearDown: a later test would
// otherwise inherit the address of a server that is gone.
class CepService : public ::testing::Test {
protected:
    void SetUp() override { DefineConfiguracaoCep(server.url() + "/", kToken); }
    void TearDown() override { DefineConfiguracaoCep("", ""); }

    HttpServer server;
};

TEST_F(CepService, ConsultaCepSendsTheTokenAndTheCodeAndReadsEveryAddress) {
    server.setReply(xmlReply(200, cepReply({kSe, kCentro})));
    EXPECT_EQ(TokenServicoCep(), kToken);
    const CepStructArray found = GetISDMCep()->ConsultaCep(TokenServicoCep(), "01001000", kInfo);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(sameAddress(found[0], kSe));
    EXPECT_TRUE(sameAddress(found[1], kCentro));

    // The reply has been read by now, so the request is complete and can be examined.
    const test::RecordedRequest got = server.lastRequest();
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.path, kSoapPath);
    EXPECT_EQ(got.header("SOAPAction"), "\"urn:U_SDM-ISDMCep#ConsultaCep\"");
    EXPECT_EQ(got.header("Content-Type"), "text/xml; charset=utf-8");
    // The expected elements are spread over indented lines, so both sides are compared as trees
    // rather than byte by byte. Order, names and xsi types still count.
    EXPECT_EQ(test::soapBodyTree(got.body),
              test::encodedCallTree("urn:U_SDM-ISDMCep", "ConsultaCep",
                                    std::string(R"(<pHashAut xsi:type="xsd:string">)") + kToken +
                                        R"(</pHashAut>
          <cep xsi:type="xsd:string">01001000</cep>
          <pInfo xsi:type="xsd:string">)" +
                                        kInfo + "</pInfo>"));
}

TEST_F(CepService, ConsultaEnderecoSendsTheSearchAndAnEmptyArrayIsNoAddress) {
    // The operation must be named here, because the default would produce a ConsultaCepResponse
    // element.
    server.setReply(xmlReply(200, cepReply({}, "ConsultaEndereco")));
    const CepStructArray found = GetISDMCep()->ConsultaEndereco(kToken, "", "", "", "", 30, kInfo);
    EXPECT_TRUE(found.empty());
    const test::RecordedRequest got = server.lastRequest();
    EXPECT_EQ(got.header("SOAPAction"), "\"urn:U_SDM-ISDMCep#ConsultaEndereco\"");
    // Empty search terms still travel as empty elements instead of being left out, and the limit
    // goes as xsd:int, not as a string.
    EXPECT_EQ(test::soapBodyTree(got.body),
              test::encodedCallTree("urn:U_SDM-ISDMCep", "ConsultaEndereco",
                                    std::string(R"(<pHashAut xsi:type="xsd:string">)") + kToken +
                                        R"(</pHashAut>
          <endereco xsi:type="xsd:string"/>
          <bairro xsi:type="xsd:string"/>
          <nome_munic xsi:type="xsd:string"/>
          <uf xsi:type="xsd:string"/>
          <limit xsi:type="xsd:int">30</limit>
          <pInfo xsi:type="xsd:string">)" +
                                        kInfo + "</pInfo>"));
}

TEST_F(CepService, FailedRepliesThrowWithoutTheToken) {
    struct Case {
        const char* what;
        ScriptedReply reply;
        int httpStatus;  // of a SoapError; 0 for a fault
    };
    // A fault in the body decides the exception whatever the HTTP status, so 500 and 200 both lead
    // to SoapFault. Without one, the result is a SoapError carrying the status received, even 200
    // when the body is empty or has no envelope.
    const Case cases[] = {
        {"fault", xmlReply(500, faultReply(std::string("Token ") + kToken + " recusado")), 0},
        {"fault with success status", xmlReply(200, faultReply("CEP inválido")), 0},
        {"not found", {404, "<html>não há</html>", "text/html"}, 404},
        {"server error without a fault", {500, "erro", "text/plain"}, 500},
        {"no envelope", xmlReply(200, "<resposta/>"), 200},
        {"empty", xmlReply(200, ""), 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.setReply(c.reply);
        try {
            GetISDMCep()->ConsultaCep(kToken, "01001000", kInfo);
            // ADD_FAILURE records the failure and goes on, so the remaining cases still run.
            ADD_FAILURE() << "no exception";
        } catch (const soap::SoapFault& e) {
            // A case that expects a SoapError but ends up here has a nonzero status and fails on
            // this line.
            EXPECT_EQ(c.httpStatus, 0);
            EXPECT_EQ(std::string(e.what()).find(kToken), std::string::npos) << e.what();
            if (std::string(c.what) == "fault") {
                // The text around the token survives and the token becomes eight asterisks. It has
                // 13 characters, so the mask does not show its length.
                EXPECT_STREQ(e.what(), "Token ******** recusado");
            }
        } catch (const soap::SoapError& e) {
            EXPECT_EQ(e.httpStatus(), c.httpStatus) << e.what();
            EXPECT_EQ(std::string(e.what()).find(kToken), std::string::npos);
        }
    }
}

TEST_F(CepService, TransportFailuresThrow) {
    test::ClosedPort closed;
    try {
        // The explicit address takes the place of the configured one, which still points at the
        // running server.
        GetISDMCep(false, closed.url() + kSoapPath)->ConsultaCep(kToken, "01001000", kInfo);
        ADD_FAILURE() << "no exception";
    } catch (const net::TransportError& e) {
        EXPECT_EQ(e.kind(), net::FailureKind::Refused);
        EXPECT_EQ(std::string(e.what()).find(kToken), std::string::npos);
    }

    // A certificate the client does not trust: the handshake fails, nothing is sent.
    HttpServer tls(HttpServer::Options{.tls = true});
    try {
        GetISDMCep(false, tls.url() + kSoapPath)->ConsultaCep(kToken, "01001000", kInfo);
        ADD_FAILURE() << "no exception";
    } catch (const net::TransportError& e) {
        EXPECT_EQ(e.kind(), net::FailureKind::Tls);
    }
    // A count of zero shows that the token never left the client.
    EXPECT_EQ(tls.requestCount(), 0u);

    // With neither a configured base nor an explicit address, GetISDMCep itself throws, before
    // there is a proxy to call.
    DefineConfiguracaoCep("", kToken);
    EXPECT_THROW(GetISDMCep(), std::runtime_error);
}

TEST_F(CepService, ThroughTheWsdlTheCallGoesToTheAddressOfTheServicePort) {
    // The service answers only at the address named in the WSDL. A POST to the usual path would
    // get 404, so a successful call proves that the address was taken from the document.
    server.setHandler([this](const test::RecordedRequest& r) {
        if (r.method == "GET" && r.path == kWsdlPath)
            return xmlReply(200, wsdl(server.url() + "/outro/soap"));
        if (r.method == "POST" && r.path == "/outro/soap") return xmlReply(200, cepReply({kSe}));
        return ScriptedReply{404, "", ""};
    });
    const CepStructArray found = GetISDMCep(true)->ConsultaCep(kToken, "01001000", kInfo);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(sameAddress(found[0], kSe));
    const std::vector<test::RecordedRequest> requests = server.requests();
    // Exactly two requests: first the WSDL, then the call.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, kWsdlPath);
    EXPECT_EQ(requests[1].path, "/outro/soap");

    // The address is still good, but it now stands under another service name, so the lookup of
    // the expected service must fail instead of taking whatever service is there.
    server.setHandler([this](const test::RecordedRequest&) {
        return xmlReply(200, wsdl(server.url() + "/outro/soap", "OutroServico"));
    });
    EXPECT_THROW(GetISDMCep(true)->ConsultaCep(kToken, "01001000", kInfo), soap::SoapError);
}

TEST(CepWsdl, AWsdlReadOverHttpsMustNameAnHttpsEndpoint) {
    HttpServer tls(HttpServer::Options{.tls = true});
    // The endpoint is plain http although the document itself comes over TLS; following it would
    // send the token unencrypted.
    tls.setReply(xmlReply(200, wsdl("http://127.0.0.1:9/WS/ConsultaCepWS.dll/soap/ISDMCep")));
    RegistraContratos();
    soap::CallOptions options;
    // Trusting the test certificate lets the handshake succeed, so the exception below comes from
    // the endpoint and not from TLS.
    options.caFile = tls.caFile();
    RemoteInterface proxy =
        RemoteInterface::fromWsdl(UnidadeWS_CEP().interfaceDef("ISDMCep"), tls.url() + kWsdlPath,
                                  "ISDMCepservice", "ISDMCepPort", options);
    std::vector<Value> args;
    // The arguments are positional and follow the operation's parameters: token, postal code,
    // info.
    for (const char* text : {kToken, "01001000", kInfo}) args.emplace_back(std::string(text));
    EXPECT_THROW(proxy.invoke("ConsultaCep", args), soap::SoapError);
    // The single request is the WSDL; the call was never sent, and the refused address is not kept
    // in the proxy.
    EXPECT_EQ(tls.requestCount(), 1u);
    EXPECT_TRUE(proxy.url().empty());
}

}  // namespace
}  // namespace zempo
