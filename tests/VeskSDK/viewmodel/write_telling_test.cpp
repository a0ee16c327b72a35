// The one rule of telling beside the record (who tells how a write ended, who reads it again) and a view's showing over
// writes, which ends at the latest with the view's identity.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VeskSDK/core/CoreFixtures.hpp"
#include "VeskSDK/core/VeskTokenManager.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "VeskSDK/viewmodel/WriteShowing.hpp"
#include "VeskSDK/viewmodel/WriteTap.hpp"
#include "platform/ui/FakeTextWindow.hpp"

namespace vesk {
namespace {

using platform::AnyCancellable;

// What each screen listening over a write heard: its name, whether it was to tell, and the outcome.
struct Heard {
    std::string screen;
    bool tellIt = false;
    WriteOutcome outcome = WriteOutcome::refused;
    ShowingRef from;
    friend bool operator==(const Heard&, const Heard&) = default;
};

class WriteTelling : public ::testing::Test {
protected:
    AnyCancellable listen(const std::string& screen, WriteListening how) {
        return write->ends(how).sink([this, screen](const WriteEnded& ended) {
            heard.push_back({screen, ended.tellIt, ended.outcome, ended.from});
        });
    }
    // A write sent from `sender`, ended with `outcome` and told by the rule.
    void sendAndTell(WriteOutcome outcome) {
        heard.clear();
        std::optional<OwnedWrite::Handle> sent = OwnedWrite::begin(write, sender, {{"amount", 12}});
        ASSERT_TRUE(sent);
        sent->end(outcome);
        write->tell(outcome, [this] { ++toldHere; }, {.doneMessage = "done", .refusedMessage = "not done"});
    }
    std::vector<Heard> newsOfDone(std::initializer_list<const char*> screens) const {
        std::vector<Heard> news;
        for (const char* screen : screens) news.push_back({screen, false, WriteOutcome::done, sender});
        return news;
    }

