// The payable list exported as a workbook through the export dialog, as a clerk exports a
// grid: the file is kept under the build folder (exports/) and read back. The header row holds
// the grid's captions (no field name where the grid has a caption), money shows as "#,##0.00"
// and a date-only column shows no time.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <map>
#include <string>
#include <vector>

#include "forms/base/Print_Form5.h"
#include "forms/base/RelatorioExportar.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/payables/fixture.h"
#include "tests/support/zipread.h"

namespace zempo::titulos_test {
namespace {

// A sheet read back: cell texts by reference ("B2"), with each cell's number format.
struct Planilha {
    struct Celula {
        std::string valor;    // the shared string's text, or the number as written
        std::string formato;  // the number format code ("" for the general format)
    };
    std::map<std::string, Celula> celulas;

    static std::string coluna(int n) {  // 0 -> "A", 26 -> "AA"
        std::string s;
        for (++n; n > 0; n = (n - 1) / 26) s.insert(s.begin(), char('A' + (n - 1) % 26));
        return s;
    }
    const Celula* at(int col, int row) const {
        auto it = celulas.find(coluna(col) + std::to_string(row));
        return it == celulas.end() ? nullptr : &it->second;
    }
};

QString unescape(QString s) {
    return s.replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&quot;", "\"")
        .replace("&amp;", "&");
}

Planilha le(const std::string& arquivo) {
    const QString strings =
        QString::fromStdString(test::zipMember(arquivo, "xl/sharedStrings.xml"));
    std::vector<std::string> textos;
    const QRegularExpression si(QStringLiteral("<si>(.*?)</si>"),
                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression t(QStringLiteral("<t[^>]*>(.*?)</t>"),
                               QRegularExpression::DotMatchesEverythingOption);
    for (auto m = si.globalMatch(strings); m.hasNext();) {
        QString texto;
        const QString item = m.next().captured(1);
        for (auto n = t.globalMatch(item); n.hasNext();) texto += unescape(n.next().captured(1));
        textos.push_back(texto.toStdString());
    }
    // Styles: cellXfs in order, each with its numFmtId; custom formats by id.
    const QString styles = QString::fromStdString(test::zipMember(arquivo, "xl/styles.xml"));
    std::map<int, std::string> formatos{
        {0, ""}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}, {14, "mm-dd-yy"}};
    const QRegularExpression numFmt(
        QStringLiteral("<numFmt numFmtId=\"(\\d+)\" formatCode=\"([^\"]*)\""));
    for (auto m = numFmt.globalMatch(styles); m.hasNext();) {
        const auto x = m.next();
        formatos[x.captured(1).toInt()] = unescape(x.captured(2)).toStdString();
    }
    std::vector<int> xfs;
    const int inicio = int(styles.indexOf(QStringLiteral("<cellXfs")));
    const int fim = int(styles.indexOf(QStringLiteral("</cellXfs>")));
    const QRegularExpression xf(QStringLiteral("<xf numFmtId=\"(\\d+)\""));
    for (auto m = xf.globalMatch(styles.mid(inicio, fim - inicio)); m.hasNext();)
        xfs.push_back(m.next().captured(1).toInt());

    Planilha p;
    const QString sheet =
        QString::fromStdString(test::zipMember(arquivo, "xl/worksheets/sheet1.xml"));
    const QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+\\d+)\"([^>]*?)(/>|>(.*?)</c>)"),
                               QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression attr(QStringLiteral("(\\w+)=\"([^\"]*)\""));
    const QRegularExpression v(QStringLiteral("<v>(.*?)</v>"));
    for (auto m = c.globalMatch(sheet); m.hasNext();) {
        const auto x = m.next();
        std::map<QString, QString> atributos;
        for (auto a = attr.globalMatch(x.captured(2)); a.hasNext();) {
            const auto y = a.next();
            atributos[y.captured(1)] = y.captured(2);
        }
        Planilha::Celula cel;
        const auto valor = v.match(x.captured(4));
        if (valor.hasMatch()) cel.valor = valor.captured(1).toStdString();
        if (atributos[QStringLiteral("t")] == QLatin1String("s") && !cel.valor.empty())
            cel.valor = textos.at(size_t(std::stoi(cel.valor)));
        if (atributos.count(QStringLiteral("s"))) {
            const size_t s = size_t(atributos[QStringLiteral("s")].toInt());
            cel.formato = s < xfs.size() ? formatos[xfs[s]] : "?";
        }
        p.celulas[x.captured(1).toStdString()] = cel;
    }
    return p;
}

class ExportaTitulos : public TitulosTest {};

TEST_F(ExportaTitulos, TheListsWorkbookReadsAsItsGrid) {
    insere({.chave = 1, .diasVencimento = 10, .valor = 18450, .numero = "NF-4201"});
    insere({.chave = 2, .diasVencimento = -5, .valor = 1234567.5, .numero = "NF-4202"});
    insere({.chave = 3, .diasVencimento = -20, .numero = "NF-4203", .liquidado = true});
    auto l = abreLista();
    for (ui::CheckBox* c : {l->CheckBox1, l->CheckBox2, l->CheckBox3}) c->setChecked(true);
    l->B_PesquisaClick(l->B_Pesquisa);
    db::Query& q = *l->Q_TituloPagar;
    ASSERT_EQ(q.rowCount(), 3);

    const QString pasta = QStringLiteral(ZEMPO_BINARY_DIR "/exports");
    ASSERT_TRUE(QDir().mkpath(pasta));
    const std::string arquivo = (pasta + "/titulos_pagar.xlsx").toStdString();
    QFile::remove(QString::fromStdString(arquivo));
    auto impressao = ui::make<TF_Print_Form5>();
    messages.answerWhen("Deseja visualizar", ui::MessageButton::No);
    modal.on("F_RelatorioExportar", [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_RelatorioExportar&>(form);
        d.caminho->setText(QString::fromStdString(arquivo));
        ASSERT_TRUE(test::clickButton(&d, "B_Salvar"));
        d.B_Sair->click();
    });
    impressao->exportar_relatorio(&q, l->ppRelatorio, 0, l->DBGrid1);
    const Planilha p = le(arquivo);

    // The header row, by the query's columns.
    std::map<std::string, int> colunaDe;
    for (int c = 0;; ++c) {
        const Planilha::Celula* h = p.at(c, 1);
        if (!h) break;
        colunaDe[h->valor] = c;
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
        for (int row = 2; row <= 4; ++row) {
            const Planilha::Celula* cel = p.at(colunaDe[c.titulo], row);
            if (!cel || cel->valor.empty()) continue;
            ++celulas;
            EXPECT_EQ(cel->formato, c.formato) << "row " << row;
        }
        EXPECT_GT(celulas, 0);
    }
    // The amount itself, not its text.
    bool achou = false;
    for (int row = 2; row <= 4; ++row)
        if (const auto* cel = p.at(colunaDe["Valor"], row))
            achou = achou || cel->valor == "1234567.5";
    EXPECT_TRUE(achou);
}

}  // namespace
}  // namespace zempo::titulos_test
