/*
 * Shows a report or a composed document in a modal window built around a print viewer. Each
 * Execute overload binds its source to the viewer, copies the current page into the page field and
 * then opens the window, whose show handler resets the zoom. Buttons, menu items and keys typed in
 * the page field act on the viewer, and its signals bring the page number and status text back to
 * the form. Installing the preview handler routes documents from the printing layer through the
 * same window.
 */
#include "forms/base/Preview.h"

#include <cmath>
#include <utility>

#include "forms/base/NumEdit.h"
#include "platform/print/preview.h"
#include "platform/print/report.h"
#include "platform/print/viewer.h"
#include "platform/ui/alignlayout.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {
// AdrockComboBox1Change recognises the first three entries by their exact text, so a rewording
// must be made in both places. Entries ending in % are parsed as numbers, so another percentage
// needs no further code. The page-width entry has to stay first, because FormShow selects index 0
// together with that mode.
const QStringList kZoomItems{QStringLiteral("Largura da Página"),
                             QStringLiteral("Página Inteira"),
                             QStringLiteral("Tamanho Normal"),
                             QStringLiteral("10%"),
                             QStringLiteral("25%"),
                             QStringLiteral("50%"),
                             QStringLiteral("75%"),
                             QStringLiteral("100%"),
                             QStringLiteral("150%")};
}

// Builds all the controls before wiring any handler, since the handlers use the toolbar fields,
// the zoom list and the viewer without null checks.
TF_Preview::TF_Preview(QWidget* parent, const QString& name) : ui::Form(parent, name) {
    setCaption(QStringLiteral("Visualização"));
    setBorderIcons(true, true, true);
    resize(900, 700);

    ToolBar1 = new ui::ToolBar(this, QStringLiteral("ToolBar1"));
    ToolBar1->resize(width(), 30);
    ToolBar1->setAlign(ui::Align::Top);
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    B_Imprime = ToolBar1->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"));
    ToolBar1->addSeparator();
    B_Primeira = ToolBar1->addButton(QStringLiteral("B_Primeira"), QStringLiteral("|<"));
    B_Primeira->setHint(QStringLiteral("Primeira página"));
    B_Anterior = ToolBar1->addButton(QStringLiteral("B_Anterior"), QStringLiteral("<"));
    B_Anterior->setHint(QStringLiteral("Página anterior"));
    B_Proxima = ToolBar1->addButton(QStringLiteral("B_Proxima"), QStringLiteral(">"));
    B_Proxima->setHint(QStringLiteral("Próxima página"));
    B_Ultima = ToolBar1->addButton(QStringLiteral("B_Ultima"), QStringLiteral(">|"));
    B_Ultima->setHint(QStringLiteral("Última página"));
    ToolBar1->addSeparator();
    L_Paginacao =
        new ui::Label(ToolBar1, QStringLiteral("L_Paginacao"), QStringLiteral("Paginação"));
    ToolBar1->addControl(L_Paginacao);
    NumEdit1 = new TNumEdit(ToolBar1, QStringLiteral("NumEdit1"));
    // Pages are whole numbers, so the field shows neither decimals nor a thousands separator.
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(false);
    NumEdit1->setHint(QStringLiteral("Ir para a página ..."));
    NumEdit1->resize(60, 24);
    ToolBar1->addControl(NumEdit1);
    L_Zoom = new ui::Label(ToolBar1, QStringLiteral("L_Zoom"), QStringLiteral("Zoom"));
    ToolBar1->addControl(L_Zoom);
    AdrockComboBox1 = new ui::ComboBox(ToolBar1, QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setStyle(ui::ComboStyle::DropDownList);
    AdrockComboBox1->setItems(kZoomItems);
    AdrockComboBox1->resize(140, 24);
    ToolBar1->addControl(AdrockComboBox1);

    L_Status = new ui::Label(this, QStringLiteral("L_Status"));
    L_Status->resize(width(), 18);
    L_Status->setAlign(ui::Align::Bottom);
    ppViewer1 = new print::Viewer(this, QStringLiteral("ppViewer1"));
    ui::setAlign(ppViewer1, ui::Align::Client);

    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Imprime1 = PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("Imprime"),
                                   ui::textToShortCut(QStringLiteral("Ctrl+P")));
    IrPagina1 =
        PopupMenu1->addItem(QStringLiteral("IrPagina1"), QStringLiteral("Ir para página ..."),
                            ui::textToShortCut(QStringLiteral("Ctrl+G")));
    Zoom1 = PopupMenu1->addItem(QStringLiteral("Zoom1"), QStringLiteral("Zoom"),
                                ui::textToShortCut(QStringLiteral("Ctrl+Z")));
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("Sair"),
                                ui::textToShortCut(QStringLiteral("Esc")));
    setPopupMenu(PopupMenu1);

    // The menu entries for printing and closing share the toolbar buttons' handlers, so a change
    // there affects both routes. The page and zoom entries only move the focus to their control;
    // the user still has to type or choose.
    onShow = [this](QObject* s) { FormShow(s); };
    AdrockComboBox1->onChange = [this](QObject* s) { AdrockComboBox1Change(s); };
    B_Primeira->onClick = [this](QObject* s) { B_PrimeiraClick(s); };
    B_Anterior->onClick = [this](QObject* s) { B_AnteriorClick(s); };
    B_Proxima->onClick = [this](QObject* s) { B_ProximaClick(s); };
    B_Ultima->onClick = [this](QObject* s) { B_UltimaClick(s); };
    B_Imprime->onClick = [this](QObject* s) { B_ImprimeClick(s); };
    B_Sair->onClick = [this](QObject* s) { B_SairClick(s); };
    Imprime1->onClick = [this](QObject* s) { B_ImprimeClick(s); };
    IrPagina1->onClick = [this](QObject*) { NumEdit1->setFocusIfCan(); };
    Zoom1->onClick = [this](QObject*) { AdrockComboBox1->setFocusIfCan(); };
    Sair1->onClick = [this](QObject* s) { B_SairClick(s); };
    NumEdit1->onEnter = [this](QObject* s) { NumEdit1Enter(s); };
    NumEdit1->onExit = [this](QObject* s) { NumEdit1Exit(s); };
    NumEdit1->onKeyDown = [this](QObject* s, int& k, ui::ShiftState sh) {
        NumEdit1KeyDown(s, k, sh);
    };
    connect(ppViewer1, &print::Viewer::pageChanged, this,
            [this](int p) { ppViewer1PageChange(p); });
    connect(ppViewer1, &print::Viewer::statusChanged, this,
            [this](const QString& s) { ppViewer1StatusChange(s); });
}

