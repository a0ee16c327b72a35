#pragma once

#include <vector>

namespace platform {

enum class LineCap { butt, round, square };
enum class LineJoin { miter, round, bevel };

struct StrokeStyle {
    double lineWidth = 1;
    LineCap lineCap = LineCap::butt;
    LineJoin lineJoin = LineJoin::miter;
    double miterLimit = 10;
    std::vector<double> dash = {};  // on, off, on, ... lengths in points; empty for a solid line
    double dashPhase = 0;
};

}  // namespace platform
