#pragma once
// A test's own process locale: the C library's locale set to a named one (every category) for
// the object's life and the previous one restored after. A locale that is not installed fails
// the test (./dev installs and generates the ones the tests use); active() says whether it was
// set, so a test can stop there.
#include <string>

namespace zempo::test {

// The locale of the plant's desktops.
inline constexpr const char* kBrazilianLocale = "pt_BR.UTF-8";

class ScopedLocale {
public:
    explicit ScopedLocale(const char* name = kBrazilianLocale);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;
    bool active() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};

}  // namespace zempo::test
