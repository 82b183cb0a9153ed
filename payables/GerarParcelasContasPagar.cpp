/*
 * Splits one payable into instalments, and holds the detail's button that opens the dialog for it.
 * The button saves the payable, presets the dialog and waits for it; OK then snapshots the
 * payable, has PlanejaParcelas plan every instalment, and has GravaParcelas write them in one unit
 * with the payable's pending changes. The two sides talk through v_new_sequencial: 0 means nothing
 * was generated, any other value is the key of the last instalment, which the detail then loads.
 * Detalhe must point to the open detail before OK can do anything.
 */
#include "payables/GerarParcelasContasPagar.h"

#include <cmath>
#include <optional>

#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "forms/base/DetailGrid5.h"
#include "forms/base/MostraVerificacao.h"
#include "forms/base/PesquisaGlobal2.h"
#include "forms/base/UnidadeSemEspera.h"
#include "payables/TituloPagar.h"
#include "payables/TituloPagarDetalhe.h"
#include "payables/rules/PlanoParcelas.h"
#include "platform/db/abort.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/format.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

using db::Value;

// Rounded to eight significant digits.
double oitoDigitosParcela(double v) {
    // Zero has no logarithm, so it is answered before log10 is taken.
    if (v == 0) return 0;
    const int ordem = int(std::floor(std::log10(std::fabs(v)))) + 1;
    // ordem is the count of digits before the decimal point. For 1234.56789 log10 is about 3.09,
    // so ordem is 4, the scale is 10000, and 12345678.9 rounds to 12345679, giving 1234.5679. Only
    // the caption of the instalment value uses this; the amounts written do not pass through it.
    const double escala = std::pow(10.0, 8 - ordem);
    return std::round(v * escala) / escala;
}

}  // namespace

// ---------------------------------------------------------------- the dialog

TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(QWidget* parent, const QString& name)
    : TF_Single_Form(parent, name) {
    setCaption("Gerar Parcelas Contas Pagar");
    resize(460, 330);
    B_OK = ToolBar1->addButton("B_OK", "&OK");
    B_OK->onClick = [this](QObject* s) { B_OKClick(s); };
    ToolBar1->arrange();

    auto* corpo = new ui::Panel(this, "Panel1");
    corpo->setBevelOuter(ui::BevelStyle::None);
    corpo->setAlign(ui::Align::Client);
    Label1 = construcao::rotulo(corpo, "Label1", "Parcelas", 8, 8);
    Edit1 = new ui::Edit(corpo, "Edit1");
    Edit1->setGeometry(110, 8, 60, 22);
    Label4 = construcao::rotulo(corpo, "Label4", "Valor Parcela", 200, 8);
    Label7 = construcao::rotulo(corpo, "Label7", "", 290, 8);
    Label7->setBold(true);

    AdrockRadioGroup1 = new ui::RadioGroup(corpo, "AdrockRadioGroup1", "Prazo");
    AdrockRadioGroup1->setGeometry(8, 40, 440, 100);
    // The order matters: the index 0, 1 or 2 is tested in AdrockRadioGroup1Click, handed to the
    // plan as prazo, and set to 2 by the detail's button.
    AdrockRadioGroup1->setItems({"Data Fixa", "Dia Fixo", "Projeção Dias"});
    cxDateEdit1 = new ui::DateEdit(corpo, "cxDateEdit1");
    cxDateEdit1->setGeometry(160, 56, 100, 22);
    edtDiaFixo = new ui::Edit(corpo, "edtDiaFixo");
    edtDiaFixo->setGeometry(160, 84, 40, 22);
    Edit2 = new ui::Edit(corpo, "Edit2");
    Edit2->setGeometry(160, 112, 40, 22);
    // The default interval is set only here, so a number typed by the clerk stays for the next
    // opening as long as the form lives.
    Edit2->setText("30");

    cxRadioGroup1 = new ui::RadioGroup(corpo, "cxRadioGroup1", "Origem");
    cxRadioGroup1->setGeometry(8, 146, 440, 50);
    cxRadioGroup1->setColumns(2);
    // Index 1, "Previsão", is what shows Panel2 and sets entrada.previsao; keep the order.
    cxRadioGroup1->setItems({"Manter  Origem", "Previsão"});
    cxRadioGroup1->setItemIndex(0);

    Panel2 = new ui::Panel(corpo, "Panel2");
    Panel2->setGeometry(8, 202, 440, 60);
    construcao::rotulo(Panel2, "Label8", "Local", 4, 4);
    EditEmpresaLocal = new ui::Edit(Panel2, "EditEmpresaLocal");
    EditEmpresaLocal->setGeometry(80, 4, 50, 22);
    B_Local = construcao::botao(Panel2, "B_Local", "...", {132, 4, 22, 22});
    EditEmpresaLocal->setSearchButton(B_Local);
    Label10 = construcao::rotulo(Panel2, "Label10", "", 160, 4);
    construcao::rotulo(Panel2, "Label9", "Emissão", 4, 32);
    cxDateEdit2 = new ui::DateEdit(Panel2, "cxDateEdit2");
    cxDateEdit2->setGeometry(80, 32, 100, 22);
    Panel2->hide();

    Edit1->onExit = [this](QObject* s) { Edit1Exit(s); };
    AdrockRadioGroup1->onClick = [this](QObject* s) { AdrockRadioGroup1Click(s); };
    cxRadioGroup1->onClick = [this](QObject* s) { cxRadioGroup1Click(s); };
    B_Local->onClick = [this](QObject* s) { B_LocalClick(s); };
    EditEmpresaLocal->onExit = [this](QObject* s) { EditEmpresaLocalExit(s); };
}

