// The synthetic weighing generator driven as a buyer does: the weights drawn from a scripted
// random source, insert, overwrite and re-qualification, the head checks, the refusals that
// write nothing, the undo of the screen's own rows and the audit rows.
#include <QDir>
#include <cstdlib>
#include <deque>
#include <optional>
#include <stdexcept>

#include "data/ZEMPO.h"
#include "forms/base/NumEdit.h"
#include "forms/base/PesquisaGlobal5.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/support/locale.h"
#include "tests/support/ui/uitest.h"
#include "tests/weighing/support/fixture.h"
#include "weighing/GeraPesagemCarcaca.h"
#include "weighing/rules/CarcacaPesagemRegistro.h"

namespace zempo::pesagem_test {
namespace {

using db::Value;
using ui::MessageButton;

constexpr const char* kUltrapassa = "Valor ultrapassa a Quantidade de Cabeças existente no Lote!";
// The trailing blank is part of the text. The tests compare the whole last message with EXPECT_EQ,
// so trimming it here would fail the checks of a finished run.
constexpr const char* kConcluido = "Processamento Concluído com Sucesso! ";

TEST(MeioQuilo, PesoElevadoAoProximoMeioQuilo) {
    const std::pair<double, double> casos[] = {
        {101.0, 101}, {101.3, 101.5},     {101.5, 101.5}, {101.6, 102},
        {80, 80},     {80 + 21.3, 101.5}, {115.9, 116},   {117.04, 117.5},
    };
    for (const auto& [peso, esperado] : casos)
        EXPECT_EQ(ArredondaMeioQuilo(peso), esperado) << peso;
}

// The generator's settings read as the file writes them whatever locale the process has: under
// a Brazilian desktop's, "0.5" and "24.0" were refused (the C library's number stops at the
// point), while a decimal comma is no number of the file.
TEST(Configuracao, LidaComoOArquivoEscreveNoLocaleBrasileiro) {
    // The locale must really be in force, hence the assertion that follows: with a decimal point
    // in the process locale, "0.5" would be read even by a conversion that depends on the locale,
    // and the test would prove nothing.
    const test::ScopedLocale brasil;
    ASSERT_TRUE(brasil.active());
    const struct {
        const char* texto;
        std::optional<double> esperado;  // nothing: refused
    } casos[] = {
        {"0.5", 0.5}, {"24.0", 24},          {"31", 31},
        {"", 24},     {"1,5", std::nullopt}, {"abc", std::nullopt},
    };
    const char* const variavel = "ZEMPO_PESAGEM_QUALIDADEGERADA";
    // The setting is read from the environment at the moment of the call, so the loop can change
    // it between two calls. An empty text gives the default, 24, although the variable is set,
    // while unreadable text throws. The variable is removed after the loop because the tests of
    // the screen expect generated rows with quality 24.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        ::setenv(variavel, c.texto, 1);
        if (c.esperado)
            EXPECT_EQ(QualidadeGerada(), *c.esperado);
        else
            EXPECT_THROW(QualidadeGerada(), std::runtime_error);
    }
    ::unsetenv(variavel);
}

// One stored weighing as the tests compare it. The defaulted equality compares doubles exactly,
// without a tolerance; that works here because the weights are either multiples of 0.5 or the
// typed average stored unchanged.
struct Linha {
    double carcaca1, carcaca2, peso1, peso2, classe, qualidade, tipificacao;
    friend bool operator==(const Linha&, const Linha&) = default;
};
// GoogleTest finds this function through the argument's namespace and uses it in failure messages,
// so a mismatch shows the seven values instead of the raw bytes of the struct.
void PrintTo(const Linha& l, std::ostream* os) {
    *os << "{" << l.carcaca1 << "," << l.carcaca2 << "," << l.peso1 << "," << l.peso2 << ","
        << l.classe << "," << l.qualidade << "," << l.tipificacao << "}";
}

class Gerador : public TelaPesagemTest {
protected:
    // The employee's username is stored in lower case with a trailing blank, and the runs must
    // still pass the permission check, although the audit rows name the user USUARIO1. Qualities 2
    // and 3 are registered because the re-qualification gives them to light carcasses; quality 24
    // and typification 54 are what generated rows start with.
    Gerador() {
        for (const char* sql : {
                 "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
                 "permite_gerar_pesagem) VALUES (1, 'USUARIO UM', 'usuario1 ', 1)",
                 "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) "
                 "VALUES (24, 'GERADA')",
                 "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) "
                 "VALUES (2, 'REGULAR')",
                 "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) "
                 "VALUES (3, 'FRACO')",
                 "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla) "
                 "VALUES (54, 'GERADA', 'G')",
                 "UPDATE zempo.config_zempo SET ativa_log_auditoria = 0",
             })
            Mundo::executa(sql);
        LogAuditoriaAtivo = true;
    }
    // The audit switch is global to the process, so it has to be turned off again here; otherwise
    // the tests that run afterwards in the same program would start with it on.
    ~Gerador() override { LogAuditoriaAtivo = false; }

