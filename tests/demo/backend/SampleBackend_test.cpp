/*
 * Drives the sample back end over HTTP, as a client would. For each case, LocalBackend starts a
 * back end whose today is 20 March 2024 and whose token is known. Its helpers send a request with
 * that token, check the status and decode the body as the kit's response envelope, whose data the
 * tests then compare. The cases check several things: every endpoint answers with a decodable
 * envelope; lists page, filter and order in agreement with the totals; malformed or unauthorised
 * requests are refused with the right status; writes are kept; pictures are served; and concurrent
 * requests are answered.
 */
#include "demo/backend/SampleBackend.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <future>
#include <set>
#include <tuple>

#include "VeskSDK/core/Money.hpp"
#include "demo/backend/SampleStore.hpp"
#include "VeskSDK/model/AllCategorySpend.hpp"
#include "VeskSDK/model/BrandSpend.hpp"
#include "VeskSDK/model/BudgetSummary.hpp"
#include "VeskSDK/model/Cashflow.hpp"
#include "VeskSDK/model/CategoryBudget.hpp"
#include "VeskSDK/model/CategoryBudgetSpend.hpp"
#include "VeskSDK/model/Goal.hpp"
#include "VeskSDK/model/GoalTarget.hpp"
#include "VeskSDK/model/Savings.hpp"
#include "VeskSDK/model/TransactionRangeResponse.hpp"
#include "VeskSDK/model/VeskResponse.hpp"
#include "VeskSDK/model/VeskTransaction.hpp"
#include "platform/foundation/Base64.hpp"
#include "platform/foundation/Image.hpp"

namespace demo::backend {
namespace {

using namespace std::chrono;

// Status 0 stands for no HTTP reply at all, which is what send returns when the call fails.
struct Reply {
  int status = 0;
  std::string body;
};

// A running back end whose data ends on 20 March 2024, and a client that speaks to it with its token.
class LocalBackend : public ::testing::Test {
protected:
  // Each case gets its own back end, started before the case's body runs, so nothing one case
  // writes reaches another.
  LocalBackend() : backend_(SampleBackend::Options{.token = "test-token", .today = sys_days(2024y / March / 20)}) {
    backend_.start();
  }

  // Any method other than GET, DELETE, POST or PUT goes out as PATCH, and only the three writing
  // methods send the body, as JSON. An empty token sends no Authorization header; the default
  // token is the one the back end was started with.
  Reply send(const std::string& method, const std::string& target, const std::string& body = "",
             std::optional<std::string> token = "test-token") {
    // A new client for each call, so the concurrent requests of the load case share nothing.
    httplib::Client client("127.0.0.1", backend_.port());
    httplib::Headers headers;
    if (token) headers.emplace("Authorization", "Bearer " + *token);
    httplib::Result result = method == "GET"      ? client.Get(target, headers)
                             : method == "DELETE" ? client.Delete(target, headers)
                             : method == "POST"   ? client.Post(target, headers, body, "application/json")
                             : method == "PUT"    ? client.Put(target, headers, body, "application/json")
                                                  : client.Patch(target, headers, body, "application/json");
    // A failed call yields status 0, which the callers' status checks then report.
    if (!result) return Reply{};
    return Reply{result->status, result->body};
  }

  Reply get(const std::string& endpoint) { return send("GET", "/api/v1" + endpoint); }

  template <class Payload>
  vesk::VeskResponse<Payload> decoded(const Reply& reply) {
    return platform::decodeJson<vesk::VeskResponse<Payload>>(reply.body);
  }

  template <class Payload>
  Payload dataOf(const std::string& method, const std::string& endpoint, const std::string& body = "") {
    const Reply reply = send(method, "/api/v1" + endpoint, body);
    EXPECT_EQ(reply.status, 200) << endpoint << ": " << reply.body;
    const auto response = decoded<Payload>(reply);
    EXPECT_TRUE(response.data.has_value()) << endpoint;
    return response.data.value_or(Payload{});
  }

  std::vector<vesk::VeskTransaction> transactions(const std::string& query) {
    return dataOf<std::vector<vesk::VeskTransaction>>("GET", "/transaction?" + query);
  }

