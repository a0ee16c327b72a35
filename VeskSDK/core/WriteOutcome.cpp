/*
 * Decides whether a record holds a write's body by walking both JSON values by kind: objects key
 * by key, arrays position by position, numbers through Money, the rest by plain equality; keys the
 * write left out must read as off.
 */
#include "VeskSDK/core/WriteOutcome.hpp"

#include "VeskSDK/core/Money.hpp"

namespace vesk {
namespace {

// Off covers null, false, a number equal to zero as Money, an empty text, and an empty list or
// object; any other value counts as on.
bool isOff(const platform::Json& value) {
    if (value.is_null()) return true;
    if (value.is_boolean()) return !value.get<bool>();
    if (value.is_number()) return Money::of(value.get<double>()) == Money::of(0);
    if (value.is_string()) return value.get_ref<const std::string&>().empty();
    if (value.is_array() || value.is_object()) return value.empty();
    return false;
}

}  // namespace

bool holdsWhatWasSent(const platform::Json& record, const platform::Json& sent, const std::vector<std::string>& cleared) {
    for (const std::string& key : cleared) {
        // Any cleared key makes a non-object record fail, as nothing in it could be checked.
        if (!record.is_object()) return false;
        if (const auto found = record.find(key); found != record.end() && !isOff(*found)) return false;
    }
    if (sent.is_object()) {
        if (!record.is_object()) return false;
        for (const auto& [key, value] : sent.items()) {
            const auto found = record.find(key);
            // A field sent cleared (an empty text or list) may come back absent.
            const bool cleared = (value.is_string() && value.get_ref<const std::string&>().empty()) ||
                                 (value.is_array() && value.empty());
            if (found == record.end() || found->is_null()) {
                if (!cleared) return false;
                continue;
            }
            // Recursion passes no cleared keys, so only the top-level keys of the record are
            // checked as off.
            if (!holdsWhatWasSent(*found, value)) return false;
        }
        return true;
    }
    if (sent.is_array()) {
        if (!record.is_array() || record.size() != sent.size()) return false;
        for (std::size_t i = 0; i < sent.size(); ++i) {
            if (!holdsWhatWasSent(record[i], sent[i])) return false;
        }
        return true;
    }
    if (sent.is_number() && record.is_number()) {
        return Money::of(record.get<double>()) == Money::of(sent.get<double>());
    }
    return record == sent;
}

}  // namespace vesk
