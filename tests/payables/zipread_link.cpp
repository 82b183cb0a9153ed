// The zip reader of the print layer's tests, built into these tests too: the payable list's
// workbook is read back cell by cell.
#include "tests/platform/print/zipread.cpp"
