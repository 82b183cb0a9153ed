#pragma once
// tNicePlanetAPI: the client of the origin-monitoring service NicePlanet SMGEO. It finds the
// service's API row and resources in the ERP's integration tables, logs in for a token, sends
// JSON requests and multipart uploads (a new HTTP client for each request, TLS verified, with
// time-outs), registers ranchers, properties, their links, documents, invoices and transit
// permits, lists the service's ids of a rancher and a property, and opens and follows up the
// monitoring request of a purchase (obterMonitoramento). Every exchange goes to the
// integration log through the ERP procedure zempo_mat.pkg_integracao_log.inserir_log, called
// on the borrowed connection inside whatever transaction is open there.
//
// The operations report failures in the records they return; which ones raise is said per
// operation. The password of the service account and the login token never reach a stored
// copy (log rows, records), a message or an error text: the login's password field and the
// reply's token field are masked whatever they hold, and elsewhere a string value or a word
// that is the secret. The mask never touches anything else, so a short password ("true",
// "2024") leaves the JSON and its dates as the service sent them.
//
// Each client has its own log writer, so several clients may live at once. A resource that is
// not configured fails its operation with "Recurso <name> não parametrizado na KorvantaAPI! Por
// farvor verifique"; nothing is sent to the endpoint of an earlier look-up.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "data/core/database.h"

namespace zempo::db {
class Query;
}

namespace zempo {

enum class tMetodo { POST, GET, PUT };

// The account of one exchange, as the log takes it.
struct TResultado {
    bool result = false;
    std::string jsonEnvio;
    std::string jsonRetorno;
    std::string mensagemRetorno;
    std::string situacaoIntegracao;  // "Executada", "Falha", "Falha na Execução"
    std::string chave;
    std::string situacao;
};

struct TAutenticacao {
    std::string status;  // "Autenticado" or empty
    std::string smessage;
    std::string token;
    std::string jsonEnviado;  // the login as sent, password masked
    std::string jsonRetorno;  // the reply object, token masked
};

struct TPecuarista {
    std::string idPecuarista;
    std::string status;
};

struct TPropriedade {
    std::string idPropriedade;
    TPecuarista pecuarista;
    std::string idVinculo;
    std::string status;
    std::string jsonEnvio;
    std::string jsonRetorno;
};

struct TArquivo {
    std::string idArquivo;
    std::string url;
    std::string status;
};

struct TVinculo {
    std::string idVinculo;
    std::string status;
};

struct TNFe {
    std::string idNFe;
    std::string status;
};

struct TGTA {
    std::string idGTA;
    std::string status;
};

// The reply of obterMonitoramento. Dates are day numbers, 0 when there is none.
struct TMonitoramento {
    std::string idSolicitacao;
    double data_solicitacao = 0;
    std::string observacoes;
    std::string parecer;
    std::string status_solicitacao;
    std::string status_solicitacao_descricao;
    double data_conclusao = 0;
    std::string status_compra;
    std::string status_servico;
    std::string status_monitoramento;
    std::string status_monitoramento_descricao;
    std::string smessage;
    std::string monitoramento;
    std::string bioma;
    std::string latitude;
    std::string longitude;
    std::string coordenadas_alteradas;
    std::string tipo_monitoramento;
    double data_monitoramento = 0;
    std::string analista;
    std::string anotacoes;
    std::string status;
    std::string latitudeDecimal;
    std::string longitudeDecimal;
    std::string id_smba;
    std::string nao_teve_comercializacao;
    double data_cadastro_partida = 0;
    std::string user_alteracao_partida;
    std::string blockChainHash;
    std::string analise_cartografica_complemento;
    std::string analise_cartografica_parecer;
    std::string pdf;
};

// The log writer of one client: Q_InsereLog, the block that calls the log procedure with its
// nine parameters.
class TDMKorvantaAPI {
public:
    explicit TDMKorvantaAPI(Database& dataBase);
    ~TDMKorvantaAPI();
    db::Query* Q_InsereLog;

private:
    std::unique_ptr<db::Query> m_insereLog;
};

class tNicePlanetAPI {
public:
    // Borrows the connection (never opened, closed or freed here) and loads the API row named
    // "SMGEO".
    explicit tNicePlanetAPI(Database& dataBase);
    ~tNicePlanetAPI();
    tNicePlanetAPI(const tNicePlanetAPI&) = delete;
    tNicePlanetAPI& operator=(const tNicePlanetAPI&) = delete;

    // Time-outs of each request, its overall deadline and the largest reply it takes (these two
    // from the settings), and a PEM file of further trusted certificates (empty: the
    // system's; the setting [niceplanet] ca_file gives it). Certificates are always verified.
    std::chrono::milliseconds TempoLimiteConexao{10000};
    std::chrono::milliseconds TempoLimiteLeitura{30000};
    std::chrono::milliseconds TempoLimiteTotal;
    size_t TamanhoMaximoResposta;
    std::string ArquivoCertificados;

    // Logs in; raises "Autenticação SMGEO - " + the text of any failure. A reply without a
    // token is no failure: token empty, smessage the service's message.
    TAutenticacao autenticacao(const std::string& chave, const std::string& prefixo);

