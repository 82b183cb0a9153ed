#pragma once
// The page model: what lands where on which page. Reports and the fixed-width printer lay their
// documents out into it; the preview, the printer and the PDF writer paint it; tests read it.
//
// Coordinates are millimetres from the top-left corner of the paper (margins included), y
// downwards. A text item is drawn inside its rectangle: top-aligned, horizontally as its
// alignment says, never clipped. Texts are UTF-8.
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <string>
#include <string_view>
#include <vector>

namespace zempo::print {

enum class Orientation { Portrait, Landscape };

enum class HAlign { Left, Center, Right };

// A type face of a report text. The size is in points.
struct Font {
    std::string family = "DejaVu Sans";
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    unsigned color = 0x000000;  // 0xRRGGBB

    Font() = default;
    Font(double pointSize, bool isBold = false) : size(pointSize), bold(isBold) {}
    Font(std::string fam, double pointSize, bool isBold = false)
        : family(std::move(fam)), size(pointSize), bold(isBold) {}
    friend bool operator==(const Font&, const Font&) = default;
};

struct PageItem {
    enum class Kind { Text, Line, Rect, Image };
    Kind kind = Kind::Text;
    // Text, Rect, Image: the box. Line: from rect.topLeft() to rect.bottomRight() (a zero
    // height is a horizontal line, a zero width a vertical one).
    QRectF rect;
    std::string text;
    Font font;
    HAlign align = HAlign::Left;
    // When above 0 the text is drawn one character every charPitch millimetres, the glyphs
    // scaled horizontally to the pitch (the fixed-width printer's columns).
    double charPitch = 0;
    double penWidth = 0.2;  // Line, Rect: in millimetres; 0 draws no frame
    bool filled = false;    // Rect
    unsigned fillColor = 0xFFFFFF;
    QImage image;      // Image: drawn scaled into rect
    std::string name;  // the component that printed it (may be empty)
};

struct Page {
    QSizeF size{210, 297};  // mm
    std::vector<PageItem> items;

    // The text items, in the order they were placed.
    std::vector<const PageItem*> texts() const;
    // The first text item whose text equals / contains the given text; nullptr when none.
    const PageItem* findText(std::string_view exact) const;
    const PageItem* findTextContaining(std::string_view part) const;
    // Every text item printed by the named component, in placement order.
    std::vector<const PageItem*> textsOf(std::string_view componentName) const;
    // The texts of the page read in lines: items whose tops lie within half a millimetre of each
    // other form one line, ordered left to right and joined by one blank; lines joined by "\n".
    std::string plainText() const;
};

struct Document {
    std::string title;
    std::vector<Page> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    const Page& page(int number) const;  // 1-based; throws PrintError when out of range
};

// Paper sizes in millimetres (portrait).
constexpr double kA4Width = 210;
constexpr double kA4Height = 297;

// 96 pixels to the inch: the unit screen layouts are given in.
constexpr double pixelsToMm(double px) {
    return px * 25.4 / 96.0;
}

}  // namespace zempo::print
