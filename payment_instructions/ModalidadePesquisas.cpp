// The code lookups of the editor, below it (they reach it only through ContextoPesquisas):
// every code edit (paying bank aside, which the header's own handlers serve) has an F3 key that
// presses its search button, a search button that opens the global search over its table of
// codes and stores the chosen code, and a leaving rule that looks the code up and fills the
// display columns. The payee-bank edits follow one of five rules (member table below); on the
// bank-slip pages the bank also proposes its default bar-code type. The GPS codes and the
// Citibank branches are two fixed lists of constant rows. The "Cadastrar Bancos" buttons open
// the bank register through the hook its library sets.
#include "payment_instructions/ModalidadePesquisas.h"

#include <QLineEdit>
#include <QString>
#include <memory>
#include <stdexcept>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "forms/base/DetailGrid5.h"
#include "forms/base/PesquisaGlobal.h"
#include "platform/db/abort.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

using db::Value;

// Literals in this unit are UTF-8, so text with accents, such as "Cód. Receita", goes through here
// instead of relying on an implicit conversion.
QString tp(const char* s) {
    return QString::fromUtf8(s);
}

// When F3 in the code edit presses its button.
enum class F3 { Sempre, BotaoHabilitadoVisivel, BotaoHabilitado, BotaoVisivel, EditHabilitado };

// What happens when a code edit is left. criaControles reads the rule to decide whether an exit
// handler is bound, and CodigoExit switches on it. Rules differ mainly in three points: what an
// empty code does to the stored name, whether an unknown code is reported, and whether a database
// failure is swallowed or reaches the caller.
enum class Regra {
    Nenhuma,
    Quieta,           // the name, empty when unknown; failures ignored
    QuietaNaoZero,    // the quiet rule for a code other than 0 (HSBC credit)
    NomeOuLimpa,      // empty code: name cleared
    NomeOuLimpaBB,    // empty code: name kept; payee bank 1 empties the clearing chamber
    Conferida,        // name or clear, and an unknown bank is reported
    Estrita,          // an unknown bank is refused
    Boleto,           // the slip page's label and the bank's default bar-code type
    BoletoConferido,  // the slip rule, an unknown bank reported (Bradesco CNAB 240)
    Dda,              // the quiet rule, and the DDA bar-code panel for another bank
    DocPagfor,        // no leaving rule; after a search DBEdit19's rule runs
    CodigoPagamento,  // the payment code by query
    CodigoPagamentoQuieta,
    FilialCitiBank,
};

// Selects the SQL, the result column, the target field and its text or number form in
// PesquisaClick. After a choice, the bank and payment-code kinds also run the leaving rule at
// once; the other kinds store the code and stop there.
enum class Pesquisa { BancoFornecedor, CodigoPagamento, CodigoGPS, TipoDocumento, Filial };

// One code edit tied to its search button and its rules. The names are those the controls carry
// after the renaming in criaControles. A row with the rule Boleto or BoletoConferido must fill
// both rotulo and tipoCodBar, because CodigoExit looks both up without testing them for null
// there.
struct MembroCodigo {
    const char* edit;
    const char* botao;
    F3 f3;
    Regra regra;
    Pesquisa pesquisa;
    const char* rotulo = nullptr;  // the slip page's bank name
    // The edit of the bar-code type, whose own exit handler CodigoExit runs after the bank has
    // been dealt with.
    const char* tipoCodBar = nullptr;
    // The slip pages whose name lookup lets a database failure through.
    bool falhaAparece = false;
};

