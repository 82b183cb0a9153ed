// Commission and Funrural of an order: the advisor's commission kind (a value typed on the
// order, or a rate per cattle species stored on each item), and the Funrural rate in force for
// the rancher with its labels on the totals panel.
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/base/DetailGrid5.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/ui/colors.h"
#include "platform/ui/control.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/format.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "purchasing/rules/OrdemCompraRegistro.h"
#include "purchasing/rules/SituacaoOrdemCompra.h"

namespace zempo {

namespace {

using db::Value;
using detalhe_oc::primeiraLinha;

constexpr const char* kComissaoEspecie = R"(SELECT CASE WHEN T.METODO_CALCULO = 'P'
                  AND T.TIPO_VALOR_PERCENTUAL = 'E' THEN 1 ELSE 0 END UTILIZA_ALIQUOTA_ESPECIE,
       T.ALTERAR_ALIQUOTA_NEGOCIACAO,
       T.ID_TIPO_COMISSAO
  FROM ZEMPO_PEC.TIPO_COMISSAO T
  JOIN ZEMPO_PEC.ASSESSOR_PECUARIO A ON A.ID_TIPO_COMISSAO = T.ID_TIPO_COMISSAO
  JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = A.ID_ENTIDADE
 WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE)";

constexpr const char* kAliquotaEspecie = R"(SELECT TE.ALIQUOTA_COMISSAO
  FROM ZEMPO_PEC.TIPO_COMISSAO_ESPECIE TE
 WHERE TE.ID_TIPO_COMISSAO = :ID_TIPO_COMISSAO
   AND TE.ID_ESPECIE_GADO = :ID_ESPECIE_GADO)";

constexpr const char* kMetodoCalculo = R"(SELECT T.METODO_CALCULO
  FROM ZEMPO_PEC.ASSESSOR_PECUARIO A
  JOIN ZEMPO_PEC.TIPO_COMISSAO T ON T.ID_TIPO_COMISSAO = A.ID_TIPO_COMISSAO
 WHERE A.ID_ENTIDADE = :ID_ENTIDADE)";

// The rate is stored at once, by the item's key, apart from the items query: that query may
// hold the order's cached item changes (price-list values), which only the order's save
// writes, and applying its cache here would store them early.
constexpr const char* kGravaAliquota = R"(UPDATE ZEMPO_PEC.ITEM_ORDEM_COMPRA_GADO
   SET ALIQUOTA_COMISSAO = :ALIQUOTA_COMISSAO
 WHERE ID_ITEM_ORDEM_COMPRA_GADO = :ID_ITEM_ORDEM_COMPRA_GADO)";

constexpr const char* kFunruralPecuarista = R"(SELECT DESTACA_FUNRURAL,
       TIPO_PESSOA,
       NVL(INCIDENCIA_FUNRURAL, 'R') INCIDENCIA_FUNRURAL,
       NVL(ALIQUOTA_FUNRURAL, 0) ALIQUOTA_FUNRURAL
  FROM ZEMPO_PEC.PECUARISTA
 WHERE ID_ENTIDADE = :ID_ENTIDADE)";

// Shows the stored rates in the items query. Without pending item changes it reads the items
// again (on the same item); with them the rates are copied into the cached rows, since reading
// again would drop the order's unsaved item changes.
void mostraAliquotas(db::Query& itens, const std::map<int64_t, Value>& gravadas) {
    if (gravadas.empty() || !itens.active()) return;
    if (itens.updatesPending()) {
        detalhe_oc::escreveEmCache(itens, "ID_ITEM_ORDEM_COMPRA_GADO", "ALIQUOTA_COMISSAO",
                                   gravadas);
        return;
    }
    detalhe_oc::reabreNaMesmaLinha(itens, "ID_ITEM_ORDEM_COMPRA_GADO");
}

}  // namespace

// ---------------------------------------------------------------- commission

void TF_OrdemCompraDetalhe::ComissaoEspecie(const QString& codigoAssessor,
                                            TComissaoEspecie& comissao) {
    comissao = {};
    const QString codigo = codigoAssessor.trimmed();
    if (codigo.isEmpty()) return;
    const std::vector<Value> linha =
        primeiraLinha(sessao(), kComissaoEspecie, {{"CODIGO_ENTIDADE", codigo.toStdString()}});
    if (linha.empty()) return;
    comissao.utiliza = static_cast<int>(linha[0].asInteger());
    comissao.permite_alterar_aliquota = static_cast<int>(linha[1].asInteger());
    comissao.idEspecieComissao = static_cast<int>(linha[2].asInteger());
}

