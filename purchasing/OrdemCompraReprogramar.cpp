/*
 * Lets the user give one purchase order new slaughter and shipping dates. A click on the button
 * runs the checks, cheapest first: the two typed dates, then the order's state read by one query,
 * then the slaughter window read by another. Only when they pass and the user confirms does a
 * single server block write the dates. Both steps share the order id given to the constructor and
 * the two date editors, and the write relies on the checks having found both dates filled in.
 */
#include "purchasing/OrdemCompraReprogramar.h"

#include <cmath>
#include <exception>

#include "data/Datamodule_Library.h"
#include "forms/base/DetailGrid5.h"
#include "platform/db/datetime.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

using db::Value;

// Null flags read as 0 and a null negotiation state as 'P', so the tests in ValidaReprogramacao
// compare plain values. EXISTS, rather than a join to lots and registrations, keeps an order with
// several of them from coming back as several rows.
constexpr const char* kSqlOrdemCompra = R"(SELECT O.CODIGO_EMPRESA,
       NVL(P.ACEITE_NEGOCIACAO_FUTURA, 0) ACEITE_NEGOCIACAO_FUTURA,
       NVL(O.NEGOCIACAO_MERCADO_FUTURO, 0) NEGOCIACAO_MERCADO_FUTURO,
       NVL(O.SITUACAO_NEGOCIACAO_M_FUTURO, 'P') SITUACAO_NEGOCIACAO_M_FUTURO,
       CASE WHEN EXISTS (SELECT 1
                           FROM ZEMPO_PEC.REGISTRO_ABATE R
                           JOIN ZEMPO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE
                          WHERE L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO)
            THEN 1 ELSE 0 END ABATE_INICIADO
  FROM ZEMPO_PEC.ORDEM_COMPRA_GADO O
  JOIN ZEMPO_PEC.PARAMETRO_ORDEM_COMPRA_GADO P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA
 WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)";

// Replication mode is switched off again also when a statement fails, before the error goes
// on: the session must not stay in it.
constexpr const char* kSqlExecutaAlteracao = R"(BEGIN
  ZEMPO.PKG_RPL.enable_replication_mode;
  UPDATE ZEMPO_PEC.ORDEM_COMPRA_GADO
     SET DATA_ABATE = :DATA_ABATE,
         DATA_EMBARQUE = :DATA_EMBARQUE
   WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO;
  UPDATE ZEMPO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA
     SET DATA = :DATA_ABATE + NVL((SELECT FP.DIAS
                                     FROM ZEMPO_MAT.FORMA_PAGAMENTO FP
                                    WHERE FP.CODIGO_FORMA_PAGAMENTO =
                                          ZEMPO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA.CODIGO_FORMA_PAGAMENTO), 0)
   WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO;
  COMMIT;
  ZEMPO.PKG_RPL.DISABLE_replication_mode;
EXCEPTION
  WHEN OTHERS THEN
    ZEMPO.PKG_RPL.DISABLE_replication_mode;
    RAISE;
END;)";

std::string textoData(const Value& v) {
    return v.isNull() ? std::string() : db::formatDateTime("dd/mm/yyyy", v.asFloat());
}

// Always returns false, so a check can show its message and leave in one statement.
bool recusa(const QString& texto) {
    ui::messages().error(texto);
    return false;
}

}  // namespace

TF_OrdemCompraReprogramar::TF_OrdemCompraReprogramar(QWidget* parent, double idOrdemCompraGado)
    : TF_Single_Form5(parent, "F_OrdemCompraReprogramar"), FIDOrdemCompraGado(idOrdemCompraGado) {
    setCaption("Reprogramar para Nova Data de Abate");
    resize(330, 150);
    setPosition(ui::FormPosition::ScreenCenter);
    btnReprogramar = ToolBar1->addButton("btnReprogramar", "&Reprogramar");
    btnReprogramar->setHint("Reprogramar ordem de compra para outra data de abate");
    btnReprogramar->onClick = [this](QObject* s) { btnReprogramarClick(s); };
    btnReprogramar->move(0, btnReprogramar->y());
    B_Sair->move(80, B_Sair->y());
    ToolBar1->arrange();

    // Both rows hang from the toolbar's height, 34 pixels apart, with each label 4 pixels below
    // the top of its editor.
    const int topo = kToolBarPanelHeight;
    Label1 = new ui::Label(this, "Label1", "Nova Data de Abate");
    Label1->move(16, topo + 18);
    edtDataAbate = new ui::DateEdit(this, "edtDataAbate");
    edtDataAbate->setGeometry(150, topo + 14, 110, 23);
    Label2 = new ui::Label(this, "Label2", "Data Embarque");
    Label2->move(16, topo + 52);
    edtDataEmbarque = new ui::DateEdit(this, "edtDataEmbarque");
    edtDataEmbarque->setGeometry(150, topo + 48, 110, 23);

    // The private unique_ptr members hold the queries and the public pointers refer to them.
    // Nothing runs here: the parameters are set just before each use.
    Q_OrdemCompra = CriaConsulta(m_ordemCompra, "Q_OrdemCompra", kSqlOrdemCompra);
    Q_ExecutaAlteracao =
        CriaConsulta(m_executaAlteracao, "Q_ExecutaAlteracao", kSqlExecutaAlteracao);
}