db::Session& TF_GerarParcelasContasPagar::sessao() const {
    // Without a detail there is no connection to work on, so this throws instead of returning one.
    // The connection is that of the payable's own table, which lets its pending changes and the
    // new instalments share a transaction.
    if (!Detalhe || !Detalhe->MainTable)
        throw db::DatasetError("F_GerarParcelasContasPagar: no payable row");
    return ConexaoDe(*Detalhe->MainTable);
}

void TF_GerarParcelasContasPagar::FormShow(QObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    int64_t n = 0;
    // The count is reformatted only when it reads as an integer; other text is left as typed for
    // Edit1Exit and B_OKClick to judge.
    if (InteiroParcela(AparaParcela(Edit1->text().toStdString()), n))
        Edit1->setText(ui::formatFloat("####", double(n)));
    // Clears the key left by an earlier run. If the clerk closes the dialog without generating,
    // b_parcelaClick must find 0 here, or it would load the wrong payable.
    v_new_sequencial = 0;
    cxRadioGroup1->setItemIndex(0);
    Panel2->hide();
    // The detail's button picks the term option before the dialog is shown; calling the handler
    // brings the visible inputs into line with it.
    AdrockRadioGroup1Click(this);
}

void TF_GerarParcelasContasPagar::Edit1Exit(QObject*) {
    if (AparaParcela(Edit1->text().toStdString()).empty()) {
        ui::messages().error("Digite a quantidade de parcelas !");
        Edit1->setFocusIfCan();
        // Abandons the exit by an exception that shows no box of its own, as the message has
        // already been given.
        db::silentAbort();
    }
    // The result is dropped: the call is here for its failure on text that is not a number.
    // B_OKClick is stricter and wants an integer.
    db::strToFloat(Edit1->text().toStdString());
    Label4->show();
    Label7->show();
}

void TF_GerarParcelasContasPagar::AdrockRadioGroup1Click(QObject*) {
    const int modo = AdrockRadioGroup1->itemIndex();
    if (modo == 0) {
        cxDateEdit1->show();
        if (Detalhe && Detalhe->MainTable && Detalhe->MainTable->active()) {
            const db::Field& f = Detalhe->MainTable->fieldByName("DATA_VENCIMENTO_ORIGINAL");
            // The due date is copied each time "Data Fixa" is chosen, replacing a date typed
            // before. floor drops the time of day, so 45000.75 becomes 45000; a null due date
            // empties the edit.
            cxDateEdit1->setDate(f.isNull() ? std::nullopt
                                            : std::optional<double>(std::floor(f.asFloat())));
        }
    }
    edtDiaFixo->setVisible(modo == 1);
    Edit2->setVisible(modo == 2);
}

