// The transaction detail screen over a local back end, driven through the inspector: both layouts, the save of
// the note and tags, the report flows with their outcomes, the cancel-report confirmation, and the rules that
// enable Report and Submit.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../ui/foundation/FailedLoadNoticeChecks.hpp"
#include "../../ui/foundation/WriteOutcomeChecks.hpp"
#include "../../ui/foundation/FoundationFixtures.hpp"
#include "TransactionDetailFixtures.hpp"
#include "TransactionFixtures.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/core/VeskDelegates.hpp"
#include "VeskSDK/features/transactions/TransactionDetailViewImpl.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/foundation/AlertToast.hpp"
#include "VeskSDK/ui/foundation/ImageView.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/ui/native/NativeInspector.hpp"
#include "platform/ui/native/TextField.hpp"
#include "platform/ui/native/TextView.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testing::transactionJson;
using testsupport::TestAnswer;

Json withChanges(Json record, const Json& changes) {
    record.merge_patch(changes);
    return record;
}

const Json cafe = transactionJson(7, {{"brand_name", "Cafe"}});
const Json openReport = {{"review", {{"status", "reported"}}}};

// Transaction 7 ("Cafe", category c1 "Food") among three categories; writes answer with `written`.
class TransactionDetailScreen : public testing::TransactionBackend {
protected:
    TransactionDetailScreen() {
        categories({{"c1", "Food"}, {"c2", "Travel"}, {"19", "Other"}});
        read(Json::object());
        answerWrites(true);
    }
    void categories(const std::vector<std::pair<std::string, std::string>>& rows) {
        Json list = Json::array();
        for (const auto& [id, name] : rows) list.push_back({{"categ_id", id}, {"name", name}});
        server.on("GET", "/v1/txncategory", TestAnswer{.body = envelope(list)});
    }
    void read(const Json& changes) {
        server.on("GET", "/v1/transaction/7/", TestAnswer{.body = envelope(withChanges(cafe, changes))});
    }
    // Accepted writes return `written`; refused ones the back end's refusal, in its own envelope (a 5xx in any other
    // form is a gateway's, which leaves the outcome to a read).
    void answerWrites(bool accepted) {
        server.on("PUT", "/v1/transaction/7/",
                  accepted ? TestAnswer{.body = envelope(written)}
                           : TestAnswer{.status = 500, .body = R"({"message":"down"})"});
    }

    // Opens the screen and waits for its read and its category lookup; its caller hears of the transaction in
    // `into` (by default `updates`).
    void open(std::vector<VeskTransaction>* into = nullptr) {
        std::vector<VeskTransaction>* sink = into ? into : &updates;
        sink->clear();
        TransactionDetailViewImpl detail("7", true, false, nullptr,
                                         [sink](VeskTransaction t) { sink->push_back(std::move(t)); }, config,
                                         credentials());
        window = std::make_unique<testing::FakeWindow>(testing::BoundDetailScreen(detail, live));
        waitUntil([&] { return live->has_value() && !model().loading && !model().shownCategories().empty(); });
    }

    TransactionDetailViewImpl& screen() { return **live; }
    TransactionDetailViewModel& model() { return *screen().viewModel; }
    void settleWindow() {
        window->settle();
        time.runUntilIdle();
        window->settle();
    }
    void waitUntil(const std::function<bool()>& done) {
        waitFor([&] {
            window->settle();
            return done();
        });
        settleWindow();
    }
    std::size_t writes() const { return server.requestsTo("/v1/transaction/7/").size() - reads(); }
    std::size_t reads() const {
        std::size_t n = 0;
        for (const auto& r : server.requestsTo("/v1/transaction/7/")) n += r.method == "GET";
        return n;
    }
    Json lastWrite() const {
        const auto sent = server.requestsTo("/v1/transaction/7/");
        return platform::parseJson(std::find_if(sent.rbegin(), sent.rend(), [](const auto& r) { return r.method == "PUT"; })->body);
    }
    // Waits for the next write to come back.
    void written_(std::size_t before) { waitUntil([&] { return writes() > before && !model().loading; }); }

