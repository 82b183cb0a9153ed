// The transport-bill contract's unit registered alone into registries of its own: what it
// declares and registers, per namespace and per operation, its external and item names, the
// namesakes it tells apart by namespace, the names as the service spells them and registration
// run again.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <sstream>

#include "contracts/Contratos.h"
#include "contracts/WSCTe.h"
#include "contracts/WSCTe_tabelas.h"
#include "contracts/contract.h"
#include "contracts/namespaces.h"
#include "contracts/registry.h"
#include "tests/contracts/support/fixture.h"

namespace zempo {
namespace {

using namespace contracts;

const UnidadeContrato& cteUnitOfList(std::string_view name) {
    for (const UnidadeContrato& u : UnidadesContratos())
        if (u.nome == name) return u;
    throw std::out_of_range("no unit " + std::string(name));
}

// The transport-bill unit of the load list declared afresh and registered alone.
struct CteUnit {
    CteUnit() {
        const UnidadeContrato& u = cteUnitOfList("WSCTe");
        unit = u.monta();
        u.registra(*unit, interfaces, types, {});
    }
    const InterfaceDef& cte() const { return unit->interfaceDef("ICTe"); }
    InterfaceEntry entry() const { return *interfaces.find(cte()); }
    TypeEntry of(const char* name) const {
        if (const ClassDef* c = unit->findClass(name)) return *types.entryOf(*c);
        if (const ArrayDef* a = unit->findArray(name)) return *types.entryOf(*a);
        return *types.entryOf(unit->enumDef(name));
    }
    const FieldDef& field(const char* cls, const char* name) const {
        const ClassDef& c = unit->classDef(cls);
        const int at = c.indexOf(name);
        if (at < 0) throw std::out_of_range(std::string(cls) + "." + name);
        return c.fields()[static_cast<size_t>(at)];
    }

    std::unique_ptr<ContractUnit> unit;
    InvokableRegistry interfaces;
    RemotableTypeRegistry types;
};

std::string cteDc(std::string_view clr) {
    return dataContractNamespace(clr);
}

TEST(CteContract, TheUnitAloneRegistersTheWholeContract) {
    CteUnit c;
    ASSERT_EQ(c.unit->interfaces().size(), 1u);
    EXPECT_EQ(c.cte().operations.size(), 42u);

    const InterfaceEntry e = c.entry();
    EXPECT_EQ(c.interfaces.size(), 1u);
    EXPECT_EQ(e.methods.size(), 42u);
    size_t params = 0;
    for (const MethodInfo& m : e.methods) params += m.params.size();
    EXPECT_EQ(params, 110u);

    size_t classes = 0, aliases = 0;
    for (const ClassDef& cls : c.unit->classes()) (cls.isAlias() ? aliases : classes)++;
    EXPECT_EQ(classes, 119u);
    EXPECT_EQ(aliases, 119u);
    EXPECT_EQ(c.unit->arrays().size(), 49u);
    EXPECT_EQ(c.unit->enumerations().size(), 62u);

    const std::vector<TypeEntry> entries = c.types.entries();
    EXPECT_EQ(entries.size(), 349u);
    std::map<TypeDef::Category, size_t> byCategory;
    size_t itemNames = 0, withItemNames = 0;
    std::set<std::pair<std::string, std::string>> pairs;
    for (const TypeEntry& t : entries) {
        ++byCategory[t.type->category];
        itemNames += t.propNames.size();
        if (!t.propNames.empty()) ++withItemNames;
        pairs.emplace(t.ns, t.xmlName());
    }
    EXPECT_EQ(byCategory[TypeDef::Category::Class], 238u);
    EXPECT_EQ(byCategory[TypeDef::Category::Array], 49u);
    EXPECT_EQ(byCategory[TypeDef::Category::Enumeration], 62u);
    EXPECT_EQ(itemNames, 53u);
    EXPECT_EQ(withItemNames, 30u);
    EXPECT_EQ(pairs.size(), 230u);
    for (const ClassDef& cls : c.unit->classes()) EXPECT_TRUE(c.types.entryOf(cls)) << cls.name;
    for (const ArrayDef& a : c.unit->arrays()) EXPECT_TRUE(c.types.entryOf(a)) << a.name;
    for (const EnumDef& en : c.unit->enumerations()) EXPECT_TRUE(c.types.entryOf(en)) << en.name;
}

// The three class tables in declaration order, each with its first and last class, and the
// largest classes.
TEST(CteContract, ClassesPerGroupAndTheLargestClasses) {
    struct Group {
        const char* name;
        size_t classes;
        const char* first;
        const char* last;
    };
    const Group groups[] = {
        {"Cadastros", 36, "Anexo2", "CentroResultado4"},
        {"Documento", 42, "ModalDutoviario2", "ContaContabil2"},
        {"Retorno", 41, "RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2",
         "RetornoIntegracaoPagamento2"},
    };
    const std::span<const ws_cte::GrupoClasses> got = ws_cte::GruposClassesCTe();
    ASSERT_EQ(got.size(), std::size(groups));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(groups[i].name);
        EXPECT_STREQ(got[i].nome, groups[i].name);
        const std::span<const ClassRow> rows = got[i].classes();
        ASSERT_EQ(rows.size(), groups[i].classes);
        EXPECT_EQ(rows.front().name, groups[i].first);
        EXPECT_EQ(rows.back().name, groups[i].last);
    }

