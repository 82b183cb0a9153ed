/*
 * Shows the purchase orders of one production line as cards on a day planner and starts the
 * actions on them. Localiza is the centre: it takes company and line from the current record of
 * Q_Empresa, the period from the planner, reopens the company's parameters and then the list
 * query. Each open and scroll of MainTable leads to AtivaBotoes, which sets the state buttons for
 * the current order. Inserts, changes and deletions run in the detail dialog on this same
 * MainTable, whose events here fill new orders, check them before a post and reach the dialog
 * through the global F_OrdemCompraDetalhe.
 */
#include "purchasing/OrdemCompra.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/DetailGrid5.h"
#include "forms/base/MostraVerificacao.h"
#include "forms/base/Preview.h"
#include "forms/base/UnidadeSemEspera.h"
#include "integration/SEFAZ.h"
#include "platform/db/datasource.h"
#include "platform/db/datetime.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/updatesql.h"
#include "platform/erp/lookup_cache.h"
#include "platform/print/report.h"
#include "platform/ui/colors.h"
#include "platform/ui/dataaware.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/format.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/planner.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/EmailOrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraFecharPrevisaoEscala.h"
#include "purchasing/OrdemCompraPesquisa.h"
#include "purchasing/OrdemCompraReprogramar.h"
#include "purchasing/RelatorioOrdemCompra.h"
#include "purchasing/rules/OrdemCompraRegistro.h"
#include "purchasing/rules/RegrasOrdemCompra.h"
#include "purchasing/rules/SituacaoOrdemCompra.h"

