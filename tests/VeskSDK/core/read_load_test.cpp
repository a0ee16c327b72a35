// A read's load and its failure keep what was shown only when what was shown answered the same query: a new
// query shows the loading look, never the old query's answer under the new one.
#include <gtest/gtest.h>

#include <string>

#include "VeskSDK/viewmodel/Read.hpp"
#include "platform/reactive/ObservableObject.hpp"

namespace vesk {
namespace {

TEST(ReadLoad, aLoadAndAFailureKeepWhatWasShownOnlyForTheSameQuery) {
    struct Case {
        const char* name;
        std::string failedQuery;
        bool keeps;
    };
    const Case cases[] = {
        {"the same period read again", "/budget?start_date=2024-10-1&end_date=2024-10-31", true},
        {"another period", "/budget?start_date=2024-11-1&end_date=2024-11-30", false},
        {"another filter", "/budget?start_date=2024-10-1&end_date=2024-10-31&category_ids=c1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ObservableObject owner;
        ReadLoad<int> read(&owner);
        read.arrived(read.begin("/budget?start_date=2024-10-1&end_date=2024-10-31"), 42);
        const std::uint64_t load = read.begin(c.failedQuery);
        EXPECT_TRUE(read->loading());
        EXPECT_EQ(read->shown().has_value(), c.keeps) << "a load on its way keeps what was shown for its own query";
        read.failed(load);
        EXPECT_TRUE(read->failed());
        EXPECT_EQ(read->shown().has_value(), c.keeps);
        EXPECT_EQ(read->placeholder(), !c.keeps);
    }
}

// An older load's failure changes nothing, whatever it asked for.
TEST(ReadLoad, onlyTheNewestLoadFails) {
    platform::ObservableObject owner;
    ReadLoad<int> read(&owner);
    read.arrived(read.begin("a"), 1);
    const std::uint64_t older = read.begin("a");
    read.begin("a");
    EXPECT_FALSE(read.failed(older));
    EXPECT_EQ(read->shown(), 1);
    EXPECT_TRUE(read->loading());
    const std::uint64_t other = read.begin("b");
    read.begin("b");
    EXPECT_FALSE(read.failed(other));
    EXPECT_FALSE(read->shown().has_value());
    EXPECT_TRUE(read->loading());
}

}  // namespace
}  // namespace vesk
