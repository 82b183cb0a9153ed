// libFuzzer harness of the scale file's lines: whatever the bytes, reading them never crashes,
// counts every line once, hands out only the lines that are not blank (each holding a
// character above the space and no line end), in order and numbered within the count, and
// agrees with a plain reference that decodes the whole text first and splits it afterwards.
//   clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -I. tests/fuzz/scale_lines_fuzz.cpp \
//       weighing/rules/ImportacaoPesagem.cpp weighing/rules/CarcacaPesagemRegistro.cpp \
//       -Lbuild -Wl,-rpath,$PWD/build -lzempo_erp -lzempo_db -lzempo_text -lsqlite3 \
//       -o scale_lines_fuzz
//   mkdir -p corpus-scale
//   ./scale_lines_fuzz -max_total_time=300 -max_len=4096 corpus-scale tests/fuzz/corpus/scale
// (any build folder with the database libraries serves for -L; the inputs it finds go to the
// scratch folder, the first; the committed seeds stay as they are).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "weighing/rules/ImportacaoPesagem.h"

using namespace zempo;

namespace {
[[noreturn]] void falha(const char*) {
    std::abort();
}

// The reference for a Windows-1252 text (no byte-order mark): every byte is one character, so
// the lines are the bytes between line ends; blank ones hold nothing above the space.
std::vector<std::string> referencia(std::string_view b, size_t& total) {
    std::vector<std::string> r;
    total = 0;
    size_t inicio = 0;
    auto fecha = [&](size_t fim) {
        ++total;
        const std::string_view l = b.substr(inicio, fim - inicio);
        for (unsigned char c : l)
            if (c > ' ') {
                r.emplace_back(l);
                break;
            }
    };
    for (size_t i = 0; i < b.size(); ++i) {
        if (b[i] != '\r' && b[i] != '\n') continue;
        fecha(i);
        if (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n') ++i;
        inicio = i + 1;
    }
    if (inicio < b.size()) fecha(b.size());
    return r;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const LinhasArquivo linhas = DecodificaLinhas(bytes);
    if (linhas.preenchidas() > linhas.total()) falha("more lines with text than lines");

    size_t vistas = 0, anterior = 0;
    std::vector<std::u32string> lidas;
    linhas.percorre([&](size_t numero, std::u32string_view l) {
        ++vistas;
        if (numero <= anterior || numero > linhas.total()) falha("line number out of order");
        anterior = numero;
        bool texto = false;
        for (char32_t c : l) {
            if (c == U'\r' || c == U'\n') falha("a line end inside a line");
            if (c > U' ') texto = true;
        }
        if (!texto) falha("a blank line handed out");
        lidas.emplace_back(l);
    });
    if (vistas != linhas.preenchidas()) falha("lines handed out differ from the count");

    const bool bom = (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) ||
                     (size >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) ||
                                    (data[0] == 0xFE && data[1] == 0xFF)));
    if (!bom) {
        size_t total = 0;
        const std::vector<std::string> esperadas = referencia(bytes, total);
        if (total != linhas.total() || esperadas.size() != lidas.size())
            falha("line count differs from the reference");
        for (size_t i = 0; i < lidas.size(); ++i) {
            if (lidas[i].size() != esperadas[i].size()) falha("a line's length differs");
            for (size_t k = 0; k < lidas[i].size(); ++k) {
                const unsigned char c = static_cast<unsigned char>(esperadas[i][k]);
                // Outside 0x80..0x9F the code page is the character itself.
                if ((c < 0x80 || c > 0x9F) && lidas[i][k] != c) falha("a character differs");
            }
        }
    }
    return 0;
}
