#pragma once
// One discount table of a purchase order: its species, weight class, typification, quality and
// company with their descriptions, and the percentage of weight discounted. It edits the current
// row of the query it is given (the order detail's Q_TabelaDesconto) and saves through that
// query's update statement. The ids and their searches are open only while a new row is being
// inserted; altering a linked table changes only its percentage.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "forms/base/DetailGrid5.h"
#include "platform/db/value.h"

namespace zempo::db {
class DataSource;
}
namespace zempo::ui {
class DBEdit;
class DBNumberEdit;
class DBText;
class Label;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_TabelaDescontoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_TabelaDescontoDetalhe(QWidget* parent = nullptr,
                                      const QString& name = "F_TabelaDescontoDetalhe");
    ~TF_TabelaDescontoDetalhe() override;

    ui::Label* lblEspecie;   // "Espécie"
    ui::DBEdit* edtEspecie;  // ID_ESPECIE_GADO
    ui::ToolButton* btnEspecie;
    ui::DBText* txtEspecie;        // DESC_ESPECIE_GADO
    ui::Label* lblClassificacao;   // "Classificação"
    ui::DBEdit* edtClassificacao;  // ID_CLASSIFICACAO_PESAGEM
    ui::ToolButton* btnClassificacao;
    ui::DBText* txtClassificacao;  // DESC_CLASSIFICACAO_PESAGEM
    ui::Label* lblTipificacao;     // "Tipificação"
    ui::DBEdit* edtTipificacao;    // ID_TIPIFICACAO_GADO
    ui::ToolButton* btnTipificacao;
    ui::DBText* txtTipificacao;  // DESC_TIPIFICACAO_GADO
    ui::Label* lblQualidade;     // "Qualidade"
    ui::DBEdit* edtQualidade;    // ID_QUALIDADE_CARCACA
    ui::ToolButton* btnQualidade;
    ui::DBText* txtQualidade;         // DESC_QUALIDADE_CARCACA
    ui::Label* lblPercentual;         // "% Desconto"
    ui::DBNumberEdit* edtPercentual;  // PERCENTUAL_DESCONTO
    ui::Label* lblEmpresa;            // "Empresa"
    ui::DBText* txtEmpresa;           // DESC_EMPRESA
    db::DataSource* DS_TabelaDesconto;

    // CODIGO_EMPRESA of the row shown: the class search lists that company's classes.
    db::Value vCodigoEmpresa;

    void FormShow(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    void edtEspecieExit(QObject* Sender);
    void edtClassificacaoExit(QObject* Sender);
    void edtTipificacaoExit(QObject* Sender);
    void edtQualidadeExit(QObject* Sender);
    void btnEspecieClick(QObject* Sender);
    void btnClassificacaoClick(QObject* Sender);
    void btnTipificacaoClick(QObject* Sender);
    void btnQualidadeClick(QObject* Sender);

private:
    // Binds the controls to MainTable, keeps the company, opens the ids only while inserting
    // and focuses the first field to type.
    void preparaRegistro();
    bool inserindo() const;
    // A description by id: DESC field := DESCRICAO of the table; an unknown id clears both and
    // returns the focus.
    void descricao(ui::DBEdit* edit, const char* campoId, const char* campoDescricao,
                   const char* tabela);
    void escolhe(ui::DBEdit* edit, const char* campoId, const std::string& sql,
                 const std::vector<std::pair<std::string, db::Value>>& parametros = {});

    std::unique_ptr<db::DataSource> m_ds;
};

}  // namespace zempo
