/*
 * Adds the import data to the database that the base class Mundo has already filled, then drives
 * ImportacaoPesagem over it with text given by a test. A test first adjusts the layout with le,
 * formato or layout, then calls prepara to look at the staged carcasses or importa to write them.
 * Both build a new engine through motor, which loads the layout at that moment, so a layout change
 * has to come before the call. estado then reads from the tables what an import left behind.
 */
#include "tests/weighing/rules/support/importacao.h"

#include "platform/db/value.h"

namespace zempo::importacao_test {

using db::Value;

// Each row gives name, CSV position, and first and last character position. The character ranges
// count from 1, include both ends and leave no gap: kCampoPeso1 takes 10 to 16, seven characters,
// so kCampoPeso2 starts at 17. Widening one field means shifting all those after it.
const CampoLayout kCampos[11] = {
    {kCampoSequencia, 1, 1, 4},
    {kCampoGenero, 2, 5, 5},
    {kCampoDestino, 3, 6, 6},
    {kCampoTipificacao, 4, 7, 7},
    {kCampoQualidade, 5, 8, 8},
    {kCampoIdade, 6, 9, 9},
    {kCampoPeso1, 7, 10, 16},
    {kCampoPeso2, 8, 17, 23},
    {kCampoDataAbate, 9, 24, 33},
    {kCampoLoteAbate, 10, 34, 36},
    {kCampoAnimalSelecionado, 11, 37, 37},
};

// Mundo's constructor has run by now, so the session is open and species 1 to 3, quality 1 and
// destination 1 exist for these rows to refer to. Species 4 is new here and goes in before its
// class 15 and its code 'T'.
Importacao::Importacao() {
    // The two supplier rows share nothing but the number 11222333000181, so a change to one has to
    // be made in the other. The *_integra rows name no columns and therefore depend on the column
    // order of their tables.
    for (
        const char* sql : {
            "INSERT INTO zempo_mat.fornecedor (codigo_fornecedor, razao_social, cgc) VALUES (500, "
            "'BALANCAS DO BRASIL LTDA', '11222333000181')",
            "INSERT INTO zempo_ven.fornecedor_integracao (id_fornecedor_integracao, cnpj) VALUES "
            "(1, '11222333000181')",
            "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES (4, "
            "'TOURO', 'M')",
            "INSERT INTO zempo_pec.tipificacao_carcaca (id_tipificacao_carcaca, descricao) VALUES "
            "(1, 'CONVENCIONAL')",
            "INSERT INTO zempo_pec.idade (id_idade, codigo_idade, descricao, meses_fim) VALUES (1, "
            "'A', 'ATE 12 MESES', 12)",
            "INSERT INTO zempo_pec.idade (id_idade, codigo_idade, descricao, meses_fim) VALUES (2, "
            "'B', 'ATE 24 MESES', 24)",
            "INSERT INTO zempo_pec.idade (id_idade, codigo_idade, descricao, meses_fim) VALUES (3, "
            "'C', 'ATE 36 MESES', 36)",
            "INSERT INTO zempo_pec.idade (id_idade, codigo_idade, descricao, meses_fim) VALUES (4, "
            "'D', 'ACIMA 36 MESES', 99)",
            "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
            "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) VALUES "
            "(13, 2, 'VACA', 1, 1, 0, 9999)",
            "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
            "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) VALUES "
            "(14, 3, 'NOVILHA', 1, 1, 0, 9999)",
            "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
            "id_especie_gado, descricao, codigo_empresa, ativo, peso_inicial, peso_final) VALUES "
            "(15, 4, 'TOURO', 1, 1, 0, 9999)",
            "INSERT INTO zempo_pec.especie_gado_integra VALUES (1, 'B', 1)",
            "INSERT INTO zempo_pec.especie_gado_integra VALUES (1, 'V', 2)",
            "INSERT INTO zempo_pec.especie_gado_integra VALUES (1, 'N', 3)",
            "INSERT INTO zempo_pec.especie_gado_integra VALUES (1, 'T', 4)",
            "INSERT INTO zempo_pec.tipificacao_gado_integra VALUES (1, 'N', 1)",
            "INSERT INTO zempo_pec.tipificacao_carcaca_integra VALUES (1, '1', 1)",
            "INSERT INTO zempo_pec.qualidade_carcaca_integra VALUES (1, '1', 1)",
            "INSERT INTO zempo_pec.idade_integra VALUES (1, 'A', 1)",
            "INSERT INTO zempo_pec.idade_integra VALUES (1, 'B', 2)",
            "INSERT INTO zempo_pec.idade_integra VALUES (1, 'C', 3)",
            "INSERT INTO zempo_pec.idade_integra VALUES (1, 'D', 4)",
            "INSERT INTO zempo_pec.importacao_carcaca (id_importacao_carcaca, codigo_empresa, "
            "formato_arquivo, codigo_fornecedor, id_especie_padrao, id_tipificacao_gado_padrao, "
            "id_tipificacao_carcaca_padrao, id_qualidade_padrao, id_idade_padrao, "
            "validar_quantidade_cabecas) VALUES (1, 1, 'C', 500, 1, 1, 1, 1, 2, '0')",
        })
        executa(sql);
    // The ids follow the array order: i = 6 writes id 7 with kCampoPeso1, CSV position 7 and
    // characters 10 to 16. The bound 11 has to stay equal to the size of kCampos.
    for (int i = 0; i < 11; ++i)
        executa(
            "INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, "
            "id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, "
            "posicao_final) VALUES (:id, 1, 0, :nome, :csv, :ini, :fim)",
            {{"id", Value(i + 1)},
             {"nome", Value(kCampos[i].nome)},
             {"csv", Value(kCampos[i].csv)},
             {"ini", Value(kCampos[i].inicial)},
             {"fim", Value(kCampos[i].final)}});
}

// Clears every flag first, so calls don't add up: the last list wins, and an empty one leaves no
// field read. A name that matches no row updates nothing, and no check here reports it.
void Importacao::le(const std::vector<std::string>& nomes) {
    executa("UPDATE zempo_pec.importacao_carcaca_campos SET importar = 0");
    for (const std::string& n : nomes)
        executa("UPDATE zempo_pec.importacao_carcaca_campos SET importar = 1 WHERE nome_campo = :n",
                {{"n", Value(n)}});
}

// Has no WHERE because the constructor creates a single layout row.
void Importacao::formato(const char* f) {
    executa("UPDATE zempo_pec.importacao_carcaca SET formato_arquivo = :f", {{"f", Value(f)}});
}

// A bind can stand for a value but not for a column name, so only the value is bound. An empty
// Value sets the column to null.
void Importacao::layout(const std::string& coluna, const db::Value& valor) {
    // The column is the test's own constant.
    executa("UPDATE zempo_pec.importacao_carcaca SET " + coluna + " = :v", {{"v", valor}});
}

// These values have to match the row Mundo inserts for order 1: lot id 1 * 10 = 10, number 1,
// company 1.
LoteImportacao loteDez(double hoje) {
    LoteImportacao l;
    l.idLote = 10;
    l.numeroLote = 1;
    l.dataAbate = hoje;
    l.empresa = 1;
    l.tara = 0;
    l.nomeTerminal = "ESTACAO01";
    return l;
}

// Uses the day Mundo read from the database, so the slaughter date equals the one stored in lot
// 10.
LoteImportacao Importacao::lote10() const {
    return loteDez(hoje);
}

// The layout is looked up by the lot's company, and only company 1 has one here.
ImportacaoPesagem Importacao::motor(const LoteImportacao& l) {
    return ImportacaoPesagem(s(), LeLayoutImportacao(s(), l.empresa), l);
}

// Stops before grava, so the result shows what was staged, and it is returned by value because the
// engine ends with this call.
std::vector<CarcacaImportada> Importacao::prepara(const std::string& texto) {
    ImportacaoPesagem m = motor(lote10());
    m.preparaLinhas(DecodificaLinhas(texto));
    return m.carcacas();
}

// If staging throws, grava is not reached. Nothing staged by an earlier prepara is carried over,
// as the engine is new.
void Importacao::importa(const std::string& texto) {
    ImportacaoPesagem m = motor(lote10());
    m.preparaLinhas(DecodificaLinhas(texto));
    m.grava();
}

// The values are listed in the member order of Estado, which the braces rely on. Taking one Estado
// before an import and one after lets a test compare them with ==.
Importacao::Estado Importacao::estado(double lote) {
    const db::Binds b{{"l", Value(lote)}};
    return {numero("SELECT COUNT(*) FROM zempo_pec.carcaca_pesagem WHERE id_lote_abate = :l", b),
            numero("SELECT COUNT(*) FROM zempo_pec.registro_abate WHERE id_lote_abate = :l", b),
            numero("SELECT NVL(pesagens_importadas, 0) FROM zempo_pec.lote_abate WHERE "
                   "id_lote_abate = :l",
                   b)};
}

// nome is relative to the rules/files folder; whether the file exists is not checked here.
std::string Importacao::arquivo(const std::string& nome) const {
    return std::string(ZEMPO_SOURCE_DIR) + "/tests/weighing/rules/files/" + nome;
}

}  // namespace zempo::importacao_test
