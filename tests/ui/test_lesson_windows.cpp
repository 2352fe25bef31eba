// The lesson's windows as the student sees them: the Season Review table with figures worked out
// by hand for a grain and a livestock season on a flat market, the review from the Summaries
// menu before and after the sale, the exit dialogue's review button, the print window's review
// page offered once the crop is sold and opened from the review's Print button, and the review
// of an opened season and of a season begun by a restart, each from its own first day.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <sstream>

#include "app/runner/runner.h"
#include "app/season_files.h"
#include "core/session_state.h"
#include "lesson/review.h"
#include "lesson/routine.h"
#include "qt_test_support.h"
#include "season/journal.h"
#include "support/scripted_shell.h"
#include "support/season_start.h"
#include "support/synthetic_season.h"
#include "support/temp_dir.h"
#include "ui/graph_widget.h"
#include "ui/lesson_windows.h"
#include "ui/main_window.h"
#include "ui/print_window.h"

namespace {

QString Cell(QTableWidget* table, const QString& rowName, const QString& column) {
    int col = -1;
    for (int c = 0; c < table->columnCount(); ++c)
        if (table->horizontalHeaderItem(c)->text() == column) col = c;
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 0)->text() == rowName && col >= 0) return table->item(r, col)->text();
    return "(no " + rowName + " / " + column + ")";
}

// The player's season: nothing priced, the crop sold on the first day it may be.
struct SoldOnTheFirstDay {
    TempDir dir;
    Session start;
    ScriptedShell shell;
    std::unique_ptr<RoutinePlay> play;
    bool Play(int commodity, const char* word, double level, double basis) {
        WriteSyntheticSeason(dir.Path(), commodity, 1985,
                             {.level = level, .wave = 0.0, .cashBasis = basis});
        if (StartCodeWordSeason(start, shell, dir.Path(), word, "7853", 5) != -1) return false;
        play = std::make_unique<RoutinePlay>(start);
        for (int step = 0; step < 400 && play->s.gvDateLatest < play->s.gvDateHarvest; ++step)
            if (!play->NextDay()) return false;
        return play->Market();
    }
};

}  // namespace

class LessonWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void reviewTableWorkedByHand_data();
    void reviewTableWorkedByHand();
    void summariesReviewBeforeAndAfterTheSale();
    void exitDialogueOffersTheReviewAndAsksAgain();
    void theReviewPrintsThroughThePrintWindow();
    void anOpenedSeasonIsReviewedFromItsOwnFirstDay();
    void aRestartedSeasonIsReviewedFromItsOwnFirstDay();
};

void LessonWindowsTest::reviewTableWorkedByHand_data() {
    QTest::addColumn<int>("commodity");
    QTest::addColumn<QString>("word");
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("basis");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("yours");  // net profit, effective, net per unit, return
    QTest::addColumn<QStringList>("hedge");
    // Corn 1985: 97920 bu. sold at 2.50 - 0.10 = 2.40 against 2.33 of expenses a bushel:
    // 235,008.00 - 228,153.60 = 6,854.40, 0.07 a bushel, 6854.40 / 228153.60 = 3.0%. The hedge's
    // 20 contracts cost 20 x $60: 5,654.40, (235,008 - 1,200) / 97920 = 2.39, 2.5%.
    QTest::newRow("corn") << int(CORN) << "kernel" << 2.50 << -0.10 << "bu."
                          << QStringList{"$6,854.40", "$2.40", "$0.07", "3.0%"}
                          << QStringList{"$5,654.40", "$2.39", "$0.06", "2.5%"};
    // Cattle 1985: 2510 cwt. sold at 70.00 - 1.00 = 69.00 against 67.29 a cwt.: 173,190.00 -
    // 168,897.90 = 4,292.10, 1.71 a cwt., 2.5%. The hedge's 6 contracts cost 6 x $60: 3,932.10,
    // (173,190 - 360) / 2510 = 68.86, 1.57 a cwt., 3932.10 / 168897.90 = 2.3%.
    QTest::newRow("cattle") << int(LIVE_CATTLE) << "steer" << 70.00 << -1.00 << "cwt."
                            << QStringList{"$4,292.10", "$69.00", "$1.71", "2.5%"}
                            << QStringList{"$3,932.10", "$68.86", "$1.57", "2.3%"};
}

