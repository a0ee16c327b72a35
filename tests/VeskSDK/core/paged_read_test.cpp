// A page appended costs the page: the rows already held are neither copied nor held twice, and the owner hears of the
// page once, its flag lowered with it.
#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
}  // namespace vesk
