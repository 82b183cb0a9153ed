#pragma once
// The printed pieces of an order's advance: the payment receipt TF_RAdiantamentoRecibo (the
// current advance twice on one page, a first copy and a second marked "Cópia", each with the
// company's block, the declaration with the amount in words and the signature block), and the
// one-page report of the values typed in the advance dialog. Both are laid out from the values
// they are given when made and previewed on screen.
#include <QString>
#include <memory>

namespace zempo::db {
class Query;
}
namespace zempo::print {
class Report;
}
class QWidget;

namespace zempo {

class TF_RAdiantamentoRecibo {
public:
    // adiantamento: its current row is the advance; empresa: the company query (RAZAO_SOCIAL,
    // UF, "Filial", "Endereço", CIDADE, FAX, CGC, INSCRICAO_ESTADUAL_FORMATADO); ordem: the order
    // ("Pecuarista", RG_INSCRICAO, UF, "Propriedade Rural", "Cidade", CPF_CNPJ_NUMERO, "Emissão").
    TF_RAdiantamentoRecibo(const db::Query& adiantamento, const db::Query& empresa,
                           const db::Query& ordem);
    ~TF_RAdiantamentoRecibo();
    TF_RAdiantamentoRecibo(const TF_RAdiantamentoRecibo&) = delete;
    TF_RAdiantamentoRecibo& operator=(const TF_RAdiantamentoRecibo&) = delete;

    print::Report& report() { return *m_report; }
    // The preview form, modal; the report lives on until this object goes.
    void Preview(QWidget* parent);

private:
    std::unique_ptr<print::Report> m_report;
};

// The values of the advance dialog as shown, for its report.
struct DadosRelatorioAdiantamento {
    QString ordem, assessor, pecuarista, propriedade;
    QString dataPagamento, local, tipo, valor, especie, contaContabil;
    QString nome, banco, agencia, digitoAgencia, conta, digitoConta, tipoConta, cnpjCpf;
    QString usuario;
};

class RelatorioAdiantamento {
public:
    explicit RelatorioAdiantamento(const DadosRelatorioAdiantamento& dados);
    ~RelatorioAdiantamento();
    RelatorioAdiantamento(const RelatorioAdiantamento&) = delete;
    RelatorioAdiantamento& operator=(const RelatorioAdiantamento&) = delete;

    print::Report& report() { return *m_report; }
    void Preview(QWidget* parent);

private:
    std::unique_ptr<print::Report> m_report;
};

}  // namespace zempo
