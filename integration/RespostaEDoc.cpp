/*
 * Tells an error reply from a good one by searching for two markers in the stretches between
 * registration blocks, then strips markers and separators to leave the reason. Detection respects
 * letter case; removal ignores it.
 */
#include "integration/RespostaEDoc.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace zempo {

namespace {

const char* const kMarcadores[] = {"EXCEPTION", "EspdManNFeException"};

// ASCII only, so the lowered copy keeps the byte offsets of the original, accented UTF-8 included.
char minuscula(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Every occurrence of an ASCII word removed, in any letter case.
void removeSemCaixa(std::string& texto, const std::string& palavra) {
    std::string baixo = texto;
    for (char& c : baixo) c = minuscula(c);
    std::string alvo = palavra;
    for (char& c : alvo) c = minuscula(c);
    std::string out;
    out.reserve(texto.size());
    size_t i = 0;
    while (i < texto.size()) {
        // An empty palavra would match without advancing i, so callers must pass a word.
        if (baixo.compare(i, alvo.size(), alvo) == 0) {
            i += alvo.size();
        } else {
            out += texto[i++];
        }
    }
    texto = std::move(out);
}

bool temMarcador(const std::string& texto, size_t de, size_t ate) {
    const std::string_view trecho = std::string_view(texto).substr(de, ate - de);
    return std::any_of(std::begin(kMarcadores), std::end(kMarcadores),
                       [&](const char* m) { return trecho.find(m) != std::string_view::npos; });
}

}  // namespace

bool RespostaDeErroEDoc(const std::string& xml) {
    static const std::string abre = "<infCad>", fecha = "</infCad>";
    size_t de = 0;
    while (de < xml.size()) {
        const size_t inicio = xml.find(abre, de);
        const size_t fim =
            inicio == std::string::npos ? std::string::npos : xml.find(fecha, inicio + abre.size());
        if (fim == std::string::npos) return temMarcador(xml, de, xml.size());
        // For "<infCad>EXCEPTION</infCad>EXCEPTION" this gap is empty and de becomes 26; the next
        // turn finds the marker in the tail.
        if (temMarcador(xml, de, inicio)) return true;
        de = fim + fecha.size();
    }
    return false;
}

std::string MotivoDoErroEDoc(std::string xml) {
    // The longer name goes first: removing "EXCEPTION" before it would leave "EspdManNFe" behind.
    removeSemCaixa(xml, "EspdManNFeException");
    removeSemCaixa(xml, "EXCEPTION");
    std::erase(xml, '|');
    std::erase(xml, ';');
    return xml;
}

}  // namespace zempo
