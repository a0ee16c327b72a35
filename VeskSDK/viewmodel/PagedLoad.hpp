#pragma once
// The paging of one list: which page to ask for, which answers still belong to the list, and whether more pages
// follow. A first page starts a new query (another filter, sort or period) and makes every answer of an older query
// void, so no page of one query is ever appended to the rows of another. The counter moves only when a page
// arrives: a failed page, first or later, is asked for again by the next request, and until the first page of the
// query has arrived that next request is the first page again, never a later page of the old list.
// Main thread only.
#include <cstdint>
#include <optional>

#include "VeskSDK/viewmodel/NewestLoad.hpp"

namespace vesk {

class PagedLoad {
public:
    struct Request {
        std::uint64_t query = 0;
        std::int64_t page = 1;
        bool first() const { return page == 1; }
    };

    // Page 1 of a new query.
    Request restart() {
        query_ = queries_.begin();
        held_ = 0;
        more_ = false;
        inFlight_ = true;
        return {query_, 1};
    }

    // The page a reached list end asks for: page 1 again while the query's first page has not arrived (and none is
    // on its way), else the page after the last one held while more follow. None while a page is on its way, or
    // before any first page was asked for.
    std::optional<Request> next() {
        if (query_ == 0 || inFlight_) return std::nullopt;
        if (held_ > 0 && !more_) return std::nullopt;
        inFlight_ = true;
        return Request{query_, held_ + 1};
    }

    // Whether the answer to `request` still belongs to the list (no newer query began since).
    bool isCurrent(const Request& request) const { return queries_.isNewest(request.query); }

    // The answer to `request` arrived with `morePages`; false when it belongs to an older query (drop it).
    bool arrived(const Request& request, bool morePages) {
        if (!isCurrent(request)) return false;
        inFlight_ = false;
        if (request.first()) answered_ = request.query;
        held_ = request.page;
        more_ = morePages;
        return true;
    }

    // `request` got no answer: the counter stays, so the same page is asked for next.
    void failed(const Request& request) {
        if (isCurrent(request)) inFlight_ = false;
    }

    // The last page held (0 before the query's first page arrived).
    std::int64_t page() const { return held_; }
    // The query whose rows are held: it moves only when a first page arrives (0 before any did).
    std::uint64_t answered() const { return answered_; }
    // More pages follow the ones held, or the query's first page is still owed.
    bool hasMore() const { return held_ == 0 || more_; }

private:
    NewestLoad queries_;
    std::uint64_t query_ = 0;
    std::uint64_t answered_ = 0;
    std::int64_t held_ = 0;
    bool more_ = false;
    bool inFlight_ = false;
};

}  // namespace vesk
