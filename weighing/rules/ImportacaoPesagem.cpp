/*
 * Imports a scale's text file as carcass weighings of one lot. The file is size-checked, its
 * encoding taken from the byte-order mark, and its lines are split on raw bytes and decoded one at
 * a time. The company's layout tells how to cut each line into fields, which are translated to
 * local ids, reclassified by age and staged in memory, two lines of one sequence forming one
 * carcass. Only after the whole file has passed does the second phase open a transaction, check
 * the lot again, insert the rows and mark the lot as imported.
 */
#include "weighing/rules/ImportacaoPesagem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/db/datetime.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/text/encoding.h"
#include "platform/text/numbers.h"
#include "platform/text/utf8.h"
#include "weighing/rules/CarcacaPesagemRegistro.h"

namespace zempo {

namespace {

using db::Value;

// ---------------------------------------------------------------- text

std::string paraUtf8(std::u32string_view t) {
    std::string r;
    r.reserve(t.size());
    for (char32_t c : t) text::appendUtf8(r, c);
    return r;
}

// Strips blanks and control characters from both ends. The result is a view into the caller's text
// and must not outlive it. The bytes are compared unsigned, since accented letters in UTF-8 would
// otherwise count as negative and be trimmed.
std::string_view aparado(std::string_view t) {
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
    return t;
}

// A number in the workstation's format: "," is the decimal separator, no thousands separator;
// blanks around it are allowed.
double leNumero(const std::string& texto) {
    const std::string_view t = aparado(texto);
    size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    // `digitos` ends up as the verdict: true once a digit is seen, false again when a stray
    // character stops the loop. So " 12,5 " becomes "12.5", while "1.234", "1,2,3" and a lone ","
    // are all refused.
    bool digitos = false, decimal = false;
    std::string normal(t.substr(0, i));
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            digitos = true;
            normal.push_back(c);
        } else if (c == ',' && !decimal) {
            decimal = true;
            normal.push_back('.');
        } else {
            digitos = false;
            break;
        }
    }
    // Text longer than 40 characters is refused without being converted, and a failed conversion
    // ends in the same message.
    const std::optional<double> valor =
        digitos && normal.size() <= 40 ? text::toDouble(normal) : std::nullopt;
    if (!valor)
        throw std::runtime_error("'" + text::quote(texto) + "' não é um valor numérico válido");
    return *valor;
}

// A weight: a point serves as the decimal separator as the comma does.
double lePeso(std::string texto) {
    // "182.5" is read as 182,5. A weight with a thousands point, such as "1.182,5", turns into two
    // commas and is refused by leNumero instead of being misread.
    for (char& c : texto)
        if (c == '.') c = ',';
    return leNumero(texto);
}

// Numbers in messages: without decimals when whole.
std::string textoNumero(double v) {
    // The 1e15 bound keeps the conversion to an integer within range; larger or fractional values
    // are written with up to 10 significant digits and a comma, so 12.5 shows as "12,5".
    if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::string r = text::number(v, 'g', 10);
    for (char& c : r)
        if (c == '.') c = ',';
    return r;
}

// Heads beyond what is left of the lot.
[[noreturn]] void recusaCabecas(double quantidade, const CabecasLote& cabecas) {
    throw std::runtime_error(
        "Operação não permitida! Quantidade de animais informada(" + textoNumero(quantidade) +
        ") ultrapassou a quantidade restante do Lote (" + textoNumero(cabecas.restantes()) +
        "), (Recebidas = " + textoNumero(cabecas.cabecas) +
        ") - (Pesadas = " + textoNumero(cabecas.pesadas) + ")!");
}

double valorNumero(const Value& v) {
    return v.isNull() ? 0 : v.asFloat();
}
std::optional<double> valorOpcional(const Value& v) {
    if (v.isNull()) return std::nullopt;
    return v.asFloat();
}
// Null counts as 0 and decimals are cut toward zero, so 24.9 months becomes 24.
double valorInteiro(const Value& v) {
    return std::trunc(valorNumero(v));
}

// A position of a layout's field row, within its column's precision (NUMBER(4) for the ";"
// position, NUMBER(6) for the fixed-width ones), as the database keeps it; anything else is a
// damaged layout, refused naming the field before a line is read.
int posicaoLayout(const std::string& campo, const char* coluna, const Value& v, double limite) {
    const double p = valorInteiro(v);
    // The negated test also refuses NaN, for which every comparison is false. The bound is what
    // makes the cast to int below well defined.
    if (!(std::fabs(p) <= limite))
        throw std::runtime_error("Atenção! Layout de importação inválido: " + std::string(coluna) +
                                 " do campo " + text::quote(campo) + " igual a " + textoNumero(p) +
                                 ", fora do limite de " + textoNumero(-limite) + " a " +
                                 textoNumero(limite));
    return static_cast<int>(p);
}

// The supplier code tables: the table, its origin and target columns and the message's part.
struct TabelaDePara {
    const char* campo;
    const char* tabela;
    const char* origem;
    const char* destino;
    const char* parte;
};
// One row per field whose value is a supplier's code. The table and column names are pasted into
// the SQL text by traduz, so they have to stay constants here and never come from a file or
// layout.
const TabelaDePara kDePara[] = {
    {kCampoGenero, "ZEMPO_PEC.ESPECIE_GADO_INTEGRA", "ID_ESPECIE_GADO_ORIGEM", "ID_ESPECIE_GADO",
     "o Gênero/Espécie "},
    {kCampoDestino, "ZEMPO_PEC.TIPIFICACAO_GADO_INTEGRA", "ID_TIPIFICACAO_GADO_ORIGEM",
     "ID_TIPIFICACAO_GADO", "o Destino "},
    {kCampoTipificacao, "ZEMPO_PEC.TIPIFICACAO_CARCACA_INTEGRA", "ID_TIPIFICACAO_CARCACA_ORIGEM",
     "ID_TIPIFICACAO_CARCACA", "a Tipificação Carcaça "},
    {kCampoQualidade, "ZEMPO_PEC.QUALIDADE_CARCACA_INTEGRA", "ID_QUALIDADE_CARCACA_ORIGEM",
     "ID_QUALIDADE_CARCACA", "a Qualidade "},
    {kCampoIdade, "ZEMPO_PEC.IDADE_INTEGRA", "ID_IDADE_ORIGEM", "ID_IDADE", "a Idade "},
};

