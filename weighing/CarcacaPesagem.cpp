/*
 * Runs the screen where the carcasses of one slaughter lot are weighed, and starts the closing,
 * generation, import and undo for that lot. The constructor builds the queries before the widgets,
 * since the widgets bind to the data sources. A typed or searched lot is checked in NumEdit1Exit
 * and then loaded by B_LocalizaClick, which reopens the lot's queries and ends in aplicaEstados,
 * where captions and read-only flags are set from what was read. Those captions are state too: the
 * click handlers compare them to choose between opposite actions. A typed weight is classified
 * before the post and written to the database after it.
 */
#include "weighing/CarcacaPesagem.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <vector>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/DetailGrid5.h"
#include "forms/base/NumEdit.h"
#include "forms/base/PesquisaGlobal5.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/updatesql.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/keys.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "weighing/CarcacaPesagemConfigurar.h"
#include "weighing/CarcacaPesagemDetalhe.h"
#include "weighing/CarcacaPesagemGerar.h"
#include "weighing/CarcacaPesagemImportarArquivo.h"
#include "weighing/EncerramentoLote.h"
#include "weighing/EnderecoCarcaca.h"
#include "weighing/rules/CarcacaPesagemRegistro.h"
#include "weighing/rules/ImportacaoPesagem.h"

namespace zempo {

// Holds the form constructed last. The destructor clears it only when it still points to the
// instance being destroyed, so closing an older form leaves a newer one reachable.
TF_CarcacaPesagem* F_CarcacaPesagem = nullptr;

namespace {

using db::Value;

// Display masks only; the stored values keep their precision. Under the second one carcass 7 shows
// as 007.
const char* const kFormatoPeso = "##,###,##0.00";
const char* const kFormatoCarcaca = "000";
// The four captions below do more than label buttons. SpeedButton3Click and bImportarCarcacaClick
// compare the current caption with these constants to decide what a click does, so a button's text
// must be set from them and not from a literal.
const char* const kLegendaEncerrar = "&Encerrar";
const char* const kLegendaLiberar = "Li&berar";
const char* const kLegendaImportar = "&Importar Carcaças";
const char* const kLegendaDesfazer = "&Desfazer Importação";
const char* const kLoteNaoSelecionado = "Atenção! Lote não selecionado!";

// The settlement flags, the received heads and the dead animals are the lot's, the same on every
// row: they are read once for the lot (subqueries on :ID_LOTE_ABATE alone and the one-row table
// MV), never once per weighing, so choosing a lot costs what its weighings cost.
std::string montaLista() {
    // The lot parameter appears several times under one name, so one bound value feeds every use.
    // Under stock version 2 only rows of origin 'M' are listed, under version 1 all of them, under
    // other versions none. ACERTOS_CANCELADOS is an average: with flags of 0 and 1 it reaches 1
    // only if every settlement of the lot is cancelled, while one of two gives 0.5; a lot without
    // settlements gives 0. The second destination is left-joined because a carcass may have none;
    // the other lookups are inner joins, so a row lacking one of them is not listed.
    return R"(SELECT C.ID_CARCACA_PESAGEM,
       EG.DESCRICAO DESCRICAO_ESPECIE,
       C.CARCACA1,
       C.PESO1,
       C.CARCACA2,
       C.PESO2,
       ROUND(NVL(C.PESO1, 0) + NVL(C.PESO2, 0), 2) TOTAL,
       T.SIGLA,
       T.DESCRICAO DESCRICAO_TIPIFICACAO,
       Q.DESCRICAO DESCRICAO_QUALIDADE,
       CP.DESCRICAO DESCRICAO_CLASSIFICACAO,
       C.ID_CLASSIFICACAO_PESAGEM,
       C.ID_QUALIDADE_CARCACA,
       C.ID_TIPIFICACAO_GADO,
       C.ID_LOTE_ABATE,
       C.ID_ESPECIE_GADO,
       CASE WHEN EXISTS (SELECT 1
                           FROM ZEMPO_PEC.ACERTO_LOTE AL
                           JOIN ZEMPO_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO
                          WHERE AL.ID_LOTE_ABATE = :ID_LOTE_ABATE
                            AND A.ENCERRADO = 1) THEN 1 ELSE 0 END ACERTO_ENCERRADO,
       NVL((SELECT AVG(NVL(A.CANCELADO, 0))
              FROM ZEMPO_PEC.ACERTO_LOTE AL
              JOIN ZEMPO_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO
             WHERE AL.ID_LOTE_ABATE = :ID_LOTE_ABATE), 0) ACERTOS_CANCELADOS,
       L.DATA_ENCERRAMENTO,
       L.USUARIO_ENCERRAMENTO,
       C.PERCENTUAL_DESCONTO_PESO,
       C.ORIGEM,
       C.LIBERADO_ENTRADA,
       (SELECT ZEMPO_PEC.PKG_ESPECIE_GADO.SOMA_ESPECIE_GADO(LR.ID_ORDEM_COMPRA_GADO, NULL, LR.ID_LOTE_ABATE)
          FROM ZEMPO_PEC.LOTE_ABATE LR
         WHERE LR.ID_LOTE_ABATE = :ID_LOTE_ABATE) total_recebidas,
       MV.QUANTIDADE_MORTOS_VIAGEM QUANTIDADE_MORTOS_VIAGEM,
       MV.PESO_MORTOS_VIAGEM PESO_MORTOS_VIAGEM,
       MV.QUANTIDADE_MORTOS_SEQUESTRO QUANTIDADE_MORTOS_SEQUESTRO,
       MV.PESO_MORTOS_SEQUESTRO PESO_MORTOS_SEQUESTRO,
       MV.quantidade_morto quantidade_morto,
       COUNT(*) OVER () QTDE_PESADAS,
       CASE WHEN NVL(T.GERA_QUARTEIO_VIRTUAL, 0) = 1 OR NVL(TB.GERA_QUARTEIO_VIRTUAL, 0) = 1
            THEN 1 ELSE 0 END GERA_QUARTEIO_VIRTUAL,
       TB.DESCRICAO DESCRICAO_DESTINO_B
  FROM ZEMPO_PEC.CARCACA_PESAGEM C
  JOIN ZEMPO_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO
  JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM
  JOIN ZEMPO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA
  JOIN ZEMPO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO
  JOIN ZEMPO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE
  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
  JOIN ZEMPO.CONFIG_ZEMPO CZ ON 1 = 1
  LEFT JOIN ZEMPO_PEC.TIPIFICACAO_GADO TB ON TB.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO_B
  JOIN ()" +
           SqlMortosLote() + R"() MV ON 1 = 1
 WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE
   AND ((C.ORIGEM = 'M' AND CZ.VERSAO_CONTROLE_ESTOQUE = 2) OR CZ.VERSAO_CONTROLE_ESTOQUE = 1)
 ORDER BY C.ID_CARCACA_PESAGEM)";
}

// Fields of the list the grid may write; every other one is read-only while the lot is open.
bool campoDigitavel(const std::string& nome) {
    // Ignores case, so the answer does not depend on how the database driver spells column names.
    // aplicaEstados locks every field for which this returns false.
    const QString n = QString::fromStdString(nome);
    return n.compare("PESO1", Qt::CaseInsensitive) == 0 ||
           n.compare("PESO2", Qt::CaseInsensitive) == 0;
}

// Lets code write read-only fields of the record for the scope's duration.
class LiberaCampos {
public:
    // Only fields found read-only are unlocked and remembered, and names absent from the query are
    // skipped. A field that was already writable is therefore left writable at the end.
    LiberaCampos(db::Query& q, std::initializer_list<const char*> nomes) {
        for (const char* n : nomes)
            if (db::Field* f = q.findField(n); f && f->readOnly()) {
                f->setReadOnly(false);
                m_campos.push_back(f);
            }
    }
    // Runs on exceptions as well, so a failed assignment cannot leave calculated columns open to
    // typing in the grid.
    ~LiberaCampos() {
        for (db::Field* f : m_campos) f->setReadOnly(true);
    }
    // A copy would hold the same fields and lock them again when it died, while the original scope
    // still needed them writable.
    LiberaCampos(const LiberaCampos&) = delete;
    LiberaCampos& operator=(const LiberaCampos&) = delete;

private:
    std::vector<db::Field*> m_campos;
};

// Turns null into 0, so an unselected company or an empty date column can be compared as a plain
// number.
double numero(const Value& v) {
    return v.isNull() ? 0 : v.asFloat();
}

// Gives 0 for a closed query, an empty one or an unknown field. Callers that test a flag against 1
// thus read a company without a parameter row as having the option off, but they cannot tell a
// stored 0 from an absent value.
double campoNumero(const db::Query& q, const char* nome) {
    if (!q.active() || q.isEmpty()) return 0;
    const db::Field* f = q.findField(nome);
    return f ? f->asFloat() : 0;
}

// Rounds to the nearest whole number, halves away from zero, so a head count held as a double
// prints without decimals: 12.0 becomes 12.
QString inteiro(double n) {
    return QString::number(static_cast<long long>(std::llround(n)));
}

}  // namespace

