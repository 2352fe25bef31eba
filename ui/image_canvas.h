#pragma once
// The price graph's drawing surface. What is drawn is kept as the list of its drawing calls since
// the last Clear, not as pixels: the graph widget paints the list straight onto the window at each
// repaint, where a picture of the graph would be a second copy of the window's own pixels for the
// whole season. A full redraw is a few hundred calls.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>
#include <vector>

#include "core/canvas.h"

class ImageCanvas : public Canvas {
  public:
    explicit ImageCanvas(QSize size = QSize(522, 435), qreal devicePixelRatio = 1.0);
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;

    // Starts a new, grey picture at a new logical size and device pixel ratio (sharp on high-DPI
    // screens).
    void Resize(QSize size, qreal devicePixelRatio);
    // The finished picture with the day markers on it, made for the caller (a saved picture, a
    // check of the pixels); a window shows the canvas with Paint instead.
    QImage Image();
    // Paints the picture with its markers at the painter's origin, the same pixels as Image()
    // shows, without a full-size picture: only the ground under each marker is drawn apart and
    // coloured.
    void Paint(QPainter& p);
    QSize LogicalSize() const { return size_; }
    qreal DevicePixelRatio() const { return ratio_; }
    // Called once after the first drawing call following each Image() or Paint(): the widget
    // schedules a repaint.
    void SetChangedCallback(std::function<void()> callback) { changed_ = std::move(callback); }

    int Width() const override { return size_.width(); }
    int Height() const override { return size_.height(); }
    void Clear(Rgb background) override;
    void Line(int x1, int y1, int x2, int y2, Rgb colour, PenStyle style) override;
    void Rect(int x1, int y1, int x2, int y2, Rgb colour, bool filled) override;
    void XorRect(int x1, int y1, int x2, int y2, Rgb colour) override;
    void Text(int x, int y, const std::string& text, Rgb colour, double pointSize) override;
    int TextWidth(const std::string& text, double pointSize) const override;
    int TextHeight(double pointSize) const override;

  private:
    // One drawing call: a fill of the whole picture, a line, a rectangle or a text, as the
    // painter is told it.
    struct Call {
        enum class Kind : unsigned char { Fill, Line, Rect, Text };
        Call(Kind k, QRgb c) : kind(k), colour(c) {}
        Kind kind;
        QRgb colour;
        PenStyle style = PenStyle::Solid;
        bool filled = false;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a text's baseline start is (x1, y1)
        // The pixels a line or a rectangle can touch; null for a fill or a text, which are
        // always drawn.
        QRect reach;
        QFont font;
        QString text;
    };
    // A drawing call made: the first since the picture was last shown announces the change.
    void Changed();
    // Draws the calls with p, in the picture's logical pixels; with within, only those that
    // reach that area.
    void Draw(QPainter& p, const QRect* within = nullptr) const;
    static bool DrawnWhole(const Call& c);
    static void DrawDashes(QPainter& p, const Call& c, QRect within);
    // A picture of the calls over the device pixels of area, with nothing coloured under the
    // markers.
    QImage DrawArea(QRect area) const;
    QFont FontOf(double pointSize) const;

    struct Marker {
        QRect area;
        QRgb colour;
        bool operator==(const Marker&) const = default;
    };
    // The marker's area in device pixels, within the picture.
    QRect DeviceArea(const Marker& m) const;
    QRect DeviceRect() const;
    // Colours the picture's white ground within area (device pixels, offset by origin) with the
    // marker's colour.
    static void ColourGround(QImage& picture, QRect area, QPoint origin, QRgb colour);

    QSize size_;
    qreal ratio_ = 1.0;
    std::vector<Call> calls_;
    // The exclusive-or markers, kept apart from the picture and shown under what is drawn: they
    // colour only the plot's white ground, so a bar under the day marker keeps its own colour.
    std::vector<Marker> markers_;
    // Text is measured as it would be on a picture of the graph: at a picture's resolution.
    QImage measure_;
    bool shown_ = true;  // no drawing call since the last Image() or Paint()
    std::function<void()> changed_;
};
