/*
 * Makes a payable list that is not shown and works on its detail form, either for a payable that
 * already exists or for a new one. A new payable goes through the list's own insert event, is
 * filled from the advance and is then handed to the user in the modal detail. While the detail is
 * open its OnCommit is wrapped, so that the link to the advance and the caller's step run in the
 * save. What the function returns rests on a query for the inserted key after the detail closes.
 */
#include "payables/TituloAdiantamento.h"

#include <QWidget>
#include <cmath>

#include "data/ZEMPO.h"
#include "forms/base/DetailGrid5.h"
#include "payables/TituloPagar.h"
#include "payables/TituloPagarDetalhe.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"

namespace zempo {

namespace {

using db::Value;

// A key no payable has: the list opens on no row before the insert (0 would mean "no key").
constexpr double kNenhumTitulo = -1;

void abreNaChave(TF_Titulo_Pagar& lista, double chave, bool todosEstados) {
    db::Query& q = *lista.Q_TituloPagar;
    q.close();
    q.paramByName("CHAVE").setAsFloat(chave);
    q.paramByName("EMPRESA").setAsFloat(0);
    q.paramByName("USUARIO").setAsString(UsuarioBanco());
    if (todosEstados)
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.paramByName(p).setAsString("S");
    q.open();
}

// 0 stands for "none" in the advance's data and becomes a null column; 37 stays 37.
Value opcional(double v) {
    return v == 0 ? Value() : Value(v);
}

}  // namespace

std::optional<double> GeraTituloAdiantamento(QWidget* dono, const DadosAdiantamentoTitulo& a,
                                             const PassoTituloAdiantamento& passo) {
    ui::FormPtr<TF_Titulo_Pagar> lista = ui::make<TF_Titulo_Pagar>(dono);
    TF_Titulo_Pagar_Detalhe& d = *lista->F_Titulo_Pagar_Detalhe;
    db::Query& q = *lista->Q_TituloPagar;
    db::Session& s = ConexaoDe(q);

    if (a.chaveTitulo != 0) {
        abreNaChave(*lista, a.chaveTitulo, true);
        if (q.isEmpty()) {
            ui::messages().information(
                "Usuário não possui direitos para alterar este vencimento !");
            return std::nullopt;
        }
        d.B_Novo->hide();
        d.B_Novo->setCaption("");
        d.Novo1->setVisible(false);
        d.Novo1->setEnabled(false);
        d.RG_Origem->setReadOnly(true);
        lista->B_AlteraClick(lista->B_Altera);
        return std::nullopt;
    }

    // The list's FormShow, which opens the companies and sets the combo, does not run here. The
    // insert event asks empresaCombo() for a company, and that falls back on this query's current
    // row.
    lista->Q_Empresa->close();
    lista->Q_Empresa->open();
    abreNaChave(*lista, kNenhumTitulo, false);
    lista->titulo = 1;
    q.insert();
    // Set by the insert event. The copy stays on this payable even if the list inserts another row
    // later.
    const double chave = lista->chaveInserida;

    auto define = [&q](const char* campo, const Value& v) { q.fieldByName(campo).setValue(v); };
    define("CODIGO_EMPRESA", Value(a.empresa));
    define("CODIGO_EMPRESA_LOCAL", Value(a.empresaLocal));
    if (a.fornecedor != 0) {
        define("CODIGO_FORNECEDOR", Value(a.fornecedor));
        define("RAZAO_SOCIAL_FORNECEDOR", BuscaValor("ZEMPO_MAT.FORNECEDOR", "RAZAO_SOCIAL",
                                                     "CODIGO_FORNECEDOR", "", Value(a.fornecedor)));
    }
    define("DATA_EMISSAO", Value::date(DataServidor()));
    // The time of day is dropped (45000.75 becomes 45000), and both due dates start out equal.
    define("DATA_VENCIMENTO_ORIGINAL", Value::date(std::floor(a.dataPagamento)));
    define("DATA_VENCIMENTO", Value::date(std::floor(a.dataPagamento)));
    define("CODIGO_INDICE", Value(1));
    define("ORIGEM", Value("A"));
    define("VALOR", Value(a.valor));
    define("NUMERO_TITULO", Value(Value(a.numeroOrdem).asString()));
    define("NUMERO_TITULO_BANCO", Value("."));
    define("CODIGO_EMPENHO", opcional(a.empenho));
    define("SEQUENCIAL_ESPECIE_TITULO", opcional(a.especie));
    const Value aprovacao = s.selectValue(
        "SELECT APROVACAO_ORDEM_COMPRA FROM ZEMPO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA",
        {{"EMPRESA", Value(a.empresa)}});
    // The flag is the reverse of the company's parameter: 1 there stores 0 here, another number
    // stores 1.
    define("COMPRA_GADO_APROVADA", Value(aprovacao.asInteger() == 1 ? 0 : 1));
    define("CODIGO_ESPECIE", BuscaValor("ZEMPO_FIN.ESPECIE_TITULO", "CODIGO_ESPECIE",
                                        "SEQUENCIAL_ESPECIE_TITULO", "", opcional(a.especie)));
    define("DESCRICAO_ESPECIE_TITULO",
           BuscaValor("ZEMPO_FIN.ESPECIE_TITULO", "DESCRICAO", "SEQUENCIAL_ESPECIE_TITULO", "",
                      opcional(a.especie)));
    // Read from the supplier the row now holds, which also covers an advance that brought none.
    define("RAZAO_SOCIAL_FORNECEDOR",
           BuscaValor("ZEMPO_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", "",
                      q.fieldByName("CODIGO_FORNECEDOR").value()));

    // The supplier advance and the caller's step go with the payable's save, after the
    // detail's own hook. The step runs in every save of the row: one that was rolled back
    // leaves nothing of it, so the next save must write it again.
    const std::function<void(int)> proprio = d.OnCommit;
    // The comparison with chave keeps the link and the step away from another payable saved
    // through the same detail.
    d.OnCommit = [&, proprio](int tipo) {
        if (proprio) proprio(tipo);
        if (tipo != 0 || q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat() != chave) return;
        // With advances 12 and 15 on the payable, MIN links 12. The EXISTS keeps the column as it
        // is when no advance refers to the payable, where the subquery alone would write null.
        s.execute(
            "BEGIN UPDATE ZEMPO_FIN.TITULO_PAGAR SET ID_ADIANTAMENTO_FORNECEDOR = (SELECT "
            "MIN(ID_ADIANTAMENTO_FORNECEDOR) FROM ZEMPO_FIN.ADIANTAMENTO_FORNECEDOR WHERE "
            "SEQUENCIAL_TITULO_PAGAR = :CHAVE) WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE AND EXISTS "
            "(SELECT 1 FROM ZEMPO_FIN.ADIANTAMENTO_FORNECEDOR WHERE SEQUENCIAL_TITULO_PAGAR = "
            ":CHAVE); END;",
            {{"CHAVE", Value(chave)}});
        if (passo) passo(s, chave);
    };
    // The wrapped hook refers to locals of this function, so it must be gone before they are.
    // Being declared after lista, this object is destroyed first, while the detail still exists,
    // and that also holds when an exception leaves the function.
    struct Restaura {
        TF_Titulo_Pagar_Detalhe& d;
        std::function<void(int)> proprio;
        ~Restaura() {
            // An empty original is replaced by a function that does nothing, so OnCommit can still
            // be called.
            d.OnCommit = proprio ? proprio : [](int) {};
        }
    } restaura{d, proprio};

    d.AtivaOuDesativa = true;
    d.RG_Origem->setReadOnly(true);
    d.RG_Origem->setEnabled(false);
    d.DBEdit2->setEnabled(false);
    d.b_Fornecedor->setEnabled(false);
    d.B_Novo->setEnabled(false);
    d.Novo1->setEnabled(false);
    d.DBEdit7->setReadOnly(true);
    d.MainTable = &q;
    ui::showModal(d);
    // Closing the detail without saving can leave the row in insert or edit state; it is dropped
    // here.
    if (q.isEditing()) q.cancel();

    // Saved only when the key this insert drew is stored.
    if (s.selectValue("SELECT /*PRG# 3362*/ 1 FROM ZEMPO_FIN.TITULO_PAGAR WHERE "
                      "SEQUENCIAL_TITULO_PAGAR = :CHAVE",
                      {{"CHAVE", Value(chave)}})
            .isNull())
        return std::nullopt;
    return chave;
}

}  // namespace zempo
