#include "weighing/CarcacaPesagemConfigurar.h"

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/Global_Form5.h"
#include "forms/base/PesquisaGlobal5.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/updatesql.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "weighing/CarcacaPesagem.h"
#include "weighing/EnderecoCarcaca.h"

namespace zempo {

namespace {

using db::Value;

const char* const kSqlEspecies =
    "SELECT ID_ESPECIE_GADO \"Código\", DESCRICAO \"Descrição\" FROM ZEMPO_PEC.ESPECIE_GADO "
    "WHERE ATIVO = 1";
const char* const kSqlEspeciesFemea =
    "SELECT ID_ESPECIE_GADO \"Código\", DESCRICAO \"Descrição\" FROM ZEMPO_PEC.ESPECIE_GADO "
    "WHERE ATIVO = 1 AND SEXO = 'F'";
const char* const kSqlEspeciesMacho =
    "SELECT ID_ESPECIE_GADO \"Código\", DESCRICAO \"Descrição\" FROM ZEMPO_PEC.ESPECIE_GADO "
    "WHERE ATIVO = 1 AND SEXO = 'M'";
const char* const kSqlIdades =
    "SELECT CODIGO_IDADE \"Código\", DESCRICAO \"Descrição\" FROM ZEMPO_PEC.IDADE";

QString textoConfigurar(const Value& v) {
    return v.isNull() ? QString() : QString::fromStdString(v.asString());
}

}  // namespace

TF_CarcacaPesagemConfigurar::TF_CarcacaPesagemConfigurar(TF_CarcacaPesagem& tela, QWidget* parent,
                                                         const QString& name)
    : TF_DetailGrid5(parent, name), m_tela(tela) {
    setCaption("Carcaça Pesagem - Configurar");
    resize(640, 470);
    B_Novo->hide();
    Novo1->setVisible(false);

    // ---- the field rows of the layout
    Q_ImportacaoCarcacaCampos =
        CriaConsulta(m_campos, "Q_ImportacaoCarcacaCampos", R"(SELECT ID_IMPORTACAO_CARCACA_CAMPOS,
       ID_IMPORTACAO_CARCACA,
       IMPORTAR,
       NOME_CAMPO,
       POSICAO_CSV,
       POSICAO_INICIAL,
       POSICAO_FINAL
  FROM ZEMPO_PEC.IMPORTACAO_CARCACA_CAMPOS
 WHERE ID_IMPORTACAO_CARCACA = :ID_IMPORTACAO_CARCACA
 ORDER BY POSICAO_CSV, POSICAO_INICIAL, ID_IMPORTACAO_CARCACA_CAMPOS)");
    Q_ImportacaoCarcacaCampos->setCachedUpdates(true);
    m_updCampos = std::make_unique<db::UpdateSql>("UPD_ImportacaoCarcacaCampos");
    UPD_ImportacaoCarcacaCampos = m_updCampos.get();
    UPD_ImportacaoCarcacaCampos->modifySql().setText(R"(UPDATE ZEMPO_PEC.IMPORTACAO_CARCACA_CAMPOS
   SET ID_IMPORTACAO_CARCACA_CAMPOS = :ID_IMPORTACAO_CARCACA_CAMPOS,
       ID_IMPORTACAO_CARCACA = :ID_IMPORTACAO_CARCACA,
       IMPORTAR = :IMPORTAR,
       NOME_CAMPO = :NOME_CAMPO,
       POSICAO_CSV = :POSICAO_CSV,
       POSICAO_INICIAL = :POSICAO_INICIAL,
       POSICAO_FINAL = :POSICAO_FINAL
 WHERE ID_IMPORTACAO_CARCACA_CAMPOS = :OLD_ID_IMPORTACAO_CARCACA_CAMPOS)");
    Q_ImportacaoCarcacaCampos->setUpdateObject(UPD_ImportacaoCarcacaCampos);
    Q_ImportacaoCarcacaCampos->beforeInsert = [](db::Query&) { throw db::Abort(); };
    Q_ImportacaoCarcacaCampos->beforeDelete = [](db::Query&) { throw db::Abort(); };
    Q_ImportacaoCarcacaCampos->afterPost = [this](db::Query& q) {
        Q_ImportacaoCarcacaCamposAfterPost(q);
    };
    m_dsCampos =
        std::make_unique<db::DataSource>(Q_ImportacaoCarcacaCampos, "DsImportacaoCarcacaCampos");
    DsImportacaoCarcacaCampos = m_dsCampos.get();

    // ---- tabs
    PageControl1 = new ui::PageControl(this, "PageControl1");
    PageControl1->setGeometry(6, TF_Global_Form5::kToolBarPanelHeight + 6, width() - 12,
                              height() - TF_Global_Form5::kToolBarPanelHeight - 12);
    tsValoresPadrao = new ui::TabSheet(PageControl1, "tsValoresPadrao", "Valores Padrão");
    tsCampos = new ui::TabSheet(PageControl1, "tsCampos", "Campos");
    tsReclassificacao = new ui::TabSheet(PageControl1, "tsReclassificacao", "Reclassificação");

    // "Valores Padrão"
    cxDBRadioGroup1 =
        new ui::DBRadioGroup(tsValoresPadrao, "cxDBRadioGroup1", "Formato do Arquivo");
    cxDBRadioGroup1->setItems({"Campos de Tamanho Fixo", "Campos Separados por Vírgula (CSV)"});
    cxDBRadioGroup1->setValues({"B", "C"});
    cxDBRadioGroup1->setGeometry(10, 8, 300, 70);
    cxDBRadioGroup1->setImmediatePost(true);
    cxDBRadioGroup1->setDataSource(tela.DsImportarCarcaca);
    cxDBRadioGroup1->setDataField("FORMATO_ARQUIVO");
    cxDBRadioGroup1->onChange = [this](QObject* s) { cxDBRadioGroup1Click(s); };

    cbValidarQuantidade = new ui::DBCheckBox(tsValoresPadrao, "cbValidarQuantidade",
                                             "Validar Quantidade Importada x Recebida");
    cbValidarQuantidade->setGeometry(330, 30, 290, 22);
    cbValidarQuantidade->setValues("1", "0");
    cbValidarQuantidade->setDataSource(tela.DsImportarCarcaca);
    cbValidarQuantidade->setDataField("VALIDAR_QUANTIDADE_CABECAS");

    int y = 92;
    DBEditGenero = linha(tsValoresPadrao, y, "Gênero", "DBEditGenero", "ID_ESPECIE_PADRAO",
                         &bGenero, "bGenero", "DESCRICAO_ESPECIE");
    DBEditDestino = linha(tsValoresPadrao, y += 30, "Destino", "DBEditDestino",
                          "ID_TIPIFICACAO_GADO_PADRAO", &bdestino, "bdestino", "DESCRICAO_DESTINO");
    DBEditTipificacao = linha(tsValoresPadrao, y += 30, "Tipificação", "DBEditTipificacao",
                              "ID_TIPIFICACAO_CARCACA_PADRAO", &btipificacao, "btipificacao",
                              "DESCRICAO_TIPIFICACAO");
    DBEditQualidade =
        linha(tsValoresPadrao, y += 30, "Qualidade", "DBEditQualidade", "ID_QUALIDADE_PADRAO",
              &bqualidade, "bqualidade", "DESCRICAO_QUALIDADE");
    DBEditIdade = linha(tsValoresPadrao, y += 30, "Idade", "DBEditIdade", "CODIGO_IDADE", &bidade,
                        "bidade", "DESCRICAO_IDADE");
    DBEditEndereco = linha(tsValoresPadrao, y += 30, "Endereço", "DBEditEndereco",
                           "ID_ENDERECO_PADRAO", &bendereco, "bendereco", "DESCRICAO_ENDERECO");
    DBEditFornecedor =
        linha(tsValoresPadrao, y += 30, "Fornecedor", "DBEditFornecedor", "CODIGO_FORNECEDOR",
              &bfornecedor, "bfornecedor", "RAZAO_SOCIAL_FORNECEDOR");

    // "Campos"
    cxGrid1 = new ui::DataGrid(tsCampos, "cxGrid1");
    cxGrid1->setGeometry(6, 6, 600, 370);
    cxGrid1->setView(ui::DataGrid::View::Banded);
    const int bandaCampo = cxGrid1->addBand("");
    const int bandaCsv = cxGrid1->addBand("");
    m_bandaPosicao = cxGrid1->addBand("Posição");
    ui::GridColumn* importar = cxGrid1->addColumn("IMPORTAR", "Importar", 70);
    importar->setType(ui::ColumnType::CheckBox);
    importar->setCheckValues("1", "0");
    importar->setBand(bandaCampo);
    ui::GridColumn* nome = cxGrid1->addColumn("NOME_CAMPO", "Campo", 220);
    nome->setReadOnly(true);
    nome->setBand(bandaCampo);
    cxGrid1->addColumn("POSICAO_CSV", "Posição", 90)->setBand(bandaCsv);
    cxGrid1->addColumn("POSICAO_INICIAL", "Inicial", 90)->setBand(m_bandaPosicao);
    cxGrid1->addColumn("POSICAO_FINAL", "Final", 90)->setBand(m_bandaPosicao);
    cxGrid1->setDataSource(DsImportacaoCarcacaCampos);

    // "Reclassificação"
    auto* l1 =
        new ui::Label(tsReclassificacao, "lblIdadeMeses",
                      "Reclassificar Idade dos animais selecionados com cronologia abaixo de");
    l1->move(10, 14);
    DBEditIdadeMeses = new ui::DBEdit(tsReclassificacao, "DBEditIdadeMeses");
    DBEditIdadeMeses->setGeometry(430, 10, 50, 22);
    DBEditIdadeMeses->setDataSource(tela.DsImportarCarcaca);
    DBEditIdadeMeses->setDataField("IDADE_MESES_ABAIXO");
    (new ui::Label(tsReclassificacao, "lblMesesPara", "meses para:"))->move(486, 14);
    DBEditIdadeRebaixa =
        linha(tsReclassificacao, 40, "Idade", "DBEditIdadeRebaixa", "CODIGO_IDADE_REBAIXA",
              &bIdadeRebaixa, "bIdadeRebaixa", "DESCRICAO_IDADE_REBAIXA");
    auto grupo = [this, &tela](ui::GroupBox*& g, const char* nomeGrupo, const char* legenda, int yy,
                               ui::DBEdit*& meses, const char* nomeMeses, const char* campoMeses) {
        g = new ui::GroupBox(tsReclassificacao, nomeGrupo, legenda);
        g->setGeometry(6, yy, 610, 120);
        (new ui::Label(g, QString(nomeGrupo) + "Acima", "Animais com cronologia acima de"))
            ->move(10, 26);
        meses = new ui::DBEdit(g, nomeMeses);
        meses->setGeometry(230, 22, 50, 22);
        meses->setDataSource(tela.DsImportarCarcaca);
        meses->setDataField(campoMeses);
        (new ui::Label(g, QString(nomeGrupo) + "Meses", "meses"))->move(286, 26);
    };
    grupo(gbFemea, "gbFemea", "Reclassificar Espécie Fêmea", 76, DBEditFemeaMeses,
          "DBEditFemeaMeses", "FEMEA_MESES_ACIMA");
    DBEdit2 = linha(gbFemea, 52, "Espécie Origem", "DBEdit2", "ID_ESPECIE_FEMEA_REC_IDADE",
                    &SpeedButton2, "SpeedButton2", "DESCRICAO_FEMEA_ORIGEM");
    DBEditEspecieFemeaRebaixa =
        linha(gbFemea, 82, "Espécie Destino", "DBEditEspecieFemeaRebaixa", "ID_ESPECIE_FEMEA",
              &bEspecieFemeaRebaixa, "bEspecieFemeaRebaixa", "DESCRICAO_ESPECIE_FEMEA");
    grupo(gbMacho, "gbMacho", "Reclassificar Espécie Macho", 204, DBEditMachoMeses,
          "DBEditMachoMeses", "MACHO_MESES_ACIMA");
    DBEdit4 = linha(gbMacho, 52, "Espécie Origem", "DBEdit4", "ID_ESPECIE_MACHO_REC_IDADE",
                    &SpeedButton3, "SpeedButton3", "DESCRICAO_MACHO_ORIGEM");
    DBEditEspecieMachoRebaixa =
        linha(gbMacho, 82, "Espécie Destino", "DBEditEspecieMachoRebaixa", "ID_ESPECIE_MACHO",
              &bEspecieMachoRebaixa, "bEspecieMachoRebaixa", "DESCRICAO_ESPECIE_MACHO");

    // ---- exit steps
    DBEditGenero->onExit = [this](QObject* s) { DBEditGeneroExit(s); };
    DBEditDestino->onExit = [this](QObject*) {
        descreve("ID_TIPIFICACAO_GADO_PADRAO", "DESCRICAO_DESTINO", "ZEMPO_PEC.TIPIFICACAO_GADO",
                 "ID_TIPIFICACAO_GADO");
    };
    DBEditTipificacao->onExit = [this](QObject* s) { DBEditTipificacaoExit(s); };
    DBEditQualidade->onExit = [this](QObject*) {
        descreve("ID_QUALIDADE_PADRAO", "DESCRICAO_QUALIDADE", "ZEMPO_PEC.QUALIDADE_CARCACA",
                 "ID_QUALIDADE_CARCACA");
    };
    DBEditFornecedor->onExit = [this](QObject*) {
        descreve("CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "ZEMPO_MAT.FORNECEDOR",
                 "CODIGO_FORNECEDOR", "RAZAO_SOCIAL");
    };
    DBEditIdade->onExit = [this](QObject* s) { DBEditIdadeExit(s); };
    DBEditIdadeRebaixa->onExit = [this](QObject* s) { DBEditIdadeRebaixaExit(s); };
    DBEditEndereco->onExit = [this](QObject* s) { DBEditEnderecoExit(s); };
    DBEdit2->onExit = [this](QObject*) {
        especieRegra(DBEdit2, "ID_ESPECIE_FEMEA_REC_IDADE", "DESCRICAO_FEMEA_ORIGEM");
    };
    DBEdit4->onExit = [this](QObject*) {
        especieRegra(DBEdit4, "ID_ESPECIE_MACHO_REC_IDADE", "DESCRICAO_MACHO_ORIGEM");
    };
    DBEditEspecieFemeaRebaixa->onExit = [this](QObject*) {
        especieRegra(DBEditEspecieFemeaRebaixa, "ID_ESPECIE_FEMEA", "DESCRICAO_ESPECIE_FEMEA");
    };
    DBEditEspecieMachoRebaixa->onExit = [this](QObject*) {
        especieRegra(DBEditEspecieMachoRebaixa, "ID_ESPECIE_MACHO", "DESCRICAO_ESPECIE_MACHO");
    };

    // ---- searches
    bGenero->onClick = [this](QObject*) {
        pesquisa(DBEditGenero, "ID_ESPECIE_PADRAO", kSqlEspecies);
    };
    bdestino->onClick = [this](QObject*) {
        pesquisa(DBEditDestino, "ID_TIPIFICACAO_GADO_PADRAO",
                 "SELECT ID_TIPIFICACAO_GADO \"Código\", DESCRICAO \"Descrição\" FROM "
                 "ZEMPO_PEC.TIPIFICACAO_GADO");
    };
    btipificacao->onClick = [this](QObject*) {
        pesquisa(DBEditTipificacao, "ID_TIPIFICACAO_CARCACA_PADRAO",
                 "SELECT ID_TIPIFICACAO_CARCACA \"Código\", DESCRICAO \"Descrição\" FROM "
                 "ZEMPO_PEC.TIPIFICACAO_CARCACA");
    };
    bqualidade->onClick = [this](QObject*) {
        pesquisa(DBEditQualidade, "ID_QUALIDADE_PADRAO",
                 "SELECT ID_QUALIDADE_CARCACA \"Código\", DESCRICAO \"Descrição\" FROM "
                 "ZEMPO_PEC.QUALIDADE_CARCACA");
    };
    bidade->onClick = [this](QObject*) { pesquisa(DBEditIdade, "CODIGO_IDADE", kSqlIdades); };
    bIdadeRebaixa->onClick = [this](QObject*) {
        pesquisa(DBEditIdadeRebaixa, "CODIGO_IDADE_REBAIXA", kSqlIdades);
    };
    bendereco->onClick = [this](QObject*) {
        std::string sql;
        ValidaEnderecoPadrao(false, sql);
        pesquisa(DBEditEndereco, "ID_ENDERECO_PADRAO", sql,
                 {{"CODIGO_EMPRESA", Value(static_cast<double>(EmpresaAtual()))}});
    };
    bfornecedor->onClick = [this](QObject*) {
        pesquisa(DBEditFornecedor, "CODIGO_FORNECEDOR",
                 "SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM "
                 "ZEMPO_MAT.FORNECEDOR");
    };
    SpeedButton2->onClick = [this](QObject*) {
        pesquisa(DBEdit2, "ID_ESPECIE_FEMEA_REC_IDADE", kSqlEspeciesFemea);
    };
    bEspecieFemeaRebaixa->onClick = [this](QObject*) {
        pesquisa(DBEditEspecieFemeaRebaixa, "ID_ESPECIE_FEMEA", kSqlEspeciesFemea);
    };
    SpeedButton3->onClick = [this](QObject*) {
        pesquisa(DBEdit4, "ID_ESPECIE_MACHO_REC_IDADE", kSqlEspeciesMacho);
    };
    bEspecieMachoRebaixa->onClick = [this](QObject*) {
        pesquisa(DBEditEspecieMachoRebaixa, "ID_ESPECIE_MACHO", kSqlEspeciesMacho);
    };

    onCloseQuery = [this](QObject* s, bool& c) { FormCloseQuery(s, c); };
}

TF_CarcacaPesagemConfigurar::~TF_CarcacaPesagemConfigurar() {
    cxGrid1->setDataSource(nullptr);
    DesligaControles(this, m_tela.DsImportarCarcaca);
}

ui::DBEdit* TF_CarcacaPesagemConfigurar::linha(QWidget* pai, int y, const char* legenda,
                                               const char* nomeEdit, const char* campo,
                                               ui::ToolButton** botao, const char* nomeBotao,
                                               const char* campoDescricao) {
    auto* l = new ui::Label(pai, QString("lbl") + nomeEdit, legenda);
    l->move(10, y + 3);
    auto* e = new ui::DBEdit(pai, nomeEdit);
    e->setGeometry(130, y, 80, 22);
    e->setDataSource(m_tela.DsImportarCarcaca);
    e->setDataField(campo);
    l->setFocusControl(e);
    *botao = new ui::ToolButton(pai, nomeBotao, "...");
    (*botao)->setGeometry(212, y, 24, 22);
    (*botao)->setHint("Pesquisa (F3)");
    ui::ToolButton* b = *botao;
    e->onKeyDown = [b](QObject*, int& k, ui::ShiftState) {
        if (k == ui::vk::F3) {
            k = 0;
            b->click();
        }
    };
    auto* t = new ui::DBText(pai, QString("txt") + nomeEdit);
    t->setGeometry(242, y + 3, 340, 20);
    t->setBold(true);
    t->setDataSource(m_tela.DsImportarCarcaca);
    t->setDataField(campoDescricao);
    return e;
}

db::Query& TF_CarcacaPesagemConfigurar::layout() const {
    return *m_tela.Q_ImportacaoCarcaca;
}

db::Session& TF_CarcacaPesagemConfigurar::sessao() const {
    return m_tela.sessao();
}

double TF_CarcacaPesagemConfigurar::valor(const char* campo) const {
    const db::Field* f = layout().findField(campo);
    return f && !f->isNull() ? f->asFloat() : 0;
}

void TF_CarcacaPesagemConfigurar::poe(const char* campo, const Value& v) {
    db::Query& q = layout();
    if (!q.isEditing()) q.edit();
    q.fieldByName(campo).setValue(v);
}

// ---------------------------------------------------------------- show and the grid

void TF_CarcacaPesagemConfigurar::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    Q_ImportacaoCarcacaCampos->close();
    Q_ImportacaoCarcacaCampos->paramByName("ID_IMPORTACAO_CARCACA")
        .setAsFloat(valor("ID_IMPORTACAO_CARCACA"));
    Q_ImportacaoCarcacaCampos->open();
    AjustaCamposImportacao();
    PageControl1->setActivePage(tsValoresPadrao);
}