void TF_GerarParcelasContasPagar::cxRadioGroup1Click(QObject*) {
    const bool previsao = cxRadioGroup1->itemIndex() == 1;
    Panel2->setVisible(previsao);
    // The local company and issue date are copied from the payable only when "Previsão" is chosen
    // and its table is open. Choosing it again overwrites what was typed.
    if (!previsao || !Detalhe || !Detalhe->MainTable || !Detalhe->MainTable->active()) return;
    const db::Query& t = *Detalhe->MainTable;
    EditEmpresaLocal->setText(
        QString::fromStdString(t.fieldByName("CODIGO_EMPRESA_LOCAL").asString()));
    // findField gives null when the query has no such column, so this name is optional, while the
    // columns read with fieldByName must exist.
    const db::Field* nome = t.findField("RAZAO_SOCIAL_LOCAL");
    Label10->setCaption(nome ? QString::fromStdString(nome->asString()) : QString());
    const db::Field& emissao = t.fieldByName("DATA_EMISSAO");
    cxDateEdit2->setDate(emissao.isNull() ? std::nullopt
                                          : std::optional<double>(std::floor(emissao.asFloat())));
}

void TF_GerarParcelasContasPagar::B_LocalClick(QObject*) {
    TF_PesquisaGlobal2* dialogo = F_PesquisaGlobal2;
    // Owns a search dialog only when the shared one does not exist. It is declared outside the if
    // so that the dialog lives until the choice has been read.
    ui::FormPtr<TF_PesquisaGlobal2> proprio;
    if (!dialogo) {
        proprio = ui::make<TF_PesquisaGlobal2>(this);
        dialogo = proprio.get();
    }
    // Only companies listed in EMPRESAS_PERMITIDAS are offered.
    const Value escolha = dialogo->Open(
        "SELECT /*PRG#6123*/ E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\" "
        "FROM ZEMPO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM "
        "ZEMPO.EMPRESAS_PERMITIDAS P)",
        1, 2, 1, pgWordSearch);
    if (escolha.isNull()) return;
    EditEmpresaLocal->setText(QString::fromStdString(escolha.asString()));
    // Setting the text does not count as leaving the edit, so the exit handler is called by hand
    // to look up the name.
    EditEmpresaLocalExit(EditEmpresaLocal);
}

void TF_GerarParcelasContasPagar::EditEmpresaLocalExit(QObject*) {
    const std::string codigo = AparaParcela(EditEmpresaLocal->text().toStdString());
    if (codigo.empty()) return;
    int64_t n = 0;
    // A code that is not an integer never reaches the database; it gives a null name, as an
    // unknown company does, and the caption goes blank. Nothing is refused here.
    const Value nome = InteiroParcela(codigo, n) ? BuscaValor("ZEMPO_FIS.EMPRESA", "Razao_social",
                                                              "Codigo_Empresa", "", Value(n))
                                                 : Value();
    Label10->setCaption(nome.isNull() ? QString() : QString::fromStdString(nome.asString()));
}

