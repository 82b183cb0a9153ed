#include "platform/print/pagemodel.h"

#include <algorithm>
#include <cmath>

#include "platform/print/printerror.h"

namespace zempo::print {

std::vector<const PageItem*> Page::texts() const {
    std::vector<const PageItem*> out;
    for (const auto& it : items)
        if (it.kind == PageItem::Kind::Text) out.push_back(&it);
    return out;
}

const PageItem* Page::findText(std::string_view exact) const {
    for (const auto& it : items)
        if (it.kind == PageItem::Kind::Text && it.text == exact) return &it;
    return nullptr;
}

const PageItem* Page::findTextContaining(std::string_view part) const {
    for (const auto& it : items)
        if (it.kind == PageItem::Kind::Text && it.text.find(part) != std::string::npos) return &it;
    return nullptr;
}

std::vector<const PageItem*> Page::textsOf(std::string_view componentName) const {
    std::vector<const PageItem*> out;
    for (const auto& it : items)
        if (it.kind == PageItem::Kind::Text && it.name == componentName) out.push_back(&it);
    return out;
}

std::string Page::plainText() const {
    std::vector<const PageItem*> t = texts();
    std::stable_sort(t.begin(), t.end(), [](const PageItem* a, const PageItem* b) {
        return a->rect.top() < b->rect.top();
    });
    std::string out;
    size_t i = 0;
    bool firstLine = true;
    while (i < t.size()) {
        size_t j = i + 1;
        while (j < t.size() && std::abs(t[j]->rect.top() - t[i]->rect.top()) <= 0.5) ++j;
        std::vector<const PageItem*> line(t.begin() + i, t.begin() + j);
        std::stable_sort(line.begin(), line.end(), [](const PageItem* a, const PageItem* b) {
            return a->rect.left() < b->rect.left();
        });
        if (!firstLine) out += '\n';
        firstLine = false;
        bool firstItem = true;
        for (const PageItem* p : line) {
            if (p->text.empty()) continue;
            if (!firstItem) out += ' ';
            firstItem = false;
            out += p->text;
        }
        i = j;
    }
    return out;
}

const Page& Document::page(int number) const {
    if (number < 1 || number > pageCount())
        throw PrintError("Página " + std::to_string(number) + " inexistente (o documento tem " +
                         std::to_string(pageCount()) + ")");
    return pages[static_cast<size_t>(number - 1)];
}

}  // namespace zempo::print
