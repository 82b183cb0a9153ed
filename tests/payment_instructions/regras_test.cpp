// The save checks of a payment instruction row, run by the post of the payable detail's
// instruction query: one table of cases (the first failure wins, its message's type and text,
// the row left in insert mode with nothing written), the ceiling against the payable's net
// value with settled and rejected rows, the columns the checks rewrite, and the new-row
// defaults.
#include <gtest/gtest.h>

#include "payment_instructions/rules/RegrasModalidade.h"
#include "platform/db/abort.h"
#include "platform/db/query.h"
#include "tests/payment_instructions/support/fixture.h"

namespace zempo::modalidade_test {
namespace {

using db::Value;
using ui::MessageType;

// One column to write into the new row, by field name. An empty Value() clears the column, which
// lets a case remove something the row, or an earlier entry of the same list, had filled in.
struct Coluna {
    const char* nome;
    Value valor;
};

// One row of the table in TheSaveChecksAsATable. texto has three states: "" expects the post to be
// accepted, a text expects exactly that refusal, and nullptr expects the m10 message, which can
// only be built once the row holds its account number.
struct Caso {
    const char* nome;
    std::vector<Coluna> colunas;  // over the new row's defaults
    MessageType tipo;             // of the refusal (ignored when texto is empty)
    const char* texto;            // "" when the row is accepted
    std::string leiaute = {};     // the editor's layout of the paying bank
};

// Expected for banks 237 and 341 alike when TIPO_CHAVE is set and CHAVE_PIX is empty. It has to
// win over M4 and M6, which also name the key among the missing fields.
const char* const M1 = "O tipo de chave está marcado, necessário informar a chave pix.";
const char* const M2 = "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.";
// The length counts without surrounding blanks: "314159265901" has 12 characters and is refused,
// while " 31415926590 " is accepted as 11.
const char* const M3 =
    "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.";
// Bank 237 wants both TIPO_CONTA and FINALIDADE_DOC for type 45; clearing either one of them from
// the pix() row brings this same text.
const char* const M4 =
    "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios "
    "para a modalidade 45.\r\nFavor Verificar!";
const char* const M5 =
    "Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade "
    "47.\r\nFavor Verificar!";
// The bank 341 counterpart of M4, without the account type: a pix(341) row with TIPO_CONTA cleared
// is accepted, one with FINALIDADE_DOC cleared gets this text.
const char* const M6 =
    "Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a modalidade "
    "45.\r\nFavor Verificar!";
// The bank 341 counterpart of M5. The case fills only FINALIDADE_DOC, so the missing QR code alone
// is enough to refuse the row.
const char* const M7 =
    "Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47.\r\nFavor "
    "Verificar!";
// The limit is inclusive: against a payable of 1000, a VALOR of 1000.00 passes and 1000.01 is
// refused.
const char* const M8 = "O valor a pagar não pode ser maior que o valor do título!";
// Compares VALOR_DOCUMENTO with the payable: 999 against 1000 is refused and 1000 passes. With
// supplier bank 33 the same 999 is accepted.
const char* const M9 =
    "Atenção! O valor aberto do título é diferente do valor contido na linha digitável do "
    "Boleto. Verifique!";
// Texts are compared whole, so the blank at the end belongs to the expected message and must not
// be trimmed.
const char* const M11 = "É necessário informar o Banco! ";
// For paying bank 399 the type decides which supplier bank is allowed. Type 30 stays inside the
// bank, so supplier bank 237 is refused with this text.
const char* const M12 =
    "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco";
// The reverse of M12: type 31 of bank 399 leaves the bank, so supplier bank 399 is refused.
const char* const M13 =
    "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes";
// Type 02 of bank 409 accepts supplier bank 409 and refuses 237.
const char* const M14 =
    "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!.";
// First of three required fields of a type 11 bill, tested in the order bar code, due date,
// payment date. Bank 237 asks for them only when the editor's layout is "CNAB 240"; bank 756 asks
// for the bar code with no layout set.
const char* const M15 =
    "Atenção! É obrigatório o preenchimento do código de barras. Por favor verique.";
// Reached once the bar code is filled: the case gives "8165" and no dates.
const char* const M16 =
    "Atenção! É obrigatório o preenchimento da data vencimento Por favor verique.";
// Reached once the bar code and the due date are both filled, leaving only the payment date empty.
const char* const M17 =
    "Atenção! É obrigatório o preenchimento da data pagamento Por favor verique.";
// The person type picks the message: "J" with 09331827000153 gets this one, since the valid number
// ends in 52.
const char* const M18 = "CNPJ do Favorecido inválido !";
// Expected for person type "F", and also in the cases that set no person type at all, including a
// payee who has a name but no number.
const char* const M19 = "CPF do Favorecido inválido !";
// Covers 0 and negative values alike. It is tested before the paying bank: a row with VALOR 0 and
// no bank gets this text and not M11.
const char* const ZERO = "O valor a pagar deve ser maior que zero!";
// The key 12ABC34501DE35 is valid and the same key ending in 36 is not. Letters count as their
// ASCII code less 48 (A is 17): the first weighted sum is 459, remainder 8 modulo 11, digit 3; the
// second is 424, remainder 6, digit 5.
const char* const CNPJ_DV =
    "Tipo Chave CPF/CNPJ com dígito verificador inválido!\r\nFavor verificar.";

// Builds the refusal that quotes the supplier's account. The table expects it for "123-4" and also
// for "12345678", which has no special character but is too long; the five digits "12345" pass in
// TheColumnsTheChecksRewrite.
std::string m10(const std::string& conta) {
    return "Atenção! A Conta Corrente informada(" + conta +
           ") possui caracteres especiais. Verifique o cadastro de Entidades!";
}

// A PIX key instruction of Bradesco with everything it needs.
std::vector<Coluna> pix(int banco, std::vector<Coluna> mais = {}) {
    // A row that passes for bank 237 and for bank 341, so a case needs to state only the column it
    // breaks. The supplier's bank is cleared, so no default for it plays a part.
    std::vector<Coluna> v = {{"CODIGO_BANCO_MODALIDADE", Value(banco)},
                             {"MODALIDADE_PAGAMENTO", Value("45")},
                             {"TIPO_CHAVE", Value("03")},
                             {"CHAVE_PIX", Value("31415926590")},
                             {"TIPO_CONTA", Value("1")},
                             {"FINALIDADE_DOC", Value("07")},
                             {"CODIGO_BANCO_FORNECEDOR", Value()}};
    // The extras go after the base columns, and grava writes in list order, so the last entry for
    // a name wins. pix(237, {{"CHAVE_PIX", Value()}}) first writes the key and then clears it.
    for (const Coluna& c : mais) v.push_back(c);
    return v;
}

// Sets just the paying bank and the type; the other columns keep the new row's defaults, VALOR
// included. The "no paying bank" cases pass 0 and then overwrite it with an empty value through
// mais.
std::vector<Coluna> banco(int paga, const char* tipo, std::vector<Coluna> mais = {}) {
    std::vector<Coluna> v = {{"CODIGO_BANCO_MODALIDADE", Value(paga)},
                             {"MODALIDADE_PAGAMENTO", Value(tipo)}};
    for (const Coluna& c : mais) v.push_back(c);
    return v;
}

// Shared posting helper of the tests below. After grava returns true the posted row is still held
// by the query and the caller drops it with cancelUpdates; after false the row is still being
// inserted and the caller must cancel it.
class Regras : public ModalidadeTest {
protected:
    // Appends a row, writes the case's columns and posts it; true when it was accepted.
    bool grava(TF_Titulo_Pagar_Detalhe& d, const std::vector<Coluna>& colunas,
               const std::string& leiaute = {}) {
        db::Query& q = *d.Q_Titulo_Modalidade;
        // Set on every call, also to the empty default, so a "CNAB 240" case cannot leave its
        // layout behind for the next one.
        d.EditorModalidade().leiaute_pagfor = leiaute;
        q.append();
        for (const Coluna& c : colunas) q.fieldByName(c.nome).setValue(c.valor);
        // Only db::Abort, the silent stop after a refusal was shown, counts as "refused". Another
        // exception leaves the helper and fails the test instead of passing for a refusal.
        try {
            q.post();
            return true;
        } catch (const db::Abort&) {
            return false;
        }
    }
};

// Posts each case as a new row against one payable of 1000 and discards it before the next. A row
// left behind would use up the ceiling: after the case that takes the full 1000, later rows would
// have nothing left.
TEST_F(Regras, TheSaveChecksAsATable) {
    insere({.chave = 1, .valor = 1000});
    // Neighbouring cases differ in one column to pin a boundary. The payee number "1" is refused
    // for type 01 but ignored for tax types such as 16 at bank 1, 22 at bank 356 and 05 at bank
    // 409; bank 399 goes by FINALIDADE_DOC 22 instead. Type "AB" is not numeric, falls in no tax
    // range and is therefore still checked.
    const std::vector<Caso> casos = {
        {"accepted credit", banco(1, "01"), MessageType::Warning, ""},
        {"Bradesco PIX key type without key", pix(237, {{"CHAVE_PIX", Value()}}),
         MessageType::Warning, M1},
        {"Bradesco PIX e-mail without @",
         pix(237, {{"TIPO_CHAVE", Value("02")}, {"CHAVE_PIX", Value("ana.exemplo.com")}}),
         MessageType::Error, M2},
        {"Bradesco PIX CPF key of 12", pix(237, {{"CHAVE_PIX", Value("314159265901")}}),
         MessageType::Error, M3},
        {"Bradesco PIX CPF key of 11 with blanks",
         pix(237, {{"CHAVE_PIX", Value(" 31415926590 ")}}), MessageType::Warning, ""},
        {"Bradesco PIX CNPJ key of 14", pix(237, {{"CHAVE_PIX", Value("09331827000152")}}),
         MessageType::Warning, ""},
        {"Bradesco PIX alphanumeric CNPJ key", pix(237, {{"CHAVE_PIX", Value("12ABC34501DE35")}}),
         MessageType::Warning, ""},
        {"Itau PIX alphanumeric CNPJ key with a wrong check digit",
         pix(341, {{"CHAVE_PIX", Value("12ABC34501DE36")}}), MessageType::Error, CNPJ_DV},
        {"Bradesco PIX without account type", pix(237, {{"TIPO_CONTA", Value()}}),
         MessageType::Warning, M4},
        {"Bradesco PIX without purpose", pix(237, {{"FINALIDADE_DOC", Value()}}),
         MessageType::Warning, M4},
        {"Bradesco QR code missing",
         banco(237, "47", {{"TIPO_CONTA", Value("1")}, {"FINALIDADE_DOC", Value("07")}}),
         MessageType::Warning, M5},
        {"Itau PIX needs no account type", pix(341, {{"TIPO_CONTA", Value()}}),
         MessageType::Warning, ""},
        {"Itau PIX without purpose", pix(341, {{"FINALIDADE_DOC", Value()}}), MessageType::Warning,
         M6},
        {"Itau PIX key type without key", pix(341, {{"CHAVE_PIX", Value()}}), MessageType::Warning,
         M1},
        {"Itau QR code missing", banco(341, "47", {{"FINALIDADE_DOC", Value("10")}}),
         MessageType::Warning, M7},
        {"payee named without number", banco(1, "01", {{"RAZAO_SOCIAL_FAVORECIDO", Value("JOSE")}}),
         MessageType::Error, M19},
        {"payee CPF invalid",
         banco(1, "01",
               {{"TIPO_PESSOA_FAVORECIDO", Value("F")},
                {"CNPJ_CPF_FAVORECIDO", Value("31415926591")}}),
         MessageType::Error, M19},
        {"payee CPF valid",
         banco(1, "01",
               {{"TIPO_PESSOA_FAVORECIDO", Value("F")},
                {"CNPJ_CPF_FAVORECIDO", Value("31415926590")}}),
         MessageType::Warning, ""},
        {"payee CNPJ invalid",
         banco(1, "01",
               {{"TIPO_PESSOA_FAVORECIDO", Value("J")},
                {"CNPJ_CPF_FAVORECIDO", Value("09331827000153")}}),
         MessageType::Error, M18},
        {"payee CNPJ valid",
         banco(1, "01",
               {{"TIPO_PESSOA_FAVORECIDO", Value("J")},
                {"CNPJ_CPF_FAVORECIDO", Value("09331827000152")}}),
         MessageType::Warning, ""},
        {"Banco do Brasil tax payment not checked",
         banco(1, "16", {{"CNPJ_CPF_FAVORECIDO", Value("1")}}), MessageType::Warning, ""},
        {"Banco Real checked under 356", banco(356, "01", {{"CNPJ_CPF_FAVORECIDO", Value("1")}}),
         MessageType::Error, M19},
        {"Banco Real tax not checked", banco(356, "22", {{"CNPJ_CPF_FAVORECIDO", Value("1")}}),
         MessageType::Warning, ""},
        {"bank 275 checked", banco(275, "01", {{"CNPJ_CPF_FAVORECIDO", Value("1")}}),
         MessageType::Error, M19},
        {"Unibanco tax not checked", banco(409, "05", {{"CNPJ_CPF_FAVORECIDO", Value("1")}}),
         MessageType::Warning, ""},
        {"HSBC tax purpose not checked",
         banco(399, "01",
               {{"FINALIDADE_DOC", Value("22")},
                {"CNPJ_CPF_FAVORECIDO", Value("1")},
                {"CODIGO_BANCO_FORNECEDOR", Value(399)}}),
         MessageType::Warning, ""},
        {"a letter code matches no range", banco(1, "AB", {{"CNPJ_CPF_FAVORECIDO", Value("1")}}),
         MessageType::Error, M19},
        {"value zero", banco(1, "01", {{"VALOR", Value(0.0)}}), MessageType::Warning, ZERO},
        {"value negative", banco(1, "01", {{"VALOR", Value(-5.0)}}), MessageType::Warning, ZERO},
        {"value at the net value", banco(1, "01", {{"VALOR", Value(1000.0)}}), MessageType::Warning,
         ""},
        {"one cent over", banco(1, "01", {{"VALOR", Value(1000.01)}}), MessageType::Warning, M8},
        {"slip of another value", banco(1, "31", {{"VALOR_DOCUMENTO", Value(999.0)}}),
         MessageType::Warning, M9},
        {"slip of the payable's value", banco(1, "31", {{"VALOR_DOCUMENTO", Value(1000.0)}}),
         MessageType::Warning, ""},
        {"slip of Santander's payee",
         banco(1, "31",
               {{"VALOR_DOCUMENTO", Value(999.0)}, {"CODIGO_BANCO_FORNECEDOR", Value(33)}}),
         MessageType::Warning, ""},
        {"Bradesco account with a hyphen",
         banco(237, "31",
               {{"CODIGO_BANCO_FORNECEDOR", Value(237)},
                {"CONTA_CORRENTE_FORNECEDOR", Value("123-4")}}),
         MessageType::Warning, nullptr},
        {"Bradesco account of 8 digits",
         banco(237, "31",
               {{"CODIGO_BANCO_FORNECEDOR", Value(237)},
                {"CONTA_CORRENTE_FORNECEDOR", Value("12345678")}}),
         MessageType::Warning, nullptr},
        {"no paying bank", banco(0, "01", {{"CODIGO_BANCO_MODALIDADE", Value()}}),
         MessageType::Error, M11},
        {"HSBC same-bank type to another bank",
         banco(399, "30", {{"CODIGO_BANCO_FORNECEDOR", Value(237)}}), MessageType::Warning, M12},
        {"HSBC other-bank type to HSBC",
         banco(399, "31", {{"CODIGO_BANCO_FORNECEDOR", Value(399)}}), MessageType::Warning, M13},
        {"Unibanco to another bank", banco(409, "02", {{"CODIGO_BANCO_FORNECEDOR", Value(237)}}),
         MessageType::Warning, M14},
        {"Unibanco to Unibanco", banco(409, "02", {{"CODIGO_BANCO_FORNECEDOR", Value(409)}}),
         MessageType::Warning, ""},
        {"Bradesco CNAB 240 bill without code", banco(237, "11"), MessageType::Error, M15,
         "CNAB 240"},
        {"Bradesco CNAB 240 bill without due date",
         banco(237, "11", {{"CODIGO_BARRA_BOLETO", Value("8165")}}), MessageType::Error, M16,
         "CNAB 240"},
        {"Bradesco CNAB 240 bill without payment date",
         banco(237, "11",
               {{"CODIGO_BARRA_BOLETO", Value("8165")},
                {"DATA_VENCIMENTO_BOLETO", Value::date(46000)}}),
         MessageType::Error, M17, "CNAB 240"},
        {"Bradesco Pagfor bill not checked", banco(237, "11"), MessageType::Warning, ""},
        {"Sicoob bill without code", banco(756, "11"), MessageType::Error, M15},
        {"first failure wins",
         pix(237,
             {{"TIPO_CHAVE", Value("02")}, {"CHAVE_PIX", Value("x")}, {"VALOR", Value(5000.0)}}),
         MessageType::Error, M2},
        {"value before the paying bank",
         banco(0, "01", {{"CODIGO_BANCO_MODALIDADE", Value()}, {"VALOR", Value(0.0)}}),
         MessageType::Warning, ZERO},
    };
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        db::Query& q = *d.Q_Titulo_Modalidade;
        d.ReabreModalidades();
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            messages.clear();
            const bool aceito = grava(d, c.colunas, c.leiaute);
            // Must run after grava and before the row is cancelled, because the m10 text quotes
            // the account from the row that is still current.
            const std::string esperado =
                c.texto ? std::string(c.texto)
                        : m10(q.fieldByName("CONTA_CORRENTE_FORNECEDOR").asString());
            // An empty expected text means acceptance, so the case's message type is not looked at
            // on this branch.
            if (esperado.empty()) {
                EXPECT_TRUE(aceito) << messages.texts().join("|").toStdString();
                EXPECT_EQ(messages.count(), 0);
                q.cancelUpdates();
            } else {
                EXPECT_FALSE(aceito);
                // Exactly one message proves that the checks stop at the first failure. For the
                // key "x" with VALOR 5000 only M2 may appear, though the value is over the ceiling
                // as well.
                ASSERT_EQ(messages.count(), 1);
                EXPECT_EQ(messages.last().type, c.tipo);
                EXPECT_EQ(messages.last().text.toStdString(), esperado);
                // The refused row stays open so the user can correct it. cancel() then closes it;
                // otherwise the next append would start from an unfinished insert.
                EXPECT_EQ(q.state(), db::DataSetState::Insert);
                q.cancel();
            }
            // Holds for accepted rows too: a post alone writes nothing to the table, it waits in
            // the query until the updates are applied.
            EXPECT_EQ(valor("SELECT COUNT(*) FROM zempo_fin.titulo_pagar_modalidade").asInteger(),
                      0);
        }
    });
}

