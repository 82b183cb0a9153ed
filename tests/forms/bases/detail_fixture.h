#pragma once
// The detail bases' tests: a fresh ERP database with one small table of animals, the data
// module attached to a session of USUARIO1 (as DBSync leaves it), the scripted message and
// modal services, the list's query over that table (cached updates, an update object, a
// before-post validation and defaults for a new record), and one example heir that serves
// both generations of the detail base.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Datamodule_Library.h"
#include "forms/base/DetailGrid2.h"
#include "forms/base/DetailGrid5.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/updatesql.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

namespace zempo::detalhe_test {

// What happened, in order: "saida NOME" (exit handler of the name edit), "beforePost",
// "UPDATE" / "INSERT" / "DELETE" (the update object's statements), "OnCommit 0" / "OnCommit 1"
// (with " em transacao" when a transaction was open), "show" (the heir's show code).
using Eventos = std::vector<std::string>;

// An example detail form: the animal's code, name and weight in data-bound edits over the
// list's data source, a data-bound grid over the same source, a tool button and a plain button
// of its own. Novo and Grava count the heir's own calls (in the second generation they
// override the base's).
template <class Base>
class TF_Animal : public Base {
public:
    TF_Animal(db::DataSource* ds, Eventos& eventos)
        : Base(nullptr, "F_Animal"), m_eventos(eventos) {
        this->setCaption("Animal");
        DBEdit_Codigo = new ui::DBEdit(this, "DBEdit_Codigo");
        DBEdit_Codigo->setGeometry(8, 48, 80, 22);
        DBEdit_Codigo->setDataSource(ds);
        DBEdit_Codigo->setDataField("CODIGO");
        DBEdit_Nome = new ui::DBEdit(this, "DBEdit_Nome");
        DBEdit_Nome->setGeometry(96, 48, 200, 22);
        DBEdit_Nome->setDataSource(ds);
        DBEdit_Nome->setDataField("NOME");
        DBEdit_Nome->onExit = [this](QObject*) { m_eventos.push_back("saida NOME"); };
        DBEdit_Peso = new ui::DBEdit(this, "DBEdit_Peso");
        DBEdit_Peso->setGeometry(304, 48, 80, 22);
        DBEdit_Peso->setDataSource(ds);
        DBEdit_Peso->setDataField("PESO");
        DBGrid1 = new ui::DataGrid(this, "DBGrid1");
        DBGrid1->setGeometry(8, 80, 460, 150);
        DBGrid1->setDataSource(ds);
        DBGrid1->addColumn("CODIGO", "Código", 60);
        DBGrid1->addColumn("NOME", "Nome", 200);
        DBGrid1->setPopupMenu(this->PopupMenu2);
        B_Extra = this->ToolBar1->addButton("B_Extra", "&Extra");
        Button1 = new ui::Button(this, "Button1", "Botão");
        Button1->setGeometry(8, 240, 80, 24);
        // The designed active control.
        this->setActiveControl(DBEdit_Nome);
    }
    ~TF_Animal() override {
        for (ui::DataBinding* b : {static_cast<ui::DataBinding*>(DBEdit_Codigo),
                                   static_cast<ui::DataBinding*>(DBEdit_Nome),
                                   static_cast<ui::DataBinding*>(DBEdit_Peso)})
            b->setDataSource(nullptr);
        DBGrid1->setDataSource(nullptr);
    }

    void FormShow(QObject* Sender) override {
        Base::FormShow(Sender);
        m_eventos.push_back("show");
    }
    void Novo() {
        ++novos;
        Base::Novo();
    }
    void Grava() {
        ++gravacoes;
        Base::Grava();
    }

    ui::DBEdit* DBEdit_Codigo;
    ui::DBEdit* DBEdit_Nome;
    ui::DBEdit* DBEdit_Peso;
    ui::DataGrid* DBGrid1;
    ui::ToolButton* B_Extra;
    ui::Button* Button1;
    int novos = 0;
    int gravacoes = 0;

private:
    Eventos& m_eventos;
};

using Animal5 = TF_Animal<TF_DetailGrid5>;
using Animal2 = TF_Animal<TF_DetailGrid2>;

// The table's rows: 1 "BOI NELORE" 450, 2 "VACA ANGUS" 380. PESO must not be negative.
class DetalheTest : public test::UiTest {
protected:
    DetalheTest();
    ~DetalheTest() override;

    // Back to the two stored rows, all rights, the list reopened, no events or messages.
    void reinicia();
    // The session's rights (1 = denied).
    void direitos(int noInsert, int noUpdate, int noDelete);
    // The stored name of an animal ("" when there is no such row), read on the session.
    std::string nomeGravado(int codigo);
    int linhasGravadas();
    // The list's query on the record of that code.
    void posiciona(int codigo);

    template <class F>
    ui::FormPtr<F> tela() {
        return ui::make<F>(ds.get(), eventos);
    }

    test::TestDatabase database;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<TDataModule_Library> dataModule;
    Eventos eventos;
    // The list's query (what a list hands to the detail form) and its update object.
    db::UpdateSql upd{"UPD_MainTable"};
    db::Query lista{nullptr, "MainTable"};
    std::unique_ptr<db::DataSource> ds;
};

}  // namespace zempo::detalhe_test
