#pragma once
// Addresses: a strict parser (the one answer to "does this text parse as a URL") and the percent-encoding that
// every place putting outside text into an address must use.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Url {
public:
    // Parsing: an absolute URL with a scheme and, for hierarchical schemes, a host. Spaces, control characters
    // and malformed authorities are refused; nothing is guessed (no default scheme).
    static std::optional<Url> parse(std::string_view text);
    static bool isValid(std::string_view text) { return parse(text).has_value(); }

    // The text as given
    const std::string& absoluteString() const { return text_; }

    // Components, still percent-encoded as they stand in the text; the scheme in lower case
    const std::string& scheme() const { return scheme_; }
    const std::string& host() const { return host_; }
    std::optional<int> port() const { return port_; }
    const std::string& path() const { return path_; }  // "/" when the text has none
    const std::optional<std::string>& query() const { return query_; }
    const std::optional<std::string>& fragment() const { return fragment_; }

private:
    Url() = default;
    std::string text_;
    std::string scheme_;
    std::string host_;
    std::optional<int> port_;
    std::string path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

// Percent-encoding (UTF-8 bytes, upper-case hex digits)
// A query value keeps only the unreserved characters (letters, digits, "-", ".", "_", "~"): "&", "=", "+",
// "#" and "/" are encoded so outside text can never add parameters or change the address.
std::string percentEncodeQueryValue(std::string_view text);
// A path segment keeps the unreserved characters and the sub-delimiters, ":" and "@"; "/", "?", "#" and "%"
// are encoded so outside text stays inside its one segment.
std::string percentEncodePathSegment(std::string_view text);

}  // namespace platform
