/*
 * Fills a group of report pictures with the company logo, read once for the group.
 */
#include "forms/base/Logotipo.h"

#include <QImage>

#include "data/ZEMPO.h"
#include "platform/print/report.h"

namespace zempo {

void CarregaLogotipoEmpresa(const std::vector<print::Image*>& imagens) {
    std::vector<print::Image*> pendentes;
    for (print::Image* i : imagens)
        if (i && i->visible() && i->tag() == 0) pendentes.push_back(i);
    if (pendentes.empty()) return;
    // Marked before the read, so a missing or failing logo is not tried again at the next layout.
    for (print::Image* i : pendentes) i->setTag(1);
    try {
        const QImage logo = LogotipoEmpresa();
        if (logo.isNull()) return;
        for (print::Image* i : pendentes) i->setImage(logo);
    } catch (...) {
        // The report prints without the logo.
    }
}

}  // namespace zempo
