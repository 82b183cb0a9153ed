/*
 * Lists the purchase-order parameters of the companies the session user may work for, and holds
 * the statements and rules that store them. One column table feeds both the UPDATE and the INSERT
 * text, and the constructor hands these, the list query and the delete block to the form's main
 * query. New, change and delete open a TF_ParametroDetalhe that works on that same query, so a
 * post begun there comes back to the before-post handler here. That handler first copies the
 * detail's lookup choices into the record and then runs the save rules, which abort at the first
 * failure.
 */
#include "purchasing/Parametro.h"

#include <QStringList>

#include "data/ZEMPO.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translation.h"
#include "purchasing/ParametroDetalhe.h"

namespace zempo {

TF_Parametro* F_Parametro = nullptr;

namespace {

// The stored columns of a parameter row and the fields the statements bind them from (the
// key, ID_PARAMETRO_ORDEM_COMPRA_GADO, is bound apart).
struct Coluna {
    // The name in the table; the list query may expose the column under another one, as
    // CODIGO_EMPRESA is read back as "Código".
    const char* coluna;
    const char* valor;  // the bound value as it appears in the statements
};
// Column and value are paired by entry, and both statements follow this order. A new stored column
// needs an entry here and a line in kSqlLista, or its parameter would find no field of the list
// query to be bound from.
const Coluna kColunas[] = {
    {"CODIGO_EMPRESA", ":\"Código\""},
    {"SEQUENCIAL_ESPECIE_TITULO", ":SEQUENCIAL_ESPECIE_TITULO"},
    {"NATUREZA_OPERACAO_CT", ":NATUREZA_OPERACAO_CT"},
    {"CATEGORIA_ENTRADA_CT", ":CATEGORIA_ENTRADA_CT"},
    // "@" is stored as "A"; any other unit as it is.
    {"UNIDADE_COMPRA", "DECODE(:\"Unidade Compra\", '@', 'A', :\"Unidade Compra\")"},
    {"VISUALIZA_COMPRA_TRANSFERENCIA", ":\"Visualiza Compra/Transferência\""},
    {"UTILIZA_LIBERACAO_PRECO", ":UTILIZA_LIBERACAO_PRECO"},
    {"PROGRAMA_BONUS", ":PROGRAMA_BONUS"},
    {"VALIDA_CADAST_AMBIENTAL_RURAL", ":VALIDA_CADAST_AMBIENTAL_RURAL"},
    {"INFORMAR_COMPRADOR_OC", ":INFORMAR_COMPRADOR_OC"},
    {"CONTROLE_DESCONTO", ":CONTROLE_DESCONTO"},
    {"CONTA_BANCARIA_FAVORECIDO", ":CONTA_BANCARIA_FAVORECIDO"},
    {"UTILIZA_FECHAMENTO_PREVISAO", ":UTILIZA_FECHAMENTO_PREVISAO"},
    {"VISUALIZA_NEGOCIACAO_PESO_VIVO", ":VISUALIZA_NEGOCIACAO_PESO_VIVO"},
    {"SEGMENTAR_ACERTO_VIVO_DESTINO", ":SEGMENTAR_ACERTO_VIVO_DESTINO"},
    {"NEGOCIACAO_PESO_VIVO_LOTE", ":NEGOCIACAO_PESO_VIVO_LOTE"},
    {"ACERTO_POR_IDADE_ANIMAL", ":ACERTO_POR_IDADE_ANIMAL"},
    {"WORKFLOW_TABELA_PRECO", ":WORKFLOW_TABELA_PRECO"},
    {"INFORMAR_GUIA_RECOLHIMENTO", ":INFORMAR_GUIA_RECOLHIMENTO"},
    {"VALIDAR_COTA_OC", ":VALIDAR_COTA_OC"},
    {"COTA_ABATE_DATA_DIGITACAO", ":COTA_ABATE_DATA_DIGITACAO"},
    {"VALIDAR_COTA_METODO", ":VALIDAR_COTA_METODO"},
    {"APROVACAO_PRECO_ACIMA_WF", ":APROVACAO_PRECO_ACIMA_WF"},
    {"PRECO_TABELA_ESPECIE_DIF_OC", ":PRECO_TABELA_ESPECIE_DIF_OC"},
    {"UTILIZA_INTEGRACAO_NICEPLANET", ":UTILIZA_INTEGRACAO_NICEPLANET"},
    {"NICEPLANET_ID_API", ":NICEPLANET_ID_API"},
    // No control shows it: a save writes back the value read.
    {"NICEPLANET_CODIGO_UNIDADE", ":NICEPLANET_CODIGO_UNIDADE"},
    {"ID_AUTO_TEXTO_PROPRIEDADE", ":ID_AUTO_TEXTO_PROPRIEDADE"},
    {"EMAIL_DEST_BLOQ_PROPRIEDADE", ":EMAIL_DEST_BLOQ_PROPRIEDADE"},
    {"EXIBICAO_ASSESSOR_RECEBIMENTO", ":EXIBICAO_ASSESSOR_RECEBIMENTO"},
    {"ACEITE_NEGOCIACAO_FUTURA", ":ACEITE_NEGOCIACAO_FUTURA"},
    {"URL_CRIPTOGRAFIA_ACEITE_OC", ":URL_CRIPTOGRAFIA_ACEITE_OC"},
    {"URL_PROCESSO_WEB_ACEITE_OC", ":URL_PROCESSO_WEB_ACEITE_OC"},
    {"ID_AUTO_TEXTO_ACEITE_OC", ":ID_AUTO_TEXTO_ACEITE_OC"},
    {"TERMO_DE_ACEITE", ":TERMO_DE_ACEITE"},
};

// The list query: every column of the row with the joined names, only companies the session
// user may work for. It is wrapped so that the filter and the title sort can name its columns.
const char* const kSqlLista[] = {
    "SELECT * FROM (",
    "SELECT /*PRG# 3380*/",
    "       P.ID_PARAMETRO_ORDEM_COMPRA_GADO,",
    "       P.CODIGO_EMPRESA \"Código\",",
    "       E.RAZAO_SOCIAL \"Empresa\",",
    "       P.SEQUENCIAL_ESPECIE_TITULO,",
    "       P.NATUREZA_OPERACAO_CT,",
    "       N.NOME \"Natureza Operacao\",",
    "       P.CATEGORIA_ENTRADA_CT,",
    "       DECODE(P.UNIDADE_COMPRA, 'A', '@', P.UNIDADE_COMPRA) \"Unidade Compra\",",
    "       P.VISUALIZA_COMPRA_TRANSFERENCIA \"Visualiza Compra/Transferência\",",
    "       P.UTILIZA_LIBERACAO_PRECO,",
    "       P.PROGRAMA_BONUS,",
    "       P.VALIDA_CADAST_AMBIENTAL_RURAL,",
    "       P.INFORMAR_COMPRADOR_OC,",
    "       P.CONTROLE_DESCONTO,",
    "       P.CONTA_BANCARIA_FAVORECIDO,",
    "       P.UTILIZA_FECHAMENTO_PREVISAO,",
    "       P.VISUALIZA_NEGOCIACAO_PESO_VIVO,",
    "       P.SEGMENTAR_ACERTO_VIVO_DESTINO,",
    "       P.NEGOCIACAO_PESO_VIVO_LOTE,",
    "       P.ACERTO_POR_IDADE_ANIMAL,",
    "       P.WORKFLOW_TABELA_PRECO,",
    "       NVL(P.INFORMAR_GUIA_RECOLHIMENTO, 0) INFORMAR_GUIA_RECOLHIMENTO,",
    "       P.VALIDAR_COTA_OC,",
    "       P.COTA_ABATE_DATA_DIGITACAO,",
    "       P.VALIDAR_COTA_METODO,",
    "       P.APROVACAO_PRECO_ACIMA_WF,",
    "       P.PRECO_TABELA_ESPECIE_DIF_OC,",
    "       P.UTILIZA_INTEGRACAO_NICEPLANET,",
    "       P.NICEPLANET_ID_API,",
    "       API.NOME NICEPLANET_NOME_API,",
    "       P.NICEPLANET_CODIGO_UNIDADE,",
    "       CASE WHEN P.ID_AUTO_TEXTO_PROPRIEDADE IS NULL THEN 0 ELSE 1 END "
    "UTILIZA_NOTIFICACAO_PROP_BLOQ,",
    "       P.ID_AUTO_TEXTO_PROPRIEDADE,",
    "       ATP.NOME DESCRICAO_AUTO_TEXTO_PROP,",
    "       P.EMAIL_DEST_BLOQ_PROPRIEDADE,",
    "       P.EXIBICAO_ASSESSOR_RECEBIMENTO,",
    "       P.ACEITE_NEGOCIACAO_FUTURA,",
    "       P.URL_CRIPTOGRAFIA_ACEITE_OC,",
    "       P.URL_PROCESSO_WEB_ACEITE_OC,",
    "       P.ID_AUTO_TEXTO_ACEITE_OC,",
    "       ATA.NOME NOME_AUTO_TEXTO_ACEITE_OC,",
    "       P.TERMO_DE_ACEITE",
    "  FROM ZEMPO_PEC.PARAMETRO_ORDEM_COMPRA_GADO P",
    " INNER JOIN ZEMPO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
    "  LEFT JOIN ZEMPO_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = "
    "P.NATUREZA_OPERACAO_CT",
    "  LEFT JOIN ZEMPO_MAT.INTEGRACAO_API API ON API.ID_INTEGRACAO_API = P.NICEPLANET_ID_API",
    "  LEFT JOIN ZEMPO.AUTO_TEXTO ATP ON ATP.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO_PROPRIEDADE",
    "  LEFT JOIN ZEMPO.AUTO_TEXTO ATA ON ATA.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO_ACEITE_OC",
    " WHERE ZEMPO.PERMISSAO_EMPRESA(P.CODIGO_EMPRESA) = 1",
    ")",
    "/* Clausula WHERE */",
    "/* Clausula ORDER BY */",
    "ORDER BY \"Código\"",
};

// Left out of kColunas because only the INSERT writes the key; the UPDATE and the DELETE use it
// just to find the row.
const char* const kChave = "ID_PARAMETRO_ORDEM_COMPRA_GADO";

// Joins the entries as "column = value", which starts the text with SET CODIGO_EMPRESA =
// :"Código", SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO. The row is found by the OLD_
// parameter of the key, and the key is not among the columns set.
std::string sqlModifica() {
    std::string sql = "UPDATE /*PRG# 3380*/ ZEMPO_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET ";
    bool primeira = true;
    for (const Coluna& c : kColunas) {
        // The comma goes in front of an entry, except the first, so the list never ends with one;
        // SQL would reject a trailing comma before WHERE.
        if (!primeira) sql += ", ";
        primeira = false;
        sql += std::string(c.coluna) + " = " + c.valor;
    }
    return sql + " WHERE ID_PARAMETRO_ORDEM_COMPRA_GADO = :OLD_ID_PARAMETRO_ORDEM_COMPRA_GADO";
}

// Grows the column list and the value list in one loop so that both keep the same order. Starting
// them with the key lets the loop put a comma before every entry without a first-entry test.
// UNIDADE_COMPRA, for instance, lands at the same position as its DECODE.
std::string sqlInsere() {
    std::string colunas = kChave;
    std::string valores = ":";
    valores += kChave;
    for (const Coluna& c : kColunas) {
        colunas += ", ";
        colunas += c.coluna;
        valores += ", ";
        valores += c.valor;
    }
    return "INSERT /*PRG# 3380*/ INTO ZEMPO_PEC.PARAMETRO_ORDEM_COMPRA_GADO (" + colunas +
           ") VALUES (" + valores + ")";
}

// The row goes with its payment-form template, which has no meaning without it.
const char* const kSqlExclui =
    "BEGIN "
    "DELETE /*PRG# 3380*/ FROM ZEMPO_PEC.PARAMETRO_FORMA_PAGAMENTO "
    "WHERE ID_PARAMETRO_ORDEM_COMPRA_GADO = :OLD_ID_PARAMETRO_ORDEM_COMPRA_GADO; "
    "DELETE /*PRG# 3380*/ FROM ZEMPO_PEC.PARAMETRO_ORDEM_COMPRA_GADO "
    "WHERE ID_PARAMETRO_ORDEM_COMPRA_GADO = :OLD_ID_PARAMETRO_ORDEM_COMPRA_GADO; "
    "END;";

// Sets the named fields to null in the record being posted, so that the cleared values go out in
// the same statement as the rest.
void limpa(db::Query& q, std::initializer_list<const char*> campos) {
    for (const char* c : campos) q.fieldByName(c).clear();
}

}  // namespace

// ---------------------------------------------------------------- the save rules

void RecusaParametro(const QString& texto, ui::MessageType tipo) {
    // The message has to come first, because silentAbort does not come back. Callers rely on this
    // and go on without testing a result: whatever follows a refusal runs only when the check
    // passed.
    ui::messages().show(tipo, texto, ui::buttons::ok());
    ui::silentAbort();
}

db::Value NomeAutoTextoOuRecusa(const db::Value& id, int processo) {
    // The process is part of the search condition: with processo 8 it reads
    // "id_processo_notificacao = 8". An auto text that exists but belongs to another process
    // therefore gives null and is refused like an unknown id.
    db::Value nome = BuscaValor("zempo.auto_texto", "nome", "id_auto_texto",
                                "id_processo_notificacao = " + std::to_string(processo), id);
    if (nome.isNull())
        RecusaParametro("Atenção! Auto Texto não localizado. Por favor verifique.",
                        ui::MessageType::Warning);
    return nome;
}

void ValidaEmailsDestinatarios(const std::string& destinatarios) {
    // The text "a;b; c" gives the parts "a", "b" and " c"; the trim before the check is what
    // allows a space after the semicolon. The message quotes the part untrimmed, as the user typed
    // it.
    const QStringList partes = QString::fromStdString(destinatarios).split(';');
    for (const QString& parte : partes) {
        if (!EmailValido(parte.trimmed().toStdString()))
            RecusaParametro("O E-mail (" + parte +
                            ") está com formato incorreto. Por favor verifique");
    }
}

void AplicaRegrasGravacaoParametro(db::Query& q) {
    // The flag is read from the table at this moment, so a category switched off after the detail
    // form loaded its list is refused too. A category that is not found gives null and is treated
    // as inactive.
    const db::Value ativa =
        BuscaValor("zempo_mat.categoria_nota_entrada", "ativa", "codigo_categoria", "",
                   q.fieldByName("CATEGORIA_ENTRADA_CT").value());
    if (ativa.isNull() || ativa.asFloat() == 0)
        RecusaParametro("Categoria de Entrada não está ativa!");

    // "Empty" is an empty text, without trimming.
    auto vazio = [&](const char* campo) { return q.fieldByName(campo).asString().empty(); };

    // Anything but "1" counts as off, null included. The switch has no column of its own: the list
    // query works it out from ID_AUTO_TEXTO_PROPRIEDADE, so clearing that id is what makes the
    // notice read back as off.
    if (q.fieldByName("UTILIZA_NOTIFICACAO_PROP_BLOQ").asString() != "1") {
        limpa(q, {"ID_AUTO_TEXTO_PROPRIEDADE", "EMAIL_DEST_BLOQ_PROPRIEDADE"});
    } else {
        // Emptiness is tested before the lookup, so that a blank field gets its own message
        // instead of the one for an auto text that was not found.
        if (vazio("ID_AUTO_TEXTO_PROPRIEDADE"))
            RecusaParametro(
                "Por favor informe o Auto Texto referênte a Notificação Propriedade Bloqueada");
        // The returned name is not used here; the call is made for its refusal.
        NomeAutoTextoOuRecusa(q.fieldByName("ID_AUTO_TEXTO_PROPRIEDADE").value(), 8);
        if (vazio("EMAIL_DEST_BLOQ_PROPRIEDADE"))
            RecusaParametro(
                "Por favor informe o(s) Destinatário(s) referênte a Notificação Propriedade "
                "Bloqueada");
        ValidaEmailsDestinatarios(q.fieldByName("EMAIL_DEST_BLOQ_PROPRIEDADE").asString());
    }

    if (q.fieldByName("ACEITE_NEGOCIACAO_FUTURA").asString() != "1") {
        // NOME_AUTO_TEXTO_ACEITE_OC is only the joined name and is not stored. Clearing it with
        // the other four keeps the record on screen in step with them.
        limpa(q, {"URL_CRIPTOGRAFIA_ACEITE_OC", "URL_PROCESSO_WEB_ACEITE_OC",
                  "ID_AUTO_TEXTO_ACEITE_OC", "NOME_AUTO_TEXTO_ACEITE_OC", "TERMO_DE_ACEITE"});
        // The checks below apply only to a switched-on acceptance. A new rule that must hold for
        // any record has to stand above this return.
        return;
    }
    if (vazio("URL_CRIPTOGRAFIA_ACEITE_OC"))
        RecusaParametro(
            "Por favor informe a URL Criptografia referênte a Notificação Mercado Futuro");
    if (vazio("URL_PROCESSO_WEB_ACEITE_OC"))
        RecusaParametro(
            "Por favor informe a URL Aplicação WEB referênte a Notificação Mercado Futuro");
    if (vazio("ID_AUTO_TEXTO_ACEITE_OC"))
        RecusaParametro("Por favor informe o Auto Texto referênte a Notificação Mercado Futuro");
    // TERMO_DE_ACEITE gets no check, so the acceptance can be stored without a term text.
    NomeAutoTextoOuRecusa(q.fieldByName("ID_AUTO_TEXTO_ACEITE_OC").value(), 2);
}

// ---------------------------------------------------------------- TF_Parametro

TF_Parametro::TF_Parametro(QWidget* parent) : TF_EntryGrid5(parent, "F_Parametro") {
    setCaption("Parâmetros para Ordem de Compra");
    resize(560, 420);
    F_Parametro = this;

    for (const char* l : kSqlLista) MainTable->sql().add(l);
    UPD_MainTable->modifySql().add(sqlModifica());
    UPD_MainTable->insertSql().add(sqlInsere());
    UPD_MainTable->deleteSql().add(kSqlExclui);
    MainTable->afterInsert = [this](db::Query& q) { MainTableAfterInsert(q); };
    // The rules hang on the query, not on a button, so they also run for the posts the detail form
    // makes on its own when a payment row is added or posted.
    MainTable->beforePost = [this](db::Query& q) { MainTableBeforePost(q); };

    DBGrid1 = new ui::DataGrid(this, "DBGrid1");
    DBGrid1->setGeometry(8, 48, 544, 364);
    DBGrid1->setDataSource(DS_MainTable);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->addColumn("Código", "Código", 60);
    DBGrid1->addColumn("Empresa", "Empresa", 440);
    DBGrid1->onDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    DBGrid1->onTitleClick = [this](ui::DataGrid&, ui::GridColumn& c) { DBGrid1TitleClick(c); };
    // Grid is inherited; pointing it at DBGrid1 gives the base form's code this grid to work with.
    Grid = DBGrid1;

    siLang_F_EntryGrid5->caption(this, "Parâmetros para Ordem de Compra",
                                 "Parámetros para Orden de Compra", "Purchase Order Parameters");
    siLang_F_EntryGrid5->apply();
}

TF_Parametro::~TF_Parametro() {
    // If another list has been created since, the pointer is already that one's and must not be
    // cleared.
    if (F_Parametro == this) F_Parametro = nullptr;
}

void TF_Parametro::B_NovoClick(QObject* Sender) {
    // The base's step runs first and the detail is made only once it returns, so an abort there
    // leaves no detail form behind.
    TF_EntryGrid5::B_NovoClick(Sender);
    // Released when the action ends, also when it fails.
    auto detalhe = ui::make<TF_ParametroDetalhe>(*this, this);
    detalhe->NovoRegistro(*MainTable);
}

void TF_Parametro::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    // Released when the action ends, also when it fails.
    auto detalhe = ui::make<TF_ParametroDetalhe>(*this, this);
    detalhe->AlteraRegistro(*MainTable);
}

