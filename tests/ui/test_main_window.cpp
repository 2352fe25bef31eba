// The main window during play: the day advance across a weekend, browsing and clicking a day,
// choosing another contract, the scroll bar, resizing the graph, the end-of-season guard of the
// Next Day button, and the menu shortcuts.

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "accounts/interest.h"
#include "core/graph.h"
#include "core/session_state.h"
#include "qt_test_support.h"
#include "ui/graph_widget.h"
#include "ui/main_window.h"

namespace {
QString DateLabel(MainWindow& w) {
    return w.findChild<QLabel*>("lblDate")->text();
}

// The marker of the displayed day is a bar of dark blue under the bars: it shows on the white
// plot area. Sampled just under the top edge, where no price is drawn.
bool MarkerAt(MainWindow& w, const Session& s, Date day) {
    const int x = GraphX(s, GraphColumn(s, day));
    const QImage& image = w.Graph()->Canvas().Image();
    int marked = 0;
    for (int dx = -2; dx <= 2; ++dx) {
        if (image.pixelColor(x + dx, s.giGraphTop + 3) == QColor(0, 0, 128)) ++marked;
    }
    return marked >= 3;  // a dotted grid line may cross the bar
}
}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void nextDayCrossesTheWeekend();
    void clickingADayBrowsesBackButNotBeyondTheLatest();
    void anotherContractRedrawsTheGraph();
    void scrollBarMovesTheGraphByWeeks();
    void resizingRedrawsAtTheNewSize();
    void aLargeWindowKeepsTheColumnTogetherAndTheScrollBarUnderTheGraph();
    void seasonOverStopsTheButtonButNotTheMenu();
    void ctrlPAndCtrlLWorkFromTheMainWindow();
    void helpIsReadAtEveryOpeningAndAMissingFileIsToldOf();
    void aboutBoxNamesTheProduct();
};

void MainWindowTest::nextDayCrossesTheWeekend() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    d.SetAutoAcknowledge(true);  // report announcements
    QVERIFY(StartCorn85(w, d));
    QVERIFY(MarkerAt(w, s, Date::FromYmd(1985, 3, 4)));
    for (int i = 0; i < 4; ++i) ClickMain(w, "cmdNextDay");
    QCOMPARE(DateLabel(w), QString("Fri 3/8/85"));

    Session expected = s;  // three days of interest from Friday to Monday
    for (int i = 0; i < 3; ++i) ApplyDailyInterest(expected);
    ClickMain(w, "cmdNextDay");
    VERIFY_DRIVER(d);
    QCOMPARE(DateLabel(w), QString("Mon 3/11/85"));
    QCOMPARE(s.gvDateLatest, Date::FromYmd(1985, 3, 11));
    QCOMPARE(s.gcGeneralAccount, expected.gcGeneralAccount);
    // The new day is plotted with its marker; Friday's marker was erased.
    QVERIFY(MarkerAt(w, s, s.gvDateLatest));
    QVERIFY(!MarkerAt(w, s, Date::FromYmd(1985, 3, 8)));
    const tPrice& q =
        s.gtPrice[static_cast<size_t>(s.giContract)][static_cast<size_t>(s.giDayLatest)];
    QCOMPARE(q.vDate, s.gvDateLatest);
    QCOMPARE(w.findChild<QLabel*>("lblOpenInterest")->text(), QString::number(q.lOpenInterest));
}

void MainWindowTest::clickingADayBrowsesBackButNotBeyondTheLatest() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    d.SetAutoAcknowledge(true);
    QVERIFY(StartCorn85(w, d));
    QTRY_VERIFY_WITH_TIMEOUT(w.Graph()->isVisible(), 4000);
    for (int i = 0; i < 3; ++i) ClickMain(w, "cmdNextDay");  // Thursday 3/7
    const Date monday = Date::FromYmd(1985, 3, 4);
    const QPoint onMonday(GraphX(s, GraphColumn(s, monday)), s.giGraphTop + 50);
    QTest::mouseClick(w.Graph(), Qt::LeftButton, {}, onMonday);
    QCOMPARE(s.gvDateCurrent, monday);
    QCOMPARE(DateLabel(w), QString("Mon 3/4/85"));
    QVERIFY(MarkerAt(w, s, monday));
    QCOMPARE(s.giDayLatest, 0);

    // Banking needs the latest day on display.
    d.Message("To bank, you must move to the current day.", QMessageBox::Ok, [](QMessageBox* box) {
        QCOMPARE(box->windowTitle(), QString("Oops!"));
        QCOMPARE(box->icon(), QMessageBox::Warning);
    });
    ClickMain(w, "cmdAccount");
    VERIFY_DRIVER(d);

    // A click right of the latest day's column selects nothing.
    const QPoint afterLatest(GraphX(s, GraphColumn(s, s.gvDateLatest) + 3), s.giGraphTop + 50);
    QTest::mouseClick(w.Graph(), Qt::LeftButton, {}, afterLatest);
    QCOMPARE(s.gvDateCurrent, monday);

    // The forward arrow steps one weekday, the back arrow returns.
    ClickMain(w, "cmdNext");
    QCOMPARE(DateLabel(w), QString("Tue 3/5/85"));
    ClickMain(w, "cmdBack");
    QCOMPARE(DateLabel(w), QString("Mon 3/4/85"));
}

