// The commercial terms of an order on the detail's "Geral" page and "Transporte" box: the
// currency, the slaughter type and who is responsible for a slaughter done for others, the
// origin of the cattle, the weight the price is negotiated on, and who pays the freight with
// the carrier that hauls.
#include <string>
#include <vector>

#include "data/ZEMPO.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/colors.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/format.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "purchasing/rules/RegrasOrdemCompra.h"

namespace zempo {

using db::Value;
using detalhe_oc::preenchido;
using detalhe_oc::primeiraLinha;

namespace {

// The currencies the company deals in: the three of the configuration.
constexpr const char* kMoedaAdmitida =
    "exists (select 1 from (select moeda_nacional codigo from zempo.config_zempo"
    " union all select moeda_estrangeira1 codigo from zempo.config_zempo"
    " union all select moeda_estrangeira2 codigo from zempo.config_zempo) m"
    " where m.codigo = i.codigo_indice)";

// Uses the same condition as the lookup in DBEdit4Exit, so the list offers the currencies that a
// typed code may name. The condition refers to the alias i, which any query using it must give to
// the currency table.
const std::string kSqlPesquisaMoeda =
    std::string(
        "select /*PRG# 3362*/ i.codigo_indice \"Código\", i.descricao \"Descrição\""
        " from zempo_fin.indice i where ") +
    kMoedaAdmitida + " order by i.codigo_indice";

const std::string kSqlPesquisaTransportadora =
    " Select /*PRG# 3362*/ sequencial_transportadora \"Código\", razao_social \"Razão Social\"  "
    "  from zempo_ven.transportadora ";

// The list leaves out inactive entities. A code typed by hand does not pass through it, which is
// why DBEDT_ResponsavelAbateExit checks the entity again.
const std::string kSqlPesquisaResponsavel =
    " Select /*PRG# 3362*/ distinct e.codigo_entidade \"Entidade\", e.nome \"Nome\", e.CPF_CNPJ "
    " from zempo_ven.entidade e where e.ativa = 1";

// Has the same filters as kSqlDestino, so an origin picked here is also found when the field is
// left. A Null ATIVO counts as active.
const std::string kSqlPesquisaDestino =
    " SELECT D.SIGLA \"Sigla\",          D.DESCRICAO \"Descrição\"    FROM "
    "ZEMPO_PEC.DESTINO_ABATE D   WHERE TIPO_DESTINO = 'P'   AND NVL(ATIVO,1) = 1 ";

// DBEdt_ProcedenciaExit reads the columns by position, from 0 for SIGLA to 4 for
// EXIGE_CONFERENCIA_ASSINATURA. Changing their order here means changing the indexes there.
constexpr const char* kSqlDestino =
    "SELECT SIGLA, RASTREADO, DESCRICAO,ID_DESTINO_ABATE,EXIGE_CONFERENCIA_ASSINATURA from "
    "ZEMPO_PEC.DESTINO_ABATE\n"
    " WHERE SIGLA = :SIGLA AND TIPO_DESTINO = 'P' AND NVL(ATIVO, 1) = 1";

}  // namespace

// Two kinds of handler are wired here: the buttons open a search for a code, and leaving a code
// field fills in the fields that depend on it.
void TF_OrdemCompraDetalhe::criaNegociacao() {
    DBEdit4->onExit = [this](QObject* s) { DBEdit4Exit(s); };
    b_moeda->onClick = [this](QObject* s) { b_moedaClick(s); };
    cxDBRadioGroup1->onClick = [this](QObject* s) { cxDBRadioGroup1Click(s); };
    DBEDT_ResponsavelAbate->onExit = [this](QObject* s) { DBEDT_ResponsavelAbateExit(s); };
    BTN_ResponsavelAbate->onClick = [this](QObject* s) { BTN_ResponsavelAbateClick(s); };
    DBEdt_Procedencia->onExit = [this](QObject* s) { DBEdt_ProcedenciaExit(s); };
    b_destino_abate->onClick = [this](QObject* s) { b_destino_abateClick(s); };
    cxDBRadioGroupNegociacao->onClick = [this](QObject* s) { cxDBRadioGroupNegociacaoClick(s); };
    AdrockDBRadioGroup1->onClick = [this](QObject* s) { AdrockDBRadioGroup1Click(s); };
    DBEdit6->onExit = [this](QObject* s) { DBEdit6Exit(s); };
    b_transportadora->onClick = [this](QObject* s) { b_transportadoraClick(s); };
}

// ---------------------------------------------------------------- currency

void TF_OrdemCompraDetalhe::b_moedaClick(QObject*) {
    escolheCodigo(DBEdit4, "Código Moeda", kSqlPesquisaMoeda);
}

void TF_OrdemCompraDetalhe::DBEdit4Exit(QObject*) {
    // Merely passing through the field of an order that is not in edit must change nothing.
    if (!MainTable || !MainTable->isEditing()) return;
    const db::Field& codigo = MainTable->fieldByName("Código Moeda");
    // An empty code clears the description. Otherwise the lookup carries the kMoedaAdmitida
    // condition, so a currency that exists but is not one of the three configured is not matched.
    defineCampo("Descrição Moeda",
                codigo.isNull() ? Value()
                                : BuscaValor("zempo_fin.indice i", "i.descricao", "i.codigo_indice",
                                             kMoedaAdmitida, codigo.value()));
}

// ---------------------------------------------------------------- slaughter type and responsible

void TF_OrdemCompraDetalhe::cxDBRadioGroup1Click(QObject*) {
    if (!MainTable || !MainTable->isEditing()) return;
    // The radio writes the slaughter type: by others ("T") or own ("P").
    const QString tipo = cxDBRadioGroup1->itemIndex() == 1 ? "T" : "P";
    // Only index 1 gives "T"; any other index, including no selection, gives "P".
    defineCampo("TIPO_ABATE", Value(tipo.toStdString()));
    // Only a new order takes the supplier as the responsible.
    if (MainTable->state() == db::DataSetState::Insert) ConfiguraResponsavelAbate(tipo);
    // The responsible is asked for only when others slaughter.
    PNL_ResponsavelAbate->setVisible(tipo == "T");
    // The type stays chosen; the order's save refuses it while the stock is missing.
    if (F_OrdemCompra && !F_OrdemCompra->validarOCTerceiro()) {
        // The abort comes last, when the type, the responsible and the panel have already been
        // set, so all of these stay as chosen.
        ui::messages().warning(ui::qs(MensagemEstoqueDeTerceiro(*MainTable, "Tipo")));
        ui::silentAbort();
    }
}

// Brings the responsible into line with the slaughter type: an own slaughter has none, and one by
// others gets the supplier as a suggestion.
void TF_OrdemCompraDetalhe::ConfiguraResponsavelAbate(const QString& tipoAbate) {
    if (!MainTable) return;
    // The three fields are cleared together, so that an order changed from "T" to another type
    // does not keep a responsible that the hidden panel no longer shows.
    if (tipoAbate != "T") {
        PNL_ResponsavelAbate->hide();
        for (const char* campo :
             {"ID_ENTIDADE_RESPONSAVEL_ABATE", "CODIGO_RESPONSAVEL_ABATE", "RESPONSAVEL_ABATE"})
            defineCampo(campo, Value());
        return;
    }
    PNL_ResponsavelAbate->show();
    // With the field disabled the panel is shown, but the order is neither put in edit nor given a
    // suggestion.
    if (!DBEDT_ResponsavelAbate->isEnabled()) return;
    editaOrdem();
    const db::Field& pecuarista = MainTable->fieldByName("Código Pecuarista");
    // A responsible already chosen is never replaced, and without a supplier there is nothing to
    // suggest.
    if (!MainTable->fieldByName("CODIGO_RESPONSAVEL_ABATE").isNull() || pecuarista.isNull()) return;
    // The id, the code and the name must describe the same entity. The first two are copied from
    // the order's supplier, and the name is read by that code.
    defineCampo("ID_ENTIDADE_RESPONSAVEL_ABATE", MainTable->fieldByName("ID_PECUARISTA").value());
    defineCampo("CODIGO_RESPONSAVEL_ABATE", pecuarista.value());
    defineCampo("RESPONSAVEL_ABATE",
                sessao().selectValue(
                    "SELECT NOME FROM ZEMPO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE",
                    {{"CODIGO_ENTIDADE", pecuarista.value()}}));
}

void TF_OrdemCompraDetalhe::BTN_ResponsavelAbateClick(QObject*) {
    escolheCodigo(DBEDT_ResponsavelAbate, "CODIGO_RESPONSAVEL_ABATE", kSqlPesquisaResponsavel);
}

void TF_OrdemCompraDetalhe::DBEDT_ResponsavelAbateExit(QObject*) {
    if (!MainTable) return;
    editaOrdem();
    // An emptied field means no responsible: the id and the name go too, and leaving the field is
    // not refused.
    if (DBEDT_ResponsavelAbate->text().trimmed().isEmpty()) {
        defineCampo("ID_ENTIDADE_RESPONSAVEL_ABATE", Value());
        defineCampo("RESPONSAVEL_ABATE", Value());
        return;
    }
    const db::Field& codigo = MainTable->fieldByName("CODIGO_RESPONSAVEL_ABATE");
    // The id is looked up again from the code at each exit, so it follows a changed code. This has
    // to come before the name is set, which is read from Q_Entidade.
    if (!codigo.isNull()) defineCampo("ID_ENTIDADE_RESPONSAVEL_ABATE", idEntidade(codigo.value()));
    const db::Field& responsavel = MainTable->fieldByName("ID_ENTIDADE_RESPONSAVEL_ABATE");
    // An unknown code is removed along with the name, so the order does not hold a code without an
    // entity. The focus returns to the field, and the abort keeps the steps below from running
    // without an id.
    if (!preenchido(responsavel)) {
        defineCampo("RESPONSAVEL_ABATE", Value());
        defineCampo("CODIGO_RESPONSAVEL_ABATE", Value());
        ui::messages().warning("Responsável não encontrado, ou não cadastrado");
        DBEDT_ResponsavelAbate->setFocusIfCan();
        ui::silentAbort();
    }
    // The entity that answers for the slaughter must itself be active.
    detalhe_oc::exigeEntidadeAtiva(
        responsavel.value(),
        "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de "
        "Entidades! ");
    // Q_Entidade holds the entity of the code just looked up.
    defineCampo("RESPONSAVEL_ABATE", Q_Entidade->fieldByName("NOME").value());
}

// ---------------------------------------------------------------- origin

void TF_OrdemCompraDetalhe::b_destino_abateClick(QObject*) {
    escolheCodigo(DBEdt_Procedencia, "SIGLA", kSqlPesquisaDestino);
}

void TF_OrdemCompraDetalhe::DBEdt_ProcedenciaExit(QObject*) {
    if (!MainTable || !MainTable->isEditing()) return;
    const QString sigla = DBEdt_Procedencia->text();
    if (sigla.trimmed().isEmpty()) {
        // An empty code removes what was derived from the origin, including the demand for a
        // signature check.
        for (const char* campo : {"ID_DESTINO_ABATE", "SIGLA", "DESCRICAO_DESTINO_ABATE",
                                  "EXIGE_CONFERENCIA_ASSINATURA"})
            defineCampo(campo, Value());
    } else if (const std::vector<Value> destino =
                   primeiraLinha(sessao(), kSqlDestino, {{"SIGLA", Value(sigla.toStdString())}});
               !destino.empty()) {
        // The indexes follow the column order of kSqlDestino; index 0 is the code itself, which
        // the order already has.
        defineCampo("RASTREADO", destino[1]);
        defineCampo("DESCRICAO_DESTINO_ABATE", destino[2]);
        defineCampo("ID_DESTINO_ABATE", destino[3]);
        defineCampo("EXIGE_CONFERENCIA_ASSINATURA", destino[4]);
    } else {
        defineCampo("DESCRICAO_DESTINO_ABATE", Value());
        ui::messages().warning("Sigla não cadastrada ou inativa!!");
        DBEdt_Procedencia->setFocusIfCan();
        defineCampo("SIGLA", Value());
        // With no valid origin no signature check is demanded, so the value is 0.
        defineCampo("EXIGE_CONFERENCIA_ASSINATURA", Value(0));
    }
    // Runs after all three outcomes because each of them sets EXIGE_CONFERENCIA_ASSINATURA; it
    // must come last to find the new value.
    VerificaCartaoAssinatura();
}

// ---------------------------------------------------------------- weight kind

void TF_OrdemCompraDetalhe::cxDBRadioGroupNegociacaoClick(QObject*) {
    // The live weight prices have a tab of their own, shown only for the second option of the
    // radio.
    tabPrecosPesoVivo->setTabVisible(cxDBRadioGroupNegociacao->itemIndex() == 1);
}

// ---------------------------------------------------------------- freight and carrier

void TF_OrdemCompraDetalhe::AdrockDBRadioGroup1Click(QObject*) {
    // The first option means that the buyer pays the freight, and only then can a carrier be
    // chosen. Otherwise the field becomes read only and grey, and the search button is disabled.
    const bool comprador = AdrockDBRadioGroup1->itemIndex() == 0;
    DBEdit6->setReadOnly(!comprador);
    DBEdit6->setColor(comprador ? ui::colors::window() : ui::colors::buttonFace());
    b_transportadora->setEnabled(comprador);
    if (comprador) return;
    // The code and the name are cleared together, so a carrier chosen earlier does not stay on an
    // order whose freight the buyer no longer pays.
    defineCampo("Código Transportadora", Value());
    defineCampo("Razão Social Transportadora", Value());
}

void TF_OrdemCompraDetalhe::b_transportadoraClick(QObject*) {
    escolheCodigo(DBEdit6, "Código Transportadora", kSqlPesquisaTransportadora);
}

void TF_OrdemCompraDetalhe::DBEdit6Exit(QObject*) {
    if (!MainTable || !MainTable->isEditing()) return;
    // The name always follows the code: it is read again each time the field is left, and an empty
    // code clears it without a query.
    const db::Field& codigo = MainTable->fieldByName("Código Transportadora");
    defineCampo("Razão Social Transportadora",
                codigo.isNull()
                    ? Value()
                    : sessao().selectValue("SELECT RAZAO_SOCIAL FROM ZEMPO_VEN.TRANSPORTADORA "
                                           "WHERE SEQUENCIAL_TRANSPORTADORA = :CODIGO",
                                           {{"CODIGO", codigo.value()}}));
}

}  // namespace zempo
