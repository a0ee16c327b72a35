#pragma once
// The goals screen as a customer reaches its writes through the window: the back end it reads (two goals, the second
// one's detail, types, savings, accounts, a target), and the taps and typing that open the new-goal flow, the
// allocation, goal 2's detail, its add-money popup and its editor. Each act starts from where the window stands, so
// an act repeated on the same window carries on rather than starting over; a control a write on its way holds takes
// no tap.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/FoundationFixtures.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/ui/native/NativeInspector.hpp"
#include "platform/ui/native/TextField.hpp"
#include "support/TestServer.hpp"

namespace vesk::testing::goalsOnScreen {

using platform::Json;
using testsupport::TestAnswer;

inline std::string envelope(const Json& data) { return Json{{"message", "ok"}, {"data", data}}.dump(); }

inline Json goalType(std::int64_t id) {
    return {{"id", id}, {"label", "Type " + std::to_string(id)}, {"icon", "/icons/" + std::to_string(id) + ".png"}};
}

// A goal the editor can save as it stands: a dated plan in account 101.
inline Json goalRecord(std::int64_t id) {
    return {{"id", id},
            {"status", "in_progress"},
            {"label", "Goal " + std::to_string(id)},
            {"type", goalType(id)},
            {"rule", "by_date"},
            {"total_amount", 1000},
            {"saved_amount", 250},
            {"deadline", "2030-06"},
            {"amount_per_month", 10},
            {"account", {{"id", 101}, {"name", "Account 1"}}}};
}

// The back end of the goals screen, its sheets and goal 2's detail; `method path` answered as done with `done`.
inline std::function<void(testsupport::TestServer&)> goalsBackEnd(std::string method, std::string path, Json done) {
    return [method, path, done](testsupport::TestServer& server) {
        Json types = Json::array();
        for (std::int64_t id = 1; id <= 4; ++id) types.push_back(goalType(id));
        server.on("GET", "/v1/customers/current", TestAnswer{.body = envelope(Json::object())});
        server.on("GET", "/v1/goal", TestAnswer{.body = envelope(Json::array({goalRecord(1), goalRecord(2)}))});
        server.on("GET", "/v1/goal/type", TestAnswer{.body = envelope(types)});
        server.on("GET", "/v1/savings", TestAnswer{.body = envelope({{"values", {{"savings", 500}}}})});
        server.on("GET", "/v1/goal/1", TestAnswer{.body = envelope(goalRecord(1))});
        server.on("GET", "/v1/goal/2", TestAnswer{.body = envelope(goalRecord(2))});
        server.on("GET", "/v1/account", TestAnswer{.body = envelope(Json::array({{{"id", 101}, {"name", "Account 1"}}}))});
        server.on("GET", "/v1/goal/target",
                  TestAnswer{.body = envelope({{"total_amount", 5000}, {"deadline", "2027-09"}, {"amount_per_month", 250}})});
        server.on(method, path, TestAnswer{.body = envelope(done)});
    };
}

inline bool shows(FakeWindow& window, const std::string& text) { return window.inspector.countText(text) > 0; }

inline bool showsLive(FakeWindow& window, const std::string& text) {
    return shows(window, text) && window.inspector.findText(text).isEnabled();
}

// The presentation `node` is in, counted from the bottom (the screen itself: 0).
inline std::size_t layerOf(FakeWindow& window, const platform::Node& node) {
    const std::vector<platform::InspectedPresentation> shown = window.inspector.presentations();
    for (const platform::Node* n = &node; n; n = n->parent()) {
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (n == &shown[i].content.node()) return i + 1;
    }
    return 0;
}

// Taps the view showing `text` in the topmost presentation that shows it (a sheet's before the screen's beneath it),
// the last of those on screen (a control rather than a title over it), when there is one.
inline void tapText(FakeWindow& window, const std::string& text) {
    const platform::Size size = window.window.size();
    std::vector<platform::InspectedView> found = window.inspector.findAll([&](const platform::Node& node) {
        const platform::Rect frame = node.frame();
        return node.text() == text && frame.width() > 0 && frame.maxY() > 0 && frame.minY() < size.height;
    });
    if (found.empty()) return;
    std::size_t top = 0;
    for (const platform::InspectedView& view : found) top = std::max(top, layerOf(window, view.node()));
    std::erase_if(found, [&](const platform::InspectedView& view) { return layerOf(window, view.node()) != top; });
    found.back().tap();
    window.settle();
}

// Scrolls the screen (or the sheet over it) until the view showing `text` stands clear of the window's edges, where a
// sheet's own buttons stand over its scrolling content, or as far as the content goes.
inline void scrollToShow(FakeWindow& window, const std::string& text) {
    const platform::Size size = window.window.size();
    std::optional<platform::Rect> before;
    while (shows(window, text)) {
        const platform::Rect frame = window.inspector.findText(text).frame();
        if (frame == before || (frame.minY() >= size.height / 4 && frame.maxY() <= size.height * 3 / 4)) return;
        before = frame;
        window.window.scroll({size.width / 2, size.height / 2}, {0, frame.midY() - size.height / 2});
        window.settle();
    }
}

// The text fields on screen, top to bottom, of the topmost presentation that has any.
inline std::vector<platform::TextInputControl*> fields(FakeWindow& window) {
    platform::NativeInspector native(window.window);
    std::vector<platform::TextInputControl*> found;
    for (platform::NativeView* view : native.nativeViews()) {
        auto* field = dynamic_cast<platform::TextInputControl*>(view);
        if (field && view->frame().size.height > 0) found.push_back(field);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](auto* a, auto* b) { return a->frame().minY() < b->frame().minY(); });
    return found;
}

