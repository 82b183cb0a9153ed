#include "integration/Textos.h"

namespace zempo {

namespace {

bool continuacao(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

size_t CaracteresUtf8(std::string_view texto) {
    size_t n = 0;
    for (char c : texto)
        if (!continuacao(c)) ++n;
    return n;
}

std::string CortaCaracteres(std::string_view texto, size_t maximo) {
    size_t caracteres = 0;
    for (size_t i = 0; i < texto.size(); ++i) {
        if (continuacao(texto[i])) continue;
        if (caracteres++ == maximo) return std::string(texto.substr(0, i));
    }
    return std::string(texto);
}

std::string Citacao(std::string_view texto) {
    std::string cortado = CortaCaracteres(texto, kCitacaoMaxima);
    if (cortado.size() < texto.size()) cortado += "…";
    return cortado;
}

std::string SubstituiOcorrencias(std::string_view texto, std::string_view segredo,
                                 std::string_view mascara, const AceitaOcorrencia& conta) {
    if (segredo.empty()) return std::string(texto);
    std::string out;
    out.reserve(texto.size());
    size_t copiado = 0;           // texto[0, copiado) is in out
    size_t fimMascara = 0;        // where the last replaced occurrence ended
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

}  // namespace zempo
