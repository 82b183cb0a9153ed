#include "purchasing/rules/ReclassificacaoPesagens.h"

#include <cmath>
#include <stdexcept>

#include "platform/db/format.h"
#include "platform/db/session.h"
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

std::string inteiro(const Value& v) {
    return v.isNull() ? std::string() : std::to_string(std::llround(v.asFloat()));
}

}  // namespace

void GravaReclassificacao(db::Session& s, const std::vector<PesagemReclassificada>& pesagens,
                          bool bandaB) {
    // One unit: a refusal of any weighing leaves every weighing (and whatever the caller wrote
    // before) as it was.
    db::Transaction unidade(s);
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
        db::Binds pesagem = binds;
        pesagem.emplace_back("ID_CLASSIFICACAO_PESAGEM", classe);
        s.execute(kBlocoPesagem, pesagem);
        s.execute(kBlocoRegistro, binds);
    }
    unidade.commit();
}

}  // namespace zempo
