// The price lines of the focused slaughter lot in the group "Preços do Lote": one grid per
// weight tab ("Carcaças Abatidas" shows the carcass-weight lines, "Peso Vivo" the live-weight
// ones), read-only until a user passes the price-change login, then edited by the rules of the
// company and the line. Each posted line is written at once; the lot's totals with bonuses are
// shown under the grid. The order's own live-weight negotiation figures live here too.
#include <QString>
#include <string>
#include <vector>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/updatesql.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/format.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/pages.h"
#include "platform/ui/widgets.h"
#include "purchasing/LoginOrdemCompra.h"
#include "purchasing/LoteAbatePreco.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "purchasing/OrdemCompraDetalheJustificativa.h"
#include "purchasing/rules/OrdemCompraRegistro.h"

namespace zempo {

namespace {

using db::Value;
namespace lp = lote_preco;

using detalhe_oc::defineParametro;
using detalhe_oc::kFormatoValor;
using detalhe_oc::numero;

// The lot's lines of the active tab's weight type that the order allows (its own type; an order
// priced by live weight also allows carcass lines), with the texts of their class, species,
// typification, quality and age band, the calculated unit price, the line total (÷ 15 for the
// arroba) and, over all the lines, the heads, the total, the species' and the line's shares and
// the lot's deductions: expenses and Funrural of its live settlements, the advances settled,
// and the income tax and CSLL credited on the settlements' entry invoices.
constexpr const char* kSqlLoteAbatePreco = R"(SELECT /*PRG# 3366*/ Y.*,
       Y.TOTAL_GERAL - Y.DESPESAS - Y.VALOR_ADIANTAMENTO - Y.VALOR_FUNRURAL - Y.VALOR_IRRF
         - Y.VALOR_CSLL VALOR_TOTAL_GERAL
  FROM (SELECT X.*,
               SUM(X.QUANTIDADE) OVER () QUANTIDADE_TOTAL,
               ROUND(SUM(X.LINHA) OVER (), 2) TOTAL_GERAL,
               CASE WHEN SUM(X.LINHA) OVER () = 0 THEN 0
                    ELSE ROUND(SUM(X.LINHA) OVER (PARTITION BY X.ID_ESPECIE_GADO) * 100
                               / SUM(X.LINHA) OVER (), 2) END PERCENTUAL_ESPECIE,
               CASE WHEN SUM(X.LINHA) OVER () = 0 THEN 0
                    ELSE ROUND(X.LINHA * 100 / SUM(X.LINHA) OVER (), 2) END PERCENTUAL_TOTAL,
               CASE WHEN X.FUNRURAL <> 0 THEN X.FUNRURAL
                    ELSE NVL(SUM(X.VALOR_DESCONTO_FUNRURAL) OVER (), 0) END VALOR_FUNRURAL
          FROM (SELECT L.ID_LOTE_ABATE_PRECO,
                       L.ID_LOTE_ABATE,
                       L.TIPO_PESO,
                       CASE WHEN L.TIPO_PESO = 'V' THEN 'Vivo' ELSE 'Morto' END DESC_TIPO_PESO,
                       L.ID_CLASSIFICACAO_PESAGEM,
                       C.DESCRICAO CLASSIFICACAO,
                       C.ID_ESPECIE_GADO,
                       E.DESCRICAO "ESPECIE PESAGEM",
                       L.ID_TIPIFICACAO_GADO,
                       SUBSTR(T.DESCRICAO, 1, 3) TIPIFICACAO,
                       T.DESCRICAO TIPIFICACAO_NORMAL,
                       L.ID_QUALIDADE_CARCACA,
                       Q.DESCRICAO,
                       L.ID_IDADE,
                       I.DESCRICAO DESC_IDADE,
                       CASE WHEN C.TIPO_DESCONTO = 'P' THEN '%'
                            ELSE SUBSTR(ZEMPO_FIN.PKG_INDICE.CIFRA_MOEDA(O.CODIGO_INDICE), 1, 5)
                       END UNIDADE_DESCONTO,
                       CASE WHEN C.TIPO_DESCONTO = 'P' THEN C.PERCENTUAL_DESCONTO
                            ELSE ZEMPO_PEC.PKG_CLASSIFICACAO_PESAGEM.VALOR_DESCONTO_POR_INDICE(
                                   C.ID_CLASSIFICACAO_PESAGEM, O.CODIGO_INDICE)
                       END DESCONTO_CLASSIFICACAO,
                       CASE WHEN L.TIPO_BONUS = 'P' THEN '%'
                            ELSE SUBSTR(ZEMPO_FIN.PKG_INDICE.CIFRA_MOEDA(O.CODIGO_INDICE), 1, 5)
                       END UNIDADE_BONUS,
                       CASE WHEN L.TIPO_PESO = 'V' THEN 0 ELSE NVL(T.DESCONTO, 0) END DESCONTO,
                       NVL(L.DESCONTO, 0) "DESCONTO EFETUADO",
                       L.QUANTIDADE,
                       NVL(L.QUANTIDADE_ACERTO, L.QUANTIDADE) QUANTIDADE_ACERTO,
                       L.PESO,
                       L.PESO_LIQUIDO,
                       L.DESCONTO_PESO,
                       L.PERCENTUAL_APROVEITAMENTO,
                       L.VALOR_UNITARIO_ORIGINAL,
                       L.VALOR_UNITARIO,
                       L.TIPO_BONUS,
                       L.VALOR_BONUS,
                       L.VALOR_DESCONTO_FUNRURAL,
                       L.ID_ESPECIE_GADO_NOTA,
                       EN.DESCRICAO ESPECIE_NOTA,
                       L.ESPECIE_PAUTA,
                       EP.DESCRICAO DESC_ESPECIE_PAUTA,
                       L.RASTREADO,
                       L.ID_LOTE_ABATE_PRECO_CONDENACAO,
                       L.JUSTIFICATIVA_ALTERACAO_VALOR,
                       L.SITUACAO_APROVACAO,
                       NVL(L.VALOR_UNITARIO_ORIGINAL, 0)
                         - NVL(ROUND(L.VALOR_UNITARIO_ORIGINAL * L.DESCONTO / 100, 2), 0)
                         + NVL(ROUND(CASE WHEN L.TIPO_BONUS = 'V' THEN L.VALOR_BONUS
                                          ELSE L.VALOR_UNITARIO_ORIGINAL * L.VALOR_BONUS / 100
                                     END, 2), 0) UNITARIO_CALCULADO,
                       CASE WHEN NVL(ZEMPO_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(:CODIGO_EMPRESA), 'A') = 'A'
                            THEN NVL(L.PESO_LIQUIDO, 0) * NVL(L.VALOR_UNITARIO, 0) / 15
                            ELSE NVL(L.PESO_LIQUIDO, 0) * NVL(L.VALOR_UNITARIO, 0) END LINHA,
                       ROUND(CASE WHEN NVL(ZEMPO_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(:CODIGO_EMPRESA), 'A') = 'A'
                                  THEN NVL(L.PESO_LIQUIDO, 0) * NVL(L.VALOR_UNITARIO, 0) / 15
                                  ELSE NVL(L.PESO_LIQUIDO, 0) * NVL(L.VALOR_UNITARIO, 0) END, 4) TOTAL,
                       (SELECT NVL(SUM(AC.VALOR_DESPESAS), 0)
                          FROM ZEMPO_PEC.ACERTO AC
                          JOIN ZEMPO_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = AC.ID_ACERTO
                         WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE
                           AND NVL(AC.CANCELADO, 0) = 0) DESPESAS,
                       NVL(:ADIANTAMENTO, 0) VALOR_ADIANTAMENTO,
                       (SELECT NVL(SUM(AC.VALOR_FUNRURAL), 0)
                          FROM ZEMPO_PEC.ACERTO AC
                          JOIN ZEMPO_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = AC.ID_ACERTO
                          JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O2 ON O2.ID_ORDEM_COMPRA_GADO = AC.ID_ORDEM_COMPRA_GADO
                         WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE
                           AND NVL(AC.CANCELADO, 0) = 0
                           AND NVL(O2.FUNRURAL_LIVRE, 0) = 0) FUNRURAL,
                       (SELECT NVL(SUM(TE.IMPOSTO_CREDITADO), 0)
                          FROM ZEMPO_PEC.ACERTO AC
                          JOIN ZEMPO_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = AC.ID_ACERTO
                          JOIN ZEMPO_PEC.ACERTO_NOTA_FISCAL NF ON NF.ID_ACERTO = AC.ID_ACERTO
                          JOIN ZEMPO_MAT.TRIBUTACAO_ENTRADA TE
                            ON TE.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA_ENTRADA
                         WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE
                           AND NVL(AC.CANCELADO, 0) = 0
                           AND NVL(NF.TIPO_NOTA, ' ') <> 'C'
                           AND TE.CODIGO_TIPO_TRIBUTACAO = 1
                           AND TE.CODIGO_TIPO_IMPOSTO = 5) VALOR_IRRF,
                       (SELECT NVL(SUM(TE.IMPOSTO_CREDITADO), 0)
                          FROM ZEMPO_PEC.ACERTO AC
                          JOIN ZEMPO_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = AC.ID_ACERTO
                          JOIN ZEMPO_PEC.ACERTO_NOTA_FISCAL NF ON NF.ID_ACERTO = AC.ID_ACERTO
                          JOIN ZEMPO_MAT.TRIBUTACAO_ENTRADA TE
                            ON TE.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA_ENTRADA
                         WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE
                           AND NVL(AC.CANCELADO, 0) = 0
                           AND NVL(NF.TIPO_NOTA, ' ') <> 'C'
                           AND TE.CODIGO_TIPO_TRIBUTACAO = 1
                           AND TE.CODIGO_TIPO_IMPOSTO = 11) VALOR_CSLL
                  FROM ZEMPO_PEC.LOTE_ABATE_PRECO L
                  JOIN ZEMPO_PEC.LOTE_ABATE A ON A.ID_LOTE_ABATE = L.ID_LOTE_ABATE
                  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO
                  LEFT JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM C
                    ON C.ID_CLASSIFICACAO_PESAGEM = L.ID_CLASSIFICACAO_PESAGEM
                  LEFT JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO
                  LEFT JOIN ZEMPO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = L.ID_TIPIFICACAO_GADO
                  LEFT JOIN ZEMPO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = L.ID_QUALIDADE_CARCACA
                  LEFT JOIN ZEMPO_PEC.IDADE I ON I.ID_IDADE = L.ID_IDADE
                  LEFT JOIN ZEMPO_PEC.ESPECIE_GADO EN ON EN.ID_ESPECIE_GADO = L.ID_ESPECIE_GADO_NOTA
                  LEFT JOIN ZEMPO_PEC.ESPECIE_GADO EP ON EP.ID_ESPECIE_GADO = L.ESPECIE_PAUTA
                 WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE
                   AND O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA
                   AND L.QUANTIDADE > 0
                   AND L.TIPO_PESO = :TIPO_PESO
                   AND (L.TIPO_PESO = CASE WHEN O.PESO_MORTO = 0 THEN 'V' ELSE 'M' END
                        OR (O.PESO_MORTO = 0 AND L.TIPO_PESO = 'M'))) X) Y
 ORDER BY Y.TIPO_PESO, Y."ESPECIE PESAGEM", Y.ID_LOTE_ABATE_PRECO)";

// Reads a column as a double for the arithmetic and flag tests below. Order flags such as "Peso
// Morto" also pass through here, which is why they are compared with 0 and 1 as numbers.
double campo(db::Query& q, const char* nome) {
    return numero(q.findField(nome));
}

// The grid's columns, band by band: field, caption, width.
struct Coluna {
    // Must match a column of kSqlLoteAbatePreco to the letter, blanks included: "ESPECIE PESAGEM"
    // and "DESCONTO EFETUADO" are quoted aliases there.
    const char* campo;
    // An empty caption marks a unit column, which criaLayoutLoteAbatePreco leaves without a title.
    const char* legenda;
    int largura;
    // Index of the header band: 0 holds the weighing side of the line, 1 the settlement side with
    // species, heads, prices and shares.
    int banda;
};
// The order here is the order on screen. The layout and the after-open handler fetch columns by
// field name and use the result directly, so a field named there or in kSoCarcacas has to keep its
// entry in this table.
const Coluna kColunasPreco[] = {
    {"ESPECIE PESAGEM", "Espécie", 70, 0},
    {"CLASSIFICACAO", "Clas.", 70, 0},
    {"DESCONTO_CLASSIFICACAO", "Desc", 44, 0},
    {"UNIDADE_DESCONTO", "", 22, 0},
    {"TIPIFICACAO", "Tipif.", 48, 0},
    {"DESCONTO", "Desc(%)", 48, 0},
    {"DESCRICAO", "Qualid", 60, 0},
    {"DESC_IDADE", "Idade", 50, 0},
    {"QUANTIDADE", "Qtde", 44, 0},
    {"PESO", "Peso Bruto", 70, 0},
    {"RASTREADO", "Ras.", 32, 0},
    {"DESCONTO EFETUADO", "Desc(%)", 48, 0},
    {"VALOR_BONUS", "Bônus", 44, 0},
    {"UNIDADE_BONUS", "", 22, 0},
    {"PESO_LIQUIDO", "Peso Líq.(Kg)", 80, 0},
    {"DESCONTO_PESO", "Desc(Kg)", 60, 0},
    {"ESPECIE_PAUTA", "Espécie Pauta", 80, 1},
    {"ID_ESPECIE_GADO_NOTA", "Espécie Nota", 80, 1},
    {"QUANTIDADE_ACERTO", "Qtde", 44, 1},
    {"VALOR_UNITARIO_ORIGINAL", "Unit. Negociado", 80, 1},
    {"UNITARIO_CALCULADO", "Unit. Calculado", 80, 1},
    {"VALOR_UNITARIO", "Unit. Ajustado", 80, 1},
    {"TOTAL", "Total", 90, 1},
    {"VALOR_DESCONTO_FUNRURAL", "Vlr.Funrural", 70, 1},
    {"PERCENTUAL_ESPECIE", "% Esp.", 48, 1},
    {"PERCENTUAL_TOTAL", "% Total", 48, 1},
};

// Columns shown on "Carcaças Abatidas" only, and on "Peso Vivo" only.
const char* const kSoCarcacas[] = {"CLASSIFICACAO",    "DESCONTO_CLASSIFICACAO",
                                   "UNIDADE_DESCONTO", "DESCRICAO",
                                   "DESC_IDADE",       "RASTREADO",
                                   "VALOR_BONUS",      "UNIDADE_BONUS"};

// The selected row's colour: the grid library's value 6956042 in blue-green-red order.
const QColor kSelecionada(0x0A, 0x24, 0x6A);

}  // namespace

