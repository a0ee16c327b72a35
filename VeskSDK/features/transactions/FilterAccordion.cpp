/*
 * Builds the collapsible sections of the transactions filter. Each section is an optional divider,
 * then a header button with the translated label and a chevron, then its content only while open.
 * A header tap runs the caller's action inside the default animation, so the open state the caller
 * flips shows or hides the content animated.
 */
#include "VeskSDK/features/transactions/FilterAccordion.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/SystemSymbol.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Shapes.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk::detail {

using platform::AnyView;

namespace {

constexpr double chevronSide = 14;

// The "chevron.up" / "chevron.down" symbols, traced so they take the header's own colour.
AnyView chevron(bool up) {
    const std::string name = up ? "chevron.up" : "chevron.down";
    // The accessibility label is the symbol name itself, so an open section reads "chevron.up".
    return systemSymbol(name, chevronSide).accessibilityLabel(name);
}

AnyView headerButton(const Config& config, const std::string& label, bool isOpen, std::function<void()> action) {
    // The rectangle content shape makes the whole padded row take the tap, including the spacer's
    // empty middle.
    AnyView title = platform::HStack({
                                         platform::Text(tr(label)).font(config.h1()),
                                         platform::Spacer(),
                                         chevron(isOpen).padding(platform::Edges::trailing, 15),
                                     })
                        .padding(platform::Edges::vertical, 20)
                        .contentShape(platform::AnyShape(platform::Rectangle()));
    // Wrapping the action in withAnimation animates whatever state changes the action makes.
    auto animated = [action = std::move(action)] {
        platform::withAnimation(platform::Animation::defaultAnimation(), action);
    };
    return platform::Button(animated, title);
}

}  // namespace

AnyView filterAccordionSection(const Config& config, const std::string& label, bool isOpen, bool withDivider,
                               const std::function<AnyView()>& content, std::function<void()> onHeaderTap) {
    std::vector<AnyView> pieces;
    if (withDivider) pieces.emplace_back(platform::Divider());
    pieces.push_back(headerButton(config, label, isOpen, std::move(onHeaderTap)));
    // Content is built only while open; a closed section never calls it.
    if (isOpen) pieces.push_back(content());
    return platform::VStack(std::move(pieces));
}

AnyView filterAccordionStack(AnyView top, AnyView bottom) {
    return platform::VStack({std::move(top), std::move(bottom)});
}

}  // namespace vesk::detail
