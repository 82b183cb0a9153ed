/*
 * Opens the payable detail by each road and guarantees that it is closed again without saving.
 * abre registers a handler for the modal detail first, then builds a list and triggers the
 * opening; the handler runs the test's action and then descarta. The search dialogs live as long
 * as the fixture and are reached through global pointers, set in the constructor and cleared in
 * the destructor.
 */
#include "tests/payables/header/fixture.h"

#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

namespace zempo::titulos_test {

CabecalhoTest::CabecalhoTest() {
    for (const char* sql : {
             "INSERT INTO zempo_fin.indice (codigo_indice, descricao, cifra, mascara) VALUES (3, "
             "'EURO', 'EUR', ',0.00')",
             "INSERT INTO zempo_fin.cotacao_indice (codigo_indice, data, valor) VALUES (3, "
             "TRUNC(SYSDATE) - 2, 6.125)",
             "INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (1, 'BANCO DO BRASIL')",
         })
        executa(sql);
    pesquisa5 = ui::make<TF_PesquisaGlobal5>();
    F_PesquisaGlobal5 = pesquisa5.get();
    pesquisaAntiga = ui::make<TF_PesquisaGlobal>();
    F_PesquisaGlobal = pesquisaAntiga.get();
}

CabecalhoTest::~CabecalhoTest() {
    // The list goes while the search dialogs still exist; the globals are cleared before the
    // members they point to are destroyed.
    lista.reset();
    F_PesquisaGlobal5 = nullptr;
    F_PesquisaGlobal = nullptr;
}

void CabecalhoTest::descarta(TF_Titulo_Pagar_Detalhe& d) {
    // The action may already have closed the detail itself.
    if (!d.isVisible()) return;
    if (d.MainTable) {
        // The row being edited is cancelled first, then the changes already posted but still
        // pending.
        if (d.MainTable->isEditing()) d.MainTable->cancel();
        if (d.MainTable->updatesPending()) d.MainTable->cancelUpdates();
    }
    d.close();
}

void CabecalhoTest::abre(Via via, int chave, const Acao& acao) {
    lista.reset();
    bool rodou = false;
    modal.on("F_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        rodou = true;
        acao(d);
        descarta(d);
    });
    switch (via) {
        case Via::Novo:
            lista = abreLista();
            EXPECT_TRUE(test::clickButton(lista.get(), "B_Novo"));
            break;
        case Via::Lista:
            lista = abreLista();
            abreNaChave(*lista, chave);
            EXPECT_TRUE(test::clickButton(lista.get(), "B_Altera"));
            break;
        case Via::SemLista:
            lista = criaLista();
            abreNaChave(*lista, chave);
            lista->B_AlteraClick(lista.get());
            break;
        case Via::Visao:
        case Via::VisaoAlteravel: {
            lista = criaLista();
            abreNaChave(*lista, chave);
            db::Query& bloqueio = *lista->Q_BloqueiaAlteracaoTitulo;
            bloqueio.close();
            // Company 1 gives the locking view and company 2 the one that allows changes.
            bloqueio.paramByName("CODIGO_EMPRESA").setAsFloat(via == Via::Visao ? 1 : 2);
            bloqueio.open();
            TF_Titulo_Pagar_Detalhe& d = *lista->F_Titulo_Pagar_Detalhe;
            d.AtivaOuDesativa = false;
            d.ConsultaRegistro(*lista->Q_TituloPagar);
            break;
        }
    }
    // Without this a road that never opened the detail would pass with none of the action's checks
    // run.
    EXPECT_TRUE(rodou);
}

QWidget* CabecalhoTest::controle(TF_Titulo_Pagar_Detalhe& d, const char* nome) {
    auto* w = d.findChild<QWidget*>(nome);
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

bool CabecalhoTest::digitaESai(QWidget* edit, const QString& texto, QWidget* destino) {
    if (!test::typeInto(edit, texto)) return false;
    // An empty text has no characters to type, so Backspace does the erasing.
    if (texto.isEmpty()) test::pressKey(Qt::Key_Backspace);
    return test::focusOn(destino);
}

}  // namespace zempo::titulos_test
