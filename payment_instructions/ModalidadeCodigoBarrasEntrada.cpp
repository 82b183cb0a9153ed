// Entering a slip's bar code or typed line on the bank-slip pages (checks on leaving and on
// Enter, the cut, the layout radios, the clear buttons), and a bill's or tax's collection code
// on the bills-and-taxes pages (by bar code or by its four typed-line blocks, decomposed into
// blocks, value and due date).
#include <QString>

#include "data/ZEMPO.h"
#include "forms/base/Rotinas.h"
#include "payment_instructions/CodigoBarras.h"
#include "payment_instructions/ModalidadeCodigoBarras.h"
#include "payment_instructions/TituloPagarDetalheModalidade.h"
#include "platform/db/abort.h"
#include "platform/db/query.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

namespace zempo {

using codbar::PaginaBoleto;
using codbar::PaginaContas;
using codbar::texto;

namespace codbar {
namespace {

QString textoDe(TF_Titulo_Pagar_Detalhe_Modalidade& e, const char* nome) {
    auto* l = qobject_cast<QLineEdit*>(e.controle(texto(nome)));
    return l ? l->text() : QString();
}

// The checks of a slip edit (the payee bank first where the page asks for it, then the code by
// the layout radio when the payment type is one of the member's). A failure shows its message
// and ends with the focus as the member says.
// On Enter (moveFoco false) every failure keeps the focus in the edit.
void checaBoleto(TF_Titulo_Pagar_Detalhe_Modalidade& e, const PaginaBoleto& p, QObject* edit,
                 bool moveFoco) {
    const QString t = textoDe(e, p.edit);
    if (p.bancoObrigatorio && textoDe(e, p.bancoObrigatorio).trimmed().isEmpty() &&
        !t.trimmed().isEmpty()) {
        ui::messages().warning(texto("Informe o banco do fornecedor/pagamento para continuar!"),
                               texto(".:: Advertência ::."));
        if (!moveFoco) db::silentAbort();
        focaEncerra(e, p.bancoObrigatorio, edit);
    }
    // "!" passes untouched.
    if (t.isEmpty() || t == "!") return;
    const std::string modalidade = e.MainTable->fieldByName("MODALIDADE_PAGAMENTO").asString();
    if (!codigoConferido(p, modalidade)) return;
    auto* radio = qobject_cast<ui::RadioGroup*>(e.controle(texto(p.radio)));
    const bool linha = radio && radio->itemIndex() == 1;
    const std::string codigo = t.toStdString();
    const FalhaBoleto f =
        linha ? ChecaLinhaDigitavelBoleto(codigo) : ChecaCodigoBarraBoleto(codigo);
    const char* mensagem = nullptr;
    switch (f) {
        case FalhaBoleto::Nenhuma:
            return;
        case FalhaBoleto::TamanhoLinha:
            mensagem = "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!";
            break;
        case FalhaBoleto::DigitoLinha:
            mensagem =
                "Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!";
            break;
        case FalhaBoleto::TamanhoCodigo:
            mensagem = "Atenção! Quantidade de dígitos do Código de Barra Incorreta!";
            break;
        case FalhaBoleto::DigitoCodigo:
            mensagem =
                "Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não "
                "confere!";
            break;
    }
    ui::messages().error(texto(mensagem));
    if (!moveFoco) db::silentAbort();
    focaEncerra(e, p.edit, edit);
}

}  // namespace
}  // namespace codbar

// ---------------------------------------------------------------- bank slips

void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarBoletoExit(QObject* Sender) {
    const PaginaBoleto* p = codbar::boletoPor(Sender, &PaginaBoleto::edit);
    if (!p) return;
    try {
        codbar::checaBoleto(*this, *p, Sender, true);
    } catch (const codbar::FocoDesviado&) {
        return;
    }
    const QString t = codbar::textoDe(*this, p->edit);
    auto* radio = qobject_cast<ui::RadioGroup*>(controle(texto(p->radio)));
    const bool digitavel = radio && radio->itemIndex() == 1;
    db::Query& q = linha();
    if (p->gravaCodigo && q.isEditing() && !t.isEmpty() && t != "!") {
        const std::string codigo = t.toStdString();
        q.fieldByName("CODIGO_BARRA_BOLETO")
            .setAsString(digitavel ? LinhaDigitavelParaCodBarra(codigo) : codigo);
    }
    // A typed line is cut on leaving; a bar code only by Enter.
    if (digitavel) {
        int enter = ui::vk::Return;
        CodBarBoletoKeyDown(Sender, enter);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarBoletoKeyDown(QObject* Sender, int& Key) {
    if (Key != ui::vk::Return) return;
    const PaginaBoleto* p = codbar::boletoPor(Sender, &PaginaBoleto::edit);
    if (!p) return;
    QString t = codbar::textoDe(*this, p->edit);
    if (p->apara) t = t.trimmed();
    if (t.isEmpty() || t == "!") return;
    // A code the checks refuse never reaches the row: the message, and the focus stays.
    codbar::checaBoleto(*this, *p, Sender, false);
    SetarCodBarraBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LayoutCodBarBoletoClick(QObject* Sender) {
    const PaginaBoleto* p = codbar::boletoPor(Sender, &PaginaBoleto::radio);
    if (!p) return;
    auto* radio = qobject_cast<ui::RadioGroup*>(Sender);
    const QString item =
        radio && radio->itemIndex() >= 0 ? radio->items().value(radio->itemIndex()) : QString();
    switch (p->tipoRadio) {
        case codbar::RadioBoleto::Pagfor:
            if (auto* l = qobject_cast<ui::Label*>(controle(texto(p->legenda))))
                l->setCaption(item);
            if (linha().fieldByName("CODIGO_BANCO_FORNECEDOR").isNull())
                MontaGridCamposBoleto();
            else
                SaidaBancoFornecedor(controle(texto(p->bancoEdit)));
            return;
        case codbar::RadioBoleto::Cnab240:
            // Served by the Itaú radio's handler: the caption it sets is the Itaú page's.
            if (auto* l = qobject_cast<ui::Label*>(controle("lblCodBarItau"))) l->setCaption(item);
            MontaGridCamposBoleto();
            return;
        case codbar::RadioBoleto::Comum:
            if (auto* l = qobject_cast<ui::Label*>(controle(texto(p->legenda))))
                l->setCaption(item);
            MontaGridCamposBoleto();
            return;
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCodBarBoletoClick(QObject* Sender) {
    const PaginaBoleto* p = codbar::boletoPor(Sender, &PaginaBoleto::limpa);
    if (!p) return;
    auto* e = qobject_cast<ui::Edit*>(controle(texto(p->edit)));
    if (!e) return;
    e->clear();
    e->setFocusIfCan();
}

// ---------------------------------------------------------------- bills and taxes

double TF_Titulo_Pagar_Detalhe_Modalidade::dataEmissaoTitulo() const {
    const db::Query* t = dados().Titulo;
    return t && t->active() ? t->fieldByName("DATA_EMISSAO").asDateTime() : 0;
}

TCodBarFEBRABAN TF_Titulo_Pagar_Detalhe_Modalidade::DecompoeCodBarArrecadacao(
    const std::string& codigo) {
    Arrecadacao a = DecompoeArrecadacao(codigo, dataEmissaoTitulo());
    switch (a.falha) {
        case FalhaArrecadacao::Nenhuma:
            break;
        case FalhaArrecadacao::Tamanho:
            ui::messages().error(
                texto("Atenção! Quantidade de dígitos do Código de Barra Incorreta!"));
            db::silentAbort();
        case FalhaArrecadacao::Digito:
            ui::messages().error(texto("Atenção! Dígito Verificador não confere!"));
            db::silentAbort();
    }
    return std::move(a.codigo);
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::VencimentoValidoCodBarra(const std::string& codigo) {
    return zempo::VencimentoValidoCodBarra(codigo, dataEmissaoTitulo());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AlternaEntradaCodBarra(const std::string& Modo) {
    const double banco = linha().fieldByName("CODIGO_BANCO_MODALIDADE").asFloat();
    const PaginaContas* p = codbar::contasDoBanco(banco);
    if (!p) return;
    const bool codigo = Modo == "B";
    DefineEditavelControle(controle(texto(p->edit)), codigo ? 1 : 0);
    for (const char* b : p->blocos) DefineEditavelControle(controle(texto(b)), codigo ? 0 : 1);
    // A due date read from the code is only proposed: the user may always correct it.
    DefineEditavelControle(controle(texto(p->vencimento)), 1);
    DefineEditavelControle(controle(texto(p->valor)), 0);
}

namespace codbar {
namespace {

// The decomposition written into the row: the due date (when the code carries one), the
// blocks and the typed line, the value.
void gravaArrecadacao(TF_Titulo_Pagar_Detalhe_Modalidade& e, const PaginaContas& p,
                      const TCodBarFEBRABAN& c) {
    db::Query& q = *e.MainTable;
    if (c.DataVencimento != 0)
        q.fieldByName("DATA_VENCIMENTO_BOLETO").setAsDateTime(c.DataVencimento);
    const std::string* blocos[4] = {&c.linhaDigitavelBloco1, &c.linhaDigitavelBloco2,
                                    &c.linhaDigitavelBloco3, &c.linhaDigitavelBloco4};
    std::string linha;
    for (int i = 0; i < 4; ++i) {
        q.fieldByName("LINHA_DIGITAVEL_BLOCO" + std::to_string(i + 1)).setAsString(*blocos[i]);
        linha += *blocos[i];
    }
    q.fieldByName("LINHA_DIGITAVEL_BOLETO").setAsString(linha);
    q.fieldByName("VALOR").setAsFloat(c.Valor);
    if (p.gravaValorDocumento) q.fieldByName("VALOR_DOCUMENTO").setAsFloat(c.Valor);
}

}  // namespace
}  // namespace codbar

void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarArrecadacaoExit(QObject* Sender) {
    const PaginaContas* p = codbar::contasPor(Sender);
    if (!p) return;
    const QString t = codbar::textoDe(*this, p->edit);
    if (t.isEmpty()) return;
    const TCodBarFEBRABAN c = DecompoeCodBarArrecadacao(t.toStdString());
    codbar::gravaArrecadacao(*this, *p, c);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LinhaDigitavelArrecadacaoExit(QObject* Sender) {
    const PaginaContas* p = codbar::contasPor(Sender);
    if (!p) return;
    const int bloco = codbar::blocoDe(*p, Sender);
    if (bloco < 0) return;
    auto* radio = qobject_cast<ui::RadioGroup*>(controle(texto(p->radio)));
    if (!radio || radio->itemIndex() != 1) return;
    const std::string deixado = codbar::textoDe(*this, p->blocos[bloco]).toStdString();
    if (deixado.empty()) return;
    const auto foco = [&](codbar::FocoBloco f) {
        switch (f) {
            case codbar::FocoBloco::BlocoDeixado:
                codbar::focaEncerra(*this, p->blocos[bloco], Sender);
            case codbar::FocoBloco::CodigoDaPagina:
                codbar::focaEncerra(*this, p->edit, Sender);
            case codbar::FocoBloco::Bloco1:
                codbar::focaEncerra(*this, p->blocos[0], Sender);
        }
    };
    try {
        if (QuantidadeCaracteres(deixado) != 12) {
            ui::messages().warning(
                texto("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor "
                      "verifique."));
            foco(codbar::FocoBloco::BlocoDeixado);
        }
        const std::string primeiro = codbar::textoDe(*this, p->blocos[0]).toStdString();
        if (QuantidadeCaracteres(primeiro) < 12) {
            ui::messages().warning(
                texto("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. "
                      "Por favor verifique."));
            foco(p->focoBloco1);
        }
        if (!BlocoArrecadacaoConfere(deixado, ModuloArrecadacao(primeiro))) {
            ui::messages().error(texto("Atenção! Dígito Verificardo não confere!"));
            foco(p->focoDigito);
        }
    } catch (const codbar::FocoDesviado&) {
        return;
    }
    std::string blocos, codigo;
    for (const char* b : p->blocos) {
        const std::string t = codbar::textoDe(*this, b).toStdString();
        blocos += t;
        codigo += t.substr(0, 11);
    }
    if (QuantidadeCaracteres(blocos) != 48) return;
    // The assembled code reaches the row only once its decomposition has passed.
    const TCodBarFEBRABAN c = DecompoeCodBarArrecadacao(codigo);
    db::Query& q = linha();
    q.fieldByName("CODIGO_BARRA_BOLETO").setAsString(codigo);
    codbar::gravaArrecadacao(*this, *p, c);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LayoutCodBarArrecadacaoClick(QObject* Sender) {
    auto* radio = qobject_cast<ui::RadioGroup*>(Sender);
    if (!radio || !codbar::contasPor(Sender)) return;
    AlternaEntradaCodBarra(radio->itemIndex() == 1 ? "L" : "B");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaLinhaDigitavelClick(QObject* Sender) {
    const PaginaContas* p = codbar::contasPor(Sender);
    if (!p) return;
    for (const char* b : p->blocos)
        if (auto* e = qobject_cast<QLineEdit*>(controle(texto(b)))) e->clear();
    db::Query& q = linha();
    if (q.isEditing()) q.fieldByName("LINHA_DIGITAVEL_BOLETO").clear();
}

}  // namespace zempo
