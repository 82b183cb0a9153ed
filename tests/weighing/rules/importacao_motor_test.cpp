// The import engine on small files and lines: the file's shape, the fields and their
// translation, the pairing of halves, the reclassification of age and species, the head
// checks, the numbering and the one-transaction write. Every refusal leaves the database as
// it was.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/datetime.h"
#include "tests/support/locale.h"
#include "tests/weighing/rules/support/importacao.h"

namespace zempo::importacao_test {
namespace {

using db::Value;

// Runs whole imports and single lines through the engine against a test database and checks the
// carcasses, the stored rows and the exact refusal texts. A test first picks the fields to read
// with le, and where needed changes positions, defaults or the file format, because the engine
// works from the layout as it then stands. From there prepara yields the carcasses for inspection,
// importa goes on to the write, and recusa expects an exception and compares the database before
// and after. The written rows come back through lidas. The encoding cases at the end decode bytes
// directly and need neither fixture nor database.
class Motor : public ::testing::Test, public Importacao {
protected:
    // A ";" line: sequence, genus, destination, typification, quality, age, weights, date, lot,
    // selected.
    static std::string linha(const std::string& seq, const std::string& genero,
                             const std::string& peso1, const std::string& peso2 = "0",
                             const std::string& idade = "B", const std::string& selecionado = "",
                             const std::string& data = "", const std::string& lote = "1") {
        // Eleven fields with ten semicolons; destination N, typification 1 and quality 1 are
        // fixed. linha("1", "B", "120") gives "1;B;N;1;1;B;120;0;;1;", where the empty text after
        // the last ";" still counts as the eleventh field.
        return seq + ";" + genero + ";N;1;1;" + idade + ";" + peso1 + ";" + peso2 + ";" + data +
               ";" + lote + ";" + selecionado + "\r\n";
    }
    std::string hojeTexto() const { return db::formatDateCanonical(hoje); }
    // The refusal's message, with the database as it was before.
    std::string recusa(const std::string& texto) {
        // Taken right before the import, so rows a test has inserted itself are part of the state
        // to be kept.
        const Estado antes = estado();
        try {
            importa(texto);
        } catch (const std::exception& e) {
            // A non-fatal check, since gtest's ASSERT macros return void and cannot be used in a
            // function that returns a string.
            EXPECT_EQ(estado(), antes) << "a refusal wrote something";
            return e.what();
        }
        // The failure is recorded here and an empty text returned, so a caller comparing with a
        // message fails a second time and shows which message was expected.
        ADD_FAILURE() << "the import was not refused";
        return {};
    }
    std::vector<CarcacaImportada> lidas() {
        // Limited to lot 10 and to terminal ESTACAO01, which keeps weighings added by insere out
        // of the result. Ordering by the first carcass number makes r[i] the i-th carcass numbered
        // by the import.
        auto st = s().prepare(
            "SELECT carcaca1, carcaca2, peso1, peso2, id_especie_gado, id_classificacao_pesagem, "
            "id_idade, id_endereco_almoxarifado, id_endereco_almoxarifado_b, "
            "id_qualidade_carcaca_b, id_tipificacao_gado_b, origem, modificado, nome_terminal "
            "FROM zempo_pec.carcaca_pesagem WHERE id_lote_abate = 10 AND nome_terminal = "
            "'ESTACAO01' "
            "ORDER BY carcaca1");
        std::vector<CarcacaImportada> r;
        for (st->execute(); st->hasRow(); st->next()) {
            CarcacaImportada c;
            c.carcaca1 = st->value(0).asFloat();
            c.carcaca2 = st->value(1).asFloat();
            c.peso1 = st->value(2).asFloat();
            c.peso2 = st->value(3).asFloat();
            c.especie = st->value(4).asFloat();
            c.classificacao = st->value(5).asFloat();
            c.idade = st->value(6).asFloat();
            // NULL leaves the optional empty, so a test can tell a missing address from address 0.
            // The next check wants both halves' addresses NULL together or filled together.
            if (!st->value(7).isNull()) c.endereco = st->value(7).asFloat();
            EXPECT_EQ(st->value(7).isNull(), st->value(8).isNull());
            EXPECT_EQ(st->value(9).asFloat(), 1);   // quality B = quality A
            EXPECT_EQ(st->value(10).asFloat(), 1);  // destination B = destination A
            EXPECT_EQ(st->value(11).asString(), "M");
            EXPECT_EQ(st->value(12).asFloat(), 0);
            r.push_back(c);
        }
        return r;
    }
};

// Without the second weight, the second half has to come from the second line of a sequence. The
// slaughter date is left out as well, so the files read with this list need not carry the lot's
// date.
const std::vector<std::string> kTodosMenosPeso2 = {
    kCampoSequencia, kCampoGenero, kCampoDestino,   kCampoTipificacao,      kCampoQualidade,
    kCampoIdade,     kCampoPeso1,  kCampoLoteAbate, kCampoAnimalSelecionado};

TEST_F(Motor, ASeparatedFileIsPairedByItsSequenceAndWrittenInOneGo) {
    le(kTodosMenosPeso2);
    ImportacaoPesagem m = motor(lote10());
    m.importaArquivo(arquivo("balanca.csv"));
    const auto r = lidas();
    ASSERT_EQ(r.size(), 3u);
    // Halves from the two lines of a sequence, the class from both; a point serves as the
    // comma does.
    EXPECT_EQ(r[0].peso1, 120.5);
    EXPECT_EQ(r[0].peso2, 118.3);
    EXPECT_EQ(r[0].classificacao, 10);  // 238.8 kg
    EXPECT_EQ(r[1].especie, 2);
    EXPECT_EQ(r[1].peso1, 101.2);
    EXPECT_EQ(r[1].peso2, 99.8);
    // The halves add up to 201 kg, which species 1 would find in class 10. The species takes part
    // in the lookup, so species 2 gets 13.
    EXPECT_EQ(r[1].classificacao, 13);
    EXPECT_EQ(r[2].classificacao, 11);  // 261.4 kg
    EXPECT_EQ(r[2].idade, 1);
    // Each carcass takes two numbers, one a half: 1 and 2, 3 and 4, then 5 and 6 for the third.
    EXPECT_EQ(r[0].carcaca1, 1);
    EXPECT_EQ(r[2].carcaca2, 6);
    EXPECT_FALSE(r[0].endereco.has_value()) << "a missing default address is NULL, not 0";
    EXPECT_EQ(estado(), (Estado{3, 3, 1}));
}

TEST_F(Motor, AFixedWidthFileReadsTheSameAsTheSeparatedOne) {
    le(kTodosMenosPeso2);
    // "B" makes the engine cut lines by character positions, "C" by semicolons. The expected
    // values are those of the separated file, so a change to one of the two data files needs the
    // same change in the other.
    formato("B");
    ImportacaoPesagem m = motor(lote10());
    m.importaArquivo(arquivo("balanca_fixa.txt"));
    const auto r = lidas();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].peso1, 120.5);
    EXPECT_EQ(r[0].peso2, 118.3);
    EXPECT_EQ(r[1].especie, 2);
    EXPECT_EQ(r[2].idade, 1);
}

