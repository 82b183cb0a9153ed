/*
 * Turns one payable into a run of dated, numbered instalments in two passes. PlanejaParcelas works
 * out dates and numbers and fills a PlanoParcelas, stopping at the first refusal with an empty
 * list; GravaParcelas takes that plan, checks its numbers again and inserts the rows in one
 * transaction. Another session can take a number between the two passes, so both ask
 * numeroRepetido. The insert copies the payable as it is stored, so pending edits have to reach
 * the table before the first instalment does. Cost rows follow each instalment, split in the
 * proportions of the payable's own.
 */
#include "payables/rules/PlanoParcelas.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "data/core/ZEMPO.h"
#include "platform/db/format.h"
#include "platform/db/functions.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace zempo {

namespace {

using db::Value;

// The database builds the new row from the stored payable, so columns not bound here keep its
// values, charges and bank data included. Both due date columns take the same new date, and UID
// and USER stamp the session's user. With :PREVISAO at 0 the emission date and local company come
// from the payable and their binds are ignored. The column list and the SELECT list match by
// position: a column added to one needs its partner at the same place in the other.
const char* const kSqlParcela = R"(INSERT /*PRG#6123*/ INTO ZEMPO_FIN.TITULO_PAGAR
  (SEQUENCIAL_TITULO_PAGAR, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR,
   NUMERO_TITULO, ORIGEM, CODIGO_USUARIO, USUARIO_CRIACAO, CODIGO_EMPRESA_LOCAL,
   CODIGO_EMPENHO, CODIGO_FORNECEDOR, MULTA, MORA_DIARIA, DESCONTO, TIPO_DESCONTO, DATA_DESCONTO,
   SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA, CODIGO_INDICE,
   NUMERO_TITULO_BANCO, CODIGO_OBJETO_CUSTO, CODIGO_BANCO, DESCONTO_DIARIO,
   SEQUENCIAL_NOTA_ENTRADA, JUROS_MULTA, JUROS_MORA, ID_CONTRATO, VALOR_JUROS, OBSERVACAO,
   MODALIDADE_PAGAMENTO, CAMPO_LIVRE, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR,
   CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, TIPO_DOCUMENTO,
   FINALIDADE_DOC, TIPO_CONTA, INSTRUCAO, CARTEIRA, FATOR_VENCIMENTO, DIGITO_CODIGO_BARRA,
   NOSSO_NUMERO)
SELECT :NOVO, CASE WHEN :PREVISAO = 1 THEN :EMISSAO ELSE T.DATA_EMISSAO END,
       TO_DATE(:VENCIMENTO, 'DD/MM/YYYY'), TO_DATE(:VENCIMENTO, 'DD/MM/YYYY'), :VALOR,
       :NUMERO, :ORIGEM, UID, USER,
       CASE WHEN :PREVISAO = 1 THEN :EMPRESA_LOCAL ELSE T.CODIGO_EMPRESA_LOCAL END,
       T.CODIGO_EMPENHO, T.CODIGO_FORNECEDOR, T.MULTA, T.MORA_DIARIA, T.DESCONTO, T.TIPO_DESCONTO,
       T.DATA_DESCONTO, T.SEQUENCIAL_ESPECIE_TITULO, T.ABATIMENTO, T.DESPESAS, T.CODIGO_EMPRESA,
       T.CODIGO_INDICE, T.NUMERO_TITULO_BANCO, T.CODIGO_OBJETO_CUSTO, T.CODIGO_BANCO,
       T.DESCONTO_DIARIO, T.SEQUENCIAL_NOTA_ENTRADA, T.JUROS_MULTA, T.JUROS_MORA, T.ID_CONTRATO,
       T.VALOR_JUROS, T.OBSERVACAO, T.MODALIDADE_PAGAMENTO, T.CAMPO_LIVRE,
       T.CODIGO_AGENCIA_FORNECEDOR, T.DIGITO_AGENCIA_FORNECEDOR, T.CODIGO_BANCO_FORNECEDOR,
       T.CONTA_CORRENTE_FORNECEDOR, T.DIGITO_CONTA_FORNECEDOR, T.TIPO_DOCUMENTO, T.FINALIDADE_DOC,
       T.TIPO_CONTA, T.INSTRUCAO, T.CARTEIRA, T.FATOR_VENCIMENTO, T.DIGITO_CODIGO_BARRA,
       T.NOSSO_NUMERO
  FROM ZEMPO_FIN.TITULO_PAGAR T
 WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL)";

