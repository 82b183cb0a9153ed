#pragma once
// Pieces the slaughter and settlement reports of an order lay their bands out with: a caption
// with its field beside it, a row of column titles over the fields of a detail band, a
// sub-report listing a data set that way, the slaughter reports' page footer, and the session
// company's logo loaded once per print run.
#include <string>
#include <vector>

#include "platform/print/report.h"

namespace zempo::db {
class Query;
}

namespace zempo::relatorio {

// The type faces of the reports: captions bold, values plain.
print::Font rotulo(double pontos = 7.5);
print::Font texto(double pontos = 7.5);

// "Caption:" at (x, y) and the field right after it, on one 4 mm line; the field takes the rest
// of largura. Names: "ppRotulo" + nome and "pp" + nome.
print::DBText& campo(print::ComponentContainer& banda, const std::string& nome, double x, double y,
                     double largura, const std::string& legenda, double larguraLegenda,
                     const std::string& dado, const std::string& formato = {});

// A column of a listing: its title over its field.
struct Coluna {
    std::string nome;  // component names "ppTitulo" + nome and "pp" + nome
    std::string titulo;
    std::string dado;
    double largura;
    std::string formato;
    bool direita = false;
};

// The titles in `titulos` at y and the fields in `dados` at 0, left to right from x; each
// column keeps 1.5 mm free on its right. Returns the right edge.
double colunas(print::ComponentContainer& titulos, double yTitulos,
               print::ComponentContainer& dados, const std::vector<Coluna>& cols, double altura = 4,
               double x = 0, double pontos = 7.5);

// A sub-report named nome at caixa of banda over dados: the titles of cols in a column-header
// band alturaTitulos high, over their fields in a 4 mm detail band. Its title band, if any, is
// the caller's.
print::Report& subLista(print::ComponentContainer& banda, const std::string& nome,
                        const QRectF& caixa, db::Query* dados, const std::vector<Coluna>& cols,
                        double alturaTitulos = 5);

// Declares on dados (before it opens) the text field `mascarado`: the taxpayer number of its
// field `campo` as a person reads it (a CPF or CNPJ masked, anything else as it stands), for a
// report to print in its place.
void campoCpfCnpj(db::Query& dados, const std::string& campo, const std::string& mascarado);

// Hides a list's title and column titles while its data are closed or have no rows, so an
// empty list prints nothing at all.
void escondeSemLinhas(print::Report& lista, db::Query* dados);

// The footer of the slaughter reports, largura wide: the label ppUsuario (legendaUsuario until
// the report sets it), the print date and "Pag.:" with the page number.
void rodapeRomaneio(print::Report& r, double largura, const std::string& legendaUsuario = {});

}  // namespace zempo::relatorio
