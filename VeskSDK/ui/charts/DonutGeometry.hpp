#pragma once
// One ring, three charts. The category donut, the cash-flow donut and the budget arc lay their segments out the
// same way: a segment starts where the share of all weights before it ends, clockwise from the top of the ring
// (-90 degrees, y grows downwards), ends where the next one starts, and the last one closes the ring at 270
// degrees. Icons and amount labels sit 45 points outside the ring.
//
// Everything here is a pure function of its arguments; the chart views only turn the results into paths.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/model/Category.hpp"
#include "platform/ui/graphics/Geometry.hpp"
#include "platform/ui/graphics/Path.hpp"
#include "platform/ui/graphics/StrokeStyle.hpp"

namespace vesk {

// What a donut segment shows outside the ring.
struct AnnotationData {
    std::optional<std::string> icon{};   // icon address for the colour scheme known when the segment was built
    std::optional<std::string> label{};  // the formatted amount
    std::optional<Category> category{};
};

// One segment of the category or cash-flow donut.
struct NPieChartData {
    std::string id{};  // category id, "-1" for Other, "0"..."4" for placeholders, "income" / "expense"
    double value = 0;  // sign as received; the ring weighs its magnitude
    std::optional<std::int64_t> colorIndex{};
    std::string name{};
    std::optional<AnnotationData> annotation{};

    // Segments are told apart by what they show, not by id: list searches use this.
    friend bool operator==(const NPieChartData& a, const NPieChartData& b) {
        return a.name == b.name && a.value == b.value && a.colorIndex == b.colorIndex;
    }
};

namespace donut {

// ---------------------------------------------------------------------------------------------- Constants
inline constexpr double topDegrees = -90;
inline constexpr double closingDegrees = 270;     // the last segment ends back at the top
inline constexpr double annotationDistance = 45;  // from the ring to the icons and labels
inline constexpr double minimumAnnotatedSpan = 27.5;  // degrees a segment needs to carry its icon
inline constexpr double labelShiftFraction = 0.4;     // of the radius, away from the horizontal midline

double radians(double degrees);
double degrees(double radians);

// ---------------------------------------------------------------------------------------------- Ring frame
// Centre (w/2, h/2) and radius min(w, h)/2 of the ring drawn in a frame of `size`.
struct Ring {
    platform::Point center;
    double radius = 0;
};
Ring ringIn(platform::Size size);

// ---------------------------------------------------------------------------------------------- Angles
// Start angle in degrees of a segment preceded by `preceding` of `total`; `zeroTotal` when the total is zero.
double startDegrees(double preceding, double total, double zeroTotal = topDegrees);

// Position of the first element equal to `item` (the list's size when none is).
template <class T>
std::size_t firstIndexOf(const T& item, const std::vector<T>& list) {
    std::size_t i = 0;
    while (i < list.size() && !(list[i] == item)) ++i;
    return i;
}

// The element after the first element equal to `item`; none when that one is the last (or none is equal).
template <class T>
std::optional<T> nextAfter(const T& item, const std::vector<T>& list) {
    const std::size_t i = firstIndexOf(item, list);
    if (i + 1 >= list.size()) return std::nullopt;
    return list[i + 1];
}

// Start angle in degrees of `item`: the weights of the elements before the first equal one over the weights of the
// whole list (all of them when none is equal).
template <class T>
double startDegreesOf(const T& item, const std::vector<T>& list, const std::function<double(const T&)>& weight,
                      double zeroTotal = topDegrees) {
    const std::size_t index = firstIndexOf(item, list);
    double preceding = 0;
    double total = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        total += weight(list[i]);
        if (i < index) preceding += weight(list[i]);
    }
    return startDegrees(preceding, total, zeroTotal);
}

// Start and end of a segment, in degrees, and the derived angles of its annotation.
struct Span {
    double start = topDegrees;
    double end = closingDegrees;

    double width() const { return end - start; }
    double midRadians() const;
    // The mid angle minus a quarter turn, as the annotation rules compare it.
    double averageRadians() const { return midRadians() - radians(90); }
};

template <class T>
Span spanOf(const T& item, const std::vector<T>& list, const std::function<double(const T&)>& startOf) {
    const std::optional<T> next = nextAfter(item, list);
    return Span{startOf(item), next ? startOf(*next) : closingDegrees};
}

// The donuts' segments weigh by magnitude; a chart decides where segments start when every weight is zero.
using ZeroTotalRule = double (*)(const NPieChartData& segment);
inline double startAtTop(const NPieChartData&) { return topDegrees; }
double segmentStart(const NPieChartData& segment, const std::vector<NPieChartData>& data, ZeroTotalRule zeroTotal);
Span segmentSpan(const NPieChartData& segment, const std::vector<NPieChartData>& data, ZeroTotalRule zeroTotal);

// ---------------------------------------------------------------------------------------------- Annotations
// Centre of a segment's icon: on the circle of radius min(w, h)/2 + 45 at the mid angle.
platform::Point iconPosition(const Span& span, platform::Size size);
// The icon's point moved by 0.4 of the radius away from the horizontal midline (up in the upper half).
platform::Point labelPosition(const Span& span, platform::Size size);
// Whether a segment is wide enough for its icon: 27.5 degrees, or, for the last segment, a span of at least twice
// the stroke offset (`offset` in degrees).
bool passesWidthTest(double startDegrees, std::optional<double> nextStartDegrees, double offset);

// ---------------------------------------------------------------------------------------------- Paths
// The stroked arc of a segment, shortened by `offset` degrees at both ends; empty when that leaves nothing.
platform::Path segmentArc(platform::Size size, const Span& span, double offset);
// The band the stroke of that arc covers, for hit testing.
platform::Path segmentBand(platform::Size size, const Span& span, double offset, double lineWidth);
// A filled ring sector between `innerFraction` of the radius and the radius.
platform::Path ringSector(platform::Size size, const Span& span, double innerFraction);
// A straight line from the ring centre to `to`.
platform::Path lineFromCenter(platform::Size size, platform::Point to);
// Square caps unless round ones are asked for; miter joins, miter limit 10, no dash.
platform::StrokeStyle segmentStroke(double lineWidth, bool roundCap);

}  // namespace donut
}  // namespace vesk