double TF_OrdemCompraDetalhe::aliquotaComissaoEspecie(double idTipoComissao, double idEspecieGado) {
    const std::vector<Value> linha =
        primeiraLinha(sessao(), kAliquotaEspecie,
                      {{"ID_TIPO_COMISSAO", idTipoComissao}, {"ID_ESPECIE_GADO", idEspecieGado}});
    if (linha.empty())
        throw std::runtime_error(
            "Atenção Alíquota de Comissão não cadastrada para a Espécie! Verifique as Espécies "
            "informadas nos itens no Tipo de Comissão [" +
            db::floatToStr(idTipoComissao) + "]");
    return linha[0].asFloat();
}

bool TF_OrdemCompraDetalhe::ComissaoDigitada(const db::Value& idEntidadeAssessor) {
    if (idEntidadeAssessor.isNull()) return false;
    const std::vector<Value> linha =
        primeiraLinha(sessao(), kMetodoCalculo, {{"ID_ENTIDADE", idEntidadeAssessor}});
    return !linha.empty() && linha[0].asString() == "F";
}

void TF_OrdemCompraDetalhe::AtualizaComissaoItens() {
    if (!MainTable) return;
    db::Query& ordemCompra = *MainTable;
    const db::Field& assessor = ordemCompra.fieldByName("Código Assessor");

    // The advisor's commission type; the items' rate column shows only when he uses one.
    TComissaoEspecie comissao;
    ComissaoEspecie(QString::fromStdString(assessor.asString()), comissao);
    if (ui::GridColumn* c = DBGrid13->columnByField("ALIQUOTA_COMISSAO"))
        c->setVisible(comissao.utiliza == 1);

    // Outside an open modification the rates are written only where items may still be
    // added to an approved order and the species are not checked against the negotiation.
    const bool modificacaoAberta =
        ordemCompra.fieldByName("Situação").asString() == SituacaoOrdemCompra::Fechada &&
        ordemCompra.fieldByName("ID_MODIFICA_OC").asFloat() > 0;
    if (!modificacaoAberta && (!habilitaBotaoInclui() ||
                               InteiroDoCampo(Q_Parametros, "VALIDAR_ESPECIE_NEGOCIADA_OC") != 0))
        return;

    // Only a change of advisor rewrites the rates, and only of an order with items.
    const int codigo = static_cast<int>(assessor.asInteger());
    if (codigo == vAssessorAnterior) return;
    db::Query& itens = *Q_Item_Ordem_Compra_Gado;
    if (!itens.active()) AtivaQuery();
    if (itens.isEmpty()) return;

    // Item by item; a species without a rate stops the run with the items before it stored.
    vAssessorAnterior = codigo;
    struct Item {
        int64_t id;
        double especie;
    };
    std::vector<Item> lista;
    const db::Field& chave = itens.fieldByName("ID_ITEM_ORDEM_COMPRA_GADO");
    const db::Field& especie = itens.fieldByName("Código");
    for (int r = 0; r < itens.rowCount(); ++r)
        lista.push_back({itens.valueAt(r, chave).asInteger(), itens.valueAt(r, especie).asFloat()});

    db::Session& s = ConexaoDe(itens);
    std::map<int64_t, Value> gravadas;
    try {
        for (const Item& item : lista) {
            const double aliquota =
                comissao.utiliza == 1
                    ? aliquotaComissaoEspecie(comissao.idEspecieComissao, item.especie)
                    : 0;
            s.execute(kGravaAliquota,
                      {{"ALIQUOTA_COMISSAO", aliquota}, {"ID_ITEM_ORDEM_COMPRA_GADO", item.id}});
            gravadas[item.id] = Value(aliquota);
        }
    } catch (...) {
        mostraAliquotas(itens, gravadas);
        throw;
    }
    mostraAliquotas(itens, gravadas);
}

void TF_OrdemCompraDetalhe::DigitaValorComissao() {
    LabelValorComissao->setVisible(digita_comissao);
    edtValorComissao->setVisible(digita_comissao);
}