namespace zempo {

// Set by the constructor and cleared by the destructor, so it is null while no list exists.
TF_OrdemCompra* F_OrdemCompra = nullptr;

namespace {

using db::Value;
using ui::qs;

// A name as text of the planner's markup: the characters the markup gives a meaning to are
// written as character references, so "A<B" shows as written.
std::string escapaMarcacao(const std::string& expressao) {
    // The ampersand is replaced by the innermost REPLACE, hence first. Done later, it would also
    // rewrite the ampersands that the other three references bring in, and a less-than sign would
    // show as its code. The argument goes into the SQL as it is, so it must be an SQL expression,
    // not a value.
    return "REPLACE(REPLACE(REPLACE(REPLACE(" + expressao +
           ", '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '\"', '&quot;')";
}

// Builds the list's SQL in two levels. The inner query X reads the orders and names the columns;
// the outer one needs those names to add distances, multiply kilometres by trips, number the cards
// of a day and compose the card text, since a SELECT cannot use its own aliases in another of its
// expressions.
std::string montaLista() {
    const std::string crlf = " || CHR(13) || CHR(10) || ";
    // One SQL expression that gives a card its whole text. Names are cut to 40 characters, 5 of
    // prefix and 35 of name, before they are escaped, so the cut cannot fall inside a character
    // reference. The last CASE has no ELSE: without a futures negotiation it is null, which Oracle
    // concatenates as nothing, and the card ends at the head count.
    const std::string marcacao =
        // the card's top line: the origin monitoring on silver
        "'<P align=\"center\" bgcolor=\"clSilver\"><B><FONT color=\"' ||\n"
        "       CASE X.STATUS_MONITORAMENTO WHEN 'Liberado' THEN 'clGreen' WHEN 'Bloqueado' THEN "
        "'clRed'\n"
        "            WHEN 'Em Análise' THEN 'clBlue' ELSE 'clYellow' END || '\">' ||\n"
        "       CASE WHEN X.STATUS_MONITORAMENTO IN ('Liberado', 'Bloqueado', 'Em Análise')\n"
        "            THEN X.STATUS_MONITORAMENTO ELSE 'Não Solicitado' END || "
        "'</FONT></B></P>'" +
        crlf +
        // then order, supplier, agent, head count; a name shows whole up to what the card
        // holds in two of its lines (35 characters), the head count always below it
        "\n       '<P align=\"left\" >O.C: Nº ' || TO_CHAR(X.\"Número Ordem Compra\") || "
        "'</P>'" +
        crlf + "\n       '<P align=\"left\" >' || " +
        escapaMarcacao("SUBSTR('Pec: ' || X.\"Pecuarista\", 1, 40)") + " || '</P>'" + crlf +
        "\n       '<P align=\"left\" >' || " +
        escapaMarcacao("SUBSTR('Ass: ' || X.\"Assessor Pecuário\", 1, 40)") + " || '</P>'" + crlf +
        "\n       '<P align=\"left\" >Cabeças: ' || TO_CHAR(X.CABECA) || '</P>' ||\n"
        // last, a futures negotiation and the supplier's answer
        "       CASE WHEN X.NEGOCIACAO_MERCADO_FUTURO = 1 THEN CHR(13) || CHR(10) ||\n"
        "            '<P align=\"center\" bgcolor=\"' ||\n"
        "            CASE X.SITUACAO_NEGOCIACAO_M_FUTURO WHEN 'A' THEN '#9EBD79' WHEN 'R' THEN "
        "'#BD7176'\n"
        "                 ELSE '#FFF493' END ||\n"
        "            '\"><B><FONT color=\"clBlack\">Mercado Futuro</FONT></B></P>' END";

    // CAMPO_RESOURCE numbers the orders of one slaughter date from 0, so three orders of a day get
    // 0, 1 and 2. Most filters have a switch parameter: 0 makes the condition true for every row,
    // another value applies it. PROPRIETARIO_NOTA chooses whether PROPRIETARIO is looked for on
    // the settlement's invoices (1) or on the order itself (0). Supplier, farm, carrier and the
    // like are outer joins, so an order lacking them still shows; the currency and the company's
    // PARAMETROS row are inner joins, and an order without them drops out.
    return R"(SELECT X.*,
       X."Distância Terra" + X."Distância Asfalto" "Distância Total",
       NVL(X.KM_FRETE, 0) * X."Viagens" "Total Km",
       ROW_NUMBER() OVER (PARTITION BY X."Data Abate"
                          ORDER BY X."Data Abate", X."Número Ordem Compra") - 1 CAMPO_RESOURCE,
       )" + marcacao +
           R"( NUMERO_DESCRICAO_OC
  FROM (SELECT /*PRG# 3356*/
               C.ID_ORDEM_COMPRA_GADO "Número Ordem Compra",
               C.ID_ORDEM_COMPRA_GADO,
               C.DATA_COMPRA "Data",
               C.USUARIO "Comprador",
               NVL((SELECT ROUND(SUM(IT.PESO_MEDIO * IT.VALOR_ARROBA * IT.QUANTIDADE), 2)
                      FROM ZEMPO_PEC.ITEM_ORDEM_COMPRA_GADO IT
                     WHERE IT.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO), 0) "Valor Total",
               C.SITUACAO "Situação",
               SUBSTR(ZEMPO_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO(C.SITUACAO), 1, 10) "Descrição Situação",
               C.CODIGO_EMPRESA "Empresa",
               C.ID_PROPRIEDADE_RURAL,
               C.ID_ENTIDADE_ACESSOR,
               C.ID_ENTIDADE_PROPRIETARIO,
               C.DATA_EMBARQUE "Data Embarque",
               C.DATA_ABATE "Data Abate",
               C.PESAR_BALANCA "Pesar Balança",
               C.PESO_MORTO "Peso Morto",
               C.FUNRURAL_LIVRE "Funrural",
               C.OBSERVACAO "Observação",
               C.ALIQUOTA_ICMS,
               C.REDUCAO_ICMS,
               C.VALOR_ICMS,
               C.ALIQUOTA_FUNRURAL,
               C.VALOR_FUNRURAL,
               C.USUARIO_FECHAMENTO,
               C.DATA_FECHAMENTO,
               C.DATA_APROVACAO,
               C.USUARIO_APROVACAO,
               C.DATA_EMISSAO,
               C.PORCENTAGEM_COMISSAO,
               C.VALOR_COMISSAO,
               C.QUANTIDADE_CAMINHAO "Quantidade Caminhão",
               C.KM_FRETE,
               C.VALOR_TOTAL_FRETE,
               C.TOTAL_PAUTA,
               C.CABECA,
               C.OBSERVACAO_RECEBIMENTO "Observação Recebimento",
               C.COMPRA_TRANSFERENCIA,
               C.CODIGO_INDICE "Código Moeda",
               I.DESCRICAO "Descrição Moeda",
               C.TIPO_FRETE "Tipo Frete",
               C.SEQUENCIAL_TRANSPORTADORA "Código Transportadora",
               T.RAZAO_SOCIAL "Razão Social Transportadora",
               C.ID_LINHA_PRODUCAO,
               C.TIPO_ABATE,
               C.PARTICIPA_PROGRAMA_BONUS,
               C.CODIGO_FUNCIONARIO "Código Funcionário",
               F.NOME "Comprador Ordem Compra",
               C.DESCONSIDERA_DESPESA_ACESSORIA,
               NVL(C.RASTREADO, 0) RASTREADO,
               C.ID_DESTINO_ABATE,
               D.SIGLA,
               D.DESCRICAO DESCRICAO_DESTINO_ABATE,
               D.EXIGE_CONFERENCIA_ASSINATURA,
               C.NUMERO_MONITORAMENTO_TAC,
               C.ID_ORDEM_COMPRA_INTEGRACAO,
               C.PESO_ORIGEM,
               C.RENDIMENTO_NEGOCIADO,
               C.RENDIMENTO_REAL,
               C.QUEBRA_PESO_VIAGEM_CB,
               C.QUEBRA_SOBRA_CB,
               C.PREJUIZO_LUCRO_LOTE,
               C.OBSERVACAO_TRANSPORTE,
               C.AUMENTO_DIMINUICAO_CUSTO,
               C.ID_ENTIDADE_RESPONSAVEL_ABATE,
               RA.CODIGO_ENTIDADE CODIGO_RESPONSAVEL_ABATE,
               RA.NOME RESPONSAVEL_ABATE,
               C.PRIORIDADE_SOLICITACAO,
               C.ID_PRECO_ORIGINACAO,
               C.JUSTIFICATIVA_ACIMA_TABELA,
               C.ID_PROPRIEDADE_RURAL_RECEB,
               PRR.DESCRICAO DESC_PROPRIEDADE_RECEBIMENTO,
               C.NUMERO_MONIT_TAC_RECEB,
               C.ID_ENTIDADE_PROPRIETARIO_RECEB,
               ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_RECEB,
               ER.NOME NOME_ENTIDADE_RECEB,
               C.NEGOCIACAO_MERCADO_FUTURO,
               NVL(C.SITUACAO_NEGOCIACAO_M_FUTURO, 'P') SITUACAO_NEGOCIACAO_M_FUTURO,
               C.RESPOSTA_NEGOCIACAO_M_FUTURO,
               C.JUSTIFICA_RECUSA_NEGOCIACAO,
               )" +
           SqlDescricaoNegociacaoFuturo() + R"( DESCR_SIT_NEGOCIACAO_M_FUTURO,
               C.JUSTIFICATIVA_CANCELAMENTO,
               C.TIPO_REGISTRO,
               C.DATA_VALIDADE,
               C.ID_ORDEM_RECEBIMENTO,
               R.PROCEDENCIA PROCEDENCIA_ORDEM_RECEBIMENTO,
               C.ID_MODIFICA_OC,
               C.PESO_LIQUIDO_BALANCAO,
               A.CODIGO_ENTIDADE "Código Assessor",
               A.NOME "Assessor Pecuário",
               E.CODIGO_ENTIDADE "Código Pecuarista",
               E.NOME "Pecuarista",
               NVL(PR.CNPJ_PROPRIEDADE,
                   CASE WHEN LENGTH(ZEMPO.SO_NUMERO(E.CPF_CNPJ)) <= 11
                        THEN SUBSTR(LPAD(ZEMPO.SO_NUMERO(E.CPF_CNPJ), 11, '0'), 1, 3) || '.' ||
                             SUBSTR(LPAD(ZEMPO.SO_NUMERO(E.CPF_CNPJ), 11, '0'), 4, 3) || '.' ||
                             SUBSTR(LPAD(ZEMPO.SO_NUMERO(E.CPF_CNPJ), 11, '0'), 7, 3) || '-' ||
                             SUBSTR(LPAD(ZEMPO.SO_NUMERO(E.CPF_CNPJ), 11, '0'), 10, 2)
                        ELSE ZEMPO.FORMATA_CNPJ(E.CPF_CNPJ) END) CPF_CNPJ,
               NVL(PR.CNPJ_PROPRIEDADE, E.CPF_CNPJ) CPF_CNPJ_NUMERO,
               E.RG_INSCRICAO,
               E.TIPO_ENTIDADE,
               P.ID_PECUARISTA,
               P.PREVIDENCIA_CONTRIBUICAO,
               CASE P.PREVIDENCIA_CONTRIBUICAO WHEN 'I' THEN 'Contribuinte Individual'
                    WHEN 'S' THEN 'Segurado Especial' ELSE 'Não Informado' END PREVIDENCIA,
               PR.DESCRICAO "Propriedade Rural",
               NVL(ZEMPO_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(C.ID_PROPRIEDADE_RURAL, C.CODIGO_EMPRESA, 'T'), 0) "Distância Terra",
               NVL(ZEMPO_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(C.ID_PROPRIEDADE_RURAL, C.CODIGO_EMPRESA, 'A'), 0) "Distância Asfalto",
               CI.DESCRICAO "Cidade",
               CI.UF,
               (SELECT COUNT(*) FROM ZEMPO_PEC.PESAGEM_GADO PG
                 WHERE PG.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO) "Viagens",
               TO_CHAR(SYSDATE, 'FMDD') || ' de ' ||
               TO_CHAR(SYSDATE, 'FMmonth', 'NLS_DATE_LANGUAGE = PORTUGUESE') || ' de ' ||
               TO_CHAR(SYSDATE, 'YYYY') "Emissão",
               PA.HABILITADO_UE,
               PA.UTILIZA_VALIDADE_OC,
               PR.NUMERO_CAR,
               PR.LONGITUDE,
               PR.LATITUDE,
               ZEMPO_PEC.PKG_ESCALA_ORDEM_COMPRA.SITUACAO_PREVISAO_EMPRESA(C.ID_LINHA_PRODUCAO, C.DATA_ABATE) SITUACAO_ESCALA_OC,
               ZEMPO_PEC.PKG_ORDEM_COMPRA_MONITORAMENTO.STATUS_MONITORAMENTO(C.ID_ORDEM_COMPRA_GADO) STATUS_MONITORAMENTO
          FROM ZEMPO_PEC.ORDEM_COMPRA_GADO C
          JOIN ZEMPO_FIN.INDICE I ON I.CODIGO_INDICE = C.CODIGO_INDICE
          JOIN ZEMPO_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = C.CODIGO_EMPRESA
          LEFT JOIN ZEMPO_VEN.ENTIDADE A ON A.ID_ENTIDADE = C.ID_ENTIDADE_ACESSOR
          LEFT JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO
          LEFT JOIN ZEMPO_VEN.ENTIDADE RA ON RA.ID_ENTIDADE = C.ID_ENTIDADE_RESPONSAVEL_ABATE
          LEFT JOIN ZEMPO_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO_RECEB
          LEFT JOIN ZEMPO_PEC.PECUARISTA P ON P.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO
          LEFT JOIN ZEMPO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL
          LEFT JOIN ZEMPO_PEC.PROPRIEDADE_RURAL PRR ON PRR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL_RECEB
          LEFT JOIN ZEMPO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = C.ID_DESTINO_ABATE
          LEFT JOIN ZEMPO_FIN.CEP CE ON CE.CEP = PR.CEP
          LEFT JOIN ZEMPO_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE
          LEFT JOIN ZEMPO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = C.SEQUENCIAL_TRANSPORTADORA
          LEFT JOIN ZEMPO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = C.CODIGO_FUNCIONARIO
          LEFT JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO R ON R.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_RECEBIMENTO
         WHERE C.CODIGO_EMPRESA = :EMPRESA
           AND C.TIPO_REGISTRO = 'C'
           AND (:ID_LINHA_PRODUCAO = 0 OR C.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO)
           AND C.SITUACAO IN (:SITUACAO1, :SITUACAO2, :SITUACAO3, :SITUACAO4, :SITUACAO5, :SITUACAO6)
           AND (:ORDEM_COMPRA = 0 OR C.DATA_COMPRA BETWEEN :DATA_INICIO AND :DATA_FIM)
           AND (:ABATE = 0 OR C.DATA_ABATE BETWEEN :DATA_INICIO AND :DATA_FIM)
           /*FILTRO_ABATE(R) AND C.DATA_ABATE BETWEEN ::DATA_INICIO AND ::DATA_FIM FILTRO_ABATE(R)*/
           AND (:FECHAMENTO = 0 OR C.DATA_FECHAMENTO BETWEEN :DATA_INICIO AND :DATA_FIM)
           AND (:EMISSAO = 0 OR C.DATA_EMISSAO BETWEEN :DATA_INICIO AND :DATA_FIM)
           AND (:ASSESSOR = 0 OR C.ID_ENTIDADE_ACESSOR = :ASSESSOR)
           AND (:ID_ORDEM_COMPRA_GADO = 0 OR C.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)
           AND (:ID_ESPECIE_GADO = 0 OR EXISTS (SELECT 1 FROM ZEMPO_PEC.ITEM_ORDEM_COMPRA_GADO IE
                                                 WHERE IE.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO
                                                   AND IE.ID_ESPECIE_GADO = :ID_ESPECIE_GADO))
           AND ((:PROPRIETARIO_NOTA = 1 AND EXISTS (
                    SELECT 1 FROM ZEMPO_PEC.ACERTO AC
                      JOIN ZEMPO_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = AC.ID_ACERTO
                      JOIN ZEMPO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA
                      LEFT JOIN ZEMPO_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR
                     WHERE AC.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO
                       AND NVL(NE.SITUACAO, 'N') <> 'C'
                       AND (:PROPRIETARIO = 0 OR FO.ID_ENTIDADE = :PROPRIETARIO)))
                OR (:PROPRIETARIO_NOTA = 0
                    AND (:PROPRIETARIO = 0 OR C.ID_ENTIDADE_PROPRIETARIO = :PROPRIETARIO)))) X
 ORDER BY X."Data Abate", X."Número Ordem Compra")";
}

