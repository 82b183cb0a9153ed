#pragma once
// The slaughter reports, the lot tab's links and the settlement statement: the order detail's
// database with the weighing tables the reports read (weight classes of BOI, qualities NORMAL and
// FRACO, the typifications NORMAL, a discounted condemnation and a rendering one), and helpers
// for lots, weighings, price lines and settlements.
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/print/pagemodel.h"
#include "tests/purchasing/support/detalhe_fixture.h"

namespace zempo::relatorios_test {

// Weight classes of BOI (company 1), qualities and typifications.
constexpr int kClasseLeve = 11;    // "ATÉ 270 KG", 0 to 270
constexpr int kClassePesada = 12;  // "ACIMA DE 270 KG", 270.01 to 9999 (open)
constexpr int kNormal = 1;         // quality
constexpr int kFraco = 3;          // quality
constexpr int kTipNormal = 1;      // typification "NORMAL" (N)
constexpr int kTipCondenada = 2;   // "DC", condemnation with a 10 % discount
constexpr int kTipGraxaria = 3;    // "GRAXARIA" (GX), rendering

class RelatoriosTest : public lista_oc_test::DetalheOrdemCompraTest {
protected:
    RelatoriosTest();

    struct Carcaca {
        int id;
        int lote;
        double peso1;
        double peso2;
        int qualidade = kNormal;
        int tipificacao = kTipNormal;
        db::Value qualidadeB{};
        db::Value tipificacaoB{};
        int especie = 1;
    };
    // The class is the one of the weighing's total weight.
    void carcaca(const Carcaca& c);
    struct Linha {
        int id;
        int lote;
        int classe = kClassePesada;
        int qualidade = kNormal;
        int tipificacao = kTipNormal;
        int cabecas = 10;
        double peso = 0;
        double liquido = 0;
        double valor = 0;
        std::string tipoPeso = "M";
        db::Value idade{};
    };
    void linha(const Linha& l);
    // A receiving of the order with one item of BOI put into the lot's pen.
    void recebimento(int id, int ordem, int lote, int cabecas);
    // Runs a SQL statement with its binds (the test's session).
    void sql(const std::string& texto, const db::Binds& binds = {}) { executa(texto, binds); }
};

// The texts of a document joined by lines, every page.
std::string textoDocumento(const print::Document& d);
// The texts a component printed, every page.
std::vector<std::string> textosDe(const print::Document& d, const std::string& componente);

}  // namespace zempo::relatorios_test
