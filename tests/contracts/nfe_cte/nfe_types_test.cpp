// Instances of the electronic-invoice contract's types written as its registration binds them,
// read back and destroyed with every object released once, and the requests of its operations:
// byte streams, texts, dates, string lists and objects, each as its parameter is registered.
#include <gtest/gtest.h>

#include <functional>

#include "contracts/Contratos.h"
#include "contracts/WSNFe.h"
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

// The invoice unit declared afresh and registered alone into registries of its own.
struct NfeTypesUnit {
    // Declares the unit first and then registers it, because registration takes the declared unit
    // and fills the two registries that every helper below looks things up in.
    NfeTypesUnit() {
        unit = ws_nfe::MontaWSNFe();
        ws_nfe::RegistraWSNFe(*unit, interfaces, types, {});
    }
    // Takes the unit's own class name, such as "Localidade2", not the XML name "Localidade". The
    // caller owns the new instance, which counts towards TRemotable::liveInstances() until it is
    // freed or handed to an owner.
    std::unique_ptr<TRemotable> make(const char* cls) const {
        return std::make_unique<TRemotable>(unit->classDef(cls));
    }
    // Reaches the array type through the field that will hold it, so the array carries the element
    // class and item name which that field expects. The field has to exist in the class and be an
    // array: the index and the array pointer are used as they come. Each call makes a separate
    // array, so two calls for "Reboques" give two independent lists.
    std::shared_ptr<Array> array(const char* cls, const char* field) const {
        const ClassDef& c = unit->classDef(cls);
        return makeArray(*c.fields()[static_cast<size_t>(c.indexOf(field))].type.array);
    }
    // The XML of an instance written as element `name` in the namespace of its class.
    std::string write(const TRemotable& object, const char* name) const {
        // The element name comes from the caller, but its namespace comes from the registry entry
        // of the instance's class, so the class must be registered in `types`. That is why
        // "Empresa" written from Empresa3 and from Empresa4 ends up in two different namespaces.
        pugi::xml_document doc;
        Serializer s(types, Style::Document);
        pugi::xml_node e = soap::appendElement(doc, types.classEntry(object.classDef())->ns, name);
        s.setDeclarationScope(e);
        s.writeFields(e, object);
        // pugixml may hand over its output in several pieces, so each call appends to the text
        // instead of replacing it.
        struct W : pugi::xml_writer {
            std::string text;
            void write(const void* d, size_t n) override {
                text.append(static_cast<const char*>(d), n);
            }
        } w;
        // Raw format adds no indentation or line breaks, so reading the text back meets no white
        // space that the instance did not hold.
        e.print(w, "", pugi::format_raw);
        return w.text;
    }
    // Fills a new instance of `cls` from the root element. The root's name is not compared with
    // the class here, so the caller must pass the class that matches the XML. The object is
    // returned to the caller, who has to release it before live instances are counted.
    std::unique_ptr<TRemotable> read(const std::string& xml, const char* cls) const {
        pugi::xml_document doc;
        // The extra parse flag keeps a text made only of white space when it is the sole content
        // of its element; pugixml's default would drop it and a blank string would come back
        // empty.
        EXPECT_TRUE(
            doc.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
        Serializer s(types, Style::Document);
        auto object = make(cls);
        s.readFields(doc.document_element(), *object);
        return object;
    }
    // Builds the request text without any transport. The arguments are matched to the operation's
    // parameters by position, and the operation must exist in the interface, since its look-up is
    // dereferenced at once.
    std::string request(const char* operation, const std::vector<Value>& args) const {
        const InterfaceDef& i = unit->interfaceDef("INFe");
        soap::Envelope envelope;
        writeRequest(envelope, *interfaces.find(i), *i.operation(operation), args, types);
        return envelope.toString();
    }

    // Wraps `body` in a SOAP 1.1 envelope and reads it as the reply to `operation`, so a test
    // supplies only the response element. Failures of parsing or reading reach the caller as
    // exceptions.
    CallResult reply(const char* operation, const std::string& body) const {
        const InterfaceDef& i = unit->interfaceDef("INFe");
        const std::string text =
            R"(<?xml version="1.0" encoding="utf-8"?>)"
            R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)" +
            body + "</s:Body></s:Envelope>";
        return readResponse(soap::Reply::parse(text), *interfaces.find(i), *i.operation(operation),
                            types);
    }

    // Declared before the registries so that it is destroyed after them: their entries point at
    // definitions that live inside the unit. Swapping the order would leave those pointers
    // dangling while the registries are torn down.
    std::unique_ptr<ContractUnit> unit;
    InvokableRegistry interfaces;
    RemotableTypeRegistry types;
};

// Expected XML with its namespace words spelled out.
std::string nfeExpand(std::string xml) {
    // Shortens the table below; each word stands for the data-contract namespace derived from one
    // CLR namespace.
    const auto dc = [](const char* clr) { return dataContractNamespace(clr); };
    // The replacement loop searches again from the place where it has just inserted a value, so a
    // value must not contain its own word, or the loop would not end. Were "$M" handled before
    // "$MD", the latter would turn into the message namespace followed by a stray "D". A new word
    // that begins with an existing one therefore has to go above it.
    const std::pair<const char*, std::string> words[] = {
        {"$WC", dc("Dominio.ObjetosDeValor.WebService.Carga")},
        {"$EC", dc("Dominio.ObjetosDeValor.Embarcador.Carga")},
        {"$NF", dc("Dominio.ObjetosDeValor.Embarcador.NFe")},
        {"$PE", dc("Dominio.ObjetosDeValor.Embarcador.Pessoas")},
        {"$LO", dc("Dominio.ObjetosDeValor.Embarcador.Localidade")},
        {"$PD", dc("Dominio.ObjetosDeValor.Embarcador.Pedido")},
        {"$FR", dc("Dominio.ObjetosDeValor.Embarcador.Frota")},
        {"$FN", dc("Dominio.ObjetosDeValor.Embarcador.Financeiro")},
        {"$MD", dc("Dominio.ObjetosDeValor.MDFe")},
        {"$SGT", dc("SGT.WebService")},
        {"$OV", dc("Dominio.ObjetosDeValor")},
        {"$A", serializationArraysNamespace()},
        {"$M", messageNamespace()},
        {"$T", serviceDefaultNamespace()},
        {"$X", soap::kXsiNs},
    };
    // "$MD" comes before "$M", the one word that begins another.
    for (const auto& [word, value] : words)
        for (size_t at = xml.find(word); at != std::string::npos; at = xml.find(word, at))
            xml.replace(at, std::string_view(word).size(), value);
    // Text without any of the words comes back unchanged, so namespaces already spelled out may be
    // mixed with words in the same string.
    return xml;
}

