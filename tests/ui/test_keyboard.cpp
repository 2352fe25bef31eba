// The program from the keyboard only: the graph's day keys, the week scroll bar in the Tab
// order, the focus back on the main window after every dialog, and access keys that do not clash
// in any window.

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/format.h"
#include "core/session_state.h"
#include "every_window.h"
#include "qt_test_support.h"
#include "ui/graph_widget.h"
#include "ui/main_window.h"

namespace {
QString DateLabel(MainWindow& w) {
    return w.findChild<QLabel*>("lblDate")->text();
}

// The access key of a caption ("Clo&sed" gives S), or none; "&&" is a plain ampersand.
QChar AccessKey(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

// Captions that share an access key within one scope (a window's controls and menu bar, or one
// menu's items), as "scope: K in A / B".
class AccessKeys {
  public:
    void Add(const QString& caption) {
        const QChar key = AccessKey(caption);
        if (!key.isNull()) keys_[key].append(caption);
    }
    void Report(const QString& scope, QStringList& clashes) const {
        for (auto it = keys_.begin(); it != keys_.end(); ++it) {
            if (it->size() > 1) clashes << scope + ": " + it.key() + " in " + it->join(" / ");
        }
    }

  private:
    QMap<QChar, QStringList> keys_;
};

void WalkMenu(QMenu* menu, QStringList& clashes) {
    AccessKeys items;
    for (QAction* action : menu->actions()) {
        items.Add(action->text());
        if (action->menu()) WalkMenu(action->menu(), clashes);
    }
    items.Report("menu " + menu->title(), clashes);
}

// Every access key the player can press in the window: buttons, check and option boxes, labels
// of a control, frame titles and the menu bar; then each menu on its own.
QStringList AccessKeyClashes(QWidget* window) {
    QStringList clashes;
    AccessKeys keys;
    // Dialogs parented to the window are windows of their own.
    auto inside = [window](QWidget* w) { return w->window() == window; };
    for (auto* button : window->findChildren<QAbstractButton*>()) {
        if (inside(button)) keys.Add(button->text());
    }
    for (auto* label : window->findChildren<QLabel*>()) {
        if (inside(label) && label->buddy()) keys.Add(label->text());
    }
    for (auto* frame : window->findChildren<QGroupBox*>()) {
        if (inside(frame)) keys.Add(frame->title());
    }
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        for (QAction* action : main->menuBar()->actions()) {
            keys.Add(action->text());
            if (action->menu()) WalkMenu(action->menu(), clashes);
        }
    }
    keys.Report(window->objectName(), clashes);
    return clashes;
}
// The graph and panels revealed, the main window active and the keyboard's focus on the graph, as
// a player who has just clicked it; false when the window never got that far.
bool FocusTheRevealedGraph(MainWindow& w) {
    if (!QTest::qWaitFor([&w] { return w.Graph()->isVisible(); }, 4000)) return false;
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) return false;
    w.Graph()->setFocus(Qt::TabFocusReason);
    return true;
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

  private slots:
    void graphKeysMoveTheDisplayedDay();
    void tabReachesTheWeekScrollBar();
    void tabGoesRoundTheMainWindowInItsOrder();
    void focusReturnsToTheMainWindowAfterADialog();
    void accessKeysAreUniqueInEveryWindow();
};

