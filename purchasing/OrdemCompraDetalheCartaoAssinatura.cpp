// Viewing the supplier's signature card from the order detail. The card's file comes from the
// database: only the base name of its stored name is used and only viewer types are written, so
// a stored name can neither reach outside the user's private temporary folder nor hand the
// desktop a program to run.
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "data/PastaTemporaria.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/print/desktop.h"
#include "platform/ui/messages.h"
#include "platform/ui/toolbar.h"
#include "purchasing/OrdemCompraDetalhe.h"

namespace zempo {

namespace {

constexpr const char* kTiposVisualizaveis[] = {"pdf", "png", "jpg", "jpeg", "tif", "tiff"};

// The last part of a stored name, whichever separator it was written with.
std::string nomeBase(const std::string& nome) {
    const size_t barra = nome.find_last_of("/\\");
    return barra == std::string::npos ? nome : nome.substr(barra + 1);
}

std::string tipo(const std::string& nome) {
    const size_t ponto = nome.find_last_of('.');
    if (ponto == std::string::npos) return {};
    std::string t = nome.substr(ponto + 1);
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    return t;
}

}  // namespace

void TF_OrdemCompraDetalhe::bVisualizarCartaoAssinaturaClick(QObject*) {
    AbreCartaoAssinatura();
}

void TF_OrdemCompraDetalhe::AbreCartaoAssinatura() {
    db::Query& cartao = *Q_PecuaristaCartaoAssinatura;
    if (!cartao.active() || cartao.isEmpty() ||
        cartao.fieldByName("CARTAO_ASSINATURA_NOME").isNull()) {
        ui::messages().information("Cartão de Assinatura não Anexado! Verifique.");
        return;
    }
    try {
        const std::string nome = nomeBase(cartao.fieldByName("CARTAO_ASSINATURA_NOME").asString());
        if (nome.empty() || nome == "." || nome == "..")
            throw std::runtime_error("Nome de arquivo inválido.");
        const std::string t = tipo(nome);
        if (std::none_of(std::begin(kTiposVisualizaveis), std::end(kTiposVisualizaveis),
                         [&](const char* v) { return t == v; }))
            throw std::runtime_error("Tipo de arquivo não permitido: \"" + nome + "\".");
        const std::string caminho =
            GravaArquivoTemporario(nome, cartao.fieldByName("CARTAO_ASSINATURA_ARQUIVO").asBlob());
        // What the viewer makes of the file is not the screen's business.
        print::openWithDesktop(caminho);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Erro ao Carregar o Cartão de Assinatura!") +
                                 e.what());
    }
}

}  // namespace zempo