const std::string& SqlListaCarcacaPesagem() {
    // The text is built at the first call and kept for the life of the program, so the returned
    // reference stays valid for callers.
    static const std::string sql = montaLista();
    return sql;
}

const std::string& SqlPesquisaLoteAbate() {
    // The inner join on LOTE_ABATE_CURRAL leaves out lots with no pen assigned, the same lots
    // NumEdit1Exit refuses. Heads are summed per owner name: a lot whose receipts belong to two
    // owners shows as two rows with the same number, each with its own share. The column aliases
    // are the headings the clerk sees.
    static const std::string sql = R"(SELECT L.ID_LOTE_ABATE "Número",
       L.ID_ORDEM_COMPRA_GADO "Ordem Compra",
       L.NUMERO_LOTE "Lote",
       L.SEQUENCIA "Sequência",
       SUM(I.QUANTIDADE) "Cabeças",
       P.NOME "Pecuarista"
  FROM ZEMPO_PEC.LOTE_ABATE L
  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
  JOIN ZEMPO_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE
  JOIN ZEMPO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO
  JOIN ZEMPO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO
  JOIN ZEMPO_VEN.ENTIDADE P ON P.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO
 WHERE L.DATA = :DATA_ABATE
   AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA
 GROUP BY L.ID_LOTE_ABATE, L.ID_ORDEM_COMPRA_GADO, L.NUMERO_LOTE, L.SEQUENCIA, P.NOME)";
    return sql;
}

// ---------------------------------------------------------------- construction

TF_CarcacaPesagem::TF_CarcacaPesagem(QWidget* parent, const QString& name)
    : TF_EntryGrid5(parent, name) {
    setCaption("Carcaça Pesagem");
    resize(1000, 620);
    // Must come before criaLayout, which hands DS_Empresa and DS_Total to the widgets it creates.
    criaConsultas();
    criaLayout();
    F_CarcacaPesagem = this;
}

TF_CarcacaPesagem::~TF_CarcacaPesagem() {
    // The data sources created here are members of this class and are destroyed before the base
    // class takes down the remaining widgets. The controls are detached first so that none is left
    // pointing to a freed source.
    DBLookupComboBox1->setListSource(nullptr);
    DBGrid1->setDataSource(nullptr);
    DesligaControles(this, DS_Total);
    if (F_CarcacaPesagem == this) F_CarcacaPesagem = nullptr;
}

