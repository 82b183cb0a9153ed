#pragma once
// TF_CarcacaPesagemGerar ("Carcaça Pesagem - Gerar"): creates, for the lot chosen on the
// weighing screen, a number of weighings whose weights are still zero, numbered after the
// lot's highest carcass, with the genus, destinations, quality, typification, occurrence and
// the storage addresses the clerk chose; each address is checked before each row. The rows of
// one generation and the lot's start and end are written in one transaction: a refused
// address or a weight without class leaves nothing.
#include <optional>
#include <string>

#include "forms/base/Form5.h"
#include "platform/db/session.h"

namespace zempo::db {
class Session;
}
namespace zempo::ui {
class DBText;
class Label;
class Panel;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_CarcacaPesagem;
class TNumEdit;

// What one generation writes.
struct GeracaoCarcacas {
    double lote = 0;
    double empresa = 0;
    double especie = 0;
    int quantidade = 0;
    double tipificacaoGado = 0;
    std::optional<double> tipificacaoGadoB;
    double tipificacaoCarcaca = 0;
    double qualidade = 0;
    std::optional<double> ocorrencia;
    std::optional<double> endereco, enderecoB;
    double tara = 0;
    std::string nomeTerminal;
    double dataInicio = 0, dataFim = 0;
};

// Writes the rows (and the lot's start and end) in one transaction. Each address is checked
// for one more piece of the genus before each row (EnderecoCarcaca.h); a failed rule or a
// missing weight class raises its message and nothing stays written.
void GeraCarcacasPesagem(db::Session& s, const GeracaoCarcacas& g);

class TF_CarcacaPesagemGerar : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_CarcacaPesagemGerar(TF_CarcacaPesagem& tela, QWidget* parent = nullptr,
                                    const QString& name = "F_CarcacaPesagemGerar");
    ~TF_CarcacaPesagemGerar() override;

    ui::ToolButton* SpeedButton6;  // "&Ok"
    // ---- header
    ui::DBText* DBTextData;
    ui::DBText* DBTextLote;
    ui::DBText* DBTextPecuarista;
    // ---- inputs, each with its search button and description
    ui::Label* lblGenero;
    TNumEdit* NumEdit2;
    ui::ToolButton* SpeedButton2;
    ui::Label* txtGenero;
    ui::Label* lblQuantidade;
    TNumEdit* NumEdit3;
    ui::Label* lblDestino;
    TNumEdit* NumEdit4;
    ui::ToolButton* SpeedButton4;
    ui::Label* txtDestino;
    ui::Panel* pnlTipificacao;
    ui::Label* lblDestinoB;
    TNumEdit* edtTipificacaoB;
    ui::ToolButton* btnTipificacaoB;
    ui::Label* txtDestinoB;
    ui::Label* lblTipificacao;
    TNumEdit* NumEdit6;
    ui::ToolButton* b_Tipificacao;
    ui::Label* txtTipificacao;
    ui::Label* lblQualidade;
    TNumEdit* NumEdit5;
    ui::ToolButton* SpeedButton5;
    ui::Label* txtQualidade;
    ui::Label* lblOcorrencia;
    TNumEdit* NumEdtOcorrencia;
    ui::ToolButton* bOcorrencia;
    ui::Label* txtOcorrencia;
    ui::Label* lblEndereco;
    TNumEdit* NumEdit7;
    ui::ToolButton* b_Enderecamento;
    ui::Label* txtEndereco;
    ui::Label* lblEnderecoB;
    TNumEdit* edtEnderecoB;
    ui::ToolButton* btnEnderecoB;
    ui::Label* txtEnderecoB;

    void FormShow(QObject* Sender) override;
    void NumEdit2Exit(QObject* Sender);
    void NumEdit3Exit(QObject* Sender);
    void NumEdit4Exit(QObject* Sender);
    void edtTipificacaoBExit(QObject* Sender);
    void NumEdit5Exit(QObject* Sender);
    void NumEdit6Exit(QObject* Sender);
    void NumEdtOcorrenciaExit(QObject* Sender);
    void NumEdit7Exit(QObject* Sender);
    void edtEnderecoBExit(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    // The workstation check, "&Ok" by the required inputs and the half-B controls by the
    // company's band flag; false (after its message) when the workstation is not registered.
    bool AtualizaControlesGerar();

private:
    bool banda() const;
    void pesquisa(TNumEdit* edit, const std::string& sql, const db::Binds& parametros = {});
    void descricao(TNumEdit* edit, ui::Label* texto, const char* tabela, const char* chave);
    void validaEnderecoEdit(TNumEdit* edit, ui::Label* texto);

    TF_CarcacaPesagem& m_tela;
};

}  // namespace zempo
