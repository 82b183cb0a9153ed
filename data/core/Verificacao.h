#pragma once
// What a rule decided, for the screen that ran it to show: passed, or refused with the message
// to show, the kind of box it goes in and the field whose control takes the focus after it. A
// refusal without a message is one the user chose (a "No" to a rule's question): nothing is
// shown.
// Rules below the screens return it (or throw it inside a Recusa) and never show anything
// themselves; the form layer has the one routine that shows it through the message service.
#include <exception>
#include <string>
#include <utility>

namespace zempo {

// The kind of box a rule's message goes in, as the message service has them (its titles:
// "Atenção", "Erro", "Informação").
enum class TipoMensagem { Aviso, Erro, Informacao };

struct Verificacao {
    bool aprovada = true;
    std::string mensagem;
    TipoMensagem tipo = TipoMensagem::Aviso;
    // The record's field whose control takes the focus once the message is shown (the rule's
    // own name for it, "Código Pecuarista"); empty: the focus stays where it is.
    std::string foco;

    explicit operator bool() const { return aprovada; }
    static Verificacao Passou() { return {}; }
    // A refusal; a warning unless told otherwise.
    static Verificacao Recusou(std::string mensagem, TipoMensagem tipo = TipoMensagem::Aviso,
                               std::string foco = {}) {
        return {false, std::move(mensagem), tipo, std::move(foco)};
    }
};

// A refusal thrown out of a sequence of rules, so that the first rule that fails ends it; the
// screen that runs the rules catches it and shows what it carries.
class Recusa : public std::exception {
public:
    explicit Recusa(Verificacao v) : m_verificacao(std::move(v)) {}
    const Verificacao& verificacao() const { return m_verificacao; }
    const char* what() const noexcept override { return m_verificacao.mensagem.c_str(); }

private:
    Verificacao m_verificacao;
};

// Runs a sequence of rules that throws a Recusa at the first refusal: what it decided.
template <class Regras>
Verificacao Decide(Regras&& regras) {
    try {
        std::forward<Regras>(regras)();
    } catch (const Recusa& r) {
        return r.verificacao();
    }
    return Verificacao::Passou();
}

}  // namespace zempo
