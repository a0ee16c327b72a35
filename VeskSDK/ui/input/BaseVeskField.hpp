#pragma once
// The plain native field of the kit: a text field whose input view and input accessory view come from
// controllers that the field bridge sets. The platform asks `inputView()` / `inputAccessoryView()` when the
// field becomes first responder or reloads its input views, so a controller set here replaces the system
// keyboard or adds a bar above it. Subclasses that override the controller accessors again are honoured.
#include <memory>

#include "VeskSDK/ui/input/VeskFieldProtocol.hpp"
#include "platform/foundation/KeyedArchiver.hpp"
#include "platform/foundation/KeyedUnarchiver.hpp"
#include "platform/ui/native/TextField.hpp"

namespace vesk {

class BaseVeskField : public platform::TextField, public VeskFieldProtocol {
public:
    // Creation: with a frame (a zero frame for the plain form), or decoded from an archive.
    BaseVeskField() : BaseVeskField(platform::Rect{}) {}
    explicit BaseVeskField(platform::Rect frame);
    explicit BaseVeskField(platform::KeyedUnarchiver& coder);
    virtual void encode(platform::KeyedArchiver& coder) const;

    // VeskFieldProtocol
    std::shared_ptr<platform::InputView> inputViewController() const override { return inputViewController_; }
    void setInputViewController(std::shared_ptr<platform::InputView> controller) override {
        inputViewController_ = std::move(controller);
    }
    std::shared_ptr<platform::InputView> inputAccessoryViewController() const override {
        return inputAccessoryViewController_;
    }
    void setInputAccessoryViewController(std::shared_ptr<platform::InputView> controller) override {
        inputAccessoryViewController_ = std::move(controller);
    }

    // Responder: the input views are the controllers'.
    std::shared_ptr<platform::InputView> inputView() const override { return inputViewController(); }
    std::shared_ptr<platform::InputView> inputAccessoryView() const override { return inputAccessoryViewController(); }

private:
    std::shared_ptr<platform::InputView> inputViewController_;
    std::shared_ptr<platform::InputView> inputAccessoryViewController_;
};

}  // namespace vesk
