#include "payables/TituloPagarDataPagamento.h"

#include <QImage>
#include <cmath>
#include <optional>
#include <vector>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/DetailGrid5.h"
#include "forms/base/Logotipo.h"
#include "forms/base/Preview.h"
#include "platform/db/abort.h"
#include "platform/db/datetime.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/print/report.h"
#include "platform/text/taxid.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

using db::Value;

// ---------------------------------------------------------------- statements

const char* const kSqlEmpresaRecibo =
    R"(SELECT /*PRG #4043*/ E.RAZAO_SOCIAL, C.UF, E.ENDERECO || ' ' || E.NUMERO "Filial",
       C.DESCRICAO || '-' || E.CEP "Endereço", C.DESCRICAO CIDADE,
       C.DESCRICAO || ' - ' || C.UF CIDADE_UF, E.TELEFONE FAX, E.CGC,
       DECODE(E.TIPO_PESSOA, 'J', ZEMPO.FORMATA_CNPJ(E.CGC), ZEMPO.FORMATA_CPF(E.CGC)) CGC_FORMATADO,
       E.INSCRICAO_ESTADUAL,
       ZEMPO.FORMATA_RG_INSCRICAO(E.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_FORMATADO
  FROM ZEMPO_FIS.EMPRESA E
  LEFT JOIN ZEMPO_FIN.CIDADE C ON C.ID_CIDADE = E.CODIGO_CIDADE
 WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

const char* const kSqlFirmaRecibo =
    R"(SELECT /*PRG #4043*/ E.RAZAO_SOCIAL, E.ENDERECO || ' ' || E.NUMERO ENDERECO,
       C.DESCRICAO CIDADE, C.DESCRICAO || ' - ' || C.UF CIDADE_UF, E.TELEFONE FONE, E.CGC,
       E.INSCRICAO_ESTADUAL
  FROM ZEMPO_FIS.EMPRESA E
  LEFT JOIN ZEMPO_FIN.CIDADE C ON C.ID_CIDADE = E.CODIGO_CIDADE
 WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// "d de <mês> de aaaa" of a date.
#define ZEMPO_RECIBO_DATA_EXTENSO(D)                 \
    "TO_CHAR(" D ", 'FMDD') || ' de ' || TO_CHAR(" D \
    ", 'FMmonth', 'NLS_DATE_LANGUAGE = PORTUGUESE') || ' de ' || TO_CHAR(" D ", 'YYYY')"

// The selected payables (ZEMPO.CLAUSULA_IN key 0, the session's own rows).
#define ZEMPO_RECIBO_SELECIONADO(T) \
    T ".SEQUENCIAL_TITULO_PAGAR IN (SELECT C.NUMERO FROM ZEMPO.CLAUSULA_IN C WHERE C.CHAVE = 0)"
// ... of the supplier (or customer) :codigo_fornecedor.
#define ZEMPO_RECIBO_DO_FORNECEDOR(T, P) \
    ZEMPO_RECIBO_SELECIONADO(T) " AND NVL(" T ".CODIGO_FORNECEDOR, " T ".CODIGO_CLIENTE) = " P

const char* const kSqlReciboFornecedor = R"(SELECT /*PRG #4043*/ V.CODIGO_FORNECEDOR, V.TIPO_PESSOA,
       V.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, V.ENDERECO ENDERECO_FORNECEDOR, V.UF,
       V.CIDADE CIDADE_FORNECEDOR, V.CNPJ, V.FONE, V.CODIGO_BANCO, V.AGENCIA, V.CONTA,
       MAX(V.RAZAO_SOCIAL_EMPRESA) RAZAO_SOCIAL_EMPRESA, MAX(V.CIDADE_EMPRESA) CIDADE_EMPRESA,
       V.CGC, )" ZEMPO_RECIBO_DATA_EXTENSO("NVL(:data, SYSDATE)") R"( ATUAL_EMISSAO,
       ZEMPO_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(V.CODIGO_FORNECEDOR, :data) NUMERO_TITULO,
       ZEMPO_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO(V.CODIGO_FORNECEDOR, :data) EMISSAO,
       ZEMPO_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO(V.CODIGO_FORNECEDOR, :data) VENCIMENTO,
       ZEMPO_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO(V.CODIGO_FORNECEDOR, :data) OBSERVACAO,
       SUM(V.VALOR_LIQUIDO) VALOR_LIQUIDO, SUM(V.VALOR) VALOR_TOTAL,
       SUM(SUM(V.VALOR)) OVER (PARTITION BY V.CODIGO_FORNECEDOR) VALOR_TITULO,
       CASE WHEN V.DATA_BAIXA IS NULL THEN 0 ELSE 1 END BAIXA_LIQUIDADA,
       :lista_valor_liquidado LISTA_VALOR_LIQUIDADO
  FROM ZEMPO_FIN.V_TITULO_PAGAR V
 WHERE )" ZEMPO_RECIBO_SELECIONADO("V") R"(
   AND V.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM ZEMPO.EMPRESAS_PERMITIDAS P)
   AND (NVL((SELECT Z.IMPRIME_RECIBO_PAGAR FROM ZEMPO.CONFIG_ZEMPO Z), ' ') NOT IN ('LAYOUT_C', 'LAYOUT_D')
        OR EXISTS (SELECT 1 FROM ZEMPO_FIN.PAGAMENTO_TITULO P
                    WHERE P.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR AND TRUNC(P.DATA) = :data))
 GROUP BY V.CODIGO_FORNECEDOR, V.TIPO_PESSOA, V.RAZAO_SOCIAL, V.ENDERECO, V.UF, V.CIDADE, V.CNPJ,
          V.FONE, V.CODIGO_BANCO, V.AGENCIA, V.CONTA, V.CGC,
          CASE WHEN V.DATA_BAIXA IS NULL THEN 0 ELSE 1 END
 ORDER BY V.RAZAO_SOCIAL, V.CODIGO_FORNECEDOR, BAIXA_LIQUIDADA DESC)";

