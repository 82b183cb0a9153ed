#include "data/grid_localizer.h"

#include <fstream>

namespace zempo {

namespace {
std::string trimmedLine(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}
}  // namespace

bool GridLocalizer::loadFromFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::vector<std::string> names;
    std::vector<std::map<std::string, std::string>> texts;
    for (std::string line; std::getline(in, line);) {
        const std::string t = trimmedLine(line);
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            names.push_back(trimmedLine(t.substr(1, t.size() - 2)));
            texts.emplace_back();
            continue;
        }
        const size_t eq = t.find('=');
        if (eq == std::string::npos || texts.empty()) continue;
        texts.back()[trimmedLine(t.substr(0, eq))] = t.substr(eq + 1);
    }
    if (in.bad()) return false;
    m_names = std::move(names);
    m_texts = std::move(texts);
    m_index = -1;
    return true;
}

void GridLocalizer::setLanguageIndex(int index) {
    m_index = index >= 0 && index < static_cast<int>(m_texts.size()) ? index : -1;
}

std::string GridLocalizer::text(const std::string& name, const std::string& builtIn) const {
    if (!m_active || m_index < 0) return builtIn;
    const auto& texts = m_texts[static_cast<size_t>(m_index)];
    const auto it = texts.find(name);
    return it == texts.end() ? builtIn : it->second;
}

}  // namespace zempo
