// The transaction detail's read and six writes against a local back end: paths, bodies, what each answer stores,
// the note baseline, and the loading flag.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../../ui/foundation/ReadOutcomeChecks.hpp"
#include "BlankNames.hpp"
#include "TransactionFixtures.hpp"
#include "VeskSDK/features/transactions/TransactionDetailViewModel.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"

namespace vesk {
namespace {

using platform::Json;
using testing::envelope;
using testing::transactionJson;
using testsupport::TestAnswer;

// Transaction 7, opened as "007", read with a note, two tags and a user-edited brand.
class TransactionDetail : public testing::TransactionBackend {
protected:
    TransactionDetail() {
        server.on("GET", "/v1/transaction/007/", TestAnswer{.body = envelope(stored)});
        server.on("PUT", "/v1/transaction/7/", TestAnswer{.body = envelope(stored)});
    }

    std::shared_ptr<TransactionDetailViewModel> loadedModel(std::string id = "007") {
        auto model = TransactionDetailViewModel::make(std::move(id), credentials());
        waitFor([&] { return model->transaction->loaded() && model->shownTransaction(); });
        return model;
    }
    // The latest write: the model's own lookups may still be answered after it.
    testsupport::RecordedRequest lastWrite() const { return server.requestsTo("/v1/transaction/7/").back(); }
    Json lastBody() const { return platform::parseJson(lastWrite().body); }

