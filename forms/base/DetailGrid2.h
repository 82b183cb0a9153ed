#pragma once
// The second-generation detail base (the payables screens): the fields, saved-objects table,
// hooks and read-only mode of the first generation (DetailGrid5.h), with these differences:
// Novo and Grava are virtual and the entry operations and handlers call them through their
// slots, so an heir's override is used; Grava runs ExecutaOnExit first; ExcluiRegistro always
// asks; ConsultaRegistro enables the save and new commands afterwards (whatever they were
// before); FormCreate does not take FirstTabField from the active control (the heir sets it);
// the close question is not translated and the close handler does not run ExecutaOnExit.
#include "forms/base/DetailGrid5.h"

namespace zempo {

class TF_DetailGrid2 : public TF_DetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* parent = nullptr, const QString& name = "F_DetailGrid2");

    // The captions in the three languages.
    ui::Translations* siLang_F_DetailGrid2;

    // Asks "Deseja excluir registro?" (Yes, No) and on Yes deletes the current record in a
    // transaction, calling OnCommit(1) before the commit; on failure rolls back, drops the
    // cached changes and raises again.
    void ExcluiRegistro(db::Query& MTable);

    // ---- steps
    // Inserts a record into MainTable.
    virtual void Novo();
    // ExecutaOnExit, then the save of the first generation (one transaction: post, apply the
    // cached updates, OnCommit(0), commit; on failure roll back, back to edit, raise again).
    virtual void Grava();
    // Only for a data-bound edit: its text reaches the field and its exit handler runs once.
    void ExecutaOnExit();

private:
    void passoNovo() final;
    void passoGrava() final;
};

}  // namespace zempo