// The optional block of the list query with the plain slaughter-date range.
const char* const kBlocoDataAbate = "FILTRO_ABATE";

// Numeric columns and their display formats.
const char* const kFormatoValorLista = "##,###,##0.00";
const char* const kFormatoPesoLista = "##,###,##0.000";
// The names are the aliases of the query, accents and spaces included. MainTableAfterOpen looks
// them up one by one, so renaming a column in the SQL without changing it here silently loses its
// format.
const char* const kColunasValor[] = {"Distância Terra",
                                     "Distância Asfalto",
                                     "Distância Total",
                                     "Total Km",
                                     "KM_FRETE",
                                     "Valor Total",
                                     "ALIQUOTA_ICMS",
                                     "REDUCAO_ICMS",
                                     "VALOR_ICMS",
                                     "ALIQUOTA_FUNRURAL",
                                     "VALOR_FUNRURAL",
                                     "VALOR_TOTAL_FRETE",
                                     "TOTAL_PAUTA",
                                     "CABECA",
                                     "VALOR_COMISSAO",
                                     "RENDIMENTO_NEGOCIADO",
                                     "RENDIMENTO_REAL",
                                     "PREJUIZO_LUCRO_LOTE",
                                     "AUMENTO_DIMINUICAO_CUSTO"};
const char* const kColunasPeso[] = {"PESO_ORIGEM", "PESO_LIQUIDO_BALANCAO", "QUEBRA_PESO_VIAGEM_CB",
                                    "QUEBRA_SOBRA_CB"};

// The glyphs of the state buttons, drawn here.
enum class Glifo { Fechar, Cancelar, Calcular, Aprovar, Retorna, DesfazCalcular };

// Draws one glyph on a transparent 20 by 20 image, in code instead of from a resource. criaLayout
// stores the results in the hidden Image controls from which the buttons take their icons.
QImage desenha(Glifo g) {
    QImage img(20, 20, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; without this fill the background could show leftovers of
    // memory.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Shared by Retorna and DesfazCalcular. The arc is drawn with a pen and no fill; the head is
    // filled without a pen, so that its outline does not add the width of the stroke.
    auto seta = [&p](const QColor& cor) {
        QPainterPath arco;
        arco.moveTo(15, 14);
        arco.cubicTo(16, 6, 8, 3, 5, 8);
        p.setPen(QPen(cor, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(arco);
        p.setBrush(cor);
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(2, 5), QPointF(9, 7), QPointF(4, 12)}));
    };
    switch (g) {
        case Glifo::Fechar:  // a padlock
            p.setPen(QPen(QColor(0x80, 0x60, 0x10), 2));
            // Qt measures arc angles in sixteenths of a degree, counter-clockwise from three
            // o'clock: 0 with a span of 180 * 16 is the upper half, the padlock's shackle.
            p.drawArc(QRectF(6, 2, 8, 10), 0, 180 * 16);
            p.drawLine(QPointF(6, 7), QPointF(6, 9));
            p.drawLine(QPointF(14, 7), QPointF(14, 9));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xD4, 0xA0, 0x17));
            p.drawRoundedRect(QRectF(4, 9, 12, 9), 2, 2);
            break;
        case Glifo::Cancelar:  // a red cross
            p.setPen(QPen(QColor(0xC0, 0x10, 0x10), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4, 4), QPointF(16, 16));
            p.drawLine(QPointF(16, 4), QPointF(4, 16));
            break;
        case Glifo::Calcular:  // a calculator
        case Glifo::DesfazCalcular:
            p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
            p.setBrush(QColor(0xE8, 0xE8, 0xE8));
            p.drawRoundedRect(QRectF(4, 2, 12, 16), 2, 2);
            p.setBrush(QColor(0x60, 0xA0, 0x60));
            p.drawRect(QRectF(6, 4, 8, 4));
            p.setBrush(QColor(0x40, 0x40, 0x40));
            // Two rows of three keys, 2 pixels wide with 1 between: x is 6, 9 and 12, y is 10 and
            // 13.
            for (int l = 0; l < 2; ++l)
                for (int c = 0; c < 3; ++c) p.drawRect(QRectF(6 + c * 3, 10 + l * 3, 2, 2));
            // Drawn last so that the arrow lies over the calculator; without it the two glyphs
            // would be the same picture.
            if (g == Glifo::DesfazCalcular) seta(QColor(0x10, 0x40, 0xC0));
            break;
        case Glifo::Aprovar:  // a green tick
            p.setPen(QPen(QColor(0x10, 0x90, 0x20), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawPolyline(QPolygonF({QPointF(3, 11), QPointF(8, 16), QPointF(17, 4)}));
            break;
        case Glifo::Retorna:  // a turning arrow
            seta(QColor(0x10, 0x40, 0xC0));
            break;
    }
    return img;
}

// The binding of a data-aware control, when it is one.
ui::DataBinding* vinculo(QWidget* w) {
    // A cross cast from the widget to its binding interface. It gives null for a control that is
    // not bound to a field, and callers must test for that.
    return dynamic_cast<ui::DataBinding*>(w);
}

}  // namespace

// The text is composed at the first call and kept for the life of the program, so the reference
// stays valid and later lists reuse it.
const std::string& SqlListaOrdemCompra() {
    static const std::string sql = montaLista();
    return sql;
}

// Sets the parameters for the plain list: one company, one line (0 for all lines), orders whose
// slaughter date lies between inicio and fim.
void ParametrosListaOrdemCompra(db::Query& q, double empresa, double linha, double inicio,
                                double fim) {
    q.paramByName("EMPRESA").setAsFloat(empresa);
    q.paramByName("ID_LINHA_PRODUCAO").setAsFloat(linha);
    // Zero turns these conditions off, as each is written "parameter = 0 OR ...". For
    // PROPRIETARIO_NOTA it picks the branch that tests the order's own supplier, which
    // PROPRIETARIO = 0 then leaves open.
    for (const char* zero : {"ASSESSOR", "PROPRIETARIO_NOTA", "PROPRIETARIO", "ID_ESPECIE_GADO",
                             "ID_ORDEM_COMPRA_GADO", "ORDEM_COMPRA", "FECHAMENTO", "EMISSAO"})
        q.paramByName(zero).setAsFloat(0);
    // The slaughter date is the one date filter in force; the order, closing and issue dates share
    // DATA_INICIO and DATA_FIM with it, so switching on a second one would ask for both dates
    // within the same period.
    q.paramByName("ABATE").setAsFloat(1);
    const char* const estados[] = {"PE", "FE", "RE", "AC", "AP", "CA"};
    // The query has six fixed placeholders, SITUACAO1 to SITUACAO6, and i + 1 fills them from the
    // six codes. A seventh state needs a change in the array, in the loop's bound and in the SQL's
    // IN list.
    for (int i = 0; i < 6; ++i)
        q.paramByName("SITUACAO" + std::to_string(i + 1)).setAsString(estados[i]);
    // Both ends belong to the period, as BETWEEN includes them.
    q.paramByName("DATA_INICIO").setAsDate(inicio);
    q.paramByName("DATA_FIM").setAsDate(fim);
}