TEST_F(Motor, PositionsCountCharactersWhateverTheFilesEncoding) {
    executa("INSERT INTO zempo_pec.especie_gado_integra VALUES (1, 'MESTIÇO', 3)");
    formato("B");
    // Positions 5 to 11 are seven characters, exactly the length of MESTIÇO. In UTF-8 the Ç takes
    // two bytes, so counting bytes would cut off the final O and shift the weight, which starts at
    // position 12.
    executa(
        "UPDATE zempo_pec.importacao_carcaca_campos SET importar = 1, posicao_inicial = 5, "
        "posicao_final = 11 WHERE nome_campo = 'Gênero'");
    executa(
        "UPDATE zempo_pec.importacao_carcaca_campos SET importar = 1, posicao_inicial = 12, "
        "posicao_final = 18 WHERE nome_campo = 'Peso 1'");
    for (const char* nome : {"mestico_utf8.txt", "mestico_cp1252.txt", "mestico_utf16.txt"}) {
        SCOPED_TRACE(nome);
        ImportacaoPesagem m = motor(lote10());
        // Stops before grava, so the three files are read one after the other against the same lot
        // without storing anything.
        m.preparaLinhas(LeLinhasArquivo(arquivo(nome)));
        ASSERT_EQ(m.carcacas().size(), 2u);
        EXPECT_EQ(m.carcacas()[0].especie, 3);
        EXPECT_EQ(m.carcacas()[0].peso1, 120.5);
        EXPECT_EQ(m.carcacas()[1].peso1, 98.75);
    }
}

