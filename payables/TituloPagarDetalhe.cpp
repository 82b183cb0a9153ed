/*
 * Runs the detail window of one payable, from showing it to editing, saving and closing, and
 * computes its net value. The window works on the row of MainTable, which the show sequence takes
 * from the list's own query when there is a list, so edits here are edits of the list's row. The
 * constructor builds queries and controls, FormCreate the helper windows, and FormShow then walks
 * through numbered steps, where later steps read the row and SQL text that earlier ones set.
 * Closing checks the cost split and the due date before it lets the window go.
 */
#include "payables/TituloPagarDetalhe.h"

#include <cmath>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "payables/Banco.h"
#include "payables/TituloPagar.h"
#include "payables/TituloPagarDetalheSubformularios.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/datetime.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/updatesql.h"
#include "platform/text/taxid.h"
#include "platform/ui/colors.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/format.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

using db::Value;
using ui::qs;

// The payment history: ordinary payments (the only source carrying "/*FILTRO*/"), invoice
// payments, invoice payments awaiting approval, reversed payments and their reversal entries.
const char* const kSqlBaixa = R"(SELECT /*PRG #4044*/ X.*,
       CASE WHEN X.CODIGO_INDICE <> NVL(CFG.MOEDA_NACIONAL, X.CODIGO_INDICE)
            THEN (X.VALOR - ROUND(ZEMPO_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(X.SEQUENCIAL_TITULO_PAGAR, :HOJE, X.CODIGO_INDICE), 2))
                 * ZEMPO_FIN.VALOR_INDICE(X.CODIGO_INDICE, :HOJE)
            ELSE ZEMPO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(:sequencial) END VALOR_ABERTO,
       SUM(CASE WHEN X.SITUACAO = 'Aprovado' THEN X.VALOR_LIQUIDO ELSE 0 END) OVER () VALOR_LIQUIDADO
  FROM (SELECT 0 ESTORNO, 'Aprovado' SITUACAO, PAGAMENTO_TITULO.DATA, PAGAMENTO_TITULO.USUARIO, PAGAMENTO_TITULO.DATA_CRIACAO,
               NVL(AG.CODIGO_BANCO, 0) CODIGO_BANCO, NVL(AG.CODIGO_AGENCIA, '0') CODIGO_AGENCIA,
               NVL(CO.NUMERO_CONTA, '0') NUMERO_CONTA,
               '(' || NVL(MB.ESPECIE, '0') || ') ' || NVL(MB.DOCUMENTO, '0') DOCUMENTO,
               NVL(PAGAMENTO_TITULO.ACRESCIMO1, 0) + NVL(PAGAMENTO_TITULO.ACRESCIMO2, 0) ACRESCIMOS,
               NVL(PAGAMENTO_TITULO.DESCONTO1, 0) + NVL(PAGAMENTO_TITULO.DESCONTO2, 0) DESCONTOS,
               PAGAMENTO_TITULO.VALOR_LIQUIDO, PAGAMENTO_TITULO.VALOR_BRUTO, PAGAMENTO_TITULO.VALOR_COTACAO, PAGAMENTO_TITULO.OBSERVACAO,
               CASE WHEN MB.SITUACAO = 'C' THEN '*' END CONCILIADO,
               IP.CIFRA, PAGAMENTO_TITULO.CODIGO_TIPO_BAIXA,
               T.DESCONTO_DIARIO, T.CODIGO_INDICE, T.VALOR, T.SEQUENCIAL_TITULO_PAGAR
          FROM ZEMPO_FIN.PAGAMENTO_TITULO PAGAMENTO_TITULO
          JOIN ZEMPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR
          LEFT JOIN ZEMPO_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = PAGAMENTO_TITULO.SEQUENCIAL_MOVIMENTO_BANCARIO
          LEFT JOIN ZEMPO_FIN.CONTA_CORRENTE CO ON CO.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE
          LEFT JOIN ZEMPO_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CO.SEQUENCIAL_AGENCIA
          LEFT JOIN ZEMPO_FIN.INDICE IP ON IP.CODIGO_INDICE = PAGAMENTO_TITULO.MOEDA_PAGAMENTO
         WHERE PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR = :sequencial
           /*FILTRO*/
        UNION ALL
        SELECT 0, 'Aprovado', F.DATA, F.USUARIO, F.DATA_CRIACAO, 0, NULL, '0',
               NVL((SELECT '(DEV-NF: ' || ND.NUMERO_NOTA_SAIDA || ')'
                      FROM ZEMPO_MAT.NOTA_DEVOLUCAO_ABATIMENTO NA
                      JOIN ZEMPO_MAT.NOTA_DEVOLUCAO ND ON ND.ID_NOTA_DEVOLUCAO = NA.ID_NOTA_DEVOLUCAO
                     WHERE NA.ID_PAGAMENTO_FATURA = F.ID_PAGAMENTO_FATURA),
                   '(' || E.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO),
               NVL(F.ACRESCIMO1, 0) + NVL(F.ACRESCIMO2, 0), NVL(F.DESCONTO1, 0) + NVL(F.DESCONTO2, 0),
               F.VALOR_LIQUIDO, F.VALOR_BRUTO, 0, F.OBSERVACAO, NULL,
               (SELECT I.CIFRA FROM ZEMPO_FIN.INDICE I
                 WHERE I.CODIGO_INDICE = CASE WHEN T.CODIGO_INDICE = CFG2.MOEDA_ESTRANGEIRA1
                                              THEN CFG2.MOEDA_ESTRANGEIRA1 ELSE CFG2.MOEDA_NACIONAL END),
               F.CODIGO_TIPO_BAIXA, T.DESCONTO_DIARIO, T.CODIGO_INDICE, T.VALOR, T.SEQUENCIAL_TITULO_PAGAR
          FROM ZEMPO_FIN.PAGAMENTO_FATURA F
          JOIN ZEMPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR
          JOIN ZEMPO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
          LEFT JOIN ZEMPO.CONFIG_ZEMPO CFG2 ON 1 = 1
         WHERE F.SEQUENCIAL_TITULO_PAGAR = :sequencial
        UNION ALL
        SELECT 0, 'Aguardando Aprovação', W.DATA, W.USUARIO, W.DATA_CRIACAO, 0, NULL, '0',
               '(' || E.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO,
               NVL(W.ACRESCIMO1, 0) + NVL(W.ACRESCIMO2, 0), NVL(W.DESCONTO1, 0) + NVL(W.DESCONTO2, 0),
               W.VALOR_LIQUIDO, W.VALOR_BRUTO, 0, W.OBSERVACAO, NULL,
               (SELECT I.CIFRA FROM ZEMPO_FIN.INDICE I
                 WHERE I.CODIGO_INDICE = CASE WHEN T.CODIGO_INDICE = CFG3.MOEDA_ESTRANGEIRA1
                                              THEN CFG3.MOEDA_ESTRANGEIRA1 ELSE CFG3.MOEDA_NACIONAL END),
               W.CODIGO_TIPO_BAIXA, T.DESCONTO_DIARIO, T.CODIGO_INDICE, T.VALOR, T.SEQUENCIAL_TITULO_PAGAR
          FROM ZEMPO_GER.PAGAMENTO_FATURA_WF W
          JOIN ZEMPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = W.SEQUENCIAL_TITULO_PAGAR
          JOIN ZEMPO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
          LEFT JOIN ZEMPO.CONFIG_ZEMPO CFG3 ON 1 = 1
         WHERE W.SEQUENCIAL_TITULO_PAGAR = :sequencial
           AND W.SITUACAO = 'P'
        UNION ALL
        SELECT 0, 'Aprovado', MB.DATA, MB.USUARIO_CRIACAO, MB.DATA_CRIACAO,
               NVL(AG.CODIGO_BANCO, 0), NVL(AG.CODIGO_AGENCIA, '0'), NVL(CO.NUMERO_CONTA, '0'),
               '(' || NVL(MB.ESPECIE, '0') || ') ' || NVL(MB.DOCUMENTO, '0'),
               NVL(P.ACRESCIMO1, 0) + NVL(P.ACRESCIMO2, 0), NVL(P.DESCONTO1, 0) + NVL(P.DESCONTO2, 0),
               P.VALOR_LIQUIDO, P.VALOR_BRUTO, P.VALOR_COTACAO, P.OBSERVACAO, NULL,
               IP.CIFRA, P.CODIGO_TIPO_BAIXA, T.DESCONTO_DIARIO, T.CODIGO_INDICE, T.VALOR, T.SEQUENCIAL_TITULO_PAGAR
          FROM ZEMPO_FIN.ESTORNO_PAGAMENTO EP
          JOIN ZEMPO_FIN.ESTORNO_PAGAMENTO_TITULO P ON P.ID_ESTORNO_PAGAMENTO = EP.ID_ESTORNO_PAGAMENTO
          JOIN ZEMPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR
          LEFT JOIN ZEMPO_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.ID_MOVIMENTO_ESTORNADO
          LEFT JOIN ZEMPO_FIN.CONTA_CORRENTE CO ON CO.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE
          LEFT JOIN ZEMPO_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CO.SEQUENCIAL_AGENCIA
          LEFT JOIN ZEMPO_FIN.INDICE IP ON IP.CODIGO_INDICE = P.MOEDA_PAGAMENTO
         WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial
        UNION ALL
        SELECT 1, 'Aprovado', EP.DATA, EP.USUARIO_CRIACAO, EP.DATA_CRIACAO,
               NVL(AG.CODIGO_BANCO, 0), NVL(AG.CODIGO_AGENCIA, '0'), NVL(CO.NUMERO_CONTA, '0'),
               '(' || NVL(MB.ESPECIE, '0') || ') ' || NVL(MB.DOCUMENTO, '0'),
               NVL(P.ACRESCIMO1, 0) + NVL(P.ACRESCIMO2, 0), NVL(P.DESCONTO1, 0) + NVL(P.DESCONTO2, 0),
               P.VALOR_LIQUIDO, P.VALOR_BRUTO, P.VALOR_COTACAO, P.OBSERVACAO, NULL,
               IP.CIFRA, P.CODIGO_TIPO_BAIXA, T.DESCONTO_DIARIO, T.CODIGO_INDICE, T.VALOR, T.SEQUENCIAL_TITULO_PAGAR
          FROM ZEMPO_FIN.ESTORNO_PAGAMENTO EP
          JOIN ZEMPO_FIN.ESTORNO_PAGAMENTO_TITULO P ON P.ID_ESTORNO_PAGAMENTO = EP.ID_ESTORNO_PAGAMENTO
          JOIN ZEMPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR
          LEFT JOIN ZEMPO_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.ID_MOVIMENTO_GERADO
          LEFT JOIN ZEMPO_FIN.CONTA_CORRENTE CO ON CO.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE
          LEFT JOIN ZEMPO_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CO.SEQUENCIAL_AGENCIA
          LEFT JOIN ZEMPO_FIN.INDICE IP ON IP.CODIGO_INDICE = P.MOEDA_PAGAMENTO
         WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial) X
  LEFT JOIN ZEMPO.CONFIG_ZEMPO CFG ON 1 = 1
 ORDER BY X.DATA, X.DATA_CRIACAO)";

