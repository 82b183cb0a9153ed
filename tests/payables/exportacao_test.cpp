// The payable list exported as a workbook through the export dialog, as a clerk exports a
// grid: the file is kept under the build folder (exports/) and read back. It holds the grid's
// columns under their captions (no field the grid does not show), money as "#,##0.00" to the
// cent, a date-only column without a time, blanks where the grid shows none, the state an icon
// stands for where the grid shows the icon: every cell reads as the grid shows it.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTableView>
#include <charconv>
#include <map>
#include <string>
#include <vector>

#include "forms/base/Print_Form5.h"
#include "forms/base/RelatorioExportar.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/payables/support/fixture.h"
#include "tests/support/xlsxread.h"

namespace zempo::titulos_test {
namespace {

class ExportaTitulos : public TitulosTest {
protected:
    // Open, overdue and settled payables (one settled through the company's account, one by a
    // compensation), every state listed.
    ui::FormPtr<TF_Titulo_Pagar> lista() {
        insere({.chave = 1, .diasVencimento = 10, .valor = 18450, .numero = "NF-4201"});
        insere({.chave = 2, .diasVencimento = -5, .valor = 1234567.5, .numero = "NF-4202"});
        insere({.chave = 3, .diasVencimento = -20, .numero = "NF-4203", .liquidado = true});
        insere({.chave = 4,
                .diasVencimento = -25,
                .valor = 730.1,
                .numero = "NF-4204",
                .liquidado = true});
        pagaPelaContaDaEmpresa(3, 1000);
        // The first payable's electronic payment awaits the bank's return.
        executa(
            "INSERT INTO zempo_fin.item_pagamento_eletronico (id_item_pagamento_eletronico, "
            "sequencial_titulo_pagar, retorno) VALUES (1, 1, NULL)");
        executa(
            "INSERT INTO zempo_fin.pagamento_titulo (sequencial_pagamento_titulo, "
            "sequencial_titulo_pagar, data, sequencial_movimento_bancario, valor_bruto) "
            "VALUES (2, 4, TRUNC(SYSDATE) - 1, NULL, 730.1)");
        auto l = abreLista();
        for (ui::CheckBox* c : {l->CheckBox1, l->CheckBox2, l->CheckBox3}) c->setChecked(true);
        l->B_PesquisaClick(l->B_Pesquisa);
        return l;
    }

