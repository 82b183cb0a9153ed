#include "tests/forms/walk/planos.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <QString>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include "platform/db/session.h"

namespace zempo::forms_walk {
namespace {

// Tables whose rows do not grow with the plant's history, and why a full read of one is fine:
// code tables, settings and the plant's own registers, each a few rows to a few hundred however
// old the plant is, and scratch tables of the operation at hand. A table that grows with orders,
// lots, weighings, settlements, payables or suppliers never belongs here: give its statement an
// index instead.
const std::map<std::string, const char*> kTabelasFixas = {
    {"dual", "one row"},
    {"zempo.dual", "one row"},
    {"zempo.config_zempo", "the installation's one row of settings"},
    {"zempo_pec.parametros", "one row per company"},
    {"zempo_pec.parametro_ordem_compra_gado", "one row per company"},
    {"zempo_pec.especie_gado", "the species, a code table"},
    {"zempo_pec.tipificacao_gado", "the destinations, a code table"},
    {"zempo_pec.qualidade_carcaca", "the carcass qualities, a code table"},
    {"zempo_fis.empresa", "the companies"},
    {"zempo_fin.parametros", "one row per company"},
    {"zempo_pcp.linha_producao", "the plant's production lines"},
    {"zempo_pec.permissao_aprovacao", "the few clerks who approve orders, per company"},
    {"zempo_ven.tipo_entidade", "the kinds of entity, a code table"},
    {"zempo_fin.especie_titulo", "the kinds of payable, a code table"},
    {"zempo.clausula_in", "session-private scratch keys of the operation at hand"},
    {"zempo_mat.categoria_nota_entrada", "the categories of entry invoices, a code table"},
    {"zempo_pec.parametro_forma_pagamento",
     "the payment forms of each company's purchase parameters, a few per company"},
    {"zempo_pec.motivo_reclassificacao", "the reasons for a reclassification, a code table"},
    {"zempo_pec.classificacao_pesagem", "the weight classes of each species and company"},
    {"zempo_pec.importacao_carcaca_campos",
     "the fields of the scale-file layout, one layout per company"},
    {"zempo_fin.banco", "the banks, a code table"},
    {"zempo_fin.conta_corrente", "the plant's own bank accounts"},
};

// A full read of a table by a statement, with the plan line that shows it.
struct Leitura {
    std::string tabela;
    std::string linha;
};

// The tables (as stored, "schema.name") of the root pages of every attached file.
class Raizes {
public:
    explicit Raizes(sqlite3* db) {
        std::vector<std::pair<int, std::string>> bancos;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA database_list", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            bancos.emplace_back(sqlite3_column_int(st, 0),
                                reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        for (const auto& [seq, nome] : bancos) {
            const std::string sql =
                "SELECT rootpage, tbl_name FROM \"" + nome + "\".sqlite_schema WHERE rootpage > 0";
            sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW)
                m_tabelas[{seq, sqlite3_column_int(st, 0)}] =
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            sqlite3_finalize(st);
        }
    }
    std::optional<std::string> tabela(int banco, int raiz) const {
        auto it = m_tabelas.find({banco, raiz});
        if (it == m_tabelas.end()) return std::nullopt;
        return it->second;
    }

private:
    std::map<std::pair<int, int>, std::string> m_tabelas;
};

// The rows a statement prefixed with `prefixo` steps through (EXPLAIN's program or the plan of
// EXPLAIN QUERY PLAN), each as its columns' texts; an error when SQLite cannot explain it.
std::vector<std::vector<std::string>> explica(sqlite3* db, const std::string& prefixo,
                                              const std::string& sql, std::string& erro) {
    std::vector<std::vector<std::string>> linhas;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, (prefixo + sql).c_str(), -1, &st, nullptr) != SQLITE_OK) {
        erro = sqlite3_errmsg(db);
        sqlite3_finalize(st);
        return {};
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> linha;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            linha.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        linhas.push_back(std::move(linha));
    }
    sqlite3_finalize(st);
    return linhas;
}

