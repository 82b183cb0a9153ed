// The taxpayer-registration dialog (TF_SEFAZ::ConsultaNovoCNPJ) run headless: the query, the
// postal-code check through TF_CEP and the roads to its results.
#include <gtest/gtest.h>

#include <functional>

#include "integration/CEP.h"
#include "integration/SEFAZ.h"
#include "platform/ui/widgets.h"
#include "tests/integration/fixture_cadastro.h"

namespace zempo {
namespace {

using contracts::ws_cep::CepStruct;
using test::Registro;

// Runs the dialog with no user and no outside service: the fixture's edoc server answers the
// registration query and servCep the postal-code check. A test scripts both replies, queues a
// handler with modal.next and then calls ConsultaNovoCNPJ, which returns once the dialog has
// closed. The handler has to be queued first, because it does the user's clicks while that call is
// still running. The outcome is then read from the returned number, the form's fields, the
// recorded messages and the requests the servers received.
const char* const kCnpj = "09331827000152";
const char* const kXml = "text/xml; charset=utf-8";
const char* const kNovaConsulta = "Deseja efetuar nova consulta?";

// The address the postal-code service finds. Its parts come back joined as "AVENIDA 15 CENTRO
// BARRETOS-SP" in the second choice, and its code 14780120 is the one the service must have been
// asked for.
CepStruct barretos() {
    return {"3505500", "14780120", "AVENIDA 15", "SP", "BARRETOS", "CENTRO"};
}

// How the postal-code service behaves in a case: one address, an empty list with status 200, or a
// SOAP fault with status 500.
enum class Cep { Encontrado, NaoEncontrado, Falha };

class DialogoTest : public test::CadastroTest {
protected:
    // Each test starts on the road where everything works: the query parameters point at the
    // loopback server, the registration is a default Registro and the postal code is found. A test
    // changes just what its road needs.
    DialogoTest() {
        defineParametros("127.0.0.1", std::to_string(edoc.port()));
        cadastro(Registro{});
        servicoCep(Cep::Encontrado);
        form = ui::make<TF_SEFAZ>();
    }

    void cadastro(const Registro& r) {
        edoc.setReply({200,
                       test::respostaCadastro("111", "Consulta cadastro com uma ocorrência", {r}),
                       kXml});
    }
    void servicoCep(Cep c) {
        // The handler captures c by value because it runs when a request arrives, long after
        // servicoCep has returned.
        servCep.setHandler([c](const test::RecordedRequest&) {
            switch (c) {
                case Cep::Encontrado:
                    return test::ScriptedReply(200, test::respostaCep("ConsultaCep", {barretos()}),
                                               kXml);
                case Cep::NaoEncontrado:
                    return test::ScriptedReply(200, test::respostaCep("ConsultaCep", {}), kXml);
                // Leaves the switch for the fault reply below it.
                case Cep::Falha:
                    break;
            }
            return test::ScriptedReply(500, test::falhaSoap("fora do ar"), kXml);
        });
    }
    // Picks the state and presses the button that starts the query. ASSERT_TRUE leaves only this
    // helper when it fails, so the calling handler goes on to its next line.
    static void prossegue(ui::Form& f, const QString& uf = "SP") {
        // The cast is unchecked: the form handed to the handler must be the TF_SEFAZ dialog.
        auto& s = static_cast<TF_SEFAZ&>(f);
        s.cmbUF->setItemIndex(s.cmbUF->findText(uf));
        ASSERT_TRUE(test::clickButton(&f, "cxButton1"));
    }
    std::string progresso() const { return form->LProgresso->text().toStdString(); }