// The payable as stored, for the reload after an occurrence.
const char* const kSqlRecarga = R"( SELECT /*PRG #4043*/ E.CODIGO_ESPECIE,
       ZEMPO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_LIQUIDO,
       ZEMPO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_ATUALIZADO,
       T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_OBJETO_CUSTO, T.CODIGO_EMPENHO, T.CODIGO_FORNECEDOR,
       T.DATA_EMISSAO, T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO, T.VALOR, T.NUMERO_TITULO,
       T.MULTA, T.MORA_DIARIA, T.DESCONTO, T.DATA_DESCONTO, T.DATA_BAIXA, T.VALOR_PAGO,
       T.SEQUENCIAL_ESPECIE_TITULO, T.ORIGEM, T.JUSTIFICATIVA, T.USUARIO_BAIXA, T.ABATIMENTO,
       T.DESPESAS, T.CODIGO_EMPRESA, T.CODIGO_INDICE, T.NUMERO_TITULO_BANCO, T.CODIGO_TIPO_BAIXA,
       T.NUMERO_RECNO_DATAFLEX, T.CODIGO_USUARIO, T.CODIGO_BANCO, T.DESCONTO_DIARIO,
       T.SEQUENCIAL_NOTA_ENTRADA, T.JUROS_MULTA, T.JUROS_MORA, T.FINALIDADE_CHEQUE, T.OBSERVACAO,
       T.FINALIDADE_TITULO, T.CODIGO_REPRESENTANTE, T.CODIGO_CLIENTE, T.PEDIDO_CHEQUE,
       T.CODIGO_BANCO_FORNECEDOR, T.CODIGO_AGENCIA_FORNECEDOR, T.DIGITO_AGENCIA_FORNECEDOR,
       T.CONTA_CORRENTE_FORNECEDOR, T.DIGITO_CONTA_FORNECEDOR, T.NOSSO_NUMERO, T.ANO_NOSSO_NUMERO,
       T.STATUS_PAGFOR, T.DATA_BAIXA_PAGFOR, T.CARTEIRA, T.VALOR_DOCUMENTO, T.FATOR_VENCIMENTO,
       T.MODALIDADE_PAGAMENTO, T.CAMPO_LIVRE, T.FINALIDADE_DOC, T.DIGITO_CODIGO_BARRA,
       T.TIPO_DOCUMENTO, T.USUARIO_APROVACAO_PAGTO, T.DATA_APROVACAO_PAGTO, T.INSTRUCAO,
       T.ID_CONTRATO, T.VALOR_JUROS, T.SITUACAO_APROVACAO, T.DOCUMENTO, T.USUARIO_CRIACAO,
       T.CODIGO_EMPRESA_LOCAL, T.TIPO_CONTA, T.USUARIO_REDIRECIONAMENTO, T.DATA_INTEGRACAO,
       T.DATA_ENVIO, T.DATA_CRIACAO, T.RAZAO_SOCIAL_FAVORECIDO, T.TIPO_PESSOA_FAVORECIDO,
       T.CNPJ_CPF_FAVORECIDO, T.VALOR_CARTEIRA, T.EXCLUIR_FLUXO_CAIXA, T.DATA_REDIRECIONAMENTO,
       T.TAXA_BOLETO, T.TIPO_DESCONTO, T.DATA_FECHAMENTO_CAMBIO, T.VALOR_FECHAMENTO_CAMBIO,
       T.COMPRA_GADO_APROVADA, T.ID_INTEGRACAO_CONTABIL, T.ID_BOLETIM_OCORRENCIA_DEV,
       T.ID_BOLETIM_OCORRENCIA_GNRE, T.SEQUENCIAL_TRIBUTACAO_ENTRADA, T.CODIGO_FAVORECIDO,
       T.ID_CTE_VIAGEM, T.TITULO_ICMS_FRETE, T.ID_ADIANTAMENTO_FORNECEDOR,
       T.PAGAMENTO_ANTECIPADO_LIBERADO, T.SEQUENCIAL_ROMANEIO, T.OBSERVACAO_PAGFOR
  FROM ZEMPO_FIN.TITULO_PAGAR T
  JOIN ZEMPO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
 WHERE T.sequencial_titulo_pagar = :sequencial_titulo_pagar)";

// A date field as a whole day number, with the time cut off. Null becomes 0, the value that
// ValorLiquidoAtual tests as "no date", so a missing due date or discount date switches off its
// part of the computation.
double diaDe(const db::Field& f) {
    return f.isNull() ? 0 : std::floor(f.asDateTime());
}

}  // namespace

