#pragma once
// The printer: pages measured in twips (1/1440 inch) over the printable area, fonts, text at a
// position, lines and boxes, new page and end of job. The desktop program prints with QPainter on a
// printer, a print preview or a PDF file; tests record what was printed.

#include <optional>
#include <string>

#include "core/canvas.h"

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerPoint = 20;

// How heavy a line is drawn: the frame and grids fine, the lines of a graph's figures bold, so
// they stand out against the grid in black and white.
enum class LineWeight { Fine, Bold };

struct PrintFont {
    std::string sName;    // "" is the device's own font
    double dSize = 12.0;  // points
    bool bUnderline = false;
    constexpr bool operator==(const PrintFont&) const = default;
};

class PrintDevice {
  public:
    virtual ~PrintDevice() = default;

    // The printable area in twips; (0, 0) is its top-left corner.
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;

    // Ends the page; the next output goes on a fresh page of the same job.
    virtual void NewPage() = 0;
    // Ends the print job: its last page is finished and goes to the printer.
    virtual void EndJob() = 0;
    // Finishes the whole printout and hands it over: to the printer, into its file. Returns why it
    // could not be handed over (the disk is full, ...), or nullopt when it was.
    virtual std::optional<std::string> Finish() { return std::nullopt; }

    virtual void SetFont(const PrintFont& font) = 0;
    // The colour of text, lines and boxes from now on.
    virtual void SetColour(Rgb colour) = 0;
    virtual void SetLineStyle(PenStyle style) = 0;
    // The weight of lines from now on; boxes are outlined fine.
    virtual void SetLineWeight(LineWeight weight) = 0;

    // Text in the current font and colour with its top-left corner at (x, y).
    virtual void Text(double x, double y, const std::string& text) = 0;
    virtual double TextWidth(const std::string& text) const = 0;
    // The height of one printed line and the average character width of the current font.
    virtual double LineHeight() const = 0;
    virtual double AverageCharWidth() const = 0;

    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    // A box between two opposite corners, filled with the current colour or outlined.
    virtual void Rect(double x1, double y1, double x2, double y2, bool filled) = 0;
};

// A printer that prints nothing: measures as a letter page with quarter-inch margins would.
class NullPrintDevice : public PrintDevice {
  public:
    int PageWidth() const override { return 8 * kTwipsPerInch; }
    int PageHeight() const override { return 21 * kTwipsPerInch / 2; }
    void NewPage() override {}
    void EndJob() override {}
    void SetFont(const PrintFont& font) override { font_ = font; }
    void SetColour(Rgb) override {}
    void SetLineStyle(PenStyle) override {}
    void SetLineWeight(LineWeight) override {}
    void Text(double, double, const std::string&) override {}
    double TextWidth(const std::string& text) const override {
        return static_cast<double>(text.size()) * AverageCharWidth();
    }
    double LineHeight() const override { return font_.dSize * kTwipsPerPoint * 1.15; }
    double AverageCharWidth() const override { return font_.dSize * kTwipsPerPoint * 0.45; }
    void Line(double, double, double, double) override {}
    void Rect(double, double, double, double, bool) override {}

  protected:
    PrintFont font_;
};