    // On-screen views showing `text`, back to front (closed sheets keep their content below the window).
    std::vector<platform::InspectedView> shown(const std::string& text) { return shownIn(*window, text); }
    static std::vector<platform::InspectedView> shownIn(const testing::FakeWindow& in, const std::string& text) {
        return in.inspector.findAll([&](const platform::Node& node) {
            return node.text() == text && node.frame().minY() < 844 && node.frame().maxY() > 0 &&
                   node.frame().size.width > 0;
        });
    }
    // The screen shown, set aside (its window and state) while `open()` shows another showing of the transaction.
    struct Aside {
        std::unique_ptr<testing::FakeWindow> window;
        std::shared_ptr<std::optional<TransactionDetailViewImpl>> live;
    };
    Aside setAside() {
        Aside aside{std::move(window), live};
        live = std::make_shared<std::optional<TransactionDetailViewImpl>>();
        return aside;
    }
    void tap(const std::string& text) {
        auto views = shown(text);
        ASSERT_FALSE(views.empty()) << text;
        views.back().tap();
        settleWindow();
    }
    // Taps `text` twice within one frame: no queue runs between the taps (the window updates its views after each
    // tap, so the second looks for the control again; one that went or is disabled by the first takes no tap).
    void tapTwice(const std::string& text) {
        auto views = shown(text);
        ASSERT_FALSE(views.empty()) << text;
        views.back().tap();
        views = shown(text);
        if (!views.empty()) views.back().tap();
        settleWindow();
    }
    // Taps `text` and waits for the write it starts.
    void tapToWrite(const std::string& text) {
        const std::size_t before = writes();
        tap(text);
        written_(before);
    }
    // Each report: how the customer chooses it on the open report sheet, the button that sends it, what it sends.
    struct ReportFlow {
        const char* name;
        std::function<void()> choose;
        std::string submit;
        Json body;
    };
    std::vector<ReportFlow> reportFlows() {
        return {
            {"wrong logo", [this] { tap(tr("vesk_sdk_str_incorrect_logo")); }, tr("vesk_sdk_str_report"),
             {{"id", 7}, {"is_logo_valid", false}}},
            {"wrong brand name",
             [this] {
                 tap(tr("vesk_sdk_str_incorrect_brand_name"));
                 model().brandQuery = "Cafe Express";
             },
             tr("vesk_sdk_str_report"),
             {{"id", 7}, {"is_brand_valid", false}, {"user_edited_brand_name", "Cafe Express"}}},
            {"another category",
             [this] {
                 tap(tr("vesk_sdk_str_incorrect_category"));
                 tap("Travel");
             },
             tr("vesk_sdk_str_submit"), {{"id", 7}, {"is_category_valid", false}, {"user_edited_category_id", "c2"}}},
            {"a category of the customer's own",
             [this] {
                 tap(tr("vesk_sdk_str_incorrect_category"));
                 tap(tr("vesk_sdk_str_add_a_custom_category"));
                 model().customCategoryName = "Pets";
             },
             tr("vesk_sdk_str_submit"),
             {{"id", 7}, {"is_category_valid", false}, {"user_edited_category_name", "Pets"}}},
        };
    }
    bool enabled(const std::string& label) {
        auto views = shown(label);
        return !views.empty() && views.back().isEnabled();
    }
    // Each of the transaction's writes as the customer makes it on the screen opened over `read`: what they choose,
    // the control that sends it, and what the screen says once it is done.
    struct WriteAct {
        std::string name;
        Json read;
        std::function<void()> choose;
        std::string submit;
        std::string done;
    };
    std::vector<WriteAct> writeActs() {
        std::vector<WriteAct> acts = {
            {"save", Json::object(), [this] { model().notes = "team lunch"; }, tr("vesk_sdk_str_save"),
             tr("vesk_sdk_str_transaction_save_successful")},
            {"cancelled report", openReport, [this] { tap(tr("vesk_sdk_str_cancel_report")); },
             tr("vesk_sdk_str_yes_cancel"), tr("vesk_sdk_str_cancel_report_successful")},
        };
        for (const ReportFlow& flow : reportFlows()) {
            acts.push_back({std::string("report: ") + flow.name, Json::object(),
                            [this, flow] {
                                tap(tr("vesk_sdk_str_report_transaction"));
                                flow.choose();
                            },
                            flow.submit, tr("vesk_sdk_str_feedback_submitted_successfully")});
        }
        return acts;
    }

    std::shared_ptr<Config> config = Config::makeDefault();
    Json written = withChanges(cafe, openReport);
    std::shared_ptr<std::optional<TransactionDetailViewImpl>> live =
        std::make_shared<std::optional<TransactionDetailViewImpl>>();
    std::vector<VeskTransaction> updates;
    std::unique_ptr<testing::FakeWindow> window;
};

TEST_F(TransactionDetailScreen, bothLayoutsShowTheTransactionAndItsSuggestions) {
    read({{"review", {{"status", "reported"}}},
          {"is_brand_valid", false},
          {"user_edited_brand_name", "Cafe Express"},
          {"user_edited_category_id", "c2"},
          {"suggested_category", {{"categ_id", "c2"}, {"name", "Travel"}}}});
    for (bool centered : {false, true}) {
        SCOPED_TRACE(centered ? "centered" : "standard");
        config->componentSpecific->transactionDetail->structure->useCenteredLayout = centered;
        open();
        for (const char* text : {"Cafe", "Cafe Express", "Food", "Travel", "Mar 5, 2024", "SHOP 7"}) {
            EXPECT_EQ(shown(text).size(), 1u) << text;
        }
        EXPECT_EQ(shown(tr("vesk_sdk_str_reported")).size(), 1u);
        EXPECT_EQ(shown(tr("vesk_sdk_str_cancel_report")).size(), 1u);
        const platform::Rect name = shown("Cafe").front().frame();
        if (centered) {
            EXPECT_DOUBLE_EQ(name.midX(), 195);
        } else {
            EXPECT_GT(name.minX(), 20 + 44);
        }
    }
}

