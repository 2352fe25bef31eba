// The Print Contracts window offscreen, with the pages sent to a recording printer, the Qt
// printer itself on a PDF file, and the print support module the program loads to print.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "full_disk.h"
#include "print_fixture.h"
#include "recording_print_device.h"
#include "support/temp_dir.h"
#include "ui/print_device_qt.h"
#include "ui/print_module.h"
#include "ui/print_support/print_preview.h"
#include "ui/print_support/print_system.h"
#include "ui/print_window.h"

extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";  // Qt keeps its caches until exit
}

using namespace print_test;

namespace {

Session TradedSession() {
    Session s = CornSession();
    AddPosition(s, Position(kMar86, TYPE_FUTURES, STATUS_LONG, 2.61), D(1985, 3, 4));
    AddPosition(s, Position(kDec85, TYPE_FUTURES, STATUS_SHORT, 2.52), D(1985, 3, 5));
    s.giContract = kDec85;
    return s;
}

template <typename T>
T* Child(QWidget& w, const char* name) {
    T* child = w.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// A click on a check box's own box: the middle of a shown one may lie beyond its caption.
void ClickBox(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
}

// Sends the pages to a recording printer, twice as a preview would, and reports the answer.
struct Output {
    bool printed = true;
    int calls = 0;
    RecordingPrintDevice first, second;
    PrintOutput Get() {
        return [this](QWidget*, const PrintPages& pages) {
            ++calls;
            pages(first);
            pages(second);
            return printed;
        };
    }
};

}  // namespace

TEST(PrintWindowQt, ControlsAsLoaded) {
    Session s = TradedSession();
    ScriptedShell shell;
    PrintWindow w(s, shell, nullptr);
    EXPECT_EQ(w.objectName(), "frmPrint");
    EXPECT_EQ(w.windowTitle(), "Print Contracts");
    auto* info = Child<QCheckBox>(w, "chkInfo");
    auto* graph = Child<QCheckBox>(w, "chkGraph");
    auto* list = Child<QListWidget>(w, "lstContract");
    auto* label = Child<QLabel>(w, "Selec");
    auto* print = Child<QPushButton>(w, "cmdPrint");
    auto* cancel = Child<QPushButton>(w, "cmdCancel");
    ASSERT_TRUE(info && graph && list && label && print && cancel);
    EXPECT_EQ(info->text(), "Print financial information");
    EXPECT_TRUE(info->isChecked());
    EXPECT_EQ(graph->text(), "Print graphs");
    EXPECT_FALSE(graph->isChecked());
    EXPECT_EQ(label->text(), "To print graphs, select one or more contracts.");
    EXPECT_EQ(print->text(), "&Print");
    EXPECT_TRUE(print->isDefault());
    EXPECT_EQ(cancel->text(), "&Don't Print");
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::MultiSelection);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Mar 86");
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toInt(), kMar86);
    EXPECT_EQ(list->item(1)->text(), "Dec 85");
    EXPECT_TRUE(list->selectedItems().isEmpty());
}

TEST(PrintWindowQt, CheckingPrintGraphsSelectsEveryContract) {
    Session s = TradedSession();
    ScriptedShell shell;
    PrintWindow w(s, shell, nullptr);
    auto* graph = Child<QCheckBox>(w, "chkGraph");
    auto* list = Child<QListWidget>(w, "lstContract");
    ASSERT_TRUE(graph && list);
    QTest::mouseClick(graph, Qt::LeftButton);
    EXPECT_EQ(list->selectedItems().size(), 2);
    list->item(0)->setSelected(false);
    QTest::mouseClick(graph, Qt::LeftButton);  // unchecked: the selection stays
    EXPECT_FALSE(graph->isChecked());
    EXPECT_FALSE(list->item(0)->isSelected());
    EXPECT_TRUE(list->item(1)->isSelected());
    const PrintWindowModel m = w.Model();
    EXPECT_FALSE(m.chkGraph);
    EXPECT_FALSE(m.lstContract[0].bSelected);
    EXPECT_TRUE(m.lstContract[1].bSelected);
}

TEST(PrintWindowQt, DontPrintAndEscapeCloseWithoutPrinting) {
    for (bool escape : {false, true}) {
        Session s = TradedSession();
        s.gbPrintFromMenu = 1;
        ScriptedShell shell;
        Output out;
        PrintWindow w(s, shell, nullptr, out.Get());
        w.show();
        if (escape)
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            QTest::mouseClick(Child<QPushButton>(w, "cmdCancel"), Qt::LeftButton);
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_EQ(out.calls, 0);
        EXPECT_EQ(s.gbPrintFromMenu, 1);
        EXPECT_FALSE(s.gbSessionPrinted);
    }
}