// Posts the row that the table refuses with M19, a named payee without a number, and expects it to
// pass once validar_cnpj_cpf is 0.
TEST_F(Regras, NoSwitchNoTaxNumberCheck) {
    insere({.chave = 1});
    executa("UPDATE zempo.config_zempo SET validar_cnpj_cpf = 0");
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.ReabreModalidades();
        EXPECT_TRUE(grava(d, banco(1, "01", {{"RAZAO_SOCIAL_FAVORECIDO", Value("JOSE")}})));
        EXPECT_EQ(messages.count(), 0);
        d.Q_Titulo_Modalidade->cancelUpdates();
    });
}

// Some checks correct the row instead of refusing it. Each block posts one row, reads the columns
// back from the query and drops the row, so it does not count against the payable in the next
// block.
TEST_F(Regras, TheColumnsTheChecksRewrite) {
    insere({.chave = 1});
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        db::Query& q = *d.Q_Titulo_Modalidade;
        d.ReabreModalidades();
        // Bradesco PIX: the account type takes two digits.
        ASSERT_TRUE(grava(d, pix(237, {{"TIPO_CONTA", Value("2")}})));
        EXPECT_EQ(q.fieldByName("TIPO_CONTA").asString(), "02");
        q.cancelUpdates();
        // Bradesco slips of another bank: the branch and account digits computed.
        ASSERT_TRUE(grava(d, banco(237, "31",
                                   {{"CODIGO_BANCO_FORNECEDOR", Value(237)},
                                    {"CODIGO_AGENCIA_FORNECEDOR", Value("1234")},
                                    {"CONTA_CORRENTE_FORNECEDOR", Value("12345")}})));
        // Both digits match modulus 11 with weights rising from 2 at the right. Branch 1234 gives
        // 5+8+9+8 = 30, remainder 8, digit 3; account 12345 gives 6+10+12+12+10 = 50, remainder 6,
        // digit 5.
        EXPECT_EQ(q.fieldByName("DIGITO_AGENCIA_FORNECEDOR").asString(), "3");
        EXPECT_EQ(q.fieldByName("DIGITO_CONTA_FORNECEDOR").asString(), "5");
        q.cancelUpdates();
        // Santander keeps a bar code for bills and slips only.
        ASSERT_TRUE(grava(d, banco(33, "01", {{"CODIGO_BARRA_BOLETO", Value("2379")}})));
        // The post succeeds and drops the bar code without a word: type 01 has no use for it,
        // while the type 30 row below keeps the same "2379".
        EXPECT_TRUE(q.fieldByName("CODIGO_BARRA_BOLETO").isNull());
        q.cancelUpdates();
        ASSERT_TRUE(grava(d, banco(33, "30",
                                   {{"CODIGO_BARRA_BOLETO", Value("2379")},
                                    {"VALOR_DOCUMENTO", Value(1000.0)}})));
        EXPECT_EQ(q.fieldByName("CODIGO_BARRA_BOLETO").asString(), "2379");
        q.cancelUpdates();
        // Sicoob: the slip's bank is the paying one; tax data only for type 16.
        ASSERT_TRUE(grava(d, banco(756, "01",
                                   {{"NUMERO_REFERENCIA_TRIBUTO", Value("77")},
                                    {"ID_PARAMETRO_PAGAMENTO_INSS", Value(1)}})));
        // The row never set CODIGO_BANCO; the check copied it from the paying bank.
        EXPECT_EQ(q.fieldByName("CODIGO_BANCO").asInteger(), 756);
        EXPECT_TRUE(q.fieldByName("NUMERO_REFERENCIA_TRIBUTO").isNull());
        EXPECT_TRUE(q.fieldByName("ID_PARAMETRO_PAGAMENTO_INSS").isNull());
        q.cancelUpdates();
    });
    // The rewrites are silent. A message from any of the posts above would show up here.
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
}