void TF_OrdemCompraDetalhe::HabilitaValorComissao(bool habilita) {
    if (!ui::visibleFlag(edtValorComissao)) return;
    edtValorComissao->setEnabled(habilita);
    edtValorComissao->setColor(habilita ? ui::colors::window() : ui::colors::menu());
}

// ---------------------------------------------------------------- Funrural

namespace {
// A rate beside its "%": two decimals at least, more only where the rate has them.
QString textoTaxa(double taxa) {
    return ui::formatFloat("##0.00##", taxa);
}
}  // namespace

void TF_OrdemCompraDetalhe::ExibeFunrural() {
    if (!MainTable) return;
    const std::initializer_list<QWidget*> rotulos = {Label27, LabelPercentualFunrural,
                                                     DBTextValorFunrural, lblFunrural};
    for (QWidget* w : rotulos) w->show();
    if (MainTable->fieldByName("Funrural").asInteger() != 0) {
        lblFunrural->setCaption("0");
        Label27->setCaption(QString());
        for (QWidget* w : rotulos) w->hide();
    } else {
        const Value fisica = ValorDoCampo(Q_Parametros, "FUNRURAL_PESSOA_FISICA");
        lblFunrural->setCaption(fisica.isNull() ? QString() : textoTaxa(fisica.asFloat()));
        Label27->setCaption(ui::qs(TextoDoCampo(Q_Parametros, "DESCRICAO_FUNRURAL")));
    }
    atualizaAliquotaFunrural();
}

void TF_OrdemCompraDetalhe::atualizaAliquotaFunrural() {
    if (!MainTable || !ui::visibleFlag(Label27)) return;

    // The rancher's Funrural settings; nothing without a rancher.
    const Value entidade = idEntidade(MainTable->fieldByName("Código Pecuarista").value());
    if (entidade.isNull()) return;
    const std::vector<Value> pecuarista =
        primeiraLinha(sessao(), kFunruralPecuarista, {{"ID_ENTIDADE", entidade}});
    if (pecuarista.empty()) return;
    const bool destaca = pecuarista[0].asInteger() == 1;
    const std::string incidencia = pecuarista[2].asString();

    // A rancher set apart pays the parameters' rate of his person type, or his own rate.
    auto taxaEmVigor = [this](double taxa) {
        v_aliquota_funrural = taxa;
        lblFunrural->setCaption(textoTaxa(taxa));
    };
    if (destaca && incidencia == "R") {
        const char* taxa =
            pecuarista[1].asString() == "F" ? "FUNRURAL_PESSOA_FISICA" : "FUNRURAL_PESSOA_JURIDICA";
        taxaEmVigor(ValorDoCampo(Q_Parametros, taxa).asFloat());
    } else if (destaca && incidencia == "F") {
        taxaEmVigor(pecuarista[3].asFloat());
    }

    // An order free of Funrural shows and applies no rate.
    if (MainTable->fieldByName("Funrural").asInteger() == 1) {
        lblFunrural->setCaption(QString());
        v_aliquota_funrural = 0;
    }
}

void TF_OrdemCompraDetalhe::FunruralDoFornecedor(const db::Value& idEntidade) {
    if (!MainTable || idEntidade.isNull()) return;
    const std::vector<Value> pecuarista =
        primeiraLinha(sessao(),
                      "SELECT DESTACA_FUNRURAL, TIPO_PESSOA FROM ZEMPO_PEC.PECUARISTA "
                      "WHERE ID_ENTIDADE = :ID_ENTIDADE",
                      {{"ID_ENTIDADE", idEntidade}});
    if (pecuarista.empty()) return;
    if (pecuarista[0].asInteger() != 1) {
        DBCheckBox4->hide();
        defineCampo("Funrural", Value(0));
        return;
    }
    DBCheckBox4->show();
    // The rancher's kind decides only for a new order or a supplier other than the stored one:
    // an order that keeps its supplier keeps what the user ticked.
    const db::Field& codigo = MainTable->fieldByName("Código Pecuarista");
    const bool inserindo = MainTable->state() == db::DataSetState::Insert;
    const Value lido = codigo.oldValue();
    const bool outro = codigo.isNull() != lido.isNull() || codigo.asFloat() != lido.asFloat();
    if (inserindo || outro) defineCampo("Funrural", Value(pecuarista[1].asString() == "F" ? 0 : 1));
}

}  // namespace zempo
