#pragma once
// Money lines that add up to their total. A statement's lines are products (net kilos by the
// price of the arroba) with more decimals than money has; the statement's total, like the
// settlement's gross value, is their sum rounded to the cent. Each line rounded by itself can
// miss that total by a cent or more, and a clerk checks a statement by adding its lines. So a
// printed line takes its value cut down to the cent, and the cents those cuts lost (the total
// rounded to the cent less the cut lines) go one each to the lines that lost the most (the
// largest remainder; on a tie the earlier line in `ordem`). Every line stays within a cent of
// its own value and the lines add up to the total exactly.
//
// ZEMPO_CENTAVOS_RATEADOS(linhas, valor, nome, particao, ordem): `linhas` is a SELECT with the
// number column `valor`; the result has all of its columns, the line in money as `nome` and the
// helper columns CENTAVOS_, RESTO_, ORDEM_RESTO_ and FALTA_. `particao` ("PARTITION BY R1.X",
// or "") makes one list with its own total per value of X; `ordem` orders by R1's columns. All
// arguments are string literals.
#define ZEMPO_CENTAVOS_RATEADOS(linhas, valor, nome, particao, ordem)                        \
    "SELECT R2.*, (R2.CENTAVOS_ + CASE WHEN R2.ORDEM_RESTO_ <= R2.FALTA_ THEN 1 ELSE 0 END)" \
    " / 100 " nome " FROM (SELECT R1.*, ROW_NUMBER() OVER (" particao                        \
    " ORDER BY R1.RESTO_ DESC, " ordem ") ORDEM_RESTO_, ROUND(ROUND(SUM(R1." valor           \
    ") OVER (" particao "), 2) * 100) - SUM(R1.CENTAVOS_) OVER (" particao                   \
    ") FALTA_"                                                                               \
    " FROM (SELECT R0.*, FLOOR(R0." valor " * 100) CENTAVOS_, R0." valor                     \
    " * 100 - FLOOR(R0." valor " * 100) RESTO_ FROM (" linhas ") R0) R1) R2"
