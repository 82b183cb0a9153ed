#pragma once
// The header lookups of the order detail (parties and negotiation terms): the detail's database
// plus the search dialogs and the rows the lookups read: an inactive rancher (102, with the
// property 305), an entity that is no rancher (103), a company rancher (104), an inactive
// advisor (202); properties of rancher 101 in Tocantins (302, unblocked after an old block),
// blocked (303) and with an approved block (304); a second species (2, "VACA") and the state
// price lists of SP and TO; currencies 1 and 2 configured, 3 not; origins "RAS" (traced, needs
// the signature card), "LIV" and the inactive "INA"; carrier 1; employees 7 (active entity) and
// 8 (inactive entity).
#include <string>
#include <vector>

#include "forms/base/PesquisaGlobal.h"
#include "forms/base/PesquisaGlobal5.h"
#include "platform/db/value.h"
#include "tests/purchasing/support/detalhe_fixture.h"

namespace zempo::ui {
class DBEdit;
}

namespace zempo::lista_oc_test {

class FornecedorTest : public DetalheOrdemCompraTest {
protected:
    FornecedorTest();
    ~FornecedorTest() override;

    // Types text into the edit and leaves it for the shipping-date edit, as the user does;
    // false when the edit kept the focus.
    static bool digitaESai(TF_OrdemCompraDetalhe& d, ui::DBEdit* edit, const QString& texto);
    // Leaves the screen keeping nothing: the header's exit handlers are detached and the
    // record's changes dropped first, so the close neither checks the header nor asks.
    static void descarta(TF_OrdemCompraDetalhe& d);
    // The next search dialog (TF_PesquisaGlobal5) accepts the row whose first column is valor
    // (cancels for Null); the values of its first column are put into oferecidos.
    void escolheNaPesquisa(const db::Value& valor, std::vector<std::string>* oferecidos = nullptr);
    // The same for the older dialog (TF_PesquisaGlobal), by the column that is returned.
    void escolheNaPesquisaAntiga(const db::Value& valor, int coluna);

    // The text of a field of the order's record.
    static std::string texto(TF_OrdemCompraDetalhe& d, const char* nome);
    db::Value pautaGravada(int item);
    // The price-list value the items query shows for an item.
    static db::Value pautaNaTela(TF_OrdemCompraDetalhe& d, int item);

    ui::FormPtr<TF_PesquisaGlobal5> pesquisa5;
    ui::FormPtr<TF_PesquisaGlobal> pesquisaAntiga;
};

}  // namespace zempo::lista_oc_test