TEST(PrintWindowQt, PrintSendsTheSameLayoutEveryTimeAndEndsThePrint) {
    Session s = TradedSession();
    s.gbPrintFromMenu = 1;
    ScriptedShell shell;
    Output out;
    PrintWindow w(s, shell, nullptr, out.Get());
    w.show();
    ClickBox(Child<QCheckBox>(w, "chkGraph"));
    QTest::mouseClick(Child<QPushButton>(w, "cmdPrint"), Qt::LeftButton);
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_EQ(out.first.ops.size(), out.second.ops.size());
    for (std::size_t i = 0; i < out.first.ops.size(); ++i)
        EXPECT_EQ(out.first.ops[i].text, out.second.ops[i].text);
    EXPECT_NE(out.first.FindText("FarmRisk 3.0 Trading Log"), nullptr);
    EXPECT_NE(out.first.FindText("Mar 86"), nullptr);
    EXPECT_EQ(s.gbPrintFromMenu, 0);
    EXPECT_TRUE(s.gbSessionPrinted);
    EXPECT_EQ(s.giContract, kDec85);
}

TEST(PrintWindowQt, ACancelledPrintLeavesTheWindowOpenAndTheSessionAsItWas) {
    Session s = TradedSession();
    ScriptedShell shell;
    Output out;
    out.printed = false;
    PrintWindow w(s, shell, nullptr, out.Get());
    w.show();
    ClickBox(Child<QCheckBox>(w, "chkGraph"));
    QTest::mouseClick(Child<QPushButton>(w, "cmdPrint"), Qt::LeftButton);
    EXPECT_EQ(out.calls, 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(s.gbSessionPrinted);
    EXPECT_EQ(s.giContract, kDec85);  // the preview graphed Mar 86 and Dec 85 on a copy
}

TEST(PrintDeviceQt, LetterPageInTwipsAndPagesOnlyWhereSomethingIsPrinted) {
    TempDir dir;
    const std::string path = dir.Path() + "pages.pdf";
    {
        auto d = MakePdfPrintDevice(path);
        EXPECT_EQ(d->PageWidth(), 11520);   // 8 inches inside quarter-inch margins
        EXPECT_EQ(d->PageHeight(), 15120);  // 10.5 inches
        d->SetFont({"Times New Roman", 12, false});
        EXPECT_GT(d->AverageCharWidth(), 60);  // an average letter of 12 points: a few points
        EXPECT_LT(d->AverageCharWidth(), 160);
        EXPECT_GT(d->LineHeight(), 240);  // at least the 12 points of the font
        EXPECT_GT(d->TextWidth("Gain/Loss"), d->TextWidth("Gain"));
        d->NewPage();  // nothing printed yet: no page to end
        d->Text(0, 0, "first");
        d->EndJob();
        d->NewPage();
        d->Rect(500, 500, 1000, 1000, true);
        EXPECT_FALSE(std::filesystem::exists(path));  // written whole, at the end
        EXPECT_EQ(d->Finish(), std::nullopt);
        EXPECT_EQ(d->Pages(), 2);
    }
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    // Nothing printed writes no file, and leaves an earlier one of the name as it was.
    dir.Write("earlier.pdf", "earlier printout");
    for (const char* name : {"empty.pdf", "earlier.pdf"})
        EXPECT_EQ(MakePdfPrintDevice(dir.Path() + name)->Finish(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "empty.pdf"));
    EXPECT_EQ(std::filesystem::file_size(dir.Path() + "earlier.pdf"), 16u);
    auto nowhere = MakePdfPrintDevice(dir.Path() + "no/such/dir.pdf");
    nowhere->Text(0, 0, "first");
    EXPECT_EQ(nowhere->Finish(), "No such file or directory");
}

TEST(PrintDeviceQt, PrintsOnAPrinterAsThePreviewAndThePrintDialogDo) {
    TempDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.Path() + "printer.pdf"));
    SetLetterPage(printer);
    Session s = TradedSession();
    ScriptedShell shell;
    PrintWindowModel w = LoadPrintWindow(s);
    ClickPrintGraphs(w, true);
    QtPrintDevice device(&printer);
    EXPECT_EQ(device.PageWidth(), 11520);
    EXPECT_EQ(device.PageHeight(), 15120);
    PrintChosen(s, shell, device, w, D(2024, 5, 6));
    EXPECT_EQ(device.Finish(), std::nullopt);
    EXPECT_EQ(device.Pages(), 3);  // the two graphs, the income statement, the trading log
    EXPECT_GT(std::filesystem::file_size(dir.Path() + "printer.pdf"), 0u);
}

namespace {

PrintPages TradedPages() {
    return [](PrintDevice& device) {
        Session s = TradedSession();
        ScriptedShell shell;
        PrintWindowModel w = LoadPrintWindow(s);
        ClickPrintGraphs(w, true);
        PrintChosen(s, shell, device, w, D(2024, 5, 6));
    };
}

}  // namespace

