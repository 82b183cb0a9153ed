/*
 * Turns an exception into a message for the user. Translate is the entry: it drops silent aborts,
 * sends messages carrying the accounting marker to trataInconsistencias and the rest to mostra.
 * That one asks the database for a friendlier text and shows it in this modal form, or in a plain
 * box when the form is already up. The technical text is kept beside the shown one so that both
 * can be copied to the clipboard. Each stage has a fallback, because the failure being reported
 * may also affect the reporting.
 */
#include "forms/base/Erro.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>

#include "data/Datamodule_Library.h"
#include "forms/base/ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/abort.h"
#include "platform/db/query.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

TF_Erro* F_Erro = nullptr;

namespace {
// Searched for anywhere in the message, with case respected.
constexpr const char* kMarcaContabil = "CTB_ONLINE";

QImage fundo(const QSize& tamanho) {
    QImage img(tamanho, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, tamanho.height());
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(232, 238, 247));
    p.fillRect(img.rect(), g);
    // The band is 56 pixels wide so that the 32-pixel icon placed at x = 12 is centred in it: 12 +
    // 32 + 12.
    p.fillRect(QRect(0, 0, 56, tamanho.height()), QColor(31, 73, 125));
    p.setPen(QColor(160, 175, 200));
    // A one-pixel outline is drawn one pixel beyond the rectangle's size, so a 500 by 230 image
    // needs 499 by 229 to keep its right and bottom edges visible.
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    return img;
}

QImage icone() {
    QImage img(32, 32, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; without this fill the corners around the circle could
    // show garbage.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(214, 48, 49));
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
    return img;
}

// A failure of the block reaches the caller as an exception, and trataInconsistencias relies on
// that.
void executaBloco(const std::string& texto) {
    db::Query q(nullptr, "Q_Bloco");
    setDatabaseName(q, "Data_Base");
    q.sql().add(texto);
    q.execSql();
}
}  // namespace

std::string MensagemErroBanco(const std::string& mensagem) noexcept {
    try {
        db::Query q(nullptr, "Q_Mensagem");
        setDatabaseName(q, "Data_Base");
        q.sql().add("select zempo.pkg_erro.mensagem_erro(:1) mensagem from dual");
        // Bound as a parameter, so quotes inside the message cannot break the statement.
        q.paramByName("1").setAsString(mensagem);
        q.open();
        const std::string texto = q.fieldByName("mensagem").asString();
        // An empty answer counts as no translation, and any failure of the lookup also falls back
        // to the original message.
        return texto.empty() ? mensagem : texto;
    } catch (...) {
        return mensagem;
    }
}

TF_Erro::TF_Erro(QWidget* parent, const QString& name) : ui::Form(parent, name) {
    setCaption("Mensagem");
    setBorderStyle(ui::BorderStyle::None);
    setPosition(ui::FormPosition::ScreenCenter);
    setColor(Qt::white);
    resize(500, 230);

    Image1 = new ui::Image(this, "Image1");
    Image1->setGeometry(0, 0, width(), height());
    Image1->setStretch(true);
    // Painted at the form's size, so this must follow the resize.
    Image1->setPicture(fundo(size()));
    Image2 = new ui::Image(this, "Image2");
    Image2->setGeometry(12, 16, 32, 32);
    Image2->setPicture(icone());

    Memo1 = new ui::Memo(this, "Memo1");
    Memo1->setGeometry(72, 16, 412, 160);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setWordWrap(true);
    Memo1->setColor(Qt::white);
    QFont f = Memo1->font();
    f.setPointSizeF(f.pointSizeF() + 1);
    Memo1->setFont(f);

    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Copiarinformaestcnicas1 =
        PopupMenu1->addItem("Copiarinformaestcnicas1", "Copiar informações técnicas", {},
                            [this](QObject* s) { Copiarinformaestcnicas1Click(s); });
    Fechar1 = PopupMenu1->addItem("Fechar1", "Fechar", ui::textToShortCut("Enter"),
                                  [this](QObject* s) { SpeedButton1Click(s); });
    Memo1->setPopupMenu(PopupMenu1);

    // The form has no border and so no close box; this button and Fechar1 share one handler to end
    // it.
    SpeedButton1 = new ui::ToolButton(this, "SpeedButton1", "&OK");
    SpeedButton1->setGeometry(404, 188, 80, 28);
    SpeedButton1->onClick = [this](QObject* s) { SpeedButton1Click(s); };
    onShow = [this](QObject*) { Memo1->setFocusIfCan(); };
}

