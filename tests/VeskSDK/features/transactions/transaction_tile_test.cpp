// The transaction row on a headless window: what it shows for a record and the configuration, its image slot, its
// trailing piece and when it takes taps.
#include <gtest/gtest.h>

#include "../../core/CoreFixtures.hpp"
#include "../../ui/foundation/FoundationFixtures.hpp"
#include "VeskSDK/features/transactions/TransactionTile.hpp"
#include "VeskSDK/ui/foundation/AmountView.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"

namespace vesk {
namespace {

using platform::ColorScheme;

// There is no brand name or logo, so the row falls back to the raw description and the category
// icon. The timestamp carries a time, 14:07 UTC, for the time-display test.
VeskTransaction record() {
    VeskTransaction t;
    t.id = 3;
    t.rawDescription = "POS 123 CAFE";
    t.brandName = "";
    t.brandLogo = "";
    t.amount = -25;
    t.transactionDate = "2024-03-05T14:07:09.123Z";
    // Light and dark icons differ, so `url()` shows which scheme the row used.
    t.category = Category{.categID = "c1", .name = "Food", .icon = "food.png", .iconDark = "food-dark.png"};
    return t;
}

// The default configuration and an English device, the row alone in a window.
class TransactionRow : public ::testing::Test {
protected:
    // The credentials are fixed. `preview` and `showSavings` default to true and `onTap` to none,
    // which is the combination that still leaves the row enabled.
    TransactionTile tile(VeskTransaction t, std::function<void()> onTap = nullptr, bool preview = true,
                         bool showSavings = true) const {
        return TransactionTile(std::move(t), config, VeskAuthCredentials{"https://bank.example", "token", "u"},
                               preview, showSavings, false, std::move(onTap), nullptr, false);
    }
    // Image views are matched by demangled type name and collected in tree order, so `frames[0]`
    // is the leading slot.
    std::vector<platform::Rect> imageFrames(testing::FakeWindow& window) const {
        std::vector<platform::Rect> frames;
        for (auto& view : window.inspector.findAll([](const platform::Node& node) {
                 return node.typeName() == platform::demangledTypeName(typeid(ImageView));
             }))
            frames.push_back(view.frame());
        return frames;
    }

    testing::PinnedDeviceSettings settings;
    testing::ManualTime time;
    std::shared_ptr<Config> config = Config::makeDefault();
};

// Without a brand, the leading category icon is drawn at 8×8 inside its slot, while a brand logo
// fills the 32-wide slot.
TEST_F(TransactionRow, aRowWithoutBrandShowsItsDescriptionAndCategoryIconInset) {
    testing::FakeWindow window(tile(record()));
    EXPECT_EQ(window.inspector.countText("POS 123 CAFE"), 1u);
    EXPECT_EQ(window.inspector.countText("Mar 5, 2024"), 1u);
    const auto frames = imageFrames(window);
    ASSERT_EQ(frames.size(), 2u);  // the leading icon and the category chip
    EXPECT_EQ(frames[0].size.width, 8);
    EXPECT_EQ(frames[0].size.height, 8);
    EXPECT_EQ(tile(record()).url(), record().category.getIconUrl(ColorScheme::light));
}

TEST_F(TransactionRow, aCategoryWithoutIconShowsTheKitsOtherIconInTheSlotAndTheChip) {
    VeskTransaction t = record();
    // With no light icon and an empty dark one, the row has no picture address, and the check
    // below expects `url()` to be an empty string.
    t.category.icon.reset();
    t.category.iconDark = "";
    EXPECT_EQ(tile(t).url(), "");  // a bare host is no picture: nothing is asked for
    testing::FakeWindow window(tile(t));
    // Settling lets the fallback artwork draw before `drawsIn` inspects the frames.
    window.settle();
    const auto frames = imageFrames(window);
    ASSERT_EQ(frames.size(), 2u);
    // Something is drawn in both places: the slot is not an empty hole, the chip not an empty pill.
    for (const platform::Rect& frame : frames) EXPECT_TRUE(window.drawsIn(frame)) << frame.minX() << "," << frame.minY();
}

// A brand logo takes the whole 32-wide slot with zero icon padding, and the brand name replaces
// the raw description.
TEST_F(TransactionRow, aBrandLogoFillsTheSlot) {
    VeskTransaction t = record();
    t.brandName = "Cafe Nero";
    t.brandLogo = "nero.png";
    testing::FakeWindow window(tile(t));
    EXPECT_EQ(window.inspector.countText("Cafe Nero"), 1u);
    const auto frames = imageFrames(window);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0].size.width, 32);
    EXPECT_EQ(tile(t).url(), t.leadingImage(ColorScheme::dark));
    EXPECT_EQ(tile(t).iconPadding(), 0);
}

