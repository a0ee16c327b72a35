#include "VeskSDK/features/savings/SetupSavingsViewModel.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "VeskSDK/core/Money.hpp"
#include "VeskSDK/core/VeskError.hpp"
#include "VeskSDK/features/goals/GoalProgress.hpp"
#include "VeskSDK/ui/input/DecimalFilter.hpp"
#include "VeskSDK/viewmodel/WriteRecord.hpp"
#include "platform/runtime/MainQueue.hpp"

namespace vesk {
namespace {

platform::Task<void> runLoad(std::shared_ptr<SetupSavingsViewModel> viewModel) { co_await viewModel->getSavings(); }

// Whether the plan read back holds the whole of the plan sent: every setting sent, and each rule the body left out
// (switched off) off in the plan read too. A rule reads back off as the plan's own body leaves it out: absent, or
// without what makes it one (a round-up without its factor, a fixed amount without its amount or its frequency).
bool planHolds(const std::optional<Savings>& read, const platform::Json& sent) {
    if (!read || !read->config) return false;
    try {
        const platform::Json& settings = sent.at("config");
        platform::Json held = platform::encodeJson(*read->config);
        const platform::Json whole = read->toMap().at("config");
        std::vector<std::string> cleared;
        for (const char* rule : {"fixed_amount", "round_up"}) {
            if (!whole.contains(rule)) held.erase(rule);
            if (!settings.contains(rule)) cleared.emplace_back(rule);
        }
        return holdsWhatWasSent(held, settings, cleared);
    } catch (...) {
        return false;
    }
}

// A plan the setup can edit: one with settings.
std::optional<Savings> editablePlan(std::optional<Savings> plan) {
    if (plan && !plan->config) return std::nullopt;
    return plan;
}

bool allFinite(const platform::Json& json) {
    if (json.is_number_float()) return std::isfinite(json.get<double>());
    if (json.is_structured()) {
        for (const auto& item : json)
            if (!allFinite(item)) return false;
    }
    return true;
}

}  // namespace

SetupSavingsViewModel::SetupSavingsViewModel(VeskAuthCredentials credentials)
    : VeskViewModel(std::move(credentials), std::nullopt, false, false) {}

std::shared_ptr<SetupSavingsViewModel> SetupSavingsViewModel::make(VeskAuthCredentials credentials) {
    return makeViewModel<SetupSavingsViewModel>(std::move(credentials));
}

void SetupSavingsViewModel::started() { runLoad(sharedSelf()).detach(); }

platform::Task<void> SetupSavingsViewModel::getSavings(bool fillForm) {
    auto self = sharedSelf();
    co_await platform::onMain();
    const std::string path = planPath();
    const std::uint64_t load = savings.begin();
    std::optional<VeskResponse<Savings>> response =
        co_await makeRequest<Savings>(path, platform::Json::object(), "GET", false);
    const bool answered = response.has_value();
    std::optional<Savings> plan = editablePlan(response ? std::move(response->data) : std::nullopt);
    platform::MainQueue::shared().post([self, load, answered, fillForm, plan = std::move(plan)] {
        // A failed load keeps what the form shows; its failure is counted by the request itself.
        if (!answered) {
            self->savings.failed(load);
            return;
        }
        if (!self->savings.arrived(load, plan) || !plan || !fillForm) return;
        self->dirtySavings = *plan;
        const SavingsConfig& config = *plan->config;
        // The plan's amount in its shortest text ("250.0", "12.5"), entered as if typed: what the field cannot hold
        // (a sign, a third decimal) is not held, and the rest meets the field's checks as a typed amount does.
        const std::optional<double> fixed = config.fixedAmount ? config.fixedAmount->amount : std::nullopt;
        self->amount = fixed ? enteredAmountText(shortestDecimalText(*fixed)) : std::string();
        self->leftover = config.leftover.value_or(false);
        self->budgetAlert = config.budgetAlert.value_or(false);
    });
}

Savings SetupSavingsViewModel::planToSend() const {
    Savings copy = *dirtySavings;
    if (copy.config) {
        const std::optional<std::string> frequency =
            copy.config->fixedAmount ? copy.config->fixedAmount->frequency : std::nullopt;
        // Without a frequency there is no fixed amount to save (a typed one is an error of the form); a fixed 0
        // would be a plan the customer never chose.
        copy.config->fixedAmount =
            frequency ? std::optional<FixedAmount>(FixedAmount{typedAmount(*amount), frequency}) : std::nullopt;
        copy.config->budgetAlert = *budgetAlert;
        copy.config->leftover = *leftover;
    }
    return copy;
}

platform::Json SetupSavingsViewModel::planBody() const { return planToSend().toMap(); }

std::string SetupSavingsViewModel::planPath() const {
    return "/savings?" + getPeriodParams(getDates(), "start_date", "end_date");
}

platform::Task<Written<Savings>> SetupSavingsViewModel::updateSavings() {
    auto self = sharedSelf();
    co_await platform::onMain();
    platform::Task<Written<Savings>> call = takeCall(WriteTap<Savings>{
        .write = WriteRecord::shared().write(credentials(), WriteKey::savingsPlan()),
        .sent = planBody(),
        .send = [self](SentOver over) { return self->updateOver(std::move(over)); },
    });
    co_return co_await std::move(call);
}

platform::Task<Written<Savings>> SetupSavingsViewModel::updateOver(SentOver over) {
    auto self = sharedSelf();
    co_await platform::onMain();
    const std::string path = planPath();
    if (!savings->loaded()) {
        // The form's read failed: the plan the tap read first, if any, is the one this write is sent over.
        const std::optional<Savings>* read = ReadBack::found<Savings>(over.found, path);
        if (!read) co_return Written<Savings>{};
        savings.arrived(savings.begin(path), editablePlan(*read));
    }
    loading = true;
    const Savings copy = planToSend();
    dirtySavings = copy;
    const platform::Json body = copy.toMap();
    const std::string method = shownPlan() ? "PATCH" : "POST";
    auto& main = platform::MainQueue::shared();
    if (!allFinite(body)) {
        reportDataValidationError();
        main.post([self] { self->loading = false; });
        co_return Written<Savings>{};
    }
    WriteCheck check = ReadBack::checkShows<Savings>(
        credentials(), path, [body](const std::optional<Savings>& read) { return planHolds(read, body); });
    // Only the plan itself proves the write: an error body decodes as an envelope without one.
    Written<Savings> written = co_await makeWrite<Savings>("/savings", body, method, std::move(check));
    if (written.data) {
        std::optional<Savings> plan = editablePlan(written.data);
        main.post([self, plan = std::move(plan)] {
            self->savings.edit([&](std::optional<Savings>& shown) { shown = plan; });
        });
    }
    // After a lost answer too: the plan shown (and whether the next save creates or changes one) is the back end's.
    if (!written.refused()) co_await getSavings();
    main.post([self] { self->loading = false; });
    co_return written;
}

}  // namespace vesk
