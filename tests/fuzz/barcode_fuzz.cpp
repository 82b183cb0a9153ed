// libFuzzer harness of the payment codes' checks: whatever the bytes, the slip, typed-line,
// collection-code and block checks return without crashing, and whatever they accept is made of
// nothing but digits and no longer than its layout (a code read back exactly as it came, its
// blocks passing their own check, a typed line converting to a slip code that passes too); a
// count of characters never skips a byte's worth of room.
//   clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -I. tests/fuzz/barcode_fuzz.cpp \
//       payment_instructions/CodigoBarras.cpp payment_instructions/rules/DigitosVerificadores.cpp \
//       platform/db/datetime.cpp platform/text/utf8.cpp \
//       -o barcode_fuzz
//   mkdir -p corpus-barcode
//   ./barcode_fuzz -max_total_time=600 corpus-barcode tests/fuzz/corpus/barcode
// (the inputs it finds go to the scratch folder, the first; the committed seeds stay as they
// are).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "payment_instructions/CodigoBarras.h"

using namespace zempo;

namespace {
// A broken promise is a crash the fuzzer keeps, with the reason in the stack trace.
[[noreturn]] void falha(const char*) {
    std::abort();
}

bool digitos(std::string_view t) {
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string t(reinterpret_cast<const char*>(data), size);
    const int n = QuantidadeCaracteres(t);
    if (n < 0 || size_t(n) > size || size_t(n) * 4 < size) falha("a count out of the bytes");

    if (ChecaCodigoBarraBoleto(t) == FalhaBoleto::Nenhuma && (size > 44 || !digitos(t)))
        falha("a slip code accepted with more than 44 digits");
    if (ChecaLinhaDigitavelBoleto(t) == FalhaBoleto::Nenhuma) {
        if (size > 47 || !digitos(t)) falha("a typed line accepted with more than 47 digits");
        if (size == 47 &&
            ChecaCodigoBarraBoleto(LinhaDigitavelParaCodBarra(t)) != FalhaBoleto::Nenhuma)
            falha("an accepted typed line converts to a refused code");
    }
    for (int modulo : {10, 11})
        if (BlocoArrecadacaoConfere(t, modulo) && (size != 12 || !digitos(t)))
            falha("a block accepted that is no 12 digits");

    const Arrecadacao a = DecompoeArrecadacao(t, 0);
    if (a.falha == FalhaArrecadacao::Tamanho && n <= 44) falha("a short code refused as long");
    if (a.falha == FalhaArrecadacao::Nenhuma) {
        if (size > 44 || !digitos(t)) falha("a collection code accepted with a non-digit");
        if (a.codigo.codigoBarra != t) falha("the code not kept as it came");
        if (size == 44) {
            const int modulo = ModuloArrecadacao(t);
            for (const std::string* b :
                 {&a.codigo.linhaDigitavelBloco1, &a.codigo.linhaDigitavelBloco2,
                  &a.codigo.linhaDigitavelBloco3, &a.codigo.linhaDigitavelBloco4})
                if (!BlocoArrecadacaoConfere(*b, modulo)) falha("a block of its own refused");
        }
        if (a.codigo.Valor < 0) falha("a negative value");
    }
    return 0;
}
