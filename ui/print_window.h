#pragma once
// frmPrint ("Print Contracts"): which contracts to graph and whether to print the financial
// information. "&Print" shows the pages in a print preview, from which they go to a printer
// through the print dialog or into a PDF file.

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "accounts/printouts.h"
#include "ui/print_device_qt.h"

struct Session;
struct SeasonResult;
class Shell;
class PrintDevice;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

// Lays the chosen pages out on a device. The preview, the printer and a PDF file all use it.
using PrintPages = std::function<void(PrintDevice&)>;
// Sends the pages somewhere; true when they were printed (or saved).
using PrintOutput = std::function<bool(QWidget* parent, const PrintPages& pages)>;

// The preview, then the print dialog or a PDF file (a PDF file only, when the machine has no
// printer), through the print support module (ui/print_module.h), loaded now if it is not yet.
// False when nothing was printed: cancelled, or failed with a message saying why (also when the
// print support could not be loaded: the season goes on).
bool PrintToSystem(QWidget* parent, const PrintPages& pages);
// The pages as a PDF file with pages of layout, written whole or not at all; the message when it
// could not be.
std::optional<std::string> WritePdfFile(const std::string& path, const PrintPages& pages,
                                        const QPageLayout& layout = LetterPageLayout());

// The season review's rows for its printed page, worked out when it is printed.
using ReviewRowsSource = std::function<std::vector<SeasonResult>()>;

class PrintWindow : public QDialog {
    Q_OBJECT

  public:
    PrintWindow(Session& session, Shell& shell, QWidget* parent, PrintOutput output = PrintToSystem,
                ReviewRowsSource reviewRows = nullptr);
    // The window's state as the controls show it.
    PrintWindowModel Model() const;

  private:
    void GraphsClicked(bool checked);
    void PrintClicked();
    void ShowSelection(const PrintWindowModel& w);

    Session& s_;
    Shell& shell_;
    PrintOutput output_;
    QCheckBox* chkInfo_;
    QCheckBox* chkGraph_;
    QCheckBox* chkReview_;
    ReviewRowsSource reviewRows_;
    QListWidget* lstContract_;
    QLabel* lblSelect_;
    QLabel* lblContracts_;
    QPushButton* cmdPrint_;
    QPushButton* cmdCancel_;
};

// Opens the print window modally over parent; returns when it has closed.
void OpenPrintWindow(Session& session, Shell& shell, QWidget* parent,
                     ReviewRowsSource reviewRows = nullptr);