// Shows which instructions count against the ceiling. Of the 600, 300 and 200 on the payable, the
// rejected 300 drops out of the total and the settled 600 is taken off again, so just the live 200
// limits a new row.
TEST_F(Regras, SettledAndRejectedRowsAndAnEdit) {
    insere({.chave = 1, .valor = 1100});
    const int liquidada = instrucao(1, 1, "01", 600);
    const int rejeitada = instrucao(1, 1, "01", 300);
    const int viva = instrucao(1, 1, "01", 200);
    // The payment's id_titulo_pagar_modalidade is what marks the 600 instruction as settled.
    executa(
        "INSERT INTO zempo_fin.pagamento_titulo (sequencial_pagamento_titulo, "
        "sequencial_titulo_pagar, data, valor_bruto, valor_liquido, codigo_tipo_baixa, "
        "id_titulo_pagar_modalidade) VALUES (1, 1, TRUNC(SYSDATE), 600, 600, 1, :m)",
        {{"m", liquidada}});
    // The return "R" linked to the 300 instruction marks it as rejected.
    executa(
        "INSERT INTO zempo_fin.item_pagamento_eletronico (id_item_pagamento_eletronico, "
        "sequencial_titulo_pagar, retorno, id_titulo_pagar_modalidade) VALUES (1, 1, 'R', :m)",
        {{"m", rejeitada}});
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        db::Query& q = *d.Q_Titulo_Modalidade;
        d.ReabreModalidades();
        // Reads the totals directly from the rules class, apart from any post, so a wrong sum
        // shows here and not only as a misplaced ceiling below.
        const RegrasModalidadePagamento::Totais totais =
            RegrasModalidadePagamento(*d.MainTable, *d.Q_Total_Modalidade).LeTotais();
        // 600 settled plus 200 live; the rejected 300 is absent.
        EXPECT_DOUBLE_EQ(totais.valorTotal, 800);
        EXPECT_DOUBLE_EQ(totais.valorBaixado, 600);
        // The ceiling is read from the payable's own row and not written as a number, so the steps
        // below hold whatever net value it shows. 800 less the 600 settled leaves 200 in use.
        const double teto = d.MainTable->fieldByName("VALOR_LIQUIDO").asFloat();
        const double livre = teto - 200;
        // A new row: exactly what is left is accepted, a cent more refused.
        EXPECT_TRUE(grava(d, banco(1, "01", {{"VALOR", Value(livre)}})));
        q.cancelUpdates();
        EXPECT_FALSE(grava(d, banco(1, "01", {{"VALOR", Value(livre + 0.01)}})));
        q.cancel();
        // An edit counts its new value instead of its old one.
        ASSERT_TRUE(q.locate("ID_TITULO_PAGAR_MODALIDADE", Value(viva)));
        q.edit();
        // The live row may grow from 200 to the whole ceiling, since its old 200 is left out of
        // the sum. Counting both would refuse this post by 200.
        q.fieldByName("VALOR").setAsFloat(teto);
        EXPECT_NO_THROW(q.post());
        q.cancelUpdates();
        // The row is looked up again after the cancelled change, so the second edit starts from
        // the stored 200 on the right instruction.
        ASSERT_TRUE(q.locate("ID_TITULO_PAGAR_MODALIDADE", Value(viva)));
        q.edit();
        q.fieldByName("VALOR").setAsFloat(teto + 0.01);
        EXPECT_THROW(q.post(), db::Abort);
        // As with an insert, a refused edit stays open with the user's value until it is
        // cancelled.
        EXPECT_EQ(q.state(), db::DataSetState::Edit);
        q.cancel();
    });
    // One refusal from the new row and one from the edit, both a cent over; the two accepted posts
    // showed nothing.
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.texts()[0].toStdString(), M8);
    EXPECT_EQ(messages.texts()[1].toStdString(), M8);
}

