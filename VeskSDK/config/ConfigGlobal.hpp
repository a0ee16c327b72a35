/*
 * Declares the "global" section of the configuration tree as nested records. Each record has the
 * same trio: a static decode that builds a fresh node from a JSON object, an encode that writes it
 * back, and, on most records, a merge that overlays another node. Because of their decode and
 * encode, the records meet the config::Node concept, so a parent decodes them with
 * require<std::shared_ptr<Node>> and encodes them through the shared_ptr coder. That coder writes
 * JSON null for an empty pointer. Searchfields extends TextFields by one flag and shares its key
 * reading through decodeFields.
 */
#pragma once
// The kit-wide half of the configuration tree (`Config::Global`, key "global" of the VeskConfig asset): palette,
// typography, text and search fields, buttons, cards, tiles, structure switches, the period button and the image
// asset names.
//
// Record pattern shared by every node here: a reference type with plain fields, nested nodes held by shared_ptr,
// every JSON key required (kebab-case, matched exactly), unknown keys ignored. `merge(with)` overlays a host's node
// in place, so every holder of the default objects sees the host's values; an absent (null) argument changes
// nothing, and texts are copied even when empty.

#include <cstdint>
#include <memory>
#include <string>

#include "VeskSDK/config/ConfigNode.hpp"

namespace vesk::config {

// The section object itself is ten shared pointers to its nodes, declared below the node types
// they point at.
class Global {
 public:
  // ---------------------------------------------------------------------------------------------- Palette
  struct ColorTheme {
    // Colours are held as text, one field per role. Each of the seventeen fields is its own
    // required key, spelled in kebab-case, so cardBackground is read from "card-background" and
    // switchColor from "switch-color".
    struct Palette {
      std::string primary, secondary, error, success, warning, accent, active, hint, foreground, background,
          cardBackground, successBackground, errorBackground, warnBackground, badgeForeground, badgeBackground,
          switchColor;

      void merge(const std::shared_ptr<Palette>& other);
      static std::shared_ptr<Palette> decode(const platform::JsonDecoder& d);
      void encode(platform::JsonEncoder& e) const;
    };

    std::shared_ptr<Palette> light;
    std::shared_ptr<Palette> dark;
    bool ignoreDarkMode = false;

    void merge(const std::shared_ptr<ColorTheme>& other);
    static std::shared_ptr<ColorTheme> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  // ---------------------------------------------------------------------------------------------- Typography
  struct Typography {
    struct Style {
      std::string font;
      // Weight, size and lineHeight are whole numbers (std::int64_t), unlike the double paddings
      // of the text fields. A fresh Style starts with lineHeight equal to size, 14 and 14.
      std::int64_t weight = 400;
      std::int64_t size = 14;
      std::int64_t lineHeight = 14;

      void merge(const std::shared_ptr<Style>& other);
      static std::shared_ptr<Style> decode(const platform::JsonDecoder& d);
      void encode(platform::JsonEncoder& e) const;
    };

    // These are seven separate Style nodes. If two of these pointers ever share one object,
    // merging through one also changes the other, because merge writes in place.
    std::shared_ptr<Style> h0, h1, h2, body, hint, action, summary;

    void merge(const std::shared_ptr<Typography>& other);
    static std::shared_ptr<Typography> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  // ---------------------------------------------------------------------------------------------- Text fields
  class TextFields {
   public:
    struct TextfieldColors {
      // The empty text means "no colour" (drawn transparent); an empty focusedBackground keeps `background`.
      std::string background, foreground, focusedBackground, outline, focusedOutline, hint;

      void merge(const std::shared_ptr<TextfieldColors>& other);
      static std::shared_ptr<TextfieldColors> decode(const platform::JsonDecoder& d);
      void encode(platform::JsonEncoder& e) const;
    };

    // This theme declares no merge of its own; only its light and dark TextfieldColors nodes have
    // one.
    struct TextfieldColorTheme {
      std::shared_ptr<TextfieldColors> light;
      std::shared_ptr<TextfieldColors> dark;

      static std::shared_ptr<TextfieldColorTheme> decode(const platform::JsonDecoder& d);
      void encode(platform::JsonEncoder& e) const;
    };

