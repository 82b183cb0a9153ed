/*
 * Decides whether a purchase order record being inserted or edited may be posted, and fills three
 * of its fields on the way. AplicaRegrasGravacaoOrdemCompra builds a Regras over the caller's
 * context and calls aplica, which runs the rules one after another. A rule refuses by throwing a
 * Recusa, so the rules after it never run and the caller gets one refusal at a time. The rules
 * share the order record, the session and the insert or edit state taken at construction. Changes
 * to receivings and invoices are only noted while the rules run and are written at the end.
 */
#include "purchasing/rules/RegrasOrdemCompra.h"

#include <cmath>
#include <stdexcept>

#include "data/core/ZEMPO.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/utf8.h"
#include "purchasing/rules/OrdemCompraRegistro.h"

namespace zempo {

namespace {
using db::Value;

// Names of the record's fields used by several rules. They serve both to read the field and,
// passed to aviso, to tell the screen which field to focus, so they must stay the names the list
// query gives.
const char* const kCodigoPecuarista = "Código Pecuarista";
const char* const kPropriedade = "ID_PROPRIEDADE_RURAL";
const char* const kDataAbate = "Data Abate";
const char* const kSigla = "SIGLA";

// A number as the messages show it ("1000", "12,5").
std::string textoNumero(double v) {
    return db::floatToStr(v);
}

// A null date becomes empty text, so janelaDataAbate can still word its refusal when the company
// has no limits.
std::string textoData(const Value& v) {
    return v.isNull() ? std::string() : db::formatDateTime("dd/mm/yyyy", v.asFloat());
}

// The characters (not bytes) of a name the planner's card shows (as the list's own text does).
constexpr size_t kNomePlanner = 35;

// Two nulls are equal and a null never equals a value. Numbers compare by value, whatever their
// stored type; anything else, including a number against a text, compares as text.
bool mesmoValor(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    if (a.isNumber() && b.isNumber()) return a.asFloat() == b.asFloat();
    return a.asString() == b.asString();
}

// Runs the rules on one post of the order record. The first refusal ends the run: it is thrown
// as a Recusa, which AplicaRegrasGravacaoOrdemCompra returns.
class Regras {
public:
    // Dereferences the session and the record without a check, so AplicaRegrasGravacaoOrdemCompra
    // must have rejected null pointers first. The context is held by reference and has to outlive
    // the object.
    explicit Regras(const ContextoRegrasOrdemCompra& ctx)
        : m_ctx(ctx), m_sessao(*ctx.sessao), m_ordem(*ctx.ordem) {
        // In a state other than Insert or Edit both flags stay false, and the rules limited to new
        // or to edited orders let the record pass.
        m_nova = m_ordem.state() == db::DataSetState::Insert;
        m_editando = m_ordem.state() == db::DataSetState::Edit;
    }

    // The order decides which refusal the user meets first, and some rules lean on earlier ones:
    // pecuaristaEPropriedade makes sure that a supplier and a property are given before the later
    // rules look them up. perguntaAtualizaRecebimentos asks in the middle of the run, so a rule
    // after it can still refuse once the user has agreed.
    void aplica() {
        escalaFechada();
        pecuaristaEPropriedade();
        recebimentoPrincipal();
        situacaoCadastral();
        perguntaAtualizaRecebimentos();
        propriedadeDoPecuarista();
        ordemFaturada();
        validade();
        propriedadesBloqueadas();
        janelaDataAbate();
        posicaoNoDia();
        descricaoPlanner();
        cadastroAmbiental();
        comprador();
        parametrosDaEmpresa();
        estoqueDeTerceiro();
        rastreabilidade();
        uniaoEuropeia();
        entidadesAtivas();
        documentacaoAssinatura();
        tabelaDePreco();
        propriedadeRecebimento();

        // The receivings and invoices follow the order only once every rule has passed, so
        // that a refused post leaves them as they were.
        if (m_atualizaRecebimentos) gravaRecebimentos();
    }

private:
    // ---- the record

