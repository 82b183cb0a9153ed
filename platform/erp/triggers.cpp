#include "platform/erp/triggers.h"

#include <sqlite3.h>

#include "platform/db/error.h"

namespace zempo::erp {

namespace {
// A new carcass weighing gets its slaughter register row: the lot's next slaughter sequence
// and the lot's slaughter date, with the species, quality, destinations and addresses of the
// weighing. The row goes with its weighing (the register's key cascades).
const char* const kRegistroAbate = R"(
CREATE TRIGGER "zempo_pec.trg_carcaca_pesagem_registro"
AFTER INSERT ON "zempo_pec.carcaca_pesagem"
BEGIN
    INSERT INTO "zempo_pec.registro_abate"
           (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, SEQUENCIA_ABATE, DATA_ABATE, ID_ESPECIE, ID_QUALIDADE,
            ID_TIPIFICACAO, ID_TIPIFICACAO_B, ID_ENDERECO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO_B)
    VALUES (NEW.ID_CARCACA_PESAGEM, NEW.ID_LOTE_ABATE,
            COALESCE((SELECT MAX(R.SEQUENCIA_ABATE) FROM "zempo_pec.registro_abate" R
                       WHERE R.ID_LOTE_ABATE = NEW.ID_LOTE_ABATE), 0) + 1,
            (SELECT L.DATA FROM "zempo_pec.lote_abate" L WHERE L.ID_LOTE_ABATE = NEW.ID_LOTE_ABATE),
            NEW.ID_ESPECIE_GADO, NEW.ID_QUALIDADE_CARCACA, NEW.ID_TIPIFICACAO_GADO,
            NEW.ID_TIPIFICACAO_GADO_B, NEW.ID_ENDERECO_ALMOXARIFADO, NEW.ID_ENDERECO_ALMOXARIFADO_B);
END)";

const char* const kTriggers[] = {kRegistroAbate};
}  // namespace

void createTriggers(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const std::string msg = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        throw db::Error(600, "cannot open " + file + " for its triggers: " + msg);
    }
    sqlite3_busy_timeout(db, 10000);
    std::vector<const char*> todos(std::begin(kTriggers), std::end(kTriggers));
    for (const char* t : triggersHistoricoOcorrencia()) todos.push_back(t);
    for (const char* sql : todos) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string msg = err ? err : "error";
            sqlite3_free(err);
            sqlite3_close(db);
            throw db::Error(600, "trigger failed: " + msg);
        }
    }
    sqlite3_close(db);
}

}  // namespace zempo::erp
