#pragma once
// "Impressão de Boletos": the name of the stored procedure that prints the bank's slips,
// edited on the bank row of the list (DS_MainTable). "&Ok" posts the row into the list's cache
// and puts it back in edit (the detail's next save writes it); "&Cancela" only closes. The
// module stores the name and never calls the procedure.
#include "platform/ui/form.h"

namespace zempo::ui {
class Button;
class DBEdit;
class Label;
}  // namespace zempo::ui

namespace zempo {

class TF_Banco;

class TF_BancoNomeProcedureBoleto : public ui::Form {
    Q_OBJECT
public:
    explicit TF_BancoNomeProcedureBoleto(TF_Banco& lista, QWidget* parent = nullptr);
    ~TF_BancoNomeProcedureBoleto() override;

    ui::Label* Label1;     // "Nome do procedimento que imprimirá os Boletos"
    ui::DBEdit* DBEdit1;   // PROCEDURE_IMPRIME_BOLETO
    ui::Button* B_Ok;      // "&Ok"
    ui::Button* B_Cancel;  // "&Cancela"

    void B_OkClick(QObject* Sender);
    void B_CancelClick(QObject* Sender);

private:
    TF_Banco& m_lista;
};

}  // namespace zempo