// Every payment row of the supplier's selected payables: title payments, invoice payments,
// reversed payments (the reversed movement) and their reversals (the movement the reversal
// made, taking the amount back), and the occurrences that rebate the payable.
const char* const kSqlLinhasPagamento = R"(SELECT P.DATA, B.DESCRICAO,
       '(' || M.ESPECIE || ') ' || M.DOCUMENTO DOCUMENTO, P.VALOR_LIQUIDO VALOR
  FROM ZEMPO_FIN.PAGAMENTO_TITULO P
  JOIN ZEMPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR
  LEFT JOIN ZEMPO_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA
  LEFT JOIN ZEMPO_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO
 WHERE )" ZEMPO_RECIBO_DO_FORNECEDOR("T", ":codigo_fornecedor") R"(
UNION ALL
SELECT F.DATA, B.DESCRICAO, '(' || E.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO, F.VALOR_LIQUIDO
  FROM ZEMPO_FIN.PAGAMENTO_FATURA F
  JOIN ZEMPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR
  LEFT JOIN ZEMPO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN ZEMPO_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA
 WHERE )" ZEMPO_RECIBO_DO_FORNECEDOR("T", ":codigo_fornecedor") R"(
UNION ALL
SELECT M.DATA, B.DESCRICAO, '(' || M.ESPECIE || ') ' || M.DOCUMENTO, R.VALOR_LIQUIDO
  FROM ZEMPO_FIN.ESTORNO_PAGAMENTO_TITULO R
  JOIN ZEMPO_FIN.ESTORNO_PAGAMENTO EP ON EP.ID_ESTORNO_PAGAMENTO = R.ID_ESTORNO_PAGAMENTO
  JOIN ZEMPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = R.SEQUENCIAL_TITULO_PAGAR
  LEFT JOIN ZEMPO_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.ID_MOVIMENTO_ESTORNADO
  LEFT JOIN ZEMPO_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA
 WHERE )" ZEMPO_RECIBO_DO_FORNECEDOR("T", ":codigo_fornecedor") R"(
UNION ALL
SELECT EP.DATA, B.DESCRICAO, '(' || M.ESPECIE || ') ' || M.DOCUMENTO, -R.VALOR_LIQUIDO
  FROM ZEMPO_FIN.ESTORNO_PAGAMENTO_TITULO R
  JOIN ZEMPO_FIN.ESTORNO_PAGAMENTO EP ON EP.ID_ESTORNO_PAGAMENTO = R.ID_ESTORNO_PAGAMENTO
  JOIN ZEMPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = R.SEQUENCIAL_TITULO_PAGAR
  LEFT JOIN ZEMPO_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.ID_MOVIMENTO_GERADO
  LEFT JOIN ZEMPO_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA
 WHERE )" ZEMPO_RECIBO_DO_FORNECEDOR("T", ":codigo_fornecedor") R"(
UNION ALL
SELECT H.DATA, O.DESCRICAO, '(OCOR.)', TO_NUMBER(H.COMPLEMENTO)
  FROM ZEMPO_FIN.HISTORICO_OCORRENCIA H
  JOIN ZEMPO_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR
  JOIN ZEMPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = H.SEQUENCIAL_TITULO_PAGAR
 WHERE )" ZEMPO_RECIBO_DO_FORNECEDOR("T", ":codigo_fornecedor") R"(
   AND O.COMPLEMENTO = 1 AND O.TIPO_COMPLEMENTO = 'N' AND O.ATUALIZA_TITULO = 1
   AND O.CAMPO_MODIFICACAO = 'A' AND :lista_valor_liquidado = 'N')";

std::string sqlPagamentoRecibo() {
    return std::string("SELECT /*PRG #4043*/ SUM(X.VALOR) VALOR_PAGO FROM (") +
           kSqlLinhasPagamento + ") X";
}

std::string sqlFormaPagamentoRecibo() {
    return std::string(
               "SELECT /*PRG #4043*/ 'Tipo: ' || RPAD(NVL(X.DESCRICAO, ' '), 30) TIPO,\n"
               "       'Documento: ' || RPAD(NVL(X.DOCUMENTO, ' '), 35) DOCUMENTO,\n"
               "       'Data: ' || TO_CHAR(X.DATA, 'dd/mm/rrrr') DATA,\n"
               "       'Valor : ' || TO_CHAR(X.VALOR, 'FM99G999G990D00') VALOR\n"
               "  FROM (") +
           kSqlLinhasPagamento + ") X\n ORDER BY X.DATA";
}

// A paying settlement type.
#define ZEMPO_RECIBO_BAIXA_PAGA(B) B ".PAGAR = 1 AND " B ".TIPO IN ('B', 'C', 'D')"

// The paying settlements of payable T, both kinds, on any date.
#define ZEMPO_RECIBO_QTD_BAIXAS(T) \
    "(SELECT COUNT(*) FROM ZEMPO_FIN.PAGAMENTO_TITULO P2 JOIN ZEMPO_FIN.TIPO_BAIXA B2 ON "         \
    "B2.CODIGO_TIPO_BAIXA = P2.CODIGO_TIPO_BAIXA WHERE P2.SEQUENCIAL_TITULO_PAGAR = " T            \
    ".SEQUENCIAL_TITULO_PAGAR AND " ZEMPO_RECIBO_BAIXA_PAGA("B2") ") + (SELECT COUNT(*) FROM "    \
    "ZEMPO_FIN.PAGAMENTO_FATURA F2 JOIN ZEMPO_FIN.TIPO_BAIXA B2 ON B2.CODIGO_TIPO_BAIXA = "         \
    "F2.CODIGO_TIPO_BAIXA WHERE F2.SEQUENCIAL_TITULO_PAGAR = " T ".SEQUENCIAL_TITULO_PAGAR AND " \
    ZEMPO_RECIBO_BAIXA_PAGA("B2") ")"

const char* const kSqlHistoricoRecibo = R"(SELECT /*PRG #4044*/ X.DATA_PAGAMENTO, X.DATA_BAIXA,
       SUM(X.VALOR_LIQUIDO) OVER () TOTAL_VALOR_LIQUIDO, X.QTD_BAIXAS, X.SEQUENCIAL_TITULO_PAGAR,
       'Título No. ' || X.NUMERO_TITULO || ': ' NUMERO_TITULO, X.OBSERVACAO,
       CASE WHEN X.CODIGO_TIPO_BAIXA = 29
            THEN X.TIPO || ' do Banco ' || X.CODIGO_BANCO || ' - ' || X.NOME_BANCO
            ELSE X.TIPO || ' Nº ' || X.DOCUMENTO || ' do Banco ' || X.CODIGO_BANCO || ' - ' || X.NOME_BANCO
       END ||
       CASE WHEN X.FATURA = 1
              OR SUM(1 - X.FATURA) OVER (PARTITION BY X.SEQUENCIAL_TITULO_PAGAR) > 1
            THEN ' no valor de ' || X.CIFRA || TO_CHAR(X.VALOR_LIQUIDO, 'FM99G999G990D00')
       END DESCRICAO
  FROM (SELECT P.DATA DATA_PAGAMENTO, P.DATA_CRIACAO, T.DATA_BAIXA, P.VALOR_LIQUIDO,
               )" ZEMPO_RECIBO_QTD_BAIXAS("T") R"( QTD_BAIXAS,
               T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, P.OBSERVACAO, P.CODIGO_TIPO_BAIXA,
               B.DESCRICAO TIPO, M.DOCUMENTO, A.CODIGO_BANCO, BC.NOME NOME_BANCO, I.CIFRA, 0 FATURA
          FROM ZEMPO_FIN.PAGAMENTO_TITULO P
          JOIN ZEMPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR
          JOIN ZEMPO_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA
          LEFT JOIN ZEMPO_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO
          LEFT JOIN ZEMPO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE
          LEFT JOIN ZEMPO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA
          LEFT JOIN ZEMPO_FIN.BANCO BC ON BC.CODIGO_BANCO = A.CODIGO_BANCO
          LEFT JOIN ZEMPO_FIN.INDICE I ON I.CODIGO_INDICE = NVL(P.MOEDA_PAGAMENTO, T.CODIGO_INDICE)
         WHERE )" ZEMPO_RECIBO_DO_FORNECEDOR("T", ":CODIGO_FORNECEDOR") R"(
           AND TRUNC(P.DATA) = :Data AND )" ZEMPO_RECIBO_BAIXA_PAGA("B") R"(
        UNION ALL
        SELECT F.DATA, F.DATA_CRIACAO, T.DATA_BAIXA, F.VALOR_LIQUIDO, )" ZEMPO_RECIBO_QTD_BAIXAS(
    "T") R"(,
               T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, F.OBSERVACAO, F.CODIGO_TIPO_BAIXA,
               B.DESCRICAO, T.NUMERO_TITULO, NULL, NULL, I.CIFRA, 1
          FROM ZEMPO_FIN.PAGAMENTO_FATURA F
          JOIN ZEMPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR
          JOIN ZEMPO_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA
          LEFT JOIN ZEMPO_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE
         WHERE )" ZEMPO_RECIBO_DO_FORNECEDOR("T", ":CODIGO_FORNECEDOR") R"(
           AND TRUNC(F.DATA) = :Data AND )" ZEMPO_RECIBO_BAIXA_PAGA("B") R"() X
 ORDER BY X.DATA_PAGAMENTO, X.DATA_CRIACAO, X.SEQUENCIAL_TITULO_PAGAR)";

