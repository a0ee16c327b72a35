#pragma once
// The savings plan setup: a header inviting to set a plan up (or to manage the existing one), the form of the plan's
// four settings (round-up step, leftovers, fixed amount with its frequency, over-budget alert) and the save button.
// The fixed amount and its frequency go together: one without the other blocks the save. After a save that went
// through it closes the caller's sheet and then calls `onSuccess`; a failed save keeps the sheet open with what
// the customer entered and shows the failure. A plan that could not be read is said at once, and nothing is saved
// until it has been read: a press of the button then reads it again.
//
// The plan's write is the customer's, kept in the record of writes: a sheet opened again, or over another overview,
// while the plan is on its way shows it and sends nothing. After an outcome nobody could decide, the button reads the
// plan first; when it shows the plan sent before saved while the form holds other settings since, it says so and
// leaves those settings on the form, unsent. A plan saved from another showing is read again (the form keeps what
// the customer entered).
//
// The overview presents it in its set-up sheet:
//
//   SetupSavingsImpl(config, credentials, setupIsVisible.binding(), onPlanSaved, PageMeta{"savings", credentials})
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/config/Config.hpp"
#include "VeskSDK/core/VeskAuthCredentials.hpp"
#include "VeskSDK/features/savings/SaveFrequency.hpp"
#include "VeskSDK/features/savings/SavingsRoundAnchor.hpp"
#include "VeskSDK/features/savings/SetupSavingsViewModel.hpp"
#include "VeskSDK/ui/foundation/PageMeta.hpp"
#include "VeskSDK/ui/foundation/StateObject.hpp"
#include "VeskSDK/ui/foundation/VeskComponent.hpp"
#include "VeskSDK/viewmodel/OwnedWrite.hpp"
#include "VeskSDK/viewmodel/WriteShowing.hpp"
#include "VeskSDK/viewmodel/WriteTap.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/ObservedObject.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace vesk {

struct SetupSavingsImpl : platform::View<SetupSavingsImpl>, VeskComponent<SetupSavingsImpl> {
    SetupSavingsImpl(std::shared_ptr<Config> config, VeskAuthCredentials credentials,
                     std::optional<platform::Binding<bool>> hostModalFlag, std::function<void()> onSuccess,
                     PageMeta parentMeta);

    std::string viewId = "manage_savings";
    PageMeta parentMeta;
    platform::Environment<platform::ColorScheme> colorScheme{&platform::EnvironmentValues::colorScheme};
    StateObject<SetupSavingsViewModel> viewModel;
    VeskAuthCredentials credentials;
    std::shared_ptr<Config> config;
    platform::State<bool> showErrors{false};
    platform::Binding<bool> hostModalFlag;
    std::function<void()> onSuccess;
    // The save did not go through, or the plan could not be read to begin with.
    platform::State<bool> saveFailed{false};
    platform::State<bool> saveUnconfirmed{false};
    platform::State<bool> earlierPlanSaved{false};
    // The plan's write, from the customer's record of writes, and this sheet's showing, which sends it unless the
    // screen that shows the sheet gives its own (`sheetShowing`: that screen reads the plan again as `onSuccess` runs).
    platform::ObservedObject<OwnedWrite> plan;
    WriteShowing showing;
    std::function<ShowingRef()> sheetShowing = nullptr;
    // The plan sent before was found saved while the form held other settings: what the opener shows of the plan is
    // read again (the form keeps those settings, unsent).
    std::function<void()> onEarlierPlanSaved = nullptr;
    // The showing a plan is sent from, whether it is up, and whether `ended` was sent from it.
    ShowingRef sendsFrom() const { return sheetShowing ? sheetShowing() : showing.mark(); }
    bool up() const {
        const ShowingRef from = sendsFrom();
        return !from || from->up;
    }
    bool sentHere(const WriteEnded& ended) const {
        return sheetShowing ? ended.from && ended.from == sheetShowing() : showing.sent(ended);
    }

    // Validation, from the view model's current state
    // A frequency is chosen and the amount is 0 or less.
    bool fixedAmountHasValidationError() const;
    // An amount above 0 without a frequency.
    bool frequencyHasValidationError() const;

    // Actions
    void save() const;
    // The host's error notifier, else the screen's failure toast.
    void announceFailure() const;
    // The customer's plan as the form holds it, on the road of every write.
    WriteTap<Savings> saving() const;
    // A plan nobody could decide was found saved by the tap's read: the plan is read again (filling the form unless it
    // holds other settings, `asSent` false, which stay on it, unsent, and the earlier plan is told saved).
    platform::Task<void> foundMade(bool asSent) const;
    // How the plan's write is told here while the showing that sent it is up (else by the overview showing the plan
    // now, else by the host's notifier). Done while the form holds other settings than the plan saved (`asShown`
    // false: a plan sent before, found saved), those stay on it, unsent (`earlierSaved`).
    void toldHere(WriteOutcome outcome, bool asShown) const;
    // The plan sent before was found saved, while the form holds other settings that stay on it, unsent.
    void earlierSaved() const;
    // A round-up chip drawn `selected`: removes the round-up, else sets the anchor's factor.
    void roundUpTapped(SavingsRoundAnchor anchor, bool selected) const;
    // A frequency chip drawn `selected`: clears the frequency, else sets it; the typed amount goes along.
    void frequencyTapped(SaveFrequency frequency, bool selected) const;

    // A switch's binding: writes the view model's field, then reports the switch under `reportName`.
    platform::Binding<bool> switchBinding(platform::Published<bool> SetupSavingsViewModel::*field,
                                          std::string reportName) const;

    // Form sections
    platform::AnyView buildTitle() const;
    platform::AnyView buildRoundUpCard() const;
    platform::AnyView buildLeftoverCard() const;
    platform::AnyView buildFixedAmountCard() const;
    platform::AnyView buildBudgetAlert() const;
    platform::AnyView buildForm() const;
    // The plan was read and there is none: the screen sets one up (else it manages the plan, or reads it again).
    bool offersNewPlan() const;
    platform::AnyView buildHeader() const;
    platform::AnyView body() const;

private:
    PageMeta pageMeta() const { return PageMeta{viewId, parentMeta.credentials}; }
    platform::AnyView card(std::function<platform::AnyView()> content) const;
    platform::AnyView cardHeader(const std::string& icon, platform::AnyView title) const;
    platform::AnyView switchRow(const char* label, platform::Published<bool> SetupSavingsViewModel::*field,
                                const char* reportName) const;
};

}  // namespace vesk
