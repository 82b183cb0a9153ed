/*
 * Builds an edit form for one discount row and keeps each id on it paired with its description.
 * The constructor creates the controls and binds them to a private data source that has no data
 * set yet; preparaRegistro attaches MainTable on each show and after each new row. Leaving an id
 * edit looks the id up and fills its description fields, or clears them when it is unknown. The
 * search buttons end in the same place: escolhe writes the chosen id and then runs that edit's
 * exit handler, so typed and picked ids follow one path.
 */
#include "purchasing/TabelaDescontoDetalhe.h"

#include <initializer_list>
#include <stdexcept>

#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "forms/base/PesquisaGlobal5.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"

namespace zempo {

namespace {
using db::Value;

// Automatic sizing is turned off so that the text keeps the rectangle it is given, whatever the
// length of the description.
ui::DBText* textoFixo(QWidget* pai, const char* nome, const char* campo, const QRect& r) {
    auto* t = construcao::vinculado(new ui::DBText(pai, nome), campo, r);
    t->setAutoSize(false);
    return t;
}
}  // namespace

TF_TabelaDescontoDetalhe::TF_TabelaDescontoDetalhe(QWidget* parent, const QString& name)
    : TF_DetailGrid5(parent, name) {
    setCaption("Tabela Desconto Detalhe");
    setClientSize(560, 240);
    // m_ds owns the source and DS_TabelaDesconto is a plain pointer to it, so nothing else may
    // delete it.
    m_ds = std::make_unique<db::DataSource>(nullptr, "DS_TabelaDesconto");
    DS_TabelaDesconto = m_ds.get();

    // The entries hold references to the member pointers, so the loop below assigns the form's own
    // fields. The order of the entries is the order of the rows on screen.
    const struct {
        ui::Label*& rotulo;
        const char* nomeRotulo;
        const char* legenda;
        ui::DBEdit*& edit;
        const char* nomeEdit;
        const char* campo;
        ui::ToolButton*& botao;
        const char* nomeBotao;
        ui::DBText*& texto;
        const char* nomeTexto;
        const char* campoTexto;
    } linhas[] = {
        {lblEspecie, "lblEspecie", "Espécie", edtEspecie, "edtEspecie", "ID_ESPECIE_GADO",
         btnEspecie, "btnEspecie", txtEspecie, "txtEspecie", "DESC_ESPECIE_GADO"},
        {lblClassificacao, "lblClassificacao", "Classificação", edtClassificacao,
         "edtClassificacao", "ID_CLASSIFICACAO_PESAGEM", btnClassificacao, "btnClassificacao",
         txtClassificacao, "txtClassificacao", "DESC_CLASSIFICACAO_PESAGEM"},
        {lblTipificacao, "lblTipificacao", "Tipificação", edtTipificacao, "edtTipificacao",
         "ID_TIPIFICACAO_GADO", btnTipificacao, "btnTipificacao", txtTipificacao, "txtTipificacao",
         "DESC_TIPIFICACAO_GADO"},
        {lblQualidade, "lblQualidade", "Qualidade", edtQualidade, "edtQualidade",
         "ID_QUALIDADE_CARCACA", btnQualidade, "btnQualidade", txtQualidade, "txtQualidade",
         "DESC_QUALIDADE_CARCACA"},
    };
    // Rows are 30 apart: the four ids at 50, 80, 110 and 140, then the percentage at 170 and the
    // company at 200, which fits the height of 240. A further entry in the table pushes the
    // company to 230 and needs a taller form.
    int y = 50;
    for (const auto& l : linhas) {
        l.rotulo = construcao::rotulo(this, l.nomeRotulo, l.legenda, 12, y);
        l.edit = construcao::edit(this, l.nomeEdit, l.campo, {110, y, 70, 22});
        l.botao = construcao::pesquisa(l.edit, l.nomeBotao);
        l.texto = textoFixo(this, l.nomeTexto, l.campoTexto, {212, y + 3, 336, 18});
        y += 30;
    }
    lblPercentual = construcao::rotulo(this, "lblPercentual", "% Desconto", 12, y);
    edtPercentual = construcao::vinculado(new ui::DBNumberEdit(this, "edtPercentual"),
                                          "PERCENTUAL_DESCONTO", {110, y, 90, 22});
    y += 30;
    lblEmpresa = construcao::rotulo(this, "lblEmpresa", "Empresa", 12, y);
    txtEmpresa = textoFixo(this, "txtEmpresa", "DESC_EMPRESA", {110, y + 3, 438, 18});

    // The result of the cast is used directly, so a control added to this list must derive from
    // ui::DataBinding.
    for (QWidget* w :
         {static_cast<QWidget*>(edtEspecie), static_cast<QWidget*>(edtClassificacao),
          static_cast<QWidget*>(edtTipificacao), static_cast<QWidget*>(edtQualidade),
          static_cast<QWidget*>(edtPercentual), static_cast<QWidget*>(txtEspecie),
          static_cast<QWidget*>(txtClassificacao), static_cast<QWidget*>(txtTipificacao),
          static_cast<QWidget*>(txtQualidade), static_cast<QWidget*>(txtEmpresa)})
        dynamic_cast<ui::DataBinding*>(w)->setDataSource(DS_TabelaDesconto);

    // Besides handling the exit itself, these handlers are called by escolhe through edit->onExit,
    // so an edit left unwired would get no description after a search.
    edtEspecie->onExit = [this](QObject* s) { edtEspecieExit(s); };
    edtClassificacao->onExit = [this](QObject* s) { edtClassificacaoExit(s); };
    edtTipificacao->onExit = [this](QObject* s) { edtTipificacaoExit(s); };
    edtQualidade->onExit = [this](QObject* s) { edtQualidadeExit(s); };
    btnEspecie->onClick = [this](QObject* s) { btnEspecieClick(s); };
    btnClassificacao->onClick = [this](QObject* s) { btnClassificacaoClick(s); };
    btnTipificacao->onClick = [this](QObject* s) { btnTipificacaoClick(s); };
    btnQualidade->onClick = [this](QObject* s) { btnQualidadeClick(s); };
    // The percentage is the one edit that stays enabled both for a new row and for an existing
    // one.
    FirstTabField = edtPercentual;
}

// m_ds is destroyed as soon as this body ends, while the child controls live on until the QWidget
// base deletes them. Without the detaching they would be left pointing at a destroyed source.
TF_TabelaDescontoDetalhe::~TF_TabelaDescontoDetalhe() {
    // The controls go before the data source they listen to.
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* b = dynamic_cast<ui::DataBinding*>(w)) b->setDataSource(nullptr);
}