// Returns null for a field without a code table. traduz dereferences the result unchecked, so a
// field sent there by trataCampo needs its row in kDePara.
const TabelaDePara* dePara(const std::string& campo) {
    for (const TabelaDePara& t : kDePara)
        if (campo == t.campo) return &t;
    return nullptr;
}

// A scale file's byte-order mark as the platform's text loading reads it, which knows UTF-8's
// and UTF-16's marks only: "FF FE 00 00" is UTF-16LE's mark and a NUL, "00 00 FE FF" no mark.
text::ByteOrderMark marcaDoArquivo(std::string_view bytes) {
    using E = text::ByteOrderMark::Encoding;
    const text::ByteOrderMark m = text::byteOrderMark(bytes);
    if (m.encoding == E::Utf32LE) return {E::Utf16LE, 2};
    if (m.encoding == E::Utf32BE) return {};
    return m;
}

}  // namespace

// ---------------------------------------------------------------- the file

LinhasArquivo::LinhasArquivo(std::string bytes) : m_bytes(std::move(bytes)) {
    using E = text::ByteOrderMark::Encoding;
    const text::ByteOrderMark marca = marcaDoArquivo(m_bytes);
    if (marca.encoding == E::Utf8)
        m_codificacao = Codificacao::Utf8;
    else if (marca.encoding == E::Utf16LE)
        m_codificacao = Codificacao::Utf16LE;
    else if (marca.encoding == E::Utf16BE)
        m_codificacao = Codificacao::Utf16BE;
    // Reading starts after the mark, so it never becomes part of the first field.
    m_inicio = marca.size;
    // This counting pass costs a second walk over the bytes, but gives the total for the progress
    // display and tells whether there is anything to import before a line is decoded.
    varre([this](size_t, size_t, bool branca) {
        ++m_total;
        if (!branca) ++m_preenchidas;
    });
}

namespace {

// The lines of units of `passo` bytes from de to ate (an odd last byte of UTF-16 is no unit):
// f(de, ate, branca) for each, as byte offsets. One tight pass over the bytes, nothing kept.
template <size_t passo, bool bigEndian, class F>
void varreUnidades(const unsigned char* p, size_t de, size_t ate, F&& f) {
    auto unidade = [p](size_t i) -> unsigned {
        if constexpr (passo == 1)
            return p[i];
        else if constexpr (bigEndian)
            return unsigned(p[i]) << 8 | p[i + 1];
        else
            return unsigned(p[i + 1]) << 8 | p[i];
    };
    // Rounds down to whole units: with de = 2, ate = 9 and two-byte units, fim is 2 + 3 * 2 = 8.
    // Without it the last unit would read one byte past the end.
    const size_t fim = de + (ate - de) / passo * passo;
    size_t inicio = de;
    bool branca = true;
    for (size_t i = de; i < fim; i += passo) {
        const unsigned u = unidade(i);
        // Any unit above the space marks the line as filled; tabs and other control characters
        // leave it blank.
        if (u > 0x20) {
            branca = false;
        } else if (u == '\n' || u == '\r') {
            f(inicio, i, branca);
            // CR, LF and CR LF each end one line. "a\r\n\r\nb" gives the ranges 0-1, 3-3 (blank)
            // and 5-6; without this skip each CR LF would add an extra blank line and shift the
            // line numbers.
            if (u == '\r' && i + passo < fim && unidade(i + passo) == '\n') i += passo;
            inicio = i + passo;
            branca = true;
        }
    }
    // Reports a last line that has no line end. A file that does finish with one gets no empty
    // line after it.
    if (inicio < fim) f(inicio, fim, branca);
}

}  // namespace

// Calls f(de, ate, branca) for every line, as byte offsets. In every encoding a line end and a
// blank are one unit (a byte, or a UTF-16 unit) of at most 0x20, which no other sequence
// decodes to; so the lines are split and blank lines recognised without decoding.
template <class F>
void LinhasArquivo::varre(F&& f) const {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(m_bytes.data());
    // The encoding is chosen once, outside the loop, so each instance of varreUnidades runs
    // without testing it for every unit.
    switch (m_codificacao) {
        case Codificacao::Utf16LE:
            varreUnidades<2, false>(p, m_inicio, m_bytes.size(), f);
            break;
        case Codificacao::Utf16BE:
            varreUnidades<2, true>(p, m_inicio, m_bytes.size(), f);
            break;
        default:
            varreUnidades<1, false>(p, m_inicio, m_bytes.size(), f);
            break;
    }
}