// Hands out the very text that the grid's query runs, a constant that lives as long as the
// program. Two of its figures, worked: a negotiated price of 300.00 with a 2% discount and a bonus
// of type 'V' worth 5.00 gives UNITARIO_CALCULADO 300 - 6 + 5 = 299.00, while a bonus of 5 of
// another type counts as a percentage and gives 300 - 6 + 15 = 309.00. Lines of 6000 and 2000 give
// PERCENTUAL_TOTAL 75 and 25, and a lot whose lines add up to 0 gives 0 instead of dividing by it.
const char* lote_preco::SqlLoteAbatePreco() {
    return kSqlLoteAbatePreco;
}

// ---------------------------------------------------------------- creation

void TF_OrdemCompraDetalhe::criaLoteAbatePreco() {
    // The texts, the update object and the handlers are set here without opening the query;
    // reabreLoteAbatePreco opens it once a lot and an order can be bound.
    db::Query& q = *Q_LoteAbatePreco;
    q.sql().setText(kSqlLoteAbatePreco);
    m_updLoteAbatePreco = std::make_unique<db::UpdateSql>("UpdLoteAbatePreco");
    UpdLoteAbatePreco = m_updLoteAbatePreco.get();
    // The parameters take their values from the query's columns of the same name. The table's
    // DESCONTO is therefore fed from "DESCONTO EFETUADO", because the query's own DESCONTO is the
    // typification's discount. The calculated columns (TOTAL, UNITARIO_CALCULADO, the shares) are
    // absent: they are worked out again at the next opening. The row is found by the old key.
    UpdLoteAbatePreco->modifySql().setText(R"(UPDATE ZEMPO_PEC.LOTE_ABATE_PRECO
   SET QUANTIDADE = :QUANTIDADE,
       DESCONTO = :"DESCONTO EFETUADO",
       PESO_LIQUIDO = :PESO_LIQUIDO,
       ID_ESPECIE_GADO_NOTA = :ID_ESPECIE_GADO_NOTA,
       ESPECIE_PAUTA = :ESPECIE_PAUTA,
       VALOR_UNITARIO = :VALOR_UNITARIO,
       QUANTIDADE_ACERTO = :QUANTIDADE_ACERTO,
       PESO = :PESO,
       VALOR_DESCONTO_FUNRURAL = NVL(:VALOR_DESCONTO_FUNRURAL, 0),
       PERCENTUAL_APROVEITAMENTO = :PERCENTUAL_APROVEITAMENTO,
       ID_CLASSIFICACAO_PESAGEM = :ID_CLASSIFICACAO_PESAGEM,
       ID_TIPIFICACAO_GADO = :ID_TIPIFICACAO_GADO,
       ID_QUALIDADE_CARCACA = :ID_QUALIDADE_CARCACA,
       VALOR_UNITARIO_ORIGINAL = :VALOR_UNITARIO_ORIGINAL,
       JUSTIFICATIVA_ALTERACAO_VALOR = :JUSTIFICATIVA_ALTERACAO_VALOR
 WHERE ID_LOTE_ABATE_PRECO = :OLD_ID_LOTE_ABATE_PRECO)");
    q.setUpdateObject(UpdLoteAbatePreco);
    q.beforeOpen = [this](db::Query& d) { Q_LoteAbatePrecoBeforeOpen(d); };
    q.afterOpen = [this](db::Query& d) { Q_LoteAbatePrecoAfterOpen(d); };
    // Insertion is refused by its handler, so the update object needs no more than the modify
    // statement.
    q.beforeInsert = [this](db::Query& d) { Q_LoteAbatePrecoBeforeInsert(d); };
    q.beforePost = [this](db::Query& d) { Q_LoteAbatePrecoBeforePost(d); };
    q.afterPost = [this](db::Query& d) { Q_LoteAbatePrecoAfterPost(d); };
    q.afterScroll = [this](db::Query& d) { Q_LoteAbatePrecoAfterScroll(d); };

    // The price per arroba agreed in the order's item for one species. The before-post handler
    // opens it when a line changes species and closes it again after use.
    Q_ValorNegociado = CriaConsulta(m_valorNegociado, "Q_ValorNegociado",
                                    R"(SELECT VALOR_ARROBA
  FROM ZEMPO_PEC.ITEM_ORDEM_COMPRA_GADO
 WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
   AND ID_ESPECIE_GADO = :ID_ESPECIE_GADO)");
    // Touches every item of the order, not just the species of the line being posted. The
    // before-post handler runs it when a price goes above the computed one without a release.
    Q_AtualizaItem = CriaConsulta(m_atualizaItem, "Q_AtualizaItem",
                                  R"(UPDATE ZEMPO_PEC.ITEM_ORDEM_COMPRA_GADO
   SET SITUACAO = 'A'
 WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)");
    // The yield and losses per head over all the lots of the order. With 10000 kg at origin, 9800
    // kg on the scale, a negotiated yield of 52 and 20 carcasses weighing 5100 kg: RENDIMENTO_REAL
    // is 51, QUEBRA_PESO_VIAGEM_CB is (10000 - 9800) / 20 = 10 and QUEBRA_SOBRA_CB is (10000 *
    // 0.52 - 5100) / 20 = 5. An order with no weighing gives no row, which also keeps the division
    // by the heads from meeting 0.
    Q_TotaisNegociacaoPesoVivo =
        CriaConsulta(m_totaisNegociacaoPesoVivo, "Q_TotaisNegociacaoPesoVivo",
                     R"(SELECT T.PESO_ABATE,
       T.QTDE_CABECAS,
       CASE WHEN NVL(:PESO_ORIGEM, 0) = 0 THEN 0
            ELSE T.PESO_ABATE / :PESO_ORIGEM * 100 END RENDIMENTO_REAL,
       O.PESO_LIQUIDO_BALANCAO,
       ROUND((NVL(:PESO_ORIGEM, 0) - NVL(O.PESO_LIQUIDO_BALANCAO, 0)) / T.QTDE_CABECAS, 2)
         QUEBRA_PESO_VIAGEM_CB,
       ROUND((NVL(:PESO_ORIGEM, 0) * ROUND(NVL(:RENDIMENTO_NEGOCIADO, 0) / 100, 2) - T.PESO_ABATE)
             / T.QTDE_CABECAS, 2) QUEBRA_SOBRA_CB
  FROM (SELECT SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) PESO_ABATE,
               COUNT(*) QTDE_CABECAS
          FROM ZEMPO_PEC.CARCACA_PESAGEM C
          JOIN ZEMPO_PEC.LOTE_ABATE A ON A.ID_LOTE_ABATE = C.ID_LOTE_ABATE
         WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO) T
  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 WHERE T.QTDE_CABECAS > 0)");

    // The columns have to stand before the query is first opened, since the after-open handler
    // reaches them by field name.
    criaLayoutLoteAbatePreco();

    PageControlPrecosLote->onChange = [this](QObject* s) { PageControlPrecosLoteChange(s); };
    SpeedButton1->onClick = [this](QObject* s) { SpeedButton1Click(s); };
    // The four edits share one recalculation, run when the user leaves any of them; the handler
    // ignores which one it was.
    for (ui::DBNumberEdit* e :
         {edtPesoOrigem, edtRendimentoNegociado, edtLucroLote, edtReducaoCusto})
        e->onExit = [this](QObject*) { AtualizaNegociacaoPesoVivo(); };
}

