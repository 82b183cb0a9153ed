/*
 * Decides whether an edited payment instruction may be saved, and completes or clears some of the
 * row's columns on the way. ChecaGravacao runs one sequence over the row: the paying bank's own
 * rules, the slip grid's values, the amount against the payable, account digits, then the bank
 * pairings and last adjustments. A failing check throws Recusa, so later steps can rely on what
 * earlier ones established, and the order decides which message the user sees. Columns written
 * before a refusal are not restored by this code. The payable and totals queries are shared by
 * reference and must outlive the rules object.
 */
#include "payment_instructions/rules/RegrasModalidade.h"

#include <QString>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "data/core/ZEMPO.h"
#include "payment_instructions/rules/DigitosVerificadores.h"
#include "platform/db/functions.h"
#include "platform/db/query.h"
#include "platform/text/taxid.h"

namespace zempo {

namespace {

using db::Query;

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    // Text made only of blanks has no character to keep; without this return, substr would start
    // at npos and throw std::out_of_range.
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::string texto(const Query& q, const char* campo) {
    return q.fieldByName(campo).asString();
}
// Nothing is trimmed here, so a column holding only blanks counts as filled;
// validaCnpjCpfFavorecido trims before its own test.
bool vazio(const Query& q, const char* campo) {
    return texto(q, campo).empty();
}

// The first check that fails ends the sequence; its entry point returns the decision.
[[noreturn]] void recusa(TipoMensagem tipo, std::string mensagem) {
    // The exception carries the finished decision, so the checks return nothing and no caller has
    // to test a result between steps.
    throw Recusa(Verificacao::Recusou(std::move(mensagem), tipo));
}
[[noreturn]] void aviso(const char* mensagem) {
    recusa(TipoMensagem::Aviso, mensagem);
}
[[noreturn]] void erro(const char* mensagem) {
    recusa(TipoMensagem::Erro, mensagem);
}

// The account number's refusal: "." or "-" in it, or a number the digit routine cannot take.
[[noreturn]] void contaComCaracteresEspeciais(const std::string& numero) {
    recusa(TipoMensagem::Aviso, "Atenção! A Conta Corrente informada(" + numero +
                                    ") possui caracteres especiais. Verifique o cadastro de "
                                    "Entidades!");
}

// The code in one of the ranges [de, ate]; a code that is not a number is in none.
bool naFaixa(const std::string& codigo, std::initializer_list<std::pair<long, long>> faixas) {
    // The comparison is numeric, so "5" and "05" both fall in {5, 7}. Callers use the ranges as
    // exemptions, so a code that is not a number still gets the payee check.
    const std::optional<long> n = ModalidadeComoNumero(codigo);
    if (!n) return false;
    for (const auto& [de, ate] : faixas)
        if (*n >= de && *n <= ate) return true;
    return false;
}
// Exact text comparison, unlike naFaixa: "5" does not match "05".
bool entre(const std::string& codigo, std::initializer_list<const char*> codigos) {
    for (const char* c : codigos)
        if (codigo == c) return true;
    return false;
}

// The PIX account types of Bradesco and Itaú take two digits.
void contaPixDoisDigitos(Query& linha) {
    // Only "1" and "2" are rewritten; "01", "02" and other values stay, so running it again on the
    // same row changes nothing.
    db::Field& f = linha.fieldByName("TIPO_CONTA");
    if (f.asString() == "1")
        f.setAsString("01");
    else if (f.asString() == "2")
        f.setAsString("02");
}

// Steps (a) to (c) of a PIX key: a key type without a key, an e-mail without "@", a CPF/CNPJ
// key of another length, with a character it may not hold or with wrong check digits.
void chaveMarcadaSemChave(const Query& linha) {
    if (!vazio(linha, "TIPO_CHAVE") && vazio(linha, "CHAVE_PIX"))
        aviso("O tipo de chave está marcado, necessário informar a chave pix.");
}
void formatoDaChave(const Query& linha) {
    const std::string tipo = texto(linha, "TIPO_CHAVE");
    const std::string chave = texto(linha, "CHAVE_PIX");
    // An empty key would fail here too, but both callers run chaveMarcadaSemChave first, so the
    // user is told that the key is missing rather than malformed.
    if (tipo == "02" && chave.find('@') == std::string::npos)
        erro("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");
    if (tipo == "03") {
        // This local hides the function recusa inside the block, so the refusal goes through erro.
        // An empty text means the key was accepted.
        const std::string recusa = RecusaChavePixCpfCnpj(chave);
        if (!recusa.empty()) erro(recusa.c_str());
    }
}

double duasCasas(double v) {
    // The value as "0.00" shows it: cents, halves away from zero, as the SQL's ROUND.
    return db::roundDecimal(v, 2);
}

// The digit of a branch or account number of at most 7 digits; a number the routine cannot
// take refuses the save naming it.
std::string digitoBradesco(const std::string& numero) {
    // DigitoModulo11Sete throws ConvertError, not Recusa, for a long or non-numeric text, so the
    // number is screened first. Even an outer blank, which that routine would trim, is refused
    // here. For "1425" the routine pads to "0001425", adds 1*5 + 4*4 + 2*3 + 5*2 = 37, and 37 mod
    // 11 = 4 gives the digit "7". An empty number counts as seven zeros and gives "0".
    bool digitos = numero.size() <= 7;
    for (char c : numero)
        if (c < '0' || c > '9') digitos = false;
    if (!digitos) contaComCaracteresEspeciais(numero);
    return DigitoModulo11Sete(numero);
}

void exigeBoletoCompleto(const Query& linha) {
    if (vazio(linha, "CODIGO_BARRA_BOLETO"))
        erro("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique.");
    // A date whose number is 0 counts as not filled in; the same holds for the payment date below.
    if (linha.fieldByName("DATA_VENCIMENTO_BOLETO").asFloat() == 0)
        erro("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique.");
    if (linha.fieldByName("DATA_PAGAMENTO_BOLETO").asFloat() == 0)
        erro("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique.");
}

}  // namespace

// Returns the message of the first failed test, in the order length, characters, check digits, or
// an empty text when the key is good.
std::string RecusaChavePixCpfCnpj(const std::string& chave) {
    const std::string n = trim(chave);
    // Counted in UTF-16 units, not bytes: an accented letter takes two bytes in UTF-8 but counts
    // once, so the user gets the message about characters and not the one about length.
    const size_t tamanho = QString::fromStdString(n).size();
    if (tamanho != 11 && tamanho != 14)
        return "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.";
    // A CPF is digits only. A CNPJ may be alphanumeric (letters in its first 12 places, in
    // either case, as the CNPJ check reads them); a letter among its check digits fails that
    // check.
    for (const char c : n) {
        const bool letra = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        // A CPF typed with its punctuation has 14 characters, so it passes the length test as if
        // it were a CNPJ and is refused here at its first dot.
        if ((c >= '0' && c <= '9') || (letra && tamanho == 14)) continue;
        return tamanho == 11
                   ? "Tipo Chave CPF/CNPJ deve conter somente números!\r\nFavor verificar."
                   : "Tipo Chave CPF/CNPJ deve conter somente letras e números!\r\nFavor "
                     "verificar.";
    }
    if (!(tamanho == 11 ? text::cpfValido(n) : text::cnpjValido(n)))
        return "Tipo Chave CPF/CNPJ com dígito verificador inválido!\r\nFavor verificar.";
    return {};
}

// Type "03" goes to upper case, "02" and "04" to lower case, and a key of another type comes back
// unchanged. Nothing is trimmed or validated.
std::string NormalizaChavePix(const std::string& tipo, const std::string& chave) {
    if (tipo == "03") return QString::fromStdString(chave).toUpper().toStdString();
    if (tipo != "02" && tipo != "04") return chave;
    return QString::fromStdString(chave).toLower().toStdString();
}

std::optional<long> ModalidadeComoNumero(const std::string& codigo) {
    const std::string t = trim(codigo);
    // Nine digits at most keep the result within a 32-bit long, so strtol cannot overflow. Signs
    // and decimal points give no number; " 05 " gives 5.
    if (t.empty() || t.size() > 9) return std::nullopt;
    for (char c : t)
        if (c < '0' || c > '9') return std::nullopt;
    return std::strtol(t.c_str(), nullptr, 10);
}

double ArredondaCentavos(double valor) {
    // nearbyint follows the current rounding mode, by default halves to even: 0.125 becomes 12.5,
    // then 12, then 0.12, where duasCasas gives 0.13. The two are not interchangeable at exact
    // halves.
    return std::nearbyint(valor * 100) / 100;
}

RegrasModalidadePagamento::RegrasModalidadePagamento(db::Query& titulo, db::Query& totais)
    : m_titulo(titulo), m_totais(totais) {}

RegrasModalidadePagamento::Totais RegrasModalidadePagamento::LeTotais() {
    // Closed first so that open runs the query again for the current payable; totals from an
    // earlier check could belong to another payable or be out of date.
    m_totais.close();
    m_totais.paramByName("SEQUENCIAL_TITULO_PAGAR")
        .setValue(m_titulo.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    m_totais.open();
    Totais t;
    // With no row, the result keeps the values a new Totais starts with.
    if (!m_totais.isEmpty()) {
        t.valorTotal = m_totais.fieldByName("VALOR_TOTAL").asFloat();
        t.valorBaixado = m_totais.fieldByName("VALOR_MODALIDADE_BAIXADA").asFloat();
    }
    return t;
}

Verificacao RegrasModalidadePagamento::ChecaGravacao(db::Query& linha) {
    return Decide([&] { checaGravacao(linha); });
}

void RegrasModalidadePagamento::validaCnpjCpfFavorecido(db::Query& linha) {
    // The check is off unless the setting is exactly "1".
    if (ValorConfig("validar_cnpj_cpf").asString() != "1") return;
    const std::string numero = trim(texto(linha, "CNPJ_CPF_FAVORECIDO"));
    // A payee with neither name nor number is let through; a name without a number goes on and is
    // refused below.
    if (trim(texto(linha, "RAZAO_SOCIAL_FAVORECIDO")).empty() && numero.empty()) return;
    // Any person type other than "J", an empty one included, is checked as a CPF.
    if (texto(linha, "TIPO_PESSOA_FAVORECIDO") == "J") {
        text::CheckCgc cgc;
        cgc.setNumero(numero);
        if (numero.empty() || !cgc.valido()) erro("CNPJ do Favorecido inválido !");
    } else {
        text::CheckCpf cpf;
        cpf.setNumero(numero);
        if (numero.empty() || !cpf.valido()) erro("CPF do Favorecido inválido !");
    }
}

void RegrasModalidadePagamento::checaGravacao(db::Query& linha) {
    const double bancoModalidade = linha.fieldByName("CODIGO_BANCO_MODALIDADE").asFloat();
    const double bancoFornecedor = linha.fieldByName("CODIGO_BANCO_FORNECEDOR").asFloat();
    const std::string modalidade = texto(linha, "MODALIDADE_PAGAMENTO");
    // The focus hook is optional. Call it before aviso or erro, since those throw and nothing
    // after them runs.
    const auto foca = [this](const char* controle) {
        if (Foca) Foca(controle);
    };

    // rules by paying bank
    if (bancoModalidade == 237) {
        if (modalidade == "45") {
            chaveMarcadaSemChave(linha);
            formatoDaChave(linha);
            // Done before the required-field test but after the key checks, so a row refused for
            // its key keeps the account type as typed.
            contaPixDoisDigitos(linha);
            if (vazio(linha, "TIPO_CHAVE") || vazio(linha, "CHAVE_PIX") ||
                vazio(linha, "TIPO_CONTA") || vazio(linha, "FINALIDADE_DOC"))
                aviso(
                    "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são "
                    "obrigatórios para a modalidade 45.\r\nFavor Verificar!");
        } else if (modalidade == "47") {
            contaPixDoisDigitos(linha);
            if (vazio(linha, "PIX_QRCODE") || vazio(linha, "TIPO_CONTA") ||
                vazio(linha, "FINALIDADE_DOC"))
                aviso(
                    "Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios "
                    "para a modalidade 47.\r\nFavor Verificar!");
        }
        // This bank exempts no payment type, and its PIX messages come before the payee's; bank
        // 341 below checks the payee first.
        validaCnpjCpfFavorecido(linha);
    } else if (bancoModalidade == 399) {
        // The exemption here depends on FINALIDADE_DOC, while the other banks' exemptions depend
        // on the payment type.
        if (!naFaixa(texto(linha, "FINALIDADE_DOC"), {{22, 22}})) validaCnpjCpfFavorecido(linha);
    } else if (bancoModalidade == 1) {
        if (!naFaixa(modalidade, {{11, 11}, {16, 18}, {21, 24}})) validaCnpjCpfFavorecido(linha);
    } else if (bancoModalidade == 275 || bancoModalidade == 356) {
        // Banco Real's tab serves the code 356; its rule is bank 275's.
        if (!naFaixa(modalidade, {{16, 18}, {22, 27}})) validaCnpjCpfFavorecido(linha);
    } else if (bancoModalidade == 409) {
        if (!naFaixa(modalidade, {{5, 7}})) validaCnpjCpfFavorecido(linha);
    } else if (bancoModalidade == 341) {
        if (!naFaixa(modalidade, {{16, 19}, {22, 22}, {25, 25}, {27, 28}}))
            validaCnpjCpfFavorecido(linha);
        if (modalidade == "45") {
            chaveMarcadaSemChave(linha);
            contaPixDoisDigitos(linha);
            formatoDaChave(linha);
            if (vazio(linha, "TIPO_CHAVE") || vazio(linha, "CHAVE_PIX") ||
                vazio(linha, "FINALIDADE_DOC"))
                aviso(
                    "Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios "
                    "para a modalidade 45.\r\nFavor Verificar!");
        } else if (modalidade == "47") {
            // The account type is converted but not required for this bank, unlike type "47" of
            // bank 237.
            contaPixDoisDigitos(linha);
            if (vazio(linha, "PIX_QRCODE") || vazio(linha, "FINALIDADE_DOC"))
                aviso(
                    "Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a "
                    "modalidade 47.\r\nFavor Verificar!");
        }
    }

    // the editor's bank-slip field grid
    if (SetaValorCampoBoleto) SetaValorCampoBoleto();

    // the value against the payable
    const double valor = linha.fieldByName("VALOR").asFloat();
    // The amount is read after the slip grid has been copied into the row, so a value coming from
    // the grid is the one tested. Amounts that round to zero cents, such as 0.004, are refused
    // too.
    if (linha.fieldByName("VALOR").isNull() || ArredondaCentavos(valor) <= 0) {
        foca("DBEdit1");
        aviso("O valor a pagar deve ser maior que zero!");
    }
    const Totais totais = LeTotais();
    double total = totais.valorTotal - totais.valorBaixado;
    // In edit state the total already includes the row's stored amount, so that is taken out
    // before the new one goes in. With a total of 1000, 200 of it settled, changing 300 to 450
    // gives 800 - 300 + 450 = 950, while inserting 450 gives 1250. Against a net value of 1000 the
    // first passes and the second is refused.
    if (linha.state() == db::DataSetState::Edit)
        total = total - linha.fieldByName("VALOR").oldValue().asFloat() + valor;
    else
        total = total + valor;
    // Both sides are rounded to cents because sums of doubles leave residues: 0.1 + 0.2 is
    // slightly above 0.3 and would otherwise refuse an exact match.
    if (ArredondaCentavos(total) >
        ArredondaCentavos(m_titulo.fieldByName("VALOR_LIQUIDO").asFloat())) {
        foca("DBEdit1");
        aviso("O valor a pagar não pode ser maior que o valor do título!");
    }

    // the slip's value against the payable
    const double documento = linha.fieldByName("VALOR_DOCUMENTO").asFloat();
    // Skipped when the payee's bank is 33 or the slip carries no value. Otherwise matching one of
    // the payable's three values is enough: a slip of 150.00 passes with VALOR 200.00 and
    // VALOR_ABERTO 150.00.
    if (bancoFornecedor != 33 && documento > 0) {
        const double d = duasCasas(documento);
        if (d != duasCasas(m_titulo.fieldByName("VALOR").asFloat()) &&
            d != duasCasas(m_titulo.fieldByName("VALOR_ABERTO").asFloat()) &&
            d != duasCasas(m_titulo.fieldByName("VALOR_ATUALIZADO").asFloat())) {
            foca("DBComboBox1");
            aviso(
                "Atenção! O valor aberto do título é diferente do valor contido na linha "
                "digitável do Boleto. Verifique!");
        }
    }

    // Bradesco's account digits
    if (bancoFornecedor == 237 && modalidade == "31") {
        const std::string conta = texto(linha, "CONTA_CORRENTE_FORNECEDOR");
        if (conta.find('.') != std::string::npos || conta.find('-') != std::string::npos)
            contaComCaracteresEspeciais(conta);
        const std::string agencia = texto(linha, "CODIGO_AGENCIA_FORNECEDOR");
        // Both digits are computed before either is stored, so a refused branch or account number
        // leaves both digit columns as they were.
        const std::string digitoAgencia = digitoBradesco(agencia);
        const std::string digitoConta = digitoBradesco(conta);
        linha.fieldByName("DIGITO_AGENCIA_FORNECEDOR").setAsString(digitoAgencia);
        linha.fieldByName("DIGITO_CONTA_FORNECEDOR").setAsString(digitoConta);
    }

    // a paying bank
    if (bancoModalidade == 0) erro("É necessário informar o Banco! ");

    // same or different banks
    if (bancoModalidade == 399) {
        // The first group requires the payee's bank to be the paying bank, the second requires it
        // to be another; payment types in neither list are not restricted.
        if (entre(modalidade, {"01", "02", "05", "07", "34", "30"}) &&
            bancoFornecedor != bancoModalidade)
            aviso(
                "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo "
                "banco");
        if (entre(modalidade, {"03", "31"}) && bancoFornecedor == bancoModalidade)
            aviso(
                "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos "
                "diferentes");
    } else if (bancoModalidade == 409) {
        if (entre(modalidade, {"02", "03", "04"}) && bancoFornecedor != 409)
            aviso(
                "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco "
                "409-Unibanco!.");
    }

    // Santander keeps a bar code only for bills and slips
    if (bancoModalidade == 33 && !entre(modalidade, {"11", "30", "31"}) &&
        !linha.fieldByName("CODIGO_BARRA_BOLETO").isNull())
        linha.fieldByName("CODIGO_BARRA_BOLETO").clear();

    // Bradesco CNAB 240: the bank code, and type "11" needs its bar code and dates
    if (bancoModalidade == 237 && LeiautePagfor && LeiautePagfor() == "CNAB 240") {
        // Only a missing code is filled in; one already in the row is kept even if it differs from
        // the paying bank.
        if (linha.fieldByName("CODIGO_BANCO").isNull())
            linha.fieldByName("CODIGO_BANCO").setAsFloat(bancoModalidade);
        if (modalidade == "11") exigeBoletoCompleto(linha);
    }

    // Sicoob: the payee's number, the bank code, "11" complete; INSS fields only under "16"
    if (bancoModalidade == 756) {
        // Bank 756 has no branch among the rules at the top, so its payee check comes after the
        // amount checks and their messages win.
        validaCnpjCpfFavorecido(linha);
        if (linha.fieldByName("CODIGO_BANCO").isNull())
            linha.fieldByName("CODIGO_BANCO").setAsFloat(bancoModalidade);
        if (modalidade == "11") exigeBoletoCompleto(linha);
        // Removes INSS values left in the row when it is saved under another payment type. The
        // null test avoids writing to columns that are already empty.
        if (modalidade != "16")
            for (const char* c : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS",
                                  "DESCRICAO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"})
                if (!linha.fieldByName(c).isNull()) linha.fieldByName(c).clear();
    }
}

}  // namespace zempo
