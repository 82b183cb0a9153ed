/*
 * Lets the clerk type one procedure name straight into the list's current bank row. Both buttons
 * end in closeForm; only "&Ok" touches the row's state first.
 */
#include "payables/BancoNomeProcedureBoleto.h"

#include "forms/base/EntryGrid5.h"
#include "payables/Banco.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/widgets.h"

namespace zempo {

TF_BancoNomeProcedureBoleto::TF_BancoNomeProcedureBoleto(TF_Banco& lista, QWidget* parent)
    : ui::Form(parent, "F_BancoNomeProcedureBoleto"), m_lista(lista) {
    setCaption("Impressão de Boletos");
    setBorderStyle(ui::BorderStyle::Dialog);
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(400, 110);
    Label1 = new ui::Label(this, "Label1", "Nome do procedimento que imprimirá os Boletos");
    Label1->move(12, 12);
    DBEdit1 = new ui::DBEdit(this, "DBEdit1");
    DBEdit1->setGeometry(12, 32, 376, 22);
    DBEdit1->setDataSource(lista.DS_MainTable);
    DBEdit1->setDataField("PROCEDURE_IMPRIME_BOLETO");
    B_Ok = new ui::Button(this, "B_Ok", "&Ok");
    B_Ok->setGeometry(212, 70, 84, 28);
    B_Cancel = new ui::Button(this, "B_Cancel", "&Cancela");
    B_Cancel->setGeometry(304, 70, 84, 28);
    B_Ok->onClick = [this](QObject* s) { B_OkClick(s); };
    B_Cancel->onClick = [this](QObject* s) { B_CancelClick(s); };
}

TF_BancoNomeProcedureBoleto::~TF_BancoNomeProcedureBoleto() {
    // Uses the list's data source, so the list must still exist when this dialog is destroyed.
    DesligaControles(this, m_lista.DS_MainTable);
}

void TF_BancoNomeProcedureBoleto::B_OkClick(QObject*) {
    db::Query& banco = *m_lista.MainTable;
    // Posting is valid only in an insert or edit, hence the test. The edit below is unconditional,
    // so the caller gets the row back in edit either way.
    if (banco.isEditing()) banco.post();
    banco.edit();
    closeForm();
}

void TF_BancoNomeProcedureBoleto::B_CancelClick(QObject*) {
    // No cancel is called on the bank row, which may hold other changes made in the detail.
    closeForm();
}

}  // namespace zempo
