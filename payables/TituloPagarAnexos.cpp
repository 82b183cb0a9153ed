// The attachments of a payable: the detail's "Anexos" tab (add, modify, delete and open), the
// attachment dialog, the entry note's attachment list, and the writing of an opened file into
// this run's private folder.
#include "payables/TituloPagarAnexos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <stdexcept>

#include "data/Datamodule_Library.h"
#include "data/PastaTemporaria.h"
#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "payables/TituloPagarDetalhe.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/updatesql.h"
#include "platform/print/desktop.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/format.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

using db::Value;
using ui::qs;

const char* const kSqlAnexos =
    "SELECT /*PRG #4044*/ TPA.ID_TITULO_PAGAR_ANEXOS, TPA.SEQUENCIAL_TITULO_PAGAR, "
    "TPA.DESCRICAO, TPA.NOME_ARQUIVO FROM ZEMPO_FIN.TITULO_PAGAR_ANEXOS TPA WHERE "
    "TPA.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";

const char* const kSqlArquivoTitulo =
    "SELECT /*PRG #4044*/ NOME_ARQUIVO, ARQUIVO FROM ZEMPO_FIN.TITULO_PAGAR_ANEXOS WHERE "
    "ID_TITULO_PAGAR_ANEXOS = :ID_ANEXO";
const char* const kSqlArquivoNota =
    "SELECT /*PRG #4044*/ NOME_ARQUIVO, ARQUIVO FROM ZEMPO_MAT.NOTA_ENTRADA_ANEXOS WHERE "
    "ID_NOTA_ENTRADA_ANEXOS = :ID_ANEXO";

// The note's own files, then those of its payables: linked directly (a note without due-date
// rows, a payable that pays no settlement), through its due-date rows, and as payment forms
// of a settlement that lists the note. A file reached twice is listed twice.
const char* const kSqlNotaEntradaAnexos = R"(SELECT /*PRG #4044*/ 'N' TIPO, 'Nota Entrada' ORIGEM,
       A.DESCRICAO, A.NOME_ARQUIVO, A.ID_NOTA_ENTRADA_ANEXOS, A.SEQUENCIAL_NOTA_ENTRADA,
       A.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO
  FROM ZEMPO_MAT.NOTA_ENTRADA_ANEXOS A
 WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
UNION ALL
SELECT 'T', 'Título - ' || T.NUMERO_TITULO, TA.DESCRICAO, TA.NOME_ARQUIVO, NULL, NULL,
       TA.ID_TITULO_PAGAR_ANEXOS
  FROM ZEMPO_FIN.TITULO_PAGAR T
  JOIN ZEMPO_FIN.TITULO_PAGAR_ANEXOS TA ON TA.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
 WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
   AND NOT EXISTS (SELECT 1 FROM ZEMPO_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)
   AND NOT EXISTS (SELECT 1 FROM ZEMPO_PEC.ACERTO_FORMA_PAGAMENTO AF WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
UNION ALL
SELECT 'T', 'Título - ' || T.NUMERO_TITULO, TA.DESCRICAO, TA.NOME_ARQUIVO, NULL, NULL,
       TA.ID_TITULO_PAGAR_ANEXOS
  FROM ZEMPO_MAT.VENCIMENTOS_NOTA V
  JOIN ZEMPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR
  JOIN ZEMPO_FIN.TITULO_PAGAR_ANEXOS TA ON TA.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
 WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
UNION ALL
SELECT 'T', 'Título - ' || T.NUMERO_TITULO, TA.DESCRICAO, TA.NOME_ARQUIVO, NULL, NULL,
       TA.ID_TITULO_PAGAR_ANEXOS
  FROM ZEMPO_PEC.ACERTO_NOTA_FISCAL ANF
  JOIN ZEMPO_PEC.ACERTO_FORMA_PAGAMENTO AF ON AF.ID_ACERTO = ANF.ID_ACERTO
  JOIN ZEMPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = AF.SEQUENCIAL_TITULO_PAGAR
  JOIN ZEMPO_FIN.TITULO_PAGAR_ANEXOS TA ON TA.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
 WHERE ANF.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)";