void TF_CarcacaPesagemConfigurar::cxDBRadioGroup1Click(QObject*) {
    AjustaCamposImportacao();
}

void TF_CarcacaPesagemConfigurar::AjustaCamposImportacao() {
    const QString formato = cxDBRadioGroup1->value();
    const bool csv = formato == "C", fixo = formato == "B";
    cxGrid1->columnByField("POSICAO_CSV")->setVisible(csv);
    cxGrid1->columnByField("POSICAO_INICIAL")->setVisible(fixo);
    cxGrid1->columnByField("POSICAO_FINAL")->setVisible(fixo);
    cxGrid1->setBandVisible(m_bandaPosicao, fixo);
}

void TF_CarcacaPesagemConfigurar::Q_ImportacaoCarcacaCamposAfterPost(db::Query& DataSet) {
    // The field row is written at once; when the write fails its change stays pending (and is
    // tried again with the next post) instead of looking saved.
    try {
        DataSet.applyUpdates();
    } catch (const std::exception& e) {
        ui::messages().error(QString::fromStdString(e.what()));
        return;
    }
    DataSet.commitUpdates();
}

void TF_CarcacaPesagemConfigurar::FormCloseQuery(QObject*, bool& CanClose) {
    CanClose = true;
    cxGrid1->commitPending();
    if (Q_ImportacaoCarcacaCampos->isEditing()) Q_ImportacaoCarcacaCampos->post();
}