void LinhasArquivo::percorre(const std::function<void(size_t, std::u32string_view)>& f) const {
    // A malformed or cut sequence is one U+FFFD per byte (per unit of UTF-16), so no sequence
    // other than the unit itself decodes to a line end or a blank; a byte Windows-1252 leaves
    // unassigned is kept as the character of its value.
    const auto [nome, invalido] = [&]() -> std::pair<const char*, text::Undecodable> {
        switch (m_codificacao) {
            case Codificacao::Utf8:
                return {"UTF-8", text::Undecodable::ReplaceByte};
            case Codificacao::Utf16LE:
                return {"UTF-16LE", text::Undecodable::ReplaceUnit16};
            case Codificacao::Utf16BE:
                return {"UTF-16BE", text::Undecodable::ReplaceUnit16};
            case Codificacao::Cp1252:
                break;
        }
        return {"WINDOWS-1252", text::Undecodable::OwnValue};
    }();
    const text::Decoder<std::u32string> decodificador(nome, invalido);
    // One buffer serves every line, so the view given to f is valid only during that call; a
    // caller that wants to keep text has to copy it.
    std::u32string linha;
    size_t numero = 0;
    varre([&](size_t de, size_t ate, bool branca) {
        // Counted before blank lines are skipped, so the number passed on is the line's real
        // position in the file, as an editor would show it.
        ++numero;
        if (branca) return;
        linha.clear();
        decodificador.append(std::string_view(m_bytes).substr(de, ate - de), linha);
        f(numero, linha);
    });
}

LinhasArquivo DecodificaLinhas(std::string bytes) {
    return LinhasArquivo(std::move(bytes));
}

LinhasArquivo LeLinhasArquivo(const std::string& caminho) {
    std::error_code ec;
    // The error_code form keeps a missing or unreadable file from raising a filesystem exception,
    // so the caller gets this module's own message.
    const auto tamanho = std::filesystem::file_size(caminho, ec);
    if (ec) throw std::runtime_error("Não foi possível ler o arquivo " + caminho);
    // Checked before any content is read, because the buffer further down is allocated at the
    // file's full size.
    if (tamanho > static_cast<std::uintmax_t>(kTamanhoMaximoArquivo))
        throw std::runtime_error("Atenção! Arquivo maior que o limite de " +
                                 std::to_string(kTamanhoMaximoArquivo / (1024 * 1024)) +
                                 " MB para importar!");
    std::ifstream f(caminho, std::ios::binary);
    if (!f) throw std::runtime_error("Não foi possível ler o arquivo " + caminho);
    // A first look through a small buffer: a file with nothing but line ends and blanks (no
    // unit above the space after its byte-order mark) has no line to import, and is answered
    // so without taking its size in memory.
    {
        std::string bloco(1 << 20, '\0');  // even: UTF-16 units never straddle two blocks
        f.read(bloco.data(), static_cast<std::streamsize>(bloco.size()));
        std::string_view lido(bloco.data(), static_cast<size_t>(f.gcount()));
        const auto u = [&](size_t i) { return static_cast<unsigned char>(lido[i]); };
        using E = text::ByteOrderMark::Encoding;
        const text::ByteOrderMark marca = marcaDoArquivo(lido);
        const size_t passo = marca.encoding == E::Utf16LE || marca.encoding == E::Utf16BE ? 2 : 1;
        // Offset of the high byte within a unit: 1 in little endian, 0 in big endian. The bytes 41
        // 00 in little endian give 00 << 8 | 41 = 0x41, and the low byte is always at 1 - alto.
        const size_t alto = marca.encoding == E::Utf16LE ? 1 : 0;
        size_t de = marca.size;
        bool preenchido = false;
        while (!preenchido && !lido.empty()) {
            for (size_t i = de; i + passo <= lido.size(); i += passo) {
                const unsigned v =
                    passo == 1 ? u(i) : (unsigned(u(i + alto)) << 8 | u(i + 1 - alto));
                if (v > 0x20) {
                    preenchido = true;
                    break;
                }
            }
            // A short read leaves the stream in a failed state, which means the block just scanned
            // was the last one.
            if (preenchido || !f) break;
            f.read(bloco.data(), static_cast<std::streamsize>(bloco.size()));
            lido = std::string_view(bloco.data(), static_cast<size_t>(f.gcount()));
            // Only the first block starts with a mark; later blocks are scanned from their first
            // byte.
            de = 0;
        }
        if (!preenchido) return LinhasArquivo();
        // A file smaller than the block has already set the end and fail flags, and seekg does
        // nothing on a failed stream. Without clear the full read below would return no bytes.
        f.clear();
        f.seekg(0);
    }
    std::string bytes(static_cast<size_t>(tamanho), '\0');
    f.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Keeps only what was really read, in case the file shrank after its size was taken; otherwise
    // the tail would be NUL bytes.
    bytes.resize(static_cast<size_t>(f.gcount()));
    return LinhasArquivo(std::move(bytes));
}

// ---------------------------------------------------------------- the layout

