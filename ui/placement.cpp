#include "ui/placement.h"

#include <QWidget>

QPoint CenteredPosition(const QRect& mainFrame, const QSize& windowFrame) {
    return {mainFrame.left() + (mainFrame.width() - windowFrame.width()) / 2,
            mainFrame.top() + (mainFrame.height() - windowFrame.height()) / 2};
}

QPoint NearBottomPosition(const QRect& mainFrame, const QSize& windowFrame) {
    return {mainFrame.left() + (mainFrame.width() - windowFrame.width()) / 2,
            mainFrame.top() + mainFrame.height() - windowFrame.height() - kNearBottomGap};
}

namespace {
// A window not shown yet has no frame; its size hint stands in for the frame's size.
QSize FrameSizeOf(QWidget* window) {
    if (window->isVisible()) return window->frameGeometry().size();
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    return window->size();
}
}  // namespace

void CenterForm(QWidget* window, const QWidget* mainWindow) {
    if (!window || !mainWindow) return;
    window->move(CenteredPosition(mainWindow->frameGeometry(), FrameSizeOf(window)));
}

void PlaceNearBottom(QWidget* window, const QWidget* mainWindow) {
    if (!window || !mainWindow) return;
    window->move(NearBottomPosition(mainWindow->frameGeometry(), FrameSizeOf(window)));
}

void PlaceAtDesignedPosition(QWidget* window, const QWidget* mainWindow, int leftTwips,
                             int topTwips) {
    if (!window) return;
    constexpr int kTwipsPerPixel = 15, kMainLeft = 75, kMainTop = 570;
    const QPoint offset((leftTwips - kMainLeft) / kTwipsPerPixel,
                        (topTwips - kMainTop) / kTwipsPerPixel);
    const QPoint origin = mainWindow ? mainWindow->frameGeometry().topLeft() : QPoint(5, 38);
    window->move(origin + offset);
}