// Whether a payable of the supplier, species and company has the number already.
bool numeroRepetido(db::Session& s, const TituloParcelado& t, const std::string& numero) {
    // The number is compared as a whole text, so "123-2" and "123-2/2024" do not clash, nor does
    // the same number under another supplier, species or company.
    return s.selectValue(
                "SELECT /*PRG#6123*/ COUNT(*) FROM ZEMPO_FIN.TITULO_PAGAR WHERE "
                "NUMERO_TITULO = :NUMERO AND CODIGO_EMPRESA = :EMPRESA AND "
                "SEQUENCIAL_ESPECIE_TITULO = :ESPECIE AND CODIGO_FORNECEDOR = :FORNECEDOR",
                {{"NUMERO", Value(numero)},
                 {"EMPRESA", t.empresa},
                 {"ESPECIE", t.especie},
                 {"FORNECEDOR", t.fornecedor}})
               .asInteger() > 0;
}

}  // namespace

// ---------------------------------------------------------------- texts and numbering

std::string AparaParcela(const std::string& s) {
    // Only the space character is cut; tabs and line ends stay. In a text of blanks alone, a runs
    // up to b and the result is empty.
    size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return s.substr(a, b - a);
}

// The caller's out is written only on success, so after false it still holds what it held before.
bool InteiroParcela(const std::string& t, int64_t& out) {
    if (t.empty()) return false;
    // A sign is accepted only at the front and only with at least one digit after it: "+7" passes,
    // "-" and "" do not.
    size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size()) return false;
    for (size_t j = i; j < t.size(); ++j)
        if (t[j] < '0' || t[j] > '9') return false;
    // strtoll signals overflow through errno, returning a clamped value, and does not reset errno
    // when it succeeds. Without this line an old ERANGE would refuse a good number.
    errno = 0;
    char* fim = nullptr;
    const long long v = std::strtoll(t.c_str(), &fim, 10);
    if (errno == ERANGE) return false;
    out = v;
    return true;
}

std::string NumeroParcelas::numero(int i) const {
    // Since i counts from 1, the first instalment gets k itself: with k = 2, instalments 1 to 3
    // are numbered 2, 3 and 4. The hyphen is written even when prefixo is empty.
    std::string n = prefixo + "-" + std::to_string(k + i - 1);
    if (!sufixo.empty()) n += "/" + sufixo;
    return n;
}

NumeroParcelas DivideNumeroTitulo(const std::string& numero) {
    // The copy exists only for searching, with both separators made alike. It keeps the length, so
    // its positions hold in numero too, and sufixo is cut from numero to keep its slashes:
    // "10/1/A/B" gives the suffix "A/B".
    std::string f = numero;
    for (char& c : f)
        if (c == '/') c = '-';
    // Positions as the original counts them (from 1).
    const size_t p1 = f.find('-');
    // Counted from 1, s is the first character after the first separator and e the last one before
    // the second. For "123/1/2024" both are 5, which leaves the one character "1" as the counter.
    // With no separator s is 1 and e is -1, so the whole text is the counter.
    const int s = p1 == std::string::npos ? 1 : int(p1) + 2;
    const size_t p2 = p1 == std::string::npos ? std::string::npos : f.find('-', p1 + 1);
    const int e = p2 == std::string::npos ? -1 : int(p2);
    NumeroParcelas r;
    if (s - 2 > 0) r.prefixo = numero.substr(0, size_t(s - 2));
    // A second separator with nothing after it gives no suffix, and a suffix longer than 100
    // characters is cut there.
    if (e > 0 && size_t(e + 1) < numero.size()) r.sufixo = numero.substr(size_t(e + 1), 100);
    std::string parte;
    if (size_t(s - 1) < f.size())
        parte = e < s ? f.substr(size_t(s - 1)) : f.substr(size_t(s - 1), size_t(e - s + 1));
    parte = AparaParcela(parte);
    // A number that ends at its separator counts as instalment 1, so "123-" goes on with "123-2".
    if (parte.empty()) parte = "1";
    int64_t n = 0;
    // A counter that is not a whole number starts again at 1: "123-A" goes on with "123-1".
    r.k = InteiroParcela(parte, n) ? n + 1 : 1;
    return r;
}

// ---------------------------------------------------------------- checks and writes