  SampleBackend backend_;
};

// The first twenty days of March 2024, ending on the back end's today, with the month and day
// unpadded as the kit writes them.
constexpr const char* kMarch = "start_date=2024-3-1&end_date=2024-3-20";

// ------------------------------------------------------------------------------------------------ Envelopes

// A second back end on a taken port fails to start rather than sharing the first one's connections.
TEST(SampleBackendPort, ATakenPortIsRefused) {
  // The first back end uses default options; the second is given the first one's port and must
  // fail to start.
  SampleBackend first;
  first.start();
  SampleBackend::Options taken;
  taken.port = first.port();
  SampleBackend second{taken};
  EXPECT_THROW(second.start(), std::runtime_error);
  first.stop();
}

TEST_F(LocalBackend, EveryEndpointAnswersAnEnvelopeTheKitsRecordsDecode) {
  const std::string period = kMarch;
  struct Case {
    std::string method;
    std::string endpoint;
    std::function<void(const std::string&)> decode;
  };
  // Builds a checker for each payload type. The type travels in a std::type_identity argument,
  // because a template lambda's parameter cannot otherwise be named at the call; the checker
  // decodes a body as that envelope and requires its data.
  const auto as = []<class Payload>(std::type_identity<Payload>) {
    return [](const std::string& body) {
      const auto response = platform::decodeJson<vesk::VeskResponse<Payload>>(body);
      EXPECT_TRUE(response.data.has_value()) << body.substr(0, 200);
    };
  };
  const std::vector<Case> cases = {
      {"GET", "/customers/current", as(std::type_identity<vesk::TransactionRangeResponse>{})},
      {"GET", "/txncategory", as(std::type_identity<std::vector<vesk::Category>>{})},
      {"GET", "/txntag", as(std::type_identity<std::vector<std::string>>{})},
      {"GET", "/transaction?" + period + "&page=1", as(std::type_identity<std::vector<vesk::VeskTransaction>>{})},
      {"GET", "/transaction/100020/", as(std::type_identity<vesk::VeskTransaction>{})},
      {"GET", "/category/spend?" + period + "&is_spend=true", as(std::type_identity<vesk::AllCategorySpend>{})},
      {"GET", "/cashflow?" + period, as(std::type_identity<vesk::Cashflow>{})},
      {"GET", "/brand/spend?" + period + "&page=1", as(std::type_identity<std::vector<vesk::BrandSpend>>{})},
      {"GET", "/budget?" + period, as(std::type_identity<vesk::BudgetSummary>{})},
      {"GET", "/budget/category?" + period + "&is_spend=true",
       as(std::type_identity<std::vector<vesk::CategoryBudgetSpend>>{})},
      {"GET", "/goal?" + period + "&page=1&status=in_progress", as(std::type_identity<std::vector<vesk::Goal>>{})},
      {"GET", "/goal/1", as(std::type_identity<vesk::Goal>{})},
      {"GET", "/goal/type", as(std::type_identity<std::vector<vesk::GoalType>>{})},
      {"GET", "/goal/target?total_amount=6000.0&amount_per_month=500.0", as(std::type_identity<vesk::GoalTarget>{})},
      {"GET", "/goal/target?total_amount=6000.0&deadline=2025-03", as(std::type_identity<vesk::GoalTarget>{})},
      {"GET", "/account", as(std::type_identity<std::vector<vesk::Account>>{})},
      {"GET", "/savings?" + period, as(std::type_identity<vesk::Savings>{})},
  };
  // Each endpoint must answer 200 and decode as its record; if the data is missing, the first 200
  // characters of the body are shown.
  for (const Case& c : cases) {
    const Reply reply = send(c.method, "/api/v1" + c.endpoint);
    EXPECT_EQ(reply.status, 200) << c.endpoint << ": " << reply.body;
    c.decode(reply.body);
  }
}

TEST_F(LocalBackend, DataLooksLikeAYearOfBankingEndingToday) {
  const auto range = dataOf<vesk::TransactionRangeResponse>("GET", "/customers/current");
  // The transaction range ends on the back end's today and starts just under a year before it.
  EXPECT_EQ(range.transactionsMaxDate, "2024-03-20");
  EXPECT_EQ(range.transactionsMinDate, "2023-03-22");
  EXPECT_GE(dataOf<std::vector<vesk::Category>>("GET", "/txncategory").size(), 15u);
  const auto brands = dataOf<std::vector<vesk::BrandSpend>>("GET", "/brand/spend?start_date=2023-3-1&end_date=2024-3-20");
  // count is the envelope's total across all pages, not the length of the first page.
  EXPECT_EQ(decoded<std::vector<vesk::BrandSpend>>(get("/brand/spend?start_date=2023-3-1&end_date=2024-3-20")).count,
            36);
  const auto cashflow = dataOf<vesk::Cashflow>("GET", "/cashflow?start_date=2024-2-1&end_date=2024-2-29");
  EXPECT_GT(cashflow.totalIncome, 20000);
  // Spending is negative, so a month with more than 8000 spent has a total below -8000.
  EXPECT_LT(cashflow.totalSpend, -8000);
  const auto goals = dataOf<std::vector<vesk::Goal>>("GET", "/goal");
  std::set<std::string> states;
  for (const auto& goal : goals) states.insert(goal.status.value_or(""));
  // Goals are in exactly these two states, and both of them occur.
  EXPECT_EQ(states, (std::set<std::string>{"completed", "in_progress"}));
  EXPECT_EQ(dataOf<std::vector<vesk::Account>>("GET", "/account").size(), 2u);
}

// A second back end with the same options must produce the very same seventh page of a year's
// transactions.
TEST_F(LocalBackend, SameSeedAndDayGiveTheSameData) {
  SampleBackend twin(SampleBackend::Options{.token = "test-token", .today = sys_days(2024y / March / 20)});
  twin.start();
  httplib::Client client("127.0.0.1", twin.port());
  const std::string page = "/api/v1/transaction?start_date=2023-4-1&end_date=2024-3-20&page=7";
  const auto other = client.Get(page, httplib::Headers{{"Authorization", "Bearer test-token"}});
  ASSERT_TRUE(other);
  EXPECT_EQ(decoded<std::vector<vesk::VeskTransaction>>(Reply{other->status, other->body}).data,
            decoded<std::vector<vesk::VeskTransaction>>(send("GET", page)).data);
}

// ------------------------------------------------------------------------------------------------ Lists

TEST_F(LocalBackend, TransactionPagesFollowTheNextLinkToTheEnd) {
  // Newest first; the first address is absolute on the back end's host, like the next links that
  // follow it.
  const std::string query = std::string(kMarch) + "&ordering=-transaction_date";
  std::set<std::int64_t> seen;
  std::optional<std::string> next = backend_.hostRoot() + "/api/v1/transaction?" + query + "&page=1";
  std::int64_t count = -1;
  int pages = 0;
  // The 20-page cap keeps a chain of next links that never ends from looping forever.
  while (next && pages < 20) {
    // rfind at position 0 checks that the link starts with the host root; only the path after the
    // host root is sent.
    ASSERT_EQ(next->rfind(backend_.hostRoot(), 0), 0u) << *next;
    const auto response =
        decoded<std::vector<vesk::VeskTransaction>>(send("GET", next->substr(backend_.hostRoot().size())));
    // No transaction may appear on two pages.
    for (const auto& t : *response.data) EXPECT_TRUE(seen.insert(t.id).second) << "repeated " << t.id;
    count = response.count.value_or(-1);
    // previous is absent on the first page only.
    EXPECT_EQ(response.previous.has_value(), pages > 0);
    next = response.next;
    ++pages;
  }
  EXPECT_GT(pages, 1);
  // The distinct ids seen across all pages must add up to the envelope's count, so no row was
  // skipped.
  EXPECT_EQ(static_cast<std::int64_t>(seen.size()), count);
  // A page past the end answers 200 with an empty list.
  EXPECT_TRUE(transactions(query + "&page=99").empty());
}

TEST_F(LocalBackend, TransactionFiltersNarrowTheList) {
  const std::string year = "start_date=2023-3-21&end_date=2024-3-20";
  // Repeated category_id keys widen the list to either category.
  for (const auto& t : transactions(year + "&category_id=2&category_id=3")) {
    EXPECT_TRUE(t.categoryID == "2" || t.categoryID == "3") << t.id;
  }
  for (const auto& t : transactions(year + "&is_spend=true")) EXPECT_LT(t.amount, 0) << t.id;
  for (const auto& t : transactions(year + "&is_income=true")) EXPECT_GT(t.amount, 0) << t.id;
  for (const auto& t : transactions(year + "&tags=vacation")) {
    // Each match must carry a tag list, and the tags filter keeps only transactions tagged
    // vacation.
    EXPECT_NE(std::find(t.tags->begin(), t.tags->end(), "vacation"), t.tags->end());
  }
  for (const auto& t : transactions(year + "&brand_id=310")) EXPECT_EQ(t.brandName, "Dune Coffee");
  // A round-up is what the plan sets aside (0.63 of -134.37 with a factor of 5), not the rounded total.
  const auto rounded = transactions(year + "&rounded_amount=true");
  EXPECT_FALSE(rounded.empty());
  for (const auto& t : rounded) {
    ASSERT_TRUE(t.roundedAmount.has_value()) << t.id;
    EXPECT_GT(*t.roundedAmount, 0) << t.id;
    EXPECT_LT(*t.roundedAmount, 5) << t.id;
    // std::remainder is used rather than fmod because it measures the distance to the nearest
    // multiple: for a sum of 134.9999999, remainder gives about 0, while fmod would give about 5.
    EXPECT_NEAR(std::remainder(std::fabs(t.amount) + *t.roundedAmount, 5.0), 0.0, 1e-6) << t.id;
  }
  const auto reported = transactions(year + "&report_status=reported");
  EXPECT_FALSE(reported.empty());
  // Every reported transaction carries a review that has a status.
  for (const auto& t : reported) EXPECT_TRUE(t.review && t.review->status);
  for (const auto& t : transactions(kMarch)) {
    // The first ten characters are the date, and dates written as YYYY-MM-DD sort correctly as
    // text.
    EXPECT_GE(t.transactionDate.substr(0, 10), "2024-03-01");
    EXPECT_LE(t.transactionDate.substr(0, 10), "2024-03-20");
  }
}

TEST_F(LocalBackend, SearchIsPercentDecodedAndCaseInsensitive) {
  // %20 decodes to a space, and COFFEE must still match the brand name's mixed case.
  const auto found = transactions("start_date=2023-3-21&end_date=2024-3-20&search=dune%20COFFEE");
  ASSERT_FALSE(found.empty());
  for (const auto& t : found) EXPECT_EQ(t.brandName, "Dune Coffee");
  EXPECT_TRUE(transactions("start_date=2023-3-21&end_date=2024-3-20&search=no%20such%20shop").empty());
}

TEST_F(LocalBackend, OrderingSortsByAmountOrDate) {
  const auto ascending = transactions(std::string(kMarch) + "&ordering=amount");
  EXPECT_TRUE(std::is_sorted(ascending.begin(), ascending.end(),
                             [](const auto& a, const auto& b) { return a.amount < b.amount; }));
  const auto newest = transactions(kMarch);
  // With no ordering given, the list is checked as running by descending id.
  EXPECT_TRUE(std::is_sorted(newest.begin(), newest.end(), [](const auto& a, const auto& b) { return a.id > b.id; }));
  // Ordering by a field the back end does not offer is refused.
  EXPECT_EQ(get(std::string("/transaction?") + kMarch + "&ordering=brand").status, 400);
}

// Category 1's March spending is added up from every page of the list, and the sum must equal both
// the category spend figure and the cashflow's spend for the same scope.
TEST_F(LocalBackend, SpendFiguresAgreeWithTheList) {
  const std::string scope = std::string(kMarch) + "&category_id=1";
  const auto spend = dataOf<vesk::AllCategorySpend>("GET", "/category/spend?" + scope + "&is_spend=true");
  ASSERT_EQ(spend.spend->size(), 1u);
  double total = 0;
  std::int64_t count = 0;
  for (int page = 1;; ++page) {
    const auto response = decoded<std::vector<vesk::VeskTransaction>>(
        get("/transaction?" + scope + "&is_spend=true&page=" + std::to_string(page)));
    for (const auto& t : *response.data) total += t.amount;
    count += static_cast<std::int64_t>(response.data->size());
    if (!response.next) break;
  }
  // Sums of many doubles are compared within a hundredth, not exactly.
  EXPECT_NEAR(spend.spend->front().amount, total, 0.01);
  EXPECT_EQ(spend.spend->front().count, count);
  EXPECT_NEAR(dataOf<vesk::Cashflow>("GET", "/cashflow?" + scope).totalSpend, total, 0.01);
}

TEST_F(LocalBackend, AMonthsBrandsRunToSeveralPagesAndFollowTheTrendQueries) {
  const std::string february = "start_date=2024-2-1&end_date=2024-2-29";
  std::set<std::string> seen;
  double brandTotal = 0;
  int pages = 0;
  // The page number is incremented inside the request, so the first request asks for page 1; at
  // most ten pages are read.
  for (bool more = true; more && pages < 10;) {
    const auto response = decoded<std::vector<vesk::BrandSpend>>(
        get("/brand/spend?" + february + "&page=" + std::to_string(++pages)));
    for (const auto& b : *response.data) {
      // A brand may appear on one page only.
      EXPECT_TRUE(seen.insert(*b.brandID).second) << *b.brandID;
      brandTotal += b.amount;
    }
    more = response.next.has_value();
  }
  EXPECT_GT(pages, 1);
  // The trend screens' queries: repeated category ids narrow every figure alike; is_spend keeps spending.
  const std::string scope = february + "&category_id=1&category_id=2";
  const auto spend = dataOf<vesk::AllCategorySpend>("GET", "/category/spend?" + scope + "&is_spend=true");
  ASSERT_FALSE(spend.spend->empty());
  double categoryTotal = 0;
  for (const auto& row : *spend.spend) {
    EXPECT_TRUE(row.categoryID == "1" || row.categoryID == "2") << row.categoryID;
    EXPECT_LT(row.amount, 0);
    categoryTotal += row.amount;
  }
  // The cashflow's spend over the same two categories equals the sum of their category rows.
  EXPECT_NEAR(dataOf<vesk::Cashflow>("GET", "/cashflow?" + scope).totalSpend, categoryTotal, 0.01);
  double scopedBrands = 0;
  for (const auto& b : dataOf<std::vector<vesk::BrandSpend>>("GET", "/brand/spend?" + scope + "&page=1")) {
    scopedBrands += b.amount;
  }
  EXPECT_LT(scopedBrands, 0);
  // Both totals are negative, so greater means less spent: for example, -300 is greater than
  // -1000.
  EXPECT_GT(scopedBrands, brandTotal);  // fewer categories, less spent
}

// What the spending screens show in the demo: a month with more than five spending categories (the donut's Other
// segment) and both income and spending, and a day within the data's range without any spending.
TEST_F(LocalBackend, TheSpendingScreensFindEveryState) {
  const std::string february = "start_date=2024-2-1&end_date=2024-2-29";
  EXPECT_GT(dataOf<vesk::AllCategorySpend>("GET", "/category/spend?" + february + "&is_spend=true").spend->size(), 5u);
  const auto cashflow = dataOf<vesk::Cashflow>("GET", "/cashflow?" + february);
  EXPECT_GT(cashflow.totalIncome, 0);
  EXPECT_LT(cashflow.totalSpend, 0);
  // The first day of the data's year that has no spending.
  std::optional<sys_days> quiet;
  // Walks each day of the data's range, from its first day to today, and stops at the first day
  // whose spending list is empty.
  for (sys_days day = sys_days(2023y / March / 22); !quiet && day <= sys_days(2024y / March / 20); day += days(1)) {
    const year_month_day ymd(day);
    // The month and day are unpadded, as the kit writes its period.
    const std::string date = std::to_string(int(ymd.year())) + "-" + std::to_string(unsigned(ymd.month())) + "-" +
                             std::to_string(unsigned(ymd.day()));
    const auto spend = dataOf<vesk::AllCategorySpend>(
        "GET", "/category/spend?start_date=" + date + "&end_date=" + date + "&is_spend=true");
    // An absent spend list counts as empty.
    if (spend.spend.value_or(std::vector<vesk::CategorySpend>{}).empty()) quiet = day;
  }
  EXPECT_TRUE(quiet.has_value());
}

// ------------------------------------------------------------------------------------------------ Refusals

TEST_F(LocalBackend, RequestsWithoutTheTokenGet401WithABodyTheKitCannotDecode) {
  // A missing token and a wrong token are both refused.
  for (const std::optional<std::string>& token : {std::optional<std::string>(), std::optional<std::string>("wrong")}) {
    const Reply reply = send("GET", "/api/v1/txncategory", "", token);
    EXPECT_EQ(reply.status, 401);
    // The 401 body is not an envelope, so decoding it throws.
    EXPECT_THROW(decoded<platform::Json>(reply), platform::DecodingError);
  }
}

TEST_F(LocalBackend, RotatingTheTokenRefusesTheOldOne) {
  // Rotation hands back a new token, makes it the current one and refuses the token it replaced.
  const std::string fresh = backend_.rotateToken();
  EXPECT_NE(fresh, "test-token");
  EXPECT_EQ(backend_.token(), fresh);
  EXPECT_EQ(send("GET", "/api/v1/account", "", "test-token").status, 401);
  EXPECT_EQ(send("GET", "/api/v1/account", "", fresh).status, 200);
  // The fresh token carries the transaction date claims in its payload.
  EXPECT_EQ(std::count(fresh.begin(), fresh.end(), '.'), 2);
}

// Each request is well addressed but malformed. The cases are: an impossible or reversed date
// range, malformed search text, a negative page, identifiers that are not plain digits, an amount
// that is not a number, a deadline in the past, an unknown goal status, and writes whose body is
// not JSON.
TEST_F(LocalBackend, MalformedRequestsGetA400Envelope) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"GET", "/transaction?start_date=2024-2-30"},
      {"GET", "/transaction?start_date=2024-3-20&end_date=2024-3-1"},
      {"GET", "/transaction?search=%E2%28"},
      {"GET", "/transaction?page=-1"},
      {"GET", "/transaction/12a/"},
      {"GET", "/goal/1%2F2"},
      {"GET", "/goal/target?total_amount=abc&deadline=2025-01"},
      {"GET", "/goal/target?total_amount=100&deadline=2020-01"},
      {"GET", "/goal?status=paused"},
      {"PUT", "/transaction/100020/"},
      {"PUT", "/budget"},
      {"POST", "/goal/funds/add/1"},
  };
  for (const auto& [method, endpoint] : cases) {
    // A GET carries no body, and every write gets text that does not parse as JSON.
    const Reply reply = send(method, "/api/v1" + endpoint, method == "GET" ? "" : "{not json");
    EXPECT_EQ(reply.status, 400) << endpoint << ": " << reply.body;
    // A refusal is still an envelope; it is decoded with a JSON payload so that only its message
    // is checked.
    EXPECT_FALSE(decoded<platform::Json>(reply).message.empty()) << endpoint;
  }
  // Well-formed JSON carrying refused values: a tags string instead of a list, a body id that
  // differs from the path, an unknown category or goal type, a negative budget, and a blank label.
  // The rest are a by_amount goal with no monthly amount, an unreadable deadline, an amount given
  // as text, a picture that is not an image, a card source, a zero amount, and percentages that
  // add up to more than one.
  const std::vector<std::tuple<std::string, std::string, std::string>> badBodies = {
      {"PUT", "/transaction/100020/", R"({"tags":"one"})"},
      {"PUT", "/transaction/100020/", R"({"id":5,"user_note":"x"})"},
      {"PUT", "/transaction/100020/", R"({"is_category_valid":false,"user_edited_category_id":"99"})"},
      {"PUT", "/budget", R"({"budget":[{"category_id":"999","budgeted_amount":10}]})"},
      {"PUT", "/budget", R"({"budget":[{"category_id":"1","budgeted_amount":-5}]})"},
      {"POST", "/goal", R"({"label":" ","type":{"id":1},"account":{"id":1},"rule":"by_amount","total_amount":10,"amount_per_month":1})"},
      {"POST", "/goal", R"({"label":"Boat","type":{"id":99},"account":{"id":1},"rule":"by_amount","total_amount":10,"amount_per_month":1})"},
      {"POST", "/goal", R"({"label":"Boat","type":{"id":1},"account":{"id":1},"rule":"by_amount","total_amount":10})"},
      {"POST", "/goal", R"({"label":"Boat","type":{"id":1},"account":{"id":1},"rule":"by_date","total_amount":10,"deadline":"soon"})"},
      {"POST", "/goal", R"({"label":"Boat","type":{"id":1},"account":{"id":1},"rule":"by_amount","total_amount":"10"})"},
      {"POST", "/goal", R"({"label":"Boat","type":{"id":1},"account":{"id":1},"rule":"by_date","total_amount":10,"deadline":"2025-01","image_base64":"data:text/plain;base64,aGVsbG8="})"},
      {"POST", "/goal/funds/add/1", R"({"source":"card","amount":10})"},
      {"POST", "/goal/funds/add/1", R"({"source":"balance","amount":0})"},
      {"POST", "/goal/funds/add/1", R"({"source":"balance","amount":0.004})"},  // rounds to no fils
      {"POST", "/goal/funds/allocate", R"({"source":"savings","method":"perc","goals":[{"id":1,"perc":0.8},{"id":2,"perc":0.8}]})"},
  };
  for (const auto& [method, endpoint, body] : badBodies) {
    EXPECT_EQ(send(method, "/api/v1" + endpoint, body).status, 400) << body;
  }
  // An unknown transaction and an unknown path answer 404; a known path with a method it does not
  // take answers 405.
  EXPECT_EQ(get("/transaction/999/").status, 404);
  EXPECT_EQ(get("/nowhere").status, 404);
  EXPECT_EQ(send("DELETE", "/api/v1/account").status, 405);
}

