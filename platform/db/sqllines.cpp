#include "platform/db/sqllines.h"

#include <stdexcept>

#include "platform/db/tokenizer.h"

namespace zempo::db {

SqlLines& SqlLines::operator=(const SqlLines& other) {
    if (this != &other) {
        m_lines = other.m_lines;
        changed();
    }
    return *this;
}

void SqlLines::changed() {
    if (m_onChange) m_onChange();
}

void SqlLines::setLine(int i, std::string text) {
    m_lines.at(static_cast<size_t>(i)) = std::move(text);
    changed();
}

void SqlLines::add(std::string line) {
    m_lines.push_back(std::move(line));
    changed();
}

void SqlLines::insert(int index, std::string line) {
    if (index < 0 || index > count())
        throw std::out_of_range("SqlLines::insert: list index out of bounds");
    m_lines.insert(m_lines.begin() + index, std::move(line));
    changed();
}

void SqlLines::remove(int index) {
    if (index < 0 || index >= count())
        throw std::out_of_range("SqlLines::remove: list index out of bounds");
    m_lines.erase(m_lines.begin() + index);
    changed();
}

void SqlLines::removeFrom(int index) {
    if (index < 0) index = 0;
    if (index >= count()) return;
    m_lines.erase(m_lines.begin() + index, m_lines.end());
    changed();
}

void SqlLines::clear() {
    if (m_lines.empty()) return;
    m_lines.clear();
    changed();
}

void SqlLines::assign(const SqlLines& other) {
    *this = other;
}

void SqlLines::assign(const std::vector<std::string>& lines) {
    m_lines = lines;
    changed();
}

int SqlLines::indexOf(std::string_view text) const {
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (iequals(m_lines[i], text)) return static_cast<int>(i);
    return -1;
}

int SqlLines::lastIndexContaining(std::string_view text) const {
    for (size_t i = m_lines.size(); i-- > 0;)
        if (m_lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

int SqlLines::firstIndexContaining(std::string_view text) const {
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

std::string SqlLines::text() const {
    std::string out;
    size_t n = 0;
    for (const auto& l : m_lines) n += l.size() + 1;
    out.reserve(n);
    for (const auto& l : m_lines) {
        out += l;
        out += '\n';
    }
    return out;
}

void SqlLines::setText(std::string_view text) {
    std::vector<std::string> lines;
    size_t i = 0;
    while (i < text.size()) {
        size_t j = i;
        while (j < text.size() && text[j] != '\n' && text[j] != '\r') ++j;
        lines.emplace_back(text.substr(i, j - i));
        if (j < text.size() && text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n')
            j += 2;
        else if (j < text.size())
            ++j;
        i = j;
    }
    m_lines = std::move(lines);
    changed();
}

}  // namespace zempo::db
