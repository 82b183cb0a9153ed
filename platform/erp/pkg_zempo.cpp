// Package ZEMPO of the stand-in ERP: session settings, company permission, taxpayer-number
// formatting, the session company and rights, the replication flag, the error wording, the
// digits of a text and the session's context.
#include <pwd.h>
#include <unistd.h>

#include <string>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/erp/packages.h"

namespace zempo::erp {

namespace {
using db::Session;
using db::Value;

std::string digitsOnly(const std::string& s) {
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9') d.push_back(c);
    return d;
}

// "12345678000199" -> "12.345.678/0001-99"; shorter inputs are zero-filled on the left.
Value formataCnpj(const Value& v) {
    if (v.isNull()) return Value();
    std::string d = digitsOnly(v.asString());
    if (d.empty()) return Value();
    if (d.size() < 14) d.insert(0, 14 - d.size(), '0');
    if (d.size() > 14) return Value(v.asString());
    return Value(d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" +
                 d.substr(8, 4) + "-" + d.substr(12, 2));
}

// "12345678901" -> "123.456.789-01"; shorter inputs are zero-filled on the left, longer ones
// come back as they were.
Value formataCpf(const Value& v) {
    if (v.isNull()) return Value();
    std::string d = digitsOnly(v.asString());
    if (d.empty()) return Value();
    if (d.size() < 11) d.insert(0, 11 - d.size(), '0');
    if (d.size() > 11) return Value(v.asString());
    return Value(d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" +
                 d.substr(9, 2));
}

// The wording shown to users for a database error text. Application errors (ORA-20000 to
// ORA-20999) carry their own wording; known system errors get a sentence; anything else is
// returned as it came, so the error form always has a text to show.
Value mensagemErro(const Value& v) {
    const std::string text = v.asString();
    auto code = [&](size_t at) -> int {
        if (text.compare(at, 4, "ORA-") != 0 || text.size() < at + 10) return -1;
        for (size_t i = at + 4; i < at + 9; ++i)
            if (text[i] < '0' || text[i] > '9') return -1;
        return std::stoi(text.substr(at + 4, 5));
    };
    size_t at = text.find("ORA-");
    if (at == std::string::npos) return Value(text);
    const int c = code(at);
    if (c < 0) return Value(text);
    if (c >= 20000 && c <= 20999) {
        std::string rest = text.substr(at + 10);
        while (!rest.empty() && rest.front() == ' ') rest.erase(rest.begin());
        // Drop the call-stack lines that follow the message.
        const size_t next = rest.find("\nORA-");
        if (next != std::string::npos) rest.erase(next);
        while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.pop_back();
        return Value(rest);
    }
    switch (c) {
        case 1:
            return Value("Registro já cadastrado: a chave informada já existe.");
        case 54:
            return Value(
                "Outro usuário está gravando no banco de dados. Aguarde alguns instantes e tente "
                "novamente.");
        case 1017:
            return Value("Usuário ou senha inválidos.");
        case 1400:
            return Value("Campo obrigatório não informado.");
        case 1403:
            return Value("Registro não encontrado.");
        case 1722:
            return Value("Número inválido.");
        // A text that does not read as a date (day, month, year, time out of range, a letter
        // where a digit goes, a text too short or too long for the format).
        case 1830:
        case 1840:
        case 1841:
        case 1843:
        case 1846:
        case 1847:
        case 1850:
        case 1851:
        case 1852:
        case 1858:
        case 1861:
        case 1862:
            return Value("Data Inválida!");
        case 2291:
            return Value("Registro relacionado não encontrado.");
        case 2292:
            return Value("Registro possui dependentes e não pode ser excluído.");
        case 3114:
            return Value("Sem conexão com o banco de dados.");
        default:
            return Value(text);
    }
}

// The session's context, as Oracle's SYS_CONTEXT('USERENV', ...) gives it. The stand-in's server
// is the machine the session runs on; its database name is the database file's name.
std::string nomeDaMaquina() {
    char nome[256] = {};
    if (gethostname(nome, sizeof nome - 1) != 0) return {};
    return nome;
}
std::string usuarioDoSistema() {
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return pw->pw_name;
    return {};
}
std::string nomeDoBanco(const std::string& arquivo) {
    std::string nome = arquivo.substr(arquivo.find_last_of('/') + 1);
    if (const size_t ponto = nome.rfind('.'); ponto != std::string::npos && ponto > 0)
        nome.erase(ponto);
    return nome;
}
Value contextoSessao(Session& s, const Value& espaco, const Value& parametro) {
    auto maiusculas = [](std::string t) {
        for (char& c : t)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return t;
    };
    // Other namespaces are application contexts, which the stand-in does not keep.
    if (maiusculas(espaco.asString()) != "USERENV") return Value();
    const std::string p = maiusculas(parametro.asString());
    if (p == "SERVER_HOST" || p == "HOST") return Value(nomeDaMaquina());
    if (p == "DB_NAME") return Value(nomeDoBanco(s.file()));
    if (p == "OS_USER") return Value(usuarioDoSistema());
    if (p == "SESSION_USER" || p == "CURRENT_USER") return Value(s.user());
    throw db::Error(2003, "invalid USERENV parameter");
}
}  // namespace

void installPackageZempo(db::RoutineRegistry& r) {
    // Implicit conversions of the ERP's sessions: Brazilian formats.
    r.addProcedure("zempo.set_nls_parameters", 0, [](Session& s, std::vector<Value>&) {
        s.nls().decimal = ',';
        s.nls().group = '.';
        s.nls().dateFormat = "DD/MM/YYYY HH24:MI:SS";
        s.nls().dateLanguage = "BRAZILIAN PORTUGUESE";
    });

    // 1 when the session user may work for the company.
    r.addFunction("zempo.permissao_empresa", 1,
                  [](Session& s, const std::vector<Value>& a) -> Value {
                      if (a[0].isNull()) return Value(0);
                      Value found = s.selectValue(
                          "SELECT 1 FROM ZEMPO.PERMISSAO_EMPRESA WHERE USUARIO = USER AND "
                          "CODIGO_EMPRESA = :empresa",
                          {{"empresa", a[0]}});
                      return Value(found.isNull() ? 0 : 1);
                  });

    r.addFunction("zempo.formata_cnpj", 1,
                  [](Session&, const std::vector<Value>& a) { return formataCnpj(a[0]); });
    r.addFunction("zempo.formata_cpf", 1,
                  [](Session&, const std::vector<Value>& a) { return formataCpf(a[0]); });

    r.addProcedure("zempo.pkg_zempo.set_empresa", 1, [](Session& s, std::vector<Value>& a) {
        if (a[0].isNull()) db::raiseApplicationError(20001, "Empresa não informada.");
        s.setCompany(a[0].asInteger());
    });
    r.addFunction("zempo.pkg_zempo.get_empresa", 0, [](Session& s, const std::vector<Value>&) {
        return Value(static_cast<long long>(s.company()));
    });
    r.addFunction("zempo.pkg_zempo.get_no_insert", 0,
                  [](Session& s, const std::vector<Value>&) { return s.noInsert(); });
    r.addFunction("zempo.pkg_zempo.get_no_update", 0,
                  [](Session& s, const std::vector<Value>&) { return s.noUpdate(); });
    r.addFunction("zempo.pkg_zempo.get_no_delete", 0,
                  [](Session& s, const std::vector<Value>&) { return s.noDelete(); });

    // Replication mode: a balanced flag of the session (enable/disable nest).
    r.declarePackageVariable("zempo.pkg_rpl.g_replication_mode", Value(0));
    r.addProcedure("zempo.pkg_rpl.enable_replication_mode", 0, [](Session& s, std::vector<Value>&) {
        const auto depth = s.packageVariable("zempo.pkg_rpl.g_replication_mode").asInteger();
        s.setPackageVariable("zempo.pkg_rpl.g_replication_mode",
                             Value(static_cast<long long>(depth + 1)));
    });
    r.addProcedure(
        "zempo.pkg_rpl.disable_replication_mode", 0, [](Session& s, std::vector<Value>&) {
            const auto depth = s.packageVariable("zempo.pkg_rpl.g_replication_mode").asInteger();
            s.setPackageVariable("zempo.pkg_rpl.g_replication_mode",
                                 Value(static_cast<long long>(depth > 0 ? depth - 1 : 0)));
        });

    r.addFunction("zempo.pkg_erro.mensagem_erro", 1,
                  [](Session&, const std::vector<Value>& a) { return mensagemErro(a[0]); });

    // The digits of a text, in order; NULL when it has none.
    r.addFunction("zempo.so_numero", 1, [](Session&, const std::vector<Value>& a) -> Value {
        if (a[0].isNull()) return Value();
        const std::string d = digitsOnly(a[0].asString());
        return d.empty() ? Value() : Value(d);
    });

    r.addFunction("sys_context", 2, [](Session& s, const std::vector<Value>& a) {
        return contextoSessao(s, a[0], a[1]);
    });
}

}  // namespace zempo::erp
