// The payment-type selectors of the instruction editor: the fixed lists of nine bank tabs
// (caption stored in DESCRICAO_MODALIDADE, the code and defaults written by the change
// handler) and the four lookups over the paying bank's database list. Every entry is one row
// of a table: its caption, its code and the columns it writes or clears; the bank's prologue
// and epilogue wrap it, and the epilogue brings up the type's page through the dispatch (the
// Bradesco Pagfor and HSBC tabs switch their own pages by their tables below).
//
// The handlers run only when the user picks an entry from a list: setting a selector from
// code or moving to another row runs none of them.
#include <QString>

#include "data/ZEMPO.h"
#include "forms/base/DetailGrid5.h"
#include "payment_instructions/ModalidadeSubAbas.h"
#include "payment_instructions/SeletorModalidade.h"
#include "payment_instructions/TituloPagarDetalheModalidade.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

using db::Value;
using P = PassoTela;

// What an entry does beyond its column steps.
enum class Extra {
    // The switch in escolheEntrada has no case for this value, so such an entry ends with its
    // column steps and goes straight to the epilogue, if its list has one.
    Nenhum,
    PixTransferencia,  // the supplier's key where the row has none; the payee account cleared
    PixQrCode,         // key and payee account cleared
    ContaSantander,    // the payee must bank at Santander
    // PAGAMENTO_FGTS of 0 gives purpose 98 and another value gives 22. It is written on new rows
    // only, over the 20 that the prologue has just put there.
    FgtsReal,          // bills with a bar code: the DOC purpose by the FGTS flag
    PagforDoc,         // the DOC/TED kind radio's click runs
    PagforTerceiro,    // the payee-bank check of the slip page
    PagforDda,         // the DDA panel by the payee bank
    HsbcBanco,         // payee bank default on the credit page
    HsbcBancoBoleto,   // payee bank default on the bank-slip page
    HsbcFora399,       // payee bank cleared when it is HSBC itself
    // Belongs to the blank HSBC entry. escolheEntrada puts back the caption remembered when the
    // list opened and returns before the code, the pages or another column are touched.
    Nada               // changes nothing
};

// The table fills this struct by position, so the order of the fields is part of every row below.
// That is why the Santander rows spell out Extra::Nenhum and two nullptr just to reach the last
// flag. A new field belongs at the end, with a default, or the existing rows shift their values.
struct Entrada {
    const char* legenda;
    // Only the blank HSBC entry has none. The codes are strings because leading zeros count: "01"
    // in most lists, but three digits such as "071" in dbFormaLancamentoCtb.
    const char* codigo;  // nullptr: no code written
    // Handed to AplicaPassos after the prologue, so a step here replaces a default the prologue
    // wrote to the same column.
    std::vector<PassoTela> passos;
    Extra extra = Extra::Nenhum;
    // Required for each DBComboBox1 and DBComboBox2 entry other than the blank one, because
    // escolheEntrada looks the page up by this name and uses the result without testing it. The
    // PIX entries look theirs up with a tested cast.
    const char* pagina = nullptr;         // page made active (PIX, Pagfor, HSBC)
    // With nullptr the page keeps the caption it has. Entries that share a page need their own
    // text: codes 03, 07 and 08 of DBComboBox1 all open TabSheet_doc, and without it the caption
    // of the previous choice would stay.
    const char* legendaPagina = nullptr;  // caption given to that page
    // Read only in the Santander part of the epilogue. It leads to a warning when the title has
    // text in OBSERVACAO_PAGFOR; the choice itself stands.
    bool avisaObservacao = false;         // Santander: the type cannot carry the observation
};

// nome serves three purposes at once: the object name of the combo on the form, the key that
// seletor() searches, and the text that escolheEntrada compares to pick the prologue and epilogue.
// Renaming a list means changing all of these together.
struct Seletor {
    const char* nome;
    std::vector<Entrada> entradas;
};

// Joins step lists end to end and keeps their order, so shared groups can be mixed with an entry's
// own steps. Real code 01 becomes three steps: bank 356, then the two clearings of kContribuinte.
// Nothing is merged, so a column named in two parts appears twice.
std::vector<PassoTela> junta(std::initializer_list<std::vector<PassoTela>> partes) {
    std::vector<PassoTela> v;
    for (const auto& p : partes) v.insert(v.end(), p.begin(), p.end());
    return v;
}

// For the Real list these clearings undo part of the prologue: a new row gets TIPO_CONTRIBUINTE
// "2" first, and an entry that carries this group then empties it again.
const std::vector<PassoTela> kContribuinte = {{"TIPO_CONTRIBUINTE", P::Limpa},
                                              {"ID_CONTRIBUINTE", P::Limpa}};
// Branch and account are cleared as one group of four so that no check digit survives without its
// number. Besides the table, the PIX entries and the Santander account check use it.
const std::vector<PassoTela> kAgenciaConta = {{"CODIGO_AGENCIA_FORNECEDOR", P::Limpa},
                                              {"DIGITO_AGENCIA_FORNECEDOR", P::Limpa},
                                              {"CONTA_CORRENTE_FORNECEDOR", P::Limpa},
                                              {"DIGITO_CONTA_FORNECEDOR", P::Limpa}};
// Shared by limpaInss in escolheEntrada and by hsbcInss, since the HSBC list has no prologue and
// must clear these columns through its own entries.
const std::vector<PassoTela> kInss = {{"CODIGO_PARAMETRO_PAG_INSS", P::Limpa},
                                      {"ID_PARAMETRO_PAGAMENTO_INSS", P::Limpa}};

// The step is of the kind ValorNovo, while other entries set the same column with Valor. Keep the
// two kinds apart when moving an entry from one form to the other.
std::vector<PassoTela> finalidadeNova(const char* f) {
    return {{"FINALIDADE_DOC", P::ValorNovo, f}};
}

