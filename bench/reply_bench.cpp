// Times what the integration clients do with large hostile replies, at two sizes, so that the
// ratio of the times shows how the cost grows (4 for a linear cost when the sizes are 4 and 16
// MB): the taxpayer-registration check (TF_SEFAZ::ConsultaCNPJ against a loopback NF-e
// manager, the reply read, judged and shown) for replies of several shapes, and the masking of
// a secret that occurs very often in a reply, by the rules of the integration API client and of
// the origin-monitoring client.
//
//   reply_bench [--sizes 4,16] [--rounds 3] [--only TEXT]
//
// --sizes: the replies' sizes in MB, smaller and larger; --only: time only the figures whose
// names hold that text.
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/args.h"
#include "bench/support.h"
#include "data/Datamodule_Library.h"
#include "integration/SEFAZ.h"
#include "integration/Textos.h"
#include "platform/db/session.h"
#include "platform/ui/form.h"
#include "tests/support/httpserver.h"

using namespace zempo;

namespace {

const char* const kSenha = "s3nh@-Edoc!";
const char* const kToken = "eyJhbGciOiJIUzI1NiJ9.c21nZW8.Tk9UQVJFQUxUT0tFTg";

// Repeats a piece until the text holds at least `bytes` bytes.
std::string repete(const std::string& peca, size_t bytes) {
    std::string out;
    out.reserve(bytes + peca.size());
    while (out.size() < bytes) out += peca;
    return out;
}

const std::string kCabeca =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsCad versao=\"2.00\"><infCons>";

std::string bloco(const std::string& cSit, const std::string& nome) {
    return "<infCad><IE>123456789110</IE><CNPJ>09331827000152</CNPJ><UF>SP</UF><cSit>" + cSit +
           "</cSit><xNome>" + nome +
           "</xNome><ender><xLgr>RODOVIA BR 364</xLgr><nro>KM 12</nro><xBairro>ZONA "
           "RURAL</xBairro><cMun>3505500</cMun><xMun>BARRETOS</xMun><CEP>14780120</CEP>"
           "</ender></infCad>";
}

// A reply of one shape of about `bytes` bytes.
struct Forma {
    const char* nome;
    std::function<std::string(size_t)> monta;
};

const Forma kFormas[] = {
    {"112 of closing tags",
     [](size_t n) { return kCabeca + "<cStat>112</cStat>" + repete("</infCad>", n); }},
    {"112 of opening tags",
     [](size_t n) { return kCabeca + "<cStat>112</cStat>" + repete("<infCad>", n); }},
    {"112 of registrations not enabled",
     [](size_t n) {
         return kCabeca + "<cStat>112</cStat>" + repete(bloco("0", "FAZENDA &amp; CIA"), n) +
                "</infCons></retConsCad>";
     }},
    {"111 of one huge name",
     [](size_t n) {
         return kCabeca + "<cStat>111</cStat><xMotivo>ok</xMotivo>" +
                bloco("1", repete("AGROPECUARIA ", n)) + "</infCons></retConsCad>";
     }},
    {"111 of a name of entities",
     [](size_t n) {
         return kCabeca + "<cStat>111</cStat><xMotivo>ok</xMotivo>" +
                bloco("1", repete("&amp;&#202;&apos;", n)) + "</infCons></retConsCad>";
     }},
    {"111 of a name of ampersands",
     [](size_t n) {
         return kCabeca + "<cStat>111</cStat>" + bloco("1", "A" + repete("&", n)) +
                "</infCons></retConsCad>";
     }},
    {"111 of a huge reason",
     [](size_t n) {
         return kCabeca + "<cStat>111</cStat><xMotivo>" + repete("Consulta ", n) + "</xMotivo>" +
                bloco("1", "FAZENDA") + "</infCons></retConsCad>";
     }},
};

[[noreturn]] void falha(const std::string& oque) {
    std::fprintf(stderr, "reply_bench: %s\n", oque.c_str());
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    bench::Args args(argc, argv);
    const std::vector<int> mbs = args.sizes("sizes", {4, 16}, "sizes of the replies in MB", 2);
    const int rounds = args.number("rounds", 3, "rounds");
    const std::string so = args.text("only", "", "time only the figures whose names hold it");
    args.done();
    const size_t pequeno = size_t(mbs[0]), grande = size_t(mbs[1]);
    auto medido = [&](const char* nome) { return std::string(nome).find(so) != std::string::npos; };
    const size_t mb = 1024 * 1024;
    const size_t tamanhos[] = {pequeno * mb, grande * mb};

    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The replies are as large as the reply cap allows by default; the cap itself is not timed.
    setenv("ZEMPO_HTTP_MAX_REPLY_BYTES", std::to_string(4 * grande * mb).c_str(), 1);
    QApplication app(argc, argv);

    bench::BancoBench banco("reply");
    db::Session& sessao = banco.session();
    test::HttpServer::Options opcoes;
    opcoes.record = false;
    opcoes.maxRequests = 100000;
    opcoes.lifetime = std::chrono::seconds(3600);
    test::HttpServer edoc(opcoes);
    sessao.execute(
        "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social, cgc) "
        "VALUES (1, 'Frigorífico Boi Dourado Ltda', '48276153000192')");
    sessao.execute(
        "INSERT INTO zempo_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, "
        "edoc_usuario, edoc_senha) VALUES (1, '127.0.0.1', :porta, 'GRUPO01', 'edoc', :senha)",
        {{"porta", db::Value(std::to_string(edoc.port()))}, {"senha", db::Value(kSenha)}});
    TDataModule_Library dataModule;
    DataModule_Library = &dataModule;
    dataModule.Database1.attach(&sessao);

    {
        auto form = ui::make<TF_SEFAZ>();
        form->TempoLimiteConexao = std::chrono::seconds(10);
        form->TempoLimiteLeitura = std::chrono::seconds(600);
        int cnpj = 0;
        for (const Forma& f : kFormas) {
            if (!medido(f.nome)) continue;
            double ms[2] = {};
            for (int t = 0; t < 2; ++t) {
                const std::string resposta = f.monta(tamanhos[t]);
                edoc.setReply({200, resposta, "text/xml; charset=utf-8"});
                std::vector<double> vezes;
                for (int r = 0; r < rounds; ++r) {
                    // A CNPJ of its own each time: no reply comes from the cache.
                    const std::string doc = "1122233300" + std::to_string(1000 + cnpj++);
                    vezes.push_back(bench::timeMs([&] { form->ConsultaCNPJ(1, doc, "SP"); }));
                }
                if (form->XMLCadastro.XML.size() != resposta.size())
                    falha(std::string(f.nome) + ": the reply did not arrive whole");
                ms[t] = bench::median(vezes);
            }
            std::printf("taxpayer reply %s, %zu MB: %.1f ms\n", f.nome, grande, ms[1]);
            std::printf("ratio taxpayer reply %s, %zu MB vs %zu MB: %.2f\n", f.nome, grande,
                        pequeno, ms[1] / std::max(ms[0], 0.001));
        }
    }
    dataModule.Database1.close();
    DataModule_Library = nullptr;

    // Masking: the secret every few bytes, standing as a word, inside JSON string values.
    struct Mascaramento {
        const char* nome;
        std::string segredo;
        std::string peca;
        std::function<std::string(const std::string&, const std::string&)> mascara;
    } mascaramentos[] = {
        {"integration API client, the password", kSenha,
         std::string("{\"echo\":\"") + kSenha + "\"},",
         [](const std::string& t, const std::string& s) { return MascaraOcorrencias(t, s); }},
        {"integration API client, the password back to back", kSenha, kSenha,
         [](const std::string& t, const std::string& s) { return MascaraOcorrencias(t, s); }},
        {"monitoring client, the token as words", kToken,
         std::string("token=") + kToken + "&a " + kToken + "x ",
         [](const std::string& t, const std::string& s) { return MascaraPalavras(t, s); }},
        {"monitoring client, the token back to back", kToken, kToken,
         [](const std::string& t, const std::string& s) { return MascaraPalavras(t, s); }},
        {"monitoring client, the token in JSON values", kToken,
         std::string("{\"X-Token\":\"") + kToken + "\",\"m\":\"token " + kToken + "\\n\"},",
         [](const std::string& t, const std::string& s) { return MascaraValoresJson(t, s); }},
    };
    for (const Mascaramento& m : mascaramentos) {
        if (!medido(m.nome)) continue;
        double ms[2] = {};
        for (int t = 0; t < 2; ++t) {
            const std::string texto = repete(m.peca, tamanhos[t]);
            std::vector<double> vezes;
            std::string mascarado;
            for (int r = 0; r < rounds; ++r)
                vezes.push_back(bench::timeMs([&] { mascarado = m.mascara(texto, m.segredo); }));
            if (mascarado.find(m.segredo + "\"") != std::string::npos ||
                mascarado.find("=" + m.segredo) != std::string::npos)
                falha(std::string(m.nome) + ": a secret is left");
            ms[t] = bench::median(vezes);
        }
        std::printf("masking %s, %zu MB: %.1f ms\n", m.nome, grande, ms[1]);
        std::printf("ratio masking %s, %zu MB vs %zu MB: %.2f\n", m.nome, grande, pequeno,
                    ms[1] / std::max(ms[0], 0.001));
    }
    std::printf("peak resident memory: %ld KiB\n", bench::peakRssKb());
    return 0;
}