    // Opens the screen on lot 10, the lot that linhas() reads back. The argument is the head count
    // expected for the lot, the limit that the head checks compare against.
    ui::FormPtr<TF_GeraPesagemCarcaca> abre(double prevista = 10) {
        LoteGeraPesagem d;
        d.lote = 10;
        d.quantidadePrevista = prevista;
        d.ordemCompra = "1";
        d.dataAbate = "16/12/2026";
        auto f = ui::make<TF_GeraPesagemCarcaca>(d);
        // The callback reads the member sorteio at the time of the draw, so a test can replace the
        // script after the screen is open, as the one-head test does. It records the limit asked
        // for before answering. It holds the fixture's address, so the form must not outlive the
        // fixture; the tests keep it in a local variable.
        f->setSorteio([this](int n) {
            pedidos.push_back(n);
            return sorteio(n);
        });
        test::showForm(*f);
        return f;
    }
    // Fills the inputs and presses "&Executa", answering the questions in order.
    void roda(TF_GeraPesagemCarcaca& f, double cabecas, double especie, double media,
              std::initializer_list<MessageButton> respostas = {}) {
        // The numbers of the edits don't follow the order of the parameters: NumEdit1 takes the
        // heads, NumEdit3 the species and NumEdit2 the average weight.
        f.NumEdit1->setValue(cabecas);
        f.NumEdit3->setValue(especie);
        f.NumEdit2->setValue(media);
        // The answers have to be queued before the click, because the run asks its questions while
        // the click is being handled. The first answer confirms the run; the second, needed when
        // the lot already has weighings, chooses between replacing them (Yes) and adding to them
        // (No).
        for (MessageButton b : respostas) messages.answer(b);
        // B_Sair is the button that executes, despite its name. A failed assertion here leaves
        // just this helper, not the test that called it.
        ASSERT_TRUE(test::clickButton(&f, "B_Sair"));
        // An answer left in the queue means that an expected question was not asked, and it would
        // otherwise be taken by the next question of the test.
        EXPECT_EQ(messages.pending(), 0);
    }
    std::vector<Linha> linhas() {
        std::vector<Linha> v;
        auto st = s().prepare(
            "SELECT carcaca1, carcaca2, peso1, peso2, id_classificacao_pesagem, "
            "id_qualidade_carcaca, id_tipificacao_gado FROM zempo_pec.carcaca_pesagem WHERE "
            "id_lote_abate = 10 ORDER BY carcaca1");
        for (st->execute(); st->hasRow(); st->next()) {
            // A null column becomes -1, a value that no expected row contains, so a field the
            // generator left empty shows up as a mismatch instead of passing for zero.
            auto n = [&](int i) { return st->value(i).isNull() ? -1 : st->value(i).asFloat(); };
            v.push_back({n(0), n(1), n(2), n(3), n(4), n(5), n(6)});
        }
        return v;
    }
    // Counts the whole table, whatever the lot, so a row written to a wrong lot would be noticed
    // as well.
    double pesagens() { return numero("SELECT COUNT(*) FROM zempo_pec.carcaca_pesagem"); }
    // Clears the table first, so the cases of a loop start from the same five rows, ids 1 to 5 in
    // lot 10. They come with the fixture's default weights, 120 and 125, which the later checks
    // use to recognise a scale weighing that was not touched.
    void cincoPesagens() {
        executa("DELETE FROM zempo_pec.carcaca_pesagem");
        for (int i = 1; i <= 5; ++i) insere(Carcaca{double(i), 10});
    }

