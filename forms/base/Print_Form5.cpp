/*
 * Builds the common window of the report dialogs and carries out their exports. FormCreate takes
 * the handlers that the preview and print buttons hold at that moment, stores them and installs
 * guardedClick in their place, so handlers must be bound before it runs. Both guards share
 * BotaoClicado, which ClickScope keeps set while a handler works. The three export methods follow
 * one path: ask about an existing file, work under a wait cursor, then tell the user.
 * exportar_relatorio opens a dialog that comes back to these methods through a print form of its
 * own.
 */
#include "forms/base/Print_Form5.h"

#include <QFileInfo>

#include "forms/base/Form5.h"
#include "forms/base/Global_Form5.h"
#include "forms/base/Preview.h"
#include "forms/base/RelatorioExportar.h"
#include "platform/db/query.h"
#include "platform/print/desktop.h"
#include "platform/print/report.h"
#include "platform/print/xlsx.h"
#include "platform/ui/application.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translation.h"

namespace zempo {

namespace {

// Clears the flag when the guarded click ends, also when its handler fails.
struct ClickScope {
    bool& flag;
    explicit ClickScope(bool& f) : flag(f) { flag = true; }
    // Sets false rather than restoring an earlier value, so a nested scope would lift the guard
    // too soon; guardedClick therefore tests the flag before it makes one.
    ~ClickScope() { flag = false; }
};

}  // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* parent, const QString& name)
    : ui::Form(parent, name.isEmpty() ? QStringLiteral("F_Print_Form5") : name) {
    setCaption(QStringLiteral("Relatorio"));
    setBorderStyle(ui::BorderStyle::Single);
    setBorderIcons(true, false, false);
    setPosition(ui::FormPosition::ScreenCenter);
    // FormKeyPress relies on this: with key preview the form gets a key before the focused control
    // does.
    setKeyPreview(true);
    setClientSize(420, 120);

    ToolBar1 = buildToolBarFrame(*this, false).bar;
    B_Visualiza = ToolBar1->addButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"));
    B_Visualiza->setHint(QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = ToolBar1->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"));
    B_Imprime->setHint(QStringLiteral("Imprimir o relatório"));
    B_Exportar = ToolBar1->addButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"));
    // Hidden, and given no click handler in this class: an heir that shows it must bind one. The
    // same goes for B_Envia.
    B_Exportar->hide();
    B_Envia = ToolBar1->addButton(QStringLiteral("B_Envia"), QStringLiteral("&Envia"));
    B_Envia->hide();
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    B_Sair->setHint(QStringLiteral("Fechar a janela"));

    siLang_F_Print_Form5 = new ui::Translations(this);
    siLang_F_Print_Form5->setObjectName(QStringLiteral("siLang_F_Print_Form5"));
    // Texts come in the order Portuguese, Spanish, English, the first repeating the caption set
    // above; apply() follows once the last one is registered.
    siLang_F_Print_Form5->caption(this, QStringLiteral("Relatorio"), QStringLiteral("Informe"),
                                  QStringLiteral("Report"));
    siLang_F_Print_Form5->caption(B_Visualiza, QStringLiteral("&Visualiza"),
                                  QStringLiteral("&Visualiza"), QStringLiteral("Pre&view"));
    siLang_F_Print_Form5->caption(B_Imprime, QStringLiteral("&Imprime"), QStringLiteral("&Imprime"),
                                  QStringLiteral("&Print"));
    siLang_F_Print_Form5->caption(B_Exportar, QStringLiteral("E&xportar"),
                                  QStringLiteral("E&xportar"), QStringLiteral("E&xport"));
    siLang_F_Print_Form5->caption(B_Envia, QStringLiteral("&Envia"), QStringLiteral("&Envía"),
                                  QStringLiteral("&Send"));
    siLang_F_Print_Form5->caption(B_Sair, QStringLiteral("&Sair"), QStringLiteral("&Salir"),
                                  QStringLiteral("E&xit"));
    siLang_F_Print_Form5->apply();

    // The lambdas call virtual methods when the event comes, by which time the heir is fully built
    // and its override runs; a direct call from this constructor would stop at this class's
    // version.
    onCreate = [this](QObject* s) { FormCreate(s); };
    onShow = [this](QObject* s) { FormShow(s); };
    onKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
    B_Visualiza->onClick = [this](QObject* s) { B_VisualizaClick(s); };
    B_Imprime->onClick = [this](QObject* s) { B_ImprimeClick(s); };
    B_Sair->onClick = [this](QObject* s) { B_SairClick(s); };
}

TF_Print_Form5::~TF_Print_Form5() = default;

// Must run once per form. A second run would store the guard itself as the handler; a click would
// then enter guardedClick twice, find BotaoClicado already set and not reach the real handler.
void TF_Print_Form5::FormCreate(QObject*) {
    ui::processMessages();
    // The one-click guard: the buttons' own handlers (the heir's) are kept and run through it.
    EventoVisualizaFilho = B_Visualiza->onClick;
    EventoImprimeFilho = B_Imprime->onClick;
    // The stored field is read at click time, so replacing EventoVisualizaFilho later keeps the
    // guard, while assigning onClick again would drop it.
    B_Visualiza->onClick = [this](QObject* s) { guardedClick(s, EventoVisualizaFilho); };
    B_Imprime->onClick = [this](QObject* s) { guardedClick(s, EventoImprimeFilho); };
}

// One flag serves both buttons: while the handler of B_Visualiza is still running, a click on
// B_Imprime is dropped, not queued. The handler may be empty, when the button held none, and the
// click then ends here.
void TF_Print_Form5::guardedClick(QObject* sender, const ui::NotifyEvent& handler) {
    clearActiveControl();
    if (BotaoClicado) return;
    ClickScope scope(BotaoClicado);
    if (handler) handler(sender);
}

void TF_Print_Form5::FormShow(QObject*) {}
void TF_Print_Form5::B_VisualizaClick(QObject*) {}
void TF_Print_Form5::B_ImprimeClick(QObject*) {}
void TF_Print_Form5::B_SairClick(QObject*) {
    closeForm();
}

void TF_Print_Form5::FormKeyPress(QObject*, QChar& key) {
    enterAsTab(*this, key, true);
}

void TF_Print_Form5::Preview(QObject*, print::Report& report) {
    auto preview = ui::make<TF_Preview>(this);
    preview->Execute(report);
}

// The dialog borrows the query, report and grid, which must live until the modal call returns.
// Either of the first two may be null as long as the user saves in the other format; B_SalvarClick
// throws PrintError when the one it needs is null.
void TF_Print_Form5::exportar_relatorio(db::Query* Q_Registro, print::Report* ppRelatorio,
                                        int NumeroTotalColunas, const ui::DataGrid* grade) {
    auto dialog = ui::make<TF_RelatorioExportar>(this);
    dialog->Q_Registro = Q_Registro;
    dialog->Grade = grade;
    dialog->ppRelatorio = ppRelatorio;
    dialog->NumeroTotalColunas = NumeroTotalColunas;
    ui::showModal(*dialog);
}

bool TF_Print_Form5::confirmOverwrite(const QString& caminho) {
    if (!QFileInfo::exists(caminho)) return true;
    // No is the default button, and an answer other than Yes counts as a refusal.
    return ui::messages().show(ui::MessageType::Warning,
                               QStringLiteral("O Arquivo informado já existe. \r\nDeseja "
                                              "sobrescrever o arquivo existente?"),
                               ui::buttons::yesNo(), {},
                               ui::MessageButton::No) == ui::MessageButton::Yes;
}

// The grid counts only when it is bound to this very query; with no grid, or one on another data
// set, the query's own fields are written.
void TF_Print_Form5::exportar_excel2(db::Query& Q_Registro, const QString& caminho,
                                     const ui::DataGrid* grade) {
    if (!confirmOverwrite(caminho)) return;
    try {
        // Destroyed as the try block is left, also by an exception, so the wait cursor is gone
        // before a message box opens.
        ui::WaitCursor wait;
        // A grid's workbook holds what the grid shows, as the clerk knows the columns.
        if (grade && grade->dataSet() == &Q_Registro)
            print::exportGridTyped(*grade, caminho.toStdString(), "Relatório");
        else
            print::exportQueryTyped(Q_Registro, caminho.toStdString(), "Relatório");
    } catch (const std::exception& e) {
        // The failure ends here as a message and is not passed on; the return skips the offer to
        // open the file.
        ui::messages().information(QStringLiteral("Erro ao Gerar Arquivo!\r\n") +
                                   QString::fromUtf8(e.what()));
        return;
    }
    if (ui::messages().confirm(
            QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
            ui::buttons::yesNo(),
            QStringLiteral(".:: Processo Concluído ::.")) == ui::MessageButton::Yes)
        AbrePlanilha(caminho);
}

// The device, file name and dialog switch stay set on the report after the call, so a later print
// to paper must choose its device again. Exceptions from print() pass to the caller, unlike those
// in exportar_excel2.
void TF_Print_Form5::exportar_pdf(print::Report& ppRelatorio, const QString& caminho) {
    if (!confirmOverwrite(caminho)) return;
    ppRelatorio.setDeviceType(print::Report::Device::PdfFile);
    ppRelatorio.setTextFileName(caminho.toStdString());
    ppRelatorio.setShowPrintDialog(false);
    {
        ui::WaitCursor wait;
        ppRelatorio.print();
    }
    ui::messages().information(QStringLiteral("Relatório exportado com sucesso"));
}

// Failures pass to the caller, and the finished file is not offered for opening, both in contrast
// to exportar_excel2.
void TF_Print_Form5::exportar_excel(db::Query& Q_Registro, const QString& caminho,
                                    int NumeroTotalColunas) {
    if (!confirmOverwrite(caminho)) return;
    {
        ui::WaitCursor wait;
        print::exportQueryGuessed(Q_Registro, caminho.toStdString(), NumeroTotalColunas,
                                  "Relatório");
    }
    ui::messages().information(QStringLiteral("Relatório exportado com sucesso"));
}

void TF_Print_Form5::AbrePlanilha(const QString& arquivo) {
    if (print::openWithDesktop(arquivo.toStdString())) return;
    ui::messages().show(ui::MessageType::Warning,
                        QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o "
                                       "OpenOffice.\r\nVerifique se algum destes softwares "
                                       "estão instalado!"),
                        ui::buttons::ok(), QStringLiteral(".:: Advertência ::."));
}

}  // namespace zempo
