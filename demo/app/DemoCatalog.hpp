#pragma once
// The components the demo offers, and its home screen listing them.
#include <functional>
#include <string>
#include <vector>

#include "VeskSDK/entry/VeskSDKManager.hpp"
#include "platform/ui/UI.hpp"

namespace demo {

struct DemoComponent {
    std::string title;     // shown on the home screen
    std::string subtitle;  // one line on what it shows
    std::string fileName;  // PNG name in headless mode
    std::function<platform::AnyView()> make;
    // The room the host leaves around a component that brings no margins of its own (a form meant to sit in a host
    // card, a screen meant to sit under a host's header).
    platform::EdgeInsets margins{};
};

// Every component factory of the manager, built against the sample back end's data period.
std::vector<DemoComponent> demoComponents(vesk::VeskSDKManager& manager, const std::string& periodStart,
                                          const std::string& periodEnd);

// The goal editor's two screens, which hosts reach through the goal list rather than a factory of their own: the
// new-goal flow and the edit screen of the sample data's first goal, each printing what it hands back.
std::vector<DemoComponent> goalEditorComponents(const std::string& baseUrl, const std::string& token);

// The savings overview of a customer with a plan (`manager`) and of one without (`firstVisit`, over a back end that
// has none yet), and the allocation of savings to goals, built directly with `credentials` as the goals screen
// builds it in its sheet.
std::vector<DemoComponent> savingsComponents(vesk::VeskSDKManager& manager, vesk::VeskSDKManager& firstVisit,
                                             vesk::VeskAuthCredentials credentials);

// The home list: one row per component; `open(i)` shows component i.
platform::AnyView demoHome(const std::vector<DemoComponent>& components, std::function<void(std::size_t)> open);

// A component on its own screen under a bar with a way back home.
platform::AnyView demoScreen(const DemoComponent& component, std::function<void()> back);

}  // namespace demo