const char* const kSqlUltimoPagamento =
    "SELECT /*PRG #4043*/ MAX(X.DATA) FROM (SELECT TRUNC(P.DATA) DATA FROM "
    "ZEMPO_FIN.PAGAMENTO_TITULO P JOIN ZEMPO_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = "
    "P.CODIGO_TIPO_BAIXA WHERE P.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND " ZEMPO_RECIBO_BAIXA_PAGA(
        "B") " UNION ALL SELECT TRUNC(F.DATA) FROM ZEMPO_FIN.PAGAMENTO_FATURA F JOIN "
             "ZEMPO_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA WHERE "
             "F.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND " ZEMPO_RECIBO_BAIXA_PAGA("B") ") X";

// Layout A: the late days of a payable (from its due date to its settlement, or today).
#define ZEMPO_RECIBO_DIAS_ATRASO \
    "GREATEST(NVL(TRUNC(V.DATA_BAIXA), TRUNC(SYSDATE)) - TRUNC(V.DATA_VENCIMENTO), 0)"
const char* const kSqlReciboLayoutA =
    R"(SELECT /*PRG #4043*/ V.SEQUENCIAL_TITULO_PAGAR, V.VALOR, V.NUMERO_TITULO, V.DATA_VENCIMENTO,
       V.VALOR_LIQUIDO, V.RAZAO_SOCIAL, V.ENDERECO, V.CIDADE, V.UF, V.CGC, V.CNPJ, V.FONE,
       V.CODIGO_BANCO, V.NOME_BANCO, V.AGENCIA, V.CONTA,
       'Recebemos de ' || UPPER(V.RAZAO_SOCIAL_EMPRESA) RECEBEMOS_DE,
       UPPER(V.CIDADE_EMPRESA) || ', ' || )" ZEMPO_RECIBO_DATA_EXTENSO(
        "V.DATA_VENCIMENTO") R"( DATA_VENCIMENTO_DESC,
       CASE WHEN V.VALOR <> V.VALOR_LIQUIDO THEN V.MULTA * )" ZEMPO_RECIBO_DIAS_ATRASO
                             R"( ELSE 0 END
       + CASE WHEN TRUNC(SYSDATE) > TRUNC(V.DATA_VENCIMENTO_ORIGINAL)
              THEN (TRUNC(SYSDATE) - TRUNC(V.DATA_VENCIMENTO_ORIGINAL)) * V.MORA_DIARIA ELSE 0 END
       + V.VALOR_JUROS ACRESCIMOS,
       CASE WHEN V.VALOR <> V.VALOR_LIQUIDO THEN V.DESCONTO * )" ZEMPO_RECIBO_DIAS_ATRASO
                             R"( ELSE 0 END
       + V.ABATIMENTO
       + CASE WHEN TRUNC(SYSDATE) < TRUNC(V.DATA_VENCIMENTO_ORIGINAL)
              THEN (TRUNC(V.DATA_VENCIMENTO_ORIGINAL) - TRUNC(SYSDATE)) * V.DESCONTO_DIARIO ELSE 0 END DESCONTOS
  FROM ZEMPO_FIN.V_TITULO_PAGAR V
 WHERE )" ZEMPO_RECIBO_SELECIONADO("V") R"(
   AND V.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM ZEMPO.EMPRESAS_PERMITIDAS P)
 ORDER BY V.NUMERO_TITULO, V.SEQUENCIAL_TITULO_PAGAR)";

#undef ZEMPO_RECIBO_DIAS_ATRASO
#undef ZEMPO_RECIBO_QTD_BAIXAS
#undef ZEMPO_RECIBO_BAIXA_PAGA
#undef ZEMPO_RECIBO_DO_FORNECEDOR
#undef ZEMPO_RECIBO_SELECIONADO
#undef ZEMPO_RECIBO_DATA_EXTENSO

// ---------------------------------------------------------------- layout pieces

constexpr const char* kFormatoValorRecibo = "#,0.00;-#,0.00";
constexpr double kLarguraRecibo = 197;  // printable width of A4 portrait
constexpr double kViaRecibo = 141;      // one copy: two fit one page
constexpr double kViaReciboF = 124;     // a copy of layout F before its payment lines
constexpr const char* kQuitacaoRecibo =
    "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada "
    "mais tendo a receber. ";
constexpr const char* kQuitacaoParcialRecibo = "Por ser verdade, firmo o presente recibo. ";

print::Font rotuloRecibo(double tamanho = 9) {
    return print::Font(tamanho, true);
}
print::Font valorRecibo(double tamanho = 9) {
    return print::Font(tamanho);
}

// Builds the components of one copy of a receipt into a region (or a band), top to bottom,
// each named with the copy's number.
class MontaVia {
public:
    MontaVia(print::ComponentContainer& c, int via) : m_c(c), m_via(std::to_string(via)) {}
    std::string nome(const char* base) const { return std::string(base) + m_via; }
    double y = 0;

