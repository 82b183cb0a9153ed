// The transport-bill document and its parts: referenced bills, cargo information and
// quantities, dangerous goods, notes, previous and carried documents, insurance, the modal
// records of each transport mode, the freight value with its taxes and the accounting.
// Plain rows in declaration order, each class with its fields in element order.
#include "contracts/WSCTe_tabelas.h"

namespace zempo::contracts::ws_cte {

namespace {

// Describes the transport-bill document as constant data: one field table per class, gathered by
// kClassesDocumento, which ClassesDocumento hands out as a span. Control does no work here beyond
// that return; the meaning lies in the rows. A field row gives an element name, a type name and a
// marker, "o" or "o n". Type names are plain text, so a table may name a class whose table stands
// further down, and the compiler does not notice a misspelt one. CTe3 is the root most of the
// other tables hang from, directly or through a nested record.
constexpr FieldSpec kCampos_ModalDutoviario2[] = {
    {"DataFimPrestacaoServico", "dateTime", "o n"},
    {"DataInicioPrestacaoServico", "dateTime", "o n"},
    {"ValorTarifa", "decimal", "o n"},
};
// The rows follow the ordinal order of the names, not the order of the voyage: the stopover ports
// run Cinco, Dois, Quatro, Tres, Um. Each stopover has two independent rows, a string under
// CodigoDocumentacaoPortoPassagem and an integer under PortoPassagem, so adding a port means two
// insertions, each at its own sorted place.
constexpr FieldSpec kCampos_InformacaoModal2[] = {
    {"CodigoDocumentacaoPortoDestino", "string", "o n"},
    {"CodigoDocumentacaoPortoOrigem", "string", "o n"},
    {"CodigoDocumentacaoPortoPassagemCinco", "string", "o n"},
    {"CodigoDocumentacaoPortoPassagemDois", "string", "o n"},
    {"CodigoDocumentacaoPortoPassagemQuatro", "string", "o n"},
    {"CodigoDocumentacaoPortoPassagemTres", "string", "o n"},
    {"CodigoDocumentacaoPortoPassagemUm", "string", "o n"},
    {"CodigoDocumentacaoTerminalDestino", "string", "o n"},
    {"CodigoDocumentacaoTerminalOrigem", "string", "o n"},
    {"DescricaoCarrier", "string", "o n"},
    {"DescricaoViagem", "string", "o n"},
    {"NumeroBooking", "string", "o n"},
    {"NumeroControle", "string", "o n"},
    {"OcorreuSinistroAvaria", "boolean", "o"},
    {"PortoDestino", "integer", "o"},
    {"PortoOrigem", "integer", "o"},
    {"PortoPassagemCinco", "integer", "o"},
    {"PortoPassagemDois", "integer", "o"},
    {"PortoPassagemQuatro", "integer", "o"},
    {"PortoPassagemTres", "integer", "o"},
    {"PortoPassagemUm", "integer", "o"},
    {"TerminalDestino", "integer", "o"},
    {"TerminalOrigem", "integer", "o"},
    {"TipoPropostaFeeder", "TipoPropostaFeeder", "o"},
    {"Viagem", "integer", "o"},
};
// CTe3 uses this shape three times: as an array for ObservacoesContribuinte and ObservacoesFisco,
// and as a single record for ObservacoesGeral. Observacao4 carries the same XML name with other
// fields, so the number at the end must be right wherever the type is named.
constexpr FieldSpec kCampos_Observacao3[] = {
    {"Campo", "string", "o n"},
    {"Texto", "string", "o n"},
};
// DataEntregaContainer is marked "o" here, while both dates of ModalDutoviario2 are marked "o n".
// The marker belongs to the field and cannot be worked out from the type.
constexpr FieldSpec kCampos_InformacaoCarga2[] = {
    {"CaracteristicaServico", "string", "o n"},
    {"CaracteristicaTransporte", "string", "o n"},
    {"Container", "string", "o n"},
    {"DataEntregaContainer", "dateTime", "o"},
    {"NumeroLacreContainer", "string", "o n"},
    {"OutrasCaracteristicas", "string", "o n"},
    {"ProdutoPredominante", "string", "o n"},
    {"ValorCargaAverbacao", "decimal", "o"},
    {"ValorTotalCarga", "decimal", "o"},
};
// CTe3 names this as a single record, not as an array, so one document carries one Parcela with
// its date and value.
constexpr FieldSpec kCampos_Duplicata2[] = {
    {"DataDuplicata", "dateTime", "o"},
    {"Parcela", "integer", "o"},
    {"ValorDuplicata", "decimal", "o"},
};
constexpr FieldSpec kCampos_CTeAnulacao2[] = {
    {"ChaveCTeAnulado", "string", "o n"},
    {"DataAnulacao", "dateTime", "o"},
};
// The same key name also exists as a plain string directly in CTe3. The two are separate elements
// at different depths, and filling one does not fill the other.
constexpr FieldSpec kCampos_CTeComplementar4[] = {
    {"ChaveCTeComplementado", "string", "o n"},
};
// Emitente is a double here, whereas CTe3 types the field of that name as the record Empresa2 and
// DocumentoAnterior2 as Pessoa2. Numero is a string here but an integer in CTe3. Code that copies
// between these records has to convert, not assign by name.
constexpr FieldSpec kCampos_CTeSubstituicao2[] = {
    {"Chave", "string", "o n"},
    {"ChaveCTeSubstituido", "string", "o n"},
    {"ContribuinteICMS", "OpcaoSimNao", "o"},
    {"DataEmissao", "dateTime", "o"},
    {"Emitente", "double", "o"},
    {"ModeloDocumentoFiscal", "integer", "o"},
    {"Numero", "string", "o n"},
    {"Serie", "string", "o n"},
    {"Subserie", "string", "o n"},
    {"Tipo", "TipoDocumentoAnulacao", "o"},
    {"Valor", "decimal", "o"},
};
// Two entries share a line here, and the order reads left to right, then down: ClasseRisco, Grupo,
// NomeApropriado, NumeroONU. Quantidade is text while QuantidadeTotal is a decimal, so only the
// latter can be summed without parsing.
constexpr FieldSpec kCampos_ProdutoPerigoso2[] = {
    {"ClasseRisco", "string", "o n"},      {"Grupo", "string", "o n"},
    {"NomeApropriado", "string", "o n"},   {"NumeroONU", "integer", "o"},
    {"PontoFulgor", "string", "o n"},      {"Quantidade", "string", "o n"},
    {"QuantidadeTotal", "decimal", "o n"}, {"UnidadeDeMedida", "UnidadeDeMedidaCTeAereo", "o n"},
    {"Volumes", "string", "o n"},
};
// Two fields with similar names have different types: Unidade takes UnidadeMedida2, while
// UnidadeMedida takes the record UnidadeMedida3, which has a code and a description. Swapping the
// digits would still compile, since both are only text here.
constexpr FieldSpec kCampos_QuantidadeCarga2[] = {
    {"Medida", "string", "o n"},
    {"Quantidade", "decimal", "o"},
    {"Unidade", "UnidadeMedida2", "o"},
    {"UnidadeMedida", "UnidadeMedida3", "o n"},
};
// Named by the UnidadeMedida field of QuantidadeCarga2. Its XML name has no digit: the row in
// kClassesDocumento maps UnidadeMedida3 to UnidadeMedida.
constexpr FieldSpec kCampos_UnidadeMedida3[] = {
    {"Codigo", "integer", "o"},
    {"Descricao", "string", "o n"},
};
// Covers documents that are neither NFe2 nor NotaFiscal2; CTe3 keeps the three kinds in separate
// arrays. There is no access key among these fields, and Numero is a string.
constexpr FieldSpec kCampos_OutroDocumento2[] = {
    {"CFOP", "string", "o n"},
    {"DataEmissao", "dateTime", "o"},
    {"Descricao", "string", "o n"},
    {"NCMPredominante", "string", "o n"},
    {"Numero", "string", "o n"},
    {"NumeroControleCliente", "string", "o n"},
    {"NumeroReferenciaEDI", "string", "o n"},
    {"PINSuframa", "string", "o n"},
    {"Peso", "decimal", "o"},
    {"Tipo", "TipoOutroDocumento", "o"},
    {"Valor", "decimal", "o"},
};
// Has the same columns as ModalAquaviarioContainerDocumento2, yet stays a class of its own because
// each is published under its own XML name. A field added to one does not appear in the other.
constexpr FieldSpec kCampos_ModalMultimodalContainerDocumento2[] = {
    {"Chave", "string", "o n"},
    {"Numero", "string", "o n"},
    {"Serie", "string", "o n"},
    {"TipoDocumento", "TipoDocumentoCTe", "o"},
    {"UnidadeMedidaRateada", "decimal", "o"},
};
// Numero is an integer here and a string in NotaFiscal2, so a number with leading zeros, such as
// 000123, keeps them only in the latter. The order is by character code, capitals before small
// letters, which is why NCMPredominante precedes Numero and PINSuframa precedes Peso.
constexpr FieldSpec kCampos_NFe2[] = {
    {"CFOP", "string", "o n"},
    {"Chave", "string", "o n"},
    {"DataEmissao", "dateTime", "o"},
    {"NCMPredominante", "string", "o n"},
    {"Numero", "integer", "o"},
    {"NumeroControleCliente", "string", "o n"},
    {"NumeroPedido", "string", "o n"},
    {"NumeroReferenciaEDI", "string", "o n"},
    {"NumeroRomaneio", "string", "o n"},
    {"PINSuframa", "string", "o n"},
    {"Peso", "decimal", "o"},
    {"PesoCubado", "decimal", "o"},
    {"Protocolo", "string", "o n"},
    {"Transportador", "Empresa2", "o n"},
    {"Valor", "decimal", "o"},
    {"Volumes", "decimal", "o"},
};
// Unlike NFe2 this record has no Chave; the note is described by ModeloNotaFiscal, Serie and
// Numero, and its tax bases and amounts travel as separate decimals. PIN and PINSuframa are two
// distinct string fields.
constexpr FieldSpec kCampos_NotaFiscal2[] = {
    {"BaseCalculoICMS", "decimal", "o"},
    {"BaseCalculoICMSST", "decimal", "o"},
    {"CFOP", "string", "o n"},
    {"DataEmissao", "dateTime", "o"},
    {"ModeloNotaFiscal", "ModeloNotaFiscal", "o"},
    {"NCMPredominante", "string", "o n"},
    {"Numero", "string", "o n"},
    {"NumeroControleCliente", "string", "o n"},
    {"NumeroReferenciaEDI", "string", "o n"},
    {"PIN", "string", "o n"},
    {"PINSuframa", "string", "o n"},
    {"Peso", "decimal", "o"},
    {"Serie", "string", "o n"},
    {"Valor", "decimal", "o"},
    {"ValorICMS", "decimal", "o"},
    {"ValorICMSST", "decimal", "o"},
    {"ValorProdutos", "decimal", "o"},
};
// DadosAverbacao2 refers to this as ApoliceSeguroAverbacao. SeguradoraAverbacao has a type of the
// same name here, but the field called SeguradoraAverbacao in DadosAverbacao2 is an
// IntegradoraAverbacao, so values of the two fields are not interchangeable. Seguradora is a full
// record, not the plain name used in Seguro2.
constexpr FieldSpec kCampos_ApoliceSeguro2[] = {
    {"DataUltimoAlerta", "dateTime", "o n"},
    {"Empresa", "Empresa2", "o n"},
    {"FimVigencia", "dateTime", "o"},
    {"GrupoPessoa", "GrupoPessoa2", "o n"},
    {"InicioVigencia", "dateTime", "o"},
    {"NumeroApolice", "string", "o n"},
    {"NumeroAverbacao", "string", "o n"},
    {"Observacao", "string", "o n"},
    {"Pessoa", "Pessoa2", "o n"},
    {"Responsavel", "ResponsavelSeguro", "o"},
    {"Seguradora", "Seguradora2", "o n"},
    {"SeguradoraAverbacao", "SeguradoraAverbacao", "o"},
    {"ValorLimiteApolice", "decimal", "o"},
};
constexpr FieldSpec kCampos_Seguradora2[] = {
    {"ClienteSeguradora", "Pessoa2", "o n"},
    {"Nome", "string", "o n"},
    {"Observacao", "string", "o n"},
};
// Points at a whole CTe3 through CTe and also carries ChaveCTe as plain text. The link goes one
// way, since CTe3 has no field of this type, so these tables do not form a cycle here. The element
// tentativasIntegracao begins with a small letter and therefore sorts after Tipo; moving it up
// among the T names would break the order.
constexpr FieldSpec kCampos_DadosAverbacao2[] = {
    {"Adicional", "decimal", "o"},
    {"ApoliceSeguroAverbacao", "ApoliceSeguro2", "o n"},
    {"Averbacao", "string", "o n"},
    {"CTe", "CTe3", "o n"},
    {"ChaveCTe", "string", "o n"},
    {"ChaveNFe", "string", "o n"},
    {"CodigoIntegracao", "integer", "o"},
    {"CodigoRetorno", "string", "o n"},
    {"DataRetorno", "dateTime", "o n"},
    {"Desconto", "decimal", "o"},
    {"Forma", "FormaAverbacaoCTE", "o"},
    {"IOF", "decimal", "o"},
    {"MensagemRetorno", "string", "o n"},
    {"NumeroCarga", "string", "o n"},
    {"NumeroOS", "string", "o n"},
    {"NummeroBooking", "string", "o n"},
    {"Percentual", "decimal", "o n"},
    {"Protocolo", "string", "o n"},
    {"SeguradoraAverbacao", "IntegradoraAverbacao", "o"},
    {"SituacaoFechamento", "SituacaoAverbacaoFechamento", "o"},
    {"Status", "StatusAverbacaoCTe", "o"},
    {"Tipo", "TipoAverbacaoCTe", "o"},
    {"tentativasIntegracao", "integer", "o"},
};
// This is the insurance entry inside CTe3, in the Seguros array. Apolice, Averbacao and Seguradora
// are plain strings, so nothing here links to ApoliceSeguro2 or Seguradora2.
constexpr FieldSpec kCampos_Seguro2[] = {
    {"Apolice", "string", "o n"},        {"Averbacao", "string", "o n"},
    {"CNPJSeguradora", "string", "o n"}, {"ResponsavelSeguro", "TipoSeguro", "o"},
    {"Seguradora", "string", "o n"},     {"Valor", "decimal", "o"},
};
// No other field table here names this type; its row in kClassesDocumento is what makes it known
// to callers of ClassesDocumento.
constexpr FieldSpec kCampos_TokenCte2[] = {
    {"Token", "string", "o n"},
};
// Identifies an earlier document by its access key. Earlier documents on paper use
// DocumentoAnteriorPapel2, which has number, series and date in place of the key, and CTe3 holds
// the two kinds in separate arrays.
constexpr FieldSpec kCampos_DocumentoAnterior2[] = {
    {"ChaveAcesso", "string", "o n"},
    {"Emitente", "Pessoa2", "o n"},
};
constexpr FieldSpec kCampos_DocumentoAnteriorPapel2[] = {
    {"DataEmissao", "dateTime", "o"},
    {"Emitente", "Pessoa2", "o n"},
    {"Numero", "string", "o n"},
    {"Serie", "string", "o n"},
    {"TipoDocumentoTransportaAnteriorPapel", "string", "o n"},
};
// NumeroMinuta and NumeroOperacionalConhecimentoAereo are the int64 fields of this document.
// Holding them in a 32-bit variable would lose any value above 2147483647.
constexpr FieldSpec kCampos_ModalAereo2[] = {
    {"ClasseTarifa", "string", "o n"},
    {"CodigoTarifa", "string", "o n"},
    {"DataPrevistaEntrega", "dateTime", "o"},
    {"Dimensao", "string", "o n"},
    {"Manuseios", "array of ModalAereoManuseio2", "o n"},
    {"NumeroMinuta", "int64", "o n"},
    {"NumeroOperacionalConhecimentoAereo", "int64", "o n"},
    {"ValorTarifa", "decimal", "o n"},
};
constexpr FieldSpec kCampos_ModalAquaviarioContainerDocumento2[] = {
    {"Chave", "string", "o n"},
    {"Numero", "string", "o n"},
    {"Serie", "string", "o n"},
    {"TipoDocumento", "TipoDocumentoCTe", "o"},
    {"UnidadeMedidaRateada", "decimal", "o"},
};
// The document itself. Each transport mode has its own optional record, from ModalAereo to
// ModalRodoviario, beside TipoModal; nothing in the table ties the two together, so agreement
// between them must be ensured by whoever fills it. Nesting can be followed by name: ValorFrete
// leads to FreteValor2, its ComponentesAdicionais to ComponenteAdicional2, and that one's
// Componente to Componente2. CFOP is an integer here but a string in NFe2, NotaFiscal2 and
// OutroDocumento2.
constexpr FieldSpec kCampos_CTe3[] = {
    {"CFOP", "integer", "o"},
    {"CTeAnulacao", "CTeAnulacao2", "o n"},
    {"CTeComplementar", "CTeComplementar4", "o n"},
    {"CTeSubstituicao", "CTeSubstituicao2", "o n"},
    {"Chave", "string", "o n"},
    {"ChaveCTEReferenciado", "string", "o n"},
    {"ChaveCTeComplementado", "string", "o n"},
    {"Codigo", "integer", "o"},
    {"CodigoDuplicado", "integer", "o"},
    {"Containers", "array of ModalAquaviarioContainer2", "o n"},
    {"DataCancelamento", "dateTime", "o n"},
    {"DataEmissao", "dateTime", "o"},
    {"Destinatario", "Pessoa2", "o n"},
    {"DetalhesRetira", "string", "o n"},
    {"DocumentosAnteriores", "array of DocumentoAnterior2", "o n"},
    {"DocumentosAnterioresDePapel", "array of DocumentoAnteriorPapel2", "o n"},
    {"Duplicata", "Duplicata2", "o n"},
    {"Emitente", "Empresa2", "o n"},
    {"Expedidor", "Pessoa2", "o n"},
    {"IndicadorGlobalizado", "OpcaoSimNao", "o"},
    {"IndicadorIETomador", "IndicadorIE", "o n"},
    {"InformacaoAdicionalContribuinte", "string", "o n"},
    {"InformacaoAdicionalFisco", "string", "o n"},
    {"InformacaoCarga", "InformacaoCarga2", "o n"},
    {"InformacaoModal", "InformacaoModal2", "o n"},
    {"LocalidadeFimPrestacao", "Localidade2", "o n"},
    {"LocalidadeInicioPrestacao", "Localidade2", "o n"},
    {"MensagemRetornoSefaz", "string", "o n"},
    {"ModalAereo", "ModalAereo2", "o n"},
    {"ModalAquaviario", "ModalAquaviario2", "o n"},
    {"ModalDutoviario", "ModalDutoviario2", "o n"},
    {"ModalFerroviario", "ModalFerroviario2", "o n"},
    {"ModalMultimodal", "ModalMultimodal2", "o n"},
    {"ModalRodoviario", "ModalRodoviario2", "o n"},
    {"NFEs", "array of NFe2", "o n"},
    {"NaturezaOP", "string", "o n"},
    {"NotasFiscais", "array of NotaFiscal2", "o n"},
    {"Numero", "integer", "o"},
    {"NumeroPedido", "string", "o n"},
    {"NumeroRomaneio", "string", "o n"},
    {"NumeroViagem", "string", "o n"},
    {"ObservacoesContribuinte", "array of Observacao3", "o n"},
    {"ObservacoesFisco", "array of Observacao3", "o n"},
    {"ObservacoesGeral", "Observacao3", "o n"},
    {"OutrosDocumentos", "array of OutroDocumento2", "o n"},
    {"PesoTotal", "decimal", "o"},
    {"ProdutosPerigosos", "array of ProdutoPerigoso2", "o n"},
    {"Protocolo", "string", "o n"},
    {"ProtocoloCancelamentoInutilizacao", "string", "o n"},
    {"QuantidadesCarga", "array of QuantidadeCarga2", "o n"},
    {"Recebedor", "Pessoa2", "o n"},
    {"Remetente", "Pessoa2", "o n"},
    {"Retira", "boolean", "o"},
    {"Seguros", "array of Seguro2", "o n"},
    {"Serie", "string", "o n"},
    {"SituacaoCTeSefaz", "SituacaoCTeSefaz", "o"},
    {"TipoAmbiente", "TipoAmbiente", "o"},
    {"TipoCTE", "TipoCTE", "o"},
    {"TipoImpressao", "TipoImpressao", "o"},
    {"TipoModal", "TipoModal", "o"},
    {"TipoPagamento", "TipoPagamento", "o"},
    {"TipoServico", "TipoServico", "o"},
    {"TipoTomador", "TipoTomador", "o"},
    {"Tomador", "Pessoa2", "o n"},
    {"ValorFrete", "FreteValor2", "o n"},
    {"Versao", "string", "o n"},
    {"Xml", "string", "o n"},
};
// CTe3 reaches this through its own Containers array, not through ModalAquaviario, which has no
// container field. It has NumeroContainer as text next to the integer Container;
// ModalMultimodalContainer2 has only the integer.
constexpr FieldSpec kCampos_ModalAquaviarioContainer2[] = {
    {"Container", "integer", "o"},
    {"Documentos", "array of ModalAquaviarioContainerDocumento2", "o n"},
    {"Lacre1", "string", "o n"},
    {"Lacre2", "string", "o n"},
    {"Lacre3", "string", "o n"},
    {"NumeroContainer", "string", "o n"},
};
// The single field is a double, so a list of railways arrives as an array of records with one
// number each, not as an array of numbers.
constexpr FieldSpec kCampos_ModalFerroviarioFerrovia2[] = {
    {"Ferrovia", "double", "o"},
};
// Unlike the waterway mode, the containers hang from the modal record itself. IndicadorNegociavel
// is an OpcaoSimNao marked "o n", while CTe3 marks IndicadorGlobalizado, of the same type, with
// "o" alone.
constexpr FieldSpec kCampos_ModalMultimodal2[] = {
    {"Containers", "array of ModalMultimodalContainer2", "o n"},
    {"IndicadorNegociavel", "OpcaoSimNao", "o n"},
    {"NumeroCOTM", "string", "o n"},
};
constexpr FieldSpec kCampos_ModalMultimodalContainer2[] = {
    {"Container", "integer", "o"},
    {"Documentos", "array of ModalMultimodalContainerDocumento2", "o n"},
    {"Lacre1", "string", "o n"},
    {"Lacre2", "string", "o n"},
    {"Lacre3", "string", "o n"},
};
// FerroviaEmitente and ResponsavelFaturamento share the type FerroviaResponsavel but are
// independent values. ValorFrete is a plain decimal here, whereas the ValorFrete of CTe3 is the
// FreteValor2 record.
constexpr FieldSpec kCampos_ModalFerroviario2[] = {
    {"ChaveCTeFerroviaOrigem", "string", "o n"},
    {"FerroviaEmitente", "FerroviaResponsavel", "o n"},
    {"Ferrovias", "array of ModalFerroviarioFerrovia2", "o n"},
    {"NumeroFluxoFerroviario", "string", "o n"},
    {"ResponsavelFaturamento", "FerroviaResponsavel", "o n"},
    {"TipoTrafego", "TipoTrafego", "o"},
    {"ValorFrete", "decimal", "o"},
};
constexpr FieldSpec kCampos_ModalAereoManuseio2[] = {
    {"InformacaoManuseio", "InformacaoManuseio", "o"},
};
// Navio is an integer, while each barge in Balsas is a record holding one string. NumeroViagem
// also exists directly in CTe3 as a separate element.
constexpr FieldSpec kCampos_ModalAquaviario2[] = {
    {"Balsas", "array of ModalAquaviarioBalsa2", "o n"},
    {"Direcao", "string", "o n"},
    {"Navio", "integer", "o"},
    {"NumeroViagem", "string", "o n"},
    {"ValorAdicionalAfrmm", "decimal", "o n"},
    {"ValorPrestacaoAfrmm", "decimal", "o n"},
};
constexpr FieldSpec kCampos_ModalAquaviarioBalsa2[] = {
    {"Balsa", "string", "o n"},
};
// DataEntrega is a string, unlike the dateTime used for the other dates of the document, so its
// text is not checked or converted as a date by this type. The entries read left to right across
// both columns.
constexpr FieldSpec kCampos_ModalRodoviario2[] = {
    {"CIOT", "string", "o n"},   {"DataEntrega", "string", "o n"},
    {"Lotacao", "boolean", "o"}, {"Motoristas", "array of Motorista3", "o n"},
    {"RNTRC", "string", "o n"},  {"Veiculos", "array of Veiculo2", "o n"},
};
// Shares the XML name Observacao with Observacao3 but belongs to another namespace and has other
// fields. No field table here names it; CTe3 uses Observacao3 throughout.
constexpr FieldSpec kCampos_Observacao4[] = {
    {"Descricao", "string", "o n"},
    {"Identificador", "string", "o n"},
};
// Rates, bases and amounts are all independent decimals. The table only describes them and
// computes nothing, so a consumer cannot assume that ValorICMS follows from Aliquota and
// ValorBaseCalculoICMS.
constexpr FieldSpec kCampos_ICMS2[] = {
    {"Aliquota", "decimal", "o"},
    {"CST", "string", "o n"},
    {"ExibirNaDacte", "boolean", "o"},
    {"IncluirICMSBC", "boolean", "o"},
    {"ObservacaoCTe", "string", "o n"},
    {"PercentualInclusaoBC", "decimal", "o"},
    {"PercentualReducaoBC", "decimal", "o"},
    {"SimplesNacional", "boolean", "o"},
    {"ValorBaseCalculoICMS", "decimal", "o"},
    {"ValorCreditoPresumido", "decimal", "o"},
    {"ValorICMS", "decimal", "o"},
    {"ValorTotalTributos", "decimal", "o"},
};
constexpr FieldSpec kCampos_ISS2[] = {
    {"Aliquota", "decimal", "o"},           {"IncluirISSBaseCalculo", "boolean", "o"},
    {"PercentualRetencao", "decimal", "o"}, {"ValorBaseCalculoISS", "decimal", "o"},
    {"ValorISS", "decimal", "o"},           {"ValorRetencaoISS", "decimal", "o"},
};
// Wraps a Componente2 with its value and two flags, so the same component can be charged with
// different treatment on different documents.
constexpr FieldSpec kCampos_ComponenteAdicional2[] = {
    {"Componente", "Componente2", "o n"},
    {"DescontarValorTotalAReceber", "boolean", "o"},
    {"IncluirBaseCalculoICMS", "boolean", "o"},
    {"ValorComponente", "decimal", "o"},
};
constexpr FieldSpec kCampos_Componente2[] = {
    {"CodigoIntegracao", "string", "o n"},
    {"Descricao", "string", "o n"},
    {"TipoComponenteFrete", "TipoComponenteFrete", "o"},
};
// Brings together the freight amounts, both tax records and the list of extra components. The
// totals are sent as fields of their own and are not derived from ComponentesAdicionais here, so
// changing a component leaves ValorTotalAReceber as it was.
constexpr FieldSpec kCampos_FreteValor2[] = {
    {"ComponentesAdicionais", "array of ComponenteAdicional2", "o n"},
    {"FreteFilialEmissora", "decimal", "o"},
    {"FreteProprio", "decimal", "o"},
    {"ICMS", "ICMS2", "o n"},
    {"ISS", "ISS2", "o n"},
    {"ValorAReceberSemImpostoIncluso", "decimal", "o"},
    {"ValorPrestacaoServico", "decimal", "o"},
    {"ValorTotalAReceber", "decimal", "o"},
};
// No field of CTe3 uses this type or ContaContabil2; both come from the accounting namespace and
// are published through their own rows below.
constexpr FieldSpec kCampos_CentroResultado3[] = {
    {"CodigoIntegracao", "string", "o n"},
    {"Valor", "decimal", "o"},
};
constexpr FieldSpec kCampos_ContaContabil2[] = {
    {"CodigoIntegracao", "string", "o n"},
};

// One row per field table, in the same order as the tables above. The first column is the unique
// name that field rows refer to, the second the XML name, the third its namespace part. The fourth
// repeats the second except in two rows: CTeComplementar4 has CTeComplementar2 and Observacao4 has
// Observacao2, so it must not be derived from the other columns. A new table has no effect until
// it gets a row here, and it must be declared before this array because the last column names it
// directly.
constexpr ClassRow kClassesDocumento[] = {
    {"ModalDutoviario2", "ModalDutoviario", "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalDutoviario", kCampos_ModalDutoviario2},
    {"InformacaoModal2", "InformacaoModal", "Dominio.ObjetosDeValor.Embarcador.CTe",
     "InformacaoModal", kCampos_InformacaoModal2},
    {"Observacao3", "Observacao", "Dominio.ObjetosDeValor.Embarcador.CTe", "Observacao",
     kCampos_Observacao3},
    {"InformacaoCarga2", "InformacaoCarga", "Dominio.ObjetosDeValor.Embarcador.CTe",
     "InformacaoCarga", kCampos_InformacaoCarga2},
    {"Duplicata2", "Duplicata", "Dominio.ObjetosDeValor.Embarcador.CTe", "Duplicata",
     kCampos_Duplicata2},
    {"CTeAnulacao2", "CTeAnulacao", "Dominio.ObjetosDeValor.Embarcador.CTe", "CTeAnulacao",
     kCampos_CTeAnulacao2},
    {"CTeComplementar4", "CTeComplementar", "Dominio.ObjetosDeValor.Embarcador.CTe",
     "CTeComplementar2", kCampos_CTeComplementar4},
    {"CTeSubstituicao2", "CTeSubstituicao", "Dominio.ObjetosDeValor.Embarcador.CTe",
     "CTeSubstituicao", kCampos_CTeSubstituicao2},
    {"ProdutoPerigoso2", "ProdutoPerigoso", "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ProdutoPerigoso", kCampos_ProdutoPerigoso2},
    {"QuantidadeCarga2", "QuantidadeCarga", "Dominio.ObjetosDeValor.Embarcador.CTe",
     "QuantidadeCarga", kCampos_QuantidadeCarga2},
    {"UnidadeMedida3", "UnidadeMedida", "Dominio.ObjetosDeValor.Embarcador.CTe", "UnidadeMedida",
     kCampos_UnidadeMedida3},
    {"OutroDocumento2", "OutroDocumento", "Dominio.ObjetosDeValor.Embarcador.CTe", "OutroDocumento",
     kCampos_OutroDocumento2},
    {"ModalMultimodalContainerDocumento2", "ModalMultimodalContainerDocumento",
     "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalMultimodalContainerDocumento",
     kCampos_ModalMultimodalContainerDocumento2},
    {"NFe2", "NFe", "Dominio.ObjetosDeValor.Embarcador.CTe", "NFe", kCampos_NFe2},
    {"NotaFiscal2", "NotaFiscal", "Dominio.ObjetosDeValor.Embarcador.CTe", "NotaFiscal",
     kCampos_NotaFiscal2},
    {"ApoliceSeguro2", "ApoliceSeguro", "Dominio.ObjetosDeValor.Embarcador.CTe", "ApoliceSeguro",
     kCampos_ApoliceSeguro2},
    {"Seguradora2", "Seguradora", "Dominio.ObjetosDeValor.Embarcador.CTe", "Seguradora",
     kCampos_Seguradora2},
    {"DadosAverbacao2", "DadosAverbacao", "Dominio.ObjetosDeValor.Embarcador.CTe", "DadosAverbacao",
     kCampos_DadosAverbacao2},
    {"Seguro2", "Seguro", "Dominio.ObjetosDeValor.Embarcador.CTe", "Seguro", kCampos_Seguro2},
    {"TokenCte2", "TokenCte", "Dominio.ObjetosDeValor.Embarcador.CTe", "TokenCte",
     kCampos_TokenCte2},
    {"DocumentoAnterior2", "DocumentoAnterior", "Dominio.ObjetosDeValor.Embarcador.CTe",
     "DocumentoAnterior", kCampos_DocumentoAnterior2},
    {"DocumentoAnteriorPapel2", "DocumentoAnteriorPapel", "Dominio.ObjetosDeValor.Embarcador.CTe",
     "DocumentoAnteriorPapel", kCampos_DocumentoAnteriorPapel2},
    {"ModalAereo2", "ModalAereo", "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAereo",
     kCampos_ModalAereo2},
    {"ModalAquaviarioContainerDocumento2", "ModalAquaviarioContainerDocumento",
     "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAquaviarioContainerDocumento",
     kCampos_ModalAquaviarioContainerDocumento2},
    {"CTe3", "CTe", "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe", kCampos_CTe3},
    {"ModalAquaviarioContainer2", "ModalAquaviarioContainer",
     "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalAquaviarioContainer",
     kCampos_ModalAquaviarioContainer2},
    {"ModalFerroviarioFerrovia2", "ModalFerroviarioFerrovia",
     "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalFerroviarioFerrovia",
     kCampos_ModalFerroviarioFerrovia2},
    {"ModalMultimodal2", "ModalMultimodal", "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalMultimodal", kCampos_ModalMultimodal2},
    {"ModalMultimodalContainer2", "ModalMultimodalContainer",
     "Dominio.ObjetosDeValor.Embarcador.CTe", "ModalMultimodalContainer",
     kCampos_ModalMultimodalContainer2},
    {"ModalFerroviario2", "ModalFerroviario", "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalFerroviario", kCampos_ModalFerroviario2},
    {"ModalAereoManuseio2", "ModalAereoManuseio", "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalAereoManuseio", kCampos_ModalAereoManuseio2},
    {"ModalAquaviario2", "ModalAquaviario", "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalAquaviario", kCampos_ModalAquaviario2},
    {"ModalAquaviarioBalsa2", "ModalAquaviarioBalsa", "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalAquaviarioBalsa", kCampos_ModalAquaviarioBalsa2},
    {"ModalRodoviario2", "ModalRodoviario", "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalRodoviario", kCampos_ModalRodoviario2},
    {"Observacao4", "Observacao", "Dominio.ObjetosDeValor.CTe", "Observacao2", kCampos_Observacao4},
    {"ICMS2", "ICMS", "Dominio.ObjetosDeValor.Embarcador.ICMS", "ICMS", kCampos_ICMS2},
    {"ISS2", "ISS", "Dominio.ObjetosDeValor.Embarcador.ISS", "ISS", kCampos_ISS2},
    {"ComponenteAdicional2", "ComponenteAdicional", "Dominio.ObjetosDeValor.Embarcador.Frete",
     "ComponenteAdicional", kCampos_ComponenteAdicional2},
    {"Componente2", "Componente", "Dominio.ObjetosDeValor.Embarcador.Frete", "Componente",
     kCampos_Componente2},
    {"FreteValor2", "FreteValor", "Dominio.ObjetosDeValor.Embarcador.Frete", "FreteValor",
     kCampos_FreteValor2},
    {"CentroResultado3", "CentroResultado",
     "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", "CentroResultado",
     kCampos_CentroResultado3},
    {"ContaContabil2", "ContaContabil", "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil",
     "ContaContabil", kCampos_ContaContabil2},
};

}  // namespace

// Stands outside the unnamed namespace so that other sources can link to it, while the tables stay
// private to this one. The returned span views an array with static storage, so it remains valid
// for the whole run and callers have nothing to free.
std::span<const ClassRow> ClassesDocumento() {
    // The array converts to a span that takes its length from the array type, so adding or
    // removing a row needs no count to be updated.
    return kClassesDocumento;
}

}  // namespace zempo::contracts::ws_cte