LayoutImportacao LeLayoutImportacao(db::Session& s, double empresa) {
    // Reads the company's import settings and then its field list. Optional defaults stay empty
    // when null, so that preparaLinhas can tell a missing default from an id of 0, while the age
    // limits and the species ids of the age rule read null as 0.
    LayoutImportacao l;
    {
        auto st = s.prepare(R"(SELECT ID_IMPORTACAO_CARCACA,
       FORMATO_ARQUIVO,
       CODIGO_FORNECEDOR,
       ID_ESPECIE_PADRAO,
       ID_TIPIFICACAO_GADO_PADRAO,
       ID_TIPIFICACAO_CARCACA_PADRAO,
       ID_QUALIDADE_PADRAO,
       ID_IDADE_PADRAO,
       ID_ENDERECO_PADRAO,
       VALIDAR_QUANTIDADE_CABECAS,
       IDADE_MESES_ABAIXO,
       ID_IDADE,
       FEMEA_MESES_ACIMA,
       MACHO_MESES_ACIMA,
       ID_ESPECIE_FEMEA,
       ID_ESPECIE_MACHO,
       ID_ESPECIE_FEMEA_REC_IDADE,
       ID_ESPECIE_MACHO_REC_IDADE
  FROM ZEMPO_PEC.IMPORTACAO_CARCACA
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)");
        st->bind("CODIGO_EMPRESA", Value(empresa));
        st->execute();
        // Only the first row is used, so a company is expected to have one layout.
        if (!st->hasRow()) throw std::runtime_error(kSemLayoutImportacao);
        l.id = valorNumero(st->value(0));
        // Any format other than "C", null included, is handled as fixed width.
        l.csv = st->value(1).asString() == "C";
        l.codigoFornecedor = valorNumero(st->value(2));
        l.especie = valorOpcional(st->value(3));
        l.tipificacaoGado = valorOpcional(st->value(4));
        l.tipificacaoCarcaca = valorOpcional(st->value(5));
        l.qualidade = valorOpcional(st->value(6));
        l.idade = valorOpcional(st->value(7));
        l.endereco = valorOpcional(st->value(8));
        // An address of 0 is treated as no address, so the insert writes null in its place.
        if (l.endereco && *l.endereco == 0) l.endereco.reset();
        l.validarQuantidadeCabecas =
            !st->value(9).isNull() && aparado(st->value(9).asString()) == "1";
        l.idadeMesesAbaixo = valorOpcional(st->value(10));
        l.idadeRebaixa = valorOpcional(st->value(11));
        l.femeaMesesAcima = valorInteiro(st->value(12));
        l.machoMesesAcima = valorInteiro(st->value(13));
        l.especieFemea = valorInteiro(st->value(14));
        l.especieMacho = valorInteiro(st->value(15));
        l.especieFemeaRecIdade = valorInteiro(st->value(16));
        l.especieMachoRecIdade = valorInteiro(st->value(17));
    }
    // The order of this query is the order in which trataCampo sees the fields, so with several
    // bad fields in one line it decides which one is reported.
    auto st = s.prepare(R"(SELECT NOME_CAMPO,
       POSICAO_CSV,
       POSICAO_INICIAL,
       POSICAO_FINAL
  FROM ZEMPO_PEC.IMPORTACAO_CARCACA_CAMPOS
 WHERE ID_IMPORTACAO_CARCACA = :ID_IMPORTACAO_CARCACA
   AND IMPORTAR = 1
 ORDER BY POSICAO_CSV, POSICAO_INICIAL, ID_IMPORTACAO_CARCACA_CAMPOS)");
    st->bind("ID_IMPORTACAO_CARCACA", Value(l.id));
    for (st->execute(); st->hasRow(); st->next()) {
        LayoutImportacao::Campo c;
        c.nome = st->value(0).isNull() ? std::string() : st->value(0).asString();
        c.posicaoCsv = posicaoLayout(c.nome, "Posição CSV", st->value(1), 9999);
        c.posicaoInicial = posicaoLayout(c.nome, "Posição Inicial", st->value(2), 999999);
        c.posicaoFinal = posicaoLayout(c.nome, "Posição Final", st->value(3), 999999);
        // The two maxima are the smallest line shape preparaLinhas accepts: with CSV positions 1,
        // 4 and 9 every filled line needs at least 9 fields. The one belonging to the other format
        // is not consulted.
        l.quantidadeMaximaCamposCsv = std::max(l.quantidadeMaximaCamposCsv, c.posicaoCsv);
        l.tamanhoMaximoLinhaBloco = std::max(l.tamanhoMaximoLinhaBloco, c.posicaoFinal);
        l.campos.push_back(std::move(c));
    }
    return l;
}

// ---------------------------------------------------------------- the import

// The parsed line. The six ids take the layout's defaults at the start of every line; the
// other fields keep what an earlier line put in them.
struct ImportacaoPesagem::Linha {
    std::optional<double> especie, tipificacaoGado, tipificacaoCarcaca, qualidade, idade;
    // Becomes true at the first sequence field read and is not reset. It tells a file without
    // sequences, where each line is a carcass of its own, from a sequence whose value is 0.
    bool sequenciaLida = false;
    double sequencia = 0;
    double peso1 = 0, peso2 = 0;
    std::string selecionado;
};

ImportacaoPesagem::ImportacaoPesagem(db::Session& s, LayoutImportacao layout, LoteImportacao lote)
    : m_s(s), m_layout(std::move(layout)), m_lote(std::move(lote)) {}

// Translates a supplier's code to the local id, asking the database once per field and text.
// Failures are not remembered, since the exception ends the import. The text is used exactly as
// cut from the line, so "1" and " 1" are separate entries and separate lookups.
double ImportacaoPesagem::traduz(const std::string& campo, const std::string& texto) {
    const auto chave = std::make_pair(campo, texto);
    if (auto it = m_traducoes.find(chave); it != m_traducoes.end()) return it->second;
    const TabelaDePara& t = *dePara(campo);
    // The layout's supplier is matched to its integration record by CNPJ, and the code is searched
    // only among that record's translations, so equal codes of two suppliers do not mix.
    auto st = m_s.prepare(std::string("SELECT T.") + t.destino +
                          R"(
  FROM ZEMPO_PEC.IMPORTACAO_CARCACA IC
  JOIN ZEMPO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = IC.CODIGO_FORNECEDOR
  JOIN ZEMPO_VEN.FORNECEDOR_INTEGRACAO FI ON FI.CNPJ = F.CGC
  JOIN )" + t.tabela + R"( T ON T.ID_FORNECEDOR_INTEGRACAO = FI.ID_FORNECEDOR_INTEGRACAO
 WHERE T.)" + t.origem + R"( = :ORIGEM
   AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR
   AND IC.ID_IMPORTACAO_CARCACA = :ID_IMPORTACAO_CARCACA)");
    st->bind("ORIGEM", Value(texto));
    st->bind("CODIGO_FORNECEDOR", Value(m_layout.codigoFornecedor));
    st->bind("ID_IMPORTACAO_CARCACA", Value(m_layout.id));
    st->execute();
    if (!st->hasRow() || st->value(0).isNull())
        throw std::runtime_error(
            std::string("Atenção! É necessário Configurar o \"de para\" para ") + t.parte +
            text::quote(texto) + " em Fornecedor Integração ");
    const double id = valorNumero(st->value(0));
    m_traducoes.emplace(chave, id);
    return id;
}

