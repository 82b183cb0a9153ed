/*
 * Finds the discount tables a purchase order lacks and links them to it, by way of a candidate
 * query, a prepared insert block and the dialog that drives both. On show the dialog loads the
 * company's name; the filter fields then turn typed or searched ids into descriptions. Confirming
 * reads the four values, collects the candidate ids and feeds them one by one to the insert block.
 * The candidates are read completely before the first insert, which gives the count for the
 * question and for the progress bar. The insert block commits on the session it is given, so other
 * work pending there is committed too.
 */
#include "purchasing/OrdemCompraDetalheInsereTabelaDesconto.h"

#include <stdexcept>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "data/core/database.h"
#include "forms/base/ConstrucaoTela.h"
#include "forms/base/NumEdit.h"
#include "forms/base/PesquisaGlobal5.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

using db::Value;

// Candidates: the company's tables of the filters that the order does not hold yet.
constexpr const char* kSqlCandidatos = R"(SELECT /*PRG# 8968*/ TD.ID_TABELA_DESCONTO
  FROM ZEMPO_PEC.TABELA_DESCONTO TD
  JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = TD.ID_CLASSIFICACAO_PESAGEM
 WHERE (:ID_ESPECIE_GADO = 0 OR CP.ID_ESPECIE_GADO = :ID_ESPECIE_GADO)
   AND (:ID_CLASSIFICACAO_PESAGEM = 0 OR TD.ID_CLASSIFICACAO_PESAGEM = :ID_CLASSIFICACAO_PESAGEM)
   AND (:ID_TIPIFICACAO_GADO = 0 OR TD.ID_TIPIFICACAO_GADO = :ID_TIPIFICACAO_GADO)
   AND (:ID_QUALIDADE_CARCACA = 0 OR TD.ID_QUALIDADE_CARCACA = :ID_QUALIDADE_CARCACA)
   AND TD.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND NOT EXISTS (SELECT 1
                     FROM ZEMPO_PEC.ORDEM_COMPRA_TABELA_DESCONTO OTD
                    WHERE OTD.ID_TABELA_DESCONTO = TD.ID_TABELA_DESCONTO
                      AND OTD.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)
 ORDER BY TD.CODIGO_EMPRESA, CP.ID_ESPECIE_GADO, TD.ID_CLASSIFICACAO_PESAGEM,
          TD.ID_TIPIFICACAO_GADO, TD.ID_QUALIDADE_CARCACA)";

// One link; the NOT EXISTS keeps a table that another user linked meanwhile from being linked
// twice (the unique key on order and table refuses it too).
constexpr const char* kSqlVinculo = R"(BEGIN
  INSERT /*PRG# 8968*/ INTO ZEMPO_PEC.ORDEM_COMPRA_TABELA_DESCONTO
    (ID_OC_TABELA_DESCONTO, ID_TABELA_DESCONTO, ID_ORDEM_COMPRA_GADO, PERCENTUAL_DESCONTO,
     DATA_CRIACAO, USUARIO_CRIACAO)
  SELECT ZEMPO_PEC.SQ_ORDEM_COMPRA_TABELA_DESCONT.NEXTVAL, TD.ID_TABELA_DESCONTO,
         :ID_ORDEM_COMPRA_GADO, TD.PERCENTUAL_DESCONTO, SYSDATE, USER
    FROM ZEMPO_PEC.TABELA_DESCONTO TD
   WHERE TD.ID_TABELA_DESCONTO = :ID_TABELA_DESCONTO
     AND NOT EXISTS (SELECT 1
                       FROM ZEMPO_PEC.ORDEM_COMPRA_TABELA_DESCONTO OTD
                      WHERE OTD.ID_TABELA_DESCONTO = TD.ID_TABELA_DESCONTO
                        AND OTD.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO);
  COMMIT;
END;)";

}  // namespace

// A filter of 0 makes the left side of its OR true and so drops out: with especie 3 and the rest
// 0, only the species, the company and the missing link restrict the rows. Binding goes by name,
// so a parameter the statement repeats is bound once. No match gives an empty vector, not an
// error.
std::vector<double> CandidatosTabelaDesconto(db::Session& sessao, double ordem, double empresa,
                                             const FiltroTabelaDesconto& filtro) {
    auto st = sessao.prepare(kSqlCandidatos);
    st->bind("ID_ESPECIE_GADO", Value(filtro.especie));
    st->bind("ID_CLASSIFICACAO_PESAGEM", Value(filtro.classificacao));
    st->bind("ID_TIPIFICACAO_GADO", Value(filtro.tipificacao));
    st->bind("ID_QUALIDADE_CARCACA", Value(filtro.qualidade));
    st->bind("CODIGO_EMPRESA", Value(empresa));
    st->bind("ID_ORDEM_COMPRA_GADO", Value(ordem));
    st->execute();
    // The ids keep the statement's ORDER BY sequence, which is then the sequence in which
    // B_ConfirmaClick links them.
    std::vector<double> ids;
    for (; st->hasRow(); st->next()) ids.push_back(st->value(0).asFloat());
    return ids;
}

