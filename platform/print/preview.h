#pragma once
// The preview of a document the printing layer composed itself (the fixed-width printer's
// "preview" output). The application has one preview window, the one every report shows in;
// the layer that owns it installs it here, so that a weighing list and a statement are read in
// the same window with the same controls.
#include <functional>
#include <string>

#include "platform/print/pagemodel.h"

namespace zempo::print {

using PreviewHandler = std::function<void(Document doc, const std::string& title)>;

// Installs the preview (an empty handler removes it); returns the one it replaces.
PreviewHandler setPreviewHandler(PreviewHandler handler);

// Shows the document in the installed preview; throws PrintError when none is installed.
void showPreview(Document doc, const std::string& title);

}  // namespace zempo::print
