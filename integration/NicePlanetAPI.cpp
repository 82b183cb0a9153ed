/*
 * Registers ranchers, properties, links, invoices, transit documents and files with the SMGEO
 * service, looks them up, and requests or follows up a property's monitoring. An online operation
 * logs in for a token, looks up its resource in the database, sends the request, reads the JSON
 * reply strictly and logs the exchange with secrets masked. The look-up leaves host, path and
 * resource id in members that the login also overwrites, so it must come after the login and right
 * before the send. Transports report a failure as an empty reply plus a text in m_falhaTransporte,
 * which the JSON readers turn into an exception.
 */
#include "integration/NicePlanetAPI.h"

#include <sys/stat.h>

#include <QString>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "data/settings.h"
#include "integration/LimitesHttp.h"
#include "integration/Textos.h"
#include "platform/db/datetime.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/net/http.h"
#include "platform/net/json.h"
#include "platform/ui/messages.h"

namespace zempo {

namespace {

using net::Json;

// The mask has a fixed length, so a log row does not tell how long the secret was.
const char* const kMascara = "********";
const char* const kSucesso = "Operação realizada com sucesso!";
const char* const kExecutada = "Executada";
// Written when an exception ended a registration or a monitoring call. kFalhaExecucao is for
// exchanges that completed without the wanted result, such as a login without a token or a rancher
// not found.
const char* const kFalha = "Falha";
const char* const kFalhaExecucao = "Falha na Execução";

// gravarLog binds the nine placeholders by name, so a placeholder renamed here must be renamed
// there too.
const char* const kInsereLog =
    "BEGIN\n"
    "  zempo_mat.pkg_integracao_log.inserir_log(:p_id_integracao_recurso, :p_identificador,\n"
    "    :p_chave, :p_situacao, :p_jsonenvio, :p_jsonretorno, :p_mensagemretorno,\n"
    "    :p_resolve_pendencia, :p_id_korvantaapi_contingencia);\n"
    "END;";

// The API row of the service: by id, or the row named "SMGEO" for id 0.
const char* const kCarregaApi =
    "SELECT URL HOST, SUBSTR(URL, INSTR(URL, ':', 1, 2) + 1) PORTA, USUARIO, SENHA, DOMINIO\n"
    "  FROM ZEMPO_MAT.INTEGRACAO_API\n"
    " WHERE (:ID_API = 0 AND NOME = 'SMGEO')\n"
    "    OR (:ID_API <> 0 AND ID_INTEGRACAO_API = :ID_API)";

// The resources of the API the purchase parameters choose (the session company's row, else the
// smallest of every row), hanging on that API itself or on a secondary API whose main API it is.
const char* const kBuscaRecurso =
    "SELECT R.ID_INTEGRACAO_RECURSO, R.ID_INTEGRACAO_API, R.NOME_RECURSO, R.STORED_PROCEDURE\n"
    "  FROM ZEMPO_MAT.INTEGRACAO_RECURSO R\n"
    "  JOIN ZEMPO_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = R.ID_INTEGRACAO_API\n"
    " WHERE NVL(A.ID_INTEGRACAO_API_PRINCIPAL, A.ID_INTEGRACAO_API) =\n"
    "       NVL((SELECT MIN(P.NICEPLANET_ID_API) FROM ZEMPO_PEC.PARAMETRO_ORDEM_COMPRA_GADO P\n"
    "             WHERE P.CODIGO_EMPRESA = ZEMPO.PKG_ZEMPO.GET_EMPRESA),\n"
    "           (SELECT MIN(P.NICEPLANET_ID_API) FROM ZEMPO_PEC.PARAMETRO_ORDEM_COMPRA_GADO P))\n"
    "   AND UPPER(R.NOME_RECURSO) = UPPER(:NOME_RECURSO)\n"
    " ORDER BY R.ID_INTEGRACAO_RECURSO";

// The order's supplier comes before the property's owner.
const char* const kPecuaristaOffline =
    "SELECT 1 ORDEM, PE.ID_INTEGRACAO\n"
    "  FROM ZEMPO_PEC.PECUARISTA PE\n"
    "  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ENTIDADE_PROPRIETARIO = PE.ID_ENTIDADE\n"
    " WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
    "   AND PE.ID_INTEGRACAO IS NOT NULL\n"
    "UNION ALL\n"
    "SELECT 2 ORDEM, PE.ID_INTEGRACAO\n"
    "  FROM ZEMPO_PEC.PECUARISTA PE\n"
    "  JOIN ZEMPO_PEC.PROPRIEDADE_RURAL P ON P.ID_ENTIDADE = PE.ID_ENTIDADE\n"
    " WHERE P.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
    "   AND PE.ID_INTEGRACAO IS NOT NULL\n"
    " ORDER BY 1";

// The property a request is about: the given one, by its own integration code (a request for
// the receiving property must never go out with the main property's code); without one (0),
// the order's own.
const char* const kPropriedadeOffline =
    "SELECT P.CODIGO_FAZENDA_INTEGRACAO ID_INTEGRACAO, P.ID_INTEGRACAO_VINCULO\n"
    "  FROM ZEMPO_PEC.PROPRIEDADE_RURAL P\n"
    " WHERE P.ID_PROPRIEDADE_RURAL =\n"
    "       CASE WHEN :ID_PROPRIEDADE_RURAL = 0\n"
    "            THEN (SELECT O.ID_PROPRIEDADE_RURAL FROM ZEMPO_PEC.ORDEM_COMPRA_GADO O\n"
    "                   WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)\n"
    "            ELSE :ID_PROPRIEDADE_RURAL END\n"
    "   AND P.CODIGO_FAZENDA_INTEGRACAO IS NOT NULL";

// The taxpayer number of the order's supplier for a property of his: 14 digits as a CNPJ, any
// other as a CPF.
const char* const kCpfPecuarista =
    "SELECT CASE WHEN LENGTH(ZEMPO.SO_NUMERO(NVL(PE.CPF_CNPJ, E.CPF_CNPJ))) = 14\n"
    "            THEN ZEMPO.FORMATA_CNPJ(ZEMPO.SO_NUMERO(NVL(PE.CPF_CNPJ, E.CPF_CNPJ)))\n"
    "            ELSE ZEMPO.FORMATA_CPF(ZEMPO.SO_NUMERO(NVL(PE.CPF_CNPJ, E.CPF_CNPJ))) END CPF\n"
    "  FROM ZEMPO_PEC.ORDEM_COMPRA_GADO O\n"
    "  JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
    "  JOIN ZEMPO_PEC.PROPRIEDADE_RURAL P ON P.ID_ENTIDADE = E.ID_ENTIDADE\n"
    "  JOIN ZEMPO_PEC.PECUARISTA PE ON PE.ID_ENTIDADE = P.ID_ENTIDADE\n"
    " WHERE P.NUMERO_CAR = :CAR\n"
    "   AND O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO";

// A failure of an operation step; its text is what the caller sees.
class Falha : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string trim(const std::string& s) {
    // Bytes are compared as unsigned: as signed chars the bytes of UTF-8 letters would be
    // negative, count as blanks and be cut off. Tabs and line breaks do count, and a text of
    // blanks alone ends with b equal to e, hence empty.
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

std::string maiusculas(std::string s) {
    // Changes ASCII letters alone, whatever the locale, so the bytes of accented UTF-8 letters
    // pass unchanged.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string semBarras(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '\\') out.push_back(c);
    return out;
}

const char* nomeMetodo(tMetodo m) {
    // PUT leaves the switch for the final return, so the function has a result on every path while
    // the switch still names each method.
    switch (m) {
        case tMetodo::POST:
            return "POST";
        case tMetodo::GET:
            return "GET";
        case tMetodo::PUT:
            break;
    }
    return "PUT";
}

// The failure of a reply that cannot be read as asked.
[[noreturn]] void respostaIlegivel(const std::string& reply, const std::string& falha) {
    // An empty reply means that the transport failed or the body was empty, so the transport's
    // cause is appended when there is one, for example ": HTTP 503". A reply with content gets a
    // fixed text that does not quote it.
    if (reply.empty())
        throw Falha("Sem resposta do serviço SMGEO" + (falha.empty() ? "" : ": " + falha) + ".");
    throw Falha("Resposta inválida do serviço SMGEO.");
}

Json leJson(const std::string& reply, const std::string& falha) {
    // A reply of blanks alone is refused before parsing. It is not empty(), so it is reported as
    // an invalid reply and not as a missing one.
    if (trim(reply).empty()) respostaIlegivel(reply, falha);
    try {
        return net::parseJson(reply);
    } catch (const std::exception&) {
        // The parser's own message is dropped in favour of the module's text. The call does not
        // return, so no value is needed after it.
        respostaIlegivel(reply, falha);
    }
}

Json objetoDe(const std::string& reply, const std::string& falha) {
    Json j = leJson(reply, falha);
    // A list, a number or a bare true is valid JSON but has no members to read; refusing it here
    // lets the callers look up members directly.
    if (!j.is_object()) respostaIlegivel(reply, falha);
    return j;
}

Json listaDe(const std::string& reply, const std::string& falha) {
    Json j = leJson(reply, falha);
    // Only the type is checked: an empty list passes, so callers that read front() must test for
    // it first.
    if (!j.is_array()) respostaIlegivel(reply, falha);
    return j;
}

[[noreturn]] void tipoInesperado(const char* nome) {
    // Names the member and leaves out its value, so the text can be shown and logged without
    // quoting the reply.
    throw Falha(std::string("Resposta inválida do serviço SMGEO: \"") + nome +
                "\" de tipo inesperado.");
}

// A member read as text: a JSON string; missing reads as empty.
std::string texto(const Json& obj, const char* nome) {
    // The value may be an element of a reply's list and so no object at all; that has to raise
    // rather than read as a missing member.
    if (!obj.is_object()) tipoInesperado(nome);
    const auto it = obj.find(nome);
    if (it == obj.end()) return {};
    // A member that is present but null is no string and raises. Callers that accept null either
    // catch this or use porValor.
    if (!it->is_string()) tipoInesperado(nome);
    return it->get<std::string>();
}

// A member read as a number: its integer part; missing reads as 0.
int64_t inteiro(const Json& obj, const char* nome) {
    if (!obj.is_object()) tipoInesperado(nome);
    const auto it = obj.find(nome);
    if (it == obj.end()) return 0;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_number_float()) {
        // Truncation goes towards zero: 12.9 gives 12 and -12.9 gives -12.
        const double v = std::trunc(it->get<double>());
        // Converting a double outside the int64_t range is undefined, so values are held below
        // 9.2e18, just under 2^63. Written as a negation, the test also refuses a NaN.
        if (!(std::fabs(v) < 9.2e18)) tipoInesperado(nome);
        return static_cast<int64_t>(v);
    }
    tipoInesperado(nome);
}

// A missing member reads as false, so a reply without "error" counts as a success. A 1 or a "true"
// in quotes is another type and raises.
bool booleano(const Json& obj, const char* nome) {
    if (!obj.is_object()) tipoInesperado(nome);
    const auto it = obj.find(nome);
    if (it == obj.end()) return false;
    if (!it->is_boolean()) tipoInesperado(nome);
    return it->get<bool>();
}

// A value read as text whatever its JSON type: a string unchanged, a number with the module's
// decimal separator, a boolean as True or False, null (and an array or object) as empty.
std::string textoDoValor(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    // Unsigned values are tested before signed ones, so a number above the int64_t maximum keeps
    // its digits.
    if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    if (v.is_number_float()) return db::formatFloat("", v.get<double>());
    return {};
}

// The tolerant counterpart of texto(): the types do not matter and nothing raises for them.
// "situacao": 1 and "situacao": "1" both give "1", while null, a missing member and a parent that
// is no object give an empty text.
std::string porValor(const Json& obj, const char* nome) {
    if (!obj.is_object()) return {};
    const auto it = obj.find(nome);
    return it == obj.end() ? std::string() : textoDoValor(*it);
}

// "dd/mm/yyyy" followed, after any characters that are no digits, by "hh:nn[:ss]".
double leDataHora(const std::string& t) {
    auto digitos = [&](size_t at, size_t n) -> int {
        // Reads exactly n digits at a fixed position. Text that ends too early, a sign or a blank
        // is refused, so "5/3/2024" does not pass for a date.
        if (at + n > t.size()) throw Falha("data inválida");
        int v = 0;
        for (size_t i = at; i < at + n; ++i) {
            if (t[i] < '0' || t[i] > '9') throw Falha("data inválida");
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    // The length is tested first, which makes the fixed positions of the slashes and of the ten
    // date characters readable.
    if (t.size() < 10 || t[2] != '/' || t[5] != '/') throw Falha("data inválida");
    const int dia = digitos(0, 2), mes = digitos(3, 2), ano = digitos(6, 4);
    // The month is checked before daysInMonth is called with it, since the conditions stop at the
    // first that holds. 30/02 is refused here.
    if (mes < 1 || mes > 12 || dia < 1 || dia > db::daysInMonth(ano, mes) || ano < 1)
        throw Falha("data inválida");
    // In "05/03/2024T14:30" the search stops at 11: the hour is 14, the colon stands at 13, and
    // the minutes are 30. Position 16 is the end of the text, so the seconds stay 0.
    size_t p = 10;
    while (p < t.size() && (t[p] < '0' || t[p] > '9')) ++p;
    int h = 0, n = 0, s = 0;
    // With no digit after the date the time stays at midnight; once a digit appears, a complete
    // hour and minute are required.
    if (p < t.size()) {
        h = digitos(p, 2);
        if (p + 2 >= t.size() || t[p + 2] != ':') throw Falha("data inválida");
        n = digitos(p + 3, 2);
        // Whatever follows the minutes must be a colon and two digits, so "14:30Z" is refused.
        // Text after the seconds is not looked at.
        if (p + 5 < t.size()) {
            if (t[p + 5] != ':') throw Falha("data inválida");
            s = digitos(p + 6, 2);
        }
        if (h > 23 || n > 59 || s > 59) throw Falha("data inválida");
    }
    return db::toDayNumber(ano, mes, dia, h, n, s);
}

// A date of the service: year-month-day (the time joined by a blank or a "T"), or already
// day/month/year; 0 when it does not convert.
double dataDoServico(const std::string& valor) {
    const std::string t = trim(valor);
    if (t.empty()) return 0;
    try {
        // Dashes at positions 4 and 7 mark the year-first form. It is only reordered, and both
        // forms then pass through the same checks in leDataHora.
        if (t.size() >= 10 && t[4] == '-' && t[7] == '-') return leDataHora(formatarDataIso(t));
        return leDataHora(t);
    } catch (const std::exception&) {
        // 0 stands for no date, so an unreadable date leaves its field blank instead of failing
        // the whole monitoring reply.
        return 0;
    }
}

// A number given as text (an id), as the database converts it; raises for any other text.
double numeroDe(const std::string& texto) {
    const std::string t = trim(texto);
    double v = 0;
    // Empty text is an error and not a zero: callers without a property must pass "0". The message
    // quotes the text as it was given.
    if (t.empty() || !db::tryStrToFloat(t, v)) throw Falha("Número inválido: " + texto);
    return v;
}

// An unknown code gives null, and the caller then leaves the description as it was.
const char* descricaoSolicitacao(const std::string& codigo) {
    if (codigo == "0") return "Em Aberto";
    if (codigo == "1") return "Em Análise";
    if (codigo == "2") return "Respondida";
    if (codigo == "3") return "Dados Insuficientes";
    return nullptr;
}

// The same codes mean something else than in descricaoSolicitacao: "3" is a blocked property here
// and insufficient data there, so the two tables must not be exchanged.
const char* descricaoMonitoramento(const std::string& codigo) {
    if (codigo == "0") return "Em Aberto";
    if (codigo == "1") return "Liberado";
    if (codigo == "2") return "Alerta";
    if (codigo == "3") return "Bloqueado";
    return nullptr;
}

std::string tipoMime(const std::string& caminho) {
    // The last dot of the whole path is taken. For "/a.b/nota" the extension becomes "B/NOTA",
    // which matches no row and falls to the general binary type.
    const size_t ponto = caminho.rfind('.');
    const std::string ext = ponto == std::string::npos ? "" : maiusculas(caminho.substr(ponto + 1));
    static const std::pair<const char*, const char*> tabela[] = {
        {"PDF", "application/pdf"},    {"JPG", "image/jpeg"},      {"JPEG", "image/jpeg"},
        {"PNG", "image/png"},          {"GIF", "image/gif"},       {"TXT", "text/plain"},
        {"XML", "application/xml"},    {"ZIP", "application/zip"}, {"JSON", "application/json"},
        {"DOC", "application/msword"},
    };
    for (const auto& [e, m] : tabela)
        if (ext == e) return m;
    return "application/octet-stream";
}

// A regular file the process may read.
bool arquivoLegivel(const std::string& caminho) {
    struct stat st {};
    // stat comes first so that directories and devices are refused before anything is opened. It
    // follows symbolic links, so a link to a regular file passes.
    if (caminho.empty() || ::stat(caminho.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // Opening the file tests the read permission, which stat does not tell.
    std::ifstream f(caminho, std::ios::binary);
    return f.good();
}

}  // namespace

// ---------------------------------------------------------------- unit helpers

std::string recortarJson(const std::string& texto) {
    // Drops what a server appends after the document: '{"a":1} xyz' becomes '{"a":1}'. Without any
    // brace the result is empty, which the JSON readers report as no reply.
    const size_t fim = texto.rfind('}');
    return fim == std::string::npos ? std::string() : texto.substr(0, fim + 1);
}

int ultimaPosicao(const std::string& texto, const std::string& sub) {
    // The position counts from 1, and 0 means not found: "/" in "a/b/c" gives 4. A search text
    // that is not exactly one byte also gives 0.
    if (sub.size() != 1) return 0;
    const size_t at = texto.rfind(sub[0]);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

std::string formatarDataIso(const std::string& texto) {
    if (trim(texto).empty()) return {};
    // Positions count from 1. A part beyond the end is empty instead of raising, so "2024" gives
    // "//2024", which leDataHora then refuses for its length.
    auto parte = [&](size_t inicio1, size_t n) {
        return inicio1 - 1 < texto.size() ? texto.substr(inicio1 - 1, n) : std::string();
    };
    // "2024-03-05T14:30:00.000Z" becomes "05/03/2024T14:30:00": nine characters from position 11
    // keep the separator and the seconds and cut the fraction and the zone. The separators of the
    // input are not checked.
    return parte(9, 2) + "/" + parte(6, 2) + "/" + parte(1, 4) + parte(11, 9);
}

std::string jsonErro(const std::string& mensagem) {
    Json j = Json::object();
    // The text may quote a library or a server; bytes that are not UTF-8 are replaced first so
    // that writing the JSON does not fail on them.
    j["Erro"] = net::toValidUtf8(mensagem);
    return net::toJsonText(j);
}

std::string codificaSegmento(const std::string& texto) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    // Encodes byte by byte, so "a/b" becomes "a%2Fb" and "ã" becomes "%C3%A3". With the slash
    // encoded, an id stays one segment of the path. The unsigned type keeps c >> 4 within the 16
    // hex digits.
    for (unsigned char c : texto) {
        const bool livre = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (livre) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    // "." and ".." would name another path.
    if (out == "." || out == "..") return out == "." ? "%2E" : "%2E%2E";
    return out;
}

// ---------------------------------------------------------------- log writer

TDMKorvantaAPI::TDMKorvantaAPI(Database& dataBase)
    : m_insereLog(std::make_unique<db::Query>(nullptr, "Q_InsereLog")) {
    // A plain pointer to the query that m_insereLog owns; it is valid as long as this object
    // lives.
    Q_InsereLog = m_insereLog.get();
    // The session is requested through the function when the query needs it, not fixed at
    // construction. The reference is captured, so the Database must outlive this object.
    Q_InsereLog->setSessionProvider([&dataBase]() -> db::Session& { return dataBase.session(); });
    Q_InsereLog->sql().setText(kInsereLog);
}

TDMKorvantaAPI::~TDMKorvantaAPI() = default;

// ---------------------------------------------------------------- life cycle

tNicePlanetAPI::tNicePlanetAPI(Database& dataBase)
    : FDataBase(dataBase), m_log(std::make_unique<TDMKorvantaAPI>(dataBase)) {
    // The limits are read once for each object: a setting changed later needs a new object, and an
    // invalid one makes the construction fail.
    const LimitesHttp limites = LimitesHttpConfigurados();
    TempoLimiteTotal = limites.PrazoTotal;
    TamanhoMaximoResposta = limites.TamanhoMaximoResposta;
    ArquivoCertificados = settingValue("niceplanet", "ca_file");
    // Id 0 loads the row named "SMGEO" as the starting host and credentials. Each later resource
    // look-up replaces them with those of the resource's own API.
    carregarApi(0);
    SQLBuscaRecurso = kBuscaRecurso;
    QBuscaRecurso = std::make_unique<db::Query>(nullptr, "QBuscaRecurso");
    QBuscaRecurso->setSessionProvider([this]() -> db::Session& { return FDataBase.session(); });
    // The session provider is set before the text, and buscarRecurso sets the text again from
    // SQLBuscaRecurso before each look-up.
    QBuscaRecurso->sql().setText(SQLBuscaRecurso);
    FResolve = false;
}

tNicePlanetAPI::~tNicePlanetAPI() = default;

void tNicePlanetAPI::carregarApi(int64_t idApi) {
    auto st = FDataBase.session().prepare(kCarregaApi);
    st->bind("ID_API", db::Value(static_cast<long long>(idApi)));
    st->execute();
    // Without a row the members keep the host and credentials they held.
    if (!st->hasRow()) return;
    auto texto = [&](int i) {
        // A null column reads as empty text, so the members never carry a null further.
        const db::Value v = st->value(i);
        return v.isNull() ? std::string() : v.asString();
    };
    FHost = texto(0);
    try {
        FPorta = texto(1);
    } catch (const std::exception&) {
        FPorta.clear();
    }
    FUsuario = texto(2);
    FSenha = texto(3);
    FDominio = texto(4);
}

// Returns true or raises; it has no false result, so callers need not test it. On success the
// host, credentials, path and resource id all belong to the named resource.
bool tNicePlanetAPI::buscarRecurso(const std::string& nome) {
    QBuscaRecurso->close();
    // The text comes from the member each time, so a changed SQLBuscaRecurso takes effect at the
    // next look-up.
    QBuscaRecurso->sql().setText(SQLBuscaRecurso);
    QBuscaRecurso->paramByName("NOME_RECURSO").setAsString(nome);
    QBuscaRecurso->open();
    if (!QBuscaRecurso->isEmpty()) {
        // The resource may hang on a secondary API with its own host and login. Its row must be
        // loaded before the address is joined below, or the path would be put behind the previous
        // host.
        carregarApi(QBuscaRecurso->fieldByName("ID_INTEGRACAO_API").asInteger());
        // Kept for gravarLog, which files the exchange under this id. When several rows match, the
        // query's order makes this the smallest id.
        FServicoIdRecurso =
            static_cast<int32_t>(QBuscaRecurso->fieldByName("ID_INTEGRACAO_RECURSO").asInteger());
        const db::Field& caminho = QBuscaRecurso->fieldByName("STORED_PROCEDURE");
        FServico = caminho.isNull() ? std::string() : caminho.asString();
        FServicoHost = FHost + FServico;
        QBuscaRecurso->close();
        return true;
    }
    QBuscaRecurso->close();
    // Nothing may go to the endpoint of an earlier look-up: the operation fails here.
    FServico.clear();
    // The resource id is left alone, so a caller can still log this failure under the last
    // resource found.
    FServicoHost.clear();
    throw Falha("Recurso " + nome + " não parametrizado na KorvantaAPI! Por farvor verifique");
}

// Gives the address of the latest look-up. A login in between points it at the login resource, so
// it must be read after the operation's own buscarRecurso.
std::string tNicePlanetAPI::endpoint() const {
    return FServicoHost;
}

// For plain texts such as error messages: first the token of the latest login, then the service
// password. JSON goes through mascaraJson, which works on its values.
std::string tNicePlanetAPI::mascara(std::string texto) const {
    return MascaraPalavras(MascaraPalavras(texto, m_tokenAtual), FSenha);
}

std::string tNicePlanetAPI::mascaraJson(std::string texto) const {
    return MascaraValoresJson(MascaraValoresJson(texto, m_tokenAtual), FSenha);
}

// ---------------------------------------------------------------- transports

// One exchange with a fresh client: `montar` fills the request (false: it found nothing to
// send and said why in m_falhaTransporte), which goes out with the client's limits. The reply's
// text on success; else an empty reply and the failure (the transport's, or the HTTP status).
template <class Montar>
void tNicePlanetAPI::enviar(std::string& reply, Montar montar) {
    // Reply and failure text are both cleared first, so a caller cannot take the result of an
    // earlier exchange for this one.
    reply.clear();
    m_falhaTransporte.clear();
    try {
        net::Request req;
        // Nothing is sent when the request could not be built; the reply stays empty and the
        // reason already stands in m_falhaTransporte.
        if (!montar(req)) return;
        // The limits are copied into each request, so a changed member applies from the next
        // exchange on.
        req.connectTimeout = TempoLimiteConexao;
        req.readTimeout = TempoLimiteLeitura;
        req.deadline = TempoLimiteTotal;
        req.maxReplyBytes = TamanhoMaximoResposta;
        req.caFile = ArquivoCertificados;
        net::HttpClient http;
        const net::Response resp = http.send(req);
        if (!resp.isSuccess()) {
            // The body of an HTTP error is not passed on. The caller gets an empty reply and a
            // text such as "HTTP 404 Not Found", or the number alone when no reason came.
            m_falhaTransporte = "HTTP " + std::to_string(resp.status) +
                                (resp.reason.empty() ? "" : " " + resp.reason);
            return;
        }
        reply = resp.text();
    } catch (const std::exception& e) {
        // The reply is cleared in case it was partly set. Failures of the client do not leave this
        // method as exceptions; leJson raises them later with the text kept here.
        reply.clear();
        m_falhaTransporte = e.what();
    }
}

void tNicePlanetAPI::enviarRequisicao(const std::string& url, const std::string& body,
                                      std::string& reply, tMetodo metodo,
                                      const std::string& token) {
    enviar(reply, [&](net::Request& req) {
        req.method = nomeMetodo(metodo);
        req.url = url;
        req.headers = {{"Content-Type", "application/json"}};
        // The login passes an empty token and so goes out without the header; adding the header
        // needs the list assigned just above.
        if (!token.empty()) req.headers.emplace_back("X-Token", token);
        // A GET goes out without a body, whatever the caller passed.
        if (metodo != tMetodo::GET) req.body = body;
        return true;
    });
}

void tNicePlanetAPI::enviarArquivo(const std::string& url, const std::string& body,
                                   std::string& reply, tMetodo metodo, const std::string& token) {
    enviar(reply, [&](net::Request& req) {
        Json campos;
        try {
            // A blank body and one that does not parse both end as a null value, so the test below
            // covers them along with lists and plain values.
            campos = trim(body).empty() ? Json() : net::parseJson(body);
        } catch (const std::exception&) {
            campos = Json();
        }
        if (!campos.is_object()) {
            m_falhaTransporte = "os dados do arquivo não são um objeto JSON";
            return false;
        }
        req.method = nomeMetodo(metodo);
        req.url = url;
        // The multipart body's own Content-Type (with its boundary) is set by the client.
        if (!token.empty()) req.headers.emplace_back("X-Token", token);
        // Every member but the file becomes a form field in text form: 5 is sent as "5", null as
        // an empty field. The name is compared in capitals, so "File" is not sent as a field
        // either.
        for (const auto& [nome, valor] : campos.items())
            if (maiusculas(nome) != "FILE")
                req.form.push_back(net::FormPart::field(nome, textoDoValor(valor)));
        const auto arquivo = campos.find("file");
        if (arquivo != campos.end() && arquivo->is_string()) {
            const std::string caminho = arquivo->get<std::string>();
            // The member holds a local path, not the content. If the file cannot be read the form
            // still goes out with its fields but without the file part.
            if (arquivoLegivel(caminho))
                req.form.push_back(net::FormPart::file("file", caminho, tipoMime(caminho)));
        }
        return true;
    });
}

// ---------------------------------------------------------------- log

void tNicePlanetAPI::gravarLog(const std::string& chave, const std::string& identificador,
                               int64_t idRecurso, const TResultado& r) {
    // The one log query is shared by all operations, so all nine parameters are set on each call
    // and none keeps a value of the previous row.
    db::Query& q = *m_log->Q_InsereLog;
    q.paramByName("p_id_integracao_recurso").setAsInteger(idRecurso);
    // Keys and identifiers are made of the caller's ids, never of a secret: stored as they are.
    q.paramByName("p_identificador").setAsString(identificador);
    // The key stored is the argument; the chave held in the result record is not read here.
    q.paramByName("p_chave").setAsString(chave);
    q.paramByName("p_situacao").setAsString(r.situacaoIntegracao);
    // Masking happens at this point, so callers may hand over raw requests and replies. It relies
    // on m_tokenAtual still holding the token of the exchange being logged.
    q.paramByName("p_jsonenvio").setAsString(mascaraJson(r.jsonEnvio));
    q.paramByName("p_jsonretorno").setAsString(mascaraJson(r.jsonRetorno));
    q.paramByName("p_mensagemretorno").setAsString(mascara(r.mensagemRetorno));
    q.paramByName("p_resolve_pendencia").setAsInteger(0);
    q.paramByName("p_id_korvantaapi_contingencia").setAsInteger(0);
    // A database error here goes up to the caller; registra and obterMonitoramento write their
    // final row outside their try blocks, so there it ends the operation.
    q.execSql();
}

// ---------------------------------------------------------------- login

TAutenticacao tNicePlanetAPI::autenticacao(const std::string& chave, const std::string& prefixo) {
    TAutenticacao a;
    try {
        // Replaces the current resource with the login's, which is why callers look up their own
        // resource after this method. It also loads the credentials used just below.
        buscarRecurso("autenticacao");
        Json login = Json::object();
        login["email"] = FUsuario;
        login["senha"] = FSenha;
        login["dominio"] = FDominio;
        std::string reply;
        enviarRequisicao(endpoint(), net::toJsonText(login), reply, tMetodo::POST, "");
        const Json resposta = objetoDe(reply, m_falhaTransporte);
        // A reply without "X-Token" gives an empty token. That is a refused login and not an
        // exception, and "message" then carries the service's reason.
        const std::string token = texto(resposta, "X-Token");
        const std::string mensagem = texto(resposta, "message");

        // The masking is done on copies, since the unmasked object is what was sent.
        Json loginMascarado = login;
        loginMascarado["senha"] = kMascara;
        Json respostaMascarada = resposta;
        // The test keeps the mask from adding a token member to the log of a refused login that
        // had none.
        if (respostaMascarada.contains("X-Token")) respostaMascarada["X-Token"] = kMascara;
        // Must be set before the reply is masked below, because mascaraJson searches for this
        // value; later log rows of the operation depend on it too.
        m_tokenAtual = token;
        a.jsonEnviado = net::toJsonText(loginMascarado);
        a.jsonRetorno = mascaraJson(net::toJsonText(respostaMascarada));

        TResultado r;
        r.chave = prefixo + " " + chave;
        r.jsonEnvio = a.jsonEnviado;
        r.jsonRetorno = a.jsonRetorno;
        if (!token.empty()) {
            a.status = "Autenticado";
            a.token = token;
            r.situacaoIntegracao = kExecutada;
        } else {
            // A refusal returns normally with an empty token and the reason in smessage, so every
            // caller has to test the token before using it.
            a.smessage = mascara(mensagem);
            r.situacaoIntegracao = kFalhaExecucao;
            r.mensagemRetorno = a.smessage;
        }
        // Accepted and refused logins are both logged, while FServicoIdRecurso still names the
        // login resource. An order 88 gives the key "OC 88" and the identifier "OC - 88".
        gravarLog(prefixo + " " + chave, prefixo + " - " + chave, FServicoIdRecurso, r);
    } catch (const std::exception& e) {
        // Failures that leave no readable reply come out as one exception type with a prefix
        // naming the step, its text masked because it may quote the request.
        throw std::runtime_error("Autenticação SMGEO - " + mascara(e.what()));
    }
    return a;
}

// ---------------------------------------------------------------- registrations

// How a registration reads the reply on success.
enum class Leitura {
    Insercao,  // "dados" array (or "insert_id"); "error" with "dados" still counts as executed
    Simples,   // "insert_id"
    Arquivo,   // "insert_id" and "url", or both from the "dados" object
    Alteracao  // nothing but "error"
};

struct tNicePlanetAPI::Registro {
    // Used twice: as the prefix of the login's log row and as the prefix of the registration's own
    // log key.
    const char* tag;
    const char* recurso;
    tMetodo metodo;
    bool multipart;
    bool recorta;  // the reply is cut after its last "}"
    Leitura leitura;
    const char* identificador;
};

struct tNicePlanetAPI::Saida {
    bool executada = false;
    std::string id;
    std::string url;
    std::string status;
    // Tells a status that came with the reply, even an empty one, from a reply that had none.
    bool temStatus = false;
};

tNicePlanetAPI::Saida tNicePlanetAPI::registra(const Registro& reg, const std::string& chave,
                                               const std::string& jsonEnvio,
                                               std::string& jsonRetorno) {
    Saida s;
    TResultado r;
    std::string reply;
    bool recebida = false;
    try {
        // Tested before the login, so an empty document causes no traffic at all.
        if (jsonEnvio.empty()) throw Falha("JSON de Envio está vazio.");
        const TAutenticacao login = autenticacao(chave, reg.tag);
        if (login.token.empty()) {
            // Puts the login exchange into the failure's log row. The handler below fills these
            // two fields only when they are empty, so it does not overwrite them.
            r.jsonEnvio = login.jsonEnviado;
            r.jsonRetorno = login.jsonRetorno;
            throw Falha(login.smessage);
        }
        // With an empty key the login is still made, but no registration is sent; the outcome is
        // then executed with an empty id.
        if (!chave.empty()) {
            // Follows the login on purpose: the login has just pointed the endpoint at its own
            // resource.
            buscarRecurso(reg.recurso);
            if (reg.multipart)
                enviarArquivo(endpoint(), jsonEnvio, reply, reg.metodo, login.token);
            else
                enviarRequisicao(endpoint(), jsonEnvio, reply, reg.metodo, login.token);
            // Noted before the reply is cut and parsed, so the handler knows that something
            // arrived even when it proves unreadable.
            recebida = !reply.empty();
            if (reg.recorta) reply = recortarJson(reply);
            const Json resposta = objetoDe(reply, m_falhaTransporte);
            const bool erro = booleano(resposta, "error");
            const bool temDados = resposta.contains("dados");
            // Returns a reference into resposta, which lives until the end of the block. The
            // emptiness test is needed because front() of an empty list is undefined.
            auto primeiroDado = [&]() -> const Json& {
                const Json& dados = resposta["dados"];
                if (!dados.is_array() || dados.empty()) tipoInesperado("dados");
                return dados.front();
            };
            switch (reg.leitura) {
                case Leitura::Insercao:
                    // "dados" is looked at before "error": {"error":true,"dados":[{"id":"7"}]} is
                    // executed with the id 7 and an empty status, as the record already exists in
                    // the service.
                    if (temDados) {
                        const Json& d = primeiroDado();
                        s.id = texto(d, "id");
                        s.status = texto(d, "status");
                        s.temStatus = true;
                    } else if (erro) {
                        throw Falha(texto(resposta, "message"));
                    } else {
                        // A reply without "insert_id" gives the id "0", not an empty text.
                        s.id = std::to_string(inteiro(resposta, "insert_id"));
                    }
                    break;
                case Leitura::Simples:
                    if (erro) throw Falha(texto(resposta, "message"));
                    s.id = std::to_string(inteiro(resposta, "insert_id"));
                    break;
                case Leitura::Arquivo: {
                    if (erro) throw Falha(texto(resposta, "message"));
                    // The two members may stand at the top or inside "dados". The pointer chooses
                    // the place once, and the same reading serves both.
                    const Json* origem = &resposta;
                    if (temDados) {
                        origem = &resposta["dados"];
                        if (!origem->is_object()) tipoInesperado("dados");
                    }
                    s.id = std::to_string(inteiro(*origem, "insert_id"));
                    s.url = semBarras(texto(*origem, "url"));
                    break;
                }
                case Leitura::Alteracao:
                    if (erro) throw Falha(texto(resposta, "message"));
                    // The reply to a change carries no id that is read, so the caller's own key is
                    // handed back as the id.
                    s.id = chave;
                    break;
            }
        } else if (reg.leitura == Leitura::Alteracao) {
            s.id = chave;
        }
        s.executada = true;
        r.jsonEnvio = jsonEnvio;
        // The reply goes in as received, or as cut; it is masked when logged and again when
        // returned.
        r.jsonRetorno = reply;
        r.mensagemRetorno = kSucesso;
        r.situacaoIntegracao = kExecutada;
    } catch (const std::exception& e) {
        // Masked once, before the text reaches the status, the log or the caller's JSON.
        const std::string texto = mascara(e.what());
        // Discards an id already read when a later member failed, so a failure is not returned
        // with half a result.
        s = Saida{};
        s.status = texto;
        if (r.jsonEnvio.empty()) r.jsonEnvio = jsonEnvio;
        // Three cases in order: the login's reply set above stays, else a received reply is kept
        // as evidence, else {"Erro": text} takes its place.
        if (r.jsonRetorno.empty()) r.jsonRetorno = recebida ? reply : jsonErro(texto);
        r.situacaoIntegracao = kFalha;
        r.mensagemRetorno = texto;
        reply = r.jsonRetorno;
    }
    jsonRetorno = mascaraJson(reply);
    // Without a resource id there is nothing to file the row under, so it is skipped. Otherwise
    // success and failure both give one row.
    if (FServicoIdRecurso != 0)
        gravarLog(std::string(reg.tag) + " " + chave, reg.identificador + chave, FServicoIdRecurso,
                  r);
    // Failures are returned and not raised: executada is false and status holds the masked
    // message.
    return s;
}

namespace {

// The registrations: tag and identifier of the log, resource, method, multipart upload, reply
// cut after its last "}", and how the reply is read.
enum Reg {
    // The values are indexes into kRegistros, so both lists must keep the same order and length. A
    // new registration needs an entry at the same place in each.
    kInserirPecuarista,
    kAlterarPecuarista,
    kInserirPropriedade,
    kAlterarPropriedade,
    kInserirVinculo,
    kAlterarVinculo,
    kInserirNFe,
    kAlterarNFe,
    kInserirGTA,
    kInserirArquivoPecuarista,
    kAlterarArquivoPecuarista,
    kInserirArquivoPropriedade,
    kAlterarArquivoPropriedade,
};

using M = tMetodo;
using L = Leitura;

// Only the two file insertions are multipart; changing a file's data is a plain JSON PUT. The
// invoice and GTA rows have the reply cut before it is read.
const tNicePlanetAPI::Registro kRegistros[] = {
    {"PEC", "pecuarista_novo", M::POST, false, false, L::Insercao, "Pecuarista - "},
    {"PEC", "pecuarista_editar", M::PUT, false, false, L::Alteracao, "Pecuarista - "},
    {"PRO", "propriedade_nova", M::POST, false, false, L::Insercao, "Propriedade - "},
    {"PRO", "propriedade_editar", M::PUT, false, false, L::Alteracao, "Propriedade - "},
    {"VCL", "vinculo_novo", M::POST, false, false, L::Insercao, "Vinculo - "},
    {"VCL", "vinculo_editar", M::PUT, false, false, L::Alteracao, "Vinculo - "},
    {"NFe", "nfe_nova", M::POST, false, true, L::Simples, "NFe - "},
    {"NFe", "nfe_editar", M::PUT, false, true, L::Alteracao, "NFe - "},
    {"GTA", "gta_nova", M::POST, false, true, L::Simples, "GTA - "},
    {"APC", "pecuarista_files_novo", M::POST, true, false, L::Arquivo, "Arquivo Pecuarista - "},
    {"APC", "pecuarista_files_editar", M::PUT, false, false, L::Alteracao, "Arquivo Pecuarista - "},
    {"APR", "propriedade_files_novo", M::POST, true, false, L::Arquivo, "Arquivo Propriedade - "},
    {"APR", "propriedade_files_editar", M::PUT, false, false, L::Alteracao,
     "Arquivo Proprietario - "},
};

}  // namespace

// A registration's record: the id the service gave, the url of an upload, and the status when
// the reply carried one or the registration failed.
template <class T>
T tNicePlanetAPI::registro(int qual, std::string T::*id, const std::string& chave,
                           const std::string& json, std::string& retorno) {
    const Saida s = registra(kRegistros[qual], chave, json, retorno);
    T t;
    // The pointer to member tells which field of the record receives the id, so one body serves
    // records whose id fields have different names.
    t.*id = s.id;
    // Compiled only for records that have a url field; the others skip it without an error.
    if constexpr (requires { t.url; }) t.url = s.url;
    // An executed registration without a status keeps the record's initial one instead of having
    // it overwritten with an empty text.
    if (s.temStatus || !s.executada) t.status = s.status;
    return t;
}

// The id comes from the first element of "dados", with its status, or from "insert_id" when that
// list is missing. retorno receives the masked reply, or the error as JSON.
TPecuarista tNicePlanetAPI::inserirPecuarista(const std::string& id, const std::string& json,
                                              std::string& retorno) {
    return registro(kInserirPecuarista, &TPecuarista::idPecuarista, id, json, retorno);
}
// On success the record's id is the id passed in; an empty id with a status is the sign of
// failure.
TPecuarista tNicePlanetAPI::alterarPecuarista(const std::string& id, const std::string& json,
                                              std::string& retorno) {
    return registro(kAlterarPecuarista, &TPecuarista::idPecuarista, id, json, retorno);
}
TPropriedade tNicePlanetAPI::inserirPropriedade(const std::string& id, const std::string& json,
                                                std::string& retorno) {
    return registro(kInserirPropriedade, &TPropriedade::idPropriedade, id, json, retorno);
}
TPropriedade tNicePlanetAPI::alterarPropriedade(const std::string& id, const std::string& json,
                                                std::string& retorno) {
    return registro(kAlterarPropriedade, &TPropriedade::idPropriedade, id, json, retorno);
}
// Read like the other insertions with "dados", so a link reported as an error but returned with
// its data still yields its id.
TVinculo tNicePlanetAPI::inserirVinculo(const std::string& id, const std::string& json,
                                        std::string& retorno) {
    return registro(kInserirVinculo, &TVinculo::idVinculo, id, json, retorno);
}
TVinculo tNicePlanetAPI::alterarVinculo(const std::string& id, const std::string& json,
                                        std::string& retorno) {
    return registro(kAlterarVinculo, &TVinculo::idVinculo, id, json, retorno);
}
// The id is "insert_id" alone, and an "error" is a failure even if the reply has data.
TNFe tNicePlanetAPI::inserirNFe(const std::string& id, const std::string& json,
                                std::string& retorno) {
    return registro(kInserirNFe, &TNFe::idNFe, id, json, retorno);
}
TNFe tNicePlanetAPI::alterarNFe(const std::string& id, const std::string& json,
                                std::string& retorno) {
    return registro(kAlterarNFe, &TNFe::idNFe, id, json, retorno);
}
TGTA tNicePlanetAPI::inserirGTA(const std::string& id, const std::string& json,
                                std::string& retorno) {
    return registro(kInserirGTA, &TGTA::idGTA, id, json, retorno);
}
// The document's "file" member is the local path of the upload and its other members become form
// fields. The record brings back the id and the file's url.
TArquivo tNicePlanetAPI::inserirArquivoPecuarista(const std::string& id, const std::string& json,
                                                  std::string& retorno) {
    return registro(kInserirArquivoPecuarista, &TArquivo::idArquivo, id, json, retorno);
}
// Sends the document as plain JSON and uploads nothing, so the record's url stays empty.
TArquivo tNicePlanetAPI::alterarArquivoPecuarista(const std::string& id, const std::string& json,
                                                  std::string& retorno) {
    return registro(kAlterarArquivoPecuarista, &TArquivo::idArquivo, id, json, retorno);
}
TArquivo tNicePlanetAPI::inserirArquivoPropriedade(const std::string& id, const std::string& json,
                                                   std::string& retorno) {
    return registro(kInserirArquivoPropriedade, &TArquivo::idArquivo, id, json, retorno);
}
TArquivo tNicePlanetAPI::alterarArquivoPropriedade(const std::string& id, const std::string& json,
                                                   std::string& retorno) {
    return registro(kAlterarArquivoPropriedade, &TArquivo::idArquivo, id, json, retorno);
}

// ---------------------------------------------------------------- listings

TPecuarista tNicePlanetAPI::listarPecuarista(const std::string& cpf,
                                             const std::string& id_ordem_compra_gado) {
    TPecuarista p;
    // Returned as a status without any call. listarPropriedade relies on this when the database
    // has no taxpayer number, and then falls back to the property's links.
    if (cpf.empty()) {
        p.status = "CPF não Informado";
        return p;
    }
    const TAutenticacao login = autenticacao(id_ordem_compra_gado, "OC");
    if (login.token.empty()) {
        p.status = login.smessage;
        return p;
    }
    // Placed after the login because the login has changed the endpoint; the resource id it sets
    // also serves the log row at the end.
    buscarRecurso("pecuarista");
    Json pedido = Json::object();
    pedido["cpf"] = cpf;
    std::string reply;
    enviarRequisicao(endpoint(), net::toJsonText(pedido), reply, tMetodo::POST, login.token);
    TResultado r;
    r.chave = "OC " + id_ordem_compra_gado;
    r.jsonEnvio = net::toJsonText(pedido);
    r.jsonRetorno = reply;
    // The service answers a bare false when it finds nobody. That is valid JSON but neither list
    // nor object, so it has to be caught before the parsing below would refuse it.
    if (maiusculas(trim(reply)) == "FALSE") {
        r.situacaoIntegracao = kFalhaExecucao;
        r.mensagemRetorno = "Pecuarista não localizado!";
    } else {
        const Json resposta = leJson(reply, m_falhaTransporte);
        if (resposta.is_array()) {
            // An unreadable reply, an empty list included, raises at once and therefore leaves no
            // row from this method beyond the login's.
            if (resposta.empty()) respostaIlegivel(reply, m_falhaTransporte);
            p.idPecuarista = texto(resposta.front(), "id");
            p.status = texto(resposta.front(), "status");
            r.situacaoIntegracao = kExecutada;
        } else if (resposta.is_object()) {
            // An object in place of the list carries the service's error. It becomes the status,
            // and the empty id tells the caller that nobody was found.
            p.status = "Listar Pecuarista - " + texto(resposta, "message") + " - CPF: " + cpf;
            r.situacaoIntegracao = kFalhaExecucao;
        } else {
            respostaIlegivel(reply, m_falhaTransporte);
        }
    }
    gravarLog("OC " + id_ordem_compra_gado, "Ordem Compra Gado - " + id_ordem_compra_gado,
              FServicoIdRecurso, r);
    return p;
}

TPropriedade tNicePlanetAPI::listarPropriedade(const std::string& car,
                                               const std::string& id_ordem_compra_gado,
                                               const std::string& tokenMonitoramento) {
    TPropriedade p;
    std::string token = tokenMonitoramento;
    // A token handed in saves this login; the rancher look-up further down makes one of its own
    // all the same.
    if (token.empty()) {
        const TAutenticacao login = autenticacao(id_ordem_compra_gado, "OC");
        if (login.token.empty()) {
            p.status = login.smessage;
            return p;
        }
        token = login.token;
    }
    const std::string chave = "OC " + id_ordem_compra_gado;
    const std::string identificador = "Ordem Compra Gado - " + id_ordem_compra_gado;
    buscarRecurso("propriedade");
    Json pedido = Json::object();
    pedido["car"] = car;
    std::string reply;
    enviarRequisicao(endpoint(), net::toJsonText(pedido), reply, tMetodo::POST, token);
    // Unlike in listarPecuarista, a property that is not found raises here, since nothing after
    // this point can work without its id.
    if (maiusculas(trim(reply)) == "FALSE") {
        p.jsonEnvio = net::toJsonText(pedido);
        p.jsonRetorno = reply;
        throw Falha("Propriedade não encontrada para o car " + car + "! Por forvor verifique");
    }
    const Json lista = listaDe(reply, m_falhaTransporte);
    if (lista.empty()) respostaIlegivel(reply, m_falhaTransporte);
    // When the list holds several properties, the first is taken.
    p.idPropriedade = texto(lista.front(), "id");
    p.status = texto(lista.front(), "status");
    TResultado r;
    r.chave = chave;
    r.jsonEnvio = net::toJsonText(pedido);
    r.jsonRetorno = reply;
    r.situacaoIntegracao = kExecutada;
    // Logged before the next look-ups, because they replace FServicoIdRecurso and the row would be
    // filed under another resource.
    gravarLog(chave, identificador, FServicoIdRecurso, r);

    std::string cpf;
    {
        auto st = FDataBase.session().prepare(kCpfPecuarista);
        st->bind("CAR", db::Value(car));
        st->bind("ID_ORDEM_COMPRA_GADO", db::Value(numeroDe(id_ordem_compra_gado)));
        st->execute();
        // No row or a null leaves cpf empty, which turns the next call into a plain status and
        // leads to the fallback below.
        if (st->hasRow() && !st->value(0).isNull()) cpf = st->value(0).asString();
    }
    p.pecuarista = listarPecuarista(cpf, id_ordem_compra_gado);

    // The fallback: without a rancher by taxpayer number, the property's links in the service are
    // searched for one.
    if (p.pecuarista.idPecuarista.empty()) {
        buscarRecurso("vinculos");
        // Extends the looked-up address in place, so it holds for this one request; the next
        // buscarRecurso builds it afresh.
        FServicoHost = FServicoHost + "/" + codificaSegmento(p.idPropriedade);
        std::string vinculos;
        enviarRequisicao(endpoint(), "", vinculos, tMetodo::GET, token);
        TResultado v;
        v.chave = chave;
        v.jsonEnvio = "/" + p.idPropriedade;
        v.jsonRetorno = vinculos;
        // An empty reply is only logged as a failure here and does not raise: the property was
        // found, and its record is returned without a rancher.
        if (!vinculos.empty()) {
            const Json lista2 = listaDe(vinculos, m_falhaTransporte);
            for (const Json& e : lista2)
                if (texto(e, "propriedade") == p.idPropriedade) {
                    // The first link that names this property decides. If none does, the id stays
                    // empty although the exchange is logged as executed.
                    p.pecuarista.idPecuarista = texto(e, "pecuarista");
                    break;
                }
            v.situacaoIntegracao = kExecutada;
        } else {
            v.situacaoIntegracao = kFalhaExecucao;
        }
        gravarLog(chave, identificador, FServicoIdRecurso, v);
    }
    return p;
}

TPecuarista tNicePlanetAPI::listarPecuaristaOffline(const std::string& id_ordem_compra_gado,
                                                    const std::string& id_propriedade_rural) {
    TPecuarista p;
    auto st = FDataBase.session().prepare(kPecuaristaOffline);
    // Both ids must be numeric text; an empty one raises in numeroDe before the statement runs.
    st->bind("ID_ORDEM_COMPRA_GADO", db::Value(numeroDe(id_ordem_compra_gado)));
    st->bind("ID_PROPRIEDADE_RURAL", db::Value(numeroDe(id_propriedade_rural)));
    st->execute();
    // The rows are sorted by their first column, so the order's supplier wins over the property's
    // owner. The id is the second column, hence index 1.
    if (st->hasRow())
        p.idPecuarista = st->value(1).asString();
    else
        p.status = "Pecuarista não encontrado para este domínio!";
    return p;
}

TPropriedade tNicePlanetAPI::listarPropriedadeOffline(const std::string& id_ordem_compra_gado,
                                                      const std::string& id_propriedade_rural) {
    TPropriedade p;
    {
        auto st = FDataBase.session().prepare(kPropriedadeOffline);
        st->bind("ID_ORDEM_COMPRA_GADO", db::Value(numeroDe(id_ordem_compra_gado)));
        st->bind("ID_PROPRIEDADE_RURAL", db::Value(numeroDe(id_propriedade_rural)));
        st->execute();
        // A property that exists but has no integration code gives no row either, as the query
        // leaves it out.
        if (st->hasRow()) {
            p.idPropriedade = st->value(0).asString();
            p.idVinculo = st->value(1).isNull() ? std::string() : st->value(1).asString();
        } else {
            p.status = "Propriedade Rural não encontrado para este domínio!";
        }
    }
    // The rancher is sought even when the property was not found, so the caller has to check both
    // ids. The block above ends its statement first.
    p.pecuarista = listarPecuaristaOffline(id_ordem_compra_gado, id_propriedade_rural);
    return p;
}

// ---------------------------------------------------------------- monitoring request

TMonitoramento tNicePlanetAPI::obterMonitoramento(
    const std::string& car, const std::string& unidade_origem,
    const std::string& id_ordem_compra_gado, const std::string& idSolicitacao, bool exibirMensagem,
    const std::string& prioridade, const std::string& observacao,
    const std::string& id_propriedade_rural) {
    TMonitoramento m;
    TResultado r;
    std::string pedidoTexto;
    std::string ultimaResposta;
    const std::string identificador = "Ordem Compra Gado - " + id_ordem_compra_gado;
    std::string falha;
    bool falhou = false;
    try {
        // A property without its CAR cannot be monitored.
        if (car.empty()) {
            m.idSolicitacao.clear();
            throw Falha("Monitoramento Propriedade Rural - CAR não Informado");
        }
        // A token first: a refused login ends the call with the service's message.
        const TAutenticacao login = autenticacao(id_ordem_compra_gado, "OC");
        if (login.token.empty()) {
            m.idSolicitacao.clear();
            // Kept so that the failure's log row shows the login exchange, since no request of its
            // own was sent.
            r.jsonEnvio = login.jsonEnviado;
            r.jsonRetorno = login.jsonRetorno;
            throw Falha(login.smessage);
        }
        // The id of an earlier request decides the course: empty sends a new request, any other
        // value follows that request up.
        if (idSolicitacao.empty()) {
            // A new request: the property and its rancher as the service registers them.
            const TPropriedade propriedade =
                listarPropriedadeOffline(id_ordem_compra_gado, id_propriedade_rural);
            if (propriedade.idPropriedade.empty()) {
                m.idSolicitacao.clear();
                // The offline look-up explains itself in its status, which becomes the message of
                // the failure.
                throw Falha(propriedade.status);
            }
            if (propriedade.pecuarista.idPecuarista.empty()) {
                m.idSolicitacao.clear();
                throw Falha("Vínculo não localizado para a propriedade CAR " + car);
            }
            buscarRecurso("solicitacao");
            Json pedido = Json::object();
            pedido["pecuarista"] = propriedade.pecuarista.idPecuarista;
            pedido["propriedade"] = propriedade.idPropriedade;
            pedido["unidade_origem"] = unidade_origem;
            pedido["prioridade"] = prioridade;
            pedido["observacoes"] = observacao;
            pedidoTexto = net::toJsonText(pedido);
            // Stored before the send, and the reply before it is parsed, so the log row of a
            // failure still shows what was sent and what came back.
            r.jsonEnvio = pedidoTexto;
            enviarRequisicao(endpoint(), pedidoTexto, ultimaResposta, tMetodo::POST, login.token);
            r.jsonRetorno = ultimaResposta;
            const Json resposta = objetoDe(ultimaResposta, m_falhaTransporte);
            if (booleano(resposta, "error")) {
                m.smessage = texto(resposta, "message");
                throw Falha(m.smessage);
            }
            m.status_solicitacao = texto(resposta, "status_solicitacao");
            // The id by which later calls follow this request up; without "insert_id" it becomes
            // "0".
            m.idSolicitacao = std::to_string(inteiro(resposta, "insert_id"));
            // The service has accepted the request by now, so a missing, null or malformed date
            // leaves the field as it was instead of turning the call into a failure.
            auto data = [&](const char* nome, double& campo) {
                try {
                    const std::string iso = formatarDataIso(trim(texto(resposta, nome)));
                    if (!iso.empty()) campo = leDataHora(iso);
                } catch (const std::exception&) {
                }
            };
            data("data_solicitacao", m.data_solicitacao);
            data("data_conclusao", m.data_conclusao);
            m.status_servico = texto(resposta, "status");
        } else {
            // A follow-up: the request's state, then the property's monitoring.
            const std::string segmento = codificaSegmento(idSolicitacao);
            buscarRecurso("solicitacao_consulta");
            enviarRequisicao(endpoint() + "/" + segmento, "", ultimaResposta, tMetodo::GET,
                             login.token);
            r.jsonEnvio = "idSolicitacao: " + idSolicitacao;
            r.jsonRetorno = ultimaResposta;
            const Json consulta = listaDe(ultimaResposta, m_falhaTransporte);
            if (consulta.empty()) respostaIlegivel(ultimaResposta, m_falhaTransporte);
            const Json& c = consulta.front();
            m.status_servico = texto(c, "status");
            m.status_solicitacao = texto(c, "status_solicitacao");
            // A null opinion raises in texto() and is taken as none, so a request still without an
            // opinion can be read.
            try {
                m.parecer = texto(c, "parecer");
            } catch (const std::exception&) {
                m.parecer.clear();
            }
            try {
                const std::string iso = formatarDataIso(trim(texto(c, "data_conclusao")));
                if (!iso.empty()) m.data_conclusao = leDataHora(iso);
            } catch (const std::exception&) {
            }
            m.idSolicitacao = idSolicitacao;
            // This first exchange gets its own row under its own resource. The record r is left
            // for the second exchange, which is logged at the end.
            TResultado consultaLog;
            consultaLog.jsonEnvio = "idSolicitacao: " + idSolicitacao;
            consultaLog.jsonRetorno = ultimaResposta;
            consultaLog.mensagemRetorno = kSucesso;
            consultaLog.situacaoIntegracao = kExecutada;
            if (FServicoIdRecurso != 0)
                gravarLog("idSolicitacao: " + idSolicitacao, identificador, FServicoIdRecurso,
                          consultaLog);

            buscarRecurso("monitoramento");
            enviarRequisicao(endpoint() + "/" + segmento, "", ultimaResposta, tMetodo::GET,
                             login.token);
            r.jsonRetorno = ultimaResposta;
            const Json lista = listaDe(ultimaResposta, m_falhaTransporte);
            if (lista.empty()) {
                m.status_monitoramento = "0";
                // Without monitoring data the reason is sought in the request: for state "3" the
                // opinion explains what is missing and becomes the message. Otherwise a general
                // text is used.
                if (m.status_solicitacao == "3" && !m.parecer.empty()) throw Falha(m.parecer);
                throw Falha("Monitoramento não localizado!");
            }
            const Json& e = lista.front();
            // From here the values are read by porValor, so a number, a text or a null in a field
            // does not break the reading.
            m.status_monitoramento = porValor(e, "situacao");
            m.monitoramento = porValor(e, "id");
            m.bioma = porValor(e, "biomas");
            m.latitude = porValor(e, "latitude");
            m.longitude = porValor(e, "longitude");
            m.coordenadas_alteradas = porValor(e, "coordenadas_alteradas");
            m.tipo_monitoramento = porValor(e, "tipo_monitoramento");
            m.data_monitoramento = dataDoServico(porValor(e, "data_monitoramento"));
            m.analista = porValor(e, "analista");
            m.anotacoes = porValor(e, "anotacoes");
            m.status = porValor(e, "status");
            m.latitudeDecimal = porValor(e, "latitudeDecimal");
            m.longitudeDecimal = porValor(e, "longitudeDecimal");
            m.id_smba = porValor(e, "id_smba");
            m.nao_teve_comercializacao = porValor(e, "nao_teve_comercializacao");
            m.data_cadastro_partida = dataDoServico(porValor(e, "data_cadastro_partida"));
            m.user_alteracao_partida = porValor(e, "user_alteracao_partida");
            m.blockChainHash = porValor(e, "blockChainHash");
            m.analise_cartografica_complemento = porValor(e, "analise_cartografica_complemento");
            m.analise_cartografica_parecer = porValor(e, "analise_cartografica_parecer");
            m.pdf = semBarras(porValor(e, "PDF"));
            // Replaces the opinion of the request read earlier, also when the monitoring has none
            // and the field becomes empty.
            m.parecer = porValor(e, "parecer");
            if (const char* d = descricaoMonitoramento(m.status_monitoramento))
                m.status_monitoramento_descricao = d;
        }
        // The request's state and its description; a request without a state reads "0".
        if (m.status_solicitacao.empty()) m.status_solicitacao = "0";
        if (const char* d = descricaoSolicitacao(m.status_solicitacao))
            m.status_solicitacao_descricao = d;
        // What the log row of a successful exchange holds.
        r.jsonEnvio = idSolicitacao.empty() ? pedidoTexto : "idSolicitacao: " + idSolicitacao;
        r.jsonRetorno = ultimaResposta;
        r.mensagemRetorno = kSucesso;
        r.situacaoIntegracao = kExecutada;
    } catch (const std::exception& e) {
        falhou = true;
        // The masked text serves the record, the message box and the log alike.
        falha = mascara(e.what());
        m.status_servico = falha;
        m.smessage = falha;
        // Set even if a state was already read, so a failed call cannot be taken for a cleared
        // property.
        m.status_monitoramento = "0";
        // A new request that failed reads as insufficient data; a follow-up keeps the state
        // already read, if any.
        if (idSolicitacao.empty()) m.status_solicitacao = "3";
        r.situacaoIntegracao = kFalha;
        r.mensagemRetorno = falha;
    }
    // The outcome shown when asked for; the exchange logged either way.
    if (exibirMensagem) {
        // The message comes before the log row, so the user sees the outcome even if writing the
        // row raises.
        if (falhou)
            ui::messages().warning(QString::fromStdString(falha));
        else
            ui::messages().information(QString::fromUtf8(kSucesso));
    }
    if (FServicoIdRecurso != 0) {
        // A known request id becomes the key, also the one just given to a new request:
        // "idSolicitacao: 15". Without one the order is the key, as in "OC 88".
        const std::string chave = m.idSolicitacao.empty() ? "OC " + id_ordem_compra_gado
                                                          : "idSolicitacao: " + m.idSolicitacao;
        gravarLog(chave, identificador, FServicoIdRecurso, r);
    }
    // Failures of the exchange come back in smessage and status_servico and are not raised, so the
    // caller has to look at the record.
    return m;
}

}  // namespace zempo
