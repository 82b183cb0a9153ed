/*
 * Builds the import dialog and drives one import from it. The constructor lays out the controls
 * and ties the header texts to the weighing screen's data source, so the lot shown is the one
 * current there. A click on the import button checks the path, asks for confirmation, copies the
 * lot's data into a context and hands it with a freshly read layout to the importer. The importer
 * reports back through a progress callback that moves the gauge and now and then lets the
 * interface process events. An exception on the way skips the refresh and the closing message.
 */
#include "weighing/CarcacaPesagemImportarArquivo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "weighing/CarcacaPesagem.h"
#include "weighing/rules/ImportacaoPesagem.h"

namespace zempo {

namespace {

// Gives 0 for a closed or empty query, an absent field or a null alike, so callers cannot tell a
// real zero from a missing value.
double campoImportar(const db::Query& q, const char* nome) {
    if (!q.active() || q.isEmpty()) return 0;
    const db::Field* f = q.findField(nome);
    return f && !f->isNull() ? f->asFloat() : 0;
}

// Repaints the screen while a long loop runs, a few times a second.
class Repintura {
public:
    Repintura() { m_relogio.start(); }
    // Calls less than 200 ms after the last repaint return at once: with calls at 50, 120 and 210
    // ms only the third repaints. The clock restarts after the events are handled, so their own
    // time does not count towards the next wait.
    void talvez() {
        if (m_relogio.elapsed() < 200) return;
        ui::processMessages();
        m_relogio.restart();
    }

private:
    QElapsedTimer m_relogio;
};

}  // namespace

TF_CarcacaPesagemImportarArquivo::TF_CarcacaPesagemImportarArquivo(TF_CarcacaPesagem& tela,
                                                                   QWidget* parent,
                                                                   const QString& name)
    : TF_Single_Form5(parent, name), m_tela(tela) {
    setCaption("Importar Pesagens de Abate");
    resize(560, 230);
    bImportar = ToolBar1->addButton("bImportar", "&Importar");
    bImportar->setHint("Importa o arquivo selecionado");
    bImportar->onClick = [this](QObject* s) { bImportarClick(s); };
    ToolBar1->arrange();

    const int topo = kToolBarPanelHeight + 10;
    auto rotulo = [this](ui::Label*& l, const char* nome, const char* texto, int x, int y) {
        l = new ui::Label(this, nome, texto);
        l->move(x, y);
    };
    auto valor = [this, &tela](ui::DBText*& t, const char* nome, const char* campo, int x, int y,
                               int largura) {
        t = new ui::DBText(this, nome);
        t->setGeometry(x, y, largura, 20);
        t->setBold(true);
        t->setDataSource(tela.DsloteAbate);
        t->setDataField(campo);
    };
    rotulo(Label1, "Label1", "Data Abate", 10, topo);
    valor(DBTextData, "DBTextData", "DATA", 10, topo + 18, 100);
    rotulo(Label2, "Label2", "Lote", 120, topo);
    valor(DBTextLote, "DBTextLote", "LOTE", 120, topo + 18, 60);
    rotulo(Label3, "Label3", "Pecuarista", 190, topo);
    valor(DBTextPecuarista, "DBTextPecuarista", "NOME_PECUARISTA", 190, topo + 18, 360);

    rotulo(Label4, "Label4", "Arquivo", 10, topo + 50);
    ed_Arquivo = new ui::ButtonEdit(this, "ed_Arquivo");
    ed_Arquivo->setGeometry(10, topo + 68, 540, 24);
    ed_Arquivo->onButtonClick = [this](QObject* s) { cxbtneditSalvarPropertiesButtonClick(s); };
    Label4->setFocusControl(ed_Arquivo);

    Gauge1 = new ui::ProgressBar(this, "Gauge1");
    Gauge1->setGeometry(10, topo + 104, 540, 22);
    Gauge1->setRange(0, 1);
    Gauge1->setPosition(0);

    pnlImportandoArquivo = new ui::Panel(this, "pnlImportandoArquivo");
    pnlImportandoArquivo->setCaption("Aguarde, importando arquivo...");
    pnlImportandoArquivo->setBevelOuter(ui::BevelStyle::Raised);
    pnlImportandoArquivo->resize(300, 50);
    pnlImportandoArquivo->hide();
}

TF_CarcacaPesagemImportarArquivo::~TF_CarcacaPesagemImportarArquivo() {
    // The data source belongs to the weighing screen, so the texts let go of it before this dialog
    // is gone.
    for (ui::DBText* t : {DBTextData, DBTextLote, DBTextPecuarista}) t->setDataSource(nullptr);
}

void TF_CarcacaPesagemImportarArquivo::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // The layout is read again by each import, so a change made meanwhile on the layout
    // screen counts.
    ed_Arquivo->setFocus();
}