// Builds the single grid that serves both weight tabs, its columns, cell handlers and the totals
// panel. It runs once; which tab holds the grid and which columns show is settled at each opening
// by Q_LoteAbatePrecoAfterOpen.
void TF_OrdemCompraDetalhe::criaLayoutLoteAbatePreco() {
    ui::DataGrid& g = *cxGrid1DBBandedTableView1;
    // Columns the grid may already hold are dropped, so that kColunasPreco alone decides what it
    // shows and in which order.
    g.clearColumns();
    for (const Coluna& c : kColunasPreco) {
        ui::GridColumn* col = g.addColumn(c.campo, c.legenda, c.largura);
        // The unit columns beside a discount have no title (not their field's name).
        if (!*c.legenda) col->setCaption(QString());
        col->setBand(c.banda);
        // Read-only until the price-change login.
        col->setEditable(false);
    }
    g.columnByField("RASTREADO")->setType(ui::ColumnType::CheckBox);
    // The texts for a ticked and an unticked box. For the same reason the after-open handler
    // leaves RASTREADO without a decimal format.
    g.columnByField("RASTREADO")->setCheckValues("1", "0");
    // "Espécie Pauta" lists the species of the order's lot price lines, "Espécie Nota" those of
    // its producer invoices.
    m_dsEspecieGadoPautaLote =
        std::make_unique<db::DataSource>(Q_EspecieGadoPauta, "DS_EspecieGadoPauta");
    m_dsEspecieGadoNotaLote = std::make_unique<db::DataSource>(Q_EspecieGado, "DS_EspecieGado");
    // The cell keeps the species' id and shows its description. The grid receives a bare pointer
    // to the data source, so both sources are held in members of the form and outlive this method.
    g.columnByField("ESPECIE_PAUTA")
        ->setLookup(m_dsEspecieGadoPautaLote.get(), "ID_ESPECIE_GADO", "DESCRICAO");
    g.columnByField("ID_ESPECIE_GADO_NOTA")
        ->setLookup(m_dsEspecieGadoNotaLote.get(), "ID_ESPECIE_GADO", "DESCRICAO");
    g.columnByField("PESO")->setSummary(ui::SummaryKind::Sum, kFormatoValor);
    g.columnByField("PESO_LIQUIDO")->setSummary(ui::SummaryKind::Sum, kFormatoValor);
    g.setShowFooter(true);

    // The search buttons of the class, typification and quality cells.
    const struct {
        const char* campo;
        // A pointer to the search method of this form that the cell's button runs.
        void (TF_OrdemCompraDetalhe::*pesquisa)();
    } botoes[] = {{"CLASSIFICACAO", &TF_OrdemCompraDetalhe::PesquisaClassificacao},
                  {"TIPIFICACAO", &TF_OrdemCompraDetalhe::PesquisaTipificacao},
                  {"DESCRICAO", &TF_OrdemCompraDetalhe::PesquisaQualidade}};
    for (const auto& b : botoes) {
        ui::GridColumn* col = g.columnByField(b.campo);
        col->setButton(true);
        // The method pointer is copied into the lambda: botoes and b are gone by the time a button
        // is clicked, so a reference to either would dangle.
        col->onButtonClick = [this, p = b.pesquisa](ui::GridColumn&, int) { (this->*p)(); };
    }

    // Validate handlers: the typed text before it reaches the field.
    auto emEdicao = [this] { return Q_LoteAbatePreco->isEditing(); };
    // These text cells write what was typed straight into the field and then weigh the line again,
    // without touching the total or the Funrural; the before-post handler recomputes the total.
    for (const char* c : {"ESPECIE PESAGEM", "CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO"})
        g.columnByField(c)->onValidate = [this](ui::GridColumn& col, QString& texto, bool&,
                                                QString&) {
            // Outside an edit the typed text is dropped, since there is no line open to receive
            // it.
            if (!Q_LoteAbatePreco->isEditing()) return;
            Q_LoteAbatePreco->fieldByName(col.fieldName().toStdString()).setText(ui::ss(texto));
            AtualizaPesoLiquido();
        };
    // A new number of heads refreshes the lot's limit, resets the settled heads to the same number
    // and only then weighs the line, because the carcass weight is gathered for as many heads as
    // QUANTIDADE_ACERTO says.
    g.columnByField("QUANTIDADE")->onValidate = [this, emEdicao](ui::GridColumn&, QString& texto,
                                                                 bool&, QString&) {
        if (!emEdicao()) return;
        db::Query& q = *Q_LoteAbatePreco;
        q.fieldByName("QUANTIDADE").setText(ui::ss(texto));
        reabreTotalLoteAbatePreco();
        // This is the ceiling that the before-post handler holds the settled heads to. It is read
        // after the total query has been reopened, so that it belongs to the focused lot.
        quantidade_inicial = campo(*Q_TotalLoteAbatePreco, "QUANTIDADE_TOTAL");
        q.fieldByName("QUANTIDADE_ACERTO").setValue(q.fieldByName("QUANTIDADE").value());
        AtualizaPesoLiquido();
    };
    // Weight and discount share a handler that resets the settled heads and reweighs the line just
    // when the value really changes, so that passing through the cell does not undo a
    // QUANTIDADE_ACERTO typed earlier.
    for (const char* c : {"PESO", "DESCONTO EFETUADO"})
        g.columnByField(c)->onValidate = [this, emEdicao](ui::GridColumn& col, QString& texto,
                                                          bool&, QString&) {
            if (!emEdicao()) return;
            db::Query& q = *Q_LoteAbatePreco;
            db::Field& f = q.fieldByName(col.fieldName().toStdString());
            // The field's own text is compared before and after the assignment, rather than the
            // typed text, so both sides have gone through the field's formatting.
            const std::string antes = f.text();
            f.setText(ui::ss(texto));
            if (f.text() != antes) {
                reabreTotalLoteAbatePreco();
                quantidade_inicial = campo(*Q_TotalLoteAbatePreco, "QUANTIDADE_TOTAL");
                q.fieldByName("QUANTIDADE_ACERTO").setValue(q.fieldByName("QUANTIDADE").value());
                AtualizaPesoLiquido();
            }
            // Runs even when the value stayed the same; the total is derived from the fields as
            // they stand, so repeating it does no harm.
            recalculaTotalLinha();
        };
    // The heads decide the net weight and the net weight decides the total, hence this order.
    // AtualizaPesoLiquido may lower the typed number to the weighings it finds, and the total then
    // follows the lowered one.
    g.columnByField("QUANTIDADE_ACERTO")->onValidate =
        [this, emEdicao](ui::GridColumn&, QString& texto, bool&, QString&) {
            if (!emEdicao()) return;
            Q_LoteAbatePreco->fieldByName("QUANTIDADE_ACERTO").setText(ui::ss(texto));
            AtualizaPesoLiquido();
            recalculaTotalLinha();
        };
    // The price has no part in the net weight, so just the total and the Funrural that depends on
    // it are recomputed.
    g.columnByField("VALOR_UNITARIO")->onValidate =
        [this, emEdicao](ui::GridColumn&, QString& texto, bool&, QString&) {
            if (!emEdicao()) return;
            Q_LoteAbatePreco->fieldByName("VALOR_UNITARIO").setText(ui::ss(texto));
            recalculaTotalLinha();
        };

    // Chooses the colours of each cell: red text for a line whose SITUACAO_APROVACAO is "R", black
    // for the others, a null included.
    g.onCellStyle = [](ui::DataGrid& grade, const ui::GridCell& cell, ui::CellStyle& st) {
        db::Query* q = grade.dataSet();
        if (!q || !q->active()) return;
        const db::Field* s = q->findField("SITUACAO_APROVACAO");
        // The current row is read from the live field, which also carries an edit not yet posted;
        // the other rows are read by their position.
        const Value v = s ? (cell.current ? s->value() : s->valueAt(cell.row)) : Value();
        st.textColor = !v.isNull() && v.asString() == "R" ? QColor(Qt::red) : QColor(Qt::black);
        // Comes last so that the selection overrides the approval colour: a line marked "R" shows
        // white on the dark background while the grid has the focus and turns red again when it
        // loses it.
        if (cell.current && grade.hasFocus()) {
            st.background = kSelecionada;
            st.textColor = Qt::white;
        }
    };
    g.onCellClick = [this](ui::DataGrid& grade, ui::GridColumn& c, int row) {
        cxGrid1DBBandedTableView1CellClick(grade, c, row);
    };

    // The lot's totals under the grid.
    pnlTotalLAPreco = new ui::Panel(TabSheet12, "pnlTotalLAPreco");
    // The panel sits at the bottom of the tab sheet and not inside the grid's page, so it stays in
    // place when the grid moves between the two weight tabs.
    pnlTotalLAPreco->setBevelOuter(ui::BevelStyle::None);
    pnlTotalLAPreco->resize(pnlTotalLAPreco->parentWidget()->width(), 26);
    ui::setAlign(pnlTotalLAPreco, ui::Align::Bottom);
    const struct {
        // A reference to the form's member: the loop below creates the control and stores it
        // there, so that the rest of the form can reach it by name.
        ui::DBText*& texto;
        const char* nome;
        const char* legenda;
        const char* campo;
    } totais[] = {
        {DBTextValorBrutoLote, "DBTextValorBrutoLote", "Valor Bruto", "TOTAL_GERAL"},
        {DBTextCabecasLote, "DBTextCabecasLote", "Cabeças", "TOTAL_CABECAS"},
        {DBTextDescontoLote, "DBTextDescontoLote", "Desconto", "VALOR_FUNRURAL"},
        {DBTextBonusFidelidadeLote, "DBTextBonusFidelidadeLote", "Bônus Fidelidade",
         "BONUS_FIDELIDADE"},
        {DBTextBonusUELote, "DBTextBonusUELote", "Bônus U.E.", "BONUS_UE"},
        {DBTextValorLiquidoLote, "DBTextValorLiquidoLote", "Valor Líquido", "VALOR_LIQUIDO"},
    };
    // Left edge of the next caption. Each pair takes the caption's width plus 6, then 92 for a
    // value 84 wide. A caption 60 wide at 6 puts its value at 72 to 156 and the next caption at
    // 164.
    int x = 6;
    for (const auto& t : totais) {
        ui::Label* rotulo = construcao::rotulo(pnlTotalLAPreco, "", t.legenda, x, 5);
        x += rotulo->fontMetrics().horizontalAdvance(t.legenda) + 6;
        t.texto = new ui::DBText(pnlTotalLAPreco, t.nome);
        // The caption stands where an edit's text would (rotulo's offset): the value beside it
        // on the caption's own row reads on one line with it.
        t.texto->setGeometry(x, rotulo->y(), 84, 16);
        t.texto->setDataField(t.campo);
        t.texto->setDataSource(DS_TotalLAPreco);
        x += 92;
    }
}