TEST_F(Motor, LinesOfTheWrongShapeAreRefusedWithTheirNumbers) {
    struct Caso {
        const char* nome;
        const char* formato;
        std::string texto;
        std::string mensagem;
    } casos[] = {
        {"separated, one field short", "C", "1;B;N;1;1;B;120;0;;\r\n",
         "Atenção! Arquivo CSV inválido! Esperado 11, localizado 10 campos."},
        {"fixed width, one column short", "B", "0001BN11B0120,500000,0001/01/2027001\r\n",
         "Atenção! Arquivo inválido! Esperado 37, localizado 36 colunas na linha."},
        {"the short line after good ones", "C", linha("1", "B", "120") + "2;B\r\n",
         "Atenção! Arquivo CSV inválido! Esperado 11, localizado 2 campos."},
    };
    // The length a line must have follows from the furthest position among the fields that are
    // read. The selected mark is the last one, the eleventh field or column 37, so reading it
    // demands the whole line. The fixed-width case ends after the lot: 4 + 5 + 7 + 7 + 10 + 3 = 36
    // columns.
    le({kCampoPeso1, kCampoAnimalSelecionado});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        formato(c.formato);
        EXPECT_EQ(recusa(c.texto), c.mensagem);
    }
}

TEST_F(Motor, FieldsAreCutAtEverySemicolonAndTheLastOneRunsToTheEnd) {
    le({kCampoPeso1, kCampoPeso2});
    executa(
        "UPDATE zempo_pec.importacao_carcaca_campos SET posicao_csv = 1 WHERE nome_campo = 'Peso "
        "1'");
    // With the weights in fields 1 and 3, three fields are enough for a line. In "120;x;130" no
    // semicolon follows the third field, so it runs to the end; in "120;x;130;999;1" it stops at
    // the next one and the rest is ignored.
    executa(
        "UPDATE zempo_pec.importacao_carcaca_campos SET posicao_csv = 3 WHERE nome_campo = 'Peso "
        "2'");
    struct Caso {
        const char* linha;
        double peso2;
    } casos[] = {
        {"120;x;130", 130},        // the last field: after the last ";"
        {"120;x;130;999;1", 130},  // more fields than the layout asks for
        {"120;;130 ", 130},        // an empty field counts; blanks stay with the text
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        const auto r = prepara(std::string(c.linha) + "\r\n");
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].peso2, c.peso2);
    }
}

TEST_F(Motor, PointAndCommaWeightsAreEqualAndUnreadableOnesNameTheirField) {
    le({kCampoPeso1, kCampoPeso2});
    executa(
        "UPDATE zempo_pec.importacao_carcaca_campos SET posicao_csv = 1 WHERE nome_campo = 'Peso "
        "1'");
    executa(
        "UPDATE zempo_pec.importacao_carcaca_campos SET posicao_csv = 2 WHERE nome_campo = 'Peso "
        "2'");
    // The sequence is not read, so the two lines stay two carcasses that can be compared with each
    // other. Fractions of a quarter are exact in a double, which is why plain equality works here.
    const auto r = prepara("120.25;130,75\r\n120,25;130.75\r\n");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].peso1, r[1].peso1);
    EXPECT_EQ(r[0].peso2, r[1].peso2);
    EXPECT_EQ(r[0].peso1, 120.25);
    // A point and a comma together are not taken as a thousands mark and a decimal mark, so
    // "1.234,5" is refused. An empty weight is refused too instead of becoming 0: "120;" has its
    // second field, but with nothing in it.
    struct Caso {
        const char* texto;
        const char* campo;
    } casos[] = {{"1.234,5;0\r\n", "Peso 1"}, {"120;\r\n", "Peso 2"}, {"abc;1\r\n", "Peso 1"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // rfind from position 0 only matches at the very start, so this checks the wrapper naming
        // the field and leaves open the detail that follows the carriage return.
        EXPECT_EQ(
            recusa(c.texto).rfind(std::string("Atenção! Campo ") + c.campo + " inválido\r", 0), 0u);
    }
}

