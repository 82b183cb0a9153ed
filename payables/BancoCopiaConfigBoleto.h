#pragma once
// "Copiar Configuração do Boleto de um Banco para Outro": copies a bank's bank-slip field
// layout rows, of the bar code, of the typed line or of both, to another bank, replacing the
// destination's rows of those types after a question. The caller shows the origin in
// L_BancoOrigem and L_NomeBancoOrigem; "&Ok" copies and leaves the dialog open.
//
// Nothing is deleted when no type is left to copy, and the destination's deletes and the
// inserts run in one transaction: a destination the table refuses (no such bank) keeps its
// rows and gets none.
#include "platform/ui/form.h"

namespace zempo::db {
class Session;
}
namespace zempo::ui {
class Button;
class CheckBox;
class GroupBox;
class Label;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TNumEdit;

class TF_BancoCopiaConfigBoleto : public ui::Form {
    Q_OBJECT
public:
    explicit TF_BancoCopiaConfigBoleto(QWidget* parent = nullptr);

    ui::GroupBox* GroupBox1;  // "Banco Origem"
    ui::Label* L_BancoOrigem;
    ui::Label* L_NomeBancoOrigem;
    ui::GroupBox* GroupBox2;  // "Tipo Origem"
    ui::CheckBox* CheckBox1;  // "Código de Barras"
    ui::CheckBox* CheckBox2;  // "Linha Digitável"
    ui::GroupBox* GroupBox3;  // "Banco Destino"
    TNumEdit* NumEdit1;
    ui::ToolButton* b_banco;
    ui::Label* Label36;    // the destination's name
    ui::Button* B_Ok;      // "&Ok"
    ui::Button* B_Cancel;  // "&Cancela"

    void FormShow(QObject* Sender);
    void B_OkClick(QObject* Sender);
    void B_CancelClick(QObject* Sender);
    void b_bancoClick(QObject* Sender);
    void NumEdit1Exit(QObject* Sender);
};

// Layout types of a copy: 0 the bar code, 1 the typed line, 99 both.
constexpr int kTodosTiposBoleto = 99;

// Replaces the destination bank's layout rows of the type (0, 1 or kTodosTiposBoleto) by
// copies of the origin's (their order, column, position, length, caption and type; the key from
// the table), in one transaction on the session. A failure leaves both banks as they were.
void CopiaConfigBoleto(db::Session& session, double origem, double destino, int tipo);

}  // namespace zempo
