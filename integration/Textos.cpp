#include "integration/Textos.h"

#include <exception>

#include "platform/net/json.h"

namespace zempo {

namespace {

const char* const kMascaraPadrao = "********";

bool espaco(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// An occurrence of a secret in a text counts when it stands as a word of its own: between
// blanks, quotes, brackets or the text's ends, with a punctuation mark after it allowed. An
// error text echoes a secret as a value too ("token=XYZ", "senha:XYZ", "/XYZ", "a,XYZ&b"),
// so the marks that end a key or a path segment start a word. A secret that is part of a
// longer word or number ("2024" in "2024-12-01", or "2024/25") is not one.
bool sozinho(std::string_view t, size_t at, size_t n) {
    static constexpr std::string_view antes = "([{'\"=:/,;&", depois = ".,;:!?)]}'\"=&";
    const bool inicio =
        at == 0 || espaco(t[at - 1]) || antes.find(t[at - 1]) != std::string_view::npos;
    const size_t fim = at + n;
    const bool final =
        fim == t.size() || espaco(t[fim]) || depois.find(t[fim]) != std::string_view::npos;
    return inicio && final;
}

// The value of a JSON string literal (without its quotes) that holds an escape, read by the
// project's JSON parser; false for a broken escape or invalid UTF-8.
bool decodificaLiteral(std::string_view s, std::string& out) {
    try {
        std::string literal;
        literal.reserve(s.size() + 2);
        literal.append(1, '"').append(s).append(1, '"');
        const net::Json v = net::parseJson(literal);
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::string SubstituiOcorrencias(std::string_view texto, std::string_view segredo,
                                 std::string_view mascara, const AceitaOcorrencia& conta) {
    if (segredo.empty()) return std::string(texto);
    std::string out;
    out.reserve(texto.size());
    size_t copiado = 0;     // texto[0, copiado) is in out
    size_t fimMascara = 0;  // where the last replaced occurrence ended
    bool houveMascara = false;
    size_t at = texto.find(segredo);
    while (at != std::string_view::npos) {
        if (!conta || conta(texto, at, houveMascara && at == fimMascara)) {
            out.append(texto.substr(copiado, at - copiado));
            out.append(mascara);
            copiado = at + segredo.size();
            fimMascara = copiado;
            houveMascara = true;
            at = texto.find(segredo, copiado);
        } else {
            at = texto.find(segredo, at + 1);
        }
    }
    out.append(texto.substr(copiado));
    return out;
}

std::string MascaraDe(std::string_view segredo, std::string_view padrao) {
    bool partilha = false;
    for (char c : padrao)
        if (segredo.find(c) != std::string_view::npos) partilha = true;
    if (!partilha) return std::string(padrao);
    for (char c = '!'; c <= '~'; ++c)
        if (segredo.find(c) == std::string_view::npos) return std::string(padrao.size(), c);
    return std::string(padrao);
}

std::string MascaraOcorrencias(std::string_view texto, std::string_view segredo) {
    return SubstituiOcorrencias(texto, segredo, MascaraDe(segredo, kMascaraPadrao));
}

std::string MascaraPalavras(const std::string& texto, const std::string& segredo) {
    if (segredo.empty()) return texto;
    return SubstituiOcorrencias(texto, segredo, MascaraDe(segredo, kMascaraPadrao),
                                [&](std::string_view t, size_t at, bool aposMascara) {
                                    return !aposMascara && sozinho(t, at, segredo.size());
                                });
}

std::string MascaraValoresJson(const std::string& texto, const std::string& segredo) {
    if (segredo.empty()) return texto;
    // Without the secret's bytes and without escapes no value can hold it.
    if (texto.find(segredo) == std::string::npos && texto.find('\\') == std::string::npos)
        return texto;
    std::string out;
    out.reserve(texto.size());
    size_t i = 0;
    while (i < texto.size()) {
        if (texto[i] != '"') {
            out.push_back(texto[i++]);
            continue;
        }
        size_t fim = i + 1;
        while (fim < texto.size() && texto[fim] != '"') fim += texto[fim] == '\\' ? 2 : 1;
        if (fim >= texto.size()) {
            // A literal cut short: what is left is masked as plain text.
            out += MascaraPalavras(texto.substr(i), segredo);
            break;
        }
        const std::string_view cru(texto.data() + i + 1, fim - i - 1);
        std::string valor;
        if (cru.find('\\') == std::string_view::npos || !decodificaLiteral(cru, valor)) {
            // Without an escape the literal's bytes are its value, and the mask (no quote, no
            // backslash) keeps them a literal; a broken escape is masked as plain text.
            out += '"' + MascaraPalavras(std::string(cru), segredo) + '"';
        } else {
            const std::string mascarado =
                valor == segredo ? kMascaraPadrao : MascaraPalavras(valor, segredo);
            if (mascarado == valor) {
                out += '"';
                out.append(cru);
                out += '"';
            } else {
                // The value decoded from valid JSON, the mask in ASCII: valid UTF-8 still.
                out += net::toJsonText(net::Json(mascarado));
            }
        }
        i = fim + 1;
    }
    return out;
}

}  // namespace zempo