// The one table behind key, click and exit handling, so adding a code edit means adding a row
// here. Lookups return the first match, hence an edit name or a button name must not appear twice.
const std::vector<MembroCodigo>& membrosCodigo() {
    using F = F3;
    using R = Regra;
    using P = Pesquisa;
    // Built on first use and constant afterwards, which lets membroPorEdit and membroPorBotao hand
    // out pointers into it that stay valid.
    static const std::vector<MembroCodigo> t = {
        // payee bank
        {"DBEdit19", "SpeedButton2", F::Sempre, R::Quieta, P::BancoFornecedor},
        {"DBEdit26", "SpeedButton3", F::Sempre, R::DocPagfor, P::BancoFornecedor},
        {"edBanco", "B_Banco_Pagfor", F::Sempre, R::Boleto, P::BancoFornecedor, "lbbanco",
         "dbtTipoCodBar"},
        {"DBEdit115", "SpeedButton4", F::Sempre, R::Dda, P::BancoFornecedor},
        {"DBEdit6", "SpeedButton8", F::Sempre, R::QuietaNaoZero, P::BancoFornecedor},
        {"DBEdit13", "SpeedButton10", F::Sempre, R::Boleto, P::BancoFornecedor, "Label21",
         "dbtTipoCodBarHSBC"},
        {"dbeCodBancoForn", "psqBancoBB1", F::Sempre, R::NomeOuLimpaBB, P::BancoFornecedor},
        {"dbtCodBancoFornBB", "psqBancoBB", F::EditHabilitado, R::Boleto, P::BancoFornecedor,
         "lblBancoForn", "dbtTipoCodBarBB"},
        {"dbeCodBancoFornReal", "psqBancoReal1", F::BotaoHabilitado, R::NomeOuLimpa,
         P::BancoFornecedor},
        {"dbtCodBancoFornReal", "psqBancoReal", F::EditHabilitado, R::Boleto, P::BancoFornecedor,
         "lblBancoFornReal", "dbtTipoCodBarReal"},
        {"dbeCodBancoFornUnb", "psqBancoUnb1", F::Sempre, R::NomeOuLimpa, P::BancoFornecedor},
        {"dbtCodBancoFornUnb", "psqBancoUnb", F::EditHabilitado, R::Boleto, P::BancoFornecedor,
         "lblBancoFornUnb", "dbtTipoCodBarUnb"},
        {"dbeCodBancoFornCtb", "psqBancoCtb1", F::Sempre, R::NomeOuLimpa, P::BancoFornecedor},
        {"dbtCodBancoFornCtb", "psqBancoCtb", F::EditHabilitado, R::Boleto, P::BancoFornecedor,
         "lblBancoFornCtb", "dbtTipoCodBarCtb"},
        {"dbeCodBancoFornItau", "psqBancoItau1", F::Sempre, R::NomeOuLimpa, P::BancoFornecedor},
        {"dbtCodBancoFornItau", "psqBancoItau", F::EditHabilitado, R::Boleto, P::BancoFornecedor,
         "lblBancoFornItau", "dbtTipoCodBarItau"},
        {"dbeCodBancoFornSantander", "psqBancoSantander1", F::Sempre, R::NomeOuLimpa,
         P::BancoFornecedor},
        {"dbtCodBancoFornSantander", "psqBancoSantander", F::EditHabilitado, R::Boleto,
         P::BancoFornecedor, "lblBancoFornSantander", "dbtTipoCodBarSantander"},
        {"dbeCodBancoFornBradesco", "psqBancoBradesco", F::Sempre, R::Conferida,
         P::BancoFornecedor},
        {"dbtCodBancoFornBradesco", "psqBancoBradesco1", F::EditHabilitado, R::BoletoConferido,
         P::BancoFornecedor, "lblBancoFornBradesco", "dbtTipoCodBarBradesco"},
        {"DBEdit156", "SpeedButton29", F::Sempre, R::Estrita, P::BancoFornecedor},
        {"DBEdtCodBancoFornSicoob", "SpBBancoFornSicoob", F::Sempre, R::Boleto, P::BancoFornecedor,
         "LblBancoFornSicoob", "DBEdTipoCodBarSicoob", true},
        {"edtBanrisulBancoFornecedor", "btnBanrisulBancoFornecedor", F::Sempre, R::Estrita,
         P::BancoFornecedor},
        {"edtBanrisulBancoFornecedorTT", "btnBanrisulBancoTT", F::Sempre, R::Boleto,
         P::BancoFornecedor, "LblBancoFornBanrisul", "edtBanrisulTipoCodBarraTT", true},
        {"edtSafraBancoFornecedor", "btnSafraBancoFornecedor", F::Sempre, R::Estrita,
         P::BancoFornecedor},
        {"edtSafraBancoFornecedorTT", "btnSafraBancoTT", F::Sempre, R::Boleto, P::BancoFornecedor,
         "LblBancoFornSafra", "edtSafraTipoCodBarraTT", true},
        {"edtSofisaBancoFornecedor", "btnSofisaBancoFornecedor", F::Sempre, R::Estrita,
         P::BancoFornecedor},
        {"edtSofisaBancoFornecedorTT", "btnSofisaBancoTT", F::Sempre, R::Boleto, P::BancoFornecedor,
         "LblBancoFornSofisa", "edtSofisaTipoCodBarraTT", true},
        // payment code
        {"DBEdit11", "SpeedButton9", F::Sempre, R::CodigoPagamentoQuieta, P::CodigoPagamento},
        {"dbtCodigoPagamentoItau", "psqCodigoPagamentoItau", F::BotaoHabilitadoVisivel,
         R::CodigoPagamento, P::CodigoPagamento},
        {"dbtCodigoPagamentoBradesco", "psqCodigoPagamentoBradesco", F::BotaoHabilitadoVisivel,
         R::CodigoPagamento, P::CodigoPagamento},
        {"Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob", F::BotaoHabilitadoVisivel,
         R::CodigoPagamento, P::CodigoPagamento},
        {"edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento", F::BotaoHabilitadoVisivel,
         R::CodigoPagamento, P::CodigoPagamento},
        {"edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento",
         F::BotaoHabilitadoVisivel, R::CodigoPagamento, P::CodigoPagamento},
        // the fixed lists
        {"dbeCodReceitaUnb", "psqCodPagGPSUnb", F::BotaoVisivel, R::Nenhuma, P::CodigoGPS},
        {"dbeTipoDocUnb", "psqTipoDocUnb", F::BotaoVisivel, R::Nenhuma, P::TipoDocumento},
        {"dbeFilialCitiBank", "psqFilialCitiBank", F::Sempre, R::FilialCitiBank, P::Filial},
    };
    return t;
}

// Finds the row by the sender's object name, so one handler can serve all the edits. A null sender
// becomes an empty name, which matches no row and gives null.
const MembroCodigo* membroPorEdit(const QObject* o) {
    const QString n = o ? o->objectName() : QString();
    for (const MembroCodigo& m : membrosCodigo())
        if (n == m.edit) return &m;
    return nullptr;
}
// The same search by button name, used by PesquisaClick to get from the pressed button back to its
// edit and rule.
const MembroCodigo* membroPorBotao(const QObject* o) {
    const QString n = o ? o->objectName() : QString();
    for (const MembroCodigo& m : membrosCodigo())
        if (n == m.botao) return &m;
    return nullptr;
}

// ---------------------------------------------------------------- the fixed lists

struct LinhaGPS {
    const char* codigo;
    const char* descricao;
    // One character that SqlListaGPS turns into a one-letter text, the third column of the list.
    // PesquisaClick stores that column in TIPO_DOCUMENTO when the document type is searched.
    char tipo;
};

