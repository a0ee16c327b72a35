/*
 * Turns request bodies into checked values for the sample back end, answering every bad shape or
 * value with an ApiError 400. parseBody turns raw bytes into JSON, and each reader decodes through
 * readWith, which first insists on a JSON object and turns the decoder's errors into 400s. Each
 * reader then enforces the limits the decoder cannot express: lengths, ranges, tag counts and
 * share sums. decodeDataUrl unwraps a picture sent as a base64 data URL.
 */
#include "demo/backend/BodyReading.hpp"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Base64.hpp"

namespace demo::backend {

namespace {

// Counted on the cleaned tag list, so a body may send more than 20 raw tags if blanks and repeats
// bring it down to 20.
constexpr std::size_t kMaxTags = 20;
constexpr std::size_t kMaxTextLength = 200;

// Whitespace-only or empty text becomes "", which readTransactionChange then drops. For example, "
// rent \n" becomes "rent".
std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// An absent value passes. The limit counts bytes, so 200 bytes of multibyte UTF-8 holds fewer than
// 200 characters.
void requireShortText(const std::optional<std::string>& text, std::string_view key) {
  if (text && text->size() > kMaxTextLength) {
    throw ApiError::badRequest(std::string(key) + " must be at most " + std::to_string(kMaxTextLength) +
                               " bytes long.");
  }
}

const platform::Json& requireObject(const platform::Json& body) {
  if (!body.is_object()) throw ApiError::badRequest("The request body must be a JSON object.");
  return body;
}

// requireObject runs before decoding, so a non-object body gets its own message rather than the
// decoder's description.
template <class Fn>
auto readWith(const platform::Json& body, Fn&& read) {
  requireObject(body);
  try {
    return read(platform::JsonDecoder(body));
  } catch (const platform::DecodingError& error) {
    throw ApiError::badRequest(std::string("The request body is not valid: ") + error.what());
  }
}

}  // namespace

platform::Json parseBody(std::string_view bytes) {
  try {
    return platform::parseJson(bytes);
  } catch (const platform::DecodingError&) {
    throw ApiError::badRequest("The request body is not valid JSON.");
  }
}

void requireAmount(double value, std::string_view key, bool zeroAllowed) {
  // The isfinite test also rejects NaN, which would pass `value < 0`. With zeroAllowed false, 0 is
  // refused as "must be more than zero."
  if (!std::isfinite(value) || value < 0 || (!zeroAllowed && value == 0) || value > 1e12) {
    throw ApiError::badRequest(std::string(key) + (zeroAllowed ? " must be zero or more." : " must be more than zero."));
  }
}

TransactionChange readTransactionChange(const platform::Json& body) {
  TransactionChange change = readWith(body, [](const platform::JsonDecoder& d) {
    TransactionChange c;
    c.id = d.optional<std::int64_t>("id");
    c.isLogoValid = d.optional<bool>("is_logo_valid");
    c.isBrandValid = d.optional<bool>("is_brand_valid");
    c.userEditedBrandName = d.optional<std::string>("user_edited_brand_name");
    c.isCategoryValid = d.optional<bool>("is_category_valid");
    c.userEditedCategoryId = d.optional<std::string>("user_edited_category_id");
    c.userEditedCategoryName = d.optional<std::string>("user_edited_category_name");
    c.userNote = d.optional<std::string>("user_note");
    c.tags = d.optional<std::vector<std::string>>("tags");
    return c;
  });
  requireShortText(change.userEditedBrandName, "user_edited_brand_name");
  requireShortText(change.userEditedCategoryName, "user_edited_category_name");
  // The note has its own 1000-byte limit instead of kMaxTextLength.
  if (change.userNote && change.userNote->size() > 1000) {
    throw ApiError::badRequest("user_note must be at most 1000 bytes long.");
  }
  // Each tag is trimmed, checked for length after trimming, and kept only if non-empty and not
  // already seen, in first-seen order. For example, ["a", " a", "", "b"] becomes ["a", "b"].
  if (change.tags) {
    std::vector<std::string> tags;
    for (const std::string& tag : *change.tags) {
      std::string clean = trimmed(tag);
      requireShortText(clean, "A tag");
      if (!clean.empty() && std::find(tags.begin(), tags.end(), clean) == tags.end()) tags.push_back(std::move(clean));
    }
    if (tags.size() > kMaxTags) {
      throw ApiError::badRequest("A transaction can carry at most " + std::to_string(kMaxTags) + " tags.");
    }
    change.tags = tags;
  }
  return change;
}

double readMonthlyBudget(const platform::Json& body) {
  const double amount = readWith(body, [](const platform::JsonDecoder& d) { return d.require<double>("amount"); });
  requireAmount(amount, "amount", true);
  return amount;
}

double readFundsAmount(const platform::Json& body) {
  const auto [source, amount] = readWith(body, [](const platform::JsonDecoder& d) {
    return std::make_pair(d.require<std::string>("source"), d.require<double>("amount"));
  });
  if (source != "balance") throw ApiError::badRequest("Funds can only be added from \"balance\".");
  requireAmount(amount, "amount", false);
  return amount;
}

AllocationRequest readAllocation(const platform::Json& body) {
  return readWith(body, [](const platform::JsonDecoder& d) {
    if (d.require<std::string>("source") != "savings") {
      throw ApiError::badRequest("Only \"savings\" can be allocated to goals.");
    }
    const std::string method = d.require<std::string>("method");
    AllocationRequest request;
    // The even method returns with `even` true and no shares; "goals" is not read, so any rows
    // sent with it are ignored.
    if (method == "even") return request;
    if (method != "perc") throw ApiError::badRequest("method must be \"even\" or \"perc\".");
    request.even = false;
    double sum = 0;
    d.withMember("goals", [&](const platform::JsonDecoder& goals) {
      goals.forEachElement([&](const platform::JsonDecoder& row) {
        const auto id = row.require<std::int64_t>("id");
        const auto share = row.require<double>("perc");
        // isfinite rejects NaN and infinities before the range test.
        if (!std::isfinite(share) || share < 0 || share > 1) {
          throw ApiError::badRequest("Each perc must be a share between 0 and 1.");
        }
        sum += share;
        request.shares.emplace_back(id, share);
      });
    });
    // The tolerance absorbs rounding: 0.1 + 0.2 + 0.7 in doubles can come to just above 1 and is
    // still accepted. A sum below 1 is allowed.
    if (sum > 1.0 + 1e-6) throw ApiError::badRequest("The shares add up to more than 1.");
    return request;
  });
}

std::string decodeDataUrl(std::string_view url) {
  const std::string_view marker = ";base64,";
  // The marker may sit anywhere after the "data:" prefix; the media type between them is not
  // checked.
  const auto comma = url.find(marker);
  if (url.substr(0, 5) != "data:" || comma == std::string_view::npos) {
    throw ApiError::badRequest("image_base64 must be a base64 data URL.");
  }
  const auto bytes = platform::base64::decodeIgnoringUnknownCharacters(url.substr(comma + marker.size()));
  // A payload that decodes to no bytes is refused as well as one that fails to decode.
  if (!bytes || bytes->empty()) throw ApiError::badRequest("image_base64 does not hold valid base64 data.");
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace demo::backend