    const db::Field& campo(const char* nome) const { return m_ordem.fieldByName(nome); }
    double numero(const char* nome) const { return campo(nome).asFloat(); }
    std::string texto(const char* nome) const { return campo(nome).asString(); }
    // Null or 0: no code given.
    bool semCodigo(const char* nome) const {
        // The two forms of an empty code are treated alike, so clearing a field and typing 0 have
        // the same effect on the rules.
        const db::Field& f = campo(nome);
        return f.isNull() || f.asFloat() == 0;
    }
    // Differs from its value as read (a new record has read nothing).
    bool alterado(const char* nome) const {
        // Typing the same code again is no change: 10 read and 10 now gives false, while 10 read
        // and null now gives true.
        const db::Field& f = campo(nome);
        return !mesmoValor(f.value(), f.oldValue());
    }
    // The common trigger of escalaFechada, recebimentoPrincipal and perguntaAtualizaRecebimentos.
    // It goes by the supplier's code, not by the entity id that the queries use.
    bool pecuaristaOuPropriedadeAlterados() const {
        return alterado(kCodigoPecuarista) || alterado(kPropriedade);
    }
    double numeroOrdem() const { return numero("Número Ordem Compra"); }
    // The first column of the first row of a query on the order's :ID_ORDEM_COMPRA_GADO.
    Value primeiroDaOrdem(const char* sql) const {
        return m_sessao.selectValue(sql, {{"ID_ORDEM_COMPRA_GADO", Value(numeroOrdem())}});
    }

    // A switch of the company parameters of the list's line; 0 without them.
    int64_t parametroCompra(const char* nome) const {
        // A missing, closed or empty query reads as 0, and the rules test for 1 or 2, so without
        // parameters the environmental registration, buyer and price table rules are off.
        const db::Query* q = m_ctx.parametroCompra;
        if (!q || !q->active() || q->isEmpty()) return 0;
        return q->fieldByName(nome).asInteger();
    }

    // ---- refusals

    [[noreturn]] void aviso(const std::string& mensagem, const char* focar = nullptr) const {
        // An empty field name means that the refusal points to no field.
        throw Recusa(Verificacao::Recusou(mensagem, TipoMensagem::Aviso, focar ? focar : ""));
    }
    // For refusals shown as an error instead of a warning; they carry no field to focus.
    [[noreturn]] void erro(const std::string& mensagem) const {
        throw Recusa(Verificacao::Recusou(mensagem, TipoMensagem::Erro));
    }
    // Turns a refused check of the order list into the refusal of this run. Only its text is
    // carried over, always as a warning.
    void exige(const Verificacao& v) const {
        if (!v) aviso(v.mensagem);
    }

    // ---- the rules

    void escalaFechada() {
        // The comparison in memory comes first, so the slaughter schedule is queried only when the
        // supplier or the property changed.
        if (pecuaristaOuPropriedadeAlterados() &&
            VerificaExisteEscalaAbate(m_sessao, numeroOrdem()))
            aviso(
                "ATENÇÃO! Operação não Permitida!. Escala de Abate já fechada para essa Ordem de "
                "Compra, não será possivel alterar Pecuarista e Propriedade Rural.");
    }

    void pecuaristaEPropriedade() {
        if (semCodigo(kCodigoPecuarista))
            aviso("ATENÇÃO! É necessário informar o Pecuarista!", kCodigoPecuarista);
        if (semCodigo(kPropriedade))
            aviso("ATENÇÃO! É necessário informar a Propriedade Rural!", kPropriedade);
    }