// Switches the optional slaughter-date block of the list's SQL to match the ABATE parameter. The
// rows are the same either way, because with ABATE other than 0 the OR condition already demands
// that range; the block states it without the OR.
void AjustaBlocoDataAbate(db::Query& q) {
    const db::Param* abate = q.findParam("ABATE");
    // A query without the ABATE parameter has no such switch and is left as it is.
    if (!abate) return;
    // Decided by the database itself, on the value as the query binds it, so that the block
    // is on exactly when the condition of the text filters by the slaughter date.
    const bool semFiltro =
        !ConexaoDe(q)
             .selectValue("SELECT 1 FROM DUAL WHERE :ABATE = 0", {{"ABATE", abate->bindValue()}})
             .isNull();
    AlternaBlocosSQL(q, {kBlocoDataAbate}, !semFiltro);
}

// ---------------------------------------------------------------- construction

TF_OrdemCompra::TF_OrdemCompra(QWidget* parent, const QString& name)
    : TF_EntryGrid5(parent, name), m_relatorio(std::make_unique<RelatorioOrdemCompra>()) {
    setCaption("Ordens de Compra de Matéria Prima");
    resize(1100, 700);
    // The queries come first: criaLayout binds the combo to DS_Empresa, which criaConsultas
    // creates.
    criaConsultas();
    criaLayout();
    F_OrdemCompra = this;
    // The search window lives as long as the list (a child of it, freed with it).
    static_cast<void>(ui::make<TF_OrdemCompraPesquisa>(this).release());
}

TF_OrdemCompra::~TF_OrdemCompra() {
    // The data sources go before the controls that listen to them.
    DBLookupComboBox1->setListSource(nullptr);
    // Qt frees child widgets in the QWidget destructor, which runs after the members of this class
    // are gone. A control still attached at that point could reach a source that no longer exists.
    DBPlanner2->setDataSource(nullptr);
    // Compared first because a list built later may have taken over the global; that one must stay
    // registered.
    if (F_OrdemCompra == this) F_OrdemCompra = nullptr;
}

// Creates the queries and hooks up their events. CriaConsulta puts each query in an owning member
// and returns the plain pointer the rest of the class uses. Nothing is opened here: FormShow and
// Localiza do that once the parameters have values.
void TF_OrdemCompra::criaConsultas() {
    // CAMPO_ORDEM puts the lines of the session's company first. FormShow starts on the first
    // record, so the list opens on a line of that company when it has one the query accepts. Only
    // active lines of companies the user has permission for are offered.
    Q_Empresa = CriaConsulta(m_empresa, "Q_Empresa", R"(SELECT L.ID_LINHA_PRODUCAO,
       L.CODIGO_EMPRESA,
       L.DESCRICAO,
       CASE WHEN L.CODIGO_EMPRESA = ZEMPO.PKG_ZEMPO.GET_EMPRESA THEN 1 ELSE 2 END CAMPO_ORDEM,
       L.PESAGEM_ITEM_RECEBIMENTO,
       L.UTILIZA_INTEG_API_KORVANTA
  FROM ZEMPO_PCP.LINHA_PRODUCAO L
  JOIN ZEMPO_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = L.CODIGO_EMPRESA
 WHERE L.ATIVA = 1
   AND L.TIPO_PROCESSO = 'M'
   AND ZEMPO.PERMISSAO_EMPRESA(L.CODIGO_EMPRESA) = 1
 ORDER BY CAMPO_ORDEM, L.DESCRICAO)");
    m_dsEmpresa = std::make_unique<db::DataSource>(Q_Empresa, "DS_Empresa");
    DS_Empresa = m_dsEmpresa.get();

    // A row means that the user is listed for that company. Both sides are trimmed and compared in
    // upper case, so padding and letter case in the stored name do not matter.
    Q_Permissao = CriaConsulta(m_permissao, "Q_Permissao", R"(SELECT TRIM(P.USUARIO) USUARIO
  FROM ZEMPO_PEC.PERMISSAO_APROVACAO P
 WHERE P.CODIGO_EMPRESA = :EMPRESA
   AND UPPER(TRIM(P.USUARIO)) = UPPER(TRIM(:USUARIO)))");

    Q_Parametros = CriaConsulta(m_parametros, "Q_Parametros", R"(SELECT FILTRA_ORDEM_FECHADA,
       APROVACAO_ORDEM_COMPRA,
       BLOQ_NEGOCIACAO_OC_APROVADA,
       IMPRIME_DESPESAS_ACESSORIAS_OC
  FROM ZEMPO_PEC.PARAMETROS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)");

    Q_Parametro_Compra =
        CriaConsulta(m_parametroCompra, "Q_Parametro_Compra", R"(SELECT CODIGO_EMPRESA,
       CATEGORIA_ENTRADA_CT,
       UNIDADE_COMPRA,
       VISUALIZA_COMPRA_TRANSFERENCIA,
       UTILIZA_LIBERACAO_PRECO,
       PROGRAMA_BONUS,
       VALIDA_CADAST_AMBIENTAL_RURAL,
       INFORMAR_COMPRADOR_OC,
       CONTROLE_DESCONTO,
       CONTA_BANCARIA_FAVORECIDO,
       UTILIZA_FECHAMENTO_PREVISAO,
       UTILIZA_INTEGRACAO_NICEPLANET,
       NICEPLANET_CODIGO_UNIDADE,
       VISUALIZA_NEGOCIACAO_PESO_VIVO,
       VALIDAR_COTA_OC,
       VALIDAR_COTA_METODO,
       COTA_ABATE_DATA_DIGITACAO,
       APROVACAO_PRECO_ACIMA_WF,
       SEGMENTAR_ACERTO_VIVO_DESTINO,
       ACEITE_NEGOCIACAO_FUTURA,
       NEGOCIACAO_PESO_VIVO_LOTE,
       NVL(INFORMAR_GUIA_RECOLHIMENTO, 0) INFORMAR_GUIA_RECOLHIMENTO
  FROM ZEMPO_PEC.PARAMETRO_ORDEM_COMPRA_GADO
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)");
    // Hooked to the open itself, so that every reopening for another company also shows or hides
    // the forecast button.
    Q_Parametro_Compra->afterOpen = [this](db::Query& q) { Q_Parametro_CompraAfterOpen(q); };

    // Delivers the latest history entry of a farm by its greatest DATA. Two entries with the same
    // DATA both come back, and a farm without history gives no row.
    Q_VerificaSituacao =
        CriaConsulta(m_verificaSituacao, "Q_VerificaSituacao", R"(SELECT H.ID_PROPRIEDADE_RURAL,
       H.DATA,
       H.TIPO,
       H.SITUACAO_APROVACAO,
       H.MOTIVO
  FROM ZEMPO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE H
 WHERE H.ID_PROPRIEDADE_RURAL = :id_propriedade_rural
   AND H.DATA = (SELECT MAX(H2.DATA) FROM ZEMPO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE H2
                  WHERE H2.ID_PROPRIEDADE_RURAL = :id_propriedade_rural))");

    // Delivers the items of the price tables in force on data_filtro, first and last day included.
    // A null ENCERRADA counts as not closed.
    QPrecoOriginacao =
        CriaConsulta(m_precoOriginacao, "QPrecoOriginacao", R"(SELECT I.ID_PRECO_ORIGINACAO,
       I.ID_ESPECIE_GADO,
       I.VALOR_BASE,
       I.VALOR_MARGEM_NEGOCIACAO,
       P.DESCRICAO
  FROM ZEMPO_PEC.PRECO_ORIGINACAO P
  JOIN ZEMPO_PEC.PRECO_ORIGINACAO_ITEM I ON I.ID_PRECO_ORIGINACAO = P.ID_PRECO_ORIGINACAO
 WHERE P.SITUACAO = 'A'
   AND NVL(P.ENCERRADA, 0) = 0
   AND :data_filtro BETWEEN P.VIGENCIA_INICIAL AND P.VIGENCIA_FINAL
   AND P.CODIGO_EMPRESA = :codigo_empresa)");

    // Plain pointers into m_relatorio, which owns the objects. The constructor creates it in its
    // initializer list, before this method runs, so they are valid here and as long as the list
    // lives.
    Q_Relatorio = m_relatorio->Q_Relatorio;
    Q_RelatorioAdiantamento = m_relatorio->Q_RelatorioAdiantamento;
    ppReport1 = m_relatorio->ppReport1;
    ppReportAnexo = m_relatorio->ppReportAnexo;

    // ---- the list
    MainTable->sql().setText(SqlListaOrdemCompra());
    ConfiguraUpdateOrdemCompra(*UPD_MainTable);
    // Until the first Localiza the list matches nothing (there is no company 0).
    ParametrosListaOrdemCompra(*MainTable, 0, 0, 0, 0);
    // Run before every open and not only in Localiza, so a change of ABATE takes effect whoever
    // set the parameter.
    MainTable->beforeOpen = [](db::Query& q) { AjustaBlocoDataAbate(q); };
    MainTable->afterInsert = [this](db::Query& q) { MainTableAfterInsert(q); };
    MainTable->beforePost = [this](db::Query& q) { MainTableBeforePost(q); };
    MainTable->beforeDelete = [this](db::Query& q) { MainTableBeforeDelete(q); };
    MainTable->afterScroll = [this](db::Query& q) { MainTableAfterScroll(q); };
}

