// libFuzzer harness of the PL/SQL block parser: any text is either parsed into a program or
// refused with a db::Error, never a crash, a hang or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/db/block.h"
#include "platform/db/error.h"
#include "platform/db/params.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const zempo::db::ParsedSql parsed = zempo::db::parseParameters(text);
        zempo::db::parseBlock(parsed.text);
    } catch (const zempo::db::Error&) {
    }
    return 0;
}
