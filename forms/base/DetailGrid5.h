#pragma once
// The base of the module's record detail forms. A list (or another detail form) hands it the
// query whose current record is edited and calls one of the entry operations: new record,
// alter record, delete record, view record. The base owns the save path: one transaction on
// the query's connection around posting the record and applying the query's cached updates,
// the OnCommit hook inside that transaction, the question on closing with unsaved changes,
// and a read-only mode for users without the update right.
//
// TF_DetailGridBase holds what both generations share (layout, fields, the saved-objects
// table and the save, delete and read-only logic); TF_DetailGrid5 (this file) and
// TF_DetailGrid2 (DetailGrid2.h) are the bases screens derive from.
//
// Handlers are virtual and bound by the base: an heir that declares one calls the base
// handler first. The OnCommit and OnCancel hooks are reset to no-ops by FormCreate, so heirs
// set them in their FormCreate after the base call (or after the form is made).
//
// Read-only mode (AlteraRegistro without the update right, entered at the next activation):
// the show handler is detached; every tool button but B_Sair and every menu item but Sair1 is
// disabled; data-bound grids and data-bound edits are made read-only; closing the form drops
// whatever was typed or cached on MainTable. The next NovoRegistro on the form restores the
// saved states. The table of saved states has room for kMaxSavedObjects controls; controls
// beyond it are locked too but not recorded, so they stay locked.
//
// View (ConsultaRegistro): the save and new commands are off and the data-bound edits and
// grids refuse typing while the record is shown, so nothing typed can reach the record or be
// saved through the close question.
//
// Rights: NovoRegistro refuses without the insert right and ExcluiRegistro without the delete
// right (each shows a warning and changes nothing), also when called directly by a screen.
//
// Transactions: a save or delete starts a transaction on the connection when none is open and
// commits whatever transaction is open at its end, also one a caller had started. Nothing in it
// waits for the clerk (ExecutaSemEspera, UnidadeSemEspera.h): the boxes of the record's rules are
// shown once the transaction has ended, and a question of theirs is asked with no transaction
// open, after which the save runs again from the post, its checks with it, on the data as it is
// then.
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

#include "data/core/Banco.h"
#include "platform/ui/form.h"

namespace zempo::db {
class Query;
class Session;
}  // namespace zempo::db
namespace zempo::ui {
class Bevel;
class GridColumn;
class MenuItem;
class Panel;
class PopupMenu;
class ToolBar;
class ToolButton;
class Translations;
}  // namespace zempo::ui

namespace zempo {

// One control state saved by the read-only mode. Entry 0 holds only OnShow (the form's show
// handler while it is detached); later entries one locked control each.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;  // the control's kind name ("ToolButton", "MenuItem", "DBGrid", ...)
    bool Enabled = false;
    bool ReadOnly = false;
    ui::NotifyEvent OnShow;
};

class TF_DetailGridBase : public ui::Form {
    Q_OBJECT
public:
    static constexpr int kMaxSavedObjects = 512;
    using TSavedObjects = std::array<TSavedObject, kMaxSavedObjects + 1>;

    ~TF_DetailGridBase() override;

    // ---- layout
    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;
    ui::ToolButton* B_Novo;
    ui::ToolButton* B_Grava;
    ui::ToolButton* B_Sair;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Novo1;
    ui::MenuItem* Grava1;
    ui::MenuItem* Sair1;
    // For the child grids of heirs; the base binds no handler to its items.
    ui::PopupMenu* PopupMenu2;
    ui::MenuItem* Adiciona1;
    ui::MenuItem* Modifica1;
    ui::MenuItem* Exclui1;

    // ---- public fields
    // The query whose current record the form edits (not owned); set by every entry operation.
    db::Query* MainTable = nullptr;
    // The control focused at every show.
    QPointer<QWidget> FirstTabField;
    // Called inside the save (0) or delete (1) transaction, before the commit.
    std::function<void(int)> OnCommit;
    // Never called by the base.
    std::function<void()> OnCancel;
    // The user's rights, read by NovoRegistro, AlteraRegistro and ExcluiRegistro.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // ---- entry operations (MTable: the query, by reference)
    // New record, shown modally; a record still inserting or editing afterwards is cancelled.
    void NovoRegistro(db::Query& MTable);
    // Alters the current record (without the update right: read-only), shown modally; a record
    // still inserting or editing afterwards is cancelled.
    void AlteraRegistro(db::Query& MTable);
    // Views the current record modally with the save and new commands off. The record stays
    // in browse mode: the data-bound edits and grids refuse typing while it is shown, and
    // closing asks nothing.
    void ConsultaRegistro(db::Query& MTable);