// Defined here because the header only forward-declares db::Query, and unique_ptr needs the
// complete type to delete it.
TF_OrdemCompraReprogramar::~TF_OrdemCompraReprogramar() = default;

bool TF_OrdemCompraReprogramar::ValidaReprogramacao() {
    // Dates are day counts whose fraction is the time of day. Flooring both sides compares whole
    // days: at 45000.6 today is 45000, so a date of 45000 passes.
    const double hoje = std::floor(db::localNowDays());
    const auto abate = edtDataAbate->date();
    if (!abate) return recusa("É obrigatório informar a Nova Data de Abate!");
    if (std::floor(*abate) < hoje)
        return recusa("A Nova Data de Abate não pode ser menor que HOJE!");
    const auto embarque = edtDataEmbarque->date();
    if (!embarque) return recusa("É obrigatório informar a Data Embarque!");
    if (std::floor(*embarque) < hoje) return recusa("A Data Embarque não pode ser menor que HOJE!");

    db::Query& q = *Q_OrdemCompra;
    // Closed and reopened on each call, so a slaughter started since the previous click is
    // noticed.
    q.close();
    q.paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(FIDOrdemCompraGado);
    q.open();
    // Closes the query on every way out below, early refusals and exceptions included.
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.close(); }
    } fecha{q};
    // An order whose company has no parameter row gives no row: every value reads as 0.
    auto inteiro = [&q](const char* campo) {
        return q.isEmpty() ? 0 : q.fieldByName(campo).asInteger();
    };
    if (inteiro("ABATE_INICIADO") == 1)
        return recusa("Operação não permitida! O Abate da Ordem de Compra já foi iniciado!");
    // All three must hold: an order in state 'A' still passes when its company has the acceptance
    // flag at 0.
    if (inteiro("ACEITE_NEGOCIACAO_FUTURA") == 1 && inteiro("NEGOCIACAO_MERCADO_FUTURO") == 1 &&
        !q.isEmpty() && q.fieldByName("SITUACAO_NEGOCIACAO_M_FUTURO").asString() == "A")
        return recusa(
            "Operação não permitida! A Negociação Mercado Futuro já foi aceita pelo produtor!");
    // Last, the company's slaughter window (today minus to today plus its days), which the
    // order's save rules would hold the new date to at the next save. A company with no
    // number of days, or no parameter row, has no window: none is applied.
    db::Session& s = ConexaoDe(q);
    // TRUNC drops the server's time of day, so the limits are whole days like the floored date
    // they are compared with.
    auto janela = s.prepare(R"(SELECT /*PRG# 3356*/ TRUNC(SYSDATE) - PA.DIAS_LIMITE_ABATE,
       TRUNC(SYSDATE) + PA.DIAS_LIMITE_ABATE
  FROM ZEMPO_PEC.ORDEM_COMPRA_GADO O
  JOIN ZEMPO_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = O.CODIGO_EMPRESA
 WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)");
    janela->bind("ID_ORDEM_COMPRA_GADO", Value(FIDOrdemCompraGado));
    janela->execute();
    // Date arithmetic with a null number of days gives null, so a missing setting shows up here as
    // null limits.
    if (!janela->hasRow() || janela->value(0).isNull() || janela->value(1).isNull()) return true;
    const Value menor = janela->value(0);
    const Value maior = janela->value(1);
    const double dia = std::floor(*abate);
    // Both ends are allowed: with 5 days on 10 June the window is 5 to 15 June, so 15 June passes
    // and 16 June is refused.
    if (dia < menor.asFloat() || dia > maior.asFloat())
        return recusa(QString::fromStdString(
            "A Data do Abate deve estar entre: " + textoData(menor) + " A " + textoData(maior)));
    return true;
}

void TF_OrdemCompraReprogramar::btnReprogramarClick(QObject*) {
    if (!ValidaReprogramacao()) return;
    if (ui::messages().confirm("Deseja mover a ordem de compra para nova data informada?") !=
        ui::MessageButton::Yes)
        return;
    try {
        db::Query& q = *Q_ExecutaAlteracao;
        // The dates can be dereferenced because validation refused empty ones. This one parameter
        // feeds both updates: 10 June with a payment form of 30 days gives a due date of 10 July,
        // and a form without days gives 10 June.
        q.paramByName("DATA_ABATE").setAsDate(std::floor(*edtDataAbate->date()));
        q.paramByName("DATA_EMBARQUE").setAsDate(std::floor(*edtDataEmbarque->date()));
        q.paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(FIDOrdemCompraGado);
        // The block re-raises its errors after leaving replication mode, so a failed statement
        // arrives in the catch below.
        q.execSql();
    } catch (const std::exception& e) {
        ui::messages().error("Falha ao Reprogramar a Ordem de Compra!\rErro: " +
                             QString::fromStdString(e.what()));
        return;
    }
    // The result tells a modal caller that the order was moved; a window not running modally has
    // no such loop to end, so it is closed explicitly.
    setModalResult(ui::mrOk);
    if (!runningModal()) closeForm();
}

}  // namespace zempo
