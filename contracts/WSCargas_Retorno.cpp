// The result wrappers and pages the service answers in, the order changes, branches and
// organisation levels, and the REST value objects (transport documents, orders, stages).
// Plain rows in declaration order, each class with its fields in element order.
#include "contracts/WSCargas_tabelas.h"

namespace zempo::contracts::ws_cargas {

namespace {

// Each row holds an element name, its type and a flag string. In this file the flags follow the
// type: strings, arrays and types whose name ends in a digit carry "o n", while integer, boolean,
// decimal and types named without a digit carry "o" alone. Codigo in TipoPercurso2, an integer,
// therefore has "o", and Descricao beside it, a string, has "o n". A new row needs the flag that
// fits its type, not a copy of its neighbour's.
constexpr FieldSpec kCampos_MesoRegiao2[] = {
    {"CodigoIntegracao", "string", "o n"},
    {"Descricao", "string", "o n"},
};
constexpr FieldSpec kCampos_InformacoesAdicionais2[] = {
    {"GlobalStatus", "string", "o n"},
};
// The two rows equal those of MesoRegiao2 and UnidadeNegocio2, yet each class keeps its own array.
// kClassesRetorno binds one array to one class, so a field added to one of the three does not leak
// into the other two.
constexpr FieldSpec kCampos_TipoDT2[] = {
    {"CodigoIntegracao", "string", "o n"},
    {"Descricao", "string", "o n"},
};
constexpr FieldSpec kCampos_UnidadeNegocio2[] = {
    {"CodigoIntegracao", "string", "o n"},
    {"Descricao", "string", "o n"},
};
// Situacao and UsoMaterial point to types without a digit suffix and so carry "o", unlike the two
// string rows above them.
constexpr FieldSpec kCampos_Filiais2[] = {
    {"CodigoIntegracao", "string", "o n"},
    {"NCM", "string", "o n"},
    {"Situacao", "SituacaoFilial", "o"},
    {"UsoMaterial", "UsoMaterial", "o"},
};
// The rows stand in alphabetical order, as in the other field tables here, and that order is also
// the element order. A new field belongs at its alphabetical place; appending it at the end would
// change the sequence in which the elements are described.
constexpr FieldSpec kCampos_Organizacao2[] = {
    {"Canal", "string", "o n"},
    {"CodigoIntegracao", "string", "o n"},
    {"DescricaoHierarquia", "string", "o n"},
    {"Hierarquia", "string", "o n"},
    {"Nivel", "string", "o n"},
    {"Setor", "string", "o n"},
};
// Veiculo3 contains itself: Reboques is an array of the same class, so a trailer has a plate and
// may list trailers of its own. This works because types are referred to by name in a string and
// not by address. Code that expands nested types from these rows must remember which ones it has
// visited, or it would descend here without end.
constexpr FieldSpec kCampos_Veiculo3[] = {
    {"Placa", "string", "o n"},
    {"Reboques", "array of Veiculo3", "o n"},
};
// The middle level of the transport document: DocumentoTransporte2 holds an array of Pedido5, and
// each of those holds an array of Stage2. TipoPercurso is the class TipoPercurso2 here, with a
// code and a description, whereas the field of the same name in Stage2 has the type Vazio. The two
// cannot be assigned to each other despite the shared name.
constexpr FieldSpec kCampos_Pedido5[] = {
    {"ProtocoloPedido", "string", "o n"},
    {"Stage", "array of Stage2", "o n"},
    {"TipoPercurso", "TipoPercurso2", "o n"},
};
constexpr FieldSpec kCampos_Motorista4[] = {
    {"CPF", "string", "o n"},
    {"Nome", "string", "o n"},
};
// The root of the REST value objects, from which orders, drivers and the vehicle are reached.
// Pedido is an array although its name is singular, just like the plural Motoristas and Lacres,
// while Veiculo is a single object whose trailers hang below it. The three Data fields are
// declared as string and not as dateTime, so the declared type brings no date conversion and the
// text must already have the form the service expects.
constexpr FieldSpec kCampos_DocumentoTransporte2[] = {
    {"DataCriacaoCarga", "string", "o n"},
    {"DataInicioCarregamento", "string", "o n"},
    {"DataTerminoCarregamento", "string", "o n"},
    {"DocumentoGlobalizado", "boolean", "o"},
    {"ExternalID1", "string", "o n"},
    {"ExternalID2", "string", "o n"},
    {"Filial", "Filial3", "o n"},
    {"InformacoesAdicionais", "InformacoesAdicionais2", "o n"},
    {"Lacres", "array of string", "o n"},
    {"Motoristas", "array of Motorista4", "o n"},
    {"NumeroCarga", "string", "o n"},
    {"Pedido", "array of Pedido5", "o n"},
    {"TipoCargaEmbarcador", "TipoCargaEmbarcador2", "o n"},
    {"TipoDT", "TipoDT2", "o n"},
    {"TipoOperacao", "TipoOperacao2", "o n"},
    {"TransportadoraEmitente", "Empresa3", "o n"},
    {"UnidadeNegocio", "UnidadeNegocio2", "o n"},
    {"Veiculo", "Veiculo3", "o n"},
};
// Used by Pedido5 for its TipoPercurso. The code is an integer here, while the similar small
// classes above identify themselves with a CodigoIntegracao string.
constexpr FieldSpec kCampos_TipoPercurso2[] = {
    {"Codigo", "integer", "o"},
    {"Descricao", "string", "o n"},
};
// Two rows share a line here; the element order runs left to right, then down, so
// DataPrevisaoEntrega comes second and Destinatario third. Destinatario, Recebedor, Remetente
// share the one class Pessoa2 and differ by element name alone. ProtocoloIntegracaoPedido returns
// under the same name and type in RetornoAlteracaoPedido2, which lets an answer be matched to its
// order.
constexpr FieldSpec kCampos_AlteracaoPedido2[] = {
    {"Companhia", "string", "o n"},     {"DataPrevisaoEntrega", "string", "o n"},
    {"Destinatario", "Pessoa2", "o n"}, {"ETA", "string", "o n"},
    {"Navio", "string", "o n"},         {"Ordem", "string", "o n"},
    {"PesoBrutoTotal", "decimal", "o"}, {"PortoChegada", "string", "o n"},
    {"PortoSaida", "string", "o n"},    {"ProtocoloIntegracaoPedido", "integer", "o"},
    {"Recebedor", "Pessoa2", "o n"},    {"Remetente", "Pessoa2", "o n"},
    {"Reserva", "string", "o n"},       {"Resumo", "string", "o n"},
    {"Temperatura", "string", "o n"},   {"TipoEmbarque", "string", "o n"},
    {"Vendedor", "string", "o n"},
};
// The common result envelope: CodigoMensagem, DataRetorno, Mensagem and Status are the same in
// each RetornoOf table of this file, and the Objeto row alone changes. Code that reads a result
// can treat those four alike and needs the concrete class for the payload. Because the rows are
// repeated and not shared, a change to the envelope has to be made in all of these tables.
constexpr FieldSpec kCampos_RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "PaginacaoOfProtocolosVQbIXuKl2", "o n"},
    {"Status", "boolean", "o"},
};
// The common page shape: Itens holds the entries and NumeroTotalDeRegistro is an integer of its
// own. Nothing in the rows ties that number to the length of Itens, so neither should be computed
// from the other.
constexpr FieldSpec kCampos_PaginacaoOfProtocolosoGuvdyq52[] = {
    {"Itens", "array of Protocolos3", "o n"},
    {"NumeroTotalDeRegistro", "integer", "o"},
};
// The name is assembled from parts, and the digits are easy to misread: the page name ending in
// oGuvdyq5, then 51p1vPsU, then the suffix 2. The page itself is oGuvdyq5 plus 2, hence the ending
// oGuvdyq52 in the Objeto row. Dropping a digit that looks doubled would give the name of no
// class.
constexpr FieldSpec kCampos_RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "PaginacaoOfProtocolosoGuvdyq52", "o n"},
    {"Status", "boolean", "o"},
};
// A page of bare integers: the entries are a built-in type, so there is no item class to look up,
// and the name has no letter tail before its suffix.
constexpr FieldSpec kCampos_PaginacaoOfint2[] = {
    {"Itens", "array of integer", "o n"},
    {"NumeroTotalDeRegistro", "integer", "o"},
};
constexpr FieldSpec kCampos_RetornoOfPaginacaoOfint51p1vPsU2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "PaginacaoOfint2", "o n"},
    {"Status", "boolean", "o"},
};
// Objeto is the array itself, with no page class in between, so this answer has no
// NumeroTotalDeRegistro. The RetornoOfArrayOf tables share this shape; those named
// RetornoOfPaginacaoOf go through a page first.
constexpr FieldSpec kCampos_RetornoOfArrayOfDocumentacaooGuvdyq52[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "array of Documentacao2", "o n"},
    {"Status", "boolean", "o"},
};
// A paged answer is resolved in two steps: Objeto names the page class, and the Itens row of that
// page names the entry class. The Objeto type is written with its suffix 2, as in the first column
// of a class row, not in the shorter form of the second.
constexpr FieldSpec kCampos_RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2[] = {
    {"CodigoMensagem", "integer", "o"},
    {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},
    {"Objeto", "PaginacaoOfTipoCargaEmbarcadorYCIsJlsP2", "o n"},
    {"Status", "boolean", "o"},
};
constexpr FieldSpec kCampos_PaginacaoOfModeloVeicularYCIsJlsP2[] = {
    {"Itens", "array of ModeloVeicular2", "o n"},
    {"NumeroTotalDeRegistro", "integer", "o"},
};
// The payload is Protocolos4, not Protocolos3. In this file the tail VQbIXuKl goes with
// Protocolos4, Carga4 and CargaCancelamento4, and oGuvdyq5 goes with Protocolos3, so the tail must
// be compared before a wrapper is reused for a similarly named payload.
constexpr FieldSpec kCampos_RetornoOfProtocolosVQbIXuKl2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "Protocolos4", "o n"},
    {"Status", "boolean", "o"},
};
constexpr FieldSpec kCampos_RetornoOfArrayOfCargaSituacaoVQbIXuKl2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "array of CargaSituacao2", "o n"},
    {"Status", "boolean", "o"},
};
constexpr FieldSpec kCampos_RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2[] = {
    {"CodigoMensagem", "integer", "o"},
    {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},
    {"Objeto", "array of CargaAgrupadaAguardandoIntegracao2", "o n"},
    {"Status", "boolean", "o"},
};
constexpr FieldSpec kCampos_RetornoOfArrayOfCargaIntegracaoVQbIXuKl2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "array of CargaIntegracao2", "o n"},
    {"Status", "boolean", "o"},
};
// A single CargaCancelamento4. The array wrapper with the tail g6I2ue_Sm carries
// CargaCancelamento3 instead, so the single and the list form of a cancellation are different
// classes here.
constexpr FieldSpec kCampos_RetornoOfCargaCancelamentoVQbIXuKl2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "CargaCancelamento4", "o n"},
    {"Status", "boolean", "o"},
};
constexpr FieldSpec kCampos_RetornoOfAgrupamentoCargaYCIsJlsP2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "AgrupamentoCarga2", "o n"},
    {"Status", "boolean", "o"},
};
// This page stands before the wrapper that uses it, while PaginacaoOfProtocolosVQbIXuKl2 stands
// long after its own. Both orders compile because the link is a type name in a string, so the
// tables can keep the declaration order without forward declarations.
constexpr FieldSpec kCampos_PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2[] = {
    {"Itens", "array of RetornoAlteracaoPedido2", "o n"},
    {"NumeroTotalDeRegistro", "integer", "o"},
};
constexpr FieldSpec kCampos_RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "PaginacaoOfValePedagioVQbIXuKl2", "o n"},
    {"Status", "boolean", "o"},
};
// Carga4 on its own; RetornoOfArrayOfCargaVQbIXuKl2 carries an array of the same class, so code
// that handles one load also serves the list.
constexpr FieldSpec kCampos_RetornoOfCargaVQbIXuKl2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "Carga4", "o n"},
    {"Status", "boolean", "o"},
};
constexpr FieldSpec kCampos_PaginacaoOfValePedagioVQbIXuKl2[] = {
    {"Itens", "array of ValePedagio2", "o n"},
    {"NumeroTotalDeRegistro", "integer", "o"},
};
constexpr FieldSpec kCampos_RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2[] = {
    {"CodigoMensagem", "integer", "o"},
    {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},
    {"Objeto", "PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2", "o n"},
    {"Status", "boolean", "o"},
};
constexpr FieldSpec kCampos_RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "PaginacaoOfCarregamentoYCIsJlsP2", "o n"},
    {"Status", "boolean", "o"},
};
// This wrapper differs from RetornoOfCargaVQbIXuKl2 only in its tail and its payload: Carga3 here,
// Carga4 there. Taking one for the other would read a load with the wrong field table.
constexpr FieldSpec kCampos_RetornoOfCargapqvO6z3K2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "Carga3", "o n"},
    {"Status", "boolean", "o"},
};
// The tail uHEDJ7Dj is part of the name even though the entries are plain strings, so a tail does
// not prove that there is a class behind the payload.
constexpr FieldSpec kCampos_RetornoOfArrayOfstringuHEDJ7Dj2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "array of string", "o n"},
    {"Status", "boolean", "o"},
};
constexpr FieldSpec kCampos_RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "array of CargaCancelamento3", "o n"},
    {"Status", "boolean", "o"},
};
constexpr FieldSpec kCampos_RetornoOfCarregamentoPreCargaYCIsJlsP2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "CarregamentoPreCarga2", "o n"},
    {"Status", "boolean", "o"},
};
constexpr FieldSpec kCampos_RetornoOfArrayOfCargaVQbIXuKl2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "array of Carga4", "o n"},
    {"Status", "boolean", "o"},
};
// With a built-in payload the flag of Objeto follows its type: "o" for integer here and for
// boolean below, "o n" for the string wrapper. The three tables are otherwise identical.
constexpr FieldSpec kCampos_RetornoOfint2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "integer", "o"},
    {"Status", "boolean", "o"},
};
// This answer holds two booleans. Status belongs to the envelope and is present in the other
// wrappers too; the value the operation returns is Objeto. A caller that tests Status alone has
// not read the answer.
constexpr FieldSpec kCampos_RetornoOfboolean2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "boolean", "o"},
    {"Status", "boolean", "o"},
};
constexpr FieldSpec kCampos_RetornoOfstring2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "string", "o n"},
    {"Status", "boolean", "o"},
};
constexpr FieldSpec kCampos_RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "PaginacaoOfModeloVeicularYCIsJlsP2", "o n"},
    {"Status", "boolean", "o"},
};
constexpr FieldSpec kCampos_PaginacaoOfTipoOperacaoYCIsJlsP2[] = {
    {"Itens", "array of TipoOperacao2", "o n"},
    {"NumeroTotalDeRegistro", "integer", "o"},
};
constexpr FieldSpec kCampos_RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "PaginacaoOfTipoOperacaoYCIsJlsP2", "o n"},
    {"Status", "boolean", "o"},
};
// The innermost level of the transport document. Expedidor and Recebedor are Cliente2, whereas
// AlteracaoPedido2 declares its Recebedor as Pessoa2, so party objects cannot be passed between
// the two. NumeroStage is a string, but NumeroVeiculo and OrdemEntrega are integers.
constexpr FieldSpec kCampos_Stage2[] = {
    {"Agrupamento", "string", "o n"},         {"CanalEntrega", "CanalEntrega2", "o n"},
    {"CanalVenda", "CanalVenda2", "o n"},     {"Distancia", "decimal", "o"},
    {"Expedidor", "Cliente2", "o n"},         {"ModeloVeicular", "ModeloVeicular2", "o n"},
    {"NaoPossuiValePedagio", "boolean", "o"}, {"NumeroStage", "string", "o n"},
    {"NumeroVeiculo", "integer", "o"},        {"OrdemEntrega", "integer", "o"},
    {"Recebedor", "Cliente2", "o n"},         {"RelevanciaCusto", "boolean", "o"},
    {"TipoModal", "TipoModal", "o"},          {"TipoPercurso", "Vazio", "o"},
};
// One verdict per order. It reaches the caller through PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2
// and the wrapper around that page. Situacao and MotivoRejeicao are independent rows, so nothing
// here forces a reason to be present with a given state.
constexpr FieldSpec kCampos_RetornoAlteracaoPedido2[] = {
    {"MotivoRejeicao", "string", "o n"},
    {"ProtocoloIntegracaoPedido", "integer", "o"},
    {"Situacao", "SituacaoAlteracaoPedido", "o"},
};
// Objeto is neither an array nor a digit-suffixed class but the plain type
// RetornoSolicitacaoCancelamento, hence the flag "o" where most wrappers have "o n".
constexpr FieldSpec kCampos_RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "RetornoSolicitacaoCancelamento", "o"},
    {"Status", "boolean", "o"},
};
constexpr FieldSpec kCampos_PaginacaoOfProtocolosVQbIXuKl2[] = {
    {"Itens", "array of Protocolos4", "o n"},
    {"NumeroTotalDeRegistro", "integer", "o"},
};
constexpr FieldSpec kCampos_RetornoOfArrayOfProtocolosVQbIXuKl2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "array of Protocolos4", "o n"},
    {"Status", "boolean", "o"},
};
// Each row binds the unit's class name, the name without its suffix (twice), a namespace key and
// the field array. Exactly one trailing digit is removed: Veiculo3 gives Veiculo, and
// PaginacaoOfProtocolosoGuvdyq52 gives PaginacaoOfProtocolosoGuvdyq5, whose 5 must stay. The
// wrappers and pages use the key SGT.WebService; Pedido5 and Stage2 are the two rows with an empty
// key. A new class needs both its field table above and a row here, since a table without a row is
// not reachable from outside.
constexpr ClassRow kClassesRetorno[] = {
    {"MesoRegiao2", "MesoRegiao", "Dominio.ObjetosDeValor.WebService", "MesoRegiao",
     kCampos_MesoRegiao2},
    {"InformacoesAdicionais2", "InformacoesAdicionais", "Dominio.ObjetosDeValor.WebService",
     "InformacoesAdicionais", kCampos_InformacoesAdicionais2},
    {"TipoDT2", "TipoDT", "Dominio.ObjetosDeValor.WebService", "TipoDT", kCampos_TipoDT2},
    {"UnidadeNegocio2", "UnidadeNegocio", "Dominio.ObjetosDeValor.WebService", "UnidadeNegocio",
     kCampos_UnidadeNegocio2},
    {"Filiais2", "Filiais", "Dominio.ObjetosDeValor.WebService.Pedido", "Filiais",
     kCampos_Filiais2},
    {"Organizacao2", "Organizacao", "Dominio.ObjetosDeValor.WebService.Pedido", "Organizacao",
     kCampos_Organizacao2},
    {"Veiculo3", "Veiculo", "Dominio.ObjetosDeValor.WebService.Rest", "Veiculo", kCampos_Veiculo3},
    {"Pedido5", "Pedido", "", "Pedido", kCampos_Pedido5},
    {"Motorista4", "Motorista", "Dominio.ObjetosDeValor.WebService.Rest", "Motorista",
     kCampos_Motorista4},
    {"DocumentoTransporte2", "DocumentoTransporte", "Dominio.ObjetosDeValor.WebService.Rest",
     "DocumentoTransporte", kCampos_DocumentoTransporte2},
    {"TipoPercurso2", "TipoPercurso", "Dominio.ObjetosDeValor.WebService", "TipoPercurso",
     kCampos_TipoPercurso2},
    {"AlteracaoPedido2", "AlteracaoPedido", "Dominio.ObjetosDeValor.WebService.Pedido",
     "AlteracaoPedido", kCampos_AlteracaoPedido2},
    {"RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2",
     "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU", "SGT.WebService",
     "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU",
     kCampos_RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2},
    {"PaginacaoOfProtocolosoGuvdyq52", "PaginacaoOfProtocolosoGuvdyq5", "SGT.WebService",
     "PaginacaoOfProtocolosoGuvdyq5", kCampos_PaginacaoOfProtocolosoGuvdyq52},
    {"RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2",
     "RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU", "SGT.WebService",
     "RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU",
     kCampos_RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2},
    {"PaginacaoOfint2", "PaginacaoOfint", "SGT.WebService", "PaginacaoOfint",
     kCampos_PaginacaoOfint2},
    {"RetornoOfPaginacaoOfint51p1vPsU2", "RetornoOfPaginacaoOfint51p1vPsU", "SGT.WebService",
     "RetornoOfPaginacaoOfint51p1vPsU", kCampos_RetornoOfPaginacaoOfint51p1vPsU2},
    {"RetornoOfArrayOfDocumentacaooGuvdyq52", "RetornoOfArrayOfDocumentacaooGuvdyq5",
     "SGT.WebService", "RetornoOfArrayOfDocumentacaooGuvdyq5",
     kCampos_RetornoOfArrayOfDocumentacaooGuvdyq52},
    {"RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2",
     "RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU", "SGT.WebService",
     "RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU",
     kCampos_RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2},
    {"PaginacaoOfModeloVeicularYCIsJlsP2", "PaginacaoOfModeloVeicularYCIsJlsP", "SGT.WebService",
     "PaginacaoOfModeloVeicularYCIsJlsP", kCampos_PaginacaoOfModeloVeicularYCIsJlsP2},
    {"RetornoOfProtocolosVQbIXuKl2", "RetornoOfProtocolosVQbIXuKl", "SGT.WebService",
     "RetornoOfProtocolosVQbIXuKl", kCampos_RetornoOfProtocolosVQbIXuKl2},
    {"RetornoOfArrayOfCargaSituacaoVQbIXuKl2", "RetornoOfArrayOfCargaSituacaoVQbIXuKl",
     "SGT.WebService", "RetornoOfArrayOfCargaSituacaoVQbIXuKl",
     kCampos_RetornoOfArrayOfCargaSituacaoVQbIXuKl2},
    {"RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2",
     "RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl", "SGT.WebService",
     "RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl",
     kCampos_RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2},
    {"RetornoOfArrayOfCargaIntegracaoVQbIXuKl2", "RetornoOfArrayOfCargaIntegracaoVQbIXuKl",
     "SGT.WebService", "RetornoOfArrayOfCargaIntegracaoVQbIXuKl",
     kCampos_RetornoOfArrayOfCargaIntegracaoVQbIXuKl2},
    {"RetornoOfCargaCancelamentoVQbIXuKl2", "RetornoOfCargaCancelamentoVQbIXuKl", "SGT.WebService",
     "RetornoOfCargaCancelamentoVQbIXuKl", kCampos_RetornoOfCargaCancelamentoVQbIXuKl2},
    {"RetornoOfAgrupamentoCargaYCIsJlsP2", "RetornoOfAgrupamentoCargaYCIsJlsP", "SGT.WebService",
     "RetornoOfAgrupamentoCargaYCIsJlsP", kCampos_RetornoOfAgrupamentoCargaYCIsJlsP2},
    {"PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2", "PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H",
     "SGT.WebService", "PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H",
     kCampos_PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H2},
    {"RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2",
     "RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU", "SGT.WebService",
     "RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU",
     kCampos_RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2},
    {"RetornoOfCargaVQbIXuKl2", "RetornoOfCargaVQbIXuKl", "SGT.WebService",
     "RetornoOfCargaVQbIXuKl", kCampos_RetornoOfCargaVQbIXuKl2},
    {"PaginacaoOfValePedagioVQbIXuKl2", "PaginacaoOfValePedagioVQbIXuKl", "SGT.WebService",
     "PaginacaoOfValePedagioVQbIXuKl", kCampos_PaginacaoOfValePedagioVQbIXuKl2},
    {"RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2",
     "RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU", "SGT.WebService",
     "RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU",
     kCampos_RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2},
    {"RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2",
     "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU", "SGT.WebService",
     "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU",
     kCampos_RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2},
    {"RetornoOfCargapqvO6z3K2", "RetornoOfCargapqvO6z3K", "SGT.WebService",
     "RetornoOfCargapqvO6z3K", kCampos_RetornoOfCargapqvO6z3K2},
    {"RetornoOfArrayOfstringuHEDJ7Dj2", "RetornoOfArrayOfstringuHEDJ7Dj", "SGT.WebService",
     "RetornoOfArrayOfstringuHEDJ7Dj", kCampos_RetornoOfArrayOfstringuHEDJ7Dj2},
    {"RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2", "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm",
     "SGT.WebService", "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm",
     kCampos_RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2},
    {"RetornoOfCarregamentoPreCargaYCIsJlsP2", "RetornoOfCarregamentoPreCargaYCIsJlsP",
     "SGT.WebService", "RetornoOfCarregamentoPreCargaYCIsJlsP",
     kCampos_RetornoOfCarregamentoPreCargaYCIsJlsP2},
    {"RetornoOfArrayOfCargaVQbIXuKl2", "RetornoOfArrayOfCargaVQbIXuKl", "SGT.WebService",
     "RetornoOfArrayOfCargaVQbIXuKl", kCampos_RetornoOfArrayOfCargaVQbIXuKl2},
    {"RetornoOfint2", "RetornoOfint", "SGT.WebService", "RetornoOfint", kCampos_RetornoOfint2},
    {"RetornoOfboolean2", "RetornoOfboolean", "SGT.WebService", "RetornoOfboolean",
     kCampos_RetornoOfboolean2},
    {"RetornoOfstring2", "RetornoOfstring", "SGT.WebService", "RetornoOfstring",
     kCampos_RetornoOfstring2},
    {"RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2",
     "RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU", "SGT.WebService",
     "RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU",
     kCampos_RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2},
    {"PaginacaoOfTipoOperacaoYCIsJlsP2", "PaginacaoOfTipoOperacaoYCIsJlsP", "SGT.WebService",
     "PaginacaoOfTipoOperacaoYCIsJlsP", kCampos_PaginacaoOfTipoOperacaoYCIsJlsP2},
    {"RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2",
     "RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU", "SGT.WebService",
     "RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU",
     kCampos_RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2},
    {"Stage2", "Stage", "", "Stage", kCampos_Stage2},
    {"RetornoAlteracaoPedido2", "RetornoAlteracaoPedido",
     "Dominio.ObjetosDeValor.WebService.Pedido", "RetornoAlteracaoPedido",
     kCampos_RetornoAlteracaoPedido2},
    {"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2",
     "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX", "SGT.WebService",
     "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX",
     kCampos_RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2},
    {"PaginacaoOfProtocolosVQbIXuKl2", "PaginacaoOfProtocolosVQbIXuKl", "SGT.WebService",
     "PaginacaoOfProtocolosVQbIXuKl", kCampos_PaginacaoOfProtocolosVQbIXuKl2},
    {"RetornoOfArrayOfProtocolosVQbIXuKl2", "RetornoOfArrayOfProtocolosVQbIXuKl", "SGT.WebService",
     "RetornoOfArrayOfProtocolosVQbIXuKl", kCampos_RetornoOfArrayOfProtocolosVQbIXuKl2},
};

}  // namespace

// Gives access to the class table, which is otherwise confined to the unnamed namespace. The array
// converts to a span without copying, and because it is constexpr with static storage, the span
// stays valid for the whole run and can be taken during static initialisation. The signature is
// the one GrupoClasses expects for its classes pointer, so it has to change together with that
// member and the sibling functions.
std::span<const ClassRow> ClassesRetorno() {
    return kClassesRetorno;
}

}  // namespace zempo::contracts::ws_cargas
