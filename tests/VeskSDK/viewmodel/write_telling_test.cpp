// The one rule of telling beside the record (who tells how a write ended, who reads it again) and a view's showing over
// writes, which ends at the latest with the view's identity.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VeskSDK/core/CoreFixtures.hpp"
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
