#pragma once
// The header tests of the payable detail: the payables fixture plus the search dialogs, a
// third currency with a rate, a bank, and the roads that open the detail (a new payable from
// the shown list, an alter from the shown list, an alter from a list never shown, a view).
#include <functional>

#include "forms/base/PesquisaGlobal.h"
#include "forms/base/PesquisaGlobal5.h"
#include "tests/payables/support/fixture.h"

namespace zempo::titulos_test {

enum class Via {
    Novo,            // "&Novo" of the shown list
    Lista,           // "&Altera" of the shown list
    SemLista,        // "&Altera" of a list never shown (the purchase-order road)
    Visao,           // a view, the company forbidding changes of approved payables
    VisaoAlteravel,  // a view, the company allowing them
};

class CabecalhoTest : public TitulosTest {
protected:
    using Acao = std::function<void(TF_Titulo_Pagar_Detalhe&)>;
    CabecalhoTest();
    ~CabecalhoTest() override;

    // Opens the detail by the road on the payable (none for Novo) and runs acao on it; the
    // detail is closed afterwards, discarding what acao left unsaved.
    void abre(Via via, int chave, const Acao& acao);
    // Leaves the detail without saving.
    static void descarta(TF_Titulo_Pagar_Detalhe& d);
    // A control of the detail by its object name.
    static QWidget* controle(TF_Titulo_Pagar_Detalhe& d, const char* nome);
    // Types into the edit and leaves it for target; false when the focus stayed.
    bool digitaESai(QWidget* edit, const QString& texto, QWidget* destino);

    ui::FormPtr<TF_Titulo_Pagar> lista;
    ui::FormPtr<TF_PesquisaGlobal5> pesquisa5;
    ui::FormPtr<TF_PesquisaGlobal> pesquisaAntiga;
};

}  // namespace zempo::titulos_test
