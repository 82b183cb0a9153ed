#pragma once
// The postal-code lookup's and the taxpayer query's tests: a fresh ERP database with the session
// company (CNPJ as stored in zempo_fis.empresa), the data module attached to a session of
// USUARIO1 (as DBSync leaves it), a loopback NF-e manager and a loopback postal-code SOAP
// service, and the scripted message and modal services.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/WS_CEP.h"
#include "data/Datamodule_Library.h"
#include "platform/db/session.h"
#include "tests/support/httpserver.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

namespace zempo::test {

// The company's CNPJ as stored, the manager's credentials and the service token.
inline constexpr const char* kCnpjEmpresa = "48276153000192";
inline constexpr const char* kUsuarioEdoc = "edoc-usuario";
inline constexpr const char* kSenhaEdoc = "s3nh@-Edoc!";
inline constexpr const char* kTokenCep = "token-cep-7f3a9";

// One registration block of an NF-e registration reply. Empty texts and unset optionals leave
// their tag out.
struct Registro {
    std::string IE = "123456789110";
    std::string CNPJ = "09331827000152";
    std::string UF = "SP";
    std::string cSit = "1";
    std::string xNome = "AGROPECUARIA TRES RIOS LTDA";
    std::string xFant;
    std::string xRegApur = "NORMAL - REGIME PERIÓDICO DE APURAÇÃO";
    std::string CNAE = "151201";
    bool ender = true;
    std::string xLgr = "RODOVIA BR 364";
    std::string nro = "KM 12";
    std::string xCpl;
    std::string xBairro = "ZONA RURAL";
    std::optional<std::string> cMun = "3505500";
    std::optional<std::string> xMun = "BARRETOS";
    std::string CEP = "14780120";
};

// The reply of the registration query: cStat, xMotivo and the blocks.
std::string respostaCadastro(const std::string& cStat, const std::string& xMotivo,
                             const std::vector<Registro>& registros);

// A SOAP rpc/encoded reply of an ISDMCep operation ("ConsultaCep", "ConsultaEndereco").
std::string respostaCep(const std::string& operacao,
                        const std::vector<contracts::ws_cep::CepStruct>& enderecos);
// A SOAP fault reply.
std::string falhaSoap(const std::string& mensagem);

// The parameters of the rpc call in a SOAP request: local name -> text.
std::map<std::string, std::string> parametrosSoap(const std::string& corpo);

class CadastroTest : public UiTest {
protected:
    CadastroTest();
    ~CadastroTest() override;

    db::Session& sessao() { return *session; }
    // The manager's parameters of the company pointing at host and port.
    void defineParametros(const std::string& host, const std::string& porta,
                          const std::string& grupo = "GRUPO01", int empresa = 1);
    // The text values of one column of a query, in order.
    std::vector<std::string> coluna(const std::string& sql, const db::Binds& binds = {});
    int64_t conta(const std::string& tabela);

    TestDatabase database;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<TDataModule_Library> dataModule;
    HttpServer edoc;     // the NF-e manager
    HttpServer servCep;  // the postal-code service
};

}  // namespace zempo::test
