#include "weighing/CarcacaPesagemGerar.h"

#include <cmath>
#include <stdexcept>

#include "data/ZEMPO.h"
#include "forms/base/NumEdit.h"
#include "forms/base/PesquisaGlobal5.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "weighing/CarcacaPesagem.h"
#include "weighing/EnderecoCarcaca.h"
#include "weighing/rules/CarcacaPesagemRegistro.h"

namespace zempo {

namespace {

using db::Value;

Value nuloGerar(const std::optional<double>& v) {
    return v ? Value(*v) : Value();
}
std::optional<double> informadoGerar(double v) {
    if (v == 0) return std::nullopt;
    return v;
}
double campoGerar(const db::Query& q, const char* nome) {
    if (!q.active() || q.isEmpty()) return 0;
    const db::Field* f = q.findField(nome);
    return f && !f->isNull() ? f->asFloat() : 0;
}

}  // namespace

// ---------------------------------------------------------------- the generation

void GeraCarcacasPesagem(db::Session& s, const GeracaoCarcacas& g) {
    db::Transaction transacao(s);
    const NumerosCarcaca proxima = ProximasCarcacas(s, g.lote);
    s.execute(
        "UPDATE ZEMPO_PEC.LOTE_ABATE SET DATA_INICIO = :DATA_INICIO, DATA_FIM = :DATA_FIM WHERE "
        "ID_LOTE_ABATE = :ID_LOTE_ABATE",
        {{"DATA_INICIO", Value::date(g.dataInicio)},
         {"DATA_FIM", Value::date(g.dataFim)},
         {"ID_LOTE_ABATE", Value(g.lote)}});
    double ultima = proxima.carcaca1 - 1;
    for (int i = 0; i < g.quantidade; ++i) {
        if (g.endereco) ValidaEnderecoCarcaca(s, *g.endereco, g.especie);
        if (g.enderecoB) ValidaEnderecoCarcaca(s, *g.enderecoB, g.especie);
        const double id = static_cast<double>(s.nextVal("zempo_pec.sq_carcaca_pesagem"));
        const ClassificacaoPesagem classe =
            ClassificacaoPesagemObrigatoria(s, g.especie, g.empresa, 0.01);
        s.execute(R"(INSERT INTO ZEMPO_PEC.CARCACA_PESAGEM
       (ID_CARCACA_PESAGEM, ID_CLASSIFICACAO_PESAGEM, CARCACA1, CARCACA2, PESO1, PESO2,
        ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, ID_LOTE_ABATE, ID_ESPECIE_GADO,
        ID_TIPIFICACAO_CARCACA, ID_ENDERECO_ALMOXARIFADO, ORIGEM, MODIFICADO, TARA,
        ID_OCORRENCIA_ABATE, NOME_TERMINAL, ID_ENDERECO_ALMOXARIFADO_B, ID_TIPIFICACAO_GADO_B)
VALUES (:ID_CARCACA_PESAGEM, :ID_CLASSIFICACAO_PESAGEM, :CARCACA1, :CARCACA2, 0, 0,
        :ID_QUALIDADE_CARCACA, :ID_TIPIFICACAO_GADO, :ID_LOTE_ABATE, :ID_ESPECIE_GADO,
        :ID_TIPIFICACAO_CARCACA, :ID_ENDERECO_ALMOXARIFADO, 'M', 0, :TARA,
        :ID_OCORRENCIA_ABATE, :NOME_TERMINAL, :ID_ENDERECO_ALMOXARIFADO_B, :ID_TIPIFICACAO_GADO_B))",
                  {{"ID_CARCACA_PESAGEM", Value(id)},
                   {"ID_CLASSIFICACAO_PESAGEM", Value(classe.id)},
                   {"CARCACA1", Value(ultima + 1)},
                   {"CARCACA2", Value(ultima + 2)},
                   {"ID_QUALIDADE_CARCACA", Value(g.qualidade)},
                   {"ID_TIPIFICACAO_GADO", Value(g.tipificacaoGado)},
                   {"ID_LOTE_ABATE", Value(g.lote)},
                   {"ID_ESPECIE_GADO", Value(g.especie)},
                   {"ID_TIPIFICACAO_CARCACA", Value(g.tipificacaoCarcaca)},
                   {"ID_ENDERECO_ALMOXARIFADO", nuloGerar(g.endereco)},
                   {"TARA", Value(g.tara)},
                   {"ID_OCORRENCIA_ABATE", nuloGerar(g.ocorrencia)},
                   {"NOME_TERMINAL", Value(g.nomeTerminal)},
                   {"ID_ENDERECO_ALMOXARIFADO_B", nuloGerar(g.enderecoB)},
                   {"ID_TIPIFICACAO_GADO_B", nuloGerar(g.tipificacaoGadoB)}});
        ultima += 2;
        // The register row is the database's; the weighing dates are set as the ERP sets them.
        s.execute(R"(UPDATE ZEMPO_PEC.REGISTRO_ABATE
   SET ID_QUALIDADE = :ID_QUALIDADE,
       ID_TIPIFICACAO = :ID_TIPIFICACAO,
       ID_TIPIFICACAO_B = :ID_TIPIFICACAO_B,
       ID_ENDERECO_ALMOXARIFADO = :ID_ENDERECO_ALMOXARIFADO,
       ID_ENDERECO_ALMOXARIFADO_B = :ID_ENDERECO_ALMOXARIFADO_B,
       ID_ESPECIE = :ID_ESPECIE,
       DATA_PESAGEM_BANDA_A = SYSDATE,
       DATA_PESAGEM_BANDA_B = SYSDATE
 WHERE ID_CARCACA_PESAGEM = :ID_CARCACA_PESAGEM)",
                  {{"ID_QUALIDADE", Value(g.qualidade)},
                   {"ID_TIPIFICACAO", Value(g.tipificacaoGado)},
                   {"ID_TIPIFICACAO_B", nuloGerar(g.tipificacaoGadoB)},
                   {"ID_ENDERECO_ALMOXARIFADO", nuloGerar(g.endereco)},
                   {"ID_ENDERECO_ALMOXARIFADO_B", nuloGerar(g.enderecoB)},
                   {"ID_ESPECIE", Value(g.especie)},
                   {"ID_CARCACA_PESAGEM", Value(id)}});
    }
    transacao.commit();
}

