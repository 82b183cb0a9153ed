// Instances of the transport-bill contract's types written as its registration binds them,
// read back and destroyed with every object released once; the requests of its operations and
// a reply read as the service sends it.
#include <gtest/gtest.h>

#include "contracts/Contratos.h"
#include "contracts/WSCTe.h"
#include "contracts/contract.h"
#include "contracts/invoke.h"
#include "contracts/namespaces.h"
#include "contracts/registry.h"
#include "contracts/serializer.h"
#include "platform/net/soap.h"
#include "tests/contracts/support/xmltree.h"

namespace zempo {
namespace {

using namespace contracts;
namespace soap = net::soap;
using test::soapBodyTree;
using test::xmlTree;

// The transport-bill unit declared afresh and registered alone into registries of its own.
struct CteTypesUnit {
    // Declares the unit first and then lets the registration fill both registries from it. The
    // registries are members, so two units built in different tests share no entries, and nothing
    // here depends on what the module itself has loaded.
    CteTypesUnit() {
        unit = ws_cte::MontaWSCTe();
        ws_cte::RegistraWSCTe(*unit, interfaces, types, {});
    }
    // Takes the class name of the unit, not the XML name: "CTe3" here is the class whose element
    // is written as "CTe". The new instance has no field stored yet.
    std::unique_ptr<TRemotable> make(const char* cls) const {
        return std::make_unique<TRemotable>(unit->classDef(cls));
    }
    // The item type comes from the field's own declaration, so the array fits the field it is
    // later set into. The field must be an array field of that class, since its array type is
    // dereferenced unchecked.
    std::shared_ptr<Array> array(const char* cls, const char* field) const {
        const ClassDef& c = unit->classDef(cls);
        return makeArray(*c.fields()[static_cast<size_t>(c.indexOf(field))].type.array);
    }
    // The XML of an instance written as element `name` in the namespace of its class.
    std::string write(const TRemotable& object, const char* name) const {
        // The document lives just for this call; the caller gets text and no nodes.
        pugi::xml_document doc;
        Serializer s(types, Style::Document);
        // The namespace is looked up from the object's class while the element name is the
        // caller's choice. That is how a reply object can be written as "BuscarCTesResult", a name
        // that belongs to an operation and not to the class.
        pugi::xml_node e = soap::appendElement(doc, types.classEntry(object.classDef())->ns, name);
        // The root is made the declaration scope before any field is written, as the fields may
        // need declarations of their own, such as the one behind i:nil.
        s.setDeclarationScope(e);
        s.writeFields(e, object);
        // pugixml hands the printed text over through this interface, possibly in several chunks,
        // so each chunk is appended and never assigned.
        struct W : pugi::xml_writer {
            std::string text;
            void write(const void* d, size_t n) override {
                text.append(static_cast<const char*>(d), n);
            }
        } w;
        // Raw format adds no indentation or line breaks, so the text holds just what the
        // serializer put there and can be searched and read back as it stands.
        e.print(w, "", pugi::format_raw);
        return w.text;
    }
    // Counterpart of write: parses the text, makes an instance of the named class and fills it
    // from the root's children. The root's own name and namespace are not checked here.
    std::unique_ptr<TRemotable> read(const std::string& xml, const char* cls) const {
        pugi::xml_document doc;
        // The extra flag keeps a text of blanks when it is an element's sole content; the default
        // parsing would drop it and turn such a value into an empty one. EXPECT is used because
        // ASSERT needs a function returning void, so a parse failure is recorded and the function
        // goes on.
        EXPECT_TRUE(
            doc.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
        Serializer s(types, Style::Document);
        // The instance is owned before reading starts. If readFields throws on a bad value, the
        // half-filled object is freed on the way out and the live count of the fixture still
        // balances.
        auto object = make(cls);
        s.readFields(doc.document_element(), *object);
        return object;
    }
    const InterfaceDef& cte() const { return unit->interfaceDef("ICTe"); }
    // Builds the whole envelope as text. The values in args stand in the order of the operation's
    // parameters, and a value that does not suit its parameter ends in std::invalid_argument,
    // which several tests rely on. The arguments are passed by const reference, so a test can
    // alter one of them and ask again.
    std::string request(const char* operation, const std::vector<Value>& args) const {
        soap::Envelope envelope;
        writeRequest(envelope, *interfaces.find(cte()), *cte().operation(operation), args, types);
        return envelope.toString();
    }
    // Takes the body with its "...Response" wrapper and puts the SOAP 1.1 envelope around it, so
    // that a test spells out just the part that differs. The text then goes through the same
    // parsing and reading as a reply would.
    CallResult reply(const char* operation, const std::string& body) const {
        const std::string text =
            R"(<?xml version="1.0" encoding="utf-8"?>)"
            R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)" +
            body + "</s:Body></s:Envelope>";
        return readResponse(soap::Reply::parse(text), *interfaces.find(cte()),
                            *cte().operation(operation), types);
    }

