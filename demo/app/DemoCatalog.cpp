/*
 * Builds the demo app's catalogue of SDK components and the two screens that show it. Each
 * DemoComponent pairs a title, subtitle and key with a Make function that builds its view from a
 * served customer, and the component may also set margins and which sample customer it needs.
 * demoComponents, goalEditorComponents and savingsComponents each return one such list. demoHome
 * turns a list into tappable cards that report a position in that list, so the caller must look
 * the index up in the same vector it passed. demoScreen wraps one component's view under a bar
 * with a back button.
 */
#include "demo/app/DemoCatalog.hpp"

#include <iostream>

#include "VeskSDK/features/goal_editor/CreateGoalImpl.hpp"
#include "VeskSDK/features/goal_editor/EditGoalImpl.hpp"
#include "VeskSDK/features/savings/AllocateSavingsImpl.hpp"

namespace demo {

using namespace platform;

namespace {
// The palette: kInk for primary text, kMuted for subtitles and the chevron, kAccent for the back
// link, the card badges and the tinted host card, and kCanvas behind the home list.
const Color kInk = Color::rgba8(22, 28, 45);
const Color kMuted = Color::rgba8(110, 118, 135);
const Color kAccent = Color::rgba8(38, 99, 235);
const Color kCanvas = Color::rgba8(244, 246, 250);

// What a host might place in a screen's slot: a small card of its own.
AnyView hostSlot(const std::string& text) {
    // The inner padding insets the text. The frame with infinite maxWidth then stretches the card
    // across the screen, so the tinted background, applied after it, covers the full width. The
    // outer padding keeps the card off the screen's edges.
    return Text(text)
        .font(Font::system(14))
        .foregroundColor(kInk)
        .padding(EdgeInsets{12, 16, 12, 16})
        .frame({.maxWidth = infinity, .alignment = Alignment::leading})
        .background(RoundedRectangle(12).fill(kAccent.opacity(0.08)))
        .padding(EdgeInsets{8, 20, 8, 20});
}

using Make = std::function<AnyView(const ServedCustomer&)>;

// A component the entry object builds with nothing more.
Make made(AnyView (vesk::VeskSDKManager::*factory)() const) {
    // Calls the member function on the served customer's manager each time the Make runs, so every
    // visit gets a fresh view from that customer's manager.
    return [factory](const ServedCustomer& served) { return (served.manager.*factory)(); };
}

// A component the entry object builds for a period.
Make madeFor(AnyView (vesk::VeskSDKManager::*factory)(std::optional<std::string>, std::optional<std::string>) const,
             std::string periodStart, std::string periodEnd) {
    // The period strings are captured by value, so the Make outlives the references demoComponents
    // received. Each call passes both as engaged optionals, never nullopt.
    return [factory, periodStart, periodEnd](const ServedCustomer& served) {
        return (served.manager.*factory)(periodStart, periodEnd);
    };
}

// The whole card is the button's label, so a tap anywhere on it runs open. The badge shows
// title.substr(0, 1), the title's first byte; an empty title gives an empty badge, because substr
// at position 0 of an empty string does not throw.
AnyView row(const DemoComponent& component, std::function<void()> open) {
    return Button(std::move(open),
                  HStack(VerticalAlignment::center, 12, {
                      RoundedRectangle(10).fill(kAccent.opacity(0.12)).frame({.width = 40, .height = 40}).overlay(
                          Text(component.title.substr(0, 1)).font(Font::system(18, FontWeight::semibold)).foregroundColor(kAccent)),
                      VStack(HorizontalAlignment::leading, 2, {
                          Text(component.title).font(Font::system(17, FontWeight::semibold)).foregroundColor(kInk),
                          Text(component.subtitle).font(Font::system(13)).foregroundColor(kMuted).lineLimit(2),
                      }),
                      Spacer(),
                      Text("›").font(Font::system(22)).foregroundColor(kMuted),
                  })
                      .padding(EdgeInsets{14, 16, 14, 16})
                      .background(RoundedRectangle(14).fill(Color::white))
                      .shadow(Color::black.opacity(0.06), 6, 0, 2));
}
}  // namespace

std::vector<DemoComponent> demoComponents(const std::string& periodStart, const std::string& periodEnd) {
    std::vector<DemoComponent> components;
    // The order of these push_backs is the order of the cards on home and the index that
    // demoHome's open receives.
    components.push_back({"Transactions", "Search, filter and sort a year of card spending", "transactions",
                          made(&vesk::VeskSDKManager::TransactionListComponent)});
    // The sample data numbers its transactions from 100001 in date order, so the oldest one is always there.
    components.push_back({"Transaction detail", "One payment: note, tags, and reporting a wrong brand or category",
                          "transaction_detail", [](const ServedCustomer& served) {
                              return served.manager.TransactionDetailComponent("100001", true);
                          }});
    components.push_back({"Goals", "Savings goals: filter, sort and page; a goal's detail, adding money and its transfers",
                          "goals", made(&vesk::VeskSDKManager::GoalsComponent)});
    components.push_back({"Cash flow", "Money in and out for the month, with its legend", "cashflow_chart",
                          madeFor(&vesk::VeskSDKManager::CashflowChartComponent, periodStart, periodEnd)});
    components.push_back({"Budgets", "The month's budget, category budgets and moving money between them", "budget",
                          made(&vesk::VeskSDKManager::BudgetComponent)});
    // The fifth field is the margins that demoScreen pads the component with. Entries that leave
    // it out take DemoComponent's own default.
    components.push_back({"Monthly budget", "Set the budget for the month", "budget_form",
                          made(&vesk::VeskSDKManager::BudgetFormComponent), EdgeInsets{24, 20, 0, 20}});
    components.push_back({"Category budgets", "Each category's budget against its spend, with editing",
                          "category_spend_list", made(&vesk::VeskSDKManager::CategorySpendListComponent)});
    components.push_back({"Cash flow overview", "Net cash flow, income and spending tiles, with a host card below",
                          "cashflow", [](const ServedCustomer& served) {
                              // Passes a builder for the host's slot, so the card below the tiles
                              // is the demo's own hostSlot view rather than anything the SDK
                              // draws.
                              return served.manager.CashflowComponent(
                                  [] { return hostSlot("Host card: set up a monthly savings transfer"); });
                          }});
    components.push_back({"Expenses", "Spending by category, a host card and the period's payments", "expense",
                          [](const ServedCustomer& served) {
                              return served.manager.ExpenseComponent(
                                  [] { return hostSlot("Host card: your card offers"); });
                          }});
    components.push_back({"Spending by category", "The month's spending donut; segments open their payments",
                          "category_spend_chart",
                          madeFor(&vesk::VeskSDKManager::CategorySpendChartComponent, periodStart, periodEnd)});
    components.push_back({"Category trends", "Spending per category, narrowed to the categories you pick",
                          "category_trends", made(&vesk::VeskSDKManager::CategoryTrendsComponent)});
    components.push_back({"Category trend chart", "The month's spending per category as bars", "category_trend_chart",
                          madeFor(&vesk::VeskSDKManager::CategoryTrendChartComponent, periodStart, periodEnd),
                          EdgeInsets{16, 20, 0, 20}});
    components.push_back({"Brands", "Every brand you paid this month, page by page", "brand_list",
                          made(&vesk::VeskSDKManager::BrandListComponent)});
    components.push_back({"Brand trends", "Spending per brand, narrowed to the categories you pick", "brand_trends",
                          made(&vesk::VeskSDKManager::BrandTrendsComponent)});
    components.push_back({"Brand trend chart", "The month's spending per brand as bars", "brand_trend_chart",
                          madeFor(&vesk::VeskSDKManager::BrandTrendChartComponent, periodStart, periodEnd),
                          EdgeInsets{16, 20, 0, 20}});
    return components;
}

std::vector<DemoComponent> goalEditorComponents() {
    std::vector<DemoComponent> components;
    components.push_back({"New goal", "Type, plan, account and the goal created on the back end", "new_goal",
                          [](const ServedCustomer& served) {
                              // This is wrapped in AnyView so the lambda's return type fits Make.
                              // The dismiss callback only logs whether a goal was created.
                              return AnyView(vesk::CreateGoalImpl(
                                  vesk::Config::clientConfig(), served.credentials, true,
                                  [](bool created) { std::cout << "new goal: dismissed, created " << created << std::endl; },
                                  std::nullopt, vesk::PageMeta{"goals", served.credentials}));
                          }});
    // The sample data numbers its goals from 1.
    components.push_back({"Edit goal", "Change a goal's type, label, picture, plan and account, or delete it",
                          "edit_goal", [](const ServedCustomer& served) {
                              // Edits goal 1, relying on the sample data's numbering. Both
                              // callbacks only log.
                              return AnyView(vesk::EditGoalImpl(
                                  1, vesk::Config::clientConfig(), served.credentials, false,
                                  [](bool saved) { std::cout << "edit goal: dismissed, saved " << saved << std::endl; },
                                  [] { std::cout << "edit goal: deletion confirmed" << std::endl; }, std::nullopt));
                          },
                          EdgeInsets{16, 0, 0, 0}});
    return components;
}

std::vector<DemoComponent> savingsComponents() {
    std::vector<DemoComponent> components;
    components.push_back({"Savings", "The savings plan's figures, its round-ups, and managing the plan", "savings",
                          made(&vesk::VeskSDKManager::SavingsComponent)});
    // This uses the same factory as Savings and differs only in the sixth field, the sample
    // customer without a savings plan. Reaching that field requires the margins to be spelled out
    // as EdgeInsets{}.
    components.push_back({"Savings, first visit", "No plan yet: the introduction and setting a plan up",
                          "savings_first_visit", made(&vesk::VeskSDKManager::SavingsComponent), EdgeInsets{},
                          DemoCustomer::withoutSavingsPlan});
    components.push_back({"Allocate savings", "Hand the savings to the goals in progress, evenly or by share",
                          "allocate_savings", [](const ServedCustomer& served) {
                              // Both callbacks do nothing, so finishing or leaving this screen has
                              // no effect in the demo.
                              return AnyView(vesk::AllocateSavingsImpl(vesk::Config::clientConfig(), served.credentials,
                                                                       false, [] {}, [] {}, std::nullopt,
                                                                       vesk::PageMeta{"goals", served.credentials}));
                          }});
    return components;
}

AnyView demoHome(const std::vector<DemoComponent>& components, std::function<void(std::size_t)> open) {
    // The header is the first row, so component i sits at rows[i + 1], while open still reports i.
    std::vector<AnyView> rows;
    rows.push_back(VStack(HorizontalAlignment::leading, 4, {
                       Text("VeskSDK").font(Font::system(30, FontWeight::bold)).foregroundColor(kInk),
                       Text("Components against the sample back end").font(Font::system(15)).foregroundColor(kMuted),
                   })
                       .frame({.maxWidth = infinity, .alignment = Alignment::leading})
                       .padding(EdgeInsets{8, 4, 12, 4}));
    // i is captured by value, so each card reports its own position rather than the loop's final
    // value.
    for (std::size_t i = 0; i < components.size(); ++i) rows.push_back(row(components[i], [open, i] { open(i); }));
    // The background ignores the safe area, so the canvas colour runs under the system bars while
    // the cards keep their 16-point padding.
    return ScrollView(VStack(HorizontalAlignment::leading, 12, std::move(rows)).padding(16))
        .background(ColorView(kCanvas).ignoresSafeArea());
}

AnyView demoScreen(const DemoComponent& component, const ServedCustomer& customer, std::function<void()> back) {
    // The bar and the component stack with no spacing, so the component's own margins alone set
    // the gap below the bar.
    return VStack(HorizontalAlignment::leading, 0, {
        HStack(VerticalAlignment::center, 8, {
            Button(std::move(back), Text("‹ Home").font(Font::system(17)).foregroundColor(kAccent)),
            Spacer(),
            Text(component.title).font(Font::system(17, FontWeight::semibold)).foregroundColor(kInk),
            Spacer(),
            Text("‹ Home").font(Font::system(17)).hidden(),
        })
            .padding(EdgeInsets{10, 16, 10, 16})
            .background(Color::white),
        component.make(customer)
            .padding(component.margins)
            .frame({.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::top}),
    });
}

}  // namespace demo
