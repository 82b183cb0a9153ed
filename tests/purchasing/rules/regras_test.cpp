// The save rules of a purchase order, one case per refusal: each case breaks a rule (some break
// two, and the earlier rule's message wins) and expects exactly that message, of that kind,
// with the focus where the rule puts it; the record stays in edit. A valid order passes them
// all without a word.
#include <gtest/gtest.h>

#include <functional>

#include "tests/purchasing/rules/regras_fixture.h"

using namespace zempo;
using namespace zempo::test::plantel;
using db::Value;
using T = TipoMensagem;

namespace {

using Regras = test::RegrasTest;

// One refusal to provoke. The table below is turned into one test per row: prepara breaks the rule
// on a fixture of its own, the post must then fail, and the remaining fields say what must have
// been recorded. Fields are filled by position, so a row that names a focus must also spell out
// the type, while a plain warning without focus stops after the message.
struct Caso {
    const char* nome;
    std::function<void(Regras&)> prepara;  // puts the record in edit or insert, breaking rules
    const char* mensagem;
    T tipo = T::Aviso;
    const char* foco = nullptr;  // the field whose control gets the focus
};

// Stores a lot of order 1000 with its closing date filled, which is what closes the schedule. It
// takes lot id 1, the id InvoicedOrder passes to faturaLote, so a case using both helpers needs
// another id there.
void fechaEscala(Regras& t) {
    t.executa(
        "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, "
        "data_fechamento) VALUES (1, 1000, SYSDATE)");
}

// Stores a receiving for order 1000 on property 10 and entity 50, the same pair the stored order
// has. Without assinatura the link to a signature check stays null, that is, nobody has checked
// the signature. The row id is fixed at 1, so call it once per case.
void recebimento(Regras& t, int principal, const Value& assinatura = Value()) {
    t.executa(
        "INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
        "id_propriedade_rural, id_entidade_proprietario, pecuarista_principal, "
        "id_recebimento_gado_assinatura) VALUES (1, 1000, 10, 50, :principal, :assinatura)",
        {{"principal", principal}, {"assinatura", assinatura}});
}

// Adds one entry to the block history of a property. The date is counted back from the database's
// own day, cut to midnight, so a case orders its entries by diasAtras alone: 10 is older than 1.
void bloqueio(Regras& t, int id, int propriedade, int diasAtras, const char* tipo,
              const Value& aprovacao, const char* motivo) {
    t.executa(
        "INSERT INTO zempo_pec.historico_bloqueio_propriedade (id_historico_bloqueio_propried, "
        "id_propriedade_rural, data, tipo, situacao_aprovacao, motivo) VALUES (:id, :p, "
        "TRUNC(SYSDATE) - :dias, :tipo, :aprovacao, :motivo)",
        {{"id", id},
         {"p", propriedade},
         {"dias", diasAtras},
         {"tipo", tipo},
         {"aprovacao", aprovacao},
         {"motivo", motivo}});
}

// Makes order 1000 invoiced with three linked rows: a lot released for invoicing, a settlement of
// the order, and the link between the two. The link goes last because it names both other rows.
void faturaLote(Regras& t, int lote, int acerto, int cancelado) {
    t.executa(
        "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, "
        "data_liberacao_fat) VALUES (:lote, 1000, SYSDATE)",
        {{"lote", lote}});
    t.executa(
        "INSERT INTO zempo_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado) "
        "VALUES (:acerto, 1000, :cancelado)",
        {{"acerto", acerto}, {"cancelado", cancelado}});
    t.executa("INSERT INTO zempo_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (:a, :l)",
              {{"a", acerto}, {"l", lote}});
}

// Clears the origin completely, both the destination id and its code, so that no half-filled
// origin reaches the rules. It writes to the current record, so the order must already be in edit
// or insert.
void semProcedencia(Regras& t) {
    t.define("ID_DESTINO_ABATE", Value());
    t.define("SIGLA", Value());
}

// The messages held in constants are those that more than one case expects; the others stand in
// their row. They are compared in full, so spacing, punctuation and line breaks count.
const char* const kEscalaFechada =
    "ATENÇÃO! Operação não Permitida!. Escala de Abate já fechada para essa Ordem de Compra, não "
    "será possivel alterar Pecuarista e Propriedade Rural.";
const char* const kSemPecuarista = "ATENÇÃO! É necessário informar o Pecuarista!";
const char* const kCadastroAmbiental =
    "Não é possivel efetuar a compra para este pecuarista! \r\nA propriedade rural não possui o "
    "Cadastro Ambiental.";
const char* const kRastreabilidade =
    "Atenção! O sistema está configurado para \"Utilizar Rastreabilidade\", portanto é "
    "obrigatório informar a procedência para todas as compras efetuadas, mesmo não sendo animais "
    "Rastreados!";
const char* const kPecuaristaInativo =
    "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de "
    "Entidades! ";
const char* const kRecebimentoIgual =
    "Atenção! A Propriedade Rural do Recebimento não pode ser igual a da Negociação. Por favor "
    "verifique!";

// Within a row the order of steps matters: database rows and parameters are written first, then
// the record is put in edit or insert, and fields are changed last, since define needs a record
// open for writing.
const Caso kCasos[] = {
    {"ClosedScheduleKeepsTheProperty",
     [](Regras& t) {
         // The new property, 11, belongs to the same rancher as 10, so the ownership rule has
         // nothing to object to and the refusal can only come from the closed schedule.
         fechaEscala(t);
         t.editaOrdem();
         t.define("ID_PROPRIEDADE_RURAL", kOutraPropriedade);
     },
     kEscalaFechada},
    {"ClosedScheduleBeforeMissingSupplier",
     [](Regras& t) {
         // Breaks two rules at once: clearing the code changes the supplier of a closed schedule
         // and also leaves the order without one. The schedule's message must win, and without any
         // focus.
         fechaEscala(t);
         t.editaOrdem();
         t.define("Código Pecuarista", Value());
     },
     kEscalaFechada},
    {"MissingSupplier",
     [](Regras& t) {
         t.editaOrdem();
         t.define("Código Pecuarista", Value());
     },
     kSemPecuarista, T::Aviso, "Código Pecuarista"},
    {"SupplierCodeZero",
     [](Regras& t) {
         // A supplier code of 0 counts as missing, just like the null of the case before, with the
         // same message and focus.
         t.novaOrdem();
         t.define("Código Pecuarista", 0);
     },
     kSemPecuarista, T::Aviso, "Código Pecuarista"},
    {"MissingProperty",
     [](Regras& t) {
         t.editaOrdem();
         t.define("ID_PROPRIEDADE_RURAL", Value());
     },
     "ATENÇÃO! É necessário informar a Propriedade Rural!", T::Aviso, "ID_PROPRIEDADE_RURAL"},
    {"MainSupplierReceivingKeepsTheProperty",
     [](Regras& t) {
         // The receiving is flagged as the main supplier's, which ties the order to its property:
         // moving it from 10 to 11 is refused although both belong to the same rancher.
         recebimento(t, 1);
         t.editaOrdem();
         t.define("ID_PROPRIEDADE_RURAL", kOutraPropriedade);
     },
     "Já existe Recebimento para essa Ordem de Compra !\r\nPara alterar o Pecuarista e/ou "
     "Propriedade da Ordem de Compra, desmarque primeiro o flag de Fornecedor diferente no "
     "Recebimento!"},
    {"PropertyOfAnotherSupplier",
     [](Regras& t) {
         // Property 12 belongs to entity 51 while the order's supplier remains entity 50.
         t.editaOrdem();
         t.define("ID_PROPRIEDADE_RURAL", kPropriedadeJuridico);
     },
     "ATENÇÃO! A proriedade rural informada não pertence a este produtor."},
    {"InvoicedOrder",
     [](Regras& t) {
         // The settlement is stored with cancelado 0. No field is changed afterwards: posting an
         // invoiced order is refused even when the edit alters nothing.
         faturaLote(t, 1, 1, 0);
         t.editaOrdem();
     },
     "Operação não Permitida!\r\nOrdem de Compra Faturada!"},
    {"ValidityBeforeSlaughter",
     [](Regras& t) {
         t.editaOrdem();
         // The validity date is set together with the order's switch for using it, and falls on
         // yesterday, before the slaughter date.
         t.define("UTILIZA_VALIDADE_OC", 1);
         t.define("DATA_VALIDADE", Value::date(t.hoje() - 1));
     },
     "Operação não Permitida!\r\nA Data do Abate não poderá ser maior que a Data de Validade da "
     "Ordem de Compra!"},
    {"BlockedProperty",
     [](Regras& t) {
         // A release ('D') from 10 days ago followed by a block ('B') from yesterday: the older
         // release does not lift the newer block, and the message quotes the reason of the block.
         bloqueio(t, 1, kPropriedade, 10, "D", Value(), "Liberada");
         bloqueio(t, 2, kPropriedade, 1, "B", Value(), "Pendência ambiental");
         t.editaOrdem();
     },
     "Atenção! Propriedade Rural Bloqueada!\rMotivo: Pendência ambiental"},
    {"BlockedReceivingProperty",
     [](Regras& t) {
         // Only property 11 is blocked, so the refusal shows that the receiving property is
         // examined as well as the negotiated one. An approval status of 'P' does not suspend the
         // block, nor does the null of the previous case.
         bloqueio(t, 1, kOutraPropriedade, 2, "B", "P", "Embargo do IBAMA");
         t.editaOrdem();
         t.define("ID_PROPRIEDADE_RURAL_RECEB", kOutraPropriedade);
     },
     "Atenção! Propriedade Rural Bloqueada!\rMotivo: Embargo do IBAMA"},
    {"MissingEnvironmentalRegistry",
     [](Regras& t) {
         t.parametroCompra("valida_cadast_ambiental_rural", 1);
         t.editaOrdem();
         t.define("NUMERO_CAR", Value());
     },
     kCadastroAmbiental},
    {"EnvironmentalRegistryBeforeBuyer",
     [](Regras& t) {
         // Both switches are on and both data are absent; the registry is checked before the
         // buyer.
         t.parametroCompra("valida_cadast_ambiental_rural", 1);
         t.parametroCompra("informar_comprador_oc", 1);
         t.editaOrdem();
         t.define("NUMERO_CAR", Value());
     },
     kCadastroAmbiental},
    {"MissingBuyer",
     [](Regras& t) {
         // Turning the parameter on is enough, because the stored order has no buyer. The
         // switched-on valid order further down gets past this rule by filling "Código
         // Funcionário".
         t.parametroCompra("informar_comprador_oc", 1);
         t.editaOrdem();
     },
     "Não é possivel efetuar a compra para este pecuarista! \r\nA propriedade rural não possui o "
     "Comprador Informado."},
    {"ListCompanyWithoutOrderParameters",
     [](Regras& t) {
         // Only company 1 has parameters, so pointing the list at company 2 makes the first
         // parameter lookup fail. The number in the message is the list's company.
         t.contexto.empresaLista = 2;
         t.editaOrdem();
     },
     "Não existe parametros de Ordem de Compra de Gado configurado para a empresa 2."},
    {"ListCompanyWithoutPurchasingParameters",
     [](Regras& t) {
         // Gives company 2 the order parameters so that the first lookup succeeds and the second
         // one, for the purchasing parameters, is the one that fails.
         t.executa(
             "INSERT INTO zempo_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, "
             "codigo_empresa) VALUES (2, 2)");
         t.contexto.empresaLista = 2;
         t.editaOrdem();
     },
     "Não existe parametros de Compra de Gado configurado para a empresa 2."},
    {"ThirdPartySlaughterWithoutStock",
     [](Regras& t) {
         t.editaOrdem();
         // No third-party stock exists for the supplier. The message is built from the supplier's
         // code and name, here 500 and kNomePecuarista, and the focus goes to the supplier code.
         t.define("TIPO_ABATE", "T");
     },
     "É Necessário Cadastrar um Almoxarifado do tipo \"Estoque de Terceiro\" para o Pecuarista "
     "500 - JOÃO BATISTA DE OLIVEIRA NETO",
     T::Aviso, "Código Pecuarista"},
    {"TracedCattleWithoutOrigin",
     [](Regras& t) {
         t.editaOrdem();
         t.define("RASTREADO", 1);
         semProcedencia(t);
     },
     kRastreabilidade, T::Aviso, "SIGLA"},
    {"TraceabilitySettingWithoutOrigin",
     [](Regras& t) {
         // The system-wide setting demands an origin by itself; unlike the case before, this one
         // does not mark the order as traced.
         t.executa(
             "INSERT INTO zempo.config_zempo (id_config_zempo, utiliza_rastreabilidade) "
             "VALUES (1, 1)");
         t.editaOrdem();
         semProcedencia(t);
     },
     kRastreabilidade, T::Aviso, "SIGLA"},
    {"EuropeanUnionWithoutOrigin",
     [](Regras& t) {
         t.editaOrdem();
         t.define("HABILITADO_UE", 1);
         semProcedencia(t);
     },
     "A empresa da Ordem de Compra está com o parâmetro \"Habilitado Exportação para União "
     "Européia\" marcado.\rÉ obrigatório informar a PROCEDÊNCIA neste caso.",
     T::Aviso, "SIGLA"},
    {"InactiveAgent",
     [](Regras& t) {
         // Entity 60 is kAssessor. The agent is made inactive before the order is opened for
         // editing, and the refusal is an error rather than a warning.
         t.executa("UPDATE zempo_ven.entidade SET ativa = 0 WHERE id_entidade = 60");
         t.editaOrdem();
     },
     "Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o Cadastro de "
     "Entidades! ",
     T::Erro},
    {"InactiveSupplier",
     [](Regras& t) {
         t.executa("UPDATE zempo_ven.entidade SET ativa = 0 WHERE id_entidade = 50");
         t.editaOrdem();
     },
     kPecuaristaInativo, T::Erro},
    {"InactiveSupplierBeforePriceTable",
     [](Regras& t) {
         t.executa("UPDATE zempo_ven.entidade SET ativa = 0 WHERE id_entidade = 50");
         // Also turns on the price-table validation for a new order. The inactive supplier must be
         // refused first, so nothing from the price table may appear among the texts.
         t.parametroCompra("validar_cota_oc", 2);
         t.novaOrdem();
     },
     kPecuaristaInativo, T::Erro},
    {"OriginWithoutSignatureCheck",
     [](Regras& t) {
         // This receiving would forbid a change of property, but the case leaves the property
         // alone and changes only the destination, to the one that demands a signature check the
         // receiving lacks.
         recebimento(t, 1);
         t.editaOrdem();
         t.define("ID_DESTINO_ABATE", kDestinoUE);
         t.define("SIGLA", "UE");
     },
     "Atenção! Não é permitido informar a Procedência UE pois a Ordem de Compra 1000 possui "
     "Recebimento sem Conferência de Assinatura ou com a Documentação Recusada."},
    {"NewOrderReceivedOnTheNegotiatedProperty",
     [](Regras& t) {
         t.novaOrdem();
         t.define("ID_PROPRIEDADE_RURAL_RECEB", kPropriedade);
     },
     kRecebimentoIgual, T::Erro},
    {"EditedOrderReceivedOnThePropertyAsRead",
     [](Regras& t) {
         // The negotiated property moves from 10 to 11 and the receiving property is set to 10.
         // They differ on the record as edited, yet the post is refused: for an edited order the
         // comparison uses the property as it was read, 10.
         t.editaOrdem();
         t.define("ID_PROPRIEDADE_RURAL", kOutraPropriedade);
         t.define("ID_PROPRIEDADE_RURAL_RECEB", kPropriedade);
     },
     kRecebimentoIgual, T::Erro},
};

class Recusa : public Regras, public ::testing::WithParamInterface<Caso> {};

TEST_P(Recusa, ShowsTheFirstFailingRulesMessageAndAborts) {
    const Caso& c = GetParam();
    c.prepara(*this);
    EXPECT_FALSE(grava());
    // Exactly one text means that no question came before the refusal and no later rule spoke
    // after it. The assertion is fatal because front() on an empty vector is undefined; the size
    // check on recusas protects back() in the same way.
    ASSERT_EQ(textos().size(), 1u) << ::testing::PrintToString(textos());
    EXPECT_EQ(textos().front(), c.mensagem);
    ASSERT_EQ(recusas.size(), 1u);
    EXPECT_EQ(recusas.back().tipo, c.tipo);
    // A row without a focus expects an empty list, so a rule that moves the focus unasked fails
    // the case too.
    EXPECT_EQ(focos, c.foco ? std::vector<std::string>{c.foco} : std::vector<std::string>{});
    // None of these refusals may come after a taxpayer-registration query has been sent.
    EXPECT_TRUE(consultas.empty());
}

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores only.
INSTANTIATE_TEST_SUITE_P(Regras, Recusa, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return i.param.nome; });

