#pragma once
// The writes a customer can send, each as a host reaches it through an entry object's factory: the rows of the table
// that proves every write is kept in the customer's record of writes, not by the screen that sent it
// (write_record_test.cpp). Each feature's rows are in a file of their own (write_rows_<feature>_test.cpp). A write the
// Objective-C entry object's factories reach too has a twin row through them (`throughBothEntryObjects`).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <optional>

#include "VeskSDK/core/CoreFixtures.hpp"
#include "VeskSDK/entry/VeskSDKManager.hpp"
#include "VeskSDK/entry/VeskSDKObjcManager.hpp"
#include "VeskSDK/ui/foundation/FoundationFixtures.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/ui/View.hpp"
#include "support/ManualTime.hpp"
#include "support/SettledRequests.hpp"
#include "support/TestServer.hpp"

namespace vesk::testing {

// A screen over a row's record as a host shows it through an entry object's factory, beside the one a write is sent
// from: what it says when it is the one to tell the write's outcome, and how it shows that it read the record again.
struct OverScreen {
    std::string name;
    std::function<platform::AnyView(const VeskSDKManager&)> show;
    // The same screen through the Objective-C entry object, for a row through it.
    std::function<std::unique_ptr<platform::HostingController>(const VeskSDKObjcManager&)> showObjc = nullptr;
    // What it says of the write done, and refused (the back end answering 400 with the message "no"); nothing for a
    // screen that only reads the record (it never tells, and is never the newest in a row).
    std::string toldDone = {};
    std::string toldRefused = {};
    // The record as the back end holds it after the write, and whether the screen shows that; none for a screen that
    // shows nothing of the record (a form).
    std::function<void(testsupport::TestServer&)> changed = nullptr;
    std::function<bool(FakeWindow&)> showsChanged = nullptr;
};

struct WriteRow {
    std::string name;
    // The back end as the screen needs it: its reads, and the write's own route answered as done. Called again to
    // put the back end right after a case broke the write's answer or the settling read.
    std::function<void(testsupport::TestServer&)> serve;
    // The write's request.
    std::string method;
    std::string path;
    // The GET that settles the write after its answer was lost (the record it changes).
    std::string settlingPath;
    // The back end once it has made the write `sent` (its request as it arrived): what the settling read, and every
    // read of the record, finds from then on.
    std::function<void(testsupport::TestServer&, const testsupport::RecordedRequest& sent)> made;
    // The screen over the record, made by the manager's factory (the same call for every showing).
    std::function<platform::AnyView(const VeskSDKManager&)> show;
    // The customer's act that sends the write from the screen as shown and settled: opening its sheet, typing, the
    // tap that sends. Where the write is held, the act may find its control held, and sends nothing.
    std::function<void(FakeWindow&)> send;
    // The screen shows the write on its way (its sending control held, or its sheet says so), once settled.
    std::function<bool(FakeWindow&)> showsOnItsWay;
    // Where the screen the write was sent from tells it done on screen rather than through the host's notifier (a
    // flow that goes on to its next stage): whether it shows that now.
    std::function<bool(FakeWindow&)> showsDone = nullptr;
    // Whether the screen still holds what the customer entered for the write (a typed amount, a changed name), as
    // `send` left it; none where the write carries nothing typed.
    std::function<bool(FakeWindow&)> showsEntered = nullptr;
    // The customer going back to the write's control after an outcome that could not be confirmed, and their tap
    // there that sends it again; none: `showsOnItsWay` takes them back, and `send` taps.
    std::function<void(FakeWindow&)> backToControl = nullptr;
    std::function<void(FakeWindow&)> tapAgain = nullptr;
    // Where the write is sent from a screen the one shown opens (a list row's preview, which reads the record the
    // write settles by), opens it while the back end still answers; none when the screen shown sends the write.
    std::function<void(FakeWindow&)> open = nullptr;
    // The twin of a row through the Objective-C entry object: the screen as its factory hosts it (`show` is not used
    // then); none for a row through VeskSDKManager.
    std::function<std::unique_ptr<platform::HostingController>(const VeskSDKObjcManager&)> showObjc = nullptr;
    // The screens over the record a host can show beside it (the row's own first), each listening from its showing:
    // the one shown last tells the outcome of a write whose sender has gone (write_told_once_test.cpp).
    std::vector<OverScreen> over = {};
};

// `row`, and its twin through the Objective-C entry object's factory `objc` (the same screen, the same acts).
inline std::vector<WriteRow> throughBothEntryObjects(
    WriteRow row, std::function<std::unique_ptr<platform::HostingController>(const VeskSDKObjcManager&)> objc) {
    WriteRow twin = row;
    twin.name += " (Objective-C)";
    twin.showObjc = std::move(objc);
    return {std::move(row), std::move(twin)};
}

std::vector<WriteRow> budgetWriteRows();
std::vector<WriteRow> goalWriteRows();
std::vector<WriteRow> savingsWriteRows();
std::vector<WriteRow> transactionWriteRows();

// A host of the rows' screens over the local back end, time on the manual clock, with the entry object a row goes
// through (VeskSDKManager, or its Objective-C twin) once started.
class WriteRowHost : public testsupport::KitTest {
protected:
    // The host starts the entry object the row goes through, each case's write from a clean record whatever the case
    // before left unsettled.
    void start(const WriteRow& row) {
        WriteRecord::shared().reset();
        if (row.showObjc) {
            objcManager.emplace(server.baseUrl(), "host.token", "c-1", std::nullopt);
        } else {
            manager.emplace(server.baseUrl(), "host.token", "c-1", std::nullopt);
        }
    }

    // The row's screen and a screen over its record at rest, a popup's or a sheet's way out and the toast that waits
    // for it run out.
    void settleBoth(FakeWindow& window, FakeWindow& over) {
        for (int i = 0; i < 3; ++i) {
            window.settle();
            over.settle();
            time.advance(0.3);
        }
        window.settle();
        over.settle();
    }
    // The customer goes back to the write's control after an outcome that could not be confirmed; `meanwhile` runs
    // once they are there; then they tap it.
    void tapAgainAfter(const WriteRow& row, FakeWindow& window, const std::function<void()>& meanwhile) {
        if (row.backToControl) {
            row.backToControl(window);
        } else {
            row.showsOnItsWay(window);
        }
        window.settle();
        meanwhile();
        if (row.tapAgain) {
            row.tapAgain(window);
        } else {
            row.send(window);
        }
    }

    CleanSharedState cleanState;
    PinnedDeviceSettings settings;
    ManualTime time;
    testsupport::TestServer server;
    std::optional<VeskSDKManager> manager;
    std::optional<VeskSDKObjcManager> objcManager;
};

// Every row: each feature's writes, each through both entry objects where both reach it.
inline std::vector<WriteRow> everyWriteRow() {
    std::vector<WriteRow> rows;
    for (auto&& part : {budgetWriteRows(), goalWriteRows(), savingsWriteRows(), transactionWriteRows()})
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

}  // namespace vesk::testing
