#pragma once
// Opening a written file with the desktop's handler for its type (the spreadsheet program
// for .xlsx, the PDF reader for .pdf). The opener is a service: tests install their own.
#include <functional>
#include <string>

namespace zempo::print {

// True when the desktop accepted the file.
bool openWithDesktop(const std::string& path);

using DesktopOpener = std::function<bool(const std::string& path)>;
// Installs an opener; an empty one restores the desktop's.
void setDesktopOpener(DesktopOpener opener);

}  // namespace zempo::print