// With `showTime` on, "2024-03-05T14:07:09.123Z" becomes "Mar 5, 2024 | 2:07 PM", with 14:07 shown
// in 12-hour form after " | ". A date-only string has no time to show, and a missing
// `transactionList` configuration drops the time altogether.
TEST_F(TransactionRow, theDateShowsItsTimeOnlyWhenAskedAndPresent) {
    config->componentSpecific->transactionList->structure->showTime = true;
    EXPECT_EQ(tile(record()).dateTimePiece(), "Mar 5, 2024 | 2:07 PM");
    VeskTransaction plain = record();
    plain.transactionDate = "2024-03-05";
    EXPECT_EQ(tile(plain).dateTimePiece(), "Mar 5, 2024");
    // This changes the fixture's config, which is safe here because each test gets a fresh
    // fixture.
    config->componentSpecific->transactionList = nullptr;
    EXPECT_EQ(tile(record()).dateTimePiece(), "Mar 5, 2024");
}

TEST_F(TransactionRow, theTrailingPieceFollowsSavingsAndSwitches) {
    struct Case {
        const char* name;
        bool showSavings;
        std::optional<double> rounded;
        bool roundedSwitch, chipSwitch;
        std::size_t images;  // remote images: the leading one, plus one for the chip
        bool roundedAmountShown;
    };
    // In "rounded up", savings are shown, 0.75 is present and the switch is on, so the rounded
    // amount replaces the chip: 1 image and 2 amounts. If any of those three fails while the chip
    // switch is on, the chip appears instead, giving 2 images. With both switches off, only the
    // leading image remains.
    const std::vector<Case> cases = {
        {"rounded up", true, 0.75, true, true, 1, true},
        {"rounded switch off", true, 0.75, false, true, 2, false},
        {"savings not shown", false, 0.75, true, true, 2, false},
        {"nothing rounded", true, std::nullopt, true, true, 2, false},
        {"both switches off", true, std::nullopt, false, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shared structure is mutated on every pass, but each case sets both switches itself,
        // so no case inherits settings from the one before.
        auto& structure = *config->componentSpecific->transactionList->structure;
        structure.showTrailingRoundedIndicator = c.roundedSwitch;
        structure.showTrailingCategoryIcon = c.chipSwitch;
        VeskTransaction t = record();
        t.roundedAmount = c.rounded;
        testing::FakeWindow window(tile(t, nullptr, true, c.showSavings));
        EXPECT_EQ(imageFrames(window).size(), c.images);
        EXPECT_EQ(window.inspector.count<AmountView>(), c.roundedAmountShown ? 2u : 1u);
    }
}

// This counts `platform::Image` rather than `ImageView`. A review with a status adds one image,
// while a review without a status adds none.
TEST_F(TransactionRow, aReviewStatusAddsTheReportIcon) {
    const auto imageCount = [&](const VeskTransaction& t) {
        testing::FakeWindow window(tile(t));
        return window.inspector.count<platform::Image>();
    };
    VeskTransaction closed = record();
    closed.review = Review{.status = Status::closed};
    VeskTransaction noStatus = record();
    noStatus.review = Review{};
    EXPECT_EQ(imageCount(closed), imageCount(record()) + 1);
    EXPECT_EQ(imageCount(noStatus), imageCount(record()));
}

// With preview off, a tap reaches `onTap`. With preview on, the row is enabled even without a
// callback. With neither, the button is disabled.
TEST_F(TransactionRow, tapsReachOnTapAndARowWithNothingToDoIsDisabled) {
    int taps = 0;
    testing::FakeWindow tappable(tile(record(), [&] { ++taps; }, false));
    tappable.inspector.find<platform::Button>().tap();
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(tile(record(), nullptr, true).isEnabled());
    testing::FakeWindow inert(tile(record(), nullptr, false));
    EXPECT_FALSE(inert.inspector.find<platform::Button>().isEnabled());
}

}  // namespace
}  // namespace vesk