// Checks each test for leaked instances. googletest builds a new fixture per test, so every test
// gets its own unit and registries. The locals of a test body are gone before TearDown runs, so an
// instance still counted there has lost its owner or was never released.
class NfeTypes : public ::testing::Test {
protected:
    // Runs after `c` has been built, so anything its registration might leave alive is already
    // part of the baseline. The counter is shared by the whole program, which is why tests compare
    // with this baseline and not with zero.
    void SetUp() override { live = TRemotable::liveInstances(); }
    void TearDown() override { EXPECT_EQ(TRemotable::liveInstances(), live); }
    // Baseline taken before the test body; the tests add the number of objects they expect to it,
    // as in `live + 29`.
    size_t live = 0;
    NfeTypesUnit c;
};

// An order of a cargo holding its two voyages, its ports and terminal, its two addresses, two
// companies of the same XML name in their two namespaces, an invoice with its products, the
// order's products of both kinds and a string list: written in element order, each nested
// element in its class's namespace and each array item under its item name; read back the same;
// freed with every object it holds.
TEST_F(NfeTypes, AnOrderHoldingVoyagesPortsAddressesInvoicesAndProducts) {
    // Each call creates two counted instances, an address and the locality it owns. Cidade is an
    // object of its own class, whereas UF is a plain text and is "GO" whatever city is passed.
    auto endereco = [&](const char* cidade, std::int64_t ibge) {
        auto localidade = c.make("Localidade2");
        localidade->set("Descricao", std::string(cidade));
        localidade->set("IBGE", ibge);
        auto e = c.make("Endereco2");
        e->set("Cidade", std::move(localidade));
        e->set("UF", std::string("GO"));
        return e;
    };
    // Each call creates three counted instances: port, address and locality. The locality is
    // Santos for every port, so ports differ only by their description.
    auto porto = [&](const char* descricao) {
        auto p = c.make("Porto2");
        p->set("Descricao", std::string(descricao));
        p->set("Localidade", endereco("Santos", 3548500));
        return p;
    };
    // The decimal is built from text and is expected to be written as "0.750", so its trailing
    // zero must survive both writing and reading.
    auto produto = [&](const char* codigo) {
        auto p = c.make("Produto2");
        p->set("CodigoProduto", std::string(codigo));
        p->set("MetroCubito", TXSDecimal::fromText("0.750"));
        return p;
    };

    auto pedido = c.make("Pedido2");
    // Arrays are held through shared pointers, so the test keeps its own handle after the order
    // has taken the array. The checks at the end need these handles to look at the items once the
    // order is gone.
    auto cnpjs = c.array("Pedido2", "CNPJsDestinatariosNaoAutorizados");
    cnpjs->append(std::string("11222333000181"));
    pedido->set("CNPJsDestinatariosNaoAutorizados", cnpjs);
    pedido->set("Destino", endereco("Goiânia", 5208707));
    // Empresa4 and Empresa3 share the XML name Empresa but sit in different namespaces; each field
    // accepts its own class, and the order carries one of each to show they are not mixed up.
    auto empresa4 = c.make("Empresa4");
    empresa4->set("Inscricao_ST", std::string("ST-1"));
    pedido->set("EmpresaResponsavel", std::move(empresa4));
    auto notas = c.array("Pedido2", "NotasFiscais");
    auto nota = c.make("NotaFiscal3");
    // DataEmissao of NotaFiscal3 is a date-time holder. The field of the same name in NotaFiscal4,
    // used further down, is a plain string, so the two invoices need different values.
    nota->set("DataEmissao", TXSDateTime::fromText("2026-12-16T08:30:00-03:00"));
    nota->set("Numero", std::int64_t{4711});
    auto produtosNota = c.array("NotaFiscal3", "Produtos");
    produtosNota->append(produto("BOI-01"));
    nota->set("Produtos", produtosNota);
    // An instance has one owner, so it is moved into the array, and only after all its fields are
    // set: `nota` is null from here on.
    notas->append(std::move(nota));
    pedido->set("NotasFiscais", notas);
    pedido->set("Origem", endereco("Rio Verde", 5218805));
    pedido->set("PortoDestino", porto("Manaus"));
    pedido->set("PortoOrigem", porto("Santos"));
    auto produtos = c.array("Pedido2", "Produtos");
    // Produto is a text in this class, while the items of ProdutosPedido are product objects
    // written under the same element name. The two lists must not be filled from one another.
    auto cargaProduto = c.make("CargaPedidoProduto2");
    cargaProduto->set("Produto", std::string("Dianteiro"));
    cargaProduto->set("Quantidade", TXSDecimal::fromText("12"));
    produtos->append(std::move(cargaProduto));
    pedido->set("Produtos", produtos);
    auto produtosPedido = c.array("Pedido2", "ProdutosPedido");
    auto comLote = produto("BOI-02");
    auto lotes = c.array("Produto2", "ProdutoLotes");
    auto lote = c.make("Lote2");
    lote->set("DataValidade", TXSDateTime::fromText("2027-01-31T00:00:00"));
    lote->set("NumeroLote", std::string("L-9"));
    lotes->append(std::move(lote));
    comLote->set("ProdutoLotes", lotes);
    produtosPedido->append(std::move(comLote));
    pedido->set("ProdutosPedido", produtosPedido);
    // The terminal gets a port of its own although the order already holds a Santos port:
    // ownership is exclusive, so one instance cannot sit in two places. This is the third of the
    // four ports counted below.
    auto terminal = c.make("TerminalPorto2");
    terminal->set("CodigoTerminal", std::string("T1"));
    terminal->set("Porto", porto("Santos"));
    pedido->set("TerminalPortoOrigem", std::move(terminal));
    // An enumeration is set by the text of its member and is written with that same text.
    pedido->set("TipoServicoCarga", std::string("SVMProprio"));
    auto empresa3 = c.make("Empresa3");
    empresa3->set("RazaoSocial", std::string("Transportes Araguaia"));
    pedido->set("TransportadoraEmitentePedido", std::move(empresa3));
    // NumeroViagem is set before Navio, yet the expected XML has Navio first. Elements follow the
    // order in which the class declares them, not the order of the calls to set.
    auto viagem = c.make("Viagem2");
    viagem->set("NumeroViagem", std::int64_t{12});
    auto navio = c.make("Navio2");
    navio->set("TipoEmbarcacao", std::string("LançamentoDeLinhas"));
    viagem->set("Navio", std::move(navio));
    auto schedules = c.array("Viagem2", "Schedules");
    auto schedule = c.make("Schedule2");
    // A text field, so the day-first form is passed through as it stands and is not parsed as a
    // date.
    schedule->set("DataDeadLine", std::string("20/12/2026"));
    schedule->set("PortoAtracacao", porto("Suape"));
    schedules->append(std::move(schedule));
    viagem->set("Schedules", schedules);
    pedido->set("Viagem", std::move(viagem));
    // A voyage with nothing set is still an object: it is written as an empty element, not as nil,
    // and it is the second voyage in the count of live instances.
    pedido->set("ViagemLongoCurso", c.make("Viagem2"));

    // An element belongs to the namespace of the class that declares it, and its content to that
    // of the value's class. Destino is therefore in $WC, the Cidade inside it in $LO, and the
    // Descricao inside that in $OV. Array items such as NotaFiscal carry no declaration where the
    // array shares the namespace of its surroundings, while each item of a string list is a
    // `string` in $A.
    const std::string expected =
        R"(<Pedido xmlns="$WC">)"
        R"(<CNPJsDestinatariosNaoAutorizados><string xmlns="$A">11222333000181</string>)"
        "</CNPJsDestinatariosNaoAutorizados>"
        R"(<Destino><Cidade xmlns="$LO"><Descricao xmlns="$OV">Goiânia</Descricao>)"
        R"(<IBGE xmlns="$OV">5208707</IBGE></Cidade><UF xmlns="$LO">GO</UF></Destino>)"
        R"(<EmpresaResponsavel><Inscricao_ST xmlns="$OV">ST-1</Inscricao_ST>)"
        "</EmpresaResponsavel>"
        R"(<NotasFiscais><NotaFiscal><DataEmissao>2026-12-16T08:30:00-03:00</DataEmissao>)"
        "<Numero>4711</Numero>"
        R"(<Produtos><Produto xmlns="$PD"><CodigoProduto>BOI-01</CodigoProduto>)"
        "<MetroCubito>0.750</MetroCubito></Produto></Produtos>"
        "</NotaFiscal></NotasFiscais>"
        R"(<Origem><Cidade xmlns="$LO"><Descricao xmlns="$OV">Rio Verde</Descricao>)"
        R"(<IBGE xmlns="$OV">5218805</IBGE></Cidade><UF xmlns="$LO">GO</UF></Origem>)"
        R"(<PortoDestino><Descricao xmlns="$EC">Manaus</Descricao><Localidade xmlns="$EC">)"
        R"(<Cidade xmlns="$LO"><Descricao xmlns="$OV">Santos</Descricao>)"
        R"(<IBGE xmlns="$OV">3548500</IBGE></Cidade><UF xmlns="$LO">GO</UF></Localidade>)"
        "</PortoDestino>"
        R"(<PortoOrigem><Descricao xmlns="$EC">Santos</Descricao><Localidade xmlns="$EC">)"
        R"(<Cidade xmlns="$LO"><Descricao xmlns="$OV">Santos</Descricao>)"
        R"(<IBGE xmlns="$OV">3548500</IBGE></Cidade><UF xmlns="$LO">GO</UF></Localidade>)"
        "</PortoOrigem>"
        R"(<Produtos><CargaPedidoProduto xmlns="$EC"><Produto>Dianteiro</Produto>)"
        "<Quantidade>12</Quantidade></CargaPedidoProduto></Produtos>"
        R"(<ProdutosPedido><Produto xmlns="$PD"><CodigoProduto>BOI-02</CodigoProduto>)"
        "<MetroCubito>0.750</MetroCubito>"
        R"(<ProdutoLotes><Lote xmlns="$NF"><DataValidade>2027-01-31T00:00:00</DataValidade>)"
        "<NumeroLote>L-9</NumeroLote></Lote></ProdutoLotes></Produto></ProdutosPedido>"
        R"(<TerminalPortoOrigem><CodigoTerminal xmlns="$EC">T1</CodigoTerminal>)"
        R"(<Porto xmlns="$EC"><Descricao>Santos</Descricao><Localidade>)"
        R"(<Cidade xmlns="$LO"><Descricao xmlns="$OV">Santos</Descricao>)"
        R"(<IBGE xmlns="$OV">3548500</IBGE></Cidade><UF xmlns="$LO">GO</UF></Localidade>)"
        "</Porto></TerminalPortoOrigem>"
        "<TipoServicoCarga>SVMProprio</TipoServicoCarga>"
        R"(<TransportadoraEmitentePedido><RazaoSocial xmlns="$PE">Transportes Araguaia)"
        "</RazaoSocial></TransportadoraEmitentePedido>"
        R"(<Viagem><Navio xmlns="$EC"><TipoEmbarcacao>LançamentoDeLinhas</TipoEmbarcacao>)"
        R"(</Navio><NumeroViagem xmlns="$EC">12</NumeroViagem>)"
        R"(<Schedules xmlns="$EC"><Schedule><DataDeadLine>20/12/2026</DataDeadLine>)"
        "<PortoAtracacao><Descricao>Suape</Descricao><Localidade>"
        R"(<Cidade xmlns="$LO"><Descricao xmlns="$OV">Santos</Descricao>)"
        R"(<IBGE xmlns="$OV">3548500</IBGE></Cidade><UF xmlns="$LO">GO</UF></Localidade>)"
        "</PortoAtracacao></Schedule></Schedules></Viagem>"
        "<ViagemLongoCurso/>"
        "</Pedido>";
    // Both sides are compared as trees, so the expected text need not repeat the writer's choice
    // of prefixes or of where namespaces are declared.
    const std::string xml = c.write(*pedido, "Pedido");
    EXPECT_EQ(xmlTree(xml), xmlTree(nfeExpand(expected)));

    // Writing the copy again and comparing it with the first text covers every field at once; the
    // checks that follow look at what the XML alone cannot show, such as the classes chosen and
    // the fields left unset.
    auto back = c.read(xml, "Pedido2");
    EXPECT_EQ(xmlTree(c.write(*back, "Pedido")), xmlTree(xml));
    EXPECT_EQ(back->text("TipoServicoCarga"), "SVMProprio");
    // ExecaoCap is nillable, but an element absent from the XML leaves the field unset; it is not
    // stored as a null.
    EXPECT_FALSE(back->stored("ExecaoCap"));
    EXPECT_EQ(back->object("Viagem")->object("Navio")->text("TipoEmbarcacao"),
              "LançamentoDeLinhas");
    // The empty element comes back as an existing voyage without any stored field, which sets it
    // apart from a nil one.
    EXPECT_TRUE(back->object("ViagemLongoCurso"));
    EXPECT_FALSE(back->object("ViagemLongoCurso")->stored("Navio"));
    // Each item is a variant; std::get throws if it does not hold an object. The raw pointer only
    // borrows the invoice and is valid until `back` is reset.
    const TRemotable* lida =
        std::get<std::unique_ptr<TRemotable>>(back->array("NotasFiscais")->items.at(0)).get();
    // Definitions are compared by address: both invoice classes write their element as NotaFiscal,
    // so only the definition tells which class the reader chose.
    EXPECT_EQ(&lida->classDef(), &c.unit->classDef("NotaFiscal3"));
    // The text is kept as received, offset included, and is not converted to another time zone.
    EXPECT_EQ(std::get<std::unique_ptr<TXSDateTime>>(lida->get("DataEmissao"))->text,
              "2026-12-16T08:30:00-03:00");
    EXPECT_EQ(&back->object("EmpresaResponsavel")->classDef(), &c.unit->classDef("Empresa4"));
    EXPECT_EQ(&back->object("TransportadoraEmitentePedido")->classDef(),
              &c.unit->classDef("Empresa3"));
    EXPECT_EQ(back->array("CNPJsDestinatariosNaoAutorizados")->items.size(), 1u);
    // The copy holds as many objects as the original; it has to go first, or the count below would
    // be 58 above the baseline instead of 29.
    back.reset();

    // The order, its 2 voyages, ship, schedule, 4 ports with 4 addresses and 4 localities, 2
    // more addresses with 2 localities, terminal, 2 companies, invoice, 2 products, lot and
    // order product: 29 objects.
    EXPECT_EQ(TRemotable::liveInstances(), live + 29);
    // Frees the order while the test still holds the arrays. The owner empties its object arrays
    // itself, so a handle that outlives it finds an empty list and not items pointing at freed
    // objects; this holds for nested ones such as `lotes` as well.
    pedido.reset();
    EXPECT_EQ(TRemotable::liveInstances(), live);
    for (const auto* a : {&notas, &produtos, &produtosPedido, &schedules, &lotes, &produtosNota})
        EXPECT_TRUE((*a)->items.empty());
    EXPECT_EQ(cnpjs->items.size(), 1u);  // a string list owns no object and is not walked
}

