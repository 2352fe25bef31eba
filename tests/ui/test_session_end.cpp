// The end of an exercise and the report windows: marketing the inventory, the exit dialogue with
// the restart into a new season, leaving without a sale, and the modeless report window with its
// previous reports, hidden rather than destroyed.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/session_state.h"
#include "qt_test_support.h"
#include "season/journal.h"
#include "season/startup.h"
#include "trading/ledger.h"
#include "ui/graph_widget.h"
#include "ui/main_window.h"
#include "ui/print_window.h"
#include "ui/report_window.h"
#include "ui/title_picture.h"

namespace {
QString Crlf(const std::string& text) {
    return QString::fromStdString(text).replace("\r\n", "\n");
}
}  // namespace

class SessionEndTest : public QObject {
    Q_OBJECT

  private slots:
    void marketingThenExitDialogueRestarts();
    void restartShowsOnlyTheTitlePictureBehindTheStartDialogs();
    void exitWithoutASaleIsConfirmedFirst();
    void closingTheMainWindowBehindTheRestartsLoginAsksWhetherToQuit();
    void aCloseUnderAnOpenWindowLeavesTheSeasonAlone();
    void enterThroughTheStuckAndExitQuestionsKeepsTheSeason();
    void endingTheGameAtTheStuckQuestionClosesTheSeasonsJournal();
    void reportWindowAndPreviousReports();
    void printListHasItsCaptionOverIt();
};

void SessionEndTest::marketingThenExitDialogueRestarts() {
    SlowReveal slow;  // the start-up look must still show during the restart's dialogs
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    QVERIFY(TickRevealTimer(w));
    s.gvDateHarvest = s.gvDateLatest - 1;  // the crop is ready
    const long bushels = s.glProduction;
    const Currency before = s.gcGeneralAccount;
    d.Message("Do you wish to sell your grain inventory at the cash price of $", QMessageBox::Yes);
    d.Message("Your inventory has been sold and your hedging exercise is over.");
    ClickMain(w, "cmdMarket");
    VERIFY_DRIVER(d);
    QCOMPARE(s.glProduction, 0L);
    QCOMPARE(s.glSold, bushels);
    QCOMPARE(s.gcGeneralAccount, before + s.gcSales);

    // With the inventory sold, the exit asks about the printout and the restart only.
    d.Message("Would you like a printout of your session?", QMessageBox::No, [](QMessageBox* box) {
        QCOMPARE(box->windowTitle(), QString("Printout"));
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
    });
    d.Message("Would you like to restart the session?", QMessageBox::Yes,
              [](QMessageBox* box) { QCOMPARE(box->windowTitle(), QString("restart")); });
    d.Dialog("frmIntro", [&w](QWidget* intro) {
        // Back to the start-up look while the start dialogs run.
        QVERIFY(!w.Graph()->isVisible());
        ClickButton(intro, "cmdContinue");
    });
    d.Dialog("frmLogin", [](QWidget* login) {
        // The fields start empty but the names typed before are still held: OK is accepted.
        QVERIFY(login->findChild<QLineEdit*>("txtFirstName")->text().isEmpty());
        ClickButton(login, "cmdOK");
    });
    d.Message("play the role of a corn producer");
    ClickMain(w, "cmdExit");
    VERIFY_DRIVER(d);
    QVERIFY(w.isVisible());
    QCOMPARE(s.giMarketed, 0);
    QVERIFY(s.glProduction > 0);
    QCOMPARE(s.gvDateLatest, Date::FromYmd(1985, 3, 4));
    QCOMPARE(w.ContractSelector()->count(), s.giContracts);  // emptied and filled again
    QCOMPARE(w.findChild<QLabel*>("lblDate")->text(), QString("Mon 3/4/85"));
    QVERIFY(TickRevealTimer(w));
}

void SessionEndTest::restartShowsOnlyTheTitlePictureBehindTheStartDialogs() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    QVERIFY(QTest::qWaitFor([&w] { return w.Graph()->isVisible(); }, 5000));
    const int reveal = w.findChild<QTimer*>("timTimer")->interval();
    s.glProduction = 0;  // the season's inventory is gone: the exit offers the restart
    d.Message("Would you like a printout of your session?", QMessageBox::No);
    d.Message("Would you like to restart the session?", QMessageBox::Yes);
    d.Dialog("frmIntro", [&w, reveal](QWidget* intro) {
        // Long past the reveal delay of the season before, the old season stays covered.
        QTest::qWait(5 * reveal);
        QVERIFY(!w.Graph()->isVisible());
        QVERIFY(!w.findChild<QWidget*>("pnlMiddle")->isVisible());
        QVERIFY(!w.findChild<QScrollBar*>("scrGraph")->isVisible());
        QWidget* centre = w.centralWidget();
        TitlePicture fresh;
        fresh.resize(centre->size());
        const QImage expected = fresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage shown = centre->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), expected.size());
        QVERIFY2(shown == expected, "the main window does not show the title picture alone");
        ClickButton(intro, "cmdContinue");
    });
    d.Dialog("frmLogin", [](QWidget* login) { ClickButton(login, "cmdOK"); });
    d.Message("play the role of a corn producer");
    ClickMain(w, "cmdExit");
    VERIFY_DRIVER(d);
    QVERIFY(QTest::qWaitFor([&w] { return w.Graph()->isVisible(); }, 5000));
}

