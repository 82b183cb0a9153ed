// The replies and pages the service answers in, its own view of a transport bill, and the
// objects its operations take: correction letters, invoices, receivables, states,
// endorsements, previous bills, protocols, occurrences and payment returns.
// Plain rows in declaration order, each class with its fields in element order.
#include "contracts/WSCTe_tabelas.h"

namespace zempo::contracts::ws_cte {

namespace {

// Each RetornoOf class repeats the same five fields, and only the type of Objeto changes. Here
// Objeto holds a page, so the bills lie two levels down: reply, then
// PaginacaoOfCTeComplementarpIzbOyUQ2, then its Itens. Each Objeto type is given as text matching
// the first column of kClassesRetorno, not the shorter name in the second column.
constexpr FieldSpec kCampos_RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "PaginacaoOfCTeComplementarpIzbOyUQ2", "o n"},
    {"Status", "boolean", "o"},
};
// Page rows pair one slice of results in Itens with a separate integer, NumeroTotalDeRegistro. The
// items are CTe4, the class defined further down, and not CTe3, which RetornoOfCTe_S2VakUsz2 uses.
constexpr FieldSpec kCampos_PaginacaoOfCTepIzbOyUQ2[] = {
    {"Itens", "array of CTe4", "o n"},
    {"NumeroTotalDeRegistro", "integer", "o"},
};
// Two booleans sit side by side here: Status is the one every reply carries, Objeto is the
// operation's own result. Objeto is marked "o" without the "n" that it has in the other replies,
// as its type is a plain boolean rather than a string, object or array.
constexpr FieldSpec kCampos_RetornoOfboolean2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "boolean", "o"},
    {"Status", "boolean", "o"},
};
// Items are CTeComplementar3 wrappers, not bare bills. A reader of this page reaches the bill
// through each item's CTe field and finds the linked occurrence beside it.
constexpr FieldSpec kCampos_PaginacaoOfCTeComplementarpIzbOyUQ2[] = {
    {"Itens", "array of CTeComplementar3", "o n"},
    {"NumeroTotalDeRegistro", "integer", "o"},
};
// The key differs from that of the complementary-bill reply only in the middle of a long name, so
// a new row is best matched by its Objeto type, here PaginacaoOfCTepIzbOyUQ2.
constexpr FieldSpec kCampos_RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "PaginacaoOfCTepIzbOyUQ2", "o n"},
    {"Status", "boolean", "o"},
};
// Holds CTeAverbacao2 entries, which carry their own key, number and protocol. No bill object is
// nested in them, unlike the items of the complementary-bill page.
constexpr FieldSpec kCampos_PaginacaoOfCTeAverbacaopIzbOyUQ2[] = {
    {"Itens", "array of CTeAverbacao2", "o n"},
    {"NumeroTotalDeRegistro", "integer", "o"},
};
// Same envelope around the CTeAverbacao2 page. The last table row of this group,
// RetornoOfArrayOfDadosAverbacao_S2VakUsz2, returns a different class as a bare array, so the two
// are not interchangeable.
constexpr FieldSpec kCampos_RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "PaginacaoOfCTeAverbacaopIzbOyUQ2", "o n"},
    {"Status", "boolean", "o"},
};
// Items are the flat CTeFatura2, where bill-level and invoice-level values share one object. The
// nested form, FaturasCTe2, is returned by RetornoOfFaturasCTepIzbOyUQ2 instead.
constexpr FieldSpec kCampos_PaginacaoOfCTeFaturapIzbOyUQ2[] = {
    {"Itens", "array of CTeFatura2", "o n"},
    {"NumeroTotalDeRegistro", "integer", "o"},
};
// Wraps the paged, flat invoice view. Changing a field that CTeFatura2 shares with FaturasCTe2
// affects only this reply, since the two classes have separate field lists.
constexpr FieldSpec kCampos_RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "PaginacaoOfCTeFaturapIzbOyUQ2", "o n"},
    {"Status", "boolean", "o"},
};
// Objeto is a single DocumentosCTe2, neither a page nor an array, so this reply has no total
// count. The same class also appears as a list inside CTe4.
constexpr FieldSpec kCampos_RetornoOfDocumentosCTepIzbOyUQ2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "DocumentosCTe2", "o n"},
    {"Status", "boolean", "o"},
};
// Objeto is one FaturasCTe2, and the plural in the name refers to the class. The repeating part is
// the Faturas array inside that object.
constexpr FieldSpec kCampos_RetornoOfFaturasCTepIzbOyUQ2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "FaturasCTe2", "o n"},
    {"Status", "boolean", "o"},
};
// Every Titulo2 on the page can embed a complete CTe4, so a page of receivables may carry as much
// bill data as a page of bills.
constexpr FieldSpec kCampos_PaginacaoOfTitulopIzbOyUQ2[] = {
    {"Itens", "array of Titulo2", "o n"},
    {"NumeroTotalDeRegistro", "integer", "o"},
};
// The text "PaginacaoOfint2" is a class key even though the items are plain integers: the page
// itself still needs a row in kClassesRetorno.
constexpr FieldSpec kCampos_RetornoOfPaginacaoOfint51p1vPsU2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "PaginacaoOfint2", "o n"},
    {"Status", "boolean", "o"},
};
// Returns one CTe4 directly, without a page. It has a near twin in RetornoOfCTe_S2VakUsz2, whose
// Objeto is CTe3, so the suffix has to be checked before either one is edited.
constexpr FieldSpec kCampos_RetornoOfCTepIzbOyUQ2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "CTe4", "o n"},
    {"Status", "boolean", "o"},
};
// Leads through three classes to the bill: the page, then Titulo2, then its CTe field of type
// CTe4.
constexpr FieldSpec kCampos_RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "PaginacaoOfTitulopIzbOyUQ2", "o n"},
    {"Status", "boolean", "o"},
};
// The only page whose items are a built-in type. "array of integer" needs no matching class row,
// while the item names of the other five pages are class keys.
constexpr FieldSpec kCampos_PaginacaoOfint2[] = {
    {"Itens", "array of integer", "o n"},
    {"NumeroTotalDeRegistro", "integer", "o"},
};
// With Objeto a string, the payload and Mensagem have the same type. Only the field name tells the
// result from the message.
constexpr FieldSpec kCampos_RetornoOfstring2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "string", "o n"},
    {"Status", "boolean", "o"},
};
// The array hangs directly on Objeto with no page between, so there is no NumeroTotalDeRegistro
// and the caller can count only what arrived.
constexpr FieldSpec kCampos_RetornoOfArrayOfSituacaoCTepIzbOyUQ2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "array of SituacaoCTe2", "o n"},
    {"Status", "boolean", "o"},
};
// Uses CTe3, the type that DadosCTes2 also lists, and not the CTe4 of the other bill replies.
// Swapping the digit would give the reply a different set of fields.
constexpr FieldSpec kCampos_RetornoOfCTe_S2VakUsz2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "CTe3", "o n"},
    {"Status", "boolean", "o"},
};
// Another bare array without a page. Its items are DadosAverbacao2, not the CTeAverbacao2 that
// fills the paged reply.
constexpr FieldSpec kCampos_RetornoOfArrayOfDadosAverbacao_S2VakUsz2[] = {
    {"CodigoMensagem", "integer", "o"}, {"DataRetorno", "string", "o n"},
    {"Mensagem", "string", "o n"},      {"Objeto", "array of DadosAverbacao2", "o n"},
    {"Status", "boolean", "o"},
};
// A wrapper whose single field is an array despite its singular name. CCe2 holds the same "array
// of CampoCCe2" under the same field name, so a change to CampoCCe2 reaches both.
constexpr FieldSpec kCampos_CamposCCe2[] = {
    {"CampoCCe", "array of CampoCCe2", "o n"},
};
// The key field is spelled ChaveCte here, as in RequestAnulacaoGerencial2, whereas CCe2,
// CTeAnterior2 and SituacaoCTe2 use ChaveCTe. XML names are case-sensitive, so the spellings must
// not be unified.
constexpr FieldSpec kCampos_DadosDoMercante2[] = {
    {"ChaveCte", "string", "o n"},
    {"NumeroCe", "string", "o n"},
    {"NumeroManifesto", "string", "o n"},
    {"NumeroManifestoTransbordo", "string", "o n"},
};
// Notes listed under a previous bill. Six of the seven fields also occur in DocumentosCTe2, but
// the EDI reference is ReferenciaEDI here and NumeroReferenciaEDI there. Numero is a string, while
// the enclosing CTeAnterior2 has an integer Numero.
constexpr FieldSpec kCampos_CTeAnteriorNota2[] = {
    {"ChaveNFe", "string", "o n"},        {"CodigoProduto", "string", "o n"},
    {"NCMPredominante", "string", "o n"}, {"Numero", "string", "o n"},
    {"PINSuframa", "string", "o n"},      {"ReferenciaEDI", "string", "o n"},
    {"Serie", "string", "o n"},
};
// All eleven fields are strings, Numero and Serie included, so leading zeros can survive. The
// class is used twice: alone in RetornoOfDocumentosCTepIzbOyUQ2 and as the Documentos list of
// CTe4.
constexpr FieldSpec kCampos_DocumentosCTe2[] = {
    {"ChaveNFe", "string", "o n"},
    {"CodigoProduto", "string", "o n"},
    {"Descricao", "string", "o n"},
    {"NCMPredominante", "string", "o n"},
    {"Numero", "string", "o n"},
    {"NumeroCanhoto", "string", "o n"},
    {"NumeroControleCliente", "string", "o n"},
    {"NumeroReferenciaEDI", "string", "o n"},
    {"PINSuframa", "string", "o n"},
    {"Serie", "string", "o n"},
    {"XML", "string", "o n"},
};
// Nested invoice view: bill-level values stand here once, and the invoices repeat in the Faturas
// array. Dates come as pairs of strings, such as DataVencimento with DataVencimentoFormatado, so
// neither half is typed as a date.
constexpr FieldSpec kCampos_FaturasCTe2[] = {
    {"Banco", "string", "o n"},
    {"Chave", "string", "o n"},
    {"DataEmissao", "string", "o n"},
    {"DataEmissaoFormatado", "string", "o n"},
    {"DataVencimento", "string", "o n"},
    {"DataVencimentoFormatado", "string", "o n"},
    {"Desconto", "decimal", "o"},
    {"Empresa", "Empresa2", "o n"},
    {"Faturas", "array of Faturas2", "o n"},
    {"Favorecido", "Pessoa2", "o n"},
    {"Numero", "integer", "o"},
    {"NumeroBoleto", "string", "o n"},
    {"NumeroControle", "string", "o n"},
    {"NumeroFaturaIndividual", "integer", "o"},
    {"PDFBoleto", "string", "o n"},
    {"PDFCTe", "string", "o n"},
    {"Protocolo", "integer", "o"},
    {"ValorIndividual", "decimal", "o"},
    {"ValorTotal", "decimal", "o"},
    {"Viagem", "Viagem2", "o n"},
};
// No other field list refers to this class, so it stands as a top-level object. The bill is
// identified by its string key and the load by an integer protocol.
constexpr FieldSpec kCampos_RequestAnulacaoGerencial2[] = {
    {"ChaveCte", "string", "o n"},
    {"Motivo", "string", "o n"},
    {"ProtocoloCarga", "integer", "o"},
};
// Two XML texts are kept as separate fields, provisional and definitive, and both are marked "o
// n". Either one can therefore be handled without assuming that the other is present.
constexpr FieldSpec kCampos_CTeAverbacao2[] = {
    {"Chave", "string", "o n"},
    {"Numero", "integer", "o"},
    {"NumeroControle", "string", "o n"},
    {"Protocolo", "integer", "o"},
    {"XMLAverbacaoDefinitiva", "string", "o n"},
    {"XMLAverbacaoProvisoria", "string", "o n"},
};
// Unlike the bill and invoice classes, this one has a string Protocolo, so code that reads
// Protocolo generically cannot assume an integer. Its two dates are real dateTime values and carry
// "o n", while the integers and the StatusCCe value carry only "o".
constexpr FieldSpec kCampos_CCe2[] = {
    {"CampoCCe", "array of CampoCCe2", "o n"},
    {"ChaveCTe", "string", "o n"},
    {"CodigoErroSefaz", "integer", "o"},
    {"CodigoIntegrador", "integer", "o"},
    {"DataEmissao", "dateTime", "o n"},
    {"DataRetornoSefaz", "dateTime", "o n"},
    {"Log", "string", "o n"},
    {"MensagemRetornoSefaz", "string", "o n"},
    {"NumeroSequencialEvento", "integer", "o"},
    {"Protocolo", "string", "o n"},
    {"Status", "StatusCCe", "o"},
};
// Joins three things: the complementary bill in CTe, the occurrence behind it, and the integer
// protocol of the bill being complemented. That last bill is given by number only, not as a second
// CTe4.
constexpr FieldSpec kCampos_CTeComplementar3[] = {
    {"CTe", "CTe4", "o n"},
    {"Ocorrencia", "Ocorrencia2", "o n"},
    {"ProtocoloCTeComplementado", "integer", "o"},
};
// Describes one corrected field. ValorAlterado is a string whatever TipoCampo says, and the three
// quantity fields give the size as total characters, integer digits and decimal digits, so the
// value has to be read together with them.
constexpr FieldSpec kCampos_CampoCCe2[] = {
    {"Descricao", "string", "o n"},         {"GrupoCampo", "string", "o n"},
    {"IndicadorRepeticao", "boolean", "o"}, {"NomeCampo", "string", "o n"},
    {"NumeroItemAlterado", "integer", "o"}, {"QuantidadeCaracteres", "integer", "o"},
    {"QuantidadeDecimais", "integer", "o"}, {"QuantidadeInteiros", "integer", "o"},
    {"TipoCampo", "TipoCampoCCe", "o"},     {"ValorAlterado", "string", "o n"},
};
// Names run in ordinal order, capitals before small letters, which is why CNPJCPF precedes
// ChaveCTe. Sorting without regard to case would swap them and break the element order. Serie is a
// string here but an integer in CTe4.
constexpr FieldSpec kCampos_CTeAnterior2[] = {
    {"CNPJCPF", "string", "o n"},
    {"ChaveCTe", "string", "o n"},
    {"DataHoraEmissao", "string", "o n"},
    {"IERG", "string", "o n"},
    {"Notas", "array of CTeAnteriorNota2", "o n"},
    {"Numero", "integer", "o"},
    {"PesoTotal", "decimal", "o"},
    {"Serie", "string", "o n"},
    {"TipoDocumento", "string", "o n"},
    {"ValorMercadoria", "decimal", "o"},
    {"ValorTotal", "decimal", "o"},
};
// Invoice-level values only. These six fields appear again, with the same types and marks, inside
// CTeFatura2. DataEmissaoFatura is a dateTime and its Formatado partner a string. SituacaoFatura
// carries "o n", unlike SituacaoDocumento and StatusTitulo, which carry "o".
constexpr FieldSpec kCampos_Faturas2[] = {
    {"DataEmissaoFatura", "dateTime", "o n"},    {"DataEmissaoFaturaFormatado", "string", "o n"},
    {"NumeroFaturaAgrupado", "integer", "o"},    {"PDFFatura", "string", "o n"},
    {"SituacaoFatura", "SituacaoFatura", "o n"}, {"ValorAgrupado", "decimal", "o"},
};
// The flat form of FaturasCTe2: its 20 fields less the Faturas array leave 19, and the six of
// Faturas2 make 25. With the array gone, one object can describe only one invoice. A field added
// to either of those two classes does not show up here unless it is also added to this list.
constexpr FieldSpec kCampos_CTeFatura2[] = {
    {"Banco", "string", "o n"},
    {"Chave", "string", "o n"},
    {"DataEmissao", "string", "o n"},
    {"DataEmissaoFatura", "dateTime", "o n"},
    {"DataEmissaoFaturaFormatado", "string", "o n"},
    {"DataEmissaoFormatado", "string", "o n"},
    {"DataVencimento", "string", "o n"},
    {"DataVencimentoFormatado", "string", "o n"},
    {"Desconto", "decimal", "o"},
    {"Empresa", "Empresa2", "o n"},
    {"Favorecido", "Pessoa2", "o n"},
    {"Numero", "integer", "o"},
    {"NumeroBoleto", "string", "o n"},
    {"NumeroControle", "string", "o n"},
    {"NumeroFaturaAgrupado", "integer", "o"},
    {"NumeroFaturaIndividual", "integer", "o"},
    {"PDFBoleto", "string", "o n"},
    {"PDFCTe", "string", "o n"},
    {"PDFFatura", "string", "o n"},
    {"Protocolo", "integer", "o"},
    {"SituacaoFatura", "SituacaoFatura", "o n"},
    {"ValorAgrupado", "decimal", "o"},
    {"ValorIndividual", "decimal", "o"},
    {"ValorTotal", "decimal", "o"},
    {"Viagem", "Viagem2", "o n"},
};
// Both dates are strings, so StatusPagamento is the only typed sign of the payment state. The bill
// is embedded whole as CTe4 rather than referred to by its protocol.
constexpr FieldSpec kCampos_Titulo2[] = {
    {"CTe", "CTe4", "o n"},
    {"DataPagamento", "string", "o n"},
    {"DataVencimento", "string", "o n"},
    {"StatusPagamento", "StatusTitulo", "o"},
    {"ValorTitulo", "decimal", "o"},
};
// A light state record that identifies the bill by key and by protocol without embedding it, which
// keeps the array in RetornoOfArrayOfSituacaoCTepIzbOyUQ2 small.
constexpr FieldSpec kCampos_SituacaoCTe2[] = {
    {"ChaveCTe", "string", "o n"},
    {"ProtocoloCTe", "integer", "o"},
    {"SituacaoDocumento", "SituacaoDocumento", "o"},
};
// Groups bills under one load protocol. The list is of CTe3, so entries taken from a CTe4 page do
// not have this element type.
constexpr FieldSpec kCampos_DadosCTes2[] = {
    {"ListaCte", "array of CTe3", "o n"},
    {"ProtocoloDaCarga", "integer", "o"},
};
// The service's own view of a bill, reached from pages, single replies, CTeComplementar3 and
// Titulo2, so one edit here changes all of them. Every date is a string. Numero and NumeroTitulo
// are integers, but the longer numbers such as NumeroCarga are strings; likewise Protocolo and
// ProtocoloCarga are integers and ProtocoloAutorizacao a string. ValorFrete is an object among
// decimal Valor fields. New fields go at their ordinal place: CFOP, CTeFaturadoExclusivamente,
// then CentroResultado, because capitals sort before small letters.
constexpr FieldSpec kCampos_CTe4[] = {
    {"Afretamento", "boolean", "o"},
    {"AliquotaCofins", "decimal", "o"},
    {"AliquotaISS", "decimal", "o"},
    {"AliquotaIcmsDestinatario", "decimal", "o"},
    {"AliquotaIcmsPobreza", "decimal", "o"},
    {"AliquotaIcmsRemetente", "decimal", "o"},
    {"AliquotaPis", "decimal", "o"},
    {"CFOP", "integer", "o"},
    {"CTeFaturadoExclusivamente", "boolean", "o"},
    {"CentroResultado", "CentroResultado3", "o n"},
    {"CentroResultadoDestinatario", "CentroResultado3", "o n"},
    {"CentroResultadoEscrituracao", "CentroResultado3", "o n"},
    {"Chave", "string", "o n"},
    {"ChaveCTeVinculado", "string", "o n"},
    {"Containeres", "array of Container2", "o n"},
    {"ContasContabeis", "array of ContaContabil2", "o n"},
    {"DataAnulacao", "string", "o n"},
    {"DataAutorizacao", "string", "o n"},
    {"DataCancelamento", "string", "o n"},
    {"DataColeta", "string", "o n"},
    {"DataETA", "string", "o n"},
    {"DataEmbarque", "string", "o n"},
    {"DataEmissao", "string", "o n"},
    {"DataEmissaoBoleto", "string", "o n"},
    {"DataEmissaoFatura", "string", "o n"},
    {"DataEmissaoMDFeVinculado", "string", "o n"},
    {"DataEntrega", "string", "o n"},
    {"DataPreviaVencimento", "string", "o n"},
    {"DataPrevisaoEntrega", "string", "o n"},
    {"Destinatario", "Pessoa2", "o n"},
    {"DocumentoGlobalizado", "boolean", "o"},
    {"Documentos", "array of DocumentosCTe2", "o n"},
    {"DocumentosAnterior", "array of CTeAnterior2", "o n"},
    {"Expedidor", "Pessoa2", "o n"},
    {"FlagDebitoIcms", "boolean", "o"},
    {"FlagDebitoPisCofins", "boolean", "o"},
    {"FlagIsendoContribuicoes", "boolean", "o"},
    {"FlagIsentoIcms", "boolean", "o"},
    {"FlagIsentoPisCofins", "boolean", "o"},
    {"InticativoRetencaoIss", "boolean", "o"},
    {"ItemServico", "string", "o n"},
    {"LocalidadeFimPrestacao", "Localidade2", "o n"},
    {"LocalidadeInicioPrestacao", "Localidade2", "o n"},
    {"Lotacao", "boolean", "o"},
    {"MensagemRetornoSefaz", "string", "o n"},
    {"Modelo", "string", "o n"},
    {"MotivoCancelamento", "string", "o n"},
    {"Motoristas", "array of Motorista4", "o n"},
    {"MunicipioColeta", "string", "o n"},
    {"MunicipioEntrega", "string", "o n"},
    {"MunicipioRemetente", "string", "o n"},
    {"NaturezaOperacao", "string", "o n"},
    {"NaturezaServico", "string", "o n"},
    {"Numero", "integer", "o"},
    {"NumeroBoleto", "string", "o n"},
    {"NumeroCEFEEDER", "string", "o n"},
    {"NumeroCEMercante", "string", "o n"},
    {"NumeroCTeAnulacao", "string", "o n"},
    {"NumeroCTeComplementar", "string", "o n"},
    {"NumeroCTeDuplicado", "string", "o n"},
    {"NumeroCTeOriginal", "string", "o n"},
    {"NumeroCTeSubstituto", "string", "o n"},
    {"NumeroCarga", "string", "o n"},
    {"NumeroControle", "string", "o n"},
    {"NumeroControleCTeAnulacao", "string", "o n"},
    {"NumeroControleCTeComplementar", "string", "o n"},
    {"NumeroControleCTeDuplicado", "string", "o n"},
    {"NumeroControleCTeOriginal", "string", "o n"},
    {"NumeroControleCTeSubstituto", "string", "o n"},
    {"NumeroMDFeVinculado", "string", "o n"},
    {"NumeroManifesto", "string", "o n"},
    {"NumeroManifestoFEEDER", "string", "o n"},
    {"NumeroManifestoTransbordo", "string", "o n"},
    {"NumeroNFSePrefeitura", "string", "o n"},
    {"NumeroProtocoloANTAQ", "string", "o n"},
    {"NumeroTitulo", "integer", "o"},
    {"ObservacoesContribuinte", "array of Observacao4", "o n"},
    {"OcorreuSinistroAvaria", "boolean", "o"},
    {"PDF", "string", "o n"},
    {"PDFBoleto", "string", "o n"},
    {"PercentualIcmsDestinatario", "decimal", "o"},
    {"PercentualIcmsRemetente", "decimal", "o"},
    {"Peso", "decimal", "o"},
    {"PesoCubado", "decimal", "o"},
    {"PesoFaturado", "decimal", "o"},
    {"PossuiCTeComplementar", "boolean", "o"},
    {"PrazoPgtoCliente", "string", "o n"},
    {"PrazoPgtoSacado", "string", "o n"},
    {"ProdutoPredominante", "string", "o n"},
    {"Protocolo", "integer", "o"},
    {"ProtocoloAutorizacao", "string", "o n"},
    {"ProtocoloCancelamentoInutilizacao", "string", "o n"},
    {"ProtocoloCarga", "integer", "o"},
    {"ProtocolosDePedidos", "array of integer", "o n"},
    {"Recebedor", "Pessoa2", "o n"},
    {"Remetente", "Pessoa2", "o n"},
    {"SFCSacado", "string", "o n"},
    {"Serie", "integer", "o"},
    {"SituacaoCTeSefaz", "SituacaoCTeSefaz", "o"},
    {"StatusMDFeVinculado", "StatusMDFe", "o"},
    {"TipoCTE", "TipoCTE", "o"},
    {"TipoDocumentoFiscal", "string", "o n"},
    {"TipoIcms", "string", "o n"},
    {"TipoModal", "TipoModal", "o"},
    {"TipoOperacao", "TipoOperacao2", "o n"},
    {"TipoServico", "TipoServico", "o"},
    {"TipoTomador", "TipoTomador", "o"},
    {"Tomador", "Pessoa2", "o n"},
    {"TransportadoraEmitente", "Empresa2", "o n"},
    {"ValorBaseIcms", "decimal", "o"},
    {"ValorBaseIcmsDestinatario", "decimal", "o"},
    {"ValorBaseIcmsPobreza", "decimal", "o"},
    {"ValorBaseIcmsRemetente", "decimal", "o"},
    {"ValorFrete", "FreteValor2", "o n"},
    {"ValorIcmsDestinatario", "decimal", "o"},
    {"ValorIcmsPobreza", "decimal", "o"},
    {"ValorIcmsReduzido", "decimal", "o"},
    {"ValorIcmsRemetente", "decimal", "o"},
    {"ValorIss", "decimal", "o"},
    {"ValorReducao", "decimal", "o"},
    {"ValorTaxaFeeder", "decimal", "o"},
    {"ValorTotalMercadoria", "decimal", "o"},
    {"Veiculo", "Veiculo2", "o n"},
    {"VersaoCTE", "string", "o n"},
    {"XML", "string", "o n"},
    {"XMLAutorizacao", "string", "o n"},
    {"XMLCancelamento", "string", "o n"},
};
// The two lower-case protocolo names come last because small letters sort after capitals. Moving
// them up beside ParametroIdentificacaoCliente would change the element order.
constexpr FieldSpec kCampos_Protocolos2[] = {
    {"Destinatario", "Pessoa2", "o n"},
    {"ParametroIdentificacaoCliente", "string", "o n"},
    {"RastreamentoPedido", "string", "o n"},
    {"Remetente", "Pessoa2", "o n"},
    {"protocoloIntegracaoCarga", "integer", "o"},
    {"protocoloIntegracaoPedido", "integer", "o"},
};
// Two protocols with different subjects: Protocolo belongs to the occurrence, ProtocoloCarga to
// its load. The class is used inside CTeComplementar3, and its orders are given as short Pedido2
// records.
constexpr FieldSpec kCampos_Ocorrencia2[] = {
    {"CPFResponsavel", "string", "o n"},
    {"CodigoIntegracao", "string", "o n"},
    {"Descricao", "string", "o n"},
    {"NomeResponsavel", "string", "o n"},
    {"NumeroCargaEmbarcador", "string", "o n"},
    {"NumeroOcorrencia", "integer", "o"},
    {"Pedidos", "array of Pedido2", "o n"},
    {"Protocolo", "integer", "o"},
    {"ProtocoloCarga", "integer", "o"},
};
// Just enough to identify an order, by the shipper's string number and an integer protocol. It is
// listed under Ocorrencia2.
constexpr FieldSpec kCampos_Pedido2[] = {
    {"NumeroEmbarcador", "string", "o n"},
    {"Protocolo", "integer", "o"},
};
// Reports the outcome of one payment by an integer protocol, a success flag and a message. It does
// not use the RetornoOf envelope: there is no Status, CodigoMensagem or Objeto.
constexpr FieldSpec kCampos_RetornoIntegracaoPagamento2[] = {
    {"MensagemRetorno", "string", "o n"},
    {"ProcessadoSucesso", "boolean", "o"},
    {"ProtolocoIntegracao", "integer", "o"},
};

