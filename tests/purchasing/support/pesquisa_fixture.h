#pragma once
// Answers the next search dialog (TF_PesquisaGlobal5) of a purchasing screen as a user does:
// the row whose first column is valor is chosen with OK; a null valor cancels. The first column
// of every row offered is appended to oferecidos when given.
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace zempo::test {

class ModalHandler;

void EscolheNaPesquisa5(ModalHandler& modal, const db::Value& valor,
                        std::vector<std::string>* oferecidos = nullptr);

}  // namespace zempo::test
