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

}  // namespace
}  // namespace zempo
