#include "lesson/page_canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

PageCanvas::PageCanvas(PrintDevice& device, int width, int height, double twipsPerUnit,
                       double pointScale, double x, double y, std::string fontName)
    : device_(device),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      twips_(twipsPerUnit),
      pointScale_(pointScale),
      x_(x),
      y_(y),
      fontName_(std::move(fontName)) {}

PageCanvas::PageCanvas(PrintDevice& device, int width, int height)
    : PageCanvas(device, width, height,
                 static_cast<double>(device.PageWidth()) / std::max(1, width),
                 static_cast<double>(device.PageWidth()) / std::max(1, width) / 15.0) {}

void PageCanvas::Font(double pointSize) const {
    device_.SetFont({fontName_, pointSize * pointScale_, false});
}

void PageCanvas::Line(int x1, int y1, int x2, int y2, Rgb colour, PenStyle style) {
    device_.SetColour(colour);
    device_.SetLineStyle(style);
    device_.Line(PageX(x1), PageY(y1), PageX(x2), PageY(y2));
    device_.SetLineStyle(PenStyle::Solid);
}

void PageCanvas::Rect(int x1, int y1, int x2, int y2, Rgb colour, bool filled) {
    device_.SetColour(colour);
    device_.Rect(PageX(x1), PageY(y1), PageX(x2), PageY(y2), filled);
}

void PageCanvas::XorRect(int x1, int y1, int x2, int y2, Rgb colour) {
    Rect(x1, y1, x2, y2, colour, true);
}

void PageCanvas::Text(int x, int y, const std::string& text, Rgb colour, double pointSize) {
    Font(pointSize);
    device_.SetColour(colour);
    device_.Text(PageX(x), PageY(y), text);
}

// Rounded up, so text the picture measures to fit does fit on paper.
int PageCanvas::TextWidth(const std::string& text, double pointSize) const {
    Font(pointSize);
    return static_cast<int>(std::ceil(device_.TextWidth(text) / twips_));
}

int PageCanvas::TextHeight(double pointSize) const {
    Font(pointSize);
    return static_cast<int>(std::ceil(device_.LineHeight() / twips_));
}
