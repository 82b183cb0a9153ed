// Payment forms of an order: the grid of the detail's "Forma de &Pagamento" box, its editing
// rules, the checks before a row is stored and the immediate write of each row; and
// CalculaTotais, the order's value, head count and tax totals from its items.
//
// Payment rows are written one by one as they are posted (and deleted at once), outside the
// transaction that saves the order record, so the order is stored before its first row.
#include <QScopedValueRollback>
#include <string>
#include <vector>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/PesquisaGlobal5.h"
#include "platform/db/abort.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/format.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "purchasing/rules/OrdemCompraRegistro.h"

namespace zempo {

namespace {

using db::Value;
using detalhe_oc::primeiraLinha;

// Grid columns by index.
constexpr int kColCodigo = 0;
constexpr int kColFormaPagamento = 2;
constexpr int kColEspecie = 3;
constexpr int kColData = 4;

const char* const kMensagemPercentual = "Soma do Percentual não deve ultrapassar 100%";
const char* const kMensagemDataAbate =
    "A Data do Pagamento não pode ser menor do que a Data do Abate !";

// Percentages are stored with four decimals: a sum above 100 by less than that is rounding.
bool acimaDeCem(double percentual) {
    return percentual > 100 + 0.00005;
}

// "A Vista" for cash, "A Prazo" for term, as the payment grid shows a condition's kind.
Value descricaoCondicao(const Value& tipo) {
    const std::string t = tipo.asString();
    if (t == "VI") return Value("A Vista");
    if (t == "PR") return Value("A Prazo");
    return Value();
}

// A payment date filled and earlier than the order's slaughter date.
bool antesDoAbate(const db::Field& data, const db::Query& ordemCompra) {
    return !data.isNull() && data.asFloat() < ordemCompra.fieldByName("Data Abate").asFloat();
}

const char* const kSqlPorcentagem = R"(SELECT SUM(PORCENTAGEM) TOTAL
  FROM ZEMPO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA
 WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)";

// Per group of ICMS rate, Funrural rate and ICMS discount of the state price list: the items'
// value, pauta value, heads and the two taxes on the pauta value, rounded to cents; then the
// groups summed. The property is the one the order shows, also before the order is saved; an
// order without items totals 0.
const char* const kSqlTotais = R"(SELECT NVL(SUM(T.VALOR_TOTAL), 0) VALOR_TOTAL,
       NVL(SUM(T.VALOR_PAUTA), 0) VALOR_PAUTA,
       NVL(SUM(T.CABECAS), 0) CABECAS,
       NVL(SUM(T.VALOR_ICMS), 0) VALOR_ICMS,
       NVL(SUM(T.VALOR_FUNRURAL), 0) VALOR_FUNRURAL
  FROM (SELECT SUM(I.PESO_MEDIO * I.VALOR_ARROBA * I.QUANTIDADE) VALOR_TOTAL,
               SUM(I.QUANTIDADE * NVL(P.VALOR, NVL(I.VALOR_PAUTA, 0))) VALOR_PAUTA,
               SUM(I.QUANTIDADE) CABECAS,
               NVL(ROUND(SUM(I.QUANTIDADE * NVL(P.VALOR, NVL(I.VALOR_PAUTA, 0)))
                         * (E.ALIQUOTA_ICMS_GADO / 100)
                         * DECODE(P.DESCONTO_ICMS, 0, 1, P.DESCONTO_ICMS / 100), 2), 0) VALOR_ICMS,
               ROUND(SUM(I.QUANTIDADE * NVL(P.VALOR, NVL(I.VALOR_PAUTA, 0)))
                     * (R.ALIQUOTA_FUNRURAL / 100), 2) VALOR_FUNRURAL
          FROM ZEMPO_PEC.ITEM_ORDEM_COMPRA_GADO I
          LEFT JOIN ZEMPO_PEC.PROPRIEDADE_RURAL R ON R.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL
          LEFT JOIN ZEMPO_FIN.CEP C ON C.CEP = R.CEP
          LEFT JOIN ZEMPO_FIN.CIDADE CI ON CI.ID_CIDADE = C.CODIGO_CIDADE
          LEFT JOIN ZEMPO_MAT.ESTADO E ON E.UF = CI.UF
          LEFT JOIN ZEMPO_PEC.PAUTA_COMPRA_GADO P ON P.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO
                                                 AND P.UF = CI.UF
         WHERE I.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
         GROUP BY E.ALIQUOTA_ICMS_GADO, R.ALIQUOTA_FUNRURAL, P.DESCONTO_ICMS) T)";