// The GPS payment codes and the identification each one asks for in the document type: 1
// DEBCAD, 2 reference number, 3 CNPJ, 6 CEI, 7 NIT/PIS/PASEP, 8 benefit number, 9 collection
// title number.
const std::vector<LinhaGPS>& linhasGPS() {
    // The rows stand in code order here, but SqlListaGPS sorts by document type, so a new row's
    // position does not decide where its type group appears in the search.
    static const std::vector<LinhaGPS> t = {
        {"1007", "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP", '7'},
        {"1104", "Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP", '7'},
        {"1120", "Contribuinte Individual - Recolhimento Mensal com dedução de 45% - NIT/PIS/PASEP",
         '7'},
        {"1147",
         "Contribuinte Individual - Recolhimento Trimestral com dedução de 45% - NIT/PIS/PASEP",
         '7'},
        {"1201", "GRC Contribuinte Individual - DEBCAD (Preenchimento exclusivo pelo INSS)", '1'},
        {"1406", "Segurado Facultativo - Recolhimento Mensal - NIT/PIS/PASEP", '7'},
        {"1457", "Segurado Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP", '7'},
        {"1503", "Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP", '7'},
        {"1554", "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP", '7'},
        {"1600", "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP", '7'},
        {"1651", "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP", '7'},
        {"1708", "Reclamatória Trabalhista - NIT/PIS/PASEP", '7'},
        {"2003", "Empresas Optantes pelo SIMPLES - CNPJ", '3'},
        {"2011", "Empresas Optantes pelo SIMPLES - Reclamatória Trabalhista - CNPJ", '3'},
        {"2020", "Empresas Optantes pelo SIMPLES - Contribuição retida sobre NF/Fatura - CNPJ",
         '3'},
        {"2100", "Empresas em Geral CNPJ", '3'},
        {"2119", "Empresas em Geral - Recolhimento exclusivo para Outras Entidades - CNPJ", '3'},
        {"2208", "Empresas em Geral CEI", '6'},
        {"2216", "Empresas em Geral - Recolhimento exclusivo para Outras Entidades - CEI", '6'},
        {"2305", "Entidades Filantrópicas com Isenção Total ou Parcial - CNPJ", '3'},
        {"2321", "Entidades Filantrópicas com Isenção Total ou Parcial - CEI", '6'},
        {"2402", "Órgãos do Poder Público - CNPJ", '3'},
        {"2429", "Órgãos do Poder Público - CEI", '6'},
        {"2437",
         "Órgãos do Poder Público - Recolhimento sobre a aquisição de produto rural de produtor "
         "pessoa física - CNPJ",
         '3'},
        {"2445",
         "Órgãos do Poder Público - Recolhimento sobre a contratação de transportador rodoviário "
         "autônomo - CNPJ",
         '3'},
        {"2500",
         "Receita Bruta de Espetáculos Desportivos e Contratos de Patrocínio - Associação "
         "Desportiva - CNPJ",
         '3'},
        {"2607", "Comercialização da Produção Rural - Pessoa Jurídica - CNPJ", '3'},
        {"2615",
         "Comercialização da Produção Rural - Pessoa Jurídica - Recolhimento exclusivo para o "
         "SENAR - CNPJ",
         '3'},
        {"2631", "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço - CNPJ",
         '3'},
        {"2640",
         "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço - Uso exclusivo "
         "de Órgão do Poder Público contratante - CNPJ",
         '3'},
        {"2658", "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço - CEI",
         '6'},
        {"2682",
         "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço - Uso exclusivo "
         "de Órgão do Poder Público contratante - CEI",
         '6'},
        {"2704", "Comercialização da Produção Rural - Pessoa Física - CEI", '6'},
        {"2712",
         "Comercialização da Produção Rural - Pessoa Física - Recolhimento exclusivo para o SENAR "
         "- CEI",
         '6'},
        {"2801", "Reclamatória Trabalhista - CEI", '6'},
        {"2810", "Reclamatória Trabalhista - Recolhimento exclusivo para Outras Entidades - CEI",
         '6'},
        {"2909", "Reclamatória Trabalhista - CNPJ", '3'},
        {"2917", "Reclamatória Trabalhista - Recolhimento exclusivo para Outras Entidades - CNPJ",
         '3'},
        {"3000", "Recolhimento de Obra de Construção Civil de Pessoa Jurídica - CNPJ", '3'},
        {"3107", "Recolhimento de Obra de Construção Civil de Pessoa Física - CEI", '6'},
        {"3204", "GRC Empresa - DEBCAD (Preenchimento exclusivo pelo INSS)", '1'},
        {"4006", "Pagamento de Parcelamento de Débito - DEBCAD", '1'},
        {"4103", "Pagamento de Parcelamento de Débito - CNPJ", '3'},
        {"4200", "Pagamento de Débito Administrativo - Número do Título de Cobrança", '9'},
        {"4308", "Pagamento de Débito Inscrito em Dívida Ativa - Número do Título de Cobrança",
         '9'},
        {"4316", "Pagamento de Parcelamento de Débito Inscrito em Dívida Ativa - CNPJ", '3'},
        {"5037", "Recolhimento de Contribuição sobre a Receita Bruta - Mensal - CNPJ", '3'},
        {"5045", "Recolhimento de Contribuição sobre a Receita Bruta - 13º Salário - CNPJ", '3'},
        {"5053", "Recolhimento de Contribuição de Cooperativa de Trabalho - CNPJ", '3'},
        {"5061", "Recolhimento de Contribuição de Cooperativa de Produção - CNPJ", '3'},
        {"5088", "Recolhimento de Contribuição de Agroindústria - CNPJ", '3'},
        {"5096", "Recolhimento de Contribuição de Agroindústria - Outras Entidades - CNPJ", '3'},
        {"5100", "Recolhimento de Contribuição de Produtor Rural Pessoa Jurídica - CNPJ", '3'},
        {"5118", "Recolhimento de Contribuição de Clube de Futebol Profissional - CNPJ", '3'},
        {"5126", "Recolhimento de Contribuição Complementar de Empresa - CNPJ", '3'},
        {"5134", "Recolhimento de Contribuição Complementar de Empresa - Outras Entidades - CNPJ",
         '3'},
        {"6009", "Pagamento de Débito - Número de Referência", '2'},
        {"6106", "Pagamento de Débito Parcelado - Número de Referência", '2'},
        {"6203", "Pagamento de Débito em Cobrança Judicial - Número de Referência", '2'},
        {"6300", "Pagamento de Débito Parcelado em Cobrança Judicial - Número de Referência", '2'},
        {"6408", "Depósito Recursal - CNPJ", '3'},
        {"6432", "Depósito Recursal - CEI", '6'},
        {"6440", "Depósito Recursal - DEBCAD", '1'},
        {"6459", "Depósito Recursal - Número do Benefício (NB)", '8'},
        {"6467", "Depósito Recursal - NIT/PIS/PASEP", '7'},
        {"8001", "Pagamento de Débito em Dívida Ativa - Número de Referência", '2'},
        {"8109", "Pagamento de Parcelamento em Dívida Ativa - Número de Referência", '2'},
        {"8133", "Pagamento de Dívida Ativa em Cobrança Judicial - Número de Referência", '2'},
        {"8141", "Pagamento de Parcelamento Judicial em Dívida Ativa - Número de Referência", '2'},
        {"8150", "Pagamento de Dívida Ativa - Honorários Advocatícios - Número de Referência", '2'},
        {"8168", "Pagamento de Dívida Ativa - Custas Judiciais - Número de Referência", '2'},
        {"8176", "Pagamento de Dívida Ativa - Multa por Infração - Número de Referência", '2'},
        {"8206", "Pagamento de Dívida Ativa - Recolhimento Judicial - Número de Referência", '2'},
        {"8257", "Pagamento de Dívida Ativa - Parcelamento Especial - Número de Referência", '2'},
        {"9008", "Devolução de Benefício NB (Preenchimento exclusivo pelo INSS)", '8'},
        {"9016", "Devolução de Benefício NB - Parcelamento (Preenchimento exclusivo pelo INSS)",
         '8'},
    };
    return t;
}

// A text as an SQL literal of our own constant rows.
std::string literal(const std::string& s) {
    // Wraps the text in single quotes and doubles those inside it, as SQL requires: D'Oeste
    // becomes 'D''Oeste'. Going byte by byte does no harm to accented letters, since no byte of a
    // multi-byte UTF-8 character equals an apostrophe.
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("''") : std::string(1, c);
    return r + "'";
}