    CteUnit c;
    const std::pair<const char*, size_t> fields[] = {
        {"CTe4", 127},      {"CTe3", 67},       {"Veiculo2", 54},         {"Pessoa2", 43},
        {"Motorista4", 30}, {"CTeFatura2", 25}, {"InformacaoModal2", 25}, {"DadosAverbacao2", 23},
    };
    for (const auto& [cls, count] : fields)
        EXPECT_EQ(c.unit->classDef(cls).fields().size(), count) << cls;
    // An alias has its class's fields and none of its own; every field is optional.
    EXPECT_EQ(c.unit->classDef("CTe2").fields().size(), 127u);
    EXPECT_TRUE(c.unit->classDef("CTe2").ownFields.empty());
    for (const ClassDef& cls : c.unit->classes())
        for (const FieldDef& f : cls.ownFields) EXPECT_TRUE(f.isOptional()) << cls.name << f.name;
}

// What the unit registers in each of its 23 namespaces: classes with their aliases (two
// entries each), arrays and enumerations.
TEST(CteContract, EntriesPerNamespace) {
    struct Row {
        const char* ns;  // a CLR namespace, "#arrays" or "#message"
        size_t classes, arrays, enumerations;
    };
    const Row rows[] = {
        {"Dominio.ObjetosDeValor.WebService.CTe", 17, 11, 0},
        {"Dominio.Enumeradores", 0, 0, 21},
        {"Dominio.ObjetosDeValor.Enumerador", 0, 0, 1},
        {"Dominio.ObjetosDeValor.Embarcador.Carga", 14, 8, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", 0, 0, 40},
        {"Dominio.ObjetosDeValor.Embarcador.Pessoas", 6, 1, 0},
        {"#message", 0, 1, 0},
        {"Dominio.ObjetosDeValor", 2, 1, 0},
        {"Dominio.ObjetosDeValor.WebService", 1, 0, 0},
        {"#arrays", 0, 2, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Localidade", 4, 0, 0},
        {"SGT.WebService", 20, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Escrituracao", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", 34, 19, 0},
        {"Dominio.ObjetosDeValor.WebService.Ocorrencia", 2, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", 2, 1, 0},
        {"Dominio.ObjetosDeValor.WebService.Carga", 1, 0, 0},
        {"Dominio.ObjetosDeValor.CTe", 1, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.ICMS", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Frota", 8, 2, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Frete", 3, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.ISS", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Financeiro", 1, 0, 0},
    };
    CteUnit c;
    const auto uri = [](std::string_view key) {
        if (key == "#arrays") return serializationArraysNamespace();
        if (key == "#message") return messageNamespace();
        return cteDc(key);
    };
    std::map<std::string, std::array<size_t, 3>> got;
    for (const TypeEntry& t : c.types.entries()) {
        std::array<size_t, 3>& n = got[t.ns];
        if (t.type->category == TypeDef::Category::Class) ++n[0];
        if (t.type->category == TypeDef::Category::Array) ++n[1];
        if (t.type->category == TypeDef::Category::Enumeration) ++n[2];
    }
    EXPECT_EQ(got.size(), std::size(rows));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.ns);
        const std::array<size_t, 3> want = {2 * r.classes, r.arrays, r.enumerations};
        EXPECT_EQ(got[uri(r.ns)], want);
    }
}

// Every operation in declaration order with its parameters and result, its SOAP action and its
// method entry; the parameter entries follow the contract's uniform rule, checked against the
// registered types the parameters name.
TEST(CteContract, EveryOperationAndItsRegisteredParameters) {
    struct Op {
        const char* name;
        size_t params;
        const char* result;
    };
    const Op ops[] = {
        {"BuscarAverbacaoCTes", 4, "RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU2"},
        {"BuscarCTes", 4, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
        {"BuscarCTesTk", 5, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
        {"BuscarCTesPorCarga", 4, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
        {"BuscarCTesPorOcorrencia", 4, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
        {"BuscarCTesPorBoleto", 5, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
        {"BuscarCTesPorPeriodo", 7, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
        {"BuscarCTesPorPeriodoTk", 8, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
        {"BuscarCTesComplementaresAguardandoIntegracao", 4,
         "RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU2"},
        {"ConfirmarIntegracaoCTeComplementar", 1, "RetornoOfboolean2"},
        {"GerarCCe", 2, "RetornoOfboolean2"},
        {"EnviarCCe", 1, "RetornoOfboolean2"},
        {"ConfirmarRecebimentoCancelamentoCTeComplementar", 1, "RetornoOfboolean2"},
        {"BuscarCTePorProtocolo", 2, "RetornoOfCTepIzbOyUQ2"},
        {"InformarPrevisaoPagamentoCTe", 3, "RetornoOfboolean2"},
        {"ConfirmarPagamentoCTe", 3, "RetornoOfboolean2"},
        {"BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta", 2,
         "RetornoOfPaginacaoOfint51p1vPsU2"},
        {"BuscarTitulosPorPeriodo", 4, "RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU2"},
        {"BuscarCTeCanceladoPorProtocolo", 2, "RetornoOfCTepIzbOyUQ2"},
        {"ConfirmarConsultaCTeCancelado", 1, "RetornoOfboolean2"},
        {"BuscarOutrosDocsPorPeriodo", 5, "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"},
        {"BuscarFaturaCTes", 4, "RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU2"},
        {"QuitarTituloCTe", 5, "RetornoOfboolean2"},
        {"BuscarFaturasCTePorProtocolo", 1, "RetornoOfFaturasCTepIzbOyUQ2"},
        {"BuscarNotaFiscal", 1, "RetornoOfDocumentosCTepIzbOyUQ2"},
        {"BuscarCTesFaturadosPendenteDeIntegracao", 2, "RetornoOfPaginacaoOfint51p1vPsU2"},
        {"ConfirmarIntegracaoCTeFaturado", 1, "RetornoOfboolean2"},
        {"VerificarSituacaoCTe", 1, "RetornoOfArrayOfSituacaoCTepIzbOyUQ2"},
        {"EnviarArquivoXMLCTe", 1, "RetornoOfstring2"},
        {"AnularCTe", 6, "RetornoOfboolean2"},
        {"IntegrarDadosCTesAnteriores", 2, "RetornoOfboolean2"},
        {"IntegrarCTesAnteriores", 2, "RetornoOfboolean2"},
        {"ReemitirCTesRejeitados", 1, "RetornoOfboolean2"},
        {"RetornarIntegracaoPagamento", 1, "RetornoOfboolean2"},
        {"BuscarCTePorChave", 1, "RetornoOfCTe_S2VakUsz2"},
        {"EnviarCTeAnterior", 4, "RetornoOfboolean2"},
        {"EnviarDadosAverbacao", 4, "RetornoOfboolean2"},
        {"BuscarDadosAverbacao", 1, "RetornoOfArrayOfDadosAverbacao_S2VakUsz2"},
        {"SalvarDadosDoMercante", 1, "RetornoOfboolean2"},
        {"IntegrarDadosCTeAnteriores", 1, "RetornoOfboolean2"},
        {"RealizarAnulacaoGerencial", 1, "RetornoOfboolean2"},
        {"EnviarCTe", 2, "RetornoOfboolean2"},
    };
    CteUnit c;
    const InterfaceDef& i = c.cte();
    const InterfaceEntry e = c.entry();
    EXPECT_EQ(e.ns, "http://tempuri.org/");
    EXPECT_EQ(e.encoding, "utf-8");
    EXPECT_TRUE(e.document);
    EXPECT_EQ(e.documentation, "");
    EXPECT_EQ(e.externalName, "");
    EXPECT_EQ(e.soapActionPattern, "http://tempuri.org/ICTe/%operationName%");
    ASSERT_EQ(i.operations.size(), std::size(ops));
    ASSERT_EQ(e.methods.size(), std::size(ops));
    const std::string ws = cteDc("SGT.WebService");
    for (size_t k = 0; k < std::size(ops); ++k) {
        const Op& want = ops[k];
        const OperationDef& o = i.operations[k];
        const MethodInfo& m = e.methods[k];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(o.name, want.name);
        EXPECT_EQ(o.params.size(), want.params);
        EXPECT_EQ(o.resultWord, want.result);
        EXPECT_EQ(e.soapAction(o.name), "http://tempuri.org/ICTe/" + o.name);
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
                    info.flags = flag::nillable;
                    break;
                case Kind::Enumeration:
                    info.ns = c.types.entryOf(*p.type.enumeration)->ns;
                    break;
                case Kind::Integer:
                case Kind::Decimal:
                    break;
                default:
                    ADD_FAILURE() << "a parameter of another kind: " << p.name;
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

    // The registrations the rule above derives, as the service gives them: a parameter, its
    // namespace, item name and flags; nullptr as namespace for one that is not registered.
    struct Param {
        const char* operation;
        const char* param;
        const char* ns;  // a CLR namespace, "#arrays", "#message", "" or nullptr
        const char* item;
        const char* flags;
    };
    const Param params[] = {
        {"BuscarCTes", "protocolo", "Dominio.ObjetosDeValor.WebService.Carga", "", "n"},
        {"BuscarCTes", "tipoDocumentoRetorno", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
         ""},
        {"BuscarCTes", "inicio", nullptr, "", ""},
        {"BuscarCTesTk", "token", "", "", "n"},
        {"GerarCCe", "camposCCe", "Dominio.ObjetosDeValor.WebService.CTe", "", "n"},
        {"GerarCCe", "protocoloCTe", nullptr, "", ""},
        {"VerificarSituacaoCTe", "chavesCTe", "#arrays", "string", "n"},
        {"EnviarArquivoXMLCTe", "arquivo", "#message", "", ""},
        {"AnularCTe", "valorCTeSustituicao", nullptr, "", ""},
        {"AnularCTe", "observacaoCTeSustituicao", "", "", "n"},
        {"QuitarTituloCTe", "valorAcrescimo", nullptr, "", ""},
        {"IntegrarDadosCTesAnteriores", "Ctes", "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe",
         "n"},
        {"IntegrarCTesAnteriores", "TokensXMLCtes", "Dominio.ObjetosDeValor.Embarcador.CTe",
         "TokenCte", "n"},
        {"RetornarIntegracaoPagamento", "retornoIntegracaoPagamento",
         "Dominio.ObjetosDeValor.Embarcador.Escrituracao", "", "n"},
        {"EnviarCTe", "cte", "Dominio.ObjetosDeValor.Embarcador.CTe", "", "n"},
        {"EnviarCTe", "protocoloCarga", nullptr, "", ""},
        {"EnviarCTe", "EnviarCTeResult", "SGT.WebService", "", "n"},
    };
    for (const Param& p : params) {
        SCOPED_TRACE(std::string(p.operation) + " " + p.param);
        const ParamInfo* got = e.param(p.operation, p.param);
        if (!p.ns) {
            EXPECT_FALSE(got);
            continue;
        }
        ASSERT_TRUE(got);
        const std::string ns = std::string(p.ns) == "#arrays"    ? serializationArraysNamespace()
                               : std::string(p.ns) == "#message" ? messageNamespace()
                               : *p.ns                           ? cteDc(p.ns)
                                                                 : std::string();
        EXPECT_EQ(got->ns, ns);
        EXPECT_EQ(got->itemName, p.item);
        EXPECT_EQ(flagLetters(got->flags), p.flags);
    }
}

// Class and alias registered under their names, one XML type in one namespace: the numbered
// class with its XML name as external name, the alias with it only where its name differs.
TEST(CteContract, ExternalNamesOfAliasesArraysAndEnumerations) {
    CteUnit c;
    struct Alias {
        const char* alias;
        const char* cls;
        const char* xml;
    };
    const Alias renamed[] = {
        {"Motorista2", "Motorista4", "Motorista"},
        {"CentroResultado2", "CentroResultado4", "CentroResultado"},
        {"CTeComplementar2", "CTeComplementar4", "CTeComplementar"},
        {"Observacao2", "Observacao4", "Observacao"},
        {"CTe2", "CTe4", "CTe"},
    };
    std::set<std::string> renamedAliases;
    for (const Alias& a : renamed) {
        SCOPED_TRACE(a.alias);
        renamedAliases.insert(a.alias);
        const ClassDef& alias = c.unit->classDef(a.alias);
        ASSERT_TRUE(alias.isAlias());
        EXPECT_EQ(alias.base->name, a.cls);
        const TypeEntry ea = *c.types.entryOf(alias);
        const TypeEntry ec = *c.types.entryOf(*alias.base);
        EXPECT_EQ(ea.registeredName, a.alias);
        EXPECT_EQ(ea.externalName, a.xml);
        EXPECT_EQ(ec.registeredName, a.cls);
        EXPECT_EQ(ec.externalName, a.xml);
        EXPECT_EQ(ea.ns, ec.ns);
    }
    size_t plain = 0;
    for (const ClassDef& cls : c.unit->classes()) {
        if (!cls.isAlias() || renamedAliases.count(cls.name)) continue;
        ++plain;
        const TypeEntry ea = *c.types.entryOf(cls);
        const TypeEntry ec = *c.types.entryOf(*cls.base);
        EXPECT_EQ(ea.externalName, "") << cls.name;
        EXPECT_EQ(ea.xmlName(), ec.xmlName()) << cls.name;
        EXPECT_EQ(ec.externalName, cls.name) << cls.name;
        EXPECT_EQ(ea.ns, ec.ns) << cls.name;
    }
    EXPECT_EQ(plain, 119u - std::size(renamed));

    struct Type {
        const char* name;
        const char* xml;
        std::string ns;
    };
    const Type types[] = {
        {"ArrayOfMotorista2", "ArrayOfMotorista", cteDc("Dominio.ObjetosDeValor")},
        {"ArrayOfCTe2", "ArrayOfCTe", cteDc("Dominio.ObjetosDeValor.Embarcador.CTe")},
        {"ArrayOfObservacao2", "ArrayOfObservacao", cteDc("Dominio.ObjetosDeValor.CTe")},
        {"UnidadeMedida2", "UnidadeMedida", cteDc("Dominio.Enumeradores")},
    };
    std::set<std::string> renamedTypes;
    for (const Type& t : types) {
        SCOPED_TRACE(t.name);
        renamedTypes.insert(t.name);
        const TypeEntry e = c.of(t.name);
        EXPECT_EQ(e.registeredName, t.name);
        EXPECT_EQ(e.externalName, t.xml);
        EXPECT_EQ(e.ns, t.ns);
    }
    for (const TypeEntry& e : c.types.entries()) {
        if (e.type->category != TypeDef::Category::Class && !renamedTypes.count(e.type->name)) {
            EXPECT_EQ(e.externalName, "") << e.type->name;
        }
    }
}

// Namesakes of the unit told apart by namespace: a look-up by namespace and XML name yields the
// type of that namespace, a class before its alias.
TEST(CteContract, NamesakesAreToldApartByNamespace) {
    CteUnit c;
    struct Namesake {
        const char* ns;
        const char* xml;
        const char* type;
    };
    const Namesake rows[] = {
        {"Dominio.ObjetosDeValor.WebService.CTe", "CTe", "CTe4"},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "CTe", "CTe3"},
        {"Dominio.ObjetosDeValor.WebService.CTe", "ArrayOfCTe", "ArrayOfCTe"},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfCTe", "ArrayOfCTe2"},
        {"Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista", "Motorista4"},
        {"Dominio.ObjetosDeValor", "Motorista", "Motorista3"},
        {"Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfMotorista", "ArrayOfMotorista"},
        {"Dominio.ObjetosDeValor", "ArrayOfMotorista", "ArrayOfMotorista2"},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "Observacao", "Observacao3"},
        {"Dominio.ObjetosDeValor.CTe", "Observacao", "Observacao4"},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfObservacao", "ArrayOfObservacao"},
        {"Dominio.ObjetosDeValor.CTe", "ArrayOfObservacao", "ArrayOfObservacao2"},
        {"Dominio.ObjetosDeValor.Embarcador.Financeiro", "CentroResultado", "CentroResultado4"},
        {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", "CentroResultado",
         "CentroResultado3"},
        {"Dominio.ObjetosDeValor.WebService.CTe", "CTeComplementar", "CTeComplementar3"},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "CTeComplementar", "CTeComplementar4"},
        {"Dominio.Enumeradores", "UnidadeMedida", "UnidadeMedida2"},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", "UnidadeMedida", "UnidadeMedida3"},
    };
    for (const Namesake& r : rows) {
        SCOPED_TRACE(std::string(r.ns) + " " + r.xml);
        const std::optional<TypeEntry> found = c.types.find(cteDc(r.ns), r.xml);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->type->name, r.type);
        EXPECT_EQ(found->type->unit, c.unit.get());
    }
    EXPECT_EQ(c.unit->classDef("UnidadeMedida").base, &c.unit->classDef("UnidadeMedida3"));
    EXPECT_FALSE(c.unit->findEnumeration("UnidadeMedida"));
    // Two container documents of the same fields stay two classes of two XML names.
    const ClassDef& aquaviario = c.unit->classDef("ModalAquaviarioContainerDocumento2");
    const ClassDef& multimodal = c.unit->classDef("ModalMultimodalContainerDocumento2");
    ASSERT_EQ(aquaviario.fields().size(), multimodal.fields().size());
    for (size_t i = 0; i < aquaviario.fields().size(); ++i)
        EXPECT_EQ(aquaviario.fields()[i].name, multimodal.fields()[i].name);
    EXPECT_EQ(c.types.entryOf(aquaviario)->xmlName(), "ModalAquaviarioContainerDocumento");
    EXPECT_EQ(c.types.entryOf(multimodal)->xmlName(), "ModalMultimodalContainerDocumento");

    // Inside the unit only a class and its alias share a namespace and an XML name.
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
    }
}

// Every array field has its item name, the XML name of its element type, and nothing else is
// registered as a property name.
TEST(CteContract, ArrayItemNames) {
    CteUnit c;
    size_t count = 0;
    std::set<std::string> classes;
    for (const ClassDef& cls : c.unit->classes()) {
        const TypeEntry e = *c.types.entryOf(cls);
        if (cls.isAlias()) {
            EXPECT_TRUE(e.propNames.empty()) << cls.name;
            continue;
        }
        size_t arrays = 0;
        for (const FieldDef& f : cls.fields()) {
            if (f.type.kind != Kind::Array) continue;
            ++arrays;
            const TypeRef& el = f.type.array->element;
            std::string item;
            switch (el.kind) {
                case Kind::Object:
                    item = c.types.classEntry(*el.cls)->xmlName();
                    break;
                case Kind::String:
                    item = "string";
                    break;
                case Kind::Integer:
                    item = "int";
                    break;
                default:
                    ADD_FAILURE() << cls.name << "." << f.name;
            }
            EXPECT_EQ(e.arrayItemName(f.name), item) << cls.name << "." << f.name;
            // The items travel in the namespace of the unit's named array of their type.
            EXPECT_FALSE(f.type.array->name.empty()) << cls.name << "." << f.name;
            ++count;
            classes.insert(cls.name);
        }
        EXPECT_EQ(e.propNames.size(), arrays) << cls.name;
    }
    EXPECT_EQ(count, 53u);
    EXPECT_EQ(classes.size(), 30u);
    const std::tuple<const char*, const char*, const char*> rows[] = {
        {"FaturasCTe2", "Faturas", "Faturas"},
        {"PaginacaoOfint2", "Itens", "int"},
        {"CTe4", "ProtocolosDePedidos", "int"},
        {"CTe4", "ObservacoesContribuinte", "Observacao"},
        {"CTe3", "ObservacoesFisco", "Observacao"},
        {"DadosCTes2", "ListaCte", "CTe"},
        {"PaginacaoOfCTepIzbOyUQ2", "Itens", "CTe"},
        {"RetornoOfArrayOfSituacaoCTepIzbOyUQ2", "Objeto", "SituacaoCTe"},
        {"RetornoOfArrayOfDadosAverbacao_S2VakUsz2", "Objeto", "DadosAverbacao"},
        {"TipoOperacao2", "CNPJsDaOperacao", "string"},
        {"TipoOperacao2", "CNPJsDestinatariosNaoAutorizados", "string"},
        {"Veiculo2", "Reboques", "Veiculo"},
    };
    for (const auto& [cls, field, item] : rows)
        EXPECT_EQ(c.of(cls).arrayItemName(field), item) << cls << "." << field;
    EXPECT_EQ(c.of("CamposCCe2").propNames.front(),
              (std::pair<std::string, std::string>{"CampoCCe", "[ArrayItemName=\"CampoCCe\"]"}));
}

// The kind of a field as the service types it: dates typed as strings stay strings, only the
// elements typed date-time use the holder; namesake classes and the enumeration of units of
// measure in the fields that hold them.
TEST(CteContract, FieldsKeepTheirOwnTypes) {
    struct Row {
        const char* cls;
        const char* field;
        Kind kind;
        const char* type;  // the class, enumeration or array element named; "" for a scalar
        const char* flags;
    };
    const Row rows[] = {
        {"CTe4", "DataEmissao", Kind::String, "", "o n"},
        {"CTe4", "DataAutorizacao", Kind::String, "", "o n"},
        {"CCe2", "DataEmissao", Kind::DateTime, "", "o n"},
        {"Faturas2", "DataEmissaoFatura", Kind::DateTime, "", "o n"},
        {"Certificado2", "DataFim", Kind::DateTime, "", "o"},
        {"Motorista4", "DataNascimento", Kind::String, "", "o n"},
        {"CTe3", "DataEmissao", Kind::DateTime, "", "o"},
        {"CTe3", "PesoTotal", Kind::Decimal, "", "o"},
        {"QuantidadeCarga2", "Unidade", Kind::Enumeration, "UnidadeMedida2", "o"},
        {"QuantidadeCarga2", "UnidadeMedida", Kind::Object, "UnidadeMedida3", "o n"},
        {"UnidadeDeMedida2", "UnidadeMedida", Kind::Enumeration, "UnidadeMedida2", "o"},
        {"CTeSubstituicao2", "Emitente", Kind::Double, "", "o"},
        {"ModalFerroviarioFerrovia2", "Ferrovia", Kind::Double, "", "o"},
        {"ModalAereo2", "NumeroMinuta", Kind::Int64, "", "o n"},
        {"ModalAereo2", "NumeroOperacionalConhecimentoAereo", Kind::Int64, "", "o n"},
        {"RetornoOfCTepIzbOyUQ2", "Objeto", Kind::Object, "CTe4", "o n"},
        {"RetornoOfCTe_S2VakUsz2", "Objeto", Kind::Object, "CTe3", "o n"},
        {"RetornoOfboolean2", "Objeto", Kind::Boolean, "", "o"},
        {"RetornoOfstring2", "Objeto", Kind::String, "", "o n"},
        {"DadosCTes2", "ListaCte", Kind::Array, "CTe3", "o n"},
        {"PaginacaoOfCTepIzbOyUQ2", "Itens", Kind::Array, "CTe4", "o n"},
        {"CTe3", "ObservacoesContribuinte", Kind::Array, "Observacao3", "o n"},
        {"CTe3", "ObservacoesGeral", Kind::Object, "Observacao3", "o n"},
        {"CTe4", "ObservacoesContribuinte", Kind::Array, "Observacao4", "o n"},
        {"CTe4", "CentroResultado", Kind::Object, "CentroResultado3", "o n"},
        {"Equipamento2", "CentroResultado", Kind::Object, "CentroResultado4", "o n"},
        {"Veiculo2", "CentroResultado", Kind::Object, "CentroResultado4", "o n"},
        {"Veiculo2", "Motoristas", Kind::Array, "Motorista4", "o n"},
        {"Veiculo2", "Reboques", Kind::Array, "Veiculo2", "o n"},
        {"ModalRodoviario2", "Motoristas", Kind::Array, "Motorista3", "o n"},
        {"CTe3", "CTeComplementar", Kind::Object, "CTeComplementar4", "o n"},
        {"PaginacaoOfCTeComplementarpIzbOyUQ2", "Itens", Kind::Array, "CTeComplementar3", "o n"},
        {"Motorista4", "Ativo", Kind::Boolean, "", "o n"},
        {"Motorista4", "tipoMotorista", Kind::Enumeration, "TipoMotorista", "o"},
        {"Faturas2", "SituacaoFatura", Kind::Enumeration, "SituacaoFatura", "o n"},
    };
    CteUnit c;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.cls) + "." + r.field);
        const FieldDef& f = c.field(r.cls, r.field);
        EXPECT_EQ(f.type.kind, r.kind);
        EXPECT_EQ(flagLetters(f.flags), r.flags);
        const TypeRef& t = f.type.kind == Kind::Array ? f.type.array->element : f.type;
        const std::string named = t.cls           ? t.cls->name
                                  : t.enumeration ? t.enumeration->name
                                                  : std::string();
        EXPECT_EQ(named, r.type);
    }
}

TEST(CteContract, ASecondRegistrationAddsNothing) {
    CteUnit c;
    const std::string first = test::registryListing(c.interfaces, c.types);
    cteUnitOfList("WSCTe").registra(*c.unit, c.interfaces, c.types, {});
    EXPECT_EQ(test::registryListing(c.interfaces, c.types), first);
    EXPECT_EQ(c.types.size(), 349u);

    // Through the module's load list, run again after release.
    RegistraContratos();
    const std::string module = test::registryListing(InvRegistry(), RemTypeRegistry());
    EXPECT_TRUE(InvRegistry().find(UnidadeContratos("WSCTe").interfaceDef("ICTe")));
    LiberaContratos();
    RegistraContratos();
    EXPECT_EQ(test::registryListing(InvRegistry(), RemTypeRegistry()), module);
    LiberaContratos();
}

// Names as the service spells them: parameters, fields and members.
TEST(CteContract, NamesAsSpelt) {
    CteUnit c;
    const std::pair<const char*, const char*> params[] = {
        {"AnularCTe", "valorCTeSustituicao"},
        {"AnularCTe", "observacaoCTeSustituicao"},
        {"IntegrarDadosCTesAnteriores", "Ctes"},
        {"IntegrarCTesAnteriores", "TokensXMLCtes"},
        {"BuscarCTesComplementaresAguardandoIntegracao", "codificarUTF8"},
        {"BuscarCTesPorCarga", "protocoloIntegracaoCarga"},
    };
    for (const auto& [op, param] : params) {
        const OperationDef* o = c.cte().operation(op);
        ASSERT_TRUE(o) << op;
        EXPECT_TRUE(o->param(param)) << op << " " << param;
    }
    const std::pair<const char*, const char*> fields[] = {
        {"DadosAverbacao2", "NummeroBooking"},
        {"DadosAverbacao2", "tentativasIntegracao"},
        {"RetornoIntegracaoPagamento2", "ProtolocoIntegracao"},
        {"GrupoPessoa2", "TiposOperacaoes"},
        {"Container2", "DencidadeProduto"},
        {"Protocolos2", "protocoloIntegracaoCarga"},
        {"Protocolos2", "protocoloIntegracaoPedido"},
        {"Motorista4", "tipoMotorista"},
        {"CTe4", "InticativoRetencaoIss"},
        {"CTe4", "FlagIsendoContribuicoes"},
        {"Pessoa2", "ExigirNumeroNumeroReferenciaCliente"},
        {"PaginacaoOfint2", "NumeroTotalDeRegistro"},
    };
    for (const auto& [cls, field] : fields)
        EXPECT_GE(c.unit->classDef(cls).indexOf(field), 0) << cls << "." << field;
    for (const auto& [cls, field] : {std::pair{"DadosAverbacao2", "NumeroBooking"},
                                     std::pair{"Protocolos2", "ProtocoloIntegracaoCarga"},
                                     std::pair{"Motorista4", "TipoMotorista"}})
        EXPECT_LT(c.unit->classDef(cls).indexOf(field), 0) << cls << "." << field;
    const std::pair<const char*, const char*> members[] = {
        {"TipoContaBanco", "Poupança"},
        {"TipoEmbarcacao", "LançamentoDeLinhas"},
        {"SituacaoFatura", "EmAntamento"},
        {"StatusTitulo", "Atrazada"},
        {"TipoPropostaMultimodal", "TAkePayCabotagem"},
        {"ParametroRateioFormula", "todos"},
        {"UnidadeMedida2", "M3_ST"},
    };
    for (const auto& [enumeration, member] : members)
        EXPECT_TRUE(c.unit->enumDef(enumeration).has(member)) << enumeration << " " << member;
    EXPECT_EQ(c.unit->enumDef("TipoEmbarcacao").members.size(), 56u);
    EXPECT_EQ(c.unit->enumDef("TipoEmbarcacao").members[50], "LançamentoDeLinhas");
}

}  // namespace
}  // namespace zempo
