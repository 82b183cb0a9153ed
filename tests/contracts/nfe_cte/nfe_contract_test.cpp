// What the electronic-invoice contract alone declares beyond what every contract's tests check
// (tests/contracts/registered): its class tables, its namesakes' classes, the value kinds of its
// elements and the look-ups of the XML types it shares with the cargo contract registered
// before it.
#include <gtest/gtest.h>

#include <set>

#include "contracts/Contratos.h"
#include "contracts/WSCargas.h"
#include "contracts/WSNFe.h"
#include "contracts/WSNFe_tabelas.h"
#include "contracts/contract.h"
#include "contracts/namespaces.h"
#include "contracts/registry.h"
#include "tests/contracts/support/registered_unit.h"

namespace zempo {
namespace {

using namespace contracts;

std::string nfeDc(std::string_view clr) {
    return dataContractNamespace(clr);
}

// The three class tables with their classes and elements: every element optional, the
// nillable ones counted per table.
TEST(NfeContract, ClassesAndElementsPerTable) {
    struct Row {
        const char* group;
        size_t classes, elements, nillable;
    };
    const Row rows[] = {
        {"NotaFiscal", 29, 322, 191},
        {"Pessoas", 30, 302, 199},
        {"Carga", 28, 280, 174},
    };
    const test::RegisteredUnit c("WSNFe");
    const std::span<const ws_nfe::GrupoClasses> groups = ws_nfe::GruposClassesNFe();
    ASSERT_EQ(groups.size(), std::size(rows));
    for (size_t k = 0; k < std::size(rows); ++k) {
        const Row& want = rows[k];
        SCOPED_TRACE(want.group);
        EXPECT_EQ(std::string(groups[k].nome), want.group);
        const std::span<const ClassRow> table = groups[k].classes();
        EXPECT_EQ(table.size(), want.classes);
        size_t elements = 0, nillable = 0;
        for (const ClassRow& row : table) {
            const ClassDef& cls = c.unit->classDef(row.name);
            for (const FieldDef& f : cls.fields()) {
                ++elements;
                EXPECT_TRUE(f.isOptional()) << row.name << "." << f.name;
                EXPECT_EQ(f.flags & ~(flag::optional | flag::nillable), 0u)
                    << row.name << "." << f.name;
                if (f.flags & flag::nillable) ++nillable;
            }
            // The alias adds nothing of its own.
            const ClassDef& alias = c.unit->classDef(row.alias);
            EXPECT_EQ(alias.base, &cls) << row.alias;
            EXPECT_TRUE(alias.ownFields.empty()) << row.alias;
        }
        EXPECT_EQ(elements, want.elements);
        EXPECT_EQ(nillable, want.nillable);
    }
    const std::pair<const char*, size_t> largest[] = {
        {"NotaFiscal4", 90}, {"Pedido2", 88}, {"Produto2", 63}, {"Veiculo2", 54}, {"Pessoa2", 43},
    };
    for (const auto& [cls, count] : largest)
        EXPECT_EQ(c.unit->classDef(cls).fields().size(), count) << cls;
}

// The namesakes told apart by namespace: each alias of its class, each named array of the
// class of its namespace, the two companies of fields of their own.
TEST(NfeContract, NamesakesKeepTheirOwnClasses) {
    const test::RegisteredUnit c("WSNFe");
    EXPECT_EQ(c.unit->classDef("Empresa").base->name, "Empresa3");
    EXPECT_EQ(c.unit->classDef("NotaFiscal").base->name, "NotaFiscal3");
    EXPECT_EQ(c.unit->arrayDef("ArrayOfNotaFiscal").element.cls, &c.unit->classDef("NotaFiscal4"));
    EXPECT_EQ(c.unit->arrayDef("ArrayOfNotaFiscal2").element.cls, &c.unit->classDef("NotaFiscal3"));
    EXPECT_NE(c.unit->classDef("Empresa3").fields().size(),
              c.unit->classDef("Empresa4").fields().size());
}

// The value kinds the elements carry: only the elements typed date-time use the holder (the
// dates typed as strings: the registered contracts' field kinds); the value elements that are
// nillable as well as optional.
TEST(NfeContract, DateTimeHoldersAndNillableValues) {
    const test::RegisteredUnit c("WSNFe");
    std::set<std::pair<std::string, std::string>> holders, nillableValues;
    for (const ClassDef& cls : c.unit->classes()) {
        if (cls.isAlias()) continue;
        for (const FieldDef& f : cls.fields()) {
            if (f.type.kind == Kind::DateTime) holders.emplace(cls.name, f.name);
            const bool value = f.type.kind == Kind::Integer || f.type.kind == Kind::Boolean ||
                               f.type.kind == Kind::Enumeration || f.type.kind == Kind::Decimal;
            if (value && (f.flags & flag::nillable)) nillableValues.emplace(cls.name, f.name);
        }
    }
    EXPECT_EQ(holders, (std::set<std::pair<std::string, std::string>>{
                           {"NotaFiscal3", "DataEmissao"},
                           {"Lote2", "DataFabricacao"},
                           {"Lote2", "DataValidade"},
                           {"Certificado2", "DataInicio"},
                           {"Certificado2", "DataFim"},
                       }));
    EXPECT_EQ(nillableValues, (std::set<std::pair<std::string, std::string>>{
                                  {"Pedido2", "ExecaoCap"},
                                  {"Pedido2", "TipoServicoCarga"},
                                  {"NotaFiscal4", "ClassificacaoNFe"},
                                  {"Empresa3", "Ativo"},
                                  {"Empresa4", "OptanteSimplesNacional"},
                                  {"Pessoa2", "ExigeAgendamento"},
                                  {"Pessoa2", "GerarCIOT"},
                                  {"Pessoa2", "NaoEObrigatorioInformarNfeNaColeta"},
                                  {"Pessoa2", "NaoExigePreenchimentoDeChecklistEntrega"},
                                  {"Pessoa2", "IndicadorIE"},
                                  {"Pessoa2", "TipoFavorecidoCIOT"},
                                  {"Pessoa2", "TipoPagamentoCIOT"},
                                  {"ValePedagio2", "TipoCompra"},
                                  {"ProdutoDivisaoCapacidade2", "Coluna"},
                                  {"ProdutoDivisaoCapacidade2", "Piso"},
                                  {"Produto2", "Imuno"},
                                  {"Porto2", "DiasAntesDoPodParaEnvioDaDocumentacao"},
                                  {"Veiculo2", "PossuiTagValePedagio"},
                                  {"Veiculo2", "TipoTagValePedagio"},
                                  {"Motorista2", "Ativo"},
                                  {"Motorista2", "Escolaridade"},
                                  {"Motorista2", "EstadoCivil"},
                                  {"Motorista2", "OrgaoEmissorRG"},
                                  {"DivisaoCapacidadeModeloVeicular2", "Coluna"},
                                  {"DivisaoCapacidadeModeloVeicular2", "Piso"},
                              }));
    // The payloads of the wrappers: a plain value or an enumeration, optional only; a text or
    // an object, optional and nillable.
    const std::pair<const char*, const char*> payloads[] = {
        {"RetornoOfint2", "o"},
        {"RetornoOfboolean2", "o"},
        {"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2", "o"},
        {"RetornoOfstring2", "o n"},
        {"RetornoOfCanhotoNotaFiscal6G1AQy_Sx2", "o n"},
        {"RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2", "o n"},
    };
    for (const auto& [cls, flags] : payloads) {
        const ClassDef& d = c.unit->classDef(cls);
        EXPECT_EQ(flagLetters(d.fields()[static_cast<size_t>(d.indexOf("Objeto"))].flags), flags)
            << cls;
    }
}

// Registered after the cargo contract into the same registries, the invoice contract shares
// most of its XML types with it: each look-up of a shared pair finds the cargo class, while
// every invoice class keeps an entry of its own, and the pairs of the invoice alone find the
// invoice's types.
TEST(NfeContract, TheCargoContractWinsTheXmlTypesTheyShare) {
    InvokableRegistry interfaces;
    RemotableTypeRegistry types;
    auto cargo = ws_cargas::MontaWSCargas();
    auto nfe = ws_nfe::MontaWSNFe();
    ws_cargas::RegistraWSCargas(*cargo, interfaces, types, {});
    const size_t cargoEntries = types.size();
    ws_nfe::RegistraWSNFe(*nfe, interfaces, types, {});
    EXPECT_EQ(types.size(), cargoEntries + 254);
    EXPECT_EQ(interfaces.size(), 2u);

    std::set<std::pair<std::string, std::string>> cargoPairs, nfePairs;
    for (const TypeEntry& t : types.entries())
        (t.type->unit == cargo.get() ? cargoPairs : nfePairs).emplace(t.ns, t.xmlName());
    ASSERT_EQ(nfePairs.size(), 167u);
    size_t shared = 0;
    for (const auto& pair : nfePairs) {
        SCOPED_TRACE(pair.first + " " + pair.second);
        const std::optional<TypeEntry> found = types.find(pair.first, pair.second);
        ASSERT_TRUE(found);
        if (cargoPairs.count(pair)) {
            ++shared;
            EXPECT_EQ(found->type->unit, cargo.get());
        } else {
            EXPECT_EQ(found->type->unit, nfe.get());
        }
    }
    EXPECT_EQ(shared, 143u);
    for (const ClassDef& cls : nfe->classes()) {
        const std::optional<TypeEntry> e = types.entryOf(cls);
        ASSERT_TRUE(e) << cls.name;
        EXPECT_EQ(e->type, &cls);
    }
    const std::string pedido = nfeDc("Dominio.ObjetosDeValor.WebService.Carga");
    EXPECT_EQ(types.find(pedido, "Pedido")->type, &cargo->classDef("Pedido7"));
    EXPECT_EQ(types.entryOf(nfe->classDef("Pedido2"))->ns, pedido);
    struct Own {
        const char* clr;
        const char* xml;
        const char* type;
    };
    const Own own[] = {
        {"Dominio.ObjetosDeValor.Embarcador.NFe", "TokenNF", "TokenNF2"},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscalChave", "NotaFiscalChave2"},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", "CanhotoAvulso", "CanhotoAvulso2"},
        {"Dominio.ObjetosDeValor.WebService.NFe", "DadosNotaFiscal", "DadosNotaFiscal2"},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "StatusNfe", "StatusNfe"},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoNotaFiscalIntegrada",
         "TipoNotaFiscalIntegrada"},
    };
    for (const Own& o : own) {
        const std::optional<TypeEntry> found = types.find(nfeDc(o.clr), o.xml);
        ASSERT_TRUE(found) << o.xml;
        EXPECT_EQ(found->type->unit, nfe.get()) << o.xml;
        EXPECT_EQ(found->type->name, o.type);
    }
}

}  // namespace
}  // namespace zempo
