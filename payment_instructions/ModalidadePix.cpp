// The PIX key editors of the Itaú, Bradesco CNAB 240 and Sofisa PIX pages and of the Banrisul
// credit page: one family of a key-type choice and a key edit with the same typing filter,
// length limits and exit checks. All of them are bound to the row's TIPO_CHAVE and CHAVE_PIX,
// so every member shows the same key. The QR code is stored as typed.
#include <QString>
#include <QTextCursor>

#include "data/ZEMPO.h"
#include "payment_instructions/TituloPagarDetalheModalidade.h"
#include "payment_instructions/rules/RegrasModalidade.h"
#include "platform/db/abort.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

struct MembroPix {
    const char* tipo;    // the key-type choice
    const char* chave;   // the key edit
    bool limpaAoTrocar;  // a new key type empties the key (Itaú)
};

const std::vector<MembroPix>& membrosPix() {
    static const std::vector<MembroPix> t = {
        {"cxTipoChave", "memoChave", true},
        {"cxDBRG_tipo_chave_pix", "DBM_chave_pix", false},
        {"ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix", false},
        {"ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix", false},
    };
    return t;
}

const MembroPix* membroDe(const QObject* o) {
    const QString n = o ? o->objectName() : QString();
    for (const MembroPix& m : membrosPix())
        if (n == m.tipo || n == m.chave) return &m;
    return nullptr;
}

// Key types: "01" Telefone, "02" E-mail, "03" CPF/CNPJ, "04" random key, "05" bank data
// (Banrisul only); none gives the limit of a random key.
int limiteChave(const QString& tipo) {
    if (tipo == "01" || tipo == "03") return 14;
    if (tipo == "02") return 77;
    return 36;
}

QString textoDe(QWidget* w) {
    if (auto* m = qobject_cast<ui::Memo*>(w)) return m->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    return {};
}

void poeTexto(QWidget* w, const QString& t) {
    if (auto* m = qobject_cast<ui::Memo*>(w)) {
        m->setText(t);
        m->setSelStart(int(t.size()));
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(t);
        e->setCursorPosition(int(t.size()));
    }
}

int selecionados(QWidget* w) {
    if (auto* m = qobject_cast<ui::Memo*>(w)) return int(m->textCursor().selectedText().size());
    if (auto* e = qobject_cast<QLineEdit*>(w)) return int(e->selectedText().size());
    return 0;
}

// Where a typed character goes: the start of the selection it replaces, else the caret.
int posicaoDigitada(QWidget* w) {
    if (auto* m = qobject_cast<ui::Memo*>(w)) return m->textCursor().selectionStart();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    return 0;
}