    print::Label& rotulo(const char* base, double x, double w, std::string texto,
                         const print::Font& f = rotuloRecibo()) {
        return m_c.addLabel(nome(base), {x, y, w, 5}, std::move(texto)).setFont(f);
    }
    print::DBText& campo(const char* base, double x, double w, const char* field,
                         print::DataPipeline p = {}, const print::Font& f = valorRecibo()) {
        auto& t = m_c.addDBText(nome(base), {x, y, w, 5}, field).setFont(f);
        if (p.isSet()) t.setDataPipeline(p);
        return t;
    }
    print::DBMemo& memoCampo(const char* base, double x, double w, const char* field,
                             print::DataPipeline p = {}) {
        auto& m = m_c.addDBMemo(nome(base), {x, y, w, 5}, field).setFont(valorRecibo());
        if (p.isSet()) m.setDataPipeline(p);
        return m;
    }
    print::Memo& memo(const char* base, double x, double w, double h, std::string texto = {},
                      const print::Font& f = valorRecibo()) {
        return m_c.addMemo(nome(base), {x, y, w, h}, std::move(texto)).setFont(f);
    }
    print::Image& imagem(const char* base, const QRectF& r) { return m_c.addImage(nome(base), r); }
    void linha(const char* base, double x, double w) { m_c.addLine(nome(base), {x, y, w, 0}); }
    void moldura(const char* base, double h) {
        m_c.addShape(nome(base), {0, 0, kLarguraRecibo, h});
    }

private:
    print::ComponentContainer& m_c;
    std::string m_via;
};

// The header of a copy: "  Recibo", the logo and "Valor Recebido" "R$" with the amount (the
// paid total of Q_Pagamento, or a label the band's hook fills).
void cabecalhoRecibo(MontaVia& v, db::Query* pagamento) {
    v.imagem("ppLogo", {2, 2, 36, 16}).setStretch(false);
    v.y = 3;
    v.rotulo("ppRecibo", 70, 57, "  Recibo", print::Font(18, true))
        .setAlignment(print::HAlign::Center)
        .setHeight(9);
    v.y = 6;
    v.rotulo("ppLblValorRecebido", 128, 30, "Valor Recebido");
    v.rotulo("ppLblRSRecebido", 158, 8, "R$");
    if (pagamento)
        v.campo("ppValorRecebido", 166, 29, "VALOR_PAGO", pagamento, rotuloRecibo(10))
            .setDisplayFormat(kFormatoValorRecibo)
            .setAlignment(print::HAlign::Right);
    else
        v.rotulo("ppValorRecebido", 166, 29, "", rotuloRecibo(10))
            .setAlignment(print::HAlign::Right);
    v.y = 20;
}

// CGC_MASCARA: the row's CPF or CNPJ (the column numero, as stored) with its mask.
void cgcMascarado(db::Query& q, const char* numero) {
    q.addCalculatedField("CGC_MASCARA", db::DataType::String, 18);
    q.onCalcFields = [anterior = q.onCalcFields, numero](db::Query& d) {
        if (anterior) anterior(d);
        const db::Field* cgc = d.findField(numero);
        d.fieldByName("CGC_MASCARA")
            .setAsString(text::mascaraCpfCnpj(cgc ? cgc->asString() : std::string()));
    };
}

// The company block from Q_Empresa_Report (layouts B, C, D, E).
void empresaRecibo(MontaVia& v, db::Query* empresa) {
    v.rotulo("ppLblEmpresa", 2, 20, "Empresa");
    v.campo("ppEmpresa", 22, 108, "RAZAO_SOCIAL", empresa);
    v.rotulo("ppLblCnpj", 132, 20, "CNPJ");
    v.campo("ppCnpj", 153, 42, "CGC_MASCARA", empresa);
    v.y += 5;
    v.rotulo("ppLblFilial", 2, 20, "Filial");
    v.campo("ppFilial", 22, 108, "Filial", empresa);
    v.rotulo("ppLblInscricao", 132, 20, "Inscr. Est.");
    v.campo("ppInscricao", 153, 42, "INSCRICAO_ESTADUAL_FORMATADO", empresa);
    v.y += 5;
    v.campo("ppCidadeEmpresa", 22, 108, "Endereço", empresa);
    v.rotulo("ppLblFone", 132, 20, "Fone/Fax");
    v.campo("ppFone", 153, 42, "FAX", empresa);
    v.y += 8;
}

// "DECLARO ..." with the firm, the amount and the words (filled by the band's hook).
void declaracaoRecibo(MontaVia& v, db::Query* firma, db::Query* pagamento, const char* de) {
    v.rotulo("ppLblDeclaro", 2, 193,
             std::string("DECLARO, para os devidos fins de direito, ter recebido da ") + de,
             valorRecibo());
    v.y += 4.5;
    v.campo("ppFirma", 2, 193, "RAZAO_SOCIAL", firma, rotuloRecibo(9));
    v.y += 4.5;
    v.rotulo("ppLblImportancia", 2, 50, "a importância líquida de R$", valorRecibo());
    if (pagamento)
        v.campo("ppValorLiquido", 52, 40, "VALOR_PAGO", pagamento, rotuloRecibo())
            .setDisplayFormat(kFormatoValorRecibo);
    else
        v.rotulo("ppValorLiquido", 52, 40, "", rotuloRecibo());
    v.y += 5;
    v.memo("ppExtenso", 2, 193, 5, {}, rotuloRecibo(9));
    v.y += 6;
}

// "Título(s):" and the other lists of the receipt row.
void listaRecibo(MontaVia& v, const char* rotulo, const char* base, const char* campo) {
    v.rotulo((std::string(base) + "Lbl").c_str(), 2, 34, rotulo);
    v.memoCampo(base, 36, 159, campo);
    v.y += 5;
}

// The place and date, then the supplier's data with the signature line beside it.
void assinaturaRecibo(MontaVia& v, int via, const char* praca) {
    v.rotulo("ppPraca", 2, 193, praca, valorRecibo(9)).setAlignment(print::HAlign::Right);
    v.y += 7;
    const double topo = v.y;
    v.rotulo("ppNomeLbl", 2, 20, "Nome");
    v.campo("ppNome", 22, 110, "RAZAO_SOCIAL_FORNECEDOR");
    v.y += 4.5;
    v.rotulo("ppEnderecoLbl", 2, 20, "Endereço");
    v.campo("ppEndereco", 22, 110, "ENDERECO_FORNECEDOR");
    v.y += 4.5;
    v.rotulo("ppCidadeLbl", 2, 20, "Cidade");
    v.campo("ppCidade", 22, 50, "CIDADE_FORNECEDOR");
    v.rotulo("ppCpfCnpjLbl", 74, 20, "CPF/CNPJ:");
    v.campo("ppCpfCnpj", 95, 38, "CGC_MASCARA");
    const double fim = v.y + 4.5;
    v.y = topo + 5;
    v.linha("ppLinhaAssinatura", 136, 59);
    v.y += 0.5;
    v.rotulo("ppAssinatura", 136, 59, "Assinatura").setAlignment(print::HAlign::Center);
    v.y += 4.5;
    v.rotulo("ppNumeroVia", 136, 59, via == 1 ? "1ª Via" : "2ª Via")
        .setAlignment(print::HAlign::Center);
    v.y = fim;
}