// The block is prepared once here and vincula changes only its two parameters, so 40 tables cost
// one prepare and 40 executions. The session has to outlive this object.
VinculoTabelaDesconto::VinculoTabelaDesconto(db::Session& sessao)
    : m_bloco(std::make_unique<db::Query>(sessao, "Q_VinculaTabelaDesconto")) {
    m_bloco->sql().setText(kSqlVinculo);
    m_bloco->prepare();
}

// Defined here because the header only forward declares db::Query, and unique_ptr needs the
// complete type to delete it.
VinculoTabelaDesconto::~VinculoTabelaDesconto() = default;

// When the order already has the table, the inner SELECT yields no row: nothing is inserted, the
// block still commits and no error is raised. The caller therefore cannot tell a new link from a
// skipped one.
void VinculoTabelaDesconto::vincula(double ordem, double tabela) {
    m_bloco->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordem);
    m_bloco->paramByName("ID_TABELA_DESCONTO").setAsFloat(tabela);
    m_bloco->execSql();
}

// ---------------------------------------------------------------- the dialog

struct TF_OrdemCompraDetalheInsereTabelaDesconto::Campo {
    // The edit is also the key by which campo() finds the row.
    TNumEdit* edit;
    ui::Label* descricao;
    // Table and key column that mostraDescricao hands to BuscaValor. Both point at string
    // literals, so they stay valid after the constructor's local array is gone.
    const char* tabela;
    const char* chave;
};

// Lays the filters out from one table of rows. A further filter needs a row there, its members and
// two handlers, a field in FiltroTabelaDesconto and a condition in kSqlCandidatos.
TF_OrdemCompraDetalheInsereTabelaDesconto::TF_OrdemCompraDetalheInsereTabelaDesconto(
    double ordem, double empresa, QWidget* parent, const QString& name)
    : TF_Single_Form5(parent, name), CodigoEmpresa(empresa), m_ordem(ordem) {
    setCaption("Ordem Compra Inserir Tabela Desconto");
    setClientSize(520, 230);
    B_Confirma = ToolBar1->addButton("B_Confirma", "&Confirma");
    B_Confirma->onClick = [this](QObject* s) { B_ConfirmaClick(s); };

    // The widget entries are references to the form's own pointer members, so assigning through a
    // row in the loop fills lblEspecie, nedtEspecie and the others even though the array is const.
    const struct {
        ui::Label*& rotulo;
        const char* nomeRotulo;
        const char* legenda;
        TNumEdit*& edit;
        const char* nomeEdit;
        ui::ToolButton*& botao;
        const char* nomeBotao;
        ui::Label*& descricao;
        const char* nomeDescricao;
        const char* tabela;
        const char* chave;
    } linhas[] = {
        {lblEspecie, "lblEspecie", "Espécie", nedtEspecie, "nedtEspecie", btnEspecie, "btnEspecie",
         lblDescEspecie, "lblDescEspecie", "ZEMPO_PEC.ESPECIE_GADO", "ID_ESPECIE_GADO"},
        {lblClassificacao, "lblClassificacao", "Classificação", nedtClassificacao,
         "nedtClassificacao", btnClassificacao, "btnClassificacao", lblDescClassificacao,
         "lblDescClassificacao", "ZEMPO_PEC.CLASSIFICACAO_PESAGEM", "ID_CLASSIFICACAO_PESAGEM"},
        {lblTipificacao, "lblTipificacao", "Tipificação", nedtTipificacao, "nedtTipificacao",
         btnTipificacao, "btnTipificacao", lblDescTipificacao, "lblDescTipificacao",
         "ZEMPO_PEC.TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO"},
        {lblQualidade, "lblQualidade", "Qualidade", nedtQualidade, "nedtQualidade", btnQualidade,
         "btnQualidade", lblDescQualidade, "lblDescQualidade", "ZEMPO_PEC.QUALIDADE_CARCACA",
         "ID_QUALIDADE_CARCACA"},
    };
    // The rows step by 30: the filters sit 12, 42, 72 and 102 pixels below the panel height, and
    // the company row, which reuses y after the loop, sits at 132.
    int y = kToolBarPanelHeight + 12;
    for (const auto& l : linhas) {
        l.rotulo = construcao::rotulo(this, l.nomeRotulo, l.legenda, 12, y);
        l.edit = new TNumEdit(this, l.nomeEdit);
        // The number is an id, so it takes neither decimals nor a thousands separator.
        l.edit->setDecimals(0);
        l.edit->setShowSeparator(false);
        l.edit->setGeometry(110, y, 80, 22);
        l.botao = construcao::botao(this, l.nomeBotao, "...", {192, y, 22, 22});
        l.edit->setSearchButton(l.botao);
        l.descricao = construcao::rotulo(this, l.nomeDescricao, "", 222, y);
        l.descricao->resize(290, 18);
        // Rows are added only here, during construction, so the references campo() returns stay
        // valid for the life of the dialog.
        m_campos.push_back({l.edit, l.descricao, l.tabela, l.chave});
        y += 30;
    }
    lblEmpresa = construcao::rotulo(this, "lblEmpresa", "Empresa", 12, y);
    edtEmpresa = new ui::Edit(this, "edtEmpresa");
    edtEmpresa->setGeometry(110, y, 402, 22);
    edtEmpresa->setReadOnly(true);
    edtEmpresa->setTabStop(false);

    ProgressBar1 = new ui::ProgressBar(this, "ProgressBar1");
    ProgressBar1->resize(width(), 18);
    ProgressBar1->setAlign(ui::Align::Bottom);

    // Wired after the loop because the edit and button pointers have no value before it has run.
    nedtEspecie->onExit = [this](QObject* s) { nedtEspecieExit(s); };
    nedtClassificacao->onExit = [this](QObject* s) { nedtClassificacaoExit(s); };
    nedtTipificacao->onExit = [this](QObject* s) { nedtTipificacaoExit(s); };
    nedtQualidade->onExit = [this](QObject* s) { nedtQualidadeExit(s); };
    btnEspecie->onClick = [this](QObject* s) { btnEspecieClick(s); };
    btnClassificacao->onClick = [this](QObject* s) { btnClassificacaoClick(s); };
    btnTipificacao->onClick = [this](QObject* s) { btnTipificacaoClick(s); };
    btnQualidade->onClick = [this](QObject* s) { btnQualidadeClick(s); };
}

