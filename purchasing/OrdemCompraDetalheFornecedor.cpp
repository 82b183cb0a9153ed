// The parties of an order on the detail's header: the livestock advisor, the rancher who sells
// (the supplier), his rural property and the buyer, each looked up by its search and checked
// when its code is left; and the signature-card state of the supplier.
//
// Changing the property rewrites the items' price-list values (VALOR_PAUTA) for the property's
// state. They stay in the items' cache until the order is saved: the order's save transaction
// writes them (OnCommit), and an order change that is discarded leaves the items as stored.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/PesquisaGlobal.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/updatesql.h"
#include "platform/ui/colors.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/format.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "purchasing/rules/OrdemCompraRegistro.h"
#include "purchasing/rules/RegrasOrdemCompra.h"

namespace zempo {

using db::Value;
using detalhe_oc::preenchido;
using detalhe_oc::primeiraLinha;

// The price-list values an edit of the order has changed but not yet saved. reescrevePautaItens
// fills it, restauraPautaItens puts it back into a freshly read items cache, and gravaPautaItens
// empties it once the save has run.
struct TF_OrdemCompraDetalhe::PautaItens {
    // The values written, by item, for the order they belong to.
    Value ordem;
    // Keyed by ID_ITEM_ORDEM_COMPRA_GADO rather than by row position, so the values still find
    // their items after a re-read.
    std::map<int64_t, Value> valores;
};

namespace {

constexpr const char* kChaveItem = "ID_ITEM_ORDEM_COMPRA_GADO";

// The state price list of one UF, by species.
constexpr const char* kSqlAtualizaPauta = R"(SELECT DISTINCT ID_ESPECIE_GADO, VALOR
  FROM ZEMPO_PEC.PAUTA_COMPRA_GADO
 WHERE UF = :UF)";

// DBEdit3Exit reads this row by position, 0 for the city to 7 for the total, so a column added or
// moved here must be followed there. The joins are inner: a property whose CEP is not registered
// returns no row at all.
constexpr const char* kSqlDetalhePropriedade = R"(SELECT C.DESCRICAO "Cidade",
       P.DISTANCIA_ASFALTO,
       P.DISTANCIA_TERRA,
       P.NUMERO_CAR,
       P.LATITUDE,
       P.LONGITUDE,
       C.UF,
       P.DISTANCIA_ASFALTO + P.DISTANCIA_TERRA DISTANCIA_TOTAL
  FROM ZEMPO_PEC.PROPRIEDADE_RURAL P
  JOIN ZEMPO_FIN.CEP CEP ON P.CEP = CEP.CEP
  JOIN ZEMPO_FIN.CIDADE C ON CEP.CODIGO_CIDADE = C.CODIGO
 WHERE P.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL)";

// The last argument picks the road kind: 'T' for DISTANCIA_TERRA, 'A' for DISTANCIA_ASFALTO.
// Selecting from DUAL yields exactly one row, which is why the caller reads the result without an
// empty check.
constexpr const char* kSqlRetornaKM = R"(SELECT
       ZEMPO_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(:ID_PROPRIEDADE_RURAL, :CODIGO_EMPRESA, 'T') DISTANCIA_TERRA,
       ZEMPO_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(:ID_PROPRIEDADE_RURAL, :CODIGO_EMPRESA, 'A') DISTANCIA_ASFALTO
  FROM DUAL)";

// Newest card first: VerificaCartaoAssinatura looks at the first row alone, so the ordering
// decides which card counts. The bound value is the rancher's entity id, not his ID_PECUARISTA.
constexpr const char* kSqlCartaoAssinatura = R"(SELECT A.DATA_VIGENCIA,
       A.CARTAO_ASSINATURA_NOME,
       A.CARTAO_ASSINATURA_ARQUIVO,
       A.ID_PECUARISTA,
       P.ID_ENTIDADE
  FROM ZEMPO_PEC.PECUARISTA_ASSINATURA A
  JOIN ZEMPO_PEC.PECUARISTA P ON P.ID_PECUARISTA = A.ID_PECUARISTA
 WHERE P.ID_ENTIDADE = :ID_ENTIDADE_PROPRIETARIO
 ORDER BY A.DATA_INCLUSAO DESC)";