void TF_Erro::SpeedButton1Click(QObject*) {
    setModalResult(ui::mrOk);
    // The modal result ends only a modal run; a form shown otherwise has to be closed explicitly.
    if (!runningModal()) closeForm();
}

QString TF_Erro::informacoesTecnicas() const {
    return QStringList{"****** Mensagem Exibida ******", Memo1->text(), "",
                       "****** Mensagem Técnica ******", QString::fromStdString(sMensagemTecnica)}
        .join('\n');
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject*) {
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(informacoesTecnicas());
}

void TF_Erro::mostra(const std::string& mensagem, const std::string& tecnica) {
    const std::string texto = MensagemErroBanco(mensagem);
    if (runningModal() || isVisible()) {
        // The form is already showing an earlier failure: this one gets a plain box.
        ui::messages().error(QString::fromStdString(texto));
        return;
    }
    // Stored only once the form is known to be free, so a second failure cannot replace the
    // technical text belonging to the message on screen.
    sMensagemTecnica = tecnica;
    Memo1->setText(QString::fromStdString(texto));
    ui::showModal(*this);
}

// Records the inconsistencies, lists them in a modal form, then clears them. Clearing runs even if
// listing failed, so that the user's rows do not remain for the next time.
void TF_Erro::trataInconsistencias(const std::string& mensagem) {
    try {
        executaBloco("BEGIN  ZEMPO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    } catch (const std::exception& e) {
        // Nothing was recorded: the failure of the posting is shown as any other.
        mostra(mensagem, mensagem + "\n" + e.what());
        return;
    }
    std::string falha;
    try {
        auto form = ui::make<TF_ProcessarContabilizacaoInconsistencia>();
        // Reopened so that the list includes the rows recorded just above.
        form->Q_Inconsistencia->close();
        form->Q_Inconsistencia->open();
        if (!form->Q_Inconsistencia->isEmpty()) ui::showModal(*form);
    } catch (const std::exception& e) {
        falha = e.what();
    } catch (...) {
        falha = "Falha ao listar as inconsistências contábeis.";
    }
    try {
        executaBloco(
            "BEGIN  ZEMPO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
            "ZEMPO_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE USUARIO = USER;END;");
    } catch (const std::exception& e) {
        // The first failure wins: an error from listing is not overwritten by one from clearing.
        if (falha.empty()) falha = e.what();
    }
    // The user sees the original posting message; the later failure is added only to the technical
    // text, on a second line.
    if (!falha.empty()) mostra(mensagem, mensagem + "\n" + falha);
}

void TF_Erro::Translate(QObject*, const std::exception& E) noexcept {
    // A silent abort has shown whatever it had to show.
    if (dynamic_cast<const db::Abort*>(&E)) return;
    // Declared outside the try so that the last-resort box can still show it.
    std::string mensagem;
    try {
        mensagem = E.what();
        if (mensagem.find(kMarcaContabil) == std::string::npos)
            mostra(mensagem, mensagem);
        else
            trataInconsistencias(mensagem);
    } catch (...) {
        // The function is noexcept, so an exception escaping here would end the program; if even
        // the plain box fails, the error is dropped.
        try {
            ui::messages().error(QString::fromStdString(mensagem));
        } catch (...) {
        }
    }
}

}  // namespace zempo
