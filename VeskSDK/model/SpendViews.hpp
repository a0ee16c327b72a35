#pragma once
// The tile and period-header views shared by the spend records (internal to the model): both records answer
// id(), title(), subtitle() and leadingImage() themselves, and carry `amount`.

#include <optional>
#include <string>

#include "VeskSDK/model/DatePickerheaderProtocol.hpp"
#include "VeskSDK/model/TileProtocol.hpp"

namespace vesk::model {

template <class Spend>
class SpendTile final : public TileProtocol {
public:
  explicit SpendTile(Spend spend) : spend_(std::move(spend)) {}
  EitherIntOrString id() const override { return spend_.id(); }
  std::string title() const override { return spend_.title(); }
  std::optional<std::string> subtitle() const override { return spend_.subtitle(); }
  std::optional<std::string> trailing() const override { return std::nullopt; }
  double value() const override { return spend_.amount; }
  std::string leadingImage(platform::ColorScheme scheme) const override { return spend_.leadingImage(scheme); }

private:
  Spend spend_;
};

// No icon; red and amount always shown; the subtitle unless the record says otherwise (showSubtitle()).
template <class Spend>
class SpendHeader final : public DatePickerheaderProtocol {
public:
  explicit SpendHeader(Spend spend) : spend_(std::move(spend)) {}
  std::string title() const override { return spend_.title(); }
  double amount() const override { return spend_.amount; }
  std::optional<std::string> subtitle() const override { return spend_.subtitle(); }
  std::optional<std::string> icon() const override { return std::nullopt; }
  bool showRed() const override { return true; }
  bool showAmount() const override { return true; }
  bool showSubtitle() const override {
    if constexpr (requires { spend_.showSubtitle(); }) {
      return spend_.showSubtitle();
    } else {
      return true;
    }
  }
  std::string leadingImage(platform::ColorScheme scheme) const override { return spend_.leadingImage(scheme); }

private:
  Spend spend_;
};

}  // namespace vesk::model