    // ---- handlers
    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    // Enters read-only mode when it is armed.
    virtual void FormActivate(QObject* Sender);
    // The unsaved-changes question.
    virtual void FormClose(QObject* Sender, ui::CloseAction& Action);
    // Enter: in a data-bound grid the next column (the key staying with the grid), in a memo
    // nothing, elsewhere the next control.
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    // Saves, starts a new record and runs the form's show handler again.
    virtual void B_NovoClick(QObject* Sender);
    // Saves and closes.
    virtual void B_GravaClick(QObject* Sender);
    // Closes (the close handler asks about unsaved changes).
    virtual void B_SairClick(QObject* Sender);
    void Novo1Click(QObject* Sender);
    void Grava1Click(QObject* Sender);
    void Sair1Click(QObject* Sender);
    // Title-click sorting of a data-bound grid's query by the column's field; the WHERE marker
    // is appended whenever no earlier sort part was found.
    void CliqueTitulo(ui::GridColumn& Column);

    // ---- steps both generations share (not virtual)
    // Puts MainTable into edit mode.
    void Altera();
    // Drops every cached change of MainTable.
    void Cancela();

    // Used controls of the saved-objects table (0 when nothing is saved).
    int savedObjectsCount() const { return SavedObjectsCount; }

protected:
    // The two generations' differences.
    struct Geracao {
        QString caption;
        QString translationName;  // object name of the translation component
        QString hintNovo, hintGrava, hintSair;
        bool segunda;  // the second generation
    };
    TF_DetailGridBase(QWidget* parent, const QString& name, const Geracao& geracao);

    // The steps as the entry operations and handlers call them: the first generation its own,
    // the second through its virtual Novo and Grava.
    virtual void passoNovo() = 0;
    virtual void passoGrava() = 0;

    // The shared bodies of the steps.
    void novoCore();
    void gravaCore();
    // sempre: the active control is cleared (its text written) whatever its kind; otherwise
    // only a data-bound edit is handled.
    void executaOnExitCore(bool sempre);
    // ExcluiRegistro of both generations: the delete right, the question (or the answer given),
    // then the delete in a transaction.
    void excluiRegistroCore(db::Query& MTable, bool pergunta, int retorno);

    ui::Translations* m_traducoes;

private:
    void leDireitos();
    db::Query& tabela() const;
    // Runs passo and OnCommit(gancho) in a transaction on q's connection (started when none is
    // open; whatever is open is committed), then marks q's cached updates committed. On
    // failure rolls back, runs desfaz and raises the failure again; a question inside rolls back
    // and runs desfaz too, and passo runs again once it is answered.
    void salvaEmTransacao(db::Query& q, const std::function<void()>& passo, int gancho,
                          const std::function<void()>& desfaz);
    // Shows the form modally; a record still inserting or editing afterwards is cancelled.
    void mostraEditando();
    void restauraObjetos();
    void entraSomenteLeitura();
    void guardaObjeto(QObject* o, const QString& kind, bool enabled, bool readOnly);

    bool m_segunda;
    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    bool m_consultando = false;  // ConsultaRegistro is showing the record
};

class TF_DetailGrid5 : public TF_DetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr, const QString& name = "F_DetailGrid5");

    // Captions in the three languages and the texts IDS_0 (the delete question) and IDS_1
    // (the unsaved-changes question).
    ui::Translations* siLang_F_DetailGrid5;

    // Deletes the current record without showing the form. Pergunta: ask IDS_0 first;
    // otherwise Retorno (a modal result) stands for the answer. Only Yes deletes.
    void ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno);

    // ---- steps (not virtual: the base always calls its own; Altera and Cancela are the
    // shared ones)
    // Inserts a record into MainTable.
    void Novo();
    // Posts MainTable, applies its cached updates and calls OnCommit(0) in one transaction;
    // on failure rolls back, returns the record to edit mode and raises again (the cache
    // keeps the changes).
    void Grava();
    // Writes the text being typed to its field and runs the control's exit handler exactly
    // once (before every save). When the control refuses its text (its failure is shown), the
    // save that called it stops without a further message.
    void ExecutaOnExit();

private:
    void passoNovo() final;
    void passoGrava() final;
};

}  // namespace zempo
