// The PIX key editors: typing sequences per key type on a memo member and an edit member
// (digits only, the "+55" prefix, backspace, letters refused; an alphanumeric CNPJ's letters in
// upper case), the length limits, the exit checks with their messages and the case of e-mail,
// random and CNPJ keys, the key kept or (Itaú) cleared by a new key type, the Banrisul key-type
// click on the payee account edits, "&Grava" refusing a bad key, and a typed CNPJ key stored
// by "&Grava" and "&Atualizar Fornecedor".
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "tests/payment_instructions/reader/editor.h"

namespace zempo::modalidade_test {
namespace {

const char* const kEmail = "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.";
const char* const kCpf =
    "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.";
const char* const kSoDigitos =
    "Tipo Chave CPF/CNPJ deve conter somente números!\r\nFavor verificar.";
const char* const kDigitoVerificador =
    "Tipo Chave CPF/CNPJ com dígito verificador inválido!\r\nFavor verificar.";
const char* const kLetrasENumeros =
    "Tipo Chave CPF/CNPJ deve conter somente letras e números!\r\nFavor verificar.";

class Pix : public EditorTest {
protected:
    Pix() {
        insere({.chave = 1});
        for (const auto& [b, c, d] :
             std::initializer_list<std::tuple<int, const char*, const char*>>{
                 {637, "45", "PIX SOFISA"}, {41, "41", "TED BANRISUL"}})
            executa(
                "INSERT INTO zempo_fin.modalidade_pagamento_banco (codigo_banco, "
                "modalidade_pagamento, descricao) VALUES (:b, :c, :d)",
                {{"b", b}, {"c", c}, {"d", d}});
    }
    static QString chave(Editor& e, const char* nome) {
        QWidget* w = e.controle(nome);
        if (auto* m = qobject_cast<ui::Memo*>(w)) return m->text();
        if (auto* l = qobject_cast<QLineEdit*>(w)) return l->text();
        ADD_FAILURE() << nome;
        return {};
    }
    static void tipoChave(Editor& e, const char* grupo, int i) {
        auto* g = e.findChild<ui::DBRadioGroup*>(grupo);
        ASSERT_TRUE(g) << grupo;
        g->setItemIndex(i);
    }
    // A stored PIX instruction of the bank with the columns given (an UPDATE's SET list), shown
    // in the editor for the steps; closed afterwards unless the steps saved it.
    void guardada(int banco, const std::string& colunas,
                  const std::function<void(Editor&)>& passos) {
        executa("DELETE FROM zempo_fin.titulo_pagar_modalidade");
        const int k = instrucao(1, banco, "45", 100);
        executa("UPDATE zempo_fin.titulo_pagar_modalidade SET " + colunas +
                    " WHERE id_titulo_pagar_modalidade = :k",
                {{"k", k}});
        comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
            d.ReabreModalidades();
            modal.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form& f) {
                auto& e = static_cast<Editor&>(f);
                passos(e);
                if (e.isVisible()) fecha(e);
            });
            d.SpeedButton2Click(d.SpeedButton2);
        });
    }
    // Empties the key, then types into it.
    static void digita(Editor& e, const char* nome, const QString& teclas) {
        e.MainTable->fieldByName("CHAVE_PIX").clear();
        ASSERT_TRUE(foca(e, nome)) << nome;
        for (QChar c : teclas) {
            if (c == '\b')
                test::pressKey(Qt::Key_Backspace);
            else
                test::typeText(QString(c));
        }
    }
};

