#include "weighing/GeraPesagemCarcaca.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <tuple>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "data/settings.h"
#include "forms/base/NumEdit.h"
#include "forms/base/PesquisaGlobal5.h"
#include "platform/db/format.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/numbers.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "weighing/rules/CarcacaPesagemRegistro.h"

namespace zempo {

namespace {

db::Session& banco() {
    return DatabaseByName("Data_Base").session();
}

using db::Value;

constexpr const char* kUltrapassa = "Valor ultrapassa a Quantidade de Cabeças existente no Lote!";
constexpr const char* kConcluido = "Processamento Concluído com Sucesso! ";

double configuracao(const char* chave, double padrao) {
    const std::string v = settingValue("pesagem", chave);
    if (v.empty()) return padrao;
    if (const std::optional<double> d = text::toDouble(v)) return *d;
    throw std::runtime_error(std::string("Configuração [pesagem] ") + chave + " inválida: " + v);
}

double numeroOuZero(const Value& v) {
    return v.isNull() ? 0 : v.asFloat();
}

}  // namespace

// ---------------------------------------------------------------- rules

SorteioPesagem SorteioRelogio() {
    auto gerador = std::make_shared<std::mt19937>(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    return [gerador](int n) {
        std::uniform_int_distribution<int> d(0, n - 1);
        return d(*gerador);
    };
}

double ArredondaMeioQuilo(double peso) {
    // Computed sums such as 80 + 21.3 are taken at their decimal value.
    const double v = std::round(peso * 1e6) / 1e6;
    const double inteiro = std::trunc(v);
    const double fracao = v - inteiro;
    if (fracao == 0) return v;
    return fracao <= 0.5 ? inteiro + 0.5 : inteiro + 1;
}

double QualidadeGerada() {
    return configuracao("QualidadeGerada", 24);
}

double TipificacaoGerada() {
    return configuracao("TipificacaoGerada", 54);
}

// ---------------------------------------------------------------- the screen

TF_GeraPesagemCarcaca::TF_GeraPesagemCarcaca(const LoteGeraPesagem& lote, QWidget* parent,
                                             const QString& name)
    : TF_Single_Form5(parent, name), m_lote(lote), m_sorteio(SorteioRelogio()) {
    setCaption("Gera Pesagem das Carcaças");
    resize(460, 250);
    B_Sair->setCaption("&Executa");
    B_Sair->setHint("Gera as pesagens");
    SpeedButton2 = ToolBar1->addButton("SpeedButton2", "&Desfazer");
    SpeedButton2->setHint("Desfaz a última geração");
    SpeedButton2->onClick = [this](QObject* s) { SpeedButton2Click(s); };
    ToolBar1->addSeparator("ToolButton1");
    SpeedButton1 = ToolBar1->addButton("SpeedButton1", "&Sair");
    SpeedButton1->setHint("Sair do programa");
    SpeedButton1->onClick = [this](QObject*) { closeForm(); };
    ToolBar1->arrange();

    int y = kToolBarPanelHeight + 10;
    auto rotulo = [this](const char* nome, const QString& texto, int x, int yy, bool negrito) {
        auto* l = new ui::Label(this, nome, texto);
        l->move(x, yy);
        l->setBold(negrito);
        return l;
    };
    rotulo("Label1", "Ordem de Compra", 10, y, false);
    lblOrdemCompra = rotulo("lblOrdemCompra", lote.ordemCompra, 10, y + 18, true);
    rotulo("Label2", "Data Abate", 150, y, false);
    lblDataAbate = rotulo("lblDataAbate", lote.dataAbate, 150, y + 18, true);
    rotulo("Label3", "Lote", 290, y, false);
    lblLote = rotulo("lblLote", QString::fromStdString(db::formatFloat("0", lote.lote)), 290,
                     y + 18, true);
    y += 52;

    auto edit = [this](const char* nome, int x, int yy, int decimais, bool separador) {
        auto* e = new TNumEdit(this, nome);
        e->setGeometry(x, yy, 90, 22);
        e->setDecimals(decimais);
        e->setShowSeparator(separador);
        return e;
    };
    rotulo("Label4", "Quantidade Cabeças", 10, y + 3, false);
    NumEdit1 = edit("NumEdit1", 150, y, 0, false);
    y += 30;
    rotulo("Label5", "Espécie", 10, y + 3, false);
    NumEdit3 = edit("NumEdit3", 150, y, 0, false);
    SpeedButton12 = new ui::ToolButton(this, "SpeedButton12", "...");
    SpeedButton12->setGeometry(242, y, 24, 22);
    SpeedButton12->setHint("Pesquisa Espécie Gado");
    Label9 = rotulo("Label9", "", 272, y + 3, true);
    y += 30;
    rotulo("Label6", "Média", 10, y + 3, false);
    NumEdit2 = edit("NumEdit2", 150, y, 2, true);
    rotulo("Label7", "Kg", 246, y + 3, false);
    y += 30;
    rotulo("Label8", "Data Abate", 10, y + 3, false);
    AdrockDateTimeEdit1 =
        new ui::DateEdit(this, "AdrockDateTimeEdit1", ui::Kind::DateEdit, /*withTime=*/true);
    AdrockDateTimeEdit1->setGeometry(150, y, 160, 22);

    NumEdit1->onExit = [this](QObject* s) { NumEdit1Exit(s); };
    NumEdit3->onExit = [this](QObject* s) { NumEdit3Exit(s); };
    NumEdit3->onKeyDown = [this](QObject*, int& k, ui::ShiftState) {
        if (k == ui::vk::F3) {
            k = 0;
            SpeedButton12->click();
        }
    };
    SpeedButton12->onClick = [this](QObject* s) { SpeedButton12Click(s); };
}

TF_GeraPesagemCarcaca::~TF_GeraPesagemCarcaca() = default;

void TF_GeraPesagemCarcaca::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    NumEdit1->setValue(m_lote.quantidadePrevista);
    // Nothing of this screen to undo yet.
    SpeedButton2->setEnabled(!m_inseridas.empty());
    NumEdit1->setFocusIfCan();
}

void TF_GeraPesagemCarcaca::Sair1Click(QObject*) {
    SpeedButton1->click();
}

void TF_GeraPesagemCarcaca::NumEdit1Exit(QObject*) {
    if (NumEdit1->Value() > m_lote.quantidadePrevista) {
        ui::messages().error(kUltrapassa);
        NumEdit1->setFocusIfCan();
        ui::silentAbort();
    }
}

void TF_GeraPesagemCarcaca::NumEdit3Exit(QObject*) {
    if (NumEdit3->Value() == 0) return;
    const Value d = BuscaValor("ZEMPO_PEC.ESPECIE_GADO", "DESCRICAO", "ID_ESPECIE_GADO", "",
                               Value(NumEdit3->Value()));
    Label9->setCaption(d.isNull() ? QString() : QString::fromStdString(d.asString()));
}

void TF_GeraPesagemCarcaca::SpeedButton12Click(QObject*) {
    NumEdit3->setFocusIfCan();
    TF_PesquisaGlobal5* dialogo = F_PesquisaGlobal5;
    ui::FormPtr<TF_PesquisaGlobal5> proprio;
    if (!dialogo) {
        proprio = ui::make<TF_PesquisaGlobal5>(this);
        dialogo = proprio.get();
    }
    const Value escolha = dialogo->Open(
        "SELECT id_especie_gado \"Código\", Descricao \"Descrição\", Sexo \"Sexo\" FROM "
        "zempo_pec.especie_gado",
        1, 2, 3, pgSingle, "");
    if (escolha.isNull()) return;
    NumEdit3->setValue(escolha.asFloat());
    NumEdit3Exit(NumEdit3);
}

// ---- checks

bool PermiteGerarPesagem(db::Session& s, const std::string& usuario) {
    // Equality on the trimmed, upper-cased name, as the other rights of the employee.
    const Value v = s.selectValue(
        "SELECT MAX(NVL(PERMITE_GERAR_PESAGEM, 0)) FROM ZEMPO_RH.FUNCIONARIO "
        "WHERE UPPER(TRIM(USERNAME)) = UPPER(TRIM(:USUARIO))",
        {{"USUARIO", Value(usuario)}});
    return !v.isNull() && v.asFloat() == 1;
}

bool TF_GeraPesagemCarcaca::temPermissao() {
    if (PermiteGerarPesagem(banco(), UsuarioBanco())) return true;
    ui::messages().error(kSemPermissaoGerarPesagem);
    return false;
}

void TF_GeraPesagemCarcaca::recusaCabecas() {
    ui::messages().error(kUltrapassa);
    NumEdit1->setFocusIfCan();
}

int TF_GeraPesagemCarcaca::sorteia(double limite) {
    const double n = std::trunc(limite);
    // A range of nothing draws 0.
    if (n < 1) return 0;
    return m_sorteio(static_cast<int>(n));
}

std::pair<double, double> TF_GeraPesagemCarcaca::pesosCabeca() {
    ValorRandomico = sorteia(3 * peso_maximo);
    ValorCalculado = ValorRandomico / 10 + peso_minimo;
    const double peso1 = ArredondaMeioQuilo(ValorCalculado);
    // The second half from the first one's unrounded value.
    ValorRandomico = sorteia(ValorCalculado);
    ValorCalculado = ValorCalculado + ValorRandomico / 100;
    return {peso1, ArredondaMeioQuilo(ValorCalculado)};
}

double TF_GeraPesagemCarcaca::classificacao(double peso) {
    // The class of the order's company: a weight without one refuses the run.
    return ClassificacaoPesagemObrigatoria(banco(), m_especie, m_empresa, peso).id;
}

void TF_GeraPesagemCarcaca::audita(const char* acao, const std::string& descricao) {
    GravaLogAuditoria("Gera Pesagem das Carcaças - " + descricao +
                          " - Lote: " + db::formatFloat("0", m_lote.lote) +
                          " Cabeças: " + db::formatFloat("0", quantidade_cabecas) +
                          " Espécie: " + db::formatFloat("0", m_especie) +
                          " Média: " + db::formatFloat("0.00", m_media),
                      acao, "F_GeraPesagemCarcaca");
}

// ---- the write steps

void TF_GeraPesagemCarcaca::GeraPesagens() {
    db::Session& s = banco();
    const double qualidade = QualidadeGerada();
    const double tipificacao = TipificacaoGerada();
    for (int i = 0; i < quantidade_cabecas; ++i) {
        const double id = ProximoSequencial("ZEMPO_PEC.SQ_CARCACA_PESAGEM");
        const double carcaca1 = numero_carcaca + 1;
        const double carcaca2 = numero_carcaca + 2;
        numero_carcaca += 2;
        double peso1 = m_media, peso2 = m_media;
        if (quantidade_cabecas != 1) std::tie(peso1, peso2) = pesosCabeca();
        const double classe = classificacao(peso1 + peso2);
        s.execute(R"(INSERT INTO ZEMPO_PEC.CARCACA_PESAGEM
       (ID_CARCACA_PESAGEM, ID_CLASSIFICACAO_PESAGEM, CARCACA1, CARCACA2, PESO1, PESO2,
        ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, ID_LOTE_ABATE, ID_ESPECIE_GADO, ORIGEM,
        MODIFICADO)
VALUES (:ID_CARCACA_PESAGEM, :ID_CLASSIFICACAO_PESAGEM, :CARCACA1, :CARCACA2, :PESO1, :PESO2,
        :ID_QUALIDADE_CARCACA, :ID_TIPIFICACAO_GADO, :ID_LOTE_ABATE, :ID_ESPECIE_GADO, 'M', 0))",
                  {{"ID_CARCACA_PESAGEM", Value(id)},
                   {"ID_CLASSIFICACAO_PESAGEM", Value(classe)},
                   {"CARCACA1", Value(carcaca1)},
                   {"CARCACA2", Value(carcaca2)},
                   {"PESO1", Value(peso1)},
                   {"PESO2", Value(peso2)},
                   {"ID_QUALIDADE_CARCACA", Value(qualidade)},
                   {"ID_TIPIFICACAO_GADO", Value(tipificacao)},
                   {"ID_LOTE_ABATE", Value(m_lote.lote)},
                   {"ID_ESPECIE_GADO", Value(m_especie)}});
        m_inseridas.push_back(id);
        m_geradas.push_back(id);
    }
}

