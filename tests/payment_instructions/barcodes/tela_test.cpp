// The bar-code pages of the instruction editor, driven as a user does: the slip pages' code
// edits (checks on leaving and on Enter, the cut by the layout of the row's bar-code type, the
// layout radios, the clear buttons), the field grid and its copy-back, the bar-code type
// lookup, the bills-and-taxes pages (code, typed-line blocks, due date, value, entry modes),
// and screenshots of a slip page with a cut code and of a bills page.
#include <gtest/gtest.h>

#include <QString>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "forms/base/ControlGrid.h"
#include "forms/base/PesquisaGlobal.h"
#include "payment_instructions/CodigoBarras.h"
#include "payment_instructions/ModalidadeCodigoBarras.h"
#include "platform/db/abort.h"
#include "platform/db/datetime.h"
#include "platform/db/query.h"
#include "platform/ui/dataaware.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/keys.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/payment_instructions/barcodes/codigos.h"
#include "tests/payment_instructions/support/fixture.h"

namespace zempo::modalidade_test {
namespace {

using test::typeInto;
using ui::MessageButton;
using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

QString tx(const char* s) {
    return QString::fromUtf8(s);
}

using namespace codigos;

const std::string kBoletoBB = boleto("001", "9", "1000", "0000150075", "0000001234567000000012317");

const char* const kCodigoErrado =
    "Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!";
const char* const kLinhaErrada =
    "Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!";
const char* const kSemBanco = "Informe o banco do fornecedor/pagamento para continuar!";

class Barras : public ModalidadeTest {
protected:
    using Acao = std::function<void(Editor&)>;

    Barras() {
        pesquisa = ui::make<TF_PesquisaGlobal>();
        F_PesquisaGlobal = pesquisa.get();
        insere({.chave = 1});
        // Each bank's default type (the view keys the bank's layout by it) and another one.
        for (const auto& [id, banco, descricao, padrao] :
             std::initializer_list<std::tuple<int, int, const char*, int>>{
                 {10, 1, "BB CONVENIO 7", 1},
                 {11, 1, "BB OUTRO", 0},
                 {20, 341, "ITAU 109", 1},
                 {30, 237, "BRADESCO 09", 1},
                 {40, 33, "SANTANDER RCR", 1},
                 {50, 756, "SICOOB 1", 1}})
            executa(
                "INSERT INTO zempo_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao, "
                "codigo_barra_padrao) VALUES (:i, :b, :d, :p)",
                {{"i", id}, {"b", banco}, {"d", descricao}, {"p", padrao}});
        // Banco do Brasil's layout: bar code and typed line.
        for (const auto& [ordem, campo, posicao, tamanho, descricao, tipo] :
             std::initializer_list<std::tuple<int, const char*, int, int, const char*, int>>{
                 {1, "CODIGO_BANCO", 1, 3, "BANCO", 0},
                 {2, "FATOR_VENCIMENTO", 6, 4, "FATOR VENCIMENTO", 0},
                 {3, "VALOR_DOCUMENTO", 10, 10, "VALOR", 0},
                 {4, "NOSSO_NUMERO", 26, 5, "NOSSO NÚMERO", 0},
                 {5, "NOSSO_NUMERO", 31, 12, "NOSSO NÚMERO", 0},
                 {6, "CARTEIRA", 43, 2, "CARTEIRA", 0},
                 {7, "DIGITO_CODIGO_BARRA", 5, 1, "DÍGITO", 0},
                 {21, "CODIGO_BANCO", 1, 3, "BANCO", 1},
                 {22, "DIGITO_CODIGO_BARRA", 33, 1, "DÍGITO", 1},
                 {23, "VALOR_DOCUMENTO", 38, 10, "VALOR", 1},
                 {24, "CARTEIRA", 30, 2, "CARTEIRA", 1}})
            layout(ordem, campo, posicao, tamanho, descricao, tipo);
    }
    ~Barras() override { F_PesquisaGlobal = nullptr; }

    void layout(int ordem, const char* campo, int posicao, int tamanho, const char* descricao,
                int tipo) {
        executa(
            "INSERT INTO zempo_fin.config_boleto (sequencial_config_boleto, codigo_banco, ordem, "
            "nome_campo, posicao, tamanho, descricao, tipo) VALUES (:s, 1, :o, :c, :p, :t, :d, "
            ":tipo)",
            {{"s", ++chave},
             {"o", ordem},
             {"c", campo},
             {"p", posicao},
             {"t", tamanho},
             {"d", descricao},
             {"tipo", tipo}});
    }