// The entities of a kind (bound :ID_TIPO_ENTIDADE) as the advisor and supplier searches list
// them; the supplier's also needs a rancher row.
const std::string kSqlPesquisaAssessor =
    " Select /*PRG# 3362*/ distinct e.codigo_entidade \"Entidade\", e.nome \"Nome\", e.CPF_CNPJ "
    " from zempo_ven.v_entidade e, zempo_ven.relacionamento_entidade r "
    " where e.id_entidade = r.id_entidade and r.id_tipo_entidade = :ID_TIPO_ENTIDADE";
// The join to pecuarista narrows the list, and distinct folds the repeats that several
// relationship rows of one entity would give.
const std::string kSqlPesquisaPecuarista =
    " Select /*PRG# 3362*/ distinct e.codigo_entidade \"Entidade\", e.nome \"Nome\", e.CPF_CNPJ "
    " from zempo_ven.v_entidade e, zempo_ven.relacionamento_entidade r, zempo_pec.pecuarista p "
    " where e.id_entidade = r.id_entidade and e.id_entidade = p.id_entidade"
    " and r.id_tipo_entidade = :ID_TIPO_ENTIDADE";
// The supplier's properties without a block in force (their latest history row is no 'B').
const std::string kSqlPesquisaPropriedade =
    R"(SELECT /*PRG# 3362*/ A.ID_PROPRIEDADE_RURAL "Propriedade Rural",
       A.DESCRICAO "Descrição",
       A.CEP "Cep",
       A.ENDERECO || ' ' || A.NUMERO "Endereço",
       A.TELEFONE "Telefone"
  FROM ZEMPO_PEC.PROPRIEDADE_RURAL A
 WHERE A.ID_ENTIDADE = :ID_ENTIDADE_PROPRIETARIO
   AND (SELECT COUNT(*)
          FROM ZEMPO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE H
         WHERE H.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL
           AND H.TIPO = 'B'
           AND H.DATA = (SELECT MAX(H2.DATA)
                           FROM ZEMPO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE H2
                          WHERE H2.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL)) = 0)";

// The code has to stay the second column, since SpeedButton14Click asks the dialog for ResultField
// 2. Dismissed employees are left out, and :wordsearch is the name filter that goes with the
// dialog's WordSearch mode.
const char* const kSqlPesquisaComprador[] = {
    "Select /*PRG #1754*/  f.nome \"Nome\", f.codigo_funcionario \"Código\" ",
    "  from zempo_rh.funcionario f, ",
    "       zempo_ven.v_entidade e ",
    " Where f.data_demissao is null ",
    "   and f.id_entidade = e.id_entidade and f.nome like :wordsearch ",
};

}  // namespace

// Wires the header's party edits and search buttons and creates the state their handlers share.
// The exit handlers matter to the searches too: escolheCodigo calls the edit's onExit itself, so
// an edit left unwired would take the code but not the data looked up from it.
void TF_OrdemCompraDetalhe::criaFornecedor() {
    Q_PecuaristaCartaoAssinatura =
        CriaConsulta(m_cartaoAssinatura, "Q_PecuaristaCartaoAssinatura", kSqlCartaoAssinatura);
    DBEdit1->onEnter = [this](QObject* s) { DBEdit1Enter(s); };
    DBEdit1->onExit = [this](QObject* s) { DBEdit1Exit(s); };
    SpeedButton12->onClick = [this](QObject* s) { SpeedButton12Click(s); };
    DBEdit2->onExit = [this](QObject* s) { DBEdit2Exit(s); };
    SpeedButton9->onClick = [this](QObject* s) { SpeedButton9Click(s); };
    DBEdit3->onEnter = [this](QObject* s) { DBEdit3Enter(s); };
    DBEdit3->onExit = [this](QObject* s) { DBEdit3Exit(s); };
    SpeedButton10->onClick = [this](QObject* s) { SpeedButton10Click(s); };
    DBEdit7->onExit = [this](QObject* s) { DBEdit7Exit(s); };
    SpeedButton14->onClick = [this](QObject* s) { SpeedButton14Click(s); };

    // Must exist before items are read or a property is left, because restauraPautaItens,
    // reescrevePautaItens and gravaPautaItens dereference it without a check.
    m_pautaItens = std::make_shared<PautaItens>();
}

