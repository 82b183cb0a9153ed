// The main of every test program. It takes the locale from the environment, as the host's
// application object does on start (so a run under LC_ALL=pt_BR.UTF-8 has the C library read
// and write numbers the Brazilian way, as on the plant's desktops), before any test runs.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
