// What a screen reader is told: every control of every window has a name, the market panel reads
// its prices in words a speech engine says right, and the graph describes the displayed day.

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "core/session_state.h"
#include "every_window.h"
#include "qt_test_support.h"
#include "ui/graph_widget.h"
#include "ui/main_window.h"

namespace {
// The roles a player acts on or reads a value from; each needs a name of its own. Cells and list
// entries carry their text, and the scroll bars of a list or table are announced with it.
bool NeedsName(QAccessibleInterface* a) {
    switch (a->role()) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::List:
        case QAccessible::Table:
        case QAccessible::EditableText:
        case QAccessible::SpinBox:
        case QAccessible::Slider:
        case QAccessible::Graphic:
            return true;
        case QAccessible::ScrollBar: {
            QWidget* bar = qobject_cast<QWidget*>(a->object());
            return bar && !qobject_cast<QAbstractScrollArea*>(bar->parentWidget()->parentWidget());
        }
        default:
            // Any other widget that takes the focus (the graph).
            return a->state().focusable && qobject_cast<QWidget*>(a->object());
    }
}

void CollectNameless(QAccessibleInterface* a, const QString& path, QStringList& nameless) {
    if (!a) return;
    const QString here = path + "/" + (a->object() ? a->object()->objectName() : QString());
    if (NeedsName(a) && a->text(QAccessible::Name).trimmed().isEmpty()) {
        nameless << here + " (" + QString::number(a->role(), 16) + ")";
    }
    for (int i = 0; i < a->childCount(); ++i) CollectNameless(a->child(i), here, nameless);
}

QStringList Nameless(QWidget* window) {
    QStringList nameless;
    CollectNameless(QAccessible::queryAccessibleInterface(window), window->objectName(), nameless);
    return nameless;
}

QString Name(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}
}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void everyControlOfEveryWindowHasAName();
    void marketPanelAndGraphSpeakTheDisplayedDay();
};

void AccessibilityTest::everyControlOfEveryWindowHasAName() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    QTRY_VERIFY_WITH_TIMEOUT(w.Graph()->isVisible(), 4000);
    QTemporaryDir empty;
    const EveryDialog every = MakeEveryDialog(s, w, empty.path());
    QStringList nameless = Nameless(&w);
    for (QWidget* window : every.windows) {
        window->show();  // a hidden window lists no children
        nameless << Nameless(window);
        window->hide();
    }
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join("\n")));
    VERIFY_DRIVER(d);
}

void AccessibilityTest::marketPanelAndGraphSpeakTheDisplayedDay() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    QTRY_VERIFY_WITH_TIMEOUT(w.Graph()->isVisible(), 4000);
    // Grain prices end in a quarter-cent glyph on screen; spoken, the fraction is in figures.
    const tPrice& q =
        s.gtPrice[static_cast<size_t>(s.giContract)][static_cast<size_t>(s.giDayCurrent)];
    auto* close = w.findChild<QLabel*>("lblClose");
    const QString shown = close->text().trimmed();
    QString spoken = shown;
    spoken.replace(QChar(0xBC), " 1/4").replace(QChar(0xBD), " 1/2").replace(QChar(0xBE), " 3/4");
    QCOMPARE(Name(close), "Close " + spoken);
    QVERIFY(!Name(close).contains(QChar(0xBD)));
    QCOMPARE(Name(w.findChild<QLabel*>("lblVolume")), "Vol. " + QString::number(q.lVolume));

    auto* graph = QAccessible::queryAccessibleInterface(w.Graph());
    const QString summary = graph->text(QAccessible::Description);
    for (const QString& part : {QString("Corn"), QString("Mon 3/4/85"), "close " + spoken,
                                "open interest " + QString::number(q.lOpenInterest)}) {
        QVERIFY2(summary.contains(part), qPrintable(summary + " lacks " + part));
    }
    // Another day, another summary.
    d.SetAutoAcknowledge(true);
    ClickMain(w, "cmdNextDay");
    QVERIFY(graph->text(QAccessible::Description).contains("Tue 3/5/85"));
    VERIFY_DRIVER(d);
}

REGISTER_UI_TEST(AccessibilityTest);
#include "test_accessibility.moc"
