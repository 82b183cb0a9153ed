#pragma once
// TF_GeraPesagemCarcaca ("Gera Pesagem das Carcaças"): fills a slaughter lot with carcass
// weighings that were not taken on a scale, one per head, their half-carcass weights drawn
// around an average the buyer types; or overwrites the lot's weighings with such values; then
// re-qualifies the lightest 30 % of the lot. "&Desfazer" deletes the rows the screen's last run
// inserted.
//
// These weights pay the supplier, so both actions need the generator right
// (PERMITE_GERAR_PESAGEM = 1 on the session user's ZEMPO_RH.FUNCIONARIO row), refuse a lot whose
// weighing is closed or released for invoicing, take the weight class of the order's company
// (none refuses the run), write their rows and the re-qualification in one transaction and leave
// an audit row.
//
// The quality and destination written on every generated row are the settings
// [pesagem] QualidadeGerada (default 24) and TipificacaoGerada (default 54).
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/base/Form5.h"

namespace zempo::db {
class Session;
}
namespace zempo::ui {
class DateEdit;
class Label;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TNumEdit;

// A uniform whole number from 0 to n - 1 (n > 0).
using SorteioPesagem = std::function<int(int n)>;
// The clock-seeded source the screen uses unless told otherwise.
SorteioPesagem SorteioRelogio();

// A weight raised to the next half kilogram: unchanged without a fraction, the half above a
// fraction up to 0.5, the next kilogram above it.
double ArredondaMeioQuilo(double peso);

// Whether the database user holds the generator right (PERMITE_GERAR_PESAGEM = 1 on the
// ZEMPO_RH.FUNCIONARIO row of that user name, compared trimmed and in upper case).
bool PermiteGerarPesagem(db::Session& s, const std::string& usuario);
inline constexpr const char* kSemPermissaoGerarPesagem =
    "Usuário sem permissão para esta operação!";

// The settings of the generator.
double QualidadeGerada();
double TipificacaoGerada();

// What the lot tab hands over.
struct LoteGeraPesagem {
    double lote = 0;                   // ID_LOTE_ABATE
    double quantidadePrevista = 0;     // QUANTIDADE_PREVISTA
    std::optional<double> dataInicio;  // DATA_INICIO of the lot
    QString ordemCompra;               // "Número Ordem Compra", shown
    QString dataAbate;                 // "Data Abate", shown
};

class TF_GeraPesagemCarcaca : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_GeraPesagemCarcaca(const LoteGeraPesagem& lote, QWidget* parent = nullptr,
                                   const QString& name = "F_GeraPesagemCarcaca");
    ~TF_GeraPesagemCarcaca() override;

    // ---- tool bar: "&Executa" (B_Sair), "&Desfazer", a divider, "&Sair"
    ui::ToolButton* SpeedButton2;
    ui::ToolButton* SpeedButton1;
    // ---- header
    ui::Label* lblOrdemCompra;
    ui::Label* lblDataAbate;
    ui::Label* lblLote;
    // ---- inputs
    TNumEdit* NumEdit1;  // "Quantidade Cabeças"
    TNumEdit* NumEdit3;  // "Espécie"
    ui::ToolButton* SpeedButton12;
    ui::Label* Label9;
    TNumEdit* NumEdit2;  // "Média"
    ui::DateEdit* AdrockDateTimeEdit1;

    // Tests replace the random source.
    void setSorteio(SorteioPesagem s) { m_sorteio = std::move(s); }
    // The ids the last run inserted (what "&Desfazer" deletes).
    const std::vector<double>& inseridas() const { return m_inseridas; }

    void FormShow(QObject* Sender) override;
    // "&Executa".
    void B_SairClick(QObject* Sender) override;
    // Esc presses "&Sair", never "&Executa".
    void Sair1Click(QObject* Sender) override;
    void NumEdit1Exit(QObject* Sender);
    void NumEdit3Exit(QObject* Sender);
    void SpeedButton12Click(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);

    // The write steps of a run (inside its transaction).
    void GeraPesagens();
    void SobrepoeCarcacas();
    void UpdateCarcacas();

    // ---- working values of one run
    double peso_minimo = 0;
    double peso_maximo = 0;
    double ValorPercentual = 0;
    double ValorRandomico = 0;
    double ValorCalculado = 0;
    int32_t quantidade_cabecas = 0;
    int32_t numero_carcaca = 0;

private:
    bool temPermissao();
    // The weights of one head from the random source.
    std::pair<double, double> pesosCabeca();
    int sorteia(double limite);
    double classificacao(double peso);
    void audita(const char* acao, const std::string& descricao);
    void recusaCabecas();

    LoteGeraPesagem m_lote;
    SorteioPesagem m_sorteio;
    std::vector<double> m_inseridas;
    std::vector<double> m_selecionadas;  // the weighings an overwrite walks
    std::vector<double> m_geradas;       // the rows the current run inserted or overwrote
    double m_empresa = 0;
    double m_especie = 0;
    double m_media = 0;
};

}  // namespace zempo