// Defined here because Campo is incomplete in the header, and destroying the vector of Campo needs
// the full type.
TF_OrdemCompraDetalheInsereTabelaDesconto::~TF_OrdemCompraDetalheInsereTabelaDesconto() = default;

// Looks the row up by widget identity. An edit that has no row is a programming error, hence the
// exception instead of a null result.
const TF_OrdemCompraDetalheInsereTabelaDesconto::Campo&
TF_OrdemCompraDetalheInsereTabelaDesconto::campo(TNumEdit* edit) const {
    for (const Campo& c : m_campos)
        if (c.edit == edit) return c;
    throw std::logic_error("campo desconhecido");
}

// The values are matched to the struct by position and all are doubles, so reordering either side
// would swap filters without a compile error.
FiltroTabelaDesconto TF_OrdemCompraDetalheInsereTabelaDesconto::filtro() const {
    return {nedtEspecie->Value(), nedtClassificacao->Value(), nedtTipificacao->Value(),
            nedtQualidade->Value()};
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    nedtEspecie->setFocusIfCan();
    db::Query empresa(nullptr, "Q_Empresa");
    setDatabaseName(empresa, "Data_Base");
    // TO_CHAR with '09' pads to two digits and keeps a place for the sign, so company 5 reads " 05
    // - " followed by its name.
    empresa.sql().setText(R"(SELECT /*PRG# 8968*/ CODIGO_EMPRESA,
       TO_CHAR(CODIGO_EMPRESA, '09') || ' - ' || RAZAO_SOCIAL DESCRICAO
  FROM ZEMPO_FIS.EMPRESA
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)");
    empresa.paramByName("CODIGO_EMPRESA").setAsFloat(CodigoEmpresa);
    empresa.open();
    // A company that is not found leaves the field blank; confirming still works, since it uses
    // CodigoEmpresa and not this text.
    edtEmpresa->setText(empresa.isEmpty()
                            ? QString()
                            : QString::fromStdString(empresa.fieldByName("DESCRICAO").asString()));
    ProgressBar1->setPosition(0);
}

