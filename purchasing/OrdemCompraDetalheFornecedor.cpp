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

void TF_OrdemCompraDetalhe::criaFornecedor() {
    DBEdit2->onExit = [this](QObject* s) { DBEdit2Exit(s); };
    DBEdit3->onExit = [this](QObject* s) { DBEdit3Exit(s); };
}

void TF_OrdemCompraDetalhe::SpeedButton12Click(QObject*) {}
void TF_OrdemCompraDetalhe::DBEdit1Enter(QObject*) {}
void TF_OrdemCompraDetalhe::DBEdit1Exit(QObject*) {}
void TF_OrdemCompraDetalhe::SpeedButton9Click(QObject*) {}
void TF_OrdemCompraDetalhe::SpeedButton10Click(QObject*) {}
void TF_OrdemCompraDetalhe::DBEdit3Enter(QObject*) {}
void TF_OrdemCompraDetalhe::SpeedButton14Click(QObject*) {}
void TF_OrdemCompraDetalhe::DBEdit7Exit(QObject*) {}
void TF_OrdemCompraDetalhe::VerificaCartaoAssinatura() {}

// ---------------------------------------------------------------- exit handlers of the header

void TF_OrdemCompraDetalhe::DBEdit2Exit(QObject*) {
    if (!MainTable || !MainTable->isEditing()) return;
    const std::vector<Value> entidade =
        busca(*MainTable, "Código Pecuarista",
              "SELECT ID_ENTIDADE, ID_ENTIDADE, NOME FROM ZEMPO_VEN.ENTIDADE "
              "WHERE CODIGO_ENTIDADE = :CHAVE");
    preenche(*MainTable, entidade, {"ID_ENTIDADE_PROPRIETARIO", "ID_PECUARISTA", "Pecuarista"});
}

void TF_OrdemCompraDetalhe::DBEdit3Exit(QObject*) {
    if (!MainTable || !MainTable->isEditing()) return;
    const std::vector<Value> propriedade =
        busca(*MainTable, "ID_PROPRIEDADE_RURAL",
              "SELECT DESCRICAO, NUMERO_CAR FROM ZEMPO_PEC.PROPRIEDADE_RURAL "
              "WHERE ID_PROPRIEDADE_RURAL = :CHAVE");
    preenche(*MainTable, propriedade, {"Propriedade Rural", "NUMERO_CAR"});
}

}  // namespace zempo
