/*
 * Tests how credentials read the access token: decoding its base64url payload into JSON claims and
 * the failure kinds, copying the transaction-date claims into the shared globals through
 * initializeDateRange, the record's equality, hashing and JSON coding, and sameCustomer's rule for
 * telling customers apart. Tokens come from makeToken with an unsigned header. The date tests run
 * in a fixture that resets shared state, pins a Dubai time zone and captures logged errors.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "CoreFixtures.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"

namespace vesk {
namespace {

using platform::Json;

// ---------------------------------------------------------------- the token's payload

struct JwtCase {
    std::string name;
    std::string token;
    std::optional<Json> claims;          // present when it decodes
    std::optional<DecodeErrors> error;   // the failure, when it names one
};

TEST(JwtComponents, DecodesTheBase64UrlPayloadOfAnyLength) {
    // The payload lengths cover each remainder modulo 4, so missing '=' padding is restored, and
    // '-' and '_' are read as '+' and '/'. A missing dot or a character outside base64url is
    // badToken, and a JSON list is other. Text that is not JSON, or is a bare number, fails with
    // no named kind.
    const JwtCase cases[] = {
        {"length 4k+2 gets two fillers", "h.eyJrIjoiYWIifQ.s", Json{{"k", "ab"}}, std::nullopt},
        {"length 4k+3 gets one filler", "h.eyJrIjoiYWJjIn0.s", Json{{"k", "abc"}}, std::nullopt},
        {"length 4k", "h.eyJrIjoiYWJjZCJ9.s", Json{{"k", "abcd"}}, std::nullopt},
        {"'-' reads as '+'", "h.eyJrIjoiYT4-In0.s", Json{{"k", "a>>"}}, std::nullopt},
        {"'_' reads as '/'", "h.eyJrIjoiw7_DvyJ9.s", Json{{"k", "\xC3\xBF\xC3\xBF"}}, std::nullopt},
        {"two parts, no signature", "h.eyJrIjoiYWIifQ", Json{{"k", "ab"}}, std::nullopt},
        {"no dot at all", "eyJrIjoiYWIifQ", std::nullopt, DecodeErrors::badToken},
        {"payload not base64url", "h.e@J.s", std::nullopt, DecodeErrors::badToken},
        {"payload with a line break", "h.eyJrIjoi\nYWIifQ.s", std::nullopt, DecodeErrors::badToken},
        {"payload a JSON list", "h.WzEsMl0.s", std::nullopt, DecodeErrors::other},
        {"payload not JSON", "h.bm90IGpzb24.s", std::nullopt, std::nullopt},
        {"payload a bare number", "h.NDI.s", std::nullopt, std::nullopt},
    };
    for (const JwtCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = jwtComponents(c.token);
        // Success and failure must match the table before either is inspected, since the branches
        // below dereference the value or read error().
        ASSERT_EQ(result.has_value(), c.claims.has_value());
        if (c.claims) {
            EXPECT_EQ(*result, *c.claims);
        } else {
            EXPECT_EQ(result.error().error, c.error);
            // Whatever the failure, its description must not quote the token.
            EXPECT_EQ(result.error().description.find(c.token), std::string::npos);
        }
    }
}

// ---------------------------------------------------------------- the date claims

class TokenClaims : public ::testing::Test {
protected:
    // Seeds both shared dates through date(), so the expectations are read in the same pinned time
    // zone as the claims.
    void startWith(const std::string& first, const std::string& last) {
        VeskGlobals::shared().firstTransactionDate.set(date(first));
        VeskGlobals::shared().lastTransactionDate.set(date(last));
    }
    void readClaims(const Json& payload) {
        VeskAuthCredentials{"https://bank.example/api", testing::makeToken(payload), std::nullopt}.initializeDateRange();
    }
    std::optional<platform::Date> first() const { return VeskGlobals::shared().firstTransactionDate.get(); }
    std::optional<platform::Date> last() const { return VeskGlobals::shared().lastTransactionDate.get(); }

    // Members are built in declaration order, so this reset of the shared delegates runs before
    // capturedErrors installs its logger. In reverse, that logger is removed before this
    // destructor resets again.
    testing::CleanSharedState cleanState;
    testing::PinnedDeviceSettings settings{"en_US", "gregorian", "Asia/Dubai"};
    testing::ErrorCapture capturedErrors;
};

TEST_F(TokenClaims, BothClaimsSetTheTransactionDates) {
    readClaims({{"transactions_min_date", "2023-1-05"}, {"transactions_max_date", "2024-03-31"}});
    // A zero-padded day reads the same as an unpadded one: "2023-1-05" equals "2023-1-5".
    EXPECT_EQ(first(), date("2023-1-5"));
    EXPECT_EQ(last(), date("2024-3-31"));
    EXPECT_TRUE(capturedErrors.errors().empty());
}

struct ClaimCase {
    std::string name;
    Json maxClaim;  // null: left out of the payload
    bool changesLast;
    std::optional<std::string> lastAfter;
};

TEST_F(TokenClaims, OnlyTextClaimsReplaceADate) {
    // A missing claim, a JSON null or a number keeps the previous last date. A text claim always
    // replaces it, and text that is not a plain wire date, such as "31/03/2024" or a date with a
    // time, leaves it empty.
    const ClaimCase cases[] = {
        {"missing claim", nullptr, false, std::nullopt},
        {"explicit null", Json::object({{"v", nullptr}})["v"], false, std::nullopt},
        {"a number", 20240331, false, std::nullopt},
        {"day first with slashes", "31/03/2024", true, std::nullopt},
        {"with a time", "2024-03-31T10:00:00", true, std::nullopt},
    };
    for (const ClaimCase& c : cases) {
        SCOPED_TRACE(c.name);
        startWith("2023-1-5", "2024-1-31");
        Json payload = {{"transactions_min_date", "2023-2-1"}};
        // The missing case leaves the key out, because assigning its null value would turn it into
        // the explicit-null case.
        if (c.name != "missing claim") payload["transactions_max_date"] = c.maxClaim;
        readClaims(payload);
        EXPECT_EQ(first(), date("2023-2-1"));
        EXPECT_EQ(last(), c.changesLast ? std::nullopt : date("2024-1-31"));
    }
    EXPECT_TRUE(capturedErrors.errors().empty());
}

TEST_F(TokenClaims, AnUndecodableTokenIsReportedWithTheFixedMessageOnly) {
    startWith("2023-1-5", "2024-1-31");
    VeskAuthCredentials{"https://bank.example/api", "not-a-token", "c-1"}.initializeDateRange();
    const auto errors = capturedErrors.errors();
    // Exactly one error is expected, carrying only the fixed message. It is neither a network nor
    // a validation error, has no underlying error, and both dates keep their seeded values.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->message(), "Failed to get initial date range for user's transactions");
    EXPECT_EQ(dynamic_cast<const VeskError::NetworkError*>(errors[0].get()), nullptr);
    EXPECT_EQ(dynamic_cast<const VeskError::DataValidationError*>(errors[0].get()), nullptr);
    EXPECT_FALSE(errors[0]->underlyingError());
    EXPECT_EQ(first(), date("2023-1-5"));
    EXPECT_EQ(last(), date("2024-1-31"));
}

// ---------------------------------------------------------------- the record

TEST(Credentials, AllThreeFieldsMakeTheIdentity) {
    // Equality and hashing cover the base URL, the token and the user id, and an absent user id
    // differs from a given one.
    const VeskAuthCredentials withUser{"https://b.example", "t", "c-1"};
    const VeskAuthCredentials withoutUser{"https://b.example", "t", std::nullopt};
    EXPECT_NE(withUser, withoutUser);
    EXPECT_EQ(withUser, (VeskAuthCredentials{"https://b.example", "t", "c-1"}));
    EXPECT_EQ(std::hash<VeskAuthCredentials>()(withUser),
              std::hash<VeskAuthCredentials>()(VeskAuthCredentials{"https://b.example", "t", "c-1"}));
}

TEST(Credentials, CodeWithTheirSnakeCaseKeys) {
    // user_id may be absent when decoding, but a missing token makes decoding throw DecodingError.
    // Encoding writes all three snake_case keys.
    const auto decoded = platform::decodeJson<VeskAuthCredentials>(R"({"base_url":"https://b.example","token":"t"})");
    EXPECT_EQ(decoded, (VeskAuthCredentials{"https://b.example", "t", std::nullopt}));
    EXPECT_THROW(platform::decodeJson<VeskAuthCredentials>(R"({"base_url":"https://b.example"})"),
                 platform::DecodingError);
    EXPECT_EQ(platform::encodeJson(VeskAuthCredentials{"u", "t", "c"}),
              (Json{{"base_url", "u"}, {"token", "t"}, {"user_id", "c"}}));
}

// Customers are told apart by the token's subject, else the customer id; the same token is always the same
// customer, and without a subject or an id another token is another customer. Another back end is another customer.
TEST(Credentials, TellCustomersApartByTheTokensSubjectElseTheCustomerId) {
    // These two tokens share a subject but differ in iat, and they still name one customer, so the
    // subject is compared rather than the whole token.
    const std::string subjectOne = testing::makeToken({{"sub", "customer-1"}, {"iat", 1}});
    const std::string subjectOneAgain = testing::makeToken({{"sub", "customer-1"}, {"iat", 2}});
    const std::string subjectTwo = testing::makeToken({{"sub", "customer-2"}});
    const std::string noSubject = testing::makeToken({{"iat", 1}});
    struct Case {
        std::string name;
        VeskAuthCredentials a, b;
        bool same;
    };
    const std::string bank = "https://bank.example/api";
    // "opaque" cannot be decoded, so it counts as having no subject. Against noSubject the
    // customer ids decide: "c-1" matches "c-1" but not "c-2". With both ids absent, two different
    // tokens never match, and a subject against no subject does not match even when the ids agree.
    const Case cases[] = {
        {"one token, the customer ids differ", {bank, "opaque", "c-1"}, {bank, "opaque", "c-2"}, true},
        {"one token, one customer id absent", {bank, subjectOne, "c-1"}, {bank, subjectOne, std::nullopt}, true},
        {"one subject, fresh token, other ids", {bank, subjectOne, "c-1"}, {bank, subjectOneAgain, "c-9"}, true},
        {"two subjects, one customer id", {bank, subjectOne, "c-1"}, {bank, subjectTwo, "c-1"}, false},
        {"a subject against none, one customer id", {bank, subjectOne, "c-1"}, {bank, noSubject, "c-1"}, false},
        {"no subject, one customer id", {bank, "opaque", "c-1"}, {bank, noSubject, "c-1"}, true},
        {"no subject, two customer ids", {bank, "opaque", "c-1"}, {bank, noSubject, "c-2"}, false},
        {"no subject, no customer id, two tokens", {bank, "opaque", std::nullopt}, {bank, noSubject, std::nullopt},
         false},
        {"an empty subject is none", {bank, testing::makeToken({{"sub", ""}}), "c-1"}, {bank, noSubject, "c-1"}, true},
        {"another back end, one token", {bank, subjectOne, "c-1"}, {"https://other.example/api", subjectOne, "c-1"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sameCustomer(c.a, c.b), c.same);
        // Each pair is checked both ways, so the rule must be symmetric.
        EXPECT_EQ(sameCustomer(c.b, c.a), c.same);
    }
}

}  // namespace
}  // namespace vesk
