#pragma once
// The printout on the computer's printers, with Qt's print support: the body of the print support
// module (libfarmrisk_print.so). The program reaches it through ui/print_module.h only.

#include <optional>
#include <string>

#include "ui/print_module.h"

class QPrinter;
class QWidget;

// The preview, then the print dialog or a PDF file (a PDF file only, when the machine has no
// printer). False when nothing was printed: cancelled, or failed with a message saying why.
bool PrintToSystem(QWidget* parent, const PrintPages& pages, const PrintHost& host);
// The pages on a printer the print dialog or the preview hands over; a PDF file the dialog chose
// is written as WritePdfFile writes it. The message when the pages did not get there.
std::optional<std::string> PrintOnPrinter(QPrinter& target, const PrintPages& pages,
                                          const PrintHost& host);
