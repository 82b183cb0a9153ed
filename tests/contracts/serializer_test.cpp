// The type instances and their document/literal form: specified flags, setters, the element
// flags' effects, reading back, and ownership of the objects a tree holds.
#include <gtest/gtest.h>

#include <functional>

#include "contracts/namespaces.h"
#include "platform/net/soap.h"
#include "tests/contracts/support/fixture.h"
#include "tests/contracts/support/xmltree.h"

namespace zempo {
namespace {

using namespace contracts;
using test::ContractFixture;
using test::xmlTree;

// Follows typed instances through their life: made by the fixture, filled by setters, written to
// XML, read back and destroyed. The stored flag of each field ties the steps together, as setters
// raise it, writing consults it and reading raises it for the elements it finds. Written and
// expected XML both pass through xmlTree before they are compared. Expected XML uses short tokens
// for namespaces, which expand() must replace before the text is parsed.
class SerializerTest : public ::testing::Test {
protected:
    // Expected XML with $P (the classes' namespace), $X (xsi), $D (xsd), $A (arrays), $M
    // (message) spelled out.
    std::string expand(std::string xml) const {
        const std::pair<const char*, std::string> words[] = {
            {"$P", f.pessoasNs},        {"$X", net::soap::kXsiNs},
            {"$D", net::soap::kXsdNs},  {"$A", serializationArraysNamespace()},
            {"$M", messageNamespace()},
        };
        // Replacement removes exactly two characters, so each token must be that long. The search
        // resumes at the start of the inserted value, so a value that contained its own token
        // would keep the loop going forever.
        for (const auto& [word, value] : words)
            for (size_t at = xml.find(word); at != std::string::npos; at = xml.find(word, at))
                xml.replace(at, 2, value);
        return xml;
    }
    std::string tree(const std::string& xml) const { return xmlTree(expand(xml)); }

