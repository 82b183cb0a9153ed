#pragma once
// Two more members of the weighing-list family of a slaughter lot:
//
// - the two-column list ("LAYOUT_G"): a 66 x 80 page with the page header on every page, the
//   weighings in two columns of at most 56 rows (the last page balanced, its left column taking
//   the odd row), a closing rule, and a summary by species and class with the sequestered
//   carcasses in a section of their own and a grand total. The print form writes onto a document
//   the caller has set up and opened; the file form does all that itself and prints the head
//   counts of the summary without decimals.
//
// - the slaughter lists ("LAYOUT_J" with the weights after the weighing's discount, "LAYOUT_I"
//   without them): a 66 x 90 page at 12 characters to the inch, the page header on every page,
//   the weighings in slaughter order (those without a slaughter registration last, sequence
//   "000"), and a summary by species, class, destination and discount. A weighing without a
//   discount percentage counts as not discounted.
//
// Self-contained members set the document up, open it, compose it, then show the set-up dialog
// (imprimir true) or write the text file under `arquivo` (imprimir false), and close it in every
// case, also after a failure. They return false when the file could not be written (the text
// printer has told the user why) or the set-up was cancelled. Nothing is written to the
// database.
#include <string>

namespace zempo::db {
class Query;
class Session;
}  // namespace zempo::db
namespace zempo::print {
class TextPrinter;
}

namespace zempo {

// ---- the two-column list

// Print mode: the document is set to 66 x 80 and open.
void ImprimeRomaneioDuasColunas(print::TextPrinter& doc, db::Session& s, double lote);
// Self-contained.
bool ImprimeRomaneioDuasColunasArquivo(print::TextPrinter& doc, db::Session& s, bool imprimir,
                                       const std::string& arquivo, double lote);

// Its statements (parameter :ID_LOTE_ABATE): the page header (DATA_ABATE, ASSESSOR, PECUARISTA,
// LOTE, HORA_INICIO, HORA_FIM), the weighings (NUMERO_CARCACA, "Espécie", "Peso",
// "Peso2", TOTAL, ORDENACAO) and the summary (ESPECIE, CONDENADO, ORDENACAO, PESO, QUANTIDADE,
// MEDIA, TOTAL_LINHA, QUANTIDADE_GRUPO, PESO_GRUPO, MEDIA_GRUPO, QUANTIDADE_TOTAL, PESO_TOTAL,
// MEDIA_TOTAL, ULTIMA_LINHA).
std::string SqlCabecalhoDuasColunas();
std::string SqlPesagensDuasColunas();
std::string SqlResumoDuasColunas();

// ---- the slaughter lists

// "LAYOUT_J".
bool ImprimeRomaneioAbateDesconto(print::TextPrinter& doc, db::Session& s, bool imprimir,
                                  const std::string& arquivo, double lote);
// "LAYOUT_I": the rancher, property and city of the page header come from the lot header record
// (its first row; Q_PesagemCarcaca of the order detail, open for the lot). Without a record
// (nullptr) the member reads it for the lot itself.
bool ImprimeRomaneioAbate(print::TextPrinter& doc, db::Session& s, bool imprimir,
                          const std::string& arquivo, double lote, db::Query* Q_PesagemCarcaca);

// Their statements (parameter :ID_LOTE_ABATE): the page header (RAZAO_EMPRESA, LOTE,
// DATA_IMPRESSA, DATA_ABATE, PECUARISTA, USUARIO, ASSESSOR, FAZENDA, CIDADE, CONTRATO), the
// weighings (SEQUENCIA_ABATE, ESPECIE, PESO1, PESO2, PESO_TOTAL, PESO1_DESCONTADO,
// PESO2_DESCONTADO, PESO_TOTAL_DESCONTADO, PESO_ARROBA, CLASSIFICACAO, FAIXA_PESO) and the
// summary (ESPECIE, CLASSIFICACAO, DESTINO, DESCONTO, QTDE_CABECAS, PESO_BRUTO, QUEBRA_PESO,
// PESO_LIQUIDO, MEDIA_KG, MEDIA_KG_ARROBA and the totals QTDE_CABECAS_TOTAL, PESO_BRUTO_TOTAL,
// PESO_LIQUIDO_TOTAL, QUEBRA_PESO_TOTAL, MEDIA_KG_TOTAL).
std::string SqlCabecalhoAbate();
std::string SqlPesagensAbate();
std::string SqlResumoAbate();

}  // namespace zempo
