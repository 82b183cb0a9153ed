// libFuzzer harness of the SOAP reply reader: whatever the bytes, reading a reply either
// succeeds or throws SoapError / SoapFault (never anything else, never a crash), and on a reply
// that reads, the reader's one-pass index answers as the ancestor walk does: attributes by
// namespace, QName values, xsi:nil, and each reference resolved as following its hrefs one by
// one would.
//   clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -I. tests/fuzz/soap_fuzz.cpp \
//       platform/net/soap.cpp platform/net/http.cpp platform/text/encoding.cpp \
//       platform/text/utf8.cpp -lpugixml -lcurl -o soap_fuzz
//   mkdir -p corpus-soap
//   ./soap_fuzz -max_total_time=600 corpus-soap tests/fuzz/corpus/soap
// (the inputs it finds go to the scratch folder, the first; the committed seeds stay as they
// are).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "platform/net/soap.h"

using namespace zempo::net;

namespace {

[[noreturn]] void falha(const char*) {
    std::abort();
}

// What resolve must give, followed hop by hop over the body's ids (the first of each id).
struct Naive {
    std::unordered_map<std::string, pugi::xml_node> ids;
    explicit Naive(pugi::xml_node body) {
        for (pugi::xml_node n = body.first_child(); n;) {
            if (n.type() == pugi::node_element) {
                if (pugi::xml_attribute id = n.attribute("id")) ids.emplace(id.value(), n);
                if (n.first_child()) {
                    n = n.first_child();
                    continue;
                }
            }
            while (n && n != body && !n.next_sibling()) n = n.parent();
            if (!n || n == body) break;
            n = n.next_sibling();
        }
    }
    // Empty node: the chain fails (dangling, external or circular).
    pugi::xml_node resolve(pugi::xml_node e) const {
        for (size_t hops = 0; hops <= ids.size(); ++hops) {
            pugi::xml_attribute href = e.attribute("href");
            if (!href) return e;
            const std::string target = href.value();
            if (target.empty() || target[0] != '#') return {};
            auto it = ids.find(target.substr(1));
            if (it == ids.end()) return {};
            e = it->second;
        }
        return {};
    }
};

void check(const soap::Reply& reply) {
    const Naive naive(reply.body());
    size_t visited = 0;
    for (pugi::xml_node n = reply.body().first_child(); n && visited < 20000;) {
        if (n.type() == pugi::node_element) {
            ++visited;
            for (const char* local : {"type", "nil", "arrayType"}) {
                for (const char* ns : {soap::kXsiNs, soap::kEncodingNs, ""}) {
                    const pugi::xml_attribute fast = reply.findAttribute(n, ns, local);
                    if (fast != soap::findAttribute(n, ns, local))
                        falha("findAttribute differs from the ancestor walk");
                    if (fast && reply.resolveQName(n, fast) != soap::resolveQName(n, fast.value()))
                        falha("resolveQName differs from the ancestor walk");
                }
            }
            if (reply.isNil(n) != soap::isNil(n)) falha("isNil differs");
            pugi::xml_node expected = naive.resolve(n);
            try {
                if (reply.resolve(n) != expected) falha("resolve differs");
            } catch (const soap::SoapError&) {
                if (expected) falha("resolve failed where the chain ends");
            }
            if (n.first_child()) {
                n = n.first_child();
                continue;
            }
        }
        while (n && n != reply.body() && !n.next_sibling()) n = n.parent();
        if (!n || n == reply.body()) break;
        n = n.next_sibling();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (std::string_view charset : {std::string_view(), std::string_view("iso-8859-1")}) {
        try {
            const soap::Reply reply = soap::Reply::parse(bytes, charset);
            check(reply);
            try {
                reply.payload();
            } catch (const soap::SoapError&) {
            }
        } catch (const soap::SoapFault&) {
        } catch (const soap::SoapError&) {
        }
    }
    return 0;
}
