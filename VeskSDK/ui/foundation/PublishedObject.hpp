#pragma once
// A property of an observable object that holds another observable object (or none): assigning it, and every
// change the held object announces, makes the enclosing object announce a change too, so whoever observes the
// enclosing object sees changes inside the held one. The held object is also offered as a stream.
//
//   struct Holder : platform::ObservableObject {
//       PublishedObject<ViewModel> wrappedObject{this, nullptr};
//   };
#include <memory>
#include <utility>

#include "platform/reactive/ObservableObject.hpp"
#include "platform/reactive/Subject.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {

template <class T>
class PublishedObject {
public:
    PublishedObject(const platform::ObservableObject* parent, std::shared_ptr<T> initial)
        : parent_(parent), value_(std::move(initial)), subject_(value_) {
        listen();
    }
    PublishedObject(const PublishedObject&) = delete;
    PublishedObject& operator=(const PublishedObject&) = delete;

    const std::shared_ptr<T>& get() const { return value_; }
    T* operator->() const { return value_.get(); }

    // The parent hears of the change first; then the value is stored, listened to and published.
    void set(std::shared_ptr<T> value) {
        if (parent_) parent_->sendWillChange();
        value_ = std::move(value);
        listen();
    }

    // The held object now and after every assignment, and again (on the main queue) after each of its changes.
    platform::Publisher<std::shared_ptr<T>> publisher() const { return subject_.publisher(); }

private:
    void listen() {
        if (value_) {
            auto handler = [parent = parent_, subject = subject_, held = std::weak_ptr<T>(value_)](const platform::Unit&) {
                if (parent) parent->sendWillChange();
                // Announcements come before the change: publish once it has been made.
                platform::MainQueue::shared().post([subject, held] {
                    if (auto object = held.lock()) subject.send(object);
                });
            };
            cancellable_ = static_cast<const platform::ObservableObject&>(*value_).objectWillChange().sink(handler);
        } else {
            cancellable_.cancel();
        }
        subject_.send(value_);
    }

    const platform::ObservableObject* parent_;
    std::shared_ptr<T> value_;
    platform::CurrentValueSubject<std::shared_ptr<T>> subject_;
    platform::AnyCancellable cancellable_;
};

}  // namespace vesk
