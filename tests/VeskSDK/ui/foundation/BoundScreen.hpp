#pragma once
// A screen in a test window whose evaluated copy the test can reach: every evaluation stores the copy the window
// holds in `live`, so the test acts on the screen's own state and view model.
//
//   auto live = std::make_shared<std::optional<GoalsImpl>>();
//   FakeWindow window(BoundScreen<GoalsImpl>(screen, live));
//   (*live)->selectDates(april);
#include <memory>
#include <optional>

#include "platform/ui/View.hpp"

namespace vesk::testing {

template <class Screen>
struct BoundScreen : platform::View<BoundScreen<Screen>> {
    BoundScreen(Screen screen, std::shared_ptr<std::optional<Screen>> live)
        : screen(std::move(screen)), live(std::move(live)) {}
    Screen screen;
    std::shared_ptr<std::optional<Screen>> live;
    platform::AnyView body() const {
        *live = screen;
        return screen;
    }
};

}  // namespace vesk::testing
