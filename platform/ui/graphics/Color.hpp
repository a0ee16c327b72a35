/*
 * Colour value type: constructors from unit doubles, 8-bit channels or a grey level, an alpha
 * multiplier, exact member-wise equality, and a palette of named constants defined inline so that
 * each exists once across translation units.
 */
#pragma once

#include <cstdint>

namespace platform {

// An sRGB colour with straight (not premultiplied) alpha, every component in 0...1.
struct Color {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    static constexpr Color rgb(double r, double g, double b, double a = 1) { return {r, g, b, a}; }
    static constexpr Color rgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        // Each channel is divided by 255, so 255 gives exactly 1 and 128 gives about 0.502.
        return {r / 255.0, g / 255.0, b / 255.0, a / 255.0};
    }
    static constexpr Color grayLevel(double level, double a = 1) { return {level, level, level, a}; }

    // Multiplies the alpha, as nested opacities do.
    constexpr Color opacity(double factor) const { return {r, g, b, a * factor}; }
    // Only alpha decides here, so a colour with alpha 0 is clear whatever its r, g and b. Equality
    // still compares all four members, so {1, 0, 0, 0} is clear but not equal to Color::clear.
    constexpr bool isClear() const { return a <= 0; }
    friend constexpr bool operator==(const Color&, const Color&) = default;

    // Named colours
    static const Color clear, black, white, gray, lightGray, darkGray, systemGray, red, green, blue, orange, yellow,
        purple, pink;
};

// The constants are defined after the struct because a static member of the struct's own type
// cannot be defined inside its still-incomplete body.
inline constexpr Color Color::clear{0, 0, 0, 0};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::gray{0.5, 0.5, 0.5, 1};
inline constexpr Color Color::lightGray{2.0 / 3, 2.0 / 3, 2.0 / 3, 1};
inline constexpr Color Color::darkGray{1.0 / 3, 1.0 / 3, 1.0 / 3, 1};
inline constexpr Color Color::systemGray{142 / 255.0, 142 / 255.0, 147 / 255.0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::orange{1, 0.5, 0, 1};
inline constexpr Color Color::yellow{1, 1, 0, 1};
inline constexpr Color Color::purple{0.5, 0, 0.5, 1};
inline constexpr Color Color::pink{1, 0.75, 0.8, 1};

}  // namespace platform