    // The unit is declared before the registries and so destroyed after them: their entries point
    // at its definitions. For the same reason an instance made from it must not outlive this
    // struct; the tests declare theirs after it.
    std::unique_ptr<ContractUnit> unit;
    InvokableRegistry interfaces;
    RemotableTypeRegistry types;
};

// Expected XML with its namespace words spelled out; longer words stand first in the list.
std::string cteExpand(std::string xml) {
    // Shortens the table below; each argument is the dotted name from which the data-contract
    // namespace is formed.
    const auto dc = [](std::string_view clr) { return dataContractNamespace(clr); };
    const std::pair<std::string, std::string> words[] = {
        {"$WCT", dc("Dominio.ObjetosDeValor.WebService.CTe")},
        {"$WCG", dc("Dominio.ObjetosDeValor.WebService.Carga")},
        {"$ECT", dc("Dominio.ObjetosDeValor.Embarcador.CTe")},
        {"$ECG", dc("Dominio.ObjetosDeValor.Embarcador.Carga")},
        {"$EEN", dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores")},
        {"$EPE", dc("Dominio.ObjetosDeValor.Embarcador.Pessoas")},
        {"$EFR", dc("Dominio.ObjetosDeValor.Embarcador.Frete")},
        {"$EFT", dc("Dominio.ObjetosDeValor.Embarcador.Frota")},
        {"$OCT", dc("Dominio.ObjetosDeValor.CTe")},
        {"$SGT", dc("SGT.WebService")},
        {"$MSG", messageNamespace()},
        {"$ARR", serializationArraysNamespace()},
        {"$XSI", soap::kXsiNs},
    };
    // Words are replaced one after the other over the whole text, so a value put in for an earlier
    // word is scanned again for the later ones. A text without any of the words comes back
    // unchanged.
    for (const auto& [word, value] : words)
        for (size_t at = xml.find(word); at != std::string::npos; at = xml.find(word, at))
            xml.replace(at, word.size(), value);
    return xml;
}

// Holds each test to a balance: as many TRemotable instances alive after it as before. A leaked
// object fails the test even when its own checks pass.
class CteTypes : public ::testing::Test {
protected:
    // The counter is one for the whole process, so its value at the start is kept and later
    // compared, instead of expecting zero.
    void SetUp() override { live = TRemotable::liveInstances(); }
    // Runs once the test body has returned and its locals are destroyed, also when an ASSERT left
    // the body early. The count therefore covers objects the test never released by hand.
    void TearDown() override { EXPECT_EQ(TRemotable::liveInstances(), live); }
    size_t live = 0;
};

// The upload of a transport bill's XML file: the stream goes as the bytes it holds, base64 in
// the message namespace, and comes back the same; the reply's text object is read.
TEST_F(CteTypes, AStreamParameterCarriesItsBytes) {
    CteTypesUnit c;
    // The length is given because the bytes hold a zero, at which a plain C string would end: 20
    // characters of markup, then 0x00 and 0xff, make 22. In base64 these are seven full groups,
    // the last being "Lz4A" for "/", ">" and zero, and "/w==" for the single byte 0xff.
    const std::string bytes("<CTe versao=\"4.00\"/>\x00\xff", 22);
    std::vector<Value> args;
    args.emplace_back(Bytes{bytes});
    const std::string request = c.request("EnviarArquivoXMLCTe", args);
    EXPECT_EQ(
        soapBodyTree(request),
        xmlTree(cteExpand(R"(<EnviarArquivoXMLCTe xmlns="http://tempuri.org/">)"
                          R"(<arquivo xmlns="$MSG">PENUZSB2ZXJzYW89IjQuMDAiLz4A/w==</arquivo>)"
                          "</EnviarArquivoXMLCTe>")));

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(request.c_str()));
    // Matched by local name because the element stands in a namespace, which a plain name test in
    // pugixml's XPath does not resolve; a prefix would not matter either.
    const pugi::xml_node arquivo = doc.select_node("//*[local-name()='arquivo']").node();
    ASSERT_TRUE(arquivo);
    const OperationDef& op = *c.cte().operation("EnviarArquivoXMLCTe");
    // Checked first, since the kind decides which alternative readElement puts into the value;
    // with another kind std::get<Bytes> below would throw.
    ASSERT_EQ(op.params[0].type.kind, Kind::ByteStream);
    const Value back = Serializer(c.types, Style::Document).readElement(arquivo, op.params[0].type);
    // Compares all 22 bytes, the zero included, as both sides are std::string.
    EXPECT_EQ(std::get<Bytes>(back).data, bytes);

    // A text of another kind is no stream.
    args[0] = std::string("PENUZT4=");
    EXPECT_THROW(c.request("EnviarArquivoXMLCTe", args), std::invalid_argument);

    const CallResult r = c.reply(
        "EnviarArquivoXMLCTe",
        cteExpand(
            R"(<EnviarArquivoXMLCTeResponse xmlns="http://tempuri.org/">)"
            R"(<EnviarArquivoXMLCTeResult xmlns:a="$SGT"><a:CodigoMensagem>200</a:CodigoMensagem>)"
            "<a:Objeto>35261212345678000199570010000010011000010010</a:Objeto>"
            "<a:Status>true</a:Status></EnviarArquivoXMLCTeResult>"
            "</EnviarArquivoXMLCTeResponse>"));
    // A borrowed pointer; the result keeps the object and frees it at the end of the test.
    const TRemotable* retorno = std::get<std::unique_ptr<TRemotable>>(r.result).get();
    ASSERT_TRUE(retorno);
    EXPECT_EQ(retorno->text("Objeto"), "35261212345678000199570010000010011000010010");
    EXPECT_TRUE(retorno->boolean("Status"));
    // The reply has no Mensagem element, which leaves the field unset instead of giving it an
    // empty text.
    EXPECT_FALSE(retorno->stored("Mensagem"));
}

// A transport bill with contributor and tax-office notes (both of the note class of its own
// namespace, items "Observacao") and a container with its documents: written in field order,
// each part in the namespace of its class, read back the same and freed whole.
TEST_F(CteTypes, ATransportBillWithNotesAndContainers) {
    CteTypesUnit c;
    // The class is "Observacao3" though its element is "Observacao"; the number tells it from the
    // other classes of that XML name within the unit.
    auto nota = [&](const char* campo, const char* texto) {
        auto o = c.make("Observacao3");
        o->set("Campo", std::string(campo));
        o->set("Texto", std::string(texto));
        return o;
    };
    auto documento = [&](const char* numero, const char* tipo) {
        auto d = c.make("ModalAquaviarioContainerDocumento2");
        d->set("Numero", std::string(numero));
        d->set("TipoDocumento", std::string(tipo));
        return d;
    };

    // The fields are set in an order other than the one written: TipoModal goes in first and comes
    // out as the last element. The order in the XML is that of the class declaration, so the order
    // of these calls has no effect on it.
    auto cte = c.make("CTe3");
    cte->set("TipoModal", std::string("Aquaviario"));
    cte->set("TipoCTE", std::string("Normal"));
    cte->set("Numero", std::int64_t{1001});
    cte->set("Chave", std::string("35261212345678000199570010000010011000010010"));
    cte->set("DataEmissao", TXSDateTime::fromText("2026-12-16T08:30:00-03:00"));
    // The decimal is made from text and keeps its trailing zeros, so "25000.000" is written and
    // read back with all three of them.
    cte->set("PesoTotal", TXSDecimal::fromText("25000.000"));
    auto emitente = c.make("Empresa2");
    emitente->set("CNPJ", std::string("12345678000199"));
    emitente->set("RazaoSocial", std::string("Transportes Araguaia Ltda"));
    // The bill takes over the issuer; emitente is null from here on and the object is counted as
    // part of the bill's tree.
    cte->set("Emitente", std::move(emitente));
    auto contribuinte = c.array("CTe3", "ObservacoesContribuinte");
    contribuinte->append(nota("xCampo1", "Carga refrigerada"));
    contribuinte->append(nota("xCampo2", "Manter a -18 °C"));
    // The array is shared, not moved: the test keeps its own handle and looks into the array again
    // once the bill is gone.
    cte->set("ObservacoesContribuinte", contribuinte);
    auto fisco = c.array("CTe3", "ObservacoesFisco");
    fisco->append(nota("xFisco", "ICMS diferido"));
    cte->set("ObservacoesFisco", fisco);
    auto documentos = c.array("ModalAquaviarioContainer2", "Documentos");
    auto primeiro = documento("101", "NFe");
    primeiro->set("Chave", std::string("35261298765432000155550010000001011000001010"));
    primeiro->set("Serie", std::string("1"));
    primeiro->set("UnidadeMedidaRateada", TXSDecimal::fromText("12.5"));
    documentos->append(std::move(primeiro));
    // This document sets two of its fields, and the expected XML shows just those two, whereas the
    // first one shows five.
    documentos->append(documento("102", "Outros"));
    auto container = c.make("ModalAquaviarioContainer2");
    container->set("NumeroContainer", std::string("MSCU1234567"));
    container->set("Lacre1", std::string("L-1"));
    container->set("Container", std::int64_t{7});
    container->set("Documentos", documentos);
    auto containers = c.array("CTe3", "Containers");
    containers->append(std::move(container));
    cte->set("Containers", containers);

    // Emitente itself stands in the bill's namespace, as a field of the bill, while its children
    // declare another one, that of the issuer's class. The notes and containers declare nothing
    // because their classes share the bill's namespace.
    const std::string expected =
        R"(<CTe xmlns="$ECT">)"
        "<Chave>35261212345678000199570010000010011000010010</Chave>"
        "<Containers><ModalAquaviarioContainer><Container>7</Container><Documentos>"
        "<ModalAquaviarioContainerDocumento>"
        "<Chave>35261298765432000155550010000001011000001010</Chave><Numero>101</Numero>"
        "<Serie>1</Serie><TipoDocumento>NFe</TipoDocumento>"
        "<UnidadeMedidaRateada>12.5</UnidadeMedidaRateada></ModalAquaviarioContainerDocumento>"
        "<ModalAquaviarioContainerDocumento><Numero>102</Numero>"
        "<TipoDocumento>Outros</TipoDocumento></ModalAquaviarioContainerDocumento>"
        "</Documentos><Lacre1>L-1</Lacre1><NumeroContainer>MSCU1234567</NumeroContainer>"
        "</ModalAquaviarioContainer></Containers>"
        "<DataEmissao>2026-12-16T08:30:00-03:00</DataEmissao>"
        R"(<Emitente><CNPJ xmlns="$EPE">12345678000199</CNPJ>)"
        R"(<RazaoSocial xmlns="$EPE">Transportes Araguaia Ltda</RazaoSocial></Emitente>)"
        "<Numero>1001</Numero>"
        "<ObservacoesContribuinte>"
        "<Observacao><Campo>xCampo1</Campo><Texto>Carga refrigerada</Texto></Observacao>"
        "<Observacao><Campo>xCampo2</Campo><Texto>Manter a -18 °C</Texto></Observacao>"
        "</ObservacoesContribuinte>"
        "<ObservacoesFisco>"
        "<Observacao><Campo>xFisco</Campo><Texto>ICMS diferido</Texto></Observacao>"
        "</ObservacoesFisco>"
        "<PesoTotal>25000.000</PesoTotal>"
        "<TipoCTE>Normal</TipoCTE><TipoModal>Aquaviario</TipoModal>"
        "</CTe>";
    const std::string xml = c.write(*cte, "CTe");
    // Both sides are compared as trees.
    EXPECT_EQ(xmlTree(xml), xmlTree(cteExpand(expected)));

    auto back = c.read(xml, "CTe3");
    // The object read is written once more and compared with the first XML, which covers the
    // fields not looked at one by one below.
    EXPECT_EQ(xmlTree(c.write(*back, "CTe")), xmlTree(xml));
    EXPECT_EQ(back->integer("Numero"), 1001);
    EXPECT_EQ(back->text("TipoModal"), "Aquaviario");
    EXPECT_EQ(std::get<std::unique_ptr<TXSDecimal>>(back->get("PesoTotal"))->text, "25000.000");
    // Neither element is in the XML, and reading must not mark such fields as stored; otherwise
    // the second writing would add elements.
    EXPECT_FALSE(back->stored("ObservacoesGeral"));
    EXPECT_FALSE(back->stored("Tomador"));
    ASSERT_EQ(back->array("ObservacoesContribuinte")->items.size(), 2u);
    const auto& lidas = back->array("ObservacoesFisco")->items;
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_EQ(std::get<std::unique_ptr<TRemotable>>(lidas[0])->text("Texto"), "ICMS diferido");
    const auto& lidos = back->array("Containers")->items;
    ASSERT_EQ(lidos.size(), 1u);
    const TRemotable& lido = *std::get<std::unique_ptr<TRemotable>>(lidos[0]);
    ASSERT_EQ(lido.array("Documentos")->items.size(), 2u);
    EXPECT_EQ(std::get<std::unique_ptr<TRemotable>>(lido.array("Documentos")->items[1])
                  ->text("TipoDocumento"),
              "Outros");

    // The bill, its issuer, three notes, a container and two documents, in each tree.
    EXPECT_EQ(TRemotable::liveInstances(), live + 16);
    // Each tree counts 1 + 1 + 3 + 1 + 2 = 8 instances. The dates and decimals the bill also holds
    // do not enter the count. Freeing the first tree leaves the 8 of the one read back.
    cte.reset();
    EXPECT_EQ(TRemotable::liveInstances(), live + 8);
    // The arrays outlive the bill through the test's handles, but their items do not: an owner's
    // destruction empties its arrays of objects instead of leaving this to the last handle.
    EXPECT_TRUE(contribuinte->items.empty());
    EXPECT_TRUE(containers->items.empty());
    // This array hangs one level deeper, in the container, and is emptied when the container goes
    // with the bill.
    EXPECT_TRUE(documentos->items.empty());
}

// A cargo quantity has a unit of each kind: the enumeration in Unidade (not nillable) and the
// class of the same XML name in UnidadeMedida (nillable), each written as its kind.
TEST_F(CteTypes, AQuantityWithBothUnitFields) {
    CteTypesUnit c;
    auto unidade = c.make("UnidadeMedida3");
    unidade->set("Codigo", std::int64_t{1});
    unidade->set("Descricao", std::string("Quilograma"));
    auto q = c.make("QuantidadeCarga2");
    q->set("Medida", std::string("PESO BRUTO"));
    q->set("Quantidade", TXSDecimal::fromText("1250.500"));
    // An enumeration value is held as the text of its member and checked against the enumeration
    // when set.
    q->set("Unidade", std::string("KG"));
    q->set("UnidadeMedida", std::move(unidade));
    const std::string xml = c.write(*q, "QuantidadeCarga");
    EXPECT_EQ(xmlTree(xml),
              xmlTree(cteExpand(R"(<QuantidadeCarga xmlns="$ECT"><Medida>PESO BRUTO</Medida>)"
                                "<Quantidade>1250.500</Quantidade><Unidade>KG</Unidade>"
                                "<UnidadeMedida><Codigo>1</Codigo>"
                                "<Descricao>Quilograma</Descricao></UnidadeMedida>"
                                "</QuantidadeCarga>")));
    auto back = c.read(xml, "QuantidadeCarga2");
    // The enumeration comes back as text and the class as an object, although both types bear the
    // XML name UnidadeMedida; the field's declared type decides which one is read.
    EXPECT_EQ(back->text("Unidade"), "KG");
    EXPECT_EQ(back->object("UnidadeMedida")->text("Descricao"), "Quilograma");
    EXPECT_EQ(xmlTree(c.write(*back, "QuantidadeCarga")), xmlTree(xml));

    // A member the enumeration lacks is refused and changes nothing; a missing unit object is
    // written as nil, while the enumeration has no such form.
    EXPECT_THROW(q->set("Unidade", std::string("Quilograma")), std::invalid_argument);
    // The earlier member is still there, so the check comes before the old value is given up.
    EXPECT_EQ(q->text("Unidade"), "KG");
    EXPECT_THROW(q->set("Unidade", Value{}), std::invalid_argument);
    // Setting an empty value frees the unit object held so far and leaves the field stored as nil.
    // That differs from a field never set, which writes no element at all.
    q->set("UnidadeMedida", Value{});
    EXPECT_EQ(xmlTree(c.write(*q, "QuantidadeCarga")),
              xmlTree(cteExpand(R"(<QuantidadeCarga xmlns="$ECT" xmlns:i="$XSI">)"
                                "<Medida>PESO BRUTO</Medida><Quantidade>1250.500</Quantidade>"
                                R"(<Unidade>KG</Unidade><UnidadeMedida i:nil="true"/>)"
                                "</QuantidadeCarga>")));
    // A new quantity writes nothing: its unit is optional like every other field.
    EXPECT_EQ(xmlTree(c.write(*c.make("QuantidadeCarga"), "QuantidadeCarga")),
              xmlTree(cteExpand(R"(<QuantidadeCarga xmlns="$ECT"/>)")));
    // The same mistake in received XML surfaces as SoapError, not as the std::invalid_argument
    // that set throws. The instance begun inside read is freed as the exception passes.
    EXPECT_THROW(c.read(cteExpand(R"(<QuantidadeCarga xmlns="$ECT"><Unidade>KGS</Unidade>)"
                                  "</QuantidadeCarga>"),
                        "QuantidadeCarga2"),
                 soap::SoapError);
}

// A reply page of transport bills as the service sends it: the page in Objeto, its bills under
// the item name "CTe", each bill's notes of the note class of Dominio.ObjetosDeValor.CTe, its
// order protocols as "int" items, its dates as text; read, written back the same, freed whole.
TEST_F(CteTypes, AReplyPageOfTransportBills) {
    CteTypesUnit c;
    // The second bill carries a nil Veiculo and no Remetente, so the two forms of a missing object
    // can be told apart after reading.
    const std::string result =
        R"(<BuscarCTesResult xmlns="$SGT" xmlns:i="$XSI">)"
        "<CodigoMensagem>200</CodigoMensagem>"
        "<DataRetorno>16/12/2026 10:00:00</DataRetorno>"
        "<Objeto><Itens>"
        R"(<CTe xmlns="$WCT">)"
        "<Chave>35261212345678000199570010000010011000010010</Chave>"
        "<DataEmissao>16/12/2026 08:30:00</DataEmissao>"
        "<Numero>1001</Numero>"
        R"(<ObservacoesContribuinte><Observacao xmlns="$OCT"><Descricao>Carga refrigerada</Descricao>)"
        "<Identificador>xObs</Identificador></Observacao></ObservacoesContribuinte>"
        R"(<ProtocolosDePedidos><int xmlns="$ARR">11</int><int xmlns="$ARR">12</int>)"
        "</ProtocolosDePedidos>"
        R"(<Remetente><RazaoSocial xmlns="$EPE">Frigorífico Boa Vista</RazaoSocial></Remetente>)"
        R"(<ValorFrete><ComponentesAdicionais xmlns="$EFR"><ComponenteAdicional>)"
        "<ValorComponente>150.00</ValorComponente></ComponenteAdicional>"
        R"(</ComponentesAdicionais><ValorTotalAReceber xmlns="$EFR">3150.00</ValorTotalAReceber>)"
        "</ValorFrete>"
        "</CTe>"
        R"(<CTe xmlns="$WCT"><Chave>35261212345678000199570010000010021000010020</Chave>)"
        R"(<Numero>1002</Numero><Veiculo i:nil="true"/></CTe>)"
        "</Itens><NumeroTotalDeRegistro>2</NumeroTotalDeRegistro></Objeto>"
        "<Status>true</Status>"
        "</BuscarCTesResult>";
    CallResult r =
        c.reply("BuscarCTes", cteExpand(R"(<BuscarCTesResponse xmlns="http://tempuri.org/">)" +
                                        result + "</BuscarCTesResponse>"));
    // Moves the object out of the call result, which is left with a null pointer. With retorno as
    // sole owner, the reset further down really frees the tree while r is still in scope.
    auto retorno = std::move(std::get<std::unique_ptr<TRemotable>>(r.result));
    ASSERT_TRUE(retorno);
    EXPECT_EQ(retorno->classDef().name, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2");
    // Written under the result element's name, the object must give the same tree as received, the
    // nil vehicle and the order of the items included.
    EXPECT_EQ(xmlTree(c.write(*retorno, "BuscarCTesResult")), xmlTree(cteExpand(result)));

    const TRemotable* pagina = retorno->object("Objeto");
    ASSERT_TRUE(pagina);
    EXPECT_EQ(pagina->integer("NumeroTotalDeRegistro"), 2);
    // The handle is copied, so the array can still be examined after the reply that held it has
    // been freed.
    const auto itens = pagina->array("Itens");
    ASSERT_EQ(itens->items.size(), 2u);
    const TRemotable& primeiro = *std::get<std::unique_ptr<TRemotable>>(itens->items[0]);
    EXPECT_EQ(primeiro.classDef().name, "CTe4");
    // In this class the date is a text field and keeps the service's day-first form unparsed,
    // unlike the bill class of the previous tests, whose DataEmissao is a TXSDateTime.
    EXPECT_EQ(primeiro.text("DataEmissao"), "16/12/2026 08:30:00");
    // Items of an array of integers are plain values in the variant and are read without an object
    // in between.
    EXPECT_EQ(std::get<std::int64_t>(primeiro.array("ProtocolosDePedidos")->items[1]), 12);
    const TRemotable& nota =
        *std::get<std::unique_ptr<TRemotable>>(primeiro.array("ObservacoesContribuinte")->items[0]);
    EXPECT_EQ(nota.classDef().name, "Observacao4");
    EXPECT_EQ(nota.text("Identificador"), "xObs");
    EXPECT_EQ(primeiro.object("Remetente")->text("RazaoSocial"), "Frigorífico Boa Vista");
    const TRemotable& segundo = *std::get<std::unique_ptr<TRemotable>>(itens->items[1]);
    // Nil counts as stored with a null object; an absent element is not stored. Code that needs to
    // know which of the two arrived has to ask stored, since the object alone is null for the nil.
    EXPECT_TRUE(segundo.stored("Veiculo"));
    EXPECT_FALSE(segundo.object("Veiculo"));
    EXPECT_FALSE(segundo.stored("Remetente"));

    // The reply, its page, two bills, a note, a party, a freight value and its component.
    EXPECT_EQ(TRemotable::liveInstances(), live + 8);
    // Ends the whole page: pagina, primeiro, nota and segundo point into it and must not be used
    // from here on.
    retorno.reset();
    EXPECT_EQ(TRemotable::liveInstances(), live);
    EXPECT_TRUE(itens->items.empty());
}

// Destroying a transport bill frees its 11 arrays of objects with every item and its 25 object
// fields, each object once; an endorsement record frees the whole bill it holds.
TEST_F(CteTypes, DestroyingATransportBillFreesEveryObjectOnce) {
    CteTypesUnit c;
    const ClassDef& cls = c.unit->classDef("CTe3");
    // The fields are gathered from the class declaration and not named, so the test follows the
    // contract; the two counts asserted below show when a field is added or changes kind.
    std::vector<const FieldDef*> objectArrays, objects;
    for (const FieldDef& f : cls.fields()) {
        // Arrays of plain values are left out, as they have no instances to free.
        if (f.type.kind == Kind::Array && f.type.array->element.kind == Kind::Object)
            objectArrays.push_back(&f);
        // Dates and decimals are heap objects owned by their field too, so they are filled in
        // along with the class instances.
        if (f.type.kind == Kind::Object || f.type.kind == Kind::DateTime ||
            f.type.kind == Kind::Decimal)
            objects.push_back(&f);
    }
    ASSERT_EQ(objectArrays.size(), 11u);
    ASSERT_EQ(objects.size(), 25u);

    auto averbacao = c.make("DadosAverbacao2");
    auto cte = c.make("CTe3");
    std::vector<std::shared_ptr<Array>> arrays;
    // Starts at 2 for the endorsement record and the bill.
    size_t made = 2;
    for (const FieldDef* f : objectArrays) {
        auto a = makeArray(*f->type.array);
        // Two items for each array, so that freeing just the first one would show in the count.
        a->append(std::make_unique<TRemotable>(*f->type.array->element.cls));
        a->append(std::make_unique<TRemotable>(*f->type.array->element.cls));
        made += 2;
        cte->set(f->name, a);
        // A second handle is kept to check the array after the bill is destroyed.
        arrays.push_back(a);
    }
    for (const FieldDef* f : objects) {
        switch (f->type.kind) {
            case Kind::Object:
                cte->set(f->name, std::make_unique<TRemotable>(*f->type.cls));
                ++made;
                break;
            case Kind::DateTime:
                cte->set(f->name, TXSDateTime::fromText("2026-12-16T08:30:00"));
                break;
            default:
                cte->set(f->name, TXSDecimal::fromText("1.5"));
        }
    }
    // The 11 arrays give 22 items. Of the 25 object fields 22 are of a class; the other 3 are
    // dates or decimals, which liveInstances does not count and made therefore leaves out.
    EXPECT_EQ(made, 2u + 22 + 22);
    // The record now owns the bill, so the single reset below has to reach every object through
    // it.
    averbacao->set("CTe", std::move(cte));
    EXPECT_EQ(TRemotable::liveInstances(), live + made);
    averbacao.reset();
    EXPECT_EQ(TRemotable::liveInstances(), live);
    for (const auto& a : arrays) EXPECT_TRUE(a->items.empty()) << a->type->name;
}

// Every field of the contract is optional: a new instance writes none of its elements.
TEST_F(CteTypes, ANewInstanceWritesNoElement) {
    CteTypesUnit c;
    // "CTe3" and "CTe4" share the XML name "CTe" in different namespaces, so the expected root is
    // built from each class's own entry and not from a fixed name.
    for (const char* cls : {"Veiculo2", "Motorista4", "Pessoa2", "CTe3", "CTe4", "DadosAverbacao2",
                            "RetornoOfboolean2", "PaginacaoOfint2"}) {
        SCOPED_TRACE(cls);
        auto o = c.make(cls);
        const TypeEntry e = *c.types.classEntry(o->classDef());
        EXPECT_EQ(xmlTree(c.write(*o, e.xmlName().c_str())),
                  xmlTree("<" + e.xmlName() + " xmlns=\"" + e.ns + "\"/>"));
    }
}

// A vehicle holds its trailers as vehicles, which hold trailers and drivers in turn: freeing the
// vehicle frees the whole tree. A reply whose page holds integers frees only the page.
TEST_F(CteTypes, TreesOfVehiclesAndPagesAreFreedWhole) {
    CteTypesUnit c;
    // Serves for the towing vehicle as well as for its trailers, all being of the one class.
    auto reboque = [&](const char* placa) {
        auto v = c.make("Veiculo2");
        v->set("Placa", std::string(placa));
        return v;
    };
    // The tree is built from the leaves up, because each object is moved into its holder and its
    // pointer is null afterwards.
    auto segundo = reboque("BBB2B22");
    auto dele = c.array("Veiculo2", "Reboques");
    dele->append(reboque("CCC3C33"));
    segundo->set("Reboques", dele);
    auto motorista = c.make("Motorista4");
    auto contatos = c.array("Motorista4", "ListaContatos");
    // A contact with no field set still makes an item: it is written as an empty element and
    // counted as an instance.
    contatos->append(c.make("MotoristaContato2"));
    motorista->set("ListaContatos", contatos);
    auto motoristas = c.array("Veiculo2", "Motoristas");
    motoristas->append(std::move(motorista));
    segundo->set("Motoristas", motoristas);
    auto reboques = c.array("Veiculo2", "Reboques");
    reboques->append(reboque("AAA1A11"));
    // The trailers keep the order of appending, so the plain one comes first and the one with a
    // subtree second.
    reboques->append(std::move(segundo));
    auto veiculo = reboque("XYZ9Z99");
    veiculo->set("Reboques", reboques);
    const std::string xml = c.write(*veiculo, "Veiculo");
    EXPECT_EQ(xmlTree(xml),
              xmlTree(cteExpand(
                  R"(<Veiculo xmlns="$EFT"><Placa>XYZ9Z99</Placa><Reboques>)"
                  "<Veiculo><Placa>AAA1A11</Placa></Veiculo>"
                  R"(<Veiculo><Motoristas><Motorista xmlns="$ECG"><ListaContatos>)"
                  "<MotoristaContato/></ListaContatos></Motorista></Motoristas>"
                  "<Placa>BBB2B22</Placa><Reboques><Veiculo><Placa>CCC3C33</Placa></Veiculo>"
                  "</Reboques></Veiculo></Reboques></Veiculo>")));
    // The vehicle, its two trailers, the trailer of the second one, a driver and a contact.
    EXPECT_EQ(TRemotable::liveInstances(), live + 6);
    {
        // The block ends the life of the second tree: 6 + 6 = 12 instances inside it and 6 again
        // after it, so that resetting veiculo can bring the count back to the start.
        auto back = c.read(xml, "Veiculo2");
        EXPECT_EQ(xmlTree(c.write(*back, "Veiculo")), xmlTree(xml));
        EXPECT_EQ(TRemotable::liveInstances(), live + 12);
    }
    veiculo.reset();
    EXPECT_EQ(TRemotable::liveInstances(), live);
    EXPECT_TRUE(reboques->items.empty());
    // Arrays at the second and third level are emptied as well, so the release runs down through
    // every trailer and driver.
    EXPECT_TRUE(dele->items.empty());
    EXPECT_TRUE(contatos->items.empty());

    auto protocolos = c.array("PaginacaoOfint2", "Itens");
    protocolos->append(std::int64_t{11});
    auto pagina = c.make("PaginacaoOfint2");
    pagina->set("Itens", protocolos);
    auto retorno = c.make("RetornoOfPaginacaoOfint51p1vPsU2");
    retorno->set("Objeto", std::move(pagina));
    // Just the reply and its page count; the array and the integer in it are no instances.
    EXPECT_EQ(TRemotable::liveInstances(), live + 2);
    retorno.reset();
    EXPECT_EQ(TRemotable::liveInstances(), live);
    // An array of integers keeps its items when its owner goes, in contrast to the arrays of
    // objects above, which are emptied: nothing in it needs freeing.
    EXPECT_EQ(protocolos->items.size(), 1u);
}

// Enumeration members with letters outside ASCII are written exactly so, in UTF-8.
TEST_F(CteTypes, MembersWithAccentsTravelInUtf8) {
    CteTypesUnit c;
    struct Row {
        const char* cls;
        const char* field;
        const char* member;
        const char* xml;
    };
    // The two bytes of the accented letter are spelled as escapes in a literal of their own. Raw
    // literals do not interpret escapes, and in an ordinary one the "a" that follows in both words
    // would be read as a further hexadecimal digit.
    const Row rows[] = {
        {"DadosBancarios2", "TipoContaBanco", "Poupança",
         R"(<DadosBancarios xmlns="$EPE"><TipoContaBanco>Poupan)"
         "\xc3\xa7"
         "a</TipoContaBanco></DadosBancarios>"},
        {"Navio2", "TipoEmbarcacao", "LançamentoDeLinhas",
         R"(<Navio xmlns="$ECG"><TipoEmbarcacao>Lan)"
         "\xc3\xa7"
         "amentoDeLinhas</TipoEmbarcacao></Navio>"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.member);
        auto o = c.make(r.cls);
        o->set(r.field, std::string(r.member));
        const std::string root = c.types.classEntry(o->classDef())->xmlName();
        const std::string xml = c.write(*o, root.c_str());
        EXPECT_EQ(xmlTree(xml), xmlTree(cteExpand(r.xml)));
        // The tree comparison would also accept a character reference, which parses to the same
        // letter. Searching the text itself shows that the letter's bytes are there unescaped.
        EXPECT_NE(xml.find(r.member), std::string::npos);
        EXPECT_EQ(c.read(xml, r.cls)->text(r.field), r.member);
    }
}

// Requests: object, array, enumeration, text and number parameters, each registered one in its
// namespace with its item name; the integers and decimals in the service's namespace.
TEST_F(CteTypes, TheRequestsOfItsOperations) {
    CteTypesUnit c;
    // Sets one field of the protocol; the others stay unset and do not appear in the requests.
    const auto protocolo = [&](std::int64_t carga) {
        auto p = c.make("Protocolos2");
        p->set("protocoloIntegracaoCarga", carga);
        return p;
    };
    {
        // The array type is fetched by its own name because the array is a parameter and no class
        // field declares it, as c.array would need.
        auto ctes = makeArray(c.unit->arrayDef("ArrayOfCTe2"));
        auto cte = c.make("CTe3");
        cte->set("Chave", std::string("K1"));
        ctes->append(std::move(cte));
        std::vector<Value> args;
        // The arguments follow the declared parameter order, protocol first; their names appear
        // nowhere here and come from the operation.
        args.emplace_back(protocolo(42));
        args.emplace_back(ctes);
        EXPECT_EQ(soapBodyTree(c.request("IntegrarDadosCTesAnteriores", args)),
                  xmlTree(cteExpand(R"(<IntegrarDadosCTesAnteriores xmlns="http://tempuri.org/">)"
                                    R"(<protocolo xmlns="$WCG"><protocoloIntegracaoCarga>42)"
                                    "</protocoloIntegracaoCarga></protocolo>"
                                    R"(<Ctes xmlns="$ECT"><CTe><Chave>K1</Chave></CTe></Ctes>)"
                                    "</IntegrarDadosCTesAnteriores>")));
    }
    {
        auto chaves = makeArray(c.unit->arrayDef("ArrayOfstring"));
        chaves->append(std::string("K1"));
        chaves->append(std::string("K2"));
        std::vector<Value> args;
        args.emplace_back(chaves);
        EXPECT_EQ(soapBodyTree(c.request("VerificarSituacaoCTe", args)),
                  xmlTree(cteExpand(R"(<VerificarSituacaoCTe xmlns="http://tempuri.org/">)"
                                    R"(<chavesCTe xmlns="$ARR"><string>K1</string>)"
                                    "<string>K2</string></chavesCTe></VerificarSituacaoCTe>")));
    }
    {
        std::vector<Value> args;
        args.emplace_back(protocolo(7));
        args.emplace_back(std::string("XML"));
        // A zero is a value like any other and is written as "0", not left out.
        args.emplace_back(std::int64_t{0});
        args.emplace_back(std::int64_t{50});
        EXPECT_EQ(
            soapBodyTree(c.request("BuscarCTes", args)),
            xmlTree(cteExpand(R"(<BuscarCTes xmlns="http://tempuri.org/">)"
                              R"(<protocolo xmlns="$WCG"><protocoloIntegracaoCarga>7)"
                              "</protocoloIntegracaoCarga></protocolo>"
                              R"(<tipoDocumentoRetorno xmlns="$EEN">XML</tipoDocumentoRetorno>)"
                              "<inicio>0</inicio><limite>50</limite></BuscarCTes>")));
        // Members are matched with regard to case: "XML" passes and "Xml" does not. The protocol
        // in args[0] is still there, as the first request did not take it.
        args[1] = std::string("Xml");
        EXPECT_THROW(c.request("BuscarCTes", args), std::invalid_argument);
    }
    {
        std::vector<Value> args;
        args.emplace_back(std::int64_t{9001});
        args.emplace_back(std::string("16/12/2026"));
        args.emplace_back(TXSDecimal::fromText("1234.56"));
        args.emplace_back(std::string("12345678000199"));
        args.emplace_back(std::string("Desacordo"));
        // An empty text gives an empty element, which differs from both a nil and a missing one.
        args.emplace_back(std::string());
        EXPECT_EQ(soapBodyTree(c.request("AnularCTe", args)),
                  xmlTree(R"(<AnularCTe xmlns="http://tempuri.org/">)"
                          "<protocoloCTe>9001</protocoloCTe>"
                          "<dataEventoDesacordo>16/12/2026</dataEventoDesacordo>"
                          "<valorCTeSustituicao>1234.56</valorCTeSustituicao>"
                          "<cnpjTomador>12345678000199</cnpjTomador>"
                          "<observacaoCTeAnulacao>Desacordo</observacaoCTeAnulacao>"
                          "<observacaoCTeSustituicao/></AnularCTe>"));
    }
    {
        // A missing object in a nillable object parameter.
        std::vector<Value> args;
        // An empty Value stands for the missing object. The parameter keeps its place in the
        // request with i:nil, so the number after it still goes to the second parameter.
        args.emplace_back(Value{});
        args.emplace_back(std::int64_t{5});
        EXPECT_EQ(soapBodyTree(c.request("EnviarCTe", args)),
                  xmlTree(cteExpand(R"(<EnviarCTe xmlns="http://tempuri.org/" xmlns:i="$XSI">)"
                                    R"(<cte xmlns="$ECT" i:nil="true"/>)"
                                    "<protocoloCarga>5</protocoloCarga></EnviarCTe>")));
    }
}

}  // namespace
}  // namespace zempo