// ---------------------------------------------------------------- the dialog

TF_CarcacaPesagemGerar::TF_CarcacaPesagemGerar(TF_CarcacaPesagem& tela, QWidget* parent,
                                               const QString& name)
    : TF_Single_Form5(parent, name), m_tela(tela) {
    setCaption("Carcaça Pesagem - Gerar");
    resize(600, 420);
    SpeedButton6 = ToolBar1->addButton("SpeedButton6", "&Ok");
    SpeedButton6->setHint("Gera as carcaças");
    SpeedButton6->onClick = [this](QObject* s) { SpeedButton6Click(s); };
    ToolBar1->arrange();

    int y = kToolBarPanelHeight + 8;
    auto rotulo = [](QWidget* pai, const char* nome, const char* texto, int x, int yy) {
        auto* l = new ui::Label(pai, nome, texto);
        l->move(x, yy);
        return l;
    };
    auto valor = [this, &tela](const char* nome, const char* campoLote, int x, int yy, int w) {
        auto* t = new ui::DBText(this, nome);
        t->setGeometry(x, yy, w, 20);
        t->setBold(true);
        t->setDataSource(tela.DsloteAbate);
        t->setDataField(campoLote);
        return t;
    };
    rotulo(this, "Label1", "Data Abate", 10, y);
    DBTextData = valor("DBTextData", "DATA", 10, y + 18, 100);
    rotulo(this, "Label2", "Lote", 120, y);
    DBTextLote = valor("DBTextLote", "LOTE", 120, y + 18, 60);
    rotulo(this, "Label3", "Pecuarista", 190, y);
    DBTextPecuarista = valor("DBTextPecuarista", "NOME_PECUARISTA", 190, y + 18, 400);
    y += 50;

    // One row: caption, edit, search button (optional) and description.
    auto linha = [&](QWidget* pai, int yy, ui::Label*& l, const char* nomeRotulo,
                     const char* legenda, TNumEdit*& e, const char* nomeEdit, ui::ToolButton** b,
                     const char* nomeBotao, ui::Label** t, const char* nomeTexto) {
        l = rotulo(pai, nomeRotulo, legenda, 10, yy + 3);
        e = new TNumEdit(pai, nomeEdit);
        e->setGeometry(150, yy, 80, 22);
        e->setDecimals(0);
        e->setShowSeparator(false);
        l->setFocusControl(e);
        if (b) {
            *b = new ui::ToolButton(pai, nomeBotao, "...");
            (*b)->setGeometry(232, yy, 24, 22);
            (*b)->setHint("Pesquisa (F3)");
            ui::ToolButton* botao = *b;
            e->onKeyDown = [botao](QObject*, int& k, ui::ShiftState) {
                if (k == ui::vk::F3) {
                    k = 0;
                    botao->click();
                }
            };
        }
        if (t) {
            *t = new ui::Label(pai, nomeTexto, "");
            (*t)->move(262, yy + 3);
            (*t)->setBold(true);
        }
    };
    linha(this, y, lblGenero, "lblGenero", "Gênero", NumEdit2, "NumEdit2", &SpeedButton2,
          "SpeedButton2", &txtGenero, "txtGenero");
    y += 28;
    linha(this, y, lblQuantidade, "lblQuantidade", "Quantidade de Cabeças", NumEdit3, "NumEdit3",
          nullptr, nullptr, nullptr, nullptr);
    y += 28;
    linha(this, y, lblDestino, "lblDestino", "Destino A", NumEdit4, "NumEdit4", &SpeedButton4,
          "SpeedButton4", &txtDestino, "txtDestino");
    y += 28;
    pnlTipificacao = new ui::Panel(this, "pnlTipificacao");
    pnlTipificacao->setBevelOuter(ui::BevelStyle::None);
    pnlTipificacao->setGeometry(0, y, 600, 26);
    linha(pnlTipificacao, 0, lblDestinoB, "lblDestinoB", "Destino B", edtTipificacaoB,
          "edtTipificacaoB", &btnTipificacaoB, "btnTipificacaoB", &txtDestinoB, "txtDestinoB");
    y += 28;
    linha(this, y, lblTipificacao, "lblTipificacao", "Tipificação", NumEdit6, "NumEdit6",
          &b_Tipificacao, "b_Tipificacao", &txtTipificacao, "txtTipificacao");
    y += 28;
    linha(this, y, lblQualidade, "lblQualidade", "Qualidade", NumEdit5, "NumEdit5", &SpeedButton5,
          "SpeedButton5", &txtQualidade, "txtQualidade");
    y += 28;
    linha(this, y, lblOcorrencia, "lblOcorrencia", "Ocorrência", NumEdtOcorrencia,
          "NumEdtOcorrencia", &bOcorrencia, "bOcorrencia", &txtOcorrencia, "txtOcorrencia");
    y += 28;
    linha(this, y, lblEndereco, "lblEndereco", "Endereço Banda A", NumEdit7, "NumEdit7",
          &b_Enderecamento, "b_Enderecamento", &txtEndereco, "txtEndereco");
    y += 28;
    linha(this, y, lblEnderecoB, "lblEnderecoB", "Endereço Banda B", edtEnderecoB, "edtEnderecoB",
          &btnEnderecoB, "btnEnderecoB", &txtEnderecoB, "txtEnderecoB");

    NumEdit2->onExit = [this](QObject* s) { NumEdit2Exit(s); };
    NumEdit3->onExit = [this](QObject* s) { NumEdit3Exit(s); };
    NumEdit4->onExit = [this](QObject* s) { NumEdit4Exit(s); };
    edtTipificacaoB->onExit = [this](QObject* s) { edtTipificacaoBExit(s); };
    NumEdit5->onExit = [this](QObject* s) { NumEdit5Exit(s); };
    NumEdit6->onExit = [this](QObject* s) { NumEdit6Exit(s); };
    NumEdtOcorrencia->onExit = [this](QObject* s) { NumEdtOcorrenciaExit(s); };
    NumEdit7->onExit = [this](QObject* s) { NumEdit7Exit(s); };
    edtEnderecoB->onExit = [this](QObject* s) { edtEnderecoBExit(s); };

    const char* const especies =
        "SELECT ID_ESPECIE_GADO \"Código\", DESCRICAO \"Descrição\" FROM ZEMPO_PEC.ESPECIE_GADO "
        "WHERE ATIVO = 1";
    const char* const destinos =
        "SELECT ID_TIPIFICACAO_GADO \"Código\", DESCRICAO \"Descrição\" FROM "
        "ZEMPO_PEC.TIPIFICACAO_GADO";
    SpeedButton2->onClick = [this, especies](QObject*) { pesquisa(NumEdit2, especies); };
    SpeedButton4->onClick = [this, destinos](QObject*) { pesquisa(NumEdit4, destinos); };
    btnTipificacaoB->onClick = [this, destinos](QObject*) { pesquisa(edtTipificacaoB, destinos); };
    b_Tipificacao->onClick = [this](QObject*) {
        pesquisa(NumEdit6,
                 "SELECT ID_TIPIFICACAO_CARCACA \"Código\", DESCRICAO \"Descrição\" FROM "
                 "ZEMPO_PEC.TIPIFICACAO_CARCACA");
    };
    SpeedButton5->onClick = [this](QObject*) {
        pesquisa(NumEdit5,
                 "SELECT ID_QUALIDADE_CARCACA \"Código\", DESCRICAO \"Descrição\" FROM "
                 "ZEMPO_PEC.QUALIDADE_CARCACA");
    };
    bOcorrencia->onClick = [this](QObject*) {
        pesquisa(NumEdtOcorrencia,
                 "SELECT ID_OCORRENCIA_ABATE \"ID\", DESCRICAO \"Descrição\" FROM "
                 "ZEMPO_PEC.OCORRENCIA_ABATE ORDER BY DESCRICAO");
    };
    auto enderecos = [this](TNumEdit* e) {
        std::string sql;
        if (!m_tela.validaEndereco(false, sql)) return;
        pesquisa(e, sql, m_tela.ParametrosEndereco());
    };
    b_Enderecamento->onClick = [enderecos, this](QObject*) { enderecos(NumEdit7); };
    btnEnderecoB->onClick = [enderecos, this](QObject*) { enderecos(edtEnderecoB); };
    for (ui::Label* t : {txtOcorrencia, txtEndereco, txtEnderecoB}) t->setCaption("-");
}

