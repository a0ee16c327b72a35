#pragma once
// The state of one read a screen makes: loading (nothing yet, or a reload on its way), loaded (the answer, which may
// be empty) or failed (no answer: a status outside 2xx, an error envelope, an undecodable body or none at all). A
// reload and a failure keep what was shown before, if anything, so the screen keeps it in sight; an empty state, an
// intro or a zero figure can be drawn only from an answer, and a write built on what was read only from `loaded`.
//
// `ReadLoad` drives one read of a view model: only the newest load of its kind moves the published state, so an
// older answer never stands over a newer one and never ends the newer load's loading look; and a failure keeps what
// was shown only for the same query, as `PagedRead` does for a list's first page. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VeskSDK/viewmodel/NewestLoad.hpp"
#include "platform/reactive/Published.hpp"

namespace vesk {

// The phase of a read: loading (nothing yet, or a reload on its way), loaded, failed.
enum class ReadPhase { loading, loaded, failed };

template <class T>
class Read {
public:
    using Phase = ReadPhase;

    // Loading, with nothing shown yet.
    Read() = default;
    static Read answered(T answer) { return Read(Phase::loaded, std::move(answer)); }

    Phase phase() const { return phase_; }
    bool loading() const { return phase_ == Phase::loading; }
    bool loaded() const { return phase_ == Phase::loaded; }
    bool failed() const { return phase_ == Phase::failed; }

    // The answer (loaded), else what was shown before this load or failure, if anything: what the screen draws.
    const std::optional<T>& shown() const { return value_; }
    // The answer, only when loaded.
    const T* answer() const { return loaded() ? &*value_ : nullptr; }
    // Nothing to draw but the loading look: loading or failed with nothing shown before.
    bool placeholder() const { return !value_.has_value(); }
    // The screen's loading look: a load on its way, or a failure before any answer (a failure after one keeps what
    // was shown).
    bool inLoadingLook() const { return loading() || placeholder(); }
    // The failed look: the load failed and nothing was shown before it (the loading look, still and unreadable).
    bool failedWithNothingShown() const { return failed() && placeholder(); }

    // A new load of the same read: loading, keeping what was shown.
    Read reloading() const { return Read(Phase::loading, value_); }
    // The load failed: failed, keeping what was shown.
    Read failing() const { return Read(Phase::failed, value_); }
    // As `reloading` and `failing`, on this read itself: what is shown stays where it is, uncopied.
    void reloadInPlace() { phase_ = Phase::loading; }
    void failInPlace() { phase_ = Phase::failed; }
    // What is shown changed in place (a row the customer edited), in the same phase; nothing before any answer.
    template <class Edit>
    Read edited(Edit&& edit) const {
        Read copy = *this;
        copy.editInPlace(std::forward<Edit>(edit));
        return copy;
    }
    // As `edited`, on this read itself.
    template <class Edit>
    void editInPlace(Edit&& edit) {
        if (value_) edit(*value_);
    }

    bool operator==(const Read&) const = default;

private:
    Read(Phase phase, std::optional<T> value) : phase_(phase), value_(std::move(value)) {}

    Phase phase_ = Phase::loading;
    std::optional<T> value_;
};

// The look of a placeholder drawn for one or more reads: it stands still as the failed look (see loadingPlaceholder)
// once none of them is on its way and one failed with nothing shown; otherwise it is the loading look.
template <class... T>
bool failedLook(const Read<T>&... reads) {
    return (!reads.loading() && ...) && (reads.failedWithNothingShown() || ...);
}

// What a read of a record that may be absent shows: the record, when the answer (or what was kept) holds one.
template <class U>
std::optional<U> shownRecord(const Read<std::optional<U>>& read) {
    return read.shown().value_or(std::nullopt);
}

// What a read of a list shows: its rows, none before any answer.
template <class U>
const std::vector<U>& shownRows(const Read<std::vector<U>>& read) {
    static const std::vector<U> none;
    return read.shown() ? *read.shown() : none;
}

template <class T>
class ReadLoad {
public:
    explicit ReadLoad(platform::ObservableObject* owner) : state(owner, Read<T>{}) {}

    platform::Published<Read<T>> state;

    // A load of this read begins for `query` (what it asks for: its address with the period, filters and ids in it):
    // it is the newest, and the read is loading. It keeps what was shown only for the same query: a new period's
    // load shows the loading look, never the old period's figures under the new dates.
    std::uint64_t begin(std::string query = {}) {
        if (query == shownQuery_) state.modify([](Read<T>& read) { read.reloadInPlace(); });
        else state = Read<T>{};
        const std::uint64_t load = loads_.begin();
        loadQuery_ = std::move(query);
        return load;
    }
    // The answer of `load`; false (and nothing written) when a newer load began since.
    bool arrived(std::uint64_t load, T answer) {
        if (!loads_.isNewest(load)) return false;
        answered_ = load;
        shownQuery_ = loadQuery_;
        state = Read<T>::answered(std::move(answer));
        return true;
    }
    // `load` got no answer; false (and nothing written) when a newer load began since. What was shown stays only when
    // it answered the same query: the figures of another period or filter would stand as this query's.
    bool failed(std::uint64_t load) {
        if (!loads_.isNewest(load)) return false;
        if (shownQuery_ == loadQuery_) state.modify([](Read<T>& read) { read.failInPlace(); });
        else state = Read<T>{}.failing();
        return true;
    }
    bool isNewest(std::uint64_t load) const { return loads_.isNewest(load); }
    // Which answer is shown: it moves only when an answer arrives (see SheetChanges).
    std::uint64_t answerMark() const { return answered_; }
    // Changes what is shown in place (see Read::edited): a row edited in a list of thousands copies no other row.
    template <class Edit>
    void edit(Edit&& change) {
        state.modify([&change](Read<T>& read) { read.editInPlace(std::forward<Edit>(change)); });
    }

    const Read<T>& operator*() const { return state.get(); }
    const Read<T>* operator->() const { return &state.get(); }

private:
    NewestLoad loads_;
    std::uint64_t answered_ = 0;
    std::string loadQuery_;   // of the newest load
    std::string shownQuery_;  // of the answer shown
};

}  // namespace vesk
