#pragma once
// XML compared as trees: each element as {namespace}name with its attributes (namespace
// declarations left out, xsi:type and SOAP-ENC:arrayType values resolved to {namespace}name)
// and its text, one line each, indented by depth. Prefixes, attribute order, whitespace
// between elements and <a/> against <a></a> make no difference; a wrong namespace, name, value
// or order of elements does, and shows as a readable line diff.
#include <string>
#include <string_view>

namespace zempo::test {

std::string xmlTree(std::string_view xml);
// The tree of the first element inside the SOAP body.
std::string soapBodyTree(std::string_view xml);
// The tree of an rpc/encoded call: the operation in namespace ns holding the parameters' XML,
// in which the prefixes xsi and xsd are bound.
std::string encodedCallTree(const std::string& ns, const std::string& operation,
                            const std::string& params);

}  // namespace zempo::test
