#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/entry/WriteRows.hpp"

namespace vesk::testing {
namespace {

const char* const savingsPlan =
    R"({"message":"ok","data":{"config":{"fixed_amount":{"amount":250,"frequency":"monthly"},)"
    R"("round_up":{"factor":5},"leftover":true,"budget_alert":false},)"
    R"("values":{"change_factor":3,"savings":1000,"spending":800,"rounded_up":45.5,"budget":2000,"leftover":120}}})";
const char* const noSavingsPlan = R"({"message":"ok","data":null})";

// The overview's reads, the plan as `plan`, and the plan's write answered with the plan.
std::function<void(testsupport::TestServer&)> servePlan(const char* plan) {
    return [plan](testsupport::TestServer& server) {
        server.on("GET", "/v1/customers/current", testsupport::TestAnswer{.body = R"({"message":"ok","data":{}})"});
        server.on("GET", "/v1/savings", testsupport::TestAnswer{.body = plan});
        server.on("GET", "/v1/transaction", testsupport::TestAnswer{.body = R"({"message":"ok","data":[]})"});
        server.on("POST", "/v1/savings", testsupport::TestAnswer{.body = savingsPlan});
        server.on("PATCH", "/v1/savings", testsupport::TestAnswer{.body = savingsPlan});
    };
}

// The set-up sheet's button: "Set plan" over no plan, "Save" over one (or one that could not be read).
std::string planButton(FakeWindow& window) {
    const std::string setPlan = tr("vesk_sdk_str_set_plan");
    return window.inspector.countText(setPlan) > 0 ? setPlan : tr("vesk_sdk_str_save");
}

// The overview's set-up sheet, opened by `opener` unless it is up already, its plan read.
void planSheetOpen(FakeWindow& window, const char* opener) {
    if (window.inspector.presentations().empty()) {
        window.inspector.findText(tr(opener)).tap();
        window.settle();
    }
}

// The savings overview over the plan: after the write it reads the plan with savings of 4321, which it shows (4.32K).
OverScreen savingsOverview() {
    return OverScreen{
        .name = "the savings overview",
        .show = [](const VeskSDKManager& manager) { return manager.SavingsComponent(); },
        .toldDone = tr("vesk_sdk_str_plan_updated_successfully"),
        .toldRefused = tr("vesk_sdk_str_network_request_failed"),
        .changed =
            [](testsupport::TestServer& server) {
                std::string changed = savingsPlan;
                const std::string savings = R"("savings":1000)";
                changed.replace(changed.find(savings), savings.size(), R"("savings":4321)");
                server.on("GET", "/v1/savings", testsupport::TestAnswer{.body = changed});
            },
        .showsChanged =
            [](FakeWindow& window) {
                return !window.inspector
                            .findAll([](const platform::Node& n) {
                                return n.typeName() == "Text" && n.text().find("4.32K") != std::string::npos;
                            })
                            .empty();
            },
    };
}

// `change`: what the customer changes on the sheet before the tap (none: they save the form as it opened).
WriteRow planRow(const char* name, const char* method, const char* plan, const char* opener,
                 std::function<void(FakeWindow&)> change = nullptr) {
    return WriteRow{
        .name = name,
        .serve = servePlan(plan),
        .method = method,
        .path = "/v1/savings",
        .settlingPath = "/v1/savings",
        // The plan as the write set it.
        .made =
            [](testsupport::TestServer& server, const testsupport::RecordedRequest& sent) {
                platform::Json plan = platform::Json::parse(savingsPlan);
                plan["data"]["config"] = platform::Json::parse(sent.body).at("config");
                server.on("GET", "/v1/savings", testsupport::TestAnswer{.body = plan.dump()});
            },
        .show = [](const VeskSDKManager& manager) { return manager.SavingsComponent(); },
        .send =
            [opener, change](FakeWindow& window) {
                planSheetOpen(window, opener);
                if (change) change(window);
                window.inspector.findText(planButton(window)).tap();
            },
        // The sheet opened again over the plan on its way keeps its loading look: its button takes no tap.
        .showsOnItsWay =
            [opener](FakeWindow& window) {
                planSheetOpen(window, opener);
                return !window.inspector.findText(planButton(window)).isEnabled();
            },
        .over = {savingsOverview()},
    };
}

}  // namespace

std::vector<WriteRow> savingsWriteRows() {
    return {
        planRow("savings plan set up", "POST", noSavingsPlan, "vesk_sdk_str_set_savings_plan"),
        // A save that changes the plan: one of the plan as it stands would show as made before it was sent.
        planRow("savings plan changed", "PATCH", savingsPlan, "vesk_sdk_str_manage_your_savings_plan",
                [](FakeWindow& window) { typeOverFirstField(window, "300"); }),
    };
}

}  // namespace vesk::testing
