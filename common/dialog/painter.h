#pragma once
// The small drawing interface through which dialogs paint pictures and diagrams.
// Coordinates are dialog units relative to the dialog's client area.

#include <string>
#include <vector>

#include "dialog/dialog_template.h"

namespace dlg {

struct PointD {
    double x = 0, y = 0;
};

class Painter {
public:
    virtual ~Painter() = default;
    virtual void setPen(Color color, double width = 1.0) = 0;
    virtual void setBrush(Color color) = 0;
    virtual void setNoBrush() = 0;
    virtual void line(PointD from, PointD to) = 0;
    virtual void polyline(const std::vector<PointD>& points) = 0;
    virtual void polygon(const std::vector<PointD>& points) = 0;
    virtual void rectangle(double x, double y, double w, double h) = 0;
    virtual void ellipse(double cx, double cy, double rx, double ry) = 0;
    // Text whose top-left corner is at (x, y); height in dialog units.
    virtual void text(double x, double y, const std::string& utf8, double height = 8.0) = 0;
};

}  // namespace dlg