// Stores one field in the line, or checks it against the lot in the case of the slaughter date and
// lot number, which are compared and not kept. A field name that matches none of the constants is
// ignored. Each exception raised here gets the field's name in front from preparaLinhas.
void ImportacaoPesagem::trataCampo(const LayoutImportacao::Campo& campo, const std::string& texto,
                                   Linha& l) {
    const std::string& n = campo.nome;
    if (n == kCampoSequencia) {
        l.sequencia = leNumero(texto);
        l.sequenciaLida = true;
    } else if (n == kCampoGenero) {
        l.especie = traduz(n, texto);
    } else if (n == kCampoDestino) {
        l.tipificacaoGado = traduz(n, texto);
    } else if (n == kCampoTipificacao) {
        l.tipificacaoCarcaca = traduz(n, texto);
    } else if (n == kCampoQualidade) {
        l.qualidade = traduz(n, texto);
    } else if (n == kCampoIdade) {
        l.idade = traduz(n, texto);
    } else if (n == kCampoPeso1) {
        l.peso1 = lePeso(texto);
    } else if (n == kCampoPeso2) {
        l.peso2 = lePeso(texto);
    } else if (n == kCampoDataAbate) {
        // Tested before parsing, so an empty column is reported as a probable configuration
        // mistake rather than as an invalid date.
        if (aparado(texto).empty())
            throw std::runtime_error(
                "Atenção! Data de Abate não localizada no arquivo, verifique as configurações de "
                "importação");
        const auto data = db::parseDateCanonical(std::string(aparado(texto)));
        if (!data) throw std::runtime_error("'" + text::quote(texto) + "' não é uma data válida");
        // The lot's date is reduced to its day, but the file's value must itself be a whole day:
        // the right date with a time of 10:30 is refused.
        if (std::floor(*data) != std::floor(m_lote.dataAbate) || *data != std::floor(*data))
            throw std::runtime_error("Atenção! Data Abate Importada " + text::quote(texto) +
                                     " é diferente da Data de Abate do Lote selecioando " +
                                     db::formatDateCanonical(std::floor(m_lote.dataAbate)));
    } else if (n == kCampoLoteAbate) {
        if (aparado(texto).empty())
            throw std::runtime_error(
                "Atenção! Lote de Abate não localizada no arquivo, verifique as configurações de "
                "importação");
        const double lido = leNumero(texto);
        // Compared as numbers, so "0012" in the file matches lot 12.
        if (lido != m_lote.numeroLote)
            throw std::runtime_error("Atenção! O número do lote importado " + textoNumero(lido) +
                                     " é diferente do Lote selecioando " +
                                     textoNumero(m_lote.numeroLote));
    } else if (n == kCampoAnimalSelecionado) {
        l.selecionado = texto;
    }
}

// Last month of an age band, read once per age. A null is cached too, and both callers then leave
// the animal unchanged.
std::optional<double> ImportacaoPesagem::mesesFim(double idade) {
    if (auto it = m_mesesFim.find(idade); it != m_mesesFim.end()) return it->second;
    const std::optional<double> m = valorOpcional(
        m_s.selectValue("SELECT MESES_FIM FROM ZEMPO_PEC.IDADE WHERE ID_IDADE = :ID_IDADE",
                        {{"ID_IDADE", Value(idade)}}));
    m_mesesFim.emplace(idade, m);
    return m;
}

// Moves an animal selected with exactly "X" to the layout's lower age when its band ends at or
// below the limit: with a limit of 24, a band ending at 24 changes and one ending at 30 stays. The
// age must be present, which preparaLinhas checks before calling.
double ImportacaoPesagem::reclassificaIdade(const Linha& l) {
    const double idade = *l.idade;
    if (l.selecionado != "X" || !m_layout.idadeMesesAbaixo || !m_layout.idadeRebaixa) return idade;
    const std::optional<double> meses = mesesFim(idade);
    if (meses && *meses <= *m_layout.idadeMesesAbaixo) return *m_layout.idadeRebaixa;
    return idade;
}

// Changes the species of older animals, only for the two species the layout names for it. The age
// passed in is the one reclassificaIdade returned, so a lowered age can keep the species as it
// was.
double ImportacaoPesagem::reclassificaEspecie(double especie, double idade) {
    if (especie != m_layout.especieFemeaRecIdade && especie != m_layout.especieMachoRecIdade)
        return especie;
    // The sex is cached per species, as a file usually repeats a few species over many carcasses.
    auto it = m_sexo.find(especie);
    if (it == m_sexo.end()) {
        auto st = m_s.prepare(
            "SELECT SEXO FROM ZEMPO_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :ID_ESPECIE_GADO");
        st->bind("ID_ESPECIE_GADO", Value(especie));
        st->execute();
        // A species that does not exist keeps its id.
        if (!st->hasRow()) return especie;
        const std::string sexo = st->value(0).isNull() ? std::string() : st->value(0).asString();
        it = m_sexo.emplace(especie, sexo).first;
    }
    // Any value other than "F", including an empty one, follows the male limit and the male target
    // species.
    const bool femea = it->second == "F";
    const double limite = femea ? m_layout.femeaMesesAcima : m_layout.machoMesesAcima;
    const std::optional<double> meses = mesesFim(idade);
    // Strictly above: with a limit of 36, a band ending at 36 keeps its species and one ending at
    // 37 changes it.
    if (meses && *meses > limite) return femea ? m_layout.especieFemea : m_layout.especieMacho;
    return especie;
}

