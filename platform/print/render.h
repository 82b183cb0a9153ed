#pragma once
// Painting the page model: onto any painter (the preview), into PDF bytes or a PDF file, onto a
// printer. The printer dialog is a service: the default shows the system's dialog, tests install
// a handler that answers it.
#include <QByteArray>
#include <QImage>
#include <functional>
#include <string>

#include "platform/print/pagemodel.h"

class QPainter;
class QPrinter;

namespace zempo::print {

// Paints a page with the painter's origin at the paper's top-left corner, pxPerMm device
// pixels to the millimetre.
void paintPage(QPainter& painter, const Page& page, double pxPerMm);

// The page as an image on white, pxPerMm pixels to the millimetre.
QImage pageImage(const Page& page, double pxPerMm);

// The document as PDF, one PDF page per page, each with its own size and orientation. An
// empty document gives one blank A4 page.
QByteArray pdfBytes(const Document& doc);
// Writes the PDF to the file (a temporary file renamed into place, so a failure leaves any
// earlier file as it was) and returns the path written. Throws PrintError with the cause.
std::string writePdf(const Document& doc, const std::string& path);

// Prints on the printer: the pages in its page range (fromPage..toPage, 0 for all), on the full
// paper. Throws PrintError when the printer cannot be started.
void printDocument(const Document& doc, QPrinter& printer);

// The printer dialog: returns false when cancelled. The printer holds the choice (printer name,
// copies, page range; page numbers are allowed from 1 to pageCount).
using PrinterDialogHandler = std::function<bool(QPrinter& printer, int pageCount)>;
void setPrinterDialogHandler(PrinterDialogHandler handler);  // empty restores the system dialog
bool runPrinterDialog(QPrinter& printer, int pageCount);

// Shows the printer dialog and prints the chosen pages; false when the dialog was cancelled.
bool printWithDialog(const Document& doc);

}  // namespace zempo::print
