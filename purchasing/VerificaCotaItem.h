#pragma once
// The price checks of a cattle item: against the day's purchase quota of the company (raised by
// the quota releases of the order) or against the order's origination price table. Plain
// routines over the session and the values of the order and the item, so that the item's post
// and the invoicing release of a lot run the same statements.
#include <QString>
#include <optional>

#include "platform/db/value.h"

namespace zempo::db {
class Session;
}

namespace zempo {

// The price status of an item (SITUACAO).
namespace SituacaoPrecoItem {
inline constexpr const char* Ok = "O";
inline constexpr const char* Liberado = "L";
inline constexpr const char* AgLiberacao = "A";
inline constexpr const char* PrecoOk = "PO";
inline constexpr const char* DentroMargem = "DM";
inline constexpr const char* AcimaMargem = "AM";
}  // namespace SituacaoPrecoItem

// The text the grid shows for a status; "" for an unknown one.
QString DescricaoSituacaoPrecoItem(const QString& situacao);

// Whether a price is above a limit; a price equal to its limit is not.
bool AcimaDoLimiteCota(double valor, double limite);
// A limit as the refusals show it ("###,###0.00").
QString FormataLimiteCota(double valor);

// What the quota check needs of the order and the item.
struct DadosCotaItem {
    db::Value empresa;
    db::Value ordem;
    db::Value dataCota;  // "Data" or "Data Abate" of the order, as the parameters choose
    db::Value uf;
    db::Value especie;
    QString formaPagamento;  // "VI" cash, "PR" term
    double valorUnitario = 0;
    // The price line whose own release counts (the invoicing release); Null for the item.
    db::Value idLoteAbatePreco;
};

// The quota and the limits read for an item.
struct LimitesCota {
    bool existeCota = false;
    double precoVista = 0, precoPrazo = 0;    // the quota's prices (0 without a quota)
    double limiteVista = 0, limitePrazo = 0;  // raised by the first release
    // The value of the first release row (the line's own price release before the quota
    // releases of the form); none without a release.
    std::optional<double> primeiraLiberacao;
};
LimitesCota LeLimitesCota(db::Session& s, const DadosCotaItem& item);

// The outcome of a check: the status to store, or the refusal to show.
struct ResultadoPreco {
    QString situacao;
    std::optional<QString> recusa;
};

// The quota check. Method "G" refuses a price above its limit (and a day without quota);
// any other method marks it "A" for the release to refuse. Prices equal to a limit pass.
ResultadoPreco VerificaCotaItem(db::Session& s, const DadosCotaItem& item, const QString& metodo);

// The price-table check of an item of species especie (its code and name for the refusal) on
// the order's table idPrecoOriginacao.
ResultadoPreco VerificaPrecoOriginacaoItem(db::Session& s, const db::Value& idPrecoOriginacao,
                                           const db::Value& especie,
                                           const QString& descricaoEspecie, double valorUnitario);

}  // namespace zempo
