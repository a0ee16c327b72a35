#pragma once
// Every transfer of one goal, with a search over the type and the shown date and two sort buttons (date, amount;
// newest first at the start). It loads the goal itself through a GoalDetailViewModel of its own and writes nothing.
// Until the goal is read (also when its read fails, which is told once) placeholder rows stand in the list.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/goals/GoalDetailViewModel.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct GoalTransactionListView : platform::View<GoalTransactionListView>, VeskComponent<GoalTransactionListView> {
    GoalTransactionListView(std::int64_t modelId, std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                            bool isEmbedded, std::function<void()> onDismiss, PageMeta parentMeta);

    PageMeta parentMeta;
    std::string viewId = "goal_transaction_list";
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    StateObject<GoalDetailViewModel> viewModel;
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    std::int64_t modelId;
    bool isEmbedded;
    std::function<void()> onDismiss;

    platform::State<std::string> searchQuery{""};
    platform::State<std::string> sortVariable{"date"};  // "date" or "amount"
    platform::State<std::string> sortDirection{"-"};    // "" ascending, "-" descending
    platform::State<bool> loadFailed{false};            // the warning toast of a failed load

    // Rows standing in for the transfers until the goal is read.
    static constexpr int placeholderRows = 3;

    // The transfers the list shows, in its order.
    std::vector<Transfer> transfers() const;
    // A sort button of `key` asked for ascending (true) or descending order.
    void sortTapped(const std::string& key, bool ascending) const;
    // What the sort button of `key` shows: nothing while another key sorts, true ascending, false descending.
    std::optional<bool> sortState(const std::string& key) const;

    platform::AnyView body() const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, parentMeta.credentials}; }
    platform::AnyView header() const;
    // The transfers' rows, built as they come into view.
    platform::AnyView rows() const;
};

}  // namespace vesk