void TF_OrdemCompraDetalhe::restauraPautaItens(db::Query& itens) {
    // Reading the items again (another tab, a new advisor's rates) drops their cache: the
    // values still to be saved go back into it.
    const PautaItens& p = *m_pautaItens;
    // The order is compared because the same items query serves one order after another; values
    // kept for order 10 must not be offered to the items of order 11.
    if (!p.valores.empty() && itens.paramByName("ID_ORDEM_COMPRA_GADO").value() == p.ordem)
        detalhe_oc::escreveEmCache(itens, kChaveItem, "Valor Pauta", p.valores);
}

// ---------------------------------------------------------------- shared steps

void TF_OrdemCompraDetalhe::editaOrdem() {
    // Does nothing when an edit is already open, so handlers can call it freely before writing a
    // field.
    if (MainTable && !MainTable->isEditing()) MainTable->edit();
}

// The common path of the advisor, supplier and property searches: focus the edit, run the search,
// write the chosen code, then run the edit's exit handler so that a chosen code goes through the
// same checks as a typed one.
void TF_OrdemCompraDetalhe::escolheCodigo(ui::DBEdit* edit, const char* campo,
                                          const std::string& sql, const char* parametro,
                                          const db::Value& valor) {
    // Focus goes to the edit first, and the search is dropped if it cannot be moved there. The
    // property search relies on this: entering DBEdit3 records the old code that its exit compares
    // with.
    if (!MainTable || !setActiveControl(edit)) return;
    // A null parametro means the search text has no bind, and valor is then ignored.
    db::Binds parametros;
    if (parametro) parametros.emplace_back(parametro, valor);
    const Value codigo = detalhe_oc::pesquisa(sql, parametros);
    // A null code means nothing was chosen. Returning before editaOrdem keeps a cancelled search
    // from putting the order into edit.
    if (codigo.isNull()) return;
    editaOrdem();
    defineCampo(campo, codigo);
    // The code was written by the program, not typed, so the lookup is started by hand here
    // instead of waiting for the focus to leave.
    if (edit->onExit) edit->onExit(edit);
}

// Besides returning the id, this positions Q_Entidade on the entity of the code.
// entidadeRelacionada and the name lookups read that query afterwards, so call this first and do
// not load another entity in between.
Value TF_OrdemCompraDetalhe::idEntidade(const Value& codigo) {
    AtivaEntidade(codigo);
    return ValorDoCampo(Q_Entidade, "ID_ENTIDADE");
}

// The kinds are columns of one query, opened on first use; tipo is the column name, such as
// "Assessor" or "Proprietario".
Value TF_OrdemCompraDetalhe::idTipoEntidade(const char* tipo) {
    if (!Q_Tipo_Entidade->active()) abreTipoEntidade();
    return ValorDoCampo(Q_Tipo_Entidade, tipo);
}

void TF_OrdemCompraDetalhe::confirmaPecuarista() {
    confirmaPecuarista(DBEdit2, "Pecuarista");
}

// Judges the entity Q_Entidade currently holds, not the text in the edit, so idEntidade must have
// run for the code just before. The edit and name field are parameters so that another rancher
// edit can share the check. On refusal the name is emptied and the code field is not touched.
void TF_OrdemCompraDetalhe::confirmaPecuarista(ui::DBEdit* edit, const char* campoNome) {
    if (entidadeRelacionada("Proprietario")) {
        defineCampo(campoNome, Q_Entidade->fieldByName("NOME").value());
        return;
    }
    ui::messages().information("O Código selecionado não é um pecuarista válido! ");
    edit->setFocusIfCan();
    defineCampo(campoNome, Value());
}

