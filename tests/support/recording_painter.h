#pragma once
// A painter that records what a picture draws, so that tests can check that a drawing stays
// in its frame, names its parts and keeps its labels clear of lines and of each other.

#include <algorithm>
#include <string>
#include <vector>

#include "dialog/painter.h"

namespace testing_support {

using dlg::Color;
using dlg::PointD;

struct Box {
    double x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// A generous width for a text of the dialog font: a Latin capital at most 0.75 of the
// height, anything else 0.6.
inline double textWidth(const std::string& utf8, double height) {
    double w = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;
        w += (c >= 'A' && c <= 'Z') ? 0.75 : 0.6;
    }
    return w * height;
}

struct Text {
    std::string text;
    Box box;
    double height;
};

class RecordingPainter : public dlg::Painter {
public:
    std::vector<std::pair<PointD, PointD>> segments;  // every stroke, polygon edge included
    std::vector<Box> shapes;                           // bounding boxes of ellipses and polygons
    std::vector<Box> rectangles;
    std::vector<Text> texts;
    std::vector<PointD> points;                        // every point touched
    std::vector<std::string> ops;

    void setPen(Color, double) override {}
    void setBrush(Color) override {}
    void setNoBrush() override {}
    void line(PointD a, PointD b) override {
        ops.push_back("line");
        stroke({a, b}, false);
    }
    void polyline(const std::vector<PointD>& p) override {
        ops.push_back("polyline");
        stroke(p, false);
    }
    void polygon(const std::vector<PointD>& p) override {
        ops.push_back("polygon");
        stroke(p, true);
        shapes.push_back(bounds(p));
    }
    void rectangle(double x, double y, double w, double h) override {
        ops.push_back("rectangle");
        rectangles.push_back({x, y, x + w, y + h});
        stroke({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true);
    }
    void ellipse(double cx, double cy, double rx, double ry) override {
        ops.push_back("ellipse");
        shapes.push_back({cx - rx, cy - ry, cx + rx, cy + ry});
        points.push_back({cx - rx, cy - ry});
        points.push_back({cx + rx, cy + ry});
    }
    void text(double x, double y, const std::string& utf8, double height) override {
        ops.push_back("text");
        const Box b{x, y, x + textWidth(utf8, height), y + height};
        texts.push_back({utf8, b, height});
        points.push_back({b.x0, b.y0});
        points.push_back({b.x1, b.y1});
    }

private:
    static Box bounds(const std::vector<PointD>& p) {
        Box b{p[0].x, p[0].y, p[0].x, p[0].y};
        for (const PointD& q : p) {
            b.x0 = std::min(b.x0, q.x), b.y0 = std::min(b.y0, q.y);
            b.x1 = std::max(b.x1, q.x), b.y1 = std::max(b.y1, q.y);
        }
        return b;
    }
    void stroke(const std::vector<PointD>& p, bool closed) {
        for (size_t i = 0; i + 1 < p.size(); ++i) segments.push_back({p[i], p[i + 1]});
        if (closed && p.size() > 2) segments.push_back({p.back(), p.front()});
        points.insert(points.end(), p.begin(), p.end());
    }
};

// Whether the segment a-b passes through the inside of the box (Liang-Barsky clipping).
inline bool crosses(PointD a, PointD b, const Box& box) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] <= 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 >= t1) return false;
    }
    return true;
}

}  // namespace testing_support
