#include "purchasing/OrdemCompraDetalhe.h"

#include <initializer_list>
#include <vector>

#include "forms/base/EntryGrid5.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/widgets.h"
#include "purchasing/OrdemCompra.h"

namespace zempo {

TF_OrdemCompraDetalhe* F_OrdemCompraDetalhe = nullptr;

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

TF_OrdemCompraDetalhe::TF_OrdemCompraDetalhe(QWidget* parent, const QString& name)
    : TF_DetailGrid5(parent, name) {
    setCaption("Ordem de Compra");
    setClientSize(520, 190);
    struct Linha {
        ui::Label*& rotulo;
        const char* nomeRotulo;
        const char* legenda;
        int y;
    };
    const Linha linhas[] = {
        {Label2, "Label2", "Pecuarista", 56},
        {Label3, "Label3", "Propriedade Rural", 86},
        {Label4, "Label4", "Abate", 116},
        {Label5, "Label5", "Procedência", 146},
    };
    for (const Linha& l : linhas) {
        l.rotulo = new ui::Label(this, l.nomeRotulo, l.legenda);
        l.rotulo->move(12, l.y + 3);
    }
    auto vincula = [](auto* controle, const QRect& r, const char* campo) {
        controle->setGeometry(r);
        controle->setDataField(campo);
        return controle;
    };
    DBEdit2 = vincula(new ui::DBEdit(this, "DBEdit2"), {130, 56, 90, 22}, "Código Pecuarista");
    DBEdit2->onExit = [this](QObject* s) { DBEdit2Exit(s); };
    DBText_Pecuarista =
        vincula(new ui::DBText(this, "DBText_Pecuarista"), {228, 59, 280, 18}, "Pecuarista");
    DBEdit3 = vincula(new ui::DBEdit(this, "DBEdit3"), {130, 86, 90, 22}, "ID_PROPRIEDADE_RURAL");
    DBEdit3->onExit = [this](QObject* s) { DBEdit3Exit(s); };
    DBText_Propriedade = vincula(new ui::DBText(this, "DBText_Propriedade"), {228, 89, 280, 18},
                                 "Propriedade Rural");
    AdrockDBDateTimeEdit2 = vincula(new ui::DBDateEdit(this, "AdrockDBDateTimeEdit2"),
                                    {130, 116, 110, 22}, "Data Abate");
    DBEdt_Procedencia =
        vincula(new ui::DBEdit(this, "DBEdt_Procedencia"), {130, 146, 90, 22}, "SIGLA");
    DBEdt_Procedencia->onExit = [this](QObject* s) { DBEdt_ProcedenciaExit(s); };
    FirstTabField = DBEdit2;
}

TF_OrdemCompraDetalhe::~TF_OrdemCompraDetalhe() {
    if (F_OrdemCompra) DesligaControles(this, F_OrdemCompra->DS_MainTable);
}

void TF_OrdemCompraDetalhe::liga() {
    db::DataSource* origem = F_OrdemCompra ? F_OrdemCompra->DS_MainTable : nullptr;
    for (ui::DataBinding* b : std::initializer_list<ui::DataBinding*>{
             DBEdit2, DBText_Pecuarista, DBEdit3, DBText_Propriedade, AdrockDBDateTimeEdit2,
             DBEdt_Procedencia})
        if (b->dataSource() != origem) b->setDataSource(origem);
}

void TF_OrdemCompraDetalhe::FormShow(QObject* Sender) {
    liga();
    TF_DetailGrid5::FormShow(Sender);
    if (MainTable) {
        const db::Field* modifica = MainTable->findField("ID_MODIFICA_OC");
        v_id_modifica_oc = modifica ? modifica->asFloat() : 0;
    }
}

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
