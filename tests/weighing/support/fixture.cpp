/*
 * Attaches the data module to the world's session, shows the weighing screen, and chooses a lot by
 * typing it and moving the focus on to the start time.
 */
#include "tests/weighing/support/fixture.h"

#include <QString>

#include "forms/base/NumEdit.h"
#include "platform/ui/translation.h"

namespace zempo::pesagem_test {

TelaPesagemTest::TelaPesagemTest() {
    dataModule.liga(*session);
    ui::translator().setLanguage(ui::Portuguese);
}

TelaPesagemTest::~TelaPesagemTest() = default;

ui::FormPtr<TF_CarcacaPesagem> TelaPesagemTest::abre() {
    auto f = ui::make<TF_CarcacaPesagem>();
    test::showForm(*f);
    return f;
}

void TelaPesagemTest::escolheLote(TF_CarcacaPesagem& f, double lote) {
    // A failed ASSERT returns to the test, which carries on.
    ASSERT_TRUE(test::typeInto(f.NumEdit1, QString::number(lote)));
    test::focusOn(f.AdrockDateTimeEdit2);
    test::settle();
}

}  // namespace zempo::pesagem_test