// A scale file's weights are stored as it writes them whatever locale the process has: under
// a Brazilian desktop's, the C library's strtod reads "100,5" as it stands here (the comma made
// a point) only up to the point, storing 100, and the file's own "200.75" as 200.
TEST_F(Motor, WeightsAreStoredAsTheFileWritesThemUnderTheBrazilianLocale) {
    // The sequences differ, so no lines are paired and each second weight must come from its own
    // column.
    le({kCampoSequencia, kCampoPeso1, kCampoPeso2});
    executa(
        "UPDATE zempo_pec.importacao_carcaca_campos SET posicao_csv = 2 WHERE nome_campo = 'Peso "
        "1'");
    executa(
        "UPDATE zempo_pec.importacao_carcaca_campos SET posicao_csv = 3 WHERE nome_campo = 'Peso "
        "2'");
    const test::ScopedLocale brasil;
    // A machine without the Brazilian locale fails here. Carrying on under another locale would
    // let the test pass without showing anything about the comma.
    ASSERT_TRUE(brasil.active());
    importa("1;100,5;101,25\r\n2;200.75;201.5\r\n");
    const auto r = lidas();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].peso1, 100.5);
    EXPECT_EQ(r[0].peso2, 101.25);
    EXPECT_EQ(r[1].peso1, 200.75);
    EXPECT_EQ(r[1].peso2, 201.5);
}

TEST_F(Motor, PairingOnPeso1AloneAndTheSecondLinesPeso1WhenBothAreRead) {
    le({kCampoSequencia, kCampoPeso1});
    // The two lines of sequence 7 are not adjacent: the third line still finds the carcass opened
    // by the first, and the carcasses keep the order in which their sequences first appear.
    auto r = prepara(linha("7", "B", "120") + linha("8", "B", "100") + linha("7", "B", "130"));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].sequenciaAbate, 7);
    EXPECT_EQ(r[0].peso1, 120);
    EXPECT_EQ(r[0].peso2, 130);
    // 120 kg alone would be class 10, so 11 shows that the class of the first line is not kept
    // once the second half arrives.
    EXPECT_EQ(r[0].classificacao, 11);  // 250 kg, recomputed from both halves
    // A sequence with a single line is accepted: its second half stays 0 and the class comes from
    // 100 kg alone.
    EXPECT_EQ(r[1].peso2, 0);
    EXPECT_EQ(r[1].classificacao, 10);

    le({kCampoSequencia, kCampoPeso1, kCampoPeso2});
    // The two values of the weight 2 column, 999 and 888, must both lose. When a pair is
    // completed, the first weight of its second line becomes the second half.
    r = prepara(linha("7", "B", "120", "999") + linha("7", "B", "130", "888"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].peso2, 130);

    // Without the sequence every line is a carcass.
    le({kCampoPeso1});
    EXPECT_EQ(prepara(linha("7", "B", "120") + linha("7", "B", "130")).size(), 2u);
}

