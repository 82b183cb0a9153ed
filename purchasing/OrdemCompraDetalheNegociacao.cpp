#include <vector>

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/toolbar.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraDetalhe.h"

namespace zempo {

namespace {

using db::Value;

// The first row the value of the order's field finds (bound as :CHAVE); none for an empty
// value or when nothing matches.
std::vector<Value> busca(db::Query& ordem, const char* campo, const char* sql) {
    std::vector<Value> linha;
    const db::Field& chave = ordem.fieldByName(campo);
    if (chave.isNull()) return linha;
    auto st = ConexaoDe(ordem).prepare(sql);
    st->bind("CHAVE", chave.value());
    st->execute();
    if (st->hasRow())
        for (int i = 0; i < st->columnCount(); ++i) linha.push_back(st->value(i));
    return linha;
}

// Writes the columns of a row found by busca into the order's fields (Null when none).
void preenche(db::Query& ordem, const std::vector<Value>& linha,
              std::initializer_list<const char*> campos) {
    size_t i = 0;
    for (const char* campo : campos) {
        ordem.fieldByName(campo).setValue(i < linha.size() ? linha[i] : Value());
        ++i;
    }
}

}  // namespace

void TF_OrdemCompraDetalhe::criaNegociacao() {
    DBEdt_Procedencia->onExit = [this](QObject* s) { DBEdt_ProcedenciaExit(s); };
}

void TF_OrdemCompraDetalhe::DBEdit4Exit(QObject*) {}
void TF_OrdemCompraDetalhe::b_moedaClick(QObject*) {}
void TF_OrdemCompraDetalhe::cxDBRadioGroup1Click(QObject*) {}
void TF_OrdemCompraDetalhe::ConfiguraResponsavelAbate(const QString&) {}
void TF_OrdemCompraDetalhe::DBEDT_ResponsavelAbateExit(QObject*) {}
void TF_OrdemCompraDetalhe::BTN_ResponsavelAbateClick(QObject*) {}
void TF_OrdemCompraDetalhe::b_destino_abateClick(QObject*) {}
void TF_OrdemCompraDetalhe::cxDBRadioGroupNegociacaoClick(QObject*) {}
void TF_OrdemCompraDetalhe::AdrockDBRadioGroup1Click(QObject*) {}
void TF_OrdemCompraDetalhe::DBEdit6Exit(QObject*) {}
void TF_OrdemCompraDetalhe::b_transportadoraClick(QObject*) {}

void TF_OrdemCompraDetalhe::DBEdt_ProcedenciaExit(QObject*) {
    if (!MainTable || !MainTable->isEditing()) return;
    const std::vector<Value> destino =
        busca(*MainTable, "SIGLA",
              "SELECT ID_DESTINO_ABATE, DESCRICAO, NVL(RASTREADO, 0), EXIGE_CONFERENCIA_ASSINATURA "
              "FROM ZEMPO_PEC.DESTINO_ABATE "
              "WHERE SIGLA = :CHAVE AND TIPO_DESTINO = 'P' AND NVL(ATIVO, 1) = 1");
    preenche(*MainTable, destino,
             {"ID_DESTINO_ABATE", "DESCRICAO_DESTINO_ABATE", "RASTREADO",
              "EXIGE_CONFERENCIA_ASSINATURA"});
    if (destino.empty()) MainTable->fieldByName("RASTREADO").setValue(Value(0));
}

}  // namespace zempo