TEST_F(Pix, TypingAndLimitsPerKeyType) {
    const struct {
        int tipo;
        const char* teclas;
        const char* chave;
    } casos[] = {
        {0, "119", "+55119"},
        {0, "1a9", "+5519"},
        {0, "abc", ""},
        {0, "1\b", "+55"},
        {0, "119876543210", "+5511987654321"},
        {2, "123.456-78", "12345678"},
        {2, "123456789012345", "12345678901234"},
        {2, "12abc34501de35", "12ABC34501DE35"},
        {2, "12ABC34501DEx3y5", "12ABC34501DE35"},  // no letter among the check digits
        {2, "a\bZ9", "Z9"},
        {1, "Ana@x.com", "Ana@x.com"},
        {3, "ab-12-CD", "ab-12-CD"},
        {3, "1234567890123456789012345678901234567", "123456789012345678901234567890123456"},
    };
    // A memo member and an edit member.
    for (const auto& [banco, codigo, grupo, edit] :
         std::initializer_list<std::tuple<int, const char*, const char*, const char*>>{
             {237, "45", "cxDBRG_tipo_chave_pix", "DBM_chave_pix"},
             {637, "45", "ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix"}}) {
        SCOPED_TRACE(edit);
        existente(banco, codigo, [&](Editor& e) {
            for (const auto& c : casos) {
                SCOPED_TRACE(c.teclas);
                tipoChave(e, grupo, c.tipo);
                digita(e, edit, txt(c.teclas));
                EXPECT_EQ(chave(e, edit), txt(c.chave));
            }
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
        });
    }
}

// E-mail and random keys reach the row in lower case, as the central directory keeps them;
// a CPF/CNPJ key (pasted past the typing filter) must be the digits of a valid number.
TEST_F(Pix, LeavingTheKeyChecksItAndLowerCasesDirectoryKeys) {
    const struct {
        int tipo;
        const char* chave;
        const char* mensagem;  // nullptr: the key may be left
        const char* depois;
    } casos[] = {
        {1, "ana.souza@frigo.com.br", nullptr, "ana.souza@frigo.com.br"},
        {1, "Ana.Souza@Frigo.COM.br", nullptr, "ana.souza@frigo.com.br"},
        {1, "ana.souza.frigo.com.br", kEmail, "ana.souza.frigo.com.br"},
        {1, "", nullptr, ""},
        {2, "31415926590", nullptr, "31415926590"},
        {2, "11222333000181", nullptr, "11222333000181"},
        {2, "314159265901", kCpf, "314159265901"},
        {2, "3141592659012", kCpf, "3141592659012"},
        {2, "31415926590   ", nullptr, "31415926590   "},
        {2, "314159265-9", kSoDigitos, "314159265-9"},
        {2, "314.159.265-90", kLetrasENumeros, "314.159.265-90"},
        {2, "1122233300018a", kDigitoVerificador, "1122233300018a"},
        {2, "12abc34501de35", nullptr, "12ABC34501DE35"},
        {2, "12ABC34501DE36", kDigitoVerificador, "12ABC34501DE36"},
        {2, "3141592659A", kSoDigitos, "3141592659A"},
        {2, "31415926591", kDigitoVerificador, "31415926591"},
        {2, "11222333000182", kDigitoVerificador, "11222333000182"},
        {2, "11111111111", kDigitoVerificador, "11111111111"},
        {3, "6f1c2a9e-7b4d-4e8a-9c3b-2d5e8f0a1b7c", nullptr,
         "6f1c2a9e-7b4d-4e8a-9c3b-2d5e8f0a1b7c"},
        {3, "6F1C2A9E-7B4D-4E8A-9C3B-2D5E8F0A1B7C", nullptr,
         "6f1c2a9e-7b4d-4e8a-9c3b-2d5e8f0a1b7c"},
        {0, "+5511987654321", nullptr, "+5511987654321"},
    };
    existente(237, "45", [&](Editor& e) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.chave);
            messages.clear();
            tipoChave(e, "cxDBRG_tipo_chave_pix", c.tipo);
            e.MainTable->fieldByName("CHAVE_PIX").setAsString(c.chave);
            ASSERT_TRUE(foca(e, "DBM_chave_pix"));
            const bool saiu = test::focusOn(e.controle("cxDBRG_tipo_do_pagamento"));
            EXPECT_EQ(saiu, c.mensagem == nullptr);
            if (c.mensagem) {
                EXPECT_EQ(messages.texts(), QStringList{txt(c.mensagem)});
                EXPECT_EQ(messages.last().type, ui::MessageType::Error);
                EXPECT_EQ(test::focusedName(), "DBM_chave_pix");
            } else {
                EXPECT_TRUE(messages.texts().isEmpty());
            }
            EXPECT_EQ(e.MainTable->fieldByName("CHAVE_PIX").asString(), std::string(c.depois));
            // Out of the edit for the next case whatever it holds.
            e.MainTable->fieldByName("CHAVE_PIX").clear();
            test::focusOn(e.controle("cxDBRG_tipo_do_pagamento"));
        }
    });
    // Typed keys: the edit's own text reaches the row in lower case when it is left.
    for (const auto& [banco, grupo, edit] :
         std::initializer_list<std::tuple<int, const char*, const char*>>{
             {237, "cxDBRG_tipo_chave_pix", "DBM_chave_pix"},
             {637, "ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix"}}) {
        SCOPED_TRACE(edit);
        existente(banco, "45", [&](Editor& e) {
            tipoChave(e, grupo, 1);
            digita(e, edit, "Ana@Frigo.com");
            EXPECT_TRUE(test::focusOn(e.controle("DBEdit2")));
            EXPECT_EQ(e.MainTable->fieldByName("CHAVE_PIX").asString(), "ana@frigo.com");
            EXPECT_EQ(chave(e, edit), "ana@frigo.com");
        });
    }
}

