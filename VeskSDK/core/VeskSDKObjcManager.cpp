#include "VeskSDK/core/VeskSDKObjcManager.hpp"

#include "VeskSDK/core/StartUp.hpp"

namespace vesk {

VeskSDKObjcManager::VeskSDKObjcManager(std::string baseUrl, std::string token, std::string customerId,
                                       std::optional<std::string> localizationTableName) {
    detail::StartedKit kit =
        detail::startKit(std::move(baseUrl), std::move(token), std::move(customerId), std::move(localizationTableName));
    credentials_ = std::move(kit.credentials);
    // The root object's own initializer would run here; it has nothing to do in this build.
    config_ = detail::loadHostConfig(std::move(kit.config));
}

}  // namespace vesk
