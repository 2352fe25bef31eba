// The desktop program's session journal: a season played through the windows is written as it is
// played, and the runner replays the file to the same balances, positions and days; a journal
// that cannot be written is told once and the season goes on.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <sstream>

#include "app/runner/runner.h"
#include "app/season_files.h"
#include "core/format.h"
#include "core/session_state.h"
#include "qt_test_support.h"
#include "season/journal.h"
#include "ui/graph_widget.h"
#include "ui/main_window.h"
#include "ui/print_window.h"

class JournalWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void aSeasonPlayedInTheWindowsReplaysFromItsJournal();
    void anUnwritableJournalIsToldOnceAndPlayGoesOn();
    void aResumedSeasonShowsWhereItStoppedAndGoesOnInTheSameJournal();
    void nextWeekStopsAtTheFirstMessageAndIsJournaledDayByDay();
    void openSeasonPlaysOnInTheOpenedSeasonAfterClosingTheOneInProgress();
    void aJournalThatDoesNotReplayIsToldByFileAndLineAndTheSeasonPlaysOn();
    void aPrintoutIsJournalledByWhatItPrintedAndReplaysWithoutAFile();
};

namespace {

void ClickTimes(MainWindow& w, const char* button, int times) {
    for (int i = 0; i < times; ++i) ClickMain(w, button);
}

// A futures purchase through the Trade window, the margin met in the account window it offers.
void ScriptPurchaseWithDeposit(ModalDriver& d) {
    d.Dialog("frmTrade", [](QWidget* trade) {
        ClickButton(trade, "optBuy");
        ClickButton(trade, "cmdExecute");
    });
    d.Message("You have entered an order to buy 1", QMessageBox::Yes);
    d.Message("You do not have enough money in your margin account", QMessageBox::Yes);
    d.Dialog("frmAccount", [](QWidget* account) {
        ClickButton(account, "cmdDeposit");
        auto* amount = account->findChild<QLineEdit*>("txtAmount");
        QTest::keyClicks(amount, "2000");
        QTest::keyClick(amount, Qt::Key_Return);
        ClickButton(account, "cmdClose");
    });
    d.Message("Are you sure you want to transfer $2,000.00", QMessageBox::Yes);
    d.Message("Your order has been executed", QMessageBox::No);
}

// A season of a few days played in the windows and left unclosed: its journal's text.
std::string PlayedJournal(const std::string& path, int days, Session& played) {
    MainWindow w(played);
    if (!w.EnableJournal(path)) return {};
    ModalDriver d;
    d.SetAutoAcknowledge(true);
    if (!StartCorn85(w, d)) return {};
    ClickTimes(w, "cmdNextDay", days);
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

std::string ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

}  // namespace

void JournalWindowTest::aSeasonPlayedInTheWindowsReplaysFromItsJournal() {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/ann.farmrisk";
    Session s;
    MainWindow w(s);
    QVERIFY(w.EnableJournal(path));
    ModalDriver d;
    d.SetAutoAcknowledge(true);  // report announcements
    QVERIFY(StartCorn85(w, d));
    ClickTimes(w, "cmdNextDay", 3);
    ScriptPurchaseWithDeposit(d);
    ClickMain(w, "cmdTrade");
    VERIFY_DRIVER(d);
    ClickTimes(w, "cmdNextDay", 6);
    ClickTimes(w, "cmdBack", 2);
    QCOMPARE(s.giPositions, 1);

    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::string journal = file.readAll().toStdString();
    QVERIFY2(journal.find("when trade buy; quantity 1; execute\n") != std::string::npos,
             journal.c_str());
    QVERIFY2(journal.find("when account deposit 2000\n") != std::string::npos, journal.c_str());

    // File, Save Season As: a copy for handing in, the shortcut the desktop's Save.
    auto* saveAs = w.findChild<QAction*>("mnuFileSaveAs");
    QVERIFY(saveAs);
    QCOMPARE(saveAs->text(), QString("Save Season As..."));
    QCOMPARE(saveAs->shortcut(), QKeySequence(QKeySequence::Save));
    const QString copy = dir.path() + "/Ann-Lee.farmrisk";
    QVERIFY(w.SaveSeasonCopy(copy));
    QFile handedIn(copy);
    QVERIFY(handedIn.open(QIODevice::ReadOnly));
    QCOMPARE(handedIn.readAll().toStdString(), journal);
    d.Message("The season could not be saved as /no/such/folder/x.farmrisk");
    QVERIFY(!w.SaveSeasonCopy("/no/such/folder/x.farmrisk"));
    VERIFY_DRIVER(d);

    Session replayed;
    RunnerOptions options;
    options.dataPath = FARMRISK_DATA_DIR;
    options.finalSession = &replayed;
    std::ostringstream transcript, errors;
    QCOMPARE(RunScriptText(journal, options, transcript, errors, path), 0);
    QCOMPARE(replayed.gvDateLatest, s.gvDateLatest);
    QCOMPARE(replayed.gvDateCurrent, s.gvDateCurrent);
    QCOMPARE(replayed.gcGeneralAccount, s.gcGeneralAccount);
    QCOMPARE(replayed.gcMarginAccount, s.gcMarginAccount);
    QCOMPARE(replayed.gcLoanBalance, s.gcLoanBalance);
    QCOMPARE(replayed.giPositions, s.giPositions);
    QCOMPARE(replayed.gtPosition[0].cGain, s.gtPosition[0].cGain);
}

void JournalWindowTest::anUnwritableJournalIsToldOnceAndPlayGoesOn() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    d.Message("Your season cannot be saved as you play it:  /no/such/folder/ann.farmrisk");
    QVERIFY(!w.EnableJournal("/no/such/folder/ann.farmrisk"));
    d.SetAutoAcknowledge(true);
    QVERIFY(StartCorn85(w, d));
    ClickTimes(w, "cmdNextDay", 2);
    VERIFY_DRIVER(d);
    QCOMPARE(d.Seen().filter("cannot be saved").size(), 1);
}