void MainWindowTest::anotherContractRedrawsTheGraph() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    QTRY_VERIFY_WITH_TIMEOUT(w.Graph()->isVisible(), 4000);
    const QImage before = w.Graph()->Canvas().Image().copy();
    QComboBox* selector = w.ContractSelector();
    selector->setFocus();
    QTest::keyClick(selector, Qt::Key_Down);  // the player picks the next month
    QCOMPARE(selector->currentIndex(), 3);
    QCOMPARE(s.giContract, 3);
    QVERIFY(w.Graph()->Canvas().Image() != before);
    // The new contract is scrolled so its left edge is ten weeks before the latest Monday.
    QCOMPARE(s.gvDateLeft, s.gvContractFirst[3] + 7.0 * s.giScrollPosition);
    QCOMPARE(w.GraphScrollBar()->value(), s.giScrollPosition);
    QCOMPARE(w.GraphScrollBar()->maximum(), s.giScrollMax);
    QCOMPARE(DateLabel(w), QString("Mon 3/4/85"));
    QVERIFY(MarkerAt(w, s, s.gvDateCurrent));
    VERIFY_DRIVER(d);
}

void MainWindowTest::scrollBarMovesTheGraphByWeeks() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    const int start = w.GraphScrollBar()->value();
    QVERIFY(start >= 4);
    const QImage before = w.Graph()->Canvas().Image().copy();
    w.GraphScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);  // four weeks back
    QCOMPARE(s.giScrollPosition, start - 4);
    QCOMPARE(s.gvDateLeft,
             s.gvContractFirst[static_cast<size_t>(s.giContract)] + 7.0 * (start - 4));
    QVERIFY(w.Graph()->Canvas().Image() != before);
    VERIFY_DRIVER(d);
}

void MainWindowTest::resizingRedrawsAtTheNewSize() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    QTRY_VERIFY_WITH_TIMEOUT(w.Graph()->isVisible(), 4000);
    w.resize(1000, 700);
    QTRY_COMPARE(w.Graph()->Canvas().LogicalSize(), w.Graph()->size());
    QCOMPARE(s.giGraphRight, w.Graph()->width() - 10);
    QCOMPARE(s.giVolumeBase, w.Graph()->height() - 30);
    const QImage& image = w.Graph()->Canvas().Image();
    QCOMPARE(image.size(), w.Graph()->size() * w.Graph()->devicePixelRatioF());
    // The plot frame follows the new right edge, and the day marker is where the day now is.
    QCOMPARE(image.pixelColor(s.giGraphRight, s.giGraphTop + 20), QColor(0, 0, 0));
    QCOMPARE(image.pixelColor(s.giGraphRight + 5, s.giGraphTop + 20), QColor(192, 192, 192));
    QVERIFY(MarkerAt(w, s, s.gvDateCurrent));
    VERIFY_DRIVER(d);
}

void MainWindowTest::aLargeWindowKeepsTheColumnTogetherAndTheScrollBarUnderTheGraph() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    QTRY_VERIFY_WITH_TIMEOUT(w.Graph()->isVisible(), 4000);
    w.resize(1600, 1100);
    QTRY_COMPARE(w.Graph()->Canvas().LogicalSize(), w.Graph()->size());
    QScrollBar* bar = w.GraphScrollBar();
    QCOMPARE(bar->width(), w.Graph()->width());
    QCOMPARE(bar->x(), w.Graph()->x());
    QCOMPARE(bar->y(), w.Graph()->geometry().bottom() + 1);
    // The market data, the buttons and the day navigation stay together at the top.
    auto* next = w.findChild<QWidget*>("cmdNextDay");
    QVERIFY2(next->mapTo(&w, QPoint(0, next->height())).y() < w.height() / 2,
             "the Next Day button sank to the foot of the column");
    VERIFY_DRIVER(d);
}