// ---------------------------------------------------------------- the net value

double ValorLiquidoAtual(const DadosValorLiquido& d, double hoje) {
    // A settled payable is worth 0 at once, before the slip fee is added at the end.
    if (d.baixado) return 0;
    // Both sides of the date comparisons are whole days, so the time of day can't make a payable
    // late or cut a day off the daily discount.
    hoje = std::floor(hoje);
    double base = d.valor;
    // A negative or zero rebate is ignored here, and the same test further down decides how the
    // two discounts combine.
    if (d.abatimento > 0) base -= d.abatimento;
    double multa = 0, mora = 0;
    if (d.vencimentoOriginal != 0) {
        // This copy may be moved to Monday and serves the lateness count alone. The daily discount
        // below goes back to the unmoved due date.
        double vencimento = std::floor(d.vencimentoOriginal);
        // A due date on the weekend before a Monday falls due on that Monday.
        if (db::dayOfWeek(hoje) == 2) {
            // Day 7 is Saturday and day 1 Sunday. Due Saturday the 10th and seen on Monday the
            // 12th, the date moves to the 12th and the delay is 0, so neither fine nor interest is
            // due. Seen on Tuesday the 13th nothing moves, and the delay counts from Saturday: 3
            // days.
            if (db::dayOfWeek(vencimento) == 7)
                vencimento += 2;
            else if (db::dayOfWeek(vencimento) == 1)
                vencimento += 1;
        }
        const double atraso = hoje - vencimento;
        // The fine is an amount charged once, the interest an amount per day late. A value of 1000
        // with a fine of 20 and 1.50 a day, 4 days late, gives 1000 + 20 + 6 = 1026. On the due
        // date itself neither applies.
        if (atraso > 0) {
            if (d.multa > 0) multa = d.multa;
            if (d.moraDiaria > 0) mora = atraso * d.moraDiaria;
        }
    }
    // Interest entered on the payable counts whether or not it is late, because it stands outside
    // the test of the due date.
    const double juros = d.valorJuros > 0 ? d.valorJuros : 0;
    const double total = base + multa + mora + juros;
    double desconto = 0;
    // The discount still holds on its last day. A percentage is taken of the full value and not of
    // the value less rebate: 5% of 1000 with a rebate of 100 is 50, not 45.
    if (d.dataDesconto != 0 && std::floor(d.dataDesconto) >= hoje && d.desconto > 0)
        desconto = d.descontoPercentual ? d.desconto / 100 * d.valor : d.desconto;
    double descontoDiario = 0;
    // The daily discount pays for the days still to run until the due date: 2.00 a day with 10
    // days left gives 20. On the due date it is 0.
    if (d.vencimentoOriginal != 0 && std::floor(d.vencimentoOriginal) > hoje &&
        d.descontoDiario > 0)
        descontoDiario = d.descontoDiario * (std::floor(d.vencimentoOriginal) - hoje);
    double resultado;
    // Without a rebate both discounts are subtracted. With one, the dated discount excludes the
    // daily one: value 1000, rebate 100, dated discount 50 and daily discount 20 give 900 - 50 =
    // 850, while without the rebate they give 1000 - 50 - 20 = 930.
    if (d.abatimento <= 0)
        resultado = total - desconto - descontoDiario;
    else if (desconto > 0)
        resultado = total - desconto;
    else
        resultado = total - descontoDiario;
    // The slip fee is added after the discounts, so it takes no part in a percentage, and it has
    // no test for sign.
    return resultado + d.taxaBoleto;
}

// ---------------------------------------------------------------- construction

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(QWidget* parent, const QString& name)
    : TF_DetailGrid2(parent, name) {
    setCaption("Título Pagar Detalhe");
    // The queries and their data sources exist, with the public pointers set, before the layout
    // code runs. Keep this order when adding a query that a control shows.
    criaConsultas();
    criaLayout();
    criaLayoutCabecalho();
    criaAbaCusto();
    // The form owns the two checkers through the unique pointers; CheckCPF1 and CheckCGC1 are
    // plain views of them and must not be deleted.
    m_cpf = std::make_unique<text::CheckCpf>();
    m_cgc = std::make_unique<text::CheckCgc>();
    CheckCPF1 = m_cpf.get();
    CheckCGC1 = m_cgc.get();
    onDestroy = [this](QObject* s) { FormDestroy(s); };
}

// The body of a destructor runs before the members are destroyed, and the child widgets go last,
// in the base class. Without the unbinding here the controls would outlive the data sources held
// by this class and still point at them.
TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() {
    // The controls stop listening to the list's and the detail's data sources first.
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* b = dynamic_cast<ui::DataBinding*>(w)) b->setDataSource(nullptr);
    for (ui::DataGrid* g : findChildren<ui::DataGrid*>()) g->setDataSource(nullptr);
}