// A read that brings no answer is not a transaction without data: the screen keeps its loading look (taking no
// tap), tells the customer once, and opened again reads again. Only an answer without the transaction says "No data".
TEST_F(TransactionDetailScreen, aFailedReadKeepsTheLoadingLookAndReopeningReadsAgain) {
    struct Case {
        const char* name;
        TestAnswer answer;
        bool withNotifier;
        bool failed;
    };
    const Case cases[] = {
        {"404 page", {.status = 404, .body = "gone"}, false, true},
        {"500 with an error envelope", {.status = 500, .body = R"({"message":"down"})"}, true, true},
        {"dropped connection", {.body = envelope(cafe), .dropConnection = true}, false, true},
        {"answered without the transaction", {.body = R"({"message":"ok","data":null})"}, false, false},
    };
    const std::string failed = tr("vesk_sdk_str_network_request_failed");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::HostErrorNotifier host(c.withNotifier);
        const std::vector<std::string>& notified = host.failures;
        server.onInTurn("GET", "/v1/transaction/7/",
                        std::vector<TestAnswer>{c.answer, {.body = envelope(cafe)}});
        *live = std::nullopt;
        window = std::make_unique<testing::FakeWindow>(testing::BoundDetailScreen(
            TransactionDetailViewImpl("7", true, false, nullptr, nullptr, config, credentials()), live));
        waitUntil([&] { return live->has_value() && (*model().failedLoads > 0 || model().shownTransaction().has_value() ||
                                                     shown(tr("vesk_sdk_str_no_data")).size() > 0); });
        EXPECT_EQ(shown(tr("vesk_sdk_str_no_data")).size(), c.failed ? 0u : 1u);
        EXPECT_EQ(*model().failedLoads, c.failed ? 1 : 0);
        EXPECT_EQ(shown(failed).size(), c.failed && !c.withNotifier ? 1u : 0u);
        EXPECT_EQ(notified, c.failed && c.withNotifier ? std::vector<std::string>{failed} : std::vector<std::string>{});
        // A failed read leaves the layout of a sample transaction under the placeholder, taking no tap; an answer
        // without the transaction leaves the layout without one (whose report counts as open) under "No data".
        const std::string action = tr(c.failed ? "vesk_sdk_str_report_transaction" : "vesk_sdk_str_cancel_report");
        EXPECT_EQ(shown(action).size(), 1u);
        if (c.failed) {
            EXPECT_FALSE(enabled(action));
        }
        tap(action);
        EXPECT_FALSE(screen().cancelConfirmationIsVisible.get());
        EXPECT_FALSE(screen().reportSheetIsVisible.get());
        if (c.failed) {
            open();
            EXPECT_EQ(shown("Cafe").size(), 1u);
            EXPECT_TRUE(enabled(tr("vesk_sdk_str_report_transaction")));
            EXPECT_EQ(shown(failed).size(), 0u);
        }
    }
}

// The controls held back by a failed read are no dead end: a tap on one of them (as anywhere on the failed look)
// reads the transaction again, sending nothing and opening nothing.
TEST_F(TransactionDetailScreen, aControlHeldByAFailedReadReadsAgainWhenTapped) {
    for (const char* control : {"vesk_sdk_str_save", "vesk_sdk_str_report_transaction"}) {
        SCOPED_TRACE(control);
        server.onInTurn("GET", "/v1/transaction/7/",
                        std::vector<TestAnswer>{{.status = 500, .body = R"({"message":"down"})"}, {.body = envelope(cafe)}});
        const std::size_t before = reads();
        *live = std::nullopt;
        window = std::make_unique<testing::FakeWindow>(testing::BoundDetailScreen(
            TransactionDetailViewImpl("7", true, false, nullptr, nullptr, config, credentials()), live));
        waitUntil([&] { return live->has_value() && *model().failedLoads > 0; });
        EXPECT_FALSE(enabled(tr(control)));
        tap(tr(control));
        waitUntil([&] { return model().shownTransaction().has_value(); });
        EXPECT_EQ(reads() - before, 2u);
        EXPECT_EQ(writes(), 0u);
        EXPECT_EQ(shown("Cafe").size(), 1u);
        EXPECT_FALSE(screen().reportSheetIsVisible.get());
        time.advance(3);
        settleWindow();
    }
}

TEST_F(TransactionDetailScreen, savingSendsTheNoteAndTagsAndTellsTheOutcome) {
    enum class Answer { saved, errorPage, errorEnvelope, noBody };
    struct Case {
        const char* name;
        Answer answer;
        bool notifiers;  // the host installed its success and error notifiers
        WriteOutcome outcome;
    };
    const Case cases[] = {
        {"toast without a notifier", Answer::saved, false, WriteOutcome::done},
        {"the host's notifier instead", Answer::saved, true, WriteOutcome::done},
        {"a failed save: the error toast", Answer::errorPage, false, WriteOutcome::refused},
        {"an error envelope: the error toast", Answer::errorEnvelope, false, WriteOutcome::refused},
        // A 500 without the back end's envelope is a gateway's: the transaction read again does not show the save
        // yet, which proves nothing.
        {"no body: could not be confirmed", Answer::noBody, false, WriteOutcome::unconfirmed},
        {"a failed save: the host's error notifier", Answer::errorEnvelope, true, WriteOutcome::refused},
    };
    const std::string saved = tr("vesk_sdk_str_transaction_save_successful");
    const std::string failed = tr("vesk_sdk_str_network_request_failed");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRecord::shared().reset();  // each case a save of its own, none over the one before
        testing::CapturedNotices notices(c.notifiers, c.notifiers);
        answerWrites(c.answer == Answer::saved);
        if (c.answer == Answer::errorEnvelope) {
            server.on("PUT", "/v1/transaction/7/", TestAnswer{.status = 500, .body = R"({"message":"try later"})"});
        }
        if (c.answer == Answer::noBody) server.on("PUT", "/v1/transaction/7/", TestAnswer{.status = 500, .body = ""});
        capturedErrors.clear();
        open();
        EXPECT_FALSE(enabled(tr("vesk_sdk_str_save")));
        model().notes = "team lunch ";
        model().userTags = {"work", "trip"};
        settleWindow();
        EXPECT_TRUE(enabled(tr("vesk_sdk_str_save")));
        tapToWrite(tr("vesk_sdk_str_save"));
        EXPECT_EQ(lastWrite(), (Json{{"id", 7}, {"user_note", "team lunch "}, {"tags", {"work", "trip"}}}));
        ASSERT_EQ(updates.size(), 1u);  // the caller hears of every save, refused ones too
        const bool succeeded = c.outcome == WriteOutcome::done;
        const std::string outcome = succeeded                                 ? saved
                                    : c.outcome == WriteOutcome::refused ? failed
                                                                          : tr("vesk_sdk_str_outcome_unconfirmed");
        EXPECT_EQ(notices.all(), std::vector<std::string>(c.notifiers ? 1 : 0, outcome));
        // A failure also reaches the host's error logger, with the status and the path.
        const auto errors = capturedErrors.errors();
        EXPECT_EQ(errors.size(), succeeded ? 0u : 1u);
        if (!errors.empty()) {
            EXPECT_NE(errors.front()->underlyingDescription().find("PUT /v1/transaction/7/ answered 500"),
                      std::string::npos);
        }
        time.advance(0.3);
        window->settle();
        EXPECT_EQ(shown(outcome).size(), c.notifiers ? 0u : 1u);
        time.advance(2.0);
        window->settle();
        EXPECT_TRUE(shown(outcome).empty());
    }
}