TEST_F(Pix, ANewKeyTypeClearsTheKeyOnlyOnItau) {
    for (const auto& [banco, grupo, limpa] :
         std::initializer_list<std::tuple<int, const char*, bool>>{
             {341, "cxTipoChave", true},
             {237, "cxDBRG_tipo_chave_pix", false},
             {637, "ckb_Sofisa_tipo_chave_pix", false}}) {
        SCOPED_TRACE(grupo);
        existente(banco, "45", [&](Editor& e) {
            tipoChave(e, grupo, 1);
            e.MainTable->fieldByName("CHAVE_PIX").setAsString("ana@frigo.com.br");
            tipoChave(e, grupo, 3);
            EXPECT_EQ(e.MainTable->fieldByName("CHAVE_PIX").asString(),
                      limpa ? "" : "ana@frigo.com.br");
            EXPECT_EQ(e.MainTable->fieldByName("TIPO_CHAVE").asString(), "04");
        });
    }
    // A stored key shown again stays, also on Itaú.
    guardada(341, "tipo_chave = '02', chave_pix = 'ANA@FRIGO.COM.BR'", [&](Editor& e) {
        EXPECT_EQ(e.MainTable->fieldByName("CHAVE_PIX").asString(), "ANA@FRIGO.COM.BR");
        EXPECT_EQ(chave(e, "memoChave"), "ANA@FRIGO.COM.BR");
    });
}

TEST_F(Pix, TheBanrisulKeyTypeOpensOrClosesThePayeeAccount) {
    const QStringList conta = {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor",
                               "edtBanrisulDigitoAgenciaFornecedor",
                               "edtBanrisulContaCorrenteFornecedor",
                               "edtBanrisulDigitoContaCorrenteFornecedor"};
    existente(41, "45", [&](Editor& e) {
        e.rgpBanrisulCamaraCompensacao->setItemIndex(2);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
        for (const auto& [i, fechada] : std::initializer_list<std::pair<int, bool>>{
                 {4, false}, {1, true}, {0, true}, {4, false}, {3, true}}) {
            SCOPED_TRACE(i);
            tipoChave(e, "ckb_Banrisul_tipo_chave_pix", i);
            for (const QString& n : conta) {
                auto* l = qobject_cast<QLineEdit*>(e.controle(n));
                ASSERT_TRUE(l) << n.toStdString();
                EXPECT_EQ(l->isReadOnly(), fechada) << n.toStdString();
            }
            EXPECT_EQ(e.controle("btnBanrisulBancoFornecedor")->isEnabled(), !fechada);
        }
        // With the choice disabled the account is open whatever the type.
        e.ckb_Banrisul_tipo_chave_pix->setEnabled(false);
        e.ckb_Banrisul_tipo_chave_pixClick(e.ckb_Banrisul_tipo_chave_pix);
        EXPECT_FALSE(qobject_cast<QLineEdit*>(e.controle(conta[0]))->isReadOnly());
    });
}