    ContractFixture f;
};

// Required fields start with their flag up and optional ones with it down. An untouched Pessoa2
// therefore writes just Documento, as an empty element.
TEST_F(SerializerTest, ANewInstanceWritesItsRequiredElementsAndNoOptionalOne) {
    auto p = f.make("Pessoa2");
    for (const FieldDef& field : p->fields())
        EXPECT_EQ(p->stored(field.name), !field.isOptional()) << field.name;
    EXPECT_EQ(xmlTree(f.write(*p)), tree(R"(<Pessoa xmlns="$P"><Documento/></Pessoa>)"));
}

// Each setter raises its element's flag whatever the value; the flag alone decides.
TEST_F(SerializerTest, TheSpecifiedFlagNotTheValueDecidesWhatIsWritten) {
    struct Case {
        const char* what;
        std::function<void(TRemotable&)> set;
        const char* written;  // inside <Pessoa>, after <Documento/>
    };
    // A missing value in a nillable field is written as an element marked nil, while an empty
    // array still writes its wrapper element. An unbounded array has no wrapper, so with zero
    // items it writes nothing although its flag is up. CodigoInterno goes out under its registered
    // external name, Codigo.
    const Case cases[] = {
        {"optional text set empty", [](TRemotable& p) { p.set("Nome", std::string()); }, "<Nome/>"},
        {"integer set to its initial value", [](TRemotable& p) { p.set("Idade", std::int64_t{0}); },
         "<Idade>0</Idade>"},
        {"boolean set false", [](TRemotable& p) { p.set("Ativo", false); }, "<Ativo>false</Ativo>"},
        {"enumeration set to its first member",
         [](TRemotable& p) { p.set("Tipo", std::string("Fisica")); }, "<Tipo>Fisica</Tipo>"},
        {"nillable object set missing", [](TRemotable& p) { p.set("Banco", Value{}); },
         R"(<Banco xmlns:x="$X" x:nil="true"/>)"},
        {"nillable array set missing", [](TRemotable& p) { p.set("Contas", Value{}); },
         R"(<Contas xmlns:x="$X" x:nil="true"/>)"},
        {"array set empty", [this](TRemotable& p) { p.set("Contas", makeArray(f.contas())); },
         "<Contas/>"},
        {"unbounded array set empty",
         [this](TRemotable& p) { p.set("Telefones", makeArray(f.unit.arrayDef("ArrayOfstring"))); },
         ""},
        {"nillable variant set missing", [](TRemotable& p) { p.set("Extra", Value{}); },
         R"(<Extra xmlns:x="$X" x:nil="true"/>)"},
        {"unqualified element", [](TRemotable& p) { p.set("Interno", std::string("i")); },
         R"(<Interno xmlns="">i</Interno>)"},
        {"external property name", [](TRemotable& p) { p.set("CodigoInterno", std::int64_t{7}); },
         "<Codigo>7</Codigo>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new instance per case means that Documento and the field just set are the only ones
        // that can appear.
        auto p = f.make("Pessoa2");
        c.set(*p);
        EXPECT_EQ(xmlTree(f.write(*p)), tree(std::string(R"(<Pessoa xmlns="$P"><Documento/>)") +
                                             c.written + "</Pessoa>"));
    }
}

// One instance with every kind of field set, written, read back and written again.
TEST_F(SerializerTest, EveryKindOfFieldIsWrittenInFieldOrderAndReadBack) {
    auto p = f.make("Pessoa2");
    p->set("Documento", std::string("123.456.789-09"));
    p->set("Nome", std::string("José <\"Zé\"> & 'filhos'"));
    p->set("Idade", std::int64_t{-42});
    p->set("Ativo", true);
    p->set("Tipo", std::string("Juridica"));
    p->set("Nascimento", TXSDateTime::fromText("1980-02-29T13:45:00-03:00"));
    p->set("Saldo", TXSDecimal::fromText("1234567890123.45"));
    // The number must be written as 0.1, without extra digits, and give the same double when read.
    p->set("Peso", 0.1);
    p->set("Banco", f.banco("001"));
    auto lista = makeArray(f.contas());
    lista->append(f.banco("237"));
    // A missing item keeps its place in the array: it is written as a nil Conta and read back as
    // the second item.
    lista->append(Value{});
    p->set("Contas", lista);
    auto apelidos = makeArray(f.unit.arrayDef("ArrayOfstring"));
    apelidos->append(std::string("Zé"));
    // An empty string is a value, not a missing one, so it becomes an empty element without a nil
    // mark.
    apelidos->append(std::string(""));
    p->set("Apelidos", apelidos);
    // Apelidos and Telefones hold the same array type, and their fields decide the form: Apelidos
    // wraps its items in one element, Telefones repeats its own element for each item.
    auto telefones = makeArray(f.unit.arrayDef("ArrayOfstring"));
    telefones->append(std::string("1111"));
    telefones->append(std::string("2222"));
    p->set("Telefones", telefones);
    // The length is given because the first byte is zero and would otherwise end the literal. The
    // bytes 00 FF 10 are AP8Q in base64.
    p->set("Foto", Bytes{std::string("\x00\xff\x10", 3)});
    // This field has no fixed type, so the element must carry xsi:type for the reader to know it
    // holds a string.
    p->set("Extra", std::string("livre"));

    const std::string written = f.write(*p);
    EXPECT_EQ(xmlTree(written), tree(R"(
        <Pessoa xmlns="$P" xmlns:x="$X">
          <Documento>123.456.789-09</Documento>
          <Nome>José &lt;"Zé"&gt; &amp; 'filhos'</Nome>
          <Idade>-42</Idade>
          <Ativo>true</Ativo>
          <Tipo>Juridica</Tipo>
          <Nascimento>1980-02-29T13:45:00-03:00</Nascimento>
          <Saldo>1234567890123.45</Saldo>
          <Peso>0.1</Peso>
          <Banco><CodigoBanco>001</CodigoBanco></Banco>
          <Contas>
            <Conta><CodigoBanco>237</CodigoBanco></Conta>
            <Conta x:nil="true"/>
          </Contas>
          <Apelidos><a:string xmlns:a="$A">Zé</a:string><a:string xmlns:a="$A"/></Apelidos>
          <Telefones>1111</Telefones>
          <Telefones>2222</Telefones>
          <Foto>AP8Q</Foto>
          <Extra x:type="d:string" xmlns:d="$D">livre</Extra>
        </Pessoa>)"));

    auto back = f.read(written, "Pessoa2");
    // Covers the fields that were not set too: Interno and CodigoInterno must come back with their
    // flags down.
    for (const FieldDef& field : back->fields())
        EXPECT_EQ(back->stored(field.name), p->stored(field.name)) << field.name;
    EXPECT_EQ(back->text("Nome"), "José <\"Zé\"> & 'filhos'");
    EXPECT_EQ(back->integer("Idade"), -42);
    EXPECT_EQ(std::get<double>(back->get("Peso")), 0.1);
    EXPECT_EQ(std::get<std::unique_ptr<TXSDateTime>>(back->get("Nascimento"))->text,
              "1980-02-29T13:45:00-03:00");
    EXPECT_EQ(std::get<Bytes>(back->get("Foto")).data, std::string("\x00\xff\x10", 3));
    // Stops the test here if an item was lost, since the next line reads the second one.
    ASSERT_EQ(back->array("Contas")->items.size(), 2u);
    EXPECT_TRUE(isMissing(back->array("Contas")->items[1]));
    EXPECT_EQ(back->object("Banco")->text("CodigoBanco"), "001");
    EXPECT_FALSE(back->object("Banco")->stored("NomeBanco"));
    // Writing the copy again must give the same tree, which catches differences the single checks
    // above do not look at.
    EXPECT_EQ(xmlTree(f.write(*back)), xmlTree(written));
}

// An element that is present raises its field's flag even when it is empty or nil. An absent one
// leaves the flag down and the value as it was on creation.
TEST_F(SerializerTest, ReadingLeavesAbsentElementsAtTheirInitialValueWithTheFlagDown) {
    auto p = f.read(expand(R"(
        <Pessoa xmlns="$P" xmlns:x="$X">
          <Documento>9</Documento><Nome/><Banco x:nil="true"/><Extra x:nil="true"/>
          <Interno>sem namespace</Interno><Codigo>12</Codigo>
        </Pessoa>)"),
                    "Pessoa2");
    EXPECT_EQ(p->text("Documento"), "9");
    EXPECT_TRUE(p->stored("Nome"));
    EXPECT_EQ(p->text("Nome"), "");
    EXPECT_TRUE(p->stored("Banco"));
    // The flag is up but there is no object, so callers have to check for null even when stored()
    // is true.
    EXPECT_EQ(p->object("Banco"), nullptr);
    EXPECT_TRUE(isMissing(p->get("Extra")));
    // Interno is written without a namespace, yet here it arrives in the namespace of the class
    // and is still accepted.
    EXPECT_EQ(p->text("Interno"), "sem namespace");
    EXPECT_EQ(p->integer("CodigoInterno"), 12);
    for (const char* absent : {"Idade", "Ativo", "Tipo", "Nascimento", "Contas", "Telefones"})
        EXPECT_FALSE(p->stored(absent)) << absent;
    // Fields without an element can still be read: an integer gives 0, an enumeration its first
    // member and an array a null pointer.
    EXPECT_EQ(p->integer("Idade"), 0);
    EXPECT_EQ(p->text("Tipo"), "Fisica");
    EXPECT_EQ(p->array("Contas"), nullptr);
}

TEST_F(SerializerTest, AValueThatDoesNotFitItsTypeIsARefusedReply) {
    // The value 2147483648 is one more than a signed 32-bit integer can hold, so Idade is limited
    // to that range. An empty integer is refused although empty text is valid, and a decimal needs
    // a point, not a comma.
    const char* cases[] = {
        "<Idade>doze</Idade>",   "<Idade>2147483648</Idade>", "<Idade></Idade>",
        "<Ativo>sim</Ativo>",    "<Tipo>Outro</Tipo>",        "<Nascimento>1980-13</Nascimento>",
        "<Saldo>1,50</Saldo>",   "<Foto>@@@@</Foto>",         "<Peso>1.5kg</Peso>",
        "<Codigo>0x10</Codigo>",
    };
    for (const char* element : cases) {
        SCOPED_TRACE(element);
        EXPECT_THROW(f.read(expand(std::string(R"(<Pessoa xmlns="$P">)") + element + "</Pessoa>"),
                            "Pessoa2"),
                     net::soap::SoapError);
    }
}

TEST_F(SerializerTest, ASetterRefusesAValueOfAnotherTypeAndLeavesTheInstanceUnchanged) {
    struct Case {
        const char* field;
        // A function makes the value on demand, because a Value can hold a unique_ptr and so
        // cannot be copied out of a constant table.
        std::function<Value()> value;
    };
    // Shifting 1 left by 31 gives 2147483648, the same limit that reading enforces. Contas refuses
    // an array of another item type, Extra refuses an object, and Nome refuses the missing value
    // that nillable fields accept.
    const Case cases[] = {
        {"Idade", [] { return std::string("12"); }},
        {"Idade", [] { return std::int64_t{1} << 31; }},
        {"Tipo", [] { return std::string("Outro"); }},
        {"Banco", [this] { return f.make("Pessoa2"); }},
        {"Contas", [this] { return makeArray(f.unit.arrayDef("ArrayOfstring")); }},
        {"Extra", [this] { return f.banco("1"); }},
        {"Nome", [] { return Value{}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto p = f.make("Pessoa2");
        EXPECT_THROW(p->set(c.field, c.value()), std::invalid_argument);
        // The flag must still be down, or a refused value would make the field appear in the
        // output.
        EXPECT_FALSE(p->stored(c.field));
    }
    auto p = f.make("Pessoa2");
    EXPECT_THROW(p->set("Inexistente", std::string()), std::invalid_argument);
    // An alias travels as its class, so it fits the class's fields.
    p->set("Banco", f.make("Banco"));
    // The object keeps the alias as its class; storing it does not convert it to Banco2.
    EXPECT_EQ(&p->object("Banco")->classDef(), &f.cls("Banco"));
}

// Shows three ways out of the usual child element: moeda becomes an attribute, quantia the text of
// its own element, and schema is inserted as the document's root element with no element named
// after the field.
TEST_F(SerializerTest, AttributeTextAndRefMembers) {
    auto r = f.make("Retorno2");
    auto schema = std::make_shared<pugi::xml_document>();
    schema->load_string(
        R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="Table1"/></xs:schema>)");
    r->set("schema", schema);
    auto v = f.make("Valor2");
    v->set("moeda", std::string("BRL"));
    // The ampersand checks that element text is escaped on writing and restored on reading.
    v->set("quantia", std::string("10,50 & mais"));
    r->set("Valor", std::move(v));

    const std::string written = f.write(*r, "Retorno");
    EXPECT_EQ(xmlTree(written), tree(R"(
        <Retorno xmlns="$P">
          <xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="Table1"/></xs:schema>
          <Valor moeda="BRL">10,50 &amp; mais</Valor>
        </Retorno>)"));

    auto back = f.read(written, "Retorno2");
    const XmlDocument& doc = std::get<XmlDocument>(back->get("schema"));
    ASSERT_TRUE(doc);
    // The root keeps its prefix, so the document is taken over as it was written.
    EXPECT_STREQ(doc->document_element().name(), "xs:schema");
    EXPECT_EQ(back->object("Valor")->text("moeda"), "BRL");
    EXPECT_EQ(back->object("Valor")->text("quantia"), "10,50 & mais");
}

// Checks ownership by counting live instances around a block. The array and the document are
// created outside it, so they outlive both roots and show what those roots let go of.
TEST_F(SerializerTest, DestroyingARootReleasesEveryObjectOnceAndGivesUpItsDocuments) {
    // The test compares with this starting count, not with zero, so instances already alive do not
    // disturb it.
    const size_t before = TRemotable::liveInstances();
    auto lista = makeArray(f.contas());
    auto schema = std::make_shared<pugi::xml_document>();
    {
        auto p = f.make("Pessoa2");
        p->set("Banco", f.banco("1"));
        for (const char* codigo : {"2", "3", "4"}) lista->append(f.banco(codigo));
        p->set("Contas", lista);
        auto r = f.make("Retorno2");
        r->set("schema", schema);
        r->set("Valor", f.make("Valor2"));
        // Seven objects: the Pessoa2, its Banco, three more in the array, the Retorno2 and its
        // Valor2. The array and the document are not counted.
        EXPECT_EQ(TRemotable::liveInstances(), before + 7);
        // One owner is the local variable, the other the field of the Retorno2.
        EXPECT_EQ(schema.use_count(), 2);
    }
    EXPECT_EQ(TRemotable::liveInstances(), before);
    // The array is shared by reference: its holder emptied it on the way out.
    EXPECT_TRUE(lista->items.empty());
    // Only the local variable still holds the document, so the destroyed root gave up its share
    // without closing it for others.
    EXPECT_EQ(schema.use_count(), 1);
}

}  // namespace
}  // namespace zempo
