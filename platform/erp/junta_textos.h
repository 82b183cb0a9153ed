#pragma once
// The text lists the stand-in's functions answer: the first column of a query's rows joined
// into one text.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/db/session.h"
#include "platform/db/statement.h"

namespace zempo::erp {

// The first column of every row with a value, in the order read (each value once when
// distintos), joined with separador; Null when no row has a value. Binds the query does not
// name are left out.
inline db::Value juntaTextos(db::Session& s, const std::string& sql, const db::Binds& binds,
                             const char* separador = ", ", bool distintos = false) {
    auto st = s.prepare(sql);
    for (const auto& [nome, valor] : binds)
        if (st->paramIndex(nome) >= 0) st->bind(nome, valor);
    std::vector<std::string> vistos;
    std::string out;
    bool algum = false;
    for (st->execute(); st->hasRow(); st->next()) {
        if (st->value(0).isNull()) continue;
        std::string v = st->value(0).asString();
        if (distintos) {
            if (std::find(vistos.begin(), vistos.end(), v) != vistos.end()) continue;
            vistos.push_back(v);
        }
        if (algum) out += separador;
        out += v;
        algum = true;
    }
    return algum ? db::Value(out) : db::Value();
}

}  // namespace zempo::erp
