#pragma once
// Errors of the dataset layer itself (a field not found, a write outside edit mode, a failed
// update statement): the original platform's dataset errors. Database failures stay db::Error.
#include <stdexcept>
#include <string>

namespace zempo::db {

class DatasetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace zempo::db