// ---------------------------------------------------------------- opening the lines

void TF_OrdemCompraDetalhe::Q_LoteAbatePrecoBeforeOpen(db::Query& DataSet) {
    // The weight type is taken from the active tab at every opening, whoever opens the query, so
    // the lines fetched belong to the tab that the after-open handler then gives the grid to.
    defineParametro(DataSet, "TIPO_PESO",
                    Value(PageControlPrecosLote->activePage() == tabCarcacasAbatidas ? "M" : "V"));
    // Fills the order and the company just where the parameter is still null. Values bound by
    // reabreLoteAbatePreco are kept; the fallback serves an opening that did not go through it.
    if (MainTable && MainTable->active()) {
        db::Param* ordem = DataSet.findParam("ID_ORDEM_COMPRA");
        if (ordem && ordem->value().isNull())
            ordem->setValue(MainTable->fieldByName("Número Ordem Compra").value());
        db::Param* empresa = DataSet.findParam("CODIGO_EMPRESA");
        if (empresa && empresa->value().isNull())
            empresa->setValue(MainTable->fieldByName("Empresa").value());
    }
}

// Fits the one grid to what was just fetched: its place, its columns, then the number formats,
// which are set on the fields of the opened query.
void TF_OrdemCompraDetalhe::Q_LoteAbatePrecoAfterOpen(db::Query& DataSet) {
    // The grid sits on the tab whose lines it shows, with that tab's columns.
    const bool carcacas = PageControlPrecosLote->activePage() == tabCarcacasAbatidas;
    ui::DataGrid& g = *cxGrid1DBBandedTableView1;
    // Moved only when the tab has changed. Qt hides a widget that gets a new parent, so it has to
    // be shown again afterwards.
    if (g.parentWidget() != PageControlPrecosLote->activePage()) {
        g.setParent(PageControlPrecosLote->activePage());
        g.setAlign(ui::Align::Client);
        g.show();
    }
    // DESC_IDADE is in this list too, and its own rule two lines below narrows what the loop sets.
    // Reversed, the loop would show the age band to companies that do not settle by age.
    for (const char* c : kSoCarcacas) g.columnByField(c)->setVisible(carcacas);
    g.columnByField("DESCONTO_PESO")->setVisible(!carcacas);
    g.columnByField("DESC_IDADE")->setVisible(carcacas && AgruparPorIdade());
    // The first band is narrower on live weight because the eight columns of kSoCarcacas are
    // hidden there, with DESCONTO_PESO alone taking their place.
    g.setBandWidth(0, carcacas ? 696 : 397);

    for (int i = 0; i < DataSet.fieldCount(); ++i) {
        db::Field& f = DataSet.field(i);
        // Keys and flags must not turn into amounts such as 12.00. rfind with position 0 tests
        // whether the name starts with "ID_"; ESPECIE_PAUTA is a key without that prefix, and
        // RASTREADO has to match the check box values.
        if (!f.isNumeric() || f.fieldName().rfind("ID_", 0) == 0 ||
            f.fieldName() == "ESPECIE_PAUTA" || f.fieldName() == "RASTREADO")
            continue;
        f.setDisplayFormat(kFormatoValor);
    }
    // These exceptions follow the loop, which would otherwise overwrite them with the two-decimal
    // format. Heads show one decimal, the adjusted price two to eight, and the total the four
    // decimals to which the SELECT rounds it.
    DataSet.fieldByName("QUANTIDADE").setDisplayFormat("##,###,##0.0");
    DataSet.fieldByName("QUANTIDADE_ACERTO").setDisplayFormat("##,###,##0.0");
    DataSet.fieldByName("VALOR_UNITARIO").setDisplayFormat("##,########,##0.00######");
    DataSet.fieldByName("TOTAL").setDisplayFormat("##,###,##0.0000");
}