void TF_Preview::Execute(print::Report& report) {
    // The viewer receives the address of the caller's report, so the report must outlive the
    // viewer's use of it.
    ppViewer1->setReport(&report);
    // The page field is filled explicitly, so it is right at opening even if binding the report
    // emitted no pageChanged.
    ppViewer1PageChange(ppViewer1->absolutePageNo());
    ui::showModal(*this);
}

void TF_Preview::Execute(print::Document doc, const std::string& title) {
    // An empty title leaves the constructor's caption as it is. Otherwise the text is read as
    // UTF-8, and a title such as Lista gives "Visualização - Lista".
    if (!title.empty())
        setCaption(QStringLiteral("Visualização - ") + QString::fromStdString(title));
    ppViewer1->setDocument(std::move(doc));
    ppViewer1PageChange(ppViewer1->absolutePageNo());
    ui::showModal(*this);
}

void InstalaVisualizacaoDocumentos() {
    // The lambda captures nothing and makes its own form on each call, so it depends on no
    // existing window. The form lives until Execute returns, and the document is moved along
    // rather than copied.
    print::setPreviewHandler([](print::Document doc, const std::string& title) {
        ui::FormPtr<TF_Preview> preview = ui::make<TF_Preview>();
        preview->Execute(std::move(doc), title);
    });
}

void RemoveVisualizacaoDocumentos() {
    print::setPreviewHandler({});
}

// Runs on showing, after Execute has bound the source, so each showing starts maximized at page
// width whatever zoom was used before. The list and the viewer are both set here, which keeps them
// in agreement without relying on the list's change event.
void TF_Preview::FormShow(QObject*) {
    Executed = false;
    setWindowState(windowState() | Qt::WindowMaximized);
    AdrockComboBox1->setItemIndex(0);
    ppViewer1->setZoomMode(print::Viewer::ZoomMode::PageWidth);
}