TEST(PrintDeviceQt, ThePrintDialogsPrintToFileWritesThroughTheCheckedWriter) {
    // Qt's own PDF writer would truncate the earlier printout and fill what room is left.
    const std::string earlier = "%PDF-1.4 the earlier printout";
    FullDisk disk({{"printout.pdf", earlier}});
    const std::string path = disk.Path() + "printout.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    std::optional<std::string> failure;
    {
        FullDisk::Writing writing(disk);
        failure = PrintOnPrinter(printer, TradedPages(), ProgramPrintHost());
    }
    EXPECT_EQ(failure, "The printout could not be saved as " + path + ": " + disk.Reason() + ".");
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), earlier);
    EXPECT_EQ(disk.Names(), std::vector<std::string>{"printout.pdf"});
}

TEST(PrintDeviceQt, ThePreviewPaintsOnItsOwnAndOnlyThePrintWritesTheFile) {
    TempDir dir;
    const std::string path = dir.Path() + "printout.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    QPrintPreviewWidget preview(&printer);
    int requests = 0;
    std::optional<std::string> failure;
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter* target) {
        ++requests;
        failure = PrintOnPrinter(*target, TradedPages(), ProgramPrintHost());
    });
    preview.updatePreview();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(preview.pageCount(), 3);  // the two graphs, the income statement, the trading log
    EXPECT_FALSE(std::filesystem::exists(path));
    preview.print();
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(failure, std::nullopt);
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

namespace {

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The page count poppler reads from a PDF file: a whole file, or -1.
int PdfPages(const std::string& path) {
#ifndef FARMRISK_PDFINFO
    (void)path;
    return -1;
#else
    const std::string command = std::string(FARMRISK_PDFINFO) + " '" + path + "' 2>/dev/null";
    FILE* info = ::popen(command.c_str(), "r");
    if (info == nullptr) return -1;
    char line[512];
    int pages = -1;
    while (std::fgets(line, sizeof line, info) != nullptr)
        if (std::sscanf(line, "Pages: %d", &pages) == 1) break;
    ::pclose(info);
    return pages;
#endif
}

// Answers the message box the preview opens, keeping its text.
struct MessageCatcher {
    QStringList texts;
    QTimer timer;
    MessageCatcher() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->accept();
            }
        });
        timer.start(20);
    }
};

QPrinter& PreviewPrinter(QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    SetLetterPage(printer);
    return printer;
}

}  // namespace

TEST(PrintPreviewQt, ShowsThePrintedPagesAndOffersThePrinterOnlyWhereThereIsOne) {
    for (bool printerAvailable : {false, true}) {
        QPrinter printer(QPrinter::HighResolution);
        PrintPreview preview(&PreviewPrinter(printer), TradedPages(), printerAvailable,
                             ProgramPrintHost(), nullptr, [](QWidget*) { return QString(); });
        preview.show();
        QApplication::processEvents();
        ASSERT_NE(preview.Pages(), nullptr);
        // The two graphs, the income statement and the trading log, as the printer gets them.
        EXPECT_EQ(preview.Pages()->pageCount(), 3);
        EXPECT_EQ(preview.windowTitle(), "FarmRisk Printout");
        ASSERT_NE(preview.PrintAction(), nullptr);
        EXPECT_EQ(preview.PrintAction()->isEnabled(), printerAvailable);
        EXPECT_TRUE(preview.SaveAction()->isEnabled());
        EXPECT_EQ(preview.SaveAction()->text(), "Save as &PDF...");
        // The player cancels the file dialog: the preview stays open.
        preview.SaveAction()->trigger();
        EXPECT_TRUE(preview.isVisible());
        EXPECT_EQ(preview.result(), QDialog::Rejected);
    }
}

TEST(PrintPreviewQt, PrintOpensThePreviewOfTheChosenPagesThroughThePrintSupportModule) {
    std::string failure;
    const PrintSupportEntry entry = LoadPrintSupport(FARMRISK_PRINT_MODULE, failure);
    ASSERT_NE(entry, nullptr) << failure;
    Session s = TradedSession();
    ScriptedShell shell;
    // The program's own output, the preview, from the module as the program loads it.
    PrintWindow w(s, shell, nullptr, [entry](QWidget* parent, const PrintPages& pages) {
        return entry(parent, pages, ProgramPrintHost());
    });
    w.show();
    int pages = -1;
    bool printable = true;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        if (preview == nullptr || preview->objectName() != "PrintPreview") return;
        pages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
        const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        for (QAction* a : preview->findChildren<QAction*>())
            if (a->text() == print) printable = a->isEnabled();
        preview->close();  // closed without printing
    });
    look.start(20);
    ClickBox(Child<QCheckBox>(w, "chkGraph"));
    QTest::mouseClick(Child<QPushButton>(w, "cmdPrint"), Qt::LeftButton);
    EXPECT_EQ(pages, 3);      // the two graphs, the income statement, the trading log
    EXPECT_FALSE(printable);  // no printer here: saving as PDF is what it offers
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(s.gbSessionPrinted);
}

