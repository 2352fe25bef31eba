#include "ui/placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

QPoint CenteredPosition(const QRect& mainFrame, const QSize& windowFrame) {
    return {mainFrame.left() + (mainFrame.width() - windowFrame.width()) / 2,
            mainFrame.top() + (mainFrame.height() - windowFrame.height()) / 2};
}

QPoint NearBottomPosition(const QRect& mainFrame, const QSize& windowFrame) {
    return {mainFrame.left() + (mainFrame.width() - windowFrame.width()) / 2,
            mainFrame.top() + mainFrame.height() - windowFrame.height() - kNearBottomGap};
}

QPoint BesidePosition(const QRect& mainFrame, const QSize& windowFrame, const QRect& screenArea) {
    const int top =
        std::clamp(mainFrame.top(), screenArea.top(),
                   std::max(screenArea.top(), screenArea.bottom() + 1 - windowFrame.height()));
    if (mainFrame.right() + 1 + windowFrame.width() <= screenArea.right() + 1)
        return {mainFrame.right() + 1, top};
    if (mainFrame.left() - windowFrame.width() >= screenArea.left())
        return {mainFrame.left() - windowFrame.width(), top};
    return screenArea.center() - QPoint(windowFrame.width() / 2, windowFrame.height() / 2);
}

namespace {
// A window not shown yet has no frame; its size hint stands in for the frame's size.
QSize FrameSizeOf(QWidget* window) {
    if (window->isVisible()) return window->frameGeometry().size();
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    return window->size();
}
// A window wider or taller than the main one would hang off the screen's edge when the main
// window sits near it: keep it on the screen.
QPoint OnScreen(QPoint position, const QSize& size, const QWidget* mainWindow) {
    const QScreen* screen = mainWindow->screen();
    if (!screen) return position;
    const QRect area = screen->availableGeometry();
    position.setX(std::max(area.left(), std::min(position.x(), area.right() + 1 - size.width())));
    position.setY(std::max(area.top(), std::min(position.y(), area.bottom() + 1 - size.height())));
    return position;
}
}  // namespace

void CenterForm(QWidget* window, const QWidget* mainWindow) {
    if (!window || !mainWindow) return;
    const QSize size = FrameSizeOf(window);
    window->move(OnScreen(CenteredPosition(mainWindow->frameGeometry(), size), size, mainWindow));
}

void PlaceNearBottom(QWidget* window, const QWidget* mainWindow) {
    if (!window || !mainWindow) return;
    const QSize size = FrameSizeOf(window);
    window->move(OnScreen(NearBottomPosition(mainWindow->frameGeometry(), size), size, mainWindow));
}

void PlaceBeside(QWidget* window, const QWidget* mainWindow) {
    if (!window || !mainWindow) return;
    const QScreen* screen = mainWindow->screen();
    if (!screen) return;
    window->move(BesidePosition(mainWindow->frameGeometry(), FrameSizeOf(window),
                                screen->availableGeometry()));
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
