/*
 * Stacks the text over a rounded shape 30 points high, filled and then outlined with the same
 * corner radius. The text's frame takes all the width it is offered.
 */
#include "VeskSDK/ui/controls/PillLayout.hpp"

#include "platform/ui/Shapes.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

platform::AnyView pillLayout(const std::string& text, const PillStyle& style) {
    platform::RoundedRectangle shape(style.cornerRadius, platform::RoundedCornerStyle::continuous);
    return platform::ZStack({
        shape.fill(style.fill).overlay(shape.stroke(style.stroke, 1)).frame(std::nullopt, 30),
        platform::Text(text)
            .font(style.font)
            .foregroundColor(style.textColor)
            .padding(platform::EdgeInsets{0, 16, 0, 16})
            .frame(platform::FlexibleFrame{.maxWidth = platform::infinity}),
    });
}

}  // namespace vesk
