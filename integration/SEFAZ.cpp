#include "integration/SEFAZ.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/Rotinas.h"
#include "integration/CEP.h"
#include "integration/LimitesHttp.h"
#include "integration/RespostaEDoc.h"
#include "integration/Textos.h"
#include "platform/db/format.h"
#include "platform/db/session.h"
#include "platform/net/http.h"
#include "platform/text/utf8.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

const char* const kSemParametros = "Parametros NFE não configurado para a empresa";
const char* const kAccept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
const char* const kCaminhoConsulta = "/DedaverARADez/nfe/conscad";
// The longest reply the cache keeps (the column's size, in characters).
constexpr size_t kTamanhoCache = 4000;

const char* const kEstados[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// The NF-e manager's parameters of the session company.
const char* const kParametros =
    "SELECT p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_usuario, p.edoc_senha,\n"
    "       e.cgc cnpj\n"
    "  FROM zempo_nfe.parametros p\n"
    "  JOIN zempo_fis.empresa e ON e.codigo_empresa = p.codigo_empresa\n"
    " WHERE p.codigo_empresa = zempo.pkg_zempo.get_empresa";

const char* const kLeCache =
    "SELECT xml FROM zempo.cache_cadastro\n"
    " WHERE cnpj = :cnpj AND uf = :uf AND data >= SYSDATE - 1\n"
    " ORDER BY data DESC";

// Old rows go with every store, and so does the earlier reply of the same CNPJ and state.
const char* const kGravaCache =
    "BEGIN\n"
    "  DELETE FROM zempo.cache_cadastro WHERE data <= TRUNC(SYSDATE) - 2;\n"
    "  DELETE FROM zempo.cache_cadastro WHERE cnpj = :cnpj AND uf = :uf;\n"
    "  INSERT INTO zempo.cache_cadastro (cnpj, uf, xml) VALUES (:cnpj, :uf, :xml);\n"
    "END;";

// The state registration number of the customer register for a CNPJ, digits only.
const char* const kInscricaoCliente =
    "SELECT zempo.so_numero(inscricao_estadual) FROM zempo_fin.cliente\n"
    " WHERE zempo.so_numero(cgc) = zempo.so_numero(:cnpj)";

db::Session& sessaoCompartilhada() {
    return DatabaseByName("Data_Base").session();
}

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

// RFC 3986: everything but the unreserved characters percent-encoded.
std::string codificaUrl(const std::string& s) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        const bool livre = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (livre) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Replaces every occurrence of a secret in a text meant for people.
std::string semSegredo(const std::string& texto, const std::string& segredo) {
    if (segredo.empty()) return texto;
    return SubstituiOcorrencias(texto, segredo, MascaraDe(segredo, "****"));
}

// The length of the UTF-8 character starting with this byte.
size_t tamanhoUtf8(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 1;
}

// The characters between "&" and ";" of the longest reference read.
constexpr size_t kReferenciaMaxima = 8;

// The code point of a numeric reference ("#65", "#x41"): false when the text is none, or names
// no character XML allows (0, a surrogate, beyond U+10FFFF).
bool numeroDaReferencia(std::string_view nome, uint32_t& cp) {
    if (nome.size() < 2 || nome[0] != '#') return false;
    const bool hexa = nome[1] == 'x';
    const std::string_view digitos = nome.substr(hexa ? 2 : 1);
    if (digitos.empty()) return false;
    uint64_t valor = 0;
    for (char c : digitos) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hexa && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hexa && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        valor = valor * (hexa ? 16 : 10) + static_cast<uint64_t>(d);
    }
    if (valor == 0 || valor > 0x10FFFF || (valor >= 0xD800 && valor <= 0xDFFF)) return false;
    cp = static_cast<uint32_t>(valor);
    return true;
}

// The city of the register with that IBGE code in that state; empty when there is none.
std::string cidadeDoRegistro(const std::string& codigoMunicipio, const std::string& uf) {
    const db::Value v = BuscaValor("zempo_fin.cidade", "descricao", "codigo_municipio_ibge",
                                   "uf = :uf", db::Value(codigoMunicipio), {{"uf", db::Value(uf)}});
    return v.isNull() ? std::string() : v.asString();
}

