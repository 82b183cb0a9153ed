/*
 * Supplies the layout pieces that purchasing reports are put together from: caption and field
 * pairs, column lists, nested lists and a footer. rotulo and texto give the fonts, colunas places
 * a row of titles over a row of fields, and subLista builds a nested report by calling colunas on
 * its column header and detail. campoCpfCnpj works on a query instead of a band and has to run
 * before that query opens. The functions keep no state of their own.
 */
#include "purchasing/RelatorioBandas.h"

#include <QImage>

#include "data/ZEMPO.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/text/taxid.h"

namespace zempo::relatorio {

print::Font rotulo(double pontos) {
    return print::Font(pontos, true);
}

print::Font texto(double pontos) {
    return print::Font(pontos);
}

// With x 135, largura 62 and larguraLegenda 24 the caption takes 135 to 159 and the field 159 to
// 197. The returned field lets a caller go on to set an alignment or another data pipeline.
print::DBText& campo(print::ComponentContainer& banda, const std::string& nome, double x, double y,
                     double largura, const std::string& legenda, double larguraLegenda,
                     const std::string& dado, const std::string& formato) {
    banda.addLabel("ppRotulo" + nome, {x, y, larguraLegenda, 4}, legenda).setFont(rotulo());
    print::DBText& t =
        banda.addDBText("pp" + nome, {x + larguraLegenda, y, largura - larguraLegenda, 4}, dado);
    t.setFont(texto());
    if (!formato.empty()) t.setDisplayFormat(formato);
    return t;
}

void campoCpfCnpj(db::Query& dados, const std::string& campo, const std::string& mascarado) {
    dados.addCalculatedField(mascarado, db::DataType::String, 18);
    // The handler already on the query is captured and run first, so calling this twice on one
    // query fills both masked fields; a plain assignment would lose the first.
    dados.onCalcFields = [anterior = dados.onCalcFields, campo, mascarado](db::Query& q) {
        if (anterior) anterior(q);
        // A query without the source field masks an empty text.
        const db::Field* numero = q.findField(campo);
        const std::string texto = numero ? numero->asString() : std::string();
        q.fieldByName(mascarado).setAsString(text::mascaraCpfCnpj(texto));
    };
}

double colunas(print::ComponentContainer& titulos, double yTitulos,
               print::ComponentContainer& dados, const std::vector<Coluna>& cols, double altura,
               double x, double pontos) {
    // x moves on by the full width: widths 42 and 14 from 0 put the second column at 42 and return
    // 56.
    for (const Coluna& c : cols) {
        const print::HAlign a = c.direita ? print::HAlign::Right : print::HAlign::Left;
        titulos.addLabel("ppTitulo" + c.nome, {x, yTitulos, c.largura - 1.5, altura}, c.titulo)
            .setFont(rotulo(pontos))
            .setAlignment(a);
        print::DBText& t = dados.addDBText("pp" + c.nome, {x, 0, c.largura - 1.5, altura}, c.dado);
        t.setFont(texto(pontos)).setAlignment(a);
        if (!c.formato.empty()) t.setDisplayFormat(c.formato);
        x += c.largura;
    }
    return x;
}

print::Report& subLista(print::ComponentContainer& banda, const std::string& nome,
                        const QRectF& caixa, db::Query* dados, const std::vector<Coluna>& cols,
                        double alturaTitulos) {
    print::Report& r = banda.addSubReport(nome, caixa).report();
    r.setDataPipeline(dados);
    r.columnHeader().setHeight(alturaTitulos);
    r.detail().setHeight(4);
    colunas(r.columnHeader(), 0, r.detail(), cols);
    return r;
}

void escondeSemLinhas(print::Report& lista, db::Query* dados) {
    // Checked when the band prints, so a list laid out before its data open still follows them.
    auto some = [dados](print::Band& b) {
        b.setVisible(dados && dados->active() && !dados->isEmpty());
    };
    lista.title().beforePrint = some;
    lista.columnHeader().beforePrint = some;
}

void rodapeRomaneio(print::Report& r, double largura, const std::string& legendaUsuario) {
    print::Band& rod = r.pageFooter();
    rod.setHeight(6);
    rod.addLine("ppLinhaRodape", {0, 0, largura, 0});
    // The slaughter reports look this label up as "ppUsuario" before printing, so the name has to
    // stay.
    rod.addLabel("ppUsuario", {0, 1, 90, 4}, legendaUsuario).setFont(texto(7));
    rod.addLabel("ppRotuloEmissao", {100, 1, 14, 4}, "Emissão:").setFont(rotulo(7));
    rod.addSystemVariable("ppEmissao", {114, 1, 40, 4}, print::SystemVariable::PrintDateTime)
        .setFont(texto(7));
    rod.addLabel("ppRotuloPagina", {165, 1, 10, 4}, "Pag.:").setFont(rotulo(7));
    rod.addSystemVariable("ppPagina", {175, 1, 22, 4}, print::SystemVariable::PageNumber)
        .setFont(texto(7))
        .setAlignment(print::HAlign::Right);
}

}  // namespace zempo::relatorio
