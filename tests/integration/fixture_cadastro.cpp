/*
 * Builds the canned replies a loopback server gives, reads back the SOAP requests the client sent,
 * and sets up the state shared by the registration and postal-code tests. The registration reply
 * is concatenated as text, while the SOAP replies are grown as a pugixml tree under one shared
 * envelope and serialized without indentation. The fixture's constructor connects, inserts two
 * companies, then publishes the data module and the postal-code settings globally. The destructor
 * withdraws both before the members they depend on are destroyed.
 */
#include "tests/integration/fixture_cadastro.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <pugixml.hpp>
#include <sstream>

#include "platform/net/http.h"

namespace zempo::test {

namespace {

// An empty text leaves the tag out instead of writing an empty element. The value goes in as
// given, so markup characters have to arrive already escaped.
void tagSe(std::string& xml, const char* tag, const std::string& valor) {
    if (!valor.empty()) xml += std::string("<") + tag + ">" + valor + "</" + tag + ">";
}
// Presence decides here, not emptiness: nullopt drops the tag, but an optional holding an empty
// text still writes <cMun></cMun>.
void tagSe(std::string& xml, const char* tag, const std::optional<std::string>& valor) {
    if (valor) xml += std::string("<") + tag + ">" + *valor + "</" + tag + ">";
}

// format_raw writes no indentation or line breaks. The tree already carries its own declaration
// node, so pugixml does not add a default one.
std::string textoXml(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    return out.str();
}

// Expects an empty document, because the declaration has to be its first node. The returned Body
// is only a handle into doc: callers append their payload to it and then serialize doc, which must
// still be alive.
pugi::xml_node envelope(pugi::xml_document& doc) {
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    auto env = doc.append_child("SOAP-ENV:Envelope");
    env.append_attribute("xmlns:SOAP-ENV") = "http://schemas.xmlsoap.org/soap/envelope/";
    env.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    env.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    env.append_attribute("xmlns:SOAP-ENC") = "http://schemas.xmlsoap.org/soap/encoding/";
    auto body = env.append_child("SOAP-ENV:Body");
    body.append_attribute("SOAP-ENV:encodingStyle") = "http://schemas.xmlsoap.org/soap/encoding/";
    return body;
}

// Prefixes are the sender's choice, so names are compared without them: "SOAP-ENV:Body" gives
// "Body", and a name with no colon comes back whole.
std::string semPrefixo(const char* nome) {
    const std::string n = nome;
    const size_t dois = n.find(':');
    return dois == std::string::npos ? n : n.substr(dois + 1);
}

}  // namespace

std::string respostaCadastro(const std::string& cStat, const std::string& xMotivo,
                             const std::vector<Registro>& registros) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsCad versao=\"2.00\" "
        "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infCons><verAplic>SP_NFE_PL_008i2"
        "</verAplic>";
    tagSe(xml, "cStat", cStat);
    tagSe(xml, "xMotivo", xMotivo);
    xml += "<UF>SP</UF><CNPJ>09331827000152</CNPJ><dhCons>2024-03-01T10:00:00-03:00</dhCons>";
    // No records means a reply with the header fields alone and no infCad block.
    for (const Registro& r : registros) {
        xml += "<infCad>";
        tagSe(xml, "IE", r.IE);
        tagSe(xml, "CNPJ", r.CNPJ);
        tagSe(xml, "UF", r.UF);
        tagSe(xml, "cSit", r.cSit);
        xml += "<indCredNFe>1</indCredNFe>";
        tagSe(xml, "xNome", r.xNome);
        tagSe(xml, "xFant", r.xFant);
        tagSe(xml, "xRegApur", r.xRegApur);
        tagSe(xml, "CNAE", r.CNAE);
        // The flag drops the whole address block, whatever the address fields hold. When it is
        // set, the block is written even if its fields are all empty.
        if (r.ender) {
            xml += "<ender>";
            tagSe(xml, "xLgr", r.xLgr);
            tagSe(xml, "nro", r.nro);
            tagSe(xml, "xCpl", r.xCpl);
            tagSe(xml, "xBairro", r.xBairro);
            tagSe(xml, "cMun", r.cMun);
            tagSe(xml, "xMun", r.xMun);
            tagSe(xml, "CEP", r.CEP);
            xml += "</ender>";
        }
        xml += "</infCad>";
    }
    xml += "</infCons></retConsCad>";
    return xml;
}

