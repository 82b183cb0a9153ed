/*
 * Describes a fiscal-note SOAP contract as constant tables and turns them into a declared unit and
 * its registrations. MontaWSNFe builds a ContractUnit from the operation, type and class tables;
 * RegistraWSNFe later looks the interface up in such a unit and registers it with its
 * per-operation extras and its types. The tables are joined by name: an operation's name links its
 * signature, its return row and its parameter rows, and a class and field name link an array to
 * its item name. Adding or renaming an operation therefore means changing several tables together.
 * Both functions walk the same class groups in the same order.
 */
#include "contracts/WSNFe.h"

#include "contracts/WSNFe_tabelas.h"
#include "contracts/contract.h"
#include "contracts/namespaces.h"
#include "contracts/registry.h"
#include "contracts/tables.h"

namespace zempo::contracts::ws_nfe {

namespace {

// The operations in declaration order, then the registered extras: every operation's return
// element "<operation>Result" (optional, nillable), its registered parameters in parameter
// order (text, date-time, class and array parameters nillable; the byte streams in the message
// namespace without flags; integers and the decimal not at all) and last its return element as
// a parameter, in the namespace of the result wrappers.
constexpr ParamSpec kParams_BuscarNotasFiscaisVinculadas[] = {
    {"protocoloCarga", "integer"}, {"protocoloPedido", "integer"}, {"chaveCTe", "string"},
    {"inicio", "integer"},         {"limite", "integer"},
};
// The stream is the operation's only parameter, and the same holds for the other StreamBody
// operations in this contract. Any further data about the image has to go through another
// operation.
constexpr ParamSpec kParams_EnviarStreamImagemCanhoto[] = {
    {"imagem", "StreamBody"},
};
// The image is given by a token, as text, and not as bytes. Only tokenImagem has a row in
// kParametros, since usuario is an integer.
constexpr ParamSpec kParams_EnviarImagemCanhotoLeituraOCR[] = {
    {"usuario", "integer"},
    {"tokenImagem", "string"},
};
// Of these ten parameters six have a row in kParametros: the five strings and the date-time. The
// four integers have none, so with the return element this operation takes seven rows there.
// Latitude and longitude are strings, so the contract itself fixes no number format for them.
constexpr ParamSpec kParams_EnviarImagemCanhoto[] = {
    {"latitude", "string"},       {"longitude", "string"},   {"usuario", "integer"},
    {"canhoto", "integer"},       {"tokenImagem", "string"}, {"dataEntregaNotaCliente", "dateTime"},
    {"chaveNFe", "string"},       {"numeroNota", "integer"}, {"serieNota", "integer"},
    {"cnpjCpfEmissor", "string"},
};
// The filter codigoTipoOperacao follows inicio and limite here, while in BuscarCanhotosAvulsos the
// filter comes before them. The order of a list is the order of the operation's parameters, so the
// lists should not be rearranged to look alike.
constexpr ParamSpec kParams_BuscarCargasAguardandoNotasFiscais[] = {
    {"inicio", "integer"},
    {"limite", "integer"},
    {"codigoTipoOperacao", "string"},
};
// Protocolos4 is the type's name inside this unit. The trailing digits of such names do not appear
// in the item names of kItens, where the matching text is plain Protocolos.
constexpr ParamSpec kParams_ConfirmarRecebimentoCargaAguardandoNotasFiscais[] = {
    {"protocolo", "Protocolos4"},
};
constexpr ParamSpec kParams_EnviarArquivoXMLNFe[] = {
    {"arquivo", "StreamBody"},
};
// XML element names are case-sensitive, so the capital in TokensXMLNotasFiscais next to the
// lower-case protocolo has to stay, and the rows in kParametros must repeat the same spelling.
constexpr ParamSpec kParams_IntegrarNotasFiscais[] = {
    {"protocolo", "Protocolos4"},
    {"TokensXMLNotasFiscais", "ArrayOfTokenNF"},
};
// Begins with the two parameters of IntegrarNotasFiscais and adds two classes. In kParametros each
// of the four has a different namespace, so a row copied from one parameter to another needs its
// namespace changed as well.
constexpr ParamSpec kParams_IntegrarNotasFiscaisComAverbacaoeValePedagio[] = {
    {"protocolo", "Protocolos4"},
    {"TokensXMLNotasFiscais", "ArrayOfTokenNF"},
    {"Averbacao", "Averbacao2"},
    {"ValePedagio", "ValePedagio2"},
};
// Takes one TokenNF2 where the plural operation takes an ArrayOfTokenNF, so its row in kParametros
// leaves the item name empty. It is also the one operation that answers with RetornoOfint2; the
// plural form answers with RetornoOfboolean2.
constexpr ParamSpec kParams_IntegrarNotaFiscal[] = {
    {"tokenXML", "TokenNF2"},
};
// With an integer as its sole parameter, the operation has just one row in kParametros, the one
// for its return element.
constexpr ParamSpec kParams_InformarCancelamentoNotaFiscal[] = {
    {"protocoloNFe", "integer"},
};
// Takes a Pedido2 where the operations above take a Protocolos4. Pedido2 has array fields of its
// own, and five rows in kItens give their item names.
constexpr ParamSpec kParams_IntegrarNotaFiscalPorPedido[] = {
    {"Pedido", "Pedido2"},
    {"TokenXMLNotaFiscal", "TokenNF2"},
};
constexpr ParamSpec kParams_SolicitarNotasFiscais[] = {
    {"protocoloCarga", "integer"},
};
constexpr ParamSpec kParams_BuscarCanhotosAvulsos[] = {
    {"protocoloIntegracaoCarga", "integer"},
    {"inicio", "integer"},
    {"limite", "integer"},
};
constexpr ParamSpec kParams_BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario[] = {
    {"inicio", "integer"},
    {"limite", "integer"},
};
// The search above returns a page of notes, but this confirmation takes a single protocoloNFe, so
// confirming a whole page needs one call for each note.
constexpr ParamSpec kParams_ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario[] =
    {
        {"protocoloNFe", "integer"},
};
// Differs from ExcluirNotaFiscal in how the note is named: by a text key here, by an integer
// there. That shows in kParametros, where chaveNFe has a nillable row and protocoloNotaFiscal has
// none.
constexpr ParamSpec kParams_ExcluirNotaFiscalPorChave[] = {
    {"protocolo", "Protocolos4"},
    {"chaveNFe", "string"},
};
constexpr ParamSpec kParams_ExcluirNotaFiscal[] = {
    {"protocolo", "Protocolos4"},
    {"protocoloNotaFiscal", "integer"},
};
// NotaFiscal3 and NotaFiscal4 are separate classes with their own rows in kItens. This parameter
// is in the WebService.Carga namespace, whereas the ArrayOfNotaFiscal parameters below are in
// Embarcador.NFe, so the two forms of a note are not interchangeable.
constexpr ParamSpec kParams_RemoverNotaFiscal[] = {
    {"notaFiscal", "NotaFiscal3"},
};
constexpr ParamSpec kParams_InformarNotasFiscaisPorNumeroControle[] = {
    {"notasFiscais", "ArrayOfNotaFiscal"},
    {"NumeroControle", "string"},
};
constexpr ParamSpec kParams_InformarDadosContabeisNotaFiscal[] = {
    {"notasFiscais", "ArrayOfNotaFiscal"},
};
// The same ArrayOfNotaFiscal as in the two operations above, with a Protocolos4 in front. The
// notasFiscais rows of all three operations in kParametros carry the same namespace and the item
// name NotaFiscal, and a change to one belongs in the others too.
constexpr ParamSpec kParams_IntegrarDadosNotasFiscais[] = {
    {"protocolo", "Protocolos4"},
    {"notasFiscais", "ArrayOfNotaFiscal"},
};
constexpr ParamSpec kParams_EnviarStreamImagemOcorrencia[] = {
    {"imagem", "StreamBody"},
};
constexpr ParamSpec kParams_EnviarDigitalizacaoCanhoto[] = {
    {"canhotoIntegracao", "Canhoto2"},
};
// Same approach as EnviarImagemCanhoto: the image is named by a text token, while the bytes have
// their own operation, EnviarStreamImagemOcorrencia.
constexpr ParamSpec kParams_EnviarImagemOcorrencia[] = {
    {"usuario", "integer"},
    {"ocorrencia", "integer"},
    {"tokenImagem", "string"},
};
constexpr ParamSpec kParams_BuscarCanhotosNotasFiscaisDigitalizados[] = {
    {"inicio", "integer"},
    {"limite", "integer"},
};
// Here protocolo is an integer, while in operations such as ExcluirNotaFiscal the same name is a
// Protocolos4. This is why a row in kParametros is identified by operation and parameter together,
// and why this protocolo has no row.
constexpr ParamSpec kParams_ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais[] = {
    {"protocolo", "integer"},
};
constexpr ParamSpec kParams_BuscarCanhoto[] = {
    {"protocolo", "integer"},
};
// Returns the same type as BuscarCanhoto and differs in the key: text here, an integer there. Only
// the text key needs a row in kParametros.
constexpr ParamSpec kParams_BuscarCanhotoPorChaveNFe[] = {
    {"chaveNFe", "string"},
};
constexpr ParamSpec kParams_SolicitarCancelamentoDoPedido[] = {
    {"protocoloIntegracaoPedido", "integer"},
    {"motivoDoCancelamento", "string"},
};
// Shows most of the parameter cases at once: two strings with plain rows in kParametros, a decimal
// with no row, and two string arrays whose rows give "#arrays" and the item name string. Five
// parameters thus make four rows, and the return element makes the fifth.
constexpr ParamSpec kParams_EnvioNFeColeta[] = {
    {"numeroOS", "string"},           {"numeroContainer", "string"},
    {"taraContainer", "decimal"},     {"listaLacres", "ArrayOfstring"},
    {"listaChaves", "ArrayOfstring"},
};
// Both dates are strings, unlike the dateTime of dataEntregaNotaCliente, so the contract fixes no
// format for them. The result is a paged type although the operation takes no inicio or limite.
constexpr ParamSpec kParams_BuscarNotasPorNumeroCarga[] = {
    {"numerosCarga", "ArrayOfstring"},   {"dataCriacaoCargaInicial", "string"},
    {"dataCriacaoCargaFinal", "string"}, {"codigoIntegracaoFilial", "string"},
    {"destinatario", "string"},          {"codigoTipoOperacao", "string"},
};
// Has the same parameter and return type as EnviarArquivoXMLNFe. They are still two operations,
// each with its own rows in the three tables below.
constexpr ParamSpec kParams_EnviarXMLNotaFiscal[] = {
    {"arquivo", "StreamBody"},
};
// The keys are sent as NotaFiscalChave items, not as the bare strings that listaChaves holds in
// EnvioNFeColeta, so the two lists need different namespaces and item names.
constexpr ParamSpec kParams_VincularNotaFiscal[] = {
    {"protocolo", "Protocolos4"},
    {"listaNotasFiscaisChaves", "ArrayOfNotaFiscalChave"},
};
// Gives each operation its name, its parameter list and its return type; this table alone makes up
// the signatures, and the two after it add to them at registration. Types are given by name as
// text, so a type renamed in the type tables must be renamed here and in the parameter lists
// above. Each return type is a RetornoOf wrapper, even for a plain answer: a yes or no comes back
// as RetornoOfboolean2.
constexpr OperationRow kOperacoes[] = {
    {"BuscarNotasFiscaisVinculadas", kParams_BuscarNotasFiscaisVinculadas,
     "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2"},
    {"EnviarStreamImagemCanhoto", kParams_EnviarStreamImagemCanhoto, "RetornoOfstring2"},
    {"EnviarImagemCanhotoLeituraOCR", kParams_EnviarImagemCanhotoLeituraOCR, "RetornoOfboolean2"},
    {"EnviarImagemCanhoto", kParams_EnviarImagemCanhoto, "RetornoOfboolean2"},
    {"BuscarCargasAguardandoNotasFiscais", kParams_BuscarCargasAguardandoNotasFiscais,
     "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2"},
    {"ConfirmarRecebimentoCargaAguardandoNotasFiscais",
     kParams_ConfirmarRecebimentoCargaAguardandoNotasFiscais, "RetornoOfboolean2"},
    {"EnviarArquivoXMLNFe", kParams_EnviarArquivoXMLNFe, "RetornoOfstring2"},
    {"IntegrarNotasFiscais", kParams_IntegrarNotasFiscais, "RetornoOfboolean2"},
    {"IntegrarNotasFiscaisComAverbacaoeValePedagio",
     kParams_IntegrarNotasFiscaisComAverbacaoeValePedagio, "RetornoOfboolean2"},
    {"IntegrarNotaFiscal", kParams_IntegrarNotaFiscal, "RetornoOfint2"},
    {"InformarCancelamentoNotaFiscal", kParams_InformarCancelamentoNotaFiscal, "RetornoOfboolean2"},
    {"IntegrarNotaFiscalPorPedido", kParams_IntegrarNotaFiscalPorPedido, "RetornoOfboolean2"},
    {"SolicitarNotasFiscais", kParams_SolicitarNotasFiscais, "RetornoOfboolean2"},
    {"BuscarCanhotosAvulsos", kParams_BuscarCanhotosAvulsos,
     "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2"},
    {"BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario",
     kParams_BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario,
     "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2"},
    {"ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario",
     kParams_ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario,
     "RetornoOfboolean2"},
    {"ExcluirNotaFiscalPorChave", kParams_ExcluirNotaFiscalPorChave, "RetornoOfboolean2"},
    {"ExcluirNotaFiscal", kParams_ExcluirNotaFiscal, "RetornoOfboolean2"},
    {"RemoverNotaFiscal", kParams_RemoverNotaFiscal, "RetornoOfboolean2"},
    {"InformarNotasFiscaisPorNumeroControle", kParams_InformarNotasFiscaisPorNumeroControle,
     "RetornoOfboolean2"},
    {"InformarDadosContabeisNotaFiscal", kParams_InformarDadosContabeisNotaFiscal,
     "RetornoOfboolean2"},
    {"IntegrarDadosNotasFiscais", kParams_IntegrarDadosNotasFiscais, "RetornoOfboolean2"},
    {"EnviarStreamImagemOcorrencia", kParams_EnviarStreamImagemOcorrencia, "RetornoOfstring2"},
    {"EnviarDigitalizacaoCanhoto", kParams_EnviarDigitalizacaoCanhoto, "RetornoOfboolean2"},
    {"EnviarImagemOcorrencia", kParams_EnviarImagemOcorrencia, "RetornoOfboolean2"},
    {"BuscarCanhotosNotasFiscaisDigitalizados", kParams_BuscarCanhotosNotasFiscaisDigitalizados,
     "RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2"},
    {"ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais",
     kParams_ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais, "RetornoOfboolean2"},
    {"BuscarCanhoto", kParams_BuscarCanhoto, "RetornoOfCanhotoNotaFiscal6G1AQy_Sx2"},
    {"BuscarCanhotoPorChaveNFe", kParams_BuscarCanhotoPorChaveNFe,
     "RetornoOfCanhotoNotaFiscal6G1AQy_Sx2"},
    {"SolicitarCancelamentoDoPedido", kParams_SolicitarCancelamentoDoPedido,
     "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2"},
    {"EnvioNFeColeta", kParams_EnvioNFeColeta, "RetornoOfboolean2"},
    {"BuscarNotasPorNumeroCarga", kParams_BuscarNotasPorNumeroCarga,
     "RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2"},
    {"EnviarXMLNotaFiscal", kParams_EnviarXMLNotaFiscal, "RetornoOfstring2"},
    {"VincularNotaFiscal", kParams_VincularNotaFiscal, "RetornoOfboolean2"},
};
// Has one row for each of the 34 rows of kOperacoes, in the same order. The return element is the
// operation's name plus "Result", so BuscarCanhoto gives BuscarCanhotoResult, and the flags "o n"
// are the same on every row. A new operation needs a row here and a matching return row in
// kParametros.
constexpr MethodRow kMetodos[] = {
    {"BuscarNotasFiscaisVinculadas", "BuscarNotasFiscaisVinculadasResult", "o n"},
    {"EnviarStreamImagemCanhoto", "EnviarStreamImagemCanhotoResult", "o n"},
    {"EnviarImagemCanhotoLeituraOCR", "EnviarImagemCanhotoLeituraOCRResult", "o n"},
    {"EnviarImagemCanhoto", "EnviarImagemCanhotoResult", "o n"},
    {"BuscarCargasAguardandoNotasFiscais", "BuscarCargasAguardandoNotasFiscaisResult", "o n"},
    {"ConfirmarRecebimentoCargaAguardandoNotasFiscais",
     "ConfirmarRecebimentoCargaAguardandoNotasFiscaisResult", "o n"},
    {"EnviarArquivoXMLNFe", "EnviarArquivoXMLNFeResult", "o n"},
    {"IntegrarNotasFiscais", "IntegrarNotasFiscaisResult", "o n"},
    {"IntegrarNotasFiscaisComAverbacaoeValePedagio",
     "IntegrarNotasFiscaisComAverbacaoeValePedagioResult", "o n"},
    {"IntegrarNotaFiscal", "IntegrarNotaFiscalResult", "o n"},
    {"InformarCancelamentoNotaFiscal", "InformarCancelamentoNotaFiscalResult", "o n"},
    {"IntegrarNotaFiscalPorPedido", "IntegrarNotaFiscalPorPedidoResult", "o n"},
    {"SolicitarNotasFiscais", "SolicitarNotasFiscaisResult", "o n"},
    {"BuscarCanhotosAvulsos", "BuscarCanhotosAvulsosResult", "o n"},
    {"BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario",
     "BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatarioResult", "o n"},
    {"ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario",
     "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatarioResult", "o n"},
    {"ExcluirNotaFiscalPorChave", "ExcluirNotaFiscalPorChaveResult", "o n"},
    {"ExcluirNotaFiscal", "ExcluirNotaFiscalResult", "o n"},
    {"RemoverNotaFiscal", "RemoverNotaFiscalResult", "o n"},
    {"InformarNotasFiscaisPorNumeroControle", "InformarNotasFiscaisPorNumeroControleResult", "o n"},
    {"InformarDadosContabeisNotaFiscal", "InformarDadosContabeisNotaFiscalResult", "o n"},
    {"IntegrarDadosNotasFiscais", "IntegrarDadosNotasFiscaisResult", "o n"},
    {"EnviarStreamImagemOcorrencia", "EnviarStreamImagemOcorrenciaResult", "o n"},
    {"EnviarDigitalizacaoCanhoto", "EnviarDigitalizacaoCanhotoResult", "o n"},
    {"EnviarImagemOcorrencia", "EnviarImagemOcorrenciaResult", "o n"},
    {"BuscarCanhotosNotasFiscaisDigitalizados", "BuscarCanhotosNotasFiscaisDigitalizadosResult",
     "o n"},
    {"ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais",
     "ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscaisResult", "o n"},
    {"BuscarCanhoto", "BuscarCanhotoResult", "o n"},
    {"BuscarCanhotoPorChaveNFe", "BuscarCanhotoPorChaveNFeResult", "o n"},
    {"SolicitarCancelamentoDoPedido", "SolicitarCancelamentoDoPedidoResult", "o n"},
    {"EnvioNFeColeta", "EnvioNFeColetaResult", "o n"},
    {"BuscarNotasPorNumeroCarga", "BuscarNotasPorNumeroCargaResult", "o n"},
    {"EnviarXMLNotaFiscal", "EnviarXMLNotaFiscalResult", "o n"},
    {"VincularNotaFiscal", "VincularNotaFiscalResult", "o n"},
};
// The columns are operation, parameter, namespace, item name and flags. Text and date-time rows
// leave the namespace empty, class rows fill it in, and array rows also name the element of each
// item. A namespace starting with "#" is a symbol and not literal text: "#message" goes with the
// streams and "#arrays" with the string lists. For IntegrarNotasFiscais this gives three rows:
// protocolo with a namespace, TokensXMLNotasFiscais with a namespace and the item name TokenNF,
// and the return element in SGT.WebService.
constexpr ParamRow kParametros[] = {
    {"BuscarNotasFiscaisVinculadas", "chaveCTe", "", "", "n"},
    {"BuscarNotasFiscaisVinculadas", "BuscarNotasFiscaisVinculadasResult", "SGT.WebService", "",
     "n"},
    {"EnviarStreamImagemCanhoto", "imagem", "#message", "", ""},
    {"EnviarStreamImagemCanhoto", "EnviarStreamImagemCanhotoResult", "SGT.WebService", "", "n"},
    {"EnviarImagemCanhotoLeituraOCR", "tokenImagem", "", "", "n"},
    {"EnviarImagemCanhotoLeituraOCR", "EnviarImagemCanhotoLeituraOCRResult", "SGT.WebService", "",
     "n"},
    {"EnviarImagemCanhoto", "latitude", "", "", "n"},
    {"EnviarImagemCanhoto", "longitude", "", "", "n"},
    {"EnviarImagemCanhoto", "tokenImagem", "", "", "n"},
    {"EnviarImagemCanhoto", "dataEntregaNotaCliente", "", "", "n"},
    {"EnviarImagemCanhoto", "chaveNFe", "", "", "n"},
    {"EnviarImagemCanhoto", "cnpjCpfEmissor", "", "", "n"},
    {"EnviarImagemCanhoto", "EnviarImagemCanhotoResult", "SGT.WebService", "", "n"},
    {"BuscarCargasAguardandoNotasFiscais", "codigoTipoOperacao", "", "", "n"},
    {"BuscarCargasAguardandoNotasFiscais", "BuscarCargasAguardandoNotasFiscaisResult",
     "SGT.WebService", "", "n"},
    {"ConfirmarRecebimentoCargaAguardandoNotasFiscais", "protocolo",
     "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"ConfirmarRecebimentoCargaAguardandoNotasFiscais",
     "ConfirmarRecebimentoCargaAguardandoNotasFiscaisResult", "SGT.WebService", "", "n"},
    {"EnviarArquivoXMLNFe", "arquivo", "#message", "", ""},
    {"EnviarArquivoXMLNFe", "EnviarArquivoXMLNFeResult", "SGT.WebService", "", "n"},
    {"IntegrarNotasFiscais", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"IntegrarNotasFiscais", "TokensXMLNotasFiscais", "Dominio.ObjetosDeValor.Embarcador.NFe",
     "TokenNF", "n"},
    {"IntegrarNotasFiscais", "IntegrarNotasFiscaisResult", "SGT.WebService", "", "n"},
    {"IntegrarNotasFiscaisComAverbacaoeValePedagio", "protocolo",
     "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"IntegrarNotasFiscaisComAverbacaoeValePedagio", "TokensXMLNotasFiscais",
     "Dominio.ObjetosDeValor.Embarcador.NFe", "TokenNF", "n"},
    {"IntegrarNotasFiscaisComAverbacaoeValePedagio", "Averbacao",
     "Dominio.ObjetosDeValor.Embarcador.Carga", "", "n"},
    {"IntegrarNotasFiscaisComAverbacaoeValePedagio", "ValePedagio", "Dominio.ObjetosDeValor.MDFe",
     "", "n"},
    {"IntegrarNotasFiscaisComAverbacaoeValePedagio",
     "IntegrarNotasFiscaisComAverbacaoeValePedagioResult", "SGT.WebService", "", "n"},
    {"IntegrarNotaFiscal", "tokenXML", "Dominio.ObjetosDeValor.Embarcador.NFe", "", "n"},
    {"IntegrarNotaFiscal", "IntegrarNotaFiscalResult", "SGT.WebService", "", "n"},
    {"InformarCancelamentoNotaFiscal", "InformarCancelamentoNotaFiscalResult", "SGT.WebService", "",
     "n"},
    {"IntegrarNotaFiscalPorPedido", "Pedido", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"IntegrarNotaFiscalPorPedido", "TokenXMLNotaFiscal", "Dominio.ObjetosDeValor.Embarcador.NFe",
     "", "n"},
    {"IntegrarNotaFiscalPorPedido", "IntegrarNotaFiscalPorPedidoResult", "SGT.WebService", "", "n"},
    {"SolicitarNotasFiscais", "SolicitarNotasFiscaisResult", "SGT.WebService", "", "n"},
    {"BuscarCanhotosAvulsos", "BuscarCanhotosAvulsosResult", "SGT.WebService", "", "n"},
    {"BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario",
     "BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatarioResult", "SGT.WebService", "", "n"},
    {"ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario",
     "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatarioResult", "SGT.WebService",
     "", "n"},
    {"ExcluirNotaFiscalPorChave", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"ExcluirNotaFiscalPorChave", "chaveNFe", "", "", "n"},
    {"ExcluirNotaFiscalPorChave", "ExcluirNotaFiscalPorChaveResult", "SGT.WebService", "", "n"},
    {"ExcluirNotaFiscal", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"ExcluirNotaFiscal", "ExcluirNotaFiscalResult", "SGT.WebService", "", "n"},
    {"RemoverNotaFiscal", "notaFiscal", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"RemoverNotaFiscal", "RemoverNotaFiscalResult", "SGT.WebService", "", "n"},
    {"InformarNotasFiscaisPorNumeroControle", "notasFiscais",
     "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal", "n"},
    {"InformarNotasFiscaisPorNumeroControle", "NumeroControle", "", "", "n"},
    {"InformarNotasFiscaisPorNumeroControle", "InformarNotasFiscaisPorNumeroControleResult",
     "SGT.WebService", "", "n"},
    {"InformarDadosContabeisNotaFiscal", "notasFiscais", "Dominio.ObjetosDeValor.Embarcador.NFe",
     "NotaFiscal", "n"},
    {"InformarDadosContabeisNotaFiscal", "InformarDadosContabeisNotaFiscalResult", "SGT.WebService",
     "", "n"},
    {"IntegrarDadosNotasFiscais", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"IntegrarDadosNotasFiscais", "notasFiscais", "Dominio.ObjetosDeValor.Embarcador.NFe",
     "NotaFiscal", "n"},
    {"IntegrarDadosNotasFiscais", "IntegrarDadosNotasFiscaisResult", "SGT.WebService", "", "n"},
    {"EnviarStreamImagemOcorrencia", "imagem", "#message", "", ""},
    {"EnviarStreamImagemOcorrencia", "EnviarStreamImagemOcorrenciaResult", "SGT.WebService", "",
     "n"},
    {"EnviarDigitalizacaoCanhoto", "canhotoIntegracao", "Dominio.ObjetosDeValor.Embarcador.NFe", "",
     "n"},
    {"EnviarDigitalizacaoCanhoto", "EnviarDigitalizacaoCanhotoResult", "SGT.WebService", "", "n"},
    {"EnviarImagemOcorrencia", "tokenImagem", "", "", "n"},
    {"EnviarImagemOcorrencia", "EnviarImagemOcorrenciaResult", "SGT.WebService", "", "n"},
    {"BuscarCanhotosNotasFiscaisDigitalizados", "BuscarCanhotosNotasFiscaisDigitalizadosResult",
     "SGT.WebService", "", "n"},
    {"ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais",
     "ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscaisResult", "SGT.WebService", "", "n"},
    {"BuscarCanhoto", "BuscarCanhotoResult", "SGT.WebService", "", "n"},
    {"BuscarCanhotoPorChaveNFe", "chaveNFe", "", "", "n"},
    {"BuscarCanhotoPorChaveNFe", "BuscarCanhotoPorChaveNFeResult", "SGT.WebService", "", "n"},
    {"SolicitarCancelamentoDoPedido", "motivoDoCancelamento", "", "", "n"},
    {"SolicitarCancelamentoDoPedido", "SolicitarCancelamentoDoPedidoResult", "SGT.WebService", "",
     "n"},
    {"EnvioNFeColeta", "numeroOS", "", "", "n"},
    {"EnvioNFeColeta", "numeroContainer", "", "", "n"},
    {"EnvioNFeColeta", "listaLacres", "#arrays", "string", "n"},
    {"EnvioNFeColeta", "listaChaves", "#arrays", "string", "n"},
    {"EnvioNFeColeta", "EnvioNFeColetaResult", "SGT.WebService", "", "n"},
    {"BuscarNotasPorNumeroCarga", "numerosCarga", "#arrays", "string", "n"},
    {"BuscarNotasPorNumeroCarga", "dataCriacaoCargaInicial", "", "", "n"},
    {"BuscarNotasPorNumeroCarga", "dataCriacaoCargaFinal", "", "", "n"},
    {"BuscarNotasPorNumeroCarga", "codigoIntegracaoFilial", "", "", "n"},
    {"BuscarNotasPorNumeroCarga", "destinatario", "", "", "n"},
    {"BuscarNotasPorNumeroCarga", "codigoTipoOperacao", "", "", "n"},
    {"BuscarNotasPorNumeroCarga", "BuscarNotasPorNumeroCargaResult", "SGT.WebService", "", "n"},
    {"EnviarXMLNotaFiscal", "arquivo", "#message", "", ""},
    {"EnviarXMLNotaFiscal", "EnviarXMLNotaFiscalResult", "SGT.WebService", "", "n"},
    {"VincularNotaFiscal", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
    {"VincularNotaFiscal", "listaNotasFiscaisChaves", "Dominio.ObjetosDeValor.Embarcador.NFe",
     "NotaFiscalChave", "n"},
    {"VincularNotaFiscal", "VincularNotaFiscalResult", "SGT.WebService", "", "n"},
};
// The item names of the array fields, class by class.
constexpr ItemNameRow kItens[] = {
    {"PaginacaoOfProtocolosVQbIXuKl2", "Itens", "Protocolos"},
    {"PaginacaoOfNotaFiscal6G1AQy_Sx2", "Itens", "NotaFiscal"},
    {"PaginacaoOfCanhoto6G1AQy_Sx2", "Itens", "Canhoto"},
    {"PaginacaoOfCanhotoAvulso6G1AQy_Sx2", "Itens", "CanhotoAvulso"},
    {"PaginacaoOfDadosNotaFiscalgj5B5PAD2", "Itens", "DadosNotaFiscal"},
    {"GrupoPessoa2", "ModelosVeiculares", "ModeloVeicular"},
    {"GrupoPessoa2", "TiposOperacaoes", "TipoOperacao"},
    {"FreteValor2", "ComponentesAdicionais", "ComponenteAdicional"},
    {"NotaFiscal3", "Produtos", "Produto"},
    {"Produto2", "Filiais", "Filiais"},
    {"Produto2", "Organizacao", "Organizacao"},
    {"Produto2", "ProdutoDivisoesCapacidade", "ProdutoDivisaoCapacidade"},
    {"Produto2", "ProdutoLotes", "Lote"},
    {"Veiculo2", "Anexos", "Anexo"},
    {"Veiculo2", "Equipamentos", "Equipamento"},
    {"Veiculo2", "Motoristas", "Motorista"},
    {"Veiculo2", "Reboques", "Veiculo"},
    {"Motorista2", "ListaContatos", "MotoristaContato"},
    {"Motorista2", "ListaDadosBancarios", "DadosBancarios"},
    {"NotaFiscal4", "Containeres", "Container"},
    {"NotaFiscal4", "Produtos", "Produto"},
    {"NotaFiscal4", "Volumes", "Volume"},
    {"TipoOperacao2", "CNPJsDaOperacao", "string"},
    {"TipoOperacao2", "CNPJsDestinatariosNaoAutorizados", "string"},
    {"TipoCargaEmbarcador2", "CNPJsDoTipoCargaNoEmbarcador", "string"},
    {"ModeloVeicular2", "DivisaoCapacidade", "DivisaoCapacidadeModeloVeicular"},
    {"Pedido2", "CNPJsDestinatariosNaoAutorizados", "string"},
    {"Pedido2", "NotasFiscais", "NotaFiscal"},
    {"Pedido2", "Produtos", "CargaPedidoProduto"},
    {"Pedido2", "ProdutosPedido", "Produto"},
    {"Pedido2", "Transbordo", "Transbordo"},
    {"Viagem2", "Schedules", "Schedule"},
};

// Each entry names a source of classes that is read through classes() when needed. MontaWSNFe and
// RegistraWSNFe both loop over this array, so a group added here is declared and registered alike,
// and one left out is neither.
constexpr GrupoClasses kGrupos[] = {
    {"NotaFiscal", ClassesNotaFiscal},
    {"Pessoas", ClassesPessoas},
    {"Carga", ClassesCarga},
};

}  // namespace

// The span refers to kGrupos itself, which lives as long as the program, so the caller may keep it
// and has nothing to free.
std::span<const GrupoClasses> GruposClassesNFe() {
    return kGrupos;
}

// Each call builds a separate unit and hands its ownership to the caller. No registry is touched
// here; that is left to RegistraWSNFe, which needs a unit holding these same declarations.
std::unique_ptr<ContractUnit> MontaWSNFe() {
    auto u = std::make_unique<ContractUnit>("WSNFe");
    // RegistraWSNFe finds the interface again by the name "INFe", so the two strings must stay
    // equal.
    u->addInterfaceRows("INFe", "{8D3F6A21-4C7B-4E09-B1D5-6A2E93F0C47E}", kOperacoes);
    // Arrays and enumerations go in first, with an empty class list; the loop then adds the
    // classes group by group, with an empty type list. RegistraWSNFe splits its work in the same
    // way.
    declareTypes(*u, TiposNFe(), {});
    for (const GrupoClasses& g : kGrupos) declareTypes(*u, {}, g.classes());
    // Comes after the interface, the types and every class group have been added, so any new
    // declaration belongs above this call.
    u->finish();
    return u;
}

// One pass over the tables: the interface and its extras, then the arrays and enumerations,
// then each class with its alias and the item names of its array fields.
void RegistraWSNFe(const ContractUnit& u, InvokableRegistry& interfaces,
                   RemotableTypeRegistry& tipos, const LeituraConfiguracao& /*configuracao*/) {
    // This namespace is obtained without reading a setting, which is why configuracao is left
    // unnamed. The parameter remains so that the signature matches the other contracts'
    // registration functions.
    const std::string ns = serviceDefaultNamespace();
    const InterfaceDef& nfe = u.interfaceDef("INFe");
    interfaces.RegisterInterface(nfe, ns, "utf-8", "", "");
    // The default action is derived from both the namespace and the interface name, so changing
    // either one also changes the action that goes with the calls.
    interfaces.RegisterDefaultSOAPAction(nfe, wcfSoapActionPattern(ns, "INFe"));
    interfaces.RegisterInvokeOptions(nfe, InvokeOption::Document);
    // The return and parameter rows are tied to nfe, so they are added once the interface itself
    // is registered, and with the same namespace.
    registerExtras(nfe, interfaces, kMetodos, kParametros, ns);
    // The whole of kItens is passed here and again for each group below. Its rows carry the class
    // and field they belong to, so the table need not be split by group, but a renamed class or
    // array field must be renamed there too.
    registerTypes(u, tipos, TiposNFe(), {}, kItens, ns);
    for (const GrupoClasses& g : kGrupos) registerTypes(u, tipos, {}, g.classes(), kItens, ns);
}

}  // namespace zempo::contracts::ws_nfe
