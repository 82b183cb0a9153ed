#pragma once
// The payables tests: a fresh ERP database with two companies (1 Barretos, 2 Araguaína), the
// currencies 1 (real, national) and 2 (dollar), the species DUP (1), TIT (2) and ADT (3) of
// which USUARIO1 may use all, suppliers 101 (natural person, entity 101) and 103 (company,
// entity 103), an employee row of USUARIO1 who sees every payable, company parameters
// (collection place 1, altering approved payables allowed in company 2), and a session of
// USUARIO1 on it.
#include <memory>
#include <optional>
#include <string>

#include "platform/db/session.h"
#include "platform/db/value.h"
#include "tests/support/testdb.h"

namespace zempo::titulos_test {

struct Titulo {
    int chave;
    int diasVencimento = 10;  // due date: today plus this many days
    double valor = 1000;
    std::string origem = "D";
    int empresa = 1;
    int fornecedor = 101;
    std::string numero = "NF-1";
    int especie = 1;
    int indice = 1;
    std::string situacaoAprovacao = "N";
    int diasEmissao = -1;
    bool liquidado = false;
    std::string usuario = "USUARIO1";
};

class MundoTitulos {
public:
    MundoTitulos();

    void executa(const std::string& sql, const db::Binds& binds = {});
    db::Value valor(const std::string& sql, const db::Binds& binds = {});
    void insere(const Titulo& t);
    // A payment of payable `chave` yesterday through the company's account (bank 237, branch
    // 3391, account 55012-7, TED document 88123), of `valorBruto` when one is given.
    void pagaPelaContaDaEmpresa(int chave, std::optional<double> valorBruto = std::nullopt);

    double hoje = 0;
    test::TestDatabase database;
    std::unique_ptr<db::Session> session;
};

}  // namespace zempo::titulos_test