// Creates the form's queries, each held by a unique pointer member and reached through a public
// raw pointer. Most carry their whole text here; parameters are bound at the place that opens
// them, except for Q_Cotacao, which fills in its own.
void TF_Titulo_Pagar_Detalhe::criaConsultas() {
    // For a payable not in national currency the open value is the unsettled rest times the
    // quotation: 1000 less 400 settled, at 5.00, shows 3000. Otherwise the database package gives
    // the open value directly. The settled total sums the approved rows, so payments awaiting
    // approval appear in the history without counting in it.
    Q_Baixa = CriaConsulta(m_baixa, "Q_Baixa", kSqlBaixa);
    m_dsBaixa = std::make_unique<db::DataSource>(Q_Baixa, "DS_Baixa");
    DS_Baixa = m_dsBaixa.get();
    // Keeps the text with its filter marker. reabreBaixa and ValorBaixadoSemModalidade both start
    // from this copy, so a filter put in for one opening doesn't remain for the next.
    sql_baixa = Q_Baixa->sql().text();

    Q_Cotacao = CriaConsulta(
        m_cotacao, "Q_Cotacao",
        "SELECT /*PRG #4044*/ DECODE(:ORIGEM, 'T', :VALOR, "
        "ZEMPO_FIN.VALOR_INDICE(:CODIGO_INDICE,:HOJE)) "
        "VALOR_CAMBIO, ZEMPO_FIN.VALOR_INDICE(:CODIGO_INDICE,:HOJE) COTACAO_HOJE FROM DUAL");
    // Binds the parameters from the current payable at each opening, so a caller needs no more
    // than close and open. Without a current payable linha throws and the opening fails.
    Q_Cotacao->beforeOpen = [this](db::Query& q) {
        db::Query& t = linha();
        q.paramByName("ORIGEM").setAsString(RG_Origem->value().toStdString());
        q.paramByName("VALOR").setAsFloat(t.fieldByName("VALOR_CAMBIO").asFloat());
        // The parameter HOJE receives the issue date here, so both quotations are those of the
        // issue date. When ORIGEM is 'T' the first column returns the exchange value already on
        // the row instead.
        const db::Field& emissao = t.fieldByName("DATA_EMISSAO");
        if (emissao.isNull())
            q.paramByName("HOJE").setValue(Value());
        else
            q.paramByName("HOJE").setAsDate(emissao.asDateTime());
        q.paramByName("CODIGO_INDICE").setValue(t.fieldByName("CODIGO_INDICE").value());
    };
    // The formats are set after opening, when the fields of the result can be looked up by name.
    Q_Cotacao->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR_CAMBIO", "COTACAO_HOJE"})
            q.fieldByName(c).setDisplayFormat(",0.00");
    };

    // Has the database compute the updated value from the stored payable, so edits not yet saved
    // have no part in it.
    Q_ValorAtualizado =
        CriaConsulta(m_valorAtualizado, "Q_ValorAtualizado",
                     "select /* PRG #4044 */ "
                     "ZEMPO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, "
                     "TRUNC(SYSDATE) )  valor_atualizado from zempo_fin.titulo_pagar t where "
                     "t.sequencial_titulo_pagar = :sequencial_titulo_pagar");

    Q_Custo_Titulo_Pagar = CriaConsulta(m_custo, "Q_Custo_Titulo_Pagar",
                                        R"(SELECT /*PRG #4044*/ C.ID_CUSTO_TITULO_PAGAR,
       C.SEQUENCIAL_TITULO_PAGAR,
       C.CODIGO_EMPENHO,
       C.CODIGO_OBJETO_CUSTO,
       C.VALOR,
       C.ORIGEM,
       C.OBSERVACAO,
       C.ID_HISTORICO,
       CASE WHEN C.CODIGO_OBJETO_CUSTO IS NOT NULL
            THEN '(' || TRIM(TO_CHAR(O.CODIGO_OBJETO_CUSTO)) || ') ' || TRIM(O.DESCRICAO) END DESCRICAO_OBJETO_CUSTO,
       '(' || TRIM(TO_CHAR(E.CODIGO_EMPENHO)) || ') ' || TRIM(E.DESCRICAO) DESCRICAO_EMPENHO,
       H.CODIGO_HISTORICO,
       H.DESCRICAO DESCRICAO_HISTORICO
  FROM ZEMPO_FIN.CUSTO_TITULO_PAGAR C
  JOIN ZEMPO_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO
  LEFT JOIN ZEMPO_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO
  LEFT JOIN ZEMPO_FIS.HISTORICO H ON H.ID_HISTORICO = C.ID_HISTORICO
 WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
 ORDER BY C.CODIGO_OBJETO_CUSTO)");
    m_updCusto = std::make_unique<db::UpdateSql>("Upd_Custo_Titulo_Pagar");
    Upd_Custo_Titulo_Pagar = m_updCusto.get();
    // The statements write the columns of the cost table alone; the descriptions and history code
    // that the query joins in are for display. An empty value is stored as 0, and ORIGEM is left
    // out of both the insert and the update.
    Upd_Custo_Titulo_Pagar->insertSql().setText(
        "INSERT /*PRG #4044*/ INTO ZEMPO_FIN.CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, "
        "CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, ID_CUSTO_TITULO_PAGAR, OBSERVACAO, "
        "ID_HISTORICO) VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, "
        "NVL(:VALOR, 0), :ID_CUSTO_TITULO_PAGAR, :OBSERVACAO, :ID_HISTORICO)");
    // The row is found by its OLD_ key, the key as it was read, and the delete below does the
    // same.
    Upd_Custo_Titulo_Pagar->modifySql().setText(
        "UPDATE /*PRG #4044*/ ZEMPO_FIN.CUSTO_TITULO_PAGAR SET SEQUENCIAL_TITULO_PAGAR = "
        ":SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = "
        ":CODIGO_EMPENHO, VALOR = NVL(:VALOR, 0), OBSERVACAO = :OBSERVACAO, ID_HISTORICO = "
        ":ID_HISTORICO WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR");
    Upd_Custo_Titulo_Pagar->deleteSql().setText(
        "DELETE /*PRG #4044*/ FROM ZEMPO_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = "
        ":OLD_ID_CUSTO_TITULO_PAGAR");
    // Changes to the cost rows stay in memory until they are applied, and then go through the
    // three statements above, because the query is a join.
    Q_Custo_Titulo_Pagar->setCachedUpdates(true);
    Q_Custo_Titulo_Pagar->setUpdateObject(Upd_Custo_Titulo_Pagar);
    Q_Custo_Titulo_Pagar->afterOpen = [](db::Query& q) {
        q.fieldByName("VALOR").setDisplayFormat("##,###,##0.00");
    };
    m_dsCusto = std::make_unique<db::DataSource>(Q_Custo_Titulo_Pagar, "DS_Custo_Titulo_Pagar");
    DS_Custo_Titulo_Pagar = m_dsCusto.get();

    criaConsultasModalidade();
    Q_Total = CriaConsulta(m_total, "Q_Total", SqlCompensacaoAdiantamento());
    // Gives the tax number mask for a type of person: 'J' the CNPJ mask, 'F' the CPF mask, and
    // null for another type.
    Q_Aux = CriaConsulta(m_aux, "Q_Aux",
                         "SELECT /*PRG #4044*/ DECODE(:TIPO_ENTIDADE, 'J', C.MASCARA_CNPJ, 'F', "
                         "C.MASCARA_CPF) MASCARA FROM ZEMPO.CONFIG_ZEMPO C");
    // Finds the conversion that produced this payable, if there is one. FormClose uses its
    // emptiness to exempt converted payables from the minimum term.
    Q_Conversao = CriaConsulta(
        m_conversao, "Q_Conversao",
        "SELECT /*PRG #4044*/ I.SEQUENCIAL_CONVERSAO, I.SEQUENCIAL_TITULO_ORIGEM, I.VALOR FROM "
        "ZEMPO_FIN.ITEM_CONVERSAO_PAGAR I WHERE I.SEQUENCIAL_TITULO_DESTINO = :CHAVE");
}

// ---------------------------------------------------------------- helpers

db::Query& TF_Titulo_Pagar_Detalhe::linha() const {
    // The way to the row for code that can't go on without one: it throws instead of returning a
    // null reference. Code that may run without a payable tests MainTable itself, as editando,
    // inserindo and FormClose do.
    if (!MainTable) throw db::DatasetError("F_Titulo_Pagar_Detalhe: no payable row");
    return *MainTable;
}

// True for a row being changed and for one being inserted, as far as isEditing covers both;
// inserindo asks for the insert state alone. Both answer false when there is no table.
bool TF_Titulo_Pagar_Detalhe::editando() const {
    return MainTable && MainTable->isEditing();
}

bool TF_Titulo_Pagar_Detalhe::inserindo() const {
    return MainTable && MainTable->state() == db::DataSetState::Insert;
}

// ---------------------------------------------------------------- creation and destruction

void TF_Titulo_Pagar_Detalhe::FormCreate(QObject* Sender) {
    // The base part runs first. The helper windows made here belong to this form, and FormDestroy
    // releases them; the instruction editor is left out and is made on first use by
    // EditorModalidade.
    TF_DetailGrid2::FormCreate(Sender);
    m_custoForm = ui::make<TF_Titulo_Pagar_Detalhe_Custo>();
    F_Titulo_Pagar_Detalhe_Custo = m_custoForm.get();
    // The editor's "Cadastrar Bancos" buttons open the bank register of this library.
    RegistraCadastroBancos([](QWidget* pai) { MostraCadastroBancos(pai); });
    m_parcelasForm = ui::make<TF_GerarParcelasContasPagar>();
    F_GerarParcelasContasPagar = m_parcelasForm.get();
    m_ocorrenciaForm = ui::make<TF_Titulo_Pagar_Detalhe_Ocorrencia>();
    F_Titulo_Pagar_Detalhe_Ocorrencia = m_ocorrenciaForm.get();
    m_anexosForm = ui::make<TF_Titulo_Pagar_Detalhe_Anexos>();
    F_Titulo_Pagar_Detalhe_Anexos = m_anexosForm.get();

    // The academic origin is offered only where the configuration value is "1". The flag is kept
    // in a member as well as used here.
    m_academico = ValorConfig("utiliza_academico").asString() == "1";
    QStringList itens = {"Notas de Entradas", "Contratos", "Adiantamento", "Outras Despesas",
                         "Previsões"};
    // Labels and stored codes are parallel lists, matched by position: "Contratos" at index 1
    // stores "T". An entry added to one must be added to the other at the same place.
    QStringList valores = {"M", "T", "A", "D", "P"};
    if (m_academico) {
        // The optional entry takes index 5 and moves "Conversão" and "Folha Pagamento" from 5 and
        // 6 to 6 and 7. Code that addresses those two by index would depend on the configuration.
        itens << "Acadêmico";
        valores << "C";
    }
    itens << "Conversão"
          << "Folha Pagamento";
    valores << "O"
            << "L";
    RG_Origem->setItems(itens);
    RG_Origem->setValues(valores);
    // Index 2 is "Adiantamento". It stays valid with or without the academic entry, which comes
    // after it.
    RG_Origem->setItemEnabled(2, AdiantamentoFornecedorDetalhe);
    ligaSubformulariosCusto();
    ligaSubformulariosHistorico();
}

