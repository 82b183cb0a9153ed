/*
 * Turns an alias into the data module's connection through one installed function pointer, and
 * ties queries to it. DefineLocalizadorBanco must have run before a lookup; until then
 * DatabaseByName throws.
 */
#include "data/core/Banco.h"

#include <stdexcept>

#include "platform/db/query.h"
#include "platform/db/session.h"

namespace zempo {

namespace {
LocalizadorBanco g_localizador = nullptr;
}  // namespace

void DefineLocalizadorBanco(LocalizadorBanco localizador) {
    g_localizador = localizador;
}

Database& DatabaseByName(std::string_view alias) {
    Database* banco = g_localizador ? g_localizador() : nullptr;
    if (!banco)
        throw std::runtime_error("O módulo de dados não foi criado (banco " + std::string(alias) +
                                 ")");
    if (!banco->matchesAlias(alias))
        throw std::runtime_error("Banco de dados desconhecido: " + std::string(alias));
    return *banco;
}

db::Session& SessaoDoModulo() {
    return DatabaseByName("Data_Base").session();
}

db::Session& ConexaoDe(const db::Query& query) {
    if (db::Session* s = query.session()) return *s;
    return SessaoDoModulo();
}

void setDatabaseName(db::Query& query, std::string_view alias) {
    std::string name(alias);
    // The name is captured as a copy because the view may not outlive this call. The lookup waits
    // until the query asks for a session, so errors about the alias appear then.
    query.setSessionProvider([name]() -> db::Session& { return DatabaseByName(name).session(); });
}

db::Query* CriaConsulta(std::unique_ptr<db::Query>& dono, const char* nome, const std::string& sql,
                        std::string_view alias) {
    // Replaces and destroys any query dono held; the returned pointer is valid only while dono
    // keeps this one.
    dono = std::make_unique<db::Query>(nullptr, nome);
    setDatabaseName(*dono, alias);
    dono->sql().setText(sql);
    return dono.get();
}

}  // namespace zempo
