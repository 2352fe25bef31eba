#pragma once
// Where dialogs appear: centred over the main window, or centred across it near its bottom edge
// (the introduction and the loading message, so the title picture stays visible above them).

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// 300 twips at 15 twips per pixel: the gap left under a window placed near the bottom.
inline constexpr int kNearBottomGap = 20;

QPoint CenteredPosition(const QRect& mainFrame, const QSize& windowFrame);
QPoint NearBottomPosition(const QRect& mainFrame, const QSize& windowFrame);
// A window read beside the main window (the report): to its right, else to its left, top edges
// level, when the screen has room for the whole window there; else centred on the screen.
QPoint BesidePosition(const QRect& mainFrame, const QSize& windowFrame, const QRect& screenArea);

// Move a window (shown or not yet shown) relative to the main window's current frame.
void CenterForm(QWidget* window, const QWidget* mainWindow);
void PlaceNearBottom(QWidget* window, const QWidget* mainWindow);
void PlaceBeside(QWidget* window, const QWidget* mainWindow);

// A dialog with a designed position keeps its designed place relative to the main window, so it
// follows the main window wherever the player has moved it. Positions are given in twips (15 twips
// to the pixel) as designed for a main window at 75, 570.
void PlaceAtDesignedPosition(QWidget* window, const QWidget* mainWindow, int leftTwips,
                             int topTwips);
