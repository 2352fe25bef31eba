// Actions, Advance To: a day or a number of trading days reached by Next Day presses, each its own
// step in the journal, stopping at the first message, at Stop, and refusing days outside the
// season without playing any.

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "core/session_state.h"
#include "qt_test_support.h"
#include "ui/advance_dialog.h"
#include "ui/main_window.h"

class AdvanceWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void anAdvanceOfNDaysIsNNextDayPresses();
    void anAdvanceStopsOnTheDayOfTheFirstMessage();
    void stopHaltsAnAdvanceAtTheDayReached();
    void daysOutsideTheSeasonAreRefusedWithoutPlayingADay();
    void theKeyboardAloneAdvancesAndTheFocusComesBack();
};

namespace {

// A corn season of 1985 saved to its journal, one day played: the first day's reports are told,
// and the days that follow up to Thu 5/9/85 bring no message.
struct Season {
    Season() : w(s) {
        ok = w.EnableJournal(Path());
        d.SetAutoAcknowledge(true);
        ok = ok && StartCorn85(w, d);
        ClickMain(w, "cmdNextDay");
    }
    std::string Path() const { return dir.path().toStdString() + "/ann.farmrisk"; }
    // The Next Day presses in the journal so far.
    int Presses() const {
        QFile file(QString::fromStdString(Path()));
        if (!file.open(QIODevice::ReadOnly)) return -1;
        return static_cast<int>(
            QString::fromUtf8(file.readAll())
                .count(QRegularExpression("^next  # ", QRegularExpression::MultilineOption)));
    }
    // Actions, Advance To, what the player does in its dialog and the message it tells.
    void AdvanceTo(std::function<void(QWidget*)> act, const QString& told = {}) {
        d.Dialog("frmAdvance", std::move(act));
        if (!told.isEmpty()) d.Message(told);
        w.findChild<QAction*>("mnuActionsAdvanceTo")->trigger();
    }
    QTemporaryDir dir;
    Session s;
    MainWindow w;
    ModalDriver d;
    bool ok = false;
};

void ByDays(QWidget* dialog, int days) {
    dialog->findChild<QSpinBox*>("spnDays")->setValue(days);
}

void ToDay(QWidget* dialog, QDate day) {
    dialog->findChild<QDateEdit*>("dtpDay")->setDate(day);
}

}  // namespace

void AdvanceWindowTest::anAdvanceOfNDaysIsNNextDayPresses() {
    Session pressed;
    {
        Season season;
        QVERIFY(season.ok);
        for (int i = 0; i < 12; ++i) ClickMain(season.w, "cmdNextDay");
        pressed = season.s;
    }  // one season's windows at a time: a driver takes every modal window for its own

    Season advanced;
    QVERIFY(advanced.ok);
    auto* menu = advanced.w.findChild<QAction*>("mnuActionsAdvanceTo");
    QVERIFY(menu);
    QCOMPARE(menu->text(), QString("&Advance To..."));
    advanced.AdvanceTo([](QWidget* dialog) {
        ByDays(dialog, 12);
        QVERIFY(dialog->findChild<QRadioButton*>("optDays")->isChecked());
        ClickButton(dialog, "cmdAdvance");
    });
    VERIFY_DRIVER(advanced.d);
    QCOMPARE(advanced.Presses(), 1 + 12);
    QCOMPARE(advanced.s.gvDateLatest, pressed.gvDateLatest);
    QCOMPARE(advanced.s.gvDateCurrent, pressed.gvDateCurrent);
    QCOMPARE(advanced.s.gcGeneralAccount, pressed.gcGeneralAccount);
    QCOMPARE(advanced.s.gcLoanBalance, pressed.gcLoanBalance);

    // To a day: a Saturday ends the advance on the Friday before it.
    advanced.AdvanceTo([](QWidget* dialog) {
        ToDay(dialog, QDate(1985, 3, 30));
        QVERIFY(dialog->findChild<QRadioButton*>("optDay")->isChecked());
        ClickButton(dialog, "cmdAdvance");
    });
    VERIFY_DRIVER(advanced.d);
    QCOMPARE(advanced.s.gvDateLatest, Date::FromYmd(1985, 3, 29));
    QCOMPARE(advanced.Presses(), 1 + 12 + 6);  // from Thu 3/21/85
}

void AdvanceWindowTest::anAdvanceStopsOnTheDayOfTheFirstMessage() {
    Season season;
    QVERIFY(season.ok);
    const qsizetype seen = season.d.Seen().size();
    season.AdvanceTo([](QWidget* dialog) {
        ToDay(dialog, QDate(1985, 6, 28));
        ClickButton(dialog, "cmdAdvance");
    });
    VERIFY_DRIVER(season.d);
    // Fri 5/10/85 brings the grain stocks report's notice: the advance ends on it.
    QCOMPARE(season.s.gvDateLatest, Date::FromYmd(1985, 5, 10));
    QCOMPARE(season.d.Seen().size(), seen + 1);
    QVERIFY(season.d.Seen().last().contains("A new grain stocks report"));
    // The trading days from Wed 3/6/85 to Fri 5/10/85, Good Friday passed over.
    QCOMPARE(season.Presses(), 1 + 47);
}

