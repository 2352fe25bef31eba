#pragma once
// pctGraph: the surface the price graph is drawn on. It shows the canvas image and follows its own
// size: on a resize (or a move to a screen of another pixel density) it re-creates the canvas and
// tells the main window, which lays out and redraws the graph.

#include <QWidget>

#include "ui/image_canvas.h"

class GraphWidget : public QWidget {
    Q_OBJECT

  public:
    explicit GraphWidget(QWidget* parent = nullptr);
    ImageCanvas& Canvas() { return canvas_; }
    QSize sizeHint() const override { return {522, 435}; }
    QSize minimumSizeHint() const override { return {300, 240}; }

  signals:
    // The canvas has a new size or pixel ratio and holds no picture yet.
    void surfaceRecreated();
    // A mouse button was released at x (graph pixels).
    void released(int x);
    // Left, Right, Home or End pressed while the graph has the focus: move the displayed day.
    void dayKeyPressed(int key);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void RecreateSurface();

    ImageCanvas canvas_;
};