// The tables a name of the plan may stand for: the stored table of that name, or those the
// statement gives that alias ("schema.table" alias, with or without AS).
std::set<std::string> tabelasDoNome(const std::string& sql, const std::string& nome) {
    std::set<std::string> tabelas;
    if (nome.find('.') != std::string::npos) tabelas.insert(nome);
    static const QRegularExpression apelido(
        R"re("([a-z_0-9]+\.[a-z_0-9]+)"(?:\s+AS)?\s+("[^"]+"|[A-Za-z_][A-Za-z_0-9$#]*))re");
    auto it = apelido.globalMatch(QString::fromStdString(sql));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString a = m.captured(2);
        if (a.startsWith('"')) a = a.mid(1, a.size() - 2);
        if (a.compare(QString::fromStdString(nome), Qt::CaseInsensitive) == 0)
            tabelas.insert(m.captured(1).toStdString());
    }
    return tabelas;
}

// The full reads of tables by sql; the plan's lines into plano. A full read is a loop of the
// statement's program that starts at the first (Rewind) or last (Last) entry of a table or of one
// of its indexes, shown in the plan as a SCAN of that table's name or alias, or as the automatic
// index or Bloom filter built on it (each built by such a loop).
std::vector<Leitura> completas(sqlite3* db, const Raizes& raizes, const std::string& sql,
                               std::string& plano, std::string& erro) {
    const auto programa = explica(db, "EXPLAIN ", sql, erro);
    if (!erro.empty()) return {};
    const auto linhas = explica(db, "EXPLAIN QUERY PLAN ", sql, erro);
    if (!erro.empty()) return {};

    // Columns of EXPLAIN: addr, opcode, p1, p2, p3, p4, ...
    std::map<std::string, std::string> cursores;  // cursor -> the table of its b-tree
    std::set<std::string> doComeco;
    for (const auto& i : programa)
        if (i[1] == "OpenRead" || i[1] == "OpenWrite" || i[1] == "ReopenIdx")
            if (auto t = raizes.tabela(std::stoi(i[4]), std::stoi(i[3]))) cursores[i[2]] = *t;
    for (const auto& i : programa)
        if ((i[1] == "Rewind" || i[1] == "Last") && cursores.count(i[2]))
            doComeco.insert(cursores[i[2]]);

    std::vector<Leitura> leituras;
    for (const auto& l : linhas) {  // id, parent, notused, detail
        const std::string& d = l[3];
        plano += d + "\n";
        std::string nome;
        for (const char* inicio : {"SCAN ", "BLOOM FILTER ON ", "SEARCH "}) {
            if (d.rfind(inicio, 0) != 0) continue;
            if (std::string(inicio) == "SEARCH " && d.find(" AUTOMATIC ") == std::string::npos)
                continue;
            nome = d.substr(std::strlen(inicio));
            nome = nome.substr(0, nome.find(' '));
        }
        if (nome.empty() || nome == "CONSTANT") continue;
        for (const std::string& t : tabelasDoNome(sql, nome))
            if (doComeco.count(t)) leituras.push_back({t, d});
    }
    return leituras;
}

bool explicavel(const std::string& sql) {
    size_t i = sql.find_first_not_of(" \t\r\n(");
    if (i == std::string::npos) return false;
    const QString inicio = QString::fromStdString(sql.substr(i, 7)).toUpper();
    for (const char* w : {"SELECT", "WITH", "INSERT", "UPDATE", "DELETE", "REPLACE"})
        if (inicio.startsWith(w)) return true;
    return false;
}

}  // namespace

Planos::Planos(db::Session& session) : m_session(session) {
    m_session.setStatementLog([this](const std::string& t) {
        if (m_vistos.insert(t).second) m_textos.push_back(t);
    });
}

Planos::~Planos() {
    m_session.setStatementLog({});
}

QStringList Planos::leiturasCompletas() {
    std::vector<std::string> textos;
    textos.swap(m_textos);
    sqlite3* db = m_session.handle();
    const Raizes raizes(db);
    QStringList falhas;
    for (const std::string& sql : textos) {
        if (!explicavel(sql)) continue;
        std::string plano, erro;
        const std::vector<Leitura> leituras = completas(db, raizes, sql, plano, erro);
        if (!erro.empty()) {
            falhas << QString::fromStdString("cannot explain (" + erro + "): " + sql);
            continue;
        }
        ++m_explicados;
        for (const Leitura& l : leituras) {
            if (kTabelasFixas.count(l.tabela)) continue;
            falhas << QString::fromStdString("reads all of " + l.tabela + " (" + l.linha + "):\n" +
                                             sql + "\nplan:\n" + plano);
        }
    }
    return falhas;
}

QStringList Planos::tabelasFixas() {
    QStringList r;
    for (const auto& [tabela, motivo] : kTabelasFixas)
        r << QString::fromStdString(tabela) + " (" + motivo + ")";
    return r;
}

}  // namespace zempo::forms_walk