// ---------------------------------------------------------------- searches and exit steps

void TF_CarcacaPesagemConfigurar::pesquisa(ui::DBEdit* edit, const char* campo,
                                           const std::string& sql, const db::Binds& parametros) {
    edit->setFocusIfCan();
    TF_PesquisaGlobal5* dialogo = F_PesquisaGlobal5;
    ui::FormPtr<TF_PesquisaGlobal5> proprio;
    if (!dialogo) {
        proprio = ui::make<TF_PesquisaGlobal5>(this);
        dialogo = proprio.get();
    }
    const Value escolha = dialogo->Open(sql, 1, 2, 3, pgSingle, "", parametros);
    if (escolha.isNull()) return;
    poe(campo, escolha);
    if (edit->onExit) edit->onExit(edit);
}

void TF_CarcacaPesagemConfigurar::descreve(const char* campoId, const char* campoDescricao,
                                           const char* tabela, const char* chave,
                                           const char* coluna) {
    const double id = valor(campoId);
    if (id == 0) {
        poe(campoDescricao, Value());
        return;
    }
    poe(campoDescricao, BuscaValor(tabela, coluna, chave, "", Value(id)));
}

void TF_CarcacaPesagemConfigurar::DBEditGeneroExit(QObject*) {
    const double id = valor("ID_ESPECIE_PADRAO");
    if (id == 0) {
        poe("DESCRICAO_ESPECIE", Value());
        return;
    }
    auto st = sessao().prepare(
        "SELECT DESCRICAO, ATIVO FROM ZEMPO_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :ID");
    st->bind("ID", Value(id));
    st->execute();
    const Value desc = st->hasRow() ? st->value(0) : Value();
    const double ativo = st->hasRow() && !st->value(1).isNull() ? st->value(1).asFloat() : 0;
    if (ativo == 0) {
        ui::messages().information("Atenção! Este gênero " + textoConfigurar(desc) +
                                   " está inativado no sistema!");
        poe("DESCRICAO_ESPECIE", Value());
        DBEditGenero->setFocusIfCan();
        ui::silentAbort();
    }
    poe("DESCRICAO_ESPECIE", desc);
}

