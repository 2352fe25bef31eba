#pragma once
// Printing on the computer's printers lives in a module of its own, libfarmrisk_print.so, loaded
// the first time the player prints: Qt's print support (the print preview, the print dialog and
// the printers) is then loaded with it, and a season that never prints never loads it. This is
// what the program and the module share: one entry point, and what the program lends the module
// to lay the pages out with.

#include <QPageLayout>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "ui/print_window.h"

class PrintDevice;
class QPagedPaintDevice;
class QWidget;

// The printout's devices, made on the program's side.
struct PrintHost {
    // A print device painting on device (a printer or the preview's page), which outlives it.
    std::unique_ptr<PrintDevice> (*paintOn)(QPagedPaintDevice& device);
    // WritePdfFile: the pages as a PDF file, whole or not at all; the message when not.
    std::optional<std::string> (*writePdf)(const std::string& path, const PrintPages& pages,
                                           const QPageLayout& layout);
};

// The program's own devices.
const PrintHost& ProgramPrintHost();

// The module's entry point, a C function of this name: the preview, then the print dialog or a
// PDF file, as PrintToSystem.
inline constexpr const char* kPrintSupportEntryName = "farmrisk_print_to_system";
using PrintSupportEntry = bool (*)(QWidget* parent, const PrintPages& pages, const PrintHost& host);

// The module's file name, and where the program looks for it: in the library folder of the
// installation, then beside the program itself (as it is built). Only there: code is never
// loaded from the current folder, the environment or the player's own files.
inline constexpr const char* kPrintSupportFileName = "libfarmrisk_print.so";
QStringList PrintSupportPlaces();

// The entry point of the module in file (an absolute path), loaded now if it is not yet; null
// with the reason when it cannot be loaded.
PrintSupportEntry LoadPrintSupport(const QString& file, std::string& failure);
// The module of the first of PrintSupportPlaces that has one.
PrintSupportEntry LoadInstalledPrintSupport(std::string& failure);