void TF_OrdemCompra::criaLayout() {
    // ---- tool bar: the three buttons of this list before "&Sair"
    b_enviar = ToolBar1->addButton("b_enviar", "&Enviar");
    btnReprogramar = ToolBar1->addButton("btnReprogramar", "&Reprogramar");
    btnReprogramar->setHint("Reprogramar ordem de compra para outra data de abate");
    btnFecharPrevisao = ToolBar1->addButton("btnFecharPrevisao", "&Fechar Previsão Abate");
    btnFecharPrevisao->setHint("Fechar Previsão Escala Abate");
    // Pushed far beyond the bar's width before arrange, so that it takes its place after the
    // buttons just added.
    B_Sair->move(ToolBar1->width() + 10000, B_Sair->y());
    ToolBar1->arrange();
    B_Pesquisa_Principal->show();

    // The three buttons share one handler, which tells them apart by Sender.
    B_Novo->onClick = [this](QObject* s) { B_NovoClick(s); };
    B_Altera->onClick = [this](QObject* s) { B_NovoClick(s); };
    B_Exclui->onClick = [this](QObject* s) { B_NovoClick(s); };
    B_Pesquisa_Principal->onClick = [this](QObject* s) { B_Pesquisa_PrincipalClick(s); };
    b_enviar->onClick = [this](QObject* s) { b_enviarClick(s); };
    btnReprogramar->onClick = [this](QObject* s) { btnReprogramarClick(s); };
    btnFecharPrevisao->onClick = [this](QObject* s) { btnFecharPrevisaoClick(s); };

    // ---- top panel
    Panel1 = new ui::Panel(this, "Panel1");
    Panel1->setBevelOuter(ui::BevelStyle::None);
    Panel1->resize(width(), 36);
    Panel1->setAlign(ui::Align::Top);
    Label1 = new ui::Label(Panel1, "Label1", "Linha Produção");
    Label1->move(8, 10);
    DBLookupComboBox1 = new ui::DBLookupComboBox(Panel1, "DBLookupComboBox1");
    DBLookupComboBox1->setGeometry(100, 6, 320, 22);
    DBLookupComboBox1->setStyle(ui::ComboStyle::DropDownList);
    // empresaLinha and linhaProducao read the current record of this source, not the combo's key.
    // The choice therefore counts through the record on which it leaves Q_Empresa.
    DBLookupComboBox1->setListSource(DS_Empresa);
    DBLookupComboBox1->setKeyField("ID_LINHA_PRODUCAO");
    DBLookupComboBox1->setListField("DESCRICAO");
    DBLookupComboBox1->onCloseUp = [this](QObject* s) { DBLookupComboBox1CloseUp(s); };
    Label2 = new ui::Label(Panel1, "Label2", "Data Base");
    Label2->move(440, 10);
    cxDatePeriodo = new ui::DateEdit(Panel1, "cxDatePeriodo");
    cxDatePeriodo->setGeometry(500, 6, 110, 22);

    // ---- bottom bar: state buttons and legend
    Panel2 = new ui::Panel(this, "Panel2");
    Panel2->setBevelOuter(ui::BevelStyle::None);
    Panel2->resize(width(), 46);
    Panel2->setAlign(ui::Align::Bottom);
    ToolBar2 = new ui::ToolBar(Panel2, "ToolBar2");
    ToolBar2->setGeometry(4, 2, 4 * 80, 42);
    ToolBar2->setButtonSize(80, 40);
    SpeedButton1 = ToolBar2->addButton("SpeedButton1", "&Fechar");
    SpeedButton2 = ToolBar2->addButton("SpeedButton2", "&Cancelar");
    SpeedButton3 = ToolBar2->addButton("SpeedButton3", "C&alcular");
    SpeedButton4 = ToolBar2->addButton("SpeedButton4", "A&provar");
    SpeedButton1->onClick = [this](QObject* s) { SpeedButton1Click(s); };
    SpeedButton2->onClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton3->onClick = [this](QObject* s) { SpeedButton3Click(s); };
    SpeedButton4->onClick = [this](QObject* s) { SpeedButton4Click(s); };
    // Disabled until AtivaBotoes has an order to judge by.
    for (ui::ToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4})
        b->setEnabled(false);
    LabelLegenda = new ui::Label(Panel2, "LabelLegenda", "Legenda:");
    LabelLegenda->setBold(true);
    // The bar starts at 4 and is 320 wide, so right() is 323 and the title goes to 339. The labels
    // follow at 415, 495, 575 and so on, 80 apart.
    int x = ToolBar2->geometry().right() + 16;
    LabelLegenda->move(x, 16);
    x += 76;
    // rotulo is a reference to the member pointer, so the loop below creates each label and stores
    // it in its member. The colours are fixed in this table, while those of the cards come from
    // CorItemOrdemCompra; a change to one does not reach the other.
    const struct {
        ui::Label*& rotulo;
        const char* nome;
        const char* texto;
        const char* cor;
    } legenda[] = {
        {LabelPendentes, "LabelPendentes", "Pendentes", "clBlack"},
        {LabelFechadas, "LabelFechadas", "Fechadas", "clRed"},
        {LabelAprovadas, "LabelAprovadas", "Aprovadas", "clBlue"},
        {LabelRecebidas, "LabelRecebidas", "Recebidas", "clGreen"},
        {LabelCalculadas, "LabelCalculadas", "Calculadas", "clPurple"},
        {LabelCanceladas, "LabelCanceladas", "Canceladas", "clFuchsia"},
    };
    for (const auto& l : legenda) {
        l.rotulo = new ui::Label(Panel2, l.nome, l.texto);
        l.rotulo->setFontColor(ui::colorFromName(l.cor));
        l.rotulo->setBold(true);
        l.rotulo->move(x, 16);
        x += 80;
    }

    // ---- the glyphs
    const struct {
        ui::Image*& imagem;
        const char* nome;
        Glifo glifo;
    } imagens[] = {
        {ImageFechar, "ImageFechar", Glifo::Fechar},
        {ImageCancelar, "ImageCancelar", Glifo::Cancelar},
        {ImageCalcular, "ImageCalcular", Glifo::Calcular},
        {ImageAprovar, "ImageAprovar", Glifo::Aprovar},
        {ImageRetorna, "ImageRetorna", Glifo::Retorna},
        {ImageDesfazCalcular, "ImageDesfazCalcular", Glifo::DesfazCalcular},
    };
    // These controls are never shown: they are a store of pictures. AtivaBotoes finds them by
    // object name, so the names in the table must stay equal to those that BotoesOrdemCompra
    // returns.
    for (const auto& i : imagens) {
        i.imagem = new ui::Image(this, i.nome);
        i.imagem->setPicture(desenha(i.glifo));
        i.imagem->hide();
    }
    SpeedButton1->setGlyph(QIcon(QPixmap::fromImage(ImageFechar->picture())));
    SpeedButton2->setGlyph(QIcon(QPixmap::fromImage(ImageCancelar->picture())));
    SpeedButton3->setGlyph(QIcon(QPixmap::fromImage(ImageCalcular->picture())));
    SpeedButton4->setGlyph(QIcon(QPixmap::fromImage(ImageAprovar->picture())));

    // ---- the planner: one column per day, 100 slots a day, items read-only
    DBPlanner2 = new ui::Planner(this, "DBPlanner2");
    DBPlanner2->setAlign(ui::Align::Client);
    DBPlanner2->setDateFormat("DD/MM/YYYY");
    DBPlanner2->setDayNames({"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"});
    DBPlanner2->setDayWidth(90);
    // The slot of a card is its CAMPO_RESOURCE, counted from 0, so a day has room for the numbers
    // 0 to 99.
    DBPlanner2->setSlotCount(100);
    DBPlanner2->setSlotHeight(120);
    DBPlanner2->onFieldsToItem = [this](ui::Planner& p, ui::PlannerItem& i) {
        DBPeriodSource1FieldsToItem(p, i);
    };
    DBPlanner2->onItemDblClick = [this](ui::Planner& p, const ui::PlannerItem& i) {
        DBPlanner2ItemDblClick(p, i);
    };
    // The slaughter date is given as both start and end, which keeps a card within its one day.
    // The order number identifies it, CAMPO_RESOURCE places it in the day and NUMERO_DESCRICAO_OC
    // is its marked-up text.
    DBPlanner2->setItemFields("Data Abate", "Data Abate", "Número Ordem Compra", "CAMPO_RESOURCE",
                              "NUMERO_DESCRICAO_OC");
    // Attached last, when the handlers and field names are in place, so that cards built from here
    // on already get their colours and text.
    DBPlanner2->setDataSource(DS_MainTable);
}

