// The main window's graph at the window's size: the panes' shares and the label margin at a small
// and a large window, the crosshair that follows the pointer and the day keys, and a tooltip on
// every control of the window.

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <cmath>

#include "core/format.h"
#include "core/graph.h"
#include "core/session_state.h"
#include "qt_test_support.h"
#include "trading/ledger.h"
#include "trading/quotes.h"
#include "ui/accessible.h"
#include "ui/graph_widget.h"
#include "ui/main_window.h"

namespace {
// Any pixel of that colour in the rectangle of the picture.
bool Has(const QImage& image, const QRect& area, const QColor& colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour) return true;
    return false;
}
}  // namespace

class GraphWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void panesKeepTheirSharesAndLabelsTheirRoomAtAnySize();
    void crosshairFollowsThePointerAndTheDayKeysAndLeavesWithThePointer();
    void everyControlHasATooltip();
    void aTradeOfTheDisplayedMonthIsMarkedOnItsBar();
    void theWindowShowsTheCanvasPictureWithTheDayMarker();
};

void GraphWindowTest::panesKeepTheirSharesAndLabelsTheirRoomAtAnySize() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    QTRY_VERIFY_WITH_TIMEOUT(w.Graph()->isVisible(), 4000);
    int volumePanes[2] = {};
    int n = 0;
    for (const QSize size : {QSize(670, 454), QSize(1600, 1100)}) {
        w.resize(size);
        QTRY_COMPARE(w.Graph()->Canvas().LogicalSize(), w.Graph()->size());
        const int price = s.giGraphBottom - s.giGraphTop;
        const int volume = s.giVolumeBase - s.giGraphBottom;
        volumePanes[n++] = volume;
        // Price 3 : volume 1, to the pixel of rounding.
        QVERIFY2(
            std::abs(price - 3 * volume) <= 3,
            qPrintable(QString("%1 : %2 at %3 wide").arg(price).arg(volume).arg(size.width())));
        const QImage& image = w.Graph()->Canvas().Image().convertToFormat(QImage::Format_RGB32);
        // The black line between the panes lies where the volume pane starts.
        QCOMPARE(image.pixelColor(s.giGraphLeft + 3, s.giGraphBottom), QColor(0, 0, 0));
        // The labels left of the plot are there, none touches the top edge or is cut at the
        // left one.
        QVERIFY(Has(image, QRect(0, 0, s.giGraphLeft - 1, s.giVolumeBase), Qt::black));
        QVERIFY(!Has(image, QRect(0, 0, s.giGraphLeft - 1, 3), Qt::black));
        QVERIFY(!Has(image, QRect(0, 0, 2, image.height()), Qt::black));
    }
    QVERIFY2(volumePanes[1] > 2 * volumePanes[0], "the volume pane did not grow with the window");
    VERIFY_DRIVER(d);
}

void GraphWindowTest::crosshairFollowsThePointerAndTheDayKeysAndLeavesWithThePointer() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    QTRY_VERIFY_WITH_TIMEOUT(w.Graph()->isVisible(), 4000);
    GraphWidget* graph = w.Graph();
    QVERIFY(!graph->Readout());

    // The pointer on the column of the day before the latest, halfway down the price pane.
    const Date day =
        s.gtPrice[static_cast<size_t>(s.giContract)][static_cast<size_t>(s.giDayLatest - 1)].vDate;
    const QPoint at(GraphX(s, GraphColumn(s, day)), (s.giGraphTop + s.giGraphBottom) / 2);
    QTest::mouseMove(graph, at);
    QTRY_VERIFY(graph->Readout().has_value());
    GraphReadout r = *graph->Readout();
    QCOMPARE(r.vDate, day);
    QVERIFY(r.bPointer);
    QVERIFY(r.bQuoted);
    QCOMPARE(r.sDate, FormatDate(day, "ddd m/d/yy"));
    // Drawn over the picture: the upright on the day's column, the line across at the pointer.
    const QImage shown = graph->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shown.devicePixelRatio();
    auto device = [ratio](int v) { return static_cast<int>(v * ratio); };
    const QColor crosshair(64, 64, 64);
    QVERIFY(Has(shown, QRect(device(r.iX), device(s.giGraphBottom - 40), device(1) + 1, device(30)),
                crosshair));
    QVERIFY(
        Has(shown, QRect(device(s.giGraphRight - 60), device(at.y()), device(50), 2), crosshair));

    // The pointer leaves the graph: the crosshair goes with it.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(graph, &leave);
    QVERIFY(!graph->Readout());

    // A day key moves the displayed day and the crosshair stands on it.
    graph->setFocus();
    QTest::keyClick(graph, Qt::Key_Left);
    QVERIFY(graph->Readout().has_value());
    r = *graph->Readout();
    QCOMPARE(r.vDate, s.gvDateCurrent);
    QVERIFY(s.gvDateCurrent < s.gvDateLatest);
    QVERIFY(!r.bPointer);
    QCOMPARE(QString::fromStdString(r.sClose), w.findChild<QLabel*>("lblClose")->text().trimmed());
    VERIFY_DRIVER(d);
}

