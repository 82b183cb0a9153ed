#pragma once
// The discount tables' tests: the order detail's fixture with discount control on for company 1,
// two species (1 BOI, 2 VACA), weight classes 11 and 12 (BOI) and 21 (VACA) of company 1 and 91
// (BOI) of company 2, typifications 1 NORMAL and 2 TF, qualities 1 NORMAL and 2 REGULAR, and the
// company tables
//   1: class 11, typification 1, quality 1, 2.00 %
//   2: class 11, typification 2, quality 1, 1.00 %
//   3: class 12, typification 1, quality 2, 3.00 %
//   4: class 21, typification 1, quality 1, 4.00 %
//   5: class 21, typification 2, quality 2, 5.00 %
//   9: class 91 of company 2
// with the pending order 1 of company 1.
#include <string>
#include <vector>

#include "tests/purchasing/support/detalhe_fixture.h"

namespace zempo::lista_oc_test {

class DescontosTest : public DetalheOrdemCompraTest {
protected:
    DescontosTest();
    // The ids of the company tables linked to an order, ascending.
    std::vector<int> vinculadas(int ordem = 1);
    // Links a company table to order 1 as the dialog does (creation user and date set).
    void vincula(int tabela, int ordem = 1);
    // A SQLite trigger of this session that refuses the insert of a link of that table.
    void recusaVinculo(int tabela);
    void recusaAlteracao();
    void semRecusas();
    void sqlite(const std::string& sql);
};

}  // namespace zempo::lista_oc_test
