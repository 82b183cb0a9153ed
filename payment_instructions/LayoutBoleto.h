#pragma once
// The bank-slip field layout without screens: which columns of a payment instruction a slip's
// layout rows may fill, and the cut of a code into those columns by the layout rows of the
// slip's bar-code type (zempo_fin.v_config_boleto, in ORDEM order).
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zempo::db {
class Field;
class Query;
}  // namespace zempo::db

namespace zempo {

// One layout row: the column that takes the piece, its caption, the first position (from 1)
// and the length of the piece.
struct CampoLayoutBoleto {
    std::string nomeCampo;
    std::string descricao;
    int posicao = 0;
    int tamanho = 0;
};

// The slip columns of an instruction row a layout may fill, upper case.
const std::vector<std::string>& CamposLayoutBoleto();
// Whether a layout may fill the column (the name compared without regard to case).
bool CampoLayoutBoletoPermitido(std::string_view nomeCampo);

// Floating-point columns take a second piece after their value written with "0.##".
bool CampoPontoFlutuante(const db::Field& campo);
// The text of a column as the field grid shows it: "0.##" for a floating-point column, else its
// text.
std::string TextoCampoBoleto(const db::Field& campo);

// A code shorter than the layout reaches.
struct CodigoCurtoBoleto : std::runtime_error {
    CodigoCurtoBoleto(int maxima, int tamanho)
        : std::runtime_error("slip code shorter than its layout"),
          posicaoMaxima(maxima),
          tamanhoCodigo(tamanho) {}
    int posicaoMaxima;
    int tamanhoCodigo;
};
// A layout row naming a column the layout may not fill.
struct CampoProibidoBoleto : std::runtime_error {
    explicit CampoProibidoBoleto(std::string nome)
        : std::runtime_error("slip layout column not allowed: " + nome),
          nomeCampo(std::move(nome)) {}
    std::string nomeCampo;
};

// Cuts the code into the current record of the row (in edit or insert): every column named by
// a layout row is cleared, then each row's piece (characters from POSICAO, TAMANHO long, fewer
// where the code ends) is written in the order given: into an empty column as text
// (VALOR_DOCUMENTO as the piece's number divided by 100), into a column an earlier row filled
// after its value ("0.##" for a floating-point column, else its text). posicaoMaxima is the
// last position the layout reaches.
//
// Throws CodigoCurtoBoleto when there are layout rows and the code has fewer characters than
// posicaoMaxima, CampoProibidoBoleto for a column outside CamposLayoutBoleto, both before
// anything is written; a piece a column cannot take (a value that is no number) throws the
// conversion error, the row's columns being put back as they were first.
void CortaCodigoBoleto(const std::vector<CampoLayoutBoleto>& layout, int posicaoMaxima,
                       std::string_view codigo, db::Query& linha);

}  // namespace zempo
