#pragma once
// A canvas that records what was drawn, for tests of the graph logic.

#include <string>
#include <vector>

#include "core/canvas.h"

class RecordingCanvas : public NullCanvas {
  public:
    using NullCanvas::NullCanvas;
    struct Item {
        char kind;  // 'L' line, 'R' rect, 'F' filled rect, 'X' xor rect, 'T' text
        int x1, y1, x2, y2;
        Rgb colour;
        std::string text;
        PenStyle style = PenStyle::Solid;
    };
    int clears = 0;
    std::vector<Item> items;

    void Clear(Rgb) override {
        ++clears;
        items.clear();
    }
    void Line(int x1, int y1, int x2, int y2, Rgb c, PenStyle style) override {
        items.push_back({'L', x1, y1, x2, y2, c, {}, style});
    }
    void Rect(int x1, int y1, int x2, int y2, Rgb c, bool filled) override {
        items.push_back({filled ? 'F' : 'R', x1, y1, x2, y2, c, {}});
    }
    void XorRect(int x1, int y1, int x2, int y2, Rgb c) override {
        items.push_back({'X', x1, y1, x2, y2, c, {}});
    }
    void Text(int x, int y, const std::string& t, Rgb c, double) override {
        items.push_back({'T', x, y, x, y, c, t});
    }
    bool HasText(const std::string& t) const {
        for (const auto& i : items)
            if (i.kind == 'T' && i.text == t) return true;
        return false;
    }
    int Count(char kind, Rgb colour) const {
        int n = 0;
        for (const auto& i : items)
            if (i.kind == kind && i.colour == colour) ++n;
        return n;
    }
};