// Creates the queries, their data sources and the event hooks. Nothing is opened here; FormShow
// and the refresh open them once there are values to bind.
void TF_CarcacaPesagem::criaConsultas() {
    // Lists only the companies the database function permits to the current user. The code is
    // padded to two digits in front of the name, so company 5 reads as 05 followed by a dash and
    // its name.
    Q_Empresa = CriaConsulta(m_empresa, "Q_Empresa", R"(SELECT CODIGO_EMPRESA,
       TO_CHAR(CODIGO_EMPRESA, '09') || ' - ' || RAZAO_SOCIAL RAZAO_SOCIAL
  FROM ZEMPO_FIS.EMPRESA
 WHERE ZEMPO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1
 ORDER BY RAZAO_SOCIAL)");
    m_dsEmpresa = std::make_unique<db::DataSource>(Q_Empresa, "DS_Empresa");
    DS_Empresa = m_dsEmpresa.get();

    // Holds the options of one company and is reread by leParametros. INFORMAR_ANIMAIS_MORTOS is
    // brought from null to 0 in the query itself.
    Q_Parametro = CriaConsulta(m_parametro, "Q_Parametro", R"(SELECT CODIGO_ALMOXARIFADO_PADRAO,
       CODIGO_TIPO_MOVIMENTACAO,
       UTILIZA_END_CLASS_FINAL,
       PERC_DESCONTO_ACERTO_PRECO,
       UTILIZA_DESCONTO_DEFAULT_PRECO,
       NVL(INFORMAR_ANIMAIS_MORTOS, 0) INFORMAR_ANIMAIS_MORTOS,
       UTILIZA_DESCLASSIFICACAO_BANDA,
       TARA_PESAGEM_CARCACA
  FROM ZEMPO_PEC.PARAMETROS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)");

    // Reads the lot itself, independently of its weighings, so the import flag, the closing date
    // and the stored hours are known even for a lot where nothing has been weighed yet. The owner
    // is left-joined so an absent name does not hide the lot.
    Q_loteAbate = CriaConsulta(m_loteAbate, "Q_loteAbate", R"(SELECT L.SEQUENCIA LOTE,
       L.DATA,
       O.ID_ENTIDADE_PROPRIETARIO || ' - ' || E.NOME NOME_PECUARISTA,
       L.ID_LOTE_ABATE,
       NVL(L.PESAGENS_IMPORTADAS, 0) PESAGENS_IMPORTADAS,
       L.DATA_ENCERRAMENTO,
       L.DATA_INICIO,
       L.DATA_FIM
  FROM ZEMPO_PEC.LOTE_ABATE L
  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
  LEFT JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO
 WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE)");
    m_dsLoteAbate = std::make_unique<db::DataSource>(Q_loteAbate, "DsloteAbate");
    DsloteAbate = m_dsLoteAbate.get();

    // Brings the layout row together with descriptions of the codes it stores. Every lookup is a
    // left join because a default may be unset; an inner join would drop the row, and
    // temLayoutImportacao would then report that the company has no layout.
    Q_ImportacaoCarcaca =
        CriaConsulta(m_importacao, "Q_ImportacaoCarcaca", R"(SELECT I.ID_IMPORTACAO_CARCACA,
       I.CODIGO_EMPRESA,
       I.FORMATO_ARQUIVO,
       I.CODIGO_FORNECEDOR,
       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,
       I.ID_ESPECIE_PADRAO,
       EG.DESCRICAO DESCRICAO_ESPECIE,
       I.ID_TIPIFICACAO_GADO_PADRAO,
       TG.DESCRICAO DESCRICAO_DESTINO,
       I.ID_TIPIFICACAO_CARCACA_PADRAO,
       TC.DESCRICAO DESCRICAO_TIPIFICACAO,
       I.ID_QUALIDADE_PADRAO,
       Q.DESCRICAO DESCRICAO_QUALIDADE,
       I.ID_IDADE_PADRAO,
       ID.CODIGO_IDADE,
       ID.DESCRICAO DESCRICAO_IDADE,
       I.ID_ENDERECO_PADRAO,
       EN.BUSCA CODIGO_ENDERECO,
       EN.DESCRICAO DESCRICAO_ENDERECO,
       I.VALIDAR_QUANTIDADE_CABECAS,
       I.IDADE_MESES_ABAIXO,
       I.ID_IDADE,
       IR.CODIGO_IDADE CODIGO_IDADE_REBAIXA,
       IR.DESCRICAO DESCRICAO_IDADE_REBAIXA,
       I.FEMEA_MESES_ACIMA,
       I.MACHO_MESES_ACIMA,
       I.ID_ESPECIE_FEMEA,
       EF.DESCRICAO DESCRICAO_ESPECIE_FEMEA,
       I.ID_ESPECIE_MACHO,
       EM.DESCRICAO DESCRICAO_ESPECIE_MACHO,
       I.ID_ESPECIE_FEMEA_REC_IDADE,
       EFO.DESCRICAO DESCRICAO_FEMEA_ORIGEM,
       I.ID_ESPECIE_MACHO_REC_IDADE,
       EMO.DESCRICAO DESCRICAO_MACHO_ORIGEM
  FROM ZEMPO_PEC.IMPORTACAO_CARCACA I
  LEFT JOIN ZEMPO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = I.CODIGO_FORNECEDOR
  LEFT JOIN ZEMPO_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = I.ID_ESPECIE_PADRAO
  LEFT JOIN ZEMPO_PEC.TIPIFICACAO_GADO TG ON TG.ID_TIPIFICACAO_GADO = I.ID_TIPIFICACAO_GADO_PADRAO
  LEFT JOIN ZEMPO_PEC.TIPIFICACAO_CARCACA TC ON TC.ID_TIPIFICACAO_CARCACA = I.ID_TIPIFICACAO_CARCACA_PADRAO
  LEFT JOIN ZEMPO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = I.ID_QUALIDADE_PADRAO
  LEFT JOIN ZEMPO_PEC.IDADE ID ON ID.ID_IDADE = I.ID_IDADE_PADRAO
  LEFT JOIN ZEMPO_PEC.IDADE IR ON IR.ID_IDADE = I.ID_IDADE
  LEFT JOIN ZEMPO_MAT.ENDERECO_ALMOXARIFADO EN ON EN.ID_ENDERECO_ALMOXARIFADO = I.ID_ENDERECO_PADRAO
  LEFT JOIN ZEMPO_PEC.ESPECIE_GADO EF ON EF.ID_ESPECIE_GADO = I.ID_ESPECIE_FEMEA
  LEFT JOIN ZEMPO_PEC.ESPECIE_GADO EM ON EM.ID_ESPECIE_GADO = I.ID_ESPECIE_MACHO
  LEFT JOIN ZEMPO_PEC.ESPECIE_GADO EFO ON EFO.ID_ESPECIE_GADO = I.ID_ESPECIE_FEMEA_REC_IDADE
  LEFT JOIN ZEMPO_PEC.ESPECIE_GADO EMO ON EMO.ID_ESPECIE_GADO = I.ID_ESPECIE_MACHO_REC_IDADE
 WHERE I.CODIGO_EMPRESA = :CODIGO_EMPRESA)");
    // The layout row is edited only: it is created outside the module.
    m_updImportacao = std::make_unique<db::UpdateSql>("UPD_ImportacaoCarcaca");
    UPD_ImportacaoCarcaca = m_updImportacao.get();
    // Writes only columns of the layout table; the joined descriptions are there for display. The
    // row is found by the old key because the SET list writes the key as well. The company is not
    // in that list, so an edit cannot move a layout to another company.
    UPD_ImportacaoCarcaca->modifySql().setText(R"(UPDATE ZEMPO_PEC.IMPORTACAO_CARCACA
   SET ID_IMPORTACAO_CARCACA = :ID_IMPORTACAO_CARCACA,
       FORMATO_ARQUIVO = :FORMATO_ARQUIVO,
       CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR,
       ID_ESPECIE_PADRAO = :ID_ESPECIE_PADRAO,
       ID_TIPIFICACAO_GADO_PADRAO = :ID_TIPIFICACAO_GADO_PADRAO,
       ID_TIPIFICACAO_CARCACA_PADRAO = :ID_TIPIFICACAO_CARCACA_PADRAO,
       ID_QUALIDADE_PADRAO = :ID_QUALIDADE_PADRAO,
       ID_IDADE_PADRAO = :ID_IDADE_PADRAO,
       ID_ENDERECO_PADRAO = :ID_ENDERECO_PADRAO,
       VALIDAR_QUANTIDADE_CABECAS = :VALIDAR_QUANTIDADE_CABECAS,
       IDADE_MESES_ABAIXO = :IDADE_MESES_ABAIXO,
       ID_IDADE = :ID_IDADE,
       FEMEA_MESES_ACIMA = :FEMEA_MESES_ACIMA,
       MACHO_MESES_ACIMA = :MACHO_MESES_ACIMA,
       ID_ESPECIE_FEMEA = :ID_ESPECIE_FEMEA,
       ID_ESPECIE_MACHO = :ID_ESPECIE_MACHO,
       ID_ESPECIE_FEMEA_REC_IDADE = :ID_ESPECIE_FEMEA_REC_IDADE,
       ID_ESPECIE_MACHO_REC_IDADE = :ID_ESPECIE_MACHO_REC_IDADE
 WHERE ID_IMPORTACAO_CARCACA = :OLD_ID_IMPORTACAO_CARCACA)");
    Q_ImportacaoCarcaca->setUpdateObject(UPD_ImportacaoCarcaca);
    Q_ImportacaoCarcaca->setCachedUpdates(true);
    m_dsImportacao = std::make_unique<db::DataSource>(Q_ImportacaoCarcaca, "DsImportarCarcaca");
    DsImportarCarcaca = m_dsImportacao.get();

    // Opened only while a row is being posted: MainTableBeforePost binds species, weight and
    // company, and takes the classification from the result.
    Q_ClassificacaoPesagem =
        CriaConsulta(m_classificacao, "Q_ClassificacaoPesagem", SqlClassificacaoPesagem());

    Q_Total = CriaConsulta(m_total, "Q_Total", SqlTotalLote());
    // Notes which lot is about to be read and the session's data mark, for the comparison in
    // MainTableAfterScroll. The mark is taken before the read on purpose: a change arriving while
    // the query runs then leaves the mark outdated and causes one more read, where a mark taken
    // afterwards would hide it.
    Q_Total->beforeOpen = [this](db::Query& q) {
        m_loteTotais = q.paramByName("ID_LOTE_ABATE").asFloat();
        m_marcaTotais = sessao().dataMark();
    };
    Q_Total->afterOpen = [this](db::Query& q) { Q_TotalAfterOpen(q); };
    m_dsTotal = std::make_unique<db::DataSource>(Q_Total, "DS_Total");
    DS_Total = m_dsTotal.get();

    // Settings of the scale for one station of one company, so both parameters must be bound
    // before each opening; Verifica_Parametros does that.
    Q_ParametroBalanca = CriaConsulta(m_parametroBalanca, "Q_ParametroBalanca", R"(SELECT *
  FROM ZEMPO_PCP.PARAMETRO_BALANCA
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND ESTACAO = :ESTACAO)");

    // ---- the list: no lot until one is chosen
    MainTable->sql().setText(SqlListaCarcacaPesagem());
    MainTable->paramByName("ID_LOTE_ABATE").setAsFloat(0);
    // Only stored columns are written back. TOTAL and the descriptions are set on the record
    // during a post for display and do not appear here, nor do the origin and the release flag,
    // which an edit in the grid leaves as they were.
    UPD_MainTable->modifySql().setText(R"(UPDATE ZEMPO_PEC.CARCACA_PESAGEM
   SET CARCACA1 = :CARCACA1,
       PESO1 = :PESO1,
       CARCACA2 = :CARCACA2,
       PESO2 = :PESO2,
       ID_CLASSIFICACAO_PESAGEM = :ID_CLASSIFICACAO_PESAGEM,
       ID_QUALIDADE_CARCACA = :ID_QUALIDADE_CARCACA,
       ID_TIPIFICACAO_GADO = :ID_TIPIFICACAO_GADO,
       ID_LOTE_ABATE = :ID_LOTE_ABATE,
       ID_ESPECIE_GADO = :ID_ESPECIE_GADO,
       PERCENTUAL_DESCONTO_PESO = :PERCENTUAL_DESCONTO_PESO
 WHERE ID_CARCACA_PESAGEM = :OLD_ID_CARCACA_PESAGEM)");
    UPD_MainTable->deleteSql().setText(
        "DELETE FROM ZEMPO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = :OLD_ID_CARCACA_PESAGEM");
    // These hooks carry the rules of the list, so they hold for whatever changes MainTable, be it
    // the grid or a dialog that was handed the query.
    MainTable->beforeInsert = [this](db::Query& q) { MainTableBeforeInsert(q); };
    MainTable->beforePost = [this](db::Query& q) { MainTableBeforePost(q); };
    MainTable->beforeDelete = [this](db::Query& q) { MainTableBeforeDelete(q); };
    MainTable->afterScroll = [this](db::Query& q) { MainTableAfterScroll(q); };
}

