#pragma once
// Numbers as the module prints them for a clerk ("1.444,70", "00016", "114.208,94"), read back
// by the tests that add up a printout, whatever the process locale.
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/text/numbers.h"

namespace zempo::test {

// The printed number's value; 0 for a text that is no number.
inline double numeroImpresso(const std::string& impresso) {
    std::string s;
    for (char c : impresso)
        if (c != '.') s += c == ',' ? '.' : c;
    return text::toDouble(s).value_or(0.0);
}

// A printed amount in cents.
inline int64_t centavosImpressos(const std::string& impresso) {
    return std::llround(numeroImpresso(impresso) * 100);
}

}  // namespace zempo::test
