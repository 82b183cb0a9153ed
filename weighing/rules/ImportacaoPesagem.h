#pragma once
// The import of a scale's weighing file into one slaughter lot, apart from its dialog.
//
// The company's import layout (zempo_pec.importacao_carcaca with its field rows
// zempo_pec.importacao_carcaca_campos) says whether the file has fixed-width fields or fields
// separated by ";", where each named field lies, the defaults of the fields the file does not
// carry, the supplier whose code tables translate the file's codes, and the age and species
// reclassification. The whole file is read and checked first; nothing is written until every
// line has passed. Then every carcass is inserted and the lot marked as imported in one
// transaction: a refusal, at any step, leaves the database as it was.
//
// The file's text reaches the SQL only as bound parameters.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zempo::db {
class Session;
}

namespace zempo {

// The message of a company without an import layout.
inline constexpr const char* kSemLayoutImportacao =
    "Não existe layout de importação para a empresa selecionada!";
inline constexpr const char* kArquivoSemLinhas = "Atenção! Arquivo sem linhas para importar!";
// The refusal of a lot whose weighings were imported already (and are still there): they are
// taken back with "&Desfazer Importação" first.
inline constexpr const char* kLoteJaImportado =
    "Atenção! Utilize a opção Desfazer Importação para Lotes com Pesagens de Abate Importadas ";

// The field names the import knows (a field row with another name is ignored).
inline constexpr const char* kCampoSequencia = "Sequência Abate";
inline constexpr const char* kCampoGenero = "Gênero";
inline constexpr const char* kCampoDestino = "Destino";
inline constexpr const char* kCampoTipificacao = "Tipificação";
inline constexpr const char* kCampoQualidade = "Qualidade";
inline constexpr const char* kCampoIdade = "Idade";
inline constexpr const char* kCampoPeso1 = "Peso 1";
inline constexpr const char* kCampoPeso2 = "Peso 2";
inline constexpr const char* kCampoDataAbate = "Data Abate";
inline constexpr const char* kCampoLoteAbate = "Lote Abate";
inline constexpr const char* kCampoAnimalSelecionado = "Animal Selecionado";

// The largest file the import reads; a longer one is refused before it is read.
inline constexpr std::int64_t kTamanhoMaximoArquivo = 64ll * 1024 * 1024;

// The lines of a text file: UTF-8 or UTF-16 (either byte order) when the file starts with its
// byte-order mark, else Windows-1252; "\r\n", "\n" and a lone "\r" end a line. The file is kept
// as its bytes and a line is decoded to UTF-32 (positions count characters) only when it is
// visited, so a file of a million line ends costs its own size and no more. A blank line (only
// characters up to the space) is counted and never decoded.
class LinhasArquivo {
public:
    LinhasArquivo() = default;
    explicit LinhasArquivo(std::string bytes);

    // Every line of the file, blank ones included.
    std::size_t total() const { return m_total; }
    // Whether any line is not blank.
    bool temLinhaPreenchida() const { return m_preenchidas > 0; }
    std::size_t preenchidas() const { return m_preenchidas; }
    // Calls f(numero, linha) for every line that is not blank, in the file's order: numero
    // counts from 1 over all lines, and linha is valid during the call only.
    void percorre(const std::function<void(std::size_t, std::u32string_view)>& f) const;

private:
    enum class Codificacao { Cp1252, Utf8, Utf16LE, Utf16BE };
    template <class F>
    void varre(F&& f) const;