    // A receiving of the order's own supplier already exists: its supplier and property stay.
    void recebimentoPrincipal() {
        // Only an edit can meet an existing receiving. The rows are ordered by id, so the oldest
        // receiving decides: if its PECUARISTA_PRINCIPAL is 1 the change is refused, whatever
        // later receivings hold.
        if (!m_editando || !pecuaristaOuPropriedadeAlterados()) return;
        if (primeiroDaOrdem("SELECT R.PECUARISTA_PRINCIPAL FROM ZEMPO_PEC.RECEBIMENTO_GADO R "
                            " WHERE R.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO "
                            " ORDER BY R.ID_RECEBIMENTO_GADO")
                .asInteger() == 1)
            aviso(
                "Já existe Recebimento para essa Ordem de Compra !\r\nPara alterar o Pecuarista "
                "e/ou Propriedade da Ordem de Compra, desmarque primeiro o flag de Fornecedor "
                "diferente no Recebimento!");
    }

    void situacaoCadastral() {
        // The registration lookup is limited to a new order or a changed property, so other edits
        // do not depend on that service answering.
        if (!m_nova && !alterado(kPropriedade)) return;
        auto q = m_sessao.prepare(
            "SELECT NVL(PR.CNPJ_PROPRIEDADE, P.CPF_CNPJ) CPF_CNPJ, NVL(CI.UF, P.UF) UF, "
            "       P.TIPO_ENTIDADE "
            "  FROM ZEMPO_VEN.ENTIDADE P "
            "  JOIN ZEMPO_PEC.PECUARISTA PE ON PE.ID_ENTIDADE = P.ID_ENTIDADE "
            "  JOIN ZEMPO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_ENTIDADE = P.ID_ENTIDADE "
            "  LEFT JOIN ZEMPO_FIN.CEP CEP ON CEP.CEP = PR.CEP "
            "  LEFT JOIN ZEMPO_FIN.CIDADE CI ON CI.ID_CIDADE = CEP.CODIGO_CIDADE "
            " WHERE PR.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL "
            "   AND P.ID_ENTIDADE = :ID_ENTIDADE_PROPRIETARIO");
        // Both ids must match one property row. The property's own CNPJ comes before the entity's
        // document, and the state of the city found by the property's CEP before the entity's
        // state.
        q->bind("ID_PROPRIEDADE_RURAL", campo(kPropriedade).value());
        // The supplier's entity: ID_PECUARISTA holds it only after the detail set the supplier.
        q->bind("ID_ENTIDADE_PROPRIETARIO", campo("ID_ENTIDADE_PROPRIETARIO").value());
        q->execute();
        // Only legal entities ("J") are looked up. Without a row, as when the property is not the
        // supplier's, this rule passes and propriedadeDoPecuarista judges the pair later.
        if (!q->hasRow() || q->value(2).asString() != "J") return;
        // A missing callback is a setup error of the caller, so it is thrown as a logic_error and
        // not as a refusal. It shows only when a lookup is really needed.
        if (!m_ctx.consultaCNPJ)
            throw std::logic_error("consulta do CNPJ do pecuarista não configurada");
        // The answer 1 refuses as inactive and -1 refuses because the status could not be checked;
        // any other answer passes. A failed connection therefore stops the post too.
        const int situacao =
            m_ctx.consultaCNPJ(numero("Empresa"), q->value(0).asString(), q->value(1).asString());
        if (situacao == 1)
            aviso(
                "ATENÇÃO! O CNPJ do Pecuarista não está ativo. Por favor, verifique e tente "
                "novamente.",
                kCodigoPecuarista);
        if (situacao == -1)
            aviso(
                "ATENÇÃO! Não foi possível verificar o status do CNPJ. Algum problema de conexão "
                "ocorreu. Por favor, tente novamente mais tarde.");
    }

