// The one rule of telling beside the record (who tells how a write ended, who reads it again) and a view's showing over
// writes, which ends at the latest with the view's identity.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VeskSDK/core/CoreFixtures.hpp"
#include "VeskSDK/core/VeskTokenManager.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "VeskSDK/viewmodel/WriteShowing.hpp"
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
        const std::optional<std::uint64_t> sent = write->begin(sender, {{"amount", 12}});
        ASSERT_TRUE(sent);
        write->end(*sent, outcome);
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

// A read that settles a write after an unknown outcome, answering `verdict` and counting its reads.
platform::Task<WriteVerdict> readAnswering(std::shared_ptr<int> reads, WriteVerdict verdict) {
    ++*reads;
    co_return verdict;
}

// A read's verdict on an unsettled write, at the customer's next tap: only "made" is news to the screens over the
// record, and it alone ends the write done; "not made" leaves it idle and tells nobody anything; "cannot tell" keeps it
// unsettled (the tap sends anyway). Begun over an unsettled write, the new one reads the earlier one again just before
// it is sent: made, it is not sent and ends as the earlier one, with what that one sent; not made, the earlier one is
// settled, so a refusal of the new one leaves nothing unsettled; cannot tell, a refusal leaves the earlier one to read
// first again.
TEST_F(WriteTelling, onlyAReadThatShowsTheWriteMadeIsNews) {
    constexpr WriteVerdict made = WriteVerdict::made;
    constexpr WriteVerdict notMade = WriteVerdict::notMade;
    constexpr WriteVerdict cannotTell = WriteVerdict::cannotTell;
    AnyCancellable screen = listen("screen", WriteListening::readsOnly);
    const platform::Json earlier = {{"amount", 12}};
    const platform::Json next = {{"amount", 30}};
    auto reads = std::make_shared<int>(0);
    // A write left unsettled, whose read answers `verdict`.
    const auto unsettledWrite = [&](WriteVerdict verdict) {
        write = std::make_shared<OwnedWrite>();
        screen = listen("screen", WriteListening::readsOnly);
        heard.clear();
        *reads = 0;
        const std::optional<std::uint64_t> sent = write->begin(sender, earlier);
        write->end(*sent, WriteOutcome::unconfirmed, [reads, verdict] { return readAnswering(reads, verdict); });
        EXPECT_TRUE(write->unsettled());
    };
    for (const WriteVerdict verdict : {made, notMade, cannotTell}) {
        SCOPED_TRACE("settled by a read that finds " + std::to_string(int(verdict)));
        unsettledWrite(verdict);
        EXPECT_EQ(platform::runUntilDone(OwnedWrite::settle(write, sender)), verdict);
        EXPECT_EQ(*reads, 1);
        EXPECT_EQ(*write->phase, verdict == cannotTell ? WritePhase::unsettled : WritePhase::idle);
        EXPECT_EQ(heard, verdict == made ? newsOfDone({"screen"}) : std::vector<Heard>{});
        EXPECT_EQ(platform::runUntilDone(OwnedWrite::settle(write, sender)), verdict == cannotTell ? verdict : notMade)
            << "a settled write is read again";
    }
    for (const WriteVerdict verdict : {made, notMade, cannotTell}) {
        SCOPED_TRACE("the earlier write read before the next is sent finds " + std::to_string(int(verdict)));
        unsettledWrite(verdict);
        const std::optional<std::uint64_t> sending = write->begin(sender, next);
        ASSERT_TRUE(sending);
        EXPECT_EQ(platform::runUntilDone(OwnedWrite::earlierMade(write)), verdict == made);
        EXPECT_EQ(*reads, 1);
        EXPECT_EQ(write->sent(), verdict == made ? earlier : next);
        EXPECT_TRUE(heard.empty()) << "news before the write ends";
        write->end(*sending, verdict == made ? WriteOutcome::done : WriteOutcome::refused);
        EXPECT_EQ(*write->phase, verdict == cannotTell ? WritePhase::unsettled : WritePhase::idle);
        EXPECT_EQ(write->sent(), verdict == notMade ? next : earlier);
        EXPECT_EQ(heard, verdict == made ? newsOfDone({"screen"}) : std::vector<Heard>{});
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
        OwnedWrite write;
        ASSERT_TRUE(write.begin(showing.mark()));
        EXPECT_TRUE(write.senderStillUp());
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
        EXPECT_FALSE(write.senderStillUp());
        EXPECT_EQ(ended, 1);
        drawn->reset();
    }
}

}  // namespace
}  // namespace vesk
