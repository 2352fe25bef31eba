#pragma once
// The price graph's drawing surface: an image the graph widget shows. Drawing goes through one
// QPainter that stays open between calls (a full redraw is several hundred primitives) and is
// closed before the image is shown or resized.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <vector>

#include "core/canvas.h"

class ImageCanvas : public Canvas {
  public:
    explicit ImageCanvas(QSize size = QSize(522, 435), qreal devicePixelRatio = 1.0);
    ~ImageCanvas() override;
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;

    // Re-creates the image at a new logical size and device pixel ratio (sharp on high-DPI
    // screens).
    void Resize(QSize size, qreal devicePixelRatio);
    // The finished picture with the day markers on it; ends any painting in progress. Where there
    // are markers this is a picture of its own, made for the caller (a saved picture, a check of
    // the pixels); a window shows the canvas with Paint instead.
    QImage Image();
    // Paints the finished picture with its markers at the painter's origin, the same pixels as
    // Image() shows, without a second full-size picture: only the ground under each marker is
    // copied and coloured.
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
    QPainter& Painter();
    void EndPainting();
    QFont FontOf(double pointSize) const;
    // The image, made at its first use: a graph not drawn yet (hidden behind the title picture
    // at start-up) holds no pixels.
    QImage& Surface() const;

    struct Marker {
        QRect area;
        QRgb colour;
        bool operator==(const Marker&) const = default;
    };
    // The marker's area in device pixels, within the picture.
    QRect DeviceArea(const Marker& m) const;
    // Colours the picture's white ground within area (device pixels, offset by origin) with the
    // marker's colour.
    static void ColourGround(QImage& picture, QRect area, QPoint origin, QRgb colour);

    QSize size_;
    qreal ratio_ = 1.0;
    mutable QImage image_;
    // The exclusive-or markers, kept apart from the picture and shown under what is drawn: they
    // colour only the plot's white ground, so a bar under the day marker keeps its own colour.
    std::vector<Marker> markers_;
    std::unique_ptr<QPainter> painter_;
    std::function<void()> changed_;
};
