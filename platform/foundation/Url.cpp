/*
 * Parses addresses with libcurl's URL API and percent-encodes outside text. parse hands the text
 * to a curl handle owned by a unique_ptr whose deleter calls curl_url_cleanup, then copies each
 * component out through part. A missing component becomes "", "/" or nothing. Both encoders share
 * one template that keeps the bytes its predicate accepts and writes every other byte as %XX.
 */
#include "platform/foundation/Url.hpp"

#include <memory>

#include <curl/curl.h>

namespace platform {

namespace {

struct UrlHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

std::optional<std::string> part(CURLU* handle, CURLUPart which) {
    char* value = nullptr;
    // curl allocates the string; it is copied and then released with curl_free.
    if (curl_url_get(handle, which, &value, 0) != CURLUE_OK || value == nullptr) {
        return std::nullopt;
    }
    std::string result(value);
    curl_free(value);
    return result;
}

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

bool isPathSegmentCharacter(unsigned char c) {
    return isUnreserved(c) || std::string_view("!$&'()*+,;=:@").find(static_cast<char>(c)) != std::string_view::npos;
}

template <typename Keep>
std::string percentEncode(std::string_view text, Keep keep) {
    // Works byte by byte, so a UTF-8 "é" (0xC3 0xA9) becomes "%C3%A9" and a space becomes "%20".
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            result.push_back(ch);
        } else {
            result.push_back('%');
            result.push_back(hex[c >> 4]);
            result.push_back(hex[c & 0x0F]);
        }
    }
    return result;
}

}  // namespace

std::optional<Url> Url::parse(std::string_view text) {
    // curl reads a C string: an embedded NUL would silently cut the address short.
    if (text.empty() || text.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::unique_ptr<CURLU, UrlHandleDeleter> handle(curl_url());
    if (!handle) {
        return std::nullopt;
    }
    const std::string owned(text);
    // CURLU_NON_SUPPORT_SCHEME also accepts schemes that curl itself cannot fetch.
    if (curl_url_set(handle.get(), CURLUPART_URL, owned.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return std::nullopt;
    }
    Url url;
    url.text_ = owned;
    url.scheme_ = part(handle.get(), CURLUPART_SCHEME).value_or("");
    url.host_ = part(handle.get(), CURLUPART_HOST).value_or("");
    if (const auto port = part(handle.get(), CURLUPART_PORT)) {
        url.port_ = std::stoi(*port);  // curl has checked it is a number below 65536
    }
    url.path_ = part(handle.get(), CURLUPART_PATH).value_or("/");
    url.query_ = part(handle.get(), CURLUPART_QUERY);
    url.fragment_ = part(handle.get(), CURLUPART_FRAGMENT);
    return url;
}

std::string percentEncodeQueryValue(std::string_view text) {
    return percentEncode(text, isUnreserved);
}

std::string percentEncodePathSegment(std::string_view text) {
    // "." and ".." are dot segments: the URL parser removes them, so they would leave their segment.
    if (text == ".") return "%2E";
    if (text == "..") return "%2E%2E";
    return percentEncode(text, isPathSegmentCharacter);
}

}  // namespace platform
