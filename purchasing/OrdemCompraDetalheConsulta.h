#pragma once
// Small lookups shared by the order detail's handlers: one row of a bound statement, a code
// that is filled, the search dialog every lookup of the header opens, and writing values
// computed for a query's rows into its cache without the rules of a row the user edits.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/PesquisaGlobal5.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"

namespace zempo::detalhe_oc {

// The order's slaughter lots as the lot tab lists them (Q_LoteAbate); parameter ID_ORDEM_COMPRA.
const char* SqlLoteAbate();

// The picture of the detail's money and weight figures.
inline constexpr const char* kFormatoValor = "##,###,##0.00";
// Head counts: whole numbers; a half carcass's half shows when a count holds one.
inline constexpr const char* kFormatoCabecas = "##,###,##0.#";

// A field's number; 0 when the field is missing or null.
inline double numero(const db::Field* f) {
    return !f || f->isNull() ? 0 : f->asFloat();
}

// Sets a parameter the query has (none of that name: nothing).
inline void defineParametro(db::Query& q, const char* nome, const db::Value& v) {
    if (db::Param* p = q.findParam(nome)) p->setValue(v);
}

// The first row of a statement with its values bound by name; empty when there is none.
inline std::vector<db::Value> primeiraLinha(db::Session& s, std::string_view sql,
                                            const db::Binds& binds = {}) {
    auto st = s.prepare(sql);
    for (const auto& [nome, valor] : binds) st->bind(nome, valor);
    st->execute();
    std::vector<db::Value> linha;
    if (st->hasRow())
        for (int i = 0; i < st->columnCount(); ++i) linha.push_back(st->value(i));
    return linha;
}

// Runs an anonymous block on the alias "Data_Base", its parameters bound by name.
inline void executaBloco(const char* nome, const std::string& texto, const db::Binds& parametros) {
    db::Query bloco(nullptr, nome);
    setDatabaseName(bloco, "Data_Base");
    bloco.sql().setText(texto);
    for (const auto& [parametro, valor] : parametros) bloco.paramByName(parametro).setValue(valor);
    bloco.execSql();
}

// Enables or disables each control given (missing ones skipped).
inline void habilita(std::initializer_list<QWidget*> controles, bool habilitado) {
    for (QWidget* w : controles)
        if (w) w->setEnabled(habilitado);
}

// Reopens a query with the parameters it holds and goes back to the row of the same key, when
// the key is still there.
inline void reabreNaMesmaLinha(db::Query& q, const char* chave) {
    const db::Value atual = q.isEmpty() ? db::Value() : q.fieldByName(chave).value();
    q.close();
    q.open();
    if (!atual.isNull()) q.locate(chave, atual);
}

// Posts the row being edited or inserted and writes the query's cached changes at once.
inline void postaLinha(db::Query& q) {
    if (!q.active()) return;
    if (q.isEditing()) q.post();
    if (q.cachedUpdates() && q.updatesPending()) {
        q.applyUpdates();
        q.commitUpdates();
    }
}

// A code edited in the header is filled and not 0.
inline bool preenchido(const db::Field& codigo) {
    return !codigo.isNull() && codigo.asFloat() != 0;
}

// An entity of the order that is not active (or does not exist) stops the lookup with the
// error message given.
inline void exigeEntidadeAtiva(const db::Value& idEntidade, const QString& mensagem) {
    if (EntidadeAtiva(idEntidade.asFloat()) != 0) return;
    ui::messages().error(mensagem);
    ui::silentAbort();
}

// The header's searches: result column 1, the second column and the operator "Contendo"
// preselected, the search panel on. The chosen value, or Null when nothing was chosen.
inline db::Value pesquisa(const std::string& sql, const db::Binds& parametros = {}) {
    if (!F_PesquisaGlobal5) throw std::logic_error("F_PesquisaGlobal5 não criado");
    return F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, {}, parametros);
}

// While it lives, the query's edit, post and scroll events are off and its controls do not
// follow it: the rows it touches get values computed for them, which the rules of a row the
// user edits must not judge.
class SemEventosDeEdicao {
public:
    explicit SemEventosDeEdicao(db::Query& q)
        : m_q(q),
          m_beforeEdit(std::exchange(q.beforeEdit, nullptr)),
          m_afterEdit(std::exchange(q.afterEdit, nullptr)),
          m_beforePost(std::exchange(q.beforePost, nullptr)),
          m_afterPost(std::exchange(q.afterPost, nullptr)),
          m_beforeScroll(std::exchange(q.beforeScroll, nullptr)),
          m_afterScroll(std::exchange(q.afterScroll, nullptr)) {
        q.disableControls();
    }
    ~SemEventosDeEdicao() {
        m_q.beforeEdit = std::move(m_beforeEdit);
        m_q.afterEdit = std::move(m_afterEdit);
        m_q.beforePost = std::move(m_beforePost);
        m_q.afterPost = std::move(m_afterPost);
        m_q.beforeScroll = std::move(m_beforeScroll);
        m_q.afterScroll = std::move(m_afterScroll);
        m_q.enableControls();
    }
    SemEventosDeEdicao(const SemEventosDeEdicao&) = delete;
    SemEventosDeEdicao& operator=(const SemEventosDeEdicao&) = delete;

private:
    db::Query& m_q;
    db::Query::Notify m_beforeEdit, m_afterEdit, m_beforePost, m_afterPost, m_beforeScroll,
        m_afterScroll;
};

// Writes valores (by the key field's value) into campo of the cached rows that hold another
// value, with the query's edit events off; the cursor stays on its row.
inline void escreveEmCache(db::Query& q, const char* chave, const char* campo,
                           const std::map<int64_t, db::Value>& valores) {
    if (valores.empty() || !q.active() || q.isEmpty()) return;
    SemEventosDeEdicao semEventos(q);
    const db::Bookmark atual = q.bookmark();
    const db::Field& k = q.fieldByName(chave);
    db::Field& f = q.fieldByName(campo);
    for (q.first(); !q.eof(); q.next()) {
        const auto v = valores.find(k.asInteger());
        if (v == valores.end()) continue;
        if (f.isNull() == v->second.isNull() && f.asFloat() == v->second.asFloat()) continue;
        q.edit();
        f.setValue(v->second);
        q.post();
    }
    if (q.bookmarkValid(atual)) q.gotoBookmark(atual);
}

}  // namespace zempo::detalhe_oc
