#pragma once
// The commission and Funrural tests: the detail's database plus commission types, their rates
// per species, a second advisor (202), a company rancher (102, related as rancher, with a
// rancher row) and an entity related as rancher without one (103), a second species (2,
// "VACA"), and helpers that write commission settings and read the items' stored rates.
#include <string>

#include "platform/db/value.h"
#include "tests/purchasing/support/detalhe_fixture.h"

namespace zempo::lista_oc_test {

class ComissaoTest : public DetalheOrdemCompraTest {
protected:
    ComissaoTest();

    // A commission type: method 'P' percent or 'F' typed value; value kind 'E' per species.
    void tipoComissao(int tipo, const char* metodo, const char* tipoValor, int alteraAliquota = 0);
    // The commission type of an advisor entity.
    void assessor(int entidade, int tipo);
    void aliquotaEspecie(int tipo, int especie, double aliquota);
    // The order is closed with a modification opened on it.
    void emModificacao(int ordem);
    db::Value aliquotaGravada(int item);
    // Types an advisor code into the order as the advisor edit leaves it (entity code and id
    // are equal here), then runs the commission rules for it; an error reaches the message
    // service, as on the screen.
    static void trocaAssessor(TF_OrdemCompraDetalhe& d, const db::Value& codigo);
    // Closing after a change: the pending order is discarded.
    void descartaAoFechar();
};

}  // namespace zempo::lista_oc_test