// Builds the header, the totals strip and the grid in code. The data sources must exist already.
void TF_CarcacaPesagem::criaLayout() {
    // ---- tool bar: delete, refresh and exit of the base, then this screen's actions
    for (ui::ToolButton* b : {B_Novo, B_Altera, B_Filtro, B_Print}) b->hide();
    B_Novo->setEnabled(false);
    B_Altera->setEnabled(false);
    // Starts with the closing caption; aplicaEstados changes it to the release caption once a
    // closed lot is shown.
    SpeedButton3 = ToolBar1->addButton("SpeedButton3", kLegendaEncerrar);
    bGerarCarcacas = ToolBar1->addButton("bGerarCarcacas", "&Gerar Carcaças");
    bImportarCarcaca = ToolBar1->addButton("bImportarCarcaca", kLegendaImportar);
    bConfigurarImportacao = ToolBar1->addButton("bConfigurarImportacao", "&Configurar Importação");
    ToolBar1->arrange();

    // The three record buttons share one handler, which tells them apart by the sender. The edit
    // button gets nothing beyond what the base class does.
    B_Novo->onClick = [this](QObject* s) { B_NovoClick(s); };
    B_Altera->onClick = [this](QObject* s) { B_NovoClick(s); };
    B_Exclui->onClick = [this](QObject* s) { B_NovoClick(s); };
    SpeedButton3->onClick = [this](QObject* s) { SpeedButton3Click(s); };
    bGerarCarcacas->onClick = [this](QObject* s) { bGerarCarcacasClick(s); };
    bImportarCarcaca->onClick = [this](QObject* s) { bImportarCarcacaClick(s); };
    bConfigurarImportacao->onClick = [this](QObject* s) { bConfigurarImportacaoClick(s); };

    // ---- header
    pnlTop = new ui::Panel(this, "pnlTop");
    pnlTop->setBevelOuter(ui::BevelStyle::None);
    pnlTop->resize(width(), 58);
    pnlTop->setAlign(ui::Align::Top);
    // Takes the pointer by reference, so the call both creates the label and stores it in the
    // member passed in.
    auto rotulo = [this](ui::Label*& l, const char* nome, const char* texto, int x) {
        l = new ui::Label(pnlTop, nome, texto);
        l->move(x, 6);
    };
    rotulo(Label1, "Label1", "Empresa", 8);
    DBLookupComboBox1 = new ui::DBLookupComboBox(pnlTop, "DBLookupComboBox1");
    DBLookupComboBox1->setGeometry(8, 24, 330, 22);
    DBLookupComboBox1->setStyle(ui::ComboStyle::DropDownList);
    DBLookupComboBox1->setListSource(DS_Empresa);
    DBLookupComboBox1->setKeyField("CODIGO_EMPRESA");
    DBLookupComboBox1->setListField("RAZAO_SOCIAL");
    DBLookupComboBox1->onCloseUp = [this](QObject* s) { DBLookupComboBox1CloseUp(s); };

    rotulo(Label2, "Label2", "Data do Abate", 348);
    AdrockDateTimeEdit1 = new ui::DateEdit(pnlTop, "AdrockDateTimeEdit1");
    AdrockDateTimeEdit1->setGeometry(348, 24, 100, 22);
    AdrockDateTimeEdit1->onExit = [this](QObject* s) { AdrockDateTimeEdit1Exit(s); };

    rotulo(Label3, "Label3", "Lote", 458);
    NumEdit1 = new TNumEdit(pnlTop, "NumEdit1");
    NumEdit1->setGeometry(458, 24, 80, 22);
    // Lots are whole numbers; lote() also cuts off any fraction when it reads the field.
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(false);
    // No lot until one is typed or chosen: the field starts blank, not at lot 0.
    NumEdit1->clear();
    NumEdit1->onExit = [this](QObject* s) { NumEdit1Exit(s); };
    NumEdit1->onKeyDown = [this](QObject* s, int& k, ui::ShiftState) { NumEdit1KeyDown(s, k); };
    SpeedButton1 = new ui::ToolButton(pnlTop, "SpeedButton1", "...");
    SpeedButton1->setGeometry(540, 24, 24, 22);
    SpeedButton1->setHint("Pesquisa o lote (F3)");
    SpeedButton1->onClick = [this](QObject* s) { SpeedButton1Click(s); };

    rotulo(Label4, "Label4", "Horário de Início", 576);
    AdrockDateTimeEdit2 = new ui::DateEdit(pnlTop, "AdrockDateTimeEdit2", ui::Kind::DateEdit, true);
    AdrockDateTimeEdit2->setGeometry(576, 24, 160, 22);
    rotulo(Label5, "Label5", "Horário de Término", 746);
    AdrockDateTimeEdit3 = new ui::DateEdit(pnlTop, "AdrockDateTimeEdit3", ui::Kind::DateEdit, true);
    AdrockDateTimeEdit3->setGeometry(746, 24, 160, 22);

    // ---- totals at the bottom
    pnlTotal = new ui::Panel(this, "pnlTotal");
    pnlTotal->setBevelOuter(ui::BevelStyle::None);
    pnlTotal->resize(width(), 30);
    pnlTotal->setAlign(ui::Align::Bottom);
    // The first two entries of each row are references to member pointers, so the loop below fills
    // the members themselves and not copies.
    const struct {
        ui::Label*& rotulo;
        ui::DBText*& valor;
        const char *nomeRotulo, *texto, *nomeValor, *campo;
    } totais[] = {
        {Label6, DBTextPesoTotal, "Label6", "Peso Total", "DBTextPesoTotal", "PESO_TOTAL"},
        {Label7, DBTextTotalCabecas, "Label7", "Total de Cabeças", "DBTextTotalCabecas",
         "TOTAL_CABECAS"},
        {Label8, DBTextMediaPeso, "Label8", "Média (Peso)", "DBTextMediaPeso", "MEDIA_PESO"},
    };
    // Each label and value pair takes 230 pixels, with the value 125 to the right of its label.
    // The labels land at 8, 238 and 468 and the values at 133, 363 and 593.
    int x = 8;
    for (const auto& t : totais) {
        t.rotulo = new ui::Label(pnlTotal, t.nomeRotulo, t.texto);
        t.rotulo->setBold(true);
        t.rotulo->move(x, 8);
        t.valor = new ui::DBText(pnlTotal, t.nomeValor);
        t.valor->setGeometry(x + 125, 8, 100, 16);
        t.valor->setDataSource(DS_Total);
        t.valor->setDataField(t.campo);
        x += 230;
    }

    // ---- the list
    DBGrid1 = new ui::DataGrid(this, "DBGrid1");
    DBGrid1->setAlign(ui::Align::Client);
    DBGrid1->setEnterMovesToNextColumn(true);
    // Columns in display order. Other code finds some of them by field name (the weights and
    // DESCRICAO_DESTINO_B), so the order may change freely, but a renamed field must be changed
    // there too.
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
        bool destaque;
    } colunas[] = {
        {"DESCRICAO_ESPECIE", "Gênero", 130, false},
        {"CARCACA1", "Número", 60, false},
        {"PESO1", "Peso1", 80, true},
        {"CARCACA2", "Número", 60, false},
        {"PESO2", "Peso2", 80, true},
        {"TOTAL", "Total", 80, false},
        {"DESCRICAO_TIPIFICACAO", "Destino", 120, false},
        {"DESCRICAO_DESTINO_B", "Destino B", 120, false},
        {"DESCRICAO_QUALIDADE", "Qualidade", 110, false},
        {"DESCRICAO_CLASSIFICACAO", "Classificação", 130, false},
    };
    for (const auto& c : colunas) {
        ui::GridColumn* col = DBGrid1->addColumn(c.campo, c.titulo, c.largura);
        // Only the two weights are highlighted: they are the columns the clerk may type in.
        if (c.destaque) {
            col->setBold(true);
            col->setColor(QColor(0xFF, 0xFF, 0xE1));
        }
    }
    DBGrid1->setDataSource(DS_MainTable);
    Grid = DBGrid1;
}

