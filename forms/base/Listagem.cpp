/*
 * Ties the older listing to its two fixed choices: generation Antiga, origin Grade.
 */
#include "forms/base/Listagem.h"

namespace zempo {

TF_Listagem::TF_Listagem() : RelatorioListagem(Geracao::Antiga) {}

void TF_Listagem::CriaRelatorio(ui::DataGrid& grid) {
    montaColunas(grid, OrigemGrade::Grade);
}

}  // namespace zempo
