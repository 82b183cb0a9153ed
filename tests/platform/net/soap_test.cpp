// The SOAP reply reader against hostile shapes: nesting at and beyond its depth limit, and
// replies of about 1.4 MB that are deep, wide, full of namespace declarations or of references,
// each read in one pass (a reader walking the ancestors per element would take minutes here).
#include "platform/net/soap.h"

#include <gtest/gtest.h>

#include <string>

using namespace zempo::net;

namespace {

constexpr size_t kReplySize = 1400 * 1000;

const std::string kOpen =
    "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><S:Body>";
const std::string kClose = "</S:Body></S:Envelope>";

std::string envelope(const std::string& body) {
    return kOpen + body + kClose;
}

// body nested `levels` deep below the body (the envelope and the body are two more levels).
std::string nested(int levels, const std::string& inner = "x") {
    std::string s;
    for (int i = 0; i < levels; ++i) s += "<e>";
    s += inner;
    for (int i = 0; i < levels; ++i) s += "</e>";
    return s;
}

std::string errorOf(const std::string& xml) {
    try {
        soap::Reply::parse(xml);
    } catch (const soap::SoapError& e) {
        return e.what();
    }
    return {};
}

TEST(SoapReply, NestingIsReadUpToTheLimitAndRefusedBeyond) {
    const int inside = soap::kMaxReplyDepth - 2;  // below the envelope and the body
    const soap::Reply atLimit = soap::Reply::parse(envelope(nested(inside)));
    pugi::xml_node n = atLimit.payload();
    int depth = 1;
    while (n.first_child().type() == pugi::node_element) {
        n = n.first_child();
        ++depth;
    }
    EXPECT_EQ(depth, inside);
    EXPECT_EQ(soap::textOf(n), "x");

    struct Case {
        const char* name;
        std::string xml;
    } cases[] = {
        {"one level beyond", envelope(nested(inside + 1))},
        {"far beyond", envelope(nested(200000))},
        {"beyond inside a fault", envelope("<S:Fault><faultstring>f</faultstring><detail>" +
                                           nested(inside) + "</detail></S:Fault>")},
        {"beyond in the header",
         "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Header>" +
             nested(inside + 1) + "</S:Header><S:Body><r/></S:Body></S:Envelope>"},
        {"unclosed and deep",
         [] {
             std::string s = kOpen;
             for (int i = 0; i < 100000; ++i) s += "<e>";
             return s;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string e = errorOf(c.xml);
        if (std::string(c.name) == "unclosed and deep") {
            EXPECT_NE(e.find("inválido"), std::string::npos) << e;  // the parser's own error
        } else {
            EXPECT_NE(e.find("além do limite de 500 níveis"), std::string::npos) << e;
        }
    }
}

TEST(SoapReply, LargeRepliesOfEveryShapeAreRead) {
    // Deep to the limit, with many wide leaves at the bottom.
    std::string deep;
    {
        std::string leaves;
        while (leaves.size() < kReplySize) leaves += "<i xsi:type=\"xsd:int\">1</i>";
        deep = envelope(nested(soap::kMaxReplyDepth - 3, leaves));
        const soap::Reply r = soap::Reply::parse(deep);
        pugi::xml_node n = r.payload();
        while (n.first_child().name() == std::string("e")) n = n.first_child();
        size_t count = 0;
        for (pugi::xml_node i : n.children("i")) {
            const auto type = r.resolveQName(i, r.findAttribute(i, soap::kXsiNs, "type"));
            ASSERT_TRUE(type);
            ASSERT_EQ(type->ns, soap::kXsdNs);
            ++count;
        }
        EXPECT_GT(count, 40000u);
    }
    // Very wide: one element with a great many children.
    {
        std::string items;
        while (items.size() < kReplySize) items += "<v>7</v>";
        const soap::Reply r = soap::Reply::parse(envelope("<r>" + items + "</r>"));
        EXPECT_EQ(soap::textOf(r.payload().last_child()), "7");
    }
    // Many namespace declarations: every level declares prefixes, the leaves use the first.
    {
        std::string open, close;
        int level = 0;
        while (open.size() < kReplySize / 2 && level < soap::kMaxReplyDepth - 4) {
            open += "<p0:n xmlns:p" + std::to_string(level + 1) + "=\"urn:l" +
                    std::to_string(level) + "\"";
            for (int k = 0; k < 40; ++k)
                open += " xmlns:q" + std::to_string(k) + "=\"urn:q" + std::to_string(k) + "\"";
            open += ">";
            close += "</p0:n>";
            ++level;
        }
        std::string leaves;
        while (open.size() + leaves.size() < kReplySize)
            leaves += "<p0:a p1:t=\"p2:v\" xmlns:z=\"urn:z\"/>";
        const std::string xml =
            kOpen + "<p0:root xmlns:p0=\"urn:p0\">" + open + leaves + close + "</p0:root>" + kClose;
        const soap::Reply r = soap::Reply::parse(xml);
        pugi::xml_node n = r.payload();
        while (n.first_child() && soap::localName(n.first_child()) == "n") n = n.first_child();
        const pugi::xml_node leaf = n.first_child();
        ASSERT_EQ(soap::localName(leaf), "a");
        const pugi::xml_attribute t = r.findAttribute(leaf, "urn:l0", "t");
        ASSERT_TRUE(t);
        const auto value = r.resolveQName(leaf, t);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->ns, "urn:l1");
        EXPECT_EQ(value->local, "v");
    }
    // Many references: a long chain of hrefs, and many elements pointing at its head.
    {
        std::string refs;
        int chain = 0;
        while (refs.size() < kReplySize / 2) {
            refs += "<m id=\"c" + std::to_string(chain) + "\" href=\"#c" +
                    std::to_string(chain + 1) + "\"/>";
            ++chain;
        }
        refs += "<m id=\"c" + std::to_string(chain) + "\">fim</m>";
        std::string users;
        while (refs.size() + users.size() < kReplySize) users += "<u href=\"#c0\"/>";
        const soap::Reply r = soap::Reply::parse(envelope("<r>" + users + "</r>" + refs));
        size_t resolved = 0;
        for (pugi::xml_node u : r.payload().children("u")) {
            ASSERT_EQ(soap::textOf(r.resolve(u)), "fim");
            ++resolved;
        }
        EXPECT_GT(resolved, 30000u);
    }
}

TEST(SoapReply, OnePassKeepsTheReadersRules) {
    struct Case {
        const char* name;
        std::string xml;
        const char* error;  // "" when the reply reads
    } cases[] = {
        {"unbound prefix in the body", envelope("<r><z:a/></r>"), "Prefixo de namespace"},
        {"unbound attribute prefix in the body", envelope("<r z:a=\"1\"/>"),
         "Prefixo de namespace"},
        {"unbound prefix in the header",
         "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Header><z:h/>"
         "</S:Header><S:Body><r/></S:Body></S:Envelope>",
         ""},
        {"prefix declared on the element itself", envelope("<z:r xmlns:z=\"urn:z\"/>"), ""},
        {"prefix out of scope after its element",
         envelope("<r><a xmlns:z=\"urn:z\"><z:b/></a><z:c/></r>"), "Prefixo de namespace"},
        {"no envelope", "<Envelope><Body/></Envelope>", "não é um envelope"},
        {"no body",
         "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Header/>"
         "</S:Envelope>",
         "não tem corpo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string e = errorOf(c.xml);
        if (!*c.error)
            EXPECT_EQ(e, "");
        else
            EXPECT_NE(e.find(c.error), std::string::npos) << e;
    }

    // A fault is reported even when the body also holds an unbound prefix.
    EXPECT_THROW(soap::Reply::parse(envelope(
                     "<S:Fault><faultcode>S:Server</faultcode><faultstring>falhou</faultstring>"
                     "</S:Fault><z:x/>")),
                 soap::SoapFault);

    // The index answers as the ancestor walk does; the default namespace resolves an
    // unprefixed QName, and a nearer declaration hides an outer one.
    const soap::Reply r = soap::Reply::parse(
        envelope("<r xmlns=\"urn:d\" xmlns:a=\"urn:a1\"><s xmlns:a=\"urn:a2\" xsi:type=\"a:T\" "
                 "xsi:nil=\"true\"/><t xsi:type=\"U\" a:k=\"1\"/></r>"));
    const pugi::xml_node s = r.payload().first_child();
    const pugi::xml_node t = s.next_sibling();
    EXPECT_EQ(r.resolveQName(s, r.findAttribute(s, soap::kXsiNs, "type")),
              (soap::QName{"urn:a2", "T"}));
    EXPECT_EQ(r.resolveQName(t, r.findAttribute(t, soap::kXsiNs, "type")),
              (soap::QName{"urn:d", "U"}));
    EXPECT_TRUE(r.findAttribute(t, "urn:a1", "k"));
    EXPECT_FALSE(r.findAttribute(t, "urn:a2", "k"));
    EXPECT_TRUE(r.isNil(s));
    EXPECT_FALSE(r.isNil(t));
    // A node of another document falls back to the ancestor walk.
    pugi::xml_document other;
    other.load_string(
        "<o xmlns:b=\"urn:b\" b:k=\"v\" xsi:type=\"b:W\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"/>");
    const pugi::xml_node o = other.first_child();
    EXPECT_TRUE(r.findAttribute(o, "urn:b", "k"));
    EXPECT_EQ(r.resolveQName(o, r.findAttribute(o, soap::kXsiNs, "type")),
              (soap::QName{"urn:b", "W"}));
}

TEST(SoapReply, ReferencesResolveToTheEndOfTheirChain) {
    const soap::Reply r = soap::Reply::parse(envelope(
        "<r><a href=\"#1\"/><b href=\"#9\"/><c href=\"#3\"/><d href=\"http://x/y\"/><e/></r>"
        "<m id=\"1\" href=\"#2\"/><m id=\"2\">dois</m><m id=\"3\" href=\"#4\"/>"
        "<m id=\"4\" href=\"#3\"/>"));
    pugi::xml_node n = r.payload().first_child();
    EXPECT_EQ(soap::textOf(r.resolve(n)), "dois");
    n = n.next_sibling();
    EXPECT_THROW(r.resolve(n), soap::SoapError);  // dangling
    n = n.next_sibling();
    try {
        r.resolve(n);
        ADD_FAILURE() << "a circular reference resolved";
    } catch (const soap::SoapError& e) {
        EXPECT_NE(std::string(e.what()).find("circular"), std::string::npos) << e.what();
    }
    n = n.next_sibling();
    EXPECT_THROW(r.resolve(n), soap::SoapError);  // external
    n = n.next_sibling();
    EXPECT_EQ(r.resolve(n), n);
}

}  // namespace
