// Instances of the cargo contract's types written as its registration binds them, read back
// and destroyed with every object released once, and the requests of its operations.
#include <gtest/gtest.h>

#include "contracts/Contratos.h"
#include "contracts/WSCargas.h"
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

std::string dc(std::string_view clr) {
    return dataContractNamespace(clr);
}

// The cargo unit declared afresh and registered alone into registries of its own.
struct Cargas {
    // The unit is built before the registration because the registration takes it by reference.
    // The settings go to the registration alone, so a customer namespace has to be known when a
    // Cargas is constructed.
    explicit Cargas(const LeituraConfiguracao& settings = {}) {
        unit = ws_cargas::MontaWSCargas();
        ws_cargas::RegistraWSCargas(*unit, interfaces, types, settings);
    }
    // cls is the class name within the unit, such as "CargaIntegracao2", which can differ from the
    // element name passed to write. The caller owns the new object.
    std::unique_ptr<TRemotable> make(const char* cls) const {
        return std::make_unique<TRemotable>(unit->classDef(cls));
    }
    // Takes the array type from the field's own declaration, so the items get the element name and
    // namespace that this field uses. The field must exist in the class and be an array, because
    // its index and array type are used directly.
    std::shared_ptr<Array> array(const char* cls, const char* field) const {
        const ClassDef& c = unit->classDef(cls);
        return makeArray(*c.fields()[static_cast<size_t>(c.indexOf(field))].type.array);
    }
    // The XML of an instance written as element `name` in the namespace of its class.
    std::string write(const TRemotable& object, const char* name) const {
        pugi::xml_document doc;
        Serializer s(types, Style::Document);
        // The root is created by hand, since the serializer call below fills in fields and not the
        // element around them. Its namespace comes from the registry entry of the object's class,
        // so the class must be registered.
        pugi::xml_node e = soap::appendElement(doc, types.classEntry(object.classDef())->ns, name);
        s.setDeclarationScope(e);
        s.writeFields(e, object);
        // pugixml may hand over the output in several pieces, so each call appends to the text
        // instead of replacing it.
        struct W : pugi::xml_writer {
            std::string text;
            void write(const void* d, size_t n) override {
                text.append(static_cast<const char*>(d), n);
            }
        } w;
        // Raw format with an empty indent adds no whitespace between elements, so the text holds
        // what the serializer produced and can be parsed again by read.
        e.print(w, "", pugi::format_raw);
        return w.text;
    }
    // Rebuilds an object of class cls from the document's root, whose own name is not compared
    // with the class. The parse flag keeps a text made only of blanks when it is the sole content
    // of its element; by default pugixml drops it. A parse failure is recorded as a test failure,
    // and the function still returns an object.
    std::unique_ptr<TRemotable> read(const std::string& xml, const char* cls) const {
        pugi::xml_document doc;
        EXPECT_TRUE(
            doc.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
        Serializer s(types, Style::Document);
        auto object = make(cls);
        s.readFields(doc.document_element(), *object);
        return object;
    }
    // Builds the envelope text without sending it. The arguments are matched to the operation's
    // parameters by position, and errors in them surface as the exceptions that the last test
    // expects.
    std::string request(const char* operation, const std::vector<Value>& args) const {
        const InterfaceDef& i = unit->interfaceDef("ICargas");
        soap::Envelope envelope;
        writeRequest(envelope, *interfaces.find(i), *i.operation(operation), args, types);
        return envelope.toString();
    }

    // Declared before the registries so that it is destroyed after them: the type entries point at
    // definitions this unit owns. Objects made from the unit refer to its classes as well, so a
    // test declares its Cargas first and its objects afterwards.
    std::unique_ptr<ContractUnit> unit;
    InvokableRegistry interfaces;
    RemotableTypeRegistry types;
};

// Expected XML with its namespace words spelled out.
std::string expand(std::string xml, const std::vector<std::pair<std::string, std::string>>& words) {
    // Words are replaced in list order, and the search resumes where the value was inserted. A
    // value must therefore not contain its own word, or the loop would not end, and a word that
    // begins another must come after the longer one.
    for (const auto& [word, value] : words)
        for (size_t at = xml.find(word); at != std::string::npos; at = xml.find(word, at))
            xml.replace(at, word.size(), value);
    return xml;
}

// "$XS" has to stand before "$X". The other way round, the "$X" inside "$XS" would be replaced
// first, leaving the schema-instance namespace followed by a stray "S".
const std::vector<std::pair<std::string, std::string>>& namespaces() {
    static const std::vector<std::pair<std::string, std::string>> words = {
        {"$WC", dc("Dominio.ObjetosDeValor.WebService.Carga")},
        {"$EC", dc("Dominio.ObjetosDeValor.Embarcador.Carga")},
        {"$EE", dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores")},
        {"$DE", dc("Dominio.Enumeradores")},
        {"$SGT", dc("SGT.WebService")},
        {"$OV", dc("Dominio.ObjetosDeValor")},
        {"$LG", dc("Dominio.ObjetosDeValor.Embarcador.Logistica")},
        {"$A", serializationArraysNamespace()},
        {"$XS", "http://www.w3.org/2001/XMLSchema"},
        {"$X", soap::kXsiNs},
    };
    return words;
}

// Compares the number of living objects before the test body with the number after its locals are
// gone. The starting count need not be zero, and an object left behind by a test fails that same
// test.
class CargoTypes : public ::testing::Test {
protected:
    void SetUp() override { live = TRemotable::liveInstances(); }
    void TearDown() override { EXPECT_EQ(TRemotable::liveInstances(), live); }
    size_t live = 0;
};

// A load with a few fields of several kinds set writes those and no other of its 269, in field
// order; read back it holds the same, with the flags of the others down.
TEST_F(CargoTypes, ALoadWritesOnlyTheFieldsSetInFieldOrder) {
    Cargas c;
    auto carga = c.make("CargaIntegracao2");
    // The fields are set in an order other than that of the class: NumeroCarga comes first here
    // but is written after Lacres. The expected text below thus checks that the order of output
    // does not depend on the calls.
    carga->set("NumeroCarga", std::string("C-1001"));
    // This is 2^53 + 1, which a double cannot hold: a detour through floating point would turn the
    // final 3 into a 2. The check after reading would then fail.
    carga->set("ProtocoloCotacao", std::int64_t{9007199254740993});
    // Built from text so that the scale survives: the expected XML has "12.500", not "12.5".
    carga->set("CubagemTotal", TXSDecimal::fromText("12.500"));
    carga->set("CargaPaletizada", true);
    carga->set("AcondicionamentoCarga", std::string("Paletizado"));
    auto averbacao = c.make("Averbacao2");
    averbacao->set("NumeroApolice", std::string("AP-77"));
    // The move hands the nested object to the load, which frees it with itself; averbacao is empty
    // from here on.
    carga->set("Averbacao", std::move(averbacao));
    auto lacres = c.array("CargaIntegracao2", "Lacres");
    lacres->append(std::string("L1"));
    lacres->append(std::string("L2"));
    carga->set("Lacres", lacres);
    auto dias = c.array("CargaIntegracao2", "DiasRestricaoEntrega");
    dias->append(std::string("Sabado"));
    dias->append(std::string("Domingo"));
    carga->set("DiasRestricaoEntrega", dias);
    carga->set("Doca", Value{});              // a nillable object set missing
    carga->set("Observacao", std::string());  // an empty text set: the flag decides

    const std::string expected =
        R"(<CargaIntegracao xmlns="$WC" xmlns:x="$X">)"
        "<AcondicionamentoCarga>Paletizado</AcondicionamentoCarga>"
        R"(<Averbacao><NumeroApolice xmlns="$EC">AP-77</NumeroApolice></Averbacao>)"
        "<CargaPaletizada>true</CargaPaletizada>"
        "<CubagemTotal>12.500</CubagemTotal>"
        R"(<DiasRestricaoEntrega><DiaSemana xmlns="$EE">Sabado</DiaSemana>)"
        R"(<DiaSemana xmlns="$EE">Domingo</DiaSemana></DiasRestricaoEntrega>)"
        R"(<Doca x:nil="true"/>)"
        R"(<Lacres><string xmlns="$A">L1</string><string xmlns="$A">L2</string></Lacres>)"
        "<NumeroCarga>C-1001</NumeroCarga>"
        "<Observacao/>"
        "<ProtocoloCotacao>9007199254740993</ProtocoloCotacao>"
        "</CargaIntegracao>";
    const std::string xml = c.write(*carga, "CargaIntegracao");
    EXPECT_EQ(xmlTree(xml), xmlTree(expand(expected, namespaces())));

    // The round trip is checked twice, by writing the object read back and comparing the trees,
    // and then by looking at single fields, which also shows the difference between a field left
    // out and one that came as nil.
    auto back = c.read(xml, "CargaIntegracao2");
    EXPECT_EQ(xmlTree(c.write(*back, "CargaIntegracao")), xmlTree(xml));
    EXPECT_EQ(back->integer("ProtocoloCotacao"), 9007199254740993);
    EXPECT_EQ(back->text("AcondicionamentoCarga"), "Paletizado");
    EXPECT_EQ(back->object("Averbacao")->text("NumeroApolice"), "AP-77");
    EXPECT_FALSE(back->object("Averbacao")->stored("NumeroAverbacao"));
    // An element with nil reads back as stored yet without an object, so the flag and the pointer
    // must be asked separately. A field whose element was absent, such as NumeroBooking, has its
    // flag down.
    EXPECT_TRUE(back->stored("Doca"));
    EXPECT_FALSE(back->object("Doca"));
    EXPECT_TRUE(back->stored("Observacao"));
    EXPECT_FALSE(back->stored("NumeroBooking"));
    EXPECT_FALSE(back->stored("ExecaoCab"));
    size_t stored = 0;
    for (size_t i = 0; i < back->fields().size(); ++i) stored += back->storedAt(i) ? 1 : 0;
    // Eight fields with content plus the nil Doca and the empty Observacao make ten. Nested fields
    // such as NumeroApolice do not count, since the loop runs over the load's own fields.
    EXPECT_EQ(stored, 10u);
    // A new load writes nothing at all: every one of its fields is optional.
    EXPECT_EQ(xmlTree(c.write(*c.make("CargaIntegracao"), "CargaIntegracao")),
              xmlTree(expand(R"(<CargaIntegracao xmlns="$WC"/>)", namespaces())));
}

// A result wrapper holding a page of protocols: the page inside Objeto, its items under the
// registered item name in the namespace of their array type; an unset message is left out.
// Freeing the result frees the page and every item.
TEST_F(CargoTypes, AResultWrapperHoldingAPageOfItems) {
    Cargas c;
    // A null rastreio leaves the field unset instead of setting an empty text, which is why the
    // second protocol is expected without a RastreamentoPedido element.
    auto protocolo = [&](std::int64_t carga, const char* rastreio) {
        auto p = c.make("Protocolos4");
        p->set("protocoloIntegracaoCarga", carga);
        if (rastreio) p->set("RastreamentoPedido", std::string(rastreio));
        return p;
    };
    auto itens = c.array("PaginacaoOfProtocolosVQbIXuKl2", "Itens");
    itens->append(protocolo(501, "BR123"));
    itens->append(protocolo(502, nullptr));
    auto pagina = c.make("PaginacaoOfProtocolosVQbIXuKl2");
    // The list is shared, not moved: the test keeps its own pointer so that it can look at the
    // list after the result has been freed.
    pagina->set("Itens", itens);
    pagina->set("NumeroTotalDeRegistro", std::int64_t{2});
    auto retorno = c.make("RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2");
    retorno->set("Status", true);
    retorno->set("CodigoMensagem", std::int64_t{200});
    retorno->set("DataRetorno", std::string("16/12/2026 10:00:00"));
    retorno->set("Objeto", std::move(pagina));

    const std::string expected =
        R"(<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU xmlns="$SGT">)"
        "<CodigoMensagem>200</CodigoMensagem>"
        "<DataRetorno>16/12/2026 10:00:00</DataRetorno>"
        "<Objeto><Itens>"
        R"(<Protocolos xmlns="$WC"><RastreamentoPedido>BR123</RastreamentoPedido>)"
        "<protocoloIntegracaoCarga>501</protocoloIntegracaoCarga></Protocolos>"
        R"(<Protocolos xmlns="$WC"><protocoloIntegracaoCarga>502</protocoloIntegracaoCarga>)"
        "</Protocolos>"
        "</Itens><NumeroTotalDeRegistro>2</NumeroTotalDeRegistro></Objeto>"
        "<Status>true</Status>"
        "</RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU>";
    const std::string xml = c.write(*retorno, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU");
    EXPECT_EQ(xmlTree(xml), xmlTree(expand(expected, namespaces())));

    auto back = c.read(xml, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2");
    EXPECT_EQ(xmlTree(c.write(*back, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU")),
              xmlTree(xml));
    EXPECT_FALSE(back->stored("Mensagem"));
    const TRemotable* lida = back->object("Objeto");
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->integer("NumeroTotalDeRegistro"), 2);
    const auto lidos = lida->array("Itens");
    ASSERT_EQ(lidos->items.size(), 2u);
    // The items hold values of several kinds, so the object is taken out by its type; std::get
    // throws if the item had been read as something else.
    EXPECT_EQ(
        std::get<std::unique_ptr<TRemotable>>(lidos->items[1])->integer("protocoloIntegracaoCarga"),
        502);

    // result, page and two protocols: four objects a tree, two trees.
    EXPECT_EQ(TRemotable::liveInstances(), live + 8);
    // Removes the first tree's result, page and two protocols, although the test still holds their
    // list. The four objects that remain belong to back.
    retorno.reset();
    EXPECT_EQ(TRemotable::liveInstances(), live + 4);
    // The list itself outlives the result through the test's pointer, but freeing the result has
    // emptied it. Holding on to an array therefore does not keep its objects alive.
    EXPECT_TRUE(itens->items.empty());

    // The scalar results leave an unset Objeto out; the text result too.
    for (const char* cls : {"RetornoOfboolean2", "RetornoOfint2", "RetornoOfstring2",
                            "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2"}) {
        // The element name "R" is arbitrary, as write takes it from the caller; the namespace
        // still follows the class. Status is written although it is false, because having been set
        // is what counts.
        auto r = c.make(cls);
        r->set("Status", false);
        EXPECT_EQ(xmlTree(c.write(*r, "R")),
                  xmlTree(expand(R"(<R xmlns="$SGT"><Status>false</Status></R>)", namespaces())))
            << cls;
    }
}

// A customer's cities are any-type values: each item "anyType" in the serialization-arrays
// namespace with its own xsi:type; the sub-areas are objects of their own namespace.
TEST_F(CargoTypes, ACustomersCitiesAreAnyTypeItems) {
    Cargas c;
    auto cliente = c.make("Cliente2");
    cliente->set("Nome", std::string("Frigorífico Boa Vista"));
    auto cidades = c.array("Cliente2", "Cidades");
    // The kind of value appended decides the xsi:type: the text becomes s:string and the integer
    // s:int. Nothing in the field's declaration tells the two items apart.
    cidades->append(std::string("Goiânia"));
    cidades->append(std::int64_t{5208707});
    cliente->set("Cidades", cidades);
    // 12.5 has an exact binary form, so the expected text needs no allowance for rounding.
    cliente->set("Codigo", 12.5);
    auto subareas = c.array("Cliente2", "Subareas");
    auto subarea = c.make("SubareaCliente2");
    subarea->set("TipoSubarea", std::string("Balanca"));
    subareas->append(std::move(subarea));
    cliente->set("Subareas", subareas);

    const std::string expected =
        R"(<Cliente xmlns="$OV" xmlns:x="$X" xmlns:s="$XS">)"
        R"(<Cidades><anyType xmlns="$A" x:type="s:string">Goiânia</anyType>)"
        R"(<anyType xmlns="$A" x:type="s:int">5208707</anyType></Cidades>)"
        "<Codigo>12.5</Codigo>"
        "<Nome>Frigorífico Boa Vista</Nome>"
        R"(<Subareas><SubareaCliente xmlns="$LG"><TipoSubarea>Balanca</TipoSubarea>)"
        "</SubareaCliente></Subareas>"
        "</Cliente>";
    const std::string xml = c.write(*cliente, "Cliente");
    EXPECT_EQ(xmlTree(xml), xmlTree(expand(expected, namespaces())));

    auto back = c.read(xml, "Cliente2");
    const auto lidas = back->array("Cidades");
    ASSERT_EQ(lidas->items.size(), 2u);
    EXPECT_EQ(std::get<std::string>(lidas->items[0]), "Goiânia");
    // Shows that the type attribute was honoured in reading: had the city code come back as text,
    // std::get would throw instead of returning a number.
    EXPECT_EQ(std::get<std::int64_t>(lidas->items[1]), 5208707);
    EXPECT_EQ(xmlTree(c.write(*back, "Cliente")), xmlTree(xml));
}

// The booking classes have no optional element: a new booking writes every element, its
// missing objects as nil, its integers as zero, and each nested booking object the same way.
TEST_F(CargoTypes, ABookingWritesEveryElement) {
    Cargas c;
    auto booking = c.make("Booking2");
    booking->set("Reference", std::string("BK-9"));
    // The status is attached with none of its fields set, and its integer still appears as 0 and
    // its two objects as nil. Portage and Container, left without an object, become a single nil
    // element instead.
    booking->set("Status", c.make("BookingStatus2"));
    const std::string expected =
        R"(<Booking xmlns="$WC" xmlns:x="$X">)"
        "<ProtocolReferenceIntegration/><ClientReference/><Reference>BK-9</Reference>"
        "<ModeOfTransport>0</ModeOfTransport><TypeOfTransport>0</TypeOfTransport>"
        "<Status><ShipmentStatus>0</ShipmentStatus>"
        R"(<StatusMaritme x:nil="true"/><StatusAir x:nil="true"/></Status>)"
        R"(<Portage x:nil="true"/><Container x:nil="true"/>)"
        "</Booking>";
    const std::string xml = c.write(*booking, "Booking");
    EXPECT_EQ(xmlTree(xml), xmlTree(expand(expected, namespaces())));
    auto back = c.read(xml, "Booking2");
    EXPECT_EQ(back->text("Reference"), "BK-9");
    // Reading nil creates no empty object, so the second writing gives nil again and the trees
    // stay equal.
    EXPECT_FALSE(back->object("Portage"));
    EXPECT_EQ(xmlTree(c.write(*back, "Booking")), xmlTree(xml));
}

// The customer's REST value objects travel in the namespace its setting names.
TEST_F(CargoTypes, AnOrderOfTheCustomerNamespaceUnderItsSetting) {
    // Answers one key of one section and returns an empty text for everything else, so no other
    // setting can influence the result.
    const LeituraConfiguracao settings = [](const std::string& section, const std::string& key) {
        return section == "contratos" && key == "cargas_cliente" ? std::string("Frigorifico")
                                                                 : std::string();
    };
    Cargas c(settings);
    const std::string cliente = dc("Dominio.ObjetosDeValor.WebService.Rest") + ".Frigorifico";
    auto pedido = c.make("Pedido5");
    pedido->set("ProtocoloPedido", std::string("P-1"));
    auto stages = c.array("Pedido5", "Stage");
    auto stage = c.make("Stage2");
    stage->set("NumeroStage", std::string("S-1"));
    // TipoPercurso is a text in the stage but an object in the order itself, so the same element
    // name appears below in both forms. The nested "Stage" elements are likewise two things: the
    // outer one is the field, the inner one its item.
    stage->set("TipoPercurso", std::string("Ida"));
    stages->append(std::move(stage));
    pedido->set("Stage", stages);
    auto percurso = c.make("TipoPercurso2");
    percurso->set("Codigo", std::int64_t{3});
    pedido->set("TipoPercurso", std::move(percurso));

    const std::string expected =
        R"(<Pedido xmlns="$C"><ProtocoloPedido>P-1</ProtocoloPedido>)"
        R"(<Stage><Stage><NumeroStage>S-1</NumeroStage><TipoPercurso>Ida</TipoPercurso></Stage>)"
        R"(</Stage><TipoPercurso><Codigo xmlns="$W">3</Codigo></TipoPercurso></Pedido>)";
    const std::string xml = c.write(*pedido, "Pedido");
    // Uses a word list of its own because "$C" depends on the setting. Codigo is expected under
    // "$W", the namespace of its own class, while the elements around it stay in the customer's.
    EXPECT_EQ(xmlTree(xml),
              xmlTree(expand(expected,
                             {{"$C", cliente}, {"$W", dc("Dominio.ObjetosDeValor.WebService")}})));
    auto back = c.read(xml, "Pedido5");
    EXPECT_EQ(xmlTree(c.write(*back, "Pedido")), xmlTree(xml));
}

// Requests: object parameters each in its registered namespace; integer, text, enumeration and
// decimal parameters, the unregistered ones in the service's namespace; and an operation
// without parameters, whose request is its bare element.
TEST_F(CargoTypes, TheRequestsOfItsOperations) {
    Cargas c;
    {
        auto modelo = c.make("ModeloVeicular2");
        modelo->set("CodigoIntegracao", std::string("TRUCK"));
        modelo->set("TipoModeloVeicular", std::string("Tracao"));
        auto protocolo = c.make("Protocolos4");
        protocolo->set("protocoloIntegracaoCarga", std::int64_t{42});
        std::vector<Value> args;
        // The order of these calls is the order of the operation's parameters: vehicle model
        // first, protocol second. The vector owns both objects until the block ends.
        args.emplace_back(std::move(modelo));
        args.emplace_back(std::move(protocolo));
        const std::string expected =
            R"(<AtualizarModeloVeicularCarga xmlns="http://tempuri.org/">)"
            R"(<modeloVeicular xmlns="$EC"><CodigoIntegracao>TRUCK</CodigoIntegracao>)"
            "<TipoModeloVeicular>Tracao</TipoModeloVeicular></modeloVeicular>"
            R"(<protocolo xmlns="$WC"><protocoloIntegracaoCarga>42</protocoloIntegracaoCarga>)"
            "</protocolo></AtualizarModeloVeicularCarga>";
        EXPECT_EQ(soapBodyTree(c.request("AtualizarModeloVeicularCarga", args)),
                  xmlTree(expand(expected, namespaces())));
    }
    {
        std::vector<Value> args;
        args.emplace_back(std::int64_t{7001});
        args.emplace_back(std::int64_t{12});
        args.emplace_back(std::string("BK-12"));
        args.emplace_back(std::int64_t{33});
        args.emplace_back(std::string("OS-33"));
        // The sixth argument is an enumeration passed as the text of its member, and the one
        // parameter here whose element has a registered namespace. The plain integers, texts and
        // decimal stay in the service's namespace.
        args.emplace_back(std::string("Provisoria"));
        args.emplace_back(TXSDecimal::fromText("150000.75"));
        const std::string expected =
            R"(<AverbarCarga xmlns="http://tempuri.org/">)"
            "<protocoloIntegracaoCarga>7001</protocoloIntegracaoCarga>"
            "<codigoBooking>12</codigoBooking><numeroBooking>BK-12</numeroBooking>"
            "<codigoOrdemServico>33</codigoOrdemServico>"
            "<numeroOrgemServico>OS-33</numeroOrgemServico>"
            R"(<forma xmlns="$DE">Provisoria</forma>)"
            "<novoValorMercadoria>150000.75</novoValorMercadoria></AverbarCarga>";
        EXPECT_EQ(soapBodyTree(c.request("AverbarCarga", args)),
                  xmlTree(expand(expected, namespaces())));
        // A member the enumeration lacks is refused before anything is sent.
        args[5] = std::string("Definitivo");
        // Only the sixth argument has changed since the request that succeeded above, so the
        // exception can be put down to the unknown member and not to the number or kinds of the
        // arguments.
        EXPECT_THROW(c.request("AverbarCarga", args), std::invalid_argument);
    }
    {
        std::vector<Value> args;
        // The array type is fetched from the unit by name because this array is a parameter
        // itself, with no class field to take the type from. Its items are written as "int" in the
        // serialization-arrays namespace.
        auto protocolos = makeArray(c.unit->arrayDef("ArrayOfint"));
        protocolos->append(std::int64_t{1});
        protocolos->append(std::int64_t{2});
        args.emplace_back(protocolos);
        const std::string expected =
            R"(<ConfirmarConsultaAlteracoesPedidosFinalizadas xmlns="http://tempuri.org/">)"
            R"(<protocolosIntegracaoPedido xmlns="$A"><int>1</int><int>2</int>)"
            "</protocolosIntegracaoPedido></ConfirmarConsultaAlteracoesPedidosFinalizadas>";
        EXPECT_EQ(soapBodyTree(c.request("ConfirmarConsultaAlteracoesPedidosFinalizadas", args)),
                  xmlTree(expand(expected, namespaces())));
    }
    EXPECT_EQ(soapBodyTree(c.request("BuscarCargasPorTransportador", {})),
              xmlTree(R"(<BuscarCargasPorTransportador xmlns="http://tempuri.org/"/>)"));
    std::vector<Value> one;
    one.emplace_back(std::int64_t{1});
    // One argument for an operation that takes none is refused, so a surplus value does not
    // quietly vanish from the request.
    EXPECT_THROW(c.request("BuscarCargasPorTransportador", one), std::invalid_argument);
}

}  // namespace
}  // namespace zempo
