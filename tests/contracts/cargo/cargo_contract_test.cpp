// The cargo contract's unit registered alone into registries of its own: what it declares and
// registers, per namespace and per operation, its external and item names, the names as the
// service spells them, its place before the manifest contract and registration run again.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "contracts/Contratos.h"
#include "contracts/WSCargas.h"
#include "contracts/WSCargas_tabelas.h"
#include "contracts/contract.h"
#include "contracts/namespaces.h"
#include "contracts/registry.h"
#include "tests/contracts/support/fixture.h"

namespace zempo {
namespace {

using namespace contracts;

const UnidadeContrato& unitOfList(std::string_view name) {
    for (const UnidadeContrato& u : UnidadesContratos())
        if (u.nome == name) return u;
    throw std::out_of_range("no unit " + std::string(name));
}

// The cargo unit of the load list declared afresh and registered alone.
struct Cargas {
    explicit Cargas(const LeituraConfiguracao& settings = {}) {
        const UnidadeContrato& u = unitOfList("WSCargas");
        unit = u.monta();
        u.registra(*unit, interfaces, types, settings);
    }
    const InterfaceDef& cargas() const { return unit->interfaceDef("ICargas"); }
    InterfaceEntry entry() const { return *interfaces.find(cargas()); }
    TypeEntry of(const char* name) const {
        if (const ClassDef* c = unit->findClass(name)) return *types.entryOf(*c);
        if (const ArrayDef* a = unit->findArray(name)) return *types.entryOf(*a);
        return *types.entryOf(unit->enumDef(name));
    }