void TF_OrdemCompraDetalhe::Q_LoteAbatePrecoBeforeInsert(db::Query&) {
    // A line cannot be added in the grid: the lot's lines are generated by the order package. The
    // abort stops the insertion without a message, for instance when the user moves below the last
    // row.
    ui::silentAbort();
}

// Fetches the lines of the focused lot again, with the three keys bound afresh. An edit still open
// would be lost with the close, so PageControlPrecosLoteChange posts the line before calling this.
void TF_OrdemCompraDetalhe::reabreLoteAbatePreco() {
    db::Query& q = *Q_LoteAbatePreco;
    q.close();
    const bool comLote = Q_LoteAbate->active() && !Q_LoteAbate->isEmpty();
    // Without a focused lot the parameter is null. An SQL comparison with null is never true, so
    // the query still opens, with no rows, and the grid is emptied of the previous lot.
    defineParametro(q, "ID_LOTE_ABATE",
                    comLote ? Q_LoteAbate->fieldByName("ID_LOTE_ABATE").value() : Value());
    defineParametro(q, "ID_ORDEM_COMPRA", MainTable->fieldByName("Número Ordem Compra").value());
    defineParametro(q, "CODIGO_EMPRESA", MainTable->fieldByName("Empresa").value());
    q.open();
}

// Reads the lot's totals again for the head limit: the validate handlers take QUANTIDADE_TOTAL
// from it and the before-post handler takes QUANTIDADE.
void TF_OrdemCompraDetalhe::reabreTotalLoteAbatePreco() {
    db::Query& t = *Q_TotalLoteAbatePreco;
    t.close();
    const bool comLote = Q_LoteAbate->active() && !Q_LoteAbate->isEmpty();
    t.paramByName("ID_LOTE_ABATE")
        .setValue(comLote ? Q_LoteAbate->fieldByName("ID_LOTE_ABATE").value() : Value());
    // Follows the order's own weight type and not the active tab, unlike the lines' query. On an
    // order priced by live weight this stays "V" while the carcass tab is showing.
    t.paramByName("TIPO_PESO").setAsString(campo(*MainTable, "Peso Morto") != 0 ? "M" : "V");
    t.open();
}

void TF_OrdemCompraDetalhe::PageControlPrecosLoteChange(QObject*) {
    // The pending line is posted before the query closes for the new tab. The post runs through
    // all the before-post checks.
    detalhe_oc::postaLinha(*Q_LoteAbatePreco);
    reabreLoteAbatePreco();
}

// Tells whether the company settles by the animal's age, which decides if the age band column
// shows. It asks the database each time, thus once per opening of the carcass tab.
bool TF_OrdemCompraDetalhe::AgruparPorIdade() {
    // The company of the purchase parameters comes first when they are open; otherwise the order's
    // own company is used.
    const Value empresa = F_OrdemCompra && F_OrdemCompra->Q_Parametro_Compra->active()
                              ? ValorDoCampo(F_OrdemCompra->Q_Parametro_Compra, "CODIGO_EMPRESA")
                              : MainTable->fieldByName("Empresa").value();
    const Value v = sessao().selectValue(
        "SELECT ACERTO_POR_IDADE_ANIMAL FROM ZEMPO_PEC.PARAMETRO_ORDEM_COMPRA_GADO "
        "WHERE CODIGO_EMPRESA = :EMPRESA",
        {{"EMPRESA", empresa}});
    // A company without a parameter row, or with a null there, counts as not settling by age.
    return !v.isNull() && v.asInteger() == 1;
}

// ---------------------------------------------------------------- moving and the login

void TF_OrdemCompraDetalhe::Q_LoteAbatePrecoAfterScroll(db::Query& DataSet) {
    // Keeps the settled heads of the line just reached. The before-post handler takes this number
    // out of the lot's total before adding the new one; without it the line would be counted
    // twice.
    quantidade_anterior = DataSet.isEmpty() ? 0 : campo(DataSet, "QUANTIDADE_ACERTO");
    // Which cells may be edited depends on the line as well (its weight type, its condemnation),
    // so the rules are applied again on each move once the login has passed.
    if (login_alteracao_LoteAbatePreco) AplicaRegrasEdicaoPreco();
}

void TF_OrdemCompraDetalhe::cxGrid1DBBandedTableView1CellClick(ui::DataGrid& Grid, ui::GridColumn&,
                                                               int) {
    // Looks at the column the grid has selected rather than the one passed in, and takes the
    // settled heads again when the user clicks into that cell.
    ui::GridColumn* c = Grid.selectedColumn();
    if (c && c->fieldName() == "QUANTIDADE_ACERTO" && !Q_LoteAbatePreco->isEmpty())
        quantidade_anterior = campo(*Q_LoteAbatePreco, "QUANTIDADE_ACERTO");
}

