// The payable's screens on the application font: the payable detail with its tab strip, its
// instruction tab and the instruction editor on Bradesco's CNAB 240 page. Each is written as a
// screenshot for a look and checked for texts cut short.
#include <gtest/gtest.h>

#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "tests/payment_instructions/support/fixture.h"

namespace zempo::modalidade_test {
namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

class Legibilidade : public ModalidadeTest {};

TEST_F(Legibilidade, ThePayableScreensShowTheirTextsWhole) {
    insere({.chave = 1, .valor = 1000});
    executa("UPDATE zempo_fin.banco SET leiaute_pagfor = 'CNAB 240' WHERE codigo_banco = 237");
    instrucao(1, 237, "01", 100);
    comDetalhe(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.ReabreModalidades();
        foto(d, "legibilidade_titulo");
        {
            SCOPED_TRACE("payable detail");
            test::expectNothingCut(d);
        }
        d.PageControl1->setActivePage(d.TabSheet4);
        d.PageControl1Change(d.PageControl1);
        test::settle();
        foto(d, "legibilidade_instrucoes");
        {
            SCOPED_TRACE("instruction tab");
            test::expectNothingCut(d);
        }
        bool editor = false;
        modal.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form& f) {
            auto& e = static_cast<Editor&>(f);
            editor = true;
            ui::TabSheet* cnab = e.PageControl1->pageByName("TabBradescoCNAB240");
            ASSERT_TRUE(cnab && cnab->tabVisible());
            e.PageControl1->setActivePage(cnab);
            test::settle();
            foto(e, "legibilidade_editor_bradesco_cnab240");
            SCOPED_TRACE("Bradesco CNAB 240 editor");
            test::expectNothingCut(e);
            fecha(e);
        });
        d.SpeedButton2Click(d.SpeedButton2);
        EXPECT_TRUE(editor);
    });
}

}  // namespace
}  // namespace zempo::modalidade_test