    // There is no default constructor, so every value must be supplied. That is why the protected
    // decodeFields hands back a complete TextFields by value rather than filling an empty one.
    TextFields(double radius, double border, double labelPadding, double horizontalPadding, double verticalPadding,
               bool showLabel, bool outlined, bool allowEmoji, std::shared_ptr<TextfieldColorTheme> theme);
    // The virtual destructor lets a Searchfields be destroyed correctly through a pointer or
    // shared_ptr of type TextFields.
    virtual ~TextFields() = default;

    double radius;
    double border;
    double labelPadding;
    double horizontalPadding;
    double verticalPadding;
    bool showLabel;
    bool outlined;
    bool allowEmoji;
    std::shared_ptr<TextfieldColorTheme> theme;

    void merge(const std::shared_ptr<TextFields>& other);
    static std::shared_ptr<TextFields> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;

   protected:
    // The nine text-field keys, read in key order (shared with the search-field record).
    static TextFields decodeFields(const platform::JsonDecoder& d);
  };

  class Searchfields : public TextFields {
   public:
    // Parameter order differs from field order: prependSearchIcon comes after verticalPadding and
    // before showLabel. Positional calls must follow this list, not the order of the fields.
    Searchfields(double radius, double border, double labelPadding, double horizontalPadding, double verticalPadding,
                 bool prependSearchIcon, bool showLabel, bool outlined, bool allowEmoji,
                 std::shared_ptr<TextfieldColorTheme> theme);

    bool prependSearchIcon;

    // These three declarations hide the TextFields members of the same names. This merge accepts
    // only a Searchfields, and this decode returns a Searchfields, so the subclass meets
    // config::Node on its own.
    void merge(const std::shared_ptr<Searchfields>& other);
    static std::shared_ptr<Searchfields> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  // ---------------------------------------------------------------------------------------------- Buttons, cards
  struct Buttons {
    // Radius and border are integers here while verticalPadding is a double, so JSON for these
    // keys is read with different numeric types.
    std::int64_t radius = 70;
    std::int64_t border = 1;
    bool outlined = false;
    bool underlineActions = true;
    double verticalPadding = 12;

