/*
 * A move-only owner of one cancel callback, run at most once: on cancel(), on destruction, or when
 * another handle is move-assigned over it.
 */
#pragma once
// A subscription handle: cancels what it holds when cancelled or destroyed.
#include <functional>
#include <utility>
#include <vector>

namespace platform {

class AnyCancellable;
using CancellableSet = std::vector<AnyCancellable>;

class AnyCancellable {
public:
    AnyCancellable() = default;
    explicit AnyCancellable(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    // The moved-from handle is emptied, so its destructor does nothing.
    AnyCancellable(AnyCancellable&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    AnyCancellable& operator=(AnyCancellable&& other) noexcept {
        if (this != &other) {
            // The held subscription is cancelled before the incoming one takes its place.
            cancel();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    AnyCancellable(const AnyCancellable&) = delete;
    AnyCancellable& operator=(const AnyCancellable&) = delete;
    ~AnyCancellable() { cancel(); }

    void cancel() {
        // The callback is cleared before it runs, so a second cancel(), even one made from inside
        // the callback, finds nothing.
        if (auto c = std::exchange(cancel_, nullptr)) c();
    }
    bool isActive() const { return static_cast<bool>(cancel_); }
    // Keeps the subscription alive as long as `set`.
    void store(CancellableSet& set) && { set.push_back(std::move(*this)); }

private:
    std::function<void()> cancel_;
};

}  // namespace platform
