#include "weighing/EnderecoCarcaca.h"

#include <cmath>
#include <stdexcept>

#include "platform/db/format.h"
#include "platform/db/statement.h"

namespace zempo {

namespace {
using db::Value;

const char* const kCabecaPesquisa = R"(SELECT /*PRG# 7415*/
       E.ID_ENDERECO_ALMOXARIFADO "Código",
       E.DESCRICAO "Descrição"
  FROM ZEMPO_MAT.ENDERECO_ALMOXARIFADO E
  JOIN ZEMPO_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO
  JOIN ZEMPO_MAT.CAMARA CAMARA ON CAMARA.ID_CAMARA = E.ID_CAMARA
 WHERE CAMARA.TIPO_CAMARA IN ('C', 'S')
   AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND E.ATIVO = 1
   AND CAMARA.ATIVO = 1
)";

// Carcasses at the address :ID still in stock; one with both halves there counts once.
const char* const kPecasNoEndereco = R"((SELECT COUNT(C.ID_CARCACA_PESAGEM)
          FROM ZEMPO_PEC.CARCACA_PESAGEM C
          LEFT JOIN ZEMPO_PEC.REGISTRO_ABATE R ON R.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM
         WHERE (C.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO
                OR C.ID_ENDERECO_ALMOXARIFADO_B = E.ID_ENDERECO_ALMOXARIFADO)
           AND C.DATA_BAIXA IS NULL))";

// A count as a message shows it: whole numbers without decimals.
std::string texto(double n) {
    if (std::floor(n) == n && std::fabs(n) < 1e15) return std::to_string(static_cast<long long>(n));
    return db::formatFloat("0.######", n);
}

double numero(const Value& v) {
    return v.isNull() ? 0 : v.asFloat();
}

[[noreturn]] void recusa(const std::string& mensagem) {
    throw std::runtime_error(mensagem);
}
}  // namespace

const std::string& SqlPesquisaEnderecoDia() {
    static const std::string sql = std::string(kCabecaPesquisa).append(R"(   AND CAMARA.CAPACIDADE >
       (SELECT COUNT(*)
          FROM ZEMPO_PEC.REGISTRO_ABATE RA
         WHERE RA.DATA_ABATE = :DATA_ABATE
           AND RA.ID_ENDERECO_ALMOXARIFADO IN
               (SELECT EC.ID_ENDERECO_ALMOXARIFADO
                  FROM ZEMPO_MAT.ENDERECO_ALMOXARIFADO EC
                 WHERE EC.ID_CAMARA = CAMARA.ID_CAMARA))
   AND (EXISTS (SELECT 1
                  FROM ZEMPO_PEC.HISTORICO_ABERTURA_CAMARA H
                 WHERE H.ID_CAMARA = CAMARA.ID_CAMARA
                   AND H.LIBERADA = 1
                   AND H.DATA_ABATE = (SELECT MAX(H2.DATA_ABATE)
                                         FROM ZEMPO_PEC.HISTORICO_ABERTURA_CAMARA H2
                                        WHERE H2.ID_CAMARA = CAMARA.ID_CAMARA
                                          AND H2.DATA_ABATE <> :DATA_ABATE))
        OR NOT EXISTS (SELECT 1
                         FROM ZEMPO_PEC.HISTORICO_ABERTURA_CAMARA H3
                        WHERE H3.ID_CAMARA = CAMARA.ID_CAMARA
                          AND H3.DATA_ABATE <> :DATA_ABATE))
 ORDER BY CAMARA.SEQUENCIA_ARMAZENAGEM)");
    return sql;
}

db::Binds ParametrosPesquisaEnderecoDia(double empresa, double dataAbate) {
    return {{"CODIGO_EMPRESA", Value(empresa)}, {"DATA_ABATE", Value::date(std::floor(dataAbate))}};
}

const std::string& SqlPesquisaEnderecoPadrao() {
    static const std::string sql =
        std::string(kCabecaPesquisa).append(" ORDER BY CAMARA.SEQUENCIA_ARMAZENAGEM");
    return sql;
}

std::optional<std::string> DescricaoEnderecoPesquisa(db::Session& s, const std::string& pesquisa,
                                                     const db::Binds& parametros, double endereco) {
    db::Binds binds = parametros;
    binds.emplace_back("ENDERECO_PESQUISADO", Value(endereco));
    auto st = s.prepare("SELECT X.\"Descrição\" FROM (" + pesquisa +
                        ") X WHERE X.\"Código\" = :ENDERECO_PESQUISADO");
    for (const auto& [nome, valor] : binds)
        if (st->paramIndex(nome) >= 0) st->bind(nome, valor);
    st->execute();
    if (!st->hasRow()) return std::nullopt;
    return st->value(0).asString();
}

void ValidaCamaraEnderecoCarcaca(db::Session& s, double endereco) {
    const Value id(endereco);
    {
        auto st = s.prepare(
            "SELECT C.DESCRICAO, C.TIPO_CAMARA, C.ATIVO FROM ZEMPO_MAT.ENDERECO_ALMOXARIFADO E "
            "JOIN ZEMPO_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA "
            "WHERE E.ID_ENDERECO_ALMOXARIFADO = :ID");
        st->bind("ID", id);
        st->execute();
        if (st->hasRow()) {
            const std::string tipo = st->value(1).asString();
            if (tipo != "C" && tipo != "S")
                recusa(
                    "O Endereçamento só pode ser Tipo de Câmara \"Carcaça\" ou \"Carcaça "
                    "Sequestro\"! Por favor, verifique!");
        }
    }
    auto st = s.prepare(R"(SELECT MB.DESCRICAO
  FROM ZEMPO_MAT.HISTORICO_BLOQUEIO_ENDERECO H
  JOIN ZEMPO_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = H.ID_ENDERECO_ALMOXARIFADO
  JOIN ZEMPO_MAT.MOTIVO_BLOQUEIO_ENDERECO MB ON MB.ID_MOTIVO_BLOQUEIO_ENDERECO = H.ID_MOTIVO_BLOQUEIO_ENDERECO
 WHERE H.ID_ENDERECO_ALMOXARIFADO = :ID
   AND H.TIPO = 'B'
   AND E.SITUACAO = 'B'
 ORDER BY H.DATA DESC)");
    st->bind("ID", id);
    st->execute();
    if (st->hasRow())
        recusa("Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: \"" +
               st->value(0).asString() + "\" !");
}

