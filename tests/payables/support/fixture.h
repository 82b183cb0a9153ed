#pragma once
// The payables screens' tests: the payables world (tests/payables/rules/support/mundo.h) with
// the data module attached to its session of USUARIO1 with both companies permitted, and the
// scripted message and modal services.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/Datamodule_Library.h"
#include "payables/TituloPagar.h"
#include "payables/TituloPagarDetalhe.h"
#include "platform/ui/form.h"
#include "tests/payables/rules/support/mundo.h"
#include "tests/support/ui/datamodule.h"
#include "tests/support/ui/uitest.h"

namespace zempo::titulos_test {

class TitulosTest : public test::UiTest, public MundoTitulos {
protected:
    TitulosTest();
    ~TitulosTest() override;

    // The list, made (not shown).
    ui::FormPtr<TF_Titulo_Pagar> criaLista();
    // The list shown (its first search has run).
    ui::FormPtr<TF_Titulo_Pagar> abreLista();
    // The keys the list holds, in its order.
    static std::vector<int> chaves(TF_Titulo_Pagar& lista);
    // A screenshot written under the build folder (screenshots/payables/<nome>.png); its path.
    static QString foto(QWidget& w, const QString& nome);

    test::DataModuleNaSessao dataModule;
};

}  // namespace zempo::titulos_test

namespace zempo::titulos_test {
// Opens the list's query on one key (all states), as a caller outside the list does.
void abreNaChave(TF_Titulo_Pagar& lista, double chave);
}  // namespace zempo::titulos_test
