#pragma once
// The bar-code pages of the instruction editor as data: per paying bank its bank-slip page
// (code edit, layout radio, the codes whose slips are checked, bar-code type edit, field grid)
// and, for the five banks that pay bills and taxes by bar code, its collection page (code edit,
// typed-line blocks, due date, value, layout radio). The editor's handlers
// (ModalidadeCodigoBarras*.cpp) find their member by the sender's object name or by the row's
// paying bank.
#include <QString>
#include <string>
#include <vector>

class QObject;

namespace zempo {
class TF_Titulo_Pagar_Detalhe_Modalidade;
}

namespace zempo::codbar {

// Which Bradesco tab a page belongs to (the bank's LEIAUTE_PAGFOR); other banks have one.
enum class Leiaute { Qualquer, Pagfor, Cnab240 };
// When F3 in a bar-code type edit presses its search button.
enum class F3Tipo { EditHabilitado, BotaoHabilitado, BotaoVisivel, Nenhum };
// The layout radios that do more or less than set the caption and rebuild the grid.
enum class RadioBoleto { Comum, Pagfor, Cnab240 };

struct PaginaBoleto {
    int banco;
    Leiaute leiaute;
    const char* pagina;
    // entry of the code
    const char* edit;
    const char* radio;
    const char* legenda;  // the caption beside the edit; nullptr: none
    const char* codigos;  // the payment types whose codes are checked
    bool dentro;          // a type counts when it occurs within codigos (else: equal to one)
    const char* bancoObrigatorio;  // the payee-bank edit that must be filled first; or nullptr
    const char* limpa;             // the clear button
    bool apara;                    // Enter tests the trimmed text
    bool gravaCodigo;              // leaving writes CODIGO_BARRA_BOLETO
    RadioBoleto tipoRadio;
    // the field grid's value edit
    const char* grade;
    // the bar-code type
    const char* tipo;
    const char* psqTipo;
    const char* lblTipo;
    const char* bancoEdit;  // the payee-bank edit of the page
    int estilo;             // 1: lookup failures ignored; 2: reported, no grid rebuilt
    F3Tipo f3;
};

// Where the focus goes after a failed block check.
enum class FocoBloco { BlocoDeixado, CodigoDaPagina, Bloco1 };

struct PaginaContas {
    int banco;
    const char* pagina;
    const char* edit;
    const char* blocos[4];
    const char* vencimento;
    const char* pagamento;
    const char* valor;
    const char* radio;
    bool gravaValorDocumento;
    FocoBloco focoBloco1;    // after the block-1 warning
    FocoBloco focoDigito;    // after a wrong block check digit
    const char* limpaLinha;  // the button that empties the typed line; or nullptr
};

const std::vector<PaginaBoleto>& paginasBoleto();
const std::vector<PaginaContas>& paginasContas();

// The slip page of a paying bank (the Bradesco tab by the bank's layout); nullptr for a bank
// without one.
const PaginaBoleto* boletoDoBanco(double banco, const std::string& leiaute);
// The member one of whose controls has the object's name, by the named part.
const PaginaBoleto* boletoPor(const QObject* o, const char* PaginaBoleto::*parte);
const PaginaContas* contasDoBanco(double banco);
const PaginaContas* contasPor(const QObject* o);
// The block (0 to 3) the object is, or -1.
int blocoDe(const PaginaContas& p, const QObject* o);

// Whether the payment type switches the member's code checks on.
bool codigoConferido(const PaginaBoleto& p, const std::string& modalidade);

// Ends a check of an exit handler with the focus on alvo: kept in the control being left (a
// silent abort), or moved to alvo by throwing FocoDesviado, which the handler catches and
// ends as left.
struct FocoDesviado {};
[[noreturn]] void focaEncerra(TF_Titulo_Pagar_Detalhe_Modalidade& e, const char* alvo,
                              QObject* proprio);

inline QString texto(const char* s) {
    return QString::fromUtf8(s);
}

}  // namespace zempo::codbar
