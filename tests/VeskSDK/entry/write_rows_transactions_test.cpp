#include <functional>
#include <string>
#include <vector>

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/entry/WriteRows.hpp"
#include "VeskSDK/features/transactions/TransactionFixtures.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/ui/native/NativeInspector.hpp"
#include "platform/ui/native/TextField.hpp"
#include "platform/ui/native/TextView.hpp"

namespace vesk::testing {
// Named apart: the rows files of the other features share one unity source with this one.
namespace transaction_rows {
namespace {

using platform::Json;

// The back end of a list holding transaction 55 ("SHOP 55", category c1 "Food"; its report open when `reported`)
// and of its detail; its writes answered with the transaction.
void serveTransaction55(testsupport::TestServer& server, bool reported) {
    using testsupport::TestAnswer;
    const Json record = transactionJson(55, reported ? Json{{"review", {{"status", "reported"}}}} : Json::object());
    server.on("GET", "/v1/customers/current", TestAnswer{.body = envelope(Json::object())});
    server.on("GET", "/v1/txncategory",
              TestAnswer{.body = envelope(Json::array({{{"categ_id", "c1"}, {"name", "Food"}},
                                                       {{"categ_id", "c2"}, {"name", "Travel"}},
                                                       {{"categ_id", "19"}, {"name", "Other"}}}))});
    server.on("GET", "/v1/txntag", TestAnswer{.body = envelope(Json::array())});
    server.on("GET", "/v1/transaction", TestAnswer{.body = envelope(Json::array({record}))});
    server.on("GET", "/v1/transaction/55/", TestAnswer{.body = envelope(record)});
    server.on("PUT", "/v1/transaction/55/", TestAnswer{.body = envelope(record)});
}

// The views showing `text` inside the window, the topmost last (a closed sheet's content waits below the window).
std::vector<platform::InspectedView> onScreen(const FakeWindow& window, const std::string& text) {
    const double height = window.window.size().height;
    return window.inspector.findAll([&](const platform::Node& node) {
        return node.text() == text && node.frame().minY() >= 0 && node.frame().maxY() <= height &&
               node.frame().size.width > 0;
    });
}
bool shows(const FakeWindow& window, const std::string& key) { return !onScreen(window, tr(key)).empty(); }
void tapShown(FakeWindow& window, const std::string& key) {
    const auto views = onScreen(window, tr(key));
    if (views.empty()) return;
    views.back().tap();
    window.settle();
}
// The on-screen sending control of `key` shown and held.
bool held(const FakeWindow& window, const std::string& key) {
    const auto views = onScreen(window, tr(key));
    return !views.empty() && !views.back().isEnabled();
}

// Types `text` into the on-screen native control of type `Kind` that stands first below `below` (a label's frame),
// or the first one on screen.
template <class Kind>
void typeInto(FakeWindow& window, const std::string& text, double below = 0) {
    platform::NativeInspector native(window.window);
    Kind* target = nullptr;
    for (platform::NativeView* view : native.nativeViews()) {
        auto* kind = dynamic_cast<Kind*>(view);
        const platform::Rect frame = view->frame();
        if (!kind || frame.minY() < below || frame.maxY() > window.window.size().height || frame.size.height <= 0)
            continue;
        if (!target || frame.minY() < target->frame().minY()) target = kind;
    }
    if (!target) return;
    native.focus(*target);
    native.type(text);
    native.resign();
    window.settle();
}

// The report sheet, the category sheet and the custom category's sheet, each opened when it is not up.
void openReportSheet(FakeWindow& window) {
    if (!shows(window, "vesk_sdk_str_report_transaction__title")) tapShown(window, "vesk_sdk_str_report_transaction");
}
void openCategorySheet(FakeWindow& window) {
    if (shows(window, "vesk_sdk_str_please_select_your_recommended_category")) return;
    openReportSheet(window);
    tapShown(window, "vesk_sdk_str_incorrect_category");
}

// One of transaction 55's writes: the control that sends it, whether the transaction's report is open, and the
// customer's input up to that control (a sheet that is up keeps what was chosen in it).
struct TransactionWriteAct {
    std::string name;
    std::string control;
    bool reported;
    // What the transaction holds once the write `sent` (its body) is made, beyond what was sent.
    std::function<Json(const Json& sent)> leaves;
    std::function<void(FakeWindow&)> prepare;
    // What a detail says of the write done.
    std::string toldDone;
    // A report is told done by the detail's own popup, never by the host's notifier.
    bool toldInItsPopup = false;
};

Json nothingMore(const Json&) { return Json::object(); }

std::vector<TransactionWriteAct> transactionWriteActs() {
    return {
        {"save", "vesk_sdk_str_save", false, nothingMore,
         [](FakeWindow& window) { typeInto<platform::TextView>(window, "team lunch"); },
         "vesk_sdk_str_transaction_save_successful"},
        {"report", "vesk_sdk_str_report", false, nothingMore,
         [](FakeWindow& window) {
             openReportSheet(window);
             tapShown(window, "vesk_sdk_str_incorrect_logo");
         },
         "vesk_sdk_str_feedback_submitted_successfully", true},
        {"category", "vesk_sdk_str_submit", false, nothingMore,
         [](FakeWindow& window) {
             if (shows(window, "vesk_sdk_str_please_select_your_recommended_category")) return;
             openCategorySheet(window);
             const auto travel = onScreen(window, "Travel");
             if (travel.empty()) return;
             travel.back().tap();
             window.settle();
         },
         "vesk_sdk_str_feedback_submitted_successfully", true},
        {"custom category", "vesk_sdk_str_submit", false,
         // A category of the customer's own shows as the one the transaction suggests.
         [](const Json& sent) {
             return Json{{"suggested_category", {{"categ_id", "c9"}, {"name", sent.value("user_edited_category_name", "")}}}};
         },
         [](FakeWindow& window) {
             if (shows(window, "vesk_sdk_str_category_name")) return;
             openCategorySheet(window);
             tapShown(window, "vesk_sdk_str_add_a_custom_category");
             const auto label = onScreen(window, tr("vesk_sdk_str_category_name"));
             if (label.empty()) return;
             typeInto<platform::TextField>(window, "Pets", label.back().frame().maxY());
         },
         "vesk_sdk_str_feedback_submitted_successfully", true},
        {"cancel", "vesk_sdk_str_yes_cancel", true,
         [](const Json&) { return Json{{"review", {{"status", "closed"}}}}; },
         [](FakeWindow& window) {
             if (!shows(window, "vesk_sdk_str_yes_cancel")) tapShown(window, "vesk_sdk_str_cancel_report");
         },
         "vesk_sdk_str_cancel_report_successful"},
    };
}

// The transaction's detail over its record, as the host shows it: after a write it reads transaction 55 with another
// description, which it shows.
OverScreen detailOver(const TransactionWriteAct& act) {
    return OverScreen{
        .name = "the transaction's detail",
        .show = [](const VeskSDKManager& manager) { return manager.TransactionDetailComponent("55", true); },
        .showObjc = [](const VeskSDKObjcManager& manager) { return manager.TransactionDetailComponent("55", true); },
        .toldDone = tr(act.toldDone),
        .toldRefused = tr("vesk_sdk_str_network_request_failed"),
        .changed =
            [reported = act.reported](testsupport::TestServer& server) {
                Json changes = {{"raw_description", "SHOP 55 read again"}};
                if (reported) changes["review"] = {{"status", "reported"}};
                server.on("GET", "/v1/transaction/55/",
                          testsupport::TestAnswer{.body = envelope(transactionJson(55, changes))});
            },
        .showsChanged = [](FakeWindow& window) { return window.inspector.countText("SHOP 55 read again") > 0; },
    };
}

// The list's preview of transaction 55, opened when none is up.
void openPreview(FakeWindow& window) {
    if (!window.inspector.presentations().empty()) return;
    const auto row = onScreen(window, "SHOP 55");
    if (row.empty()) return;
    row.front().tap();
    window.settle();
}

}  // namespace
}  // namespace transaction_rows

std::vector<WriteRow> transactionWriteRows() {
    struct Showing {
        const char* name;
        std::function<platform::AnyView(const VeskSDKManager&)> show;
        std::function<std::unique_ptr<platform::HostingController>(const VeskSDKObjcManager&)> showObjc;
        std::function<void(FakeWindow&)> open;
    };
    const Showing showings[] = {
        {"from the list's preview", [](const VeskSDKManager& manager) { return manager.TransactionListComponent(); },
         [](const VeskSDKObjcManager& manager) { return manager.TransactionListComponent(); },
         transaction_rows::openPreview},
        {"from TransactionDetailComponent",
         [](const VeskSDKManager& manager) { return manager.TransactionDetailComponent("55", true); },
         [](const VeskSDKObjcManager& manager) { return manager.TransactionDetailComponent("55", true); }, nullptr},
    };
    std::vector<WriteRow> rows;
    for (const transaction_rows::TransactionWriteAct& act : transaction_rows::transactionWriteActs()) {
        for (const Showing& showing : showings) {
            const auto open = showing.open;
            const auto prepare = act.prepare;
            const std::string control = act.control;
            const std::vector<WriteRow> both = throughBothEntryObjects(WriteRow{
                .name = "transaction 55's " + act.name + " " + showing.name,
                .serve = [reported = act.reported](testsupport::TestServer& server) {
                    transaction_rows::serveTransaction55(server, reported);
                },
                .method = "PUT",
                .path = "/v1/transaction/55/",
                .settlingPath = "/v1/transaction/55/",
                .made =
                    [reported = act.reported, leaves = act.leaves](testsupport::TestServer& server,
                                                                  const testsupport::RecordedRequest& sent) {
                        const platform::Json body = platform::Json::parse(sent.body);
                        platform::Json changes = reported ? platform::Json{{"review", {{"status", "reported"}}}} : platform::Json::object();
                        changes.merge_patch(body);
                        changes.merge_patch(leaves(body));
                        server.on("GET", "/v1/transaction/55/",
                                  testsupport::TestAnswer{.body = envelope(transactionJson(55, changes))});
                    },
                .show = showing.show,
                .send =
                    [open, prepare, control](FakeWindow& window) {
                        if (open) open(window);
                        prepare(window);
                        transaction_rows::tapShown(window, control);
                    },
                .showsOnItsWay =
                    [open, prepare, control](FakeWindow& window) {
                        if (open) open(window);
                        prepare(window);
                        return transaction_rows::held(window, control);
                    },
                .showsDone = act.toldInItsPopup ? std::function<bool(FakeWindow&)>([told = act.toldDone](FakeWindow& window) {
                    return transaction_rows::shows(window, told);
                })
                                                : nullptr,
                .open = open,
                .over = {transaction_rows::detailOver(act)},
            }, showing.showObjc);
            rows.insert(rows.end(), both.begin(), both.end());
        }
    }
    return rows;
}

}  // namespace vesk::testing