TEST_F(Motor, AThirdLineForOneSequenceRefusesTheFileWithItsLineNumber) {
    le({kCampoSequencia, kCampoPeso1});
    // A carcass has two halves, so a third line has no place to go. The number reported is the
    // line's place in the file: in the last case the text lines are 1, 3, 4 and 6 with blanks at 2
    // and 5, so the fourth line with text is reported as 6.
    struct Caso {
        const char* nome;
        std::string texto;
        std::string mensagem;  // empty: the file is imported
    } casos[] = {
        {"two lines a sequence",
         linha("1", "B", "100") + linha("2", "B", "110") + linha("1", "B", "101") +
             linha("2", "B", "111"),
         ""},
        {"a third line right after",
         linha("1", "B", "100") + linha("1", "B", "101") + linha("1", "B", "200"),
         "Atenção! Sequência Abate 1 com mais de duas bandas no arquivo, na linha 3."},
        {"blank lines count in the number",
         linha("1", "B", "100") + "\r\n" + linha("7", "B", "120") + linha("1", "B", "101") +
             "  \r\n" + linha("1", "B", "300"),
         "Atenção! Sequência Abate 1 com mais de duas bandas no arquivo, na linha 6."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.mensagem.empty()) {
            // Sequences 1, 2, 1, 2 give two interleaved pairs, 100 with 101 and 110 with 111, so
            // being third in the file is not by itself a reason to refuse.
            const auto r = prepara(c.texto);
            ASSERT_EQ(r.size(), 2u);
            EXPECT_EQ(r[0].peso2, 101);
            EXPECT_EQ(r[1].peso2, 111);
        } else {
            EXPECT_EQ(recusa(c.texto), c.mensagem);
        }
    }
}

