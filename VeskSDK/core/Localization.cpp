/*
 * Looks up a key in the host's main bundle, using the table VeskGlobals names or "Localizable". It
 * then tries the kit bundle's "Localizable" table, with the device's preferred languages for both
 * lookups. trFormat and trNamed build on tr, filling in one integer or one text placeholder.
 */
#include "VeskSDK/core/Localization.hpp"

#include "VeskSDK/core/KitBundle.hpp"
#include "VeskSDK/core/VeskGlobals.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/DeviceSettings.hpp"
#include "platform/foundation/NumberFormatter.hpp"

namespace vesk {
namespace {

constexpr std::string_view defaultTable = "Localizable";

}  // namespace

std::string tr(std::string_view key) {
    const std::vector<std::string> languages = platform::DeviceSettings::current().preferredLanguages();
    const std::optional<std::string> hostTable = VeskGlobals::shared().localizationTableName.get();
    // An empty table name counts as no name and falls back to "Localizable".
    const std::string_view table = hostTable && !hostTable->empty() ? std::string_view(*hostTable) : defaultTable;

    // A host text equal to its key counts as missing, as the platform's lookup reports a miss.
    if (const auto host = platform::Bundle::main()) {
        std::string text = host->localizedString(key, table, languages);
        if (text != key) return text;
    }
    const auto kit = kitBundle();
    // Without the kit's bundle the key itself is the text.
    if (!kit) return std::string(key);
    // The kit always reads its own default table, never the host's table name.
    return kit->localizedString(key, defaultTable, languages);
}

std::string trFormat(std::string_view key, std::int64_t value) {
    return platform::formatLocalizedInteger(tr(key), value);
}

std::string trNamed(std::string_view key, std::string_view text) {
    std::string message = tr(key);
    // Only the first "%@" is filled in; a text without one is returned unchanged.
    if (const std::size_t at = message.find("%@"); at != std::string::npos) message.replace(at, 2, text);
    return message;
}

}  // namespace vesk
