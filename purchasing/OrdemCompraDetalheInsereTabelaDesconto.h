#pragma once
// Links the company's discount tables to a purchase order. Four filters (species, weight class,
// typification, carcass quality; 0 means any) choose the company tables not linked to the order
// yet; "&Confirma" asks once for the count and links each candidate in a block of its own that
// commits, so a run stopped by a failure keeps what it linked and a second run adds the rest.
// A link is only inserted while the order has none for that table, so two users linking at
// once never link a table twice.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "forms/base/Form5.h"
#include "platform/db/value.h"

namespace zempo::db {
class Query;
class Session;
}  // namespace zempo::db
namespace zempo::ui {
class Edit;
class Label;
class ProgressBar;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TNumEdit;

// The filters of a linking run; 0 accepts any value.
struct FiltroTabelaDesconto {
    double especie = 0;
    double classificacao = 0;
    double tipificacao = 0;
    double qualidade = 0;
};

// The company tables the filters choose that the order does not hold yet, in the order of
// company, species, class, typification and quality: their ID_TABELA_DESCONTO.
std::vector<double> CandidatosTabelaDesconto(db::Session& sessao, double ordem, double empresa,
                                             const FiltroTabelaDesconto& filtro);

// The block that links one company table to an order (the table's percentage, the server date
// and the database user) and commits. Prepared once, run once per table.
class VinculoTabelaDesconto {
public:
    explicit VinculoTabelaDesconto(db::Session& sessao);
    ~VinculoTabelaDesconto();
    VinculoTabelaDesconto(const VinculoTabelaDesconto&) = delete;
    VinculoTabelaDesconto& operator=(const VinculoTabelaDesconto&) = delete;
    void vincula(double ordem, double tabela);

private:
    std::unique_ptr<db::Query> m_bloco;
};

class TF_OrdemCompraDetalheInsereTabelaDesconto : public TF_Single_Form5 {
    Q_OBJECT
public:
    // ordem, empresa: the order's id and company.
    TF_OrdemCompraDetalheInsereTabelaDesconto(
        double ordem, double empresa, QWidget* parent = nullptr,
        const QString& name = "F_OrdemCompraDetalheInsereTabelaDesconto");
    ~TF_OrdemCompraDetalheInsereTabelaDesconto() override;

    ui::Label* lblEspecie;  // "Espécie"
    TNumEdit* nedtEspecie;
    ui::ToolButton* btnEspecie;
    ui::Label* lblDescEspecie;
    ui::Label* lblClassificacao;  // "Classificação"
    TNumEdit* nedtClassificacao;
    ui::ToolButton* btnClassificacao;
    ui::Label* lblDescClassificacao;
    ui::Label* lblTipificacao;  // "Tipificação"
    TNumEdit* nedtTipificacao;
    ui::ToolButton* btnTipificacao;
    ui::Label* lblDescTipificacao;
    ui::Label* lblQualidade;  // "Qualidade"
    TNumEdit* nedtQualidade;
    ui::ToolButton* btnQualidade;
    ui::Label* lblDescQualidade;
    ui::Label* lblEmpresa;       // "Empresa"
    ui::Edit* edtEmpresa;        // read-only
    ui::ToolButton* B_Confirma;  // "&Confirma"
    ui::ProgressBar* ProgressBar1;

    double CodigoEmpresa = 0;

    void FormShow(QObject* Sender) override;
    void nedtEspecieExit(QObject* Sender);
    void nedtClassificacaoExit(QObject* Sender);
    void nedtTipificacaoExit(QObject* Sender);
    void nedtQualidadeExit(QObject* Sender);
    void btnEspecieClick(QObject* Sender);
    void btnClassificacaoClick(QObject* Sender);
    void btnTipificacaoClick(QObject* Sender);
    void btnQualidadeClick(QObject* Sender);
    void B_ConfirmaClick(QObject* Sender);

    FiltroTabelaDesconto filtro() const;

private:
    struct Campo;
    // The description of the field's id beside it ("< Todas > " for 0 or less); an unknown id
    // sends the focus back to the field.
    void mostraDescricao(const Campo& c);
    void escolhe(const Campo& c, const std::string& sql,
                 const std::vector<std::pair<std::string, db::Value>>& parametros = {});
    const Campo& campo(TNumEdit* edit) const;

    double m_ordem;
    std::vector<Campo> m_campos;
};

}  // namespace zempo
