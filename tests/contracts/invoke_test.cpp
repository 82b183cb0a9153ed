// Requests and replies of both styles: the document/literal envelope of an operation with
// registered extras, the rpc/encoded envelopes of the postal-code contract, multi-references,
// var and out parameters, faults and replies that are no envelope.
#include "contracts/invoke.h"

#include <gtest/gtest.h>

#include "contracts/Contratos.h"
#include "contracts/WS_CEP.h"
#include "contracts/namespaces.h"
#include "tests/contracts/support/fixture.h"
#include "tests/contracts/support/xmltree.h"

namespace zempo {
namespace {

using namespace contracts;
namespace soap = net::soap;
using test::ContractFixture;
using test::encodedCallTree;
using test::soapBodyTree;
using test::xmlTree;

// The search resumes after the inserted value, so a value that itself contains the word is not
// replaced again. The word must not be empty, since an empty one would match at every position and
// the loop would not end.
std::string replaceAll(std::string text, const std::string& word, const std::string& value) {
    for (size_t at = text.find(word); at != std::string::npos;
         at = text.find(word, at + value.size()))
        text.replace(at, word.size(), value);
    return text;
}

// Declares SOAP-ENV, xsd, xsi and SOAP-ENC around the body, so test bodies use these prefixes
// freely. Any other prefix, such as NS1 or p, has to be declared inside the body passed in.
std::string envelopeText(const std::string& body) {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"
    xmlns:xsd="http://www.w3.org/2001/XMLSchema"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/">
<SOAP-ENV:Body>)" +
           body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

TEST(DocumentStyle, TheRequestIsWrappedInTheOperationWithTheRegisteredExtras) {
    ContractFixture f;
    const InterfaceDef& i = f.unit.interfaceDef("IPessoas");
    // The lookup result is dereferenced unchecked, so the fixture must already have registered
    // this interface. The entry is held as a copy.
    const InterfaceEntry entry = *f.interfaces.find(i);
    EXPECT_EQ(entry.soapAction("Buscar"), "http://tempuri.org/IPessoas/Buscar");

    auto chaves = makeArray(f.unit.arrayDef("ArrayOfstring"));
    chaves->append(std::string("35240512345678000199550010000000011000000010"));
    auto pessoa = f.make("Pessoa2");
    pessoa->set("Documento", std::string("1"));
    // The arguments are appended one by one in parameter order. A list initializer would have to
    // copy them, and a Value can hold an object through a unique_ptr, which only moves.
    std::vector<Value> args;
    args.emplace_back(std::int64_t{77});
    args.emplace_back(std::string("Juridica"));
    args.emplace_back(std::move(pessoa));
    args.emplace_back(chaves);
    args.emplace_back(std::string("a & b"));
    soap::Envelope envelope;
    writeRequest(envelope, entry, *i.operation("Buscar"), args, f.types);

    // The markers stand for namespaces known only at run time. The enumeration and the array move
    // their own element into another namespace, while pessoa stays in the operation's namespace
    // and only its field changes. Of the object's fields only Documento was set, and only it is
    // expected in the request.
    const std::string expected = replaceAll(replaceAll(replaceAll(R"(
        <Buscar xmlns="http://tempuri.org/">
          <protocolo>77</protocolo>
          <tipo xmlns="$E">Juridica</tipo>
          <pessoa><p:Documento xmlns:p="$P">1</p:Documento></pessoa>
          <chaves xmlns="$A"><string>35240512345678000199550010000000011000000010</string></chaves>
          <nota>a &amp; b</nota>
        </Buscar>)",
                                                                  "$E", f.enumNs),
                                                       "$P", f.pessoasNs),
                                            "$A", serializationArraysNamespace());
    EXPECT_EQ(soapBodyTree(envelope.toString()), xmlTree(expected));

    // A missing object in a nillable parameter.
    args[2] = Value{};
    // Each call gets a fresh envelope, because the first one already holds a written operation.
    soap::Envelope nil;
    writeRequest(nil, entry, *i.operation("Buscar"), args, f.types);
    // This matches raw text, so the nil attribute has to come directly after the element name. The
    // parameter is still sent, marked as nil, and not left out.
    EXPECT_NE(nil.toString().find(R"(<pessoa xsi:nil="true")"), std::string::npos);