void TF_Preview::AdrockComboBox1Change(QObject*) {
    const QString item = AdrockComboBox1->text();
    if (item == QStringLiteral("Largura da Página")) {
        ppViewer1->setZoomMode(print::Viewer::ZoomMode::PageWidth);
    } else if (item == QStringLiteral("Página Inteira")) {
        ppViewer1->setZoomMode(print::Viewer::ZoomMode::WholePage);
    } else if (item == QStringLiteral("Tamanho Normal")) {
        ppViewer1->setZoomPercent(100);
    } else if (item.endsWith(QLatin1Char('%'))) {
        // Drops the % sign and converts the rest, so "75%" becomes 75. The drop-down list style
        // limits the text to the entries of kZoomItems.
        ppViewer1->setZoomPercent(item.chopped(1).toInt());
    }
    // The scrolling and paging keys are handled by the page field's onKeyDown, so focus returns
    // there after a zoom choice.
    NumEdit1->setFocusIfCan();
}

// The navigation handlers leave the page field alone; it follows through the viewer's pageChanged
// signal.
void TF_Preview::B_PrimeiraClick(QObject*) {
    ppViewer1->firstPage();
}
void TF_Preview::B_AnteriorClick(QObject*) {
    ppViewer1->priorPage();
}
void TF_Preview::B_ProximaClick(QObject*) {
    ppViewer1->nextPage();
}
void TF_Preview::B_UltimaClick(QObject*) {
    ppViewer1->lastPage();
}
void TF_Preview::B_ImprimeClick(QObject*) {
    ppViewer1->print();
}
void TF_Preview::B_SairClick(QObject*) {
    closeForm();
}

void TF_Preview::NumEdit1Enter(QObject*) {
    // The report's pages are all laid out when it is bound; the first entry marks it.
    if (!Executed) Executed = true;
}

void TF_Preview::gotoTypedPage() {
    const double v = NumEdit1->Value();
    // A NaN or infinity has no meaningful rounding to an integer, so the viewer and the field are
    // then left untouched.
    if (!std::isfinite(v)) return;
    const int page = static_cast<int>(std::lround(v));
    // Skipping the page already shown means that leaving the field after Enter does not navigate a
    // second time.
    if (page != ppViewer1->absolutePageNo()) ppViewer1->gotoPage(page);
    // Back to the page shown when the number was outside the report.
    ppViewer1PageChange(ppViewer1->absolutePageNo());
}

void TF_Preview::NumEdit1Exit(QObject*) {
    gotoTypedPage();
}

// Keys handled here are cleared at the end, while the default branch returns earlier with the key
// intact, so digits still reach the field for editing.
void TF_Preview::NumEdit1KeyDown(QObject*, int& key, ui::ShiftState shift) {
    print::Viewer& v = *ppViewer1;
    const bool ctrl = shift & Qt::ControlModifier;
    switch (key) {
        case ui::vk::Return:
            gotoTypedPage();
            break;
        case ui::vk::Prior:
            // At the top of page 3, Page Up shows the bottom of page 2, so reading continues
            // backwards without a gap. Partway down a page, or on page 1, it scrolls up ten steps
            // instead.
            if (v.atTop() && v.absolutePageNo() > 1) {
                v.priorPage();
                v.scrollToBottom();
            } else {
                v.scrollSteps(-10);
            }
            break;
        case ui::vk::Next:
            // Mirrors Page Up: at the bottom of page 2 of 5 it opens page 3 at its top, and on the
            // last page it only scrolls.
            if (v.atBottom() && v.absolutePageNo() < v.pageCount()) {
                v.nextPage();
                v.scrollToTop();
            } else {
                v.scrollSteps(10);
            }
            break;
        case ui::vk::Home:
            if (ctrl)
                v.firstPage();
            else
                v.scrollToTop();
            break;
        case ui::vk::End:
            if (ctrl)
                v.lastPage();
            else
                v.scrollToBottom();
            break;
        case ui::vk::Up:
            v.scrollSteps(-1);
            break;
        case ui::vk::Down:
            v.scrollSteps(1);
            break;
        case ui::vk::Left:
            v.scrollSidewaysSteps(-1);
            break;
        case ui::vk::Right:
            v.scrollSidewaysSteps(1);
            break;
        default:
            return;
    }
    key = 0;
}

// Setting the value does not navigate, as only Enter and leaving the field call gotoTypedPage. The
// viewer's signal can therefore update the field without starting a loop.
void TF_Preview::ppViewer1PageChange(int page) {
    NumEdit1->setValue(page);
}

void TF_Preview::ppViewer1StatusChange(const QString& status) {
    L_Status->setCaption(status);
}

}  // namespace zempo
