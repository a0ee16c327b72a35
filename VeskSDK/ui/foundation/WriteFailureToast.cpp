/*
 * Connects write outcomes to toasts. announceWriteFailure hands announceWrite closures, and each
 * closure raises one of two flags. writeFailureToast layers one warning toast over the content for
 * each flag. messageToast drives a toast from a string state instead of a flag.
 */
#include "VeskSDK/ui/foundation/WriteFailureToast.hpp"

#include "VeskSDK/core/AnnounceOutcome.hpp"
#include "VeskSDK/core/Localization.hpp"
#include "VeskSDK/ui/foundation/AlertToast.hpp"
#include "VeskSDK/ui/foundation/AlertToastModifier.hpp"

namespace vesk {

void announceWriteFailure(const platform::State<bool>& refusedFlag, const platform::State<bool>& unconfirmedFlag,
                          WriteOutcome outcome) {
    // The states are copied so that the closures below hold their own handles. They do not refer
    // to the caller's arguments, which may no longer exist when announceWrite runs the closures.
    const platform::State<bool> refused = refusedFlag;
    const platform::State<bool> unconfirmed = unconfirmedFlag;
    // The refused message is the same string that the refusal toast below shows.
    announceWrite(outcome, {.refusedMessage = tr("vesk_sdk_str_network_request_failed"),
                            .showRefused = [refused] { refused.set(true); },
                            .showUnconfirmed = [unconfirmed] { unconfirmed.set(true); }});
}

platform::AnyView writeFailureToast(platform::AnyView content, const platform::State<bool>& refusedFlag,
                                    const platform::State<bool>& unconfirmedFlag, std::shared_ptr<Config> config) {
    // The refusal toast wraps the content, and the unconfirmed toast wraps that result. Each toast
    // watches its own flag and gets the same 2.0, true and 0 arguments.
    content = toast(std::move(content), refusedFlag.binding(), 2.0, true, 0, [config] {
        return AlertToast(tr("vesk_sdk_str_network_request_failed"), config, true);
    });
    return toast(std::move(content), unconfirmedFlag.binding(), 2.0, true, 0, [config] {
        return AlertToast(tr("vesk_sdk_str_outcome_unconfirmed"), config, true);
    });
}

platform::AnyView messageToast(platform::AnyView content, const platform::State<std::string>& message,
                               std::shared_ptr<Config> config, bool isWarning) {
    const platform::State<std::string> shown = message;
    const platform::Binding<std::string> text = message.binding();
    // The toast counts as up while the message is non-empty. Setting the flag to false clears the
    // message, and setting it to true changes nothing. The third closure forwards the message
    // binding's revision.
    const platform::Binding<bool> up([shown] { return !shown.get().empty(); },
                                     [shown](const bool& isUp) {
                                         if (!isUp) shown.set("");
                                     },
                                     [text] { return text.revision(); });
    // The toast's content reads the message each time it is built, so it shows the current text.
    return toast(std::move(content), up, 2.0, true, 0,
                 [shown, config, isWarning] { return AlertToast(shown.get(), config, isWarning); });
}

}  // namespace vesk
