// Every component the entry object builds, and every screen and sheet reached from one by a tap, against a back end
// that answers one of the screen's reads in turn well formed, empty (2xx without data), not yet (held) or with a
// failure (500 with an error envelope), and every other read well formed: a text that only the empty answer shows (an
// empty state, an intro, a zero figure) never shows while that read is in flight or after it failed; after a failure
// with nothing to show no text of the placeholder's sample can be read; a control that writes over what was read is
// live once everything is read and disabled until that read is loaded; a failure is told once, by one warning on the
// page. The well-formed answers come from the sample back end behind the test server.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "VeskSDK/core/CoreFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/entry/VeskSDKManager.hpp"
#include "VeskSDK/model/RecordSettings.hpp"
#include "VeskSDK/model/Review.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"
#include "VeskSDK/ui/foundation/MockData.hpp"
#include "VeskSDK/ui/foundation/FoundationFixtures.hpp"
#include "VeskSDK/ui/foundation/KitWrites.hpp"
#include "demo/backend/SampleBackend.hpp"
#include "demo/backend/SampleStore.hpp"
#include "platform/ui/Inspector.hpp"
#include "platform/ui/native/NativeInspector.hpp"
#include "platform/ui/native/TextInputControl.hpp"
#include "platform/ui/Text.hpp"
#include "support/ManualTime.hpp"
#include "support/SettledRequests.hpp"
#include "support/TestServer.hpp"