void TF_GeraPesagemCarcaca::SobrepoeCarcacas() {
    db::Session& s = banco();
    const double qualidade = QualidadeGerada();
    const double tipificacao = TipificacaoGerada();
    for (int i = 0; i < quantidade_cabecas && i < static_cast<int>(m_selecionadas.size()); ++i) {
        const double carcaca1 = numero_carcaca + 1;
        const double carcaca2 = numero_carcaca + 2;
        numero_carcaca += 2;
        const auto [peso1, peso2] = pesosCabeca();
        const double classe = classificacao(peso1 + peso2);
        s.execute(R"(UPDATE ZEMPO_PEC.CARCACA_PESAGEM
   SET ID_CLASSIFICACAO_PESAGEM = :ID_CLASSIFICACAO_PESAGEM,
       CARCACA1 = :CARCACA1,
       CARCACA2 = :CARCACA2,
       PESO1 = :PESO1,
       PESO2 = :PESO2,
       ID_QUALIDADE_CARCACA = :ID_QUALIDADE_CARCACA,
       ID_TIPIFICACAO_GADO = :ID_TIPIFICACAO_GADO,
       ID_ESPECIE_GADO = :ID_ESPECIE_GADO,
       MODIFICADO = 0
 WHERE ID_CARCACA_PESAGEM = :ID_CARCACA_PESAGEM)",
                  {{"ID_CLASSIFICACAO_PESAGEM", Value(classe)},
                   {"CARCACA1", Value(carcaca1)},
                   {"CARCACA2", Value(carcaca2)},
                   {"PESO1", Value(peso1)},
                   {"PESO2", Value(peso2)},
                   {"ID_QUALIDADE_CARCACA", Value(qualidade)},
                   {"ID_TIPIFICACAO_GADO", Value(tipificacao)},
                   {"ID_ESPECIE_GADO", Value(m_especie)},
                   {"ID_CARCACA_PESAGEM", Value(m_selecionadas[static_cast<size_t>(i)])}});
        m_geradas.push_back(m_selecionadas[static_cast<size_t>(i)]);
    }
}

