// The tag field: its rules as tables (length cap in characters, trimming, duplicates ignoring case, counter,
// removal), then typing, Return and removing chips through the window.
#include <gtest/gtest.h>

#include "BlankNames.hpp"
#include "FieldHarness.hpp"
#include "VeskSDK/core/ColorUtilities.hpp"
#include "VeskSDK/ui/input/TagField.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using Tags = TagField::Tags;
using testing::FieldWindow;
using testing::Mirrored;

// Family (man, woman, girl joined), a flag, e + combining acute, Arabic, a keycap.
const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
// Two code points that count as one character: three flags capped at 2 keep two whole flags.
const std::string flag = "\U0001F1E6\U0001F1EA";
// A base letter plus a combining mark, counted as one character.
const std::string accented = "e\u0301";
const std::string arabic = "\u0645\u0631\u062D\u0628\u0627";

// capped keeps at most max characters and cuts only between characters. A max of zero or below
// gives "". Tab and control bytes count as a character each, so "a\tb\x01c" capped at 3 is "a\tb".
TEST(TagRules, CapCountsCharactersAndNeverSplitsOne) {
    struct Case {
        std::string text;
        std::int64_t max;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"abcdefghijklm", 12, "abcdefghijkl"},
        {"short", 12, "short"},
        {family + family + "x", 2, family + family},
        {flag + flag + flag, 2, flag + flag},
        {accented + accented + accented, 2, accented + accented},
        {arabic, 3, "\u0645\u0631\u062D"},
        {"a\tb\x01" "c", 3, "a\tb"},
        {"anything", 0, ""},
        {"anything", -4, ""},
        {std::string(100000, 'x'), 12, std::string(12, 'x')},
    };
    // Only the first 20 bytes of the input are printed, so the 100000-character case stays
    // readable on failure.
    for (const auto& c : cases) EXPECT_EQ(TagField::capped(c.text, c.max), c.expected) << c.text.substr(0, 20);
}

// The counter counts the trimmed text: " abcdefghijk " shows 11/12. hasError is true once the
// count reaches the limit, not only past it. With the family emoji in place of the first 'a' the
// text is still 12 characters, giving 12/12 and an error.
TEST(TagRules, TrimmingCounterAndError) {
    struct Case {
        std::string typed;
        std::string trimmed;
        std::string counter;  // at the default limit
        bool error;
    };
    const std::vector<Case> cases{
        {" food ", "food", "4/12", false},
        {"\tfood\t", "food", "4/12", false},
        // Every blank a name may hold: line breaks, no-break and ideographic spaces, the marks that take no room.
        {"food\n", "food", "4/12", false},
        {"\u00A0food\u3000", "food", "4/12", false},
        {"\u200Bfood\u2060\uFEFF", "food", "4/12", false},
        {"   ", "", "0/12", false},
        {"abcdefghijk", "abcdefghijk", "11/12", false},
        {"abcdefghijkl", "abcdefghijkl", "12/12", true},
        {" abcdefghijk ", "abcdefghijk", "11/12", false},
        {std::string(12, 'a').replace(0, 1, family), std::string(12, 'a').replace(0, 1, family), "12/12", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TagField::trimmed(c.typed), c.trimmed) << c.typed;
        EXPECT_EQ(TagField::counterText(c.typed, 12), c.counter) << c.typed;
        EXPECT_EQ(TagField::hasError(c.typed, 12), c.error) << c.typed;
    }
}

// acceptedTag trims, lowercases when asked, and refuses an empty result or one equal to an
// existing tag, ignoring case and how accents are encoded. "gifts" is new next to "Gift".
TEST(TagRules, ReturnAddsTrimmedNewTagsOnly) {
    struct Case {
        Tags tags;
        std::string typed;
        bool lowercase;
        std::optional<std::string> added;
    };
    const std::vector<Case> cases{
        {{}, " rent ", false, "rent"},
        {{"Food"}, "food", false, std::nullopt},
        {{"Food"}, "FOOD", false, std::nullopt},
        {{}, "Food", true, "food"},
        {{"food"}, "Food", true, std::nullopt},
        {{}, "   ", false, std::nullopt},
        {{}, "", false, std::nullopt},
        {{}, "\n", false, std::nullopt},
        {{}, "\u00A0\u3000\u200B\u200C\u200D", false, std::nullopt},
        {{"caf\u00E9"}, "cafe\u0301", false, std::nullopt},  // composed and decomposed accents are one tag
        {{"Gift"}, "gifts", false, "gifts"},
        {{}, family, false, family},
        {{}, arabic, false, arabic},
    };
    for (const auto& c : cases) EXPECT_EQ(TagField::acceptedTag(c.tags, c.typed, c.lowercase), c.added) << c.typed;
    // The shared tables from BlankNames: every blank name must be refused, and every trimmed name
    // must come back as its sent form.
    for (const auto& blank : testing::blankNames())
        EXPECT_EQ(TagField::acceptedTag({}, blank.text, false), std::nullopt) << blank.label;
    for (const auto& name : testing::trimmedNames())
        EXPECT_EQ(TagField::acceptedTag({}, name.typed, false), name.sent) << name.label;
}