    // Four arguments now face five parameters. The mismatch has to raise an exception and not send
    // a request that lacks nota.
    args.pop_back();
    soap::Envelope shorter;
    EXPECT_THROW(writeRequest(shorter, entry, *i.operation("Buscar"), args, f.types),
                 std::invalid_argument);
}

TEST(DocumentStyle, TheReplyIsReadFromTheRegisteredReturnElement) {
    ContractFixture f;
    const InterfaceDef& i = f.unit.interfaceDef("IPessoas");
    const InterfaceEntry entry = *f.interfaces.find(i);
    const OperationDef& buscar = *i.operation("Buscar");
    // Outro comes before the result, so a reader that simply took the first child would fail here.
    // The return element has to be found by its name.
    const std::string found = replaceAll(R"(
        <BuscarResponse xmlns="http://tempuri.org/">
          <Outro>ignorado</Outro>
          <BuscarResult xmlns:p="$P"><p:Documento>42</p:Documento><p:Nome>Ana</p:Nome></BuscarResult>
        </BuscarResponse>)",
                                         "$P", f.pessoasNs);
    CallResult r = readResponse(soap::Reply::parse(envelopeText(found)), entry, buscar, f.types);
    // The pointer is only borrowed: the object still belongs to r, which must outlive every use of
    // p.
    auto* p = std::get<std::unique_ptr<TRemotable>>(r.result).get();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->text("Documento"), "42");
    EXPECT_EQ(p->text("Nome"), "Ana");
    // Idade is absent from the reply, and the object keeps that apart from a field that was
    // received.
    EXPECT_FALSE(p->stored("Idade"));

    // A return element marked nil and a response without any return element both give a missing
    // result, with no exception.
    const char* empty[] = {
        R"(<BuscarResponse xmlns="http://tempuri.org/"><BuscarResult xsi:nil="true"/></BuscarResponse>)",
        R"(<BuscarResponse xmlns="http://tempuri.org/"/>)",
    };
    for (const char* body : empty) {
        SCOPED_TRACE(body);
        CallResult nothing =
            readResponse(soap::Reply::parse(envelopeText(body)), entry, buscar, f.types);
        EXPECT_TRUE(isMissing(nothing.result));
    }
}

// The postal-code contract, as the module registers it.
class RpcStyle : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so registration is repeated when several of them share
    // a process. It must come first, because entry() dereferences its lookup without a check.
    void SetUp() override { RegistraContratos(); }
    const InterfaceDef& cep() const { return ws_cep::UnidadeWS_CEP().interfaceDef("ISDMCep"); }
    InterfaceEntry entry() const { return *InvRegistry().find(cep()); }
    std::string request(const char* operation, const std::vector<Value>& args) const {
        // The flag selects the encoded style, whose encodingStyle attribute is checked below. The
        // document/literal tests construct their envelope without it.
        soap::Envelope envelope(true);
        writeRequest(envelope, entry(), *cep().operation(operation), args, RemTypeRegistry());
        return envelope.toString();
    }
    CallResult reply(const char* operation, const std::string& body) const {
        return readResponse(soap::Reply::parse(envelopeText(body)), entry(),
                            *cep().operation(operation), RemTypeRegistry());
    }
};

