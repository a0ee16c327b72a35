#pragma once
// The components the demo offers, and its home screen listing them.
#include <functional>
#include <string>
#include <vector>

#include "VeskSDK/entry/VeskSDKManager.hpp"
#include "platform/ui/UI.hpp"

namespace demo {

// Whom a component is shown for.
enum class DemoCustomer {
    sample,              // the sample customer, with a year of data and a savings plan
    withoutSavingsPlan,  // a customer who has not set up a savings plan yet, on a sample back end of their own
};

// The kit as the host started it for the customer of the screen it opens: the entry object, and the credentials it was
// started with (the goal editor's and the allocation's screens, which hosts reach through other screens, are built
// from them).
struct ServedCustomer {
    const vesk::VeskSDKManager& manager;
    const vesk::VeskAuthCredentials& credentials;
};

struct DemoComponent {
    std::string title;     // shown on the home screen
    std::string subtitle;  // one line on what it shows
    std::string fileName;  // PNG name in headless mode
    std::function<platform::AnyView(const ServedCustomer&)> make;
    // The room the host leaves around a component that brings no margins of its own (a form meant to sit in a host
    // card, a screen meant to sit under a host's header).
    platform::EdgeInsets margins{};
    DemoCustomer customer = DemoCustomer::sample;
};

// Every component factory of the entry object, built against the sample back end's data period.
std::vector<DemoComponent> demoComponents(const std::string& periodStart, const std::string& periodEnd);

// The goal editor's two screens, which hosts reach through the goal list rather than a factory of their own: the
// new-goal flow and the edit screen of the sample data's first goal, each printing what it hands back.
std::vector<DemoComponent> goalEditorComponents();

// The savings overview of the sample customer, who has a plan, and of the customer without one, and the allocation of
// savings to goals, built directly with the credentials as the goals screen builds it in its sheet.
std::vector<DemoComponent> savingsComponents();

// The home list: one row per component; `open(i)` shows component i.
platform::AnyView demoHome(const std::vector<DemoComponent>& components, std::function<void(std::size_t)> open);

// A component, made for `customer`, on its own screen under a bar with a way back home.
platform::AnyView demoScreen(const DemoComponent& component, const ServedCustomer& customer,
                             std::function<void()> back);

}  // namespace demo
