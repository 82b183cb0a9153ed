// Every contract unit registered in the order of load into one pair of registries: the four
// contracts of the transport-management platform share many XML types, each unit keeps the
// entries of its own classes, and a look-up by namespace and XML name finds the class of the
// unit that came first.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "contracts/Contratos.h"
#include "contracts/contract.h"
#include "contracts/namespaces.h"
#include "contracts/registry.h"

namespace zempo {
namespace {

using namespace contracts;

using LoadOrderPair = std::pair<std::string, std::string>;  // namespace, XML name

// The units of the load list, declared afresh and registered one after the other into one
// pair of registries.
struct LoadOrderRegistries {
    LoadOrderRegistries() {
        for (const UnidadeContrato& u : UnidadesContratos()) {
            names.push_back(u.nome);
            units.push_back(u.monta());
            u.registra(*units.back(), interfaces, types, {});
        }
    }
    size_t position(std::string_view name) const {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return i;
        throw std::out_of_range("no unit " + std::string(name));
    }
    const ContractUnit& unit(std::string_view name) const { return *units[position(name)]; }
    // The pairs the entries of a unit's types stand under.
    std::set<LoadOrderPair> pairsOf(std::string_view name) const {
        std::set<LoadOrderPair> pairs;
        const ContractUnit* u = &unit(name);
        for (const TypeEntry& t : types.entries())
            if (t.type->unit == u) pairs.emplace(t.ns, t.xmlName());
        return pairs;
    }

    std::vector<std::string> names;
    std::vector<std::unique_ptr<ContractUnit>> units;
    InvokableRegistry interfaces;
    RemotableTypeRegistry types;
};

// A unit's type entries as text, in the order registered.
std::string loadOrderEntries(const RemotableTypeRegistry& types, const ContractUnit* unit) {
    std::ostringstream out;
    for (const TypeEntry& t : types.entries()) {
        if (t.type->unit != unit) continue;
        out << t.type->name << " " << t.ns << " " << t.registeredName << " " << t.externalName
            << "\n";
        for (const auto& [in, ex] : t.propNames) out << "  " << in << " " << ex << "\n";
    }
    return out.str();
}

// How many of a unit's pairs units before it, units after it, or any other unit register
// too; nullopt where the figure is not pinned.
TEST(LoadOrder, ThePairsTheUnitsShare) {
    struct Row {
        const char* unit;
        size_t pairs;
        std::optional<size_t> earlier, later, other;
        std::optional<size_t> cargo;  // of them registered by the cargo contract
    };
    const Row rows[] = {
        {"WSCargas", 414, 0, 227, 227, {}},
        {"WSNFe", 167, 143, {}, 146, 143},
        {"WSCTe", 230, 174, {}, {}, {}},
        {"WSMDFe", 96, 81, {}, {}, {}},
    };
    LoadOrderRegistries r;
    std::vector<std::set<LoadOrderPair>> pairs;
    for (const std::string& name : r.names) pairs.push_back(r.pairsOf(name));
    const std::set<LoadOrderPair> cargo = r.pairsOf("WSCargas");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.unit);
        const size_t at = r.position(row.unit);
        size_t earlier = 0, later = 0, other = 0, byCargo = 0;
        for (const LoadOrderPair& p : pairs[at]) {
            bool before = false, after = false;
            for (size_t i = 0; i < pairs.size(); ++i) {
                if (i == at || !pairs[i].count(p)) continue;
                (i < at ? before : after) = true;
            }
            earlier += before;
            later += after;
            other += before || after;
            byCargo += at != r.position("WSCargas") && cargo.count(p);
        }
        EXPECT_EQ(pairs[at].size(), row.pairs);
        if (row.earlier) {
            EXPECT_EQ(earlier, *row.earlier);
        }
        if (row.later) {
            EXPECT_EQ(later, *row.later);
        }
        if (row.other) {
            EXPECT_EQ(other, *row.other);
        }
        if (row.cargo) {
            EXPECT_EQ(byCargo, *row.cargo);
        }
    }
}

