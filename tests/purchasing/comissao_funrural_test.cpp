// The Funrural of an order: the labels and the rate in force when the detail is shown with the
// company printing the INSS, by the rancher's kind, his own rate and the order's waiver; and
// the waiver box a supplier chosen on a new or an edited order sets.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/control.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/widgets.h"
#include "tests/purchasing/comissao_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;
using Detalhe = TF_OrdemCompraDetalhe;

// ---------------------------------------------------------------- display on show

struct Exibe {
    const char* nome;
    int fornecedor;  // 101 a person, 102 a company, 103 no rancher row
    int destaca;     // DESTACA_FUNRURAL of the supplier's rancher row
    Value incidencia;
    Value aliquotaPropria;
    int livre;  // the order's Funrural (waived)
    bool rotulos;
    const char* taxa;  // lblFunrural
    double emVigor;    // v_aliquota_funrural
};

class FunruralExibido : public ComissaoTest, public ::testing::WithParamInterface<Exibe> {};

TEST_P(FunruralExibido, LabelsAndRateInForce) {
    const Exibe& c = GetParam();
    executa(
        "UPDATE zempo_pec.parametros SET imprime_inss = 1, descricao_funrural = 'SENAR', "
        "funrural_pessoa_fisica = 1.2, funrural_pessoa_juridica = 2.05 WHERE codigo_empresa = 1");
    executa(
        "UPDATE zempo_pec.pecuarista SET destaca_funrural = :d, incidencia_funrural = :i, "
        "aliquota_funrural = :a",
        {{"d", c.destaca}, {"i", c.incidencia}, {"a", c.aliquotaPropria}});
    insere({1, "PE", 0, 1, 1, c.fornecedor});
    executa("UPDATE zempo_pec.ordem_compra_gado SET funrural_livre = :l", {{"l", c.livre}});
    altera(1, [&](Detalhe& d) {
        for (QWidget* w : std::initializer_list<QWidget*>{d.Label27, d.LabelPercentualFunrural,
                                                          d.DBTextValorFunrural, d.lblFunrural})
            EXPECT_EQ(ui::visibleFlag(w), c.rotulos) << w->objectName().toStdString();
        EXPECT_EQ(d.Label27->caption(), c.rotulos ? "SENAR" : "");
        EXPECT_EQ(d.lblFunrural->caption(), c.taxa);
        EXPECT_DOUBLE_EQ(d.v_aliquota_funrural, c.emVigor);
    });
    EXPECT_EQ(messages.texts(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Funrural, FunruralExibido,
    ::testing::Values(
        Exibe{"NotHighlightedShowsThePersonRate", 101, 0, Value(), Value(), 0, true, "1,20", 0},
        Exibe{"PersonAtTheCompanysRate", 101, 1, Value(), Value(), 0, true, "1,20", 1.2},
        Exibe{"LegalEntityAtTheCompanysRate", 102, 1, Value("R"), Value(), 0, true, "2,05", 2.05},
        Exibe{"OwnRate", 101, 1, Value("F"), Value(1.5), 0, true, "1,50", 1.5},
        Exibe{"OwnRateNotSetIsZero", 102, 1, Value("F"), Value(), 0, true, "0,00", 0},
        Exibe{"SupplierWithoutRancherRow", 103, 1, Value("R"), Value(), 0, true, "1,20", 0},
        Exibe{"WaivedOnTheOrder", 102, 1, Value("R"), Value(), 1, false, "0", 0},
        Exibe{"WaivedOwnRate", 101, 1, Value("F"), Value(1.5), 1, false, "0", 0}),
    [](const ::testing::TestParamInfo<Exibe>& i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------- the supplier chosen

struct Escolha {
    const char* nome;
    bool novo;         // a new order; else order 1 of supplier gravado, waiver livreGravado
    int gravado;       // supplier stored on the edited order
    int livreGravado;  // its stored Funrural
    int escolhido;     // supplier chosen
    int destaca;       // DESTACA_FUNRURAL of every rancher row
    int funrural;      // the order's Funrural afterwards
    bool caixa;        // "Funrural Livre" shown afterwards
};

class FunruralDoFornecedor : public ComissaoTest, public ::testing::WithParamInterface<Escolha> {};

TEST_P(FunruralDoFornecedor, WaiverByTheSupplierChosen) {
    const Escolha& c = GetParam();
    executa("UPDATE zempo_pec.pecuarista SET destaca_funrural = :d", {{"d", c.destaca}});
    auto escolhe = [&](Detalhe& d) {
        d.MainTable->fieldByName("Código Pecuarista").setValue(Value(c.escolhido));
        d.FunruralDoFornecedor(Value(c.escolhido));
        EXPECT_EQ(d.MainTable->fieldByName("Funrural").asInteger(), c.funrural);
        EXPECT_EQ(ui::visibleFlag(d.DBCheckBox4), c.caixa);
    };
    // A new order, another supplier or another waiver leaves a change to discard at close.
    if (c.novo || c.gravado != c.escolhido || c.livreGravado != c.funrural) descartaAoFechar();
    if (c.novo) {
        novo(escolhe);
    } else {
        insere({1, "PE", 0, 1, 1, c.gravado});
        executa("UPDATE zempo_pec.ordem_compra_gado SET funrural_livre = :l",
                {{"l", c.livreGravado}});
        altera(1, escolhe);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Funrural, FunruralDoFornecedor,
    ::testing::Values(Escolha{"NewOrderLegalEntityWaived", true, 0, 0, 102, 1, 1, true},
                      Escolha{"NewOrderPersonNotWaived", true, 0, 0, 101, 1, 0, true},
                      Escolha{"EditedOrderKeepsWhatTheUserTicked", false, 102, 0, 102, 1, 0, true},
                      Escolha{"EditedOrderAnotherLegalEntity", false, 101, 0, 102, 1, 1, true},
                      Escolha{"EditedOrderAnotherPerson", false, 102, 1, 101, 1, 0, true},
                      Escolha{"NotHighlightedClearsTheWaiver", false, 101, 1, 101, 0, 0, false},
                      Escolha{"NoRancherRowChangesNothing", false, 101, 1, 103, 1, 1, true}),
    [](const ::testing::TestParamInfo<Escolha>& i) { return std::string(i.param.nome); });

}  // namespace
}  // namespace zempo::lista_oc_test
