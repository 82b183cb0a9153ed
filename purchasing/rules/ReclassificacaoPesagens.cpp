#include "purchasing/rules/ReclassificacaoPesagens.h"

#include <cmath>
#include <set>
#include <stdexcept>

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
    // from them, as the weighing close built them, in the same unit as the weighings. A lot
    // whose weighings kept their groups keeps its lines as the clerk left them.
    for (long long lote : lotesAlterados) {
        const db::Binds b{{"ID_LOTE_ABATE", Value(lote)}};
        if (s.selectValue(kSqlLinhasASeguir, b).asInteger() == 0) continue;
        s.execute(kBlocoLinhasPreco, {{"id_lote_abate", Value(lote)}});
    }
    unidade.commit();
}

}  // namespace zempo
