/*
 * Maps each review status to its wire text through one table, so that encoding and decoding agree.
 * It also codes the review record, whose three fields are all optional. Decoding a status reads a
 * string, looks it up in the table and reports data corruption for any text that is not listed.
 */
#include "VeskSDK/model/Review.hpp"

#include <array>
#include <utility>

namespace vesk {

namespace {
// One table serves both directions. A status added to the enum also needs a row here; without one,
// rawValue gives an empty view and its text is rejected on decode.
constexpr std::array<std::pair<Status, std::string_view>, 5> rawValues{{
    {Status::closed, "closed"},
    {Status::reported, "reported"},
    {Status::pending, "pending"},
    {Status::inProgress, "in_progress"},
    {Status::updated, "updated"},
}};
}  // namespace

std::string_view rawValue(Status status) {
  for (const auto& [value, raw] : rawValues) {
    if (value == status) return raw;
  }
  return {};
}

std::optional<Status> statusFromRawValue(std::string_view raw) {
  for (const auto& [value, text] : rawValues) {
    if (text == raw) return value;
  }
  return std::nullopt;
}

Review Review::decode(const platform::JsonDecoder& d) {
  Review review;
  review.status = d.optional<Status>("status");
  review.reportOpenDate = d.optional<std::string>("report_open_date");
  review.reportCloseDate = d.optional<std::string>("report_close_date");
  return review;
}

void Review::encode(platform::JsonEncoder& e) const {
  e.encodeIfPresent("status", status);
  e.encodeIfPresent("report_open_date", reportOpenDate);
  e.encodeIfPresent("report_close_date", reportCloseDate);
}

// An empty optional compares unequal to every status, so a missing status counts as not open. Of
// the five statuses, closed is the only one that is not open.
bool isOpenReport(const std::optional<Status>& status) {
  return status == Status::reported || status == Status::pending || status == Status::inProgress ||
         status == Status::updated;
}

}  // namespace vesk

vesk::Status platform::JsonCoder<vesk::Status>::decode(const JsonDecoder& d) {
  const std::string& raw = d.readString();
  const std::optional<vesk::Status> status = vesk::statusFromRawValue(raw);
  // The message quotes the received text; for example, "done" gives: "done" is not a review
  // status.
  if (!status) d.fail(DecodingError::Kind::dataCorrupted, "\"" + raw + "\" is not a review status");
  return *status;
}
