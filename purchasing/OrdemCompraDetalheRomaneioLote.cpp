// The buttons of the lot group "Preços do Lote" that leave the lot for its weighings and its
// settlement: the synthetic weighing generator (shown only through the hidden "Visualizar Tudo"
// to a user holding the generator right), the weighing list or slaughter report that
// LAYOUT_ROMANEIO_ORDEM_COMPRA names, and the settlement print of the chosen lots; and the
// move of an item's tolerance heads from one weight class to another.
#include <QString>
#include <set>
#include <string>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/Preview.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/print/report.h"
#include "platform/print/textprinter.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "purchasing/LoginFaturamento.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "purchasing/OrdemCompraDetalheRelAdiantamento.h"
#include "purchasing/OrdemCompraDetalheRomaneioAbate.h"
#include "purchasing/RomaneioAbateLote.h"
#include "weighing/GeraPesagemCarcaca.h"
#include "weighing/RomaneioPesagem.h"

namespace zempo {

namespace {

using db::Value;
using detalhe_oc::numero;

// Shown when AbreLote returns false. The LAYOUT_N case opens its own data and does not use this
// text.
constexpr const char* kSemDados = "Não há dados para impressão do relatório!";

}  // namespace

// Creates the printer and the queries that the rest of this file dereferences without testing, and
// wires the buttons. It has to run before a click or AtualizaCarcaca_Pesagem can reach them.
void TF_OrdemCompraDetalhe::criaRomaneioLote() {
    // m_rdprint1 owns the printer and RDprint1 is a plain pointer to the same object, so replacing
    // the first without the second leaves a dangling pointer.
    m_rdprint1 = std::make_shared<print::TextPrinter>();
    RDprint1 = m_rdprint1.get();
    // The items of the order that ask for a tolerance move: head count, source class and target
    // class must all be filled. A null MODIFICADO counts as 0, so such an item is listed, while 1
    // leaves it out. AtualizaCarcaca_Pesagem acts on the row this query stands on.
    Q_ConsultaTolerancia = CriaConsulta(m_consultaTolerancia, "Q_ConsultaTolerancia",
                                        R"(SELECT I.ID_ITEM_ORDEM_COMPRA_GADO,
       I.ID_ESPECIE_GADO,
       I.QUANTIDADE_TOLERANCIA,
       I.DE_CLASSIFICACAO,
       I.PARA_CLASSIFICACAO
  FROM ZEMPO_PEC.ITEM_ORDEM_COMPRA_GADO I
 WHERE I.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
   AND I.QUANTIDADE_TOLERANCIA IS NOT NULL
   AND I.DE_CLASSIFICACAO IS NOT NULL
   AND I.PARA_CLASSIFICACAO IS NOT NULL
   AND NVL(I.MODIFICADO, 0) <> 1
 ORDER BY I.ID_ITEM_ORDEM_COMPRA_GADO)");
    // Heaviest head first, since AtualizaCarcaca_Pesagem takes heads from the top until the
    // tolerance is used up. A missing weight counts as zero: heads of 130 + 128, 120 + 125 and 140
    // + null sort as 258, 245 and 140, so a tolerance of 2 moves the first two. The id settles
    // ties, which keeps the choice repeatable.
    Q_SelecionaPesagem = CriaConsulta(m_selecionaPesagem, "Q_SelecionaPesagem",
                                      R"(SELECT C.ID_CARCACA_PESAGEM
  FROM ZEMPO_PEC.CARCACA_PESAGEM C
 WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE
   AND C.ID_ESPECIE_GADO = :ID_ESPECIE_GADO
   AND C.ID_CLASSIFICACAO_PESAGEM = :ID_CLASSIFICACAO_PESAGEM
 ORDER BY NVL(C.PESO1, 0) + NVL(C.PESO2, 0) DESC, C.ID_CARCACA_PESAGEM)");
    // The lots of the settlements that hold the lot and are not cancelled.
    Q_AcertoLote = CriaConsulta(m_acertoLote, "Q_AcertoLote", R"(SELECT DISTINCT L.ID_LOTE_ABATE,
       L.NUMERO_LOTE
  FROM ZEMPO_PEC.ACERTO_LOTE AL
  JOIN ZEMPO_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO
  JOIN ZEMPO_PEC.ACERTO_LOTE AO ON AO.ID_ACERTO = A.ID_ACERTO
  JOIN ZEMPO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = AO.ID_LOTE_ABATE
 WHERE AL.ID_LOTE_ABATE = :ID_LOTE_ABATE
   AND NVL(A.CANCELADO, 0) = 0
 ORDER BY L.NUMERO_LOTE, L.ID_LOTE_ABATE)");

    // The generator's button shows only through "Visualizar Tudo".
    SpeedButton2->setVisible(false);
    SpeedButton2->setHint("Gera Pesagem das Carcaças");
    SpeedButton3->setHint("Imprime Romaneio de Abate");
    SpeedButton2->onClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton3->onClick = [this](QObject* s) { SpeedButton3Click(s); };
    SpeedButton5->onClick = [this](QObject* s) { SpeedButton5Click(s); };
    VisualizarTudo1->onClick = [this](QObject* s) { Visualizar1Click(s); };
}

// ---------------------------------------------------------------- the generator

void TF_OrdemCompraDetalhe::SpeedButton2Click(QObject*) {
    // The lot and its price line are posted before anything is read from them, so the generator
    // starts from what the screen holds.
    detalhe_oc::postaLinha(*Q_LoteAbate);
    detalhe_oc::postaLinha(*Q_LoteAbatePreco);
    // Taken once, before the dialog, and used again at the end to enable the two buttons.
    const bool comLote = Q_LoteAbate->active() && !Q_LoteAbate->isEmpty();
    if (comLote) {
        LoteGeraPesagem lote;
        lote.lote = Q_LoteAbate->fieldByName("ID_LOTE_ABATE").asFloat();
        lote.quantidadePrevista = numero(Q_LoteAbate->findField("QUANTIDADE_PREVISTA"));
        // A missing or null start date leaves lote.dataInicio at its default instead of passing a
        // converted null.
        if (const db::Field* inicio = Q_LoteAbate->findField("DATA_INICIO");
            inicio && !inicio->isNull())
            lote.dataInicio = inicio->asFloat();
        // The order number and the slaughter date go as display text, formatted as on the screen,
        // not as numbers.
        lote.ordemCompra =
            QString::fromStdString(MainTable->fieldByName("Número Ordem Compra").displayText());
        lote.dataAbate = QString::fromStdString(MainTable->fieldByName("Data Abate").displayText());
        // The lot prices are read again whatever the generator did.
        try {
            auto gerador = ui::make<TF_GeraPesagemCarcaca>(lote, this);
            ui::showModal(*gerador);
        } catch (...) {
            // The second try keeps a failure of this reread from replacing the generator's own
            // exception, which is the one rethrown below.
            try {
                reabreLoteAbatePreco();
            } catch (...) {
            }
            throw;
        }
    }
    // The normal path, which also runs when there was no lot and the generator was not opened.
    reabreLoteAbatePreco();
    // The lot group follows the lot's closing and release; the generator and the list stay on
    // for a lot.
    habilitaBotoesLote();
    // These two lines override what habilitaBotoesLote has just set, so they must come after it.
    SpeedButton2->setEnabled(comLote);
    SpeedButton3->setEnabled(comLote);
}

// Toggles the generator's button after a fresh login. The right is checked for the user who logged
// in through this dialog, whose name is copied out before the form is destroyed at the end of the
// block.
void TF_OrdemCompraDetalhe::Visualizar1Click(QObject*) {
    bool conectou = false;
    std::string usuario;
    {
        auto login = ui::make<TF_LoginFaturamento>(this);
        ui::showModal(*login);
        conectou = login->conectou;
        usuario = login->current_user;
    }
    if (!conectou) return;
    // The generator writes the weights that pay the supplier: only a holder of its right may
    // reveal it, and every toggle is audited.
    if (!PermiteGerarPesagem(sessao(), usuario)) {
        ui::messages().error(kSemPermissaoGerarPesagem);
        return;
    }
    // In Qt, isHidden tells whether the button itself was hidden, while isVisible is also false
    // when a parent, such as an inactive tab, is not showing. Testing isVisible could therefore
    // show an already revealed button again instead of hiding it.
    const bool mostra = SpeedButton2->isHidden();
    SpeedButton2->setVisible(mostra);
    // The format "0" writes the order number without decimals: order 1234 gives "Ordem de Compra
    // 1234: botão Gera Pesagem das Carcaças exibido" when the button has just been shown.
    GravaLogAuditoria(std::string("Ordem de Compra ") + db::formatFloat("0", ordem()) +
                          (mostra ? ": botão Gera Pesagem das Carcaças exibido"
                                  : ": botão Gera Pesagem das Carcaças ocultado"),
                      "VISUALIZAR TUDO", objectName().toStdString());
}

// ---------------------------------------------------------------- the weighing list

void TF_OrdemCompraDetalhe::SpeedButton3Click(QObject* Sender) {
    detalhe_oc::postaLinha(*Q_LoteAbate);
    detalhe_oc::postaLinha(*Q_LoteAbatePreco);
    if (!Q_LoteAbate->active() || Q_LoteAbate->isEmpty()) return;
    data_abate = numero(MainTable->findField("Data Abate"));
    // ImprimeRomaneioLote receives the data sets and a callback. When it calls back with a report
    // member, the lambda stores the last head and hands the member to imprimeRelatorioLote. Sender
    // is captured by value, so the report can still tell who started the print.
    ContextoRomaneio c{*RDprint1,
                       sessao(),
                       *Q_PesagemCarcaca,
                       *Q_Principal,
                       Q_LoteAbate->fieldByName("ID_LOTE_ABATE").asFloat(),
                       numero(MainTable->findField("Empresa")),
                       [this, Sender](MembroRomaneio m, double ultima) {
                           ultima_cabeca = ultima;
                           imprimeRelatorioLote(static_cast<int>(m), Sender);
                       }};
    // On false the last head is left as it stands, whether or not the callback has set it.
    if (!ImprimeRomaneioLote(c)) return;
    // When the main list has rows, its last carcass id replaces the value the callback may have
    // stored. The cursor then returns to the first row.
    if (Q_Principal->active() && !Q_Principal->isEmpty()) {
        Q_Principal->last();
        ultima_cabeca = Q_Principal->fieldByName("ID_CARCACA_PESAGEM").asFloat();
        Q_Principal->first();
    }
}

// Runs one report for the current lot. The member arrives as an int and is cast back to
// MembroRomaneio; a value without a case below does nothing.
void TF_OrdemCompraDetalhe::imprimeRelatorioLote(int membro, QObject* Sender) {
    const double lote = Q_LoteAbate->fieldByName("ID_LOTE_ABATE").asFloat();
    // For the first two reports the preview opens only when the list button is the sender. With
    // another sender the data is still opened and an empty lot still reported.
    const bool botao = Sender == SpeedButton3;
    switch (static_cast<MembroRomaneio>(membro)) {
        case MembroRomaneio::RelatorioAbate: {
            RelatorioRomaneioAbate r;
            if (!r.AbreLote(lote)) {
                ui::messages().information(kSemDados);
                return;
            }
            if (botao) ui::make<TF_Preview>(this)->Execute(r.rbRelatorioRomaneioAbate());
            return;
        }
        case MembroRomaneio::RelatorioLayoutM: {
            RelatorioLayoutM r;
            if (!r.AbreLote(lote)) {
                ui::messages().information(kSemDados);
                return;
            }
            // The grand total is opened once AbreLote has found data, and before the report is
            // shown.
            r.AbreTotalGeral();
            if (botao) ui::make<TF_Preview>(this)->Execute(r.ppLayout_M());
            return;
        }
        // This form opens its data and shows the preview by itself, so the sender makes no
        // difference here.
        case MembroRomaneio::RelatorioLayoutN: {
            auto form = ui::make<TF_OrdemCompraDetalheRomaneioAbate>(this);
            form->visualizarRomaneio(lote);
            return;
        }
        default:
            return;
    }
}

// ---------------------------------------------------------------- the settlement print

void TF_OrdemCompraDetalhe::SpeedButton5Click(QObject*) {
    detalhe_oc::postaLinha(*Q_LoteAbate);
    detalhe_oc::postaLinha(*Q_LoteAbatePreco);
    auto dialogo = ui::make<TF_OrdemCompraDetalheRelAdiantamento>(this);
    // The dialog's inputs are set before it is shown; flags travel as 1 or 0.
    dialogo->vORDEM_COMPRA = ordem();
    dialogo->vFILTRA_LOTE_ABATE = 1;
    const bool reciboUnico = cbReciboUnico->isChecked();
    dialogo->vIMPRIME_RECIBO_UNICO = reciboUnico ? 1 : 0;
    dialogo->vALIQUOTA_FUNRURAL = v_aliquota_funrural;

    // List 1 is emptied first, otherwise lots from an earlier print would stay in the clause.
    LimpaClausulaIn(1);
    // Lot ids already in the clause. If lots 10 and 11 share a settlement, walking lot 10 inserts
    // both, and walking lot 11 then adds nothing.
    std::set<double> inseridos;
    // A lot with the lots that share a live settlement with it, each lot once.
    auto insereLote = [&](const Value& lote) {
        Q_AcertoLote->close();
        Q_AcertoLote->paramByName("ID_LOTE_ABATE").setValue(lote);
        Q_AcertoLote->open();
        // A lot in no live settlement enters alone. Otherwise the query's rows already include the
        // lot itself, because the second join on ACERTO_LOTE matches its own row too.
        if (Q_AcertoLote->isEmpty()) {
            if (inseridos.insert(lote.asFloat()).second) InsereClausulaIn(1, lote);
            return;
        }
        for (Q_AcertoLote->first(); !Q_AcertoLote->eof(); Q_AcertoLote->next()) {
            const Value l = Q_AcertoLote->fieldByName("ID_LOTE_ABATE").value();
            if (inseridos.insert(l.asFloat()).second) InsereClausulaIn(1, l);
        }
    };
    db::Query& lotes = *Q_LoteAbate;
    // Reopens the advances for the lot the list stands on, so after a walk they belong to the last
    // lot visited.
    auto releAdiantamento = [&] {
        Q_AdiantamentoLote->close();
        Q_AdiantamentoLote->paramByName("ID_LOTE_ABATE")
            .setValue(lotes.fieldByName("ID_LOTE_ABATE").value());
        Q_AdiantamentoLote->open();
    };
    if (lotes.active() && !lotes.isEmpty()) {
        const int selecionados = cxGrid2DBTableView1->selectedRowCount();
        // Without the single receipt, the current lot and those settled with it are printed,
        // whatever is selected.
        if (!reciboUnico) {
            insereLote(lotes.fieldByName("ID_LOTE_ABATE").value());
        } else {
            // Walked without redrawing the list; the advances settled for each lot follow it.
            lotes.disableControls();
            try {
                // One selected row counts as no choice: with 0 or 1 selected the whole list is
                // taken, and from 2 on the marked lots alone.
                if (selecionados < 2) {
                    for (lotes.first(); !lotes.eof(); lotes.next()) {
                        insereLote(lotes.fieldByName("ID_LOTE_ABATE").value());
                        releAdiantamento();
                    }
                } else {
                    // The marks are copied before the walk, since gotoBookmark moves the list's
                    // cursor.
                    const std::vector<db::Bookmark> marcados =
                        cxGrid2DBTableView1->selectedRows().items();
                    for (const db::Bookmark& b : marcados) {
                        lotes.gotoBookmark(b);
                        insereLote(lotes.fieldByName("ID_LOTE_ABATE").value());
                        releAdiantamento();
                    }
                }
            } catch (...) {
                // Without this, an exception would leave the list disconnected from its data set.
                lotes.enableControls();
                throw;
            }
            lotes.enableControls();
            // After a walk with a selection, the cursor goes back to the lot in id_lote_abate.
            // With no selection it stays where the walk ended.
            if (selecionados >= 1 && !id_lote_abate.isNull())
                lotes.locate("ID_LOTE_ABATE", id_lote_abate);
        }
    }
    // The dialog opens even when there is no lot; the clause is then empty.
    ui::showModal(*dialogo);
}

// ---------------------------------------------------------------- tolerance heads

void TF_OrdemCompraDetalhe::AtualizaCarcaca_Pesagem() {
    // One call serves one item, the row on which Q_ConsultaTolerancia stands; a caller with
    // several items has to move that cursor itself.
    db::Query& t = *Q_ConsultaTolerancia;
    if (!t.active() || t.isEmpty() || !Q_LoteAbate->active() || Q_LoteAbate->isEmpty()) return;
    db::Query& p = *Q_SelecionaPesagem;
    p.close();
    p.paramByName("ID_LOTE_ABATE").setValue(Q_LoteAbate->fieldByName("ID_LOTE_ABATE").value());
    p.paramByName("ID_ESPECIE_GADO").setValue(t.fieldByName("ID_ESPECIE_GADO").value());
    p.paramByName("ID_CLASSIFICACAO_PESAGEM").setValue(t.fieldByName("DE_CLASSIFICACAO").value());
    p.open();
    // The cast drops any fraction, so 2.9 moves 2 heads. Zero or a negative number moves none.
    const int quantidade = static_cast<int>(numero(t.findField("QUANTIDADE_TOLERANCIA")));
    const Value para = t.fieldByName("PARA_CLASSIFICACAO").value();
    db::Session& s = sessao();
    // The heads move together or not at all.
    db::Transaction tr(s);
    // Stops at the tolerance or at the end of the class, whichever comes first: a tolerance of 5
    // with 3 heads weighed moves those 3 and raises no error.
    int movidas = 0;
    for (p.first(); !p.eof() && movidas < quantidade; p.next(), ++movidas)
        s.execute(R"(UPDATE /*PRG# 3362*/ ZEMPO_PEC.CARCACA_PESAGEM
   SET ID_CLASSIFICACAO_PESAGEM = :PARA_CLASSIFICACAO,
       MODIFICADO = 1
 WHERE ID_CARCACA_PESAGEM = :ID_CARCACA_PESAGEM)",
                  {{"PARA_CLASSIFICACAO", para},
                   {"ID_CARCACA_PESAGEM", p.fieldByName("ID_CARCACA_PESAGEM").value()}});
    // An exception in the loop skips this commit.
    tr.commit();
}

}  // namespace zempo
