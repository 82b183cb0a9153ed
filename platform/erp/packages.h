#pragma once
// The packages of the stand-in ERP, one installer per package family.
namespace zempo::db {
class RoutineRegistry;
}

namespace zempo::erp {

// ZEMPO: SET_NLS_PARAMETERS, PERMISSAO_EMPRESA, FORMATA_CNPJ, PKG_ZEMPO, PKG_RPL, PKG_ERRO.
void installPackageZempo(db::RoutineRegistry& r);

// ZEMPO_MAT.PKG_INTEGRACAO_LOG: INSERIR_LOG, the integrations' call log.
void installPackageIntegracao(db::RoutineRegistry& r);

// ZEMPO_FIS.PKG_INCONSISTENCIA_CONTABIL: grava_inconsistencia, zera_inconsistencia (the
// inconsistencies of a failed accounting posting, per session user).
void installPackageInconsistenciaContabil(db::RoutineRegistry& r);

// The cattle-purchase packages of ZEMPO_PEC and the functions of other schemas that the
// purchase-order screens call (order states, forecast state, monitoring status, distances).
void installPackageCompras(db::RoutineRegistry& r);

// The payables functions of ZEMPO_FIN: VALOR_INDICE, DESCRICAO_TITULO and PKG_TITULO_PAGAR's
// VALOR_ATUALIZADO, VALOR_LIQUIDADO and VALOR_ABERTO.
void installPackageTituloPagar(db::RoutineRegistry& r);

// The carcass-weighing packages: ZEMPO_PEC.PKG_ESPECIE_GADO.SOMA_ESPECIE_GADO and
// ZEMPO_PCP.PKG_QUARTEIO (quartering of a weighed carcass and its reversal).
void installPackagePesagem(db::RoutineRegistry& r);

// The weighing-list functions: ZEMPO_PEC.PKG_LOTE_ABATE.CURRAIS and
// ZEMPO_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO.
void installPackageRomaneio(db::RoutineRegistry& r);

// The functions the advances of a purchase order call:
// ZEMPO_PEC.PKG_ADIANTAMENTO_COMPRA_GADO.VALOR_ADIANTAMENTO_ICMS (the ICMS an order's purchase
// advance pays) and ZEMPO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS (an account with children).
void installPackageAdiantamento(db::RoutineRegistry& r);

// The cost rows of payables: ZEMPO_FIN.PROCURA_CONTA_EMPENHO, the entry invoice's
// GERA_CUSTO_TITULO_PAGAR and the apportionment table's INCLUIR_CUSTO_TITULO_PAGAR.
void installPackageCustoTitulo(db::RoutineRegistry& r);

// ZEMPO_PEC.PKG_LOTE_ABATE: closing and reopening a lot's weighing (ENCERRAR_PESAGEM,
// LIBERAR_PESAGEM), its release for invoicing and the undo (LIBERAR_FATURAMENTO,
// DESFAZER_LIBERACAO_FATURAMENTO), the rancher and property texts of a lot or order and its
// rendering heads;
// ZEMPO_PEC.PKG_CARCACA_PESAGEM.ATUALIZA_BONUS_TIPIFICACAO.
void installPackageLoteAbate(db::RoutineRegistry& r);

// ZEMPO_PEC.PKG_LOTE_ABATE's moves within a day's slaughter schedule: ADIANTA_ABATE and
// RETARDA_ABATE.
void installPackageLoteAbateEscala(db::RoutineRegistry& r);

// The header rules of a payable: ZEMPO_MAT.SITUACAO_FORNECEDOR,
// ZEMPO_FIN.PKG_TITULO_PAGAR.LiberacaoVencimentoPagar and
// ZEMPO_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA.
void installPackageTituloPagarRegras(db::RoutineRegistry& r);

// The history tabs of a payable: ZEMPO_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO and
// ZEMPO_FIN.PKG_TITULO_PAGAR.VALOR_PAGO (the occurrences' change of the payable is a trigger,
// triggers.h).
void installPackageTituloPagarHistorico(db::RoutineRegistry& r);

// The price lines of a slaughter lot: ZEMPO_FIN.PKG_INDICE.CIFRA_MOEDA and
// ZEMPO_PEC.PKG_CLASSIFICACAO_PESAGEM.VALOR_DESCONTO_POR_INDICE.
void installPackageLoteAbatePreco(db::RoutineRegistry& r);

// What the settlement statement and the slaughter lists read: PKG_LOTE_ABATE's
// VENCIMENTO_ACERTO and NOTAS_FISCAIS, PKG_REGISTRO_ABATE.GTA_LOTE_ABATE and PKG_PARAMETROS's
// ALIQUTA_FUNRURAL_PECUARISTA and VALOR_FUNDESA_CABECA.
void installPackageAcertoRelatorio(db::RoutineRegistry& r);

// The payment receipts and an advance's compensation: PKG_TITULO_PAGAR's lists of the selected
// payables (CONCATENA_NUMERO_TITULO, CONCATENA_DATA_EMISSAO, CONCATENA_DATA_VENCIMENTO,
// CONCATENA_OBS_TITULO_RECIBO), ZEMPO_FIN.VALOR_LIQUIDO_PAGAR, ZEMPO.FORMATA_RG_INSCRICAO and
// ZEMPO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO.
void installPackageTituloPagarRecibo(db::RoutineRegistry& r);

}  // namespace zempo::erp
