// The shipper-domain classes: maritime leg, containers, loadings and pre-loads, products and
// their freight apportionment, vehicle models and drivers, freight values and taxes, users.
// Plain rows in declaration order, each class with its fields in element order.
#include "contracts/WSCargas_tabelas.h"

namespace zempo::contracts::ws_cargas {

namespace {

// Describes shipper-domain message classes as compile-time tables instead of as C++ structs. Each
// array lists one class's fields as name, type and flags. kClassesEmbarcador then ties each array
// to its class names and namespace, and ClassesEmbarcador() hands that table out. Types are linked
// by text: "Navio2" here means the row whose first column is "Navio2", so arrays may refer to
// classes declared further down, and the compiler does not notice a mistyped type name. Everything
// is constant data with static lifetime, so there is no setup call and no mutable state.
constexpr FieldSpec kCampos_Transbordo2[] = {
    {"CodigoIntegracao", "integer", "o"},
    {"Navio", "Navio2", "o n"},
    {"Porto", "Porto2", "o n"},
    {"Sequencia", "integer", "o"},
    {"Terminal", "TerminalPorto2", "o n"},
    {"Viagem", "Viagem2", "o n"},
};
// Terminal is typed Pessoa2 here, whereas the Terminal field of Transbordo2 is a TerminalPorto2.
// The same field name therefore does not imply the same type; take the type from the second column
// of the class at hand.
constexpr FieldSpec kCampos_TerminalPorto2[] = {
    {"Atualizar", "boolean", "o"},
    {"Codigo", "integer", "o"},
    {"CodigoDocumento", "string", "o n"},
    {"CodigoIntegracao", "integer", "o"},
    {"CodigoMercante", "string", "o n"},
    {"CodigoObservacaoContribuinte", "string", "o n"},
    {"CodigoTerminal", "string", "o n"},
    {"Descricao", "string", "o n"},
    {"InativarCadastro", "boolean", "o"},
    {"Porto", "Porto2", "o n"},
    {"QuantidadeDiasEnvioDocumentacao", "integer", "o"},
    {"Terminal", "Pessoa2", "o n"},
};
// Porto2 is reached by several routes: directly from Transbordo2, through TerminalPorto2, and
// through the PortoAtracacao of Viagem2 and Schedule2. A field changed here changes what all of
// them nest. DiasAntesDoPodParaEnvioDaDocumentacao carries "o n" while the other integers of this
// class carry only "o", so the flags cannot be derived from the type alone.
constexpr FieldSpec kCampos_Porto2[] = {
    {"AtivarDespachanteComoConsignatario", "boolean", "o"},
    {"Atualizar", "boolean", "o"},
    {"Codigo", "integer", "o"},
    {"CodigoDocumento", "string", "o n"},
    {"CodigoIATA", "string", "o n"},
    {"CodigoIntegracao", "integer", "o"},
    {"CodigoMercante", "string", "o n"},
    {"Descricao", "string", "o n"},
    {"DiasAntesDoPodParaEnvioDaDocumentacao", "integer", "o n"},
    {"Empresa", "Empresa3", "o n"},
    {"InativarCadastro", "boolean", "o"},
    {"Localidade", "Endereco2", "o n"},
    {"QuantidadeHorasFaturamentoAutomatico", "integer", "o"},
};
// The three protocol fields differ in type: ProtocoloCarregamento and ProtocoloIntegracaoCarga are
// integers, ProtocoloPreCarga is a string. ProtocolosPedidos is a list of plain integers, not of a
// class. Reboque1 and Veiculo share the type Veiculo4, so only the field name tells them apart.
constexpr FieldSpec kCampos_Carregamento3[] = {
    {"BlocosPedidosCarregamento", "array of BlocosPedidosCarregamento2", "o n"},
    {"CodigoIntegracaoFilial", "string", "o n"},
    {"CodigoIntegracaoTipoCarga", "string", "o n"},
    {"CodigoIntegracaoTipoOperacao", "string", "o n"},
    {"CodigoModeloVeicular", "string", "o n"},
    {"Motorista", "Motorista6", "o n"},
    {"NumeroCarregamento", "string", "o n"},
    {"Observacao", "string", "o n"},
    {"ProtocoloCarregamento", "integer", "o"},
    {"ProtocoloIntegracaoCarga", "integer", "o"},
    {"ProtocoloPreCarga", "string", "o n"},
    {"ProtocolosPedidos", "array of integer", "o n"},
    {"Reboque1", "Veiculo4", "o n"},
    {"Veiculo", "Veiculo4", "o n"},
};
// Arquivo is declared as a string like its two neighbours, so this table gives no hint of how the
// text is to be interpreted.
constexpr FieldSpec kCampos_Anexo2[] = {
    {"Arquivo", "string", "o n"},
    {"Extensao", "string", "o n"},
    {"Nome", "string", "o n"},
};
// Where entries are set two to a line, the order runs left to right and then down: CPF,
// DataNascimento, Email, Nome, Telefone, TipoParentesco. Reading down the columns gives a wrong
// element order, so insert new entries by the row-wise sequence.
constexpr FieldSpec kCampos_MotoristaContato2[] = {
    {"CPF", "string", "o n"},      {"DataNascimento", "string", "o n"},
    {"Email", "string", "o n"},    {"Nome", "string", "o n"},
    {"Telefone", "string", "o n"}, {"TipoParentesco", "TipoParentesco", "o"},
};
// The order is by character code, with capitals before lower-case letters, which is why TEU comes
// before Tara: "E" sorts ahead of "a". The same rule holds in the other arrays, so a
// case-insensitive sort would move entries and change the element order.
constexpr FieldSpec kCampos_TipoContainer2[] = {
    {"Atualizar", "boolean", "o"},
    {"Codigo", "integer", "o"},
    {"CodigoDocumento", "string", "o n"},
    {"CodigoIntegracao", "integer", "o"},
    {"Descricao", "string", "o n"},
    {"FFE", "string", "o n"},
    {"InativarCadastro", "boolean", "o"},
    {"MetrosCubicos", "decimal", "o"},
    {"PesoLiquido", "decimal", "o"},
    {"PesoMaximo", "decimal", "o"},
    {"TEU", "string", "o n"},
    {"Tara", "decimal", "o"},
    {"Valor", "decimal", "o"},
};
// Tara is an integer here but a decimal in the nested TipoContainer2, so the two values cannot be
// handled by one numeric path without a conversion. PesoLiquido is a decimal in both classes.
constexpr FieldSpec kCampos_Container2[] = {
    {"Atualizar", "boolean", "o"},
    {"Codigo", "integer", "o"},
    {"CodigoIntegracao", "integer", "o"},
    {"DencidadeProduto", "decimal", "o"},
    {"Descricao", "string", "o n"},
    {"InativarCadastro", "boolean", "o"},
    {"Lacre1", "string", "o n"},
    {"Lacre2", "string", "o n"},
    {"Lacre3", "string", "o n"},
    {"Numero", "string", "o n"},
    {"PesoLiquido", "decimal", "o"},
    {"Tara", "integer", "o"},
    {"TipoContainer", "TipoContainer2", "o n"},
    {"TipoPropriedade", "TipoPropriedadeContainer", "o"},
    {"Volume", "decimal", "o"},
};
// CodigoIntegracao is a string here but an integer in the port, terminal, ship, voyage and
// container classes. Check the type in each class before sharing code that reads this field.
constexpr FieldSpec kCampos_CentroCusto2[] = {
    {"CodigoIntegracao", "string", "o n"},
    {"Descricao", "string", "o n"},
};
// CodigoIMO and CodigoIRIN stand before CodigoIntegracao because "M" and "R" sort ahead of the
// lower-case "n". TipoEmbarcacao carries only "o", unlike fields typed with a class from this
// table, which carry "o n".
constexpr FieldSpec kCampos_Navio2[] = {
    {"Atualizar", "boolean", "o"},        {"Codigo", "integer", "o"},
    {"CodigoDocumento", "string", "o n"}, {"CodigoEmbarcacao", "string", "o n"},
    {"CodigoIMO", "string", "o n"},       {"CodigoIRIN", "string", "o n"},
    {"CodigoIntegracao", "integer", "o"}, {"Descricao", "string", "o n"},
    {"InativarCadastro", "boolean", "o"}, {"TipoEmbarcacao", "TipoEmbarcacao", "o"},
};
// All three fields are nested classes. TipoOperacao2 is described in this table, while Empresa3
// and Veiculo4 have no row in it, so resolving them needs more than the span returned by
// ClassesEmbarcador().
constexpr FieldSpec kCampos_Distribuicao2[] = {
    {"TipoOperacao", "TipoOperacao2", "o n"},
    {"TransportadorDistribuidor", "Empresa3", "o n"},
    {"Veiculo", "Veiculo4", "o n"},
};
// Several classes have this same pair of string fields, yet each keeps its own array. A field
// added here therefore reaches TipoDetalhe2 alone and leaves the look-alikes unchanged.
constexpr FieldSpec kCampos_TipoDetalhe2[] = {
    {"CodigoIntegracao", "string", "o n"},
    {"Descricao", "string", "o n"},
};
constexpr FieldSpec kCampos_FaixaTemperatura2[] = {
    {"CodigoIntegracao", "string", "o n"},
    {"Descricao", "string", "o n"},
};
constexpr FieldSpec kCampos_EmpresaResponsavel2[] = {
    {"CodigoIntegracao", "string", "o n"},
    {"Descricao", "string", "o n"},
};
// A class with a single field still gets an array, so that its row has the same shape as the
// others.
constexpr FieldSpec kCampos_Doca2[] = {
    {"CodigoIntegracao", "string", "o n"},
};
// The first column of this class's row is "BlocoCarregamento4" but the fourth is
// "BlocoCarregamento2", so the number in this array's name is no guide to the fourth column.
constexpr FieldSpec kCampos_BlocoCarregamento4[] = {
    {"CodigoIntegracao", "string", "o n"},
    {"Descricao", "string", "o n"},
};
// Every field here also appears in Viagem2 with the same type and flags. Nothing links the two
// lists, so a change to a shared field, such as DataDeadLine, has to be made in both arrays if
// they are to stay alike.
constexpr FieldSpec kCampos_Schedule2[] = {
    {"Atualizar", "boolean", "o"},
    {"DataDeadLine", "string", "o n"},
    {"DataPrevisaoChegadaNavio", "string", "o n"},
    {"DataPrevisaoSaidaNavio", "string", "o n"},
    {"ETAConfirmado", "boolean", "o"},
    {"ETSConfirmado", "boolean", "o"},
    {"InativarCadastro", "boolean", "o"},
    {"PortoAtracacao", "Porto2", "o n"},
    {"TerminalAtracacao", "TerminalPorto2", "o n"},
};
// A voyage holds one set of port, terminal and date fields of its own and also a Schedules list
// whose items repeat them. The date fields are strings, so no date format is fixed by the table.
// Its nesting goes several levels down, for example Schedules to Schedule2, TerminalAtracacao to
// TerminalPorto2, then Porto to Porto2.
constexpr FieldSpec kCampos_Viagem2[] = {
    {"Atualizar", "boolean", "o"},
    {"Codigo", "integer", "o"},
    {"CodigoIntegracao", "integer", "o"},
    {"DataDeadLine", "string", "o n"},
    {"DataPrevisaoChegadaNavio", "string", "o n"},
    {"DataPrevisaoSaidaNavio", "string", "o n"},
    {"Descricao", "string", "o n"},
    {"Direcao", "DirecaoViagemMultimodal", "o"},
    {"ETAConfirmado", "boolean", "o"},
    {"ETSConfirmado", "boolean", "o"},
    {"InativarCadastro", "boolean", "o"},
    {"Navio", "Navio2", "o n"},
    {"NumeroViagem", "integer", "o"},
    {"PortoAtracacao", "Porto2", "o n"},
    {"Schedules", "array of Schedule2", "o n"},
    {"TerminalAtracacao", "TerminalPorto2", "o n"},
};
// The CNPJ and policy numbers are strings, which lets leading zeros survive; an integer type would
// lose them.
constexpr FieldSpec kCampos_Averbacao2[] = {
    {"CNPJResponsavel", "string", "o n"}, {"CNPJSeguradora", "string", "o n"},
    {"NomeSeguradora", "string", "o n"},  {"NumeroApolice", "string", "o n"},
    {"NumeroAverbacao", "string", "o n"},
};
// The two CNPJ lists are "array of string", so the element type after "array of " can be a
// primitive as well as a class name. Code that resolves element types has to accept both. The four
// multimodal fields carry only "o", while the lists and strings carry "o n".
constexpr FieldSpec kCampos_TipoOperacao2[] = {
    {"Atualizar", "boolean", "o"},
    {"BloquearEmissaoDeEntidadeSemCadastro", "boolean", "o"},
    {"BloquearEmissaoDosDestinatario", "boolean", "o"},
    {"CNPJsDaOperacao", "array of string", "o n"},
    {"CNPJsDestinatariosNaoAutorizados", "array of string", "o n"},
    {"CodigoIntegracao", "string", "o n"},
    {"Descricao", "string", "o n"},
    {"ModalPropostaMultimodal", "ModalPropostaMultimodal", "o"},
    {"TipoCobrancaMultimodal", "TipoCobrancaMultimodal", "o"},
    {"TipoPropostaMultimodal", "TipoPropostaMultimodal", "o"},
    {"TipoServicoMultimodal", "TipoServicoMultimodal", "o"},
};
// These are the items of ListaRateioComponentes in RateioFreteProduto2, so one product's
// apportionment can hold several component amounts, each with its own code and description.
constexpr FieldSpec kCampos_RateioFreteProdutoComponentes2[] = {
    {"CodigoIntegracaoComponente", "string", "o n"},
    {"DescricaoComponente", "string", "o n"},
    {"ValorRateadoComponete", "decimal", "o"},
};
// The product, invoice, load and order are identified by strings held in the entry itself, not by
// nested classes. An entry can thus be read without a Produto3. The amounts are separate decimals,
// and the table states no rule that they must add up.
constexpr FieldSpec kCampos_RateioFreteProduto2[] = {
    {"ChaveNFe", "string", "o n"},
    {"CodigoProduto", "string", "o n"},
    {"DescricaoProduto", "string", "o n"},
    {"ListaRateioComponentes", "array of RateioFreteProdutoComponentes2", "o n"},
    {"NumeroCarga", "string", "o n"},
    {"NumeroPedido", "string", "o n"},
    {"ValorRateado", "decimal", "o"},
    {"ValorRateadoFreteLiquido", "decimal", "o"},
    {"ValorRateadoICMS", "decimal", "o"},
    {"ValorRateadoValePedagio", "decimal", "o"},
};
// Coluna and Piso are integers with "o n", while the quantities are decimals with only "o". The
// unit is the nested class UnidadeDeMedida2, not the plain string that Produto3 uses for its
// UnidadeMedida.
constexpr FieldSpec kCampos_ProdutoDivisaoCapacidade2[] = {
    {"Capacidade", "decimal", "o"},
    {"Coluna", "integer", "o n"},
    {"Descricao", "string", "o n"},
    {"Piso", "integer", "o n"},
    {"Quantidade", "decimal", "o"},
    {"QuantidadePlanejada", "decimal", "o"},
    {"UnidadeDeMedida", "UnidadeDeMedida2", "o n"},
};
constexpr FieldSpec kCampos_TipoEmbalagem2[] = {
    {"CodigoIntegracao", "string", "o n"},
    {"Descricao", "string", "o n"},
};
// Near-identical names are distinct elements and must not be merged: Altura and AlturaCM, QtdPalet
// and QuantidadePallet, CodigoEAN and CodigocEAN. The last pair is also set apart by the sort
// order, since the lower-case "c" places CodigocEAN after CodigoProduto. Numeric types vary too:
// Quantidade and QuantidadePallet are decimals, but the box counts such as QuantidadeCaixa are
// integers. Imuno is the one integer here with "o n".
constexpr FieldSpec kCampos_Produto3[] = {
    {"Altura", "decimal", "o"},
    {"AlturaCM", "decimal", "o"},
    {"Atualizar", "boolean", "o"},
    {"CSTICMS", "string", "o n"},
    {"Camada", "decimal", "o"},
    {"Canal", "string", "o n"},
    {"CanalDistribuicao", "string", "o n"},
    {"ClasseLogistica", "string", "o n"},
    {"Codigo", "integer", "o"},
    {"CodigoDocumentacao", "string", "o n"},
    {"CodigoEAN", "string", "o n"},
    {"CodigoGrupoProduto", "string", "o n"},
    {"CodigoNCM", "string", "o n"},
    {"CodigoNFCI", "string", "o n"},
    {"CodigoOrganizacao", "string", "o n"},
    {"CodigoProduto", "string", "o n"},
    {"CodigocEAN", "string", "o n"},
    {"Comprimento", "decimal", "o"},
    {"ComprimentoCM", "decimal", "o"},
    {"DescricaoGrupoProduto", "string", "o n"},
    {"DescricaoProduto", "string", "o n"},
    {"EnderecoProduto", "EnderecoProduto2", "o n"},
    {"Filiais", "array of Filiais2", "o n"},
    {"FinalidadeProduto", "FinalidadeProduto2", "o n"},
    {"IdDemanda", "string", "o n"},
    {"Imuno", "integer", "o n"},
    {"InativarCadastro", "boolean", "o"},
    {"Largura", "decimal", "o"},
    {"LarguraCM", "decimal", "o"},
    {"Lastro", "decimal", "o"},
    {"LinhaSeparacao", "LinhaSeparacao2", "o n"},
    {"MarcaProduto", "MarcaProduto2", "o n"},
    {"MetroCubito", "decimal", "o"},
    {"Observacao", "string", "o n"},
    {"ObservacaoCarga", "string", "o n"},
    {"Organizacao", "array of Organizacao2", "o n"},
    {"OrigemMercadoria", "string", "o n"},
    {"PalletFechado", "boolean", "o"},
    {"PesoLiquidoUnitario", "decimal", "o"},
    {"PesoTotalEmbalagem", "decimal", "o"},
    {"PesoUnitario", "decimal", "o"},
    {"ProdutoDivisoesCapacidade", "array of ProdutoDivisaoCapacidade2", "o n"},
    {"ProdutoLotes", "array of Lote2", "o n"},
    {"QtdPalet", "decimal", "o"},
    {"Quantidade", "decimal", "o"},
    {"QuantidadeCaixa", "integer", "o"},
    {"QuantidadeCaixaPorPallet", "integer", "o"},
    {"QuantidadeCaixasVazias", "integer", "o"},
    {"QuantidadeCaixasVaziasPlanejadas", "integer", "o"},
    {"QuantidadeEmbalagem", "decimal", "o"},
    {"QuantidadePallet", "decimal", "o"},
    {"QuantidadePlanejada", "decimal", "o"},
    {"QuantidadePorCaixa", "integer", "o"},
    {"Setor", "string", "o n"},
    {"SetorLogistica", "string", "o n"},
    {"SiglaModalidade", "string", "o n"},
    {"SiglaUnidade", "string", "o n"},
    {"TemperaturaTransporte", "string", "o n"},
    {"TipoEmbalagem", "TipoEmbalagem2", "o n"},
    {"UnidadeMedida", "string", "o n"},
    {"ValorDesconto", "decimal", "o"},
    {"ValorTotal", "decimal", "o"},
    {"ValorUnitario", "decimal", "o"},
};
constexpr FieldSpec kCampos_Deposito2[] = {
    {"CodigoIntegracao", "string", "o n"},
    {"Descricao", "string", "o n"},
};
// The class UnidadeDeMedida2 and the type UnidadeMedida2 of its last field differ only by "De".
// That field carries "o" without "n", unlike the places where the class itself is used as a field
// type, so swapping the two names would change the meaning of the row.
constexpr FieldSpec kCampos_UnidadeDeMedida2[] = {
    {"Codigo", "integer", "o"},
    {"Descricao", "string", "o n"},
    {"UnidadeMedida", "UnidadeMedida2", "o"},
};
// CodigoIntegracao is a string and CodigoInterno an integer, so the two codes are not
// interchangeable. DivisaoCapacidade nests one entry per capacity division, and each of those
// brings in its own UnidadeDeMedida2.
constexpr FieldSpec kCampos_ModeloVeicular2[] = {
    {"CodigoAgrupamentoCarga", "string", "o n"},
    {"CodigoIntegracao", "string", "o n"},
    {"CodigoInterno", "integer", "o"},
    {"Descricao", "string", "o n"},
    {"DivisaoCapacidade", "array of DivisaoCapacidadeModeloVeicular2", "o n"},
    {"QuantidadeExtraExcedenteTolerado", "decimal", "o"},
    {"TipoModeloVeicular", "TipoModeloVeicularCarga", "o"},
};
// The access hours are strings, so comparing them as times needs parsing first. Protocolo is the
// only field that is not a string.
constexpr FieldSpec kCampos_PerfilAcesso2[] = {
    {"CodigoIntegracao", "string", "o n"},   {"Descricao", "string", "o n"},
    {"HorarioFinalAcesso", "string", "o n"}, {"HorarioInicioAcesso", "string", "o n"},
    {"Protocolo", "integer", "o"},           {"Situacao", "string", "o n"},
};
// tipoMotorista comes last because its lower-case "t" sorts after every capital; moving it next to
// Transportador would break the element order. It also carries only "o", whereas Escolaridade,
// EstadoCivil and OrgaoEmissorRG carry "o n". Bank details appear twice, as the single
// DadosBancarios and as the list ListaDadosBancarios, both built on DadosBancarios2, so a reader
// has to deal with both forms.
constexpr FieldSpec kCampos_Motorista6[] = {
    {"Ativo", "boolean", "o n"},
    {"CPF", "string", "o n"},
    {"CategoriaCNH", "string", "o n"},
    {"Codigo", "integer", "o"},
    {"CodigoIntegracao", "string", "o n"},
    {"DadosBancarios", "DadosBancarios2", "o n"},
    {"DataAdmissao", "string", "o n"},
    {"DataEmissaoRG", "string", "o n"},
    {"DataHabilitacao", "string", "o n"},
    {"DataNascimento", "string", "o n"},
    {"DataSuspensaoFim", "string", "o n"},
    {"DataSuspensaoInicio", "string", "o n"},
    {"DataValidadeGR", "string", "o n"},
    {"DataVencimentoHabilitacao", "string", "o n"},
    {"Email", "string", "o n"},
    {"Endereco", "Endereco2", "o n"},
    {"Escolaridade", "Escolaridade", "o n"},
    {"EstadoCivil", "EstadoCivil", "o n"},
    {"EstadoRG", "string", "o n"},
    {"ListaContatos", "array of MotoristaContato2", "o n"},
    {"ListaDadosBancarios", "array of DadosBancarios2", "o n"},
    {"MotivoBloqueio", "string", "o n"},
    {"Nome", "string", "o n"},
    {"NumeroCartao", "string", "o n"},
    {"NumeroHabilitacao", "string", "o n"},
    {"NumeroPISPASEP", "string", "o n"},
    {"OrgaoEmissorRG", "OrgaoEmissorRG", "o n"},
    {"RG", "string", "o n"},
    {"Transportador", "Empresa3", "o n"},
    {"tipoMotorista", "TipoMotorista", "o"},
};
// Resembles ProdutoDivisaoCapacidade2 but has an integer Codigo and no Quantidade or
// QuantidadePlanejada, so the two cannot share one array.
constexpr FieldSpec kCampos_DivisaoCapacidadeModeloVeicular2[] = {
    {"Capacidade", "decimal", "o"}, {"Codigo", "integer", "o"},
    {"Coluna", "integer", "o n"},   {"Descricao", "string", "o n"},
    {"Piso", "integer", "o n"},     {"UnidadeDeMedida", "UnidadeDeMedida2", "o n"},
};
// CST is a string, so a code with leading zeros keeps them. The rates, bases and amounts are all
// decimals, and the table gives no formula or rounding that relates them.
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
// ICMS and ISS are nested objects, not amounts; the tax values sit inside them as ValorICMS and
// ValorISS. Their rows, like this one, each use a namespace of their own instead of the Carga
// namespace that most rows have.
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
// Unlike ICMS2, this class has retention fields, PercentualRetencao and ValorRetencaoISS, and no
// CST, so code written for one tax class does not fit the other.
constexpr FieldSpec kCampos_ISS2[] = {
    {"Aliquota", "decimal", "o"},           {"IncluirISSBaseCalculo", "boolean", "o"},
    {"PercentualRetencao", "decimal", "o"}, {"ValorBaseCalculoISS", "decimal", "o"},
    {"ValorISS", "decimal", "o"},           {"ValorRetencaoISS", "decimal", "o"},
};
// One integer protocol identifies the grouping load and a list of integers identifies the grouped
// ones. The names differ by a single letter before the capital "A", so take care not to swap them.
constexpr FieldSpec kCampos_AgrupamentoCarga2[] = {
    {"ProtocoloCargaAgrupadora", "integer", "o"},
    {"ProtocoloCargasAgrupadas", "array of integer", "o n"},
};
// EDI is a string field, and the load is referred to only by its integer protocol, not by a nested
// load class.
constexpr FieldSpec kCampos_EDINotfis2[] = {
    {"DataCriacaoEDI", "string", "o n"},
    {"EDI", "string", "o n"},
    {"ProtocoloCarga", "integer", "o"},
};
constexpr FieldSpec kCampos_FreteNegociadoAprovador2[] = {
    {"CPF", "string", "o n"},
    {"Nome", "string", "o n"},
};
// The operator is held flat as a CPF and a name, whereas approvers are a list of
// FreteNegociadoAprovador2 objects, since there can be more than one.
constexpr FieldSpec kCampos_FreteNegociado2[] = {
    {"Aprovadores", "array of FreteNegociadoAprovador2", "o n"},
    {"CPFOperador", "string", "o n"},
    {"NomeOperador", "string", "o n"},
};
// Motoristas is a list of Motorista6, while Carregamento3 has a single Motorista of that same
// type. Code moving data between the two has to handle an empty list and more than one driver.
constexpr FieldSpec kCampos_CarregamentoPreCarga2[] = {
    {"Motoristas", "array of Motorista6", "o n"},
    {"NumeroPreCarga", "string", "o n"},
    {"Transportador", "Empresa3", "o n"},
    {"Veiculo", "Veiculo4", "o n"},
};
// PerfilAcesso nests PerfilAcesso2, whose row belongs to the Usuarios namespace although this
// class belongs to Carga. Look a nested type up by its first-column name and do not assume the
// parent's namespace.
constexpr FieldSpec kCampos_Funcionario2[] = {
    {"CNPJ", "string", "o n"},
    {"CPF", "string", "o n"},
    {"CodigoIntegracao", "string", "o n"},
    {"Email", "string", "o n"},
    {"Login", "string", "o n"},
    {"Nome", "string", "o n"},
    {"PerfilAcesso", "PerfilAcesso2", "o n"},
    {"RG", "string", "o n"},
    {"Telefone", "string", "o n"},
    {"TipoComercial", "TipoComercial", "o"},
};
// Rows follow the order of the arrays above, which must be defined first because each row names
// its array. The first column is the key used in field types; the second is that name without its
// number. The fourth usually equals the second but not always: Motorista6 has "Motorista" and then
// "Motorista3". Copy it explicitly instead of deriving it. A new class needs both an array and a
// row, since an array without a row cannot be reached through ClassesEmbarcador().
constexpr ClassRow kClassesEmbarcador[] = {
    {"Transbordo2", "Transbordo", "Dominio.ObjetosDeValor.Embarcador.Carga", "Transbordo",
     kCampos_Transbordo2},
    {"TerminalPorto2", "TerminalPorto", "Dominio.ObjetosDeValor.Embarcador.Carga", "TerminalPorto",
     kCampos_TerminalPorto2},
    {"Porto2", "Porto", "Dominio.ObjetosDeValor.Embarcador.Carga", "Porto", kCampos_Porto2},
    {"Carregamento3", "Carregamento", "Dominio.ObjetosDeValor.Embarcador.Carga", "Carregamento2",
     kCampos_Carregamento3},
    {"Anexo2", "Anexo", "Dominio.ObjetosDeValor.Embarcador.Carga", "Anexo", kCampos_Anexo2},
    {"MotoristaContato2", "MotoristaContato", "Dominio.ObjetosDeValor.Embarcador.Carga",
     "MotoristaContato", kCampos_MotoristaContato2},
    {"TipoContainer2", "TipoContainer", "Dominio.ObjetosDeValor.Embarcador.Carga", "TipoContainer",
     kCampos_TipoContainer2},
    {"Container2", "Container", "Dominio.ObjetosDeValor.Embarcador.Carga", "Container",
     kCampos_Container2},
    {"CentroCusto2", "CentroCusto", "Dominio.ObjetosDeValor.Embarcador.Carga", "CentroCusto",
     kCampos_CentroCusto2},
    {"Navio2", "Navio", "Dominio.ObjetosDeValor.Embarcador.Carga", "Navio", kCampos_Navio2},
    {"Distribuicao2", "Distribuicao", "Dominio.ObjetosDeValor.Embarcador.Carga", "Distribuicao",
     kCampos_Distribuicao2},
    {"TipoDetalhe2", "TipoDetalhe", "Dominio.ObjetosDeValor.Embarcador.Carga", "TipoDetalhe",
     kCampos_TipoDetalhe2},
    {"FaixaTemperatura2", "FaixaTemperatura", "Dominio.ObjetosDeValor.Embarcador.Carga",
     "FaixaTemperatura", kCampos_FaixaTemperatura2},
    {"EmpresaResponsavel2", "EmpresaResponsavel", "Dominio.ObjetosDeValor.Embarcador.Carga",
     "EmpresaResponsavel", kCampos_EmpresaResponsavel2},
    {"Doca2", "Doca", "Dominio.ObjetosDeValor.Embarcador.Carga", "Doca", kCampos_Doca2},
    {"BlocoCarregamento4", "BlocoCarregamento", "Dominio.ObjetosDeValor.Embarcador.Carga",
     "BlocoCarregamento2", kCampos_BlocoCarregamento4},
    {"Schedule2", "Schedule", "Dominio.ObjetosDeValor.Embarcador.Carga", "Schedule",
     kCampos_Schedule2},
    {"Viagem2", "Viagem", "Dominio.ObjetosDeValor.Embarcador.Carga", "Viagem", kCampos_Viagem2},
    {"Averbacao2", "Averbacao", "Dominio.ObjetosDeValor.Embarcador.Carga", "Averbacao",
     kCampos_Averbacao2},
    {"TipoOperacao2", "TipoOperacao", "Dominio.ObjetosDeValor.Embarcador.Carga", "TipoOperacao",
     kCampos_TipoOperacao2},
    {"RateioFreteProdutoComponentes2", "RateioFreteProdutoComponentes",
     "Dominio.ObjetosDeValor.Embarcador.Pedido", "RateioFreteProdutoComponentes",
     kCampos_RateioFreteProdutoComponentes2},
    {"RateioFreteProduto2", "RateioFreteProduto", "Dominio.ObjetosDeValor.Embarcador.Pedido",
     "RateioFreteProduto", kCampos_RateioFreteProduto2},
    {"ProdutoDivisaoCapacidade2", "ProdutoDivisaoCapacidade",
     "Dominio.ObjetosDeValor.Embarcador.Pedido", "ProdutoDivisaoCapacidade",
     kCampos_ProdutoDivisaoCapacidade2},
    {"TipoEmbalagem2", "TipoEmbalagem", "Dominio.ObjetosDeValor.Embarcador.Pedido", "TipoEmbalagem",
     kCampos_TipoEmbalagem2},
    {"Produto3", "Produto", "Dominio.ObjetosDeValor.Embarcador.Pedido", "Produto",
     kCampos_Produto3},
    {"Deposito2", "Deposito", "Dominio.ObjetosDeValor.Embarcador.Pedido", "Deposito",
     kCampos_Deposito2},
    {"UnidadeDeMedida2", "UnidadeDeMedida", "Dominio.ObjetosDeValor.Embarcador.Carga",
     "UnidadeDeMedida", kCampos_UnidadeDeMedida2},
    {"ModeloVeicular2", "ModeloVeicular", "Dominio.ObjetosDeValor.Embarcador.Carga",
     "ModeloVeicular", kCampos_ModeloVeicular2},
    {"PerfilAcesso2", "PerfilAcesso", "Dominio.ObjetosDeValor.Embarcador.Usuarios", "PerfilAcesso",
     kCampos_PerfilAcesso2},
    {"Motorista6", "Motorista", "Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista3",
     kCampos_Motorista6},
    {"DivisaoCapacidadeModeloVeicular2", "DivisaoCapacidadeModeloVeicular",
     "Dominio.ObjetosDeValor.Embarcador.Carga", "DivisaoCapacidadeModeloVeicular",
     kCampos_DivisaoCapacidadeModeloVeicular2},
    {"ICMS2", "ICMS", "Dominio.ObjetosDeValor.Embarcador.ICMS", "ICMS", kCampos_ICMS2},
    {"FreteValor2", "FreteValor", "Dominio.ObjetosDeValor.Embarcador.Frete", "FreteValor",
     kCampos_FreteValor2},
    {"ISS2", "ISS", "Dominio.ObjetosDeValor.Embarcador.ISS", "ISS", kCampos_ISS2},
    {"AgrupamentoCarga2", "AgrupamentoCarga", "Dominio.ObjetosDeValor.Embarcador.Carga",
     "AgrupamentoCarga", kCampos_AgrupamentoCarga2},
    {"EDINotfis2", "EDINotfis", "Dominio.ObjetosDeValor.Embarcador.Carga", "EDINotfis",
     kCampos_EDINotfis2},
    {"FreteNegociadoAprovador2", "FreteNegociadoAprovador",
     "Dominio.ObjetosDeValor.Embarcador.Carga", "FreteNegociadoAprovador",
     kCampos_FreteNegociadoAprovador2},
    {"FreteNegociado2", "FreteNegociado", "Dominio.ObjetosDeValor.Embarcador.Carga",
     "FreteNegociado", kCampos_FreteNegociado2},
    {"CarregamentoPreCarga2", "CarregamentoPreCarga", "Dominio.ObjetosDeValor.Embarcador.Carga",
     "CarregamentoPreCarga", kCampos_CarregamentoPreCarga2},
    {"Funcionario2", "Funcionario", "Dominio.ObjetosDeValor.Embarcador.Carga", "Funcionario",
     kCampos_Funcionario2},
};

}  // namespace

// Gives other source files their access to the table, which has internal linkage inside the
// unnamed namespace. The returned span is a read-only view that owns nothing; it stays valid for
// the whole run because the table has static storage.
std::span<const ClassRow> ClassesEmbarcador() {
    // The span takes its length from the array type, so adding or removing a row needs no count to
    // be updated here.
    return kClassesEmbarcador;
}

}  // namespace zempo::contracts::ws_cargas
