/*
 * Describes a trip and scheduling web service as constant tables and turns them into a contract in
 * two steps. MontaWSIntegracaoRavex builds a unit from the operation, type and class rows;
 * RegistraWSIntegracaoRavex later enters that unit in the two registries, under a namespace
 * derived from the configured host. Rows refer to parameters and fields by array and to types by
 * name, so a type name must be spelled the same wherever it occurs. The unit must be built first,
 * and both steps have to use the same interface names and the same type and class tables.
 */
#include "contracts/WSIntegracaoRavex.h"

#include "contracts/contract.h"
#include "contracts/namespaces.h"
#include "contracts/registry.h"
#include "contracts/tables.h"

namespace zempo::contracts::ws_integracao_ravex {

namespace {

// The declarations as rows, in declaration order.
constexpr ParamSpec kSoap_sgrImportarProgramacao[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"CNPJUnidade", "string"},
    {"IdUnidade", "integer"},
    {"programacao", "programacao"},
};
// The same five parameters as sgrImportarProgramacao, and kSoapOperacoes gives both the same
// result class. Only the operation name tells the two calls apart.
constexpr ParamSpec kSoap_sgrAdicionarProgramacao[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"CNPJUnidade", "string"},
    {"IdUnidade", "integer"},
    {"programacao", "programacao"},
};
// A cancellation names the schedule by the string cdProgramacao and does not send a programacao
// record, unlike the add and edit calls. The reason travels twice, as a code and as free text.
constexpr ParamSpec kSoap_sgrCancelaProgramacao[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"CNPJUnidade", "string"},
    {"IdUnidade", "integer"},
    {"cdProgramacao", "string"},
    {"cdMotivoCancelaProg", "string"},
    {"dsDetalhamentoCancela", "string"},
    {"dsEmail", "string"},
};
// There is no separate key parameter: the only schedule number sent is nrProgramacao inside the
// programacao record. That field is flagged "o", so the declaration does not force a caller to
// fill it.
constexpr ParamSpec kSoap_sgrEditarProgramacao[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"CNPJUnidade", "string"},
    {"IdUnidade", "integer"},
    {"programacao", "programacao"},
};
// Three parameters share a line; their order runs left to right, then down. The period is a pair
// of dateTime values here, while the HTTP form of the same operation takes both as strings.
constexpr ParamSpec kSoap_sgrRetornaReservasCliente[] = {
    {"Login", "string"},      {"Senha", "string"},       {"CNPJUnidade", "string"},
    {"IdUnidade", "integer"}, {"dtInicial", "dateTime"}, {"dtFinal", "dateTime"},
};
// Login and Senha open the parameter list of each operation in both bindings. No token is returned
// for later calls to pass on, so a successful Autenticar does not spare the following calls their
// credentials.
constexpr ParamSpec kSoap_Autenticar[] = {
    {"Login", "string"},
    {"Senha", "string"},
};
// One parameter carries a whole tree: Viagem holds Entregas, each Entrega holds NotasFiscais, and
// each NotaFiscal holds Itens. A trip is therefore sent complete in one call.
constexpr ParamSpec kSoap_ImportarViagem[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"Viagem", "Viagem"},
};
// The first column is the parameter name and the second its type. Vendedor, Gerente, Supervisor
// and Promotor are all of type Pessoa, so the role is expressed by the operation and the parameter
// name and is not part of the data.
constexpr ParamSpec kSoap_ImportarVendedor[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"Vendedor", "Pessoa"},
};
constexpr ParamSpec kSoap_ImportarGerente[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"Gerente", "Pessoa"},
};
constexpr ParamSpec kSoap_ImportarSupervisor[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"Supervisor", "Pessoa"},
};
constexpr ParamSpec kSoap_ImportarPromotor[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"Promotor", "Pessoa"},
};
// A driver has a class of his own and is not sent as Pessoa, because Motorista holds licence,
// employment and address fields that Pessoa lacks.
constexpr ParamSpec kSoap_ImportarMotorista[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"Motorista", "Motorista"},
};
// Takes two strings besides the credentials. This is the one operation whose result name is empty
// in both operation tables, so a caller gets no Retorno2 to inspect.
constexpr ParamSpec kSoap_GravarLog[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"Texto", "string"},
    {"Arquivo", "string"},
};
constexpr ParamSpec kSoap_ImportarCliente[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"Cliente", "Cliente"},
};
constexpr ParamSpec kSoap_ImportarTransportadora[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"Transportadora", "Transportadora"},
};
constexpr ParamSpec kSoap_ImportarProduto[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"Produto", "Produto"},
};
// The two switches are spelled differently, viagemFechadas and viagensCanceladas. XML names must
// match exactly, so the spelling has to stay as it is. The window is a number of hours, not a pair
// of dates as in sgrRetornaReservasCliente.
constexpr ParamSpec kSoap_RetornarViagemDevolucao[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"CNPJEmissor", "string"},
    {"viagemFechadas", "boolean"},
    {"viagensCanceladas", "boolean"},
    {"periodoHoras", "integer"},
};
// The trip can be named by the integer IdViagem and by the string Identificador, both of them
// parameters of the same call. CancelarViagemPlanejada takes the same list without Cnpj.
constexpr ParamSpec kSoap_CancelarViagem[] = {
    {"Login", "string"},         {"Senha", "string"}, {"IdViagem", "integer"},
    {"Identificador", "string"}, {"Cnpj", "string"},  {"Anomalia", "string"},
};
// All parameters are simple values, yet this operation appears only in the SOAP table. Its period
// uses dateTime for both ends.
constexpr ParamSpec kSoap_ConsultaIndicadores[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"IdUnidade", "integer"},
    {"TipoRetorno", "string"},
    {"CNPJTransportadora", "string"},
    {"InicioPeriodo", "dateTime"},
    {"FimPeriodo", "dateTime"},
};
constexpr ParamSpec kSoap_ImportarRoteiroViagem[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"Roteiro", "RoteiroViagem"},
};
// The same parameters as RetornarViagemDevolucao; what differs is the result, a list of Anomalia
// instead of RetornoDevolucao.
constexpr ParamSpec kSoap_RetornarAnomalias[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"CNPJEmissor", "string"},
    {"viagemFechadas", "boolean"},
    {"viagensCanceladas", "boolean"},
    {"periodoHoras", "integer"},
};
// Shorter than the two similar queries: viagensCanceladas is not among the parameters, so
// cancelled trips cannot be asked for here.
constexpr ParamSpec kSoap_RetornarNFsEntregues[] = {
    {"Login", "string"},           {"Senha", "string"},         {"CNPJEmissor", "string"},
    {"viagemFechadas", "boolean"}, {"periodoHoras", "integer"},
};
constexpr ParamSpec kSoap_RetornarStatusVeiculo[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"Placa", "string"},
};
// Identical in parameters and result to RetornarStatusVeiculo. An answer alone does not show which
// of the two questions was asked.
constexpr ParamSpec kSoap_ConsultarPlacaDisponivel[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"Placa", "string"},
};
// Sends the same Viagem class as ImportarViagem, so a field added to kViagem changes the request
// of both operations.
constexpr ParamSpec kSoap_ImportarViagemFaturada[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"Viagem", "Viagem"},
};
constexpr ParamSpec kSoap_ImportarViagemPlanejada[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"ViagemPlanejada", "ViagemPlanejada"},
};
// IdViagem is an integer here and a string in the HTTP table below. A change to the parameters has
// to be made in both lists.
constexpr ParamSpec kSoap_CancelarViagemPlanejada[] = {
    {"Login", "string"},         {"Senha", "string"},    {"IdViagem", "integer"},
    {"Identificador", "string"}, {"Anomalia", "string"},
};
// Binds each SOAP operation to its parameter array and result type. Most answers are Retorno2.
// Where the HTTP table has a result of the same kind, the SOAP row uses the name ending in 2, for
// example StatusVeiculo2 against StatusVeiculo. An empty result name, as for GravarLog, stands for
// a call that returns nothing.
constexpr OperationRow kSoapOperacoes[] = {
    {"sgrImportarProgramacao", kSoap_sgrImportarProgramacao, "sgrAdicionarProgramacaoResult"},
    {"sgrAdicionarProgramacao", kSoap_sgrAdicionarProgramacao, "sgrAdicionarProgramacaoResult"},
    {"sgrCancelaProgramacao", kSoap_sgrCancelaProgramacao, "sgrCancelaProgramacaoResult2"},
    {"sgrEditarProgramacao", kSoap_sgrEditarProgramacao, "sgrEditarProgramacaoResult"},
    {"sgrRetornaReservasCliente", kSoap_sgrRetornaReservasCliente,
     "sgrRetornaReservasClienteResult2"},
    {"Autenticar", kSoap_Autenticar, "Retorno2"},
    {"ImportarViagem", kSoap_ImportarViagem, "Retorno2"},
    {"ImportarVendedor", kSoap_ImportarVendedor, "Retorno2"},
    {"ImportarGerente", kSoap_ImportarGerente, "Retorno2"},
    {"ImportarSupervisor", kSoap_ImportarSupervisor, "Retorno2"},
    {"ImportarPromotor", kSoap_ImportarPromotor, "Retorno2"},
    {"ImportarMotorista", kSoap_ImportarMotorista, "Retorno2"},
    {"GravarLog", kSoap_GravarLog, ""},
    {"ImportarCliente", kSoap_ImportarCliente, "Retorno2"},
    {"ImportarTransportadora", kSoap_ImportarTransportadora, "Retorno2"},
    {"ImportarProduto", kSoap_ImportarProduto, "Retorno2"},
    {"RetornarViagemDevolucao", kSoap_RetornarViagemDevolucao, "ArrayOfRetornoDevolucao2"},
    {"CancelarViagem", kSoap_CancelarViagem, "Retorno2"},
    {"ConsultaIndicadores", kSoap_ConsultaIndicadores, "ArrayOfIndicadores"},
    {"ImportarRoteiroViagem", kSoap_ImportarRoteiroViagem, "Retorno2"},
    {"RetornarAnomalias", kSoap_RetornarAnomalias, "ArrayOfAnomalia2"},
    {"RetornarNFsEntregues", kSoap_RetornarNFsEntregues, "ArrayOfNotaEntregue2"},
    {"RetornarStatusVeiculo", kSoap_RetornarStatusVeiculo, "StatusVeiculo2"},
    {"ConsultarPlacaDisponivel", kSoap_ConsultarPlacaDisponivel, "StatusVeiculo2"},
    {"ImportarViagemFaturada", kSoap_ImportarViagemFaturada, "Retorno2"},
    {"ImportarViagemPlanejada", kSoap_ImportarViagemPlanejada, "Retorno2"},
    {"CancelarViagemPlanejada", kSoap_CancelarViagemPlanejada, "Retorno2"},
};
// In the HTTP tables each parameter is a string, whatever the SOAP form declares: IdUnidade is an
// integer there and text here. The conversion is thus left to whoever makes the call. Names and
// order match the SOAP list of the same operation.
constexpr ParamSpec kHttp_sgrCancelaProgramacao[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"CNPJUnidade", "string"},
    {"IdUnidade", "string"},
    {"cdProgramacao", "string"},
    {"cdMotivoCancelaProg", "string"},
    {"dsDetalhamentoCancela", "string"},
    {"dsEmail", "string"},
};
// dtInicial and dtFinal are text here, so the declared type neither formats nor checks a date.
constexpr ParamSpec kHttp_sgrRetornaReservasCliente[] = {
    {"Login", "string"},     {"Senha", "string"},     {"CNPJUnidade", "string"},
    {"IdUnidade", "string"}, {"dtInicial", "string"}, {"dtFinal", "string"},
};
constexpr ParamSpec kHttp_Autenticar[] = {
    {"Login", "string"},
    {"Senha", "string"},
};
constexpr ParamSpec kHttp_GravarLog[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"Texto", "string"},
    {"Arquivo", "string"},
};
// Even the two switches and the hour count are strings. A boolean has to be written out as text by
// the caller before it is passed.
constexpr ParamSpec kHttp_RetornarViagemDevolucao[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"CNPJEmissor", "string"},
    {"viagemFechadas", "string"},
    {"viagensCanceladas", "string"},
    {"periodoHoras", "string"},
};
constexpr ParamSpec kHttp_CancelarViagem[] = {
    {"Login", "string"},         {"Senha", "string"}, {"IdViagem", "string"},
    {"Identificador", "string"}, {"Cnpj", "string"},  {"Anomalia", "string"},
};
constexpr ParamSpec kHttp_RetornarAnomalias[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"CNPJEmissor", "string"},
    {"viagemFechadas", "string"},
    {"viagensCanceladas", "string"},
    {"periodoHoras", "string"},
};
constexpr ParamSpec kHttp_RetornarNFsEntregues[] = {
    {"Login", "string"},          {"Senha", "string"},        {"CNPJEmissor", "string"},
    {"viagemFechadas", "string"}, {"periodoHoras", "string"},
};
constexpr ParamSpec kHttp_RetornarStatusVeiculo[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"Placa", "string"},
};
constexpr ParamSpec kHttp_ConsultarPlacaDisponivel[] = {
    {"Login", "string"},
    {"Senha", "string"},
    {"Placa", "string"},
};
// The HTTP counterpart of the five-parameter SOAP list; as there, Cnpj belongs to CancelarViagem
// alone.
constexpr ParamSpec kHttp_CancelarViagemPlanejada[] = {
    {"Login", "string"},         {"Senha", "string"},    {"IdViagem", "string"},
    {"Identificador", "string"}, {"Anomalia", "string"},
};
// Holds 11 of the 27 SOAP operations. Those that take a structure, such as ImportarViagem, are
// absent, because these bindings carry flat string parameters only. The table is used for both the
// GET and the POST interface, so a row added here appears in both. The result names have no suffix
// 2.
constexpr OperationRow kHttpOperacoes[] = {
    {"sgrCancelaProgramacao", kHttp_sgrCancelaProgramacao, "sgrCancelaProgramacaoResult"},
    {"sgrRetornaReservasCliente", kHttp_sgrRetornaReservasCliente,
     "sgrRetornaReservasClienteResult"},
    {"Autenticar", kHttp_Autenticar, "Retorno"},
    {"GravarLog", kHttp_GravarLog, ""},
    {"RetornarViagemDevolucao", kHttp_RetornarViagemDevolucao, "ArrayOfRetornoDevolucao"},
    {"CancelarViagem", kHttp_CancelarViagem, "Retorno"},
    {"RetornarAnomalias", kHttp_RetornarAnomalias, "ArrayOfAnomalia"},
    {"RetornarNFsEntregues", kHttp_RetornarNFsEntregues, "ArrayOfNotaEntregue"},
    {"RetornarStatusVeiculo", kHttp_RetornarStatusVeiculo, "StatusVeiculo"},
    {"ConsultarPlacaDisponivel", kHttp_ConsultarPlacaDisponivel, "StatusVeiculo"},
    {"CancelarViagemPlanejada", kHttp_CancelarViagemPlanejada, "Retorno"},
};
// The outer layer of the reservation answer. It holds one sgrRetornaReservasCliente, which holds
// the array Table, whose entries are Table1, so the data rows lie three levels down.
constexpr FieldSpec ksgrRetornaReservasClienteResult2[] = {
    {"sgrRetornaReservasCliente", "sgrRetornaReservasCliente", "o"},
};
// The single row is an XML document and not a typed field, the only kind of row here flagged "r".
// The content has to be read as XML because no field table describes it.
constexpr FieldSpec kReturnDataset[] = {
    {"schema", "XML document", "r"},
};
// Same content as ReturnDataset but a class of its own: the add result refers to the first and the
// edit result to this one. Both class rows give ReturnDataset as the second name, and the suffix
// keeps them apart within the unit.
constexpr FieldSpec kReturnDataset2[] = {
    {"schema", "XML document", "r"},
};
// The class has the same name as an operation. The two do not collide, since operations and
// classes are kept in separate tables.
constexpr FieldSpec ksgrRetornaReservasCliente[] = {
    {"Table", "array of Table1", "o"},
};
// Shared by sgrImportarProgramacao and sgrAdicionarProgramacao. The number and text are named
// ReturnID and ReturnDescription here, against Id and Mensagem in Retorno2, so the two results
// need separate handling.
constexpr FieldSpec ksgrAdicionarProgramacaoResult[] = {
    {"ReturnID", "integer", ""},
    {"ReturnDescription", "string", "o"},
    {"ReturnDataset", "ReturnDataset", "o"},
};
// The general answer to the import and cancel calls for trips and master data. Id has an empty
// flag while the two strings carry "o", so the number is the field to rely on and either text may
// have to be treated as absent.
constexpr FieldSpec kRetorno2[] = {
    {"Id", "integer", ""},
    {"Mensagem", "string", "o"},
    {"Identificador", "string", "o"},
};
// One reservation per entry. Apart from the four DT fields, which are dateTime, the columns are
// strings, including codes and the driver's document number, so leading zeros survive. The
// NRCONTROLEPROGRAMACAO columns run from 1 to 4 and then 6; they must be addressed by name and not
// by counting up.
constexpr FieldSpec kTable1[] = {
    {"CDMONIT", "string", "o"},
    {"CDPROGRAMACAO", "string", "o"},
    {"NRPLACA", "string", "o"},
    {"CARRETA1", "string", "o"},
    {"NRCPFMOT", "string", "o"},
    {"DSMOT", "string", "o"},
    {"FLSITUACAO", "string", "o"},
    {"DSFLSITUACAO", "string", "o"},
    {"CDCIDORIG", "string", "o"},
    {"DSNOMECIDORIG", "string", "o"},
    {"CDCIDDEST", "string", "o"},
    {"DSNOMECIDDEST", "string", "o"},
    {"NRCONTROLEPROGRAMACAO1", "string", "o"},
    {"NRCONTROLEPROGRAMACAO2", "string", "o"},
    {"NRCONTROLEPROGRAMACAO3", "string", "o"},
    {"NRCONTROLEPROGRAMACAO4", "string", "o"},
    {"NRCONTROLEPROGRAMACAO6", "string", "o"},
    {"DTINCL", "dateTime", ""},
    {"CARACTERISTICAVEICULO", "string", "o"},
    {"DSNOMEDESTINATARIO", "string", "o"},
    {"DTPREVORIG", "dateTime", ""},
    {"DTPREVCHEGADA", "dateTime", ""},
    {"DTULTPOS", "dateTime", ""},
    {"PROGRAMADORINCLUSAO", "string", "o"},
};
// Uses Codigo where Retorno2 has Id and the schedule results have ReturnID. The three result
// families have to be tested through different fields.
constexpr FieldSpec ksgrCancelaProgramacaoResult2[] = {
    {"Codigo", "integer", ""},
    {"Mensagem", "string", "o"},
};
constexpr FieldSpec ksgrEditarProgramacaoResult[] = {
    {"ReturnID", "integer", ""},
    {"ReturnDescription", "string", "o"},
    {"ReturnDataset", "ReturnDataset2", "o"},
};
// The record sent by the add, import and edit calls. The three dates have an empty flag, including
// dtConfirmacao, so the declaration offers no way to mark a confirmation date as missing; vlPeso
// with its "n" is different. The loading site belongs to the record, the unloading sites to each
// entry of destinatarios.
constexpr FieldSpec kprogramacao[] = {
    {"nrProgramacao", "string", "o"},
    {"cdProduto", "string", "o"},
    {"vlPeso", "decimal", "n"},
    {"cdTipoCarga", "string", "o"},
    {"nrCGCCPFLocalCarregamento", "string", "o"},
    {"dtPrevIniCarreg", "dateTime", ""},
    {"dtPrevFimCarreg", "dateTime", ""},
    {"dtConfirmacao", "dateTime", ""},
    {"destinatarios", "array of DestinatarioProgramacao", "o"},
};
// One unloading point of a schedule, with its own product, quantity and expected arrival. A
// schedule with two destinations thus sends two entries, and cdProduto of the parent is a separate
// field from cdProdutoDestinatario here.
constexpr FieldSpec kDestinatarioProgramacao[] = {
    {"nrCGCCPFLocalDescarga", "string", "o"},
    {"dsCliDestino", "string", "o"},
    {"cdCidDestino", "string", "o"},
    {"dtPrevChegada", "dateTime", ""},
    {"cdProdutoDestinatario", "string", "o"},
    {"vlProdutoDestinatario", "decimal", "n"},
    {"nrControleProgramacao1", "string", "o"},
    {"Observacao", "string", "o"},
    {"flTrocaNota", "string", "o"},
};
// The flags follow a pattern used throughout this contract: strings and arrays carry "o", while
// numbers, dates and booleans carry either "n" or nothing. Both cases occur side by side here:
// EstimativaInicio has an empty flag and InicioCarregamento has "n". Motorista is a plain string
// in this class and not the Motorista class, and the temperatures are integers, so a fraction of a
// degree cannot be sent.
constexpr FieldSpec kViagem[] = {
    {"Identificador", "string", "o"},
    {"EstimativaInicio", "dateTime", ""},
    {"EstimativaFim", "dateTime", ""},
    {"IdCliente", "integer", "n"},
    {"IdEmbarcador", "integer", "n"},
    {"IdUnidade", "integer", "n"},
    {"CNPJUnidade", "string", "o"},
    {"IdCooperativa", "integer", "n"},
    {"IdTransportadora", "integer", "n"},
    {"CodigoOrigem", "string", "o"},
    {"Origem", "string", "o"},
    {"CodigoDestino", "string", "o"},
    {"Destino", "string", "o"},
    {"TemperaturaMinima", "integer", "n"},
    {"TemperaturaMaxima", "integer", "n"},
    {"Produto", "string", "o"},
    {"Observacoes", "string", "o"},
    {"Motorista", "string", "o"},
    {"Placa", "string", "o"},
    {"FoneMotorista", "string", "o"},
    {"Tipo", "string", "o"},
    {"Peso", "decimal", "n"},
    {"Valor", "decimal", "n"},
    {"Cubagem", "decimal", "n"},
    {"ViagemPrioritaria", "integer", ""},
    {"Entregas", "array of Entrega", "o"},
    {"NumeroOrdemCarregamento", "string", "o"},
    {"QtdCaixas", "integer", ""},
    {"PossuiOrdemEspecial", "boolean", ""},
    {"InicioCarregamento", "dateTime", "n"},
    {"FimCarregamento", "dateTime", "n"},
    {"InicioPreFrio", "dateTime", "n"},
};
// Contains all the elements of RetornoDevolucao and adds sector, area, operator and invoice
// series. ItensDevolvidos has the same name in both but holds ItemAnomalia here and ItemDevolucao
// there, so shared code can read the header fields but not the items.
constexpr FieldSpec kAnomalia[] = {
    {"TipoRetorno", "integer", ""},
    {"SenhaControle", "string", "o"},
    {"CodigoMotivo", "string", "o"},
    {"Motivo", "string", "o"},
    {"IdSetor", "integer", ""},
    {"Setor", "string", "o"},
    {"IdArea", "integer", ""},
    {"Area", "string", "o"},
    {"Observacao", "string", "o"},
    {"IdUsuario", "integer", ""},
    {"IdOperador", "integer", ""},
    {"LoginUsuario", "string", "o"},
    {"Operador", "string", "o"},
    {"NumeroViagem", "string", "o"},
    {"CNPJUnidade", "string", "o"},
    {"NumeroNF", "string", "o"},
    {"SerieNF", "string", "o"},
    {"Placa", "string", "o"},
    {"IdViagem", "integer", ""},
    {"DevolucaoContabil", "boolean", ""},
    {"ItensDevolvidos", "array of ItemAnomalia", "o"},
};
// One point of a planned route. The position is the separate integer Orderm, so the sequence is
// stated in the data and does not rest on the array order alone. The element name must be sent in
// exactly this spelling.
constexpr FieldSpec kCoordenadaRoteiro[] = {
    {"Latitude", "decimal", ""},
    {"Longitude", "decimal", ""},
    {"Orderm", "integer", ""},
};
// One line of figures per trip, keyed by TripId. The figures are decimals with an empty flag, and
// Motivo is the one text.
constexpr FieldSpec kIndicadores[] = {
    {"TripId", "integer", ""},
    {"EfetividadeNF", "decimal", ""},
    {"Devolucao", "decimal", ""},
    {"Reentrega", "decimal", ""},
    {"ViagensAprovadasFrio", "decimal", ""},
    {"Homologacao", "decimal", ""},
    {"Largada", "decimal", ""},
    {"Motivo", "string", "o"},
};
constexpr FieldSpec kRoteiroViagem[] = {
    {"Identificador", "string", "o"},
    {"Placa", "string", "o"},
    {"Coordenadas", "array of CoordenadaRoteiro", "o"},
    {"Observacoes", "string", "o"},
};
// The totals stand beside the Entregas array as independent fields. With three entries in
// Entregas, QtdEntregas should be 3, but nothing in the rows derives it, so the sender must keep
// the counts and sums in step. DataConfirmacao carries "n" here, whereas dtConfirmacao in
// programacao does not.
constexpr FieldSpec kViagemPlanejada[] = {
    {"Id", "integer", ""},
    {"Identificador", "string", "o"},
    {"DataCriacao", "dateTime", ""},
    {"DataEstimada", "dateTime", ""},
    {"CodigoRota", "string", "o"},
    {"IdVeiculo", "integer", ""},
    {"PesoTotal", "decimal", ""},
    {"PesoLiquidoTotal", "decimal", ""},
    {"CubagemTotal", "decimal", ""},
    {"ValorTotal", "decimal", ""},
    {"QtdCaixas", "integer", ""},
    {"QtdEntregas", "integer", ""},
    {"DataConfirmacao", "dateTime", "n"},
    {"Observacoes", "string", "o"},
    {"IdEmbarcador", "integer", "n"},
    {"IdUnidade", "integer", "n"},
    {"IdCooperativa", "integer", "n"},
    {"IdTransportadora", "integer", "n"},
    {"Status", "integer", ""},
    {"Placa", "string", "o"},
    {"CNPJUnidade", "string", "o"},
    {"OrdemEmbarque", "string", "o"},
    {"Doca", "string", "o"},
    {"Entregas", "array of EntregaPlanejada", "o"},
};
// A planned stop refers to its customer by CodigoCliente and holds no address, coordinates or
// invoices, unlike Entrega. The two classes cannot stand in for each other although both are used
// under the element name Entregas.
constexpr FieldSpec kEntregaPlanejada[] = {
    {"Id", "integer", ""},
    {"DataCriacao", "dateTime", ""},
    {"CodigoCliente", "string", "o"},
    {"IdReferencia", "integer", ""},
    {"PesoTotal", "decimal", ""},
    {"PesoLiquidoTotal", "decimal", ""},
    {"CubagemTotal", "decimal", ""},
    {"ValorTotal", "decimal", ""},
    {"QtdCaixas", "integer", ""},
    {"Sequencia", "integer", ""},
    {"Observacoes", "string", "o"},
    {"Status", "integer", ""},
    {"EstimativaInicio", "dateTime", ""},
    {"EstimativaFim", "dateTime", ""},
};
// The state is given twice, as the text Status and the integer CodigoStatus. Both availability and
// status queries answer with it.
constexpr FieldSpec kStatusVeiculo2[] = {
    {"Placa", "string", "o"},
    {"Status", "string", "o"},
    {"CodigoStatus", "integer", ""},
};
// An item has its own reason, sector and area, separate from those of the enclosing Anomalia, so
// two items of one invoice may give different reasons. The quantities carry "n", but the sector
// and area numbers do not.
constexpr FieldSpec kItemAnomalia[] = {
    {"Codigo", "string", "o"},
    {"QtdeDevolvida", "decimal", "n"},
    {"PesoBrutoDevolvido", "decimal", "n"},
    {"PesoLiquidoDevolvido", "decimal", "n"},
    {"NFDevolucao", "string", "o"},
    {"SerieNFDevolucao", "string", "o"},
    {"CodigoMotivo", "string", "o"},
    {"Motivo", "string", "o"},
    {"IdSetor", "integer", ""},
    {"Setor", "string", "o"},
    {"IdArea", "integer", ""},
    {"Area", "string", "o"},
};
// Serie is an integer here, also in NotaFiscal, but SerieNF in Anomalia is a string. Comparing an
// invoice across these answers needs a conversion first.
constexpr FieldSpec kNotaEntregue[] = {
    {"Identificador", "string", "o"},
    {"IdViagem", "integer", ""},
    {"Placa", "string", "o"},
    {"NotaFiscal", "string", "o"},
    {"Serie", "integer", ""},
    {"InicioEntrega", "dateTime", ""},
    {"ConclusaoEntrega", "dateTime", ""},
    {"EntregaManual", "boolean", ""},
    {"IdOperador", "integer", ""},
    {"Operador", "string", "o"},
};
// Serves four roles, so it has no field for the role itself; Cargo is free text.
constexpr FieldSpec kPessoa[] = {
    {"Cargo", "string", "o"}, {"Celular", "string", "o"}, {"Codigo", "string", "o"},
    {"Email", "string", "o"}, {"Fone", "string", "o"},    {"Nome", "string", "o"},
};
// Dates that may not apply, such as DataDemissao for a driver still employed, carry "n" so that
// they can be left without a value. TempoServico and Ativo have an empty flag and always need one.
constexpr FieldSpec kMotorista[] = {
    {"Apelido", "string", "o"},
    {"Nome", "string", "o"},
    {"Endereco", "string", "o"},
    {"Complemento", "string", "o"},
    {"Cep", "string", "o"},
    {"Cidade", "string", "o"},
    {"Estado", "string", "o"},
    {"RG", "string", "o"},
    {"CPF", "string", "o"},
    {"CNH", "string", "o"},
    {"Categoria", "string", "o"},
    {"TelefoneCasa", "string", "o"},
    {"Celular", "string", "o"},
    {"Email", "string", "o"},
    {"DataAdmissao", "dateTime", "n"},
    {"DataDemissao", "dateTime", "n"},
    {"Ativo", "boolean", ""},
    {"LicencaMotoristaVencimento", "dateTime", "n"},
    {"DataLicenca", "dateTime", "n"},
    {"NomePai", "string", "o"},
    {"NomeMae", "string", "o"},
    {"TempoServico", "integer", ""},
    {"DataValidadeCNH", "dateTime", "n"},
    {"TelefoneTrabalho", "string", "o"},
};
// Sequencia is a byte, which can tell apart at most 256 items of one invoice; the levels above use
// a smallint. Unit and total weights are separate fields, so 10 pieces of 2.5 need 25 entered by
// the sender. ValidoAte and DiasValidade likewise both describe shelf life without being linked
// here.
constexpr FieldSpec kItem[] = {
    {"Sequencia", "byte", ""},           {"Codigo", "string", "o"},
    {"Descricao", "string", "o"},        {"Unidade", "string", "o"},
    {"Quantidade", "decimal", ""},       {"ValorUnitario", "decimal", ""},
    {"PesoUnitario", "decimal", ""},     {"PesoTotalBruto", "decimal", ""},
    {"PesoTotalLiquido", "decimal", ""}, {"PesoLiquidoUnitario", "decimal", ""},
    {"CubagemUnitaria", "decimal", ""},  {"Lote", "string", "o"},
    {"ValidoAte", "dateTime", "n"},      {"FabricadoEm", "dateTime", "n"},
    {"DiasValidade", "integer", ""},
};
// A stop of a trip, between Viagem and NotaFiscal. Coordinates carry "n", so a stop can be
// described by address alone; Cliente and CoordenadaRoteiro have no such flag on theirs. The
// morning and afternoon receiving hours are strings, not dateTime.
constexpr FieldSpec kEntrega[] = {
    {"Sequencia", "smallint", ""},
    {"Codigo", "string", "o"},
    {"Referencia", "string", "o"},
    {"Latitude", "decimal", "n"},
    {"Longitude", "decimal", "n"},
    {"EstimativaInicio", "dateTime", ""},
    {"EstimativaFim", "dateTime", ""},
    {"Peso", "decimal", "n"},
    {"Cubagem", "decimal", "n"},
    {"Valor", "decimal", "n"},
    {"Endereco", "string", "o"},
    {"Bairro", "string", "o"},
    {"Cidade", "string", "o"},
    {"TipoCliente", "string", "o"},
    {"NotasFiscais", "array of NotaFiscal", "o"},
    {"QtdCaixas", "integer", ""},
    {"TempoEntrega", "integer", "n"},
    {"IniRecebManha", "string", "o"},
    {"FimRecebManha", "string", "o"},
    {"IniRecebTarde", "string", "o"},
    {"FimRecebTarde", "string", "o"},
};
// The sales contacts are written out flat instead of as Pessoa objects. The groups are not
// regular: seller, promoter and manager have an Id field, while the supervisor is identified by
// CodigoSupervisor alone. Field names should therefore be taken from the rows and not built from a
// pattern. Weight, volume and value occur here and again in the parent Entrega, with no row that
// sums them.
constexpr FieldSpec kNotaFiscal[] = {
    {"Sequencia", "smallint", ""},
    {"Numero", "string", "o"},
    {"Serie", "integer", "n"},
    {"TipoOperacao", "string", "o"},
    {"Referencia", "string", "o"},
    {"EstimativaInicio", "dateTime", ""},
    {"EstimativaFim", "dateTime", ""},
    {"Peso", "decimal", "n"},
    {"PesoLiquido", "decimal", "n"},
    {"Cubagem", "decimal", "n"},
    {"Valor", "decimal", "n"},
    {"Observacoes", "string", "o"},
    {"CodigoVendedor", "string", "o"},
    {"CodigoPromotor", "string", "o"},
    {"CodigoSupervisor", "string", "o"},
    {"CodigoGerente", "string", "o"},
    {"IdVendedor", "string", "o"},
    {"NomeVendedor", "string", "o"},
    {"FoneVendedor", "string", "o"},
    {"EmailVendedor", "string", "o"},
    {"NomeSupervisor", "string", "o"},
    {"FoneSupervisor", "string", "o"},
    {"EmailSupervisor", "string", "o"},
    {"IdPromotor", "string", "o"},
    {"NomePromotor", "string", "o"},
    {"FonePromotor", "string", "o"},
    {"EmailPromotor", "string", "o"},
    {"IdGerente", "string", "o"},
    {"NomeGerente", "string", "o"},
    {"FoneGerente", "string", "o"},
    {"EmailGerente", "string", "o"},
    {"Itens", "array of Item", "o"},
    {"DivisaoEmpresarial", "integer", "n"},
    {"NumeroOrdem", "string", "o"},
    {"QtdCaixas", "integer", ""},
    {"OrdemEspecial", "boolean", ""},
    {"NumeroPedido", "integer", "n"},
};
// The return as seen by RetornarViagemDevolucao. It lacks the invoice series that Anomalia
// carries, so NumeroNF is the only invoice key in the header.
constexpr FieldSpec kRetornoDevolucao[] = {
    {"TipoRetorno", "integer", ""},  {"SenhaControle", "string", "o"},
    {"CodigoMotivo", "string", "o"}, {"Motivo", "string", "o"},
    {"NumeroViagem", "string", "o"}, {"CNPJUnidade", "string", "o"},
    {"NumeroNF", "string", "o"},     {"Placa", "string", "o"},
    {"IdViagem", "integer", ""},     {"ItensDevolvidos", "array of ItemDevolucao", "o"},
};
// Adds returned value and volume to the figures of ItemAnomalia but leaves out reason, sector and
// area; the reason for a return is found in the parent alone.
constexpr FieldSpec kItemDevolucao[] = {
    {"Codigo", "string", "o"},
    {"QtdeDevolvida", "decimal", "n"},
    {"ValorDevolvido", "decimal", "n"},
    {"PesoBrutoDevolvido", "decimal", "n"},
    {"PesoLiquidoDevolvido", "decimal", "n"},
    {"CubagemDevolida", "decimal", "n"},
    {"NFDevolucao", "string", "o"},
    {"SerieNFDevolucao", "string", "o"},
};
// Latitude and Longitude are the two rows with an empty flag, so a customer whose position is
// unknown still sends numbers. Zero is itself a valid coordinate and cannot be told apart from a
// filled-in blank.
constexpr FieldSpec kCliente[] = {
    {"Latitude", "decimal", ""}, {"Longitude", "decimal", ""}, {"Nome", "string", "o"},
    {"Cidade", "string", "o"},   {"Codigo", "string", "o"},    {"Endereco", "string", "o"},
    {"Email", "string", "o"},    {"Telefone", "string", "o"},  {"Cep", "string", "o"},
    {"Bairro", "string", "o"},
};
// The postal code is CEP here but Cep in Motorista and Cliente. XML names are case sensitive, so
// the spelling cannot be unified across the classes. Second phone and mail addresses are fields of
// their own, not arrays.
constexpr FieldSpec kTransportadora[] = {
    {"Nome", "string", "o"},         {"NomeFantasia", "string", "o"}, {"CNPJ", "string", "o"},
    {"Endereco", "string", "o"},     {"Complemento", "string", "o"},  {"CEP", "string", "o"},
    {"Cidade", "string", "o"},       {"Estado", "string", "o"},       {"Fone", "string", "o"},
    {"Fax", "string", "o"},          {"Celular", "string", "o"},      {"Fone2", "string", "o"},
    {"Email", "string", "o"},        {"Skype", "string", "o"},        {"Email2", "string", "o"},
    {"EmailsPanico", "string", "o"}, {"Observacoes", "string", "o"},  {"Website", "string", "o"},
    {"Unidade", "boolean", ""},      {"Cooperativa", "boolean", ""},
};
constexpr FieldSpec kProduto[] = {
    {"Codigo", "string", "o"},   {"Descricao", "string", "o"}, {"Peso", "decimal", "n"},
    {"Cubagem", "decimal", "n"}, {"Valor", "decimal", "n"},    {"Unidade", "string", "o"},
    {"Status", "integer", ""},
};
// Binds class names to field tables. The first column is the name other rows use, the second the
// name without the suffix: Retorno2 gives Retorno. The fourth is filled in for four rows, exactly
// those whose unsuffixed name serves as a result in the HTTP table. The third is empty throughout,
// so the classes fall under the namespace handed over at registration.
constexpr ClassRow kClasses[] = {
    {"sgrRetornaReservasClienteResult2", "sgrRetornaReservasClienteResult", "",
     "sgrRetornaReservasClienteResult", ksgrRetornaReservasClienteResult2},
    {"ReturnDataset", "ReturnDataset", "", "", kReturnDataset},
    {"ReturnDataset2", "ReturnDataset", "", "", kReturnDataset2},
    {"sgrRetornaReservasCliente", "sgrRetornaReservasCliente", "", "", ksgrRetornaReservasCliente},
    {"sgrAdicionarProgramacaoResult", "sgrAdicionarProgramacaoResult", "", "",
     ksgrAdicionarProgramacaoResult},
    {"Retorno2", "Retorno", "", "Retorno", kRetorno2},
    {"Table1", "Table1", "", "", kTable1},
    {"sgrCancelaProgramacaoResult2", "sgrCancelaProgramacaoResult", "",
     "sgrCancelaProgramacaoResult", ksgrCancelaProgramacaoResult2},
    {"sgrEditarProgramacaoResult", "sgrEditarProgramacaoResult", "", "",
     ksgrEditarProgramacaoResult},
    {"programacao", "programacao", "", "", kprogramacao},
    {"DestinatarioProgramacao", "DestinatarioProgramacao", "", "", kDestinatarioProgramacao},
    {"Viagem", "Viagem", "", "", kViagem},
    {"Anomalia", "Anomalia", "", "", kAnomalia},
    {"CoordenadaRoteiro", "CoordenadaRoteiro", "", "", kCoordenadaRoteiro},
    {"Indicadores", "Indicadores", "", "", kIndicadores},
    {"RoteiroViagem", "RoteiroViagem", "", "", kRoteiroViagem},
    {"ViagemPlanejada", "ViagemPlanejada", "", "", kViagemPlanejada},
    {"EntregaPlanejada", "EntregaPlanejada", "", "", kEntregaPlanejada},
    {"StatusVeiculo2", "StatusVeiculo", "", "StatusVeiculo", kStatusVeiculo2},
    {"ItemAnomalia", "ItemAnomalia", "", "", kItemAnomalia},
    {"NotaEntregue", "NotaEntregue", "", "", kNotaEntregue},
    {"Pessoa", "Pessoa", "", "", kPessoa},
    {"Motorista", "Motorista", "", "", kMotorista},
    {"Item", "Item", "", "", kItem},
    {"Entrega", "Entrega", "", "", kEntrega},
    {"NotaFiscal", "NotaFiscal", "", "", kNotaFiscal},
    {"RetornoDevolucao", "RetornoDevolucao", "", "", kRetornoDevolucao},
    {"ItemDevolucao", "ItemDevolucao", "", "", kItemDevolucao},
    {"Cliente", "Cliente", "", "", kCliente},
    {"Transportadora", "Transportadora", "", "", kTransportadora},
    {"Produto", "Produto", "", "", kProduto},
};
// The named array types and their element classes. Three of them exist twice, such as
// ArrayOfAnomalia2 for SOAP and ArrayOfAnomalia for HTTP; the suffixed row gives the plain name in
// its second column, and both have Anomalia as element. Operation results need these names,
// whereas fields write "array of Entrega" directly.
constexpr TypeRow kTipos[] = {
    {"ArrayOfEntrega", "", "", "Entrega", {}},
    {"ArrayOfTable1", "", "", "Table1", {}},
    {"ArrayOfDestinatarioProgramacao", "", "", "DestinatarioProgramacao", {}},
    {"ArrayOfAnomalia2", "ArrayOfAnomalia", "", "Anomalia", {}},
    {"ArrayOfAnomalia", "", "", "Anomalia", {}},
    {"ArrayOfItemAnomalia", "", "", "ItemAnomalia", {}},
    {"ArrayOfCoordenadaRoteiro", "", "", "CoordenadaRoteiro", {}},
    {"ArrayOfEntregaPlanejada", "", "", "EntregaPlanejada", {}},
    {"ArrayOfNotaEntregue2", "ArrayOfNotaEntregue", "", "NotaEntregue", {}},
    {"ArrayOfNotaEntregue", "", "", "NotaEntregue", {}},
    {"ArrayOfIndicadores", "", "", "Indicadores", {}},
    {"ArrayOfNotaFiscal", "", "", "NotaFiscal", {}},
    {"ArrayOfItem", "", "", "Item", {}},
    {"ArrayOfItemDevolucao", "", "", "ItemDevolucao", {}},
    {"ArrayOfRetornoDevolucao2", "ArrayOfRetornoDevolucao", "", "RetornoDevolucao", {}},
    {"ArrayOfRetornoDevolucao", "", "", "RetornoDevolucao", {}},
};
// Names the element used for a single entry of an array field. Class and field together form the
// key, because a field name is not enough: ItensDevolvidos means ItemAnomalia entries under
// Anomalia and ItemDevolucao entries under RetornoDevolucao. Renaming an array field or its class
// requires the same change here.
constexpr ItemNameRow kItens[] = {
    {"sgrRetornaReservasCliente", "Table", "Table1"},
    {"programacao", "destinatarios", "DestinatarioProgramacao"},
    {"Anomalia", "ItensDevolvidos", "ItemAnomalia"},
    {"RoteiroViagem", "Coordenadas", "CoordenadaRoteiro"},
    {"ViagemPlanejada", "Entregas", "EntregaPlanejada"},
    {"RetornoDevolucao", "ItensDevolvidos", "ItemDevolucao"},
};

