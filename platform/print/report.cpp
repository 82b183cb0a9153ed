/*
 * Turns a report's bands, groups and components into a paged Document. Report::render() creates
 * one Flow, which opens pages, runs the record loop and asks components to lay themselves out as
 * Fragments, blocks of Atoms measured in millimetres; place() puts these on pages and cuts them
 * between atoms. A sub-report runs the same loop but stacks its bands into a fragment of the
 * parent band. Fields read the data set's current record, so the order of hooks, cursor moves and
 * layout matters. Page numbers and counts stay tokens until the last page is finished.
 */
#include "platform/print/report.h"

#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/db/datasource.h"
#include "platform/db/datetime.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/print/fonts.h"
#include "platform/print/render.h"

namespace zempo::print {

// ---------------------------------------------------------------------------------------------
// Laid-out output

// Items that go to a page together; coordinates relative to the fragment's top-left corner.
struct Atom {
    // The extent that place() tests against the page end. It is kept apart from the item
    // rectangles because a line's pen, or a merged band's full height, can reach further than they
    // do.
    double top = 0;
    double bottom = 0;
    std::vector<PageItem> items;
};

struct Fragment {
    // The space the fragment takes up on the page, which may be more than its atoms cover; place()
    // advances by this value, not by the lowest atom.
    double height = 0;
    std::vector<Atom> atoms;

