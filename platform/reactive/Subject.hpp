#pragma once
// Subjects: streams one sends values into by hand.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/reactive/Publisher.hpp"

namespace platform {

namespace detail {
// The subscribers of a subject. Sending copies the list first, so a receiver may subscribe or
// cancel (itself or others) while it runs; a cancelled receiver is never called again.
template <class T>
class SubscriberList {
public:
    struct Subscriber {
        std::function<void(const T&)> receive;
        std::atomic<bool> active{true};
    };

    std::shared_ptr<Subscriber> add(std::function<void(const T&)> receive) {
        auto sub = std::make_shared<Subscriber>();
        sub->receive = std::move(receive);
        std::lock_guard lock(mutex_);
        subscribers_.emplace(nextId_++, sub);
        return sub;
    }
    void remove(const std::shared_ptr<Subscriber>& sub) {
        sub->active = false;
        std::lock_guard lock(mutex_);
        std::erase_if(subscribers_, [&](const auto& entry) { return entry.second == sub; });
    }
    void send(const T& value) {
        std::vector<std::shared_ptr<Subscriber>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot.reserve(subscribers_.size());
            for (auto& [id, sub] : subscribers_) snapshot.push_back(sub);
        }
        for (auto& sub : snapshot)
            if (sub->active.load()) sub->receive(value);
    }
    // Only the subscriber that came last hears `value`; false when there is none.
    bool sendToNewest(const T& value) {
        std::shared_ptr<Subscriber> newest;
        {
            std::lock_guard lock(mutex_);
            if (!subscribers_.empty()) newest = subscribers_.rbegin()->second;
        }
        if (!newest || !newest->active.load()) return false;
        newest->receive(value);
        return true;
    }
    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return subscribers_.size();
    }

private:
    mutable std::mutex mutex_;
    std::map<std::uint64_t, std::shared_ptr<Subscriber>> subscribers_;
    std::uint64_t nextId_ = 0;
};

template <class T>
AnyCancellable subscribe(const std::shared_ptr<SubscriberList<T>>& list, std::function<void(const T&)> receive) {
    auto sub = list->add(std::move(receive));
    std::weak_ptr<SubscriberList<T>> weak = list;
    return AnyCancellable([weak, sub] {
        if (auto l = weak.lock())
            l->remove(sub);
        else
            sub->active = false;
    });
}
}  // namespace detail

template <class T>
class PassthroughSubject {
public:
    void send(const T& value) const { list_->send(value); }
    // Tells `value` once, to the subscriber that came last; false when nobody listens.
    bool sendToNewest(const T& value) const { return list_->sendToNewest(value); }
    Publisher<T> publisher() const {
        auto list = list_;
        return Publisher<T>([list](typename Publisher<T>::Receiver receive) {
            return detail::subscribe(list, std::move(receive));
        });
    }
    [[nodiscard]] AnyCancellable sink(typename Publisher<T>::Receiver receive) const {
        return detail::subscribe(list_, std::move(receive));
    }
    std::size_t subscriberCount() const { return list_->count(); }

private:
    std::shared_ptr<detail::SubscriberList<T>> list_ = std::make_shared<detail::SubscriberList<T>>();
};

// Holds a value; a new subscriber receives the current value at once, then every later one.
template <class T>
class CurrentValueSubject {
public:
    explicit CurrentValueSubject(T initial) : core_(std::make_shared<Core>(std::move(initial))) {}

    T value() const {
        std::lock_guard lock(core_->mutex);
        return core_->value;
    }
    void send(T value) const {
        {
            std::lock_guard lock(core_->mutex);
            core_->value = value;
        }
        core_->list->send(value);
    }
    Publisher<T> publisher() const {
        auto core = core_;
        return Publisher<T>([core](typename Publisher<T>::Receiver receive) {
            receive(core->snapshot());
            return detail::subscribe(core->list, std::move(receive));
        });
    }
    [[nodiscard]] AnyCancellable sink(typename Publisher<T>::Receiver receive) const {
        return publisher().sink(std::move(receive));
    }

private:
    struct Core {
        explicit Core(T v) : value(std::move(v)) {}
        T snapshot() {
            std::lock_guard lock(mutex);
            return value;
        }
        std::mutex mutex;
        T value;
        std::shared_ptr<detail::SubscriberList<T>> list = std::make_shared<detail::SubscriberList<T>>();
    };
    std::shared_ptr<Core> core_;
};

}  // namespace platform