// Street plus ", " and the complement when the text has one.
std::string enderecoDe(const std::string& xml) {
    std::string endereco = HTMLDecode(TF_SEFAZ::GetValueTag("xLgr", xml));
    const std::string complemento = TF_SEFAZ::GetValueTag("xCpl", xml);
    if (!complemento.empty()) endereco += ", " + HTMLDecode(complemento);
    return endereco;
}

// The city, read from the tags of registro: xMun when the text onde has that tag; when that is
// empty or "-" and onde has a cMun tag, the register's city of that code in the state.
std::string cidadeDe(const std::string& onde, const std::string& registro, const std::string& uf) {
    std::string cidade;
    if (TF_SEFAZ::FindString("<xMun>", onde))
        cidade = HTMLDecode(TF_SEFAZ::GetValueTag("xMun", registro));
    if ((cidade.empty() || cidade == "-") && TF_SEFAZ::FindString("<cMun>", onde))
        cidade = cidadeDoRegistro(TF_SEFAZ::GetValueTag("cMun", registro), uf);
    return cidade;
}

// The most characters a label shows of a text from the reply: more than the dialog's width
// holds, and more than any text element of the registration reply may carry (255). Laying out
// a label costs with the length of its text, so a runaway name or reason is cut here and ends
// with an ellipsis; the record keeps it whole.
constexpr size_t kTextoMostrado = 255;

// A text from outside shown as it is: an "&" is no accelerator.
QString textoLiteral(const std::string& texto) {
    return QString::fromStdString(text::quote(texto, kTextoMostrado)).replace('&', "&&");
}

}  // namespace

std::string HTMLDecode(const std::string& texto) {
    std::string out;
    out.reserve(texto.size());
    size_t posicao = 0;  // characters before i
    size_t i = 0;
    auto falha = [&](size_t at, size_t caractere) {
        std::string ref = "&";
        if (at + 1 < texto.size()) ref += texto.substr(at + 1, tamanhoUtf8(texto[at + 1]));
        throw db::ConvertError("Invalid HTML encoded character (" + ref + ") at position " +
                               std::to_string(caractere));
    };
    while (i < texto.size()) {
        if (texto[i] != '&') {
            const size_t ate = std::min(texto.find('&', i), texto.size());
            out.append(texto, i, ate - i);
            posicao += text::codePoints(std::string_view(texto).substr(i, ate - i));
            i = ate;
            continue;
        }
        // The longest reference read is eight characters between "&" and ";" ("#1114111",
        // "#x10FFFF"): the ";" is looked for that far only, so that a text of many "&" costs
        // no more than any other.
        const size_t ponto = std::string_view(texto).substr(i + 1, kReferenciaMaxima + 1).find(';');
        const size_t fim = ponto == std::string_view::npos ? std::string::npos : i + 1 + ponto;
        const std::string_view nome = fim == std::string::npos
                                          ? std::string_view()
                                          : std::string_view(texto).substr(i + 1, fim - i - 1);
        uint32_t cp = 0;
        if (nome == "amp") {
            out += '&';
        } else if (nome == "lt") {
            out += '<';
        } else if (nome == "gt") {
            out += '>';
        } else if (nome == "quot") {
            out += '"';
        } else if (nome == "apos") {
            out += '\'';
        } else if (numeroDaReferencia(nome, cp)) {
            text::appendUtf8(out, cp);
        } else {
            falha(i, posicao);
        }
        posicao += fim + 1 - i;  // a reference is ASCII
        i = fim + 1;
    }
    return out;
}

// ---- the form

