/*
 * Keeps eight constant tables of column-to-field rows and turns each into a list that other units
 * reach through a global pointer. The initialisation copies the tables through
 * PreencheListaMapeamento, and the finalisation releases the lists, after which the pointers are
 * null again. A flag ties the two together: it makes a repeated initialisation do nothing, and the
 * finalisation lowers it so that the lists can be built anew. Readers must therefore run between
 * the two calls.
 */
#include "integration/MapeamentoDadosParaJSON.h"

namespace zempo {

// Five rows of this list share the one-blank key, so IndexOf(" ") finds just the first, index 6
// (faz_num_lar_lau). The others, at 7, 8, 10 and 34, are reached by walking the indexes up to
// Count().
std::unique_ptr<TListaMapeamento> MapeamentoOrdemProducao;
// The access key, number and series are all text: as numbers they would lose leading zeros, and a
// long access key would exceed the precision of a double.
std::unique_ptr<TListaMapeamento> MapeamentoNotaFiscalProdutor;
// The JSON name cannot be derived by putting "in_" before the column: id_contusao becomes
// in_flag_contusao, id_escala_abate becomes in_nr_escala_abate, and in_dif keeps its name. The
// kind does not follow from the id_ prefix either, since id_empresa_abate is text and
// id_destino_mercado numeric.
std::unique_ptr<TListaMapeamento> MapeamentoClassificacaoCarcaca;
// SEQUENCIA maps here to the integer in_nr_sequencial, while the production order maps the same
// column name to the text nr_escala_abate. A column name therefore has its meaning only within its
// own list.
std::unique_ptr<TListaMapeamento> MapeamentoPesoCarcaca;
// The rows of MapeamentoPesoCarcaca less the lot, so a weight is identified by date, sequence and
// carcass number alone.
std::unique_ptr<TListaMapeamento> MapeamentoPesoCarcacaSemLote;
// The counterpart of the list above: the lot is kept and the weight left out.
std::unique_ptr<TListaMapeamento> MapeamentoCarcacaLote;
// Fields here begin with v_ rather than in_, and nr_sequencial with nr_sequencial_final bounds the
// supplier's range.
std::unique_ptr<TListaMapeamento> MapeamentoEscalaFornecedor;
// Its date key is dt_abate, not the data_abate of the classification and schedule lists, so a
// look-up with the other spelling gives -1.
std::unique_ptr<TListaMapeamento> MapeamentoLadoCarcaca;

namespace {

using Linha = LinhaMapeamento;

// Rows keyed by one blank carry a field the production order has no column for.
// MapeamentoOrdemProducao: 36 rows.
const Linha kOrdemProducao[] = {
    {"NUMERO_ORDEM_PRODUCAO", "NUMERO_ORDEM_PRODUCAO", "nr_op", TJSONTipoCampo::tpString},
    {"DATA_ABATE", "DATA_ABATE", "dt_abate", TJSONTipoCampo::tpDate},
    {"CNPJ_FRIGORIFICO", "CNPJ_FRIGORIFICO", "cnpj_emp_destino", TJSONTipoCampo::tpString},
    {"PROPRIEDADE_RURAL", "PROPRIEDADE_RURAL", "faz_nome", TJSONTipoCampo::tpString},
    {"NUMERO_CAR", "NUMERO_CAR", "faz_num_car", TJSONTipoCampo::tpString},
    {"INCRA", "INCRA", "faz_num_incra", TJSONTipoCampo::tpString},
    {" ", " ", "faz_num_lar_lau", TJSONTipoCampo::tpString},
    {" ", " ", "faz_num_licenca_ambiental", TJSONTipoCampo::tpString},
    {" ", " ", "faz_num_licenca_operacao", TJSONTipoCampo::tpString},
    {"NIRF", "NIRF", "faz_num_nirf", TJSONTipoCampo::tpString},
    {" ", " ", "faz_num_sisbov", TJSONTipoCampo::tpString},
    {"PROPRIEDADE_ENDERECO", "PROPRIEDADE_ENDERECO", "faz_endereco", TJSONTipoCampo::tpString},
    {"PROPRIEDADE_CIDADE", "PROPRIEDADE_CIDADE", "faz_cidade", TJSONTipoCampo::tpString},
    {"PROPRIEDADE_ESTADO", "PROPRIEDADE_ESTADO", "faz_estado", TJSONTipoCampo::tpString},
    {"PROPRIEDADE_CEP", "PROPRIEDADE_CEP", "faz_cep", TJSONTipoCampo::tpString},
    {"ID_LOTE_ECOTRACE", "ID_LOTE_ECOTRACE", "nr_lote_abate", TJSONTipoCampo::tpString},
    {"SEQUENCIA", "SEQUENCIA", "nr_escala_abate", TJSONTipoCampo::tpString},
    {"SEQUENCIA_INICIAL_LOTE", "SEQUENCIA_INICIAL_LOTE", "nr_seq_abate", TJSONTipoCampo::tpString},
    {"CURRAIS", "CURRAIS", "nr_currais", TJSONTipoCampo::tpString},
    {"SIGLA", "SIGLA", "mercado", TJSONTipoCampo::tpString},
    {"QUANTIDADE", "QUANTIDADE", "qtde", TJSONTipoCampo::tpInteger},
    {"ESPECIE", "ESPECIE", "tipo_animal", TJSONTipoCampo::tpString},
    {"GTAS", "GTAS", "gtas", TJSONTipoCampo::tpString},
    {"NOME_PRODUTOR", "NOME_PRODUTOR", "prod_nome_razaosocial", TJSONTipoCampo::tpString},
    {"CNPJ_PROPRIEDADE", "CNPJ_PROPRIEDADE", "prod_cpf_cnpj", TJSONTipoCampo::tpString},
    {"INSCRICAO_PRODUTOR", "INSCRICAO_PRODUTOR", "prod_num_ie", TJSONTipoCampo::tpString},
    {"NUMERO_RG", "NUMERO_RG", "prod_rg", TJSONTipoCampo::tpString},
    {"RG_ORGAO_EMISSOR", "RG_ORGAO_EMISSOR", "prod_rg_orgaoemissor", TJSONTipoCampo::tpString},
    {"DATA_NASCIMENTO_FORNECEDOR", "DATA_NASCIMENTO_FORNECEDOR", "prod_dt_nascimento",
     TJSONTipoCampo::tpDate},
    {"ENDERECO", "ENDERECO", "prod_endereco", TJSONTipoCampo::tpString},
    {"CIDADE", "CIDADE", "prod_cidade", TJSONTipoCampo::tpString},
    {"UF", "UF", "prod_estado", TJSONTipoCampo::tpString},
    {"CEP", "CEP", "prod_cep", TJSONTipoCampo::tpString},
    {"E_MAIL", "E_MAIL", "prod_email", TJSONTipoCampo::tpString},
    {" ", " ", "dt_alteracao_escala", TJSONTipoCampo::tpDate},
    {"NUMERO_MONITORAMENTO_TAC", "NUMERO_MONITORAMENTO_TAC", "id_monitoramento",
     TJSONTipoCampo::tpString},
};

// MapeamentoNotaFiscalProdutor: 3 rows.
const Linha kNotaFiscalProdutor[] = {
    {"CHAVE_ACESSO", "CHAVE_ACESSO", "chave", TJSONTipoCampo::tpString},
    {"NUMERO_NOTA_FISCAL_PRODUTOR", "NUMERO_NOTA_FISCAL_PRODUTOR", "numero",
     TJSONTipoCampo::tpString},
    {"SERIE", "SERIE", "serie", TJSONTipoCampo::tpString},
};

// MapeamentoClassificacaoCarcaca: 23 rows.
const Linha kClassificacaoCarcaca[] = {
    {"id_acabamento", "id_acabamento", "in_id_acabamento", TJSONTipoCampo::tpInteger},
    {"id_conformacao", "id_conformacao", "in_id_conformacao", TJSONTipoCampo::tpInteger},
    {"id_contusao", "id_contusao", "in_flag_contusao", TJSONTipoCampo::tpInteger},
    {"data_abate", "data_abate", "in_dt_abate", TJSONTipoCampo::tpDate},
    {"id_destino_abate", "id_destino_abate", "in_id_destino_abate", TJSONTipoCampo::tpInteger},
    {"id_destino_mercado", "id_destino_mercado", "in_id_destino_mercado",
     TJSONTipoCampo::tpNumeric},
    {"st_genero_animal", "st_genero_animal", "in_st_genero_animal", TJSONTipoCampo::tpString},
    {"st_forn_cpf_cnpj", "st_forn_cpf_cnpj", "in_st_forn_cpf_cnpj", TJSONTipoCampo::tpString},
    {"id_escala_abate", "id_escala_abate", "in_nr_escala_abate", TJSONTipoCampo::tpInteger},
    {"id_empresa_abate", "id_empresa_abate", "in_id_empresa_abate", TJSONTipoCampo::tpString},
    {"st_forn_ie", "st_forn_ie", "in_st_forn_ie", TJSONTipoCampo::tpString},
    {"id_status_integracao", "id_status_integracao", "in_id_status_integracao",
     TJSONTipoCampo::tpInteger},
    {"nr_banda", "nr_banda", "in_nr_banda", TJSONTipoCampo::tpInteger},
    {"id_maturidade", "id_maturidade", "in_id_maturidade", TJSONTipoCampo::tpInteger},
    {"nr_lote_abate", "nr_lote_abate", "in_nr_lote_abate", TJSONTipoCampo::tpString},
    {"id_raca", "id_raca", "in_id_raca", TJSONTipoCampo::tpInteger},
    {"nr_sequencial", "nr_sequencial", "in_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"nr_sequencial_final", "nr_sequencial_final", "in_nr_sequencial_final",
     TJSONTipoCampo::tpInteger},
    {"st_sisbov", "st_sisbov", "in_st_sisbov", TJSONTipoCampo::tpString},
    {"st_chip", "st_chip", "in_st_chip", TJSONTipoCampo::tpString},
    {"peso", "peso", "in_peso", TJSONTipoCampo::tpNumeric},
    {"in_dif", "in_dif", "in_dif", TJSONTipoCampo::tpString},
    {"cod_barra_ind", "cod_barra_ind", "in_cod_barra_ind", TJSONTipoCampo::tpString},
};

// MapeamentoPesoCarcaca: 5 rows.
const Linha kPesoCarcaca[] = {
    {"DATA_ABATE", "DATA_ABATE", "in_dt_abate", TJSONTipoCampo::tpDate},
    {"SEQUENCIA", "SEQUENCIA", "in_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"CARCACA", "CARCACA", "in_nr_banda", TJSONTipoCampo::tpInteger},
    {"PESO", "PESO", "in_peso", TJSONTipoCampo::tpNumeric},
    {"ID_LOTE_ECOTRACE", "ID_LOTE_ECOTRACE", "in_nr_lote_abate", TJSONTipoCampo::tpString},
};

// MapeamentoPesoCarcacaSemLote: 4 rows.
const Linha kPesoCarcacaSemLote[] = {
    {"DATA_ABATE", "DATA_ABATE", "in_dt_abate", TJSONTipoCampo::tpDate},
    {"SEQUENCIA", "SEQUENCIA", "in_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"CARCACA", "CARCACA", "in_nr_banda", TJSONTipoCampo::tpInteger},
    {"PESO", "PESO", "in_peso", TJSONTipoCampo::tpNumeric},
};

// MapeamentoCarcacaLote: 4 rows.
const Linha kCarcacaLote[] = {
    {"DATA_ABATE", "DATA_ABATE", "in_dt_abate", TJSONTipoCampo::tpDate},
    {"SEQUENCIA", "SEQUENCIA", "in_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"CARCACA", "CARCACA", "in_nr_banda", TJSONTipoCampo::tpInteger},
    {"ID_LOTE_ECOTRACE", "ID_LOTE_ECOTRACE", "in_nr_lote_abate", TJSONTipoCampo::tpString},
};

// MapeamentoEscalaFornecedor: 8 rows.
const Linha kEscalaFornecedor[] = {
    {"data_abate", "data_abate", "v_dt_abate", TJSONTipoCampo::tpDate},
    {"st_forn_cpf_cnpj", "st_forn_cpf_cnpj", "v_forn_cpf_cnpj", TJSONTipoCampo::tpString},
    {"st_forn_ie", "st_forn_ie", "v_forn_ie", TJSONTipoCampo::tpString},
    {"forn_nfs", "forn_nfs", "v_forn_nfes", TJSONTipoCampo::tpString},
    {"nr_lote_abate", "nr_lote_abate", "v_nr_lote_abate", TJSONTipoCampo::tpString},
    {"nr_sequencial", "nr_sequencial", "v_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"nr_sequencial_final", "nr_sequencial_final", "v_nr_sequencial_final",
     TJSONTipoCampo::tpInteger},
    {"id_escala_abate", "id_escala_abate", "v_nr_escala_abate", TJSONTipoCampo::tpInteger},
};

// MapeamentoLadoCarcaca: 4 rows.
const Linha kLadoCarcaca[] = {
    {"dt_abate", "dt_abate", "in_dt_abate", TJSONTipoCampo::tpDate},
    {"nr_sequencial", "nr_sequencial", "in_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"nr_lote_abate", "nr_lote_abate", "in_nr_lote_abate", TJSONTipoCampo::tpString},
    {"nr_lado", "nr_lado", "in_nr_lado", TJSONTipoCampo::tpInteger},
};

// True from a completed fill until the finalisation. It is a plain variable without a lock, so the
// two functions must not run at the same time.
bool g_inicializado = false;

}  // namespace

void InicializaMapeamentoDadosParaJSON() {
    // A second fill would assign new lists to the pointers and so free the old ones, leaving
    // references taken through Objeto() or Chave() dangling.
    if (g_inicializado) return;
    // The array form of PreencheListaMapeamento deduces the row count from the table, so a row
    // added there enters the list with no other change. A row's index is its position in the
    // table, which makes the order of the rows part of what a reader sees.
    MapeamentoOrdemProducao = PreencheListaMapeamento(kOrdemProducao);
    MapeamentoNotaFiscalProdutor = PreencheListaMapeamento(kNotaFiscalProdutor);
    MapeamentoClassificacaoCarcaca = PreencheListaMapeamento(kClassificacaoCarcaca);
    MapeamentoPesoCarcaca = PreencheListaMapeamento(kPesoCarcaca);
    MapeamentoPesoCarcacaSemLote = PreencheListaMapeamento(kPesoCarcacaSemLote);
    MapeamentoCarcacaLote = PreencheListaMapeamento(kCarcacaLote);
    MapeamentoEscalaFornecedor = PreencheListaMapeamento(kEscalaFornecedor);
    MapeamentoLadoCarcaca = PreencheListaMapeamento(kLadoCarcaca);
    // Raised after the last list. If an allocation fails midway the flag stays false, and the next
    // call builds all eight again, replacing those already made.
    g_inicializado = true;
}

void FinalizaMapeamentoDadosParaJSON() {
    // The lists own their entries, so references handed out by Objeto() end here; whoever reads
    // the maps has to be done first.
    LiberaListaMapeamento(MapeamentoOrdemProducao);
    LiberaListaMapeamento(MapeamentoNotaFiscalProdutor);
    LiberaListaMapeamento(MapeamentoClassificacaoCarcaca);
    LiberaListaMapeamento(MapeamentoPesoCarcaca);
    LiberaListaMapeamento(MapeamentoPesoCarcacaSemLote);
    LiberaListaMapeamento(MapeamentoCarcacaLote);
    LiberaListaMapeamento(MapeamentoEscalaFornecedor);
    LiberaListaMapeamento(MapeamentoLadoCarcaca);
    // Lowered last, so that a later InicializaMapeamentoDadosParaJSON fills the null pointers
    // instead of returning at its guard.
    g_inicializado = false;
}

}  // namespace zempo
