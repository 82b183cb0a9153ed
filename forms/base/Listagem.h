#pragma once
// The older listing of the second-generation lists: the frame and the column rules of the
// current listing (Listagem5.h), built from a data-bound grid; only its visible columns print,
// each title aligned as the grid aligns its titles and each field as its column.
#include "forms/base/Listagem5.h"

namespace zempo {

class TF_Listagem : public RelatorioListagem {
public:
    TF_Listagem();
    void CriaRelatorio(ui::DataGrid& grid);
};

}  // namespace zempo