void SessionEndTest::exitWithoutASaleIsConfirmedFirst() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    d.Message("Are you sure you want to exit FarmRisk?", QMessageBox::No,
              [](QMessageBox* box) { QCOMPARE(box->windowTitle(), QString("Exit")); });
    w.findChild<QAction*>("mnuFileExit")->trigger();
    QVERIFY(d.Done());
    QVERIFY(w.isVisible());

    d.Message("Are you sure you want to exit FarmRisk?", QMessageBox::Yes);
    d.Message("Would you like a printout of your session?", QMessageBox::No);
    w.close();  // the window's close box
    VERIFY_DRIVER(d);
    QVERIFY(!w.isVisible());
}

void SessionEndTest::closingTheMainWindowBehindTheRestartsLoginAsksWhetherToQuit() {
    QTemporaryDir dir;
    const QString path = dir.filePath("ann.farmrisk");
    Session s;
    MainWindow w(s);
    QVERIFY(w.EnableJournal(path.toStdString()));
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    s.glProduction = 0;  // the season's inventory is gone: the exit offers the restart
    d.Message("Would you like a printout of your session?", QMessageBox::No);
    d.Message("Would you like to restart the session?", QMessageBox::Yes);
    d.Dialog("frmIntro", [](QWidget* intro) { ClickButton(intro, "cmdContinue"); });
    d.Dialog("frmLogin", [&w](QWidget* login) {
        PressCloseBox(w);  // behind the restart's login
        QVERIFY(login->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), login);
        PressCloseBox(w);
    });
    d.Message(kExitQuestion, QMessageBox::No, CheckExitQuestion);
    d.Message(kExitQuestion, QMessageBox::Yes, CheckExitQuestion);
    // The program's own event loop, which the end of the program leaves with its status.
    QTimer::singleShot(0, &w, [&w] { ClickMain(w, "cmdExit"); });
    QTimer stuck;
    stuck.setSingleShot(true);
    connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(-2); });
    stuck.start(60000);
    const int status = QApplication::exec();
    VERIFY_DRIVER(d);
    QCOMPARE(status, 0);
    QVERIFY(!w.isVisible());
    // The journal ends with the season's exit, as a quit at the login leaves it: the question
    // the close box asked is no part of the season.
    QFile journal(path);
    QVERIFY(journal.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(journal.readAll());
    QVERIFY2(text.endsWith("answer no yes\nexit  # Mon 3/4/85\n# closed\n"), qPrintable(text));
}

void SessionEndTest::aCloseUnderAnOpenWindowLeavesTheSeasonAlone() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    d.Dialog("frmTrade", [&w](QWidget* trade) {
        PressCloseBox(w);  // while the Trade window is up
        QVERIFY(trade->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), trade);
        ClickButton(trade, "cmdClose");
    });
    ClickMain(w, "cmdTrade");
    VERIFY_DRIVER(d);
    QVERIFY(w.isVisible());
    QVERIFY(s.glProduction > 0);
    // With the Trade window closed, the close box asks as File, Exit does.
    d.Message(kExitQuestion, QMessageBox::No);
    PressCloseBox(w);
    VERIFY_DRIVER(d);
    QVERIFY(w.isVisible());
}

void SessionEndTest::enterThroughTheStuckAndExitQuestionsKeepsTheSeason() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    // One contract held on a margin account far below the maintenance level: every visit to
    // Account Management that moves no money leaves the call standing.
    const tPrice& today =
        s.gtPrice[static_cast<size_t>(s.giContract)][static_cast<size_t>(s.giDayLatest)];
    ExecuteOneContract(s, w.Shell(), FuturesTicket(s, s.giContract, SIDE_BUY, today.cClose));
    s.gcMarginCash = Currency(-5000);
    const Date latest = s.gvDateLatest;

    auto pressEnter = [](QMessageBox* box) {
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        QTest::keyClick(box, Qt::Key_Return);
    };
    auto marginCalls = [&d](int n) {
        for (int i = 0; i < n; ++i) {
            d.Message("You have margin calls totaling");
            d.Dialog("frmAccount", [](QWidget* account) { ClickButton(account, "cmdClose"); });
        }
    };
    d.SetAutoAcknowledge(true);  // report announcements
    marginCalls(3);
    d.MessageAct("You appear to be stuck.", pressEnter);
    marginCalls(4);  // the question comes back with every fourth call
    d.Message("You appear to be stuck.", QMessageBox::Yes);
    d.MessageAct("Are you sure you want to exit FarmRisk?", pressEnter);
    ClickMain(w, "cmdNextDay");
    VERIFY_DRIVER(d);
    QVERIFY(w.isVisible());
    QVERIFY(s.glProduction > 0);
    QVERIFY(s.gvDateLatest > latest);
    QCOMPARE(s.gtPosition[1].iStatus, int(STATUS_LONG));
}