TEST_F(Motor, AMissingTranslationNamesTheFieldAndTheText) {
    struct Caso {
        // The destination text contains quotes and comes back unchanged in the message. It finds
        // no translation, which shows that it is compared as a plain value and does not become
        // part of the SQL.
        const char* campo;
        std::string texto;
        const char* mensagem;
    } casos[] = {
        {kCampoGenero, linha("1", "Z", "120"),
         "Atenção! Campo Gênero inválido\rAtenção! É necessário Configurar o \"de para\" para o "
         "Gênero/Espécie Z em Fornecedor Integração "},
        {kCampoIdade, linha("1", "B", "120", "0", "Q"),
         "Atenção! Campo Idade inválido\rAtenção! É necessário Configurar o \"de para\" para a "
         "Idade Q em Fornecedor Integração "},
        {kCampoDestino, "1;B;X' OR '1'='1;1;1;B;120;0;;1;\r\n",
         "Atenção! Campo Destino inválido\rAtenção! É necessário Configurar o \"de para\" para o "
         "Destino X' OR '1'='1 em Fornecedor Integração "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        // Of the translated fields only the one under test is read, so no other missing
        // translation can be reported first. The selected mark is read to require all eleven
        // fields.
        le({c.campo, kCampoPeso1, kCampoAnimalSelecionado});
        EXPECT_EQ(recusa(c.texto), c.mensagem);
    }
}

TEST_F(Motor, DateAndLotMismatchesAreWrappedInTheFieldsMessage) {
    // hoje is a day number, so subtracting 1 gives the day before.
    const std::string ontem = db::formatDateCanonical(hoje - 1);
    struct Caso {
        // The date and the lot are the last arguments of linha, so the earlier defaults are
        // spelled out to reach them. The lot defaults to "1", the number of the selected lot, and
        // has to be emptied explicitly for the missing-lot case.
        const char* campo;
        std::string texto;
        std::string mensagem;
    } casos[] = {
        {kCampoDataAbate, linha("1", "B", "120", "0", "B", "", ontem),
         "Atenção! Campo Data Abate inválido\rAtenção! Data Abate Importada " + ontem +
             " é diferente da Data de Abate do Lote selecioando " + hojeTexto()},
        {kCampoDataAbate, linha("1", "B", "120", "0", "B", "", ""),
         "Atenção! Campo Data Abate inválido\rAtenção! Data de Abate não localizada no arquivo, "
         "verifique as configurações de importação"},
        {kCampoLoteAbate, linha("1", "B", "120", "0", "B", "", "", "2"),
         "Atenção! Campo Lote Abate inválido\rAtenção! O número do lote importado 2 é diferente "
         "do Lote selecioando 1"},
        {kCampoLoteAbate, linha("1", "B", "120", "0", "B", "", "", ""),
         "Atenção! Campo Lote Abate inválido\rAtenção! Lote de Abate não localizada no arquivo, "
         "verifique as configurações de importação"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // A check applies only when its field is read. Other tests leave the date empty and still
        // import, because they do not read it.
        le({c.campo, kCampoPeso1, kCampoAnimalSelecionado});
        EXPECT_EQ(recusa(c.texto), c.mensagem);
    }
    le({kCampoDataAbate, kCampoLoteAbate, kCampoPeso1, kCampoAnimalSelecionado});
    EXPECT_EQ(prepara(linha("1", "B", "120", "0", "B", "", hojeTexto(), "1")).size(), 1u);
}

TEST_F(Motor, AgeIsReclassifiedForSelectedAnimalsUpToTheMonths) {
    // A selected animal whose age class ends at 24 months or less is moved to age 1. B translates
    // to age 2, which ends at exactly 24 and so is moved; C ends above that and stays 3. Only a
    // capital X marks an animal as selected.
    layout("idade_meses_abaixo", Value(24));
    layout("id_idade", Value(1));
    le({kCampoIdade, kCampoPeso1, kCampoAnimalSelecionado});
    struct Caso {
        const char* nome;
        const char* idade;
        const char* selecionado;
        double esperada;
    } casos[] = {
        {"selected, ends at exactly the months", "B", "X", 1},
        {"selected, ends above the months", "C", "X", 3},
        {"not selected", "B", "", 2},
        {"marked with another letter", "B", "x", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = prepara(linha("1", "B", "120", "0", c.idade, c.selecionado));
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].idade, c.esperada);
    }
}

// Here the limit itself is excluded, unlike in the age rule: a class ending at 24 months leaves a
// female as she is, and one ending at 12 leaves a male.
TEST_F(Motor, SpeciesIsReclassifiedAboveTheMonthsOfItsSex) {
    layout("femea_meses_acima", Value(24));
    layout("macho_meses_acima", Value(12));
    layout("id_especie_femea", Value(2));
    layout("id_especie_macho", Value(4));
    le({kCampoGenero, kCampoIdade, kCampoPeso1, kCampoAnimalSelecionado});
    struct Caso {
        const char* nome;
        // Being listed as either origin makes a species eligible, but its own sex picks the rule.
        // Genus B is species 1, a male, and age B ends at 24 months: the female rule would leave
        // it at 1, since 24 is not above 24, while the male limit of 12 turns it into 4.
        double origemFemea, origemMacho;
        const char* genero;
        const char* idade;
        double esperada;
    } casos[] = {
        {"female above the months", 3, 0, "N", "C", 2},
        {"female at exactly the months", 3, 0, "N", "B", 3},
        {"male above the months", 0, 1, "B", "B", 4},
        {"male at exactly the months", 0, 1, "B", "A", 1},
        {"a male listed as the female origin uses the male rule", 1, 0, "B", "B", 4},
        {"a genus listed nowhere", 3, 0, "B", "D", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // An origin of 0 matches no species and so switches that side off. Both are set for each
        // case because the layout keeps its values between cases.
        layout("id_especie_femea_rec_idade", Value(c.origemFemea));
        layout("id_especie_macho_rec_idade", Value(c.origemMacho));
        const auto r = prepara(linha("1", c.genero, "120", "0", c.idade));
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].especie, c.esperada);
    }
}

