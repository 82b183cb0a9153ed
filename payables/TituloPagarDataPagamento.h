#pragma once
// TF_Titulo_Pagar_DataPagamento ("Informe a data"): the payment receipts of the payable list and
// the prompt for the payment date of the two layouts that print one payment date. The list
// makes it with itself; its B_ReciboClick puts the keys of the selected payables under key 0
// of ZEMPO.CLAUSULA_IN (private to the session) and hands over to ImprimeRecibos.
//
// One receipt per supplier (or customer) of the selection and per settled-or-open state, in the
// layout the system parameter "IMPRIME_RECIBO_PAGAR" names:
//   "LAYOUT_B" ppReport1    two copies, the paid total in figures and in words
//   "LAYOUT_C" ppReport2    two copies, the payments of the prompted date (four lines at most)
//   "LAYOUT_D" ppReport3    one copy per supplier, every payment of the prompted date
//   "LAYOUT_E" ppReport5    as B, with the due dates
//   "LAYOUT_F" ppRLayout_F  two copies with every payment line and the observations
//   other      ppReport4    layout A: one receipt per payable, value, additions, deductions, net
// The words spell the amount the figures show (the paid total in B, E and F).
#include <QString>
#include <memory>
#include <string>

#include "forms/base/Filter.h"
#include "platform/print/extenso.h"

namespace zempo::db {
class Query;
class Value;
}  // namespace zempo::db
namespace zempo::print {
class Band;
class Report;
}  // namespace zempo::print
namespace zempo::ui {
class DateEdit;
class Label;
}  // namespace zempo::ui

namespace zempo {

class TF_Titulo_Pagar_DataPagamento : public TFilter {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_DataPagamento(QWidget* parent = nullptr,
                                           const QString& name = "F_Titulo_Pagar_DataPagamento");
    ~TF_Titulo_Pagar_DataPagamento() override;

    ui::Label* Label1;  // "Data Pagamento"
    ui::DateEdit* data_pagamento;
    print::Extenso Extenso1;

    // ---- queries (alias "Data_Base")
    db::Query* Q_Empresa_Report;      // :CODIGO_EMPRESA
    db::Query* Q_Firma;               // :CODIGO_EMPRESA
    db::Query* Q_Recibo;              // :data, :lista_valor_liquidado
    db::Query* Q_Pagamento;           // :codigo_fornecedor, :lista_valor_liquidado
    db::Query* Q_FormaPagamento;      // :codigo_fornecedor, :lista_valor_liquidado
    db::Query* Q_HistoricoPagamento;  // :Data, :CODIGO_FORNECEDOR
    db::Query* Q_Recibo_layoutA;

    // ---- layouts
    print::Report* ppReport1;    // B
    print::Report* ppReport2;    // C
    print::Report* ppReport3;    // D
    print::Report* ppReport4;    // A
    print::Report* ppReport5;    // E
    print::Report* ppRLayout_F;  // F

    // "N": every payment of the selected payables, the rebating occurrences included.
    std::string v_lista_valor_liquidado;
    // The amount of the receipt being printed in layouts C and D.
    double v_valor_titulo = 0;

    // ---- handlers
    void FormCreate(QObject* Sender);
    void B_OKClick(QObject* Sender) override;
    void Q_ReciboBeforeOpen(db::Query& DataSet);
    void Q_FormaPagamentoBeforeOpen(db::Query& DataSet);
    // The logo of every copy of the layout, once per form lifetime.
    void CarregaLogotipo(print::Report& Report);
    void ppDetailBand3BeforePrint(print::Band& Band);       // B
    void ppDetailBand5BeforePrint(print::Band& Band);       // E
    void ppDetailBand6BeforePrint(print::Band& Band);       // F
    void ppDetailBand1BeforePrint(print::Band& Band);       // C
    void ppGroupHeaderBand2BeforePrint(print::Band& Band);  // D
    void ppGroupHeaderBand4BeforePrint(print::Band& Band);  // A

    // The list's receipt print, for the current row of the list's query: the
    // company, the layout, the date prompt of C and D, the paid-total check, the preview.
    // Aborts silently after its message (or a cancelled prompt).
    void ImprimeRecibos(db::Query& Titulos, QWidget* Dono);
    // The layout of a value of "IMPRIME_RECIBO_PAGAR".
    print::Report& Layout(const std::string& Valor);
    // The latest day a paying settlement (title or invoice payment of a type with pagar 1 and
    // tipo B, C or D) of the payable was made; Null when there is none.
    db::Value UltimoPagamento(const db::Value& Chave);
    // The date bound to Q_Recibo: the prompt's, when on or after 01/01/1970 and not later than
    // today plus 3650 days; Null otherwise.
    db::Value DataRecibo() const;

private:
    void criaConsultas();
    void criaRelatorios();
    // The amount in words, between brackets.
    std::string extenso(double valor) const;
    // Reopens Q_Pagamento for the current receipt's supplier; its paid total.
    double reabrePagamento();
    // C and D: the receipt's payments of the prompted date into the memos (the first four of
    // C with their observations, every one of D), the reference wording and the amount.
    void historicoPagamento(print::Report& r, int vias, bool limita);

    std::unique_ptr<db::Query> m_empresa, m_firma, m_recibo, m_pagamento, m_formaPagamento,
        m_historico, m_reciboA;
    std::unique_ptr<print::Report> m_b, m_c, m_d, m_a, m_e, m_f;
};

}  // namespace zempo