    void merge(const std::shared_ptr<Buttons>& other);
    static std::shared_ptr<Buttons> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  struct Cards {
    // Shadow declares no merge. It is decoded and encoded whole as the nested "shadow" node of
    // Cards.
    struct Shadow {
      std::int64_t radius = 4;
      std::int64_t offsetX = 0;
      std::int64_t offsetY = 2;

      static std::shared_ptr<Shadow> decode(const platform::JsonDecoder& d);
      void encode(platform::JsonEncoder& e) const;
    };

    std::int64_t radiusSmall = 10;
    std::int64_t radiusMedium = 15;
    std::int64_t radiusLarge = 20;
    std::shared_ptr<Shadow> shadow;

    void merge(const std::shared_ptr<Cards>& other);
    static std::shared_ptr<Cards> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  // ---------------------------------------------------------------------------------------------- Tiles
  struct Tiles {
    bool useCards = true;
    double iconWidth = 32;
    double iconPadding = 12;
    double iconBorderRadius = 100;
    double horizontalSpacing = 10;
    double verticalSpacing = 10;

    void merge(const std::shared_ptr<Tiles>& other);
    static std::shared_ptr<Tiles> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  // ---------------------------------------------------------------------------------------------- Structure
  struct Structure {
    // Thirteen independent flags, each read from its own required key. Changing a default here
    // changes only freshly built objects, not values decoded from JSON.
    bool prefixAmountCurrency = false;
    bool prefixAmountSign = true;
    bool showAmountSign = true;
    bool useCenteredHeader = false;
    bool showSummaryIcon = false;
    bool highlightSummaryAmount = true;
    bool useWarnColorForSummary = false;
    bool overrideHeaderColor = false;
    bool useActionForTrends = false;
    bool useModalHeader = false;
    bool showEmptyStateAction = true;
    bool useNativeSwitch = false;
    bool minifyTitleDecimalValue = false;

    void merge(const std::shared_ptr<Structure>& other);
    static std::shared_ptr<Structure> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  // ---------------------------------------------------------------------------------------------- Period button
  struct DateRangeButton {
    // These colours declare no merge. The nearest merge in the tree is DateRangeColorTheme's, one
    // level up.
    struct DateRangeColors {
      std::string background;  // empty: no fill
      std::string foreground;  // empty: transparent label

      static std::shared_ptr<DateRangeColors> decode(const platform::JsonDecoder& d);
      void encode(platform::JsonEncoder& e) const;
    };

    struct DateRangeColorTheme {
      std::shared_ptr<DateRangeColors> light;
      std::shared_ptr<DateRangeColors> dark;

      void merge(const std::shared_ptr<DateRangeColorTheme>& other);
      static std::shared_ptr<DateRangeColorTheme> decode(const platform::JsonDecoder& d);
      void encode(platform::JsonEncoder& e) const;
    };

    struct DateRangeButtonStructure {
      // Radius and paddings are doubles in this node, unlike the integer radius of Buttons.
      double radius = 10;
      double verticalPadding = 10;
      double horizontalPadding = 15;
      bool iconBeforeLabel = true;

      void merge(const std::shared_ptr<DateRangeButtonStructure>& other);
      static std::shared_ptr<DateRangeButtonStructure> decode(const platform::JsonDecoder& d);
      void encode(platform::JsonEncoder& e) const;
    };

    std::shared_ptr<DateRangeColorTheme> theme;
    std::shared_ptr<DateRangeButtonStructure> structure;

    // No merge of its own: the global section merges `theme` and `structure` one after the other.
    static std::shared_ptr<DateRangeButton> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  // ---------------------------------------------------------------------------------------------- Assets
  struct Assets {
    // Twenty-one image names. Six of them have no getter below: arrowLeft, arrowRight,
    // chevronLeft, noTransaction, budgetFeature and summaryWarn. Code reading those uses the raw
    // field and gets no fallback for an empty name.
    std::string calendar, filter, arrowUp, arrowDown, arrowLeft, arrowRight, chevronLeft, chevronRight, income, expense,
        check, noTransaction, budgetFeature, goalFeature, noAchievedGoal, savingsFeature, noData, summaryBad,
        summaryWarn, summaryGood, feedbackSuccess;

    // Views ask these, never the fields: an empty name falls back to the built-in name of a fresh default tree.
    std::string getCalendar() const;
    std::string getFilter() const;
    std::string getArrowUp() const;
    std::string getArrowDown() const;
    std::string getChevronRight() const;
    std::string getIncome() const;
    std::string getExpense() const;
    std::string getCheck() const;
    std::string getGoalFeature() const;
    std::string getNoAchievedGoal() const;
    std::string getSavingsFeature() const;
    std::string getNoData() const;
    std::string getSummaryBad() const;
    std::string getSummaryGood() const;
    std::string getFeedbackSuccess() const;

    void merge(const std::shared_ptr<Assets>& other);
    static std::shared_ptr<Assets> decode(const platform::JsonDecoder& d);
    void encode(platform::JsonEncoder& e) const;
  };

  // ---------------------------------------------------------------------------------------------- The section
  std::shared_ptr<ColorTheme> palette;
  std::shared_ptr<Typography> typography;
  // Search fields have their own node rather than sharing textfields. Merging one leaves the other
  // untouched unless both pointers hold the same object.
  std::shared_ptr<Searchfields> searchfields;
  std::shared_ptr<TextFields> textfields;
  std::shared_ptr<Buttons> buttons;
  std::shared_ptr<Cards> cards;
  std::shared_ptr<Tiles> tiles;
  std::shared_ptr<Structure> structure;
  // Of the ten nodes, only this one is a holder without a merge, so its two children are overlaid
  // separately.
  std::shared_ptr<DateRangeButton> dateRangeButton;
  std::shared_ptr<Assets> assets;

  // A new section of new objects, holding every built-in default.
  static std::shared_ptr<Global> defaultGlobal();

  void merge(const std::shared_ptr<Global>& other);
  static std::shared_ptr<Global> decode(const platform::JsonDecoder& d);
  // Every nested pointer is written through the shared_ptr coder, which turns an empty pointer
  // into JSON null. Required-key decoding rejects null, so an encoded section decodes again only
  // when all ten pointers, and the pointers inside their nodes, are set.
  void encode(platform::JsonEncoder& e) const;
};

}  // namespace vesk::config