void SessionEndTest::endingTheGameAtTheStuckQuestionClosesTheSeasonsJournal() {
    QTemporaryDir dir;
    const QString path = dir.filePath("ann.farmrisk");
    Session s;
    MainWindow w(s);
    QVERIFY(w.EnableJournal(path.toStdString()));
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    const tPrice& today =
        s.gtPrice[static_cast<size_t>(s.giContract)][static_cast<size_t>(s.giDayLatest)];
    ExecuteOneContract(s, w.Shell(), FuturesTicket(s, s.giContract, SIDE_BUY, today.cClose));
    s.gcMarginCash = Currency(-5000);
    d.SetAutoAcknowledge(true);  // report announcements
    for (int i = 0; i < 3; ++i) {
        d.Message("You have margin calls totaling");
        d.Dialog("frmAccount", [](QWidget* account) { ClickButton(account, "cmdClose"); });
    }
    d.Message("You appear to be stuck.", QMessageBox::Yes);
    d.Message(kExitQuestion, QMessageBox::Yes);
    d.Message("Would you like a printout of your session?", QMessageBox::No);
    ClickMain(w, "cmdNextDay");
    VERIFY_DRIVER(d);
    QVERIFY(!w.isVisible());
    // The Next Day press that ended the game is the journal's last action, with its answers.
    QFile journal(path);
    QVERIFY(journal.open(QIODevice::ReadOnly));
    const std::string text = journal.readAll().toStdString();
    QVERIFY2(JournalClosed(text), text.c_str());
    QVERIFY2(text.find("answer yes yes no\n") != std::string::npos, text.c_str());
    QVERIFY2(text.find("\nnext  # Mon 3/4/85\n") != std::string::npos, text.c_str());
}

void SessionEndTest::reportWindowAndPreviousReports() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    d.SetAutoAcknowledge(true);  // the announcement, and the file path the viewer shows first
    QVERIFY(StartCorn85(w, d));
    ClickMain(w, "cmdNextDay");
    QVERIFY(s.giStocksReportCount >= 1);

    w.findChild<QAction*>("mnuGrainStocks")->trigger();
    ReportWindow* report = w.Shell().Reports();
    QVERIFY(report);
    QVERIFY(report->isVisible());
    QVERIFY(!report->isModal());  // the main window stays usable beside it
    QCOMPARE(report->Text(), Crlf(s.gsReportText));
    QVERIFY(QFontInfo(report->findChild<QPlainTextEdit*>("txtReport")->font()).fixedPitch());

    d.Dialog("Form2", [&s](QWidget* previous) {
        auto* text = previous->findChild<QPlainTextEdit*>("prevreport");
        QCOMPARE(text->toPlainText(), Crlf(s.gsStocksReports));
        QVERIFY(text->toPlainText().contains("Report # 1"));
        ClickButton(previous, "cmdClose");
    });
    ClickButton(report, "Command1");
    VERIFY_DRIVER(d);
    ClickButton(report, "cmdClose");
    QVERIFY(!report->isVisible());

    // The historical summary has no previous reports; the same window shows it.
    w.findChild<QAction*>("mnuGrainHistorical")->trigger();
    QCOMPARE(w.Shell().Reports(), report);
    QVERIFY(report->isVisible());
    QVERIFY(report->Previous()->Text().isEmpty());
    QVERIFY(d.Failures().isEmpty());
}

REGISTER_UI_TEST(SessionEndTest);
void SessionEndTest::printListHasItsCaptionOverIt() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    PrintWindow print(s, w.Shell(), &w);
    print.show();
    QVERIFY(QTest::qWaitForWindowExposed(&print));
    auto* list = print.findChild<QListWidget*>("lstContract");
    QVERIFY(list);
    const QRect listArea(list->mapTo(&print, QPoint(0, 0)), list->size());
    const QLabel* caption = nullptr;
    for (const QLabel* label : print.findChildren<QLabel*>()) {
        const QRect area(label->mapTo(&print, QPoint(0, 0)), label->size());
        // A heading: the list's buddy, shown, right above the list and over its width.
        if (label->buddy() == list && label->isVisible() && !label->text().isEmpty() &&
            area.bottom() < listArea.top() && listArea.top() - area.bottom() <= 12 &&
            area.left() < listArea.right() && area.right() > listArea.left()) {
            caption = label;
        }
    }
    QVERIFY2(caption, "the contract list has no visible caption over it");
    QCOMPARE(caption->text(), QString("&Contracts:"));
}

#include "test_session_end.moc"