void GraphWindowTest::everyControlHasATooltip() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    QTRY_VERIFY_WITH_TIMEOUT(w.Graph()->isVisible(), 4000);
    QStringList without;
    for (QWidget* c : w.centralWidget()->findChildren<QWidget*>()) {
        const bool control =
            qobject_cast<QAbstractButton*>(c) || qobject_cast<QComboBox*>(c) ||
            qobject_cast<QAbstractSlider*>(c) || qobject_cast<GraphWidget*>(c) ||
            (qobject_cast<QLabel*>(c) && !qobject_cast<QLabel*>(c)->text().isEmpty());
        if (!control || !c->isVisibleTo(&w) || !c->toolTip().isEmpty()) continue;
        const auto* label = qobject_cast<QLabel*>(c);
        without << c->objectName() + " " + c->metaObject()->className() + " " +
                       (label ? label->text() : QString());
    }
    QVERIFY2(without.isEmpty(), qPrintable("no tooltip: " + without.join(", ")));
    VERIFY_DRIVER(d);
}

void GraphWindowTest::aTradeOfTheDisplayedMonthIsMarkedOnItsBar() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    QTRY_VERIFY_WITH_TIMEOUT(w.Graph()->isVisible(), 4000);
    w.resize(1000, 700);
    QTRY_COMPARE(w.Graph()->Canvas().LogicalSize(), w.Graph()->size());
    const QColor buy(0, 128, 0);
    auto marked = [&] {
        const QImage shown = w.Graph()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal r = shown.devicePixelRatio();
        const Currency price = LastPrice(s, s.giContract);
        const int x = GraphX(s, GraphColumn(s, s.gvDateLatest));
        const int y = static_cast<int>(
            std::lround(s.giGraphBottom - s.gdPriceScale * (price - s.gcGraphLow).ToDouble()));
        // Under the price, within the triangle's height.
        return Has(shown,
                   QRect(QPoint(int((x - 3) * r), int(y * r)),
                         QPoint(int((x + 3) * r), int((y + 12) * r))),
                   buy);
    };
    QVERIFY(!marked());
    // A future of the displayed month bought on the latest day, through the ledger as an order.
    ExecuteOneContract(s, w.Shell(),
                       FuturesTicket(s, s.giContract, SIDE_BUY, LastPrice(s, s.giContract)));
    w.Graph()->update();
    QTRY_VERIFY(marked());
    // A screen reader hears the day's trade after its figures.
    ShowMarketData(s, w.Shell());
    const QString description = w.Graph()->accessibleDescription();
    QVERIFY2(description.contains(", open interest ") &&
                 description.endsWith("; Bought 1 futures at " +
                                      SpokenPrice(QString::fromStdString(
                                          FormatPrice(s, LastPrice(s, s.giContract), false)))),
             qPrintable(description));
    VERIFY_DRIVER(d);
}

// The window paints the canvas picture straight onto itself: the plot it shows is the picture's,
// the displayed day's marker on its white ground included.
void GraphWindowTest::theWindowShowsTheCanvasPictureWithTheDayMarker() {
    Session s;
    MainWindow w(s);
    ModalDriver d;
    QVERIFY(StartCorn85(w, d));
    QTRY_VERIFY_WITH_TIMEOUT(w.Graph()->isVisible(), 4000);
    const QImage picture = w.Graph()->Canvas().Image().convertToFormat(QImage::Format_RGB32);
    const QImage shown = w.Graph()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal r = shown.devicePixelRatio();
    const int x = GraphX(s, GraphColumn(s, s.gvDateCurrent));
    QVERIFY(Has(shown, QRect(int((x - 2) * r), int((s.giGraphTop + 3) * r), int(5 * r), 1),
                QColor(0, 0, 128)));
    const QRect plot(QPoint(int(s.giGraphLeft * r), int(s.giGraphTop * r)),
                     QPoint(int(s.giGraphRight * r), int(s.giVolumeBase * r)));
    QCOMPARE(shown.copy(plot), picture.copy(plot));
    VERIFY_DRIVER(d);
}

REGISTER_UI_TEST(GraphWindowTest);
#include "test_graph_window.moc"