Verificacao VerificaParcelasPermitidas(db::Session& s, const Value& empresa, const Value& local,
                                       const Value& fornecedor, const Value& especie) {
    auto permitida = [&s](const Value& e) {
        // A null company is refused without a query. For the others, finding no row is the
        // refusal.
        return !e.isNull() && !s.selectValue(
                                    "SELECT 1 FROM ZEMPO.EMPRESAS_PERMITIDAS WHERE "
                                    "CODIGO_EMPRESA = :EMPRESA",
                                    {{"EMPRESA", e}})
                                   .isNull();
    };
    auto recusa = [](const char* texto) { return Verificacao::Recusou(texto, TipoMensagem::Erro); };
    if (!permitida(empresa)) return recusa("Empresa não permitida para este usuário! ");
    if (!permitida(local)) return recusa("Local de Cobrança não permitido para este usuário! ");
    auto st = s.prepare(
        "SELECT SITUACAO, ID_ENTIDADE FROM ZEMPO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = "
        ":FORNECEDOR");
    st->bind("FORNECEDOR", fornecedor);
    st->execute();
    // A supplier that is not found gets the same refusal as one whose situation is "I". The row
    // test has to come first, because the values are read from that row.
    if (!st->hasRow() || st->value(0).asString() == "I")
        return recusa("ATENÇÃO: Este fornecedor está inativo !");
    // A supplier with no linked entity skips this check.
    if (!st->value(1).isNull() && EntidadeAtiva(st->value(1).asFloat()) == 0)
        return recusa(
            "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! ");
    // The name is matched exactly against USUARIO, so it is trimmed and put in capitals first. The
    // cast is needed because toupper is undefined for negative char values, which accented letters
    // can have.
    std::string usuario = AparaParcela(UsuarioBanco());
    for (char& c : usuario) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (s.selectValue("SELECT 1 FROM ZEMPO_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = "
                      ":ESPECIE AND USUARIO = :USUARIO",
                      {{"ESPECIE", especie}, {"USUARIO", Value(usuario)}})
            .isNull())
        return recusa("Espécie de título não permitida para o usuário! Por favor, verifique!");
    return Verificacao::Passou();
}

// The plan and the write both refuse through here, so the user reads the same words whichever pass
// finds the repeat.
Verificacao RecusaNumeroRepetido(const std::string& numero) {
    return Verificacao::Recusou(
        "Operação não permitida! Já existe um título a pagar com este mesmo número, "
        "fornecedor, espécie e empresa! Número: " +
            numero,
        TipoMensagem::Aviso);
}

std::vector<double> ValoresCustosParcela(const std::vector<double>& custos, double valor) {
    std::vector<double> r(custos.size());
    if (custos.empty()) return r;
    double soma = 0;
    for (double c : custos) soma += c;
    // Rounding removes the residue that adding doubles can leave. Without it, rows that cancel out
    // could give a tiny non-zero sum, pass the test for zero below and be used as a divisor.
    soma = db::roundDecimal(soma, 2);
    double dados = 0;
    for (size_t i = 0; i + 1 < custos.size(); ++i) {
        // Without a split to keep (rows that cancel out, or none with a value) each row keeps
        // its own amount.
        r[i] = soma == 0 ? custos[i] : db::roundDecimal(valor * custos[i] / soma, 2);
        dados += r[i];
    }
    // The last row takes what is left in cents, so that the rows total the instalment's value.
    r.back() = db::roundDecimal(valor - dados, 2);
    return r;
}

void CopiaCustosParcela(db::Session& s, double parcela, double titulo, double valor) {
    // One existing row is enough to leave the instalment alone, so calling this again for the same
    // key does not double its costs.
    if (!s.selectValue("SELECT 1 FROM ZEMPO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR "
                       "= :PARCELA AND ROWNUM = 1",
                       {{"PARCELA", Value(parcela)}})
             .isNull())
        return;
    // The order decides which row absorbs the rounding difference, as ValoresCustosParcela gives
    // it to the last one.
    auto st = s.prepare(
        "SELECT /*PRG#6123*/ CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR FROM "
        "ZEMPO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO ORDER BY "
        "ID_CUSTO_TITULO_PAGAR");
    st->bind("TITULO", Value(titulo));
    st->execute();
    struct Linha {
        Value objeto, empenho, origem, historico;
    };
    // All rows are read before the first insert, because a share needs the total of them all and
    // because the inserts go into the table being read. The two vectors run in parallel: custos[i]
    // is the amount of linhas[i].
    std::vector<Linha> linhas;
    std::vector<double> custos;
    for (; st->hasRow(); st->next()) {
        linhas.push_back({st->value(0), st->value(1), st->value(2), st->value(3)});
        custos.push_back(st->value(4).asFloat());
    }
    const std::vector<double> valores = ValoresCustosParcela(custos, valor);
    for (size_t i = 0; i < linhas.size(); ++i) {
        const Linha& l = linhas[i];
        s.execute(
            "INSERT /*PRG#6123*/ INTO ZEMPO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, "
            "SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, ORIGEM, "
            "ID_HISTORICO) VALUES (ZEMPO_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :PARCELA, :OBJETO, "
            ":EMPENHO, :VALOR, :ORIGEM, :HISTORICO)",
            {{"PARCELA", Value(parcela)},
             {"OBJETO", l.objeto},
             {"EMPENHO", l.empenho},
             {"VALOR", Value(valores[i])},
             {"ORIGEM", l.origem},
             {"HISTORICO", l.historico}});
    }
}