TF_SEFAZ::TF_SEFAZ(QWidget* parent, const QString& name)
    : ui::Form(parent, name), IdHTTP1(std::make_unique<net::HttpClient>()) {
    setCaption("Consulta Cadastro");
    setBorderStyle(ui::BorderStyle::Dialog);
    setPosition(ui::FormPosition::ScreenCenter);
    setClientSize(550, 323);

    cmbUF = new ui::ComboBox(this, "cmbUF");
    cmbUF->setStyle(ui::ComboStyle::DropDownList);
    cmbUF->setCharCase(ui::CharCase::Upper);
    QStringList estados;
    for (const char* uf : kEstados) estados << uf;
    cmbUF->setItems(estados);
    cmbUF->setGeometry(16, 28, 64, 23);
    cmbUF->onKeyPress = [this](QObject* s, QChar& k) { cmbUFKeyPress(s, k); };

    LTipoDocumento = new ui::Label(this, "LTipoDocumento", "CNPJ");
    LTipoDocumento->move(92, 10);
    edDocumento = new ui::Edit(this, "edDocumento");
    edDocumento->setReadOnly(true);
    edDocumento->setGeometry(92, 28, 200, 23);
    cxButton1 = new ui::Button(this, "cxButton1", "&Prosseguir");
    cxButton1->setGeometry(304, 26, 110, 27);
    cxButton1->onClick = [this](QObject* s) { cxButton1Click(s); };

    auto* progressoTitulo = new ui::Label(this, "Label2", "Progresso da Consulta:");
    progressoTitulo->move(16, 66);
    LProgresso = new ui::Label(this, "LProgresso");
    LProgresso->setAutoSize(false);
    LProgresso->setWordWrap(true);
    LProgresso->setFontColor(Qt::blue);
    LProgresso->setGeometry(16, 84, 518, 40);
    LProgresso->setCaption(QString::fromUtf8(
        "Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\"."));

    Panel1 = new ui::Panel(this, "Panel1");
    Panel1->setBevelOuter(ui::BevelStyle::None);
    Panel1->resize(550, 190);
    Panel1->setAlign(ui::Align::Bottom);
    auto* nome = new ui::Label(Panel1, "Label3", "Nome:");
    nome->move(12, 10);
    L_nome = new ui::Label(Panel1, "L_nome");
    L_nome->move(92, 10);
    auto* endereco = new ui::Label(Panel1, "Label4", QString::fromUtf8("Endereço:"));
    endereco->move(12, 38);
    R_endereco1 = new ui::RadioButton(Panel1, "R_endereco1");
    R_endereco1->setGeometry(92, 36, 446, 22);
    R_endereco1->setChecked(true);
    auto* enderecoCep =
        new ui::Label(Panel1, "Label5", QString::fromUtf8("Endereço referente ao CEP:"));
    enderecoCep->move(12, 70);
    L_cep = new ui::Label(Panel1, "L_cep");
    L_cep->move(172, 70);
    R_endereco2 = new ui::RadioButton(Panel1, "R_endereco2");
    R_endereco2->setGeometry(92, 92, 446, 22);
    b_confirmar = new ui::Button(Panel1, "b_confirmar", "C&onfirmar");
    b_confirmar->setGeometry(428, 150, 110, 27);
    b_confirmar->onClick = [this](QObject* s) { b_confirmarClick(s); };
    Panel1->hide();

    onCreate = [this](QObject* s) { FormCreate(s); };
    onShow = [this](QObject* s) { FormShow(s); };
    onDestroy = [this](QObject* s) { FormDestroy(s); };
}

TF_SEFAZ::~TF_SEFAZ() = default;

void TF_SEFAZ::FormCreate(QObject*) {
    v_Height = height();
    _F_CEP = ui::make<TF_CEP>();
}

void TF_SEFAZ::FormShow(QObject*) {
    LTipoDocumento->setCaption(QString::fromStdString(NomeDocumento()));
    edDocumento->setText(QString::fromStdString(_Documento));
    defineAltura(v_Height - Panel1->height());
    Panel1->hide();
}

void TF_SEFAZ::defineAltura(int altura) {
    // The dialog's border fixes its size once shown.
    if (minimumHeight() == maximumHeight())
        setFixedHeight(altura);
    else
        resize(width(), altura);
}

void TF_SEFAZ::FormDestroy(QObject*) {
    _F_CEP.reset();
}

void TF_SEFAZ::cmbUFKeyPress(QObject*, QChar& Key) {
    // The state is chosen from the list only.
    Key = QChar();
}