// ------------------------------------------------------------------------------------------------ Writes

TEST_F(LocalBackend, TransactionNoteTagsAndReportsAreKept) {
  // Tags are trimmed and de-duplicated in order, so the padded repeat of work lunch collapses into
  // the first.
  auto updated = dataOf<vesk::VeskTransaction>(
      "PUT", "/transaction/100020/", R"({"id":100020,"user_note":"Lunch with Omar","tags":["work lunch"," work lunch ","team"]})");
  EXPECT_EQ(updated.userNote, "Lunch with Omar");
  EXPECT_EQ(updated.tags, (std::vector<std::string>{"work lunch", "team"}));
  const auto read = dataOf<vesk::VeskTransaction>("GET", "/transaction/100020/");
  // Reading the transaction back gives exactly what the update returned.
  EXPECT_EQ(read, updated);
  const auto tags = dataOf<std::vector<std::string>>("GET", "/txntag");
  // A tag first used in an update joins the tag list.
  EXPECT_NE(std::find(tags.begin(), tags.end(), "work lunch"), tags.end());

  // Marking the category invalid with an edited category id reports the transaction.
  updated = dataOf<vesk::VeskTransaction>(
      "PUT", "/transaction/100020/", R"({"id":100020,"is_category_valid":false,"user_edited_category_id":"3"})");
  EXPECT_FALSE(updated.isCategoryValid);
  EXPECT_EQ(updated.userEditedCategoryId, "3");
  EXPECT_EQ(updated.review->status, vesk::Status::reported);
  // Exactly one reported transaction in the year matches the lowercase search for omar.
  const auto reported = transactions("start_date=2023-3-21&end_date=2024-3-20&report_status=reported&search=omar");
  ASSERT_EQ(reported.size(), 1u);

  // Confirming the logo, brand and category as valid closes the review.
  updated = dataOf<vesk::VeskTransaction>(
      "PUT", "/transaction/100020/", R"({"id":100020,"is_logo_valid":true,"is_brand_valid":true,"is_category_valid":true})");
  EXPECT_TRUE(updated.isCategoryValid);
  EXPECT_EQ(updated.review->status, vesk::Status::closed);
}