void LessonWindowsTest::reviewTableWorkedByHand() {
    QFETCH(int, commodity);
    QFETCH(QString, word);
    QFETCH(double, level);
    QFETCH(double, basis);
    QFETCH(QString, unit);
    QFETCH(QStringList, yours);
    QFETCH(QStringList, hedge);
    SoldOnTheFirstDay f;
    QVERIFY(f.Play(commodity, word.toLatin1().constData(), level, basis));
    const Session& played = f.play->s;
    SeasonReviewWindow w(played, ReviewRows(played, f.start), nullptr);
    QTableWidget* t = w.Table();
    QCOMPARE(t->rowCount(), 7);
    const QStringList columns = {"Net profit", "Effective per " + unit, "Net per " + unit,
                                 "Return"};
    for (int i = 0; i < columns.size(); ++i) {
        QCOMPARE(Cell(t, "Your season", columns[i]), yours[i]);
        // Doing nothing on the same day is the player's own season.
        QCOMPARE(Cell(t, "No pricing, your sale day", columns[i]), yours[i]);
        QCOMPARE(Cell(t, "Routine short hedge", columns[i]), hedge[i]);
    }
    QCOMPARE(Cell(t, "Your season", "Margin calls"), QString("0"));
    // The sale is the picture's last mark, told in words to a screen reader.
    const QString cash = QString("$%1").arg(level + basis, 0, 'f', 2);
    QVERIFY2(w.Picture()->accessibleDescription().endsWith("Sold the crop at " + cash + " on " +
                                                           Cell(t, "Your season", "Sold on")),
             qPrintable(w.Picture()->accessibleDescription()));
    // Every column reads whole: none is narrower than its widest text.
    for (int c = 0; c < t->columnCount(); ++c) {
        const QFontMetrics m(t->font());
        int widest = m.horizontalAdvance(t->horizontalHeaderItem(c)->text());
        for (int r = 0; r < t->rowCount(); ++r)
            widest = std::max(widest, m.horizontalAdvance(t->item(r, c)->text()));
        QVERIFY2(t->columnWidth(c) >= widest, qPrintable(t->horizontalHeaderItem(c)->text()));
    }
}

void LessonWindowsTest::summariesReviewBeforeAndAfterTheSale() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    QTRY_VERIFY_WITH_TIMEOUT(w.Graph()->isVisible(), 4000);
    QAction* review = w.findChild<QAction*>("mnuSummariesReview");
    QVERIFY(review);
    QCOMPARE(review->text(), QString("Season &Review"));
    d.Message("The season review comes once your inventory is sold");
    review->trigger();
    VERIFY_DRIVER(d);

    s.gvDateHarvest = s.gvDateLatest - 1;  // the crop is ready
    d.Message("Do you wish to sell your grain inventory", QMessageBox::Yes);
    d.Message("Your inventory has been sold and your hedging exercise is over.");
    ClickMain(w, "cmdMarket");
    VERIFY_DRIVER(d);
    QString soldOn;
    d.Dialog("frmSeasonReview", [&soldOn](QWidget* window) {
        auto* table = window->findChild<QTableWidget*>("grdReview");
        soldOn = Cell(table, "Your season", "Sold on");
        QCOMPARE(table->rowCount(), 7);
        QTest::keyClick(window, Qt::Key_Escape);
    });
    review->trigger();
    VERIFY_DRIVER(d);
    QCOMPARE(soldOn, QString("Mon 3/4/85"));
    QTRY_COMPARE(QApplication::activeWindow(), &w);

    // The print window offers the review's page now, checked; before the sale it is not there.
    PrintWindow print(s, w.Shell(), &w);
    auto* page = print.findChild<QCheckBox*>("chkReview");
    QVERIFY(page->isVisibleTo(&print));
    QVERIFY(page->isChecked());
    QVERIFY(print.Model().chkReview);
    page->click();
    QVERIFY(!print.Model().chkReview);
}