bool TF_OrdemCompraDetalhe::entidadeRelacionada(const char* tipo) {
    // An unknown code leaves Q_Entidade without a row, which counts as unrelated and spares the
    // lookup.
    if (Q_Entidade->isEmpty()) return false;
    // A kind without an id relates to no entity.
    const Value idTipo = idTipoEntidade(tipo);
    if (idTipo.isNull()) return false;
    // The query selects the constant 1, so a null result can only mean that no relationship row
    // was found.
    return !sessao()
                .selectValue(
                    "SELECT 1 FROM ZEMPO_VEN.RELACIONAMENTO_ENTIDADE "
                    "WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE",
                    {{"ID_ENTIDADE", Q_Entidade->fieldByName("ID_ENTIDADE").value()},
                     {"ID_TIPO_ENTIDADE", idTipo}})
                .isNull();
}

// ---------------------------------------------------------------- advisor

void TF_OrdemCompraDetalhe::SpeedButton12Click(QObject*) {
    escolheCodigo(DBEdit1, "Código Assessor", kSqlPesquisaAssessor, "ID_TIPO_ENTIDADE",
                  idTipoEntidade("Assessor"));
}

// Keeps the advisor code as it stood before typing; by the time the exit handler runs the field
// already holds the new one.
void TF_OrdemCompraDetalhe::DBEdit1Enter(QObject*) {
    if (MainTable)
        vAssessorAnterior = static_cast<int>(MainTable->fieldByName("Código Assessor").asInteger());
}

// Resolves the code to an entity, checks that it is active and an advisor, then works out the
// commission. The entity is resolved first because both the active check and the relationship
// check depend on it.
void TF_OrdemCompraDetalhe::DBEdit1Exit(QObject*) {
    if (!MainTable) return;
    editaOrdem();
    // Reset before anything can return early, so an emptied code does not keep the previous
    // advisor's commission flag.
    digita_comissao = false;
    const db::Field& codigo = MainTable->fieldByName("Código Assessor");
    if (codigo.isNull()) {
        defineCampo("ID_ENTIDADE_ACESSOR", Value());
    } else {
        // Also loads Q_Entidade, from which the advisor check and the name below are taken.
        defineCampo("ID_ENTIDADE_ACESSOR", idEntidade(codigo.value()));
    }
    if (!preenchido(codigo)) {
        defineCampo("Assessor Pecuário", Value());
        return;
    }
    // An advisor switched off in the entity register is refused.
    detalhe_oc::exigeEntidadeAtiva(
        MainTable->fieldByName("ID_ENTIDADE_ACESSOR").value(),
        "Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o "
        "Cadastro de Entidades! ");
    // The code must be an advisor's; his name, or the code cleared.
    if (entidadeRelacionada("Assessor")) {
        defineCampo("Assessor Pecuário", Q_Entidade->fieldByName("NOME").value());
    } else {
        ui::messages().information("O Código selecionado não é um assessor valido! ");
        defineCampo("Código Assessor", Value());
        DBEdit1->setFocusIfCan();
        defineCampo("Assessor Pecuário", Value());
    }
    // The commission of the advisor now on the order (none when the code was refused).
    digita_comissao = ComissaoDigitada(MainTable->fieldByName("ID_ENTIDADE_ACESSOR").value());
    DigitaValorComissao();
    AtualizaComissaoItens();
}

// ---------------------------------------------------------------- supplier

void TF_OrdemCompraDetalhe::SpeedButton9Click(QObject*) {
    escolhePecuarista(DBEdit2, "Código Pecuarista");
}

// Takes the edit and the code field from the caller, so the same rancher search can fill a
// different pair. The kind id restricts the list to entities related as "Proprietario".
void TF_OrdemCompraDetalhe::escolhePecuarista(ui::DBEdit* edit, const char* campo) {
    escolheCodigo(edit, campo, kSqlPesquisaPecuarista, "ID_TIPO_ENTIDADE",
                  idTipoEntidade("Proprietario"));
}

