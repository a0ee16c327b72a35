#pragma once
// A goal category with its icons, from "/goal/type".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "VeskSDK/core/RecordCoding.hpp"

namespace platform {
enum class ColorScheme;
}

namespace vesk {

struct VeskAuthCredentials;

// The back end's own host for pictures: the base address without a trailing "/api" path segment (only that one;
// "https://api.bank.example/api" gives "https://api.bank.example").
std::string goalHostRoot(std::string_view baseUrl);

struct GoalType {
  std::optional<std::int64_t> id{};
  std::optional<std::string> label{};
  std::optional<std::string> icon{};      // address or path, light scheme
  std::optional<std::string> iconDark{};  // address or path, dark scheme

  // The scheme's icon (absent counts as empty, no fallback between schemes) as an absolute address: unchanged when
  // it already begins with the host root, else prefixed with it; empty when that names another host, scheme or port
  // (pictureAddress). Always present.
  std::optional<std::string> getThemeIcon(platform::ColorScheme colorScheme,
                                          const VeskAuthCredentials& credentials) const;

  static GoalType decode(const platform::JsonDecoder& d);
  void encode(platform::JsonEncoder& e) const;

  auto fields() const { return std::tie(id, label, icon, iconDark); }
  friend bool operator==(const GoalType& a, const GoalType& b) { return recordsEqual(a, b); }
  static constexpr bool isHashable = true;
};

}  // namespace vesk
