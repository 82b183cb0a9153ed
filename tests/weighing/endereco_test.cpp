// The storage-address rules of the carcass weighing: the address search of a slaughter day and
// the checks of one address for one more half carcass, in their order and with their messages.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/db/statement.h"
#include "tests/weighing/support/fixture.h"
#include "weighing/EnderecoCarcaca.h"

namespace zempo::pesagem_test {
namespace {

using db::Value;

// The defaults describe an active chamber with ample room, so a test spells out just what matters
// to it. As {1, "C", 1, 3, 2}, chamber 1 is active, takes 3 carcasses a day and comes second in
// storage order.
struct Camara {
    int id;
    const char* tipo;
    int ativo = 1;
    int capacidade = 100;
    int sequencia = 1;
};

// The defaults give a usable collective address in warehouse 1. Initialisation is positional, so
// reaching a late field means repeating the ones before it: the "B" of a blocked address follows
// ten other values.
struct Endereco {
    int id;
    const char* descricao;
    int camara;  // 0: none
    const char* tipo = "C";
    int posicoes = 10;
    const char* modo = nullptr;  // null reads as pieces
    Value misturar = Value();    // null reads as allowed
    int alocado = 0;
    int ativo = 1;
    const char* situacao = "L";
    int almoxarifado = 1;
};

// The helpers insert rows directly, with no rule applied, so a test can build states that the
// rules refuse. pesquisa and valida then run the code under test on them.
class EnderecoTest : public ::testing::Test, public Mundo {
protected:
    // The two warehouses belong to companies 1 and 2, which lets the search prove that it
    // separates companies. The two reasons let a blocked address show which of its blocks is
    // quoted.
    EnderecoTest() {
        executa(
            "INSERT INTO zempo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) "
            "VALUES (1, 1, 'CAMARAS BARRETOS')");
        executa(
            "INSERT INTO zempo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) "
            "VALUES (2, 2, 'CAMARAS ARAGUAINA')");
        executa(
            "INSERT INTO zempo_mat.motivo_bloqueio_endereco (id_motivo_bloqueio_endereco, "
            "descricao) VALUES (1, 'MANUTENCAO')");
        executa(
            "INSERT INTO zempo_mat.motivo_bloqueio_endereco (id_motivo_bloqueio_endereco, "
            "descricao) VALUES (2, 'LIMPEZA')");
    }
    void camara(const Camara& c) {
        executa(
            "INSERT INTO zempo_mat.camara (id_camara, descricao, tipo_camara, ativo, capacidade, "
            "sequencia_armazenagem) VALUES (:id, 'CAMARA ' || :id, :tipo, :ativo, :cap, :seq)",
            {{"id", Value(c.id)},
             {"tipo", Value(c.tipo)},
             {"ativo", Value(c.ativo)},
             {"cap", Value(c.capacidade)},
             {"seq", Value(c.sequencia)}});
    }
    // A camara of 0 and a null modo are stored as NULL, which the rules treat differently from a
    // value: no chamber passes the chamber check, and no mode reads as pieces.
    void endereco(const Endereco& e) {
        executa(
            "INSERT INTO zempo_mat.endereco_almoxarifado (id_endereco_almoxarifado, descricao, "
            "id_camara, codigo_almoxarifado, alocado, tipo_endereco, numero_posicoes, "
            "modo_armazenagem, permite_misturar_produtos, ativo, situacao) VALUES (:id, :d, "
            ":cam, :alm, :alocado, :tipo, :pos, :modo, :mist, :ativo, :sit)",
            {{"id", Value(e.id)},
             {"d", Value(e.descricao)},
             {"cam", e.camara ? Value(e.camara) : Value()},
             {"alm", Value(e.almoxarifado)},
             {"alocado", Value(e.alocado)},
             {"tipo", Value(e.tipo)},
             {"pos", Value(e.posicoes)},
             {"modo", e.modo ? Value(e.modo) : Value()},
             {"mist", e.misturar},
             {"ativo", Value(e.ativo)},
             {"sit", Value(e.situacao)}});
    }
    // liberada is 1 for released and 0 for closed on that date. Several rows per chamber form the
    // history from which the search picks the latest date other than the day asked for.
    void abertura(int camara, double dia, int liberada) {
        executa(
            "INSERT INTO zempo_pec.historico_abertura_camara (id_camara, data_abate, liberada) "
            "VALUES (:c, :d, :l)",
            {{"c", Value(camara)}, {"d", Value::date(dia)}, {"l", Value(liberada)}});
    }
    // A motivo of 0 is stored as NULL, as used for the "D" rows that release an address. The table
    // is only a history: whether an address is blocked now is set by the situacao given to
    // endereco.
    void bloqueio(int endereco, int motivo, const char* tipo, double quando) {
        executa(
            "INSERT INTO zempo_mat.historico_bloqueio_endereco (id_endereco_almoxarifado, "
            "id_motivo_bloqueio_endereco, tipo, data, usuario) VALUES (:e, :m, :t, :d, 'X')",
            {{"e", Value(endereco)},
             {"m", motivo ? Value(motivo) : Value()},
             {"t", Value(tipo)},
             {"d", Value::date(quando)}});
    }
    // Returns the first column, the address id, in the order the query delivers it, so comparing
    // with a vector checks the storage order as well as the selection.
    std::vector<double> pesquisa(double empresa, double dia) {
        auto st = s().prepare(SqlPesquisaEnderecoDia());
        for (const auto& [n, v] : ParametrosPesquisaEnderecoDia(empresa, dia)) st->bind(n, v);
        std::vector<double> ids;
        for (st->execute(); st->hasRow(); st->next()) ids.push_back(st->value(0).asFloat());
        return ids;
    }
    // The message of the first rule that refuses; empty when the address takes the piece.
    std::string valida(double endereco, double especie) {
        // Turns the exception into text, so one table can hold accepted and refused cases. Other
        // exception types are not caught and fail the test.
        try {
            ValidaEnderecoCarcaca(s(), endereco, especie);
            return {};
        } catch (const std::runtime_error& e) {
            return e.what();
        }
    }
};

TEST_F(EnderecoTest, SearchOfADayOffersOpenChambersWithRoomInStorageOrder) {
    // Chamber 1 has sequence 2 and chamber 2 has sequence 1, so address 12 must come before 11;
    // sorting by id would give the reverse.
    camara({1, "C", 1, 3, 2});
    camara({2, "S", 1, 10, 1});
    camara({3, "T", 1, 10, 3});  // another kind of chamber
    camara({4, "C", 0, 10, 4});  // inactive
    camara({5, "C", 1, 10, 5});  // history only on the slaughter day itself
    camara({6, "C", 1, 10, 6});  // not released on its latest other day
    camara({7, "C", 1, 10, 7});  // released on its latest other day
    camara({8, "C", 1, 10, 8});  // released once, not on the latest other day
    endereco({11, "C1-01", 1});
    endereco({12, "C2-01", 2});
    endereco({13, "C3-01", 3});
    endereco({14, "C4-01", 4});
    endereco({15, "C1-INATIVO", 1, "C", 10, nullptr, Value(), 0, 0});
    endereco({16, "C1-ARAGUAINA", 1, "C", 10, nullptr, Value(), 0, 1, "L", 2});
    endereco({17, "C5-01", 5});
    endereco({18, "C6-01", 6});
    endereco({19, "C7-01", 7});
    endereco({20, "C8-01", 8});
    // Rows of the day itself are ignored, so this closed row leaves chamber 5 without usable
    // history, and a chamber without history is offered.
    abertura(5, hoje, 0);
    abertura(6, hoje - 3, 1);
    abertura(6, hoje - 1, 0);
    abertura(7, hoje - 2, 0);
    abertura(7, hoje + 1, 1);  // the latest other date may be later
    abertura(8, hoje - 5, 1);
    abertura(8, hoje - 2, 0);
    // Sequences 1, 2, 5 and 7 remain. Chambers 3 and 4 drop out by kind and by being inactive, 6
    // and 8 because their latest other day is closed, address 15 as inactive and 16 as another
    // company's.
    EXPECT_EQ(pesquisa(1, hoje), (std::vector<double>{12, 11, 17, 19}));
    EXPECT_EQ(pesquisa(2, hoje), (std::vector<double>{16}));

    // Chamber 1 holds 3 carcasses a day: three registered today fill it; yesterday's do not.
    for (double id : {1, 2, 3}) insere({id, 10, 120, 125, "M", 1, 1, 11, 11});
    insere({4, 30, 120, 125, "M", 1, 1, 11, 11});
    // Address 11 disappears because its chamber has reached 3 of 3 for today. The carcass of lot
    // 30 counts for yesterday, where it takes 1 of 3 and leaves 11 on offer in the next search.
    EXPECT_EQ(pesquisa(1, hoje), (std::vector<double>{12, 17, 19}));
    // Seen from yesterday, today's closed row of chamber 5 is the latest other date, and
    // chamber 6's release three days ago is.
    EXPECT_EQ(pesquisa(1, hoje - 1), (std::vector<double>{12, 11, 18, 19}));

    // One address validated against the search, by its description.
    EXPECT_EQ(DescricaoEnderecoPesquisa(s(), SqlPesquisaEnderecoDia(),
                                        ParametrosPesquisaEnderecoDia(1, hoje), 12)
                  .value_or("-"),
              "C2-01");
    // Address 11 exists and is active, but the search no longer returns it since its chamber is
    // full, so there is no description.
    EXPECT_FALSE(DescricaoEnderecoPesquisa(s(), SqlPesquisaEnderecoDia(),
                                           ParametrosPesquisaEnderecoDia(1, hoje), 11));
    // The import layout's search has no room or opening conditions.
    EXPECT_EQ(DescricaoEnderecoPesquisa(s(), SqlPesquisaEnderecoPadrao(),
                                        {{"CODIGO_EMPRESA", Value(1)}}, 18)
                  .value_or("-"),
              "C6-01");
}

// One set of addresses serves all cases, each address breaking one rule, or two where the order of
// the checks is tested. valida only checks and stores nothing, so the cases do not affect each
// other.
TEST_F(EnderecoTest, RulesOfOneMorePieceInTheirOrder) {
    camara({1, "C"});
    camara({2, "T"});
    endereco({1, "LIVRE", 1});
    endereco({2, "UNICO-CHEIO", 1, "U", 1});
    endereco({3, "COLETIVO-CHEIO", 1, "C", 10});
    endereco({4, "COLETIVO-BAIXADOS", 1, "C", 2});
    endereco({5, "TUNEL", 2});
    endereco({6, "BLOQUEADO", 1, "C", 10, nullptr, Value(), 0, 1, "B"});
    endereco({7, "DESBLOQUEADO", 1});
    endereco({8, "INATIVO", 1, "C", 10, nullptr, Value(), 0, 0});
    endereco({9, "PALETES", 1, "C", 10, "P"});
    endereco({10, "UNICO-ALOCADO", 1, "U", 1, nullptr, Value(), 1});
    endereco({11, "SO-VACA", 1, "C", 10, nullptr, Value(0)});
    endereco({12, "SO-VACA-BAIXADA", 1, "C", 10, nullptr, Value(0)});
    endereco({13, "SEM-CAMARA", 0});
    // Breaks two rules at once, kind of chamber and block, so that the message shows which is
    // checked first.
    endereco({14, "TUNEL-BLOQUEADO", 2, "C", 10, nullptr, Value(), 0, 1, "B"});

    // 2: one carcass with both halves there; 3: ten carcasses; 4: two, one out of stock.
    insere({1, 10, 120, 125, "M", 1, 1, 11, 2, 2});
    // Both halves of each carcass lie at address 3, yet the expected message speaks of 10 pieces
    // and not 20: a carcass with both halves in one address counts once.
    for (double id = 10; id < 20; ++id) insere({id, 10, 120, 125, "M", 1, 1, 11, 3, 3});
    insere({20, 10, 120, 125, "M", 1, 1, 11, 4});
    // The first half has no address and the second is at 4, so an address must be looked up in
    // both halves. Once this carcass is out of stock, 1 of the 2 positions is taken and another
    // piece fits.
    insere({21, 10, 120, 125, "M", 1, 1, 11, 0, 4});
    executa(
        "UPDATE zempo_pec.carcaca_pesagem SET data_baixa = SYSDATE WHERE id_carcaca_pesagem = 21");
    // 6 blocked twice (the newest reason counts); 7 blocked once and released since.
    bloqueio(6, 2, "B", hoje - 5);
    // Newer than the block for reason 2, so the message must quote MANUTENCAO and not LIMPEZA.
    bloqueio(6, 1, "B", hoje - 1);
    bloqueio(7, 1, "B", hoje - 4);
    bloqueio(7, 0, "D", hoje - 3);
    bloqueio(14, 1, "B", hoje - 1);
    // 11 holds two VACA carcasses (one out of stock); 12 one out of stock.
    insere({30, 20, 120, 125, "M", 2, 1, 20, 11});
    insere({31, 20, 120, 125, "M", 2, 1, 20, 0, 11});
    executa(
        "UPDATE zempo_pec.carcaca_pesagem SET data_baixa = SYSDATE WHERE id_carcaca_pesagem = 31");
    // Address 12 forbids mixing like 11, but its only carcass goes out of stock. It therefore
    // accepts species 1, while 11 refuses it because carcass 30 is still there.
    insere({32, 20, 120, 125, "M", 2, 1, 20, 12});
    executa(
        "UPDATE zempo_pec.carcaca_pesagem SET data_baixa = SYSDATE WHERE id_carcaca_pesagem = 32");

    const std::string camaraErrada =
        "O Endereçamento só pode ser Tipo de Câmara \"Carcaça\" ou \"Carcaça Sequestro\"! Por "
        "favor, verifique!";
    // An empty mensagem means accepted. At address 11 the refusal quotes 2 pieces, which includes
    // carcass 31 although it is out of stock. Species 3 has no product and is refused at address 1
    // too, where mixing is allowed.
    const struct {
        const char* caso;
        double endereco, especie;
        std::string mensagem;
    } casos[] = {
        {"a free collective address", 1, 1, ""},
        {"single address holding both halves of one carcass", 2, 1,
         "Operação não permitida! O Endereço (UNICO-CHEIO) é do tipo Único e já existe uma "
         "Carcaça endereçada!"},
        {"full collective address", 3, 1,
         "Operação não permitida! O Endereço (COLETIVO-CHEIO) é do tipo Coletivo com Capacidade "
         "para 10 Peças, e já existem 10 Peças endereçadas!"},
        {"pieces out of stock are not counted", 4, 1, ""},
        {"chamber of another kind", 5, 1, camaraErrada},
        {"chamber kind checked before the block", 14, 1, camaraErrada},
        {"blocked address, newest reason", 6, 1,
         "Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: \"MANUTENCAO\" "
         "!"},
        {"blocked and released later", 7, 1, ""},
        {"inactive address", 8, 1,
         "Operação não permitida! Endereço não encontrado ou não disponível!"},
        {"address that does not exist", 99, 1,
         "Operação não permitida! Endereço não encontrado ou não disponível!"},
        {"pallet address", 9, 1,
         "Não é permitido endereçar Peças em Endereços configurados para Armazenar Pallets! Por "
         "favor, verifique!"},
        {"allocated single address", 10, 1,
         "Operação não permitida! Endereço informado já alocado!"},
        {"species without product where mixing is allowed", 1, 3,
         "Produto não parametrizado na Espécie de Gado 3 - NOVILHA! Por favor, verifique!"},
        {"species without product before the mixing rule", 11, 3,
         "Produto não parametrizado na Espécie de Gado 3 - NOVILHA! Por favor, verifique!"},
        {"another product in stock where mixing is not allowed", 11, 1,
         "Já existem 2 Peças do Produto 10002 - CARCACA FEMEA  endereçadas neste endereço, e não "
         "é permitido misturar Produtos! Por favor, verifique!"},
        {"the same product where mixing is not allowed", 11, 2, ""},
        {"another product only out of stock", 12, 1, ""},
        {"address without chamber", 13, 1, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Compares the whole text, so a refusal by the wrong rule fails as clearly as a missing
        // one.
        EXPECT_EQ(valida(c.endereco, c.especie), c.mensagem);
    }
}

// Run alone, the check refuses only an address whose chamber is of the wrong kind. No chamber
// passes, and so does the unknown address 99; it is the full validation that reports 99 as not
// found.
TEST_F(EnderecoTest, ChamberCheckAlone) {
    camara({1, "S"});
    camara({2, "X"});
    endereco({1, "SEQ", 1});
    endereco({2, "OUTRA", 2});
    endereco({3, "SOLTO", 0});
    EXPECT_NO_THROW(ValidaCamaraEnderecoCarcaca(s(), 1));
    EXPECT_THROW(ValidaCamaraEnderecoCarcaca(s(), 2), std::runtime_error);
    EXPECT_NO_THROW(ValidaCamaraEnderecoCarcaca(s(), 3));
    EXPECT_NO_THROW(ValidaCamaraEnderecoCarcaca(s(), 99));
}

}  // namespace
}  // namespace zempo::pesagem_test
