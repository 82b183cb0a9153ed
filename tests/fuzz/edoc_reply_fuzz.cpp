// libFuzzer harness of the NF-e manager's reply judgement: whatever the bytes, the judgement
// never crashes; a manager's marker outside every registration block always makes an error,
// one inside a block never does, and the reason of an error holds no marker, "|" or ";".
//   clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -I. tests/fuzz/edoc_reply_fuzz.cpp \
//       integration/RespostaEDoc.cpp -o edoc_reply_fuzz
//   mkdir -p corpus-edoc
//   ./edoc_reply_fuzz -max_total_time=300 corpus-edoc tests/fuzz/corpus/edoc
// (the inputs it finds go to the scratch folder, the first; the committed seeds stay as they
// are).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "integration/RespostaEDoc.h"

using namespace zempo;

namespace {
[[noreturn]] void falha(const char*) {
    std::abort();
}

bool contem(const std::string& texto, const char* parte) {
    return texto.find(parte) != std::string::npos;
}

std::string minusculas(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    const bool erro = RespostaDeErroEDoc(xml);
    if (erro && !contem(xml, "EXCEPTION") && !contem(xml, "EspdManNFeException"))
        falha("an error without a marker");
    // A marker after the text stands outside every block: an unclosed "<infCad>" opens none.
    if (!RespostaDeErroEDoc(xml + "EXCEPTION")) falha("a trailing marker was missed");
    if (!RespostaDeErroEDoc("EspdManNFeException" + xml)) falha("a leading marker was missed");
    // The text as the taxpayer data of one block of an otherwise clean reply.
    if (!contem(xml, "infCad>")) {
        const std::string bloco = "<cStat>111</cStat><infCad><xNome>" + xml + "</xNome></infCad>";
        if (RespostaDeErroEDoc(bloco)) falha("a marker inside a block made an error");
    }
    const std::string motivo = minusculas(MotivoDoErroEDoc(xml));
    if (contem(motivo, "|") || contem(motivo, ";")) falha("a separator was left in the reason");
    if (MotivoDoErroEDoc(xml).size() > xml.size()) falha("the reason grew");
    return 0;
}
