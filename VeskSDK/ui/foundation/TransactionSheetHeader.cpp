#include "VeskSDK/ui/foundation/TransactionSheetHeader.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/CenteredPopup.hpp"
#include "platform/ui/Stack.hpp"
#include "platform/ui/Text.hpp"

namespace vesk {

platform::AnyView TransactionSheetHeader::body() const {
    return platform::ZStack(platform::Alignment::trailing,
                            {
                                platform::Text(tr(title))
                                    .font(config->h0())
                                    .frame(platform::FlexibleFrame{.maxWidth = platform::infinity}),
                                popupCloseButton(*config, *colorScheme, onClose),
                            });
}

}  // namespace vesk
