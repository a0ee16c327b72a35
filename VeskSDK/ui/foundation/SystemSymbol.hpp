#pragma once
// The few system symbols the kit draws ("checkmark", "xmark", "minus", "plus", the four "chevron.*"), traced as
// strokes so they take the foreground colour; any other name is looked up as an image asset and drawn as a template.
#include <string>

#include "platform/ui/View.hpp"

namespace vesk {

// A symbol in a square of `size` points.
platform::AnyView systemSymbol(const std::string& name, double size = 17);

}  // namespace vesk
