#pragma once
// The drawing surface of the price graph, in pixels. The window draws with QPainter; the headless
// engine draws nothing but runs the same graph logic.

#include <cstdint>
#include <string>

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

// The standard 16-colour palette entries the graph uses.
namespace palette {
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kDarkBlue{0, 0, 128};
inline constexpr Rgb kDarkGrey{128, 128, 128};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kLightGrey{192, 192, 192};
inline constexpr Rgb kPurple{128, 0, 128};
}  // namespace palette

enum class PenStyle { Solid, Dotted, Dashed };

class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Clear(Rgb background) = 0;
    virtual void Line(int x1, int y1, int x2, int y2, Rgb colour, PenStyle style) = 0;
    virtual void Rect(int x1, int y1, int x2, int y2, Rgb colour, bool filled) = 0;
    // Exclusive-or fill: drawing the same rectangle twice restores the picture.
    virtual void XorRect(int x1, int y1, int x2, int y2, Rgb colour) = 0;
    // Text with its top-left corner at (x, y).
    virtual void Text(int x, int y, const std::string& text, Rgb colour, double pointSize) = 0;
    virtual int TextWidth(const std::string& text, double pointSize) const = 0;
    virtual int TextHeight(double pointSize) const = 0;
};

// A canvas that draws nothing: the headless engine and the scripted runner use it.
class NullCanvas : public Canvas {
  public:
    NullCanvas(int width = 522, int height = 435) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Clear(Rgb) override {}
    void Line(int, int, int, int, Rgb, PenStyle) override {}
    void Rect(int, int, int, int, Rgb, bool) override {}
    void XorRect(int, int, int, int, Rgb) override {}
    void Text(int, int, const std::string&, Rgb, double) override {}
    int TextWidth(const std::string& text, double pointSize) const override {
        return static_cast<int>(text.size() * pointSize * 0.6);
    }
    int TextHeight(double pointSize) const override { return static_cast<int>(pointSize * 1.4); }

  private:
    int width_, height_;
};
