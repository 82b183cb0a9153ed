#pragma once
// Text routines the integration clients share for what comes from outside: masking a secret in
// one pass. (Counting, cutting and quoting UTF-8 texts are in platform/text/utf8.h.)
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace zempo {

// Each occurrence of segredo in texto, from left to right, replaced by mascara when conta
// accepts it (every one when conta is empty); the search goes on after a replaced occurrence
// and one byte further after a refused one. conta gets the text, the occurrence's offset and
// whether it starts right where a replaced occurrence ended (the mask stands before it then).
// One pass: the cost grows with the text, not with the number of occurrences.
using AceitaOcorrencia = std::function<bool(std::string_view texto, size_t at, bool aposMascara)>;
std::string SubstituiOcorrencias(std::string_view texto, std::string_view segredo,
                                 std::string_view mascara, const AceitaOcorrencia& conta = {});

// The mask of a secret: padrao, unless the secret holds one of its characters; then as many
// characters of the first printable ASCII character the secret lacks, so that a mask and its
// neighbours can never spell the secret again.
std::string MascaraDe(std::string_view segredo, std::string_view padrao);

// The masks of the integration clients' stored copies and error texts, "********" (or what
// MascaraDe gives for the secret); none leaves an occurrence that its rule masks.
// Every occurrence of the secret (the integration API client).
std::string MascaraOcorrencias(std::string_view texto, std::string_view segredo);
// The secret wherever it stands as a word of the text (the monitoring client): between blanks,
// quotes, brackets or the text's ends, with a punctuation mark after it allowed; an error text
// echoes a secret as a value too ("token=XYZ", "senha:XYZ", "/XYZ", "a,XYZ&b"), so the marks
// that end a key or a path segment start a word. A secret that is part of a longer word or
// number ("2024" in "2024-12-01", or "2024/25") is not one.
std::string MascaraPalavras(const std::string& texto, const std::string& segredo);
// The secret masked in the string values of a JSON text (a value that is the secret, or holds
// it as a word); everything else, numbers, booleans, layout and escapes, stays byte for byte.
// A literal is decoded only when it holds an escape, and a masked one is written back by the
// JSON writer. A text that is no JSON is treated alike: only what stands between quotes can be
// a value.
std::string MascaraValoresJson(const std::string& texto, const std::string& segredo);

}  // namespace zempo