// Fixed path of the service. Only the host is configurable; the namespace, and with it the SOAP
// actions, are derived from the two together.
constexpr const char* kPath = "/sivirafull/Service.asmx";

}  // namespace

// Builds the unit from constants alone and needs no configuration, so it can run before any
// setting is read. The caller owns the result and has to pass it to RegistraWSIntegracaoRavex,
// which looks the interfaces up by the names given here. If a step throws, the unique_ptr releases
// the half-built unit.
std::unique_ptr<ContractUnit> MontaWSIntegracaoRavex() {
    auto u = std::make_unique<ContractUnit>("WSIntegracaoRavex");
    u->addInterfaceRows("SiviraFullWebServiceSoap", "{5B0E6A11-3C2D-4E7F-8A19-2D6C4F1B7E01}",
                        kSoapOperacoes);
    // GET and POST share one operation table but are separate interfaces, so each has its own name
    // and its own identifier. Reusing an identifier would make the two indistinguishable wherever
    // interfaces are looked up by it.
    u->addInterfaceRows("SiviraFullWebServiceHttpGet", "{5B0E6A11-3C2D-4E7F-8A19-2D6C4F1B7E02}",
                        kHttpOperacoes);
    u->addInterfaceRows("SiviraFullWebServiceHttpPost", "{5B0E6A11-3C2D-4E7F-8A19-2D6C4F1B7E03}",
                        kHttpOperacoes);
    // Takes the same two tables that registerTypes receives later, so that what is declared and
    // what is registered cannot drift apart.
    declareTypes(*u, kTipos, kClasses);
    // Comes last, after the three interfaces and the types have been added; new rows have to go in
    // above this call.
    u->finish();
    return u;
}

