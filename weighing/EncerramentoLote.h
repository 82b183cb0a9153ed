#pragma once
// Closing and reopening the weighing of a slaughter lot, for every screen that does it (the
// carcass weighing screen's "&Encerrar" / "Li&berar" and the close of the reclassification of
// weighings). Plain routines on the session: each writes the audit row first, asks its
// question, calls the lot package in a block that commits and then quarters (or reverses the
// quartering of) the lot's listed carcasses, one block and commit per carcass. A package
// failure reaches the caller with the lot as it was; a failure in the quartering loop reaches
// it with the package step and the carcasses before the failing one done. Since the packages
// may run again on a lot in the state they leave, a lot whose quartering failed halfway is
// completed by releasing and closing it again.
#include <string>

namespace zempo::db {
class Session;
}

namespace zempo {

struct EncerramentoLote {
    double lote = 0;     // the lot of the weighing list
    double empresa = 0;  // the company chosen on the screen
    // The company's purchase parameter informar_animais_mortos: 1 asks for the dead animals.
    int informarAnimaisMortos = 0;
    // The caption of the button pressed and the form, for the audit row.
    std::string legenda;
    std::string form = "F_CarcacaPesagem";
    // The reclassification's close: the typification bonus is updated in the close's block
    // and a lot already closed is refused with a warning.
    bool bonusTipificacao = false;
};

// "(" + caption + ") - Lote: " + lot + " - Usuário: " + database user + " - Data: " + the
// server's date and time in the workstation's format.
std::string TextoAuditoriaLote(const std::string& legenda, double lote);

// Closes the lot's weighing (after "Deseja Encerrar o Lote?" and, when asked for, the
// dead-animals dialog accepted), then quarters the listed carcasses by GERAR_ESTOQUE_ABATE of
// ZEMPO.CONFIG_ZEMPO: 'P' those the module wrote, 'E' those with a destination quartered
// virtually. True when the lot was closed.
bool EncerraPesagemLote(db::Session& s, const EncerramentoLote& e);

// Reopens the lot's weighing (refused with its message when the lot is released for invoicing;
// after "Este processo irá remover os Preços do Lote! Deseja continuar?"), which removes its
// price lines, then reverses the quartering of the same carcasses. True when it was reopened.
bool LiberaPesagemLote(db::Session& s, const EncerramentoLote& e);

}  // namespace zempo