TEST_F(LocalBackend, ACustomCategoryNameIsKeptAsTheSuggestedCategory) {
  const auto categories = dataOf<std::vector<vesk::Category>>("GET", "/txncategory");
  EXPECT_TRUE(std::any_of(categories.begin(), categories.end(), [](const auto& c) { return c.categID == "19"; }));

  // A category name without an id: the transaction is reported and given an edited category id,
  // and the name comes back as its suggested category.
  const auto updated = dataOf<vesk::VeskTransaction>(
      "PUT", "/transaction/100020/", R"({"id":100020,"is_category_valid":false,"user_edited_category_name":"Pet food"})");
  EXPECT_FALSE(updated.isCategoryValid);
  EXPECT_EQ(updated.review->status, vesk::Status::reported);
  ASSERT_TRUE(updated.userEditedCategoryId && updated.suggestedCategory);
  EXPECT_EQ(updated.suggestedCategory->name, "Pet food");
  EXPECT_EQ(dataOf<vesk::VeskTransaction>("GET", "/transaction/100020/"), updated);
}

TEST_F(LocalBackend, CancellingAReportClosesEveryStatusTheKitOffersToCancel) {
  std::map<vesk::Status, std::int64_t> byStatus;
  // Scans up to 39 pages from December 2023 to today, keeping the first transaction id found for
  // each review status; emplace leaves an already-seen status untouched.
  for (int page = 1; page < 40; ++page) {
    const auto rows = transactions("start_date=2023-12-1&end_date=2024-3-20&page=" + std::to_string(page));
    if (rows.empty()) break;
    for (const auto& t : rows) {
      if (t.review && t.review->status) byStatus.emplace(*t.review->status, t.id);
    }
  }
  // Each status the kit offers to cancel must occur, and confirming all three fields as valid must
  // close it with a close date.
  for (const vesk::Status status :
       {vesk::Status::reported, vesk::Status::pending, vesk::Status::inProgress, vesk::Status::updated}) {
    ASSERT_TRUE(byStatus.contains(status)) << int(status);
    const std::string id = std::to_string(byStatus[status]);
    const auto cancelled = dataOf<vesk::VeskTransaction>(
        "PUT", "/transaction/" + id + "/",
        R"({"id":)" + id + R"(,"is_brand_valid":true,"is_logo_valid":true,"is_category_valid":true})");
    EXPECT_EQ(cancelled.review->status, vesk::Status::closed) << int(status);
    EXPECT_TRUE(cancelled.review->reportCloseDate.has_value()) << int(status);
  }
}