namespace vesk {
namespace {

using testsupport::TestAnswer;
// Each text the window shows, with how many times it shows.
using Texts = std::map<std::string, int>;

using testing::KitWrite;

// A screen: a component as the entry object builds it, or what a component shows after tapping `reach` in turn (each
// a text or accessibility label, or "type:" and the end of a view type's name, of which the last from the leading
// edge is tapped; or "keys:" and text typed into the first empty text field). A reached screen's reads are those made after the last tap, which is made with the script set;
// a sheet that shows what its screen read on opening (`fromStart`) has them all, scripted before the screen opens.
struct Component {
    std::string name;
    std::function<platform::AnyView(const VeskSDKManager&)> make;
    std::vector<std::string> reach = {};
    bool fromStart = false;
    // The writes made on the screen (testing::kitWrites()).
    std::vector<KitWrite> writes() const {
        std::vector<KitWrite> made;
        std::ranges::copy_if(testing::kitWrites(), std::back_inserter(made),
                             [&](const KitWrite& write) { return write.screen == name; });
        return made;
    }
};

// Whether `root`'s subtree holds a node for which `found` holds.
bool holds(const platform::Node& root, const std::function<bool(const platform::Node&)>& found) {
    std::vector<const platform::Node*> stack{&root};
    while (!stack.empty()) {
        const platform::Node* n = stack.back();
        stack.pop_back();
        if (found(*n)) return true;
        for (const auto& child : n->children()) stack.push_back(child.get());
    }
    return false;
}

// Behind the opaque redaction: a text drawn as a grey block (a redacted placeholder) or covered by the grey text mask.
// The half-transparent loading mask hides nothing: what is under it can be read.
bool hidden(const platform::Node& node) {
    if (node.environment().isRedacted) return true;
    const auto isMask = [](const platform::Node& m) { return m.typeName().ends_with("RedactedTextMask"); };
    for (const platform::Node* n = &node; n->parent(); n = n->parent()) {
        const auto& siblings = n->parent()->children();
        if (n->parent()->typeName() != "Overlay" || siblings.size() < 2 || siblings.front().get() != n) continue;
        for (std::size_t i = 1; i < siblings.size(); ++i)
            if (holds(*siblings[i], isMask)) return true;
    }
    return false;
}

// The names of the sample records placeholders are drawn from.
const std::set<std::string>& sampleNames() {
    static const std::set<std::string> names = [] {
        std::set<std::string> found;
        for (const Goal& goal : MockData::goals()) found.insert(goal.label.value_or(""));
        for (const BrandSpend& brand : MockData::brands()) found.insert(brand.brandName.value_or(""));
        const VeskTransaction transaction = MockData::transaction();
        found.insert(transaction.brandName.value_or(""));
        found.insert(transaction.rawDescription);
        found.erase("");
        return found;
    }();
    return names;
}

// Whether `node` is drawn from a sample record: it lies in a piece of a loading look (masked by RedactedMask) that
// shows a sample record's name. Its figures are the sample's, whatever they read, never the customer's.
bool fromSample(const platform::Node& node) {
    for (const platform::Node* n = &node; n->parent(); n = n->parent()) {
        const auto& siblings = n->parent()->children();
        if (n->parent()->typeName() != "Mask" || siblings.size() < 2 || siblings.front().get() != n) continue;
        const auto isMask = [](const platform::Node& m) { return m.typeName().ends_with("RedactedMask"); };
        const auto namesSample = [](const platform::Node& t) { return sampleNames().contains(t.text()); };
        if (holds(*siblings[1], isMask) && holds(*n, namesSample)) return true;
    }
    return false;
}

// A window tall enough for every row a screen lays out: what shows does not depend on what scrolled away.
constexpr platform::Size windowSize{390, 4000};

// The texts a customer can read on the window: inside its bounds and not masked; with `ofSamples` false, only those
// of the customer's own records, not a placeholder's sample (which may show the same figure).
Texts readableTexts(testing::FakeWindow& window, bool ofSamples = true) {
    const auto onWindow = [](const platform::Rect& f) {
        return f.maxX() > 0 && f.minX() < windowSize.width && f.maxY() > 0 && f.minY() < windowSize.height;
    };
    Texts texts;
    for (const auto& view : window.inspector.findAll([&](const platform::Node& node) {
             return !node.text().empty() && onWindow(node.frame()) && !hidden(node) && (ofSamples || !fromSample(node));
         }))
        ++texts[view.text()];
    return texts;
}

int timesShown(const Texts& texts, const std::string& text) {
    const auto found = texts.find(text);
    return found == texts.end() ? 0 : found->second;
}

// What `shown` shows more often than `answered`, among the texts `emptied` shows more often than `answered`: a text
// of the empty answer (an empty state, a zero figure) where the screen had no answer.
Texts emptyLookIn(const Texts& shown, const Texts& emptied, const Texts& answered) {
    Texts extra;
    for (const auto& [text, times] : emptied)
        if (times > timesShown(answered, text) && timesShown(shown, text) > timesShown(answered, text))
            extra[text] = timesShown(shown, text);
    return extra;
}

std::string joined(const Texts& texts) {
    std::string out;
    for (const auto& [text, times] : texts)
        out += (out.empty() ? "\"" : ", \"") + text + "\"" + (times > 1 ? " x" + std::to_string(times) : "");
    return out;
}

class ComponentReads : public testsupport::KitTest {
protected:
    ComponentReads() {
        backend.setToken(token);
        backend.start();
        // Every request the script does not name goes to the sample back end, and its answer comes back as it is.
        server.setDefaultResponder([this](const testsupport::RecordedRequest& request) {
            httplib::Client client(backend.hostRoot());
            httplib::Headers headers;
            for (const auto& [name, value] : request.headers)
                if (name == "Authorization" || name == "Content-Type") headers.emplace(name, value);
            const auto result = request.method == "GET" ? client.Get(request.target, headers)
                                                        : client.Post(request.target, headers, request.body,
                                                                      request.header("Content-Type").value_or(""));
            if (!result) return TestAnswer{.status = 502, .body = "sample back end unreachable"};
            TestAnswer answer{.status = result->status, .body = result->body};
            answer.contentType = result->get_header_value("Content-Type");
            return answer;
        });
    }
    ~ComponentReads() override { backend.stop(); }

