// The parts under the windows, without a session: the graph's image canvas, the placement of
// dialogs, the data installation's bookkeeping, the installer, its window and the help file.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include "core/installed_count.h"
#include "qt_test_support.h"
#include "ui/data_installer.h"
#include "ui/deferred_icon_style.h"
#include "ui/fonts.h"
#include "ui/image_canvas.h"
#include "ui/install_progress.h"
#include "ui/install_window.h"
#include "ui/market_panel.h"
#include "ui/placement.h"

namespace {
void WriteFiles(const QString& dir, int count, const QString& prefix = "F") {
    QDir().mkpath(dir);
    for (int i = 0; i < count; ++i) {
        QFile f(QDir(dir).filePath(QString("%1%2.PRN").arg(prefix).arg(i)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("850304,1,1,1,1,1,1,1\n");
    }
}
}  // namespace

class WidgetPartsTest : public QObject {
    Q_OBJECT

  private slots:
    void canvasRectanglesCoverBothCornerPixels();
    void canvasXorTwiceRestoresThePicture();
    void canvasMarkerLiesUnderTheBars();
    void canvasPaintedShowsWhatItsImageShows();
    void canvasKeepsGraphPixelsSharpOnHighDensity();
    void canvasResizedStartsGreyAtItsNewSize();
    void placementCentresAndKeepsTheBottomGap_data();
    void placementCentresAndKeepsTheBottomGap();
    void reportIsPlacedBesideTheMainWindow_data();
    void reportIsPlacedBesideTheMainWindow();
    void installedPercentIsWholeAndCapped_data();
    void installedPercentIsWholeAndCapped();
    void installWatchAsksAfterAStallOrAnEndedInstaller();
    void installerCopiesTheBundleWithoutOverwriting();
    void completeDirectoryNeedsNoInstallation();
    void stalledInstallationAsksToStopOrContinue_data();
    void stalledInstallationAsksToStopOrContinue();
    void deferredExtensionArrowIsTheStylesOwn();
    void marketFiguresTakeTheirFixedPitchAtTheFirstShowing();
};

void WidgetPartsTest::canvasRectanglesCoverBothCornerPixels() {
    ImageCanvas c(QSize(40, 30));
    c.Clear({255, 255, 255});
    c.Rect(10, 20, 11, 5, {0, 0, 0}, false);  // a high-low bar two pixels wide, drawn upwards
    const QImage& image = c.Image();
    for (int y = 5; y <= 20; ++y) {
        QCOMPARE(image.pixelColor(10, y), QColor(0, 0, 0));
        QCOMPARE(image.pixelColor(11, y), QColor(0, 0, 0));
    }
    QCOMPARE(image.pixelColor(12, 10), QColor(255, 255, 255));
    QCOMPARE(image.pixelColor(10, 21), QColor(255, 255, 255));
    // A wider outline leaves its inside alone.
    c.Rect(20, 5, 30, 15, {0, 0, 255}, false);
    QCOMPARE(c.Image().pixelColor(20, 5), QColor(0, 0, 255));
    QCOMPARE(c.Image().pixelColor(30, 15), QColor(0, 0, 255));
    QCOMPARE(c.Image().pixelColor(25, 10), QColor(255, 255, 255));
    // Lines include both end points; dotted lines every other pixel.
    c.Line(0, 0, 5, 0, {255, 0, 0}, PenStyle::Solid);
    QCOMPARE(c.Image().pixelColor(5, 0), QColor(255, 0, 0));
    QCOMPARE(c.Image().pixelColor(6, 0), QColor(255, 255, 255));
    c.Line(0, 28, 9, 28, {0, 0, 0}, PenStyle::Dotted);
    QCOMPARE(c.Image().pixelColor(0, 28), QColor(0, 0, 0));
    QCOMPARE(c.Image().pixelColor(1, 28), QColor(255, 255, 255));
    QCOMPARE(c.Image().pixelColor(2, 28), QColor(0, 0, 0));
    // Dashed: four pixels on, two off.
    c.Line(20, 28, 31, 28, {0, 0, 0}, PenStyle::Dashed);
    const QString dashes = [&] {
        QString row;
        for (int x = 0; x < 12; ++x)
            row += c.Image().pixelColor(20 + x, 28) == QColor(0, 0, 0) ? '#' : '.';
        return row;
    }();
    QCOMPARE(dashes, QString("####..####.."));
}

void WidgetPartsTest::canvasXorTwiceRestoresThePicture() {
    ImageCanvas c(QSize(50, 40));
    c.Clear({192, 192, 192});
    c.Rect(5, 5, 45, 35, {255, 255, 255}, true);
    c.Line(5, 20, 45, 20, {0, 0, 0}, PenStyle::Dotted);
    const QImage before = c.Image().copy();
    c.XorRect(18, 35, 22, 5, {0, 0, 128});
    QCOMPARE(c.Image().pixelColor(20, 10), QColor(0, 0, 128));
    QVERIFY(c.Image() != before);
    c.XorRect(18, 35, 22, 5, {0, 0, 128});
    QCOMPARE(c.Image(), before);
}

void WidgetPartsTest::canvasMarkerLiesUnderTheBars() {
    for (const qreal ratio : {1.0, 2.0}) {
        ImageCanvas c(QSize(50, 40), ratio);
        c.Clear({192, 192, 192});
        c.Rect(5, 5, 45, 35, {255, 255, 255}, true);
        c.Rect(19, 10, 20, 30, {0, 0, 0}, false);  // a high-low bar in the marker's column
        c.Line(5, 20, 45, 20, {255, 0, 0}, PenStyle::Solid);  // the cash line across it
        c.XorRect(18, 35, 22, 5, {0, 0, 128});
        const QImage shown = c.Image();
        const auto at = [&shown, ratio](int x, int y) {
            return shown.pixelColor(int(x * ratio), int(y * ratio));
        };
        QCOMPARE(at(19, 15), QColor(0, 0, 0));  // the bar keeps its black
        QCOMPARE(at(20, 25), QColor(0, 0, 0));
        QCOMPARE(at(21, 20), QColor(255, 0, 0));  // the line its red
        QCOMPARE(at(18, 15), QColor(0, 0, 128));  // the marker shows on the white ground
        QCOMPARE(at(22, 34), QColor(0, 0, 128));
        QCOMPARE(at(23, 15), QColor(255, 255, 255));  // and no wider
        QCOMPARE(at(20, 37), QColor(192, 192, 192));  // nor outside the plot
        // A bar drawn after the marker is on top of it too.
        c.Rect(21, 12, 21, 14, {0, 0, 255}, true);
        QCOMPARE(c.Image().pixelColor(int(21 * ratio), int(13 * ratio)), QColor(0, 0, 255));
    }
}

// The window paints the canvas straight onto itself: the same pixels as its picture, the
// markers under the bars, an overlapping pair each over the one before, one drawn twice gone;
// the grid's dots and a slanting cash line through a marker as they fall on the whole picture.
void WidgetPartsTest::canvasPaintedShowsWhatItsImageShows() {
    for (const qreal ratio : {1.0, 2.0}) {
        ImageCanvas c(QSize(50, 40), ratio);
        c.Clear({192, 192, 192});
        c.Rect(5, 5, 45, 35, {255, 255, 255}, true);
        c.Rect(19, 10, 20, 30, {0, 0, 0}, false);
        c.Line(5, 12, 45, 12, {0, 0, 0}, PenStyle::Dotted);
        c.Line(6, 28, 44, 28, {0, 0, 0}, PenStyle::Dashed);
        c.Line(24, 6, 8, 6, {0, 0, 0}, PenStyle::Dashed);
        c.Line(15, 33, 27, 7, {255, 0, 0}, PenStyle::Solid);
        c.Line(17, 9, 40, 34, {255, 0, 0}, PenStyle::Dotted);
        c.XorRect(18, 35, 22, 5, {0, 0, 128});
        c.XorRect(20, 30, 26, 20, {0, 128, 0});
        c.XorRect(30, 35, 32, 5, {128, 0, 0});
        c.XorRect(30, 35, 32, 5, {128, 0, 0});
        QImage painted(QSize(50, 40) * ratio, QImage::Format_RGB32);
        painted.setDevicePixelRatio(ratio);
        painted.fill(Qt::magenta);
        {
            QPainter p(&painted);
            c.Paint(p);
        }
        const QImage shown = c.Image();
        QCOMPARE(shown.pixelColor(int(24 * ratio), int(25 * ratio)), QColor(0, 128, 0));
        QCOMPARE(shown.pixelColor(int(21 * ratio), int(25 * ratio)), QColor(0, 0, 128));
        QCOMPARE(painted, shown);
    }
}

void WidgetPartsTest::canvasKeepsGraphPixelsSharpOnHighDensity() {
    ImageCanvas c(QSize(60, 40), 2.0);
    QCOMPARE(c.Width(), 60);
    QCOMPARE(c.Image().size(), QSize(120, 80));
    c.Clear({255, 255, 255});
    c.Line(10, 10, 30, 10, {0, 0, 0}, PenStyle::Solid);
    c.Rect(40, 5, 41, 30, {0, 0, 0}, false);
    const QImage& image = c.Image();
    // One graph pixel is a full two-by-two block of device pixels, not a hairline.
    for (int dy = 0; dy < 2; ++dy) {
        QCOMPARE(image.pixelColor(40, 20 + dy), QColor(0, 0, 0));
        QCOMPARE(image.pixelColor(80 + 3, 20 + dy), QColor(0, 0, 0));  // inside the 2-pixel bar
    }
    QCOMPARE(image.pixelColor(40, 19), QColor(255, 255, 255));
    QCOMPARE(image.pixelColor(40, 22), QColor(255, 255, 255));
    // The XOR marker still undoes itself at this density.
    const QImage before = image.copy();
    c.XorRect(3, 35, 7, 2, {0, 0, 128});
    c.XorRect(3, 35, 7, 2, {0, 0, 128});
    QCOMPARE(c.Image(), before);
}

// The surface is made when first drawn or shown; a resize drops the old picture.
void WidgetPartsTest::canvasResizedStartsGreyAtItsNewSize() {
    ImageCanvas c(QSize(40, 30));
    c.Clear({255, 255, 255});
    c.Resize(QSize(50, 20), 2.0);
    QCOMPARE(c.DevicePixelRatio(), 2.0);
    QCOMPARE(c.LogicalSize(), QSize(50, 20));
    QVERIFY(c.TextWidth("Jul 85", 8) > 0);
    const QImage& image = c.Image();
    QCOMPARE(image.size(), QSize(100, 40));
    QCOMPARE(image.devicePixelRatio(), 2.0);
    QCOMPARE(image.pixelColor(0, 0), QColor(192, 192, 192));
    QCOMPARE(image.pixelColor(99, 39), QColor(192, 192, 192));
}

void WidgetPartsTest::placementCentresAndKeepsTheBottomGap_data() {
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("centred");
    QTest::addColumn<QPoint>("nearBottom");
    QTest::newRow("designed main window")
        << QRect(5, 38, 631, 435) << QSize(375, 325) << QPoint(133, 93) << QPoint(133, 128);
    QTest::newRow("window wider than the main one")
        << QRect(100, 100, 400, 300) << QSize(600, 100) << QPoint(0, 200) << QPoint(0, 280);
    QTest::newRow("odd halves round down")
        << QRect(0, 0, 101, 101) << QSize(50, 50) << QPoint(25, 25) << QPoint(25, 31);
}

void WidgetPartsTest::placementCentresAndKeepsTheBottomGap() {
    QFETCH(QRect, main);
    QFETCH(QSize, window);
    QFETCH(QPoint, centred);
    QFETCH(QPoint, nearBottom);
    QCOMPARE(CenteredPosition(main, window), centred);
    QCOMPARE(NearBottomPosition(main, window), nearBottom);
}

void WidgetPartsTest::reportIsPlacedBesideTheMainWindow_data() {
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QPoint>("expected");
    const QSize report(600, 380);
    QTest::newRow("room on the right") << QRect(5, 38, 600, 480) << QPoint(605, 38);
    QTest::newRow("room on the left only") << QRect(700, 100, 680, 480) << QPoint(100, 100);
    // Neither side holds it: centred on the screen, as a window too wide to sit beside.
    QTest::newRow("no room either side")
        << QRect(300, 38, 1000, 700) << QPoint(639 - 300, 399 - 190);
    // Level with the main window, but never below the screen's foot.
    QTest::newRow("main window low on the screen") << QRect(5, 600, 600, 480) << QPoint(605, 420);
}

void WidgetPartsTest::reportIsPlacedBesideTheMainWindow() {
    QFETCH(QRect, main);
    QFETCH(QPoint, expected);
    QCOMPARE(BesidePosition(main, QSize(600, 380), QRect(0, 0, 1280, 800)), expected);
}

void WidgetPartsTest::installedPercentIsWholeAndCapped_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("full");
    QTest::addColumn<int>("percent");
    QTest::newRow("none") << 0 << 1088 << 0;
    QTest::newRow("half") << 544 << 1088 << 50;
    QTest::newRow("just under a whole percent") << 521 << 1088 << 47;
    QTest::newRow("one short") << 1087 << 1088 << 99;
    QTest::newRow("complete") << 1088 << 1088 << 100;
    QTest::newRow("more than the set") << 1200 << 1088 << 100;
}

void WidgetPartsTest::installedPercentIsWholeAndCapped() {
    QFETCH(int, count);
    QFETCH(int, full);
    QFETCH(int, percent);
    QCOMPARE(InstalledPercent(count, full), percent);
}

void WidgetPartsTest::installWatchAsksAfterAStallOrAnEndedInstaller() {
    using Step = InstallWatch::Step;
    InstallWatch watch(100, 1000);
    QCOMPARE(watch.Observe(10, 0, true), Step::Wait);
    QCOMPARE(watch.Observe(10, 900, true), Step::Wait);
    QCOMPARE(watch.Observe(20, 1500, true), Step::Wait);  // progress restarts the clock
    QCOMPARE(watch.Observe(20, 2400, true), Step::Wait);
    QCOMPARE(watch.Observe(20, 2500, true), Step::Ask);
    watch.KeepWaiting(2500);
    QCOMPARE(watch.Observe(20, 3000, true), Step::Wait);
    QCOMPARE(watch.Observe(20, 3100, false), Step::Ask);  // the installer has ended short
    QCOMPARE(watch.Observe(100, 3200, false), Step::Done);
}

void WidgetPartsTest::installerCopiesTheBundleWithoutOverwriting() {
    QTemporaryDir root;
    const QString bundle = root.filePath("bundle"), target = root.filePath("target");
    WriteFiles(bundle, 5);
    WriteFiles(target, 0);
    {
        QFile kept(QDir(target).filePath("F0.PRN"));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write("mine");
    }
    // An empty candidate and the target itself are passed over.
    QCOMPARE(RunDataInstaller(target, {root.filePath("missing"), target, bundle}), 0);
    QCOMPARE(CountDataFiles(target), 5);
    QFile kept(QDir(target).filePath("F0.PRN"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("mine"));
    QCOMPARE(RunDataInstaller(root.filePath("other"), {root.filePath("missing")}), 2);
    QVERIFY(DataBundleCandidates("/opt/farmrisk/bin").contains("/opt/farmrisk/bin/../data"));
}

void WidgetPartsTest::completeDirectoryNeedsNoInstallation() {
    QTemporaryDir root;
    WriteFiles(root.path(), INSTALLED_FILE_COUNT);
    ModalDriver d;  // any window would be unexpected
    QVERIFY(InstallDataFiles(root.path().toStdString(), nullptr, {"/bin/false", {}}));
    QVERIFY(d.Failures().isEmpty());
}

void WidgetPartsTest::stalledInstallationAsksToStopOrContinue_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("stop") << "&Stop" << false;
    QTest::newRow("continue without complete data") << "&Continue" << true;
}

void WidgetPartsTest::stalledInstallationAsksToStopOrContinue() {
    QFETCH(QString, choice);
    QFETCH(bool, goesOn);
    // One file short: the installer is started; this one adds nothing and ends at once.
    QTemporaryDir root;
    WriteFiles(root.path(), INSTALLED_FILE_COUNT - 1);
    ModalDriver d;
    d.Message("Installing Data Files Press [OK] to Continue", QMessageBox::Ok, [](QMessageBox*) {
        QWidget* install = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "install" && w->isVisible()) install = w;
        }
        QVERIFY(install);
        QCOMPARE(install->windowTitle(), QString("Installing Data Files"));
        QCOMPARE(install->findChild<QLabel*>("percentshow")->text(),
                 QString("%1% Installed")
                     .arg(InstalledPercent(INSTALLED_FILE_COUNT - 1, INSTALLED_FILE_COUNT)));
    });
    d.MessageAct(QString("Only %1 of the %2 data files")
                     .arg(INSTALLED_FILE_COUNT - 1)
                     .arg(INSTALLED_FILE_COUNT),
                 [choice](QMessageBox* box) {
                     QVERIFY(box->text().contains("The installer has finished."));
                     for (QAbstractButton* b : box->buttons()) {
                         QVERIFY(b->text() != "&Wait Longer");  // nothing more will come
                         if (b->text() == choice) b->click();
                     }
                 });
    QCOMPARE(InstallDataFiles(root.path().toStdString(), nullptr, {"/bin/true", {}}), goesOn);
    VERIFY_DRIVER(d);
}

