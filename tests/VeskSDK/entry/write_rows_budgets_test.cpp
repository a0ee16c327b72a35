#include "VeskSDK/entry/WriteRows.hpp"
#include "platform/ui/native/NativeInspector.hpp"

namespace vesk::testing {
namespace {

const char* const budgetSummary = R"({"message":"ok","data":{"budgeted_amount":1000,"spent_amount":700,)"
                                  R"("expected_spend_value":500,"expected_spend_percent":50}})";

// Types `amount` into the first field on screen, as the customer would.
void typeIntoFirstField(FakeWindow& window, const std::string& amount) {
    platform::NativeInspector native(window.window);
    const std::vector<platform::NativeView*> fields = native.nativeViews();
    if (fields.empty()) return;
    native.focus(*fields.front());
    native.type(amount);
    native.resign();
    window.settle();
}

}  // namespace

std::vector<WriteRow> budgetWriteRows() {
    return {
        WriteRow{
            .name = "monthly budget from the host's budget form",
            .serve =
                [](testsupport::TestServer& server) {
                    server.on("GET", "/v1/budget", testsupport::TestAnswer{.body = budgetSummary});
                    server.on("POST", "/v1/budget", testsupport::TestAnswer{.body = R"({"message":"ok","data":[]})"});
                },
            .method = "POST",
            .path = "/v1/budget",
            .settlingPath = "/v1/budget",
            .show = [](const VeskSDKManager& manager) { return manager.BudgetFormComponent(); },
            .send =
                [](FakeWindow& window) {
                    typeIntoFirstField(window, "12");
                    window.inspector.findText("Confirm").tap();
                },
            // With an amount typed, for an empty field holds Confirm as well.
            .showsOnItsWay =
                [](FakeWindow& window) {
                    typeIntoFirstField(window, "12");
                    return !window.inspector.findText("Confirm").isEnabled();
                },
        },
    };
}

}  // namespace vesk::testing