// HSBC credit page: which edits are editable, the purpose radio and the INSS code controls.
std::vector<PassoTela> hsbcEdicao(bool agencia, bool conta, int valor) {
    // valor has three states: 1 makes DBEdit3 editable, 0 makes it read-only and a negative number
    // leaves it out, so the edit stays as the previous choice left it. The savings entry calls
    // (false, true, 1), which gives five steps: DBEdit7 and DBEdit9 read-only, then DBEdit8,
    // DBEdit10 and DBEdit3 editable.
    std::vector<PassoTela> v;
    for (const char* c : {"DBEdit7", "DBEdit9"})
        v.push_back({c, agencia ? P::Editavel : P::SomenteLeitura});
    for (const char* c : {"DBEdit8", "DBEdit10"})
        v.push_back({c, conta ? P::Editavel : P::SomenteLeitura});
    if (valor >= 0) v.push_back({"DBEdit3", valor ? P::Editavel : P::SomenteLeitura});
    return v;
}
// Entry 34 calls this with true and gets four steps that show the controls. The others that use it
// pass false and get seven: four that hide, two that clear and one that unlocks the radio group.
std::vector<PassoTela> hsbcInss(bool mostra) {
    std::vector<PassoTela> v;
    for (const char* c : {"Label17", "DBEdit11", "DBText4", "SpeedButton9"})
        v.push_back({c, mostra ? P::Mostra : P::Esconde});
    // Hiding the controls would leave their values in the row unseen, so the columns are cleared
    // along with them. AdrockDBRadioGroup12 is made editable again because entry 34 locks it, and
    // the lock would otherwise outlast a change to another type.
    if (!mostra) {
        v.insert(v.end(), kInss.begin(), kInss.end());
        v.push_back({"AdrockDBRadioGroup12", P::Editavel});
    }
    return v;
}