TEST_F(Motor, NoMoreCarcassesThanTheRemainingHeads) {
    // 20 received, 5 weighed: the sixteenth new carcass is refused.
    executa(
        "INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, "
        "id_recebimento_gado, id_especie_gado, quantidade) VALUES (12, 1, 1, 10)");
    executa(
        "INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, "
        "quantidade, quantidade_morto) VALUES (10, 12, 10, 0)");
    for (int i = 1; i <= 5; ++i) insere(Carcaca{double(i), 10});
    // Without the sequence field the repeated "1" does not pair the lines, so fifteen lines are
    // fifteen carcasses.
    le({kCampoPeso1});
    std::string texto;
    for (int i = 0; i < 15; ++i) texto += linha("1", "B", "120");
    // Exactly the remaining heads still fit. Nothing is stored by this step, which is why the
    // refusal below still counts 5 weighed and not 20.
    EXPECT_EQ(prepara(texto).size(), 15u);
    texto += linha("1", "B", "120");
    EXPECT_EQ(recusa(texto),
              "Operação não permitida! Quantidade de animais informada(16) ultrapassou a "
              "quantidade restante do Lote (15), (Recebidas = 20) - (Pesadas = 5)!");
}

TEST_F(Motor, TheImportedCountMustMatchTheReceivedHeadsWhenTheLayoutSaysSo) {
    layout("validar_quantidade_cabecas", Value("1"));
    le({kCampoPeso1});
    std::string nove;
    for (int i = 0; i < 9; ++i) nove += linha("1", "B", "120");
    // Nine carcasses would fit the ten remaining heads, so only the check for an equal count can
    // refuse them.
    EXPECT_EQ(recusa(nove),
              "Operação não permitida! Quantidade de animais Importada(9) é diferente da "
              "quantidade do Lote (10)");
    importa(nove + linha("1", "B", "120"));
    // The first two counts follow the number of carcasses, while the third is 1 for an import of
    // three as well as for one of ten.
    EXPECT_EQ(estado(), (Estado{10, 10, 1}));
}

TEST_F(Motor, NumbersContinueAfterTheLotsHighestAndTheRowTakesTheLayoutsAddress) {
    insere(Carcaca{1, 10});  // carcasses 1 and 2
    // Moves the only weighing's numbers far above the row count, so continuing at 41 can only come
    // from the highest number in use.
    executa("UPDATE zempo_pec.carcaca_pesagem SET carcaca1 = 39, carcaca2 = 40");
    layout("id_endereco_padrao", Value(77));
    le({kCampoPeso1});
    importa(linha("1", "B", "120") + linha("2", "B", "121"));
    const auto r = lidas();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].carcaca1, 41);
    EXPECT_EQ(r[0].carcaca2, 42);
    EXPECT_EQ(r[1].carcaca1, 43);
    EXPECT_EQ(r[1].carcaca2, 44);
    EXPECT_EQ(r[1].endereco, 77);
}

TEST_F(Motor, RefusalsBeforeAnyLineIsRead) {
    le({kCampoPeso1});
    EXPECT_EQ(recusa(""), kArquivoSemLinhas);
    // Lines holding only spaces or a tab count as no lines, so this text gets the same refusal as
    // an empty one.
    EXPECT_EQ(recusa(" \r\n\t\r\n\r\n"), kArquivoSemLinhas);
    executa("DELETE FROM zempo_pec.importacao_carcaca_campos");
    executa("DELETE FROM zempo_pec.importacao_carcaca");
    try {
        // The load of the layout itself refuses, before an engine or a file is involved, so it is
        // called directly and not through recusa.
        LeLayoutImportacao(s(), 1);
        ADD_FAILURE() << "a company without a layout was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), kSemLayoutImportacao);
    }
}

TEST_F(Motor, ADefaultTheLayoutLacksStopsAtTheFirstCarcass) {
    // An empty Value stores NULL. As the quality is not among the fields read, the engine needs
    // this default and must refuse instead of storing a carcass without one.
    layout("id_qualidade_padrao", Value());
    le({kCampoPeso1});
    EXPECT_EQ(recusa(linha("1", "B", "120")),
              "Atenção! Campo Qualidade sem valor padrão no layout de importação");
    // Read from the file, the quality needs no default.
    le({kCampoQualidade, kCampoPeso1, kCampoAnimalSelecionado});
    EXPECT_EQ(prepara(linha("1", "B", "120")).size(), 1u);
}