// Constant rows as a SELECT from dual per row, joined by UNION ALL; the first row names the
// columns.
std::string linhasConstantes(const std::vector<const char*>& colunas,
                             const std::vector<std::vector<std::string>>& linhas) {
    // With the columns Código and Filial and the first two branches, the result is SELECT '001'
    // "Código", 'SÃO PAULO' "Filial" FROM dual UNION ALL SELECT '003', 'RIO DE JANEIRO' FROM dual,
    // with the program tag after the first SELECT. No rows give an empty text, which is not a
    // statement. Every row must hold at least as many cells as there are columns, because the
    // inner loop indexes it by column.
    std::string sql;
    for (size_t i = 0; i < linhas.size(); ++i) {
        sql += i == 0 ? "SELECT /*PRG #6018 */ " : " UNION ALL SELECT ";
        for (size_t j = 0; j < colunas.size(); ++j) {
            if (j) sql += ", ";
            sql += literal(linhas[i][j]);
            // A UNION ALL takes its column names from the first SELECT, so later rows need no
            // alias. The double quotes keep case and accents, which means that outer SQL must
            // quote the names the same way.
            if (i == 0) sql += std::string(" \"") + colunas[j] + "\"";
        }
        sql += " FROM dual";
    }
    return sql;
}

// The codes are text because their leading zeros count: CODIGO_FILIAL is stored as text and
// compared as text in dbeFilialCitiBankExit.
const char* const kFiliaisCitiBank[][2] = {
    {"001", "SÃO PAULO"},      {"003", "RIO DE JANEIRO"}, {"004", "CAMPINAS"},
    {"006", "RECIFE"},         {"007", "SALVADOR"},       {"008", "BRASILIA"},
    {"009", "BELO HORIZONTE"}, {"010", "CURITUBA"},       {"011", "PORTO ALEGRE"},
    {"016", "RIBEIRÃO PRETO"}, {"021", "CAMPO GRANDE"},
};

// ---------------------------------------------------------------- lookups

Value nomeBanco(const Value& codigo) {
    // The name is read from the bank table by its code. Callers take a null value, or the empty
    // text they make of it, as an unknown bank.
    return BuscaValor("ZEMPO_FIN.BANCO", "NOME", "CODIGO_BANCO", "", codigo);
}

// Runs a control's exit handler once by hand (inside the guard, as its own exit would).
void saidaDe(QWidget* w) {
    // Used when CodigoExit has changed or confirmed the bar-code type itself: focus never passes
    // through that edit, so its handler would not run on its own. A control without an exit
    // handler is left alone.
    if (ui::Control* c = ui::asControl(w); c && c->onExit) c->onExit(w);
}

void clicaBotao(QWidget* b) {
    // A widget that is not a button, or a null one, gives a null cast and nothing happens. Qt's
    // click() also ignores a disabled button, so even an F3 key with the rule Sempre opens no
    // search while its button is disabled.
    if (auto* ab = qobject_cast<QAbstractButton*>(b)) ab->click();
}

}  // namespace

// The column order is part of the contract: PesquisaClick asks for result column 1 to get the code
// and column 3 to get the document type. Moving a column here means changing those numbers too.
std::string SqlListaGPS() {
    std::vector<std::vector<std::string>> linhas;
    for (const LinhaGPS& l : linhasGPS())
        linhas.push_back({l.codigo, l.descricao, std::string(1, l.tipo)});
    // Placed after the last SELECT, the ORDER BY sorts the whole union and not just its final row.
    // Rows of equal type have no second sort key, so their order among themselves is left to the
    // database.
    return linhasConstantes({"Código", "Descrição", "Tipo documento"}, linhas) +
           " ORDER BY \"Tipo documento\"";
}

// The names "Código" and "Filial" are the ones dbeFilialCitiBankExit uses when it wraps the branch
// list in an outer SELECT, so they must change together.
std::string SqlListaFiliaisCitiBank() {
    std::vector<std::vector<std::string>> linhas;
    for (const auto& f : kFiliaisCitiBank) linhas.push_back({f[0], f[1]});
    return linhasConstantes({"Código", "Filial"}, linhas);
}

// ---------------------------------------------------------------- the controls

PesquisasModalidade::PesquisasModalidade(ContextoPesquisas contexto)
    : QObject(contexto.tela), m_contexto(std::move(contexto)) {
    // The editor becomes this object's QObject parent and deletes it along with itself. The base
    // class is initialised before the members, so contexto.tela is read before contexto is moved
    // into m_contexto.
    setObjectName("PesquisasModalidade");
}

// findChild searches descendants only, so the editor itself is compared first. Names are resolved
// at each call and not cached, which is why they must match the table after renaming. The result
// is null when no widget bears the name, and pages may lack some controls, so callers have to
// allow for that.
QWidget* PesquisasModalidade::controle(const QString& nome) const {
    if (m_contexto.tela->objectName() == nome) return m_contexto.tela;
    return m_contexto.tela->findChild<QWidget*>(nome);
}

