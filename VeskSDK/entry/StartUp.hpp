#pragma once
// The start-up both entry objects run, up to the loading of the host's configuration asset.
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"

namespace vesk::detail {

struct StartedKit {
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
};

// Builds the default configuration, reads the token's transaction-date claims, keeps the
// credentials, starts VeskTokenManager for their customer with their token, and hands the table name to VeskGlobals.
StartedKit startKit(std::string baseUrl, std::string token, std::optional<std::string> customerId,
                    std::optional<std::string> localizationTableName);

// The host's (else the kit's) configuration asset over fresh defaults, or `current` when none loads.
std::shared_ptr<Config> loadHostConfig(std::shared_ptr<Config> current);

}  // namespace vesk::detail

namespace vesk {

// What the kit's own component factories read of an entry object (VeskSDKManager,
// VeskSDKObjcManager); not part of the host interface.
struct EntryObjectAccess {
    template <class Entry>
    static const VeskAuthCredentials& credentials(const Entry& entry) {
        return entry.credentials_;
    }
    template <class Entry>
    static const std::shared_ptr<Config>& config(const Entry& entry) {
        return entry.config_;
    }
};

}  // namespace vesk
