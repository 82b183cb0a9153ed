// The electronic-invoice contract's unit registered alone into registries of its own: what it
// declares and registers, per namespace and per operation, its external and item names, the
// value kinds of its elements, the names as the service spells them, the look-ups of the XML
// types it shares with the cargo contract registered before it, and registration run again.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "contracts/Contratos.h"
#include "contracts/WSCargas.h"
#include "contracts/WSNFe.h"
#include "contracts/WSNFe_tabelas.h"
#include "contracts/contract.h"
#include "contracts/namespaces.h"
#include "contracts/registry.h"
#include "tests/contracts/support/fixture.h"

namespace zempo {
namespace {

using namespace contracts;

// The invoice unit declared afresh and registered alone.
struct NfeRegistered {
    NfeRegistered() {
        unit = ws_nfe::MontaWSNFe();
        ws_nfe::RegistraWSNFe(*unit, interfaces, types, {});
    }
    const InterfaceDef& nfe() const { return unit->interfaceDef("INFe"); }
    InterfaceEntry entry() const { return *interfaces.find(nfe()); }
    TypeEntry of(const char* name) const {
        if (const ClassDef* c = unit->findClass(name)) return *types.entryOf(*c);
        if (const ArrayDef* a = unit->findArray(name)) return *types.entryOf(*a);
        return *types.entryOf(unit->enumDef(name));
    }

