#pragma once
// Fonts and text measuring shared by the layout code and the painters. Layout measures on a
// reference device of 1200 dots to the inch, the PDF writer's resolution, without hinting, so
// that a text measured at layout time has the same width on every output.
#include <QFont>
#include <QString>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/print/pagemodel.h"

namespace zempo::print {

// Throws PrintError when no QGuiApplication exists (fonts need one).
void requireGuiApplication();

// The Qt font of a report font at the given point size (the painter's device resolution taken
// into account by the caller).
QFont qFontFor(const Font& font, double pointSize);

inline QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Measures in millimetres.
class TextMeasure {
public:
    explicit TextMeasure(const Font& font);
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;
    ~TextMeasure();
    double width(std::string_view text) const;
    double lineHeight() const;  // the distance from one line to the next
    // Breaks the text into lines no wider than width: at blanks where it can, inside a word
    // that is wider than the line by itself; "\n" always breaks (a "\r" before it is dropped).
    std::vector<std::string> wrap(std::string_view text, double width) const;
    // The text when it fits width; otherwise its longest leading part (whole characters,
    // trailing blanks dropped) that fits with an ellipsis ("…") after it, and the ellipsis
    // (nothing when not even the ellipsis fits).
    std::string cut(std::string_view text, double width) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A measure kept for the font (user-interface thread only).
const TextMeasure& measureFor(const Font& font);

}  // namespace zempo::print