TEST_F(TransactionDetailScreen, theNotesEditorAndTheTagFieldWriteToTheViewModel) {
    open();
    platform::NativeInspector native(window->window);
    // The on-screen control of a kind (the closed sheets' fields wait below the window).
    const auto control = [&]<class Kind>(Kind*) -> Kind& {
        for (platform::NativeView* view : native.nativeViews()) {
            auto* kind = dynamic_cast<Kind*>(view);
            if (kind && view->frame().maxY() < 844 && view->frame().size.height > 0) return *kind;
        }
        throw std::runtime_error("no such control on screen");
    };
    ASSERT_TRUE(native.focus(control(static_cast<platform::TextView*>(nullptr))));
    native.type("team lunch");
    ASSERT_TRUE(native.focus(control(static_cast<platform::TextField*>(nullptr))));
    native.type("work");
    native.pressReturn();
    settleWindow();
    EXPECT_TRUE(shown(tr("vesk_sdk_str_save")).empty());  // the action rows make way for the keyboard
    native.resign();
    settleWindow();
    EXPECT_EQ(*model().notes, "team lunch");
    EXPECT_EQ(*model().userTags, std::vector<std::string>{"work"});
    EXPECT_TRUE(enabled(tr("vesk_sdk_str_save")));
}

TEST_F(TransactionDetailScreen, categoriesWithoutIconShowTheKitsOtherIconInTheirSlots) {
    // None of these categories names an icon.
    read({{"user_edited_category_id", "c2"}, {"suggested_category", {{"categ_id", "c2"}, {"name", "Travel"}}}});
    // The remote images on screen whose rows hold `text`, the front-most such text when `text` is given.
    const auto icons = [&](const std::string& text) {
        const std::optional<platform::Rect> row =
            text.empty() ? std::nullopt : std::optional<platform::Rect>(shown(text).back().frame());
        return window->inspector.findAll([&](const platform::Node& node) {
            const platform::Rect frame = node.frame();
            return node.typeName() == platform::demangledTypeName(typeid(ImageView)) && frame.minY() < 844 &&
                   frame.size.width > 0 && (!row || (frame.minY() <= row->midY() && frame.maxY() >= row->midY()));
        });
    };
    struct Case {
        const char* name;
        bool centered;
        bool cards;
        bool sheet;
        std::size_t count;
    };
    const Case cases[] = {
        {"standard layout: the logo, the category and the suggested category", false, true, false, 3},
        {"centered layout", true, true, false, 3},
        {"category sheet, card rows", false, true, true, 1},
        {"category sheet, plain rows", false, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config->componentSpecific->transactionDetail->structure->useCenteredLayout = c.centered;
        config->global->tiles->useCards = c.cards;
        open();
        if (c.sheet) {
            screen().categorySheetIsVisible.set(true);
            settleWindow();
            time.advance(1);  // the sheet slides up with its spring
            settleWindow();
        }
        const auto shownIcons = icons(c.sheet ? "Other" : "");
        ASSERT_EQ(shownIcons.size(), c.count);
        for (const auto& icon : shownIcons) EXPECT_TRUE(window->drawsIn(icon.frame()));
    }
}

TEST_F(TransactionDetailScreen, eachReportSendsItsChoiceAndShowsWhatTheBackEndMadeOfIt) {
    const std::vector<ReportFlow> flows = reportFlows();
    const std::string submitted = tr("vesk_sdk_str_feedback_submitted_successfully");
    const std::string failed = tr("vesk_sdk_str_network_request_failed");
    for (const ReportFlow& flow : flows) {
        for (bool accepted : {true, false}) {
            SCOPED_TRACE(std::string(flow.name) + (accepted ? ", accepted" : ", refused"));
            answerWrites(accepted);
            open();
            tap(tr("vesk_sdk_str_report_transaction"));
            flow.choose();
            settleWindow();
            tapToWrite(flow.submit);
            EXPECT_EQ(lastWrite(), flow.body);
            EXPECT_EQ(shown(submitted).size(), accepted ? 1u : 0u);
            EXPECT_EQ(shown(failed).size(), accepted ? 0u : 1u);
            // A refused report keeps the sheets open to try again; the caller hears only of accepted ones.
            EXPECT_EQ(screen().reportSheetIsVisible.get(), !accepted);
            EXPECT_EQ(updates.size(), accepted ? 1u : 0u);
        }
    }
}

TEST_F(TransactionDetailScreen, cancellingAReportAsksFirstAndSyncsTheCaller) {
    read(openReport);
    written = withChanges(cafe, {{"review", {{"status", "closed"}}}});
    const std::string cancelled = tr("vesk_sdk_str_cancel_report_successful");
    open();
    tap(tr("vesk_sdk_str_cancel_report"));
    tap(tr("vesk_sdk_str_no"));
    EXPECT_FALSE(screen().cancelConfirmationIsVisible.get());
    EXPECT_EQ(writes(), 0u);

    for (bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        answerWrites(accepted);
        tap(tr("vesk_sdk_str_cancel_report"));
        tapToWrite(tr("vesk_sdk_str_yes_cancel"));
        EXPECT_EQ(lastWrite(),
                  (Json{{"id", 7}, {"is_logo_valid", true}, {"is_brand_valid", true}, {"is_category_valid", true}}));
        EXPECT_FALSE(screen().cancelConfirmationIsVisible.get());
        ASSERT_EQ(updates.size(), accepted ? 1u : 0u);
        time.advance(0.3);
        window->settle();
        EXPECT_EQ(shown(cancelled).size(), accepted ? 1u : 0u);
    }
    EXPECT_EQ(updates.back().review->status, Status::closed);
    EXPECT_EQ(shown(tr("vesk_sdk_str_closed")).size(), 1u);
    EXPECT_EQ(shown(tr("vesk_sdk_str_report_transaction")).size(), 1u);
}

// Every write of the screen through every answer (testing::expectEveryWriteOutcomeTold). One that was not done
// leaves the transaction as read: a save keeps the edits to save again, a report keeps its sheets open and the caller
// hears of nothing, a cancelled report stays open.
TEST_F(TransactionDetailScreen, everyWriteIsToldAsTheBackEndDidIt) {
    const std::string failed = tr("vesk_sdk_str_network_request_failed");
    // The back end stores what a write sent over the transaction read with `changes`, and what it does of its own
    // (`effect`: a cancelled report is closed). A category of the customer's own is filed under "Other", carrying
    // its name.
    const auto storing = [&](const Json& changes, const Json& effect = Json::object()) {
        return [&, changes, effect](const testsupport::RecordedRequest& write) {
            Json stored = withChanges(cafe, changes);
            Json sent = platform::parseJson(write.body);
            if (sent.contains("user_edited_category_name")) {
                stored["user_edited_category_id"] = "19";
                stored["suggested_category"] = {{"categ_id", "19"}, {"name", sent["user_edited_category_name"]}};
                sent.erase("user_edited_category_name");
            }
            stored.merge_patch(sent);
            stored.merge_patch(effect);
            read(stored);
        };
    };
    // Opens the screen over `changes` to the read, makes the write with `act`, and runs until the host heard of it
    // (or, had it gone through, the report's feedback shows): says whether the transaction changed.
    const auto attempt = [&](const Json& changes, const std::function<void()>& act,
                             const testing::CapturedNotices& notices) {
        read(changes);
        open();
        const std::optional<VeskTransaction> before = model().shownTransaction();
        act();
        waitUntil([&] {
            return (notices.heardAny() || screen().feedbackSuccessModalIsVisible.get()) && !model().loading &&
                   !model().writeOnItsWay();
        });
        return model().shownTransaction() != before;
    };
    const auto press = [&](const std::string& text, bool twice) { twice ? tapTwice(text) : tap(text); };
    // The write made on the screen opened over `changes` with `act`, lost with the read after it: unconfirmed. Then
    // `between` (the back end's reads show it done), and `again` taps the control that sent it once more: it reads
    // first and runs until the screen has taken what it found. Says whether the screen shows it `saved` (given the
    // transaction as first read).
    using Saved = std::function<bool(const std::optional<VeskTransaction>&)>;
    const auto makeAgain = [&](const Json& changes, const std::function<void()>& act,
                               const std::function<void()>& again, const Saved& saved) {
        return [&, changes, act, again, saved](const testing::CapturedNotices& notices,
                                               const std::function<void()>& between) {
            read(changes);
            open();
            const std::optional<VeskTransaction> before = model().shownTransaction();
            act();
            waitUntil([&] { return notices.heardAny() && !model().writeOnItsWay(); });
            between();
            again();
            waitUntil([&] { return !model().writeOnItsWay(); });
            time.advance(0.3);
            settleWindow();
            return saved(before);
        };
    };
    const std::vector<std::string> reads = {"/v1/transaction/7/"};
    std::vector<testing::WriteRow> writes = {
        {"note and tags", "PUT", "/v1/transaction/7/", envelope(written), failed, reads, storing(Json::object()),
         [&](const testing::CapturedNotices& notices, bool twice) {
             const bool changed = attempt(Json::object(), [&] {
                 model().notes = "team lunch";
                 model().userTags = {"work"};
                 settleWindow();
                 press(tr("vesk_sdk_str_save"), twice);
             }, notices);
             // Not done, the caller hears of the transaction as it was read; the edits stay to be saved again.
             return changed || !enabled(tr("vesk_sdk_str_save")) || !model().initialNotes.empty() ||
                    updates.size() != 1 || updates.front().userNote.has_value();
         },
         // Saved, the note read again is shown and is the one saved: Save is held until it is changed again.
         makeAgain(
             Json::object(),
             [&] {
                 model().notes = "team lunch";
                 model().userTags = {"work"};
                 settleWindow();
                 tap(tr("vesk_sdk_str_save"));
             },
             [&] { tap(tr("vesk_sdk_str_save")); },
             [&](const std::optional<VeskTransaction>&) {
                 return model().shownTransaction()->userNote == "team lunch" && !enabled(tr("vesk_sdk_str_save")) &&
                        !updates.empty() && updates.back().userNote == "team lunch";
             })},
        {"cancelled report", "PUT", "/v1/transaction/7/", envelope(written), failed, reads,
         storing(openReport, {{"review", {{"status", "closed"}}}}),
         [&](const testing::CapturedNotices& notices, bool twice) {
             const bool changed = attempt(openReport, [&] {
                 tap(tr("vesk_sdk_str_cancel_report"));
                 press(tr("vesk_sdk_str_yes_cancel"), twice);
             }, notices);
             return changed || !updates.empty() || shown(tr("vesk_sdk_str_cancel_report")).empty();
         },
         makeAgain(
             openReport,
             [&] {
                 tap(tr("vesk_sdk_str_cancel_report"));
                 tap(tr("vesk_sdk_str_yes_cancel"));
             },
             [&] {
                 tap(tr("vesk_sdk_str_cancel_report"));
                 tap(tr("vesk_sdk_str_yes_cancel"));
             },
             [&](const std::optional<VeskTransaction>&) {
                 return shown(tr("vesk_sdk_str_cancel_report")).empty() && !updates.empty() &&
                        updates.back().review->status == Status::closed;
             })},
    };
    for (const ReportFlow& flow : reportFlows())
        writes.push_back({std::string("report: ") + flow.name, "PUT", "/v1/transaction/7/", envelope(written), failed,
                          reads, storing(Json::object()),
                          [&, flow](const testing::CapturedNotices& notices, bool twice) {
                              const bool changed = attempt(Json::object(), [&] {
                                  tap(tr("vesk_sdk_str_report_transaction"));
                                  flow.choose();
                                  settleWindow();
                                  press(flow.submit, twice);
                              }, notices);
                              return changed || !updates.empty() || !screen().reportSheetIsVisible.get() ||
                                     screen().feedbackSuccessModalIsVisible.get();
                          },
                          // Done, the report read again is shown, its sheets close and the feedback shows.
                          makeAgain(
                              Json::object(),
                              [&, flow] {
                                  tap(tr("vesk_sdk_str_report_transaction"));
                                  flow.choose();
                                  settleWindow();
                                  tap(flow.submit);
                              },
                              [&, flow] { tap(flow.submit); },
                              [&](const std::optional<VeskTransaction>& before) {
                                  return model().shownTransaction() != before && !updates.empty() &&
                                         !screen().reportSheetIsVisible.get() &&
                                         screen().feedbackSuccessModalIsVisible.get();
                              })});
    testing::expectEveryWriteOutcomeTold(server, capturedErrors, writes, [&] {
        time.advance(2.5);
        settleWindow();
    });
}

// A report belongs to the transaction detail, not to the sheet that sends it. The sheet dragged away while its report
// is on its way and opened again shows the report on its way (its button held) and sends nothing; the late answer
// closes no sheet (the one opened again stays up), and what the back end did is told once, on the detail (no host
// notifier is installed, which the closed sheet would reach as well).
TEST_F(TransactionDetailScreen, aReportOnItsWayOutlivesTheSheetThatSentIt) {
    struct Sheet {
        const char* flow;  // of reportFlows()
        std::string title;
        std::string opener;
        platform::State<bool> TransactionDetailViewImpl::*shown;
    };
    const Sheet sheets[] = {
        {"wrong logo", tr("vesk_sdk_str_report_transaction__title"), tr("vesk_sdk_str_report_transaction"),
         &TransactionDetailViewImpl::reportSheetIsVisible},
        {"another category", tr("vesk_sdk_str_report_category"), tr("vesk_sdk_str_incorrect_category"),
         &TransactionDetailViewImpl::categorySheetIsVisible},
        {"a category of the customer's own", tr("vesk_sdk_str_add_a_custom_category"),
         tr("vesk_sdk_str_add_a_custom_category"), &TransactionDetailViewImpl::customCategorySheetIsVisibile},
    };
    const std::vector<ReportFlow> flows = reportFlows();
    for (const Sheet& sheet : sheets) {
        const ReportFlow& flow = *std::find_if(flows.begin(), flows.end(),
                                               [&](const ReportFlow& f) { return std::string(f.name) == sheet.flow; });
        for (const bool done : {true, false}) {
            SCOPED_TRACE(std::string(sheet.flow) + (done ? ", done" : ", refused"));
            answerWrites(done);
            server.hold("PUT", "/v1/transaction/7/");
            open();
            tap(tr("vesk_sdk_str_report_transaction"));
            flow.choose();
            settleWindow();
            const std::size_t before = writes();
            tap(flow.submit);
            waitUntil([&] { return server.heldCount() == 1; });
            // Dragged down by its title, the sheet goes.
            const platform::Rect title = shown(sheet.title).back().frame();
            ASSERT_TRUE(window->window.drag(title.center(), {title.midX(), title.midY() + 700}));
            time.advance(1);  // the way out
            settleWindow();
            ASSERT_FALSE((screen().*sheet.shown).get());
            tap(sheet.opener);
            time.advance(1);
            settleWindow();
            ASSERT_TRUE((screen().*sheet.shown).get());
            EXPECT_FALSE(enabled(flow.submit)) << "the report on its way is not shown";
            tap(flow.submit);
            server.release("PUT", "/v1/transaction/7/");
            waitUntil([&] {
                return !model().writeOnItsWay() &&
                       (screen().reportFailed.get() || screen().feedbackSuccessModalIsVisible.get());
            });
            EXPECT_EQ(writes() - before, 1u);
            EXPECT_TRUE((screen().*sheet.shown).get()) << "the sheet opened again was closed";
            EXPECT_EQ(shown(tr("vesk_sdk_str_feedback_submitted_successfully")).size(), done ? 1u : 0u);
            EXPECT_EQ(shown(tr("vesk_sdk_str_network_request_failed")).size(), done ? 0u : 1u);
            EXPECT_EQ(updates.size(), done ? 1u : 0u);
            time.advance(3);
            settleWindow();
        }
    }
}

// A write's outcome is told once, where the customer is: by the showing that sent it while that is up (not by a second
// showing of the transaction beside it); once it has gone, taken away by its host or its window dropped, by the
// showing of the transaction now; with none, by the host's notifier. Only that last case installs a notifier (any
// screen, gone or not, would reach it): the others see which showing told by its toast or popup. A write done is read
// again by every other showing of the transaction, the one beside the sender too.
TEST_F(TransactionDetailScreen, aWritesOutcomeIsToldOnceWhereTheCustomerIs) {
    enum class Sender { up, takenAway, dropped, droppedWithNoneShowing };
    const std::pair<Sender, const char*> senders[] = {
        {Sender::up, "the sender up, a second showing beside it"},
        {Sender::takenAway, "the sender taken away by its host, the transaction shown again"},
        {Sender::dropped, "the sender's window dropped, the transaction shown again"},
        {Sender::droppedWithNoneShowing, "the sender's window dropped, no showing"},
    };
    const std::string failed = tr("vesk_sdk_str_network_request_failed");
    for (const WriteAct& act : writeActs()) {
        for (const bool done : {true, false}) {
            for (const auto& [sender, senderName] : senders) {
                SCOPED_TRACE(act.name + (done ? ", done, " : ", refused, ") + senderName);
                const bool noneShowing = sender == Sender::droppedWithNoneShowing;
                std::optional<testing::CapturedNotices> host;
                if (noneShowing) host.emplace(true, true);
                updates.clear();
                answerWrites(done);
                read(act.read);
                server.hold("PUT", "/v1/transaction/7/");
                std::vector<VeskTransaction> firstCaller;
                open(&firstCaller);
                act.choose();
                settleWindow();
                tap(act.submit);
                waitUntil([&] { return server.heldCount() == 1; });
                Aside first = setAside();
                if (!noneShowing) open();
                if (sender == Sender::takenAway) {
                    first.window->window.setRootView(platform::EmptyView());
                    first.window->settle();
                }
                if (sender == Sender::dropped || noneShowing) first.window.reset();
                server.release("PUT", "/v1/transaction/7/");
                testsupport::settleRequests();
                time.advance(0.3);
                testsupport::settleRequests();
                if (first.window) first.window->settle();
                if (window) window->settle();

                const std::string told = done ? act.done : failed;
                EXPECT_EQ(first.window ? shownIn(*first.window, told).size() : 0u, sender == Sender::up ? 1u : 0u);
                EXPECT_EQ(window ? shown(told).size() : 0u, sender == Sender::up || noneShowing ? 0u : 1u);
                if (host) {
                    EXPECT_EQ(host->all(), std::vector<std::string>{told});
                }
                // The sender's caller hears of the transaction once it is done (of a save, whatever became of it);
                // a showing over the transaction when a write is done elsewhere shows it, and its caller hears of it.
                EXPECT_EQ(firstCaller.size(), done || act.name == "save" ? 1u : 0u);
                EXPECT_EQ(updates.size(), done && !noneShowing ? 1u : 0u);
                time.advance(3);
                testsupport::settleRequests();
            }
        }
    }
}

// The read that settles a write holds no screen: a save whose answer was lost, and the read after it too, stays the
// customer's after the screen that sent it and its view model have gone. The transaction shown again holds Save
// open to read again, and that read (the back end did save the note) tells it saved, sending nothing more.
TEST_F(TransactionDetailScreen, aWriteLeftUnsettledIsSettledByAShowingOpenedSince) {
    open();
    server.on("PUT", "/v1/transaction/7/", TestAnswer{.body = envelope(written), .dropConnection = true});
    server.on("GET", "/v1/transaction/7/", TestAnswer{.status = 503, .body = R"({"message":"busy"})"});
    model().notes = "team lunch";
    settleWindow();
    tap(tr("vesk_sdk_str_save"));
    waitUntil([&] { return !model().writeOnItsWay() && screen().writeUnconfirmed.get(); });
    const std::weak_ptr<TransactionDetailViewModel> sender = screen().viewModel.wrappedValue();
    {
        Aside first = setAside();
    }
    testsupport::settleRequests();
    time.advance(3);
    testsupport::settleRequests();
    EXPECT_TRUE(sender.expired()) << "the unsettled save keeps the view model that sent it";

    read({{"user_note", "team lunch"}});
    answerWrites(true);
    open();
    EXPECT_EQ(*model().notes, "team lunch");
    EXPECT_TRUE(enabled(tr("vesk_sdk_str_save"))) << "the unsettled save is not offered to read again";
    const std::size_t readsBefore = reads();
    tap(tr("vesk_sdk_str_save"));
    time.advance(0.3);
    settleWindow();
    EXPECT_GT(reads(), readsBefore);
    EXPECT_EQ(writes(), 1u);
    EXPECT_EQ(shown(tr("vesk_sdk_str_transaction_save_successful")).size(), 1u);
    EXPECT_FALSE(enabled(tr("vesk_sdk_str_save")));
}

// An earlier write never answers for what the customer entered since. Its answer lost and the read after it failing,
// the customer changes their input and sends again: the transaction is read first. When it shows the earlier write
// done, that is told as what it was (the earlier changes, the earlier report) and the present input stays on screen,
// unsent, for the next tap; when it does not, the present input is what is sent.
TEST_F(TransactionDetailScreen, anEarlierWriteAnswersOnlyForWhatItSent) {
    struct Case {
        const char* name;
        std::function<void()> enter;   // the input first sent
        std::function<void()> change;  // the input the customer enters after the unknown outcome
        std::string submit;
        Json applied;  // the transaction once the first write is done
        std::string earlier;
        std::function<bool()> changeOnScreen;
        std::string field;  // the body's field holding what changed, and its value now
        std::string now;
    };
    const Case cases[] = {
        {"a save, the note changed since", [this] { model().notes = "team lunch"; },
         [this] { model().notes = "team dinner"; }, tr("vesk_sdk_str_save"), {{"user_note", "team lunch"}},
         tr("vesk_sdk_str_transaction_earlier_changes_saved"), [this] { return *model().notes == "team dinner"; },
         "user_note", "team dinner"},
        {"a category, another chosen since",
         [this] {
             tap(tr("vesk_sdk_str_report_transaction"));
             tap(tr("vesk_sdk_str_incorrect_category"));
             tap("Travel");
         },
         [this] { tap("Other"); }, tr("vesk_sdk_str_submit"),
         {{"is_category_valid", false}, {"user_edited_category_id", "c2"}},
         tr("vesk_sdk_str_earlier_report_submitted"),
         [this] { return *model().selectedCategoryId == "19" && screen().categorySheetIsVisible.get(); },
         "user_edited_category_id", "19"},
    };
    for (const Case& c : cases) {
        for (const bool applied : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (applied ? ", the first done" : ", the first not done"));
            read(Json::object());
            answerWrites(true);
            open();
            const std::size_t before = writes();
            c.enter();
            settleWindow();
            server.on("PUT", "/v1/transaction/7/", TestAnswer{.body = envelope(written), .dropConnection = true});
            server.on("GET", "/v1/transaction/7/", TestAnswer{.status = 503, .body = R"({"message":"busy"})"});
            tap(c.submit);
            waitUntil([&] { return !model().writeOnItsWay() && screen().writeUnconfirmed.get(); });
            time.advance(3);
            settleWindow();
            c.change();
            settleWindow();
            read(applied ? c.applied : Json::object());
            answerWrites(true);

            tap(c.submit);
            time.advance(0.3);
            settleWindow();
            ASSERT_FALSE(model().writeOnItsWay());
            if (applied) {
                EXPECT_EQ(writes() - before, 1u);
                EXPECT_EQ(shown(c.earlier).size(), 1u);
                EXPECT_TRUE(c.changeOnScreen()) << "the present input is not left on screen";
                EXPECT_TRUE(enabled(c.submit));
                time.advance(3);
                tapToWrite(c.submit);
            }
            EXPECT_EQ(writes() - before, 2u);
            EXPECT_EQ(lastWrite()[c.field], c.now);
            EXPECT_TRUE(shown(c.earlier).empty());
            time.advance(3);
            settleWindow();
        }
    }
}

