#include "purchasing/rules/ReclassificacaoPesagens.h"

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/format.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace zempo {

namespace {

using db::Value;

constexpr const char* kSqlClasse = R"(SELECT ID_CLASSIFICACAO_PESAGEM
  FROM ZEMPO_PEC.CLASSIFICACAO_PESAGEM
 WHERE :PESO_TOTAL BETWEEN PESO_INICIAL AND PESO_FINAL
   AND ATIVO = 1
   AND ID_ESPECIE_GADO = :ID_ESPECIE_GADO
   AND CODIGO_EMPRESA = :CODIGO_EMPRESA)";

constexpr const char* kBlocoPesagem = R"(BEGIN
  zempo.pkg_rpl.enable_replication_mode;
  UPDATE ZEMPO_PEC.CARCACA_PESAGEM
     SET ID_CLASSIFICACAO_PESAGEM = :ID_CLASSIFICACAO_PESAGEM,
         ID_QUALIDADE_CARCACA = :ID_QUALIDADE_CARCACA,
         ID_TIPIFICACAO_GADO = :ID_TIPIFICACAO_GADO,
         ID_ESPECIE_GADO = :ID_ESPECIE_GADO,
         ID_TIPIFICACAO_GADO_B = :ID_TIPIFICACAO_GADO_B,
         ID_QUALIDADE_CARCACA_B = :ID_QUALIDADE_CARCACA_B,
         MODIFICADO = 1
   WHERE ID_CARCACA_PESAGEM = :ID_CARCACA_PESAGEM;
  zempo.pkg_rpl.disable_replication_mode;
EXCEPTION
  WHEN OTHERS THEN
    zempo.pkg_rpl.disable_replication_mode;
    RAISE;
END;)";

constexpr const char* kBlocoRegistro = R"(BEGIN
  zempo.pkg_rpl.enable_replication_mode;
  UPDATE zempo_pec.registro_abate
     SET id_especie = :ID_ESPECIE_GADO,
         id_qualidade = :ID_QUALIDADE_CARCACA,
         id_tipificacao = :ID_TIPIFICACAO_GADO,
         id_qualidade_b = :ID_QUALIDADE_CARCACA_B,
         id_tipificacao_b = :ID_TIPIFICACAO_GADO_B
   WHERE id_carcaca_pesagem = :ID_CARCACA_PESAGEM;
  zempo.pkg_rpl.disable_replication_mode;
EXCEPTION
  WHEN OTHERS THEN
    zempo.pkg_rpl.disable_replication_mode;
    RAISE;
END;)";

// The lot and the values of a weighing its lot's price lines are grouped by, as stored.
constexpr const char* kSqlGrupoPesagem = R"(SELECT ID_LOTE_ABATE,
       ID_CLASSIFICACAO_PESAGEM,
       ID_TIPIFICACAO_GADO,
       ID_QUALIDADE_CARCACA,
       ID_ESPECIE_GADO
  FROM ZEMPO_PEC.CARCACA_PESAGEM
 WHERE ID_CARCACA_PESAGEM = :ID_CARCACA_PESAGEM)";

// A lot whose price lines were built and that is not released for invoicing: its lines are
// still the weighings' to follow.
constexpr const char* kSqlLinhasASeguir = R"(SELECT COUNT(*)
  FROM ZEMPO_PEC.LOTE_ABATE L
 WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE
   AND L.DATA_LIBERACAO_FAT IS NULL
   AND L.DATA_LIBERACAO_FAT_WF IS NULL
   AND EXISTS (SELECT 1
                 FROM ZEMPO_PEC.LOTE_ABATE_PRECO P
                WHERE P.ID_LOTE_ABATE = L.ID_LOTE_ABATE))";

constexpr const char* kBlocoLinhasPreco =
    "BEGIN zempo_pec.pkg_ordem_compra_gado.gerar_lote_abate_preco_lote(:id_lote_abate); END;";