void MainWindowTest::seasonOverStopsTheButtonButNotTheMenu() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    d.SetAutoAcknowledge(true);
    QVERIFY(StartCorn85(w, d));
    s.gvDateHarvest = s.gvDateLatest.AddMonths(-10);  // the storage period ran out long ago
    d.Message("You must exit and restart this program to begin a new hedging exercise.");
    ClickMain(w, "cmdNextDay");
    QVERIFY(d.Done());
    QCOMPARE(s.gvDateLatest, Date::FromYmd(1985, 3, 4));
    w.findChild<QAction*>("mnuActionsNextDay")->trigger();
    QCOMPARE(s.gvDateLatest, Date::FromYmd(1985, 3, 5));
    QCOMPARE(DateLabel(w), QString("Tue 3/5/85"));
    QVERIFY(d.Failures().isEmpty());
}

void MainWindowTest::ctrlPAndCtrlLWorkFromTheMainWindow() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    int printFromMenu = 0;
    w.Shell().SetPrintOptionsWindow([&](QWidget*) { printFromMenu = s.gbPrintFromMenu; });
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(printFromMenu, 1);
    QCOMPARE(s.gbPrintFromMenu, 1);  // nothing printed: the mark stays until a print clears it

    // A calculator of the list, found on PATH, is started without waiting for it.
    QTemporaryDir bin;
    const QString marker = bin.filePath("started");
    QFile script(bin.filePath("galculator"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QString("#!/bin/sh\necho started > '%1'\n").arg(marker).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8());
    QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
    qputenv("PATH", path);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 5000);
    VERIFY_DRIVER(d);
}

void MainWindowTest::helpIsReadAtEveryOpeningAndAMissingFileIsToldOf() {
    Session s;
    MainWindow w(s);
    QTemporaryDir data;
    s.gsDataPath = data.path().toStdString() + "/";
    ModalDriver d;
    QAction* contents = w.findChild<QAction*>("mnuHelpContents");
    d.Message("The help file frhelp5.ans could not be read");
    contents->trigger();
    VERIFY_DRIVER(d);

    QFile help(data.filePath("frhelp5.ans"));
    QVERIFY(help.open(QIODevice::WriteOnly));
    help.write("FarmRisk Help\r\nfirst version\r\n");
    help.close();
    auto expect = [&d](const QString& text) {
        d.Dialog("frmHelp", [text](QWidget* window) {
            QCOMPARE(window->windowTitle(), QString("FarmRisk Help"));
            auto* box = window->findChild<QPlainTextEdit*>("Text1");
            QCOMPARE(box->toPlainText(), text);
            QVERIFY(box->isReadOnly());
            ClickButton(window, "cmdClose");
        });
    };
    expect("FarmRisk Help\nfirst version\n");
    contents->trigger();
    QVERIFY(help.open(QIODevice::WriteOnly));
    help.write("FarmRisk Help\r\nsecond version\r\n");
    help.close();
    expect("FarmRisk Help\nsecond version\n");  // read again: the window was unloaded
    contents->trigger();
    VERIFY_DRIVER(d);

    // Emptied: a message, not an empty window.
    QVERIFY(help.open(QIODevice::WriteOnly | QIODevice::Truncate));
    help.close();
    d.Message(QString::fromStdString("The help file frhelp5.ans in the data directory " +
                                     s.gsDataPath + " is empty."));
    contents->trigger();
    VERIFY_DRIVER(d);
}

void MainWindowTest::aboutBoxNamesTheProduct() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    d.Dialog("Form1", [](QWidget* about) {
        QCOMPARE(about->windowTitle(), QString("About FarmRisk"));
        QCOMPARE(about->findChild<QLabel*>("Label1")->text(), QString("FarmRisk 3.0 tm"));
        QCOMPARE(about->findChild<QLabel*>("Label2")->text(), QString("1997"));
        QTest::keyClick(about, Qt::Key_Return);  // "OK" is the default button
    });
    w.findChild<QAction*>("mnuHelpAbout")->trigger();
    VERIFY_DRIVER(d);
}

REGISTER_UI_TEST(MainWindowTest);
#include "test_main_window.moc"
