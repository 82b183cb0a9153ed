// The load, load-summary, grouping, cancellation and yard classes, the bookings among them.
// Plain rows in declaration order, each class with its fields in element order.
#include "contracts/WSCargas_tabelas.h"

namespace zempo::contracts::ws_cargas {

namespace {

// Describes, as constant data, the load-related XML types of the cargo service. Field tables come
// first, giving an element name, a type name and, for most fields, the flags o and n.
// kClassesCarga then ties each table to a class name and a namespace, and ClassesCarga hands the
// whole list out as a view. A field refers to another class by the text of its name, so this table
// can name BookingPortageFreight2 long before its rows appear, and the compiler does not notice a
// name that matches nothing. The data is fixed at compile time and nothing here changes it.
constexpr FieldSpec kCampos_BookingPortage2[] = {
    {"Freight", "BookingPortageFreight2", "n"},
    {"RoutingInformation", "BookingPortageRoutingInformation2", "n"},
    {"CargoDetails", "BookingPortageCargoDetails2", "n"},
};
// Container details sit one level down, so a booking reaches them as Booking2.Container, then
// ContainerDetails. The field is a single object, not an array.
constexpr FieldSpec kCampos_BookingContainer2[] = {
    {"ContainerDetails", "BookingContainerDetails2", "n"},
};
// Pedido6 uses this one class for two lists, CTe and NFSe, so a field changed here changes both.
// CodigoMensagem and Status are strings here, while RetornoBooking2 has an integer and a boolean
// under the same names.
constexpr FieldSpec kCampos_Documento2[] = {
    {"ChaveCTe", "string", "o n"},
    {"CodigoMensagem", "string", "o n"},
    {"Mensagem", "string", "o n"},
    {"Status", "string", "o n"},
};
// The three dates carry both flags, o and n, unlike DataEmissao in NotaFiscal4, which has only o.
// Cancelado is a string and not a boolean, so its text passes as it stands.
constexpr FieldSpec kCampos_EnvioCancelamentoCTe2[] = {
    {"Cancelado", "string", "o n"},
    {"ChaveCTe", "string", "o n"},
    {"DataAnulacao", "dateTime", "o n"},
    {"DataCancelamento", "dateTime", "o n"},
    {"DataRetornoSefaz", "dateTime", "o n"},
    {"MensagemRetornoSefaz", "string", "o n"},
    {"ObservacaoCancelamento", "string", "o n"},
    {"ProtocoloCancelamentoInutilizacao", "string", "o n"},
    {"Status", "string", "o n"},
};
// Date and time travel as two separate strings, so the schema itself enforces no format on either.
constexpr FieldSpec kCampos_AtualizacaoStatusEtapa2[] = {
    {"Data", "string", "o n"},
    {"Hora", "string", "o n"},
    {"Status", "string", "o n"},
};
// Top of the grouping family: Pedidos holds PedidoAgrupamento2 and Roteirizacao holds
// Roteirizacao2, both rows of kClassesCarga in the same Agrupamento namespace. Renaming either
// class means changing the text in these array types too.
constexpr FieldSpec kCampos_Agrupador2[] = {
    {"CodigoAgrupador", "string", "o n"},
    {"DataPrevisaoInicioViagem", "string", "o n"},
    {"Pedidos", "array of PedidoAgrupamento2", "o n"},
    {"Roteirizacao", "array of Roteirizacao2", "o n"},
    {"TipoViagem", "string", "o n"},
    {"Transportadora", "Empresa3", "o n"},
    {"Veiculo", "Veiculo4", "o n"},
};
// All three identifiers are strings, so leading zeros survive, which an integer field would lose.
constexpr FieldSpec kCampos_CodigosIntegracao2[] = {
    {"CodigoIntegracaoFilial", "string", "o n"},
    {"NumeroCarga", "string", "o n"},
    {"NumeroPedidoEmbarcador", "string", "o n"},
};
constexpr FieldSpec kCampos_PortoViagem2[] = {
    {"Codigo", "string", "o n"},
    {"Descricao", "string", "o n"},
    {"Pais", "string", "o n"},
    {"SiglaPais", "string", "o n"},
};
// DataDeadLCarga precedes DataDeadLine because the order follows character codes: after the common
// DataDeadL, the capital C (67) sorts before the small i (105). An order that ignored case would
// give the same result here, but not in EnvioCancelamentoCarga2.
constexpr FieldSpec kCampos_NavioViagem2[] = {
    {"Codigo", "string", "o n"},
    {"DataDeadLCarga", "string", "o n"},
    {"DataDeadLine", "string", "o n"},
    {"Nome", "string", "o n"},
};
// InLand2, ViaTransporte2, Especie2 and Despachante2 have the same two fields, yet each keeps its
// own table. A field added to one of them therefore leaves the other three contracts unchanged.
constexpr FieldSpec kCampos_InLand2[] = {
    {"Codigo", "string", "o n"},
    {"Descricao", "string", "o n"},
};
constexpr FieldSpec kCampos_ViaTransporte2[] = {
    {"Codigo", "string", "o n"},
    {"Descricao", "string", "o n"},
};
// The tables reached from Booking2 differ from the others in this group: no field has the o flag,
// strings and nested objects carry n alone, and dates and integers carry no flag. Their fields are
// also not alphabetical. Keep both habits when adding a field here, and read the two columns left
// to right, then down: EmptyGate, TerminalName, ContainerAtCY.
constexpr FieldSpec kCampos_BookingContainerDetails2[] = {
    {"EmptyGate", "dateTime"},     {"TerminalName", "string", "n"},
    {"ContainerAtCY", "dateTime"}, {"ContainerNumber", "string", "n"},
    {"SealNumber", "string", "n"}, {"EmptyGateInDestination", "dateTime"},
};
// Matches BookingStatusAir2 field by field and adds StatusRemarks at the end. The two are separate
// classes with no shared base in the tables, so a change meant for both must be made twice.
constexpr FieldSpec kCampos_BookingStatusMaritme2[] = {
    {"StatusCode", "string", "n"},        {"StatusDateTime", "dateTime"},
    {"UTCTimeDifference", "string", "n"}, {"StatusLocation", "string", "n"},
    {"StatusRemarks", "string", "n"},
};
constexpr FieldSpec kCampos_BookingStatusAir2[] = {
    {"StatusCode", "string", "n"},
    {"StatusDateTime", "dateTime"},
    {"UTCTimeDifference", "string", "n"},
    {"StatusLocation", "string", "n"},
};
constexpr FieldSpec kCampos_Especie2[] = {
    {"Codigo", "string", "o n"},
    {"Descricao", "string", "o n"},
};
// This class is not what a booking carries: Despachante in BookingPortageFreight2 is a plain
// string.
constexpr FieldSpec kCampos_Despachante2[] = {
    {"Codigo", "string", "o n"},
    {"Descricao", "string", "o n"},
};
constexpr FieldSpec kCampos_EmbarqueContainer2[] = {
    {"CodigoIntegracaoContainer", "string", "o n"},
    {"DataEmbarque", "string", "o n"},
    {"Descricao", "string", "o n"},
};
// FecharCargaAutomaticamente is the one boolean in these tables that carries n as well as o, so it
// must not be brought into line with the others without changing the contract. Pedidos uses
// Pedido7, the same order class as Carga4, not the summary order Pedido6.
constexpr FieldSpec kCampos_CargaIntegracaoCompleta2[] = {
    {"DataCriacaoCarga", "string", "o n"}, {"FecharCargaAutomaticamente", "boolean", "o n"},
    {"Filial", "Filial4", "o n"},          {"NumeroCarga", "string", "o n"},
    {"NumeroPreCarga", "string", "o n"},   {"Pedidos", "array of Pedido7", "o n"},
};
// Fields follow character-code order, in which capitals come before small letters. CTes therefore
// stands before CancelarDocumentosEmitidosNoEmbarcador, since T (84) is lower than a (97). A
// data-contract serializer orders members this way by default, so sorting the list without regard
// to case would move elements in the XML sequence.
constexpr FieldSpec kCampos_EnvioCancelamentoCarga2[] = {
    {"AverbacaoCTes", "array of EnvioCancelamentoAverbacaoCTe2", "o n"},
    {"CTes", "array of EnvioCancelamentoCTe2", "o n"},
    {"CancelarDocumentosEmitidosNoEmbarcador", "boolean", "o"},
    {"DataCancelamento", "dateTime", "o n"},
    {"DuplicarCarga", "boolean", "o"},
    {"EnviouAverbacoesCTesParaCancelamento", "boolean", "o"},
    {"Justificativa", "Justificativa2", "o n"},
    {"JustificativaCancelamento", "JustificativaCancelamento2", "o n"},
    {"LiberarPedidosParaMontagemCarga", "boolean", "o"},
    {"MotivoCancelamento", "string", "o n"},
    {"OperadorResponsavel", "string", "o n"},
    {"ProtocoloCarga", "integer", "o"},
    {"Situacao", "SituacaoCancelamentoCarga", "o"},
    {"SituacaoCargaNoCancelamento", "SituacaoCarga", "o"},
    {"Tipo", "TipoCancelamentoCarga", "o"},
    {"Usuario", "string", "o n"},
};
// One entry of AverbacaoCTes in EnvioCancelamentoCarga2. Its ChaveCTe has the same name and type
// as the field in EnvioCancelamentoCTe2, but the tables declare no link between the two lists.
constexpr FieldSpec kCampos_EnvioCancelamentoAverbacaoCTe2[] = {
    {"ChaveCTe", "string", "o n"},         {"CodigoIntegracao", "integer", "o"},
    {"CodigoRetorno", "string", "o n"},    {"DataRetorno", "dateTime", "o n"},
    {"MensagemRetorno", "string", "o n"},  {"Protocolo", "string", "o n"},
    {"Status", "StatusAverbacaoCTe", "o"}, {"Tipo", "TipoAverbacaoCTe", "o"},
};
constexpr FieldSpec kCampos_JustificativaCancelamento2[] = {
    {"Codigo", "integer", "o"},
    {"CodigoIntegradao", "string", "o n"},
    {"Descricao", "string", "o n"},
};
// Summary form of a load, with four fields where Carga4 has thirteen. Situacao is a plain string
// here, whereas CargaSituacao2 uses the type SituacaoCarga for its state. Its orders are Pedido6,
// which in turn list their documents as Documento2.
constexpr FieldSpec kCampos_Carga3[] = {
    {"NumeroCarga", "string", "o n"},
    {"Pedidos", "array of Pedido6", "o n"},
    {"Protocolo", "integer", "o"},
    {"Situacao", "string", "o n"},
};
// CTe and NFSe stand before NumeroPedidoEmbarcador because F (70) sorts before u (117). Both lists
// hold the same element class, so only the field name tells the two kinds of document apart.
constexpr FieldSpec kCampos_Pedido6[] = {
    {"CTe", "array of Documento2", "o n"},
    {"NFSe", "array of Documento2", "o n"},
    {"NumeroPedidoEmbarcador", "string", "o n"},
    {"Protocolo", "integer", "o"},
};
// DataCancelamento is a dateTime here but a string in CargaCancelamento4. The two classes also
// share the name CargaCancelamento in the second column of kClassesCarga, so check the number
// before editing either.
constexpr FieldSpec kCampos_CargaCancelamento3[] = {
    {"DataCancelamento", "dateTime", "o n"},      {"MotivoCancelamento", "string", "o n"},
    {"PossuiDocumentoCancelado", "boolean", "o"}, {"ProtocoloCancelamento", "integer", "o"},
    {"ProtocoloCarga", "integer", "o"},
};
// The arrival and unloading times are strings, while the duration is an integer whose unit,
// minutes, is stated only in the field name.
constexpr FieldSpec kCampos_Roteirizacao2[] = {
    {"DataInicioDescarregamento", "string", "o n"},
    {"DataPrevisaoChegada", "string", "o n"},
    {"Destinatario", "Pessoa2", "o n"},
    {"IdEntrega", "string", "o n"},
    {"JanelaDeRecebimento", "string", "o n"},
    {"Sequencia", "integer", "o"},
    {"TempoDescarregamentoMinutos", "integer", "o"},
};
// The invoices are NotaFiscal5, not the NotaFiscal4 described further down, so a change to that
// table does not reach grouped orders.
constexpr FieldSpec kCampos_PedidoAgrupamento2[] = {
    {"DataCarregamento", "string", "o n"},
    {"DataPrevisaoEntrega", "string", "o n"},
    {"Expedidor", "Pessoa2", "o n"},
    {"IDIntegracao", "integer", "o"},
    {"NotasFiscal", "array of NotaFiscal5", "o n"},
    {"NumeroCarga", "string", "o n"},
    {"NumeroPedido", "string", "o n"},
    {"PedidoDeEncaixe", "boolean", "o"},
    {"Recebedor", "Pessoa2", "o n"},
    {"Reentrega", "boolean", "o"},
};
// A single field still gets a class of its own, because CargaAgrupadaAguardandoIntegracao2 lists
// its children as objects and not as bare integers.
constexpr FieldSpec kCampos_CargaFilhaAguardandoIntegracao2[] = {
    {"ProtocoloCarga", "integer", "o"},
};
constexpr FieldSpec kCampos_CargaSituacao2[] = {
    {"Mensagem", "string", "o n"},
    {"NumeroCarga", "string", "o n"},
    {"ProtocoloCarga", "integer", "o"},
    {"SituacaoCarga", "SituacaoCarga", "o"},
};
// ProtocoloCarga appears on two levels: here for the grouped load, and inside each entry of
// CargasFilhas for a child. A group of two children thus carries three such numbers.
constexpr FieldSpec kCampos_CargaAgrupadaAguardandoIntegracao2[] = {
    {"CargasFilhas", "array of CargaFilhaAguardandoIntegracao2", "o n"},
    {"ProtocoloCarga", "integer", "o"},
};
constexpr FieldSpec kCampos_CargaPreCalculoFreteDadosPedido2[] = {
    {"PesoCargaPedido", "decimal", "o"},
    {"ProtocoloPedido", "integer", "o"},
};
// ProtocoloTipoOperacao is a string although ProtocoloCarga beside it is an integer. Weights are
// given per order, through DadosPedidos, and this level has no total.
constexpr FieldSpec kCampos_CargaPreCalculoFrete2[] = {
    {"DadosPedidos", "array of CargaPreCalculoFreteDadosPedido2", "o n"},
    {"ProtocoloCarga", "integer", "o"},
    {"ProtocoloTipoOperacao", "string", "o n"},
};
// TipoUltimoPontoRoteirizacao carries both o and n, whereas SituacaoCarga in CargaSituacao2
// carries only o.
constexpr FieldSpec kCampos_CargaRotaFrete2[] = {
    {"Polilinha", "string", "o n"},
    {"ProtocoloCarga", "integer", "o"},
    {"TempoViagemMinutos", "integer", "o"},
    {"TipoUltimoPontoRoteirizacao", "TipoUltimoPontoRoteirizacao", "o n"},
};
// One toll plaza of PracasValePedagio in ValePedagio2, with its own decimal Valor. Nothing in the
// tables ties the sum of these values to ValorTotalValePedagio.
constexpr FieldSpec kCampos_PracaValePedagio2[] = {
    {"CodigoPraca", "integer", "o"},         {"ConcessionariaCodigo", "integer", "o"},
    {"ConcessionariaNome", "string", "o n"}, {"NomePraca", "string", "o n"},
    {"NomeRodovia", "string", "o n"},        {"Valor", "decimal", "o"},
};
constexpr FieldSpec kCampos_ValePedagio2[] = {
    {"CompraComEixosSuspensos", "boolean", "o"},
    {"NumeroValePedagio", "string", "o n"},
    {"Observacao", "string", "o n"},
    {"PracasValePedagio", "array of PracaValePedagio2", "o n"},
    {"ProtocoloCarga", "integer", "o"},
    {"QuantidadeEixos", "integer", "o"},
    {"TipoIntegradora", "TipoIntegracao", "o"},
    {"ValorTotalValePedagio", "decimal", "o"},
};
constexpr FieldSpec kCampos_BookingPortageCargoDetails2[] = {
    {"TotalNumberOfPackages", "integer"},
};
// Do not merge this with BookingPortageFreight2 because of the names they share. VoyageNo is an
// integer here and a string there, and PortOfLoading is a dateTime here and a string there.
constexpr FieldSpec kCampos_BookingPortageRoutingInformation2[] = {
    {"RoutingCode", "integer"},      {"VoyageNo", "integer"},
    {"VesselName", "string", "n"},   {"PortOfoadingLocation", "string", "n"},
    {"PortOfLoading", "dateTime"},   {"PortOfDischargLocation", "string", "n"},
    {"PortOfDischarge", "dateTime"},
};
// Eighteen fields in two columns, read across and then down, so BookingNumber follows BookingDate.
// Realigning the rows column by column would change the element order.
constexpr FieldSpec kCampos_BookingPortageFreight2[] = {
    {"BookingDate", "dateTime"},         {"BookingNumber", "integer"},
    {"Despachante", "string", "n"},      {"PortOfLoading", "string", "n"},
    {"PortOfLoadingETS", "dateTime"},    {"PortOfDischargeETA", "dateTime"},
    {"RevisionOfDeparture", "dateTime"}, {"Departure", "dateTime"},
    {"RevisionArrival", "dateTime"},     {"FinalArrival", "dateTime"},
    {"GateOutDestination", "dateTime"},  {"ShippingLineSCACCode", "string", "n"},
    {"OceanBLNo", "string", "n"},        {"VoyageNo", "string", "n"},
    {"VesselName", "string", "n"},       {"ShipmentMovement", "integer"},
    {"CargoDeadline", "dateTime"},       {"DraftDeadline", "dateTime"},
};
// Vehicle and trailers share the class Veiculo4. There are two fixed trailer fields instead of an
// array, so the structure holds at most two, while drivers form an open list.
constexpr FieldSpec kCampos_DadosTransporte2[] = {
    {"Motoristas", "array of Motorista6", "o n"},
    {"NumeroCarga", "string", "o n"},
    {"ProtocoloCarga", "integer", "o"},
    {"Reboque1", "Veiculo4", "o n"},
    {"Reboque2", "Veiculo4", "o n"},
    {"Transportador", "Empresa3", "o n"},
    {"Veiculo", "Veiculo4", "o n"},
};
// Full form of a load. It shares the second-column name Carga with Carga3, and the fourth column,
// Carga2, together with the namespace keeps the two apart.
constexpr FieldSpec kCampos_Carga4[] = {
    {"CargaDePreCarga", "boolean", "o"},
    {"DataCriacaoCarga", "string", "o n"},
    {"DataPrevisaoEntrega", "string", "o n"},
    {"Destino", "string", "o n"},
    {"FilialOrigem", "string", "o n"},
    {"Motoristas", "array of Motorista6", "o n"},
    {"NumeroCarga", "string", "o n"},
    {"Origem", "string", "o n"},
    {"Pedidos", "array of Pedido7", "o n"},
    {"Protocolo", "integer", "o"},
    {"TipoCarga", "TipoCargaEmbarcador2", "o n"},
    {"Transportador", "Empresa3", "o n"},
    {"Veiculo", "Veiculo4", "o n"},
};
// The two columns are read across: Chave, DataEmissao, Destinatario, Emitente. PossuiNFS comes
// before PossuiNFSManual because a name that is the beginning of another sorts first, as Valor
// does before ValorFrete.
constexpr FieldSpec kCampos_NotaFiscal4[] = {
    {"Chave", "string", "o n"},          {"DataEmissao", "dateTime", "o"},
    {"Destinatario", "Pessoa2", "o n"},  {"Emitente", "Pessoa2", "o n"},
    {"Numero", "integer", "o"},          {"Peso", "decimal", "o"},
    {"PossuiCTe", "boolean", "o"},       {"PossuiNFS", "boolean", "o"},
    {"PossuiNFSManual", "boolean", "o"}, {"Produtos", "array of Produto3", "o n"},
    {"Serie", "string", "o n"},          {"TipoOperacaoNotaFiscal", "TipoOperacaoNotaFiscal", "o"},
    {"Valor", "decimal", "o"},           {"ValorFrete", "decimal", "o"},
    {"Volumes", "integer", "o"},
};
// Although its name speaks of a booking, this table follows the o and o n flags of the general
// tables, not the style of those reached from Booking2.
constexpr FieldSpec kCampos_RetornoBooking2[] = {
    {"CodigoMensagem", "integer", "o"},
    {"Mensagem", "string", "o n"},
    {"ProtocoloReferencia", "string", "o n"},
    {"Status", "boolean", "o"},
};
constexpr FieldSpec kCampos_AjusteDatasPedido2[] = {
    {"DataPrevisaoEntrega", "string", "o n"},
    {"DataValidade", "string", "o n"},
    {"ProtocoloPedido", "integer", "o"},
};
// Every field is a string except FretePrepaid, so dates, codes and measures alike are typed as
// free text. For the order, ETA fields precede the ETS one because A sorts before S, and
// DataETADestino precedes DataETADestinoFinal as the shorter name.
constexpr FieldSpec kCampos_DadosTransporteMaritimo2[] = {
    {"CodigoContratoFOB", "string", "o n"},
    {"CodigoIdentificacaoCarga", "string", "o n"},
    {"CodigoNCM", "string", "o n"},
    {"CodigoPortoCarregamentoTransbordo", "string", "o n"},
    {"CodigoPortoDestinoTransbordo", "string", "o n"},
    {"CodigoRota", "string", "o n"},
    {"CodigoViagem", "string", "o n"},
    {"DataBooking", "string", "o n"},
    {"DataDepositoContainer", "string", "o n"},
    {"DataETADestino", "string", "o n"},
    {"DataETADestinoFinal", "string", "o n"},
    {"DataETASegundaOrigem", "string", "o n"},
    {"DataETASegundoDestino", "string", "o n"},
    {"DataETATransbordo", "string", "o n"},
    {"DataETSTransbordo", "string", "o n"},
    {"DataRetiradaContainerDestino", "string", "o n"},
    {"DescricaoIdentificacaoCarga", "string", "o n"},
    {"DescricaoPortoCarregamentoTransbordo", "string", "o n"},
    {"DescricaoPortoDestinoTransbordo", "string", "o n"},
    {"FretePrepaid", "FretePrepaid", "o"},
    {"Halal", "string", "o n"},
    {"Incoterm", "string", "o n"},
    {"MensagemTransbordo", "string", "o n"},
    {"MetragemCarga", "string", "o n"},
    {"NomeNavioTransbordo", "string", "o n"},
    {"NumeroBL", "string", "o n"},
    {"NumeroViagem", "string", "o n"},
    {"NumeroViagemTransbordo", "string", "o n"},
    {"SegundaDataDeadLineCarga", "string", "o n"},
    {"SegundaDataDeadLineDraf", "string", "o n"},
    {"TipoEnvio", "string", "o n"},
    {"Transbordo", "string", "o n"},
};
// Unlike CargaCancelamento3, this form has no protocol number and adds the reason for a rejection
// and a state of type RetornoSolicitacaoCancelamento.
constexpr FieldSpec kCampos_CargaCancelamento4[] = {
    {"DataCancelamento", "string", "o n"},
    {"MotivoCancelamento", "string", "o n"},
    {"MotivoRejeicaoCancelamento", "string", "o n"},
    {"SituacaoCancelamento", "RetornoSolicitacaoCancelamento", "o"},
    {"UsuarioERP", "string", "o n"},
    {"UsuarioMultisoftware", "string", "o n"},
};
// The amounts are separate decimal fields and the tables express no arithmetic between them, so a
// consumer must not expect the schema to keep them consistent.
constexpr FieldSpec kCampos_CargaDocumentos2[] = {
    {"Conhecimentos", "array of CTe4", "o n"},
    {"PesoBruto", "decimal", "o"},
    {"PesoLiquido", "decimal", "o"},
    {"ProtocoloCarga", "integer", "o"},
    {"ValorFrete", "decimal", "o"},
    {"ValorFreteAPagar", "decimal", "o"},
    {"ValorFreteEmbarcador", "decimal", "o"},
    {"ValorFreteLiquido", "decimal", "o"},
    {"ValorICMS", "decimal", "o"},
};
// The two names beginning with a small p come last because p (112) sorts after every capital
// letter. XML names are case-sensitive, so giving them a capital would make different elements.
constexpr FieldSpec kCampos_Protocolos4[] = {
    {"Destinatario", "Pessoa2", "o n"},
    {"ParametroIdentificacaoCliente", "string", "o n"},
    {"RastreamentoPedido", "string", "o n"},
    {"Remetente", "Pessoa2", "o n"},
    {"protocoloIntegracaoCarga", "integer", "o"},
    {"protocoloIntegracaoPedido", "integer", "o"},
};
// StatusMaritme and StatusAir are two independent fields that both accept null. The table does not
// state that one excludes the other, nor how ShipmentStatus relates to them.
constexpr FieldSpec kCampos_BookingStatus2[] = {
    {"ShipmentStatus", "integer"},
    {"StatusMaritme", "BookingStatusMaritme2", "n"},
    {"StatusAir", "BookingStatusAir2", "n"},
};
// Root of the booking tree. Status leads to BookingStatus2, Portage to its freight, routing and
// cargo parts, and Container to the container details. ModeOfTransport and TypeOfTransport are
// bare integers, so the schema does not restrict their values.
constexpr FieldSpec kCampos_Booking2[] = {
    {"ProtocolReferenceIntegration", "string", "n"},
    {"ClientReference", "string", "n"},
    {"Reference", "string", "n"},
    {"ModeOfTransport", "integer"},
    {"TypeOfTransport", "integer"},
    {"Status", "BookingStatus2", "n"},
    {"Portage", "BookingPortage2", "n"},
    {"Container", "BookingContainer2", "n"},
};
constexpr FieldSpec kCampos_PostagemCorreios2[] = {
    {"NumeroEtiqueta", "string", "o n"},
    {"NumeroPedidoEmbarcador", "string", "o n"},
    {"PLP", "string", "o n"},
};
// The first column is the numbered name that field tables use, and the second is that name without
// its number. The fourth repeats the second except in four rows: Pedido6, Carga4,
// CargaCancelamento4 and Protocolos4 take a trailing 2. For example, Carga3 and Carga4 are both
// Carga in column two, but Carga and Carga2 in column four, under different namespaces. The last
// column must name the table with the same number, since the compiler accepts any field table
// there. Rows follow the order of the tables above.
constexpr ClassRow kClassesCarga[] = {
    {"BookingPortage2", "BookingPortage", "Dominio.ObjetosDeValor.WebService.Carga",
     "BookingPortage", kCampos_BookingPortage2},
    {"BookingContainer2", "BookingContainer", "Dominio.ObjetosDeValor.WebService.Carga",
     "BookingContainer", kCampos_BookingContainer2},
    {"Documento2", "Documento", "Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Documento",
     kCampos_Documento2},
    {"EnvioCancelamentoCTe2", "EnvioCancelamentoCTe",
     "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "EnvioCancelamentoCTe",
     kCampos_EnvioCancelamentoCTe2},
    {"AtualizacaoStatusEtapa2", "AtualizacaoStatusEtapa",
     "Dominio.ObjetosDeValor.WebService.GestaoPatio", "AtualizacaoStatusEtapa",
     kCampos_AtualizacaoStatusEtapa2},
    {"Agrupador2", "Agrupador", "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", "Agrupador",
     kCampos_Agrupador2},
    {"CodigosIntegracao2", "CodigosIntegracao", "Dominio.ObjetosDeValor.WebService.Carga",
     "CodigosIntegracao", kCampos_CodigosIntegracao2},
    {"PortoViagem2", "PortoViagem", "Dominio.ObjetosDeValor.WebService.Carga", "PortoViagem",
     kCampos_PortoViagem2},
    {"NavioViagem2", "NavioViagem", "Dominio.ObjetosDeValor.WebService.Carga", "NavioViagem",
     kCampos_NavioViagem2},
    {"InLand2", "InLand", "Dominio.ObjetosDeValor.WebService.Carga", "InLand", kCampos_InLand2},
    {"ViaTransporte2", "ViaTransporte", "Dominio.ObjetosDeValor.WebService.Carga", "ViaTransporte",
     kCampos_ViaTransporte2},
    {"BookingContainerDetails2", "BookingContainerDetails",
     "Dominio.ObjetosDeValor.WebService.Carga", "BookingContainerDetails",
     kCampos_BookingContainerDetails2},
    {"BookingStatusMaritme2", "BookingStatusMaritme", "Dominio.ObjetosDeValor.WebService.Carga",
     "BookingStatusMaritme", kCampos_BookingStatusMaritme2},
    {"BookingStatusAir2", "BookingStatusAir", "Dominio.ObjetosDeValor.WebService.Carga",
     "BookingStatusAir", kCampos_BookingStatusAir2},
    {"Especie2", "Especie", "Dominio.ObjetosDeValor.WebService.Carga", "Especie", kCampos_Especie2},
    {"Despachante2", "Despachante", "Dominio.ObjetosDeValor.WebService.Carga", "Despachante",
     kCampos_Despachante2},
    {"EmbarqueContainer2", "EmbarqueContainer", "Dominio.ObjetosDeValor.WebService.Carga",
     "EmbarqueContainer", kCampos_EmbarqueContainer2},
    {"CargaIntegracaoCompleta2", "CargaIntegracaoCompleta",
     "Dominio.ObjetosDeValor.WebService.Carga", "CargaIntegracaoCompleta",
     kCampos_CargaIntegracaoCompleta2},
    {"EnvioCancelamentoCarga2", "EnvioCancelamentoCarga",
     "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "EnvioCancelamentoCarga",
     kCampos_EnvioCancelamentoCarga2},
    {"EnvioCancelamentoAverbacaoCTe2", "EnvioCancelamentoAverbacaoCTe",
     "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "EnvioCancelamentoAverbacaoCTe",
     kCampos_EnvioCancelamentoAverbacaoCTe2},
    {"JustificativaCancelamento2", "JustificativaCancelamento",
     "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "JustificativaCancelamento",
     kCampos_JustificativaCancelamento2},
    {"Carga3", "Carga", "Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Carga", kCampos_Carga3},
    {"Pedido6", "Pedido", "Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Pedido2",
     kCampos_Pedido6},
    {"CargaCancelamento3", "CargaCancelamento",
     "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "CargaCancelamento",
     kCampos_CargaCancelamento3},
    {"Roteirizacao2", "Roteirizacao", "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento",
     "Roteirizacao", kCampos_Roteirizacao2},
    {"PedidoAgrupamento2", "PedidoAgrupamento",
     "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", "PedidoAgrupamento",
     kCampos_PedidoAgrupamento2},
    {"CargaFilhaAguardandoIntegracao2", "CargaFilhaAguardandoIntegracao",
     "Dominio.ObjetosDeValor.WebService.Carga", "CargaFilhaAguardandoIntegracao",
     kCampos_CargaFilhaAguardandoIntegracao2},
    {"CargaSituacao2", "CargaSituacao", "Dominio.ObjetosDeValor.WebService.Carga", "CargaSituacao",
     kCampos_CargaSituacao2},
    {"CargaAgrupadaAguardandoIntegracao2", "CargaAgrupadaAguardandoIntegracao",
     "Dominio.ObjetosDeValor.WebService.Carga", "CargaAgrupadaAguardandoIntegracao",
     kCampos_CargaAgrupadaAguardandoIntegracao2},
    {"CargaPreCalculoFreteDadosPedido2", "CargaPreCalculoFreteDadosPedido",
     "Dominio.ObjetosDeValor.WebService.Carga", "CargaPreCalculoFreteDadosPedido",
     kCampos_CargaPreCalculoFreteDadosPedido2},
    {"CargaPreCalculoFrete2", "CargaPreCalculoFrete", "Dominio.ObjetosDeValor.WebService.Carga",
     "CargaPreCalculoFrete", kCampos_CargaPreCalculoFrete2},
    {"CargaRotaFrete2", "CargaRotaFrete", "Dominio.ObjetosDeValor.WebService.Carga",
     "CargaRotaFrete", kCampos_CargaRotaFrete2},
    {"PracaValePedagio2", "PracaValePedagio", "Dominio.ObjetosDeValor.WebService.Carga",
     "PracaValePedagio", kCampos_PracaValePedagio2},
    {"ValePedagio2", "ValePedagio", "Dominio.ObjetosDeValor.WebService.Carga", "ValePedagio",
     kCampos_ValePedagio2},
    {"BookingPortageCargoDetails2", "BookingPortageCargoDetails",
     "Dominio.ObjetosDeValor.WebService.Carga", "BookingPortageCargoDetails",
     kCampos_BookingPortageCargoDetails2},
    {"BookingPortageRoutingInformation2", "BookingPortageRoutingInformation",
     "Dominio.ObjetosDeValor.WebService.Carga", "BookingPortageRoutingInformation",
     kCampos_BookingPortageRoutingInformation2},
    {"BookingPortageFreight2", "BookingPortageFreight", "Dominio.ObjetosDeValor.WebService.Carga",
     "BookingPortageFreight", kCampos_BookingPortageFreight2},
    {"DadosTransporte2", "DadosTransporte", "Dominio.ObjetosDeValor.WebService.Carga",
     "DadosTransporte", kCampos_DadosTransporte2},
    {"Carga4", "Carga", "Dominio.ObjetosDeValor.WebService.Carga", "Carga2", kCampos_Carga4},
    {"NotaFiscal4", "NotaFiscal", "Dominio.ObjetosDeValor.WebService.Carga", "NotaFiscal",
     kCampos_NotaFiscal4},
    {"RetornoBooking2", "RetornoBooking", "Dominio.ObjetosDeValor.WebService.Carga",
     "RetornoBooking", kCampos_RetornoBooking2},
    {"AjusteDatasPedido2", "AjusteDatasPedido", "Dominio.ObjetosDeValor.WebService.Carga",
     "AjusteDatasPedido", kCampos_AjusteDatasPedido2},
    {"DadosTransporteMaritimo2", "DadosTransporteMaritimo",
     "Dominio.ObjetosDeValor.WebService.Carga", "DadosTransporteMaritimo",
     kCampos_DadosTransporteMaritimo2},
    {"CargaCancelamento4", "CargaCancelamento", "Dominio.ObjetosDeValor.WebService.Carga",
     "CargaCancelamento2", kCampos_CargaCancelamento4},
    {"CargaDocumentos2", "CargaDocumentos", "Dominio.ObjetosDeValor.WebService.Carga",
     "CargaDocumentos", kCampos_CargaDocumentos2},
    {"Protocolos4", "Protocolos", "Dominio.ObjetosDeValor.WebService.Carga", "Protocolos2",
     kCampos_Protocolos4},
    {"BookingStatus2", "BookingStatus", "Dominio.ObjetosDeValor.WebService.Carga", "BookingStatus",
     kCampos_BookingStatus2},
    {"Booking2", "Booking", "Dominio.ObjetosDeValor.WebService.Carga", "Booking", kCampos_Booking2},
    {"PostagemCorreios2", "PostagemCorreios", "Dominio.ObjetosDeValor.WebService.Carga",
     "PostagemCorreios", kCampos_PostagemCorreios2},
};

}  // namespace

// Gives other units access to the table, which the unnamed namespace otherwise keeps private to
// this one.
std::span<const ClassRow> ClassesCarga() {
    // The span takes its length from the array, so a new row needs no count to be updated. It
    // copies nothing and owns nothing, and it stays valid for the whole run because the array has
    // static storage.
    return kClassesCarga;
}

}  // namespace zempo::contracts::ws_cargas
