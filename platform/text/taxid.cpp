/*
 * Checks CPF and CNPJ numbers by recomputing their two check digits, and masks numbers for
 * display. The public functions first pass their input through unmask, so the lengths and
 * positions they use refer to the bare characters. The validators run cpfDigitos or cnpjDigitos on
 * the leading part and compare the result with the last two characters.
 */
#include "platform/text/taxid.h"

#include <optional>

namespace zempo::text {

namespace {

// The number without its mask; nullopt when it holds a character that is not allowed.
std::optional<std::string> unmask(std::string_view s, bool letters) {
    std::string out;
    for (char c : s) {
        if (c == '.' || c == '-' || c == '/' || c == ' ') continue;
        if (c >= '0' && c <= '9') {
            out += c;
        } else if (letters && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
            out += static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
        } else {
            return std::nullopt;
        }
    }
    return out;
}

bool onlyDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool allSame(std::string_view s) {
    for (char c : s)
        if (c != s.front()) return false;
    return true;
}

// Modulus 11 with weights running from `first` down to 2 (CPF).
char cpfDigit(std::string_view digits, int first) {
    // For 123456789 and first = 10 the sum is 210, remainder 1, digit '0'; with that digit
    // appended and first = 11 it is 255, remainder 2, digit '9'.
    int sum = 0, w = first;
    for (char c : digits) sum += (c - '0') * w--;
    int r = sum % 11;
    // Remainders 0 and 1 would give 11 and 10, which are no single digit, so both become 0.
    return static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
}

// Modulus 11 with weights 2..9 from the right, repeating (CNPJ); character value code - 48.
char cnpjDigit(std::string_view chars) {
    int sum = 0, w = 2;
    for (size_t i = chars.size(); i-- > 0;) {
        sum += (chars[i] - '0') * w;
        // Over 12 characters the weights read, from the left, 5 4 3 2 9 8 7 6 5 4 3 2.
        w = w == 9 ? 2 : w + 1;
    }
    int r = sum % 11;
    return static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
}

}  // namespace

std::string cpfDigitos(std::string_view base) {
    auto b = unmask(base, false);
    if (!b || b->size() != 9) return {};
    std::string s = *b;
    s += cpfDigit(s, 10);
    // The second digit also covers the first, so s must have grown by then.
    s += cpfDigit(s, 11);
    return s.substr(9);
}

std::string cnpjDigitos(std::string_view base) {
    auto b = unmask(base, true);
    if (!b || b->size() != 12) return {};
    std::string s = *b;
    s += cnpjDigit(s);
    s += cnpjDigit(s);
    return s.substr(12);
}

bool cpfValido(std::string_view numero) {
    auto n = unmask(numero, false);
    // One repeated digit can satisfy the arithmetic (all zeros does), hence the separate refusal.
    if (!n || n->size() != 11 || allSame(*n)) return false;
    return cpfDigitos(n->substr(0, 9)) == n->substr(9);
}

bool cnpjValido(std::string_view numero) {
    auto n = unmask(numero, true);
    if (!n || n->size() != 14 || allSame(*n)) return false;
    if (!onlyDigits(n->substr(12))) return false;
    return cnpjDigitos(n->substr(0, 12)) == n->substr(12);
}

std::string mascaraCpfCnpj(std::string_view numero) {
    auto n = unmask(numero, true);
    if (!n) return std::string(numero);
    if (n->size() == 11 && onlyDigits(*n))
        return n->substr(0, 3) + "." + n->substr(3, 3) + "." + n->substr(6, 3) + "-" +
               n->substr(9, 2);
    // Check digits are not verified here. Letters come out in upper case: "12abc34501de35" gives
    // "12.ABC.345/01DE-35".
    if (n->size() == 14 && onlyDigits(n->substr(12)))
        return n->substr(0, 2) + "." + n->substr(2, 3) + "." + n->substr(5, 3) + "/" +
               n->substr(8, 4) + "-" + n->substr(12, 2);
    return std::string(numero);
}

}  // namespace zempo::text
