// The exercise (tax period) of every tax page, typed as a clerk types it: the edit takes as
// many characters as its label's format ("Exercício (MMAAAA)" 6, "(DDMMAAAA)" 8), the row
// and the saved instruction hold the period as typed, and a database file whose column an
// earlier build declared with 4 characters takes the whole period too.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QLineEdit>
#include <functional>
#include <string>

#include "payment_instructions/CampoExercicio.h"
#include "platform/db/query.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/payment_instructions/support/fixture.h"

namespace zempo::modalidade_test::exercicio {
namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

QString tx(const char* s) {
    return QString::fromUtf8(s);
}

struct CasoExercicio {
    const char* nome;  // names the case in a failure
    int banco;
    const char* codigo;
    const char* rotulo;
    const char* edit;
    const char* legenda;  // the label the page shows
    int tamanho;          // the characters the edit takes
    const char* digitado;
    const char* gravado;
};

const CasoExercicio kCasos[] = {
    {"BB_DarfSimples", 1, "18", "lblExercicioBB", "dbeDataExercicioBB", "Exercício (MMAAAA)", 6,
     "032025", "032025"},
    {"BB_Darf", 1, "16", "lblExercicioBB", "dbeDataExercicioBB", "Exercício (DDMMAAAA)", 8,
     "15032025", "15032025"},
    {"BB_ParcelaCortaNoFormato", 1, "21", "lblExercicioBB", "dbeDataExercicioBB",
     "Exercício (MMAAAA) / N° Parcela", 6, "03202512", "032025"},
    {"Itau_Darf", 341, "16", "lblExercicioItau", "dbeDataExercicioItau", "Exercício (DDMMAAAA)", 8,
     "15032025", "15032025"},
    {"Itau_Estadual", 341, "22", "lblExercicioItau", "dbeDataExercicioItau", "Exercício (MMAAAA)",
     6, "032025", "032025"},
    {"Bradesco240_Darf", 237, "16", "lblExercicioBradesco", "dbeDataExercicioBradesco",
     "Exercício (DDMMAAAA)", 8, "15032025", "15032025"},
    {"Santander_Darf", 33, "16", "lblExercicioSantander", "dbeDataExercicioSantander",
     "Exercício (\"DDMMAAAA\")", 8, "15032025", "15032025"},
    {"Santander_Gps", 33, "17", "lblExercicioSantander", "dbeDataExercicioSantander",
     "Exercício (\"MMAAAA\")", 6, "032025", "032025"},
    {"Real_Darf", 356, "16", "lblExercicio", "dbeDataExercicio", "Exercício (\"DDMMAAAA\")", 8,
     "15032025", "15032025"},
    {"Real_Estadual", 356, "22", "lblExercicio", "dbeDataExercicio", "Exercício (\"MMAAAA\")", 6,
     "032025", "032025"},
    {"Unibanco_Gps", 409, "07", "lblExercicioUnb", "dbeDataExercicioUnb", "Exercício (AAAAMM)", 6,
     "202503", "202503"},
    {"Unibanco_Darf", 409, "05", "lblExercicioUnb", "dbeDataExercicioUnb", "Exercício (AAAAMMDD)",
     8, "20250315", "20250315"},
    {"Banrisul_Darf", 41, "16", "LblExercicioBanrisul", "edtExercicioBanrisul",
     "Exercício (DDMMAAAA)", 8, "15032025", "15032025"},
    {"Banrisul_Gps", 41, "17", "LblExercicioBanrisul", "edtExercicioBanrisul", "Exercício (MMAAAA)",
     6, "032025", "032025"},
    {"Sofisa_Gps", 637, "17", "LblExercicioSofisa", "edtExercicioSofisa", "Exercício (MMAAAA)", 6,
     "032025", "032025"},
    {"Sicoob_Darf", 756, "16", "LblExercicioSicoob", "DBEditExercicioSicoob",
     "Exercício (DDMMAAAA)", 8, "15032025", "15032025"},
};

class Exercicio : public ModalidadeTest {
protected:
    Exercicio() {
        // The tax types of the banks whose payment types come from the database list.
        for (int banco : {41, 637, 756})
            for (const auto& [codigo, nome] : {std::pair{"16", "DARF"}, std::pair{"17", "GPS"}})
                executa(
                    "INSERT INTO zempo_fin.modalidade_pagamento_banco (codigo_banco, "
                    "modalidade_pagamento, descricao) VALUES (:b, :c, :n)",
                    {{"b", banco}, {"c", codigo}, {"n", nome}});
        insere({.chave = 1});
    }

