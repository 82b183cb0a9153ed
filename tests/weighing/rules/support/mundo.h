#pragma once
// The weighing tests' world: two companies (1 Barretos, 2 Araguaína) that USUARIO1 may work
// for, their parameters (dead animals in transport and in quarantine marked by destinations 4
// and 5), stock-control version 1 quartering the module's carcasses ('P'), the species BOI (1,
// product 1), VACA (2, product 2) and NOVILHA (3, no product), the weight classes of BOI (company
// 1: 10 up to 240 kg, 11 from 240.01 to 270, 12 above; company 2: 20 for any weight), quality 1
// and destinations 1 NORMAL, 4 and 5. Orders 1 (company 1) and 2 (company 2) slaughter today,
// order 3 (company 1) yesterday; each has a receiving of 10 heads of BOI (item order * 10 + 1).
// Lots 10 (order 1), 20 (order 2) and 30 (order 3) have those 10 heads in their pens; lot 40
// (order 1, today) has no pens.
#include <memory>
#include <string>

#include "platform/db/session.h"
#include "tests/support/testdb.h"

namespace zempo::pesagem_test {

struct Carcaca {
    double id;
    double lote;
    double peso1 = 120;
    double peso2 = 125;
    std::string origem = "M";
    double especie = 1;
    double tipificacao = 1;
    double classificacao = 11;
    double endereco = 0;  // half A; 0 none
    double enderecoB = 0;
};

// The world on a session of USUARIO1.
class Mundo {
public:
    Mundo();
    db::Session& s() { return *session; }
    void executa(const std::string& sql, const db::Binds& binds = {});
    double numero(const std::string& sql, const db::Binds& binds = {});
    void insere(const Carcaca& c);
    // Settlement a of lot l: closed and cancelled flags.
    void acerto(double a, double lote, int encerrado, int cancelado);

    double hoje = 0;
    test::TestDatabase database;
    std::unique_ptr<db::Session> session;
};

}  // namespace zempo::pesagem_test