    testing::CapturedNotices host{true, true};
    std::shared_ptr<OwnedWrite> write = std::make_shared<OwnedWrite>();
    std::shared_ptr<ShowingMark> sender = std::make_shared<ShowingMark>();
    std::vector<Heard> heard;
    int toldHere = 0;
};

// Told once: by the showing that sent the write while it is up; else by the newest screen that listens to tell (one
// that only reads is never asked); else by the host's notifier alone. A done write is news to every screen listening,
// sent from the showing that sent it, whoever tells it; one not done is news to nobody but the one that tells it.
TEST_F(WriteTelling, anOutcomeIsToldOnceByTheSenderUpElseTheNewestScreenThatTellsElseTheHost) {
    AnyCancellable first = listen("first", WriteListening::tells);
    AnyCancellable reader = listen("reader", WriteListening::readsOnly);
    AnyCancellable newest = listen("newest", WriteListening::tells);

    sendAndTell(WriteOutcome::done);
    EXPECT_EQ(toldHere, 1);
    EXPECT_EQ(heard, newsOfDone({"first", "reader", "newest"}));

    sender->up = false;
    sendAndTell(WriteOutcome::done);
    std::vector<Heard> expected = newsOfDone({"first", "reader", "newest"});
    expected.push_back({"newest", true, WriteOutcome::done, sender});
    EXPECT_EQ(heard, expected);
    sendAndTell(WriteOutcome::unconfirmed);
    EXPECT_EQ(heard, (std::vector<Heard>{{"newest", true, WriteOutcome::unconfirmed, sender}}));

    newest.cancel();
    sendAndTell(WriteOutcome::refused);
    EXPECT_EQ(heard, (std::vector<Heard>{{"first", true, WriteOutcome::refused, sender}}));

    first.cancel();
    EXPECT_TRUE(host.all().empty());
    sendAndTell(WriteOutcome::done);
    EXPECT_EQ(heard, newsOfDone({"reader"}));
    sendAndTell(WriteOutcome::refused);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(host.successes, std::vector<std::string>{"done"});
    EXPECT_EQ(host.failures, std::vector<std::string>{"not done"});
    EXPECT_EQ(toldHere, 1);
}

// A read of the record the writes below change, answered on a later turn, counting its reads; it fails when `fails`
// is set.
platform::Task<std::optional<std::any>> recordRead(std::shared_ptr<int> reads, bool fails) {
    ++*reads;
    co_await platform::onLaterMainTurn();
    if (fails) co_return std::nullopt;
    co_return std::any(std::string("the record"));
}

// A send that counts itself and answers `outcome`, over what the tap read.
platform::Task<Written<int>> sendAnswering(std::shared_ptr<int> sends, std::shared_ptr<SentOver> seen, SentOver over,
                                           WriteOutcome outcome) {
    ++*sends;
    *seen = std::move(over);
    co_return Written<int>{.outcome = outcome};
}

// The customer's tap over a write of the record goes one road. Over a write nobody could decide, one read decides it,
// the same read the tap's own write is sent over (a record both need is read once): made, it is news to the screens
// over the record, told once after the screen's own step, and nothing is sent; not made, the tap's write is sent over
// that read; cannot tell, nothing is sent, the tap says so (unconfirmed), and the earlier write stays unsettled with
// what it sent, for the next tap to read again. A tap while a write is on its way, or with nothing to send and nothing
// to settle, reads and sends nothing.
TEST_F(WriteTelling, aTapOverAWriteNobodyCouldDecideSendsOnlyWhenItsOneReadShowsItNotMade) {
    constexpr WriteVerdict made = WriteVerdict::made;
    constexpr WriteVerdict notMade = WriteVerdict::notMade;
    constexpr WriteVerdict cannotTell = WriteVerdict::cannotTell;
    const platform::Json earlier = {{"amount", 12}};
    const platform::Json next = {{"amount", 30}};
    struct Case {
        WriteVerdict verdict;
        std::optional<platform::Json> input;
        TapEnd end;
        WritePhase after;
        int sends;
        std::vector<WriteOutcome> told;
        int steps;
    };
    const std::vector<Case> cases = {
        {made, next, TapEnd::foundMade, WritePhase::idle, 0, {}, 1},
        {made, earlier, TapEnd::foundMade, WritePhase::idle, 0, {WriteOutcome::done}, 1},
        {made, std::nullopt, TapEnd::foundMade, WritePhase::idle, 0, {WriteOutcome::done}, 1},
        {notMade, next, TapEnd::sent, WritePhase::idle, 1, {WriteOutcome::done}, 0},
        {notMade, std::nullopt, TapEnd::notMade, WritePhase::idle, 0, {WriteOutcome::refused}, 0},
        {cannotTell, next, TapEnd::cannotTell, WritePhase::unsettled, 0, {WriteOutcome::unconfirmed}, 0},
        {cannotTell, std::nullopt, TapEnd::cannotTell, WritePhase::unsettled, 0, {WriteOutcome::unconfirmed}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.verdict)) + (c.input ? " with " + c.input->dump() : " with nothing typed"));
        write = std::make_shared<OwnedWrite>();
        AnyCancellable screen = listen("screen", WriteListening::readsOnly);
        auto reads = std::make_shared<int>(0);
        auto sends = std::make_shared<int>(0);
        auto seen = std::make_shared<SentOver>();
        const RecordRead read{"/record", [reads, fails = c.verdict == cannotTell] { return recordRead(reads, fails); }};
        // The earlier write: its answer unknown, kept unsettled with the check that reads the record.
        std::optional<OwnedWrite::Handle> first = OwnedWrite::begin(write, sender, earlier);
        first->end(WriteOutcome::unconfirmed,
                   WriteCheck{.reads = {read}, .judge = [verdict = c.verdict](const RecordsRead& found) {
                                  return found.find<std::string>("/record") ? verdict : cannotTell;
                              }});
        ASSERT_TRUE(write->unsettled());
        heard.clear();
        std::vector<WriteOutcome> told;
        std::vector<bool> steps;
        const auto tap = [&](std::optional<platform::Json> input) {
            return takeTap(WriteTap<int>{
                .write = write,
                .from = sender,
                .sent = std::move(input),
                .over = {read},
                .send = [sends, seen](SentOver over) {
                    return sendAnswering(sends, seen, std::move(over), WriteOutcome::done);
                },
                .words = {.here = [&told](const Written<int>& w) { told.push_back(w.outcome); },
                          .foundMade = [&steps](bool asSent) {
                              steps.push_back(asSent);
                              return stepDone();
                          }},
            });
        };
        platform::Task<Tapped<int>> tapped = tap(c.input);
        EXPECT_TRUE(write->onItsWay()) << "not begun at the tap";
        EXPECT_EQ(platform::runUntilDone(tap(next)).end, TapEnd::held) << "a second tap while the first reads";
        EXPECT_EQ(platform::runUntilDone(tapped).end, c.end);
        EXPECT_EQ(*reads, 1) << "the record is read once";
        EXPECT_EQ(*sends, c.sends);
        if (c.sends) {
            EXPECT_TRUE(seen->afterEarlier);
            EXPECT_TRUE(seen->found.find<std::string>("/record")) << "not sent over the tap's read";
        }
        EXPECT_EQ(*write->phase, c.after);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(int(steps.size()), c.steps);
        if (!steps.empty()) EXPECT_EQ(steps.front(), !c.input || *c.input == earlier);
        // Only a read that shows the earlier write made is news; a write sent and done is news as its answer is.
        EXPECT_EQ(heard, c.verdict == made || c.sends ? newsOfDone({"screen"}) : std::vector<Heard>{});
        // What an outcome is told for: the tap's write once sent, else the earlier one, found made or still undecided.
        if (c.sends || c.verdict != notMade) EXPECT_EQ(write->sent(), c.sends ? next : earlier);

