// farmrisk-draw-icon: draws the program's icon from the title picture's scene (the field running
// to the horizon, the grain elevator, the barn) as an SVG and as PNGs of the hicolor theme's sizes.
//   farmrisk-draw-icon OUTPUT-DIRECTORY
// writes OUTPUT-DIRECTORY/scalable/apps/farmrisk.svg and OUTPUT-DIRECTORY/NxN/apps/farmrisk.png;
//   farmrisk-draw-icon --check DIRECTORY
// tells which icons in DIRECTORY differ from what it would draw now (so a changed title picture
// is not left with an old icon).

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/title_picture.h"

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Parts of the 640 by 480 title picture. Large icons show the elevator and the barn across the
// rows of the field (with a strip of sky added above the picture to make the square); small ones
// come closer to the elevator so that its silos stay apart.
const QRectF kWideView(80, -16, 496, 496);
const QRectF kCloseView(60, 90, 230, 230);
const QColor kSkyTop(38, 74, 140);

void PaintIcon(QPainter& p, int size) {
    const QRectF view = size < 64 ? kCloseView : kWideView;
    p.fillRect(QRectF(0, 0, size, size), kSkyTop);
    p.save();
    p.scale(size / view.width(), size / view.height());
    p.translate(-view.topLeft());
    PaintTitleScene(p);
    p.restore();
    // A dark frame keeps the sky apart from a light panel behind the icon.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double pen = size < 96 ? 1.0 : size / 96.0;
    p.setPen(QPen(QColor(58, 40, 22), pen));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(pen / 2, pen / 2, size - pen, size - pen));
    p.restore();
}

QString PngPath(int size) {
    return QString("%1x%1/apps/farmrisk.png").arg(size);
}
const QString kSvgPath = "scalable/apps/farmrisk.svg";

QImage DrawPng(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    PaintIcon(p, size);
    return image;
}

QByteArray DrawSvg() {
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRect(0, 0, 256, 256));
    svg.setTitle("FarmRisk");
    svg.setDescription("A grain elevator and a barn by a ploughed field under an evening sky");
    QPainter p(&svg);
    PaintIcon(p, 256);
    p.end();
    return buffer.data();
}

bool Write(const QDir& out) {
    bool ok = out.mkpath("scalable/apps");
    QFile svg(out.filePath(kSvgPath));
    ok = ok && svg.open(QIODevice::WriteOnly) && svg.write(DrawSvg()) >= 0 && svg.flush();
    for (int size : kSizes) {
        ok = ok && out.mkpath(QFileInfo(PngPath(size)).path()) &&
             DrawPng(size).save(out.filePath(PngPath(size)));
    }
    return ok;
}

// Same size and every channel of every pixel within a step or two (rounding may differ).
bool SameImage(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
                std::abs(qBlue(p) - qBlue(q)) > 2 || std::abs(qAlpha(p) - qAlpha(q)) > 2) {
                return false;
            }
        }
    }
    return true;
}

int Check(const QDir& dir) {
    int stale = 0;
    const auto report = [&stale](const QString& path) {
        std::fprintf(stderr, "%s differs from the icon drawn now\n", qPrintable(path));
        ++stale;
    };
    QFile svg(dir.filePath(kSvgPath));
    if (!svg.open(QIODevice::ReadOnly) || svg.readAll() != DrawSvg()) report(svg.fileName());
    for (int size : kSizes) {
        const QString path = dir.filePath(PngPath(size));
        if (!SameImage(QImage(path).convertToFormat(QImage::Format_ARGB32), DrawPng(size))) {
            report(path);
        }
    }
    if (stale > 0) std::fprintf(stderr, "redraw them with packaging/draw-icons.sh\n");
    return stale > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: farmrisk-draw-icon [--check] DIRECTORY\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir dir(QString::fromLocal8Bit(argv[argc - 1]));
    if (check) return Check(dir);
    if (Write(dir)) return 0;
    std::fprintf(stderr, "farmrisk-draw-icon: cannot write into %s\n", argv[1]);
    return 1;
}
