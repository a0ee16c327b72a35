// A page appended costs the page: the rows already held are neither copied nor held twice, and the owner hears of the
// page once, its flag lowered with it. What else changes a list shown (a row edited, a load begun or failed) changes
// it where it is held.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "VeskSDK/viewmodel/PagedRead.hpp"
#include "platform/reactive/ObservableObject.hpp"

namespace vesk {
namespace {

// A row that counts the copies made of any row.
struct CountedRow {
    static inline int copies = 0;
    std::int64_t id = 0;
    explicit CountedRow(std::int64_t id) : id(id) {}
    CountedRow(const CountedRow& other) : id(other.id) { ++copies; }
    CountedRow(CountedRow&&) noexcept = default;
    CountedRow& operator=(const CountedRow& other) {
        id = other.id;
        ++copies;
        return *this;
    }
    CountedRow& operator=(CountedRow&&) noexcept = default;
    bool operator==(const CountedRow& other) const { return id == other.id; }
};

std::vector<CountedRow> page(std::int64_t first, int size) {
    std::vector<CountedRow> rows;
    for (int i = 0; i < size; ++i) rows.emplace_back(first + i);
    return rows;
}

TEST(PagedRead, aLaterPageIsAppendedInPlaceAndAnnouncedOnce) {
    platform::ObservableObject owner;
    PagedRead<CountedRow> list(&owner);
    int announcements = 0;
    const platform::AnyCancellable heard = owner.objectWillChange().sink([&](platform::Unit) { ++announcements; });
    // A subscriber of the list, as a sheet's is: it is handed the rows, it keeps no copy of its own.
    std::size_t seenRows = 0;
    const platform::AnyCancellable seen =
        list.state.publisher().sink([&](const Read<std::vector<CountedRow>>& read) { seenRows = shownRows(read).size(); });
    ASSERT_TRUE(list.arrived(*list.begin(false), page(0, 20), true));
    for (int p = 1; p < 50; ++p) {
        SCOPED_TRACE(p);
        const std::optional<PagedLoad::Request> request = list.begin(true);
        ASSERT_TRUE(request);
        ASSERT_TRUE(list.loadingMore.get());
        CountedRow::copies = 0;
        announcements = 0;
        ASSERT_TRUE(list.arrived(*request, page(p * 20, 20), true));
        EXPECT_EQ(CountedRow::copies, 0) << "no row is copied, old or new";
        EXPECT_EQ(announcements, 1) << "the rows and the lowered flag are one change";
        EXPECT_FALSE(list.loadingMore.get());
        EXPECT_EQ(list.rows().size(), std::size_t(p + 1) * 20);
        EXPECT_EQ(seenRows, list.rows().size());
        EXPECT_EQ(list.rows().back().id, p * 20 + 19);
    }
}

// A list of a thousand rows shown, then one change: the rows stay where they are, none copied, in the phase the change
// leaves. A load of the same query keeps the rows on show; a new query's are kept by a paged list until its first
// page answers.
TEST(ListReads, aChangeOfWhatIsShownCopiesNoRow) {
    using Rows = std::vector<CountedRow>;
    struct Case {
        const char* name;
        std::function<void(ReadLoad<Rows>&)> changeRead;
        std::function<void(PagedRead<CountedRow>&)> changeList;
        ReadPhase phase;
    };
    const auto editRow = [](Rows& rows) { rows[3] = CountedRow(-1); };
    const Case cases[] = {
        {"a row edited", [&](ReadLoad<Rows>& read) { read.edit(editRow); },
         [&](PagedRead<CountedRow>& list) { list.edit(editRow); }, ReadPhase::loaded},
        {"the same query read again", [](ReadLoad<Rows>& read) { read.begin("q"); },
         [](PagedRead<CountedRow>& list) { list.begin(false); }, ReadPhase::loading},
        {"the same query read again and failed", [](ReadLoad<Rows>& read) { read.failed(read.begin("q")); }, nullptr,
         ReadPhase::failed},
    };
    const auto check = [](const Case& c, const Read<Rows>& read, const CountedRow* storage) {
        EXPECT_EQ(CountedRow::copies, 0);
        ASSERT_TRUE(read.shown());
        EXPECT_EQ(read.shown()->data(), storage) << "the rows are where they were";
        EXPECT_EQ(read.shown()->size(), 1000u);
        EXPECT_EQ(read.phase(), c.phase);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ObservableObject owner;
        ReadLoad<Rows> read(&owner);
        read.arrived(read.begin("q"), page(0, 1000));
        const CountedRow* storage = read->shown()->data();
        CountedRow::copies = 0;
        c.changeRead(read);
        check(c, *read, storage);
        if (!c.changeList) continue;
        PagedRead<CountedRow> list(&owner);
        list.arrived(*list.begin(false), page(0, 1000), true);
        storage = list.rows().data();
        CountedRow::copies = 0;
        c.changeList(list);
        check(c, *list, storage);
    }
}

}  // namespace
}  // namespace vesk
