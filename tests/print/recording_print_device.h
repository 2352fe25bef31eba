#pragma once
// A printer that records what is printed, for tests of the printout layout. Its page is a letter
// page with quarter-inch margins unless a test sets another size; its fonts measure as
// NullPrintDevice's do.

#include <string>
#include <vector>

#include "core/print_device.h"

class RecordingPrintDevice : public NullPrintDevice {
  public:
    struct Op {
        char kind = 0;  // 'T' text, 'L' line, 'R' box, 'F' filled box, 'N' new page, 'E' end of job
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        std::string text;
        PrintFont font;
        Rgb colour;
        PenStyle style = PenStyle::Solid;
        LineWeight weight = LineWeight::Fine;
    };
    std::vector<Op> ops;
    int width = NullPrintDevice().PageWidth();
    int height = NullPrintDevice().PageHeight();

    int PageWidth() const override { return width; }
    int PageHeight() const override { return height; }

    void NewPage() override { Push('N', 0, 0, 0, 0, ""); }
    void EndJob() override { Push('E', 0, 0, 0, 0, ""); }
    void SetColour(Rgb c) override { colour_ = c; }
    void SetLineStyle(PenStyle s) override { style_ = s; }
    void SetLineWeight(LineWeight w) override { weight_ = w; }
    void Text(double x, double y, const std::string& t) override { Push('T', x, y, x, y, t); }
    void Line(double x1, double y1, double x2, double y2) override {
        Push('L', x1, y1, x2, y2, "");
    }
    void Rect(double x1, double y1, double x2, double y2, bool filled) override {
        Push(filled ? 'F' : 'R', x1, y1, x2, y2, "");
    }

    const Op* FindText(const std::string& t) const {
        for (const Op& op : ops)
            if (op.kind == 'T' && op.text == t) return &op;
        return nullptr;
    }
    int Count(char kind) const {
        int n = 0;
        for (const Op& op : ops) n += op.kind == kind;
        return n;
    }

  private:
    void Push(char kind, double x1, double y1, double x2, double y2, const std::string& text) {
        Op op;
        op.kind = kind;
        op.x1 = x1;
        op.y1 = y1;
        op.x2 = x2;
        op.y2 = y2;
        op.text = text;
        op.font = font_;
        op.colour = colour_;
        op.style = style_;
        op.weight = weight_;
        ops.push_back(op);
    }
    Rgb colour_;
    PenStyle style_ = PenStyle::Solid;
    LineWeight weight_ = LineWeight::Fine;
};
