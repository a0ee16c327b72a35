#pragma once
// Objects whose changes views observe. `objectWillChange` fires before every change of a
// published property (and whenever the object says so itself).
#include "platform/reactive/Subject.hpp"

namespace platform {

class ObservableObject {
public:
    ObservableObject() = default;
    ObservableObject(const ObservableObject&) = delete;
    ObservableObject& operator=(const ObservableObject&) = delete;
    virtual ~ObservableObject() = default;

    const PassthroughSubject<Unit>& objectWillChange() const { return willChange_; }
    void sendWillChange() const { willChange_.send(Unit{}); }

private:
    PassthroughSubject<Unit> willChange_;
};

}  // namespace platform
