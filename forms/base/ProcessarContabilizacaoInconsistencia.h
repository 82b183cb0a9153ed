#pragma once
// The list of a failed accounting posting's inconsistencies (the session user's rows of
// zempo_fis.inconsistencia_contabilizacao), with a count in the grid's footer and a printable
// report headed by the session company and the day.
#include <memory>
#include <string>

#include "forms/base/Form5.h"

namespace zempo::db {
class DataSource;
class Query;
}  // namespace zempo::db
namespace zempo::print {
class Label;
class Report;
}  // namespace zempo::print
namespace zempo::ui {
class DataGrid;
}

namespace zempo {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(
        QWidget* parent = nullptr, const QString& name = "F_ProcessarContabilizacaoInconsistencia");
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    ui::ToolButton* B_Imprime;  // "&Imprime"
    ui::DataGrid* cxGrid1;
    db::Query* Q_Inconsistencia;
    db::DataSource* DS_Inconsistencia;
    print::Report* Relatorio;
    print::Label* pplbEmpresa;
    print::Label* pplbPeriodo;

    std::string sEmpresaContabil;  // the session company's name in upper case, or "<Todas>"
    std::string sPeriodoContabil;  // the server's date, " a ", the server's date

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    // Sends the report to the printer.
    void B_ImprimeClick(QObject* Sender);
    void RelatorioBeforePrint();

private:
    void montaRelatorio();
    std::unique_ptr<db::Query> m_query;
    std::unique_ptr<db::DataSource> m_dataSource;
    std::unique_ptr<print::Report> m_relatorio;
};

}  // namespace zempo