    // Finds out whether stored receivings or invoices would have to follow a changed supplier or
    // property, and asks before going on. It writes nothing itself; it only sets the flag that
    // aplica reads after the last rule.
    void perguntaAtualizaRecebimentos() {
        if (!m_editando || !pecuaristaOuPropriedadeAlterados()) return;
        const double id = numeroOrdem();
        // With a settlement that is not cancelled there is no question, and since the flag stays
        // false the receivings and invoices are left alone.
        if (ValidaSeExistenciaAcerto(m_sessao, id)) return;
        // The receivings still hold the property and owner from before the edit, so they are
        // searched by the old values; the new ones would not find them.
        const bool recebimento = ValidaNecessidadeAtualizaRecebimento(
            m_sessao, id, campo(kPropriedade).oldValue().asFloat(),
            campo("ID_ENTIDADE_PROPRIETARIO").oldValue().asFloat());
        // Either one is enough to ask. The invoices are queried only when no receiving matched.
        if (!recebimento && !ValidaNecessidadeAtualizaNotaFiscal(m_sessao, id)) return;
        const char* pergunta =
            "Será necessário atualizar o Pecuarista e/ou Propriedade em todos os Recebimentos e "
            "Notas Fiscais desta Ordem de Compra. Deseja continuar?";
        if (!m_ctx.confirma)
            throw std::logic_error("pergunta das regras da ordem de compra não configurada");
        // A "no" is a refusal with empty text: the post stops, and there is no message because the
        // user has just made the choice.
        if (!m_ctx.confirma(pergunta)) throw Recusa(Verificacao::Recusou({}));
        m_atualizaRecebimentos = true;
    }

    // Runs last in aplica and takes the new values from the record. Receivings and invoices change
    // as one unit: a failure before the commit leaves both as they were.
    void gravaRecebimentos() {
        db::Transaction t(m_sessao);
        AtualizaPecuaristaPropriedadeRecebimentos(m_sessao, numeroOrdem(), numero(kPropriedade),
                                                  numero("ID_ENTIDADE_PROPRIETARIO"));
        t.commit();
    }

    void propriedadeDoPecuarista() {
        const double propriedade = numero(kPropriedade);
        const double pecuarista = numero("ID_ENTIDADE_PROPRIETARIO");
        // Compares the entity id, not the supplier code, and is skipped while either id is 0.
        if (propriedade != 0 && pecuarista != 0)
            exige(ValidaPropriedade(m_sessao, propriedade, pecuarista));
    }

    // A lot counts as invoiced when released for invoicing under a settlement that stands.
    // The rows go by that flag, so the first row tells whether the order is invoiced.
    void ordemFaturada() {
        // The flag sorts ascending, so a lot that is not invoiced comes first. Lots with 0, 1, 1
        // give 0 and the order passes; lots with 1, 1 give 1 and it is refused. A cancelled
        // settlement does not count.
        const Value faturado = primeiroDaOrdem(
            "SELECT CASE WHEN L.DATA_LIBERACAO_FAT IS NOT NULL AND EXISTS ("
            "         SELECT 1 FROM ZEMPO_PEC.ACERTO_LOTE AL "
            "           JOIN ZEMPO_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO "
            "          WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND NVL(A.CANCELADO, 0) <> 1)"
            "       THEN 1 ELSE 0 END FATURADO "
            "  FROM ZEMPO_PEC.LOTE_ABATE L "
            " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO "
            " ORDER BY FATURADO");
        if (faturado.asInteger() == 1)
            aviso("Operação não Permitida!\r\nOrdem de Compra Faturada!");
    }

    void validade() {
        // Applies only to an edit with the detail on screen and an order that uses a validity
        // date.
        if (!m_editando || !m_ctx.detalheVisivel || campo("UTILIZA_VALIDADE_OC").asInteger() != 1)
            return;
        const db::Field& validade = campo("DATA_VALIDADE");
        // An order without a validity date passes, and so does a slaughter on the validity date
        // itself; only a later one is refused.
        if (!validade.isNull() && validade.asDateTime() < campo(kDataAbate).asDateTime())
            aviso(
                "Operação não Permitida!\r\nA Data do Abate não poderá ser maior que a Data de "
                "Validade da Ordem de Compra!");
    }

