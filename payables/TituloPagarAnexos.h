#pragma once
// The attachments of a payable: TF_Titulo_Pagar_Detalhe_Anexos ("Título Pagar Detalhe
// Anexos"), the dialog of one attachment row of the detail's Q_TituloPagarAnexos (the file,
// chosen through the file-dialog service, and its description; the row and the file's bytes
// are stored in one transaction), and TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada, the list of
// an entry note's attachments and those of its payables.
//
// A stored file is opened from a folder of the user's own made for this run (0700, under the
// user's private temporary folder, removed when the module unloads), as a 0600 file named by
// the base name of its stored name, never through a link; a file the desktop would run as a
// program is refused.
#include <memory>
#include <string>

#include "forms/base/DetailGrid5.h"
#include "forms/base/Form.h"
#include "platform/db/value.h"

namespace zempo::db {
class DataSource;
class Query;
class Session;
}  // namespace zempo::db
namespace zempo::ui {
class DataGrid;
class DBEdit;
class DBMemo;
class ToolButton;
}  // namespace zempo::ui

namespace zempo {

class TF_Titulo_Pagar_Detalhe;

// Files larger than this are not attached.
constexpr size_t kTamanhoMaximoAnexo = size_t(256) << 20;

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos(QWidget* parent = nullptr,
                                            const QString& name = "F_Titulo_Pagar_Detalhe_Anexos");

    void Liga(TF_Titulo_Pagar_Detalhe* detalhe);
    TF_Titulo_Pagar_Detalhe* Detalhe = nullptr;

    ui::DBEdit* edtArquivo;  // NOME_ARQUIVO (read-only)
    ui::ToolButton* B_Anexo;
    ui::DBMemo* edtDescricao;  // DESCRICAO
    // The full path of the file chosen and not yet stored; empty when none.
    std::string arquivoAnexado;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    void B_AnexoClick(QObject* Sender);
    // Inside the save's transaction, after the row: the chosen file's bytes into ARQUIVO.
    void GravaArquivo();
};

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(
        QWidget* parent = nullptr,
        const QString& name = "F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada");
    ~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada() override;

    db::Query* Q_NotaEntradaAnexos;
    db::DataSource* DS_NotaEntradaAnexos;
    ui::DataGrid* cxGridAnexos;
    // Opens the current row's file (the note's own or a payable's, by TIPO).
    void AbreAnexo();

private:
    std::unique_ptr<db::Query> m_anexos;
    std::unique_ptr<db::DataSource> m_ds;
};

// The name a stored file is written under: its last part after any separator, without ".."
// and control characters; "anexo" when nothing is left.
std::string NomeArquivoAnexo(const std::string& nomeArquivo);
// True for a file the desktop would run (by its type or its first bytes).
bool AnexoExecutavel(const std::string& nome, const db::Blob& bytes);
// This run's folder for opened attachments (created on first use).
std::string PastaAnexos();
// Writes the bytes into PastaAnexos() under NomeArquivoAnexo(nome), replacing a file of that
// name whole (written beside it, flushed and renamed over it) or not at all; the file's path.
// Throws std::runtime_error with the reason.
std::string GravaAnexoTemporario(const std::string& nome, const db::Blob& bytes);
// Reads a whole file for an attachment (at most kTamanhoMaximoAnexo). Throws
// std::runtime_error with the reason.
db::Blob LeArquivoAnexo(const std::string& caminho);
// Opens a stored attachment: its name and bytes are read by the statement (one row, bound
// :ID_ANEXO); a program is refused with a message; otherwise written and handed to the
// desktop. The written path, empty when nothing was opened.
std::string AbreAnexoArmazenado(db::Session& s, const char* sql, const db::Value& id);

}  // namespace zempo