// The company's minimum due days, in general and for one accounting commitment.
const char* const kSqlPrazoMinimo = R"(SELECT
       (SELECT P.DIAS_MINIMO_VENCIMENTO
          FROM ZEMPO_FIN.PARAMETROS P
         WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA) DIAS_PADRAO,
       (SELECT E.DIAS_MINIMO_VENCIMENTO
          FROM ZEMPO_FIN.PARAMETROS P
          LEFT JOIN ZEMPO_FIN.PARAMETROS_EMPENHO E ON E.ID_PARAMETRO = P.ID_PARAMETRO
                                                   AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO
         WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA) DIAS_CONTA,
       TRUNC(SYSDATE) DATA_ATUAL
  FROM DUAL)";

}  // namespace

// ---------------------------------------------------------------- creation

void TF_OrdemCompraDetalhe::criaPagamento() {
    Q_Porcentagem = CriaConsulta(m_porcentagem, "Q_Porcentagem", kSqlPorcentagem);
    Q_Totais = CriaConsulta(m_totais, "Q_Totais", kSqlTotais);

    db::Query& q = *Q_Forma_Pagamento;
    q.beforeInsert = [this](db::Query& d) { Q_Forma_PagamentoBeforeInsert(d); };
    q.afterInsert = [this](db::Query& d) { Q_Forma_PagamentoAfterInsert(d); };
    q.beforePost = [this](db::Query& d) { Q_Forma_PagamentoBeforePost(d); };
    q.afterPost = [this](db::Query& d) { Q_Forma_PagamentoAfterPost(d); };
    q.afterOpen = [this](db::Query& d) { Q_Forma_PagamentoAfterOpen(d); };

    DBGrid14->onEnter = [this](QObject* s) { DBGrid14Enter(s); };
    DBGrid14->onColEnter = [this](ui::DataGrid& g, ui::GridColumn& c) { DBGrid14ColEnter(g, c); };
    DBGrid14->onColExit = [this](ui::DataGrid& g, ui::GridColumn& c) { DBGrid14ColExit(g, c); };
    DBGrid14->onKeyDown = [this](QObject* s, int& k, ui::ShiftState sh) {
        DBGrid14KeyDown(s, k, sh);
    };
    DBGrid14->onKeyPress = [this](QObject* s, QChar& k) { DBGrid14KeyPress(s, k); };
    SpeedButton15->onClick = [this](QObject* s) { SpeedButton15Click(s); };
    SpeedButton16->onClick = [this](QObject* s) { SpeedButton16Click(s); };

    // The grid's own pop-up: its two entries run the buttons' handlers; the other grids'
    // shared menu does not offer them.
    PopupMenuFormaPagamento = new ui::PopupMenu(this, "PopupMenuFormaPagamento");
    Adiciona5 = PopupMenuFormaPagamento->addItem("Adiciona5", "&Adiciona", {},
                                                 [this](QObject* s) { SpeedButton15Click(s); });
    Exclui5 = PopupMenuFormaPagamento->addItem("Exclui5", "&Exclui", {},
                                               [this](QObject* s) { SpeedButton16Click(s); });
    DBGrid14->setPopupMenu(PopupMenuFormaPagamento);
}

