#pragma once
// The localizer of the grid components' own texts (column menus, "Total:", filter and
// grouping captions): a translation file with one section per language, in file order, each
// holding name=text lines. Inactive until a file is loaded; while inactive every text is its
// built-in one.
//
//   [Portuguese]
//   cxSGridTotal=Total:
//   [Spanish]
//   cxSGridTotal=Total:
#include <map>
#include <string>
#include <vector>

namespace zempo {

class GridLocalizer {
public:
    // Reads the file; false (and nothing changed) when it cannot be read.
    bool loadFromFile(const std::string& path);
    // The languages of the loaded file, in file order.
    const std::vector<std::string>& languages() const { return m_names; }
    // Selects a language by its index in file order (from 0); an index outside the file
    // selects nothing.
    void setLanguageIndex(int index);
    int languageIndex() const { return m_index; }
    bool active() const { return m_active; }
    void setActive(bool a) { m_active = a; }
    // The text of a name in the selected language, or the built-in text.
    std::string text(const std::string& name, const std::string& builtIn) const;

private:
    std::vector<std::string> m_names;
    std::vector<std::map<std::string, std::string>> m_texts;
    int m_index = -1;
    bool m_active = false;
};

}  // namespace zempo