// The steps depend on their order: renaming comes first, then the missing controls are created,
// and handlers are bound last by the final names. It must run once per editor, because a second
// run would move names again: the button that has just become SpeedButton2 would turn into
// SpeedButton8.
void PesquisasModalidade::criaControles() {
    // The payee-bank edits and buttons under the names their rules use. Renamed through
    // pointers taken first, since some names move from one control to another.
    const std::initializer_list<std::pair<const char*, const char*>> nomes = {
        {"SpeedButton29", "SpeedButton2"},  // Bradesco Pagfor credit
        {"SpeedButton2", "SpeedButton8"},   // HSBC credit (the edit below)
        {"SpeedButton8", "B_Banco_Pagfor"},
        {"psqBancoFornecedorTbSCreditoCCSicoob", "SpeedButton29"},
        {"edtBancoHSBC", "DBEdit6"},
        {"edtBancoFornecedor_doc", "DBEdit26"},
        {"psqBancoFornecedor_doc", "SpeedButton3"},
        {"edtBancoFornecedor_terceiro", "edBanco"},
        {"edtBancoFornecedorHSBC2", "DBEdit13"},
        {"psqBancoFornecedorHSBC2", "SpeedButton10"},
        {"edtBancoFornecedorTabDupBancariaBB", "dbtCodBancoFornBB"},
        {"psqBancoFornecedorTabDupBancariaBB", "psqBancoBB"},
        {"edtBancoFornecedorTabDupBancariaReal", "dbtCodBancoFornReal"},
        {"psqBancoFornecedorTabDupBancariaReal", "psqBancoReal"},
        {"edtBancoFornecedorTabCreditoCCUnb", "dbeCodBancoFornUnb"},
        {"edtBancoFornecedorTabDupBancariaUnb", "dbtCodBancoFornUnb"},
        {"psqBancoFornecedorTabDupBancariaUnb", "psqBancoUnb"},
        {"edtBancoFornecedorTabCreditoCCCtb", "dbeCodBancoFornCtb"},
        {"edtBancoFornecedorTabDupBancariaCtb", "dbtCodBancoFornCtb"},
        {"psqBancoFornecedorTabDupBancariaCtb", "psqBancoCtb"},
        {"edtBancoFornecedorTabCreditoCCItau", "dbeCodBancoFornItau"},
        {"edtBancoFornecedorTabDupBancariaItau", "dbtCodBancoFornItau"},
        {"psqBancoFornecedorTabDupBancariaItau", "psqBancoItau"},
        {"edtBancoFornecedorTabDupBancariaSantander", "dbtCodBancoFornSantander"},
        {"psqBancoFornecedorTabDupBancariaSantander", "psqBancoSantander"},
        {"edtBancoFornecedorTabCreditoCCBradesco", "dbeCodBancoFornBradesco"},
        {"edtBancoFornecedorTabDupBancariaBradesco", "dbtCodBancoFornBradesco"},
        {"psqBancoFornecedorTabDupBancariaBradesco", "psqBancoBradesco1"},
        {"psqBancoFornecedorTbSDupBancariaSicoob", "SpBBancoFornSicoob"},
        {"psqBancoFornecedortabBanrisulTT", "btnBanrisulBancoTT"},
        {"psqBancoFornecedortabSafraTitulo", "btnSafraBancoTT"},
        {"psqBancoFornecedortabSofisaTT", "btnSofisaBancoTT"},
        {"dbeCodigoPagamentoItau", "dbtCodigoPagamentoItau"},
        {"dbeCodigoPagamentoBradesco", "dbtCodigoPagamentoBradesco"},
        {"dbeCodPagGPSUnb", "dbeCodReceitaUnb"},
        {"dbeTipoDocumentoTribUnb", "dbeTipoDocUnb"},
    };
    // Taking all the pointers before the first rename keeps a chain of names apart. Renamed on the
    // spot, SpeedButton29 would become SpeedButton2, and the next pair could then find that same
    // button and make it SpeedButton8, leaving the HSBC button without its name.
    std::vector<std::pair<QWidget*, const char*>> renomear;
    for (const auto& [antigo, novo] : nomes)
        if (QWidget* w = controle(antigo)) renomear.emplace_back(w, novo);
    for (const auto& [w, novo] : renomear) w->setObjectName(novo);

    // The GPS code of the Unibanco tax page is the tax's revenue code; the page's generic edit
    // of that column gives way to it.
    if (auto* gps = m_contexto.tela->findChild<ui::DBEdit*>("dbeCodReceitaUnb")) {
        gps->setDataField("CODIGO_RECEITA_TRIBUTO");
        // The unique_ptr dies at the end of each pass and so deletes the widget at once; Qt's
        // destructor also takes it off its parent. A name that is not found gives a null pointer,
        // and nothing is deleted.
        for (const char* n : {"edtReceitaTabTributoUnb", "lblReceitaTabTributoUnb"})
            std::unique_ptr<QWidget> fora(controle(n));
    }
    // The document type and the GPS code side by side in the document panel, each with its
    // search button.
    if (auto* doc = m_contexto.tela->findChild<ui::DBEdit*>("dbeTipoDocUnb");
        doc && !controle("psqTipoDocUnb")) {
        // The whole line is placed from the document type's own y. The type edit covers x 150 to
        // 190, the GPS label starts at 222, and the GPS edit covers 300 to 360 with its button at
        // 362. The test for psqTipoDocUnb above keeps the button from being made twice.
        doc->setGeometry(150, doc->y(), 40, 22);
        // The button gets no handler here. The binding loop further down finds it by name, so it
        // has to exist before that loop runs.
        construcao::pesquisa(doc, "psqTipoDocUnb");
        if (auto* gps = m_contexto.tela->findChild<ui::DBEdit*>("dbeCodReceitaUnb")) {
            construcao::rotulo(doc->parentWidget(), "lblCodReceitaUnb", tp("Cód. Receita"), 222,
                               doc->y() - 3);
            gps->setGeometry(300, doc->y(), 60, 22);
            if (QWidget* b = controle("psqCodPagGPSUnb")) b->move(362, doc->y());
        }
    }

    // The DDA page's payee bank.
    if (QWidget* dda = controle("TabDDA"); dda && !controle("DBEdit115")) {
        // These controls are made under the names the table uses, so the binding loop below gives
        // them F3, search and the Dda rule like any other row. The text is bound to BANCO_CREDITO,
        // the column that rule fills, and needs no code of its own to follow the bank.
        construcao::rotulo(dda, "Label116", tp("Banco do Fornecedor"), 8, 140);
        auto* e = construcao::edit(dda, "DBEdit115", "CODIGO_BANCO_FORNECEDOR", {130, 140, 50, 22});
        construcao::pesquisa(e, "SpeedButton4");
        auto* nome = new ui::DBText(dda, "DBText115");
        nome->setDataField("BANCO_CREDITO");
        nome->setAutoSize(false);
        nome->setGeometry(214, 143, 300, 18);
    }

    // The slip pages' bank-name labels, beside the bank's search button.
    for (const MembroCodigo& m : membrosCodigo()) {
        // A page that already has the label keeps it, position included. Without a search button
        // there is nothing to place a new label by, so none is made, and CodigoExit then works
        // without it.
        if (!m.rotulo || controle(m.rotulo)) continue;
        QWidget* b = controle(m.botao);
        if (!b) continue;
        auto* l = new ui::Label(b->parentWidget(), m.rotulo);
        l->setAutoSize(false);
        // A button at x 200 that is 24 wide puts the label at 264. The gap of 40 is counted from
        // the button's right edge.
        l->setGeometry(b->x() + b->width() + 40, b->y() + 3, 300, 18);
    }
    // The slip pages' generic name of BANCO_CREDITO gives way to the label.
    for (const MembroCodigo& m : membrosCodigo()) {
        if (!m.rotulo) continue;
        // The search is limited to direct children of the edit's parent, so bank names bound to
        // BANCO_CREDITO on other pages stay visible. The text is hidden and not deleted, and its
        // binding to the row remains.
        if (QWidget* e = controle(m.edit))
            for (ui::DBText* t : e->parentWidget()->findChildren<ui::DBText*>(
                     QString(), Qt::FindDirectChildrenOnly))
                if (t->dataField() == "BANCO_CREDITO") t->hide();
    }

    for (const MembroCodigo& m : membrosCodigo()) {
        auto* e = ui::asControl(controle(m.edit));
        if (e) {
            // The edit's own link to a search button is dropped because F3 is handled by
            // CodigoKeyDown, which first tests the condition that the row sets.
            e->setSearchButton(nullptr);
            // The handlers capture only this object and find their row through the sender's name.
            // Renaming an edit after this point would make its key and exit do nothing, without an
            // error.
            e->onKeyDown = [this](QObject* s, int& k, ui::ShiftState) { CodigoKeyDown(s, k); };
            // For Nenhuma and DocPagfor the exit handler is not assigned at all, so one that the
            // edit already has stays in force.
            if (m.regra != Regra::Nenhuma && m.regra != Regra::DocPagfor)
                e->onExit = [this](QObject* s) { CodigoExit(s); };
        }
        // The button is bound separately from the edit, so a page that has only one of the two
        // still gets its handler.
        if (auto* b = ui::asControl(controle(m.botao))) {
            b->onClick = [this](QObject* s) { PesquisaClick(s); };
            b->setHint(m.pesquisa == Pesquisa::BancoFornecedor ? "Pesquisa Banco" : "Pesquisa");
        }
    }

    // These are names after the renaming above. None of them is a search button in membrosCodigo,
    // so this loop does not replace a click handler set just before. A page without the button is
    // passed over.
    for (const char* n :
         {"SpeedButton7", "SpeedButton5", "SpeedButton11", "cadBanco", "SpeedButton15",
          "SpeedButton17", "SpeedButton19", "SpeedButton21", "SpeedButton14", "SpeedButton25",
          "SpeedButton31", "SpeedButton35", "SpeedButton36", "btnCadastraBancoSafra"})
        if (auto* b = ui::asControl(controle(n))) {
            b->onClick = [this](QObject* s) { CadastraBancosClick(s); };
            b->setHint("Cadastrar Bancos");
        }
}

