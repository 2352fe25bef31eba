#include "ui/print_support/print_system.h"

#include <QPaintEngine>
#include <QPrinter>
#include <QPrinterInfo>

#include "core/print_device.h"
#include "ui/print_support/print_preview.h"

std::optional<std::string> PrintOnPrinter(QPrinter& target, const PrintPages& pages,
                                          const PrintHost& host) {
    // The print dialog's "Print to File": Qt's own PDF writer would write the file unchecked,
    // straight over an earlier one, so the printout's PDF printer writes it instead. The preview
    // paints on the same printer, but through an engine of its own.
    const QPaintEngine* engine = target.paintEngine();
    if (target.outputFormat() == QPrinter::PdfFormat && !target.outputFileName().isEmpty() &&
        engine != nullptr && engine->type() == QPaintEngine::Pdf)
        return host.writePdf(target.outputFileName().toStdString(), pages, target.pageLayout());
    const std::unique_ptr<PrintDevice> device = host.paintOn(target);
    pages(*device);
    if (const auto failure = device->Finish())
        return "The printout could not be printed on " + target.printerName().toStdString() + ": " +
               *failure + ".";
    return std::nullopt;
}

bool PrintToSystem(QWidget* parent, const PrintPages& pages, const PrintHost& host) {
    const bool printers = !QPrinterInfo::availablePrinters().isEmpty();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName("FarmRisk session");
    // Without a printer the preview paints the letter pages the PDF file is written on; a
    // printer keeps its own paper, which the preview's page setup may change.
    if (!printers) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        SetLetterPage(printer);
    }
    PrintPreview preview(&printer, pages, printers, host, parent);
    return preview.exec() == QDialog::Accepted && !preview.Failed();
}