// Unlocks the price lines: brings up the live-weight tab if the order has it, asks for the login,
// reads the user's right, opens the line for editing and applies the column rules, in that order.
void TF_OrdemCompraDetalhe::SpeedButton1Click(QObject*) {
    if (!SpeedButton1->isEnabled()) return;
    if (tabPrecosPesoVivo->tabVisible()) {
        PageControlPrecosLote->setActivePage(tabPrecosPesoVivo);
        // The lot goes first and its price line second, both before the reload, which closes the
        // lines' query.
        detalhe_oc::postaLinha(*Q_LoteAbate);
        detalhe_oc::postaLinha(*Q_LoteAbatePreco);
        PageControlPrecosLoteChange(nullptr);
    }
    // The login is asked at each click. A refusal clears the flag that Q_LoteAbatePrecoAfterScroll
    // looks at and returns before this click opens a line or a column.
    if (!Reautentica(this)) {
        login_alteracao_LoteAbatePreco = false;
        return;
    }
    login_alteracao_LoteAbatePreco = true;
    // The right to change the unit prices of a carcass-weight order is read before the rules
    // that depend on it.
    if (campo(*MainTable, "Peso Morto") == 1) {
        const Value direito = sessao().selectValue(
            "SELECT PERMITE_ALTERAR_PRECOS_LOTE FROM ZEMPO_RH.FUNCIONARIO "
            "WHERE UPPER(TRIM(USERNAME)) = UPPER(TRIM(:USERNAME))",
            {{"USERNAME", Value(UsuarioBanco())}});
        // Needs both conditions: the employee's right set to 1 and a company with
        // CONTROLE_DESCONTO at 0. A user name without an employee row yields null and therefore no
        // right.
        permite_alterar_precos_lote =
            !direito.isNull() && direito.asInteger() == 1 &&
            InteiroDoCampo(F_OrdemCompra->Q_Parametro_Compra, "CONTROLE_DESCONTO") == 0;
    } else {
        // Cleared explicitly, so a right read earlier for a carcass-weight order does not carry
        // over to a live-weight one.
        permite_alterar_precos_lote = false;
    }
    db::Query& q = *Q_LoteAbatePreco;
    // The line is put into edit before the cells are opened: the validate handlers ignore what is
    // typed while the query is not editing.
    if (q.active() && !q.isEmpty() && !q.isEditing()) q.edit();
    AplicaRegrasEdicaoPreco();
    ui::DataGrid& g = *cxGrid1DBBandedTableView1;
    if (ui::GridColumn* ras = g.columnByField("RASTREADO")) g.setSelectedIndex(ras->index());
    g.setFocusIfCan();
}

// Gathers the state of the order, the line, the company and the lot into one RegraEdicao and lets
// RegrasEdicao decide; this method merely carries the answer over to the columns. A new condition
// belongs in that rule, with its input filled in here.
void TF_OrdemCompraDetalhe::AplicaRegrasEdicaoPreco() {
    db::Query& q = *Q_LoteAbatePreco;
    if (!q.active() || q.isEmpty()) return;
    db::Query* pc = F_OrdemCompra ? F_OrdemCompra->Q_Parametro_Compra : nullptr;
    lp::RegraEdicao r;
    r.pesoMorto = campo(*MainTable, "Peso Morto") == 1;
    // Taken from the line and not from the order, since an order priced by live weight may also
    // show carcass lines.
    r.linhaVivo = q.fieldByName("TIPO_PESO").asString() == "V";
    r.validarCotaOc = int(InteiroDoCampo(pc, "VALIDAR_COTA_OC"));
    r.utilizaLiberacaoPreco = int(InteiroDoCampo(pc, "UTILIZA_LIBERACAO_PRECO"));
    r.controleDesconto = int(InteiroDoCampo(pc, "CONTROLE_DESCONTO"));
    r.segmentarAcertoVivoDestino = int(InteiroDoCampo(pc, "SEGMENTAR_ACERTO_VIVO_DESTINO"));
    r.pesagemItemRecebimento = int(InteiroDoCampo(Q_Parametros, "PESAGEM_ITEM_RECEBIMENTO"));
    r.condenacao = !q.fieldByName("ID_LOTE_ABATE_PRECO_CONDENACAO").isNull();
    r.permiteAlterarPrecos = permite_alterar_precos_lote;
    // Uses the lot as loaded on the form, enough to lock the cells. The before-post handler reads
    // the release from the database again, because another user may have released the lot
    // meanwhile.
    r.loteLiberado = Q_LoteAbate->active() && !Q_LoteAbate->isEmpty() &&
                     !Q_LoteAbate->fieldByName("DATA_LIBERACAO_FAT").isNull();
    // The rule returns pairs of column name and permission. A name without a column in the grid is
    // skipped, and a column the rule does not mention keeps the state it had.
    for (const auto& [c, editavel] : lp::RegrasEdicao(r))
        if (ui::GridColumn* col =
                cxGrid1DBBandedTableView1->columnByField(QString::fromStdString(c))) {
            col->setEditable(editavel);
            col->setFocusable(editavel);
        }
}

// ---------------------------------------------------------------- searches of the cells

void TF_OrdemCompraDetalhe::PesquisaClassificacao() {
    // The class can be chosen just on orders whose "Peso Morto" is 0; on the others the button
    // does nothing.
    if (campo(*MainTable, "Peso Morto") != 0) return;
    db::Query& q = *Q_LoteAbatePreco;
    if (!q.isEditing()) q.edit();
    // Offers the classes of the line's current species and of the order's company, so the choice
    // stays within the species already weighed.
    const Value escolha = detalhe_oc::pesquisa(
        R"(SELECT ID_CLASSIFICACAO_PESAGEM "Código", DESCRICAO "Descrição"
  FROM ZEMPO_PEC.CLASSIFICACAO_PESAGEM
 WHERE ID_ESPECIE_GADO = :ID_ESPECIE_GADO
   AND CODIGO_EMPRESA = :CODIGO_EMPRESA)",
        {{"ID_ESPECIE_GADO", q.fieldByName("ID_ESPECIE_GADO").value()},
         {"CODIGO_EMPRESA", MainTable->fieldByName("Empresa").value()}});
    // A cancelled search leaves the class as it was.
    if (escolha.isNull()) return;
    const auto linha =
        detalhe_oc::primeiraLinha(sessao(), R"(SELECT C.DESCRICAO, C.ID_ESPECIE_GADO, E.DESCRICAO
  FROM ZEMPO_PEC.CLASSIFICACAO_PESAGEM C
  LEFT JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO
 WHERE C.ID_CLASSIFICACAO_PESAGEM = :ID)",
                                  {{"ID", escolha}});
    if (linha.empty()) return;
    // The id is what the update statement saves. The description and the species come from joins
    // in the SELECT and would keep showing the old class until the next opening, so they are set
    // by hand. The species goes along because the query derives it from the class.
    q.fieldByName("ID_CLASSIFICACAO_PESAGEM").setValue(escolha);
    q.fieldByName("CLASSIFICACAO").setValue(linha[0]);
    q.fieldByName("ID_ESPECIE_GADO").setValue(linha[1]);
    q.fieldByName("ESPECIE PESAGEM").setValue(linha[2]);
}

void TF_OrdemCompraDetalhe::PesquisaTipificacao() {
    if (campo(*MainTable, "Peso Morto") != 0) return;
    db::Query& q = *Q_LoteAbatePreco;
    if (!q.isEditing()) q.edit();
    const Value escolha = detalhe_oc::pesquisa(
        R"(SELECT ID_TIPIFICACAO_GADO "Código", DESCRICAO "Descrição"
  FROM ZEMPO_PEC.TIPIFICACAO_GADO)");
    if (!escolha.isNull()) {
        // The description is cut to three characters just as the grid's SELECT does, so the cell
        // looks the same before and after a reload.
        const auto linha = detalhe_oc::primeiraLinha(
            sessao(),
            "SELECT SUBSTR(DESCRICAO, 1, 3), DESCONTO FROM ZEMPO_PEC.TIPIFICACAO_GADO "
            "WHERE ID_TIPIFICACAO_GADO = :ID",
            {{"ID", escolha}});
        if (!linha.empty()) {
            q.fieldByName("ID_TIPIFICACAO_GADO").setValue(escolha);
            q.fieldByName("TIPIFICACAO").setValue(linha[0]);
            // The typification's discount enters the live net weight, so it has to be in the field
            // before AtualizaPesoLiquido runs at the end.
            q.fieldByName("DESCONTO").setValue(linha[1]);
        }
    }
    AtualizaPesoLiquido();
}

// Works like the two searches above but does not weigh the line again: the live-weight formula
// uses the weight and the two discounts, and the quality is not among them.
void TF_OrdemCompraDetalhe::PesquisaQualidade() {
    if (campo(*MainTable, "Peso Morto") != 0) return;
    db::Query& q = *Q_LoteAbatePreco;
    if (!q.isEditing()) q.edit();
    const Value escolha = detalhe_oc::pesquisa(
        R"(SELECT ID_QUALIDADE_CARCACA "Código", DESCRICAO "Descrição"
  FROM ZEMPO_PEC.QUALIDADE_CARCACA)");
    if (escolha.isNull()) return;
    q.fieldByName("ID_QUALIDADE_CARCACA").setValue(escolha);
    q.fieldByName("DESCRICAO")
        .setValue(sessao().selectValue(
            "SELECT DESCRICAO FROM ZEMPO_PEC.QUALIDADE_CARCACA WHERE ID_QUALIDADE_CARCACA = :ID",
            {{"ID", escolha}}));
}

