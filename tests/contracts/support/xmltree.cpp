/*
 * Renders XML as indented text with each prefix replaced by its namespace, so that documents can
 * be compared as strings. The public functions differ in where the walk starts: at the document
 * element, at the children of the SOAP body, or at a call element built for the purpose. walk
 * descends through the elements and leaves each attribute to attributeLine. Nodes are only handles
 * into their document, so the document has to live until the walk ends.
 */
#include "tests/contracts/support/xmltree.h"

#include <algorithm>
#include <pugixml.hpp>
#include <stdexcept>
#include <vector>

#include "platform/net/soap.h"

namespace zempo::test {

namespace {

namespace soap = net::soap;

std::string braced(const soap::QName& q) {
    return "{" + q.ns + "}" + q.local;
}

// An attribute without a prefix has no namespace, even under a default xmlns. A prefix that is not
// declared shows up as ?unbound instead of stopping the comparison.
std::string attributeLine(pugi::xml_node element, pugi::xml_attribute a) {
    const std::string_view name = a.name();
    const size_t colon = name.find(':');
    soap::QName q{"", std::string(soap::localName(a))};
    if (colon != std::string_view::npos)
        q.ns = soap::lookupNamespace(element, name.substr(0, colon)).value_or("?unbound");
    std::string value = a.value();
    const bool typed = q.ns == soap::kXsiNs && q.local == "type";
    const bool arrayType = q.ns == soap::kEncodingNs && q.local == "arrayType";
    if (typed || arrayType) {
        // An array type carries its size after the name: xsd:string[2] splits into xsd:string,
        // which is resolved, and [2], which is put back unchanged. Without a bracket the whole
        // value is the name.
        const size_t bracket = value.find('[');
        const std::string qname = value.substr(0, bracket);
        const std::string rest = bracket == std::string::npos ? "" : value.substr(bracket);
        const auto resolved = soap::resolveQName(element, qname);
        value = (resolved ? braced(*resolved) : "?" + qname) + rest;
    }
    return "@" + braced(q) + "=" + value;
}

void walk(pugi::xml_node element, int depth, std::string& out) {
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    out += indent + braced({soap::namespaceOf(element), std::string(soap::localName(element))});
    const std::string text = soap::textOf(element);
    // Text of whitespace alone is left out, but other text is shown whole, with its outer blanks.
    if (text.find_first_not_of(" \t\r\n") != std::string::npos) out += " \"" + text + "\"";
    out += "\n";
    std::vector<std::string> attributes;
    for (pugi::xml_attribute a : element.attributes()) {
        const std::string_view name = a.name();
        if (name == "xmlns" || name.substr(0, 6) == "xmlns:") continue;
        attributes.push_back(attributeLine(element, a));
    }
    // Sorting follows the expanded lines, so neither the order in the source nor the choice of
    // prefix matters.
    std::sort(attributes.begin(), attributes.end());
    for (const std::string& a : attributes) out += indent + "  " + a + "\n";
    for (pugi::xml_node c : element.children())
        if (c.type() == pugi::node_element) walk(c, depth + 1, out);
}

pugi::xml_node load(pugi::xml_document& doc, std::string_view xml) {
    const pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
    if (!r) throw std::runtime_error(std::string("XML inválido no teste: ") + r.description());
    return doc.document_element();
}

}  // namespace

std::string xmlTree(std::string_view xml) {
    pugi::xml_document doc;
    std::string out;
    walk(load(doc, xml), 0, out);
    return out;
}

std::string soapBodyTree(std::string_view xml) {
    pugi::xml_document doc;
    pugi::xml_node root = load(doc, xml);
    for (pugi::xml_node body : root.children()) {
        // Matching the local name alone accepts a Body under any prefix. Its child elements are
        // listed one after another at depth 0, and a Body without any gives an empty string.
        if (soap::localName(body) != "Body") continue;
        std::string out;
        for (pugi::xml_node c : body.children())
            if (c.type() == pugi::node_element) walk(c, 0, out);
        return out;
    }
    throw std::runtime_error("envelope sem corpo");
}

std::string encodedCallTree(const std::string& ns, const std::string& operation,
                            const std::string& params) {
    pugi::xml_document doc;
    pugi::xml_node call = doc.append_child(("NS1:" + operation).c_str());
    // The copied parameters keep their prefixes as plain text, so xsi and xsd must be declared on
    // call for attributeLine to resolve them.
    call.append_attribute("xmlns:NS1") = ns.c_str();
    call.append_attribute("xmlns:xsi") = soap::kXsiNs;
    call.append_attribute("xmlns:xsd") = soap::kXsdNs;
    pugi::xml_document content;
    // The temporary root lets params be empty or hold several sibling elements and still parse as
    // one document.
    const std::string wrapped = "<p xmlns:xsi=\"" + std::string(soap::kXsiNs) + "\" xmlns:xsd=\"" +
                                soap::kXsdNs + "\">" + params + "</p>";
    if (!content.load_string(wrapped.c_str())) throw std::runtime_error("XML inválido no teste");
    for (pugi::xml_node c : content.document_element().children()) call.append_copy(c);
    std::string out;
    walk(call, 0, out);
    return out;
}

}  // namespace zempo::test