// Releases the helper windows, then clears the public pointers so that none is left dangling. A
// window that was never made, such as an unused instruction editor, is a null pointer, and
// resetting it does nothing.
void TF_Titulo_Pagar_Detalhe::FormDestroy(QObject*) {
    m_custoForm.reset();
    m_modalidadeForm.reset();
    m_parcelasForm.reset();
    m_ocorrenciaForm.reset();
    m_anexosForm.reset();
    F_Titulo_Pagar_Detalhe_Custo = nullptr;
    F_Titulo_Pagar_Detalhe_Modalidade = nullptr;
    F_GerarParcelasContasPagar = nullptr;
    F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;
    F_Titulo_Pagar_Detalhe_Anexos = nullptr;
}

// Returns the instruction editor and builds it on the first call. Reach it through this method,
// since F_Titulo_Pagar_Detalhe_Modalidade is null until then.
TF_Titulo_Pagar_Detalhe_Modalidade& TF_Titulo_Pagar_Detalhe::EditorModalidade() {
    // Most lists and details never open an instruction: the editor's many pages are built
    // when one is.
    if (!m_modalidadeForm) {
        // The editor has this form as Qt parent and is also owned by the unique pointer.
        // FormDestroy deletes it first, and Qt takes a deleted child off its parent's list, so it
        // isn't deleted twice.
        m_modalidadeForm = ui::make<TF_Titulo_Pagar_Detalhe_Modalidade>(this);
        F_Titulo_Pagar_Detalhe_Modalidade = m_modalidadeForm.get();
        // An editor made after the form was shown has missed the binding in FormShow, so it is
        // bound here.
        ligaEditorModalidade();
    }
    return *m_modalidadeForm;
}

// Hands the editor the payable row and the instruction queries, and does nothing while the editor
// doesn't exist. The list's query comes first because at the start of FormShow MainTable may not
// yet have been taken from the list.
void TF_Titulo_Pagar_Detalhe::ligaEditorModalidade() {
    if (m_modalidadeForm)
        m_modalidadeForm->Liga({Lista ? Lista->Q_TituloPagar : MainTable, Q_Titulo_Modalidade,
                                DS_Titulo_Modalidade, Q_Total_Modalidade});
}

// ---------------------------------------------------------------- the show sequence

void TF_Titulo_Pagar_Detalhe::FormShow(QObject*) {
    // Repeated at each show, because the list or table may have been set since the last one.
    ligaEditorModalidade();
    ligaControles();
    // The steps run strictly in ascending order. Numbers without a case of their own go to
    // passoEstado and passoHistorico, so a new step must take a number with regard to what those
    // two do there.
    for (int passo = 1; passo <= 44; ++passo) passoExibicao(passo);
}

// Performs one step of the show. Step 8 fixes the row, and the steps after it read that row
// through linha, so work that needs the payable belongs after 8.
void TF_Titulo_Pagar_Detalhe::passoExibicao(int passo) {
    switch (passo) {
        case 1:
            pgcObservacao->setActivePage(tsObservacao);
            break;
        case 3:
            // Puts back the built-in history text before step 12 opens the query, so a change made
            // to sql_baixa during an earlier show is dropped.
            sql_baixa = kSqlBaixa;
            break;
        case 5:
            // Picks the first enabled control in this order: origin, DBEdit13, DBEdit20. DBEdit15
            // is the fallback and is taken without a test. This is set before the base show in
            // step 6.
            FirstTabField = RG_Origem->isEnabled()  ? static_cast<QWidget*>(RG_Origem)
                            : DBEdit13->isEnabled() ? static_cast<QWidget*>(DBEdit13)
                            : DBEdit20->isEnabled() ? static_cast<QWidget*>(DBEdit20)
                                                    : static_cast<QWidget*>(DBEdit15);
            break;
        case 6:
            TF_DetailGrid2::FormShow(this);
            break;
        case 7:
            plano_contas_unificado = int(ValorConfig("plano_contas_unificado").asInteger());
            break;
        case 8:
            // From here on the window and the list share one query and one current row. Without a
            // list, MainTable stays as it was set from outside.
            if (Lista) MainTable = Lista->Q_TituloPagar;
            PageControl1->setActivePage(TabSheet1);
            break;
        case 9: {
            // Amount fields take the number format of VALOR. A field that already has it is left
            // alone, and a column that the query doesn't have is skipped.
            const std::string formato = linha().fieldByName("VALOR").displayFormat();
            for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO",
                                  "VALOR_LIQUIDO", "DESCONTO", "DESCONTO_DIARIO"})
                if (db::Field* f = linha().findField(c); f && f->displayFormat() != formato)
                    f->setDisplayFormat(formato);
            break;
        }
        case 10: {
            const Value indice = linha().fieldByName("CODIGO_INDICE").value();
            MostraPaineisMoeda(indice.asString() != ValorConfig("MOEDA_NACIONAL").asString());
            passoHistorico(passo);
            break;
        }
        case 11: {
            const Value indice = linha().fieldByName("CODIGO_INDICE").value();
            // Shown for a third currency, one that is neither the national nor the first foreign
            // one. A payable without a currency doesn't show it.
            const bool mostra = !indice.isNull() &&
                                indice.asString() != ValorConfig("MOEDA_NACIONAL").asString() &&
                                indice.asString() != ValorConfig("MOEDA_ESTRANGEIRA1").asString();
            Label45->setVisible(mostra);
            DBText28->setVisible(mostra);
            break;
        }
        case 12:
            // The history must be open before its emptiness can decide whether there is anything
            // to print.
            reabreBaixa();
            b_imprimir->setEnabled(!Q_Baixa->isEmpty());
            break;
        case 13:
            passoHistorico(passo);
            // Closing first forces a new reading; the query's own handler binds the values of the
            // current payable.
            Q_Cotacao->close();
            Q_Cotacao->open();
            break;
        case 14:
            Q_Custo_Titulo_Pagar->close();
            Q_Custo_Titulo_Pagar->paramByName("SEQUENCIAL_TITULO_PAGAR")
                .setValue(linha().fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
            Q_Custo_Titulo_Pagar->open();
            passoHistorico(passo);
            break;
        case 16:
            // A row being edited without an origin gets "M", the code of "Notas de Entradas". A
            // row that is just viewed isn't touched.
            if (editando() && linha().fieldByName("ORIGEM").isNull())
                linha().fieldByName("ORIGEM").setAsString("M");
            break;
        case 17: {
            // Asks the database instead of the row in memory, so a cheque request made after the
            // list was loaded is noticed too. No row or a null value gives no message.
            const Value pedido = ConexaoDe(linha()).selectValue(
                "SELECT /*PRG #4044*/ pedido_cheque FROM ZEMPO_FIN.TITULO_PAGAR WHERE "
                "SEQUENCIAL_TITULO_PAGAR = :CHAVE",
                {{"CHAVE", linha().fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}});
            if (!pedido.isNull() && pedido.asInteger() == 1)
                ui::messages().information(
                    "ATENÇÃO: Já foi efetuado um pedido de cheque para este título !");
            break;
        }
        case 20:
            // FormClose renews the list's search when this is 1, so an installment run from an
            // earlier show must not carry over.
            gerou_parcela = 0;
            break;
        case 31:
            AjustaFechamentoCambio();
            break;
        case 43:
            AjustaDataEmissao();
            break;
        default:
            // The order is fixed: the state of the controls first, then the history part of the
            // same step.
            passoEstado(passo);
            passoHistorico(passo);
            break;
    }
}

