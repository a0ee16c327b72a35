/*
 * Builds the sheet header as a trailing-aligned ZStack: the full-width title at the bottom and,
 * when a close action exists, the close button over the trailing edge.
 */
#include "VeskSDK/ui/foundation/TransactionSheetHeader.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/CenteredPopup.hpp"
#include "VeskSDK/ui/foundation/PaletteColor.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

platform::AnyView TransactionSheetHeader::body() const {
    platform::AnyView text = platform::Text(tr(title)).font(config->h0());
    // Only this look centres the lines, insets the title 35 points on each side and colours it;
    // otherwise the title keeps its inherited colour and alignment.
    if (look.titleClearOfClose) {
        text = text.multilineTextAlignment(platform::TextAlignment::center)
                   .padding(platform::Edges::horizontal, SheetHeaderLook::clearOfCloseInset)
                   .foregroundColor(paletteColor(paletteFor(*config, *colorScheme).foreground));
    }
    std::vector<platform::AnyView> layers{text.frame(platform::FlexibleFrame{.maxWidth = platform::infinity})};
    // Pushed last, so it sits above the title and receives the taps on that edge.
    if (onClose) layers.push_back(popupCloseButton(*config, *colorScheme, onClose, look.closePadding));
    return platform::ZStack(platform::Alignment::trailing, std::move(layers));
}

}  // namespace vesk
