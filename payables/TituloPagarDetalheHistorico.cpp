// The read-only history tabs of the payable detail: the payment history's summary block (its
// currency captions and lines), the entry notes' buttons, the payables an advance paid, the
// advances that paid this payable, the conversion the payable belongs to (its own row in navy
// bold) and the cancelled electronic payments and settlements; and the grids and buttons of
// the occurrence and attachment tabs. The show steps that open them run from the show
// sequence (passoHistorico).
#include <cmath>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "payables/TituloPagar.h"
#include "payables/TituloPagarAnexos.h"
#include "payables/TituloPagarDetalhe.h"
#include "payables/TituloPagarOcorrencia.h"
#include "payables/TituloPagarVencimentosNota.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/format.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

using db::Value;
using ui::qs;

// The foreign currencies the payable was paid in, the first two by bank movement; a currency
// paid twice is counted once, so the second is the first one other than the first.
#define ZEMPO_MOEDA_PAGA(OUTRA)                                                           \
    "(SELECT X.MOEDA_PAGAMENTO FROM (SELECT ROWNUM N, Y.MOEDA_PAGAMENTO FROM "            \
    "(SELECT P.MOEDA_PAGAMENTO FROM ZEMPO_FIN.PAGAMENTO_TITULO P "                        \
    "WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar "                         \
    "AND P.MOEDA_PAGAMENTO <> (SELECT Z.MOEDA_NACIONAL FROM ZEMPO.CONFIG_ZEMPO Z) " OUTRA \
    " ORDER BY P.SEQUENCIAL_MOVIMENTO_BANCARIO) Y) X WHERE X.N = 1)"
// Expands to the whole first-currency subquery, so the statement below holds it three times: as
// the first column, and twice in the second, to exclude the first currency and again in the body
// it is passed into. The copies share one named bind, :sequencial_titulo_pagar. ROWNUM is taken
// outside the ordered view, so N = 1 is the first row after sorting. Payments in currencies 3, 3
// and 5 by bank movement give 3 and 5; payments in 3 alone give 3 and NULL.
#define ZEMPO_PRIMEIRA_MOEDA ZEMPO_MOEDA_PAGA("")
const char* const kSqlConfigZempo =
    "SELECT /*PRG #4044*/ C.CONTA_MOEDA_INTERNACIONAL, " ZEMPO_PRIMEIRA_MOEDA
    " MOEDA_INTERNACIONAL1, " ZEMPO_MOEDA_PAGA(
        "AND P.MOEDA_PAGAMENTO <> NVL(" ZEMPO_PRIMEIRA_MOEDA
        ", -1)") " MOEDA_INTERNACIONAL2 FROM ZEMPO.CONFIG_ZEMPO C";
#undef ZEMPO_PRIMEIRA_MOEDA
#undef ZEMPO_MOEDA_PAGA

// Settled amounts by currency: payments by their currency, invoice payments by the payable's.
const char* const kSqlResumo = R"(SELECT /*PRG #4044*/ NVL(SUM(X.N), 0) VALOR_LIQUIDADO_N,
       CASE WHEN NVL(MAX(X.CMI), 0) = 0 AND NVL(SUM(X.E1), 0) <> 0 THEN NVL(SUM(X.E1), 0)
            ELSE NVL(SUM(X.I1), 0) END VALOR_LIQUIDADO1_E,
       CASE WHEN NVL(MAX(X.CMI), 0) = 0 AND NVL(SUM(X.E2), 0) <> 0 THEN NVL(SUM(X.E2), 0)
            ELSE NVL(SUM(X.I2), 0) END VALOR_LIQUIDADO2_E
  FROM (SELECT C.CONTA_MOEDA_INTERNACIONAL CMI,
               SUM(CASE WHEN P.MOEDA_PAGAMENTO = C.MOEDA_NACIONAL THEN NVL(P.VALOR_LIQUIDO, 0) ELSE 0 END) N,
               SUM(CASE WHEN P.MOEDA_PAGAMENTO = C.MOEDA_ESTRANGEIRA1 THEN NVL(P.VALOR_LIQUIDO, 0) ELSE 0 END) E1,
               SUM(CASE WHEN P.MOEDA_PAGAMENTO = C.MOEDA_ESTRANGEIRA2 THEN NVL(P.VALOR_LIQUIDO, 0) ELSE 0 END) E2,
               SUM(CASE WHEN P.MOEDA_PAGAMENTO = :moeda_internacional1 THEN NVL(P.VALOR_LIQUIDO, 0) ELSE 0 END) I1,
               SUM(CASE WHEN P.MOEDA_PAGAMENTO = :moeda_internacional2 THEN NVL(P.VALOR_LIQUIDO, 0) ELSE 0 END) I2
          FROM ZEMPO_FIN.PAGAMENTO_TITULO P
          JOIN ZEMPO.CONFIG_ZEMPO C ON 1 = 1
         WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial
         GROUP BY C.CONTA_MOEDA_INTERNACIONAL
        UNION ALL
        SELECT C.CONTA_MOEDA_INTERNACIONAL,
               SUM(CASE WHEN T.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1 THEN 0 ELSE NVL(F.VALOR_LIQUIDO, 0) END),
               SUM(CASE WHEN T.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1 THEN NVL(F.VALOR_LIQUIDO, 0) ELSE 0 END),
               SUM(CASE WHEN T.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA2 THEN NVL(F.VALOR_LIQUIDO, 0) ELSE 0 END),
               SUM(CASE WHEN T.CODIGO_INDICE = :moeda_internacional1 THEN NVL(F.VALOR_LIQUIDO, 0) ELSE 0 END),
               SUM(CASE WHEN T.CODIGO_INDICE = :moeda_internacional2 THEN NVL(F.VALOR_LIQUIDO, 0) ELSE 0 END)
          FROM ZEMPO_FIN.PAGAMENTO_FATURA F
          JOIN ZEMPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR
          JOIN ZEMPO.CONFIG_ZEMPO C ON 1 = 1
         WHERE F.SEQUENCIAL_TITULO_PAGAR = :sequencial
         GROUP BY C.CONTA_MOEDA_INTERNACIONAL) X)";

// The symbols of the summary captions.
const char* const kSqlCifras = R"(SELECT /*PRG #4044*/
       (SELECT I.CIFRA FROM ZEMPO_FIN.INDICE I WHERE I.CODIGO_INDICE = C.MOEDA_NACIONAL) CIFRA_NACIONAL,
       (SELECT I.CIFRA FROM ZEMPO_FIN.INDICE I WHERE I.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1) CIFRA_ESTRANGEIRA1,
       C.CONTA_MOEDA_INTERNACIONAL,
       (SELECT I.CIFRA FROM ZEMPO_FIN.INDICE I WHERE I.CODIGO_INDICE = :MOEDA1) CIFRA_INTERNACIONAL1,
       (SELECT I.CIFRA FROM ZEMPO_FIN.INDICE I WHERE I.CODIGO_INDICE = :MOEDA2) CIFRA_INTERNACIONAL2
  FROM ZEMPO.CONFIG_ZEMPO C)";