// One row per field list above, 41 in the same order, giving the key, type name, namespace, a
// second name and the fields. The key is what field types refer to, so "array of Pedido2" leads to
// the Pedido2 row; since those references are text, renaming a key means editing each of them by
// hand. The second and fourth columns agree except for CTe4, which has CTe and CTe2, so one must
// not be derived from the other. The rows are grouped by namespace, starting with the 20 replies
// and pages under SGT.WebService.
constexpr ClassRow kClassesRetorno[] = {
    {"RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2",
     "RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU", "SGT.WebService",
     "RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU",
     kCampos_RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2},
    {"PaginacaoOfCTepIzbOyUQ2", "PaginacaoOfCTepIzbOyUQ", "SGT.WebService",
     "PaginacaoOfCTepIzbOyUQ", kCampos_PaginacaoOfCTepIzbOyUQ2},
    {"RetornoOfboolean2", "RetornoOfboolean", "SGT.WebService", "RetornoOfboolean",
     kCampos_RetornoOfboolean2},
    {"PaginacaoOfCTeComplementarpIzbOyUQ2", "PaginacaoOfCTeComplementarpIzbOyUQ", "SGT.WebService",
     "PaginacaoOfCTeComplementarpIzbOyUQ", kCampos_PaginacaoOfCTeComplementarpIzbOyUQ2},
    {"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
     "SGT.WebService", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
     kCampos_RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2},
    {"PaginacaoOfCTeAverbacaopIzbOyUQ2", "PaginacaoOfCTeAverbacaopIzbOyUQ", "SGT.WebService",
     "PaginacaoOfCTeAverbacaopIzbOyUQ", kCampos_PaginacaoOfCTeAverbacaopIzbOyUQ2},
    {"RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2",
     "RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU", "SGT.WebService",
     "RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU",
     kCampos_RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2},
    {"PaginacaoOfCTeFaturapIzbOyUQ2", "PaginacaoOfCTeFaturapIzbOyUQ", "SGT.WebService",
     "PaginacaoOfCTeFaturapIzbOyUQ", kCampos_PaginacaoOfCTeFaturapIzbOyUQ2},
    {"RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2",
     "RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU", "SGT.WebService",
     "RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU",
     kCampos_RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2},
    {"RetornoOfDocumentosCTepIzbOyUQ2", "RetornoOfDocumentosCTepIzbOyUQ", "SGT.WebService",
     "RetornoOfDocumentosCTepIzbOyUQ", kCampos_RetornoOfDocumentosCTepIzbOyUQ2},
    {"RetornoOfFaturasCTepIzbOyUQ2", "RetornoOfFaturasCTepIzbOyUQ", "SGT.WebService",
     "RetornoOfFaturasCTepIzbOyUQ", kCampos_RetornoOfFaturasCTepIzbOyUQ2},
    {"PaginacaoOfTitulopIzbOyUQ2", "PaginacaoOfTitulopIzbOyUQ", "SGT.WebService",
     "PaginacaoOfTitulopIzbOyUQ", kCampos_PaginacaoOfTitulopIzbOyUQ2},
    {"RetornoOfPaginacaoOfint51p1vPsU2", "RetornoOfPaginacaoOfint51p1vPsU", "SGT.WebService",
     "RetornoOfPaginacaoOfint51p1vPsU", kCampos_RetornoOfPaginacaoOfint51p1vPsU2},
    {"RetornoOfCTepIzbOyUQ2", "RetornoOfCTepIzbOyUQ", "SGT.WebService", "RetornoOfCTepIzbOyUQ",
     kCampos_RetornoOfCTepIzbOyUQ2},
    {"RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2", "RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU",
     "SGT.WebService", "RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU",
     kCampos_RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2},
    {"PaginacaoOfint2", "PaginacaoOfint", "SGT.WebService", "PaginacaoOfint",
     kCampos_PaginacaoOfint2},
    {"RetornoOfstring2", "RetornoOfstring", "SGT.WebService", "RetornoOfstring",
     kCampos_RetornoOfstring2},
    {"RetornoOfArrayOfSituacaoCTepIzbOyUQ2", "RetornoOfArrayOfSituacaoCTepIzbOyUQ",
     "SGT.WebService", "RetornoOfArrayOfSituacaoCTepIzbOyUQ",
     kCampos_RetornoOfArrayOfSituacaoCTepIzbOyUQ2},
    {"RetornoOfCTe_S2VakUsz2", "RetornoOfCTe_S2VakUsz", "SGT.WebService", "RetornoOfCTe_S2VakUsz",
     kCampos_RetornoOfCTe_S2VakUsz2},
    {"RetornoOfArrayOfDadosAverbacao_S2VakUsz2", "RetornoOfArrayOfDadosAverbacao_S2VakUsz",
     "SGT.WebService", "RetornoOfArrayOfDadosAverbacao_S2VakUsz",
     kCampos_RetornoOfArrayOfDadosAverbacao_S2VakUsz2},
    {"CamposCCe2", "CamposCCe", "Dominio.ObjetosDeValor.WebService.CTe", "CamposCCe",
     kCampos_CamposCCe2},
    {"DadosDoMercante2", "DadosDoMercante", "Dominio.ObjetosDeValor.WebService.CTe",
     "DadosDoMercante", kCampos_DadosDoMercante2},
    {"CTeAnteriorNota2", "CTeAnteriorNota", "Dominio.ObjetosDeValor.WebService.CTe",
     "CTeAnteriorNota", kCampos_CTeAnteriorNota2},
    {"DocumentosCTe2", "DocumentosCTe", "Dominio.ObjetosDeValor.WebService.CTe", "DocumentosCTe",
     kCampos_DocumentosCTe2},
    {"FaturasCTe2", "FaturasCTe", "Dominio.ObjetosDeValor.WebService.CTe", "FaturasCTe",
     kCampos_FaturasCTe2},
    {"RequestAnulacaoGerencial2", "RequestAnulacaoGerencial",
     "Dominio.ObjetosDeValor.WebService.CTe", "RequestAnulacaoGerencial",
     kCampos_RequestAnulacaoGerencial2},
    {"CTeAverbacao2", "CTeAverbacao", "Dominio.ObjetosDeValor.WebService.CTe", "CTeAverbacao",
     kCampos_CTeAverbacao2},
    {"CCe2", "CCe", "Dominio.ObjetosDeValor.WebService.CTe", "CCe", kCampos_CCe2},
    {"CTeComplementar3", "CTeComplementar", "Dominio.ObjetosDeValor.WebService.CTe",
     "CTeComplementar", kCampos_CTeComplementar3},
    {"CampoCCe2", "CampoCCe", "Dominio.ObjetosDeValor.WebService.CTe", "CampoCCe",
     kCampos_CampoCCe2},
    {"CTeAnterior2", "CTeAnterior", "Dominio.ObjetosDeValor.WebService.CTe", "CTeAnterior",
     kCampos_CTeAnterior2},
    {"Faturas2", "Faturas", "Dominio.ObjetosDeValor.WebService.CTe", "Faturas", kCampos_Faturas2},
    {"CTeFatura2", "CTeFatura", "Dominio.ObjetosDeValor.WebService.CTe", "CTeFatura",
     kCampos_CTeFatura2},
    {"Titulo2", "Titulo", "Dominio.ObjetosDeValor.WebService.CTe", "Titulo", kCampos_Titulo2},
    {"SituacaoCTe2", "SituacaoCTe", "Dominio.ObjetosDeValor.WebService.CTe", "SituacaoCTe",
     kCampos_SituacaoCTe2},
    {"DadosCTes2", "DadosCTes", "Dominio.ObjetosDeValor.WebService.CTe", "DadosCTes",
     kCampos_DadosCTes2},
    {"CTe4", "CTe", "Dominio.ObjetosDeValor.WebService.CTe", "CTe2", kCampos_CTe4},
    {"Protocolos2", "Protocolos", "Dominio.ObjetosDeValor.WebService.Carga", "Protocolos",
     kCampos_Protocolos2},
    {"Ocorrencia2", "Ocorrencia", "Dominio.ObjetosDeValor.WebService.Ocorrencia", "Ocorrencia",
     kCampos_Ocorrencia2},
    {"Pedido2", "Pedido", "Dominio.ObjetosDeValor.WebService.Ocorrencia", "Pedido",
     kCampos_Pedido2},
    {"RetornoIntegracaoPagamento2", "RetornoIntegracaoPagamento",
     "Dominio.ObjetosDeValor.Embarcador.Escrituracao", "RetornoIntegracaoPagamento",
     kCampos_RetornoIntegracaoPagamento2},
};

}  // namespace

// The only way to reach the table from outside, as the arrays sit in an unnamed namespace.
std::span<const ClassRow> ClassesRetorno() {
    // The span takes its length from the array, so an added row is included without a count to
    // update. It owns nothing, but the table has static storage, so the view stays valid after the
    // call and callers need not copy it.
    return kClassesRetorno;
}

}  // namespace zempo::contracts::ws_cte