    std::unique_ptr<ContractUnit> unit;
    InvokableRegistry interfaces;
    RemotableTypeRegistry types;
};

std::string nfeDc(std::string_view clr) {
    return dataContractNamespace(clr);
}

TEST(NfeContract, TheUnitAloneRegistersTheWholeContract) {
    NfeRegistered c;
    ASSERT_EQ(c.unit->interfaces().size(), 1u);
    EXPECT_EQ(c.nfe().operations.size(), 34u);

    const InterfaceEntry e = c.entry();
    EXPECT_EQ(c.interfaces.size(), 1u);
    EXPECT_EQ(e.methods.size(), 34u);
    size_t params = 0;
    for (const MethodInfo& m : e.methods) params += m.params.size();
    EXPECT_EQ(params, 82u);

    size_t classes = 0, aliases = 0;
    for (const ClassDef& cls : c.unit->classes()) (cls.isAlias() ? aliases : classes)++;
    EXPECT_EQ(classes, 87u);
    EXPECT_EQ(aliases, 87u);
    EXPECT_EQ(c.unit->arrays().size(), 30u);
    EXPECT_EQ(c.unit->enumerations().size(), 50u);

    const std::vector<TypeEntry> entries = c.types.entries();
    EXPECT_EQ(entries.size(), 254u);
    std::map<TypeDef::Category, size_t> byCategory;
    size_t itemNames = 0;
    std::set<std::pair<std::string, std::string>> pairs;
    for (const TypeEntry& t : entries) {
        ++byCategory[t.type->category];
        itemNames += t.propNames.size();
        pairs.emplace(t.ns, t.xmlName());
    }
    EXPECT_EQ(byCategory[TypeDef::Category::Class], 174u);
    EXPECT_EQ(byCategory[TypeDef::Category::Array], 30u);
    EXPECT_EQ(byCategory[TypeDef::Category::Enumeration], 50u);
    EXPECT_EQ(itemNames, 32u);
    EXPECT_EQ(pairs.size(), 167u);
    for (const ClassDef& cls : c.unit->classes()) EXPECT_TRUE(c.types.entryOf(cls)) << cls.name;
    for (const ArrayDef& a : c.unit->arrays()) EXPECT_TRUE(c.types.entryOf(a)) << a.name;
    for (const EnumDef& en : c.unit->enumerations()) EXPECT_TRUE(c.types.entryOf(en)) << en.name;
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
    NfeRegistered c;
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

// What the unit registers in each namespace: classes with their aliases (two entries each),
// arrays and enumerations; the interface's own namespace holds no type.
TEST(NfeContract, EntriesPerNamespace) {
    struct Row {
        const char* ns;  // a CLR namespace, "#arrays" or "#message"
        size_t classes, arrays, enumerations;
    };
    const Row rows[] = {
        {"SGT.WebService", 15, 0, 0},
        {"Dominio.ObjetosDeValor.WebService.Carga", 3, 2, 0},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", 9, 7, 0},
        {"Dominio.ObjetosDeValor.WebService.NFe", 1, 1, 0},
        {"Dominio.ObjetosDeValor.WebService", 1, 0, 0},
        {"Dominio.ObjetosDeValor", 2, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Pessoas", 6, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Localidade", 4, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Filial", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Financeiro", 2, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Frete", 3, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.ICMS", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.ISS", 1, 0, 0},
        {"Dominio.ObjetosDeValor.MDFe", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Pedido", 6, 2, 0},
        {"Dominio.ObjetosDeValor.WebService.Pedido", 2, 2, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Produtos", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Carga", 20, 10, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Frota", 8, 2, 0},
        {"Dominio.Enumeradores", 0, 0, 9},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", 0, 0, 40},
        {"Dominio.ObjetosDeValor.Enumerador", 0, 0, 1},
        {"#arrays", 0, 1, 0},
        {"#message", 0, 1, 0},
    };
    NfeRegistered c;
    const auto uri = [](std::string_view key) {
        if (key == "#arrays") return serializationArraysNamespace();
        if (key == "#message") return messageNamespace();
        return nfeDc(key);
    };
    std::map<std::string, std::array<size_t, 3>> got;
    for (const TypeEntry& t : c.types.entries()) {
        std::array<size_t, 3>& n = got[t.ns];
        if (t.type->category == TypeDef::Category::Class) ++n[0];
        if (t.type->category == TypeDef::Category::Array) ++n[1];
        if (t.type->category == TypeDef::Category::Enumeration) ++n[2];
    }
    EXPECT_EQ(got.size(), std::size(rows));
    EXPECT_FALSE(got.count(serviceDefaultNamespace()));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.ns);
        const std::array<size_t, 3> want = {2 * r.classes, r.arrays, r.enumerations};
        EXPECT_EQ(got[uri(r.ns)], want);
    }
    EXPECT_EQ(c.of("StreamBody").ns, messageNamespace());
    EXPECT_EQ(c.unit->arrayDef("StreamBody").element.kind, Kind::Byte);
    EXPECT_EQ(c.of("ArrayOfstring").ns, serializationArraysNamespace());
}

// Every operation in declaration order with its parameters and result, its SOAP action and its
// method entry; the parameter entries follow the contract's uniform rule, checked against the
// registered types the parameters name.
TEST(NfeContract, EveryOperationAndItsRegisteredParameters) {
    struct Op {
        const char* name;
        size_t params;
        const char* result;
    };
    const Op ops[] = {
        {"BuscarNotasFiscaisVinculadas", 5, "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2"},
        {"EnviarStreamImagemCanhoto", 1, "RetornoOfstring2"},
        {"EnviarImagemCanhotoLeituraOCR", 2, "RetornoOfboolean2"},
        {"EnviarImagemCanhoto", 10, "RetornoOfboolean2"},
        {"BuscarCargasAguardandoNotasFiscais", 3,
         "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2"},
        {"ConfirmarRecebimentoCargaAguardandoNotasFiscais", 1, "RetornoOfboolean2"},
        {"EnviarArquivoXMLNFe", 1, "RetornoOfstring2"},
        {"IntegrarNotasFiscais", 2, "RetornoOfboolean2"},
        {"IntegrarNotasFiscaisComAverbacaoeValePedagio", 4, "RetornoOfboolean2"},
        {"IntegrarNotaFiscal", 1, "RetornoOfint2"},
        {"InformarCancelamentoNotaFiscal", 1, "RetornoOfboolean2"},
        {"IntegrarNotaFiscalPorPedido", 2, "RetornoOfboolean2"},
        {"SolicitarNotasFiscais", 1, "RetornoOfboolean2"},
        {"BuscarCanhotosAvulsos", 3, "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2"},
        {"BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario", 2,
         "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2"},
        {"ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario", 1,
         "RetornoOfboolean2"},
        {"ExcluirNotaFiscalPorChave", 2, "RetornoOfboolean2"},
        {"ExcluirNotaFiscal", 2, "RetornoOfboolean2"},
        {"RemoverNotaFiscal", 1, "RetornoOfboolean2"},
        {"InformarNotasFiscaisPorNumeroControle", 2, "RetornoOfboolean2"},
        {"InformarDadosContabeisNotaFiscal", 1, "RetornoOfboolean2"},
        {"IntegrarDadosNotasFiscais", 2, "RetornoOfboolean2"},
        {"EnviarStreamImagemOcorrencia", 1, "RetornoOfstring2"},
        {"EnviarDigitalizacaoCanhoto", 1, "RetornoOfboolean2"},
        {"EnviarImagemOcorrencia", 3, "RetornoOfboolean2"},
        {"BuscarCanhotosNotasFiscaisDigitalizados", 2,
         "RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU2"},
        {"ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais", 1, "RetornoOfboolean2"},
        {"BuscarCanhoto", 1, "RetornoOfCanhotoNotaFiscal6G1AQy_Sx2"},
        {"BuscarCanhotoPorChaveNFe", 1, "RetornoOfCanhotoNotaFiscal6G1AQy_Sx2"},
        {"SolicitarCancelamentoDoPedido", 2, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2"},
        {"EnvioNFeColeta", 5, "RetornoOfboolean2"},
        {"BuscarNotasPorNumeroCarga", 6, "RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU2"},
        {"EnviarXMLNotaFiscal", 1, "RetornoOfstring2"},
        {"VincularNotaFiscal", 2, "RetornoOfboolean2"},
    };
    NfeRegistered c;
    const InterfaceDef& i = c.nfe();
    const InterfaceEntry e = c.entry();
    EXPECT_EQ(e.ns, "http://tempuri.org/");
    EXPECT_EQ(e.soapActionPattern, "http://tempuri.org/INFe/%operationName%");
    EXPECT_EQ(e.encoding, "utf-8");
    EXPECT_TRUE(e.document);
    EXPECT_EQ(e.documentation, "");
    EXPECT_EQ(e.externalName, "");
    ASSERT_EQ(i.operations.size(), std::size(ops));
    ASSERT_EQ(e.methods.size(), std::size(ops));
    const std::string ws = nfeDc("SGT.WebService");
    for (size_t k = 0; k < std::size(ops); ++k) {
        const Op& want = ops[k];
        const OperationDef& o = i.operations[k];
        const MethodInfo& m = e.methods[k];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(o.name, want.name);
        EXPECT_EQ(o.params.size(), want.params);
        EXPECT_EQ(o.resultWord, want.result);
        EXPECT_EQ(e.soapAction(o.name), "http://tempuri.org/INFe/" + o.name);
        EXPECT_EQ(m.name, o.name);
        EXPECT_EQ(m.externalName, "");
        EXPECT_EQ(m.returnName, o.name + "Result");
        EXPECT_EQ(flagLetters(m.returnFlags), "o n");

        std::vector<ParamInfo> expected;
        for (const ParamDef& p : o.params) {
            EXPECT_EQ(p.direction, Direction::In) << p.name;
            ParamInfo info;
            info.name = p.name;
            switch (p.type.kind) {
                case Kind::Object:
                    info.ns = c.types.classEntry(*p.type.cls)->ns;
                    info.flags = flag::nillable;
                    break;
                case Kind::Array: {
                    info.ns = c.types.entryOf(*p.type.array)->ns;
                    const TypeRef& el = p.type.array->element;
                    info.itemName =
                        el.kind == Kind::String ? "string" : c.types.classEntry(*el.cls)->xmlName();
                    info.flags = flag::nillable;
                    break;
                }
                case Kind::ByteStream:
                    info.ns = c.types.entryOf(*p.type.array)->ns;
                    break;
                case Kind::String:
                case Kind::DateTime:
                    info.flags = flag::nillable;
                    break;
                default:
                    break;
            }
            if (!info.ns.empty() || info.flags) expected.push_back(info);
        }
        expected.push_back(ParamInfo{m.returnName, "", ws, "", flag::nillable});
        ASSERT_EQ(m.params.size(), expected.size());
        for (size_t p = 0; p < expected.size(); ++p) {
            SCOPED_TRACE(expected[p].name);
            EXPECT_EQ(m.params[p].name, expected[p].name);
            EXPECT_EQ(m.params[p].externalName, "");
            EXPECT_EQ(m.params[p].ns, expected[p].ns);
            EXPECT_EQ(m.params[p].itemName, expected[p].itemName);
            EXPECT_EQ(flagLetters(m.params[p].flags), flagLetters(expected[p].flags));
        }
    }

    // The registered parameters as the service has them: each one's flags, namespace and item
    // name; nullptr flags for one that is not registered at all.
    struct Param {
        const char* operation;
        const char* param;
        const char* flags;  // nullptr: not registered
        std::string ns;
        const char* item;
    };
    const std::string carga = nfeDc("Dominio.ObjetosDeValor.WebService.Carga");
    const std::string nfe = nfeDc("Dominio.ObjetosDeValor.Embarcador.NFe");
    const Param params[] = {
        {"EnviarStreamImagemCanhoto", "imagem", "", messageNamespace(), ""},
        {"EnviarArquivoXMLNFe", "arquivo", "", messageNamespace(), ""},
        {"EnviarStreamImagemOcorrencia", "imagem", "", messageNamespace(), ""},
        {"EnviarXMLNotaFiscal", "arquivo", "", messageNamespace(), ""},
        {"EnviarImagemCanhoto", "dataEntregaNotaCliente", "n", "", ""},
        {"EnviarImagemCanhoto", "latitude", "n", "", ""},
        {"EnviarImagemCanhoto", "usuario", nullptr, "", ""},
        {"EnviarImagemCanhoto", "numeroNota", nullptr, "", ""},
        {"EnvioNFeColeta", "numeroOS", "n", "", ""},
        {"EnvioNFeColeta", "taraContainer", nullptr, "", ""},
        {"EnvioNFeColeta", "listaLacres", "n", serializationArraysNamespace(), "string"},
        {"EnvioNFeColeta", "listaChaves", "n", serializationArraysNamespace(), "string"},
        {"BuscarNotasPorNumeroCarga", "numerosCarga", "n", serializationArraysNamespace(),
         "string"},
        {"BuscarNotasPorNumeroCarga", "dataCriacaoCargaInicial", "n", "", ""},
        {"IntegrarNotasFiscais", "TokensXMLNotasFiscais", "n", nfe, "TokenNF"},
        {"IntegrarNotasFiscaisComAverbacaoeValePedagio", "Averbacao", "n",
         nfeDc("Dominio.ObjetosDeValor.Embarcador.Carga"), ""},
        {"IntegrarNotasFiscaisComAverbacaoeValePedagio", "ValePedagio", "n",
         nfeDc("Dominio.ObjetosDeValor.MDFe"), ""},
        {"IntegrarNotaFiscalPorPedido", "Pedido", "n", carga, ""},
        {"IntegrarNotaFiscalPorPedido", "TokenXMLNotaFiscal", "n", nfe, ""},
        {"RemoverNotaFiscal", "notaFiscal", "n", carga, ""},
        {"InformarNotasFiscaisPorNumeroControle", "notasFiscais", "n", nfe, "NotaFiscal"},
        {"InformarNotasFiscaisPorNumeroControle", "NumeroControle", "n", "", ""},
        {"EnviarDigitalizacaoCanhoto", "canhotoIntegracao", "n", nfe, ""},
        {"VincularNotaFiscal", "protocolo", "n", carga, ""},
        {"VincularNotaFiscal", "listaNotasFiscaisChaves", "n", nfe, "NotaFiscalChave"},
        {"VincularNotaFiscal", "VincularNotaFiscalResult", "n", nfeDc("SGT.WebService"), ""},
        {"ExcluirNotaFiscal", "protocoloNotaFiscal", nullptr, "", ""},
        {"SolicitarCancelamentoDoPedido", "protocoloIntegracaoPedido", nullptr, "", ""},
        {"SolicitarCancelamentoDoPedido", "motivoDoCancelamento", "n", "", ""},
    };
    for (const Param& p : params) {
        SCOPED_TRACE(std::string(p.operation) + " " + p.param);
        ASSERT_TRUE(i.operation(p.operation)->param(p.param) ||
                    std::string(p.param) == std::string(p.operation) + "Result");
        const ParamInfo* info = e.param(p.operation, p.param);
        if (!p.flags) {
            EXPECT_FALSE(info);
            continue;
        }
        ASSERT_TRUE(info);
        EXPECT_EQ(flagLetters(info->flags), p.flags);
        EXPECT_EQ(info->ns, p.ns);
        EXPECT_EQ(info->itemName, p.item);
    }
}

// Class and alias registered under their names, one XML type in one namespace: the numbered
// class with its XML name as external name, the alias with it only where its name differs.
TEST(NfeContract, ExternalNamesAndNamesakesToldApartByNamespace) {
    NfeRegistered c;
    struct Alias {
        const char* alias;
        const char* cls;
        const char* xml;
    };
    const Alias renamed[] = {
        {"Empresa2", "Empresa4", "Empresa"},
        {"NotaFiscal2", "NotaFiscal4", "NotaFiscal"},
    };
    for (const Alias& a : renamed) {
        SCOPED_TRACE(a.alias);
        const ClassDef& alias = c.unit->classDef(a.alias);
        ASSERT_TRUE(alias.isAlias());
        EXPECT_EQ(alias.base->name, a.cls);
        const TypeEntry ea = c.of(a.alias), ec = c.of(a.cls);
        EXPECT_EQ(ea.registeredName, a.alias);
        EXPECT_EQ(ea.externalName, a.xml);
        EXPECT_EQ(ec.registeredName, a.cls);
        EXPECT_EQ(ec.externalName, a.xml);
        EXPECT_EQ(ea.ns, ec.ns);
    }
    size_t plain = 0;
    for (const ClassDef& cls : c.unit->classes()) {
        if (!cls.isAlias() || cls.name == "Empresa2" || cls.name == "NotaFiscal2") continue;
        ++plain;
        const TypeEntry ea = *c.types.entryOf(cls);
        const TypeEntry ec = *c.types.entryOf(*cls.base);
        EXPECT_EQ(ea.registeredName, cls.name);
        EXPECT_EQ(ea.externalName, "") << cls.name;
        EXPECT_EQ(ec.registeredName, cls.base->name) << cls.name;
        EXPECT_EQ(ec.externalName, cls.name) << cls.name;
        EXPECT_EQ(ea.ns, ec.ns) << cls.name;
    }
    EXPECT_EQ(plain, 85u);
    // Of the arrays and enumerations only one is registered under another XML name.
    for (const TypeEntry& t : c.types.entries()) {
        if (t.type->category == TypeDef::Category::Class) continue;
        EXPECT_EQ(t.registeredName, t.type->name);
        EXPECT_EQ(t.externalName, t.type->name == "ArrayOfNotaFiscal2" ? "ArrayOfNotaFiscal" : "")
            << t.type->name;
    }

    // One XML name, two pairs: each look-up finds the class of its namespace.
    struct Pair {
        const char* clr;
        const char* xml;
        const char* found;
    };
    const Pair pairs[] = {
        {"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Empresa", "Empresa3"},
        {"Dominio.ObjetosDeValor", "Empresa", "Empresa4"},
        {"Dominio.ObjetosDeValor.WebService.Carga", "NotaFiscal", "NotaFiscal3"},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscal", "NotaFiscal4"},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", "ArrayOfNotaFiscal", "ArrayOfNotaFiscal"},
        {"Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfNotaFiscal", "ArrayOfNotaFiscal2"},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(std::string(p.clr) + " " + p.xml);
        const std::optional<TypeEntry> found = c.types.find(nfeDc(p.clr), p.xml);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->type->name, p.found);
    }
    EXPECT_EQ(c.unit->classDef("Empresa").base->name, "Empresa3");
    EXPECT_EQ(c.unit->classDef("NotaFiscal").base->name, "NotaFiscal3");
    EXPECT_EQ(c.unit->arrayDef("ArrayOfNotaFiscal").element.cls, &c.unit->classDef("NotaFiscal4"));
    EXPECT_EQ(c.unit->arrayDef("ArrayOfNotaFiscal2").element.cls, &c.unit->classDef("NotaFiscal3"));
    EXPECT_NE(c.unit->classDef("Empresa3").fields().size(),
              c.unit->classDef("Empresa4").fields().size());
}

// Inside the unit only a class and its alias share a namespace and an XML name, the class
// first, so that a look-up finds the class.
TEST(NfeContract, OnlyAClassAndItsAliasShareAnXmlType) {
    NfeRegistered c;
    std::map<std::pair<std::string, std::string>, std::vector<const TypeDef*>> byPair;
    for (const TypeEntry& t : c.types.entries()) byPair[{t.ns, t.xmlName()}].push_back(t.type);
    for (const auto& [pair, defs] : byPair) {
        SCOPED_TRACE(pair.first + " " + pair.second);
        if (defs.size() == 1) {
            EXPECT_NE(defs[0]->category, TypeDef::Category::Class);
            continue;
        }
        ASSERT_EQ(defs.size(), 2u);
        const auto* cls = dynamic_cast<const ClassDef*>(defs[0]);
        const auto* alias = dynamic_cast<const ClassDef*>(defs[1]);
        ASSERT_TRUE(cls && alias);
        EXPECT_FALSE(cls->isAlias());
        EXPECT_EQ(alias->base, cls);
        EXPECT_EQ(c.types.find(pair.first, pair.second)->type, cls);
    }
}

// Every array field of every class has its item name, the XML name of its element type, right
// after its class; nothing else is registered as a property name.
TEST(NfeContract, ArrayItemNames) {
    NfeRegistered c;
    size_t count = 0;
    std::set<std::string> classes;
    for (const ClassDef& cls : c.unit->classes()) {
        if (cls.isAlias()) {
            EXPECT_TRUE(c.types.entryOf(cls)->propNames.empty()) << cls.name;
            continue;
        }
        const TypeEntry e = *c.types.entryOf(cls);
        size_t arrays = 0;
        for (const FieldDef& f : cls.fields()) {
            if (f.type.kind != Kind::Array) continue;
            ++arrays;
            const TypeRef& el = f.type.array->element;
            ASSERT_TRUE(el.kind == Kind::Object || el.kind == Kind::String)
                << cls.name << "." << f.name;
            const std::string item =
                el.kind == Kind::String ? "string" : c.types.classEntry(*el.cls)->xmlName();
            EXPECT_EQ(e.arrayItemName(f.name), item) << cls.name << "." << f.name;
            ++count;
            classes.insert(cls.name);
        }
        EXPECT_EQ(e.propNames.size(), arrays) << cls.name;
    }
    EXPECT_EQ(count, 32u);
    EXPECT_EQ(classes.size(), 17u);
    const std::tuple<const char*, const char*, const char*> rows[] = {
        {"PaginacaoOfProtocolosVQbIXuKl2", "Itens", "Protocolos"},
        {"PaginacaoOfDadosNotaFiscalgj5B5PAD2", "Itens", "DadosNotaFiscal"},
        {"GrupoPessoa2", "TiposOperacaoes", "TipoOperacao"},
        {"Produto2", "Filiais", "Filiais"},
        {"Produto2", "ProdutoLotes", "Lote"},
        {"Pedido2", "Produtos", "CargaPedidoProduto"},
        {"Pedido2", "ProdutosPedido", "Produto"},
        {"Pedido2", "CNPJsDestinatariosNaoAutorizados", "string"},
        {"NotaFiscal4", "Containeres", "Container"},
        {"Veiculo2", "Reboques", "Veiculo"},
        {"Motorista2", "ListaContatos", "MotoristaContato"},
    };
    for (const auto& [cls, field, item] : rows)
        EXPECT_EQ(c.of(cls).arrayItemName(field), item) << cls << "." << field;
    EXPECT_EQ(c.of("Veiculo2").propNames.front(),
              (std::pair<std::string, std::string>{"Anexos", "[ArrayItemName=\"Anexo\"]"}));
    // Every class is registered right before its alias.
    const std::vector<TypeEntry> entries = c.types.entries();
    for (size_t k = 0; k < entries.size(); ++k) {
        const auto* cls = dynamic_cast<const ClassDef*>(entries[k].type);
        if (!cls || cls->isAlias()) continue;
        ASSERT_LT(k + 1, entries.size()) << cls->name;
        const auto* alias = dynamic_cast<const ClassDef*>(entries[k + 1].type);
        EXPECT_TRUE(alias && alias->base == cls) << cls->name;
    }
}

// The value kinds the elements carry: only the elements typed date-time use the holder, every
// other date stays a string; the value elements that are nillable as well as optional.
TEST(NfeContract, DateTimeHoldersAndNillableValues) {
    NfeRegistered c;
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
    for (const auto& [cls, field] : std::initializer_list<std::pair<const char*, const char*>>{
             {"NotaFiscal4", "DataEmissao"},
             {"NotaFiscal4", "DataHoraCriacaoEmbrcador"},
             {"Canhoto2", "DataEntregaNota"},
             {"Empresa4", "DataValidadeANTT"},
             {"Motorista2", "DataNascimento"},
             {"Schedule2", "DataDeadLine"},
             {"RetornoOfboolean2", "DataRetorno"},
         }) {
        const ClassDef& d = c.unit->classDef(cls);
        EXPECT_EQ(d.fields()[static_cast<size_t>(d.indexOf(field))].type.kind, Kind::String)
            << cls << "." << field;
    }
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

// Names as the service spells them: fields and enumeration members.
TEST(NfeContract, NamesAsSpelt) {
    NfeRegistered c;
    const std::pair<const char*, const char*> fields[] = {
        {"NotaFiscal4", "DataHoraCriacaoEmbrcador"},
        {"Empresa4", "Inscricao_ST"},
        {"Produto2", "MetroCubito"},
        {"Produto2", "CodigocEAN"},
        {"Container2", "DencidadeProduto"},
        {"Motorista2", "tipoMotorista"},
        {"GrupoPessoa2", "TiposOperacaoes"},
        {"Protocolos4", "protocoloIntegracaoCarga"},
        {"Protocolos4", "protocoloIntegracaoPedido"},
        {"Pedido2", "ExecaoCap"},
        {"Pessoa2", "ExigirNumeroNumeroReferenciaCliente"},
    };
    for (const auto& [cls, field] : fields)
        EXPECT_GE(c.unit->classDef(cls).indexOf(field), 0) << cls << "." << field;
    EXPECT_LT(c.unit->classDef("Motorista2").indexOf("TipoMotorista"), 0);
    const std::pair<const char*, const char*> members[] = {
        {"TipoContaBanco", "Poupança"},
        {"TipoEmbarcacao", "LançamentoDeLinhas"},
        {"TipoPagamento", "A_Pagar"},
        {"ModalidadePagamentoFrete", "A_Pagar"},
        {"UnidadeMedida", "M3_ST"},
        {"ParametroRateioFormula", "todos"},
        {"ParametroRateioFormula", "peso"},
        {"ParametroRateioFormula", "porCTe"},
        {"TipoComponenteFrete", "TODOS"},
        {"SituacaoFilial", "SemSitaucao"},
        {"SituacaoFilial", "RecibidoDeMRDR"},
        {"SituacaoDigitalizacaoCanhoto", "AgAprovocao"},
        {"TipoPropostaMultimodal", "TAkePayCabotagem"},
    };
    for (const auto& [enumeration, member] : members)
        EXPECT_TRUE(c.unit->enumDef(enumeration).has(member)) << enumeration << " " << member;
    const std::pair<const char*, size_t> sizes[] = {
        {"TipoEmbarcacao", 56},      {"TipoParentesco", 18}, {"OrgaoEmissorRG", 17},
        {"TipoComponenteFrete", 13}, {"StatusNfe", 2},
    };
    for (const auto& [enumeration, size] : sizes)
        EXPECT_EQ(c.unit->enumDef(enumeration).members.size(), size) << enumeration;
    EXPECT_EQ(c.unit->enumDef("TipoParentesco").members.back(), "Esposo");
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

TEST(NfeContract, ASecondRegistrationChangesNoRegistry) {
    NfeRegistered c;
    const std::string first = test::registryListing(c.interfaces, c.types);
    ws_nfe::RegistraWSNFe(*c.unit, c.interfaces, c.types, {});
    EXPECT_EQ(test::registryListing(c.interfaces, c.types), first);
    EXPECT_EQ(c.types.size(), 254u);
    EXPECT_EQ(c.interfaces.size(), 1u);

    // Declarations built afresh register the same entries.
    NfeRegistered other;
    EXPECT_EQ(test::registryListing(other.interfaces, other.types), first);

    // Through the module's load list, run again after release.
    RegistraContratos();
    const std::string module = test::registryListing(InvRegistry(), RemTypeRegistry());
    EXPECT_TRUE(InvRegistry().find(UnidadeContratos("WSNFe").interfaceDef("INFe")));
    LiberaContratos();
    RegistraContratos();
    EXPECT_EQ(test::registryListing(InvRegistry(), RemTypeRegistry()), module);
    LiberaContratos();
}

}  // namespace
}  // namespace zempo
