#pragma once
// The statements of the carcass-weighing lists, written once: the lot header record
// (Q_PesagemCarcaca), the weighing rows (Q_Principal), the company name, the summaries (totals,
// species, classification, typification, quality, species table, species count) and the
// classification with the lot's prices. The file form of the list (for the settlement e-mail)
// runs its own variants, chosen by `FormaRomaneio::Arquivo`: the header without its last
// column, rows without item number, arrobas and registration sequence, totals under plain
// names, and whole-carcass typification, quality and species table.
//
// Parameters: the header and rows :ID_LOTE_ABATE; the company name :CODIGO_EMPRESA; the
// summaries :ID_LOTE_ABATE (the totals :LOTE_ABATE), :PRIMEIRA_CABECA, :ULTIMA_CABECA and, where
// they are per species, :ID_ESPECIE_GADO (0 every species). A list composes the blocks of all
// its species from one run of each per-species summary: with `porEspecie` the statement takes no
// species, leaves out rows without one and leads with ID_ESPECIE_GADO, grouped and ordered by it
// first (the same figures, in the same order within a species, as one run per species).
#include <string>

namespace zempo {

enum class FormaRomaneio { Impressa, Arquivo };

// Columns "Lote", "Curral", "Ordem Compra", OBSERVACOES, DESCRICAO_DESTINO, "Código Pecuarista",
// id_propriedade_rural, "Propriedade Rural", "Cidade", UF, "Pecuarista", HORA_INICIO, HORA_FIM,
// DATA_INICIO, DATA_FIM, "Espécie", "Cabeças", "Sequência", DATA_ABATE, "Pesadas",
// NUMERO_LOTE and (printed form only) SEQUENCIA. A lot without pens linked to a receiving has
// no row.
std::string SqlPesagemCarcaca(FormaRomaneio forma = FormaRomaneio::Impressa);

// Every weighing of the lot with species, classification, quality and typification, by
// ID_CARCACA_PESAGEM: "Item" (printed form), "Espécie", "Número Carcaça1", "Peso",
// "Número Carcaça2", "Peso2", "Total", "Peso@" (printed form), SIGLA, "Tipificação",
// "Qualidade", "Classificação", the ids, PESAGEM_UNICA, "Sequência Abate" and
// SEQUENCIA_ABATE_REGISTRO. With the layout "LAYOUT_I" configured only weighings with a
// slaughter registration.
std::string SqlPrincipal(FormaRomaneio forma = FormaRomaneio::Impressa);

// RAZAO_SOCIAL: the first 30 characters of the company's legal name.
std::string SqlEmpresaRomaneio();

// Q_Totalizacao: "Total Final", "Qtde Cabeças", "Média", "Média Arroba", QTDE_CABECAS_ITENS,
// TOTAL_FINAL_ITENS, MEDIA_ITENS, MEDIA_ARROBA_ITEM, "TOTAL@" (file form: Total_Final,
// Qtde_Cabecas, Media, Media_Arroba and the four item columns, no "TOTAL@").
std::string SqlTotalizacao(FormaRomaneio forma = FormaRomaneio::Impressa, bool porEspecie = false);
// Q_TotalEspecie: ID_ESPECIE_GADO, DESCRICAO of the weighings in the range and of the lot's
// sanitary slaughters, by description.
std::string SqlTotalEspecie();
// Q_CalcTotalClassif: DESCRICAO, "Quantidade", "Peso", "Média", by description descending.
std::string SqlCalcTotalClassif(FormaRomaneio forma = FormaRomaneio::Impressa,
                                bool porEspecie = false);
// Q_TotalTipificacao: ID_TIPIFICACAO_GADO, DESCRICAO, "Quantidade", "Peso" (half carcasses;
// file form whole carcasses), by description.
std::string SqlTotalTipificacao(FormaRomaneio forma = FormaRomaneio::Impressa,
                                bool porEspecie = false);
// Q_TotalQualidade: DESCRICAO, "Quantidade", "Peso", "Média" (half carcasses; file form whole
// carcasses), by description.
std::string SqlTotalQualidade(FormaRomaneio forma = FormaRomaneio::Impressa,
                              bool porEspecie = false);
// Q_TotalLayout_D: "Espécie", "Classificação", "Tipificação", "Qualidade", "Quantidade",
// "Peso", "Média" (half carcasses; file form whole carcasses), ordered by the four texts.
std::string SqlTotalLayoutD(FormaRomaneio forma = FormaRomaneio::Impressa);
// QTDE: the species of the lot's weighings in the range.
std::string SqlQtdeEspecies();
// The classification with the lot's prices: DESCRICAO, "Quantidade", "Peso", "Total@",
// "Média", "Média@", "Valor@", by description.
std::string SqlClassificacaoPreco();

}  // namespace zempo
