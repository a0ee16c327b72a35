#pragma once
// The content of the insight screens' sheets: the title-and-close line (the title shows only with the global
// "use-modal-header" switch), then the sheet's own screen.
//
//   insightSheet(config, "vesk_sdk_str_income", [=] { close(); }, TransactionListViewImpl(...))
#include <functional>
#include <memory>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/ui/foundation/TransactionSheetHeader.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

platform::AnyView insightSheet(const std::shared_ptr<Config>& config, const char* titleKey,
                               std::function<void()> onClose, platform::AnyView content, SheetHeaderLook look = {});

}  // namespace vesk
