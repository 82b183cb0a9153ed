#pragma once
// The composition of one carcass-weighing list (private to the weighing lists): the run state,
// the page-break check, the number patterns of each member and sub-layout, the header blocks,
// the weighing rows and the summaries. One object per run; nothing survives it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "weighing/RomaneioPesagem.h"
#include "weighing/RomaneioPesagemSql.h"

namespace zempo::db {
class Field;
}

namespace zempo::romaneio {

class ResumoPorEspecie;
struct LinhaResumo;

// The member being composed.
enum class Membro { PorCarcaca, ComPrecos, SemDestino, Arquivo };

class Composicao {
public:
    Composicao(print::TextPrinter& doc, db::Session& s, Membro membro, SubLayoutRomaneio sub,
               double lote);
    ~Composicao();

    // The whole list, header record and rows given (both open).
    void compoe(db::Query& cabecalho, db::Query& linhas, double ultimaCabeca, double codigoEmpresa);

    // ---- run state
    int linha = 1;
    int deslocamento = 0;
    bool metadeDireitaPendente = false;
    int pesagensUnicas = 0;
    double primeiraCabeca = 0;
    double ultimaCabeca = 0;
    std::string empresa;

private:
    // Page-break check: at line 64 or below a new page, an empty text at line 1, line 2.
    void verificaQuebraPagina();
    void imp(int coluna, const std::string& texto);
    // The texts of a weighing row (column, text) placed on the current line.
    void impLinha(std::vector<std::pair<int, std::string>>& partes);
    void regra(int largura);
    int larguraRegra() const;
    FormaRomaneio forma() const;

    void leEmpresa(double codigoEmpresa);
    void cabecalhoPadrao(db::Query& cab);
    void segundoCabecalho(db::Query& cab, bool comDestino, bool comFallback);
    void observacoes(const std::string& obs);
    void linhaPesagem(db::Query& q);
    // The fields of a weighing row, looked up once for the rows of a run (null where the
    // statement lacks one: the row then asks by name and fails as before).
    struct CamposPesagem {
        const db::Field *unica = nullptr, *carcaca1 = nullptr, *peso = nullptr, *carcaca2 = nullptr,
                        *peso2 = nullptr, *total = nullptr, *especie = nullptr, *sigla = nullptr,
                        *registro = nullptr;
    };
    CamposPesagem m_campos;
    void linhaDuasColunas(db::Query& q);
    void linhaComPrecos(db::Query& q);

    // ---- summaries
    void totalGeral(bool totalPecas);
    // One block per row of the species statement.
    void blocosEspecies();
    void blocoEspecie(double especie, const std::string& descricao);
    void linhaTotais(double especie, bool resumo);
    void tabelaClassificacao(double especie);
    void tabelaClassificacaoPreco(double especie);
    void tabelaTipificacao(double especie);
    void tabelaQualidade(double especie);
    void tabelaEspecies();
    void resumo();
    // Opens the summary statement with the run's lot, head range and species.
    db::Query& abre(db::Query& q, double especie);
    // The rows of a species from a summary read once per run.
    const std::vector<LinhaResumo>& linhas(ResumoPorEspecie& r, double especie);

    // ---- patterns
    std::string padraoQtdeCabecas() const;  // "00000.#" / "00000"
    std::string padraoTotalFinal(bool resumo) const;
    std::string padraoQtdeTabela() const;  // "0000.#" / "0000"
    std::string padraoPesoTabela() const;  // "#,##0.00" / "########0.00"

    print::TextPrinter& m_doc;
    db::Session& m_s;
    Membro m_membro;
    SubLayoutRomaneio m_sub;
    double m_lote;
    struct Consultas;
    std::unique_ptr<Consultas> m_q;
};

// The first n characters (code points) of a UTF-8 text.
std::string Primeiros(const std::string& texto, int n);
// A number in a FormatFloat pattern with the module's display settings.
std::string Numero(const char* padrao, double valor);
// A sum of stored weights (or a difference of such sums) in a pattern: rounded on its decimal
// value at the weights' three places first, as money is, so that the halves 131,20 + 129,85
// (261,04999... in binary) print 261,1 at one place, not 261,0.
std::string SomaPesos(const char* padrao, double soma);

}  // namespace zempo::romaneio
