#pragma once

#include <compare>
#include <numbers>

namespace platform {

// An angle kept in radians. On screen (y grows downwards) a growing angle turns clockwise: 0 points right,
// 90 degrees points down, -90 degrees points up.
class Angle {
public:
    constexpr Angle() = default;
    static constexpr Angle radians(double r) { return Angle(r); }
    static constexpr Angle degrees(double d) { return Angle(d * std::numbers::pi / 180.0); }

    constexpr double radians() const { return radians_; }
    constexpr double degrees() const { return radians_ * 180.0 / std::numbers::pi; }

    friend constexpr Angle operator+(Angle a, Angle b) { return Angle(a.radians_ + b.radians_); }
    friend constexpr Angle operator-(Angle a, Angle b) { return Angle(a.radians_ - b.radians_); }
    friend constexpr Angle operator-(Angle a) { return Angle(-a.radians_); }
    friend constexpr Angle operator*(Angle a, double k) { return Angle(a.radians_ * k); }
    friend constexpr Angle operator/(Angle a, double k) { return Angle(a.radians_ / k); }
    friend constexpr auto operator<=>(Angle, Angle) = default;

private:
    constexpr explicit Angle(double r) : radians_(r) {}
    double radians_ = 0;
};

}  // namespace platform