void AdvanceWindowTest::stopHaltsAnAdvanceAtTheDayReached() {
    Season season;
    QVERIFY(season.ok);
    int madeWhenStopped = 0;
    connect(&season.w, &MainWindow::dayAdvanced, this, [&](int done) {
        if (done != 3) return;
        auto* progress = season.w.findChild<AdvanceProgress*>("frmAdvanceProgress");
        QVERIFY(progress);
        auto* stop = progress->findChild<QPushButton*>();
        QVERIFY(stop);
        QCOMPARE(stop->text(), QString("&Stop"));
        stop->click();
        madeWhenStopped = done;
    });
    season.AdvanceTo([](QWidget* dialog) {
        ByDays(dialog, 30);
        ClickButton(dialog, "cmdAdvance");
    });
    VERIFY_DRIVER(season.d);
    QCOMPARE(madeWhenStopped, 3);
    QCOMPARE(season.Presses(), 1 + 3);
    QCOMPARE(season.s.gvDateLatest, Date::FromYmd(1985, 3, 8));
    QVERIFY(!season.w.findChild<AdvanceProgress*>());
    // The season plays on from the day reached.
    ClickMain(season.w, "cmdNextDay");
    QCOMPARE(season.s.gvDateLatest, Date::FromYmd(1985, 3, 11));

    // The window's close box during an advance stops the advance first, without the exit's
    // questions; the window stays.
    disconnect(&season.w, &MainWindow::dayAdvanced, this, nullptr);
    connect(&season.w, &MainWindow::dayAdvanced, this, [&](int done) {
        if (done == 2) season.w.close();
    });
    season.w.Advance(10);
    QCOMPARE(season.s.gvDateLatest, Date::FromYmd(1985, 3, 13));
    QCOMPARE(season.Presses(), 1 + 3 + 1 + 2);
    VERIFY_DRIVER(season.d);
}

void AdvanceWindowTest::daysOutsideTheSeasonAreRefusedWithoutPlayingADay() {
    Season season;
    QVERIFY(season.ok);
    struct Case {
        std::function<void(QWidget*)> choose;
        QString told;
    };
    const Case cases[] = {
        {[](QWidget* d) { ToDay(d, QDate(1985, 3, 5)); },
         "The season is already at Tue 3/5/85.  Choose a later day to advance to."},
        {[](QWidget* d) { ToDay(d, QDate(1985, 1, 2)); }, "The season is already at Tue 3/5/85."},
        {[](QWidget* d) { ToDay(d, QDate(1999, 1, 4)); }, "The season ends on "},
        {[](QWidget* d) { ByDays(d, 9999); }, " trading days are left in the season, up to "},
    };
    for (const Case& c : cases) {
        bool stillOpen = false;
        season.AdvanceTo(
            [&](QWidget* dialog) {
                c.choose(dialog);
                ClickButton(dialog, "cmdAdvance");
                // Told over the dialog, which stays open for another choice.
                stillOpen = dialog->isVisible();
                ClickButton(dialog, "cmdCancel");
            },
            c.told);
        VERIFY_DRIVER(season.d);
        QVERIFY2(stillOpen, qPrintable(c.told));
        QCOMPARE(season.s.gvDateLatest, Date::FromYmd(1985, 3, 5));
        QCOMPARE(season.Presses(), 1);
    }
}

void AdvanceWindowTest::theKeyboardAloneAdvancesAndTheFocusComesBack() {
    Season season;
    QVERIFY(season.ok);
    season.w.show();
    QVERIFY(QTest::qWaitForWindowActive(&season.w));
    // A window manager that leaves the focus elsewhere when the dialog goes.
    QWidget elsewhere;
    season.d.Dialog("frmAdvance", [&elsewhere](QWidget* dialog) {
        QCOMPARE(QApplication::focusWidget(), dialog->findChild<QDateEdit*>("dtpDay"));
        QTest::keyClick(dialog, Qt::Key_N, Qt::AltModifier);  // By a Number of trading days
        auto* days = dialog->findChild<QSpinBox*>("spnDays");
        QTRY_COMPARE(QApplication::focusWidget(), days);
        QTest::keyClick(days, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(days, "3");
        elsewhere.show();
        elsewhere.activateWindow();
        QTest::keyClick(days, Qt::Key_Return);
    });
    // Alt+A opens the Actions menu, A its Advance To.
    QTest::keyClick(&season.w, Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_A);
    QTRY_VERIFY(season.d.Done());
    VERIFY_DRIVER(season.d);
    QCOMPARE(season.s.gvDateLatest, Date::FromYmd(1985, 3, 8));
    QCOMPARE(season.Presses(), 1 + 3);
    QTRY_COMPARE(QApplication::activeWindow(), &season.w);
}

REGISTER_UI_TEST(AdvanceWindowTest);

#include "test_advance_window.moc"