TEST_F(Motor, AWeightWithoutClassIsRefused) {
    // The first line is valid and only the second, of species 2, loses its class, so one bad
    // carcass must refuse the whole file.
    le({kCampoGenero, kCampoPeso1, kCampoAnimalSelecionado});
    executa(
        "UPDATE zempo_pec.classificacao_pesagem SET ativo = 0 WHERE id_classificacao_pesagem = 13");
    EXPECT_EQ(recusa(linha("1", "B", "120") + linha("2", "V", "120")),
              "Classificação Pesagem não cadastrada para a empresa selecionada.");
}

TEST_F(Motor, AWriteFailingHalfwayLeavesNothing) {
    le({kCampoPeso1});
    ImportacaoPesagem m = motor(lote10());
    // The keys are already drawn while the lines are prepared. That lets the test take the second
    // carcass's key before the write starts.
    m.preparaLinhas(
        DecodificaLinhas(linha("1", "B", "120") + linha("2", "B", "121") + linha("3", "B", "122")));
    // Another lot already holds the key the second carcass was given (its carcass numbers
    // within their NUMBER(6) columns, as the drawn key would not be).
    executa(
        "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, "
        "id_especie_gado, carcaca1, peso1, carcaca2, peso2, id_classificacao_pesagem, "
        "id_qualidade_carcaca, id_tipificacao_gado, origem) VALUES (:id, 20, 1, 1, 120, 2, 125, "
        "11, 1, 1, 'M')",
        {{"id", Value(m.carcacas()[1].id)}});
    // Taken after the clashing row goes in, so that row belongs to the expected state.
    const Estado antes = estado();
    // The clash is on the second of three carcasses, so a row written before it has to be rolled
    // back as well. The session must also come out with no transaction open.
    EXPECT_ANY_THROW(m.grava());
    EXPECT_EQ(estado(), antes);
    EXPECT_FALSE(s().inTransaction());
}

// The marks the platform's text loading knows (UTF-8's and UTF-16's) choose the file's
// encoding; it knows no UTF-32, so "FF FE 00 00" is UTF-16LE's mark before a NUL, and
// "00 00 FE FF" is four bytes of Windows-1252.
TEST(LinhasDoArquivo, TheByteOrderMarkChoosesTheEncoding) {
    const struct {
        const char* nome;
        // Bytes containing NUL are given with their length, since a string built from a plain
        // literal ends at the first NUL. A hex escape takes in every hex digit after it, so the
        // letter behind a mark must not be one of A to F; L is not.
        std::string bytes;
        // The same bytes C3 A3 are two characters of Windows-1252 without a mark and the single ã
        // after UTF-8's.
        std::u32string primeira;
    } casos[] = {
        {"no mark", "L\xC3\xA3\r\n", U"L\u00C3\u00A3"},
        {"UTF-8", "\xEF\xBB\xBFL\xC3\xA3\r\n", U"L\u00E3"},
        {"UTF-16LE", std::string("\xFF\xFEL\0\xE3\0\r\0\n\0", 10), U"L\u00E3"},
        {"UTF-16BE", std::string("\xFE\xFF\0L\0\xE3\0\r\0\n", 10), U"L\u00E3"},
        {"UTF-32LE's mark", std::string("\xFF\xFE\0\0L\0\r\0", 8), std::u32string(U"\0L", 2)},
        {"UTF-32BE's mark", std::string("\0\0\xFE\xFFL\r\n", 7),
         std::u32string(U"\0\0\u00FE\u00FFL", 5)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const LinhasArquivo linhas = DecodificaLinhas(c.bytes);
        std::vector<std::u32string> lidas;
        // The callback gets a view that does not own its text, so each line is copied before it is
        // kept.
        linhas.percorre([&](size_t, std::u32string_view l) { lidas.emplace_back(l); });
        ASSERT_EQ(lidas.size(), 1u);
        EXPECT_EQ(lidas[0], c.primeira);
    }
}

}  // namespace
}  // namespace zempo::importacao_test
