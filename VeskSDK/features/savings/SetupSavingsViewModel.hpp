#pragma once
// The state and back-end traffic of the savings plan setup: the customer's plan as last received, an edited copy
// with the typed fixed amount and the two switches, and the write of the copy ("POST" for a first plan, "PATCH"
// for an existing one).
//
// Created with SetupSavingsViewModel::make, which starts the first load. A plan without settings counts as no plan:
// the setup then offers to set one up and POSTs it. Until a load has answered at all, nothing is saved, so a
// failed load can never overwrite the customer's plan with an empty one.
#include <memory>
#include <optional>
#include <string>

#include "VeskSDK/viewmodel/VeskViewModel.hpp"
#include "VeskSDK/viewmodel/WriteTap.hpp"
#include "VeskSDK/model/Savings.hpp"

namespace vesk {

class SetupSavingsViewModel : public VeskViewModel {
public:
    explicit SetupSavingsViewModel(VeskAuthCredentials credentials);
    static std::shared_ptr<SetupSavingsViewModel> make(VeskAuthCredentials credentials);

    // Main thread. The plan's read (its answer holds no plan for a customer without one; a failure keeps what was
    // shown); a saved plan is put in as the back end returned it. `loading` (inherited) belongs to the save.
    ReadLoad<std::optional<Savings>> savings{this};
    // The plan shown, if any.
    std::optional<Savings> shownPlan() const { return shownRecord(*savings); }
    // The form writes `dirtySavings`, `amount`, `leftover` and `budgetAlert`.
    platform::Published<Savings> dirtySavings{this, Savings::defaultValue()};
    platform::Published<std::string> amount{this, ""};
    platform::Published<bool> leftover{this, false};
    platform::Published<bool> budgetAlert{this, false};

    // Reads the plan; with `fillForm`, a plan read fills the form (else the form keeps what the customer entered).
    platform::Task<void> getSavings(bool fillForm = true);
    // The body the form sends now: the edited copy with the typed fixed amount and the two switches.
    platform::Json planBody() const;
    // Writes the edited copy on the customer's road of writes (`takeTap`), told by nobody: the caller tells what it
    // returns.
    platform::Task<Written<Savings>> updateSavings();
    // The plan's write as a tap takes it, over what the tap read (after a write nobody could decide, the plan itself,
    // which is then the plan this one is sent over when the form's read had failed): done when the back end answered
    // with the plan, or, its answer lost, when the plan read again holds the whole of the copy (a rule it leaves out,
    // switched off, off there too); the plan is read again after it unless refused. Sends nothing and is refused
    // without a plan read (a plan never read is not written over), or when the copy cannot be written as JSON.
    platform::Task<Written<Savings>> updateOver(SentOver over);

protected:
    void started() override;

private:
    // Where the plan of the screen's period is read.
    std::string planPath() const;
    // The edited copy as it is sent.
    Savings planToSend() const;
    std::shared_ptr<SetupSavingsViewModel> sharedSelf() {
        return std::static_pointer_cast<SetupSavingsViewModel>(shared_from_this());
    }
};

}  // namespace vesk
