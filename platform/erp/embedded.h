#pragma once
// Text files of the stand-in ERP (schema DDL, demo data) compiled into the binaries.
#include <string>
#include <vector>

namespace zempo::erp {

struct EmbeddedFile {
    const char* name;  // "schema/zempo.sql", "demo/10_empresas.sql"
    const char* text;
};

const std::vector<EmbeddedFile>& embeddedFiles();

}  // namespace zempo::erp