    // The editor on a stored instruction of payable 1 (paying bank and payment type; payee
    // bank 1, a valid payee and bar-code type 10 unless told), being edited.
    // The description is the payment type's as its selector stores it (the pages' captions
    // show it).
    void existente(int banco, const char* codigo, const Acao& acao, int tipoCodBar = 10,
                   const char* descricao = nullptr) {
        executa("DELETE FROM zempo_fin.titulo_pagar_modalidade");
        const int k = instrucao(1, banco, codigo, 100);
        executa(
            "UPDATE zempo_fin.titulo_pagar_modalidade SET codigo_banco_fornecedor = 1, "
            "id_tipo_codbar = :t, razao_social_favorecido = 'JOSE CARLOS MENEZES', "
            "tipo_pessoa_favorecido = 'F', cnpj_cpf_favorecido = '31415926590', "
            "descricao_modalidade = :d WHERE id_titulo_pagar_modalidade = :k",
            {{"t", tipoCodBar ? db::Value(tipoCodBar) : db::Value()},
             {"d", descricao ? db::Value(std::string(descricao)) : db::Value()},
             {"k", k}});
        comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
            d.ReabreModalidades();
            modal.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form& f) {
                auto& e = static_cast<Editor&>(f);
                EXPECT_EQ(e.MainTable->state(), db::DataSetState::Edit);
                acao(e);
                if (!e.isVisible()) return;  // saved and closed by the steps
                if (e.MainTable && e.MainTable->isEditing()) e.MainTable->cancel();
                EXPECT_TRUE(test::clickButton(&e, "B_Sair"));
            });
            d.SpeedButton2Click(d.SpeedButton2);
        });
    }

    static std::string coluna(Editor& e, const char* c) {
        return e.MainTable->fieldByName(c).asString();
    }
    static void poeColuna(Editor& e, const char* c, const char* v) {
        if (*v)
            e.MainTable->fieldByName(c).setAsString(v);
        else
            e.MainTable->fieldByName(c).clear();
    }
    static QLineEdit* edit(Editor& e, const char* nome) {
        auto* l = qobject_cast<QLineEdit*>(e.controle(tx(nome)));
        EXPECT_TRUE(l) << nome;
        return l;
    }
    // The page that holds the control brought to the front and the control focused, as a
    // click on it. The header's bank edit, focused at show, lays the tabs out again when left:
    // it is left here without that rule.
    static bool foca(Editor& e, const char* nome) {
        for (QWidget* w = e.controle(tx(nome)); w && w != &e; w = w->parentWidget())
            if (auto* pg = qobject_cast<ui::TabSheet*>(w)) {
                pg->setTabVisible(true);
                pg->pageControl()->setActivePage(pg);
            }
        auto* banco = ui::asControl(e.DBEdit2);
        const ui::NotifyEvent saida = banco->onExit;
        if (test::focusedName() == "DBEdit2") banco->onExit = nullptr;
        const bool ok = test::focusOn(e.controle(tx(nome)));
        banco->onExit = saida;
        return ok;
    }
    // The text put into the edit (as the reader does into a plain edit, typed into one bound
    // to the row) and the edit left with Tab.
    static void sai(Editor& e, const char* nome, const std::string& t) {
        ASSERT_TRUE(foca(e, nome)) << nome;
        if (dynamic_cast<ui::DataBinding*>(e.controle(tx(nome)))) {
            edit(e, nome)->selectAll();
            test::typeText(QString::fromStdString(t));
        } else {
            edit(e, nome)->setText(QString::fromStdString(t));
        }
        test::pressKey(Qt::Key_Tab);
    }
    // A block of the typed line as the user left it: in its column.
    static void poeBloco(Editor& e, int b, const std::string& t) {
        e.MainTable->fieldByName("LINHA_DIGITAVEL_BLOCO" + std::to_string(b + 1)).setAsString(t);
    }
    // The text put into the edit and Enter pressed there.
    static void enter(Editor& e, const char* nome, const std::string& t) {
        ASSERT_TRUE(foca(e, nome)) << nome;
        edit(e, nome)->setText(QString::fromStdString(t));
        test::pressKey(Qt::Key_Return);
    }
    static void radio(Editor& e, const char* nome, int item) {
        auto* g = qobject_cast<ui::RadioGroup*>(e.controle(tx(nome)));
        ASSERT_TRUE(g) << nome;
        g->setItemIndex(item);
    }
    static QString legenda(Editor& e, const char* nome) {
        auto* l = qobject_cast<ui::Label*>(e.controle(tx(nome)));
        EXPECT_TRUE(l) << nome;
        return l ? l->caption() : QString();
    }
    // The field grid's rows: caption, value, column.
    static std::vector<std::string> grade(Editor& e) {
        std::vector<std::string> v;
        db::Query& g = *e.Q_Grid;
        if (!g.active()) return v;
        for (int i = 0; i < g.rowCount(); ++i)
            v.push_back(g.valueAt(i, g.fieldByName("DESCRICAO_CAMPO")).asString() + "=" +
                        g.valueAt(i, g.fieldByName("VALOR_CAMPO")).asString() + "@" +
                        g.valueAt(i, g.fieldByName("NOME_CAMPO")).asString());
        return v;
    }
    // The search dialog's next run: the row whose column holds the value accepted, or the
    // dialog cancelled (nullptr).
    void escolhe(const char* coluna, const char* valor) {
        modal.next([=, this](ui::Form& f) {
            auto& d = static_cast<TF_PesquisaGlobal&>(f);
            sqlPesquisa = d.Query->sql().text();
            if (!valor) {
                EXPECT_TRUE(test::clickButton(&d, "B_Cancela"));
                return;
            }
            d.Query->first();
            while (!d.Query->eof() && d.Query->fieldByName(coluna).asString() != valor)
                d.Query->next();
            ASSERT_FALSE(d.Query->eof()) << valor;
            EXPECT_TRUE(test::clickButton(&d, "B_OK"));
        });
    }

    int chave = 0;
    ui::FormPtr<TF_PesquisaGlobal> pesquisa;
    std::string sqlPesquisa;
};

const char* const kCurto =
    "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização "
    "desse banco!\rExistem campos parametrizados que vão até a posição 44 e o código de barras "
    "informado possui apenas 43 posições.";

// ---------------------------------------------------------------- the cut and the grid

TEST_F(Barras, SlipPageWithACutCode) {
    existente(
        1, "30",
        [&](Editor& e) {
            enter(e, "edtCodBarBB", kBoletoBB);
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
            EXPECT_NE(test::focusedName(), "edtCodBarBB");
            EXPECT_EQ(coluna(e, "VALOR_DOCUMENTO"), "1500,75");
            EXPECT_EQ(coluna(e, "NOSSO_NUMERO"), "12345670000000123");
            EXPECT_EQ(
                grade(e),
                (std::vector<std::string>{
                    "BANCO=1@CODIGO_BANCO", "FATOR VENCIMENTO=1000@FATOR_VENCIMENTO",
                    "VALOR=1500,75@VALOR_DOCUMENTO", "NOSSO NÚMERO=12345670000000123@NOSSO_NUMERO",
                    "CARTEIRA=17@CARTEIRA", "DÍGITO=9@DIGITO_CODIGO_BARRA"}));
            e.TipoCodBarExit(e.controle("dbtTipoCodBarBB"));
            foto(e, "BoletoBancoDoBrasil");
        },
        10, "Liquidação de Títulos do próprio Banco");
}