        // Nothing typed and nothing to settle: the tap reads and sends nothing.
        if (c.after != WritePhase::idle) continue;
        EXPECT_EQ(platform::runUntilDone(tap(std::nullopt)).end, TapEnd::held);
        EXPECT_EQ(*reads, 1);
        EXPECT_EQ(*sends, c.sends);
    }
}

// A write is one customer's: once the kit is started for another, its outcome is told to nobody, not even the host.
TEST_F(WriteTelling, aWriteOfTheCustomerBeforeIsToldToNobody) {
    testing::CleanSharedState clean;
    auto& tokens = VeskTokenManager::shared();
    tokens.startFor(VeskAuthCredentials{"http://127.0.0.1:1", "token-1", "c-1"});
    write = std::make_shared<OwnedWrite>();
    AnyCancellable screen = listen("screen", WriteListening::tells);
    tokens.startFor(VeskAuthCredentials{"http://127.0.0.1:1", "token-2", "c-2"});
    sender->up = false;
    for (const WriteOutcome outcome : {WriteOutcome::done, WriteOutcome::refused, WriteOutcome::unconfirmed}) {
        sendAndTell(outcome);
        EXPECT_TRUE(heard.empty());
    }
    EXPECT_TRUE(host.all().empty());
}

// A view holding a showing, which it opens as it appears; what it holds is handed out as it draws.
struct ShowingView : platform::View<ShowingView> {
    explicit ShowingView(std::shared_ptr<std::optional<WriteShowing>> drawn) : drawn(std::move(drawn)) {}
    std::shared_ptr<std::optional<WriteShowing>> drawn;
    WriteShowing showing;
    platform::AnyView body() const {
        *drawn = showing;
        return platform::Text("shown").onAppear([showing = showing] { showing.open(); });
    }
};

// Rows of showing views in a lazy stack, or one showing view that a tap removes.
struct ShowingHost : platform::View<ShowingHost> {
    explicit ShowingHost(std::shared_ptr<std::optional<WriteShowing>> drawn, bool lazy)
        : drawn(std::move(drawn)), lazy(lazy) {}
    std::shared_ptr<std::optional<WriteShowing>> drawn;
    bool lazy;
    platform::State<bool> shown{true};
    platform::AnyView body() const {
        if (lazy) {
            return platform::ScrollView(
                platform::LazyVStack(platform::HorizontalAlignment::center, 0, 40, [drawn = drawn](int i) {
                    const platform::AnyView row =
                        i == 0 ? platform::AnyView(ShowingView(drawn)) : platform::AnyView(platform::Text("row"));
                    return row.frame(std::nullopt, 40);
                }));
        }
        const auto flag = shown;
        return platform::VStack({platform::If(*shown, ShowingView(drawn)),
                                 platform::Text("remove").onTapGesture([flag] { flag.set(false); })});
    }
};

// A showing ends when its view goes, however it goes: removed from its screen, its lazy row dropped, its window torn
// down (which tells the views nothing). A write sent from it then finds its sender gone; the action the view set for
// its end runs once.
TEST(WriteShowings, aShowingEndsWithItsViewHoweverTheViewGoes) {
    enum class Gone { removed, rowDropped, windowTornDown };
    for (const Gone gone : {Gone::removed, Gone::rowDropped, Gone::windowTornDown}) {
        SCOPED_TRACE(int(gone));
        auto drawn = std::make_shared<std::optional<WriteShowing>>();
        auto window = std::make_unique<platform::testing::FakeTextWindow>(
            ShowingHost(drawn, gone == Gone::rowDropped));
        window->settle();
        ASSERT_TRUE(*drawn);
        const WriteShowing showing = **drawn;
        int ended = 0;
        showing.whenEnded([&ended] { ++ended; });
        ASSERT_TRUE(showing.mark());
        EXPECT_TRUE(showing.up());
        auto write = std::make_shared<OwnedWrite>();
        ASSERT_TRUE(OwnedWrite::begin(write, showing.mark()));
        EXPECT_TRUE(write->senderStillUp());
        switch (gone) {
            case Gone::removed:
                window->inspector.findText("remove").tap();
                window->settle();
                break;
            case Gone::rowDropped:
                window->window.scroll({100, 50}, {0, 1000});
                window->settle();
                break;
            case Gone::windowTornDown: window.reset(); break;
        }
        EXPECT_FALSE(showing.up());
        EXPECT_FALSE(write->senderStillUp());
        EXPECT_EQ(ended, 1);
        drawn->reset();
    }
}

}  // namespace
}  // namespace vesk