    std::unique_ptr<ContractUnit> unit;
    InvokableRegistry interfaces;
    RemotableTypeRegistry types;
};

std::string dc(std::string_view clr) {
    return dataContractNamespace(clr);
}

TEST(CargoContract, TheUnitAloneRegistersTheWholeContract) {
    Cargas c;
    const InterfaceDef& i = c.cargas();
    ASSERT_EQ(c.unit->interfaces().size(), 1u);
    EXPECT_EQ(i.operations.size(), 101u);
    size_t booleans = 0;
    std::vector<std::string> withoutParameters;
    for (const OperationDef& o : i.operations) {
        if (o.resultWord == "RetornoOfboolean2") ++booleans;
        if (o.params.empty()) withoutParameters.push_back(o.name);
    }
    EXPECT_EQ(booleans, 54u);
    EXPECT_EQ(withoutParameters,
              (std::vector<std::string>{
                  "BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                  "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"}));

    const InterfaceEntry e = c.entry();
    EXPECT_EQ(c.interfaces.size(), 1u);
    EXPECT_EQ(e.methods.size(), 101u);
    size_t params = 0;
    for (const MethodInfo& m : e.methods) params += m.params.size();
    EXPECT_EQ(params, 187u);

    size_t classes = 0, aliases = 0;
    for (const ClassDef& cls : c.unit->classes()) (cls.isAlias() ? aliases : classes)++;
    EXPECT_EQ(classes, 234u);
    EXPECT_EQ(aliases, 234u);
    EXPECT_EQ(c.unit->arrays().size(), 89u);
    EXPECT_EQ(c.unit->enumerations().size(), 91u);

    const std::vector<TypeEntry> entries = c.types.entries();
    EXPECT_EQ(entries.size(), 648u);
    std::map<TypeDef::Category, size_t> byCategory;
    size_t itemNames = 0, withItemNames = 0;
    std::set<std::pair<std::string, std::string>> pairs;
    for (const TypeEntry& t : entries) {
        ++byCategory[t.type->category];
        itemNames += t.propNames.size();
        if (!t.propNames.empty()) ++withItemNames;
        pairs.emplace(t.ns, t.xmlName());
    }
    EXPECT_EQ(byCategory[TypeDef::Category::Class], 468u);
    EXPECT_EQ(byCategory[TypeDef::Category::Array], 89u);
    EXPECT_EQ(byCategory[TypeDef::Category::Enumeration], 91u);
    EXPECT_EQ(itemNames, 117u);
    EXPECT_EQ(withItemNames, 67u);
    EXPECT_EQ(pairs.size(), 414u);
    // Every declaration has its entry.
    for (const ClassDef& cls : c.unit->classes()) EXPECT_TRUE(c.types.entryOf(cls)) << cls.name;
    for (const ArrayDef& a : c.unit->arrays()) EXPECT_TRUE(c.types.entryOf(a)) << a.name;
    for (const EnumDef& en : c.unit->enumerations()) EXPECT_TRUE(c.types.entryOf(en)) << en.name;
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

    Cargas c;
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
    Cargas c;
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

// What the unit registers in each of its 36 namespaces: classes with their aliases (two
// entries each), arrays and enumerations.
TEST(CargoContract, EntriesPerNamespace) {
    struct Row {
        const char* ns;  // a CLR namespace, "#arrays" or "#cliente"
        size_t classes, arrays, enumerations;
    };
    const Row rows[] = {
        {"Dominio.Enumeradores", 0, 0, 20},
        {"Dominio.ObjetosDeValor", 5, 1, 0},
        {"Dominio.ObjetosDeValor.CTe", 1, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", 30, 17, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Carga", 33, 16, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", 1, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", 2, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Documentos", 2, 2, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", 0, 1, 70},
        {"Dominio.ObjetosDeValor.Embarcador.Filial", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Financeiro", 3, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Frete", 4, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Frota", 8, 2, 0},
        {"Dominio.ObjetosDeValor.Embarcador.ICMS", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.ISS", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Localidade", 4, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Logistica", 2, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", 5, 3, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Pedido", 12, 5, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Pessoas", 6, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Produtos", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Usuarios", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Enumerador", 0, 0, 1},
        {"Dominio.ObjetosDeValor.WebService", 5, 0, 0},
        {"Dominio.ObjetosDeValor.WebService.CTe", 4, 4, 0},
        {"Dominio.ObjetosDeValor.WebService.Carga", 40, 12, 0},
        {"Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", 3, 2, 0},
        {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", 3, 2, 0},
        {"Dominio.ObjetosDeValor.WebService.CargaCancelamento", 5, 3, 0},
        {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", 3, 2, 0},
        {"Dominio.ObjetosDeValor.WebService.GestaoPatio", 1, 1, 0},
        {"Dominio.ObjetosDeValor.WebService.Pedido", 4, 3, 0},
        {"Dominio.ObjetosDeValor.WebService.Rest", 3, 2, 0},
        {"#cliente", 2, 2, 0},
        {"SGT.WebService", 38, 0, 0},
        {"#arrays", 0, 3, 0},
    };
    Cargas c;
    const auto uri = [](std::string_view key) {
        if (key == "#arrays") return serializationArraysNamespace();
        if (key == "#cliente") return ws_cargas::NamespaceClienteCargas({});
        return dc(key);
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
TEST(CargoContract, EveryOperationAndItsRegisteredParameters) {
    struct Op {
        const char* name;
        size_t params;
        const char* result;
    };
    const Op ops[] = {
        {"GerarEncaixeRetira", 1, "RetornoOfArrayOfProtocolosVQbIXuKl2"},
        {"AtualizarPLPeObejtoPostalCorreios", 1, "RetornoOfboolean2"},
        {"RecebimentoBooking", 1, "RetornoOfboolean2"},
        {"SolicitarPreCalculoCarga", 1, "RetornoOfboolean2"},
        {"InformarRotaCarga", 1, "RetornoOfboolean2"},
        {"IntegrarValePedagioCarga", 1, "RetornoOfboolean2"},
        {"InformarDadosTransporteCarga", 1, "RetornoOfboolean2"},
        {"InformarEmbarqueContainer", 1, "RetornoOfboolean2"},
        {"GerarCarregamento", 1, "RetornoOfint2"},
        {"AjustarDatasPedido", 1, "RetornoOfboolean2"},
        {"CallbackIntegracaoBooking", 1, "RetornoOfboolean2"},
        {"SalvarDocumentoTransporte", 1, "RetornoOfint2"},
        {"AdicionarCargaCompleta", 1, "RetornoOfint2"},
        {"EnviarCancelamentoCarga", 1, "RetornoOfboolean2"},
        {"EnviarCargaDocumentos", 1, "RetornoOfboolean2"},
        {"ConfirmarFrete", 1, "RetornoOfboolean2"},
        {"InformarSeparacaoMercadoria", 3, "RetornoOfboolean2"},
        {"SalvarNavioViagemDirecao", 1, "RetornoOfboolean2"},
        {"AlterarQuantidadeContainerBooking", 2, "RetornoOfboolean2"},
        {"BuscarCargasPorTransportador", 0, "RetornoOfArrayOfCargaVQbIXuKl2"},
        {"BuscarCargasPorTransportadorV2", 1, "RetornoOfArrayOfCargaVQbIXuKl2"},
        {"ConfirmarIntegracaoCargaTransportador", 1, "RetornoOfstring2"},
        {"EncerrarCarga", 2, "RetornoOfboolean2"},
        {"BuscaTiposDeOperacao", 2, "RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU2"},
        {"BuscarModelosVeiculares", 2, "RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU2"},
        {"BuscarTiposDeCargaEmbarcador", 2,
         "RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU2"},
        {"ConsultarCargaAtivaPorNumero", 1, "RetornoOfProtocolosVQbIXuKl2"},
        {"AtualizarPedido", 3, "RetornoOfboolean2"},
        {"AdicionarCarga", 1, "RetornoOfProtocolosVQbIXuKl2"},
        {"AdicionarAgrupamentoDeCargas", 1, "RetornoOfint2"},
        {"AgruparCargas", 1, "RetornoOfint2"},
        {"AtualizarCarga", 2, "RetornoOfboolean2"},
        {"AtualizarValorFrete", 2, "RetornoOfboolean2"},
        {"AtualizarStatusPreCarga", 2, "RetornoOfboolean2"},
        {"AtualizarRolagemCarga", 2, "RetornoOfboolean2"},
        {"BuscarCarga", 1, "RetornoOfArrayOfCargaIntegracaoVQbIXuKl2"},
        {"BuscarCargasAgrupadasAguardandoIntegracao", 0,
         "RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl2"},
        {"ConfirmarIntegracaoCargasAgrupadas", 1, "RetornoOfboolean2"},
        {"BuscarSituacaoCarga", 1, "RetornoOfArrayOfCargaSituacaoVQbIXuKl2"},
        {"BuscarDocumentacao", 1, "RetornoOfArrayOfDocumentacaooGuvdyq52"},
        {"BuscarDocumentacoesPendentesIntegracao", 2,
         "RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU2"},
        {"BuscarCargasPendentesIntegracao", 4, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2"},
        {"BuscarCargasRedespachoPendenteIntegracao", 2,
         "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2"},
        {"AdicionarPedido", 2, "RetornoOfProtocolosVQbIXuKl2"},
        {"TransferirPedidoEntreCargas", 2, "RetornoOfboolean2"},
        {"RemoverPedido", 1, "RetornoOfboolean2"},
        {"ConfirmarIntegracaoCarga", 1, "RetornoOfboolean2"},
        {"FecharCarga", 1, "RetornoOfboolean2"},
        {"AverbarCarga", 7, "RetornoOfboolean2"},
        {"BloquearCancelamentoCarga", 5, "RetornoOfboolean2"},
        {"InformarSinitroAvariaCarga", 6, "RetornoOfboolean2"},
        {"BuscarCargasAguardandoConfirmacaoCancelamento", 2, "RetornoOfPaginacaoOfint51p1vPsU2"},
        {"ConfirmarRecebimentoCancelamentoCarga", 1, "RetornoOfboolean2"},
        {"SolicitarCancelamentoDaCarga", 3, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2"},
        {"SolicitarCancelamentoDosDocumentosDaCarga", 3,
         "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2"},
        {"SolicitarCancelamentoDoPedido", 2, "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2"},
        {"ConsultarDetalhesCancelamentoDaCarga", 1, "RetornoOfCargaCancelamentoVQbIXuKl2"},
        {"ConsultarDetalhesCancelamentoDocumentosDaCarga", 1,
         "RetornoOfCargaCancelamentoVQbIXuKl2"},
        {"ConsultarRateioFreteProdutos", 1, "RetornoOfArrayOfRateioFreteProdutoknUzgH842"},
        {"BuscarCargaPorCodigosIntegracao", 1, "RetornoOfArrayOfCargaIntegracaoVQbIXuKl2"},
        {"BuscarResumoCargaPorCodigosIntegracao", 1, "RetornoOfCargapqvO6z3K2"},
        {"BuscarCarregamentoEmMontagemPendenteIntegracao", 2,
         "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2"},
        {"BuscarCarregamentosPendentesIntegracao", 2,
         "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2"},
        {"BuscarPreCarga", 1, "RetornoOfCarregamentoPreCargaYCIsJlsP2"},
        {"ConfirmarIntegracaoCarregamento", 1, "RetornoOfboolean2"},
        {"ConfirmarIntegracaoCarregamentoEmMontagem", 1, "RetornoOfboolean2"},
        {"VincularCargas", 1, "RetornoOfboolean2"},
        {"BloquearCargaFilaCarregamento", 1, "RetornoOfboolean2"},
        {"LiberarCargaFilaCarregamento", 1, "RetornoOfboolean2"},
        {"LiberarEmissaoSemNFe", 1, "RetornoOfboolean2"},
        {"SolicitarEnvioEmailDocumentosDaCarga", 2, "RetornoOfboolean2"},
        {"ConfirmarImpressaoCarga", 1, "RetornoOfboolean2"},
        {"ConfirmarIntegracaoCargaComCanhotosDigitalizados", 1, "RetornoOfboolean2"},
        {"AlterarNumeroCarga", 2, "RetornoOfboolean2"},
        {"RemoverOutrosNumerosCarga", 2, "RetornoOfboolean2"},
        {"ConsultarCargaPedido", 1, "RetornoOfboolean2"},
        {"InformarInicioViagemCarga", 2, "RetornoOfboolean2"},
        {"BuscarCargasCanceladasPorTransportador", 0,
         "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2"},
        {"ConfirmarIntegracaoCancelamentoTransportador", 1, "RetornoOfstring2"},
        {"BuscarDiarioBordo", 1, "RetornoOfstring2"},
        {"AlterarPedido", 1, "RetornoOfboolean2"},
        {"AtualizarModeloVeicularCarga", 2, "RetornoOfboolean2"},
        {"BuscarReciboValePedagio", 1, "RetornoOfstring2"},
        {"BuscarListaReciboValePedagio", 1, "RetornoOfArrayOfstringuHEDJ7Dj2"},
        {"BuscarDocumentoCIOT", 1, "RetornoOfstring2"},
        {"ConsultarAlteracoesPedidosFinalizadas", 2,
         "RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU2"},
        {"BuscarCargasComCanhotosDigitalizados", 2, "RetornoOfPaginacaoOfint51p1vPsU2"},
        {"CriarFaixaTemperatura", 4, "RetornoOfboolean2"},
        {"AtualizarFaixaTemperatura", 4, "RetornoOfboolean2"},
        {"BuscarEDINotfisCargas", 1, "RetornoOfArrayOfEDINotfisYCIsJlsP2"},
        {"BuscarAgrupamentoCarga", 1, "RetornoOfAgrupamentoCargaYCIsJlsP2"},
        {"ConfirmarConsultaAlteracoesPedidosFinalizadas", 1, "RetornoOfboolean2"},
        {"BuscarCargaPedidoDestinado", 0, "RetornoOfArrayOfCargaVQbIXuKl2"},
        {"BuscarDetalhesValePedagio", 1, "RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2"},
        {"ConfirmarIntegracaoCargaPedidoDestinado", 1, "RetornoOfboolean2"},
        {"DisponibilizarCargaPedidosDestinadoParaSeparacao", 1, "RetornoOfboolean2"},
        {"BuscarCargaPorTransportador", 1, "RetornoOfCargaVQbIXuKl2"},
        {"SalvarProduto", 1, "RetornoOfboolean2"},
        {"IniciarViagem", 3, "RetornoOfboolean2"},
        {"FinalizarViagem", 2, "RetornoOfboolean2"},
        {"AtualizarPrevisaoEntrega", 2, "RetornoOfboolean2"},
    };
    Cargas c;
    const InterfaceDef& i = c.cargas();
    const InterfaceEntry e = c.entry();
    EXPECT_EQ(e.ns, "http://tempuri.org/");
    EXPECT_EQ(e.encoding, "utf-8");
    EXPECT_TRUE(e.document);
    EXPECT_EQ(e.documentation, "");
    EXPECT_EQ(e.externalName, "");
    ASSERT_EQ(i.operations.size(), std::size(ops));
    ASSERT_EQ(e.methods.size(), std::size(ops));
    const std::string ws = dc("SGT.WebService");
    // The booleans and decimals registered as nillable; no other.
    const std::set<std::pair<std::string, std::string>> nillableScalars = {
        {"BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares"},
        {"AtualizarFaixaTemperatura", "faixaInicial"},
        {"AtualizarFaixaTemperatura", "faixaFinal"},
    };
    for (size_t k = 0; k < std::size(ops); ++k) {
        const Op& want = ops[k];
        const OperationDef& o = i.operations[k];
        const MethodInfo& m = e.methods[k];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(o.name, want.name);
        EXPECT_EQ(o.params.size(), want.params);
        EXPECT_EQ(o.resultWord, want.result);
        EXPECT_EQ(e.soapAction(o.name), "http://tempuri.org/ICargas/" + o.name);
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
                        el.kind == Kind::Integer ? "int" : c.types.classEntry(*el.cls)->xmlName();
                    info.flags = flag::nillable;
                    break;
                }
                case Kind::String:
                    info.flags = flag::nillable;
                    break;
                case Kind::Enumeration:
                    info.ns = c.types.entryOf(*p.type.enumeration)->ns;
                    break;
                case Kind::Boolean:
                case Kind::Decimal:
                    if (nillableScalars.count({o.name, p.name})) info.flags = flag::nillable;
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
    // The one registered parameter without the nillable flag, and unregistered ones absent.
    const ParamInfo* forma = e.param("AverbarCarga", "forma");
    ASSERT_TRUE(forma);
    EXPECT_EQ(forma->ns, dc("Dominio.Enumeradores"));
    EXPECT_EQ(forma->flags, 0u);
    EXPECT_FALSE(e.param("AverbarCarga", "protocoloIntegracaoCarga"));
    EXPECT_FALSE(e.param("AverbarCarga", "novoValorMercadoria"));
    EXPECT_FALSE(e.param("CriarFaixaTemperatura", "faixaInicial"));
    EXPECT_FALSE(e.param("InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada"));
    EXPECT_FALSE(e.param("BuscarCargasPorTransportador", "inicio"));
}

// Class and alias registered under their names, one XML type in one namespace: the numbered
// class with its XML name as external name, the alias with it only where its name differs.
TEST(CargoContract, ExternalNamesOfAliasesArraysAndEnumerations) {
    Cargas c;
    struct Alias {
        const char* alias;
        const char* cls;
        const char* xml;
    };
    const Alias renamed[] = {
        {"Carregamento2", "Carregamento3", "Carregamento"},
        {"BlocoCarregamento2", "BlocoCarregamento4", "BlocoCarregamento"},
        {"Motorista3", "Motorista6", "Motorista"},
        {"Pedido3", "Pedido7", "Pedido"},
        {"Produto2", "Produto4", "Produto"},
        {"Pedido4", "Pedido8", "Pedido"},
        {"Pedido2", "Pedido6", "Pedido"},
        {"Carga2", "Carga4", "Carga"},
        {"CargaCancelamento2", "CargaCancelamento4", "CargaCancelamento"},
        {"Protocolos2", "Protocolos4", "Protocolos"},
        {"Observacao2", "Observacao3", "Observacao"},
        {"CTe2", "CTe3", "CTe"},
        {"NotaFiscal3", "NotaFiscal6", "NotaFiscal"},
        {"Empresa2", "Empresa4", "Empresa"},
        {"Motorista2", "Motorista5", "Motorista"},
        {"Filial2", "Filial4", "Filial"},
        {"Veiculo2", "Veiculo4", "Veiculo"},
        {"NotaFiscal2", "NotaFiscal5", "NotaFiscal"},
        {"CentroResultado2", "CentroResultado4", "CentroResultado"},
    };
    std::set<std::string> renamedAliases;
    for (const Alias& a : renamed) {
        SCOPED_TRACE(a.alias);
        renamedAliases.insert(a.alias);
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
    // Every other alias bears its XML name and registers no external name.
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
    EXPECT_EQ(plain, 234u - std::size(renamed));

    struct Type {
        const char* name;
        const char* xml;
        std::string ns;
    };
    const Type types[] = {
        {"UnidadeMedida2", "UnidadeMedida", dc("Dominio.Enumeradores")},
        {"ArrayOfMotorista3", "ArrayOfMotorista", dc("Dominio.ObjetosDeValor")},
        {"ArrayOfObservacao2", "ArrayOfObservacao", dc("Dominio.ObjetosDeValor.CTe")},
        {"ArrayOfNotaFiscal3", "ArrayOfNotaFiscal", dc("Dominio.ObjetosDeValor.Embarcador.CTe")},
        {"ArrayOfMotorista2", "ArrayOfMotorista", dc("Dominio.ObjetosDeValor.Embarcador.Carga")},
        {"ArrayOfBlocoCarregamento2", "ArrayOfBlocoCarregamento",
         dc("Dominio.ObjetosDeValor.Embarcador.Carga")},
        {"ArrayOfVeiculo2", "ArrayOfVeiculo", dc("Dominio.ObjetosDeValor.Embarcador.Frota")},
        {"ArrayOfNotaFiscal2", "ArrayOfNotaFiscal", dc("Dominio.ObjetosDeValor.Embarcador.NFe")},
        {"ArrayOfCTe2", "ArrayOfCTe", dc("Dominio.ObjetosDeValor.WebService.CTe")},
        {"ArrayOfProtocolos2", "ArrayOfProtocolos", dc("Dominio.ObjetosDeValor.WebService.Carga")},
        {"ArrayOfPedido3", "ArrayOfPedido", dc("Dominio.ObjetosDeValor.WebService.Carga.Resumo")},
        {"ArrayOfPedido4", "ArrayOfPedido",
         dc("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira")},
        {"ArrayOfProduto2", "ArrayOfProduto",
         dc("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira")},
        {"ArrayOfPedido2", "ArrayOfPedido", ws_cargas::NamespaceClienteCargas({})},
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
    // Namesakes told apart by namespace.
    EXPECT_EQ(c.types.find(dc("Dominio.ObjetosDeValor.WebService.Carga"), "ArrayOfPedido")->type,
              &c.unit->arrayDef("ArrayOfPedido"));
    EXPECT_EQ(c.types
                  .find(dc("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"),
                        "ArrayOfPedido")
                  ->type,
              &c.unit->arrayDef("ArrayOfPedido4"));
}

// Inside the unit only a class and its alias share a namespace and an XML name, the class
// first, so that a look-up finds the class.
TEST(CargoContract, OnlyAClassAndItsAliasShareAnXmlType) {
    Cargas c;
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
    EXPECT_EQ(c.types.find(dc("Dominio.ObjetosDeValor.WebService.Carga"), "Pedido")->type,
              &c.unit->classDef("Pedido7"));
}

// Every array field of every class has its item name, the XML name of its element type, and
// nothing else is registered as a property name.
TEST(CargoContract, ArrayItemNames) {
    Cargas c;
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
            std::string item;
            switch (el.kind) {
                case Kind::Object:
                    item = c.types.classEntry(*el.cls)->xmlName();
                    break;
                case Kind::Enumeration:
                    item = c.types.entryOf(*el.enumeration)->xmlName();
                    break;
                case Kind::String:
                    item = "string";
                    break;
                case Kind::Integer:
                    item = "int";
                    break;
                case Kind::Variant:
                    item = "anyType";
                    break;
                default:
                    ADD_FAILURE() << cls.name << "." << f.name;
            }
            EXPECT_EQ(e.arrayItemName(f.name), item) << cls.name << "." << f.name;
            ++count;
            classes.insert(cls.name);
        }
        EXPECT_EQ(e.propNames.size(), arrays) << cls.name;
    }
    EXPECT_EQ(count, 117u);
    EXPECT_EQ(classes.size(), 67u);
    // A few as the service names them.
    const std::tuple<const char*, const char*, const char*> rows[] = {
        {"CTe3", "ObservacoesContribuinte", "Observacao"},
        {"CTe3", "ObservacoesFisco", "Observacao"},
        {"Pedido6", "CTe", "Documento"},
        {"Pedido6", "NFSe", "Documento"},
        {"CTe4", "ProtocolosDePedidos", "int"},
        {"CTe4", "Documentos", "DocumentosCTe"},
        {"Cliente2", "Cidades", "anyType"},
        {"PaginacaoOfProtocolosoGuvdyq52", "Itens", "Protocolos"},
        {"PaginacaoOfProtocolosVQbIXuKl2", "Itens", "Protocolos"},
        {"CargaIntegracao2", "DiasRestricaoEntrega", "DiaSemana"},
        {"TipoCargaEmbarcador2", "CNPJsDoTipoCargaNoEmbarcador", "string"},
        {"Veiculo4", "Reboques", "Veiculo"},
    };
    for (const auto& [cls, field, item] : rows)
        EXPECT_EQ(c.of(cls).arrayItemName(field), item) << cls << "." << field;
    EXPECT_EQ(c.of("CTe4").propNames.front(), (std::pair<std::string, std::string>{
                                                  "Containeres", "[ArrayItemName=\"Container\"]"}));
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
    const UnidadeContrato& cu = unitOfList("WSCargas");
    const UnidadeContrato& mu = unitOfList("WSMDFe");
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

TEST(CargoContract, ASecondRegistrationAddsNothing) {
    Cargas c;
    const std::string first = test::registryListing(c.interfaces, c.types);
    const UnidadeContrato& u = unitOfList("WSCargas");
    u.registra(*c.unit, c.interfaces, c.types, {});
    EXPECT_EQ(test::registryListing(c.interfaces, c.types), first);
    EXPECT_EQ(c.types.size(), 648u);

    // Through the module's load list, run again after release.
    RegistraContratos();
    const std::string module = test::registryListing(InvRegistry(), RemTypeRegistry());
    EXPECT_TRUE(InvRegistry().find(UnidadeContratos("WSCargas").interfaceDef("ICargas")));
    LiberaContratos();
    RegistraContratos();
    EXPECT_EQ(test::registryListing(InvRegistry(), RemTypeRegistry()), module);
    LiberaContratos();
}

// Names as the service spells them: operations, parameters, fields and members.
TEST(CargoContract, NamesAsSpelt) {
    Cargas c;
    const InterfaceDef& i = c.cargas();
    const std::pair<const char*, const char*> params[] = {
        {"AtualizarPLPeObejtoPostalCorreios", "postagensCorreios"},
        {"InformarSinitroAvariaCarga", "numeroOrgemServico"},
        {"AverbarCarga", "numeroOrgemServico"},
        {"BloquearCancelamentoCarga", "numeroOrgemServico"},
    };
    for (const auto& [op, param] : params) {
        const OperationDef* o = i.operation(op);
        ASSERT_TRUE(o) << op;
        EXPECT_TRUE(o->param(param)) << op << " " << param;
    }
    for (const char* param :
         {"ObservacaoEncerramento", "Agrupador", "ProtocoloCargas", "ListaProtocoloCarga"}) {
        bool found = false;
        for (const OperationDef& o : i.operations) found = found || o.param(param);
        EXPECT_TRUE(found) << param;
    }
    const std::pair<const char*, const char*> fields[] = {
        {"Container2", "DencidadeProduto"},
        {"RateioFreteProdutoComponentes2", "ValorRateadoComponete"},
        {"Produto3", "MetroCubito"},
        {"Produto3", "CodigocEAN"},
        {"Motorista6", "tipoMotorista"},
        {"Pedido7", "ExecaoCap"},
        {"CargaIntegracao2", "ExecaoCab"},
        {"CargaIntegracao2", "ProtocoloCotacao"},
        {"PaginacaoOfint2", "NumeroTotalDeRegistro"},
        {"FreteRota2", "rotaSemFrete"},
    };
    for (const auto& [cls, field] : fields)
        EXPECT_GE(c.unit->classDef(cls).indexOf(field), 0) << cls << "." << field;
    for (const char* word :
         {"CodigoIntegradao", "NotasFiscal", "PortOfoadingLocation", "PortOfDischargLocation"}) {
        bool found = false;
        for (const ClassDef& cls : c.unit->classes()) found = found || cls.indexOf(word) >= 0;
        EXPECT_TRUE(found) << word;
    }
    EXPECT_TRUE(c.unit->findClass("BookingStatusMaritme2"));
    EXPECT_EQ(c.unit->classDef("CargaIntegracao2")
                  .fields()[c.unit->classDef("CargaIntegracao2").indexOf("ProtocoloCotacao")]
                  .type.kind,
              Kind::Int64);
    const std::pair<const char*, const char*> members[] = {
        {"TipoCalculoCargaFracionada", "MetroCubito"},
        {"SituacaoCarga", "PendeciaDocumentos"},
        {"SituacaoFilial", "SemSitaucao"},
        {"SituacaoFilial", "RecibidoDeMRDR"},
        {"SituacaoDigitalizacaoCanhoto", "AgAprovocao"},
        {"TipoPropostaMultimodal", "TAkePayCabotagem"},
        {"ParametroRateioFormula", "todos"},
        {"TipoComponenteFrete", "TODOS"},
        {"TipoContaBanco", "Poupança"},
        {"TipoPagamento", "A_Pagar"},
        {"TipoSeguro", "Emitente_CTE"},
        {"TipoSeguro", "Tomador_Servico"},
        {"UnidadeMedida2", "M3_ST"},
        {"TipoEmbarcacao", "LançamentoDeLinhas"},
    };
    for (const auto& [enumeration, member] : members)
        EXPECT_TRUE(c.unit->enumDef(enumeration).has(member)) << enumeration << " " << member;
    for (const char* array : {"ArrayOfint", "ArrayOfstring", "ArrayOfanyType"})
        EXPECT_EQ(c.of(array).ns, serializationArraysNamespace()) << array;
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
        Cargas c(settings);
        for (const char* type :
             {"Pedido5", "Pedido", "Stage2", "Stage", "ArrayOfPedido2", "ArrayOfStage"})
            EXPECT_EQ(c.of(type).ns, k.ns) << type;
        EXPECT_EQ(c.types.find(k.ns, "Pedido")->type, &c.unit->classDef("Pedido5"));
        EXPECT_EQ(c.of("Veiculo3").ns, rest);
    }
}

}  // namespace
}  // namespace zempo