TF_CarcacaPesagemGerar::~TF_CarcacaPesagemGerar() {
    for (ui::DBText* t : {DBTextData, DBTextLote, DBTextPecuarista}) t->setDataSource(nullptr);
}

bool TF_CarcacaPesagemGerar::banda() const {
    return campoGerar(*m_tela.Q_Parametro, "UTILIZA_DESCLASSIFICACAO_BANDA") != 0;
}

void TF_CarcacaPesagemGerar::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // "&Ok" follows the inputs from the start, so nothing with an empty id can be generated.
    AtualizaControlesGerar();
    NumEdit2->setFocusIfCan();
}

void TF_CarcacaPesagemGerar::pesquisa(TNumEdit* edit, const std::string& sql,
                                      const db::Binds& parametros) {
    edit->setFocusIfCan();
    TF_PesquisaGlobal5* dialogo = F_PesquisaGlobal5;
    ui::FormPtr<TF_PesquisaGlobal5> proprio;
    if (!dialogo) {
        proprio = ui::make<TF_PesquisaGlobal5>(this);
        dialogo = proprio.get();
    }
    const Value escolha = dialogo->Open(sql, 1, 2, 3, pgSingle, "", parametros);
    if (escolha.isNull()) return;
    edit->setValue(escolha.asFloat());
    if (edit->onExit) edit->onExit(edit);
}

