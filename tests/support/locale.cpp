#include "tests/support/locale.h"

#include <gtest/gtest.h>

#include <clocale>

namespace zempo::test {

ScopedLocale::ScopedLocale(const char* name) {
    // The composite name of every category, to put back as it was.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    m_previous = previous ? previous : "C";
    m_active = std::setlocale(LC_ALL, name) != nullptr;
    if (!m_active)
        ADD_FAILURE() << "The locale " << name
                      << " is not installed: run ./dev, which installs and generates it.";
}

ScopedLocale::~ScopedLocale() {
    if (m_active) std::setlocale(LC_ALL, m_previous.c_str());
}

}  // namespace zempo::test