void TF_GerarParcelasContasPagar::B_OKClick(QObject*) {
    if (!Detalhe || !Detalhe->MainTable) return;
    TF_Titulo_Pagar_Detalhe& d = *Detalhe;
    db::Query& t = *d.MainTable;
    db::Session& s = sessao();
    // 1. the count
    const std::string texto = AparaParcela(Edit1->text().toStdString());
    // Checked again because OK can be pressed without Edit1Exit having refused a blank count.
    if (texto.empty()) {
        ui::messages().error("Digite a quantidade de parcelas !");
        Edit1->setFocusIfCan();
        db::silentAbort();
    }
    const int64_t n = db::strToInt(texto);
    // 2. the question
    if (ui::messages().show(ui::MessageType::Information, "Confirma a criação das parcelas?",
                            ui::buttons::yesNo()) != ui::MessageButton::Yes) {
        Edit1->setFocusIfCan();
        return;
    }
    // 4. what every instalment copies, and what the dialog holds
    const auto payable = [&t] {
        // A lambda because the row is read twice: now for the plan, and again after ExecutaOnExit
        // may have changed it. The company, supplier, kind and invoice keys are kept as Value, so
        // a null stays null in the copy.
        TituloParcelado p;
        p.chave = t.fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
        p.valor = t.fieldByName("VALOR").asFloat();
        p.numero = t.fieldByName("NUMERO_TITULO").asString();
        p.origem = t.fieldByName("ORIGEM").asString();
        p.empresa = t.fieldByName("CODIGO_EMPRESA").value();
        p.empresaLocal = t.fieldByName("CODIGO_EMPRESA_LOCAL").value();
        p.fornecedor = t.fieldByName("CODIGO_FORNECEDOR").value();
        p.especie = t.fieldByName("SEQUENCIAL_ESPECIE_TITULO").value();
        p.notaEntrada = t.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
        return p;
    };
    TituloParcelado titulo = payable();
    EntradaParcelas entrada;
    entrada.quantidade = n;
    entrada.prazo = AdrockRadioGroup1->itemIndex();
    entrada.data = cxDateEdit1->date();
    entrada.dataTexto = cxDateEdit1->text().toStdString();
    // The days go over as raw text; reading them is left to PlanejaParcelas.
    entrada.dias = Edit2->text().toStdString();
    entrada.previsao = cxRadioGroup1->itemIndex() == 1;
    entrada.empresaLocal = EditEmpresaLocal->text().toStdString();
    entrada.emissao = cxDateEdit2->date();
    // 5. every instalment dated, numbered and checked before anything is written: a refusal
    // of any of them leaves the payables as they were.
    const PlanoParcelas plano =
        PlanejaParcelas(s, titulo, entrada, [&d] { return d.Verifica_Rateio(); });
    // Kept before the outcome is looked at, so the last number reached is remembered even when the
    // plan is refused.
    if (!plano.ultimoNumero.empty()) v_numero_titulo = plano.ultimoNumero;
    switch (plano.fim) {
        case PlanoParcelas::Fim::Planejado:
            break;
        // silentAbort does not return, so this case and the next need no break.
        case PlanoParcelas::Fim::Recusado:
            MostraVerificacao(plano.decisao);
            db::silentAbort();
        // The verdict comes from d.Verifica_Rateio, called back during the planning; no box is
        // shown at this point.
        case PlanoParcelas::Fim::RateioRecusado:
            v_new_sequencial = 0;
            db::silentAbort();
        case PlanoParcelas::Fim::NumeroRepetido:
            MostraVerificacao(plano.decisao);
            v_new_sequencial = 0;
            return;
    }
    // 3. and 5.9: the payable's pending changes, every instalment and its cost rows in one
    // transaction. A failure of any write leaves the payables as they were and the payable's
    // changes still pending in the detail.
    const bool salva = d.AtivaOuDesativa && t.fieldByName("DATA_BAIXA").isNull() && t.isEditing();
    // Must run before the second payable() and before the post, so that a value still in an edit
    // counts in both.
    if (salva) d.ExecutaOnExit();
    // The numbers are checked again, and the invoice's rest read, with the payable as the exit
    // of its edit left it; its key, value and origin are the ones the plan took.
    const TituloParcelado agora = payable();
    // Only these four are refreshed. The key, value, number, origin and local company stay as
    // planned, since the instalments were worked out from them.
    titulo.empresa = agora.empresa;
    titulo.fornecedor = agora.fornecedor;
    titulo.especie = agora.especie;
    titulo.notaEntrada = agora.notaEntrada;
    GanchosGravacaoParcelas ganchos;
    // With nothing to save the hook stays unset, and only the instalments are written.
    if (salva)
        ganchos.gravaPendentes = [&] {
            // post moves the edit into the cache and applyUpdates sends the cache to the database.
            // The cache is deliberately not cleared here: commitUpdates waits until the whole unit
            // has succeeded.
            t.post();
            t.applyUpdates();
            if (d.OnCommit) d.OnCommit(0);
            ExigeNadaPendente();
        };
    ganchos.valorUltima = [this](double valor) {
        Label7->setCaption(ui::formatFloat("##,###,###,##0.00", oitoDigitosParcela(valor)));
    };
    // The payable's rules run in the unit (its post); their boxes wait for the clerk once it has
    // ended.
    GravacaoParcelas gravacao;
    // gravacao is declared outside because the first lambda fills it and the code below reads it.
    // The second lambda is the clean-up after a failure.
    ExecutaSemEspera(
        s, [&] { gravacao = GravaParcelas(s, titulo, plano, ganchos); },
        [&] {
            v_new_sequencial = 0;
            // If the post had already ended the edit, the row is put back in edit so the clerk can
            // carry on with the pending changes.
            if (salva && t.active() && !t.isEditing()) {
                // A failure to reopen the edit is swallowed, so that it does not take the place of
                // the error that stopped the writing.
                try {
                    t.edit();
                } catch (...) {
                }
            }
        });
    // A refusal by the rules arrives as a result, not as an exception, so it is tested separately
    // from the clean-up above.
    if (!gravacao.decisao) {
        MostraVerificacao(gravacao.decisao);
        v_new_sequencial = 0;
        return;
    }
    // Only now are the cached changes marked as written. Doing it inside the unit would lose them
    // if a later instalment failed.
    if (salva) t.commitUpdates();
    // The dialog stays open after success; the key waits here until b_parcelaClick resumes.
    v_new_sequencial = gravacao.ultima;
    ui::messages().information("Parcelas geradas com sucesso !");
    Edit1->setFocusIfCan();
}