// ---------------------------------------------------------------- helpers

db::Session& TF_CarcacaPesagem::sessao() const {
    // Takes the connection from the list's query, so the statements run directly by this screen
    // share the session with the list and its data mark.
    return ConexaoDe(*MainTable);
}

// The lot in the field, without any fraction: 12.7 is read as 12. The rest of the screen takes 0
// to mean that no lot is chosen.
double TF_CarcacaPesagem::lote() const {
    return std::trunc(NumEdit1->Value());
}

// Gives 0 when no company is selected, as when FormShow does not find the session's company among
// the permitted ones.
double TF_CarcacaPesagem::empresa() const {
    return numero(DBLookupComboBox1->keyValue());
}

// Drops the time of day, leaving a whole day number that can be compared with the lot's floored
// date. An empty field gives 0.
double TF_CarcacaPesagem::dataAbate() const {
    const auto d = AdrockDateTimeEdit1->date();
    return d ? std::floor(*d) : 0;
}

// Closes, binds and opens in that order, since a new value only takes effect on a new execution.
// It sets a single parameter; a query with several needs the others bound already, or its own
// sequence.
void TF_CarcacaPesagem::reabre(db::Query& q, const char* parametro, double valor) {
    q.close();
    q.paramByName(parametro).setAsFloat(valor);
    q.open();
}

void TF_CarcacaPesagem::leParametros() {
    reabre(*Q_Parametro, "CODIGO_EMPRESA", empresa());
}

// ---------------------------------------------------------------- opening

void TF_CarcacaPesagem::FormShow(QObject* Sender) {
    TF_EntryGrid5::FormShow(Sender);
    // The station name has to be known before Verifica_Parametros, at the end of this method,
    // binds it to the scale query.
    nomeTerminal = QString::fromStdString(NomeEstacao());
    Q_Empresa->close();
    Q_Empresa->open();
    const Value empresaSessao(static_cast<double>(EmpresaAtual()));
    // The session's company is selected only if the permitted list contains it; otherwise the box
    // stays blank. This precedes leParametros, which reads the company from the box.
    DBLookupComboBox1->setKeyValue(
        Q_Empresa->locate("CODIGO_EMPRESA", empresaSessao) ? empresaSessao : Value());
    const double agora = DataServidor();
    // The slaughter date takes the day alone, while the start and end keep the time. The clock
    // used is the server's, so stations with different clocks agree.
    AdrockDateTimeEdit1->setDate(std::floor(agora));
    AdrockDateTimeEdit2->setDate(agora);
    AdrockDateTimeEdit3->setDate(agora);
    leParametros();
    B_LocalizaClick(Sender);
    Verifica_Parametros();
}

void TF_CarcacaPesagem::DBLookupComboBox1CloseUp(QObject*) {
    // The parameters of the company now chosen (tare, discount, dead animals, band flag).
    leParametros();
    // Follows the reading of the parameters because the visibility of the second destination
    // column depends on them.
    Verifica_Parametros();
    reabre(*Q_ImportacaoCarcaca, "CODIGO_EMPRESA", empresa());
}

void TF_CarcacaPesagem::AdrockDateTimeEdit1Exit(QObject*) {
    Verifica_Parametros();
}

// Applies the options that depend on company and station: whether the second destination column
// shows, and which scale settings are loaded. It reads Q_Parametro as it stands, so leParametros
// must have run for the current company.
void TF_CarcacaPesagem::Verifica_Parametros() {
    const bool banda = Q_Parametro->active() && !Q_Parametro->isEmpty() &&
                       Q_Parametro->fieldByName("UTILIZA_DESCLASSIFICACAO_BANDA").asFloat() != 0;
    if (ui::GridColumn* c = DBGrid1->columnByField("DESCRICAO_DESTINO_B")) c->setVisible(banda);
    // Done step by step instead of through reabre, as two parameters have to be set between the
    // close and the open.
    Q_ParametroBalanca->close();
    Q_ParametroBalanca->paramByName("CODIGO_EMPRESA").setAsFloat(empresa());
    Q_ParametroBalanca->paramByName("ESTACAO").setAsString(nomeTerminal.toStdString());
    Q_ParametroBalanca->open();
}

// ---------------------------------------------------------------- the lot

void TF_CarcacaPesagem::NumEdit1KeyDown(QObject* Sender, int& Key) {
    if (Key == ui::vk::F3) {
        // Clearing the key marks it as handled, so the edit does not process F3 as well.
        Key = 0;
        SpeedButton1Click(Sender);
    }
}

void TF_CarcacaPesagem::SpeedButton1Click(QObject* Sender) {
    NumEdit1->setFocusIfCan();
    // Uses the application's shared search form when there is one. Otherwise a temporary one is
    // created and owned by propria, which frees it when the method ends, on every way out.
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    ui::FormPtr<TF_PesquisaGlobal5> propria;
    if (!pesquisa) {
        propria = ui::make<TF_PesquisaGlobal5>(this);
        pesquisa = propria.get();
    }
    // The search is limited to the date and company in the header, the same two values
    // NumEdit1Exit checks. A null answer means nothing was chosen and leaves the lot field
    // untouched.
    const Value escolha = pesquisa->Open(
        SqlPesquisaLoteAbate(), 1, 1, 1, pgWordSearch, "",
        {{"DATA_ABATE", Value::date(dataAbate())}, {"CODIGO_EMPRESA", Value(empresa())}});
    if (escolha.isNull()) return;
    NumEdit1->setValue(escolha.asFloat());
    // Called explicitly so that a lot picked from the search goes through the same checks and the
    // same refresh as a typed one.
    NumEdit1Exit(Sender);
}

// Common ending of the refusals in NumEdit1Exit: the clerk reads the reason first, then the field
// and the list are emptied.
void TF_CarcacaPesagem::recusaLote(const QString& mensagem) {
    ui::messages().warning(mensagem);
    NumEdit1->clear();
    // The list follows the cleared field, so nothing is done to the lot refused or to the one
    // shown before it.
    B_LocalizaClick(NumEdit1);
}