// Takes the supplier from code to entity, then fills what depends on him: signature card, name,
// social security and Funrural. The third-party stock rule comes last, once the order already
// carries the new supplier.
void TF_OrdemCompraDetalhe::DBEdit2Exit(QObject*) {
    if (!MainTable || !F_OrdemCompra) return;
    db::Query& ordem = *MainTable;
    // The rancher's entity, and his signature card.
    editaOrdem();
    const db::Field& codigo = ordem.fieldByName("Código Pecuarista");
    if (!codigo.isNull()) {
        const Value entidade = idEntidade(codigo.value());
        defineCampo("ID_ENTIDADE_PROPRIETARIO", entidade);
        // This field receives the entity id as well, not the key of the PECUARISTA row.
        // VerificaCartaoAssinatura depends on it, since it binds ID_PECUARISTA to a filter on
        // ID_ENTIDADE.
        defineCampo("ID_PECUARISTA", entidade);
        VerificaCartaoAssinatura();
    }
    // An active rancher: his name, social security, Funrural, and the third-party stock rule.
    if (preenchido(codigo)) {
        const Value entidade = ordem.fieldByName("ID_ENTIDADE_PROPRIETARIO").value();
        detalhe_oc::exigeEntidadeAtiva(
            entidade,
            "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o "
            "Cadastro de Entidades! ");
        // Works on the entity idEntidade loaded above.
        confirmaPecuarista();
        const std::vector<Value> pecuarista = primeiraLinha(
            sessao(),
            "SELECT PREVIDENCIA_CONTRIBUICAO FROM ZEMPO_PEC.PECUARISTA WHERE ID_ENTIDADE = "
            ":ID_ENTIDADE",
            {{"ID_ENTIDADE", entidade}});
        // Without a rancher row PREVIDENCIA keeps its value. With one, "I" and "S" have their own
        // text and any other content becomes "Não Informado".
        if (!pecuarista.empty()) {
            const std::string previdencia = pecuarista[0].asString();
            defineCampo("PREVIDENCIA", Value(previdencia == "I"   ? "Contribuinte Individual"
                                             : previdencia == "S" ? "Segurado Especial"
                                                                  : "Não Informado"));
        }
        FunruralDoFornecedor(entidade);
        // A breach sends the user back to the supplier code and aborts the exit, so the
        // slaughter-responsible panel below is not reconfigured.
        if (!F_OrdemCompra->validarOCTerceiro()) {
            ui::messages().warning(ui::qs(MensagemEstoqueDeTerceiro(ordem)));
            DBEdit2->setFocusIfCan();
            ui::silentAbort();
        }
    } else {
        defineCampo("Pecuarista", Value());
    }
    // The slaughter-responsible panel follows the slaughter type.
    ConfiguraResponsavelAbate(QString::fromStdString(ordem.fieldByName("TIPO_ABATE").asString()));
}

// ---------------------------------------------------------------- property

void TF_OrdemCompraDetalhe::SpeedButton10Click(QObject*) {
    if (!MainTable) return;
    // Cleared before the edit is entered, so that choosing the property shown changes nothing.
    GuardaEntradaUF.clear();
    GuardaSaidaUF.clear();
    escolhePropriedade(DBEdit3, "ID_PROPRIEDADE_RURAL",
                       MainTable->fieldByName("ID_ENTIDADE_PROPRIETARIO").value());
}

// The owner is bound into the search, so the list holds that entity's properties and no one
// else's.
void TF_OrdemCompraDetalhe::escolhePropriedade(ui::DBEdit* edit, const char* campo,
                                               const db::Value& proprietario) {
    escolheCodigo(edit, campo, kSqlPesquisaPropriedade, "ID_ENTIDADE_PROPRIETARIO", proprietario);
}

