#pragma once

#include <variant>
#include <vector>

#include "platform/ui/graphics/Color.hpp"
#include "platform/ui/graphics/Geometry.hpp"

namespace platform {

struct GradientStop {
    Color color = {};
    double location = 0;  // 0...1 along the gradient
    friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

struct Gradient {
    std::vector<GradientStop> stops;

    Gradient() = default;
    explicit Gradient(std::vector<GradientStop> s) : stops(std::move(s)) {}
    // Colours spread evenly over the length: stops at 0, 1/(n-1), ..., 1.
    static Gradient evenlySpaced(const std::vector<Color>& colors);
    friend bool operator==(const Gradient&, const Gradient&) = default;
};

// Gradients are positioned in the user space of the canvas at the time of drawing; beyond their ends they
// continue with the end colours.
struct LinearGradient {
    Gradient gradient = {};
    Point start = {};
    Point end = {};
};

struct RadialGradient {
    Gradient gradient = {};
    Point center = {};
    double startRadius = 0;
    double endRadius = 0;
};

using Paint = std::variant<Color, LinearGradient, RadialGradient>;

}  // namespace platform
