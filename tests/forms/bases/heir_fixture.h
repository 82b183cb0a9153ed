#pragma once
// An example heir pair of each generation, written the way the module's screens use the list
// and detail bases: a supplier list whose "&Novo", "&Altera" and "&Exclui" (and a double click
// on its grid, which views the record) each create a supplier detail owned by the application,
// run one entry operation of the detail on the list's query and release it, also when the
// operation fails; then the list reads its rows again and stays on the record. The detail
// edits the list's record in data-bound edits, validates it before the post (a name is
// required) and saves through the list's update object. Every insert, update and delete that
// reaches the list's query writes the audit row, inside the save's transaction.
//
// The fixture is the list bases' database (the suppliers of list_fixture.h) with a table of
// items that refer to a supplier.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "forms/base/DetailGrid2.h"
#include "forms/base/DetailGrid5.h"
#include "forms/base/EntryGrid2.h"
#include "forms/base/EntryGrid5.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"
#include "tests/forms/bases/list_fixture.h"

namespace zempo::ui {
class DataGrid;
}

namespace zempo::herdeiro_test {

inline constexpr const char* kNomeObrigatorio = "Informe o nome do fornecedor.";

// The supplier's detail over the list's data source: code, name, city and value in data-bound
// edits. While the form lives, the list's query refuses to post a record without a name (the
// heir's own warning, then a silent abort that keeps the record in edit).
template <class Base>
class TF_FornecedorDetalhe : public Base {
public:
    explicit TF_FornecedorDetalhe(db::DataSource* ds)
        : Base(nullptr, "F_FornecedorDetalhe"), m_tabela(ds->dataSet()) {
        this->setCaption("Fornecedor");
        DBEdit_Codigo = edit(ds, "DBEdit_Codigo", "CODIGO", 8, 80);
        DBEdit_Nome = edit(ds, "DBEdit_Nome", "NOME", 96, 220);
        DBEdit_Cidade = edit(ds, "DBEdit_Cidade", "CIDADE", 324, 140);
        DBEdit_Valor = edit(ds, "DBEdit_Valor", "VALOR", 8, 100, 76);
        m_anterior =
            std::exchange(m_tabela->beforePost, [this](db::Query& q) { MainTableBeforePost(q); });
        ++vivos;
    }
    ~TF_FornecedorDetalhe() override {
        m_tabela->beforePost = std::move(m_anterior);
        for (ui::DBEdit* e : {DBEdit_Codigo, DBEdit_Nome, DBEdit_Cidade, DBEdit_Valor})
            e->setDataSource(nullptr);
        --vivos;
    }

    void FormCreate(QObject* Sender) override {
        Base::FormCreate(Sender);
        this->FirstTabField = DBEdit_Nome;
    }
    void MainTableBeforePost(db::Query& q) {
        if (!QString::fromStdString(q.fieldByName("NOME").asString()).trimmed().isEmpty()) return;
        ui::messages().warning(kNomeObrigatorio);
        DBEdit_Nome->setFocusIfCan();
        ui::silentAbort();
    }