double ImportacaoPesagem::classificacao(double especie, double peso) {
    // Loads all active classes of the company at the first call, so that a file of many carcasses
    // needs one query instead of one or two per carcass. The classes stay fixed for the life of
    // this object.
    if (!m_classesLidas) {
        auto st = m_s.prepare(R"(SELECT ID_CLASSIFICACAO_PESAGEM,
       ID_ESPECIE_GADO,
       PESO_INICIAL,
       PESO_FINAL
  FROM ZEMPO_PEC.CLASSIFICACAO_PESAGEM
 WHERE ATIVO = 1
   AND CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND PESO_INICIAL IS NOT NULL
   AND PESO_FINAL IS NOT NULL
 ORDER BY ID_CLASSIFICACAO_PESAGEM)");
        st->bind("CODIGO_EMPRESA", Value(m_lote.empresa));
        for (st->execute(); st->hasRow(); st->next())
            m_classes[valorNumero(st->value(1))].push_back(
                {valorNumero(st->value(0)), valorNumero(st->value(2)), valorNumero(st->value(3))});
        m_classesLidas = true;
    }
    // The first class in key order whose range holds the weight, as the lookup's query takes.
    if (auto it = m_classes.find(especie); it != m_classes.end())
        for (const Faixa& f : it->second)
            if (peso >= f.inicial && peso <= f.final) return f.id;
    throw std::runtime_error(kClassificacaoNaoCadastrada);
}

// Turns the file into staged carcasses without writing a row. Any bad line throws and stops the
// import; m_carcacas may then hold a partial list, so grava must run only after this returns
// normally.
void ImportacaoPesagem::preparaLinhas(const LinhasArquivo& linhas) {
    m_carcacas.clear();
    if (!linhas.temLinhaPreenchida()) throw std::runtime_error(kArquivoSemLinhas);

    // Heads and numbers are read once, outside any lock, and used for the whole file. They can be
    // outdated by the time of writing, which is why confirmaLote reads both again.
    const CabecasLote cabecas = LeCabecasLote(m_s, m_lote.idLote);
    const NumerosCarcaca primeira = ProximasCarcacas(m_s, m_lote.idLote);
    // A staged carcass by its sequence, and whether its second half was read.
    std::unordered_map<double, std::pair<size_t, bool>> porSequencia;
    // Declared outside the loop on purpose: what trataCampo stores for weights, sequence and
    // selection carries over between lines.
    Linha linha;
    std::vector<std::u32string_view> campos;
    // The file is capped in size, so its line count fits.
    const int total = static_cast<int>(std::min<size_t>(linhas.total(), INT_MAX));

    linhas.percorre([&](size_t numero, std::u32string_view v) {
        // Phase 0 is reading and phase 1, in grava, is writing.
        if (progresso) progresso(0, static_cast<int>(std::min<size_t>(numero, INT_MAX)), total);

        // The line's shape by the layout's format.
        if (m_layout.csv) {
            // No field after the last one the layout reads is kept: a line of a million ";"
            // costs no more than a short one.
            const size_t lidos =
                static_cast<size_t>(std::max(m_layout.quantidadeMaximaCamposCsv, 1));
            campos.clear();
            size_t inicio = 0;
            // Running up to i == v.size() closes the last field, which has no separator after it:
            // "a;b" gives "a" and "b", and "a;" gives "a" and an empty field.
            for (size_t i = 0; i <= v.size() && campos.size() < lidos; ++i)
                if (i == v.size() || v[i] == U';') {
                    campos.push_back(v.substr(inicio, i - inicio));
                    inicio = i + 1;
                }
            if (static_cast<int>(campos.size()) < m_layout.quantidadeMaximaCamposCsv)
                throw std::runtime_error("Atenção! Arquivo CSV inválido! Esperado " +
                                         std::to_string(m_layout.quantidadeMaximaCamposCsv) +
                                         ", localizado " + std::to_string(campos.size()) +
                                         " campos.");
        } else if (static_cast<int>(v.size()) < m_layout.tamanhoMaximoLinhaBloco) {
            throw std::runtime_error("Atenção! Arquivo inválido! Esperado " +
                                     std::to_string(m_layout.tamanhoMaximoLinhaBloco) +
                                     ", localizado " + std::to_string(v.size()) +
                                     " colunas na linha.");
        }

        // Restored on every line, so an id translated on one line does not leak into the next one.
        linha.especie = m_layout.especie;
        linha.tipificacaoGado = m_layout.tipificacaoGado;
        linha.tipificacaoCarcaca = m_layout.tipificacaoCarcaca;
        linha.qualidade = m_layout.qualidade;
        linha.idade = m_layout.idade;

        for (const LayoutImportacao::Campo& c : m_layout.campos) {
            std::u32string_view trecho;
            if (m_layout.csv) {
                // A position beyond the last field yields the last field.
                const size_t k = static_cast<size_t>(std::max(c.posicaoCsv, 1));
                trecho = campos[std::min(k, campos.size()) - 1];
            } else {
                // Layout positions are 1-based and include both ends: 5 to 8 gives de = 4 and ate
                // = 8, four characters. A start below 1 counts as 1, and an end before the start
                // leaves the field empty.
                const size_t de = static_cast<size_t>(std::max(c.posicaoInicial, 1)) - 1;
                const size_t ate = static_cast<size_t>(std::max(c.posicaoFinal, 0));
                if (ate > de && de < v.size()) trecho = v.substr(de, std::min(ate, v.size()) - de);
            }
            try {
                // Positions were applied to decoded characters, so an accented letter takes one
                // column; only the cut piece is converted to UTF-8.
                trataCampo(c, paraUtf8(trecho), linha);
            } catch (const std::exception& e) {
                throw std::runtime_error("Atenção! Campo " + c.nome + " inválido\r" + e.what());
            }
        }

        // The second half of a carcass already staged.
        if (linha.sequenciaLida) {
            if (auto it = porSequencia.find(linha.sequencia); it != porSequencia.end()) {
                // A carcass has two halves: a third weighing of one sequence has no place to go.
                if (it->second.second)
                    throw std::runtime_error("Atenção! Sequência Abate " +
                                             textoNumero(linha.sequencia) +
                                             " com mais de duas bandas no arquivo, na linha " +
                                             std::to_string(numero) + ".");
                it->second.second = true;
                CarcacaImportada& r = m_carcacas[it->second.first];
                // The second line brings its half in the first weight field. Species, age and the
                // other ids stay those of the carcass's first line.
                r.peso2 = linha.peso1;
                // The class depends on the whole carcass, so it is looked up again: halves of 120
                // and 118 are classed by 238.
                r.classificacao = classificacao(r.especie, r.peso1 + r.peso2);
                return;
            }
        }

        // A new carcass.
        const double n = static_cast<double>(m_carcacas.size()) + 1;
        // n includes the carcass about to be added: with 12 staged, 13 must still fit. Second
        // halves returned above, so they do not use up a head.
        if (!cabecas.cabem(n)) recusaCabecas(n, cabecas);
        // A default the layout lacks for a field the file does not carry.
        const std::pair<const std::optional<double>*, const char*> exigidos[] = {
            {&linha.especie, kCampoGenero},
            {&linha.tipificacaoGado, kCampoDestino},
            {&linha.tipificacaoCarcaca, kCampoTipificacao},
            {&linha.qualidade, kCampoQualidade},
            {&linha.idade, kCampoIdade}};
        // The five ids are dereferenced below and in reclassificaIdade, so this check has to stay
        // ahead of them.
        for (const auto& [valor, nome] : exigidos)
            if (!*valor)
                throw std::runtime_error(std::string("Atenção! Campo ") + nome +
                                         " sem valor padrão no layout de importação");

        CarcacaImportada r;
        r.sequenciaAbate = linha.sequenciaLida ? linha.sequencia : 0;
        // Age comes before species, because the species rule works on the corrected age, and the
        // class comes after both, because its ranges belong to the final species.
        r.idade = reclassificaIdade(linha);
        r.especie = reclassificaEspecie(*linha.especie, r.idade);
        r.tipificacaoGado = *linha.tipificacaoGado;
        r.peso1 = linha.peso1;
        r.peso2 = linha.peso2;
        r.classificacao = classificacao(r.especie, r.peso1 + r.peso2);
        // Count of carcasses staged before this one, each taking two numbers. If the lot's next
        // numbers are 9 and 10, the third carcass has c = 2 and gets 13 and 14.
        const double c = n - 1;
        r.carcaca1 = primeira.carcaca1 + 2 * c;
        r.carcaca2 = primeira.carcaca2 + 2 * c;
        r.qualidade = *linha.qualidade;
        r.tipificacaoCarcaca = *linha.tipificacaoCarcaca;
        r.endereco = m_layout.endereco;
        // The map holds an index, not a pointer, since the vector moves its elements as it grows.
        // It is taken before push_back, when the size equals the position the carcass will have.
        if (linha.sequenciaLida)
            porSequencia.emplace(r.sequenciaAbate, std::pair(m_carcacas.size(), false));
        m_carcacas.push_back(r);
    });

    // Compared with all received heads, not with those left: a lot of 50 needs a file of exactly
    // 50 carcasses. It can only be tested after the last line, once all halves are joined.
    if (m_layout.validarQuantidadeCabecas &&
        static_cast<double>(m_carcacas.size()) != cabecas.cabecas)
        throw std::runtime_error("Operação não permitida! Quantidade de animais Importada(" +
                                 textoNumero(static_cast<double>(m_carcacas.size())) +
                                 ") é diferente da quantidade do Lote (" +
                                 textoNumero(cabecas.cabecas) + ")");
    // Sequence values are never given back: they are drawn only for a file that passed to its
    // end, so a refused file uses up none.
    for (CarcacaImportada& r : m_carcacas)
        r.id = static_cast<double>(m_s.nextVal("zempo_pec.sq_carcaca_pesagem"));
}

