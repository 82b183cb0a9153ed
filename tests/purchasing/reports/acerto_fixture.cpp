/*
 * Builds the order, lots and priced lines that the settlement tests start from, and gives those
 * tests the steps to change them. The constructor writes the data to the test database and puts
 * both lots under key 1 of the scratch table. A test may then settle the order with `liquida` and
 * change parameters, and asks `dialogo` for a form that reads the result. The steps meet only in
 * the database, so changes have to be written before a statement is opened.
 */
#include "tests/purchasing/reports/acerto_fixture.h"

#include "data/ZEMPO.h"

namespace zempo::relatorios_test {

using db::Value;

AcertoTest::AcertoTest() {
    insere({1});
    insereLote(11, 1, 1);
    insereLote(12, 1, 2);
    // Net kilos are priced by the arroba of 15 kg: 2940 / 15 = 196 arrobas at 315 give 61740.00,
    // and 490 / 15 at 300 give 9800.00.
    linha({1, 11, kClassePesada, kNormal, kTipNormal, 10, 3000, 2940, 315});
    linha({2, 11, kClasseLeve, kFraco, kTipNormal, 2, 500, 490, 300});
    linha({3, 12, kClassePesada, kNormal, kTipNormal, 8, 2400, 2352, 315});
    linha({4, 12, kClassePesada, kNormal, kTipGraxaria, 1, 200, 196, 0});
    // The bonus row is tied to lot 11 alone, so lot 12 earns none even with both bonus flags on.
    // The reference price of 3000 makes Fundepec 6.00 and Fundeinfra 3.00 a head.
    for (const char* s : {
             "INSERT INTO zempo.config_zempo (id_config_zempo, codigo_pais_empresa) VALUES (1, 55)",
             "UPDATE zempo_pec.propriedade_rural SET habilitado_ue = 1 WHERE "
             "id_propriedade_rural = 301",
             "INSERT INTO zempo_pec.pauta_compra_gado (id_pauta_compra_gado, uf, "
             "id_especie_gado, valor) VALUES (1, 'SP', 1, 3000)",
             "UPDATE zempo_pec.parametros SET layout_acerto = 'A', aliquota_fundepec = 0.2, "
             "aliquota_fundeinfra = 0.1, descricao_funrural = 'Funrural', "
             "descricao_campo_fundepec = 'Fundepec', descricao_campo_fundeinfra = 'Fundeinfra'",
             "INSERT INTO zempo_pec.bonus_pecuarista (id_bonus_pecuarista, id_entidade, "
             "bonus_fidelidade, bonus_ue, bonus_peso, bonus_acabamento, bonus_idade) VALUES (1, "
             "101, 1.5, 1, 0.5, 0.5, 0)",
             "INSERT INTO zempo_pec.bonus_pecuarista_lote (id_bonus_pecuarista, id_lote_abate) "
             "VALUES (1, 11)",
         })
        executa(s);
    LimpaClausulaIn(1);
    InsereClausulaIn(1, Value(11));
    InsereClausulaIn(1, Value(12));
}

// Writes fixed ids (settlement 1, invoice 501), so a test that settles more than once deletes the
// earlier rows first, as LayoutAFigures does. The settlement reaches the taxes and the item
// through the invoice number, and its lots through acerto_lote.
void AcertoTest::liquida(double fundesaCabeca) {
    executa(
        "INSERT INTO zempo_pec.acerto (id_acerto, id_ordem_compra_gado, data, encerrado, "
        "cancelado, situacao_acerto, sequencial_nota_entrada, valor_funrural, valor_despesas, "
        "valor_adiantamento, valor_fundesa_cabeca, valor_gta) VALUES (1, 1, TRUNC(SYSDATE), 1, 0, "
        "'C', 501, 1800.01, 300, 3000, :f, 80)",
        {{"f", fundesaCabeca}});
    for (const char* s : {
             "INSERT INTO zempo_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (1, 11)",
             "INSERT INTO zempo_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (1, 12)",
             "INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, "
             "nota_entrada, situacao, id_ordem_compra_gado, desconto_tfsa) VALUES (501, 1, 501, "
             "'N', 1, 20)",
             "INSERT INTO zempo_mat.tributacao_entrada (sequencial_tributacao_entrada, "
             "sequencial_nota_entrada, codigo_tipo_tributacao, codigo_tipo_imposto, "
             "imposto_creditado) VALUES (1, 501, 1, 5, 150)",
             "INSERT INTO zempo_mat.tributacao_entrada (sequencial_tributacao_entrada, "
             "sequencial_nota_entrada, codigo_tipo_tributacao, codigo_tipo_imposto, "
             "imposto_creditado) VALUES (2, 501, 1, 11, 100)",
             "INSERT INTO zempo_mat.item_nota_entrada (sequencial_item_nota_entrada, "
             "sequencial_nota_entrada, quantidade, valor_fundepec, valor_fundeinfra) VALUES (1, "
             "501, 20, 100, 40)",
             "INSERT INTO zempo_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, "
             "data, valor) VALUES (1, 1, TO_DATE('10/05/2024', 'DD/MM/YYYY'), 100)",
             "INSERT INTO zempo_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, "
             "data, valor) VALUES (2, 1, TO_DATE('09/06/2024', 'DD/MM/YYYY'), 100)",
         })
        executa(s);
}

ui::FormPtr<TF_OrdemCompraDetalheRelAdiantamento> AcertoTest::dialogo() {
    auto d = ui::make<TF_OrdemCompraDetalheRelAdiantamento>();
    d->vORDEM_COMPRA = 1;
    d->vFILTRA_LOTE_ABATE = 1;
    // Used when no settlement gives the Funrural: 120932 x 1.5 % = 1813.98.
    d->vALIQUOTA_FUNRURAL = 1.5;
    return d;
}

// A column name cannot be bound as a parameter, so it is joined into the text and only the value
// is bound. There is no WHERE: the whole table takes the value.
void AcertoTest::parametro(const std::string& coluna, const Value& v) {
    executa("UPDATE zempo_pec.parametros SET " + coluna + " = :v", {{"v", v}});
}

void AcertoTest::parametroCompra(const std::string& coluna, const Value& v) {
    executa("UPDATE zempo_pec.parametro_ordem_compra_gado SET " + coluna + " = :v", {{"v", v}});
}

}  // namespace zempo::relatorios_test
