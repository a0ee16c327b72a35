/*
 * Plain value types for layout geometry: points, sizes, insets per edge, and rectangles stored as
 * an origin plus a size. Rect works out its edges from origin and size on every call, so no edge
 * can go stale. Derived rectangles are new values, and intersection is the only one that clamps a
 * negative size to zero.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

// Points are the logical unit of layout and drawing: a canvas maps them to pixels by its scale factor.
// Coordinates grow rightwards and downwards.

struct Point {
    double x = 0;
    double y = 0;

    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point a, double k) { return {a.x * k, a.y * k}; }
    friend bool operator==(Point, Point) = default;
    double distance(Point other) const { return std::hypot(other.x - x, other.y - y); }
};

struct Size {
    double width = 0;
    double height = 0;

    friend bool operator==(Size, Size) = default;
    // A negative width or height counts as empty, just as a zero one does.
    bool isEmpty() const { return width <= 0 || height <= 0; }
};

struct EdgeInsets {
    double top = 0;
    double leading = 0;
    double bottom = 0;
    double trailing = 0;

    static EdgeInsets all(double v) { return {v, v, v, v}; }
    friend bool operator==(EdgeInsets, EdgeInsets) = default;
    double horizontal() const { return leading + trailing; }
    double vertical() const { return top + bottom; }
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(Point o, Size s) : origin(o), size(s) {}
    Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}
    friend bool operator==(const Rect&, const Rect&) = default;

    // Edges and centre
    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    Point center() const { return {midX(), midY()}; }
    bool isEmpty() const { return size.isEmpty(); }

    // Queries and derived rectangles
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    Rect offsetBy(double dx, double dy) const { return {origin.x + dx, origin.y + dy, size.width, size.height}; }
    // Each side moves in by dx or dy, so the size loses twice each. An inset larger than half the
    // size leaves a negative width or height, which isEmpty reports.
    Rect insetBy(double dx, double dy) const {
        return {origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy};
    }
    // Leading is the left edge here: callers mirror insets for right-to-left layouts before applying them.
    Rect inset(const EdgeInsets& e) const {
        return {origin.x + e.leading, origin.y + e.top, size.width - e.horizontal(), size.height - e.vertical()};
    }
    // Returns the bounding box of both. An empty rectangle still counts, so uniting {10, 10, 5, 5}
    // with a default Rect gives {0, 0, 15, 15}.
    Rect united(const Rect& o) const {
        double x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
        return {x0, y0, std::max(maxX(), o.maxX()) - x0, std::max(maxY(), o.maxY()) - y0};
    }
    // Rectangles that do not overlap give a zero extent rather than a negative one: {0, 0, 10, 10}
    // with {20, 0, 5, 5} gives {20, 0, 0, 5}, which isEmpty reports.
    Rect intersection(const Rect& o) const {
        double x0 = std::max(minX(), o.minX()), y0 = std::max(minY(), o.minY());
        double x1 = std::min(maxX(), o.maxX()), y1 = std::min(maxY(), o.maxY());
        return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
    }
};

}  // namespace platform
