#pragma once
// What the field bridge needs of a native field besides being a text field: settable controllers for the view
// that replaces the keyboard and for the bar above it. The bridge reaches both through `VeskFieldInputSlot`s.
#include <memory>

#include "platform/ui/native/InputView.hpp"

namespace vesk {

class VeskFieldProtocol {
public:
    virtual ~VeskFieldProtocol() = default;

    virtual std::shared_ptr<platform::InputView> inputViewController() const = 0;
    virtual void setInputViewController(std::shared_ptr<platform::InputView> controller) = 0;
    virtual std::shared_ptr<platform::InputView> inputAccessoryViewController() const = 0;
    virtual void setInputAccessoryViewController(std::shared_ptr<platform::InputView> controller) = 0;
};

// A writable path to one of the two controller slots of a field.
struct VeskFieldInputSlot {
    std::shared_ptr<platform::InputView> (VeskFieldProtocol::*get)() const;
    void (VeskFieldProtocol::*set)(std::shared_ptr<platform::InputView>);

    std::shared_ptr<platform::InputView> read(const VeskFieldProtocol& field) const { return (field.*get)(); }
    void write(VeskFieldProtocol& field, std::shared_ptr<platform::InputView> controller) const {
        (field.*set)(std::move(controller));
    }
};

inline constexpr VeskFieldInputSlot inputViewControllerSlot{&VeskFieldProtocol::inputViewController,
                                                            &VeskFieldProtocol::setInputViewController};
inline constexpr VeskFieldInputSlot inputAccessoryViewControllerSlot{
    &VeskFieldProtocol::inputAccessoryViewController, &VeskFieldProtocol::setInputAccessoryViewController};

}  // namespace vesk
