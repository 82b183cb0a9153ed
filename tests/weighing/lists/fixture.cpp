/*
 * Builds the small slaughterhouse the list tests run against and gives them the means to change
 * and query it. The constructor of Mundo connects, inserts the reference rows and two lots, then
 * adds the weighings of lot 10 through the same helpers that tests call later. Everything goes
 * through one session, so a test's changes are seen by the statements it opens on that session.
 * RomaneioTest adds the settings needed for comparing output with stored text files. The tests'
 * expected figures are worked out by hand from these rows, so changing a weight, class or type
 * here means recalculating them.
 */
#include "tests/weighing/lists/fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/db/format.h"
#include "platform/db/statement.h"
#include "platform/ui/translation.h"

namespace zempo::romaneio_test {

using db::Value;

// Settings are isolated before the connection is made, so the session starts from the test's own
// settings. The fixed ids below are used directly by the tests.
Mundo::Mundo() {
    test::isolateSettings();
    session = database.connect("USUARIO1", "senha1");
    // The order of the list matters: a row comes after the rows whose ids it names, for example
    // species before classes, and order before receipt, lots and pens. Lot 10 carries the data,
    // while lot 20 has a pen row with 0 heads and no weighings, to exercise empty results.
    for (const char* sql : {
             "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social) VALUES (1, "
             "'FRIGORIFICO BARRETOS LTDA')",
             "INSERT INTO zempo.config_zempo (id_config_zempo) VALUES (1)",
             "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES (1, "
             "'BOI', 'M')",
             "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES (2, "
             "'VACA', 'F')",
             "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, sexo, pesagem) "
             "VALUES (3, 'OVINO', 'M', 'U')",
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa) VALUES (10, 1, 'BOI ATE 240', 1)",
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa) VALUES (11, 1, 'BOI 240 A 270', 1)",
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa) VALUES (12, 1, 'BOI ACIMA 270', 1)",
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa) VALUES (20, 2, 'VACA ATE 200', 1)",
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa) VALUES (21, 2, 'VACA ACIMA 200', 1)",
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa) VALUES (30, 3, 'OVINO', 1)",
             "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES "
             "(1, 'NORMAL')",
             "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES "
             "(2, 'REGULAR')",
             "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla) "
             "VALUES (1, 'NORMAL', 'N')",
             "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla) "
             "VALUES (2, 'DENTE DE LEITE', 'D')",
             "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla) "
             "VALUES (3, 'TOURO', 'TOURO')",
             "INSERT INTO zempo_pec.destino_abate (id_destino_abate, sigla, descricao) VALUES "
             "(1, 'NOR', 'NORMAL')",
             "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (101, "
             "5501, 'JOSE CARLOS MENEZES')",
             "INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (1, 1, "
             "'BARRETOS', 'SP')",
             "INSERT INTO zempo_fin.cep (cep, codigo_cidade) VALUES ('14780-120', 1)",
             "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, "
             "descricao, cep) VALUES (201, 101, 'FAZENDA SANTA RITA', '14780-120')",
             "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, "
             "situacao, id_entidade_proprietario, id_propriedade_rural) VALUES (1, 1, 'AP', 101, "
             "201)",
             "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
             "id_entidade_proprietario, id_propriedade_rural, quantidade) VALUES (1, 1, 101, 201, "
             "12)",
             "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
             "id_recebimento_gado, id_especie_gado, quantidade) VALUES (11, 1, 1, 6)",
             "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
             "id_recebimento_gado, id_especie_gado, quantidade) VALUES (12, 1, 2, 4)",
             "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
             "id_recebimento_gado, id_especie_gado, quantidade) VALUES (13, 1, 3, 2)",
             "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, "
             "sequencia, id_destino_abate, observacoes) VALUES (10, 1, 7, 3, 1, "
             "'ANIMAIS CHEGARAM CANSADOS APOS VIAGEM LONGA; DOIS COM HEMATOMA NO DIANTEIROS')",
             "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, "
             "sequencia, id_destino_abate, observacoes) VALUES (20, 1, 8, 4, 1, 'SEM PESAGENS')",
             "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
             "quantidade) VALUES (10, 11, 6)",
             "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
             "quantidade) VALUES (10, 12, 4)",
             "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
             "quantidade) VALUES (10, 13, 2)",
             "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
             "quantidade) VALUES (20, 11, 0)",
             "INSERT INTO zempo_pec.abate_sanitario (id_abate_sanitario, id_lote_abate, "
             "id_especie_gado, id_tipificacao_gado, id_qualidade_carcaca, peso_medio) VALUES (1, "
             "10, 1, 1, 1, 230)",
             "INSERT INTO zempo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, "
             "id_classificacao_pesagem, valor_unitario) VALUES (1, 10, 11, 310.5)",
             "INSERT INTO zempo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, "
             "id_classificacao_pesagem, valor_unitario) VALUES (2, 10, 12, 305)",
         })
        executa(sql);
    // Dates are bound as values, so the statements don't depend on how the database reads date
    // text. Without a WHERE clause this reaches every purchase order, which here is just order 1.
    executa("UPDATE zempo_pec.ordem_compra_gado SET data_abate = :d",
            {{"d", Value::date(db::strToDate("15/12/2026"))}});
    // Only lot 10 gets a start and an end, the source of the 07:30 and 09:10 expected in the
    // header.
    executa(
        "UPDATE zempo_pec.lote_abate SET data_inicio = :d, data_fim = :f WHERE id_lote_abate = 10",
        {{"d", Value::date(db::strToDateTime("15/12/2026 07:30"))},
         {"f", Value::date(db::strToDateTime("15/12/2026 09:10"))}});
    // The values are id, species, the two half weights and class, then type and quality of the
    // first half and, for weighing 3 alone, of the second. Classes are assigned by hand to suit
    // the summed weight: weighing 1 makes 242.5 and gets class 11, "BOI 240 A 270", while weighing
    // 3 makes 279 and gets 12. Weighings 7 and 8 have a single weight, and weighing 9 has quality
    // 0, stored as null, to give the lists an incomplete one.
    const Pesagem pesagens[] = {
        {1, 1, 120.5, 122.0, 11, 1, 1},   {2, 1, 130, 128.4, 11, 2, 1},
        {3, 1, 140, 139, 12, 1, 1, 3, 2}, {4, 1, 110, 112, 10, 3, 2},
        {5, 2, 95, 96.5, 20, 1, 1},       {6, 2, 105, 104, 21, 2, 2},
        {7, 3, 22.5, 0, 30, 1, 1},        {8, 3, 19.8, 0, 30, 1, 1},
        {9, 1, 125, 125, 11, 1, 0},
    };
    for (const Pesagem& p : pesagens) insere(10, p);
}