    // The screen opened with `script` set for its reads (before the component opens, or, for a screen reached by
    // taps, before the last tap), run until the kit is at rest: its window.
    std::unique_ptr<testing::FakeWindow> open(const Component& component, const std::function<void()>& script) {
        server.reset();
        const bool scriptFirst = component.reach.empty() || component.fromStart;
        if (scriptFirst) script();
        auto window = std::make_unique<testing::FakeWindow>(component.make(manager), windowSize);
        settle(*window);
        if (component.reach.empty()) return window;
        for (const std::string& step : component.reach) {
            if (!scriptFirst && &step == &component.reach.back()) {
                server.reset();
                script();
            }
            // A sheet of the screen's own reads cannot be reached while one of them holds its control back: the
            // screen is then what shows, as its own case has it.
            if (!act(*window, step)) {
                if (!component.fromStart)
                    ADD_FAILURE() << "nothing to act on for \"" << step << "\" in " << joined(readableTexts(*window));
                break;
            }
        }
        return window;
    }
    // Does one step of a customer's (see Component): false when there is nothing to tap or type into.
    static bool act(testing::FakeWindow& window, const std::string& step) {
        const double height = window.window.size().height;
        if (step.starts_with("keys:") || step.starts_with("sheet keys:")) {
            const bool lowest = step.starts_with("sheet");
            platform::NativeInspector native(window.window);
            std::vector<platform::TextInputControl*> empty;
            for (platform::NativeView* view : native.nativeViews()) {
                auto* field = dynamic_cast<platform::TextInputControl*>(view);
                if (field && field->text().empty() && field->frame().size.height > 0 &&
                    (!lowest || field->frame().maxY() <= height))
                    empty.push_back(field);
            }
            const auto byTop = [](const auto* a, const auto* b) { return a->frame().minY() < b->frame().minY(); };
            const auto first = lowest ? std::ranges::max_element(empty, byTop) : std::ranges::min_element(empty, byTop);
            if (first == empty.end() || !native.focus(**first)) return false;
            native.type(step.substr(step.find(':') + 1));
            native.resign();
            settle(window);
            return true;
        }
        std::vector<platform::InspectedView> found;
        if (step.starts_with("type:")) {
            found = window.inspector.findAll(
                [&](const platform::Node& node) { return node.typeName().ends_with(step.substr(5)); });
            const auto last = std::ranges::max_element(
                found, [](const auto& a, const auto& b) { return a.frame().minX() < b.frame().minX(); });
            if (last != found.end()) found = {*last};
        } else {
            found = window.inspector.findAll(
                [&](const platform::Node& node) { return node.text() == step || node.accessibilityLabel() == step; });
        }
        // A closed sheet keeps its content below the window, where no tap reaches.
        const auto inWindow = [&](const platform::InspectedView& view) { return view.frame().minY() < height; };
        if (std::ranges::any_of(found, inWindow)) std::erase_if(found, [&](const auto& view) { return !inWindow(view); });
        if (found.empty()) return false;
        // Of a text shown twice (a field's title and its value), the one further down is the control.
        std::ranges::max_element(found, {}, [](const auto& view) { return view.frame().minY(); })->tap();
        settle(window);
        return true;
    }
    static void settle(testing::FakeWindow& window) {
        window.settle();
        window.settle();  // what the screen hears of its first answers on its next pass
    }

    // The reads the component made since the script was last reset: "GET" paths of the kit's API.
    std::vector<std::string> reads() const {
        std::set<std::string> paths;
        for (const auto& r : server.requests())
            if (r.method == "GET" && r.path().starts_with("/api/v1/")) paths.insert(r.path());
        return {paths.begin(), paths.end()};
    }

    // A 2xx answer without data: an empty list where the well-formed answer holds a list, else no data at all.
    TestAnswer emptyAnswerFor(const std::string& path) const {
        for (const auto& r : server.requests()) {
            if (r.path() != path) continue;
            httplib::Client client(backend.hostRoot());
            const auto result = client.Get(r.target, {{"Authorization", "Bearer " + token}});
            if (result && std::regex_search(result->body, std::regex(R"("data"\s*:\s*\[)")))
                return TestAnswer{.body = R"({"message":"ok","data":[]})"};
            break;
        }
        return TestAnswer{.body = R"({"message":"ok"})"};
    }

    static std::vector<platform::InspectedView> controls(testing::FakeWindow& window, const KitWrite& write) {
        const auto inside = [&](const platform::Node& node) {
            for (const platform::Node* n = &node; n; n = n->parent())
                if (n->typeName().ends_with(write.within)) return true;
            return false;
        };
        // A tap on its centre reaches it (the node hit is the control, inside it, or holds it).
        const auto reached = [&](const platform::Node& node) {
            for (platform::Node* root : window.window.roots()) {
                const platform::Node* hit = root->hitTest(node.frame().center());
                if (!hit) continue;
                for (const platform::Node* n = hit; n; n = n->parent())
                    if (n == &node) return true;
                for (const platform::Node* n = &node; n; n = n->parent())
                    if (n == hit) return true;
                return false;
            }
            return false;
        };
        return window.inspector.findAll([&](const platform::Node& node) {
            return (node.text() == write.control || node.accessibilityLabel() == write.control) && inside(node) &&
                   (!write.inSheet || reached(node));
        });
    }