namespace {

// Whether the lot holds an import: marked as imported, and a weighing listed on the weighing
// screen (the screen offers the import again for a marked lot whose list is empty).
bool loteImportado(db::Session& s, double lote) {
    // The query yields 1 or no row, and no row comes back as a null value. Both conditions are
    // needed, so a marked lot whose listed weighings were all removed can be imported again.
    return !s.selectValue(R"(SELECT 1 FROM ZEMPO_PEC.LOTE_ABATE L
 WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE
   AND NVL(L.PESAGENS_IMPORTADAS, 0) = 1
   AND EXISTS (SELECT 1
                 FROM ZEMPO_PEC.CARCACA_PESAGEM C
                 JOIN ZEMPO.CONFIG_ZEMPO CZ ON 1 = 1
                WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE
                  AND ((C.ORIGEM = 'M' AND CZ.VERSAO_CONTROLE_ESTOQUE = 2)
                       OR CZ.VERSAO_CONTROLE_ESTOQUE = 1)))",
                          {{"ID_LOTE_ABATE", Value(lote)}})
                .isNull();
}

}  // namespace

// Repeats the checks of the staging against the lot's present state and adjusts the numbering. It
// expects to run inside grava's transaction and with at least one staged carcass, as it reads the
// first one.
void ImportacaoPesagem::confirmaLote() {
    if (loteImportado(m_s, m_lote.idLote)) throw std::runtime_error(kLoteJaImportado);
    const CabecasLote cabecas = LeCabecasLote(m_s, m_lote.idLote);
    const double n = static_cast<double>(m_carcacas.size());
    if (!cabecas.cabem(n)) recusaCabecas(n, cabecas);
    // Weighings saved since the staging push the numbers on: if the file was staged from 9 and the
    // lot now continues at 13, every number moves by 4. Usually the difference is 0.
    const double desvio =
        ProximasCarcacas(m_s, m_lote.idLote).carcaca1 - m_carcacas.front().carcaca1;
    for (CarcacaImportada& r : m_carcacas) {
        r.carcaca1 += desvio;
        r.carcaca2 += desvio;
    }
}

