// The advisor's commission on the order detail: the kind his commission type gives (the item
// column "Comissão (%)", the typed value on the lot tab), when the species rates are written to
// the items, and what a species without a rate leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/colors.h"
#include "platform/ui/control.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "tests/purchasing/comissao_fixture.h"

namespace zempo::lista_oc_test {
namespace {

using db::Value;
using Detalhe = TF_OrdemCompraDetalhe;

constexpr double kAntiga = 9;  // the rate the items hold before the advisor changes

bool colunaComissao(Detalhe& d) {
    return d.DBGrid13->columnByField("ALIQUOTA_COMISSAO")->visible();
}

// Five heads of a species holding the rate of before.
DetalheOrdemCompraTest::Item antigo(int especie) {
    return {.especie = especie, .quantidade = 5, .aliquotaComissao = kAntiga};
}

Value aliquotaNaTela(Detalhe& d, int item) {
    return d.Q_Item_Ordem_Compra_Gado->lookup("ID_ITEM_ORDEM_COMPRA_GADO", {Value(item)},
                                              "ALIQUOTA_COMISSAO");
}

// ---------------------------------------------------------------- by commission type

struct PorTipo {
    const char* nome;
    const char* metodo;  // nullptr: the advisors have no commission type
    const char* tipoValor;
    bool coluna;      // "Comissão (%)" shown
    bool digita;      // the commission is a value typed on the order
    double novaTaxa;  // item rate once the other advisor is typed
};

class ComissaoPorTipo : public ComissaoTest, public ::testing::WithParamInterface<PorTipo> {};

// Both advisors have a type of the case's kind, with their own species rates (2.5 and 3.5). The
// order is under an open modification, so typing the other advisor rewrites the items.
TEST_P(ComissaoPorTipo, KindOfTheAdvisorsType) {
    const PorTipo& c = GetParam();
    insere({1, "PE", 0});
    emModificacao(1);
    if (c.metodo) {
        tipoComissao(1, c.metodo, c.tipoValor);
        tipoComissao(2, c.metodo, c.tipoValor);
        assessor(201, 1);
        assessor(202, 2);
        aliquotaEspecie(1, 1, 2.5);
        aliquotaEspecie(2, 1, 3.5);
    }
    insereItem(11, 1, antigo(1));
    insereItem(12, 1, antigo(1));
    descartaAoFechar();
    altera(1, [&](Detalhe& d) {
        // Showing sets what is shown and writes nothing.
        EXPECT_EQ(colunaComissao(d), c.coluna);
        EXPECT_EQ(d.digita_comissao, c.digita);
        EXPECT_EQ(aliquotaGravada(11).asFloat(), kAntiga);

        d.DigitaValorComissao();
        EXPECT_EQ(ui::visibleFlag(d.edtValorComissao), c.digita);
        EXPECT_EQ(ui::visibleFlag(d.LabelValorComissao), c.digita);
        // A hidden value is left as it is.
        d.HabilitaValorComissao(false);
        EXPECT_EQ(d.edtValorComissao->isEnabled(), !c.digita);
        if (c.digita) {
            EXPECT_EQ(d.edtValorComissao->color(), ui::colors::menu());
            d.HabilitaValorComissao(true);
            EXPECT_TRUE(d.edtValorComissao->isEnabled());
            EXPECT_EQ(d.edtValorComissao->color(), ui::colors::window());
        }

        trocaAssessor(d, Value(202));
        EXPECT_EQ(colunaComissao(d), c.coluna);
        for (int i : {11, 12}) {
            SCOPED_TRACE(i);
            EXPECT_EQ(aliquotaGravada(i).asFloat(), c.novaTaxa);
            EXPECT_EQ(aliquotaNaTela(d, i).asFloat(), c.novaTaxa);
        }
        EXPECT_EQ(d.vAssessorAnterior, 202);
    });
    EXPECT_EQ(messages.texts(), QStringList{"Dados alterados. Deseja gravar o registro?"});
}

INSTANTIATE_TEST_SUITE_P(
    Comissao, ComissaoPorTipo,
    ::testing::Values(PorTipo{"PercentPerSpecies", "P", "E", true, false, 3.5},
                      PorTipo{"PercentOfTheValue", "P", "V", false, false, 0},
                      PorTipo{"TypedValue", "F", "V", false, true, 0},
                      PorTipo{"TypedValuePerSpecies", "F", "E", false, true, 0},
                      PorTipo{"AdvisorWithoutType", nullptr, nullptr, false, false, 0}),
    [](const ::testing::TestParamInfo<PorTipo>& i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------- when rates are written

struct Quando {
    const char* nome;
    const char* situacao;
    int modificacao;     // ID_MODIFICA_OC
    int validarCota;     // VALIDAR_COTA_OC of the purchase parameters
    int validarEspecie;  // VALIDAR_ESPECIE_NEGOCIADA_OC
    Value assessor;      // the code typed
    double taxa;         // item rate afterwards
};

class ComissaoQuando : public ComissaoTest, public ::testing::WithParamInterface<Quando> {};

TEST_P(ComissaoQuando, RatesWrittenToTheItems) {
    const Quando& c = GetParam();
    insere({1, c.situacao, 0});
    executa(
        "UPDATE zempo_pec.ordem_compra_gado SET id_modifica_oc = :m WHERE id_ordem_compra_gado = 1",
        {{"m", c.modificacao == 0 ? Value() : Value(c.modificacao)}});
    executa(
        "UPDATE zempo_pec.parametro_ordem_compra_gado SET validar_cota_oc = :v "
        "WHERE codigo_empresa = 1",
        {{"v", c.validarCota}});
    executa(
        "UPDATE zempo_pec.parametros SET validar_especie_negociada_oc = :v "
        "WHERE codigo_empresa = 1",
        {{"v", c.validarEspecie}});
    tipoComissao(1, "P", "E");
    assessor(201, 1);
    assessor(202, 1);
    aliquotaEspecie(1, 1, 3.5);
    insereItem(11, 1, antigo(1));
    if (c.assessor != Value(201)) descartaAoFechar();
    altera(1, [&](Detalhe& d) {
        trocaAssessor(d, c.assessor);
        EXPECT_EQ(aliquotaGravada(11).asFloat(), c.taxa);
        EXPECT_EQ(aliquotaNaTela(d, 11).asFloat(), c.taxa);
    });
    QStringList esperadas;
    if (c.assessor != Value(201)) esperadas << "Dados alterados. Deseja gravar o registro?";
    EXPECT_EQ(messages.texts(), esperadas);
}

INSTANTIATE_TEST_SUITE_P(
    Comissao, ComissaoQuando,
    ::testing::Values(
        Quando{"OpenModificationAnotherAdvisor", "FE", 1, 0, 0, Value(202), 3.5},
        Quando{"OpenModificationSameAdvisorKeepsTheRates", "FE", 1, 0, 0, Value(201), kAntiga},
        Quando{"OpenModificationAlsoWhenSpeciesAreChecked", "FE", 1, 0, 1, Value(202), 3.5},
        Quando{"OpenModificationAdvisorEmptied", "FE", 1, 0, 0, Value(), 0},
        Quando{"ClosedWithoutModification", "FE", 0, 1, 0, Value(202), kAntiga},
        Quando{"Pending", "PE", 0, 1, 0, Value(202), kAntiga},
        Quando{"ApprovedItemsStillAddedByQuota", "AP", 0, 1, 0, Value(202), 3.5},
        Quando{"ApprovedWithSpeciesChecked", "AP", 0, 0, 1, Value(202), kAntiga},
        Quando{"ApprovedItemsNoLongerAdded", "AP", 0, 0, 0, Value(202), kAntiga}),
    [](const ::testing::TestParamInfo<Quando>& i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------- failures and the item cache

class ComissaoItens : public ComissaoTest {
protected:
    // Order 1 under an open modification; both advisors of a type of rates per species that
    // pays 3.5 % on "BOI" only.
    void modificacaoComTaxaDoBoi(int tipo) {
        insere({1, "PE", 0});
        emModificacao(1);
        tipoComissao(tipo, "P", "E");
        assessor(201, tipo);
        assessor(202, tipo);
        aliquotaEspecie(tipo, 1, 3.5);
    }
};

// A species without a rate in the type stops the run at its item with the message; the items
// before it keep the rate already stored, those after it are untouched, and typing the same
// advisor again starts nothing new.
TEST_F(ComissaoItens, SpeciesWithoutRateStopsAtItsItem) {
    modificacaoComTaxaDoBoi(7);
    insereItem(11, 1, antigo(1));
    insereItem(12, 1, antigo(2));
    insereItem(13, 1, antigo(1));
    descartaAoFechar();
    altera(1, [&](Detalhe& d) {
        trocaAssessor(d, Value(202));
        EXPECT_EQ(aliquotaGravada(11).asFloat(), 3.5);
        EXPECT_EQ(aliquotaGravada(12).asFloat(), kAntiga);
        EXPECT_EQ(aliquotaGravada(13).asFloat(), kAntiga);
        EXPECT_EQ(aliquotaNaTela(d, 11).asFloat(), 3.5);
        trocaAssessor(d, Value(202));
    });
    EXPECT_EQ(messages.texts(),
              (QStringList{"Atenção Alíquota de Comissão não cadastrada para a Espécie! Verifique "
                           "as Espécies informadas nos itens no Tipo de Comissão [7]",
                           "Dados alterados. Deseja gravar o registro?"}));
}

// The order's unsaved item changes (a price-list value) stay in the items' cache, unwritten,
// while the new rates are stored and shown.
TEST_F(ComissaoItens, RatesLeaveTheCachedItemChangesPending) {
    modificacaoComTaxaDoBoi(1);
    insereItem(11, 1, antigo(1));
    insereItem(12, 1, antigo(1));
    descartaAoFechar();
    altera(1, [&](Detalhe& d) {
        db::Query& itens = *d.Q_Item_Ordem_Compra_Gado;
        ASSERT_TRUE(itens.locate("ID_ITEM_ORDEM_COMPRA_GADO", Value(12)));
        {
            // A change held in the cache as a property change leaves it (no item checks).
            detalhe_oc::SemEventosDeEdicao semEventos(itens);
            itens.edit();
            itens.fieldByName("Valor Pauta").setAsFloat(250);
            itens.post();
        }

        trocaAssessor(d, Value(202));
        EXPECT_EQ(aliquotaGravada(11).asFloat(), 3.5);
        EXPECT_EQ(aliquotaGravada(12).asFloat(), 3.5);
        EXPECT_EQ(aliquotaNaTela(d, 11).asFloat(), 3.5);
        EXPECT_EQ(aliquotaNaTela(d, 12).asFloat(), 3.5);
        EXPECT_TRUE(itens.updatesPending());
        EXPECT_EQ(itens.fieldByName("ID_ITEM_ORDEM_COMPRA_GADO").asInteger(), 12);
        EXPECT_EQ(itens.fieldByName("Valor Pauta").asFloat(), 250);
        EXPECT_EQ(valor("SELECT valor_pauta FROM zempo_pec.item_ordem_compra_gado "
                        "WHERE id_item_ordem_compra_gado = 12")
                      .asFloat(),
                  0);
    });
}

// The public reads the item dialog also uses.
TEST_F(ComissaoTest, SettingsAndRateOfAnAdvisor) {
    insere({1, "PE", 0});
    tipoComissao(4, "P", "E", 1);
    assessor(202, 4);
    aliquotaEspecie(4, 2, 1.75);
    altera(1, [&](Detalhe& d) {
        Detalhe::TComissaoEspecie comissao;
        d.ComissaoEspecie(" 202 ", comissao);
        EXPECT_EQ(comissao.utiliza, 1);
        EXPECT_EQ(comissao.permite_alterar_aliquota, 1);
        EXPECT_EQ(comissao.idEspecieComissao, 4);
        EXPECT_EQ(d.aliquotaComissaoEspecie(4, 2), 1.75);
        for (const char* codigo : {"201", "", "  "}) {
            SCOPED_TRACE(codigo);
            comissao = {9, 9, 9};
            d.ComissaoEspecie(codigo, comissao);
            EXPECT_EQ(comissao.utiliza, 0);
            EXPECT_EQ(comissao.permite_alterar_aliquota, 0);
            EXPECT_EQ(comissao.idEspecieComissao, 0);
        }
        EXPECT_FALSE(d.ComissaoDigitada(Value()));
        EXPECT_FALSE(d.ComissaoDigitada(Value(202)));
    });
    EXPECT_EQ(messages.texts(), QStringList());
}

}  // namespace
}  // namespace zempo::lista_oc_test
