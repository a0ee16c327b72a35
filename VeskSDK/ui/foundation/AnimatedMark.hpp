#pragma once
// The check mark and cross of the alert toast: strokes drawn up to `percentage` of their length, completed when
// the mark appears.
#include "platform/ui/Shapes.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct AnimatedCheckmark : platform::View<AnimatedCheckmark> {
    platform::Color color = platform::Color::black;
    int size = 50;
    platform::State<double> percentage{0};

    // The mark's path in a square of side `size`, origin top left.
    static platform::Path path(int size);
    platform::AnyView body() const;
};

struct AnimatedXmark : platform::View<AnimatedXmark> {
    platform::Color color = platform::Color::black;
    int size = 50;
    platform::State<double> percentage{0};

    static platform::Path path(int size);
    platform::AnyView body() const;
};

}  // namespace vesk
