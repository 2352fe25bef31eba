#pragma once
// pctGraph: the surface the price graph is drawn on. It shows the canvas image and follows its own
// size: on a resize (or a move to a screen of another pixel density) it re-creates the canvas and
// tells the main window, which lays out and redraws the graph.

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/graph.h"
#include "ui/image_canvas.h"

class GraphWidget : public QWidget {
    Q_OBJECT

  public:
    explicit GraphWidget(QWidget* parent = nullptr);
    ImageCanvas& Canvas() { return canvas_; }
    QSize sizeHint() const override { return {522, 435}; }
    QSize minimumSizeHint() const override { return {300, 240}; }

    // Where the crosshair's readout comes from: the graph's figures at a pointer position, and
    // those of the displayed day.
    void SetReadoutSources(std::function<GraphReadout(int x, int y)> atPointer,
                           std::function<GraphReadout()> ofDisplayedDay);
    // The player's marks on the graph, placed on its days.
    void SetMarksSource(std::function<std::vector<PlacedGraphMark>()> marks);
    // The crosshair stands on the displayed day (after a day key), until the pointer moves.
    void FollowDisplayedDay();
    // What the crosshair shows now; none while it is hidden.
    std::optional<GraphReadout> Readout() const;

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
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void RecreateSurface();
    void PaintCrosshair(QPainter& p, const GraphReadout& r,
                        const std::vector<PlacedGraphMark>& marks);

    ImageCanvas canvas_;
    std::function<GraphReadout(int, int)> atPointer_;
    std::function<GraphReadout()> ofDisplayedDay_;
    std::function<std::vector<PlacedGraphMark>()> marks_;
    // What the crosshair follows: nothing, the pointer (at pointer_) or the displayed day.
    enum class Follow { Nothing, Pointer, DisplayedDay } follow_ = Follow::Nothing;
    QPoint pointer_;
};
