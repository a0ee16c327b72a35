#pragma once
// A fake photo picker installed as the process's picker for a case's scope, whichever way the case ends (an ASSERT
// returns early): the picker installed before comes back, so no later case presents a sheet on this case's fake.
#include <memory>

#include "platform/ui/native/PhotoPicker.hpp"

namespace testsupport {

class InstalledPhotoPicker {
public:
    InstalledPhotoPicker() { platform::PhotoPicker::setCurrent(fake); }
    ~InstalledPhotoPicker() { platform::PhotoPicker::setCurrent(previous_); }
    InstalledPhotoPicker(const InstalledPhotoPicker&) = delete;
    InstalledPhotoPicker& operator=(const InstalledPhotoPicker&) = delete;

    const std::shared_ptr<platform::FakePhotoPicker> fake = std::make_shared<platform::FakePhotoPicker>();

private:
    std::shared_ptr<platform::PhotoPicker> previous_ = platform::PhotoPicker::current();
};

}  // namespace testsupport
