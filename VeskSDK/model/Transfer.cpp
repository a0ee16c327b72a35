/*
 * Gives a goal transfer a fresh random row identity and picks its image from the type text.
 */
#include "VeskSDK/model/Transfer.hpp"

#include "platform/foundation/Uuid.hpp"

namespace vesk {

std::string Transfer::id() const { return platform::Uuid::random().uuidString(); }

std::string Transfer::leadingImage() const {
  return type == "goals" ? "vesk_sdk_asset_transfer" : "vesk_sdk_asset_savings";
}

}  // namespace vesk
