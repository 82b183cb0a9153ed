// What the transport-bill contract alone declares beyond what every contract's tests check
// (tests/contracts/registered): its class tables and largest classes, and namesakes of the same
// shape.
#include <gtest/gtest.h>

#include "contracts/Contratos.h"
#include "contracts/WSCTe.h"
#include "contracts/WSCTe_tabelas.h"
#include "contracts/contract.h"
#include "contracts/registry.h"
#include "tests/contracts/support/registered_unit.h"

namespace zempo {
namespace {

using namespace contracts;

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

    const test::RegisteredUnit c("WSCTe");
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

// The namesake class of the enumeration of units of measure is a class and its alias, not an
// enumeration; two container documents of the same fields stay two classes of two XML names.
TEST(CteContract, NamesakesOfTheSameShapeStayApart) {
    const test::RegisteredUnit c("WSCTe");
    EXPECT_EQ(c.unit->classDef("UnidadeMedida").base, &c.unit->classDef("UnidadeMedida3"));
    EXPECT_FALSE(c.unit->findEnumeration("UnidadeMedida"));
    const ClassDef& aquaviario = c.unit->classDef("ModalAquaviarioContainerDocumento2");
    const ClassDef& multimodal = c.unit->classDef("ModalMultimodalContainerDocumento2");
    ASSERT_EQ(aquaviario.fields().size(), multimodal.fields().size());
    for (size_t i = 0; i < aquaviario.fields().size(); ++i)
        EXPECT_EQ(aquaviario.fields()[i].name, multimodal.fields()[i].name);
    EXPECT_EQ(c.types.entryOf(aquaviario)->xmlName(), "ModalAquaviarioContainerDocumento");
    EXPECT_EQ(c.types.entryOf(multimodal)->xmlName(), "ModalMultimodalContainerDocumento");
}

}  // namespace
}  // namespace zempo