// Types a desktop runs instead of showing.
constexpr const char* kTiposPrograma[] = {
    "exe", "com",  "bat", "cmd", "msi",    "scr",       "pif", "vbs",      "vbe",
    "js",  "jse",  "wsf", "wsh", "ps1",    "lnk",       "hta", "cpl",      "jar",
    "sh",  "bash", "csh", "ksh", "zsh",    "run",       "bin", "appimage", "desktop",
    "py",  "pl",   "rb",  "php", "deb",    "rpm",       "apk", "command",  "app",
    "so",  "dll",  "elf", "out", "x86_64", "flatpakref"};

std::runtime_error falha(const std::string& texto, int erro) {
    return std::runtime_error(texto + ": " + std::strerror(erro));
}

// This run's folder and the files written into it; both go when the module unloads.
struct PastaDaExecucao {
    std::mutex mutex;
    std::string caminho;
    std::vector<std::string> arquivos;
    ~PastaDaExecucao() {
        for (const std::string& a : arquivos) ::unlink(a.c_str());
        if (!caminho.empty()) ::rmdir(caminho.c_str());
    }
};
PastaDaExecucao& pastaDaExecucao() {
    static PastaDaExecucao p;
    return p;
}

}  // namespace

// ---------------------------------------------------------------- files

std::string NomeArquivoAnexo(const std::string& nomeArquivo) {
    const size_t barra = nomeArquivo.find_last_of("/\\");
    std::string nome = barra == std::string::npos ? nomeArquivo : nomeArquivo.substr(barra + 1);
    nome.erase(std::remove_if(nome.begin(), nome.end(),
                              [](unsigned char c) { return c < 0x20 || c == 0x7f; }),
               nome.end());
    for (size_t p; (p = nome.find("..")) != std::string::npos;) nome.erase(p, 2);
    if (nome.empty() || nome == ".") return "anexo";
    return nome;
}

