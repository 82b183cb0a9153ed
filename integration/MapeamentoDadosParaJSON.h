#pragma once
// The column-to-JSON field maps of the slaughter traceability: production order with farm, lot,
// schedule and producer; the producer's invoice; carcass classification; carcass weights with
// and without the lot; carcass side and lot; a supplier's range in the slaughter schedule;
// carcass side by lot and sequence. Each is keyed by the dataset column.
#include <memory>

#include "integration/DeDadosParaJSON.h"

namespace zempo {

extern std::unique_ptr<TListaMapeamento> MapeamentoOrdemProducao;
extern std::unique_ptr<TListaMapeamento> MapeamentoNotaFiscalProdutor;
extern std::unique_ptr<TListaMapeamento> MapeamentoClassificacaoCarcaca;
extern std::unique_ptr<TListaMapeamento> MapeamentoPesoCarcaca;
extern std::unique_ptr<TListaMapeamento> MapeamentoPesoCarcacaSemLote;
extern std::unique_ptr<TListaMapeamento> MapeamentoCarcacaLote;
extern std::unique_ptr<TListaMapeamento> MapeamentoEscalaFornecedor;
extern std::unique_ptr<TListaMapeamento> MapeamentoLadoCarcaca;

// The unit's initialisation (fills the eight maps, in order; runs once until the finalisation)
// and finalisation (frees them and lets the initialisation run again).
void InicializaMapeamentoDadosParaJSON();
void FinalizaMapeamentoDadosParaJSON();

}  // namespace zempo