void JournalWindowTest::aResumedSeasonShowsWhereItStoppedAndGoesOnInTheSameJournal() {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/ann.farmrisk";
    std::string journal;
    Session played;
    {
        MainWindow w(played);
        QVERIFY(w.EnableJournal(path));
        ModalDriver d;
        d.SetAutoAcknowledge(true);
        QVERIFY(StartCorn85(w, d));
        ClickTimes(w, "cmdNextDay", 4);
        ClickMain(w, "cmdBack");
        VERIFY_DRIVER(d);
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        journal = file.readAll().toStdString();
    }  // the program stops without closing its season, as a crash would leave it

    Session resumed;
    RunnerOptions options;
    options.dataPath = FARMRISK_DATA_DIR;
    options.finalSession = &resumed;
    std::ostringstream transcript, errors;
    QCOMPARE(RunScriptText(journal, options, transcript, errors, path), 0);
    MainWindow w(resumed);
    w.show();
    w.ShowResumedSeason();
    QVERIFY(w.EnableJournal(path, WholeActions(journal).size()));
    QCOMPARE(resumed.gvDateLatest, played.gvDateLatest);
    QCOMPARE(resumed.gvDateCurrent, played.gvDateCurrent);
    QCOMPARE(w.findChild<QLabel*>("lblDate")->text(), QString("Thu 3/7/85"));
    QCOMPARE(w.ContractSelector()->currentText().toStdString(),
             played.gtContract[static_cast<std::size_t>(played.giContract)].sDescription);
    QVERIFY(w.Graph()->isVisible());

    ModalDriver d;
    d.SetAutoAcknowledge(true);
    ClickMain(w, "cmdNext");
    ClickMain(w, "cmdNextDay");
    VERIFY_DRIVER(d);
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::string continued = file.readAll().toStdString();
    QCOMPARE(continued.substr(0, journal.size()), journal);
    // Each action followed by the figures it left.
    const QStringList added =
        QString::fromStdString(continued.substr(journal.size())).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(added.size(), 4);
    QCOMPARE(added[0], QString("forward  # Fri 3/8/85"));
    QCOMPARE(added[2], QString("next  # Fri 3/8/85"));
    for (const int figures : {1, 3})
        QVERIFY2(added[figures].startsWith("# figures general $"), qPrintable(added[figures]));
}

void JournalWindowTest::nextWeekStopsAtTheFirstMessageAndIsJournaledDayByDay() {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/ann.farmrisk";
    Session s;
    MainWindow w(s);
    QVERIFY(w.EnableJournal(path));
    ModalDriver d;
    d.SetAutoAcknowledge(true);
    QVERIFY(StartCorn85(w, d));
    auto* nextWeek = w.findChild<QAction*>("mnuActionsNextWeek");
    QVERIFY(nextWeek);
    QCOMPARE(nextWeek->text(), QString("Next &Week"));
    // The first day brings the grain stocks report's notice: the week ends there.
    nextWeek->trigger();
    QCOMPARE(s.gvDateLatest, Date::FromYmd(1985, 3, 5));
    const auto presses = [&path] {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly)) return -1;
        return static_cast<int>(
            QString::fromUtf8(file.readAll())
                .count(QRegularExpression("^next  # ", QRegularExpression::MultilineOption)));
    };
    QCOMPARE(presses(), 1);
    // Each further week is five presses, or fewer when a day raises a message, which is its last.
    qsizetype seen = d.Seen().size();
    for (int week = 0; week < 6; ++week) {
        const int before = presses();
        const Date latest = s.gvDateLatest;
        nextWeek->trigger();
        const int days = presses() - before;
        QVERIFY(days >= 1 && days <= 5);
        QVERIFY(s.gvDateLatest > latest);
        QCOMPARE(days<5, d.Seen().size()> seen);
        seen = d.Seen().size();
    }
    VERIFY_DRIVER(d);
}