void TF_CarcacaPesagemConfigurar::DBEditTipificacaoExit(QObject*) {
    descreve("ID_TIPIFICACAO_CARCACA_PADRAO", "DESCRICAO_TIPIFICACAO",
             "ZEMPO_PEC.TIPIFICACAO_CARCACA", "ID_TIPIFICACAO_CARCACA");
    if (valor("ID_TIPIFICACAO_CARCACA_PADRAO") != 0 &&
        layout().fieldByName("DESCRICAO_TIPIFICACAO").isNull()) {
        ui::messages().information("Tipificação Inválida!");
        DBEditTipificacao->setFocusIfCan();
        ui::silentAbort();
    }
}

void TF_CarcacaPesagemConfigurar::idadePorCodigo(ui::DBEdit* edit, const char* campoCodigo,
                                                 const char* campoDescricao, const char* campoId) {
    const Value codigo = layout().fieldByName(campoCodigo).value();
    const std::string c = codigo.isNull() ? std::string() : codigo.asString();
    if (c.empty() || c == "0") {
        poe(campoDescricao, Value());
        poe(campoId, Value());
        return;
    }
    auto st = sessao().prepare(
        "SELECT ID_IDADE, CODIGO_IDADE, DESCRICAO FROM ZEMPO_PEC.IDADE WHERE CODIGO_IDADE = "
        ":CODIGO_IDADE");
    st->bind("CODIGO_IDADE", Value(c));
    st->execute();
    if (!st->hasRow()) {
        ui::messages().information("Atenção! Idade não localizada no sistema!");
        poe(campoDescricao, Value());
        poe(campoId, Value());
        edit->setFocusIfCan();
        ui::silentAbort();
    }
    poe(campoDescricao, st->value(2));
    poe(campoId, st->value(0));
}