void TF_GeraPesagemCarcaca::UpdateCarcacas() {
    db::Session& s = banco();
    const double qualidadeGerada = QualidadeGerada();
    const double tipificacao = TipificacaoGerada();
    const int n = static_cast<int>(std::trunc(quantidade_cabecas * 30.0 / 100));
    std::vector<double> pesagens, qualidades;
    {
        // Only the rows this run wrote: a scale weighing of the lot (another species, or one
        // that was there before) keeps the quality and typification the scale gave it, and the
        // undo of an insert run leaves the lot as it found it.
        std::vector<double> geradas = m_geradas;
        std::sort(geradas.begin(), geradas.end());
        auto st = s.prepare(
            "SELECT ID_CARCACA_PESAGEM FROM ZEMPO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = "
            ":ID_LOTE_ABATE ORDER BY PESO2, ID_CARCACA_PESAGEM");
        st->bind("ID_LOTE_ABATE", Value(m_lote.lote));
        for (st->execute(); st->hasRow(); st->next()) {
            const double id = st->value(0).asFloat();
            if (std::binary_search(geradas.begin(), geradas.end(), id)) pesagens.push_back(id);
        }
    }
    {
        auto st = s.prepare(
            "SELECT ID_QUALIDADE_CARCACA, DESCRICAO FROM ZEMPO_PEC.QUALIDADE_CARCACA WHERE "
            "ID_QUALIDADE_CARCACA <> :QUALIDADE ORDER BY ID_QUALIDADE_CARCACA");
        st->bind("QUALIDADE", Value(qualidadeGerada));
        for (st->execute(); st->hasRow(); st->next()) qualidades.push_back(st->value(0).asFloat());
    }
    if (pesagens.empty() || qualidades.empty()) return;
    for (int i = 0; i < n; ++i) {
        // A list that runs out stays on its last row.
        const double pesagem =
            pesagens[std::min<size_t>(static_cast<size_t>(i), pesagens.size() - 1)];
        const double qualidade =
            qualidades[std::min<size_t>(static_cast<size_t>(i), qualidades.size() - 1)];
        s.execute(
            "UPDATE ZEMPO_PEC.CARCACA_PESAGEM SET ID_QUALIDADE_CARCACA = :ID_QUALIDADE_CARCACA, "
            "ID_TIPIFICACAO_GADO = :ID_TIPIFICACAO_GADO WHERE ID_CARCACA_PESAGEM = "
            ":ID_CARCACA_PESAGEM",
            {{"ID_QUALIDADE_CARCACA", Value(qualidade)},
             {"ID_TIPIFICACAO_GADO", Value(tipificacao)},
             {"ID_CARCACA_PESAGEM", Value(pesagem)}});
    }
}

