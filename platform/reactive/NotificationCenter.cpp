/*
 * Maps each notification name to its own subject, made on first use under the mutex. Posting and
 * subscribing both look the subject up, and the send runs after the lock is released.
 */
#include "platform/reactive/NotificationCenter.hpp"

namespace platform {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter* center = new NotificationCenter();
    return *center;
}

PassthroughSubject<Notification>& NotificationCenter::subject(const std::string& name) {
    std::lock_guard lock(mutex_);
    return subjects_[name];  // std::map nodes are stable
}

void NotificationCenter::post(const Notification& notification) { subject(notification.name).send(notification); }

Publisher<Notification> NotificationCenter::publisher(const std::string& name) { return subject(name).publisher(); }

}  // namespace platform