    // By default the lowest draw is returned, which with an average of 100 makes both halves weigh
    // 80. Tests that don't care about the weights rely on it.
    std::function<int(int)> sorteio = [](int) { return 0; };
    std::vector<int> pedidos;
};

// Each head takes two draws. The first asks for a number below 360, tenths of a kilo over the 36
// kg above 80; the second is limited by the whole part of the first half before rounding. With the
// highest draws, 359 gives 80 + 35.9 = 115.9, so the next limit is 115, and draw 114 adds 1.14 to
// give 117.04.
TEST_F(Gerador, PesosNosLimitesDoSorteio) {
    struct Caso {
        const char* nome;
        std::function<int(int)> sorteio;
        std::vector<int> pedidos;
        double peso1, peso2;
    } casos[] = {
        // Average 100: the first half from 80.0 (draw 0 of 360) ...
        {"o menor sorteio", [](int) { return 0; }, {360, 80, 360, 80}, 80, 80},
        // ... to 115.9 raised to 116; the second from 115.9 plus 1.14 raised to 117.5.
        {"o maior sorteio", [](int n) { return n - 1; }, {360, 115, 360, 115}, 116, 117.5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_pec.carcaca_pesagem");
        sorteio = c.sorteio;
        pedidos.clear();
        auto f = abre();
        roda(*f, 2, 1, 100, {MessageButton::Yes});
        EXPECT_EQ(pedidos, c.pedidos);
        // Both cases stay in class 10, since their sums are 160 and 233.5. Quality 24 remains on
        // both rows because 30 percent of 2 heads is 0.6, which truncates to no row to re-qualify.
        const double classe = c.peso1 + c.peso2 <= 240 ? 10 : 11;
        const std::vector<Linha> esperadas = {{1, 2, c.peso1, c.peso2, classe, 24, 54},
                                              {3, 4, c.peso1, c.peso2, classe, 24, 54}};
        EXPECT_EQ(linhas(), esperadas);
        EXPECT_EQ(messages.last().text, kConcluido);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM zempo_pec.carcaca_pesagem WHERE origem = 'M' AND "
                         "modificado = 0"),
                  2);
    }
}

// When it inserts a single head the generator stores the average in both halves, without a draw
// and without rounding to half a kilo. Overwriting the same head does draw, and the weights are
// rounded again.
TEST_F(Gerador, UmaCabecaRecebeAMediaAoGerarESorteioAoSobrepor) {
    auto f = abre(1);
    roda(*f, 1, 1, 123.45, {MessageButton::Yes});
    EXPECT_TRUE(pedidos.empty());
    EXPECT_EQ(linhas(), (std::vector<Linha>{{1, 2, 123.45, 123.45, 11, 24, 54}}));

    // The spread is 36 percent of the average: 123.45 x 0.36 = 44.442, hence the limit 444. The
    // highest draw gives 98.76 + 44.3 = 143.06, stored as 143.5, and makes the next limit 143.
    // Draw 142 then adds 1.42, giving 144.48, stored as 144.5. The sum of 288 moves the row from
    // class 11 to class 12.
    sorteio = [](int n) { return n - 1; };
    roda(*f, 1, 1, 123.45, {MessageButton::Yes, MessageButton::Yes});
    EXPECT_EQ(pedidos, (std::vector<int>{444, 143}));
    EXPECT_EQ(linhas(), (std::vector<Linha>{{1, 2, 143.5, 144.5, 12, 24, 54}}));
}

