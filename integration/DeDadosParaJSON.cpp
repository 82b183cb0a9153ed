/*
 * Builds five lists that tie a key to a dataset column, a JSON field and the kind of its value.
 * The rows are constant tables; InicializaDeDadosParaJSON turns each table into a list owned by a
 * global pointer, and FinalizaDeDadosParaJSON destroys the lists again. Code that reads the
 * globals must run between those two calls, because the pointers are null before the first and
 * after the second. There is no locking, so neither call may overlap with another thread's use of
 * the lists.
 */
#include "integration/DeDadosParaJSON.h"

namespace zempo {

// Where a row has a dataset column, that column's name is also its key, so a reader can go from a
// dataset field to the JSON field: "VALOR" leads to TituloValor. That row is the only one of kind
// tpMoney; the other values of a title, dates and day counts among them, are tpString.
std::unique_ptr<TListaMapeamento> MapeamentoTitulo;
// A list of its own for a single value, the print type. It goes from the column
// TIPO_IMPRESSAO_PLUGBOLETO to the field TipoImpressao and is tpInteger, unlike the string fields
// of the title.
std::unique_ptr<TListaMapeamento> MapeamentoTipoImpressao;
// Its rows fill neither column nor field, so the JSON name has to be taken from the key. The
// values are all strings, which lets a document number or postal code keep its leading zeros.
std::unique_ptr<TListaMapeamento> MapeamentoCedente;
// Branch and account numbers are strings, as a JSON number cannot be written with leading zeros
// such as 0012. Only ContaValidacaoAtiva and ContaImpressaoAtualizada are boolean.
std::unique_ptr<TListaMapeamento> MapeamentoConta;
// Mixes three kinds, so the kind has to be looked up for each field: Conta and
// ConvenioDensidaDeRemessa are integers, ConvenioUtilizaVan is one of the booleans, and
// ConvenioNumero is a string although it is called a number. The keys must be matched letter for
// letter, as they are spelled in the table.
std::unique_ptr<TListaMapeamento> MapeamentoConvenio;

namespace {

using Linha = LinhaMapeamento;

// In the title map the rows without a dataset column have an empty key and column; the
// beneficiary, account and agreement maps are keyed by the JSON field and carry only the kind.
// MapeamentoTitulo: 58 rows.
const Linha kTitulo[] = {
    {"LOCAL_PAGAMENTO", "LOCAL_PAGAMENTO", "TituloLocalPagamento", TJSONTipoCampo::tpString},
    {"CONTA_CORRENTE_DEFAULT", "CONTA_CORRENTE_DEFAULT", "CedenteContaNumero",
     TJSONTipoCampo::tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV",
     TJSONTipoCampo::tpString},
    {"ID_ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA", "CedenteConvenioNumero",
     TJSONTipoCampo::tpString},
    {"CODIGO_BANCO", "CODIGO_BANCO", "CedenteContaCodigoBanco", TJSONTipoCampo::tpString},
    {"CNPJ_CLIENTE", "CNPJ_CLIENTE", "SacadoCPFCNPJ", TJSONTipoCampo::tpString},
    {"EMAIL_FINANCEIRO", "EMAIL_FINANCEIRO", "SacadoEmail", TJSONTipoCampo::tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero",
     TJSONTipoCampo::tpString},
    {"BAIRRO", "BAIRRO", "SacadoEnderecoBairro", TJSONTipoCampo::tpString},
    {"CEP", "CEP", "SacadoEnderecoCep", TJSONTipoCampo::tpString},
    {"CIDADE", "CIDADE", "SacadoEnderecoCidade", TJSONTipoCampo::tpString},
    {"COMPLEMENTO_CEDENTE", "COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento",
     TJSONTipoCampo::tpString},
    {"ENDERECO", "ENDERECO", "SacadoEnderecoLogradouro", TJSONTipoCampo::tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", "SacadoEnderecoPais", TJSONTipoCampo::tpString},
    {"UF", "UF", "SacadoEnderecoUf", TJSONTipoCampo::tpString},
    {"NOME_CLIENTE", "NOME_CLIENTE", "SacadoNome", TJSONTipoCampo::tpString},
    {"SacadoTelefone", "SacadoTelefone", "SacadoTelefone", TJSONTipoCampo::tpString},
    {"SacadoCelular", "SacadoCelular", "SacadoCelular", TJSONTipoCampo::tpString},
    {"DATA_EMISSAO", "DATA_EMISSAO", "TituloDataEmissao", TJSONTipoCampo::tpString},
    {"DATA_VENCIMENTO", "DATA_VENCIMENTO", "TituloDataVencimento", TJSONTipoCampo::tpString},
    {"NUMERO_TITULO_BANCO", "NUMERO_TITULO_BANCO", "TituloNossoNumero", TJSONTipoCampo::tpString},
    {"NUMERO_TITULO", "NUMERO_TITULO", "TituloNumeroDocumento", TJSONTipoCampo::tpString},
    {"VALOR", "VALOR", "TituloValor", TJSONTipoCampo::tpMoney},
    {"ACEITE_COBRANCA", "ACEITE_COBRANCA", "TituloAceite", TJSONTipoCampo::tpString},
    {"TituloDocEspecie", "TituloDocEspecie", "TituloDocEspecie", TJSONTipoCampo::tpString},
    {"", "", "TituloCodDesconto", TJSONTipoCampo::tpString},
    {"DATA_DESCONTO", "DATA_DESCONTO", "TituloDataDesconto", TJSONTipoCampo::tpString},
    {"DESCONTO", "DESCONTO", "TituloValorDescontoTaxa", TJSONTipoCampo::tpString},
    {"", "", "TituloCodDesconto2", TJSONTipoCampo::tpString},
    {"", "", "TituloDataDesconto2", TJSONTipoCampo::tpString},
    {"", "", "TituloValorDescontoTaxa2", TJSONTipoCampo::tpString},
    {"", "", "TituloCodigoJuros", TJSONTipoCampo::tpString},
    {"", "", "TituloDataJuros", TJSONTipoCampo::tpString},
    {"", "", "TituloValorJuros", TJSONTipoCampo::tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", "TituloCodigoMulta", TJSONTipoCampo::tpString},
    {"TituloDataMulta", "TituloDataMulta", "TituloDataMulta", TJSONTipoCampo::tpString},
    {"MULTA", "MULTA", "TituloValorMultaTaxa", TJSONTipoCampo::tpString},
    {"TituloCodProtesto", "TituloCodProtesto", "TituloCodProtesto", TJSONTipoCampo::tpString},
    {"DIAS_PROTESTO", "DIAS_PROTESTO", "TituloPrazoProtesto", TJSONTipoCampo::tpString},
    {"", "", "TituloCodBaixaDevolucao", TJSONTipoCampo::tpString},
    {"", "", "TituloPrazoBaixa", TJSONTipoCampo::tpString},
    {"", "", "TituloSacadorAvalista", TJSONTipoCampo::tpString},
    {"", "", "TituloSacadorAvalistaEndereco", TJSONTipoCampo::tpString},
    {"", "", "TituloSacadorAvalistaCidade", TJSONTipoCampo::tpString},
    {"", "", "TituloSacadorAvalistaCEP", TJSONTipoCampo::tpString},
    {"", "", "TituloSacadorAvalistaUF", TJSONTipoCampo::tpString},
    {"", "", "TituloInscricaoSacadorAvalista", TJSONTipoCampo::tpString},
    {"", "", "TituloEmissaoBoleto", TJSONTipoCampo::tpString},
    {"", "", "TituloCategoria", TJSONTipoCampo::tpString},
    {"", "", "TituloPostagemBoleto", TJSONTipoCampo::tpString},
    {"", "", "TituloCodEmissaoBloqueto", TJSONTipoCampo::tpString},
    {"", "", "TituloOutrosAcrescimos", TJSONTipoCampo::tpString},
    {"", "", "TituloInformacoesAdicionais", TJSONTipoCampo::tpString},
    {"", "", "TituloInstrucoes", TJSONTipoCampo::tpString},
    {"", "", "TituloParcela", TJSONTipoCampo::tpString},
    {"", "", "TituloVariacaoCarteira", TJSONTipoCampo::tpString},
    {"", "", "TituloCodigoReferencia", TJSONTipoCampo::tpString},
    {"", "", "TituloTipoCobranca", TJSONTipoCampo::tpString},
};

// MapeamentoTipoImpressao: 1 rows.
const Linha kTipoImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao",
     TJSONTipoCampo::tpInteger},
};

// MapeamentoCedente: 11 rows.
const Linha kCedente[] = {
    {"CedenteRazaoSocial", "", "", TJSONTipoCampo::tpString},
    {"CedenteNomeFantasia", "", "", TJSONTipoCampo::tpString},
    {"CedenteCPFCNPJ", "", "", TJSONTipoCampo::tpString},
    {"CedenteEnderecoLogradouro", "", "", TJSONTipoCampo::tpString},
    {"CedenteEnderecoNumero", "", "", TJSONTipoCampo::tpString},
    {"CedenteEnderecoComplemento", "", "", TJSONTipoCampo::tpString},
    {"CedenteEnderecoBairro", "", "", TJSONTipoCampo::tpString},
    {"CedenteEnderecoCEP", "", "", TJSONTipoCampo::tpString},
    {"CedenteEnderecoCidadeIBGE", "", "", TJSONTipoCampo::tpString},
    {"CedenteTelefone", "", "", TJSONTipoCampo::tpString},
    {"CedenteEmail", "", "", TJSONTipoCampo::tpString},
};

// MapeamentoConta: 10 rows.
const Linha kConta[] = {
    {"ContaCodigoBanco", "", "", TJSONTipoCampo::tpString},
    {"ContaAgencia", "", "", TJSONTipoCampo::tpString},
    {"ContaAgenciaDV", "", "", TJSONTipoCampo::tpString},
    {"ContaNumero", "", "", TJSONTipoCampo::tpString},
    {"ContaNumeroDV", "", "", TJSONTipoCampo::tpString},
    {"ContaTipo", "", "", TJSONTipoCampo::tpString},
    {"ContaCodigoBeneficiario", "", "", TJSONTipoCampo::tpString},
    {"ContaCodigoEmpresa", "", "", TJSONTipoCampo::tpString},
    {"ContaValidacaoAtiva", "", "", TJSONTipoCampo::tpBoolean},
    {"ContaImpressaoAtualizada", "", "", TJSONTipoCampo::tpBoolean},
};

// MapeamentoConvenio: 15 rows.
const Linha kConvenio[] = {
    {"ConvenioNumero", "", "", TJSONTipoCampo::tpString},
    {"ConvenioDescricao", "", "", TJSONTipoCampo::tpString},
    {"ConvenioCarteira", "", "", TJSONTipoCampo::tpString},
    {"ConvenioEspecie", "", "", TJSONTipoCampo::tpString},
    {"ConvenioPadraoCNAB", "", "", TJSONTipoCampo::tpString},
    {"ConvenioReiniciarDiariamente", "", "", TJSONTipoCampo::tpBoolean},
    {"ConvenioNumeroRemessa", "", "", TJSONTipoCampo::tpString},
    {"ConvenioUtilizaVan", "", "", TJSONTipoCampo::tpBoolean},
    {"Conta", "", "", TJSONTipoCampo::tpInteger},
    {"ConvenioDensidaDeRemessa", "", "", TJSONTipoCampo::tpInteger},
    {"ConvenioApiId", "", "", TJSONTipoCampo::tpString},
    {"ConvenioApiKey", "", "", TJSONTipoCampo::tpString},
    {"ConvenioApiSecret", "", "", TJSONTipoCampo::tpString},
    {"ConvenioEstacao", "", "", TJSONTipoCampo::tpString},
    {"ConvenioNossoNumeroBanco", "", "", TJSONTipoCampo::tpBoolean},
};

// Speaks for the five lists together: true only once all of them have been built.
bool g_inicializado = false;

}  // namespace

// A linear search with an exact, case-sensitive comparison, which is enough for lists of a few
// dozen rows. If the keys are ContaCodigoBanco, ContaAgencia, ContaAgenciaDV and ContaNumero, then
// "ContaNumero" gives 3 and "contanumero" gives -1. When a key occurs more than once, the first
// row wins and the later ones are never returned.
int TListaMapeamento::IndexOf(const std::string& chave) const {
    for (size_t i = 0; i < m_itens.size(); ++i)
        if (m_itens[i].first == chave) return static_cast<int>(i);
    // Callers must test for -1 before using the result as a position.
    return -1;
}

// The pointer must lead to at least the given number of rows. With a count of zero it is not read
// and the list comes back empty. The caller owns the result.
std::unique_ptr<TListaMapeamento> PreencheListaMapeamento(const LinhaMapeamento* linhas,
                                                          size_t quantidade) {
    auto lista = std::make_unique<TListaMapeamento>();
    for (size_t i = 0; i < quantidade; ++i) {
        const LinhaMapeamento& l = linhas[i];
        // The key is handed over separately from the entry, which holds the column, the field and
        // the kind. The title row for VALOR becomes the key "VALOR" with an entry of "VALOR",
        // "TituloValor" and tpMoney. Repeated keys are not looked for here, and the title table
        // relies on that for its rows without a column.
        lista->Add(l.chave, std::make_unique<TDeDadosParaJSON>(l.coluna, l.campo, l.tipo));
    }
    return lista;
}

// Takes the pointer by reference so that the caller's own variable becomes null. An already empty
// one is accepted. Plain pointers or references to the list are invalid afterwards.
void LiberaListaMapeamento(std::unique_ptr<TListaMapeamento>& lista) {
    lista.reset();
}

void InicializaDeDadosParaJSON() {
    // A repeated call keeps the existing lists, so what other code has already taken from them
    // stays valid.
    if (g_inicializado) return;
    MapeamentoTitulo = PreencheListaMapeamento(kTitulo);
    MapeamentoTipoImpressao = PreencheListaMapeamento(kTipoImpressao);
    MapeamentoCedente = PreencheListaMapeamento(kCedente);
    MapeamentoConta = PreencheListaMapeamento(kConta);
    MapeamentoConvenio = PreencheListaMapeamento(kConvenio);
    // Set last: if building a list throws, the flag stays false and the next call starts over,
    // replacing the lists that were already made.
    g_inicializado = true;
}

// May be called without a preceding initialisation, or twice, since releasing an empty pointer
// does nothing.
void FinalizaDeDadosParaJSON() {
    LiberaListaMapeamento(MapeamentoTitulo);
    LiberaListaMapeamento(MapeamentoTipoImpressao);
    LiberaListaMapeamento(MapeamentoCedente);
    LiberaListaMapeamento(MapeamentoConta);
    LiberaListaMapeamento(MapeamentoConvenio);
    // Without this a later InicializaDeDadosParaJSON would return at once and leave the five
    // pointers null.
    g_inicializado = false;
}

}  // namespace zempo