// Checks a lot before loading it, in three steps: it must have a pen assigned, its date must be
// the one in the header, and its company must be the selected one. The first failure refuses the
// lot and ends the method, so B_LocalizaClick only sees a lot that passed all three. With no lot
// in the field the checks are skipped.
void TF_CarcacaPesagem::NumEdit1Exit(QObject* Sender) {
    if (lote() != 0) {
        auto st = sessao().prepare(R"(SELECT LA.DATA DATA_ABATE,
       O.CODIGO_EMPRESA
  FROM ZEMPO_PEC.LOTE_ABATE_CURRAL LC
  JOIN ZEMPO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = LC.ID_LOTE_ABATE
  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO
 WHERE LA.ID_LOTE_ABATE = :ID_LOTE_ABATE)");
        st->bind("ID_LOTE_ABATE", Value(lote()));
        st->execute();
        if (!st->hasRow()) {
            recusaLote(
                "Operação não permitida!\nÉ necessário fazer a escala de abate antes da "
                "pesagem.");
            return;
        }
        // Columns are read by position: 0 is the date, 1 the company. The time of day is cut off
        // on both sides, so a lot dated 45000.5 matches a header date of 45000.
        if (std::floor(numero(st->value(0))) != dataAbate()) {
            recusaLote("Lote não encontrado, para a data de abate informada!");
            return;
        }
        if (numero(st->value(1)) != empresa()) {
            recusaLote("Lote não encontrado para a empresa selecionada!");
            return;
        }
        B_LocalizaClick(Sender);
    }
    Verifica_Parametros();
}

// ---------------------------------------------------------------- refresh

void TF_CarcacaPesagem::B_LocalizaClick(QObject* Sender) {
    // Reloads everything that depends on the lot. The order matters at the end: mostraHorarios
    // needs Q_loteAbate already open, and aplicaEstados needs both that query and the list, so
    // both come after the reopening.
    TF_EntryGrid5::B_LocalizaClick(Sender);
    // Read once so that the three lot queries are opened for the same number.
    const double l = lote();
    reabre(*MainTable, "ID_LOTE_ABATE", l);
    reabre(*Q_Total, "ID_LOTE_ABATE", l);
    reabre(*Q_loteAbate, "ID_LOTE_ABATE", l);
    reabre(*Q_ImportacaoCarcaca, "CODIGO_EMPRESA", empresa());
    mostraHorarios();
    aplicaEstados();
}

void TF_CarcacaPesagem::mostraHorarios() {
    // The start and end the lot has stored are what a generation writes back, so they are
    // shown as stored; a lot without them shows the server's time when it is chosen, and keeps
    // what the clerk typed over a refresh of the same lot.
    const double l = lote();
    // Remembers the last lot shown, to tell the choice of a lot from a refresh of the same one.
    // Take a lot with a stored start and no end: on choice it shows the stored start and the
    // server's time as the end; a later refresh shows the start again and leaves the end as the
    // clerk has it.
    const bool outroLote = l != m_loteHorarios;
    m_loteHorarios = l;
    const bool temLote = Q_loteAbate->active() && !Q_loteAbate->isEmpty();
    std::optional<double> agora;
    const struct {
        ui::DateEdit* edit;
        const char* campo;
    } horarios[] = {{AdrockDateTimeEdit2, "DATA_INICIO"}, {AdrockDateTimeEdit3, "DATA_FIM"}};
    for (const auto& h : horarios) {
        if (temLote && !Q_loteAbate->fieldByName(h.campo).isNull()) {
            h.edit->setDate(Q_loteAbate->fieldByName(h.campo).asFloat());
        } else if (outroLote) {
            // The server is asked at most once per call and only if needed, so when both hours are
            // missing they receive the same instant.
            if (!agora) agora = DataServidor();
            h.edit->setDate(*agora);
        }
    }
}

// Sets buttons, captions and read-only flags from the data just read. It has to run after every
// refresh, since each setting must also be undone when the next lot is in another state.
void TF_CarcacaPesagem::aplicaEstados() {
    // A lot without weighings has no row to tell whether it is closed, so it is handled as open
    // here and its closing button is disabled further down.
    const bool vazia = MainTable->isEmpty();
    const bool aberto = vazia || MainTable->fieldByName("DATA_ENCERRAMENTO").isNull();
    if (aberto) {
        SpeedButton3->setCaption(kLegendaEncerrar);
        SpeedButton3->setEnabled(true);
        DBGrid1->setReadOnly(false);
        for (int i = 0; i < MainTable->fieldCount(); ++i) {
            db::Field& f = MainTable->field(i);
            // Set field by field because the query also brings calculated and joined columns,
            // which typing must not change. MainTableBeforePost lifts some of these locks briefly
            // to store its results.
            f.setReadOnly(!campoDigitavel(f.fieldName()));
        }
    } else {
        SpeedButton3->setCaption(kLegendaLiberar);
        const double encerrado = MainTable->fieldByName("ACERTO_ENCERRADO").asFloat();
        const double cancelados = MainTable->fieldByName("ACERTOS_CANCELADOS").asFloat();
        // A closed lot may be released when none of its settlements is closed, or when all of them
        // are cancelled. With two settlements, one closed and only one cancelled, the average is
        // 0.5 and the button stays disabled.
        SpeedButton3->setEnabled(encerrado == 0 || (encerrado == 1 && cancelados == 1));
        DBGrid1->setReadOnly(true);
    }
    // Comes after the branches above because the open branch has just enabled the button.
    if (vazia) SpeedButton3->setEnabled(false);

    const double importadas = campoNumero(*Q_loteAbate, "PESAGENS_IMPORTADAS");
    // The caption chosen here decides what the next click does: undo is offered only when the lot
    // is flagged as imported and the list has rows.
    bImportarCarcaca->setCaption(importadas == 0 || vazia ? kLegendaImportar : kLegendaDesfazer);
    // Imported weights are not typed over. The flag is assigned both ways, so the columns become
    // editable again after an undo or on moving to a lot that was not imported.
    for (const char* campo : {"PESO1", "PESO2"})
        if (ui::GridColumn* c = DBGrid1->columnByField(campo)) c->setReadOnly(importadas == 1);
}

// ---------------------------------------------------------------- the list's events

void TF_CarcacaPesagem::MainTableAfterOpen(db::Query& DataSet) {
    // The base handler goes first, so the edit controls disabled at the end keep this screen's
    // setting whatever the base did to them. Names not found in the result are skipped when the
    // formats are set.
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    for (const char* c : {"PESO1", "PESO2", "TOTAL"})
        if (db::Field* f = DataSet.findField(c)) f->setDisplayFormat(kFormatoPeso);
    for (const char* c : {"CARCACA1", "CARCACA2"})
        if (db::Field* f = DataSet.findField(c)) f->setDisplayFormat(kFormatoCarcaca);
    // Rows are never altered through a form here.
    B_Altera->setEnabled(false);
    Altera1->setEnabled(false);
}

void TF_CarcacaPesagem::MainTableAfterPost(db::Query& DataSet) {
    TF_EntryGrid5::MainTableAfterPost(DataSet);
    B_Altera->setEnabled(false);
    Altera1->setEnabled(false);
    // The typed weights are written at once; nothing stays pending.
    if (DataSet.updatesPending()) {
        // Applying sends the row to the database and the commit step then settles the pending
        // changes. If applying throws, the commit is not reached and the error goes on to the
        // caller.
        DataSet.applyUpdates();
        DataSet.commitUpdates();
    }
}

void TF_CarcacaPesagem::MainTableAfterDelete(db::Query& DataSet) {
    TF_EntryGrid5::MainTableAfterDelete(DataSet);
    B_Altera->setEnabled(false);
    Altera1->setEnabled(false);
}