void LessonWindowsTest::exitDialogueOffersTheReviewAndAsksAgain() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    QTRY_VERIFY_WITH_TIMEOUT(w.Graph()->isVisible(), 4000);
    {
        PrintWindow print(s, w.Shell(), &w);
        QVERIFY(!print.findChild<QCheckBox*>("chkReview")->isVisibleTo(&print));
        QVERIFY(!print.Model().chkReview);
    }
    s.gvDateHarvest = s.gvDateLatest - 1;
    d.Message("Do you wish to sell your grain inventory", QMessageBox::Yes);
    d.Message("Your inventory has been sold and your hedging exercise is over.");
    ClickMain(w, "cmdMarket");
    VERIFY_DRIVER(d);

    // Both end-of-season questions keep their words, title and default, with the review beside.
    auto pressReview = [](QMessageBox* box) {
        auto* button = box->findChild<QPushButton*>("cmdSeasonReview");
        QVERIFY(button);
        QCOMPARE(button->text(), QString("Season &Review"));
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        button->click();
    };
    auto closeReview = [](QWidget* window) { ClickButton(window, "cmdClose"); };
    d.MessageAct("Would you like a printout of your session?", pressReview);
    d.Dialog("frmSeasonReview", closeReview);
    d.Message("Would you like a printout of your session?", QMessageBox::No,
              [](QMessageBox* box) { QCOMPARE(box->windowTitle(), QString("Printout")); });
    d.MessageAct("Would you like to restart the session?", pressReview);
    d.Dialog("frmSeasonReview", closeReview);
    d.Message("Would you like to restart the session?", QMessageBox::No,
              [](QMessageBox* box) { QCOMPARE(box->windowTitle(), QString("restart")); });
    ClickMain(w, "cmdExit");
    VERIFY_DRIVER(d);
    QVERIFY(!w.isVisible());
}

void LessonWindowsTest::theReviewPrintsThroughThePrintWindow() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    s.gvDateHarvest = s.gvDateLatest - 1;
    d.Message("Do you wish to sell your grain inventory", QMessageBox::Yes);
    d.Message("Your inventory has been sold and your hedging exercise is over.");
    ClickMain(w, "cmdMarket");
    VERIFY_DRIVER(d);
    d.Dialog("frmSeasonReview", [](QWidget* review) {
        auto* print = review->findChild<QPushButton*>("cmdPrint");
        QVERIFY(print);
        QCOMPARE(print->text(), QString("&Print..."));
        QVERIFY(review->findChild<QPushButton*>("cmdClose")->isDefault());
        print->click();
        QVERIFY(review->isVisible());  // Don't Print comes back to the review
        ClickButton(review, "cmdClose");
    });
    d.Dialog("frmPrint", [&s](QWidget* print) {
        QCOMPARE(print->parentWidget()->objectName(), QString("frmSeasonReview"));
        auto* page = print->findChild<QCheckBox*>("chkReview");
        QVERIFY(page->isVisible());
        QVERIFY(page->isChecked());
        QCOMPARE(s.gbPrintFromMenu, 1);  // a printout made here lets the season go on
        ClickButton(print, "cmdCancel");
    });
    w.findChild<QAction*>("mnuSummariesReview")->trigger();
    VERIFY_DRIVER(d);
    QCOMPARE(s.gbPrintFromMenu, 0);
}

