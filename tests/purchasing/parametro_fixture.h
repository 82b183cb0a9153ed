#pragma once
// The purchase-order parameter screens' tests: a fresh ERP database with three companies (the
// user USUARIO1 may work for 1 and 3, not for 2), the registers the screens look up, a stored
// parameter row for companies 1 and 2, the data module attached to a session of USUARIO1 whose
// company is 3 (as DBSync leaves it), the global search dialog, and the scripted message and
// modal services.
//
// Company 1's row (id 1) passes every save rule: title species 1, freight nature 1352 and
// active category 1, unit "A", price check by the table (2) with automatic approval, the
// futures acceptance on (both URLs, auto text 2, a term), the blocked-property notice on (auto
// text 1, one recipient), Nice Planet on with API 1 and unit code "U-77", live-weight
// negotiation with its destination split, the table price for other species on. Its template:
// form 1 with 60 % and form 2 with 40 %, both of title species 1.
#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Datamodule_Library.h"
#include "forms/base/PesquisaGlobal5.h"
#include "platform/db/session.h"
#include "platform/db/value.h"
#include "purchasing/Parametro.h"
#include "purchasing/ParametroDetalhe.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

class QAbstractButton;

namespace zempo::parametro_test {

class ParametroTest : public test::UiTest {
protected:
    ParametroTest();
    ~ParametroTest() override;

    // The list, created and shown (its rows read).
    ui::FormPtr<TF_Parametro> abreLista();
    // Presses the list's button; fn acts on the detail form while it is shown (a form fn
    // leaves open is closed with Cancel).
    void naDetalhe(TF_Parametro& lista, const QString& botao,
                   const std::function<void(TF_ParametroDetalhe&)>& fn);
    // The same for the detail that acao opens.
    void naDetalhe(const std::function<void()>& acao,
                   const std::function<void(TF_ParametroDetalhe&)>& fn);
    // The list's cursor on the row of that company.
    static void posiciona(TF_Parametro& lista, int empresa);
    // The next search dialog accepts the row whose first column is valor (Null: cancels) and
    // keeps the first column of the rows it offered in oferecidos.
    void escolheNaPesquisa(const db::Value& valor, std::vector<std::string>* oferecidos = nullptr);

    // A column of the stored parameter row of the company; Null when there is no row.
    db::Value gravado(int empresa, const std::string& coluna);
    // The stored template rows of a parameter row, "form:percentage" in key order.
    std::vector<std::string> modelo(double idParametro);
    // Stored species that keep the negotiated price, by id.
    std::vector<std::string> especiesExcecao();
    // Clicks a check box or radio button as a user does (it takes the focus first); false when
    // it is hidden or disabled.
    static bool clica(QAbstractButton* b);
    // Runs fn as a handler does: false when it failed (the failure was handled or silent).
    static bool executa(const std::function<void()>& fn);

    test::TestDatabase database;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<TDataModule_Library> dataModule;
    ui::FormPtr<TF_PesquisaGlobal5> pesquisa;
};

}  // namespace zempo::parametro_test
