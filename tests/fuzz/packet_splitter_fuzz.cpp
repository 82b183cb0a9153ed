// libFuzzer harness of the serial packet splitter: whatever the bytes and however they are cut
// into reads, no packet is longer than the limit or holds the stop string, the packets do not
// depend on how the bytes were cut (with a stop string), and after any bytes a stop string and
// a short line give that line as the last packet (for a stop string that cannot overlap itself,
// so that the bytes before cannot lend it a beginning).
//   clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -I. \
//       tests/fuzz/packet_splitter_fuzz.cpp platform/serial/packetsplitter.cpp \
//       -o packet_splitter_fuzz
//   mkdir -p corpus-packets
//   ./packet_splitter_fuzz -max_total_time=300 corpus-packets tests/fuzz/corpus/packets
// (the inputs it finds go to the scratch folder, the first; the committed seeds stay as they
// are).
//
// The first byte chooses the limit (1 to 64), the second the start and stop strings from the
// table below and the size of the reads; the rest are the bytes received.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/packetsplitter.h"

using zempo::serial::PacketSplitter;

namespace {
[[noreturn]] void falha(const char*) {
    std::abort();
}

const char* const kInicios[] = {"", "\x02", "<<"};
const char* const kFins[] = {"\r\n", "\n", "\x03", ">>", "aa", ""};

// True when no proper beginning of s is also its end (">>" and "aa" are not).
bool semBorda(const std::string& s) {
    for (size_t n = 1; n < s.size(); ++n)
        if (s.compare(0, n, s, s.size() - n, n) == 0) return false;
    return true;
}

std::vector<std::string> corta(PacketSplitter& s, std::string_view bytes, size_t leitura) {
    std::vector<std::string> pacotes;
    std::string p;
    for (size_t at = 0; at < bytes.size(); at += leitura) {
        s.append(bytes.substr(at, leitura));
        while (s.next(p)) {
            if (p.size() > s.limit()) falha("a packet longer than the limit");
            if (!s.stop().empty() && p.find(s.stop()) != std::string::npos)
                falha("a packet holds the stop string");
            pacotes.push_back(p);
        }
    }
    return pacotes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t limite = 1 + data[0] % 64;
    const std::string inicio = kInicios[(data[1] >> 4) % 3];
    const std::string fim = kFins[(data[1] & 15) % 6];
    const size_t leitura = 1 + (data[1] >> 2) % 7;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

    auto novo = [&] {
        PacketSplitter s;
        s.setLimit(limite);
        s.setStart(inicio);
        s.setStop(fim);
        return s;
    };
    PacketSplitter inteiro = novo();
    const auto deUmaVez = corta(inteiro, bytes, bytes.size() + 1);
    PacketSplitter picado = novo();
    const auto emPedacos = corta(picado, bytes, leitura);
    if (!fim.empty() && deUmaVez != emPedacos) falha("the packets depend on the reads");

    if (!fim.empty()) {
        // Whatever came before, a stop string ends it and the next short line comes through.
        const std::string resto = fim + inicio + "ok" + fim;
        const auto depois = corta(picado, resto, leitura);
        if (limite >= 2 && semBorda(fim) && (depois.empty() || depois.back() != "ok"))
            falha("the line after a stop string was lost");
    }
    return 0;
}
