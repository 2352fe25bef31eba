// The start-up as a student meets it: introduction and credits, the login with its refusal, the
// commodity choice, the title picture until the reveal timer shows the graph and panels.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "core/session_state.h"
#include "qt_test_support.h"
#include "season/startup.h"
#include "ui/graph_widget.h"
#include "ui/intro_dialog.h"
#include "ui/login_dialog.h"
#include "ui/main_window.h"

class StartUpTest : public QObject {
    Q_OBJECT

  private slots:
    void codeWordLoginReachesTheFirstDay();
    void emptyNamesAreRefusedUntilTyped();
    void closingTheLoginAsksWhetherToQuit();
    void closingTheMainWindowBehindTheLoginAsksTheSame();
    void commodityDialogDrawsALivestockSeason();
    void creditsAreShownFromTheIntroduction();
    void revealWaitsTwoSecondsUnlessSetOtherwise();
};

void StartUpTest::codeWordLoginReachesTheFirstDay() {
    SlowReveal slow;
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    VERIFY_DRIVER(d);

    QCOMPARE(s.giCommodity, int(CORN));
    QCOMPARE(s.gsFirstName, std::string("kernel"));
    QCOMPARE(s.gvDateLatest, Date::FromYmd(1985, 3, 4));
    QCOMPARE(w.findChild<QLabel*>("lblDate")->text(), QString("Mon 3/4/85"));
    // The loader shows the third contract of the catalogue; the selector lists them all.
    QComboBox* selector = w.ContractSelector();
    QCOMPARE(selector->count(), s.giContracts);
    QCOMPARE(selector->currentIndex(), 2);
    QCOMPARE(selector->currentText().toStdString(), s.gtContract[2].sDescription);
    QVERIFY(s.giDayLatest > 0);
    const tPrice& q = s.gtPrice[2][static_cast<size_t>(s.giDayLatest)];
    QCOMPARE(w.findChild<QLabel*>("lblVolume")->text(), QString::number(q.lVolume));
    QCOMPARE(w.GraphScrollBar()->maximum(), s.giScrollMax);
    QCOMPARE(w.GraphScrollBar()->value(), s.giScrollPosition);

    // Only the title picture shows until the reveal timer's first tick.
    QVERIFY(!w.Graph()->isVisible());
    QVERIFY(!w.findChild<QWidget*>("pnlTop")->isVisible());
    QVERIFY(TickRevealTimer(w));
    for (const char* name : {"pnlTop", "pnlMiddle", "pnlBottom", "scrGraph"}) {
        QVERIFY2(w.findChild<QWidget*>(name)->isVisible(), name);
    }
}

void StartUpTest::emptyNamesAreRefusedUntilTyped() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    d.Dialog("frmIntro", [](QWidget* intro) { ClickButton(intro, "cmdContinue"); });
    d.Dialog("frmLogin", [](QWidget* login) {
        ClickButton(login, "cmdOK");  // nothing typed
        TypeInto(login, "txtFirstName", "kernel");
        ClickButton(login, "cmdOK");  // still no last name
        // A middle initial is optional, and its box takes one letter only.
        TypeInto(login, "txtMiddleInitial", "QX");
        TypeInto(login, "txtLastName", "Doe");
        ClickButton(login, "cmdOK");
    });
    d.Message("You must enter your name.", QMessageBox::Ok, [](QMessageBox* box) {
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->windowTitle(), QString("FarmRisk"));
    });
    d.Message("You must enter your name.");
    d.Message("play the role of a corn producer");
    QVERIFY(StartProgram(w));
    VERIFY_DRIVER(d);
    QCOMPARE(s.gsMiddleInitial, std::string("Q"));
    QCOMPARE(s.gsLastName, std::string("Doe"));
}

void StartUpTest::closingTheLoginAsksWhetherToQuit() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    d.Dialog("frmIntro", [](QWidget* intro) { ClickButton(intro, "cmdContinue"); });
    d.Dialog("frmLogin", [](QWidget* login) {
        QTest::keyClick(login, Qt::Key_Escape);
        QVERIFY(login->isVisible());  // Enter on the question kept it
        login->close();               // the close box
    });
    d.MessageAct("Are you sure you want to exit FarmRisk?", [&](QMessageBox* box) {
        CheckExitQuestion(box);
        QTest::keyClick(box, Qt::Key_Return);
    });
    d.Message("Are you sure you want to exit FarmRisk?", QMessageBox::Yes, CheckExitQuestion);
    w.show();
    const int status = w.Start({kDataDir}, QDir::currentPath().toStdString(), 7);
    VERIFY_DRIVER(d);
    QCOMPARE(status, 0);  // the program ends, and no season was started
    QVERIFY(!d.Seen().join("\n").contains(kNameMissingMessage));
    QCOMPARE(s.giContracts, 0);
    QCOMPARE(s.giCommodity, 0);
}