TEST_F(RpcStyle, ParametersAreUnqualifiedWithTheirXsiTypes) {
    std::vector<Value> args;
    // The texts fill the first five parameters in order. The third is empty on purpose: bairro
    // must still be sent as an empty typed element, neither dropped nor marked nil.
    for (const char* text : {"t0k3n", "AV PAULISTA", "", "SAO PAULO", "SP"})
        args.emplace_back(std::string(text));
    // The value is held in 64 bits but goes out as xsd:int, the type the contract declares for
    // limit.
    args.emplace_back(std::int64_t{30});
    args.emplace_back(std::string("SR:db CL:pc U:ana"));
    const std::string xml = request("ConsultaEndereco", args);
    EXPECT_EQ(soapBodyTree(xml), encodedCallTree("urn:U_SDM-ISDMCep", "ConsultaEndereco", R"(
          <pHashAut xsi:type="xsd:string">t0k3n</pHashAut>
          <endereco xsi:type="xsd:string">AV PAULISTA</endereco>
          <bairro xsi:type="xsd:string"/>
          <nome_munic xsi:type="xsd:string">SAO PAULO</nome_munic>
          <uf xsi:type="xsd:string">SP</uf>
          <limit xsi:type="xsd:int">30</limit>
          <pInfo xsi:type="xsd:string">SR:db CL:pc U:ana</pInfo>)"));
    EXPECT_NE(xml.find(R"(SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/")"),
              std::string::npos);
}

// OwnerData travels both ways as a variant. With no value it is sent as nil without a type; in the
// reply its xsi:type alone decides what is stored, so xsd:double with 2.5 arrives as a double.
TEST_F(RpcStyle, VariantsVarAndOutParameters) {
    std::vector<Value> args;
    args.emplace_back(std::string("dspCidade"));
    args.emplace_back(std::string("delta"));
    args.emplace_back(std::int64_t{-1});
    args.emplace_back(Value{});
    // The zero only keeps the argument's place in the list.
    args.emplace_back(std::int64_t{0});  // out: not sent
    EXPECT_EQ(soapBodyTree(request("AS_ApplyUpdates", args)),
              encodedCallTree("urn:U_SDM-ISDMCep", "AS_ApplyUpdates", R"(
          <ProviderName xsi:type="xsd:string">dspCidade</ProviderName>
          <Delta xsi:type="xsd:string">delta</Delta>
          <MaxErrors xsi:type="xsd:int">-1</MaxErrors>
          <OwnerData xsi:nil="true"/>)"));

    CallResult r = reply("AS_ApplyUpdates", R"(
        <NS1:AS_ApplyUpdatesResponse xmlns:NS1="urn:U_SDM-ISDMCep">
          <return xsi:type="xsd:boolean">true</return>
          <OwnerData xsi:type="xsd:double">2.5</OwnerData>
          <ErrorCount xsi:type="xsd:int">3</ErrorCount>
        </NS1:AS_ApplyUpdatesResponse>)");
    EXPECT_EQ(std::get<bool>(r.result), true);
    ASSERT_TRUE(r.output("OwnerData"));
    EXPECT_EQ(std::get<double>(*r.output("OwnerData")), 2.5);
    ASSERT_TRUE(r.output("ErrorCount"));
    EXPECT_EQ(std::get<std::int64_t>(*r.output("ErrorCount")), 3);
    // Outputs are looked up by name, and a parameter that was only sent yields nothing.
    EXPECT_FALSE(r.output("ProviderName"));
}

// The same two addresses inline, as references to elements inside the response, and as
// references to elements after it.
TEST_F(RpcStyle, AnArrayOfStructsIsReadInlineOrThroughMultiReferences) {
    const std::string first =
        R"(<cod_munic xsi:type="xsd:string">3550308</cod_munic><cep xsi:type="xsd:string">01001000</cep>
           <endereco xsi:type="xsd:string">PRAÇA DA SÉ</endereco><uf xsi:type="xsd:string">SP</uf>
           <nome_munic xsi:type="xsd:string">SÃO PAULO</nome_munic><bairro xsi:type="xsd:string">SÉ</bairro>)";
    // Unlike the first address, these fields carry no xsi:type, so the reader has to fall back on
    // the types the contract declares.
    const std::string second =
        R"(<cod_munic>3304557</cod_munic><cep>20010000</cep><endereco>RUA 1º DE MARÇO</endereco>
           <uf>RJ</uf><nome_munic>RIO DE JANEIRO</nome_munic><bairro>CENTRO</bairro>)";
    // Both prefixes are bound on the response element, so they go out of scope at its end tag.
    // That matters for the third body, whose targets follow it.
    const std::string open =
        R"(<NS1:ConsultaCepResponse xmlns:NS1="urn:U_SDM-ISDMCep" xmlns:NS2="urn:ActionWebService">)";
    const std::string array =
        R"(<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS2:CepStruct[2]">)";
    const std::string refs = R"(<item href="#1"/><item href="#2"/></return>)";
    const std::string targets =
        R"(<NS2:CepStruct id="1" xsi:type="NS2:CepStruct">)" + first +
        R"(</NS2:CepStruct><NS2:CepStruct id="2" xsi:type="NS2:CepStruct">)" + second +
        "</NS2:CepStruct>";
    const std::string bodies[] = {
        open + array + R"(<item xsi:type="NS2:CepStruct">)" + first + "</item><item>" + second +
            "</item></return></NS1:ConsultaCepResponse>",
        open + array + refs + targets + "</NS1:ConsultaCepResponse>",
        open + array + refs + "</NS1:ConsultaCepResponse>" + targets,
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        // The elements after the response declare the prefix themselves.
        const std::string declared =
            replaceAll(body, R"(<NS2:CepStruct id=)",
                       R"(<NS2:CepStruct xmlns:NS2="urn:ActionWebService" id=)");
        CallResult r = reply("ConsultaCep", declared);
        // A reference into r, which therefore has to stay alive through the checks below.
        const auto& array = std::get<std::shared_ptr<Array>>(r.result);
        ASSERT_TRUE(array);
        ASSERT_EQ(array->items.size(), 2u);
        const auto& a = std::get<std::unique_ptr<TRemotable>>(array->items[0]);
        const auto& b = std::get<std::unique_ptr<TRemotable>>(array->items[1]);
        EXPECT_EQ(a->text("endereco"), "PRAÇA DA SÉ");
        EXPECT_EQ(a->text("nome_munic"), "SÃO PAULO");
        EXPECT_EQ(b->text("cep"), "20010000");
        EXPECT_EQ(b->text("endereco"), "RUA 1º DE MARÇO");
    }
}