// ---- helpers

std::string TF_SEFAZ::NomeDocumento() const {
    switch (_TipoDocumento) {
        case tdIE:
            return "IE";
        case tdCPF:
            return "CPF";
        case tdCNPJ:
            break;
    }
    return "CNPJ";
}

std::string TF_SEFAZ::GetValueTag(const std::string& sTag, const std::string& sXML) {
    const std::string abre = "<" + sTag + ">";
    const std::string fecha = "</" + sTag + ">";
    const size_t inicio = sXML.find(abre);
    const size_t fim = sXML.find(fecha);
    if (inicio == std::string::npos || fim == std::string::npos) return {};
    const size_t de = inicio + abre.size();
    return fim > de ? sXML.substr(de, fim - de) : std::string();
}

bool TF_SEFAZ::FindString(const std::string& sSubString, const std::string& sString) {
    return sString.find(sSubString) != std::string::npos;
}

std::string TF_SEFAZ::EnderecoBaseEDoc(const std::string& host, const std::string& porta) {
    if (trim(host).compare(0, 4, "http") == 0) return host + ":" + porta;
    return "http://" + host + ":" + porta;
}

void TF_SEFAZ::Inicializa(double) {
    XMLCadastro = TXMLCadastro{};
    _Resultado = -1;
}

