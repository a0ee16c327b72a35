#pragma once
// The summary block the period header shows above a screen's content. A record conforms through an
// `asDatePickerHeader(record)` function declared next to it; a screen may hand the header none.

#include <memory>
#include <optional>
#include <string>

namespace platform {
enum class ColorScheme;
}

namespace vesk {

class DatePickerheaderProtocol {
public:
  virtual ~DatePickerheaderProtocol() = default;

  virtual std::string title() const = 0;
  virtual double amount() const = 0;
  virtual std::optional<std::string> subtitle() const = 0;  // shown only when showSubtitle() and present
  virtual std::optional<std::string> icon() const = 0;      // present: a leading image at leadingImage()
  virtual bool showRed() const = 0;                         // a negative amount may use the alert style
  virtual bool showAmount() const = 0;
  virtual bool showSubtitle() const = 0;
  virtual std::string leadingImage(platform::ColorScheme scheme) const = 0;
  // The figure is still being read, or its read failed before any answer: its amount and subtitle show the loading
  // look, never a figure that was not read.
  virtual bool pending() const { return false; }
  // Pending because the read failed with nothing to show: the loading look stands still.
  virtual bool pendingFailed() const { return false; }
};

// `header`, its figure pending; `failed` when its read failed before any answer.
std::shared_ptr<const DatePickerheaderProtocol> asPendingHeader(std::shared_ptr<const DatePickerheaderProtocol> header,
                                                                bool failed = false);

}  // namespace vesk
