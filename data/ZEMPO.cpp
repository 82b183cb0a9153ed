/*
 * Supplies the company's name and logo and the workstation's name, and switches or lays out the
 * controls of a form. The company lookups run on the session from SessaoDoModulo. The control
 * routines share controlesFilhos to find the tagged controls and choose what to do by kind.
 * HabilitaControles and HabilitaEdicao recurse through nested containers, and the second leaves
 * the state of each edit to DefineEditavel.
 */
#include "data/ZEMPO.h"

#include <unistd.h>

#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/core/Banco.h"
#include "platform/db/session.h"
#include "platform/db/value.h"
#include "platform/ui/colors.h"
#include "platform/ui/control.h"
#include "platform/ui/kinds.h"

namespace zempo {

namespace {
// Goes through QString so that accented UTF-8 letters are raised too: "ação" becomes "AÇÃO", which
// a byte-wise toupper would not do.
std::string upper(const std::string& s) {
    return QString::fromStdString(s).toUpper().toStdString();
}
}  // namespace

std::string NomeEmpresa(double empresa) {
    if (empresa <= 0) return "<Todas>";
    // Nothing is caught here, so a database error reaches the caller, unlike in LogotipoEmpresa.
    const db::Value nome = SessaoDoModulo().selectValue(
        "select RAZAO_SOCIAL NOME from ZEMPO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
        {{"empresa", db::Value(empresa)}});
    return upper(nome.asString());
}

QImage LogotipoEmpresa() {
    try {
        const db::Value logo = SessaoDoModulo().selectValue(
            "SELECT LOGOTIPO FROM ZEMPO_FIS.EMPRESA WHERE CODIGO_EMPRESA = "
            "ZEMPO.PKG_ZEMPO.GET_EMPRESA");
        // Any value that is not a blob counts as no logo, so asBlob is called only on a blob.
        if (logo.kind() != db::Value::Kind::Blob) return QImage();
        const db::Blob& bytes = logo.asBlob();
        QImage image;
        if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) return QImage();
        return image;
    } catch (...) {
        // A report without a logo still prints.
        return QImage();
    }
}

std::string NomeEstacao() {
    const char* cliente = std::getenv("ClientName");
    const std::string bruto = cliente ? cliente : "";
    const std::string nome = Aparado(bruto);
    // The length is counted in QString characters, not bytes: "ABC" is refused and "ABCD" passes.
    // The last three tests look at the raw value, and "ÿ" is sought both as its UTF-8 pair and as
    // the single byte 0xFF.
    const bool inutil = nome.empty() || nome == "Console" || nome == "MS Sans Serif" ||
                        QString::fromStdString(nome).size() < 4 ||
                        bruto.find('?') != std::string::npos ||
                        bruto.find("\xC3\xBF") != std::string::npos ||  // "ÿ"
                        bruto.find('\xFF') != std::string::npos;
    if (!inutil) return upper(nome);
    // The computer name as a 16-character buffer holds it: at most 15 characters.
    char buffer[256] = {};
    // The buffer starts zeroed and its last byte is withheld from gethostname, so the text is
    // terminated even when cut. On failure the name is empty.
    if (gethostname(buffer, sizeof buffer - 1) != 0) buffer[0] = '\0';
    std::string computador(buffer);
    if (computador.size() > 15) computador.resize(15);
    return upper(computador);
}

// ---------------------------------------------------------------- controls

namespace {
using ui::Kind;

// The controls directly inside a widget: its child widgets that carry a kind tag. Untagged
// widgets in between (a scroll area's viewport, a widget that only holds a layout) are the
// toolkit's own parts and are looked through.
std::vector<QWidget*> controlesFilhos(const QWidget* w) {
    std::vector<QWidget*> out;
    for (QObject* o : w->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        // A window parented to the container, such as a dialog, is not one of its controls and is
        // left out with all it holds.
        if (!c || c->isWindow()) continue;
        if (ui::kindOf(c) != Kind::None) {
            out.push_back(c);
        } else {
            // The descent stops at a tagged widget; to reach the controls inside one, call this
            // again on it.
            std::vector<QWidget*> inner = controlesFilhos(c);
            out.insert(out.end(), inner.begin(), inner.end());
        }
    }
    return out;
}

bool umDe(Kind k, std::initializer_list<Kind> kinds) {
    for (Kind x : kinds)
        if (k == x) return true;
    return false;
}

void somenteLeitura(QWidget* w, bool r) {
    if (ui::Control* c = ui::asControl(w)) c->setReadOnly(r);
}
}  // namespace

