#pragma once
// Process-wide named notifications (keyboard frames, orientation changes, ...). Posting delivers
// synchronously on the posting thread, to the observers registered at that moment.
#include <any>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/reactive/Subject.hpp"

namespace platform {

struct Notification {
    std::string name;
    std::any object;
    std::map<std::string, std::any> userInfo;

    // The user-info value under `key` if it holds a T, else nullptr.
    template <class T>
    const T* info(const std::string& key) const {
        auto it = userInfo.find(key);
        return it == userInfo.end() ? nullptr : std::any_cast<T>(&it->second);
    }
};

class NotificationCenter {
public:
    static NotificationCenter& defaultCenter();

    void post(const Notification& notification);
    void post(const std::string& name) { post(Notification{name, {}, {}}); }
    Publisher<Notification> publisher(const std::string& name);
    [[nodiscard]] AnyCancellable addObserver(const std::string& name, std::function<void(const Notification&)> observer) {
        return publisher(name).sink(std::move(observer));
    }

private:
    PassthroughSubject<Notification>& subject(const std::string& name);
    std::mutex mutex_;
    std::map<std::string, PassthroughSubject<Notification>> subjects_;
};

}  // namespace platform
