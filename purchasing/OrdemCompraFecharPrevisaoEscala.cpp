/*
 * Builds a one-date dialog and, on its button, checks the day's orders and then runs a stored
 * routine for a production line and slaughter date. The caption picks one of two branches; each
 * asks for confirmation, runs its own count queries and leaves only the routine's name for the
 * shared call at the end. The same bound line and day serve the counts and the call. An early
 * return leaves the dialog open with nothing executed.
 */
#include "purchasing/OrdemCompraFecharPrevisaoEscala.h"

#include <cmath>
#include <exception>
#include <string>

#include "data/Datamodule_Library.h"
#include "platform/db/session.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

using db::Value;

// Serves both as the button's first caption and as the text the click handler compares against, so
// a change here must reach whoever copies the caption in.
const char* const kCaptionFechar = "&Fechar Previsão Abate";

// The bind names must match the placeholders in the count queries and in the final block.
db::Binds chave(double linha, double data) {
    return {{"id_linha_producao", Value(linha)}, {"data_abate", Value::date(data)}};
}

}  // namespace

TF_OrdemCompraFecharPrevisaoEscala::TF_OrdemCompraFecharPrevisaoEscala(QWidget* parent)
    : TF_Single_Form5(parent, "F_OrdemCompraFecharPrevisaoEscala") {
    setCaption("Fechar Previsão de Abate");
    resize(340, 120);
    setPosition(ui::FormPosition::ScreenCenter);
    btnFechar = ToolBar1->addButton("btnFechar", kCaptionFechar);
    btnFechar->setHint("Fechar Previsão Escala Abate");
    btnFechar->onClick = [this](QObject* s) { btnFecharClick(s); };
    btnFechar->move(0, btnFechar->y());
    B_Sair->move(150, B_Sair->y());
    ToolBar1->arrange();

    const int topo = kToolBarPanelHeight;
    Label1 = new ui::Label(this, "Label1", "Data Abate");
    Label1->move(16, topo + 20);
    edtDataAbate = new ui::DateEdit(this, "edtDataAbate");
    edtDataAbate->setGeometry(100, topo + 16, 110, 23);
}

void TF_OrdemCompraFecharPrevisaoEscala::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    edtDataAbate->setDate(vDataAbate ? std::optional<double>(std::floor(*vDataAbate))
                                     : std::nullopt);
}

void TF_OrdemCompraFecharPrevisaoEscala::btnFecharClick(QObject*) {
    const auto data = edtDataAbate->date();
    if (!data) {
        ui::messages().warning("É Necessário informar a Data do Abate!");
        return;
    }
    // The queries compare TRUNC(DATA_ABATE) with this value, so a time part would make them match
    // no order.
    const double dia = std::floor(*data);
    db::Session& s = DatabaseByName("Data_Base").session();
    const db::Binds binds = chave(vIdLinhaProducao, dia);
    const char* const semOrdem = "Não possui ordem de compra para esta data informada!";
    // The condition is glued to the end of the WHERE clause, so it must be empty or start with "
    // AND".
    auto ordens = [&s, &binds](const char* condicao) {
        return s
            .selectValue(std::string("SELECT COUNT(*) FROM ZEMPO_PEC.ORDEM_COMPRA_GADO "
                                     "WHERE ID_LINHA_PRODUCAO = :id_linha_producao "
                                     "AND TRUNC(DATA_ABATE) = :data_abate") +
                             condicao,
                         binds)
            .asInteger();
    };
    std::string rotina;
    if (btnFechar->caption() == kCaptionFechar) {
        if (ui::messages().confirm("Deseja Fechar a Previsão da Escala de Abate?") !=
            ui::MessageButton::Yes)
            return;
        // Checked first because the next count is also 0 for a day without orders, which would
        // pass as ready to close.
        if (ordens("") == 0) {
            ui::messages().warning(semOrdem);
            return;
        }
        // NVL turns a null SITUACAO into a blank; without it NOT IN would yield null and the order
        // would escape the count.
        if (ordens(" AND NVL(SITUACAO, ' ') NOT IN ('AP', 'FE', 'RE', 'CA')") > 0) {
            ui::messages().warning(
                "É Necessário que todas as Ordens de Compra estejam fechadas, aprovadas ou "
                "recebidas! ");
            return;
        }
        rotina = "fechar_previsao_escala";
    } else {
        if (ui::messages().confirm("Deseja Reabrir a Previsão da Escala de Abate?") !=
            ui::MessageButton::Yes)
            return;
        const int64_t fechados = s.selectValue(R"(SELECT COUNT(*)
  FROM ZEMPO_PEC.LOTE_ABATE L
  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
 WHERE O.ID_LINHA_PRODUCAO = :id_linha_producao
   AND TRUNC(O.DATA_ABATE) = :data_abate
   AND L.DATA_FECHAMENTO IS NOT NULL)",
                                               binds)
                                     .asInteger();
        if (fechados > 0) {
            ui::messages().warning(
                "Não é permitido reabrir a previsão de abate, pois a escala já está fechada! ");
            return;
        }
        if (ordens("") == 0) {
            ui::messages().warning(semOrdem);
            return;
        }
        rotina = "reabrir_previsao_escala";
    }
    try {
        // The COMMIT sits in the same block after the call, so it is reached only when the routine
        // raises nothing.
        s.execute("BEGIN zempo_pec.pkg_escala_ordem_compra." + rotina +
                      "(:id_linha_producao, :data_abate); COMMIT; END;",
                  binds);
    } catch (const std::exception& e) {
        ui::messages().warning("Erro ao Fechar Escala: " + QString::fromStdString(e.what()));
        return;
    }
    // The result ends a modal run; otherwise the form has to be closed explicitly.
    setModalResult(ui::mrOk);
    if (!runningModal()) closeForm();
}

}  // namespace zempo