TEST_F(Barras, TheCutByEnterAsATable) {
    const std::string zero = boleto("001", "9", "1000", "0000150075", "0000001234567000000012310");
    struct Caso {
        const char* nome;
        int leiaute;  // the radio's item
        std::string texto;
        const char* mensagem;  // nullptr: none
        std::vector<std::pair<const char*, const char*>> colunas;
    };
    const std::vector<Caso> casos = {
        {"bar code",
         0,
         kBoletoBB,
         nullptr,
         {{"CODIGO_BANCO", "1"},
          {"DIGITO_CODIGO_BARRA", "9"},
          {"FATOR_VENCIMENTO", "1000"},
          {"VALOR_DOCUMENTO", "1500,75"},
          {"NOSSO_NUMERO", "12345670000000123"},
          {"CARTEIRA", "17"}}},
        {"typed line, its own layout",
         1,
         linhaDe(kBoletoBB),
         nullptr,
         {{"CODIGO_BANCO", "1"},
          {"DIGITO_CODIGO_BARRA", "9"},
          {"VALOR_DOCUMENTO", "1500,75"},
          {"CARTEIRA", "17"},
          {"NOSSO_NUMERO", "ANTES"},
          {"FATOR_VENCIMENTO", ""}}},
        {"43 digits against a layout to 44",
         0,
         zero.substr(0, 43),
         kCurto,
         {{"NOSSO_NUMERO", "ANTES"}, {"VALOR_DOCUMENTO", ""}}},
        {"the no-op sentinel", 0, "!", nullptr, {{"NOSSO_NUMERO", "ANTES"}}},
        {"a wrong check digit never reaches the row",
         0,
         troca(kBoletoBB, 5),
         kCodigoErrado,
         {{"NOSSO_NUMERO", "ANTES"}, {"CODIGO_BANCO", ""}}},
        {"a letter gets the check message",
         0,
         kBoletoBB.substr(0, 30) + "X",
         kCodigoErrado,
         {{"NOSSO_NUMERO", "ANTES"}}},
        {"a wrong typed line",
         1,
         troca(linhaDe(kBoletoBB), 21),
         kLinhaErrada,
         {{"NOSSO_NUMERO", "ANTES"}}},
    };
    existente(1, "30", [&](Editor& e) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            for (const char* col : {"CODIGO_BANCO", "DIGITO_CODIGO_BARRA", "FATOR_VENCIMENTO",
                                    "VALOR_DOCUMENTO", "CARTEIRA"})
                poeColuna(e, col, "");
            poeColuna(e, "NOSSO_NUMERO", "ANTES");
            radio(e, "rgTipoLayoutBB", c.leiaute);
            messages.clear();
            enter(e, "edtCodBarBB", c.texto);
            if (c.mensagem) {
                EXPECT_EQ(messages.texts(), QStringList{tx(c.mensagem)});
                EXPECT_EQ(test::focusedName(), "edtCodBarBB");
            } else {
                EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
            }
            for (const auto& [col, v] : c.colunas) EXPECT_EQ(coluna(e, col), v) << col;
        }
    });
}

TEST_F(Barras, NoLayoutRowsAndAColumnNoLayoutMayFill) {
    existente(
        1, "30",
        [&](Editor& e) {
            // Type 11 is not the bank's default: no layout rows, the grid stays empty, with no
            // live row to type into.
            EXPECT_FALSE(e.Q_Grid->active());
            poeColuna(e, "NOSSO_NUMERO", "ANTES");
            enter(e, "edtCodBarBB", kBoletoBB);
            EXPECT_TRUE(messages.texts().isEmpty());
            EXPECT_EQ(coluna(e, "NOSSO_NUMERO"), "ANTES");
            EXPECT_TRUE(grade(e).empty());
            auto* cg = e.findChild<ControlGrid*>("cgCamposBoletoTabDupBancariaBB");
            ASSERT_TRUE(cg);
            EXPECT_TRUE(cg->panel()->isHidden());
            // Back to the bank's default type: the grid's rows, the live row shown.
            poeColuna(e, "ID_TIPO_CODBAR", "10");
            e.TipoCodBarExit(e.controle("dbtTipoCodBarBB"));
            EXPECT_EQ(grade(e).size(), 6u);
            EXPECT_FALSE(cg->panel()->isHidden());
        },
        11);
    layout(8, "VALOR", 10, 10, "VALOR A PAGAR", 0);
    existente(1, "30", [&](Editor& e) {
        poeColuna(e, "NOSSO_NUMERO", "ANTES");
        enter(e, "edtCodBarBB", kBoletoBB);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.last().text.contains("VALOR")) << messages.last().text.toStdString();
        EXPECT_EQ(messages.last().type, ui::MessageType::Error);
        EXPECT_EQ(coluna(e, "NOSSO_NUMERO"), "ANTES");
        EXPECT_EQ(coluna(e, "VALOR"), "100");
        // The grid shows what a layout may fill, the other column left out.
        EXPECT_EQ(grade(e).size(), 6u);
    });
}

TEST_F(Barras, TheGridCopiesBackOnLeavingOnRowChangeAndOnSave) {
    existente(1, "30", [&](Editor& e) {
        enter(e, "edtCodBarBB", kBoletoBB);
        db::Query& g = *e.Q_Grid;
        ASSERT_TRUE(g.active());
        // A new grid row is refused without a message (the silent abort).
        const int linhas = g.recordCount();
        EXPECT_THROW(g.append(), db::Abort);
        EXPECT_EQ(g.state(), db::DataSetState::Browse);
        EXPECT_EQ(g.recordCount(), linhas);
        // Leaving the grid's edit writes the current row's value into its column.
        ASSERT_TRUE(g.locate("NOME_CAMPO", db::Value("NOSSO_NUMERO")));
        ASSERT_TRUE(typeInto(e.controle("dbeCampoBoletoBB"), "777"));
        ASSERT_TRUE(test::focusOn(e.controle("edtCodBarBB")));
        EXPECT_EQ(coluna(e, "NOSSO_NUMERO"), "777");
        // Changing the grid's row writes the row being left.
        ASSERT_TRUE(g.locate("NOME_CAMPO", db::Value("CARTEIRA")));
        g.edit();
        g.fieldByName("VALOR_CAMPO").setAsString("21");
        g.first();
        EXPECT_EQ(coluna(e, "CARTEIRA"), "21");
        // The save copies every grid row first, before its checks (the payable's open value
        // against the slip's).
        ASSERT_TRUE(g.locate("NOME_CAMPO", db::Value("VALOR_DOCUMENTO")));
        g.edit();
        g.fieldByName("VALOR_CAMPO").setAsString("1000");
        g.post();
        EXPECT_EQ(coluna(e, "VALOR_DOCUMENTO"), "1500,75");
        EXPECT_TRUE(test::clickButton(&e, "B_Grava"));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    });
    EXPECT_DOUBLE_EQ(
        valor("SELECT valor_documento FROM zempo_fin.titulo_pagar_modalidade").asFloat(), 1000);
    EXPECT_EQ(valor("SELECT carteira FROM zempo_fin.titulo_pagar_modalidade").asString(), "21");
    EXPECT_EQ(valor("SELECT nosso_numero FROM zempo_fin.titulo_pagar_modalidade").asString(),
              "777");
}