// Adds up the March category budgets and counts the spending categories that have transactions but
// no budget.
TEST_F(LocalBackend, TheCategoryBudgetsLeavePartOfTheMonthFreeAndOneSpendingCategoryWithout) {
  const std::string period = kMarch;
  const auto summary = dataOf<vesk::BudgetSummary>("GET", "/budget?" + period);
  const auto rows =
      dataOf<std::vector<vesk::CategoryBudgetSpend>>("GET", "/budget/category?" + period + "&is_spend=true");
  double allocated = 0;
  std::size_t spentWithoutBudget = 0;
  for (const auto& row : rows) {
    allocated += row.budgetedAmount;
    if (row.budgetedAmount == 0 && row.transactionsCount > 0) ++spentWithoutBudget;
  }
  // Room for steps of the list's default 50, and a category that appears only while allocating.
  EXPECT_GE(summary.budgetedAmount - allocated, 50);
  EXPECT_EQ(spentWithoutBudget, 1u);
}

TEST_F(LocalBackend, BudgetsAreSetAndReadBack) {
  // Setting one category's budget answers with the category budgets, and the March listing then
  // shows the same figure.
  const auto budgets = dataOf<std::vector<vesk::CategoryBudget>>(
      "PUT", "/budget", R"({"budget":[{"category_id":"3","budgeted_amount":450.5}]})");
  const auto coffee = std::find_if(budgets.begin(), budgets.end(), [](const auto& b) { return b.categoryID == "3"; });
  ASSERT_NE(coffee, budgets.end());
  EXPECT_EQ(coffee->budgetedAmount, 450.5);
  const auto rows = dataOf<std::vector<vesk::CategoryBudgetSpend>>("GET", std::string("/budget/category?") + kMarch + "&is_spend=true");
  const auto row = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.categoryID == "3"; });
  ASSERT_NE(row, rows.end());
  EXPECT_EQ(row->budgetedAmount, 450.5);

  // A POST with an amount sets the overall monthly budget.
  dataOf<std::vector<vesk::CategoryBudget>>("POST", "/budget", R"({"amount":20000})");
  const auto summary = dataOf<vesk::BudgetSummary>("GET", "/budget?");  // the budget form sends no period
  EXPECT_EQ(summary.budgetedAmount, 20000);
  // The back end's today is 20 March, in a 31-day month, so the expected spend is 20 / 31 × 100 ≈
  // 64.52 percent.
  EXPECT_NEAR(summary.expectedSpendPercent, 20.0 / 31 * 100, 0.01);
}

