/*
 * Codes credentials to and from JSON, reads a token's payload claims without checking its
 * signature, and uses those claims to seed VeskGlobals' transaction dates and to tell customers
 * apart. jwtComponents is the one decoder: initializeDateRange calls it directly, while
 * sameCustomer and mayBeRenewalOf reach it through subjectOf, which yields a subject only for a
 * non-empty text "sub". The hash combines base URL, token and customer id, so equal credentials
 * hash alike.
 */
#include "VeskSDK/core/VeskAuthCredentials.hpp"

#include <functional>

#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/VeskError.hpp"
#include "VeskSDK/core/VeskGlobals.hpp"
#include "VeskSDK/core/LockedProperty.hpp"
#include "platform/foundation/Base64.hpp"

namespace vesk {
namespace {

// Wraps a decode failure as the unexpected side of jwtComponents' result.
platform::Unexpected<JwtDecodeFailure> failure(std::optional<DecodeErrors> error, std::string description) {
    return platform::unexpected(JwtDecodeFailure{error, std::move(description)});
}

// A claim that is a text replaces its date (absent when it is no "y-M-d" date); any other value,
// null or missing leaves the date as it was.
void readDateClaim(const platform::Json& claims, const char* name,
                   LockedProperty<std::optional<platform::Date>>& target) {
    const auto claim = claims.find(name);
    if (claim == claims.end() || !claim->is_string()) return;
    target.set(date(claim->get_ref<const std::string&>(), "y-M-d"));
}

// The subject the token names ("sub", a non-empty text), when it decodes and names one.
std::optional<std::string> subjectOf(std::string_view token) {
    const auto claims = jwtComponents(token);
    if (!claims) return std::nullopt;
    const auto subject = claims->find("sub");
    if (subject == claims->end() || !subject->is_string()) return std::nullopt;
    std::string text = subject->get<std::string>();
    // An empty subject counts as none, so two tokens with "sub": "" do not match by subject.
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace

VeskAuthCredentials VeskAuthCredentials::decode(const platform::JsonDecoder& d) {
    return VeskAuthCredentials{d.require<std::string>("base_url"), d.require<std::string>("token"),
                               d.optional<std::string>("user_id")};
}

void VeskAuthCredentials::encode(platform::JsonEncoder& e) const {
    e.encode("token", token);
    e.encode("base_url", baseUrl);
    e.encodeIfPresent("user_id", userID);
}

void VeskAuthCredentials::initializeDateRange() const {
    const auto claims = jwtComponents(token);
    if (!claims) {
        // The decoding failure is not passed on: its text could quote part of the token.
        reportError(VeskError::make("Failed to get initial date range for user's transactions"));
        return;
    }
    auto& globals = VeskGlobals::shared();
    readDateClaim(*claims, "transactions_max_date", globals.lastTransactionDate);
    readDateClaim(*claims, "transactions_min_date", globals.firstTransactionDate);
}

bool sameCustomer(const VeskAuthCredentials& a, const VeskAuthCredentials& b) {
    if (a.baseUrl != b.baseUrl) return false;
    // Identical tokens settle it without decoding either one.
    if (a.token == b.token) return true;
    const std::optional<std::string> subjectA = subjectOf(a.token);
    const std::optional<std::string> subjectB = subjectOf(b.token);
    // Once either token names a subject, subjects alone decide: a subject against none means
    // another customer, and the customer ids are not looked at.
    if (subjectA || subjectB) return subjectA == subjectB;
    // With no subject on either side, both ids must be present and equal; two absent ids count as
    // different customers.
    return a.userID && a.userID == b.userID;
}

bool mayBeRenewalOf(const VeskAuthCredentials& customer, std::string_view renewed) {
    // Two tokens that name no subject compare nullopt == nullopt, which is true, so such a renewal
    // is accepted.
    return customer.token == renewed || subjectOf(customer.token) == subjectOf(renewed);
}

platform::Expected<platform::Json, JwtDecodeFailure> jwtComponents(std::string_view token) {
    const auto firstDot = token.find('.');
    if (firstDot == std::string_view::npos) {
        return failure(DecodeErrors::badToken, "The token has no payload part.");
    }
    const std::string_view rest = token.substr(firstDot + 1);
    // Example: for "h.p.s" firstDot is 1, rest is "p.s" and payload is "p"; with no second dot, as
    // in "h.p", the payload is everything after the first dot.
    const std::string_view payload = rest.substr(0, rest.find('.'));
    const auto bytes = platform::base64::decodeUrl(payload);
    if (!bytes) return failure(DecodeErrors::badToken, "The token's payload is not base64url.");

    platform::Json claims;
    try {
        claims = platform::parseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    } catch (const platform::DecodingError&) {
        return failure(std::nullopt, "The token's payload is not JSON.");
    }
    // Only an object or a list counts as a JSON document here; a bare value is a parse failure.
    if (!claims.is_object() && !claims.is_array()) return failure(std::nullopt, "The token's payload is not JSON.");
    // A JSON list is the only case reported as DecodeErrors::other.
    if (!claims.is_object()) return failure(DecodeErrors::other, "The token's payload is not a JSON object.");
    return claims;
}

}  // namespace vesk

std::size_t std::hash<vesk::VeskAuthCredentials>::operator()(
    const vesk::VeskAuthCredentials& credentials) const noexcept {
    std::size_t seed = std::hash<std::string>()(credentials.baseUrl);
    // Each value is folded in with a fixed constant and shifts of the current seed, so the order
    // of the fields matters.
    const auto combine = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    combine(std::hash<std::string>()(credentials.token));
    // Presence is mixed in on its own, so an absent id and an empty id feed different sequences
    // into the seed.
    combine(credentials.userID.has_value());
    if (credentials.userID) combine(std::hash<std::string>()(*credentials.userID));
    return seed;
}