// Reads the row straight after append, before any column is written, so the values come from the
// new-row handling alone.
TEST_F(Regras, TheDefaultsOfANewRow) {
    insere({.chave = 1, .valor = 1000});
    instrucao(1, 1, "01", 250);
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        db::Query& q = *d.Q_Titulo_Modalidade;
        d.ReabreModalidades();
        const double atualizado = d.MainTable->fieldByName("VALOR_ATUALIZADO").asFloat();
        q.append();
        // The id is drawn from a sequence, so only a lower bound is checked and not an exact
        // number.
        EXPECT_GE(q.fieldByName("ID_TITULO_PAGAR_MODALIDADE").asInteger(), 1000);
        EXPECT_EQ(q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger(), 1);
        EXPECT_EQ(q.fieldByName("MODALIDADE_PAGAMENTO").asString(), "01");
        EXPECT_EQ(q.fieldByName("DESCRICAO_MODALIDADE").asString(), "Crédito Conta Corrente");
        EXPECT_EQ(q.fieldByName("CODIGO_INDICE").asInteger(), 1);
        EXPECT_EQ(q.fieldByName("PAGAMENTO_FGTS").asInteger(), 0);
        // The default is what remains to be instructed: the payable's updated value less the 250
        // instruction already stored.
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR").asFloat(), atualizado - 250);
        // Supplier 101 keeps a savings account.
        EXPECT_EQ(q.fieldByName("TIPO_CONTA").asString(), "2");
        q.cancel();
    });
}