// Writes the staged carcasses and the lot's mark together. An exception on the way leaves before
// commit is reached, so a half-imported lot is never committed.
void ImportacaoPesagem::grava() {
    const int total = static_cast<int>(m_carcacas.size());
    if (progresso) progresso(1, 0, total);
    // The lot's claim and its rows are one unit: what the staging read of the lot is read
    // again under the write lock, where no other clerk's import can come between.
    db::Transaction transacao(m_s);
    // With nothing staged the checks, the inserts and the mark are all skipped, and the lot stays
    // open for an import.
    if (!m_carcacas.empty()) confirmaLote();
    // The columns ending in _B belong to the second half and repeat the parameters of the first,
    // because the import carries one quality, destination and address per carcass.
    auto st = m_s.prepare(R"(INSERT INTO ZEMPO_PEC.CARCACA_PESAGEM
       (ID_CARCACA_PESAGEM, ID_CLASSIFICACAO_PESAGEM, CARCACA1, CARCACA2, PESO1, PESO2,
        ID_QUALIDADE_CARCACA, ID_QUALIDADE_CARCACA_B, ID_TIPIFICACAO_GADO, ID_LOTE_ABATE,
        ID_ESPECIE_GADO, ID_TIPIFICACAO_CARCACA, ID_ENDERECO_ALMOXARIFADO, ORIGEM, MODIFICADO,
        TARA, ID_OCORRENCIA_ABATE, NOME_TERMINAL, ID_IDADE, ID_ENDERECO_ALMOXARIFADO_B,
        ID_TIPIFICACAO_GADO_B)
VALUES (:ID_CARCACA_PESAGEM, :ID_CLASSIFICACAO_PESAGEM, :CARCACA1, :CARCACA2, :PESO1, :PESO2,
        :ID_QUALIDADE_CARCACA, :ID_QUALIDADE_CARCACA, :ID_TIPIFICACAO_GADO, :ID_LOTE_ABATE,
        :ID_ESPECIE_GADO, :ID_TIPIFICACAO_CARCACA, :ID_ENDERECO_ALMOXARIFADO, 'M', 0,
        :TARA, NULL, :NOME_TERMINAL, :ID_IDADE, :ID_ENDERECO_ALMOXARIFADO,
        :ID_TIPIFICACAO_GADO))");
    const char* const nomes[] = {"ID_CARCACA_PESAGEM",
                                 "ID_CLASSIFICACAO_PESAGEM",
                                 "CARCACA1",
                                 "CARCACA2",
                                 "PESO1",
                                 "PESO2",
                                 "ID_QUALIDADE_CARCACA",
                                 "ID_TIPIFICACAO_GADO",
                                 "ID_LOTE_ABATE",
                                 "ID_ESPECIE_GADO",
                                 "ID_TIPIFICACAO_CARCACA",
                                 "ID_ENDERECO_ALMOXARIFADO",
                                 "TARA",
                                 "NOME_TERMINAL",
                                 "ID_IDADE"};
    int ix[std::size(nomes)];
    // Parameter positions are looked up by name once, and the loop binds by position. The numbers
    // used with ix below follow the order of nomes, so both have to be changed together.
    for (size_t i = 0; i < std::size(nomes); ++i) ix[i] = st->paramIndex(nomes[i]);
    const Value terminal(m_lote.nomeTerminal);
    int posicao = 0;
    for (const CarcacaImportada& r : m_carcacas) {
        // The prepared statement is reused for each row and has to be reset before new values are
        // bound.
        st->reset();
        st->bind(ix[0], Value(r.id));
        st->bind(ix[1], Value(r.classificacao));
        st->bind(ix[2], Value(r.carcaca1));
        st->bind(ix[3], Value(r.carcaca2));
        st->bind(ix[4], Value(r.peso1));
        st->bind(ix[5], Value(r.peso2));
        st->bind(ix[6], Value(r.qualidade));
        st->bind(ix[7], Value(r.tipificacaoGado));
        st->bind(ix[8], Value(m_lote.idLote));
        st->bind(ix[9], Value(r.especie));
        st->bind(ix[10], Value(r.tipificacaoCarcaca));
        st->bind(ix[11], r.endereco ? Value(*r.endereco) : Value());
        st->bind(ix[12], Value(m_lote.tara));
        st->bind(ix[13], terminal);
        st->bind(ix[14], Value(r.idade));
        st->execute();
        if (progresso) progresso(1, ++posicao, total);
    }
    // Set in the same transaction as the rows, so the mark and the weighings that loteImportado
    // looks for appear together.
    if (!m_carcacas.empty())
        m_s.execute(
            "UPDATE ZEMPO_PEC.LOTE_ABATE SET PESAGENS_IMPORTADAS = 1 WHERE ID_LOTE_ABATE = "
            ":ID_LOTE_ABATE",
            {{"ID_LOTE_ABATE", Value(m_lote.idLote)}});
    transacao.commit();
}

// The staging must finish before the writing starts: a file refused at its last line has then
// inserted nothing.
void ImportacaoPesagem::importaArquivo(const std::string& caminho) {
    preparaLinhas(LeLinhasArquivo(caminho));
    grava();
}

}  // namespace zempo