// ---------------------------------------------------------------- helpers

db::Session& TF_OrdemCompra::sessao() const {
    // The checks and look-ups of this class run on the list's own session and so see what it has
    // written but not yet committed.
    return ConexaoDe(*MainTable);
}

double TF_OrdemCompra::dataBase() const {
    // Dates are day numbers with the time as a fraction; floor keeps the day, so 45000.75 becomes
    // 45000. With an empty date edit the server's day is used, not the workstation's.
    if (const auto d = cxDatePeriodo->date()) return std::floor(*d);
    return std::floor(DataServidor());
}

double TF_OrdemCompra::empresaLinha() const {
    // Zero when no production line is available. As no company has the number 0, the list then
    // comes up empty instead of failing.
    if (!Q_Empresa->active() || Q_Empresa->isEmpty()) return 0;
    return Q_Empresa->fieldByName("CODIGO_EMPRESA").asFloat();
}

double TF_OrdemCompra::linhaProducao() const {
    // On its own, 0 would mean all lines to the list query. It occurs together with company 0, as
    // both come from the same record, so it does not widen the list.
    if (!Q_Empresa->active() || Q_Empresa->isEmpty()) return 0;
    return Q_Empresa->fieldByName("ID_LINHA_PRODUCAO").asFloat();
}

// ---------------------------------------------------------------- showing and reading the list

void TF_OrdemCompra::FormShow(QObject* Sender) {
    // The steps below depend on each other: the lines are read first, then the combo and the date
    // get their starting values, the permission is read for that line's company, and Localiza
    // comes when all of these are set.
    TF_EntryGrid5::FormShow(Sender);
    // Makes Localiza scroll to the base date instead of keeping the view.
    reposicionar_calendario = true;
    Q_Empresa->close();
    Q_Empresa->open();
    // Without any line the combo gets a null key, since an empty query has no record to read the
    // key from.
    DBLookupComboBox1->setKeyValue(
        Q_Empresa->isEmpty() ? Value() : Q_Empresa->fieldByName("ID_LINHA_PRODUCAO").value());
    cxDatePeriodo->setDate(std::floor(DataServidor()));
    Q_Permissao->close();
    Q_Permissao->paramByName("USUARIO").setAsString(sessao().user());
    Q_Permissao->paramByName("EMPRESA").setAsFloat(empresaLinha());
    Q_Permissao->open();
    Localiza();
    form = "O";
    EntrouPrevisoes = false;
    // Called once more for the case in which the open has left the buttons untouched; it only
    // depends on the current record, so repeating it does no harm.
    AtivaBotoes(*MainTable);
}

void TF_OrdemCompra::B_LocalizaClick(QObject* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    Localiza();
}

// Reads the whole screen again for the current line and base date. It changes nothing in the
// database, and other actions call it after their dialogs to show the new state.
void TF_OrdemCompra::Localiza() {
    const double empresa = empresaLinha();
    // The parameters are opened before the list because the cards' colours depend on
    // UTILIZA_FECHAMENTO_PREVISAO, which DBPeriodSource1FieldsToItem reads while the cards are
    // built.
    for (db::Query* q : {Q_Parametros, Q_Parametro_Compra}) {
        q->close();
        q->paramByName("CODIGO_EMPRESA").setAsFloat(empresa);
        q->open();
    }

    MainTable->close();
    // Must come before the parameters: it sets the period that periodStart and periodEnd return,
    // so the planner and the query cover the same days.
    ReposicionarCalendario();
    ParametrosListaOrdemCompra(*MainTable, empresa, linhaProducao(), DBPlanner2->periodStart(),
                               DBPlanner2->periodEnd());
    {
        // The list's per-row look-ups (forecast of the day, monitoring, distances) answer each
        // distinct argument once while the rows are read.
        const erp::LookupCacheScope consultas(sessao());
        MainTable->open();
    }
    // Repeated after the load. The period starts 14 days before the base date, so day 14, counted
    // from 0, is the base date itself.
    if (reposicionar_calendario) DBPlanner2->setFirstVisibleDay(14);
}

void TF_OrdemCompra::ReposicionarCalendario() {
    const double base = dataBase();
    // Two weeks to each side. With base 45000 the period runs from 44986 to 45014, 29 days with
    // both ends.
    DBPlanner2->setPeriod(base - 14, base + 14);
    // The scroll position changes only while the flag is set; with the flag off a new period
    // leaves it to the planner.
    if (reposicionar_calendario) DBPlanner2->setFirstVisibleDay(14);
}

void TF_OrdemCompra::DBLookupComboBox1CloseUp(QObject*) {
    // Runs at each closing of the drop-down. The company may change with the line, so the
    // parameters are read again too, not just the list.
    Localiza();
}

void TF_OrdemCompra::MainTableAfterOpen(db::Query& DataSet) {
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    // Fields keep their formats across reopens; setting one again would redraw every bound
    // control, the planner with all its items among them.
    auto formata = [&DataSet](const char* campo, const char* formato) {
        // A column missing from the result is passed over, so the tables of names may hold more
        // than the query delivers.
        db::Field* f = DataSet.findField(campo);
        if (f && f->displayFormat() != formato) f->setDisplayFormat(formato);
    };
    for (const char* c : kColunasValor) formata(c, kFormatoValorLista);
    for (const char* c : kColunasPeso) formata(c, kFormatoPesoLista);
    // Without a record no scroll follows: the state buttons must not keep an earlier order's.
    if (DataSet.isEmpty()) AtivaBotoes(DataSet);
}

void TF_OrdemCompra::Q_Parametro_CompraAfterOpen(db::Query& DataSet) {
    // The emptiness test comes first, as a company without a parameter row has no field value to
    // read; its button stays hidden.
    const bool fecha =
        !DataSet.isEmpty() && DataSet.fieldByName("UTILIZA_FECHAMENTO_PREVISAO").asInteger() == 1;
    btnFecharPrevisao->setVisible(fecha);
}

