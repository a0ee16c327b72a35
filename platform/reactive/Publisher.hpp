#pragma once
// Type-erased value streams and the few operators the system uses. A publisher is a recipe:
// each `sink` builds its own chain of operator state, and the returned AnyCancellable tears
// that chain down.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/reactive/AnyCancellable.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace platform {

// The value of streams that only say "something happened".
struct Unit {
    bool operator==(const Unit&) const = default;
};

template <class T>
class Publisher {
public:
    using Output = T;
    using Receiver = std::function<void(const T&)>;
    using Subscribe = std::function<AnyCancellable(Receiver)>;

    explicit Publisher(Subscribe subscribe) : subscribe_(std::move(subscribe)) {}

    // Delivers every value to `receive` until the returned handle is cancelled or destroyed.
    [[nodiscard]] AnyCancellable sink(Receiver receive) const { return subscribe_(std::move(receive)); }

    // Operators
    template <class F>
    auto map(F transform) const -> Publisher<std::decay_t<std::invoke_result_t<F, const T&>>> {
        using U = std::decay_t<std::invoke_result_t<F, const T&>>;
        auto upstream = subscribe_;
        return Publisher<U>([upstream, transform](typename Publisher<U>::Receiver receive) {
            return upstream([transform, receive](const T& value) { receive(transform(value)); });
        });
    }

    template <class Predicate>
    Publisher filter(Predicate keep) const {
        auto upstream = subscribe_;
        return Publisher([upstream, keep](Receiver receive) {
            return upstream([keep, receive](const T& value) {
                if (keep(value)) receive(value);
            });
        });
    }

    Publisher dropFirst(int count = 1) const {
        auto upstream = subscribe_;
        return Publisher([upstream, count](Receiver receive) {
            auto left = std::make_shared<int>(count);
            return upstream([left, receive](const T& value) {
                if (*left > 0) {
                    --*left;
                    return;
                }
                receive(value);
            });
        });
    }

    // Drops a value equal to the one delivered just before it.
    Publisher removeDuplicates() const {
        auto upstream = subscribe_;
        return Publisher([upstream](Receiver receive) {
            auto last = std::make_shared<std::optional<T>>();
            return upstream([last, receive](const T& value) {
                if (*last && **last == value) return;
                *last = value;
                receive(value);
            });
        });
    }

    // Delivers a value once `interval` has passed on the clock with no newer value, on the main queue.
    Publisher debounce(Seconds interval) const {
        auto upstream = subscribe_;
        return Publisher([upstream, interval](Receiver receive) {
            struct Pending {
                std::mutex mutex;
                WorkItem item;
                bool cancelled = false;
            };
            auto pending = std::make_shared<Pending>();
            auto inner = std::make_shared<AnyCancellable>(upstream([pending, receive, interval](const T& value) {
                std::lock_guard lock(pending->mutex);
                if (pending->cancelled) return;
                pending->item.cancel();
                pending->item = MainQueue::shared().postAfter(interval, [receive, value] { receive(value); });
            }));
            return AnyCancellable([pending, inner] {
                inner->cancel();
                std::lock_guard lock(pending->mutex);
                pending->cancelled = true;
                pending->item.cancel();
            });
        });
    }

    // Delivers on the main queue: posted, in order, never inline; nothing after cancellation.
    Publisher receiveOnMain() const {
        auto upstream = subscribe_;
        return Publisher([upstream](Receiver receive) {
            auto alive = std::make_shared<std::atomic<bool>>(true);
            auto inner = std::make_shared<AnyCancellable>(upstream([alive, receive](const T& value) {
                MainQueue::shared().post([alive, receive, value] {
                    if (alive->load()) receive(value);
                });
            }));
            return AnyCancellable([alive, inner] {
                alive->store(false);
                inner->cancel();
            });
        });
    }

private:
    Subscribe subscribe_;
};

// Values of both streams, as they come.
template <class T>
Publisher<T> merge(Publisher<T> a, Publisher<T> b) {
    return Publisher<T>([a, b](typename Publisher<T>::Receiver receive) {
        auto first = std::make_shared<AnyCancellable>(a.sink(receive));
        auto second = std::make_shared<AnyCancellable>(b.sink(receive));
        return AnyCancellable([first, second] {
            first->cancel();
            second->cancel();
        });
    });
}

// A stream that delivers `value` once to each subscriber.
template <class T>
Publisher<T> just(T value) {
    return Publisher<T>([value](typename Publisher<T>::Receiver receive) {
        receive(value);
        return AnyCancellable();
    });
}

}  // namespace platform
