#pragma once
// The read of a list that arrives page by page: `state` is the list's read (loading while a query's first page is on
// its way, loaded with every page of the query since its first, failed when the first page got no answer) and
// `loadingMore` is up while a later page is on its way. The paging is a `PagedLoad`: only the current query moves
// either, so an older query's answer never stands over a newer one nor lowers its flag.
//
// A first page that fails shows nothing of the query before: its rows would stand as this query's answer. Only a list
// that names its query (see `begin`) keeps its rows through a failed first page of the same query, as a `ReadLoad`
// does. A later page that fails keeps the rows, and the same page is asked for again next. A later page is appended
// in place, with one announcement for the rows and the flag: a page costs its own rows however long the list has
// grown. Main thread only.
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VeskSDK/viewmodel/PagedLoad.hpp"
#include "VeskSDK/viewmodel/Read.hpp"
#include "platform/reactive/Published.hpp"

namespace vesk {

template <class Row>
class PagedRead {
public:
    using Request = PagedLoad::Request;
    using Rows = std::vector<Row>;

    explicit PagedRead(platform::ObservableObject* owner) : state(owner, Read<Rows>{}), loadingMore(owner, false) {}

    platform::Published<Read<Rows>> state;
    platform::Published<bool> loadingMore;

    // A page is asked for: page 1 of a new query (`next` false, the list loading while it keeps its rows), or the
    // page a reached end asks for (see PagedLoad::next; a first page still owed is asked for again). None when no
    // page is to be asked for. `query`, when given, is what the list asks for but its page (the address with the
    // period, filters and order in it).
    std::optional<Request> begin(bool next, std::optional<std::string> query = std::nullopt) {
        std::optional<Request> request = next ? paging_.next() : paging_.restart();
        if (!request) return std::nullopt;
        if (request->first()) {
            loadQuery_ = std::move(query);
            // A new query voids a later page of the old one still on its way.
            lowerLoadingMore();
            if (!state->loading()) state.modify([](Read<Rows>& read) { read.reloadInPlace(); });
        } else {
            loadingMore = true;
        }
        return request;
    }

    // The page of `request` arrived with `rows`; false (and nothing written) when it belongs to an older query. A page
    // without rows ends the paging, whatever it says follows: a back end that kept naming a next page after empty
    // ones would be asked without end.
    bool arrived(const Request& request, Rows rows, bool morePages) {
        if (!paging_.arrived(request, morePages && !rows.empty())) return false;
        if (request.first()) {
            shownQuery_ = loadQuery_;
            state = Read<Rows>::answered(std::move(rows));
            lowerLoadingMore();
        } else {
            edit([&rows](Rows& list) {
                list.insert(list.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
            });
            // The rows' announcement stands for the flag too.
            if (loadingMore.get()) loadingMore.setUnannounced(false);
        }
        return true;
    }

    // `request` got no answer; false (and nothing written) when it belongs to an older query.
    bool failed(const Request& request) {
        if (!paging_.isCurrent(request)) return false;
        paging_.failed(request);
        if (request.first()) {
            if (loadQuery_ && loadQuery_ == shownQuery_) {
                state.modify([](Read<Rows>& read) { read.failInPlace(); });
            } else {
                shownQuery_ = std::nullopt;
                state = Read<Rows>{}.failing();
            }
        }
        lowerLoadingMore();
        return true;
    }

    // Whether the answer to `request` still belongs to the list.
    bool isCurrent(const Request& request) const { return paging_.isCurrent(request); }

    // Changes the rows shown in place (see Read::edited).
    template <class Edit>
    void edit(Edit&& change) {
        state.modify([&change](Read<Rows>& read) { read.editInPlace(std::forward<Edit>(change)); });
    }

    // The rows shown: every page of the query so far, or what a reload keeps; none before any answer.
    const Rows& rows() const { return shownRows(state.get()); }
    // The last page held (0 before the query's first page arrived).
    std::int64_t page() const { return paging_.page(); }
    // Which answer the rows come from: it moves only when a first page arrives (see SheetChanges).
    std::uint64_t answerMark() const { return paging_.answered(); }
    // The back end announced a page after the ones held.
    bool hasMorePages() const { return paging_.page() > 0 && paging_.hasMore(); }
    // A page of the list is on its way.
    bool busy() const { return state->loading() || loadingMore.get(); }

    const Read<Rows>& operator*() const { return state.get(); }
    const Read<Rows>* operator->() const { return &state.get(); }

private:
    // Every assignment announces: only a raised flag is lowered.
    void lowerLoadingMore() {
        if (loadingMore.get()) loadingMore = false;
    }

    PagedLoad paging_;
    std::optional<std::string> loadQuery_;   // of the current query, when the list names it
    std::optional<std::string> shownQuery_;  // of the rows shown
};

}  // namespace vesk