void HabilitaControles(QWidget* container, bool habilita) {
    if (!container) return;
    for (QWidget* c : controlesFilhos(container)) {
        // The inner controls are done first, and then the container itself is still matched by its
        // own kind below.
        if (!controlesFilhos(c).empty()) HabilitaControles(c, habilita);
        const Kind k = ui::kindOf(c);
        // Must come before the general edit test, so that these two kinds become read-only instead
        // of disabled.
        if (k == Kind::Edit || k == Kind::DBEdit) {
            somenteLeitura(c, !habilita);
        } else if (ui::isEditFamily(k) ||
                   umDe(k, {Kind::Button, Kind::ToolButton, Kind::RadioGroup, Kind::CheckBox,
                            Kind::DBCheckBox, Kind::LibRadioGroup, Kind::LibDBRadioGroup,
                            Kind::LibDateEdit, Kind::LibDBDateEdit, Kind::DBLookupComboBox,
                            Kind::LibGrid, Kind::LibDBCheckBox})) {
            c->setEnabled(habilita);
        }
    }
}

void HabilitaEdicao(QWidget* container, int editavel) {
    if (!container) return;
    for (QWidget* c : controlesFilhos(container)) {
        // A child with exactly one inner control is handled as a control itself, and that inner
        // one is not visited.
        if (controlesFilhos(c).size() > 1) {
            HabilitaEdicao(c, editavel);
            continue;
        }
        const Kind k = ui::kindOf(c);
        if (ui::isEditFamily(k)) {
            DefineEditavel(c, editavel);
        } else if (umDe(k, {Kind::Button, Kind::ToolButton, Kind::RadioGroup, Kind::CheckBox,
                            Kind::DBCheckBox, Kind::LibRadioGroup})) {
            // Only 1 enables these. With 2, the buttons are disabled while DefineEditavel, which
            // tests for nonzero, still makes the edits writable.
            c->setEnabled(editavel == 1);
        } else if (k == Kind::LibDBRadioGroup) {
            somenteLeitura(c, editavel == 0);
        } else if (umDe(k, {Kind::LibDateEdit, Kind::LibDBDateEdit, Kind::DBLookupComboBox,
                            Kind::LibDBCalcEdit, Kind::DBComboBox})) {
            DefineEditavel(c, editavel);
        }
    }
}

void DefineEditavel(QWidget* controle, int editavel) {
    if (!controle) return;
    const Kind k = ui::kindOf(controle);
    // HabilitaEdicao passes in its whole edit family, so this list decides which kinds are really
    // changed.
    if (!umDe(k, {Kind::Edit, Kind::DBEdit, Kind::Memo, Kind::DBMemo, Kind::LibDateEdit,
                  Kind::LibDBDateEdit, Kind::DBLookupComboBox, Kind::DBDateEdit,
                  Kind::LibDBCalcEdit, Kind::DBComboBox, Kind::LibDBMemo}))
        return;
    ui::Control* c = ui::asControl(controle);
    if (!c) return;
    const bool memoDaBiblioteca = k == Kind::LibDBMemo;
    if (editavel != 0) {
        if (!memoDaBiblioteca) {
            // The read-only branch does not disable, but HabilitaControles may have done so, and a
            // disabled control would stay unusable even when writable.
            controle->setEnabled(true);
            c->setTabStop(true);
        }
        c->setReadOnly(false);
        c->setColor(Qt::white);
    } else {
        c->setReadOnly(true);
        // Memos stay tab stops so that their text can still be scrolled.
        if (k == Kind::Memo || k == Kind::DBMemo)
            c->setTabStop(true);
        else if (!memoDaBiblioteca)
            c->setTabStop(false);
        c->setColor(ui::colors::menu());
    }
}

void DefineEditavelControle(QWidget* controle, int editavel) {
    // The eighth bit and those above it are dropped: 129 acts as 1 (editable) and 128 as 0
    // (read-only).
    DefineEditavel(controle, editavel & 0x7F);
}

void OrganizaToolBar(QWidget* toolBar) {
    if (!toolBar) return;
    const std::vector<QWidget*> controles = controlesFilhos(toolBar);
    int posicao = 0;
    // Tags are tried from 0 up to the number of controls less one. With three controls tagged 0, 1
    // and 5, the last is never matched and stays where it is.
    for (int t = 0; t < static_cast<int>(controles.size()); ++t) {
        for (QWidget* w : controles) {
            const ui::Control* c = ui::asControl(w);
            if (!c || c->tag() != t) continue;
            if (c->visibleFlag()) {
                // Only x changes. Visible controls 20 and 30 wide go to 0 and 20, and a hidden one
                // between them takes no space.
                w->move(posicao, w->y());
                posicao += w->width();
            }
            // The first control with the tag uses it up, even when it is hidden.
            break;
        }
    }
}

}  // namespace zempo
