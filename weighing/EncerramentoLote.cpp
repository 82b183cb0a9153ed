#include "weighing/EncerramentoLote.h"

#include <QString>
#include <cmath>
#include <vector>

#include "data/ZEMPO.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "weighing/CarcacaPesagem.h"
#include "weighing/LoteAbateQuantidadeMortos.h"

namespace zempo {

namespace {

using db::Value;

double numero(const Value& v) {
    return v.isNull() ? 0 : v.asFloat();
}

std::string inteiro(double v) {
    return std::to_string(static_cast<long long>(std::llround(v)));
}

// The listed weighings of the lot, as the weighing screen lists them.
struct Carcaca {
    Value id;
    std::string origem;
    double quarteioVirtual = 0;
};

struct ListaLote {
    std::vector<Carcaca> carcacas;
    // From the first row: the dead animals of the lot and the heads listed.
    double mortosCurral = 0, mortosSequestro = 0, pesoMortosViagem = 0, pesoMortosSequestro = 0,
           pesadas = 0;
};

ListaLote leLista(db::Session& s, double lote) {
    auto st = s.prepare(SqlListaCarcacaPesagem());
    st->bind("ID_LOTE_ABATE", Value(lote));
    ListaLote l;
    auto coluna = [&st](const char* nome) {
        const QString n = QString::fromUtf8(nome);
        for (int i = 0; i < st->columnCount(); ++i)
            if (n.compare(QString::fromStdString(st->column(i).name), Qt::CaseInsensitive) == 0)
                return st->value(i);
        return Value();
    };
    for (st->execute(); st->hasRow(); st->next()) {
        if (l.carcacas.empty()) {
            l.mortosCurral = numero(coluna("QUANTIDADE_MORTO"));
            l.mortosSequestro = numero(coluna("QUANTIDADE_MORTOS_SEQUESTRO"));
            l.pesoMortosViagem = numero(coluna("PESO_MORTOS_VIAGEM"));
            l.pesoMortosSequestro = numero(coluna("PESO_MORTOS_SEQUESTRO"));
            l.pesadas = numero(coluna("QTDE_PESADAS"));
        }
        l.carcacas.push_back({coluna("ID_CARCACA_PESAGEM"), coluna("ORIGEM").asString(),
                              numero(coluna("GERA_QUARTEIO_VIRTUAL"))});
    }
    return l;
}

// Quarters (or reverses) each carcass the stock setting takes, each in a block that commits.
void quarteia(db::Session& s, const ListaLote& lista, bool estorno) {
    const std::string g = ValorConfig("GERAR_ESTOQUE_ABATE").asString();
    const std::string bloco = estorno
                                  ? "BEGIN zempo_pcp.pkg_quarteio.estorna_quart_pesagem_carcaca("
                                    ":p_id_carcaca_pesagem, 0); COMMIT; END;"
                                  : "BEGIN zempo_pcp.pkg_quarteio.gera_quarteio_pesagem_carcaca("
                                    ":p_id_carcaca_pesagem, 0); COMMIT; END;";
    for (const Carcaca& c : lista.carcacas) {
        const bool toma = (c.origem == "M" && g == "P") || (g == "E" && c.quarteioVirtual == 1);
        if (toma) s.execute(bloco, {{"p_id_carcaca_pesagem", c.id}});
    }
}

// The dead-animals dialog for the lot, preset from the list; whether its counts were accepted.
bool confirmaMortos(const EncerramentoLote& e, const ListaLote& lista) {
    ui::FormPtr<TF_LoteAbateQuantidadeMortos> f = ui::make<TF_LoteAbateQuantidadeMortos>();
    db::Query& q = *f->Q_MainTable;
    q.close();
    q.paramByName("ID_LOTE_ABATE").setAsFloat(e.lote);
    q.open();
    q.edit();
    q.fieldByName("QTDE_MORTOS_VIAGEM").setAsFloat(lista.mortosCurral);
    q.fieldByName("QTDE_MORTOS_SEQUESTRO").setAsFloat(lista.mortosSequestro);
    q.fieldByName("TOTAL_MORTOS").setAsFloat(lista.mortosCurral + lista.mortosSequestro);
    q.fieldByName("PESO_MORTOS_VIAGEM").setAsFloat(lista.pesoMortosViagem);
    q.fieldByName("PESO_MORTOS_SEQUESTRO").setAsFloat(lista.pesoMortosSequestro);
    q.fieldByName("PESO_TOTAL_MORTOS")
        .setAsFloat(lista.pesoMortosViagem + lista.pesoMortosSequestro);
    q.fieldByName("CODIGO_EMPRESA").setAsFloat(e.empresa);
    q.fieldByName("QTDE_PESADAS").setAsFloat(lista.pesadas);
    f->AlteraRegistro(q);
    return f->vConfirmado;
}

}  // namespace

std::string TextoAuditoriaLote(const std::string& legenda, double lote) {
    return "(" + legenda + ") - " + "Lote: " + inteiro(lote) + " - Usuário: " + UsuarioBanco() +
           " - Data: " + db::formatDateTime("ddddd tt", DataServidor());
}

bool EncerraPesagemLote(db::Session& s, const EncerramentoLote& e) {
    // The audit row, whatever is answered next.
    GravaLogAuditoria(TextoAuditoriaLote(e.legenda, e.lote), "update", e.form);

    // The clerk confirms; with the typification bonus a lot closed already is refused.
    if (ui::messages().confirm("Deseja Encerrar o Lote?") != ui::MessageButton::Yes) return false;
    if (e.bonusTipificacao &&
        !s.selectValue(
              "SELECT DATA_ENCERRAMENTO FROM ZEMPO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :l",
              {{"l", Value(e.lote)}})
             .isNull()) {
        ui::messages().warning("Atenção!\rEste Lote já foi encerrado.", "Atenção");
        return false;
    }

    // Where dead animals are counted, a lot is required and its dead counts are confirmed.
    const ListaLote lista = leLista(s, e.lote);
    if (e.informarAnimaisMortos == 1) {
        if (e.lote == 0) {
            ui::messages().warning("É Necessário Informar o Lote!");
            return false;
        }
        if (!confirmaMortos(e, lista)) return false;
    }

    // The lot closed by the package, its carcasses quartered as the stock setting takes them.
    const db::Binds chave{{"p_id_lote_abate", Value(e.lote)},
                          {"p_codigo_empresa", Value(e.empresa)}};
    s.execute(e.bonusTipificacao
                  ? "BEGIN\n"
                    "  zempo_pec.pkg_carcaca_pesagem.atualiza_bonus_tipificacao(:p_id_lote_abate, "
                    ":p_codigo_empresa);\n"
                    "  zempo_pec.pkg_lote_abate.encerrar_pesagem(:p_id_lote_abate, "
                    ":p_codigo_empresa);\n"
                    "  COMMIT;\n"
                    "END;"
                  : "BEGIN\n"
                    "  zempo_pec.pkg_lote_abate.encerrar_pesagem(:p_id_lote_abate, "
                    ":p_codigo_empresa);\n"
                    "  COMMIT;\n"
                    "END;",
              chave);
    quarteia(s, lista, false);
    return true;
}

bool LiberaPesagemLote(db::Session& s, const EncerramentoLote& e) {
    // The audit row, whatever is answered next.
    GravaLogAuditoria(TextoAuditoriaLote(e.legenda, e.lote), "update", e.form);

    // A lot released for invoicing stays closed.
    const Value liberacao = s.selectValue(
        "SELECT DATA_LIBERACAO_FAT FROM ZEMPO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :l",
        {{"l", Value(e.lote)}});
    if (!liberacao.isNull()) {
        ui::messages().warning(
            "Atenção!\nEste Lote já foi liberado para o Faturamento, portanto não pode ser "
            "alterado.\nPara alterá-lo, é preciso Desfazer a Liberação da Ordem de Compra para "
            "o Faturamento.",
            "Atenção");
        return false;
    }

    // The clerk confirms that the lot's prices go.
    if (!ui::messages().askDestructive(
            "Este processo irá remover os Preços do Lote! Deseja continuar?"))
        return false;

    // The lot reopened by the package, its carcasses' quartering reversed.
    const ListaLote lista = leLista(s, e.lote);
    s.execute(
        "BEGIN\n"
        "  zempo_pec.pkg_lote_abate.liberar_pesagem(:p_id_lote_abate, :p_codigo_empresa);\n"
        "  COMMIT;\n"
        "END;",
        {{"p_id_lote_abate", Value(e.lote)}, {"p_codigo_empresa", Value(e.empresa)}});
    quarteia(s, lista, true);
    return true;
}

}  // namespace zempo