// The instalment goes in before its cost rows, which carry its key. If either step throws, the
// commit is not reached.
void GravaParcela(db::Session& s, const Parcela& p) {
    db::Transaction tx(s);
    s.execute(kSqlParcela, {{"NOVO", Value(p.chave)},
                            {"PREVISAO", Value(p.previsao ? 1 : 0)},
                            {"EMISSAO", p.previsao ? p.emissao : Value()},
                            {"VENCIMENTO", Value(p.vencimento)},
                            {"VALOR", Value(p.valor)},
                            {"NUMERO", Value(p.numero)},
                            {"ORIGEM", Value(p.origem)},
                            {"EMPRESA_LOCAL", p.previsao ? p.empresaLocal : Value()},
                            {"SEQUENCIAL", Value(p.titulo)}});
    CopiaCustosParcela(s, p.chave, p.titulo, p.valor);
    tx.commit();
}

// ---------------------------------------------------------------- the run

PlanoParcelas PlanejaParcelas(db::Session& s, const TituloParcelado& titulo,
                              const EntradaParcelas& e,
                              const std::function<bool()>& confereRateio) {
    using Fim = PlanoParcelas::Fim;
    PlanoParcelas plano;
    const int64_t n = e.quantidade;
    // The date is demanded only when there is something to plan. A quantity of zero or less skips
    // the loop and its checks and returns an empty plan that still ends as Planejado.
    if (n > 0 && !e.data) throw db::ConvertError::notDate(e.dataTexto);
    const double inicio = n > 0 ? std::floor(*e.data) : 0;
    plano.empresaLocal = titulo.empresaLocal;
    int64_t dias = 0;
    // The interval is converted before the loop, so a text that is no number throws before any
    // query runs. The other terms do not read it.
    if (n > 0 && e.prazo == 2) dias = db::strToInt(AparaParcela(e.dias));
    plano.origem = e.previsao ? "P" : titulo.origem;
    plano.previsao = e.previsao;
    const NumeroParcelas numeracao = DivideNumeroTitulo(titulo.numero);
    // A refusal drops the instalments planned so far, so a caller cannot write half a plan, but it
    // keeps ultimoNumero.
    const auto recusa = [&plano](Fim fim, Verificacao decisao) {
        plano.fim = fim;
        plano.decisao = std::move(decisao);
        plano.parcelas.clear();
        return plano;
    };
    double data = inicio;
    for (int64_t i = 1; i <= n; ++i) {
        // the due date
        if (e.prazo == 2) {
            // The interval is added before the first instalment too: from day 45000 with 30 days
            // the dates are 45030 and 45060.
            data += double(dias);
        } else if (e.prazo == 1) {
            // Each date is counted from the start, not from the date before it, so a short month
            // does not shift the later ones. From 30/01 in a common year the dates are 28/02 and
            // 30/03, while adding a month to 28/02 would give 31/03, since ADD_MONTHS keeps to the
            // month's last day.
            data = s.selectValue(
                        "SELECT TO_DATE(TO_CHAR(ADD_MONTHS(TO_DATE(:INICIO, "
                        "'DD/MM/YYYY'), :MESES), 'DD/MM/YYYY'), 'DD/MM/YYYY') FROM DUAL",
                        {{"INICIO", Value(db::dateToStr(inicio))}, {"MESES", Value(i)}})
                       .asFloat();
        } else {
            data = inicio;
        }
        // The compulsory distribution. It is the payable's, and nothing before the writes
        // changes it: checked once, where the first instalment reaches it, so that a refusal
        // still comes after that instalment's due date and before its other checks.
        if (i == 1 && confereRateio && !confereRateio())
            return recusa(Fim::RateioRecusado, Verificacao::Recusou({}));
        // the forecast's local company and emission date, and what every instalment must pass
        if (i == 1) {
            if (e.previsao) {
                const std::string local = AparaParcela(e.empresaLocal);
                if (local.empty())
                    return recusa(Fim::Recusado,
                                  Verificacao::Recusou("É necessário informar a Empresa Local!  ",
                                                       TipoMensagem::Erro));
                if (!e.emissao)
                    return recusa(Fim::Recusado,
                                  Verificacao::Recusou("É necessário informar data de Emissão!  ",
                                                       TipoMensagem::Erro));
                // The typed company replaces the payable's before the permission check below, so
                // the check covers the company that will be written.
                plano.empresaLocal = Value(db::strToInt(local));
                plano.emissao = Value::date(std::floor(*e.emissao));
            }
            // Nothing passed here changes from one instalment to the next, so one check at the
            // first covers them all.
            Verificacao permitidas = VerificaParcelasPermitidas(
                s, titulo.empresa, plano.empresaLocal, titulo.fornecedor, titulo.especie);
            if (!permitidas) return recusa(Fim::Recusado, std::move(permitidas));
        }
        // the number, refused when it exists
        plano.ultimoNumero = numeracao.numero(int(i));
        // Numbers within the plan rise by one and cannot repeat each other, so only the stored
        // payables need asking.
        if (numeroRepetido(s, titulo, plano.ultimoNumero))
            return recusa(Fim::NumeroRepetido, RecusaNumeroRepetido(plano.ultimoNumero));
        plano.parcelas.push_back({data, plano.ultimoNumero});
    }
    return plano;
}