// Matching is exact: "A" is not a copy of "a" and stays. Removing a tag that is not there leaves
// the list as it was.
TEST(TagRules, RemovingATagRemovesEveryExactCopy) {
    EXPECT_EQ(TagField::removing({"a", "b", "a", "A"}, "a"), (Tags{"b", "A"}));
    EXPECT_EQ(TagField::removing({"a"}, "x"), (Tags{"a"}));
}

// The default is 12. A negative setting is read as 0, and with no transactionDetail section it
// falls back to 12.
TEST(TagRules, MaximumLengthComesFromTheTransactionDetailSection) {
    auto config = Config::makeDefault();
    EXPECT_EQ(TagField::maxTagLength(*config), 12);
    config->componentSpecific->transactionDetail->structure->maxTagLength = 5;
    EXPECT_EQ(TagField::maxTagLength(*config), 5);
    config->componentSpecific->transactionDetail->structure->maxTagLength = -3;
    EXPECT_EQ(TagField::maxTagLength(*config), 0);
    config->componentSpecific->transactionDetail = nullptr;
    EXPECT_EQ(TagField::maxTagLength(*config), 12);
}

// A screen holding a tag list.
struct TagScreen : platform::View<TagScreen> {
    std::shared_ptr<Config> config;
    Mirrored<Tags> tags;
    std::string prefix;
    bool lowercase = false;
    bool fixedHeight = false;
    // fixedSize(false, true) fixes only the height, as a screen that holds the field at its own
    // height would.
    platform::AnyView body() const {
        auto field = TagField(config, tags.binding(), "Tap to add tags", prefix, false, std::string("Tags"), nullptr);
        AnyView shown = AnyView(field.lowercase(lowercase)).id("tags");
        // The detail screen holds the field at its own height.
        if (fixedHeight) shown = shown.fixedSize(false, true);
        return platform::VStack({shown, platform::Spacer()});
    }
};

// The tag list is a shared Mirrored so the window can read what the field wrote through its
// binding.
struct TagFieldWindow : FieldWindow {
    explicit TagFieldWindow(Tags initial = {}, std::shared_ptr<Config> config = Config::makeDefault(),
                            std::string prefix = "", bool lowercase = false, bool fixedHeight = false)
        : FieldWindow(platform::AnyView()), tags(std::make_shared<Mirrored<Tags>>(std::move(initial))) {
        w.window.setRootView(TagScreen{{}, std::move(config), *tags, std::move(prefix), lowercase, fixedHeight}
                                 .font(platform::Font::system(10)));
        settle();
    }
    // Reads the last value the binding was given, not the native input.
    Tags list() const { return *tags->seen; }
    std::string input() { return native.textField("tags").text(); }
    // Taps the field as a person would: the input takes the focus a turn later.
    void tapField() {
        w.inspector.findID("tags").tap();
        settle();
    }
    testing::CapturedAnalytics analytics;
    std::shared_ptr<Mirrored<Tags>> tags;
};

