#include "demo/backend/SampleBackend.hpp"

#include <httplib.h>

#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "VeskSDK/model/VeskResponse.hpp"
#include "demo/backend/ApiError.hpp"
#include "demo/backend/BodyReading.hpp"
#include "demo/backend/QueryParameters.hpp"
#include "demo/backend/SampleStore.hpp"
#include "platform/foundation/Base64.hpp"

namespace demo::backend {

// httplib listens with a backlog of 5: a burst of parallel connections would wait for SYN retransmits (a second
// each). Listening again on the bound socket widens the queue.
struct WideBacklogServer : httplib::Server {
  void widenBacklog() { ::listen(svr_sock_, 1024); }
};

namespace {

constexpr std::size_t kMaxBodyBytes = 8 * 1024 * 1024;  // a goal picture as a data URL fits easily

bool sameText(std::string_view a, std::string_view b) {
  // Compares in time that does not depend on where the texts differ.
  unsigned char difference = a.size() == b.size() ? 0 : 1;
  for (std::size_t i = 0; i < a.size(); ++i) {
    difference |= static_cast<unsigned char>(a[i] ^ (i < b.size() ? b[i] : 0));
  }
  return difference == 0;
}

std::vector<std::string> segmentsOf(std::string_view path) {
  std::vector<std::string> segments;
  std::size_t start = 1;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    segments.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  if (!segments.empty() && segments.back().empty()) segments.pop_back();  // "/transaction/12/"
  return segments;
}

std::int64_t idOf(const std::string& segment, const char* what) {
  const auto id = parseIdentifier(segment);
  if (!id) throw ApiError::badRequest(std::string(what) + " id must be a number.");
  return *id;
}

template <class Payload>
std::string envelope(const std::optional<Payload>& data, const std::string& message,
                     const std::optional<std::string>& next = std::nullopt,
                     const std::optional<std::string>& previous = std::nullopt,
                     const std::optional<std::int64_t>& count = std::nullopt) {
  vesk::VeskResponse<Payload> response;
  response.data = data;
  response.message = message;
  response.next = next;
  response.previous = previous;
  response.count = count;
  return platform::encodeJsonString(response);
}

std::string randomHex(std::size_t bytes) {
  std::random_device device;
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < bytes; ++i) {
    const auto value = static_cast<unsigned>(device()) & 0xFF;
    out += digits[value >> 4];
    out += digits[value & 0xF];
  }
  return out;
}

}  // namespace

struct SampleBackend::Impl {
  Options options;
  std::unique_ptr<SampleStore> store;
  WideBacklogServer server;
  std::thread thread;
  int port = 0;
  bool running = false;
  mutable std::mutex tokenMutex;
  std::string token;

  std::string hostRoot() const { return "http://127.0.0.1:" + std::to_string(port); }

