#pragma once
// The cheque print layout of a bank ("Cheque"): a picture of a cheque whose printable fields
// are buttons, each opening a line-and-column dialog for that field, and the sheet's line count
// and width below it. Everything is edited on the bank row of the list (DS_MainTable) and
// written with the bank.
//
// The line-and-column dialogs share TCF_BancoDetalheChequeValores: two spin edits bound to
// the field's line and column, which write into the bank row as they change, whichever button
// closes the dialog.
#include "forms/base/Form5.h"

namespace zempo::ui {
class Button;
class DBEdit;
class DBSpinEdit;
class Label;
class Panel;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_Banco;

class TF_BancoDetalheCheque : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_BancoDetalheCheque(TF_Banco& lista, QWidget* parent = nullptr);
    ~TF_BancoDetalheCheque() override;

    ui::Panel* Panel1;             // the cheque
    ui::ToolButton* SpeedButton1;  // "&R$ 1.234,78": LINHA_VALOR, COLUNA_VALOR
    ui::ToolButton* SpeedButton2;  // first line of the amount in words
    ui::ToolButton* SpeedButton3;  // second line of the amount in words
    ui::ToolButton* SpeedButton4;  // "Nome da Empresa": the payee
    ui::ToolButton* SpeedButton5;  // "Cidade, Dia de Mês ": city, day and month
    ui::Button* Button1;           // "Ano": the year
    ui::DBEdit* DBEdit1;           // "Quantidade Linhas": QUANTIDADE_LINHAS
    ui::DBEdit* DBEdit2;           // "Largura": LARGURA

    // The base close; a value still being typed reaches the bank row first.
    void B_SairClick(QObject* Sender) override;
    // Each opens its field's dialog modally and releases it.
    void SpeedButton1Click(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton5Click(QObject* Sender);
    void Button1Click(QObject* Sender);

private:
    template <class Dialogo>
    void abre();
    TF_Banco& m_lista;
};

// One field's line and column on the cheque.
class TCF_BancoDetalheChequeValores : public ui::Form {
    Q_OBJECT
public:
    ui::Label* Label1;          // "Linha"
    ui::DBSpinEdit* SpinEdit1;  // the line column
    ui::Label* Label2;          // "Coluna"
    ui::DBSpinEdit* SpinEdit2;  // the column column
    ui::Button* B_Ok;           // "&Ok": result OK
    ui::Button* B_Cancel;       // "&Cancela": result Cancel

    void FormShow(QObject* Sender);

protected:
    // The dialog of one field: its object name, caption and the bank row's two columns.
    TCF_BancoDetalheChequeValores(TF_Banco& lista, QWidget* parent, const QString& name,
                                  const QString& caption, const char* linha, const char* coluna);
    ~TCF_BancoDetalheChequeValores() override;

private:
    TF_Banco& m_lista;
};

// "Informe os valores...": LINHA_VALOR, COLUNA_VALOR.
class TF_BancoDetalheChequeValores : public TCF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    explicit TF_BancoDetalheChequeValores(TF_Banco& lista, QWidget* parent = nullptr);
};
// "Informe os Valores...": LINHA_EXTENSO1, COLUNA_EXTENSO1.
class TF_BancoDetalheChequeExtenso1 : public TCF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    explicit TF_BancoDetalheChequeExtenso1(TF_Banco& lista, QWidget* parent = nullptr);
};
// "Informe os Valores...": LINHA_EXTENSO2, COLUNA_EXTENSO2.
class TF_BancoDetalheChequeExtenso2 : public TCF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    explicit TF_BancoDetalheChequeExtenso2(TF_Banco& lista, QWidget* parent = nullptr);
};
// "Informe o Valor...": LINHA_NOMINAL, COLUNA_NOMINAL.
class TF_BancoDetalheChequeNominal : public TCF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    explicit TF_BancoDetalheChequeNominal(TF_Banco& lista, QWidget* parent = nullptr);
};
// "Informe os Valores...": LINHA_DATA, COLUNA_DATA.
class TF_BancoDetalheChequeData : public TCF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    explicit TF_BancoDetalheChequeData(TF_Banco& lista, QWidget* parent = nullptr);
};
// "Informe os Valores...": LINHA_ANO, COLUNA_ANO.
class TF_BancoDetalheChequeAno : public TCF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    explicit TF_BancoDetalheChequeAno(TF_Banco& lista, QWidget* parent = nullptr);
};

}  // namespace zempo
