/*
 * Builds the database that the weighing tests start from and offers small SQL helpers to change
 * and read it. The constructor opens the session, inserts the master data, and then creates
 * purchase orders with their receivings, lots and pens, dated relative to the database's current
 * day. insere and acerto later hang weighings and settlements on those lots, and numero reads
 * single figures back. All of them share the one session, which is declared after the database and
 * so is destroyed before it.
 */
#include "tests/weighing/rules/support/mundo.h"

#include "platform/db/statement.h"

namespace zempo::pesagem_test {

using db::Value;

// The database member is already constructed when this body starts, but session is still null. The
// helpers dereference it without a check, so connect has to come before the first executa.
Mundo::Mundo() {
    test::isolateSettings();
    session = database.connect("USUARIO1", "senha1");
    // Products come before the species that name them, and species before their weight classes.
    // The classes of BOI in company 1 meet at two decimals: 240 ends class 10 and 240.01 starts
    // class 11. The default Carcaca weighs 120 + 125 = 245, which is why its default class is 11.
    // Entity 101 is the owner named by every order below.
    for (const char* sql : {
             "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social) VALUES (1, "
             "'FRIGORIFICO BARRETOS LTDA')",
             "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social) VALUES (2, "
             "'FRIGORIFICO ARAGUAINA LTDA')",
             "INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('USUARIO1', 1)",
             "INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('USUARIO1', 2)",
             "INSERT INTO zempo.direito_usuario (usuario, no_insert, no_update, no_delete) VALUES "
             "('USUARIO1', 0, 0, 0)",
             "INSERT INTO zempo.config_zempo (id_config_zempo, ativa_log_auditoria, "
             "versao_controle_estoque, gerar_estoque_abate) VALUES (1, 1, 1, 'P')",
             "INSERT INTO zempo_pec.parametros (codigo_empresa, tipificacao_mortos, "
             "tipificacao_sequestro) VALUES (1, 4, 5)",
             "INSERT INTO zempo_pec.parametros (codigo_empresa, tipificacao_mortos, "
             "tipificacao_sequestro) VALUES (2, 4, 5)",
             "INSERT INTO zempo_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES "
             "(1, '10001', 'CARCACA MACHO')",
             "INSERT INTO zempo_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES "
             "(2, '10002', 'CARCACA FEMEA')",
             "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, sexo, "
             "sequencial_produto) VALUES (1, 'BOI', 'M', 1)",
             "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, sexo, "
             "sequencial_produto) VALUES (2, 'VACA', 'F', 2)",
             "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES (3, "
             "'NOVILHA', 'F')",
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) VALUES "
             "(10, 1, 'ATE 240', 1, 1, 0, 240)",
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) VALUES "
             "(11, 1, '240 A 270', 1, 1, 240.01, 270)",
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) VALUES "
             "(12, 1, 'ACIMA 270', 1, 1, 270.01, 9999)",
             "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
             "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) VALUES "
             "(20, 1, 'UNICA', 2, 1, 0, 9999)",
             "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES "
             "(1, 'NORMAL')",
             "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla) "
             "VALUES (1, 'NORMAL', 'N')",
             "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla) "
             "VALUES (4, 'MORTO TRANSPORTE', 'MT')",
             "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla) "
             "VALUES (5, 'MORTO SEQUESTRO', 'MS')",
             "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (101, "
             "101, 'JOSE CARLOS MENEZES')",
         })
        executa(sql);
    // Takes the day from the database's clock, not the test process's, and TRUNC drops the time,
    // so adding 1 or -1 moves by whole days. It is read once, so all rows agree even if midnight
    // passes during the set-up.
    hoje = numero("SELECT TRUNC(SYSDATE) FROM DUAL");
    // Each entry is order, company and days from today; the other ids derive from the order. Order
    // 3 gets receiving 3, item 31 and lot 30, dated hoje - 1.
    const struct { int ordem, empresa, dias; } ordens[] = {{1, 1, 0}, {2, 2, 0}, {3, 1, -1}};
    for (const auto& o : ordens) {
        // One set serves all five inserts, although most of them name only some of its values;
        // executa leaves out the rest.
        const db::Binds b{
            {"o", Value(o.ordem)}, {"e", Value(o.empresa)}, {"d", Value::date(hoje + o.dias)}};
        executa(
            "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, "
            "situacao, data_abate, id_entidade_proprietario) VALUES (:o, :e, 'AP', :d, 101)",
            b);
        // The receiving reuses the order's id, so :o fills both columns.
        executa(
            "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
            "id_entidade_proprietario, quantidade) VALUES (:o, :o, 101, 10)",
            b);
        // The item carries all 10 heads of its receiving as species 1, under id 11, 21 or 31.
        executa(
            "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
            "id_recebimento_gado, id_especie_gado, quantidade) VALUES (:o * 10 + 1, :o, 1, 10)",
            b);
        // The order also serves as the lot number, and each lot is the first in its order: order 2
        // gives lot 20, number 2, sequence 1.
        executa(
            "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, "
            "sequencia, data) VALUES (:o * 10, :o, :o, 1, :d)",
            b);
        // Repeats the item id expression from above; the two must change together. The 10 heads
        // with none dead match the received quantity.
        executa(
            "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
            "quantidade, quantidade_morto) VALUES (:o * 10, :o * 10 + 1, 10, 0)",
            b);
    }
    // A second lot of order 1, hence sequence 2, with number 4 because the loop used 1 to 3. It
    // has no pens row, which gives tests a lot without heads.
    executa(
        "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, "
        "sequencia, data) VALUES (40, 1, 4, 2, :d)",
        {{"d", Value::date(hoje)}});
}