// A vehicle owns its trailers, their trailers and everything they hold; freeing it releases
// every object once and empties each object array.
TEST_F(NfeTypes, AVehicleOwnsItsTrailersAndEverythingTheyHold) {
    // Tractor and trailers are the same class, which is what lets a vehicle hold vehicles to any
    // depth.
    auto veiculo = [&](const char* placa) {
        auto v = c.make("Veiculo2");
        v->set("Placa", std::string(placa));
        return v;
    };
    auto cavalo = veiculo("ABC1D23");
    // The chain is three deep: ABC1D23 holds REB0001, which holds REB0002. It is built from the
    // inside out, since `reboque` can no longer be filled once it has been moved into this array.
    auto reboques = c.array("Veiculo2", "Reboques");
    auto reboque = veiculo("REB0001");
    auto segundos = c.array("Veiculo2", "Reboques");
    segundos->append(veiculo("REB0002"));
    reboque->set("Reboques", segundos);
    reboques->append(std::move(reboque));
    cavalo->set("Reboques", reboques);
    auto anexos = c.array("Veiculo2", "Anexos");
    auto anexo = c.make("Anexo2");
    anexo->set("Nome", std::string("crlv.pdf"));
    anexos->append(std::move(anexo));
    cavalo->set("Anexos", anexos);
    auto equipamentos = c.array("Veiculo2", "Equipamentos");
    auto equipamento = c.make("Equipamento2");
    // This class has a namespace of its own, so the description inside the equipment is in $FN
    // while the equipment around it stays in $FR.
    auto centro = c.make("CentroResultado2");
    centro->set("Descricao", std::string("Frota própria"));
    equipamento->set("CentroResultado", std::move(centro));
    equipamentos->append(std::move(equipamento));
    cavalo->set("Equipamentos", equipamentos);
    auto motoristas = c.array("Veiculo2", "Motoristas");
    auto motorista = c.make("Motorista2");
    // Field names are case-sensitive and this one starts with a small letter. It is set first here
    // but written last, after EstadoCivil and ListaContatos, as the class orders its elements.
    motorista->set("tipoMotorista", std::string("Terceiro"));
    motorista->set("EstadoCivil", std::string("Casado"));
    auto contatos = c.array("Motorista2", "ListaContatos");
    auto contato = c.make("MotoristaContato2");
    contato->set("TipoParentesco", std::string("Esposo"));
    contatos->append(std::move(contato));
    motorista->set("ListaContatos", contatos);
    motoristas->append(std::move(motorista));
    cavalo->set("Motoristas", motoristas);
    auto proprietario = c.make("Proprietario2");
    // An empty person and an empty value are set side by side because they differ on the wire: the
    // first is written as an empty element and counts as an instance, the second as an element
    // marked nil with no object behind it.
    proprietario->set("FornecedorValePedagio", c.make("Pessoa2"));
    proprietario->set("TransportadorTerceiro", Value{});
    cavalo->set("Proprietario", std::move(proprietario));
    cavalo->set("TipoTagValePedagio", std::string("PedagioTagVeloe"));

    // The item name of Reboques is Veiculo at both levels, and the trailers share the tractor's
    // namespace, so they need no declaration of their own.
    const std::string expected =
        R"(<Veiculo xmlns="$FR" xmlns:x="$X">)"
        R"(<Anexos><Anexo xmlns="$EC"><Nome>crlv.pdf</Nome></Anexo></Anexos>)"
        R"(<Equipamentos><Equipamento><CentroResultado><Descricao xmlns="$FN">Frota própria)"
        "</Descricao></CentroResultado></Equipamento></Equipamentos>"
        R"(<Motoristas><Motorista xmlns="$EC"><EstadoCivil>Casado</EstadoCivil>)"
        R"(<ListaContatos><MotoristaContato><TipoParentesco>Esposo</TipoParentesco>)"
        "</MotoristaContato></ListaContatos><tipoMotorista>Terceiro</tipoMotorista>"
        "</Motorista></Motoristas>"
        "<Placa>ABC1D23</Placa>"
        R"(<Proprietario><FornecedorValePedagio/><TransportadorTerceiro x:nil="true"/>)"
        "</Proprietario>"
        "<Reboques><Veiculo><Placa>REB0001</Placa><Reboques><Veiculo><Placa>REB0002</Placa>"
        "</Veiculo></Reboques></Veiculo></Reboques>"
        "<TipoTagValePedagio>PedagioTagVeloe</TipoTagValePedagio>"
        "</Veiculo>";
    const std::string xml = c.write(*cavalo, "Veiculo");
    EXPECT_EQ(xmlTree(xml), xmlTree(nfeExpand(expected)));
    auto back = c.read(xml, "Veiculo2");
    EXPECT_EQ(xmlTree(c.write(*back, "Veiculo")), xmlTree(xml));
    // Unwraps from the inside out: the first trailer of the copy, then the first trailer of that
    // one. The pointer is borrowed from `back` and must not be used after its reset.
    const TRemotable* terceiro =
        std::get<std::unique_ptr<TRemotable>>(
            std::get<std::unique_ptr<TRemotable>>(back->array("Reboques")->items.at(0))
                ->array("Reboques")
                ->items.at(0))
            .get();
    EXPECT_EQ(terceiro->text("Placa"), "REB0002");
    // Nil is remembered as stored although there is no object to return. Code that looks only at
    // object() cannot tell a nil element from an absent one.
    EXPECT_TRUE(back->object("Proprietario")->stored("TransportadorTerceiro"));
    EXPECT_FALSE(back->object("Proprietario")->object("TransportadorTerceiro"));
    back.reset();

    // 3 vehicles, attachment, equipment, result centre, driver, contact, owner, person.
    EXPECT_EQ(TRemotable::liveInstances(), live + 10);
    // One reset must release all ten objects, three levels of vehicles included; an item freed
    // twice or missed would upset the count or crash the test.
    cavalo.reset();
    EXPECT_EQ(TRemotable::liveInstances(), live);
    for (const auto* a : {&reboques, &segundos, &anexos, &equipamentos, &motoristas, &contatos})
        EXPECT_TRUE((*a)->items.empty());
}