void poeLimite(QWidget* w, int n) {
    if (auto* m = qobject_cast<ui::Memo*>(w)) m->setMaxLength(n);
    if (auto* e = qobject_cast<ui::Edit*>(w)) e->setMaxLength(n);
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::criaPix() {
    for (const MembroPix& m : membrosPix()) {
        auto* tipo = findChild<ui::DBRadioGroup*>(m.tipo);
        QWidget* chave = controle(m.chave);
        if (!tipo || !chave) continue;
        tipo->onChange = [this](QObject* s) { TipoChavePixChange(s); };
        if (m.limpaAoTrocar) tipo->onClick = [this](QObject* s) { cxTipoChaveClick(s); };
        auto* c = ui::asControl(chave);
        c->onKeyPress = [this](QObject* s, QChar& k) { ChavePixKeyPress(s, k); };
        c->onExit = [this](QObject* s) { ChavePixExit(s); };
        poeLimite(chave, limiteChave(QString()));
    }
    if (auto* b = findChild<ui::DBRadioGroup*>("ckb_Banrisul_tipo_chave_pix"))
        b->onClick = [this](QObject* s) { ckb_Banrisul_tipo_chave_pixClick(s); };
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoChavePixChange(QObject* Sender) {
    const MembroPix* m = membroDe(Sender);
    auto* tipo = m ? findChild<ui::DBRadioGroup*>(m->tipo) : nullptr;
    if (!tipo) return;
    poeLimite(controle(m->chave), limiteChave(tipo->value()));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::cxTipoChaveClick(QObject*) {
    // A choice of the Itaú key type (never the row's own value when shown) empties the key.
    db::Query& q = linha();
    if (q.isEditing())
        q.fieldByName("CHAVE_PIX").clear();
    else
        poeTexto(controle("memoChave"), QString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixKeyPress(QObject* Sender, QChar& Key) {
    const MembroPix* m = membroDe(Sender);
    auto* tipo = m ? findChild<ui::DBRadioGroup*>(m->tipo) : nullptr;
    QWidget* chave = m ? controle(m->chave) : nullptr;
    if (!tipo || !chave) return;
    const QString t = tipo->value();
    const QString texto = textoDe(chave);
    const bool digito = Key >= '0' && Key <= '9';
    const bool apaga = Key == QChar('\b');
    // A telephone key takes the country prefix once its first digit is there.
    if (t == "01" && texto.size() == 1 && texto[0].isDigit()) poeTexto(chave, "+55" + texto);
    if (t == "01" && !digito && !apaga) {
        Key = QChar();
        return;
    }
    // A CPF/CNPJ key takes digits, and the letters of an alphanumeric CNPJ in upper case in
    // its first 12 places (its check digits, and a CPF, are digits).
    if (t == "03" && !digito && !apaga) {
        const bool letra = (Key >= 'A' && Key <= 'Z') || (Key >= 'a' && Key <= 'z');
        if (!letra || posicaoDigitada(chave) >= 12) {
            Key = QChar();
            return;
        }
        Key = Key.toUpper();
    }
    // The limit holds also where the bound field sets its own size on the edit.
    if (!apaga && !Key.isNull() && textoDe(chave).size() - selecionados(chave) >= limiteChave(t))
        Key = QChar();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixExit(QObject* Sender) {
    const MembroPix* m = membroDe(Sender);
    auto* tipo = m ? findChild<ui::DBRadioGroup*>(m->tipo) : nullptr;
    QWidget* chave = m ? controle(m->chave) : nullptr;
    if (!tipo || !chave) return;
    const QString t = tipo->value();
    const QString texto = textoDe(chave);
    const QString aparado = texto.trimmed();
    if (t == "02" && !aparado.isEmpty() && !texto.contains('@')) {
        ui::messages().error(
            QString::fromUtf8("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."));
        db::silentAbort();
    }
    if (t == "03" && !aparado.isEmpty()) {
        // A pasted key escapes the typing filter: it must be a valid CPF or CNPJ.
        const std::string recusa = RecusaChavePixCpfCnpj(texto.toStdString());
        if (!recusa.empty()) {
            ui::messages().error(QString::fromStdString(recusa));
            db::silentAbort();
        }
    }
    // The directory keeps e-mail and random keys in lower case and an alphanumeric CNPJ in
    // upper case; the other keys are digits (a telephone with its "+55") or bank data, kept as
    // typed.
    const QString normal =
        QString::fromStdString(NormalizaChavePix(t.toStdString(), texto.toStdString()));
    if (normal == texto) return;
    db::Query& q = linha();
    if (q.isEditing())
        q.fieldByName("CHAVE_PIX").setAsString(normal.toStdString());
    else
        poeTexto(chave, normal);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBM_chave_pixExit(QObject*) {
    ChavePixExit(controle("DBM_chave_pix"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ChecaChavePix() {
    DBM_chave_pixExit(controle("DBM_chave_pix"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ckb_Banrisul_tipo_chave_pixClick(QObject*) {
    // A key of the first four types pays the key, not an account: the account edits close.
    auto* tipo = findChild<ui::DBRadioGroup*>("ckb_Banrisul_tipo_chave_pix");
    const int i = tipo ? tipo->itemIndex() : -1;
    const bool fecha = tipo && !tipo->testAttribute(Qt::WA_ForceDisabled) && i >= 0 && i <= 3;
    for (const char* n :
         {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor",
          "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
          "edtBanrisulDigitoContaCorrenteFornecedor"})
        DefineEditavelControle(controle(n), fecha ? 0 : 1);
    if (QWidget* b = controle("btnBanrisulBancoFornecedor")) b->setEnabled(!fecha);
}

}  // namespace zempo