void LessonWindowsTest::anOpenedSeasonIsReviewedFromItsOwnFirstDay() {
    // A corn season hedged and sold, handed in as its journal; the runner shows its review.
    struct Text : JournalSink {
        std::string text;
        void Write(const std::string& lines) override { text += lines; }
    } journal;
    RunnerOptions options;
    options.dataPath = kDataDir;
    options.journal = &journal;
    std::ostringstream transcript, errors;
    const std::string script =
        "seed 5\nlogin kernel 7853\nanswer yes\nbank deposit 5000\nanswer yes no\n"
        "order sell futures 2 \"Dec 85\"\nnext 165\nanswer yes\nmarket\nshow review\n";
    QCOMPARE(RunScriptText(script, options, transcript, errors, "season.script"), 0);
    QTemporaryDir dir;
    const QString path = dir.path() + "/handed-in.farmrisk";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(journal.text.data(), static_cast<qint64>(journal.text.size()));
    }
    const OwnDataLocation seasons;  // the opened copy goes to the test's own folder
    Session s;
    MainWindow w(s);
    QVERIFY(OpenSeasonFile(w, s, path, kDataDir));
    ModalDriver d;
    QStringList shown;
    d.Dialog("frmSeasonReview", [&shown](QWidget* window) {
        auto* table = window->findChild<QTableWidget*>("grdReview");
        for (int r = 0; r < table->rowCount(); ++r)
            shown << table->item(r, 0)->text() + " " + table->item(r, 3)->text();
        ClickButton(window, "cmdClose");
    });
    w.findChild<QAction*>("mnuSummariesReview")->trigger();
    VERIFY_DRIVER(d);
    // Every routine strategy is played from the opened season's own first day, as the runner
    // played them: each row's net profit is the one its review printed.
    QCOMPARE(shown.size(), 7);
    for (const QString& row : shown) {
        const QStringList words = row.split(' ');
        const QString name = row.left(row.size() - words.last().size() - 1);
        bool found = false;
        for (const QString& line : QString::fromStdString(transcript.str()).split('\n'))
            found = found || (line.simplified().startsWith(name + " ") &&
                              line.simplified().split(' ').contains(words.last()));
        QVERIFY2(found, qPrintable(row));
    }
}

void LessonWindowsTest::aRestartedSeasonIsReviewedFromItsOwnFirstDay() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    auto sellNow = [&] {
        s.gvDateHarvest = s.gvDateLatest - 1;  // the crop is ready
        d.Message("Do you wish to sell your grain inventory", QMessageBox::Yes);
        d.Message("Your inventory has been sold and your hedging exercise is over.");
        ClickMain(w, "cmdMarket");
    };
    sellNow();
    VERIFY_DRIVER(d);

    // The corn season is reviewed from the restart question, then a soybean season begins.
    auto closeReview = [](QWidget* window) { ClickButton(window, "cmdClose"); };
    d.Message("Would you like a printout of your session?", QMessageBox::No);
    d.MessageAct("Would you like to restart the session?", [](QMessageBox* box) {
        box->findChild<QPushButton*>("cmdSeasonReview")->click();
    });
    d.Dialog("frmSeasonReview", closeReview);
    d.Message("Would you like to restart the session?", QMessageBox::Yes);
    d.Dialog("frmIntro", [](QWidget* intro) { ClickButton(intro, "cmdContinue"); });
    d.Dialog("frmLogin", [](QWidget* login) {
        TypeInto(login, "txtFirstName", "legume");
        TypeInto(login, "txtLastName", "7883");
        ClickButton(login, "cmdOK");
    });
    d.Message("play the role of a soybean producer");
    ClickMain(w, "cmdExit");
    VERIFY_DRIVER(d);
    QCOMPARE(s.giCommodity, int(SOYBEANS));
    const Session firstDay = s;

    d.SetAutoAcknowledge(true);  // report announcements
    for (int day = 0; day < 3; ++day) ClickMain(w, "cmdNextDay");
    sellNow();
    VERIFY_DRIVER(d);
    QStringList shown;
    d.Dialog("frmSeasonReview", [&shown](QWidget* window) {
        auto* table = window->findChild<QTableWidget*>("grdReview");
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c) shown << table->item(r, c)->text();
        ClickButton(window, "cmdClose");
    });
    w.findChild<QAction*>("mnuSummariesReview")->trigger();
    VERIFY_DRIVER(d);
    // Every row is the soybean season's, its routine strategies played from its own first day.
    QStringList expected;
    for (const auto& row : FormatReview(s, ReviewRows(s, firstDay)).rows)
        for (const std::string& cell : row) expected << QString::fromStdString(cell);
    QCOMPARE(shown, expected);
}

REGISTER_UI_TEST(LessonWindowsTest);
#include "test_lesson_windows.moc"