void TF_CarcacaPesagemImportarArquivo::cxbtneditSalvarPropertiesButtonClick(QObject*) {
    // Cleared before the choice, so cancelling the file dialog leaves no earlier path behind to be
    // imported.
    ed_Arquivo->clear();
    const QString nome = ui::openFileName(caption(), "*.*|*.*|*.txt|*.txt");
    if (!nome.isEmpty()) ed_Arquivo->setText(nome);
}

void TF_CarcacaPesagemImportarArquivo::bImportarClick(QObject*) {
    const QString arquivo = ed_Arquivo->text().trimmed();
    if (arquivo.isEmpty()) {
        ui::messages().warning("Arquivo não selecionado!");
        return;
    }
    // Also refuses a folder, since isFile holds only for an existing regular file.
    if (!QFileInfo(arquivo).isFile()) {
        ui::messages().warning("Arquivo não encontrado!");
        return;
    }
    if (!ui::messages().ask("Confirma a importação do arquivo selecionado?")) {
        ed_Arquivo->setFocus();
        return;
    }

    const db::Query& lote = *m_tela.Q_loteAbate;
    LoteImportacao contexto;
    contexto.idLote = m_tela.lote();
    contexto.numeroLote = campoImportar(lote, "LOTE");
    contexto.dataAbate = campoImportar(lote, "DATA");
    contexto.empresa = m_tela.empresa();
    contexto.tara = campoImportar(*m_tela.Q_Parametro, "TARA_PESAGEM_CARCACA");
    contexto.nomeTerminal = m_tela.nomeTerminal.toStdString();

    pnlImportandoArquivo->move((width() - pnlImportandoArquivo->width()) / 2,
                               (height() - pnlImportandoArquivo->height()) / 2);
    pnlImportandoArquivo->raise();
    pnlImportandoArquivo->show();
    Gauge1->setPosition(0);
    // Lets the panel appear before the import occupies this thread.
    ui::processMessages();
    // Hides the panel on every way out of the scope, including an exception from the layout
    // reading or the import.
    struct Esconde {
        ui::Panel* p;
        ~Esconde() { p->hide(); }
    } esconde{pnlImportandoArquivo};

    // Declared before the importer, whose callback refers to it, so it is destroyed after it.
    Repintura repintura;
    ImportacaoPesagem importacao(m_tela.sessao(),
                                 LeLayoutImportacao(m_tela.sessao(), contexto.empresa), contexto);
    importacao.progresso = [this, &repintura](int, int posicao, int total) {
        // The maximum is at least 1, so a total of 0 gives the range 0 to 1 and a total of 250
        // gives 0 to 250.
        if (Gauge1->maximum() != std::max(total, 1)) Gauge1->setRange(0, std::max(total, 1));
        Gauge1->setPosition(posicao);
        repintura.talvez();
    };
    importacao.importaArquivo(QFile::encodeName(arquivo).toStdString());

    // Hidden here already, ahead of the guard, so that it does not stay up behind the closing
    // message.
    pnlImportandoArquivo->hide();
    m_tela.B_LocalizaClick(bImportar);
    ui::messages().information("Importação do arquivo concluída.");
}

}  // namespace zempo
