/*
 * Checks URL handling: which absolute addresses are accepted, how components are read back, and
 * how text is percent-encoded for a query value versus a path segment.
 */
#include "platform/foundation/Url.hpp"

#include <gtest/gtest.h>

namespace {

using platform::Url;

TEST(Url, AcceptsAbsoluteAddresses) {
    for (const char* text : {
             "https://api.example.com/v1/customers/current",
             "http://127.0.0.1:8080/v1/transaction?start_date=2024-3-1&end_date=2024-3-31",
             "https://example.com",
             "https://example.com/media/no-image-provided.img#top",
             "http://[::1]:9000/v1",
         }) {
        // Bracketed IPv6 hosts, ports, queries and fragments must all be accepted.
        EXPECT_TRUE(Url::isValid(text)) << text;
    }
}

TEST(Url, RefusesWhatIsNotAnAddress) {
    for (const char* text : {
             "",
             "not a url",
             "example.com/v1",  // no scheme: nothing is guessed
             "http://",
             "https://exa mple.com",
             "https://example.com/a b",
             "https://example.com:99999/",
             "http://[::1",
             "https://example.com/\x01",
         }) {
        // Each refused case lacks a scheme or host, or has a space, an out-of-range port, an
        // unclosed bracket or a control byte.
        EXPECT_FALSE(Url::isValid(text)) << text;
    }
    // The view is 25 bytes long, so it includes the NUL and the text after it; the embedded NUL
    // must make the address invalid instead of ending it early.
    EXPECT_FALSE(Url::isValid(std::string_view("https://example.com/\0evil", 25)));
}

TEST(Url, GivesComponents) {
    const auto url = Url::parse("HTTP://Example.COM:8080/v1/transaction?start_date=2024-3-1#top");
    ASSERT_TRUE(url);
    // absoluteString keeps the text exactly as given, while scheme is lower-cased and host keeps
    // its case.
    EXPECT_EQ(url->absoluteString(), "HTTP://Example.COM:8080/v1/transaction?start_date=2024-3-1#top");
    EXPECT_EQ(url->scheme(), "http");
    EXPECT_EQ(url->host(), "Example.COM");
    EXPECT_EQ(url->port(), 8080);
    EXPECT_EQ(url->path(), "/v1/transaction");
    EXPECT_EQ(url->query(), "start_date=2024-3-1");
    EXPECT_EQ(url->fragment(), "top");

    const auto bare = Url::parse("https://example.com");
    ASSERT_TRUE(bare);
    // An address with no path reports "/", and absent parts come back as nullopt rather than empty
    // strings.
    EXPECT_EQ(bare->path(), "/");
    EXPECT_EQ(bare->port(), std::nullopt);
    EXPECT_EQ(bare->query(), std::nullopt);
    EXPECT_EQ(bare->fragment(), std::nullopt);
}

struct EncodingCase {
    std::string text;
    std::string queryValue;
    std::string pathSegment;
};

TEST(Url, PercentEncodesOutsideText) {
    const EncodingCase cases[] = {
        {"AZaz09-._~", "AZaz09-._~", "AZaz09-._~"},
        {"a b&c=d+e", "a%20b%26c%3Dd%2Be", "a%20b&c=d+e"},
        {"../x/y?z#w%", "..%2Fx%2Fy%3Fz%23w%25", "..%2Fx%2Fy%3Fz%23w%25"},
        {"a:b@c!$'()*,;", "a%3Ab%40c%21%24%27%28%29%2A%2C%3B", "a:b@c!$'()*,;"},
        {"caf\u00E9", "caf%C3%A9", "caf%C3%A9"},
        {"", "", ""},
        {".", ".", "%2E"},
        {"..", "..", "%2E%2E"},
        {"...", "...", "..."},
    };
    for (const auto& c : cases) {
        // Query values encode &, =, + and ':' that a path segment may keep, and both encode '/',
        // '?', '#' and '%'. Only a path segment encodes '.' and '..', so they cannot act as dot
        // segments, while '...' passes.
        EXPECT_EQ(platform::percentEncodeQueryValue(c.text), c.queryValue) << c.text;
        EXPECT_EQ(platform::percentEncodePathSegment(c.text), c.pathSegment) << c.text;
    }
}

}  // namespace
