#include "VeskSDK/entry/StartUp.hpp"

#include "VeskSDK/core/VeskGlobals.hpp"
#include "VeskSDK/core/VeskTokenManager.hpp"
#include "VeskSDK/ui/foundation/ImageLoader.hpp"

namespace vesk::detail {

StartedKit startKit(std::string baseUrl, std::string token, std::optional<std::string> customerId,
                    std::optional<std::string> localizationTableName) {
    std::shared_ptr<Config> config = Config::makeDefault();
    // The claims are read before the credentials are kept or the token manager knows the token.
    VeskAuthCredentials credentials{std::move(baseUrl), std::move(token), std::move(customerId)};
    // Started again (another customer, say): nothing of the last start's customer stands for this one (their date
    // range is read again, their pictures fetched again).
    VeskGlobals::shared().forgetCustomer();
    ImageLoader::forgetDecoded();
    credentials.initializeDateRange();
    // The token and whose it is: the customer every request, retry and record of writes belongs to from now on. Started
    // for another customer, the last one's queued retries are dropped and their writes forgotten.
    VeskTokenManager::shared().startFor(credentials);
    VeskGlobals::shared().localizationTableName.set(std::move(localizationTableName));
    return StartedKit{std::move(credentials), std::move(config)};
}

std::shared_ptr<Config> loadHostConfig(std::shared_ptr<Config> current) {
    if (auto loaded = Config::loadConfigFromJSONDataAsset()) return loaded;
    return current;
}

}  // namespace vesk::detail