TEST_F(Barras, TheLayoutRadioShowsItsLayoutAndCaption) {
    existente(1, "30", [&](Editor& e) {
        EXPECT_EQ(grade(e).size(), 6u);
        radio(e, "rgTipoLayoutBB", 1);
        EXPECT_EQ(legenda(e, "lblCodBarBB"), tx("Linha Digitável"));
        EXPECT_EQ(grade(e),
                  (std::vector<std::string>{"BANCO= @CODIGO_BANCO", "DÍGITO= @DIGITO_CODIGO_BARRA",
                                            "VALOR= @VALOR_DOCUMENTO", "CARTEIRA= @CARTEIRA"}));
        radio(e, "rgTipoLayoutBB", 0);
        EXPECT_EQ(legenda(e, "lblCodBarBB"), tx("Código de Barra"));
        EXPECT_EQ(grade(e).size(), 6u);
    });
}

// ---------------------------------------------------------------- slip entry per member

struct MembroBoleto {
    int banco;
    const char* leiaute;  // the bank's LEIAUTE_PAGFOR
    const char* codigo;   // a payment type whose codes are checked
    const char* edit;
    const char* radio;
    const char* legenda;
    const char* bancoObrigatorio;
};

const std::vector<MembroBoleto>& membros() {
    static const std::vector<MembroBoleto> t = {
        {237, "PAGFOR", "31", "ed_Codigo_Barra", "rg_Linha_Barra", "lb_Linha_Barra", nullptr},
        {399, "CNAB 240", "31", "edtCodBarHSBC", "rgTipoLayoutHSBC", "Label20", nullptr},
        {1, "CNAB 240", "30", "edtCodBarBB", "rgTipoLayoutBB", "lblCodBarBB", nullptr},
        {356, "CNAB 240", "31", "edtCodBarReal", "rgTipoLayoutReal", "lblCodBarReal", nullptr},
        {409, "CNAB 240", "30", "edtCodBarUnb", "rgTipoLayoutUnb", "lblCodBarUnb", nullptr},
        {745, "CNAB 240", "081", "edtCodBarCtb", "rgTipoLayoutCtb", "lblCodBarCtb", nullptr},
        {341, "CNAB 240", "13", "edtCodBarItau", "rgTipoLayoutItau", "lblCodBarItau", nullptr},
        {33, "CNAB 240", "30", "edtCodBarSantander", "rgTipoLayoutSantander", "lblCodBarSantander",
         nullptr},
        {237, "CNAB 240", "19", "edtCodBarBradesco", "rgTipoLayoutBradesco", nullptr, nullptr},
        {756, "CNAB 240", "31", "EdtCodBarraSicoob", "RdGTipoLayoutSicoob", "Label296",
         "DBEdtCodBancoFornSicoob"},
        {41, "CNAB 240", "30", "edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout",
         "lblBanrisulCodBarras", "edtBanrisulBancoFornecedorTT"},
        {422, "CNAB 240", "COB", "edtSafraCodBarraTT", "rgpSafraTipoLayout", "lblSafraCodBarras",
         "edtSafraBancoFornecedorTT"},
        {637, "CNAB 240", "31", "edtSofisaCodBarraTT", "rgpSofisaTipoLayout", "lblSofisaCodBarras",
         "edtSofisaBancoFornecedorTT"},
    };
    return t;
}