TEST(TagFieldInput, TypingAndReturnAddTagsAndClearTheInput) {
    TagFieldWindow f;
    EXPECT_EQ(f.native.textField("tags").placeholder(), "Tap to add tags");
    f.tapField();
    ASSERT_NE(f.native.firstResponder(), nullptr);
    // The counter shows only while focused.
    EXPECT_EQ(f.w.inspector.countText("0/12"), 1u);  // the counter shows while focused
    // The count for " rent " is 4, since the blanks are trimmed.
    f.type(" rent ");
    EXPECT_EQ(f.w.inspector.countText("4/12"), 1u);
    f.pressReturn();
    EXPECT_EQ(f.list(), (Tags{"rent"}));
    EXPECT_EQ(f.input(), "");
    EXPECT_NE(f.native.firstResponder(), nullptr);  // focus stays for the next tag
    // The placeholder goes away once the list holds a tag.
    EXPECT_FALSE(f.native.textField("tags").placeholder().has_value());  // only while the list is empty
    // "RENT" repeats "rent" ignoring case, so nothing is added, yet the input is still cleared.
    f.type("RENT");
    f.pressReturn();
    EXPECT_EQ(f.list(), (Tags{"rent"}));
    EXPECT_EQ(f.input(), "");
    f.type("   ");
    f.pressReturn();
    EXPECT_EQ(f.list(), (Tags{"rent"}));
    EXPECT_EQ(f.input(), "");
    EXPECT_TRUE(f.analytics.events.empty());
}

// Typed and returned, a tag of blanks alone adds nothing, and a tag with blanks at its ends is added without them.
TEST(TagFieldInput, ABlankTagAddsNothingAndATagIsAddedTrimmed) {
    {
        TagFieldWindow f({"rent"});
        f.tapField();
        for (const auto& blank : testing::blankNames()) {
            SCOPED_TRACE(blank.label);
            f.type(blank.text);
            f.pressReturn();
            EXPECT_EQ(f.list(), (Tags{"rent"}));
            EXPECT_EQ(f.input(), "");
        }
    }
    for (const auto& name : testing::trimmedNames()) {
        SCOPED_TRACE(name.label);
        TagFieldWindow f;
        f.tapField();
        f.type(name.typed);
        f.pressReturn();
        EXPECT_EQ(f.list(), (Tags{name.sent}));
    }
}

// The test waits 0.35 of manual time after Return before checking that the new chip exists.
TEST(TagFieldInput, HeldAtItsOwnHeightItStillTakesTags) {
    TagFieldWindow f({"groceries"}, Config::makeDefault(), "", false, true);
    f.tapField();
    f.type("gifts");
    f.pressReturn();
    f.time.advance(0.35);
    f.settle();
    EXPECT_EQ(f.list(), (Tags{"groceries", "gifts"}));
    EXPECT_EQ(f.w.inspector.countText("gifts"), 1u);
}

TEST(TagFieldInput, RightToLeftTheChipsStartAtTheRightEdge) {
    TagFieldWindow f({"groceries", "gifts"});
    f.w.window.setLayoutDirection(platform::LayoutDirection::rightToLeft);
    f.settle();
    const platform::Rect first = f.w.frame_of("groceries");
    const platform::Rect second = f.w.frame_of("gifts");
    const platform::Rect field = f.w.frame_of("tags");
    // Right to left, the first chip lies wholly to the right of the second and starts past the
    // field's middle.
    EXPECT_GE(first.minX(), second.maxX());  // read from the right
    EXPECT_GT(first.minX(), field.midX());
    EXPECT_GT(second.minX(), field.minX());
}

TEST(TagFieldInput, AnAddedTagIsScrolledIntoSight) {
    TagFieldWindow f({"groceries", "restaurants", "transport", "utilities"});
    f.tapField();
    f.type("gifts");
    f.pressReturn();
    f.time.advance(0.35);
    f.settle();
    // The focused strip takes at most 0.4 of the window (156 of 390) and ends where the input begins.
    auto chip = f.w.frame_of("gifts");
    // The strip ends 10 points before the input, which is the input's leading padding. The
    // half-point tolerance allows for rounding.
    double stripEnd = f.native.textField("tags").frame().minX() - 10;  // the input's leading padding
    EXPECT_LE(chip.maxX(), stripEnd + 0.5);
    EXPECT_GT(chip.minX(), stripEnd - 156);
}

// The "m" after the 12th character is refused, but Return still adds the full 12-character tag.
TEST(TagFieldInput, TheInputStopsAtTheLimitWithoutSplittingACharacter) {
    TagFieldWindow f;
    f.tapField();
    f.type("abcdefghijk");
    f.type(family);  // the 12th character, whole
    f.type("m");
    EXPECT_EQ(f.input(), "abcdefghijk" + family);
    EXPECT_EQ(f.w.inspector.countText("12/12"), 1u);
    f.pressReturn();
    EXPECT_EQ(f.list(), (Tags{"abcdefghijk" + family}));  // the limit colours the counter, it blocks nothing
}