void KeyboardTest::graphKeysMoveTheDisplayedDay() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    d.SetAutoAcknowledge(true);  // report announcements
    QVERIFY(StartCorn85(w, d));
    QTRY_VERIFY_WITH_TIMEOUT(w.Graph()->isVisible(), 4000);
    for (int i = 0; i < 3; ++i) ClickMain(w, "cmdNextDay");
    QCOMPARE(DateLabel(w), QString("Thu 3/7/85"));
    QCOMPARE(w.Graph()->focusPolicy(), Qt::StrongFocus);

    struct Step {
        Qt::Key key;
        const char* shown;
    };
    const Date first = s.gvContractFirst[static_cast<size_t>(s.giContract)];
    const QString firstShown = QString::fromStdString(FormatDate(first, "ddd m/d/yy"));
    const Step steps[] = {
        {Qt::Key_Right, "Thu 3/7/85"},  // the latest day: nothing later can be chosen
        {Qt::Key_Left, "Wed 3/6/85"},  {Qt::Key_Left, "Tue 3/5/85"}, {Qt::Key_Right, "Wed 3/6/85"},
        {Qt::Key_End, "Thu 3/7/85"},   {Qt::Key_Home, nullptr},  // the contract's first Monday
        {Qt::Key_Left, nullptr},                                 // nothing before it
    };
    for (const Step& step : steps) {
        QTest::keyClick(w.Graph(), step.key);
        if (step.shown) {
            QCOMPARE(DateLabel(w), QString(step.shown));
        } else {
            QCOMPARE(s.gvDateCurrent, first);
            QCOMPARE(DateLabel(w), firstShown);
        }
    }
    QTest::keyClick(w.Graph(), Qt::Key_End);
    QCOMPARE(s.gvDateCurrent, s.gvDateLatest);
    VERIFY_DRIVER(d);
}

void KeyboardTest::tabReachesTheWeekScrollBar() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    QVERIFY(FocusTheRevealedGraph(w));
    QScrollBar* bar = w.GraphScrollBar();
    for (int i = 0; i < 20 && !bar->hasFocus(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QVERIFY(bar->hasFocus());
    const Date left = s.gvDateLeft;
    QVERIFY(bar->value() < bar->maximum());
    QTest::keyClick(bar, Qt::Key_Right);  // one week on
    QCOMPARE(s.gvDateLeft, left + 7);
    QTest::keyClick(bar, Qt::Key_Left);
    QCOMPARE(s.gvDateLeft, left);
    VERIFY_DRIVER(d);
}

// Once revealed, Tab leads from the graph through the contract selector, the commands and the day
// navigation to the week scroll bar and round to the graph again, whenever the window built them.
void KeyboardTest::tabGoesRoundTheMainWindowInItsOrder() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    QVERIFY(FocusTheRevealedGraph(w));
    QStringList order;
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == w.Graph()) break;
        order << QApplication::focusWidget()->objectName();
    }
    const QStringList designed = {"cboContract",  "cmdAccount",  "cmdTrade", "cmdMarket",
                                  "cmdFinancial", "cmdContract", "cmdExit",  "cmdNextDay",
                                  "cmdBack",      "cmdNext",     "scrGraph"};
    QCOMPARE(order, designed);
    VERIFY_DRIVER(d);
}

void KeyboardTest::focusReturnsToTheMainWindowAfterADialog() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    QTRY_VERIFY_WITH_TIMEOUT(w.Graph()->isVisible(), 4000);
    // A window manager that leaves the focus elsewhere when the dialog goes: another window takes
    // it while the dialog is still open.
    QWidget elsewhere;
    d.Dialog("frmTrade", [&elsewhere](QWidget* trade) {
        elsewhere.show();
        elsewhere.activateWindow();
        QTest::keyClick(trade, Qt::Key_Escape);  // nothing chosen: closes without asking
    });
    d.Dialog("frmContract", [&elsewhere](QWidget* log) {
        elsewhere.activateWindow();
        QTest::keyClick(log, Qt::Key_Escape);
    });
    for (const char* button : {"cmdTrade", "cmdContract"}) {
        ClickMain(w, button);
        QTRY_COMPARE(QApplication::activeWindow(), &w);
    }
    VERIFY_DRIVER(d);
}

void KeyboardTest::accessKeysAreUniqueInEveryWindow() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    QTemporaryDir empty;
    const EveryDialog every = MakeEveryDialog(s, w, empty.path());
    QStringList clashes = AccessKeyClashes(&w);
    for (QWidget* window : every.windows) clashes << AccessKeyClashes(window);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join("\n")));
    VERIFY_DRIVER(d);
}

REGISTER_UI_TEST(KeyboardTest);
#include "test_keyboard.moc"