// Two gates in order: the property must suit the owner according to ValidaPropriedade, then it
// must not be under an unapproved block. The user is warned about the block here; the caller only
// has to return the focus. A missing owner is passed as 0.
bool TF_OrdemCompraDetalhe::aceitaPropriedade(const db::Value& propriedade,
                                              const db::Value& proprietario) {
    if (!F_OrdemCompra->ValidaPropriedade(propriedade.asFloat(),
                                          proprietario.isNull() ? 0 : proprietario.asFloat()))
        return false;
    // The latest block row decides; an approved block lets the property pass.
    db::Query& bloqueio = *F_OrdemCompra->Q_VerificaSituacao;
    // Closed before the parameter changes and opened again, so the answer belongs to this property
    // and not to the one checked before.
    bloqueio.close();
    bloqueio.paramByName("id_propriedade_rural").setValue(propriedade);
    bloqueio.open();
    // Blocked takes both conditions: TIPO "B" with SITUACAO_APROVACAO "A" passes, "B" with
    // anything else is refused, and no row at all passes. The property search is stricter, as it
    // leaves out a latest 'B' row even when approved.
    if (!bloqueio.isEmpty() && bloqueio.fieldByName("TIPO").asString() == "B" &&
        bloqueio.fieldByName("SITUACAO_APROVACAO").asString() != "A") {
        ui::messages().warning("Atenção! Propriedade Rural Bloqueada!\rMotivo: " +
                                   ui::qs(bloqueio.fieldByName("MOTIVO").asString()),
                               "Atenção");
        return false;
    }
    return true;
}

void TF_OrdemCompraDetalhe::DBEdit3Enter(QObject*) {
    // Despite its name this holds the property code as text, not a state; GuardaSaidaUF is its
    // counterpart on leaving.
    GuardaEntradaUF = DBEdit3->text();
}

// Checks the property, copies its place data to the order, rewrites the items' price-list values
// if the property changed, and finally replaces the distances. The order matters:
// reescrevePautaItens reads the UF field that the place data has just set.
void TF_OrdemCompraDetalhe::DBEdit3Exit(QObject*) {
    if (!MainTable || !F_OrdemCompra) return;
    db::Query& ordem = *MainTable;
    editaOrdem();
    const db::Field& propriedade = ordem.fieldByName("ID_PROPRIEDADE_RURAL");
    if (!preenchido(propriedade)) {
        // No property: its name, city, distances and state cleared.
        for (const char* campo : {"Propriedade Rural", "Cidade", "Distância Asfalto",
                                  "Distância Terra", "UF", "Distância Total"})
            defineCampo(campo, Value());
    } else {
        // A property the rancher holds and not blocked: its name, place and distances.
        if (!aceitaPropriedade(propriedade.value(),
                               ordem.fieldByName("ID_ENTIDADE_PROPRIETARIO").value())) {
            // A refused property stops the handler here, before names, prices or distances are
            // touched.
            DBEdit3->setFocusIfCan();
            return;
        }
        defineCampo("Propriedade Rural",
                    sessao().selectValue("SELECT DESCRICAO FROM ZEMPO_PEC.PROPRIEDADE_RURAL "
                                         "WHERE ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL",
                                         {{"ID_PROPRIEDADE_RURAL", propriedade.value()}}));
        // Recorded only after the property was accepted, so a refused code does not count as a
        // change.
        GuardaSaidaUF = DBEdit3->text();
        const std::vector<Value> local = primeiraLinha(
            sessao(), kSqlDetalhePropriedade, {{"ID_PROPRIEDADE_RURAL", propriedade.value()}});
        if (!local.empty()) {
            defineCampo("Cidade", local[0]);
            defineCampo("Distância Asfalto", local[1]);
            defineCampo("Distância Terra", local[2]);
            defineCampo("NUMERO_CAR", local[3]);
            defineCampo("LATITUDE", local[4]);
            defineCampo("LONGITUDE", local[5]);
            defineCampo("UF", local[6]);
            defineCampo("Distância Total", local[7]);
            // Reopened so that the query follows the property now on the order.
            Q_PropriedadeRural->close();
            Q_PropriedadeRural->paramByName("ID_PROPRIEDADE_RURAL").setValue(propriedade.value());
            Q_PropriedadeRural->open();
        }
    }
    // A change of state rewrites the items' price-list values.
    if (GuardaEntradaUF != GuardaSaidaUF && Q_Item_Ordem_Compra_Gado->active() &&
        !Q_Item_Ordem_Compra_Gado->isEmpty())
        reescrevePautaItens();
    // The road distances the plant has for the property replace the registered ones.
    if (ordem.isEditing()) {
        db::Query km(&sessao(), "Q_RetornaKM");
        km.sql().setText(kSqlRetornaKM);
        km.paramByName("ID_PROPRIEDADE_RURAL").setValue(propriedade.value());
        km.paramByName("CODIGO_EMPRESA").setAsFloat(F_OrdemCompra->empresaLinha());
        km.open();
        const Value terra = km.fieldByName("DISTANCIA_TERRA").value();
        const Value asfalto = km.fieldByName("DISTANCIA_ASFALTO").value();
        defineCampo("Distância Asfalto", asfalto);
        defineCampo("Distância Terra", terra);
        // Summed again because both parts were just replaced and the total read with the place
        // data no longer fits them: 30 of asphalt and 12 of earth give 42.
        defineCampo("Distância Total", Value(asfalto.asFloat() + terra.asFloat()));
    }
}