// Here :CHAVE is the payable seen as an advance, and the rows are the payables it paid. P.*
// supplies VALOR_PAGO and the paid payable's key to the grid, so those names depend on the table's
// own columns. The supplier is left joined so that a payment stays listed when its supplier is not
// found.
const char* const kSqlTipoBaixa =
    R"(SELECT /*PRG #4044*/ P.*, T.NUMERO_TITULO, T.DATA_BAIXA, F.RAZAO_SOCIAL
  FROM ZEMPO_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO P
  JOIN ZEMPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR
  LEFT JOIN ZEMPO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = P.CODIGO_FORNECEDOR
 WHERE P.SEQUENCIAL_TITULO_ADIANTAMENTO = :CHAVE)";

// The opposite direction of the query above: the bind is the paid payable and the rows are the
// advances used on it. TOTAL_PAGO is an analytic sum over the full result, repeated on every row:
// payments of 100 and 50 carry 150 on both. The total label can therefore read it from whichever
// row is current.
const char* const kSqlTitulosAdiantamento =
    R"(SELECT /*PRG #4044*/ A.SEQUENCIAL_TITULO_PAGAR, A.NUMERO_TITULO,
       A.VALOR, A.DATA_BAIXA, A.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, P.VALOR_PAGO,
       SUM(P.VALOR_PAGO) OVER () TOTAL_PAGO
  FROM ZEMPO_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO P
  JOIN ZEMPO_FIN.TITULO_PAGAR A ON A.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_ADIANTAMENTO
  LEFT JOIN ZEMPO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR
 WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar)";

// One row per conversion item, with the item's value rather than the payable's, so an origin split
// over two items is listed twice with its two parts. The quoted aliases are case sensitive and
// serve as field names for the grid, the formats and the row colouring, so a renamed alias must be
// renamed there too.
const char* const kSqlConversaoOrigem = R"(SELECT /*PRG #4044*/ A.SEQUENCIAL_TITULO_PAGAR "Chave",
       F.RAZAO_SOCIAL "Fornecedor", A.DATA_EMISSAO "Emissão", A.DATA_VENCIMENTO "Vencimento",
       B.VALOR "Valor", A.CODIGO_EMPRESA_LOCAL "Local", A.CODIGO_EMPRESA "Empresa",
       A.NUMERO_TITULO "Número Título", C.SEQUENCIAL_CONVERSAO "Conversão", C.DATA "Data",
       E.CODIGO_ESPECIE "Esp"
  FROM ZEMPO_FIN.CONVERSAO_TITULO_PAGAR C
  JOIN ZEMPO_FIN.ITEM_CONVERSAO_PAGAR B ON B.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO
  JOIN ZEMPO_FIN.TITULO_PAGAR A ON A.SEQUENCIAL_TITULO_PAGAR = B.SEQUENCIAL_TITULO_ORIGEM
                               AND A.CODIGO_EMPRESA = C.CODIGO_EMPRESA
  JOIN ZEMPO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = A.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN ZEMPO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR
 WHERE C.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO
 ORDER BY A.SEQUENCIAL_TITULO_PAGAR)";

// The same columns from the destination side, but with the payable's own value. An item row pairs
// an origin with a destination, so a destination fed by several origins would repeat; the GROUP BY
// has no aggregate and just folds those repeats. Origins of 100 and 200 converted into one payable
// of 300 give two origin rows and a single destination row of 300.
const char* const kSqlConversaoDestino = R"(SELECT /*PRG #4044*/ A.SEQUENCIAL_TITULO_PAGAR "Chave",
       F.RAZAO_SOCIAL "Fornecedor", A.DATA_EMISSAO "Emissão", A.DATA_VENCIMENTO "Vencimento",
       A.VALOR "Valor", A.CODIGO_EMPRESA_LOCAL "Local", A.CODIGO_EMPRESA "Empresa",
       A.NUMERO_TITULO "Número Título", C.SEQUENCIAL_CONVERSAO "Conversão", C.DATA "Data",
       E.CODIGO_ESPECIE "Esp"
  FROM ZEMPO_FIN.CONVERSAO_TITULO_PAGAR C
  JOIN ZEMPO_FIN.ITEM_CONVERSAO_PAGAR B ON B.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO
  JOIN ZEMPO_FIN.TITULO_PAGAR A ON A.SEQUENCIAL_TITULO_PAGAR = B.SEQUENCIAL_TITULO_DESTINO
                               AND A.CODIGO_EMPRESA = C.CODIGO_EMPRESA
  JOIN ZEMPO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = A.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN ZEMPO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR
 WHERE C.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO
 GROUP BY A.SEQUENCIAL_TITULO_PAGAR, F.RAZAO_SOCIAL, A.DATA_EMISSAO, A.DATA_VENCIMENTO, A.VALOR,
          A.CODIGO_EMPRESA_LOCAL, A.CODIGO_EMPRESA, A.NUMERO_TITULO, C.SEQUENCIAL_CONVERSAO, C.DATA,
          E.CODIGO_ESPECIE
 ORDER BY A.SEQUENCIAL_TITULO_PAGAR)";

// DECODE has no default, so a return code other than the four listed shows as blank. The left
// joins keep a cancellation in the list even when its payment or its modality row is not found.
// The latest cancellation comes first.
const char* const kSqlCancelamentoPagFor =
    R"(SELECT /*PRG #4044*/ H.SEQUENCIAL_PAGAMENTO, P.NUMERO_PAGAMENTO,
       H.DATA_PAGAMENTO, H.ID_TITULO_PAGAR_MODALIDADE,
       DECODE(H.RETORNO, 'E', 'Enviado', 'O', 'OK', 'R', 'Rejeitado', 'F', 'Finalizado') RETORNO,
       H.USUARIO_CANCELAMENTO, H.DATA_CANCELAMENTO, M.MODALIDADE_PAGAMENTO, H.DATA_BAIXA
  FROM ZEMPO_FIN.HISTORICO_CANCELAMENTO_PAGFOR H
  LEFT JOIN ZEMPO_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = H.SEQUENCIAL_PAGAMENTO
  LEFT JOIN ZEMPO_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = H.ID_TITULO_PAGAR_MODALIDADE
 WHERE H.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar
 ORDER BY H.DATA_CANCELAMENTO DESC)";

// ID_DOCUMENTO is matched together with TIPO = 'P', so a row of another type with the same number
// stays out. DATA_CRIACAO is shown as the cancellation date and DATA as the settlement date, which
// is why the order follows the former.
const char* const kSqlCancelamento =
    "SELECT /*PRG #4044*/ DATA_CRIACAO, DATA, USUARIO, VALOR FROM "
    "ZEMPO_FIN.HISTORICO_CANCELAMENTO_LIQUIDA WHERE TIPO = 'P' AND ID_DOCUMENTO = "
    ":sequencial_titulo ORDER BY DATA_CRIACAO DESC";

