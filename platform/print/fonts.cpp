#include "platform/print/fonts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <map>
#include <memory>
#include <tuple>

#include "platform/print/printerror.h"

namespace zempo::print {

namespace {
constexpr double kRefDpi = 1200.0;

const QImage& referenceDevice() {
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        int dpm = qRound(kRefDpi / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}
}  // namespace

void requireGuiApplication() {
    if (!qGuiApp) throw PrintError("Impressão requer uma aplicação gráfica (QGuiApplication)");
}

QFont qFontFor(const Font& font, double pointSize) {
    QFont f(QString::fromStdString(font.family));
    f.setPointSizeF(pointSize > 0 ? pointSize : 1);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

struct TextMeasure::Impl {
    QFontMetricsF fm;
    explicit Impl(const QFont& f) : fm(f, &referenceDevice()) {}
};

TextMeasure::TextMeasure(const Font& font) {
    requireGuiApplication();
    d = std::make_unique<Impl>(qFontFor(font, font.size));
}

TextMeasure::~TextMeasure() = default;

double TextMeasure::width(std::string_view text) const {
    return d->fm.horizontalAdvance(qs(text)) * 25.4 / kRefDpi;
}

double TextMeasure::lineHeight() const {
    return d->fm.lineSpacing() * 25.4 / kRefDpi;
}

std::vector<std::string> TextMeasure::wrap(std::string_view text, double width) const {
    std::vector<std::string> out;
    double limit = width * kRefDpi / 25.4;
    QString all = qs(text);
    const QStringList paragraphs = all.split(QLatin1Char('\n'));
    for (QString para : paragraphs) {
        if (para.endsWith(QLatin1Char('\r'))) para.chop(1);
        if (para.isEmpty()) {
            out.emplace_back();
            continue;
        }
        qsizetype start = 0;
        const qsizetype n = para.size();
        while (start < n) {
            // The longest piece from start that fits; prefer to end it at a blank.
            qsizetype end = start;
            qsizetype lastBreak = -1;
            double used = 0;
            while (end < n) {
                used += d->fm.horizontalAdvance(para[end]);
                if (used > limit) break;
                if (para[end] == QLatin1Char(' ')) lastBreak = end;
                ++end;
            }
            if (end >= n) {
                out.push_back(para.mid(start).toStdString());
                break;
            }
            qsizetype cut;
            qsizetype next;
            if (lastBreak >= start) {
                cut = lastBreak;  // the blank itself is dropped
                next = lastBreak + 1;
            } else {
                cut = std::max(end, start + 1);  // a word wider than the line: cut inside it
                next = cut;
            }
            QString piece = para.mid(start, cut - start);
            while (piece.endsWith(QLatin1Char(' '))) piece.chop(1);
            out.push_back(piece.toStdString());
            start = next;
            while (start < n && para[start] == QLatin1Char(' ')) ++start;
        }
    }
    return out;
}

std::string TextMeasure::cut(std::string_view text, double width) const {
    const QString all = qs(text);
    const double limit = width * kRefDpi / 25.4;
    if (d->fm.horizontalAdvance(all) <= limit) return std::string(text);
    // A cut text says so: it ends in an ellipsis, which takes its room from the text.
    const QString ellipsis(QChar(0x2026));
    const double room = limit - d->fm.horizontalAdvance(ellipsis);
    if (room < 0) return {};
    // Whole characters: a surrogate pair or a base letter with its marks stays together.
    qsizetype lo = 0, hi = all.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (d->fm.horizontalAdvance(all.left(mid)) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    while (lo > 0 && lo < all.size() &&
           (all[lo].isLowSurrogate() || all[lo].category() == QChar::Mark_NonSpacing))
        --lo;
    // Blanks before the cut go, so that the ellipsis follows the last letter kept.
    QString kept = all.left(lo);
    while (kept.endsWith(QLatin1Char(' '))) kept.chop(1);
    return (kept + ellipsis).toStdString();
}

const TextMeasure& measureFor(const Font& font) {
    using Key = std::tuple<std::string, double, bool, bool, bool>;
    static std::map<Key, std::unique_ptr<TextMeasure>> cache;
    Key k{font.family, font.size, font.bold, font.italic, font.underline};
    auto it = cache.find(k);
    if (it == cache.end()) it = cache.emplace(k, std::make_unique<TextMeasure>(font)).first;
    return *it->second;
}

}  // namespace zempo::print
