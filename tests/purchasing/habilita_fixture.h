#pragma once
// Tests of the order detail's enabling rules: the list's database (two companies, rancher 101
// with property 301, agent 201, session USUARIO1), plus an employee row of USUARIO1 without
// the cancel and discount-table rights, no approval permission, and solid-colour glyph images
// on the list so that a state button's glyph tells which image it came from.
#include <QColor>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "purchasing/OrdemCompraDetalhe.h"
#include "tests/purchasing/support/detalhe_fixture.h"

class QWidget;

namespace zempo::ui {
class ToolButton;
}

namespace zempo::habilita_test {

// The colours of the list's glyph images.
inline const QColor kCorFechar = Qt::red;
inline const QColor kCorCancelar = Qt::green;
inline const QColor kCorAprovar = Qt::blue;
inline const QColor kCorRetorna = Qt::yellow;

// '1' when every control is enabled by its own flag (whatever its parents), '0' when none
// is, '?' when they differ.
char estado(const std::vector<QWidget*>& controles);

// Groups of controls a rule sets; an empty group stands for typing into the payment grid.
using Grupos = std::vector<std::vector<QWidget*>>;
// Runs the rule twice: once from every control of the groups enabled (and the payment
// grid editable), once from all of them disabled (and the grid read-only); the rule gets
// which. One character per group: '1' or '0' as the rule set it both times, '-' when the
// group kept the state it started from, '?' otherwise.
std::string sobreBase(TF_OrdemCompraDetalhe& d, const Grupos& grupos,
                      const std::function<void(bool ligado)>& regra);
// 'F', 'C', 'A' or 'R' for the glyph of the close, cancel, approve or undo image; '-' for
// none of them.
char glifo(const ui::ToolButton* botao);

class HabilitaTest : public lista_oc_test::DetalheOrdemCompraTest {
protected:
    HabilitaTest();

    // The employee rights of USUARIO1.
    void direitos(bool cancelar, bool desconto);
    // USUARIO1 may approve the orders of the company (or not).
    void permissaoAprovacao(int empresa, bool concede);
    // A column of the company's ZEMPO_PEC.PARAMETROS row.
    void parametro(int empresa, const std::string& coluna, int valor);
    // A column of the company's ZEMPO_PEC.PARAMETRO_ORDEM_COMPRA_GADO row.
    void parametroCompra(int empresa, const std::string& coluna, int valor);
    // A column of the row of ZEMPO.CONFIG_ZEMPO (created when missing).
    void config(const std::string& coluna, int valor);
    // A column of a stored order.
    void ordem(int id, const std::string& coluna, const db::Value& valor);
    // A slaughter lot of an order (sequence = id), with further columns set by SQL texts
    // ("data_fechamento = TRUNC(SYSDATE)").
    void lote(int id, int ordem, const std::string& atribuicoes = {});

    // The list on the production line (shown at the first call); its glyph images coloured.
    TF_OrdemCompra& abreListaNaLinha(int linha = 1);
    // Opens the order through the list's "&Altera", runs fn on the shown detail and closes the
    // detail dropping whatever the order's record holds.
    void naDetalhe(int ordem, const std::function<void(TF_OrdemCompraDetalhe&)>& fn);
    // Reads Q_Parametros, Q_Funcionario, the list's Q_Parametro_Compra and Q_LoteAbate again
    // with the parameters the show gave them, after a test changed their rows.
    static void releConsultas(TF_OrdemCompraDetalhe& d);
    // Situação and ID_MODIFICA_OC of the record on the screen.
    static void defineSituacao(TF_OrdemCompraDetalhe& d, const std::string& situacao,
                               const db::Value& modifica = {});
};

}  // namespace zempo::habilita_test