bool AnexoExecutavel(const std::string& nome, const db::Blob& bytes) {
    // Blanks and dots after the type do not hide it: "x.sh " and "x.desktop." are run as
    // "x.sh" and "x.desktop" are.
    std::string aparado = nome;
    while (!aparado.empty() && (aparado.back() == ' ' || aparado.back() == '.')) aparado.pop_back();
    const size_t ponto = aparado.find_last_of('.');
    if (ponto != std::string::npos) {
        std::string tipo = aparado.substr(ponto + 1);
        std::transform(tipo.begin(), tipo.end(), tipo.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        for (const char* t : kTiposPrograma)
            if (tipo == t) return true;
    }
    auto comeca = [&](const char* m, size_t n) {
        return bytes.size() >= n && std::memcmp(bytes.data(), m, n) == 0;
    };
    return comeca("#!", 2) ||
           comeca(
               "\x7f"
               "ELF",
               4) ||
           comeca("MZ", 2);
}

std::string PastaAnexos() {
    PastaDaExecucao& p = pastaDaExecucao();
    std::lock_guard<std::mutex> trava(p.mutex);
    if (!p.caminho.empty()) {
        struct stat st {};
        if (::lstat(p.caminho.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
            return p.caminho;
        p.caminho.clear();
    }
    std::string modelo = PastaTemporariaUsuario() + "/anexos-XXXXXX";
    if (!::mkdtemp(modelo.data())) throw falha("Não foi possível criar a pasta dos anexos", errno);
    ::chmod(modelo.c_str(), 0700);
    p.caminho = modelo;
    return p.caminho;
}

std::string GravaAnexoTemporario(const std::string& nome, const db::Blob& bytes) {
    const std::string destino = GravaArquivoNaPasta(PastaAnexos(), NomeArquivoAnexo(nome), bytes);
    PastaDaExecucao& p = pastaDaExecucao();
    std::lock_guard<std::mutex> trava(p.mutex);
    if (std::find(p.arquivos.begin(), p.arquivos.end(), destino) == p.arquivos.end())
        p.arquivos.push_back(destino);
    return destino;
}

db::Blob LeArquivoAnexo(const std::string& caminho) {
    // Opened without blocking: a FIFO or a device chosen as the file would otherwise wait in
    // the open for a writer that never comes. Anything but a regular file is refused at once.
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw falha("Não foi possível ler o arquivo " + caminho, errno);
    struct Fecha {
        int fd;
        ~Fecha() { ::close(fd); }
    } fecha{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw falha("Não foi possível ler o arquivo " + caminho, errno);
    if (!S_ISREG(st.st_mode))
        throw std::runtime_error("O arquivo " + caminho + " não é um arquivo comum.");
    if (size_t(st.st_size) > kTamanhoMaximoAnexo)
        throw std::runtime_error("O arquivo " + caminho + " excede o tamanho máximo de " +
                                 std::to_string(kTamanhoMaximoAnexo >> 20) + " MB.");
    const int modo = ::fcntl(fd, F_GETFL);
    if (modo >= 0) ::fcntl(fd, F_SETFL, modo & ~O_NONBLOCK);
    // One byte more than the size: a file that grew meanwhile shows as well as one that shrank.
    const size_t tamanho = size_t(st.st_size);
    db::Blob bytes(tamanho + 1);
    size_t lido = 0;
    while (lido < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + lido, bytes.size() - lido);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw falha("Não foi possível ler o arquivo " + caminho, errno);
        }
        if (n == 0) break;
        lido += size_t(n);
    }
    // Stored only whole: bytes that differ in number from the file's size are a file being
    // written or cut meanwhile, never an attachment.
    if (lido != tamanho)
        throw std::runtime_error("Não foi possível ler o arquivo " + caminho +
                                 ": o arquivo mudou durante a leitura");
    bytes.resize(lido);
    return bytes;
}

std::string AbreAnexoArmazenado(db::Session& s, const char* sql, const Value& id) {
    auto st = s.prepare(sql);
    st->bind("ID_ANEXO", id);
    st->execute();
    if (!st->hasRow()) return {};
    const std::string nome = NomeArquivoAnexo(st->value(0).asString());
    const Value arquivo = st->value(1);
    const db::Blob& bytes = arquivo.asBlob();
    if (AnexoExecutavel(nome, bytes)) {
        ui::messages().warning("ATENÇÃO! O arquivo \"" + qs(nome) +
                               "\" é um programa e não será aberto.");
        return {};
    }
    const std::string caminho = GravaAnexoTemporario(nome, bytes);
    print::openWithDesktop(caminho);
    return caminho;
}

// ---------------------------------------------------------------- the dialog

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(QWidget* parent, const QString& name)
    : TF_DetailGrid5(parent, name) {
    setCaption("Título Pagar Detalhe Anexos");
    resize(520, 240);
    auto* p = new ui::Panel(this, "Panel1");
    p->setAlign(ui::Align::Client);
    construcao::rotulo(p, "Label1", "Arquivo", 8, 10);
    edtArquivo = construcao::edit(p, "edtArquivo", "NOME_ARQUIVO", {90, 8, 360, 22});
    edtArquivo->setReadOnly(true);
    B_Anexo = construcao::pesquisa(edtArquivo, "B_Anexo");
    construcao::rotulo(p, "Label2", "Descrição", 8, 36);
    edtDescricao = new ui::DBMemo(p, "edtDescricao");
    edtDescricao->setDataField("DESCRICAO");
    edtDescricao->setMaxLength(250);
    edtDescricao->setGeometry(90, 36, 400, 120);
    B_Anexo->onClick = [this](QObject* s) { B_AnexoClick(s); };
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormCreate(QObject* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    OnCommit = [this](int tipo) {
        if (tipo == 0) GravaArquivo();
    };
}

void TF_Titulo_Pagar_Detalhe_Anexos::Liga(TF_Titulo_Pagar_Detalhe* detalhe) {
    Detalhe = detalhe;
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* b = dynamic_cast<ui::DataBinding*>(w); b && !b->dataField().isEmpty())
            b->setDataSource(detalhe->DS_TituloPagarAnexos);
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow(QObject* Sender) {
    arquivoAnexado.clear();
    FirstTabField = edtArquivo;
    TF_DetailGrid5::FormShow(Sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick(QObject* Sender) {
    edtArquivo->setFocusIfCan();
    TF_DetailGrid5::B_NovoClick(Sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick(QObject*) {
    const QString arquivo = ui::openFileName("Anexar arquivo", "*.*|*.*");
    if (arquivo.isEmpty() || !MainTable) return;
    arquivoAnexado = arquivo.toStdString();
    edtDescricao->setFocusIfCan();
    if (!MainTable->isEditing()) MainTable->edit();
    MainTable->fieldByName("NOME_ARQUIVO").setAsString(QFileInfo(arquivo).fileName().toStdString());
}

void TF_Titulo_Pagar_Detalhe_Anexos::GravaArquivo() {
    if (arquivoAnexado.empty() || !MainTable) return;
    db::Query& a = *MainTable;
    // The bytes are read before the statement: an unreadable file stops the save whole.
    db::Blob bytes = LeArquivoAnexo(arquivoAnexado);
    // Built one by one: a list of binds would copy the bytes.
    db::Binds binds;
    binds.emplace_back("ARQUIVO", Value(std::move(bytes)));
    binds.emplace_back("ID_TITULO_PAGAR_ANEXOS", a.fieldByName("ID_TITULO_PAGAR_ANEXOS").value());
    ConexaoDe(a).execute(
        "UPDATE ZEMPO_FIN.TITULO_PAGAR_ANEXOS SET ARQUIVO = :ARQUIVO WHERE "
        "ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS",
        binds);
    arquivoAnexado.clear();
}

// ---------------------------------------------------------------- the entry note's list

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(
    QWidget* parent, const QString& name)
    : TF_Single_Form(parent, name) {
    setCaption("Titulo Pagar Detalhe Anexos Nota Entrada");
    resize(640, 320);
    Q_NotaEntradaAnexos = CriaConsulta(m_anexos, "Q_NotaEntradaAnexos", kSqlNotaEntradaAnexos);
    m_ds = std::make_unique<db::DataSource>(Q_NotaEntradaAnexos, "DS_NotaEntradaAnexos");
    DS_NotaEntradaAnexos = m_ds.get();
    cxGridAnexos = new ui::DataGrid(this, "cxGridAnexos", ui::Kind::DBGrid);
    cxGridAnexos->setAlign(ui::Align::Client);
    cxGridAnexos->setReadOnly(true);
    cxGridAnexos->addColumn("ORIGEM", "Origem", 160);
    cxGridAnexos->addColumn("DESCRICAO", "Descrição", 260)->setType(ui::ColumnType::Memo);
    cxGridAnexos->addColumn("NOME_ARQUIVO", "Arquivo", 180)->setType(ui::ColumnType::Hyperlink);
    cxGridAnexos->setDataSource(DS_NotaEntradaAnexos);
    cxGridAnexos->onHyperlinkClick = [this](ui::DataGrid&, ui::GridColumn&, int) { AbreAnexo(); };
}

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada() {
    cxGridAnexos->setDataSource(nullptr);
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::AbreAnexo() {
    db::Query& q = *Q_NotaEntradaAnexos;
    if (!q.active() || q.isEmpty()) return;
    const bool nota = q.fieldByName("TIPO").asString() == "N";
    AbreAnexoArmazenado(ConexaoDe(q), nota ? kSqlArquivoNota : kSqlArquivoTitulo,
                        q.fieldByName("ID_ANEXO").value());
}

// ---------------------------------------------------------------- the detail's tab

void TF_Titulo_Pagar_Detalhe::criaAbaAnexos() {
    Q_TituloPagarAnexos = CriaConsulta(m_anexos, "Q_TituloPagarAnexos", kSqlAnexos);
    m_updAnexos = std::make_unique<db::UpdateSql>("UPD_TituloPagarAnexos");
    UPD_TituloPagarAnexos = m_updAnexos.get();
    UPD_TituloPagarAnexos->insertSql().setText(
        "INSERT /*PRG #4044*/ INTO ZEMPO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, "
        "SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO) VALUES (:ID_TITULO_PAGAR_ANEXOS, "
        ":SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)");
    UPD_TituloPagarAnexos->modifySql().setText(
        "UPDATE /*PRG #4044*/ ZEMPO_FIN.TITULO_PAGAR_ANEXOS SET ID_TITULO_PAGAR_ANEXOS = "
        ":ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DESCRICAO = "
        ":DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO WHERE ID_TITULO_PAGAR_ANEXOS = "
        ":OLD_ID_TITULO_PAGAR_ANEXOS");
    UPD_TituloPagarAnexos->deleteSql().setText(
        "DELETE /*PRG #4044*/ FROM ZEMPO_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = "
        ":OLD_ID_TITULO_PAGAR_ANEXOS");
    Q_TituloPagarAnexos->setCachedUpdates(true);
    Q_TituloPagarAnexos->setUpdateObject(UPD_TituloPagarAnexos);
    Q_TituloPagarAnexos->afterOpen = [this](db::Query&) { botoesAnexos(); };
    Q_TituloPagarAnexos->afterInsert = [this](db::Query& q) {
        q.fieldByName("ID_TITULO_PAGAR_ANEXOS")
            .setAsFloat(ProximoSequencial("ZEMPO_FIN.SQ_TITULO_PAGAR_ANEXOS"));
        q.fieldByName("SEQUENCIAL_TITULO_PAGAR")
            .setValue(linha().fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    };
    Q_TituloPagarAnexos->beforePost = [](db::Query& q) {
        if (q.fieldByName("NOME_ARQUIVO").asString().empty()) {
            ui::messages().error(
                "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
            db::silentAbort();
        }
        if (q.fieldByName("DESCRICAO").asString().empty()) {
            ui::messages().error(
                "OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por "
                "favor verifique.");
            db::silentAbort();
        }
    };
    m_dsAnexos = std::make_unique<db::DataSource>(Q_TituloPagarAnexos, "DS_TituloPagarAnexos");
    DS_TituloPagarAnexos = m_dsAnexos.get();

    auto* barra = new ui::Panel(tabAnexos, "Panel17");
    barra->setGeometry(0, 0, 880, 34);
    barra->setAlign(ui::Align::Top);
    B_AdicionaAnexos = construcao::botao(barra, "B_AdicionaAnexos", "&Adiciona", {4, 4, 90, 26});
    B_ModificaAnexos = construcao::botao(barra, "B_ModificaAnexos", "&Modifica", {98, 4, 90, 26});
    B_ExcluiAnexos = construcao::botao(barra, "B_ExcluiAnexos", "E&xclui", {192, 4, 90, 26});
    cxGridAnexos = new ui::DataGrid(tabAnexos, "cxGridAnexos", ui::Kind::DBGrid);
    cxGridAnexos->setAlign(ui::Align::Client);
    cxGridAnexos->setReadOnly(true);
    cxGridAnexos->addColumn("DESCRICAO", "Descrição", 420)->setType(ui::ColumnType::Memo);
    cxGridAnexos->addColumn("NOME_ARQUIVO", "Arquivo", 260)->setType(ui::ColumnType::Hyperlink);
    cxGridAnexos->setDataSource(DS_TituloPagarAnexos);
    cxGridAnexos->onHyperlinkClick = [this](ui::DataGrid&, ui::GridColumn&, int) {
        AbreAnexoTitulo();
    };
    cxGridAnexos->onDblClick = [this](QObject* s) { B_ModificaAnexosClick(s); };
    PopupMenu7 = new ui::PopupMenu(this, "PopupMenu7");
    PopupMenu7->addItem("Adiciona2", "&Adiciona", QKeySequence(Qt::Key_Insert),
                        [this](QObject* s) { B_AdicionaAnexosClick(s); });
    PopupMenu7->addItem("Modifica2", "&Modifica", QKeySequence(Qt::ALT | Qt::Key_Return),
                        [this](QObject* s) { B_ModificaAnexosClick(s); });
    PopupMenu7->addItem("Exclui2", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete),
                        [this](QObject* s) { B_ExcluiAnexosClick(s); });
    cxGridAnexos->setPopupMenu(PopupMenu7);
    B_AdicionaAnexos->onClick = [this](QObject* s) { B_AdicionaAnexosClick(s); };
    B_ModificaAnexos->onClick = [this](QObject* s) { B_ModificaAnexosClick(s); };
    B_ExcluiAnexos->onClick = [this](QObject* s) { B_ExcluiAnexosClick(s); };
}

void TF_Titulo_Pagar_Detalhe::botoesAnexos() {
    const bool linhas = Q_TituloPagarAnexos->active() && !Q_TituloPagarAnexos->isEmpty();
    B_ModificaAnexos->setEnabled(linhas);
    B_ExcluiAnexos->setEnabled(linhas);
}

void TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick(QObject*) {
    if (!B_AdicionaAnexos->isEnabled() || !MainTable || !MainTable->isEditing()) return;
    db::Query& t = linha();
    struct Depois {
        TF_Titulo_Pagar_Detalhe* d;
        ~Depois() {
            try {
                db::Query& t = d->linha();
                if (!d->v_nota_entrada_fechado && !t.isEditing()) t.edit();
                d->reabreChave(*d->Q_TituloPagarAnexos, "SEQUENCIAL_TITULO_PAGAR");
            } catch (...) {
                // The dialog's own failure is the one shown.
            }
        }
    } depois{this};
    if (t.state() == db::DataSetState::Insert) {
        Grava();
        if (!t.isEditing()) t.edit();
    }
    F_Titulo_Pagar_Detalhe_Anexos->NovoRegistro(*Q_TituloPagarAnexos);
}

void TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick(QObject*) {
    if (!B_ModificaAnexos->isEnabled() || !Q_TituloPagarAnexos->active() ||
        Q_TituloPagarAnexos->isEmpty())
        return;
    db::Query& t = linha();
    if (t.state() == db::DataSetState::Insert) {
        Grava();
        if (!t.isEditing()) t.edit();
    }
    F_Titulo_Pagar_Detalhe_Anexos->AlteraRegistro(*Q_TituloPagarAnexos);
}

void TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick(QObject*) {
    if (!B_ExcluiAnexos->isEnabled() || !Q_TituloPagarAnexos->active() ||
        Q_TituloPagarAnexos->isEmpty())
        return;
    F_Titulo_Pagar_Detalhe_Anexos->ExcluiRegistro(*Q_TituloPagarAnexos, true, 0);
    reabreChave(*Q_TituloPagarAnexos, "SEQUENCIAL_TITULO_PAGAR");
}

void TF_Titulo_Pagar_Detalhe::AbreAnexoTitulo() {
    db::Query& a = *Q_TituloPagarAnexos;
    if (!a.active() || a.isEmpty()) return;
    AbreAnexoArmazenado(ConexaoDe(a), kSqlArquivoTitulo,
                        a.fieldByName("ID_TITULO_PAGAR_ANEXOS").value());
}

void TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick(QObject*) {
    if (!B_AnexosNotaEntrada || !B_AnexosNotaEntrada->isEnabled() || !Q_NotaEntrada->active() ||
        Q_NotaEntrada->isEmpty())
        return;
    auto d = ui::make<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>();
    db::Query& q = *d->Q_NotaEntradaAnexos;
    q.close();
    q.paramByName("SEQUENCIAL_NOTA_ENTRADA")
        .setValue(Q_NotaEntrada->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    q.open();
    if (q.isEmpty())
        ui::messages().warning("ATENÇÃO! A Nota Fiscal selecionada não possue anexos.");
    else
        ui::showModal(*d);
}

}  // namespace zempo
