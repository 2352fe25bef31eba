#include "ui/print_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "core/print_device.h"
#include "ui/print_device_qt.h"

#ifndef FARMRISK_INSTALLED_PRINT_SUPPORT
#error "FARMRISK_INSTALLED_PRINT_SUPPORT: the module's folder relative to the installed program"
#endif

namespace {

std::unique_ptr<PrintDevice> PaintOn(QPagedPaintDevice& device) {
    return std::make_unique<QtPrintDevice>(&device);
}

}  // namespace

const PrintHost& ProgramPrintHost() {
    static const PrintHost host{
        PaintOn, [](const std::string& path, const PrintPages& pages, const QPageLayout& layout) {
            return WritePdfFile(path, pages, layout);
        }};
    return host;
}

QStringList PrintSupportPlaces() {
    const QDir program(QCoreApplication::applicationDirPath());
    return {QDir::cleanPath(program.filePath(QStringLiteral(FARMRISK_INSTALLED_PRINT_SUPPORT "/") +
                                             kPrintSupportFileName)),
            program.filePath(kPrintSupportFileName)};
}

PrintSupportEntry LoadPrintSupport(const QString& file, std::string& failure) {
    if (!QFileInfo(file).isAbsolute() || !QFileInfo::exists(file)) {
        failure = "the print support " + QDir::toNativeSeparators(file).toStdString() +
                  " is not installed";
        return nullptr;
    }
    // Loaded once and kept for the rest of the program, as Qt keeps its own plug-ins.
    QLibrary module(file);
    auto entry = reinterpret_cast<PrintSupportEntry>(module.resolve(kPrintSupportEntryName));
    if (entry == nullptr)
        failure =
            "the print support could not be loaded (" + module.errorString().toStdString() + ")";
    return entry;
}

PrintSupportEntry LoadInstalledPrintSupport(std::string& failure) {
    const QStringList places = PrintSupportPlaces();
    for (const QString& place : places)
        if (QFileInfo::exists(place)) return LoadPrintSupport(place, failure);
    return LoadPrintSupport(places.front(), failure);
}
