/*
 * Implements the font records. LocaleFont fills every weight missing at construction with the
 * regular face name, so all eight names are present once a LocaleFont is built. FontConfig stores
 * a required Latin LocaleFont plus seven optional scripts. Both with methods build a new record
 * through the constructor, taking each given value or else the current one. Decode and encode
 * mirror each other: LocaleFont reads and writes all eight keys, and FontConfig leaves out absent
 * scripts.
 */
#include "VeskSDK/config/FontConfig.hpp"

#include <utility>

namespace vesk {

// ================================================================================================ LocaleFont

LocaleFont::LocaleFont(std::string regular, std::optional<std::string> ultraLight, std::optional<std::string> light,
                       std::optional<std::string> thin, std::optional<std::string> medium,
                       std::optional<std::string> semibold, std::optional<std::string> bold,
                       std::optional<std::string> heavy)
    : regular(regular),
      ultraLight(ultraLight.value_or(regular)),
      light(light.value_or(regular)),
      thin(thin.value_or(regular)),
      medium(medium.value_or(regular)),
      semibold(semibold.value_or(regular)),
      bold(bold.value_or(regular)),
      heavy(heavy.value_or(regular)) {}

LocaleFont LocaleFont::with(std::optional<std::string> regular, std::optional<std::string> ultraLight,
                            std::optional<std::string> light, std::optional<std::string> thin,
                            std::optional<std::string> medium, std::optional<std::string> semibold,
                            std::optional<std::string> bold, std::optional<std::string> heavy) const {
  // Each weight not given takes the current weight, not the new regular name, because every member
  // already holds a value and the constructor's fallback never fires. Example: a font built from
  // "A" alone has bold "A", and with(regular "B") keeps bold "A".
  return LocaleFont(regular.value_or(this->regular), ultraLight.value_or(this->ultraLight), light.value_or(this->light),
                    thin.value_or(this->thin), medium.value_or(this->medium), semibold.value_or(this->semibold),
                    bold.value_or(this->bold), heavy.value_or(this->heavy));
}

LocaleFont LocaleFont::decode(const platform::JsonDecoder& d) {
  // Values are read into locals in key order and then moved into the constructor. All eight hold a
  // value, so none of the constructor's fallbacks applies.
  auto regular = d.require<std::string>("regular");
  auto ultraLight = d.require<std::string>("ultraLight");
  auto light = d.require<std::string>("light");
  auto thin = d.require<std::string>("thin");
  auto medium = d.require<std::string>("medium");
  auto semibold = d.require<std::string>("semibold");
  auto bold = d.require<std::string>("bold");
  auto heavy = d.require<std::string>("heavy");
  return LocaleFont(std::move(regular), std::move(ultraLight), std::move(light), std::move(thin), std::move(medium),
                    std::move(semibold), std::move(bold), std::move(heavy));
}

void LocaleFont::encode(platform::JsonEncoder& e) const {
  // Writes all eight names, including any filled from regular. A reader therefore sees "A" under
  // bold rather than a missing key.
  e.encode("regular", regular);
  e.encode("ultraLight", ultraLight);
  e.encode("light", light);
  e.encode("thin", thin);
  e.encode("medium", medium);
  e.encode("semibold", semibold);
  e.encode("bold", bold);
  e.encode("heavy", heavy);
}

// ================================================================================================ FontConfig

FontConfig::FontConfig(LocaleFont latin, std::optional<LocaleFont> arabic, std::optional<LocaleFont> greek,
                       std::optional<LocaleFont> cyrillic, std::optional<LocaleFont> hebrew,
                       std::optional<LocaleFont> chinese, std::optional<LocaleFont> japanese,
                       std::optional<LocaleFont> korean)
    : latin(std::move(latin)),
      arabic(std::move(arabic)),
      greek(std::move(greek)),
      cyrillic(std::move(cyrillic)),
      hebrew(std::move(hebrew)),
      chinese(std::move(chinese)),
      japanese(std::move(japanese)),
      korean(std::move(korean)) {}

FontConfig FontConfig::with(std::optional<LocaleFont> latin, std::optional<LocaleFont> arabic,
                            std::optional<LocaleFont> greek, std::optional<LocaleFont> cyrillic,
                            std::optional<LocaleFont> hebrew, std::optional<LocaleFont> chinese,
                            std::optional<LocaleFont> japanese, std::optional<LocaleFont> korean) const {
  // given is one of with's by-value parameters, so moving from it leaves the caller's values
  // untouched. An empty one keeps a copy of the current script, whether present or absent.
  const auto pick = [](std::optional<LocaleFont>& given, const std::optional<LocaleFont>& current) {
    return given ? std::move(given) : current;
  };
  // Latin is not optional in the record, so it gets its own test. A given LocaleFont is moved in,
  // and otherwise the current one is copied.
  return FontConfig(latin ? std::move(*latin) : this->latin, pick(arabic, this->arabic), pick(greek, this->greek),
                    pick(cyrillic, this->cyrillic), pick(hebrew, this->hebrew), pick(chinese, this->chinese),
                    pick(japanese, this->japanese), pick(korean, this->korean));
}

FontConfig FontConfig::decode(const platform::JsonDecoder& d) {
  // Latin must be present, while each other script may be missing and then stays empty.
  auto latin = d.require<LocaleFont>("latin");
  auto arabic = d.optional<LocaleFont>("arabic");
  auto greek = d.optional<LocaleFont>("greek");
  auto cyrillic = d.optional<LocaleFont>("cyrillic");
  auto hebrew = d.optional<LocaleFont>("hebrew");
  auto chinese = d.optional<LocaleFont>("chinese");
  auto japanese = d.optional<LocaleFont>("japanese");
  auto korean = d.optional<LocaleFont>("korean");
  return FontConfig(std::move(latin), std::move(arabic), std::move(greek), std::move(cyrillic), std::move(hebrew),
                    std::move(chinese), std::move(japanese), std::move(korean));
}

void FontConfig::encode(platform::JsonEncoder& e) const {
  e.encode("latin", latin);
  // Absent scripts produce no key at all. This matches decode, which reads a missing key as an
  // empty script.
  e.encodeIfPresent("arabic", arabic);
  e.encodeIfPresent("greek", greek);
  e.encodeIfPresent("cyrillic", cyrillic);
  e.encodeIfPresent("hebrew", hebrew);
  e.encodeIfPresent("chinese", chinese);
  e.encodeIfPresent("japanese", japanese);
  e.encodeIfPresent("korean", korean);
}

}  // namespace vesk