void TF_OrdemCompra::MainTableAfterScroll(db::Query& DataSet) {
    // Follows every change of the current record, so the buttons always speak of the order on
    // which the next click will act.
    AtivaBotoes(DataSet);
    const db::Field* escala = DataSet.findField("SITUACAO_ESCALA_OC");
    // One button serves both directions: the state of the day's forecast decides whether it offers
    // to close or to reopen. btnFecharPrevisaoClick hands this caption and hint on to the dialog,
    // so the two must be changed together.
    if (escala && SituacaoPrevisaoEscala::PermiteReabrir(escala->asString())) {
        btnFecharPrevisao->setCaption("&Reabrir Previsão Abate");
        btnFecharPrevisao->setHint("Reabrir previsão de Escala de Abate por linha");
    } else {
        btnFecharPrevisao->setCaption("&Fechar Previsão Abate");
        btnFecharPrevisao->setHint("Fechar previsão de Escala de Abate por linha");
    }
}

// Sets enabled state, hint and glyph of the four state buttons for the current record. The rules
// are in BotoesOrdemCompra; this method only gathers what they need and applies the answer.
void TF_OrdemCompra::AtivaBotoes(db::Query& M_Table) {
    const bool temOrdem = M_Table.active() && !M_Table.isEmpty();
    // With no order the state is an empty text, and the rules are asked with that instead of a
    // stale state.
    const std::string situacao = temOrdem ? M_Table.fieldByName("Situação").asString() : "";
    CondicoesAprovacao aprovacao;
    // The approval conditions need the database, and this method runs at every scroll. They are
    // read just for the two states listed here; for the others the default values go to the rules.
    if (situacao == SituacaoOrdemCompra::Fechada || situacao == SituacaoOrdemCompra::Aprovada)
        aprovacao = LeCondicoesAprovacao(sessao(), M_Table.fieldByName("Empresa").asFloat(),
                                         sessao().user());
    const BotoesSituacao b = BotoesOrdemCompra(situacao, aprovacao);
    // Holds pointers into b, which must therefore outlive the loop.
    const std::pair<ui::ToolButton*, const BotaoSituacao*> botoes[] = {
        {SpeedButton1, &b.fechar},
        {SpeedButton2, &b.cancelar},
        {SpeedButton3, &b.calcular},
        {SpeedButton4, &b.aprovar},
    };
    for (const auto& [botao, estado] : botoes) {
        botao->setEnabled(estado->habilitado);
        botao->setHint(qs(std::string(estado->dica)));
        // The rules name the picture by its object name. When no Image has that name, the button
        // keeps the glyph it had.
        if (auto* imagem = findChild<ui::Image*>(qs(std::string(estado->imagem))))
            botao->setGlyph(QIcon(QPixmap::fromImage(imagem->picture())));
    }
}

// ---------------------------------------------------------------- the planner

void TF_OrdemCompra::DBPeriodSource1FieldsToItem(ui::Planner&, ui::PlannerItem& Item) {
    db::Query& q = *MainTable;
    const db::Field* situacao = q.findField("Situação");
    const db::Field* escala = q.findField("SITUACAO_ESCALA_OC");
    // Without both columns there is nothing to choose a colour by, and the card keeps the
    // planner's look.
    if (!situacao || !escala) return;
    // Other rows are read by number, without moving the cursor. Moving it would fire
    // MainTableAfterScroll for each card and leave the user on another order.
    auto valor = [&](const db::Field& f) {
        return Item.row == q.currentRow() ? f.value() : q.valueAt(Item.row, f);
    };
    // Same test as in Q_Parametro_CompraAfterOpen: the forecast's state colours a card only for
    // companies that use the closing of the forecast.
    const bool fechaPrevisao =
        Q_Parametro_Compra->active() && !Q_Parametro_Compra->isEmpty() &&
        Q_Parametro_Compra->fieldByName("UTILIZA_FECHAMENTO_PREVISAO").asInteger() == 1;
    const CoresItemOrdemCompra cores =
        CorItemOrdemCompra(valor(*situacao).asString(), fechaPrevisao, valor(*escala).asString());
    Item.textColor = ui::colorFromName(qs(cores.fonte));
    // An empty background name means that the rule sets none, so the planner's own colour stays.
    if (!cores.fundo.empty()) Item.color = ui::colorFromName(qs(cores.fundo));
    // A card cannot be changed in place; the date and the rest are altered through the detail or
    // the Reprogramar dialog.
    Item.readOnly = true;
}

void TF_OrdemCompra::DBPlanner2ItemDblClick(ui::Planner&, const ui::PlannerItem&) {
    // Goes through the button instead of calling the handler: a disabled button blocks the double
    // click as well, and B_NovoClick gets B_Altera as its Sender.
    if (B_Altera->isEnabled()) B_Altera->click();
}

// ---------------------------------------------------------------- new, alter, delete

void TF_OrdemCompra::B_NovoClick(QObject* Sender) {
    // Handles new, alter and delete with a detail dialog that lives for one operation only. It
    // works directly on MainTable, so the events of the list fire during its work.
    TF_EntryGrid5::B_NovoClick(Sender);
    ui::FormPtr<TF_OrdemCompraDetalhe> detalhe = ui::make<TF_OrdemCompraDetalhe>();
    // Published before the operation starts, because MainTableAfterInsert and MainTableBeforePost
    // look for the dialog here while it runs.
    F_OrdemCompraDetalhe = detalhe.get();
    // Cleans up on every way out, exceptions included. It is declared after detalhe and so
    // destroyed before it: the global is null by the time the dialog is freed. The flag makes the
    // next Localiza return to the base date.
    struct Libera {
        TF_OrdemCompra* lista;
        ~Libera() {
            lista->reposicionar_calendario = true;
            F_OrdemCompraDetalhe = nullptr;
        }
    } libera{this};
    if (Sender == B_Novo) {
        detalhe->NovoRegistro(*MainTable);
    } else if (Sender == B_Altera) {
        detalhe->AlteraRegistro(*MainTable);
    } else if (Sender == B_Exclui) {
        detalhe->ExcluiRegistro(*MainTable, true, ui::mrNone);
        // Builds the cards anew after the deletion, from the records that are left.
        DBPlanner2->rebuild();
    }
}

void TF_OrdemCompra::MainTableAfterInsert(db::Query& DataSet) {
    NovaOrdemCompra nova;
    // Drawn when the insert starts, not when it is saved, so the order has its number while it is
    // being typed. An insert that is cancelled leaves a gap.
    nova.numero = ProximoSequencial("ZEMPO_PEC.SQ_ORDEM_COMPRA_GADO");
    // The workstation's local day without the time, unlike dataBase, which falls back on the
    // server's.
    nova.dataLocal = std::floor(db::localNowDays());
    nova.usuario = UsuarioBanco();
    nova.empresa = empresaLinha();
    nova.linhaProducao = linhaProducao();
    PreencheNovaOrdemCompra(DataSet, nova);
    // Resets the reference to a modification in the dialog, so that a new order does not inherit
    // one. An insert without an open dialog skips this.
    if (F_OrdemCompraDetalhe) F_OrdemCompraDetalhe->v_id_modifica_oc = 0;
    // Runs after PreencheNovaOrdemCompra, because it needs the slaughter date as that call left
    // it. The count of orders stored for the date becomes the slot: with three it is 3, the next
    // after 0, 1 and 2. The next read of the list replaces it by its own numbering.
    DataSet.fieldByName("CAMPO_RESOURCE")
        .setValue(
            sessao().selectValue("SELECT /*PRG# 7184*/ COUNT(*) FROM ZEMPO_PEC.ORDEM_COMPRA_GADO "
                                 "WHERE DATA_ABATE = :DATA_ABATE",
                                 {{"DATA_ABATE", DataSet.fieldByName("Data Abate").value()}}));
}

void TF_OrdemCompra::MainTableBeforeDelete(db::Query& DataSet) {
    // Runs just before the order's own delete, on the same session. If it throws, the order is not
    // deleted.
    ExcluiSolicitacoesModificacao(ConexaoDe(DataSet),
                                  DataSet.fieldByName("Número Ordem Compra").asFloat());
}