void TF_CarcacaPesagemGerar::descricao(TNumEdit* edit, ui::Label* texto, const char* tabela,
                                       const char* chave) {
    if (edit->Value() == 0) {
        texto->setCaption("");
        return;
    }
    const Value d = BuscaValor(tabela, "DESCRICAO", chave, "", Value(edit->Value()));
    texto->setCaption(d.isNull() ? QString() : QString::fromStdString(d.asString()));
}

// ---- exit steps

void TF_CarcacaPesagemGerar::NumEdit2Exit(QObject*) {
    if (NumEdit2->Value() == 0) {
        txtGenero->setCaption("");
    } else {
        auto st = m_tela.sessao().prepare(
            "SELECT DESCRICAO, ATIVO FROM ZEMPO_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :ID");
        st->bind("ID", Value(NumEdit2->Value()));
        st->execute();
        const QString desc = st->hasRow() && !st->value(0).isNull()
                                 ? QString::fromStdString(st->value(0).asString())
                                 : QString();
        const double ativo = st->hasRow() && !st->value(1).isNull() ? st->value(1).asFloat() : 0;
        if (ativo == 0) {
            ui::messages().information("Atenção! Este gênero " + desc +
                                       " está inativado no sistema!");
            txtGenero->setCaption("");
            NumEdit2->setFocusIfCan();
            ui::silentAbort();
        }
        txtGenero->setCaption(desc);
    }
    m_tela.Verifica_Parametros();
    // "&Ok" depends on the genus as on the other inputs.
    AtualizaControlesGerar();
}

