// Every write of the customer's record, through the entry objects' factories (the Objective-C twins too), told once
// where the customer is when the screen it was sent from has gone: by the newest screen over its record (another of
// the host's components over the same record among them), else by the host's notifier; never by nobody. Every screen
// still showing the record reads it again after a done write. No notifier is installed while screens show the record,
// so what a screen shows is its own telling and nobody else's.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VeskSDK/core/CoreFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/entry/WriteRows.hpp"
#include "support/ManualTime.hpp"
#include "support/SettledRequests.hpp"

namespace vesk::testing {
namespace {

class WriteToldOnce : public WriteRowHost {
protected:
    // A window showing the row's screen, or `over` when given, through the row's entry object.
    std::unique_ptr<FakeWindow> show(const WriteRow& row, const OverScreen* over = nullptr) {
        if (row.showObjc) return std::make_unique<FakeWindow>(over ? over->showObjc(*objcManager) : row.showObjc(*objcManager));
        return std::make_unique<FakeWindow>(over ? over->show(*manager) : row.show(*manager));
    }
    // The row's write sent from a window of its screen, held on its way; the window's showing goes with `sender`.
    std::unique_ptr<FakeWindow> sent(const WriteRow& row) {
        std::unique_ptr<FakeWindow> sender = show(row);
        sender->settle();
        row.send(*sender);
        sender->settleUntil([&] { return server.heldCount() == 1; });
        return sender;
    }
    void settleAll(const std::vector<std::unique_ptr<FakeWindow>>& windows) {
        testsupport::settleRequests();
        for (const auto& window : windows) window->settle();
    }
    void released(const WriteRow& row, const std::vector<std::unique_ptr<FakeWindow>>& windows) {
        server.release(row.method, row.path);
        settleAll(windows);
        time.advance(0.3);  // a toast that waits for a popup's or a sheet's way out
        settleAll(windows);
    }
    void endCase(std::vector<std::unique_ptr<FakeWindow>>& windows) {
        time.advance(3);  // the toasts have gone
        settleAll(windows);
        windows.clear();
        testsupport::endAtRest();
        manager.reset();
        objcManager.reset();
    }
};

// The host drops the screen a write was sent from while it is on its way. With the screens over its record shown
// (each of the row's, the last the newest; shown before the write was sent, or while it is on its way), the newest
// tells the outcome, once, in its own words, and the others say nothing; each that shows the record reads it again
// after a done write. With none, the host's notifier tells it, once.
TEST_F(WriteToldOnce, AWriteWhoseSenderWentIsToldOnceByTheNewestScreenOverItsRecordElseByTheHost) {
    const std::vector<WriteRow> rows = everyWriteRow();
    ASSERT_FALSE(rows.empty());
    enum class Screens { shownBefore, shownSince, none };
    for (const WriteRow& row : rows) {
        ASSERT_FALSE(row.over.empty()) << row.name;
        for (const bool done : {true, false}) {
            for (const Screens shown : {Screens::shownBefore, Screens::shownSince, Screens::none}) {
                const char* names[] = {"screens over its record shown before", "screens over its record shown since",
                                       "no screen over it"};
                SCOPED_TRACE(row.name + (done ? ", done, " : ", refused, ") + names[int(shown)]);
                const bool screens = shown != Screens::none;
                server.reset();
                row.serve(server);
                if (!done) server.on(row.method, row.path, testsupport::TestAnswer{.status = 400, .body = R"({"message":"no"})"});
                start(row);
                std::vector<std::unique_ptr<FakeWindow>> windows;
                const auto showOver = [&] {
                    for (const OverScreen& over : row.over) {
                        windows.push_back(show(row, &over));
                        windows.back()->settle();
                    }
                };
                if (shown == Screens::shownBefore) showOver();
                server.hold(row.method, row.path);
                sent(row).reset();  // the host dropped the screen
                if (shown == Screens::shownSince) showOver();
                std::optional<CapturedNotices> host;
                if (!screens) host.emplace(true, true);
                // What the back end holds once the write is done, which a screen reading again shows.
                if (screens && done) {
                    for (const OverScreen& over : row.over)
                        if (over.changed) over.changed(server);
                }
                released(row, windows);
                if (!screens) {
                    EXPECT_EQ(host->successes.size(), done ? 1u : 0u) << ::testing::PrintToString(host->all());
                    EXPECT_EQ(host->failures.size(), done ? 0u : 1u) << ::testing::PrintToString(host->all());
                    host.reset();
                    endCase(windows);
                    continue;
                }
                const OverScreen& newest = row.over.back();
                const std::string told = done ? newest.toldDone : newest.toldRefused;
                EXPECT_EQ(countOnScreen(*windows.back(), told), 1u) << "not told by the newest screen, " << newest.name;
                for (std::size_t i = 0; i + 1 < windows.size(); ++i) {
                    for (const std::string& text : {told, row.over[i].toldDone, row.over[i].toldRefused})
                        if (!text.empty()) EXPECT_EQ(countOnScreen(*windows[i], text), 0u) << "told by " << row.over[i].name << " too";
                }
                if (done) {
                    for (std::size_t i = 0; i < windows.size(); ++i) {
                        if (row.over[i].showsChanged)
                            EXPECT_TRUE(row.over[i].showsChanged(*windows[i])) << row.over[i].name << " did not read it again";
                    }
                }
                endCase(windows);
            }
        }
    }
}

// A budget set from the budget screen's popup, the popup closed while the budget is on its way and a host's budget form
// shown since, the newest screen over the budget: the form tells it, once, and the budget screen, which shows the
// budget, reads it again.
TEST_F(WriteToldOnce, ABudgetSetFromAPopupThatWentIsToldByTheHostsFormAndReadAgainByTheBudgetScreen) {
    std::vector<WriteRow> rows;
    for (const WriteRow& row : budgetWriteRows())
        if (row.name.starts_with("monthly budget from the budget screen")) rows.push_back(row);
    ASSERT_EQ(rows.size(), 2u);
    for (const WriteRow& row : rows) {
        SCOPED_TRACE(row.name);
        const auto budgetScreen = std::ranges::find(row.over, std::string("the budget screen"), &OverScreen::name);
        const auto form = std::ranges::find(row.over, std::string("the host's budget form"), &OverScreen::name);
        ASSERT_NE(budgetScreen, row.over.end());
        ASSERT_NE(form, row.over.end());
        server.reset();
        row.serve(server);
        server.hold(row.method, row.path);
        start(row);
        std::vector<std::unique_ptr<FakeWindow>> windows;
        windows.push_back(sent(row));
        FakeWindow& sender = *windows.back();
        // The popup's close control: the one on screen (a closed popup keeps its own below the window).
        const double height = sender.window.size().height;
        const std::vector<platform::InspectedView> closes = sender.inspector.findAll([&](const platform::Node& n) {
            return n.accessibilityLabel() == "close" && n.frame().minY() >= 0 && n.frame().maxY() <= height;
        });
        ASSERT_EQ(closes.size(), 1u);
        closes.front().tap();
        sender.settle();
        time.advance(1);  // its way out
        sender.settle();
        ASSERT_EQ(countOnScreen(sender, "Confirm"), 0u) << "the popup did not close";
        windows.push_back(show(row, &*form));
        windows.back()->settle();
        budgetScreen->changed(server);
        released(row, windows);
        EXPECT_EQ(countOnScreen(*windows.back(), form->toldDone), 1u) << "not told by the host's form";
        EXPECT_EQ(countOnScreen(sender, budgetScreen->toldDone), 0u) << "told on the budget screen too";
        EXPECT_TRUE(budgetScreen->showsChanged(sender)) << "the budget screen did not read the budget again";
        endCase(windows);
    }
}

}  // namespace
}  // namespace vesk::testing