// Looks up each item's species in the price list of the order's UF and puts the result both into
// the pending values and into the items' cache. Nothing reaches the database here; gravaPautaItens
// does that during the save.
void TF_OrdemCompraDetalhe::reescrevePautaItens() {
    db::Query& itens = *Q_Item_Ordem_Compra_Gado;
    PautaItens& p = *m_pautaItens;
    const Value ordem = itens.paramByName("ID_ORDEM_COMPRA_GADO").value();
    // Values left from another order are dropped before this order's are added, otherwise the two
    // would be mixed under one order number.
    if (!(p.ordem == ordem)) p.valores.clear();
    p.ordem = ordem;

    // The UF's prices, read once; a species without one gets 0.
    std::map<int64_t, Value> precos;
    auto st = sessao().prepare(kSqlAtualizaPauta);
    st->bind("UF", MainTable->fieldByName("UF").value());
    // DISTINCT covers species and value together, so a species can return more than one row;
    // emplace keeps the first one read.
    for (st->execute(); st->hasRow(); st->next())
        precos.emplace(st->value(0).asInteger(), st->value(1));
    const db::Field& especie = itens.fieldByName("Código");
    const db::Field& chave = itens.fieldByName(kChaveItem);
    std::map<int64_t, Value> valores;
    // Cells are read by row number, so the grid's current item does not move while the values are
    // gathered.
    for (int r = 0; r < itens.rowCount(); ++r) {
        const auto preco = precos.find(itens.valueAt(r, especie).asInteger());
        // With prices for species 1 and 2, an item of species 5 gets 0 rather than keeping the
        // price of the former state.
        valores[itens.valueAt(r, chave).asInteger()] =
            preco == precos.end() ? Value(0) : preco->second;
    }
    // Merged into the pending map, so a second property change in the same edit overwrites the
    // earlier value of an item.
    for (const auto& [item, valor] : valores) p.valores[item] = valor;
    detalhe_oc::escreveEmCache(itens, kChaveItem, "Valor Pauta", valores);
}

// The save step for the rewritten values. With none pending it leaves the items query alone, so
// other cached item changes are not sent from here.
void TF_OrdemCompraDetalhe::gravaPautaItens() {
    if (m_pautaItens->valores.empty()) return;
    db::Query& q = *Q_Item_Ordem_Compra_Gado;
    if (q.active() && q.updatesPending()) {
        // applyUpdates sends the cached rows to the database and commitUpdates then clears their
        // pending state, so a later save does not send them again.
        q.applyUpdates();
        q.commitUpdates();
    }
    // Emptied after the write, so a later re-read of the items shows the stored values instead of
    // having these put over them.
    m_pautaItens->valores.clear();
}

// ---------------------------------------------------------------- buyer