    // Each write control that depends on `read` is there and disabled, whatever the customer does first (after the
    // read `failed`, one that reads it again instead reads it again when tapped, and sends nothing else).
    void expectWritesDisabled(const Component& component, const std::string& read, testing::FakeWindow& window,
                              bool failed = false) {
        const std::string path = read.substr(std::string("/api").size());
        for (const KitWrite& write : component.writes()) {
            if (std::ranges::none_of(write.reads, [&](const std::string& r) { return std::regex_match(path, std::regex(r)); }))
                continue;
            for (const std::string& step : write.ready) act(window, step);
            const auto found = controls(window, write);
            EXPECT_NE(found.empty(), !write.onlyOverItsReads) << write.control << (found.empty() ? " is not there" : " is there");
            if (failed && write.readsAgainAfterFailure) {
                // The failure's toast goes first: where it stands (over a list's header) it takes the tap.
                time.advance(2.5);
                settle(window);
                const std::size_t before = server.requestsTo(read).size();
                const auto shown = controls(window, write);
                ASSERT_FALSE(shown.empty());
                shown.front().tap();
                window.settle();
                EXPECT_EQ(server.requestsTo(read).size(), before + 1) << write.control << " reads again";
                for (const auto& r : server.requests()) EXPECT_EQ(r.method, "GET") << write.control << " sent a write";
                continue;
            }
            for (const auto& control : found) EXPECT_FALSE(control.isEnabled()) << write.control;
        }
    }