    // Each item gets an atom of its own, so a page break may fall between any two items until
    // merge() joins them. The bottom is never above the top, even for a rectangle of negative
    // height.
    void add(PageItem item) {
        Atom a;
        a.top = item.rect.top();
        a.bottom = std::max(item.rect.bottom(), item.rect.top());
        a.items.push_back(std::move(item));
        atoms.push_back(std::move(a));
    }
    // Atom extents and item rectangles move together; page breaks are chosen by the first and
    // painting uses the second.
    void translate(double dx, double dy) {
        for (Atom& a : atoms) {
            a.top += dy;
            a.bottom += dy;
            for (PageItem& it : a.items) it.rect.translate(dx, dy);
        }
    }
    // Takes over the other fragment's atoms but leaves this height alone, so the caller has to
    // account for the added space.
    void append(Fragment&& other, double dx, double dy) {
        other.translate(dx, dy);
        for (Atom& a : other.atoms) atoms.push_back(std::move(a));
    }
    // One atom holding everything: the fragment goes to a page whole.
    void merge() {
        // place() treats a fragment of one atom as unsplittable. A lone atom is stretched to the
        // full height, and a fragment with no atoms stays empty but keeps its height as blank
        // space.
        if (atoms.size() <= 1) {
            if (atoms.size() == 1) {
                atoms[0].top = 0;
                atoms[0].bottom = height;
            }
            return;
        }
        Atom all;
        all.top = 0;
        all.bottom = height;
        for (Atom& a : atoms)
            for (PageItem& it : a.items) all.items.push_back(std::move(it));
        atoms.clear();
        atoms.push_back(std::move(all));
    }
};

// Page values are resolved when the page they land on is known: a token "\x1f<n>\x1f" in a text
// refers to an entry of the flow's page-value list. Outside the anonymous namespace: the
// flow, declared in the header, holds them.
struct PageValue {
    SystemVariable::Type type;
    // Applies to a lone page number or page count; the combined "Página n de m" text does not use
    // it.
    std::string format;
};

namespace {

// Slack in millimetres for sums of doubles, so that a band which fits exactly is not sent to the
// next page by rounding.
constexpr double kEps = 1e-6;

std::string formatNumber(const std::string& format, double v) {
    if (format.empty()) return db::floatToStr(v);
    return db::formatFloat(format, v);
}

PageItem textItem(const Font& font, HAlign align, const QRectF& r, std::string text,
                  const std::string& name) {
    PageItem it;
    it.kind = PageItem::Kind::Text;
    it.rect = r;
    it.text = std::move(text);
    it.font = font;
    it.align = align;
    it.name = name;
    return it;
}

// A pipeline that is set decides the query; otherwise it is the data set of the band's own report,
// which inside a sub-report is the child. No query or a closed one gives nullptr, and the callers
// then print without data, while a name missing from an open query throws.
const db::Field* resolveField(const DataPipeline& p, Band& band, const std::string& field,
                              const std::string& component) {
    db::Query* q = p.isSet() ? p.query() : band.report().dataSet();
    if (!q || !q->active()) return nullptr;
    const db::Field* f = q->findField(field);
    if (!f)
        throw PrintError("Relatório: o campo " + field + " do componente " + component +
                         " não existe em " +
                         (q->name().empty() ? "o conjunto de dados" : q->name()));
    return f;
}

std::function<void(Report&)>& screenPreview() {
    static std::function<void(Report&)> fn;
    return fn;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The flow: pages of the top report, and the record loop shared with sub-reports.

struct Flow {
    Report& root;
    Document doc;
    // Taken once per rendering, so every page shows the same date and time.
    double printDateTime = 0;
    // Tokens hold indexes into this list, so entries are only appended while pages are laid out.
    std::vector<PageValue> pageValues;

    // The next free position on the current page, measured from the paper's top edge.
    double y = 0;
    // Where body content must end: above the bottom margin and the space kept for the page footer.
    double contentBottom = 0;
    // True once place() has put something on the current page. Headers and the title do not count;
    // place() relies on this to know that a further page would offer no more room.
    bool pageHasBody = false;
    bool finishing = false;

    explicit Flow(Report& r) : root(r) {}

    // The first call returns "\x1f0\x1f", the second "\x1f1\x1f". A page header laid out again on
    // each page adds a new entry each time. Alignment is applied when painting, so the token's own
    // length does not disturb the layout.
    std::string pageToken(SystemVariable::Type type, const std::string& format) {
        pageValues.push_back({type, format});
        return "\x1f" + std::to_string(pageValues.size() - 1) + "\x1f";
    }

    // ---- components of a band or region
    Fragment layoutComponents(const std::vector<std::unique_ptr<Component>>& comps,
                              double designHeight) {
        struct Laid {
            Component* c;
            Fragment f;
            // How far the component moves down because of growth above it.
            double shift = 0;
            // Laid-out height beyond the design height. It is never negative, so a component that
            // comes out shorter does not pull the ones below it up.
            double growth = 0;
        };
        std::vector<Laid> laid;
        for (const auto& up : comps) {
            // A hidden component takes no part at all: it is not laid out and pushes nothing down.
            if (!up->visible()) continue;
            Laid l{up.get(), {}};
            up->layout(*this, l.f);
            l.growth = std::max(0.0, l.f.height - up->height());
            laid.push_back(std::move(l));
        }
        // Shifts: in order of design top, each component moves down by the largest
        // shift + growth of the grown components whose design bottom lies above its top.
        std::vector<size_t> order(laid.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Sorting by top means that the shift of everything higher up is final before it is used;
        // equal tops keep the order in which they were added.
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return laid[a].c->top() < laid[b].c->top(); });
        double extra = 0;
        for (size_t k = 0; k < order.size(); ++k) {
            // Say A at 0 to 5 grows by 7, B at 6 to 11 grows by 3, and C starts at 12. B shifts by
            // 7, and C by the larger of 7 (from A) and 7 + 3 (from B), so 10. A neighbour beside
            // A, whose top lies above A's design bottom, stays where it is.
            Laid& l = laid[order[k]];
            for (size_t j = 0; j < k; ++j) {
                const Laid& s = laid[order[j]];
                if (s.growth > kEps && s.c->top() + s.c->height() <= l.c->top() + kEps)
                    l.shift = std::max(l.shift, s.shift + s.growth);
            }
            // The band grows by the largest shift plus growth, 10 in that example, which keeps the
            // designed blank space at its foot.
            extra = std::max(extra, l.shift + l.growth);
        }
        Fragment out;
        out.height = designHeight + extra;
        // Output follows the order in which components were added, not the sorted one, so
        // overlapping items paint in that order. The height is raised again where a component
        // reaches below the band's design height.
        for (Laid& l : laid) {
            double bottom = l.c->top() + l.shift + std::max(l.f.height, 0.0);
            out.height = std::max(out.height, bottom);
            out.append(std::move(l.f), l.c->left(), l.c->top() + l.shift);
        }
        return out;
    }

    // Runs the band's hook and lays it out; nothing when it is hidden.
    std::optional<Fragment> layoutBand(Band* band) {
        if (!band) return std::nullopt;
        // The hook runs first because it may hide the band or change its components, and both are
        // read right after.
        if (band->beforePrint) band->beforePrint(*band);
        if (!band->visible()) return std::nullopt;
        Fragment f = layoutComponents(band->components(), band->height());
        // A band that kept its design height becomes one atom and is never divided between pages.
        // A grown one keeps its atoms, so a long memo or sub-report can continue on the next page.
        if (f.height <= band->height() + kEps) f.merge();
        return f;
    }

    // ---- pages
    Page& page() { return doc.pages.back(); }

    void put(Fragment& f, double atY) {
        // Turns fragment coordinates into paper coordinates. The items are moved out, so
        // afterwards only the fragment's height may still be used.
        const double left = root.margins().left();
        for (Atom& a : f.atoms)
            for (PageItem& it : a.items) {
                it.rect.translate(left, atY);
                page().items.push_back(std::move(it));
            }
    }

    void startPage() {
        Page p;
        p.size = root.pageSize();
        // The page has to be in the document before any band is laid out, since put() writes to
        // the last page.
        doc.pages.push_back(std::move(p));
        y = root.margins().top();
        // The footer's design height is reserved before its hook runs, so the space stays free
        // even when the hook hides it. With 297 mm of paper, a bottom margin of 10 and a footer of
        // 8, the body ends at 279.
        double footer = root.m_pageFooter ? root.m_pageFooter->height() : 0;
        contentBottom = root.pageSize().height() - root.margins().bottom() - footer;
        pageHasBody = false;
        if (auto f = layoutBand(root.m_pageHeader.get())) {
            put(*f, y);
            y += f->height;
        }
        // The title prints once, on the first page, between the page header and the column header;
        // those two return on every page.
        if (doc.pages.size() == 1)
            if (auto f = layoutBand(root.m_title_.get())) {
                put(*f, y);
                y += f->height;
            }
        if (auto f = layoutBand(root.m_columnHeader.get())) {
            put(*f, y);
            y += f->height;
        }
    }

    void finishPage() {
        if (!root.m_pageFooter) return;
        // The footer is laid out when its page is complete, so its fields read the record that is
        // current at that moment, and it stands at a fixed place however far the body reached.
        double footerTop =
            root.pageSize().height() - root.margins().bottom() - root.m_pageFooter->height();
        if (auto f = layoutBand(root.m_pageFooter.get())) put(*f, footerTop);
    }

    void newPage() {
        // The footer goes first, because finishPage() writes to the last page and startPage() adds
        // a new one.
        finishPage();
        startPage();
    }

    // Places a fragment at the flow's position, going to further pages as needed.
    void place(Fragment f) {
        // Each round either places the whole fragment, places the part that fits and goes on with
        // the rest, or opens a page and tries again. On a page without body content something is
        // always placed, which is what ends the loop.
        for (;;) {
            double avail = contentBottom - y;
            if (f.height <= avail + kEps) {
                put(f, y);
                y += f.height;
                pageHasBody = true;
                return;
            }
            bool splittable = f.atoms.size() > 1;
            if (!splittable && !pageHasBody) {
                // Taller than a whole page: it goes here and runs over.
                put(f, y);
                y += f.height;
                pageHasBody = true;
                return;
            }
            if (splittable) {
                // The cut is the highest top among the atoms that cross the page end, so no atom
                // is divided. With 20 mm left and three lines of 8 mm, only the third (16 to 24)
                // crosses, and the cut falls at 16.
                double breakY = f.height;
                for (const Atom& a : f.atoms)
                    if (a.bottom > avail + kEps) breakY = std::min(breakY, a.top);
                if (breakY <= kEps && !pageHasBody) {
                    // Not even the first line fits an empty page: it goes here anyway.
                    breakY = 0;
                    for (const Atom& a : f.atoms)
                        if (a.top <= kEps) breakY = std::max(breakY, a.bottom);
                    // Here the atoms at the top have no height of their own. A cut at zero would
                    // move nothing and the loop would open pages without end, so the fragment goes
                    // down whole.
                    if (breakY <= kEps) {
                        put(f, y);
                        y += f.height;
                        pageHasBody = true;
                        return;
                    }
                }
                if (breakY > kEps) {
                    Fragment now, rest;
                    now.height = breakY;
                    // In the example above, 24 mm cut at 16 leaves a rest of 8 mm.
                    rest.height = std::max(0.0, f.height - breakY);
                    for (Atom& a : f.atoms) {
                        // An atom beside the cut goes with the rest if it starts at or below it,
                        // even when it would still have fitted on this page.
                        if (a.top < breakY - kEps) {
                            now.atoms.push_back(std::move(a));
                        } else {
                            rest.atoms.push_back(std::move(a));
                        }
                    }
                    // The rest is measured from the cut again, as if it were a new fragment with
                    // its top at 0.
                    rest.translate(0, -breakY);
                    put(now, y);
                    y += breakY;
                    pageHasBody = true;
                    // Only blank height is left, so it is added to the position without opening a
                    // page; the next fragment breaks if there is no room after it.
                    if (rest.atoms.empty()) {
                        y += rest.height;
                        return;
                    }
                    newPage();
                    f = std::move(rest);
                    continue;
                }
            }
            // Nothing could be cut off here although the page already holds body content, so the
            // fragment is tried again on a fresh page.
            newPage();
        }
    }

    // ---- the record loop of a report (the top report or a sub-report)
    using Emit = std::function<void(Band&, Fragment&&)>;

    static void collectCalcs(const std::vector<std::unique_ptr<Component>>& comps,
                             std::vector<DBCalc*>& out) {
        // Goes into regions but not into sub-reports, whose totals are reset and accumulated by
        // their own run of runBody().
        for (const auto& c : comps) {
            if (auto* calc = dynamic_cast<DBCalc*>(c.get())) out.push_back(calc);
            if (auto* reg = dynamic_cast<Region*>(c.get())) collectCalcs(reg->components(), out);
        }
    }

    std::vector<DBCalc*> calcsOf(Report& r) {
        std::vector<DBCalc*> out;
        for (Band* b : {r.m_pageHeader.get(), r.m_title_.get(), r.m_columnHeader.get(),
                        r.m_detail.get(), r.m_summary.get(), r.m_pageFooter.get()})
            if (b) collectCalcs(b->components(), out);
        for (auto& g : r.m_groups) {
            collectCalcs(g->header().components(), out);
            collectCalcs(g->footer().components(), out);
        }
        return out;
    }

    void printBand(Band* band, const Emit& sink) {
        if (auto f = layoutBand(band)) sink(*band, std::move(*f));
    }

    // Title and column header are the caller's for the top report (they belong to the page).
    void runBody(Report& r, const Emit& sink, bool isTop) {
        // A sub-report comes through here once for every time its parent band is laid out, so its
        // totals have to start from zero on each run.
        std::vector<DBCalc*> calcs = calcsOf(r);
        for (DBCalc* c : calcs) c->reset();
        if (!isTop) {
            printBand(r.m_title_.get(), sink);
            printBand(r.m_columnHeader.get(), sink);
        }
        db::Query* q = r.dataSet();
        const size_t n = r.m_groups.size();
        if (q && q->active() && !q->isEmpty()) {
            std::vector<const db::Field*> keys;
            // Break fields are looked up once, before the first record, so a wrong name fails
            // before any group or detail is printed.
            for (auto& g : r.m_groups) {
                const db::Field* f = q->findField(g->breakField());
                if (!f)
                    throw PrintError("Relatório: o campo de quebra " + g->breakField() +
                                     " não existe em " + q->name());
                keys.push_back(f);
            }
            std::vector<bool> groupSeen(n, false);
            // For the top report render() has already gone to the first record, before the first
            // page header was laid out.
            if (!isTop) q->first();
            // The outermost group whose header is due. It starts at 0, so the first record opens
            // every group.
            size_t level = 0;
            while (!q->eof()) {
                for (size_t g = level; g < n; ++g) {
                    Group* grp = r.m_groups[g].get();
                    // Totals belonging to a group are cleared before its header is laid out. A
                    // total without a reset group matches none here and runs over the whole
                    // report.
                    for (DBCalc* c : calcs)
                        if (c->resetGroup() == grp) c->reset();
                    // The first occurrence of a group does not force a page, nor does one that
                    // finds the page still without body content. Inside a sub-report the option
                    // has no effect, since pages belong to the top report.
                    if (isTop && grp->newPage() && groupSeen[g] && pageHasBody) newPage();
                    groupSeen[g] = true;
                    printBand(&grp->header(), sink);
                }
                // Runs before the detail band, so a running total printed there includes the
                // current record, and runs once per record whether or not the band is visible.
                for (DBCalc* c : calcs) c->accumulate();
                printBand(r.m_detail.get(), sink);
                // Breaks are found by comparing with the next row while the cursor stays put, so
                // group footers still read the last record of their own group.
                const int row = q->currentRow();
                const bool last = row + 1 >= q->rowCount();
                size_t breakLevel = n;
                if (last) {
                    breakLevel = 0;
                } else {
                    // The outermost changed key decides. With groups by city and then customer, a
                    // new city gives 0 and closes both, while a new customer in the same city
                    // gives 1 and closes only the inner one.
                    for (size_t g = 0; g < n; ++g)
                        if (!sameKey(keys[g]->valueAt(row), keys[g]->valueAt(row + 1))) {
                            breakLevel = g;
                            break;
                        }
                }
                // Footers close from the innermost group outwards: with two groups and a break
                // level of 0 this visits 1 and then 0, and with a break level of 2 it visits none.
                for (size_t g = n; g-- > breakLevel;) printBand(&r.m_groups[g]->footer(), sink);
                level = breakLevel;
                // Leaves without moving on, so the summary and the last page footer still read the
                // last record.
                if (last) break;
                q->next();
            }
        }
        // The summary is printed even when the data set is closed or has no records.
        printBand(r.m_summary.get(), sink);
    }

    static bool sameKey(const db::Value& a, const db::Value& b) {
        // Two numbers compare by value, whatever type each is held in; anything else uses the
        // values' own equality.
        if (a.isNumber() && b.isNumber()) return a.asFloat() == b.asFloat();
        return a == b;
    }

    // Replaces the page-value tokens once every page is known.
    void resolvePageValues() {
        // Page headers are laid out before the later pages exist, so the count can only be filled
        // in here, after the last page.
        const int count = doc.pageCount();
        for (int p = 0; p < count; ++p) {
            for (PageItem& it : doc.pages[static_cast<size_t>(p)].items) {
                if (it.kind != PageItem::Kind::Text) continue;
                std::string& s = it.text;
                size_t pos = 0;
                while ((pos = s.find('\x1f', pos)) != std::string::npos) {
                    size_t end = s.find('\x1f', pos + 1);
                    // A mark without a partner is not a token; the rest of the text stays as it
                    // is.
                    if (end == std::string::npos) break;
                    size_t idx = std::stoul(s.substr(pos + 1, end - pos - 1));
                    const PageValue& v = pageValues.at(idx);
                    std::string text;
                    switch (v.type) {
                        case SystemVariable::PageNumber:
                            text = formatNumber(v.format, p + 1);
                            break;
                        case SystemVariable::PageCount:
                            text = formatNumber(v.format, count);
                            break;
                        // Of the types that SystemVariable::layout() turns into tokens, only
                        // PageNofM is left for this case.
                        default:
                            text =
                                "Página " + std::to_string(p + 1) + " de " + std::to_string(count);
                    }
                    s.replace(pos, end - pos + 1, text);
                    // Continues after the inserted text, so the replacement itself is not searched
                    // for tokens.
                    pos += text.size();
                }
            }
        }
    }
};

// ---------------------------------------------------------------------------------------------
// Pipelines and components

db::Query* DataPipeline::query() const {
    // A data source wins over a directly set query and is asked on each call, so a change of its
    // data set is followed.
    if (m_source) return m_source->dataSet();
    return m_query;
}

Component::Component(Kind kind, Band& band, std::string name, const QRectF& rect)
    : m_kind(kind), m_band(&band), m_name(std::move(name)), m_rect(rect) {}

Component::~Component() = default;

Label::Label(Band& band, std::string name, const QRectF& rect, std::string text)
    : TextComponent(Kind::Label, band, std::move(name), rect), m_text(std::move(text)) {}

void Label::layout(Flow&, Fragment& out) {
    // The height is the design height whatever the text; a long caption is neither wrapped nor
    // cut, and painting lets it run past the rectangle.
    out.height = height();
    out.add(textItem(m_font, m_align, QRectF(0, 0, width(), height()), m_text, name()));
}

DBText::DBText(Band& band, std::string name, const QRectF& rect, std::string field)
    : TextComponent(Kind::DBText, band, std::move(name), rect), m_field(std::move(field)) {}

std::string DBText::currentText() const {
    const db::Field* f = resolveField(m_pipeline, band(), m_field, name());
    if (!f) return {};
    db::Value v = f->value();
    // Null gives an empty text before any format is applied, so it does not print as a zero or as
    // a date.
    if (v.isNull()) return {};
    if (m_format.empty()) return f->displayText();
    // A column of Unknown type is judged by the value it holds, so a computed number still gets
    // its number format. Texts ignore the format altogether.
    if (db::isNumericType(f->dataType()) ||
        (f->dataType() == db::DataType::Unknown && v.isNumber()))
        return db::formatFloat(m_format, v.asFloat());
    if (db::isDateType(f->dataType())) return db::formatDateTime(m_format, v.asDateTime().days);
    return f->displayText();
}

void DBText::layout(Flow&, Fragment& out) {
    out.height = height();
    std::string text = currentText();
    // A text wider than its field is cut to the field, so that it never runs over the field
    // beside it. Numbers and dates print whole: cut short, they would read as other values.
    const db::Field* f = resolveField(m_pipeline, band(), m_field, name());
    // The type tests match those in currentText(); if the two drift apart, a formatted number
    // could be cut short.
    const bool whole = f && (db::isNumericType(f->dataType()) || db::isDateType(f->dataType()) ||
                             (f->dataType() == db::DataType::Unknown && f->value().isNumber()));
    if (!whole && !text.empty()) text = measureFor(m_font).cut(text, width());
    out.add(textItem(m_font, m_align, QRectF(0, 0, width(), height()), std::move(text), name()));
}

Memo::Memo(Band& band, std::string name, const QRectF& rect, std::string text)
    : TextComponent(Kind::Memo, band, std::move(name), rect), m_text(std::move(text)) {}

Memo::Memo(Kind kind, Band& band, std::string name, const QRectF& rect)
    : TextComponent(kind, band, std::move(name), rect) {}

Memo& Memo::addLine(std::string_view line) {
    // The line counter keeps an empty first line: addLine("") followed by addLine("a") gives
    // "\na", where testing the text alone would lose the break.
    if (!m_text.empty() || m_lines > 0) m_text += '\n';
    m_text.append(line);
    ++m_lines;
    return *this;
}

void Memo::layoutText(const std::string& text, Fragment& out) {
    const TextMeasure& m = measureFor(m_font);
    const double lh = m.lineHeight();
    std::vector<std::string> lines =
        text.empty() ? std::vector<std::string>{} : m.wrap(text, width());
    size_t shown = lines.size();
    // Without stretching, only whole lines that fit are shown: at a line height of 4 and a field
    // height of 10, two lines fit and a third would need 12.
    if (!m_stretch) {
        shown = 0;
        while (shown < lines.size() && (shown + 1) * lh <= height() + kEps) ++shown;
    }
    // Each line is an item of its own, so a stretched memo can be divided between pages at a line
    // boundary.
    for (size_t i = 0; i < shown; ++i)
        out.add(textItem(m_font, m_align, QRectF(0, i * lh, width(), lh), lines[i], name()));
    // A stretched memo never falls below its design height; five lines of 4 in a field of 10 give
    // 20, and that growth of 10 pushes down what lies beneath.
    out.height = m_stretch ? std::max(height(), shown * lh) : height();
}

void Memo::layout(Flow&, Fragment& out) {
    layoutText(m_text, out);
}

DBMemo::DBMemo(Band& band, std::string name, const QRectF& rect, std::string field)
    : Memo(Kind::DBMemo, band, std::move(name), rect), m_field(std::move(field)) {}

void DBMemo::layout(Flow&, Fragment& out) {
    const db::Field* f = resolveField(m_pipeline, band(), m_field, name());
    layoutText(f ? f->asString() : std::string(), out);
}

Image::Image(Band& band, std::string name, const QRectF& rect)
    : Component(Kind::Image, band, std::move(name), rect) {}

Image::Image(Kind kind, Band& band, std::string name, const QRectF& rect)
    : Component(kind, band, std::move(name), rect) {}

bool Image::loadFromData(const db::Blob& bytes) {
    QImage img;
    // Empty or undecodable data also clears an image loaded earlier, so a failed load does not
    // leave the old picture in place.
    if (bytes.empty() || !img.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                           static_cast<int>(bytes.size()))) {
        m_image = QImage();
        return false;
    }
    m_image = img;
    return true;
}

void Image::layoutImage(const QImage& img, Fragment& out) const {
    out.height = height();
    // A missing image leaves its space blank: the height is already set, but no item is added.
    if (img.isNull()) return;
    QRectF r(0, 0, width(), height());
    if (!m_stretch && img.width() > 0 && img.height() > 0) {
        // The smaller ratio keeps the whole picture inside the field. A 400 x 200 image in a 40 x
        // 30 field scales by min(0.1, 0.15) = 0.1 to 40 x 20, and is centred with 5 above and
        // below.
        double s = std::min(width() / img.width(), height() / img.height());
        double w = img.width() * s, h = img.height() * s;
        r = QRectF((width() - w) / 2, (height() - h) / 2, w, h);
    }
    PageItem it;
    it.kind = PageItem::Kind::Image;
    it.rect = r;
    it.image = img;
    it.name = name();
    out.add(std::move(it));
}

void Image::layout(Flow&, Fragment& out) {
    layoutImage(m_image, out);
}

DBImage::DBImage(Band& band, std::string name, const QRectF& rect, std::string field)
    : Image(Kind::DBImage, band, std::move(name), rect), m_field(std::move(field)) {}

void DBImage::layout(Flow&, Fragment& out) {
    QImage img;
    if (const db::Field* f = resolveField(m_pipeline, band(), m_field, name())) {
        db::Blob b = f->asBlob();
        // The result is not tested: data that cannot be decoded leaves the image null, and
        // layoutImage() then prints nothing.
        if (!b.empty())
            img.loadFromData(reinterpret_cast<const uchar*>(b.data()), static_cast<int>(b.size()));
    }
    layoutImage(img, out);
}

SystemVariable::SystemVariable(Band& band, std::string name, const QRectF& rect, Type type)
    : TextComponent(Kind::SystemVariable, band, std::move(name), rect), m_type(type) {}

void SystemVariable::layout(Flow& flow, Fragment& out) {
    std::string text;
    const db::DisplaySettings& s = db::displaySettings();
    switch (m_type) {
        case PageNumber:
        case PageCount:
        case PageNofM:
            // Neither the page this lands on nor the number of pages is settled yet, so a token
            // stands in until resolvePageValues().
            text = flow.pageToken(m_type, m_format);
            break;
        case PrintDate:
            text = db::formatDateTime(m_format.empty() ? s.shortDateFormat : m_format,
                                      flow.printDateTime);
            break;
        case PrintTime:
            text = db::formatDateTime(m_format.empty() ? s.longTimeFormat : m_format,
                                      flow.printDateTime);
            break;
        case PrintDateTime:
            text = db::formatDateTime(
                m_format.empty() ? s.shortDateFormat + " " + s.longTimeFormat : m_format,
                flow.printDateTime);
            break;
    }
    out.height = height();
    out.add(textItem(m_font, m_align, QRectF(0, 0, width(), height()), text, name()));
}

Line::Line(Band& band, std::string name, const QRectF& rect, Orientation o)
    : Component(Kind::Line, band, std::move(name), rect), m_orientation(o) {}

void Line::layout(Flow&, Fragment& out) {
    out.height = height();
    PageItem it;
    it.kind = PageItem::Kind::Line;
    // A horizontal line runs along the top edge of its rectangle and a vertical one along the left
    // edge; the other dimension is not used for drawing.
    it.rect = m_orientation == Horizontal ? QRectF(0, 0, width(), 0) : QRectF(0, 0, 0, height());
    it.penWidth = m_pen;
    it.name = name();
    out.add(std::move(it));
    // A horizontal line has a rectangle of no height, so its atom is extended by the pen width for
    // the page-break test.
    out.atoms.back().bottom = std::max(out.atoms.back().bottom, m_pen);
}

Shape::Shape(Band& band, std::string name, const QRectF& rect)
    : Component(Kind::Shape, band, std::move(name), rect) {}

void Shape::layout(Flow&, Fragment& out) {
    out.height = height();
    PageItem it;
    it.kind = PageItem::Kind::Rect;
    it.rect = QRectF(0, 0, width(), height());
    it.penWidth = m_pen;
    it.filled = m_filled;
    it.fillColor = m_fill;
    it.name = name();
    out.add(std::move(it));
}

CheckBox::CheckBox(Band& band, std::string name, const QRectF& rect, std::string caption)
    : TextComponent(Kind::CheckBox, band, std::move(name), rect), m_caption(std::move(caption)) {}

CheckBox& CheckBox::setDataField(DataPipeline p, std::string field, std::string checkedValue) {
    m_pipeline = p;
    m_field = std::move(field);
    m_checkedValue = std::move(checkedValue);
    return *this;
}

void CheckBox::layout(Flow&, Fragment& out) {
    bool on = m_checked;
    // With a data field set, the stored value decides by comparison with the checked value. The
    // fixed state counts only without a field, or when the query is missing or closed.
    if (!m_field.empty())
        if (const db::Field* f = resolveField(m_pipeline, band(), m_field, name()))
            on = f->asString() == m_checkedValue;
    // The box is a square on the smaller side, centred vertically; a field of 40 x 4 gives a box
    // of 4 and leaves 35 for the caption, starting at 5.
    const double box = std::min(height(), width());
    out.height = height();
    // Box, mark and caption share one atom, so a page break cannot separate them.
    Atom a;
    a.top = 0;
    a.bottom = height();
    PageItem frame;
    frame.kind = PageItem::Kind::Rect;
    frame.rect = QRectF(0, (height() - box) / 2, box, box);
    frame.penWidth = 0.2;
    frame.name = name();
    a.items.push_back(frame);
    if (on) a.items.push_back(textItem(m_font, HAlign::Center, frame.rect, "X", name()));
    if (!m_caption.empty())
        a.items.push_back(textItem(m_font, m_align,
                                   QRectF(box + 1, 0, std::max(0.0, width() - box - 1), height()),
                                   m_caption, name()));
    out.atoms.push_back(std::move(a));
}

DBCalc::DBCalc(Band& band, std::string name, const QRectF& rect, std::string field, Type type)
    : TextComponent(Kind::DBCalc, band, std::move(name), rect),
      m_field(std::move(field)),
      m_type(type) {}

Group* DBCalc::resetGroup() const {
    // An explicit choice wins, even when it is no group. Otherwise the total follows the band it
    // stands in: in a group band it restarts with that group, while other bands are created
    // without a group and total the whole report.
    return m_resetSet ? m_resetGroup : band().group();
}

void DBCalc::accumulate() {
    const db::Field* f = resolveField(m_pipeline, band(), m_field, name());
    // A null adds to neither the sum nor the count, so it does not weigh as a zero.
    if (!f || f->isNull()) return;
    m_sum += f->asFloat();
    m_count += 1;
}

void DBCalc::layout(Flow&, Fragment& out) {
    out.height = height();
    // Prints the total as it stands at this moment, so the same field differs between a header and
    // a footer.
    out.add(textItem(m_font, m_align, QRectF(0, 0, width(), height()),
                     formatNumber(m_format, value()), name()));
}

Region::Region(Band& band, std::string name, const QRectF& rect)
    : Component(Kind::Region, band, std::move(name), rect) {}

void Region::layout(Flow& flow, Fragment& out) {
    // Uses the same shifting as a band, so components push each other down inside the region, and
    // the region's own growth then pushes what lies below it in the band.
    out = flow.layoutComponents(components(), height());
}

// The child takes its name through this->name(), because the parameter of the same name has
// already been moved from.
SubReport::SubReport(Band& band, std::string name, const QRectF& rect)
    : Component(Kind::SubReport, band, std::move(name), rect),
      m_report(std::make_unique<Report>(this->name())) {}

SubReport::~SubReport() = default;

void SubReport::layout(Flow& flow, Fragment& out) {
    Report& child = *m_report;
    // The hook comes before the data set is read, since it may choose or open the query for the
    // current parent record.
    if (child.beforePrint) child.beforePrint(child);
    db::Query* q = child.dataSet();
    db::Bookmark saved;
    // The loop below moves the child's cursor, so its position is kept and restored at the end if
    // the bookmark is still valid.
    if (q && q->active()) saved = q->bookmark();
    out.height = 0;
    flow.runBody(
        child,
        [&](Band&, Fragment&& f) {
            // Bands are stacked by running height: bands of 5 and 8 start at 0 and 5 and leave the
            // height at 13. They stay separate atoms, so a long sub-report can break between them.
            double at = out.height;
            out.height += f.height;
            out.append(std::move(f), 0, at);
        },
        false);
    if (q && q->active() && !saved.isNull() && q->bookmarkValid(saved)) q->gotoBookmark(saved);
}

// ---------------------------------------------------------------------------------------------
// Containers and bands

ComponentContainer::~ComponentContainer() = default;

template <class T, class... A>
T& ComponentContainer::make(A&&... args) {
    // The container owns the component. The returned reference stays valid when the list grows,
    // because only the pointers move, and it ends when the component is removed.
    auto c = std::make_unique<T>(ownerBand(), std::forward<A>(args)...);
    T& ref = *c;
    m_components.push_back(std::move(c));
    return ref;
}

Label& ComponentContainer::addLabel(std::string name, const QRectF& rect, std::string text) {
    return make<Label>(std::move(name), rect, std::move(text));
}
DBText& ComponentContainer::addDBText(std::string name, const QRectF& rect, std::string field) {
    return make<DBText>(std::move(name), rect, std::move(field));
}
Memo& ComponentContainer::addMemo(std::string name, const QRectF& rect, std::string text) {
    return make<Memo>(std::move(name), rect, std::move(text));
}
DBMemo& ComponentContainer::addDBMemo(std::string name, const QRectF& rect, std::string field) {
    return make<DBMemo>(std::move(name), rect, std::move(field));
}
Image& ComponentContainer::addImage(std::string name, const QRectF& rect) {
    return make<Image>(std::move(name), rect);
}
DBImage& ComponentContainer::addDBImage(std::string name, const QRectF& rect, std::string field) {
    return make<DBImage>(std::move(name), rect, std::move(field));
}
SystemVariable& ComponentContainer::addSystemVariable(std::string name, const QRectF& rect,
                                                      SystemVariable::Type type) {
    return make<SystemVariable>(std::move(name), rect, type);
}
Line& ComponentContainer::addLine(std::string name, const QRectF& rect, Line::Orientation o) {
    return make<Line>(std::move(name), rect, o);
}
Shape& ComponentContainer::addShape(std::string name, const QRectF& rect) {
    return make<Shape>(std::move(name), rect);
}
CheckBox& ComponentContainer::addCheckBox(std::string name, const QRectF& rect,
                                          std::string caption) {
    return make<CheckBox>(std::move(name), rect, std::move(caption));
}
DBCalc& ComponentContainer::addDBCalc(std::string name, const QRectF& rect, std::string field,
                                      DBCalc::Type type) {
    return make<DBCalc>(std::move(name), rect, std::move(field), type);
}
SubReport& ComponentContainer::addSubReport(std::string name, const QRectF& rect) {
    return make<SubReport>(std::move(name), rect);
}
Region& ComponentContainer::addRegion(std::string name, const QRectF& rect) {
    return make<Region>(std::move(name), rect);
}

void ComponentContainer::removeComponent(Component& c) {
    // Looks only among this container's direct components, not inside nested regions, and does
    // nothing if the component is not there. Removal destroys it, so references to it must not be
    // used afterwards.
    auto it = std::find_if(m_components.begin(), m_components.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != m_components.end()) m_components.erase(it);
}

Band::Band(Report& report, BandKind kind, Group* group)
    : m_report(&report), m_kind(kind), m_group(group) {}

// Both bands keep a pointer to this group, through which a DBCalc finds its default reset group,
// so a Group must stay at its address.
Group::Group(Report& report, std::string breakField)
    : m_field(std::move(breakField)),
      m_header(report, BandKind::GroupHeader, this),
      m_footer(report, BandKind::GroupFooter, this) {}

// ---------------------------------------------------------------------------------------------
// The report

Report::Report(std::string name) : m_name(std::move(name)) {}
Report::~Report() = default;

QSizeF Report::pageSize() const {
    // The paper size is held upright and swapped for landscape: 210 x 297 becomes 297 x 210.
    // Rendering to PDF or printer later tells the orientation from width against height.
    return m_orientation == Orientation::Portrait ? m_paper
                                                  : QSizeF(m_paper.height(), m_paper.width());
}

double Report::printableWidth() const {
    return pageSize().width() - m_margins.left() - m_margins.right();
}

double Report::printableHeight() const {
    return pageSize().height() - m_margins.top() - m_margins.bottom();
}

Band& Report::band(std::unique_ptr<Band>& slot, BandKind kind) {
    // A band is created on first access, so merely asking for it makes it part of the report; one
    // never asked for stays null and is skipped in the layout.
    if (!slot) slot = std::make_unique<Band>(*this, kind);
    return *slot;
}

Band& Report::pageHeader() {
    return band(m_pageHeader, BandKind::PageHeader);
}
Band& Report::title() {
    return band(m_title_, BandKind::Title);
}
Band& Report::columnHeader() {
    return band(m_columnHeader, BandKind::ColumnHeader);
}
Band& Report::detail() {
    return band(m_detail, BandKind::Detail);
}
Band& Report::summary() {
    return band(m_summary, BandKind::Summary);
}
Band& Report::pageFooter() {
    return band(m_pageFooter, BandKind::PageFooter);
}

Group& Report::addGroup(std::string breakField) {
    // The order of the calls is the nesting: the first group added is the outermost. Groups are
    // held by pointer, so references returned earlier stay valid.
    m_groups.push_back(std::make_unique<Group>(*this, std::move(breakField)));
    return *m_groups.back();
}

namespace {
void walk(const std::vector<std::unique_ptr<Component>>& comps,
          const std::function<void(Component&)>& fn) {
    for (const auto& c : comps) {
        // A region is visited before its own components.
        fn(*c);
        if (auto* reg = dynamic_cast<Region*>(c.get())) walk(reg->components(), fn);
    }
}
}  // namespace

void Report::forEachComponent(const std::function<void(Component&)>& fn) {
    std::vector<Band*> bands{m_pageHeader.get(), m_title_.get(),  m_columnHeader.get(),
                             m_detail.get(),     m_summary.get(), m_pageFooter.get()};
    for (auto& g : m_groups) {
        bands.push_back(&g->header());
        bands.push_back(&g->footer());
    }
    // Visits the page bands first and then each group's header and footer, not the order on paper.
    // A sub-report is passed to fn before its own components, which follow at any depth.
    for (Band* b : bands) {
        if (!b) continue;
        walk(b->components(), [&](Component& c) {
            fn(c);
            if (auto* sub = dynamic_cast<SubReport*>(&c)) sub->report().forEachComponent(fn);
        });
    }
}

Component* Report::findComponent(std::string_view name) {
    Component* found = nullptr;
    forEachComponent([&](Component& c) {
        // With duplicate names the first one visited wins, including names inside sub-reports.
        if (!found && c.name() == name) found = &c;
    });
    return found;
}

Component& Report::component(std::string_view name) {
    Component* c = findComponent(name);
    if (!c)
        throw PrintError("Relatório " + m_name + ": componente " + std::string(name) +
                         " não encontrado");
    return *c;
}

Document Report::render() {
    requireGuiApplication();
    Flow flow(*this);
    flow.doc.title = documentTitle();
    flow.printDateTime = m_printDateTime ? *m_printDateTime : db::localNowDays();
    db::Query* q = dataSet();
    db::Bookmark saved;
    bool moved = false;
    if (q && q->active() && !q->isEmpty()) {
        // The caller's position is kept and the cursor rewound before the hook and the first page
        // header, so both see the first record.
        saved = q->bookmark();
        q->first();
        moved = true;
    }
    // Puts the cursor back on every way out, including a PrintError from the layout. Exceptions
    // are swallowed because one leaving a destructor during unwinding would end the program.
    struct Restore {
        db::Query* q;
        db::Bookmark b;
        bool on;
        ~Restore() {
            if (!on) return;
            try {
                if (q->active() && !b.isNull() && q->bookmarkValid(b)) q->gotoBookmark(b);
            } catch (...) {
            }
        }
    } restore{q, saved, moved};
    // Runs before startPage(), so changes to the page size, margins or bands apply from the first
    // page on.
    if (beforePrint) beforePrint(*this);
    flow.startPage();
    flow.runBody(
        *this, [&](Band&, Fragment&& f) { flow.place(std::move(f)); }, true);
    flow.finishPage();
    // Comes after the last footer, which may itself hold page tokens and is the last thing placed.
    flow.resolvePageValues();
    // The document is a member of a local object, so it is moved explicitly; a plain return would
    // copy it.
    return std::move(flow.doc);
}

QByteArray Report::pdfBytes() {
    // The print:: prefix is needed because the member function hides the free function of the same
    // name.
    return print::pdfBytes(render());
}

db::Blob Report::pdfBlob() {
    QByteArray b = pdfBytes();
    return db::Blob(b.begin(), b.end());
}

std::string Report::writePdf(const std::string& path) {
    return print::writePdf(render(), path);
}

void Report::print() {
    switch (m_device) {
        case Device::PdfFile:
            if (m_fileName.empty())
                throw PrintError("Relatório: nome do arquivo PDF não informado");
            writePdf(m_fileName);
            return;
        case Device::Printer: {
            // Rendering comes before the dialog, which needs the page count to limit the page
            // range.
            Document doc = render();
            if (m_showPrintDialog) {
                printWithDialog(doc);
            } else {
                // Without the dialog the job goes to the system's default printer.
                QPrinter printer(QPrinter::HighResolution);
                printDocument(doc, printer);
            }
            return;
        }
        case Device::Screen:
            if (!screenPreview()) throw PrintError("Nenhuma pré-visualização disponível");
            // The handler receives the report itself, not a finished document, so it decides when
            // to render.
            screenPreview()(*this);
            return;
    }
}

void Report::setScreenPreview(std::function<void(Report&)> preview) {
    screenPreview() = std::move(preview);
}

}  // namespace zempo::print