// The rows of all the fixed lists except the Banco do Brasil one, in the order in which the combos
// show them. Position has meaning beyond display: escolheEntrada tests index 0 of the Santander
// list and indices 5 to 14 of the Real list, so inserting or moving a row there means adjusting
// those tests.
const std::vector<Seletor>& seletores() {
    // Built once, on the first call, and constant from then on. The pointers that seletor()
    // returns into it therefore stay valid for the rest of the run.
    static const std::vector<Seletor> t = {
        {"dbFormaLancamentoReal",
         {{"Crédito em Conta Corrente", "01",
           junta({{{"CODIGO_BANCO_FORNECEDOR", P::Valor, "356"}}, kContribuinte})},
          {"Cheque Pagamento / Administrativo", "02",
           junta({{{"CONTA_CORRENTE_FORNECEDOR", P::Limpa}, {"DIGITO_CONTA_FORNECEDOR", P::Limpa}},
                  kContribuinte})},
          {"DOC / TED", "03", kContribuinte},
          {"Recibo (OP à Disposição)", "10",
           junta({{{"CODIGO_BANCO_FORNECEDOR", P::Valor, "356"},
                   {"CONTA_CORRENTE_FORNECEDOR", P::Limpa},
                   {"DIGITO_CONTA_FORNECEDOR", P::Limpa}},
                  kContribuinte})},
          {"Pagamento de Contas e Tributos com Código de Barras", "11", {}, Extra::FgtsReal},
          {"Tributo - DARF Normal", "16", finalidadeNova("22")},
          {"Tributo - GPS (Guia da Previdência Social)", "17", finalidadeNova("22")},
          {"Tributo - DARF Simples",
           "18",
           {{"FINALIDADE_DOC", P::ValorNovo, "22"},
            {"CODIGO_RECEITA_TRIBUTO", P::ValorNovo, "6106"},
            {"VALOR_RECEITA_BRUTA_ACUMULADA", P::ValorNovo, "0"}}},
          {"Pagamento com Autenticação", "20", {}},
          {"Tributo - GARE SP ICMS", "22", finalidadeNova("22")},
          {"Tributo - GARE SP DR", "23", finalidadeNova("22")},
          {"Tributo - GARE SP ITCMD", "24", finalidadeNova("22")},
          {"Tributo - IPVA SP", "25", finalidadeNova("22")},
          {"Tributo - Licenciamento SP", "26", {{"FINALIDADE_DOC", P::Valor, "22"}}},
          {"Tributo - DPVAT SP",
           "27",
           {{"FINALIDADE_DOC", P::Valor, "22"}, {"NUMERO_PARCELA_NOTIFICACAO", P::Valor, "5"}}},
          {"Liquidação de Títulos do Próprio Banco", "30", {{"FINALIDADE_DOC", P::Valor, "98"}}},
          {"Pagamento de Títulos de Outros Bancos", "31",
           junta({{{"FINALIDADE_DOC", P::Valor, "98"}}, kContribuinte})},
          {"TED - Outra Titularidade", "41", kContribuinte},
          {"TED - Mesma Titularidade", "43", kContribuinte}}},
        {"dbFormaLancamentoUnb",
         {{"Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01",
           junta({kContribuinte, finalidadeNova("2")})},
          {"Crédito em Conta Corrente do Unibanco", "02",
           junta({kContribuinte,
                  {{"FINALIDADE_DOC", P::ValorNovo, "2"},
                   {"CODIGO_COMPENSACAO", P::ValorNovo, "5"},
                   {"CODIGO_BANCO_FORNECEDOR", P::Valor, "409"}}})},
          {"OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03",
           junta({kContribuinte,
                  {{"FINALIDADE_DOC", P::Limpa}, {"CODIGO_BANCO_FORNECEDOR", P::Valor, "409"}}})},
          {"Ordem Pagamento/Cheque Administrativo", "04",
           junta({kContribuinte,
                  {{"CODIGO_BANCO_FORNECEDOR", P::Valor, "409"},
                   {"FINALIDADE_DOC", P::ValorNovo, "7"}}})},
          {"Liquidação de Títulos do Próprio Banco", "30", kContribuinte},
          {"Pagamento de Títulos de Outros Bancos", "31",
           junta({kContribuinte, {{"FINALIDADE_DOC", P::Valor, "9"}}})},
          {"Tributo - DARF Simples",
           "05",
           {{"TIPO_CONTRIBUINTE", P::Valor, "1"},
            {"FINALIDADE_DOC", P::Valor, "6"},
            {"CODIGO_RECEITA_TRIBUTO", P::ValorNovo, "6106"}}},
          {"Tributo - DARF Normal",
           "06",
           {{"TIPO_CONTRIBUINTE", P::Valor, "1"}, {"FINALIDADE_DOC", P::Valor, "6"}}},
          {"Tributo - GPS (Guia da Previdência Social)",
           "07",
           {{"TIPO_CONTRIBUINTE", P::Valor, "1"}, {"FINALIDADE_DOC", P::Valor, "6"}}}}},
        {"dbFormaLancamentoCtb",
         {{"DOC COMPE", "071", {{"CODIGO_FILIAL", P::Limpa}}},
          {"Transf. de fundos de uma conta Citibank para outra conta Citibank",
           "072",
           {{"CODIGO_FILIAL", P::Limpa}}},
          {"Cheque administrativo", "073", {}},
          {"Pagamento de título bancário (Ficha de Compensação)",
           "081",
           {{"CODIGO_FILIAL", P::Limpa}}},
          {"TED (novo)", "083", {{"CODIGO_FILIAL", P::Limpa}}}}},
        {"dbFormaLancamentoItau",
         {{"CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01", {}},
          {"CHEQUE PAGAMENTO/ADMINISTRATIVO", "02", kAgenciaConta},
          {"DOC \"C\"", "03", {}},
          {"CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05", {}},
          {"CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06", {}},
          {"DOC \"D\"", "07", {}},
          {"ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10", kAgenciaConta},
          {"PAGAMENTO DE CONCESSIONÁRIAS", "13", {}},
          {"DARF NORMAL", "16", {}},
          {"GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17", {}},
          {"DARF SIMPLES", "18", {}},
          {"IPTU", "19", {}},
          {"GARE - SP ICMS", "22", {}},
          {"IPVA", "25", {}},
          {"DPVAT", "27", {}},
          {"GR-PR - COM CÓDIGO DE BARRAS", "28", {}},
          {"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30", {}},
          {"PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31", {}},
          {"TED - OUTRO TITULAR", "41", {}},
          {"TED - MESMO TITULAR", "43", {}},
          {"CARTÃO SALÁRIO", "60", {}},
          {"PIX TRANSFERÊNCIA", "45", {}, Extra::PixTransferencia, "tbPIX"},
          {"PIX QR-CODE", "47", {}, Extra::PixQrCode, "tbPIX"}}},
        {"dbFormaLancamentoSantander",
         {{"Crédito em Conta Corrente",
           "01",
           {{"CODIGO_COMPENSACAO", P::Valor, "000"}},
           Extra::ContaSantander},
          {"Transferências para outros bancos (DOC, TED CIP e TED STR)",
           "03",
           {{"CODIGO_COMPENSACAO", P::Valor, "700"}}},
          {"Crédito em Conta Poupança", "05", {}},
          {"Ordem de Pagamento/Recibo", "10", kAgenciaConta},
          {"Pagamento de Contas e Tributos com Código de Barras",
           "11",
           {},
           Extra::Nenhum,
           nullptr,
           nullptr,
           true},
          {"Tributo - DARF Normal", "16", {}, Extra::Nenhum, nullptr, nullptr, true},
          {"Tributo - GPS (Guia da Previdência Social)",
           "17",
           {},
           Extra::Nenhum,
           nullptr,
           nullptr,
           true},
          {"Tributo - DARF Simples", "18", {}, Extra::Nenhum, nullptr, nullptr, true},
          {"Caixa \"Autenticação\"", "20", {}},
          {"Tributo - GARE SP ICMS", "22", {}, Extra::Nenhum, nullptr, nullptr, true},
          {"Tributo - GARE SP DR", "23", {}, Extra::Nenhum, nullptr, nullptr, true},
          {"Tributo - GARE SP ITCMD", "24", {}, Extra::Nenhum, nullptr, nullptr, true},
          {"Tributo - IPVA SP, RS e MG", "25", {}, Extra::Nenhum, nullptr, nullptr, true},
          {"Tributo - LICENCIAMENTO SP, RS e MG", "26", {}, Extra::Nenhum, nullptr, nullptr, true},
          {"Tributo - DPVAT SP, RS e MG", "27", {}, Extra::Nenhum, nullptr, nullptr, true},
          {"Liquidação de Títulos do Próprio Banco",
           "30",
           {},
           Extra::Nenhum,
           nullptr,
           nullptr,
           true},
          {"Liquidação de Títulos outros Bancos", "31", {}, Extra::Nenhum, nullptr, nullptr, true},
          {"Ordem de Crédito por Teleprocessamento - OCT",
           "35",
           {},
           Extra::Nenhum,
           nullptr,
           nullptr,
           true}}},
        // Shown in this order (the bank's own collation); the stored captions keep their
        // trailing tab, and three of them a blank before it.
        {"DBCBFormaLancamentoBradesco",
         {{"Cadastro de favorecidos \t", "99", {}},
          {"Cartão Salário\t", "04", {}},
          {"Cheque Pagamento / Administrativo\t", "02", kAgenciaConta},
          {"Crédito em Conta Corrente\t", "01", {}},
          {"Crédito em Conta Poupança\t", "05", {}},
          {"Débito em Conta Corrente\t", "50", {}},
          {"Depósito Judicial em Conta Corrente\t", "71", {}},
          {"Depósito Judicial em Poupança\t", "72", {}},
          {"DOC/TED\t", "03", {}},
          {"Extrato de Conta Corrente\t", "40", {}},
          {"Extrato de Conta Investimento\t", "73", {}},
          {"Extrato para Gestão de Caixa\t", "70", {}},
          {"Liquidação de Títulos do Próprio Banco", "30", {}},
          {"OP à Disposição\t", "10", {}},
          {"Pagamento com Autenticação\t", "20", {}},
          {"Pagamento de Contas e Tributos com Código de Barras\t", "11", {}},
          {"Pagamento de Títulos de Outros Bancos", "31", {}},
          {"Pix QR-CODE", "47", {}, Extra::PixQrCode, "TabPix"},
          {"Pix Transferência", "45", {}, Extra::PixTransferencia, "TabPix"},
          {"TED - Mesma Titularidade \t", "43", {}},
          {"TED - Outra Titularidade \t", "41", {}},
          {"TED para Transferência de Conta Investimento\t", "44", {}},
          {"Tributo - DARF Normal\t", "16", {}},
          {"Tributo - DARF Simples\t", "18", {}},
          {"Tributo - DARJ\t", "21", {}},
          {"Tributo - DPVAT\t", "27", {}},
          {"Tributo - GARE-SP DR\t", "23", {}},
          {"Tributo - GARE-SP ICMS\t", "22", {}},
          {"Tributo - GARE-SP ITCMD\t", "24", {}},
          {"Tributo - GPS (Guia da Previdência Social)\t", "17", {}},
          {"Tributo - IPTU - Prefeituras\t", "19", {}},
          {"Tributo - IPVA\t", "25", {}},
          {"Tributo - Licenciamento\t", "26", {}}}},
        {"DBComboBox1",
         {{"Crédito Conta Corrente",
           "01",
           {{"Edit1", P::Limpa},
            {"Label45", P::Mostra},
            {"AdrockRadioGroup5", P::Mostra},
            {"DBEdit1", P::Editavel},
            {"Label3", P::Esconde},
            {"AdrockDBDateTimeEdit1", P::Esconde},
            {"TIPO_DOCUMENTO", P::ValorNovo, "05"}},
           Extra::Nenhum,
           "TabSheet_cc",
           "Crédito em Conta Corrente"},
          {"Cheque OP - Ordem Pagamento",
           "02",
           {{"DBEdit1", P::SomenteLeitura}},
           Extra::Nenhum,
           "TabSheet_ChequeOp"},
          {"DOC - Documento Ordem de Crédito",
           "03",
           {{"AdrockRadioGroup2", P::Habilita},
            {"AdrockRadioGroup3", P::Habilita},
            {"AdrockRadioGroup4", P::Habilita},
            {"DBEdit1", P::Editavel},
            {"Label2", P::Esconde},
            {"AdrockDBDateTimeEdit4", P::Esconde}},
           Extra::PagforDoc,
           "TabSheet_doc",
           "DOC - Documento de Ordem de Crédito"},
          {"Crédito Conta Corrente Real Time",
           "05",
           {{"Label45", P::Esconde},
            {"AdrockRadioGroup5", P::Esconde},
            {"DBEdit1", P::Editavel},
            {"Label3", P::Mostra},
            {"AdrockDBDateTimeEdit1", P::Mostra}},
           Extra::Nenhum,
           "TabSheet_cc",
           "Crédito em Conta Corrente Real Time"},
          {"TED CIP",
           "07",
           {{"AdrockRadioGroup2", P::Habilita},
            {"AdrockRadioGroup3", P::Habilita},
            {"AdrockRadioGroup4", P::Habilita},
            {"DBEdit1", P::SomenteLeitura},
            {"Label2", P::Mostra},
            {"AdrockDBDateTimeEdit4", P::Mostra},
            {"CAMPO_LIVRE", P::ValorNovo, "C"}},
           Extra::PagforDoc,
           "TabSheet_doc",
           "TED CIP"},
          {"TED STR",
           "08",
           {{"AdrockRadioGroup2", P::Habilita},
            {"AdrockRadioGroup3", P::Habilita},
            {"AdrockRadioGroup4", P::Habilita},
            {"DBEdit1", P::Editavel},
            {"Label2", P::Mostra},
            {"AdrockDBDateTimeEdit4", P::Mostra}},
           Extra::PagforDoc,
           "TabSheet_doc",
           "TED STR"},
          {"Título de Terceiro (Boleto Bancário)",
           "31",
           {{"DBEdit1", P::SomenteLeitura}},
           Extra::PagforTerceiro,
           "TabSheet_terceiro"},
          {"Rastreamento de Titulo (DDA)",
           "30",
           {},
           Extra::PagforDda,
           "TabDDA",
           "Rastreamento de Titulos (DDA)"}}},
        {"DBComboBox2",
         {{"Crédito Conta Corrente", "01",
           junta({{{"TIPO_CONTA", P::ValorNovo, "1"}}, hsbcEdicao(true, true, 1), hsbcInss(false)}),
           Extra::HsbcBanco, "TabSheet1", "Crédito em Conta Corrente"},
          {"Crédito Administrativo", "02", junta({hsbcEdicao(true, false, -1), hsbcInss(false)}),
           Extra::HsbcBanco, "TabSheet1", "Crédito Administrativo"},
          {"DOC - Documento de Crédito", "03",
           junta({{{"AdrockRadioGroup3", P::Habilita}, {"AdrockRadioGroup4", P::Habilita}},
                  hsbcEdicao(true, true, 1),
                  hsbcInss(false)}),
           Extra::Nenhum, "TabSheet1", "DOC - Documento de Ordem de Crédito"},
          {"Crédito em Conta Poupança", "05",
           junta({{{"AdrockRadioGroup5", P::Esconde}, {"TIPO_CONTA", P::Valor, "2"}},
                  hsbcEdicao(false, true, 1),
                  hsbcInss(false)}),
           Extra::HsbcBanco, "TabSheet1", "Crédito em Conta Poupança"},
          {"Emissão de Cheque Salário", "07",
           junta({hsbcEdicao(false, false, -1), hsbcInss(false)}), Extra::HsbcBanco, "TabSheet1",
           "Emissão de Cheque Salário"},
          {"Arrecadação de Tributos Federais", "34",
           junta({{{"FINALIDADE_DOC", P::Valor, "95"}, {"AdrockDBRadioGroup12", P::SomenteLeitura}},
                  hsbcEdicao(false, false, -1),
                  hsbcInss(true)}),
           Extra::HsbcBanco, "TabSheet1", "Arrecadação de Tributos Federeais"},
          {"Liquidação de Títulos em Carteira de Cobrança no HSBC",
           "30",
           {{"TIPO_CONTA", P::Valor, "1"}, {"FINALIDADE_DOC", P::Valor, "1"}},
           Extra::HsbcBancoBoleto,
           "TabSheet2",
           "Liquidação de Títulos em Carteira de Cobrança no HSBC"},
          {"Liquidação de Títulos em Carteira em outros Bancos",
           "31",
           {{"TIPO_CONTA", P::Valor, "1"}, {"FINALIDADE_DOC", P::Valor, "1"}},
           Extra::HsbcFora399,
           "TabSheet2",
           "Liquidação de Títulos em Carteira de Cobrança em outros Bancos"},
          {" ", nullptr, {}, Extra::Nada}}},
    };
    return t;
}

