#pragma once
// The weighing-list tests' world: company 1 (FRIGORIFICO BARRETOS LTDA), the species BOI (1),
// VACA (2) and OVINO (3, weighed in one piece), their weight classes, qualities NORMAL (1) and
// REGULAR (2), typifications NORMAL ("N", 1), DENTE DE LEITE ("D", 2) and TOURO ("TOURO", 3),
// the destination NOR - NORMAL, the rancher JOSE CARLOS MENEZES and his property FAZENDA SANTA
// RITA in BARRETOS/SP.
//
// Order 1 (slaughter 15/12/2026) received 6 BOI, 4 VACA and 2 OVINO, all put into lot 10
// (number 7, sequence 3, started 15/12/2026 07:30, a 76-character remark): nine weighings
// (one BOI whose halves differ in typification and quality, one BOI without quality that the
// rows leave out, two single OVINO weighings), one sanitary slaughter of BOI and prices for two
// BOI classes only. Lot 20 of the same order has pens but no weighing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/db/session.h"
#include "platform/print/textprinter.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

namespace zempo::romaneio_test {

struct Pesagem {
    double id;
    double especie;
    double peso1;
    double peso2;
    double classe;
    double tipA;
    double qualA;
    double tipB = 0;  // 0: none
    double qualB = 0;
};

class Mundo {
public:
    Mundo();
    db::Session& s() { return *session; }
    void executa(const std::string& sql, const db::Binds& binds = {});
    double numero(const std::string& sql, const db::Binds& binds = {});
    void insere(double lote, const Pesagem& p);
    void config(const char* romaneio, const char* subLayout);

    test::TestDatabase database;
    std::unique_ptr<db::Session> session;
};

class RomaneioTest : public test::UiTest, public Mundo {
protected:
    RomaneioTest();
    ~RomaneioTest() override;
    // The expected file's bytes (tests/weighing/lists/expected/<name>); with
    // ZEMPO_UPDATE_EXPECTED=1 the actual bytes are written there first.
    std::string esperado(const std::string& nome, const std::string& atual);
    print::TextPrinter doc;
    test::TempDir dir;
};

}  // namespace zempo::romaneio_test