// Opens the full payment history. The text is set again because ValorBaixadoSemModalidade may have
// left its filter in the query; with the marker in place it is a mere SQL comment and filters
// nothing. The day comes from the server, not from the workstation.
void TF_Titulo_Pagar_Detalhe::reabreBaixa() {
    Q_Baixa->close();
    Q_Baixa->sql().setText(sql_baixa);
    Q_Baixa->paramByName("sequencial")
        .setValue(linha().fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    Q_Baixa->paramByName("HOJE").setAsDate(std::floor(DataServidor()));
    Q_Baixa->open();
}

// ---------------------------------------------------------------- saving

void TF_Titulo_Pagar_Detalhe::B_GravaClick(QObject* Sender) {
    // Checks the number and then the document type, and stops at the first one missing. The silent
    // abort follows a message already shown and leaves the method, so the base save isn't reached.
    db::Query& t = linha();
    if (t.fieldByName("NUMERO_TITULO").asString().empty()) {
        ui::messages().error("Numero do Titulo Precisa Ser Preenchido !");
        db::silentAbort();
    }
    if (t.fieldByName("CODIGO_ESPECIE").asString().empty()) {
        ui::messages().error(
            "Espécie de Título não permitida para o usuário! Por favor, verifique!");
        db::silentAbort();
    }
    // The base save is called with the row in edit state, even when the user changed nothing.
    if (!t.isEditing()) t.edit();
    TF_DetailGrid2::B_GravaClick(Sender);
}

void TF_Titulo_Pagar_Detalhe::B_NovoClick(QObject* Sender) {
    if (NO_Insert) {
        ui::messages().warning("Usuário sem permissão para incluir registros.");
        return;
    }
    // The current payable is finished before a new one starts: its cost rows are generated and the
    // split checked. When the check fails the window stays on the current payable.
    GeraCustoTituloPagar();
    if (!Verifica_Rateio()) return;
    if (!linha().isEditing()) linha().edit();
    TF_DetailGrid2::B_NovoClick(Sender);
    b_parcela->setEnabled(true);
    if (B_Novo->isEnabled()) RG_Origem->setFocusIfCan();
    // The controls below may still be locked from the payable shown before, for example by
    // RecarregaTituloAposOcorrencia, so they are opened for the new row.
    DBEdit20->setEnabled(true);
    DBEdit20->setReadOnly(false);
    DBEdit20->setColor(ui::colors::window());
    for (QWidget* w : std::initializer_list<QWidget*>{b_Empresa, AdrockDBCalcEdit4, DBDateEdit4,
                                                      edmObservacao, edmObservacaoPagEletronico})
        w->setEnabled(true);
}

// Saves a query with cached updates: post, apply, commit, then back to edit so that the user can
// go on typing. The order matters, because a failure while applying leaves the updates
// uncommitted.
void TF_Titulo_Pagar_Detalhe::Gravar(db::Query& Query) {
    try {
        Query.post();
        Query.applyUpdates();
        // Pending costs are written for the payable's own query, after its row was applied and
        // before the commit. A failure here therefore ends in the same handler as a failure of the
        // payable itself.
        if (&Query == MainTable) geraCustoPendente();
        Query.commitUpdates();
        Query.edit();
    } catch (...) {
        // After a failure the row returns to edit, where the user can correct it, and the error
        // goes on to the caller.
        if (Query.active() && !Query.isEditing()) Query.edit();
        throw;
    }
}

// ---------------------------------------------------------------- closing

void TF_Titulo_Pagar_Detalhe::FormClose(QObject* Sender, ui::CloseAction& Action) {
    // Closing passes through gates in order: the base's question on unsaved changes, the cost
    // split, the minimum term. A gate refuses by setting the action to None and returning, and
    // then neither the captions and controls are reset nor the row cancelled.
    if (!MainTable) return;
    db::Query& t = *MainTable;
    // unsaved changes (the base's question)
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == ui::CloseAction::None) return;
    // checks of an editable payable
    if (AtivaOuDesativa) {
        if (!Verifica_Rateio()) {
            Action = ui::CloseAction::None;
            return;
        }
        // After installments were generated the list is set to search for numero with its filters
        // reset, and the search is run. Step 8 made t the list's own query, so from here on t may
        // hold other rows or none.
        if (gerou_parcela == 1 && Lista) {
            Lista->Q_TituloPagar->close();
            Lista->Q_TituloPagar->paramByName("chave").setAsFloat(0);
            Lista->Combo_Empresa->setKeyValue(Value(0));
            Lista->CheckBox1->setChecked(true);
            Lista->CheckBox2->setChecked(false);
            Lista->CheckBox3->setChecked(false);
            Lista->ComboBox1->setItemIndex(0);
            Lista->ComboBox2->setItemIndex(0);
            Lista->Word_Search->setText(qs(numero));
            Lista->B_Pesquisa->click();
        }
        // Tested again because the search above closes and may refill this same query.
        if (t.active() && !t.isEmpty()) {
            db::Session& s = ConexaoDe(t);
            // A minimum of 0 means no rule. Both values stay 0 when the company has no parameter
            // row.
            double minimo = 0, dias = 0;
            {
                auto st = s.prepare(
                    "SELECT /*PRG #4044*/ NVL(P.DIAS_MINIMO_VENCIMENTO, 0), "
                    "(TRUNC(:DATA_VENCIMENTO) - TRUNC(:DATA_EMISSAO)) DIAS FROM "
                    "ZEMPO_FIN.PARAMETROS "
                    "P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA_LOCAL");
                st->bind("DATA_VENCIMENTO", t.fieldByName("DATA_VENCIMENTO").value());
                st->bind("DATA_EMISSAO", t.fieldByName("DATA_EMISSAO").value());
                st->bind("CODIGO_EMPRESA_LOCAL", t.fieldByName("CODIGO_EMPRESA_LOCAL").value());
                st->execute();
                if (st->hasRow()) {
                    minimo = st->value(0).asFloat();
                    dias = st->value(1).asFloat();
                }
            }
            // With changes pending, the cost commitments of the payable can replace the company's
            // minimum. The smallest one counts: 10 and 7 against a company value of 15 give 7. The
            // result -1 means that no commitment has a setting, while 0 is a setting and switches
            // the check off.
            if (t.cachedUpdates() && (t.updatesPending() || RegistroAlterado(&t))) {
                const double porEmpenho =
                    s.selectValue(
                         "SELECT /*PRG #4044*/ NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1) FROM "
                         "ZEMPO_FIN.CUSTO_TITULO_PAGAR C JOIN ZEMPO_FIN.PARAMETROS P ON "
                         "P.CODIGO_EMPRESA = :CODIGO_EMPRESA JOIN ZEMPO_FIN.PARAMETROS_EMPENHO PE "
                         "ON PE.ID_PARAMETRO = P.ID_PARAMETRO AND PE.CODIGO_EMPENHO = "
                         "C.CODIGO_EMPENHO WHERE C.SEQUENCIAL_TITULO_PAGAR = :CHAVE",
                         {{"CODIGO_EMPRESA", t.fieldByName("CODIGO_EMPRESA").value()},
                          {"CHAVE", t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}})
                        .asFloat();
                if (porEmpenho >= 0) minimo = porEmpenho;
            }
            // Issued on the 1st and due on the 4th is a term of 3 days: a minimum of 5 refuses it,
            // a minimum of 3 accepts it.
            if (minimo > 0 && dias < minimo) {
                Q_Conversao->close();
                Q_Conversao->paramByName("CHAVE").setValue(
                    t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
                Q_Conversao->open();
                // The message and the refusal apply to a payable that no conversion produced and
                // whose row isn't marked as modified. The window then stays open with the focus on
                // DBDateEdit2.
                if (Q_Conversao->isEmpty() && !t.modified()) {
                    ui::messages().information("O prazo de vencimento deve ser maior que " +
                                               qs(Value(minimo).asString()) + " dias!");
                    PageControl1->setActivePage(TabSheet1);
                    DBDateEdit2->setFocusIfCan();
                    Action = ui::CloseAction::None;
                    return;
                }
            }
        }
    }
    // the captions the show extends
    lbMoedaNacional->setCaption("Moeda Nacional");
    for (ui::Label* l : {LbNacional, LbEstrangeira1, LbEstrangeira2}) l->setCaption("Liquidado");
    // the edit controls the show may have locked
    for (QWidget* w : std::initializer_list<QWidget*>{
             DBEdit1,     DBEdit2,           DBEdit13,      DBEdit15,
             DBEdit18,    DBEdit20,          DBEdit4,       DBEdit7,
             dbMultaPerc, dbMoraPerc,        DBEdit12,      DBEdit8,
             DBEdit9,     DBEdit14,          DBEdit11,      DBEdit16,
             DBEdit10,    dbEdtTaxaBoleto,   dbdtDocumento, B_Local,
             b_Empresa,   B_Especie,         b_Fornecedor,  B_Contrato,
             b_Matricula, b_indice,          b_Banco,       DBDateEdit2,
             DBDateEdit3, DBDateEdit4,       edmObservacao, edmObservacaoPagEletronico,
             DBComboBox1, AdrockDBCalcEdit4, RG_Origem})
        w->setEnabled(true);
    // a row left unsaved
    if (t.isEditing()) t.cancel();
}

// ---------------------------------------------------------------- tab change

void TF_Titulo_Pagar_Detalhe::PageControl1Change(QObject*) {
    // The tab can change before a payable is there, for instance when the show sequence selects
    // the first page. Nothing is done then.
    if (!MainTable || !MainTable->active()) return;
    db::Query& t = linha();
    ui::TabSheet* aba = PageControl1->activePage();
    // The instructions are read again on each visit to their tab, so the grid follows the current
    // payable.
    if (aba == TabSheet4) {
        Q_Titulo_Modalidade->close();
        Q_Titulo_Modalidade->paramByName("SEQUENCIAL_TITULO_PAGAR")
            .setValue(t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
        Q_Titulo_Modalidade->open();
    }
    // The cost rows are generated on entering the cost tab as well as before a new payable, so the
    // user finds them there.
    if (aba == TabSheet2) GeraCustoTituloPagar();
    desabilita_origem_avulso();
    if (aba == TabSheet3) {
        MostraPaineisMoeda(t.fieldByName("CODIGO_INDICE").asString() !=
                           ValorConfig("MOEDA_NACIONAL").asString());
        // A payable with nothing open shows no quotation of today. The quotation is the
        // list's reading, no column the payable stores: a stored row takes it as its value as
        // read, so that looking at the tab leaves nothing to save. A row only shown (browse) is
        // never written.
        if (t.fieldByName("VALOR_ABERTO").asFloat() == 0) {
            if (t.state() == db::DataSetState::Insert)
                t.fieldByName("COTACAO_HOJE").setAsFloat(0);
            else if (t.state() == db::DataSetState::Edit)
                t.refreshFields({{"COTACAO_HOJE", Value(0.0)}});
        }
    }
    if (aba == tabAnexos) {
        B_AdicionaAnexos->setEnabled(true);
        botoesAnexos();
    }
    if (aba == tbFavorecido) {
        // A type other than "J" is captioned CPF. The mask follows from the same type through
        // Q_Aux, and an empty result clears it.
        const std::string tipo = t.fieldByName("TIPO_PESSOA_FAVORECIDO_CCE").asString();
        lblCNPJ->setCaption(tipo == "J" ? "CNPJ" : "CPF");
        Q_Aux->close();
        Q_Aux->paramByName("TIPO_ENTIDADE").setAsString(tipo);
        Q_Aux->open();
        t.fieldByName("CGC_FAVORECIDO")
            .setEditMask(Q_Aux->isEmpty() ? std::string()
                                          : Q_Aux->fieldByName("MASCARA").asString());
    }
}

// ---------------------------------------------------------------- computations

void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido() {
    // Brings two figures up to date: the updated value, computed by the database from the stored
    // row, and the net value, computed here from the row with its unsaved edits. The two can
    // differ until the payable is saved.
    db::Query& t = linha();
    Q_ValorAtualizado->close();
    Q_ValorAtualizado->paramByName("sequencial_titulo_pagar")
        .setValue(t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    Q_ValorAtualizado->open();
    // A row that is only viewed isn't written; the query has been refreshed all the same.
    if (!t.isEditing()) return;
    t.fieldByName("valor_atualizado")
        .setValue(Q_ValorAtualizado->fieldByName("valor_atualizado").value());
    t.fieldByName("valor_liquido").setAsFloat(ValorLiquidoAtual());
    // The net value is shown through its calculated twin, which no field change announces.
    DBText7->setDataField(DBText7->dataField());
}

// Gathers the inputs from the current row, unsaved edits included, and leaves the arithmetic to
// the free function of the same name, which needs no form or database.
double TF_Titulo_Pagar_Detalhe::ValorLiquidoAtual() {
    const db::Query& t = linha();
    DadosValorLiquido d;
    d.baixado = !t.fieldByName("data_baixa").isNull();
    d.valor = t.fieldByName("valor").asFloat();
    d.abatimento = t.fieldByName("Abatimento").asFloat();
    d.multa = t.fieldByName("Multa").asFloat();
    d.moraDiaria = t.fieldByName("Mora_Diaria").asFloat();
    d.valorJuros = t.fieldByName("Valor_Juros").asFloat();
    d.desconto = t.fieldByName("Desconto").asFloat();
    d.descontoDiario = t.fieldByName("Desconto_Diario").asFloat();
    d.taxaBoleto = t.fieldByName("TAXA_BOLETO").asFloat();
    // The type text "%" makes the discount a percentage; anything else makes it an amount.
    d.descontoPercentual = t.fieldByName("desc_tipo_desconto").asString() == "%";
    d.vencimentoOriginal = diaDe(t.fieldByName("Data_Vencimento_Original"));
    d.dataDesconto = diaDe(t.fieldByName("Data_Desconto"));
    // The namespace prefix is required: inside the class the plain name finds this member, which
    // hides the free function. The day is the server's.
    return zempo::ValorLiquidoAtual(d, std::floor(DataServidor()));
}

// Sums the gross payments, leaving out ordinary payments tied to an instruction. It leaves Q_Baixa
// open on the filtered rows, so the full history needs reabreBaixa afterwards.
double TF_Titulo_Pagar_Detalhe::ValorBaixadoSemModalidade() {
    Q_Baixa->close();
    Q_Baixa->sql().setText(sql_baixa);
    // Must follow the setText above, which brings the marker back. The condition lands in the
    // ordinary payments alone; the other sources of the union count in full, payments awaiting
    // approval among them.
    SubstituiTextoSQL(*Q_Baixa, "/*FILTRO*/",
                      "AND pagamento_titulo.id_titulo_pagar_modalidade is null");
    Q_Baixa->paramByName("sequencial")
        .setValue(linha().fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    Q_Baixa->paramByName("HOJE").setAsDate(std::floor(DataServidor()));
    Q_Baixa->open();
    if (Q_Baixa->isEmpty()) return 0;
    const db::Field& bruto = Q_Baixa->fieldByName("VALOR_BRUTO");
    const db::Field& estorno = Q_Baixa->fieldByName("ESTORNO");
    double soma = 0;
    for (int r = 0; r < Q_Baixa->rowCount(); ++r) {
        const double v = Q_Baixa->valueAt(r, bruto).asFloat();
        // A reversed payment appears twice, once as payment and once as reversal entry, and the
        // sign makes the pair cancel: 100 paid, then 40 paid and reversed, gives 100 + 40 - 40 =
        // 100.
        soma += Q_Baixa->valueAt(r, estorno).asInteger() != 0 ? -v : v;
    }
    return soma;
}

// Reloads the payable from the database after an occurrence, without marking it as changed, then
// reopens the costs and locks the identifying controls.
void TF_Titulo_Pagar_Detalhe::RecarregaTituloAposOcorrencia() {
    db::Query& t = linha();
    // The locking sits in a destructor so that it happens on each way out: the normal end, the
    // early return and an exception. Being declared before the statement and the values, it runs
    // after the refresh and so sees the new ORIGEM.
    struct Trava {
        TF_Titulo_Pagar_Detalhe* d;
        ~Trava() {
            db::Query& t = d->linha();
            // An exception leaving a destructor would end the program, so a failure to reopen the
            // costs is held here.
            try {
                d->Q_Custo_Titulo_Pagar->close();
                d->Q_Custo_Titulo_Pagar->paramByName("SEQUENCIAL_TITULO_PAGAR")
                    .setValue(t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
                d->Q_Custo_Titulo_Pagar->open();
            } catch (...) {
                // The locks below still apply; the reload's own failure is what is shown.
            }
            for (QWidget* w : std::initializer_list<QWidget*>{
                     d->RG_Origem, d->DBEdit20, d->b_Empresa, d->DBEdit15, d->B_Especie, d->DBEdit1,
                     d->DBDateEdit2, d->DBDateEdit3, d->DBEdit4, d->b_indice, d->DBEdit7,
                     d->DBEdit2, d->b_Fornecedor})
                w->setEnabled(false);
            const std::string origem = t.fieldByName("ORIGEM").asString();
            // Origins "M", "T" and "A" are entry notes, contracts and advances; for the others the
            // label and TabSheet6 are hidden.
            const bool nota = origem == "M" || origem == "T" || origem == "A";
            d->Label32->setVisible(nota);
            d->TabSheet6->setTabVisible(nota);
        }
    } trava{this};
    // The stored row, taken as the row's values as read: nothing is written, nothing is left
    // marked as changed.
    auto st = ConexaoDe(t).prepare(kSqlRecarga);
    st->bind("sequencial_titulo_pagar", t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    st->execute();
    // There is nothing to take over when the payable no longer exists, and a row still being
    // inserted keeps what the user typed. The locks apply in both cases.
    if (!st->hasRow() || t.state() == db::DataSetState::Insert) return;
    std::vector<std::pair<std::string, Value>> valores;
    for (int i = 0; i < st->columnCount(); ++i) {
        const std::string nome = st->column(i).name;
        // Columns that the list's query doesn't have are skipped. The reload gives the net and the
        // updated value the same database figure, so the net value here isn't the one from
        // ValorLiquidoAtual.
        if (t.findField(nome)) valores.emplace_back(nome, st->value(i));
    }
    t.refreshFields(valores);
}

std::string TF_Titulo_Pagar_Detalhe::CifraMoeda(const Value& Codigo) {
    return ConexaoDe(linha())
        .selectValue("SELECT CIFRA FROM ZEMPO_FIN.INDICE WHERE CODIGO_INDICE = :CODIGO_MOEDA",
                     {{"CODIGO_MOEDA", Codigo}})
        .asString();
}

// The quotation for the server's current day, unlike Q_Cotacao, which asks for the issue date.
// Each call is a query of its own.
double TF_Titulo_Pagar_Detalhe::CotacaoIndiceHoje(const Value& Codigo) {
    return ConexaoDe(linha())
        .selectValue("SELECT ZEMPO_FIN.VALOR_INDICE(:INDICE, :DATA) FROM DUAL",
                     {{"INDICE", Codigo}, {"DATA", Value::date(std::floor(DataServidor()))}})
        .asFloat();
}

// Shows the exchange closing panel for a payable not in national currency, and otherwise hides it
// and clears its two fields on an editable row.
void TF_Titulo_Pagar_Detalhe::AjustaFechamentoCambio() {
    // Asks whether the panel would show once the form does. During the show sequence the form may
    // not be on screen yet, and plain visibility would then be false. This value remains when the
    // configuration has no row.
    bool visivel = pnlFechamentoCambio->isVisibleTo(this);
    try {
        auto st = ConexaoDe(linha()).prepare(
            "SELECT /*PRG #4044*/ moeda_nacional FROM zempo.config_zempo");
        st->execute();
        if (st->hasRow())
            visivel = MainTable &&
                      MainTable->fieldByName("CODIGO_INDICE").asString() != st->value(0).asString();
    } catch (...) {
        visivel = false;
    }
    pnlFechamentoCambio->setVisible(visivel);
    if (visivel || !MainTable || !MainTable->active()) return;
    db::Query& t = *MainTable;
    // Only a row that may be edited is cleared; a view keeps what it shows.
    if (!t.isEditing() && AtivaOuDesativa && !t.isEmpty()) t.edit();
    if (!t.isEditing()) return;
    // The fields are written only when they differ from the cleared state, null for the date and 0
    // for the value, so a row already clear gets no needless change. A null value counts as not
    // clear and becomes 0.
    if (!t.fieldByName("DATA_FECHAMENTO_CAMBIO").isNull())
        t.fieldByName("DATA_FECHAMENTO_CAMBIO").setValue(Value());
    if (t.fieldByName("VALOR_FECHAMENTO_CAMBIO").asFloat() != 0 ||
        t.fieldByName("VALOR_FECHAMENTO_CAMBIO").isNull())
        t.fieldByName("VALOR_FECHAMENTO_CAMBIO").setAsFloat(0);
}

// The issue date is open to editing when the list allows it for this payable. Without a list or a
// payable it stays locked, with the grey of a disabled field.
void TF_Titulo_Pagar_Detalhe::AjustaDataEmissao() {
    const bool habilita = Lista && MainTable && Lista->habilitarDataEmissao(*MainTable);
    DBDateEdit1->setEnabled(habilita);
    DBDateEdit1->setColor(habilita ? ui::colors::window() : ui::colors::buttonFace());
}

// Arranges the value panels of the history tab for one or two currencies. Both the show sequence
// and the tab change call it, so it sets the visibility anew each time.
void TF_Titulo_Pagar_Detalhe::MostraPaineisMoeda(bool Estrangeira) {
    pLegenda->show();
    pMoedaNacional->show();
    pCotacao->setVisible(Estrangeira);
    pMoedaEstrangeira->setVisible(Estrangeira);
    if (Estrangeira) {
        // The panel raised last lies on top, so the national panel ends up above the two foreign
        // ones where they overlap.
        pCotacao->raise();
        pMoedaEstrangeira->raise();
        pMoedaNacional->raise();
        pLegenda->move(0, pLegenda->y());
        pCotacao->move(602, pCotacao->y());
        pMoedaEstrangeira->move(680, pMoedaEstrangeira->y());
        pMoedaNacional->move(185, pMoedaNacional->y());
        // From 185 with a width of 409 the panel ends at 594, just short of the quotation at 602
        // and the foreign panel at 680.
        pMoedaNacional->resize(409, pMoedaNacional->height());
        if (MainTable && MainTable->active())
            lbMoedaEstrangeira->setCaption(
                qs(CifraMoeda(MainTable->fieldByName("CODIGO_INDICE").value())));
    } else {
        // With the foreign panels hidden the national one takes their room: from 185 it would
        // reach 793, across the places at 602 and 680. That is why the other branch has to narrow
        // it again.
        pMoedaNacional->resize(608, pMoedaNacional->height());
    }
}

}  // namespace zempo