void TF_CarcacaPesagem::MainTableBeforeInsert(db::Query&) {
    // Stops each insert on the list before a blank row appears, whether it comes from the grid or
    // from a dialog. B_NovoClick catches this abort, so the new record path ends without a
    // message.
    throw db::Abort();
}

// Recalculates what follows from the two weights before the row is written: the total, the
// classification for the species and the discount percentage. Anything thrown here stops the post,
// so a row cannot be written with a classification from its former weight.
void TF_CarcacaPesagem::MainTableBeforePost(db::Query& DataSet) {
    const double peso1 = DataSet.fieldByName("PESO1").asFloat();
    const double peso2 = DataSet.fieldByName("PESO2").asFloat();
    const double total = peso1 + peso2;
    const double percentual = campoNumero(*Q_Parametro, "PERC_DESCONTO_ACERTO_PRECO");
    double desconto = 0;
    // The discount lowers only the weight used to find the classification. With weights of 120 and
    // 130 and a percentage of 2, the total is 250, the discount 5 and the lookup uses 245; with
    // the option off it uses 250. TOTAL keeps 250 in both cases.
    if (campoNumero(*Q_Parametro, "UTILIZA_DESCONTO_DEFAULT_PRECO") == 1 && percentual > 0)
        desconto = percentual * total / 100;

    Q_ClassificacaoPesagem->close();
    Q_ClassificacaoPesagem->paramByName("ID_ESPECIE_GADO")
        .setAsFloat(DataSet.fieldByName("ID_ESPECIE_GADO").asFloat());
    Q_ClassificacaoPesagem->paramByName("PESO").setAsFloat(total - desconto);
    Q_ClassificacaoPesagem->paramByName("CODIGO_EMPRESA").setAsFloat(empresa());
    Q_ClassificacaoPesagem->open();
    // Checked before any field is changed, so a weight with no matching classification is refused
    // with the record's calculated fields still untouched.
    if (Q_ClassificacaoPesagem->isEmpty()) throw std::runtime_error(kClassificacaoNaoCadastrada);

    // These fields were locked by aplicaEstados. The named object keeps them writable until the
    // method ends; an unnamed temporary would lock them again at once.
    const LiberaCampos livres(DataSet, {"ID_CLASSIFICACAO_PESAGEM", "DESCRICAO_CLASSIFICACAO",
                                        "TOTAL", "PERCENTUAL_DESCONTO_PESO"});
    DataSet.fieldByName("ID_CLASSIFICACAO_PESAGEM")
        .setValue(Q_ClassificacaoPesagem->fieldByName("ID_CLASSIFICACAO_PESAGEM").value());
    // Lets the grid show the new classification without reopening the list; the update statement
    // does not write the description.
    DataSet.fieldByName("DESCRICAO_CLASSIFICACAO")
        .setValue(Q_ClassificacaoPesagem->fieldByName("DESCRICAO").value());
    DataSet.fieldByName("TOTAL").setAsFloat(total);
    DataSet.fieldByName("PERCENTUAL_DESCONTO_PESO").setAsFloat(percentual);
}

// Before a carcass is deleted, takes back the quartering that put its quarters into stock. This is
// needed only when the configuration value is P, the entry was released and the weighing has this
// module's origin; in the other cases the delete goes straight on.
void TF_CarcacaPesagem::MainTableBeforeDelete(db::Query& DataSet) {
    if (ValorConfig("GERAR_ESTOQUE_ABATE").asString() != "P") return;
    if (DataSet.fieldByName("LIBERADO_ENTRADA").asFloat() != 1 ||
        DataSet.fieldByName("ORIGEM").asString() != kOrigemModulo)
        return;
    try {
        // The block commits by itself, so once it succeeds the reversal stands, whatever becomes
        // of the delete that follows.
        sessao().execute(
            "BEGIN zempo_pcp.pkg_quarteio.estorna_quart_pesagem_carcaca(:p_id_carcaca_pesagem, "
            "0); COMMIT; END;",
            {{"p_id_carcaca_pesagem", DataSet.fieldByName("ID_CARCACA_PESAGEM").value()}});
    } catch (const std::exception& e) {
        // The carcass stays: its quarters are still in the stock.
        throw std::runtime_error(std::string("Erro ao Estornar o Quarteio das Carcaças") +
                                 e.what());
    }
}

void TF_CarcacaPesagem::MainTableAfterScroll(db::Query&) {
    // Reading the totals costs what the lot's weighings cost and a move must not: they are read
    // again only when they may have changed since (another lot, a row written or undone here,
    // another clerk's commit).
    if (Q_Total->active() && m_loteTotais == lote() && sessao().dataMark() == m_marcaTotais) return;
    // Reached only if one of the three conditions above fails. Moving between two rows of an
    // unchanged lot returns earlier without a query. Opening also renews the remembered lot and
    // mark through beforeOpen, so the next move finds them current.
    reabre(*Q_Total, "ID_LOTE_ABATE", lote());
}

void TF_CarcacaPesagem::Q_TotalAfterOpen(db::Query& DataSet) {
    // The head count is left out on purpose: only the two weights take the format with decimals.
    for (const char* c : {"PESO_TOTAL", "MEDIA_PESO"})
        if (db::Field* f = DataSet.findField(c)) f->setDisplayFormat(kFormatoPeso);
}

// ---------------------------------------------------------------- insert and delete

bool TF_CarcacaPesagem::podeAlterarLote() {
    if (lote() == 0) {
        ui::messages().information("É necessário informar o lote!");
        return false;
    }
    // Asks the database instead of using the loaded row, because another clerk may have closed the
    // lot since the last refresh.
    const Value encerramento = sessao().selectValue(
        "SELECT DATA_ENCERRAMENTO FROM ZEMPO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE",
        {{"ID_LOTE_ABATE", Value(lote())}});
    if (!encerramento.isNull()) {
        ui::messages().warning(
            "Atenção!\nEste Lote já está encerrado. Portanto não pode ser alterado.\nPara "
            "alterá-lo, clique no botão \"Liberar\".",
            "Atenção");
        return false;
    }
    return true;
}

// Serves the three record buttons. After the base handling only insert and delete continue, and
// only on an open lot. Whatever the outcome, the dialog is gone and the list reloaded before
// control returns to the caller.
void TF_CarcacaPesagem::B_NovoClick(QObject* Sender) {
    TF_EntryGrid5::B_NovoClick(Sender);
    if (Sender != B_Novo && Sender != B_Exclui) return;
    if (!podeAlterarLote()) return;
    ui::FormPtr<TF_CarcacaPesagemDetalhe> detalhe = ui::make<TF_CarcacaPesagemDetalhe>();
    try {
        if (Sender == B_Novo) {
            try {
                detalhe->NovoRegistro(*MainTable);
            } catch (const db::Abort&) {
                // The list refuses every insert before the form would show.
            }
        } else {
            // Weighings of an imported lot cannot be deleted one at a time; they leave together
            // through desfazImportacao. Thrown inside the try block, this refusal also refreshes
            // the screen on its way out.
            if (campoNumero(*Q_loteAbate, "PESAGENS_IMPORTADAS") == 1)
                throw std::runtime_error(kLoteJaImportado);
            detalhe->ExcluiRegistro(*MainTable, true, ui::mrNone);
        }
    } catch (...) {
        // The dialog was given MainTable, so it is destroyed before the refresh closes and reopens
        // that query. The original error is passed on afterwards.
        detalhe.reset();
        B_LocalizaClick(Sender);
        throw;
    }
    detalhe.reset();
    B_LocalizaClick(Sender);
}

// ---------------------------------------------------------------- the weighing's actions

