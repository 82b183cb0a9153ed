/*
 * Holds the one handler in a function-local static, so it exists from its first use, and moves
 * each document into it instead of keeping a copy.
 */
#include "platform/print/preview.h"

#include <utility>

#include "platform/print/printerror.h"

namespace zempo::print {

namespace {
PreviewHandler& installed() {
    static PreviewHandler h;
    return h;
}
}  // namespace

PreviewHandler setPreviewHandler(PreviewHandler handler) {
    return std::exchange(installed(), std::move(handler));
}

void showPreview(Document doc, const std::string& title) {
    if (!installed()) throw PrintError("Nenhuma janela de visualização está disponível.");
    installed()(std::move(doc), title);
}

}  // namespace zempo::print
