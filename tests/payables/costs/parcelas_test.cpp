// Instalments of a payable through "G&erar Parcelas": the three due-date modes (month ends of
// "Dia Fixo"), a count of 0, the entry invoice's rest on the last instalment with cost rows
// that keep the payable's split and total each instalment, the duplicate stop of a second run,
// the forecast origin, the checks before the first write, bad input that writes nothing, a view
// that makes none and takes nothing into its row, and a screenshot of an approved payable. The
// numbering, the plan and the cost rows' amounts without the dialog are tested with the rules
// (tests/payables/rules).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <exception>
#include <string>

#include "payables/GerarParcelasContasPagar.h"
#include "platform/db/datetime.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/payables/costs/custos_fixture.h"

namespace zempo::titulos_test {
namespace {

using db::Value;
using test::clickButton;
using ui::MessageButton;

struct OpcoesGera {
    double* ultimo = nullptr;    // the dialog's v_new_sequencial after "&OK"
    double* mostrado = nullptr;  // the payable the detail shows afterwards
    bool pergunta = true;        // "&OK" gets as far as its confirmation (answered Yes)
    // Leaves the detail (in place of a plain "&Sair").
    std::function<void(TF_Titulo_Pagar_Detalhe&)> sai = nullptr;
};

class Parcelas : public CustosTest {
protected:
    using Ajuste = std::function<void(TF_GerarParcelasContasPagar&)>;
    using Opcoes = OpcoesGera;
    // Opens the payable, presses "G&erar Parcelas", lets ajuste set the dialog, presses
    // "&OK", then leaves. The messages shown (without the confirmation).
    QStringList gera(int chave, const Ajuste& ajuste, const Opcoes& o = {}) {
        messages.clear();
        if (o.pergunta) messages.answerWhen("Confirma a criação", MessageButton::Yes);
        modal.on("F_GerarParcelasContasPagar", [&](ui::Form& f) {
            auto& g = static_cast<TF_GerarParcelasContasPagar&>(f);
            ajuste(g);
            clickButton(&g, "B_OK");
            if (o.ultimo) *o.ultimo = g.v_new_sequencial;
            clickButton(&g, "B_Sair");
        });
        altera(chave, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_TRUE(clickButton(&d, "b_parcela"));
            if (o.mostrado)
                *o.mostrado = d.MainTable->fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
            if (o.sai)
                o.sai(d);
            else
                clickButton(&d, "B_Sair");
        });
        QStringList t = messages.texts();
        t.removeAll(QString::fromUtf8("Confirma a criação das parcelas?"));
        return t;
    }
    // Number, due date, value and origin of the instalments (every payable but chave).
    std::vector<std::string> parcelas(int chave) {
        auto st = session->prepare(
            "SELECT numero_titulo || ' ' || TO_CHAR(data_vencimento, 'DD/MM/YYYY') || ' ' || "
            "TO_CHAR(valor, 'FM99990D00') || ' ' || origem FROM zempo_fin.titulo_pagar WHERE "
            "sequencial_titulo_pagar <> :c ORDER BY sequencial_titulo_pagar");
        st->bind("c", Value(chave));
        st->execute();
        std::vector<std::string> r;
        for (; st->hasRow(); st->next()) r.push_back(st->value(0).asString());
        return r;
    }
    int contaTitulos() {
        return int(valor("SELECT COUNT(*) FROM zempo_fin.titulo_pagar").asInteger());
    }
    static Ajuste quantidade(const char* n, int modo = 2, const char* dias = "30") {
        return [=](TF_GerarParcelasContasPagar& g) {
            g.Edit1->setText(n);
            g.AdrockRadioGroup1->setItemIndex(modo);
            g.Edit2->setText(dias);
        };
    }
    void vencimentoOriginal(int chave, int ano, int mes, int dia) {
        executa(
            "UPDATE zempo_fin.titulo_pagar SET data_vencimento_original = :d, "
            "data_vencimento = :d WHERE sequencial_titulo_pagar = :c",
            {{"d", Value::date(db::toDayNumber(ano, mes, dia))}, {"c", chave}});
    }
};

TEST_F(Parcelas, TheThreeDueDateModes) {
    struct Caso {
        const char* nome;
        int modo;
        std::vector<std::string> esperado;
    };
    const Caso casos[] = {
        {"Dia Fixo keeps the day or takes the month's last",
         1,
         {"NF-2 28/02/2025 1000,00 D", "NF-3 31/03/2025 1000,00 D", "NF-4 30/04/2025 1000,00 D"}},
        {"Projeção Dias every 30 days",
         2,
         {"NF-2 02/03/2025 1000,00 D", "NF-3 01/04/2025 1000,00 D", "NF-4 01/05/2025 1000,00 D"}},
        {"Data Fixa the same day",
         0,
         {"NF-2 31/01/2025 1000,00 D", "NF-3 31/01/2025 1000,00 D", "NF-4 31/01/2025 1000,00 D"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_fin.titulo_pagar");
        insere({.chave = 5, .numero = "NF-1"});
        vencimentoOriginal(5, 2025, 1, 31);
        double ultimo = 0, mostrado = 0;
        EXPECT_EQ(gera(5, quantidade("3", c.modo), {.ultimo = &ultimo, .mostrado = &mostrado}),
                  QStringList{"Parcelas geradas com sucesso !"});
        EXPECT_EQ(parcelas(5), c.esperado);
        EXPECT_EQ(ultimo, valor("SELECT MAX(sequencial_titulo_pagar) FROM "
                                "zempo_fin.titulo_pagar")
                              .asFloat());
        // The detail shows the last instalment.
        EXPECT_EQ(mostrado, ultimo);
    }
    // The instalment keeps the payable's other columns and the session's user.
    EXPECT_EQ(valor("SELECT codigo_fornecedor || '/' || codigo_empresa || '/' || "
                    "sequencial_especie_titulo || '/' || usuario_criacao || '/' || "
                    "codigo_empresa_local FROM zempo_fin.titulo_pagar WHERE "
                    "sequencial_titulo_pagar <> 5 AND ROWNUM = 1")
                  .asString(),
              "101/1/1/USUARIO1/1");
}

TEST_F(Parcelas, ACountOfZeroMakesNone) {
    // The species asks for a distribution the payable lacks: the dialog does not check it for
    // a count of 0, the detail's close does (and stays open until the species no longer asks).
    executa("UPDATE zempo_fin.especie_titulo SET obrigatorio_rateio_custo_pagar = 1");
    insere({.chave = 5});
    const auto sai = [&](TF_Titulo_Pagar_Detalhe& d) {
        clickButton(&d, "B_Sair");
        EXPECT_TRUE(d.isVisible());
        executa("UPDATE zempo_fin.especie_titulo SET obrigatorio_rateio_custo_pagar = 0");
        EXPECT_TRUE(clickButton(&d, "B_Sair"));
    };
    EXPECT_EQ(gera(5, quantidade("0"), {.sai = sai}),
              (QStringList{"Parcelas geradas com sucesso !",
                           QString::fromUtf8("O total do rateio custo ( 0,00 ) não confere com o "
                                             "\r\nvalor do título ( 1.000,00 ) !")}));
    EXPECT_EQ(contaTitulos(), 1);
}

TEST_F(Parcelas, TheInvoicesRestAndCostsThatTotalEachInstalment) {
    insere({.chave = 5, .valor = 300, .origem = "M", .numero = "77-1"});
    executa("UPDATE zempo_fin.titulo_pagar SET sequencial_nota_entrada = 900");
    executa(
        "INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, "
        "nota_entrada, valor_total, origem) VALUES (900, 1, 77, 1000, 'M')");
    custo(1, 5, 500, Value(70), 200);
    custo(2, 5, 503, Value(73), 50);
    executa("UPDATE zempo_fin.custo_titulo_pagar SET observacao = 'SO DO TITULO'");
    QString rotulo;
    const QStringList textos = gera(5, [&](TF_GerarParcelasContasPagar& g) {
        quantidade("2")(g);
        g.B_OK->onClick = [&g, &rotulo, proprio = g.B_OK->onClick](QObject* s) {
            proprio(s);
            rotulo = g.Label7->text();
        };
    });
    EXPECT_EQ(textos, QStringList{"Parcelas geradas com sucesso !"});
    EXPECT_EQ(rotulo, "400,00");
    const auto p = parcelas(5);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].substr(p[0].find(' ') + 12), "300,00 M");
    EXPECT_EQ(p[1].substr(p[1].find(' ') + 12), "400,00 M");
    auto st = session->prepare(
        "SELECT t.valor, c.codigo_empenho, c.valor, c.observacao FROM zempo_fin.titulo_pagar t "
        "JOIN zempo_fin.custo_titulo_pagar c ON c.sequencial_titulo_pagar = "
        "t.sequencial_titulo_pagar WHERE t.sequencial_titulo_pagar <> 5 ORDER BY "
        "c.id_custo_titulo_pagar");
    st->execute();
    std::vector<std::string> custos;
    for (; st->hasRow(); st->next()) {
        EXPECT_TRUE(st->value(3).isNull());
        custos.push_back(st->value(0).asString() + ":" + st->value(1).asString() + "=" +
                         st->value(2).asString());
    }
    // The payable's split is 200 / 50 (four fifths, one fifth), kept on each instalment.
    EXPECT_EQ(custos,
              (std::vector<std::string>{"300:500=240", "300:503=60", "400:500=320", "400:503=80"}));
    EXPECT_DOUBLE_EQ(somaCustos(5), 250);  // the payable's own rows stay
}

// An instalment's cost rows are rounded to the cent as the SQL's ROUND rounds: the share
// 300 * 199,985 / 300, 199,98499... in binary, makes 199,99 (std::round(v * 100) / 100 made
// 199,98), and the last row takes the cents left.
TEST_F(Parcelas, TheLastCostRowRoundsWhatIsLeftAsTheSqlDoes) {
    insere({.chave = 5, .valor = 300, .numero = "NF-1"});
    custo(1, 5, 500, Value(70), 199.985);
    custo(2, 5, 503, Value(73), 100.015);
    EXPECT_EQ(gera(5, quantidade("1")), QStringList{"Parcelas geradas com sucesso !"});
    const double parte = valor("SELECT ROUND(300 * 199.985 / 300, 2) FROM dual").asFloat();
    EXPECT_EQ(parte, 199.99);
    auto st = session->prepare(
        "SELECT c.valor FROM zempo_fin.custo_titulo_pagar c WHERE c.sequencial_titulo_pagar <> 5 "
        "ORDER BY c.id_custo_titulo_pagar");
    std::vector<double> custos;
    for (st->execute(); st->hasRow(); st->next()) custos.push_back(st->value(0).asFloat());
    EXPECT_EQ(custos, (std::vector<double>{parte, 100.01}));
}

// An entry invoice of 4.380,00 whose payable of 4.000,00 is split 2.800,00 / 1.200,00: one
// instalment takes the invoice's rest, 380,00, and keeps the split (no negative cost row).
// A payable of zero makes instalments of zero with rows of zero.
TEST_F(Parcelas, AnInstalmentKeepsThePayablesSplit) {
    struct Caso {
        const char* nome;
        double valor;  // the payable's
        std::vector<std::string> esperado;
    };
    const Caso casos[] = {
        {"the invoice's rest", 4000, {"380:500=266", "380:503=114"}},
        {"a payable of zero", 0, {"0:500=0", "0:503=0"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_fin.custo_titulo_pagar");
        executa("DELETE FROM zempo_fin.titulo_pagar");
        executa("DELETE FROM zempo_mat.nota_entrada");
        insere({.chave = 5, .valor = c.valor, .origem = "M", .numero = "4380-1"});
        if (c.valor > 0) {
            executa("UPDATE zempo_fin.titulo_pagar SET sequencial_nota_entrada = 900");
            executa(
                "INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, "
                "nota_entrada, valor_total, origem) VALUES (900, 1, 4380, 4380, 'M')");
        }
        custo(1, 5, 500, Value(70), 2800);
        custo(2, 5, 503, Value(73), 1200);
        EXPECT_EQ(gera(5, quantidade("1")), QStringList{"Parcelas geradas com sucesso !"});
        auto st = session->prepare(
            "SELECT t.valor, c.codigo_empenho, c.valor FROM zempo_fin.titulo_pagar t JOIN "
            "zempo_fin.custo_titulo_pagar c ON c.sequencial_titulo_pagar = "
            "t.sequencial_titulo_pagar WHERE t.sequencial_titulo_pagar <> 5 ORDER BY "
            "c.id_custo_titulo_pagar");
        std::vector<std::string> custos;
        for (st->execute(); st->hasRow(); st->next())
            custos.push_back(st->value(0).asString() + ":" + st->value(1).asString() + "=" +
                             st->value(2).asString());
        EXPECT_EQ(custos, c.esperado);
        EXPECT_DOUBLE_EQ(somaCustos(5), 4000);  // the payable's own rows stay
    }
}

TEST_F(Parcelas, ASecondRunStopsAtItsFirstNumber) {
    insere({.chave = 5, .numero = "123-1"});
    EXPECT_EQ(gera(5, quantidade("2")), QStringList{"Parcelas geradas com sucesso !"});
    double ultimo = -1, mostrado = 0;
    EXPECT_EQ(gera(5, quantidade("2"), {.ultimo = &ultimo, .mostrado = &mostrado}),
              QStringList{QString::fromUtf8(
                  "Operação não permitida! Já existe um título a pagar com este mesmo número, "
                  "fornecedor, espécie e empresa! Número: 123-2")});
    EXPECT_EQ(ultimo, 0);
    EXPECT_EQ(contaTitulos(), 3);
    // The detail then shows the payable itself.
    EXPECT_EQ(mostrado, 5);
}

TEST_F(Parcelas, ANumberAnotherClerkGivesMeanwhileStopsTheRunBeforeItWrites) {
    insere({.chave = 5, .numero = "123-1"});
    // While the dialog is open another clerk starts saving a payable "123-3" of the same
    // supplier, species and company; the run checks its numbers without seeing it, and its
    // writes wait for that save, which then commits.
    auto outra = database.connect("USUARIO1", "senha1");
    const Ajuste duas = quantidade("2");
    double ultimo = -1;
    EXPECT_EQ(gera(5,
                   [&](TF_GerarParcelasContasPagar& g) {
                       duas(g);
                       outra->startTransaction();
                       outra->execute(
                           "INSERT INTO zempo_fin.titulo_pagar (sequencial_titulo_pagar, "
                           "codigo_empresa, codigo_fornecedor, numero_titulo, "
                           "sequencial_especie_titulo, valor) VALUES (90, 1, 101, '123-3', 1, "
                           "10)");
                       session->setLockWaitObserver([&] { outra->commit(); });
                   },
                   {.ultimo = &ultimo}),
              QStringList{QString::fromUtf8(
                  "Operação não permitida! Já existe um título a pagar com este mesmo número, "
                  "fornecedor, espécie e empresa! Número: 123-3")});
    session->setLockWaitObserver({});
    EXPECT_FALSE(outra->inTransaction());
    EXPECT_EQ(ultimo, 0);
    // Payable 5 and the other clerk's: no instalment was written.
    EXPECT_EQ(contaTitulos(), 2);
}

// The payable's own changes are saved with the instalments; its rules' refusal box waits for
// the clerk with the database file free, and nothing of the run is written.
TEST_F(Parcelas, ThePayablesRefusalBoxWaitsWithTheFileFree) {
    insere({.chave = 5, .numero = "123-1"});
    auto outra = database.connect("USUARIO2", "senha2");
    outra->setWriteLockTimeoutMs(0);
    std::string escreveu = "not shown";
    messages.onNext([&](const ui::Message&) {
        try {
            outra->startTransaction();
            outra->execute(
                "UPDATE zempo_fis.empresa SET razao_social = razao_social WHERE "
                "codigo_empresa = 2");
            outra->commit();
            escreveu.clear();
        } catch (const std::exception& e) {
            outra->rollback();
            escreveu = e.what();
        }
        return MessageButton::Ok;
    });
    const Ajuste duas = quantidade("2");
    double ultimo = -1;
    const QStringList textos =
        gera(5,
             [&](TF_GerarParcelasContasPagar& g) {
                 duas(g);
                 // A discount typed without its date, while the dialog is open.
                 db::Query& t = *g.Detalhe->MainTable;
                 t.edit();
                 t.fieldByName("DESCONTO").setAsFloat(5);
                 t.fieldByName("DATA_DESCONTO").setValue(Value());
             },
             {.ultimo = &ultimo, .pergunta = true, .sai = [](TF_Titulo_Pagar_Detalhe& d) {
                  d.MainTable->cancel();
                  clickButton(&d, "B_Sair");
              }});
    // The box is the payable's rule's, shown once, after the unit.
    EXPECT_EQ(escreveu, "");
    EXPECT_EQ(textos.value(0).toStdString(),
              "Foi informado Desconto para este Título mas não foi informado a Data Limite do "
              "Desconto. Por favor, verifique!");
    EXPECT_EQ(ultimo, 0);
    EXPECT_EQ(contaTitulos(), 1);
}

TEST_F(Parcelas, ARunRefusedHalfWayLeavesThePayablesAsTheyWere) {
    // Payable 5 "123-1" with two cost rows and a long remark every instalment copies. Each case
    // refuses a later instalment than the first: nothing of the run may stay.
    sqlite3* db = session->handle();
    const auto sql = [db](const std::string& texto) {
        ASSERT_EQ(sqlite3_exec(db, texto.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
    };
    struct Caso {
        const char* nome;
        const char* quantidade;
        std::function<void()> monta;   // with the payable, before the rows are counted
        std::function<void()> limita;  // right before "&OK" runs
        std::function<void()> solta;   // right after it
        const char* mensagem;          // a part of the one message shown
    };
    const auto nada = [] {};
    const Caso casos[] = {
        {"the third number exists already", "3", [&] { insere({.chave = 6, .numero = "123-3"}); },
         nada, nada,
         "Já existe um título a pagar com este mesmo número, fornecedor, espécie e empresa! "
         "Número: 123-3"},
        {"the database refuses the second instalment", "3",
         [&] {
             sql("CREATE TRIGGER recusa_parcela BEFORE INSERT ON \"zempo_fin.titulo_pagar\" "
                 "WHEN NEW.numero_titulo = '123-3' BEGIN SELECT RAISE(ABORT, 'parcela "
                 "recusada'); END");
         },
         nada, nada, "parcela recusada"},
        {"the disk fills during the run", "20", nada,
         [&] {
             // The database may not grow: the instalments (each over a kilobyte) fill the room
             // left in its pages, and the next page is refused as a full disk refuses it.
             sqlite3_stmt* st = nullptr;
             ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA main.page_count", -1, &st, nullptr),
                       SQLITE_OK);
             ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
             const int64_t paginas = sqlite3_column_int64(st, 0);
             sqlite3_finalize(st);
             sql("PRAGMA main.max_page_count = " + std::to_string(paginas));
         },
         [&] { sql("PRAGMA main.max_page_count = 1073741823"); }, "Não há espaço em disco"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DROP TRIGGER IF EXISTS recusa_parcela");
        executa("DELETE FROM zempo_fin.custo_titulo_pagar");
        executa("DELETE FROM zempo_fin.titulo_pagar");
        insere({.chave = 5, .numero = "123-1"});
        executa("UPDATE zempo_fin.titulo_pagar SET observacao = RPAD('X', 1000, 'X')");
        custo(1, 5, 500, Value(70), 600);
        custo(2, 5, 503, Value(73), 400);
        c.monta();
        const auto linhas = [&] {
            return valor(
                       "SELECT (SELECT COUNT(*) FROM zempo_fin.titulo_pagar) || '/' || "
                       "(SELECT COUNT(*) FROM zempo_fin.custo_titulo_pagar) || '/' || "
                       "(SELECT SUM(valor) FROM zempo_fin.titulo_pagar) FROM DUAL")
                .asString();
        };
        const std::string antes = linhas();
        double ultimo = -1, mostrado = 0;
        const QStringList textos =
            gera(5,
                 [&](TF_GerarParcelasContasPagar& g) {
                     quantidade(c.quantidade)(g);
                     g.B_OK->onClick = [&c, proprio = g.B_OK->onClick](QObject* s) {
                         struct Solta {
                             const Caso& c;
                             ~Solta() { c.solta(); }
                         } solta{c};
                         c.limita();
                         proprio(s);
                     };
                 },
                 {.ultimo = &ultimo, .mostrado = &mostrado});
        ASSERT_EQ(textos.size(), 1) << textos.join("|").toStdString();
        EXPECT_TRUE(textos.first().contains(QString::fromUtf8(c.mensagem)))
            << textos.first().toStdString();
        EXPECT_EQ(linhas(), antes);
        EXPECT_EQ(ultimo, 0);
        EXPECT_EQ(mostrado, 5);  // the detail shows the payable itself
    }
    // With room again the same run makes its instalments.
    sql("DROP TRIGGER IF EXISTS recusa_parcela");
    EXPECT_EQ(gera(5, quantidade("20")), QStringList{"Parcelas geradas com sucesso !"});
    EXPECT_EQ(contaTitulos(), 21);
}

TEST_F(Parcelas, TheForecastOriginTakesTheTypedLocalCompanyAndEmission) {
    insere({.chave = 5, .origem = "M", .numero = "9-1"});
    EXPECT_EQ(gera(5,
                   [&](TF_GerarParcelasContasPagar& g) {
                       quantidade("1")(g);
                       g.cxRadioGroup1->setItemIndex(1);
                       EXPECT_TRUE(g.Panel2->isVisibleTo(&g));
                       EXPECT_EQ(g.EditEmpresaLocal->text(), "1");
                       g.EditEmpresaLocal->setText("2");
                       g.EditEmpresaLocalExit(g.EditEmpresaLocal);
                       EXPECT_EQ(g.Label10->text(), "FRIGORIFICO ARAGUAINA LTDA");
                       g.cxDateEdit2->setDate(hoje - 3);
                   }),
              QStringList{"Parcelas geradas com sucesso !"});
    EXPECT_EQ(valor("SELECT origem || '/' || codigo_empresa_local || '/' || (TRUNC(SYSDATE) - "
                    "data_emissao) FROM zempo_fin.titulo_pagar WHERE sequencial_titulo_pagar <> 5")
                  .asString(),
              "P/2/3");
}

TEST_F(Parcelas, RefusalsWriteNothing) {
    insere({.chave = 5});
    executa(
        "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social, codigo_indice) VALUES "
        "(3, 'OUTRA EMPRESA', 1)");
    auto previsao = [](const char* local, bool emissao) {
        return [=](TF_GerarParcelasContasPagar& g) {
            quantidade("2")(g);
            g.cxRadioGroup1->setItemIndex(1);
            g.EditEmpresaLocal->setText(local);
            if (!emissao) g.cxDateEdit2->setDate(std::nullopt);
        };
    };
    struct Caso {
        const char* nome;
        Ajuste ajuste;
        const char* mensagem;  // a part of the one message shown
        bool pergunta = true;  // the run gets as far as its confirmation
        // Run while the dialog is open (the payable was stored when it opened), and undone
        // before the detail is left.
        const char* antes = nullptr;
        const char* depois = nullptr;
    };
    const Caso casos[] = {
        {"a count that is no number", quantidade("abc"), "'abc'", false},
        {"a count that is no whole number", quantidade("2,5"), "'2,5'", false},
        {"a day count that is no whole number", quantidade("2", 2, "3x"), "'3x'"},
        {"an empty count", quantidade(""), "Digite a quantidade de parcelas !", false},
        {"a forecast without local company", previsao("", true),
         "É necessário informar a Empresa Local!  "},
        {"a forecast without emission date", previsao("2", false),
         "É necessário informar data de Emissão!  "},
        {"a forecast's local company the user may not use", previsao("3", true),
         "Local de Cobrança não permitido para este usuário! "},
        {"a compulsory distribution without rows", quantidade("2"),
         "O total do rateio custo ( 0,00 ) não confere com o \r\nvalor do título ( 1.000,00 ) !",
         true, "UPDATE zempo_fin.especie_titulo SET obrigatorio_rateio_custo_pagar = 1",
         "UPDATE zempo_fin.especie_titulo SET obrigatorio_rateio_custo_pagar = 0"},
        {"an inactive supplier", quantidade("2"), "ATENÇÃO: Este fornecedor está inativo !", true,
         "UPDATE zempo_mat.fornecedor SET situacao = 'I'",
         "UPDATE zempo_mat.fornecedor SET situacao = 'A'"},
        {"a species the user may no longer use", quantidade("2"),
         "Espécie de título não permitida para o usuário! Por favor, verifique!", true,
         "DELETE FROM zempo_fin.especie_titulo_usuario WHERE id_especie_titulo = 1",
         "INSERT INTO zempo_fin.especie_titulo_usuario (id_especie_titulo, usuario) VALUES (1, "
         "'USUARIO1')"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList textos =
            gera(5,
                 [&](TF_GerarParcelasContasPagar& g) {
                     if (c.antes) executa(c.antes);
                     c.ajuste(g);
                 },
                 {.pergunta = c.pergunta, .sai = [&](TF_Titulo_Pagar_Detalhe& d) {
                      if (c.depois) executa(c.depois);
                      EXPECT_TRUE(clickButton(&d, "B_Sair"));
                  }});
        ASSERT_FALSE(textos.isEmpty());
        EXPECT_EQ(textos.size(), 1) << textos.join("|").toStdString();
        EXPECT_TRUE(textos.first().contains(QString::fromUtf8(c.mensagem)))
            << textos.join("|").toStdString();
        EXPECT_EQ(contaTitulos(), 1);
        EXPECT_EQ(contaCustos(5), 0);
    }
}

TEST_F(Parcelas, AViewMakesNone) {
    // Approved (an approval row) in company 1, which forbids altering approved payables: a view.
    // It makes no instalments, and nothing typed or searched reaches its row, also where the
    // show leaves edits or the observations enabled.
    struct Caso {
        const char* nome;
        Titulo titulo;
        const char* preparo = nullptr;
        bool empresaHabilitada = true;  // its edit and button enabled (no data replication)
        const char* foto = nullptr;
    };
    const Caso casos[] = {
        {"an approved payable",
         {.chave = 5, .situacaoAprovacao = "A"},
         nullptr,
         true,
         "TituloPagarDetalheAprovado"},
        {"a payable of a tax entry",
         {.chave = 5, .situacaoAprovacao = "A"},
         "UPDATE zempo_fin.titulo_pagar SET sequencial_tributacao_entrada = 1",
         false},
        {"a payroll payable",
         {.chave = 5, .origem = "L", .situacaoAprovacao = "A"},
         nullptr,
         false},
    };
    bool abriu = false;
    modal.on("F_GerarParcelasContasPagar", [&](ui::Form& f) {
        abriu = true;
        clickButton(&f, "B_Sair");
    });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM zempo_fin.titulo_pagar_aprovacao");
        executa("DELETE FROM zempo_fin.titulo_pagar");
        insere(c.titulo);
        executa(
            "INSERT INTO zempo_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, "
            "sequencial_titulo_pagar, tipo, usuario, data) VALUES (1, 5, 'A', 'DIRETOR', "
            "SYSDATE)");
        if (c.preparo) executa(c.preparo);
        altera(5, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_FALSE(d.AtivaOuDesativa);
            EXPECT_FALSE(d.b_parcela->isEnabled());
            d.b_parcela->click();
            EXPECT_EQ(d.b_Empresa->isEnabled(), c.empresaHabilitada);
            EXPECT_TRUE(d.DBEdit20->readOnly() || !d.DBEdit20->isEnabled());
            EXPECT_TRUE(d.edmObservacao->readOnly());
            EXPECT_TRUE(d.edmObservacaoPagEletronico->readOnly());
            const int mostradas = messages.count();
            test::typeInto(d.DBEdit20, "2");
            test::typeInto(d.edmObservacao, "MUDOU");
            // The company's search opens nothing.
            if (c.empresaHabilitada) {
                EXPECT_TRUE(clickButton(&d, "b_Empresa"));
            }
            EXPECT_EQ(messages.count(), mostradas) << messages.texts().join("|").toStdString();
            EXPECT_EQ(d.MainTable->state(), db::DataSetState::Browse);
            EXPECT_EQ(d.MainTable->fieldByName("CODIGO_EMPRESA").asString(), "1");
            if (c.foto) foto(d, c.foto);
            clickButton(&d, "B_Sair");
        });
        EXPECT_FALSE(abriu);
        EXPECT_EQ(contaTitulos(), 1);
        EXPECT_TRUE(valor("SELECT observacao FROM zempo_fin.titulo_pagar").isNull());
    }
}

}  // namespace
}  // namespace zempo::titulos_test