    // ---- registrations: never raise but for a failure of their final log entry
    TPecuarista inserirPecuarista(const std::string& idPecuarista, const std::string& jsonEnvio,
                                  std::string& jsonRetorno);
    TPecuarista alterarPecuarista(const std::string& idPecuarista, const std::string& jsonEnvio,
                                  std::string& jsonRetorno);
    TPropriedade inserirPropriedade(const std::string& idPropriedade, const std::string& jsonEnvio,
                                    std::string& jsonRetorno);
    TPropriedade alterarPropriedade(const std::string& idPropriedade, const std::string& jsonEnvio,
                                    std::string& jsonRetorno);
    TVinculo inserirVinculo(const std::string& idVinculo, const std::string& jsonEnvio,
                            std::string& jsonRetorno);
    TVinculo alterarVinculo(const std::string& idVinculo, const std::string& jsonEnvio,
                            std::string& jsonRetorno);
    TNFe inserirNFe(const std::string& idNFe, const std::string& jsonEnvio,
                    std::string& jsonRetorno);
    TNFe alterarNFe(const std::string& idNFE, const std::string& jsonEnvio,
                    std::string& jsonRetorno);
    TGTA inserirGTA(const std::string& idGTA, const std::string& jsonEnvio,
                    std::string& jsonRetorno);
    TArquivo inserirArquivoPecuarista(const std::string& idArquivo, const std::string& jsonEnvio,
                                      std::string& jsonRetorno);
    TArquivo alterarArquivoPecuarista(const std::string& idArquivo, const std::string& jsonEnvio,
                                      std::string& jsonRetorno);
    TArquivo inserirArquivoPropriedade(const std::string& idArquivo, const std::string& jsonEnvio,
                                       std::string& jsonRetorno);
    TArquivo alterarArquivoPropriedade(const std::string& idArquivo, const std::string& jsonEnvio,
                                       std::string& jsonRetorno);

    // ---- listings
    TPecuarista listarPecuarista(const std::string& cpf, const std::string& id_ordem_compra_gado);
    TPropriedade listarPropriedade(const std::string& car, const std::string& id_ordem_compra_gado,
                                   const std::string& tokenMonitoramento);
    TPecuarista listarPecuaristaOffline(const std::string& id_ordem_compra_gado,
                                        const std::string& id_propriedade_rural);
    // The service's ids stored for the property: the given one's own (a property without an
    // integration code gives status "Propriedade Rural não encontrado para este domínio!",
    // whatever the order's other property holds), the order's main property for "0"; and the
    // rancher, listarPecuaristaOffline.
    TPropriedade listarPropriedadeOffline(const std::string& id_ordem_compra_gado,
                                          const std::string& id_propriedade_rural);

    // Opens a monitoring request (idSolicitacao empty) or follows one up; never raises but
    // for a database failure of its final log entry.
    TMonitoramento obterMonitoramento(const std::string& car, const std::string& unidade_origem,
                                      const std::string& id_ordem_compra_gado,
                                      const std::string& idSolicitacao, bool exibirMensagem,
                                      const std::string& prioridade, const std::string& observacao,
                                      const std::string& id_propriedade_rural);

    // The endpoint and resource of the last look-up (for callers that check them).
    const std::string& servicoHost() const { return FServicoHost; }
    int32_t servicoIdRecurso() const { return FServicoIdRecurso; }

    // One registration of the service (resource, method, how its reply is read); public so
    // that the table of them can be a file-local constant.
    struct Registro;

private:
    struct Saida;
    Saida registra(const Registro& r, const std::string& chave, const std::string& jsonEnvio,
                   std::string& jsonRetorno);
    template <class T>
    T registro(int qual, std::string T::*id, const std::string& chave, const std::string& json,
               std::string& retorno);

    void carregarApi(int64_t idApi);
    bool buscarRecurso(const std::string& nome);
    template <class Montar>
    void enviar(std::string& reply, Montar montar);
    void enviarRequisicao(const std::string& url, const std::string& body, std::string& reply,
                          tMetodo metodo, const std::string& token);
    void enviarArquivo(const std::string& url, const std::string& body, std::string& reply,
                       tMetodo metodo, const std::string& token);
    void gravarLog(const std::string& chave, const std::string& identificador, int64_t idRecurso,
                   const TResultado& resultado);
    // A message with the account's password and the current token masked where either stands
    // as a word of its own (any length); a secret inside a longer word or number is no echo.
    std::string mascara(std::string texto) const;
    // A JSON text (a request or a reply) with every string value that is a secret, or holds
    // one as a word, masked; numbers, booleans, keys' layout and every other byte unchanged.
    std::string mascaraJson(std::string texto) const;
    std::string endpoint() const;

    Database& FDataBase;
    std::string FHost;
    std::string FPorta;
    std::string FUsuario;
    std::string FSenha;
    std::string FDominio;
    std::string FToken;
    std::string FServico;
    std::string FServicoHost;
    int32_t FServicoIdRecurso = 0;
    std::string SQLBuscaRecurso;
    bool FResolve = false;
    std::unique_ptr<db::Query> QBuscaRecurso;
    std::unique_ptr<TDMKorvantaAPI> m_log;
    // The token of the last login, masked in every stored copy.
    std::string m_tokenAtual;
    // What the last failed exchange said (transport failure or HTTP status); empty after a
    // reply came.
    std::string m_falhaTransporte;
};

// ---- unit helpers
// The text up to and including its last "}"; empty without one.
std::string recortarJson(const std::string& texto);
// The 1-based position of the last occurrence of the one-character sub; 0 when none or when
// sub is not one character.
int ultimaPosicao(const std::string& texto, const std::string& sub);
// "yyyy-mm-dd hh:nn:ss" -> "dd/mm/yyyy hh:nn:ss"; empty for a blank text.
std::string formatarDataIso(const std::string& texto);
// {"Erro": message}, a valid JSON text whatever the message holds.
std::string jsonErro(const std::string& mensagem);
// A path segment percent-encoded (unreserved characters kept).
std::string codificaSegmento(const std::string& texto);

}  // namespace zempo