void TF_OrdemCompraDetalhe::recusaFormaPagamento(const QString& mensagem, int coluna) {
    ui::messages().warning(mensagem);
    if (coluna >= 0) DBGrid14->setSelectedIndex(coluna);
    db::silentAbort();
}

void TF_OrdemCompraDetalhe::gravaEEditaOrdem() {
    Grava();
    Altera();
}

// ---------------------------------------------------------------- buttons

void TF_OrdemCompraDetalhe::SpeedButton15Click(QObject*) {
    DBGrid14->setReadOnly(false);
    if (!F_OrdemCompra->VerificaSituacao(false)) return;
    // The payment row refers to a stored order.
    if (MainTable->state() == db::DataSetState::Insert) gravaEEditaOrdem();
    forma_pagamento = true;
    Q_Forma_Pagamento->append();
    DBGrid14->setFocusIfCan();
    DBGrid14->setSelectedIndex(kColCodigo);
}

void TF_OrdemCompraDetalhe::SpeedButton16Click(QObject*) {
    if (!F_OrdemCompra->VerificaSituacao(false)) return;
    db::Query& q = *Q_Forma_Pagamento;
    if (!q.active() || q.isEmpty()) return;
    q.deleteRecord();
    detalhe_oc::postaLinha(q);
}

// ---------------------------------------------------------------- dataset events

void TF_OrdemCompraDetalhe::Q_Forma_PagamentoBeforeInsert(db::Query& DataSet) {
    if (DataSet.isEmpty()) {
        DataSet.close();
        DataSet.open();
    }
}

void TF_OrdemCompraDetalhe::Q_Forma_PagamentoAfterInsert(db::Query& DataSet) {
    DataSet.fieldByName("ID_FORMA_PAGAMEN_ORDEM_COMPRA")
        .setAsFloat(ProximoSequencial("ZEMPO_PEC.SQ_FORMA_PAGAMENTO_COMPRA"));
    DataSet.fieldByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordem());
}

void TF_OrdemCompraDetalhe::Q_Forma_PagamentoAfterOpen(db::Query& DataSet) {
    DataSet.fieldByName("Percentual").setDisplayFormat("##,###,##0.00%");
    DataSet.fieldByName("Data").setEditMask("##/##/####");
}

void TF_OrdemCompraDetalhe::Q_Forma_PagamentoBeforePost(db::Query& DataSet) {
    // A row put in edit by entering a column and left unchanged stores nothing: nothing to
    // check (a stored row must not keep the screen from closing).
    if (DataSet.state() == db::DataSetState::Edit && !DataSet.modified()) return;
    // The grid's moves while the row posts are none of the user's column exits.
    const QScopedValueRollback<bool> processando(m_processandoFormaPagamento, true);
    db::Query& ordemCompra = *MainTable;

    // An invoiced order takes no change of its payment forms.
    if (LoteComAcertoEncerrado()) {
        ui::messages().warning("Operação não Permitida!\r\nOrdem de Compra Faturada!");
        DataSet.cancel();
        db::silentAbort();
    }

    // The percentage, alone and with the order's stored rows.
    if (!DataSet.fieldByName("Código").isNull()) {
        const db::Field& campo = DataSet.fieldByName("Percentual");
        const double percentual = campo.asFloat();
        if (campo.isNull() || percentual <= 0)
            recusaFormaPagamento("Atenção, Percentual é um campo necessário");
        if (acimaDeCem(percentual)) recusaFormaPagamento(kMensagemPercentual);
        abreComOrdem(*Q_Porcentagem, "ID_ORDEM_COMPRA_GADO");
        const double gravado = Q_Porcentagem->fieldByName("TOTAL").asFloat();
        Q_Porcentagem->close();
        // An edited row counts once: its stored share leaves the total, the new one enters.
        // The stored share is the row's value as read (not one typed but not yet posted).
        const double soma = DataSet.state() == db::DataSetState::Insert
                                ? gravado + percentual
                                : gravado - campo.oldValue().asFloat() + percentual;
        if (acimaDeCem(soma)) recusaFormaPagamento(kMensagemPercentual);
    }

    // The payment kind from the form's description: cash or term.
    const std::string descricao = DataSet.fieldByName("DESCRICAO_FORMA_PAGAMENTO").asString();
    if (descricao == "A Vista")
        DataSet.fieldByName("FORMA_PAGAMENTO").setAsString("VI");
    else if (descricao == "A Prazo")
        DataSet.fieldByName("FORMA_PAGAMENTO").setAsString("PR");

    // A post made from the percentage column skips the column exit that follows it once.
    const ui::GridColumn* selecionada = DBGrid14->selectedColumn();
    forma_pagamento = !(selecionada && selecionada->fieldName() == "Percentual");

    // A payment date not before the slaughter, and a payable species.
    if (antesDoAbate(DataSet.fieldByName("Data"), ordemCompra))
        recusaFormaPagamento(kMensagemDataAbate);
    if (DataSet.fieldByName("ESPECIE_TITULO").isNull())
        recusaFormaPagamento("Informe a espécie corretamente !");

    // The grid back on the code column.
    DBGrid14->setSelectedIndex(kColCodigo);

    // The minimum term of the row's commitment, checked last.
    verificaPrazoMinimo(DataSet);

    // The row refers to a stored order, also when it was started by entering the grid of an
    // order not saved yet.
    if (ordemCompra.state() == db::DataSetState::Insert) gravaEEditaOrdem();
}

