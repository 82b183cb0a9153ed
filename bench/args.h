// The command line of every benchmark, in one form: each setting by its name and a value,
// "--rounds 5", a list of sizes with commas, "--sizes 1000,4000,16000". A setting not given keeps
// its default. A wrong argument (a name the bench does not take, a name given twice, a missing
// value, a number that is not a whole number in its range, sizes that do not increase) prints
// what was wrong and the bench's usage line and ends the run with 2; "--help" prints the usage
// and ends it with 0.
//
//   bench::Args args(argc, argv);
//   const std::vector<int> sizes = args.sizes("sizes", {100, 200, 400}, "weighings per lot");
//   const int rounds = args.number("rounds", 3, "rounds per size");
//   args.done();  // after the last setting, before any is used
#pragma once

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace zempo::bench {

class Args {
public:
    Args(int argc, char** argv) {
        const std::string programa = argc > 0 && argv[0] ? argv[0] : "bench";
        m_programa = programa.substr(programa.find_last_of('/') + 1);
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "--help" || a == "-h") {
                m_ajuda = true;
            } else if (a.size() < 3 || a.compare(0, 2, "--") != 0) {
                m_erros.push_back("not a setting (--name value): " + a);
            } else if (i + 1 >= argc) {
                m_erros.push_back(a + " needs a value");
            } else if (!m_dados.emplace(a.substr(2), Dado{argv[++i], false}).second) {
                m_erros.push_back(a + " given twice");
            }
        }
    }
    Args(const Args&) = delete;
    Args& operator=(const Args&) = delete;

    // A whole number of at least `minimo`.
    int number(const char* nome, int padrao, const char* sentido, int minimo = 1) {
        m_uso.push_back({nome, std::to_string(padrao), std::to_string(padrao), sentido});
        const std::string* v = valor(nome);
        if (!v) return padrao;
        int n = 0;
        if (!inteiro(*v, n) || n < minimo) {
            m_erros.push_back("--" + std::string(nome) + " takes a whole number of at least " +
                              std::to_string(minimo) + ", not '" + *v + "'");
            return padrao;
        }
        return n;
    }

    // Positive sizes, increasing, separated by commas; `quantos` of them where that is not 0.
    std::vector<int> sizes(const char* nome, std::vector<int> padrao, const char* sentido,
                           size_t quantos = 0) {
        std::string lista;
        for (int n : padrao) lista += (lista.empty() ? "" : ",") + std::to_string(n);
        std::string texto = std::string(sentido) + ", increasing";
        if (quantos) texto += " (" + std::to_string(quantos) + " of them)";
        m_uso.push_back({nome, lista, lista, texto});
        const std::string* v = valor(nome);
        if (!v) return padrao;
        std::vector<int> r;
        bool certo = true;
        size_t inicio = 0;
        while (certo) {
            const size_t virgula = v->find(',', inicio);
            int n = 0;
            certo = inteiro(v->substr(inicio, virgula - inicio), n) && n > 0 &&
                    (r.empty() || n > r.back());
            r.push_back(n);
            if (virgula == std::string::npos) break;
            inicio = virgula + 1;
        }
        if (!certo || (quantos && r.size() != quantos)) {
            m_erros.push_back("--" + std::string(nome) + " takes " +
                              (quantos ? std::to_string(quantos) + " " : std::string()) +
                              "positive whole numbers, increasing, separated by commas, not '" +
                              *v + "'");
            return padrao;
        }
        return r;
    }

    // Any text; `forma` names it in the usage line while there is no default.
    std::string text(const char* nome, std::string padrao, const char* sentido,
                     const char* forma = "TEXT") {
        m_uso.push_back({nome, padrao.empty() ? forma : padrao, padrao, sentido});
        const std::string* v = valor(nome);
        return v ? *v : padrao;
    }

    // After the last setting: a wrong or unknown argument ends the run with the usage line.
    void done() {
        for (const auto& [nome, d] : m_dados)
            if (!d.lido) m_erros.push_back("no setting --" + nome);
        if (m_ajuda && m_erros.empty()) {
            uso(stdout);
            std::exit(0);
        }
        if (!m_erros.empty()) {
            for (const std::string& e : m_erros)
                std::fprintf(stderr, "%s: %s\n", m_programa.c_str(), e.c_str());
            uso(stderr);
            std::exit(2);
        }
    }

    // A refusal the bench makes itself (settings that do not fit together), with the usage.
    [[noreturn]] void fail(const std::string& motivo) {
        std::fprintf(stderr, "%s: %s\n", m_programa.c_str(), motivo.c_str());
        uso(stderr);
        std::exit(2);
    }

private:
    struct Dado {
        std::string valor;
        bool lido;
    };
    struct Uso {
        std::string nome, exemplo, padrao, sentido;
    };

    const std::string* valor(const char* nome) {
        auto it = m_dados.find(nome);
        if (it == m_dados.end()) return nullptr;
        it->second.lido = true;
        return &it->second.valor;
    }
    static bool inteiro(const std::string& t, int& n) {
        long long v = 0;
        const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (erro != std::errc() || fim != t.data() + t.size() || v > INT_MAX || v < INT_MIN)
            return false;
        n = int(v);
        return true;
    }
    void uso(std::FILE* f) const {
        std::fprintf(f, "usage: %s", m_programa.c_str());
        for (const Uso& u : m_uso) std::fprintf(f, " [--%s %s]", u.nome.c_str(), u.exemplo.c_str());
        std::fprintf(f, "\n");
        for (const Uso& u : m_uso)
            std::fprintf(f, "  --%s: %s%s%s\n", u.nome.c_str(), u.sentido.c_str(),
                         u.padrao.empty() ? "" : "; default ", u.padrao.c_str());
    }

    std::string m_programa;
    std::map<std::string, Dado> m_dados;
    std::vector<Uso> m_uso;
    std::vector<std::string> m_erros;
    bool m_ajuda = false;
};

}  // namespace zempo::bench