// Builds a read-only grid that fills its parent, with columns in the order of the pairs (field
// name, then caption). The caller attaches the data source afterwards. The order matters to
// callers that address a column by its index, as the footer sum of cxGridTipoBaixa does.
ui::DataGrid* gradeHistorico(QWidget* pai, const char* nome,
                             std::initializer_list<std::pair<const char*, const char*>> colunas) {
    auto* g = new ui::DataGrid(pai, nome, ui::Kind::DBGrid);
    g->setAlign(ui::Align::Client);
    g->setReadOnly(true);
    for (const auto& [campo, legenda] : colunas)
        g->addColumn(QString::fromUtf8(campo), QString::fromUtf8(legenda), 90);
    return g;
}

// Sets one display format on several fields and skips those the result does not have, so a list
// may name a column that a statement lacks. It is called from afterOpen handlers, which puts the
// format in place before the screen code reads displayText.
void formatoCampos(db::Query& q, std::initializer_list<const char*> campos, const char* f) {
    for (const char* c : campos)
        if (db::Field* x = q.findField(c)) x->setDisplayFormat(f);
}

// The line tops of the summary block (1 to 6).
constexpr int kTopoLinha[] = {0, 23, 38, 53, 68, 81, 94};

}  // namespace

// ---------------------------------------------------------------- advance compensation

// The advance :CHAVE as every source but the payments made with it wants it: an advance not
// rejected, of a known supplier and company, with a cost row (joined to CUSTO: of an existing
// commitment, or any cost row when CUSTO is empty), that is no travel advance.
#define ZEMPO_ADIANTAMENTO_VALIDO(CUSTO)                                                         \
    "T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'N') "  \
    "<> 'R' AND EXISTS (SELECT 1 FROM ZEMPO_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = "       \
    "T.CODIGO_FORNECEDOR) AND EXISTS (SELECT 1 FROM ZEMPO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA " \
    "= T.CODIGO_EMPRESA) AND EXISTS (SELECT 1 FROM ZEMPO_FIN.CUSTO_TITULO_PAGAR CT " CUSTO       \
    " WHERE CT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) AND NOT EXISTS (SELECT 1 "   \
    "FROM ZEMPO_FIN.ADIANTAMENTO_FORNECEDOR AV JOIN ZEMPO_VEN.ADIANTAMENTO_VIAGEM V ON "         \
    "V.ID_ADIANTAMENTO_FORNECEDOR = AV.ID_ADIANTAMENTO_FORNECEDOR WHERE "                        \
    "AV.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"
// Goes into the EXISTS over the cost rows, where CT is the cost row's alias, so it has meaning
// only as the CUSTO argument. Being an inner join, it rejects an advance whose cost rows name no
// existing commitment.
#define ZEMPO_COM_EMPENHO "JOIN ZEMPO_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = CT.CODIGO_EMPENHO"
// Keeps a note from counting twice. One branch of the union adds what the due dates say was paid,
// another takes the total of the note the advance itself points to; this condition lets the second
// one speak only when no due date refers to the advance. It expects the alias T.
#define ZEMPO_SEM_VENCIMENTOS                                                                     \
    "NOT EXISTS (SELECT 1 FROM ZEMPO_MAT.VENCIMENTOS_NOTA VN WHERE VN.SEQUENCIAL_TITULO_PAGAR = " \
    "T.SEQUENCIAL_TITULO_PAGAR)"

// Returns the statement for an advance's totals. Each branch delivers the advance's value, an
// amount compensated and an amount refunded, and the outer query sums them: 1000 with 300
// compensated and 200 refunded leaves a balance of 500. UNION ALL is needed, as two equal
// compensations of 100 must count as 200. Rows are grouped by the advance's value, so the branches
// must deliver the same value to land in one row.
std::string SqlCompensacaoAdiantamento() {
    // A refund counts what its receivable no longer has open: 500 with 200 open gives 300. An
    // advance with the company's advance occurrence counts the part its due dates do not cover:
    // 1000 with 400 on due dates adds 600, and the due-date branch adds the 400. A note larger
    // than the advance is capped by LEAST. The last branch adds NULLs, turned to zero outside, so
    // that an unused advance still returns a row with its full balance.
    return R"(SELECT /*PRG #4044*/ X.VALOR_ADIANTAMENTO, NVL(SUM(X.COMPENSADO), 0) T_COMPENSADO,
       NVL(SUM(X.RESARCIDO), 0) T_RESARCIDO,
       X.VALOR_ADIANTAMENTO - (NVL(SUM(X.COMPENSADO), 0) + NVL(SUM(X.RESARCIDO), 0)) SALDO
  FROM (SELECT A.VALOR_ADIANTAMENTO, 0 COMPENSADO,
               R.VALOR - ZEMPO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER, SYSDATE) RESARCIDO
          FROM ZEMPO_FIN.TITULO_PAGAR T
          JOIN ZEMPO_FIN.ADIANTAMENTO_FORNECEDOR A ON A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
          JOIN ZEMPO_FIN.ADIANTAMENTO_RESARCIMENTO AR ON AR.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR
          JOIN ZEMPO_FIN.TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = AR.SEQUENCIAL_TITULO_RECEBER
         WHERE )" ZEMPO_ADIANTAMENTO_VALIDO(ZEMPO_COM_EMPENHO) R"(
        UNION ALL
        SELECT T.VALOR, V.VALOR_PAGO, 0
          FROM ZEMPO_FIN.TITULO_PAGAR T
          JOIN ZEMPO_MAT.VENCIMENTOS_NOTA V ON V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
          JOIN ZEMPO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA
         WHERE )" ZEMPO_ADIANTAMENTO_VALIDO(ZEMPO_COM_EMPENHO) R"(
        UNION ALL
        SELECT T.VALOR, T.VALOR - NVL((SELECT SUM(V.VALOR_PAGO) FROM ZEMPO_MAT.VENCIMENTOS_NOTA V
                                       WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0), 0
          FROM ZEMPO_FIN.TITULO_PAGAR T
         WHERE )" ZEMPO_ADIANTAMENTO_VALIDO("") R"(
           AND EXISTS (SELECT 1 FROM ZEMPO_FIN.HISTORICO_OCORRENCIA H
                         JOIN ZEMPO_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA
                        WHERE H.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
                          AND H.ID_OCORRENCIA_PAGAR = P.OCORRENCIA_ADIANTAMENTO)
        UNION ALL
        SELECT T.VALOR, LEAST(N.VALOR_TOTAL, T.VALOR), 0
          FROM ZEMPO_FIN.TITULO_PAGAR T
          JOIN ZEMPO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA
         WHERE )" ZEMPO_ADIANTAMENTO_VALIDO(ZEMPO_COM_EMPENHO) R"( AND )" ZEMPO_SEM_VENCIMENTOS R"(
        UNION ALL
        SELECT T.VALOR, P.VALOR_PAGO, 0
          FROM ZEMPO_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO P
          JOIN ZEMPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_ADIANTAMENTO
         WHERE P.SEQUENCIAL_TITULO_ADIANTAMENTO = :CHAVE
        UNION ALL
        SELECT T.VALOR, NULL, NULL
          FROM ZEMPO_FIN.TITULO_PAGAR T
         WHERE )" ZEMPO_ADIANTAMENTO_VALIDO(ZEMPO_COM_EMPENHO) R"(
           AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL
           AND NOT EXISTS (SELECT 1 FROM ZEMPO_FIN.ADIANTAMENTO_FORNECEDOR A
                             JOIN ZEMPO_FIN.ADIANTAMENTO_RESARCIMENTO AR ON AR.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR
                            WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)) X
 GROUP BY X.VALOR_ADIANTAMENTO)";
}

