#include "VeskSDK/features/goal_editor/GoalSummaryImpl.hpp"

#include <algorithm>

#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/features/goal_editor/GoalStageFrame.hpp"
#include "VeskSDK/ui/controls/VeskButton.hpp"
#include "VeskSDK/ui/controls/VeskDropdown.hpp"
#include "VeskSDK/ui/controls/VeskStepperView.hpp"
#include "VeskSDK/ui/foundation/FailedLoadNotice.hpp"
#include "VeskSDK/ui/foundation/MockData.hpp"
#include "VeskSDK/ui/foundation/Shimmer.hpp"
#include "VeskSDK/ui/foundation/VeskSummaryView.hpp"
#include "VeskSDK/ui/foundation/VeskTapLogger.hpp"
#include "VeskSDK/ui/foundation/WriteFailureToast.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Stack.hpp"

namespace vesk {
namespace {

using platform::AnyView;
using platform::Edges;

platform::Task<void> runCreate(GoalSummaryImpl stage, std::shared_ptr<OwnedWrite> creation, std::uint64_t write,
                               Goal asked) {
    co_await stage.create(std::move(creation), write, std::move(asked));
}

platform::Task<void> runSettle(GoalSummaryImpl stage, std::shared_ptr<OwnedWrite> creation, Goal asked) {
    co_await stage.settle(std::move(creation), std::move(asked));
}

platform::Task<void> runReadAccounts(std::shared_ptr<GoalSummaryViewModel> model) { co_await model->getAccounts(); }

}  // namespace

GoalSummaryImpl::GoalSummaryImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                                 platform::Binding<Goal> goal, platform::Binding<std::optional<GoalSettingStage>> stage,
                                 std::optional<Period> dateFilter, PageMeta parentMeta,
                                 std::shared_ptr<NewGoalRequests> requests)
    : parentMeta(std::move(parentMeta)),
      viewModel([credentials, dateFilter] { return GoalSummaryViewModel::make(credentials, dateFilter); }),
      credentials(credentials),
      config(std::move(config)),
      goal(std::move(goal)),
      stage(std::move(stage)),
      requests(requests ? std::move(requests) : std::make_shared<NewGoalRequests>(credentials)) {}

bool GoalSummaryImpl::accountsUnread() const {
    return viewModel->accounts->inLoadingLook() && shownRows(*viewModel->accounts).empty();
}

std::optional<std::string> GoalSummaryImpl::accountError() const {
    // Under the dropdown's loading look the line would stand redacted, telling nothing.
    if (*showErrors && !goal.get().account && !accountsUnread()) return std::string("select_account");
    return std::nullopt;
}

void GoalSummaryImpl::stepTapped(std::int64_t index) const {
    // A goal is being created: its answer decides where the flow goes.
    if (requests->creating()) return;
    if (index == 0 || index == 1) stage.set(GoalSettingStages::at(index));
}

void GoalSummaryImpl::proceed() const {
    // No account to choose from: after a failed lookup the accounts are read again; while they are looked up,
    // nothing.
    if (accountsUnread()) {
        if (viewModel->accounts->failed()) runReadAccounts(viewModel.wrappedValue()).detach();
        return;
    }
    showErrors.set(true);
    if (!goal.get().account) return;
    // The creation of this goal, kept under what it creates: one of another goal that nobody could decide is no
    // concern of this one.
    const Goal asked = goal.get();
    const platform::Json body = GoalSummaryViewModel::creationBody(asked);
    const std::shared_ptr<OwnedWrite> creation = requests->creationOf(body);
    if (creation->unsettled()) {
        runSettle(*this, creation, asked).detach();
        return;
    }
    // Counted on the tap itself: a second tap before the answer must not create a second goal.
    const std::optional<std::uint64_t> write = requests->beginCreation(creation, body);
    if (!write) return;
    runCreate(*this, creation, *write, asked).detach();
}

platform::Task<void> GoalSummaryImpl::create(std::shared_ptr<OwnedWrite> creation, std::uint64_t write,
                                             Goal asked) const {
    std::shared_ptr<GoalSummaryViewModel> model = viewModel.wrappedValue();
    platform::Task<Written<Goal>> request = model->createGoal(asked);
    const Written<Goal> created = co_await std::move(request);
    co_await platform::onMain();
    creation->end(write, created.outcome, created.settle);
    ended(creation, created.outcome, std::move(asked), created.data);
}