// A result holding a page of invoices, one of them an instance of the alias NotaFiscal2: class
// and alias travel as the same XML type, so no item carries a type of its own; the invoice's
// stub, accounting data, containers and volumes nested in their namespaces.
TEST_F(NfeTypes, AResultHoldingAPageOfInvoices) {
    // The class is a parameter so that the same helper makes both the class and its alias.
    // DataEmissao is a text in both, unlike in NotaFiscal3.
    auto nota = [&](const char* cls, std::int64_t numero) {
        auto n = c.make(cls);
        n->set("Numero", numero);
        n->set("DataEmissao", std::string("16/12/2026"));
        return n;
    };
    auto primeira = nota("NotaFiscal4", 1);
    auto canhoto = c.make("Canhoto2");
    canhoto->set("SituacaoCanhoto", std::string("RecebidoFisicamente"));
    primeira->set("Canhoto", std::move(canhoto));
    primeira->set("ClassificacaoNFe", std::string("MateriaPrima"));
    auto contabil = c.make("NotaFiscalContabilizacao2");
    contabil->set("NumeroRecebimento", std::int64_t{77});
    primeira->set("Contabilizacao", std::move(contabil));
    auto containeres = c.array("NotaFiscal4", "Containeres");
    auto container = c.make("Container2");
    container->set("DencidadeProduto", TXSDecimal::fromText("1.05"));
    containeres->append(std::move(container));
    primeira->set("Containeres", containeres);
    auto volumes = c.array("NotaFiscal4", "Volumes");
    auto volume = c.make("Volume2");
    volume->set("Quantidade", std::int64_t{3});
    volumes->append(std::move(volume));
    primeira->set("Volumes", volumes);

    // Items are written in the order in which they were appended, so the filled invoice comes
    // first in the expected XML.
    auto itens = c.array("PaginacaoOfNotaFiscal6G1AQy_Sx2", "Itens");
    itens->append(std::move(primeira));
    itens->append(nota("NotaFiscal2", 2));
    auto pagina = c.make("PaginacaoOfNotaFiscal6G1AQy_Sx2");
    pagina->set("Itens", itens);
    // A plain number that the test sets by hand; it agrees with the two items above, but nothing
    // here derives it from the list.
    pagina->set("NumeroTotalDeRegistro", std::int64_t{2});
    // The unit's name of the class ends in "2" and its XML name does not, so make and read take
    // the longer form and write the shorter one.
    auto retorno = c.make("RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2");
    retorno->set("Objeto", std::move(pagina));
    retorno->set("Status", true);

    // Mensagem does not appear because it was not set. Both items are plain NotaFiscal elements in
    // $NF, and the reader has nothing else to tell the alias from its class by.
    const std::string expected =
        R"(<RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU xmlns="$SGT">)"
        "<Objeto><Itens>"
        R"(<NotaFiscal xmlns="$NF"><Canhoto><SituacaoCanhoto>RecebidoFisicamente)"
        "</SituacaoCanhoto></Canhoto><ClassificacaoNFe>MateriaPrima</ClassificacaoNFe>"
        "<Contabilizacao><NumeroRecebimento>77</NumeroRecebimento></Contabilizacao>"
        R"(<Containeres><Container xmlns="$EC"><DencidadeProduto>1.05</DencidadeProduto>)"
        "</Container></Containeres>"
        "<DataEmissao>16/12/2026</DataEmissao><Numero>1</Numero>"
        "<Volumes><Volume><Quantidade>3</Quantidade></Volume></Volumes></NotaFiscal>"
        R"(<NotaFiscal xmlns="$NF"><DataEmissao>16/12/2026</DataEmissao><Numero>2</Numero>)"
        "</NotaFiscal>"
        "</Itens><NumeroTotalDeRegistro>2</NumeroTotalDeRegistro></Objeto>"
        "<Status>true</Status>"
        "</RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU>";
    const std::string xml = c.write(*retorno, "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU");
    EXPECT_EQ(xmlTree(xml), xmlTree(nfeExpand(expected)));
    auto back = c.read(xml, "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2");
    EXPECT_EQ(xmlTree(c.write(*back, "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU")),
              xmlTree(xml));
    EXPECT_FALSE(back->stored("Mensagem"));
    EXPECT_EQ(back->object("Objeto")->array("Itens")->items.size(), 2u);
    back.reset();

    // result, page, 2 invoices, stub, accounting data, container, volume.
    EXPECT_EQ(TRemotable::liveInstances(), live + 8);
    retorno.reset();
    EXPECT_EQ(TRemotable::liveInstances(), live);
    // The page owned the invoices and the result owned the page, so releasing the result alone has
    // to empty a list two levels down.
    EXPECT_TRUE(itens->items.empty());
}

