// What the cargo contract alone declares beyond what every contract's tests check
// (tests/contracts/registered): its class tables, its enumerations with placeholders, its place
// before the manifest contract and the customer's namespace it reads from its settings.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "contracts/Contratos.h"
#include "contracts/WSCargas.h"
#include "contracts/WSCargas_tabelas.h"
#include "contracts/contract.h"
#include "contracts/namespaces.h"
#include "contracts/registry.h"
#include "tests/contracts/support/registered_unit.h"

namespace zempo {
namespace {

using namespace contracts;

using test::listedUnit;
using test::RegisteredUnit;

std::string dc(std::string_view clr) {
    return dataContractNamespace(clr);
}

// The class tables, each a namespace group, and the largest classes.
TEST(CargoContract, ClassesPerGroupAndTheLargestClasses) {
    const std::map<std::string, size_t> perGroup = {
        {"Embarcador", 40}, {"CargaIntegracao", 10}, {"Carga", 49}, {"Retorno", 48},
        {"CTe", 35},        {"Pessoas", 18},         {"Frota", 34},
    };
    std::map<std::string, size_t> got;
    for (const ws_cargas::GrupoClasses& g : ws_cargas::GruposClassesCargas())
        got[g.nome] = g.classes().size();
    EXPECT_EQ(got, perGroup);

    const RegisteredUnit c("WSCargas");
    const std::pair<const char*, size_t> fields[] = {
        {"CargaIntegracao2", 269}, {"CTe4", 127},    {"CTe3", 67},
        {"NotaFiscal5", 90},       {"Veiculo4", 54},
    };
    for (const auto& [cls, count] : fields)
        EXPECT_EQ(c.unit->classDef(cls).fields().size(), count) << cls;
    // An alias has its class's fields and none of its own.
    EXPECT_EQ(c.unit->classDef("CargaIntegracao").fields().size(), 269u);
    EXPECT_TRUE(c.unit->classDef("CargaIntegracao").ownFields.empty());
}

// The enumeration of integrated systems keeps its named members in their order and fills the
// rest with numbered placeholders; the commercial types end in a placeholder of their own.
TEST(CargoContract, EnumerationsWithPlaceholders) {
    const RegisteredUnit c("WSCargas");
    const EnumDef& integracao = c.unit->enumDef("TipoIntegracao");
    ASSERT_EQ(integracao.members.size(), 117u);
    const std::vector<std::string> named(integracao.members.begin(),
                                         integracao.members.begin() + 12);
    EXPECT_EQ(named, (std::vector<std::string>{"NaoInformada", "NaoPossuiIntegracao", "FTP",
                                               "Email", "CIOT", "DiariaMotoristaProprio", "ANTT",
                                               "Sefaz", "Correios", "DTe", "MicDta", "Sintegra"}));
    EXPECT_EQ(integracao.members[12], "Integracao013");
    EXPECT_EQ(integracao.members[116], "Integracao117");
    EXPECT_EQ(std::set<std::string>(integracao.members.begin(), integracao.members.end()).size(),
              117u);
    const EnumDef& comercial = c.unit->enumDef("TipoComercial");
    ASSERT_EQ(comercial.members.size(), 9u);
    EXPECT_EQ(comercial.members.front(), "NaoComercial");
    EXPECT_EQ(comercial.members.back(), "SupervisorCliente");
}

// Registered before the manifest contract, the cargo contract's classes win the look-ups of
// every XML type the two share, while the manifest's classes keep entries of their own.
TEST(CargoContract, ItsClassesWinTheXmlTypesItSharesWithTheManifest) {
    const std::vector<std::string> order = [] {
        std::vector<std::string> names;
        for (const UnidadeContrato& u : UnidadesContratos()) names.push_back(u.nome);
        return names;
    }();
    const auto at = [&](const char* name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    EXPECT_EQ(at("WSCargas"), at("WSIntegracaoSafeTrace") + 1);
    EXPECT_LT(at("WSCargas"), at("WSMDFe"));

    InvokableRegistry interfaces;
    RemotableTypeRegistry types;
    const UnidadeContrato& cu = listedUnit("WSCargas");
    const UnidadeContrato& mu = listedUnit("WSMDFe");
    auto cargo = cu.monta();
    auto manifest = mu.monta();
    cu.registra(*cargo, interfaces, types, {});
    const size_t cargoEntries = types.size();
    mu.registra(*manifest, interfaces, types, {});

    std::set<std::pair<std::string, std::string>> cargoPairs, manifestPairs;
    for (const TypeEntry& t : types.entries())
        (t.type->unit == cargo.get() ? cargoPairs : manifestPairs).emplace(t.ns, t.xmlName());
    size_t shared = 0, sharedClasses = 0;
    for (const auto& pair : manifestPairs) {
        if (!cargoPairs.count(pair)) continue;
        ++shared;
        SCOPED_TRACE(pair.first + " " + pair.second);
        const std::optional<TypeEntry> found = types.find(pair.first, pair.second);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->type->unit, cargo.get());
        if (found->type->category == TypeDef::Category::Class) ++sharedClasses;
    }
    EXPECT_EQ(shared, 77u) << sharedClasses;
    // The manifest's namesakes keep their own entries and fields.
    for (const char* cls : {"Veiculo2", "Motorista2", "Empresa3", "TipoOperacao2", "Banco2"}) {
        const std::optional<TypeEntry> e = types.entryOf(manifest->classDef(cls));
        ASSERT_TRUE(e) << cls;
        EXPECT_EQ(e->type, &manifest->classDef(cls));
    }
    EXPECT_EQ(manifest->classDef("Veiculo2").fields().size(), 54u);
    EXPECT_TRUE(cargo->classDef("Veiculo2").isAlias());
    EXPECT_EQ(types.find(dc("Dominio.ObjetosDeValor.Embarcador.Frota"), "Veiculo")->type,
              &cargo->classDef("Veiculo4"));
    EXPECT_GT(types.size(), cargoEntries);
}

// The customer's namespace of the REST value objects follows its setting; without one the
// segment is "Cliente", and loading never fails over it.
TEST(CargoContract, TheCustomerNamespaceFollowsItsSetting) {
    const std::string rest = dc("Dominio.ObjetosDeValor.WebService.Rest");
    struct Case {
        const char* setting;  // nullptr: no settings reader
        std::string ns;
    };
    const Case cases[] = {
        {nullptr, rest + ".Cliente"},
        {"", rest + ".Cliente"},
        {"   ", rest + ".Cliente"},
        {"Frigorifico", rest + ".Frigorifico"},
        {" Frigorifico\t", rest + ".Frigorifico"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.setting ? k.setting : "(none)");
        LeituraConfiguracao settings;
        if (k.setting)
            settings = [&](const std::string& section, const std::string& key) {
                return section == "contratos" && key == "cargas_cliente" ? std::string(k.setting)
                                                                         : std::string();
            };
        EXPECT_EQ(ws_cargas::NamespaceClienteCargas(settings), k.ns);
        const RegisteredUnit c("WSCargas", settings);
        for (const char* type :
             {"Pedido5", "Pedido", "Stage2", "Stage", "ArrayOfPedido2", "ArrayOfStage"})
            EXPECT_EQ(c.of(type).ns, k.ns) << type;
        EXPECT_EQ(c.types.find(k.ns, "Pedido")->type, &c.unit->classDef("Pedido5"));
        EXPECT_EQ(c.of("Veiculo3").ns, rest);
    }
}

}  // namespace
}  // namespace zempo