void TF_SEFAZ::mostraProgresso(const std::string& texto) {
    LProgresso->setCaption(textoLiteral(texto));
    // Repaints only: the user's input waits, so that nothing re-enters the caller (a save in
    // progress) while the query runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// ---- the query

bool TF_SEFAZ::ConsultaCadastroEDoc(const std::string& CNPJ, const std::string& UF,
                                    TXMLCadastro& cadastro) {
    db::Session& sessao = sessaoCompartilhada();
    auto parametros = sessao.prepare(kParametros);
    parametros->execute();
    if (!parametros->hasRow()) {
        cadastro.SituacaoCadastro.clear();
        cadastro.SituacaoRetorno.clear();
        cadastro.MotivoRetorno = kSemParametros;
        return false;
    }
    const std::string host = parametros->value(0).asString();
    const std::string porta = parametros->value(1).asString();
    const std::string grupo = parametros->value(2).asString();
    const std::string usuario = parametros->value(3).asString();
    const std::string senha = parametros->value(4).asString();
    const std::string cnpjEmpresa = parametros->value(5).asString();
    parametros.reset();
    const std::string base = EnderecoBaseEDoc(host, porta);

    std::string emCache;
    {
        auto cache = sessao.prepare(kLeCache);
        cache->bind("cnpj", db::Value(CNPJ));
        cache->bind("uf", db::Value(UF));
        cache->execute();
        if (cache->hasRow()) emCache = cache->value(0).asString();
    }
    const bool cacheValido = !GetValueTag("cStat", emCache).empty();

    net::Request pedido;
    pedido.method = "GET";
    pedido.headers = {
        {"encode", "true"}, {"cnpj", cnpjEmpresa}, {"grupo", grupo}, {"Accept", kAccept}};
    pedido.basicAuth = net::BasicAuth{usuario, senha};
    pedido.connectTimeout = TempoLimiteConexao;
    pedido.readTimeout = TempoLimiteLeitura;
    pedido.caFile = ArquivoCertificados;

    bool guardar = false;
    try {
        const LimitesHttp limites = LimitesHttpConfigurados();
        pedido.deadline = limites.PrazoTotal;
        pedido.maxReplyBytes = limites.TamanhoMaximoResposta;
        if (cacheValido) {
            cadastro.XML = emCache;
        } else {
            pedido.url = base + kCaminhoConsulta + "?grupo=" + codificaUrl(grupo) +
                         "&cnpj=" + codificaUrl(cnpjEmpresa) + "&CNPJConsCad=" + codificaUrl(CNPJ) +
                         "&UF=" + codificaUrl(UF);
            const net::Response resposta = IdHTTP1->send(pedido);
            if (!resposta.isSuccess())
                throw std::runtime_error("HTTP/1.1 " + std::to_string(resposta.status) + " " +
                                         resposta.reason);
            cadastro.XML = resposta.text();
            // Kept once read (GuardaCache); an error reply is not: the next query asks again.
            guardar = text::codePoints(cadastro.XML) <= kTamanhoCache &&
                      !GetValueTag("cStat", cadastro.XML).empty();
        }
        if (RespostaDeErroEDoc(cadastro.XML)) {
            cadastro.SituacaoCadastro.clear();
            cadastro.SituacaoRetorno.clear();
            cadastro.MotivoRetorno = MotivoDoErroEDoc(cadastro.XML);
            return false;
        }
        LeCadastroUnico(cadastro);
        return guardar;
    } catch (const std::exception& e) {
        cadastro.SituacaoCadastro.clear();
        cadastro.SituacaoRetorno.clear();
        cadastro.MotivoRetorno = semSegredo(e.what(), senha);
        return false;
    }
}

bool TF_SEFAZ::GuardaCache(const std::string& CNPJ, const std::string& UF) {
    try {
        sessaoCompartilhada().execute(kGravaCache, {{"cnpj", db::Value(CNPJ)},
                                                    {"uf", db::Value(UF)},
                                                    {"xml", db::Value(XMLCadastro.XML)}});
        return true;
    } catch (const std::exception& e) {
        XMLCadastro.SituacaoCadastro.clear();
        XMLCadastro.SituacaoRetorno.clear();
        XMLCadastro.MotivoRetorno = e.what();
        mostraProgresso("Retorno:  - " + XMLCadastro.MotivoRetorno);
        return false;
    }
}

void TF_SEFAZ::LeCadastroUnico(TXMLCadastro& cadastro) {
    const std::string& xml = cadastro.XML;
    const std::string infCad = GetValueTag("infCad", xml);
    auto tag = [&](const char* nome) { return GetValueTag(nome, infCad); };
    cadastro.SituacaoCadastro = tag("cSit");
    cadastro.SituacaoRetorno = GetValueTag("cStat", xml);
    cadastro.MotivoRetorno = GetValueTag("xMotivo", xml);
    cadastro.Nome = HTMLDecode(tag("xNome"));
    cadastro.Fantasia = HTMLDecode(tag("xFant"));
    cadastro.CNPJ = tag("CNPJ");
    cadastro.IE = tag("IE");
    cadastro.Endereco = enderecoDe(infCad);
    cadastro.Numero = tag("nro");
    cadastro.Bairro = HTMLDecode(tag("xBairro"));
    cadastro.UF = tag("UF");
    cadastro.Cidade = cidadeDe(xml, infCad, cadastro.UF);
    cadastro.CEP = SomenteNumeros(tag("CEP"));
    cadastro.RegimeApuracao = tag("xRegApur");
    cadastro.CNAE = tag("CNAE");
}

void TF_SEFAZ::mostraResultado(const TXMLCadastro& c) {
    L_nome->setCaption(textoLiteral(c.Nome));
    R_endereco1->setText(
        textoLiteral(c.Endereco + " " + c.Numero + " " + c.Bairro + " " + c.Cidade + "-" + c.UF));
    L_cep->setCaption(textoLiteral(c.CEP));
}

int TF_SEFAZ::LeCadastrosMultiplos() {
    std::string inscricaoCliente;
    {
        auto st = sessaoCompartilhada().prepare(kInscricaoCliente);
        st->bind("cnpj", db::Value(_Documento));
        st->execute();
        if (st->hasRow()) inscricaoCliente = st->value(0).asString();
    }

    static const std::string abre = "<infCad>", fecha = "</infCad>";
    TXMLCadastro& c = XMLCadastro;
    const std::string& xml = c.XML;
    // No complete registration block: no usable answer.
    int resultado = -1;
    // The walk reads the reply once from left to right: a turn takes the first "<infCad>" and
    // the first "</infCad>" after where the last turn ended, a block when the opening comes
    // first, and ends past that "</infCad>". The opening found is kept until the walk passes
    // it, so no part of the reply is searched twice.
    // The labels show the last block with an address, and the city of that block is the one
    // looked up in the register (a later block with an address replaces both): both are done
    // once, after the walk.
    std::optional<std::string> blocoMostrado;
    try {
        size_t de = 0;
        size_t inicio = xml.find(abre);
        for (;;) {
            if (inicio != std::string::npos && inicio < de) inicio = xml.find(abre, de);
            const size_t fim = xml.find(fecha, de);
            if (inicio != std::string::npos && fim != std::string::npos && fim > inicio) {
                const std::string bloco = xml.substr(inicio, fim + fecha.size() - inicio);
                c.SituacaoCadastro = GetValueTag("cSit", bloco);
                c.Nome = HTMLDecode(GetValueTag("xNome", bloco));
                c.Fantasia = HTMLDecode(GetValueTag("xFant", GetValueTag("infCad", bloco)));
                c.CNPJ = GetValueTag("CNPJ", bloco);
                c.IE = GetValueTag("IE", bloco);
                c.RegimeApuracao = GetValueTag("xRegApur", bloco);
                c.CNAE = GetValueTag("CNAE", bloco);
                c.UF = GetValueTag("UF", bloco);
                if (FindString("<ender>", bloco)) {
                    c.Endereco = enderecoDe(bloco);
                    c.Numero = GetValueTag("nro", bloco);
                    c.Bairro = HTMLDecode(GetValueTag("xBairro", bloco));
                    if (FindString("<xMun>", bloco))
                        HTMLDecode(GetValueTag("xMun", bloco));  // a bad reference fails here
                    c.CEP = InsereHifenCEP(GetValueTag("CEP", bloco));
                    blocoMostrado = bloco;
                }
                resultado = c.SituacaoCadastro == "1" ? 0 : 1;
                // An empty number means the customer register has none: it matches no block.
                const bool daInscricao = !inscricaoCliente.empty() && c.IE == inscricaoCliente;
                if (daInscricao || resultado == 0) break;
            }
            if (fim == std::string::npos) break;
            de = fim + fecha.size();
            if (de >= xml.size()) break;
        }
    } catch (const db::ConvertError& e) {
        // A character reference the reply cannot hold: the reply is not read at all.
        const std::string resposta = std::move(c.XML);
        c = TXMLCadastro{};
        c.XML = resposta;
        c.MotivoRetorno = e.what();
        mostraProgresso("Retorno:  - " + c.MotivoRetorno);
        return -1;
    }
    if (blocoMostrado) {
        // The city as the block with the address gives it, with that block's state; the labels
        // show that block's name and state too.
        TXMLCadastro mostrado;
        mostrado.Nome = HTMLDecode(GetValueTag("xNome", *blocoMostrado));
        mostrado.UF = GetValueTag("UF", *blocoMostrado);
        c.Cidade = cidadeDe(*blocoMostrado, *blocoMostrado, mostrado.UF);
        mostrado.Endereco = c.Endereco;
        mostrado.Numero = c.Numero;
        mostrado.Bairro = c.Bairro;
        mostrado.Cidade = c.Cidade;
        mostrado.CEP = c.CEP;
        mostraResultado(mostrado);
    }
    return resultado;
}

int TF_SEFAZ::ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF) {
    mostraProgresso("Incializando variáveis de ambiente");
    Inicializa(CodigoEmpresa);
    _TipoDocumento = tdCNPJ;
    _Documento = CNPJ;
    mostraProgresso("Dezuriv iZez Consultando Sefaz");

    TXMLCadastro lido;
    bool guardar = false;
    try {
        guardar = ConsultaCadastroEDoc(_Documento, UF, lido);
        XMLCadastro.XML = lido.XML;
        mostraProgresso("Analisando retorno");
        XMLCadastro.SituacaoRetorno = lido.SituacaoRetorno;
        XMLCadastro.MotivoRetorno = lido.MotivoRetorno;
        mostraProgresso("Retorno: " + XMLCadastro.SituacaoRetorno + " - " +
                        XMLCadastro.MotivoRetorno);
    } catch (const std::exception&) {
        XMLCadastro.SituacaoRetorno.clear();
        mostraProgresso("Conexão com eDoc falhou");
    }

    int resultado = -1;
    if (XMLCadastro.SituacaoRetorno == "111") {
        TXMLCadastro& c = XMLCadastro;
        c.SituacaoCadastro = lido.SituacaoCadastro;
        c.Nome = lido.Nome;
        c.Fantasia = lido.Fantasia;
        c.CNPJ = lido.CNPJ;
        c.IE = lido.IE;
        c.Endereco = lido.Endereco;
        c.Numero = lido.Numero;
        c.Bairro = lido.Bairro;
        c.Cidade = lido.Cidade;
        c.CEP = InsereHifenCEP(lido.CEP);
        c.UF = lido.UF;
        c.RegimeApuracao = lido.RegimeApuracao;
        c.CNAE = lido.CNAE;
        mostraResultado(c);
        resultado = c.SituacaoCadastro == "1" ? 0 : 1;
    } else if (XMLCadastro.SituacaoRetorno == "112") {
        resultado = LeCadastrosMultiplos();
        // A reply of several registrations without a block that reads is no answer to keep.
        if (resultado == -1) guardar = false;
    }
    // A reply is kept for the day only once it has been read.
    if (guardar && !GuardaCache(_Documento, UF)) return -1;
    return resultado;
}