    // The list exported through the export dialog, as build/exports/<nome> (a file of each
    // test's own: tests run side by side).
    std::string exporta(TF_Titulo_Pagar& l, const QString& nome) {
        const QString pasta = QStringLiteral(ZEMPO_BINARY_DIR "/exports");
        EXPECT_TRUE(QDir().mkpath(pasta));
        const std::string arquivo = (pasta + "/" + nome).toStdString();
        QFile::remove(QString::fromStdString(arquivo));
        auto impressao = ui::make<TF_Print_Form5>();
        messages.answerWhen("Deseja visualizar", ui::MessageButton::No);
        modal.on("F_RelatorioExportar", [&](ui::Form& form) {
            auto& d = dynamic_cast<TF_RelatorioExportar&>(form);
            d.caminho->setText(QString::fromStdString(arquivo));
            ASSERT_TRUE(test::clickButton(&d, "B_Salvar"));
            d.B_Sair->click();
        });
        impressao->exportar_relatorio(l.Q_TituloPagar, l.ppRelatorio, 0, l.DBGrid1);
        return arquivo;
    }
};

// What a number cell shows, in the module's own form: its number in the cell's format, a date
// where the format is one.
std::string mostrado(const test::XlsxCell& c) {
    double v = 0;
    std::from_chars(c.value.data(), c.value.data() + c.value.size(), v);
    if (c.format.find("yyyy") != std::string::npos)
        return db::formatDateTime(
            c.format.find("hh") != std::string::npos ? "dd/mm/yyyy hh:nn:ss" : "dd/mm/yyyy", v);
    return c.format.empty() ? db::floatToStr(v) : db::formatFloat(c.format, v);
}

TEST_F(ExportaTitulos, TheListsWorkbookReadsAsItsGrid) {
    auto l = lista();
    db::Query& q = *l->Q_TituloPagar;
    ASSERT_EQ(q.rowCount(), 4);
    const std::string arquivo = exporta(*l, QStringLiteral("titulos_pagar.xlsx"));
    const struct Planilha {
        test::XlsxSheet folha;
        const test::XlsxCell* at(int col, int row) const { return folha.cell(col, row); }
    } p{test::XlsxSheet(arquivo)};

    // The header row, by the query's columns.
    std::map<std::string, int> colunaDe;
    for (int c = 0;; ++c) {
        const test::XlsxCell* h = p.at(c, 1);
        if (!h) break;
        colunaDe[h->value] = c;
    }
    ASSERT_FALSE(colunaDe.empty());
    for (int i = 0; i < l->DBGrid1->columnCount(); ++i) {
        const ui::GridColumn* c = l->DBGrid1->column(i);
        if (c->caption().isEmpty()) continue;
        SCOPED_TRACE(c->fieldName().toStdString());
        EXPECT_TRUE(colunaDe.count(c->caption().toStdString()))
            << "no header " << c->caption().toStdString();
        EXPECT_FALSE(colunaDe.count(c->fieldName().toStdString())) << "a raw field name";
    }
    // Money: every amount the grid shows, "#,##0.00"; date-only columns without a time.
    struct Caso {
        const char* titulo;
        const char* formato;
    };
    const Caso casos[] = {{"Valor", "#,##0.00"},
                          {"Valor Pago", "#,##0.00"},
                          {"Valor Atualizado", "#,##0.00"},
                          {"Vencimento", "dd/mm/yyyy"},
                          {"Vencto Original", "dd/mm/yyyy"},
                          {"Liquidação", "dd/mm/yyyy"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        ASSERT_TRUE(colunaDe.count(c.titulo));
        int celulas = 0;
        for (int row = 2; row <= 5; ++row) {
            const test::XlsxCell* cel = p.at(colunaDe[c.titulo], row);
            if (!cel || cel->value.empty()) continue;
            ++celulas;
            EXPECT_EQ(cel->format, c.formato) << "row " << row;
        }
        EXPECT_GT(celulas, 0);
    }
    // The amount itself, not its text.
    bool achou = false;
    for (int row = 2; row <= 5; ++row)
        if (const auto* cel = p.at(colunaDe["Valor"], row))
            achou = achou || cel->value == "1234567.5";
    EXPECT_TRUE(achou);
}

// Cell by cell: the grid's columns in its order under its captions and nothing else, each cell
// what the grid shows (the numbers and dates read in the cell's format): amounts to the cent,
// the payment's bank, branch, account and document of a payment through the company's account,
// blank where no bank movement stands behind the payable, the "PagFor" column's icon as the
// state it stands for.
TEST_F(ExportaTitulos, EveryCellHoldsWhatTheGridShows) {
    auto l = lista();
    db::Query& q = *l->Q_TituloPagar;
    ASSERT_EQ(q.rowCount(), 4);
    const test::XlsxSheet p(exporta(*l, QStringLiteral("titulos_pagar_celulas.xlsx")));
    const ui::DataGrid& grade = *l->DBGrid1;
    QAbstractItemModel& m = *grade.tableView()->model();
    int coluna = 0;
    for (int i = 0; i < grade.columnCount(); ++i) {
        const ui::GridColumn& c = *grade.column(i);
        if (!c.visible()) continue;
        SCOPED_TRACE(c.fieldName().toStdString());
        const test::XlsxCell* titulo = p.cell(coluna, 1);
        ASSERT_NE(titulo, nullptr);
        EXPECT_EQ(titulo->value, c.caption().toStdString());
        for (int linha = 0; linha < q.rowCount(); ++linha) {
            SCOPED_TRACE(linha);
            // An icon in place of the text: the state it stands for.
            const std::string naGrade = c.onGetIconText
                                            ? grade.iconText(linha, i).toStdString()
                                            : m.index(linha, i).data().toString().toStdString();
            const test::XlsxCell* cel = p.cell(coluna, linha + 2);
            if (naGrade.empty()) {
                EXPECT_TRUE(!cel || cel->value.empty()) << cel->value;
                continue;
            }
            ASSERT_NE(cel, nullptr) << naGrade;
            EXPECT_EQ(cel->text ? cel->value : mostrado(*cel), naGrade);
        }
        ++coluna;
    }
    EXPECT_EQ(p.cell(coluna, 1), nullptr) << "a column the grid does not show";
    // The cells a clerk reads first.
    struct Caso {
        const char* campo;
        int linha;  // of the list (0 first)
        const char* texto;
    } casos[] = {
        {"VALOR", 1, "1.234.567,50"},
        {"CODIGO_BANCO_PAGAMENTO", 2, "237"},
        {"DOCUMENTO_PAGAMENTO", 2, "(TED) 88123"},
        {"DOCUMENTO_PAGAMENTO", 3, ""},
        {"NUMERO_CONTA_PAGAMENTO", 3, ""},
        {"RETORNO", 0, "Aguardando retorno do banco"},
        {"RETORNO", 1, "Sem retorno pendente"},
        {"RETORNO", 2, "Sem retorno pendente"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + std::to_string(c.linha));
        int col = 0;
        for (int i = 0; i < grade.columnCount() && grade.column(i)->fieldName() != c.campo; ++i)
            if (grade.column(i)->visible()) ++col;
        ASSERT_TRUE(q.locate("NUMERO_TITULO", db::Value("NF-420" + std::to_string(c.linha + 1))));
        const test::XlsxCell* cel = p.cell(col, q.currentRow() + 2);
        const std::string lido = !cel ? "" : cel->text ? cel->value : mostrado(*cel);
        EXPECT_EQ(lido, c.texto);
    }
}

}  // namespace
}  // namespace zempo::titulos_test
