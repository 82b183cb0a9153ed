// How a screen shows a rule's decision: the box of its kind with that kind's title, nothing for
// a check that passed or a refusal the user chose, and the focus moved after the message, before
// the operation stops.
#include <gtest/gtest.h>

#include <QString>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/base/MostraVerificacao.h"
#include "platform/db/abort.h"
#include "platform/ui/messages.h"
#include "tests/support/ui/uitest.h"

namespace zempo {
namespace {

using ui::MessageType;

class MostraVerificacaoTest : public test::UiTest {};

TEST_F(MostraVerificacaoTest, EachDecisionInTheBoxOfItsKind) {
    struct Caso {
        const char* nome;
        Verificacao decisao;
        bool mostra;  // a box is shown
        MessageType tipo;
        const char* titulo;
    } casos[] = {
        {"passou", Verificacao::Passou(), false, {}, ""},
        {"aviso", Verificacao::Recusou("Informe o pecuarista!"), true, MessageType::Warning,
         "Atenção"},
        {"erro", Verificacao::Recusou("Pecuarista inativo!", TipoMensagem::Erro), true,
         MessageType::Error, "Erro"},
        {"informacao", Verificacao::Recusou("Prazo curto!", TipoMensagem::Informacao), true,
         MessageType::Information, "Informação"},
        {"recusa sem mensagem", Verificacao::Recusou({}), false, {}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const size_t antes = messages.shown().size();
        EXPECT_EQ(MostraVerificacao(c.decisao), c.decisao.aprovada);
        ASSERT_EQ(messages.shown().size(), antes + (c.mostra ? 1 : 0));
        if (!c.mostra) continue;
        const ui::Message& m = messages.shown().back();
        EXPECT_EQ(m.type, c.tipo);
        EXPECT_EQ(m.title, QString::fromUtf8(c.titulo));
        EXPECT_EQ(m.text.toStdString(), c.decisao.mensagem);
        EXPECT_EQ(m.buttons, ui::buttons::ok());
    }
}

TEST_F(MostraVerificacaoTest, ARefusalFocusesItsFieldAfterTheMessageThenStops) {
    std::vector<std::string> passos;
    const auto foca = [&](const std::string& campo) {
        passos.push_back(std::to_string(messages.shown().size()) + " mensagem(ns), foco " + campo);
    };
    EXPECT_NO_THROW(ExigeVerificacao(Verificacao::Passou(), foca));
    EXPECT_THROW(
        ExigeVerificacao(
            Verificacao::Recusou("Informe a procedência!", TipoMensagem::Aviso, "SIGLA"), foca),
        db::Abort);
    // No field named, or no one to focus it: the message and the stop only.
    EXPECT_THROW(ExigeVerificacao(Verificacao::Recusou("Sem foco!"), foca), db::Abort);
    EXPECT_THROW(
        ExigeVerificacao(Verificacao::Recusou("Sem quem foque!", TipoMensagem::Erro, "SIGLA")),
        db::Abort);
    // A control that cannot take the focus keeps the refusal as it is.
    EXPECT_THROW(ExigeVerificacao(Verificacao::Recusou("Foco falha!", TipoMensagem::Aviso, "X"),
                                  [](const std::string&) { throw std::runtime_error("oculto"); }),
                 db::Abort);
    EXPECT_EQ(passos, std::vector<std::string>{"1 mensagem(ns), foco SIGLA"});
    EXPECT_EQ(messages.shown().size(), 4u);
}

}  // namespace
}  // namespace zempo
