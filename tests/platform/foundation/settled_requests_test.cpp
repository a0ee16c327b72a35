#include "support/SettledRequests.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

#include "platform/runtime/WorkerPool.hpp"
#include "support/HeldWorkers.hpp"
#include "support/TestServer.hpp"

using namespace platform;
using testsupport::RecordedRequest;
using testsupport::TestAnswer;
using testsupport::TestServer;

namespace {

// A worker sends a request whose answer is applied on the main queue.
void sendFromAWorker(const std::string& url, const std::shared_ptr<std::atomic<bool>>& applied) {
    std::promise<void> sent;
    WorkerPool::shared().execute([&] {
        HttpSession::shared().send({.url = url}, [applied](HttpResult) {
            MainQueue::shared().post([applied] { applied->store(true); });
        });
        sent.set_value();
    });
    sent.get_future().wait();
    while (!WorkerPool::shared().idle()) std::this_thread::yield();
}

}  // namespace

// A transfer's continuation on the pool sends the next request and falls idle between the look at the transfers
// and the look at the pool: both looks then see nothing, and the kit is still working.
TEST(SettledRequests, ARequestSentFromAWorkerDuringTheLookIsSeen) {
    TestServer server;
    std::promise<void> answer;
    server.on("GET", "/second", [released = answer.get_future().share()](const RecordedRequest&) {
        released.wait();
        return TestAnswer{.body = "{}"};
    });
    auto applied = std::make_shared<std::atomic<bool>>(false);
    bool sent = false;
    testsupport::detail::duringLook = [&] {
        if (!std::exchange(sent, true)) sendFromAWorker(server.url("/second"), applied);
    };
    const bool rest = testsupport::atRest();
    testsupport::detail::duringLook = nullptr;
    EXPECT_FALSE(rest);
    answer.set_value();
    testsupport::settleRequests();
    EXPECT_TRUE(applied->load());
}

// Threads a test holds are held back on purpose: what waits behind them waits with them, while a job of the kit's
// own that runs is work.
TEST(SettledRequests, HeldWorkersAreHeldAndOtherJobsAreWork) {
    auto ran = std::make_shared<std::atomic<bool>>(false);
    {
        testsupport::HeldWorkers held;
        testsupport::settleRequests();
        WorkerPool::shared().execute([ran] { ran->store(true); });
        EXPECT_TRUE(testsupport::atRest());
        EXPECT_FALSE(ran->load());
    }
    testsupport::settleUntil([&] { return ran->load(); });

    std::promise<void> go;
    WorkerPool::shared().execute([running = go.get_future().share()] { running.wait(); });
    EXPECT_FALSE(testsupport::atRest());
    go.set_value();
    testsupport::settleRequests();
    EXPECT_TRUE(WorkerPool::shared().idle());
}
