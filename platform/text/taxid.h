#pragma once
// CPF and CNPJ check digits (the original component pack's TCheckCPF and TCheckCGC: set the
// number, read whether it is valid), by the published rules of the federal revenue service.
//
// The number may carry its mask: ".", "-", "/" and blanks are dropped first; any other
// character that is not allowed makes it invalid. A CPF is 11 digits; a CNPJ is 14
// characters, the first 12 digits or letters (the alphanumeric CNPJ in use from 2026; a
// letter counts as its character code minus 48, "A" = 17, lower case read as upper case) and
// the last 2 digits. Numbers made of one repeated character are invalid.
#include <string>
#include <string_view>

namespace zempo::text {

bool cpfValido(std::string_view numero);
bool cnpjValido(std::string_view numero);

// The two check digits of the first 9 digits of a CPF or the first 12 characters of a CNPJ
// (mask dropped); empty when the base is not well-formed.
std::string cpfDigitos(std::string_view base);
std::string cnpjDigitos(std::string_view base);

// The number as a person reads it: 11 digits as "000.000.000-00", 14 characters (digits, or
// the alphanumeric CNPJ's letters in its first 12) as "00.000.000/0000-00". A number already
// masked is masked afresh; anything else (empty, another length, stray characters) is returned
// as it stands, so a wrong number is shown, never hidden.
std::string mascaraCpfCnpj(std::string_view numero);

class CheckCpf {
public:
    const std::string& numero() const { return m_numero; }
    void setNumero(std::string n) { m_numero = std::move(n); }
    bool valido() const { return cpfValido(m_numero); }

private:
    std::string m_numero;
};

class CheckCgc {
public:
    const std::string& numero() const { return m_numero; }
    void setNumero(std::string n) { m_numero = std::move(n); }
    bool valido() const { return cnpjValido(m_numero); }

private:
    std::string m_numero;
};

}  // namespace zempo::text
