#include "purchasing/RelatorioBandas.h"

#include <QImage>

#include "data/ZEMPO.h"

namespace zempo::relatorio {

print::Font rotulo(double pontos) {
    return print::Font(pontos, true);
}

print::Font texto(double pontos) {
    return print::Font(pontos);
}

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

double colunas(print::ComponentContainer& titulos, double yTitulos,
               print::ComponentContainer& dados, const std::vector<Coluna>& cols, double altura,
               double x, double pontos) {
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

void carregaLogo(print::Image& logo) {
    if (!logo.visible() || logo.tag() == 1) return;
    logo.setTag(1);
    try {
        const QImage img = LogotipoEmpresa();
        if (!img.isNull()) logo.setImage(img);
    } catch (...) {
        // The report prints without the logo.
    }
}

}  // namespace zempo::relatorio