void TF_OrdemCompraDetalhe::verificaPrazoMinimo(db::Query& DataSet) {
    db::Query& ordemCompra = *MainTable;
    Value empenho;
    if (ordemCompra.fieldByName("COMPRA_TRANSFERENCIA").asInteger() == 1)
        empenho = ValorDoCampo(Q_Parametros, "EMPENHO_TRANSFERENCIA");
    else if (DataSet.fieldByName("FORMA_PAGAMENTO").asString() == "VI")
        empenho = ValorConfig("EMPENHO_A_VISTA");
    else
        empenho = ValorConfig("EMPENHO_A_PRAZO");
    if (empenho.isNull()) return;

    // One row always: the statement reads from DUAL.
    const std::vector<Value> prazos =
        primeiraLinha(sessao(), kSqlPrazoMinimo,
                      {{"CODIGO_EMPRESA", ordemCompra.fieldByName("Empresa").value()},
                       {"CODIGO_EMPENHO", empenho}});
    const Value diasPadrao = prazos.at(0);
    const Value diasConta = prazos.at(1);
    const double dias = DataSet.fieldByName("DIAS").asFloat();
    QString texto;
    if (diasConta.isNull()) {
        if (!diasPadrao.isNull() && diasPadrao.asFloat() > dias)
            texto = "A data informada deverá ser maior que " +
                    ui::floatToStr(diasPadrao.asFloat()) +
                    " dias! Por favor, verifique a configuração nos Parametros Financeiros, Guia "
                    "Vencimentos! ";
    } else if (diasConta.asFloat() > dias) {
        texto = "Para a conta contabil " + ui::floatToStr(empenho.asFloat()) +
                " a data informada deverá ser maior que " + ui::floatToStr(diasConta.asFloat()) +
                " dias! Por favor, verifique a configuração nos Parametros Financeiros, Guia "
                "Vencimentos!";
    }
    if (texto.isEmpty()) return;
    ui::messages().show(ui::MessageType::Error, "A forma de pagamento nao será gravada!\r" + texto,
                        ui::buttons::ok(), caption());
    db::silentAbort();
}

void TF_OrdemCompraDetalhe::Q_Forma_PagamentoAfterPost(db::Query& DataSet) {
    if (DataSet.fieldByName("Código").isNull() && DataSet.fieldByName("Percentual").isNull()) {
        // An empty row is no payment form: it is dropped (an edited one keeps what is stored).
        DataSet.revertRecord();
    } else {
        detalhe_oc::postaLinha(DataSet);
    }
    abreComOrdem(*Q_Forma_Pagamento, "ID_ORDEM_COMPRA_GADO");
}