TEST_F(LocalBackend, ACategoryBudgetSavedOverAPeriodReadsBackAsSaved) {
  // The kit lists a period's category budgets and sends back figures of that period (the save carries no period).
  struct Case {
    const char* period;
    const char* sent;
    double readBack, march;
  };
  // The same save is made over a one-, two- and three-month listing. The figure reads back as sent
  // over its own period, and March holds its monthly share: 450 / 2 = 225, and 450.01 / 3 ≈
  // 150.0033, which reads back as 150.
  const Case cases[] = {
      {"start_date=2024-3-1&end_date=2024-3-20", "450", 450, 450},
      {"start_date=2024-2-1&end_date=2024-3-20", "450", 450, 225},
      {"start_date=2024-1-1&end_date=2024-3-20", "450.01", 450.01, 150},
  };
  const auto coffeeIn = [](const std::vector<vesk::CategoryBudgetSpend>& rows) {
    const auto row = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.categoryID == "3"; });
    return row == rows.end() ? -1.0 : row->budgetedAmount;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    const std::string listing = std::string("/budget/category?") + c.period + "&is_spend=true";
    // The listing comes first: the save names no period, and the case relies on the back end
    // taking the period from the one last listed.
    dataOf<std::vector<vesk::CategoryBudgetSpend>>("GET", listing);
    dataOf<std::vector<vesk::CategoryBudget>>(
        "PUT", "/budget", std::string(R"({"budget":[{"category_id":"3","budgeted_amount":)") + c.sent + "}]}");
    EXPECT_EQ(coffeeIn(dataOf<std::vector<vesk::CategoryBudgetSpend>>("GET", listing)), c.readBack);
    EXPECT_EQ(coffeeIn(dataOf<std::vector<vesk::CategoryBudgetSpend>>(
                  "GET", std::string("/budget/category?") + kMarch + "&is_spend=true")),
              c.march);
  }
}

