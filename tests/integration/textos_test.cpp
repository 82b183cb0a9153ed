// The integration clients' text routines: masking a secret, whose masked text never shows the
// secret again where its rule masks it.
#include "integration/Textos.h"

#include <gtest/gtest.h>

#include <string>

namespace zempo {
namespace {

TEST(Textos, EveryOccurrenceOfTheSecretIsMasked) {
    struct Caso {
        const char* segredo;
        const char* texto;
        const char* mascarado;
    } casos[] = {
        {"s3nha", "a s3nha b", "a ******** b"},
        {"s3nha", "s3nhas3nha", "****************"},
        {"s3nha", "xs3nhax", "x********x"},
        // Overlapping occurrences: the first goes, what is left is no secret.
        {"abab", "ababab", "********ab"},
        {"", "texto", "texto"},
        {"s3nha", "", ""},
        // A secret with the mask's character gets a mask of another one, so that the mask and
        // what stands around it never spell the secret again.
        {"pass**", "passpass**", "pass!!!!!!!!"},
        {"!*pw", "!*pw!*pw", "\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\""},
    };
    for (const Caso& c : casos) {
        const std::string mascarado = MascaraOcorrencias(c.texto, c.segredo);
        EXPECT_EQ(mascarado, c.mascarado) << c.texto;
        if (*c.segredo) {
            EXPECT_EQ(mascarado.find(c.segredo), std::string::npos) << c.texto;
        }
    }
}

TEST(Textos, TheMonitoringRuleMasksTheSecretStandingAsAWord) {
    struct Caso {
        const char* segredo;
        const char* texto;
        const char* mascarado;
    } casos[] = {
        {"XYZ", "token=XYZ&b=XYZ", "token=********&b=********"},
        {"XYZ", "XYZ XYZ", "******** ********"},
        // A secret right after a mask is part of a longer word, as is one glued to letters.
        {"XYZ", "XYZXYZ", "XYZXYZ"},
        {"XYZ", "/XYZ/", "/XYZ/"},
        {"2024", "2024-12-01", "2024-12-01"},
        {"ab*", "ab* ab*", "!!!!!!!! !!!!!!!!"},
    };
    for (const Caso& c : casos) EXPECT_EQ(MascaraPalavras(c.texto, c.segredo), c.mascarado);
}

}  // namespace
}  // namespace zempo
