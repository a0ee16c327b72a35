#pragma once
// Where the back end is, the access token the host started with, and which customer it is for;
// copied into every screen and view model. Requests take the current token from
// VeskTokenManager, never from here. Nothing prints or logs a credentials value.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Expected.hpp"
#include "platform/foundation/Json.hpp"

namespace vesk {

struct VeskAuthCredentials {
    std::string baseUrl;
    std::string token;
    std::optional<std::string> userID;

    friend bool operator==(const VeskAuthCredentials&, const VeskAuthCredentials&) = default;

    // Coding: "base_url" and "token" required, "user_id" optional.
    static VeskAuthCredentials decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;

    // Reads the token's "transactions_max_date" and "transactions_min_date" claims ("y-M-d") into
    // VeskGlobals. A token that does not decode is reported to the error logger with a fixed
    // message and changes nothing; a claim that is missing, null or not a text is skipped; a text
    // that is no date clears its date.
    void initializeDateRange() const;
};

// Whether requests made with `a` and with `b` are one customer's, as the kit tells customers apart when it is started:
// the same back end, and the same token, or else the same subject (the tokens' "sub" claim), or, where neither token
// names a subject, the same customer id. Without a subject or a customer id, another token is another customer.
bool sameCustomer(const VeskAuthCredentials& a, const VeskAuthCredentials& b);

// Whether `renewed`, a token the host's refresh callback answered for `customer`, may be theirs. A renewal brings a
// token alone (no customer id), and a token other than the refused one is what it should bring, so only the subject
// can tell: the same subject, or neither naming one. Naming another subject, a subject where the customer's token
// names none, or none where theirs names one, it counts as another customer's, as `sameCustomer` counts it at a start:
// nothing shows it is theirs. Where neither names one, nothing in a token tells customers apart, and the answer is
// trusted as the host's start is: refusing it would end every renewal of a host whose tokens name nobody.
bool mayBeRenewalOf(const VeskAuthCredentials& customer, std::string_view renewed);

// Why a token's payload could not be read.
enum class DecodeErrors {
    badToken,  // no second part, or that part is not base64url
    other,     // the payload is JSON but not an object
};

struct JwtDecodeFailure {
    // Absent when the payload is not JSON at all (the parser's failure).
    std::optional<DecodeErrors> error;
    // Says what went wrong without quoting the token.
    std::string description;
};

// The claims of a JSON Web Token's payload, as an object. The signature is not verified.
platform::Expected<platform::Json, JwtDecodeFailure> jwtComponents(std::string_view token);

}  // namespace vesk

template <>
struct std::hash<vesk::VeskAuthCredentials> {
    std::size_t operator()(const vesk::VeskAuthCredentials& credentials) const noexcept;
};