    Json stored = transactionJson(7, {{"user_note", "lunch"},
                                      {"tags", {"work", "food"}},
                                      {"brand_name", "Cafe"},
                                      {"is_brand_valid", false},
                                      {"user_edited_brand_name", "My Cafe"},
                                      {"category_id", "c3"},
                                      {"user_edited_category_id", "c9"}});
};

TEST_F(TransactionDetail, theReadFillsTheEditableFields) {
    auto model = TransactionDetailViewModel::make("007", credentials());
    waitFor([&] { return model->transaction->loaded(); });
    EXPECT_TRUE(model->shownTransaction().has_value());
    EXPECT_EQ(server.requestsTo("/v1/transaction/007/").size(), 1u);
    EXPECT_EQ(*model->notes, "lunch");
    EXPECT_EQ(model->initialNotes, "lunch");
    EXPECT_EQ(*model->userTags, (std::vector<std::string>{"work", "food"}));
    EXPECT_EQ(model->initialUserTags, *model->userTags);
    EXPECT_EQ(*model->brandQuery, "My Cafe");
    EXPECT_EQ(*model->selectedCategoryId, "c3");
    EXPECT_FALSE(model->noteHasUpdates());
    // The category lookup goes on a request of its own, which may come after the read's answer.
    waitFor([&] { return !server.requestsTo("/v1/txncategory").empty(); });
    settle();
    EXPECT_EQ(server.requestsTo("/v1/txncategory").size(), 1u);
    EXPECT_EQ(server.requestsTo("/v1/txntag").size(), 0u);
}

// Each kind of answer to the read (testing::expectReadOutcomes); an answer without a record keeps the one shown.
TEST_F(TransactionDetail, eachKindOfAnswerToTheRead) {
    std::shared_ptr<TransactionDetailViewModel> model;
    testing::ReadFamily family{
        .path = "/v1/transaction/007/",
        .withData = envelope(stored),
        .empty = envelope(nullptr),
        .open =
            [&] {
                model = TransactionDetailViewModel::make("007", credentials());
                settle();
            },
        .reload =
            [&] {
                platform::runUntilDone(model->getTransaction());
                settle();
            },
        .shown =
            [&] {
                return testing::readInWords(model->transaction, [&](const std::optional<VeskTransaction>& shown) {
                    if (!shown) return std::string("no transaction");
                    return shown->rawDescription + ", note " + *model->notes;
                });
            },
        .failedLoads = [&] { return model->failedLoads.get(); },
        .shownWithData = "SHOP 7, note lunch",
        .shownEmpty = "no transaction",
        .shownUnanswered = "failed",
        .shownEmptyOverRecord = "SHOP 7, note lunch",
    };
    testing::expectReadOutcomes(server, capturedErrors, family);
}

TEST_F(TransactionDetail, theBrandQueryFollowsTheBrandsValidity) {
    struct Case {
        const char* name;
        Json changes;
        std::string brandQuery;
    };
    const std::vector<Case> cases = {
        {"valid brand", {{"is_brand_valid", true}, {"brand_name", "Cafe"}, {"user_edited_brand_name", "X"}}, "Cafe"},
        {"valid without a name", {{"is_brand_valid", true}}, ""},
        {"corrected", {{"is_brand_valid", false}, {"brand_name", "Cafe"}, {"user_edited_brand_name", "X"}}, "X"},
        {"corrected without a name", {{"is_brand_valid", false}, {"brand_name", "Cafe"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("GET", "/v1/transaction/7/", TestAnswer{.body = envelope(transactionJson(7, c.changes))});
        auto model = loadedModel("7");
        EXPECT_EQ(*model->brandQuery, c.brandQuery);
        EXPECT_EQ(*model->notes, "");
        EXPECT_TRUE(model->userTags->empty());
    }
}

TEST_F(TransactionDetail, theHostsIdentifierStaysInsideItsPathSegment) {
    server.setDefaultAnswer(TestAnswer{.body = envelope(nullptr)});
    const std::pair<const char*, const char*> cases[] = {
        {"7/../x?y#z", "/v1/transaction/7%2F..%2Fx%3Fy%23z/"},
        {".", "/v1/transaction/%2E/"},  // a dot segment would be removed, asking for the list
        {"..", "/v1/transaction/%2E%2E/"},  // or for the root of the API
    };
    for (const auto& idAndPath : cases) {
        // Named copies, not structured bindings: the lambdas below capture them.
        const char* id = idAndPath.first;
        const char* path = idAndPath.second;
        SCOPED_TRACE(id);
        auto model = TransactionDetailViewModel::make(id, credentials());
        waitFor([&] { return !server.requestsTo(path).empty(); });
        waitFor([&] { return model->transaction->loaded(); });
        EXPECT_FALSE(model->shownTransaction().has_value());
    }
}

TEST_F(TransactionDetail, eachWriteSendsItsBodyToTheRecordsNumber) {
    struct Case {
        const char* name;
        std::function<void(TransactionDetailViewModel&)> edit;
        std::function<platform::Task<void>(TransactionDetailViewModel&)> write;
        Json body;
    };
    const auto awaitBool = [](platform::Task<Written<VeskTransaction>> task) -> platform::Task<void> { co_await task; };
    const std::vector<Case> cases = {
        {"save note and tags", [](auto& m) { m.notes = " new note "; m.userTags = {"a"}; },
         [&](auto& m) { return awaitBool(m.provideTransactionFeedback()); },
         {{"id", 7}, {"user_note", " new note "}, {"tags", {"a"}}}},
        {"save an empty note and no tags", [](auto& m) { m.notes = ""; m.userTags = {}; },
         [&](auto& m) { return awaitBool(m.provideTransactionFeedback()); },
         {{"id", 7}, {"user_note", ""}, {"tags", Json::array()}}},
        {"wrong logo", nullptr, [&](auto& m) { return awaitBool(m.updateLogo()); }, {{"id", 7}, {"is_logo_valid", false}}},
        {"wrong brand, blanks at its ends", [](auto& m) { m.brandQuery = "\u00A0 Other Cafe\u200B\n"; },
         [&](auto& m) { return awaitBool(m.updateBrand()); },
         {{"id", 7}, {"is_brand_valid", false}, {"user_edited_brand_name", "Other Cafe"}}},
        {"another category", [](auto& m) { m.selectedCategoryId = "c5"; }, [&](auto& m) { return awaitBool(m.updateCategory()); },
         {{"id", 7}, {"is_category_valid", false}, {"user_edited_category_id", "c5"}}},
        {"no category chosen", [](auto& m) { m.selectedCategoryId = std::nullopt; },
         [&](auto& m) { return awaitBool(m.updateCategory()); }, {{"id", 7}, {"is_category_valid", false}}},
        {"a category of the customer's own", [](auto& m) { m.customCategoryName = " Home gym"; },
         [&](auto& m) { return awaitBool(m.setCustomCategory()); },
         {{"id", 7}, {"is_category_valid", false}, {"user_edited_category_name", "Home gym"}}},
        {"cancel the report", nullptr, [&](auto& m) { return awaitBool(m.cancelReport()); },
         {{"id", 7}, {"is_logo_valid", true}, {"is_brand_valid", true}, {"is_category_valid", true}}},
    };
    auto model = loadedModel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.edit) c.edit(*model);
        platform::runUntilDone(c.write(*model));
        EXPECT_EQ(lastWrite().method, "PUT");
        EXPECT_EQ(lastWrite().target, "/v1/transaction/7/");
        EXPECT_EQ(lastBody(), c.body);
    }
    // Names with blanks at their ends go without them, as every name the kit sends.
    for (const testing::TrimmedName& name : testing::trimmedNames()) {
        SCOPED_TRACE(name.label);
        model->customCategoryName = name.typed;
        platform::runUntilDone(model->setCustomCategory());
        EXPECT_EQ(lastBody().at("user_edited_category_name"), name.sent);
        model->brandQuery = name.typed;
        platform::runUntilDone(model->updateBrand());
        EXPECT_EQ(lastBody().at("user_edited_brand_name"), name.sent);
    }
    // A category of the customer's own and a brand report need a name: a blank one is not sent, whatever its blanks
    // (Unicode white space and the marks drawn as nothing); nor is a report of the brand the transaction has.
    model = loadedModel();
    const std::size_t sent = server.requestsTo("/v1/transaction/7/").size();
    std::vector<std::string> blanks = {"", " \t ", "\n", "\u00A0", "\u3000", "\u2028", "\u200B\u200D", "\u2060\uFEFF"};
    for (const testing::BlankName& blank : testing::blankNames()) blanks.push_back(blank.text);
    for (const std::string& blank : blanks) {
        SCOPED_TRACE(blank);
        model->customCategoryName = std::string(blank);
        EXPECT_FALSE(model->customCategoryNamed());
        EXPECT_EQ(platform::runUntilDone(model->setCustomCategory()).outcome, WriteOutcome::refused);
        model->brandQuery = std::string(blank);
        EXPECT_FALSE(model->brandSuggested());
        EXPECT_EQ(platform::runUntilDone(model->updateBrand()).outcome, WriteOutcome::refused);
    }
    for (const char* same : {"My Cafe", " My Cafe\u00A0"}) {
        model->brandQuery = std::string(same);
        EXPECT_FALSE(model->brandSuggested());
        EXPECT_EQ(platform::runUntilDone(model->updateBrand()).outcome, WriteOutcome::refused);
    }
    EXPECT_EQ(server.requestsTo("/v1/transaction/7/").size(), sent);
}

TEST_F(TransactionDetail, aWriteStoresTheReturnedRecordBeforeItReturns) {
    auto model = loadedModel();
    server.on("PUT", "/v1/transaction/7/",
              TestAnswer{.body = envelope(transactionJson(7, {{"review", {{"status", "reported"}}}}))});
    model->brandQuery = "Other";
    platform::Task<Written<VeskTransaction>> write = model->updateBrand();
    model->brandQuery = "typed meanwhile";
    platform::runUntilDone(write);
    ASSERT_TRUE(model->shownTransaction()->review.has_value());
    EXPECT_EQ(lastBody()["user_edited_brand_name"], "Other");
    EXPECT_EQ(*model->brandQuery, "typed meanwhile");
    time.runUntilIdle();
    EXPECT_FALSE(model->loading);
}

TEST_F(TransactionDetail, aSaveTakesTheReturnedNoteAndTagsAsTheBaseline) {
    auto model = loadedModel();
    server.on("PUT", "/v1/transaction/7/", TestAnswer{.body = envelope(transactionJson(7))});
    model->notes = "";
    model->userTags = {};
    EXPECT_TRUE(model->noteHasUpdates());
    EXPECT_EQ(platform::runUntilDone(model->provideTransactionFeedback()).outcome, WriteOutcome::done);
    EXPECT_EQ(model->initialNotes, "");
    EXPECT_TRUE(model->initialUserTags.empty());
    EXPECT_FALSE(model->noteHasUpdates());
}

// A yes without the transaction is settled by reading it again, which here shows neither write done yet: that proves
// nothing, so each is unconfirmed (the read it keeps says "not made"), and nothing it sent is taken as saved.
TEST_F(TransactionDetail, anAnswerWithoutDataChangesNothing) {
    auto model = loadedModel();
    server.on("PUT", "/v1/transaction/7/", TestAnswer{.body = envelope(nullptr)});
    Json open = stored;
    open["review"] = {{"status", "reported"}};
    server.on("GET", "/v1/transaction/7/", TestAnswer{.body = envelope(open)});
    model->notes = "changed";
    const Written<VeskTransaction> saved = platform::runUntilDone(model->provideTransactionFeedback());
    const Written<VeskTransaction> cancelled = platform::runUntilDone(model->cancelReport());
    time.runUntilIdle();
    for (const Written<VeskTransaction>* written : {&saved, &cancelled}) {
        EXPECT_EQ(written->outcome, WriteOutcome::unconfirmed);
        ASSERT_TRUE(written->settle);
        EXPECT_EQ(platform::runUntilDone(readAndJudge(written->settle)), WriteVerdict::notMade);
    }
    EXPECT_EQ(model->initialNotes, "lunch");
    EXPECT_EQ(model->shownTransaction()->userNote, "lunch");
    EXPECT_FALSE(model->loading);
    // Each answer reaches the host's error logger, as one the kit could not use.
    const auto errors = capturedErrors.errors();
    ASSERT_EQ(errors.size(), 2u);
    for (const auto& error : errors) {
        EXPECT_NE(dynamic_cast<const VeskError::DataValidationError*>(error.get()), nullptr);
        EXPECT_EQ(error->underlyingDescription(), "PUT /v1/transaction/7/ answered 200: ok");
    }
}

// A lost answer is settled by this write, not by any change: a category of the customer's own shows as the suggested
// category carrying its name; the category flagged wrong by an earlier report is no proof of it.
TEST_F(TransactionDetail, aLostCustomCategoryIsSettledByItsName) {
    struct Case {
        const char* name;
        Json read;
        WriteOutcome outcome;
        std::optional<WriteVerdict> kept;  // what the read kept for an unconfirmed one says
    };
    const Case cases[] = {
        // Not shown: a read right after a lost answer may be early, so it is not known.
        {"an earlier report of another category", {{"is_category_valid", false}, {"user_edited_category_id", "c9"}},
         WriteOutcome::unconfirmed, WriteVerdict::notMade},
        {"filed under the name sent",
         {{"is_category_valid", false}, {"suggested_category", {{"categ_id", "19"}, {"name", "Home gym"}}}},
         WriteOutcome::done, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRecord::shared().reset();  // each case a write of its own, none over the one before
        auto model = loadedModel();
        Json after = stored;
        after.merge_patch(c.read);
        server.on("GET", "/v1/transaction/007/", TestAnswer{.body = envelope(stored)});
        server.on("PUT", "/v1/transaction/7/", TestAnswer{.body = envelope(stored), .dropConnection = true});
        server.on("GET", "/v1/transaction/7/", TestAnswer{.body = envelope(after)});
        model->customCategoryName = "Home gym";
        const Written<VeskTransaction> written = platform::runUntilDone(model->setCustomCategory());
        EXPECT_EQ(written.outcome, c.outcome);
        if (c.kept) {
            ASSERT_TRUE(written.settle);
            EXPECT_EQ(platform::runUntilDone(readAndJudge(written.settle)), *c.kept);
        }
        time.runUntilIdle();
        EXPECT_EQ(model->shownTransaction()->suggestedCategory.has_value(), c.outcome == WriteOutcome::done);
    }
}

TEST_F(TransactionDetail, aWriteWithoutATransactionSendsNothing) {
    server.on("GET", "/v1/transaction/007/", TestAnswer{.status = 404, .body = "{}"});
    auto model = TransactionDetailViewModel::make("007", credentials());
    ASSERT_TRUE(server.waitForRequests(2));
    waitFor([&] { return !model->loading; });
    EXPECT_EQ(platform::runUntilDone(model->cancelReport()).outcome, WriteOutcome::refused);
    platform::runUntilDone(model->updateLogo());
    settle();
    EXPECT_TRUE(server.requestsTo("/v1/transaction/7/").empty());
    EXPECT_FALSE(model->loading);
}

TEST_F(TransactionDetail, noteChangesIgnoreSpacesAndTabsAtTheEnds) {
    struct Case {
        const char* notes;
        bool changed;
    };
    const std::vector<Case> cases = {
        {"lunch", false},
        {"  lunch\t", false},
        {"lunch\n", true},
        {"Lunch", true},
        {"\xC2\xA0lunch", false},  // a no-break space is a space separator
    };
    auto model = loadedModel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notes);
        model->notes = c.notes;
        EXPECT_EQ(model->noteHasUpdates(), c.changed);
    }
    model->initialNotes = "cafe\xCC\x81";  // "e" and a combining accent
    model->notes = "caf\xC3\xA9";
    EXPECT_FALSE(model->noteHasUpdates());
}

}  // namespace
}  // namespace vesk
