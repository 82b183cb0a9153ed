#pragma once
// The report of one purchase order: its data (Q_Relatorio, one row per item with the order's
// total and head count on every row; Q_RelatorioAdiantamento, the order's advances) and two
// layouts over them: the order report the list previews (ppReport1) and the attachment of an
// approval request (ppReportAnexo), which also shows the table price and tolerance of each item
// and, when the order has one, the justification of a price above the price table.
//
// The data carry the company's mail settings, which the e-mail of an order reads, but never a
// password or other credential.
#include <memory>
#include <string>

namespace zempo::db {
class Query;
}
namespace zempo::print {
class Report;
}

namespace zempo {

// The SQL of the two queries (parameter :id_ordem_compra_gado).
const std::string& SqlRelatorioOrdemCompra();
const std::string& SqlRelatorioAdiantamento();

class RelatorioOrdemCompra {
public:
    // Both queries run on the alias "Data_Base".
    RelatorioOrdemCompra();
    ~RelatorioOrdemCompra();
    RelatorioOrdemCompra(const RelatorioOrdemCompra&) = delete;
    RelatorioOrdemCompra& operator=(const RelatorioOrdemCompra&) = delete;

    db::Query* Q_Relatorio;
    db::Query* Q_RelatorioAdiantamento;
    print::Report* ppReport1;
    print::Report* ppReportAnexo;

    // Opens both queries for the order and heads both layouts "Ordem de Compra " + number.
    void Abre(double idOrdemCompra);
    void Fecha();

    // The report open for an order while the object lives (closed also after a failure).
    class Aberto {
    public:
        Aberto(RelatorioOrdemCompra& r, double idOrdemCompra) : m_r(r) { m_r.Abre(idOrdemCompra); }
        ~Aberto() { m_r.Fecha(); }
        Aberto(const Aberto&) = delete;
        Aberto& operator=(const Aberto&) = delete;

    private:
        RelatorioOrdemCompra& m_r;
    };

private:
    std::unique_ptr<db::Query> m_relatorio, m_adiantamento;
    std::unique_ptr<print::Report> m_ordem, m_anexo;
};

}  // namespace zempo