// The existing row is renumbered to 39 and 40, so counting rows would suggest 3 as the next
// number. The run must start from the highest second number, 40, and hand out 41/42 and 43/44.
TEST_F(Gerador, NumerosContinuamAposAMaiorCarcaca) {
    insere(Carcaca{1, 10});
    executa("UPDATE zempo_pec.carcaca_pesagem SET carcaca1 = 39, carcaca2 = 40");
    auto f = abre();
    roda(*f, 2, 1, 100, {MessageButton::Yes, MessageButton::No});
    const auto v = linhas();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(std::make_pair(v[1].carcaca1, v[1].carcaca2), std::make_pair(41.0, 42.0));
    EXPECT_EQ(std::make_pair(v[2].carcaca1, v[2].carcaca2), std::make_pair(43.0, 44.0));
}

TEST_F(Gerador, ConferenciaDeCabecasAoSubstituirEAdicionar) {
    // A lot of 5 weighings expecting 6 heads.
    struct Caso {
        const char* nome;
        double cabecas;
        // Answer to the second question: Yes overwrites the existing weighings, No adds new ones.
        // It decides which formula checks the head count, as the case names show.
        MessageButton substitui;
        bool aceito;
        double pesagens;
    } casos[] = {
        {"substituir 5 (2 x 5 - 5 = 5)", 5, MessageButton::Yes, true, 5},
        {"substituir 6 (2 x 6 - 5 = 7)", 6, MessageButton::Yes, false, 5},
        {"adicionar 1 (1 + 5 = 6)", 1, MessageButton::No, true, 6},
        {"adicionar 2 (2 + 5 = 7)", 2, MessageButton::No, false, 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cincoPesagens();
        messages.clear();
        auto f = abre(6);
        roda(*f, c.cabecas, 1, 100, {MessageButton::Yes, c.substitui});
        EXPECT_EQ(messages.last().text, c.aceito ? kConcluido : kUltrapassa);
        // The table size tells the two modes apart: replacing 5 of 5 leaves 5 rows, adding 1
        // leaves 6. In a replacing run the weight 120 disappears, since the default draw writes
        // 80; in an adding run the five scale rows keep it.
        EXPECT_EQ(pesagens(), c.pesagens);
        // A refused run leaves the scale's weights as they were.
        EXPECT_EQ(numero("SELECT COUNT(*) FROM zempo_pec.carcaca_pesagem WHERE peso1 = 120"),
                  c.aceito ? (c.substitui == MessageButton::Yes ? 0 : 5) : 5);
    }
}

// Draw k returns 37k modulo the limit, which scatters the weights without real chance. The first
// head gets 80.5 as its second half, the second 88 and the sixth 81.5, so the three lightest are
// not the first three inserted and the order by weight really matters.
TEST_F(Gerador, ReclassificaOsTrintaPorCentoMaisLeves) {
    int k = 0;
    sorteio = [&k](int n) { return (k++ * 37) % n; };
    auto f = abre();
    roda(*f, 10, 1, 100, {MessageButton::Yes});
    auto st = s().prepare(
        "SELECT id_qualidade_carcaca, id_tipificacao_gado FROM zempo_pec.carcaca_pesagem ORDER "
        "BY peso2, id_carcaca_pesagem");
    std::vector<std::pair<double, double>> v;
    for (st->execute(); st->hasRow(); st->next())
        v.emplace_back(st->value(0).asFloat(), st->value(1).asFloat());
    // Thirty percent of 10 heads is 3, so qualities 1, 2 and 3 go to the three lightest rows,
    // while the typification 54 is not changed. The query breaks ties in weight by id.
    ASSERT_EQ(v.size(), 10u);
    // The three lightest by the second half take the other qualities in order.
    const std::vector<std::pair<double, double>> esperado = {
        {1, 54},  {2, 54},  {3, 54},  {24, 54}, {24, 54},
        {24, 54}, {24, 54}, {24, 54}, {24, 54}, {24, 54},
    };
    EXPECT_EQ(v, esperado);
}

TEST_F(Gerador, ReclassificaSoAsPesagensDaExecucao) {
    // Scale weighings lighter than anything the run draws: a VACA in a BOI run and a BOI
    // weighed before the run. Neither is the generator's to re-qualify.
    struct Caso {
        const char* nome;
        double cabecas;
        MessageButton substitui;
        std::vector<Carcaca> balanca;
    } casos[] = {
        {"adicionar",
         10,
         MessageButton::No,
         {Carcaca{.id = 1, .lote = 10, .peso1 = 50, .peso2 = 50, .especie = 2},
          Carcaca{.id = 2, .lote = 10, .peso1 = 60, .peso2 = 60}}},
        // Replacing 4 of 5 leaves the fifth, the lightest, as the scale weighed it.
        {"substituir",
         4,
         MessageButton::Yes,
         {Carcaca{.id = 1, .lote = 10}, Carcaca{.id = 2, .lote = 10}, Carcaca{.id = 3, .lote = 10},
          Carcaca{.id = 4, .lote = 10},
          Carcaca{.id = 5, .lote = 10, .peso1 = 50, .peso2 = 50, .especie = 2}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_pec.carcaca_pesagem");
        for (const Carcaca& b : c.balanca) insere(b);
        // Takes the id of the last scale row. The value matters in the replacing case, where that
        // row, id 5 with 50 kg, is indeed the lightest; in the adding case the checks go through
        // the whole list instead.
        const double lightest = c.balanca.back().id;
        auto qualificacao = [&](double id) {
            return std::make_pair(
                numero("SELECT id_qualidade_carcaca FROM zempo_pec.carcaca_pesagem WHERE "
                       "id_carcaca_pesagem = " +
                       db::formatFloat("0", id)),
                numero("SELECT id_tipificacao_gado FROM zempo_pec.carcaca_pesagem WHERE "
                       "id_carcaca_pesagem = " +
                       db::formatFloat("0", id)));
        };
        // Snapshot of the scale rows before the run. After an adding run is undone, the lot must
        // match it again, weights and qualifications included.
        const auto antes = linhas();
        int k = 0;
        sorteio = [&k](int n) { return (k++ * 37) % n; };
        // Twelve heads let both cases through the head check: adding gives 10 + 2 = 12, exactly
        // the limit, and replacing gives 2 x 4 - 5 = 3.
        auto f = abre(12);
        roda(*f, c.cabecas, 1, 100, {MessageButton::Yes, c.substitui});
        EXPECT_EQ(messages.last().text, kConcluido);
        if (c.substitui == MessageButton::No) {
            for (const Carcaca& b : c.balanca)
                EXPECT_EQ(qualificacao(b.id), std::make_pair(1.0, 1.0)) << b.id;
        } else {
            EXPECT_EQ(qualificacao(lightest), std::make_pair(1.0, 1.0));
        }
        // The run's own lightest rows still take the other qualities, in order.
        const double n = std::trunc(c.cabecas * 30 / 100);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM zempo_pec.carcaca_pesagem WHERE "
                         "id_qualidade_carcaca <> 24 AND id_tipificacao_gado = 54"),
                  n);
        // Only an adding run has inserted rows that the undo can remove, so the replacing case
        // stops here.
        if (c.substitui == MessageButton::No) {
            messages.answer(MessageButton::Yes);
            ASSERT_TRUE(test::clickButton(f.get(), "SpeedButton2"));
            EXPECT_EQ(linhas(), antes);
        }
    }
}

TEST_F(Gerador, DesfazerApagaSoAsPesagensDaUltimaExecucao) {
    insere(Carcaca{1, 10});  // from the scale
    auto f = abre();
    EXPECT_FALSE(f->SpeedButton2->isEnabled());
    roda(*f, 2, 1, 100, {MessageButton::Yes, MessageButton::No});
    EXPECT_EQ(pesagens(), 3);
    // The screen remembers the rows it inserted, two here, and the undo removes those rather than
    // whatever the lot contains. That is why the scale row with id 1 survives.
    EXPECT_EQ(f->inseridas().size(), 2u);
    ASSERT_TRUE(f->SpeedButton2->isEnabled());

    // Declined: nothing happens.
    messages.answer(MessageButton::No);
    ASSERT_TRUE(test::clickButton(f.get(), "SpeedButton2"));
    EXPECT_EQ(pesagens(), 3);

    messages.answer(MessageButton::Yes);
    ASSERT_TRUE(test::clickButton(f.get(), "SpeedButton2"));
    EXPECT_EQ(messages.last().text, kConcluido);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM zempo_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 1"),
              1);
    EXPECT_EQ(pesagens(), 1);
    // Once undone, the run can't be undone again: the button is disabled until another run inserts
    // rows.
    EXPECT_FALSE(f->SpeedButton2->isEnabled());

    // An overwrite inserts nothing, so there is nothing to undo after it.
    roda(*f, 1, 1, 100, {MessageButton::Yes, MessageButton::Yes});
    EXPECT_FALSE(f->SpeedButton2->isEnabled());
}

