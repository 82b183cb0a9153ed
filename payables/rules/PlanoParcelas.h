#pragma once
// A payable's instalments (what "Gerar Parcelas Contas Pagar" makes): the numbering, the checks
// each run passes, the plan (every instalment dated, numbered and checked before anything is
// written) and the write (the payable's pending changes, every instalment and its cost rows in
// one transaction). Nothing here shows a message: a refusal is returned with its text and kind
// and the dialog shows it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/core/Verificacao.h"
#include "platform/db/value.h"

namespace zempo::db {
class Session;
}

namespace zempo {

// The dialog's texts as the run reads them: blanks cut at both ends; a whole number as the
// original's StrToInt reads it (sign, digits, no overflow).
std::string AparaParcela(const std::string& texto);
bool InteiroParcela(const std::string& texto, int64_t& valor);

// The payable's number split for its instalments: instalment i (from 1) is numbered
// prefixo + "-" + (k + i - 1), then "/" + sufixo when there is one. "123-1" gives "123-2",
// "123/1/2024" gives "123-2/2024", "555" gives "-556", "NF" gives "-1".
struct NumeroParcelas {
    std::string prefixo, sufixo;
    int64_t k = 1;
    std::string numero(int i) const;
};
NumeroParcelas DivideNumeroTitulo(const std::string& numero);

// The checks a payable's instalments pass before the first is written: the company and the
// local company are permitted to the user, the supplier and its entity are active, the species
// is the user's. The first that fails is returned (an error).
Verificacao VerificaParcelasPermitidas(db::Session& s, const db::Value& empresa,
                                       const db::Value& local, const db::Value& fornecedor,
                                       const db::Value& especie);

// The refusal of an instalment number a payable of the supplier, species and company has
// already (a warning naming the number).
Verificacao RecusaNumeroRepetido(const std::string& numero);

// One instalment: the stored payable's row copied under a new key with these values, and its
// cost rows (CopiaCustosParcela), in one transaction (or within the caller's).
struct Parcela {
    double titulo = 0;       // the payable copied
    double chave = 0;        // the new key
    std::string numero;      // NUMERO_TITULO
    std::string vencimento;  // due date, dd/mm/yyyy
    double valor = 0;
    std::string origem;
    bool previsao = false;  // local company and emission date below, not the payable's
    db::Value empresaLocal;
    db::Value emissao;  // a date
};
void GravaParcela(db::Session& s, const Parcela& p);
// The amounts of an instalment's cost rows from the payable's rows (in their order): each row
// keeps its share of the payable's split, rounded to the cent as money is, and the last takes
// the cents left, so that they total the instalment's value. A split that adds up to nothing
// has no shares: each row keeps its amount and the last takes the rest.
std::vector<double> ValoresCustosParcela(const std::vector<double>& custos, double valor);
// When the instalment has no cost rows yet: the payable's rows under new keys (without their
// remark), their amounts as ValoresCustosParcela gives them, the row with the highest key last.
void CopiaCustosParcela(db::Session& s, double parcela, double titulo, double valor);

// ---- the run

// The payable the instalments copy, as the detail holds it.
struct TituloParcelado {
    double chave = 0;  // SEQUENCIAL_TITULO_PAGAR
    double valor = 0;
    std::string numero;  // NUMERO_TITULO
    std::string origem;
    db::Value empresa, empresaLocal, fornecedor, especie;
    db::Value notaEntrada;  // SEQUENCIAL_NOTA_ENTRADA
};

// What the dialog's controls hold.
struct EntradaParcelas {
    int64_t quantidade = 0;
    // The due dates: 0 one fixed date, 1 the same day of the following months, 2 every
    // "dias" days from the first date.
    int prazo = 2;
    std::optional<double> data;  // the first due date (a day number)
    std::string dataTexto;       // as typed, for the refusal of no date
    std::string dias;            // as typed
    bool previsao = false;       // origin "P": the local company and emission date below
    std::string empresaLocal;    // as typed
    std::optional<double> emissao;
};

struct ParcelaPlanejada {
    double vencimento = 0;  // a day number
    std::string numero;
};

struct PlanoParcelas {
    enum class Fim {
        Planejado,
        Recusado,        // decisao says why; the run stops (db::Abort) once it is shown
        RateioRecusado,  // confereRateio refused (and showed why): decisao has no text
        NumeroRepetido,  // decisao names the number; the run ends once it is shown
    };
    Fim fim = Fim::Planejado;
    Verificacao decisao;
    // The number given last, the refused one included.
    std::string ultimoNumero;
    std::vector<ParcelaPlanejada> parcelas;
    std::string origem;
    bool previsao = false;
    db::Value empresaLocal, emissao;
};

// Every instalment dated, numbered and checked, in the dialog's order: for each, its due date;
// at the first, the compulsory distribution (confereRateio: false when it refused, having shown
// its refusal), the forecast's local company and emission date and VerificaParcelasPermitidas;
// then its number, refused when it exists. A text that is no number, or a missing first date,
// throws db::ConvertError. Nothing is written.
PlanoParcelas PlanejaParcelas(db::Session& s, const TituloParcelado& titulo,
                              const EntradaParcelas& entrada,
                              const std::function<bool()>& confereRateio);

// What the write leaves to its caller, inside its transaction.
struct GanchosGravacaoParcelas {
    // The payable's pending changes, written first (after the numbers are checked again).
    std::function<void()> gravaPendentes;
    // The last instalment of an entry invoice takes what is left of the invoice: its value,
    // before it is written.
    std::function<void(double valor)> valorUltima;
};

struct GravacaoParcelas {
    // Refused (a number another clerk has given a payable since the plan): nothing written.
    Verificacao decisao;
    double ultima = 0;  // the key of the last instalment written
};

// The plan's instalments and their cost rows, with the payable's pending changes, in one
// transaction: a failure of any write leaves the payables as they were (and reaches the
// caller).
GravacaoParcelas GravaParcelas(db::Session& s, const TituloParcelado& titulo,
                               const PlanoParcelas& plano, const GanchosGravacaoParcelas& ganchos);

}  // namespace zempo