TEST_F(Pix, SaveRefusesABadKey) {
    const struct {
        int banco;
        int tipo;
        const char* chave;
        const char* mensagem;
    } casos[] = {
        {237, 1, "sem-arroba", kEmail},
        {237, 2, "31415926591", kDigitoVerificador},
        {341, 2, "314.159.265-90", kLetrasENumeros},
        {341, 2, "3141592659O", kSoDigitos},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        messages.clear();
        existente(c.banco, "45", [&](Editor& e) {
            tipoChave(e, c.banco == 341 ? "cxTipoChave" : "cxDBRG_tipo_chave_pix", c.tipo);
            e.MainTable->fieldByName("CHAVE_PIX").setAsString(c.chave);
            EXPECT_TRUE(test::clickButton(&e, "B_Grava"));
            ASSERT_FALSE(messages.texts().isEmpty());
            EXPECT_EQ(messages.texts().front(), txt(c.mensagem));
            EXPECT_TRUE(e.isVisible());
        });
        EXPECT_EQ(valor("SELECT chave_pix FROM zempo_fin.titulo_pagar_modalidade").asString(), "");
    }
}

// A CPF/CNPJ key typed into the Bradesco key edit and saved: an alphanumeric CNPJ reaches the
// instruction's row in upper case, a bad key is refused and nothing is written.
TEST_F(Pix, ATypedCnpjKeyIsSaved) {
    const struct {
        const char* teclas;
        const char* guardada;  // nullptr: refused with mensagem
        const char* mensagem;
    } casos[] = {
        {"12ABC34501DE35", "12ABC34501DE35", nullptr},
        {"12abc34501de35", "12ABC34501DE35", nullptr},
        {"ZX9FRIGO000120", "ZX9FRIGO000120", nullptr},
        {"09331827000152", "09331827000152", nullptr},
        {"31415926590", "31415926590", nullptr},
        {"12ABC34501DE36", nullptr, kDigitoVerificador},
        {"3141592659a", nullptr, kSoDigitos},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.teclas);
        messages.clear();
        guardada(237, "tipo_conta = '01', finalidade_doc = '07'", [&](Editor& e) {
            tipoChave(e, "cxDBRG_tipo_chave_pix", 2);
            digita(e, "DBM_chave_pix", txt(c.teclas));
            EXPECT_TRUE(test::clickButton(&e, "B_Grava"));
            if (c.guardada) {
                EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
                EXPECT_FALSE(e.isVisible());
            } else {
                ASSERT_FALSE(messages.texts().isEmpty());
                EXPECT_EQ(messages.texts().front(), txt(c.mensagem));
                EXPECT_TRUE(e.isVisible());
            }
        });
        EXPECT_EQ(valor("SELECT chave_pix FROM zempo_fin.titulo_pagar_modalidade").asString(),
                  c.guardada ? c.guardada : "");
    }
}

// "&Atualizar Fornecedor" takes an alphanumeric CNPJ key, typed (and left) or pasted in lower
// case, to the supplier in upper case.
TEST_F(Pix, ACnpjKeyGoesToTheSupplier) {
    for (const bool digitada : {true, false}) {
        SCOPED_TRACE(digitada ? "typed" : "pasted");
        messages.clear();
        executa(
            "UPDATE zempo_mat.fornecedor SET tipo_chave = '03', chave_pix = '31415926590' "
            "WHERE codigo_fornecedor = 101");
        existente(237, "45", [&](Editor& e) {
            tipoChave(e, "cxDBRG_tipo_chave_pix", 2);
            if (digitada) {
                digita(e, "DBM_chave_pix", "12abc34501de35");
                EXPECT_TRUE(test::focusOn(e.controle("cxDBRG_tipo_do_pagamento")));
            } else {
                e.MainTable->fieldByName("CHAVE_PIX").setAsString("12abc34501de35");
            }
            messages.answerWhen("Confirma a atualização", ui::MessageButton::Yes);
            EXPECT_TRUE(test::clickButton(&e, "B_AtualizaCadForn"));
            ASSERT_EQ(messages.count(), 1) << messages.texts().join("|").toStdString();
            EXPECT_TRUE(
                messages.texts().front().endsWith("Novos dados: Chave CPF/CNPJ 12ABC34501DE35"))
                << messages.texts().front().toStdString();
        });
        EXPECT_EQ(valor("SELECT tipo_chave || ' ' || chave_pix FROM zempo_mat.fornecedor WHERE "
                        "codigo_fornecedor = 101")
                      .asString(),
                  "03 12ABC34501DE35");
    }
}

}  // namespace
}  // namespace zempo::modalidade_test