TEST_F(LocalBackend, GoalsAreCreatedFundedEditedAndDeleted) {
  // Twelve bytes, with their length given explicitly, are base64-encoded into a PNG data address.
  const std::string picture = "data:image/png;base64," +
                              platform::base64::encode(std::string_view("\x89PNG\r\n\x1a\n0000", 12));
  const auto created = dataOf<vesk::Goal>(
      "POST", "/goal",
      R"({"label":"Bike","type":{"id":7},"rule":"by_amount","total_amount":3000,"amount_per_month":500,)"
      R"("account":{"id":1},"saved_amount":99999,"image_base64":")" + picture + R"("})");
  ASSERT_TRUE(created.id);
  EXPECT_EQ(created.status, "in_progress");
  EXPECT_EQ(created.savedAmount, 0.0);  // what the back end owns is not taken from the body
  // 3000 at 500 a month takes six months, which puts the deadline six months after March 2024.
  EXPECT_EQ(created.deadline, "2024-09");
  EXPECT_EQ(created.account->name, "Current Account ••4521");
  ASSERT_TRUE(created.imageURL);
  // The stored picture is served at the returned address.
  EXPECT_EQ(send("GET", *created.imageURL).status, 200);
  const std::string path = "/goal/" + std::to_string(*created.id);

  const auto funded = dataOf<vesk::Goal>("POST", "/goal/funds/add/" + std::to_string(*created.id),
                                         R"({"source":"balance","amount":1000})");
  // Each funding is recorded as a transfer.
  EXPECT_EQ(funded.savedAmount, 1000.0);
  EXPECT_EQ(funded.transfers->size(), 1u);

  const auto edited = dataOf<vesk::Goal>("PATCH", path, R"({"label":"Road bike","rule":"by_date","deadline":"2024-07"})");
  EXPECT_EQ(edited.label, "Road bike");
  EXPECT_EQ(edited.amountPerMonth, 500.0);  // 2000 left over four months
  // A read after the edit matches what the edit returned.
  EXPECT_EQ(dataOf<vesk::Goal>("GET", path), edited);

  // 1000 plus 2000 reaches the 3000 total, which completes the goal; a completed goal then refuses
  // further funds.
  const auto completed = dataOf<vesk::Goal>("POST", "/goal/funds/add/" + std::to_string(*created.id),
                                            R"({"source":"balance","amount":2000})");
  EXPECT_EQ(completed.status, "completed");
  EXPECT_EQ(send("POST", "/api/v1/goal/funds/add/" + std::to_string(*created.id), R"({"source":"balance","amount":1})")
                .status,
            400);

  // Deleting answers with the deleted goal, after which the goal is gone.
  EXPECT_EQ(dataOf<vesk::Goal>("DELETE", path).id, created.id);
  EXPECT_EQ(get(path).status, 404);
}

TEST_F(LocalBackend, SavingsAreAllocatedToGoalsInProgress) {
  // The goals in progress fill more than one page.
  auto before = dataOf<std::vector<vesk::Goal>>("GET", "/goal?status=in_progress");
  const auto secondPage = dataOf<std::vector<vesk::Goal>>("GET", "/goal?status=in_progress&page=2");
  ASSERT_FALSE(secondPage.empty());
  before.insert(before.end(), secondPage.begin(), secondPage.end());
  // The unallocated savings in minor units, read directly from the back end's store.
  const std::int64_t available = vesk::Money::of(backend_.store().savingsLeftToAllocate()).minorUnits();
  const auto changed = dataOf<std::vector<vesk::Goal>>("POST", "/goal/funds/allocate", R"({"source":"savings","method":"even"})");
  ASSERT_FALSE(changed.empty());
  // An even split hands each goal the same fils, give or take the one that rounding leaves...
  std::vector<std::int64_t> parts;
  // Each changed goal's newest transfer is its share of the split, in minor units.
  for (const auto& goal : changed) parts.push_back(vesk::Money::of(goal.transfers->back().amount.value_or(0)).minorUnits());
  EXPECT_LE(*std::max_element(parts.begin(), parts.end()) - *std::min_element(parts.begin(), parts.end()), 1);
  // ...and hands out no fils that were not there: what the goals gained, read from the goals themselves, is what their
  // transfers say, at most what there was, and short of it by less than a fil a goal (what rounding keeps back).
  ASSERT_NE(available % std::int64_t(parts.size()), 0) << "the sample's savings split evenly: no rounding to see";
  std::int64_t gained = 0;
  for (const auto& goal : changed) {
    const auto old = std::find_if(before.begin(), before.end(), [&goal](const auto& g) { return g.id == goal.id; });
    ASSERT_NE(old, before.end());
    // Every goal that changed must have gained, through a transfer typed savings.
    EXPECT_GT(*goal.savedAmount, *old->savedAmount);
    EXPECT_EQ(goal.transfers->back().type, "savings");
    gained += vesk::Money::of(*goal.savedAmount).minorUnits() - vesk::Money::of(*old->savedAmount).minorUnits();
  }
  // For example, 1000 fils over 3 goals may be handed out as 334, 333 and 333, or as 333 each with
  // 1 kept back. Both pass, because the amount kept back stays below the number of goals.
  EXPECT_EQ(gained, std::accumulate(parts.begin(), parts.end(), std::int64_t{0}));
  EXPECT_LE(gained, available);
  EXPECT_LT(available - gained, std::int64_t(parts.size()));
  // Everything is handed out now.
  EXPECT_EQ(send("POST", "/api/v1/goal/funds/allocate", R"({"source":"savings","method":"perc","goals":[{"id":1,"perc":0.5}]})")
                .status,
            400);
}