TEST_F(TransactionDetailScreen, reportNeedsAChoiceAndABrandNeedsAName) {
    struct Case {
        std::optional<std::string> staged;
        std::string brandQuery;
        bool enabled;
    };
    const Case cases[] = {
        {std::nullopt, "Cafe", false}, {"logo", "", true}, {"brand", "", false}, {"brand", "Cafe Express", true}};
    open();
    screen().reportSheetIsVisible.set(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.staged.value_or("nothing staged") + " / \"" + c.brandQuery + "\"");
        screen().stagedField.set(c.staged);
        model().brandQuery = c.brandQuery;
        settleWindow();
        EXPECT_EQ(enabled(tr("vesk_sdk_str_report")), c.enabled);
    }
}

TEST_F(TransactionDetailScreen, submitNeedsACategoryOtherThanTheTransactionsOwn) {
    struct Case {
        const char* name;
        std::optional<std::string> selected;
        bool enabled;
    };
    const Case cases[] = {
        {"none", std::nullopt, false}, {"deselected", "", false}, {"its own", "c1", false}, {"another", "c2", true}};
    open();
    EXPECT_EQ(*model().selectedCategoryId, "c1");
    screen().categorySheetIsVisible.set(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model().selectedCategoryId = c.selected;
        settleWindow();
        EXPECT_EQ(enabled(tr("vesk_sdk_str_submit")), c.enabled);
    }
    // Tapping the chosen row again leaves nothing chosen; tapping it once more chooses it.
    tap("Travel");
    EXPECT_EQ(*model().selectedCategoryId, "");
    tap("Travel");
    EXPECT_EQ(*model().selectedCategoryId, "c2");
}

TEST_F(TransactionDetailScreen, theCategoryListKeepsMatchesWithTheCurrentCategoryFirst) {
    categories({{"10", "Travel"}, {"7", "Food"}, {"2", "Groceries"}, {"x", "Misc"}, {"19", "Other"}});
    read({{"category_id", "7"}});
    struct Case {
        std::string query;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"", {"7", "x", "2", "10", "19"}},
        {"GRO", {"2", "19"}},
        {"food", {"7", "19"}},
        {" ", {"19"}},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.query + "\"");
        screen().categoryQuery.set(c.query);
        std::vector<std::string> ids;
        for (const Category& category : screen().categoryOptions()) ids.push_back(category.categID);
        EXPECT_EQ(ids, c.ids);
    }
}

}  // namespace
}  // namespace vesk
