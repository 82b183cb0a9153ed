#pragma once
// The purchase-order list's tests: a fresh ERP database with two companies (Barretos, company 1,
// lines 1 "ABATE BARRETOS" and 2 of another process; Araguaína, company 2, line 3), their
// parameters (orders approved, slaughter from today - 30 to today + 30, Barretos closing its
// forecasts), a rancher (entity and code 101, a natural person, with property 301) and an agent
// (201), related to the entity kinds 5 (rancher) and 6 (agent), the data module attached to a
// session of USUARIO1 with both companies permitted, and the scripted message and modal services.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/Datamodule_Library.h"
#include "platform/db/session.h"
#include "platform/ui/form.h"
#include "purchasing/OrdemCompra.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

namespace zempo::ui {
struct PlannerItem;
}

namespace zempo::lista_oc_test {

struct Ordem {
    int id;
    std::string situacao = "PE";
    int diasAbate = 0;  // slaughter date: the base date plus this many days
    int empresa = 1;
    int linha = 1;
    int fornecedor = 101;  // supplier entity
};

class ListaOrdemCompraTest : public test::UiTest {
protected:
    ListaOrdemCompraTest();
    ~ListaOrdemCompraTest() override;

    void insere(const Ordem& o);
    // The list shown (its show handler has run).
    ui::FormPtr<TF_OrdemCompra> abreLista();
    // The planner's item of an order; nullptr when it is not shown.
    static const ui::PlannerItem* item(TF_OrdemCompra& f, int ordem);
    // Selects an order's item as a click does (the list's cursor follows).
    static void seleciona(TF_OrdemCompra& f, int ordem);
    // Chooses a production line in the lookup as the user does.
    static void escolheLinha(TF_OrdemCompra& f, int linha);
    int64_t conta(const std::string& sql);

    double hoje = 0;
    test::TestDatabase database;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<TDataModule_Library> dataModule;
};

}  // namespace zempo::lista_oc_test