// The search is linear and compares exact names. dbFormaLancamento has no table here, so it yields
// nullptr, which criaSeletores takes as the sign to use the Banco do Brasil list instead.
const Seletor* seletor(const QString& nome) {
    for (const Seletor& s : seletores())
        if (nome == s.nome) return &s;
    return nullptr;
}

// The captions hold accented letters in UTF-8. Both filling the combo and matching the choice go
// through this conversion, so the same literal gives equal strings on both sides.
QString u8(const char* s) {
    return QString::fromUtf8(s);
}

}  // namespace

// ---------------------------------------------------------------- binding

void TF_Titulo_Pagar_Detalhe_Modalidade::criaSeletores() {
    using Handler = void (TF_Titulo_Pagar_Detalhe_Modalidade::*)(QObject*);
    // Pairs each combo's object name with its change handler. The handlers share one signature so
    // that a single loop can fill and bind all nine lists.
    const std::initializer_list<std::pair<const char*, Handler>> listas = {
        {"dbFormaLancamento", &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoChange},
        {"dbFormaLancamentoReal", &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoRealChange},
        {"dbFormaLancamentoUnb", &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoUnbChange},
        {"dbFormaLancamentoCtb", &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoCtbChange},
        {"dbFormaLancamentoItau", &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoItauChange},
        {"dbFormaLancamentoSantander",
         &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoSantanderChange},
        {"DBCBFormaLancamentoBradesco",
         &TF_Titulo_Pagar_Detalhe_Modalidade::DBCBFormaLancamentoBradescoChange},
        {"DBComboBox1", &TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1Change},
        {"DBComboBox2", &TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox2Change},
    };
    for (const auto& [nome, handler] : listas) {
        auto* cb = findChild<ui::DBComboBox*>(nome);
        const Seletor* s = seletor(nome);
        // A combo that the form does not have is passed over, and the remaining lists are still
        // set up.
        if (!cb) continue;
        // These two combos use the DropDown style, which has an edit part that accepts typing.
        // Their key handlers, bound further down, discard the keys, so a choice still has to come
        // from the list.
        const bool digitavel =
            std::string(nome) == "DBComboBox1" || std::string(nome) == "DBComboBox2";
        cb->setStyle(digitavel ? ui::ComboStyle::DropDown : ui::ComboStyle::DropDownList);
        // Two parallel lists: position i of codigos belongs to position i of itens. An entry
        // without a code still adds an empty string, or all codes after it would slide to the
        // wrong caption.
        QStringList itens, codigos;
        if (s)
            for (const Entrada& e : s->entradas) {
                itens << u8(e.legenda);
                codigos << (e.codigo ? u8(e.codigo) : QString());
            }
        else  // Banco do Brasil: its entries are those DefineModalidadeBB knows
            for (const FormaLancamentoBB& f : FormasLancamentoBB()) {
                itens << u8(f.legenda);
                codigos << (f.codigo ? u8(f.codigo) : QString());
            }
        cb->setItems(itens);
        // A plain DBComboBox fails this cast and just keeps its captions; a SeletorModalidade also
        // receives the codes that go with them.
        if (auto* sel = qobject_cast<SeletorModalidade*>(cb)) sel->setCodigos(itens, codigos);
        // onSelect fires on a choice from the list only (typing fires onChange alone).
        const Handler h = handler;
        // The lambda captures the copy h by value. The name bound by the loop ends with its
        // iteration, and before C++20 a structured binding cannot be captured at all.
        cb->onSelect = [this, h](QObject* sender) { (this->*h)(sender); };
    }
    if (auto* cb = findChild<ui::DBComboBox*>("DBComboBox1")) {
        cb->onKeyDown = [this](QObject* s, int& k, ui::ShiftState) { DBComboBox1KeyDown(s, k); };
        cb->onKeyPress = [this](QObject* s, QChar& k) { DBComboBox1KeyPress(s, k); };
    }
    if (auto* cb = findChild<ui::DBComboBox*>("DBComboBox2")) {
        cb->onKeyDown = [this](QObject* s, int& k, ui::ShiftState) { DBComboBox2KeyDown(s, k); };
        cb->onKeyPress = [this](QObject* s, QChar& k) { DBComboBox2KeyPress(s, k); };
        // The list opens before every choice (keys are discarded): remember the caption.
        cb->onDropDown = [this](QObject*) {
            // The same fallback is needed for a form that has no MainTable set. Without an active
            // query the remembered caption becomes empty, so a text from an earlier row cannot be
            // written back into this one.
            db::Query* q = MainTable ? MainTable : m_dados.Titulo_Modalidade;
            m_legendaAntesHSBC =
                q && q->active() ? q->fieldByName("DESCRICAO_MODALIDADE").asString() : "";
        };
    }
    // The lookup combos get only their handler here, with no items, style or codes, because their
    // entries come from the bank's database list.
    const std::initializer_list<std::pair<const char*, Handler>> buscas = {
        {"cmbBanrisulModalidade", &TF_Titulo_Pagar_Detalhe_Modalidade::cmbBanrisulModalidadeChange},
        {"cmbSafraModalidade", &TF_Titulo_Pagar_Detalhe_Modalidade::cmbSafraModalidadeChange},
        {"cmbSofisaModalidade", &TF_Titulo_Pagar_Detalhe_Modalidade::cmbSofisaModalidadeChange},
        {"DBLkC_ModalidadeSicoob",
         &TF_Titulo_Pagar_Detalhe_Modalidade::DBLkC_ModalidadeSicoobChange},
    };
    for (const auto& [nome, handler] : buscas)
        if (auto* cb = findChild<ui::DBLookupComboBox*>(nome)) {
            const Handler h = handler;
            cb->onSelect = [this, h](QObject* sender) { (this->*h)(sender); };
        }
}