// A value whose name the statement lacks is skipped without an error, so a misspelt bind name goes
// unnoticed at this point. The helper issues no commit of its own.
void Mundo::executa(const std::string& sql, const db::Binds& binds) {
    // Only the values the statement names are bound, so one set serves several statements.
    auto st = session->prepare(sql);
    for (const auto& [nome, valor] : binds)
        if (st->paramIndex(nome) >= 0) st->bind(nome, valor);
    st->execute();
}

// A null result becomes 0, so a caller can't tell the two apart. The binds go to selectValue
// unfiltered, unlike in executa.
double Mundo::numero(const std::string& sql, const db::Binds& binds) {
    const Value v = session->selectValue(sql, binds);
    return v.isNull() ? 0 : v.asFloat();
}

// The numbers of the two halves derive from the id: weighing 3 gets carcasses 5 and 6. Distinct
// ids therefore never share a half number. Quality is fixed at 1.
void Mundo::insere(const Carcaca& c) {
    // Zero stands for "none" in the class, destination and address fields and is stored as null.
    // The weights don't pass through here, so a weight of 0 stays 0.
    auto nulo = [](double v) { return v == 0 ? Value() : Value(v); };
    executa(
        "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, "
        "id_especie_gado, carcaca1, peso1, carcaca2, peso2, id_classificacao_pesagem, "
        "id_qualidade_carcaca, id_tipificacao_gado, id_endereco_almoxarifado, "
        "id_endereco_almoxarifado_b, origem) VALUES (:id, :lote, :especie, :id * 2 - 1, :p1, "
        ":id * 2, :p2, :classe, 1, :tip, :end_a, :end_b, :origem)",
        {{"id", Value(c.id)},
         {"lote", Value(c.lote)},
         {"especie", Value(c.especie)},
         {"p1", Value(c.peso1)},
         {"p2", Value(c.peso2)},
         {"classe", nulo(c.classificacao)},
         {"tip", nulo(c.tipificacao)},
         {"end_a", nulo(c.endereco)},
         {"end_b", nulo(c.enderecoB)},
         {"origem", Value(c.origem)}});
}

// Takes the order from the lot's own row, so lots 10 and 40 both settle order 1. The lot has to
// exist: otherwise the SELECT yields no row and no settlement is inserted.
void Mundo::acerto(double a, double lote, int encerrado, int cancelado) {
    executa(
        "INSERT INTO zempo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) "
        "SELECT :a, id_ordem_compra_gado, :e, :c FROM zempo_pec.lote_abate WHERE id_lote_abate = "
        ":l",
        {{"a", Value(a)}, {"l", Value(lote)}, {"e", Value(encerrado)}, {"c", Value(cancelado)}});
    // Links the lot to the settlement just inserted, so it comes second.
    executa("INSERT INTO zempo_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (:a, :l)",
            {{"a", Value(a)}, {"l", Value(lote)}});
}

}  // namespace zempo::pesagem_test