#undef ZEMPO_SEM_VENCIMENTOS
#undef ZEMPO_COM_EMPENHO
#undef ZEMPO_ADIANTAMENTO_VALIDO

// ---------------------------------------------------------------- construction

void TF_Titulo_Pagar_Detalhe::criaAbasHistorico() {
    // Payment history: the summary's values and the queries behind them.
    pResumo = findChild<ui::Panel*>("Panel14");
    // These two are opened as a pair in step 13 of passoHistorico: the currencies found by the
    // first become parameters of the second.
    Q_ConfigZempo = CriaConsulta(m_configZempo, "Q_ConfigZempo", kSqlConfigZempo);
    Q_Resumo = CriaConsulta(m_resumo, "Q_Resumo", kSqlResumo);
    // The format has to be set at opening because mostraResumo copies the fields' displayText into
    // plain labels; a later change of format would not reach them.
    Q_Resumo->afterOpen = [](db::Query& q) {
        formatoCampos(q, {"VALOR_LIQUIDADO_N", "VALOR_LIQUIDADO1_E", "VALOR_LIQUIDADO2_E"},
                      ",0.00");
    };
    // The member smart pointer owns the data source and DS_Resumo is a plain view of it, valid for
    // as long as the owner is not reset. The other data sources of this method are held the same
    // way.
    m_dsResumo = std::make_unique<db::DataSource>(Q_Resumo, "DS_Resumo");
    DS_Resumo = m_dsResumo.get();
    // The position in this array is the panel number that valorResumo expects: 0 for the national
    // currency, 1 for the quotation, 2 for the foreign currency. Reordering it would send values
    // to the wrong column.
    ui::Panel* paineis[3] = {pMoedaNacional, pCotacao, pMoedaEstrangeira};
    const int xs[3] = {110, 4, 4};
    for (int l = 1; l <= 6; ++l)
        for (int p = 0; p < 3; ++p) {
            // Three of the eighteen places get no label this way, so code that walks lines and
            // panels has to test what valorResumo returns before using it.
            if (p == 1 && l >= 3 && l <= 5) continue;  // the quotation has no settled lines
            auto* v = new ui::Label(paineis[p], QString("lbResumo%1_%2").arg(l).arg(p), "");
            v->move(xs[p], kTopoLinha[l]);
            v->setAutoSize(false);
            v->resize(p == 1 ? 70 : 120, 14);
            v->setAlignment(Qt::AlignRight);
            // Lines count from 1 and the array from 0; valorResumo undoes the same shift.
            m_valoresResumo[l - 1][p] = v;
        }
    Q_Baixa->afterOpen = [this](db::Query& q) {
        formatoCampos(q,
                      {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "DESCONTO_DIARIO",
                       "VALOR_ABERTO", "VALOR_COTACAO"},
                      "##,###,##0.00");
        // The settled amount takes over the open amount's format, so this has to follow the
        // formatting above. The field is looked up softly because a result may come without it.
        if (db::Field* l = q.findField("VALOR_LIQUIDADO"))
            l->setDisplayFormat(q.fieldByName("VALOR_ABERTO").displayFormat());
        mostraResumo();
    };
    b_imprimir->onClick = [this](QObject* s) { b_imprimirClick(s); };
    // Its menu twin prints only when the button may.
    auto* menuBaixa = new ui::PopupMenu(this, "PopupMenu5");
    // The shortcut and the menu bypass the button, so its enabled state is tested at the moment of
    // use. The occurrence menu and the due-date menu follow the same rule, which leaves the button
    // as the one place where an action is switched on or off.
    menuBaixa->addItem("MenuItem6", "Imprime", QKeySequence(Qt::CTRL | Qt::Key_P),
                       [this](QObject* s) {
                           if (b_imprimir->isEnabled()) b_imprimirClick(s);
                       });
    DBGrid1->setPopupMenu(menuBaixa);

    // Occurrences.
    criaConsultasOcorrencia();
    DBGrid4 = gradeHistorico(TabSheet5, "DBGrid4",
                             {{"ID_HISTORICO_OCORRENCIA", "Id"},
                              {"DATA", "Data"},
                              {"USUARIO", "Usuário"},
                              {"ID_OCORRENCIA_PAGAR", "Ocorrência"},
                              {"DESCRICAO_OCORRENCIA", "Descrição"},
                              {"COMPLEMENTO", "Complemento"},
                              {"OBSERVACAO_MOSTRAR", "Observação"}});
    DBGrid4->setDataSource(DS_HistoricoOcorrencia);
    // The grid reports the clicked column as an object while DBGrid4CellClick works with its
    // index, so the column is found by address. If no column matches, the click is ignored.
    DBGrid4->onCellClick = [this](ui::DataGrid& g, ui::GridColumn& c, int linhaGrade) {
        for (int i = 0; i < g.columnCount(); ++i)
            if (g.column(i) == &c) DBGrid4CellClick(i, linhaGrade);
    };
    PopupMenu4 = new ui::PopupMenu(this, "PopupMenu4");
    PopupMenu4->addItem("Adiciona3", "Adiciona", QKeySequence(Qt::Key_Insert), [this](QObject* s) {
        if (b_add_ocorrencia->isEnabled()) b_add_ocorrenciaClick(s);
    });
    PopupMenu4->addItem("Exclui3", "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete),
                        [this](QObject* s) {
                            if (b_del_ocorrencia->isEnabled()) b_del_ocorrenciaClick(s);
                        });
    DBGrid4->setPopupMenu(PopupMenu4);
    b_add_ocorrencia->onClick = [this](QObject* s) { b_add_ocorrenciaClick(s); };
    b_del_ocorrencia->onClick = [this](QObject* s) { b_del_ocorrenciaClick(s); };

    // Attachments.
    criaAbaAnexos();

    // Entry notes: due dates and attachments of the current note; an advance's payables.
    auto* barraNota = new ui::Panel(gbNotaEntrada, "Panel18");
    barraNota->setGeometry(0, 0, 880, 34);
    barraNota->setAlign(ui::Align::Top);
    SpeedButton6 = construcao::botao(barraNota, "SpeedButton6", "&Vencimentos", {4, 4, 100, 26});
    B_AnexosNotaEntrada =
        construcao::botao(barraNota, "B_AnexosNotaEntrada", " &Anexos", {108, 4, 90, 26});
    SpeedButton6->onClick = [this](QObject* s) { SpeedButton6Click(s); };
    B_AnexosNotaEntrada->onClick = [this](QObject* s) { B_AnexosNotaEntradaClick(s); };
    // Opened in step 15 with the shown payable as the advance, so it stays empty for a payable
    // that paid nothing as an advance.
    Q_TipoBaixa = CriaConsulta(m_tipoBaixa, "Q_TipoBaixa", kSqlTipoBaixa);
    Q_TipoBaixa->afterOpen = [](db::Query& q) { formatoCampos(q, {"VALOR_PAGO"}, ",0.00"); };
    m_dsTipoBaixa = std::make_unique<db::DataSource>(Q_TipoBaixa, "DS_TipoBaixa");
    // An advance's compensation: its totals and the payables it paid.
    Q_Total->afterOpen = [this](db::Query& q) { Q_TotalAfterOpen(q); };
    m_dsTotal = std::make_unique<db::DataSource>(Q_Total, "DS_Total");
    DS_Total = m_dsTotal.get();
    p_Total = new ui::Panel(TabSheet6, "p_Total");
    p_Total->resize(880, 30);
    p_Total->setAlign(ui::Align::Top);
    const struct {
        const char* rotulo;
        const char* campo;
    } totais[] = {{"Valor Título", "VALOR_ADIANTAMENTO"},
                  {"Compensado", "T_COMPENSADO"},
                  {"Ressarcido", "T_RESARCIDO"},
                  {"Saldo", "SALDO"}};
    // Each caption and value pair takes 216 pixels: the captions start at 8, 224, 440 and 656. A
    // value begins 78 further and is 110 wide, so the last ends at 844, inside the panel's 880. A
    // fifth total would not fit at this spacing.
    int x = 8;
    for (const auto& t : totais) {
        // The component name is built in a temporary string whose characters last until the end of
        // this call, so the pointer must not be kept beyond it.
        construcao::rotulo(p_Total, (std::string("lbl") + t.campo).c_str(), t.rotulo, x, 8);
        auto* v = new ui::DBText(p_Total, QString("dbt") + t.campo);
        v->setGeometry(x + 78, 8, 110, 16);
        v->setAlignment(Qt::AlignRight);
        v->setBold(true);
        v->setDataSource(DS_Total);
        v->setDataField(t.campo);
        x += 216;
    }
    gbTipoBaixa = new ui::GroupBox(TabSheet6, "gbTipoBaixa", "Tipo Baixa");
    gbTipoBaixa->setAlign(ui::Align::Client);
    cxGridTipoBaixa = gradeHistorico(gbTipoBaixa, "cxGridTipoBaixa",
                                     {{"SEQUENCIAL_TITULO_PAGAR", "Chave"},
                                      {"NUMERO_TITULO", "Número"},
                                      {"RAZAO_SOCIAL", "Fornecedor"},
                                      {"DATA_BAIXA", "Data Baixa"},
                                      {"VALOR_PAGO", "Valor Pago"}});
    // Index 4 is VALOR_PAGO in the list just above. A column inserted before it would move the
    // footer sum to another field, so the index has to change with the list.
    cxGridTipoBaixa->column(4)->setSummary(ui::SummaryKind::Sum, ",0.00");
    cxGridTipoBaixa->setShowFooter(true);
    cxGridTipoBaixa->setDataSource(m_dsTipoBaixa.get());
    cxGridTipoBaixa->onDblClick = [this](QObject* s) { B_ModificaAnexosClick(s); };

    // Advances that paid this payable.
    Q_TitulosAdiantamento =
        CriaConsulta(m_titulosAdiantamento, "Q_TitulosAdiantamento", kSqlTitulosAdiantamento);
    // The handler writes to lbTotalPago, which is created a few lines below; the query must
    // therefore not be opened before this method has finished. An empty result clears the label,
    // or the total of the payable shown before would stay on screen.
    Q_TitulosAdiantamento->afterOpen = [this](db::Query& q) {
        formatoCampos(q, {"VALOR", "VALOR_PAGO", "TOTAL_PAGO"}, ",0.00;-,0.00");
        lbTotalPago->setCaption(q.isEmpty() ? QString()
                                            : qs(q.fieldByName("TOTAL_PAGO").displayText()));
    };
    m_dsTitulosAdiantamento =
        std::make_unique<db::DataSource>(Q_TitulosAdiantamento, "DS_TitulosAdiantamento");
    auto* totalPago = new ui::Panel(tabTitulosAdiantamento, "Panel19");
    totalPago->setGeometry(0, 0, 880, 28);
    totalPago->setAlign(ui::Align::Bottom);
    construcao::rotulo(totalPago, "Label49", "Total Pago", 8, 6);
    lbTotalPago = construcao::rotulo(totalPago, "lbTotalPago", "", 100, 6);
    lbTotalPago->setBold(true);
    DBGrid7 = gradeHistorico(tabTitulosAdiantamento, "DBGrid7",
                             {{"SEQUENCIAL_TITULO_PAGAR", "Chave"},
                              {"NUMERO_TITULO", "Número Título"},
                              {"VALOR", "Valor Título"},
                              {"DATA_BAIXA", "Data Baixa"},
                              {"RAZAO_SOCIAL", "Fornecedor"},
                              {"VALOR_PAGO", "Valor Pago"}});
    DBGrid7->setDataSource(m_dsTitulosAdiantamento.get());

    // Conversion.
    Q_ConversaoOrigem = CriaConsulta(m_conversaoOrigem, "Q_ConversaoOrigem", kSqlConversaoOrigem);
    Q_ConversaoDestino =
        CriaConsulta(m_conversaoDestino, "Q_ConversaoDestino", kSqlConversaoDestino);
    // The field name is the quoted alias of the two conversion statements, so its capital letter
    // counts.
    for (db::Query* q : {Q_ConversaoOrigem, Q_ConversaoDestino})
        q->afterOpen = [](db::Query& c) { formatoCampos(c, {"Valor"}, ",0.00;-,0.00"); };
    m_dsConversaoOrigem = std::make_unique<db::DataSource>(Q_ConversaoOrigem, "DS_ConversaoOrigem");
    m_dsConversaoDestino =
        std::make_unique<db::DataSource>(Q_ConversaoDestino, "DS_ConversaoDestino");
    // The conversion, its date and value, of the current destination row.
    auto* dadosConversao = new ui::Panel(tbs_Conversao, "Panel20");
    dadosConversao->resize(880, 30);
    dadosConversao->setAlign(ui::Align::Top);
    // The component name and the field name are kept apart because the field carries an accent
    // (Conversão) and the component name does not.
    const struct {
        const char* nome;
        const char* campo;
        int x;
    } dados[] = {{"Conversao", "Conversão", 8}, {"Data", "Data", 200}, {"Valor", "Valor", 392}};
    for (const auto& c : dados) {
        construcao::rotulo(dadosConversao, (std::string("lbl") + c.nome + "Conversao").c_str(),
                           c.campo, c.x, 8);
        auto* v = new ui::DBText(dadosConversao, QString("dbt%1Conversao").arg(c.nome));
        v->setGeometry(c.x + 70, 8, 110, 16);
        v->setBold(true);
        v->setDataSource(m_dsConversaoDestino.get());
        v->setDataField(QString::fromUtf8(c.campo));
    }
    auto* origem = new ui::GroupBox(tbs_Conversao, "gbOrigem", "Origem");
    origem->setAlign(ui::Align::Top);
    origem->resize(880, 180);
    auto* destino = new ui::GroupBox(tbs_Conversao, "gbDestino", "Destino");
    destino->setAlign(ui::Align::Client);
    // One list serves both grids, so origin and destination keep the same columns. The array
    // behind an initializer_list lives no longer than this local variable; that is enough here
    // because gradeHistorico turns the pairs into columns before it returns.
    const std::initializer_list<std::pair<const char*, const char*>> colunasConversao = {
        {"Local", "Local"},
        {"Empresa", "Empresa"},
        {"Chave", "Chave"},
        {"Esp", "Esp"},
        {"Número Título", "Número Título"},
        {"Emissão", "Emissão"},
        {"Vencimento", "Vencimento"},
        {"Valor", "Valor"}};
    dbg_Origem = gradeHistorico(origem, "dbg_Origem", colunasConversao);
    dbg_Destino = gradeHistorico(destino, "dbg_Destino", colunasConversao);
    dbg_Origem->setDataSource(m_dsConversaoOrigem.get());
    dbg_Destino->setDataSource(m_dsConversaoDestino.get());
    for (ui::DataGrid* g : {dbg_Origem, dbg_Destino}) {
        g->setRowSelect(true);
        // The style handler needs the query behind its own grid. It is captured by value because
        // the loop variable is gone by the time the grid paints.
        db::Query* q = g == dbg_Origem ? Q_ConversaoOrigem : Q_ConversaoDestino;
        g->onCellStyle = [this, q](ui::DataGrid&, const ui::GridCell& cell, ui::CellStyle& st) {
            // The selected row of the focused grid gets white text for contrast with the selection
            // and leaves early, so the payable's own row loses its navy there. Once the focus goes
            // elsewhere, the colours below apply to it again.
            if (cell.selected && cell.gridFocused) {
                st.textColor = Qt::white;
                st.bold = false;
                return;
            }
            // Painting covers rows other than the current one, so the key is read by row with
            // valueAt instead of from the current record. The main table is tested first because a
            // repaint can come while it is closed. Keys are compared as text: with payable 812 on
            // screen, the row whose Chave is 812 is marked.
            const bool proprio = MainTable && MainTable->active() &&
                                 q->valueAt(cell.row, q->fieldByName("Chave")).asString() ==
                                     MainTable->fieldByName("SEQUENCIAL_TITULO_PAGAR").asString();
            // Colour and weight are set for both outcomes, so a row does not depend on the style
            // it arrives with.
            st.textColor = proprio ? QColor(0, 0, 128) : QColor(Qt::black);
            st.bold = proprio;
        };
    }

    // Cancelled electronic payments and settlements.
    Q_HistoricoCancelamentoPagFor =
        CriaConsulta(m_cancelamentoPagFor, "Q_HistoricoCancelamentoPagFor", kSqlCancelamentoPagFor);
    m_dsCancelamentoPagFor =
        std::make_unique<db::DataSource>(Q_HistoricoCancelamentoPagFor, "DS_CancelamentoPagFor");
    DBGrid6 = gradeHistorico(TabSheet7, "DBGrid6",
                             {{"SEQUENCIAL_PAGAMENTO", "Chave"},
                              {"NUMERO_PAGAMENTO", "Número Pagamento"},
                              {"DATA_PAGAMENTO", "Data Pagamento"},
                              {"MODALIDADE_PAGAMENTO", "Modalidade"},
                              {"RETORNO", "Retorno"},
                              {"DATA_BAIXA", "Data Baixa"},
                              {"USUARIO_CANCELAMENTO", "Usuário"},
                              {"DATA_CANCELAMENTO", "Data"}});
    DBGrid6->setDataSource(m_dsCancelamentoPagFor.get());
    // Opened in step 44. Unlike the electronic payments, its tab is not shown or hidden by the
    // result.
    Q_HistoricoCancelamento =
        CriaConsulta(m_cancelamento, "Q_HistoricoCancelamento", kSqlCancelamento);
    Q_HistoricoCancelamento->afterOpen = [](db::Query& q) {
        formatoCampos(q, {"VALOR"}, "##,###,##0.00");
    };
    m_dsCancelamento = std::make_unique<db::DataSource>(Q_HistoricoCancelamento, "DS_Cancelamento");
    DBGrid8 = gradeHistorico(tbHistoricoCancelamentoBaixa, "DBGrid8",
                             {{"DATA_CRIACAO", "Cancelamento"},
                              {"USUARIO", "Usuário"},
                              {"DATA", "Baixa"},
                              {"VALOR", "Valor"}});
    DBGrid8->setDataSource(m_dsCancelamento.get());
}