    // The latest blocking row of a property decides.
    void propriedadeBloqueada(const Value& propriedade) {
        auto q = m_sessao.prepare(
            "SELECT H.TIPO, H.SITUACAO_APROVACAO, H.MOTIVO "
            "  FROM ZEMPO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE H "
            " WHERE H.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL "
            "   AND H.DATA = (SELECT MAX(M.DATA) FROM ZEMPO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE M "
            "                  WHERE M.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL)");
        q->bind("ID_PROPRIEDADE_RURAL", propriedade);
        q->execute();
        // A latest row of type "B" blocks unless its approval status is "A". A property with no
        // history, or whose latest row has another type, passes.
        if (q->hasRow() && q->value(0).asString() == "B" && q->value(1).asString() != "A")
            aviso("Atenção! Propriedade Rural Bloqueada!\rMotivo: " + q->value(2).asString());
    }
    void propriedadesBloqueadas() {
        // Checked on every post, even when the property did not change, so a block made after the
        // order was stored also stops later edits. The receiving property is optional and checked
        // only when given.
        propriedadeBloqueada(campo(kPropriedade).value());
        if (!semCodigo("ID_PROPRIEDADE_RURAL_RECEB"))
            propriedadeBloqueada(campo("ID_PROPRIEDADE_RURAL_RECEB").value());
    }

