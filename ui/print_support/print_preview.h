#pragma once
// The printout's preview: the pages exactly as the printer or the PDF file will get them, drawn by
// the same layout through the same print device. Its tool bar prints on a printer when the
// computer has one, and saves the pages as a PDF file in any case (on a machine without a
// printer, the way to keep a printout).

#include <QPrintPreviewDialog>
#include <QString>
#include <functional>

#include "ui/print_module.h"

class QAction;
class QPrinter;
class QPrintPreviewWidget;

class PrintPreview : public QPrintPreviewDialog {
  public:
    // The file the pages are saved in, or empty when the player cancelled.
    using ChoosePdfPath = std::function<QString(QWidget* parent)>;

    // Previews pages on printer, which must outlive this, laid out on host's devices. Without a
    // printer to print on, only saving as PDF is offered.
    PrintPreview(QPrinter* printer, PrintPages pages, bool printerAvailable, const PrintHost& host,
                 QWidget* parent, ChoosePdfPath choose = AskPdfPath);

    // The file dialog that asks where to save: in the documents folder, as a .pdf file.
    static QString AskPdfPath(QWidget* parent);

    QAction* SaveAction() const { return save_; }
    QAction* PrintAction() const { return print_; }
    QPrintPreviewWidget* Pages() const;
    // A print or a save went wrong; its message has been shown.
    bool Failed() const { return failed_; }

  private:
    void SaveClicked();

    QPrinter* printer_;
    PrintPages pages_;
    const PrintHost& host_;
    ChoosePdfPath choose_;
    QAction* save_ = nullptr;
    QAction* print_ = nullptr;
    bool failed_ = false;
};
