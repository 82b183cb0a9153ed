/*
 * Declares the ICTe interface as constant rows and enters it and its types in the registries. Each
 * operation has a parameter array, a row in kOperacoes for the interface itself, and rows in
 * kMetodos and kParametros for the details of its elements, all joined by the operation's name as
 * text. MontaWSCTe builds the unit from kOperacoes, TiposCTe and the class groups; RegistraWSCTe
 * walks the same types and groups again, so both steps work from one set of tables. The unit has
 * to be built first and has to stay alive while the registries hold its declarations.
 */
#include "contracts/WSCTe.h"

#include "contracts/WSCTe_tabelas.h"
#include "contracts/contract.h"
#include "contracts/namespaces.h"
#include "contracts/registry.h"
#include "contracts/tables.h"

namespace zempo::contracts::ws_cte {

namespace {

// The operations in declaration order, then the registered extras: every operation's return
// element "<operation>Result" (optional, nillable), its registered parameters in parameter
// order (texts, objects and arrays nillable; the enumeration and the stream without flags;
// integers and decimals not at all) and last its return element as a parameter, in the
// namespace of the replies.
constexpr ParamSpec kParams_BuscarAverbacaoCTes[] = {
    {"protocolo", "Protocolos2"},
    {"tipoDocumentoRetorno", "TipoDocumentoRetorno"},
    {"inicio", "integer"},
    {"limite", "integer"},
};
// Row for row the same as the array of BuscarAverbacaoCTes; the two operations differ in their
// return class. Only protocolo and tipoDocumentoRetorno have rows in kParametros, since inicio and
// limite are integers; with the result that makes three.
constexpr ParamSpec kParams_BuscarCTes[] = {
    {"protocolo", "Protocolos2"},
    {"tipoDocumentoRetorno", "TipoDocumentoRetorno"},
    {"inicio", "integer"},
    {"limite", "integer"},
};
// token stands between tipoDocumentoRetorno and inicio, whereas BuscarCTesPorPeriodoTk takes it
// last, so the order cannot be carried from one to the other. Being a string, it has a nillable
// row of its own in kParametros: four rows here against three for BuscarCTes.
constexpr ParamSpec kParams_BuscarCTesTk[] = {
    {"protocolo", "Protocolos2"}, {"tipoDocumentoRetorno", "TipoDocumentoRetorno"},
    {"token", "string"},          {"inicio", "integer"},
    {"limite", "integer"},
};
// The key is a plain integer, not the Protocolos2 object of BuscarCTes, so it has no row in
// kParametros. Of the four parameters only tipoDocumentoRetorno has one, and the result makes two.
constexpr ParamSpec kParams_BuscarCTesPorCarga[] = {
    {"protocoloIntegracaoCarga", "integer"},
    {"tipoDocumentoRetorno", "TipoDocumentoRetorno"},
    {"inicio", "integer"},
    {"limite", "integer"},
};
// Same shape as BuscarCTesPorCarga. Both keys are integers, so only the parameter name tells them
// apart, and swapping the two arrays in kOperacoes would still compile.
constexpr ParamSpec kParams_BuscarCTesPorOcorrencia[] = {
    {"protocoloIntegracaoOcorrencia", "integer"},
    {"tipoDocumentoRetorno", "TipoDocumentoRetorno"},
    {"inicio", "integer"},
    {"limite", "integer"},
};
// Both keys are strings, so leading zeros survive, and each has a nillable row in kParametros.
// With the enumeration and the result that gives four rows for five parameters.
constexpr ParamSpec kParams_BuscarCTesPorBoleto[] = {
    {"nossoNumeroBoleto", "string"},
    {"numeroBanco", "string"},
    {"tipoDocumentoRetorno", "TipoDocumentoRetorno"},
    {"inicio", "integer"},
    {"limite", "integer"},
};
// The dates are strings, so the declaration fixes no format and the caller has to supply the text
// the service expects. The two integers sit in the middle, before codigoTipoOperacao and situacao.
constexpr ParamSpec kParams_BuscarCTesPorPeriodo[] = {
    {"dataInicial", "string"},
    {"dataFinal", "string"},
    {"tipoDocumentoRetorno", "TipoDocumentoRetorno"},
    {"inicio", "integer"},
    {"limite", "integer"},
    {"codigoTipoOperacao", "string"},
    {"situacao", "string"},
};
// The seven parameters of BuscarCTesPorPeriodo in the same order, with token added at the end. The
// arrays are separate, so a change to one of the shared seven does not reach the other operation.
constexpr ParamSpec kParams_BuscarCTesPorPeriodoTk[] = {
    {"dataInicial", "string"},
    {"dataFinal", "string"},
    {"tipoDocumentoRetorno", "TipoDocumentoRetorno"},
    {"inicio", "integer"},
    {"limite", "integer"},
    {"codigoTipoOperacao", "string"},
    {"situacao", "string"},
    {"token", "string"},
};
// codificarUTF8 is declared as a string, not as a boolean, and is therefore nillable like the
// other texts. No key or period is passed.
constexpr ParamSpec kParams_BuscarCTesComplementaresAguardandoIntegracao[] = {
    {"tipoDocumentoRetorno", "TipoDocumentoRetorno"},
    {"codificarUTF8", "string"},
    {"inicio", "integer"},
    {"limite", "integer"},
};
// The lone integer has no row in kParametros, so that table holds just the result for this
// operation. The same goes for the other calls here that take nothing but integers.
constexpr ParamSpec kParams_ConfirmarIntegracaoCTeComplementar[] = {
    {"protocoloCTe", "integer"},
};
// The fields travel in CamposCCe2, with protocoloCTe beside it, whereas EnviarCCe takes one CCe2
// object. Both classes have an array field named CampoCCe, and each needs its own row in kItens,
// because those rows are kept per class.
constexpr ParamSpec kParams_GerarCCe[] = {
    {"camposCCe", "CamposCCe2"},
    {"protocoloCTe", "integer"},
};
constexpr ParamSpec kParams_EnviarCCe[] = {
    {"cce", "CCe2"},
};
constexpr ParamSpec kParams_ConfirmarRecebimentoCancelamentoCTeComplementar[] = {
    {"protocoloCTe", "integer"},
};
// Answers with a single object and not with a page, hence no inicio or limite.
constexpr ParamSpec kParams_BuscarCTePorProtocolo[] = {
    {"protocoloCTe", "integer"},
    {"tipoDocumentoRetorno", "TipoDocumentoRetorno"},
};
// dataPrevisaoPagamento and observacao are flagged nillable in kParametros; protocoloCTe, an
// integer, has no row and so no such mark.
constexpr ParamSpec kParams_InformarPrevisaoPagamentoCTe[] = {
    {"protocoloCTe", "integer"},
    {"dataPrevisaoPagamento", "string"},
    {"observacao", "string"},
};
// Differs from InformarPrevisaoPagamentoCTe only in the name of the date, dataPagamento. Types and
// order are equal, so a mix-up of the two arrays in kOperacoes would show up only in the element
// names.
constexpr ParamSpec kParams_ConfirmarPagamentoCTe[] = {
    {"protocoloCTe", "integer"},
    {"dataPagamento", "string"},
    {"observacao", "string"},
};
// The answer is a page of integers and not of objects: the row of PaginacaoOfint2 in kItens names
// its items "int".
constexpr ParamSpec kParams_BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta[] = {
    {"inicio", "integer"},
    {"limite", "integer"},
};
// inicio and limite come ahead of the dates here, the reverse of BuscarCTesPorPeriodo. The rows in
// kParametros are the two dates and the result.
constexpr ParamSpec kParams_BuscarTitulosPorPeriodo[] = {
    {"inicio", "integer"},
    {"limite", "integer"},
    {"dataInicial", "string"},
    {"dataFinal", "string"},
};
// Shares the return class of BuscarCTePorProtocolo but takes statusCTe, a string, in place of the
// enumeration. Its row in kParametros therefore has an empty namespace and the flag "n", where the
// enumeration has a namespace and no flag.
constexpr ParamSpec kParams_BuscarCTeCanceladoPorProtocolo[] = {
    {"protocoloCTe", "integer"},
    {"statusCTe", "string"},
};
constexpr ParamSpec kParams_ConfirmarConsultaCTeCancelado[] = {
    {"protocoloCTe", "integer"},
};
// The first five parameters of BuscarCTesPorPeriodo, with the same return class;
// codigoTipoOperacao and situacao are not part of this signature.
constexpr ParamSpec kParams_BuscarOutrosDocsPorPeriodo[] = {
    {"dataInicial", "string"},
    {"dataFinal", "string"},
    {"tipoDocumentoRetorno", "TipoDocumentoRetorno"},
    {"inicio", "integer"},
    {"limite", "integer"},
};
// Same parameters as BuscarCTes, but the page holds other items: kItens names them CTeFatura in
// PaginacaoOfCTeFaturapIzbOyUQ2, where the page of BuscarCTes has CTe.
constexpr ParamSpec kParams_BuscarFaturaCTes[] = {
    {"protocolo", "Protocolos2"},
    {"tipoDocumentoRetorno", "TipoDocumentoRetorno"},
    {"inicio", "integer"},
    {"limite", "integer"},
};
// Decimals are left out of kParametros just as integers are. Of the five parameters only
// dataPagamento and observacao have rows, and the result makes three, so neither amount is marked
// nillable.
constexpr ParamSpec kParams_QuitarTituloCTe[] = {
    {"codigoTitulo", "integer"},   {"dataPagamento", "string"},  {"observacao", "string"},
    {"valorAcrescimo", "decimal"}, {"valorDesconto", "decimal"},
};
// Easily confused with BuscarFaturaCTes, which takes a Protocolos2 and answers in pages; this one
// takes an integer and answers with one FaturasCTe object.
constexpr ParamSpec kParams_BuscarFaturasCTePorProtocolo[] = {
    {"protocoloCTe", "integer"},
};
// An electronic invoice's access key has 44 digits, more than a 64-bit integer can hold, so it is
// a string.
constexpr ParamSpec kParams_BuscarNotaFiscal[] = {
    {"chaveNFe", "string"},
};
// Uses the same return class as BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta, so a
// change to that page of integers touches both operations.
constexpr ParamSpec kParams_BuscarCTesFaturadosPendenteDeIntegracao[] = {
    {"inicio", "integer"},
    {"limite", "integer"},
};
constexpr ParamSpec kParams_ConfirmarIntegracaoCTeFaturado[] = {
    {"protocoloCTe", "integer"},
};
// An array of plain strings. Its row in kParametros has "#arrays" in the namespace column, where
// object parameters have a dotted name, and "string" as the name of each item.
constexpr ParamSpec kParams_VerificarSituacaoCTe[] = {
    {"chavesCTe", "ArrayOfstring"},
};
// The stream is the only parameter. Its row in kParametros has "#message" in the namespace column
// and no flags, so unlike an object it is not nillable. RetornoOfstring2 is the result of this
// operation alone.
constexpr ParamSpec kParams_EnviarArquivoXMLCTe[] = {
    {"arquivo", "StreamBody"},
};
// Six parameters but five rows in kParametros, the result included: the integer protocoloCTe and
// the decimal valorCTeSustituicao have none. The spelling "Sustituicao" is the same in both tables
// and, since rows are joined by name, has to stay the same.
constexpr ParamSpec kParams_AnularCTe[] = {
    {"protocoloCTe", "integer"},         {"dataEventoDesacordo", "string"},
    {"valorCTeSustituicao", "decimal"},  {"cnpjTomador", "string"},
    {"observacaoCTeAnulacao", "string"}, {"observacaoCTeSustituicao", "string"},
};
// Not the same operation as IntegrarDadosCTeAnteriores, whose name is one letter shorter and which
// takes a single DadosCTes2. Here the array is itself a parameter, not a field of a class, so its
// item name CTe stands in the parameter's row in kParametros and not in kItens.
constexpr ParamSpec kParams_IntegrarDadosCTesAnteriores[] = {
    {"protocolo", "Protocolos2"},
    {"Ctes", "ArrayOfCTe2"},
};
// Passes tokens where IntegrarDadosCTesAnteriores passes the CTe objects themselves; the items of
// this array are named TokenCte.
constexpr ParamSpec kParams_IntegrarCTesAnteriores[] = {
    {"protocolo", "Protocolos2"},
    {"TokensXMLCtes", "ArrayOfTokenCte"},
};
constexpr ParamSpec kParams_ReemitirCTesRejeitados[] = {
    {"protocoloCarga", "integer"},
};
// The only parameter whose namespace in kParametros ends in "Escrituracao", so its row cannot be
// copied from one of the other object parameters.
constexpr ParamSpec kParams_RetornarIntegracaoPagamento[] = {
    {"retornoIntegracaoPagamento", "RetornoIntegracaoPagamento2"},
};
// Answers with RetornoOfCTe_S2VakUsz2, not with the RetornoOfCTepIzbOyUQ2 of the look-up by
// protocol. The two type names are distinct, so code written for one result does not serve the
// other.
constexpr ParamSpec kParams_BuscarCTePorChave[] = {
    {"chaveCTe", "string"},
};
// Where EnviarCTe has the integer protocoloCarga, this operation has three strings. Each of them
// is nillable, which gives five rows in kParametros with cte and the result.
constexpr ParamSpec kParams_EnviarCTeAnterior[] = {
    {"cte", "CTe3"},
    {"numeroCarga", "string"},
    {"numeroBooking", "string"},
    {"numeroOS", "string"},
};
// Ends in the same three strings as EnviarCTeAnterior; only the leading object differs.
constexpr ParamSpec kParams_EnviarDadosAverbacao[] = {
    {"dadosAverbacao", "DadosAverbacao2"},
    {"numeroCarga", "string"},
    {"numeroBooking", "string"},
    {"numeroOS", "string"},
};
// Returns an array directly and not a page: kItens names the items of the result's Objeto field
// DadosAverbacao.
constexpr ParamSpec kParams_BuscarDadosAverbacao[] = {
    {"chaveCTe", "string"},
};
constexpr ParamSpec kParams_SalvarDadosDoMercante[] = {
    {"dadosDoMercante", "DadosDoMercante2"},
};
// The array is inside the object, as the field ListaCte of DadosCTes2. Its item name therefore
// comes from kItens, and the item column of the parameter's own row stays empty.
constexpr ParamSpec kParams_IntegrarDadosCTeAnteriores[] = {
    {"dadosCtes", "DadosCTes2"},
};
constexpr ParamSpec kParams_RealizarAnulacaoGerencial[] = {
    {"requestAnulacao", "RequestAnulacaoGerencial2"},
};
// Shares the type CTe3 with EnviarCTeAnterior, so a change to that class affects both calls.
constexpr ParamSpec kParams_EnviarCTe[] = {
    {"cte", "CTe3"},
    {"protocoloCarga", "integer"},
};
// The 42 operations of the interface, each tied to its parameter array and return class. Twenty
// answer with RetornoOfboolean2 and eight with RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2. Names and
// classes are text, so the compiler catches a wrong array name but not a misspelt return class,
// suffix included.
constexpr OperationRow kOperacoes[] = {
    {"BuscarAverbacaoCTes", kParams_BuscarAverbacaoCTes,
     "RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2"},
    {"BuscarCTes", kParams_BuscarCTes, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
    {"BuscarCTesTk", kParams_BuscarCTesTk, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
    {"BuscarCTesPorCarga", kParams_BuscarCTesPorCarga, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
    {"BuscarCTesPorOcorrencia", kParams_BuscarCTesPorOcorrencia,
     "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
    {"BuscarCTesPorBoleto", kParams_BuscarCTesPorBoleto,
     "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
    {"BuscarCTesPorPeriodo", kParams_BuscarCTesPorPeriodo,
     "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
    {"BuscarCTesPorPeriodoTk", kParams_BuscarCTesPorPeriodoTk,
     "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
    {"BuscarCTesComplementaresAguardandoIntegracao",
     kParams_BuscarCTesComplementaresAguardandoIntegracao,
     "RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2"},
    {"ConfirmarIntegracaoCTeComplementar", kParams_ConfirmarIntegracaoCTeComplementar,
     "RetornoOfboolean2"},
    {"GerarCCe", kParams_GerarCCe, "RetornoOfboolean2"},
    {"EnviarCCe", kParams_EnviarCCe, "RetornoOfboolean2"},
    {"ConfirmarRecebimentoCancelamentoCTeComplementar",
     kParams_ConfirmarRecebimentoCancelamentoCTeComplementar, "RetornoOfboolean2"},
    {"BuscarCTePorProtocolo", kParams_BuscarCTePorProtocolo, "RetornoOfCTepIzbOyUQ2"},
    {"InformarPrevisaoPagamentoCTe", kParams_InformarPrevisaoPagamentoCTe, "RetornoOfboolean2"},
    {"ConfirmarPagamentoCTe", kParams_ConfirmarPagamentoCTe, "RetornoOfboolean2"},
    {"BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta",
     kParams_BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta,
     "RetornoOfPaginacaoOfint51p1vPsU2"},
    {"BuscarTitulosPorPeriodo", kParams_BuscarTitulosPorPeriodo,
     "RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2"},
    {"BuscarCTeCanceladoPorProtocolo", kParams_BuscarCTeCanceladoPorProtocolo,
     "RetornoOfCTepIzbOyUQ2"},
    {"ConfirmarConsultaCTeCancelado", kParams_ConfirmarConsultaCTeCancelado, "RetornoOfboolean2"},
    {"BuscarOutrosDocsPorPeriodo", kParams_BuscarOutrosDocsPorPeriodo,
     "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
    {"BuscarFaturaCTes", kParams_BuscarFaturaCTes,
     "RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2"},
    {"QuitarTituloCTe", kParams_QuitarTituloCTe, "RetornoOfboolean2"},
    {"BuscarFaturasCTePorProtocolo", kParams_BuscarFaturasCTePorProtocolo,
     "RetornoOfFaturasCTepIzbOyUQ2"},
    {"BuscarNotaFiscal", kParams_BuscarNotaFiscal, "RetornoOfDocumentosCTepIzbOyUQ2"},
    {"BuscarCTesFaturadosPendenteDeIntegracao", kParams_BuscarCTesFaturadosPendenteDeIntegracao,
     "RetornoOfPaginacaoOfint51p1vPsU2"},
    {"ConfirmarIntegracaoCTeFaturado", kParams_ConfirmarIntegracaoCTeFaturado, "RetornoOfboolean2"},
    {"VerificarSituacaoCTe", kParams_VerificarSituacaoCTe, "RetornoOfArrayOfSituacaoCTepIzbOyUQ2"},
    {"EnviarArquivoXMLCTe", kParams_EnviarArquivoXMLCTe, "RetornoOfstring2"},
    {"AnularCTe", kParams_AnularCTe, "RetornoOfboolean2"},
    {"IntegrarDadosCTesAnteriores", kParams_IntegrarDadosCTesAnteriores, "RetornoOfboolean2"},
    {"IntegrarCTesAnteriores", kParams_IntegrarCTesAnteriores, "RetornoOfboolean2"},
    {"ReemitirCTesRejeitados", kParams_ReemitirCTesRejeitados, "RetornoOfboolean2"},
    {"RetornarIntegracaoPagamento", kParams_RetornarIntegracaoPagamento, "RetornoOfboolean2"},
    {"BuscarCTePorChave", kParams_BuscarCTePorChave, "RetornoOfCTe_S2VakUsz2"},
    {"EnviarCTeAnterior", kParams_EnviarCTeAnterior, "RetornoOfboolean2"},
    {"EnviarDadosAverbacao", kParams_EnviarDadosAverbacao, "RetornoOfboolean2"},
    {"BuscarDadosAverbacao", kParams_BuscarDadosAverbacao,
     "RetornoOfArrayOfDadosAverbacao_S2VakUsz2"},
    {"SalvarDadosDoMercante", kParams_SalvarDadosDoMercante, "RetornoOfboolean2"},
    {"IntegrarDadosCTeAnteriores", kParams_IntegrarDadosCTeAnteriores, "RetornoOfboolean2"},
    {"RealizarAnulacaoGerencial", kParams_RealizarAnulacaoGerencial, "RetornoOfboolean2"},
    {"EnviarCTe", kParams_EnviarCTe, "RetornoOfboolean2"},
};
// One row for each of the 42 operations in kOperacoes, in the same order, with the flags "o n"
// throughout. An operation added there needs its row here as well, and its result row in
// kParametros.
constexpr MethodRow kMetodos[] = {
    {"BuscarAverbacaoCTes", "BuscarAverbacaoCTesResult", "o n"},
    {"BuscarCTes", "BuscarCTesResult", "o n"},
    {"BuscarCTesTk", "BuscarCTesTkResult", "o n"},
    {"BuscarCTesPorCarga", "BuscarCTesPorCargaResult", "o n"},
    {"BuscarCTesPorOcorrencia", "BuscarCTesPorOcorrenciaResult", "o n"},
    {"BuscarCTesPorBoleto", "BuscarCTesPorBoletoResult", "o n"},
    {"BuscarCTesPorPeriodo", "BuscarCTesPorPeriodoResult", "o n"},
    {"BuscarCTesPorPeriodoTk", "BuscarCTesPorPeriodoTkResult", "o n"},
    {"BuscarCTesComplementaresAguardandoIntegracao",
     "BuscarCTesComplementaresAguardandoIntegracaoResult", "o n"},
    {"ConfirmarIntegracaoCTeComplementar", "ConfirmarIntegracaoCTeComplementarResult", "o n"},
    {"GerarCCe", "GerarCCeResult", "o n"},
    {"EnviarCCe", "EnviarCCeResult", "o n"},
    {"ConfirmarRecebimentoCancelamentoCTeComplementar",
     "ConfirmarRecebimentoCancelamentoCTeComplementarResult", "o n"},
    {"BuscarCTePorProtocolo", "BuscarCTePorProtocoloResult", "o n"},
    {"InformarPrevisaoPagamentoCTe", "InformarPrevisaoPagamentoCTeResult", "o n"},
    {"ConfirmarPagamentoCTe", "ConfirmarPagamentoCTeResult", "o n"},
    {"BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta",
     "BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsultaResult", "o n"},
    {"BuscarTitulosPorPeriodo", "BuscarTitulosPorPeriodoResult", "o n"},
    {"BuscarCTeCanceladoPorProtocolo", "BuscarCTeCanceladoPorProtocoloResult", "o n"},
    {"ConfirmarConsultaCTeCancelado", "ConfirmarConsultaCTeCanceladoResult", "o n"},
    {"BuscarOutrosDocsPorPeriodo", "BuscarOutrosDocsPorPeriodoResult", "o n"},
    {"BuscarFaturaCTes", "BuscarFaturaCTesResult", "o n"},
    {"QuitarTituloCTe", "QuitarTituloCTeResult", "o n"},
    {"BuscarFaturasCTePorProtocolo", "BuscarFaturasCTePorProtocoloResult", "o n"},
    {"BuscarNotaFiscal", "BuscarNotaFiscalResult", "o n"},
    {"BuscarCTesFaturadosPendenteDeIntegracao", "BuscarCTesFaturadosPendenteDeIntegracaoResult",
     "o n"},
    {"ConfirmarIntegracaoCTeFaturado", "ConfirmarIntegracaoCTeFaturadoResult", "o n"},
    {"VerificarSituacaoCTe", "VerificarSituacaoCTeResult", "o n"},
    {"EnviarArquivoXMLCTe", "EnviarArquivoXMLCTeResult", "o n"},
    {"AnularCTe", "AnularCTeResult", "o n"},
    {"IntegrarDadosCTesAnteriores", "IntegrarDadosCTesAnterioresResult", "o n"},
    {"IntegrarCTesAnteriores", "IntegrarCTesAnterioresResult", "o n"},
    {"ReemitirCTesRejeitados", "ReemitirCTesRejeitadosResult", "o n"},
    {"RetornarIntegracaoPagamento", "RetornarIntegracaoPagamentoResult", "o n"},
    {"BuscarCTePorChave", "BuscarCTePorChaveResult", "o n"},
    {"EnviarCTeAnterior", "EnviarCTeAnteriorResult", "o n"},
    {"EnviarDadosAverbacao", "EnviarDadosAverbacaoResult", "o n"},
    {"BuscarDadosAverbacao", "BuscarDadosAverbacaoResult", "o n"},
    {"SalvarDadosDoMercante", "SalvarDadosDoMercanteResult", "o n"},
    {"IntegrarDadosCTeAnteriores", "IntegrarDadosCTeAnterioresResult", "o n"},
    {"RealizarAnulacaoGerencial", "RealizarAnulacaoGerencialResult", "o n"},
    {"EnviarCTe", "EnviarCTeResult", "o n"},
};
// The columns are operation, parameter, namespace, item name and flags. Plain strings leave the
// namespace empty; the item name is filled for the three array parameters alone, chavesCTe, Ctes
// and TokensXMLCtes. Example: BuscarCTesPorPeriodo has seven parameters, of which the integers
// inicio and limite drop out; the other five and the result give six rows. A parameter that
// changes from integer to string needs a new row here.
constexpr ParamRow kParametros[] = {
    {"BuscarAverbacaoCTes", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"BuscarAverbacaoCTes", "tipoDocumentoRetorno",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", ""},
    {"BuscarAverbacaoCTes", "BuscarAverbacaoCTesResult", "SGT.WebService", "", "n"},
    {"BuscarCTes", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"BuscarCTes", "tipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     ""},
    {"BuscarCTes", "BuscarCTesResult", "SGT.WebService", "", "n"},
    {"BuscarCTesTk", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"BuscarCTesTk", "tipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     ""},
    {"BuscarCTesTk", "token", "", "", "n"},
    {"BuscarCTesTk", "BuscarCTesTkResult", "SGT.WebService", "", "n"},
    {"BuscarCTesPorCarga", "tipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "", ""},
    {"BuscarCTesPorCarga", "BuscarCTesPorCargaResult", "SGT.WebService", "", "n"},
    {"BuscarCTesPorOcorrencia", "tipoDocumentoRetorno",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", ""},
    {"BuscarCTesPorOcorrencia", "BuscarCTesPorOcorrenciaResult", "SGT.WebService", "", "n"},
    {"BuscarCTesPorBoleto", "nossoNumeroBoleto", "", "", "n"},
    {"BuscarCTesPorBoleto", "numeroBanco", "", "", "n"},
    {"BuscarCTesPorBoleto", "tipoDocumentoRetorno",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", ""},
    {"BuscarCTesPorBoleto", "BuscarCTesPorBoletoResult", "SGT.WebService", "", "n"},
    {"BuscarCTesPorPeriodo", "dataInicial", "", "", "n"},
    {"BuscarCTesPorPeriodo", "dataFinal", "", "", "n"},
    {"BuscarCTesPorPeriodo", "tipoDocumentoRetorno",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", ""},
    {"BuscarCTesPorPeriodo", "codigoTipoOperacao", "", "", "n"},
    {"BuscarCTesPorPeriodo", "situacao", "", "", "n"},
    {"BuscarCTesPorPeriodo", "BuscarCTesPorPeriodoResult", "SGT.WebService", "", "n"},
    {"BuscarCTesPorPeriodoTk", "dataInicial", "", "", "n"},
    {"BuscarCTesPorPeriodoTk", "dataFinal", "", "", "n"},
    {"BuscarCTesPorPeriodoTk", "tipoDocumentoRetorno",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", ""},
    {"BuscarCTesPorPeriodoTk", "codigoTipoOperacao", "", "", "n"},
    {"BuscarCTesPorPeriodoTk", "situacao", "", "", "n"},
    {"BuscarCTesPorPeriodoTk", "token", "", "", "n"},
    {"BuscarCTesPorPeriodoTk", "BuscarCTesPorPeriodoTkResult", "SGT.WebService", "", "n"},
    {"BuscarCTesComplementaresAguardandoIntegracao", "tipoDocumentoRetorno",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", ""},
    {"BuscarCTesComplementaresAguardandoIntegracao", "codificarUTF8", "", "", "n"},
    {"BuscarCTesComplementaresAguardandoIntegracao",
     "BuscarCTesComplementaresAguardandoIntegracaoResult", "SGT.WebService", "", "n"},
    {"ConfirmarIntegracaoCTeComplementar", "ConfirmarIntegracaoCTeComplementarResult",
     "SGT.WebService", "", "n"},
    {"GerarCCe", "camposCCe", "Dominio.ObjetosDeValor.WebService.CTe", "", "n"},
    {"GerarCCe", "GerarCCeResult", "SGT.WebService", "", "n"},
    {"EnviarCCe", "cce", "Dominio.ObjetosDeValor.WebService.CTe", "", "n"},
    {"EnviarCCe", "EnviarCCeResult", "SGT.WebService", "", "n"},
    {"ConfirmarRecebimentoCancelamentoCTeComplementar",
     "ConfirmarRecebimentoCancelamentoCTeComplementarResult", "SGT.WebService", "", "n"},
    {"BuscarCTePorProtocolo", "tipoDocumentoRetorno",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", ""},
    {"BuscarCTePorProtocolo", "BuscarCTePorProtocoloResult", "SGT.WebService", "", "n"},
    {"InformarPrevisaoPagamentoCTe", "dataPrevisaoPagamento", "", "", "n"},
    {"InformarPrevisaoPagamentoCTe", "observacao", "", "", "n"},
    {"InformarPrevisaoPagamentoCTe", "InformarPrevisaoPagamentoCTeResult", "SGT.WebService", "",
     "n"},
    {"ConfirmarPagamentoCTe", "dataPagamento", "", "", "n"},
    {"ConfirmarPagamentoCTe", "observacao", "", "", "n"},
    {"ConfirmarPagamentoCTe", "ConfirmarPagamentoCTeResult", "SGT.WebService", "", "n"},
    {"BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta",
     "BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsultaResult", "SGT.WebService", "", "n"},
    {"BuscarTitulosPorPeriodo", "dataInicial", "", "", "n"},
    {"BuscarTitulosPorPeriodo", "dataFinal", "", "", "n"},
    {"BuscarTitulosPorPeriodo", "BuscarTitulosPorPeriodoResult", "SGT.WebService", "", "n"},
    {"BuscarCTeCanceladoPorProtocolo", "statusCTe", "", "", "n"},
    {"BuscarCTeCanceladoPorProtocolo", "BuscarCTeCanceladoPorProtocoloResult", "SGT.WebService", "",
     "n"},
    {"ConfirmarConsultaCTeCancelado", "ConfirmarConsultaCTeCanceladoResult", "SGT.WebService", "",
     "n"},
    {"BuscarOutrosDocsPorPeriodo", "dataInicial", "", "", "n"},
    {"BuscarOutrosDocsPorPeriodo", "dataFinal", "", "", "n"},
    {"BuscarOutrosDocsPorPeriodo", "tipoDocumentoRetorno",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", ""},
    {"BuscarOutrosDocsPorPeriodo", "BuscarOutrosDocsPorPeriodoResult", "SGT.WebService", "", "n"},
    {"BuscarFaturaCTes", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"BuscarFaturaCTes", "tipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "", ""},
    {"BuscarFaturaCTes", "BuscarFaturaCTesResult", "SGT.WebService", "", "n"},
    {"QuitarTituloCTe", "dataPagamento", "", "", "n"},
    {"QuitarTituloCTe", "observacao", "", "", "n"},
    {"QuitarTituloCTe", "QuitarTituloCTeResult", "SGT.WebService", "", "n"},
    {"BuscarFaturasCTePorProtocolo", "BuscarFaturasCTePorProtocoloResult", "SGT.WebService", "",
     "n"},
    {"BuscarNotaFiscal", "chaveNFe", "", "", "n"},
    {"BuscarNotaFiscal", "BuscarNotaFiscalResult", "SGT.WebService", "", "n"},
    {"BuscarCTesFaturadosPendenteDeIntegracao", "BuscarCTesFaturadosPendenteDeIntegracaoResult",
     "SGT.WebService", "", "n"},
    {"ConfirmarIntegracaoCTeFaturado", "ConfirmarIntegracaoCTeFaturadoResult", "SGT.WebService", "",
     "n"},
    {"VerificarSituacaoCTe", "chavesCTe", "#arrays", "string", "n"},
    {"VerificarSituacaoCTe", "VerificarSituacaoCTeResult", "SGT.WebService", "", "n"},
    {"EnviarArquivoXMLCTe", "arquivo", "#message", "", ""},
    {"EnviarArquivoXMLCTe", "EnviarArquivoXMLCTeResult", "SGT.WebService", "", "n"},
    {"AnularCTe", "dataEventoDesacordo", "", "", "n"},
    {"AnularCTe", "cnpjTomador", "", "", "n"},
    {"AnularCTe", "observacaoCTeAnulacao", "", "", "n"},
    {"AnularCTe", "observacaoCTeSustituicao", "", "", "n"},
    {"AnularCTe", "AnularCTeResult", "SGT.WebService", "", "n"},
    {"IntegrarDadosCTesAnteriores", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "",
     "n"},
    {"IntegrarDadosCTesAnteriores", "Ctes", "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe", "n"},
    {"IntegrarDadosCTesAnteriores", "IntegrarDadosCTesAnterioresResult", "SGT.WebService", "", "n"},
    {"IntegrarCTesAnteriores", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"IntegrarCTesAnteriores", "TokensXMLCtes", "Dominio.ObjetosDeValor.Embarcador.CTe", "TokenCte",
     "n"},
    {"IntegrarCTesAnteriores", "IntegrarCTesAnterioresResult", "SGT.WebService", "", "n"},
    {"ReemitirCTesRejeitados", "ReemitirCTesRejeitadosResult", "SGT.WebService", "", "n"},
    {"RetornarIntegracaoPagamento", "retornoIntegracaoPagamento",
     "Dominio.ObjetosDeValor.Embarcador.Escrituracao", "", "n"},
    {"RetornarIntegracaoPagamento", "RetornarIntegracaoPagamentoResult", "SGT.WebService", "", "n"},
    {"BuscarCTePorChave", "chaveCTe", "", "", "n"},
    {"BuscarCTePorChave", "BuscarCTePorChaveResult", "SGT.WebService", "", "n"},
    {"EnviarCTeAnterior", "cte", "Dominio.ObjetosDeValor.Embarcador.CTe", "", "n"},
    {"EnviarCTeAnterior", "numeroCarga", "", "", "n"},
    {"EnviarCTeAnterior", "numeroBooking", "", "", "n"},
    {"EnviarCTeAnterior", "numeroOS", "", "", "n"},
    {"EnviarCTeAnterior", "EnviarCTeAnteriorResult", "SGT.WebService", "", "n"},
    {"EnviarDadosAverbacao", "dadosAverbacao", "Dominio.ObjetosDeValor.Embarcador.CTe", "", "n"},
    {"EnviarDadosAverbacao", "numeroCarga", "", "", "n"},
    {"EnviarDadosAverbacao", "numeroBooking", "", "", "n"},
    {"EnviarDadosAverbacao", "numeroOS", "", "", "n"},
    {"EnviarDadosAverbacao", "EnviarDadosAverbacaoResult", "SGT.WebService", "", "n"},
    {"BuscarDadosAverbacao", "chaveCTe", "", "", "n"},
    {"BuscarDadosAverbacao", "BuscarDadosAverbacaoResult", "SGT.WebService", "", "n"},
    {"SalvarDadosDoMercante", "dadosDoMercante", "Dominio.ObjetosDeValor.WebService.CTe", "", "n"},
    {"SalvarDadosDoMercante", "SalvarDadosDoMercanteResult", "SGT.WebService", "", "n"},
    {"IntegrarDadosCTeAnteriores", "dadosCtes", "Dominio.ObjetosDeValor.WebService.CTe", "", "n"},
    {"IntegrarDadosCTeAnteriores", "IntegrarDadosCTeAnterioresResult", "SGT.WebService", "", "n"},
    {"RealizarAnulacaoGerencial", "requestAnulacao", "Dominio.ObjetosDeValor.WebService.CTe", "",
     "n"},
    {"RealizarAnulacaoGerencial", "RealizarAnulacaoGerencialResult", "SGT.WebService", "", "n"},
    {"EnviarCTe", "cte", "Dominio.ObjetosDeValor.Embarcador.CTe", "", "n"},
    {"EnviarCTe", "EnviarCTeResult", "SGT.WebService", "", "n"},
};
// The item names of the array fields, class by class.
constexpr ItemNameRow kItens[] = {
    {"CamposCCe2", "CampoCCe", "CampoCCe"},
    {"TipoOperacao2", "CNPJsDaOperacao", "string"},
    {"TipoOperacao2", "CNPJsDestinatariosNaoAutorizados", "string"},
    {"ModeloVeicular2", "DivisaoCapacidade", "DivisaoCapacidadeModeloVeicular"},
    {"PaginacaoOfCTepIzbOyUQ2", "Itens", "CTe"},
    {"PaginacaoOfCTeComplementarpIzbOyUQ2", "Itens", "CTeComplementar"},
    {"PaginacaoOfCTeAverbacaopIzbOyUQ2", "Itens", "CTeAverbacao"},
    {"FaturasCTe2", "Faturas", "Faturas"},
    {"PaginacaoOfCTeFaturapIzbOyUQ2", "Itens", "CTeFatura"},
    {"PaginacaoOfTitulopIzbOyUQ2", "Itens", "Titulo"},
    {"PaginacaoOfint2", "Itens", "int"},
    {"RetornoOfArrayOfSituacaoCTepIzbOyUQ2", "Objeto", "SituacaoCTe"},
    {"CCe2", "CampoCCe", "CampoCCe"},
    {"CTeAnterior2", "Notas", "CTeAnteriorNota"},
    {"Viagem2", "Schedules", "Schedule"},
    {"Motorista4", "ListaContatos", "MotoristaContato"},
    {"Motorista4", "ListaDadosBancarios", "DadosBancarios"},
    {"DadosCTes2", "ListaCte", "CTe"},
    {"Ocorrencia2", "Pedidos", "Pedido"},
    {"RetornoOfArrayOfDadosAverbacao_S2VakUsz2", "Objeto", "DadosAverbacao"},
    {"ModalAereo2", "Manuseios", "ModalAereoManuseio"},
    {"CTe3", "Containers", "ModalAquaviarioContainer"},
    {"CTe3", "DocumentosAnteriores", "DocumentoAnterior"},
    {"CTe3", "DocumentosAnterioresDePapel", "DocumentoAnteriorPapel"},
    {"CTe3", "NFEs", "NFe"},
    {"CTe3", "NotasFiscais", "NotaFiscal"},
    {"CTe3", "ObservacoesContribuinte", "Observacao"},
    {"CTe3", "ObservacoesFisco", "Observacao"},
    {"CTe3", "OutrosDocumentos", "OutroDocumento"},
    {"CTe3", "ProdutosPerigosos", "ProdutoPerigoso"},
    {"CTe3", "QuantidadesCarga", "QuantidadeCarga"},
    {"CTe3", "Seguros", "Seguro"},
    {"ModalAquaviarioContainer2", "Documentos", "ModalAquaviarioContainerDocumento"},
    {"ModalMultimodal2", "Containers", "ModalMultimodalContainer"},
    {"ModalMultimodalContainer2", "Documentos", "ModalMultimodalContainerDocumento"},
    {"ModalFerroviario2", "Ferrovias", "ModalFerroviarioFerrovia"},
    {"ModalAquaviario2", "Balsas", "ModalAquaviarioBalsa"},
    {"CTe4", "Containeres", "Container"},
    {"CTe4", "ContasContabeis", "ContaContabil"},
    {"CTe4", "Documentos", "DocumentosCTe"},
    {"CTe4", "DocumentosAnterior", "CTeAnterior"},
    {"CTe4", "Motoristas", "Motorista"},
    {"CTe4", "ObservacoesContribuinte", "Observacao"},
    {"CTe4", "ProtocolosDePedidos", "int"},
    {"GrupoPessoa2", "ModelosVeiculares", "ModeloVeicular"},
    {"GrupoPessoa2", "TiposOperacaoes", "TipoOperacao"},
    {"ModalRodoviario2", "Motoristas", "Motorista"},
    {"ModalRodoviario2", "Veiculos", "Veiculo"},
    {"FreteValor2", "ComponentesAdicionais", "ComponenteAdicional"},
    {"Veiculo2", "Anexos", "Anexo"},
    {"Veiculo2", "Equipamentos", "Equipamento"},
    {"Veiculo2", "Motoristas", "Motorista"},
    {"Veiculo2", "Reboques", "Veiculo"},
};

// Each row pairs a label with a function that yields the classes of that group, called when the
// unit is built and again when it is registered. Both loops follow this order, and a class group
// left out of the table would be neither declared nor registered.
constexpr GrupoClasses kGrupos[] = {
    {"Cadastros", ClassesCadastros},
    {"Documento", ClassesDocumento},
    {"Retorno", ClassesRetorno},
};

}  // namespace

// Hands out a view of the constant table, not a copy; it stays valid for as long as the module is
// loaded.
std::span<const GrupoClasses> GruposClassesCTe() {
    return kGrupos;
}

// Makes a new unit on each call and gives it to the caller. The order is the interface, the types,
// the classes group by group, and finish last, once all the rows are in.
std::unique_ptr<ContractUnit> MontaWSCTe() {
    auto u = std::make_unique<ContractUnit>("WSCTe");
    // RegistraWSCTe looks the interface up as "ICTe" and also uses that name in the SOAPAction, so
    // a new name has to be set in all three places.
    u->addInterfaceRows("ICTe", "{3F6A9D21-5C7E-4B08-A1D4-92E6B0C7F358}", kOperacoes);
    // The empty braces stand for the classes: this call declares only what TiposCTe lists, and the
    // loop below does the reverse, with classes and no types.
    declareTypes(*u, TiposCTe(), {});
    for (const GrupoClasses& g : kGrupos) declareTypes(*u, {}, g.classes());
    u->finish();
    return u;
}

// One pass over the tables: the interface and its extras, then the arrays and enumerations,
// then each class with its alias and the item names of its array fields.
void RegistraWSCTe(const ContractUnit& u, InvokableRegistry& interfaces,
                   RemotableTypeRegistry& tipos, const LeituraConfiguracao&) {
    // The same namespace serves the interface, its SOAPAction and the extras, and goes to the type
    // registration too; no setting is read for it.
    const std::string ns = serviceDefaultNamespace();
    const InterfaceDef& cte = u.interfaceDef("ICTe");
    interfaces.RegisterInterface(cte, ns, "utf-8", "", "");
    // A WCF action carries the contract's name between the namespace and the operation, which is
    // why this pattern needs "ICTe" as well as the namespace.
    interfaces.RegisterDefaultSOAPAction(cte, wcfSoapActionPattern(ns, "ICTe"));
    interfaces.RegisterInvokeOptions(cte, InvokeOption::Document);
    // Runs once the interface itself is registered, and adds the details of return elements and
    // parameters from kMetodos and kParametros.
    registerExtras(cte, interfaces, kMetodos, kParametros, ns);
    registerTypes(u, tipos, TiposCTe(), {}, kItens, ns);
    // The whole of kItens goes along with each group, so its rows need not be split or sorted by
    // group; what ties a row to its class is the class name in the first column.
    for (const GrupoClasses& g : kGrupos) registerTypes(u, tipos, {}, g.classes(), kItens, ns);
}

}  // namespace zempo::contracts::ws_cte
