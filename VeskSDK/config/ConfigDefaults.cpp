// The built-in defaults of the global section, and the asset getters that fall back to them.

#include "VeskSDK/config/Config.hpp"

namespace vesk::config {

namespace {

using Palette = Global::ColorTheme::Palette;
using Style = Global::Typography::Style;
using TextfieldColors = Global::TextFields::TextfieldColors;
using TextfieldColorTheme = Global::TextFields::TextfieldColorTheme;
using DateRangeColors = Global::DateRangeButton::DateRangeColors;

// Builds the light palette when dark is false and the dark one when it is true. Only the fields
// chosen by a ternary differ between the two. Each call returns a new object, so the light and
// dark palettes never share storage, and a merge that assigns into one leaves the other untouched.
std::shared_ptr<Palette> defaultPalette(bool dark) {
  return std::make_shared<Palette>(Palette{
      // The light value on the dark backgrounds left filled buttons' labels (drawn in the background colour) and
      // primary-tinted icons unreadable; the secondary green keeps 4.5:1 with both dark backgrounds.
      .primary = dark ? "#469B93" : "#002E2A",
      .secondary = "#469B93",
      .error = "#E86161",
      .success = "#4BB543",
      .warning = "#FFAA59",
      .accent = "#EDF5F4",
      .active = dark ? "#B3C0BF" : "#469B93",
      .hint = dark ? "#B3C0BF" : "#66827F",
      .foreground = dark ? "#FFFFFF" : "#002E2A",
      .background = dark ? "#151515" : "#FFFFFF",
      .cardBackground = dark ? "#2A292E" : "#FFFFFF",
      .successBackground = "#EDF5F4",
      .errorBackground = "#FCEFEF",
      .warnBackground = "#FFF5E3",
      .badgeForeground = "#FFFFFF",
      .badgeBackground = "#469B93",
      .switchColor = "#469B93",
  });
}

// Every default text style uses the same font. Only the weight, size and line height vary, passed
// in that order. For example, style(600, 20, 30) gives weight 600, size 20 and line height 30.
std::shared_ptr<Style> style(std::int64_t weight, std::int64_t size, std::int64_t lineHeight) {
  return std::make_shared<Style>(Style{.font = "Poppins", .weight = weight, .size = size, .lineHeight = lineHeight});
}

// The five colours are taken by value and moved in. The focused background is fixed empty for
// every default colour set built here.
std::shared_ptr<TextfieldColors> textfieldColors(std::string background, std::string foreground, std::string outline,
                                                 std::string focusedOutline, std::string hint) {
  return std::make_shared<TextfieldColors>(TextfieldColors{
      .background = std::move(background),
      .foreground = std::move(foreground),
      .focusedBackground = "",
      .outline = std::move(outline),
      .focusedOutline = std::move(focusedOutline),
      .hint = std::move(hint),
  });
}

// Returns a new record on each call, so the light and dark entries of the default button theme are
// separate objects with equal colours.
std::shared_ptr<DateRangeColors> defaultDateRangeColors() {
  return std::make_shared<DateRangeColors>(DateRangeColors{.background = "#F2F5F7", .foreground = "#000000"});
}

}  // namespace

// Assembles the full default global section from new objects on each call. Scalar records such as
// buttons, tiles, structure, the card shadow and the date-range button structure take their member
// defaults.
std::shared_ptr<Global> Global::defaultGlobal() {
  // The text-field and search-field themes are built first, then moved into their constructors.
  auto textfieldTheme = std::make_shared<TextfieldColorTheme>(TextfieldColorTheme{
      .light = textfieldColors("", "#000000", "#E6EAEA", "#002E2A", "#69778C"),
      .dark = textfieldColors("", "#FFFFFF", "#3E3E3E", "#FFFFFF", "#69778C"),
  });
  // Search fields use separate colour sets from text fields. Their outline and focused outline
  // match the background in light mode.
  auto searchfieldTheme = std::make_shared<TextfieldColorTheme>(TextfieldColorTheme{
      .light = textfieldColors("#E6EAEA", "#000000", "#E6EAEA", "#E6EAEA", "#99ABAA"),
      .dark = textfieldColors("#2A292E", "", "#2A292E", "#2A292E", "#99ABAA"),
  });
  // The search-field arguments are radius 10, border 1, label padding 8, horizontal padding 18 and
  // vertical padding 12. Text fields differ only in their paddings, 10 and 10.
  return std::make_shared<Global>(Global{
      .palette = std::make_shared<ColorTheme>(
          ColorTheme{.light = defaultPalette(false), .dark = defaultPalette(true), .ignoreDarkMode = false}),
      .typography = std::make_shared<Typography>(Typography{
          .h0 = style(600, 20, 30),
          .h1 = style(600, 16, 24),
          .h2 = style(500, 16, 24),
          .body = style(400, 14, 14),
          .hint = style(400, 12, 12),
          .action = style(400, 16, 24),
          .summary = style(500, 14, 24),
      }),
      .searchfields = std::make_shared<Searchfields>(10, 1, 8, 18, 12, /*prependSearchIcon=*/false,
                                                     /*showLabel=*/false, /*outlined=*/false, /*allowEmoji=*/true,
                                                     std::move(searchfieldTheme)),
      .textfields = std::make_shared<TextFields>(10, 1, 8, 10, 10, /*showLabel=*/true, /*outlined=*/true,
                                                 /*allowEmoji=*/true, std::move(textfieldTheme)),
      .buttons = std::make_shared<Buttons>(),
      .cards = std::make_shared<Cards>(Cards{.shadow = std::make_shared<Cards::Shadow>()}),
      .tiles = std::make_shared<Tiles>(),
      .structure = std::make_shared<Structure>(),
      .dateRangeButton = std::make_shared<DateRangeButton>(DateRangeButton{
          .theme = std::make_shared<DateRangeButton::DateRangeColorTheme>(DateRangeButton::DateRangeColorTheme{
              .light = defaultDateRangeColors(), .dark = defaultDateRangeColors()}),
          .structure = std::make_shared<DateRangeButton::DateRangeButtonStructure>(),
      }),
      .assets = std::make_shared<Assets>(Assets{
          .calendar = "vesk_sdk_asset_calendar",
          .filter = "vesk_sdk_asset_filter",
          .arrowUp = "vesk_sdk_asset_arrow_up",
          .arrowDown = "vesk_sdk_asset_arrow_down",
          .arrowLeft = "",
          .arrowRight = "",
          .chevronLeft = "",
          .chevronRight = "",
          .income = "vesk_sdk_asset_income",
          .expense = "vesk_sdk_asset_expenses",
          .check = "",
          .noTransaction = "vesk_sdk_asset_no_data",
          .budgetFeature = "vesk_sdk_asset_budget_img",
          .goalFeature = "vesk_sdk_asset_goal_img",
          .noAchievedGoal = "vesk_sdk_asset_no_achieved_goal_img",
          .savingsFeature = "vesk_sdk_asset_savings_img",
          .noData = "vesk_sdk_asset_no_data",
          .summaryBad = "vesk_sdk_asset_summary_bad",
          .summaryWarn = "vesk_sdk_asset_summary_warn",
          .summaryGood = "vesk_sdk_asset_summary_good",
          .feedbackSuccess = "vesk_sdk_asset_feedback_success",
      }),
  });
}

// ================================================================================================ Asset getters

namespace {

// An empty configured name falls back to the name of a freshly built default configuration, as start-up builds
// it; nothing is cached, so the fallback always reflects the built-in table.
std::string assetOrDefault(const std::string& configured, std::string Global::Assets::*field) {
  // A name set by the host is returned as it is. Only an empty name falls back to the default.
  if (!configured.empty()) return configured;
  // Builds a whole default configuration on each fallback call, so the default is recomputed every
  // time.
  const auto fresh = Config::makeDefault();
  // The pointer to member selects the same asset field from the fresh defaults as the one that was
  // empty. For example, &Assets::income gives "vesk_sdk_asset_income".
  return (*fresh->global->assets).*field;
}

}  // namespace

// Each getter passes its own field, along with the pointer to that same field, so the fallback
// always reads the matching default name.
std::string Global::Assets::getCalendar() const { return assetOrDefault(calendar, &Assets::calendar); }
std::string Global::Assets::getFilter() const { return assetOrDefault(filter, &Assets::filter); }
std::string Global::Assets::getArrowUp() const { return assetOrDefault(arrowUp, &Assets::arrowUp); }
std::string Global::Assets::getArrowDown() const { return assetOrDefault(arrowDown, &Assets::arrowDown); }
// The default chevron-right name is empty, so this getter can still return an empty name when the
// host also leaves it empty.
std::string Global::Assets::getChevronRight() const { return assetOrDefault(chevronRight, &Assets::chevronRight); }
std::string Global::Assets::getIncome() const { return assetOrDefault(income, &Assets::income); }
std::string Global::Assets::getExpense() const { return assetOrDefault(expense, &Assets::expense); }
// The default check name is empty as well, so an empty configured value stays empty here too.
std::string Global::Assets::getCheck() const { return assetOrDefault(check, &Assets::check); }
std::string Global::Assets::getGoalFeature() const { return assetOrDefault(goalFeature, &Assets::goalFeature); }
std::string Global::Assets::getNoAchievedGoal() const {
  return assetOrDefault(noAchievedGoal, &Assets::noAchievedGoal);
}
std::string Global::Assets::getSavingsFeature() const {
  return assetOrDefault(savingsFeature, &Assets::savingsFeature);
}
std::string Global::Assets::getNoData() const { return assetOrDefault(noData, &Assets::noData); }
std::string Global::Assets::getSummaryBad() const { return assetOrDefault(summaryBad, &Assets::summaryBad); }
std::string Global::Assets::getSummaryGood() const { return assetOrDefault(summaryGood, &Assets::summaryGood); }
std::string Global::Assets::getFeedbackSuccess() const {
  return assetOrDefault(feedbackSuccess, &Assets::feedbackSuccess);
}

}  // namespace vesk::config