// Without a MainTable this is false, which keeps the ids closed.
bool TF_TabelaDescontoDetalhe::inserindo() const {
    return MainTable && MainTable->state() == db::DataSetState::Insert;
}

void TF_TabelaDescontoDetalhe::preparaRegistro() {
    DS_TabelaDesconto->setDataSet(MainTable);
    // Kept here because btnClassificacaoClick filters by it; it must be read again whenever the
    // form moves to another row. It is null without a MainTable.
    vCodigoEmpresa = MainTable ? MainTable->fieldByName("CODIGO_EMPRESA").value() : Value();
    const bool novo = inserindo();
    for (QWidget* w : std::initializer_list<QWidget*>{edtEspecie, btnEspecie, edtClassificacao,
                                                      btnClassificacao, edtTipificacao,
                                                      btnTipificacao, edtQualidade, btnQualidade})
        w->setEnabled(novo);
    // The focus is set after the enabling above, since a disabled edit cannot take it. A new row
    // starts at the species, an existing one at the percentage.
    if (novo)
        edtEspecie->setFocusIfCan();
    else
        edtPercentual->setFocusIfCan();
}

// The base handler runs first so that preparaRegistro reads the row and state it leaves behind.
void TF_TabelaDescontoDetalhe::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    preparaRegistro();
}

// The row and its state can differ after the base handler, so the company, the enabled ids and the
// focus are all worked out again.
void TF_TabelaDescontoDetalhe::B_NovoClick(QObject* Sender) {
    TF_DetailGrid5::B_NovoClick(Sender);
    preparaRegistro();
}

// ---------------------------------------------------------------- exits

void TF_TabelaDescontoDetalhe::descricao(ui::DBEdit* edit, const char* campoId,
                                         const char* campoDescricao, const char* tabela) {
    db::Query& q = *MainTable;
    const db::Field& id = q.fieldByName(campoId);
    // An empty id may be left freely: neither field is touched and the focus moves on. The same
    // holds while the row is not being edited.
    if (id.isNull() || !q.isEditing()) return;
    // campoId names both the field of the row and the key column of the looked-up table, so the
    // two must be called the same.
    const Value texto = BuscaValor(tabela, "DESCRICAO", campoId, "", id.value());
    if (!texto.isNull()) {
        q.fieldByName(campoDescricao).setValue(texto);
        return;
    }
    q.fieldByName(campoId).clear();
    q.fieldByName(campoDescricao).clear();
    edit->setFocusIfCan();
}

void TF_TabelaDescontoDetalhe::edtEspecieExit(QObject*) {
    descricao(edtEspecie, "ID_ESPECIE_GADO", "DESC_ESPECIE_GADO", "ZEMPO_PEC.ESPECIE_GADO");
}

void TF_TabelaDescontoDetalhe::edtTipificacaoExit(QObject*) {
    descricao(edtTipificacao, "ID_TIPIFICACAO_GADO", "DESC_TIPIFICACAO_GADO",
              "ZEMPO_PEC.TIPIFICACAO_GADO");
}

// In a new row the quality 0 stands for all qualities and gets a fixed text without a lookup.
// Another id, for instance 5, is looked up in the table by descricao.
void TF_TabelaDescontoDetalhe::edtQualidadeExit(QObject*) {
    db::Query& q = *MainTable;
    if (inserindo() && q.fieldByName("ID_QUALIDADE_CARCACA").asString() == "0") {
        q.fieldByName("DESC_QUALIDADE_CARCACA").setAsString("< Todas >");
        return;
    }
    descricao(edtQualidade, "ID_QUALIDADE_CARCACA", "DESC_QUALIDADE_CARCACA",
              "ZEMPO_PEC.QUALIDADE_CARCACA");
}

