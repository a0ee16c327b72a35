#pragma once
// Theme classes for hosts written in Objective-C: the same names as the public theme records (ColorTheme,
// ButtonTheme, ...) but separate types, here in `vesk::objc`, registered with the archiver under the bare names.
// Plain mutable data with keyed archiving (archive keys = property names); nothing in the kit creates or reads
// them, and nothing converts them to or from the value records. Their defaults differ from the records' on purpose.
//
//   auto bytes = vesk::objc::archivedData(*ButtonTheme::defaultValue());
//   auto theme = vesk::objc::unarchivedObject<ButtonTheme>(*bytes);   // null when refused or damaged

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/foundation/KeyedArchiver.hpp"
#include "platform/foundation/KeyedUnarchiver.hpp"

namespace vesk::objc {

// ------------------------------------------------------------------------------------------------ Control themes

// `type` is an integer the classes only store and archive (0 by default); it maps to no outline kind.
template <class Self>
class ControlThemeObject {
 public:
  static constexpr bool supportsSecureCoding = true;

  ControlThemeObject(std::int64_t type, double borderRadius, double strokeWidth, bool outlined)
      : type(type), borderRadius(borderRadius), strokeWidth(strokeWidth), outlined(outlined) {}

  // A new instance on every call: type 0, radius 10.0, stroke 2.0, not outlined (the same for both classes).
  static std::shared_ptr<Self> defaultValue() { return std::make_shared<Self>(0, 10.0, 2.0, false); }

  // Restores from the plain initial state: a missing key reads as 0, 0.0 or false, never as the class default.
  static std::shared_ptr<Self> initWithCoder(platform::KeyedUnarchiver& coder) {
    auto object = std::make_shared<Self>(0, 0.0, 0.0, false);
    object->type = coder.decodeInt64("type");
    object->borderRadius = coder.decodeDouble("borderRadius");
    object->strokeWidth = coder.decodeDouble("strokeWidth");
    object->outlined = coder.decodeBool("outlined");
    return object;
  }

  void encodeWithCoder(platform::KeyedArchiver& coder) const {
    coder.encodeInt64("type", type);
    coder.encodeDouble("borderRadius", borderRadius);
    coder.encodeDouble("strokeWidth", strokeWidth);
    coder.encodeBool("outlined", outlined);
  }

  std::int64_t type;
  double borderRadius;
  double strokeWidth;
  bool outlined;
};

class ButtonTheme final : public ControlThemeObject<ButtonTheme> {
 public:
  static constexpr std::string_view className = "ButtonTheme";
  using ControlThemeObject::ControlThemeObject;
};

class TextFieldTheme final : public ControlThemeObject<TextFieldTheme> {
 public:
  static constexpr std::string_view className = "TextFieldTheme";
  using ControlThemeObject::ControlThemeObject;
};

// ------------------------------------------------------------------------------------------------ Colours

class ColorTheme final {
 public:
  static constexpr std::string_view className = "ColorTheme";
  static constexpr bool supportsSecureCoding = true;

  ColorTheme(std::optional<std::string> primary, std::optional<std::string> secondary,
             std::optional<std::string> background, std::optional<std::string> foreground,
             std::optional<std::string> cardBackground, std::optional<std::string> cardForeground);

  // New instances on every call.
  static std::shared_ptr<ColorTheme> defaultValue();
  static std::shared_ptr<ColorTheme> defaultDarkValue();

  static std::shared_ptr<ColorTheme> initWithCoder(platform::KeyedUnarchiver& coder);
  void encodeWithCoder(platform::KeyedArchiver& coder) const;

  std::optional<std::string> primary, secondary, background, foreground, cardBackground, cardForeground;
};

// ------------------------------------------------------------------------------------------------ Fonts

class LocaleFont final {
 public:
  static constexpr std::string_view className = "LocaleFont";
  static constexpr bool supportsSecureCoding = false;

