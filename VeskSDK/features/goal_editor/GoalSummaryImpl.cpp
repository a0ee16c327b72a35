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
    // One creation at a time, from this flow or any other: its answer decides where the flow goes.
    if (requests->creating()) return;
    // Counted on the tap itself: a second tap before the answer must not create a second goal. After a creation of
    // this goal nobody could decide, the goals are read first (`creation`).
    takeTap(creation(goal.get())).detach();
}

WriteTap<Goal> GoalSummaryImpl::creation(Goal asked) const {
    const GoalSummaryImpl self = *this;
    std::shared_ptr<GoalSummaryViewModel> model = viewModel.wrappedValue();
    const std::shared_ptr<NewGoalRequests> flow = requests.object();
    const platform::Json body = GoalSummaryViewModel::creationBody(asked);
    return WriteTap<Goal>{
        // Kept under what it creates: a creation of another goal that nobody could decide is no concern of this one.
        .write = flow->creationOf(body),
        // Sent from the flow's showing, so its outcome is told there while the flow is up.
        .from = flow->flowShowing(),
        .sent = body,
        .over = model->creationReads(asked),
        .send = [model, asked](SentOver over) { return model->createOver(asked, std::move(over)); },
        .words =
            {
                .here = [self, asked](const Written<Goal>& told) { self.toldHere(told, asked); },
                .host = {.doneMessage = GoalSummaryViewModel::createdMessage(body),
                         .refusedMessage = tr("vesk_sdk_str_network_request_failed")},
            },
    };
}

void GoalSummaryImpl::toldHere(const Written<Goal>& told, const Goal& asked) const {
    if (!told.done()) {
        announceWriteFailure(creationFailed, creationUnconfirmed, told.outcome);
        return;
    }
    // The owner of the requests reads the goals again, whatever this flow shows now.
    if (requests->onCreated) requests->onCreated();
    if (stage.get() != GoalSettingStage::summary || goal.get() != asked) return;
    // After an unknown answer a read of the goals proved the creation; the flow goes on with the goal as asked.
    goal.set(told.data.value_or(asked));
    stage.set(GoalSettingStage::feedback);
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
