#pragma once
// A hand-built summary block for the period header; never read from or written to JSON.

#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/model/DatePickerheaderProtocol.hpp"

namespace vesk {

struct DatePickerHeader {
  std::string title{};
  double amount = 0;
  std::optional<std::string> subtitle{};
  std::optional<std::string> icon{};  // leading image address; absent for none
  bool showRed = false;
  bool showAmount = false;
  bool showSubtitle = false;

  // `icon`, or empty text; the scheme is not used.
  std::string leadingImage(platform::ColorScheme colorScheme) const;
};

std::shared_ptr<const DatePickerheaderProtocol> asDatePickerHeader(const DatePickerHeader& header);

}  // namespace vesk