// ---------------------------------------------------------------- handlers

void PesquisasModalidade::CodigoKeyDown(QObject* Sender, int& Key) {
    // Other keys are left untouched, for the edit to treat as usual. F3 goes on to the button's
    // click, so keyboard and mouse share PesquisaClick.
    if (Key != ui::vk::F3) return;
    const MembroCodigo* m = membroPorEdit(Sender);
    QWidget* b = m ? controle(m->botao) : nullptr;
    if (!b) return;
    bool clica = true;
    switch (m->f3) {
        case F3::Sempre:
            break;
        case F3::BotaoHabilitadoVisivel:
            clica = b->isEnabled() && ui::visibleFlag(b);
            break;
        case F3::BotaoHabilitado:
            clica = b->isEnabled();
            break;
        case F3::BotaoVisivel:
            clica = ui::visibleFlag(b);
            break;
        case F3::EditHabilitado:
            // The edit's state counts here, not the button's, so a slip page whose bank edit is
            // locked does not open the search from the keyboard. The click itself still needs an
            // enabled button.
            clica = controle(m->edit)->isEnabled();
            break;
    }
    if (clica) clicaBotao(b);
}

// Goes from the pressed button to its table row, prepares the global search for that kind of code,
// and writes the choice into the row's column. For banks and payment codes it then runs the
// leaving rule, so the display columns follow without waiting for the user to leave the edit.
void PesquisasModalidade::PesquisaClick(QObject* Sender) {
    const MembroCodigo* m = membroPorBotao(Sender);
    if (!m) return;
    QWidget* edit = controle(m->edit);
    // This comes before the editing check, so the focus moves to the code edit even when the
    // search does not open.
    if (auto* c = ui::asControl(edit)) c->setFocusIfCan();
    // A row shown for viewing takes no code: the search would have nowhere to store it.
    db::Query& q = linha();
    if (!q.isEditing()) return;
    if (!F_PesquisaGlobal) throw std::logic_error("F_PesquisaGlobal não criado");
    TF_PesquisaGlobal& d = *F_PesquisaGlobal;
    // The search form is one shared object, so the last search's SQL has to be removed first. Each
    // case below sets both ResultField and WordSearch, and a new kind must do so too or it would
    // inherit the values of the search before it.
    d.Query->close();
    d.Query->sql().clear();
    // These defaults serve the bank search, which does not set them again. Other cases change the
    // column, and the fixed lists also switch to text.
    const char* coluna = "CODIGO_BANCO_FORNECEDOR";
    bool numero = true;
    switch (m->pesquisa) {
        case Pesquisa::BancoFornecedor:
            d.Query->sql().add(
                "SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM "
                "ZEMPO_FIN.BANCO WHERE NOME LIKE :WordSearch");
            // Result columns count from 1: the name is column 1 and the code is column 2.
            d.ResultField = 2;
            d.WordSearch = true;
            break;
        case Pesquisa::CodigoPagamento:
            // The description shown is cut to 250 characters, while the filter still looks at the
            // full column.
            d.Query->sql().add(
                "SELECT /*PRG #6018 */ codigo \"Código\", substr(descricao,1,250) \"Descrição\" "
                "FROM ZEMPO_RH.PARAMETRO_PAGAMENTO_INSS WHERE descricao LIKE :WordSearch");
            d.ResultField = 1;
            d.WordSearch = true;
            coluna = "CODIGO_PARAMETRO_PAG_INSS";
            break;
        case Pesquisa::CodigoGPS:
        case Pesquisa::TipoDocumento:
            d.Query->sql().add(*m_contexto.sqlTipoDocUnb);
            // Both searches run over the same list and differ in the column they take. Choosing a
            // GPS code writes the code alone; the document type of that row is not stored with it.
            d.ResultField = m->pesquisa == Pesquisa::CodigoGPS ? 1 : 3;
            d.WordSearch = false;
            coluna =
                m->pesquisa == Pesquisa::CodigoGPS ? "CODIGO_RECEITA_TRIBUTO" : "TIPO_DOCUMENTO";
            numero = false;
            break;
        case Pesquisa::Filial:
            d.Query->sql().add(*m_contexto.sqlFilialCitiBank);
            d.ResultField = 1;
            d.WordSearch = false;
            coluna = "CODIGO_FILIAL";
            numero = false;
            break;
    }
    // A null result means that nothing was chosen, and the row is left as it was.
    const Value escolha = d.Open();
    if (escolha.isNull()) return;
    // The code is written to the row and not typed into the edit. CodigoExit reads the row, so it
    // sees the new code straight away.
    db::Field& f = q.fieldByName(coluna);
    if (numero)
        f.setAsFloat(escolha.asFloat());
    else
        f.setAsString(escolha.asString());
    if (m->regra == Regra::DocPagfor) {
        // The DOC page's bank has no rule of its own: the credit page's name follows.
        auto* credito = qobject_cast<QLineEdit*>(controle("DBEdit19"));
        // The text of DBEdit19 only decides whether the rule runs. The name is looked up from
        // CODIGO_BANCO_FORNECEDOR in the row, so it belongs to the bank just chosen.
        if (credito && !credito->text().trimmed().isEmpty()) CodigoExit(credito);
        return;
    }
    // The fixed lists have no lookup to run here; the label of a Citibank branch follows when its
    // edit is left.
    if (m->pesquisa == Pesquisa::BancoFornecedor || m->pesquisa == Pesquisa::CodigoPagamento)
        CodigoExit(edit);
}