void TF_OrdemCompraDetalhe::SpeedButton14Click(QObject*) {
    // The buyer does not go through escolheCodigo because his search needs the dialog's word
    // search. The dialog is shared, so its query is closed and its text cleared before the new
    // lines are added.
    if (!setActiveControl(DBEdit7)) return;
    if (!F_PesquisaGlobal) throw std::logic_error("F_PesquisaGlobal não criado");
    TF_PesquisaGlobal& dialogo = *F_PesquisaGlobal;
    dialogo.Query->close();
    dialogo.Query->sql().clear();
    for (const char* linha : kSqlPesquisaComprador) dialogo.Query->sql().add(linha);
    dialogo.ResultField = 2;
    dialogo.WordSearch = true;
    const Value codigo = dialogo.Open();
    if (codigo.isNull()) return;
    // Needed before the exit handler is called: DBEdit7Exit returns at once unless the order is in
    // edit.
    editaOrdem();
    defineCampo("Código Funcionário", codigo);
    DBEdit7Exit(DBEdit7);
}

void TF_OrdemCompraDetalhe::DBEdit7Exit(QObject*) {
    // Unlike the other exits this one does not open an edit itself, so passing through the field
    // on an order that is only being viewed has no effect.
    if (!MainTable || !MainTable->isEditing()) return;
    const db::Field& codigo = MainTable->fieldByName("Código Funcionário");
    if (!preenchido(codigo)) {
        defineCampo("Comprador Ordem Compra", Value());
        return;
    }
    const std::vector<Value> funcionario =
        primeiraLinha(sessao(),
                      "SELECT NOME, ID_ENTIDADE FROM ZEMPO_RH.FUNCIONARIO "
                      "WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO",
                      {{"CODIGO_FUNCIONARIO", codigo.value()}});
    // An unknown code is cleared together with the name, and the focus returns to the edit.
    if (funcionario.empty()) {
        ui::messages().information("O Código selecionado não é um Funcionário Comprador válido! ");
        defineCampo("Código Funcionário", Value());
        DBEdit7->setFocusIfCan();
        defineCampo("Comprador Ordem Compra", Value());
        return;
    }
    defineCampo("Comprador Ordem Compra", funcionario[0]);
    detalhe_oc::exigeEntidadeAtiva(
        funcionario[1],
        "Atenção! Esse Comprador encontra-se inativado no Sistema. Verificar o Cadastro de "
        "Entidades! ");
}

// ---------------------------------------------------------------- signature card

void TF_OrdemCompraDetalhe::VerificaCartaoAssinatura() {
    if (!MainTable) return;
    // Hidden first, so that every path that returns early or ends in red leaves no button behind.
    bVisualizarCartaoAssinatura->hide();
    // The card of an earlier supplier is never the one the button opens.
    db::Query& cartao = *Q_PecuaristaCartaoAssinatura;
    cartao.close();
    const bool exige = MainTable->fieldByName("EXIGE_CONFERENCIA_ASSINATURA").asInteger() == 1;
    pnlCartaoAssinatura->setVisible(exige);
    const db::Field& pecuarista = MainTable->fieldByName("ID_PECUARISTA");
    // Without a supplier, or when the order does not require the signature check, the card query
    // stays closed.
    if (pecuarista.isNull() || !exige) return;
    cartao.paramByName("ID_ENTIDADE_PROPRIETARIO").setValue(pecuarista.value());
    cartao.open();
    if (cartao.isEmpty()) {
        pnlCartaoAssinatura->setColor(Qt::red);
        lblCartaoAssinatura->setCaption(
            "Cartão de Assinatura não Anexado no Cadastro de Pecuarista");
    } else if (const db::Field& vigencia = cartao.fieldByName("DATA_VIGENCIA");
               !vigencia.isNull()) {
        // A filled DATA_VIGENCIA is enough to show the card as expired; the date is displayed but
        // not compared with today.
        pnlCartaoAssinatura->setColor(Qt::red);
        lblCartaoAssinatura->setCaption("Cartão de Assinatura Expirado em " +
                                        ui::dateToStr(vigencia.asDateTime()));
    } else {
        pnlCartaoAssinatura->setColor(QColor(0, 185, 0));
        lblCartaoAssinatura->setCaption("Cartão de Assinatura Anexado");
        // Right after "&Sair": the tool bar lines its buttons up by their left edges.
        bVisualizarCartaoAssinatura->move(B_Sair->x() + 1, bVisualizarCartaoAssinatura->y());
        bVisualizarCartaoAssinatura->show();
    }
}

}  // namespace zempo