GravacaoParcelas GravaParcelas(db::Session& s, const TituloParcelado& titulo,
                               const PlanoParcelas& plano, const GanchosGravacaoParcelas& ganchos) {
    GravacaoParcelas r;
    // This transaction spans the whole run, and GravaParcela's own works within it. Leaving before
    // the final commit, by a refusal or an exception, keeps none of the run.
    db::Transaction gravacao(s);
    // A number another clerk has given a payable since the plan: refused inside the unit, after
    // its write lock, before anything is written.
    for (const ParcelaPlanejada& p : plano.parcelas)
        if (numeroRepetido(s, titulo, p.numero)) {
            r.decisao = RecusaNumeroRepetido(p.numero);
            return r;
        }
    // The pending changes go first because kSqlParcela and CopiaCustosParcela read the stored
    // rows: written later, they would be absent from the copies.
    if (ganchos.gravaPendentes) ganchos.gravaPendentes();
    const bool previsao = plano.previsao;
    // Each instalment takes the payable's full value; it is not divided by their number. Only the
    // invoice case below changes it.
    double valor = titulo.valor;
    for (size_t i = 0; i < plano.parcelas.size(); ++i) {
        // the key
        const double novo =
            s.selectValue("select zempo_fin.sq_titulo_pagar.nextval sequencial from dual")
                .asFloat();
        // The last instalment of an entry invoice takes what is left of the invoice, counting
        // the instalments written before it in this transaction.
        if (!previsao && i + 1 == plano.parcelas.size() && !titulo.notaEntrada.isNull()) {
            // The sum sees this transaction's own inserts. For an invoice of 1000.00 whose payable
            // is 333.33, with two instalments planned, the payable and the first add up to 666.66
            // and the last becomes 333.34.
            const Value resto = s.selectValue(
                "SELECT /*PRG#6123*/ NVL(N.VALOR_TOTAL, 0) - SUM(NVL(T.VALOR, 0)) FROM "
                "ZEMPO_MAT.NOTA_ENTRADA N JOIN ZEMPO_FIN.TITULO_PAGAR T ON "
                "T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA WHERE "
                "N.SEQUENCIAL_NOTA_ENTRADA = :NOTA GROUP BY N.VALOR_TOTAL",
                {{"NOTA", titulo.notaEntrada}});
            // When nothing is left, or the invoice is not found, the last instalment keeps the
            // payable's value and the hook is not called.
            if (!resto.isNull() && resto.asFloat() > 0) {
                valor = db::roundDecimal(resto.asFloat(), 2);
                if (ganchos.valorUltima) ganchos.valorUltima(valor);
            }
        }
        Parcela p;
        p.titulo = titulo.chave;
        p.chave = novo;
        p.numero = plano.parcelas[i].numero;
        p.vencimento = db::dateToStr(plano.parcelas[i].vencimento);
        p.valor = valor;
        p.origem = plano.origem;
        p.previsao = previsao;
        p.empresaLocal = plano.empresaLocal;
        p.emissao = plano.emissao;
        GravaParcela(s, p);
        // Overwritten on each turn, so the last key stays; an empty plan leaves it at 0.
        r.ultima = novo;
    }
    // Reached with an empty plan too, in which case the pending changes alone are committed.
    gravacao.commit();
    return r;
}

}  // namespace zempo