// Does the work of descricao for the class, which also brings its weight range: one query reads
// the three columns from the same row.
void TF_TabelaDescontoDetalhe::edtClassificacaoExit(QObject*) {
    db::Query& q = *MainTable;
    const db::Field& id = q.fieldByName("ID_CLASSIFICACAO_PESAGEM");
    if (id.isNull() || !q.isEditing()) return;
    const auto linha = detalhe_oc::primeiraLinha(
        ConexaoDe(q),
        "SELECT /*PRG# 8970*/ DESCRICAO, PESO_INICIAL, PESO_FINAL"
        "  FROM ZEMPO_PEC.CLASSIFICACAO_PESAGEM WHERE ID_CLASSIFICACAO_PESAGEM = :ID",
        {{"ID", id.value()}});
    // The names follow the column order of the SELECT, as linha is read by position. With no row
    // found all three fields become null, so no weight range of a former class remains.
    const char* campos[] = {"DESC_CLASSIFICACAO_PESAGEM", "PESO_INICIAL", "PESO_FINAL"};
    for (int i = 0; i < 3; ++i)
        q.fieldByName(campos[i]).setValue(linha.empty() ? Value() : linha[size_t(i)]);
    if (linha.empty()) {
        q.fieldByName("ID_CLASSIFICACAO_PESAGEM").clear();
        edtClassificacao->setFocusIfCan();
    }
}

// ---------------------------------------------------------------- searches

void TF_TabelaDescontoDetalhe::escolhe(
    ui::DBEdit* edit, const char* campoId, const std::string& sql,
    const std::vector<std::pair<std::string, db::Value>>& parametros) {
    // The shared search form must exist before a search button is used; its absence is treated as
    // a programming error rather than a message to the user.
    if (!F_PesquisaGlobal5) throw std::logic_error("F_PesquisaGlobal5 não criado");
    edit->setFocusIfCan();
    const Value escolha = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, {}, parametros);
    // When the search returns no choice, the id already in the row stays as it was.
    if (escolha.isNull() || !MainTable->isEditing()) return;
    MainTable->fieldByName(campoId).setValue(escolha);
    // The exit handler is called by hand so that the description, and for the class also the
    // weights, match the new id at once.
    if (edit->onExit) edit->onExit(edit);
}

void TF_TabelaDescontoDetalhe::btnEspecieClick(QObject*) {
    escolhe(edtEspecie, "ID_ESPECIE_GADO", R"(SELECT /*PRG# 8970*/ ID_ESPECIE_GADO "Código",
       DESCRICAO "Descrição"
  FROM ZEMPO_PEC.ESPECIE_GADO
 ORDER BY DESCRICAO)");
}

void TF_TabelaDescontoDetalhe::btnClassificacaoClick(QObject*) {
    const db::Field& especie = MainTable->fieldByName("ID_ESPECIE_GADO");
    // The query compares ID_ESPECIE_GADO with the row's species, and a comparison with null
    // matches no row, so the list would come up empty.
    if (especie.isNull()) {
        ui::messages().warning("É necessário informar a Espécie Gado!");
        edtEspecie->setFocusIfCan();
        return;
    }
    escolhe(edtClassificacao, "ID_CLASSIFICACAO_PESAGEM",
            R"(SELECT /*PRG# 8970*/ ID_CLASSIFICACAO_PESAGEM "Código",
       DESCRICAO "Descrição",
       PESO_INICIAL "Peso Inicial",
       PESO_FINAL "Peso Final"
  FROM ZEMPO_PEC.CLASSIFICACAO_PESAGEM
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND ID_ESPECIE_GADO = :ID_ESPECIE_GADO
 ORDER BY DESCRICAO)",
            {{"CODIGO_EMPRESA", vCodigoEmpresa}, {"ID_ESPECIE_GADO", especie.value()}});
}

void TF_TabelaDescontoDetalhe::btnTipificacaoClick(QObject*) {
    escolhe(edtTipificacao, "ID_TIPIFICACAO_GADO",
            R"(SELECT /*PRG# 8970*/ ID_TIPIFICACAO_GADO "Código",
       DESCRICAO "Descrição"
  FROM ZEMPO_PEC.TIPIFICACAO_GADO
 ORDER BY DESCRICAO)");
}

// The choice passes through edtQualidadeExit, so a row with id 0 would show "< Todas >" instead of
// its own description.
void TF_TabelaDescontoDetalhe::btnQualidadeClick(QObject*) {
    escolhe(edtQualidade, "ID_QUALIDADE_CARCACA",
            R"(SELECT /*PRG# 8970*/ ID_QUALIDADE_CARCACA "Código",
       DESCRICAO "Descrição"
  FROM ZEMPO_PEC.QUALIDADE_CARCACA
 ORDER BY DESCRICAO)");
}

}  // namespace zempo
