#include "forms/base/DetailGrid5.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/EntryGrid5.h"
#include "forms/base/Form5.h"
#include "forms/base/Global_Form5.h"
#include "forms/base/OrdenacaoTitulo.h"
#include "forms/base/UnidadeSemEspera.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/ui/colors.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guard.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translation.h"

namespace zempo {

namespace {

// The widget's own enabled flag (also while a parent is disabled).
bool habilitado(const QWidget* w) {
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

bool podeFocar(const QWidget* w) {
    if (const ui::Control* c = ui::asControl(w)) return c->canFocus();
    return w->isVisible() && w->isEnabled();
}

// Data-bound controls the user types into or picks values in; read-only mode locks them.
bool edicaoVinculada(ui::Kind k) {
    switch (k) {
        case ui::Kind::DBText:
        case ui::Kind::DBImage:
        case ui::Kind::DBGrid:
        case ui::Kind::LibGrid:
        case ui::Kind::Planner:
        case ui::Kind::ControlGrid:
            return false;
        default:
            return ui::isDataAware(k);
    }
}

// The objects a form owns, in creation order (its pop-up menus' items too), without
// descending into other forms it holds.
template <typename Fn>
void percorre(QObject* raiz, const Fn& fn) {
    for (QObject* o : raiz->children()) {
        if (ui::kindOf(o) == ui::Kind::Form) continue;
        fn(o);
        percorre(o, fn);
    }
}

// Ends the edit of the query's current record when the form has left it open.
void cancelaSeEditando(db::Query* q) {
    if (q && q->active() && q->isEditing()) q->cancel();
}

}  // namespace

TF_DetailGridBase::TF_DetailGridBase(QWidget* parent, const QString& name, const Geracao& geracao)
    : ui::Form(parent, name), m_segunda(geracao.segunda) {
    setCaption(geracao.caption);
    setBorderStyle(ui::BorderStyle::Single);
    setBorderIcons(true, true, false);
    setColor(ui::colors::buttonFace());
    setPosition(ui::FormPosition::ScreenCenter);
    setKeyPreview(true);
    resize(480, 320);

    applyToolBarFrame(*this, false);
    B_Novo = ToolBar1->addButton("B_Novo", "&Novo");
    B_Novo->setHint(geracao.hintNovo);
    B_Grava = ToolBar1->addButton("B_Grava", "&Grava");
    B_Grava->setHint(geracao.hintGrava);
    ToolBar1->addSeparator("ToolButton1");
    B_Sair = ToolBar1->addButton("B_Sair", "&Sair");
    B_Sair->setHint(geracao.hintSair);

    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Novo1 = PopupMenu1->addItem("Novo1", "&Novo", ui::textToShortCut("Ins"));
    Grava1 = PopupMenu1->addItem("Grava1", "&Grava", ui::textToShortCut("Ctrl+S"));
    PopupMenu1->addSeparatorItem();
    Sair1 = PopupMenu1->addItem("Sair1", "&Sair", ui::textToShortCut("Esc"));
    setPopupMenu(PopupMenu1);

    PopupMenu2 = new ui::PopupMenu(this, "PopupMenu2");
    Adiciona1 = PopupMenu2->addItem("Adiciona1", "&Adiciona", ui::textToShortCut("Ins"));
    Modifica1 = PopupMenu2->addItem("Modifica1", "&Modifica", ui::textToShortCut("Enter"));
    Exclui1 = PopupMenu2->addItem("Exclui1", "&Exclui", ui::textToShortCut("Ctrl+Del"));

    m_traducoes = new ui::Translations(this);
    m_traducoes->setObjectName(geracao.translationName);
    for (QObject* o : {static_cast<QObject*>(B_Novo), static_cast<QObject*>(Novo1)})
        m_traducoes->caption(o, "&Novo", "&Nuevo", "&New");
    for (QObject* o : {static_cast<QObject*>(B_Sair), static_cast<QObject*>(Sair1)})
        m_traducoes->caption(o, "&Sair", "&Salir", "E&xit");
    m_traducoes->caption(Adiciona1, "&Adiciona", "&Añade", "&Adds");
    m_traducoes->caption(Exclui1, "&Exclui", "&Borra", "&Delete");
    m_traducoes->string("IDS_0", "Deseja excluir registro?", "Desea borrar el registro?",
                        "Do you delete record?");
    m_traducoes->string("IDS_1", "Dados alterados. Deseja gravar o registro?",
                        "Desea gravar el registro?", "Do you save record?");
    m_traducoes->string("IDS_2", "Usuário sem permissão para incluir registros.",
                        "Usuario sin permiso para incluir registros.",
                        "User without permission to insert records.");
    m_traducoes->string("IDS_3", "Usuário sem permissão para excluir registros.",
                        "Usuario sin permiso para borrar registros.",
                        "User without permission to delete records.");
    m_traducoes->apply();

    onCreate = [this](QObject* s) { FormCreate(s); };
    onShow = [this](QObject* s) { FormShow(s); };
    onActivate = [this](QObject* s) { FormActivate(s); };
    onClose = [this](QObject* s, ui::CloseAction& a) { FormClose(s, a); };
    onKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
    B_Novo->onClick = [this](QObject* s) { B_NovoClick(s); };
    B_Grava->onClick = [this](QObject* s) { B_GravaClick(s); };
    B_Sair->onClick = [this](QObject* s) { B_SairClick(s); };
    Novo1->onClick = [this](QObject* s) { Novo1Click(s); };
    Grava1->onClick = [this](QObject* s) { Grava1Click(s); };
    Sair1->onClick = [this](QObject* s) { Sair1Click(s); };
}

TF_DetailGridBase::~TF_DetailGridBase() = default;

// ---- rights and the edited query

void TF_DetailGridBase::leDireitos() {
    const DireitosLista d = LeDireitosLista();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

db::Query& TF_DetailGridBase::tabela() const {
    if (!MainTable) throw std::logic_error(objectName().toStdString() + ": MainTable não definida");
    return *MainTable;
}

// ---- steps

void TF_DetailGridBase::novoCore() {
    tabela().insert();
}

void TF_DetailGridBase::Altera() {
    tabela().edit();
}

void TF_DetailGridBase::Cancela() {
    if (MainTable) MainTable->cancelUpdates();
}

void TF_DetailGridBase::executaOnExitCore(bool sempre) {
    ui::Control* ativo = activeControl();
    const bool edit = ativo && ativo->kind() == ui::Kind::DBEdit;
    if (!edit && !sempre) return;
    const QPointer<QWidget> widget = ativo ? ativo->controlWidget() : nullptr;
    ui::NotifyEvent saida;
    if (edit) saida = std::exchange(ativo->onExit, nullptr);
    const bool saiu = clearActiveControl();
    if (widget) {
        if (edit) ativo->onExit = saida;
        if (saiu && podeFocar(widget)) setActiveControl(widget);
    }
    // The control refused to give up its text (its failure has been shown): nothing is saved.
    if (!saiu) ui::silentAbort();
    if (saida && widget) saida(widget);
}

void TF_DetailGridBase::gravaCore() {
    db::Query& q = tabela();
    salvaEmTransacao(
        q,
        [&] {
            q.post();
            q.applyUpdates();
        },
        0, [&] { q.edit(); });
}

void TF_DetailGridBase::salvaEmTransacao(db::Query& q, const std::function<void()>& passo,
                                         int gancho, const std::function<void()>& desfaz) {
    db::Session& sessao = ConexaoDe(q);
    // The record's rules run inside the unit, so that what they check is what the save writes;
    // their boxes wait for the clerk only once the unit has ended, and their questions and
    // outside calls are answered before it (UnidadeSemEspera.h).
    ExecutaSemEspera(
        sessao,
        [&] {
            // The save commits whatever its connection holds, a transaction its caller started
            // included, and a failure rolls all of it back.
            db::Transaction transacao(sessao, db::Transaction::Scope::WholeSession);
            passo();
            if (OnCommit) OnCommit(gancho);
            ExigeNadaPendente();
            transacao.commit();
        },
        [&] {
            // The failure is what the user sees; a failing undo must not replace it.
            try {
                desfaz();
            } catch (...) {
            }
        });
    q.commitUpdates();
}

void TF_DetailGridBase::excluiRegistroCore(db::Query& MTable, bool pergunta, int retorno) {
    leDireitos();
    if (NO_Delete) {
        ui::messages().warning(m_traducoes->text("IDS_3"));
        return;
    }
    if (pergunta) {
        const QString texto =
            m_segunda ? QStringLiteral("Deseja excluir registro?") : m_traducoes->text("IDS_0");
        retorno = ui::messages().askDestructive(texto) ? ui::mrYes : ui::mrNo;
    }
    if (retorno != ui::mrYes) return;
    MainTable = &MTable;
    const db::Bookmark registro = MTable.bookmark();
    salvaEmTransacao(
        MTable,
        [&] {
            MTable.deleteRecord();
            MTable.applyUpdates();
        },
        1,
        [&] {
            Cancela();
            // The record is back, and current again: the cursor had moved on to the next one,
            // which a second "delete" would otherwise take.
            if (MTable.bookmarkValid(registro)) MTable.gotoBookmark(registro);
        });
}

// ---- entry operations

void TF_DetailGridBase::NovoRegistro(db::Query& MTable) {
    MainTable = &MTable;
    leDireitos();
    if (NO_Insert) {
        ui::messages().warning(m_traducoes->text("IDS_2"));
        return;
    }
    restauraObjetos();
    SaveObjectsNow = false;
    passoNovo();
    mostraEditando();
}

void TF_DetailGridBase::AlteraRegistro(db::Query& MTable) {
    MainTable = &MTable;
    leDireitos();
    if (!onShow && SavedObjectsCount > 0) onShow = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    Altera();
    mostraEditando();
}

void TF_DetailGridBase::mostraEditando() {
    // A record the form left inserting or editing is cancelled, also when the display fails.
    try {
        ui::showModal(*this);
    } catch (...) {
        cancelaSeEditando(MainTable);
        throw;
    }
    cancelaSeEditando(MainTable);
}

void TF_DetailGridBase::ConsultaRegistro(db::Query& MTable) {
    MainTable = &MTable;
    const bool grava = habilitado(B_Grava), novo = habilitado(B_Novo);
    const bool grava1 = Grava1->isEnabled(), novo1 = Novo1->isEnabled();
    // A view changes nothing: typing would put the record into edit mode, and the close
    // question could then save what a user without the update right typed.
    std::vector<QPointer<QObject>> travados;
    percorre(this, [&](QObject* o) {
        const ui::Kind kind = ui::kindOf(o);
        if (kind != ui::Kind::DBGrid && !edicaoVinculada(kind)) return;
        if (ui::Control* c = ui::asControl(o); c && !c->readOnly()) {
            c->setReadOnly(true);
            travados.emplace_back(o);
        }
    });
    m_consultando = true;
    auto devolve = [&] {
        // The first generation gives each command its earlier state back, the second
        // enables them all.
        B_Grava->setEnabled(m_segunda || grava);
        B_Novo->setEnabled(m_segunda || novo);
        Grava1->setEnabled(m_segunda || grava1);
        Novo1->setEnabled(m_segunda || novo1);
        for (const QPointer<QObject>& o : travados)
            if (ui::Control* c = o ? ui::asControl(o) : nullptr) c->setReadOnly(false);
        m_consultando = false;
        cancelaSeEditando(MainTable);
    };
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    try {
        ui::showModal(*this);
    } catch (...) {
        devolve();
        throw;
    }
    devolve();
}

// ---- read-only mode

void TF_DetailGridBase::guardaObjeto(QObject* o, const QString& kind, bool enabled, bool readOnly) {
    // The table is full: the control stays locked without a record of its state.
    if (SavedObjectsCount > kMaxSavedObjects) return;
    TSavedObject& e = SavedObjects[static_cast<size_t>(SavedObjectsCount++)];
    e = TSavedObject{};
    e.SavedObject = o;
    e.SavedClass = kind;
    e.Enabled = enabled;
    e.ReadOnly = readOnly;
}

void TF_DetailGridBase::entraSomenteLeitura() {
    raise();
    // Entered again while the locks are on: the table keeps the states from before the first
    // lock, not the locked ones.
    restauraObjetos();
    SavedObjects[0] = TSavedObject{};
    SavedObjects[0].OnShow = std::exchange(onShow, nullptr);
    SavedObjectsCount = 1;
    percorre(this, [this](QObject* o) {
        const ui::Kind kind = ui::kindOf(o);
        const QString nome = QString::fromLatin1(ui::kindName(kind));
        if (kind == ui::Kind::ToolButton && o != B_Sair) {
            auto* w = static_cast<QWidget*>(o);
            guardaObjeto(o, nome, habilitado(w), false);
            w->setEnabled(false);
        } else if (kind == ui::Kind::MenuItem && o != Sair1) {
            if (auto* m = qobject_cast<ui::MenuItem*>(o)) {
                guardaObjeto(o, nome, m->isEnabled(), false);
                m->setEnabled(false);
            }
        } else if (kind == ui::Kind::DBGrid || edicaoVinculada(kind)) {
            if (ui::Control* c = ui::asControl(o)) {
                guardaObjeto(o, nome, true, c->readOnly());
                c->setReadOnly(true);
            }
        }
    });
    SaveObjectsNow = false;
}

void TF_DetailGridBase::restauraObjetos() {
    if (SavedObjectsCount == 0) return;
    onShow = SavedObjects[0].OnShow;
    for (int i = 1; i < SavedObjectsCount; ++i) {
        const TSavedObject& e = SavedObjects[static_cast<size_t>(i)];
        QObject* o = e.SavedObject;
        if (!o) continue;
        if (e.SavedClass == QLatin1String(ui::kindName(ui::Kind::ToolButton))) {
            static_cast<QWidget*>(o)->setEnabled(e.Enabled);
        } else if (e.SavedClass == QLatin1String(ui::kindName(ui::Kind::MenuItem))) {
            if (auto* m = qobject_cast<ui::MenuItem*>(o)) m->setEnabled(e.Enabled);
        } else if (ui::Control* c = ui::asControl(o)) {
            c->setReadOnly(e.ReadOnly);
        }
    }
    for (int i = 0; i < SavedObjectsCount; ++i) SavedObjects[static_cast<size_t>(i)] = {};
    SavedObjectsCount = 0;
}

// ---- handlers

void TF_DetailGridBase::FormCreate(QObject*) {
    OnCommit = [](int) {};
    OnCancel = [] {};
    if (m_segunda)
        SavedObjectsCount = 0;
    else
        FirstTabField = activeWidget();
}

void TF_DetailGridBase::FormShow(QObject*) {
    if (!FirstTabField) return;
    if (!m_segunda) {
        if (podeFocar(FirstTabField)) setActiveControl(FirstTabField);
        return;
    }
    try {
        if (FirstTabField->isEnabled() && podeFocar(FirstTabField)) setActiveControl(FirstTabField);
    } catch (...) {
    }
}

void TF_DetailGridBase::FormActivate(QObject*) {
    if (SaveObjectsNow) entraSomenteLeitura();
}

void TF_DetailGridBase::FormClose(QObject*, ui::CloseAction& Action) {
    if (!MainTable) return;
    if (m_consultando) {
        // A view: nothing to ask, nothing kept.
        cancelaSeEditando(MainTable);
        return;
    }
    if (NO_Update) {
        // Read-only display: whatever was typed (or posted into the cache by a handler) is
        // dropped, so that no later save of the query can apply it.
        if (SaveObjectsNow || SavedObjectsCount > 0) {
            cancelaSeEditando(MainTable);
            if (MainTable->cachedUpdates()) MainTable->cancelUpdates();
        }
        return;
    }
    if (!m_segunda && MainTable->isEditing()) executaOnExitCore(true);
    if (!MainTable->cachedUpdates() ||
        !(MainTable->updatesPending() || RegistroAlterado(MainTable)))
        return;
    const QString texto = m_segunda ? QStringLiteral("Dados alterados. Deseja gravar o registro?")
                                    : m_traducoes->text("IDS_1");
    switch (ui::messages().show(ui::MessageType::Confirmation, texto, ui::buttons::yesNoCancel())) {
        case ui::MessageButton::Yes:
            // A failure keeps the form open (the guard shows it).
            passoGrava();
            break;
        case ui::MessageButton::No:
            Cancela();
            break;
        default:
            Action = ui::CloseAction::None;
            break;
    }
}

void TF_DetailGridBase::FormKeyPress(QObject*, QChar& Key) {
    enterAsTab(*this, Key, true);
}

void TF_DetailGridBase::B_NovoClick(QObject*) {
    // The second generation's Grava runs the exit handler itself.
    if (!m_segunda) executaOnExitCore(true);
    passoGrava();
    passoNovo();
    if (onShow) onShow(this);
}

void TF_DetailGridBase::B_GravaClick(QObject*) {
    if (!m_segunda) executaOnExitCore(true);
    passoGrava();
    closeForm();
}

void TF_DetailGridBase::B_SairClick(QObject*) {
    closeForm();
}

void TF_DetailGridBase::Novo1Click(QObject*) {
    B_Novo->click();
}
void TF_DetailGridBase::Grava1Click(QObject*) {
    B_Grava->click();
}
void TF_DetailGridBase::Sair1Click(QObject*) {
    B_Sair->click();
}

void TF_DetailGridBase::CliqueTitulo(ui::GridColumn& Column) {
    ui::DataGrid* grid = Column.grid();
    db::Query* q = grid ? grid->dataSet() : nullptr;
    if (!q || Column.fieldName().isEmpty()) return;
    CliqueTituloQuery(*q, Column.fieldName().toStdString(), MarcadorWhere::SempreQueSemOrderBy);
}

// ---- the first generation

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent, const QString& name)
    : TF_DetailGridBase(parent, name,
                        {"F_DetailGrid5", "siLang_F_DetailGrid5", "Gravar e inserir um registro",
                         "Gravar e fechar a tela", "Fechar a janela", false}),
      siLang_F_DetailGrid5(m_traducoes) {}

void TF_DetailGrid5::ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno) {
    excluiRegistroCore(MTable, Pergunta, Retorno);
}

void TF_DetailGrid5::Novo() {
    novoCore();
}
void TF_DetailGrid5::Grava() {
    gravaCore();
}
void TF_DetailGrid5::ExecutaOnExit() {
    executaOnExitCore(true);
}
void TF_DetailGrid5::passoNovo() {
    TF_DetailGrid5::Novo();
}
void TF_DetailGrid5::passoGrava() {
    TF_DetailGrid5::Grava();
}

}  // namespace zempo