// For every pair that several units register, the look-up finds the class or type of the
// earliest of them, while each later unit's class keeps an entry of its own under the same
// pair; and every unit's entries are those it registers alone, so nothing is merged.
TEST(LoadOrder, TheEarliestUnitWinsAndEveryUnitKeepsItsEntries) {
    LoadOrderRegistries r;
    std::map<LoadOrderPair, std::vector<const TypeDef*>> byPair;  // in the order registered
    for (const TypeEntry& t : r.types.entries()) byPair[{t.ns, t.xmlName()}].push_back(t.type);
    size_t shared = 0;
    for (const auto& [pair, defs] : byPair) {
        std::set<const ContractUnit*> units;
        for (const TypeDef* d : defs) units.insert(d->unit);
        if (units.size() < 2) continue;
        ++shared;
        SCOPED_TRACE(pair.first + " " + pair.second);
        const std::optional<TypeEntry> found = r.types.find(pair.first, pair.second);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->type, defs.front());
        const auto position = [&](const TypeDef* d) {
            for (size_t i = 0; i < r.units.size(); ++i)
                if (r.units[i].get() == d->unit) return i;
            return r.units.size();
        };
        for (const TypeDef* d : defs) {
            EXPECT_LE(position(defs.front()), position(d)) << d->name;
            const std::optional<TypeEntry> own = r.types.entryOf(*d);
            ASSERT_TRUE(own) << d->name;
            EXPECT_EQ(own->type, d);
            EXPECT_EQ(own->ns, pair.first);
            EXPECT_EQ(own->xmlName(), pair.second);
        }
    }
    EXPECT_GT(shared, 0u);

    size_t total = 0;
    for (size_t i = 0; i < r.units.size(); ++i) {
        SCOPED_TRACE(r.names[i]);
        const UnidadeContrato& u = UnidadesContratos()[i];
        InvokableRegistry interfaces;
        RemotableTypeRegistry types;
        auto alone = u.monta();
        u.registra(*alone, interfaces, types, {});
        total += types.size();
        // The same rows, told by name since the declarations are another build of the unit.
        EXPECT_EQ(loadOrderEntries(r.types, r.units[i].get()),
                  loadOrderEntries(types, alone.get()));
    }
    EXPECT_EQ(r.types.size(), total);
}

// The classes of the same XML type in the four units, each in its own unit with its own
// fields; the look-up finds the cargo contract's.
TEST(LoadOrder, NamesakesOfThePlatformsUnits) {
    LoadOrderRegistries r;
    struct Row {
        const char* ns;
        const char* xml;
        const char* cargo;  // the class the look-up finds
        const char* cte;    // the transport bill's class of the pair
    };
    const Row rows[] = {
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "CTe", "CTe3", "CTe3"},
        {"Dominio.ObjetosDeValor.WebService.CTe", "CTe", "CTe4", "CTe4"},
        {"Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo", "Veiculo4", "Veiculo2"},
        {"Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista", "Motorista6", "Motorista4"},
        {"Dominio.ObjetosDeValor", "Motorista", "Motorista5", "Motorista3"},
        {"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa", "Empresa3", "Empresa2"},
        {"Dominio.ObjetosDeValor.Embarcador.Financeiro", "CentroResultado", "CentroResultado3",
         "CentroResultado4"},
        {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", "CentroResultado",
         "CentroResultado4", "CentroResultado3"},
        {"Dominio.Enumeradores", "UnidadeMedida", "UnidadeMedida2", "UnidadeMedida2"},
        {"SGT.WebService", "RetornoOfboolean", "RetornoOfboolean2", "RetornoOfboolean2"},
    };
    const ContractUnit& cargo = r.unit("WSCargas");
    const ContractUnit& cte = r.unit("WSCTe");
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.ns) + " " + row.xml);
        const std::string ns = dataContractNamespace(row.ns);
        const std::optional<TypeEntry> found = r.types.find(ns, row.xml);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->type->unit, &cargo);
        EXPECT_EQ(found->type->name, row.cargo);
        const TypeDef* own = cte.findClass(row.cte);
        if (!own) own = cte.findEnumeration(row.cte);
        ASSERT_TRUE(own);
        const std::optional<TypeEntry> e = r.types.entryOf(*own);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->ns, ns);
        EXPECT_EQ(e->xmlName(), row.xml);
    }
    // One class name, different content from unit to unit.
    EXPECT_EQ(cte.classDef("Veiculo2").fields().size(), 54u);
    EXPECT_TRUE(cargo.classDef("Veiculo2").isAlias());
    EXPECT_EQ(cte.classDef("CentroResultado4").fields().size(), 2u);
    EXPECT_EQ(cargo.classDef("CentroResultado4").base, nullptr);
    EXPECT_EQ(cte.classDef("CTe2").base, &cte.classDef("CTe4"));
    EXPECT_EQ(cargo.classDef("CTe2").base, &cargo.classDef("CTe3"));

    // The module's own registries after its load: the same rule.
    RegistraContratos();
    const std::optional<TypeEntry> found = RemTypeRegistry().find(
        dataContractNamespace("Dominio.ObjetosDeValor.Embarcador.CTe"), "CTe");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->type, &UnidadeContratos("WSCargas").classDef("CTe3"));
    EXPECT_TRUE(RemTypeRegistry().entryOf(UnidadeContratos("WSCTe").classDef("CTe3")));
    EXPECT_TRUE(InvRegistry().find(UnidadeContratos("WSCTe").interfaceDef("ICTe")));
    EXPECT_TRUE(InvRegistry().find(UnidadeContratos("WSNFe").interfaceDef("INFe")));
    LiberaContratos();
}

}  // namespace
}  // namespace zempo
