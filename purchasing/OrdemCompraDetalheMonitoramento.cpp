// The origin monitoring of an order on its detail: the request rows of the order's properties
// (Q_OrdemCompraMonitoramento, written as soon as a row is posted) and the result of the
// selected one (Q_Monitoramento), the three request buttons, the refresh of a request and the
// captions of the request buttons. Each press uses a client of the monitoring service of its
// own, which shows its success or failure message itself.
#include <QString>
#include <exception>
#include <memory>
#include <string>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "integration/NicePlanetAPI.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/updatesql.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "purchasing/OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "purchasing/rules/OrdemCompraRegistro.h"

namespace zempo {

namespace {

using db::Value;

// The order's main and receiving property, read by the request query.
constexpr int kPropriedadesDaOrdem = 25;

// Shown by btnIntegracaoNicePlanetClick when the chosen property has no CAR number; the service is
// not called in that case.
const char* const kSemCar =
    "É Necessário informar o número do car, verifique o cadastro da propriedade rural!";
// Shown when a new request is confirmed for a property that still has a pending one; nothing is
// sent then.
const char* const kPendente = "Operação não permitida! Já existe uma Solicitação Pendente";
// The two captions only tell the user what to expect. The click does not read them: it decides
// again from the request rows whether to consult or to ask for a new monitoring.
const char* const kSolicitar = "Solicitar Monitoramento";
const char* const kConsultar = "Consultar Monitoramento";

// The table's columns, in the order of the insert statement.
const char* const kColunasMonitoramento[] = {
    "ID_ORDEM_COMPRA_MONITORAMENTO",
    "ID_ORDEM_COMPRA_GADO",
    "ID_SOLICITACAO",
    "DATA_SOLICITACAO",
    "DATA_CONCLUSAO",
    "SITUACAO_SOLICITACAO",
    "ID_MONITORAMENTO",
    "USUARIO_SOLICITACAO",
    "SITUACAO_MONITORAMENTO",
    "MENSAGEM",
    "BIOMA",
    "LATITUDE",
    "LONGITUDE",
    "COORDENADAS_ALTERADAS",
    "PARECER",
    "TIPO_MONITORAMENTO",
    "DATA_MONITORAMENTO",
    "ANOTACOES",
    "STATUS",
    "LATITUDE_DECIMAL",
    "LONGITUDE_DECIMAL",
    "ID_SMBA",
    "COMERCIALIZACAO",
    "DATA_CADASTRO_PARTIDA",
    "USUARIO_ALTERACAO_PERTIDA",
    "BLOCKCHAINHASH",
    "ANALISE_CARTOGRAFICA_COMPL",
    "ANALISE_CARTOGRAFICA_PARECER",
    "LINK_PDF_RESULTADO",
    "ID_PROPRIEDADE_RURAL",
};

// Puts the prefix before each column and the separator only between two columns: with ":" and ", "
// the text starts ":ID_ORDEM_COMPRA_MONITORAMENTO, :ID_ORDEM_COMPRA_GADO". The selects, the insert
// and the update all draw on the same array, so a column added there reaches all of them and the
// insert's column and value lists stay aligned.
std::string listaColunas(const char* prefixo, const char* separador) {
    std::string s;
    for (const char* c : kColunasMonitoramento) {
        // The text is still empty at the first column, so no separator leads the list.
        if (!s.empty()) s += separador;
        s += std::string(prefixo) + c;
    }
    return s;
}

// Texts for the two numeric codes. There is no ELSE, so a Null code or one outside 0 to 3 gives a
// Null description. These columns are not in kColunasMonitoramento and are therefore never written
// to the table; what the click handlers put in them lasts until the query is read again. The table
// must carry the alias M.
const char* const kDescricoes =
    "       CASE M.SITUACAO_SOLICITACAO WHEN 0 THEN 'Em Aberto' WHEN 1 THEN 'Em Análise'\n"
    "            WHEN 2 THEN 'Respondida' WHEN 3 THEN 'Dados Insuficientes' END "
    "DESCRICAO_SOLICITACAO,\n"
    "       CASE M.SITUACAO_MONITORAMENTO WHEN 0 THEN 'Em Aberto' WHEN 1 THEN 'Liberado'\n"
    "            WHEN 2 THEN 'Alerta' WHEN 3 THEN 'Bloqueado' END DESCRICAO_MONITORAMENTO";

// Builds one half of the request query. With true it takes the rows already tied to the order,
// with false the rows tied to no order whose property is one of the order's. Both halves share
// this column list, which the UNION ALL needs to match up.
std::string selectDaOrdem(bool daOrdem) {
    // The order is joined on the parameter and not on the row's own order number, because the rows
    // of the second half have none. That way both halves can compare the row's property with the
    // order's main and receiving property. Each flag is 1 on a match and Null otherwise; a row
    // gets both when the two properties are the same.
    std::string s = "SELECT " + listaColunas("M.", ",\n       ") + ",\n" + kDescricoes +
                    ",\n"
                    "       P.DESCRICAO PROPRIEDADE_RURAL,\n"
                    "       E.NOME PECUARISTA,\n"
                    "       CASE WHEN M.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL THEN 1 END "
                    "PROPRIEDADE_PRINCIPAL,\n"
                    "       CASE WHEN M.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL_RECEB THEN 1 "
                    "END PROPRIEDADE_RECEBIMENTO\n"
                    "  FROM ZEMPO_PEC.ORDEM_COMPRA_MONITORAMENTO M\n"
                    "  LEFT JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = "
                    ":ID_ORDEM_COMPRA_GADO\n";
    // Left joins here, so a row of the order stays visible even when its property or the
    // property's owner is not found.
    if (daOrdem)
        return s +
               "  LEFT JOIN ZEMPO_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = "
               "M.ID_PROPRIEDADE_RURAL\n"
               "  LEFT JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n"
               " WHERE M.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n";
    // The property list comes from ZEMPO.CLAUSULA_IN under the key 25, so this half sees whatever
    // the list holds when the query opens. The request buttons fill it before they call
    // AbreMonitoramento.
    return s +
           "  JOIN ZEMPO_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = "
           "M.ID_PROPRIEDADE_RURAL\n"
           "  JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n"
           " WHERE M.ID_ORDEM_COMPRA_GADO IS NULL\n"
           "   AND M.ID_PROPRIEDADE_RURAL IN (SELECT C.NUMERO FROM ZEMPO.CLAUSULA_IN C\n"
           "                                   WHERE C.CHAVE = " +
           std::to_string(kPropriedadesDaOrdem) + ")\n";
}

// Folds Null and empty text together, so callers need only test empty().
std::string textoDe(const db::Field& f) {
    return f.isNull() ? std::string() : f.asString();
}

// A state or verdict code of the service as the number column takes it; Null for a code that
// is no whole number.
Value codigo(const std::string& texto) {
    // At most nine digits are taken: 999999999 fits an int, so std::stoi cannot overflow. "2"
    // gives 2, while "", "-1" and any text of ten digits give Null.
    if (texto.empty() || texto.size() > 9) return {};
    // Checked before the conversion because std::stoi would read "2x" as 2 and throw on "x".
    for (char c : texto)
        if (c < '0' || c > '9') return {};
    return Value(std::stoi(texto));
}

// A member the reply leaves empty is stored as Null, not as an empty text.
Value texto(const std::string& t) {
    return t.empty() ? Value() : Value(t);
}

// Zero days stands for no date and becomes Null, so that day zero of the calendar is not stored as
// a real date.
Value dataDe(double dias) {
    return dias == 0 ? Value() : Value::date(dias);
}

// The result fields of a reply, from BIOMA to LINK_PDF_RESULTADO.
void copiaResultado(db::Query& q, const TMonitoramento& m) {
    // Only sets fields: the caller must have the row in edit or insert beforehand and post it
    // afterwards. Each field is overwritten, so a member that is empty in the reply clears what
    // the row held.
    q.fieldByName("BIOMA").setValue(texto(m.bioma));
    q.fieldByName("LATITUDE").setValue(texto(m.latitude));
    q.fieldByName("LONGITUDE").setValue(texto(m.longitude));
    q.fieldByName("COORDENADAS_ALTERADAS").setValue(texto(m.coordenadas_alteradas));
    q.fieldByName("PARECER").setValue(texto(m.parecer));
    q.fieldByName("TIPO_MONITORAMENTO").setValue(texto(m.tipo_monitoramento));
    q.fieldByName("DATA_MONITORAMENTO").setValue(dataDe(m.data_monitoramento));
    q.fieldByName("ANOTACOES").setValue(texto(m.anotacoes));
    q.fieldByName("STATUS").setValue(texto(m.status));
    q.fieldByName("LATITUDE_DECIMAL").setValue(texto(m.latitudeDecimal));
    q.fieldByName("LONGITUDE_DECIMAL").setValue(texto(m.longitudeDecimal));
    q.fieldByName("ID_SMBA").setValue(texto(m.id_smba));
    q.fieldByName("COMERCIALIZACAO").setValue(texto(m.nao_teve_comercializacao));
    q.fieldByName("DATA_CADASTRO_PARTIDA").setValue(dataDe(m.data_cadastro_partida));
    q.fieldByName("USUARIO_ALTERACAO_PERTIDA").setValue(texto(m.user_alteracao_partida));
    q.fieldByName("BLOCKCHAINHASH").setValue(texto(m.blockChainHash));
    q.fieldByName("ANALISE_CARTOGRAFICA_COMPL").setValue(texto(m.analise_cartografica_complemento));
    q.fieldByName("ANALISE_CARTOGRAFICA_PARECER").setValue(texto(m.analise_cartografica_parecer));
    q.fieldByName("LINK_PDF_RESULTADO").setValue(texto(m.pdf));
}

// A request still waiting for the service: it has a request id, its situation is open or under
// analysis (empty counts as open) and it has no monitoring number. A recorded failure (no id,
// situation 3) or an answered request is not pending.
bool pendente(db::Query& q) {
    // Reads the current row, so the caller must have the query on the right one. An id with
    // situation 1 and no monitoring number is pending; the same row with situation 2, or with a
    // monitoring number, is not.
    const db::Field& situacao = q.fieldByName("SITUACAO_SOLICITACAO");
    const int64_t s = situacao.isNull() ? 0 : situacao.asInteger();
    return !textoDe(q.fieldByName("ID_SOLICITACAO")).empty() && (s == 0 || s == 1) &&
           textoDe(q.fieldByName("ID_MONITORAMENTO")).empty();
}

// A number of the order (an id) as the client takes it: its digits, no decimals.
std::string idTexto(const Value& v) {
    // Numeric keys go through asInteger so that a key held as a floating number gives "123" and
    // not a text with decimals. Null gives an empty text.
    if (v.isNull()) return {};
    if (v.isNumber()) return std::to_string(v.asInteger());
    return v.asString();
}

}  // namespace

// ---------------------------------------------------------------- creation

void TF_OrdemCompraDetalhe::criaMonitoramento() {
    // No prefix is needed for this list because the result query reads a single table.
    const std::string colunas = listaColunas("", ",\n       ");
    // ORDER BY 1 sorts the whole union by its first column, the row's key. Keys come from a
    // sequence, so the newest request comes first. The request buttons rely on this order when
    // they locate a property's row and take it as the latest.
    Q_OrdemCompraMonitoramento = CriaConsulta(
        m_ordemCompraMonitoramento, "Q_OrdemCompraMonitoramento",
        selectDaOrdem(true) + "UNION ALL\n" + selectDaOrdem(false) + " ORDER BY 1 DESC");
    m_updOrdemCompraMonitoramento = std::make_unique<db::UpdateSql>("UpdOrdemCompraMonitoramento");
    UpdOrdemCompraMonitoramento = m_updOrdemCompraMonitoramento.get();
    // Every column is set from the parameter of the same name, as in "MENSAGEM = :MENSAGEM", the
    // key included. The row is therefore found by the OLD_ value of the key, the one it had when
    // it was read.
    std::string sets;
    for (const char* c : kColunasMonitoramento) {
        if (!sets.empty()) sets += ",\n       ";
        sets += std::string(c) + " = :" + c;
    }
    UpdOrdemCompraMonitoramento->modifySql().setText(
        "UPDATE ZEMPO_PEC.ORDEM_COMPRA_MONITORAMENTO\n   SET " + sets +
        "\n WHERE ID_ORDEM_COMPRA_MONITORAMENTO = :OLD_ID_ORDEM_COMPRA_MONITORAMENTO");
    UpdOrdemCompraMonitoramento->insertSql().setText(
        "INSERT INTO ZEMPO_PEC.ORDEM_COMPRA_MONITORAMENTO\n  (" + listaColunas("", ", ") +
        ")\nVALUES\n  (" + listaColunas(":", ", ") + ")");
    UpdOrdemCompraMonitoramento->deleteSql().setText(
        "DELETE FROM ZEMPO_PEC.ORDEM_COMPRA_MONITORAMENTO\n"
        " WHERE ID_ORDEM_COMPRA_MONITORAMENTO = :OLD_ID_ORDEM_COMPRA_MONITORAMENTO");
    // The select is a union with joins, so the row is written through the statements of the update
    // object. A post only places the change in the cache; the AfterPost handler sends it to the
    // table.
    Q_OrdemCompraMonitoramento->setCachedUpdates(true);
    Q_OrdemCompraMonitoramento->setUpdateObject(UpdOrdemCompraMonitoramento);
    m_dsOrdemCompraMonitoramento =
        std::make_unique<db::DataSource>(Q_OrdemCompraMonitoramento, "DS_OrdemCompraMonitoramento");
    DS_OrdemCompraMonitoramento = m_dsOrdemCompraMonitoramento.get();

    // Reads the rows that carry one monitoring number. The parameter is set each time the request
    // query changes row, and when more than one row has the number the newest comes first.
    Q_Monitoramento = CriaConsulta(m_monitoramento, "Q_Monitoramento",
                                   "SELECT " + colunas + ",\n" + kDescricoes +
                                       "\n  FROM ZEMPO_PEC.ORDEM_COMPRA_MONITORAMENTO M\n"
                                       " WHERE M.ID_MONITORAMENTO = :ID_MONITORAMENTO\n"
                                       " ORDER BY M.ID_ORDEM_COMPRA_MONITORAMENTO DESC");
    m_dsMonitoramento = std::make_unique<db::DataSource>(Q_Monitoramento, "DS_Monitoramento");
    DS_Monitoramento = m_dsMonitoramento.get();

    // The handlers work on the dataset they receive, so one pair serves both queries.
    for (db::Query* q : {Q_OrdemCompraMonitoramento, Q_Monitoramento}) {
        q->afterInsert = [this](db::Query& d) { Q_OrdemCompraMonitoramentoAfterInsert(d); };
        q->afterPost = [this](db::Query& d) { Q_OrdemCompraMonitoramentoAfterPost(d); };
    }
    // Only the request query drives the other one: moving to a request row opens its result.
    Q_OrdemCompraMonitoramento->afterScroll = [this](db::Query& d) {
        Q_OrdemCompraMonitoramentoAfterScroll(d);
    };

    DBGridMonitoramento->setDataSource(DS_OrdemCompraMonitoramento);
    const std::pair<const char*, const char*> solicitacao[] = {
        {"ID_SOLICITACAO", "ID"},           {"DATA_SOLICITACAO", "Data"},
        {"USUARIO_SOLICITACAO", "Usuário"}, {"DESCRICAO_SOLICITACAO", "Situação"},
        {"PECUARISTA", "Pecuarista"},       {"PROPRIEDADE_RURAL", "Propriedade Rural"},
        {"MENSAGEM", "Mensagem"},
    };
    // The description, owner and property columns shown here come from the joins and CASE
    // expressions of the select, not from columns of the table.
    for (const auto& [campo, legenda] : solicitacao)
        DBGridMonitoramento->addColumn(campo, legenda, 110);
    DBGridMonitoramentoHistorico->setDataSource(DS_Monitoramento);
    const std::pair<const char*, const char*> resultado[] = {
        {"ID_MONITORAMENTO", "ID"},
        {"DATA_CONCLUSAO", "Data"},
        {"DESCRICAO_MONITORAMENTO", "Situação"},
        {"MENSAGEM", "Mensagem"},
        {"BIOMA", "Bioma"},
        {"LATITUDE", "Latitude"},
        {"LONGITUDE", "Longitude"},
        {"COORDENADAS_ALTERADAS", "Coordenadas Alteradas"},
        {"PARECER", "Parecer"},
        {"TIPO_MONITORAMENTO", "Tipo"},
        {"DATA_MONITORAMENTO", "Data"},
        {"ANOTACOES", "Anotações"},
        {"STATUS", "Status"},
        {"LATITUDE_DECIMAL", "Latitude Decimal"},
        {"LONGITUDE_DECIMAL", "Longitude Decimal"},
        {"ID_SMBA", "ID SMBA"},
        {"COMERCIALIZACAO", "Comercialização"},
        {"DATA_CADASTRO_PARTIDA", "Data Partida"},
        {"USUARIO_ALTERACAO_PERTIDA", "Usuário Partida"},
        {"BLOCKCHAINHASH", "Código Hash"},
        {"ANALISE_CARTOGRAFICA_COMPL", "Analise Cartográfica Complementar"},
        {"ANALISE_CARTOGRAFICA_PARECER", "Analise Cartográfica Receber"},
        {"LINK_PDF_RESULTADO", "Arquivo Retorno NicePlanet"},
    };
    for (const auto& [campo, legenda] : resultado)
        DBGridMonitoramentoHistorico->addColumn(campo, legenda, 110);
    // Typing in the grids must not alter a request; its fields are filled by the button handlers
    // from the service's replies.
    for (ui::DataGrid* g : {DBGridMonitoramento, DBGridMonitoramentoHistorico})
        g->setReadOnly(true);

    // The three buttons share one handler, which tells them apart by the sender. Any sender other
    // than bNovaSolicitacao or btnSolicitacaoReceb is treated as the button of the main property.
    for (ui::ToolButton* b : {btnIntegracaoNicePlanet, btnSolicitacaoReceb, bNovaSolicitacao})
        b->onClick = [this](QObject* s) { btnIntegracaoNicePlanetClick(s); };
    btnAtualizaSolicitacao->onClick = [this](QObject* s) { btnAtualizaSolicitacaoClick(s); };
}

// ---------------------------------------------------------------- query events

void TF_OrdemCompraDetalhe::Q_OrdemCompraMonitoramentoAfterInsert(db::Query& DataSet) {
    // The key is drawn from the sequence as soon as the row is inserted, so it is there when the
    // post writes the row.
    DataSet.fieldByName("ID_ORDEM_COMPRA_MONITORAMENTO")
        .setAsFloat(ProximoSequencial("zempo_pec.sq_ordem_compra_monitoramento"));
    // Ties the new row to the order, which puts it in the first half of the request query when
    // that is read again.
    DataSet.fieldByName("ID_ORDEM_COMPRA_GADO")
        .setValue(MainTable->fieldByName("Número Ordem Compra").value());
    DataSet.fieldByName("USUARIO_SOLICITACAO").setAsString(UsuarioBanco());
}

void TF_OrdemCompraDetalhe::Q_OrdemCompraMonitoramentoAfterPost(db::Query& DataSet) {
    // Written at once, outside the order's save. The written change leaves the cache, so a
    // later post in the same action does not write it a second time.
    if (DataSet.updatesPending()) {
        DataSet.applyUpdates();
        DataSet.commitUpdates();
    }
}

void TF_OrdemCompraDetalhe::Q_OrdemCompraMonitoramentoAfterScroll(db::Query& DataSet) {
    // Closed first so that the new parameter takes effect on opening. A request without a
    // monitoring number passes Null, and a comparison with Null matches no row, so the result grid
    // is empty for it.
    Q_Monitoramento->close();
    Q_Monitoramento->paramByName("ID_MONITORAMENTO")
        .setValue(texto(textoDe(DataSet.fieldByName("ID_MONITORAMENTO"))));
    Q_Monitoramento->open();
}

// ---------------------------------------------------------------- opening and captions

void TF_OrdemCompraDetalhe::AbreMonitoramento() {
    // Uses the detail's own order table and falls back on the one of F_OrdemCompra. With neither,
    // both queries are left as they are.
    db::Query* ordem = MainTable ? MainTable : (F_OrdemCompra ? F_OrdemCompra->MainTable : nullptr);
    if (!ordem) return;
    Q_OrdemCompraMonitoramento->close();
    Q_OrdemCompraMonitoramento->paramByName("ID_ORDEM_COMPRA_GADO")
        .setValue(ordem->fieldByName("Número Ordem Compra").value());
    Q_OrdemCompraMonitoramento->open();
    // Without a request there is no result to show, and closing drops the one left from the rows
    // read before.
    if (Q_OrdemCompraMonitoramento->isEmpty()) Q_Monitoramento->close();
}

// Judges by the current row alone, which after a reading is the newest request. A button whose
// property is not that row's keeps its caption; when the order has the same property in both
// roles, both buttons are changed.
void TF_OrdemCompraDetalhe::AtualizaBotoesMonitoramento() {
    db::Query& q = *Q_OrdemCompraMonitoramento;
    if (!q.active() || q.isEmpty()) return;
    // A pending request of the property is consulted; otherwise a new one is asked for.
    const char* legenda = pendente(q) ? kConsultar : kSolicitar;
    if (q.fieldByName("PROPRIEDADE_PRINCIPAL").asInteger() == 1)
        btnIntegracaoNicePlanet->setCaption(legenda);
    if (q.fieldByName("PROPRIEDADE_RECEBIMENTO").asInteger() == 1)
        btnSolicitacaoReceb->setCaption(legenda);
}

// ---------------------------------------------------------------- the request buttons

void TF_OrdemCompraDetalhe::btnIntegracaoNicePlanetClick(QObject* Sender) {
    // One click goes through these steps: post the order, fill the list of its properties, read
    // the requests, then either consult the pending request of the button's property or open the
    // dialog for a new one. conclui ends the click on success and on failure.
    db::Query& ordem = *MainTable;
    db::Query& q = *Q_OrdemCompraMonitoramento;
    // The order as typed is posted first and stays in edit.
    if (ordem.isEditing()) {
        ordem.post();
        ordem.edit();
    }
    const Value principal = ordem.fieldByName("ID_PROPRIEDADE_RURAL").value();
    const Value recebimento = ordem.fieldByName("ID_PROPRIEDADE_RURAL_RECEB").value();
    // Zero counts as no receiving property, just like Null, so it never enters the lists.
    const bool temRecebimento = !recebimento.isNull() && recebimento.asFloat() != 0;
    // The order's properties: the origin and, when there is one, the receiving one.
    LimpaClausulaIn(kPropriedadesDaOrdem);
    // Both lists must be complete before the queries that read them open; this one is read by the
    // request query in AbreMonitoramento. It is emptied first so that no property of an order
    // handled earlier remains in it.
    if (!principal.isNull()) InsereClausulaIn(kPropriedadesDaOrdem, principal);
    if (temRecebimento) InsereClausulaIn(kPropriedadesDaOrdem, recebimento);

    // One client for the whole click, dropped when it ends.
    auto cliente = std::make_unique<tNicePlanetAPI>(DatabaseByName("Data_Base"));
    // Runs once on each path: in the catch block after a failure, or after the try block
    // otherwise.
    auto conclui = [&] {
        // Whatever happened: the client dropped, the requests read again, the buttons recaptioned.
        cliente.reset();
        // The captions need this reading. A row just appended has no PROPRIEDADE_PRINCIPAL or
        // PROPRIEDADE_RECEBIMENTO yet, as the select works these flags out.
        AbreMonitoramento();
        AtualizaBotoesMonitoramento();
    };
    try {
        // Read before the decision below, so that it rests on the rows as they are in the table
        // now and on the property list just filled.
        AbreMonitoramento();
        // The properties the dialog offers: both for a new request, else the button's one.
        LimpaClausulaIn(kPropriedadesOferecidas);
        // Stays Null for bNovaSolicitacao, which belongs to no single property and always leads to
        // the dialog.
        Value propriedadeBotao;
        // With main property 10 and receiving property 20, bNovaSolicitacao offers 10 and 20,
        // btnSolicitacaoReceb only 20 and the remaining button only 10.
        if (Sender == bNovaSolicitacao) {
            if (!principal.isNull()) InsereClausulaIn(kPropriedadesOferecidas, principal);
            if (temRecebimento) InsereClausulaIn(kPropriedadesOferecidas, recebimento);
        } else if (Sender == btnSolicitacaoReceb) {
            if (temRecebimento) InsereClausulaIn(kPropriedadesOferecidas, recebimento);
            propriedadeBotao = recebimento;
        } else {
            if (!principal.isNull()) InsereClausulaIn(kPropriedadesOferecidas, principal);
            propriedadeBotao = principal;
        }
        const std::string unidade =
            TextoDoCampo(F_OrdemCompra->Q_Parametro_Compra, "NICEPLANET_CODIGO_UNIDADE");
        const std::string idOrdem = idTexto(ordem.fieldByName("Número Ordem Compra").value());
        const db::Field& prioridadeOrdem = ordem.fieldByName("PRIORIDADE_SOLICITACAO");
        // Looks up the CAR number of a property. The callers answer a Null result with the kSemCar
        // warning and send nothing.
        auto carDe = [](const Value& propriedade) -> Value {
            return BuscaValor("ZEMPO_PEC.PROPRIEDADE_RURAL", "NUMERO_CAR", "ID_PROPRIEDADE_RURAL",
                              "", propriedade);
        };
        // The order may not have been in edit when the button was pressed, and its fields can be
        // set only while it is.
        auto editaOrdemSeNecessario = [&] {
            if (!ordem.isEditing()) ordem.edit();
        };

        // The newest row of the button's property decides: a pending request is consulted.
        const bool refresh = Sender != bNovaSolicitacao && !propriedadeBotao.isNull() &&
                             !q.isEmpty() && q.locate("ID_PROPRIEDADE_RURAL", propriedadeBotao) &&
                             pendente(q);
        // The locate in the condition has left the query on the pending row, and everything
        // written below goes to that row. If the property has no row, or its newest one was
        // answered or failed, the click goes on to the dialog instead.
        if (refresh) {
            // A consultation: the answer updates the request row and, once done, the order's TAC.
            const Value car = carDe(propriedadeBotao);
            if (car.isNull()) {
                ui::messages().warning(QString::fromUtf8(kSemCar));
            } else {
                // Passing the id of the existing request makes this a consultation; a new request
                // passes an empty id. An order without a priority sends "0".
                const TMonitoramento m = cliente->obterMonitoramento(
                    car.asString(), unidade, idOrdem, textoDe(q.fieldByName("ID_SOLICITACAO")),
                    true, idTexto(prioridadeOrdem.isNull() ? Value(0) : prioridadeOrdem.value()),
                    " ", idTexto(propriedadeBotao));
                // A reply without a request id changes neither the row nor the order.
                if (!m.idSolicitacao.empty()) {
                    editaOrdemSeNecessario();
                    q.edit();
                    q.fieldByName("SITUACAO_SOLICITACAO").setValue(codigo(m.status_solicitacao));
                    q.fieldByName("DESCRICAO_SOLICITACAO")
                        .setValue(texto(m.status_solicitacao_descricao));
                    q.fieldByName("ID_SOLICITACAO").setValue(texto(m.idSolicitacao));
                    q.fieldByName("MENSAGEM").setValue(texto(m.smessage));
                    // A row from the second half of the query belongs to no order yet. Consulting
                    // it here ties it to this one, so the next reading finds it in the first half.
                    const db::Field& daOrdem = q.fieldByName("ID_ORDEM_COMPRA_GADO");
                    if (daOrdem.isNull() || daOrdem.asFloat() == 0)
                        q.fieldByName("ID_ORDEM_COMPRA_GADO")
                            .setValue(ordem.fieldByName("Número Ordem Compra").value());
                    // "2" is the answered situation of kDescricoes. With any other the conclusion,
                    // the verdict and the result fields keep their values, and the row remains
                    // open to a later consultation.
                    if (m.status_solicitacao == "2") {
                        q.fieldByName("DATA_CONCLUSAO").setValue(dataDe(m.data_conclusao));
                        q.fieldByName("ID_MONITORAMENTO").setValue(texto(m.monitoramento));
                        q.fieldByName("SITUACAO_MONITORAMENTO")
                            .setValue(codigo(m.status_monitoramento));
                        q.fieldByName("DESCRICAO_MONITORAMENTO")
                            .setValue(texto(m.status_monitoramento_descricao));
                        // An answer without a monitoring number must not wipe the one the order
                        // holds. The row's flag picks the field: the main property's request fills
                        // NUMERO_MONITORAMENTO_TAC, any other NUMERO_MONIT_TAC_RECEB. A row
                        // flagged for both roles counts as the main one.
                        if (!m.monitoramento.empty())
                            ordem
                                .fieldByName(q.fieldByName("PROPRIEDADE_PRINCIPAL").asInteger() == 1
                                                 ? "NUMERO_MONITORAMENTO_TAC"
                                                 : "NUMERO_MONIT_TAC_RECEB")
                                .setAsString(m.monitoramento);
                        copiaResultado(q, m);
                        Grava();
                        Altera();
                    }
                    // Posting fires the AfterPost handler, which writes the row to the table at
                    // once.
                    q.post();
                }
            }
        } else {
            // A new request for the dialog's property and priority, unless one is pending.
            TF_OrdemCompraDetalhePrioridadeMonitoramento& dialogo =
                *F_OrdemCompraDetalhePrioridadeMonitoramento;
            // The radio's index is the stored priority: 1 selects the second option, while Null, 0
            // or any other value selects the first.
            const int64_t prioridade = prioridadeOrdem.isNull() ? 0 : prioridadeOrdem.asInteger();
            dialogo.rdgPrioridade->setItemIndex(prioridade == 1 ? 1 : 0);
            dialogo.PropriedadeInicial = principal;
            ui::showModal(dialogo);
            // If the dialog is closed without confirming, nothing is sent and the order's priority
            // stays as it was.
            if (dialogo.vConfirmaSolicitacao) {
                editaOrdemSeNecessario();
                // Set before the checks below, so the chosen priority stays on the order even when
                // one of them refuses the request.
                ordem.fieldByName("PRIORIDADE_SOLICITACAO")
                    .setAsInteger(dialogo.rdgPrioridade->itemIndex() == 1 ? 1 : 0);
                const std::string observacao = dialogo.edtObservacao->text().toStdString();
                // The property is the current row of the dialog's query. If that query is closed
                // or empty the property is Null, the CAR is Null as well, and the click ends in
                // the kSemCar warning.
                const Value propriedade =
                    dialogo.Q_Propriedade->active() && !dialogo.Q_Propriedade->isEmpty()
                        ? dialogo.Q_Propriedade->fieldByName("ID_PROPRIEDADE_RURAL").value()
                        : Value();
                const Value car = propriedade.isNull() ? Value() : carDe(propriedade);
                if (car.isNull()) {
                    ui::messages().warning(QString::fromUtf8(kSemCar));
                } else if (q.locate("ID_PROPRIEDADE_RURAL", propriedade) && pendente(q)) {
                    // bNovaSolicitacao skips the pending check made before the dialog, and its
                    // property is known only now. The check is repeated here so that a property
                    // does not get a second request while the first is waiting.
                    ui::messages().warning(QString::fromUtf8(kPendente));
                } else {
                    // The empty request id asks for a new monitoring. The priority sent is the one
                    // just written to the order.
                    const TMonitoramento m = cliente->obterMonitoramento(
                        car.asString(), unidade, idOrdem, "", true,
                        std::to_string(dialogo.rdgPrioridade->itemIndex() == 1 ? 1 : 0), observacao,
                        idTexto(propriedade));
                    // A reply with no situation, or with the id "0", leaves no row. One with
                    // situation "3" and an empty id is kept as a recorded failure: its message can
                    // be read in the grid, and since pendente needs an id, it does not block the
                    // next request.
                    if (!m.status_solicitacao.empty() && m.idSolicitacao != "0") {
                        // Appending fires the AfterInsert handler, which fills the key, the order
                        // number and the user, so they are not set below.
                        q.append();
                        q.fieldByName("ID_SOLICITACAO").setValue(texto(m.idSolicitacao));
                        q.fieldByName("DESCRICAO_SOLICITACAO")
                            .setValue(texto(m.status_solicitacao_descricao));
                        q.fieldByName("SITUACAO_SOLICITACAO")
                            .setValue(codigo(m.status_solicitacao));
                        // The date is taken from the server, so it does not depend on the
                        // workstation's clock.
                        q.fieldByName("DATA_SOLICITACAO").setValue(Value::date(DataServidor()));
                        q.fieldByName("MENSAGEM").setValue(texto(m.smessage));
                        copiaResultado(q, m);
                        // Without the property the row could not be matched to a button later: the
                        // flags of the select and the locate by property both use this column.
                        q.fieldByName("ID_PROPRIEDADE_RURAL").setValue(propriedade);
                        q.post();
                    }
                }
            }
        }
    } catch (...) {
        // Finishing reads the database and may fail too, for instance for the same reason as the
        // request. That second failure is swallowed, and once the inner handler has ended, the
        // plain throw below raises the first one again.
        try {
            conclui();
        } catch (const std::exception&) {
            // The first failure is the one reported.
        }
        throw;
    }
    // Kept outside the try block, so a failure here goes straight to the caller and does not run
    // conclui a second time.
    conclui();
}

void TF_OrdemCompraDetalhe::btnAtualizaSolicitacaoClick(QObject*) {
    // Consults the service about the selected request, whatever its situation, while the request
    // buttons consult only pending ones. The row is updated first, then the monitoring number is
    // read back from the table and carried to the order.
    db::Query& ordem = *MainTable;
    db::Query& q = *Q_OrdemCompraMonitoramento;
    // One client for the whole click, dropped when it ends.
    auto cliente = std::make_unique<tNicePlanetAPI>(DatabaseByName("Data_Base"));
    // Remembered because reading the requests again loses the position in the grid.
    const Value chaveAtual = q.active() && !q.isEmpty()
                                 ? q.fieldByName("ID_ORDEM_COMPRA_MONITORAMENTO").value()
                                 : Value();
    // The captions are set before the locate, so they follow the newest request and not the one
    // the user had selected.
    auto conclui = [&] {
        // Whatever happened: the client dropped, the requests read again, the same row current.
        cliente.reset();
        AbreMonitoramento();
        AtualizaBotoesMonitoramento();
        if (!chaveAtual.isNull()) q.locate("ID_ORDEM_COMPRA_MONITORAMENTO", chaveAtual);
    };
    try {
        // Declared outside the block because the step that fills the order's TAC needs both. The
        // id stays empty when no request is selected or the row has none, and that step is then
        // skipped.
        std::string solicitacao;
        bool principal = false;
        // The current request is consulted for its own property.
        if (q.active() && !q.isEmpty() && !textoDe(q.fieldByName("ID_SOLICITACAO")).empty()) {
            solicitacao = textoDe(q.fieldByName("ID_SOLICITACAO"));
            principal = q.fieldByName("PROPRIEDADE_PRINCIPAL").asInteger() == 1;
            // The request is consulted for its own property (its CAR), whichever it is.
            const Value propriedade = q.fieldByName("ID_PROPRIEDADE_RURAL").value();
            // Without a property or a CAR the consultation is still made, with an empty CAR, since
            // the request id is passed as well. There is no warning as on the request buttons.
            const Value car = propriedade.isNull()
                                  ? Value()
                                  : BuscaValor("ZEMPO_PEC.PROPRIEDADE_RURAL", "NUMERO_CAR",
                                               "ID_PROPRIEDADE_RURAL", "", propriedade);
            const db::Field& prioridade = ordem.fieldByName("PRIORIDADE_SOLICITACAO");
            const TMonitoramento m = cliente->obterMonitoramento(
                car.isNull() ? std::string() : car.asString(),
                TextoDoCampo(F_OrdemCompra->Q_Parametro_Compra, "NICEPLANET_CODIGO_UNIDADE"),
                idTexto(ordem.fieldByName("Número Ordem Compra").value()), solicitacao, true,
                idTexto(prioridade.isNull() ? Value(0) : prioridade.value()), " ",
                propriedade.isNull() ? "0" : idTexto(propriedade));
            // A reply without an id leaves the row alone, but the step below still runs and can
            // carry over a number stored earlier.
            if (!m.idSolicitacao.empty()) {
                if (!ordem.isEditing()) ordem.edit();
                q.edit();
                q.fieldByName("SITUACAO_SOLICITACAO").setValue(codigo(m.status_solicitacao));
                q.fieldByName("DESCRICAO_SOLICITACAO")
                    .setValue(texto(m.status_solicitacao_descricao));
                q.fieldByName("MENSAGEM").setValue(texto(m.smessage));
                // Only an answered request, situation "2", brings a conclusion, a monitoring
                // number and a verdict.
                if (m.status_solicitacao == "2") {
                    q.fieldByName("DATA_CONCLUSAO").setValue(dataDe(m.data_conclusao));
                    q.fieldByName("ID_MONITORAMENTO").setValue(texto(m.monitoramento));
                    q.fieldByName("SITUACAO_MONITORAMENTO")
                        .setValue(codigo(m.status_monitoramento));
                    q.fieldByName("DESCRICAO_MONITORAMENTO")
                        .setValue(texto(m.status_monitoramento_descricao));
                }
                // Must come before the select below: the AfterPost handler writes the row within
                // this call, and the select looks for the new number in the table.
                q.post();
            }
        }
        // A request with a monitoring writes its number into the order's TAC.
        if (!solicitacao.empty()) {
            // MAX gives a single value even when several rows of the order hold the same request,
            // and Null when there is no number yet; the test below covers that case.
            const Value numero = ConexaoDe(ordem).selectValue(
                "SELECT MAX(ID_MONITORAMENTO) FROM ZEMPO_PEC.ORDEM_COMPRA_MONITORAMENTO\n"
                " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                "   AND ID_SOLICITACAO = :ID_SOLICITACAO",
                {{"ID_ORDEM_COMPRA_GADO", ordem.fieldByName("Número Ordem Compra").value()},
                 {"ID_SOLICITACAO", Value(solicitacao)}});
            if (!numero.isNull() && !numero.asString().empty()) {
                Grava();
                Altera();
                // The flag was taken from the request row at the start: the main property's
                // request fills its own field, and any other fills the receiving property's.
                ordem.fieldByName(principal ? "NUMERO_MONITORAMENTO_TAC" : "NUMERO_MONIT_TAC_RECEB")
                    .setAsString(numero.asString());
                Grava();
                Altera();
            }
        }
    } catch (...) {
        // As in the request buttons, a failure while finishing is dropped so that the original one
        // reaches the caller.
        try {
            conclui();
        } catch (const std::exception&) {
            // The first failure is the one reported.
        }
        throw;
    }
    conclui();
}

}  // namespace zempo