TEST_F(Gerador, RecusasNaoGravamPesagem) {
    struct Caso {
        const char* nome;
        // The change stays in the database after the case, so it has to be reverted at the end of
        // the loop body. A new kind of change needs its own line there, or it leaks into the
        // following cases.
        const char* preparo;  // SQL, may be empty
        double cabecas, especie, media;
        // An empty list means that the refusal comes before any question; two answers mean that it
        // comes after both. Replacing 6 of 5 weighings passes the head check, 2 x 6 - 5 = 7
        // against 10, and is refused because there are fewer weighings than heads. Copying a Caso
        // does not copy the array behind its list.
        std::initializer_list<MessageButton> respostas;
        std::string mensagem;
    } casos[] = {
        {"sem o direito",
         "UPDATE zempo_rh.funcionario SET permite_gerar_pesagem = 0",
         2,
         1,
         100,
         {},
         "Usuário sem permissão para esta operação!"},
        {"sem funcionário",
         "DELETE FROM zempo_rh.funcionario",
         2,
         1,
         100,
         {},
         "Usuário sem permissão para esta operação!"},
        {"lote encerrado",
         "UPDATE zempo_pec.lote_abate SET data_encerramento = SYSDATE",
         2,
         1,
         100,
         {},
         "Operação não permitida! Lote encerrado ou liberado para o Faturamento."},
        {"lote liberado",
         "UPDATE zempo_pec.lote_abate SET data_liberacao_fat = SYSDATE",
         2,
         1,
         100,
         {},
         "Operação não permitida! Lote encerrado ou liberado para o Faturamento."},
        {"espécie sem classe",
         "",
         2,
         3,
         100,
         {MessageButton::Yes, MessageButton::No},
         kClassificacaoNaoCadastrada},
        {"classe de outra empresa",
         "UPDATE zempo_pec.classificacao_pesagem SET codigo_empresa = 2",
         2,
         1,
         100,
         {MessageButton::Yes, MessageButton::No},
         kClassificacaoNaoCadastrada},
        {"substituir mais cabeças que pesagens",
         "",
         6,
         1,
         100,
         {MessageButton::Yes, MessageButton::Yes},
         kUltrapassa},
        {"sem cabeças", "", 0, 1, 100, {}, "É necessário informar os parâmetros!"},
        {"média negativa", "", 2, 1, -100, {}, "É necessário informar os parâmetros!"},
        {"sem espécie", "", 2, 0, 100, {}, "É necessário informar os parâmetros!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cincoPesagens();
        // The audit table is emptied for the case, so the count of zero further down also proves
        // that a refused run leaves no audit row.
        executa("DELETE FROM zempo.log_zempo");
        if (*c.preparo) executa(c.preparo);
        messages.clear();
        auto f = abre();
        roda(*f, c.cabecas, c.especie, c.media, c.respostas);
        ASSERT_GE(messages.count(), 1);
        EXPECT_TRUE(messages.last().text.contains(QString::fromStdString(c.mensagem)))
            << messages.last().text.toStdString();
        EXPECT_EQ(pesagens(), 5);
        // Counting rows is not enough, since an overwrite keeps their number. The weights and the
        // quality show that none of the five was changed.
        EXPECT_EQ(numero("SELECT COUNT(*) FROM zempo_pec.carcaca_pesagem WHERE peso1 = 120 AND "
                         "peso2 = 125 AND id_qualidade_carcaca = 1"),
                  5);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM zempo.log_zempo"), 0);
        EXPECT_FALSE(f->SpeedButton2->isEnabled());
        // Undo the case's change for the next one.
        for (const char* sql :
             {"UPDATE zempo_rh.funcionario SET permite_gerar_pesagem = 1",
              "UPDATE zempo_pec.lote_abate SET data_encerramento = NULL, data_liberacao_fat = NULL",
              "UPDATE zempo_pec.classificacao_pesagem SET codigo_empresa = 1 WHERE "
              "id_classificacao_pesagem < 20"})
            executa(sql);
        // A deleted employee can't be restored by the update above, which finds no row, so the
        // record is inserted again. The condition avoids a second record after the other cases.
        if (numero("SELECT COUNT(*) FROM zempo_rh.funcionario") == 0)
            executa(
                "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
                "permite_gerar_pesagem) VALUES (1, 'USUARIO UM', 'USUARIO1', 1)");
    }
}

TEST_F(Gerador, ExecucaoEDesfazerGravamAuditoria) {
    auto f = abre();
    roda(*f, 2, 1, 100, {MessageButton::Yes});
    messages.answer(MessageButton::Yes);
    ASSERT_TRUE(test::clickButton(f.get(), "SpeedButton2"));
    // The two rows may carry the same time. In that case the descending action decides, and
    // "insert" comes before "delete", so the expected order doesn't depend on how fast the test
    // runs.
    auto st = s().prepare(
        "SELECT usuario, form, action, observacao FROM zempo.log_zempo ORDER BY data, action "
        "DESC");
    std::vector<std::string> v;
    for (st->execute(); st->hasRow(); st->next())
        v.push_back(st->value(0).asString() + "|" + st->value(1).asString() + "|" +
                    st->value(2).asString() + "|" + st->value(3).asString());
    // The undo's row repeats the parameters of the run it reverses, with the average written with
    // a decimal comma and two places.
    const std::vector<std::string> esperado = {
        "USUARIO1|F_GeraPesagemCarcaca|insert|Gera Pesagem das Carcaças - Gerar - Lote: 10 "
        "Cabeças: 2 Espécie: 1 Média: 100,00",
        "USUARIO1|F_GeraPesagemCarcaca|delete|Gera Pesagem das Carcaças - Desfazer - Lote: 10 "
        "Cabeças: 2 Espécie: 1 Média: 100,00",
    };
    EXPECT_EQ(v, esperado);
}

TEST_F(Gerador, InicioDoAbateGravadoAntesDasPerguntas) {
    const double inicio = db::strToDateTime("16/12/2026 06:00");
    struct Caso {
        const char* nome;
        bool campo;
        MessageButton resposta;
        double pesagens;
        bool gravado;
    } casos[] = {
        {"recusado depois de gravar o início", true, MessageButton::No, 0, true},
        {"campo vazio não grava nada", false, MessageButton::Yes, 2, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_pec.carcaca_pesagem");
        executa("UPDATE zempo_pec.lote_abate SET data_inicio = NULL");
        auto f = abre();
        if (c.campo) f->AdrockDateTimeEdit1->setDate(inicio);
        roda(*f, 2, 1, 100, {c.resposta});
        EXPECT_EQ(pesagens(), c.pesagens);
        const Value v = s().selectValue(
            "SELECT data_inicio FROM zempo_pec.lote_abate WHERE id_lote_abate = 10");
        EXPECT_EQ(!v.isNull(), c.gravado);
        if (c.gravado) {
            EXPECT_NEAR(v.asFloat(), inicio, 1e-6);
        }
    }
    // A lot that has its start keeps it.
    executa("UPDATE zempo_pec.lote_abate SET data_inicio = :d", {{"d", Value::date(inicio)}});
    auto f = abre();
    // The field gets a different date from the stored one; with the same date, a start that was
    // overwritten would look just like one that was kept.
    f->AdrockDateTimeEdit1->setDate(inicio + 1);
    roda(*f, 1, 1, 100, {MessageButton::No});
    EXPECT_NEAR(numero("SELECT data_inicio FROM zempo_pec.lote_abate WHERE id_lote_abate = 10"),
                inicio, 1e-6);
}

TEST_F(Gerador, TelaAbertaComOsDadosDoLote) {
    auto f = abre(10);
    EXPECT_EQ(f->caption(), "Gera Pesagem das Carcaças");
    EXPECT_EQ(f->NumEdit1->Value(), 10);
    // The tool bar: after the frame's own divider "&Executa", "&Desfazer", a divider, "&Sair".
    QStringList barra;
    for (QWidget* w : f->ToolBar1->controls()) barra << w->objectName();
    EXPECT_EQ(barra, (QStringList{"Panel_Separator_1", "B_Sair", "SpeedButton2", "ToolButton1",
                                  "SpeedButton1"}));
    EXPECT_EQ(f->B_Sair->caption(), "&Executa");
    // A head count above the lot's is refused on leaving the edit.
    ASSERT_TRUE(test::typeInto(f->NumEdit1, "11"));
    // Leaving the edit is what triggers the check, and a refusal keeps the focus where it was, so
    // moving it reports failure. The value must then be corrected to 8 before the focus can go on
    // to the other edits.
    EXPECT_FALSE(test::focusOn(f->NumEdit2));
    EXPECT_EQ(messages.last().text, kUltrapassa);
    EXPECT_EQ(test::focusedName(), "NumEdit1");
    ASSERT_TRUE(test::typeInto(f->NumEdit1, "8"));
    // The species' description beside its code.
    ASSERT_TRUE(test::typeInto(f->NumEdit3, "2"));
    ASSERT_TRUE(test::typeInto(f->NumEdit2, "118,5"));
    // Typing into NumEdit2 takes the focus away from NumEdit3, and by then the description of
    // species 2 must be in the label.
    EXPECT_EQ(f->Label9->caption(), "VACA");
    f->AdrockDateTimeEdit1->setDate(db::strToDateTime("16/12/2026 06:00"));
    const QString pasta = QString(ZEMPO_BINARY_DIR) + "/screenshots/weighing_generator";
    QDir().mkpath(pasta);
    EXPECT_TRUE(test::writeScreenshot(*f, pasta + "/gera_pesagem_carcaca.png"));
    // Esc closes the screen without a run.
    test::pressKey(Qt::Key_Escape);
    test::settle();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(pesagens(), 0);
}

TEST_F(Gerador, F3PesquisaAEspecie) {
    auto f = abre();
    ASSERT_TRUE(test::focusOn(f->NumEdit3));
    // The handler must be in place before F3 is pressed, because the search opens modally and the
    // key press doesn't return until it is closed.
    modal.next([&](ui::Form& d) {
        auto& p = static_cast<TF_PesquisaGlobal5&>(d);
        ASSERT_NE(p.Query, nullptr);
        for (p.Query->first(); !p.Query->eof(); p.Query->next())
            if (p.Query->fieldByName("Código").asFloat() == 2) break;
        // Distinguishes a loop that stopped on code 2 from one that ran off the end; at the end,
        // pressing the button would choose no row of the search.
        ASSERT_FALSE(p.Query->eof());
        p.B_OK->click();
    });
    test::pressKey(Qt::Key_F3);
    test::settle();
    EXPECT_EQ(modal.shown(), QStringList{"F_PesquisaGlobal5"});
    EXPECT_EQ(f->NumEdit3->Value(), 2);
    EXPECT_EQ(f->Label9->caption(), "VACA");
    EXPECT_EQ(test::focusedName(), "NumEdit3");
}

}  // namespace
}  // namespace zempo::pesagem_test