void JournalWindowTest::openSeasonPlaysOnInTheOpenedSeasonAfterClosingTheOneInProgress() {
    OwnDataLocation seasons;
    QTemporaryDir dir;
    const std::string handedIn = dir.path().toStdString() + "/Ann-Lee-corn-1985.farmrisk";
    Session played;
    const std::string journal = PlayedJournal(handedIn, 6, played);
    QVERIFY(!journal.empty());

    const QString inProgress = dir.path() + "/in-progress.farmrisk";
    Session s;
    MainWindow w(s);
    w.show();
    QVERIFY(w.EnableJournal(inProgress.toStdString()));
    ModalDriver d;
    d.SetAutoAcknowledge(true);
    QVERIFY(StartCorn85(w, d));
    ClickTimes(w, "cmdNextDay", 1);
    auto* open = w.findChild<QAction*>("mnuFileOpen");
    QVERIFY(open);
    QCOMPARE(open->text(), QString("Open Season..."));
    QCOMPARE(open->shortcut(), QKeySequence(QKeySequence::Open));

    QVERIFY(OpenSeasonFile(w, s, QString::fromStdString(handedIn), FARMRISK_DATA_DIR));
    // The season left is complete on disk; the opened one is the season as it was played.
    QVERIFY(ReadAll(inProgress).ends_with(std::string(kJournalClosedLine) + "\n"));
    QCOMPARE(s.gvDateLatest, played.gvDateLatest);
    QCOMPARE(s.gcGeneralAccount, played.gcGeneralAccount);
    QCOMPARE(s.gcMarginAccount, played.gcMarginAccount);
    QCOMPARE(s.giPositions, played.giPositions);
    QCOMPARE(w.findChild<QLabel*>("lblDate")->text(),
             QString::fromStdString(FormatDate(played.gvDateLatest, "ddd m/d/yy")));

    // Play goes on in a copy in the data location; the handed-in file stays as it was.
    ClickTimes(w, "cmdNextDay", 1);
    VERIFY_DRIVER(d);
    QCOMPARE(ReadAll(QString::fromStdString(handedIn)), journal);
    const QStringList copies =
        QDir(SeasonsFolder()).entryList({QString("*") + kJournalExtension}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    const std::string continued = ReadAll(SeasonsFolder() + "/" + copies[0]);
    QCOMPARE(continued.substr(0, journal.size()), journal);
    QVERIFY2(continued.substr(journal.size()).starts_with("next  # "), continued.c_str());

    // File, Recent Seasons: the opened season and the one saved since first, each opening its
    // season again.
    const QString saved = dir.path() + "/Ann-Lee-copy.farmrisk";
    QVERIFY(w.SaveSeasonCopy(saved));
    auto* recent = w.findChild<QMenu*>("mnuFileRecent");
    QVERIFY(recent);
    QCOMPARE(recent->title(), QString("Recent Seasons"));
    QStringList shown, paths;
    for (QAction* a : recent->actions()) {
        shown << a->text();
        paths << a->data().toString();
    }
    QCOMPARE(shown, QStringList({"&1 Ann-Lee-copy.farmrisk", "&2 Ann-Lee-corn-1985.farmrisk"}));
    QString reopened;
    w.SetSeasonOpener([&reopened](const QString& path) { reopened = path; });
    recent->actions()[1]->trigger();
    QCOMPARE(reopened, QString::fromStdString(handedIn));
    QCOMPARE(paths[0], QFileInfo(saved).absoluteFilePath());
    // Opening a season again puts it first, once.
    w.RememberSeason(QString::fromStdString(handedIn));
    QCOMPARE(recent->actions().size(), 2);
    QCOMPARE(recent->actions()[0]->data().toString(), QString::fromStdString(handedIn));
}

void JournalWindowTest::aJournalThatDoesNotReplayIsToldByFileAndLineAndTheSeasonPlaysOn() {
    OwnDataLocation seasons;
    QTemporaryDir dir;
    Session played;
    const std::string journal =
        PlayedJournal(dir.path().toStdString() + "/ann.farmrisk", 3, played);
    QVERIFY(!journal.empty());
    const std::size_t lines =
        static_cast<std::size_t>(std::count(journal.begin(), journal.end(), '\n'));
    struct Case {
        const char* name;
        std::string text;
        QString told;
    };
    // A figure touched up on the last figures line, the journal's last line.
    std::string touchedUp = journal;
    touchedUp.insert(touchedUp.rfind("# figures general $") + 19, "9");
    const std::vector<Case> cases = {
        {"edited.farmrisk", journal + "trade sideways  # Fri 3/8/85\n",
         QString("edited.farmrisk line %1:").arg(lines + 1)},
        {"figures.farmrisk", touchedUp,
         QString("figures.farmrisk line %1: the replay does not match the journal's figures: "
                 "general account $")
             .arg(lines)},
        {"letter.farmrisk", "Dear teacher,\nhere is my season.\n",
         "letter.farmrisk line 1: not a FarmRisk season"},
    };

    const QString inProgress = dir.path() + "/in-progress.farmrisk";
    Session s;
    MainWindow w(s);
    w.show();
    QVERIFY(w.EnableJournal(inProgress.toStdString()));
    ModalDriver d;
    d.SetAutoAcknowledge(true);
    QVERIFY(StartCorn85(w, d));
    ClickTimes(w, "cmdNextDay", 1);
    const Date day = s.gvDateLatest;
    for (const Case& c : cases) {
        const QString path = dir.path() + "/" + c.name;
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(c.text.data(), static_cast<qint64>(c.text.size()));
        file.close();
        d.Message(c.told);
        QVERIFY2(!OpenSeasonFile(w, s, path, FARMRISK_DATA_DIR), c.name);
        QVERIFY2(d.Done(), qPrintable(d.Seen().join(" | ")));
        QCOMPARE(s.gvDateLatest, day);
    }
    // The season in progress is still saved as it is played.
    const std::size_t before = ReadAll(inProgress).size();
    ClickTimes(w, "cmdNextDay", 1);
    QVERIFY(s.gvDateLatest > day);
    QVERIFY(ReadAll(inProgress).size() > before);
}

void JournalWindowTest::aPrintoutIsJournalledByWhatItPrintedAndReplaysWithoutAFile() {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/ann.farmrisk";
    Session s;
    MainWindow w(s);
    QVERIFY(w.EnableJournal(path));
    // The print window's pages go to a printer that keeps nothing, as if saved by the preview.
    w.Shell().SetPrintOptionsWindow([&](QWidget* parent) {
        PrintWindow window(s, w.Shell(), parent, [](QWidget*, const PrintPages& pages) {
            NullPrintDevice none;
            pages(none);
            return true;
        });
        window.exec();
    });
    ModalDriver d;
    d.SetAutoAcknowledge(true);
    QVERIFY(StartCorn85(w, d));
    ClickMain(w, "cmdNextDay");
    ScriptPurchaseWithDeposit(d);
    ClickMain(w, "cmdTrade");
    d.Dialog("frmPrint", [](QWidget* print) {
        ClickButton(print, "chkGraph");
        ClickButton(print, "cmdPrint");
    });
    auto* print = w.findChild<QAction*>("mnuPrint");
    QVERIFY(print);
    print->trigger();
    d.Dialog("frmPrint", [](QWidget* print) { ClickButton(print, "cmdCancel"); });
    print->trigger();
    VERIFY_DRIVER(d);

    const std::string journal = ReadAll(QString::fromStdString(path));
    QVERIFY2(journal.find("when print printed info graphs \"Jul 85\"\nprint  # Tue 3/5/85\n") !=
                 std::string::npos,
             journal.c_str());
    QVERIFY2(journal.find("when print dontprint\nprint  # Tue 3/5/85\n") != std::string::npos,
             journal.c_str());
    // The replay has no printer: the printout is printed again to nothing, the figures match.
    Session replayed;
    RunnerOptions options;
    options.dataPath = FARMRISK_DATA_DIR;
    options.finalSession = &replayed;
    std::ostringstream transcript, errors;
    QCOMPARE(RunScriptText(journal, options, transcript, errors, path), 0);
    QVERIFY2(transcript.str().find("  PRINTED 1 graph and the financial information in the "
                                   "desktop program (not again)\n") != std::string::npos,
             transcript.str().c_str());
    QCOMPARE(replayed.giContract, s.giContract);
    QCOMPARE(replayed.gbSessionPrinted, s.gbSessionPrinted);
    QCOMPARE(replayed.gcMarginAccount, s.gcMarginAccount);
}

REGISTER_UI_TEST(JournalWindowTest);

#include "test_journal_window.moc"