platform::Task<void> GoalSummaryImpl::settle(std::shared_ptr<OwnedWrite> creation, Goal asked) const {
    const std::shared_ptr<NewGoalRequests> flow = requests.object();
    const WriteVerdict verdict = co_await OwnedWrite::settle(creation, flow->flowShowing());
    co_await platform::onMain();
    // Found made: told as a creation done is, by the rule, where the customer is now (the flow may have gone while
    // the goals were read).
    if (verdict == WriteVerdict::made) {
        ended(creation, WriteOutcome::done, std::move(asked), std::nullopt);
        co_return;
    }
    // Not there, or nobody can tell: this tap sends it (when nobody could tell, over a read of the goals that settles
    // the earlier creation first, `Written::madeBefore`, which ends done as this one would).
    if (const std::optional<std::uint64_t> write =
            flow->beginCreation(creation, GoalSummaryViewModel::creationBody(asked)))
        co_await create(std::move(creation), *write, std::move(asked));
}

void GoalSummaryImpl::ended(const std::shared_ptr<OwnedWrite>& creation, WriteOutcome outcome, Goal asked,
                            std::optional<Goal> answer) const {
    const GoalSummaryImpl self = *this;
    const std::shared_ptr<NewGoalRequests> flow = requests.object();
    const auto toldHere = [self, flow, outcome, asked, answer] {
        if (outcome != WriteOutcome::done) {
            announceWriteFailure(self.creationFailed, self.creationUnconfirmed, outcome);
            return;
        }
        // The owner of the requests reads the goals again, whatever this flow shows now.
        if (flow->onCreated) flow->onCreated();
        if (self.stage.get() != GoalSettingStage::summary || self.goal.get() != asked) return;
        // After an unknown answer a read of the goals proved the creation; the flow goes on with the goal as asked.
        self.goal.set(answer.value_or(asked));
        self.stage.set(GoalSettingStage::feedback);
    };
    // Told in the flow that sent it (or settled it) while it is up, else on the screen showing the goals, else by the
    // host's notifier.
    creation->tell(outcome, toldHere,
                   {.doneMessage = GoalSummaryViewModel::createdMessage(creation->sent()),
                    .refusedMessage = tr("vesk_sdk_str_network_request_failed")});
}

AnyView GoalSummaryImpl::body() const {
    const GoalSummaryImpl self = *this;
    const bool creating = requests->creating();
    const std::vector<Account> accounts = shownRows(*viewModel->accounts);
    // No list to choose from yet (looked up, or the lookup failed with none held): the dropdown stands in its
    // loading look over a placeholder account, never over "no options".
    const bool accountsUnread = this->accountsUnread();
    std::vector<VeskDropdown::Option> options;
    options.reserve(accounts.size());
    for (const Account& account : accounts) options.push_back(asDropdownItem(account));
    if (accountsUnread) options.push_back(asDropdownItem(*MockData::goals().front().account));
    auto commit = [self, accounts, options](const VeskDropdown::Option& chosen) {
        for (std::size_t i = 0; i < std::min(options.size(), accounts.size()); ++i) {
            if (options[i] == chosen) {
                Goal changed = self.goal.get();
                changed.account = accounts[i];
                self.goal.set(changed);
            }
        }
    };
    auto appeared = [self] {
        // Shown before the accounts arrive: the account of an earlier visit does not survive.
        const std::vector<Account>& loaded = shownRows(*self.viewModel->accounts);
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
                           .disabled(creating);
    dropdown = (accountsUnread ? loadingPlaceholder(dropdown, failedLook(*viewModel->accounts)) : dropdown).onAppear(appeared);
    const GoalStageFrame frame{config, ownMeta(), 2, [self](std::int64_t i) { self.stepTapped(i); },
                               tr("vesk_sdk_str_create_goal"), "create_goal", [self] { self.proceed(); },
                               // Held while the accounts it is made over are looked up; live over a failed lookup,
                               // which it makes again.
                               creating || (accountsUnread && !viewModel->accounts->failed())};
    AnyView stage =
        writeFailureToast(frame.body(platform::VStack(platform::HorizontalAlignment::leading, {card, dropdown})),
                          creationFailed, creationUnconfirmed, config);
    return announcingFailedLoads(std::move(stage), *viewModel->failedLoads, loadFailed, config);
}

}  // namespace vesk
