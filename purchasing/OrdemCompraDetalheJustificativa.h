#pragma once
// The reason for changing the unit value of a lot price. OK writes the chosen reason into the
// lot price at once (it stays there even when the price change is abandoned afterwards); the
// caller reads the modal result (Cancel: no reason given).
#include <memory>

#include "forms/base/Filter5.h"

namespace zempo::db {
class DataSource;
class Query;
}  // namespace zempo::db

namespace zempo::ui {
class DBLookupComboBox;
class Label;
}  // namespace zempo::ui

namespace zempo {

class TF_OrdemCompraDetalheJustificativa : public TFilter5 {
    Q_OBJECT
public:
    // loteAbatePreco: the order detail's lot prices, on the row being changed.
    explicit TF_OrdemCompraDetalheJustificativa(
        db::Query& loteAbatePreco, QWidget* parent = nullptr,
        const QString& name = "F_OrdemCompraDetalheJustificativa");
    ~TF_OrdemCompraDetalheJustificativa() override;

    ui::Label* Label1;
    ui::DBLookupComboBox* DBLookupComboBox1;
    std::unique_ptr<db::Query> Q_MotivoReclassificacao;
    std::unique_ptr<db::DataSource> DS_MotivoReclassificacao;
    db::Query& Q_LoteAbatePreco;

    // Reopens the reason list.
    virtual void FormShow(QObject* Sender);
    // No reason: an error and the dialog stays open. Otherwise the reason is written into the
    // current lot price and the dialog closes with OK.
    void SpeedButton2Click(QObject* Sender) override;
};

}  // namespace zempo