std::string textoCampo(const db::Query& q, const char* campo) {
    if (!q.active() || q.isEmpty()) return {};
    const db::Field* f = q.findField(campo);
    return f ? f->asString() : std::string();
}

// The supplier (or customer) of the receipt row; Null while Q_Recibo has none.
Value fornecedorRecibo(const db::Query& recibo) {
    return recibo.active() && !recibo.isEmpty() ? recibo.fieldByName("CODIGO_FORNECEDOR").value()
                                                : Value();
}

// The place and date of the receipt row: the firm's city (or "city - state") and the date.
std::string pracaRecibo(const db::Query& firma, const char* campoCidade, const db::Query& recibo) {
    return textoCampo(firma, campoCidade) + ", " + textoCampo(recibo, "ATUAL_EMISSAO");
}

template <class T>
T* componente(print::Report& r, const std::string& nome) {
    return dynamic_cast<T*>(r.findComponent(nome));
}

void poeTexto(print::Report& r, const std::string& nome, const std::string& texto) {
    if (auto* l = componente<print::Label>(r, nome))
        l->setText(texto);
    else if (auto* m = componente<print::Memo>(r, nome))
        m->setText(texto);
}

}  // namespace

// ---------------------------------------------------------------- construction

TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(QWidget* parent, const QString& name)
    : TFilter(parent, name) {
    setCaption("Informe a data");
    resize(300, 130);
    Label1 = new ui::Label(this, "Label1", "Data Pagamento");
    Label1->move(16, 56);
    data_pagamento = new ui::DateEdit(this, "data_pagamento");
    data_pagamento->setGeometry(120, 52, 110, 22);
    Extenso1.moedaSingular = "real";
    Extenso1.moedaPlural = "reais";
    Extenso1.centavoSingular = "centavo";
    Extenso1.centavoPlural = "centavos";
    criaConsultas();
    criaRelatorios();
    onCreate = [this](QObject* s) { FormCreate(s); };
}

TF_Titulo_Pagar_DataPagamento::~TF_Titulo_Pagar_DataPagamento() = default;

void TF_Titulo_Pagar_DataPagamento::criaConsultas() {
    Q_Empresa_Report = CriaConsulta(m_empresa, "Q_Empresa_Report", kSqlEmpresaRecibo);
    Q_Firma = CriaConsulta(m_firma, "Q_Firma", kSqlFirmaRecibo);
    Q_Recibo = CriaConsulta(m_recibo, "Q_Recibo", kSqlReciboFornecedor);
    Q_Recibo->beforeOpen = [this](db::Query& q) { Q_ReciboBeforeOpen(q); };
    Q_Pagamento = CriaConsulta(m_pagamento, "Q_Pagamento", sqlPagamentoRecibo());
    Q_FormaPagamento =
        CriaConsulta(m_formaPagamento, "Q_FormaPagamento", sqlFormaPagamentoRecibo());
    Q_FormaPagamento->beforeOpen = [this](db::Query& q) { Q_FormaPagamentoBeforeOpen(q); };
    Q_HistoricoPagamento = CriaConsulta(m_historico, "Q_HistoricoPagamento", kSqlHistoricoRecibo);
    Q_Recibo_layoutA = CriaConsulta(m_reciboA, "Q_Recibo_layoutA", kSqlReciboLayoutA);
    Q_Recibo_layoutA->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat(kFormatoValorRecibo);
    };
    // The company's and the party's CPF or CNPJ print as a person reads them.
    cgcMascarado(*Q_Empresa_Report, "CGC");
    cgcMascarado(*Q_Recibo, "CNPJ");
    cgcMascarado(*Q_Recibo_layoutA, "CNPJ");
}

