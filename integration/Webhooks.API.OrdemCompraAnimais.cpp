#include "integration/Webhooks.API.OrdemCompraAnimais.h"

#include <cstdint>
#include <stdexcept>

#include "data/Datamodule_Library.h"
#include "integration/Webhooks.API.Conn.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/tokenizer.h"
#include "platform/db/value.h"

namespace zempo {

namespace {

const char* const kNomeApi = "KorvantaWebhooks";
const char* const kNomeRecurso = "OrdemCompraAnimais";
const char* const kNaoEncontrada = "Ordem de Compra Animais não foi encontrada, Verifique.";
const char* const kFormatoValor = "###,##0.00";

// What a JSON peer reads, whatever the module's display settings say.
const db::DisplaySettings& formatoJson() {
    static const db::DisplaySettings s = [] {
        db::DisplaySettings j;
        j.decimalSeparator = '.';
        j.timeSeparator = ':';
        return j;
    }();
    return s;
}

bool contemColuna(const std::vector<std::string>& colunas, const std::string& nome) {
    for (const std::string& c : colunas)
        if (db::iequals(c, nome)) return true;
    return false;
}

net::Json numero(const db::Value& v) {
    if (v.kind() == db::Value::Kind::Integer) return net::Json(v.asInteger());
    return net::jsonNumber(db::formatNumberCanonical(v.asFloat()));
}

// One value by the type of its field; see the header for the rules.
net::Json valorJson(const db::Field& f, const db::Value& v, bool soData) {
    switch (f.dataType()) {
        case db::DataType::Float:
            return v.isNull() ? net::Json(0) : numero(v);
        case db::DataType::SmallInt:
        case db::DataType::Integer:
        case db::DataType::LargeInt:
        case db::DataType::Bcd:
            return v.isNull() ? net::Json(nullptr) : numero(v);
        case db::DataType::Currency:
            if (v.isNull()) return nullptr;
            return db::formatFloat("0.00##", v.asFloat(), formatoJson());
        case db::DataType::Boolean:
            if (v.isNull()) return nullptr;
            return v.asBool();
        case db::DataType::Date:
        case db::DataType::DateTime:
            if (v.isNull()) return nullptr;
            return db::formatDateTime(
                soData || f.dataType() == db::DataType::Date ? "yyyy-mm-dd" : "yyyy-mm-dd hh:nn:ss",
                v.asDateTime().days, formatoJson());
        case db::DataType::Blob:
            throw std::invalid_argument("A coluna " + f.fieldName() +
                                        " é binária e não tem representação em JSON.");
        case db::DataType::String:
        case db::DataType::Memo:
        case db::DataType::Unknown:
            break;
    }
    return v.isNull() ? std::string() : v.asString();
}

// The object of one row: row -1 is the current record.
net::Json objetoDaLinha(const db::Query& dados, int linha,
                        const std::vector<std::string>& colunasData) {
    net::Json objeto = net::Json::object();
    for (int i = 0; i < dados.fieldCount(); ++i) {
        const db::Field& f = dados.field(i);
        const db::Value v = linha < 0 ? f.value() : f.valueAt(linha);
        objeto[db::toLowerAscii(f.fieldName())] =
            valorJson(f, v, contemColuna(colunasData, f.fieldName()));
    }
    return objeto;
}

// The order number as the caller hands it over (StrToFloatDef): 0 when the text is no number.
double numeroDaOrdem(const std::string& texto) {
    double numero = 0;
    return db::tryStrToFloat(texto, numero) ? numero : 0;
}

}  // namespace

net::Json DadosParaJson(const db::Query& dados, const std::vector<std::string>& colunasData) {
    return objetoDaLinha(dados, -1, colunasData);
}

net::Json RegistrosParaJson(db::Query& dados, const std::vector<std::string>& colunasData) {
    net::Json registros = net::Json::array();
    for (int linha = 0; linha < dados.rowCount(); ++linha)
        registros.push_back(objetoDaLinha(dados, linha, colunasData));
    return registros;
}

TOrdemCompraAnimais::TOrdemCompraAnimais() {
    // Encoding of the document's members by the types the database reports:
    //   integer numbers, null as null: codigo_empresa, id_propriedade_rural, rastreado (NVL,
    //     never null), id_procedencia, peso_morto, pesar_balancao, funrural_livre (dados);
    //     codigo_forma_pagamento, codigo_especie_titulo (forma_pagamento); id_raca,
    //     codigo_produto, quantidade (itens);
    //   floating numbers (NUMBER with decimals), null as 0: porcentagem, media_peso,
    //     valor_unitario, valor_total;
    //   text with null as "": documento, cnpj, tipo_abate, id_monitoramento (the monitoring
    //     service's number is a text; an order without one gives "");
    //   pure dates "YYYY-MM-DD" (Oracle DATE columns that stand for a day): data_emissao,
    //     data_embarque, data_abate, data_pagamento.
    // The order's row exists only for a company with purchasing parameters. An order can have
    // several monitoring requests: the greatest monitoring number among them is the order's.
    TDadosOrdemCompraAnimais =
        CriaConsulta(m_dados, "TDadosOrdemCompraAnimais", R"(SELECT O.CODIGO_EMPRESA,
       TO_CHAR(O.ID_ORDEM_COMPRA_GADO) DOCUMENTO,
       E.CPF_CNPJ CNPJ,
       O.ID_PROPRIEDADE_RURAL,
       O.DATA_EMISSAO,
       O.DATA_EMBARQUE,
       O.DATA_ABATE,
       O.TIPO_ABATE,
       NVL(C.RASTREADO, 0) RASTREADO,
       C.ID_DESTINO_ABATE ID_PROCEDENCIA,
       O.PESO_MORTO,
       O.PESAR_BALANCA PESAR_BALANCAO,
       O.FUNRURAL_LIVRE,
       M.ID_MONITORAMENTO
  FROM ZEMPO_PEC.ORDEM_COMPRA_GADO O
 INNER JOIN ZEMPO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA
  LEFT JOIN ZEMPO_PEC.DESTINO_ABATE C ON C.ID_DESTINO_ABATE = O.ID_DESTINO_ABATE
  LEFT JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO
  LEFT JOIN (SELECT OM.ID_ORDEM_COMPRA_GADO, MAX(OM.ID_MONITORAMENTO) ID_MONITORAMENTO
               FROM ZEMPO_PEC.ORDEM_COMPRA_MONITORAMENTO OM
              GROUP BY OM.ID_ORDEM_COMPRA_GADO) M
         ON M.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
 WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)");

    TFormaPagamentoOrdemCompraAnimais = CriaConsulta(
        m_formaPagamento, "TFormaPagamentoOrdemCompraAnimais", R"(SELECT F.CODIGO_FORMA_PAGAMENTO,
       F.SEQUENCIAL_ESPECIE_TITULO CODIGO_ESPECIE_TITULO,
       F.DATA DATA_PAGAMENTO,
       F.PORCENTAGEM
  FROM ZEMPO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F
 WHERE F.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 ORDER BY F.ID_FORMA_PAGAMEN_ORDEM_COMPRA)");

    TItemOrdemCompraAnimal = CriaConsulta(m_itens, "TItemOrdemCompraAnimal", R"(SELECT I.ID_RACA,
       G.CODIGO_MATERIAL_RECEBIMENTO CODIGO_PRODUTO,
       I.QUANTIDADE,
       I.PESO_MEDIO MEDIA_PESO,
       I.VALOR_ARROBA VALOR_UNITARIO,
       ROUND(I.PESO_MEDIO * I.VALOR_ARROBA * I.QUANTIDADE, 2) VALOR_TOTAL
  FROM ZEMPO_PEC.ITEM_ORDEM_COMPRA_GADO I
 INNER JOIN ZEMPO_PEC.ESPECIE_GADO G ON G.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO
 WHERE I.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 ORDER BY I.ID_ITEM_ORDEM_COMPRA_GADO)");
    TItemOrdemCompraAnimal->afterOpen = [this](db::Query& q) {
        TItemOrdemCompraAnimalAfterOpen(q);
    };
}

TOrdemCompraAnimais::~TOrdemCompraAnimais() = default;

net::Json TOrdemCompraAnimais::DocumentoOrdemCompraAnimais(
    const std::string& AId_OrdemCompraAnimais, const std::string& AOperacao) {
    const double id = numeroDaOrdem(AId_OrdemCompraAnimais);
    for (db::Query* q :
         {TDadosOrdemCompraAnimais, TFormaPagamentoOrdemCompraAnimais, TItemOrdemCompraAnimal}) {
        q->close();
        q->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(id);
        q->open();
    }
    if (TDadosOrdemCompraAnimais->isEmpty()) throw std::runtime_error(kNaoEncontrada);

    net::Json documento = TConexao::RetornaHeadJson(
        kNomeRecurso, TConexao::RetornaOperacao(AOperacao), db::formatNumberCanonical(id));
    net::Json dados =
        DadosParaJson(*TDadosOrdemCompraAnimais, {"DATA_EMISSAO", "DATA_EMBARQUE", "DATA_ABATE"});
    if (!TFormaPagamentoOrdemCompraAnimais->isEmpty())
        dados["forma_pagamento"] =
            RegistrosParaJson(*TFormaPagamentoOrdemCompraAnimais, {"DATA_PAGAMENTO"});
    if (!TItemOrdemCompraAnimal->isEmpty())
        dados["itens"] = RegistrosParaJson(*TItemOrdemCompraAnimal);
    documento["dados"] = std::move(dados);
    return documento;
}

void TOrdemCompraAnimais::Post_OrdemCompraAnimais(const std::string& AId_OrdemCompraAnimais,
                                                  const std::string& AOperacao,
                                                  std::string& AResultado,
                                                  const std::string& AJsonRetorno) {
    // Nothing escapes: the caller judges the result text alone.
    try {
        TConexao conexao;
        if (!conexao.RecursoHabilitado(kNomeApi, kNomeRecurso)) {
            AResultado = "OK";
            return;
        }
        const net::Json documento = DocumentoOrdemCompraAnimais(AId_OrdemCompraAnimais, AOperacao);
        const std::string servico = conexao.RetornaNomeServico(kNomeApi, kNomeRecurso);
        // Always "I" (an HTTP POST), also for an approval undone: the operation reaches only
        // the document's "operacao" and the log.
        int32_t status = 0;
        AResultado = conexao.RequestJson(kNomeApi, "I", servico, AId_OrdemCompraAnimais, documento,
                                         status, AOperacao, AJsonRetorno);
    } catch (const std::exception& e) {
        AResultado = e.what();
    } catch (...) {
        AResultado = "Falha desconhecida ao enviar a Ordem de Compra Animais.";
    }
}

void TOrdemCompraAnimais::TItemOrdemCompraAnimalAfterOpen(db::Query& DataSet) {
    DataSet.fieldByName("VALOR_UNITARIO").setDisplayFormat(kFormatoValor);
    DataSet.fieldByName("VALOR_TOTAL").setDisplayFormat(kFormatoValor);
}

}  // namespace zempo