  // Every weight passed as nothing takes the regular name (restoring an archive does not).
  LocaleFont(std::optional<std::string> regular, std::optional<std::string> ultraLight,
             std::optional<std::string> light, std::optional<std::string> thin, std::optional<std::string> medium,
             std::optional<std::string> semibold, std::optional<std::string> bold, std::optional<std::string> heavy);

  static std::shared_ptr<LocaleFont> initWithCoder(platform::KeyedUnarchiver& coder);
  void encodeWithCoder(platform::KeyedArchiver& coder) const;

  std::optional<std::string> regular, ultraLight, light, thin, medium, semibold, bold, heavy;
};

class FontConfig final {
 public:
  static constexpr std::string_view className = "FontConfig";
  static constexpr bool supportsSecureCoding = false;

  // Stored as given; every script may be null, Latin included, and none falls back to another.
  FontConfig(std::shared_ptr<LocaleFont> latin, std::shared_ptr<LocaleFont> arabic, std::shared_ptr<LocaleFont> greek,
             std::shared_ptr<LocaleFont> cyrillic, std::shared_ptr<LocaleFont> hebrew,
             std::shared_ptr<LocaleFont> chinese, std::shared_ptr<LocaleFont> japanese,
             std::shared_ptr<LocaleFont> korean);

  static std::shared_ptr<FontConfig> initWithCoder(platform::KeyedUnarchiver& coder);
  void encodeWithCoder(platform::KeyedArchiver& coder) const;

  std::shared_ptr<LocaleFont> latin, arabic, greek, cyrillic, hebrew, chinese, japanese, korean;
};

// ------------------------------------------------------------------------------------------------ VeskConfig

// Plain holder of the seven parts, stored as given (no defaults filled in). It has no archive form.
class VeskConfig final {
 public:
  VeskConfig(std::shared_ptr<ColorTheme> colorTheme, std::shared_ptr<ColorTheme> darkTheme,
             std::optional<double> borderRadius, std::optional<double> verticalPadding,
             std::shared_ptr<FontConfig> fontConfig, std::shared_ptr<ButtonTheme> buttonTheme,
             std::shared_ptr<TextFieldTheme> textFieldTheme);

  std::shared_ptr<ColorTheme> colorTheme;
  std::shared_ptr<ColorTheme> darkTheme;
  std::optional<double> borderRadius;
  std::optional<double> verticalPadding;
  std::shared_ptr<FontConfig> fontConfig;
  std::shared_ptr<ButtonTheme> buttonTheme;
  std::shared_ptr<TextFieldTheme> textFieldTheme;
};

// ------------------------------------------------------------------------------------------------ Archives

// The archive of one object, its class name at the root. Nothing when the object refuses to be archived (its
// encodeWithCoder answers false).
template <class T>
std::optional<std::vector<std::uint8_t>> archivedData(const T& object) {
  platform::KeyedArchiver archiver{std::string(T::className)};
  if constexpr (std::is_same_v<decltype(object.encodeWithCoder(archiver)), bool>) {
    if (!object.encodeWithCoder(archiver)) return std::nullopt;
  } else {
    object.encodeWithCoder(archiver);
  }
  return archiver.encodedData();
}

// Restores an object of class T from an archive whose root must be of class T. With `requiringSecureCoding` (the
// default) a class without secure-coding support is refused outright, as the platform's secure unarchiver does.
// Null for a refused class, a damaged archive, or an object that fails its own restore.
template <class T>
std::shared_ptr<T> unarchivedObject(std::span<const std::uint8_t> data, bool requiringSecureCoding = true) {
  if (requiringSecureCoding && !T::supportsSecureCoding) return nullptr;
  auto coder = platform::KeyedUnarchiver::forReading(data, {std::string(T::className)});
  if (coder.error()) return nullptr;
  std::shared_ptr<T> object = T::initWithCoder(coder);
  if (coder.error()) return nullptr;
  return object;
}

}  // namespace vesk::objc
