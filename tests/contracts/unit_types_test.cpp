// Instances of the contract units' types written as their registrations bind them, read back
// and compared as XML trees and by field, and destroyed with every object released once.
#include <gtest/gtest.h>

#include <functional>

#include "contracts/Contratos.h"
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
using test::xmlTree;

// One contract unit, built and registered into registries of its own, with helpers to create,
// write and read its instances.
struct Unit {
    explicit Unit(std::string_view name) {
        for (const UnidadeContrato& u : UnidadesContratos()) {
            if (u.nome != name) continue;
            unit = u.monta();
            u.registra(*unit, interfaces, types, {});
        }
        // unit is still null when no name in the list matched, which makes a misspelt name fail
        // here rather than at the first look-up.
        if (!unit) throw std::out_of_range("no unit " + std::string(name));
    }
    std::unique_ptr<TRemotable> make(const char* cls) const {
        return std::make_unique<TRemotable>(unit->classDef(cls));
    }
    // Gives a new, empty array of the type declared for that field. The field must exist and be an
    // array. The caller fills the result and passes it to set, and may keep its own shared pointer
    // to watch the array afterwards.
    std::shared_ptr<Array> array(const char* cls, const char* field) const {
        const ClassDef& c = unit->classDef(cls);
        return makeArray(*c.fields()[static_cast<size_t>(c.indexOf(field))].type.array);
    }
    // The reference is to a member that the next call overwrites. The tests copy it into a string
    // pair at once; a caller that needs two namespaces together has to do the same.
    const std::string& ns(const char* cls) const {
        m_ns = types.entryOf(unit->classDef(cls))->ns;
        return m_ns;
    }
    // The XML of an instance written as element `name` in the namespace of its class.
    std::string write(const TRemotable& object, const char* name) const {
        pugi::xml_document doc;
        Serializer s(types, Style::Document);
        pugi::xml_node e = soap::appendElement(doc, types.classEntry(object.classDef())->ns, name);
        // The declarations go on the element itself because text prints that element alone, and
        // its prefixes must be bound within it.
        s.setDeclarationScope(e);
        s.writeFields(e, object);
        return text(e);
    }
    std::unique_ptr<TRemotable> read(const std::string& xml, const char* cls) const {
        pugi::xml_document doc;
        // XML that does not parse is recorded as a failure of the running test. The whitespace
        // option keeps a value made only of blanks, which would otherwise be read as empty.
        EXPECT_TRUE(
            doc.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
        Serializer s(types, Style::Document);
        auto object = make(cls);
        s.readFields(doc.document_element(), *object);
        return object;
    }
    static std::string text(pugi::xml_node e) {
        struct W : pugi::xml_writer {
            std::string text;
            // Output can arrive in several pieces, so they are joined here.
            void write(const void* d, size_t n) override {
                text.append(static_cast<const char*>(d), n);
            }
        } w;
        e.print(w, "", pugi::format_raw);
        return w.text;
    }

    // Registry entries point at definitions held by the unit. Members are destroyed in reverse
    // order, so declaring the unit first lets it outlive both registries.
    std::unique_ptr<ContractUnit> unit;
    InvokableRegistry interfaces;
    RemotableTypeRegistry types;

private:
    // Mutable because ns is const and still needs somewhere to keep the string it refers to.
    mutable std::string m_ns;
};

// Expected XML with $N (the namespace under test), $X (xsi) and $A (serialization arrays) and
// any further pairs spelled out.
std::string expand(std::string xml, const std::vector<std::pair<std::string, std::string>>& words) {
    // The pairs are applied one after another, each over the whole text, so a later pair also
    // reaches words brought in by an earlier value. The search resumes at the start of the
    // inserted value, so a value must not contain its own word, or the loop would not end.
    for (const auto& [word, value] : words)
        for (size_t at = xml.find(word); at != std::string::npos; at = xml.find(word, at))
            xml.replace(at, word.size(), value);
    return xml;
}

std::unique_ptr<TXSDateTime> when(const char* text) {
    return TXSDateTime::fromText(text);
}
// The holder keeps the number as text: the trip test expects 1250.50 back with its last zero,
// which a binary floating-point value could not remember.
std::unique_ptr<TXSDecimal> decimal(const char* text) {
    return TXSDecimal::fromText(text);
}

// Checks around each test that the number of live TRemotable objects returns to where it began.
// Locals of the test body are gone by the time TearDown runs, so an object still counted then was
// not released.
class ContractTypes : public ::testing::Test {
protected:
    // The starting count is the baseline, so instances that exist before the test do not disturb
    // the comparison.
    void SetUp() override { live = TRemotable::liveInstances(); }
    void TearDown() override { EXPECT_EQ(TRemotable::liveInstances(), live); }
    size_t live = 0;
};

// A new instance writes all of its required elements, with a missing date-time or decimal
// holder as xsi:nil="true", and none of its optional ones.
TEST_F(ContractTypes, ANewInstanceWritesItsRequiredElementsOnly) {
    // One class of a unit and the content expected between the tags of its new instance. The
    // prefix x stands for the xsi namespace, and names without a prefix are in the namespace of
    // the class.
    struct Case {
        const char* unit;
        const char* cls;
        const char* inner;
    };
    // An empty inner string means that nothing is written for a new instance. The other rows show
    // the starting values: 0 for integers, false for booleans, an empty element for strings, and
    // nil for a holder that has no object yet.
    const Case cases[] = {
        {"WSIntegracaoRavex", "Table1",
         R"(<DTINCL x:nil="true"/><DTPREVORIG x:nil="true"/><DTPREVCHEGADA x:nil="true"/>)"
         R"(<DTULTPOS x:nil="true"/>)"},
        {"WSIntegracaoRavex", "Transportadora",
         "<Unidade>false</Unidade><Cooperativa>false</Cooperativa>"},
        {"WSIntegracaoRavex", "Retorno", "<Id>0</Id>"},
        {"WSIntegracaoRavex", "CoordenadaRoteiro",
         R"(<Latitude x:nil="true"/><Longitude x:nil="true"/><Orderm>0</Orderm>)"},
        {"WSIntegracaoRavex", "ReturnDataset2", R"(<schema x:nil="true"/>)"},
        {"WSMDFe", "Veiculo2", ""},
        {"WSMDFe", "MDFeManual", ""},
        {"WS_MDE", "NFeStruct",
         "<chave/><situacao/><serie/><dtautorizacao/><dtemissao/><dtcancelamento/>"
         "<docdestinatario/><nomedestinatario/><cnpj/><nnf>0</nnf><codnf>0</codnf>"
         "<xmldestinatario/><eventos>0</eventos><email/>"},
        {"WS_PamCard", "requestTO", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        Unit u(c.unit);
        auto object = u.make(c.cls);
        const std::string xml = u.write(*object, "e");
        // The serializer may choose a prefix other than x for xsi; the trees still match because
        // they compare namespaces.
        EXPECT_EQ(xmlTree(xml),
                  xmlTree(expand(std::string(R"(<e xmlns="$N" xmlns:x="$X">)") + c.inner + "</e>",
                                 {{"$N", u.ns(c.cls)}, {"$X", soap::kXsiNs}})));
        // Read back: the same XML, and every optional element's flag still down.
        auto back = u.read(xml, c.cls);
        // Writing the copy again shows that nil and empty elements survive the round trip and do
        // not turn into one another.
        EXPECT_EQ(xmlTree(u.write(*back, "e")), xmlTree(xml));
        for (const FieldDef& f : back->fields()) {
            if (f.isOptional()) {
                // Reading must leave an absent optional element unset, or the next write would add
                // it.
                EXPECT_FALSE(back->stored(f.name)) << f.name;
            }
        }
    }
}

// A trip with a delivery holding an invoice with two items.
std::unique_ptr<TRemotable> viagem(const Unit& u) {
    // Makes one item with six of its fields set. The weights, the volume and the two dates stay
    // unset, so the expected XML shows them as nil. Strings and integers are given their exact
    // type because a Value is a variant, and the tests later ask for that same alternative.
    auto item = [&](std::int64_t seq, const char* codigo, const char* descricao) {
        auto i = u.make("Item");
        i->set("Sequencia", seq);
        i->set("Codigo", std::string(codigo));
        i->set("Descricao", std::string(descricao));
        i->set("Quantidade", decimal("10"));
        i->set("ValorUnitario", decimal("59.90"));
        i->set("DiasValidade", std::int64_t{90});
        return i;
    };
    // The trip is built from the inside out, since each object is moved into its parent's array
    // and cannot be changed through its own pointer afterwards.
    auto nota = u.make("NotaFiscal");
    nota->set("Sequencia", std::int64_t{1});
    nota->set("Numero", std::string("123456"));
    nota->set("Serie", std::int64_t{1});
    nota->set("Valor", decimal("1197.60"));
    nota->set("OrdemEspecial", true);
    auto itens = u.array("NotaFiscal", "Itens");
    itens->append(item(1, "P1", "Picanha"));
    itens->append(item(2, "A7", "Acém"));
    // set receives a shared pointer, so the array is shared between the invoice and this variable
    // until the function returns.
    nota->set("Itens", itens);

    auto entrega = u.make("Entrega");
    entrega->set("Sequencia", std::int64_t{1});
    entrega->set("Codigo", std::string("C-9"));
    entrega->set("Latitude", decimal("-23.5505"));
    entrega->set("Longitude", decimal("-46.6333"));
    entrega->set("EstimativaInicio", when("2026-12-16T08:00:00-03:00"));
    entrega->set("Endereco", std::string("Rua São Bento, 10"));
    auto notas = u.array("Entrega", "NotasFiscais");
    // nota is null after the move; the array now owns the invoice.
    notas->append(std::move(nota));
    entrega->set("NotasFiscais", notas);
    entrega->set("QtdCaixas", std::int64_t{40});

    auto v = u.make("Viagem");
    v->set("Identificador", std::string("V-1"));
    v->set("EstimativaInicio", when("2026-12-16T06:00:00-03:00"));
    v->set("EstimativaFim", when("2026-12-16T18:00:00-03:00"));
    v->set("IdCliente", std::int64_t{7});
    v->set("Placa", std::string("ABC1D23"));
    v->set("Peso", decimal("1250.50"));
    v->set("ViagemPrioritaria", std::int64_t{1});
    auto entregas = u.array("Viagem", "Entregas");
    entregas->append(std::move(entrega));
    v->set("Entregas", entregas);
    v->set("QtdCaixas", std::int64_t{40});
    v->set("PossuiOrdemEspecial", true);
    return v;
}

TEST_F(ContractTypes, AFleetTripWithDeliveriesInvoicesAndItems) {
    Unit u("WSIntegracaoRavex");
    auto v = viagem(u);
    // A template for both items, with %S, %C and %D for sequence, code and description. It uses
    // the prefix x without declaring it, so it can be parsed only once it stands inside the Viagem
    // element.
    const std::string item =
        R"(<Item><Sequencia>%S</Sequencia><Codigo>%C</Codigo><Descricao>%D</Descricao>)"
        R"(<Quantidade>10</Quantidade><ValorUnitario>59.90</ValorUnitario>)"
        R"(<PesoUnitario x:nil="true"/><PesoTotalBruto x:nil="true"/>)"
        R"(<PesoTotalLiquido x:nil="true"/><PesoLiquidoUnitario x:nil="true"/>)"
        R"(<CubagemUnitaria x:nil="true"/><ValidoAte x:nil="true"/>)"
        R"(<FabricadoEm x:nil="true"/><DiasValidade>90</DiasValidade></Item>)";
    // Required fields that viagem never sets appear with their starting values, such as
    // IdEmbarcador as 0 and Valor of the trip as nil. CNPJUnidade was not set either and is
    // absent, which the check after reading confirms from the other side.
    const std::string expected =
        std::string(R"(<Viagem xmlns="$N" xmlns:x="$X">)") +
        "<Identificador>V-1</Identificador>"
        "<EstimativaInicio>2026-12-16T06:00:00-03:00</EstimativaInicio>"
        "<EstimativaFim>2026-12-16T18:00:00-03:00</EstimativaFim>"
        "<IdCliente>7</IdCliente><IdEmbarcador>0</IdEmbarcador><IdUnidade>0</IdUnidade>"
        "<IdCooperativa>0</IdCooperativa><IdTransportadora>0</IdTransportadora>"
        "<TemperaturaMinima>0</TemperaturaMinima><TemperaturaMaxima>0</TemperaturaMaxima>"
        "<Placa>ABC1D23</Placa><Peso>1250.50</Peso>"
        R"(<Valor x:nil="true"/><Cubagem x:nil="true"/>)"
        "<ViagemPrioritaria>1</ViagemPrioritaria>"
        "<Entregas><Entrega>"
        "<Sequencia>1</Sequencia><Codigo>C-9</Codigo>"
        "<Latitude>-23.5505</Latitude><Longitude>-46.6333</Longitude>"
        R"(<EstimativaInicio>2026-12-16T08:00:00-03:00</EstimativaInicio><EstimativaFim x:nil="true"/>)"
        R"(<Peso x:nil="true"/><Cubagem x:nil="true"/><Valor x:nil="true"/>)"
        "<Endereco>Rua São Bento, 10</Endereco>"
        "<NotasFiscais><NotaFiscal>"
        "<Sequencia>1</Sequencia><Numero>123456</Numero><Serie>1</Serie>"
        R"(<EstimativaInicio x:nil="true"/><EstimativaFim x:nil="true"/>)"
        R"(<Peso x:nil="true"/><PesoLiquido x:nil="true"/><Cubagem x:nil="true"/>)"
        "<Valor>1197.60</Valor>"
        "<Itens>" +
        expand(item, {{"%S", "1"}, {"%C", "P1"}, {"%D", "Picanha"}}) +
        expand(item, {{"%S", "2"}, {"%C", "A7"}, {"%D", "Acém"}}) +
        "</Itens>"
        "<DivisaoEmpresarial>0</DivisaoEmpresarial><QtdCaixas>0</QtdCaixas>"
        "<OrdemEspecial>true</OrdemEspecial><NumeroPedido>0</NumeroPedido>"
        "</NotaFiscal></NotasFiscais>"
        "<QtdCaixas>40</QtdCaixas><TempoEntrega>0</TempoEntrega>"
        "</Entrega></Entregas>"
        "<QtdCaixas>40</QtdCaixas><PossuiOrdemEspecial>true</PossuiOrdemEspecial>"
        R"(<InicioCarregamento x:nil="true"/><FimCarregamento x:nil="true"/>)"
        R"(<InicioPreFrio x:nil="true"/></Viagem>)";
    const std::string xml = u.write(*v, "Viagem");
    EXPECT_EQ(xmlTree(xml),
              xmlTree(expand(expected, {{"$N", u.ns("Viagem")}, {"$X", soap::kXsiNs}})));

    auto back = u.read(xml, "Viagem");
    // Comparing the second writing with the first covers the whole tree; the checks that follow
    // look at single values in memory.
    EXPECT_EQ(xmlTree(u.write(*back, "Viagem")), xmlTree(xml));
    EXPECT_EQ(back->text("Identificador"), "V-1");
    EXPECT_EQ(back->integer("IdCliente"), 7);
    EXPECT_TRUE(back->boolean("PossuiOrdemEspecial"));
    EXPECT_FALSE(back->stored("CNPJUnidade"));
    // A nil element leaves the field without a holder, so the variant is back at its empty
    // alternative.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(back->get("InicioCarregamento")));
    EXPECT_EQ(std::get<std::unique_ptr<TXSDecimal>>(back->get("Peso"))->text, "1250.50");
    const auto entregas = back->array("Entregas");
    // The size is asserted, not just expected, because the next statement indexes the array.
    ASSERT_EQ(entregas->items.size(), 1u);
    const TRemotable& entrega = *std::get<std::unique_ptr<TRemotable>>(entregas->items[0]);
    EXPECT_EQ(entrega.text("Endereco"), "Rua São Bento, 10");
    EXPECT_EQ(std::get<std::unique_ptr<TXSDateTime>>(entrega.get("EstimativaInicio"))->text,
              "2026-12-16T08:00:00-03:00");
    const TRemotable& nota =
        *std::get<std::unique_ptr<TRemotable>>(entrega.array("NotasFiscais")->items.at(0));
    // This is a shared pointer, not a reference into the tree, so the array can still be examined
    // once the trip is destroyed.
    const auto itens = nota.array("Itens");
    ASSERT_EQ(itens->items.size(), 2u);
    const TRemotable& acem = *std::get<std::unique_ptr<TRemotable>>(itens->items[1]);
    EXPECT_EQ(acem.integer("Sequencia"), 2);
    EXPECT_EQ(acem.text("Descricao"), "Acém");
    EXPECT_EQ(std::get<std::unique_ptr<TXSDecimal>>(acem.get("ValorUnitario"))->text, "59.90");

    // Five objects a tree (trip, delivery, invoice, two items), two trees.
    EXPECT_EQ(TRemotable::liveInstances(), live + 10);
    // entrega, nota and acem refer to objects inside this tree and must not be used from here on.
    // Only v's five objects remain, so the count drops from live + 10 to live + 5.
    back.reset();
    EXPECT_EQ(TRemotable::liveInstances(), live + 5);
    EXPECT_EQ(itens->items.size(), 0u);  // the holder released its items and emptied the array
}

// A manual manifest with two drivers, a list of load protocols and a vehicle whose trailer has
// a trailer of its own: items in their arrays' namespaces, under their registered item names.
TEST_F(ContractTypes, AManualManifestWithDriversAndAVehicleWhoseTrailersHaveTrailers) {
    Unit u("WSMDFe");
    // A null cpf leaves the field unset, so the second driver is written without a CPF element.
    auto motorista = [&](const char* nome, const char* cpf) {
        auto m = u.make("Motorista2");
        if (cpf) m->set("CPF", std::string(cpf));
        m->set("Nome", std::string(nome));
        return m;
    };
    auto veiculo = [&](const char* placa) {
        auto v = u.make("Veiculo2");
        v->set("Placa", std::string(placa));
        return v;
    };
    auto manual = u.make("MDFeManual2");
    // The array type comes from the field that will hold it, because the field's registration
    // decides the names and namespaces of the items.
    auto motoristas = u.array("MDFeManual2", "Motoristas");
    motoristas->append(motorista("João da Silva", "12345678909"));
    auto maria = motorista("Maria Souza", nullptr);
    maria->set("Ativo", true);  // a nillable boolean, written like any optional once set
    motoristas->append(std::move(maria));
    manual->set("Motoristas", motoristas);
    auto protocolos = u.array("MDFeManual2", "ProtocolosDasCargas");
    // The items are plain integers, not objects, so they add nothing to the count of live
    // instances. They are written as int elements in the serialization arrays namespace.
    protocolos->append(std::int64_t{101});
    protocolos->append(std::int64_t{102});
    manual->set("ProtocolosDasCargas", protocolos);
    // The vehicles are linked from the innermost outwards: REB0002 goes into the array of REB0001,
    // and REB0001 into the array of ABC1D23. Each holder needs an array of its own, although both
    // have the same type.
    auto segundo = veiculo("REB0002");
    auto deSegundo = u.array("Veiculo2", "Reboques");
    deSegundo->append(std::move(segundo));
    auto primeiro = veiculo("REB0001");
    primeiro->set("Reboques", deSegundo);
    auto reboques = u.array("Veiculo2", "Reboques");
    reboques->append(std::move(primeiro));
    auto cavalo = veiculo("ABC1D23");
    cavalo->set("TipoVeiculo", std::string("Tracao"));
    cavalo->set("Reboques", reboques);
    // The manifest takes over the vehicle, and the test keeps only the shared pointers reboques
    // and deSegundo to follow what happens to the arrays.
    manual->set("Veiculo", std::move(cavalo));
    // Setting an empty value still marks the field as stored, so it is written as nil. A field
    // that was never set, such as ListaValePedagio, is left out altogether.
    manual->set("ListaCIOT", Value{});  // a nillable array set missing

    // Elements follow the order of the class, not the order of the set calls: ListaCIOT was set
    // last and comes first, and Ativo precedes Nome. The Veiculo element belongs to the manifest's
    // namespace $M, while its content is in the vehicle namespace $F.
    const std::string expected =
        R"(<MDFeManual xmlns="$M" xmlns:x="$X">)"
        R"(<ListaCIOT x:nil="true"/>)"
        "<Motoristas>"
        R"(<Motorista xmlns="$C"><CPF>12345678909</CPF><Nome>João da Silva</Nome></Motorista>)"
        R"(<Motorista xmlns="$C"><Ativo>true</Ativo><Nome>Maria Souza</Nome></Motorista>)"
        "</Motoristas>"
        R"(<ProtocolosDasCargas><int xmlns="$A">101</int><int xmlns="$A">102</int></ProtocolosDasCargas>)"
        "<Veiculo>"
        R"(<Placa xmlns="$F">ABC1D23</Placa>)"
        R"(<Reboques xmlns="$F"><Veiculo><Placa>REB0001</Placa>)"
        "<Reboques><Veiculo><Placa>REB0002</Placa></Veiculo></Reboques>"
        "</Veiculo></Reboques>"
        R"(<TipoVeiculo xmlns="$F">Tracao</TipoVeiculo>)"
        "</Veiculo></MDFeManual>";
    const std::string xml = u.write(*manual, "MDFeManual");
    // The expected text redeclares xmlns wherever the namespace changes. The serializer may bind
    // it differently, since only the resolved names are compared.
    EXPECT_EQ(
        xmlTree(xml),
        xmlTree(expand(expected,
                       {{"$M", dataContractNamespace("Dominio.ObjetosDeValor.WebService.MDFe")},
                        {"$C", dataContractNamespace("Dominio.ObjetosDeValor.Embarcador.Carga")},
                        {"$F", dataContractNamespace("Dominio.ObjetosDeValor.Embarcador.Frota")},
                        {"$A", serializationArraysNamespace()},
                        {"$X", soap::kXsiNs}})));

    auto back = u.read(xml, "MDFeManual2");
    EXPECT_EQ(xmlTree(u.write(*back, "MDFeManual")), xmlTree(xml));
    // These three checks separate the two kinds of absence after reading: ListaCIOT is stored but
    // has no array, while ListaValePedagio is not stored at all.
    EXPECT_TRUE(back->stored("ListaCIOT"));
    EXPECT_FALSE(back->array("ListaCIOT"));
    EXPECT_FALSE(back->stored("ListaValePedagio"));
    const auto lidos = back->array("Motoristas");
    ASSERT_EQ(lidos->items.size(), 2u);
    EXPECT_EQ(std::get<std::unique_ptr<TRemotable>>(lidos->items[0])->text("Nome"),
              "João da Silva");
    EXPECT_EQ(std::get<std::int64_t>(back->array("ProtocolosDasCargas")->items.at(1)), 102);
    // The manifest still owns the vehicle behind this pointer, which is asserted before it is
    // used.
    const TRemotable* v = back->object("Veiculo");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->text("TipoVeiculo"), "Tracao");
    const TRemotable& r1 =
        *std::get<std::unique_ptr<TRemotable>>(v->array("Reboques")->items.at(0));
    const TRemotable& r2 =
        *std::get<std::unique_ptr<TRemotable>>(r1.array("Reboques")->items.at(0));
    EXPECT_EQ(r1.text("Placa"), "REB0001");
    EXPECT_EQ(r2.text("Placa"), "REB0002");
    // The last trailer has no list of its own, and reading must not invent an empty one.
    EXPECT_FALSE(r2.stored("Reboques"));

    // manifest, two drivers, three vehicles: six objects a tree. Destroying a vehicle destroys
    // its trailers, each with its own.
    EXPECT_EQ(TRemotable::liveInstances(), live + 12);
    // Replacing the vehicle destroys it together with its two trailers, three of the twelve
    // objects, which leaves live + 9. The copy in back is a separate tree and keeps all of its
    // six.
    manual->set("Veiculo", Value{});
    EXPECT_EQ(TRemotable::liveInstances(), live + 9);
    // The test still shares both arrays, so they outlive the vehicles, but their items were
    // released by the holders. deSegundo is emptied when REB0001 is destroyed, as part of emptying
    // reboques.
    EXPECT_TRUE(reboques->items.empty());
    EXPECT_TRUE(deSegundo->items.empty());
}

// A PamCard request: the key-value fields as a run of "fields" elements directly inside the
// request, all without namespace; a context never set is not written.
TEST_F(ContractTypes, APamCardRequestWritesItsFieldsUnboundedAndUnqualified) {
    Unit u("WS_PamCard");
    // The request is the single argument of the operation and holds one array, whose two entries
    // are key and value pairs.
    auto request = u.make("requestTO");
    auto fields = u.array("requestTO", "fields");
    for (const auto& [key, value] : {std::pair{"viagem.id", "42"}, std::pair{"cartao", "1234"}}) {
        auto f = u.make("fieldTO");
        f->set("key", std::string(key));
        f->set("value", std::string(value));
        fields->append(std::move(f));
    }
    request->set("fields", fields);

    // The entry is a copy of the first interface registered by the unit, and the operation is
    // taken from the definition it points to.
    const InterfaceEntry entry = u.interfaces.entries().front();
    const OperationDef& execute = *entry.def->operation("execute");
    soap::Envelope envelope;
    std::vector<Value> args;
    // The argument list now owns the request. The variable fields remains the test's way to see
    // the array inside it.
    args.emplace_back(std::move(request));
    writeRequest(envelope, entry, execute, args, u.types);
    // Only the operation element carries a namespace. The array has no element around its items:
    // two entries give two fields elements side by side inside arg0.
    EXPECT_EQ(test::soapBodyTree(envelope.toString()),
              xmlTree(R"(<p:execute xmlns:p="http://localhost"><arg0>)"
                      "<fields><key>viagem.id</key><value>42</value></fields>"
                      "<fields><key>cartao</key><value>1234</value></fields>"
                      "</arg0></p:execute>"));
    EXPECT_EQ(entry.soapAction("execute"), "");

    // The reply: the return element unqualified, its items named "fields".
    const std::string reply =
        R"(<?xml version="1.0"?><soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/">)"
        R"(<soap:Body><ns2:executeResponse xmlns:ns2="http://localhost"><return>)"
        "<fields><key>status</key><value>OK</value></fields>"
        "<fields><key>mensagem</key><value>Transação aceita</value></fields>"
        "</return></ns2:executeResponse></soap:Body></soap:Envelope>";
    // The same entry and operation drive the reading, so the repeated fields elements inside
    // return are gathered into one array result.
    CallResult result = readResponse(soap::Reply::parse(reply), entry, execute, u.types);
    const auto* answer = std::get_if<std::shared_ptr<Array>>(&result.result);
    // Two things are checked: that the result holds an array alternative, and that its pointer is
    // not null.
    ASSERT_TRUE(answer && *answer);
    ASSERT_EQ((*answer)->items.size(), 2u);
    EXPECT_EQ(std::get<std::unique_ptr<TRemotable>>((*answer)->items[1])->text("value"),
              "Transação aceita");
    // Destroys the objects read from the reply. answer points into result and must not be used
    // after this.
    result = CallResult{};