// The specified flag decides what is written; members as spelt, in UTF-8; date-time holders;
// a member the enumeration lacks refused with the instance unchanged.
TEST_F(NfeTypes, FlagsMembersAndHolders) {
    // NotaFiscal4 declares 90 elements, and a new instance writes none of them: the result is a
    // bare element in the class's namespace.
    EXPECT_EQ(xmlTree(c.write(*c.make("NotaFiscal4"), "NotaFiscal")),
              xmlTree(nfeExpand(R"(<NotaFiscal xmlns="$NF"/>)")));

    // One field of one class, with the XML it must produce. The value is a function because a
    // Value can hold a unique pointer and so cannot be copied out of a constant table; calling it
    // makes a new one for the row.
    struct Case {
        const char* cls;
        const char* xmlName;
        const char* field;
        std::function<Value()> value;
        const char* written;  // the element's XML inside the class's own element
    };
    // Empty text, false and zero are all written, since being set is what counts, not differing
    // from a default. An empty Value for an object field gives a nil element.
    const Case cases[] = {
        {"Empresa4", "Empresa", "Inscricao_ST", [] { return Value{std::string()}; },
         "<Inscricao_ST/>"},
        {"Empresa4", "Empresa", "OptanteSimplesNacional", [] { return Value{false}; },
         "<OptanteSimplesNacional>false</OptanteSimplesNacional>"},
        {"DadosBancarios2", "DadosBancarios", "TipoContaBanco",
         [] { return Value{std::string("Poupança")}; },
         "<TipoContaBanco>Poupança</TipoContaBanco>"},
        {"Pessoa2", "Pessoa", "ParametroRateioFormulaExclusivo",
         [] { return Value{std::string("porCTe")}; },
         "<ParametroRateioFormulaExclusivo>porCTe</ParametroRateioFormulaExclusivo>"},
        {"Pessoa2", "Pessoa", "Endereco", [] { return Value{}; },
         R"(<Endereco xmlns:x="$X" x:nil="true"/>)"},
        {"Certificado2", "Certificado", "DataFim",
         [] { return Value{TXSDateTime::fromText("2027-06-30T23:59:59Z")}; },
         "<DataFim>2027-06-30T23:59:59Z</DataFim>"},
        {"ValePedagio2", "ValePedagio", "ValorValePedagio",
         [] { return Value{TXSDecimal::fromText("152.40")}; },
         "<ValorValePedagio>152.40</ValorValePedagio>"},
        {"Protocolos4", "Protocolos", "protocoloIntegracaoCarga",
         [] { return Value{std::int64_t{0}}; },
         "<protocoloIntegracaoCarga>0</protocoloIntegracaoCarga>"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.cls) + "." + k.field);
        auto object = c.make(k.cls);
        object->set(k.field, k.value());
        // This namespace is already spelled out, so nfeExpand leaves it alone and replaces only
        // the words inside `written`. The first row thus expects an Empresa element that holds
        // nothing but an empty Inscricao_ST.
        const std::string ns = c.types.classEntry(object->classDef())->ns;
        const std::string xml = c.write(*object, k.xmlName);
        EXPECT_EQ(xmlTree(xml), xmlTree(nfeExpand("<" + std::string(k.xmlName) + " xmlns=\"" + ns +
                                                  "\">" + k.written + "</" + k.xmlName + ">")));
        auto back = c.read(xml, k.cls);
        // Holds for the empty and nil rows too: an element that is present marks its field as
        // stored even when it brings no content.
        EXPECT_TRUE(back->stored(k.field));
        EXPECT_EQ(xmlTree(c.write(*back, k.xmlName)), xmlTree(xml));
    }

    auto conta = c.make("DadosBancarios2");
    // Members are matched exactly: "Poupança" was accepted above, and the same word without the
    // cedilla is not a member. The check comes before the value is stored, so a refused set leaves
    // no trace.
    EXPECT_THROW(conta->set("TipoContaBanco", std::string("Poupanca")), std::invalid_argument);
    EXPECT_FALSE(conta->stored("TipoContaBanco"));
    // An unset enumeration still reads as a member name. A caller that must tell "Nenhum" from
    // "not given" has to ask stored() as well.
    EXPECT_EQ(conta->text("TipoContaBanco"), "Nenhum");
    // A member the enumeration lacks, read from a reply, is the reply's failure.
    EXPECT_THROW(
        {
            pugi::xml_document doc;
            doc.load_string(nfeExpand(R"(<DadosBancarios xmlns="$PE"><TipoContaBanco>Poupanca)"
                                      "</TipoContaBanco></DadosBancarios>")
                                .c_str());
            Serializer s(c.types, Style::Document);
            s.readFields(doc.document_element(), *conta);
        },
        soap::SoapError);
}