// ---------------------------------------------------------------- grid

void TF_OrdemCompraDetalhe::DBGrid14Enter(QObject*) {
    db::Query& q = *Q_Forma_Pagamento;
    if (DBGrid14->readOnly() || !q.active()) return;
    // On an order without payment forms this starts the first row.
    q.edit();
    DBGrid14->setSelectedIndex(kColCodigo);
}

void TF_OrdemCompraDetalhe::DBGrid14ColEnter(ui::DataGrid&, ui::GridColumn&) {
    db::Query& q = *Q_Forma_Pagamento;
    if (DBGrid14->readOnly() || !q.active() || m_processandoFormaPagamento) return;
    q.edit();
}

void TF_OrdemCompraDetalhe::DBGrid14ColExit(ui::DataGrid&, ui::GridColumn& Column) {
    struct Rearma {
        bool& flag;
        ~Rearma() { flag = true; }
    } rearma{forma_pagamento};
    db::Query& q = *Q_Forma_Pagamento;
    if (!forma_pagamento || m_processandoFormaPagamento || !q.active() || !q.isEditing()) return;
    const QScopedValueRollback<bool> processando(m_processandoFormaPagamento, true);
    const QString coluna = Column.fieldName();
    db::Query& ordemCompra = *MainTable;

    if (coluna == "Percentual") {
        // The percentage just entered: above 100 is told at once; the post refuses it too.
        if (acimaDeCem(q.fieldByName("Percentual").asFloat()))
            ui::messages().show(ui::MessageType::Custom, "> 100", ui::buttons::ok());
        q.post();
        DBGrid14->setSelectedIndex(kColCodigo);
    } else if (coluna == "ESPECIE_TITULO") {
        const Value sigla = q.fieldByName("ESPECIE_TITULO").value();
        Value chave(0);
        if (!sigla.isNull()) {
            const Value achada = BuscaValor("ZEMPO_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO",
                                            "CODIGO_ESPECIE", "", sigla);
            if (!achada.isNull()) chave = achada;
        }
        q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").setValue(chave);
        if (chave.asFloat() == 0)
            recusaFormaPagamento("Atenção, Espécie é um campo necessário", kColEspecie);
        q.fieldByName("ESPECIE_TITULO")
            .setValue(BuscaValor("ZEMPO_FIN.ESPECIE_TITULO", "CODIGO_ESPECIE",
                                 "SEQUENCIAL_ESPECIE_TITULO", "", chave));
        DBGrid14->setSelectedIndex(kColData);
    } else if (coluna == "Código") {
        const std::vector<Value> condicao = primeiraLinha(
            sessao(),
            "SELECT CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS, TIPO FROM ZEMPO_MAT.FORMA_PAGAMENTO "
            "WHERE CODIGO_FORMA_PAGAMENTO = :CODIGO_FORMA_PAGAMENTO",
            {{"CODIGO_FORMA_PAGAMENTO", q.fieldByName("Código").value()}});
        const bool achou = !condicao.empty();
        const Value descricao = achou ? condicao[1] : Value();
        const Value dias = achou ? condicao[2] : Value();
        const Value tipo = achou ? condicao[3] : Value();
        const Value diasAnteriores = q.fieldByName("DIAS").value();
        q.fieldByName("Descrição").setValue(descricao);
        q.fieldByName("FORMA_PAGAMENTO").setValue(tipo);
        q.fieldByName("DIAS").setValue(dias);
        q.fieldByName("DESCRICAO_FORMA_PAGAMENTO").setValue(descricaoCondicao(tipo));
        DBGrid14->column(kColData)->setReadOnly(false);
        DBGrid14->setSelectedIndex(kColFormaPagamento);
        db::Field& data = q.fieldByName("Data");
        const bool outrosDias =
            diasAnteriores.isNull() != dias.isNull() || diasAnteriores.asFloat() != dias.asFloat();
        if (data.isNull() || outrosDias)
            data.setAsDateTime(ordemCompra.fieldByName("Data Abate").asFloat() + dias.asFloat());
    } else if (coluna == "Data") {
        if (antesDoAbate(q.fieldByName("Data"), ordemCompra))
            recusaFormaPagamento(kMensagemDataAbate);
    }
}