void ValidaEnderecoCarcaca(db::Session& s, double endereco, double especie) {
    // the chamber and the blocks
    ValidaCamaraEnderecoCarcaca(s, endereco);

    // the address, active and found
    auto e = s.prepare(std::string(R"(SELECT E.ID_ENDERECO_ALMOXARIFADO,
       E.DESCRICAO,
       E.ID_CAMARA,
       E.CODIGO_ALMOXARIFADO,
       E.ALOCADO,
       E.TIPO_ENDERECO,
       E.NUMERO_POSICOES,
       NVL(E.MODO_ARMAZENAGEM, 'C') MODO_ARMAZENAGEM,
       NVL(E.PERMITE_MISTURAR_PRODUTOS, 1) PERMITE_MISTURAR_PRODUTOS,
       '(' || E.DESCRICAO || ')' ENDERECO,
       )")
                           .append(kPecasNoEndereco)
                           .append(R"( QUANTIDADE_ENDERECADA,
       NVL(E.NUMERO_POSICOES, 0) - )")
                           .append(kPecasNoEndereco)
                           .append(R"( NUMERO_POSICOES_DISPONIVEL
  FROM ZEMPO_MAT.ENDERECO_ALMOXARIFADO E
 WHERE E.ID_ENDERECO_ALMOXARIFADO = :ID
   AND E.ATIVO = 1)"));
    e->bind("ID", Value(endereco));
    e->execute();
    if (!e->hasRow()) recusa("Operação não permitida! Endereço não encontrado ou não disponível!");
    const std::string tipo = e->value(5).asString();
    const double posicoes = numero(e->value(6));
    const bool misturar = numero(e->value(8)) != 0;
    const std::string nome = e->value(9).asString();
    const double pecas = numero(e->value(10));
    const double livres = numero(e->value(11));

    // what the address holds
    if (e->value(7).asString() != "C")
        recusa(
            "Não é permitido endereçar Peças em Endereços configurados para Armazenar Pallets! "
            "Por favor, verifique!");
    if (tipo == "U" && pecas >= 1)
        recusa("Operação não permitida! O Endereço " + nome +
               " é do tipo Único e já existe uma Carcaça endereçada!");
    if (numero(e->value(4)) == 1 && tipo == "U")
        recusa("Operação não permitida! Endereço informado já alocado!");
    if (tipo == "C" && livres < 1)
        recusa("Operação não permitida! O Endereço " + nome +
               " é do tipo Coletivo com Capacidade para " + texto(posicoes) +
               " Peças, e já existem " + texto(pecas) + " Peças endereçadas!");

    // the species' product
    double produto = 0;
    {
        auto p = s.prepare(
            "SELECT NVL(PR.SEQUENCIAL_PRODUTO, 0), EG.ID_ESPECIE_GADO || ' - ' || EG.DESCRICAO "
            "  FROM ZEMPO_PEC.ESPECIE_GADO EG "
            "  LEFT JOIN ZEMPO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = EG.SEQUENCIAL_PRODUTO "
            " WHERE EG.ID_ESPECIE_GADO = :ESPECIE");
        p->bind("ESPECIE", Value(especie));
        p->execute();
        if (p->hasRow()) {
            produto = numero(p->value(0));
            if (produto == 0)
                recusa("Produto não parametrizado na Espécie de Gado " + p->value(1).asString() +
                       "! Por favor, verifique!");
        }
    }

    // one product only, unless the address mixes products
    if (misturar) return;
    auto m = s.prepare(R"(SELECT PR.SEQUENCIAL_PRODUTO,
       PR.CODIGO_PRODUTO,
       PR.DESCRICAO,
       (SELECT COUNT(*)
          FROM ZEMPO_PEC.CARCACA_PESAGEM C2
          JOIN ZEMPO_PEC.REGISTRO_ABATE R2 ON R2.ID_CARCACA_PESAGEM = C2.ID_CARCACA_PESAGEM
         WHERE C2.ID_ENDERECO_ALMOXARIFADO = :ID OR C2.ID_ENDERECO_ALMOXARIFADO_B = :ID) QUANTIDADE
  FROM ZEMPO_PEC.CARCACA_PESAGEM C
  JOIN ZEMPO_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO
  JOIN ZEMPO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = EG.SEQUENCIAL_PRODUTO
 WHERE (C.ID_ENDERECO_ALMOXARIFADO = :ID OR C.ID_ENDERECO_ALMOXARIFADO_B = :ID)
   AND C.DATA_BAIXA IS NULL
   AND PR.SEQUENCIAL_PRODUTO <> :PRODUTO
 GROUP BY PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO
 ORDER BY PR.SEQUENCIAL_PRODUTO)");
    m->bind("ID", Value(endereco));
    m->bind("PRODUTO", Value(produto));
    m->execute();
    if (m->hasRow())
        recusa("Já existem " + texto(numero(m->value(3))) + " Peças do Produto " +
               m->value(1).asString() + " - " + m->value(2).asString() +
               "  endereçadas neste endereço, e não é permitido misturar Produtos! Por favor, "
               "verifique!");
}

}  // namespace zempo