    ui::FormPtr<TF_SEFAZ> form;
};

TEST_F(DialogoTest, ShowsTheDocumentAndOffersTheStatesOnly) {
    modal.next([this](ui::Form& f) {
        EXPECT_EQ(form->LTipoDocumento->text(), "CNPJ");
        EXPECT_EQ(form->edDocumento->text(), kCnpj);
        EXPECT_TRUE(form->edDocumento->isReadOnly());
        EXPECT_FALSE(form->Panel1->isVisible());
        // The hidden panel's height is taken off the dialog. With the panel shown the dialog
        // itself measures 323, as the next test checks, so the hidden height plus the panel's must
        // give the same number.
        EXPECT_EQ(f.height() + form->Panel1->height(), 323);
        EXPECT_EQ(progresso(),
                  "Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\".");
        // The 26 states and the Federal District; a blank entry or one for foreign countries would
        // make the count larger.
        EXPECT_EQ(form->cmbUF->count(), 27);
        // Typing does not choose a state.
        form->cmbUF->setItemIndex(form->cmbUF->findText("MT"));
        // MT is chosen first so that a jump shows: several states begin with R, and a list that
        // searched while typing would move to one of them.
        ASSERT_TRUE(test::focusOn(form->cmbUF));
        test::typeText("R");
        EXPECT_EQ(form->cmbUF->text(), "MT");
        f.closeForm();
    });
    // Closing without a query gives -1, and the server has seen no request.
    EXPECT_EQ(form->ConsultaNovoCNPJ(1, kCnpj), -1);
    EXPECT_EQ(edoc.requestCount(), 0u);
}

// Each row scripts the two services and names the result they must lead to. The outcome of the
// postal-code check decides most rows: the inactive registration still gives 0 when its code is
// found, and 1 only when it has no code to check.
TEST_F(DialogoTest, ResultOfEachRoadAfterProsseguir) {
    Registro inativo;
    inativo.cSit = "0";
    Registro semCep;
    semCep.cSit = "0";
    semCep.CEP = "";
    struct Caso {
        const char* nome;
        Registro registro;
        Cep cep;
        // The query parameters are deleted before the dialog runs, so the registration query gets
        // no answer.
        bool semParametros;
        int resultado;
        bool painel;  // false: the dialog asks for a new query (answered No)
        bool segundoEndereco;
        const char* textoSegundo;
        const char* progresso;
    } casos[] = {
        {"CEP encontrado", Registro{}, Cep::Encontrado, false, 0, true, true,
         "AVENIDA 15 CENTRO BARRETOS-SP", "Escolha o endereço e clique em \"Confirmar\"."},
        {"inativo com CEP encontrado", inativo, Cep::Encontrado, false, 0, true, true,
         "AVENIDA 15 CENTRO BARRETOS-SP", "Escolha o endereço e clique em \"Confirmar\"."},
        {"CEP não encontrado", Registro{}, Cep::NaoEncontrado, false, 3, true, false,
         "CEP não encontrado!", "CEP não encontrado!"},
        {"inativo sem CEP", semCep, Cep::Encontrado, false, 1, true, false, "", "Validando CEP..."},
        {"serviço de CEP falhou", Registro{}, Cep::Falha, false, 9, false, false, "",
         "Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e "
         "tente consultar novamente."},
        {"sem resposta", Registro{}, Cep::Encontrado, true, -1, false, false, "",
         "Retorno:  - Parametros NFE não configurado para a empresa"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The form, the message recorder and the servers serve all the cases, so the counts of the
        // case before are cleared first; otherwise the checks on one message or one request would
        // add up.
        messages.clear();
        servCep.clearRequests();
        cadastro(c.registro);
        servicoCep(c.cep);
        if (c.semParametros) session->execute("DELETE FROM zempo_nfe.parametros");
        // Only the roads without the panel ask for a new query. An answer scripted for the others
        // would stay unused and show up in the pending() check at the end.
        if (!c.painel) messages.answerWhen(kNovaConsulta, ui::MessageButton::No);
        // Gives each case a document of its own with 14 digits: 4455566600 followed by 1000 for
        // the first, 1001 for the second and so on.
        const std::string cnpj = "4455566600" + std::to_string(1000 + n++);
        bool fechou = false;
        modal.next([&](ui::Form& f) {
            prossegue(f);
            // Read inside the handler, straight after the click: the No answer must already have
            // closed the dialog by then, not the end of the handler.
            fechou = !f.isVisible();
            EXPECT_EQ(progresso(), c.progresso);
            // On these roads the dialog is closed and has no address to confirm.
            if (!c.painel) return;
            EXPECT_TRUE(form->Panel1->isVisible());
            EXPECT_EQ(f.height(), 323);
            EXPECT_TRUE(form->b_confirmar->isEnabled());
            // The registration's own address is the preselected choice, even when the second one
            // is enabled.
            EXPECT_TRUE(form->R_endereco1->isChecked());
            EXPECT_EQ(form->R_endereco2->isEnabled(), c.segundoEndereco);
            // The button's text may carry a keyboard accelerator mark, which is taken out before
            // comparing.
            EXPECT_EQ(ui::stripAccelerator(form->R_endereco2->text()),
                      QString::fromUtf8(c.textoSegundo));
            ASSERT_TRUE(test::clickButton(&f, "b_confirmar"));
        });
        EXPECT_EQ(form->ConsultaNovoCNPJ(1, cnpj), c.resultado);
        EXPECT_EQ(fechou, !c.painel);
        EXPECT_EQ(messages.count(), c.painel ? 0 : 1);
        // The postal-code service is asked once, also when it answers with a fault. It is not
        // asked when the registration has no code or the query before it failed.
        EXPECT_EQ(servCep.requests().size(), c.registro.CEP.empty() || c.semParametros ? 0u : 1u);
        // Puts the parameters back so that a row added after this one starts from a working query.
        if (c.semParametros) defineParametros("127.0.0.1", std::to_string(edoc.port()));
    }
    EXPECT_EQ(messages.pending(), 0);
}

TEST_F(DialogoTest, YesToANewQueryKeepsTheDialogOpen) {
    // Makes the first query fail, which brings up the question answered Yes here.
    session->execute("DELETE FROM zempo_nfe.parametros");
    messages.answerWhen(kNovaConsulta, ui::MessageButton::Yes);
    modal.next([this](ui::Form& f) {
        prossegue(f);
        ASSERT_TRUE(f.isVisible());
        // The focus goes back to the state list, ready for the next attempt.
        EXPECT_EQ(test::focusedName(), "cmbUF");
        EXPECT_FALSE(form->Panel1->isVisible());
        const ui::Message& m = messages.last();
        EXPECT_EQ(m.type, ui::MessageType::Confirmation);
        EXPECT_EQ(m.buttons, ui::buttons::yesNo());

        // The parameters come back while the dialog is still open, so the second query succeeds
        // only if they are read again for it.
        defineParametros("127.0.0.1", std::to_string(edoc.port()));
        // A state other than the first query's SP, so that the request checked below can only be
        // the second one.
        prossegue(f, "MT");
        EXPECT_TRUE(form->Panel1->isVisible());
        ASSERT_TRUE(test::clickButton(&f, "b_confirmar"));
    });
    EXPECT_EQ(form->ConsultaNovoCNPJ(1, kCnpj), 0);
    EXPECT_NE(edoc.lastRequest().target.find("&UF=MT"), std::string::npos);
    EXPECT_EQ(test::parametrosSoap(servCep.lastRequest().body).at("cep"), "14780120");
}

// The registration is moved to COLINA-MG while the postal code leads to BARRETOS-SP, so every
// field compared tells which of the two addresses was taken.
TEST_F(DialogoTest, ConfirmarTakesTheChosenAddress) {
    struct Caso {
        const char* nome;
        bool segundo;
        const char *endereco, *numero, *bairro, *cidade, *uf;
    } casos[] = {
        {"endereço do cadastro", false, "RODOVIA BR 364", "KM 12", "ZONA RURAL", "COLINA", "MG"},
        {"endereço do CEP", true, "AVENIDA 15", "", "CENTRO", "BARRETOS", "SP"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Registro r;
        r.xMun = "COLINA";
        r.UF = "MG";
        cadastro(r);
        modal.next([&](ui::Form& f) {
            prossegue(f, "MG");
            // The first case touches no radio button and so also checks that confirming at once
            // takes the preselected address.
            if (c.segundo) form->R_endereco2->setChecked(true);
            ASSERT_TRUE(test::clickButton(&f, "b_confirmar"));
        });
        EXPECT_EQ(form->ConsultaNovoCNPJ(1, c.segundo ? "11222333000181" : kCnpj), 0);
        // The address is taken whole from one source: with the second choice the number is empty,
        // and the registration's "KM 12" is not mixed into it.
        const TXMLCadastro& x = form->XMLCadastro;
        EXPECT_EQ(x.Endereco, c.endereco);
        EXPECT_EQ(x.Numero, c.numero);
        EXPECT_EQ(x.Bairro, c.bairro);
        EXPECT_EQ(x.Cidade, c.cidade);
        EXPECT_EQ(x.UF, c.uf);
    }
}

}  // namespace
}  // namespace zempo