TEST_F(Regras, AValidOrderPassesEveryRuleSilently) {
    struct {
        const char* nome;
        std::function<void(Regras&)> prepara;
    } casos[] = {
        {"edited",
         [](Regras& t) {
             t.editaOrdem();
             t.define("CABECA", 15);
         }},
        {"new", [](Regras& t) { t.novaOrdem(); }},
        {"new, every switch on",
         [](Regras& t) {
             // Each switch turned on is matched by data that satisfies it: a buyer, the origin and
             // registry that novaOrdem supplies, and a receiving property, 11, other than the
             // negotiated 10. The parameters stay changed in the fixture, so a row added after
             // this one would run with them on.
             t.parametroCompra("valida_cadast_ambiental_rural", 1);
             t.parametroCompra("informar_comprador_oc", 1);
             t.novaOrdem();
             t.define("Código Funcionário", 7);
             t.define("RASTREADO", 1);
             t.define("HABILITADO_UE", 1);
             t.define("ID_PROPRIEDADE_RURAL_RECEB", kOutraPropriedade);
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara(*this);
        EXPECT_TRUE(grava());
        EXPECT_EQ(ordem().state(), db::DataSetState::Browse);
        EXPECT_TRUE(textos().empty()) << ::testing::PrintToString(textos());
        EXPECT_TRUE(focos.empty());
        // The cases share one fixture, so the posted change is dropped here; otherwise the next
        // case would start with the previous one's record still pending.
        ordem().cancelUpdates();
    }
}

}  // namespace