// The fault is thrown by parse itself, before any operation or return element is looked up, so a
// caller holding a Reply has no fault left to check for.
TEST(SoapReply, AFaultBecomesAnExceptionCarryingItsFaultString) {
    const std::string fault = envelopeText(R"(
        <SOAP-ENV:Fault>
          <faultcode>SOAP-ENV:Server</faultcode>
          <faultstring>Acesso negado &amp; registrado</faultstring>
          <faultactor>urn:cep</faultactor>
          <detail><codigo>17</codigo></detail>
        </SOAP-ENV:Fault>)");
    try {
        soap::Reply::parse(fault);
        // Reached only if parse returns normally. An exception of another type passes the handler
        // and fails the test as well.
        FAIL() << "no fault";
    } catch (const soap::SoapFault& e) {
        // The message is the decoded text, with the entity turned back into an ampersand, whereas
        // the detail below is kept as markup including its own element.
        EXPECT_STREQ(e.what(), "Acesso negado & registrado");
        EXPECT_EQ(e.faultCode(), "SOAP-ENV:Server");
        EXPECT_EQ(e.faultActor(), "urn:cep");
        EXPECT_EQ(e.detail(), "<detail><codigo>17</codigo></detail>");
    }
}

TEST(SoapReply, AReplyThatIsNoEnvelopeIsRefused) {
    // The cases go from no XML at all, through a well-formed page and an Envelope of a foreign
    // namespace, to an envelope without a Body, one using an unbound prefix, and a document type
    // with an external entity. All must end in the same exception type.
    const std::string cases[] = {
        "",
        "não é XML",
        "<html><body>Erro</body></html>",
        R"(<Envelope xmlns="urn:outro"><Body/></Envelope>)",
        R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"/>)",
        R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><x:y/></s:Body></s:Envelope>)",
        R"(<!DOCTYPE d [<!ENTITY e SYSTEM "file:///etc/passwd">]><d>&e;</d>)",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(soap::Reply::parse(text), soap::SoapError);
    }
    // Parsing succeeds although no element has the id 9. References are followed only by resolve,
    // so the error appears there.
    const soap::Reply dangling = soap::Reply::parse(envelopeText(R"(<r><item href="#9"/></r>)"));
    EXPECT_THROW(dangling.resolve(dangling.payload().first_child()), soap::SoapError);
    // Here a points to b and b back to a. Following the chain must end in an exception and not run
    // forever.
    const soap::Reply circular =
        soap::Reply::parse(envelopeText(R"(<r><a id="1" href="#2"/><b id="2" href="#1"/></r>)"));
    EXPECT_THROW(circular.resolve(circular.payload().first_child()), soap::SoapError);
}

TEST(SoapEnvelope, IsWrittenInTheInterfacesCharset) {
    soap::Envelope envelope;
    soap::appendElement(envelope.body(), "urn:x", "cidade").text().set("São João");
    const std::string latin1 = envelope.toString("ISO-8859-1");
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with the declaration.
    EXPECT_EQ(latin1.rfind(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)", 0), 0u);
    // In Latin-1 the letter ã is the single byte E3, while UTF-8 needs the two bytes C3 A3.
    // Finding the single byte shows that the text was converted and not just labelled.
    EXPECT_NE(latin1.find("S\xe3o Jo\xe3o"), std::string::npos);
    const std::string utf8 = envelope.toString();
    EXPECT_NE(utf8.find("São João"), std::string::npos);
    // Both encodings must read back as the same UTF-8 text, so parse has to honour the charset
    // named in the declaration.
    for (const std::string& text : {latin1, utf8}) {
        const soap::Reply back = soap::Reply::parse(text);
        EXPECT_EQ(soap::textOf(back.payload()), "São João");
    }
    // An unsupported charset is refused with an exception; there is no silent fallback to UTF-8.
    EXPECT_THROW(envelope.toString("utf-16"), std::invalid_argument);
}

}  // namespace
}  // namespace zempo