    testing::CleanSharedState cleanState;
    testing::PinnedDeviceSettings settings;
    testing::ManualTime time;
    std::string token = "component.reads.token";
    demo::backend::SampleBackend backend;
    testsupport::TestServer server;
    VeskSDKManager manager{server.baseUrl() + "/api", token, std::string("c-1"), std::nullopt};
};

TEST_F(ComponentReads, noEmptyLookOrLiveWriteWithoutAnAnswer) {
    const std::string start = "2024-1-1", end = "2024-1-15";
    // A transaction of the sample back end with a report still open: its screen offers to cancel the report.
    std::string reported;
    for (std::int64_t id = 100001; reported.empty() && id < 100001 + 2000; ++id) {
        try {
            const VeskTransaction t = backend.store().transaction(id);
            if (t.review && isOpenReport(t.review->status)) reported = std::to_string(id);
        } catch (const std::exception&) {
        }
    }
    ASSERT_FALSE(reported.empty());
    std::vector<Component> components = {
        {"TransactionListComponent", [](const auto& m) { return m.TransactionListComponent(); }},
        {"TransactionDetailComponent", [](const auto& m) { return m.TransactionDetailComponent("100001", true); }},
        {"reported transaction", [=](const auto& m) { return m.TransactionDetailComponent(reported, true); }},
        {"CashflowComponent", [](const auto& m) { return m.CashflowComponent([] { return platform::AnyView(platform::Text("Host slot")); }); }},
        {"CashflowChartComponent", [&](const auto& m) { return m.CashflowChartComponent(start, end); }},
        {"ExpenseComponent", [](const auto& m) { return m.ExpenseComponent([] { return platform::AnyView(platform::Text("Host slot")); }); }},
        {"CategorySpendChartComponent", [&](const auto& m) { return m.CategorySpendChartComponent(start, end); }},
        {"CategoryTrendsComponent", [](const auto& m) { return m.CategoryTrendsComponent(); }},
        {"CategoryTrendChartComponent", [&](const auto& m) { return m.CategoryTrendChartComponent(start, end); }},
        {"BrandListComponent", [](const auto& m) { return m.BrandListComponent(); }},
        {"BrandTrendsComponent", [](const auto& m) { return m.BrandTrendsComponent(); }},
        {"BrandTrendChartComponent", [&](const auto& m) { return m.BrandTrendChartComponent(start, end); }},
        {"BudgetComponent", [](const auto& m) { return m.BudgetComponent(); }},
        {"BudgetFormComponent", [](const auto& m) { return m.BudgetFormComponent(); }},
        {"CategorySpendListComponent", [](const auto& m) { return m.CategorySpendListComponent(); }},
        {"GoalsComponent", [](const auto& m) { return m.GoalsComponent(); }},
        {"SavingsComponent", [](const auto& m) { return m.SavingsComponent(); }},
    };
    const auto fromGoals = [](std::string name, std::vector<std::string> reach) {
        return Component{std::move(name), [](const auto& m) { return m.GoalsComponent(); }, std::move(reach)};
    };
    const std::string goalTile = "type:GoalTile", filterIcon = "type:IconButton";
    components.insert(
        components.end(),
        {
            fromGoals("goal detail", {goalTile}),
            fromGoals("goal editor", {goalTile, tr("vesk_sdk_str_edit_goal")}),
            fromGoals("savings allocation", {tr("vesk_sdk_str_allocate_your_savings")}),
            // The new goal's type and name, its plan by amount, and an account: what its Create is made over.
            fromGoals("new goal flow", {tr("vesk_sdk_str_create_new_goal"), "Travel", "keys:Trip",
                                        tr("vesk_sdk_str_next_choose_plan"), tr("vesk_sdk_str_set_amount_per_month"),
                                        "keys:5000", "keys:250", tr("vesk_sdk_str_calc_amount_month"),
                                        tr("vesk_sdk_str_choose_account"), "Current Account \u2022\u20224521"}),
            {"savings setup", [](const auto& m) { return m.SavingsComponent(); },
             {tr("vesk_sdk_str_manage_your_savings_plan")}},
            {"transaction filter sheet", [](const auto& m) { return m.TransactionListComponent(); }, {filterIcon}, true},
            {"category trend filter sheet", [](const auto& m) { return m.CategoryTrendsComponent(); }, {filterIcon},
             true},
            {"brand trend filter sheet", [](const auto& m) { return m.BrandTrendsComponent(); }, {filterIcon}, true},
            {"transaction category sheet",
             [](const auto& m) { return m.TransactionDetailComponent("100001", true); },
             {tr("vesk_sdk_str_report_transaction"), tr("vesk_sdk_str_incorrect_category")},
             true},
            {"breakdown sheet", [&](const auto& m) { return m.CategorySpendChartComponent(start, end); },
             {tr("vesk_sdk_str_view_all")}},
        });
    // Every write of the kit is made on one of these screens.
    for (const KitWrite& write : testing::kitWrites())
        EXPECT_TRUE(std::ranges::any_of(components, [&](const Component& c) { return c.name == write.screen; }))
            << write.method << " " << write.path << " is made on \"" << write.screen << "\", which is not opened";
    const bool show = std::getenv("VESK_SHOW_TEXTS") != nullptr;
    const TestAnswer failure{.status = 500, .body = R"({"message":"server down"})"};
    const std::string warning = tr("vesk_sdk_str_network_request_failed");
    const auto noScript = [] {};
    for (const Component& component : components) {
        SCOPED_TRACE(component.name);
        const auto answeredWindow = open(component, noScript);
        const Texts answered = readableTexts(*answeredWindow);
        const std::vector<std::string> paths = reads();
        for (const KitWrite& write : component.writes()) {
            for (const std::string& step : write.ready) EXPECT_TRUE(act(*answeredWindow, step)) << step;
            const auto found = controls(*answeredWindow, write);
            EXPECT_FALSE(found.empty()) << write.control << " with every answer in";
            for (const auto& control : found) EXPECT_TRUE(control.isEnabled()) << write.control << " with every answer in";
        }
        std::map<std::string, TestAnswer> emptyAnswers;
        for (const std::string& path : paths) emptyAnswers[path] = emptyAnswerFor(path);
        if (show) std::cout << component.name << " answered: " << joined(answered) << "\n";
        for (const std::string& path : paths) {
            SCOPED_TRACE(path);
            const Texts emptied = readableTexts(*open(component, [&] { server.on("GET", path, emptyAnswers[path]); }));
            if (show) std::cout << "  " << path << " empty: " << joined(emptyLookIn(emptied, emptied, answered)) << "\n";

            {
                const auto window = open(component, [&] { server.hold("GET", path); });
                EXPECT_EQ(joined(emptyLookIn(readableTexts(*window, false), emptied, answered)), "") << "in flight";
                expectWritesDisabled(component, path, *window);
                testsupport::endAtRest();
            }

            const auto window = open(component, [&] { server.on("GET", path, failure); });
            const Texts failed = readableTexts(*window);
            EXPECT_EQ(joined(emptyLookIn(failed, emptied, answered)), "") << "failed";
            // Nothing but what the answered screen shows too (its titles and labels) and the warning: a placeholder's
            // sample figures and names stand behind the opaque redaction.
            Texts sample;
            for (const auto& [text, times] : failed)
                if (text != warning && timesShown(answered, text) == 0) sample[text] = times;
            EXPECT_EQ(joined(sample), "") << "failed: readable sample";
            // A read made once per process (the customer's date range) is not made again.
            const std::vector<std::string> made = reads();
            const bool asked = std::ranges::find(made, path) != made.end();
            // (A screen's failure is told as it opens: by the time its sheet is up, the warning has gone.)
            if (!component.fromStart) {
                EXPECT_EQ(timesShown(failed, warning), asked ? 1 : 0) << "told once";
            }
            expectWritesDisabled(component, path, *window, true);
        }
        // Every read failing at once: still one warning on the page, however many components it holds.
        const auto window = open(component, [&] {
            for (const std::string& path : paths) server.on("GET", path, failure);
        });
        if (!component.fromStart) {
            EXPECT_EQ(timesShown(readableTexts(*window), warning), reads().empty() ? 0 : 1) << "every read failed: told once";
        }
    }
}

// Every screen with a period, its figures read, then another period picked with every read failing: what shows under
// the new period is the failed look, no figure (a text with a digit) of the old one.
TEST_F(ComponentReads, aFailedNewPeriodShowsNoFigureOfTheOldOne) {
    const auto slot = [] { return platform::AnyView(platform::Text("Host slot")); };
    const std::vector<Component> components = {
        {"TransactionListComponent", [](const auto& m) { return m.TransactionListComponent(); }},
        {"CashflowComponent", [&](const auto& m) { return m.CashflowComponent(slot); }},
        {"ExpenseComponent", [&](const auto& m) { return m.ExpenseComponent(slot); }},
        {"CategoryTrendsComponent", [](const auto& m) { return m.CategoryTrendsComponent(); }},
        {"BrandTrendsComponent", [](const auto& m) { return m.BrandTrendsComponent(); }},
        {"BudgetComponent", [](const auto& m) { return m.BudgetComponent(); }},
        {"SavingsComponent", [](const auto& m) { return m.SavingsComponent(); }},
    };
    const TestAnswer failure{.status = 500, .body = R"({"message":"server down"})"};
    const auto tapText = [](testing::FakeWindow& window, const std::string& text, const std::string& within = "") {
        auto found = window.inspector.findAll([&](const platform::Node& node) {
            if (node.text() != text) return false;
            for (const platform::Node* n = &node; n; n = n->parent())
                if (n->typeName().ends_with(within)) return true;
            return false;
        });
        if (found.empty()) return false;
        found.front().tap();
        window.settle();
        return true;
    };
    for (const Component& component : components) {
        SCOPED_TRACE(component.name);
        const auto window = open(component, [] {});
        const Texts answered = readableTexts(*window);
        const std::vector<std::string> paths = reads();
        for (const std::string& path : paths) server.on("GET", path, failure);
        // The picker opens on the period shown; two days and Done pick another.
        ASSERT_TRUE(tapText(*window, "1 Jan - 15 Jan"));
        ASSERT_TRUE(tapText(*window, "3", "VeskDatePicker"));
        ASSERT_TRUE(tapText(*window, "9", "VeskDatePicker"));
        ASSERT_TRUE(tapText(*window, tr("vesk_sdk_str_done")));
        window->settle();
        const Texts shown = readableTexts(*window);
        EXPECT_GT(timesShown(shown, "3 Jan - 9 Jan"), 0) << "the new period can be read (and left): " << joined(shown);
        Texts old;
        for (const auto& [text, times] : shown)
            if (std::ranges::any_of(text, [](char c) { return c >= '0' && c <= '9'; }) && timesShown(answered, text) > 0)
                old[text] = times;
        EXPECT_EQ(joined(old), "");
    }
}

}  // namespace
}  // namespace vesk