// ---------------------------------------------------------------- weights and totals

void TF_OrdemCompraDetalhe::AtualizaPesoLiquido() {
    // Sets PESO_LIQUIDO in two steps: first the weight after percentage discounts, by a formula on
    // live orders and from the weighings on carcass ones, then the discount in kilos. The caller
    // recomputes the total where it needs it.
    db::Query& q = *Q_LoteAbatePreco;
    if (!q.active() || q.isEmpty()) return;
    db::Field& liquido = q.fieldByName("PESO_LIQUIDO");
    if (campo(*MainTable, "Peso Morto") != 1) {
        liquido.setAsFloat(lp::PesoLiquidoVivo(campo(q, "PESO"), campo(q, "DESCONTO EFETUADO"),
                                               campo(q, "DESCONTO")));
    } else if (q.isEditing()) {
        // The newest weighings of the line's class, typification, species and quality, as many
        // as the heads settled.
        auto st = sessao().prepare(R"(SELECT NVL(PESO1, 0) + NVL(PESO2, 0)
  FROM ZEMPO_PEC.CARCACA_PESAGEM
 WHERE ID_LOTE_ABATE = :LOTE
   AND ID_CLASSIFICACAO_PESAGEM = :CLASSIFICACAO
   AND ID_TIPIFICACAO_GADO = :TIPIFICACAO
   AND ID_ESPECIE_GADO = :ESPECIE
   AND ID_QUALIDADE_CARCACA = :QUALIDADE
 ORDER BY ID_CARCACA_PESAGEM DESC)");
        // A null in any of these keys matches no weighing, as SQL equality with null is never
        // true; such a line ends up with 0 weighings found.
        st->bind("LOTE", q.fieldByName("ID_LOTE_ABATE").value());
        st->bind("CLASSIFICACAO", q.fieldByName("ID_CLASSIFICACAO_PESAGEM").value());
        st->bind("TIPIFICACAO", q.fieldByName("ID_TIPIFICACAO_GADO").value());
        st->bind("ESPECIE", q.fieldByName("ID_ESPECIE_GADO").value());
        st->bind("QUALIDADE", q.fieldByName("ID_QUALIDADE_CARCACA").value());
        // The cast drops a fraction: 12.5 heads settle with 12 weighings.
        const int cabecas = int(campo(q, "QUANTIDADE_ACERTO"));
        double pesado = 0;
        int n = 0;
        // Stops at whichever comes first, the heads settled or the end of the weighings, and n
        // tells which. With 5 heads and weighings of 240, 250 and 245 it ends with n = 3 and 735
        // kg, so the line below lowers the heads to 3.
        for (st->execute(); st->hasRow() && n < cabecas; st->next(), ++n)
            pesado += st->value(0).asFloat();
        // The statement is released before the warning opens, so no cursor is held while the
        // message waits for the user.
        st.reset();
        // Heads settled beyond the weighings found would be paid with no weight: the line
        // settles the heads it weighs.
        if (n < cabecas) {
            q.fieldByName("QUANTIDADE_ACERTO").setAsFloat(n);
            ui::messages().warning(
                QString::fromStdString(
                    "Quantidade maior que a permitida! \rExiste(m) " + std::to_string(n) +
                    " pesagem(ns) com a classificação, tipificação e qualidade desta linha: a "
                    "quantidade do acerto passa a " +
                    std::to_string(n) + "."),
                "Atenção");
        }
        liquido.setAsFloat(lp::PesoLiquidoCarcaca(pesado, campo(q, "DESCONTO EFETUADO")));
    }
    // Reads back what the branch above has just stored and takes the kilos off it: 735 kg with a
    // DESCONTO_PESO of 5 leaves 730.
    liquido.setAsFloat(numero(&liquido) - campo(q, "DESCONTO_PESO"));
}

// Collects the rate, the switches and the line's amounts, and leaves the choice between them to
// lp::CalculaFunruralLinha. TOTAL has to be up to date when this is called, which is why
// recalculaTotalLinha sets it first.
double TF_OrdemCompraDetalhe::CalculaFunruralLinha() {
    db::Query& q = *Q_LoteAbatePreco;
    lp::FunruralLinha f;
    f.aliquotaOrdem = campo(*MainTable, "ALIQUOTA_FUNRURAL");
    // A rate on the order itself spares the two lookups below; the company's rate is sought when
    // the order has none.
    if (f.aliquotaOrdem <= 0) {
        // The company's rate for the supplier's person type.
        const Value entidade = idEntidade(MainTable->fieldByName("Código Pecuarista").value());
        const Value tipo = entidade.isNull() ? Value()
                                             : sessao().selectValue(
                                                   "SELECT TIPO_PESSOA FROM ZEMPO_PEC.PECUARISTA "
                                                   "WHERE ID_ENTIDADE = :ID_ENTIDADE",
                                                   {{"ID_ENTIDADE", entidade}});
        // A supplier without a registered entity or person type gets the rate for natural persons,
        // as just "J" selects the one for legal entities.
        const char* taxa = !tipo.isNull() && tipo.asString() == "J" ? "FUNRURAL_PESSOA_JURIDICA"
                                                                    : "FUNRURAL_PESSOA_FISICA";
        f.aliquotaEmpresa =
            numero(Q_Parametros->active() ? Q_Parametros->findField(taxa) : nullptr);
    }
    f.digitaNaOrdem = InteiroDoCampo(Q_Parametros, "DIGITA_FUNRURAL_ORDEM_COMPRA") == 1;
    f.funruralLivre = campo(*MainTable, "Funrural") != 0;
    f.total = campo(q, "TOTAL");
    // The amount now on the line goes along with the total, so the rule can take a typed value
    // into account.
    f.atual = campo(q, "VALOR_DESCONTO_FUNRURAL");
    return lp::CalculaFunruralLinha(f);
}

// Refreshes the total and then the Funrural derived from it. Reversing the two would charge the
// Funrural on the previous total.
void TF_OrdemCompraDetalhe::recalculaTotalLinha() {
    db::Query& q = *Q_LoteAbatePreco;
    if (q.state() != db::DataSetState::Edit) return;
    // Any unit other than "KG" counts as buying by the arroba of 15 kg. By the SELECT's formula,
    // 300 kg at 150.00 comes to 300 * 150 / 15 = 3000.00 by the arroba, and to 45000.00 by the
    // kilo.
    const bool arroba = TextoDoCampo(F_OrdemCompra->Q_Parametro_Compra, "UNIDADE_COMPRA") != "KG";
    q.fieldByName("TOTAL").setAsFloat(
        lp::TotalLinha(campo(q, "PESO_LIQUIDO"), campo(q, "VALOR_UNITARIO"), arroba));
    q.fieldByName("VALOR_DESCONTO_FUNRURAL").setAsFloat(CalculaFunruralLinha());
}

// ---------------------------------------------------------------- posting a line

