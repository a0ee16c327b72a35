/*
 * Checks how the three savings choice types map to and from their raw texts, that none has an
 * integer key, that each lists its cases in order and works as a hash key, that each codes as one
 * JSON text, and that every round anchor has its factor in one shared map.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>

#include "VeskSDK/features/savings/SaveFrequency.hpp"
#include "VeskSDK/features/savings/SavingAllocationType.hpp"
#include "VeskSDK/features/savings/SavingsRoundAnchor.hpp"

namespace vesk {
namespace {

// Matching is exact: a different case, a leading space, a prefix and the empty text each read back
// as no case.
TEST(SavingsChoices, RawTextsReadBackExactlyAndNothingElse) {
    EXPECT_EQ(choiceFromRawValue<SaveFrequency>("weekly"), SaveFrequency::weekly);
    EXPECT_EQ(choiceFromStringValue<SaveFrequency>("monthly"), SaveFrequency::monthly);
    for (const char* text : {"Weekly", " weekly", "week", ""})
        EXPECT_EQ(choiceFromRawValue<SaveFrequency>(text), std::nullopt) << text;

    // The raw text of equal is "add_equally", not its case name, so "equal" is refused.
    EXPECT_EQ(choiceFromRawValue<SavingAllocationType>("add_equally"), SavingAllocationType::equal);
    EXPECT_EQ(choiceFromRawValue<SavingAllocationType>("percentage"), SavingAllocationType::percentage);
    for (const char* text : {"equal", "", "Percentage"})
        EXPECT_EQ(choiceFromRawValue<SavingAllocationType>(text), std::nullopt) << text;

    // An anchor's raw text is a localization key, so its bare number "5" names no case.
    EXPECT_EQ(choiceFromRawValue<SavingsRoundAnchor>("vesk_sdk_str_nearest_5_aed"), SavingsRoundAnchor::five);
    EXPECT_EQ(choiceFromRawValue<SavingsRoundAnchor>("5"), std::nullopt);
}

TEST(SavingsChoices, HaveNoIntegerKeysAndListTheirCasesInOrder) {
    // The choices are keyed by text only: an integer reads back as none, and intValue gives none.
    EXPECT_EQ(choiceFromIntValue<SaveFrequency>(0), std::nullopt);
    EXPECT_EQ(choiceFromIntValue<SavingsRoundAnchor>(0), std::nullopt);
    EXPECT_EQ(intValue(SavingAllocationType::equal), std::nullopt);
    // Order counts here: monthly comes before weekly.
    EXPECT_EQ(allCases<SaveFrequency>(), (std::vector{SaveFrequency::monthly, SaveFrequency::weekly}));
    EXPECT_EQ(allCases<SavingsRoundAnchor>().size(), 4u);
    EXPECT_EQ(allCases<SavingAllocationType>(),
              (std::vector{SavingAllocationType::equal, SavingAllocationType::percentage}));
    EXPECT_EQ(stringValue(SavingsRoundAnchor::twenty), "vesk_sdk_str_nearest_20_aed");
    EXPECT_EQ(codingKeyDescription(SavingAllocationType::equal),
              "SavingAllocationType(stringValue: \"add_equally\", intValue: nil)");
    // Usable as keys: a set given every case twice holds each case once, no two cases taken for one.
    const auto keys = []<class E>(E) {
        std::unordered_set<E> set;
        for (int round = 0; round < 2; ++round)
            for (E value : allCases<E>()) set.insert(value);
        EXPECT_EQ(set.size(), allCases<E>().size());
    };
    // The default-constructed value only picks the type E for the generic lambda; its value is not
    // used.
    keys(SaveFrequency{});
    keys(SavingsRoundAnchor{});
    keys(SavingAllocationType{});
}

TEST(SavingsChoices, CodeAsOneTextValue) {
    EXPECT_EQ(platform::decodeJson<SavingAllocationType>("\"percentage\""), SavingAllocationType::percentage);
    EXPECT_EQ(platform::encodeJsonString(SavingAllocationType::equal), "\"add_equally\"");
    try {
        // This decode must throw, so reaching the next line fails the test.
        platform::decodeJson<SavingAllocationType>("\"Percentage\"");
        FAIL() << "decoded a text that names no case";
    } catch (const platform::DecodingError& error) {
        // The error is a data-corrupted one whose message names both the type and the refused
        // text.
        EXPECT_EQ(error.kind(), platform::DecodingError::Kind::dataCorrupted);
        EXPECT_NE(std::string(error.what()).find("SavingAllocationType"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("Percentage"), std::string::npos);
    }
    // A number where a text is expected throws as well.
    EXPECT_THROW(platform::decodeJson<SaveFrequency>("7"), platform::DecodingError);
}

TEST(SavingsChoices, EveryAnchorHasItsFactor) {
    const auto& map = roundAnchorMap();
    EXPECT_EQ(map.size(), 4u);
    EXPECT_EQ(map.at(SavingsRoundAnchor::one), 1.0);
    EXPECT_EQ(map.at(SavingsRoundAnchor::five), 5.0);
    EXPECT_EQ(map.at(SavingsRoundAnchor::ten), 10.0);
    EXPECT_EQ(map.at(SavingsRoundAnchor::twenty), 20.0);
    // Two calls give the same address, so roundAnchorMap hands back one shared map rather than a
    // new one each time.
    EXPECT_EQ(&map, &roundAnchorMap());
}

}  // namespace
}  // namespace vesk
