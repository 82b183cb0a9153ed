/*
 * Spreads the characters of a slip code over the columns of an instruction row, as the layout rows
 * direct. The cut first checks the code's length and each target column against the permitted
 * list, then remembers the columns' values, clears them and writes the pieces; a failure while
 * writing puts the remembered values back and passes the error on. The floating-point test is
 * shared by the grid text and by the joining of a second piece, so both write numbers as "0.##".
 */
#include "payment_instructions/LayoutBoleto.h"

#include <algorithm>
#include <utility>

#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/tokenizer.h"
#include "platform/text/utf8.h"

namespace zempo {

const std::vector<std::string>& CamposLayoutBoleto() {
    // The pieces of a slip's code: everything else of the row (keys, amounts to pay, the bank
    // paying it) is the instruction's own and never comes from a layout.
    static const std::vector<std::string> campos = {
        "CODIGO_BANCO",     "MOEDA",           "DIGITO_CODIGO_BARRA",
        "FATOR_VENCIMENTO", "VALOR_DOCUMENTO", "CAMPO_LIVRE",
        "NOSSO_NUMERO",     "CARTEIRA",        "CODIGO_EMPRESA_LOCAL"};
    return campos;
}

bool CampoLayoutBoletoPermitido(std::string_view nomeCampo) {
    const std::string n = db::toUpperAscii(nomeCampo);
    const auto& c = CamposLayoutBoleto();
    return std::find(c.begin(), c.end(), n) != c.end();
}

bool CampoPontoFlutuante(const db::Field& campo) {
    const db::DataType t = campo.dataType();
    return t == db::DataType::Float || t == db::DataType::Currency || t == db::DataType::Bcd;
}

std::string TextoCampoBoleto(const db::Field& campo) {
    if (campo.isNull()) return {};
    if (CampoPontoFlutuante(campo)) return db::formatFloat("0.##", campo.asFloat());
    return campo.asString();
}

void CortaCodigoBoleto(const std::vector<CampoLayoutBoleto>& layout, int posicaoMaxima,
                       std::string_view codigo, db::Query& linha) {
    if (layout.empty()) return;
    // Counted in characters, not bytes, because the layout's positions are characters; peca turns
    // them into byte offsets only when it cuts.
    const int tamanho = int(text::codePoints(codigo));
    if (tamanho < posicaoMaxima) throw CodigoCurtoBoleto(posicaoMaxima, tamanho);
    std::vector<db::Field*> campos;
    for (const CampoLayoutBoleto& c : layout) {
        if (!CampoLayoutBoletoPermitido(c.nomeCampo)) throw CampoProibidoBoleto(c.nomeCampo);
        db::Field* f = &linha.fieldByName(c.nomeCampo);
        if (std::find(campos.begin(), campos.end(), f) == campos.end()) campos.push_back(f);
    }
    std::vector<std::pair<db::Field*, db::Value>> antes;
    for (db::Field* f : campos) antes.emplace_back(f, f->value());
    // Both ends are clamped to the code, so a piece may come out short or empty but never reaches
    // outside it. Position 5 with length 3 gives de 4 and ate 7, characters 5 to 7; position 43
    // with length 5 in a code of 44 gives the last two.
    const auto peca = [&](int posicao, int n) {
        const int de = std::clamp(posicao - 1, 0, tamanho);
        const int ate = std::clamp(posicao - 1 + std::max(n, 0), de, tamanho);
        const size_t inicio = text::offsetOf(codigo, size_t(de));
        return codigo.substr(inicio, text::offsetOf(codigo, size_t(ate)) - inicio);
    };
    try {
        for (db::Field* f : campos) f->clear();
        for (const CampoLayoutBoleto& c : layout) {
            db::Field& f = linha.fieldByName(c.nomeCampo);
            const std::string_view p = peca(c.posicao, c.tamanho);
            if (f.asString().empty()) {
                if (db::iequals(f.fieldName(), "VALOR_DOCUMENTO"))
                    // The slip carries its value in cents.
                    f.setAsString(db::floatToStr(db::strToFloat(p) / 100));
                else
                    f.setAsString(p);
            } else if (CampoPontoFlutuante(f)) {
                // The pieces join as digits and are not added: a column holding 12 that takes "34"
                // becomes 1234.
                f.setAsString(db::formatFloat("0.##", f.asFloat()) + std::string(p));
            } else {
                f.setAsString(f.asString() + std::string(p));
            }
        }
    } catch (...) {
        // A piece the row cannot take leaves the row as it was.
        for (auto& [f, v] : antes) f->setValue(v);
        throw;
    }
}

}  // namespace zempo
