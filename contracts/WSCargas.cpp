/*
 * Describes the ICargas SOAP interface in constant tables and turns them into a contract unit and
 * registry entries. RegistraWSCargas takes a unit such as MontaWSCargas returns, since it looks up
 * ICargas in it. Both walk TiposCargas and then kGrupos, so a class group added to kGrupos reaches
 * declaration and registration alike. One operation is spread over its kParams_ array, kOperacoes,
 * kMetodos and kParametros, which are tied together by name strings and have to be kept in step.
 * NamespaceClienteCargas supplies the namespace that depends on configuration.
 */
#include "contracts/WSCargas.h"

#include "contracts/WSCargas_tabelas.h"
#include "contracts/contract.h"
#include "contracts/namespaces.h"
#include "contracts/registry.h"
#include "contracts/tables.h"

namespace zempo::contracts::ws_cargas {

namespace {

// The operations in declaration order, then the registered extras: every operation's return
// element "<operation>Result" (optional, nillable), its registered parameters in parameter
// order and last its return element as a parameter, in the namespace of the result wrappers.
constexpr ParamSpec kParams_GerarEncaixeRetira[] = {
    {"carregamentoIntegracao", "Carregamento4"},
};
// An array parameter needs a second piece of data elsewhere: the type here is
// "ArrayOfPostagemCorreios", and the kParametros row for the same parameter names each item
// "PostagemCorreios". Changing the type without that row leaves the two out of step.
constexpr ParamSpec kParams_AtualizarPLPeObejtoPostalCorreios[] = {
    {"postagensCorreios", "ArrayOfPostagemCorreios"},
};
// Each entry pairs a parameter name with its type name. The array has to be defined above
// kOperacoes, which refers to it and takes its length from the array type, so adding a parameter
// needs no count.
constexpr ParamSpec kParams_RecebimentoBooking[] = {
    {"booking", "Booking2"},
};
// The type has an array field of its own: kItens names the items of its "DadosPedidos" field
// "CargaPreCalculoFreteDadosPedido". A class parameter may therefore depend on rows in kItens as
// well as on its row in kParametros.
constexpr ParamSpec kParams_SolicitarPreCalculoCarga[] = {
    {"cargaIntegracaoPreCalculo", "CargaPreCalculoFrete2"},
};
constexpr ParamSpec kParams_InformarRotaCarga[] = {
    {"rotaFrete", "CargaRotaFrete2"},
};
// The type "ValePedagio2" has a kItens row for its "PracasValePedagio" field, whose items are
// called "PracaValePedagio".
constexpr ParamSpec kParams_IntegrarValePedagioCarga[] = {
    {"integracaoValePedagio", "ValePedagio2"},
};
constexpr ParamSpec kParams_InformarDadosTransporteCarga[] = {
    {"dadosTransporte", "DadosTransporte2"},
};
constexpr ParamSpec kParams_InformarEmbarqueContainer[] = {
    {"embarqueContainer", "EmbarqueContainer2"},
};
// "Carregamento3" is a different type from the "Carregamento4" that GerarEncaixeRetira takes.
// Their kParametros rows also have different keys: "Dominio.ObjetosDeValor.Embarcador.Carga" here
// and the one ending in "EncaixeRetira" there. The numeric suffix is what tells the two types
// apart.
constexpr ParamSpec kParams_GerarCarregamento[] = {
    {"carregamento", "Carregamento3"},
};
constexpr ParamSpec kParams_AjustarDatasPedido[] = {
    {"ajusteDatasPedido", "AjusteDatasPedido2"},
};
constexpr ParamSpec kParams_CallbackIntegracaoBooking[] = {
    {"retornoBooking", "RetornoBooking2"},
};
// The kParametros row for this parameter uses the key "Dominio.ObjetosDeValor.WebService.Rest",
// the same base name that NamespaceClienteCargas extends with the customer. The row holds the
// plain key, without the customer part.
constexpr ParamSpec kParams_SalvarDocumentoTransporte[] = {
    {"documentoTransporte", "DocumentoTransporte2"},
};
// This takes "CargaIntegracaoCompleta2" and returns "RetornoOfint2", while AdicionarCarga takes
// "CargaIntegracao2" and returns "RetornoOfProtocolosVQbIXuKl2". The two differ in both
// directions, so a caller cannot switch from one to the other by name only.
constexpr ParamSpec kParams_AdicionarCargaCompleta[] = {
    {"cargaIntegracaoCompleta", "CargaIntegracaoCompleta2"},
};
// The parameter type sits under its own key, ending in "WebService.CargaCancelamento", and not
// under the "WebService.Carga" key that most neighbouring operations use.
constexpr ParamSpec kParams_EnviarCancelamentoCarga[] = {
    {"envioCancelamentoCarga", "EnvioCancelamentoCarga2"},
};
constexpr ParamSpec kParams_EnviarCargaDocumentos[] = {
    {"cargaDocumentos", "CargaDocumentos2"},
};
// Here "protocolo" is the class "Protocolos4". Other operations use the same parameter name for a
// plain "integer", for example ConfirmarImpressaoCarga, so the type follows from operation and
// parameter together and never from the parameter name alone.
constexpr ParamSpec kParams_ConfirmarFrete[] = {
    {"protocolo", "Protocolos4"},
};
// Two integers and a boolean, none of which has a row in kParametros; the only row of this
// operation there is the one for its return element.
constexpr ParamSpec kParams_InformarSeparacaoMercadoria[] = {
    {"protocolo", "integer"},
    {"percentualSeparacao", "integer"},
    {"separacaoMercadoriaConfirmada", "boolean"},
};
// "Viagem2" belongs to the "Dominio.ObjetosDeValor.Embarcador.Carga" key, and kItens names the
// items of its "Schedules" field "Schedule".
constexpr ParamSpec kParams_SalvarNavioViagemDirecao[] = {
    {"viagem", "Viagem2"},
};
// The new quantity comes before the booking number it applies to. Of the two, only the string
// "numeroBooking" has a kParametros row, with an empty namespace key and the flag "n".
constexpr ParamSpec kParams_AlterarQuantidadeContainerBooking[] = {
    {"novaQuantidade", "integer"},
    {"numeroBooking", "string"},
};
// The operation without the V2 suffix takes no parameters and returns the same type. This boolean
// does have a kParametros row with the flag "n", unlike the boolean in
// InformarSeparacaoMercadoria, so whether a row exists cannot be worked out from the type.
constexpr ParamSpec kParams_BuscarCargasPorTransportadorV2[] = {
    {"naoRetornarCargasComplementares", "boolean"},
};
// Takes a plain integer and returns "RetornoOfstring2". The similarly named
// ConfirmarIntegracaoCarga takes "Protocolos4" and returns "RetornoOfboolean2", so the names are
// close but the signatures are not.
constexpr ParamSpec kParams_ConfirmarIntegracaoCargaTransportador[] = {
    {"protocolo", "integer"},
};
// "ObservacaoEncerramento" starts with a capital, unlike the parameter before it. Its kParametros
// row has the same spelling, and both strings have to change together.
constexpr ParamSpec kParams_EncerrarCarga[] = {
    {"protocoloIntegracaoCarga", "integer"},
    {"ObservacaoEncerramento", "string"},
};
// The pair "inicio" and "limite" recurs in the paged queries, in this order, and the matching
// return types contain "PaginacaoOf". Both are plain integers, so swapping them would still
// compile and would only change what a caller sends. These tables set no range for either one.
constexpr ParamSpec kParams_BuscaTiposDeOperacao[] = {
    {"inicio", "integer"},
    {"limite", "integer"},
};
constexpr ParamSpec kParams_BuscarModelosVeiculares[] = {
    {"inicio", "integer"},
    {"limite", "integer"},
};
// The reply is a page of "TipoCargaEmbarcador" items: kItens gives that name to the "Itens" field
// of the page class. The page class name there is not the whole return type, which wraps it in
// another "RetornoOf".
constexpr ParamSpec kParams_BuscarTiposDeCargaEmbarcador[] = {
    {"inicio", "integer"},
    {"limite", "integer"},
};
// Returns "RetornoOfProtocolosVQbIXuKl2", a single value, whereas BuscarCarga returns an array
// type.
constexpr ParamSpec kParams_ConsultarCargaAtivaPorNumero[] = {
    {"numeroCarga", "string"},
};
// The data object comes first and the two identifiers after it, load before order. Both
// identifiers are integers, so reversing them would pass every type check and address the wrong
// records.
constexpr ParamSpec kParams_AtualizarPedido[] = {
    {"dadosIntegracao", "CargaIntegracao2"},
    {"protocoloCarga", "integer"},
    {"protocoloPedido", "integer"},
};
// "CargaIntegracao2" is shared by AdicionarCarga, AtualizarCarga, AtualizarPedido and
// AdicionarPedido. kItens has eleven rows for its array fields, so a change to that type or to its
// item names affects all four operations.
constexpr ParamSpec kParams_AdicionarCarga[] = {
    {"cargaIntegracao", "CargaIntegracao2"},
};
// The parameter name "Agrupador" is capitalised, as it is in kParametros. Its key ends in
// "WebService.Carga.Agrupamento", and kItens calls the items of its "Pedidos" field
// "PedidoAgrupamento", not "Pedido".
constexpr ParamSpec kParams_AdicionarAgrupamentoDeCargas[] = {
    {"Agrupador", "Agrupador2"},
};
// A list of integers is typed "ArrayOfint", while a single one is typed "integer". The kParametros
// row uses the key "#arrays" and the item name "int", so the two spellings of the integer type
// have to be kept apart.
constexpr ParamSpec kParams_AgruparCargas[] = {
    {"ProtocoloCargas", "ArrayOfint"},
};
// The data object comes before the identifier here; AdicionarPedido has the same two parameters in
// the opposite order. The order in the array is the parameter order of the operation, so an entry
// must not be moved to make the two look alike.
constexpr ParamSpec kParams_AtualizarCarga[] = {
    {"cargaIntegracao", "CargaIntegracao2"},
    {"protocolo", "Protocolos4"},
};
// The two parameters need different keys in kParametros: "protocolo" is under "WebService.Carga"
// and "valorFrete" under "Embarcador.Frete". Each parameter carries its own key, so one operation
// can draw on several namespaces.
constexpr ParamSpec kParams_AtualizarValorFrete[] = {
    {"protocolo", "Protocolos4"},
    {"valorFrete", "FreteValor2"},
};
// The second parameter is an array under a key ending in "WebService.GestaoPatio", with items
// named "AtualizacaoStatusEtapa"; the first is a single object under "WebService.Carga".
constexpr ParamSpec kParams_AtualizarStatusPreCarga[] = {
    {"protocolo", "Protocolos4"},
    {"etapas", "ArrayOfAtualizacaoStatusEtapa"},
};
// The data object comes first and the identifier second, as in AtualizarCarga and in contrast to
// AtualizarValorFrete.
constexpr ParamSpec kParams_AtualizarRolagemCarga[] = {
    {"cargaAtualizacaoRolagem", "CargaAtualizacaoRolagem2"},
    {"protocolo", "Protocolos4"},
};
constexpr ParamSpec kParams_BuscarCarga[] = {
    {"protocolo", "Protocolos4"},
};
// Takes a list of integers, with the same "#arrays" key and "int" item name as AgruparCargas, and
// returns "RetornoOfboolean2", so the reply type holds one boolean for the call and not a list.
constexpr ParamSpec kParams_ConfirmarIntegracaoCargasAgrupadas[] = {
    {"ListaProtocoloCarga", "ArrayOfint"},
};
constexpr ParamSpec kParams_BuscarSituacaoCarga[] = {
    {"protocolo", "Protocolos4"},
};
// "Protocolos3" is not the "Protocolos4" of the neighbouring operations; its kParametros key is
// "Dominio.ObjetosDeValor.Embarcador.Documentos". The parameter name is the same, so a copied row
// has to be corrected in both the type and the key.
constexpr ParamSpec kParams_BuscarDocumentacao[] = {
    {"protocolo", "Protocolos3"},
};
// Pages of "Protocolos" come back from this query and from BuscarCargasPendentesIntegracao, but
// from two page types whose generated suffixes differ, "oGuvdyq5" here and "VQbIXuKl" there. The
// suffix is part of the type name and cannot be shortened.
constexpr ParamSpec kParams_BuscarDocumentacoesPendentesIntegracao[] = {
    {"inicio", "integer"},
    {"limite", "integer"},
};
// The paging pair is followed by two string filters. Each filter has a kParametros row with the
// flag "n", while the integers have none.
constexpr ParamSpec kParams_BuscarCargasPendentesIntegracao[] = {
    {"inicio", "integer"},
    {"limite", "integer"},
    {"codigoIntegracaoTipoOperacao", "string"},
    {"codigoIntegracaoFilial", "string"},
};
constexpr ParamSpec kParams_BuscarCargasRedespachoPendenteIntegracao[] = {
    {"inicio", "integer"},
    {"limite", "integer"},
};
// The identifier comes first and the data second, the reverse of AtualizarCarga. The operation
// returns "RetornoOfProtocolosVQbIXuKl2", the same type as AdicionarCarga.
constexpr ParamSpec kParams_AdicionarPedido[] = {
    {"protocolo", "Protocolos4"},
    {"cargaIntegracao", "CargaIntegracao2"},
};
// Both parameters have the type "Protocolos4", so only name and position tell the source from the
// target. Swapping the two entries would still compile and would reverse the declared order.
constexpr ParamSpec kParams_TransferirPedidoEntreCargas[] = {
    {"protocoloOriginal", "Protocolos4"},
    {"protocoloFinal", "Protocolos4"},
};
constexpr ParamSpec kParams_RemoverPedido[] = {
    {"protocolo", "Protocolos4"},
};
// Identifies the load by a "Protocolos4" object, whereas FecharCarga, right below, takes an
// integer called "protocoloIntegracaoCarga". The two forms are not interchangeable.
constexpr ParamSpec kParams_ConfirmarIntegracaoCarga[] = {
    {"protocolo", "Protocolos4"},
};
constexpr ParamSpec kParams_FecharCarga[] = {
    {"protocoloIntegracaoCarga", "integer"},
};
// Seven parameters, of which three have a kParametros row: the two strings and "forma". The three
// integers and the decimal have none. "forma" is an enumeration, and its row is the only one in
// kParametros with empty flags in place of "n".
constexpr ParamSpec kParams_AverbarCarga[] = {
    {"protocoloIntegracaoCarga", "integer"},
    {"codigoBooking", "integer"},
    {"numeroBooking", "string"},
    {"codigoOrdemServico", "integer"},
    {"numeroOrgemServico", "string"},
    {"forma", "FormaAverbacaoCTE"},
    {"novoValorMercadoria", "decimal"},
};
// The five parameters are the first five of AverbarCarga, with the same names, types and order.
// The arrays are separate, so a change meant for both has to be made twice.
constexpr ParamSpec kParams_BloquearCancelamentoCarga[] = {
    {"protocoloIntegracaoCarga", "integer"},
    {"codigoBooking", "integer"},
    {"numeroBooking", "string"},
    {"codigoOrdemServico", "integer"},
    {"numeroOrgemServico", "string"},
};
// The five parameters of BloquearCancelamentoCarga, followed by "chaveCTe". All three strings have
// kParametros rows with an empty namespace key; the three integers have none.
constexpr ParamSpec kParams_InformarSinitroAvariaCarga[] = {
    {"protocoloIntegracaoCarga", "integer"},
    {"codigoBooking", "integer"},
    {"numeroBooking", "string"},
    {"codigoOrdemServico", "integer"},
    {"numeroOrgemServico", "string"},
    {"chaveCTe", "string"},
};
// The return type is a page of plain integers, "RetornoOfPaginacaoOfint51p1vPsU2". For the page
// class, kItens names each item of "Itens" as "int", so the reply lists numbers and not load
// objects.
constexpr ParamSpec kParams_BuscarCargasAguardandoConfirmacaoCancelamento[] = {
    {"inicio", "integer"},
    {"limite", "integer"},
};
constexpr ParamSpec kParams_ConfirmarRecebimentoCancelamentoCarga[] = {
    {"protocoloIntegracaoCarga", "integer"},
};
// The two texts after the integer are both strings, reason first and requesting user second. Each
// has a kParametros row marked "n".
constexpr ParamSpec kParams_SolicitarCancelamentoDaCarga[] = {
    {"protocoloIntegracaoCarga", "integer"},
    {"motivoDoCancelamento", "string"},
    {"usuarioERPSolicitouCancelamento", "string"},
};
// Same parameters and same return type as SolicitarCancelamentoDaCarga; what tells the two
// operations apart is the name alone.
constexpr ParamSpec kParams_SolicitarCancelamentoDosDocumentosDaCarga[] = {
    {"protocoloIntegracaoCarga", "integer"},
    {"motivoDoCancelamento", "string"},
    {"usuarioERPSolicitouCancelamento", "string"},
};
// Takes an order identifier and not a load identifier, and has no user parameter, yet returns the
// same type as the two cancellation requests above it.
constexpr ParamSpec kParams_SolicitarCancelamentoDoPedido[] = {
    {"protocoloIntegracaoPedido", "integer"},
    {"motivoDoCancelamento", "string"},
};
// Returns "RetornoOfCargaCancelamentoVQbIXuKl2", as does the query for document cancellation that
// follows. BuscarCargasCanceladasPorTransportador uses a "CargaCancelamento" array type with
// another suffix, "g6I2ue_Sm2", so the results are different types.
constexpr ParamSpec kParams_ConsultarDetalhesCancelamentoDaCarga[] = {
    {"protocoloIntegracaoCarga", "integer"},
};
constexpr ParamSpec kParams_ConsultarDetalhesCancelamentoDocumentosDaCarga[] = {
    {"protocoloIntegracaoCarga", "integer"},
};
// The reply nests one array in another: kItens names the outer items "RateioFreteProduto", and
// those of their "ListaRateioComponentes" field "RateioFreteProdutoComponentes". Both rows are
// needed to name every level.
constexpr ParamSpec kParams_ConsultarRateioFreteProdutos[] = {
    {"protocolo", "Protocolos4"},
};
// The same "CodigosIntegracao2" type serves this operation and the summary query below. This one
// returns an array of "CargaIntegracao", the other a single "RetornoOfCargapqvO6z3K2".
constexpr ParamSpec kParams_BuscarCargaPorCodigosIntegracao[] = {
    {"codigosIntegracao", "CodigosIntegracao2"},
};
constexpr ParamSpec kParams_BuscarResumoCargaPorCodigosIntegracao[] = {
    {"codigosIntegracao", "CodigosIntegracao2"},
};
// Shares its parameters and its page type with BuscarCarregamentosPendentesIntegracao. Each has
// its own confirming operation, ConfirmarIntegracaoCarregamentoEmMontagem for this one and
// ConfirmarIntegracaoCarregamento for the other, and the reply type gives no hint of which to use.
constexpr ParamSpec kParams_BuscarCarregamentoEmMontagemPendenteIntegracao[] = {
    {"inicio", "integer"},
    {"limite", "integer"},
};
constexpr ParamSpec kParams_BuscarCarregamentosPendentesIntegracao[] = {
    {"inicio", "integer"},
    {"limite", "integer"},
};
// The integer identifies a pre-load, as the name says, and the result is a single
// "CarregamentoPreCarga" type whose "Motoristas" items are named in kItens.
constexpr ParamSpec kParams_BuscarPreCarga[] = {
    {"protocoloPreCarga", "integer"},
};
constexpr ParamSpec kParams_ConfirmarIntegracaoCarregamento[] = {
    {"protocolo", "integer"},
};
constexpr ParamSpec kParams_ConfirmarIntegracaoCarregamentoEmMontagem[] = {
    {"protocolo", "integer"},
};
// The type name ends in 2, "ArrayOfProtocolos2", while the item name in kParametros is the bare
// "Protocolos". The suffix belongs to the type name in this unit and is left out of the item name.
constexpr ParamSpec kParams_VincularCargas[] = {
    {"protocolos", "ArrayOfProtocolos2"},
};
constexpr ParamSpec kParams_BloquearCargaFilaCarregamento[] = {
    {"protocolo", "integer"},
};
constexpr ParamSpec kParams_LiberarCargaFilaCarregamento[] = {
    {"protocolo", "integer"},
};
constexpr ParamSpec kParams_LiberarEmissaoSemNFe[] = {
    {"protocoloIntegracaoCarga", "integer"},
};
// "emails" is one string in spite of its plural name, not an "ArrayOfstring", so several addresses
// would have to share the text. These tables state no separator.
constexpr ParamSpec kParams_SolicitarEnvioEmailDocumentosDaCarga[] = {
    {"protocoloIntegracaoCarga", "integer"},
    {"emails", "string"},
};
constexpr ParamSpec kParams_ConfirmarImpressaoCarga[] = {
    {"protocolo", "integer"},
};
// The identifier alone is sent; nothing in the signature separates this confirmation from
// ConfirmarImpressaoCarga or ConfirmarIntegracaoCarregamento, which also take one integer
// "protocolo" and return "RetornoOfboolean2".
constexpr ParamSpec kParams_ConfirmarIntegracaoCargaComCanhotosDigitalizados[] = {
    {"protocolo", "integer"},
};
constexpr ParamSpec kParams_AlterarNumeroCarga[] = {
    {"protocoloCarga", "integer"},
    {"numeroCarga", "string"},
};
// Has the same two parameters as AlterarNumeroCarga, identifier first and number second, and the
// same return type. A mistaken operation name would therefore still pass as a well-typed call.
constexpr ParamSpec kParams_RemoverOutrosNumerosCarga[] = {
    {"protocoloCarga", "integer"},
    {"numeroCarga", "string"},
};
// The integer is an order identifier, although the operation name starts with the load, and the
// reply is "RetornoOfboolean2", not a load object.
constexpr ParamSpec kParams_ConsultarCargaPedido[] = {
    {"protocoloPedido", "integer"},
};
// The moment is carried as a "string", not as a date type, so nothing in the table checks its
// format. The other date parameters of this contract, such as "dataInicioViagem", are strings as
// well.
constexpr ParamSpec kParams_InformarInicioViagemCarga[] = {
    {"protocoloCarga", "integer"},
    {"dataHora", "string"},
};
constexpr ParamSpec kParams_ConfirmarIntegracaoCancelamentoTransportador[] = {
    {"protocolo", "integer"},
};
constexpr ParamSpec kParams_BuscarDiarioBordo[] = {
    {"protocoloCarga", "integer"},
};
// The key for this type ends in "WebService.Pedido", in the singular and apart from
// "WebService.Carga"; SalvarProduto uses yet another key that ends in "Embarcador.Pedido".
constexpr ParamSpec kParams_AlterarPedido[] = {
    {"alteracaoPedido", "AlteracaoPedido2"},
};
// The two objects come from different keys, "Embarcador.Carga" for the vehicle model and
// "WebService.Carga" for the identifier. For the model, kItens also names the items of its
// "DivisaoCapacidade" field.
constexpr ParamSpec kParams_AtualizarModeloVeicularCarga[] = {
    {"modeloVeicular", "ModeloVeicular2"},
    {"protocolo", "Protocolos4"},
};
// Returns one string; the list version that follows takes the same integer and returns an array
// type, whose "Objeto" items kItens names "string".
constexpr ParamSpec kParams_BuscarReciboValePedagio[] = {
    {"protocoloCarga", "integer"},
};
constexpr ParamSpec kParams_BuscarListaReciboValePedagio[] = {
    {"protocoloCarga", "integer"},
};
constexpr ParamSpec kParams_BuscarDocumentoCIOT[] = {
    {"protocoloCarga", "integer"},
};
// Paged query answered by ConfirmarConsultaAlteracoesPedidosFinalizadas, which takes a list of
// integers. A page is read with "inicio" and "limite", and the confirmation names its entries one
// by one.
constexpr ParamSpec kParams_ConsultarAlteracoesPedidosFinalizadas[] = {
    {"inicio", "integer"},
    {"limite", "integer"},
};
constexpr ParamSpec kParams_BuscarCargasComCanhotosDigitalizados[] = {
    {"inicio", "integer"},
    {"limite", "integer"},
};
// Four parameters in the order code, description, lower bound, upper bound. Only the two strings
// have kParametros rows here. Both bounds are decimals, so exchanging them would not be caught by
// type.
constexpr ParamSpec kParams_CriarFaixaTemperatura[] = {
    {"codigoIntegracao", "string"},
    {"descricao", "string"},
    {"faixaInicial", "decimal"},
    {"faixaFinal", "decimal"},
};
// The parameters repeat CriarFaixaTemperatura exactly, but the rows in kParametros do not: here
// the decimals "faixaInicial" and "faixaFinal" also have rows with the flag "n". Copying the rows
// of one operation to the other would change how its bounds are registered.
constexpr ParamSpec kParams_AtualizarFaixaTemperatura[] = {
    {"codigoIntegracao", "string"},
    {"descricao", "string"},
    {"faixaInicial", "decimal"},
    {"faixaFinal", "decimal"},
};
constexpr ParamSpec kParams_BuscarEDINotfisCargas[] = {
    {"dataHoraInicio", "string"},
};
// The returned grouping holds the identifiers of its loads as integers: kItens names the items of
// "ProtocoloCargasAgrupadas" as "int".
constexpr ParamSpec kParams_BuscarAgrupamentoCarga[] = {
    {"protocoloCarga", "integer"},
};
// Another "ArrayOfint" parameter, registered with "#arrays" and "int" like those of AgruparCargas
// and ConfirmarIntegracaoCargasAgrupadas.
constexpr ParamSpec kParams_ConfirmarConsultaAlteracoesPedidosFinalizadas[] = {
    {"protocolosIntegracaoPedido", "ArrayOfint"},
};
// The result is a page type, yet there is no "inicio" or "limite" here, only the load identifier.
// The paging pair can therefore not be assumed from a "PaginacaoOf" return type.
constexpr ParamSpec kParams_BuscarDetalhesValePedagio[] = {
    {"protocoloCarga", "integer"},
};
constexpr ParamSpec kParams_ConfirmarIntegracaoCargaPedidoDestinado[] = {
    {"protocolo", "integer"},
};
// The items of the array are registered as "Pedido" under the "WebService.Carga" key. Several
// classes in kItens share that stem, from "Pedido5" to "Pedido8", so the item name alone does not
// say which class is meant.
constexpr ParamSpec kParams_DisponibilizarCargaPedidosDestinadoParaSeparacao[] = {
    {"pedidos", "ArrayOfPedido"},
};
// The singular form takes a load identifier and returns one "RetornoOfCargaVQbIXuKl2";
// BuscarCargasPorTransportador takes nothing and returns an array of the same item type.
constexpr ParamSpec kParams_BuscarCargaPorTransportador[] = {
    {"protocoloCarga", "integer"},
};
// "Produto3" has four array fields with rows in kItens. Two of them use the field name itself as
// the item name, "Filiais" and "Organizacao", so the item name is not always a singular of the
// field.
constexpr ParamSpec kParams_SalvarProduto[] = {
    {"produto", "Produto3"},
};
// The trip operations identify the document by the string "chaveCTe" and not by an integer
// "protocolo". All three parameters are strings and all have kParametros rows, so a wrong order
// would not show in the types.
constexpr ParamSpec kParams_IniciarViagem[] = {
    {"chaveCTe", "string"},
    {"dataInicioViagem", "string"},
    {"nomeEmpurrador", "string"},
};
// Takes the same key as IniciarViagem, but the date parameter has its own name, "dataFinalViagem"
// and not "dataInicioViagem"; the rows of the two operations cannot be shared.
constexpr ParamSpec kParams_FinalizarViagem[] = {
    {"chaveCTe", "string"},
    {"dataFinalViagem", "string"},
};
constexpr ParamSpec kParams_AtualizarPrevisaoEntrega[] = {
    {"chaveCTe", "string"},
    {"dataPrevisaoEntrega", "string"},
};
// Each row joins an operation name, a span over its kParams_ array and its return type. Four
// operations have no parameters and pass {} in the middle column, which gives an empty span.
// AverbarCarga, for example, points at an array of seven entries and returns "RetornoOfboolean2".
// The order here is the declaration order, so a new operation goes where it belongs in that order,
// with its rows in kMetodos and kParametros at the matching place.
constexpr OperationRow kOperacoes[] = {
    {"GerarEncaixeRetira", kParams_GerarEncaixeRetira, "RetornoOfArrayOfProtocolosVQbIXuKl2"},
    {"AtualizarPLPeObejtoPostalCorreios", kParams_AtualizarPLPeObejtoPostalCorreios,
     "RetornoOfboolean2"},
    {"RecebimentoBooking", kParams_RecebimentoBooking, "RetornoOfboolean2"},
    {"SolicitarPreCalculoCarga", kParams_SolicitarPreCalculoCarga, "RetornoOfboolean2"},
    {"InformarRotaCarga", kParams_InformarRotaCarga, "RetornoOfboolean2"},
    {"IntegrarValePedagioCarga", kParams_IntegrarValePedagioCarga, "RetornoOfboolean2"},
    {"InformarDadosTransporteCarga", kParams_InformarDadosTransporteCarga, "RetornoOfboolean2"},
    {"InformarEmbarqueContainer", kParams_InformarEmbarqueContainer, "RetornoOfboolean2"},
    {"GerarCarregamento", kParams_GerarCarregamento, "RetornoOfint2"},
    {"AjustarDatasPedido", kParams_AjustarDatasPedido, "RetornoOfboolean2"},
    {"CallbackIntegracaoBooking", kParams_CallbackIntegracaoBooking, "RetornoOfboolean2"},
    {"SalvarDocumentoTransporte", kParams_SalvarDocumentoTransporte, "RetornoOfint2"},
    {"AdicionarCargaCompleta", kParams_AdicionarCargaCompleta, "RetornoOfint2"},
    {"EnviarCancelamentoCarga", kParams_EnviarCancelamentoCarga, "RetornoOfboolean2"},
    {"EnviarCargaDocumentos", kParams_EnviarCargaDocumentos, "RetornoOfboolean2"},
    {"ConfirmarFrete", kParams_ConfirmarFrete, "RetornoOfboolean2"},
    {"InformarSeparacaoMercadoria", kParams_InformarSeparacaoMercadoria, "RetornoOfboolean2"},
    {"SalvarNavioViagemDirecao", kParams_SalvarNavioViagemDirecao, "RetornoOfboolean2"},
    {"AlterarQuantidadeContainerBooking", kParams_AlterarQuantidadeContainerBooking,
     "RetornoOfboolean2"},
    {"BuscarCargasPorTransportador", {}, "RetornoOfArrayOfCargaVQbIXuKl2"},
    {"BuscarCargasPorTransportadorV2", kParams_BuscarCargasPorTransportadorV2,
     "RetornoOfArrayOfCargaVQbIXuKl2"},
    {"ConfirmarIntegracaoCargaTransportador", kParams_ConfirmarIntegracaoCargaTransportador,
     "RetornoOfstring2"},
    {"EncerrarCarga", kParams_EncerrarCarga, "RetornoOfboolean2"},
    {"BuscaTiposDeOperacao", kParams_BuscaTiposDeOperacao,
     "RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2"},
    {"BuscarModelosVeiculares", kParams_BuscarModelosVeiculares,
     "RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2"},
    {"BuscarTiposDeCargaEmbarcador", kParams_BuscarTiposDeCargaEmbarcador,
     "RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2"},
    {"ConsultarCargaAtivaPorNumero", kParams_ConsultarCargaAtivaPorNumero,
     "RetornoOfProtocolosVQbIXuKl2"},
    {"AtualizarPedido", kParams_AtualizarPedido, "RetornoOfboolean2"},
    {"AdicionarCarga", kParams_AdicionarCarga, "RetornoOfProtocolosVQbIXuKl2"},
    {"AdicionarAgrupamentoDeCargas", kParams_AdicionarAgrupamentoDeCargas, "RetornoOfint2"},
    {"AgruparCargas", kParams_AgruparCargas, "RetornoOfint2"},
    {"AtualizarCarga", kParams_AtualizarCarga, "RetornoOfboolean2"},
    {"AtualizarValorFrete", kParams_AtualizarValorFrete, "RetornoOfboolean2"},
    {"AtualizarStatusPreCarga", kParams_AtualizarStatusPreCarga, "RetornoOfboolean2"},
    {"AtualizarRolagemCarga", kParams_AtualizarRolagemCarga, "RetornoOfboolean2"},
    {"BuscarCarga", kParams_BuscarCarga, "RetornoOfArrayOfCargaIntegracaoVQbIXuKl2"},
    {"BuscarCargasAgrupadasAguardandoIntegracao",
     {},
     "RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2"},
    {"ConfirmarIntegracaoCargasAgrupadas", kParams_ConfirmarIntegracaoCargasAgrupadas,
     "RetornoOfboolean2"},
    {"BuscarSituacaoCarga", kParams_BuscarSituacaoCarga, "RetornoOfArrayOfCargaSituacaoVQbIXuKl2"},
    {"BuscarDocumentacao", kParams_BuscarDocumentacao, "RetornoOfArrayOfDocumentacaooGuvdyq52"},
    {"BuscarDocumentacoesPendentesIntegracao", kParams_BuscarDocumentacoesPendentesIntegracao,
     "RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2"},
    {"BuscarCargasPendentesIntegracao", kParams_BuscarCargasPendentesIntegracao,
     "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2"},
    {"BuscarCargasRedespachoPendenteIntegracao", kParams_BuscarCargasRedespachoPendenteIntegracao,
     "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2"},
    {"AdicionarPedido", kParams_AdicionarPedido, "RetornoOfProtocolosVQbIXuKl2"},
    {"TransferirPedidoEntreCargas", kParams_TransferirPedidoEntreCargas, "RetornoOfboolean2"},
    {"RemoverPedido", kParams_RemoverPedido, "RetornoOfboolean2"},
    {"ConfirmarIntegracaoCarga", kParams_ConfirmarIntegracaoCarga, "RetornoOfboolean2"},
    {"FecharCarga", kParams_FecharCarga, "RetornoOfboolean2"},
    {"AverbarCarga", kParams_AverbarCarga, "RetornoOfboolean2"},
    {"BloquearCancelamentoCarga", kParams_BloquearCancelamentoCarga, "RetornoOfboolean2"},
    {"InformarSinitroAvariaCarga", kParams_InformarSinitroAvariaCarga, "RetornoOfboolean2"},
    {"BuscarCargasAguardandoConfirmacaoCancelamento",
     kParams_BuscarCargasAguardandoConfirmacaoCancelamento, "RetornoOfPaginacaoOfint51p1vPsU2"},
    {"ConfirmarRecebimentoCancelamentoCarga", kParams_ConfirmarRecebimentoCancelamentoCarga,
     "RetornoOfboolean2"},
    {"SolicitarCancelamentoDaCarga", kParams_SolicitarCancelamentoDaCarga,
     "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2"},
    {"SolicitarCancelamentoDosDocumentosDaCarga", kParams_SolicitarCancelamentoDosDocumentosDaCarga,
     "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2"},
    {"SolicitarCancelamentoDoPedido", kParams_SolicitarCancelamentoDoPedido,
     "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2"},
    {"ConsultarDetalhesCancelamentoDaCarga", kParams_ConsultarDetalhesCancelamentoDaCarga,
     "RetornoOfCargaCancelamentoVQbIXuKl2"},
    {"ConsultarDetalhesCancelamentoDocumentosDaCarga",
     kParams_ConsultarDetalhesCancelamentoDocumentosDaCarga, "RetornoOfCargaCancelamentoVQbIXuKl2"},
    {"ConsultarRateioFreteProdutos", kParams_ConsultarRateioFreteProdutos,
     "RetornoOfArrayOfRateioFreteProdutoknUzgH842"},
    {"BuscarCargaPorCodigosIntegracao", kParams_BuscarCargaPorCodigosIntegracao,
     "RetornoOfArrayOfCargaIntegracaoVQbIXuKl2"},
    {"BuscarResumoCargaPorCodigosIntegracao", kParams_BuscarResumoCargaPorCodigosIntegracao,
     "RetornoOfCargapqvO6z3K2"},
    {"BuscarCarregamentoEmMontagemPendenteIntegracao",
     kParams_BuscarCarregamentoEmMontagemPendenteIntegracao,
     "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2"},
    {"BuscarCarregamentosPendentesIntegracao", kParams_BuscarCarregamentosPendentesIntegracao,
     "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2"},
    {"BuscarPreCarga", kParams_BuscarPreCarga, "RetornoOfCarregamentoPreCargaYCIsJlsP2"},
    {"ConfirmarIntegracaoCarregamento", kParams_ConfirmarIntegracaoCarregamento,
     "RetornoOfboolean2"},
    {"ConfirmarIntegracaoCarregamentoEmMontagem", kParams_ConfirmarIntegracaoCarregamentoEmMontagem,
     "RetornoOfboolean2"},
    {"VincularCargas", kParams_VincularCargas, "RetornoOfboolean2"},
    {"BloquearCargaFilaCarregamento", kParams_BloquearCargaFilaCarregamento, "RetornoOfboolean2"},
    {"LiberarCargaFilaCarregamento", kParams_LiberarCargaFilaCarregamento, "RetornoOfboolean2"},
    {"LiberarEmissaoSemNFe", kParams_LiberarEmissaoSemNFe, "RetornoOfboolean2"},
    {"SolicitarEnvioEmailDocumentosDaCarga", kParams_SolicitarEnvioEmailDocumentosDaCarga,
     "RetornoOfboolean2"},
    {"ConfirmarImpressaoCarga", kParams_ConfirmarImpressaoCarga, "RetornoOfboolean2"},
    {"ConfirmarIntegracaoCargaComCanhotosDigitalizados",
     kParams_ConfirmarIntegracaoCargaComCanhotosDigitalizados, "RetornoOfboolean2"},
    {"AlterarNumeroCarga", kParams_AlterarNumeroCarga, "RetornoOfboolean2"},
    {"RemoverOutrosNumerosCarga", kParams_RemoverOutrosNumerosCarga, "RetornoOfboolean2"},
    {"ConsultarCargaPedido", kParams_ConsultarCargaPedido, "RetornoOfboolean2"},
    {"InformarInicioViagemCarga", kParams_InformarInicioViagemCarga, "RetornoOfboolean2"},
    {"BuscarCargasCanceladasPorTransportador", {}, "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2"},
    {"ConfirmarIntegracaoCancelamentoTransportador",
     kParams_ConfirmarIntegracaoCancelamentoTransportador, "RetornoOfstring2"},
    {"BuscarDiarioBordo", kParams_BuscarDiarioBordo, "RetornoOfstring2"},
    {"AlterarPedido", kParams_AlterarPedido, "RetornoOfboolean2"},
    {"AtualizarModeloVeicularCarga", kParams_AtualizarModeloVeicularCarga, "RetornoOfboolean2"},
    {"BuscarReciboValePedagio", kParams_BuscarReciboValePedagio, "RetornoOfstring2"},
    {"BuscarListaReciboValePedagio", kParams_BuscarListaReciboValePedagio,
     "RetornoOfArrayOfstringuHEDJ7Dj2"},
    {"BuscarDocumentoCIOT", kParams_BuscarDocumentoCIOT, "RetornoOfstring2"},
    {"ConsultarAlteracoesPedidosFinalizadas", kParams_ConsultarAlteracoesPedidosFinalizadas,
     "RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2"},
    {"BuscarCargasComCanhotosDigitalizados", kParams_BuscarCargasComCanhotosDigitalizados,
     "RetornoOfPaginacaoOfint51p1vPsU2"},
    {"CriarFaixaTemperatura", kParams_CriarFaixaTemperatura, "RetornoOfboolean2"},
    {"AtualizarFaixaTemperatura", kParams_AtualizarFaixaTemperatura, "RetornoOfboolean2"},
    {"BuscarEDINotfisCargas", kParams_BuscarEDINotfisCargas, "RetornoOfArrayOfEDINotfisYCIsJlsP2"},
    {"BuscarAgrupamentoCarga", kParams_BuscarAgrupamentoCarga,
     "RetornoOfAgrupamentoCargaYCIsJlsP2"},
    {"ConfirmarConsultaAlteracoesPedidosFinalizadas",
     kParams_ConfirmarConsultaAlteracoesPedidosFinalizadas, "RetornoOfboolean2"},
    {"BuscarCargaPedidoDestinado", {}, "RetornoOfArrayOfCargaVQbIXuKl2"},
    {"BuscarDetalhesValePedagio", kParams_BuscarDetalhesValePedagio,
     "RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2"},
    {"ConfirmarIntegracaoCargaPedidoDestinado", kParams_ConfirmarIntegracaoCargaPedidoDestinado,
     "RetornoOfboolean2"},
    {"DisponibilizarCargaPedidosDestinadoParaSeparacao",
     kParams_DisponibilizarCargaPedidosDestinadoParaSeparacao, "RetornoOfboolean2"},
    {"BuscarCargaPorTransportador", kParams_BuscarCargaPorTransportador, "RetornoOfCargaVQbIXuKl2"},
    {"SalvarProduto", kParams_SalvarProduto, "RetornoOfboolean2"},
    {"IniciarViagem", kParams_IniciarViagem, "RetornoOfboolean2"},
    {"FinalizarViagem", kParams_FinalizarViagem, "RetornoOfboolean2"},
    {"AtualizarPrevisaoEntrega", kParams_AtualizarPrevisaoEntrega, "RetornoOfboolean2"},
};
// Each row gives an operation, its return element and the flags "o n", for optional and nillable.
// The element is the operation name with "Result" appended, so BuscarCargasPorTransportadorV2
// gives "BuscarCargasPorTransportadorV2Result". The rows run in the order of kOperacoes and
// include the operations without parameters. Renaming an operation means changing both strings
// here as well as its rows in the other two tables.
constexpr MethodRow kMetodos[] = {
    {"GerarEncaixeRetira", "GerarEncaixeRetiraResult", "o n"},
    {"AtualizarPLPeObejtoPostalCorreios", "AtualizarPLPeObejtoPostalCorreiosResult", "o n"},
    {"RecebimentoBooking", "RecebimentoBookingResult", "o n"},
    {"SolicitarPreCalculoCarga", "SolicitarPreCalculoCargaResult", "o n"},
    {"InformarRotaCarga", "InformarRotaCargaResult", "o n"},
    {"IntegrarValePedagioCarga", "IntegrarValePedagioCargaResult", "o n"},
    {"InformarDadosTransporteCarga", "InformarDadosTransporteCargaResult", "o n"},
    {"InformarEmbarqueContainer", "InformarEmbarqueContainerResult", "o n"},
    {"GerarCarregamento", "GerarCarregamentoResult", "o n"},
    {"AjustarDatasPedido", "AjustarDatasPedidoResult", "o n"},
    {"CallbackIntegracaoBooking", "CallbackIntegracaoBookingResult", "o n"},
    {"SalvarDocumentoTransporte", "SalvarDocumentoTransporteResult", "o n"},
    {"AdicionarCargaCompleta", "AdicionarCargaCompletaResult", "o n"},
    {"EnviarCancelamentoCarga", "EnviarCancelamentoCargaResult", "o n"},
    {"EnviarCargaDocumentos", "EnviarCargaDocumentosResult", "o n"},
    {"ConfirmarFrete", "ConfirmarFreteResult", "o n"},
    {"InformarSeparacaoMercadoria", "InformarSeparacaoMercadoriaResult", "o n"},
    {"SalvarNavioViagemDirecao", "SalvarNavioViagemDirecaoResult", "o n"},
    {"AlterarQuantidadeContainerBooking", "AlterarQuantidadeContainerBookingResult", "o n"},
    {"BuscarCargasPorTransportador", "BuscarCargasPorTransportadorResult", "o n"},
    {"BuscarCargasPorTransportadorV2", "BuscarCargasPorTransportadorV2Result", "o n"},
    {"ConfirmarIntegracaoCargaTransportador", "ConfirmarIntegracaoCargaTransportadorResult", "o n"},
    {"EncerrarCarga", "EncerrarCargaResult", "o n"},
    {"BuscaTiposDeOperacao", "BuscaTiposDeOperacaoResult", "o n"},
    {"BuscarModelosVeiculares", "BuscarModelosVeicularesResult", "o n"},
    {"BuscarTiposDeCargaEmbarcador", "BuscarTiposDeCargaEmbarcadorResult", "o n"},
    {"ConsultarCargaAtivaPorNumero", "ConsultarCargaAtivaPorNumeroResult", "o n"},
    {"AtualizarPedido", "AtualizarPedidoResult", "o n"},
    {"AdicionarCarga", "AdicionarCargaResult", "o n"},
    {"AdicionarAgrupamentoDeCargas", "AdicionarAgrupamentoDeCargasResult", "o n"},
    {"AgruparCargas", "AgruparCargasResult", "o n"},
    {"AtualizarCarga", "AtualizarCargaResult", "o n"},
    {"AtualizarValorFrete", "AtualizarValorFreteResult", "o n"},
    {"AtualizarStatusPreCarga", "AtualizarStatusPreCargaResult", "o n"},
    {"AtualizarRolagemCarga", "AtualizarRolagemCargaResult", "o n"},
    {"BuscarCarga", "BuscarCargaResult", "o n"},
    {"BuscarCargasAgrupadasAguardandoIntegracao", "BuscarCargasAgrupadasAguardandoIntegracaoResult",
     "o n"},
    {"ConfirmarIntegracaoCargasAgrupadas", "ConfirmarIntegracaoCargasAgrupadasResult", "o n"},
    {"BuscarSituacaoCarga", "BuscarSituacaoCargaResult", "o n"},
    {"BuscarDocumentacao", "BuscarDocumentacaoResult", "o n"},
    {"BuscarDocumentacoesPendentesIntegracao", "BuscarDocumentacoesPendentesIntegracaoResult",
     "o n"},
    {"BuscarCargasPendentesIntegracao", "BuscarCargasPendentesIntegracaoResult", "o n"},
    {"BuscarCargasRedespachoPendenteIntegracao", "BuscarCargasRedespachoPendenteIntegracaoResult",
     "o n"},
    {"AdicionarPedido", "AdicionarPedidoResult", "o n"},
    {"TransferirPedidoEntreCargas", "TransferirPedidoEntreCargasResult", "o n"},
    {"RemoverPedido", "RemoverPedidoResult", "o n"},
    {"ConfirmarIntegracaoCarga", "ConfirmarIntegracaoCargaResult", "o n"},
    {"FecharCarga", "FecharCargaResult", "o n"},
    {"AverbarCarga", "AverbarCargaResult", "o n"},
    {"BloquearCancelamentoCarga", "BloquearCancelamentoCargaResult", "o n"},
    {"InformarSinitroAvariaCarga", "InformarSinitroAvariaCargaResult", "o n"},
    {"BuscarCargasAguardandoConfirmacaoCancelamento",
     "BuscarCargasAguardandoConfirmacaoCancelamentoResult", "o n"},
    {"ConfirmarRecebimentoCancelamentoCarga", "ConfirmarRecebimentoCancelamentoCargaResult", "o n"},
    {"SolicitarCancelamentoDaCarga", "SolicitarCancelamentoDaCargaResult", "o n"},
    {"SolicitarCancelamentoDosDocumentosDaCarga", "SolicitarCancelamentoDosDocumentosDaCargaResult",
     "o n"},
    {"SolicitarCancelamentoDoPedido", "SolicitarCancelamentoDoPedidoResult", "o n"},
    {"ConsultarDetalhesCancelamentoDaCarga", "ConsultarDetalhesCancelamentoDaCargaResult", "o n"},
    {"ConsultarDetalhesCancelamentoDocumentosDaCarga",
     "ConsultarDetalhesCancelamentoDocumentosDaCargaResult", "o n"},
    {"ConsultarRateioFreteProdutos", "ConsultarRateioFreteProdutosResult", "o n"},
    {"BuscarCargaPorCodigosIntegracao", "BuscarCargaPorCodigosIntegracaoResult", "o n"},
    {"BuscarResumoCargaPorCodigosIntegracao", "BuscarResumoCargaPorCodigosIntegracaoResult", "o n"},
    {"BuscarCarregamentoEmMontagemPendenteIntegracao",
     "BuscarCarregamentoEmMontagemPendenteIntegracaoResult", "o n"},
    {"BuscarCarregamentosPendentesIntegracao", "BuscarCarregamentosPendentesIntegracaoResult",
     "o n"},
    {"BuscarPreCarga", "BuscarPreCargaResult", "o n"},
    {"ConfirmarIntegracaoCarregamento", "ConfirmarIntegracaoCarregamentoResult", "o n"},
    {"ConfirmarIntegracaoCarregamentoEmMontagem", "ConfirmarIntegracaoCarregamentoEmMontagemResult",
     "o n"},
    {"VincularCargas", "VincularCargasResult", "o n"},
    {"BloquearCargaFilaCarregamento", "BloquearCargaFilaCarregamentoResult", "o n"},
    {"LiberarCargaFilaCarregamento", "LiberarCargaFilaCarregamentoResult", "o n"},
    {"LiberarEmissaoSemNFe", "LiberarEmissaoSemNFeResult", "o n"},
    {"SolicitarEnvioEmailDocumentosDaCarga", "SolicitarEnvioEmailDocumentosDaCargaResult", "o n"},
    {"ConfirmarImpressaoCarga", "ConfirmarImpressaoCargaResult", "o n"},
    {"ConfirmarIntegracaoCargaComCanhotosDigitalizados",
     "ConfirmarIntegracaoCargaComCanhotosDigitalizadosResult", "o n"},
    {"AlterarNumeroCarga", "AlterarNumeroCargaResult", "o n"},
    {"RemoverOutrosNumerosCarga", "RemoverOutrosNumerosCargaResult", "o n"},
    {"ConsultarCargaPedido", "ConsultarCargaPedidoResult", "o n"},
    {"InformarInicioViagemCarga", "InformarInicioViagemCargaResult", "o n"},
    {"BuscarCargasCanceladasPorTransportador", "BuscarCargasCanceladasPorTransportadorResult",
     "o n"},
    {"ConfirmarIntegracaoCancelamentoTransportador",
     "ConfirmarIntegracaoCancelamentoTransportadorResult", "o n"},
    {"BuscarDiarioBordo", "BuscarDiarioBordoResult", "o n"},
    {"AlterarPedido", "AlterarPedidoResult", "o n"},
    {"AtualizarModeloVeicularCarga", "AtualizarModeloVeicularCargaResult", "o n"},
    {"BuscarReciboValePedagio", "BuscarReciboValePedagioResult", "o n"},
    {"BuscarListaReciboValePedagio", "BuscarListaReciboValePedagioResult", "o n"},
    {"BuscarDocumentoCIOT", "BuscarDocumentoCIOTResult", "o n"},
    {"ConsultarAlteracoesPedidosFinalizadas", "ConsultarAlteracoesPedidosFinalizadasResult", "o n"},
    {"BuscarCargasComCanhotosDigitalizados", "BuscarCargasComCanhotosDigitalizadosResult", "o n"},
    {"CriarFaixaTemperatura", "CriarFaixaTemperaturaResult", "o n"},
    {"AtualizarFaixaTemperatura", "AtualizarFaixaTemperaturaResult", "o n"},
    {"BuscarEDINotfisCargas", "BuscarEDINotfisCargasResult", "o n"},
    {"BuscarAgrupamentoCarga", "BuscarAgrupamentoCargaResult", "o n"},
    {"ConfirmarConsultaAlteracoesPedidosFinalizadas",
     "ConfirmarConsultaAlteracoesPedidosFinalizadasResult", "o n"},
    {"BuscarCargaPedidoDestinado", "BuscarCargaPedidoDestinadoResult", "o n"},
    {"BuscarDetalhesValePedagio", "BuscarDetalhesValePedagioResult", "o n"},
    {"ConfirmarIntegracaoCargaPedidoDestinado", "ConfirmarIntegracaoCargaPedidoDestinadoResult",
     "o n"},
    {"DisponibilizarCargaPedidosDestinadoParaSeparacao",
     "DisponibilizarCargaPedidosDestinadoParaSeparacaoResult", "o n"},
    {"BuscarCargaPorTransportador", "BuscarCargaPorTransportadorResult", "o n"},
    {"SalvarProduto", "SalvarProdutoResult", "o n"},
    {"IniciarViagem", "IniciarViagemResult", "o n"},
    {"FinalizarViagem", "FinalizarViagemResult", "o n"},
    {"AtualizarPrevisaoEntrega", "AtualizarPrevisaoEntregaResult", "o n"},
};
// The columns are operation, parameter, namespace key, array item name and flags. Strings have an
// empty key, objects the key of their value-object namespace, arrays also an item name, and return
// elements "SGT.WebService". Not every parameter has a row, and integers have none: AverbarCarga
// has seven parameters but four rows, for "numeroBooking", "numeroOrgemServico", "forma" and its
// result. A missing row is therefore not by itself an omission; compare the parameter's type in
// its kParams_ array before adding one.
constexpr ParamRow kParametros[] = {
    {"GerarEncaixeRetira", "carregamentoIntegracao",
     "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", "", "n"},
    {"GerarEncaixeRetira", "GerarEncaixeRetiraResult", "SGT.WebService", "", "n"},
    {"AtualizarPLPeObejtoPostalCorreios", "postagensCorreios",
     "Dominio.ObjetosDeValor.WebService.Carga", "PostagemCorreios", "n"},
    {"AtualizarPLPeObejtoPostalCorreios", "AtualizarPLPeObejtoPostalCorreiosResult",
     "SGT.WebService", "", "n"},
    {"RecebimentoBooking", "booking", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"RecebimentoBooking", "RecebimentoBookingResult", "SGT.WebService", "", "n"},
    {"SolicitarPreCalculoCarga", "cargaIntegracaoPreCalculo",
     "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"SolicitarPreCalculoCarga", "SolicitarPreCalculoCargaResult", "SGT.WebService", "", "n"},
    {"InformarRotaCarga", "rotaFrete", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"InformarRotaCarga", "InformarRotaCargaResult", "SGT.WebService", "", "n"},
    {"IntegrarValePedagioCarga", "integracaoValePedagio", "Dominio.ObjetosDeValor.WebService.Carga",
     "", "n"},
    {"IntegrarValePedagioCarga", "IntegrarValePedagioCargaResult", "SGT.WebService", "", "n"},
    {"InformarDadosTransporteCarga", "dadosTransporte", "Dominio.ObjetosDeValor.WebService.Carga",
     "", "n"},
    {"InformarDadosTransporteCarga", "InformarDadosTransporteCargaResult", "SGT.WebService", "",
     "n"},
    {"InformarEmbarqueContainer", "embarqueContainer", "Dominio.ObjetosDeValor.WebService.Carga",
     "", "n"},
    {"InformarEmbarqueContainer", "InformarEmbarqueContainerResult", "SGT.WebService", "", "n"},
    {"GerarCarregamento", "carregamento", "Dominio.ObjetosDeValor.Embarcador.Carga", "", "n"},
    {"GerarCarregamento", "GerarCarregamentoResult", "SGT.WebService", "", "n"},
    {"AjustarDatasPedido", "ajusteDatasPedido", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"AjustarDatasPedido", "AjustarDatasPedidoResult", "SGT.WebService", "", "n"},
    {"CallbackIntegracaoBooking", "retornoBooking", "Dominio.ObjetosDeValor.WebService.Carga", "",
     "n"},
    {"CallbackIntegracaoBooking", "CallbackIntegracaoBookingResult", "SGT.WebService", "", "n"},
    {"SalvarDocumentoTransporte", "documentoTransporte", "Dominio.ObjetosDeValor.WebService.Rest",
     "", "n"},
    {"SalvarDocumentoTransporte", "SalvarDocumentoTransporteResult", "SGT.WebService", "", "n"},
    {"AdicionarCargaCompleta", "cargaIntegracaoCompleta", "Dominio.ObjetosDeValor.WebService.Carga",
     "", "n"},
    {"AdicionarCargaCompleta", "AdicionarCargaCompletaResult", "SGT.WebService", "", "n"},
    {"EnviarCancelamentoCarga", "envioCancelamentoCarga",
     "Dominio.ObjetosDeValor.WebService.CargaCancelamento", "", "n"},
    {"EnviarCancelamentoCarga", "EnviarCancelamentoCargaResult", "SGT.WebService", "", "n"},
    {"EnviarCargaDocumentos", "cargaDocumentos", "Dominio.ObjetosDeValor.WebService.Carga", "",
     "n"},
    {"EnviarCargaDocumentos", "EnviarCargaDocumentosResult", "SGT.WebService", "", "n"},
    {"ConfirmarFrete", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"ConfirmarFrete", "ConfirmarFreteResult", "SGT.WebService", "", "n"},
    {"InformarSeparacaoMercadoria", "InformarSeparacaoMercadoriaResult", "SGT.WebService", "", "n"},
    {"SalvarNavioViagemDirecao", "viagem", "Dominio.ObjetosDeValor.Embarcador.Carga", "", "n"},
    {"SalvarNavioViagemDirecao", "SalvarNavioViagemDirecaoResult", "SGT.WebService", "", "n"},
    {"AlterarQuantidadeContainerBooking", "numeroBooking", "", "", "n"},
    {"AlterarQuantidadeContainerBooking", "AlterarQuantidadeContainerBookingResult",
     "SGT.WebService", "", "n"},
    {"BuscarCargasPorTransportador", "BuscarCargasPorTransportadorResult", "SGT.WebService", "",
     "n"},
    {"BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", "", "", "n"},
    {"BuscarCargasPorTransportadorV2", "BuscarCargasPorTransportadorV2Result", "SGT.WebService", "",
     "n"},
    {"ConfirmarIntegracaoCargaTransportador", "ConfirmarIntegracaoCargaTransportadorResult",
     "SGT.WebService", "", "n"},
    {"EncerrarCarga", "ObservacaoEncerramento", "", "", "n"},
    {"EncerrarCarga", "EncerrarCargaResult", "SGT.WebService", "", "n"},
    {"BuscaTiposDeOperacao", "BuscaTiposDeOperacaoResult", "SGT.WebService", "", "n"},
    {"BuscarModelosVeiculares", "BuscarModelosVeicularesResult", "SGT.WebService", "", "n"},
    {"BuscarTiposDeCargaEmbarcador", "BuscarTiposDeCargaEmbarcadorResult", "SGT.WebService", "",
     "n"},
    {"ConsultarCargaAtivaPorNumero", "numeroCarga", "", "", "n"},
    {"ConsultarCargaAtivaPorNumero", "ConsultarCargaAtivaPorNumeroResult", "SGT.WebService", "",
     "n"},
    {"AtualizarPedido", "dadosIntegracao", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"AtualizarPedido", "AtualizarPedidoResult", "SGT.WebService", "", "n"},
    {"AdicionarCarga", "cargaIntegracao", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"AdicionarCarga", "AdicionarCargaResult", "SGT.WebService", "", "n"},
    {"AdicionarAgrupamentoDeCargas", "Agrupador",
     "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", "", "n"},
    {"AdicionarAgrupamentoDeCargas", "AdicionarAgrupamentoDeCargasResult", "SGT.WebService", "",
     "n"},
    {"AgruparCargas", "ProtocoloCargas", "#arrays", "int", "n"},
    {"AgruparCargas", "AgruparCargasResult", "SGT.WebService", "", "n"},
    {"AtualizarCarga", "cargaIntegracao", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"AtualizarCarga", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"AtualizarCarga", "AtualizarCargaResult", "SGT.WebService", "", "n"},
    {"AtualizarValorFrete", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"AtualizarValorFrete", "valorFrete", "Dominio.ObjetosDeValor.Embarcador.Frete", "", "n"},
    {"AtualizarValorFrete", "AtualizarValorFreteResult", "SGT.WebService", "", "n"},
    {"AtualizarStatusPreCarga", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"AtualizarStatusPreCarga", "etapas", "Dominio.ObjetosDeValor.WebService.GestaoPatio",
     "AtualizacaoStatusEtapa", "n"},
    {"AtualizarStatusPreCarga", "AtualizarStatusPreCargaResult", "SGT.WebService", "", "n"},
    {"AtualizarRolagemCarga", "cargaAtualizacaoRolagem", "Dominio.ObjetosDeValor.WebService.Carga",
     "", "n"},
    {"AtualizarRolagemCarga", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"AtualizarRolagemCarga", "AtualizarRolagemCargaResult", "SGT.WebService", "", "n"},
    {"BuscarCarga", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"BuscarCarga", "BuscarCargaResult", "SGT.WebService", "", "n"},
    {"BuscarCargasAgrupadasAguardandoIntegracao", "BuscarCargasAgrupadasAguardandoIntegracaoResult",
     "SGT.WebService", "", "n"},
    {"ConfirmarIntegracaoCargasAgrupadas", "ListaProtocoloCarga", "#arrays", "int", "n"},
    {"ConfirmarIntegracaoCargasAgrupadas", "ConfirmarIntegracaoCargasAgrupadasResult",
     "SGT.WebService", "", "n"},
    {"BuscarSituacaoCarga", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"BuscarSituacaoCarga", "BuscarSituacaoCargaResult", "SGT.WebService", "", "n"},
    {"BuscarDocumentacao", "protocolo", "Dominio.ObjetosDeValor.Embarcador.Documentos", "", "n"},
    {"BuscarDocumentacao", "BuscarDocumentacaoResult", "SGT.WebService", "", "n"},
    {"BuscarDocumentacoesPendentesIntegracao", "BuscarDocumentacoesPendentesIntegracaoResult",
     "SGT.WebService", "", "n"},
    {"BuscarCargasPendentesIntegracao", "codigoIntegracaoTipoOperacao", "", "", "n"},
    {"BuscarCargasPendentesIntegracao", "codigoIntegracaoFilial", "", "", "n"},
    {"BuscarCargasPendentesIntegracao", "BuscarCargasPendentesIntegracaoResult", "SGT.WebService",
     "", "n"},
    {"BuscarCargasRedespachoPendenteIntegracao", "BuscarCargasRedespachoPendenteIntegracaoResult",
     "SGT.WebService", "", "n"},
    {"AdicionarPedido", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"AdicionarPedido", "cargaIntegracao", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"AdicionarPedido", "AdicionarPedidoResult", "SGT.WebService", "", "n"},
    {"TransferirPedidoEntreCargas", "protocoloOriginal", "Dominio.ObjetosDeValor.WebService.Carga",
     "", "n"},
    {"TransferirPedidoEntreCargas", "protocoloFinal", "Dominio.ObjetosDeValor.WebService.Carga", "",
     "n"},
    {"TransferirPedidoEntreCargas", "TransferirPedidoEntreCargasResult", "SGT.WebService", "", "n"},
    {"RemoverPedido", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"RemoverPedido", "RemoverPedidoResult", "SGT.WebService", "", "n"},
    {"ConfirmarIntegracaoCarga", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"ConfirmarIntegracaoCarga", "ConfirmarIntegracaoCargaResult", "SGT.WebService", "", "n"},
    {"FecharCarga", "FecharCargaResult", "SGT.WebService", "", "n"},
    {"AverbarCarga", "numeroBooking", "", "", "n"},
    {"AverbarCarga", "numeroOrgemServico", "", "", "n"},
    {"AverbarCarga", "forma", "Dominio.Enumeradores", "", ""},
    {"AverbarCarga", "AverbarCargaResult", "SGT.WebService", "", "n"},
    {"BloquearCancelamentoCarga", "numeroBooking", "", "", "n"},
    {"BloquearCancelamentoCarga", "numeroOrgemServico", "", "", "n"},
    {"BloquearCancelamentoCarga", "BloquearCancelamentoCargaResult", "SGT.WebService", "", "n"},
    {"InformarSinitroAvariaCarga", "numeroBooking", "", "", "n"},
    {"InformarSinitroAvariaCarga", "numeroOrgemServico", "", "", "n"},
    {"InformarSinitroAvariaCarga", "chaveCTe", "", "", "n"},
    {"InformarSinitroAvariaCarga", "InformarSinitroAvariaCargaResult", "SGT.WebService", "", "n"},
    {"BuscarCargasAguardandoConfirmacaoCancelamento",
     "BuscarCargasAguardandoConfirmacaoCancelamentoResult", "SGT.WebService", "", "n"},
    {"ConfirmarRecebimentoCancelamentoCarga", "ConfirmarRecebimentoCancelamentoCargaResult",
     "SGT.WebService", "", "n"},
    {"SolicitarCancelamentoDaCarga", "motivoDoCancelamento", "", "", "n"},
    {"SolicitarCancelamentoDaCarga", "usuarioERPSolicitouCancelamento", "", "", "n"},
    {"SolicitarCancelamentoDaCarga", "SolicitarCancelamentoDaCargaResult", "SGT.WebService", "",
     "n"},
    {"SolicitarCancelamentoDosDocumentosDaCarga", "motivoDoCancelamento", "", "", "n"},
    {"SolicitarCancelamentoDosDocumentosDaCarga", "usuarioERPSolicitouCancelamento", "", "", "n"},
    {"SolicitarCancelamentoDosDocumentosDaCarga", "SolicitarCancelamentoDosDocumentosDaCargaResult",
     "SGT.WebService", "", "n"},
    {"SolicitarCancelamentoDoPedido", "motivoDoCancelamento", "", "", "n"},
    {"SolicitarCancelamentoDoPedido", "SolicitarCancelamentoDoPedidoResult", "SGT.WebService", "",
     "n"},
    {"ConsultarDetalhesCancelamentoDaCarga", "ConsultarDetalhesCancelamentoDaCargaResult",
     "SGT.WebService", "", "n"},
    {"ConsultarDetalhesCancelamentoDocumentosDaCarga",
     "ConsultarDetalhesCancelamentoDocumentosDaCargaResult", "SGT.WebService", "", "n"},
    {"ConsultarRateioFreteProdutos", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "",
     "n"},
    {"ConsultarRateioFreteProdutos", "ConsultarRateioFreteProdutosResult", "SGT.WebService", "",
     "n"},
    {"BuscarCargaPorCodigosIntegracao", "codigosIntegracao",
     "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"BuscarCargaPorCodigosIntegracao", "BuscarCargaPorCodigosIntegracaoResult", "SGT.WebService",
     "", "n"},
    {"BuscarResumoCargaPorCodigosIntegracao", "codigosIntegracao",
     "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"BuscarResumoCargaPorCodigosIntegracao", "BuscarResumoCargaPorCodigosIntegracaoResult",
     "SGT.WebService", "", "n"},
    {"BuscarCarregamentoEmMontagemPendenteIntegracao",
     "BuscarCarregamentoEmMontagemPendenteIntegracaoResult", "SGT.WebService", "", "n"},
    {"BuscarCarregamentosPendentesIntegracao", "BuscarCarregamentosPendentesIntegracaoResult",
     "SGT.WebService", "", "n"},
    {"BuscarPreCarga", "BuscarPreCargaResult", "SGT.WebService", "", "n"},
    {"ConfirmarIntegracaoCarregamento", "ConfirmarIntegracaoCarregamentoResult", "SGT.WebService",
     "", "n"},
    {"ConfirmarIntegracaoCarregamentoEmMontagem", "ConfirmarIntegracaoCarregamentoEmMontagemResult",
     "SGT.WebService", "", "n"},
    {"VincularCargas", "protocolos", "Dominio.ObjetosDeValor.WebService.Carga", "Protocolos", "n"},
    {"VincularCargas", "VincularCargasResult", "SGT.WebService", "", "n"},
    {"BloquearCargaFilaCarregamento", "BloquearCargaFilaCarregamentoResult", "SGT.WebService", "",
     "n"},
    {"LiberarCargaFilaCarregamento", "LiberarCargaFilaCarregamentoResult", "SGT.WebService", "",
     "n"},
    {"LiberarEmissaoSemNFe", "LiberarEmissaoSemNFeResult", "SGT.WebService", "", "n"},
    {"SolicitarEnvioEmailDocumentosDaCarga", "emails", "", "", "n"},
    {"SolicitarEnvioEmailDocumentosDaCarga", "SolicitarEnvioEmailDocumentosDaCargaResult",
     "SGT.WebService", "", "n"},
    {"ConfirmarImpressaoCarga", "ConfirmarImpressaoCargaResult", "SGT.WebService", "", "n"},
    {"ConfirmarIntegracaoCargaComCanhotosDigitalizados",
     "ConfirmarIntegracaoCargaComCanhotosDigitalizadosResult", "SGT.WebService", "", "n"},
    {"AlterarNumeroCarga", "numeroCarga", "", "", "n"},
    {"AlterarNumeroCarga", "AlterarNumeroCargaResult", "SGT.WebService", "", "n"},
    {"RemoverOutrosNumerosCarga", "numeroCarga", "", "", "n"},
    {"RemoverOutrosNumerosCarga", "RemoverOutrosNumerosCargaResult", "SGT.WebService", "", "n"},
    {"ConsultarCargaPedido", "ConsultarCargaPedidoResult", "SGT.WebService", "", "n"},
    {"InformarInicioViagemCarga", "dataHora", "", "", "n"},
    {"InformarInicioViagemCarga", "InformarInicioViagemCargaResult", "SGT.WebService", "", "n"},
    {"BuscarCargasCanceladasPorTransportador", "BuscarCargasCanceladasPorTransportadorResult",
     "SGT.WebService", "", "n"},
    {"ConfirmarIntegracaoCancelamentoTransportador",
     "ConfirmarIntegracaoCancelamentoTransportadorResult", "SGT.WebService", "", "n"},
    {"BuscarDiarioBordo", "BuscarDiarioBordoResult", "SGT.WebService", "", "n"},
    {"AlterarPedido", "alteracaoPedido", "Dominio.ObjetosDeValor.WebService.Pedido", "", "n"},
    {"AlterarPedido", "AlterarPedidoResult", "SGT.WebService", "", "n"},
    {"AtualizarModeloVeicularCarga", "modeloVeicular", "Dominio.ObjetosDeValor.Embarcador.Carga",
     "", "n"},
    {"AtualizarModeloVeicularCarga", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "",
     "n"},
    {"AtualizarModeloVeicularCarga", "AtualizarModeloVeicularCargaResult", "SGT.WebService", "",
     "n"},
    {"BuscarReciboValePedagio", "BuscarReciboValePedagioResult", "SGT.WebService", "", "n"},
    {"BuscarListaReciboValePedagio", "BuscarListaReciboValePedagioResult", "SGT.WebService", "",
     "n"},
    {"BuscarDocumentoCIOT", "BuscarDocumentoCIOTResult", "SGT.WebService", "", "n"},
    {"ConsultarAlteracoesPedidosFinalizadas", "ConsultarAlteracoesPedidosFinalizadasResult",
     "SGT.WebService", "", "n"},
    {"BuscarCargasComCanhotosDigitalizados", "BuscarCargasComCanhotosDigitalizadosResult",
     "SGT.WebService", "", "n"},
    {"CriarFaixaTemperatura", "codigoIntegracao", "", "", "n"},
    {"CriarFaixaTemperatura", "descricao", "", "", "n"},
    {"CriarFaixaTemperatura", "CriarFaixaTemperaturaResult", "SGT.WebService", "", "n"},
    {"AtualizarFaixaTemperatura", "codigoIntegracao", "", "", "n"},
    {"AtualizarFaixaTemperatura", "descricao", "", "", "n"},
    {"AtualizarFaixaTemperatura", "faixaInicial", "", "", "n"},
    {"AtualizarFaixaTemperatura", "faixaFinal", "", "", "n"},
    {"AtualizarFaixaTemperatura", "AtualizarFaixaTemperaturaResult", "SGT.WebService", "", "n"},
    {"BuscarEDINotfisCargas", "dataHoraInicio", "", "", "n"},
    {"BuscarEDINotfisCargas", "BuscarEDINotfisCargasResult", "SGT.WebService", "", "n"},
    {"BuscarAgrupamentoCarga", "BuscarAgrupamentoCargaResult", "SGT.WebService", "", "n"},
    {"ConfirmarConsultaAlteracoesPedidosFinalizadas", "protocolosIntegracaoPedido", "#arrays",
     "int", "n"},
    {"ConfirmarConsultaAlteracoesPedidosFinalizadas",
     "ConfirmarConsultaAlteracoesPedidosFinalizadasResult", "SGT.WebService", "", "n"},
    {"BuscarCargaPedidoDestinado", "BuscarCargaPedidoDestinadoResult", "SGT.WebService", "", "n"},
    {"BuscarDetalhesValePedagio", "BuscarDetalhesValePedagioResult", "SGT.WebService", "", "n"},
    {"ConfirmarIntegracaoCargaPedidoDestinado", "ConfirmarIntegracaoCargaPedidoDestinadoResult",
     "SGT.WebService", "", "n"},
    {"DisponibilizarCargaPedidosDestinadoParaSeparacao", "pedidos",
     "Dominio.ObjetosDeValor.WebService.Carga", "Pedido", "n"},
    {"DisponibilizarCargaPedidosDestinadoParaSeparacao",
     "DisponibilizarCargaPedidosDestinadoParaSeparacaoResult", "SGT.WebService", "", "n"},
    {"BuscarCargaPorTransportador", "BuscarCargaPorTransportadorResult", "SGT.WebService", "", "n"},
    {"SalvarProduto", "produto", "Dominio.ObjetosDeValor.Embarcador.Pedido", "", "n"},
    {"SalvarProduto", "SalvarProdutoResult", "SGT.WebService", "", "n"},
    {"IniciarViagem", "chaveCTe", "", "", "n"},
    {"IniciarViagem", "dataInicioViagem", "", "", "n"},
    {"IniciarViagem", "nomeEmpurrador", "", "", "n"},
    {"IniciarViagem", "IniciarViagemResult", "SGT.WebService", "", "n"},
    {"FinalizarViagem", "chaveCTe", "", "", "n"},
    {"FinalizarViagem", "dataFinalViagem", "", "", "n"},
    {"FinalizarViagem", "FinalizarViagemResult", "SGT.WebService", "", "n"},
    {"AtualizarPrevisaoEntrega", "chaveCTe", "", "", "n"},
    {"AtualizarPrevisaoEntrega", "dataPrevisaoEntrega", "", "", "n"},
    {"AtualizarPrevisaoEntrega", "AtualizarPrevisaoEntregaResult", "SGT.WebService", "", "n"},
};
// The item names of the array fields, class by class.
constexpr ItemNameRow kItens[] = {
    {"GrupoPessoa2", "ModelosVeiculares", "ModeloVeicular"},
    {"GrupoPessoa2", "TiposOperacaoes", "TipoOperacao"},
    {"Veiculo3", "Reboques", "Veiculo"},
    {"Pedido5", "Stage", "Stage"},
    {"Agrupador2", "Pedidos", "PedidoAgrupamento"},
    {"Agrupador2", "Roteirizacao", "Roteirizacao"},
    {"CargaIntegracaoCompleta2", "Pedidos", "Pedido"},
    {"TipoCargaEmbarcador2", "CNPJsDoTipoCargaNoEmbarcador", "string"},
    {"DocumentoTransporte2", "Lacres", "string"},
    {"DocumentoTransporte2", "Motoristas", "Motorista"},
    {"DocumentoTransporte2", "Pedido", "Pedido"},
    {"Veiculo4", "Anexos", "Anexo"},
    {"Veiculo4", "Equipamentos", "Equipamento"},
    {"Veiculo4", "Motoristas", "Motorista"},
    {"Veiculo4", "Reboques", "Veiculo"},
    {"BlocosPedidosCarregamento2", "BlocosCarregamento", "BlocoCarregamento"},
    {"PaginacaoOfProtocolosoGuvdyq52", "Itens", "Protocolos"},
    {"PaginacaoOfint2", "Itens", "int"},
    {"RetornoOfArrayOfDocumentacaooGuvdyq52", "Objeto", "Documentacao"},
    {"PaginacaoOfModeloVeicularYCIsJlsP2", "Itens", "ModeloVeicular"},
    {"RetornoOfArrayOfCargaSituacaoVQbIXuKl2", "Objeto", "CargaSituacao"},
    {"RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2", "Objeto",
     "CargaAgrupadaAguardandoIntegracao"},
    {"RetornoOfArrayOfCargaIntegracaoVQbIXuKl2", "Objeto", "CargaIntegracao"},
    {"PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2", "Itens", "RetornoAlteracaoPedido"},
    {"PaginacaoOfValePedagioVQbIXuKl2", "Itens", "ValePedagio"},
    {"RetornoOfArrayOfstringuHEDJ7Dj2", "Objeto", "string"},
    {"RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2", "Objeto", "CargaCancelamento"},
    {"EnvioCancelamentoCarga2", "AverbacaoCTes", "EnvioCancelamentoAverbacaoCTe"},
    {"EnvioCancelamentoCarga2", "CTes", "EnvioCancelamentoCTe"},
    {"Carga3", "Pedidos", "Pedido"},
    {"Pedido6", "CTe", "Documento"},
    {"Pedido6", "NFSe", "Documento"},
    {"RetornoOfArrayOfCargaVQbIXuKl2", "Objeto", "Carga"},
    {"PaginacaoOfTipoOperacaoYCIsJlsP2", "Itens", "TipoOperacao"},
    {"PedidoAgrupamento2", "NotasFiscal", "NotaFiscal"},
    {"CargaAgrupadaAguardandoIntegracao2", "CargasFilhas", "CargaFilhaAguardandoIntegracao"},
    {"CargaPreCalculoFrete2", "DadosPedidos", "CargaPreCalculoFreteDadosPedido"},
    {"ValePedagio2", "PracasValePedagio", "PracaValePedagio"},
    {"DadosTransporte2", "Motoristas", "Motorista"},
    {"Carga4", "Motoristas", "Motorista"},
    {"Carga4", "Pedidos", "Pedido"},
    {"NotaFiscal4", "Produtos", "Produto"},
    {"Cliente2", "Cidades", "anyType"},
    {"Cliente2", "Subareas", "SubareaCliente"},
    {"NotaFiscal5", "Containeres", "Container"},
    {"NotaFiscal5", "Produtos", "Produto"},
    {"NotaFiscal5", "Volumes", "Volume"},
    {"ModalAquaviarioContainer2", "Documentos", "ModalAquaviarioContainerDocumento"},
    {"ModalRodoviario2", "Motoristas", "Motorista"},
    {"ModalRodoviario2", "Veiculos", "Veiculo"},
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
    {"CTeAnterior2", "Notas", "CTeAnteriorNota"},
    {"CargaDocumentos2", "Conhecimentos", "CTe"},
    {"CTe4", "Containeres", "Container"},
    {"CTe4", "ContasContabeis", "ContaContabil"},
    {"CTe4", "Documentos", "DocumentosCTe"},
    {"CTe4", "DocumentosAnterior", "CTeAnterior"},
    {"CTe4", "Motoristas", "Motorista"},
    {"CTe4", "ObservacoesContribuinte", "Observacao"},
    {"CTe4", "ProtocolosDePedidos", "int"},
    {"PaginacaoOfProtocolosVQbIXuKl2", "Itens", "Protocolos"},
    {"RetornoOfArrayOfProtocolosVQbIXuKl2", "Objeto", "Protocolos"},
    {"ModalMultimodal2", "Containers", "ModalMultimodalContainer"},
    {"ModalMultimodalContainer2", "Documentos", "ModalMultimodalContainerDocumento"},
    {"ModalFerroviario2", "Ferrovias", "ModalFerroviarioFerrovia"},
    {"ModalAereo2", "Manuseios", "ModalAereoManuseio"},
    {"ModalAquaviario2", "Balsas", "ModalAquaviarioBalsa"},
    {"CargaAtualizacaoRolagem2", "Transbordo", "Transbordo"},
    {"Pedido7", "CNPJsDestinatariosNaoAutorizados", "string"},
    {"Pedido7", "NotasFiscais", "NotaFiscal"},
    {"Pedido7", "Produtos", "CargaPedidoProduto"},
    {"Pedido7", "ProdutosPedido", "Produto"},
    {"Pedido7", "Transbordo", "Transbordo"},
    {"Carregamento3", "BlocosPedidosCarregamento", "BlocosPedidosCarregamento"},
    {"Carregamento3", "ProtocolosPedidos", "int"},
    {"Viagem2", "Schedules", "Schedule"},
    {"CargaIntegracao2", "BlocosCarregamento", "BlocoCarregamento"},
    {"CargaIntegracao2", "CNPJsDestinatariosNaoAutorizados", "string"},
    {"CargaIntegracao2", "CTes", "CTe"},
    {"CargaIntegracao2", "ChavesCTes", "string"},
    {"CargaIntegracao2", "DiasRestricaoEntrega", "DiaSemana"},
    {"CargaIntegracao2", "Distribuicoes", "Distribuicao"},
    {"CargaIntegracao2", "Lacres", "string"},
    {"CargaIntegracao2", "Motoristas", "Motorista"},
    {"CargaIntegracao2", "NotasFiscais", "NotaFiscal"},
    {"CargaIntegracao2", "Produtos", "Produto"},
    {"CargaIntegracao2", "Transbordo", "Transbordo"},
    {"PaginacaoOfTipoCargaEmbarcadorYCIsJlsP2", "Itens", "TipoCargaEmbarcador"},
    {"TipoOperacao2", "CNPJsDaOperacao", "string"},
    {"TipoOperacao2", "CNPJsDestinatariosNaoAutorizados", "string"},
    {"RateioFreteProduto2", "ListaRateioComponentes", "RateioFreteProdutoComponentes"},
    {"Produto3", "Filiais", "Filiais"},
    {"Produto3", "Organizacao", "Organizacao"},
    {"Produto3", "ProdutoDivisoesCapacidade", "ProdutoDivisaoCapacidade"},
    {"Produto3", "ProdutoLotes", "Lote"},
    {"RetornoOfArrayOfRateioFreteProdutoknUzgH842", "Objeto", "RateioFreteProduto"},
    {"ModeloVeicular2", "DivisaoCapacidade", "DivisaoCapacidadeModeloVeicular"},
    {"Motorista6", "ListaContatos", "MotoristaContato"},
    {"Motorista6", "ListaDadosBancarios", "DadosBancarios"},
    {"FreteValor2", "ComponentesAdicionais", "ComponenteAdicional"},
    {"Carregamento4", "Pedidos", "Pedido"},
    {"Pedido8", "Produtos", "Produto"},
    {"AgrupamentoCarga2", "ProtocoloCargasAgrupadas", "int"},
    {"RetornoOfArrayOfEDINotfisYCIsJlsP2", "Objeto", "EDINotfis"},
    {"FreteNegociado2", "Aprovadores", "FreteNegociadoAprovador"},
    {"CarregamentoPreCarga2", "Motoristas", "Motorista"},
    {"PaginacaoOfCarregamentoYCIsJlsP2", "Itens", "Carregamento"},
};

// Pairs a group name with the function that returns its class table. The entries are functions and
// not spans, so each table is fetched when a loop calls it. MontaWSCargas and RegistraWSCargas
// both follow this order, so a reordering here changes declaration and registration together.
constexpr GrupoClasses kGrupos[] = {
    {"Carga", ClassesCarga},
    {"Retorno", ClassesRetorno},
    {"CTe", ClassesCTe},
    {"Pessoas", ClassesPessoas},
    {"Frota", ClassesFrota},
    {"Embarcador", ClassesEmbarcador},
    {"CargaIntegracao", ClassesCargaIntegracao},
};

}  // namespace

// Exposes the group list, so that code outside can walk the class tables in the same order as this
// unit does.
std::span<const GrupoClasses> GruposClassesCargas() {
    // The span refers to the constant array in static storage, so it stays valid for the whole run
    // and its length follows the array.
    return kGrupos;
}

// Builds the namespace of the customer's own types from the REST base name and a configured
// customer name. The configured text is trimmed first, and "Cliente" replaces a missing or blank
// one. For example, "  Norte \n" is cut to "Norte", and the result is the base namespace followed
// by ".Norte".
std::string NamespaceClienteCargas(const LeituraConfiguracao& configuracao) {
    // The reader is tested before it is called, so an unset one is allowed: it yields an empty
    // string and ends in the default below, just as an empty setting does.
    std::string cliente =
        configuracao ? configuracao("contratos", "cargas_cliente") : std::string();
    // Counts only space, tab, carriage return and line feed as blank, so other control characters
    // stay in the name. Both trimming loops share this test, which keeps the two ends consistent.
    // Trailing blanks go first: a text made only of blanks is emptied here, and the leading scan
    // then has nothing to do. The empty() check guards back(), which must not be called on an
    // empty string.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!cliente.empty() && blank(cliente.back())) cliente.pop_back();
    // Counts the leading blanks without changing the string. For "  Norte", start ends at 2.
    size_t start = 0;
    while (start < cliente.size() && blank(cliente[start])) ++start;
    // Removes the counted prefix in one call. With start at 0 nothing is erased, and this also
    // holds for an empty string. Blanks inside the name are kept, so "Norte Sul" passes through
    // unchanged.
    cliente.erase(0, start);
    // The default has to come after the trimming; tested earlier, a setting of blanks alone would
    // not count as empty and the namespace would end in a bare dot.
    if (cliente.empty()) cliente = "Cliente";
    // The dot is added here, so the configured name should hold only the last part; a value of
    // ".Norte" would give two dots. The name is appended as it is, with no escaping or change of
    // case.
    return dataContractNamespace("Dominio.ObjetosDeValor.WebService.Rest") + "." + cliente;
}

// Builds a new unit on each call and hands its ownership to the caller. It only declares; nothing
// reaches a registry until RegistraWSCargas is called with the unit.
std::unique_ptr<ContractUnit> MontaWSCargas() {
    // The unit is held by a unique_ptr from the start, so it is freed if one of the steps below
    // throws.
    auto u = std::make_unique<ContractUnit>("WSCargas");
    // The name "ICargas" is the key under which RegistraWSCargas later asks for the interface, so
    // the two strings must stay equal. The kMetodos and kParametros extras are not given here;
    // they go in at registration.
    u->addInterfaceRows("ICargas", "{5B0E7C3A-92D4-4F1B-8A6E-C4D17E20F9A3}", kOperacoes);
    // The arrays and enumerations are declared on their own, with an empty class list, ahead of
    // the classes of all groups.
    declareTypes(*u, TiposCargas(), {});
    // Here the type list is the empty argument, so each call adds the classes of one group and the
    // arrays and enumerations are not declared again.
    for (const GrupoClasses& g : kGrupos) declareTypes(*u, {}, g.classes());
    // Closes the unit once the interface, the types and all class groups are in; a declaration
    // added to this function belongs above this call.
    u->finish();
    // Returning the local pointer moves it, so no second unit is made and the caller becomes the
    // sole owner.
    return u;
}

// One pass over the tables: the interface and its extras, then the arrays and enumerations,
// then each class with its alias and the item names of its array fields.
void RegistraWSCargas(const ContractUnit& u, InvokableRegistry& interfaces,
                      RemotableTypeRegistry& tipos, const LeituraConfiguracao& configuracao) {
    // One namespace value serves the interface, the SOAP action pattern and the extras. Reading it
    // once keeps the three the same.
    const std::string ns = serviceDefaultNamespace();
    // A reference and not a copy, so the steps below all refer to the definition held by the unit.
    // The unit has to contain "ICargas", as the one from MontaWSCargas does.
    const InterfaceDef& cargas = u.interfaceDef("ICargas");
    // The interface is entered in the registry first; the action, the options and the extras that
    // follow are all attached to this same definition.
    interfaces.RegisterInterface(cargas, ns, "utf-8", "", "");
    // The action is a pattern built from the namespace and the interface name, so one call covers
    // the operations and a new row in kOperacoes needs no action of its own.
    interfaces.RegisterDefaultSOAPAction(cargas, wcfSoapActionPattern(ns, "ICargas"));
    // Selects document style for the whole interface, not for single operations.
    interfaces.RegisterInvokeOptions(cargas, InvokeOption::Document);
    // Passes both extras tables together. They refer to operations and parameters by text, so
    // their strings have to match those in kOperacoes and the kParams_ arrays.
    registerExtras(cargas, interfaces, kMetodos, kParametros, ns);
    // The unit's own namespace of its types is the customer's: the rows of the REST value
    // objects of that namespace carry the empty key.
    const std::string cliente = NamespaceClienteCargas(configuracao);
    // Mirrors the first declareTypes call, with arrays and enumerations and no classes. The
    // customer namespace goes along for the rows with an empty key, and was worked out once above
    // so that every call in this function gets the same value.
    registerTypes(u, tipos, TiposCargas(), {}, kItens, cliente);
    // Registers the classes group by group, in the order in which MontaWSCargas declared them.
    // Each call receives the whole kItens table, not a part cut to the group, so an item name row
    // can stand anywhere in that table whichever group its class is in.
    for (const GrupoClasses& g : kGrupos) registerTypes(u, tipos, {}, g.classes(), kItens, cliente);
}

}  // namespace zempo::contracts::ws_cargas
