#include "ui/image_canvas.h"

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>

namespace {
QColor ToQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// The rectangle between two corner pixels, both included, whichever way round they are given.
// (QRect::normalized() would drop a row and a column from a rectangle given upside down.)
QRect Between(int x1, int y1, int x2, int y2) {
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                 QPoint(std::max(x1, x2), std::max(y1, y2)));
}
}  // namespace

ImageCanvas::ImageCanvas(QSize size, qreal devicePixelRatio) {
    Resize(size, devicePixelRatio);
}

ImageCanvas::~ImageCanvas() {
    EndPainting();
}

void ImageCanvas::Resize(QSize size, qreal devicePixelRatio) {
    EndPainting();
    size_ = size.expandedTo(QSize(1, 1));
    ratio_ = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    image_ = QImage();
    markers_.clear();
}

QImage& ImageCanvas::Surface() const {
    if (image_.isNull()) {
        image_ = QImage((QSizeF(size_) * ratio_).toSize(), QImage::Format_RGB32);
        image_.setDevicePixelRatio(ratio_);
        image_.fill(QColor(192, 192, 192));
    }
    return image_;
}

QRect ImageCanvas::DeviceArea(const Marker& m) const {
    return QRect((QPointF(m.area.topLeft()) * ratio_).toPoint(),
                 (QSizeF(m.area.size()) * ratio_).toSize()) &
           Surface().rect();
}

void ImageCanvas::ColourGround(QImage& picture, QRect area, QPoint origin, QRgb colour) {
    const QRgb ground = qRgb(255, 255, 255);
    area.translate(-origin);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            if (row[x] == ground) row[x] = colour;
    }
}

QImage ImageCanvas::Image() {
    EndPainting();
    if (markers_.empty()) return Surface();
    QImage shown = Surface().copy();
    shown.setDevicePixelRatio(ratio_);
    for (const Marker& m : markers_) ColourGround(shown, DeviceArea(m), QPoint(0, 0), m.colour);
    return shown;
}

void ImageCanvas::Paint(QPainter& p) {
    EndPainting();
    const QImage& picture = Surface();
    p.drawImage(QPoint(0, 0), picture);
    // Markers may overlap, and each colours only what is still white: they are laid on in order,
    // each over the one before, as Image() lays them.
    for (size_t i = 0; i < markers_.size(); ++i) {
        const QRect area = DeviceArea(markers_[i]);
        if (area.isEmpty()) continue;
        QImage patch = picture.copy(area);
        for (size_t j = 0; j <= i; ++j) {
            const QRect under = DeviceArea(markers_[j]) & area;
            if (!under.isEmpty()) ColourGround(patch, under, area.topLeft(), markers_[j].colour);
        }
        patch.setDevicePixelRatio(ratio_);
        p.drawImage(QPointF(area.topLeft()) / ratio_, patch);
    }
}

QPainter& ImageCanvas::Painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&Surface());
        if (changed_) changed_();
    }
    return *painter_;
}

void ImageCanvas::EndPainting() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

QFont ImageCanvas::FontOf(double pointSize) const {
    QFont f = QApplication::font();
    f.setPointSizeF(pointSize);
    return f;
}

void ImageCanvas::Clear(Rgb background) {
    EndPainting();
    Surface().fill(ToQColor(background));
    markers_.clear();
    Painter();  // announces the change
}

// Coordinates name whole pixels. Lines are drawn along pixel centres with a pen one pixel wide, so
// at a device pixel ratio above 1 each pixel of the graph becomes a sharp block of device pixels
// rather than a hairline.
void ImageCanvas::Line(int x1, int y1, int x2, int y2, Rgb colour, PenStyle style) {
    QPainter& p = Painter();
    QPen pen(ToQColor(colour), 1.0);
    if (style != PenStyle::Solid) {
        // Dotted: one pixel on, one off; dashed: four on, two off; counted from the line's start.
        pen.setCapStyle(Qt::FlatCap);
        if (style == PenStyle::Dotted)
            pen.setDashPattern({1.0, 1.0});
        else
            pen.setDashPattern({4.0, 2.0});
        p.setPen(pen);
        if (y1 == y2) {
            p.drawLine(QPointF(std::min(x1, x2), y1 + 0.5),
                       QPointF(std::max(x1, x2) + 1, y1 + 0.5));
        } else if (x1 == x2) {
            p.drawLine(QPointF(x1 + 0.5, std::min(y1, y2)),
                       QPointF(x1 + 0.5, std::max(y1, y2) + 1));
        } else {
            p.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
        }
        return;
    }
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    if (x1 == x2 && y1 == y2) {
        p.fillRect(QRect(x1, y1, 1, 1), ToQColor(colour));
    } else {
        p.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
    }
}

void ImageCanvas::Rect(int x1, int y1, int x2, int y2, Rgb colour, bool filled) {
    QPainter& p = Painter();
    // The rectangle covers both corner pixels, as the graph's bars expect (a bar from x - 1 to x is
    // two pixels wide).
    const QRect r = Between(x1, y1, x2, y2);
    const QColor c = ToQColor(colour);
    if (filled || r.width() <= 2 || r.height() <= 2) {
        p.fillRect(r, c);
        return;
    }
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
}

// Drawing a marker a second time takes it away again, as an exclusive-or would.
void ImageCanvas::XorRect(int x1, int y1, int x2, int y2, Rgb colour) {
    Painter();  // announces the change
    const Marker m{Between(x1, y1, x2, y2), ToQColor(colour).rgb()};
    if (const auto it = std::find(markers_.begin(), markers_.end(), m); it != markers_.end())
        markers_.erase(it);
    else
        markers_.push_back(m);
}

void ImageCanvas::Text(int x, int y, const std::string& text, Rgb colour, double pointSize) {
    QPainter& p = Painter();
    const QFont f = FontOf(pointSize);
    p.setFont(f);
    p.setPen(ToQColor(colour));
    p.drawText(QPoint(x, y + QFontMetrics(f, &Surface()).ascent()), QString::fromStdString(text));
}

int ImageCanvas::TextWidth(const std::string& text, double pointSize) const {
    return QFontMetrics(FontOf(pointSize), &Surface())
        .horizontalAdvance(QString::fromStdString(text));
}

int ImageCanvas::TextHeight(double pointSize) const {
    return QFontMetrics(FontOf(pointSize), &Surface()).height();
}
