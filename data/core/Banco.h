#pragma once
// The module's database connection reached by its alias, for screens and rules alike. The
// connection itself belongs to the data module (data/Datamodule_Library.h), which tells this
// layer where to find it when it is made; until then no alias is known.
#include <memory>
#include <string>
#include <string_view>

#include "data/core/database.h"

namespace zempo::db {
class Query;
class Session;
}  // namespace zempo::db

namespace zempo {

// Gives the data module's connection, or nullptr while no data module exists.
using LocalizadorBanco = Database* (*)();
// Installed by the data module when it is made; it stays installed (it reads the data module's
// instance each time it is asked).
void DefineLocalizadorBanco(LocalizadorBanco localizador);

// The connection of an alias, matched without regard to case ("Data_Base", "data_base"). Throws
// when the data module does not exist or no connection has that alias.
Database& DatabaseByName(std::string_view alias);

// The session of the alias "Data_Base", opening the connection when it is closed.
db::Session& SessaoDoModulo();

// The connection a query runs on: its own session, or the module's "Data_Base" connection,
// which the screens' queries name.
db::Session& ConexaoDe(const db::Query& query);

// Makes a query run on the connection of an alias (the original's DatabaseName): each open or
// exec asks the connection for its session, which opens it when it is closed.
void setDatabaseName(db::Query& query, std::string_view alias);

// A screen's query: made into dono with its name and SQL text, on the connection of the alias.
db::Query* CriaConsulta(std::unique_ptr<db::Query>& dono, const char* nome, const std::string& sql,
                        std::string_view alias = "Data_Base");

}  // namespace zempo
