#pragma once
// The blurred system-material backdrop behind toasts without a colour of their own: a translucent material
// of the colour scheme filling the space it is given.
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct BlurView : platform::View<BlurView> {
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    platform::AnyView body() const;
};

}  // namespace vesk
