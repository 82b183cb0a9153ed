#pragma once
// TF_SEFAZ: the taxpayer-registration query of a CNPJ at the state tax authority, asked through
// the company's NF-e manager service, which forwards the registration query of the NF-e
// standard and answers with its reply (cStat, xMotivo and one infCad block per registration).
//
// Two uses:
// - ConsultaCNPJ, without showing the form: the purchase-order list's save rule asks whether the
//   supplier's registration is enabled (0), not enabled (1) or could not be checked (-1);
// - ConsultaNovoCNPJ, the modal dialog: the user picks the state, runs the query, has the
//   registration's postal code checked through the postal-code lookup (TF_CEP) and confirms one
//   of two addresses.
//
// Replies are kept one day per CNPJ and state in ZEMPO.CACHE_CADASTRO. The manager's endpoint
// and credentials come from zempo_nfe.parametros of the session company; the password goes out
// only as the request's basic authentication and never reaches a message, a progress text or
// the reason of a result. Values put into the request's query string are percent-encoded.
#include <chrono>
#include <memory>
#include <string>

#include "platform/ui/form.h"

namespace zempo::net {
class HttpClient;
}

namespace zempo::ui {
class Button;
class ComboBox;
class Edit;
class Label;
class Panel;
class RadioButton;
}  // namespace zempo::ui

namespace zempo {

class TF_CEP;

enum TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

// The registration read from the last reply.
struct TXMLCadastro {
    std::string XML;               // the whole reply
    std::string SituacaoRetorno;   // cStat
    std::string MotivoRetorno;     // xMotivo, or the failure text
    std::string SituacaoCadastro;  // cSit ("1" enabled)
    std::string Nome;
    std::string Fantasia;
    std::string CNPJ;
    std::string IE;
    std::string Endereco;  // street, and ", " and the complement when there is one
    std::string Numero;
    std::string Bairro;
    std::string Cidade;
    std::string CEP;  // five digits, "-", three digits
    std::string UF;
    std::string RegimeApuracao;
    std::string CNAE;
};

// XML character references decoded: "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#<decimal>;"
// and "&#x<hex>;" (a character XML allows). Any other "&" sequence throws db::ConvertError "Invalid
// HTML encoded character (<the "&" and the character after it>) at position <offset of the "&",
// counted in characters from 0>".
std::string HTMLDecode(const std::string& texto);

class TF_SEFAZ : public ui::Form {
    Q_OBJECT
public:
    explicit TF_SEFAZ(QWidget* parent = nullptr, const QString& name = "F_SEFAZ");
    ~TF_SEFAZ() override;

    // Queries one CNPJ in one state, fills XMLCadastro and the result labels: 0 registration
    // enabled, 1 not enabled, -1 no usable answer (a reply that cannot be read, too: with its
    // reason, and not kept in the cache). CodigoEmpresa is not used (the manager's parameters
    // are those of the session company). A database failure of the customer or city look-up
    // while several registrations are read reaches the caller.
    int ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF);
    // The dialog for one CNPJ; returns its result: 0 enabled (and the postal code found), 1 not
    // enabled, 3 postal code not found, 9 postal-code service failed, -1 no usable answer.
    int ConsultaNovoCNPJ(double CodigoEmpresa, const std::string& CNPJ);
    // Empties XMLCadastro and sets the dialog's result to -1.
    void Inicializa(double CodigoEmpresa);
    // "CNPJ", "IE" or "CPF".
    std::string NomeDocumento() const;
    // The text between the first "<sTag>" and the first "</sTag>" of sXML; empty when either
    // is missing. Tags are matched literally (no attributes, no prefixes).
    static std::string GetValueTag(const std::string& sTag, const std::string& sXML);
    // Whether sSubString occurs in sString (case-sensitive).
    static bool FindString(const std::string& sSubString, const std::string& sString);
    // The manager's base address: the host as stored, with "http://" in front unless its
    // trimmed text starts with "http" (in lower case), then ":" and the port.
    static std::string EnderecoBaseEDoc(const std::string& host, const std::string& porta);

    TXMLCadastro XMLCadastro;

    // Time-outs of the request and a PEM file of further trusted certificates (empty: the
    // system's); certificates are always verified.
    std::chrono::milliseconds TempoLimiteConexao{10000};
    std::chrono::milliseconds TempoLimiteLeitura{12000};
    std::string ArquivoCertificados;

    // ---- controls
    ui::ComboBox* cmbUF;
    ui::Label* LTipoDocumento;
    ui::Edit* edDocumento;
    ui::Button* cxButton1;  // "&Prosseguir"
    ui::Label* LProgresso;
    ui::Panel* Panel1;  // the result, hidden until a query answered
    ui::Label* L_nome;
    ui::RadioButton* R_endereco1;  // the registration's address
    ui::Label* L_cep;
    ui::RadioButton* R_endereco2;  // the postal-code service's address
    ui::Button* b_confirmar;

    // The postal-code lookup the dialog uses; lives as long as the form.
    TF_CEP* cepForm() const { return _F_CEP.get(); }

    // ---- handlers
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void cmbUFKeyPress(QObject* Sender, QChar& Key);
    void cxButton1Click(QObject* Sender);
    void b_confirmarClick(QObject* Sender);

private:
    // Fetches the reply (or takes it from the cache) and reads its first registration; true
    // when the reply came new and may be kept once it has been read.
    bool ConsultaCadastroEDoc(const std::string& CNPJ, const std::string& UF,
                              TXMLCadastro& cadastro);
    // Keeps the reply read for the day; false, with the failure as the reason, when the write
    // failed.
    bool GuardaCache(const std::string& CNPJ, const std::string& UF);
    void LeCadastroUnico(TXMLCadastro& cadastro);
    int LeCadastrosMultiplos();
    void mostraProgresso(const std::string& texto);
    void mostraResultado(const TXMLCadastro& c);
    void defineAltura(int altura);

    double _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = tdCNPJ;
    std::string _Documento;
    int _Resultado = -1;
    ui::FormPtr<TF_CEP> _F_CEP;
    int v_Height = 0;
    std::unique_ptr<net::HttpClient> IdHTTP1;
};

}  // namespace zempo
