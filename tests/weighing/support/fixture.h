#pragma once
// The weighing screen's tests: the weighing world (tests/weighing/rules/support/mundo.h) with the
// data module attached to its session and the scripted UI services.
#include <gtest/gtest.h>

#include "data/Datamodule_Library.h"
#include "tests/support/ui/datamodule.h"
#include "tests/support/ui/uitest.h"
#include "tests/weighing/rules/support/mundo.h"
#include "weighing/CarcacaPesagem.h"

namespace zempo::pesagem_test {

// The world with the weighing screen at hand.
class TelaPesagemTest : public test::UiTest, public Mundo {
protected:
    TelaPesagemTest();
    ~TelaPesagemTest() override;
    // The weighing screen, shown.
    static ui::FormPtr<TF_CarcacaPesagem> abre();
    // Types the lot and leaves the field, as the clerk does.
    static void escolheLote(TF_CarcacaPesagem& f, double lote);
    test::DataModuleNaSessao dataModule;
};

}  // namespace zempo::pesagem_test