void StartUpTest::closingTheMainWindowBehindTheLoginAsksTheSame() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    d.Dialog("frmIntro", [](QWidget* intro) { ClickButton(intro, "cmdContinue"); });
    d.Dialog("frmLogin", [&w, &s](QWidget* login) {
        PressCloseBox(w);  // behind the login
        // No: the login is still the window to answer, and takes the name typed.
        QVERIFY(login->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), login);
        TypeInto(login, "txtFirstName", "Pat");
        QCOMPARE(s.gsFirstName, std::string("Pat"));
        PressCloseBox(w);
    });
    d.Message(kExitQuestion, QMessageBox::No, CheckExitQuestion);
    d.Message(kExitQuestion, QMessageBox::Yes, CheckExitQuestion);
    w.show();
    const int status = w.Start({kDataDir}, QDir::currentPath().toStdString(), 7);
    VERIFY_DRIVER(d);
    QCOMPARE(status, 0);
    QCOMPARE(s.giContracts, 0);
}

void StartUpTest::commodityDialogDrawsALivestockSeason() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    d.SetAutoAcknowledge(true);
    ScriptStartUp(d, "Pat", "Doe");
    d.Dialog("frmCommodity", [&s](QWidget* dialog) {
        auto* grain = dialog->findChild<QRadioButton*>("optGrain");
        QVERIFY(grain->isChecked());
        QCOMPARE(s.giCommodityGroup, int(GROUP_GRAIN));
        QTest::mouseClick(dialog->findChild<QRadioButton*>("optLivestock"), Qt::LeftButton);
        QCOMPARE(s.giCommodityGroup, int(GROUP_LIVESTOCK));
        ClickButton(dialog, "cmdOK");
    });
    QVERIFY(StartProgram(w));
    VERIFY_DRIVER(d);
    QVERIFY(s.giCommodity == LIVE_CATTLE || s.giCommodity == LIVE_HOGS);
    QVERIFY(d.Seen().last().contains(s.giCommodity == LIVE_CATTLE ? "cattle producer"
                                                                  : "hog producer"));
}

void StartUpTest::creditsAreShownFromTheIntroduction() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    d.Dialog("frmIntro", [&w](QWidget* intro) {
        // Behind the introduction the window holds the title picture and the menu bar, none of
        // the season's graph and panels.
        for (const char* name : {"pctGraph", "pnlTop", "pnlMiddle", "pnlBottom", "scrGraph"})
            QVERIFY2(!w.findChild<QWidget*>(name), name);
        QVERIFY(w.findChild<QWidget*>("Image1")->isVisible());
        // Enter presses the default button, which is the credits.
        QTest::keyClick(intro, Qt::Key_Return);
        ClickButton(intro, "cmdContinue");
    });
    d.Message("Programming", QMessageBox::Ok, [](QMessageBox* box) {
        QCOMPARE(box->windowTitle(), QString(kCreditsTitle));
        // Blocks are separated by a blank line; no carriage returns reach the screen.
        QVERIFY(box->text().contains("\n\nDesign\n"));
        QVERIFY(!box->text().contains('\r'));
    });
    d.Dialog("frmLogin", [](QWidget* login) {
        TypeInto(login, "txtFirstName", "kernel");
        TypeInto(login, "txtLastName", "7853");
        ClickButton(login, "cmdOK");
    });
    d.Message("play the role of a corn producer");
    QVERIFY(StartProgram(w));
    VERIFY_DRIVER(d);
}

void StartUpTest::revealWaitsTwoSecondsUnlessSetOtherwise() {
    const QByteArray testDelay = qgetenv("FARMRISK_REVEAL_MS");
    const struct {
        const char* setting;  // nullptr: not set
        int interval;
    } cases[] = {{nullptr, 2000}, {"250", 250},   {"0", 0},
                 {"-5", 2000},    {"soon", 2000}, {"999999", 2000}};
    for (const auto& c : cases) {
        if (c.setting) {
            qputenv("FARMRISK_REVEAL_MS", c.setting);
        } else {
            qunsetenv("FARMRISK_REVEAL_MS");
        }
        Session s;
        MainWindow w(s);
        QCOMPARE(w.findChild<QTimer*>("timTimer")->interval(), c.interval);
    }
    qputenv("FARMRISK_REVEAL_MS", testDelay);
}

REGISTER_UI_TEST(StartUpTest);
#include "test_startup.moc"