// The menu bar's extension arrow read when first drawn is the picture the style itself gives.
void WidgetPartsTest::deferredExtensionArrowIsTheStylesOwn() {
    DeferredIconStyle style;
    for (const auto icon :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QImage deferred = style.standardIcon(icon).pixmap(16, 16).toImage();
        const QImage own = style.baseStyle()->standardIcon(icon).pixmap(16, 16).toImage();
        QVERIFY(!own.isNull());
        QCOMPARE(deferred, own);
    }
    QVERIFY(!style.standardIcon(QStyle::SP_DialogOkButton).isNull());
}

// The panel's figures are in the fixed-pitch font, all of one width, once the panel shows.
void WidgetPartsTest::marketFiguresTakeTheirFixedPitchAtTheFirstShowing() {
    MarketPanelWidget panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const QStringList names = {"lblOpen", "lblHigh",   "lblLow",         "lblClose",
                               "lblCash", "lblVolume", "lblOpenInterest"};
    const int width = panel.findChild<QLabel*>("lblOpen")->width();
    for (const QString& name : names) {
        const QLabel* figure = panel.findChild<QLabel*>(name);
        QVERIFY2(figure, qPrintable(name));
        QCOMPARE(figure->font(), FixedPitchFont());
        QCOMPARE(figure->width(), width);
        QVERIFY(figure->width() >= QFontMetrics(FixedPitchFont()).horizontalAdvance("0000000"));
    }
}

REGISTER_UI_TEST(WidgetPartsTest);
#include "test_widget_parts.moc"
