/*
 * Builds a filter sheet as one vertical stack: the titled header, then the caller's option views
 * in the order given, a spacer, then Apply and Reset. The stack sets the palette's foreground
 * colour for all of it and is padded horizontally and at the top.
 */
#include "VeskSDK/ui/controls/FilterSheetLayout.hpp"

#include "VeskSDK/ui/controls/VeskActionButton.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "VeskSDK/ui/foundation/TransactionSheetHeader.hpp"
#include "platform/ui/Spacer.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {

using platform::AnyView;
using platform::Edges;

AnyView filterSheetLayout(std::shared_ptr<Config> config, platform::ColorScheme colorScheme,
                          const std::string& titleKey, std::function<void()> onClose, std::vector<AnyView> options,
                          std::function<void()> onApply, std::function<void()> onReset, const PageMeta& pageMeta) {
    const Palette& palette = paletteFor(*config, colorScheme);
    std::vector<AnyView> parts = {AnyView(TransactionSheetHeader(config, titleKey, std::move(onClose)))
                                      .padding(Edges::vertical, 20)};
    // The options are moved rather than copied, because the by-value vector is not read after this
    // loop.
    for (AnyView& option : options) parts.push_back(std::move(option));
    // The spacer takes up any leftover height, so Apply and Reset sit at the bottom however few
    // options there are.
    parts.push_back(platform::Spacer());
    parts.push_back(
        VeskButton("vesk_sdk_str_apply", std::move(onApply), config, false, false, std::nullopt, "apply", pageMeta));
    parts.push_back(AnyView(VeskActionButton("vesk_sdk_str_reset", std::move(onReset), config, false, std::nullopt,
                                             std::nullopt, "reset", pageMeta))
                        .padding(Edges::top, 10));
    return platform::VStack(std::move(parts))
        .foregroundColor(paletteColor(palette.foreground))
        .padding(Edges::horizontal)
        .padding(Edges::top);
}

}  // namespace vesk