// Runs when a filter field is left and after a choice in the search dialog. An id of 0 is answered
// without a query.
void TF_OrdemCompraDetalheInsereTabelaDesconto::mostraDescricao(const Campo& c) {
    const double id = c.edit->Value();
    if (id <= 0) {
        c.descricao->setCaption("< Todas > ");
        return;
    }
    const Value descricao = BuscaValor(c.tabela, "DESCRICAO", c.chave, "", Value(id));
    c.descricao->setCaption(QString::fromStdString(descricao.asString()));
    // A null description is taken as an unknown id, so the user is put back in the field to
    // correct it.
    if (descricao.isNull()) c.edit->setFocusIfCan();
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtEspecieExit(QObject*) {
    mostraDescricao(campo(nedtEspecie));
}
void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtClassificacaoExit(QObject*) {
    mostraDescricao(campo(nedtClassificacao));
}
void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtTipificacaoExit(QObject*) {
    mostraDescricao(campo(nedtTipificacao));
}
void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtQualidadeExit(QObject*) {
    mostraDescricao(campo(nedtQualidade));
}

// Shared by the four search buttons. The value chosen is stored as the field's id, so the SQL
// passed in has to select the key first, as all four statements here do.
void TF_OrdemCompraDetalheInsereTabelaDesconto::escolhe(
    const Campo& c, const std::string& sql,
    const std::vector<std::pair<std::string, db::Value>>& parametros) {
    if (!F_PesquisaGlobal5) throw std::logic_error("F_PesquisaGlobal5 não criado");
    c.edit->setFocusIfCan();
    const Value escolha = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, {}, parametros);
    // Null means nothing was chosen; the id and the description already on the form stay.
    if (escolha.isNull()) return;
    c.edit->setValue(escolha.asFloat());
    mostraDescricao(c);
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnEspecieClick(QObject*) {
    escolhe(campo(nedtEspecie), R"(SELECT /*PRG# 8968*/ ID_ESPECIE_GADO "Código",
       DESCRICAO "Descrição"
  FROM ZEMPO_PEC.ESPECIE_GADO
 ORDER BY DESCRICAO)");
}

// Depends on the species field, so that one has to be filled first; the other three searches do
// not depend on another filter.
void TF_OrdemCompraDetalheInsereTabelaDesconto::btnClassificacaoClick(QObject*) {
    // An empty species is asked for; 0 lists the company's classes of every species.
    if (nedtEspecie->text().trimmed().isEmpty()) {
        ui::messages().warning("É necessário informar a Espécie Gado!");
        nedtEspecie->setFocusIfCan();
        return;
    }
    // With species 3 only the company's classes of that species are listed, and the weight range
    // is shown to tell classes apart.
    escolhe(campo(nedtClassificacao), R"(SELECT /*PRG# 8968*/ ID_CLASSIFICACAO_PESAGEM "Código",
       DESCRICAO "Descrição",
       PESO_INICIAL "Peso Inicial",
       PESO_FINAL "Peso Final"
  FROM ZEMPO_PEC.CLASSIFICACAO_PESAGEM
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND (:ID_ESPECIE_GADO = 0 OR ID_ESPECIE_GADO = :ID_ESPECIE_GADO)
 ORDER BY DESCRICAO)",
            {{"CODIGO_EMPRESA", Value(CodigoEmpresa)},
             {"ID_ESPECIE_GADO", Value(nedtEspecie->Value())}});
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnTipificacaoClick(QObject*) {
    escolhe(campo(nedtTipificacao), R"(SELECT /*PRG# 8968*/ ID_TIPIFICACAO_GADO "Código",
       DESCRICAO "Descrição"
  FROM ZEMPO_PEC.TIPIFICACAO_GADO
 ORDER BY DESCRICAO)");
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnQualidadeClick(QObject*) {
    escolhe(campo(nedtQualidade), R"(SELECT /*PRG# 8968*/ ID_QUALIDADE_CARCACA "Código",
       DESCRICAO "Descrição"
  FROM ZEMPO_PEC.QUALIDADE_CARCACA
 ORDER BY DESCRICAO)");
}

// Nothing is written until the user has agreed to the count. The filters are read once, at the
// click, so the ids linked are the ones that were counted.
void TF_OrdemCompraDetalheInsereTabelaDesconto::B_ConfirmaClick(QObject*) {
    db::Session& sessao = DatabaseByName("Data_Base").session();
    const std::vector<double> candidatos =
        CandidatosTabelaDesconto(sessao, m_ordem, CodigoEmpresa, filtro());
    if (candidatos.empty()) {
        ui::messages().warning("Não existem registros a serem gerado(s).");
        return;
    }
    if (ui::messages().confirm("Existem " + QString::number(candidatos.size()) +
                               " registro(s) a ser(em) gerados. Deseja continuar?") !=
        ui::MessageButton::Yes)
        return;
    ProgressBar1->setMinimum(0);
    // One step per candidate: with 12 ids the bar runs from 0 to 12, counting also a table that
    // vincula skipped because it had been linked meanwhile.
    ProgressBar1->setMaximum(int(candidatos.size()));
    ProgressBar1->setPosition(0);
    VinculoTabelaDesconto vinculo(sessao);
    for (double tabela : candidatos) {
        vinculo.vincula(m_ordem, tabela);
        ProgressBar1->setPosition(ProgressBar1->position() + 1);
        // The loop does not return to the event loop, so the bar is repainted at once to show
        // progress.
        ProgressBar1->repaint();
    }
    // Reached only when the whole list went through; an exception from vincula leaves the dialog
    // open, with the bar at the number of tables done.
    close();
}

}  // namespace zempo
