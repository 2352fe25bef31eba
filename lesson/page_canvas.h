#pragma once
// A picture drawn on a printed page: the canvas the window's pictures draw on, laid on the paper.

#include <string>

#include "core/canvas.h"
#include "core/print_device.h"

// Canvas units are `twipsPerUnit` twips, counted from (x, y) on the page; text of `pointSize`
// prints at pointSize x pointScale points in `fontName` ("" is the device's own font). A figure
// drawn in pixels keeps its look across the page with twipsPerUnit = page width / pixels and
// pointScale = twipsPerUnit / 15 (a pixel's point is a 96th of an inch); a picture drawn in twips
// keeps its text in true points with both 1. Exclusive-or has no meaning on paper; it fills.
class PageCanvas : public Canvas {
  public:
    PageCanvas(PrintDevice& device, int width, int height, double twipsPerUnit, double pointScale,
               double x = 0, double y = 0, std::string fontName = "");
    // A figure `width` pixels wide across the printable width, text at the same share of it.
    PageCanvas(PrintDevice& device, int width, int height);
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Clear(Rgb) override {}  // the paper is white already
    void Line(int x1, int y1, int x2, int y2, Rgb colour, PenStyle style) override;
    void Rect(int x1, int y1, int x2, int y2, Rgb colour, bool filled) override;
    void XorRect(int x1, int y1, int x2, int y2, Rgb colour) override;
    void Text(int x, int y, const std::string& text, Rgb colour, double pointSize) override;
    int TextWidth(const std::string& text, double pointSize) const override;
    int TextHeight(double pointSize) const override;

  private:
    double PageX(int x) const { return x_ + x * twips_; }
    double PageY(int y) const { return y_ + y * twips_; }
    void Font(double pointSize) const;
    PrintDevice& device_;
    int width_, height_;
    double twips_, pointScale_, x_, y_;
    std::string fontName_;
};
