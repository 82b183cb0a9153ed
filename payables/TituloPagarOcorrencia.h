#pragma once
// The occurrences of a payable: TF_Titulo_Pagar_Detalhe_Ocorrencia ("Detalhes Ocorrências"),
// the dialog that records one occurrence on the payable detail's Q_HistoricoOcorrencia (its
// type with its permission and complement rules, the complement, the note), and
// TF_Titulo_Pagar_Ocorrencia ("Observação"), the viewer of an occurrence's note. The rules of
// the history query (defaults, save checks, deletion order) and the add and delete flows live
// with the detail (TituloPagarOcorrencia.cpp).
#include "forms/base/DetailGrid2.h"
#include "forms/base/Form5.h"

namespace zempo::ui {
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBText;
class MaskEdit;
class Memo;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Ocorrencia(
        QWidget* parent = nullptr, const QString& name = "F_Titulo_Pagar_Detalhe_Ocorrencia");

    // The detail whose history query and payable the dialog works on; binds the controls.
    void Liga(TF_Titulo_Pagar_Detalhe* detalhe);
    TF_Titulo_Pagar_Detalhe* Detalhe = nullptr;

    ui::DBDateEdit* AdrockDBDateTimeEdit1;  // DATA
    ui::DBEdit* DBEdit1;                    // ID_OCORRENCIA_PAGAR
    ui::ToolButton* b_ocorrencia;
    ui::DBText* DBText3;            // DESCRICAO_OCORRENCIA
    ui::MaskEdit* AdrockMaskEdit1;  // the complement (not bound: copied into COMPLEMENTO)
    ui::DBMemo* DBMemo1;            // OBSERVACAO

    void FormShow(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    void b_ocorrenciaClick(QObject* Sender);
    // The type's permission and complement rules.
    void DBEdit1Exit(QObject* Sender);
    void AdrockMaskEdit1Change(QObject* Sender);
};

class TF_Titulo_Pagar_Ocorrencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Ocorrencia(QWidget* parent = nullptr,
                                        const QString& name = "F_Titulo_Pagar_Ocorrencia");
    ui::Memo* mObservacao;
};

// "Operação não permitida! Usuário: "<user>", não tem permissão na oocorrencia a pagar:
// "<type>".  Por favor, verifique!"
QString MensagemSemPermissaoOcorrencia(const std::string& usuario, const std::string& tipo);

}  // namespace zempo
