#pragma once
// The rules of a payment instruction row (zempo_fin.titulo_pagar_modalidade, edited through the
// payable detail's Q_Titulo_Modalidade): the checks that run before every post of a row,
// whichever screen posts it. They read the payable the instruction belongs to and the totals of
// the payable's instructions through the two queries handed in, and write nothing but the
// row's own cached columns (the digits, account-type codes and cleared columns the checks
// set).
//
// A failed check returns its one decision (message and kind) for the screen to show; the screen
// then stops the post, the row stays in edit or insert mode and nothing is written.
#include <functional>
#include <optional>
#include <string>

#include "data/core/Verificacao.h"

namespace zempo::db {
class Query;
}

namespace zempo {

class RegrasModalidadePagamento {
public:
    // titulo: the payable's row (the list's Q_TituloPagar); totais: Q_Total_Modalidade, with
    // the parameter SEQUENCIAL_TITULO_PAGAR (reopened for the payable at each check).
    RegrasModalidadePagamento(db::Query& titulo, db::Query& totais);

    // Copies the instruction editor's bank-slip field grid into the row; empty while
    // no editor exists.
    std::function<void()> SetaValorCampoBoleto;
    // The paying bank's layout as the editor last set it ("CNAB 240" for Bradesco's CNAB 240
    // rules); empty when no editor exists.
    std::function<std::string()> LeiautePagfor;
    // Focuses a control of the editor by its name ("DBEdit1", "DBComboBox1") when it can; a
    // check of the value calls it right before it refuses.
    std::function<void(const char* controle)> Foca;

    // The save checks, in their order; the first failure is returned.
    Verificacao ChecaGravacao(db::Query& linha);

    // Reopens the totals for the payable: live instructions (entered less rejected) and the
    // part of them already settled; both 0 when the payable has none.
    struct Totais {
        double valorTotal = 0;
        double valorBaixado = 0;
    };
    Totais LeTotais();

private:
    // The save checks, throwing the first refusal (Recusa).
    void checaGravacao(db::Query& linha);
    // The payee's CPF or CNPJ, when the system switch validar_cnpj_cpf is 1.
    void validaCnpjCpfFavorecido(db::Query& linha);

    db::Query& m_titulo;
    db::Query& m_totais;
};

// Why a CPF/CNPJ PIX key is refused (its length, a character it may not hold, check digits
// that disagree), as the message shown; empty when the key (trimmed) is a valid CPF (11
// digits) or CNPJ (14 characters, the alphanumeric CNPJ's letters in its first 12).
std::string RecusaChavePixCpfCnpj(const std::string& chave);
// A PIX key as the central directory keeps it: e-mail ("02") and random ("04") keys in lower
// case, CPF/CNPJ keys ("03") in upper case (an alphanumeric CNPJ's letters), every other key
// as typed.
std::string NormalizaChavePix(const std::string& tipo, const std::string& chave);

// A payment-type code read as a number for the range tests; nothing when it is not a whole
// number (such a code matches no range).
std::optional<long> ModalidadeComoNumero(const std::string& codigo);
// An amount rounded to cents, halves to even.
double ArredondaCentavos(double valor);

}  // namespace zempo