// The module is loaded from the file given, an absolute path, or not at all.
TEST(PrintSupportModule, LoadsOnlyAWholeModuleFromItsOwnPlace) {
    TempDir dir;
    dir.Write("libfarmrisk_print.so", "not a library");
    const QString text = QString::fromStdString(dir.Path() + "libfarmrisk_print.so");
    const QString missing = QString::fromStdString(dir.Path() + "no/libfarmrisk_print.so");
    const struct {
        QString file;
        bool loads;
        std::string failure;  // its start
    } cases[] = {
        {FARMRISK_PRINT_MODULE, true, ""},
        {missing, false, "the print support " + missing.toStdString() + " is not installed"},
        {"libfarmrisk_print.so", false, "the print support libfarmrisk_print.so is not installed"},
        {text, false, "the print support could not be loaded ("},
    };
    for (const auto& c : cases) {
        std::string failure;
        const PrintSupportEntry entry = LoadPrintSupport(c.file, failure);
        EXPECT_EQ(entry != nullptr, c.loads) << c.file.toStdString();
        EXPECT_EQ(failure.substr(0, c.failure.size()), c.failure) << failure;
    }
}

// The places are the installation's library folder and the program's own folder, nowhere else;
// with the module in neither, printing says so and the print window stays open.
TEST(PrintSupportModule, WithoutTheModulePrintingSaysSoAndTheSeasonGoesOn) {
    const QString program = QCoreApplication::applicationDirPath();
    const QStringList places = PrintSupportPlaces();
    ASSERT_EQ(places.size(), 2);
    EXPECT_TRUE(places[0].startsWith(QFileInfo(program).dir().path() + "/"))
        << places[0].toStdString();
    EXPECT_TRUE(places[0].endsWith("/farmrisk/libfarmrisk_print.so")) << places[0].toStdString();
    EXPECT_EQ(places[1], program + "/libfarmrisk_print.so");
    for (const QString& place : places) ASSERT_FALSE(QFileInfo::exists(place));

    Session s = TradedSession();
    ScriptedShell shell;
    PrintWindow w(s, shell, nullptr);  // the program's own output
    w.show();
    MessageCatcher messages;
    QTest::mouseClick(Child<QPushButton>(w, "cmdPrint"), Qt::LeftButton);
    EXPECT_EQ(messages.texts, QStringList{"The printout could not be printed: the print support " +
                                          places[0] + " is not installed."});
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(s.gbSessionPrinted);
}

TEST(PrintPreviewQt, SavingFromThePreviewWritesTheWholePdfOrKeepsTheEarlierFile) {
    const std::string earlier = "%PDF-1.4 the earlier printout";
    FullDisk disk({{"printout.pdf", earlier}});
    TempDir dir;
    QStringList paths = {QString::fromStdString(disk.Path() + "printout.pdf"),
                         QString::fromStdString(dir.Path() + "printout.pdf")};
    QPrinter printer(QPrinter::HighResolution);
    PrintPreview preview(&PreviewPrinter(printer), TradedPages(), false, ProgramPrintHost(),
                         nullptr, [&paths](QWidget*) { return paths.takeFirst(); });
    preview.show();
    QApplication::processEvents();
    MessageCatcher messages;
    {
        FullDisk::Writing writing(disk);
        preview.SaveAction()->trigger();
    }
    // No room: the message, the earlier printout as it was, and the preview still open.
    EXPECT_EQ(
        messages.texts,
        QStringList{QString::fromStdString("The printout could not be saved as " + disk.Path() +
                                           "printout.pdf: " + disk.Reason() + ".")});
    EXPECT_EQ(FileText(disk.Path() + "printout.pdf"), earlier);
    EXPECT_EQ(disk.Names(), std::vector<std::string>{"printout.pdf"});
    EXPECT_TRUE(preview.isVisible());
    // Another folder: the pages the preview shows, whole, and the preview done.
    preview.SaveAction()->trigger();
    EXPECT_EQ(preview.result(), QDialog::Accepted);
    EXPECT_FALSE(preview.Failed());
#ifdef FARMRISK_PDFINFO
    EXPECT_EQ(PdfPages(dir.Path() + "printout.pdf"), preview.Pages()->pageCount());
#endif
    const std::string pdf = FileText(dir.Path() + "printout.pdf");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos);
    EXPECT_EQ(messages.texts.size(), 1);
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