// What the clerk corrected on a lot's lines, by the line's group: the discount percent, the
// negotiated and adjusted unit prices with their reason and approval, the bonus and the
// species of the invoice and of the reference price. Heads, weights and the line's Funrural
// follow the weighings.
constexpr const char* kSqlCorrecoes = R"(SELECT TIPO_PESO,
       ID_CLASSIFICACAO_PESAGEM,
       ID_TIPIFICACAO_GADO,
       ID_QUALIDADE_CARCACA,
       ID_IDADE,
       DESCONTO,
       VALOR_UNITARIO_ORIGINAL,
       VALOR_UNITARIO,
       TIPO_BONUS,
       VALOR_BONUS,
       ID_ESPECIE_GADO_NOTA,
       ESPECIE_PAUTA,
       JUSTIFICATIVA_ALTERACAO_VALOR,
       ID_MOTIVO_RECLASSIFICACAO,
       SITUACAO_APROVACAO
  FROM ZEMPO_PEC.LOTE_ABATE_PRECO
 WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE
   AND ID_LOTE_ABATE_PRECO_CONDENACAO IS NULL)";

// The corrections back on the rebuilt line of the same group; a typed discount nets the
// line's gross weight as the lot prices do.
constexpr const char* kSqlReaplicaCorrecoes = R"(UPDATE ZEMPO_PEC.LOTE_ABATE_PRECO
   SET DESCONTO = :DESCONTO,
       PESO_LIQUIDO = CASE WHEN NVL(:DESCONTO, 0) > 0
                           THEN ROUND(PESO - PESO * :DESCONTO / 100 - NVL(DESCONTO_PESO, 0), 3)
                           ELSE PESO_LIQUIDO END,
       VALOR_UNITARIO_ORIGINAL = :VALOR_UNITARIO_ORIGINAL,
       VALOR_UNITARIO = :VALOR_UNITARIO,
       TIPO_BONUS = :TIPO_BONUS,
       VALOR_BONUS = :VALOR_BONUS,
       ID_ESPECIE_GADO_NOTA = :ID_ESPECIE_GADO_NOTA,
       ESPECIE_PAUTA = :ESPECIE_PAUTA,
       JUSTIFICATIVA_ALTERACAO_VALOR = :JUSTIFICATIVA_ALTERACAO_VALOR,
       ID_MOTIVO_RECLASSIFICACAO = :ID_MOTIVO_RECLASSIFICACAO,
       SITUACAO_APROVACAO = :SITUACAO_APROVACAO
 WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE
   AND TIPO_PESO = :TIPO_PESO
   AND ((ID_CLASSIFICACAO_PESAGEM IS NULL AND :ID_CLASSIFICACAO_PESAGEM IS NULL)
        OR ID_CLASSIFICACAO_PESAGEM = :ID_CLASSIFICACAO_PESAGEM)
   AND ((ID_TIPIFICACAO_GADO IS NULL AND :ID_TIPIFICACAO_GADO IS NULL)
        OR ID_TIPIFICACAO_GADO = :ID_TIPIFICACAO_GADO)
   AND ((ID_QUALIDADE_CARCACA IS NULL AND :ID_QUALIDADE_CARCACA IS NULL)
        OR ID_QUALIDADE_CARCACA = :ID_QUALIDADE_CARCACA)
   AND ((ID_IDADE IS NULL AND :ID_IDADE IS NULL) OR ID_IDADE = :ID_IDADE))";
// The columns of kSqlCorrecoes in their order, as kSqlReaplicaCorrecoes binds them.
const char* const kColunasCorrecoes[] = {"TIPO_PESO",
                                         "ID_CLASSIFICACAO_PESAGEM",
                                         "ID_TIPIFICACAO_GADO",
                                         "ID_QUALIDADE_CARCACA",
                                         "ID_IDADE",
                                         "DESCONTO",
                                         "VALOR_UNITARIO_ORIGINAL",
                                         "VALOR_UNITARIO",
                                         "TIPO_BONUS",
                                         "VALOR_BONUS",
                                         "ID_ESPECIE_GADO_NOTA",
                                         "ESPECIE_PAUTA",
                                         "JUSTIFICATIVA_ALTERACAO_VALOR",
                                         "ID_MOTIVO_RECLASSIFICACAO",
                                         "SITUACAO_APROVACAO"};

