// Where the two generations of the detail base differ, and the layout and texts of each.
#include <QKeySequence>

#include "platform/ui/keys.h"
#include "platform/ui/menu.h"
#include "platform/ui/translation.h"
#include "tests/forms/bases/detail_fixture.h"

namespace zempo::detalhe_test {
namespace {

using DetalheGeracoes = DetalheTest;

TEST_F(DetalheGeracoes, LayoutDeCadaGeracao) {
    // The bare bases are used, not the example heir: TF_Animal changes the caption to "Animal" and
    // adds B_Extra to the toolbar, which would upset the caption and the count of four controls
    // checked below.
    auto d5 = ui::make<TF_DetailGrid5>();
    auto d2 = ui::make<TF_DetailGrid2>();
    struct Caso {
        TF_DetailGridBase* form;
        const char* caption;
        const char* traducao;
        const char* hintNovo;
        const char* hintGrava;
        const char* hintSair;
    };
    const Caso casos[] = {
        {d5.get(), "F_DetailGrid5", "siLang_F_DetailGrid5", "Gravar e inserir um registro",
         "Gravar e fechar a tela", "Fechar a janela"},
        {d2.get(), "F_DetailGrid2", "siLang_F_DetailGrid2", "Grava e insere um novo registro",
         "Grava e fecha a tela", "Fechar a tela"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caption);
        TF_DetailGridBase& f = *c.form;
        EXPECT_EQ(f.caption(), c.caption);
        EXPECT_EQ(f.objectName(), c.caption);
        EXPECT_NE(f.findChild<ui::Translations*>(c.traducao), nullptr);
        EXPECT_EQ(f.borderStyle(), ui::BorderStyle::Single);
        EXPECT_EQ(f.position(), ui::FormPosition::ScreenCenter);
        EXPECT_TRUE(f.keyPreview());
        EXPECT_EQ(f.popupMenu(), f.PopupMenu1);
        EXPECT_EQ(f.B_Novo->hint(), c.hintNovo);
        EXPECT_EQ(f.B_Grava->hint(), c.hintGrava);
        EXPECT_EQ(f.B_Sair->hint(), c.hintSair);
        // Novo, Grava, a divider, Sair.
        const std::vector<QWidget*> barra = f.ToolBar1->controls();
        // An ASSERT, because the indexes up to 3 below would run past a shorter list. Index 2 is
        // the divider, which is counted but not compared with any field.
        ASSERT_EQ(barra.size(), 4u);
        EXPECT_EQ(barra[0], f.B_Novo);
        EXPECT_EQ(barra[1], f.B_Grava);
        EXPECT_EQ(barra[3], f.B_Sair);
        struct Item {
            ui::MenuItem* item;
            const char* caption;
            const char* atalho;
        };
        // "Ins" stands on both Novo1 and Adiciona1. Each shortcut is compared in the form
        // textToShortCut gives it, so the table can hold readable key names.
        for (const Item& i :
             {Item{f.Novo1, "&Novo", "Ins"}, Item{f.Grava1, "&Grava", "Ctrl+S"},
              Item{f.Sair1, "&Sair", "Esc"}, Item{f.Adiciona1, "&Adiciona", "Ins"},
              Item{f.Modifica1, "&Modifica", "Enter"}, Item{f.Exclui1, "&Exclui", "Ctrl+Del"}}) {
            EXPECT_EQ(i.item->caption(), i.caption);
            EXPECT_EQ(i.item->shortCut(), ui::textToShortCut(i.atalho)) << i.caption;
        }
        // The form's hooks are no-ops until a screen sets them.
        ASSERT_TRUE(f.OnCommit);
        // Both hooks must hold something callable before they are called with no screen having set
        // them.
        ASSERT_TRUE(f.OnCancel);
        f.OnCommit(0);
        f.OnCancel();
    }
}

// Captions follow the dispatcher in both generations; the questions are translated in the
// first generation only.
TEST_F(DetalheGeracoes, TextosNosTresIdiomas) {
    // The excluir5 and gravar5 texts are what the first generation asks. The second generation's
    // two questions are written out in the final comparison, as they are the same Portuguese text
    // in all three cases.
    struct Caso {
        int idioma;
        const char* novo;
        const char* sair;
        const char* adiciona;
        const char* exclui;
        const char* excluir5;
        const char* gravar5;
    };
    const Caso casos[] = {
        {ui::Portuguese, "&Novo", "&Sair", "&Adiciona", "&Exclui", "Deseja excluir registro?",
         "Dados alterados. Deseja gravar o registro?"},
        {ui::Spanish, "&Nuevo", "&Salir", "&Añade", "&Borra", "Desea borrar el registro?",
         "Desea gravar el registro?"},
        {ui::English, "&New", "E&xit", "&Adds", "&Delete", "Do you delete record?",
         "Do you save record?"},
    };
    // The forms are created once, before the loop, so each change of language has to reach
    // captions that already exist.
    auto d5 = tela<Animal5>();
    auto d2 = tela<Animal2>();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        ui::translator().setLanguage(c.idioma);
        for (TF_DetailGridBase* f : {static_cast<TF_DetailGridBase*>(d5.get()),
                                     static_cast<TF_DetailGridBase*>(d2.get())}) {
            EXPECT_EQ(f->B_Novo->caption(), c.novo);
            EXPECT_EQ(f->Novo1->caption(), c.novo);
            EXPECT_EQ(f->B_Sair->caption(), c.sair);
            EXPECT_EQ(f->Sair1->caption(), c.sair);
            EXPECT_EQ(f->Adiciona1->caption(), c.adiciona);
            EXPECT_EQ(f->Exclui1->caption(), c.exclui);
            EXPECT_EQ(f->B_Grava->caption(), "&Grava");
        }
        reinicia();
        posiciona(1);
        // One answer for each of the two deletions below, taken in that order. With both refused,
        // the two rows are still there for the edits that follow.
        messages.answer(ui::MessageButton::No).answer(ui::MessageButton::No);
        // With the question asked, mrNo plays no part in the outcome; the queued answer decides.
        d5->ExcluiRegistro(lista, true, ui::mrNo);
        d2->ExcluiRegistro(lista);
        modal.next([&](ui::Form&) {
            // Typing a new name changes the record, which is what makes B_Sair ask whether to
            // save. The answer No leaves the stored name as it was, so the second form starts from
            // the same row.
            ASSERT_TRUE(test::typeInto(d5->DBEdit_Nome, "BOI GORDO"));
            messages.answer(ui::MessageButton::No);
            EXPECT_TRUE(test::clickButton(d5.get(), "B_Sair"));
        });
        d5->AlteraRegistro(lista);
        modal.next([&](ui::Form&) {
            ASSERT_TRUE(test::typeInto(d2->DBEdit_Nome, "BOI GORDO"));
            // Here the focus moves to the weight before B_Sair is clicked, so the name edit has
            // already been left; the first form above is closed straight from the name edit.
            ASSERT_TRUE(test::focusOn(d2->DBEdit_Peso));
            messages.answer(ui::MessageButton::No);
            EXPECT_TRUE(test::clickButton(d2.get(), "B_Sair"));
        });
        d2->AlteraRegistro(lista);
        // The order is the order of the calls: delete in the first generation, delete in the
        // second, save in the first, save in the second. For English that gives "Do you delete
        // record?", the Portuguese delete question, "Do you save record?" and the Portuguese save
        // question. reinicia empties the messages, so each language is compared alone.
        EXPECT_EQ(messages.texts(), (QStringList{c.excluir5, "Deseja excluir registro?", c.gravar5,
                                                 "Dados alterados. Deseja gravar o registro?"}));
        EXPECT_EQ(linhasGravadas(), 2);
    }
}

// The first generation's ExcluiRegistro asks only when told to; otherwise the answer given
// decides. Only Yes deletes. The second generation always asks.
TEST_F(DetalheGeracoes, ExcluiRegistroPerguntaOuResposta) {
    // The two cases with a question in the first generation pass a retorno that contradicts the
    // answer: mrYes with No keeps the row, mrNo with Yes deletes it. This shows that the answer
    // wins. For the second generation, pergunta and retorno are fillers that are not passed on.
    struct Caso {
        const char* nome;
        bool segunda;
        bool pergunta;
        int retorno;
        ui::MessageButton resposta;  // None: no question expected
        bool exclui;
    };
    const Caso casos[] = {
        {"5 sem pergunta, retorno não", false, false, ui::mrNo, ui::MessageButton::None, false},
        {"5 sem pergunta, retorno cancelar", false, false, ui::mrCancel, ui::MessageButton::None,
         false},
        {"5 sem pergunta, retorno sim", false, false, ui::mrYes, ui::MessageButton::None, true},
        {"5 pergunta, resposta não", false, true, ui::mrYes, ui::MessageButton::No, false},
        {"5 pergunta, resposta sim", false, true, ui::mrNo, ui::MessageButton::Yes, true},
        {"2 resposta não", true, true, 0, ui::MessageButton::No, false},
        {"2 resposta sim", true, true, 0, ui::MessageButton::Yes, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        reinicia();
        auto d5 = tela<Animal5>();
        auto d2 = tela<Animal2>();
        // The hook records whether the session's transaction is still open when it runs, so the
        // trace shows if a screen's own writes would go in with the deletion.
        for (TF_DetailGridBase* f :
             {static_cast<TF_DetailGridBase*>(d5.get()), static_cast<TF_DetailGridBase*>(d2.get())})
            f->OnCommit = [this](int n) {
                eventos.push_back("OnCommit " + std::to_string(n) +
                                  (session->inTransaction() ? " em transacao" : ""));
            };
        posiciona(1);
        if (c.resposta != ui::MessageButton::None) messages.answer(c.resposta);
        if (c.segunda)
            d2->ExcluiRegistro(lista);
        else
            d5->ExcluiRegistro(lista, c.pergunta, c.retorno);
        if (c.resposta != ui::MessageButton::None) {
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().text, "Deseja excluir registro?");
            EXPECT_EQ(messages.last().type, ui::MessageType::Confirmation);
            EXPECT_EQ(messages.last().buttons, ui::buttons::yesNo());
        } else {
            EXPECT_EQ(messages.count(), 0);
        }
        EXPECT_EQ(nomeGravado(1), c.exclui ? "" : "BOI NELORE");
        EXPECT_EQ(lista.recordCount(), c.exclui ? 1 : 2);
        // A deletion must give the DELETE statement first and then a single OnCommit 1 inside the
        // transaction. A refusal leaves no trace at all, not even an OnCommit 0.
        EXPECT_EQ(eventos, c.exclui ? (Eventos{"DELETE", "OnCommit 1 em transacao"}) : Eventos{});
        EXPECT_FALSE(session->inTransaction());
        // Cached updates are on, so a deletion left unapplied would still be pending here although
        // the list already shows one row less.
        EXPECT_FALSE(lista.updatesPending());
    }
}

// During ConsultaRegistro the save and new commands are off; afterwards the first generation
// gives back what they were, the second enables them all.
TEST_F(DetalheGeracoes, ConsultaRegistroDevolveOsComandos) {
    // Both forms work on the same list and data source, so each pass repositions the list before
    // opening its form.
    auto d5 = tela<Animal5>();
    auto d2 = tela<Animal2>();
    struct Caso {
        TF_DetailGridBase* form;
        bool novoDepois;
    };
    for (const Caso& c : {Caso{d5.get(), false}, Caso{d2.get(), true}}) {
        SCOPED_TRACE(c.form->objectName().toStdString() + (c.novoDepois ? " 2" : " 5"));
        TF_DetailGridBase& f = *c.form;
        // The new commands are switched off beforehand to tell the two generations apart: the
        // first gives back the disabled state, the second enables them anyway. Had they started
        // enabled, both would end the same.
        f.B_Novo->setEnabled(false);
        f.Novo1->setEnabled(false);
        posiciona(2);
        modal.next([&](ui::Form&) {
            for (QWidget* w : {static_cast<QWidget*>(f.B_Novo), static_cast<QWidget*>(f.B_Grava)})
                EXPECT_FALSE(w->isEnabled());
            EXPECT_FALSE(f.Novo1->isEnabled());
            EXPECT_FALSE(f.Grava1->isEnabled());
            EXPECT_EQ(f.MainTable, &lista);
            // The record is shown without entering edit, which is also why closing the form asks
            // nothing.
            EXPECT_EQ(lista.state(), db::DataSetState::Browse);
            EXPECT_TRUE(test::clickButton(&f, "B_Sair"));
        });
        f.ConsultaRegistro(lista);
        EXPECT_EQ(f.B_Novo->isEnabled(), c.novoDepois);
        EXPECT_EQ(f.Novo1->isEnabled(), c.novoDepois);
        // The save commands were enabled before the call, so both generations end with them
        // enabled, whether by restoring or by enabling all.
        EXPECT_TRUE(f.B_Grava->isEnabled());
        EXPECT_TRUE(f.Grava1->isEnabled());
        EXPECT_TRUE(messages.shown().empty());
    }
}

// The control focused at show: the first generation takes the designed active control at
// create, the second only what the heir sets.
TEST_F(DetalheGeracoes, PrimeiroCampoFocadoAoMostrar) {
    auto d5 = tela<Animal5>();
    auto d2 = tela<Animal2>();
    // The heir sets its active control after the base's constructor has run, so the first
    // generation has to pick up DBEdit_Nome later than that, but before make returns.
    EXPECT_EQ(d5->FirstTabField, d5->DBEdit_Nome);
    EXPECT_EQ(d2->FirstTabField, nullptr);
    // Opens the form on animal 1 and returns the name of the focused control. It is read inside
    // the modal callback, while the form is shown, and returned after the form has closed.
    auto focoAoMostrar = [&](TF_DetailGridBase& f) {
        QString nome;
        posiciona(1);
        modal.next([&](ui::Form&) {
            nome = test::focusedName();
            EXPECT_TRUE(test::clickButton(&f, "B_Sair"));
        });
        f.AlteraRegistro(lista);
        return nome;
    };
    EXPECT_EQ(focoAoMostrar(*d5), "DBEdit_Nome");
    d2->FirstTabField = d2->DBEdit_Peso;
    EXPECT_EQ(focoAoMostrar(*d2), "DBEdit_Peso");
    // A control that cannot take the focus is passed over without a failure.
    d2->DBEdit_Peso->setEnabled(false);
    // What is checked is that the disabled edit is passed over and the form still opens; which
    // control gets the focus instead is left open.
    EXPECT_NE(focoAoMostrar(*d2), "DBEdit_Peso");
    EXPECT_TRUE(messages.shown().empty());
}

// ExecutaOnExit with a control other than a data-bound edit: the first generation still
// ends its edit (its exit handler runs as on leaving it), the second leaves it alone.
TEST_F(DetalheGeracoes, ExecutaOnExitForaDeUmaEdicao) {
    auto d5 = tela<Animal5>();
    auto d2 = tela<Animal2>();
    // The counters run on across both passes and are not reset, so the values expected in the
    // second pass include what the first form did.
    int saidas5 = 0, saidas2 = 0;
    d5->DBGrid1->onExit = [&](QObject*) { ++saidas5; };
    d2->DBGrid1->onExit = [&](QObject*) { ++saidas2; };
    for (ui::Form* f : {static_cast<ui::Form*>(d5.get()), static_cast<ui::Form*>(d2.get())}) {
        posiciona(1);
        modal.next([&](ui::Form&) {
            auto* d = static_cast<TF_DetailGridBase*>(f);
            ASSERT_TRUE(test::focusOn(f->find<ui::DataGrid>("DBGrid1")));
            if (f == d5.get())
                d5->ExecutaOnExit();
            else
                d2->ExecutaOnExit();
            EXPECT_EQ(test::focusedName(), "DBGrid1");
            // In the first pass saidas5 is 1, from ExecutaOnExit alone. Closing that form ends the
            // edit again and makes it 2, the value still found while the second form is open.
            EXPECT_EQ(saidas5, f == d5.get() ? 1 : 2);
            EXPECT_EQ(saidas2, 0);
            EXPECT_TRUE(test::clickButton(d, "B_Sair"));
        });
        static_cast<TF_DetailGridBase*>(f)->AlteraRegistro(lista);
    }
    // Closing a record in edit ends the edit once more in the first generation only.
    EXPECT_EQ(saidas5, 2);
    EXPECT_EQ(saidas2, 0);
}

// The saved-objects table has room for 512 controls after entry 0: a form with more locks
// them all and writes nothing past the table; those beyond it stay locked after the restore.
TEST_F(DetalheGeracoes, TabelaDeObjetosSalvosLimitada) {
    auto f = tela<Animal5>();
    std::vector<ui::ToolButton*> extras;
    // 600 buttons exceed the 512 places by themselves, so the first of them falls inside the table
    // and the last beyond it, whatever the form's other controls take up.
    for (int i = 0; i < 600; ++i)
        extras.push_back(f->ToolBar1->addButton(QString("B_Lote%1").arg(i), "Lote"));
    // Denying the update right is what makes AlteraRegistro lock the controls.
    direitos(0, 1, 0);
    posiciona(1);
    modal.next([&](ui::Form&) {
        EXPECT_FALSE(extras.front()->isEnabled());
        EXPECT_FALSE(extras.back()->isEnabled());
        EXPECT_FALSE(f->Grava1->isEnabled());
        EXPECT_TRUE(f->B_Sair->isEnabled());
        // The count includes entry 0, so a full table gives kMaxSavedObjects + 1, that is 513, and
        // it stops there although more controls were locked.
        EXPECT_EQ(f->savedObjectsCount(), TF_DetailGridBase::kMaxSavedObjects + 1);
        EXPECT_TRUE(test::clickButton(f.get(), "B_Sair"));
    });
    f->AlteraRegistro(lista);
    direitos(0, 0, 0);
    // With the rights given back, the form opens for a new record and shows the result of the
    // restore. The first extra button had a saved entry and is enabled again; the last had none,
    // so nothing records that it was enabled.
    modal.next([&](ui::Form&) {
        EXPECT_TRUE(f->B_Novo->isEnabled());
        EXPECT_TRUE(f->B_Grava->isEnabled());
        EXPECT_TRUE(extras.front()->isEnabled());
        EXPECT_FALSE(extras.back()->isEnabled());
        messages.answer(ui::MessageButton::No);
        EXPECT_TRUE(test::clickButton(f.get(), "B_Sair"));
    });
    f->NovoRegistro(lista);
    // The table is empty after a form opened with full rights has closed, so no entries are
    // carried into the next opening.
    EXPECT_EQ(f->savedObjectsCount(), 0);
}

}  // namespace
}  // namespace zempo::detalhe_test
