// A row changed in a sheet goes into a list read as a whole or page by page, until the list has had a newer answer
// since the sheet went.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/viewmodel/PagedRead.hpp"
#include "VeskSDK/viewmodel/Read.hpp"
#include "VeskSDK/viewmodel/SheetChanges.hpp"
#include "platform/reactive/ObservableObject.hpp"

namespace vesk {
namespace {

struct Row {
    std::int64_t id;
    std::string note;
    bool operator==(const Row&) const = default;
};
using Rows = std::vector<Row>;

// Each kind of list, driven the same way: `answer` starts a load and answers it, `start` starts one left on its
// way.
struct WholeList {
    platform::ObservableObject owner;
    ReadLoad<Rows> list{&owner};
    void answer(Rows rows) { list.arrived(list.begin(), std::move(rows)); }
    void start() { list.begin(); }
};
struct PagedList {
    platform::ObservableObject owner;
    PagedRead<Row> list{&owner};
    void answer(Rows rows) { list.arrived(*list.begin(false), std::move(rows), false); }
    void start() { list.begin(false); }
};

template <class Kind>
class SheetChanges : public ::testing::Test {};
using Kinds = ::testing::Types<WholeList, PagedList>;
TYPED_TEST_SUITE(SheetChanges, Kinds);

TYPED_TEST(SheetChanges, aChangeGoesInUntilTheListHasANewerAnswerSinceTheSheetWent) {
    struct Case {
        const char* name;
        bool sheetWent;
        void (*meanwhile)(TypeParam&);  // what the list does after the sheet went (or while it is up)
        bool changed;
    };
    const Case cases[] = {
        {"sheet up, list read again", false, [](TypeParam& l) { l.answer({{2, "read"}, {1, "read"}}); }, true},
        {"sheet gone, nothing read", true, [](TypeParam&) {}, true},
        {"sheet gone, rows edited", true, [](TypeParam& l) { l.list.edit([](Rows& r) { r[0].note = "edit"; }); }, true},
        {"sheet gone, a read on its way", true, [](TypeParam& l) { l.start(); }, true},
        {"sheet gone, list read again", true, [](TypeParam& l) { l.answer({{2, "read"}, {1, "read"}}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypeParam kind;
        kind.answer({{1, ""}, {2, ""}});
        const std::optional<std::uint64_t> went =
            c.sheetWent ? std::optional<std::uint64_t>(kind.list.answerMark()) : std::nullopt;
        c.meanwhile(kind);
        EXPECT_EQ(changeRowFromSheet(kind.list, Row{2, "sheet"}, went), c.changed);
        const Rows& rows = shownRows(kind.list.state.get());
        const auto row = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.id == 2; });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(row->note == "sheet", c.changed);
        EXPECT_FALSE(changeRowFromSheet(kind.list, Row{9, "sheet"}, std::nullopt));  // not listed: nothing changes
        EXPECT_EQ(shownRows(kind.list.state.get()).size(), 2u);
    }
}

}  // namespace
}  // namespace vesk