void TF_OrdemCompraDetalhe::DBGrid14KeyDown(QObject*, int& Key, ui::ShiftState) {
    db::Query& q = *Q_Forma_Pagamento;
    ui::GridColumn* coluna = DBGrid14->selectedColumn();
    if (Key != ui::vk::F3 || !coluna || !q.active() || !q.isEditing() || !F_PesquisaGlobal5) return;
    const bool condicao = coluna->fieldName() == "Código";
    if (!condicao && coluna->fieldName() != "ESPECIE_TITULO") return;
    Key = 0;
    const Value escolha = condicao ? F_PesquisaGlobal5->Open(
                                         "SELECT /*PRG# 3362*/ CODIGO_FORMA_PAGAMENTO "
                                         "\"Código\",DESCRICAO \"Descrição\" FROM "
                                         "ZEMPO_MAT.FORMA_PAGAMENTO",
                                         1, 2, 1, pgSingle)
                                   : F_PesquisaGlobal5->Open(
                                         " SELECT /*PRG# 3362*/ SEQUENCIAL_ESPECIE_TITULO "
                                         "\"Código\", CODIGO_ESPECIE \"Sigla\", DESCRICAO "
                                         "\"Descrição\" FROM ZEMPO_FIN.ESPECIE_TITULO",
                                         1, 3, 1, pgSingle);
    if (escolha.isNull() || !q.isEditing()) return;
    if (condicao) {
        q.fieldByName("Código").setValue(escolha);
    } else {
        q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").setValue(escolha);
        q.fieldByName("ESPECIE_TITULO")
            .setValue(BuscaValor("ZEMPO_FIN.ESPECIE_TITULO", "CODIGO_ESPECIE",
                                 "SEQUENCIAL_ESPECIE_TITULO", "", escolha));
    }
    DBGrid14ColExit(*DBGrid14, *coluna);
}

void TF_OrdemCompraDetalhe::DBGrid14KeyPress(QObject*, QChar& Key) {
    if (Key >= QLatin1Char('a') && Key <= QLatin1Char('z')) Key = Key.toUpper();
}

// ---------------------------------------------------------------- totals

void TF_OrdemCompraDetalhe::CalculaTotais() {
    db::Query& ordemCompra = *MainTable;
    Q_Totais->close();
    Q_Totais->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordem());
    Q_Totais->paramByName("ID_PROPRIEDADE_RURAL")
        .setValue(ordemCompra.fieldByName("ID_PROPRIEDADE_RURAL").value());
    Q_Totais->open();
    editaOrdem();
    auto total = [&](const char* coluna) { return Q_Totais->fieldByName(coluna).value(); };
    ordemCompra.fieldByName("ALIQUOTA_FUNRURAL").setAsFloat(0);
    ordemCompra.fieldByName("VALOR_FUNRURAL").setValue(total("VALOR_FUNRURAL"));
    ordemCompra.fieldByName("ALIQUOTA_ICMS").setAsFloat(0);
    ordemCompra.fieldByName("REDUCAO_ICMS").setAsFloat(0);
    ordemCompra.fieldByName("VALOR_ICMS").setValue(total("VALOR_ICMS"));
    ordemCompra.fieldByName("Valor Total").setValue(total("VALOR_TOTAL"));
    ordemCompra.fieldByName("CABECA").setValue(total("CABECAS"));
    ordemCompra.fieldByName("TOTAL_PAUTA").setValue(total("VALOR_PAUTA"));
    Q_Totais->close();
}

}  // namespace zempo