void TF_CarcacaPesagemGerar::NumEdit3Exit(QObject*) {
    AtualizaControlesGerar();
}

void TF_CarcacaPesagemGerar::NumEdit4Exit(QObject*) {
    descricao(NumEdit4, txtDestino, "ZEMPO_PEC.TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO");
    AtualizaControlesGerar();
}

void TF_CarcacaPesagemGerar::edtTipificacaoBExit(QObject*) {
    descricao(edtTipificacaoB, txtDestinoB, "ZEMPO_PEC.TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO");
    AtualizaControlesGerar();
}

void TF_CarcacaPesagemGerar::NumEdit5Exit(QObject*) {
    descricao(NumEdit5, txtQualidade, "ZEMPO_PEC.QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA");
    AtualizaControlesGerar();
}

void TF_CarcacaPesagemGerar::NumEdit6Exit(QObject*) {
    descricao(NumEdit6, txtTipificacao, "ZEMPO_PEC.TIPIFICACAO_CARCACA", "ID_TIPIFICACAO_CARCACA");
    if (NumEdit6->Value() != 0 && txtTipificacao->caption().isEmpty()) {
        ui::messages().information("Tipificação Inválida!");
        NumEdit6->setFocusIfCan();
        ui::silentAbort();
    }
    AtualizaControlesGerar();
}

void TF_CarcacaPesagemGerar::NumEdtOcorrenciaExit(QObject*) {
    if (NumEdtOcorrencia->Value() == 0) {
        txtOcorrencia->setCaption("-");
    } else {
        descricao(NumEdtOcorrencia, txtOcorrencia, "ZEMPO_PEC.OCORRENCIA_ABATE",
                  "ID_OCORRENCIA_ABATE");
        if (txtOcorrencia->caption().isEmpty()) {
            ui::messages().information("Ocorrência Inválida!");
            NumEdtOcorrencia->setFocusIfCan();
            ui::silentAbort();
        }
    }
    AtualizaControlesGerar();
}

void TF_CarcacaPesagemGerar::validaEnderecoEdit(TNumEdit* edit, ui::Label* texto) {
    if (edit->Value() == 0) {
        edit->setValue(0);
        texto->setCaption("-");
        return;
    }
    std::string d;
    if (m_tela.validaEndereco(true, d, edit->Value())) {
        texto->setCaption(QString::fromStdString(d));
        return;
    }
    ui::messages().information("Endereço Inválido!");
    edit->setValue(0);
    texto->setCaption("-");
    edit->setFocusIfCan();
    ui::silentAbort();
}

void TF_CarcacaPesagemGerar::NumEdit7Exit(QObject*) {
    validaEnderecoEdit(NumEdit7, txtEndereco);
    AtualizaControlesGerar();
}

void TF_CarcacaPesagemGerar::edtEnderecoBExit(QObject*) {
    validaEnderecoEdit(edtEnderecoB, txtEnderecoB);
    AtualizaControlesGerar();
}

// ---- controls

