/*
 * Builds the cheque layout editor and six small dialogs that place one printed item each by line
 * and column. None of these forms keeps a value of its own: their edits are bound to the list's
 * DS_MainTable, so typing goes to the current bank row. A click on the picture runs abre, which
 * builds the dialog for that item, shows it modally and releases it on return. The six dialog
 * classes differ only in the object name, caption and pair of column names they hand to a shared
 * base constructor. The list must outlive every form here, since the destructors still use it.
 */
#include "payables/BancoDetalheCheque.h"

#include "forms/base/ConstrucaoTela.h"
#include "forms/base/EntryGrid5.h"
#include "payables/Banco.h"
#include "platform/ui/colors.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbspinedit.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

TF_BancoDetalheCheque::TF_BancoDetalheCheque(TF_Banco& lista, QWidget* parent)
    : TF_Single_Form5(parent, "F_BancoDetalheCheque"), m_lista(lista) {
    setCaption("Cheque");
    setClientSize(616, 330);
    using namespace construcao;

    // Everything is placed from this offset, so the form stays clear of the base toolbar. The
    // panel ends at topo + 236 and the two edits start at topo + 248, which leaves a gap of 12.
    const int topo = kToolBarPanelHeight + 8;
    Panel1 = new ui::Panel(this, "Panel1");
    Panel1->setBevelOuter(ui::BevelStyle::Raised);
    Panel1->setGeometry(8, topo, 600, 236);
    Panel1->setColor(QColor(0xF2, 0xF5, 0xE6));
    // The caption is only a sample amount. Where a button sits in the picture has no link to the
    // stored layout, which comes from the line and column numbers alone.
    SpeedButton1 = botao(Panel1, "SpeedButton1", "&R$ 1.234,78", {440, 10, 146, 24});
    rotulo(Panel1, "Label1", "Pague por este cheque", 12, 46);
    SpeedButton2 =
        botao(Panel1, "SpeedButton2", "(&Hum mil, Duzentos e trinta e quatro reais e Setenta e ",
              {156, 44, 430, 24});
    // The sample amount in words breaks in the middle, after "Setenta e", because its two lines
    // are placed separately, each with its own pair of columns.
    SpeedButton3 = botao(Panel1, "SpeedButton3",
                         "&Oito Centavos) ******************************************************",
                         {12, 74, 574, 24});
    rotulo(Panel1, "Label2", "Nominal a", 12, 110);
    SpeedButton4 = botao(Panel1, "SpeedButton4", "Nome da Empresa", {80, 108, 320, 24});
    SpeedButton5 = botao(Panel1, "SpeedButton5", "Cidade, Dia de Mês ", {286, 146, 230, 24});
    // The year is a button apart from city, day and month because it has its own line and column,
    // LINHA_ANO and COLUNA_ANO.
    Button1 = new ui::Button(Panel1, "Button1", "Ano");
    Button1->setGeometry(522, 146, 64, 24);
    auto* assinatura = new ui::Bevel(Panel1, "Bevel1", ui::BevelShape::TopLine);
    assinatura->setGeometry(320, 200, 266, 4);
    auto* l = rotulo(Panel1, "Label3", "Assinatura", 420, 204);
    l->setAutoSize(true);

    rotulo(this, "Label4", "Quantidade Linhas", 8, topo + 248);
    DBEdit1 = edit(this, "DBEdit1", "QUANTIDADE_LINHAS", {130, topo + 248, 60, 22});
    rotulo(this, "Label5", "Largura", 220, topo + 248);
    DBEdit2 = edit(this, "DBEdit2", "LARGURA", {280, topo + 248, 60, 22});
    for (ui::DBEdit* e : {DBEdit1, DBEdit2}) e->setDataSource(lista.DS_MainTable);

    SpeedButton1->onClick = [this](QObject* s) { SpeedButton1Click(s); };
    SpeedButton2->onClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton3->onClick = [this](QObject* s) { SpeedButton3Click(s); };
    SpeedButton4->onClick = [this](QObject* s) { SpeedButton4Click(s); };
    SpeedButton5->onClick = [this](QObject* s) { SpeedButton5Click(s); };
    Button1->onClick = [this](QObject* s) { Button1Click(s); };
}

TF_BancoDetalheCheque::~TF_BancoDetalheCheque() {
    // Done here, while the edits still exist; as child widgets they are destroyed only later, by
    // the base destructors.
    DesligaControles(this, m_lista.DS_MainTable);
}

void TF_BancoDetalheCheque::B_SairClick(QObject* Sender) {
    // Through the width and the line count, so that a value still being typed is written.
    setActiveControl(DBEdit2);
    // Two moves are needed because an edit is left only if it had the focus. With the cursor in
    // the line count, the move to DBEdit2 already leaves it; with the cursor in the width, that
    // first move changes nothing and this one leaves it.
    setActiveControl(DBEdit1);
    clearActiveControl();
    // The base close comes last, so that whatever it does with the bank row sees the values just
    // typed.
    TF_Single_Form5::B_SairClick(Sender);
}

template <class Dialogo>
void TF_BancoDetalheCheque::abre() {
    // Dialogo must have a constructor taking the list and a parent. The form is released when d
    // goes out of scope, after the modal loop has ended, and the modal result is not read.
    auto d = ui::make<Dialogo>(m_lista, this);
    ui::showModal(*d);
}