  // A token in the shape the kit reads claims from: the transaction date range travels in it, as a real
  // back end's access token carries it. The random part makes it unguessable.
  std::string makeToken() const {
    const vesk::TransactionRangeResponse range = store->customer();
    platform::Json claims = {{"sub", range.extID.value_or("")},
                             {"transactions_min_date", range.transactionsMinDate.value_or("")},
                             {"transactions_max_date", range.transactionsMaxDate.value_or("")},
                             {"jti", randomHex(16)}};
    const auto segment = [](const std::string& text) {
      return platform::base64::encodeUrl(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    };
    return segment(R"({"alg":"HS256","typ":"JWT"})") + "." + segment(platform::dumpJson(claims)) + "." + randomHex(32);
  }

  bool authorized(const httplib::Request& req) const {
    const std::string header = req.get_header_value("Authorization");
    std::lock_guard lock(tokenMutex);
    return sameText(header, "Bearer " + token);
  }

  void answer(httplib::Response& res, int status, const std::string& body) {
    res.status = status;
    res.set_content(body, "application/json");
  }

  void handle(const httplib::Request& req, httplib::Response& res) {
    res.set_header("X-Content-Type-Options", "nosniff");
    const std::string& target = req.target;
    const std::size_t question = target.find('?');
    const std::string path = target.substr(0, question);
    const std::string rawQuery = question == std::string::npos ? "" : target.substr(question + 1);
    try {
      std::vector<std::string> segments = segmentsOf(path);
      if (!segments.empty() && segments[0] == "media") {
        serveMedia(req, res, path.substr(std::string("/media/").size()));
        return;
      }
      // The kit is given ".../api" as its base address and puts "/v1" after it; a bare "/v1" works too.
      if (!segments.empty() && segments[0] == "api") segments.erase(segments.begin());
      if (segments.empty() || segments[0] != "v1") throw ApiError::notFound("There is no such endpoint.");
      segments.erase(segments.begin());
      if (!authorized(req)) {
        // Deliberately not an envelope: the kit refreshes its token only when a 401 body does not decode.
        res.status = 401;
        res.set_header("WWW-Authenticate", "Bearer");
        res.set_content(R"({"detail":"Authentication credentials were not provided or are not valid."})",
                        "application/json");
        return;
      }
      const QueryParameters query = QueryParameters::parse(rawQuery);
      route(req, res, path, segments, query);
    } catch (const ApiError& error) {
      answer(res, error.status(), envelope<platform::Json>(std::nullopt, error.what()));
    } catch (const std::exception&) {
      answer(res, 500, envelope<platform::Json>(std::nullopt, "Something went wrong on the server."));
    }
  }

  void serveMedia(const httplib::Request& req, httplib::Response& res, const std::string& name) {
    if (req.method != "GET" && req.method != "HEAD") throw ApiError(405, "Pictures can only be read.");
    const auto file = store->media(name);
    if (!file) throw ApiError::notFound("There is no such picture.");
    res.set_header("Cache-Control", "public, max-age=3600");
    res.set_content(file->bytes, file->contentType);
  }

  template <class Item>
  void answerPage(httplib::Response& res, const std::string& path, const QueryParameters& query,
                  const Page<Item>& page) {
    const std::int64_t number = query.page();
    const std::string address = hostRoot() + path + "?";
    std::optional<std::string> next;
    std::optional<std::string> previous;
    if (page.hasNext) next = address + query.rawWith("page", std::to_string(number + 1));
    if (number > 1) previous = address + query.rawWith("page", std::to_string(number - 1));
    answer(res, 200, envelope(std::optional(page.items), "success", next, previous, page.count));
  }

  template <class Payload>
  void answerData(httplib::Response& res, const Payload& data, const std::string& message = "success") {
    answer(res, 200, envelope(std::optional(data), message));
  }

  void route(const httplib::Request& req, httplib::Response& res, const std::string& path,
             const std::vector<std::string>& s, const QueryParameters& query) {
    const std::string& m = req.method;
    const auto body = [&req]() { return parseBody(req.body); };
    const std::size_t n = s.size();
    const std::string first = n > 0 ? s[0] : "";
    SampleStore& data = *store;

    if (n == 2 && first == "customers" && s[1] == "current") {
      if (m == "GET") return answerData(res, data.customer());
    } else if (n == 1 && first == "txncategory") {
      if (m == "GET") return answerData(res, data.categories());
    } else if (n == 1 && first == "txntag") {
      if (m == "GET") return answerData(res, data.tags());
    } else if (n == 1 && first == "transaction") {
      if (m == "GET") return answerPage(res, path, query, data.transactions(query));
    } else if (n == 2 && first == "transaction") {
      const std::int64_t id = idOf(s[1], "Transaction");
      if (m == "GET") return answerData(res, data.transaction(id));
      if (m == "PUT" || m == "PATCH") return answerData(res, data.updateTransaction(id, body()), "Transaction updated.");
    } else if (n == 2 && first == "category" && s[1] == "spend") {
      if (m == "GET") return answerData(res, data.categorySpend(query));
    } else if (n == 1 && first == "cashflow") {
      if (m == "GET") return answerData(res, data.cashflow(query));
    } else if (n == 2 && first == "brand" && s[1] == "spend") {
      if (m == "GET") return answerPage(res, path, query, data.brandSpend(query));
    } else if (n == 1 && first == "budget") {
      if (m == "GET") return answerData(res, data.budgetSummary(query));
      if (m == "PUT") return answerData(res, data.setCategoryBudgets(body()), "Budgets updated.");
      if (m == "POST") return answerData(res, data.setMonthlyBudget(body()), "Monthly budget set.");
    } else if (n == 2 && first == "budget" && s[1] == "category") {
      if (m == "GET") return answerData(res, data.categoryBudgetSpend(query));
    } else if (n == 1 && first == "goal") {
      if (m == "GET") return answerPage(res, path, query, data.goals(query));
      if (m == "POST") return answerData(res, data.createGoal(body()), "Goal created.");
    } else if (n == 2 && first == "goal" && s[1] == "type") {
      if (m == "GET") {
        // Absolute addresses on this host, as a real back end sends them: the goal detail uses them as they come.
        std::vector<vesk::GoalType> types = data.goalTypes();
        for (vesk::GoalType& type : types) {
          if (type.icon) type.icon = hostRoot() + *type.icon;
          if (type.iconDark) type.iconDark = hostRoot() + *type.iconDark;
        }
        return answerData(res, types);
      }
    } else if (n == 2 && first == "goal" && s[1] == "target") {
      if (m == "GET") return answerData(res, data.goalTarget(query));
    } else if (n == 4 && first == "goal" && s[1] == "funds" && s[2] == "add") {
      const std::int64_t id = idOf(s[3], "Goal");
      if (m == "POST") return answerData(res, data.addFunds(id, body()), "Funds added.");
    } else if (n == 3 && first == "goal" && s[1] == "funds" && s[2] == "allocate") {
      if (m == "POST") return answerData(res, data.allocateSavings(body()), "Savings allocated.");
    } else if (n == 2 && first == "goal") {
      const std::int64_t id = idOf(s[1], "Goal");
      if (m == "GET") return answerData(res, data.goal(id));
      if (m == "PATCH" || m == "PUT") return answerData(res, data.updateGoal(id, body()), "Goal updated.");
      if (m == "DELETE") return answerData(res, data.deleteGoal(id), "Goal deleted.");
    } else if (n == 1 && first == "account") {
      if (m == "GET") return answerData(res, data.accounts());
    } else if (n == 1 && first == "savings") {
      if (m == "GET") {
        vesk::Savings plan = data.savings(query);
        // A customer who never set up a plan has none to show, figures included.
        if (!plan.config) return answer(res, 200, envelope(std::optional<vesk::Savings>(), "No savings plan yet."));
        return answerData(res, plan);
      }
      if (m == "POST") return answerData(res, data.setSavings(body(), true), "Savings plan set up.");
      if (m == "PATCH") return answerData(res, data.setSavings(body(), false), "Savings plan updated.");
    } else {
      throw ApiError::notFound("There is no such endpoint.");
    }
    throw ApiError(405, "This endpoint does not take " + m + ".");
  }
};

SampleBackend::SampleBackend() : SampleBackend(Options{}) {}

SampleBackend::SampleBackend(Options options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
  const Day today = impl_->options.today.value_or(dayOf(platform::Clock::current()->now()));
  impl_->store = std::make_unique<SampleStore>(makeSampleData(today, impl_->options.seed));
  if (impl_->options.withoutSavingsPlan) impl_->store->removeSavingsPlan();
  impl_->token = impl_->options.token.empty() ? impl_->makeToken() : impl_->options.token;
}

SampleBackend::~SampleBackend() { stop(); }

void SampleBackend::start() {
  if (impl_->running) return;
  auto& server = impl_->server;
  // Each worker serves one connection for as long as it is kept alive. A screen of rows asks for its icons and
  // logos all at once, each on a connection of its own that the client then keeps idle: with a few workers and
  // httplib's five-second keep-alive, the later pictures waited seconds for a worker, after the demo had taken its
  // picture. Enough workers for such a burst, idle connections closed after a second, and small answers sent at
  // once (without TCP_NODELAY, Nagle's algorithm and delayed ACKs add 40 ms to each).
  server.new_task_queue = [] { return new httplib::ThreadPool(64); };
  server.set_keep_alive_max_count(1000);
  server.set_keep_alive_timeout(1);
  server.set_tcp_nodelay(true);
  server.set_payload_max_length(kMaxBodyBytes);
  const auto handler = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) { impl->handle(req, res); };
  server.Get(".*", handler);
  server.Post(".*", handler);
  server.Put(".*", handler);
  server.Patch(".*", handler);
  server.Delete(".*", handler);
  // A port is this back end's alone: httplib's default SO_REUSEPORT would let a second back end listen on a taken
  // port and share its connections, each answering with its own token and data.
  server.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  const int wanted = impl_->options.port;
  impl_->port = wanted == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", wanted) ? wanted : -1);
  if (impl_->port <= 0) throw std::runtime_error("SampleBackend: could not listen on 127.0.0.1:" + std::to_string(wanted));
  server.widenBacklog();
  impl_->thread = std::thread([&server] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  impl_->running = true;
}

void SampleBackend::stop() {
  if (!impl_->running) return;
  impl_->server.stop();
  impl_->thread.join();
  impl_->running = false;
}

bool SampleBackend::isRunning() const { return impl_->running; }
int SampleBackend::port() const { return impl_->port; }
std::string SampleBackend::hostRoot() const { return impl_->hostRoot(); }
std::string SampleBackend::baseUrl() const { return hostRoot() + "/api"; }
std::string SampleBackend::mediaBaseUrl() const { return hostRoot() + "/media/"; }
std::string SampleBackend::categoryIconHost() const { return hostRoot(); }

std::string SampleBackend::token() const {
  std::lock_guard lock(impl_->tokenMutex);
  return impl_->token;
}

std::string SampleBackend::rotateToken() {
  std::string fresh = impl_->makeToken();
  setToken(fresh);
  return fresh;
}

void SampleBackend::setToken(std::string token) {
  std::lock_guard lock(impl_->tokenMutex);
  impl_->token = std::move(token);
}

SampleStore& SampleBackend::store() { return *impl_->store; }

}  // namespace demo::backend