    // The editor on the payable's only instruction, stored with the bank and code; closed
    // after the steps unless they saved it.
    void naInstrucao(int banco, const char* codigo, const std::function<void(Editor&)>& acao) {
        executa("DELETE FROM zempo_fin.titulo_pagar_modalidade");
        instrucao(1, banco, codigo, 100);
        comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
            d.ReabreModalidades();
            modal.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form& f) {
                auto& e = static_cast<Editor&>(f);
                acao(e);
                if (e.isVisible()) fecha(e);
            });
            d.SpeedButton2Click(d.SpeedButton2);
        });
    }

    // Types the case's period on its stored tax row, leaves the edit and saves.
    void digitaEGrava(const CasoExercicio& c) {
        SCOPED_TRACE(c.nome);
        messages.clear();
        naInstrucao(c.banco, c.codigo, [&](Editor& e) {
            auto* rotulo = ui::asControl(e.controle(tx(c.rotulo)));
            ASSERT_TRUE(rotulo) << c.rotulo;
            EXPECT_EQ(rotulo->caption(), tx(c.legenda));
            auto* ed = qobject_cast<QLineEdit*>(e.controle(tx(c.edit)));
            ASSERT_TRUE(ed) << c.edit;
            // The focus comes from the header's bank edit, whose exit lays the bank's pages out
            // again (hides and shows them): it still lands in the period's edit.
            ASSERT_TRUE(test::typeInto(ed, tx(c.digitado)));
            test::pressKey(Qt::Key_Tab);
            EXPECT_EQ(ed->maxLength(), c.tamanho);
            EXPECT_EQ(ed->text(), tx(c.gravado));
            EXPECT_EQ(e.MainTable->fieldByName("EXERCICIO").asString(), c.gravado);
            // The row's field shown again keeps the format's size, not the column's.
            ASSERT_TRUE(e.MainTable->isEditing());
            e.MainTable->fieldByName("EXERCICIO").setAsString(c.gravado);
            EXPECT_EQ(ed->maxLength(), c.tamanho);
            EXPECT_EQ(ed->text(), tx(c.gravado));
            EXPECT_TRUE(test::clickButton(&e, "B_Grava"));
            EXPECT_FALSE(e.isVisible()) << messages.texts().join(" | ").toStdString();
        });
        EXPECT_EQ(valor("SELECT exercicio FROM zempo_fin.titulo_pagar_modalidade").asString(),
                  c.gravado);
    }
};

TEST_F(Exercicio, EveryTaxPageStoresThePeriodAsTyped) {
    for (const CasoExercicio& c : kCasos) digitaEGrava(c);
}

// A page shown for a shorter format after a longer one (and back) takes the shorter size.
TEST_F(Exercicio, TheSizeFollowsTheLabelOfEachType) {
    existente(341, "16", [&](Editor& e) {
        auto* ed = qobject_cast<QLineEdit*>(e.controle("dbeDataExercicioItau"));
        ASSERT_TRUE(ed);
        for (const auto& [codigo, tamanho] :
             {std::pair{"16", 8}, std::pair{"22", 6}, std::pair{"18", 8}, std::pair{"17", 6}}) {
            SCOPED_TRACE(codigo);
            e.MainTable->fieldByName("MODALIDADE_PAGAMENTO").setAsString(codigo);
            e.PageControl1Change(e.PageControl1);
            EXPECT_EQ(ed->maxLength(), tamanho);
        }
    });
}

TEST(TamanhoExercicio, CountsTheFormatLetters) {
    const struct {
        const char* legenda;
        int tamanho;
    } casos[] = {
        {"Exercício (MMAAAA)", 6},
        {"Exercício (DDMMAAAA)", 8},
        {"Exercício (\"MMAAAA\")", 6},
        {"Exercício (\"DDMMAAAA\")", 8},
        {"Exercício (AAAAMMDD)", 8},
        {"Exercício (AAAAMM)", 6},
        {"Exercício (MMAAAA) / N° Parcela", 6},
        {"Exercício", 8},
        {"Exercício ()", 8},
        {"", 8},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TamanhoExercicio(QString::fromUtf8(c.legenda)), c.tamanho) << c.legenda;
}

// A file created before the column was widened still declares it with 4 characters: the
// editor opens on it and the saved period is whole.
class ExercicioBaseAntiga : public Exercicio {
protected:
    ExercicioBaseAntiga() {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(database.file().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        int versao = 0;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) versao = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        const std::string sql =
            "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, "
            "'EXERCICIO VARCHAR2(8)', 'EXERCICIO VARCHAR2(4)') WHERE type = 'table' AND name = "
            "'zempo_fin.titulo_pagar_modalidade'; PRAGMA schema_version = " +
            std::to_string(versao + 1) + "; PRAGMA writable_schema = OFF;";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

TEST_F(ExercicioBaseAntiga, TakesTheWholePeriod) {
    // The file declares the earlier width, as a connection opened on it now reads it.
    auto outra = database.connect("USUARIO1", "senha1");
    db::Query q(*outra);
    q.sql().setText("SELECT exercicio FROM zempo_fin.titulo_pagar_modalidade");
    q.open();
    ASSERT_EQ(q.fieldByName("EXERCICIO").size(), 4);
    q.close();
    for (const CasoExercicio& c : {kCasos[0], kCasos[1]}) digitaEGrava(c);
    // Read back on that connection too: nothing cut.
    EXPECT_EQ(
        outra->selectValue("SELECT exercicio FROM zempo_fin.titulo_pagar_modalidade").asString(),
        kCasos[1].gravado);
}

}  // namespace
}  // namespace zempo::modalidade_test::exercicio