// Each byte-stream operation sends its bytes as base64 in the message namespace, without a
// nil or any other flag; an empty stream is an empty element.
TEST_F(NfeTypes, StreamParametersCarryTheirBytes) {
    struct Case {
        const char* operation;
        const char* param;
    };
    const Case cases[] = {
        {"EnviarStreamImagemCanhoto", "imagem"},
        {"EnviarArquivoXMLNFe", "arquivo"},
        {"EnviarStreamImagemOcorrencia", "imagem"},
        {"EnviarXMLNotaFiscal", "arquivo"},
    };
    // The length is passed because the text contains a zero byte: without it the string would end
    // after 8 bytes. It is 8 bytes before the zero, the zero itself, one more byte and the 10
    // characters of the tag, 20 in all. The angle brackets and the bytes that are not valid UTF-8
    // show why the content cannot travel as plain text.
    const std::string bytes("\x89PNG\r\n\x1a\n\x00\xff<nfeProc/>", 20);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.operation);
        std::vector<Value> args;
        // The Bytes wrapper marks the value as a stream. The same content passed as a std::string
        // is another kind of value, and the last test of requests shows it being refused.
        args.emplace_back(Bytes{bytes});
        const std::string request = c.request(k.operation, args);
        // The operation element is in the service's namespace and its parameter in the message
        // namespace, so the parameter has to declare its own.
        const std::string expected = std::string("<") + k.operation + " xmlns=\"$T\"><" + k.param +
                                     " xmlns=\"$M\">" + soap::base64Encode(bytes) + "</" + k.param +
                                     "></" + k.operation + ">";
        EXPECT_EQ(soapBodyTree(request), xmlTree(nfeExpand(expected)));
        // The bytes come back whole from the element's text.
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(request.c_str()));
        // pugixml's XPath does not resolve namespaces, so the query matches by local name,
        // whatever prefix or declaration the writer used.
        const pugi::xpath_node node =
            doc.select_node(("//*[local-name()='" + std::string(k.param) + "']").c_str());
        ASSERT_TRUE(node);
        // The comparison covers all 20 bytes, since std::string compares by length and does not
        // stop at the zero byte.
        EXPECT_EQ(soap::base64Decode(node.node().text().get()), bytes);

        // An empty stream is still a value: it gives an element without content, neither left out
        // nor marked nil.
        std::vector<Value> empty;
        empty.emplace_back(Bytes{});
        EXPECT_EQ(soapBodyTree(c.request(k.operation, empty)),
                  xmlTree(nfeExpand(std::string("<") + k.operation + " xmlns=\"$T\"><" + k.param +
                                    " xmlns=\"$M\"/></" + k.operation + ">")));
    }
}

