/*
 * Queues an answer on the modal handler that runs when the next form opens: it records what the
 * dialog's query offers, if asked, then picks a row or cancels.
 */
#include "tests/purchasing/support/pesquisa_fixture.h"

#include <gtest/gtest.h>

#include "forms/base/PesquisaGlobal5.h"
#include "platform/db/query.h"
#include "tests/support/ui/uitest.h"

namespace zempo::test {

void EscolheNaPesquisa5(ModalHandler& modal, const db::Value& valor,
                        std::vector<std::string>* oferecidos) {
    // The callback runs after this function has returned, so valor is copied, while the vector
    // behind oferecidos must still exist when the dialog opens.
    modal.next([valor, oferecidos](ui::Form& f) {
        auto* d = dynamic_cast<TF_PesquisaGlobal5*>(&f);
        ASSERT_NE(d, nullptr) << f.objectName().toStdString();
        db::Query& q = *d->Query;
        if (oferecidos)
            for (int r = 0; r < q.rowCount(); ++r)
                oferecidos->push_back(q.valueAt(r, q.field(0)).asString());
        if (valor.isNull()) {
            EXPECT_TRUE(clickButton(d, "B_Cancela"));
            return;
        }
        ASSERT_TRUE(q.locate(q.field(0).fieldName(), valor)) << valor.asString();
        EXPECT_TRUE(clickButton(d, "B_OK"));
    });
}

}  // namespace zempo::test
