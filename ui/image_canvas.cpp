#include "ui/image_canvas.h"

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>

namespace {
// The grey of a picture not drawn yet.
const QRgb kUndrawn = qRgb(192, 192, 192);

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

ImageCanvas::ImageCanvas(QSize size, qreal devicePixelRatio)
    : measure_(1, 1, QImage::Format_RGB32) {
    Resize(size, devicePixelRatio);
}

void ImageCanvas::Resize(QSize size, qreal devicePixelRatio) {
    size_ = size.expandedTo(QSize(1, 1));
    ratio_ = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    calls_.clear();
    markers_.clear();
}

QRect ImageCanvas::DeviceRect() const {
    return QRect(QPoint(0, 0), (QSizeF(size_) * ratio_).toSize());
}

QRect ImageCanvas::DeviceArea(const Marker& m) const {
    return QRect((QPointF(m.area.topLeft()) * ratio_).toPoint(),
                 (QSizeF(m.area.size()) * ratio_).toSize()) &
           DeviceRect();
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

void ImageCanvas::Draw(QPainter& p, const QRect* within) const {
    for (const Call& c : calls_) {
        if (within && !c.reach.isNull() && !c.reach.intersects(*within)) continue;
        const QColor colour(c.colour);
        switch (c.kind) {
            case Call::Kind::Fill:
                p.fillRect(QRect(QPoint(0, 0), size_), colour);
                break;
            case Call::Kind::Line: {
                QPen pen(colour, 1.0);
                if (within && !DrawnWhole(c) && c.style != PenStyle::Solid) {
                    DrawDashes(p, c, *within);
                    break;
                }
                if (c.style != PenStyle::Solid) {
                    // Dotted: one pixel on, one off; dashed: four on, two off; counted from the
                    // line's start.
                    pen.setCapStyle(Qt::FlatCap);
                    if (c.style == PenStyle::Dotted)
                        pen.setDashPattern({1.0, 1.0});
                    else
                        pen.setDashPattern({4.0, 2.0});
                    p.setPen(pen);
                    if (c.y1 == c.y2) {
                        p.drawLine(QPointF(std::min(c.x1, c.x2), c.y1 + 0.5),
                                   QPointF(std::max(c.x1, c.x2) + 1, c.y1 + 0.5));
                    } else if (c.x1 == c.x2) {
                        p.drawLine(QPointF(c.x1 + 0.5, std::min(c.y1, c.y2)),
                                   QPointF(c.x1 + 0.5, std::max(c.y1, c.y2) + 1));
                    } else {
                        p.drawLine(QPointF(c.x1 + 0.5, c.y1 + 0.5),
                                   QPointF(c.x2 + 0.5, c.y2 + 0.5));
                    }
                    break;
                }
                pen.setCapStyle(Qt::SquareCap);
                p.setPen(pen);
                if (c.x1 == c.x2 && c.y1 == c.y2)
                    p.fillRect(QRect(c.x1, c.y1, 1, 1), colour);
                else
                    p.drawLine(QPointF(c.x1 + 0.5, c.y1 + 0.5), QPointF(c.x2 + 0.5, c.y2 + 0.5));
                break;
            }
            case Call::Kind::Rect: {
                // The rectangle covers both corner pixels, as the graph's bars expect (a bar from
                // x - 1 to x is two pixels wide).
                const QRect r = Between(c.x1, c.y1, c.x2, c.y2);
                if (c.filled || r.width() <= 2 || r.height() <= 2) {
                    p.fillRect(r, colour);
                    break;
                }
                p.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
                p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
                p.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
                p.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
                break;
            }
            case Call::Kind::Text:
                p.setFont(c.font);
                p.setPen(colour);
                p.drawText(QPoint(c.x1, c.y1), c.text);
                break;
        }
    }
}

// A slanting line (the cash line's step from one day to the next) is drawn whole, as on the whole
// picture: cut at an area's edge its pixels would fall a little differently.
bool ImageCanvas::DrawnWhole(const Call& c) {
    return c.x1 != c.x2 && c.y1 != c.y2;
}

// A dotted or dashed line across an area drawn apart, as its dots and dashes: the painter would
// count the pattern from where the area cuts the line rather than from the line's start. (The
// graph's grid lines lie within the picture, where these are the painter's own dots.)
void ImageCanvas::DrawDashes(QPainter& p, const Call& c, QRect within) {
    const int on = c.style == PenStyle::Dotted ? 1 : 4;
    const int period = c.style == PenStyle::Dotted ? 2 : 6;
    const bool across = c.y1 == c.y2;
    const int start = across ? std::min(c.x1, c.x2) : std::min(c.y1, c.y2);
    const int end = across ? std::max(c.x1, c.x2) : std::max(c.y1, c.y2);
    const int from = std::max(start, across ? within.left() : within.top());
    const int to = std::min(end, across ? within.right() : within.bottom());
    const QColor colour(c.colour);
    for (int run = start + (from - start) / period * period; run <= to; run += period) {
        const int first = std::max(run, from), last = std::min({run + on - 1, to, end});
        if (first > last) continue;
        p.fillRect(across ? QRect(first, c.y1, last - first + 1, 1)
                          : QRect(c.x1, first, 1, last - first + 1),
                   colour);
    }
}

QImage ImageCanvas::DrawArea(QRect area) const {
    // Only what reaches the area: the calls left out would not touch a pixel of it.
    const QRect within =
        QRectF(QPointF(area.topLeft()) / ratio_, QSizeF(area.size()) / ratio_).toAlignedRect();
    // A slanting line (the cash line's step from one day to the next) is drawn whole, as on the
    // whole picture: cut at the area's edge its pixels would fall a little differently.
    QRect drawn = area;
    for (const Call& c : calls_) {
        if (c.kind == Call::Kind::Line && c.x1 != c.x2 && c.y1 != c.y2 &&
            c.reach.intersects(within))
            drawn |= QRectF(QPointF(c.reach.topLeft()) * ratio_, QSizeF(c.reach.size()) * ratio_)
                         .toAlignedRect();
    }
    drawn &= DeviceRect();
    QImage patch(drawn.size(), QImage::Format_RGB32);
    patch.setDevicePixelRatio(ratio_);
    patch.fill(kUndrawn);
    {
        QPainter p(&patch);
        p.translate(-QPointF(drawn.topLeft()) / ratio_);
        Draw(p, &within);
    }
    if (drawn == area) return patch;
    QImage part = patch.copy(area.translated(-drawn.topLeft()));
    part.setDevicePixelRatio(ratio_);
    return part;
}

QImage ImageCanvas::Image() {
    shown_ = true;
    QImage picture(DeviceRect().size(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio_);
    picture.fill(kUndrawn);
    {
        QPainter p(&picture);
        Draw(p);
    }
    for (const Marker& m : markers_) ColourGround(picture, DeviceArea(m), QPoint(0, 0), m.colour);
    return picture;
}

void ImageCanvas::Paint(QPainter& p) {
    shown_ = true;
    p.save();
    if (calls_.empty() || calls_.front().kind != Call::Kind::Fill)
        p.fillRect(QRect(QPoint(0, 0), size_), QColor(kUndrawn));
    Draw(p);
    p.restore();
    // Markers may overlap, and each colours only what is still white: they are laid on in order,
    // each over the one before, as Image() lays them.
    for (size_t i = 0; i < markers_.size(); ++i) {
        const QRect area = DeviceArea(markers_[i]);
        if (area.isEmpty()) continue;
        QImage patch = DrawArea(area);
        for (size_t j = 0; j <= i; ++j) {
            const QRect under = DeviceArea(markers_[j]) & area;
            if (!under.isEmpty()) ColourGround(patch, under, area.topLeft(), markers_[j].colour);
        }
        p.drawImage(QPointF(area.topLeft()) / ratio_, patch);
    }
}

void ImageCanvas::Changed() {
    if (shown_) {
        shown_ = false;
        if (changed_) changed_();
    }
}

QFont ImageCanvas::FontOf(double pointSize) const {
    QFont f = QApplication::font();
    f.setPointSizeF(pointSize);
    return f;
}

void ImageCanvas::Clear(Rgb background) {
    calls_.clear();
    markers_.clear();
    calls_.emplace_back(Call::Kind::Fill, ToQColor(background).rgb());
    Changed();
}

// Coordinates name whole pixels. Lines are drawn along pixel centres with a pen one pixel wide, so
// at a device pixel ratio above 1 each pixel of the graph becomes a sharp block of device pixels
// rather than a hairline.
void ImageCanvas::Line(int x1, int y1, int x2, int y2, Rgb colour, PenStyle style) {
    Call c(Call::Kind::Line, ToQColor(colour).rgb());
    c.style = style;
    c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
    c.reach = Between(x1, y1, x2, y2).adjusted(-2, -2, 2, 2);
    calls_.push_back(std::move(c));
    Changed();
}

void ImageCanvas::Rect(int x1, int y1, int x2, int y2, Rgb colour, bool filled) {
    Call c(Call::Kind::Rect, ToQColor(colour).rgb());
    c.filled = filled;
    c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
    c.reach = Between(x1, y1, x2, y2).adjusted(-1, -1, 1, 1);
    calls_.push_back(std::move(c));
    Changed();
}

// Drawing a marker a second time takes it away again, as an exclusive-or would.
void ImageCanvas::XorRect(int x1, int y1, int x2, int y2, Rgb colour) {
    const Marker m{Between(x1, y1, x2, y2), ToQColor(colour).rgb()};
    if (const auto it = std::find(markers_.begin(), markers_.end(), m); it != markers_.end())
        markers_.erase(it);
    else
        markers_.push_back(m);
    Changed();
}

void ImageCanvas::Text(int x, int y, const std::string& text, Rgb colour, double pointSize) {
    Call c(Call::Kind::Text, ToQColor(colour).rgb());
    c.font = FontOf(pointSize);
    c.x1 = x;
    c.y1 = y + QFontMetrics(c.font, &measure_).ascent();
    c.text = QString::fromStdString(text);
    calls_.push_back(std::move(c));
    Changed();
}

int ImageCanvas::TextWidth(const std::string& text, double pointSize) const {
    return QFontMetrics(FontOf(pointSize), &measure_)
        .horizontalAdvance(QString::fromStdString(text));
}

int ImageCanvas::TextHeight(double pointSize) const {
    return QFontMetrics(FontOf(pointSize), &measure_).height();
}