// Second stage of the wiring: it hands this form to the two subforms and adds behaviour to the
// entry notes' query and grid. The handlers use buttons made by criaAbasHistorico, so those must
// exist before the entry notes open or scroll.
void TF_Titulo_Pagar_Detalhe::ligaSubformulariosHistorico() {
    F_Titulo_Pagar_Detalhe_Ocorrencia->Liga(this);
    F_Titulo_Pagar_Detalhe_Anexos->Liga(this);
    // The entry notes' attachment button follows the rows (also after every scroll).
    auto depoisDeAbrir = Q_NotaEntrada->afterOpen;
    // The handler already in place is copied first and run before the button is set, so what it
    // does on opening is kept. Calling this method a second time would wrap the wrapper and set
    // the button twice. afterScroll below has no such chain and replaces what was there.
    Q_NotaEntrada->afterOpen = [this, depoisDeAbrir](db::Query& q) {
        if (depoisDeAbrir) depoisDeAbrir(q);
        B_AnexosNotaEntrada->setEnabled(!q.isEmpty());
    };
    Q_NotaEntrada->afterScroll = [this](db::Query& q) {
        B_AnexosNotaEntrada->setEnabled(!q.isEmpty());
    };
    // The grid may not have been created, in which case neither the double click nor the menu is
    // set up.
    if (DBGrid5) {
        // A double click on the entry notes opens the payable's attachment, as on its tab;
        // "&Vencimentos" (Alt+V) opens the note's due dates.
        DBGrid5->onDblClick = [this](QObject* s) { B_ModificaAnexosClick(s); };
        auto* menu = new ui::PopupMenu(this, "PopupMenu8");
        menu->addItem("Vencimentos1", "&Vencimentos", QKeySequence(Qt::ALT | Qt::Key_V),
                      [this](QObject* s) {
                          if (SpeedButton6->isEnabled()) SpeedButton6Click(s);
                      });
        DBGrid5->setPopupMenu(menu);
    }
}