// Key down and key press are both emptied: the first covers keys that yield no character, such as
// Delete or the arrows, the second the typed characters. Setting the key to 0, or to the null
// character, marks it as used up, so the edit part's text does not change.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1KeyDown(QObject*, int& Key) {
    Key = 0;
}
void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1KeyPress(QObject*, QChar& Key) {
    Key = QChar();
}
void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox2KeyDown(QObject*, int& Key) {
    Key = 0;
}
void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox2KeyPress(QObject*, QChar& Key) {
    Key = QChar();
}

// ---------------------------------------------------------------- the fixed lists

// The Banco do Brasil entry's code and defaults are written by DefineModalidadeBB.
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoChange(QObject*) {
    // Outside edit mode nothing happens at all, not even a page change. This differs from
    // escolheModalidadeLista, which calls MostraTabModalidade in either case.
    if (!linha().isEditing()) return;
    // The code and defaults go into the row first, so that the page brought up next is the one for
    // the new type and not for the one before.
    DefineModalidadeBB();
    MostraTabModalidade();
}
// This handler and the seven after it exist so that criaSeletores has one member function to bind
// per list. Each passes its own list name; escolheEntrada ignores the sender and finds the combo
// by that name.
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoRealChange(QObject* Sender) {
    escolheEntrada("dbFormaLancamentoReal", Sender);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoUnbChange(QObject* Sender) {
    escolheEntrada("dbFormaLancamentoUnb", Sender);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoCtbChange(QObject* Sender) {
    escolheEntrada("dbFormaLancamentoCtb", Sender);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoItauChange(QObject* Sender) {
    escolheEntrada("dbFormaLancamentoItau", Sender);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoSantanderChange(QObject* Sender) {
    escolheEntrada("dbFormaLancamentoSantander", Sender);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::DBCBFormaLancamentoBradescoChange(QObject* Sender) {
    escolheEntrada("DBCBFormaLancamentoBradesco", Sender);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1Change(QObject* Sender) {
    escolheEntrada("DBComboBox1", Sender);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox2Change(QObject* Sender) {
    escolheEntrada("DBComboBox2", Sender);
}

// Runs a choice in fixed stages: match the caption to a table row, write the list's defaults,
// write the code, switch pages for DBComboBox1 and DBComboBox2, apply the entry's steps, run its
// extra, then the epilogue. Later stages overwrite earlier ones, so their order decides the final
// values. On a new Real row, code 26 first gets purpose "20" and ends with "22".
void TF_Titulo_Pagar_Detalhe_Modalidade::escolheEntrada(const char* nome, QObject*) {
    const Seletor* s = seletor(nome);
    auto* cb = findChild<ui::ComboBox*>(nome);
    // An unknown list, a missing combo or an empty selection (index below 0) ends the handler
    // before the row is read or changed.
    if (!s || !cb || cb->currentIndex() < 0) return;
    const QString escolhida = cb->itemText(cb->currentIndex());
    int indice = -1;
    // The choice is matched by its full text, including trailing tabs and blanks, so "DOC/TED\t"
    // is found only with its tab. The result is the position in the table, which the index tests
    // below rely on. Captions must be unique within a list: the loop does not stop at a match, and
    // the last one would win.
    for (size_t i = 0; i < s->entradas.size(); ++i)
        if (escolhida == u8(s->entradas[i].legenda)) indice = int(i);
    if (indice < 0) return;
    const Entrada& e = s->entradas[size_t(indice)];
    db::Query& q = linha();
    // Every write below needs the row in edit or insert mode, so this test has to stay ahead of
    // them all, including the one that restores the caption.
    if (!q.isEditing()) return;
    const std::string sel = nome;
    const double banco = q.fieldByName("CODIGO_BANCO_MODALIDADE").asFloat();
    // Defaults go to rows being inserted only. Changing the type of an existing row keeps the
    // values that were stored or typed in these columns.
    const auto novo = [&](const char* coluna, const char* v) {
        if (inserindo()) q.fieldByName(coluna).setAsString(v);
    };
    const auto limpaInss = [&] { AplicaPassos(kInss); };

    // Must come before the prologue, the code and the page switch, because this entry has neither
    // a code nor a page name to work with.
    if (e.extra == Extra::Nada) {
        q.fieldByName("DESCRICAO_MODALIDADE").setAsString(m_legendaAntesHSBC);
        return;
    }

    // prologue
    if (sel == "dbFormaLancamentoReal") {
        limpaInss();
        novo("TIPO_PESSOA_FAVORECIDO", "F");
        novo("TIPO_CONTRIBUINTE", "2");
        novo("FINALIDADE_DOC", "20");
    } else if (sel == "dbFormaLancamentoUnb") {
        limpaInss();
        novo("TIPO_PESSOA_FAVORECIDO", "F");
        novo("CODIGO_COMPENSACAO", "5");
    } else if (sel == "dbFormaLancamentoCtb") {
        limpaInss();
        // Unlike the defaults set through novo, these clearings are not tied to inserindo(), so an
        // existing row loses both values as well.
        AplicaPassos({{"FINALIDADE_DOC", P::Limpa}, {"CODIGO_COMPENSACAO", P::Limpa}});
        novo("TIPO_PESSOA_FAVORECIDO", "F");
    } else if (sel == "dbFormaLancamentoItau" || sel == "DBCBFormaLancamentoBradesco") {
        novo("TIPO_PESSOA_FAVORECIDO", "F");
        novo("TIPO_CONTRIBUINTE", "2");
        // The two lists share their defaults apart from the purpose, which starts as "20" for Itaú
        // and "01" for Bradesco.
        novo("FINALIDADE_DOC", sel == "dbFormaLancamentoItau" ? "20" : "01");
    } else if (sel == "dbFormaLancamentoSantander") {
        limpaInss();
        // Index 0 is the account credit entry, which instead checks the payee bank already in the
        // row through its ContaSantander step. The refresh also needs the row to belong to bank
        // 33; for another bank the payee bank stays as it is.
        if (banco == 33 && indice != 0) atualizaBancoSantander();
        novo("FINALIDADE_DOC", "20");
    }

    // the entry
    if (e.codigo) q.fieldByName("MODALIDADE_PAGAMENTO").setAsString(e.codigo);
    const bool pagfor = sel == "DBComboBox1";
    const bool hsbc = sel == "DBComboBox2";
    // These two lists manage a page control of their own, in which exactly one page is left with a
    // visible tab.
    if (pagfor || hsbc) {
        ui::PageControl* pc = pagfor ? PageControl2 : PageControl3;
        ui::TabSheet* pagina = pc->pageByName(e.pagina);
        pc->setVisible(true);
        // The chosen page is activated after the loop, so that it ends up in front whatever hiding
        // the other tabs did to the active page.
        for (int i = 0; i < pc->pageCount(); ++i) pc->page(i)->setTabVisible(pc->page(i) == pagina);
        pc->setActivePage(pagina);
        if (e.legendaPagina) pagina->setCaption(u8(e.legendaPagina));
    }
    // Comes after the prologue, to override its defaults, and before the extras, which build on
    // it. For code 07 of DBComboBox1 the radio groups are enabled here before the extra runs the
    // click of AdrockRadioGroup2.
    AplicaPassos(e.passos);
    // Fills in HSBC's 399 only where no payee bank is set; a row with 237 keeps 237. The exit
    // routine runs in both cases, for the bank edit of the page in use: DBEdit6 on the credit
    // page, DBEdit13 on the bank-slip page.
    const auto bancoPadrao = [&](const char* edit) {
        db::Field& f = q.fieldByName("CODIGO_BANCO_FORNECEDOR");
        if (f.isNull()) f.setAsString("399");
        SaidaBancoFornecedor(controle(edit));
    };
    switch (e.extra) {
        case Extra::PixTransferencia:
        // Both PIX kinds share this block because a PIX payment drops the payee's bank and
        // account. They differ in what identifies the payee: a transfer keeps the key and clears
        // the QR code, a QR code payment does the reverse.
        case Extra::PixQrCode: {
            // Fills only CHAVE_PIX and TIPO_CHAVE, two columns that the clearing for a transfer
            // below leaves alone, so the values found here survive it.
            if (e.extra == Extra::PixTransferencia) chavePixFornecedor();
            // The page's own page control is used, so the same code serves tbPIX of Itaú and
            // TabPix of Bradesco. If the control is missing or is no tab sheet the cast gives null
            // and the page stays as it is.
            if (auto* pg = qobject_cast<ui::TabSheet*>(controle(e.pagina)))
                pg->pageControl()->setActivePage(pg);
            // Starts with six clearings: bank, credit bank and the four branch and account
            // columns. A transfer adds one more, making seven; a QR code payment adds two, making
            // eight.
            std::vector<PassoTela> limpa =
                junta({{{"CODIGO_BANCO_FORNECEDOR", P::Limpa}, {"BANCO_CREDITO", P::Limpa}},
                       kAgenciaConta});
            if (e.extra == Extra::PixTransferencia)
                limpa.push_back({"PIX_QRCODE", P::Limpa});
            else
                limpa.insert(limpa.end(), {{"TIPO_CHAVE", P::Limpa}, {"CHAVE_PIX", P::Limpa}});
            AplicaPassos(limpa);
            if (sel == "dbFormaLancamentoItau")
                if (auto* g = qobject_cast<ui::DBRadioGroup*>(controle("cxDBRG_itau_pix")))
                    g->setItemIndex(2);
            break;
        }
        case Extra::ContaSantander:
            // Null is tested apart from the number so that a row without a payee bank is treated
            // as one with the wrong bank. If the bank is already 33, there is no message and the
            // account is kept.
            if (q.fieldByName("CODIGO_BANCO_FORNECEDOR").isNull() ||
                q.fieldByName("CODIGO_BANCO_FORNECEDOR").asFloat() != 33) {
                // The message only informs. With OK as its single button the choice goes on, and a
                // payee with bank 237 ends up with bank 33 and an empty branch and account, to be
                // filled in by the user.
                ui::messages().show(ui::MessageType::Information,
                                    u8("Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma "
                                       "conta no Banco Santander para efetuar o pagamento!!"),
                                    ui::buttons::ok(),
                                    u8(".:: Somente Transferência Bancária ::."));
                q.fieldByName("CODIGO_BANCO_FORNECEDOR").setAsString("33");
                // Bank 33 is never left paired with another bank's branch and account.
                AplicaPassos(kAgenciaConta);
            }
            break;
        case Extra::FgtsReal:
            if (inserindo())
                q.fieldByName("FINALIDADE_DOC")
                    .setAsString(q.fieldByName("PAGAMENTO_FGTS").asFloat() == 0 ? "98" : "22");
            break;
        case Extra::PagforDoc:
            // The click handler is called directly because choosing a type is not a click on the
            // radio group. Whatever depends on the DOC/TED kind is thus brought up to date for the
            // new type.
            AdrockRadioGroup2Click(controle("AdrockRadioGroup2"));
            break;
        case Extra::PagforTerceiro:
            // With no payee bank entered there is nothing to check, so the exit routine of edBanco
            // is skipped.
            if (q.fieldByName("CODIGO_BANCO_FORNECEDOR").asFloat() > 0)
                SaidaBancoFornecedor(controle("edBanco"));
            break;
        case Extra::PagforDda: {
            const db::Field& f = q.fieldByName("CODIGO_BANCO_FORNECEDOR");
            // The panel appears only for a payee bank that is filled in and is not 237: 341 shows
            // it, while 237 or an empty bank hides it.
            if (QWidget* p = controle("Panel14")) p->setVisible(!f.isNull() && f.asFloat() != 237);
            break;
        }
        case Extra::HsbcBanco:
            bancoPadrao("DBEdit6");
            break;
        case Extra::HsbcBancoBoleto:
            bancoPadrao("DBEdit13");
            break;
        case Extra::HsbcFora399:
            // The entry is for slips of other banks, so 399 left over from an earlier choice must
            // go. Any other bank is kept, and no default is put in its place.
            if (q.fieldByName("CODIGO_BANCO_FORNECEDOR").asFloat() == 399)
                q.fieldByName("CODIGO_BANCO_FORNECEDOR").clear();
            break;
        default:
            break;
    }

    // epilogue
    if (pagfor || hsbc) return;
    const std::string codigo = q.fieldByName("MODALIDADE_PAGAMENTO").asString();
    // Positions 5 to 14 are codes 16 to 27 of the Real list: the taxes, plus code 20, which stands
    // among them. The payee name and person type are cleared, which also takes back the "F" that
    // the prologue gave a new row.
    if (sel == "dbFormaLancamentoReal" && indice >= 5 && indice <= 14)
        AplicaPassos({{"RAZAO_SOCIAL_FAVORECIDO", P::Limpa}, {"TIPO_PESSOA_FAVORECIDO", P::Limpa}});
    // The Itaú and Bradesco prologue leaves the INSS columns alone, so they are settled here, once
    // the new code is known. With code 16 this clearing is skipped.
    if ((sel == "dbFormaLancamentoItau" || sel == "dbFormaLancamentoSantander" ||
         sel == "DBCBFormaLancamentoBradesco") &&
        codigo != "16")
        limpaInss();
    // Done before the dispatch runs, so the tab does not stay visible merely because the previous
    // type had shown it.
    if (sel == "dbFormaLancamentoItau")
        if (auto* pg = qobject_cast<ui::TabSheet*>(controle("TabCreditoCCItau")))
            pg->setTabVisible(false);
    // The title may be absent, hence the null test ahead of the field read. The warning changes
    // nothing in the row: code, defaults and page follow the choice all the same.
    if (sel == "dbFormaLancamentoSantander" && e.avisaObservacao && m_dados.Titulo &&
        !m_dados.Titulo->fieldByName("OBSERVACAO_PAGFOR").asString().empty())
        ui::messages().warning(
            u8("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade "
               "selecionada não permite o envio.\r\nPor Favor verificar."));
    // Comes last because the dispatch should find the row complete, with the code, the defaults
    // and the clearings already in place.
    MostraTabModalidade();
}

// The payee bank read afresh: the stored instruction's, else the supplier's, else the bank of
// the supplier entity's first active account.
void TF_Titulo_Pagar_Detalhe_Modalidade::atualizaBancoSantander() {
    db::Query& q = linha();
    // The inner MIN over the stored instruction gives null, not a missing row, when the id is not
    // stored yet, so COALESCE moves on to the supplier's bank. The other MIN picks the active
    // account with the lowest id, which keeps the result to one account. The LEFT JOIN keeps
    // suppliers without an account: with nothing stored and 33 at the supplier, the result is 33.
    auto st = ConexaoDe(q).prepare(
        "SELECT /*PRG #6018 */ COALESCE((SELECT MIN(M.CODIGO_BANCO_FORNECEDOR) FROM "
        "ZEMPO_FIN.TITULO_PAGAR_MODALIDADE M WHERE M.ID_TITULO_PAGAR_MODALIDADE = "
        ":titulo_modalidade), F.CODIGO_BANCO, CCE.CODIGO_BANCO) CODIGO_BANCO "
        "FROM ZEMPO_FIN.TITULO_PAGAR T "
        "JOIN ZEMPO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR "
        "LEFT JOIN ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_CONTA_CORRENTE_ENTIDADE = "
        "(SELECT MIN(C.ID_CONTA_CORRENTE_ENTIDADE) FROM ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE C "
        "WHERE C.ID_ENTIDADE = F.ID_ENTIDADE AND C.ATIVA = 1) "
        "WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo");
    st->bind("titulo", Value(q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asString()));
    st->bind("titulo_modalidade", Value(q.fieldByName("ID_TITULO_PAGAR_MODALIDADE").asString()));
    st->execute();
    // No row means that the title or its supplier was not found; the payee bank in the row is then
    // left untouched.
    if (!st->hasRow()) return;
    db::Field& f = q.fieldByName("CODIGO_BANCO_FORNECEDOR");
    // The result replaces what the row holds, including a bank changed on screen but not yet
    // saved, and it may be null when all three sources are empty.
    f.setValue(st->value(0));
    // Looks the name up by the bank just assigned, so it must follow that assignment, or
    // BANCO_CREDITO would name the previous bank.
    q.fieldByName("BANCO_CREDITO")
        .setValue(BuscaValor("ZEMPO_FIN.BANCO", "NOME", "CODIGO_BANCO", "", f.value()));
}

// The supplier's registered key and key type where the row has none.
void TF_Titulo_Pagar_Detalhe_Modalidade::chavePixFornecedor() {
    db::Query& q = linha();
    // The supplier comes from the title, not from the instruction row. Without a title the lookups
    // below run with an empty value.
    const Value fornecedor =
        m_dados.Titulo ? Value(m_dados.Titulo->fieldByName("Codigo_Fornecedor").asString())
                       : Value();
    // The two columns are tested one by one, and one that already has text is not overwritten. The
    // column name does double duty: it names the field in the row and the column read from the
    // supplier table, so both must be called the same.
    for (const char* coluna : {"CHAVE_PIX", "TIPO_CHAVE"}) {
        db::Field& f = q.fieldByName(coluna);
        if (f.asString().empty())
            f.setValue(
                BuscaValor("ZEMPO_MAT.Fornecedor", coluna, "Codigo_Fornecedor", "", fornecedor));
    }
}

// ---------------------------------------------------------------- the lookups

void TF_Titulo_Pagar_Detalhe_Modalidade::cmbBanrisulModalidadeChange(QObject* Sender) {
    // The four lookup handlers pass on their sender, which escolheModalidadeLista needs, since
    // unlike escolheEntrada it has no list name to find the combo by.
    escolheModalidadeLista(Sender);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::cmbSafraModalidadeChange(QObject* Sender) {
    escolheModalidadeLista(Sender);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::cmbSofisaModalidadeChange(QObject* Sender) {
    escolheModalidadeLista(Sender);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::DBLkC_ModalidadeSicoobChange(QObject* Sender) {
    escolheModalidadeLista(Sender);
}

// Stores only the caption of the choice. No code, defaults or clearings are written here; what a
// type needs beyond that is left to the routines that the dispatch runs.
void TF_Titulo_Pagar_Detalhe_Modalidade::escolheModalidadeLista(QObject* Sender) {
    db::Query& q = linha();
    auto* cb = qobject_cast<ui::ComboBox*>(Sender);
    // The caption is taken from the combo's text, so a sender that is no ComboBox writes nothing,
    // and neither does a row outside edit mode.
    if (q.isEditing() && cb)
        q.fieldByName("DESCRICAO_MODALIDADE").setAsString(cb->text().toStdString());
    // Stands outside the test above on purpose of display: the page is brought up even when the
    // row is only being viewed and no caption was stored.
    MostraTabModalidade();
}

}  // namespace zempo
