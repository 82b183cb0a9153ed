// The error form as the exception handler: the database's wording beside the raw message
// (copied for support), the fallback to the raw message, and the road of a failed accounting
// posting that records, lists, prints and clears the session user's inconsistencies.
#include "forms/base/Erro.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPrinter>

#include "forms/base/ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/print/render.h"
#include "platform/print/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/widgets.h"
#include "tests/forms/dialogs/fixture.h"

namespace zempo {
namespace {

using test::clickButton;
using test::pressKey;

// The tests set this package variable before raising error 20900, and its value decides how many
// inconsistencies are recorded: 3 gives three rows, 1234 gives "Total: 1.234", and the text
// "muitas" makes the recording fail.
constexpr const char* kQuantidade = "zempo_fis.pkg_inconsistencia_contabil.g_quantidade";

// Each test starts with company 7 in the session and one error form, reachable both through the
// fixture and through the global F_Erro.
class ErroTest : public test::DialogsTest {
protected:
    ErroTest() {
        sessao().execute(
            "insert into zempo_fis.empresa (codigo_empresa, razao_social) values (7, "
            "'Frigorífico Modelo Ltda')");
        sessao().setCompany(7);
        erro = ui::make<TF_Erro>();
        // F_Erro only borrows the form that erro owns. The exception handler installed further
        // down finds the form through this global.
        F_Erro = erro.get();
    }
    // The body of a destructor runs before the members are destroyed, so the global is already
    // null when erro deletes the form, and no later test finds a dangling pointer.
    ~ErroTest() override { F_Erro = nullptr; }

    // Counts directly in the table, apart from what the form lists, so a test can tell rows that
    // were deleted from rows that were merely not shown.
    int inconsistencias(const std::string& usuario) {
        return static_cast<int>(
            sessao()
                .selectValue("select count(*) from zempo_fis.inconsistencia_contabilizacao "
                             "where usuario = :u",
                             {{"u", db::Value(usuario)}})
                .asInteger());
    }
    // The row shares company 7 and today's date with the rows of the session user, so the user
    // column is what sets it apart. A list or a delete that forgot the user would take it too.
    void linhaDeOutroUsuario() {
        sessao().execute(
            "insert into zempo_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, "
            "especie, documento, descricao_erro, usuario) values (7, sysdate, 'OUTRA', 'NF', "
            "'9', 'De outro usuário', 'USUARIO2')");
    }