// Rebuilds the lot's lines from its weighings, keeping what the clerk corrected on the lines
// whose group is still weighed.
void refazLinhasPreco(db::Session& s, const Value& lote) {
    std::vector<db::Binds> correcoes;
    auto st = s.prepare(kSqlCorrecoes);
    st->bind("ID_LOTE_ABATE", lote);
    for (st->execute(); st->hasRow(); st->next()) {
        db::Binds b{{"ID_LOTE_ABATE", lote}};
        int i = 0;
        for (const char* coluna : kColunasCorrecoes) b.emplace_back(coluna, st->value(i++));
        correcoes.push_back(std::move(b));
    }
    st.reset();
    s.execute(kBlocoLinhasPreco, {{"id_lote_abate", lote}});
    for (const db::Binds& b : correcoes) s.execute(kSqlReaplicaCorrecoes, b);
}

bool mesmoGrupo(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    if (a.isNumber() && b.isNumber()) return a.asFloat() == b.asFloat();
    return a.asString() == b.asString();
}

std::string inteiro(const Value& v) {
    return v.isNull() ? std::string() : std::to_string(std::llround(v.asFloat()));
}

}  // namespace

void GravaReclassificacao(db::Session& s, const std::vector<PesagemReclassificada>& pesagens,
                          bool bandaB) {
    // One unit: a refusal of any weighing leaves every weighing (and whatever the caller wrote
    // before) as it was.
    db::Transaction unidade(s);
    // The lots of the weighings whose class, typification, quality or species changed.
    std::set<long long> lotesAlterados;
    for (const PesagemReclassificada& p : pesagens) {
        const Value classe = s.selectValue(kSqlClasse, {{"PESO_TOTAL", Value(p.pesoTotal)},
                                                        {"ID_ESPECIE_GADO", p.especie},
                                                        {"CODIGO_EMPRESA", p.codigoEmpresa}});
        if (classe.isNull())
            throw std::runtime_error(
                "Atenção! Classificação Pesagem não localizada! Espécie: " + p.descricaoEspecie +
                " Peso: " + db::floatToStr(p.pesoTotal) + " Empresa: " + inteiro(p.codigoEmpresa));
        const db::Binds binds{
            {"ID_QUALIDADE_CARCACA", p.qualidadeA},
            {"ID_TIPIFICACAO_GADO", p.tipificacaoA},
            {"ID_ESPECIE_GADO", p.especie},
            {"ID_TIPIFICACAO_GADO_B", bandaB ? p.tipificacaoB : Value()},
            {"ID_QUALIDADE_CARCACA_B", bandaB ? p.qualidadeB : Value()},
            {"ID_CARCACA_PESAGEM", p.idCarcacaPesagem},
        };
        auto antes = s.prepare(kSqlGrupoPesagem);
        antes->bind("ID_CARCACA_PESAGEM", p.idCarcacaPesagem);
        antes->execute();
        if (antes->hasRow() && !antes->value(0).isNull() &&
            !(mesmoGrupo(antes->value(1), classe) && mesmoGrupo(antes->value(2), p.tipificacaoA) &&
              mesmoGrupo(antes->value(3), p.qualidadeA) && mesmoGrupo(antes->value(4), p.especie)))
            lotesAlterados.insert(std::llround(antes->value(0).asFloat()));
        antes.reset();
        db::Binds pesagem = binds;
        pesagem.emplace_back("ID_CLASSIFICACAO_PESAGEM", classe);
        s.execute(kBlocoPesagem, pesagem);
        s.execute(kBlocoRegistro, binds);
    }
    // A lot not yet released settles what its weighings are: its price lines are built again
    // from them, as the weighing close built them, in the same unit as the weighings, with the
    // clerk's corrections of each group still weighed. A lot whose weighings kept their groups
    // keeps its lines as the clerk left them.
    for (long long lote : lotesAlterados) {
        const db::Binds b{{"ID_LOTE_ABATE", Value(lote)}};
        if (s.selectValue(kSqlLinhasASeguir, b).asInteger() == 0) continue;
        refazLinhasPreco(s, Value(lote));
    }
    unidade.commit();
}

}  // namespace zempo
