#include "ui/print_support/print_preview.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "core/shell.h"
#include "ui/print_support/print_system.h"
#include "ui/qt_text.h"

namespace {

constexpr const char* kPreviewTitle = "FarmRisk Printout";
constexpr const char* kSaveTitle = "Save the Printout as PDF";
constexpr const char* kSaveCaption = "Save as &PDF...";
constexpr const char* kSaveTip = "Save the printout as a PDF file";
constexpr const char* kNoPrinterTip = "No printer is set up on this computer: save as PDF instead";

// The preview's own Print action, found by the text Qt gives it.
QAction* FindPrintAction(QWidget& preview) {
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* a : preview.findChildren<QAction*>())
        if (a->text() == print) return a;
    return nullptr;
}

}  // namespace

PrintPreview::PrintPreview(QPrinter* printer, PrintPages pages, bool printerAvailable,
                           const PrintHost& host, QWidget* parent, ChoosePdfPath choose)
    : QPrintPreviewDialog(printer, parent),
      printer_(printer),
      pages_(std::move(pages)),
      host_(host),
      choose_(std::move(choose)) {
    setObjectName("PrintPreview");
    setWindowTitle(kPreviewTitle);
    // The preview draws the pages again whenever it needs them, and once more on the printer.
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        const auto failure = PrintOnPrinter(*target, pages_, host_);
        if (!failure) return;
        failed_ = true;
        QMessageBox::warning(this, kAppTitle, Q(*failure));
    });

    print_ = FindPrintAction(*this);
    if (print_ != nullptr && !printerAvailable) {
        print_->setEnabled(false);
        print_->setToolTip(kNoPrinterTip);
    }
    save_ = new QAction(
        QIcon::fromTheme("document-save-as", style()->standardIcon(QStyle::SP_DialogSaveButton)),
        kSaveCaption, this);
    save_->setObjectName("actSavePdf");
    save_->setToolTip(kSaveTip);
    save_->setShortcut(QKeySequence::Save);
    connect(save_, &QAction::triggered, this, &PrintPreview::SaveClicked);
    if (auto* bar = findChild<QToolBar*>()) {
        bar->addSeparator();
        bar->addAction(save_);
        // The one way to keep a printout on a machine without a printer: named, not only drawn.
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(save_)))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else {
        addAction(save_);
    }
}

QPrintPreviewWidget* PrintPreview::Pages() const {
    return findChild<QPrintPreviewWidget*>();
}

QString PrintPreview::AskPdfPath(QWidget* parent) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    QString path = QFileDialog::getSaveFileName(
        parent, kSaveTitle, QDir(folder).filePath("FarmRisk printout.pdf"), "PDF files (*.pdf)");
    if (!path.isEmpty() && !path.endsWith(".pdf", Qt::CaseInsensitive)) path += ".pdf";
    return path;
}

void PrintPreview::SaveClicked() {
    const QString path = choose_(this);
    if (path.isEmpty()) return;
    // The page size and orientation the preview shows, which the page setup may have changed.
    const auto failure = host_.writePdf(path.toStdString(), pages_, printer_->pageLayout());
    if (failure) {
        // The earlier file stays as it was; the player may try another name or folder.
        QMessageBox::warning(this, kAppTitle, Q(*failure));
        return;
    }
    failed_ = false;
    accept();
}