TEST_F(LocalBackend, SavingsPlanIsSetUpAndChanged) {
  // Sets up a plan with a weekly fixed amount and a round-up factor of 10; every round-up listed
  // afterwards must bring its amount to a multiple of 10.
  const auto plan = dataOf<vesk::Savings>(
      "PATCH", "/savings",
      R"({"config":{"leftover":false,"budget_alert":true,"fixed_amount":{"amount":100,"frequency":"weekly"},"round_up":{"factor":10}}})");
  EXPECT_EQ(plan.config->fixedAmount->frequency, "weekly");
  EXPECT_EQ(plan.config->roundUp->factor, 10.0);
  for (const auto& t : transactions(std::string(kMarch) + "&rounded_amount=true")) {
    EXPECT_NEAR(std::remainder(std::fabs(t.amount) + *t.roundedAmount, 10.0), 0.0, 1e-6) << t.id;
  }
  // Saving a config without round_up removes it, so no transaction lists a round-up any more.
  const auto without = dataOf<vesk::Savings>("POST", "/savings", R"({"config":{"leftover":false,"budget_alert":false}})");
  EXPECT_FALSE(without.config->roundUp);
  EXPECT_TRUE(transactions(std::string(kMarch) + "&rounded_amount=true").empty());
  // A config holding only a daily fixed amount is refused.
  EXPECT_EQ(send("POST", "/api/v1/savings", R"({"config":{"fixed_amount":{"amount":5,"frequency":"daily"}}})").status, 400);
}

// A back end started without a savings plan: the plan is absent and no round-ups are listed; PATCH
// is refused while there is no plan, and POST sets one up.
TEST(SampleBackendWithoutPlan, ShowsNoPlanUntilOneIsSetUp) {
  SampleBackend backend(SampleBackend::Options{.token = "t", .today = sys_days(2024y / March / 20),
                                               .withoutSavingsPlan = true});
  backend.start();
  httplib::Client client("127.0.0.1", backend.port());
  const httplib::Headers headers{{"Authorization", "Bearer t"}};
  // Reads the plan afresh on each call.
  const auto plan = [&] {
    auto reply = client.Get(std::string("/api/v1/savings?") + kMarch, headers);
    return platform::decodeJson<vesk::VeskResponse<vesk::Savings>>(reply->body).data;
  };
  EXPECT_FALSE(plan().has_value());
  auto rounded = client.Get(std::string("/api/v1/transaction?") + kMarch + "&rounded_amount=true", headers);
  EXPECT_TRUE(platform::decodeJson<vesk::VeskResponse<std::vector<vesk::VeskTransaction>>>(rounded->body).data->empty());
  const std::string body = R"({"config":{"leftover":true,"budget_alert":true,"round_up":{"factor":5.0}}})";
  EXPECT_EQ(client.Patch("/api/v1/savings", headers, body, "application/json")->status, 400);
  EXPECT_EQ(client.Post("/api/v1/savings", headers, body, "application/json")->status, 200);
  ASSERT_TRUE(plan().has_value());
  EXPECT_EQ(plan()->config->roundUp->factor, 5.0);
  EXPECT_TRUE(plan()->values.has_value());
}

// ------------------------------------------------------------------------------------------------ Pictures

TEST_F(LocalBackend, ServesThePicturesItNamesWithoutCredentials) {
  const auto categories = dataOf<std::vector<vesk::Category>>("GET", "/txncategory");
  const auto brands = dataOf<std::vector<vesk::BrandSpend>>("GET", std::string("/brand/spend?") + kMarch);
  const auto types = dataOf<std::vector<vesk::GoalType>>("GET", "/goal/type");
  // Goal-type icons come as absolute addresses on the back end's own host.
  const std::string host = backend_.hostRoot();
  ASSERT_EQ(types.front().icon->substr(0, host.size()), host);
  ASSERT_EQ(types.front().iconDark->substr(0, host.size()), host);
  // Category icons are already paths, brand logos are named relative to /media/, and a goal-type
  // icon is cut down to its path; the last two paths are the pictures used when no image is
  // provided.
  const std::vector<std::string> paths = {*categories.front().icon, *categories.back().iconDark,
                                          "/media/" + *brands.front().brandLogoURL, types.front().icon->substr(host.size()),
                                          "/media/no-image-provided.img", "/media/goals/no-image-provided.img"};
  for (const std::string& path : paths) {
    // No token: pictures are served without an Authorization header.
    const Reply reply = send("GET", path, "", std::nullopt);
    EXPECT_EQ(reply.status, 200) << path;
    // Sized without rendering: drawing the glyph would load the fonts, whose caches outlive the test.
    EXPECT_EQ(platform::sniffImageFormat(reply.body), platform::ImageFormat::svg) << path;
    const auto size = platform::svgIntrinsicSize(reply.body);
    ASSERT_TRUE(size.has_value()) << path;
    // Every picture served is an SVG 96 wide.
    EXPECT_EQ(size.value().width, 96);
  }
  EXPECT_EQ(send("GET", "/media/brands/none.svg", "", std::nullopt).status, 404);
}

// ------------------------------------------------------------------------------------------------ Load

TEST_F(LocalBackend, AnswersAHundredConcurrentRequests) {
  // Five endpoints, taken in turn by the hundred requests.
  const std::vector<std::string> endpoints = {
      std::string("/transaction?") + kMarch + "&page=1", std::string("/category/spend?") + kMarch,
      std::string("/cashflow?") + kMarch, std::string("/goal?") + kMarch + "&page=1", "/txntag"};
  std::vector<std::future<Reply>> replies;
  for (int i = 0; i < 100; ++i) {
    const std::string endpoint = endpoints[static_cast<std::size_t>(i) % endpoints.size()];
    // std::launch::async runs each request on its own thread. The endpoint is captured by value
    // because the loop's string ends with each iteration.
    replies.push_back(std::async(std::launch::async, [this, endpoint, i] {
      // Every tenth request writes, so reads and writes overlap.
      if (i % 10 == 0) return send("PUT", "/api/v1/transaction/100030/", R"({"user_note":"note )" + std::to_string(i) + "\"}");
      return get(endpoint);
    }));
  }
  for (auto& reply : replies) {
    // get() waits for each thread's reply; every reply must be a 200 whose body decodes as an
    // envelope.
    const Reply r = reply.get();
    EXPECT_EQ(r.status, 200) << r.body.substr(0, 200);
    EXPECT_NO_THROW(decoded<platform::Json>(r));
  }
}

}  // namespace
}  // namespace demo::backend