// The id is taken while the row is being appended, so without its sequence the append itself must
// fail and leave no half-made row.
TEST_F(Regras, AMissingSequenceInsertsNothing) {
    insere({.chave = 1});
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        db::Query& q = *d.Q_Titulo_Modalidade;
        d.ReabreModalidades();
        // Done after the instructions were opened, so that the append is the step that meets the
        // missing sequence.
        executa(
            "DELETE FROM sys.sequences WHERE UPPER(name) = 'ZEMPO_FIN.SQ_TITULO_PAGAR_MODALIDADE'");
        try {
            q.append();
            // ADD_FAILURE records the failure without throwing, so an append that succeeds is
            // reported here and does not reach the catch.
            ADD_FAILURE() << "the insert went on";
        } catch (const std::exception& e) {
            // Looks for the text inside the message, as the exception may carry more around it.
            EXPECT_NE(std::string(e.what()).find(
                          "Sequence ZEMPO_FIN.SQ_TITULO_PAGAR_MODALIDADE não existe!"),
                      std::string::npos)
                << e.what();
        }
        // The failed append must return the query to browsing with no row, unlike a refused post,
        // which keeps the row open.
        EXPECT_EQ(q.state(), db::DataSetState::Browse);
        EXPECT_TRUE(q.isEmpty());
    });
}

}  // namespace
}  // namespace zempo::modalidade_test
