#pragma once
// A published property: a member of an ObservableObject that announces every write to its
// owner before the value changes, and offers a stream of its values (`publisher()`, which
// replays the current value to a new subscriber and then delivers each new value as it is
// being written, before the property holds it). The value is held once: the stream replays the property's own.
// Main thread only, like all view state.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/reactive/ObservableObject.hpp"
#include "platform/reactive/ReadTracking.hpp"

namespace platform {

// Which views a write re-evaluates.
//   toOwner    the owner announces it (objectWillChange): every view observing the owner evaluates again.
//   toReaders  only the views whose last evaluation read the value (through the property or a binding to it)
//              evaluate again; the owner announces nothing. For a value written at every keystroke that the
//              screen observing the owner does not itself show, such as a search field's text.
enum class Announce { toOwner, toReaders };

template <class T>
class Published {
public:
    Published(ObservableObject* owner, T initial, Announce announce = Announce::toOwner)
        : owner_(owner), core_(std::make_shared<Core>(std::move(initial))), announce_(announce) {}
    explicit Published(T initial) : Published(nullptr, std::move(initial)) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    // Reading
    const T& get() const {
        if (announce_ == Announce::toReaders) noteReader();
        return core_->value;
    }
    operator const T&() const { return get(); }
    const T& operator*() const { return get(); }
    const T* operator->() const { return &get(); }

    // Writing: every assignment announces, even when the value is equal.
    Published& operator=(T value) {
        set(std::move(value));
        return *this;
    }
    void set(T value) {
        if (owner_ && announce_ == Announce::toOwner) owner_->sendWillChange();
        core_->subscribers->send(value);
        T old = std::exchange(core_->value, std::move(value));
        if constexpr (std::equality_comparable<T>) {
            if (!(old == core_->value)) ++revision_;
        } else {
            ++revision_;
        }
        for (auto& observer : observers_) observer(old, core_->value);
        if (announce_ == Announce::toReaders) tellReaders();
    }
    // As `set`, without telling the owner: for a value that changes together with another property of the same owner,
    // whose write announces the one change.
    void setUnannounced(T value) {
        const Announce announce = std::exchange(announce_, Announce::toReaders);
        set(std::move(value));
        announce_ = announce;
    }
    // How many writes changed the value: tells a value set away and back apart from one never touched.
    std::uint64_t revision() const { return revision_; }
    // Changes the value with one announcement, through a copy: observers see the old value beside the new one.
    template <class F>
    void mutate(F change) {
        T copy = core_->value;
        change(copy);
        set(std::move(copy));
    }
    // Changes the value in place with one announcement, copying nothing (a list that grows by a page): the stream
    // receives the value once it holds the change. A property with observers, which are owed the old value, is
    // changed through a copy (`mutate`).
    template <class F>
    void modify(F change) {
        if (!observers_.empty()) return mutate(std::move(change));
        if (owner_ && announce_ == Announce::toOwner) owner_->sendWillChange();
        change(core_->value);
        ++revision_;
        core_->subscribers->send(core_->value);
        if (announce_ == Announce::toReaders) tellReaders();
    }

    // Observing
    Publisher<T> publisher() const {
        std::shared_ptr<Core> core = core_;
        return Publisher<T>([core](typename Publisher<T>::Receiver receive) {
            receive(core->value);
            return detail::subscribe(core->subscribers, std::move(receive));
        });
    }
    // Runs after every assignment with the old and the new value.
    void onSet(std::function<void(const T& oldValue, const T& newValue)> observer) {
        observers_.push_back(std::move(observer));
    }

private:
    using Reader = std::weak_ptr<const ValueReader>;

    void noteReader() const {
        const auto* reader = ReaderScope::current();
        if (!reader) return;
        const auto same = [reader](const Reader& known) {
            return !known.owner_before(*reader) && !reader->owner_before(known);
        };
        if (std::ranges::any_of(readers_, same)) return;
        std::erase_if(readers_, [](const Reader& known) { return known.expired(); });
        readers_.push_back(*reader);
    }
    // Readers are told once: each names itself again when it evaluates and reads the value anew.
    void tellReaders() {
        auto readers = std::exchange(readers_, {});
        for (const auto& known : readers)
            if (auto reader = known.lock()) reader->readValueChanged();
    }

    // Shared with the publishers handed out, which replay the value to a subscriber.
    struct Core {
        explicit Core(T initial) : value(std::move(initial)) {}
        T value;
        std::shared_ptr<detail::SubscriberList<T>> subscribers = std::make_shared<detail::SubscriberList<T>>();
    };

    ObservableObject* owner_;
    std::shared_ptr<Core> core_;
    Announce announce_;
    std::uint64_t revision_ = 0;
    std::vector<std::function<void(const T&, const T&)>> observers_;
    mutable std::vector<Reader> readers_;
};

}  // namespace platform