std::string respostaCep(const std::string& operacao,
                        const std::vector<contracts::ws_cep::CepStruct>& enderecos) {
    pugi::xml_document doc;
    auto body = envelope(doc);
    auto resposta = body.append_child(("NS1:" + operacao + "Response").c_str());
    resposta.append_attribute("xmlns:NS1") = "urn:U_SDM-ISDMCep";
    auto ret = resposta.append_child("return");
    ret.append_attribute("xmlns:NS2") = "urn:ActionWebService";
    ret.append_attribute("xsi:type") = "SOAP-ENC:Array";
    // The declared array length has to agree with the items appended below: two addresses give
    // "NS2:CepStruct[2]", none gives "[0]" and a return element without items.
    ret.append_attribute("SOAP-ENC:arrayType") =
        ("NS2:CepStruct[" + std::to_string(enderecos.size()) + "]").c_str();
    for (const auto& e : enderecos) {
        auto item = ret.append_child("item");
        item.append_attribute("xsi:type") = "NS2:CepStruct";
        // The pointers refer to the strings of e, which outlives this table, so nothing is copied.
        // The table's order is the order of the child elements, and an empty member still gets its
        // element.
        const std::pair<const char*, const std::string*> campos[] = {
            {"cod_munic", &e.cod_munic},   {"cep", &e.cep},
            {"endereco", &e.endereco},     {"uf", &e.uf},
            {"nome_munic", &e.nome_munic}, {"bairro", &e.bairro}};
        for (const auto& [nome, valor] : campos) {
            auto c = item.append_child(nome);
            c.append_attribute("xsi:type") = "xsd:string";
            c.text() = valor->c_str();
        }
    }
    return textoXml(doc);
}

// The message is set through pugixml, which escapes it on output, so it may contain characters
// such as < or &.
std::string falhaSoap(const std::string& mensagem) {
    pugi::xml_document doc;
    auto fault = envelope(doc).append_child("SOAP-ENV:Fault");
    fault.append_child("faultcode").text() = "SOAP-ENV:Server";
    fault.append_child("faultstring").text() = mensagem.c_str();
    return textoXml(doc);
}

std::map<std::string, std::string> parametrosSoap(const std::string& corpo) {
    std::map<std::string, std::string> out;
    pugi::xml_document doc;
    // A body that does not parse gives an empty map, without even the "#operacao" entry.
    if (!doc.load_string(corpo.c_str())) return out;
    pugi::xml_node body;
    for (auto n : doc.document_element().children())
        if (semPrefixo(n.name()) == "Body") body = n;
    // If no Body was found this is a null node, which pugixml lets us query: the operation name
    // comes out empty and there are no parameters.
    pugi::xml_node operacao = body.first_child();
    // "#" cannot occur in an XML name, so this key never collides with a parameter.
    out["#operacao"] = semPrefixo(operacao.name());
    for (auto p : operacao.children()) out[semPrefixo(p.name())] = p.text().get();
    return out;
}

// ---- the fixture

CadastroTest::CadastroTest() {
    test::isolateSettings();
    session = database.connect("USUARIO1", "senha1");
    session->execute(
        "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social, cgc) "
        "VALUES (1, 'Frigorífico Boi Dourado Ltda', :cgc)",
        {{"cgc", db::Value(kCnpjEmpresa)}});
    // The branch has the same first eight CNPJ digits as company 1 and differs from the ninth on.
    session->execute(
        "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social, cgc) "
        "VALUES (2, 'Frigorífico Boi Dourado Ltda - Filial', '48276153000273')");
    dataModule = std::make_unique<TDataModule_Library>();
    // The global is a plain pointer; the fixture keeps ownership and has to clear it before the
    // module is destroyed.
    DataModule_Library = dataModule.get();
    dataModule->Database1.attach(session.get());
    contracts::ws_cep::DefineConfiguracaoCep(servCep.url(), kTokenCep);
}

// Undoes the constructor in reverse: the connection is closed while the session it is attached to
// still exists, and the global is cleared before its module is destroyed.
CadastroTest::~CadastroTest() {
    contracts::ws_cep::DefineConfiguracaoCep("", "");
    dataModule->Database1.close();
    DataModule_Library = nullptr;
    dataModule.reset();
}

void CadastroTest::defineParametros(const std::string& host, const std::string& porta,
                                    const std::string& grupo, int empresa) {
    // Deleting first lets a test call this again for the same company and end with one row.
    session->execute("DELETE FROM zempo_nfe.parametros WHERE codigo_empresa = :e",
                     {{"e", db::Value(empresa)}});
    session->execute(
        "INSERT INTO zempo_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, "
        "edoc_usuario, edoc_senha) VALUES (:e, :host, :porta, :grupo, :usuario, :senha)",
        {{"e", db::Value(empresa)},
         {"host", db::Value(host)},
         {"porta", db::Value(porta)},
         {"grupo", db::Value(grupo)},
         {"usuario", db::Value(kUsuarioEdoc)},
         {"senha", db::Value(kSenhaEdoc)}});
}

std::vector<std::string> CadastroTest::coluna(const std::string& sql, const db::Binds& binds) {
    auto st = session->prepare(sql);
    for (const auto& [nome, valor] : binds) st->bind(nome, valor);
    std::vector<std::string> out;
    // Reads only the first selected column; a query without rows gives an empty vector.
    for (st->execute(); st->hasRow(); st->next()) out.push_back(st->value(0).asString());
    return out;
}

int64_t CadastroTest::conta(const std::string& tabela) {
    // The name is concatenated because SQL cannot bind a table name, so the argument may also
    // carry a WHERE clause.
    return session->selectValue("SELECT COUNT(*) FROM " + tabela).asInteger();
}

}  // namespace zempo::test
