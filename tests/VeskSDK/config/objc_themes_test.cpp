// Theme classes for Objective-C hosts and VeskConfigWrapper: defaults, keyed-archive round trips, restores from
// partial archives, the class check of secure coding, and the wrapper's failures.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ConfigFixtures.hpp"
#include "VeskSDK/config/ObjcThemes.hpp"
#include "VeskSDK/config/VeskConfigWrapper.hpp"
#include "VeskSDK/core/RecordCoding.hpp"

namespace vesk {
namespace {

using testing::CapturingErrorLogger;

template <class T>
std::vector<std::uint8_t> archive(const T& object) {
  // `EXPECT_TRUE` marks the test failed when archiving fails. The helper then returns an empty
  // vector so the test can carry on.
  auto bytes = objc::archivedData(object);
  EXPECT_TRUE(bytes);
  return bytes.value_or(std::vector<std::uint8_t>{});
}

// An archive of `className` holding only what `write` puts in it.
template <class Write>
std::vector<std::uint8_t> handWritten(const char* className, Write write) {
  // The archiver is named by the class it claims to hold. Only the keys `write` adds go into it,
  // which is how partial and mismatched archives are built.
  platform::KeyedArchiver archiver(className);
  write(archiver);
  return archiver.encodedData();
}

TEST(ObjcThemeDefaults, DifferFromTheValueRecords) {
  // Both the Objective-C button theme and the text field theme default to type 0.
  for (const auto& theme : {objc::ButtonTheme::defaultValue()->type, objc::TextFieldTheme::defaultValue()->type}) {
    EXPECT_EQ(theme, 0);
  }
  const auto button = objc::ButtonTheme::defaultValue();
  const auto field = objc::TextFieldTheme::defaultValue();
  // The border radius here is 10.0, while the value record `ButtonTheme` defaults to 70.0 (see the
  // copies tests).
  EXPECT_EQ(button->borderRadius, 10.0);
  EXPECT_EQ(field->strokeWidth, 2.0);
  EXPECT_FALSE(field->outlined);
  const auto dark = objc::ColorTheme::defaultDarkValue();
  EXPECT_EQ(dark->primary, "0b6666");
  EXPECT_EQ(dark->background, "000000");
  EXPECT_EQ(dark->cardBackground, "000000");
  EXPECT_EQ(dark->cardForeground, "ffffff");
  // Every call gives a new instance.
  EXPECT_NE(objc::ColorTheme::defaultValue(), objc::ColorTheme::defaultValue());
}

TEST(ObjcThemeArchives, RoundTripsKeepEveryProperty) {
  const objc::ButtonTheme button(3, 8.5, 1.25, true);
  const auto restoredButton = objc::unarchivedObject<objc::ButtonTheme>(archive(button));
  ASSERT_NE(restoredButton, nullptr);
  EXPECT_EQ(restoredButton->type, 3);
  EXPECT_EQ(restoredButton->borderRadius, 8.5);
  EXPECT_EQ(restoredButton->strokeWidth, 1.25);
  EXPECT_TRUE(restoredButton->outlined);

  // `secondary` is given as nullopt and must come back absent, not as an empty string.
  const objc::ColorTheme colors("a", std::nullopt, "c", "d", "e", "f");
  const auto restoredColors = objc::unarchivedObject<objc::ColorTheme>(archive(colors));
  ASSERT_NE(restoredColors, nullptr);
  EXPECT_EQ(restoredColors->primary, "a");
  EXPECT_EQ(restoredColors->secondary, std::nullopt);
  EXPECT_EQ(restoredColors->cardForeground, "f");
}

TEST(ObjcThemeArchives, FilledInFontNamesSurviveButPartialArchivesStayPartial) {
  const auto font = std::make_shared<objc::LocaleFont>("Face", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                       std::nullopt, "Face-Bold", std::nullopt);
  const objc::FontConfig fonts(font, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  // Secure coding is turned off because a `LocaleFont` archive restored with secure coding gives
  // null (see the secure coding test).
  const auto restored = objc::unarchivedObject<objc::FontConfig>(archive(fonts), /*requiringSecureCoding=*/false);
  ASSERT_NE(restored, nullptr);
  ASSERT_NE(restored->latin, nullptr);
  EXPECT_EQ(restored->latin->heavy, "Face");
  EXPECT_EQ(restored->latin->bold, "Face-Bold");
  // A font slot passed as nullptr stays null after the round trip.
  EXPECT_EQ(restored->arabic, nullptr);

  const auto partial = objc::unarchivedObject<objc::LocaleFont>(
      handWritten("LocaleFont", [](auto& a) { a.encodeString("regular", "Only"); }), false);
  ASSERT_NE(partial, nullptr);
  EXPECT_EQ(partial->regular, "Only");
  EXPECT_EQ(partial->bold, std::nullopt);
}

TEST(ObjcThemeArchives, MissingKeysReadAsZeroValuesNotAsDefaults) {
  // An archive with no keys at all still restores. Each property reads as zero or false, not as
  // the `defaultValue` numbers such as 10.0.
  const auto restored = objc::unarchivedObject<objc::ButtonTheme>(handWritten("ButtonTheme", [](auto&) {}));
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->type, 0);
  EXPECT_EQ(restored->borderRadius, 0.0);
  EXPECT_EQ(restored->strokeWidth, 0.0);
  EXPECT_FALSE(restored->outlined);
}

TEST(ObjcThemeArchives, SecureCodingRefusesOtherClassesAndClassesWithoutSupport) {
  const auto buttonArchive = archive(*objc::ButtonTheme::defaultValue());
  // The archive names ButtonTheme, so asking for ColorTheme or TextFieldTheme yields null.
  EXPECT_EQ(objc::unarchivedObject<objc::ColorTheme>(buttonArchive), nullptr);
  EXPECT_EQ(objc::unarchivedObject<objc::TextFieldTheme>(buttonArchive), nullptr);
  const objc::LocaleFont font("Face", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                              std::nullopt, std::nullopt);
  // With secure coding required, `LocaleFont` refuses to restore. Without it, the same bytes
  // restore.
  EXPECT_EQ(objc::unarchivedObject<objc::LocaleFont>(archive(font)), nullptr);
  EXPECT_NE(objc::unarchivedObject<objc::LocaleFont>(archive(font), false), nullptr);
  // A nested object of a class the reader does not allow fails the whole restore.
  const auto sneaky = handWritten("FontConfig", [](auto& a) {
    platform::KeyedArchiver nested("ButtonTheme");
    a.encodeObject("latin", nested);
  });
  EXPECT_EQ(objc::unarchivedObject<objc::FontConfig>(sneaky, false), nullptr);
  const std::vector<std::uint8_t> garbage{1, 2, 3};
  // Bytes that are not an archive at all give null and do not throw.
  EXPECT_EQ(objc::unarchivedObject<objc::ButtonTheme>(garbage), nullptr);
}

// ------------------------------------------------------------------------------------------------ Wrapper

std::shared_ptr<VeskConfigWrapper> restoreWrapper(const std::vector<std::uint8_t>& bytes) {
  // Every wrapper restore here turns off secure coding.
  return objc::unarchivedObject<VeskConfigWrapper>(bytes, /*requiringSecureCoding=*/false);
}

TEST(VeskConfigWrapperArchive, RoundTripKeepsTheRecord) {
  const VeskConfig record(ColorTheme{.primary = "ABCDEF"}, std::nullopt, 4.0, std::nullopt,
                          FontConfig(LocaleFont("Face")));
  const auto restored = restoreWrapper(archive(VeskConfigWrapper(record)));
  ASSERT_NE(restored, nullptr);
  // The restored record is compared through its JSON encoding.
  EXPECT_EQ(jsonData(restored->veskConfig), jsonData(record));
}

TEST(VeskConfigWrapperArchive, MissingDataFailsSilently) {
  CapturingErrorLogger logger;
  // Two cases fail without logging anything: the "veskConfigData" key is missing, or it holds a
  // string in place of data.
  EXPECT_EQ(restoreWrapper(handWritten("VeskSDK.VeskConfigWrapper", [](auto&) {})), nullptr);
  EXPECT_EQ(
      restoreWrapper(handWritten("VeskSDK.VeskConfigWrapper", [](auto& a) { a.encodeString("veskConfigData", "{}"); })),
      nullptr);
  EXPECT_TRUE(logger.errors.empty());
}

TEST(VeskConfigWrapperArchive, UndecodableDataFailsAndReportsOnce) {
  const auto bytes = handWritten("VeskSDK.VeskConfigWrapper", [](auto& a) {
    // As the decoding table shows, a border radius given as a string does not decode as a
    // `VeskConfig`.
    const std::string json = R"({"border_radius":"wide"})";
    a.encodeData("veskConfigData", std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
  });
  {
    CapturingErrorLogger logger;
    EXPECT_EQ(restoreWrapper(bytes), nullptr);
    ASSERT_EQ(logger.errors.size(), 1u);
    // The decoding failure is logged exactly once, as a `DataValidationError`.
    EXPECT_NE(dynamic_cast<const VeskError::DataValidationError*>(logger.errors[0].get()), nullptr);
  }
  EXPECT_EQ(restoreWrapper(bytes), nullptr);  // without a logger: silently
}

TEST(VeskConfigWrapperArchive, UnencodableRecordFailsTheArchive) {
  CapturingErrorLogger logger;
  // An infinite border radius cannot be encoded as JSON.
  const VeskConfigWrapper wrapper(VeskConfig(std::nullopt, std::nullopt, std::numeric_limits<double>::infinity()));
  platform::KeyedArchiver archiver{std::string(VeskConfigWrapper::className)};
  EXPECT_FALSE(wrapper.encodeWithCoder(archiver));
  EXPECT_EQ(objc::archivedData(wrapper), std::nullopt);
  // Both the direct `encodeWithCoder` call and `archivedData` log an error.
  EXPECT_EQ(logger.errors.size(), 2u);                         // one per archive attempt
  EXPECT_EQ(restoreWrapper(archiver.encodedData()), nullptr);  // nothing was written under the key
}

}  // namespace
}  // namespace vesk