void TF_CarcacaPesagemConfigurar::DBEditIdadeExit(QObject*) {
    idadePorCodigo(DBEditIdade, "CODIGO_IDADE", "DESCRICAO_IDADE", "ID_IDADE_PADRAO");
}

void TF_CarcacaPesagemConfigurar::DBEditIdadeRebaixaExit(QObject*) {
    idadePorCodigo(DBEditIdadeRebaixa, "CODIGO_IDADE_REBAIXA", "DESCRICAO_IDADE_REBAIXA",
                   "ID_IDADE");
}

bool TF_CarcacaPesagemConfigurar::ValidaEnderecoPadrao(bool validar, std::string& resultado,
                                                       double endereco) {
    resultado.clear();
    if (!validar) {
        resultado = SqlPesquisaEnderecoPadrao();
        return true;
    }
    resultado = DescricaoEnderecoPesquisa(
                    sessao(), SqlPesquisaEnderecoPadrao(),
                    {{"CODIGO_EMPRESA", Value(static_cast<double>(EmpresaAtual()))}}, endereco)
                    .value_or("");
    return !resultado.empty();
}

void TF_CarcacaPesagemConfigurar::DBEditEnderecoExit(QObject*) {
    const double id = valor("ID_ENDERECO_PADRAO");
    if (id == 0) {
        poe("ID_ENDERECO_PADRAO", Value());
        poe("DESCRICAO_ENDERECO", Value());
        return;
    }
    std::string descricao;
    if (ValidaEnderecoPadrao(true, descricao, id)) {
        poe("DESCRICAO_ENDERECO", Value(descricao));
        return;
    }
    ui::messages().information("Endereço Inválido!");
    poe("ID_ENDERECO_PADRAO", Value());
    poe("DESCRICAO_ENDERECO", Value("-"));
    DBEditEndereco->setFocusIfCan();
    ui::silentAbort();
}

void TF_CarcacaPesagemConfigurar::especieRegra(ui::DBEdit* edit, const char* campoId,
                                               const char* campoDescricao) {
    const double id = valor(campoId);
    if (id == 0) {
        poe(campoDescricao, Value());
        return;
    }
    auto st = sessao().prepare(
        "SELECT DESCRICAO, ATIVO FROM ZEMPO_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :ID");
    st->bind("ID", Value(id));
    st->execute();
    QString recusa;
    if (!st->hasRow())
        recusa = "Atenção! Gênero não Localizado!";
    else if (st->value(1).isNull() || st->value(1).asFloat() == 0)
        recusa =
            "Atenção! Este gênero " + textoConfigurar(st->value(0)) + " está inativado no sistema!";
    if (!recusa.isEmpty()) {
        ui::messages().information(recusa);
        poe(campoDescricao, Value());
        edit->setFocusIfCan();
        ui::silentAbort();
    }
    poe(campoDescricao, st->value(0));
}

}  // namespace zempo