void TF_OrdemCompra::MainTableBeforePost(db::Query& DataSet) {
    // Gathers what the save rules need and hands it to AplicaRegrasGravacaoOrdemCompra. Questions
    // to the user and the registry query go in as functions, so the rules themselves need no
    // window.
    ContextoRegrasOrdemCompra ctx;
    ctx.sessao = &ConexaoDe(DataSet);
    ctx.ordem = &DataSet;
    ctx.parametroCompra = Q_Parametro_Compra;
    ctx.empresaLista = empresaLinha();
    // Says whether there is a visible dialog in which the user can correct the order; a post may
    // also happen without one.
    ctx.detalheVisivel = F_OrdemCompraDetalhe && F_OrdemCompraDetalhe->isVisible();
    ctx.confirma = [](const std::string& pergunta) {
        return ui::messages().confirm(qs(pergunta)) == ui::MessageButton::Yes;
    };
    // The registry's answer may take up to the outside call's deadline: inside a save it is
    // asked before the save's unit, never while the unit holds the file.
    ctx.consultaCNPJ = [this](double empresa, const std::string& cnpj, const std::string& uf) {
        // The text is the key of the question. It holds all three arguments, separated by a
        // control character that does not occur in them, so that "1" with "23" and "12" with "3"
        // stay different. The function captures its arguments by value, as it may run apart from
        // this call.
        return ForaDaUnidade<int>(
            "ConsultaCNPJ\x1f" + db::floatToStr(empresa) + "\x1f" + cnpj + "\x1f" + uf,
            [this, empresa, cnpj, uf] {
                // Created at the first query and kept in m_sefaz for the later ones; orders that
                // need no query never pay for it.
                if (!m_sefaz) {
                    m_sefaz = ui::make<TF_SEFAZ>(this);
                    F_SEFAZ = m_sefaz.get();
                }
                return F_SEFAZ->ConsultaCNPJ(empresa, cnpj, uf);
            });
    };
    // A refusal gives the focus to the detail's control bound to the field it names, when the
    // detail is showing and the control can take it.
    ExigeVerificacao(AplicaRegrasGravacaoOrdemCompra(ctx), [](const std::string& campo) {
        TF_OrdemCompraDetalhe* d = F_OrdemCompraDetalhe;
        if (!d || !d->isVisible()) return;
        const QString nome = qs(campo);
        for (QWidget* w : d->findChildren<QWidget*>()) {
            ui::DataBinding* b = vinculo(w);
            // Unbound widgets and other fields are passed over; the name is compared without
            // regard to case.
            if (!b || b->dataField().compare(nome, Qt::CaseInsensitive) != 0) continue;
            if (ui::Control* c = ui::asControl(w)) c->setFocusIfCan();
            // The search ends at the first control bound to the field, even when that one cannot
            // take the focus.
            return;
        }
    });
}

// ---------------------------------------------------------------- printing

void TF_OrdemCompra::B_PrintClick(QObject* Sender) {
    TF_EntryGrid5::B_PrintClick(Sender);
    if (!MainTable->active() || MainTable->isEmpty()) return;
    // Keeps the report open on this order until the method ends. It is declared before the preview
    // and so outlives it, which the preview needs while it shows pages.
    const RelatorioOrdemCompra::Aberto aberto(*m_relatorio, NumeroDaOrdem(*MainTable));
    // Set at each print, since the same report object also serves the e-mail and its device is not
    // to be taken for granted.
    ppReport1->setDeviceType(print::Report::Device::Screen);
    ui::FormPtr<TF_Preview> preview = ui::make<TF_Preview>(this);
    preview->Execute(*ppReport1);
}

// ---------------------------------------------------------------- actions of other screens

void TF_OrdemCompra::B_Pesquisa_PrincipalClick(QObject*) {
    // The search window is not modal and is created once by the constructor. show alone would not
    // bring an already open window to the front, hence raise and activateWindow.
    if (!F_OrdemCompraPesquisa) return;
    F_OrdemCompraPesquisa->show();
    F_OrdemCompraPesquisa->raise();
    F_OrdemCompraPesquisa->activateWindow();
}
void TF_OrdemCompra::b_enviarClick(QObject*) {
    if (!MainTable->active() || MainTable->isEmpty()) return;
    // Uses the list's own report object, so the order sent by e-mail comes from the same source as
    // the printed one.
    EnviaEmailOrdemCompra(*m_relatorio, NumeroDaOrdem(*MainTable),
                          MainTable->fieldByName("Empresa").asInteger(), this);
}
namespace {
// The list is read again when the dialog ends, however it ends.
struct LocalizaAoFim {
    TF_OrdemCompra* lista;
    ~LocalizaAoFim() {
        // An exception that leaves a destructor ends the program, and this one may run while
        // another exception is on its way. A failed reload is therefore dropped here, and the
        // error of the dialog itself still reaches the user.
        try {
            lista->Localiza();
        } catch (...) {
        }
    }
};
}  // namespace

void TF_OrdemCompra::btnFecharPrevisaoClick(QObject*) {
    if (!MainTable->active() || MainTable->isEmpty()) return;
    ui::FormPtr<TF_OrdemCompraFecharPrevisaoEscala> dialogo =
        ui::make<TF_OrdemCompraFecharPrevisaoEscala>(this);
    const db::Field& abate = MainTable->fieldByName("Data Abate");
    // An order without a slaughter date leaves the dialog's own starting date in place.
    if (!abate.isNull()) dialogo->vDataAbate = abate.asFloat();
    dialogo->vIdLinhaProducao = MainTable->fieldByName("ID_LINHA_PRODUCAO").asFloat();
    // Passes on whether the action closes or reopens, as MainTableAfterScroll set it for this
    // order.
    dialogo->btnFechar->setCaption(btnFecharPrevisao->caption());
    dialogo->btnFechar->setHint(btnFecharPrevisao->hint());
    // Declared after the dialog and destroyed before it, so the list is read again once showModal
    // is over. The values of the current order must be taken before, as the reload may move to
    // another record.
    const LocalizaAoFim localiza{this};
    ui::showModal(*dialogo);
}

void TF_OrdemCompra::btnReprogramarClick(QObject*) {
    if (!MainTable->active() || MainTable->isEmpty()) return;
    ui::FormPtr<TF_OrdemCompraReprogramar> dialogo = ui::make<TF_OrdemCompraReprogramar>(
        this, MainTable->fieldByName("ID_ORDEM_COMPRA_GADO").asFloat());
    // As in btnFecharPrevisaoClick: the reload shows the card on its new day, also when the dialog
    // ends by an exception.
    const LocalizaAoFim localiza{this};
    ui::showModal(*dialogo);
}

// ---------------------------------------------------------------- checks of the current order

bool TF_OrdemCompra::VerificaSituacao(bool validar_recebimento) {
    // The prefix zempo:: is needed: inside the class the plain name finds this method, not the
    // free function that does the check. Like the other checks below, it needs an open list with a
    // current order.
    return MostraVerificacao(
        zempo::VerificaSituacao(sessao(), MainTable->fieldByName("Número Ordem Compra").asFloat(),
                                validar_recebimento, false));
}

bool TF_OrdemCompra::ValidaPropriedade(double id_propriedade, double id_proprietario) {
    // Works on the two numbers passed in, not on the current order, so it also serves a farm or
    // supplier that has not been saved yet.
    return MostraVerificacao(zempo::ValidaPropriedade(sessao(), id_propriedade, id_proprietario));
}

bool TF_OrdemCompra::validarOCTerceiro() {
    // Only gives the answer; unlike the two checks above it shows no message, which is left to the
    // caller.
    return zempo::validarOCTerceiro(sessao(), MainTable->fieldByName("TIPO_ABATE").asString(),
                                    MainTable->fieldByName("Código Pecuarista").asFloat());
}

bool TF_OrdemCompra::VerificaExisteAbate() {
    return zempo::VerificaExisteAbate(sessao(),
                                      MainTable->fieldByName("Número Ordem Compra").asFloat());
}

bool TF_OrdemCompra::VerificaExisteEscalaAbate() {
    // Reads the database at each call, so the answer holds for that moment and is not to be kept
    // across a change of the schedule.
    return zempo::VerificaExisteEscalaAbate(
        sessao(), MainTable->fieldByName("Número Ordem Compra").asFloat());
}

}  // namespace zempo