// Which payment types switch each member's checks on: its listed codes, compared whole, or
// found within its list on the four banks with database lists.
TEST(CodigosConferidos, PerMember) {
    const struct {
        int banco;
        const char* leiaute;
        std::vector<const char*> sim, nao;
    } casos[] = {
        {237, "PAGFOR", {"31"}, {"30", "3", ""}},
        {399, "", {"31"}, {"30", "1"}},
        {1, "", {"30", "31"}, {"3", "0, 31", "11"}},
        {356, "", {"30", "31"}, {"13"}},
        {409, "", {"30", "31"}, {"081"}},
        {745, "", {"081"}, {"81", "08", "30"}},
        {341, "", {"13", "19", "28", "30", "31"}, {"11", "1"}},
        {33, "", {"11", "30", "31"}, {"13", "1"}},
        {237, "CNAB 240", {"19", "30", "31"}, {"13", "28"}},
        {756, "", {"30", "31", "0", "3"}, {"32", "CAB"}},
        {41, "", {"30", "31", "1"}, {"13"}},
        {422, "", {"CAB", "COB", "AB"}, {"30", "31", "CAD"}},
        {637, "", {"30", "31"}, {"11"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.leiaute);
        const codbar::PaginaBoleto* p = codbar::boletoDoBanco(c.banco, c.leiaute);
        ASSERT_TRUE(p);
        for (const char* m : c.sim) EXPECT_TRUE(codbar::codigoConferido(*p, m)) << m;
        for (const char* m : c.nao) EXPECT_FALSE(codbar::codigoConferido(*p, m)) << m;
    }
    // A bank without a slip page has no member.
    EXPECT_EQ(codbar::boletoDoBanco(104, ""), nullptr);
}

TEST_F(Barras, SlipEntryPerMember) {
    const std::string linha = linhaDe(kBoletoBB);
    for (const MembroBoleto& m : membros()) {
        SCOPED_TRACE(std::string(m.edit) + " of bank " + std::to_string(m.banco));
        executa("UPDATE zempo_fin.banco SET leiaute_pagfor = :l WHERE codigo_banco = 237",
                {{"l", m.leiaute}});
        existente(m.banco, m.codigo, [&](Editor& e) {
            messages.clear();
            // Leaving: each check, its message, the focus back in the member's own edit.
            const struct {
                int leiaute;
                std::string texto;
                const char* mensagem;
            } erros[] = {
                {0, troca(kBoletoBB, 5), kCodigoErrado},
                {0, kBoletoBB + "1",
                 "Atenção! Quantidade de dígitos do Código de Barra Incorreta!"},
                {1, troca(linha, 10), kLinhaErrada},
                {1, troca(linha, 33), kLinhaErrada},
            };
            for (const auto& c : erros) {
                radio(e, m.radio, c.leiaute);
                messages.clear();
                sai(e, m.edit, c.texto);
                EXPECT_EQ(messages.texts(), QStringList{tx(c.mensagem)}) << c.texto;
                EXPECT_EQ(test::focusedName(), m.edit);
            }
            // A bar code passes and is not cut by leaving; a typed line is cut.
            poeColuna(e, "VALOR_DOCUMENTO", "");
            radio(e, m.radio, 0);
            messages.clear();
            sai(e, m.edit, kBoletoBB);
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
            EXPECT_NE(test::focusedName(), m.edit);
            EXPECT_EQ(coluna(e, "VALOR_DOCUMENTO"), "");
            radio(e, m.radio, 1);
            if (m.legenda && m.banco != 237) {
                EXPECT_EQ(legenda(e, m.legenda), tx("Linha Digitável"));
            }
            sai(e, m.edit, linha);
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
            EXPECT_EQ(coluna(e, "VALOR_DOCUMENTO"), "1500,75");
            // Without the payee bank the tabs that need it say so first and go to its edit.
            if (m.bancoObrigatorio) {
                poeColuna(e, "CODIGO_BANCO_FORNECEDOR", "");
                messages.clear();
                sai(e, m.edit, kBoletoBB);
                ASSERT_EQ(messages.count(), 1);
                EXPECT_EQ(messages.last().text, tx(kSemBanco));
                EXPECT_EQ(messages.last().title, tx(".:: Advertência ::."));
                EXPECT_EQ(test::focusedName(), m.bancoObrigatorio);
            }
        });
    }
}

TEST_F(Barras, MemberDifferences) {
    // Santander: a typed line left stores its bar code.
    existente(33, "31", [&](Editor& e) {
        radio(e, "rgTipoLayoutSantander", 1);
        sai(e, "edtCodBarSantander", linhaDe(kBoletoBB));
        EXPECT_EQ(coluna(e, "CODIGO_BARRA_BOLETO"), kBoletoBB);
        radio(e, "rgTipoLayoutSantander", 0);
        sai(e, "edtCodBarSantander", "!");
        EXPECT_EQ(coluna(e, "CODIGO_BARRA_BOLETO"), kBoletoBB);
        EXPECT_TRUE(messages.texts().isEmpty());
        // One Enter: the cut, the focus moved on, the exit's checks and write after it.
        radio(e, "rgTipoLayoutSantander", 1);
        poeColuna(e, "CODIGO_BARRA_BOLETO", "");
        poeColuna(e, "VALOR_DOCUMENTO", "");
        enter(e, "edtCodBarSantander", linhaDe(kBoletoBB));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
        EXPECT_NE(test::focusedName(), "edtCodBarSantander");
        EXPECT_EQ(coluna(e, "VALOR_DOCUMENTO"), "1500,75");
        EXPECT_EQ(coluna(e, "CODIGO_BARRA_BOLETO"), kBoletoBB);
    });
    // Safra checks "CAB" and "COB", not "30"; a type of no member's codes leaves the edit
    // unchecked, and a typed line is still cut on leaving.
    existente(422, "30", [&](Editor& e) {
        poeColuna(e, "VALOR_DOCUMENTO", "");
        e.CodBarBoletoExit(e.controle("edtSafraCodBarraTT"));
        edit(e, "edtSafraCodBarraTT")->setText(QString::fromStdString(troca(kBoletoBB, 5)));
        e.CodBarBoletoExit(e.controle("edtSafraCodBarraTT"));
        radio(e, "rgpSafraTipoLayout", 1);
        edit(e, "edtSafraCodBarraTT")->setText(QString::fromStdString(linhaDe(kBoletoBB)));
        e.CodBarBoletoExit(e.controle("edtSafraCodBarraTT"));
        EXPECT_TRUE(messages.texts().isEmpty());
        EXPECT_EQ(coluna(e, "VALOR_DOCUMENTO"), "1500,75");
    });
    // Citibank's Enter tests the trimmed text: blanks around the sentinel cut nothing.
    existente(745, "081", [&](Editor& e) {
        poeColuna(e, "VALOR_DOCUMENTO", "");
        enter(e, "edtCodBarCtb", "  !  ");
        EXPECT_EQ(coluna(e, "VALOR_DOCUMENTO"), "");
        // Leaving checks the text as typed: only "!" itself is the sentinel.
        EXPECT_EQ(messages.texts(), QStringList{tx(kCodigoErrado)});
        EXPECT_EQ(test::focusedName(), "edtCodBarCtb");
        // The clear button empties the edit and puts the focus there.
        edit(e, "edtCodBarCtb")->setText("!");
        ASSERT_TRUE(test::focusOn(e.controle("dbeCampoBoletouCtb")));
        edit(e, "edtCodBarCtb")->setText("123");
        EXPECT_TRUE(test::clickButton(&e, "SpeedButton20"));
        EXPECT_EQ(edit(e, "edtCodBarCtb")->text(), "");
        EXPECT_EQ(test::focusedName(), "edtCodBarCtb");
    });
    // Bradesco CNAB 240's radio is served by Itaú's: the Itaú caption follows it.
    existente(237, "30", [&](Editor& e) {
        radio(e, "rgTipoLayoutBradesco", 1);
        EXPECT_EQ(legenda(e, "lblCodBarItau"), tx("Linha Digitável"));
        EXPECT_EQ(grade(e).size(), 4u);
    });
    // Bradesco Pagfor's radio: without a payee bank it rebuilds the grid; with one it leaves
    // the bank through its rule, which shows the bar-code type again.
    executa("UPDATE zempo_fin.banco SET leiaute_pagfor = 'PAGFOR' WHERE codigo_banco = 237");
    existente(237, "31", [&](Editor& e) {
        ASSERT_TRUE(foca(e, "ed_Codigo_Barra"));
        qobject_cast<ui::Label*>(e.controle("lblTipoCodBar"))->setCaption("");
        radio(e, "rg_Linha_Barra", 1);
        EXPECT_EQ(legenda(e, "lb_Linha_Barra"), tx("Linha Digitável"));
        EXPECT_EQ(legenda(e, "lblTipoCodBar"), "BB CONVENIO 7");
        EXPECT_EQ(grade(e).size(), 4u);
        poeColuna(e, "CODIGO_BANCO_FORNECEDOR", "");
        e.Q_Grid->close();
        radio(e, "rg_Linha_Barra", 0);
        EXPECT_EQ(grade(e).size(), 6u);
    });
    executa("UPDATE zempo_fin.banco SET leiaute_pagfor = 'CNAB 240' WHERE codigo_banco = 237");
    // Banco do Brasil's clear button.
    existente(1, "30", [&](Editor& e) {
        edit(e, "edtCodBarBB")->setText("123");
        EXPECT_TRUE(test::clickButton(&e, "btnApagaCodBarBB"));
        EXPECT_EQ(edit(e, "edtCodBarBB")->text(), "");
        EXPECT_EQ(test::focusedName(), "edtCodBarBB");
    });
}

// ---------------------------------------------------------------- the bar-code type

struct MembroTipo {
    int banco;
    const char* leiaute;
    const char* codigo;
    const char* tipo;
    const char* botao;
    const char* rotulo;
    const char* bancoEdit;
    bool f3;  // F3 in the type edit presses the button (its condition met)
};

TEST_F(Barras, BarCodeTypeLookupPerMember) {
    const std::vector<MembroTipo> t = {
        {1, "CNAB 240", "30", "dbtTipoCodBarBB", "psqTipoCodBarBB", "lblTipoCodBarBB",
         "dbtCodBancoFornBB", true},
        {237, "PAGFOR", "31", "dbtTipoCodBar", "psqTipoCodBar", "lblTipoCodBar", "edBanco", true},
        {399, "CNAB 240", "31", "dbtTipoCodBarHSBC", "psqTipoCodBarHSBC", "lblTipoCodBarHSBC",
         "DBEdit13", true},
        {356, "CNAB 240", "30", "dbtTipoCodBarReal", "psqTipoCodBarReal", "lblTipoCodBarReal",
         "dbtCodBancoFornReal", true},
        {409, "CNAB 240", "30", "dbtTipoCodBarUnb", "psqTipoCodBarUnb", "lblTipoCodBarUnb",
         "dbtCodBancoFornUnb", true},
        {745, "CNAB 240", "081", "dbtTipoCodBarCtb", "psqTipoCodBarCtb", "lblTipoCodBarCtb",
         "dbtCodBancoFornCtb", true},
        {341, "CNAB 240", "30", "dbtTipoCodBarItau", "psqTipoCodBarItau", "lblTipoCodBarItau",
         "dbtCodBancoFornItau", true},
        {33, "CNAB 240", "30", "dbtTipoCodBarSantander", "psqTipoCodBarSantander",
         "lblTipoCodBarSantander", "dbtCodBancoFornSantander", true},
        {237, "CNAB 240", "30", "dbtTipoCodBarBradesco", "psqTipoCodBarbradesco",
         "lblTipoCodBarBradesco", "dbtCodBancoFornBradesco", true},
        {756, "CNAB 240", "31", "DBEdTipoCodBarSicoob", "SpBTipoCodigoBarraSicoob",
         "LblTipoCodigoBarraSicoob", "DBEdtCodBancoFornSicoob", false},
        {637, "CNAB 240", "31", "edtSofisaTipoCodBarraTT", "btnSofisaTipoCodigoBarra",
         "LblTipoCodigoBarraSofisa", "edtSofisaBancoFornecedorTT", true},
        {41, "CNAB 240", "30", "edtBanrisulTipoCodBarraTT", "btnBanrisulTipoCodigoBarra",
         "LblTipoCodigoBarraBanrisul", "edtBanrisulBancoFornecedorTT", true},
        {422, "CNAB 240", "COB", "edtSafraTipoCodBarraTT", "btnSafraTipoCodigoBarra",
         "LblTipoCodigoBarraSafra", "edtSafraBancoFornecedorTT", true},
    };
    for (const MembroTipo& m : t) {
        SCOPED_TRACE(std::string(m.tipo) + " of bank " + std::to_string(m.banco));
        executa("UPDATE zempo_fin.banco SET leiaute_pagfor = :l WHERE codigo_banco = 237",
                {{"l", m.leiaute}});
        existente(
            m.banco, m.codigo,
            [&](Editor& e) {
                messages.clear();
                EXPECT_EQ(qobject_cast<ui::ToolButton*>(e.controle(m.botao))->hint(),
                          "Pesquisa Banco");
                // Chosen in the search: the id, its description and the grid in one step.
                poeColuna(e, "ID_TIPO_CODBAR", "");
                e.Q_Grid->close();
                escolhe("Código", "10");
                EXPECT_TRUE(test::clickButton(&e, m.botao));
                EXPECT_EQ(modal.pending(), 0);
                EXPECT_NE(sqlPesquisa.find(":codigo_banco"), std::string::npos);
                EXPECT_EQ(coluna(e, "ID_TIPO_CODBAR"), "10");
                EXPECT_EQ(legenda(e, m.rotulo), "BB CONVENIO 7");
                EXPECT_EQ(grade(e).size(), 6u);
                // A cancelled search changes nothing.
                escolhe("Código", nullptr);
                EXPECT_TRUE(test::clickButton(&e, m.botao));
                EXPECT_EQ(coluna(e, "ID_TIPO_CODBAR"), "10");
                // F3 under the member's condition.
                const int antes = int(modal.shown().size());
                if (m.f3) escolhe("Código", nullptr);
                int k = ui::vk::F3;
                e.TipoCodBarKeyDown(e.controle(m.tipo), k);
                EXPECT_EQ(int(modal.shown().size()) - antes, m.f3 ? 1 : 0);
                EXPECT_EQ(modal.pending(), 0);
                // A type of another bank: the label empty, the grid rebuilt for that id.
                poeColuna(e, "ID_TIPO_CODBAR", "20");
                e.TipoCodBarExit(e.controle(m.tipo));
                EXPECT_EQ(legenda(e, m.rotulo), "");
                EXPECT_TRUE(grade(e).empty());
                // Leaving without a payee bank: the warning, the bank edit focused.
                poeColuna(e, "CODIGO_BANCO_FORNECEDOR", "");
                messages.clear();
                ASSERT_TRUE(foca(e, m.tipo));
                test::pressKey(Qt::Key_Tab);
                EXPECT_EQ(messages.texts(), QStringList{tx(kSemBanco)});
                EXPECT_EQ(test::focusedName(), m.bancoEdit);
                EXPECT_TRUE(messages.texts().isEmpty() ||
                            messages.last().title == tx(".:: Advertência ::."));
            },
            0);
    }
}

TEST_F(Barras, BarCodeTypeSearchOfBancoDoBrasilWithoutBank) {
    existente(1, "30", [&](Editor& e) {
        ASSERT_TRUE(foca(e, "edtCodBarBB"));
        poeColuna(e, "CODIGO_BANCO_FORNECEDOR", "");
        EXPECT_TRUE(test::clickButton(&e, "psqTipoCodBarBB"));
        EXPECT_EQ(test::focusedName(), "dbtCodBancoFornBB");
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
        EXPECT_EQ(modal.shown().filter("F_PesquisaGlobal").size(), 0);
        EXPECT_DOUBLE_EQ(e.TipoCodBarPadraoBanco(1), 10);
        EXPECT_DOUBLE_EQ(e.TipoCodBarPadraoBanco(104), 0);
    });
}

// A new payee bank brings its default type, its description and its layout into the page.
TEST_F(Barras, ThePayeeBankPresetsTheTypeAndItsGrid) {
    existente(1, "30", [&](Editor& e) {
        EXPECT_EQ(grade(e).size(), 6u);
        sai(e, "dbtCodBancoFornBB", "341");
        EXPECT_EQ(coluna(e, "ID_TIPO_CODBAR"), "20");
        EXPECT_EQ(legenda(e, "lblTipoCodBarBB"), "ITAU 109");
        EXPECT_TRUE(grade(e).empty());
        sai(e, "dbtCodBancoFornBB", "1");
        EXPECT_EQ(coluna(e, "ID_TIPO_CODBAR"), "10");
        EXPECT_EQ(legenda(e, "lblTipoCodBarBB"), "BB CONVENIO 7");
        EXPECT_EQ(grade(e).size(), 6u);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    });
}

// ---------------------------------------------------------------- bills and taxes

struct MembroContas {
    int banco;
    const char* codigo;
    const char* edit;
    const char* blocos[4];
    const char* vencimento;
    const char* valor;
    const char* radio;
    bool valorDocumento;
    const char* focoBloco1;  // after the block-1 warning (nullptr: the block left)
    const char* focoDigito;  // after a wrong block digit (nullptr: the block left)
};

const std::vector<MembroContas>& membrosContas() {
    static const std::vector<MembroContas> t = {
        {33,
         "11",
         "edtCodBarraSantanderCtaTriComCodigoBarra",
         {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
          "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"},
         "edtDataVencimentoSantanderCtaTriComCodigoBarra",
         "edtValorSantanderCtaTriComCodigoBarra",
         "rgTipoLayoutSantanderCtaTriComCodigoBarra",
         true,
         nullptr,
         nullptr},
        {237,
         "11",
         "edtCodBarraBradescoCtaTriComCodigoBarra",
         {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
          "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
         "edtDataVencimentoCtaTriComCodigoBarra",
         "edtValorCtaTriComCodigoBarra",
         "rgTipoLayoutBradescoCtaTriComCodigoBarra",
         false,
         nullptr,
         nullptr},
        {756,
         "11",
         "EdtCodBarraSicoobCtaTriComCodigoBarra",
         {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
          "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra"},
         "EdtDataVencimentoSicoobCtaTriComCodigoBarra",
         "edtValorSicoobCtaTriComCodigoBarra",
         "RdGTipoLayoutTributosSicoob",
         false,
         nullptr,
         nullptr},
        {637,
         "11",
         "EdtCodBarraSofisaCtaTriComCodigoBarra",
         {"EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra",
          "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra"},
         "EdtDataVencimentoSofisaCtaTriComCodigoBarra",
         "edtValorSofisaCtaTriComCodigoBarra",
         "RdGTipoLayoutTributosSofisa",
         false,
         "EdtCodBarraSofisaCtaTriComCodigoBarra",
         "EdtLinDig1SofisaCtaTriComCodigoBarra"},
        {41,
         "11",
         "EdtCodBarraBanrisulCtaTriComCodigoBarra",
         {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
          "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra"},
         "edtDataVencimentoBanrisulCtaTriComCodigoBarra",
         "edtValorBanrisulCtaTriComCodigoBarra",
         "RdGTipoLayoutTributosBanrisul",
         false,
         "EdtCodBarraBanrisulCtaTriComCodigoBarra",
         "EdtLinDig1BanrisulCtaTriComCodigoBarra"},
    };
    return t;
}

const char* const kBloco12 =
    "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.";
const char* const kBloco1 =
    "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor "
    "verifique.";
const char* const kDigitoBloco = "Atenção! Dígito Verificardo não confere!";
const char* const kDigitoGeral = "Atenção! Dígito Verificador não confere!";

// The due date YYYYMMDD of a day number.
std::string aaaammdd(double d) {
    const db::CivilTime c = db::toCivil(d);
    char b[16];
    std::snprintf(b, sizeof b, "%04d%02d%02d", c.year, c.month, c.day);
    return b;
}

TEST_F(Barras, BillsPerMember) {
    for (const MembroContas& m : membrosContas()) {
        SCOPED_TRACE(m.edit);
        existente(m.banco, m.codigo, [&](Editor& e) {
            const double emissao = hoje - 1;  // the payable's emission date
            const std::string c =
                conta("836", "00000012345", "0062" + aaaammdd(emissao + 30) + "00098765432100017");
            messages.clear();
            // By bar code: blocks, typed line, due date and value written.
            radio(e, m.radio, 0);
            sai(e, m.edit, c);
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
            for (int b = 0; b < 4; ++b)
                EXPECT_EQ(coluna(e, ("LINHA_DIGITAVEL_BLOCO" + std::to_string(b + 1)).c_str()),
                          bloco(c, b));
            EXPECT_EQ(coluna(e, "LINHA_DIGITAVEL_BOLETO"),
                      bloco(c, 0) + bloco(c, 1) + bloco(c, 2) + bloco(c, 3));
            EXPECT_DOUBLE_EQ(e.MainTable->fieldByName("DATA_VENCIMENTO_BOLETO").asDateTime(),
                             emissao + 30);
            EXPECT_EQ(coluna(e, "VALOR"), "123,45");
            EXPECT_EQ(coluna(e, "VALOR_DOCUMENTO"), m.valorDocumento ? "123,45" : "");
            // The entry modes: code or blocks; the due date proposed, always open; the value
            // read-only.
            const auto soLeitura = [&](const char* n) {
                return ui::asControl(e.controle(tx(n)))->readOnly();
            };
            EXPECT_FALSE(soLeitura(m.edit));
            EXPECT_TRUE(soLeitura(m.blocos[0]));
            EXPECT_FALSE(soLeitura(m.vencimento));
            EXPECT_TRUE(soLeitura(m.valor));
            radio(e, m.radio, 1);
            EXPECT_TRUE(soLeitura(m.edit));
            EXPECT_FALSE(soLeitura(m.blocos[3]));
            EXPECT_FALSE(soLeitura(m.vencimento));
            // A wrong general digit: nothing written, the focus kept. (The edit holds at most
            // the column's 44 characters; longer codes are refused by the routine's count.)
            poeColuna(e, "VALOR", "1");
            radio(e, m.radio, 0);
            messages.clear();
            sai(e, m.edit, troca(c, 4));
            EXPECT_EQ(messages.texts(), QStringList{tx(kDigitoGeral)});
            EXPECT_EQ(test::focusedName(), m.edit);
            EXPECT_EQ(coluna(e, "VALOR"), "1");
            edit(e, m.edit)->setText("");
            // By blocks.
            radio(e, m.radio, 1);
            for (int b = 0; b < 4; ++b)
                poeColuna(e, ("LINHA_DIGITAVEL_BLOCO" + std::to_string(b + 1)).c_str(), "");
            poeColuna(e, "CODIGO_BARRA_BOLETO", "");
            const auto caso = [&](int b, const std::string& texto, const char* mensagem,
                                  const char* foco) {
                messages.clear();
                sai(e, m.blocos[b], texto);
                EXPECT_EQ(messages.texts(), QStringList{tx(mensagem)}) << texto;
                EXPECT_EQ(test::focusedName(), foco ? foco : m.blocos[b]);
            };
            caso(1, "12345", kBloco12, nullptr);
            caso(1, bloco(c, 1), kBloco1, m.focoBloco1);
            poeBloco(e, 0, bloco(c, 0));
            caso(2, troca(bloco(c, 2), 12), kDigitoBloco, m.focoDigito);
            // Four blocks of a code whose general digit is wrong: refused, not written.
            const std::string errado = troca(c, 4);
            for (int b = 0; b < 3; ++b) poeBloco(e, b, bloco(errado, b));
            caso(3, bloco(errado, 3), kDigitoGeral, nullptr);
            EXPECT_EQ(coluna(e, "CODIGO_BARRA_BOLETO"), "");
            // Four good blocks: the code assembled and decomposed.
            for (int b = 0; b < 3; ++b) poeBloco(e, b, bloco(c, b));
            messages.clear();
            sai(e, m.blocos[3], bloco(c, 3));
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
            EXPECT_EQ(coluna(e, "CODIGO_BARRA_BOLETO"), c);
            EXPECT_EQ(coluna(e, "VALOR"), "123,45");
            // With the radio at the bar code a block left checks nothing.
            radio(e, m.radio, 0);
            messages.clear();
            e.LinhaDigitavelArrecadacaoExit(e.controle(tx(m.blocos[1])));
            EXPECT_TRUE(messages.texts().isEmpty());
        });
    }
}

TEST_F(Barras, BillDueDateAgainstTheEmissionDate) {
    existente(41, "11", [&](Editor& e) {
        const double emissao = hoje - 1;
        const struct {
            const char* nome;
            std::string data;
            bool tomada;
        } casos[] = {
            {"before", aaaammdd(emissao - 1), false},
            {"equal", aaaammdd(emissao), true},
            {"no date", "20251399", false},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            e.MainTable->fieldByName("DATA_VENCIMENTO_BOLETO").setAsDateTime(1);
            const std::string codigo =
                conta("858", "00000025990", "0147" + c.data + "00012345678901234");
            EXPECT_EQ(e.VencimentoValidoCodBarra(codigo), c.tomada);
            sai(e, "EdtCodBarraBanrisulCtaTriComCodigoBarra", codigo);
            EXPECT_TRUE(messages.texts().isEmpty());
            EXPECT_DOUBLE_EQ(e.MainTable->fieldByName("DATA_VENCIMENTO_BOLETO").asDateTime(),
                             c.tomada ? emissao : 1);
            EXPECT_FALSE(ui::asControl(e.controle("edtDataVencimentoBanrisulCtaTriComCodigoBarra"))
                             ->readOnly());
        }
        // The typed line's clear button: blocks emptied, the row's typed line cleared.
        EXPECT_FALSE(coluna(e, "LINHA_DIGITAVEL_BOLETO").empty());
        EXPECT_TRUE(test::clickButton(&e, "btnBanrisulCodBrrasLimpaLinhaDigitavel"));
        EXPECT_EQ(edit(e, "edtLinDig3BanrisulCtaTriComCodigoBarra")->text(), "");
        EXPECT_EQ(coluna(e, "LINHA_DIGITAVEL_BOLETO"), "");
    });
}

TEST_F(Barras, BillsPage) {
    existente(
        33, "11",
        [&](Editor& e) {
            const std::string c =
                conta("826", "00000025990", "0147" + aaaammdd(hoje + 30) + "00012345678901234");
            sai(e, "edtCodBarraSantanderCtaTriComCodigoBarra", c);
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
            foto(e, "ContasTributosSantander");
        },
        10, "Pagamento de Contas e Tributos com Código de Barras");
}

}  // namespace
}  // namespace zempo::modalidade_test