void TF_Titulo_Pagar_DataPagamento::criaRelatorios() {
    auto novo = [](std::unique_ptr<print::Report>& dono, const char* nome) -> print::Report& {
        dono = std::make_unique<print::Report>(nome);
        dono->setDocumentTitle("Recibo");
        return *dono;
    };

    // B, E and F: two copies of a receipt per row of Q_Recibo, one page each.
    auto duasVias = [&](print::Report& r, char layout) {
        r.setDataPipeline(Q_Recibo);
        r.addGroup("CODIGO_FORNECEDOR");
        // F's copies start as short as their fixed part and grow with the payment lines.
        const double altura = layout == 'F' ? kViaReciboF : kViaRecibo;
        print::Band& det = r.detail();
        det.setHeight(2 * altura);
        for (int via = 1; via <= 2; ++via) {
            auto& regiao = det.addRegion("ppVia" + std::to_string(via),
                                         {0, (via - 1) * altura, kLarguraRecibo, altura - 3});
            MontaVia v(regiao, via);
            // The payment lines of F make its copies as long as they need: a rule above each
            // copy instead of a frame around it.
            if (layout == 'F')
                v.linha("ppMoldura", 0, kLarguraRecibo);
            else
                v.moldura("ppMoldura", kViaRecibo - 3);
            const bool c = layout == 'C';
            cabecalhoRecibo(v, c ? nullptr : Q_Pagamento);
            if (layout == 'F') {
                v.rotulo("ppLblEmpresa", 2, 32, "Empresa");
                v.campo("ppEmpresa", 34, 161, "RAZAO_SOCIAL", Q_Empresa_Report);
                v.y += 5;
                v.rotulo("ppLblEnderecoEmpresa", 2, 32, "Endereço");
                v.campo("ppFilial", 34, 90, "Filial", Q_Empresa_Report);
                v.campo("ppCidadeEmpresa", 126, 69, "Endereço", Q_Empresa_Report);
                v.y += 5;
                v.rotulo("ppLblFone", 2, 32, "Fone/Fax");
                v.campo("ppFone", 34, 50, "FAX", Q_Empresa_Report);
                v.rotulo("ppLblInscricao", 86, 34, "Inscrição Estadual");
                v.campo("ppInscricao", 120, 30, "INSCRICAO_ESTADUAL_FORMATADO", Q_Empresa_Report);
                v.rotulo("ppLblCnpj", 152, 10, "CNPJ");
                v.campo("ppCnpj", 162, 33, "CGC_FORMATADO", Q_Empresa_Report);
                v.y += 8;
                declaracaoRecibo(v, Q_Firma, Q_Pagamento, "empresa ");
            } else {
                empresaRecibo(v, Q_Empresa_Report);
                declaracaoRecibo(v, Q_Firma, c ? nullptr : Q_Pagamento, "firma");
            }
            v.rotulo("ppReferente", 2, 193,
                     c ? "" : "referente ao pagamento do(s):", valorRecibo());
            v.y += 5.5;
            listaRecibo(v, "Título(s):", "ppTitulos", "NUMERO_TITULO");
            listaRecibo(v, layout == 'F' ? "Data de Emissão:" : "Emissão(ões):", "ppEmissoes",
                        "EMISSAO");
            if (layout == 'E') listaRecibo(v, "Vencimento(s):", "ppVencimentos", "VENCIMENTO");
            v.y += 1;
            if (layout == 'F') {
                v.rotulo("ppLblFormas", 2, 193, "Através das formas de Pagamento:");
                v.y += 5;
                auto& sub = regiao.addSubReport(v.nome("ppFormasPagamento"), {2, v.y, 193, 4});
                print::Report& s = sub.report();
                s.setDataPipeline(Q_FormaPagamento);
                print::Band& linha = s.detail();
                linha.setHeight(3.5);
                const struct {
                    const char* campo;
                    double x, w;
                } colunas[] = {
                    {"TIPO", 0, 58}, {"DOCUMENTO", 58, 70}, {"DATA", 128, 28}, {"VALOR", 156, 37}};
                for (const auto& col : colunas)
                    linha
                        .addDBText(v.nome((std::string("ppForma") + col.campo).c_str()),
                                   {col.x, 0, col.w, 3.5}, col.campo)
                        .setFont(valorRecibo(7.5));
                v.y += 4.5;
                v.rotulo("ppLblObservacao", 2, 34, "Observação:");
                v.memoCampo("ppObservacao", 36, 159, "OBSERVACAO");
                v.y += 5.5;
            }
            if (c) {
                // The payments of the prompted date and their observations, side by side.
                v.rotulo("ppLblFormas", 2, 110, "Através das formas de pagamento:")
                    .setVisible(false);
                v.rotulo("ppLblObservacoes", 114, 81, "Observações:");
                v.y += 5;
                v.memo("ppFormas", 2, 110, 15, {}, valorRecibo(7.5))
                    .setStretch(false)
                    .setVisible(false);
                v.memo("ppTitulosObs", 114, 32, 15, {}, valorRecibo(7.5)).setStretch(false);
                v.memo("ppObservacoes", 146, 49, 15, {}, valorRecibo(7.5)).setStretch(false);
                v.y += 16;
            }
            v.memo("ppQuitacao", 2, 193, 5, layout == 'F' ? "" : kQuitacaoRecibo, valorRecibo(9));
            v.y += 6;
            assinaturaRecibo(v, via, "");
        }
    };

    ppReport1 = &novo(m_b, "ppReport1");
    duasVias(*ppReport1, 'B');
    ppReport1->detail().beforePrint = [this](print::Band& b) { ppDetailBand3BeforePrint(b); };
    ppReport5 = &novo(m_e, "ppReport5");
    duasVias(*ppReport5, 'E');
    ppReport5->detail().beforePrint = [this](print::Band& b) { ppDetailBand5BeforePrint(b); };
    ppRLayout_F = &novo(m_f, "ppRLayout_F");
    duasVias(*ppRLayout_F, 'F');
    ppRLayout_F->detail().beforePrint = [this](print::Band& b) { ppDetailBand6BeforePrint(b); };
    ppReport2 = &novo(m_c, "ppReport2");
    duasVias(*ppReport2, 'C');
    ppReport2->detail().beforePrint = [this](print::Band& b) { ppDetailBand1BeforePrint(b); };

    // D: one copy per supplier; every payment line of the prompted date.
    ppReport3 = &novo(m_d, "ppReport3");
    {
        print::Report& r = *ppReport3;
        r.setDataPipeline(Q_Recibo);
        print::Group& g = r.addGroup("CODIGO_FORNECEDOR");
        g.setNewPage(true);
        print::Band& cab = g.header();
        MontaVia v(cab, 1);
        cabecalhoRecibo(v, nullptr);
        empresaRecibo(v, Q_Empresa_Report);
        declaracaoRecibo(v, Q_Firma, nullptr, "firma");
        v.rotulo("ppReferente", 2, 193, "", valorRecibo());
        v.y += 5.5;
        listaRecibo(v, "Título(s):", "ppTitulos", "NUMERO_TITULO");
        listaRecibo(v, "Emissão(ões):", "ppEmissoes", "EMISSAO");
        cab.setHeight(v.y + 2);
        cab.beforePrint = [this](print::Band& b) { ppGroupHeaderBand2BeforePrint(b); };
        print::Band& det = r.detail();
        MontaVia d(det, 1);
        d.rotulo("ppLblFormas", 2, 193, "Através das formas de pagamento:").setVisible(false);
        d.y += 5;
        d.memo("ppFormas", 2, 193, 4, {}, valorRecibo(8)).setVisible(false);
        det.setHeight(d.y + 6);
        print::Band& rod = g.footer();
        MontaVia f(rod, 1);
        f.y = 2;
        f.memo("ppQuitacao", 2, 193, 5, kQuitacaoRecibo, valorRecibo(9));
        f.y += 6;
        assinaturaRecibo(f, 1, "");
        rod.setHeight(f.y + 2);
        rod.beforePrint = [this](print::Band&) {
            poeTexto(*ppReport3, "ppPraca1", pracaRecibo(*Q_Firma, "CIDADE", *Q_Recibo));
        };
    }

    // A: one receipt per selected payable.
    ppReport4 = &novo(m_a, "ppReport4");
    {
        print::Report& r = *ppReport4;
        r.setDataPipeline(Q_Recibo_layoutA);
        // One group per payable: two payables of one number keep a receipt each.
        print::Group& g = r.addGroup("SEQUENCIAL_TITULO_PAGAR");
        print::Band& cab = g.header();
        MontaVia v(cab, 1);
        v.moldura("ppMoldura", 136);
        v.y = 4;
        v.rotulo("ppRecibo", 0, kLarguraRecibo, "R E C I B O", print::Font(16, true))
            .setAlignment(print::HAlign::Center)
            .setHeight(8);
        v.y = 16;
        const struct {
            const char* base;
            const char* rotulo;
            const char* campo;
        } valores[] = {{"ppValor", "VALOR .....................", "VALOR"},
                       {"ppAcrescimos", "ACRÉSCIMOS..........", "ACRESCIMOS"},
                       {"ppDescontos", "DESCONTOS...........", "DESCONTOS"},
                       {"ppLiquido", "LÍQUIDO...................", "VALOR_LIQUIDO"}};
        for (const auto& l : valores) {
            v.rotulo((std::string(l.base) + "Lbl").c_str(), 120, 42, l.rotulo);
            v.rotulo((std::string(l.base) + "RS").c_str(), 162, 7, "R$");
            v.campo(l.base, 169, 26, l.campo, {}, rotuloRecibo())
                .setDisplayFormat(kFormatoValorRecibo)
                .setAlignment(print::HAlign::Right);
            v.y += 5.5;
        }
        v.y += 4;
        v.campo("ppRecebemosDe", 4, 190, "RECEBEMOS_DE", {}, valorRecibo(10));
        v.y += 7;
        v.rotulo("ppLblImportancia", 4, 36, "A Importância de :", valorRecibo(10));
        v.memo("ppExtenso", 40, 155, 5, {}, rotuloRecibo(10));
        v.y += 12;
        v.rotulo("ppLblReferente", 4, 30, "Referente a:", valorRecibo(10));
        v.campo("ppNumeroTitulo", 34, 100, "NUMERO_TITULO", {}, rotuloRecibo(10));
        v.y += 9;
        v.rotulo("ppLblBanco", 4, 30, "BANCO");
        v.rotulo("ppLblAgencia", 70, 30, "AGENCIA");
        v.rotulo("ppLblConta", 130, 40, "C/ CORRENTE");
        v.y += 5;
        v.campo("ppBanco", 4, 64, "NOME_BANCO");
        v.campo("ppAgencia", 70, 58, "AGENCIA");
        v.campo("ppConta", 130, 65, "CONTA");
        v.y += 10;
        v.campo("ppNome", 4, 190, "RAZAO_SOCIAL", {}, rotuloRecibo(10));
        v.y += 5;
        v.campo("ppEndereco", 4, 190, "ENDERECO");
        v.y += 5;
        v.campo("ppCidade", 4, 120, "CIDADE");
        v.campo("ppUf", 126, 20, "UF");
        v.y += 5;
        v.rotulo("ppLblCnpjCpf", 4, 24, "CNPJ/CPF:");
        v.campo("ppCnpjCpf", 28, 60, "CGC_MASCARA");
        v.rotulo("ppLblFone", 100, 16, "FONE:");
        v.campo("ppFoneFornecedor", 116, 60, "FONE");
        v.y += 10;
        v.campo("ppDataVencimentoDesc", 4, 190, "DATA_VENCIMENTO_DESC", {}, valorRecibo(10))
            .setAlignment(print::HAlign::Right);
        v.y += 14;
        v.linha("ppLinhaAssinatura", 60, 80);
        v.rotulo("ppAssinatura", 60, 80, "Assinatura").setAlignment(print::HAlign::Center);
        cab.setHeight(140);
        cab.beforePrint = [this](print::Band& b) { ppGroupHeaderBand4BeforePrint(b); };
        r.detail().setHeight(0);
    }

    for (print::Report* r : {ppReport1, ppReport2, ppReport3, ppReport5, ppRLayout_F})
        r->beforePrint = [this](print::Report& rep) { CarregaLogotipo(rep); };
}

