#pragma once
// The slaughter lists and the two-column list added up as a clerk adds them by hand: every
// weighing line against the summary rows and the printed totals (gtest expectations).
#include <string>

namespace zempo::abate_test {

// The slaughter list, without or with the weight discount: the lines' heads and gross weights
// (and net weights with the discount) per species against the summary rows and the "TOTAL:"
// line.
void ConfereSomasAbate(const std::string& texto, bool desconto);

// The two-column list: the weighings against the "TOTAL GERAL:" line, each section's rows
// against its "TOTAIS:" line and the sections against the whole.
void ConfereSomasDuasColunas(const std::string& texto);

}  // namespace zempo::abate_test
