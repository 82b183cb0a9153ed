/*
 * Seeds the payment tests and drives a payment row through the grid by selecting columns, so that
 * the form's own column exits do the work. preenche relies on saiDaColuna for the cells it fills,
 * while insereForma and formas go round the form and write or read the stored rows by SQL. Both
 * count days from the order's slaughter date, so expected values do not depend on the day of the
 * run. The search dialog is reachable through a global pointer that lives as long as the fixture.
 */
#include "tests/purchasing/pagamento_fixture.h"

#include <cmath>

#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "tests/purchasing/support/pesquisa_fixture.h"

namespace zempo::lista_oc_test {

using db::Value;

PagamentoTest::PagamentoTest() {
    for (const char* sql : {
             "INSERT INTO zempo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, "
             "tipo) VALUES (1, 'A VISTA', 0, 'VI')",
             "INSERT INTO zempo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, "
             "tipo) VALUES (2, '30 DIAS', 30, 'PR')",
             "INSERT INTO zempo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, "
             "tipo) VALUES (3, '30 DD', 30, 'PR')",
             "INSERT INTO zempo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, "
             "tipo) VALUES (4, '60 DIAS', 60, 'PR')",
             "INSERT INTO zempo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, "
             "descricao) VALUES (1, 'DUP', 'DUPLICATA')",
             "INSERT INTO zempo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, "
             "descricao) VALUES (2, 'NFP', 'NOTA PROMISSORIA')",
         })
        executa(sql);
    pesquisa = ui::make<TF_PesquisaGlobal5>();
    // pesquisa keeps the ownership; the global is a plain pointer to the same dialog.
    F_PesquisaGlobal5 = pesquisa.get();
}

PagamentoTest::~PagamentoTest() {
    // The destructor body runs before the member pesquisa is destroyed, so the global is not left
    // pointing at a dead dialog.
    F_PesquisaGlobal5 = nullptr;
}

// The row comes from a SELECT over the order and the condition, so an unknown ordem or codigo
// inserts nothing. dias is independent of the condition: condition 2 has 30 days, yet passing 45
// stores the slaughter date plus 45.
void PagamentoTest::insereForma(int id, int ordem, int codigo, double percentual, int dias,
                                int especie) {
    executa(
        "INSERT INTO zempo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, "
        "id_ordem_compra_gado, codigo_forma_pagamento, porcentagem, data, "
        "sequencial_especie_titulo, forma_pagamento) "
        "SELECT :id, o.id_ordem_compra_gado, f.codigo_forma_pagamento, :pct, o.data_abate + "
        ":dias, :especie, f.tipo FROM zempo_pec.ordem_compra_gado o, zempo_mat.forma_pagamento f "
        "WHERE o.id_ordem_compra_gado = :ordem AND f.codigo_forma_pagamento = :codigo",
        {{"id", id},
         {"ordem", ordem},
         {"codigo", codigo},
         {"pct", percentual},
         {"dias", dias},
         {"especie", especie}});
}

void PagamentoTest::saiDaColuna(TF_OrdemCompraDetalhe& d, int coluna, int proxima) {
    // Makes coluna the column being left, whatever was selected before.
    d.DBGrid14->setSelectedIndex(coluna);
    d.DBGrid14->setSelectedIndex(proxima);
}

bool PagamentoTest::preenche(TF_OrdemCompraDetalhe& d, const Value& codigo, const Value& especie,
                             const Value& percentual) {
    db::Query& q = *d.Q_Forma_Pagamento;
    if (!codigo.isNull()) {
        d.DBGrid14->setSelectedIndex(0);
        q.fieldByName("Código").setValue(codigo);
        saiDaColuna(d, 0, 1);
    }
    if (!especie.isNull()) {
        d.DBGrid14->setSelectedIndex(3);
        q.fieldByName("ESPECIE_TITULO").setValue(especie);
        saiDaColuna(d, 3, 4);
    }
    d.DBGrid14->setSelectedIndex(5);
    // Unlike the other two cells, the percentage is written even when Null, which is how a row
    // without one is tried.
    q.fieldByName("Percentual").setValue(percentual);
    saiDaColuna(d, 5, 0);
    // Entering column 0 puts the row shown in edit again, unchanged.
    return !(q.state() == db::DataSetState::Insert ||
             (q.state() == db::DataSetState::Edit && q.modified()));
}

std::vector<std::string> PagamentoTest::formas(int ordem) {
    std::vector<std::string> linhas;
    auto st = session->prepare(
        "SELECT p.codigo_forma_pagamento, p.porcentagem, p.forma_pagamento, p.data - o.data_abate "
        "FROM zempo_pec.forma_pagamento_ordem_compra p JOIN zempo_pec.ordem_compra_gado o "
        "ON o.id_ordem_compra_gado = p.id_ordem_compra_gado WHERE p.id_ordem_compra_gado = :o "
        "ORDER BY p.codigo_forma_pagamento, p.porcentagem");
    st->bind("o", Value(ordem));
    st->execute();
    for (; st->hasRow(); st->next()) {
        const double pct = st->value(1).asFloat();
        // Two decimals, with a bare ".00" cut off: 40 gives "40", 33.33 stays "33.33" and 12.5
        // gives "12.50".
        QString p = QString::number(pct, 'f', 2);
        if (p.endsWith(".00")) p.chop(3);
        linhas.push_back(st->value(0).asString() + ":" + p.toStdString() + ":" +
                         st->value(2).asString() + ":+" +
                         std::to_string(std::lround(st->value(3).asFloat())));
    }
    return linhas;
}

// Call it before the key or button that opens the search, since the choice must be waiting when
// the dialog comes up.
void PagamentoTest::escolheNaPesquisa(const Value& valor) {
    test::EscolheNaPesquisa5(modal, valor);
}

}  // namespace zempo::lista_oc_test