void TF_Parametro::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid5::B_ExcluiClick(Sender);
    // Released when the action ends, also when it fails.
    auto detalhe = ui::make<TF_ParametroDetalhe>(*this, this);
    detalhe->ExcluiRegistro(*MainTable, true, ui::mrNo);
}

void TF_Parametro::B_LocalizaClick(QObject* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    // Closing first makes the open run the query again, so that rows and joined names come fresh
    // from the database. The detail form calls this handler when it closes.
    MainTable->close();
    MainTable->open();
}

void TF_Parametro::DBGrid1DblClick(QObject*) {
    // Going through the button respects its lock and runs the same handler as a click on it.
    if (B_Altera->isEnabled()) B_Altera->click();
}

void TF_Parametro::DBGrid1TitleClick(ui::GridColumn& Column) {
    CliqueTitulo(Column);
}

void TF_Parametro::MainTableAfterInsert(db::Query& q) {
    // The key is drawn when the insert begins, not at the post, so the detail form can already
    // open the payment template for it. A cancelled insert leaves a gap in the numbers.
    q.fieldByName(kChave).setAsFloat(ProximoSequencial("ZEMPO_PEC.SQ_PARAMETRO_ORDEM_COMPRA_GADO"));
    // With VALIDAR_COTA_OC at 0 the detail opens a new record with the price check on
    // "Desativada". UTILIZA_NOTIFICACAO_PROP_BLOQ is not preset; the save rules read its null as
    // off.
    for (const char* flag :
         {"Visualiza Compra/Transferência", "UTILIZA_LIBERACAO_PRECO", "PROGRAMA_BONUS",
          "VALIDA_CADAST_AMBIENTAL_RURAL", "INFORMAR_COMPRADOR_OC", "CONTROLE_DESCONTO",
          "CONTA_BANCARIA_FAVORECIDO", "UTILIZA_FECHAMENTO_PREVISAO",
          "VISUALIZA_NEGOCIACAO_PESO_VIVO", "ACERTO_POR_IDADE_ANIMAL", "WORKFLOW_TABELA_PRECO",
          "INFORMAR_GUIA_RECOLHIMENTO", "VALIDAR_COTA_OC", "COTA_ABATE_DATA_DIGITACAO",
          "APROVACAO_PRECO_ACIMA_WF", "UTILIZA_INTEGRACAO_NICEPLANET", "ACEITE_NEGOCIACAO_FUTURA"})
        q.fieldByName(flag).setAsInteger(0);
    // "R" selects "Razão Social" on the detail form, and the "G" below selects "Na gravação Ordem
    // Compra". The "@" goes to the table as "A".
    q.fieldByName("EXIBICAO_ASSESSOR_RECEBIMENTO").setAsString("R");
    q.fieldByName("Unidade Compra").setAsString("@");
    q.fieldByName("VALIDAR_COTA_METODO").setAsString("G");
}

void TF_Parametro::MainTableBeforePost(db::Query& q) {
    // The three lookups are not bound to fields, so this copy is what carries their choice into
    // the record. It has to come before the rules, which read CATEGORIA_ENTRADA_CT from the
    // record. With no detail form open, the record's own values are checked.
    if (TF_ParametroDetalhe* d = F_ParametroDetalhe) {
        q.fieldByName("Código").setValue(d->cbEmpresa->keyValue());
        q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").setValue(d->cbEspecieTitulo->keyValue());
        q.fieldByName("CATEGORIA_ENTRADA_CT").setValue(d->cbCategoriaEntrada->keyValue());
    }
    AplicaRegrasGravacaoParametro(q);
}

}  // namespace zempo