// ---------------------------------------------------------------- the detail's button

void TF_Titulo_Pagar_Detalhe::b_parcelaClick(QObject*) {
    if (!MainTable || !MainTable->active()) return;
    // Instalments are new payables: only a payable open for change, by a user who may insert.
    if (!AtivaOuDesativa || NO_Insert) return;
    db::Query& t = *MainTable;
    // Brings text still being typed in DBEdit7 into the row before the tests and the save below.
    DBEdit7->commitPending();
    if (t.fieldByName("VALOR").isNull()) {
        ui::messages().error("Valor deve ser digitado !");
        DBEdit4->setFocusIfCan();
        return;
    }
    GeraCustoTituloPagar();
    // The same three conditions as salva in B_OKClick: changes allowed, no DATA_BAIXA, and a row
    // in edit. The payable is saved before the dialog reads it.
    if (AtivaOuDesativa && t.fieldByName("DATA_BAIXA").isNull() && t.isEditing()) Grava();
    TF_GerarParcelasContasPagar& g = *F_GerarParcelasContasPagar;
    // One instalment is the preset, so the value shown beside it is the payable's whole VALOR.
    g.Edit1->setText("1");
    g.Label7->setCaption(ui::formatFloat("##,###,##0.00", t.fieldByName("VALOR").asFloat()));
    const db::Field& vencimento = t.fieldByName("DATA_VENCIMENTO_ORIGINAL");
    g.cxDateEdit1->setDate(vencimento.isNull()
                               ? std::nullopt
                               : std::optional<double>(std::floor(vencimento.asFloat())));
    g.AdrockRadioGroup1->setItemIndex(2);
    ui::showModal(g);

    // Read before the close below, while the row is still there. With v_new_sequencial at 0 the
    // same payable is loaded again; with 5012, say, the detail moves to instalment 5012.
    const double chave = g.v_new_sequencial != 0
                             ? g.v_new_sequencial
                             : t.fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
    t.close();
    if (Lista && !Lista->GetSQLPrincipal().empty()) t.sql().setText(Lista->GetSQLPrincipal());
    // The parameters are filled after the SQL text is replaced, because they belong to the new
    // statement. ABERTO, LIQUIDADO and VENCIDO all get "S", and CHAVE picks the one payable.
    t.paramByName("EMPRESA").setAsFloat(0);
    t.paramByName("USUARIO").setAsString(UsuarioBanco());
    t.paramByName("CHAVE").setAsFloat(chave);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) t.paramByName(p).setAsString("S");
    t.open();
    // An empty result has no row to edit, for instance when the query does not return the key.
    if (!t.isEmpty()) t.edit();
    Q_Custo_Titulo_Pagar->close();
    // The cost rows are read for the same key, so they match the payable now shown.
    Q_Custo_Titulo_Pagar->paramByName("SEQUENCIAL_TITULO_PAGAR").setAsFloat(chave);
    Q_Custo_Titulo_Pagar->open();
    PageControl1->setActivePage(TabSheet1);
    DBDateEdit2->setFocusIfCan();
    gerou_parcela = 1;
}

}  // namespace zempo