    // Today minus to today plus the company's days; without a number of days no date fits.
    void janelaDataAbate() {
        // The limits come from the database's date, not the workstation's, and from the order's
        // own company.
        auto q = m_sessao.prepare(
            "SELECT /*PRG# 3356*/ TRUNC(SYSDATE) - DIAS_LIMITE_ABATE, "
            "       TRUNC(SYSDATE) + DIAS_LIMITE_ABATE "
            "  FROM ZEMPO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
        q->bind("CODIGO_EMPRESA", campo("Empresa").value());
        q->execute();
        const Value menor = q->hasRow() ? q->value(0) : Value();
        const Value maior = q->hasRow() ? q->value(1) : Value();
        const db::Field& abate = campo(kDataAbate);
        // The time of day is dropped so that the last day counts whole. With a limit of 5 days and
        // today as day 100 the window is 95 to 105: 105.75 becomes 105 and passes, 106 is refused.
        const double dia = std::floor(abate.asDateTime());
        const bool dentro = !menor.isNull() && !maior.isNull() && !abate.isNull() &&
                            dia >= menor.asFloat() && dia <= maior.asFloat();
        if (!dentro)
            aviso(
                "A Data do Abate deve estar entre: " + textoData(menor) + " A " + textoData(maior),
                kDataAbate);
    }

    // The order's row inside its day on the planner.
    void posicaoNoDia() {
        // An edit that keeps its slaughter date keeps its place in the day.
        if (!m_nova && !alterado(kDataAbate)) return;
        // The order itself is left out of the count, so the result is a position starting at 0:
        // with three other orders on that date this one gets 3, and the first order of a day gets
        // 0.
        const Value outras = m_sessao.selectValue(
            "SELECT /*PRG# 7184*/ COUNT(*) FROM ZEMPO_PEC.ORDEM_COMPRA_GADO "
            " WHERE DATA_ABATE = :DATA_ABATE AND ID_ORDEM_COMPRA_GADO <> :ID_ORDEM_COMPRA_GADO",
            {{"DATA_ABATE", campo(kDataAbate).value()},
             {"ID_ORDEM_COMPRA_GADO", Value(numeroOrdem())}});
        m_ordem.fieldByName("campo_resource").setValue(outras);
    }

    // Gives empty text when no code is filled in, so the card keeps its line with nothing after
    // the label. A longer name is cut to kNomePlanner characters.
    std::string nomeEntidade(const char* campoCodigo) const {
        if (semCodigo(campoCodigo)) return {};
        return text::cut(BuscaValor("ZEMPO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "",
                                    campo(campoCodigo).value())
                             .asString(),
                         kNomePlanner);
    }
    // The plain text the planner shows for the order until the list is read again.
    void descricaoPlanner() {
        // Built on every post, since the supplier, the adviser or the head count may have changed.
        const std::string texto = "O.C: Nº " + textoNumero(numeroOrdem()) +
                                  "\r\nPec: " + nomeEntidade(kCodigoPecuarista) +
                                  "\r\nAss: " + nomeEntidade("Código Assessor") +
                                  "\r\nCabeças: " + campo("CABECA").asString();
        m_ordem.fieldByName("NUMERO_DESCRICAO_OC").setAsString(texto);
    }

    void cadastroAmbiental() {
        if (parametroCompra("VALIDA_CADAST_AMBIENTAL_RURAL") == 1 && campo("NUMERO_CAR").isNull())
            aviso(
                "Não é possivel efetuar a compra para este pecuarista! \r\nA propriedade rural "
                "não possui o Cadastro Ambiental.");
    }

    void comprador() {
        if (parametroCompra("INFORMAR_COMPRADOR_OC") == 1 && semCodigo("Código Funcionário"))
            aviso(
                "Não é possivel efetuar a compra para este pecuarista! \r\nA propriedade rural "
                "não possui o Comprador Informado.");
    }

    void parametrosDaEmpresa() {
        // These rows are looked up for the company of the list, while janelaDataAbate uses the
        // company on the order. Only the existence of a row in each table matters: the query
        // selects a constant, and null means there is none.
        const db::Binds empresa = {{"CODIGO_EMPRESA", Value(m_ctx.empresaLista)}};
        const std::string codigo = textoNumero(m_ctx.empresaLista);
        if (m_sessao
                .selectValue("SELECT /*PRG# 3356*/ 1 FROM ZEMPO_PEC.PARAMETRO_ORDEM_COMPRA_GADO "
                             " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
                             empresa)
                .isNull())
            aviso("Não existe parametros de Ordem de Compra de Gado configurado para a empresa " +
                  codigo + ".");
        if (m_sessao
                .selectValue("SELECT /*PRG# 3356*/ 1 FROM ZEMPO_PEC.PARAMETROS "
                             " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
                             empresa)
                .isNull())
            aviso("Não existe parametros de Compra de Gado configurado para a empresa " + codigo +
                  ".");
    }

    void estoqueDeTerceiro() {
        // validarOCTerceiro only answers yes or no, so the refusal is worded here from the record.
        if (!validarOCTerceiro(m_sessao, texto("TIPO_ABATE"), numero(kCodigoPecuarista)))
            aviso(MensagemEstoqueDeTerceiro(m_ordem), kCodigoPecuarista);
    }

    void rastreabilidade() {
        // Either the order's own flag or the system setting is enough to demand the origin, so
        // with the setting on it is required for untracked cattle too.
        const bool rastreia = campo("RASTREADO").asInteger() == 1 ||
                              ValorConfig("UTILIZA_RASTREABILIDADE").asInteger() == 1;
        if (rastreia && campo(kSigla).isNull())
            aviso(
                "Atenção! O sistema está configurado para \"Utilizar Rastreabilidade\", portanto "
                "é obrigatório informar a procedência para todas as compras efetuadas, mesmo não "
                "sendo animais Rastreados!",
                kSigla);
    }

    void uniaoEuropeia() {
        if (campo("HABILITADO_UE").asInteger() == 1 && semCodigo("ID_DESTINO_ABATE"))
            aviso(
                "A empresa da Ordem de Compra está com o parâmetro \"Habilitado Exportação para "
                "União Européia\" marcado.\rÉ obrigatório informar a PROCEDÊNCIA neste caso.",
                kSigla);
    }

    void entidadesAtivas() {
        // The adviser is checked before the supplier, each only when its entity id is filled in.
        // These refusals are errors, not warnings.
        if (!semCodigo("ID_ENTIDADE_ACESSOR") && EntidadeAtiva(numero("ID_ENTIDADE_ACESSOR")) == 0)
            erro(
                "Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o "
                "Cadastro de Entidades! ");
        if (!semCodigo("ID_ENTIDADE_PROPRIETARIO") &&
            EntidadeAtiva(numero("ID_ENTIDADE_PROPRIETARIO")) == 0)
            erro(
                "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro "
                "de Entidades! ");
    }

    void documentacaoAssinatura() { exige(ValidaDocumentacaoAssinatura(m_sessao, m_ordem)); }

    // A new order takes the price table in force on its slaughter date, or on its purchase
    // date when the company counts quotas by the day the order was keyed.
    void tabelaDePreco() {
        // Only a new order under quota mode 2 gets a table here; an edit keeps the one it has.
        if (!m_nova || parametroCompra("VALIDAR_COTA_OC") != 2) return;
        const Value data =
            campo(parametroCompra("COTA_ABATE_DATA_DIGITACAO") == 1 ? "Data" : kDataAbate).value();
        // The table must be in status "A", not closed, and cover the date. The join also demands
        // at least one item, so a table without items is not found. When several qualify, the
        // lowest id wins.
        const Value tabela = m_sessao.selectValue(
            "SELECT I.ID_PRECO_ORIGINACAO "
            "  FROM ZEMPO_PEC.PRECO_ORIGINACAO P "
            "  JOIN ZEMPO_PEC.PRECO_ORIGINACAO_ITEM I "
            "    ON I.ID_PRECO_ORIGINACAO = P.ID_PRECO_ORIGINACAO "
            " WHERE P.SITUACAO = 'A' AND NVL(P.ENCERRADA, 0) = 0 "
            "   AND :DATA_FILTRO BETWEEN P.VIGENCIA_INICIAL AND P.VIGENCIA_FINAL "
            "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA "
            " ORDER BY I.ID_PRECO_ORIGINACAO, I.ID_ESPECIE_GADO",
            {{"DATA_FILTRO", data}, {"CODIGO_EMPRESA", Value(m_ctx.empresaLista)}});
        if (tabela.isNull())
            erro("Atenção! Não existe tabela de Preço vigente na data " + textoData(data) +
                 ". Por favor verifique!");
        m_ordem.fieldByName("ID_PRECO_ORIGINACAO").setValue(tabela);
    }

    void propriedadeRecebimento() {
        if (semCodigo("ID_PROPRIEDADE_RURAL_RECEB")) return;
        const db::Field& propriedade = campo(kPropriedade);
        // A new record has no value as read, so its current property is used; an edit compares
        // with the property the order had when it was read.
        const Value negociacao = m_nova ? propriedade.value() : propriedade.oldValue();
        if (mesmoValor(campo("ID_PROPRIEDADE_RURAL_RECEB").value(), negociacao))
            erro(
                "Atenção! A Propriedade Rural do Recebimento não pode ser igual a da Negociação. "
                "Por favor verifique!");
    }

    const ContextoRegrasOrdemCompra& m_ctx;
    db::Session& m_sessao;
    db::Query& m_ordem;
    bool m_nova = false;
    bool m_editando = false;
    // Set only by the user's "yes" in perguntaAtualizaRecebimentos, and read once at the end of
    // aplica.
    bool m_atualizaRecebimentos = false;
};
}  // namespace

// Entry point for the screens. The session and the record are required from the start, while the
// two callbacks are checked only by the rule that needs them. Decide turns the Recusa thrown by a
// rule into the returned Verificacao.
Verificacao AplicaRegrasGravacaoOrdemCompra(const ContextoRegrasOrdemCompra& ctx) {
    if (!ctx.sessao || !ctx.ordem)
        throw std::invalid_argument("regras da ordem de compra sem sessão ou sem registro");
    return Decide([&] { Regras(ctx).aplica(); });
}

// Also usable outside the rules. The tipo text goes right after "Almoxarifado do", and the message
// ends with the supplier's code and name, so the record must have both fields.
std::string MensagemEstoqueDeTerceiro(const db::Query& ordem, const char* tipo) {
    return std::string("É Necessário Cadastrar um Almoxarifado do ") + tipo +
           " \"Estoque de Terceiro\" para o Pecuarista " +
           ordem.fieldByName(kCodigoPecuarista).asString() + " - " +
           ordem.fieldByName("Pecuarista").asString();
}

}  // namespace zempo
