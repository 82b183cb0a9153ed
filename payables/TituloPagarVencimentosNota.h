#pragma once
// TF_Titulo_Pagar_Vencimentos_Notas_Entrada ("Vencimentos da Nota de Entrada"): every payable
// of an entry note (those its due-date rows name, else those that point to it) with its open
// and paid amounts. Read only.
#include <cstdint>
#include <memory>

#include "forms/base/Form5.h"

namespace zempo::db {
class DataSource;
class Query;
}  // namespace zempo::db
namespace zempo::ui {
class DataGrid;
}

namespace zempo {

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(
        QWidget* parent = nullptr,
        const QString& name = "F_Titulo_Pagar_Vencimentos_Notas_Entrada");
    ~TF_Titulo_Pagar_Vencimentos_Notas_Entrada() override;

    // The note to show (set before the show).
    int64_t pb_Sequencial_Nota_Entrada = 0;
    db::Query* Q_VencimentosNotaEntrada;
    ui::DataGrid* DBGrid1;

    void FormShow(QObject* Sender) override;

private:
    std::unique_ptr<db::Query> m_query;
    std::unique_ptr<db::DataSource> m_ds;
};

}  // namespace zempo
