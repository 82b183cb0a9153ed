#pragma once
// The session company's logo in report pictures.
#include <vector>

namespace zempo {
namespace print {
class Image;
}

// Puts the logo into the pictures the first time a run prints them: a picture that is visible
// and not yet marked (tag 0) is marked (tag 1) and gets the logo, read once for all of them. A
// company without a logo, or a logo that cannot be read, leaves them empty and the report
// prints without it. Null pointers are skipped, so a layout without the picture may pass it.
void CarregaLogotipoEmpresa(const std::vector<print::Image*>& imagens);
inline void CarregaLogotipoEmpresa(print::Image& imagem) {
    CarregaLogotipoEmpresa(std::vector<print::Image*>{&imagem});
}

}  // namespace zempo