    ui::DBEdit* DBEdit_Codigo;
    ui::DBEdit* DBEdit_Nome;
    ui::DBEdit* DBEdit_Cidade;
    ui::DBEdit* DBEdit_Valor;
    // Detail forms of this kind alive.
    inline static int vivos = 0;

private:
    ui::DBEdit* edit(db::DataSource* ds, const char* nome, const char* campo, int x, int largura,
                     int y = 48) {
        auto* e = new ui::DBEdit(this, nome);
        e->setGeometry(x, y, largura, 22);
        e->setDataSource(ds);
        e->setDataField(campo);
        return e;
    }
    db::Query* m_tabela;
    db::Query::Notify m_anterior;
};

using Detalhe5 = TF_FornecedorDetalhe<TF_DetailGrid5>;
using Detalhe2 = TF_FornecedorDetalhe<TF_DetailGrid2>;

enum class Comando { Novo, Altera, Exclui, Consulta };

// What both example lists do alike, over the list's own query.
class ListaFornecedores {
public:
    ui::DataGrid* DBGrid1 = nullptr;

protected:
    explicit ListaFornecedores(BaseLista& lista) : m_lista(lista) {}
    // The suppliers' SQL, the update object's statements, a new record's code (the next free
    // one) and value, and the grid over the source (a double click views the record).
    void prepara(db::Query& q, db::UpdateSql& upd, db::DataSource* ds);
    // Runs the command on a new detail form (owned by the application, released before this
    // returns, also on failure), then reads the list's rows again, staying on the record.
    template <class Detalhe>
    void executa(Comando c, db::DataSource* ds) {
        db::Query& q = *m_lista.MainTable;
        m_acao = c == Comando::Novo     ? "insert"
                 : c == Comando::Altera ? "update"
                 : c == Comando::Exclui ? "delete"
                                        : nullptr;
        if (c == Comando::Exclui) m_lista.Log_Zempo = descricao(q);
        try {
            auto detalhe = ui::make<Detalhe>(ds);
            switch (c) {
                case Comando::Novo:
                    detalhe->NovoRegistro(q);
                    break;
                case Comando::Altera:
                    detalhe->AlteraRegistro(q);
                    break;
                case Comando::Consulta:
                    detalhe->ConsultaRegistro(q);
                    break;
                case Comando::Exclui:
                    if constexpr (std::is_base_of_v<TF_DetailGrid2, Detalhe>)
                        detalhe->ExcluiRegistro(q);
                    else
                        detalhe->ExcluiRegistro(q, true, ui::mrNo);
                    break;
            }
        } catch (...) {
            m_acao = nullptr;
            releLista();
            throw;
        }
        m_acao = nullptr;
        releLista();
    }
    // After a post or a delete of the list's query: the audit row of the running command.
    void audita(db::Query& q);

private:
    static std::string descricao(db::Query& q);
    void releLista();
    BaseLista& m_lista;
    const char* m_acao = nullptr;
};

// The list on the current generation; the base owns the query.
class TF_Fornecedor5 : public TF_EntryGrid5, public ListaFornecedores {
public:
    TF_Fornecedor5();
    ~TF_Fornecedor5() override;
    void B_NovoClick(QObject* Sender) override;
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    void MainTableAfterPost(db::Query& DataSet) override;
    void MainTableAfterDelete(db::Query& DataSet) override;
};

// The list on the second generation; the heir owns its query.
class TF_Fornecedor2 : public TF_EntryGrid2, public ListaFornecedores {
public:
    TF_Fornecedor2();
    ~TF_Fornecedor2() override;
    void B_NovoClick(QObject* Sender) override;
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;

    db::UpdateSql UPD_Fornecedor{"UPD_Fornecedor"};
    db::Query Q_Fornecedor{nullptr, "Q_Fornecedor"};
    std::unique_ptr<db::DataSource> DS_Fornecedor;
};

// One audit row of ZEMPO.LOG_ZEMPO.
struct LinhaAuditoria {
    std::string usuario, form, action, observacao;
    bool operator==(const LinhaAuditoria&) const = default;
};
void PrintTo(const LinhaAuditoria& l, std::ostream* os);

class HerdeiroTest : public lista_test::ListaTest {
protected:
    HerdeiroTest();
    // Back to the four suppliers without items, all rights, no audit rows, no messages.
    void restaura();
    // The stored suppliers as "code name", by code.
    std::vector<std::string> gravados();
    // The list's rows the same way, in the list's order.
    static std::vector<std::string> linhas(db::Query& q);
    // The audit switch of ZEMPO.CONFIG_ZEMPO (Null: no configuration row).
    void auditoria(const db::Value& ativa);
    std::vector<LinhaAuditoria> auditadas();
};

}  // namespace zempo::herdeiro_test
