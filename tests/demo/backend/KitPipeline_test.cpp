// The kit's own request pipeline against the sample back end: what the demo does, end to end.

#include <gtest/gtest.h>

#include <atomic>

#include "FreshKit.hpp"
#include "VeskSDK/core/DateHelpers.hpp"
#include "VeskSDK/core/VeskDelegates.hpp"
#include "VeskSDK/core/VeskGlobals.hpp"
#include "VeskSDK/core/VeskTokenManager.hpp"
#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/model/Account.hpp"
#include "demo/backend/SampleBackend.hpp"
#include "platform/foundation/DeviceSettings.hpp"
#include "support/ManualTime.hpp"
#include "support/SettledRequests.hpp"

namespace demo::backend {
namespace {

using namespace std::chrono;

platform::Task<std::optional<std::string>> renewedToken(std::string token) { co_return token; }

// The kit's shared objects fresh, the clock manual, and a view model whose requests go to a running back end; each
// case ends at rest before the back end stops.
class KitOnSampleBackend : public testsupport::KitTest {
protected:
  KitOnSampleBackend() {
    backend.start();
    vesk::VeskTokenManager::shared().setToken(backend.token());
    viewModel = std::make_shared<vesk::VeskViewModel>(
        vesk::VeskAuthCredentials{backend.baseUrl(), backend.token(), "CUST-100245"}, std::nullopt, false, false);
  }

  template <class T>
  std::optional<vesk::VeskResponse<T>> request(std::string endpoint) {
    auto task = viewModel->makeRequest<T>(std::move(endpoint), platform::Json::object(), "GET", false);
    return platform::runUntilDone(task);
  }

  vesk::testing::ManualTime time;
  SampleBackend backend{SampleBackend::Options{.port = 0, .token = "", .today = sys_days(2024y / March / 20)}};
  std::shared_ptr<vesk::VeskViewModel> viewModel;
  FreshKit kit{"UTC"};
};

TEST_F(KitOnSampleBackend, RequestsAnswerWithTheStartUpToken) {
  const auto tags = request<std::vector<std::string>>("/txntag");
  ASSERT_TRUE(tags && tags->data);
  EXPECT_FALSE(tags->data->empty());
}

TEST_F(KitOnSampleBackend, ARotatedTokenIsRenewedThroughTheHostCallbackAndItsClaimsRead) {
  const std::string fresh = backend.rotateToken();
  // Owned by the tokenizer too: the token manager keeps it after this case's body.
  const auto renewals = std::make_shared<std::atomic<int>>(0);
  vesk::VeskTokenManager::shared().setTokenizer([renewals, fresh] {
    ++*renewals;
    return renewedToken(fresh);
  });

  const auto accounts = request<std::vector<vesk::Account>>("/account");
  ASSERT_TRUE(accounts && accounts->data);
  EXPECT_EQ(accounts->data->size(), 2u);
  EXPECT_EQ(*renewals, 1);
  // The back end's token carries the customer's transaction date range the way the kit reads it.
  EXPECT_EQ(vesk::VeskGlobals::shared().firstTransactionDate.get(), vesk::date("2023-03-22"));
  EXPECT_EQ(vesk::VeskGlobals::shared().lastTransactionDate.get(), vesk::date("2024-03-20"));
}

}  // namespace
}  // namespace demo::backend