    std::string m_bytes;
    Codificacao m_codificacao = Codificacao::Cp1252;
    std::size_t m_inicio = 0;  // after the byte-order mark
    std::size_t m_total = 0, m_preenchidas = 0;
};

// The lines of a file. Fails (std::runtime_error) when the file cannot be read or exceeds
// kTamanhoMaximoArquivo.
LinhasArquivo LeLinhasArquivo(const std::string& caminho);
// The same over bytes already in memory.
LinhasArquivo DecodificaLinhas(std::string bytes);

// The layout row of a company, and its field rows that are read.
struct LayoutImportacao {
    struct Campo {
        std::string nome;
        int posicaoCsv = 0;
        int posicaoInicial = 0;
        int posicaoFinal = 0;
    };
    double id = 0;
    bool csv = false;  // formato_arquivo 'C'
    double codigoFornecedor = 0;
    // The defaults (none where the column is null).
    std::optional<double> especie, tipificacaoGado, tipificacaoCarcaca, qualidade, idade, endereco;
    bool validarQuantidadeCabecas = false;
    std::optional<double> idadeMesesAbaixo, idadeRebaixa;
    double femeaMesesAcima = 0, machoMesesAcima = 0;
    double especieFemea = 0, especieMacho = 0, especieFemeaRecIdade = 0, especieMachoRecIdade = 0;
    std::vector<Campo> campos;          // importar = 1, by posicao_csv, posicao_inicial, id
    int quantidadeMaximaCamposCsv = 0;  // the largest posicao_csv among them
    int tamanhoMaximoLinhaBloco = 0;    // the largest posicao_final among them
};

// The company's layout; raises kSemLayoutImportacao when it has none.
LayoutImportacao LeLayoutImportacao(db::Session& s, double empresa);

// The lot and the screen's context of one import.
struct LoteImportacao {
    double idLote = 0;
    double numeroLote = 0;  // the lot's SEQUENCIA, compared with "Lote Abate"
    double dataAbate = 0;   // the lot's DATA (day number), compared with "Data Abate"
    double empresa = 0;     // for the weight classes
    double tara = 0;        // tara_pesagem_carcaca of the purchase parameters (0 when null)
    std::string nomeTerminal;
};

// One staged carcass, as it will be inserted.
struct CarcacaImportada {
    double sequenciaAbate = 0;
    double id = 0;
    double classificacao = 0;
    double carcaca1 = 0, carcaca2 = 0;
    double peso1 = 0, peso2 = 0;
    double qualidade = 0;
    double tipificacaoGado = 0;
    double especie = 0;
    double tipificacaoCarcaca = 0;
    double idade = 0;
    std::optional<double> endereco;
};

class ImportacaoPesagem {
public:
    // Stage: 0 reading the lines, 1 writing the carcasses. Position and total of that stage.
    using Progresso = std::function<void(int etapa, int posicao, int total)>;

    ImportacaoPesagem(db::Session& s, LayoutImportacao layout, LoteImportacao lote);

    Progresso progresso;

    // Reads and checks every line, staging one row per carcass; raises the first refusal
    // (std::runtime_error) with nothing written.
    void preparaLinhas(const LinhasArquivo& linhas);
    // Writes the staged carcasses and marks the lot as imported, in one transaction. Inside it,
    // before anything is written, the lot is read again: a lot another import has claimed
    // since is refused with kLoteJaImportado, heads that no longer fit are refused, and the
    // carcass numbers follow the weighings written since the staging.
    void grava();
    // Both, for a file.
    void importaArquivo(const std::string& caminho);

    const std::vector<CarcacaImportada>& carcacas() const { return m_carcacas; }

private:
    struct Linha;
    void trataCampo(const LayoutImportacao::Campo& campo, const std::string& texto, Linha& l);
    double traduz(const std::string& campo, const std::string& texto);
    double reclassificaIdade(const Linha& l);
    double reclassificaEspecie(double especie, double idade);
    std::optional<double> mesesFim(double idade);
    double classificacao(double especie, double peso);
    void confirmaLote();

    db::Session& m_s;
    LayoutImportacao m_layout;
    LoteImportacao m_lote;
    std::vector<CarcacaImportada> m_carcacas;
    // Codes translated and age classes read within this import, once each.
    std::map<std::pair<std::string, std::string>, double> m_traducoes;
    std::map<double, std::optional<double>> m_mesesFim;
    std::map<double, std::string> m_sexo;
    // The company's active weight classes of each species, in key order.
    struct Faixa {
        double id, inicial, final;
    };
    std::map<double, std::vector<Faixa>> m_classes;
    bool m_classesLidas = false;
};

}  // namespace zempo