void TF_OrdemCompraDetalhe::Q_LoteAbatePrecoBeforePost(db::Query& DataSet) {
    // The order of the steps matters: the release check refuses first, then weight and total are
    // completed for every line, and the checks on species, price, heads and justification come
    // last because an unchanged line skips them.
    db::Session& s = sessao();
    const Value lote = DataSet.fieldByName("ID_LOTE_ABATE").value();
    const bool pesoMorto = campo(*MainTable, "Peso Morto") == 1;

    // A released lot takes no change, read from the database: a release made elsewhere counts.
    const Value liberacao = s.selectValue(
        "SELECT NVL(DATA_LIBERACAO_FAT, DATA_LIBERACAO_FAT_WF) FROM ZEMPO_PEC.LOTE_ABATE "
        "WHERE ID_LOTE_ABATE = :LOTE",
        {{"LOTE", lote}});
    if (!liberacao.isNull()) {
        ui::messages().error(
            "Atenção! Não é possivel alterar as informações pois o lote ja foi liberado para o "
            "Faturamento. Por favor, verifique.");
        // The edit is cancelled before the abort, so the line goes back to its stored values
        // rather than staying open with a change that can no longer be saved.
        DataSet.cancel();
        ui::silentAbort();
    }

    // Live weight: the net weight from the weight, its discounts and the yield.
    if (!pesoMorto) {
        // A missing yield is passed on as nullopt, so the rule can tell it from a yield of 0. The
        // result replaces the net weight that AtualizaPesoLiquido showed during typing.
        const db::Field& aproveitamento = DataSet.fieldByName("PERCENTUAL_APROVEITAMENTO");
        DataSet.fieldByName("PESO_LIQUIDO")
            .setAsFloat(lp::PesoLiquidoPostado(
                campo(DataSet, "PESO"), campo(DataSet, "DESCONTO EFETUADO"),
                aproveitamento.isNull() ? std::nullopt : std::optional(aproveitamento.asFloat()),
                campo(DataSet, "DESCONTO_PESO")));
    }

    // The line's total, by the arroba or by the kilo as the company buys.
    const bool arroba = TextoDoCampo(F_OrdemCompra->Q_Parametro_Compra, "UNIDADE_COMPRA") != "KG";
    // Has to follow the net weight set above, which it multiplies by the adjusted price.
    DataSet.fieldByName("TOTAL").setAsFloat(
        lp::TotalLinha(campo(DataSet, "PESO_LIQUIDO"), campo(DataSet, "VALOR_UNITARIO"), arroba));

    // The lot's totals with the line.
    reabreTotalLoteAbatePreco();

    // Only a changed line, and not under origination prices, goes through the checks below.
    db::Query* pc = F_OrdemCompra->Q_Parametro_Compra;
    const int validarCota = int(InteiroDoCampo(pc, "VALIDAR_COTA_OC"));
    // Returning here does not stop the post: the line is saved with its weight and total, without
    // the species price, the release test, the head limit or the justification.
    if (!RegistroAlterado(&DataSet) || validarCota == 2) return;
    // Compares the new and the stored value as text, so one test serves keys and amounts alike.
    auto mudou = [&](const char* nome) {
        const db::Field& f = DataSet.fieldByName(nome);
        return f.value().asString() != f.oldValue().asString();
    };

    // A new species takes its negotiated price, original and computed.
    const bool especieNota = mudou("ID_ESPECIE_GADO_NOTA");
    if (especieNota || mudou("ESPECIE_PAUTA")) {
        const Value nota = DataSet.fieldByName("ID_ESPECIE_GADO_NOTA").value();
        // The invoice species takes precedence; the other one serves only while no invoice species
        // is set.
        const Value especie = !nota.isNull() ? nota : DataSet.fieldByName("ESPECIE_PAUTA").value();
        Q_ValorNegociado->close();
        Q_ValorNegociado->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordem());
        Q_ValorNegociado->paramByName("ID_ESPECIE_GADO").setValue(especie);
        Q_ValorNegociado->open();
        // A species without an item in the order has no negotiated price, and the line then keeps
        // the prices it has.
        if (!Q_ValorNegociado->isEmpty()) {
            const double original = campo(*Q_ValorNegociado, "VALOR_ARROBA");
            // The computed column may be typed whole by its first rows: the price is kept here.
            const double calculado = lp::UnitarioCalculado(
                original, campo(DataSet, "DESCONTO"), DataSet.fieldByName("TIPO_BONUS").asString(),
                campo(DataSet, "VALOR_BONUS"));
            DataSet.fieldByName("VALOR_UNITARIO_ORIGINAL").setAsFloat(original);
            DataSet.fieldByName("UNITARIO_CALCULADO").setAsFloat(calculado);
            // The adjusted price is filled in just for a new invoice species and while it is still
            // 0, so a price already agreed or typed for the line is not overwritten.
            if (especieNota && campo(DataSet, "VALOR_UNITARIO") == 0)
                DataSet.fieldByName("VALOR_UNITARIO").setAsFloat(calculado);
        }
        Q_ValorNegociado->close();
    }

    // A price above the computed one without a release sends the items back to await release.
    if (validarCota == 1 && (InteiroDoCampo(pc, "UTILIZA_LIBERACAO_PRECO") == 1 ||
                             TextoDoCampo(pc, "VALIDAR_COTA_METODO") == "F")) {
        const bool semLiberacao = s.selectValue(
                                       "SELECT COUNT(*) FROM ZEMPO_PEC.LOTE_ABATE_PRECO_LIBERADO "
                                       "WHERE ID_LOTE_ABATE_PRECO = :ID",
                                       {{"ID", DataSet.fieldByName("ID_LOTE_ABATE_PRECO").value()}})
                                      .asInteger() == 0;
        // The comparison is strict: with a computed price of 299.00, an adjusted 299.00 passes and
        // 299.01 sends the items back. The line's own price is kept in either case.
        if (campo(DataSet, "UNITARIO_CALCULADO") < campo(DataSet, "VALOR_UNITARIO") &&
            semLiberacao) {
            Q_AtualizaItem->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordem());
            Q_AtualizaItem->execSql();
        }
    }

    // The heads settled stay within the lot's heads.
    const double q = campo(*Q_TotalLoteAbatePreco, "QUANTIDADE") - quantidade_anterior;
    // Example: the total says 50 heads, this line had 10 of them and the limit is 50, so the other
    // lines hold 40. Typing 12 gives 52 and is refused; typing 10 gives exactly 50 and passes.
    if (campo(DataSet, "QUANTIDADE_ACERTO") + q > quantidade_inicial) {
        ui::messages().warning("Quantidade maior que a permitida! ");
        ui::DataGrid& g = *cxGrid1DBBandedTableView1;
        // The cursor is put on the cell to correct. Unlike the release check there is no cancel,
        // so the typed values are not thrown away.
        if (ui::GridColumn* c = g.columnByField("QUANTIDADE_ACERTO"))
            g.setSelectedIndex(c->index());
        g.setFocusIfCan();
        ui::silentAbort();
    }

    // Dead weight: a new unit price asks for its justification where the company wants one.
    if (pesoMorto && InteiroDoCampo(Q_Parametros, "UTILIZA_MOTIVO_RECLASSIFICACAO") == 1 &&
        mudou("VALOR_UNITARIO")) {
        // Asked before the post because Q_LoteAbatePrecoAfterPost writes the line at once, and the
        // update statement saves JUSTIFICATIVA_ALTERACAO_VALOR together with the price.
        ui::FormPtr<TF_OrdemCompraDetalheJustificativa> justificativa =
            ui::make<TF_OrdemCompraDetalheJustificativa>(DataSet, this);
        // Closing the form in any way other than OK refuses the post, again without cancelling the
        // edit.
        if (ui::showModal(*justificativa) != ui::mrOk) {
            ui::messages().error(
                "Para alterar o Valor unitário, é necessário informar a Justificativa! ");
            ui::silentAbort();
        }
    }
}

void TF_OrdemCompraDetalhe::Q_LoteAbatePrecoAfterPost(db::Query& DataSet) {
    // applyUpdates sends the change through the modify statement and commitUpdates then clears it
    // from the pending changes, so it is not sent a second time with the next line.
    if (DataSet.updatesPending()) {
        DataSet.applyUpdates();
        DataSet.commitUpdates();
    }
    // The totals under the grid are reopened after the write, so that they already include the
    // posted line.
    AbreTotalLAPreco();
}

// ---------------------------------------------------------------- the order's live weight

void TF_OrdemCompraDetalhe::AtualizaNegociacaoPesoVivo() {
    // The edits can lose the focus while no order is open; there is nothing to calculate then.
    if (!MainTable || !MainTable->active()) return;
    db::Query& o = *MainTable;
    // The results are stored in the order's own fields, so the order has to be in edit; leaving
    // one of the edits is enough to put it there.
    if (!o.isEditing()) o.edit();
    db::Query& t = *Q_TotaisNegociacaoPesoVivo;
    t.close();
    t.paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordem());
    // Origin weight and negotiated yield are bound from the form's fields and not read from the
    // table, so figures typed but not yet saved are already counted.
    t.paramByName("PESO_ORIGEM").setValue(o.fieldByName("PESO_ORIGEM").value());
    t.paramByName("RENDIMENTO_NEGOCIADO").setValue(o.fieldByName("RENDIMENTO_NEGOCIADO").value());
    t.open();
    // No row means that no carcass of the order has been weighed yet. The four results are then
    // set to 0, which clears figures left from an earlier calculation.
    const bool vazio = t.isEmpty();
    for (const char* c : {"RENDIMENTO_REAL", "QUEBRA_PESO_VIAGEM_CB", "QUEBRA_SOBRA_CB"})
        defineCampo(c, Value(vazio ? 0.0 : campo(t, c)));
    // Copied as a value instead of through a double, so a scale weight that is null in the order
    // stays null when there are weighings.
    defineCampo("PESO_LIQUIDO_BALANCAO",
                vazio ? Value(0.0) : t.fieldByName("PESO_LIQUIDO_BALANCAO").value());
    t.close();
}

}  // namespace zempo