void TF_BancoDetalheCheque::SpeedButton1Click(QObject*) {
    abre<TF_BancoDetalheChequeValores>();
}
void TF_BancoDetalheCheque::SpeedButton2Click(QObject*) {
    abre<TF_BancoDetalheChequeExtenso1>();
}
void TF_BancoDetalheCheque::SpeedButton3Click(QObject*) {
    abre<TF_BancoDetalheChequeExtenso2>();
}
void TF_BancoDetalheCheque::SpeedButton4Click(QObject*) {
    abre<TF_BancoDetalheChequeNominal>();
}
void TF_BancoDetalheCheque::SpeedButton5Click(QObject*) {
    abre<TF_BancoDetalheChequeData>();
}
void TF_BancoDetalheCheque::Button1Click(QObject*) {
    abre<TF_BancoDetalheChequeAno>();
}

// ---------------------------------------------------------------- the field dialogs

TCF_BancoDetalheChequeValores::TCF_BancoDetalheChequeValores(TF_Banco& lista, QWidget* parent,
                                                             const QString& name,
                                                             const QString& caption,
                                                             const char* linha, const char* coluna)
    : ui::Form(parent, name), m_lista(lista) {
    // Shared by the six dialogs: linha and coluna are column names of the bank row, not positions.
    // The amount's dialog, for example, passes "LINHA_VALOR" and "COLUNA_VALOR".
    setCaption(caption);
    setBorderStyle(ui::BorderStyle::Dialog);
    setBorderIcons(true, false, false);
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(220, 110);
    Label1 = construcao::rotulo(this, "Label1", "Linha", 12, 12);
    SpinEdit1 = new ui::DBSpinEdit(this, "SpinEdit1");
    SpinEdit1->setGeometry(70, 12, 70, 22);
    SpinEdit1->setDataField(linha);
    Label2 = construcao::rotulo(this, "Label2", "Coluna", 12, 40);
    SpinEdit2 = new ui::DBSpinEdit(this, "SpinEdit2");
    SpinEdit2->setGeometry(70, 40, 70, 22);
    SpinEdit2->setDataField(coluna);
    for (ui::DBSpinEdit* s : {SpinEdit1, SpinEdit2}) {
        // The limits, 0 to 999 for both numbers, are in place before the data source brings in the
        // row's values.
        s->setRange(0, 999);
        s->setDataSource(lista.DS_MainTable);
    }
    B_Ok = new ui::Button(this, "B_Ok", "&Ok");
    B_Ok->setGeometry(32, 74, 84, 28);
    // Neither button has a click handler; setting the modal result is all they do, and no code
    // here posts or cancels the row.
    B_Ok->setModalResult(ui::mrOk);
    B_Cancel = new ui::Button(this, "B_Cancel", "&Cancela");
    B_Cancel->setGeometry(124, 74, 84, 28);
    B_Cancel->setModalResult(ui::mrCancel);
    onShow = [this](QObject* s) { FormShow(s); };
}

TCF_BancoDetalheChequeValores::~TCF_BancoDetalheChequeValores() {
    DesligaControles(this, m_lista.DS_MainTable);
}

void TCF_BancoDetalheChequeValores::FormShow(QObject*) {
    // Each opening starts on the line number, so the clerk can type line and then column.
    setActiveControl(SpinEdit1);
}

// This class and the five below add no behaviour. A further printed item needs such a class with
// its two columns in the bank row, a button and a click handler calling abre.
TF_BancoDetalheChequeValores::TF_BancoDetalheChequeValores(TF_Banco& lista, QWidget* parent)
    : TCF_BancoDetalheChequeValores(lista, parent, "F_BancoDetalheChequeValores",
                                    "Informe os valores...", "LINHA_VALOR", "COLUNA_VALOR") {}
TF_BancoDetalheChequeExtenso1::TF_BancoDetalheChequeExtenso1(TF_Banco& lista, QWidget* parent)
    : TCF_BancoDetalheChequeValores(lista, parent, "F_BancoDetalheChequeExtenso1",
                                    "Informe os Valores...", "LINHA_EXTENSO1", "COLUNA_EXTENSO1") {}
TF_BancoDetalheChequeExtenso2::TF_BancoDetalheChequeExtenso2(TF_Banco& lista, QWidget* parent)
    : TCF_BancoDetalheChequeValores(lista, parent, "F_BancoDetalheChequeExtenso2",
                                    "Informe os Valores...", "LINHA_EXTENSO2", "COLUNA_EXTENSO2") {}
TF_BancoDetalheChequeNominal::TF_BancoDetalheChequeNominal(TF_Banco& lista, QWidget* parent)
    : TCF_BancoDetalheChequeValores(lista, parent, "F_BancoDetalheChequeNominal",
                                    "Informe o Valor...", "LINHA_NOMINAL", "COLUNA_NOMINAL") {}
TF_BancoDetalheChequeData::TF_BancoDetalheChequeData(TF_Banco& lista, QWidget* parent)
    : TCF_BancoDetalheChequeValores(lista, parent, "F_BancoDetalheChequeData",
                                    "Informe os Valores...", "LINHA_DATA", "COLUNA_DATA") {}
TF_BancoDetalheChequeAno::TF_BancoDetalheChequeAno(TF_Banco& lista, QWidget* parent)
    : TCF_BancoDetalheChequeValores(lista, parent, "F_BancoDetalheChequeAno",
                                    "Informe os Valores...", "LINHA_ANO", "COLUNA_ANO") {}

}  // namespace zempo
