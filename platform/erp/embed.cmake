# Writes a C++ source holding the given text files, so the stand-in ERP's schema and demo data
# travel inside the binaries. Called as: cmake -DOUT=file.cpp -DFILES="a;b" -P embed.cmake
set(_body "// Generated at build time from platform/erp/schema and platform/erp/demo.\n#include \"platform/erp/embedded.h\"\nnamespace zempo::erp {\nconst std::vector<EmbeddedFile>& embeddedFiles() {\n    static const std::vector<EmbeddedFile> kFiles = {\n")
string(REPLACE "|" ";" FILES "${FILES}")
foreach(_f IN LISTS FILES)
    file(READ ${_f} _text)
    get_filename_component(_dir ${_f} DIRECTORY)
    get_filename_component(_group ${_dir} NAME)
    get_filename_component(_name ${_f} NAME)
    string(APPEND _body "        {\"${_group}/${_name}\", R\"zsql(${_text})zsql\"},\n")
endforeach()
string(APPEND _body "    };\n    return kFiles;\n}\n}  // namespace zempo::erp\n")
file(WRITE ${OUT}.tmp "${_body}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