bool TF_CarcacaPesagemGerar::AtualizaControlesGerar() {
    const double registrada = m_tela.sessao()
                                  .selectValue(
                                      "SELECT COUNT(*) FROM ZEMPO_PCP.PARAMETRO_BALANCA WHERE "
                                      "CODIGO_EMPRESA = :CODIGO_EMPRESA AND ESTACAO = :ESTACAO",
                                      {{"CODIGO_EMPRESA", Value(m_tela.empresa())},
                                       {"ESTACAO", Value(m_tela.nomeTerminal.toStdString())}})
                                  .asFloat();
    if (registrada == 0) {
        ui::messages().warning(
            "Atenção!\nEstação de Trabalho não cadastrada.\nRealize o cadastro da Estação antes "
            "de prosseguir!",
            "Atenção");
        SpeedButton6->setEnabled(false);
        return false;
    }
    SpeedButton6->setEnabled(m_tela.lote() != 0 && NumEdit2->Value() != 0 &&
                             NumEdit3->Value() != 0 && NumEdit4->Value() != 0 &&
                             NumEdit5->Value() != 0 && NumEdit6->Value() != 0);
    const bool b = banda();
    lblEndereco->setCaption(b ? "Endereço Banda A" : "Endereço");
    lblDestino->setCaption(b ? "Destino A" : "Destino");
    for (QWidget* w : std::initializer_list<QWidget*>{lblEnderecoB, edtEnderecoB, btnEnderecoB,
                                                      txtEnderecoB, pnlTipificacao})
        w->setVisible(b);
    return true;
}

// ---- the generation

void TF_CarcacaPesagemGerar::SpeedButton6Click(QObject*) {
    const bool aberto =
        m_tela.SpeedButton3->caption() == "&Encerrar" && m_tela.SpeedButton3->isEnabled();
    if (!aberto && !m_tela.MainTable->isEmpty()) return;
    const int quantidade = static_cast<int>(std::trunc(NumEdit3->Value()));
    const double lote = m_tela.lote();
    if (!m_tela.VerificarLoteEsgotado(quantidade, lote)) {
        NumEdit3->setFocusIfCan();
        return;
    }
    if (NumEdit7->Value() == 0) {
        ui::messages().error("É necessário informar o Endereçamento.");
        NumEdit7->setFocusIfCan();
        return;
    }
    if (edtEnderecoB->Value() == 0 &&
        campoGerar(*m_tela.Q_Parametro, "UTILIZA_DESCLASSIFICACAO_BANDA") == 1) {
        ui::messages().error("É necessário informar o Endereçamento da Banda B");
        edtEnderecoB->setFocusIfCan();
        return;
    }
    if (!AtualizaControlesGerar()) return;
    // The required ids again: the button may have been pressed by its shortcut.
    if (lote == 0 || NumEdit2->Value() == 0 || quantidade < 1 || NumEdit4->Value() == 0 ||
        NumEdit5->Value() == 0 || NumEdit6->Value() == 0)
        return;

    GeracaoCarcacas g;
    g.lote = lote;
    g.empresa = m_tela.empresa();
    g.especie = NumEdit2->Value();
    g.quantidade = quantidade;
    g.tipificacaoGado = NumEdit4->Value();
    g.tipificacaoGadoB = informadoGerar(edtTipificacaoB->Value());
    g.tipificacaoCarcaca = NumEdit6->Value();
    g.qualidade = NumEdit5->Value();
    g.ocorrencia = informadoGerar(NumEdtOcorrencia->Value());
    g.endereco = informadoGerar(NumEdit7->Value());
    g.enderecoB = informadoGerar(edtEnderecoB->Value());
    g.tara = campoGerar(*m_tela.Q_Parametro, "TARA_PESAGEM_CARCACA");
    g.nomeTerminal = m_tela.nomeTerminal.toStdString();
    g.dataInicio = m_tela.AdrockDateTimeEdit2->date().value_or(DataServidor());
    g.dataFim = m_tela.AdrockDateTimeEdit3->date().value_or(DataServidor());
    try {
        GeraCarcacasPesagem(m_tela.sessao(), g);
    } catch (...) {
        m_tela.B_LocalizaClick(SpeedButton6);
        throw;
    }
    m_tela.B_LocalizaClick(SpeedButton6);
}

}  // namespace zempo