// ---------------------------------------------------------------- handlers

void TF_Titulo_Pagar_DataPagamento::FormCreate(QObject*) {
    v_lista_valor_liquidado = "N";
}

void TF_Titulo_Pagar_DataPagamento::B_OKClick(QObject*) {
    // The date being typed is read (a text that is no date keeps the focus there).
    if (!clearActiveControl()) return;
    if (data_pagamento->isEmpty()) {
        ui::messages().error("Informe uma data válida !");
        data_pagamento->setFocusIfCan();
        return;
    }
    // A date outside the receipts' window would find no payment and name the payable as
    // unpaid: it is refused here, with the window.
    if (DataRecibo().isNull()) {
        ui::messages().error(QString::fromStdString(
            "Informe uma data válida ! A data deve estar entre 01/01/1970 e " +
            db::formatDateTime("dd/mm/yyyy", std::floor(DataServidor()) + 3650) + "."));
        data_pagamento->setFocusIfCan();
        return;
    }
    setModalResult(ui::mrOk);
}

Value TF_Titulo_Pagar_DataPagamento::DataRecibo() const {
    const std::optional<double> d = data_pagamento->date();
    if (!d) return Value();
    const double dia = std::floor(*d);
    const double inicio = db::toDayNumber(1970, 1, 1);
    if (dia < inicio || dia > std::floor(DataServidor()) + 3650) return Value();
    return Value::date(dia);
}

void TF_Titulo_Pagar_DataPagamento::Q_ReciboBeforeOpen(db::Query& q) {
    q.paramByName("data").setValue(DataRecibo());
    q.paramByName("LISTA_VALOR_LIQUIDADO").setAsString(v_lista_valor_liquidado);
}

void TF_Titulo_Pagar_DataPagamento::Q_FormaPagamentoBeforeOpen(db::Query& q) {
    q.paramByName("codigo_fornecedor").setValue(fornecedorRecibo(*Q_Recibo));
    q.paramByName("lista_valor_liquidado").setAsString(v_lista_valor_liquidado);
}

void TF_Titulo_Pagar_DataPagamento::CarregaLogotipo(print::Report& r) {
    CarregaLogotipoEmpresa(
        {componente<print::Image>(r, "ppLogo1"), componente<print::Image>(r, "ppLogo2")});
}

std::string TF_Titulo_Pagar_DataPagamento::extenso(double valor) const {
    return "(" + Extenso1.getExtenso(valor) + ")";
}

double TF_Titulo_Pagar_DataPagamento::reabrePagamento() {
    db::Query& p = *Q_Pagamento;
    p.close();
    p.paramByName("codigo_fornecedor").setValue(fornecedorRecibo(*Q_Recibo));
    p.paramByName("lista_valor_liquidado").setAsString(v_lista_valor_liquidado);
    p.open();
    return p.isEmpty() ? 0 : p.fieldByName("VALOR_PAGO").asFloat();
}

void TF_Titulo_Pagar_DataPagamento::ppDetailBand3BeforePrint(print::Band& b) {
    print::Report& r = b.report();
    const std::string palavras = extenso(reabrePagamento());
    for (int via = 1; via <= 2; ++via) {
        const std::string n = std::to_string(via);
        poeTexto(r, "ppExtenso" + n, palavras);
        poeTexto(r, "ppPraca" + n, pracaRecibo(*Q_Firma, "CIDADE", *Q_Recibo));
    }
}

void TF_Titulo_Pagar_DataPagamento::ppDetailBand5BeforePrint(print::Band& b) {
    ppDetailBand3BeforePrint(b);
}

void TF_Titulo_Pagar_DataPagamento::ppDetailBand6BeforePrint(print::Band& b) {
    print::Report& r = b.report();
    Q_FormaPagamento->close();
    Q_FormaPagamento->open();
    const std::string palavras = extenso(reabrePagamento());
    const std::string quitacao =
        textoCampo(*Q_Recibo, "BAIXA_LIQUIDADA") != "0" ? kQuitacaoRecibo : kQuitacaoParcialRecibo;
    for (int via = 1; via <= 2; ++via) {
        const std::string n = std::to_string(via);
        poeTexto(r, "ppExtenso" + n, palavras);
        poeTexto(r, "ppQuitacao" + n, quitacao);
        poeTexto(r, "ppPraca" + n, pracaRecibo(*Q_Firma, "CIDADE_UF", *Q_Recibo));
    }
}

