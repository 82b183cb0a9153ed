// What the payable detail lets the user change, by road, state, origin, approval, switches,
// rights and links: one table of cases, each naming the controls it checks; a tax entry's lock
// ending with its payable; and a screenshot of an approved payable.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/menu.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "tests/payables/header/fixture.h"

namespace zempo::titulos_test {
namespace {

using Estados = std::vector<std::pair<const char*, bool>>;

// One row of the table. The first five members are given by every case and the last two default to
// empty. The two control lists are checked on their own, so a control can stand in both: in the
// insert row DBEdit20 must be enabled and also not read-only.
struct CasoEstado {
    const char* nome;
    Via via;
    Titulo titulo;
    // They run in the order written, after the switches are reset and the payable is inserted, so
    // an UPDATE without a WHERE reaches that payable.
    std::vector<std::string> preparo;  // statements run before the detail opens
    Estados habilitados;               // control: enabled
    Estados somenteLeitura = {};       // control: read-only
    // Runs last, while the detail is still open, for what the two lists cannot express: items of a
    // radio group, a tab's visibility, a button's position, a flag of the form.
    std::function<void(TF_Titulo_Pagar_Detalhe&)> confere = nullptr;
};

// Has no WHERE and stays in force until changed, which is why the loop sets the switch back to 0
// before each case.
const char* const kAprovacao = "UPDATE zempo.config_zempo SET aprovacao_pagamento = 1";
const char* const kReplicacao = "UPDATE zempo.config_zempo SET utiliza_replicacao_dados = 1";
// The approval names payable 5, so it only affects a case whose payable has chave 5.
const char* const kAprovado =
    "INSERT INTO zempo_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, "
    "sequencial_titulo_pagar, tipo, usuario, data) VALUES (1, 5, 'A', 'DIRETOR', SYSDATE)";

class EstadosTitulo : public CabecalhoTest {};

// Each row builds its own database state, opens the detail by its road and compares the controls.
// Rows do not depend on one another, so a new one can go anywhere as long as whatever its preparo
// touches is also reset at the top of the loop.
TEST_F(EstadosTitulo, ControlStatesPerBlock) {
    const CasoEstado casos[] = {
        {"insert with approval and replication on: block I, the company still open",
         Via::Novo,
         {.chave = 0},
         {kAprovacao, kReplicacao},
         {{"RG_Origem", true},
          {"DBEdit20", true},
          {"b_Empresa", true},
          {"DBEdit15", true},
          {"DBEdit1", true},
          {"DBDateEdit2", true},
          {"DBDateEdit3", true},
          {"DBEdit4", true},
          {"DBEdit7", true},
          {"DBEdit2", true},
          {"b_Fornecedor", true},
          {"b_parcela", true}},
         {{"DBEdit20", false}},
         [](TF_Titulo_Pagar_Detalhe& d) {
             // A stand-alone payable of the shown list may only become "Outras Despesas".
             EXPECT_FALSE(d.RG_Origem->itemEnabled(0));
             EXPECT_TRUE(d.RG_Origem->itemEnabled(3));
         }},
        {"approval pending: block E",
         Via::SemLista,
         {.chave = 5, .situacaoAprovacao = "N"},
         {kAprovacao},
         {{"DBEdit15", true},
          {"DBEdit7", true},
          {"AdrockDBCalcEdit4", true},
          {"DBComboBox1", true},
          {"DBDateEdit4", true},
          {"RG_Origem", true}}},
        {"approved, origin D: block H keeps only the number",
         Via::SemLista,
         {.chave = 5, .situacaoAprovacao = "A"},
         {kAprovacao},
         {{"DBEdit1", true},
          {"DBEdit15", false},
          {"DBEdit7", false},
          {"DBDateEdit2", false},
          {"DBDateEdit3", false},
          {"DBEdit2", false},
          {"RG_Origem", false},
          {"AdrockDBCalcEdit4", false},
          // the opener's switch, later, opens the currency and the collection place again
          {"DBEdit4", true},
          {"DBEdit13", true}}},
        {"visaed: block H as approved",
         Via::SemLista,
         {.chave = 5, .situacaoAprovacao = "V"},
         {kAprovacao},
         {{"DBEdit1", true}, {"DBEdit15", false}, {"DBEdit7", false}}},
        {"approved forecast: species, number, dates and value stay open",
         Via::SemLista,
         {.chave = 5, .origem = "P", .situacaoAprovacao = "A"},
         {kAprovacao},
         {{"DBEdit15", true},
          {"DBEdit1", true},
          {"DBDateEdit2", true},
          {"DBDateEdit3", true},
          {"DBEdit7", true}},
         {},
         [](TF_Titulo_Pagar_Detalhe& d) { EXPECT_FALSE(d.TabSheet6->tabVisible()); }},
        {"a view where approved payables are locked",
         Via::Visao,
         {.chave = 5, .situacaoAprovacao = "A"},
         {kAprovado},
         {{"DBEdit15", false},
          {"DBEdit7", false},
          {"DBEdit1", false},
          {"DBDateEdit1", false},
          {"DBEdit4", false},
          {"DBEdit13", false},
          {"B_Novo", false},
          {"b_parcela", false},
          {"b_adiciona", false}}},
        {"a view where approved payables may change",
         Via::VisaoAlteravel,
         {.chave = 5, .situacaoAprovacao = "A"},
         {kAprovado},
         {{"DBEdit15", true},
          {"DBEdit7", true},
          {"DBEdit1", true},
          {"DBEdit4", false},
          {"dbMultaPerc", false},
          {"b_parcela", false}}},
        {"approval in use, a view: the employee may change the distribution",
         Via::Visao,
         {.chave = 5, .situacaoAprovacao = "A"},
         {kAprovacao, kAprovado,
          "UPDATE zempo_rh.funcionario SET alterar_distribuicao = 1 WHERE username = 'USUARIO1'"},
         {{"b_adiciona", true}, {"b_modifica", true}, {"b_exclui", true}},
         {},
         [](TF_Titulo_Pagar_Detalhe& d) { EXPECT_TRUE(d.altera_distribuicao); }},
        {"approval in use, a view: the employee may not change the distribution",
         Via::Visao,
         {.chave = 5, .situacaoAprovacao = "A"},
         {kAprovacao, kAprovado},
         {{"b_adiciona", false}, {"b_modifica", false}, {"b_exclui", false}},
         {},
         [](TF_Titulo_Pagar_Detalhe& d) { EXPECT_FALSE(d.altera_distribuicao); }},
        {"origin T: no \"Novo\"",
         Via::SemLista,
         {.chave = 5, .origem = "T"},
         {},
         {{"B_Novo", false}},
         {},
         [](TF_Titulo_Pagar_Detalhe& d) {
             // isHidden reads the button's own flag, so it proves the button itself was hidden and
             // not merely sitting in something that is not shown.
             EXPECT_TRUE(d.B_Novo->isHidden());
             EXPECT_FALSE(d.Novo1->isVisible());
             // At 0 the save button stands at the left edge of its parent, so the hidden "Novo"
             // leaves no gap before it.
             EXPECT_EQ(d.B_Grava->x(), 0);
         }},
        {"origin A: no instalments, supplier fixed",
         Via::SemLista,
         {.chave = 5, .origem = "A"},
         {},
         {{"b_parcela", false}, {"DBEdit2", false}, {"b_Fornecedor", false}, {"RG_Origem", false}}},
        {"origin L: only the electronic-payment observation",
         Via::SemLista,
         {.chave = 5, .origem = "L"},
         {},
         {{"DBEdit1", false},
          {"DBEdit7", false},
          {"DBDateEdit3", false},
          {"edmObservacao", false},
          {"edmObservacaoPagEletronico", true},
          {"RG_Origem", false}}},
        {"a tax entry: observations, occurrences, cost and instruction changes",
         Via::SemLista,
         {.chave = 5},
         {"UPDATE zempo_fin.titulo_pagar SET sequencial_tributacao_entrada = 77"},
         {{"b_modifica", true},
          {"b_adiciona", false},
          {"b_exclui", false},
          {"b_parcela", false},
          {"SpeedButton2", true},
          {"SpeedButton3", true},
          {"b_add_ocorrencia", true},
          {"edmObservacao", true},
          {"DBDateEdit3", false},
          {"DBEdit7", false},
          {"dbMultaPerc", false},
          {"b_Fornecedor", false}},
         {{"DBEdit1", true}, {"DBEdit10", true}, {"edmObservacao", false}}},
        {"replication on: the company of a payable in edit is fixed",
         Via::SemLista,
         {.chave = 5},
         {kReplicacao},
         {{"DBEdit20", false}, {"b_Empresa", false}},
         {{"DBEdit20", true}}},
        {"payments recorded: the currency is fixed whatever enabled it",
         Via::SemLista,
         {.chave = 5},
         {"INSERT INTO zempo_fin.pagamento_titulo (sequencial_pagamento_titulo, "
          "sequencial_titulo_pagar, data, valor_liquido, valor_bruto, moeda_pagamento) VALUES "
          "(1, 5, TRUNC(SYSDATE), 100, 100, 1)"},
         {{"DBEdit4", false}, {"b_indice", false}, {"DBEdit7", true}}},
        {"altered from the shown list: block S",
         Via::Lista,
         {.chave = 5},
         {},
         {{"DBEdit20", false},
          {"DBEdit15", false},
          {"DBEdit1", false},
          {"DBEdit2", false},
          {"DBDateEdit3", false},
          {"DBEdit7", false},
          {"DBEdit11", false},
          {"RG_Origem", false},
          {"DBEdit13", true},
          {"dbMultaPerc", true}}},
    };
    for (const auto& c : casos) {
        // Adds the case's name to each failure below; without it a failure would show only the
        // control and not the row it came from.
        SCOPED_TRACE(c.nome);
        // The cases reuse key 5, so the payable of the previous one must go before the next
        // insert. Its approval and payment rows go too, or a later payable 5 would appear approved
        // or partly paid.
        executa("DELETE FROM zempo_fin.titulo_pagar");
        executa("DELETE FROM zempo_fin.titulo_pagar_aprovacao");
        executa("DELETE FROM zempo_fin.pagamento_titulo");
        // Without this the first case would leave approval and replication on for all that follow,
        // among them the origin cases that expect neither.
        executa(
            "UPDATE zempo.config_zempo SET aprovacao_pagamento = 0, utiliza_replicacao_dados = "
            "0");
        // The two distribution cases share road, payable and approval and differ only in this
        // right, so a right left at 1 would turn the second into the first.
        executa("UPDATE zempo_rh.funcionario SET alterar_distribuicao = 0");
        // Key 0 marks the insert case: no row is stored, and abre does not use the key on the Novo
        // road.
        if (c.titulo.chave) insere(c.titulo);
        for (const std::string& sql : c.preparo) executa(sql);
        // The checks must run inside this callback, because abre discards the edits and closes the
        // detail as soon as it returns.
        abre(c.via, c.titulo.chave, [&](TF_Titulo_Pagar_Detalhe& d) {
            // A misspelt name is reported by controle, which returns null; the test then skips
            // that entry and still checks the rest.
            for (const auto& [nome, esperado] : c.habilitados)
                if (QWidget* w = controle(d, nome)) {
                    // Qt also reports a control as disabled when a parent is disabled, so an
                    // expected false holds whether the control or the panel around it was switched
                    // off.
                    EXPECT_EQ(w->isEnabled(), esperado) << nome;
                }
            for (const auto& [nome, esperado] : c.somenteLeitura)
                if (ui::Control* w = ui::asControl(controle(d, nome))) {
                    // Read-only is separate from enabled: in the tax entry DBEdit1 must be
                    // read-only, while edmObservacao must be enabled and open to typing.
                    EXPECT_EQ(w->readOnly(), esperado) << nome;
                }
            if (c.confere) c.confere(d);
        });
        // Messages shown by this case are dropped so that they do not pile up into the next one.
        messages.clear();
    }
}

// Opens a locked and then an ordinary payable from the same list object, so anything the first
// opening left read-only on the detail would show on the second. abre cannot serve here because it
// replaces the list each time.
TEST_F(EstadosTitulo, ATaxEntrysLockEndsWithItsPayable) {
    insere({.chave = 5});
    insere({.chave = 6, .numero = "NF-2"});
    // The WHERE limits the tax link to payable 5; payable 6 has to stay an ordinary one for the
    // comparison to mean anything.
    executa(
        "UPDATE zempo_fin.titulo_pagar SET sequencial_tributacao_entrada = 77 WHERE "
        "sequencial_titulo_pagar = 5");
    lista = criaLista();
    // Both start false, so the test also fails when the detail never opens for one of the two
    // payables.
    bool travado = false, livre = false;
    // One handler serves both openings and tells them apart by the key of the loaded record.
    modal.on("F_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        if (d.MainTable->fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger() == 5)
            travado = d.DBEdit1->isReadOnly() && d.DBEdit10->isReadOnly();
        else
            livre = !d.DBEdit1->isReadOnly() && !d.DBEdit10->isReadOnly() && d.DBEdit7->isEnabled();
        // Closes the detail without saving, which lets the click that opened it return and the
        // loop go on to the next key.
        descarta(d);
    });
    // The order matters: the locked payable comes first, since the reverse order could not reveal
    // a lock that outlives its record.
    for (int chave : {5, 6}) {
        abreNaChave(*lista, chave);
        lista->B_AlteraClick(lista.get());
    }
    EXPECT_TRUE(travado);
    EXPECT_TRUE(livre);
}

// Sets the approved status, the switch and the approval row together, so that the picture shows a
// consistently approved payable.
TEST_F(EstadosTitulo, AScreenshotOfAnApprovedPayable) {
    insere({.chave = 5, .valor = 12850.4, .numero = "NF-88120", .situacaoAprovacao = "A"});
    executa(kAprovacao);
    executa(kAprovado);
    // Declared outside the callback because the picture is taken while the detail is open and
    // looked for after it has closed.
    QString arquivo;
    abre(Via::Visao, 5,
         [&](TF_Titulo_Pagar_Detalhe& d) { arquivo = foto(d, "TituloPagarAprovado"); });
    // Only the file's existence is checked; the image itself is not compared with anything.
    EXPECT_TRUE(QFileInfo::exists(arquivo));
}

}  // namespace
}  // namespace zempo::titulos_test
