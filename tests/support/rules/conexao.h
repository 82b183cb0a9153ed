#pragma once
// The module's connection "Data_Base" on a test's session, for the rules below the screens
// (data/core/Banco.h finds it by its alias), without the data module and its screens: attached
// as DBSync leaves it, for as long as the object lives. Declare it after the session it
// attaches to, so that it goes first.
#include "data/core/database.h"
#include "platform/db/session.h"

namespace zempo::test {

class ConexaoNaSessao {
public:
    ConexaoNaSessao();
    ~ConexaoNaSessao();
    ConexaoNaSessao(const ConexaoNaSessao&) = delete;
    ConexaoNaSessao& operator=(const ConexaoNaSessao&) = delete;

    // Attaches the session (a second call detaches the first); from now on the alias names it.
    void liga(db::Session& s);
    Database& banco() { return m_banco; }

private:
    Database m_banco;
};

}  // namespace zempo::test