void Mundo::executa(const std::string& sql, const db::Binds& binds) {
    auto st = session->prepare(sql);
    // Only binds whose name appears in the text are applied, so a caller may pass more values than
    // the statement uses. A misspelt name is skipped here without an error.
    for (const auto& [nome, valor] : binds)
        if (st->paramIndex(nome) >= 0) st->bind(nome, valor);
    st->execute();
}

double Mundo::numero(const std::string& sql, const db::Binds& binds) {
    const Value v = session->selectValue(sql, binds);
    // Null becomes 0, so callers can't tell a missing value, such as a sum over no rows, from a
    // real zero.
    return v.isNull() ? 0 : v.asFloat();
}

void Mundo::insere(double lote, const Pesagem& p) {
    // Zero means "not given" for class, quality and type, and is stored as null. The weights don't
    // pass through this, so the missing second weight of weighings 7 and 8 is stored as 0.
    auto nulo = [](double v) { return v == 0 ? Value() : Value(v); };
    // Carcass numbers are derived from the id, two per weighing without overlap: weighing 1 gets 1
    // and 2, weighing 3 gets 5 and 6. An id used twice would repeat them.
    executa(
        "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, "
        "id_especie_gado, carcaca1, peso1, carcaca2, peso2, id_classificacao_pesagem, "
        "id_qualidade_carcaca, id_qualidade_carcaca_b, id_tipificacao_gado, "
        "id_tipificacao_gado_b) VALUES (:id, :lote, :especie, :id * 2 - 1, :p1, :id * 2, :p2, "
        ":classe, :qa, :qb, :ta, :tb)",
        {{"id", Value(p.id)},
         {"lote", Value(lote)},
         {"especie", Value(p.especie)},
         {"p1", Value(p.peso1)},
         {"p2", Value(p.peso2)},
         {"classe", nulo(p.classe)},
         {"qa", nulo(p.qualA)},
         {"qb", nulo(p.qualB)},
         {"ta", nulo(p.tipA)},
         {"tb", nulo(p.tipB)}});
}

// Both columns are written on each call, and a null pointer stores null. Passing only the first
// layout therefore also clears the second, and two nulls remove both choices.
void Mundo::config(const char* romaneio, const char* subLayout) {
    executa(
        "UPDATE zempo.config_zempo SET layout_romaneio_ordem_compra = :r, "
        "layout_pesagem_carcaca = :s",
        {{"r", romaneio ? Value(std::string(romaneio)) : Value()},
         {"s", subLayout ? Value(std::string(subLayout)) : Value()}});
}

RomaneioTest::RomaneioTest() {
    // The language is fixed because the stored texts can match only one translation of the labels.
    ui::translator().setLanguage(ui::Portuguese);
}

RomaneioTest::~RomaneioTest() {
    // The handler belongs to the printer class and not to one printer, so one set by a test would
    // otherwise stay in place for the next.
    print::TextPrinter::setSetupHandler({});
}

std::string RomaneioTest::esperado(const std::string& nome, const std::string& atual) {
    const std::string caminho = std::string(ZEMPO_TEST_DIR) + "/expected/" + nome;
    // Only the exact value "1" turns on rewriting. The current output then replaces the stored
    // file and is read back below, so the caller's comparison has nothing to disagree with;
    // ordinary runs must leave the variable unset.
    if (const char* u = std::getenv("ZEMPO_UPDATE_EXPECTED"); u && std::string(u) == "1") {
        // Binary mode on both sides keeps line endings byte for byte. The stream closes at the end
        // of this block, so the text is fully written before the file is opened for reading.
        std::ofstream out(caminho, std::ios::binary);
        out << atual;
    }
    std::ifstream in(caminho, std::ios::binary);
    std::ostringstream s;
    // A file that can't be opened yields an empty string, so a missing expectation shows up as a
    // difference from any output that isn't empty.
    s << in.rdbuf();
    return s.str();
}

}  // namespace zempo::romaneio_test
