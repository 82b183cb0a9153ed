/*
 * Fills the database of the report tests and reads back what a report printed. The constructor
 * runs after the base fixture's and inserts the reference rows under fixed ids, which the header's
 * constants and the class choice in carcaca repeat as literals, so an id changes in all three
 * places together. A test then adds weighings, price lines and receivings for lots it has already
 * inserted. The two free functions work on the other end: they take a rendered document and return
 * its text for comparison.
 */
#include "tests/purchasing/reports/fixture.h"

namespace zempo::relatorios_test {

using db::Value;

RelatoriosTest::RelatoriosTest() {
    for (const char* s : {
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa, peso_inicial, peso_final) VALUES (11, 1, "
             "'ATÉ 270 KG', 1, 0, 270)",
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa, peso_inicial, peso_final) VALUES (12, 1, "
             "'ACIMA DE 270 KG', 1, 270.01, 9999)",
             "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES "
             "(1, 'NORMAL')",
             "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES "
             "(3, 'FRACO')",
             "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla, "
             "desconto, condenacao, graxaria) VALUES (1, 'NORMAL', 'N', 0, 0, 0)",
             "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla, "
             "desconto, condenacao, graxaria) VALUES (2, 'DESTINO CONDICIONAL', 'DC', 10, 1, 0)",
             "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla, "
             "desconto, condenacao, graxaria) VALUES (3, 'GRAXARIA', 'GX', 100, 1, 1)",
             "INSERT INTO zempo_pec.idade (id_idade, codigo_idade, descricao, meses_inicio) VALUES "
             "(1, '2', 'DOIS DENTES', 13)",
             "INSERT INTO zempo_pec.idade (id_idade, codigo_idade, descricao, meses_inicio) VALUES "
             "(2, 'D', 'DENTE DE LEITE', 0)",
         })
        executa(s);
}

// The halves are numbered from the id: head 3 gets halves 5 and 6, so unique ids keep the halves
// unique across lots too. The class follows the sum of both halves: 140 + 139 = 279 gives 12,
// while 270 exactly still gives 11.
void RelatoriosTest::carcaca(const Carcaca& c) {
    executa(
        "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, "
        "id_especie_gado, carcaca1, peso1, carcaca2, peso2, id_qualidade_carcaca, "
        "id_tipificacao_gado, id_qualidade_carcaca_b, id_tipificacao_gado_b, "
        "id_classificacao_pesagem) VALUES (:id, :lote, :especie, 2 * :id - 1, :p1, 2 * :id, :p2, "
        ":q, :t, :qb, :tb, CASE WHEN :p1 + :p2 > 270 THEN 12 ELSE 11 END)",
        {{"id", c.id},
         {"lote", c.lote},
         {"especie", c.especie},
         {"p1", c.peso1},
         {"p2", c.peso2},
         {"q", c.qualidade},
         {"t", c.tipificacao},
         {"qb", c.qualidadeB},
         {"tb", c.tipificacaoB}});
}

// The head count goes into both quantity columns, so a line starts with nothing left to tell them
// apart. Weight, net weight and price are 0 unless the test sets them.
void RelatoriosTest::linha(const Linha& l) {
    executa(
        "INSERT INTO zempo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, "
        "id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, id_idade, "
        "quantidade, quantidade_acerto, peso, peso_liquido, valor_unitario, "
        "id_especie_gado_nota) VALUES (:id, :lote, :tipo, :classe, :tip, :q, :idade, :cab, :cab, "
        ":peso, :liq, :valor, 1)",
        {{"id", l.id},
         {"lote", l.lote},
         {"tipo", l.tipoPeso},
         {"classe", l.classe},
         {"tip", l.tipificacao},
         {"q", l.qualidade},
         {"idade", l.idade},
         {"cab", l.cabecas},
         {"peso", l.peso},
         {"liq", l.liquido},
         {"valor", l.valor}});
}

// Writes a chain of three rows with the same head count, each pointing to the one before it, hence
// the order.
void RelatoriosTest::recebimento(int id, int ordem, int lote, int cabecas) {
    executa(
        "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
        "id_propriedade_rural, id_entidade_proprietario, quantidade) VALUES (:r, :o, 301, 101, "
        ":c)",
        {{"r", id}, {"o", ordem}, {"c", cabecas}});
    // The item's key is ten times the receiving's: receiving 7 owns item 70, which the pen row
    // below uses again.
    executa(
        "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
        "id_recebimento_gado, id_especie_gado, quantidade) VALUES (:i, :r, 1, :c)",
        {{"i", id * 10}, {"r", id}, {"c", cabecas}});
    executa(
        "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
        "quantidade, quantidade_morto, numero_curral) VALUES (:l, :i, :c, 0, 'C1')",
        {{"l", lote}, {"i", id * 10}, {"c", cabecas}});
}

// A line break follows each page, the last one included; a document without pages gives an empty
// string.
std::string textoDocumento(const print::Document& d) {
    std::string out;
    for (const print::Page& p : d.pages) out += p.plainText() + "\n";
    return out;
}

// Texts come in page order. They are copied, so the result stays valid after the document is gone.
std::vector<std::string> textosDe(const print::Document& d, const std::string& componente) {
    std::vector<std::string> out;
    for (const print::Page& p : d.pages)
        for (const print::PageItem* it : p.textsOf(componente)) out.push_back(it->text);
    return out;
}

}  // namespace zempo::relatorios_test
