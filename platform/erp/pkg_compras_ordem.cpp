// Package ZEMPO_PEC.PKG_ORDEM_COMPRA_GADO of the stand-in ERP: the state machine of a cattle
// purchase order. Each procedure moves one order from the state it requires to the next and
// keeps the closing and approval columns with it; an order in any other state is refused with
// ORA-20102. Nothing commits here: a procedure belongs to the caller's transaction (or commits
// with its own statement when there is none), so a rollback undoes it.
#include <string>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/erp/pkg_compras.h"
#include "platform/erp/pkg_lote_abate.h"

namespace zempo::erp {

namespace {
using db::Session;
using db::Value;

const char* descricaoSituacao(const std::string& codigo) {
    if (codigo == "PE") return "Pendente";
    if (codigo == "FE") return "Fechada";
    if (codigo == "AP") return "Aprovada";
    if (codigo == "AC") return "Calculada";
    if (codigo == "RE") return "Recebida";
    if (codigo == "CA") return "Cancelada";
    return nullptr;
}

struct Transicao {
    const char* procedimento;  // under zempo_pec.pkg_ordem_compra_gado
    const char* de;            // the states the order may be in, separated by commas
    const char* para;
    const char* acao;     // "não é possível " + acao
    const char* colunas;  // further SET assignments
};

// Undoing an approval: closed again today by the user who undid it, without approval marks.
constexpr const char* kColunasDesfazAprovacao =
    "data_aprovacao = NULL, usuario_aprovacao = NULL, data_fechamento = TRUNC(SYSDATE), "
    "usuario_fechamento = USER";

const Transicao kTransicoes[] = {
    {"fechar", "PE", "FE", "fechar", "data_fechamento = TRUNC(SYSDATE), usuario_fechamento = USER"},
    {"desfazer_fechar", "FE", "PE", "desfazer o fechamento",
     "data_fechamento = NULL, usuario_fechamento = NULL"},
    // A closed or approved order can still be called off by who has the right to.
    {"cancelar", "PE,FE,AP", "CA", "cancelar",
     "data_fechamento = NULL, usuario_fechamento = NULL, data_aprovacao = NULL, "
     "usuario_aprovacao = NULL"},
    {"desfazer_cancelar", "CA", "PE", "desfazer o cancelamento",
     "data_fechamento = NULL, usuario_fechamento = NULL"},
    {"aprovar", "FE", "AP", "aprovar", "data_aprovacao = SYSDATE, usuario_aprovacao = USER"},
    {"desfazer_aprovar", "AP", "FE", "desfazer a aprovação", kColunasDesfazAprovacao},
};

// The order's state; raises when there is no such order.
std::string exigeOrdem(Session& s, const Value& id) {
    if (id.isNull()) db::raiseApplicationError(20103, "Ordem de Compra não informada.");
    const Value atual = s.selectValue(
        "SELECT situacao FROM zempo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = :id",
        {{"id", id}});
    if (atual.isNull())
        db::raiseApplicationError(20101, "Ordem de Compra " + id.asString() + " não encontrada.");
    return atual.asString();
}

// The order's state when it is one of de (codes separated by commas); raises otherwise.
std::string exigeSituacao(Session& s, const Value& id, const char* de, const char* acao) {
    const std::string codigo = exigeOrdem(s, id);
    if (("," + std::string(de) + ",").find("," + codigo + ",") == std::string::npos) {
        const char* texto = descricaoSituacao(codigo);
        db::raiseApplicationError(20102, "Ordem de Compra " + id.asString() + " está " +
                                             (texto ? texto : codigo) + ": não é possível " + acao +
                                             ".");
    }
    return codigo;
}

void executaTransicao(Session& s, const Transicao& t, const Value& id) {
    const std::string codigo = exigeSituacao(s, id, t.de, t.acao);
    // The state is tested again in the update itself, so a concurrent change is not overwritten.
    const int64_t n =
        s.execute(std::string("UPDATE zempo_pec.ordem_compra_gado SET situacao = :para, ") +
                      t.colunas + " WHERE id_ordem_compra_gado = :id AND situacao = :de",
                  {{"para", Value(t.para)}, {"id", id}, {"de", Value(codigo)}});
    if (n != 1)
        db::raiseApplicationError(20102, "Ordem de Compra " + id.asString() +
                                             " mudou de situação: não é possível " + t.acao + ".");
}
}  // namespace

void installPkgOrdemCompraGado(db::RoutineRegistry& r) {
    for (const Transicao& t : kTransicoes) {
        const Transicao* pt = &t;
        r.addProcedure(std::string("zempo_pec.pkg_ordem_compra_gado.") + t.procedimento, 1,
                       [pt](Session& s, std::vector<Value>& a) { executaTransicao(s, *pt, a[0]); },
                       {"p_id_ordem_compra_gado"});
    }

    // Opens a modification of an approved or received order: a pending request
    // ZEMPO_PEC.MODIFICA_OC becomes the order's ID_MODIFICA_OC. An approved order goes back to
    // closed as undoing its approval does; a received one keeps its state.
    r.addProcedure(
        "zempo_pec.pkg_ordem_compra_gado.gera_log_modificao_oc", 1,
        [](Session& s, std::vector<Value>& a) {
            const Value& id = a[0];
            const std::string codigo = exigeSituacao(s, id, "AP,RE", "modificar");
            const Value modificacao(static_cast<long long>(s.nextVal("zempo_pec.sq_modifica_oc")));
            s.execute(
                "INSERT INTO zempo_pec.modifica_oc (id_modifica_oc, id_ordem_compra_gado, data, "
                "usuario, situacao) VALUES (:m, :id, SYSDATE, USER, 'P')",
                {{"m", modificacao}, {"id", id}});
            const std::string colunas =
                codigo == "AP" ? std::string("situacao = 'FE', ") + kColunasDesfazAprovacao + ", "
                               : std::string();
            const int64_t n = s.execute(
                "UPDATE zempo_pec.ordem_compra_gado SET " + colunas +
                    "id_modifica_oc = :m WHERE id_ordem_compra_gado = :id AND situacao = :de",
                {{"m", modificacao}, {"id", id}, {"de", Value(codigo)}});
            if (n != 1)
                db::raiseApplicationError(20102, "Ordem de Compra " + id.asString() +
                                                     " mudou de situação: não é possível "
                                                     "modificar.");
        },
        {"p_id_ordem_compra_gado"});

    // The approval request of the order's open modification: the items and payment forms as
    // they stand now are copied under the modification, which then waits for approval ('A').
    // An order without an open modification is left alone.
    r.addProcedure(
        "zempo_pec.pkg_ordem_compra_gado.gera_aprov_modificacao_oc", 1,
        [](Session& s, std::vector<Value>& a) {
            const Value modificacao = s.selectValue(
                "SELECT id_modifica_oc FROM zempo_pec.ordem_compra_gado "
                "WHERE id_ordem_compra_gado = :id",
                {{"id", a[0]}});
            if (modificacao.isNull() || modificacao.asFloat() <= 0) return;
            const db::Binds chave{{"id", a[0]}, {"m", modificacao}};
            const db::Binds so{{"m", modificacao}};
            s.execute("DELETE FROM zempo_pec.modifica_oc_item WHERE id_modifica_oc = :m", so);
            s.execute("DELETE FROM zempo_pec.modifica_oc_prazo WHERE id_modifica_oc = :m", so);
            s.execute(
                "INSERT INTO zempo_pec.modifica_oc_item (id_modifica_oc_item, id_modifica_oc, "
                "id_ordem_compra_gado, id_item_ordem_compra_gado, id_especie_gado, quantidade, "
                "peso_medio, valor_arroba) "
                "SELECT zempo_pec.sq_modifica_oc_item.NEXTVAL, :m, id_ordem_compra_gado, "
                "id_item_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, "
                "valor_arroba FROM zempo_pec.item_ordem_compra_gado "
                "WHERE id_ordem_compra_gado = :id",
                chave);
            s.execute(
                "INSERT INTO zempo_pec.modifica_oc_prazo (id_modifica_oc_prazo, id_modifica_oc, "
                "id_ordem_compra_gado, id_forma_pagamen_ordem_compra, codigo_forma_pagamento, "
                "porcentagem, data) "
                "SELECT zempo_pec.sq_modifica_oc_prazo.NEXTVAL, :m, id_ordem_compra_gado, "
                "id_forma_pagamen_ordem_compra, codigo_forma_pagamento, porcentagem, data "
                "FROM zempo_pec.forma_pagamento_ordem_compra WHERE id_ordem_compra_gado = :id",
                chave);
            s.execute("UPDATE zempo_pec.modifica_oc SET situacao = 'A' WHERE id_modifica_oc = :m",
                      so);
        },
        {"p_id_ordem_compra_gado"});

    // ---- the link of a purchase order to the receiving order that registered its cattle
    // Links a receiving order (tipo_registro 'R') that no order links yet. The test that no
    // other order links it is repeated in the update, so two orders never share one.
    r.addProcedure(
        "zempo_pec.pkg_ordem_compra_gado.vincular_ordem_recebimento", 2,
        [](Session& s, std::vector<Value>& a) {
            const Value& ordem = a[0];
            const Value& recebimento = a[1];
            exigeOrdem(s, ordem);
            if (recebimento.isNull())
                db::raiseApplicationError(20104, "Ordem de Recebimento não informada.");
            const Value tipo = s.selectValue(
                "SELECT tipo_registro FROM zempo_pec.ordem_compra_gado "
                "WHERE id_ordem_compra_gado = :r",
                {{"r", recebimento}});
            if (tipo.isNull() || tipo.asString() != "R")
                db::raiseApplicationError(
                    20105, "Ordem de Recebimento " + recebimento.asString() + " não encontrada.");
            const int64_t n = s.execute(
                "UPDATE zempo_pec.ordem_compra_gado SET id_ordem_recebimento = :r "
                "WHERE id_ordem_compra_gado = :o AND NOT EXISTS (SELECT 1 FROM "
                "zempo_pec.ordem_compra_gado v WHERE v.id_ordem_recebimento = :r)",
                {{"r", recebimento}, {"o", ordem}});
            if (n != 1)
                db::raiseApplicationError(20106, "Ordem de Recebimento " + recebimento.asString() +
                                                     " já vinculada a outra Ordem de Compra.");
        },
        {"p_id_ordem_compra_gado", "p_id_ordem_recebimento"});
    // Undoes the link of the order (an order without one is left as it is).
    r.addProcedure("zempo_pec.pkg_ordem_compra_gado.desvincular_ordem_recebimento", 1,
                   [](Session& s, std::vector<Value>& a) {
                       exigeOrdem(s, a[0]);
                       s.execute(
                           "UPDATE zempo_pec.ordem_compra_gado SET id_ordem_recebimento = NULL "
                           "WHERE id_ordem_compra_gado = :o",
                           {{"o", a[0]}});
                   },
                   {"p_id_ordem_compra_gado"});

    // ---- the price lines of a lot after its live-weight negotiation
    // Rebuilds the lot's price lines from its weighings and negotiated farm weight.
    r.addProcedure("zempo_pec.pkg_ordem_compra_gado.gerar_lote_abate_preco_lote", 1,
                   [](Session& s, std::vector<Value>& a) { GeraLinhasPrecoLote(s, a[0]); },
                   {"p_id_lote_abate"});

    // The text of a state code; NULL for a code that is no state.
    r.addFunction("zempo_pec.pkg_ordem_compra_gado.descricao_situacao", 1,
                  [](Session&, const std::vector<Value>& a) {
                      const char* texto = descricaoSituacao(a[0].asString());
                      return texto ? Value(texto) : Value();
                  },
                  {"p_situacao"});
}

}  // namespace zempo::erp
