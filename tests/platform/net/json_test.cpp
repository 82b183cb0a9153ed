#include "platform/net/json.h"

#include <gtest/gtest.h>

namespace zempo {
namespace {

using net::Json;

TEST(Json, KeepsMemberOrderAndWritesTextAsUtf8) {
    Json doc = Json::object();
    doc["documento"] = "OrdemCompraAnimais";
    doc["operacao"] = "insert";
    doc["id_integracao"] = net::jsonNumber("1234");
    doc["dados"] = {{"zeta", "Fazenda São João \"Velha\"\n"}, {"alfa", 2.5}, {"nulo", nullptr}};
    doc["lista"] = Json::array({true, net::jsonNumber("1.50"), "ação"});
    EXPECT_EQ(
        net::toJsonText(doc),
        "{\"documento\":\"OrdemCompraAnimais\",\"operacao\":\"insert\",\"id_integracao\":1234,"
        "\"dados\":{\"zeta\":\"Fazenda São João \\\"Velha\\\"\\n\",\"alfa\":2.5,\"nulo\":null},"
        "\"lista\":[true,1.50,\"ação\"]}");
}

TEST(Json, WritesNumbersExactlyAsGivenAndRefusesWhatIsNoNumber) {
    for (const char* ok :
         {"0", "12345", "-7", "1.50", "0.000", "-0.5e10", "3E+2", "12345678901234567890123"}) {
        EXPECT_TRUE(net::isJsonNumberText(ok)) << ok;
        EXPECT_EQ(net::toJsonText(net::jsonNumber(ok)), ok);
    }
    for (const char* bad :
         {"", " 1", "1 ", "+1", "01", "1.", ".5", "1e", "abc", "1,5", "NaN", "--1"}) {
        EXPECT_FALSE(net::isJsonNumberText(bad)) << bad;
        EXPECT_THROW(net::jsonNumber(bad), std::invalid_argument) << bad;
    }
}

TEST(Json, ParsesKeepingOrderAndGivesValueTexts) {
    const Json reply = net::parseJson(
        "{\"status\":\"OK\",\"message\":\"gravado\",\"n\":12,\"b\":false,\"z\":null}");
    std::vector<std::string> keys;
    for (auto it = reply.begin(); it != reply.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"status", "message", "n", "b", "z"}));
    EXPECT_EQ(net::jsonValueText(reply["status"]), "OK");
    EXPECT_EQ(net::jsonValueText(reply["n"]), "12");
    EXPECT_EQ(net::jsonValueText(reply["b"]), "false");
    EXPECT_EQ(net::jsonValueText(reply["z"]), "null");
    EXPECT_THROW(net::parseJson("{\"status\":"), std::invalid_argument);
    EXPECT_THROW(net::parseJson("status OK"), std::invalid_argument);
}

TEST(Json, RefusesTextThatIsNotUtf8) {
    Json doc = {{"nome", std::string("Jo\xE3o")}};
    EXPECT_THROW(net::toJsonText(doc), std::invalid_argument);
}

TEST(Json, RefusesHostileRepliesWithItsOwnErrorOnly) {
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    struct Case {
        const char* name;
        std::string text;
        const char* reason;  // a part of the message
    };
    const Case cases[] = {
        {"invalid UTF-8 in a string", "{\"status\":\"OK\",\"message\":\"\xFF\xFE\"}", "posição"},
        {"a cut UTF-8 sequence", "{\"message\":\"a\xC3\"}", "posição"},
        {"a number out of range", "{\"status\":\"OK\",\"message\":1e999}", "1e999"},
        {"a negative number out of range", "[-1e400]", "-1e400"},
        {"a lone surrogate escape", "[\"\\ud800\"]", "posição"},
        {"nesting beyond the limit", deep, "aninhamento acima de 512 níveis na posição 513"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            net::parseJson(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const std::invalid_argument& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(c.reason), std::string::npos) << m;
            EXPECT_TRUE(net::isValidUtf8(m)) << m;
            EXPECT_EQ(m.find("last read"), std::string::npos) << m;
        }
    }
    // At the limit a document reads, and brackets inside strings do not count.
    EXPECT_NO_THROW(net::parseJson(std::string(512, '[') + std::string(512, ']')));
    EXPECT_NO_THROW(net::parseJson("[\"" + std::string(1000, '[') + "\"]"));
    EXPECT_NO_THROW(net::parseJson("[\"\\\"" + std::string(1000, '{') + "\"]"));
}

TEST(Json, RepairsTextThatIsNotUtf8) {
    struct Case {
        std::string in, out;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"ação €𝄞", "ação €𝄞"},
        {"Jo\xE3o", "Jo" + fffd + "o"},
        {"\xC0\xAF", fffd + fffd},                        // overlong "/"
        {"\xED\xA0\x80", fffd + fffd + fffd},             // a surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // past U+10FFFF
        {"fim\xE2\x82", "fim" + fffd + fffd},             // cut at the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(net::toValidUtf8(c.in), c.out) << c.in;
        EXPECT_EQ(net::isValidUtf8(c.in), c.in == c.out) << c.in;
    }
}

}  // namespace
}  // namespace zempo
