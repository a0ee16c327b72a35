/*
 * Builds period-header objects behind the header interface: one answers from a stored copy of a
 * hand-built header, and one wraps any header to show its figure as pending. The pending wrapper
 * keeps shared ownership of the header it wraps and forwards every answer except the red style and
 * the two pending flags.
 */
#include "VeskSDK/model/DatePickerHeader.hpp"

namespace vesk {

namespace {

// Answers every member from its own copy of the record; pending() and pendingFailed() keep the
// interface's false.
class StoredHeader final : public DatePickerheaderProtocol {
public:
  explicit StoredHeader(DatePickerHeader header) : header_(std::move(header)) {}
  std::string title() const override { return header_.title; }
  double amount() const override { return header_.amount; }
  std::optional<std::string> subtitle() const override { return header_.subtitle; }
  std::optional<std::string> icon() const override { return header_.icon; }
  bool showRed() const override { return header_.showRed; }
  bool showAmount() const override { return header_.showAmount; }
  bool showSubtitle() const override { return header_.showSubtitle; }
  std::string leadingImage(platform::ColorScheme scheme) const override { return header_.leadingImage(scheme); }

private:
  DatePickerHeader header_;
};

}  // namespace

// An absent icon gives the empty text, and the same address serves the light and dark schemes.
std::string DatePickerHeader::leadingImage(platform::ColorScheme /*colorScheme*/) const { return icon.value_or(""); }

namespace {

// Reports pending always and red never, so no alert style appears over a figure not yet read;
// `failed` is passed through as pendingFailed().
class PendingHeader final : public DatePickerheaderProtocol {
public:
  PendingHeader(std::shared_ptr<const DatePickerheaderProtocol> header, bool failed)
      : header_(std::move(header)), failed_(failed) {}
  std::string title() const override { return header_->title(); }
  double amount() const override { return header_->amount(); }
  std::optional<std::string> subtitle() const override { return header_->subtitle(); }
  std::optional<std::string> icon() const override { return header_->icon(); }
  bool showRed() const override { return false; }
  bool showAmount() const override { return header_->showAmount(); }
  bool showSubtitle() const override { return header_->showSubtitle(); }
  std::string leadingImage(platform::ColorScheme scheme) const override { return header_->leadingImage(scheme); }
  bool pending() const override { return true; }
  bool pendingFailed() const override { return failed_; }

private:
  std::shared_ptr<const DatePickerheaderProtocol> header_;
  bool failed_;
};

}  // namespace

std::shared_ptr<const DatePickerheaderProtocol> asPendingHeader(std::shared_ptr<const DatePickerheaderProtocol> header,
                                                                bool failed) {
  return std::make_shared<PendingHeader>(std::move(header), failed);
}

std::shared_ptr<const DatePickerheaderProtocol> asDatePickerHeader(const DatePickerHeader& header) {
  return std::make_shared<StoredHeader>(header);
}

}  // namespace vesk