// The caret takes the palette's error colour while the counter shows the limit, else its foreground colour.
TEST(TagFieldInput, TheCaretTakesTheErrorColourAtTheLimit) {
    TagFieldWindow f;
    // The colours are taken from the light palette of a fresh default config; the window is never
    // given another scheme.
    const auto palette = *Config::makeDefault()->palette(platform::ColorScheme::light);
    f.tapField();
    EXPECT_EQ(f.native.textField("tags").tintColor(), asColor(palette.foreground));
    f.type("abcdefghijk");
    EXPECT_EQ(f.native.textField("tags").tintColor(), asColor(palette.foreground));
    f.type("l");
    EXPECT_EQ(f.w.inspector.countText("12/12"), 1u);
    EXPECT_EQ(f.native.textField("tags").tintColor(), asColor(palette.error));
    f.pressReturn();
    EXPECT_EQ(f.native.textField("tags").tintColor(), asColor(palette.foreground));
}

// Return with nothing typed drops the focus. One console line starting "srll: " appears only after
// 0.1 of manual time, not at once.
TEST(TagFieldInput, ReturnOnAnEmptyInputGivesUpTheFocusAndScrollsBackLater) {
    TagFieldWindow f({"food", "rent"});
    f.tapField();
    ASSERT_NE(f.native.firstResponder(), nullptr);
    testing::ConsoleCapture console;
    f.pressReturn();
    EXPECT_EQ(f.native.firstResponder(), nullptr);
    EXPECT_TRUE(console.lines().empty());
    f.time.advance(0.1);
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_TRUE(console.lines()[0].starts_with("srll: ")) << console.lines()[0];
}

// Unfocused with tags, the input is 0 wide and the counter is hidden. A tap gives the input more
// than 100 points and the focus.
TEST(TagFieldInput, UnfocusedWithTagsTheInputCollapsesAndATapBringsItBack) {
    TagFieldWindow f({"food"});
    EXPECT_EQ(f.native.textField("tags").frame().width(), 0);
    EXPECT_EQ(f.w.inspector.countText("0/12"), 0u);
    f.tapField();
    EXPECT_GT(f.native.textField("tags").frame().width(), 100);
    EXPECT_NE(f.native.firstResponder(), nullptr);
}

TEST(TagFieldInput, TheChipButtonRemovesEveryCopyOfItsTag) {
    TagFieldWindow f({"food", "rent", "food"}, Config::makeDefault(), "#");
    EXPECT_EQ(f.w.inspector.countText("#food"), 2u);
    // A tap at the chip's centre lands on its text, which removes nothing.
    f.w.inspector.findID("rent").tap();  // the chip's centre: its text, not its button
    f.settle();
    EXPECT_EQ(f.list(), (Tags{"food", "rent", "food"}));
    // "food" is the last tag, so both its chips end with 10 of padding, after the button's own 10 and 12 of symbol.
    auto chip = f.w.frame_of("food");
    // From the chip's right edge there are 10 points of chip padding, then 10 of button padding,
    // then the 12-point symbol from maxX − 32 to maxX − 20. maxX − 26 is the symbol's centre.
    f.w.window.tap({chip.maxX() - 26, chip.midY()});
    f.settle();
    EXPECT_EQ(f.list(), (Tags{"rent"}));
    EXPECT_EQ(f.w.inspector.countText("#rent"), 1u);
}

// The "#" prefix appears only on the chip. The stored tag is "food", lowercased from "Food".
TEST(TagFieldInput, PrefixIsShownNotStoredAndLowerCasingApplies) {
    TagFieldWindow f({}, Config::makeDefault(), "#", true);
    f.tapField();
    f.type("Food");
    f.pressReturn();
    EXPECT_EQ(f.list(), (Tags{"food"}));
    EXPECT_EQ(f.w.inspector.countText("#food"), 1u);
}

// The textfields section rules the tag field. type returns false and the whole "gift " plus family
// edit is refused, so the input holds only the second edit.
TEST(TagFieldInput, EmojiAreRefusedWholeWhenTheTextFieldsForbidThem) {
    auto config = Config::makeDefault();
    config->global->textfields->allowEmoji = false;
    TagFieldWindow f({}, config);
    f.tapField();
    EXPECT_FALSE(f.type("gift " + family));
    EXPECT_TRUE(f.type("gift " + arabic + accented));
    EXPECT_EQ(f.input(), "gift " + arabic + accented);
}

}  // namespace
}  // namespace vesk