// ---- the dialog

int TF_SEFAZ::ConsultaNovoCNPJ(double CodigoEmpresa, const std::string& CNPJ) {
    _CodigoEmpresa = CodigoEmpresa;
    _TipoDocumento = tdCNPJ;
    _Documento = CNPJ;
    ui::showModal(*this);
    return _Resultado;
}

void TF_SEFAZ::cxButton1Click(QObject*) {
    _Resultado = ConsultaCNPJ(_CodigoEmpresa, _Documento, cmbUF->text().toStdString());
    // The second address is offered only when this query's postal code was found.
    R_endereco1->setChecked(true);
    R_endereco2->setEnabled(false);
    R_endereco2->setText(QString());
    if (_Resultado == 0 || _Resultado == 1) {
        mostraProgresso("Validando CEP...");
        if (!XMLCadastro.CEP.empty()) {
            switch (_F_CEP->Consulta(XMLCadastro.CEP)) {
                case -1:
                    mostraProgresso("CEP não encontrado!");
                    R_endereco2->setText(QString::fromUtf8("CEP não encontrado!"));
                    _Resultado = 3;
                    break;
                case 0: {
                    mostraProgresso("Escolha o endereço e clique em \"Confirmar\".");
                    const TDadosCEP& d = _F_CEP->Dados;
                    R_endereco2->setText(
                        textoLiteral(d.Endereco + " " + d.Bairro + " " + d.Municipio + "-" + d.UF));
                    R_endereco2->setEnabled(true);
                    _Resultado = 0;
                    break;
                }
                case 9:
                    mostraProgresso(
                        "Problema de comunicação com WebService CEP. Verifique sua conexão com a "
                        "Internet e tente consultar novamente.");
                    _Resultado = 9;
                    break;
                default:
                    break;
            }
        }
    }
    if (_Resultado == 0 || _Resultado == 1 || _Resultado == 3) {
        defineAltura(v_Height);
        Panel1->show();
        b_confirmar->setEnabled(true);
        return;
    }
    if (ui::messages().confirm(QString::fromUtf8("Deseja efetuar nova consulta?")) ==
        ui::MessageButton::Yes) {
        cmbUF->setFocusIfCan();
        return;
    }
    setModalResult(ui::mrCancel);
}

void TF_SEFAZ::b_confirmarClick(QObject*) {
    if (R_endereco2->isChecked()) {
        const TDadosCEP& d = _F_CEP->Dados;
        XMLCadastro.Endereco = d.Endereco;
        XMLCadastro.Bairro = d.Bairro;
        XMLCadastro.Cidade = d.Municipio;
        XMLCadastro.UF = d.UF;
        XMLCadastro.Numero.clear();
    }
    setModalResult(ui::mrOk);
}

}  // namespace zempo
