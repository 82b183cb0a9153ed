// The zip reader of the print layer's tests, built into these tests too: the export dialog's
// spreadsheets are read back cell by cell.
#include "tests/platform/print/zipread.cpp"
