#include "VeskSDK/features/goal_editor/GoalSummaryImpl.hpp"

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/goal_editor/GoalStageFrame.hpp"
#include "VeskSDK/features/goal_editor/WriteFailure.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/controls/VeskDropdown.hpp"
#include "VeskSDK/ui/controls/VeskStepperView.hpp"
#include "VeskSDK/ui/foundation/VeskSummaryView.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Edges;

platform::Task<void> runCreate(GoalSummaryImpl stage) { co_await stage.create(); }

}  // namespace

GoalSummaryImpl::GoalSummaryImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                 platform::Binding<Goal> goal, platform::Binding<std::optional<GoalSettingStage>> stage,
                                 std::optional<Period> dateFilter, PageMeta parentMeta)
    : parentMeta(std::move(parentMeta)),
      viewModel([credentials, dateFilter] { return GoalSummaryViewModel::make(credentials, dateFilter); }),
      credentials(credentials),
      config(std::move(config)),
      goal(std::move(goal)),
      stage(std::move(stage)) {}

std::optional<std::string> GoalSummaryImpl::accountError() const {
    if (*showErrors && !goal.get().account) return std::string("select_account");
    return std::nullopt;
}

void GoalSummaryImpl::stepTapped(std::int64_t index) const {
    if (index == 0 || index == 1) stage.set(GoalSettingStages::at(index));
}

void GoalSummaryImpl::proceed() const {
    showErrors.set(true);
    if (!goal.get().account) return;
    if (*creating) return;
    // Set on the tap itself: the button stays enabled, and a second tap must not create a second goal.
    creating.set(true);
    runCreate(*this).detach();
}

platform::Task<void> GoalSummaryImpl::create() const {
    std::shared_ptr<GoalSummaryViewModel> model = viewModel.wrappedValue();
    platform::Task<std::optional<Goal>> creation = model->createGoal(goal.get());
    std::optional<Goal> created = co_await std::move(creation);
    co_await platform::onMain();
    creating.set(false);
    if (!created) {
        announceWriteFailure(creationFailed);
        co_return;
    }
    goal.set(*created);
    stage.set(GoalSettingStage::feedback);
}

AnyView GoalSummaryImpl::body() const {
    const GoalSummaryImpl self = *this;
    const std::vector<Account> accounts = *viewModel->accounts;
    std::vector<VeskDropdown::Option> options;
    options.reserve(accounts.size());
    for (const Account& account : accounts) options.push_back(asDropdownItem(account));
    auto commit = [self, accounts, options](const VeskDropdown::Option& chosen) {
        for (std::size_t i = 0; i < options.size(); ++i) {
            if (options[i] == chosen) {
                Goal changed = self.goal.get();
                changed.account = accounts[i];
                self.goal.set(changed);
            }
        }
    };
    auto appeared = [self] {
        // Shown before the accounts arrive: the account of an earlier visit does not survive.
        const std::vector<Account>& loaded = *self.viewModel->accounts;
        Goal changed = self.goal.get();
        changed.account = loaded.empty() ? std::nullopt : std::optional<Account>(loaded.front());
        self.goal.set(changed);
    };
    // The configuration the flow was given, not a fresh read of the host's asset on every frame.
    AnyView card = VeskSummaryView(config, "vesk_sdk_str_your_plan", goal.get().summary(), dataKeys)
                       .padding(Edges::bottom, 16)
                       .padding(Edges::horizontal, 20);
    AnyView dropdown = VeskDropdown(config, tr("vesk_sdk_str_choose_account"), tr("vesk_sdk_str_choose_account"),
                                    platform::Binding<std::optional<std::string>>::constant(accountError()),
                                    std::move(options), commit, nullptr, "choose_account", ownMeta())
                           .padding(Edges::horizontal, 20)
                           .onAppear(appeared);
    const GoalStageFrame frame{config, ownMeta(), 2, [self](std::int64_t i) { self.stepTapped(i); },
                               tr("vesk_sdk_str_create_goal"), "create_goal", [self] { self.proceed(); }};
    return writeFailureToast(frame.body(platform::VStack(platform::HorizontalAlignment::leading, {card, dropdown})),
                             creationFailed, config);
}

}  // namespace vesk
