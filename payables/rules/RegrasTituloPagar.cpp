/*
 * Applies the rules of one payable row: it fills a new row, refreshes a row entering edit, decides
 * whether a row may be posted or deleted, and composes its audit texts. The row arrives as a
 * LinhaTituloPagar, whose session also runs the SQL written here. The save checks form one ordered
 * sequence that both tests and writes the row; a failing check throws Recusa, which Decide turns
 * into the returned Verificacao. The delete checks and the emission window return their decision
 * directly. The species key and the emission-window days are each looked up once in that sequence
 * and reused by its later steps, so its order matters.
 */
#include "payables/rules/RegrasTituloPagar.h"

#include <cmath>
#include <cstdlib>

#include "data/core/ZEMPO.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"

namespace zempo {

namespace {

using db::Value;
using T = TipoMensagem;

// Application errors of these rules (shown by the error form with their text).
constexpr int kErroEspecie = 20401;
// Used when DOCUMENTO of an origin "C" payable is not a whole number. It travels as a db::Error,
// not as a refusal, so the caller sees an error instead of a decision.
constexpr int kErroMatricula = 20402;

using Linha = LinhaTituloPagar;

// The row brings its own session, so the rules need no session parameter and their queries run on
// the session the row belongs to.
db::Session& sessaoDe(const Linha& t) {
    return t.sessao();
}

Value campo(const Linha& t, const char* nome) {
    return t.valor(nome);
}

std::string texto(const Linha& t, const char* nome) {
    return t.texto(nome);
}

double numero(const Linha& t, const char* nome) {
    return t.numero(nome);
}

void define(Linha& t, const char* nome, const Value& v) {
    t.define(nome, v);
}

// The first check that fails ends the sequence; its entry point returns the decision.
[[noreturn]] void recusa(TipoMensagem tipo, const std::string& mensagem, std::string foco = {}) {
    // Throwing lets a check deep in the sequence stop everything after it without passing a result
    // back. It therefore belongs only in code run under Decide. An empty foco means that no field
    // is named for the focus.
    throw Recusa(Verificacao::Recusou(mensagem, tipo, std::move(foco)));
}

// Brings a user name to the form used to match ESPECIE_TITULO_USUARIO.USUARIO: " maria " becomes
// "MARIA". Only spaces are trimmed and only a to z are raised; other bytes stay as they are. The
// default species and the save check both go through here, so they match the same rows.
std::string maiusculoAparado(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    s.erase(0, i);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The amounts as the audit texts write them.
std::string valor(const Linha& t, const char* nome) {
    return db::formatFloat("###,###,##0.00", numero(t, nome));
}
// A null date gives an empty text, so an audit line keeps its label with nothing after it, as in
// "; Baixa: " for a payable not yet settled.
std::string data(const Linha& t, const char* nome) {
    return campo(t, nome).isNull() ? std::string() : db::dateToStr(t.data(nome));
}

// Selecting the constant 1 makes this an existence test: a null result means that no row was
// found. Only the company is bound; the query itself names no user.
bool permitida(db::Session& s, const Value& empresa) {
    return !s.selectValue(
                 "SELECT /*PRG #4043*/ 1 FROM ZEMPO.EMPRESAS_PERMITIDAS WHERE "
                 "CODIGO_EMPRESA = :EMPRESA",
                 {{"EMPRESA", empresa}})
                .isNull();
}

}  // namespace

// ---------------------------------------------------------------- defaults

void PreencheNovoTituloPagar(Linha& t, double empresaLista) {
    db::Session& s = sessaoDe(t);
    // The key is drawn before the row is posted, so an insert that is given up still uses up its
    // sequence number.
    define(t, "SEQUENCIAL_TITULO_PAGAR", Value(ProximoSequencial("ZEMPO_FIN.SQ_TITULO_PAGAR")));

    const double empresa = empresaLista != 0 ? empresaLista : double(EmpresaAtual());
    define(t, "CODIGO_EMPRESA", Value(empresa));
    define(t, "RAZAO_SOCIAL_EMPRESA",
           BuscaValor("ZEMPO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", Value(empresa)));

    // The parameter is read for the session's company, not for the company chosen above. With
    // empresaLista 7 and session company 3, the row belongs to 7 while its local company comes
    // from the parameters of 3, or is 3 itself when they give none.
    const Value localParametro = s.selectValue(
        "SELECT /*PRG #4043*/ CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM ZEMPO_FIN.PARAMETROS WHERE "
        "CODIGO_EMPRESA = :EMPRESA",
        {{"EMPRESA", Value(double(EmpresaAtual()))}});
    const Value local = localParametro.isNull() ? Value(double(EmpresaAtual())) : localParametro;
    define(t, "CODIGO_EMPRESA_LOCAL", local);
    define(t, "RAZAO_SOCIAL_LOCAL",
           BuscaValor("ZEMPO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", local));

    define(t, "CODIGO_USUARIO", Value(static_cast<long long>(CodigoUsuarioBanco())));
    define(t, "USUARIO_CRIACAO", Value(UsuarioBanco()));
    // Later rules depend on this value: the emission window applies only to origin "D", and "D" is
    // not among the origins the delete check refuses.
    define(t, "ORIGEM", Value("D"));
    define(t, "MODALIDADE_PAGAMENTO", Value("00"));
    for (const char* zero :
         {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
          "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
          "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        define(t, zero, Value(0.0));
    // The two discount fields must agree. On save TIPO_DESCONTO is derived again from
    // DESC_TIPO_DESCONTO, so changing only TIPO_DESCONTO would not last.
    define(t, "TIPO_DESCONTO", Value("P"));
    define(t, "DESC_TIPO_DESCONTO", Value("%"));

    // The first species the user may use: "DUP" first, then "TIT", then any other.
    auto especie =
        s.prepare(R"(SELECT /*PRG #4043*/ X.SEQUENCIAL_ESPECIE_TITULO, X.CODIGO_ESPECIE, X.DESCRICAO
  FROM (SELECT 1 ORDEM, E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO
          FROM ZEMPO_FIN.ESPECIE_TITULO E
         WHERE E.CODIGO_ESPECIE = 'DUP'
        UNION ALL
        SELECT 2 ORDEM, E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO
          FROM ZEMPO_FIN.ESPECIE_TITULO E
         WHERE E.CODIGO_ESPECIE = 'TIT'
        UNION ALL
        SELECT 3 ORDEM, E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO
          FROM ZEMPO_FIN.ESPECIE_TITULO E
         WHERE E.CODIGO_ESPECIE NOT IN ('DUP', 'TIT')) X
 WHERE EXISTS (SELECT 1 FROM ZEMPO_FIN.ESPECIE_TITULO_USUARIO U
                WHERE U.ID_ESPECIE_TITULO = X.SEQUENCIAL_ESPECIE_TITULO
                  AND U.USUARIO = :USUARIO)
 ORDER BY X.ORDEM, X.CODIGO_ESPECIE)");
    especie->bind("USUARIO", Value(maiusculoAparado(UsuarioBanco())));
    especie->execute();
    // Only the first row is read, so the ORDER BY makes the choice. A user allowed 'ABC' and 'TIT'
    // gets 'TIT', because its rank 2 comes before rank 3 whatever the alphabetical order.
    if (especie->hasRow()) {
        define(t, "SEQUENCIAL_ESPECIE_TITULO", especie->value(0));
        define(t, "CODIGO_ESPECIE", especie->value(1));
        define(t, "DESCRICAO_ESPECIE_TITULO", especie->value(2));
    } else {
        // A user without any species still gets a new row, with key 0 and no code. The save check
        // later resolves the key from whatever code the row then has.
        define(t, "SEQUENCIAL_ESPECIE_TITULO", Value(0));
        define(t, "CODIGO_ESPECIE", Value());
        define(t, "DESCRICAO_ESPECIE_TITULO", Value());
    }

    // The currency is that of the row's company, which may differ from the session's. Without one,
    // the description is set to null and no look-up is made.
    const Value indice =
        BuscaValor("ZEMPO_FIS.EMPRESA", "CODIGO_INDICE", "CODIGO_EMPRESA", "", Value(empresa));
    define(t, "CODIGO_INDICE", indice);
    define(t, "DESCRICAO_INDICE",
           indice.isNull()
               ? Value()
               : BuscaValor("ZEMPO_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", "", indice));

    // Dates count days with the time as the fraction, so floor keeps the day alone: 45000.75
    // becomes 45000.
    define(t, "DATA_EMISSAO", Value::date(std::floor(DataServidor())));
}

void AtualizaTituloPagarAoEditar(Linha& t) {
    // DECODE has no default here, so a state other than N, V, A or R gives a null SITUACAO.
    auto st = sessaoDe(t).prepare(
        "SELECT /*PRG #4043*/ SITUACAO_APROVACAO, DECODE(SITUACAO_APROVACAO, 'N', 'Pendente', "
        "'V', 'Vistado', 'A', 'Aprovado', 'R', 'Não Aprovado') SITUACAO, DATA_VENCIMENTO FROM "
        "ZEMPO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE");
    st->bind("CHAVE", campo(t, "SEQUENCIAL_TITULO_PAGAR"));
    st->execute();
    // When the payable is no longer stored, the row keeps the values it had.
    if (!st->hasRow()) return;
    std::vector<std::pair<std::string, Value>> lidos = {{"SITUACAO_APROVACAO", st->value(0)},
                                                        {"SITUACAO", st->value(1)}};
    // The approval fields are handed over each time, the due date only when it differs from the
    // row's. Both sides are compared as text.
    if (st->value(2).asString() != campo(t, "DATA_VENCIMENTO").asString())
        lidos.emplace_back("DATA_VENCIMENTO", st->value(2));
    t.releu(lidos);
}

// ---------------------------------------------------------------- emission window

int DiasEmissaoTituloAvulso() {
    const Value v = BuscaValor("ZEMPO_FIS.PARAMETRO_CONTABIL", "VALOR_N", "NOME", "",
                               Value("p$dias_emissao_titulo_avulso"));
    // A missing parameter gives 0, which switches the window off in HabilitaDataEmissao; it does
    // not mean that only today is accepted.
    if (v.isNull()) return 0;
    return static_cast<int16_t>(v.asInteger());
}

bool HabilitaDataEmissao(const Linha& t, int dias) {
    return t.estado() == Linha::Estado::Inserindo && texto(t, "ORIGEM") == "D" && dias > 0;
}

Verificacao ValidaDataEmissao(const Linha& t, int dias, double hoje) {
    // Outside the window's scope, such as on a row being edited or with another origin, the
    // emission date is not judged at all.
    if (!HabilitaDataEmissao(t, dias)) return Verificacao::Passou();
    const double limite = std::floor(hoje) - dias;
    const double emissao = std::floor(t.data("DATA_EMISSAO"));
    // Both limits are included and a null date fails. With today 45000 and dias 5, the dates 44995
    // to 45000 pass, while 44994 and 45001 are refused.
    if (!campo(t, "DATA_EMISSAO").isNull() && emissao >= limite && emissao <= std::floor(hoje))
        return Verificacao::Passou();
    return Verificacao::Recusou("Data de Emissão não permitida!\r Informe uma data entre " +
                                    db::dateToStr(limite) + " e " + db::dateToStr(std::floor(hoje)),
                                T::Aviso);
}

// ---------------------------------------------------------------- save checks

namespace {

// Runs the save checks from top to bottom, writing derived fields as it goes. Nothing here undoes
// those writes, so a row refused by a late check already carries, for example, the species key and
// payee text set earlier. Put a new check after the step that produces the value it reads.
void aplicaRegrasGravacao(const ContextoGravacaoTituloPagar& ctx) {
    // The context must carry a row: the pointer is dereferenced without a test.
    Linha& t = *ctx.titulo;
    db::Session& s = sessaoDe(t);

    // the payment type, "00" when none is chosen
    if (campo(t, "MODALIDADE_PAGAMENTO").isNull()) define(t, "MODALIDADE_PAGAMENTO", Value("00"));
    // a party: a supplier that exists and is active
    if (campo(t, "RAZAO_SOCIAL_FORNECEDOR").isNull())
        recusa(T::Erro, "Fornecedor inexistente ou inativo!");
    // the species key of the code
    const Value especie = BuscaValor("ZEMPO_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO",
                                     "CODIGO_ESPECIE", "", campo(t, "CODIGO_ESPECIE"));
    if (especie.isNull())
        throw db::Error(kErroEspecie,
                        "Espécie de título \"" + texto(t, "CODIGO_ESPECIE") + "\" não cadastrada!");
    // The code decides and the key follows: a key left from an earlier choice is overwritten. The
    // user's right to the species is checked further down with this same key.
    define(t, "SEQUENCIAL_ESPECIE_TITULO", especie);
    // the description, cut to 40 characters, as the payee text
    const std::string descricao =
        s.selectValue("SELECT ZEMPO_FIN.DESCRICAO_TITULO(:CHAVE) FROM DUAL",
                      {{"CHAVE", campo(t, "SEQUENCIAL_TITULO_PAGAR")}})
            .asString();
    // An empty description is stored as null.
    define(t, "FAVORECIDO", descricao.empty() ? Value() : Value(descricao.substr(0, 40)));
    // an academic payable's enrolment, of the payable's company
    if (texto(t, "ORIGEM") == "C") {
        // For this origin the enrolment number is held in DOCUMENTO.
        const std::string documento = texto(t, "DOCUMENTO");
        char* fim = nullptr;
        const long long matricula = std::strtoll(documento.c_str(), &fim, 10);
        // The whole text must be consumed: "12345" passes, while "12345A" stops at the A and
        // fails. The empty text needs its own test, because strtoll would return 0 with the end
        // pointer already on the terminator.
        if (documento.empty() || (fim && *fim != '\0'))
            throw db::Error(kErroMatricula,
                            "A matrícula informada \"" + documento + "\" não é um número inteiro!");
        // The company is found through the enrolment's series and that series' course. An
        // enrolment that does not exist gives no row either, and so gets the same refusal as one
        // of another company.
        const Value achou = s.selectValue(
            "SELECT /*PRG #4043*/ 1 FROM ZEMPO_ACAD.MATRICULA M JOIN ZEMPO_ACAD.SERIE S ON "
            "S.ID_SERIE = M.ID_SERIE JOIN ZEMPO_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO WHERE "
            "C.CODIGO_EMPRESA = :EMPRESA AND M.ID_MATRICULA = :MATRICULA",
            {{"EMPRESA", campo(t, "CODIGO_EMPRESA")}, {"MATRICULA", Value(matricula)}});
        if (achou.isNull())
            recusa(T::Erro, "A matrícula informada não pertence a mesma empresa do título!");
    }
    // how far ahead a payable with cost rows may fall due
    if (ctx.possuiCustos) {
        // The limit comes from the parameters of the local company, not of the payable's own
        // company.
        const Value limite = s.selectValue(
            "SELECT /*PRG #4043*/ DIAS_VENCIMENTO_FUTURO_PAGAR FROM ZEMPO_FIN.PARAMETROS WHERE "
            "CODIGO_EMPRESA = :EMPRESA",
            {{"EMPRESA", campo(t, "CODIGO_EMPRESA_LOCAL")}});
        const double dias =
            std::floor(numero(t, "DATA_VENCIMENTO")) - std::floor(numero(t, "DATA_EMISSAO"));
        // The span runs from emission to due date, not from today. With a limit of 90 and emission
        // on day 45000, a due date of 45090 passes and 45091 is refused. A null or zero limit
        // means no restriction.
        if (!limite.isNull() && limite.asFloat() > 0 && limite.asFloat() < dias)
            recusa(T::Informacao, "Data vencimento maior que " + limite.asString() + " dias!");
    }
    // the supplier and its entity are active
    {
        auto st = s.prepare(
            "SELECT /*PRG #4043*/ SITUACAO, ID_ENTIDADE FROM ZEMPO_MAT.FORNECEDOR WHERE "
            "CODIGO_FORNECEDOR = :FORNECEDOR");
        st->bind("FORNECEDOR", campo(t, "CODIGO_FORNECEDOR"));
        st->execute();
        if (st->hasRow()) {
            if (st->value(0).asString() == "I")
                recusa(T::Erro, "ATENÇÃO: Este fornecedor está inativo !");
            // The supplier's own flag is tested first, then its entity. A supplier without an
            // entity is judged by its flag alone.
            if (!st->value(1).isNull() && EntidadeAtiva(st->value(1).asFloat()) == 0)
                recusa(T::Erro,
                       "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                       "Cadastro de Entidades! ");
        }
    }
    // a contract payable names a contract of the supplier
    if (texto(t, "ORIGEM") == "T" && numero(t, "CONTRATO_CAMBIO") == 0 &&
        numero(t, "ID_CONTRATO_CAMBIO") == 0) {
        // Reached only when both CONTRATO_CAMBIO and ID_CONTRATO_CAMBIO are 0; a payable with
        // either of them skips the whole contract check.
        if (numero(t, "ID_CONTRATO") == 0) recusa(T::Aviso, "É necessário informar o contrato !");
        // NVL lets a contract that names no supplier serve any supplier. The contract type must
        // also be one of the three listed, so a contract of another type gets the same refusal as
        // one of another supplier.
        const Value ok = s.selectValue(
            "SELECT /*PRG #4043*/ 1 FROM ZEMPO_FIN.CONTRATO C JOIN ZEMPO_FIN.TIPO_CONTRATO TC ON "
            "TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO WHERE C.ID_CONTRATO = :CONTRATO AND TC.TIPO "
            "IN ('FO', 'DP', 'CG') AND NVL(C.CODIGO_FORNECEDOR, :FORNECEDOR) = :FORNECEDOR",
            {{"CONTRATO", campo(t, "ID_CONTRATO")}, {"FORNECEDOR", campo(t, "CODIGO_FORNECEDOR")}});
        if (ok.isNull()) recusa(T::Aviso, "Este contrato não pertence a este fornecedor !");
    }
    // the rebate is what the rebating occurrences add up to
    {
        // COMPLEMENTO is text, so it is converted before it is summed. The total replaces whatever
        // rebate the row holds: with occurrences of 10 and 20, a typed 50 becomes 30, and without
        // any occurrence it becomes 0.
        const double abatimento =
            s.selectValue(
                 "SELECT /*PRG #4043*/ NVL(SUM(TO_NUMBER(H.COMPLEMENTO)), 0) FROM "
                 "ZEMPO_FIN.HISTORICO_OCORRENCIA H JOIN ZEMPO_FIN.OCORRENCIA_PAGAR O ON "
                 "O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR WHERE H.SEQUENCIAL_TITULO_PAGAR "
                 "= :CHAVE AND O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A' AND "
                 "O.TIPO_MODIFICACAO = 'A' AND O.ATUALIZA_TITULO = 1",
                 {{"CHAVE", campo(t, "SEQUENCIAL_TITULO_PAGAR")}})
                .asFloat();
        // The field is written only when it changes. The null test makes sure that a row without a
        // rebate gets a real 0 when the sum is 0.
        if (numero(t, "ABATIMENTO") != abatimento || campo(t, "ABATIMENTO").isNull())
            define(t, "ABATIMENTO", Value(abatimento));
    }
    // companies the user may work for
    if (!permitida(s, campo(t, "CODIGO_EMPRESA")))
        recusa(T::Erro, "Empresa não permitida para este usuário! ");
    if (!permitida(s, campo(t, "CODIGO_EMPRESA_LOCAL")))
        recusa(T::Erro, "Local de Cobrança não permitido para este usuário! ");
    // a discount needs its date
    if (numero(t, "DESCONTO") != 0 && campo(t, "DATA_DESCONTO").isNull())
        recusa(T::Erro,
               "Foi informado Desconto para este Título mas não foi informado a Data Limite do "
               "Desconto. Por favor, verifique!",
               "DATA_DESCONTO");
    // the species is the user's
    if (s.selectValue("SELECT /*PRG #4043*/ 1 FROM ZEMPO_FIN.ESPECIE_TITULO_USUARIO WHERE "
                      "ID_ESPECIE_TITULO = :ESPECIE AND USUARIO = :USUARIO",
                      {{"ESPECIE", especie}, {"USUARIO", Value(maiusculoAparado(UsuarioBanco()))}})
            .isNull())
        recusa(T::Erro, "Espécie de título não permitida para o usuário! Por favor, verifique!",
               "CODIGO_ESPECIE");
    // the discount type: a percentage or a value
    define(t, "TIPO_DESCONTO", Value(texto(t, "DESC_TIPO_DESCONTO") == "%" ? "P" : "V"));
    // the emission-date window
    const int dias = DiasEmissaoTituloAvulso();
    const bool janela = HabilitaDataEmissao(t, dias);
    const Verificacao janelaEmissao = ValidaDataEmissao(t, dias, ctx.hoje);
    if (!janelaEmissao) throw Recusa(janelaEmissao);
    // The lock is asked for only when the window applied and the date passed it. The callback is
    // optional, and calling an empty std::function would throw. A check further down may still
    // refuse the post after the lock.
    if (janela && ctx.bloqueiaDataEmissao) ctx.bloqueiaDataEmissao();
    // the payee's account; the payee of an approved payable stays
    if (numero(t, "CODIGO_FAVORECIDO") <= 0) {
        // Without a payee the account is cleared, so one found for an earlier payee does not stay
        // on the row.
        define(t, "ID_CONTA_CORRENTE_ENTIDADE", Value());
    } else {
        // The account belongs to the supplier's entity and names the payee's entity as
        // beneficiary. MIN settles on the lowest key when several match and gives null when none
        // does, and that null is stored too.
        define(t, "ID_CONTA_CORRENTE_ENTIDADE",
               s.selectValue(
                   "SELECT /*PRG #4043*/ MIN(CCE.ID_CONTA_CORRENTE_ENTIDADE) FROM "
                   "ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE CCE JOIN ZEMPO_MAT.FORNECEDOR F ON "
                   "F.ID_ENTIDADE = CCE.ID_ENTIDADE JOIN ZEMPO_MAT.FORNECEDOR FV ON FV.ID_ENTIDADE "
                   "= CCE.ID_ENTIDADE_FAVORECIDO WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR AND "
                   "FV.CODIGO_FORNECEDOR = :FAVORECIDO",
                   {{"FORNECEDOR", campo(t, "CODIGO_FORNECEDOR")},
                    {"FAVORECIDO", campo(t, "CODIGO_FAVORECIDO")}}));
        // The row already holds the new payee, so the approved one has to be read from the table.
        // A row being inserted has no stored version to compare with.
        if (t.estado() == Linha::Estado::Editando) {
            auto st = s.prepare(
                "SELECT /*PRG #4043*/ CODIGO_FAVORECIDO, SITUACAO_APROVACAO FROM "
                "ZEMPO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE");
            st->bind("CHAVE", campo(t, "SEQUENCIAL_TITULO_PAGAR"));
            st->execute();
            if (st->hasRow() && st->value(1).asString() == "A" &&
                st->value(0).asString() != campo(t, "CODIGO_FAVORECIDO").asString())
                recusa(T::Erro,
                       "Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso "
                       "necessário desfaça o processo de aprovação!");
        }
    }
}

}  // namespace

Verificacao AplicaRegrasGravacaoTituloPagar(const ContextoGravacaoTituloPagar& ctx) {
    return Decide([&] { aplicaRegrasGravacao(ctx); });
}

// ---------------------------------------------------------------- delete checks

Verificacao AplicaRegrasExclusaoTituloPagar(const Linha& t, bool verificaOrigem) {
    // This function does not run under Decide, so refusals are returned instead of thrown. Inside
    // the lambda the parameter texto hides the helper of the same name.
    const auto recusaExclusao = [](const char* texto) {
        return Verificacao::Recusou(texto, T::Informacao);
    };
    const std::string origem = texto(t, "ORIGEM");
    // Other origins, such as "D" and "C", go on to the approval checks, and so do these four when
    // verificaOrigem is false.
    if (verificaOrigem && (origem == "M" || origem == "T" || origem == "A" || origem == "O"))
        return recusaExclusao(
            "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, "
            "Adiantamentos e Conversão por suas respectivas Telas!");
    // With any setting other than "1", the approval records are not consulted and the delete is
    // allowed.
    if (ValorConfig("APROVACAO_PAGAMENTO").asString() != "1") return Verificacao::Passou();
    // Counts the payable's approval records of one type instead of reading SITUACAO_APROVACAO, so
    // a record still present blocks the delete whatever state the row shows.
    auto conta = [&](const char* tipo) {
        return sessaoDe(t)
            .selectValue(
                "SELECT /*PRG #4043*/ COUNT(*) FROM ZEMPO_FIN.TITULO_PAGAR_APROVACAO WHERE "
                "SEQUENCIAL_TITULO_PAGAR = :CHAVE AND TIPO = :TIPO",
                {{"CHAVE", campo(t, "SEQUENCIAL_TITULO_PAGAR")}, {"TIPO", Value(tipo)}})
            .asInteger();
    };
    // The order decides the message: a payable with both "A" and "V" records is reported as
    // approved.
    if (conta("A") > 0)
        return recusaExclusao("Atenção! Não é permitido excluir um título já aprovado!");
    if (conta("V") > 0)
        return recusaExclusao("Atenção! Não é permitido excluir um título já vistado!");
    if (conta("R") > 0)
        return recusaExclusao("Atenção! Não é permitido excluir um título reprovado!");
    return Verificacao::Passou();
}

// ---------------------------------------------------------------- audit texts

std::string LogAlteracaoTituloPagar(const Linha& t) {
    // Identifies the payable by its key and includes the local company, which the delete text
    // leaves out.
    return "Chave: " + texto(t, "SEQUENCIAL_TITULO_PAGAR") +
           "; Emissao: " + data(t, "DATA_EMISSAO") + "; Vencimento: " + data(t, "DATA_VENCIMENTO") +
           "; Valor: " + valor(t, "VALOR") + "; Baixa: " + data(t, "DATA_BAIXA") +
           "; Valor Pago: " + valor(t, "VALOR_PAGO") +
           "; Local de cobrança: " + texto(t, "CODIGO_EMPRESA_LOCAL");
}

// Identifies the payable by its title number instead of its key. The values come from the row in
// memory, so the row must still hold them when this is called.
std::string LogExclusaoTituloPagar(const Linha& t) {
    return "Número: " + texto(t, "NUMERO_TITULO") + "; Emissao: " + data(t, "DATA_EMISSAO") +
           "; Vencimento: " + data(t, "DATA_VENCIMENTO") + "; Valor: " + valor(t, "VALOR") +
           "; Baixa: " + data(t, "DATA_BAIXA") + "; Valor Pago: " + valor(t, "VALOR_PAGO");
}

}  // namespace zempo
