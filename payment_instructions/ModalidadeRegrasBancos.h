#pragma once
// The payment types of Banrisul (41), Safra (422), Sofisa (637) and Sicoob (756) come from the
// bank's database list; their rules test a code against fixed list texts such as
// "01, 03, 05, 10, 41, 43, 45". The rules themselves are members of the instruction editor
// (TF_Titulo_Pagar_Detalhe_Modalidade), run by its dispatch: per bank a view routine (sub-tab,
// controls, clearing-house code) and then a column adjuster (new rows only).
#include <string>

namespace zempo {

// A group test of these banks: the code occurs in the list text. An empty code belongs to no
// group.
bool ModalidadeNoGrupo(const char* lista, const std::string& codigo);

}  // namespace zempo
