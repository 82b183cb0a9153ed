#pragma once
// Failures of the printing layer: a document that cannot be laid out or written, an output that
// cannot be reached. Database failures inside a report stay db::Error.
#include <stdexcept>
#include <string>

namespace zempo::print {

class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zempo::print
