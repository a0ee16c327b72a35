/*
 * Builds an insight sheet as a vertical stack: the header line with the close action, padded
 * horizontally and on top, then the content.
 */
#include "VeskSDK/features/insights/InsightSheet.hpp"

#include "VeskSDK/ui/foundation/TransactionSheetHeader.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {

platform::AnyView insightSheet(const std::shared_ptr<Config>& config, const char* titleKey,
                               std::function<void()> onClose, platform::AnyView content, SheetHeaderLook look) {
    // With the switch off, the header gets an empty title, so it shows only its close control.
    const char* title = config->global->structure->useModalHeader ? titleKey : "";
    return platform::VStack({platform::AnyView(TransactionSheetHeader(config, title, std::move(onClose), look))
                                 .padding(platform::Edges::horizontal)
                                 .padding(platform::Edges::top),
                             std::move(content)});
}

}  // namespace vesk
