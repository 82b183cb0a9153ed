// The smaller services of the form layer: translation, page controls, tool bars, the wait
// cursor, edit masks, shortcuts, colours, alignment and screenshots.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QStringList>
#include <QTabBar>
#include <memory>
#include <stdexcept>

#include "platform/ui/application.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fit.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/mask.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translation.h"
#include "platform/ui/widgets.h"
#include "tests/support/ui/uitest.h"

namespace zempo::ui {
namespace {

// Checks the small services that forms rely on, from translated captions and tool bar layout to
// masks, key names, colours and dialogs. Each test builds the few controls it needs, acts on them
// in code and reads back texts, positions or values. The translator is shared by all forms and
// outlives a single test, so the fixture sets the language back to Portuguese after each one.
// Messages that would be shown to the user are collected by the base fixture and compared as text.
class LayerTest : public test::UiTest {
protected:
    void TearDown() override {
        // Reset before the base class cleans up. Without it the language left by one test, such as
        // the 7 below, would decide the captions in the next.
        translator().setLanguage(Portuguese);
        UiTest::TearDown();
    }
};

// A translated form: its captions, hints and one message in three languages.
class TranslatedForm : public Form {
public:
    TranslatedForm() : Form(nullptr, "F_Traduzida") {
        B_Novo = new Button(this, "B_Novo", "&Novo");
        Novo1 = new MenuItem(this, "Novo1", "&Novo");
        auto* pages = new PageControl(this, "PageControl1");
        Geral = new TabSheet(pages, "TabGeral", "Geral");
        // Created after the controls, because each entry below is tied to a control by its
        // pointer. The three texts go in the order Portuguese, Spanish, English.
        texts = new Translations(this);
        texts->caption(this, "Listagem", "Listado", "Report");
        texts->caption(B_Novo, "&Novo", "&Nuevo", "&New");
        texts->caption(Novo1, "&Novo", "&Nuevo", "&New");
        texts->caption(Geral, "Geral", "General", "General");
        texts->hint(B_Novo, "Cria um novo registro", "Crea un nuevo registro", "New record");
        // Tied to no control: code fetches this text by its key through text(), which picks the
        // language at the time of the call.
        texts->string("IDS_0", "Deseja excluir registro?", "¿Desea borrar el registro?",
                      "Delete record?");
    }
    Button* B_Novo;
    MenuItem* Novo1;
    TabSheet* Geral;
    Translations* texts;
};

TEST_F(LayerTest, TranslatedFormsFollowTheDispatcherAlsoWhenCreatedLater) {
    auto before = make<TranslatedForm>();
    EXPECT_EQ(before->B_Novo->text(), "&Novo");
    translator().setLanguage(Spanish);
    // The form was built in Portuguese and nothing but the language has changed since, so an
    // existing form must update its own texts.
    EXPECT_EQ(before->B_Novo->text(), "&Nuevo");
    EXPECT_EQ(before->Novo1->text(), "&Nuevo");
    EXPECT_EQ(before->caption(), "Listado");
    EXPECT_EQ(before->B_Novo->toolTip(), "Crea un nuevo registro");
    EXPECT_EQ(before->Geral->pageControl()->tabText(0), "General");
    EXPECT_EQ(before->texts->text("IDS_0"), QString::fromUtf8("¿Desea borrar el registro?"));

    translator().setLanguage(English);
    // Built after the switch: the constructor passes Portuguese captions, yet the button reads
    // English, so a new form also takes up the current language.
    auto later = make<TranslatedForm>();
    EXPECT_EQ(later->B_Novo->text(), "&New");
    EXPECT_EQ(later->texts->text("IDS_0"), "Delete record?");

    // A language outside 1..3 is kept as given and changes no text.
    translator().setLanguage(7);
    EXPECT_EQ(translator().language(), 7);
    // The two kinds of text differ here. Captions already set stay in the last valid language,
    // English, while a text fetched by key falls back to Portuguese.
    EXPECT_EQ(later->B_Novo->text(), "&New");
    EXPECT_EQ(later->texts->text("IDS_0"), "Deseja excluir registro?");
}

TEST_F(LayerTest, HidingTheActiveTabMovesToAVisibleOneAndOnlyUserChangesNotify) {
    auto f = make<Form>(nullptr, "F_Pages");
    auto* pc = new PageControl(f.get(), "PageControl2");
    auto* a = new TabSheet(pc, "TabA", "Negociação");
    auto* b = new TabSheet(pc, "TabB", "Adiantamentos");
    auto* c = new TabSheet(pc, "TabC", "Lotes Abate");
    int changes = 0;
    // Counts notifications. Choosing a page in code and hiding tabs both change the active page
    // below, and the count must still be 0 afterwards.
    pc->onChange = [&](QObject*) { ++changes; };
    pc->setActivePage(b);
    EXPECT_EQ(pc->activePage(), b);
    b->setTabVisible(false);
    // Hiding page 1 moves on to page 2. When that one is hidden as well nothing follows it, so the
    // search turns back, passes the hidden page 1 and ends at page 0.
    EXPECT_EQ(pc->activePage(), c) << "the next visible page";
    c->setTabVisible(false);
    EXPECT_EQ(pc->activePage(), a) << "none follows: the previous one";
    EXPECT_EQ(pc->visibleTabCount(), 1);
    EXPECT_FALSE(b->tabVisible());
    EXPECT_EQ(changes, 0);
    b->setCaption("Compensação");
    // The hidden page still answers at index 1: hiding a tab does not renumber the pages, so
    // stored indexes stay valid.
    EXPECT_EQ(pc->tabText(1), QString::fromUtf8("Compensação"));
    emit pc->tabBar()->tabBarClicked(0);
    EXPECT_EQ(b->pageIndex(), 1);
}

TEST_F(LayerTest, ToolBarLinesUpVisibleControlsInTheirOrder) {
    auto f = make<Form>(nullptr, "F_Bar");
    f->resize(600, 100);
    auto* bar = new ToolBar(f.get(), "ToolBar1");
    bar->setGeometry(0, 0, 600, 30);
    ToolButton* novo = bar->addButton("B_Novo", "&Novo");
    ToolButton* altera = bar->addButton("B_Altera", "&Altera");
    ToolButton* sair = bar->addButton("B_Sair", "&Sair");
    test::showForm(*f);
    EXPECT_EQ(novo->x(), 0);
    // The buttons stand flush at steps of 70 pixels: 0, 70, 140.
    EXPECT_EQ(altera->x(), 70);
    EXPECT_EQ(sair->x(), 140);
    altera->setEnabled(false);
    altera->hide();
    // Places the controls again after the change. With the middle button hidden, the last one
    // moves from 140 to 70.
    bar->arrange();
    EXPECT_EQ(sair->x(), 70) << "a hidden control leaves no gap";
    altera->show();
    bar->arrange();
    EXPECT_EQ(altera->x(), 70);
    // The button was disabled before it was hidden, and showing it again must not enable it.
    EXPECT_FALSE(altera->isEnabled()) << "hidden buttons keep their state";
    // A control moved by code takes its new place.
    novo->move(500, novo->y());
    bar->arrange();
    EXPECT_EQ(altera->x(), 0);
    EXPECT_EQ(novo->x(), 140);
    // Without a focus policy a click on the bar leaves the focus in the control the user was
    // working in.
    EXPECT_EQ(novo->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(bar->controls().size(), 3u);
}

// A caption on the bar (the preview's "Paginação", "Zoom") stands off the controls beside it
// instead of touching them; buttons stay flush.
TEST_F(LayerTest, ToolBarKeepsRoomAroundCaptions) {
    auto f = make<Form>(nullptr, "F_Bar");
    f->resize(600, 100);
    auto* bar = new ToolBar(f.get(), "ToolBar1");
    bar->setGeometry(0, 0, 600, 30);
    ToolButton* sair = bar->addButton("B_Sair", "&Sair");
    auto* rotulo = new Label(bar, "L_Paginacao", QString::fromUtf8("Paginação"));
    bar->addControl(rotulo);
    auto* edit = new Edit(bar, "Edit1");
    edit->resize(60, 24);
    bar->addControl(edit);
    test::showForm(*f);
    // The gap is measured from the button's right edge, and the next check asks for the same gap
    // on the caption's other side.
    EXPECT_EQ(rotulo->x(), sair->x() + sair->width() + kCaptionGap);
    EXPECT_EQ(edit->x(), rotulo->x() + rotulo->width() + kCaptionGap);
    // A label narrower than its text would cut the caption even though both gaps were right.
    EXPECT_GE(rotulo->width(), rotulo->fontMetrics().horizontalAdvance(rotulo->text()));
}

TEST_F(LayerTest, WaitCursorIsRestoredWhenTheWorkFails) {
    EXPECT_FALSE(waitCursorShown());
    const bool ok = guard([] {
        // The cursor lasts as long as this object. The exception destroys it while leaving the
        // function, so the cursor is already restored when guard handles the error, reports its
        // text and returns false.
        WaitCursor wait;
        EXPECT_TRUE(waitCursorShown());
        throw std::runtime_error("falhou no meio");
    });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(waitCursorShown());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(messages.texts(), QStringList({"falhou no meio"}));
}

TEST_F(LayerTest, EditMasksTranslateAndDropLiteralsWhenAsked) {
    // The part after the first semicolon decides what value() returns: 0 drops the literals, so a
    // typed 12345678000190 comes back as it was, and 1 keeps them, so 12345678901 becomes
    // 123.456.789-01. The last mask also turns letters into capitals.
    const struct {
        const char* mask;
        const char* typed;
        const char* value;
    } cases[] = {
        {"00.000.000/0000-00;0;_", "12345678000190", "12345678000190"},
        {"000.000.000-00;1;_", "12345678901", "123.456.789-01"},
        {"!99/99/0000;1;_", "01022024", "01/02/2024"},
        {">LL;0;_", "sp", "SP"},
    };
    auto f = make<Form>(nullptr, "F_Mask");
    test::showForm(*f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        auto* e = new MaskEdit(f.get(), "MaskEdit1");
        e->setEditMask(c.mask);
        e->show();
        ASSERT_TRUE(test::focusOn(e));
        // With a mask the text already holds the literals, so typing has to start at the first
        // position to fill the places in order.
        e->setCursorPosition(0);
        test::typeText(c.typed);
        EXPECT_EQ(e->value(), c.value);
        // Each case gets a new control, so no text or mask carries over from the one before.
        delete e;
    }
    EXPECT_TRUE(parseEditMask("").qtMask.isEmpty());
}

TEST_F(LayerTest, ShortcutsFromText) {
    EXPECT_EQ(textToShortCut("Ctrl+Shift+F12"),
              QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_F12));
    EXPECT_EQ(textToShortCut("Ins"), QKeySequence(Qt::Key_Insert));
    // "Enter" stands for the main Return key; Qt has a separate code for the Enter key of the
    // number pad.
    EXPECT_EQ(textToShortCut("Alt+Enter"), QKeySequence(Qt::AltModifier | Qt::Key_Return));
    EXPECT_EQ(textToShortCut("Ctrl+Del"), QKeySequence(Qt::ControlModifier | Qt::Key_Delete));
    EXPECT_EQ(textToShortCut("F3"), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(textToShortCut("Ctrl+P"), QKeySequence(Qt::ControlModifier | Qt::Key_P));
    EXPECT_TRUE(textToShortCut("").isEmpty());
    // An unknown key or an unknown modifier voids the whole shortcut. The part that was understood
    // is not kept, so "Hyper+A" does not become a plain A.
    EXPECT_TRUE(textToShortCut("Ctrl+Nada").isEmpty());
    EXPECT_TRUE(textToShortCut("Hyper+A").isEmpty());
    EXPECT_EQ(virtualKey(Qt::Key_F3), vk::F3);
    // Virtual key codes for the function keys run on from F1 at 112, so F9 is 112 + 8 = 120.
    EXPECT_EQ(virtualKey(Qt::Key_F9), 120);
}

TEST_F(LayerTest, ColourNames) {
    EXPECT_EQ(colorFromName("clSilver"), QColor(192, 192, 192));
    // Colour names are matched without regard to upper and lower case.
    EXPECT_EQ(colorFromName("CLGREEN"), QColor(0, 128, 0));
    EXPECT_EQ(colorFromName("#9EBD79"), QColor(0x9E, 0xBD, 0x79));
    EXPECT_EQ(colorFromName("clFuchsia"), QColor(255, 0, 255));
    EXPECT_FALSE(colorFromName("clNada").isValid());
    // Red sits in the lowest byte, then green, then blue: 10 + 36 * 256 + 106 * 65536 = 6956042.
    // Reading it in the usual RGB order would swap red and blue.
    EXPECT_EQ(colorFromInt(6956042), QColor(10, 36, 106));
    EXPECT_EQ(colorToInt(QColor(10, 36, 106)), 6956042);
}

TEST_F(LayerTest, AlignmentVisibilityFlagAndScreenshot) {
    auto f = make<Form>(nullptr, "F_Align");
    f->resize(300, 200);
    auto* top = new Panel(f.get(), "PanelTop");
    top->resize(300, 40);
    top->setAlign(Align::Top);
    auto* bottom = new Panel(f.get(), "PanelBottom");
    bottom->resize(300, 30);
    bottom->setAlign(Align::Bottom);
    auto* client = new Panel(f.get(), "PanelClient");
    client->setAlign(Align::Client);
    auto* inner = new Panel(client, "PanelInner");
    inner->hide();
    EXPECT_FALSE(visibleFlag(inner));
    // The flag speaks for the control alone. Qt's isVisible() would be false here, because the
    // form has not been shown.
    EXPECT_TRUE(visibleFlag(client)) << "not hidden, although its form is not shown";
    const QString path = ZEMPO_BINARY_DIR "/screenshots/platform_ui/align.png";
    // Comes before the geometry checks. The panels then share the 200 pixels of height: 40 on top,
    // 30 at the bottom, and 200 - 40 - 30 = 130 for the client.
    ASSERT_TRUE(saveScreenshot(*f, path));
    EXPECT_EQ(QImage(path).size(), QSize(300, 200));
    EXPECT_EQ(top->geometry(), QRect(0, 0, 300, 40));
    EXPECT_EQ(bottom->geometry(), QRect(0, 170, 300, 30));
    EXPECT_EQ(client->geometry(), QRect(0, 40, 300, 130));
    top->hide();
    // Qt would otherwise redo the layout later, from the event loop. The client then takes over
    // the top panel's 40 pixels: 130 + 40 = 170.
    f->layout()->activate();
    EXPECT_EQ(client->geometry(), QRect(0, 0, 300, 170)) << "a hidden control takes no room";
}

TEST_F(LayerTest, LabelsShowAcceleratorsAsTheyAre) {
    auto f = make<Form>(nullptr, "F_Label");
    auto* l = new Label(f.get(), "Label1", "&Fornecedor && Cia");
    // A single ampersand marks an accelerator and is dropped from the shown text, and a double one
    // becomes a single. The caption is kept as given, so code that reads it back gets the markers
    // too.
    EXPECT_EQ(l->text(), "Fornecedor & Cia");
    EXPECT_EQ(l->caption(), "&Fornecedor && Cia");
    EXPECT_EQ(captionOf(l), "&Fornecedor && Cia");
}

// The toolkit's own dialogs speak English unless told otherwise: the file dialog and the prompt
// box the module opens carry its Portuguese words on every button and label.
TEST_F(LayerTest, ToolkitDialogsSayCancelarNotCancel) {
    QStringList textos;
    // Gathers texts from nested children as well, since the buttons and labels of a dialog sit
    // inside its inner widgets.
    auto junta = [&](QWidget& w) {
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) textos << b->text();
        for (QLabel* l : w.findChildren<QLabel*>()) textos << l->text();
    };
    for (FileDialogRequest::Mode modo :
         {FileDialogRequest::Mode::Open, FileDialogRequest::Mode::Save}) {
        FileDialogRequest r;
        r.mode = modo;
        r.title = "Arquivo";
        r.filter = "Texto|*.txt";
        const std::unique_ptr<QFileDialog> d = makeFileDialog(r);
        // Keeps the dialog built from Qt widgets. A native one would leave no child buttons or
        // labels to read.
        d->setOption(QFileDialog::DontUseNativeDialog);
        EXPECT_EQ(d->labelText(QFileDialog::Reject), "Cancelar");
        EXPECT_EQ(d->labelText(QFileDialog::Accept),
                  modo == FileDialogRequest::Mode::Save ? "&Salvar" : "&Abrir");
        d->show();
        test::settle();
        junta(*d);
        d->hide();
    }
    const std::unique_ptr<QInputDialog> p = makeInputDialog("Lote", "Informe o lote", "915");
    p->show();
    test::settle();
    EXPECT_EQ(p->textValue(), "915");
    junta(*p);
    EXPECT_TRUE(textos.contains("Cancelar")) << textos.join(" | ").toStdString();
    // The list is searched for whole entries, so "Cancelar" does not count as "Cancel". Both
    // spellings are listed because a button's text may carry the accelerator mark.
    for (const char* ingles : {"Cancel", "&Cancel", "Open", "&Open", "Save", "&Save",
                               "Look in:", "File name:", "Files of type:"})
        EXPECT_FALSE(textos.contains(ingles)) << ingles << ": " << textos.join(" | ").toStdString();
}

}  // namespace
}  // namespace zempo::ui
