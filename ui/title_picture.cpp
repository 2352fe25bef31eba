#include "ui/title_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

constexpr int kDesignWidth = 640;
constexpr int kDesignHeight = 480;
constexpr double kHorizon = 300.0;

void PaintSky(QPainter& p) {
    QLinearGradient sky(0, 0, 0, kHorizon);
    sky.setColorAt(0.0, QColor(38, 74, 140));
    sky.setColorAt(0.6, QColor(132, 170, 214));
    sky.setColorAt(1.0, QColor(247, 214, 150));
    p.fillRect(QRectF(0, 0, kDesignWidth, kHorizon), sky);

    QRadialGradient sun(QPointF(470, 268), 60);
    sun.setColorAt(0.0, QColor(255, 246, 200));
    sun.setColorAt(0.35, QColor(255, 222, 130, 220));
    sun.setColorAt(1.0, QColor(255, 200, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(470, 268), 60, 60);
}

void PaintField(QPainter& p) {
    // Distant tree line, then the field with its rows converging on a point on the horizon.
    QPainterPath trees;
    trees.moveTo(0, kHorizon);
    for (int x = 0; x <= kDesignWidth; x += 16) {
        trees.lineTo(x, kHorizon - 6 - 5 * std::sin(x * 0.07) - 3 * std::sin(x * 0.23));
    }
    trees.lineTo(kDesignWidth, kHorizon);
    trees.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(58, 84, 52));
    p.drawPath(trees);

    QLinearGradient soil(0, kHorizon, 0, kDesignHeight);
    soil.setColorAt(0.0, QColor(150, 128, 62));
    soil.setColorAt(1.0, QColor(96, 70, 34));
    p.fillRect(QRectF(0, kHorizon, kDesignWidth, kDesignHeight - kHorizon), soil);

    const QPointF vanish(300, kHorizon - 2);
    for (int i = -24; i <= 34; ++i) {
        const double x = 300 + i * 42.0;
        QPen row(QColor(206, 176, 78), i % 2 == 0 ? 3.0 : 1.5);
        p.setPen(row);
        p.drawLine(QLineF(vanish, QPointF(x, kDesignHeight)));
    }
}

void PaintElevator(QPainter& p) {
    // Three concrete silos with a head house and the leg rising above them.
    const QColor concrete(222, 214, 196), shade(176, 166, 148);
    p.setPen(QPen(QColor(120, 110, 96), 1));
    for (int i = 0; i < 3; ++i) {
        const QRectF bin(92 + i * 34, 150, 34, kHorizon - 148);
        QLinearGradient g(bin.left(), 0, bin.right(), 0);
        g.setColorAt(0.0, shade);
        g.setColorAt(0.4, concrete);
        g.setColorAt(1.0, shade);
        p.setBrush(g);
        p.drawRect(bin);
        p.drawEllipse(QRectF(bin.left(), 144, 34, 12));
    }
    p.setBrush(concrete);
    p.drawRect(QRectF(118, 112, 46, 40));  // head house
    p.drawRect(QRectF(132, 96, 18, 16));   // top of the leg
    p.setBrush(QColor(150, 60, 44));
    p.drawPolygon(QPolygonF({QPointF(114, 112), QPointF(141, 100), QPointF(168, 112)}));
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.drawLine(QLineF(164, 130, 214, 262));  // spout to the loading shed
    p.setPen(QPen(QColor(120, 110, 96), 1));
    p.setBrush(QColor(168, 160, 150));
    p.drawRect(QRectF(196, 254, 46, kHorizon - 252));
}

void PaintBarn(QPainter& p) {
    p.setPen(QPen(QColor(70, 24, 20), 1));
    p.setBrush(QColor(168, 40, 32));
    p.drawPolygon(QPolygonF({QPointF(520, kHorizon + 2), QPointF(520, 246), QPointF(546, 226),
                             QPointF(572, 246), QPointF(572, kHorizon + 2)}));
    p.setBrush(QColor(236, 228, 214));
    p.drawRect(QRectF(538, 272, 16, 30));
    p.setPen(QPen(QColor(236, 228, 214), 1.5));
    p.drawLine(QLineF(538, 272, 554, 302));
    p.drawLine(QLineF(554, 272, 538, 302));
}

void PaintName(QPainter& p) {
    QFont title("Serif");
    title.setStyleHint(QFont::Serif);
    title.setPixelSize(64);
    title.setBold(true);
    p.setFont(title);
    const QRectF box(0, 336, kDesignWidth, 80);
    p.setPen(QColor(40, 28, 12, 160));
    p.drawText(box.translated(3, 3), Qt::AlignCenter, "FarmRisk");
    p.setPen(QColor(255, 244, 214));
    p.drawText(box, Qt::AlignCenter, "FarmRisk");

    QFont sub("Serif");
    sub.setStyleHint(QFont::Serif);
    sub.setPixelSize(20);
    sub.setItalic(true);
    p.setFont(sub);
    p.setPen(QColor(255, 244, 214));
    p.drawText(QRectF(0, 410, kDesignWidth, 30), Qt::AlignCenter,
               "Managing price risk through a marketing season");
}

}  // namespace

void PaintTitleScene(QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    PaintSky(p);
    PaintField(p);
    PaintElevator(p);
    PaintBarn(p);
    p.restore();
}

void PaintTitlePicture(QPainter& p) {
    PaintTitleScene(p);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    PaintName(p);
    p.restore();
}

TitlePicture::TitlePicture(QWidget* parent) : QWidget(parent) {
    setObjectName("Image1");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Painted straight onto the window each time it is exposed, which is rare and only while the start
// dialogs are up: a cached copy would hold a window's worth of pixels for the whole session.
void TitlePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Scale the design picture to cover the whole window, cropping the longer side evenly.
    const double scale = std::max(width() / double(kDesignWidth), height() / double(kDesignHeight));
    p.translate((width() - kDesignWidth * scale) / 2, (height() - kDesignHeight * scale) / 2);
    p.scale(scale, scale);
    PaintTitlePicture(p);
}