// Requests of text, date-time, decimal, string-list and object parameters: the registered ones
// in their namespaces with their item names, the unregistered ones in the service's namespace;
// a missing object parameter is sent nil.
TEST_F(NfeTypes, TheRequestsOfItsOperations) {
    {
        // Arguments go in the order of the operation's parameters, because a request matches them
        // by position and not by name.
        std::vector<Value> args;
        args.emplace_back(std::string("OS-17"));
        args.emplace_back(std::string("MSCU1234565"));
        args.emplace_back(TXSDecimal::fromText("2250.5"));
        // This list belongs to a parameter and not to a class field, so its type is looked up by
        // the name of the array. The one type serves both lists of this operation.
        auto lacres = makeArray(c.unit->arrayDef("ArrayOfstring"));
        lacres->append(std::string("L-1"));
        lacres->append(std::string("L-2"));
        args.emplace_back(lacres);
        // An empty list is sent as an empty element in $A, which differs from the nil that a
        // missing value gives.
        args.emplace_back(makeArray(c.unit->arrayDef("ArrayOfstring")));
        const std::string expected =
            R"(<EnvioNFeColeta xmlns="$T"><numeroOS>OS-17</numeroOS>)"
            "<numeroContainer>MSCU1234565</numeroContainer>"
            "<taraContainer>2250.5</taraContainer>"
            R"(<listaLacres xmlns="$A"><string>L-1</string><string>L-2</string></listaLacres>)"
            R"(<listaChaves xmlns="$A"/></EnvioNFeColeta>)";
        EXPECT_EQ(soapBodyTree(c.request("EnvioNFeColeta", args)), xmlTree(nfeExpand(expected)));
    }
    {
        // Ten arguments for ten parameters. The coordinates are texts here, so their sign and
        // digits go out as given, and the date-time keeps its offset.
        std::vector<Value> args;
        args.emplace_back(std::string("-16.68"));
        args.emplace_back(std::string("-49.25"));
        args.emplace_back(std::int64_t{5});
        args.emplace_back(std::int64_t{88});
        args.emplace_back(std::string("tok-1"));
        args.emplace_back(TXSDateTime::fromText("2026-12-16T14:05:00-03:00"));
        // A text because its 44 digits are far beyond what a 64-bit integer can hold.
        args.emplace_back(std::string("52261211222333000181550010000047111000047110"));
        args.emplace_back(std::int64_t{4711});
        args.emplace_back(std::int64_t{1});
        args.emplace_back(std::string("11222333000181"));
        const std::string expected =
            R"(<EnviarImagemCanhoto xmlns="$T"><latitude>-16.68</latitude>)"
            "<longitude>-49.25</longitude><usuario>5</usuario><canhoto>88</canhoto>"
            "<tokenImagem>tok-1</tokenImagem>"
            "<dataEntregaNotaCliente>2026-12-16T14:05:00-03:00</dataEntregaNotaCliente>"
            "<chaveNFe>52261211222333000181550010000047111000047110</chaveNFe>"
            "<numeroNota>4711</numeroNota><serieNota>1</serieNota>"
            "<cnpjCpfEmissor>11222333000181</cnpjCpfEmissor></EnviarImagemCanhoto>";
        EXPECT_EQ(soapBodyTree(c.request("EnviarImagemCanhoto", args)),
                  xmlTree(nfeExpand(expected)));
    }
    {
        auto protocolo = c.make("Protocolos4");
        protocolo->set("protocoloIntegracaoCarga", std::int64_t{901});
        auto tokens = makeArray(c.unit->arrayDef("ArrayOfTokenNF"));
        auto token = c.make("TokenNF2");
        // Token is set first but written second: the class declares TipoNotaFiscalIntegrada before
        // it.
        token->set("Token", std::string("nfe-token"));
        token->set("TipoNotaFiscalIntegrada", std::string("RemessaPallet"));
        tokens->append(std::move(token));
        auto vale = c.make("ValePedagio2");
        vale->set("TipoCompra", std::string("Tag"));
        // The vector takes over the moved objects and shares the token list with `tokens`. Both
        // end with this block, so the instances are gone by the time TearDown counts.
        std::vector<Value> args;
        args.emplace_back(std::move(protocolo));
        args.emplace_back(tokens);
        // Stands for a missing object parameter. The element is still sent, marked nil and in the
        // namespace registered for it, so the parameters after it keep their places.
        args.emplace_back(Value{});
        args.emplace_back(std::move(vale));
        // Each parameter declares the namespace it was registered with, four different ones in a
        // single request, while the operation element stays in $T.
        const std::string expected =
            R"(<IntegrarNotasFiscaisComAverbacaoeValePedagio xmlns="$T" xmlns:x="$X">)"
            R"(<protocolo xmlns="$WC"><protocoloIntegracaoCarga>901</protocoloIntegracaoCarga>)"
            "</protocolo>"
            R"(<TokensXMLNotasFiscais xmlns="$NF"><TokenNF>)"
            "<TipoNotaFiscalIntegrada>RemessaPallet</TipoNotaFiscalIntegrada>"
            "<Token>nfe-token</Token></TokenNF></TokensXMLNotasFiscais>"
            R"(<Averbacao xmlns="$EC" x:nil="true"/>)"
            R"(<ValePedagio xmlns="$MD"><TipoCompra>Tag</TipoCompra></ValePedagio>)"
            "</IntegrarNotasFiscaisComAverbacaoeValePedagio>";
        EXPECT_EQ(soapBodyTree(c.request("IntegrarNotasFiscaisComAverbacaoeValePedagio", args)),
                  xmlTree(nfeExpand(expected)));
    }
    // A wrong count or a value of another type is refused before anything is written.
    std::vector<Value> wrong;
    // A text where the operation expects a stream. The call after it passes no argument at all to
    // the same one-parameter operation.
    wrong.emplace_back(std::string("not bytes"));
    EXPECT_THROW(c.request("EnviarXMLNotaFiscal", wrong), std::invalid_argument);
    EXPECT_THROW(c.request("EnviarXMLNotaFiscal", {}), std::invalid_argument);
}

