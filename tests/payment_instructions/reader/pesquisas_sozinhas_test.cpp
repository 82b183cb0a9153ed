// The code lookups on a screen of their own, without the instruction editor: a bare widget with
// the few controls a rule names, an instruction row and a default bar-code type handed in. The
// strict payee-bank rule (name or refusal), the slip rule (label and the bank's default type,
// proposed once per bank) and the "Cadastrar Bancos" hook, each meeting only what it was given.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <vector>

#include "payment_instructions/ModalidadePesquisas.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/payment_instructions/support/fixture.h"

namespace zempo::modalidade_test::sozinhas {
namespace {

QString txt(const char* s) {
    return QString::fromUtf8(s);
}

// Builds the lookup object without an editor: everything it may touch is handed over in one
// context, partly as addresses of this fixture's members. The tests then set the row and call the
// exit rule or the click handler directly.
class PesquisasSozinhas : public ModalidadeTest {
protected:
    // Members are initialised in declaration order, so the row exists before the data source that
    // takes its address.
    PesquisasSozinhas() : linha(session.get(), "Q_Linha"), ds(&linha, "DS_Linha") {
        insere({.chave = 1});
        instrucao(1, 756, "30", 100);
        linha.sql().add(
            "SELECT m.*, b.nome BANCO_CREDITO FROM zempo_fin.titulo_pagar_modalidade m LEFT JOIN "
            "zempo_fin.banco b ON b.codigo_banco = m.codigo_banco_fornecedor");
        // Updates are cached and nothing here applies them, so the rules' writes stay in the open
        // row and are read back from it.
        linha.setCachedUpdates(true);
        linha.setUpdateObject(&nada);
        linha.open();
        linha.edit();

        tela = std::make_unique<QWidget>();
        tela->setObjectName("TelaSozinha");
        // Two of these edits share CODIGO_BANCO_FORNECEDOR, so the edit passed to CodigoExit, not
        // the column, decides whether the strict or the slip rule runs.
        const auto edit = [&](const char* nome, const char* campo) {
            auto* e = new ui::DBEdit(tela.get(), nome);
            e->setDataSource(&ds);
            e->setDataField(campo);
            return e;
        };
        edit("DBEdit156", "CODIGO_BANCO_FORNECEDOR");
        new ui::ToolButton(tela.get(), "SpeedButton29", "...");
        edit("DBEdtCodBancoFornSicoob", "CODIGO_BANCO_FORNECEDOR");
        new ui::ToolButton(tela.get(), "SpBBancoFornSicoob", "...");
        edit("DBEdTipoCodBarSicoob", "ID_TIPO_CODBAR");
        new ui::ToolButton(tela.get(), "cadBanco", "Cadastrar Bancos");

        ContextoPesquisas c;
        c.tela = tela.get();
        c.linha = [this]() -> db::Query& { return linha; };
        // Stands in for the default-type query: 756 gives 7, any other bank 0. Each request is
        // recorded, which lets a test count the calls.
        c.tipoCodBarPadrao = [this](double banco) {
            pedidos.push_back(banco);
            return banco == 756 ? 7.0 : 0.0;
        };
        c.novoCodBanco = &novoCodBanco;
        c.sqlTipoDocUnb = &listaGps;
        c.sqlFilialCitiBank = &listaFiliais;
        pesquisas = new PesquisasModalidade(std::move(c));
        pesquisas->criaControles();
    }

    QWidget* w(const char* nome) { return tela->findChild<QWidget*>(nome); }
    void banco(const db::Value& v) { linha.fieldByName("CODIGO_BANCO_FORNECEDOR").setValue(v); }
    std::string col(const char* c) { return linha.fieldByName(c).asString(); }

    // Declared before the row that points to it, so it is destroyed after the row.
    db::UpdateSql nada;
    db::Query linha;
    db::DataSource ds;
    std::unique_ptr<QWidget> tela;
    PesquisasModalidade* pesquisas = nullptr;
    std::vector<double> pedidos;
    double novoCodBanco = 0;
    std::string listaGps = SqlListaGPS(), listaFiliais = SqlListaFiliaisCitiBank();
};

TEST_F(PesquisasSozinhas, TheStrictRuleNamesOrRefusesTheBank) {
    banco(db::Value(237));
    pesquisas->CodigoExit(w("DBEdit156"));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(col("BANCO_CREDITO"), "BRADESCO");

    // The row still holds BRADESCO from the first half, so the empty name at the end proves that
    // the refusal clears it.
    banco(db::Value(555));
    bool abortou = false;
    // The refusal leaves the rule as db::Abort. It is caught here so that the message and the
    // cleared name can still be checked.
    try {
        pesquisas->CodigoExit(w("DBEdit156"));
    } catch (const db::Abort&) {
        abortou = true;
    }
    EXPECT_TRUE(abortou);
    EXPECT_EQ(messages.texts(),
              QStringList{txt("Banco do Fornecedor não Localizado! Por favor, verifique!")});
    EXPECT_EQ(col("BANCO_CREDITO"), "");
}

TEST_F(PesquisasSozinhas, TheSlipRuleAsksTheDefaultTypeOncePerBank) {
    // With the type emptied first, the 7 below can come only from the answer for bank 756.
    linha.fieldByName("ID_TIPO_CODBAR").clear();
    banco(db::Value(756));
    pesquisas->CodigoExit(w("DBEdtCodBancoFornSicoob"));
    EXPECT_EQ(pedidos, std::vector<double>{756});
    EXPECT_EQ(col("ID_TIPO_CODBAR"), "7");
    EXPECT_EQ(novoCodBanco, 756);
    auto* rotulo = tela->findChild<ui::Label*>("LblBancoFornSicoob");
    ASSERT_TRUE(rotulo);
    EXPECT_EQ(rotulo->caption(), "SICOOB");
    // The same bank again keeps the type it has.
    pesquisas->CodigoExit(w("DBEdtCodBancoFornSicoob"));
    // Still one request after two exits: the bank equals the one remembered in novoCodBanco, so
    // the default is not asked for again.
    EXPECT_EQ(pedidos, std::vector<double>{756});
}

TEST_F(PesquisasSozinhas, CadastrarBancosOpensTheRegisterOverTheScreen) {
    QStringList abertos;
    RegistraCadastroBancos([&](QWidget* pai) { abertos << pai->objectName(); });
    pesquisas->CadastraBancosClick(w("cadBanco"));
    // Without a hook the second click must do nothing, hence one entry in the list. Clearing it
    // also drops a lambda that refers to this test's local list.
    RegistraCadastroBancos(nullptr);
    pesquisas->CadastraBancosClick(w("cadBanco"));
    EXPECT_EQ(abertos, QStringList{"TelaSozinha"});
}

}  // namespace
}  // namespace zempo::modalidade_test::sozinhas