    args.clear();  // destroying the request released both fields
    EXPECT_TRUE(fields->items.empty());
}

// An endorsement request of the rpc, ISO-8859-1 interface: every parameter a string with its
// xsi:type, text outside ASCII sent as ISO-8859-1 bytes and read back as it was.
TEST_F(ContractTypes, AnEndorsementRequestInIso88591) {
    Unit u("U_AverbacaoSeguroATM");
    const InterfaceEntry entry = u.interfaces.entries().front();
    const OperationDef& averba = *entry.def->operation("averbaATM");
    // Both lists are filled in one loop over the declared parameters: args feeds the serializer,
    // and params is the XML expected from it.
    std::vector<Value> args;
    std::string params;
    for (const ParamDef& p : averba.params) {
        // Most values are built from the parameter's own name, such as v- followed by that name,
        // so two swapped parameters would show up in the comparison. Observacoes carries the
        // accented text that the encoding checks below look for.
        std::string value = p.name == "Observacoes" ? "Carga refrigerada: acém e coxão, São Paulo"
                            : p.name == "UFOrigem"  ? "SP"
                                                    : "v-" + p.name;
        params += "<" + p.name + R"( xsi:type="xsd:string">)" + value + "</" + p.name + ">";
        // The value is moved only after its text has been copied into params; the other way round,
        // the expected XML could lose its content.
        args.emplace_back(std::move(value));
    }
    soap::Envelope envelope(true);
    writeRequest(envelope, entry, averba, args, u.types);
    // Both sides are reduced to trees, so the prefix chosen for the operation and the place of the
    // declarations do not matter.
    EXPECT_EQ(test::soapBodyTree(envelope.toString()),
              test::encodedCallTree("urn:ATMWebSvr", "averbaATM", params));
    // The action joins the namespace and the operation name with a # sign.
    EXPECT_EQ(entry.soapAction("averbaATM"), "urn:ATMWebSvr#averbaATM");

    const std::string bytes = envelope.toString("iso-8859-1");
    // In ISO-8859-1 each accented letter is a single byte: E9 for é and E3 for ã.
    EXPECT_NE(bytes.find("ac\xE9m e cox\xE3o, S\xE3o Paulo"), std::string::npos);
    // In UTF-8 the accented letters used here are C3 A9 and C3 A3. Both begin with C3, so one
    // search for that byte covers them.
    EXPECT_EQ(bytes.find("\xC3"), std::string::npos);  // no UTF-8 sequence left
    // The bytes are parsed with the same encoding they were written in; read as UTF-8, a lone E9
    // or E3 would not form a valid character.
    const soap::Reply read = soap::Reply::parse(bytes, "iso-8859-1");
    Serializer s(u.types, Style::Rpc, &read);
    // The index pairs each declared parameter with the argument built from it, as both lists have
    // the same order.
    for (size_t i = 0; i < averba.params.size(); ++i) {
        const ParamDef& p = averba.params[i];
        // The member is described by hand from the parameter, with its name, no namespace and its
        // declared type.
        const std::optional<Value> v =
            s.readMember(read.payload(), Member{p.name, "", &p.type, 0, ""});
        // An empty optional means that no value was read for this parameter, so the test stops
        // before looking inside it.
        ASSERT_TRUE(v) << p.name;
        EXPECT_EQ(std::get<std::string>(*v), std::get<std::string>(args[i])) << p.name;
    }
}

}  // namespace
}  // namespace zempo