void TF_CarcacaPesagem::SpeedButton3Click(QObject* Sender) {
    // Collects what the closing rules need and then closes or releases the lot. The lot comes from
    // the row on screen when there is one, and from the field only when the list is empty.
    EncerramentoLote e;
    e.lote = MainTable->active() && !MainTable->isEmpty() ? campoNumero(*MainTable, "ID_LOTE_ABATE")
                                                          : lote();
    e.empresa = empresa();
    e.informarAnimaisMortos =
        static_cast<int>(campoNumero(*Q_Parametro, "INFORMAR_ANIMAIS_MORTOS"));
    e.legenda = SpeedButton3->caption().toStdString();
    // Set before the operation starts, so the audit text already names the action and the lot
    // while the statements run.
    Log_Zempo = TextoAuditoriaLote(e.legenda, e.lote);
    // Decided before the call, because the refresh that follows may change the caption.
    const bool encerrar = SpeedButton3->caption() == kLegendaEncerrar;
    try {
        // A true result brings the full refresh; a false one leaves the list as it is.
        if (encerrar ? EncerraPesagemLote(sessao(), e) : LiberaPesagemLote(sessao(), e))
            B_LocalizaClick(Sender);
    } catch (...) {
        // The package step may be done even when a carcass's quartering failed: the screen
        // shows the lot as it now is.
        B_LocalizaClick(Sender);
        throw;
    }
    // Reached after both a true and a false result, but not after an exception, which has already
    // refreshed the screen and left the method.
    reabre(*Q_Total, "ID_LOTE_ABATE", lote());
}

void TF_CarcacaPesagem::bGerarCarcacasClick(QObject*) {
    if (lote() == 0) {
        ui::messages().warning(kLoteNaoSelecionado);
        return;
    }
    // The dialog receives this form by reference and is freed when the method returns, so it does
    // not outlive the screen it works on.
    ui::FormPtr<TF_CarcacaPesagemGerar> gerar = ui::make<TF_CarcacaPesagemGerar>(*this);
    ui::showModal(*gerar);
}

// Tells whether the selected company has an import layout, and warns if not. The row is read again
// on each call, so a layout created since the last refresh is found and the dialogs start from the
// current values.
bool TF_CarcacaPesagem::temLayoutImportacao() {
    reabre(*Q_ImportacaoCarcaca, "CODIGO_EMPRESA", empresa());
    if (!Q_ImportacaoCarcaca->isEmpty()) return true;
    // The layout row of a company is created outside the module: there is nothing to edit or
    // to import by.
    ui::messages().warning(kSemLayoutImportacao);
    return false;
}

void TF_CarcacaPesagem::bConfigurarImportacaoClick(QObject*) {
    if (!temLayoutImportacao()) return;
    ui::FormPtr<TF_CarcacaPesagemConfigurar> configurar =
        ui::make<TF_CarcacaPesagemConfigurar>(*this);
    // Edits the row temLayoutImportacao has just loaded.
    configurar->AlteraRegistro(*Q_ImportacaoCarcaca);
}

// One button with two jobs, chosen by the caption aplicaEstados gave it. The undo path is taken
// before the layout check, since removing weighings needs no layout.
void TF_CarcacaPesagem::bImportarCarcacaClick(QObject*) {
    if (lote() == 0) {
        ui::messages().warning(kLoteNaoSelecionado);
        return;
    }
    if (bImportarCarcaca->caption() == kLegendaDesfazer) {
        desfazImportacao();
        return;
    }
    if (!temLayoutImportacao()) return;
    ui::FormPtr<TF_CarcacaPesagemImportarArquivo> importar =
        ui::make<TF_CarcacaPesagemImportarArquivo>(*this);
    ui::showModal(*importar);
}

// Empties the lot of its weighings and clears its import flag. Without a loaded lot nothing
// happens; a closed lot is refused with an error.
void TF_CarcacaPesagem::desfazImportacao() {
    if (!Q_loteAbate->active() || Q_loteAbate->isEmpty()) return;
    if (!Q_loteAbate->fieldByName("DATA_ENCERRAMENTO").isNull())
        throw std::runtime_error(
            "Atenção! Lote Encerrado, não é possível desfazer a importação do arquivo");
    // Copied once, so the count in the question and the deletion refer to the same lot.
    const Value id = Q_loteAbate->fieldByName("ID_LOTE_ABATE").value();
    // Every weighing of the lot goes, typed and generated ones too: the question says how many.
    const double pesagens = numero(sessao().selectValue(
        "SELECT COUNT(*) FROM ZEMPO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE",
        {{"ID_LOTE_ABATE", id}}));
    // Any answer but a confirmation ends here, before anything has been changed.
    if (!ui::messages().askDestructive(
            "Confirma a exclusão das Carcaças Importadas? \nSerão excluídas " + inteiro(pesagens) +
            " pesagens do Lote."))
        return;
    // The three statements form one block with the commit last. If one fails, the commit is not
    // reached and Oracle undoes the work of the block, so the lot cannot be left flagged as
    // imported with its weighings gone, or the reverse.
    sessao().execute(R"(BEGIN
  DELETE ZEMPO_PEC.REGISTRO_ABATE WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE;
  DELETE ZEMPO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE;
  UPDATE ZEMPO_PEC.LOTE_ABATE SET PESAGENS_IMPORTADAS = 0 WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE;
  COMMIT;
END;)",
                     {{"ID_LOTE_ABATE", id}});
    // Rereads the cleared flag, which brings the import caption back.
    B_LocalizaClick(bImportarCarcaca);
}

// ---------------------------------------------------------------- checks for the dialogs

bool TF_CarcacaPesagem::VerificarLoteEsgotado(double quantidade, double idLote) {
    // Companies that report dead animals are exempt from this limit. For the others the counts are
    // read for idLote, which need not be the lot on screen, and a quantity that does not fit is
    // refused with a message showing received and weighed heads. True means the caller may go on.
    if (campoNumero(*Q_Parametro, "INFORMAR_ANIMAIS_MORTOS") == 1) return true;
    const CabecasLote c = LeCabecasLote(sessao(), idLote);
    if (c.cabem(quantidade)) return true;
    ui::messages().warning("Operação não permitida! Quantidade de animais informada(" +
                           inteiro(quantidade) + ") ultrapassou a quantidade restante do Lote (" +
                           inteiro(c.restantes()) + "), (Recebidas = " + inteiro(c.cabecas) +
                           ") - (Pesadas = " + inteiro(c.pesadas) + ")!");
    return false;
}

// The binds that go with SqlPesquisaEnderecoDia. validaEndereco uses the same ones, so a search
// and a check look at the same company and day.
db::Binds TF_CarcacaPesagem::ParametrosEndereco() const {
    return ParametrosPesquisaEnderecoDia(empresa(), dataAbate());
}

// Serves two purposes through resultado. With validar false it returns the text of the address
// search for the caller to run; with validar true it looks up endereco in that same search and
// returns its description. Both need a lot and a slaughter date.
bool TF_CarcacaPesagem::validaEndereco(bool validar, std::string& resultado, double endereco) {
    // Cleared first, so a caller that reuses the string does not find an earlier address in it
    // after a refusal.
    resultado.clear();
    if (lote() == 0) {
        ui::messages().error("É necessário informar o Lote!");
        return false;
    }
    if (AdrockDateTimeEdit1->isEmpty()) {
        ui::messages().error("É necessário informar a Data de Abate!");
        return false;
    }
    if (!validar) {
        resultado = SqlPesquisaEnderecoDia();
        return true;
    }
    // An address the search does not find becomes an empty string, and the method then returns
    // false without a message of its own; telling the clerk is up to the caller.
    resultado = DescricaoEnderecoPesquisa(sessao(), SqlPesquisaEnderecoDia(), ParametrosEndereco(),
                                          endereco)
                    .value_or("");
    return !resultado.empty();
}

}  // namespace zempo