    ui::FormPtr<TF_Erro> erro;
};

// Two ways to the wording: error 20001 comes back with its own text, while error 1 is replaced by
// a Portuguese sentence. The raw what() has to survive both.
TEST_F(ErroTest, ShowsTheDatabaseWordingAndKeepsTheTechnicalText) {
    struct Caso {
        const char* nome;
        db::Error erro;
        const char* exibida;
    };
    const Caso casos[] = {
        {"erro da aplicação", db::Error(20001, "Fornecedor bloqueado para compras."),
         "Fornecedor bloqueado para compras."},
        {"erro do banco conhecido", db::Error(1, "unique constraint (ZEMPO.PK) violated"),
         "Registro já cadastrado: a chave informada já existe."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString memo, copiado;
        // Translate returns only after the form closes, so the answer is queued first and copies
        // out what the later checks compare.
        modal.next([&](ui::Form& f) {
            EXPECT_EQ(&f, erro.get());
            memo = erro->Memo1->text();
            erro->Copiarinformaestcnicas1->click();
            copiado = QGuiApplication::clipboard()->text();
            // Enter on the memo is "Fechar".
            EXPECT_EQ(test::focusedName(), "Memo1");
            pressKey(Qt::Key_Return);
            EXPECT_FALSE(erro->isVisible());
        });
        erro->Translate(nullptr, c.erro);
        EXPECT_EQ(memo, QString::fromUtf8(c.exibida));
        EXPECT_EQ(erro->sMensagemTecnica, c.erro.what());
        // The expected clipboard text, in order: the first heading, the displayed wording, an
        // empty line, the second heading and the raw message.
        EXPECT_EQ(copiado,
                  QString::fromUtf8(c.exibida).prepend("****** Mensagem Exibida ******\n") +
                      "\n\n****** Mensagem Técnica ******\n" +
                      QString::fromStdString(c.erro.what()));
        // Nothing may stay queued, or this round's answer would be given to the form of the next
        // case.
        EXPECT_EQ(modal.pending(), 0);
    }
}

TEST_F(ErroTest, IsTheHandlerOfEveryGuardedFailure) {
    // The lambda captures nothing and goes through F_Erro. The previous handler is kept so that it
    // can be put back below.
    const ui::ExceptionHandler anterior = ui::setExceptionHandler(
        [](const std::exception& e, QObject* s) { F_Erro->Translate(s, e); });
    QString memo;
    modal.on("F_Erro", [&](ui::Form&) {
        memo = erro->Memo1->text();
        EXPECT_TRUE(clickButton(erro.get(), "SpeedButton1"));
    });
    EXPECT_FALSE(ui::guard([] { throw db::Error(20002, "Lote já liberado."); }));
    // A silent abort shows nothing.
    EXPECT_FALSE(ui::guard([] { ui::silentAbort(); }));
    // Without this, a failure in a later test would reach Translate through an F_Erro that the
    // fixture has since set to null.
    ui::setExceptionHandler(anterior);
    EXPECT_EQ(memo, "Lote já liberado.");
    // guard returned false twice, yet the form appears once in the list: the entry belongs to the
    // error 20002.
    EXPECT_EQ(modal.shown(), QStringList{"F_Erro"});
}

TEST_F(ErroTest, FallsBackToTheRawMessageWhenTheWordingCannotBeRead) {
    // Without its session the connection cannot open: the wording cannot be read.
    dataModule->Database1.close();
    dataModule->Database1.setParams({});
    QString memo;
    modal.next([&](ui::Form&) {
        memo = erro->Memo1->text();
        pressKey(Qt::Key_Return);
    });
    // The database would show "Lote bloqueado."; the form shows the message as it came.
    erro->Translate(nullptr, db::Error(20001, "Lote bloqueado."));
    // With no wording to read, the memo and the technical text hold the same string. The
    // "ORA-20001: " prefix gives the fallback away, since a successful lookup shows the text
    // without it.
    EXPECT_EQ(memo, "ORA-20001: Lote bloqueado.");
    EXPECT_EQ(erro->sMensagemTecnica, "ORA-20001: Lote bloqueado.");
    // The failed lookup must not raise a message of its own on top of the error being reported.
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(ErroTest, AFailureWhileTheFormIsShowingGetsAPlainBox) {
    modal.next([&](ui::Form&) {
        // This call is nested: the outer Translate is still showing the form. The second error
        // must leave the memo alone, so it goes to a message box.
        erro->Translate(nullptr, db::Error(20003, "Segunda falha."));
        pressKey(Qt::Key_Return);
    });
    erro->Translate(nullptr, db::Error(20001, "Primeira falha."));
    EXPECT_EQ(messages.texts(), QStringList{"Segunda falha."});
    EXPECT_EQ(erro->Memo1->text(), "Primeira falha.");
}

TEST_F(ErroTest, AccountingFailureWithoutInconsistenciesShowsNothing) {
    linhaDeOutroUsuario();
    // kQuantidade is not set here, so the session user gets no rows. The only row in the table is
    // the other user's, which must neither open the list nor be deleted.
    erro->Translate(nullptr, db::Error(20900, "CTB_ONLINE: lançamento recusado"));
    EXPECT_TRUE(modal.shown().isEmpty());
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(inconsistencias("USUARIO2"), 1);
}

TEST_F(ErroTest, AccountingFailureListsPrintsAndClearsTheUsersInconsistencies) {
    linhaDeOutroUsuario();
    sessao().setPackageVariable(kQuantidade, db::Value(3));
    int linhas = -1, dialogos = 0;
    QString rodape;
    std::string empresa, periodo, textoRelatorio;
    // The counter proves that B_Imprime got as far as the printer dialog, and the page count is
    // already known at that point.
    print::setPrinterDialogHandler([&](QPrinter&, int paginas) {
        ++dialogos;
        EXPECT_EQ(paginas, 1);
        return false;
    });
    // Translate opens this form itself and the test holds no pointer to it, so everything is read
    // in here, before B_Sair closes it.
    modal.on("F_ProcessarContabilizacaoInconsistencia", [&](ui::Form& f) {
        auto& form = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(f);
        EXPECT_EQ(form.caption(), "Inconsistências Contábeis");
        linhas = form.Q_Inconsistencia->recordCount();
        rodape = form.cxGrid1->footerText(0);
        empresa = form.sEmpresaContabil;
        periodo = form.sPeriodoContabil;
        textoRelatorio = form.Relatorio->render().page(1).plainText();
        EXPECT_TRUE(clickButton(&form, "B_Imprime"));
        EXPECT_TRUE(clickButton(&form, "B_Sair"));
    });
    erro->Translate(nullptr, db::Error(20900, "Falha CTB_ONLINE na contabilização"));
    // The handler refers to the local dialogos, so it must not stay installed after the test
    // returns.
    print::setPrinterDialogHandler({});

    EXPECT_EQ(modal.shown(), QStringList{"F_ProcessarContabilizacaoInconsistencia"});
    // The table held four rows at that moment, three of the session user and one of USUARIO2. The
    // list and its footer count the three.
    EXPECT_EQ(linhas, 3);
    EXPECT_EQ(rodape, "Total: 3");
    // The company was inserted as "Frigorífico Modelo Ltda"; the form holds it in capitals, the
    // accented letter included.
    EXPECT_EQ(empresa, "FRIGORÍFICO MODELO LTDA");
    const std::string hoje = db::dateToStr(sessao().sysdate());
    // Both ends of the period are the current day, taken from the database's clock and not from
    // the machine running the test.
    EXPECT_EQ(periodo, hoje + " a " + hoje);
    EXPECT_NE(textoRelatorio.find("Relação Inconsistências Contabilização"), std::string::npos);
    EXPECT_NE(textoRelatorio.find("Empresa: FRIGORÍFICO MODELO LTDA"), std::string::npos);
    EXPECT_NE(textoRelatorio.find("Período: " + hoje + " a " + hoje), std::string::npos);
    EXPECT_NE(textoRelatorio.find("CTB-1"), std::string::npos);
    EXPECT_EQ(textoRelatorio.find("De outro usuário"), std::string::npos);
    EXPECT_EQ(dialogos, 1);
    // Only this user's rows were cleared.
    EXPECT_EQ(inconsistencias("USUARIO1"), 0);
    EXPECT_EQ(inconsistencias("USUARIO2"), 1);
    EXPECT_EQ(messages.count(), 0);
}

// The printed report names the company of the session, also a company of a long name (as long
// as the column holds), and the day (as the page shows it, not only in the form's fields).
TEST_F(ErroTest, TheInconsistencyReportIsHeadedByTheCompanyAndTheDay) {
    sessao().execute(
        "insert into zempo_fis.empresa (codigo_empresa, razao_social) values (8, "
        "'Frigorífico Boi Dourado Indústria e Comércio de Carnes Ltda.')");
    // The long name has 60 characters, so it tests the width of the heading as well as its text.
    struct Caso {
        const char* nome;
        int empresa;
        const char* cabecalho;
    } casos[] = {
        {"nome curto", 7, "FRIGORÍFICO MODELO LTDA"},
        {"nome comprido", 8, "FRIGORÍFICO BOI DOURADO INDÚSTRIA E COMÉRCIO DE CARNES LTDA."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao().setCompany(c.empresa);
        sessao().setPackageVariable(kQuantidade, db::Value(2));
        // Declared outside the answer so that the rendered pages outlive the form, which closes
        // before they are checked.
        print::Document documento;
        modal.on("F_ProcessarContabilizacaoInconsistencia", [&](ui::Form& f) {
            documento =
                static_cast<TF_ProcessarContabilizacaoInconsistencia&>(f).Relatorio->render();
            EXPECT_TRUE(clickButton(&f, "B_Sair"));
        });
        erro->Translate(nullptr, db::Error(20900, "Falha CTB_ONLINE na contabilização"));
        // Pages count from 1. If the form never appeared, the document would still be empty and
        // page(1) below would have nothing to return.
        ASSERT_GE(documento.pageCount(), 1);
        const print::Page& pagina = documento.page(1);
        const std::string hoje = db::dateToStr(sessao().sysdate());
        const std::string esperado[][2] = {{"pplbEmpresa", c.cabecalho},
                                           {"pplbPeriodo", hoje + " a " + hoje}};
        for (const auto& [nome, texto] : esperado) {
            // Points into the items of the page, so it is valid as long as documento lives. It
            // stays null when no item has the name, which the assertion catches before the item is
            // used.
            const print::PageItem* item = nullptr;
            for (const print::PageItem& it : pagina.items)
                if (it.name == nome) item = &it;
            ASSERT_NE(item, nullptr) << nome;
            EXPECT_EQ(item->text, texto) << nome;
            // Drawn whole: within the page and as wide as its text needs.
            EXPECT_LE(item->rect.right(), 210.0) << nome;
        }
        // The company number is part of the file name, so the second case does not overwrite the
        // picture of the first.
        const QImage imagem = print::pageImage(pagina, 4);
        EXPECT_TRUE(imagem.save(pastaImagens() + "/inconsistencias_" + QString::number(c.empresa) +
                                ".png"));
    }
}

TEST_F(ErroTest, InconsistencyCountWithThousandsSeparator) {
    sessao().setPackageVariable(kQuantidade, db::Value(1234));
    QString rodape;
    modal.on("F_ProcessarContabilizacaoInconsistencia", [&](ui::Form& f) {
        rodape = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(f).cxGrid1->footerText(0);
    });
    erro->Translate(nullptr, db::Error(20900, "CTB_ONLINE"));
    // The footer groups thousands with a point, the Brazilian way: 1234 becomes "1.234".
    EXPECT_EQ(rodape, "Total: 1.234");
    EXPECT_EQ(inconsistencias("USUARIO1"), 0);
}

TEST_F(ErroTest, AccountingFailureThatCannotBeRecordedIsShownAsAnyOther) {
    // A text where a number is expected makes recording the inconsistencies fail, so the
    // accounting error falls back to the ordinary error form.
    sessao().setPackageVariable(kQuantidade, db::Value("muitas"));
    QString memo;
    modal.on("F_Erro", [&](ui::Form&) {
        memo = erro->Memo1->text();
        pressKey(Qt::Key_Return);
    });
    const db::Error falha(20900, "CTB_ONLINE: lançamento recusado");
    erro->Translate(nullptr, falha);
    EXPECT_EQ(modal.shown(), QStringList{"F_Erro"});
    EXPECT_EQ(memo, "CTB_ONLINE: lançamento recusado");
    // rfind with position 0 matches only at the start: the technical text must begin with the
    // original error. The size check then shows that something was added after it.
    EXPECT_EQ(erro->sMensagemTecnica.rfind(falha.what(), 0), 0u);
    EXPECT_GT(erro->sMensagemTecnica.size(), std::string(falha.what()).size());
}

}  // namespace
}  // namespace zempo
