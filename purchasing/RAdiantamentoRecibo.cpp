/*
 * Builds the two printouts of a purchase order's advance and shows them on screen. Each
 * constructor lays out its whole report at once, turning queries or dialog values into fixed text,
 * so a later move of a query's cursor does not change a report already made. Only the logo waits:
 * a handler set at the end of the layout loads it when printing starts. Preview then hands the
 * finished report to a preview form and can be called again on the same object. Both layouts place
 * items with a running y, so the order of the calls is the order on paper.
 */
#include "purchasing/RAdiantamentoRecibo.h"

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <string>

#include "data/ZEMPO.h"
#include "forms/base/Logotipo.h"
#include "forms/base/Preview.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/print/extenso.h"
#include "platform/print/report.h"
#include "platform/text/taxid.h"
#include "platform/ui/form.h"

namespace zempo {

namespace {

// Both reports share this width: the dialog's report also stretches its lines and value labels to
// it.
constexpr double kLarguraRecibo = 197;    // printable width of A4 portrait
// Two copies take 2 * 138 = 276 of the page's height. Each frame is drawn 4 shorter (134), which
// leaves the gap between the copies.
constexpr double kAlturaViaRecibo = 138;  // one copy: two fit one page
// The paragraphs of a copy are laid out two lines high, as the declaration and the reference
// always wrap at this width; the copy keeps room below its last line so that a paragraph
// grown by a long name still ends inside the frame.
constexpr double kAlturaParagrafoRecibo = 9;

// Reads a column as text, giving an empty string when the query has no such column, so a missing
// column leaves a blank on the receipt instead of stopping it. A misspelt column name therefore
// shows up only as a blank.
std::string textoRecibo(const db::Query& q, const char* campo) {
    const db::Field* f = q.findField(campo);
    return f ? f->asString() : std::string();
}

// Upper case with the accented letters of the amount in words.
std::string maiusculasRecibo(const std::string& s) {
    // The detour through QString matters because an accented letter takes more than one byte in
    // UTF-8, and a byte-by-byte upper case would miss it.
    return QString::fromStdString(s).toUpper().toStdString();
}

print::Font fonteRotuloRecibo(double tamanho = 9) {
    return print::Font(tamanho, true);
}
print::Font fonteValorRecibo(double tamanho = 9) {
    return print::Font(tamanho);
}

// Loads the company logo into the pictures once per run; a failure leaves them empty.
void carregaLogoRecibo(print::Report& r, std::vector<print::Image*> imagens) {
    // The list is captured by value because the constructors' own lists are gone when the handler
    // runs. The pictures belong to the same report that holds the handler.
    r.beforePrint = [imagens](print::Report&) { CarregaLogotipoEmpresa(imagens); };
}

// Shared by both Preview methods. The report is passed by reference and stays with its owner,
// which must outlive the preview.
void mostraPreviaRecibo(print::Report& r, QWidget* parent) {
    r.setDeviceType(print::Report::Device::Screen);
    ui::FormPtr<TF_Preview> p = ui::make<TF_Preview>(parent);
    p->Execute(r);
}

}  // namespace

// ---------------------------------------------------------------- receipt

TF_RAdiantamentoRecibo::TF_RAdiantamentoRecibo(const db::Query& adiantamento,
                                               const db::Query& empresa, const db::Query& ordem)
    : m_report(std::make_unique<print::Report>("QuickRep1")) {
    print::Report& r = *m_report;
    r.setDocumentTitle("Recibo");
    // The figures and the words both come from this one number, so the two amounts on the receipt
    // cannot come from different rows.
    const double quantia = adiantamento.fieldByName("Valor").asFloat();
    const std::string valorTexto = db::formatFloat("##,###,##0.00", quantia);
    const std::string extenso = maiusculasRecibo(print::Extenso().getExtenso(quantia));
    const std::string razao = textoRecibo(empresa, "RAZAO_SOCIAL");

    print::Band& banda = r.title();
    banda.setHeight(2 * kAlturaViaRecibo);
    std::vector<print::Image*> logos;
    // Both copies run through the same code. The copy number shifts the region down (0 for the
    // first, 138 for the second) and is appended to the item names, so "qrValor" becomes
    // "qrValor1" and "qrValor2" and names stay distinct within the report.
    for (int via = 1; via <= 2; ++via) {
        const std::string n = std::to_string(via);
        auto nome = [&n](const char* base) { return std::string(base) + n; };
        auto& regiao = banda.addRegion(nome("qrRegiaoVia"), {0, (via - 1) * kAlturaViaRecibo,
                                                             kLarguraRecibo, kAlturaViaRecibo - 4});
        // Coordinates are relative to the copy's region, not to the page, so the same numbers
        // serve both copies. The label is returned so that a caller can still set its alignment.
        auto label = [&](const char* base, double x, double y, double w, const std::string& t,
                         const print::Font& f) -> print::Label& {
            return regiao.addLabel(nome(base), {x, y, w, 5}, t).setFont(f);
        };
        regiao.addShape(nome("qrMoldura"), {0, 0, kLarguraRecibo, kAlturaViaRecibo - 4});
        logos.push_back(&regiao.addImage(nome("qrLogo"), {2, 2, 40, 20}));
        regiao.addLabel(nome("qrRecibo"), {70, 3, 57, 9}, "Recibo")
            .setFont(print::Font(18, true))
            .setAlignment(print::HAlign::Center);
        label("qrVia", 150, 2, 45, via == 1 ? "1ª Via" : "2ª Via", fonteRotuloRecibo())
            .setAlignment(print::HAlign::Right);
        if (via == 2)
            label("qrCopia", 150, 7, 45, "Cópia", fonteRotuloRecibo())
                .setAlignment(print::HAlign::Right);
        // The three labels of the amount sit side by side: 130 + 30 = 160, 160 + 7 = 167, and 167
        // + 28 = 195, which ends 2 short of the frame. Widening one means moving the others.
        label("qrValorRecebido", 130, 14, 30, "Valor Recebido", fonteRotuloRecibo());
        label("qrRS", 160, 14, 7, "R$", fonteRotuloRecibo());
        label("qrValor", 167, 14, 28, valorTexto, fonteRotuloRecibo(10))
            .setAlignment(print::HAlign::Right);

        // The company's block has two columns, the left one ending at 130 and the right one
        // starting at 132. Its rows fall at y = 24, 29 and 34.
        double y = 24;
        label("qrRotuloEmpresa", 2, y, 18, "Empresa:", fonteRotuloRecibo());
        // A long company name wraps below itself rather than running into the CNPJ.
        regiao.addMemo(nome("qrEmpresa"), {20, y, 110, 5}, razao).setFont(fonteValorRecibo());
        label("qrRotuloCNPJ", 132, y, 12, "CNPJ", fonteRotuloRecibo());
        label("qrCNPJ", 145, y, 50, text::mascaraCpfCnpj(textoRecibo(empresa, "CGC")),
              fonteValorRecibo());
        y += 5;
        label("qrRotuloFilial", 2, y, 18, "Filial:", fonteRotuloRecibo());
        label("qrFilial", 20, y, 110, textoRecibo(empresa, "Filial"), fonteValorRecibo());
        label("qrRotuloInscricao", 132, y, 20, "Inscr. Est.", fonteRotuloRecibo());
        label("qrInscricao", 153, y, 42, textoRecibo(empresa, "INSCRICAO_ESTADUAL_FORMATADO"),
              fonteValorRecibo());
        y += 5;
        label("qrEndereco", 20, y, 110, textoRecibo(empresa, "Endereço"), fonteValorRecibo());
        label("qrRotuloFone", 132, y, 20, "Fone/Fax", fonteRotuloRecibo());
        label("qrFone", 153, y, 42, textoRecibo(empresa, "FAX"), fonteValorRecibo());

        y += 8;
        // Each call moves y by a fixed 9 + 2 = 11, whatever the length of the text, so the four
        // paragraphs start at 42, 53, 64 and 75.
        auto paragrafo = [&](const char* base, const std::string& t, const print::Font& f) {
            regiao.addMemo(nome(base), {2, y, kLarguraRecibo - 4, kAlturaParagrafoRecibo}, t)
                .setFont(f);
            y += kAlturaParagrafoRecibo + 2;
        };
        paragrafo("qrDeclaracao",
                  "DECLARO, para os devidos fins de direito, ter recebido da firma " + razao +
                      ", a importância líquida de R$ " + valorTexto,
                  fonteValorRecibo(10));
        paragrafo("qrExtenso", "(" + extenso + ")", fonteRotuloRecibo(10));
        paragrafo("qrReferente",
                  "referente ao pagamento de: adiantamento para compras futuras, relativo ao "
                  "negócio de compra de gado de " +
                      textoRecibo(ordem, "Pecuarista") + ", I.E. Nº " +
                      textoRecibo(ordem, "RG_INSCRICAO") + ", UF " + textoRecibo(ordem, "UF") + ".",
                  fonteValorRecibo(10));
        paragrafo("qrQuitacao",
                  "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável "
                  "quitação, nada mais tendo a receber.",
                  fonteValorRecibo(10));
        y += 2;
        label("qrCidadeData", 2, y, kLarguraRecibo - 4,
              textoRecibo(empresa, "CIDADE") + ", " + textoRecibo(ordem, "Emissão"),
              fonteValorRecibo(10))
            .setAlignment(print::HAlign::Right);

        y += 12;
        regiao.addLine(nome("qrLinhaAssinatura"), {60, y, 80, 0});
        label("qrAssinatura", 60, y + 1, 80, "Assinatura", fonteRotuloRecibo())
            .setAlignment(print::HAlign::Center);
        y += 7;
        // The rows start at y = 107 and take 5 each, so four end at 127 within a frame 134 high.
        // One more row would still fit; two would not.
        const struct {
            const char* base;
            const char* legenda;
            std::string valor;
        } assinatura[] = {
            {"qrNome", "Nome:", textoRecibo(ordem, "Pecuarista")},
            {"qrEnderecoPecuarista", "Endereço:", textoRecibo(ordem, "Propriedade Rural")},
            {"qrCidade", "Cidade:", textoRecibo(ordem, "Cidade")},
            // The number as registered: the list's masked CPF_CNPJ has lost an alphanumeric
            // CNPJ's letters, and no mask brings them back.
            {"qrCpfCnpj", "CPF/CNPJ:", text::mascaraCpfCnpj(textoRecibo(ordem, "CPF_CNPJ_NUMERO"))},
        };
        for (const auto& a : assinatura) {
            // The caption takes the value's name plus "Rotulo" before the copy number, as in
            // "qrNomeRotulo1". The temporary string behind c_str() lives until the call ends, and
            // label builds its own string from it.
            label((std::string(a.base) + "Rotulo").c_str(), 2, y, 22, a.legenda,
                  fonteRotuloRecibo());
            label(a.base, 24, y, 150, a.valor, fonteValorRecibo());
            y += 5;
        }
    }
    // Registered after the loop, when the list holds the pictures of both copies; the handler
    // keeps its own copy of that list.
    carregaLogoRecibo(r, logos);
}

// Defined here because the header only forward-declares print::Report, and unique_ptr needs the
// complete type to delete it.
TF_RAdiantamentoRecibo::~TF_RAdiantamentoRecibo() = default;

void TF_RAdiantamentoRecibo::Preview(QWidget* parent) {
    mostraPreviaRecibo(*m_report, parent);
}

// ---------------------------------------------------------------- report of the dialog

RelatorioAdiantamento::RelatorioAdiantamento(const DadosRelatorioAdiantamento& d)
    : m_report(std::make_unique<print::Report>("ppReportAdiantamento")) {
    print::Report& r = *m_report;
    r.setDocumentTitle("Adiantamento Ordem Compra Matéria-Prima");
    auto s = [](const QString& t) { return t.toStdString(); };

    print::Band& cab = r.pageHeader();
    cab.setHeight(24);
    print::Image& logo = cab.addImage("ppLogo", {0, 0, 40, 20});
    cab.addLabel("ppTitulo", {45, 6, 150, 8}, "Adiantamento Ordem Compra Matéria-Prima")
        .setFont(print::Font(14, true));
    cab.addLine("ppLinhaCabecalho", {0, 22, kLarguraRecibo, 0});

    // The values go into the title band, since the report has a single set of them and no rows to
    // repeat.
    print::Band& corpo = r.title();
    double y = 2;
    // Puts a caption and its value on one row and moves y down by 6. `largura` is the caption's
    // column width, and the value takes the rest up to the right edge: with x = 4 and 30, it
    // starts at 34 and is 163 wide.
    auto linha = [&](const char* nome, const char* legenda, const QString& v, double x = 0,
                     double largura = 72) {
        corpo.addLabel(std::string(nome) + "Rotulo", {x, y, largura - 2, 5}, legenda)
            .setFont(fonteRotuloRecibo());
        corpo.addLabel(nome, {x + largura, y, kLarguraRecibo - x - largura, 5}, s(v))
            .setFont(fonteValorRecibo());
        y += 6;
    };
    linha("ppOrdem", "Adiantamento da Ordem de Compra:", d.ordem);
    linha("ppAssessor", "Assessor Pecuário:", d.assessor);
    linha("ppPecuarista", "Pecuarista:", d.pecuarista);
    linha("ppPropriedade", "Propriedade:", d.propriedade);
    linha("ppDataPagamento", "Data Pagamentoto:", d.dataPagamento);
    linha("ppLocal", "Local:", d.local);
    linha("ppTipo", "Tipo:", d.tipo);
    linha("ppValor", "Valor:", d.valor);
    linha("ppEspecie", "Espécie Título:", d.especie);
    linha("ppContaContabil", "Conta Contábil:", d.contaContabil);

    y += 4;
    // The top of the box is remembered here, as its height is known only after the rows inside it.
    // Ten rows from y = 2 end at 62, so the box starts at 66.
    const double topoCaixa = y;
    corpo.addLabel("ppFavorecido", {2, y + 1, 60, 5}, "Favorecido").setFont(fonteRotuloRecibo(10));
    y += 8;
    linha("ppNome", "Nome:", d.nome, 4, 30);
    linha("ppBanco", "Banco:", d.banco, 4, 30);
    linha("ppAgencia", "Agência:", d.agencia, 4, 30);
    linha("ppDigitoAgencia", "Dígito:", d.digitoAgencia, 4, 30);
    linha("ppConta", "Conta:", d.conta, 4, 30);
    linha("ppDigitoConta", "Dígito:", d.digitoConta, 4, 30);
    linha("ppTipoConta", "Tipo:", d.tipoConta, 4, 30);
    // Unlike the other values, which print as given, this one goes through the tax number mask.
    linha("ppCnpjCpf",
          "CNPJ/CPF:", QString::fromStdString(text::mascaraCpfCnpj(d.cnpjCpf.toStdString())), 4,
          30);
    // Drawn after the eight rows of the payee, when y has reached 122: the height is 122 - 66 + 2
    // = 58. The band's height is likewise set last, to 126, so a row added above enlarges both by
    // itself.
    corpo.addShape("ppCaixaFavorecido", {0, topoCaixa, kLarguraRecibo, y - topoCaixa + 2});
    corpo.setHeight(y + 4);

    print::Band& rod = r.pageFooter();
    rod.setHeight(6);
    rod.addLine("ppLinhaRodape", {0, 0, kLarguraRecibo, 0});
    rod.addLabel("ppUsuario", {0, 1, 60, 4}, s(d.usuario)).setFont(fonteValorRecibo(8));
    rod.addLabel("ppRotuloEmissao", {70, 1, 16, 4}, "Emissão").setFont(fonteRotuloRecibo(8));
    // Date and page count are system variables, filled in by the report when it prints, whereas
    // the user name is fixed when the report is made.
    rod.addSystemVariable("ppEmissao", {86, 1, 50, 4}, print::SystemVariable::PrintDateTime)
        .setFont(fonteValorRecibo(8));
    rod.addSystemVariable("ppPagina", {150, 1, 47, 4}, print::SystemVariable::PageNofM)
        .setFont(fonteValorRecibo(8))
        .setAlignment(print::HAlign::Right);
    carregaLogoRecibo(r, {&logo});
}

RelatorioAdiantamento::~RelatorioAdiantamento() = default;

void RelatorioAdiantamento::Preview(QWidget* parent) {
    mostraPreviaRecibo(*m_report, parent);
}

}  // namespace zempo