// ---- the run

void TF_GeraPesagemCarcaca::B_SairClick(QObject*) {
    if (!temPermissao()) return;
    // the parameters; negative ones are missing too
    const double cabecas = NumEdit1->Value();
    const double media = NumEdit2->Value();
    const double especie = NumEdit3->Value();
    if (!(cabecas > 0) || !(media > 0) || !(especie > 0)) {
        ui::messages().error("É necessário informar os parâmetros!");
        return;
    }
    db::Session& s = banco();
    auto st = s.prepare(
        "SELECT L.DATA_INICIO, L.DATA_ENCERRAMENTO, L.DATA_LIBERACAO_FAT, O.CODIGO_EMPRESA "
        "FROM ZEMPO_PEC.LOTE_ABATE L JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O "
        "ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO WHERE L.ID_LOTE_ABATE = "
        ":ID_LOTE_ABATE");
    st->bind("ID_LOTE_ABATE", Value(m_lote.lote));
    st->execute();
    if (!st->hasRow()) throw std::runtime_error("Lote não encontrado!");
    // A closed or released weighing is what the settlement pays: it is not generated again.
    if (!st->value(1).isNull() || !st->value(2).isNull()) {
        ui::messages().error(
            "Operação não permitida! Lote encerrado ou liberado para o Faturamento.");
        return;
    }
    const bool semInicio = st->value(0).isNull();
    m_empresa = numeroOuZero(st->value(3));
    st.reset();

    // working values: weights within 20 % of the average either way
    m_especie = especie;
    m_media = media;
    ValorRandomico = 0;
    ValorCalculado = 0;
    quantidade_cabecas = static_cast<int32_t>(std::trunc(cabecas));
    ValorPercentual = media * 20 / 100;
    peso_minimo = media - ValorPercentual;
    peso_maximo = media + ValorPercentual;

    // the slaughter start, written at once
    if (semInicio && AdrockDateTimeEdit1->date()) {
        s.execute(
            "UPDATE ZEMPO_PEC.LOTE_ABATE SET DATA_INICIO = :DATA_INICIO WHERE ID_LOTE_ABATE = "
            ":ID_LOTE_ABATE",
            {{"DATA_INICIO", Value::date(*AdrockDateTimeEdit1->date())},
             {"ID_LOTE_ABATE", Value(m_lote.lote)}});
    }

    // the lot's weighings
    auto c = s.prepare(
        "SELECT COUNT(*) QUANTIDADE, MIN(ID_CARCACA_PESAGEM) PRIMEIRA, MAX(ID_CARCACA_PESAGEM) "
        "ULTIMA, MAX(CARCACA1) ULTIMA_CARCACA1, MAX(CARCACA2) ULTIMA_CARCACA2 FROM "
        "ZEMPO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE");
    c->bind("ID_LOTE_ABATE", Value(m_lote.lote));
    c->execute();
    const double quantidade = numeroOuZero(c->value(0));
    const double primeira = numeroOuZero(c->value(1));
    const double ultima = numeroOuZero(c->value(2));
    const double ultimaCarcaca1 = numeroOuZero(c->value(3));
    const double ultimaCarcaca2 = numeroOuZero(c->value(4));
    c.reset();

    const double prevista = m_lote.quantidadePrevista;
    auto executa = [&](bool sobrepoe, const char* acao, const char* descricao) {
        m_geradas.clear();
        db::Transaction t(s);
        if (sobrepoe)
            SobrepoeCarcacas();
        else
            GeraPesagens();
        UpdateCarcacas();
        audita(acao, descricao);
        t.commit();
        ui::messages().information(kConcluido);
    };
    // the questions; a new run forgets what the last one inserted once it writes
    const bool gerar = ui::messages().confirm("Deseja Gerar Pesagens para o Lote selecionado?") ==
                       ui::MessageButton::Yes;
    if (gerar && quantidade == 0) {
        if (cabecas > prevista) {
            recusaCabecas();
        } else {
            numero_carcaca = 0;
            m_inseridas.clear();
            try {
                executa(false, "insert", "Gerar");
            } catch (...) {
                m_inseridas.clear();
                SpeedButton2->setEnabled(false);
                throw;
            }
        }
    } else if (gerar) {
        const bool substitui = ui::messages().askDestructive(
            "Já existem Pesagens para o Lote selecionado, deseja substituí-las?");
        if (substitui) {
            // Every head replaces one weighing: never more heads than the lot has weighings.
            if (2 * cabecas - quantidade > prevista || cabecas > quantidade) {
                recusaCabecas();
            } else {
                m_selecionadas.clear();
                auto q = s.prepare(
                    "SELECT ID_CARCACA_PESAGEM, CARCACA1, CARCACA2 FROM ZEMPO_PEC.CARCACA_PESAGEM "
                    "WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE AND ID_CARCACA_PESAGEM BETWEEN "
                    ":PRIMEIRA AND :ULTIMA ORDER BY ID_CARCACA_PESAGEM");
                q->bind("ID_LOTE_ABATE", Value(m_lote.lote));
                q->bind("PRIMEIRA", Value(primeira));
                q->bind("ULTIMA", Value(ultima));
                q->execute();
                numero_carcaca = static_cast<int32_t>(
                    std::max(numeroOuZero(q->value(1)), numeroOuZero(q->value(2))) - 2);
                for (; q->hasRow(); q->next()) m_selecionadas.push_back(q->value(0).asFloat());
                q.reset();
                m_inseridas.clear();
                executa(true, "update", "Sobrepor");
            }
        } else if (cabecas + quantidade > prevista) {
            recusaCabecas();
        } else {
            numero_carcaca = static_cast<int32_t>(std::max(ultimaCarcaca1, ultimaCarcaca2));
            m_inseridas.clear();
            try {
                executa(false, "insert", "Adicionar");
            } catch (...) {
                m_inseridas.clear();
                SpeedButton2->setEnabled(false);
                throw;
            }
        }
    }
    // "&Desfazer" follows what there is to undo.
    SpeedButton2->setEnabled(!m_inseridas.empty());
}

// ---- undo

void TF_GeraPesagemCarcaca::SpeedButton2Click(QObject*) {
    if (!temPermissao()) return;
    if (m_inseridas.empty()) return;
    if (!ui::messages().askDestructive("Deseja Desfazer o Processo? ")) return;
    db::Session& s = banco();
    {
        db::Transaction t(s);
        for (double id : m_inseridas)
            s.execute(
                "DELETE FROM ZEMPO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = "
                ":ID_CARCACA_PESAGEM AND ID_LOTE_ABATE = :ID_LOTE_ABATE",
                {{"ID_CARCACA_PESAGEM", Value(id)}, {"ID_LOTE_ABATE", Value(m_lote.lote)}});
        quantidade_cabecas = static_cast<int32_t>(m_inseridas.size());
        audita("delete", "Desfazer");
        t.commit();
    }
    m_inseridas.clear();
    ui::messages().information(kConcluido);
    SpeedButton2->setEnabled(false);
}

}  // namespace zempo