// Applies the leaving rule of the sender's row. It serves the real exit of an edit, the end of a
// search and the tab lay-out, so it takes the code from the row and not from the event. Outside
// editing it touches labels alone; while editing it fills the columns that belong to the code.
void PesquisasModalidade::CodigoExit(QObject* Sender) {
    const MembroCodigo* m = membroPorEdit(Sender);
    if (!m) return;
    db::Query& q = linha();
    auto* edit = qobject_cast<QLineEdit*>(controle(m->edit));
    db::Field& banco = q.fieldByName("CODIGO_BANCO_FORNECEDOR");
    db::Field& credito = q.fieldByName("BANCO_CREDITO");
    // Emptiness is judged by the stored column. Estrita and the slip rules also look at the text
    // in the edit, and the two are separate tests.
    const bool vazio = banco.asString().empty();
    // A lambda, so that the query runs only in the rules that need the name, and not at all for an
    // empty code. A database failure leaves it as an exception, and each rule decides what to do
    // with that.
    const auto nome = [&] { return vazio ? std::string() : nomeBanco(banco.value()).asString(); };
    const bool boleto = m->regra == Regra::Boleto || m->regra == Regra::BoletoConferido;
    // The slip page's bank-name label: the bank's name, empty when unknown. A database failure
    // keeps the label as it was, but on the pages that let it through.
    const auto rotuloBoleto = [&](bool falhaAparece) {
        // The label may be missing. The name is still returned, because BoletoConferido uses it to
        // tell whether the bank is known.
        auto* rotulo = m_contexto.tela->findChild<ui::Label*>(m->rotulo);
        std::string n;
        if (falhaAparece) {
            n = nome();
        } else {
            try {
                // An abort is passed on before the general handler, which would otherwise risk
                // treating it as a failed lookup. After a real failure the old caption is returned
                // as the name, so a lookup that could not run is not reported as an unknown bank
                // while the label shows a name.
                n = nome();
            } catch (const db::Abort&) {
                throw;
            } catch (const std::exception&) {
                n = rotulo ? rotulo->caption().toStdString() : std::string();
            }
        }
        if (rotulo) rotulo->setCaption(QString::fromStdString(n));
        return n;
    };
    // The lookups fill the row only while it is being edited. A row shown for viewing (the
    // tab lay-out runs these rules too) keeps the names it was read with; only the labels
    // that are no column follow the code.
    if (!q.isEditing()) {
        if (m->regra == Regra::FilialCitiBank) dbeFilialCitiBankExit(Sender);
        // The argument is false even for pages whose table row lets failures through, so a failed
        // bank lookup does not disturb someone who is only viewing a row.
        if (boleto && m->rotulo) rotuloBoleto(false);
        return;
    }
    const auto quieta = [&] {
        try {
            // The lookup finishes before the field is written, so a failure leaves the stored name
            // whole. An empty or unknown code does write an empty name.
            credito.setAsString(nome());
        } catch (const db::Abort&) {
            throw;
        } catch (const std::exception&) {
            // The name stays as it was.
        }
    };
    const auto refoca = [&] {
        if (auto* c = ui::asControl(edit)) c->setFocusIfCan();
    };
    switch (m->regra) {
        case Regra::Nenhuma:
        case Regra::DocPagfor:
            return;
        case Regra::Quieta:
            quieta();
            return;
        case Regra::QuietaNaoZero:
            // Unlike Quieta, an empty code keeps the stored name here, and so does code 0.
            if (!vazio && banco.asFloat() != 0) quieta();
            return;
        case Regra::Dda: {
            quieta();
            // The panel depends on the code alone, so it is updated even when the name lookup
            // failed. Bank 341 shows it; bank 237 or an empty code hides it.
            if (QWidget* p = controle("Panel14")) p->setVisible(!vazio && banco.asFloat() != 237);
            return;
        }
        case Regra::NomeOuLimpaBB:
            if (vazio) return;
            credito.setAsString(nome());
            // Runs after the name has been stored. If the lookup fails, the exception leaves the
            // method first and the clearing chamber keeps its value.
            if (banco.asFloat() == 1) q.fieldByName("CODIGO_COMPENSACAO").clear();
            return;
        case Regra::NomeOuLimpa:
        case Regra::Conferida: {
            if (vazio) {
                credito.clear();
                return;
            }
            const std::string n = nome();
            credito.setAsString(n);
            // The empty name is already stored when the message appears, so the former bank's name
            // does not stay beside the new code. The user is sent back to the edit, but nothing is
            // aborted and the code remains in the row.
            if (m->regra == Regra::Conferida && n.empty()) {
                ui::messages().error(tp("Banco não encontrado. Verifique!"));
                refoca();
            }
            return;
        }
        case Regra::Estrita: {
            // An edit holding nothing but blanks ends the rule without a lookup, and the stored
            // name stays.
            if (!edit || edit->text().trimmed().isEmpty()) return;
            const Value n = nomeBanco(banco.value());
            // The refusal aborts the action that caused the exit. The name is cleared before that,
            // since the abort leaves the method and nothing after it would run.
            if (n.isNull()) {
                ui::messages().error(
                    tp("Banco do Fornecedor não Localizado! Por favor, verifique!"));
                credito.clear();
                db::silentAbort();
            }
            credito.setValue(n);
            return;
        }
        case Regra::Boleto:
        case Regra::BoletoConferido: {
            // The label comes first because its lookup also supplies the name tested below. On
            // pages with falhaAparece a database failure ends the rule here, before the bar-code
            // type is touched.
            const std::string n = rotuloBoleto(m->falhaAparece);
            if (m->regra == Regra::BoletoConferido && n.empty() && edit &&
                !edit->text().trimmed().isEmpty()) {
                ui::messages().error(tp("Banco não encontrado. Verifique!"));
                refoca();
            }
            // The bank's default bar-code type: kept while the bank stays the one last
            // proposed, replaced by a new bank's default.
            QWidget* tipo = controle(m->tipoCodBar);
            const double codigo = banco.isNull() ? 0 : banco.asFloat();
            // The last bank proposed is kept in the context and outlives this call. If it is 341
            // and the user enters 33, the bank is new and its default is proposed; leaving the
            // edit again with 33 is not new, so a type changed by hand in between survives. An
            // empty edit does not count as a new bank.
            const bool novoBanco =
                edit && !edit->text().trimmed().isEmpty() && codigo != *m_contexto.novoCodBanco;
            // Both conditions are needed: with the same bank but no type in the row, the default
            // is proposed again.
            if (!novoBanco && !q.fieldByName("ID_TIPO_CODBAR").asString().empty()) {
                // The type is kept, yet its exit handler still runs so that whatever depends on
                // the type is brought up to date.
                saidaDe(tipo);
                return;
            }
            const double padrao = m_contexto.tipoCodBarPadrao(codigo);
            *m_contexto.novoCodBanco = codigo;
            // A result of 0 or less means there is no default, and the type already in the row
            // stays. The bank has been remembered above all the same, so it no longer counts as
            // new next time.
            if (padrao > 0) {
                q.fieldByName("ID_TIPO_CODBAR").setAsFloat(padrao);
                saidaDe(tipo);
            }
            saidaDe(tipo);
            return;
        }
        case Regra::CodigoPagamento: {
            db::Field& codigo = q.fieldByName("CODIGO_PARAMETRO_PAG_INSS");
            // An empty or zero code leaves the stored key and description as they are; neither is
            // cleared.
            if (codigo.isNull() || codigo.asFloat() == 0) return;
            bool achou = false;
            Value id, descricao;
            try {
                // Key and description come from one statement and therefore from the same row.
                // Both are held in local values until the query is done, so a failure halfway
                // leaves the edited row unchanged.
                auto st = ConexaoDe(q).prepare(
                    "SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO FROM "
                    "ZEMPO_RH.PARAMETRO_PAGAMENTO_INSS WHERE CODIGO = :CODIGO_PARAMETRO_PAG_INSS");
                // The field is read as a floating number and bound as an integer, so 2100.0 is
                // searched as 2100.
                st->bind("CODIGO_PARAMETRO_PAG_INSS", Value(int64_t(codigo.asFloat())));
                st->execute();
                achou = st->hasRow();
                if (achou) {
                    id = st->value(0);
                    descricao = st->value(1);
                }
            } catch (const db::Abort&) {
                throw;
            } catch (const std::exception&) {
                // A database failure ends the rule without a message. The message below is kept
                // for a query that ran and found no such code.
                return;
            }
            if (achou) {
                q.fieldByName("ID_PARAMETRO_PAGAMENTO_INSS").setValue(id);
                q.fieldByName("DESCRICAO_PARAMETRO_PAG_INSS").setValue(descricao);
            } else {
                // The key and the description are cleared so that they cannot go on naming the
                // previous code. The unknown code itself stays in the row for the user to correct.
                ui::messages().error(tp("Atenção! \rCódigo de Pagamento não localizado!"));
                q.fieldByName("ID_PARAMETRO_PAGAMENTO_INSS").clear();
                q.fieldByName("DESCRICAO_PARAMETRO_PAG_INSS").clear();
            }
            return;
        }
        case Regra::CodigoPagamentoQuieta: {
            db::Field& codigo = q.fieldByName("CODIGO_PARAMETRO_PAG_INSS");
            if (codigo.isNull() || codigo.asFloat() == 0) return;
            try {
                // The quiet variant makes two lookups and finishes both before the first write, so
                // a failure in either leaves key and description as they were. An unknown code
                // brings no message, unlike CodigoPagamento.
                const Value c(int64_t(codigo.asFloat()));
                const Value descricao =
                    BuscaValor("ZEMPO_RH.PARAMETRO_PAGAMENTO_INSS", "DESCRICAO", "CODIGO", "", c);
                const Value id = BuscaValor("ZEMPO_RH.PARAMETRO_PAGAMENTO_INSS",
                                            "ID_PARAMETRO_PAGAMENTO_INSS", "CODIGO", "", c);
                q.fieldByName("DESCRICAO_PARAMETRO_PAG_INSS").setAsString(descricao.asString());
                // A code without a row leaves no key behind that names another code.
                if (id.isNull())
                    q.fieldByName("ID_PARAMETRO_PAGAMENTO_INSS").clear();
                else
                    q.fieldByName("ID_PARAMETRO_PAGAMENTO_INSS").setAsFloat(id.asFloat());
            } catch (const db::Abort&) {
                throw;
            } catch (const std::exception&) {
            }
            return;
        }
        case Regra::FilialCitiBank:
            dbeFilialCitiBankExit(Sender);
            return;
    }
}

