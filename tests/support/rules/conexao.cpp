#include "tests/support/rules/conexao.h"

#include "data/core/Banco.h"

namespace zempo::test {

namespace {
// The connection the alias finds: the latest one attached, while it lives.
Database* g_atual = nullptr;
Database* atual() {
    return g_atual;
}
}  // namespace

ConexaoNaSessao::ConexaoNaSessao() : m_banco("Data_Base") {}

ConexaoNaSessao::~ConexaoNaSessao() {
    m_banco.close();
    if (g_atual == &m_banco) g_atual = nullptr;
}

void ConexaoNaSessao::liga(db::Session& s) {
    m_banco.close();
    m_banco.attach(&s);
    g_atual = &m_banco;
    DefineLocalizadorBanco(&atual);
}

}  // namespace zempo::test