// Types `text` at the end of `field`, as the customer would.
inline void typeInto(FakeWindow& window, platform::TextInputControl* field, const std::string& text) {
    if (!field) return;
    platform::NativeInspector native(window.window);
    if (!native.focus(*field)) return;
    native.type(text);
    native.resign();
    window.settle();
}

inline void typeIntoField(FakeWindow& window, std::size_t index, const std::string& text) {
    const std::vector<platform::TextInputControl*> shown = fields(window);
    if (index < shown.size()) typeInto(window, shown[index], text);
}

// ------------------------------------------------------------------------------ the new-goal flow

// From the goals screen to the flow's summary stage with a goal named `label` (of type 2, by amount); where the flow
// is open already, from where it stands.
inline void toSummary(FakeWindow& window, const std::string& label = "Lisbon") {
    const std::string create = tr("vesk_sdk_str_create_goal");
    if (shows(window, create)) return;
    if (!shows(window, "Type 2")) {
        tapText(window, tr("vesk_sdk_str_create_new_goal"));
        window.settle();
    }
    tapText(window, "Type 2");
    typeIntoField(window, 0, label);
    tapText(window, tr("vesk_sdk_str_next_choose_plan"));
    tapText(window, tr("vesk_sdk_str_set_amount_per_month"));
    typeIntoField(window, 0, "5000");
    typeIntoField(window, 1, "250");
    tapText(window, tr("vesk_sdk_str_calc_amount_month"));
    window.settle();
    // The account, unless a creation on its way holds the dropdown.
    if (showsLive(window, tr("vesk_sdk_str_choose_account"))) {
        tapText(window, tr("vesk_sdk_str_choose_account"));
        tapText(window, "Account 1");
    }
}

// ------------------------------------------------------------------------------ goal 2's detail

// Goal 2's detail, opened from its tile (which a deletion on its way holds): false when it did not open.
inline bool toDetail(FakeWindow& window) {
    const std::string edit = tr("vesk_sdk_str_edit_goal");
    if (shows(window, edit)) return true;
    if (!showsLive(window, "Goal 2")) return false;
    tapText(window, "Goal 2");
    window.settle();
    return shows(window, edit);
}

// The add-money popup of goal 2's detail, with `amount` typed.
inline void toAddition(FakeWindow& window, const std::string& amount) {
    if (!shows(window, tr("vesk_sdk_str_add_money")) || window.inspector.presentations().empty()) {
        if (!toDetail(window)) return;
        tapText(window, tr("vesk_sdk_str_add"));
    }
    const std::vector<platform::TextInputControl*> shown = fields(window);
    if (!shown.empty() && shown.front()->text().empty()) typeInto(window, shown.front(), amount);
}

// Goal 2's editor, with " trip" added to its name as the customer left it.
inline void toEditor(FakeWindow& window) {
    const std::string save = tr("vesk_sdk_str_save_changes");
    if (!shows(window, save)) {
        if (!toDetail(window)) return;
        tapText(window, tr("vesk_sdk_str_edit_goal"));
        window.settle();
    }
    for (platform::TextInputControl* field : fields(window)) {
        if (field->text() != "Goal 2") continue;
        typeInto(window, field, " trip");
        return;
    }
}

// ------------------------------------------------------------------------------ the writes' taps

// "Create goal" on the flow's summary stage, the flow opened and gone through first where it is not there.
inline void create(FakeWindow& window) {
    toSummary(window);
    tapText(window, tr("vesk_sdk_str_create_goal"));
}

// The allocation sheet, opened from the savings card where it is not up.
inline void toAllocation(FakeWindow& window) {
    if (!shows(window, tr("vesk_sdk_str_save"))) tapText(window, tr("vesk_sdk_str_allocate_your_savings"));
}

// The allocation's Save: the savings shared out evenly.
inline void allocate(FakeWindow& window) {
    toAllocation(window);
    tapText(window, tr("vesk_sdk_str_save"));
}

// "Add money" in goal 2's detail with `amount` typed in its popup.
inline void addMoney(FakeWindow& window, const std::string& amount) {
    toAddition(window, amount);
    tapText(window, tr("vesk_sdk_str_add_money"));
}

// "Save changes" in goal 2's editor, " trip" added to its name.
inline void saveEdit(FakeWindow& window) {
    toEditor(window);
    tapText(window, tr("vesk_sdk_str_save_changes"));
}

// "Yes, delete" in goal 2's editor, opened from its detail; nothing where its tile takes no tap.
inline void deleteGoal(FakeWindow& window) {
    if (!toDetail(window)) return;
    tapText(window, tr("vesk_sdk_str_edit_goal"));
    scrollToShow(window, tr("vesk_sdk_str_delete_goal"));
    tapText(window, tr("vesk_sdk_str_delete_goal"));
    tapText(window, tr("vesk_sdk_str_yes_delete"));
}

}  // namespace vesk::testing::goalsOnScreen
