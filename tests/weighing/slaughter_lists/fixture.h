#pragma once
// The slaughter-list tests' world, on the weighing tests' one: order 1 (slaughter 15/12/2026,
// company 1, buyer AGROPECUARIA BOA VISTA, rancher JOSE CARLOS MENEZES, property FAZENDA SANTA
// RITA in BARRETOS) and its lot 10 (number 1, started 15/12/2026 07:30); qualities REGULAR (2),
// FRACO (3) and CONSERVA (4); destinations TF (6, condemning with a 10 % discount) and DESCARTE
// (7, condemning without discount); the class 30 of VACA (any weight). The server's clock reads
// 16/12/2026.
#include <string>

#include "platform/print/textprinter.h"
#include "tests/support/testdb.h"
#include "tests/weighing/support/fixture.h"

namespace zempo::abate_test {

struct Pesagem {
    double id;
    double peso1 = 120;
    double peso2 = 125;
    double especie = 1;
    double classe = 11;
    double qualidade = 1;
    double tipificacao = 1;
    double desconto = -1;  // the weighing's discount percentage; below 0 none
    double lote = 10;
};

class ListasTest : public test::UiTest, public pesagem_test::Mundo {
protected:
    ListasTest();
    ~ListasTest() override;
    void insere(const Pesagem& p);
    // n weighings of BOI from id `primeiro`, weights varying with the id, in one transaction.
    void muitas(int n, double primeiro = 1);
    // The expected file's bytes (tests/weighing/slaughter_lists/expected/<name>); with
    // ZEMPO_UPDATE_EXPECTED=1 the actual bytes are written there first.
    std::string esperado(const std::string& nome, const std::string& atual);
    print::TextPrinter doc;
    test::TempDir dir;
};

std::string leArquivo(const std::string& caminho);

}  // namespace zempo::abate_test