// Gives the value label of a summary line (1 to 6) in a panel (0 to 2), so (6, 2) reads entry
// [5][2]. Numbers outside those ranges give null instead of reading past the array, and callers
// test for it.
ui::Label* TF_Titulo_Pagar_Detalhe::valorResumo(int linhaResumo, int painel) const {
    if (linhaResumo < 1 || linhaResumo > 6 || painel < 0 || painel > 2) return nullptr;
    return m_valoresResumo[linhaResumo - 1][painel];
}

// ---------------------------------------------------------------- the show steps

void TF_Titulo_Pagar_Detalhe::passoHistorico(int passo) {
    // Without an open payable no step does anything, and the tabs keep the state they had.
    if (!MainTable || !MainTable->active()) return;
    db::Query& t = *MainTable;
    const Value chave = t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
    switch (passo) {
        case 10:
            // This step looks up the paid currencies by itself, so the captions do not depend on
            // step 13 having opened its queries.
            LegendasResumo();
            break;
        case 13: {
            // The order is fixed: the currencies must be known before the summary query gets its
            // parameters. Each query is closed before its parameters change, so the new payable's
            // rows replace the old ones.
            Q_ConfigZempo->close();
            Q_ConfigZempo->paramByName("sequencial_titulo_pagar").setValue(chave);
            Q_ConfigZempo->open();
            Q_Resumo->close();
            Q_Resumo->paramByName("sequencial").setValue(chave);
            // Without a configuration row, or without a second currency, the parameter is NULL. A
            // comparison with NULL is not true in SQL, so the sum for that currency comes out as
            // 0.
            Q_Resumo->paramByName("moeda_internacional1")
                .setValue(Q_ConfigZempo->isEmpty()
                              ? Value()
                              : Q_ConfigZempo->fieldByName("MOEDA_INTERNACIONAL1").value());
            Q_Resumo->paramByName("moeda_internacional2")
                .setValue(Q_ConfigZempo->isEmpty()
                              ? Value()
                              : Q_ConfigZempo->fieldByName("MOEDA_INTERNACIONAL2").value());
            Q_Resumo->open();
            // The summary query's own afterOpen only sets formats, so the labels are filled here
            // explicitly.
            mostraResumo();
            break;
        }
        case 14:
            // The second argument is the name of the parameter that receives the key, and it has
            // to match the spelling in the statement; that is why the names differ between the
            // queries of these steps.
            reabreChave(*Q_HistoricoOcorrencia, "SEQUENCIAL_TITULO_PAGAR");
            reabreChave(*Q_TituloPagarAnexos, "SEQUENCIAL_TITULO_PAGAR");
            reabreChave(*Q_HistoricoCancelamentoPagFor, "sequencial_titulo_pagar");
            TabSheet7->setTabVisible(!Q_HistoricoCancelamentoPagFor->isEmpty());
            break;
        case 15:
            reabreChave(*Q_TipoBaixa, "CHAVE");
            break;
        case 38: {
            // A payable may stand on either side of a conversion, so both columns are searched
            // with the same named parameter, supplied once.
            const Value conversao = ConexaoDe(t).selectValue(
                "SELECT SEQUENCIAL_CONVERSAO FROM ZEMPO_FIN.ITEM_CONVERSAO_PAGAR WHERE "
                "SEQUENCIAL_TITULO_ORIGEM = :SEQUENCIAL_TITULO OR SEQUENCIAL_TITULO_DESTINO = "
                ":SEQUENCIAL_TITULO",
                {{"SEQUENCIAL_TITULO", chave}});
            for (db::Query* q : {Q_ConversaoOrigem, Q_ConversaoDestino}) {
                // Both sides are reopened even when no conversion was found, with 0 as the key, so
                // that the rows of the payable shown before do not remain in the grids.
                q->close();
                q->paramByName("SEQUENCIAL_CONVERSAO")
                    .setValue(conversao.isNull() ? Value(0) : conversao);
                q->open();
            }
            // The destination side decides: a conversion always has one.
            tbs_Conversao->setTabVisible(!Q_ConversaoDestino->isEmpty());
            break;
        }
        case 39:
            reabreChave(*Q_TitulosAdiantamento, "sequencial_titulo_pagar");
            // The tab appears only for a payable that at least one advance has paid.
            tabTitulosAdiantamento->setTabVisible(!Q_TitulosAdiantamento->isEmpty());
            break;
        case 44:
            reabreChave(*Q_HistoricoCancelamento, "sequencial_titulo");
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- the summary block

void TF_Titulo_Pagar_Detalhe::LegendasResumo() {
    db::Query& t = linha();
    // Puts a currency symbol in brackets with a space on either side, so that it can be appended
    // to a caption: "Liquidado" and R$ give "Liquidado (R$) ".
    auto sufixo = [](const Value& cifra) { return " (" + qs(cifra.asString()) + ") "; };
    auto linhaVisivel = [this](int l, ui::Label* rotulo, bool v) {
        rotulo->setVisible(v);
        for (int p = 0; p < 3; ++p)
            if (ui::Label* x = valorResumo(l, p)) x->setVisible(v);
    };
    Value moeda1, moeda2;
    {
        // Runs the same statement as Q_ConfigZempo directly on the connection. Values are read by
        // position, so 1 and 2 are the two paid currencies and 0 is the account setting, not used
        // here. If there is no row, both currencies stay NULL and the symbol lookup below finds
        // nothing for them.
        auto st = ConexaoDe(t).prepare(kSqlConfigZempo);
        st->bind("sequencial_titulo_pagar", t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
        st->execute();
        if (st->hasRow()) {
            moeda1 = st->value(1);
            moeda2 = st->value(2);
        }
    }
    auto st = ConexaoDe(t).prepare(kSqlCifras);
    st->bind("MOEDA1", moeda1);
    st->bind("MOEDA2", moeda2);
    st->execute();
    // Without a configuration row there are no symbols to show: the two foreign lines go and the
    // open amount moves up to the place of the fourth line.
    if (!st->hasRow()) {
        linhaVisivel(4, LbEstrangeira1, false);
        linhaVisivel(5, LbEstrangeira2, false);
        linhaEmAberto = 4;
    } else {
        const Value nacional = st->value(0), estrangeira1 = st->value(1), conta = st->value(2),
                    internacional1 = st->value(3), internacional2 = st->value(4);
        lbMoedaNacional->setCaption("Moeda Nacional" + sufixo(nacional));
        // The caption is set afresh from the payable's own symbol because the last case below
        // appends to whatever it finds there.
        if (db::Field* c = t.findField("CIFRA")) lbMoedaEstrangeira->setCaption(qs(c->asString()));
        // The currency panels depend on whether the payable's currency differs from the national
        // one; the codes are compared as text.
        MostraPaineisMoeda(t.fieldByName("CODIGO_INDICE").asString() !=
                           ValorConfig("MOEDA_NACIONAL").asString());
        const bool semInternacional =
            internacional1.asString().empty() && internacional2.asString().empty();
        const double contaInternacional = conta.isNull() ? 0 : conta.asFloat();
        // First case: no foreign symbol configured, account setting 0 and nothing paid in a
        // foreign currency, so the foreign lines are hidden. The test needs all three, since any
        // one of them alone is enough to call for another layout.
        if (estrangeira1.asString().empty() && contaInternacional == 0 && semInternacional) {
            linhaVisivel(4, LbEstrangeira1, false);
            linhaVisivel(5, LbEstrangeira2, false);
            linhaEmAberto = 4;
        } else if (contaInternacional != 1 && semInternacional) {
            LbEstrangeira1->setCaption("Liquidado" + sufixo(estrangeira1));
            linhaVisivel(4, LbEstrangeira1, true);
            linhaVisivel(5, LbEstrangeira2, false);
            linhaEmAberto = 6;
        } else {
            lbMoedaEstrangeira->setCaption(lbMoedaEstrangeira->caption() + sufixo(internacional1));
            const bool um = !internacional1.asString().empty();
            const bool dois = !internacional2.asString().empty();
            if (um) LbEstrangeira1->setCaption("Liquidado" + sufixo(internacional1));
            if (dois) LbEstrangeira2->setCaption("Liquidado" + sufixo(internacional2));
            linhaVisivel(4, LbEstrangeira1, um);
            linhaVisivel(5, LbEstrangeira2, dois);
            linhaEmAberto = um || dois ? 6 : 4;
        }
    }
    // "Em Aberto" and its values stand on their line; the block is as high as its lines.
    if (auto* emAberto = pMoedaNacional->findChild<ui::Label*>("Label40"))
        emAberto->move(emAberto->x(), kTopoLinha[linhaEmAberto]);
    for (int p = 0; p < 3; ++p)
        if (ui::Label* v = valorResumo(6, p)) v->move(v->x(), kTopoLinha[linhaEmAberto]);
    // The height follows the last line: 94 plus a label of 14 ends at 108, within 110, and 68 plus
    // 14 ends at 82, within 83.
    const int altura = linhaEmAberto == 6 ? 110 : 83;
    if (pResumo) pResumo->resize(pResumo->width(), altura);
    // The captions and the three value panels share the line tops, so they must have the same
    // height or the last line would be cut off in one of them.
    for (ui::Panel* p : {pLegenda, pMoedaNacional, pCotacao, pMoedaEstrangeira})
        p->resize(p->width(), altura);
}

void TF_Titulo_Pagar_Detalhe::mostraResumo() {
    // The opening of Q_Baixa calls this too, and that can happen with no payable on screen; the
    // labels are then left as they are.
    if (!MainTable || !MainTable->active() || MainTable->isEmpty()) return;
    const db::Query& t = *MainTable;
    // A field missing from the main query gives a blank value instead of an error.
    auto linhaCampo = [&](const char* c) {
        const db::Field* f = t.findField(c);
        return f ? qs(f->displayText()) : QString();
    };
    // The settled amounts are blank while their query is closed or empty. This makes it possible
    // to call the method before step 13, which calls it again once the amounts are there.
    auto resumo = [&](const char* c) {
        return Q_Resumo->active() && !Q_Resumo->isEmpty()
                   ? qs(Q_Resumo->fieldByName(c).displayText())
                   : QString();
    };
    // Writes to a label whether it is visible or not; LegendasResumo alone decides which lines are
    // seen, so the two can run in either order.
    auto poe = [this](int l, int p, const QString& texto) {
        if (ui::Label* v = valorResumo(l, p)) v->setCaption(texto);
    };
    poe(1, 0, linhaCampo("VALOR_TITULO"));
    poe(1, 1, linhaCampo("VALOR_CAMBIO"));
    poe(1, 2, linhaCampo("VALOR_TOTAL"));
    poe(2, 0, linhaCampo("VALOR_ATUALIZADO"));
    poe(2, 1, linhaCampo("COTACAO_HOJE"));
    poe(2, 2, linhaCampo("VALOR_ATUALIZADO_DOLAR"));
    poe(3, 0, resumo("VALOR_LIQUIDADO_N"));
    poe(4, 0, resumo("VALOR_LIQUIDADO1_E"));
    poe(5, 0, resumo("VALOR_LIQUIDADO2_E"));
    // The foreign panel has no amount per currency: its settled lines take the same field of the
    // payable, whichever currency the line's caption names.
    for (int l : {3, 4, 5}) poe(l, 2, linhaCampo("VALOR_LIQUIDO_DOLAR"));
    // The open amount of the current settlement row has priority. When there are no settlements,
    // the payable's updated value stands in for it, as nothing has been deducted yet.
    poe(6, 0,
        Q_Baixa->active() && !Q_Baixa->isEmpty()
            ? qs(Q_Baixa->fieldByName("VALOR_ABERTO").displayText())
            : linhaCampo("VALOR_ATUALIZADO"));
    poe(6, 1, linhaCampo("COTACAO_HOJE"));
    poe(6, 2, linhaCampo("VALOR_ATUALIZADO_DOLAR"));
}

// ---------------------------------------------------------------- entry notes

void TF_Titulo_Pagar_Detalhe::LayoutNotaEntrada(bool adiantamento) {
    // The tab has two layouts. For an advance the totals panel and the list of paid payables are
    // shown, and the entry notes shrink to a strip of 132 pixels at the top so that the list can
    // fill the rest. For other payables both are hidden and the notes take the full area.
    p_Total->setVisible(adiantamento);
    gbTipoBaixa->setVisible(adiantamento);
    if (adiantamento) {
        gbNotaEntrada->resize(gbNotaEntrada->width(), 132);
        gbNotaEntrada->setAlign(ui::Align::Top);
    } else {
        // Filling the area sets the height again, so the 132 of an advance shown before leaves no
        // trace.
        gbNotaEntrada->setAlign(ui::Align::Client);
    }
}

void TF_Titulo_Pagar_Detalhe::Q_TotalAfterOpen(db::Query& q) {
    // The totals are shown by data-bound texts, so setting the fields' format is enough and no
    // label has to be written.
    formatoCampos(q, {"VALOR_ADIANTAMENTO", "T_COMPENSADO", "T_RESARCIDO", "SALDO"},
                  "##,###,##0.00");
}

void TF_Titulo_Pagar_Detalhe::SpeedButton6Click(QObject*) {
    // The method can be reached from the button and from the menu shortcut, so it checks for
    // itself that there is a current note.
    if (!Q_NotaEntrada->active() || Q_NotaEntrada->isEmpty()) return;
    const Value nota = Q_NotaEntrada->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    // A row may carry no note key; null and values below 1 both count as no note, and the form is
    // not opened.
    if (nota.isNull() || nota.asFloat() < 1) return;
    auto d = ui::make<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>();
    // The key must be set before showModal, because the form works on the note it is given and the
    // call returns only once it is closed.
    d->pb_Sequencial_Nota_Entrada = nota.asInteger();
    ui::showModal(*d);
}

}  // namespace zempo