// Replies as the service sends them: the result element in the service's namespace, its
// members in the namespace of the result wrappers; the payload a delivery-receipt stub, an
// enumeration member or a page of protocols, read into the operation's result class.
TEST_F(NfeTypes, RepliesReadIntoTheirResultClasses) {
    // Builds the reply from the operation's name: for "SolicitarCancelamentoDoPedido" the body is
    // a SolicitarCancelamentoDoPedidoResponse holding a SolicitarCancelamentoDoPedidoResult. The
    // payload goes between Mensagem and Status, where Objeto belongs, and may use the prefixes `a`
    // and `i` declared around it. They differ from the prefixes in the requests above, so reading
    // has to go by namespace.
    const auto answer = [&](const char* operation, const std::string& payload) {
        const std::string op(operation);
        return c.reply(operation, nfeExpand("<" + op + "Response xmlns=\"$T\"><" + op +
                                            "Result xmlns:a=\"$SGT\" xmlns:i=\"$X\">" +
                                            "<a:CodigoMensagem>200</a:CodigoMensagem>" +
                                            "<a:DataRetorno>16/12/2026 10:00:00</a:DataRetorno>" +
                                            "<a:Mensagem i:nil=\"true\"/>" + payload +
                                            "<a:Status>true</a:Status></" + op + "Result></" + op +
                                            "Response>"));
    };
    // Gives a borrowed pointer to the result object, so the CallResult must outlive it; that is
    // why each block keeps its reply in `r`. A googletest ASSERT cannot be used in a function that
    // returns a value, so a wrong result yields null here and the caller asserts on it before
    // going on.
    const auto result = [](CallResult& r) {
        auto* object = std::get_if<std::unique_ptr<TRemotable>>(&r.result);
        EXPECT_TRUE(object && *object);
        return object && *object ? object->get() : nullptr;
    };
    {
        CallResult r = answer("BuscarCanhotoPorChaveNFe",
                              R"(<a:Objeto xmlns:b="$NF"><b:Arquivo>JVBERi0xLjQ=</b:Arquivo>)"
                              "<b:Extensao>pdf</b:Extensao></a:Objeto>");
        const TRemotable* retorno = result(r);
        ASSERT_TRUE(retorno);
        // The reply does not name this class; it is the one the operation declares as its result.
        EXPECT_EQ(retorno->classDef().name, "RetornoOfCanhotoNotaFiscal6G1AQy_Sx2");
        EXPECT_EQ(retorno->integer("CodigoMensagem"), 200);
        EXPECT_EQ(retorno->text("DataRetorno"), "16/12/2026 10:00:00");
        // Mensagem came as nil, and nil counts as stored.
        EXPECT_TRUE(retorno->stored("Mensagem"));
        EXPECT_TRUE(retorno->boolean("Status"));
        // Arquivo is a text field, so its base64 is handed over as received. Decoding is left to
        // the user of the field, unlike the byte streams of the requests.
        EXPECT_EQ(retorno->object("Objeto")->text("Arquivo"), "JVBERi0xLjQ=");
        EXPECT_EQ(retorno->object("Objeto")->text("Extensao"), "pdf");
    }
    {
        CallResult r =
            answer("SolicitarCancelamentoDoPedido", "<a:Objeto>EmCancelamento</a:Objeto>");
        const TRemotable* retorno = result(r);
        ASSERT_TRUE(retorno);
        // Here Objeto is an enumeration and not an object, so it is read through text().
        EXPECT_EQ(retorno->text("Objeto"), "EmCancelamento");
    }
    {
        CallResult r =
            answer("BuscarCargasAguardandoNotasFiscais",
                   R"(<a:Objeto><a:Itens xmlns:b="$WC"><b:Protocolos>)"
                   "<b:protocoloIntegracaoCarga>31</b:protocoloIntegracaoCarga>"
                   "<b:protocoloIntegracaoPedido>32</b:protocoloIntegracaoPedido></b:Protocolos>"
                   "<b:Protocolos><b:Destinatario i:nil=\"true\"/>"
                   "<b:protocoloIntegracaoCarga>33</b:protocoloIntegracaoCarga></b:Protocolos>"
                   "</a:Itens><a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro></a:Objeto>");
        const TRemotable* retorno = result(r);
        ASSERT_TRUE(retorno);
        const TRemotable* pagina = retorno->object("Objeto");
        ASSERT_TRUE(pagina);
        EXPECT_EQ(pagina->integer("NumeroTotalDeRegistro"), 2);
        const auto itens = pagina->array("Itens");
        // An ASSERT, because the next statement indexes the second item without a check.
        ASSERT_EQ(itens->items.size(), 2u);
        const TRemotable& segundo = *std::get<std::unique_ptr<TRemotable>>(itens->items[1]);
        // This item shows the three states of a field side by side: protocoloIntegracaoCarga has a
        // value, Destinatario is stored without an object because it came as nil, and
        // protocoloIntegracaoPedido was absent and stays unset. The value 32 in the first item
        // must not carry over to the second.
        EXPECT_EQ(segundo.integer("protocoloIntegracaoCarga"), 33);
        EXPECT_TRUE(segundo.stored("Destinatario"));
        EXPECT_FALSE(segundo.object("Destinatario"));
        EXPECT_FALSE(segundo.stored("protocoloIntegracaoPedido"));
    }
    // A member the result's enumeration lacks is the reply's failure.
    EXPECT_THROW(answer("SolicitarCancelamentoDoPedido", "<a:Objeto>Cancelado</a:Objeto>"),
                 soap::SoapError);
}

}  // namespace
}  // namespace zempo