void TF_Titulo_Pagar_DataPagamento::historicoPagamento(print::Report& r, int vias, bool limita) {
    auto memo = [&r](const char* base, int via) {
        return componente<print::Memo>(r, base + std::to_string(via));
    };
    // The memos start empty.
    for (int via = 1; via <= vias; ++via)
        for (const char* base : {"ppFormas", "ppObservacoes", "ppTitulosObs"})
            if (print::Memo* m = memo(base, via)) m->clear();
    v_valor_titulo = 0;
    // The payments of the prompted date: the reference wording, the lines, the total.
    std::string referente;
    db::Query& h = *Q_HistoricoPagamento;
    h.close();
    h.paramByName("CODIGO_FORNECEDOR").setValue(fornecedorRecibo(*Q_Recibo));
    const std::optional<double> data = data_pagamento->date();
    h.paramByName("Data").setValue(data ? Value::date(std::floor(*data)) : Value());
    h.open();
    if (!h.isEmpty()) {
        h.first();
        const int baixas = int(h.fieldByName("QTD_BAIXAS").asInteger());
        const db::Field& baixa = h.fieldByName("DATA_BAIXA");
        const bool difere =
            baixa.isNull() ||
            std::floor(baixa.asFloat()) != std::floor(h.fieldByName("DATA_PAGAMENTO").asFloat());
        if (baixas == 1)
            referente = difere ? "referente ao pagamento parcial do(s):"
                               : "referente ao pagamento total do(s):";
        else if (baixas > 1)
            referente = difere ? "referente ao pagamento parcial do(s):"
                               : "referente ao pagamento final do(s):";
        v_valor_titulo = h.fieldByName("TOTAL_VALOR_LIQUIDO").asFloat();
        int linhas = 0, observacoes = 0;
        Value tituloAnterior;
        for (; !h.eof(); h.next()) {
            if (!limita || linhas < 4) {
                for (int via = 1; via <= vias; ++via)
                    if (print::Memo* m = memo("ppFormas", via))
                        m->addLine(h.fieldByName("DESCRICAO").asString());
                ++linhas;
            }
            const std::string obs = h.fieldByName("OBSERVACAO").asString();
            if (!limita || obs.empty() || observacoes >= 4) continue;
            const Value titulo = h.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
            const bool outro = observacoes == 0 || titulo.asString() != tituloAnterior.asString();
            for (int via = 1; via <= vias; ++via) {
                if (print::Memo* m = memo("ppObservacoes", via)) m->addLine(obs);
                if (print::Memo* m = memo("ppTitulosObs", via))
                    m->addLine(outro ? h.fieldByName("NUMERO_TITULO").asString() : " ");
            }
            tituloAnterior = titulo;
            ++observacoes;
        }
        h.first();
    }
    const std::string valor = db::formatFloat("#,##0.00", v_valor_titulo);
    const std::string palavras = extenso(v_valor_titulo);
    for (int via = 1; via <= vias; ++via) {
        const std::string n = std::to_string(via);
        poeTexto(r, "ppReferente" + n, referente);
        poeTexto(r, "ppValorRecebido" + n, valor);
        poeTexto(r, "ppValorLiquido" + n, valor);
        poeTexto(r, "ppExtenso" + n, palavras);
        for (const char* base : {"ppLblFormas", "ppFormas"})
            if (print::Component* c = r.findComponent(base + n)) c->setVisible(true);
        poeTexto(r, "ppPraca" + n, pracaRecibo(*Q_Firma, "CIDADE", *Q_Recibo));
    }
}

void TF_Titulo_Pagar_DataPagamento::ppDetailBand1BeforePrint(print::Band& b) {
    historicoPagamento(b.report(), 2, true);
}

void TF_Titulo_Pagar_DataPagamento::ppGroupHeaderBand2BeforePrint(print::Band& b) {
    historicoPagamento(b.report(), 1, false);
}

void TF_Titulo_Pagar_DataPagamento::ppGroupHeaderBand4BeforePrint(print::Band& b) {
    poeTexto(
        b.report(), "ppExtenso1",
        extenso(Q_Recibo_layoutA->isEmpty() ? 0
                                            : Q_Recibo_layoutA->fieldByName("VALOR").asFloat()));
}

// ---------------------------------------------------------------- the print

print::Report& TF_Titulo_Pagar_DataPagamento::Layout(const std::string& valor) {
    if (valor == "LAYOUT_B") return *ppReport1;
    if (valor == "LAYOUT_F") return *ppRLayout_F;
    if (valor == "LAYOUT_E") return *ppReport5;
    if (valor == "LAYOUT_C") return *ppReport2;
    if (valor == "LAYOUT_D") return *ppReport3;
    return *ppReport4;
}

Value TF_Titulo_Pagar_DataPagamento::UltimoPagamento(const Value& chave) {
    return ConexaoDe(*Q_Recibo).selectValue(kSqlUltimoPagamento, {{"CHAVE", chave}});
}

void TF_Titulo_Pagar_DataPagamento::ImprimeRecibos(db::Query& titulos, QWidget* dono) {
    // The company of the list's row.
    const Value empresa = titulos.fieldByName("CODIGO_EMPRESA").value();
    for (db::Query* q : {Q_Empresa_Report, Q_Firma}) {
        q->close();
        q->paramByName("CODIGO_EMPRESA").setValue(empresa);
        q->open();
    }
    print::Report& r = Layout(ValorConfig("IMPRIME_RECIBO_PAGAR").asString());
    const std::string numero = titulos.fieldByName("NUMERO_TITULO").asString();
    // C and D print one payment date: the latest one is offered in the prompt.
    if (&r == ppReport2 || &r == ppReport3) {
        const Value ultimo =
            UltimoPagamento(titulos.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
        if (ultimo.isNull()) {
            ui::messages().warning("Não existe Pagamento nesta data!");
            db::silentAbort();
        }
        data_pagamento->setDate(std::floor(ultimo.asFloat()));
        if (ui::showModal(*this) != ui::mrOk) db::silentAbort();
    }
    if (&r != ppReport4) {
        Q_Recibo->close();
        Q_Recibo->open();
        if (reabrePagamento() <= 0) {
            ui::messages().warning(
                QString::fromStdString("Não existe pagamento para o título " + numero + "!"));
            db::silentAbort();
        }
    } else {
        Q_Recibo_layoutA->close();
        Q_Recibo_layoutA->open();
    }
    r.setDeviceType(print::Report::Device::Screen);
    ui::FormPtr<TF_Preview> preview = ui::make<TF_Preview>(dono);
    preview->Execute(r);
}

}  // namespace zempo
