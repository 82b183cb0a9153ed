#pragma once
// TF_OrdemCompraDetalhe: the detail of one purchase order, opened by the list for a new order,
// a change or a delete. Its edits are bound to the list's order record (F_OrdemCompra's
// DS_MainTable): the supplier code, the rural property, the slaughter date and the slaughter
// destination; saving runs the list's save rules and applies the record in one transaction.
#include "forms/base/DetailGrid5.h"

namespace zempo::ui {
class DBDateEdit;
class DBEdit;
class DBText;
class Label;
}  // namespace zempo::ui

namespace zempo {

class TF_OrdemCompraDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalhe(QWidget* parent = nullptr,
                                   const QString& name = "F_OrdemCompraDetalhe");
    ~TF_OrdemCompraDetalhe() override;

    // ---- controls
    ui::Label* Label2;
    ui::DBEdit* DBEdit2;  // "Código Pecuarista"
    ui::DBText* DBText_Pecuarista;
    ui::Label* Label3;
    ui::DBEdit* DBEdit3;  // ID_PROPRIEDADE_RURAL
    ui::DBText* DBText_Propriedade;
    ui::Label* Label4;
    ui::DBDateEdit* AdrockDBDateTimeEdit2;  // "Data Abate"
    ui::Label* Label5;
    ui::DBEdit* DBEdt_Procedencia;  // SIGLA

    // ID_MODIFICA_OC of the order when the screen appeared (0 for a new order).
    double v_id_modifica_oc = 0;

    // ---- handlers
    void FormShow(QObject* Sender) override;
    // The supplier's entity for the code typed: its id into ID_ENTIDADE_PROPRIETARIO and
    // ID_PECUARISTA, its name into "Pecuarista"; an unknown or empty code clears them.
    void DBEdit2Exit(QObject* Sender);
    // The description and environmental registry of the property typed.
    void DBEdit3Exit(QObject* Sender);
    // The active slaughter destination of the short code typed: ID_DESTINO_ABATE, its
    // description, RASTREADO and EXIGE_CONFERENCIA_ASSINATURA; an unknown code clears them.
    void DBEdt_ProcedenciaExit(QObject* Sender);

private:
    void liga();
};

// The detail while the list has one open; nullptr otherwise.
extern TF_OrdemCompraDetalhe* F_OrdemCompraDetalhe;

}  // namespace zempo