// Enters a finished unit in both registries. The unit is only read, while the registries are
// changed. The interface names are looked up as literals and must match those used in
// MontaWSIntegracaoRavex letter for letter.
void RegistraWSIntegracaoRavex(const ContractUnit& u, InvokableRegistry& interfaces,
                               RemotableTypeRegistry& tipos,
                               const LeituraConfiguracao& configuracao) {
    // Computed once and used for the three interfaces and for the types, so that requests and the
    // data inside them agree on one namespace. It depends on the setting sivirafull_host, which is
    // why registration is separate from building: another host changes the namespace without
    // touching the tables.
    const std::string ns =
        serviceOwnNamespace(HostServicoContratos(configuracao, "sivirafull_host"), kPath);
    const InterfaceDef& soap = u.interfaceDef("SiviraFullWebServiceSoap");
    interfaces.RegisterInterface(soap, ns, "utf-8", "", "");
    // The placeholder %operationName% is replaced with the name of the called operation, so
    // Autenticar gets the namespace followed by /Autenticar. One entry thus covers all the SOAP
    // operations, and a new row in the table needs no action of its own.
    interfaces.RegisterDefaultSOAPAction(soap, ns + "/%operationName%");
    // Selects document style for the SOAP interface, where the message body follows the schema of
    // the request instead of the RPC convention.
    interfaces.RegisterInvokeOptions(soap, InvokeOption::Document);
    // The two HTTP bindings: no invoke option, no SOAP action.
    for (const char* nome : {"SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"}) {
        // Both names go through the same steps and the same namespace, so a third binding of this
        // kind would need only its name in the list, provided the unit declares it.
        const InterfaceDef& http = u.interfaceDef(nome);
        interfaces.RegisterInterface(http, ns, "utf-8", "", "");
        interfaces.RegisterDefaultSOAPAction(http, "");
    }
    // Runs after the interfaces and supplies the namespace for the rows whose own namespace column
    // is empty, which is the case for all the type and class rows above. The item names are passed
    // only here; they are not part of what the unit declares.
    registerTypes(u, tipos, kTipos, kClasses, kItens, ns);
}

}  // namespace zempo::contracts::ws_integracao_ravex
