#pragma once
// A list of text lines (the original's string list): the SQL of a query and the statements of
// an update object. The owner is told of every change (a query closes and re-reads its
// parameters).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zempo::db {

class SqlLines {
public:
    SqlLines() = default;
    SqlLines(const SqlLines& other) : m_lines(other.m_lines) {}  // the observer is not copied
    SqlLines& operator=(const SqlLines& other);

    int count() const { return static_cast<int>(m_lines.size()); }
    bool isEmpty() const { return m_lines.empty(); }
    const std::string& operator[](int i) const { return m_lines.at(static_cast<size_t>(i)); }
    const std::string& line(int i) const { return (*this)[i]; }
    void setLine(int i, std::string text);
    const std::vector<std::string>& lines() const { return m_lines; }

    // Appends one line (a text with line breaks is still one entry, as the original's Add).
    void add(std::string line);
    void insert(int index, std::string line);  // 0 <= index <= count()
    void remove(int index);                    // the original's Delete
    void removeFrom(int index);                // deletes index..count()-1
    void clear();
    void assign(const SqlLines& other);
    void assign(const std::vector<std::string>& lines);

    // Index of the first line equal to text, ignoring ASCII case; -1 when none.
    int indexOf(std::string_view text) const;
    // Index of the last line containing text (case-sensitive); -1 when none.
    int lastIndexContaining(std::string_view text) const;
    // Index of the first line containing text (case-sensitive); -1 when none.
    int firstIndexContaining(std::string_view text) const;

    // Every line followed by "\n" (as the original's Text, with a plain line break).
    std::string text() const;
    // Splits at "\r\n", "\n" or "\r"; a final line break adds no empty line.
    void setText(std::string_view text);

    // Called after every change.
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

    friend bool operator==(const SqlLines& a, const SqlLines& b) { return a.m_lines == b.m_lines; }

private:
    void changed();
    std::vector<std::string> m_lines;
    std::function<void()> m_onChange;
};

}  // namespace zempo::db