void PesquisasModalidade::MostraNomesBancoBoleto() {
    // Only the leaving rule looks the bank up; until then the label shows the row's own name
    // rather than nothing beside a code.
    const QString nome = QString::fromStdString(linha().fieldByName("BANCO_CREDITO").asString());
    // All slip labels get the same name, whichever page is in front, because they describe the
    // same bank column of the row. A row without a stored name empties them, and the next run of a
    // slip rule replaces the text of its own label.
    for (const MembroCodigo& m : membrosCodigo())
        if (m.rotulo)
            if (auto* rotulo = m_contexto.tela->findChild<ui::Label*>(m.rotulo))
                rotulo->setCaption(nome);
}

// The branch name is a label and not a column, so CodigoExit calls this both for editing and for
// viewing. A database failure is not caught here and reaches the caller.
void PesquisasModalidade::dbeFilialCitiBankExit(QObject*) {
    auto* rotulo = m_contexto.tela->findChild<ui::Label*>("lblFilialCitiBank");
    if (!rotulo) return;
    const std::string codigo = linha().fieldByName("CODIGO_FILIAL").asString();
    if (codigo.empty()) {
        rotulo->setCaption(QString());
        return;
    }
    // The branch list serves as a subquery, so the label and the search draw on the same rows. The
    // code is compared as text: "003" gives RIO DE JANEIRO, while "3" finds no row and empties the
    // label.
    auto st = ConexaoDe(linha()).prepare("SELECT /*PRG #6018 */ \"Filial\" FROM (" +
                                         *m_contexto.sqlFilialCitiBank +
                                         ") WHERE \"Código\" = :codigo_filial");
    st->bind("codigo_filial", Value(codigo));
    st->execute();
    rotulo->setCaption(st->hasRow() ? QString::fromStdString(st->value(0).asString()) : QString());
}

// ---------------------------------------------------------------- the bank register

namespace {
// A static inside a function is made on first use, so the library can register its hook during
// start-up whatever the order in which static objects are initialised. Until then the hook is
// empty.
AbreCadastroBancos& cadastroBancos() {
    static AbreCadastroBancos abre;
    return abre;
}
}  // namespace

// One hook is held at a time: a later call replaces the earlier one, and an empty function turns
// the buttons off again, since CadastraBancosClick tests the hook before calling it.
void RegistraCadastroBancos(AbreCadastroBancos abre) {
    cadastroBancos() = std::move(abre);
}

void PesquisasModalidade::CadastraBancosClick(QObject*) {
    // Nothing in the editor is looked up again afterwards.
    if (cadastroBancos()) cadastroBancos()(m_contexto.tela);
}

}  // namespace zempo
